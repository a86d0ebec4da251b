// Voucher numbers: the active prefixes of a type, the proposal that steps over taken numbers,
// and the check of a typed number.
#include "app/core/textutil.h"
#include "app/db/procedures.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "catalog/numeracion/columnas.h"

#include <QRegularExpression>
#include <optional>

namespace kontavo {

namespace {

// TIPO_COMPROBANTE.TICO_COD, PREFIJOS_CONTA.PRCO_PREF, COMPROBANTE_ENCABEZADO.ENCO_NUMERO: a
// longer text cannot be stored, so it is simply not found instead of raising a truncation error.
bool fits(const QString &type, const QString &prefix, const QString &number = QString())
{
    // With the default empty number only type and prefix are tested; for example a four-character
    // type such as "ABCD" fails.
    return type.size() <= 3 && prefix.size() <= 4 && number.size() <= 8;
}

// One entry per document type; documentNumber and numero_documento scan the table and stop at the
// first entry whose code equals the type.
struct DocumentQuery
{
    int code;
    // Always two columns, prefix first and number second, which numero_documento reads by
    // position.
    const char *sql; // the document's prefix and number; the identifier is bound as :ID
};

// Where each module keeps its documents. Fixed texts: only the identifier is a value.
const DocumentQuery kDocumentQueries[] = {
    {11, "select pref_pre, entr_numero from entradas where entr_id = :ID"},
    {12, "select pref_pre, sali_numero from salidas where sali_id = :ID"},
    {13, "select pref_pre, tran_numero from trasferencias where tran_id = :ID"},
    {14, "select pref_pre, ajus_numero from ajustes where ajus_id = :ID"},
    {15, "select pref_pre, ensa_numero from ensambles where ensa_id = :ID"},
    {16, "select pref_pre, dese_numero from desensambles where dese_id = :ID"},
    {19, "select pref_pre, pror_numero from produccion_orden where pror_id = :ID"},
    {20, "select prde_pref, prde_numero from produccion_entrada_enc where prde_id = :ID"},
    {21, "select pref_pre, faco_numero from facturas_compra where faco_id = :ID"},
    {22, "select pref_pre, repr_numero from remision_proveedor where repr_id = :ID"},
    {23, "select pref_pre, ordc_numero from ordenes_compra where ordc_id = :ID"},
    {24, "select pref_pre, dvco_numero from devoluciones_compras where dvco_id = :ID"},
    {25, "select pref_pre, copr_numero from cotizacion_proveedor where copr_id = :ID"},
    {28, "select prsa_pref, prsa_numero from produccion_salida_enc where prsa_id = :ID"},
    {29, "select prdd_pref, prdd_numero from produccion_devolucion where prdd_id = :ID"},
    {30, "select pref_pre, fact_numero from facturas f, entrega_documentos e where tido_cod = 31 and "
         "endo_iddoc = fact_id and endo_iddoc = :ID"},
    {31, "select pref_pre, fact_numero from facturas where fact_id = :ID"},
    {32, "select pref_pre, revt_numero from remisiones_venta where revt_id = :ID"},
    {33, "select pref_pre, devt_numero from devoluciones_ventas where devt_id = :ID"},
    {34, "select pref_pre, pedi_numero from pedidos where pedi_id = :ID"},
    {35, "select pref_pre, coti_numero from cotizaciones where coti_id = :ID"},
    {40, "select pref_pre, pend_numero from pendiente_ventas where pend_id = :ID"},
    {41, "select pref_pre, ndcl_numero from notas_debito_clientes where ndcl_id = :ID"},
    {42, "select pref_pre, nccl_numero from notas_credito_clientes where nccl_id = :ID"},
    {43, "select pref_pre, apcl_numero from aplicacion_cliente where apcl_id = :ID"},
    {45, "select pref_pre, ancl_numero from anticipos_cliente where ancl_id = :ID"},
    {47, "select pref_pre, deca_numero from deterioro_cartera_enc where deca_id = :ID"},
    {48, "select crca_pref, crca_numero from credito_cartera where crca_id = :ID"},
    {49, "select crcc_pref, crcc_numero from credito_cartera_cuotas where crcc_idcuota = :ID"},
    {50, "select pref_pre, facp_numero from factura_profv where facp_id = :ID"},
    {51, "select pref_pre, ndpr_numero from notas_debito_proveedor where ndpr_id = :ID"},
    {52, "select pref_pre, ncpr_numero from notas_credito_proveedor where ncpr_id = :ID"},
    {53, "select pref_pre, appr_numero from aplicacion_provedor where appr_id = :ID"},
    {55, "select pref_pre, anpr_numero from anticipos_proveedor where anpr_id = :ID"},
    {56, "select pref_pre, orse_numero from orden_servicio where orse_id = :ID"},
    {61, "select pref_pre, reca_numero from recibos_caja where reca_id = :ID"},
    {62, "select pref_pre, egre_numero from egresos where egre_id = :ID"},
    {64, "select pref_pre, cotj_numero from consigna_tarjetas where cotj_id = :ID"},
    {65, "select pref_pre, rcpr_numero from recibo_provisional where rcpr_id = :ID"},
    {66, "select pref_pre, trcj_numero from traslados_caja where trcj_id = :ID"},
    {71, "select prba_pref, cons_numero from consigna where cons_id = :ID"},
    {74, "select prba_pref, ndbc_numero from notas_debito where ndbc_id = :ID"},
    {75, "select prba_pref, ncbc_numero from notas_credito where ncbc_id = :ID"},
    {76, "select prba_pref, tras_numero from traslados where tras_id = :ID"},
    {77, "select prba_pref, dvch_numdoc from devolucion_cheques where dvch_id = :ID"},
    {81, "select '0000', ptre_numero from puntos_redencion where ptre_id = :ID"},
    {85, "select cgrm_pref, cgrm_numero from carga_remesa where tido_cod = 85 and cgrm_id = :ID"},
    {86, "select tiqp_pref, tiqp_numero from tiquete_pasajero where tiqp_id = :ID"},
    {87, "select cgrm_pref, cgrm_numero from carga_remesa where tido_cod = 87 and cgrm_id = :ID"},
    {88, "select plpa_pref, plpa_numero from planilla_pasajeros where plpa_id = :ID"},
    {89, "select manc_pref, manc_numero from manifiesto_carga where manc_id = :ID"},
    {92, "select nomi_ano, nomi_periodo from nomina where nomi_id = :ID"},
    {99, "select ' ', terc_nit from liquidacion where liqd_id = :ID"},
    {132, "select pref_pre, fapo_numero from factura_proforma where fapo_id = :ID"},
    {133, "select impo_pref, impo_numero from importacion where impo_id = :ID"},
    {139, "select pref_pre, slim_numero from solicitud_importacion where slim_id = :ID"},
    {181, "select '0000', cncl_numero from contratos_colegios where cncl_id = :ID"},
    {182, "select '0000', liqr_numero from liquidacion_ruta_colegio where liqr_id = :ID"},
    {301, "select even_pref, even_numero from crm_eventos where even_id = :ID"},
};

// Where a document's number is looked for: its table and columns, taken from the look-up above
// (fixed texts of this file, never from data). Documents without a prefix column of their own
// (delivered invoices, points, payroll, settlements, school contracts) have no number check.
struct DocumentNumber
{
    // Identifiers and the optional "tido_cod = N" condition, all captured from a kDocumentQueries
    // text, then spliced into existe_numero's query.
    QString table, id, prefix, number, condition;
    // Set to 8 only for types 31 and 50.
    int width = 6; // invoices of sales and of suppliers run to eight digits
};

// Parses the matching entry's text with the pattern: capture 1 is the prefix column, 2 the number
// column, 3 the table, 4 the optional tido_cod condition, 5 the identifier column. Type 11 gives
// entradas, entr_id, pref_pre, entr_numero, no condition, width 6. Entries that do not fit the
// shape give no result: 30 (two tables and aliases), 81, 99, 181 and 182 (a quoted literal instead
// of a prefix column); unknown types also give none.
std::optional<DocumentNumber> documentNumber(int code)
{
    // Type 92's text does fit the pattern, so it has to be turned away by code.
    if (code == 92)
        return std::nullopt; // year and period, not prefix and number
    // Compiled once and shared by all calls.
    static const QRegularExpression shape(
        QStringLiteral("^select (\\w+), (\\w+) from (\\w+) where (?:(tido_cod = \\d+) and )?(\\w+) = :ID$"));
    for (const DocumentQuery &q : kDocumentQueries) {
        if (q.code != code)
            continue;
        const QRegularExpressionMatch m = shape.match(QString::fromLatin1(q.sql));
        if (!m.hasMatch())
            return std::nullopt;
        return DocumentNumber{m.captured(3), m.captured(5), m.captured(1),
                              m.captured(2), m.captured(4), code == 31 || code == 50 ? 8 : 6};
    }
    return std::nullopt;
}

// Width 6 goes through complete_numero; any other width is left-padded with complete_numero_n only
// when shorter, and a number already at or over the width comes back unchanged.
QString padded(const QString &number, int width)
{
    return width == 6              ? complete_numero(number)
           : number.size() < width ? complete_numero_n(number, width)
                                   : number;
}

} // namespace

// Active prefixes of the type in PRCO_PREF order, each with its prefix, an automatic flag that is
// true only for "S", and the PREF_NUMERO text. A type over three characters skips the query and
// reaches the empty-list message; a database error returns the empty list after ENoManejada,
// without that message.
QVector<Tfdmcnt::PrefijoConta> Tfdmcnt::prefijos_activos(const QString &type)
{
    QVector<PrefijoConta> out;
    if (fits(type, QString())) {
        try {
            const db::QueryResult r = m_dm.kontavo().select(
                QStringLiteral("SELECT * FROM PREFIJOS_CONTA WHERE TICO_COD = :TIPO AND PRCO_ACTIVO = 'S' "
                               "ORDER BY PRCO_PREF"),
                {{QStringLiteral("TIPO"), type}});
            // Columns are located by name because the query selects every column.
            const int pref = r.column(col::PRCO_PREF);
            const int autom = r.column(col::PRCO_AUTO);
            const int num = r.column(col::PREF_NUMERO);
            for (const db::Row &row : r.rows)
                out.append({row.value(pref).toString(), row.value(autom).toString() == QStringLiteral("S"),
                            row.value(num).toString()});
        } catch (const db::DbError &e) {
            m_dm.ENoManejada(e);
            return out;
        }
    }
    if (out.isEmpty())
        m_dm.ENoManejada(QStringLiteral("Debe registrar antes los prefijos."), false);
    return out;
}

QString Tfdmcnt::proponga_numero(const QString &type, const QString &prefix, const QString &proposed)
{
    // The padded proposal is what is returned unchanged when the texts do not fit, with no
    // database call.
    const QString number = complete_numero(proposed.trimmed());
    if (!fits(type, prefix, number))
        return number;
    try {
        // One call: the database walks past the taken numbers and raises the running number. It
        // writes, so it runs as an executed call (its first row) rather than in a read-only query.
        db::StoredProcedure next(m_dm.kontavo(), QStringLiteral("SIGUIENTE_NUMERO_CONTA"));
        next.setParam(QStringLiteral("TIPO"), type);
        next.setParam(QStringLiteral("PREFIJO"), prefix);
        next.setParam(QStringLiteral("PROPUESTO"), number);
        next.execute();
        // The result is the procedure's NUMERO output; a database error yields an empty string
        // instead.
        return next.output(QStringLiteral("NUMERO")).toString();
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
        return QString();
    }
}

bool Tfdmcnt::existe_ComContable(const QString &type, const QString &prefix, const QString &number)
{
    // Cleared first so a failed look-up never leaves another voucher's sequence in place; it is
    // set only when a voucher is found.
    consec_encontrado.clear();
    if (number.isEmpty())
        return false;
    const QString n = complete_numero(number);
    if (!fits(type, prefix, n))
        return false;
    try {
        const db::Value consec = m_dm.kontavo().scalar(
            QStringLiteral("select enco_consec from comprobante_encabezado where tico_cod = :TIPO "
                           "and prco_pref = :PREFIJO and enco_numero = :NUMERO"),
            {{QStringLiteral("TIPO"), type},
             {QStringLiteral("PREFIJO"), prefix},
             {QStringLiteral("NUMERO"), n}});
        // A null result means no voucher has this type, prefix and number.
        if (db::isNull(consec))
            return false;
        consec_encontrado = consec.toString();
        return true;
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
        return false;
    }
}

// True when the number can stay: it is empty, free, replaced by the next free one, or a stored
// voucher the user chose to consult (consec_encontrado then stays set). False always comes with
// the number cleared. A number differing from the padded proposal is taken as typed by the user.
bool Tfdmcnt::valide_NumComConta(const QString &type, const QString &prefix, const QString &proposed,
                                 QString &number)
{
    if (number.isEmpty())
        return true;
    number = complete_numero(number);
    if (!existe_ComContable(type, prefix, number))
        return true;
    if (number != complete_numero(proposed)) {
        // The user typed the number of a stored voucher: consult it or give the number up.
        if (m_dm.prompter().question(QStringLiteral("Comprobante ") + number +
                                     QStringLiteral(" previamente registrado. Consultar?")))
            return true;
        consec_encontrado.clear();
        number.clear();
        return false;
    }
    // The running number points at a stored voucher: move on silently to the first free one.
    consec_encontrado.clear();
    // The stored number itself is proposed, so the database steps past it; an empty answer means
    // the procedure failed and was already reported.
    const QString free = proponga_numero(type, prefix, number);
    if (free.isEmpty()) {
        number.clear();
        return false;
    }
    if (free.size() > 6) {
        // The running number holds six digits: past 999999 the prefix is exhausted. A number typed
        // by hand may still be longer; the proposal never is.
        m_dm.mostrar_error(QStringLiteral("Se agotaron los números del prefijo ") + prefix +
                           QStringLiteral(" del tipo ") + type +
                           QStringLiteral(" (el último es 999999). Registre un prefijo nuevo."));
        number.clear();
        return false;
    }
    // The caller receives the free number through the reference.
    number = free;
    return true;
}

// Clears documento_encontrado, then answers false without a query for a type with no number check,
// an empty number, a prefix over four characters or a padded number over eight. Only prefix and
// number are bound; table and columns come from documentNumber, and "first 1" keeps a single
// identifier when several rows match.
bool Tfdmcnt::existe_numero(int documentType, const QString &prefix, const QString &number)
{
    documento_encontrado.clear();
    const std::optional<DocumentNumber> d = documentNumber(documentType);
    if (!d || number.isEmpty())
        return false;
    const QString n = padded(number, d->width);
    if (prefix.size() > 4 || n.size() > 8)
        return false;
    try {
        const db::Value id = m_dm.kontavo().scalar(
            QStringLiteral("select first 1 ") + d->id + QStringLiteral(" from ") + d->table +
                QStringLiteral(" where ") + d->prefix + QStringLiteral(" = :PREFIJO and ") + d->number +
                QStringLiteral(" = :NUMERO") +
                (d->condition.isEmpty() ? QString() : QStringLiteral(" and ") + d->condition),
            {{QStringLiteral("PREFIJO"), prefix}, {QStringLiteral("NUMERO"), n}});
        if (db::isNull(id))
            return false;
        documento_encontrado = id.toString();
        return true;
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
        return false;
    }
}

bool Tfdmcnt::valide_numero(int documentType, const QString &prefix, const QString &proposed, QString &number)
{
    if (number.isEmpty())
        return true;
    const std::optional<DocumentNumber> d = documentNumber(documentType);
    // Types without a number check still get padded to 6, but existe_numero never finds them, so
    // they are always accepted.
    const int width = d ? d->width : 6;
    number = padded(number, width);
    if (!existe_numero(documentType, prefix, number))
        return true;
    // Same rule as for vouchers: a number other than the padded proposal is treated as typed by
    // hand.
    if (number != padded(proposed, width)) {
        if (m_dm.prompter().question(QStringLiteral("Documento ") + number +
                                     QStringLiteral(" previamente registrado. Consultar?")))
            return true;
        documento_encontrado.clear();
        number.clear();
        return false;
    }
    // The module's running number points at a stored document: on to the first free one, which
    // becomes the running number unless another workstation already went further.
    QString next = number;
    // One query per step, up to the first number not found.
    do {
        // For width 6, "000123" becomes "000124"; "999999" becomes "1000000", seven characters,
        // which ends the search as exhausted. Width 8 stops at "99999999" the same way.
        next = QString::number(next.toLongLong() + 1).rightJustified(width, u'0');
        if (next.size() > width) {
            documento_encontrado.clear();
            m_dm.mostrar_error(QStringLiteral("Se agotaron los números del prefijo ") + prefix +
                               QStringLiteral(" del documento ") + QString::number(documentType) +
                               QStringLiteral(". Registre un prefijo nuevo."));
            number.clear();
            return false;
        }
    } while (existe_numero(documentType, prefix, next));
    // A pref_actual that is not all digits compares as -1 and is always replaced; an equal or
    // greater stored value leaves the row as it is, and the found number is still returned.
    try {
        m_dm.kontavo().exec(
            QStringLiteral(
                "update prefijos set pref_actual = :NUMERO where tido_cod = :TIDO and pref_pre = :PREFIJO "
                "and (case when trim(pref_actual) similar to '[0-9]+' then cast(pref_actual as bigint) "
                "else -1 end) < cast(:NUMERO as bigint)"),
            {{QStringLiteral("NUMERO"), next},
             {QStringLiteral("TIDO"), documentType},
             {QStringLiteral("PREFIJO"), prefix}});
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
        number.clear();
        return false;
    }
    number = next;
    return true;
}

// Makes sure the type has an active '0000' prefix: inserts one starting at '000001', not automatic
// and without tax included, or reactivates the existing row. A database error is reported and not
// passed on.
void Tfdmcnt::registre_prefijo(int documentType)
{
    // The same bound type serves the select and whichever statement follows.
    const QVariantHash code{{QStringLiteral("TIDO"), documentType}};
    try {
        const db::QueryResult r = m_dm.kontavo().select(
            QStringLiteral("select pref_activo from prefijos where pref_pre = '0000' and tido_cod = :TIDO"),
            code);
        if (r.rows.isEmpty())
            m_dm.kontavo().exec(
                QStringLiteral("insert into prefijos (tido_cod, pref_pre, pref_auto, pref_actual, "
                               "pref_ivainc, pref_activo) values (:TIDO, '0000', 'N', '000001', "
                               "'N', 'S')"),
                code);
        else
            m_dm.kontavo().exec(
                QStringLiteral(
                    "update prefijos set pref_activo = 'S' where pref_pre = '0000' and tido_cod = :TIDO"),
                code);
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
    }
}

// Unlike existe_numero this runs every entry's text as written, so type 92 yields year as prefix
// and period as number, and 30, 81, 99, 181 and 182 are served too. Types below 11, unknown types,
// missing rows and database errors all leave both outputs empty; only the first row is read.
void Tfdmcnt::numero_documento(int documentType, qint64 documentId, QString &prefix, QString &number)
{
    // Whatever happens below, a number of an earlier document never stays on screen.
    prefix.clear();
    number.clear();
    if (documentType < 11)
        return;
    for (const DocumentQuery &q : kDocumentQueries) {
        if (q.code != documentType)
            continue;
        try {
            const db::QueryResult r =
                m_dm.kontavo().select(QString::fromLatin1(q.sql), {{QStringLiteral("ID"), documentId}});
            if (!r.rows.isEmpty()) {
                prefix = r.rows.first().value(0).toString();
                number = r.rows.first().value(1).toString();
            }
        } catch (const db::DbError &e) {
            m_dm.ENoManejada(e);
        }
        // The scan ends at the first matching entry whether or not a row came back.
        return;
    }
}

} // namespace kontavo
