#pragma once

#include <QString>

namespace kontavo {
class Tfdm;
}

namespace kontavo::inventory {

// Widths of the columns the accounting screens write.
constexpr int kAnchoCodigo = 15;
constexpr int kAnchoDescripcion = 300;
constexpr int kAnchoUnidad = 8;

// An article as the new and modify windows edit it. The other columns of ARTICULO belong to the
// inventory module: a new article takes the defaults below, a change leaves them as they are.
struct Articulo
{
    QString codigo;
    QString descripcion;
    QString unidad = QStringLiteral("UNIDAD");
};

// Reads the article; false when there is none (or after a database error, told).
bool lea_articulo(Tfdm &dm, const QString &codigo, Articulo &out);

// The checks of a post: an empty code, description or unit is told and refused.
bool valide_articulo(Tfdm &dm, const Articulo &a);

// Inserts the article with ARTI_DESVAR "S", ARTI_TIPO "A", ARTI_EXIST "B", TAIV_COD 0 and the
// session user in ARTI_USUARIO. False, after the error path told why, when it was refused.
bool grabe_nuevo(Tfdm &dm, const Articulo &a);

// Stores the changes of the article `original` (its code may change), stamping the session
// user. False, after telling why, when refused (an article in use cannot change its code).
bool grabe_cambios(Tfdm &dm, const QString &original, const Articulo &a);

// F3 of the register: asks "Desea borrar definitivamente el artículo <code> ?" and deletes;
// the database refuses an article the books name. True when it was deleted.
bool borre_articulo(Tfdm &dm, const QString &codigo);

} // namespace kontavo::inventory
