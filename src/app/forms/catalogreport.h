#pragma once

#include "app/db/connection.h"
#include "app/forms/keybar.h"
#include "app/forms/recordsmodel.h"
#include "app/forms/screen.h"
#include "app/report/reportui.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;

namespace kontavo {

class DataGrid;

namespace forms {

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
};

// The range the user asked for, after the form's rules: an empty "Hasta:" copies "Desde:",
// both empty read "0" to "ZZ".
struct CatalogRange
{
    QString from, to;
    int order = 0;
    static CatalogRange normalised(QString from, QString to, int order);
};

// "Desde:" / "Hasta:" (a double click opens the catalogue's list to choose), "Ordenamiento",
// the screen's own options and "Título:"; F2 prints the report through the report runner, F4
// writes the same rows to a file, Esc closes. The screen supplies the rows and the report.
class CatalogReportForm : public Screen
{
    Q_OBJECT

public:
    CatalogReportForm(const ScreenContext &context, CatalogReportSpec desc, QWidget *parent = nullptr);

    QCheckBox *addOption(const QString &caption);
    QLineEdit *fromBox() const { return m_from; }
    QLineEdit *toBox() const { return m_to; }
    QLineEdit *titleBox() const { return m_title; }
    int order() const;
    void setOrder(int index);
    KeyBar *keys() const { return m_keys; }

    // Tests answer the print options and the save dialog through these.
    void setReportHooks(report::ReportUiHooks hooks) { m_hooks = std::move(hooks); }
    DataGrid *exportGrid() const { return m_export; }

    bool print();      // F2
    bool exportRows(); // F4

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
    virtual QString lookupScreen() const { return m_spec.lookupScreen; }
    bool eventFilter(QObject *watched, QEvent *event) override;

    void placeWindow() override;
    void activated() override;

private:
    // Reads the range, runs the query with the waiting notice; nothing when it has no rows.
    std::optional<db::QueryResult> fetch(CatalogRange &range);
    void lookup(QLineEdit *box);

    CatalogReportSpec m_spec;
    QLineEdit *m_from, *m_to, *m_title;
    QButtonGroup *m_order;
    QWidget *m_options;
    QLabel *m_waiting;
    KeyBar *m_keys;
    DataGrid *m_export = nullptr;
    RecordsModel *m_exportModel = nullptr;
    report::ReportUiHooks m_hooks;
    QLineEdit *m_lookupTarget = nullptr;
};

} // namespace forms
} // namespace kontavo
