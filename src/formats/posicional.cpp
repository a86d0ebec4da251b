/*
 * Turns a Formato and its print rows into a report::Document of placed items. Disposicion holds
 * the format, the rows and the session values, derives millimetres per unit from the page
 * pagina_formato gives, and sums the debit and credit columns first. disponga runs the header pass
 * on each new page, prints the repeating items once a line down the page, adds "PASAN" and a fresh
 * page when a page fills and the format allows it, and ends with the closing pass. Each item name
 * is looked up in a fixed vocabulary that maps it to a row column or a computed value.
 */
#include "formats/posicional.h"

#include "app/core/textutil.h"
#include "app/report/rowsource.h"

#include <QHash>

#include <cmath>

namespace kontavo::formats {

namespace {

using report::Align;
using report::PlacedItem;

// Texto prints left-aligned text, Monto a right-aligned amount with "$ ", Numero a right-aligned
// amount left blank when zero, Logo the session picture.
enum class Clase { Texto, Monto, Numero, Logo };

// The printing vocabulary: the print-data column (or computed value) each item shows.
struct Vocablo
{
    const char *columna;
    Clase clase;
};

// Built once on the first call. A column starting with "=" is computed by calculado or numero
// instead of read from the rows; keys must match DAFO_DATO exactly, case and spaces included.
const QHash<QString, Vocablo> &vocabulario()
{
    static const QHash<QString, Vocablo> v{
        {QStringLiteral("TIPO"), {"TIPO", Clase::Texto}},
        {QStringLiteral("NOMBRE TIPO"), {"NOMTIPO", Clase::Texto}},
        {QStringLiteral("PREFIJO"), {"PREF", Clase::Texto}},
        {QStringLiteral("NUMERO"), {"NUMERO", Clase::Texto}},
        {QStringLiteral("FECHA"), {"FECHA", Clase::Texto}},
        {QStringLiteral("CONCEPTO"), {"CONCEPTO", Clase::Texto}},
        {QStringLiteral("REFERENCIA"), {"REFER", Clase::Texto}},
        {QStringLiteral("OBSERVACIONES"), {"OBS", Clase::Texto}},
        {QStringLiteral("ENCABEZADO NIT"), {"NITENC", Clase::Texto}},
        {QStringLiteral("ENCABEZADO NOMBRE"), {"NOMENC", Clase::Texto}},
        {QStringLiteral("TOTAL DEBITOS"), {"=TOTALDEBITO", Clase::Monto}},
        {QStringLiteral("TOTAL CREDITOS"), {"=TOTALCREDITO", Clase::Monto}},
        {QStringLiteral("MONTO COMPROBANTE"), {"MONTO", Clase::Monto}},
        {QStringLiteral("MONTO LETRAS"), {"=MONTOLETRAS", Clase::Texto}},
        {QStringLiteral("NOMBRE USUARIO"), {"=NOMBREUSUARIO", Clase::Texto}},
        {QStringLiteral("CODIGO USUARIO"), {"=USUARIO", Clase::Texto}},
        {QStringLiteral("NUMERO PAGINA"), {"=PAGINA", Clase::Texto}},
        {QStringLiteral("FECHA REGISTRO"), {"=FECHAREGISTRO", Clase::Texto}},
        {QStringLiteral("HORA REGISTRO"), {"=HORAREGISTRO", Clase::Texto}},
        {QStringLiteral("USUARIO REGISTRO"), {"=USUARIOREGISTRO", Clase::Texto}},
        {QStringLiteral("NOMBRE COMPANIA"), {"=COMPANIA", Clase::Texto}},
        {QStringLiteral("DIR COMPANIA"), {"=DIRECCION", Clase::Texto}},
        {QStringLiteral("TELS COMPANIA"), {"=TELEFONOS", Clase::Texto}},
        {QStringLiteral("NIT COMPANIA"), {"=NITCOMPANIA", Clase::Texto}},
        {QStringLiteral("ENCABEZA COMPANIA"), {"=ENCABEZADO", Clase::Texto}},
        {QStringLiteral("LOGO COMPANIA"), {"=LOGO", Clase::Logo}},
        {QStringLiteral("ITEM"), {"ITEM", Clase::Texto}},
        {QStringLiteral("CUENTA"), {"CUENTA", Clase::Texto}},
        {QStringLiteral("NOMBRE CUENTA"), {"NOMCUENTA", Clase::Texto}},
        {QStringLiteral("NIT TERCERO"), {"NIT", Clase::Texto}},
        {QStringLiteral("NOMBRE TERCERO"), {"NOMTERCERO", Clase::Texto}},
        {QStringLiteral("CENTRO COSTO"), {"PROYECTO", Clase::Texto}},
        {QStringLiteral("SUBCENTRO COSTO"), {"CENTRO", Clase::Texto}},
        {QStringLiteral("NOMBRE CENTRO COSTO"), {"NOMPROY", Clase::Texto}},
        // Spelt as formats have always stored it.
        {QStringLiteral("NOMBRE SUBCEBTRO COSTO"), {"NOMCENT", Clase::Texto}},
        {QStringLiteral("CONCEPTO ITEM"), {"ITCONCEPTO", Clase::Texto}},
        {QStringLiteral("REFERENCIA ITEM"), {"ITREFER", Clase::Texto}},
        {QStringLiteral("ARTICULO"), {"ARTICULO", Clase::Texto}},
        {QStringLiteral("DESCRIPCION ARTICULO"), {"NOMARTIC", Clase::Texto}},
        {QStringLiteral("DEBITO ITEM"), {"DEBITO", Clase::Numero}},
        {QStringLiteral("CREDITO ITEM"), {"CREDITO", Clase::Numero}},
        {QStringLiteral("NETO ITEM"), {"=NETO", Clase::Numero}},
        {QStringLiteral("BASE ITEM"), {"BASE", Clase::Numero}},
        {QStringLiteral("PORCENTAJE ITEM"), {"PORC", Clase::Numero}},
        {QStringLiteral("DOCUMENTO ITEM"), {"NUMDOC", Clase::Texto}},
        {QStringLiteral("DOCUMENTO APLICACION"), {"NUMAPLICA", Clase::Texto}},
        {QStringLiteral("DOCUMENTO VENCE"), {"VENCE", Clase::Texto}},
    };
    return v;
}

// Units kept to four decimals, as the format's positions have always been scaled.
double cuatroDecimales(double value)
{
    // For example 0.13726666 becomes 0.1373.
    return std::round(value * 10000.0) / 10000.0;
}

// Null gives zero, a Money value passes through, and anything else is parsed from its text,
// falling back to zero when it does not parse.
Money comoMonto(const db::Value &v)
{
    if (db::isNull(v))
        return Money();
    if (v.userType() == qMetaTypeId<Money>())
        return v.value<Money>();
    return Money::parse(v.toString()).value_or(Money());
}

class Disposicion
{
public:
    Disposicion(const Formato &formato, const report::RowSource &filas, const ValoresImpresion &valores)
        : m_formato(formato), m_filas(filas), m_valores(valores)
    {
        m_doc.page = pagina_formato(formato);
        // Millimetres per unit: the printable width splits into 1500 units and the height into
        // 2000; a printable width of 205.9 mm gives 205.9 / 1500, rounded to 0.1373.
        m_ux = cuatroDecimales(m_doc.page.printableWidth() / kUnidadesAncho);
        m_uy = cuatroDecimales(m_doc.page.printableHeight() / kUnidadesAlto);
        // The totals cover every row of the source and are fixed before any page is laid out.
        for (int r = 0; r < filas.rowCount(); ++r) {
            m_totalDebito += comoMonto(valor(r, QStringLiteral("DEBITO")));
            m_totalCredito += comoMonto(valor(r, QStringLiteral("CREDITO")));
        }
    }

