// Writing a voucher: the save, the intermediate save between the line sets, the NIIF lines by
// equivalence and the whole-voucher delete.
#include "app/db/procedures.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "vouchers/model/columnas.h"
#include "vouchers/model/comprobante.h"
#include "vouchers/model/consultas.h"
#include "vouchers/model/equivalencias.h"

namespace kontavo::vouchers {

namespace {

// isc_unique_key_violation; the constraint named in its message tells which key.
constexpr long kViolacionUnica = 335544665;
// How many numbers a save tries before it gives up, when others keep taking them.
constexpr int kIntentosNumero = 50;
// What the engine answers when another transaction holds or changed the row being locked:
// deadlock / update conflict, lock conflict, concurrent transaction.
constexpr long kConflictos[] = {335544336, 335544345, 335544451, 335544878};

// The stored voucher changed (or went) after it was read: the save stops, writes nothing.
struct ConflictoVersion
{
    bool borrado = false;
};

Juego otro(Juego juego)
{
    return juego == Juego::Dec2649 ? Juego::Niif : Juego::Dec2649;
}

// Sets the flag for as long as it lives.
class Guard
{
public:
    explicit Guard(bool &flag) : m_flag(flag) { m_flag = true; }
    ~Guard() { m_flag = false; }
    Guard(const Guard &) = delete;
    Guard &operator=(const Guard &) = delete;

private:
    bool &m_flag;
};

} // namespace

bool Comprobante::cuadrado(Juego juego)
{
    const Totales t = totales(juego);
    if (t.debito == t.credito)
        return true;
    m_dm.prompter().error(juego == Juego::Dec2649 ? kDescuadrado : kDescuadradoNiif);
    // The edit window only tells; the entry window takes the user to the set.
    if (!m_edicion)
        emit edicionPendiente(juego);
    return false;
}

// Both line sets travel in every batch, so both must have their edited line posted and be
// balanced before anything is written.
bool Comprobante::termineEdiciones(bool ambos, Juego juego)
{
    if (!termineEdicion(juego))
        return false;
    return !ambos || termineEdicion(otro(juego));
}

qint64 Comprobante::grabe()
{
    if (m_grabando || m_soloLineas || (m_edicion && !grabacionPermitida()))
        return 0;
    Guard saving(m_grabando);
    if (!termineEdiciones(true, Juego::Dec2649))
        return 0;
    if ((lineas(Juego::Dec2649) > 0 || lineas(Juego::Niif) > 0) && !permiteDescuadrados()) {
        const bool statutory = cuadrado(Juego::Dec2649);
        const bool niif = cuadrado(Juego::Niif);
        if (!statutory || !niif)
            return 0;
    }
    completeEncabezado();
    m_ultimoDia = m_dia;
    m_ultimoTipo = encabezado(col::TICO_COD).toString().trimmed();
    const QString prefix = encabezado(col::PRCO_PREF).toString().trimmed();
    bool ok = false;
    const QVector<int> copied = replique(&ok);
    if (!ok || !envie(copied))
        return 0;
    const qint64 id = consec();
    m_cnt.balance_desactualizado = true;
    lea(id);
    emit grabado(id);
    if (!m_nuevoTrasGrabar)
        return id;
    nuevo();
    // The next voucher keeps the type, and the prefix when it is still active.
    if (!m_ultimoTipo.isEmpty() && setTipo(m_ultimoTipo) && prefix != m_numerador->prefijo())
        setPrefijo(prefix);
    return id;
}

bool Comprobante::cambieJuego(Juego desde, Juego hacia)
{
    if (m_grabando || desde == hacia)
        return true;
    if (!termineEdicion(desde))
        return false;
    // Where F2 may not write, a change of tab writes nothing either.
    if (m_soloLineas || (m_edicion && !grabacionPermitida()))
        return true;
    if (lineas(desde) == 0)
        return true; // nothing to write
    if (!termineEdicion(hacia))
        return false;
    if (!permiteDescuadrados()) {
        const bool left = cuadrado(desde);
        const bool other = lineas(hacia) == 0 || cuadrado(hacia);
        if (!left || !other)
            return false;
    }
    Guard saving(m_grabando);
    m_encabezado->setValue(0, col::ENCO_FECHA, componeFecha());
    m_ultimoDia = m_dia;
    m_ultimoTipo = encabezado(col::TICO_COD).toString().trimmed();
    bool ok = false;
    const QVector<int> copied = replique(&ok);
    if (!ok || !envie(copied))
        return false;
    m_cnt.balance_desactualizado = true;
    // Shows what the database now holds for the voucher, and keeps editing it.
    return lea(consec());
}

// NIIF lines by equivalence for a voucher marked for the NIIF books that has none of its own.
// Rows added here are listed so a refused batch can take them back.
QVector<int> Comprobante::replique(bool *ok)
{
    *ok = true;
    QVector<int> added;
    if (encabezado(col::ENCO_REPNIIF).toString() != QStringLiteral("S") || lineas(Juego::Niif) > 0 ||
        lineas(Juego::Dec2649) == 0)
        return added;
    if (configuracion(QStringLiteral("GENERAL"),
                      QStringLiteral("GENERAR COMPROBANTES DE NIIF POR INTERFAZ O EQUIVALENCIAS")) ==
        QStringLiteral("INTERFAZ"))
        return added;
    db::ClientDataSet &source = detalle(Juego::Dec2649);
    db::ClientDataSet &target = detalle(Juego::Niif);
    const int account = source.fieldIndex(col::CUEN_COD);
    QStringList accounts;
    try {
        Equivalencias equivalences(m_dm.kontavo());
        for (int r = 0; r < source.rowCount(); ++r) {
            const QString code = source.value(r, account).toString().trimmed();
            const QString niif = equivalences.cuentaNiif(code);
            if (niif.isEmpty()) {
                // Never a NIIF set with a line missing: the save stops and names the account.
                m_dm.prompter().error(Equivalencias::sinEquivalencia(code));
                emit edicionPendiente(Juego::Dec2649);
                *ok = false;
                return added;
            }
            accounts << niif;
        }
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
        *ok = false;
        return added;
    }
    m_contadorNiifAntes = m_contador[int(Juego::Niif)];
    QVector<int> columns(target.columnCount());
    for (int c = 0; c < target.columnCount(); ++c)
        columns[c] = source.fieldIndex(target.fields().at(c).name);
    const int targetAccount = target.fieldIndex(col::CUEN_COD);
    for (int r = 0; r < source.rowCount(); ++r) {
        const int row = target.appendRow();
        for (int c = 0; c < target.columnCount(); ++c) {
            if (c == targetAccount)
                target.setValue(row, c, accounts[r]);
            else if (columns[c] >= 0)
                target.setValue(row, c, source.value(r, columns[c]));
        }
        added << row;
    }
    numereDesde(Juego::Niif);
    return added;
}

// One batch: the identifier when the voucher has none, then header and both line sets in one
// transaction. A refusal goes to the error path and leaves everything as it was before the
// call, except the identifier, which the next save reuses.
bool Comprobante::envie(const QVector<int> &replicadas)
{
    auto takeBack = [&] {
        db::ClientDataSet &niif = detalle(Juego::Niif);
        for (int i = replicadas.size() - 1; i >= 0; --i)
            niif.deleteRow(replicadas[i]);
        if (!replicadas.isEmpty())
            m_contador[int(Juego::Niif)] = m_contadorNiifAntes;
        emit cambiado();
    };
    db::ClientDataSet &h = *m_encabezado;
    const QStringList empty = [&] {
        QStringList out;
        for (const db::Column name : {col::TICO_COD, col::PRCO_PREF, col::ENCO_NUMERO, col::ENCO_FECHA})
            if (encabezado(name).toString().trimmed().isEmpty())
                out << name;
        return out;
    }();
    if (!empty.isEmpty()) {
        m_dm.ManejarClientError(&h, QStringLiteral("Field '%1' must have a value").arg(empty.first()));
        takeBack();
        return false;
    }
    const QString typed = encabezado(col::ENCO_NUMERO).toString().trimmed();
    // A stored voucher is rewritten whole, header included, under the next version; the save
    // checks first that nobody wrote it since it was read.
    const bool stored = h.rowState(0) != db::ClientDataSet::RowState::Inserted;
    if (stored)
        h.setValue(0, col::ENCO_VERSION, h.originalValue(0, h.fieldIndex(col::ENCO_VERSION)).toInt() + 1);
    h.setBeforeApply([this](db::Transaction &tr) { pasosAntesDeEnviar(tr); });
    try {
        h.setValue(0, col::ENCO_USUARIO, m_dm.usuario); // who created or last changed it
        if (consec() == 0)
            h.setValue(0, col::ENCO_CONSEC, db::nextId(m_dm.kontavo(), QStringLiteral("COMPROBA")));
        // On an automatic prefix the save takes its number under the prefix's lock; a number
        // written meanwhile by a writer that does not take it (a process, a tool) only sends the
        // save round again, for the next free one.
        for (int attempt = 0;; ++attempt) {
            try {
                h.applyUpdates(0);
                break;
            } catch (const db::DbError &e) {
                if (!numeroTomado(e) || attempt == kIntentosNumero || !numeracionAutomatica())
                    throw;
            }
        }
    } catch (const ConflictoVersion &c) {
        m_dm.mostrar_error(c.borrado ? QStringLiteral("No se encontró el comprobante solicitado.")
                                     : conflicto());
        takeBack();
        return false;
    } catch (const db::DbError &e) {
        h.setValue(0, col::ENCO_NUMERO, typed);
        if (numeroTomado(e))
            m_dm.mostrar_error(QStringLiteral("El número ") + typed + QStringLiteral(" del tipo ") +
                               encabezado(col::TICO_COD).toString().trimmed() + QStringLiteral(" prefijo ") +
                               encabezado(col::PRCO_PREF).toString().trimmed() +
                               QStringLiteral(" ya existe. Cambie el número y grabe de nuevo."));
        else
            m_dm.ManejarError(&h, e);
        takeBack();
        return false;
    }
    const QString given = encabezado(col::ENCO_NUMERO).toString().trimmed();
    if (given != typed)
        m_dm.prompter().information(QStringLiteral("El número ") + typed +
                                    QStringLiteral(" ya fue usado; el comprobante se grabó con el número ") + given +
                                    u'.');
    m_guardado = consec();
    return true;
}

void Comprobante::verifiqueVersion(db::Transaction &tr)
{
    db::Statement s(tr.connection(),
                    QStringLiteral("select ENCO_VERSION from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID "
                                   "with lock"));
    s.bind(QStringLiteral("ID"), consec());
    db::Row row;
    try {
        s.open(tr);
        if (!s.fetch(row))
            throw ConflictoVersion{true};
        s.closeCursor();
    } catch (const db::DbError &e) {
        // Another workstation is writing it right now, or wrote it while this one waited.
        if (std::find(std::begin(kConflictos), std::end(kConflictos), e.gdsCode()) != std::end(kConflictos))
            throw ConflictoVersion{false};
        throw;
    }
    if (row.value(0).toInt() != m_encabezado->originalValue(0, m_encabezado->fieldIndex(col::ENCO_VERSION)).toInt())
        throw ConflictoVersion{false};
}

// Who wrote the voucher last, and when, from its change record.
QString Comprobante::conflicto()
{
    QString quien;
    try {
        const auto m = ConsultasComprobante(m_dm.kontavo())
                           .ultimaModificacion(ConsultasComprobante::kRegistroComprobante, consec());
        if (!m.usuario.isEmpty())
            quien = QStringLiteral(" por ") + m.usuario + QStringLiteral(" el ") +
                    m.fecha.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" a las ") + m.hora;
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
    }
    return QStringLiteral("El comprobante ") + descripcion() + QStringLiteral(" fue modificado") + quien +
           QStringLiteral(" después de abrirlo. Sus cambios no se grabaron: siguen en pantalla para que los "
                          "copie; salga sin grabar y ábralo de nuevo.");
}

