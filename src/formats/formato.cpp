/*
 * Reads one positional format in three queries that share the same type and key parameters: the
 * header row from FORMATOS, then its printed items from FORMATO_DATOS ordered by item and name,
 * then its drawing elements from FORMATO_LINEAS ordered by item. Columns are read by position, so
 * each index below must match its select list.
 */
#include "formats/formato.h"

#include "app/db/connection.h"

#include <QRegularExpression>

namespace kontavo::formats {

namespace {

// A null column reads as 0, so absent counts and positions fall back to zero.
int entero(const db::Value &v)
{
    return db::isNull(v) ? 0 : v.toInt();
}

// Only "S" after trimming is true; null, blank or any other letter is false, which also overrides
// the struct defaults such as imprime.
bool si(const db::Value &v)
{
    return v.toString().trimmed() == u"S";
}

} // namespace

std::optional<Formato> lea_formato(db::Connection &db, int tido, const QString &clave)
{
    // Trailing blanks only: a key is compared as stored.
    const QString key = QString(clave).remove(QRegularExpression(QStringLiteral("\\s+$")));
    const QVariantHash params{{QStringLiteral("TIDO"), tido}, {QStringLiteral("PREF"), key}};
    const db::QueryResult f = db.select(
        QStringLiteral("select FORM_IMPRE, FORM_NROITEMS, FORM_PAGINAS, FORM_ENTRELINEA, FORM_FONT, FORM_FSIZE, "
                       "FORM_PAPELAN, FORM_PAPELAL from FORMATOS where TIDO_COD = :TIDO and PREF_PRE = :PREF"),
        params);
    // No header row means no format, and the item and element tables are not queried.
    if (f.rows.isEmpty())
        return std::nullopt;
    const db::Row &r = f.rows.first();
    Formato formato;
    formato.tido = tido;
    formato.clave = key;
    formato.impresora = r[0].toString().trimmed();
    formato.nroItems = entero(r[1]);
    formato.paginas = si(r[2]);
    formato.entrelinea = entero(r[3]);
    formato.font = r[4].toString().trimmed();
    formato.fsize = entero(r[5]);
    // A paper size is kept only when positive; null, zero or negative leaves it unset, and
    // pagina_formato uses a custom page only when both are set.
    if (!db::isNull(r[6]) && r[6].value<Money>() > Money())
        formato.papelAncho = r[6].value<Money>();
    if (!db::isNull(r[7]) && r[7].value<Money>() > Money())
        formato.papelAlto = r[7].value<Money>();

    const db::QueryResult d = db.select(
        QStringLiteral("select DAFO_DATO, DAFO_ITEM, DAFO_IMPRIME, DAFO_REPITE, DAFO_LIQUIDA, DAFO_POSX, DAFO_POSY, "
                       "DAFO_POSYVAR, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_FONT, DAFO_FSIZE from FORMATO_DATOS "
                       "where TIDO_COD = :TIDO and PREF_PRE = :PREF order by DAFO_ITEM, DAFO_DATO"),
        params);
    for (const db::Row &row : d.rows) {
        DatoFormato dato;
        dato.dato = row[0].toString().trimmed();
        dato.item = entero(row[1]);
        dato.imprime = si(row[2]);
        dato.repite = si(row[3]);
        dato.liquida = si(row[4]);
        dato.posx = entero(row[5]);
        dato.posy = entero(row[6]);
        dato.posyvar = si(row[7]);
        dato.ini = entero(row[8]);
        dato.longitud = entero(row[9]);
        dato.formato = row[10].toString().trimmed();
        dato.font = row[11].toString().trimmed();
        dato.fsize = entero(row[12]);
        formato.datos.push_back(dato);
    }

    const db::QueryResult l = db.select(
        QStringLiteral("select FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, "
                       "FOLI_FSIZE, FOLI_LIQUIDA, FOLI_IMAGEN from FORMATO_LINEAS "
                       "where TIDO_COD = :TIDO and PREF_PRE = :PREF order by FOLI_ITEM"),
        params);
    for (const db::Row &row : l.rows) {
        ElementoFormato e;
        e.item = entero(row[0]);
        const QString tipo = row[1].toString().trimmed();
        // A blank type counts as text; otherwise only the first character decides, so "L" and
        // "Linea" both give a line.
        e.tipo = tipo.isEmpty() ? u'T' : tipo.at(0);
        e.posx = entero(row[2]);
        e.posy = entero(row[3]);
        e.x = entero(row[4]);
        e.y = entero(row[5]);
        // Unlike the other text columns the string is kept untrimmed, so its blanks reach the
        // placed text.
        e.cadena = row[6].toString();
        e.font = row[7].toString().trimmed();
        e.fsize = entero(row[8]);
        e.liquida = si(row[9]);
        e.imagen = row[10].toByteArray();
        formato.elementos.push_back(e);
    }
    return formato;
}

} // namespace kontavo::formats
