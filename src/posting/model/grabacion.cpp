// Saving the posting record: the record and the voucher it generates are one transaction, taken
// under the record's lock, so a document is posted once, whole, by one workstation.
#include "app/db/procedures.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "app/session/dm.h"
#include "posting/model/contabilizacion.h"
#include "vouchers/model/equivalencias.h"

namespace kontavo::posting {

namespace {

constexpr int kNiifDesde = 100000;

// A lock or update conflict, a deadlock, or a duplicate on UQ_COMPROBANTE_DOCUMENTO means another
// workstation got there first. grabe shows these as "already posted" rather than as a database
// error.
bool esConflicto(const db::DbError &e)
{
    constexpr long kDeadlock = 335544336, kLockConflict = 335544345, kUpdateConflict = 335544451,
                   kNoDup = 335544349;
    return e.gdsCode() == kDeadlock || e.gdsCode() == kLockConflict || e.gdsCode() == kUpdateConflict ||
           (e.gdsCode() == kNoDup && e.message().contains(QStringLiteral("UQ_COMPROBANTE_DOCUMENTO")));
}

// Thrown inside the transaction by verifiqueDocumento and caught in grabe, which shows
// kYaContabilizado.
struct YaContabilizado
{
};

// Runs a statement in the transaction and returns its first row (empty when none).
db::Row primeraFila(db::Transaction &tr, const QString &sql, const QVariantHash &params)
{
    db::Statement st(tr.connection(), sql);
    st.bindAll(params);
    st.open(tr);
    db::Row row;
    // With no row fetched, the result is explicitly emptied so callers can test isEmpty.
    if (!st.fetch(row))
        row.clear();
    // The cursor is closed before returning, since the transaction runs more statements on the
    // same connection.
    st.closeCursor();
    return row;
}

} // namespace

// With a transaction, the query reads inside it under the record lock. Without one, as in abra, it
// uses a plain select. No voucher gives 0 for both the consecutive and the NIIF count.
qint64 Contabilizacion::comprobanteActual(db::Transaction *tr, int *lineasNiif)
{
    const QString sql = QStringLiteral(
        "select e.ENCO_CONSEC, (select count(*) from COMPROBANTE_DETALLE_NIIF n where n.ENCO_CONSEC = e.ENCO_CONSEC) "
        "from COMPROBANTE_ENCABEZADO e where e.ENCO_TIPOREF = :TIPO and e.ENCO_IDREF = :ID");
    const QVariantHash params{{QStringLiteral("TIPO"), m_tipo}, {QStringLiteral("ID"), m_id}};
    db::Row row;
    if (tr) {
        row = primeraFila(*tr, sql, params);
    } else {
        const db::QueryResult r = m_dm.kontavo().select(sql, params);
        if (!r.rows.isEmpty())
            row = r.rows[0];
    }
    if (lineasNiif)
        *lineasNiif = row.isEmpty() ? 0 : row[1].toInt();
    return row.isEmpty() ? 0 : row[0].toLongLong();
}

// The record's row is taken first: a workstation saving the same document waits here until the
// one ahead commits, and then finds the document posted.
void Contabilizacion::verifiqueDocumento(db::Transaction &tr)
{
    const db::Row lock =
        primeraFila(tr, QStringLiteral("select CNTB_ID from CONTABILIZACION where CNTB_ID = :ID with lock"),
                    {{QStringLiteral("ID"), idContabilizacion()}});
    // No row means the record was removed, which is also treated as already posted.
    if (lock.isEmpty())
        throw YaContabilizado();
    int niif = 0;
    const qint64 actual = comprobanteActual(&tr, &niif);
    // The NIIF line count is compared only for a NIIF posting. A statutory posting checks only
    // that the voucher consecutive has not changed.
    if (actual != m_anterior || (m_niif && niif != m_anteriorNiif))
        throw YaContabilizado();
}

bool Contabilizacion::cuadrado(Juego juego)
{
    const vouchers::Comprobante::Totales t = totales(juego);
    // Exact equality of the two totals is required. On failure the window is asked to show the
    // unbalanced book.
    if (t.debito == t.credito)
        return true;
    m_dm.prompter().error(juego == Juego::Niif ? vouchers::Comprobante::kDescuadradoNiif
                                               : vouchers::Comprobante::kDescuadrado);
    emit muestreLibro(juego);
    return false;
}

// With NIIF by equivalences the voucher's NIIF lines are the statutory lines on their equivalent
// accounts, as the voucher model replicates them; an account without one refuses the save.
bool Contabilizacion::repliqueNiif(QVector<QPair<int, QString>> &cuentas)
{
    // Nothing is replicated when NIIF comes by interface, for a NIIF posting, or when the date's
    // year, taken from the first four characters of the date text, is before the configured NIIF
    // opening year.
    if (m_niifPorInterfaz || m_niif)
        return true;
    const QString fecha = valorEncabezado(QStringLiteral("CNTB_FECHA")).toString();
    const int apertura = m_dm.configValue(Tfdm::kModule, QStringLiteral("GENERAL"),
                                          QStringLiteral("ANO BALANCE DE APERTURA NIIF"))
                             .toInt();
    if (fecha.left(4).toInt() < apertura)
        return true;
    vouchers::Equivalencias equivalencias(m_dm.kontavo());
    for (int r : filas(Juego::Dec2649)) {
        const QString cuenta = texto(r, QStringLiteral("CNDE_CUENTA"));
        const QString niif = equivalencias.cuentaNiif(cuenta);
        if (niif.isEmpty()) {
            m_dm.prompter().error(vouchers::Equivalencias::sinEquivalencia(cuenta));
            return false;
        }
        // Pairs each statutory item with its NIIF account. genere later copies that item to
        // item+100000 on the paired account.
        cuentas.append({linea(r, QStringLiteral("CNDE_ITEM")).toInt(), niif});
    }
    return true;
}

// Must run after escribaRegistro, because the copies read the statutory rows that call has just
// written. The old NIIF rows are deleted first so the copied items do not collide with them.
void Contabilizacion::genere(db::Transaction &tr, const QVector<QPair<int, QString>> &equivalentes)
{
    const QVariantHash id{{QStringLiteral("ID"), idContabilizacion()}};
    if (!equivalentes.isEmpty()) {
        db::Statement borre(tr.connection(),
                            QStringLiteral("delete from CONTABILIZACION_DET where CNTB_ID = :ID and CNDE_ITEM >= 100000"));
        borre.bindAll(id);
        borre.execute(tr);
        db::Statement copie(
            tr.connection(),
            QStringLiteral(
                "insert into CONTABILIZACION_DET (CNTB_ID, CNDE_ITEM, CNDE_CUENTA, CNDE_TERC, CNDE_PROY, CNDE_CENTRO, "
                "CNDE_CONC, CNDE_BASE, CNDE_PORC, CNDE_DEBITOS, CNDE_CREDITOS, CNDE_REF, CNDE_DOCVENCE, CNDE_DOCTIPON, "
                "CNDE_DOCTIPOA, CNDE_CONCOD, CNDE_ARTICULO, CNDE_DOCNUMERO, CNDE_DOCAPLICAR) "
                "select CNTB_ID, CNDE_ITEM + 100000, :CUENTA, CNDE_TERC, CNDE_PROY, CNDE_CENTRO, CNDE_CONC, CNDE_BASE, "
                "CNDE_PORC, CNDE_DEBITOS, CNDE_CREDITOS, CNDE_REF, CNDE_DOCVENCE, CNDE_DOCTIPON, CNDE_DOCTIPOA, "
                "CNDE_CONCOD, CNDE_ARTICULO, CNDE_DOCNUMERO, CNDE_DOCAPLICAR "
                "from CONTABILIZACION_DET where CNTB_ID = :ID and CNDE_ITEM = :ITEM"));
        for (const auto &e : equivalentes) {
            copie.bindAll({{QStringLiteral("ID"), idContabilizacion()},
                           {QStringLiteral("ITEM"), e.first},
                           {QStringLiteral("CUENTA"), e.second}});
            copie.execute(tr);
        }
    }
    // The procedure is chosen by the posting's book and generates the voucher from the record
    // written in this same transaction.
    db::StoredProcedure generacion(tr.connection(), m_niif ? QStringLiteral("CONTABILIZA_PENDIENTE_NIIF")
                                                           : QStringLiteral("CONTABILIZA_PENDIENTE"));
    generacion.setParam(QStringLiteral("IDCNT"), idContabilizacion());
    generacion.setParam(QStringLiteral("USUARIO"), m_dm.usuario);
    generacion.execute(tr);
}

bool Contabilizacion::grabe()
{
    // A save already running, or already done, is not repeated. A finished save keeps returning
    // true.
    if (m_grabando || m_grabado)
        return m_grabado;
    // The edited line is posted only if it has an account. A line without one is dropped just
    // below, even if it holds amounts.
    if (m_editada >= 0 && !texto(m_editada, QStringLiteral("CNDE_CUENTA")).isEmpty() && !posteLinea(m_editada))
        return false;
    if (m_editada >= 0 && texto(m_editada, QStringLiteral("CNDE_CUENTA")).isEmpty())
        borreLinea(m_editada);
    // The NIIF balance is checked only when the statutory one passes, so only one book is reported
    // at a time.
    if (m_dm.configuracion(Tfdm::kModule, QStringLiteral("GENERAL"), QStringLiteral("PERMITIR COMPROBANTES DESCUADRADOS")) !=
            QStringLiteral("SI") &&
        (!cuadrado(Juego::Dec2649) || !cuadrado(Juego::Niif)))
        return false;
    // Equivalences are resolved before the transaction opens, so a missing equivalence refuses the
    // save without locking anything.
    QVector<QPair<int, QString>> equivalentes;
    if (!repliqueNiif(equivalentes))
        return false;
    m_grabando = true;
    bool ok = false;
    try {
        db::Transaction tr(m_dm.kontavo());
        // Order matters: the lock and check come first, then the write, then generation, so two
        // stations cannot both generate the voucher.
        verifiqueDocumento(tr);
        escribaRegistro(tr);
        genere(tr, equivalentes);
        tr.commit();
        ok = true;
    } catch (const YaContabilizado &) {
        m_dm.mostrar_error(kYaContabilizado);
    } catch (const db::DbError &e) {
        if (esConflicto(e))
            m_dm.mostrar_error(kYaContabilizado);
        else
            m_dm.ManejarError(m_encabezado.get(), e);
    }
    m_grabando = false;
    m_rechazado = !ok;
    // m_rechazado lets puedaCerrar release the user after a refused save. m_grabado is set only
    // after the commit.
    m_grabado = ok;
    emit cambiado();
    return ok;
}

// The record as it is on screen: its header's editable fields and its lines, written over what
// the posting procedure left. Nothing on screen changes: a refused save keeps every edit.
void Contabilizacion::escribaRegistro(db::Transaction &tr)
{
    db::Connection &c = tr.connection();
    const qint64 id = idContabilizacion();
    db::Statement header(c, QStringLiteral("update CONTABILIZACION set CNTB_NUMERO = :NUMERO, CNTB_CONCEPTO = :CONCEPTO, "
                                           "CNTB_REF = :REF, CNTB_MANDANTE = :MANDANTE where CNTB_ID = :ID"));
    // Only these four header fields are written back; the header's other columns are not updated.
    header.bindAll({{QStringLiteral("NUMERO"), valorEncabezado(QStringLiteral("CNTB_NUMERO"))},
                    {QStringLiteral("CONCEPTO"), valorEncabezado(QStringLiteral("CNTB_CONCEPTO"))},
                    {QStringLiteral("REF"), valorEncabezado(QStringLiteral("CNTB_REF"))},
                    {QStringLiteral("MANDANTE"), valorEncabezado(QStringLiteral("CNTB_MANDANTE"))},
                    {QStringLiteral("ID"), id}});
    header.execute(tr);
    // Every line is deleted and each row on screen is reinserted, so lines deleted on screen
    // disappear from the table.
    db::Statement borre(c, QStringLiteral("delete from CONTABILIZACION_DET where CNTB_ID = :ID"));
    borre.bindAll({{QStringLiteral("ID"), id}});
    borre.execute(tr);
    db::ClientDataSet &d = detalle();
    QStringList columns, markers;
    for (const db::FieldInfo &f : d.fields()) {
        columns << f.name;
        markers << u':' + f.name;
    }
    // The insert is built from the detail set's own fields, so every set column must exist in
    // CONTABILIZACION_DET.
    db::Statement inserte(c, QStringLiteral("insert into CONTABILIZACION_DET (%1) values (%2)")
                                 .arg(columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", "))));
    for (int r = 0; r < d.rowCount(); ++r) {
        for (int col = 0; col < columns.size(); ++col)
            inserte.bind(columns[col], d.value(r, col));
        // CNTB_ID is rebound for each row to the header's id, overriding whatever the row held.
        inserte.bind(QStringLiteral("CNTB_ID"), id);
        inserte.execute(tr);
    }
}

bool Contabilizacion::puedaCerrar()
{
    // A saved record can always close.
    if (m_grabado)
        return true;
    Prompter &p = m_dm.prompter();
    // When closing without saving is not allowed, only a refused save lets the user out.
    if (!m_permiteCerrar && !m_rechazado) {
        p.error(QStringLiteral("Es necesario grabar el comprobante para poder cerrar"));
        return false;
    }
    // A save the database refused must not hold the user in the window: the document stays
    // unposted and is listed again.
    if (!tieneCambios() && m_permiteCerrar)
        return true;
    // Otherwise the user confirms discarding the unsaved lines.
    return p.question(QStringLiteral("Desea salir del comprobante y perder los movimientos que no ha grabado?"));
}

} // namespace kontavo::posting