// What runs inside the save's transaction before any row is sent: a stored voucher checks its
// version, a new one on an automatic prefix takes its number.
void Comprobante::pasosAntesDeEnviar(db::Transaction &tr)
{
    if (m_encabezado->rowState(0) != db::ClientDataSet::RowState::Inserted)
        verifiqueVersion(tr);
    else if (numeracionAutomatica())
        tomeNumero(tr);
}

// A new voucher on an automatic prefix takes the first free number at or after the prefix's
// running number, which moves past it, all inside the save: saves of one prefix wait for the one
// ahead instead of colliding on its number, and the number is not spent if the save fails.
void Comprobante::tomeNumero(db::Transaction &tr)
{
    const QString type = encabezado(col::TICO_COD).toString().trimmed();
    const QString prefix = encabezado(col::PRCO_PREF).toString().trimmed();
    db::Statement take(tr.connection(), QStringLiteral("select NUMERO from TOME_NUMERO_CONTA(:TIPO, :PREFIJO)"));
    take.bindAll({{QStringLiteral("TIPO"), type}, {QStringLiteral("PREFIJO"), prefix}});
    take.open(tr);
    db::Row row;
    if (!take.fetch(row))
        return; // the prefix is gone: the unique key and the prefix's key still guard the save
    const QString number = row.value(0).toString().trimmed();
    if (number.size() > 6)
        throw db::DbError(QStringLiteral("Se agotaron los números del prefijo ") + prefix +
                          QStringLiteral(" del tipo ") + type +
                          QStringLiteral(" (el último es 999999). Registre un prefijo nuevo."));
    m_encabezado->setValue(0, col::ENCO_NUMERO, number);
}

