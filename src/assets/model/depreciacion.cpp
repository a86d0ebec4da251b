/*
 * Records a depreciation run or an asset's disposal (baja) as one DEPRECIACION row with a voucher
 * from Numerador, plus a units row for each asset depreciated by production. setDia fixes the date
 * within the period. For a run, busqueUnidades lists the assets that need units, and the caller
 * fills these in before grabe. grabe checks the right, the fields, the voucher and the units, then
 * inserts everything in one transaction whose commit is where the database computes or refuses the
 * run. borre deletes a stored one after its own right check and a question.
 */
#include "assets/model/depreciacion.h"

#include "app/db/connection.h"
#include "app/db/procedures.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "catalog/numeracion/numerador.h"

namespace kontavo::assets {

Depreciacion::Depreciacion(Tfdm &dm, Tfdmcnt &cnt, Tipo tipo, QObject *parent)
    : QObject(parent), m_dm(dm), m_cnt(cnt), m_tipo(tipo), m_numerador(new catalog::Numerador(dm, cnt, this))
{
    // Starts on day 1 so that m_fecha and m_dia are valid before the screen changes them.
    setDia(1);
}

void Depreciacion::setDia(int dia)
{
    m_fecha = m_cnt.compone_fecha(dia); // clamps to the period, beeping past its end
    // The day is read back from the composed date, so a day past the period's end is replaced by
    // the one compone_fecha kept.
    m_dia = m_fecha.right(2).toInt();
    emit cambiado();
}

bool Depreciacion::busqueUnidades()
{
    m_unidades.clear();
    // Only a run takes units; a baja keeps the list empty.
    if (m_tipo != Tipo::Corrida)
        return false;
    try {
        const db::QueryResult r = m_dm.kontavo().select(
            QStringLiteral("select u.ACTIVO, u.FECULT, u.UNIREST, a.ACFJ_DESC from ULTIMA_DEPRECIACION_UNIDADES(:F) u "
                           "join ACTIVOS_FIJOS a on a.ACFJ_COD = u.ACTIVO"),
            {{QStringLiteral("F"), m_fecha}});
        for (const db::Row &row : r.rows) {
            LineaUnidades l;
            // Items count 1, 2, 3 in the order the procedure returns the assets, and are stored as
            // DEPU_ITEM.
            l.item = m_unidades.size() + 1;
            l.activo = row[0].toString().trimmed();
            l.ultima = db::isNull(row[1]) ? QString() : row[1].toString().trimmed();
            l.restantes = row[2].toInt();
            l.descripcion = row[3].toString().trimmed();
            m_unidades << l;
        }
    } catch (const db::DbError &e) {
        m_dm.ManejarError(nullptr, e);
        m_unidades.clear();
    }
    // False both when no asset needs units and after an error.
    return !m_unidades.isEmpty();
}

int Depreciacion::valideUnidades()
{
    // Returns the index of the first bad line, or -1 when all pass. With 40 units left, 0 gets the
    // missing message, and -3 or 41 get the range message.
    for (int i = 0; i < m_unidades.size(); ++i) {
        const LineaUnidades &l = m_unidades[i];
        if (l.unidades == 0) {
            m_dm.prompter().error(QStringLiteral("Debe indicar el número de unidades/horas producidas."));
            return i;
        }
        if (l.unidades < 0 || l.unidades > l.restantes) {
            m_dm.prompter().error(QStringLiteral("Las unidades del activo %1 deben ser mayores que cero y no pasar de "
                                                 "las que le quedan (%2).")
                                      .arg(l.activo)
                                      .arg(l.restantes));
            return i;
        }
    }
    return -1;
}

qint64 Depreciacion::grabe()
{
    const bool baja = m_tipo == Tipo::Baja;
    if (!m_dm.valide_acceso(Tfdm::kModule, baja ? kOpcionBaja : kOpcionDepreciar)) {
        m_dm.acceso_denegado();
        return 0;
    }
    if (baja && activo.trimmed().isEmpty()) {
        m_dm.prompter().error(QStringLiteral("Debe indicar el activo."));
        return 0;
    }
    if (!m_numerador->completo()) {
        m_dm.prompter().error(QStringLiteral("Falta el tipo, el prefijo o el número del comprobante."));
        return 0;
    }
    if (valideUnidades() >= 0)
        return 0;
    // m_fecha is rebuilt from m_dia right before storing, so it holds compone_fecha's current
    // result.
    setDia(m_dia);
    // A blank concept, reference or asset is stored as null; other values are stored trimmed.
    auto opcional = [](const QString &t) { return t.trimmed().isEmpty() ? db::Value() : db::Value(t.trimmed()); };
    try {
        db::Connection &con = m_dm.kontavo();
        db::Transaction tr(con);
        db::StoredProcedure id(con, QStringLiteral("CAMBIE_ID_DEPRECIA"));
        id.execute(tr);
        // The ID output of CAMBIE_ID_DEPRECIA keys both the header insert and every units row.
        const qint64 numero = id.output(QStringLiteral("ID")).toLongLong();
        db::Statement s(con, QStringLiteral("insert into DEPRECIACION (DEPR_ID, DEPR_FECHA, TICO_COD, PRCO_PREF, "
                                            "ENCO_NUMERO, DEPR_CONC, DEPR_REFER, DEPR_USUARIO, DEPR_NIIF, DEPR_TIPO, "
                                            "ACFJ_COD) values (:ID, :F, :T, :P, :N, :C, :R, :U, :A, :K, :ACT)"));
        s.bindAll({{QStringLiteral("ID"), numero},
                   {QStringLiteral("F"), m_fecha},
                   {QStringLiteral("T"), m_numerador->tipo()},
                   {QStringLiteral("P"), m_numerador->prefijo()},
                   {QStringLiteral("N"), m_numerador->numero()},
                   {QStringLiteral("C"), opcional(concepto)},
                   {QStringLiteral("R"), opcional(referencia.left(8))},
                   {QStringLiteral("U"), m_dm.usuario.left(10)},
                   {QStringLiteral("A"), QString(baja ? u'A' : alcance)},
                   {QStringLiteral("K"), baja ? QStringLiteral("B") : QStringLiteral("D")},
                   {QStringLiteral("ACT"), baja ? opcional(activo) : db::Value()}});
        s.execute(tr);
        db::Statement u(con, QStringLiteral("insert into DEPRECIACION_UNIDADES (DEPR_ID, DEPU_ITEM, ACFJ_COD, "
                                            "DEPU_UNIDADES) values (:ID, :I, :A, :U)"));
        // The same statement is rebound and executed for each units line.
        for (const LineaUnidades &l : std::as_const(m_unidades)) {
            u.bindAll({{QStringLiteral("ID"), numero},
                       {QStringLiteral("I"), l.item},
                       {QStringLiteral("A"), l.activo},
                       {QStringLiteral("U"), l.unidades}});
            u.execute(tr);
        }
        tr.commit(); // the run is computed here, or refused whole
        // Every failure path returns 0, so callers tell success by the returned id.
        return numero;
    } catch (const db::DbError &e) {
        m_dm.ManejarError(nullptr, e);
        return 0;
    }
}

bool Depreciacion::borre(Tfdm &dm, qint64 id)
{
    try {
        const db::QueryResult r = dm.kontavo().select(
            QStringLiteral("select TICO_COD, PRCO_PREF, ENCO_NUMERO, DEPR_TIPO from DEPRECIACION where DEPR_ID = :ID"),
            {{QStringLiteral("ID"), id}});
        // An unknown id returns false without a message.
        if (r.rows.isEmpty())
            return false;
        const db::Row &row = r.rows.first();
        // The stored type picks which right is checked, so deleting a baja needs the baja option.
        const bool baja = row[3].toString() == QStringLiteral("B");
        if (!dm.valide_acceso(Tfdm::kModule, baja ? kOpcionBaja : kOpcionDepreciar)) {
            dm.acceso_denegado();
            return false;
        }
        if (!dm.prompter().question(QStringLiteral("Desea borrar definitivamente la depreciación ") +
                                    row[0].toString().trimmed() + u' ' + row[1].toString().trimmed() + u' ' +
                                    row[2].toString().trimmed() + u'?'))
            return false;
        return dm.kontavo().exec(QStringLiteral("delete from depreciacion where depr_id = :ID"),
                                 {{QStringLiteral("ID"), id}}) > 0;
    } catch (const db::DbError &e) {
        dm.ManejarError(nullptr, e);
        return false;
    }
}

} // namespace kontavo::assets
