#pragma once

#include "app/core/money.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace kontavo::db {
class Connection;
}

namespace kontavo::formats {

// Document type of the accounting vouchers in FORMATOS and its item and element tables.
inline constexpr int kTipoComprobante = 1;
// The generic format's key.
inline constexpr char kFormatoGenerico[] = "0000";

// A printed data item (FORMATO_DATOS).
struct DatoFormato
{
    QString dato;            // DAFO_DATO: a name of the printing vocabulary
    int item = 0;
    bool imprime = true;     // DAFO_IMPRIME
    bool repite = false;     // DAFO_REPITE: printed for every line
    bool liquida = false;    // DAFO_LIQUIDA: printed in the closing pass
    int posx = 0, posy = 0;
    bool posyvar = false;    // DAFO_POSYVAR: moves down with the lines printed on the page
    int ini = 1, longitud = 0; // DAFO_INI, DAFO_LONG (the logo: its size)
    QString formato;         // DAFO_FORMATO: decimals of a number
    QString font;
    int fsize = 0;
};

// A fixed drawing element (FORMATO_LINEAS).
struct ElementoFormato
{
    int item = 0;
    QChar tipo = u'T'; // "T" text, "L" line, "C" rectangle, "G" picture
    int posx = 0, posy = 0, x = 0, y = 0;
    QString cadena;
    QString font;
    int fsize = 0;
    bool liquida = false;
    QByteArray imagen;
};

// A positional format (FORMATOS) with its items and elements.
struct Formato
{
    int tido = kTipoComprobante;
    QString clave;          // PREF_PRE
    QString impresora;      // FORM_IMPRE: the printer proposed
    int nroItems = 0;       // FORM_NROITEMS: lines a page (0 when not given)
    bool paginas = false;   // FORM_PAGINAS: the lines go on over further pages
    int entrelinea = 0;     // FORM_ENTRELINEA
    QString font;
    int fsize = 0;
    std::optional<Money> papelAncho, papelAlto; // inches
    std::vector<DatoFormato> datos;             // by DAFO_ITEM
    std::vector<ElementoFormato> elementos;     // by FOLI_ITEM

    // A format that would start new pages forever: several pages allowed, no lines a page.
    bool sinLineasPorPagina() const { return paginas && nroItems <= 0; }
};

// The format of a document type and key (trailing blanks removed), with its items and
// elements; nothing when there is none.
std::optional<Formato> lea_formato(db::Connection &db, int tido, const QString &clave);

} // namespace kontavo::formats
