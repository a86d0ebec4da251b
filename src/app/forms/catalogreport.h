#pragma once

#include "app/forms/rangereport.h"

namespace kontavo::forms {

// A printed catalogue: what the form asks and where its rows go.
struct CatalogReportSpec
{
    QString title;            // window title
    QStringList orderCaptions; // "Ordenamiento" choices, the first one checked
    QString project;          // report project file, e.g. "catalogos.rav"
    QString connection;       // data connection of the report
    QString exportName;       // proposed name of "F4:Exportar"
    int exportRight = -1;     // access option of F4; -1 needs none
    QString lookupScreen;     // list opened in selection mode by a double click on a range box
    QVector<RangeField> fields; // instead of "Desde:" / "Hasta:" (a date, say); the screen reads them
};

// The range the user asked for, after the form's rules: an empty "Hasta:" copies "Desde:",
// both empty read "0" to "ZZ".
struct CatalogRange
{
    QString from, to;
    int order = 0;
    static CatalogRange normalised(QString from, QString to, int order);
};

// The range report with one range, "Desde:" / "Hasta:" (a double click opens the catalogue's
// list to choose), "Ordenamiento", the screen's own options and "Título:". The screen supplies
// the rows and the report.
class CatalogReportForm : public RangeReportForm
{
    Q_OBJECT

public:
    CatalogReportForm(const ScreenContext &context, CatalogReportSpec desc, QWidget *parent = nullptr);

    QLineEdit *fromBox() const { return RangeReportForm::fromBox(QString()); }
    QLineEdit *toBox() const { return RangeReportForm::toBox(QString()); }

protected:
    // The rows of the range, in the order asked for.
    virtual db::QueryResult rows(const CatalogRange &range) = 0;
    virtual QString reportName() const = 0;
    // The title when the user left it empty.
    virtual QString defaultTitle(const CatalogRange &range) const;
    // The columns and titles an export writes.
    virtual QVector<ColumnSpec> exportColumns() const = 0;
    // The code the catalogue's list handed back (read and cleared); empty when none.
    virtual QString takeChosenCode();
    // The list a double click on a range box opens.
    virtual QString lookupScreen() const { return m_catalog.lookupScreen; }

    std::optional<RangeRun> makeRun(const RangeValues &values, bool forExport) override;
    QVector<ColumnSpec> exportColumns(const db::QueryResult &) const override { return exportColumns(); }
    QString takeChosenCode(const RangeField &) override { return takeChosenCode(); }
    QString lookupScreen(const RangeField &) const override { return lookupScreen(); }

private:
    CatalogReportSpec m_catalog;
};

} // namespace kontavo::forms
