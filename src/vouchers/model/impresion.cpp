/*
 * Builds a voucher's printout. documento reads the lines from IMPR_COMPROBANTE, or
 * IMPR_COMPROBANTE_NIIF, through lea_datos_impresion, which adds net and total columns. When a
 * generic print is asked for, or the first row's FTO is S, porFormato lays out a stored positional
 * format using the header values from valores; otherwise porReporte runs the voucher report
 * project. documento clears m_impresora and m_posicional on each call, and only a found, usable
 * format sets them again. comprobantes_rango lists the identifiers of a range of numbers.
 */
#include "vouchers/model/impresion.h"

#include "app/core/textutil.h"
#include "app/db/connection.h"
#include "app/report/rowsource.h"
#include "app/report/runner.h"
#include "app/session/dm.h"
#include "formats/formato.h"

#include <QRegularExpression>

namespace kontavo::vouchers {

namespace {

const QString kContabilidad = QStringLiteral("CONTABILIDAD");

// Only trailing whitespace goes, so "CE  " becomes "CE" and leading blanks stay.
QString sinBlancosFinales(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s+$")));
}

// A null amount counts as a default Money, so sums and differences never see a null.
Money monto(const db::Value &v)
{
    return db::isNull(v) ? Money() : v.value<Money>();
}

} // namespace

std::shared_ptr<report::MemoryRows> lea_datos_impresion(db::Connection &db, qint64 consec, bool niif)
{
    const db::QueryResult r =
        db.select(niif ? QStringLiteral("select * from IMPR_COMPROBANTE_NIIF(:ID)")
                       : QStringLiteral("select * from IMPR_COMPROBANTE(:ID)"),
                  {{QStringLiteral("ID"), consec}});
    QStringList columns;
    for (const db::FieldInfo &f : r.fields)
        columns << f.name;
    const int debito = r.column(QStringLiteral("DEBITO"));
    const int credito = r.column(QStringLiteral("CREDITO"));
    // The totals cover every row, so they are summed before any row is copied out; each row then
    // carries the same voucher totals.
    Money totalDebito, totalCredito;
    for (const db::Row &row : r.rows) {
        totalDebito += monto(row.value(debito));
        totalCredito += monto(row.value(credito));
    }
    auto filas = std::make_shared<report::MemoryRows>(
        columns + QStringList{QStringLiteral("NETO"), QStringLiteral("TOTALDEBITO"), QStringLiteral("TOTALCREDITO")});
    // The row is taken by value, so the appended columns change the copy and leave r as read.
    for (db::Row row : r.rows) {
        // NETO is the row's debit minus its credit: debit 100 and credit 0 give 100, and debit 0
        // and credit 40 give -40.
        row << QVariant::fromValue(monto(row.value(debito)) - monto(row.value(credito)))
            << QVariant::fromValue(totalDebito) << QVariant::fromValue(totalCredito);
        filas->append(row);
    }
    return filas;
}

QVector<qint64> comprobantes_rango(db::Connection &db, const QString &tipo, const QString &prefijo,
                                   const QString &desde, const QString &hasta)
{
    // Both ends are trimmed and passed through complete_numero. The range includes both ends, and
    // the result is ordered by number.
    const db::QueryResult r = db.select(
        QStringLiteral("select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where TICO_COD = :TIPO and PRCO_PREF = :PREF "
                       "and ENCO_NUMERO >= :DESDE and ENCO_NUMERO <= :HASTA order by ENCO_NUMERO"),
        {{QStringLiteral("TIPO"), tipo},
         {QStringLiteral("PREF"), prefijo},
         {QStringLiteral("DESDE"), complete_numero(desde.trimmed())},
         {QStringLiteral("HASTA"), complete_numero(hasta.trimmed())}});
    QVector<qint64> ids;
    for (const db::Row &row : r.rows)
        ids << row[0].toLongLong();
    return ids;
}

QString ImpresionComprobante::clave_formato(const QString &tipo, const QString &prefijo) const
{
    // The key is the type only when the setting reads exactly SI after trimming; any other value
    // uses the prefix.
    const bool porTipo =
        m_dm.configValue(kContabilidad, QStringLiteral("COMPROBANTES"),
                         QStringLiteral("USAR TIPO DE COMPROBANTE COMO PREFIJO DEL FORMATO A IMPRIMIR"))
            .trimmed() == u"SI";
    return sinBlancosFinales(porTipo ? tipo : prefijo);
}

formats::ValoresImpresion ImpresionComprobante::valores(qint64 consec, Money montoEncabezado) const
{
    Tfdm &dm = m_dm;
    formats::ValoresImpresion v;
    v.usuario = dm.usuario;
    v.nombreUsuario = dm.nombre_usuario;
    v.compania = dm.compania.name;
    v.direccion = dm.compania.address;
    v.telefonos = dm.compania.phones;
    v.encabezado = dm.compania.header;
    v.logo = dm.compania.logo;
    v.nitCompania = dm.configValue(kContabilidad, QStringLiteral("GENERAL"), QStringLiteral("NIT COMPANIA"));
    // A nonzero branch replaces the company name, address and phones with the branch's. If no
    // branch row is found, the company values stay.
    if (dm.sucursal != 0) {
        const db::QueryResult s = dm.kontavo().select(
            QStringLiteral("select SUCU_NOMBRE, SUCU_DIRECCION, SUCU_TELEFONOS from SUCURSALES where SUCU_ID = :ID"),
            {{QStringLiteral("ID"), dm.sucursal}});
        if (!s.rows.isEmpty()) {
            v.compania = s.rows[0][0].toString();
            v.direccion = s.rows[0][1].toString();
            v.telefonos = s.rows[0][2].toString();
        }
    }
    v.montoLetras = dm.numero_a_letras(montoEncabezado);
    // The registration data come from the newest audit row of an insert (AUDI_OPER 'I') of
    // document kind 1 for this voucher. With no such row, those fields stay empty.
    const db::QueryResult a = dm.kontavo().select(
        QStringLiteral("select first 1 AUDI_FECHA, AUDI_HORA, AUDI_USUARIO from AUDITORIA where TIDO_COD = 1 "
                       "and AUDI_OPER = 'I' and AUDI_IDDOC = :ID order by AUDI_ID desc"),
        {{QStringLiteral("ID"), consec}});
    if (!a.rows.isEmpty()) {
        v.fechaRegistro = a.rows[0][0].toDate().toString(QStringLiteral("dd/MM/yyyy"));
        v.horaRegistro = a.rows[0][1].toString().trimmed();
        v.usuarioRegistro = a.rows[0][2].toString().trimmed();
    }
    return v;
}

std::optional<report::Document> ImpresionComprobante::documento(qint64 consec, bool niif, bool generico)
{
    m_impresora.clear();
    m_posicional = false;
    const std::shared_ptr<report::MemoryRows> filas = lea_datos_impresion(m_dm.kontavo(), consec, niif);
    const int fto = filas->columnIndex(QStringLiteral("FTO"));
    // With no rows, the report path is taken unless a generic print was asked for.
    const bool formato = generico || (filas->rowCount() > 0 && filas->value(0, fto).toString().trimmed() == u"S");
    if (formato)
        return porFormato(*filas, consec, generico);
    return porReporte(filas, niif);
}

std::optional<report::Document> ImpresionComprobante::porReporte(const std::shared_ptr<report::MemoryRows> &filas,
                                                                 bool niif)
{
    report::ReportRunner runner(m_dm.prompter());
    runner.open(report::projectPath(m_dm.installation(), QString::fromLatin1(kProyectoComprobantes)));
    runner.setParameter(QStringLiteral("Compania"),
                        m_dm.configValue(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                                         QStringLiteral("NOMBRE COMPANIA")));
    runner.setParameter(QStringLiteral("Usuario"), m_dm.nombre_usuario);
    // Letter-size paper picks the Comprobante report; any other setting picks Comprobantemed. A
    // NIIF print retitles Text21 on the first page.
    const bool carta = m_dm.configValue(kContabilidad, QStringLiteral("COMPROBANTES"),
                                        QStringLiteral("TAMANO DEL PAPEL PARA IMPRIMIR COMPROBANTES CONTABLES"))
                           .trimmed() == u"CARTA";
    const QString nombre = carta ? QStringLiteral("Comprobante") : QStringLiteral("Comprobantemed");
    runner.selectReport(nombre);
    if (niif)
        runner.page(nombre + QStringLiteral(".Page1"))
            .text(QStringLiteral("Text21"))
            .setCaption(QStringLiteral("Comprobante contable NIIF"));
    runner.bind(QString::fromLatin1(kConexionComprobante), filas);
    std::optional<report::Document> doc = runner.layout();
    runner.close();
    return doc;
}

std::optional<report::Document> ImpresionComprobante::porFormato(const report::MemoryRows &filas, qint64 consec,
                                                                 bool generico)
{
    const auto col = [&](const char *name) { return filas.columnIndex(QString::fromLatin1(name)); };
    // With no rows, the type, prefix and number are empty and the amount is zero.
    const QString tipo = filas.rowCount() > 0 ? filas.value(0, col("TIPO")).toString() : QString();
    const QString prefijo = filas.rowCount() > 0 ? filas.value(0, col("PREF")).toString() : QString();
    const QString clave =
        generico ? QString::fromLatin1(formats::kFormatoGenerico) : clave_formato(tipo, prefijo);
    const std::optional<formats::Formato> formato =
        formats::lea_formato(m_dm.kontavo(), formats::kTipoComprobante, clave);
    if (!formato) {
        m_dm.prompter().information(QStringLiteral("No se encontró el formato de impresión para el comprobante ") +
                                    sinBlancosFinales(tipo));
        return std::nullopt;
    }
    // A refused format returns before m_impresora and m_posicional are set, so they keep the
    // values documento cleared.
    if (formato->sinLineasPorPagina()) {
        m_dm.prompter().information(
            QStringLiteral("El formato de impresión %1 permite varias páginas pero no indica cuántas líneas "
                           "caben en cada una (Número de repeticiones items): no se imprimió el comprobante.")
                .arg(clave));
        return std::nullopt;
    }
    m_impresora = formato->impresora;
    m_posicional = true;
    const Money montoEncabezado = filas.rowCount() > 0 ? monto(filas.value(0, col("MONTO"))) : Money();
    // Trailing blanks are removed from the type and prefix but not from the number: type CE,
    // prefix 01 and number 000015 give Comprobante CE-01-000015.
    const QString titulo = QStringLiteral("Comprobante %1-%2-%3")
                               .arg(sinBlancosFinales(tipo), sinBlancosFinales(prefijo),
                                    filas.rowCount() > 0 ? filas.value(0, col("NUMERO")).toString() : QString());
    return formats::disponga_formato(*formato, filas, valores(consec, montoEncabezado), titulo);
}

} // namespace kontavo::vouchers