    report::Document disponga(const QString &titulo)
    {
        m_doc.reportName = titulo;
        m_doc.title = titulo;
        // Page one and its header pass come first, so header items appear even when there are no
        // rows.
        nuevaPagina();
        pase(false);
        // A negative line count counts as zero, and zero stops the loop before the first row
        // whatever FORM_PAGINAS says.
        const int capacidad = qMax(m_formato.nroItems, 0);
        for (int r = 0; r < m_filas.rowCount(); ++r) {
            // With nroItems 3, FORM_PAGINAS set and 7 rows: rows 0 to 2 fill page 1, row 3 puts
            // "PASAN" on page 1 and opens page 2 for rows 3 to 5, and row 6 goes on page 3, where
            // the closing pass lands with one line printed. Without FORM_PAGINAS rows 3 to 6 are
            // skipped.
            if (m_lineas >= capacidad) {
                if (!m_formato.paginas || capacidad == 0)
                    break;
                pasan();
                nuevaPagina();
                pase(false);
            }
            for (const DatoFormato &d : m_formato.datos)
                if (d.imprime && d.repite && !d.liquida)
                    imprima(d, r, d.posy + m_formato.entrelinea * m_lineas);
            ++m_lineas;
        }
        // The closing pass runs once, on the last page, while m_lineas still holds that page's
        // line count.
        pase(true);
        // The document is moved out, so a Disposicion lays out only once.
        return std::move(m_doc);
    }

private:
    // A column the rows lack, or a row out of range, gives an empty value instead of failing.
    db::Value valor(int fila, const QString &columna) const
    {
        const int c = m_filas.columnIndex(columna);
        if (c < 0 || fila < 0 || fila >= m_filas.rowCount())
            return {};
        return m_filas.value(fila, c);
    }

