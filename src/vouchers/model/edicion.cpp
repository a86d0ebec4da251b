// A stored voucher in the edit window: opening it for editing, the lock dates and the owning
// module, the changes that count before leaving, and the NIIF lines by equivalence on demand.
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/session/dmter.h"
#include "vouchers/model/borrado.h"
#include "vouchers/model/columnas.h"
#include "vouchers/model/comprobante.h"
#include "vouchers/model/equivalencias.h"

namespace kontavo::vouchers {

bool Comprobante::leaConjunto(qint64 consec, const QString &siNoEsta)
{
    try {
        abraConjunto(consec);
        if (m_encabezado->rowCount() == 0) {
            m_dm.mostrar_error(siNoEsta);
            nuevo();
            return false;
        }
        detalle(Juego::Dec2649);
        detalle(Juego::Niif);
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
        return false;
    }
    reinicieEstado();
    m_guardado = consec;
    m_completo = true;
    // Lines added from here are numbered after the highest stored, whatever was deleted.
    numereDesde(Juego::Dec2649);
    numereDesde(Juego::Niif);
    m_dia = qMax(1, encabezado(col::ENCO_FECHA).toString().mid(6, 2).toInt());
    emit cambiado();
    return true;
}

bool Comprobante::lea(qint64 consec)
{
    return leaConjunto(consec, QStringLiteral("El comprobante no existe."));
}

bool Comprobante::abraEdicion(qint64 consec)
{
    m_edicion = true;
    m_nuevoTrasGrabar = false;
    if (!leaConjunto(consec, QStringLiteral("No se encontró el comprobante solicitado.")))
        return false;
    db::ClientDataSet &h = *m_encabezado;
    h.setValue(0, col::ENCO_USUARIO, m_dm.usuario);
    // A save writes the register's current name of the header's third party.
    const QString nit = encabezado(col::TERC_NIT).toString().trimmed();
    m_terceroPorDefecto = nit;
    m_nombreActual = nit.isEmpty() ? QString() : m_ter.nom_tercero(nit).left(60);
    h.setValue(0, col::ENCO_NOMTERC, m_nombreActual.isEmpty() ? db::Value() : db::Value(m_nombreActual));
    calculeBloqueos();
    emit cambiado();
    return true;
}

void Comprobante::calculeBloqueos()
{
    const BloqueoComprobante b = bloqueos_comprobante(m_dm, encabezado(col::ENCO_FECHA).toString().trimmed());
    m_bloqueado[int(Juego::Dec2649)] = !b.dec2649.isEmpty();
    m_bloqueado[int(Juego::Niif)] = !b.niif.isEmpty();
    // The module that posted the voucher owns its statutory lines unless the settings say so.
    m_modulo = encabezado(col::ENCO_TIPOREF).toInt() != 0 &&
               configuracion(QStringLiteral("COMPROBANTES"),
                             QStringLiteral("MODIFICAR COMPROBANTES GENERADOS POR OTROS MODULOS")) !=
                   QStringLiteral("SI");
    if (m_modulo)
        m_bloqueado[int(Juego::Dec2649)] = true;
}

bool Comprobante::soloImprime() const
{
    return m_modulo || (m_bloqueado[0] && m_bloqueado[1]);
}

bool Comprobante::tieneCambios() const
{
    if (m_encabezado->rowCount() == 0)
        return false;
    const db::ClientDataSet &h = *m_encabezado;
    if (h.rowState(0) == db::ClientDataSet::RowState::Inserted)
        return lineas(Juego::Dec2649) > 0 || lineas(Juego::Niif) > 0;
    // What opening the voucher set (its user, its third party's current name, the version a
    // save raises) is no change of the user's.
    for (int c = 0; c < h.columnCount(); ++c) {
        const QString name = h.fields().at(c).name;
        if (name == col::ENCO_USUARIO || name == col::ENCO_VERSION)
            continue;
        const db::Value v = h.value(0, c);
        if (name == col::ENCO_NOMTERC && v.toString().trimmed() == m_nombreActual)
            continue;
        if (!db::sameValue(v, h.originalValue(0, c)))
            return true;
    }
    for (Juego juego : {Juego::Dec2649, Juego::Niif}) {
        const int j = int(juego);
        const db::ClientDataSet &d = *m_encabezado->detail(0, j);
        int changed = 0;
        for (int r = 0; r < d.rowCount(); ++r) {
            const auto state = d.rowState(r);
            if (state == db::ClientDataSet::RowState::Unchanged)
                continue;
            ++changed;
            if (r == m_editada[j]) {
                // The line being typed counts only for what it held when it was opened again.
                const QVector<db::Value> &before = m_copia[j];
                if (before.isEmpty())
                    continue; // a new line still being typed
                if (state == db::ClientDataSet::RowState::Inserted)
                    return true; // a new line accepted earlier
                for (int c = 0; c < d.columnCount() && c < before.size(); ++c)
                    if (!db::sameValue(before[c], d.originalValue(r, c)))
                        return true;
                continue;
            }
            if (state == db::ClientDataSet::RowState::Inserted)
                return true;
            for (int c = 0; c < d.columnCount(); ++c)
                if (!db::sameValue(d.value(r, c), d.originalValue(r, c)))
                    return true;
        }
        if (d.pendingCount() > changed)
            return true; // lines deleted
    }
    return false;
}

bool Comprobante::repliqueNiif()
{
    Prompter &p = m_dm.prompter();
    if (encabezado(col::ENCO_REPNIIF).toString() != QStringLiteral("S")) {
        p.error(QStringLiteral(
            "El comprobante debe tener el check de replicar a NIIF antes de usar esta opción."));
        return false;
    }
    if (bloqueado(Juego::Niif) || !termineEdicion(Juego::Dec2649))
        return false;
    if (!p.question(QStringLiteral(
            "Esta seguro de descartar la información de NIIF y reemplazarla por la equivalencia?")))
        return false;
    db::ClientDataSet &niif = detalle(Juego::Niif);
    for (int r = niif.rowCount() - 1; r >= 0; --r)
        borreLinea(Juego::Niif, r);
    m_editada[int(Juego::Niif)] = -1;
    Equivalencias equivalencias(m_dm.kontavo());
    const Juego n = Juego::Niif;
    for (int r = 0; r < lineas(Juego::Dec2649); ++r) {
        auto valor = [&](db::Column campo) { return linea(Juego::Dec2649, r, campo); };
        auto texto2649 = [&](db::Column campo) { return valor(campo).toString().trimmed(); };
        const int fila = agregueLinea(n);
        if (fila < 0)
            return true; // the line before was refused and stays open
        QString cuenta;
        try {
            cuenta = equivalencias.cuentaNiif(texto2649(col::CUEN_COD));
        } catch (const db::DbError &e) {
            m_dm.ENoManejada(e);
            return true;
        }
        // An account the NIIF rules refuse has told why; one without equivalent is told here.
        const bool conCuenta = !cuenta.isEmpty() && setCuenta(n, fila, cuenta);
        setLinea(n, fila, col::CODE_CONCEPTO, valor(col::CODE_CONCEPTO));
        setLinea(n, fila, col::CODE_REFER, valor(col::CODE_REFER));
        setLinea(n, fila, col::CODE_DESCONTABLE, valor(col::CODE_DESCONTABLE));
        const QString nit = texto2649(col::TERC_NIT);
        if (!nit.isEmpty())
            setTerceroLinea(n, fila, nit);
        const QString proyecto = texto2649(col::PROY_COD);
        const QString centro = texto2649(col::CENT_COD);
        if (!proyecto.isEmpty() || !centro.isEmpty())
            setCentro(n, fila, proyecto, centro);
        setBase(n, fila, valor(col::CODE_BASE).value<Money>());
        setPorcentaje(n, fila, valor(col::CODE_PORC).value<Money>());
        // The amounts after base and percentage, so the withholding arithmetic does not redo them.
        setDebito(n, fila, valor(col::CODE_DEBITO).value<Money>());
        setCredito(n, fila, valor(col::CODE_CREDITO).value<Money>());
        if (!conCuenta) {
            // Without an account the line would be dropped as empty: it stays open to be given one.
            if (cuenta.isEmpty())
                p.error(Equivalencias::sinEquivalencia(texto2649(col::CUEN_COD)));
            emit edicionPendiente(n);
            return true;
        }
        if (!posteLinea(n, fila)) {
            emit edicionPendiente(n);
            return true;
        }
    }
    emit cambiado();
    return true;
}

} // namespace kontavo::vouchers
