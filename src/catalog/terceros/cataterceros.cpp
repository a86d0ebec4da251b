#include "catalog/terceros/cataterceros.h"

#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/session/dmter.h"

#include <QCheckBox>

namespace kontavo::catalog {

namespace {

forms::CatalogReportSpec reportSpec()
{
    forms::CatalogReportSpec s;
    s.title = QStringLiteral("Catálogo de terceros");
    s.orderCaptions = {QStringLiteral("NIT"), QStringLiteral("Nombre")};
    s.project = QStringLiteral("catalogos.rav");
    s.connection = QStringLiteral("RCataterceros");
    s.exportName = QStringLiteral("RepCataTerc.");
    s.exportRight = Tfcataterceros::kOpcionExportar;
    s.lookupScreen = QString::fromLatin1(screens::Terceros);
    return s;
}

} // namespace

Tfcataterceros::Tfcataterceros(const ScreenContext &context, QWidget *parent)
    : CatalogReportForm(context, reportSpec(), parent)
{
    m_cumpleanos = addOption(QStringLiteral("Cumpleaños del período actual"));
    m_contactos = addOption(QStringLiteral("Mostrar como libreta de contactos"));
}

QPair<QString, QVariantHash> Tfcataterceros::sentencia(const forms::CatalogRange &range) const
{
    // The field is one of two names of this file, never text from the user.
    const QString field = range.order == 1 ? QStringLiteral("terc_nom") : QStringLiteral("terc_nit");
    QString sql = QStringLiteral("select * from terceros");
    QVariantHash params;
    // The whole register ("0" to "ZZ") takes every row: names that begin with an accent or
    // an Ñ sort after "ZZ" and would be lost.
    if (range.from != u"0" || range.to != u"ZZ") {
        sql += QStringLiteral(" where ") + field + QStringLiteral(" >= :DESDE and ") + field +
               QStringLiteral(" <= :HASTA");
        params = {{QStringLiteral("DESDE"), range.from}, {QStringLiteral("HASTA"), range.to}};
    } else {
        sql += QStringLiteral(" where 1 = 1");
    }
    if (m_cumpleanos->isChecked()) {
        // Adjustments and closing count as December.
        const int month = qMin(cnt().periodo + 1, 12);
        sql += QStringLiteral(
            " AND EXTRACT(MONTH FROM TERC_ANIV) = :MES order by EXTRACT(DAY FROM TERC_ANIV), TERC_NOM");
        params.insert(QStringLiteral("MES"), month);
    } else {
        sql += QStringLiteral(" order by ") + field;
    }
    return {sql, params};
}

db::QueryResult Tfcataterceros::rows(const forms::CatalogRange &range)
{
    const auto [sql, params] = sentencia(range);
    return dm().kontavo().select(sql, params);
}

QString Tfcataterceros::reportName() const
{
    return m_contactos->isChecked() ? QStringLiteral("Contactos") : QStringLiteral("Terceros");
}

QVector<forms::ColumnSpec> Tfcataterceros::exportColumns() const
{
    using K = forms::ColumnSpec::Kind;
    return {{QStringLiteral("TERC_NIT"), QStringLiteral("NIT")},
            {QStringLiteral("TERC_DV"), QStringLiteral("DV")},
            {QStringLiteral("TERC_NOM"), QStringLiteral("Nombre")},
            {QStringLiteral("TERC_DIR"), QStringLiteral("Dirección")},
            {QStringLiteral("TERC_CIU"), QStringLiteral("Ciudad")},
            {QStringLiteral("TERC_TEL"), QStringLiteral("Teléfonos")},
            {QStringLiteral("TERC_CEL"), QStringLiteral("Celular")},
            {QStringLiteral("TERC_EMAIL"), QStringLiteral("E-mail")},
            {QStringLiteral("TERC_CONTACTO"), QStringLiteral("Contacto")},
            {QStringLiteral("TERC_ANIV"), QStringLiteral("Aniversario")},
            {QStringLiteral("TERC_CLIE"), QStringLiteral("Cliente"), K::Check},
            {QStringLiteral("TERC_PROV"), QStringLiteral("Acreedor"), K::Check},
            {QStringLiteral("TERC_ESTADO"), QStringLiteral("Activo"), K::Check}};
}

QString Tfcataterceros::takeChosenCode()
{
    const QString nit = ter().nit_seleccionado;
    ter().nit_seleccionado.clear();
    return nit;
}

} // namespace kontavo::catalog
