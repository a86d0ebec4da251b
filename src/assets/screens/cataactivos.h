#pragma once

#include "app/forms/catalogreport.h"

class QCheckBox;

namespace kontavo::assets {

// "Catálogo de activos": the assets at a date ("Fecha:"), all or "Solo activos", by code or
// description, one row per cost-centre share, printed as "RActivos" or, with "NIIF",
// "RActivosniif" of "catalogos.rav", or exported.
class Tfcataactivos : public forms::CatalogReportForm
{
    Q_OBJECT

public:
    explicit Tfcataactivos(const ScreenContext &context, QWidget *parent = nullptr);

    QLineEdit *fecha() const { return RangeReportForm::fromBox(QStringLiteral("fecha")); }
    QCheckBox *soloActivos() const { return m_solo; }
    QCheckBox *niif() const { return m_niif; }

protected:
    std::optional<forms::RangeRun> makeRun(const forms::RangeValues &values, bool forExport) override;
    db::QueryResult rows(const forms::CatalogRange &range) override;
    QString reportName() const override;
    QVector<forms::ColumnSpec> exportColumns() const override;

private:
    QCheckBox *m_solo, *m_niif;
    QString m_fecha;
};

} // namespace kontavo::assets
