/*
 * Builds the query, parameters, title and report setup for withholding certificates.
 * lea_certificados runs the text from sqlCertificados with the values from parametrosCertificados.
 * prepare_certificado opens the report project, sets the company and period parameters, selects
 * the type's report and binds the given rows to "RCertificados".
 */
#include "tax/model/certificados.h"

#include "app/report/rowsource.h"
#include "app/report/runner.h"

namespace kontavo::tax {

QString sqlCertificados(bool niif)
{
    // Only the procedure name is spliced into the text, and it is one of two literals; all
    // fourteen arguments are bound.
    return QStringLiteral("select * from %1(:NITINI, :NITFIN, :CTAINI, :CTAFIN, :FECINI, :FECFIN, :PROYINI, :PROYFIN, "
                          ":CENTINI, :CENTFIN, :EXPEDICION, :ADMON, :NUMERAR, :NUMINI)")
        .arg(niif ? QStringLiteral("CERTIFICADOS_RETENCION_NIIF") : QStringLiteral("CERTIFICADOS_RETENCION"));
}

QVariantHash parametrosCertificados(const PedidoCertificados &p)
{
    // The range dates go as yyyyMMdd but the issue date as yyyy/MM/dd; when not numbering, NUMINI
    // is 0 whatever numeroInicial holds.
    return {{QStringLiteral("NITINI"), p.nitDesde},
            {QStringLiteral("NITFIN"), p.nitHasta},
            {QStringLiteral("CTAINI"), p.ctaDesde},
            {QStringLiteral("CTAFIN"), p.ctaHasta},
            {QStringLiteral("FECINI"), p.desde.toString(QStringLiteral("yyyyMMdd"))},
            {QStringLiteral("FECFIN"), p.hasta.toString(QStringLiteral("yyyyMMdd"))},
            {QStringLiteral("PROYINI"), p.proyDesde},
            {QStringLiteral("PROYFIN"), p.proyHasta},
            {QStringLiteral("CENTINI"), p.centDesde},
            {QStringLiteral("CENTFIN"), p.centHasta},
            {QStringLiteral("EXPEDICION"), p.expedicion.toString(QStringLiteral("yyyy/MM/dd"))},
            {QStringLiteral("ADMON"), p.administracion},
            {QStringLiteral("NUMERAR"), p.numerar ? QStringLiteral("S") : QStringLiteral("N")},
            {QStringLiteral("NUMINI"), p.numerar ? p.numeroInicial : 0}};
}

db::QueryResult lea_certificados(db::Connection &c, const PedidoCertificados &p)
{
    return c.select(sqlCertificados(p.niif), parametrosCertificados(p));
}

QString tituloCertificados(const PedidoCertificados &p)
{
    // A typed title is used trimmed; a blank one falls back to the composed title, for example
    // "Cuentas:2365...2368 Fechas:" followed by both dates as yyyyMMdd.
    if (!p.titulo.trimmed().isEmpty())
        return p.titulo.trimmed();
    // The third-party bounds stay out: a certificate never names another third party.
    return QStringLiteral("Cuentas:") + p.ctaDesde + QStringLiteral("...") + p.ctaHasta + QStringLiteral(" Fechas:") +
           p.desde.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("...") +
           p.hasta.toString(QStringLiteral("yyyyMMdd"));
}

void prepare_certificado(report::ReportRunner &runner, const QString &projectPath, const PedidoCertificados &p,
                         const Membrete &m, db::QueryResult rows)
{
    runner.open(projectPath);
    // "Inicial" is "1" for an annual run, otherwise the position plus one (posicion 2 gives "3");
    // "Final" is empty when annual.
    const QList<QPair<QString, QString>> params = {
        {QStringLiteral("NomCia"), m.nomCia},
        {QStringLiteral("NitCia"), m.nitCia},
        {QStringLiteral("DirCia"), m.dirCia},
        {QStringLiteral("CiuCia"), m.ciuCia},
        {QStringLiteral("Firma"), m.firma},
        {QStringLiteral("Cargo"), m.cargo},
        {QStringLiteral("Titulo"), tituloCertificados(p)},
        {QStringLiteral("Usuario"), m.usuario},
        {QStringLiteral("Ano"), QString::number(p.ano)},
        {QStringLiteral("Inicial"), p.anual ? QStringLiteral("1") : QString::number(p.posicion + 1)},
        {QStringLiteral("Final"), p.anual ? QString() : p.periodo},
    };
    for (const auto &kv : params)
        runner.setParameter(kv.first, kv.second);
    runner.selectReport(informe(p.tipo));
    // Only an annual ICA certificate clears the data field of DataText17 on page
    // certificaICA.Page1.
    if (p.tipo == TipoCertificado::Ica && p.anual)
        runner.page(QStringLiteral("certificaICA.Page1")).text(QStringLiteral("DataText17")).clearDataField();
    QStringList columns;
    for (const db::FieldInfo &f : rows.fields)
        columns << f.name;
    // `rows` arrives by value, so its row vector is moved into the in-memory source.
    runner.bind(QStringLiteral("RCertificados"), std::make_shared<report::MemoryRows>(columns, std::move(rows.rows)));
}

} // namespace kontavo::tax
