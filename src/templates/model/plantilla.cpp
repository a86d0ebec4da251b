// The templates' store: search, read, save and delete.
#include "templates/model/plantilla.h"

#include "app/db/connection.h"
#include "app/db/procedures.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "app/session/dm.h"
#include "templates/model/columnas.h"
#include "vouchers/model/columnas.h"

namespace kontavo::templates {

// The message grabe shows when the update of a stored header matches no row; exported through the
// header for the callers that report the same case.
const QString kPlantillaNoEncontrada = QStringLiteral("No se encontró la plantilla solicitada.");

namespace {

// Dec2649 picks PLANTILLA_DETALLE and any other set the NIIF table; the result is spliced into SQL
// text with arg(), so only these two fixed literals ever reach a statement.
const char *tablaLineas(Juego juego)
{
    return juego == Juego::Dec2649 ? "PLANTILLA_DETALLE" : "PLANTILLA_DETALLE_NIIF";
}

// Trims, and turns a blank value into a null QVariant so the column is stored NULL instead of an
// empty string: "  " gives NULL, " AB " gives "AB".
QVariant texto(const QString &s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// Wraps the amount so the binding layer receives the Money type itself rather than a converted
// number.
QVariant monto(Money m)
{
    return QVariant::fromValue(m);
}

} // namespace

// Each non-empty criterion adds one condition and its named parameter, joined with "and"; the hash
// is cleared first so a reused one carries only this search's values. Example: tipo "CE" and
// concepto "pago" give "where TICO_COD = :TIPO and PLAN_CONCEPTO like :CONCEPTO" with TIPO=CE and
// CONCEPTO=%pago%.
QString Plantillas::consulta(const CriteriosPlantilla &c, QVariantHash *parametros)
{
    // The order is one of the result columns, never text from outside the list.
    static const QStringList columnas = {col::TICO_COD, col::PRCO_PREF, col::PLAN_CONCEPTO, col::PLAN_REFER};
    QStringList condiciones;
    parametros->clear();
    const QString tipo = c.tipo.trimmed();
    // "__" is the "all types" choice, so it adds no condition, like an empty type.
    if (!tipo.isEmpty() && tipo != QStringLiteral("__")) {
        condiciones << QStringLiteral("TICO_COD = :TIPO");
        parametros->insert(QStringLiteral("TIPO"), tipo);
    }
    if (!c.prefijo.trimmed().isEmpty()) {
        condiciones << QStringLiteral("PRCO_PREF = :PREFIJO");
        parametros->insert(QStringLiteral("PREFIJO"), c.prefijo.trimmed());
    }
    if (!c.concepto.trimmed().isEmpty()) {
        condiciones << QStringLiteral("PLAN_CONCEPTO like :CONCEPTO");
        // The text is wrapped in % on both sides, so the match is on any part of the concept.
        parametros->insert(QStringLiteral("CONCEPTO"), u'%' + c.concepto.trimmed() + u'%');
    }
    if (!c.referencia.trimmed().isEmpty()) {
        condiciones << QStringLiteral("PLAN_REFER like :REFERENCIA");
        parametros->insert(QStringLiteral("REFERENCIA"), u'%' + c.referencia.trimmed() + u'%');
    }
    QString sql = QStringLiteral("select PLAN_ID, TICO_COD, PRCO_PREF, PLAN_CONCEPTO, PLAN_REFER "
                                 "from PLANTILLA_ENCABEZADO ");
    if (!condiciones.isEmpty())
        sql += QStringLiteral("where ") + condiciones.join(QStringLiteral(" and ")) + u' ';
    // Upper-casing lets "plan_refer" match the list; anything outside it falls back to the default
    // order, and PLAN_ID is always appended so rows with equal keys keep a stable order.
    const QString orden = c.orden.trimmed().toUpper();
    sql += columnas.contains(orden) ? QStringLiteral("order by ") + orden + QStringLiteral(", PLAN_ID")
                                    : QStringLiteral("order by TICO_COD, PRCO_PREF, PLAN_ID");
    return sql;
}

// Runs the statement from consulta on the session's connection with its values bound, never
// spliced.
QVector<db::Row> Plantillas::busque(const CriteriosPlantilla &c)
{
    QVariantHash params;
    const QString sql = consulta(c, &params);
    return m_dm.kontavo().select(sql, params).rows;
}

// Reads the header, then both line sets, on the caller's connection; with no header row the
// default Plantilla (id 0, no lines) comes back, which is how callers detect a missing template.
Plantilla Plantillas::lea(db::Connection &connection, qint64 id)
{
    Plantilla p;
    const db::QueryResult h = connection.select(
        QStringLiteral("select PLAN_ID, TICO_COD, PRCO_PREF, PLAN_CONCEPTO, PLAN_REFER from PLANTILLA_ENCABEZADO "
                       "where PLAN_ID = :ID"),
        {{QStringLiteral("ID"), id}});
    if (h.rows.isEmpty())
        return p;
    const db::Row &r = h.rows.first();
    // Columns are read by position, so these indices must follow the order of the select list
    // above.
    p.id = r[0].toLongLong();
    p.tipo = r[1].toString().trimmed();
    p.prefijo = r[2].toString().trimmed();
    p.concepto = r[3].toString().trimmed();
    p.referencia = r[4].toString().trimmed();
    // Each set comes from its own table, ordered by PLDE_ITEM, and is appended to the matching
    // de() vector.
    for (Juego juego : {Juego::Dec2649, Juego::Niif}) {
        const db::QueryResult l = connection.select(
            QStringLiteral("select PLDE_ITEM, CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, PLDE_CONCEPTO, PLDE_REFER, "
                           "ARTI_COD, CONC_COD, PLDE_DEBITOS, PLDE_CREDITOS, PLDE_BASE, PLDE_PORC from %1 "
                           "where PLAN_ID = :ID order by PLDE_ITEM")
                .arg(QLatin1String(tablaLineas(juego))),
            {{QStringLiteral("ID"), id}});
        for (const db::Row &x : l.rows) {
            LineaPlantilla linea;
            linea.item = x[0].toInt();
            linea.cuenta = x[1].toString().trimmed();
            linea.nit = x[2].toString().trimmed();
            linea.proyecto = x[3].toString().trimmed();
            linea.centro = x[4].toString().trimmed();
            linea.concepto = x[5].toString().trimmed();
            linea.referencia = x[6].toString().trimmed();
            linea.articulo = x[7].toString().trimmed();
            linea.categoria = x[8].toString().trimmed();
            linea.debitos = x[9].value<Money>();
            linea.creditos = x[10].value<Money>();
            linea.base = x[11].value<Money>();
            linea.porcentaje = x[12].value<Money>();
            p.de(juego) << linea;
        }
    }
    return p;
}

// The checks run in this order and only the first failure is returned; the reference and the lines
// are not checked here.
QString Plantillas::falla(const Plantilla &p)
{
    if (p.tipo.trimmed().isEmpty())
        return QStringLiteral("Debe indicar el tipo de comprobante.");
    if (p.prefijo.trimmed().isEmpty())
        return QStringLiteral("Debe indicar el prefijo de comprobante.");
    if (p.concepto.trimmed().isEmpty())
        return QStringLiteral("Debe indicar un concepto para el comprobante.");
    return {};
}

// A failed check writes nothing. Otherwise header and both line sets go through one transaction: a
// new template (id 0) takes an id from nextId and is inserted, a stored one is updated, and in
// both cases its lines are replaced. Returns the id, or 0 on any refusal or DbError.
qint64 Plantillas::grabe(const Plantilla &p)
{
    const QString error = falla(p);
    if (!error.isEmpty()) {
        m_dm.prompter().error(error);
        return 0;
    }
    db::Connection &c = m_dm.kontavo();
    try {
        db::Transaction tr(c);
        qint64 id = p.id;
        if (id == 0) {
            id = db::nextId(tr, QStringLiteral("PLANTILLA"));
            db::Statement ins(c, QStringLiteral("insert into PLANTILLA_ENCABEZADO (PLAN_ID, TICO_COD, PRCO_PREF, "
                                                "PLAN_CONCEPTO, PLAN_REFER, PLAN_USUARIO) "
                                                "values (:ID, :TIPO, :PREFIJO, :CONCEPTO, :REFER, :USUARIO)"));
            ins.bindAll({{QStringLiteral("ID"), id},
                         {QStringLiteral("TIPO"), p.tipo.trimmed()},
                         {QStringLiteral("PREFIJO"), p.prefijo.trimmed()},
                         {QStringLiteral("CONCEPTO"), p.concepto.trimmed().left(60)},
                         {QStringLiteral("REFER"), texto(p.referencia.left(8))},
                         {QStringLiteral("USUARIO"), m_dm.usuario.left(10)}});
            ins.execute(tr);
        } else {
            db::Statement upd(c, QStringLiteral("update PLANTILLA_ENCABEZADO set TICO_COD = :TIPO, PRCO_PREF = :PREFIJO, "
                                                "PLAN_CONCEPTO = :CONCEPTO, PLAN_REFER = :REFER, "
                                                "PLAN_USUARIO = :USUARIO where PLAN_ID = :ID"));
            upd.bindAll({{QStringLiteral("ID"), id},
                         {QStringLiteral("TIPO"), p.tipo.trimmed()},
                         {QStringLiteral("PREFIJO"), p.prefijo.trimmed()},
                         {QStringLiteral("CONCEPTO"), p.concepto.trimmed().left(60)},
                         {QStringLiteral("REFER"), texto(p.referencia.left(8))},
                         {QStringLiteral("USUARIO"), m_dm.usuario.left(10)}});
            // No row updated means the header is gone; the function returns before commit, so none
            // of this save is committed.
            if (upd.execute(tr) == 0) {
                m_dm.mostrar_error(kPlantillaNoEncontrada);
                return 0;
            }
        }
        // Every line of the set is deleted and the current ones inserted again, so lines removed
        // on screen disappear and the vector's order is the insert order.
        for (Juego juego : {Juego::Dec2649, Juego::Niif}) {
            const QString tabla = QLatin1String(tablaLineas(juego));
            db::Statement del(c, QStringLiteral("delete from %1 where PLAN_ID = :ID").arg(tabla));
            del.bind(QStringLiteral("ID"), id);
            del.execute(tr);
            // Prepared once per set and rebound for each line.
            db::Statement ins(c, QStringLiteral("insert into %1 (PLAN_ID, PLDE_ITEM, CUEN_COD, PLDE_CONCEPTO, "
                                                "PLDE_REFER, PLDE_DEBITOS, PLDE_CREDITOS, PLDE_BASE, PLDE_PORC, "
                                                "TERC_NIT, PROY_COD, CENT_COD, ARTI_COD, CONC_COD) values (:ID, "
                                                ":ITEM, :CUENTA, :CONCEPTO, :REFER, :DEBITOS, :CREDITOS, :BASE, "
                                                ":PORC, :NIT, :PROYECTO, :CENTRO, :ARTICULO, :CATEGORIA)")
                                     .arg(tabla));
            // Lines that carry a number keep it; lines with none are numbered after the highest
            // one present. Items 3, 0, 5, 0 are stored as 3, 6, 5, 7.
            int item = 0;
            for (const LineaPlantilla &l : p.de(juego))
                item = qMax(item, l.item);
            for (const LineaPlantilla &l : p.de(juego)) {
                ins.bindAll({{QStringLiteral("ID"), id},
                             {QStringLiteral("ITEM"), l.item > 0 ? l.item : ++item},
                             {QStringLiteral("CUENTA"), l.cuenta.trimmed()},
                             {QStringLiteral("CONCEPTO"), texto(l.concepto.left(60))},
                             {QStringLiteral("REFER"), texto(l.referencia.left(8))},
                             {QStringLiteral("DEBITOS"), monto(l.debitos)},
                             {QStringLiteral("CREDITOS"), monto(l.creditos)},
                             {QStringLiteral("BASE"), monto(l.base)},
                             {QStringLiteral("PORC"), monto(l.porcentaje)},
                             {QStringLiteral("NIT"), texto(l.nit)},
                             {QStringLiteral("PROYECTO"), texto(l.proyecto)},
                             {QStringLiteral("CENTRO"), texto(l.centro)},
                             {QStringLiteral("ARTICULO"), texto(l.articulo)},
                             {QStringLiteral("CATEGORIA"), texto(l.categoria)}});
                ins.execute(tr);
            }
        }
        // Committed only after the header and both sets are written.
        tr.commit();
        return id;
    } catch (const db::DbError &e) {
        m_dm.ManejarError(nullptr, e);
        return 0;
    }
}

// Stamping and deleting share one transaction, so the stamp is written just before the row goes;
// returns true once the transaction commits and false when a DbError is reported.
bool Plantillas::borre(qint64 id, bool sello)
{
    try {
        db::Transaction tr(m_dm.kontavo());
        if (sello) {
            db::Statement s(m_dm.kontavo(),
                            QStringLiteral("update PLANTILLA_ENCABEZADO set PLAN_USUARIO = :USUARIO where PLAN_ID = :ID"));
            s.bindAll({{QStringLiteral("USUARIO"), m_dm.usuario.left(10)}, {QStringLiteral("ID"), id}});
            s.execute(tr);
        }
        // The lines go with the header (the foreign keys cascade).
        db::Statement d(m_dm.kontavo(), QStringLiteral("delete from PLANTILLA_ENCABEZADO where PLAN_ID = :ID"));
        d.bind(QStringLiteral("ID"), id);
        d.execute(tr);
        tr.commit();
        return true;
    } catch (const db::DbError &e) {
        m_dm.ManejarError(nullptr, e);
        return false;
    }
}

// Rebuilds both sets of the template from the voucher's lines: each set is cleared first, text
// fields are trimmed and amounts read as Money.
void tome_lineas(const Comprobante &v, Plantilla &p)
{
    for (Juego juego : {Juego::Dec2649, Juego::Niif}) {
        QVector<LineaPlantilla> &out = p.de(juego);
        out.clear();
        for (int r = 0; r < v.lineas(juego); ++r) {
            // Both helpers capture the loop's row by reference, so each reads the line currently
            // being copied.
            auto t = [&](const QString &campo) { return v.linea(juego, r, campo).toString().trimmed(); };
            auto m = [&](const QString &campo) { return v.linea(juego, r, campo).value<Money>(); };
            LineaPlantilla l;
            l.cuenta = t(col::CUEN_COD);
            if (l.cuenta.isEmpty())
                continue; // a line without account is abandoned
            // A missing or non-numeric item reads as 0, which grabe then numbers after the highest
            // one.
            l.item = v.linea(juego, r, col::CODE_ITEM).toInt();
            l.nit = t(col::TERC_NIT);
            l.proyecto = t(col::PROY_COD);
            l.centro = t(col::CENT_COD);
            l.concepto = t(col::CODE_CONCEPTO);
            l.referencia = t(col::CODE_REFER);
            l.articulo = t(col::ARTI_COD);
            l.categoria = t(col::CONC_COD);
            l.debitos = m(col::CODE_DEBITO);
            l.creditos = m(col::CODE_CREDITO);
            l.base = m(col::CODE_BASE);
            l.porcentaje = m(col::CODE_PORC);
            out << l;
        }
    }
}

} // namespace kontavo::templates
