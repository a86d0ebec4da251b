/*
 * Reads and stores fixed assets. Free functions read the groups, read an asset's value and delete
 * an asset. FichaActivo holds one asset row as a column-to-value hash for the new and modify
 * screens. nuevo or cargue must run first: each rereads the groups and resets the hash, and cargue
 * also keeps a copy for modificado plus the original code that the update keys on. Edits go
 * through cambie, which drops empty values and emits valorCambiado. Database errors go to
 * ManejarError and give an empty or false result.
 */
#include "assets/model/activo.h"

#include "app/db/connection.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "assets/model/columnas.h"

namespace kontavo::assets {

namespace {

// Null and all-blank strings both count as empty, so a cleared text field removes the column
// instead of storing spaces.
bool vacio(const db::Value &v)
{
    return db::isNull(v) || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

} // namespace

catalog::TablaDocumentos documentos_activo()
{
    return {QStringLiteral("ACTIVOS_DOCUMENTOS"), col::ACFJ_COD, col::ACDO_ITEM, QStringLiteral("ACDO_ARCHIVO"),
            col::ACDO_NOMBRE};
}

QVector<Grupo> lea_grupos(Tfdm &dm)
{
    QVector<Grupo> out;
    try {
        const db::QueryResult g = dm.kontavo().select(QStringLiteral(
            "select ACGR_ID, ACGR_NOM, ACGR_MESDEP, ACGR_MESDEPN, ACGR_DEP, ACGR_TIPODEP from ACTIVOS_GRUPOS "
            "order by ACGR_ID"));
        for (const db::Row &r : g.rows)
            out.append({r[0].toInt(), r[1].toString().trimmed(), r[2].toInt(), r[3].toInt(),
                        r[4].toString() != QStringLiteral("N"), r[5].isNull() ? 1 : r[5].toInt(), {}});
        const db::QueryResult s = dm.kontavo().select(
            QStringLiteral("select ACGR_ID, ACSG_ID, ACSG_NOMBRE from ACTIVOS_SUBGRUPO order by ACGR_ID, ACSG_ID"));
        // Each subgroup is matched to its group by scanning every group; a subgroup whose group
        // was not read is dropped.
        for (const db::Row &r : s.rows) {
            for (Grupo &grupo : out)
                if (grupo.id == r[0].toInt())
                    grupo.subgrupos.append({r[1].toInt(), r[2].toString().trimmed()});
        }
    } catch (const db::DbError &e) {
        dm.ManejarError(nullptr, e);
        // A failure in the second query also discards the groups already read, so callers get all
        // or none.
        out.clear();
    }
    return out;
}

QString fin_de_periodo(Tfdmcnt &cnt)
{
    const QString last = cnt.ultimo_dia();
    // An empty last day falls back to 31 before compone_fecha builds the date.
    return cnt.compone_fecha(last.isEmpty() ? 31 : last.toInt());
}

Money valor_activo(Tfdm &dm, const QString &code, const QString &fecha, bool niif, bool neto)
{
    try {
        const db::Value v = dm.kontavo().scalar(
            niif ? QStringLiteral("select VALOR from ACTIVO_VALOR_NIIF(:C, :F, :N)")
                 : QStringLiteral("select VALOR from ACTIVO_VALOR(:C, :F, :N)"),
            {{QStringLiteral("C"), code.trimmed()},
             {QStringLiteral("F"), fecha},
             {QStringLiteral("N"), neto ? QStringLiteral("S") : QStringLiteral("N")}});
        // A null result reads as zero Money.
        return db::isNull(v) ? Money() : v.value<Money>();
    } catch (const db::DbError &e) {
        dm.ManejarError(nullptr, e);
        return Money();
    }
}

bool borre_activo(Tfdm &dm, const QString &code)
{
    // The right is checked before the code, so a user without it is told even when the code is
    // empty.
    if (!dm.valide_acceso(Tfdm::kModule, kOpcionBorrar)) {
        dm.acceso_denegado();
        return false;
    }
    if (code.trimmed().isEmpty())
        return false;
    if (!dm.prompter().question(QStringLiteral("Desea borrar definitivamente el activo ") + code + QStringLiteral(" ?")))
        return false;
    try {
        // True only when a row matching the trimmed code was deleted.
        return dm.kontavo().exec(QStringLiteral("delete from ACTIVOS_FIJOS where ACFJ_COD = :C"),
                                 {{QStringLiteral("C"), code.trimmed()}}) > 0;
    } catch (const db::DbError &e) {
        dm.ManejarError(nullptr, e);
        return false;
    }
}

FichaActivo::FichaActivo(Tfdm &dm, Tfdmcnt &cnt, Modo modo, QObject *parent)
    : QObject(parent), m_dm(dm), m_cnt(cnt), m_modo(modo)
{
}

const QStringList &FichaActivo::columnas()
{
    static const QStringList names = {
        col::ACFJ_COD,      col::ACFJ_DESC,     col::ACFJ_FECING,   col::ACFJ_FECGAR,    col::ACFJ_MARCA,
        col::ACFJ_MODELO,   col::ACFJ_OBS,      col::ACFJ_VRORIG,   col::ACGR_ID,        col::ACSG_ID,
        col::ACFJ_ACTIVO,   col::ACFJ_DEP,      col::ACFJ_UNIDADES, col::ACFJ_UNITOT,    col::ACFJ_MESDEP,
        col::ACFJ_CTACONTA, col::ACFJ_CTADEPD,  col::ACFJ_CTADEPC,  col::ACFJ_DEPNIIF,   col::ACFJ_RESCATE,
        col::ACFJ_CTANIIF,  col::ACFJ_CTANIIFD, col::ACFJ_CTANIIFC, col::ACFJ_CTADETERD, col::ACFJ_CTADETERC};
    return names;
}

const Grupo *FichaActivo::grupo(int id) const
{
    for (const Grupo &g : m_grupos)
        if (g.id == id)
            return &g;
    return nullptr;
}

QString FichaActivo::texto(const QString &campo) const
{
    const db::Value v = valor(campo);
    return db::isNull(v) ? QString() : v.toString().trimmed();
}

void FichaActivo::nuevo()
{
    m_grupos = lea_grupos(m_dm);
    m_valores.clear();
    m_originales.clear();
    m_codigoOriginal.clear();
    m_valores.insert(col::ACFJ_ACTIVO, QStringLiteral("S"));
    m_valores.insert(col::ACFJ_DEP, QStringLiteral("S"));
    m_valores.insert(col::ACFJ_UNIDADES, QStringLiteral("N"));
    m_valores.insert(col::ACFJ_FECING, QDate::currentDate());
    m_cargado = true;
}

bool FichaActivo::cargue(const QString &code)
{
    m_grupos = lea_grupos(m_dm);
    m_valores.clear();
    m_originales.clear();
    m_cargado = false;
    try {
        const db::QueryResult r =
            m_dm.kontavo().select(QStringLiteral("select %1 from ACTIVOS_FIJOS where ACFJ_COD = :C").arg(columnas().join(u',')),
                                  {{QStringLiteral("C"), code.trimmed()}});
        if (r.rows.isEmpty()) {
            m_dm.prompter().error(QStringLiteral("No se encontró el activo ") + code);
            return false;
        }
        for (int i = 0; i < columnas().size(); ++i) {
            db::Value v = r.rows.first().value(i);
            if (v.typeId() == QMetaType::QString)
                v = v.toString().trimmed();
            // Strings are trimmed and nulls are not stored, so valor() of a null column gives the
            // hash's default value.
            if (!db::isNull(v))
                m_valores.insert(columnas()[i], v);
        }
    } catch (const db::DbError &e) {
        m_dm.ManejarError(nullptr, e);
        return false;
    }
    m_originales = m_valores;
    // Kept so that grabe's update finds the row by the stored code even after ACFJ_COD is edited.
    m_codigoOriginal = texto(col::ACFJ_COD);
    m_cargado = true;
    return true;
}

void FichaActivo::cambie(const QString &campo, const db::Value &valor)
{
    // Empty values remove the column, so grabe binds null for it.
    if (vacio(valor))
        m_valores.remove(campo);
    else
        m_valores.insert(campo, valor);
    emit valorCambiado(campo);
}

void FichaActivo::asigne(const QString &campo, const db::Value &valor)
{
    // Every change is applied and signalled first; only a change of group goes on from here.
    cambie(campo, valor);
    if (campo != QLatin1String(col::ACGR_ID))
        return;
    // With subgroups 1 and 2 in the chosen group and ACSG_ID 5, keep stays false and the subgroup
    // is cleared; with no group (an empty value or an id not read) any subgroup is cleared and
    // nothing else changes.
    const Grupo *g = vacio(valor) ? nullptr : grupo(valor.toInt());
    // A subgroup belongs to its group.
    bool keep = false;
    if (g)
        for (const Subgrupo &s : g->subgrupos)
            keep = keep || s.id == m_valores.value(col::ACSG_ID).toInt();
    if (!keep && m_valores.contains(col::ACSG_ID))
        cambie(col::ACSG_ID, db::Value());
    if (!g)
        return;
    // The group's lives and flags overwrite the asset's own; method 2 sets ACFJ_UNIDADES to S, any
    // other method sets it to N.
    cambie(col::ACFJ_MESDEP, g->vida);
    cambie(col::ACFJ_DEPNIIF, g->vidaNiif);
    cambie(col::ACFJ_DEP, g->depreciable ? QStringLiteral("S") : QStringLiteral("N"));
    cambie(col::ACFJ_UNIDADES, g->metodo == 2 ? QStringLiteral("S") : QStringLiteral("N"));
}

void FichaActivo::asigne_grupo(int grupo, int subgrupo)
{
    m_grupos = lea_grupos(m_dm); // the groups screen may have added it
    asigne(col::ACGR_ID, grupo);
    // The subgroup is set after the group because asigne on the group can clear ACSG_ID.
    cambie(col::ACSG_ID, subgrupo);
}

bool FichaActivo::grabe()
{
    QStringList names, params, sets;
    QVariantHash bound;
    // Every column is bound, missing ones as null, so an update also clears columns emptied on
    // screen.
    for (const QString &c : columnas()) {
        names << c;
        params << u':' + c;
        sets << c + QStringLiteral(" = :") + c;
        const db::Value v = m_valores.value(c);
        bound.insert(c, vacio(v) ? db::Value() : v);
    }
    const bool nuevo = m_modo == Modo::Nuevo;
    const QString sql =
        nuevo ? QStringLiteral("insert into ACTIVOS_FIJOS (%1) values (%2)").arg(names.join(u','), params.join(u','))
              : QStringLiteral("update ACTIVOS_FIJOS set %1 where ACFJ_COD = :ORIGINAL").arg(sets.join(u','));
    if (!nuevo)
        bound.insert(QStringLiteral("ORIGINAL"), m_codigoOriginal);
    try {
        db::Transaction tr(m_dm.kontavo());
        db::Statement s(m_dm.kontavo(), sql);
        s.bindAll(bound);
        s.execute(tr);
        tr.commit();
    } catch (const db::DbError &e) {
        m_dm.ManejarError(nullptr, e);
        return false;
    }
    // After a save the current values become the baseline, so modificado is false until the next
    // change.
    m_originales = m_valores;
    m_codigoOriginal = texto(col::ACFJ_COD);
    return true;
}

} // namespace kontavo::assets
