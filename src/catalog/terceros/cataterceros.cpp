/*
 * Backs the third-party register report. The constructor gives the shared report form a fixed spec
 * and adds two check options, and sentencia turns the chosen range and options into one select
 * statement with named parameters. rows runs that statement on the kontavo connection for both the
 * report and the export. reportName picks the layout from the contacts option, and exportColumns
 * lists the columns the export writes. takeChosenCode reads the NIT a lookup left in the session's
 * third-party slot and clears it, so each choice is taken once.
 */
#include "catalog/terceros/cataterceros.h"

#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/session/dmter.h"
#include "catalog/terceros/columnas.h"

#include <QCheckBox>

namespace kontavo::catalog {

namespace {

forms::CatalogReportSpec reportSpec()
{
    forms::CatalogReportSpec s;
    s.title = QStringLiteral("Catálogo de terceros");
    // The captions line up with range.order as sentencia reads it: 0 orders by NIT and 1 by name.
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
        // "where 1 = 1" lets the birthday filter below append with AND whether or not a range was
        // set.
        sql += QStringLiteral(" where 1 = 1");
    }
    if (m_cumpleanos->isChecked()) {
        // Adjustments and closing count as December.
        const int month = qMin(cnt().periodo + 1, 12);
        // For example, periodo 4 filters month 5, and periodo 12 or 13 both stay at 12; the list
        // is then ordered by day of the month and name, not by the range field.
        sql += QStringLiteral(
            " AND EXTRACT(MONTH FROM TERC_ANIV) = :MES order by EXTRACT(DAY FROM TERC_ANIV), TERC_NOM");
        params.insert(QStringLiteral("MES"), month);
    } else {
        // Without the birthday option the rows follow the range field, so name order sorts by
        // terc_nom.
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
    return {{col::TERC_NIT, QStringLiteral("NIT")},
            {col::TERC_DV, QStringLiteral("DV")},
            {col::TERC_NOM, QStringLiteral("Nombre")},
            {col::TERC_DIR, QStringLiteral("Dirección")},
            {col::TERC_CIU, QStringLiteral("Ciudad")},
            {col::TERC_TEL, QStringLiteral("Teléfonos")},
            {col::TERC_CEL, QStringLiteral("Celular")},
            {col::TERC_EMAIL, QStringLiteral("E-mail")},
            {col::TERC_CONTACTO, QStringLiteral("Contacto")},
            {col::TERC_ANIV, QStringLiteral("Aniversario")},
            {col::TERC_CLIE, QStringLiteral("Cliente"), K::Check},
            {col::TERC_PROV, QStringLiteral("Acreedor"), K::Check},
            {col::TERC_ESTADO, QStringLiteral("Activo"), K::Check}};
}

// Clearing the slot after reading it keeps a later lookup from returning a stale NIT.
QString Tfcataterceros::takeChosenCode()
{
    const QString nit = ter().nit_seleccionado;
    ter().nit_seleccionado.clear();
    return nit;
}

} // namespace kontavo::catalog
