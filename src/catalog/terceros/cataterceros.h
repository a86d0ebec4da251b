#pragma once

#include "app/forms/catalogreport.h"

class QCheckBox;

namespace kontavo::catalog {

// "Catálogo de terceros": the printed register by NIT or name, or the month's birthdays, as
// a list or as an address book.
class Tfcataterceros : public forms::CatalogReportForm
{
    Q_OBJECT

public:
    static constexpr int kOpcionExportar = 105;

    explicit Tfcataterceros(const ScreenContext &context, QWidget *parent = nullptr);

    QCheckBox *cumpleanos() const { return m_cumpleanos; }
    QCheckBox *contactos() const { return m_contactos; }
    // The statement and parameters of a range (the rows the report and the export read).
    QPair<QString, QVariantHash> sentencia(const forms::CatalogRange &range) const;

protected:
    db::QueryResult rows(const forms::CatalogRange &range) override;
    QString reportName() const override;
    QVector<forms::ColumnSpec> exportColumns() const override;
    QString takeChosenCode() override;

private:
    QCheckBox *m_cumpleanos;
    QCheckBox *m_contactos;
};

} // namespace kontavo::catalog