    void nuevaPagina()
    {
        m_doc.pages.emplace_back();
        // m_pagina is 1-based and feeds "=PAGINA".
        m_pagina = int(m_doc.pages.size());
        m_lineas = 0;
    }

    double x(int unidades) const { return kMargenMm + unidades * m_ux; }
    double y(int unidades) const { return kMargenMm + unidades * m_uy; }

    report::FontSpec fuente(const QString &font, int size) const
    {
        report::FontSpec f;
        // The family falls back from the item's font to the format's and then to Arial; the size
        // from the item's to the format's and then to 9.
        f.family = !font.isEmpty() ? font : !m_formato.font.isEmpty() ? m_formato.font : QStringLiteral("Arial");
        f.size = size > 0 ? size : m_formato.fsize > 0 ? m_formato.fsize : 9;
        return f;
    }

    // A text whose top-left corner is at (px, py) mm, or whose right end is at px.
    void texto(double px, double py, const QString &text, const report::FontSpec &font, Align align,
               const QString &nombre)
    {
        // Empty text places nothing, which is how blank values and unknown computed names
        // disappear.
        if (text.isEmpty())
            return;
        PlacedItem p;
        p.kind = PlacedItem::Kind::Text;
        // The box height is the point size in millimetres plus a quarter: size 9 gives 9 × 25.4 /
        // 72 = 3.175, then 3.96875 mm.
        const double alto = font.size * 25.4 / 72.0 * 1.25;
        const double ancho = m_doc.page.width();
        // Right-aligned text gets a box from the left paper edge to px, so its right end falls at
        // px; left-aligned text runs from px to the page's right edge, at least 1 mm wide.
        p.rect = align == Align::Right ? QRectF(0, py, px, alto) : QRectF(px, py, qMax(ancho - px, 1.0), alto);
        p.text = text;
        p.font = font;
        p.align = align;
        p.item = nombre;
        m_doc.pages.back().items.push_back(std::move(p));
    }

