#pragma once

#include "app/forms/catalogreport.h"

class QCheckBox;

namespace kontavo::catalog {

// "Catálogo de cuentas": the accounts of a range of either chart, printed or exported.
class Tfcatacuentas : public forms::CatalogReportForm
{
    Q_OBJECT

public:
    explicit Tfcatacuentas(const ScreenContext &context, QWidget *parent = nullptr);
    QCheckBox *niifBox() const { return m_niif; }

    // Opening needs right 100.
    static QWidget *create(ScreenContext &context);

protected:
    db::QueryResult rows(const forms::CatalogRange &range) override;
    QString reportName() const override;
    QVector<forms::ColumnSpec> exportColumns() const override;
    QString lookupScreen() const override;

private:
    QCheckBox *m_niif;
};

} // namespace kontavo::catalog
