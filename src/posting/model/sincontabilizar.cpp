/*
 * Lists the documents of the session's month that documentos_sin_contabilizar reports as unposted,
 * and posts one chosen row. contabilice checks the row again against the posted records and picks
 * a scheme through elija when there is more than one. It then runs either the statutory posting or
 * the NIIF list procedure, fills the session slots and calls abraVentana. Without elija, a choice
 * among several schemes counts as cancelled; without abraVentana the result is always NoGrabado.
 */
#include "posting/model/sincontabilizar.h"

#include "app/db/procedures.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "posting/model/contabilizacion.h"

namespace kontavo::posting {

SinContabilizar::SinContabilizar(Tfdm &dm, Tfdmcnt &cnt) : m_dm(dm), m_cnt(cnt) {}

bool SinContabilizar::consulta(QString *sql, QVariantHash *params) const
{
    // periodo is the month index 0 to 11; any other period gets no list and no query.
    if (m_cnt.periodo < 0 || m_cnt.periodo > 11)
        return false;
    // For periodo 1 the range is the 1st of February to the day before the 1st of March, so 28 or
    // 29 days as the year gives.
    const QDate first(m_cnt.ano.toInt(), m_cnt.periodo + 1, 1);
    const QDate last = first.addMonths(1).addDays(-1);
    // Dates go as yyyy/MM/dd text, and the cash and NIIF options as "S" or "N".
    const db::ProcedureQuery q = db::selectFromProcedure(
        m_dm.kontavo(), QStringLiteral("documentos_sin_contabilizar"),
        {first.toString(QStringLiteral("yyyy/MM/dd")), last.toString(QStringLiteral("yyyy/MM/dd")),
         QString(contado ? QStringLiteral("S") : QStringLiteral("N")), QString(niif ? QStringLiteral("S") : QStringLiteral("N"))});
    *sql = q.sql;
    *params = q.params;
    return true;
}

QVector<Documento> SinContabilizar::lea()
{
    QVector<Documento> out;
    QString sql;
    QVariantHash params;
    if (!consulta(&sql, &params))
        return out;
    const db::QueryResult r = m_dm.kontavo().select(sql, params);
    const auto col = [&](const char *name) { return r.column(QString::fromLatin1(name)); };
    const int tipo = col("TIPO"), prefijo = col("PREFIJO"), numero = col("NUMERO"), fecha = col("FECHA"),
              concepto = col("CONCEPTO"), id = col("ID"), tido = col("TIDO"), ctabco = col("CTABCO");
    for (const db::Row &row : r.rows) {
        out.append({row[tipo].toString().trimmed(), row[prefijo].toString().trimmed(), row[numero].toString().trimmed(),
                    row[fecha].toDate(), row[concepto].toString(), row[id].toLongLong(), row[tido].toInt(),
                    row[ctabco].toInt()});
    }
    return out;
}

bool SinContabilizar::yaContabilizado(const Documento &d)
{
    // In NIIF mode only records with NIIF detail lines count, so a document posted statutorily but
    // not yet in NIIF can still be posted.
    const QString sql = niif ? QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO e join COMPROBANTE_DETALLE_NIIF n "
                                              "on n.ENCO_CONSEC = e.ENCO_CONSEC where e.ENCO_TIPOREF = :TIPO and "
                                              "e.ENCO_IDREF = :ID")
                             : QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = :TIPO "
                                              "and ENCO_IDREF = :ID");
    return m_dm.kontavo().scalar(sql, {{QStringLiteral("TIPO"), d.tido}, {QStringLiteral("ID"), d.id}}).toInt() > 0;
}

SinContabilizar::Resultado SinContabilizar::contabilice(const Documento &d)
{
    // A row with an empty type is not a postable document.
    if (d.tipo.isEmpty())
        return Resultado::NoAplica;
    const Operacion *op = operacion_de_tipo(d.tido);
    if (!op)
        return Resultado::NoAplica;
    // The NIIF path needs a NIIF list procedure for the type, so payroll always goes the statutory
    // way.
    const bool libroNiif = niif && op->niifLista;
    try {
        // Checked again because the list may be stale; the record may exist by now.
        if (yaContabilizado(d)) {
            m_dm.mostrar_error(Contabilizacion::kYaContabilizado);
            return Resultado::YaContabilizado;
        }
        qint64 idcnt = 0;
        if (libroNiif) {
            // NIIF lines hang on the statutory record: the highest record id and date are taken,
            // and a document with none is not applicable.
            const db::QueryResult r = m_dm.kontavo().select(
                QStringLiteral("SELECT MAX(CNTB_ID), MAX(CNTB_FECHA) FROM CONTABILIZACION WHERE CNTB_TIPOREF = :TIPO "
                               "AND CNTB_IDREF = :ID"),
                {{QStringLiteral("TIPO"), QString::number(d.tido)}, {QStringLiteral("ID"), d.id}});
            if (r.rows.isEmpty() || r.rows[0][0].isNull())
                return Resultado::NoAplica;
            idcnt = r.rows[0][0].toLongLong();
            const int inicio = m_dm.configValue(Tfdm::kModule, QStringLiteral("GENERAL"),
                                                QStringLiteral("ANO DE INICIO NIIF"))
                                   .toInt();
            // The year is read from the first four characters of the date's text; a record dated
            // before the NIIF start year is not applicable.
            if (r.rows[0][1].toString().left(4).toInt() < inicio)
                return Resultado::NoAplica;
        }
        const QVector<Interfaz> interfaces = lea_interfaces(m_dm, *op, d.prefijo, d.ctabco);
        if (interfaces.isEmpty()) {
            m_dm.prompter().error(QStringLiteral("No se han definido interfaces para el documento."));
            return Resultado::SinInterfaz;
        }
        int elegida = 0;
        // A single scheme is used without asking.
        if (interfaces.size() > 1)
            elegida = elija ? elija(interfaces) : -1;
        // Also catches a chooser that returns an index outside the list.
        if (elegida < 0 || elegida >= interfaces.size())
            return Resultado::Cancelado;
        const int interfaz = interfaces[elegida].id;
        if (libroNiif) {
            // The NIIF procedure gets the document, the scheme and the statutory record; idcnt
            // stays that record, so the window opens it.
            const db::QueryResult r =
                ejecute_procedimiento(m_dm.kontavo(), QString::fromLatin1(op->niifLista), {d.id, interfaz, idcnt});
            if (!r.rows.isEmpty() && r.rows[0][0].toInt() >= 1)
                m_dm.prompter().error(errores_contabilizacion(m_dm, d.tido + kErroresNiif, d.id));
        } else {
            // Returns 0 for a skipped cash invoice, a procedure with no row or a caught database
            // error, all ending as SinRegistro.
            idcnt = posting::contabilice(m_dm, *op, d.id, interfaz, d.fecha);
        }
        if (idcnt == 0)
            return Resultado::SinRegistro;
        documento_contabilizar(m_dm).tipo = d.tido;
        documento_contabilizar(m_dm).id = d.id;
        // Review is forced on, replacing whatever contabilice set, before the window reads the
        // slots.
        documento_contabilizar(m_dm).revisar = true;
        documento_contabilizar(m_dm).niif = libroNiif;
        return abraVentana && abraVentana() ? Resultado::Contabilizado : Resultado::NoGrabado;
    } catch (const db::DbError &e) {
        // A DbError from the direct queries, lea_interfaces or the NIIF procedure ends here.
        m_dm.ENoManejada(e);
        return Resultado::SinRegistro;
    }
}

} // namespace kontavo::posting
