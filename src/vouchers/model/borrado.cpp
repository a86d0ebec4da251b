/*
 * Decides whether the books' lock dates forbid changing a stored voucher, and deletes one after
 * checking rights, owner module and lock. bloqueos_comprobante gives one message per line set, and
 * bloqueo_comprobante folds those into one. borre_comprobante checks that single message before
 * asking the user and running BORRE_COMPROBANTE inside a transaction.
 */
#include "vouchers/model/borrado.h"

#include "app/db/procedures.h"
#include "app/db/transaction.h"
#include "app/session/dm.h"

namespace kontavo::vouchers {

namespace {

const QString kGeneral = QStringLiteral("GENERAL");
// A user with this option is bound by the administrator's lock date instead of the ordinary ones.
constexpr int kOpcionBloqueoAdministrador = 33;

// "yyyymmdd" as the lock messages show it.
QString muestreFecha(const QString &yyyymmdd)
{
    // Takes characters 0–3, 4–5 and 6–7, so period 13 shows as yyyy/13/dd.
    return yyyymmdd.left(4) + u'/' + yyyymmdd.mid(4, 2) + u'/' + yyyymmdd.mid(6, 2);
}

} // namespace

BloqueoComprobante bloqueos_comprobante(Tfdm &dm, const QString &fecha)
{
    // The dates are compared as text, so the adjustments (13) and the closing (14) fall after
    // December; a voucher dated on the lock date is locked too, as the entry's date check has it.
    BloqueoComprobante b;
    const QString modulos =
        dm.configuracion(kGeneral, kGeneral, QStringLiteral("FECHA DE BLOQUEO ADMINISTRATIVO")).trimmed();
    // The administrative date is stored with slashes, which are removed before the text
    // comparison; it binds every user and both sets alike.
    if (!modulos.isEmpty() && fecha <= QString(modulos).remove(u'/')) {
        b.dec2649 = b.niif = QStringLiteral("Los módulos estan bloqueados a: ") + modulos;
        return b;
    }
    // An empty configured date means that key sets no lock.
    auto bloqueo = [&](const char *clave, const char *texto) {
        const QString date = dm.configuracion(Tfdm::kModule, kGeneral, QString::fromLatin1(clave)).trimmed();
        return !date.isEmpty() && fecha <= date ? QString::fromUtf8(texto) + muestreFecha(date) : QString();
    };
    // A user with option 33 answers only to the administrator's date, for both sets, and the
    // ordinary dates are not read.
    if (dm.valide_acceso(Tfdm::kModule, kOpcionBloqueoAdministrador)) {
        b.dec2649 = b.niif = bloqueo("FECHA BLOQUEO ADMINISTRADOR", "La contabilidad esta bloqueada a: ");
        return b;
    }
    b.dec2649 = bloqueo("FECHA DE BLOQUEO", "La contabilidad esta bloqueada a: ");
    b.niif = bloqueo("FECHA DE BLOQUEO NIIF", "La contabilidad NIIF esta bloqueada a: ");
    return b;
}

QString bloqueo_comprobante(Tfdm &dm, const QString &fecha, bool conNiif)
{
    const BloqueoComprobante b = bloqueos_comprobante(dm, fecha);
    // The statutory lock wins; the NIIF lock counts only when the voucher has NIIF lines and the
    // statutory set is free.
    return !b.dec2649.isEmpty() || !conNiif ? b.dec2649 : b.niif;
}

bool borre_comprobante(Tfdm &dm, qint64 consec, const QString &aviso)
{
    if (!dm.valide_acceso(Tfdm::kModule, kOpcionBorrarComprobante)) {
        dm.acceso_denegado();
        return false;
    }
    const QString noEncontrado = QStringLiteral("No se encontró el comprobante solicitado.");
    try {
        const db::QueryResult r = dm.kontavo().select(
            QStringLiteral(
                "select e.TICO_COD, e.PRCO_PREF, e.ENCO_NUMERO, e.ENCO_FECHA, coalesce(e.ENCO_TIPOREF, 0), "
                "t.TIDO_NOMLARGO, (select count(*) from COMPROBANTE_DETALLE_NIIF n "
                "where n.ENCO_CONSEC = e.ENCO_CONSEC) "
                "from COMPROBANTE_ENCABEZADO e left join TIPO_DOCUMENTO t on t.TIDO_COD = e.ENCO_TIPOREF "
                "where e.ENCO_CONSEC = :ID"),
            {{QStringLiteral("ID"), consec}});
        if (r.rows.isEmpty()) {
            dm.prompter().error(noEncontrado);
            return false;
        }
        // The columns are 0 type, 1 prefix, 2 number, 3 date, 4 owning document type (0 when there
        // is none), 5 that type's long name, and 6 the count of NIIF lines.
        const db::Row &e = r.rows.first();
        // The business modules delete their own vouchers, through their own documents.
        if (e[4].toInt() != 0) {
            dm.prompter().error(QStringLiteral("Debe utilizar la opcion ") + e[5].toString().trimmed() +
                                QStringLiteral(" para borrar el comprobante"));
            return false;
        }
        // A voucher with no NIIF lines is judged by the statutory lock alone.
        const QString bloqueo = bloqueo_comprobante(dm, e[3].toString().trimmed(), e[6].toInt() > 0);
        if (!bloqueo.isEmpty()) {
            dm.prompter().error(bloqueo);
            return false;
        }
        // Everything up to here only reads, so a No at this point changes nothing.
        if (!dm.prompter().question(aviso + QStringLiteral("Desea borrar definitivamente el comprobante ") +
                                    e[0].toString().trimmed() + u' ' + e[1].toString().trimmed() + u' ' +
                                    e[2].toString().trimmed() + u'?'))
            return false;
        db::Transaction tr(dm.kontavo());
        db::StoredProcedure p(dm.kontavo(), QStringLiteral("BORRE_COMPROBANTE"));
        p.setParam(QStringLiteral("ID"), consec);
        p.setParam(QStringLiteral("USUARIO"), dm.usuario);
        p.execute(tr);
        // Deleted meanwhile by another workstation: nothing to undo, but the user is told.
        if (p.output(QStringLiteral("BORRADO")).toString() != QStringLiteral("S")) {
            tr.rollback();
            dm.prompter().error(noEncontrado);
            return false;
        }
        tr.commit();
        return true;
    } catch (const db::DbError &error) {
        // Database errors go to the session's handler with no dataset, and the voucher is reported
        // as not deleted.
        dm.ManejarError(nullptr, error);
        return false;
    }
}

} // namespace kontavo::vouchers