    // The closing pass takes what is marked for it; the header pass the rest. Drawing elements
    // follow the lines printed on the page; header items only when they ask to.
    void pase(bool cierre)
    {
        // On a new page m_lineas is zero, so the header pass never shifts; the closing pass moves
        // elements down by the lines printed on the last page.
        const double corrimiento = m_formato.entrelinea * m_lineas;
        for (const ElementoFormato &e : m_formato.elementos) {
            if (e.liquida != cierre)
                continue;
            const double ex = x(e.posx), ey = y(int(e.posy + corrimiento));
            PlacedItem p;
            p.item = QStringLiteral("elemento %1").arg(e.item);
            switch (e.tipo.unicode()) {
            case u'L':
                p.kind = PlacedItem::Kind::Line;
                p.thickness = 0.3;
                // The element spans from (posx, posy) to (posx + x, posy + y) in units: x and y
                // are its extent, not a second corner.
                p.rect = QRectF(QPointF(ex, ey), QPointF(x(e.posx + e.x), y(int(e.posy + corrimiento) + e.y)));
                break;
            case u'C':
                p.kind = PlacedItem::Kind::Box;
                p.thickness = 0.3;
                p.rect = QRectF(QPointF(ex, ey), QPointF(x(e.posx + e.x), y(int(e.posy + corrimiento) + e.y)));
                break;
            case u'G':
                // A picture element with no stored image places nothing.
                if (e.imagen.isEmpty())
                    continue;
                p.kind = PlacedItem::Kind::Picture;
                p.image = e.imagen;
                p.rect = QRectF(QPointF(ex, ey), QPointF(x(e.posx + e.x), y(int(e.posy + corrimiento) + e.y)));
                break;
            // Any type other than L, C or G draws its string as left-aligned text; texto places it
            // itself, so the shared push below is skipped.
            default:
                texto(ex, ey, e.cadena, fuente(e.font, e.fsize), Align::Left, p.item);
                continue;
            }
            m_doc.pages.back().items.push_back(std::move(p));
        }
        for (const DatoFormato &d : m_formato.datos)
            if (d.imprime && !d.repite && d.liquida == cierre)
                imprima(d, 0, d.posy + (d.posyvar ? m_formato.entrelinea * m_lineas : 0));
    }

    void pasan()
    {
        for (const DatoFormato &d : m_formato.datos) {
            // Only non-repeating total items get the word, whichever pass they belong to.
            if (!d.imprime || d.repite || (d.dato != u"TOTAL DEBITOS" && d.dato != u"TOTAL CREDITOS"))
                continue;
            const int posy = d.posy + (d.posyvar ? m_formato.entrelinea * m_lineas : 0);
            // "PASAN" sits 100 units left of the total's position on the page being closed, since
            // nuevaPagina runs only after this.
            texto(x(d.posx - 100), y(posy), QStringLiteral("PASAN"), fuente(d.font, d.fsize), Align::Left,
                  QStringLiteral("PASAN"));
        }
    }

    QString calculado(const QString &nombre) const
    {
        if (nombre == u"=MONTOLETRAS") return m_valores.montoLetras;
        if (nombre == u"=NOMBREUSUARIO") return m_valores.nombreUsuario;
        if (nombre == u"=USUARIO") return m_valores.usuario;
        if (nombre == u"=PAGINA") return QString::number(m_pagina);
        if (nombre == u"=FECHAREGISTRO") return m_valores.fechaRegistro;
        if (nombre == u"=HORAREGISTRO") return m_valores.horaRegistro;
        if (nombre == u"=USUARIOREGISTRO") return m_valores.usuarioRegistro;
        if (nombre == u"=COMPANIA") return m_valores.compania;
        if (nombre == u"=DIRECCION") return m_valores.direccion;
        if (nombre == u"=TELEFONOS") return m_valores.telefonos;
        if (nombre == u"=NITCOMPANIA") return m_valores.nitCompania;
        if (nombre == u"=ENCABEZADO") return m_valores.encabezado;
        return {};
    }

    db::Value numero(const QString &nombre, int fila) const
    {
        // Totals come from the constructor's sums; "=NETO" is the given row's debit minus its
        // credit; any other name is read from the row.
        if (nombre == u"=TOTALDEBITO")
            return QVariant::fromValue(m_totalDebito);
        if (nombre == u"=TOTALCREDITO")
            return QVariant::fromValue(m_totalCredito);
        if (nombre == u"=NETO") {
            // With no rows the net is an empty value instead of a read of row 0.
            if (m_filas.rowCount() == 0)
                return {};
            return QVariant::fromValue(comoMonto(valor(fila, QStringLiteral("DEBITO"))) -
                                       comoMonto(valor(fila, QStringLiteral("CREDITO"))));
        }
        return valor(fila, nombre);
    }

