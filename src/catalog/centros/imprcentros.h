#pragma once

#include "app/forms/catalogreport.h"

namespace kontavo::catalog {

// "Imprimir catálogo de centros de costo": every project with its centres, printed (F2 or
// Enter) or exported (F4).
class Tfimprcentros : public forms::CatalogReportForm
{
    Q_OBJECT

public:
    static constexpr int kOpcionExportar = 105;
    explicit Tfimprcentros(const ScreenContext &context, QWidget *parent = nullptr);

protected:
    db::QueryResult rows(const forms::CatalogRange &range) override;
    QString reportName() const override { return QStringLiteral("Centros"); }
    QString defaultTitle(const forms::CatalogRange &) const override;
    QVector<forms::ColumnSpec> exportColumns() const override;
};

} // namespace kontavo::catalog