bool Comprobante::numeroTomado(const db::DbError &e)
{
    return e.gdsCode() == kViolacionUnica && e.message().contains(QLatin1String("UQ_COMPROBANTE_NUMERO"));
}

// Only a voucher being written for the first time on a prefix that numbers by itself changes
// number on its own; a typed number, or a stored voucher's, is the user's to change.
bool Comprobante::numeracionAutomatica() const
{
    if (m_encabezado->rowState(0) != db::ClientDataSet::RowState::Inserted)
        return false;
    const QString prefix = encabezado(col::PRCO_PREF).toString().trimmed();
    for (const Tfdmcnt::PrefijoConta &p : m_numerador->prefijos())
        if (p.prefijo == prefix)
            return p.automatico;
    return false;
}

bool Comprobante::borre(Tfdm &dm, qint64 consec)
{
    try {
        db::StoredProcedure p(dm.kontavo(), QStringLiteral("BORRE_COMPROBANTE"));
        p.setParam(QStringLiteral("ID"), consec);
        p.setParam(QStringLiteral("USUARIO"), dm.usuario);
        p.execute();
        return p.output(QStringLiteral("BORRADO")).toString() == QStringLiteral("S");
    } catch (const db::DbError &e) {
        dm.ENoManejada(e);
        return false;
    }
}

} // namespace kontavo::vouchers
