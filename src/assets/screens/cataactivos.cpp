/*
 * Builds the "Catálogo de activos" report on the shared catalogue report form. reportSpec
 * describes one date box and the two orders. makeRun checks the date and keeps it in m_fecha. rows
 * then reads m_fecha and the "Solo activos" box to query rep_activos. The "NIIF" box only changes
 * which report of the project is printed, and exportColumns lists the columns written on export.
 * Because rows takes the date from m_fecha and not from the range, it relies on makeRun having
 * stored that date first.
 */
#include "assets/screens/cataactivos.h"

#include "app/session/dm.h"

#include <QCheckBox>
#include <QLineEdit>

namespace kontavo::assets {

namespace {

// The order captions are indexed by the run's order number: 0 is code and 1 is description. rows
// maps the same 1 to acfj_desc.
forms::CatalogReportSpec reportSpec()
{
    forms::CatalogReportSpec s;
    s.title = QStringLiteral("Catálogo de activos");
    s.orderCaptions = {QStringLiteral("Código"), QStringLiteral("Descripción")};
    s.project = QStringLiteral("catalogos.rav");
    s.connection = QStringLiteral("RActivos");
    s.exportName = QStringLiteral("RepActivos.");
    forms::RangeField date;
    date.name = QStringLiteral("fecha");
    date.caption = QStringLiteral("Fecha:");
    // A single box with no "to" value, so makeRun reads it only through values.from.
    date.single = true;
    date.copyFrom = false;
    // Eight characters, matching the "aaaammdd" placeholder the constructor sets.
    date.maxLength = 8;
    s.fields = {date};
    return s;
}

} // namespace

Tfcataactivos::Tfcataactivos(const ScreenContext &context, QWidget *parent)
    : CatalogReportForm(context, reportSpec(), parent)
{
    setObjectName(QStringLiteral("Tfcataactivos"));
    fecha()->setPlaceholderText(QStringLiteral("aaaammdd"));
    // The options are added after the base form is built. rows reads m_solo and reportName reads
    // m_niif each time they run.
    m_solo = addOption(QStringLiteral("Solo activos"));
    m_niif = addOption(QStringLiteral("NIIF"));
}

std::optional<forms::RangeRun> Tfcataactivos::makeRun(const forms::RangeValues &values, bool forExport)
{
    m_fecha = values.from(QStringLiteral("fecha")).trimmed();
    // A blank or all-space date stops the run before the base form builds it, so rows never
    // queries with an empty date.
    if (m_fecha.isEmpty()) {
        dm().prompter().error(QStringLiteral("Debe indicar la fecha"));
        return std::nullopt;
    }
    std::optional<forms::RangeRun> run = CatalogReportForm::makeRun(values, forExport);
    // A title is made only when the user typed none. For example, order 1 with fecha D gives
    // "Orden:Descripción:D". An order outside the list yields an empty caption.
    if (run && values.title.isEmpty())
        run->title = QStringLiteral("Orden:") + description().orderCaptions.value(values.order) + u':' + m_fecha;
    return run;
}

db::QueryResult Tfcataactivos::rows(const forms::CatalogRange &range)
{
    // The order is one of two names of this file, never text from the user.
    const QString order = range.order == 1 ? QStringLiteral("acfj_desc") : QStringLiteral("acfj_cod");
    // Both the date and the flag go in as bound parameters. The flag T is "N" when "Solo activos"
    // is ticked and "S" otherwise. Within the chosen order, rows are further sorted by proyecto
    // and centro.
    return dm().kontavo().select(QStringLiteral("select * from rep_activos (:F, :T) order by ") + order + QStringLiteral(", proyecto, centro"),
                                 {{QStringLiteral("F"), m_fecha},
                                  {QStringLiteral("T"), m_solo->isChecked() ? QStringLiteral("N") : QStringLiteral("S")}});
}

QString Tfcataactivos::reportName() const
{
    // Only the report name changes with "NIIF". The query and the export columns stay the same.
    return m_niif->isChecked() ? QStringLiteral("RActivosniif") : QStringLiteral("RActivos");
}

QVector<forms::ColumnSpec> Tfcataactivos::exportColumns() const
{
    using K = forms::ColumnSpec::Kind;
    // Each entry maps a result column to its export caption. ACFJ_ACTIVO is written as a check and
    // the money and percentage columns as amounts; the rest use the default kind.
    return {{QStringLiteral("ACFJ_COD"), QStringLiteral("Código")},
            {QStringLiteral("ACFJ_DESC"), QStringLiteral("Descripción")},
            {QStringLiteral("ACFJ_FECING"), QStringLiteral("Ingreso")},
            {QStringLiteral("ACGR_NOM"), QStringLiteral("Grupo")},
            {QStringLiteral("ACSG_NOMBRE"), QStringLiteral("Subgrupo")},
            {QStringLiteral("ACFJ_ACTIVO"), QStringLiteral("Activo"), K::Check},
            {QStringLiteral("PROYECTO"), QStringLiteral("Proyecto")},
            {QStringLiteral("CENTRO"), QStringLiteral("Centro")},
            {QStringLiteral("PORCENTAJE"), QStringLiteral("Porc%"), K::Amount},
            {QStringLiteral("VALOR"), QStringLiteral("Valor"), K::Amount},
            {QStringLiteral("DEPREACUM"), QStringLiteral("Dep. acumulada"), K::Amount},
            {QStringLiteral("VALORNETO"), QStringLiteral("Valor neto"), K::Amount},
            {QStringLiteral("VALORN"), QStringLiteral("Valor NIIF"), K::Amount},
            {QStringLiteral("RESCATE"), QStringLiteral("Rescate"), K::Amount},
            {QStringLiteral("DEPREACUMN"), QStringLiteral("Dep. y deterioro NIIF"), K::Amount},
            {QStringLiteral("VALORNETON"), QStringLiteral("Valor neto NIIF"), K::Amount}};
}

} // namespace kontavo::assets