    void imprima(const DatoFormato &d, int fila, int posy)
    {
        const auto it = vocabulario().constFind(d.dato);
        if (it == vocabulario().cend())
            return; // a name outside the vocabulary prints nothing
        const QString columna = QString::fromLatin1(it->columna);
        const report::FontSpec font = fuente(d.font, d.fsize);
        const double px = x(d.posx), py = y(posy);
        switch (it->clase) {
        case Clase::Logo: {
            // The logo needs both a session picture and a positive DAFO_LONG, which sets its size
            // in units: 100 gives 100 × m_ux wide by 100 × m_uy high.
            if (m_valores.logo.isEmpty() || d.longitud <= 0)
                return;
            PlacedItem p;
            p.kind = PlacedItem::Kind::Picture;
            p.image = m_valores.logo;
            p.rect = QRectF(px, py, d.longitud * m_ux, d.longitud * m_uy);
            p.item = d.dato;
            m_doc.pages.back().items.push_back(std::move(p));
            return;
        }
        case Clase::Monto:
        case Clase::Numero: {
            const db::Value v = numero(columna, fila);
            if (db::isNull(v))
                return;
            const Money monto = comoMonto(v);
            bool esEntero = false;
            const int decimales = d.formato.toInt(&esEntero);
            // DAFO_FORMATO is the decimal count only when it is a whole number from 0 to 4: "3"
            // gives 3 decimals, while blank, "5" or text gives 2.
            const int dec = esEntero && decimales >= 0 && decimales <= 4 ? decimales : 2;
            QString text;
            if (it->clase == Clase::Monto) {
                text = QStringLiteral("$ ") + formatAmount(monto, dec);
            } else {
                if (monto.isZero())
                    return; // a zero line amount prints blank
                text = formatAmount(monto, dec);
            }
            texto(px, py, text, font, Align::Right, d.dato);
            return;
        }
        case Clase::Texto: {
            QString text;
            if (columna.startsWith(u'=')) {
                text = calculado(columna);
            } else {
                const db::Value v = valor(fila, columna);
                // A Money value in a text item shows with two decimals; anything else uses its
                // text form.
                text = v.userType() == qMetaTypeId<Money>() ? v.value<Money>().toString(2) : v.toString();
            }
            text = text.trimmed();
            // DAFO_INI is 1-based and DAFO_LONG cuts the trimmed text: INI 3, LONG 4 turns
            // "ABCDEFGH" into "CDEF"; INI below 1 counts as 1 and LONG 0 keeps the whole text.
            if (d.longitud > 0)
                text = text.mid(qMax(d.ini, 1) - 1, d.longitud);
            texto(px, py, text, font, Align::Left, d.dato);
            return;
        }
        }
    }

    // References to the caller's objects, which must outlive the Disposicion; disponga_formato
    // uses a temporary within its own call.
    const Formato &m_formato;
    const report::RowSource &m_filas;
    const ValoresImpresion &m_valores;
    report::Document m_doc;
    double m_ux = 0, m_uy = 0;
    int m_pagina = 0, m_lineas = 0;
    Money m_totalDebito, m_totalCredito;
};

} // namespace

report::PageSetup pagina_formato(const Formato &formato)
{
    report::PageSetup page;
    page.name = QStringLiteral("formato.Page1");
    if (formato.papelAncho && formato.papelAlto) {
        page.sizeName = QStringLiteral("Custom");
        // Inches to millimetres, exactly: 25.4 is 254000 ten-thousandths.
        page.paperWidth = double((*formato.papelAncho * 254).units()) / 10000.0 / 10.0;
        page.paperHeight = double((*formato.papelAlto * 254).units()) / 10000.0 / 10.0;
    } else {
        page.sizeName = QStringLiteral("Letter");
        page.paperWidth = 215.9;
        page.paperHeight = 279.4;
    }
    // Every margin is kMargenMm, the same offset Disposicion adds to each unit position.
    page.marginLeft = page.marginRight = page.marginTop = page.marginBottom = kMargenMm;
    return page;
}

report::Document disponga_formato(const Formato &formato, const report::RowSource &filas,
                                  const ValoresImpresion &valores, const QString &titulo)
{
    return Disposicion(formato, filas, valores).disponga(titulo);
}

} // namespace kontavo::formats
