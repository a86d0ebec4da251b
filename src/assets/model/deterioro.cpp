/*
 * Computes, stores and deletes impairment tests of one asset. calcule_deterioro turns the book
 * value and the four typed amounts into value in use, fair value, recoverable amount and
 * difference. PruebaDeterioro holds the typed inputs and reads the book value again through
 * valor_activo each time setDia runs. grabe inserts one ACTIVOS_FIJOS_VALOR row inside a
 * transaction, with the figures and the voucher numbering. borre reads that row and its voucher to
 * word the question, then deletes the row. Both check right kOpcionDeterioro first and pass
 * database errors to ManejarError, returning 0 or false.
 */
#include "assets/model/deterioro.h"

#include "app/db/connection.h"
#include "app/db/procedures.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "assets/model/activo.h"
#include "catalog/numeracion/numerador.h"

namespace kontavo::assets {

CalculoDeterioro calcule_deterioro(Money libros, Money vrUso, Money csUso, Money prVenta, Money csVenta)
{
    CalculoDeterioro c;
    c.valorUso = vrUso - csUso;
    c.razonable = prVenta - csVenta;
    // The larger of value in use and fair value. Example: vrUso 900 and csUso 100 give 800;
    // prVenta 850 and csVenta 20 give 830. Recuperable is then 830, and against a book value of
    // 1000 the difference is -170, an impairment.
    c.recuperable = c.razonable < c.valorUso ? c.valorUso : c.razonable;
    c.diferencia = c.recuperable - libros;
    return c;
}

PruebaDeterioro::PruebaDeterioro(Tfdm &dm, Tfdmcnt &cnt, const QString &code, QObject *parent)
    : QObject(parent), m_dm(dm), m_cnt(cnt), m_codigo(code.trimmed()),
      m_numerador(new catalog::Numerador(dm, cnt, this))
{
    // The description is read once, from the trimmed code; later edits to the asset do not reach
    // this object.
    m_descripcion = cnt.desc_activo(m_codigo);
    // Fills m_fecha and m_libros before anything reads them, so dia(), fecha() and valorLibros()
    // are valid right after construction.
    setDia(1);
}

void PruebaDeterioro::setDia(int dia)
{
    m_fecha = m_cnt.compone_fecha(dia); // clamps to the period, beeping past its end
    // The day is read back from the last two characters of the composed date, so a clamped day is
    // what dia() reports. For example, 31 in a 30-day month gives 30.
    m_dia = m_fecha.right(2).toInt();
    // The book value follows the date, so calculo() always matches the day now shown.
    m_libros = valor_activo(m_dm, m_codigo, m_fecha, true);
    emit cambiado();
}

qint64 PruebaDeterioro::grabe()
{
    if (!m_dm.valide_acceso(Tfdm::kModule, kOpcionDeterioro)) {
        m_dm.acceso_denegado();
        return 0;
    }
    // An incomplete voucher number is refused before any database work, so nothing is half
    // written.
    if (!m_numerador->completo()) {
        m_dm.prompter().error(QStringLiteral("Falta el tipo, el prefijo o el número del comprobante."));
        return 0;
    }
    setDia(m_dia); // the value at the date stored, as the database will read it
    // Computed after the refresh above, so the stored recuperable and difference rest on the same
    // book value that is stored in ACFV_VALOR.
    const CalculoDeterioro c = calculo();
    try {
        db::Connection &con = m_dm.kontavo();
        db::Transaction tr(con);
        // The identifier is drawn inside the same transaction as the insert and is returned only
        // after the commit succeeds.
        const qint64 id = db::nextId(tr, QStringLiteral("ACTIVO_VALOR"));
        db::Statement s(con, QStringLiteral(
                                 "insert into ACTIVOS_FIJOS_VALOR (ACFV_ID, ACFJ_COD, ACFV_FECHA, ACFV_VALOR, ACFV_VRUSO, "
                                 "ACFJ_CSUSO, ACFV_PRVENTA, ACFV_CSVENTA, ACFV_VRRECUP, ACFV_DIFER, ACFV_CONC, TICO_COD, "
                                 "PRCO_PREF, ENCO_NUMERO, ACFV_OBS, ACFV_DOCUMENTO) values (:ID, :C, :F, :V, :U, :CU, :P, "
                                 ":CV, :R, :D, :CONC, :T, :PR, :N, :O, :DOC)"));
        // Money goes to the statement wrapped in a QVariant.
        auto money = [](Money m) { return QVariant::fromValue(m); };
        // Blank concept or observation, after trimming, and an empty document are bound as an
        // empty db::Value instead of text. The document is bound untrimmed.
        s.bindAll({{QStringLiteral("ID"), id},
                   {QStringLiteral("C"), m_codigo},
                   {QStringLiteral("F"), m_fecha},
                   {QStringLiteral("V"), money(m_libros)},
                   {QStringLiteral("U"), money(vrUso)},
                   {QStringLiteral("CU"), money(csUso)},
                   {QStringLiteral("P"), money(prVenta)},
                   {QStringLiteral("CV"), money(csVenta)},
                   {QStringLiteral("R"), money(c.recuperable)},
                   {QStringLiteral("D"), money(c.diferencia)},
                   {QStringLiteral("CONC"), concepto.trimmed().isEmpty() ? db::Value() : db::Value(concepto.trimmed())},
                   {QStringLiteral("T"), m_numerador->tipo()},
                   {QStringLiteral("PR"), m_numerador->prefijo()},
                   {QStringLiteral("N"), m_numerador->numero()},
                   {QStringLiteral("O"), observacion.trimmed().isEmpty() ? db::Value() : db::Value(observacion.trimmed())},
                   {QStringLiteral("DOC"), documento.isEmpty() ? db::Value() : db::Value(documento)}});
        s.execute(tr);
        // A DbError from execute or commit goes to the catch. The typed fields stay in this
        // object, so the user can correct them and store again.
        tr.commit();
        return id;
    } catch (const db::DbError &e) {
        m_dm.ManejarError(nullptr, e);
        return 0;
    }
}

bool PruebaDeterioro::borre(Tfdm &dm, qint64 id)
{
    if (!dm.valide_acceso(Tfdm::kModule, kOpcionDeterioro)) {
        dm.acceso_denegado();
        return false;
    }
    try {
        const db::QueryResult r = dm.kontavo().select(
            QStringLiteral("select v.ACFJ_COD, v.ACFV_FECHA, e.TICO_COD, e.PRCO_PREF, e.ENCO_NUMERO "
                           "from ACTIVOS_FIJOS_VALOR v left join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = v.ACFV_IDCOMP "
                           "where v.ACFV_ID = :ID"),
            {{QStringLiteral("ID"), id}});
        // An identifier with no row returns false without asking anything.
        if (r.rows.isEmpty())
            return false;
        const db::Row &row = r.rows.first();
        QString question = QStringLiteral("Desea borrar definitivamente la prueba de deterioro del activo ") +
                           row[0].toString().trimmed() + QStringLiteral(" del ") + row[1].toString().trimmed();
        // The left join leaves the voucher columns null for a test without a voucher. The question
        // then names only the asset and the date.
        if (!db::isNull(row[2]))
            question += QStringLiteral(" y su comprobante ") + row[2].toString().trimmed() + u' ' +
                        row[3].toString().trimmed() + u' ' + row[4].toString().trimmed();
        if (!dm.prompter().question(question + u'?'))
            return false;
        // Only the test row is deleted by this statement. The result is true only when the
        // database reports at least one deleted row.
        return dm.kontavo().exec(QStringLiteral("delete from ACTIVOS_FIJOS_VALOR where ACFV_ID = :ID"),
                                 {{QStringLiteral("ID"), id}}) > 0;
    } catch (const db::DbError &e) {
        dm.ManejarError(nullptr, e);
        return false;
    }
}

} // namespace kontavo::assets
