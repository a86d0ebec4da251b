/*
 * Prints or exports a code range of the accounts of either chart through the shared
 * CatalogReportForm, which supplies the range and ordering and calls back into the overrides
 * below. One added checkbox picks the chart. It switches the table queried, the report name and
 * the lookup screen, each read when called. The export column list is the same for both charts,
 * and the international query aliases its own code as CUEN_EQNIIF so that column is still filled.
 */
#include "catalog/cuentas/catacuentas.h"

#include "app/session/dm.h"
#include "catalog/cuentas/columnas.h"

#include <QCheckBox>

namespace kontavo::catalog {

namespace {

// Fixed settings for the base form; the captions are listed so that order 1 in rows() sorts by
// name and any other value by code.
forms::CatalogReportSpec desc()
{
    forms::CatalogReportSpec s;
    s.title = QStringLiteral("Catálogo de cuentas");
    s.orderCaptions = {QStringLiteral("Código"), QStringLiteral("Nombre")};
    s.project = QStringLiteral("catalogos.rav");
    s.connection = QStringLiteral("RCatacuentas");
    s.exportName = QStringLiteral("RepCuentas.");
    s.exportRight = 105;
    s.lookupScreen = QString::fromLatin1(screens::Cuentas);
    return s;
}

} // namespace

Tfcatacuentas::Tfcatacuentas(const ScreenContext &context, QWidget *parent)
    : forms::CatalogReportForm(context, desc(), parent)
{
    setObjectName(QStringLiteral("Tfcatacuentas"));
    m_niif = addOption(QStringLiteral("Cuentas NIIF"));
}

// Factory used by the registry: when the access check fails the denial is shown and nullptr is
// returned, so no window is made.
QWidget *Tfcatacuentas::create(ScreenContext &context)
{
    if (!context.dm.valide_acceso(Tfdm::kModule, 100)) {
        context.dm.acceso_denegado();
        return nullptr;
    }
    return new Tfcatacuentas(context);
}

db::QueryResult Tfcatacuentas::rows(const forms::CatalogRange &range)
{
    // Example: order 1 gives "where CUEN_NOM >= :DESDE and CUEN_NOM <= :HASTA order by CUEN_NOM";
    // only the column name is spliced into the text, while both bounds go as bound parameters.
    const QString field = range.order == 1 ? col::CUEN_NOM : col::CUEN_COD;
    // The international chart has no equivalence: its own code fills that column.
    const QString sql =
        m_niif->isChecked()
            ? QStringLiteral("select CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_BASEMIN, CUEN_PORC, "
                             "CUEN_TIPO, CUEN_ACTIVA, CUEN_AFECTABLE, CUEN_COD as CUEN_EQNIIF from CUENTAS_NIIF "
                             "where %1 >= :DESDE and %1 <= :HASTA order by %1")
            : QStringLiteral("select CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_BASEMIN, CUEN_PORC, "
                             "CUEN_TIPO, CUEN_ACTIVA, CUEN_AFECTABLE, CUEN_EQNIIF from CUENTAS "
                             "where %1 >= :DESDE and %1 <= :HASTA order by %1");
    return dm().kontavo().select(sql.arg(field), {{QStringLiteral("DESDE"), range.from}, {QStringLiteral("HASTA"), range.to}});
}

// Both this and lookupScreen read the checkbox at call time, so they follow whichever chart is
// ticked at that moment.
QString Tfcatacuentas::reportName() const
{
    return m_niif->isChecked() ? QStringLiteral("CuentasNiif") : QStringLiteral("Cuentas");
}

QVector<forms::ColumnSpec> Tfcatacuentas::exportColumns() const
{
    using Kind = forms::ColumnSpec::Kind;
    // The same eleven columns serve both charts; only the two amounts carry Kind::Amount and the
    // rest take the default kind.
    return {{col::CUEN_COD, QStringLiteral("Código")},
            {col::CUEN_NOM, QStringLiteral("Nombre")},
            {col::CUEN_TERCERO, QStringLiteral("Tercero")},
            {col::CUEN_CENTRO, QStringLiteral("Centro")},
            {col::CUEN_RETENCION, QStringLiteral("Retención")},
            {col::CUEN_BASEMIN, QStringLiteral("Base mínima"), Kind::Amount},
            {col::CUEN_PORC, QStringLiteral("Porcentaje"), Kind::Amount},
            {col::CUEN_TIPO, QStringLiteral("Tipo")},
            {col::CUEN_ACTIVA, QStringLiteral("Activa")},
            {col::CUEN_AFECTABLE, QStringLiteral("Afectable")},
            {col::CUEN_EQNIIF, QStringLiteral("Equivalencia NIIF")}};
}

QString Tfcatacuentas::lookupScreen() const
{
    return QString::fromLatin1(m_niif->isChecked() ? screens::CuentasNiif : screens::Cuentas);
}

} // namespace kontavo::catalog
