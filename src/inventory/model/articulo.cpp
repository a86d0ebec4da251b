/*
 * Reads, checks, inserts, updates and deletes ARTICULO rows through the session's data module,
 * limited to the three columns the accounting windows edit. Database errors are caught and handed
 * to ManejarError, and the function then returns false. Both writes run valide_articulo first, and
 * valores builds their shared bound parameters.
 */
#include "inventory/model/articulo.h"

#include "app/db/dberror.h"
#include "app/session/dm.h"

namespace kontavo::inventory {

namespace {

// All fields are trimmed and the user is cut to its first 10 characters before binding.
QVariantHash valores(const Tfdm &dm, const Articulo &a)
{
    return {{QStringLiteral("COD"), a.codigo.trimmed()},
            {QStringLiteral("DES"), a.descripcion.trimmed()},
            {QStringLiteral("UNIDAD"), a.unidad.trimmed()},
            {QStringLiteral("USUARIO"), dm.usuario.left(10)}};
}

} // namespace

bool lea_articulo(Tfdm &dm, const QString &codigo, Articulo &out)
{
    try {
        const db::QueryResult r =
            dm.kontavo().select(QStringLiteral("SELECT * FROM ARTICULO WHERE ARTI_COD = :COD"),
                                {{QStringLiteral("COD"), codigo.trimmed()}});
        // With no row, out is left unchanged.
        if (r.rows.isEmpty())
            return false;
        // Columns are found by name in the SELECT * result, so their order does not matter.
        out.codigo = r.rows[0][r.column(QStringLiteral("ARTI_COD"))].toString().trimmed();
        out.descripcion = r.rows[0][r.column(QStringLiteral("ARTI_DES"))].toString().trimmed();
        out.unidad = r.rows[0][r.column(QStringLiteral("ARTI_UNIDAD"))].toString().trimmed();
        return true;
    } catch (const db::DbError &e) {
        dm.ManejarError(nullptr, e);
        return false;
    }
}

bool valide_articulo(Tfdm &dm, const Articulo &a)
{
    QString falta;
    // Checks run in order and report only the first empty field: a blank code hides a blank
    // description.
    if (a.codigo.trimmed().isEmpty())
        falta = QString::fromUtf8("Falta ingresar el código del artículo.");
    else if (a.descripcion.trimmed().isEmpty())
        falta = QString::fromUtf8("Falta ingresar la descripción del artículo.");
    else if (a.unidad.trimmed().isEmpty())
        falta = QString::fromUtf8("Falta ingresar la unidad del artículo.");
    if (falta.isEmpty())
        return true;
    dm.mostrar_error(falta);
    return false;
}

bool grabe_nuevo(Tfdm &dm, const Articulo &a)
{
    if (!valide_articulo(dm, a))
        return false;
    try {
        // The remaining columns are filled with fixed literals, not from the Articulo.
        dm.kontavo().exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ARTI_DESVAR, "
                                         "ARTI_TIPO, ARTI_EXIST, TAIV_COD, ARTI_USUARIO) "
                                         "values (:COD, :DES, :UNIDAD, 'S', 'A', 'B', 0, :USUARIO)"),
                          valores(dm, a));
        return true;
    } catch (const db::DbError &e) {
        dm.ManejarError(nullptr, e);
        return false;
    }
}

bool grabe_cambios(Tfdm &dm, const QString &original, const Articulo &a)
{
    if (!valide_articulo(dm, a))
        return false;
    QVariantHash v = valores(dm, a);
    // The original key is trimmed too, so padded input still finds its row.
    v.insert(QStringLiteral("ORIGINAL"), original.trimmed());
    try {
        // True only when a row was changed; an unknown original code gives false with nothing
        // shown.
        return dm.kontavo().exec(QStringLiteral("update ARTICULO set ARTI_COD = :COD, ARTI_DES = :DES, "
                                                "ARTI_UNIDAD = :UNIDAD, ARTI_USUARIO = :USUARIO "
                                                "where ARTI_COD = :ORIGINAL"),
                                 v) > 0;
    } catch (const db::DbError &e) {
        dm.ManejarError(nullptr, e);
        return false;
    }
}

bool borre_articulo(Tfdm &dm, const QString &codigo)
{
    const QString c = codigo.trimmed();
    // A blank code returns false without asking.
    if (c.isEmpty())
        return false;
    // Declining returns false before any database call.
    if (!dm.prompter().question(QString::fromUtf8("Desea borrar definitivamente el artículo ") + c +
                                QStringLiteral(" ?")))
        return false;
    try {
        // True only when a row was deleted.
        return dm.kontavo().exec(QStringLiteral("delete from ARTICULO where ARTI_COD = :C"),
                                 {{QStringLiteral("C"), c}}) > 0;
    } catch (const db::DbError &e) {
        dm.ManejarError(nullptr, e);
        return false;
    }
}

} // namespace kontavo::inventory
