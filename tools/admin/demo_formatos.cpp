// The demo company's print formats: payment vouchers (type CE, prefix 01) on a form of their
// own, and the generic format "0000" that F10 prints any voucher with. The other types print
// through the report project. The company gets a logo, drawn here, for both.
#include "admin/installer.h"
#include "app/db/connection.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace kontavo::admin {

namespace {

// A data item: name, position, line item ("S"), closing pass ("S"), characters (the logo: its
// size), font size (0: the format's).
struct Dato
{
    // Stored as DAFO_DATO; each format lists its items in print-definition order, and that order
    // becomes DAFO_ITEM starting at 1.
    const char *dato;
    int x, y;
    // "N" unless an entry names it, so a short entry like {"NIT COMPANIA", 260, 95} is a header
    // item with no closing pass; only the table's line items carry "S" here, and only the two
    // totals carry "S" in liquida.
    const char *repite = "N";
    const char *liquida = "N";
    // Written as DAFO_LONG; the logo entries use 150, and text items such as NOMBRE CUENTA use it
    // to hold 38 characters.
    int longitud = 0;
    // A zero is written as a null QVariant by the insert loop, not as 0.
    int fsize = 0;
};

// A drawing element: kind, position, extent, text, font size.
struct Elemento
{
    // The macros use 'C' with both width and height, 'L' with exactly one of them nonzero, and 'T'
    // with a caption; the character is stored as a one-letter string in FOLI_TIPO.
    char tipo;
    // Lines leave one extent at zero: {'L', 30, y + 120, 300, 0} runs across, {'L', 210, 500, 0,
    // 760} runs down.
    int x, y, ancho = 0, alto = 0;
    // Read with fromUtf8 because captions such as "Código" and "Débito" carry accented letters.
    const char *cadena = "";
    int fsize = 0;
};

// One row of FORMATOS per entry, keyed by TIDO_COD 1 and the prefix in clave, followed by its data
// items and its drawing elements.
struct Formato
{
    const char *clave;
    // Both formats use 18 lines of 38 units: 18 × 38 = 684, so lines starting at y 575 stay above
    // 1259, inside the frame that TABLA draws from 560 to 1260.
    int nroItems, entrelinea, fsize;
    std::initializer_list<Dato> datos;
    std::initializer_list<Elemento> elementos;
};

// Four signature boxes across the page at `y`, captioned underneath their line.
#define FIRMAS(y, a, b, c, d)                                                                                    \
    {'C', 0, y, 360, 170}, {'L', 30, y + 120, 300, 0}, {'T', 30, y + 130, 0, 0, a, 7},                        \
        {'C', 380, y, 360, 170}, {'L', 410, y + 120, 300, 0}, {'T', 410, y + 130, 0, 0, b, 7},               \
        {'C', 760, y, 360, 170}, {'L', 790, y + 120, 300, 0}, {'T', 790, y + 130, 0, 0, c, 7},               \
        {'C', 1140, y, 360, 170}, {'L', 1170, y + 120, 300, 0}, {'T', 1170, y + 130, 0, 0, d, 7}

// The lines' table: titles, frame and column rules, 18 lines of 38 units from y 570.
#define TABLA(titulo3)                                                                                           \
    {'C', 0, 500, 1500, 60}, {'T', 20, 515, 0, 0, "Código", 8}, {'T', 225, 515, 0, 0, "Nombre de la cuenta", 8}, \
        {'T', 705, 515, 0, 0, titulo3, 8}, {'T', 1135, 515, 0, 0, "Débito", 8},                                  \
        {'T', 1375, 515, 0, 0, "Crédito", 8}, {'C', 0, 560, 1500, 700}, {'L', 210, 500, 0, 760},                 \
        {'L', 690, 500, 0, 760}, {'L', 1090, 500, 0, 760}, {'L', 1290, 500, 0, 760}, {'C', 1090, 1260, 410, 60}, \
        {'T', 930, 1275, 0, 0, "TOTALES", 8}

// Amount items sit just left of their column's right rule (1280 before the rule at 1290, 1490
// before the frame's edge at 1500). The totals at y 1275 fall inside the box drawn from 1260 to
// 1320.
const Formato kFormatos[] = {
    {"01", 18, 38, 9,
     {{"LOGO COMPANIA", 20, 20, "N", "N", 150},
      {"NOMBRE COMPANIA", 200, 30, "N", "N", 0, 12},
      {"NIT COMPANIA", 260, 95},
      {"DIR COMPANIA", 200, 140, "N", "N", 0, 8},
      {"TELS COMPANIA", 620, 140, "N", "N", 0, 8},
      {"PREFIJO", 1130, 110, "N", "N", 0, 12},
      {"NUMERO", 1230, 110, "N", "N", 0, 12},
      {"FECHA", 200, 240},
      {"MONTO COMPROBANTE", 1480, 240, "N", "N", 0, 11},
      {"ENCABEZADO NOMBRE", 200, 300, "N", "N", 40},
      {"ENCABEZADO NIT", 1150, 300},
      {"MONTO LETRAS", 200, 360, "N", "N", 0, 8},
      {"CONCEPTO", 200, 420},
      {"CUENTA", 20, 575, "S", "N", 0, 8},
      {"NOMBRE CUENTA", 225, 575, "S", "N", 38, 8},
      {"NOMBRE TERCERO", 705, 575, "S", "N", 30, 8},
      {"DEBITO ITEM", 1280, 575, "S", "N", 0, 8},
      {"CREDITO ITEM", 1490, 575, "S", "N", 0, 8},
      {"TOTAL DEBITOS", 1280, 1275, "N", "S", 0, 8},
      {"TOTAL CREDITOS", 1490, 1275, "N", "S", 0, 8},
      {"OBSERVACIONES", 250, 1340, "N", "N", 90, 8},
      {"NOMBRE USUARIO", 30, 1440, "N", "N", 0, 7},
      {"FECHA REGISTRO", 190, 1630, "N", "N", 0, 7},
      {"HORA REGISTRO", 330, 1630, "N", "N", 0, 7},
      {"USUARIO REGISTRO", 480, 1630, "N", "N", 0, 7},
      {"NUMERO PAGINA", 1440, 1630, "N", "N", 0, 7}},
     {{'C', 0, 0, 1500, 200},
      {'C', 1000, 20, 480, 160},
      {'T', 1030, 40, 0, 0, "COMPROBANTE DE EGRESO", 11},
      {'T', 1030, 115, 0, 0, "No.", 12},
      {'T', 200, 95, 0, 0, "NIT", 9},
      {'C', 0, 220, 1500, 260},
      {'T', 20, 240, 0, 0, "Fecha:", 9},
      {'T', 1000, 240, 0, 0, "Valor:", 9},
      {'T', 20, 300, 0, 0, "Pagado a:", 9},
      {'T', 1000, 300, 0, 0, "C.C. o NIT:", 9},
      {'T', 20, 360, 0, 0, "La suma de:", 9},
      {'T', 20, 420, 0, 0, "Concepto:", 9},
      TABLA("Tercero"),
      {'T', 20, 1340, 0, 0, "Observaciones:", 8},
      FIRMAS(1410, "Elaboró", "Revisó", "Aprobó", "Beneficiario: firma y C.C. o NIT"),
      {'T', 20, 1630, 0, 0, "Registrado el", 7},
      {'T', 1340, 1630, 0, 0, "Página", 7}}},
    {"0000", 18, 38, 9,
     {{"LOGO COMPANIA", 20, 20, "N", "N", 150},
      {"NOMBRE COMPANIA", 200, 30, "N", "N", 0, 12},
      {"ENCABEZA COMPANIA", 200, 95, "N", "N", 0, 8},
      {"DIR COMPANIA", 200, 140, "N", "N", 0, 8},
      {"NOMBRE TIPO", 1020, 40, "N", "N", 32, 10},
      {"TIPO", 1020, 110, "N", "N", 0, 12},
      {"PREFIJO", 1120, 110, "N", "N", 0, 12},
      {"NUMERO", 1230, 110, "N", "N", 0, 12},
      {"FECHA", 200, 240},
      {"REFERENCIA", 700, 240},
      {"MONTO COMPROBANTE", 1480, 240, "N", "N", 0, 11},
      {"ENCABEZADO NIT", 200, 300},
      {"ENCABEZADO NOMBRE", 450, 300, "N", "N", 45},
      {"MONTO LETRAS", 200, 360, "N", "N", 0, 8},
      {"CONCEPTO", 200, 420},
      {"CUENTA", 20, 575, "S", "N", 0, 8},
      {"NOMBRE CUENTA", 225, 575, "S", "N", 38, 8},
      {"CONCEPTO ITEM", 705, 575, "S", "N", 30, 8},
      {"DEBITO ITEM", 1280, 575, "S", "N", 0, 8},
      {"CREDITO ITEM", 1490, 575, "S", "N", 0, 8},
      {"TOTAL DEBITOS", 1280, 1275, "N", "S", 0, 8},
      {"TOTAL CREDITOS", 1490, 1275, "N", "S", 0, 8},
      {"NOMBRE USUARIO", 30, 1440, "N", "N", 0, 7},
      {"NUMERO PAGINA", 1440, 1630, "N", "N", 0, 7}},
     {{'C', 0, 0, 1500, 200},
      {'C', 1000, 20, 480, 160},
      {'C', 0, 220, 1500, 260},
      {'T', 20, 240, 0, 0, "Fecha:", 9},
      {'T', 560, 240, 0, 0, "Referencia:", 9},
      {'T', 1000, 240, 0, 0, "Valor:", 9},
      {'T', 20, 300, 0, 0, "Tercero:", 9},
      {'T', 20, 360, 0, 0, "La suma de:", 9},
      {'T', 20, 420, 0, 0, "Concepto:", 9},
      TABLA("Detalle"),
      FIRMAS(1410, "Elaboró", "Revisó", "Aprobó", "Contabilizó"),
      {'T', 1340, 1630, 0, 0, "Página", 7}}},
};

// A coffee bean in a ring: the company's mark, drawn rather than shipped as a file.
QByteArray logo()
{
    // The background is filled white before any painting, so the PNG has no transparent pixels.
    QImage image(240, 240, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x5b, 0x3a, 0x1e), 10));
    // With a 10-unit pen centred on the path, the ring's outer edge lands at 7 and 233, inside the
    // 240 square.
    p.drawEllipse(QRectF(12, 12, 216, 216));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6f, 0x4a, 0x2a));
    // After this, the origin is the image centre and the axes are turned 30 degrees, so the 110 ×
    // 160 bean ellipse centred on the origin is drawn tilted.
    p.translate(120, 120);
    p.rotate(-30);
    p.drawEllipse(QRectF(-55, -80, 110, 160));
    QPainterPath surco;
    // The groove runs from y -72 to 72, inside the bean's -80 to 80, in the same rotated frame;
    // the control points at ±30 bend it into an S.
    surco.moveTo(0, -72);
    surco.cubicTo(-30, -25, 30, 25, 0, 72);
    p.setPen(QPen(Qt::white, 9, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(surco);
    // Painting ends here, before the image is encoded.
    p.end();
    // The PNG bytes go into memory through a QBuffer rather than a file, and are bound directly as
    // the COMP_LOGO value.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

void addDemoFormatos(Installer &installer, const QString &code)
{
    // The logo lives in the general database's COMPANIA row, matched by company code, not in the
    // company's own database.
    installer.openGeneral()->exec(QStringLiteral("update COMPANIA set COMP_LOGO = :L where COMP_COD = :C"),
                                  {{QStringLiteral("L"), logo()}, {QStringLiteral("C"), code}});
    const auto company = installer.openCompany(code);
    // Matches on module and property only, so it updates the NIT COMPANIA row whatever its
    // category.
    company->exec(QStringLiteral("update CONFIGURACION set CONF_VALOR = '900.123.456-8' "
                                 "where CONF_MODULO = 'CONTABILIDAD' and CONF_PROPIEDAD = 'NIT COMPANIA'"));
    for (const Formato &f : kFormatos) {
        const QString clave = QString::fromLatin1(f.clave);
        // Type 1, multi-page 'S', DejaVu Sans and paper of 8.5 by 11 are the same for both
        // formats; only the prefix, line count, spacing and font size come from the table.
        company->exec(QStringLiteral("insert into FORMATOS (TIDO_COD, PREF_PRE, FORM_NROITEMS, FORM_PAGINAS, "
                                     "FORM_ENTRELINEA, FORM_FONT, FORM_FSIZE, FORM_PAPELAN, FORM_PAPELAL) "
                                     "values (1, :P, :N, 'S', :E, 'DejaVu Sans', :F, 8.5, 11)"),
                      {{QStringLiteral("P"), clave},
                       {QStringLiteral("N"), f.nroItems},
                       {QStringLiteral("E"), f.entrelinea},
                       {QStringLiteral("F"), f.fsize}});
        // Pre-increment numbers the items 1, 2, 3… within this format.
        int item = 0;
        for (const Dato &d : f.datos)
            company->exec(
                QStringLiteral("insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_DATO, DAFO_ITEM, DAFO_IMPRIME, "
                               "DAFO_REPITE, DAFO_LIQUIDA, DAFO_POSX, DAFO_POSY, DAFO_POSYVAR, DAFO_INI, DAFO_LONG, "
                               "DAFO_FORMATO, DAFO_FSIZE) values (1, :P, :D, :I, 'S', :R, :L, :X, :Y, 'N', 1, :G, "
                               "'2', :F)"),
                {{QStringLiteral("P"), clave},
                 {QStringLiteral("D"), QString::fromLatin1(d.dato)},
                 {QStringLiteral("I"), ++item},
                 {QStringLiteral("R"), QString::fromLatin1(d.repite)},
                 {QStringLiteral("L"), QString::fromLatin1(d.liquida)},
                 {QStringLiteral("X"), d.x},
                 {QStringLiteral("Y"), d.y},
                 {QStringLiteral("G"), d.longitud},
                 {QStringLiteral("F"), d.fsize > 0 ? QVariant(d.fsize) : QVariant()}});
        // Elements have their own numbering, so the counter restarts at 1 after the data items.
        item = 0;
        // The macro expansions are ordinary entries here: TABLA adds 13 elements and FIRMAS adds
        // 12, numbered in sequence with the rest.
        for (const Elemento &e : f.elementos)
            company->exec(QStringLiteral("insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, "
                                         "FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FSIZE, FOLI_LIQUIDA) "
                                         "values (1, :P, :I, :T, :X, :Y, :A, :H, :C, :F, 'N')"),
                          {{QStringLiteral("P"), clave},
                           {QStringLiteral("I"), ++item},
                           {QStringLiteral("T"), QString(QChar::fromLatin1(e.tipo))},
                           {QStringLiteral("X"), e.x},
                           {QStringLiteral("Y"), e.y},
                           {QStringLiteral("A"), e.ancho},
                           {QStringLiteral("H"), e.alto},
                           {QStringLiteral("C"), QString::fromUtf8(e.cadena)},
                           {QStringLiteral("F"), e.fsize > 0 ? QVariant(e.fsize) : QVariant()}});
    }
}

} // namespace kontavo::admin
