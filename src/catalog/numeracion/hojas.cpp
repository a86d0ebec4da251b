/*
 * Lays out numbered blank sheets as a report document in millimetres, with one page per page
 * number. Each page holds three text items on a single line at the top: company, book and page
 * number. Text width is measured against an off-screen device, so the book code's position follows
 * the font and not the display.
 */
#include "catalog/numeracion/hojas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <cmath>

namespace kontavo::catalog {

namespace {

// Positions of the line, in millimetres from the paper's edges.
constexpr double kTop = 10;
constexpr double kLeft = 12.5;
constexpr double kRight = 12.5;
constexpr double kLineHeight = 6;

// The printed width of a text in millimetres, measured at a fine resolution so that it does
// not depend on the screen.
double widthMm(const QString &text, const report::FontSpec &desc)
{
    // The 1x1 image serves only as a paint device whose resolution is set to 1200 dpi, which is
    // 1200 / 0.0254, about 47244 dots per metre.
    QImage scale(1, 1, QImage::Format_Mono);
    constexpr int kDpi = 1200;
    scale.setDotsPerMeterX(int(std::lround(kDpi / 0.0254)));
    scale.setDotsPerMeterY(int(std::lround(kDpi / 0.0254)));
    QFont font(desc.family);
    font.setPointSizeF(desc.size);
    font.setBold(desc.bold);
    // The advance in device dots, divided by 1200 dots per inch and multiplied by 25.4 mm per
    // inch, gives millimetres.
    return QFontMetricsF(font, &scale).horizontalAdvance(text) * 25.4 / kDpi;
}

report::PlacedItem text(const QString &value, double left, double right, report::Align align,
                        const report::FontSpec &font, const char *name)
{
    report::PlacedItem item;
    item.kind = report::PlacedItem::Kind::Text;
    // Every item shares the same top and height, which keeps all three on one line.
    item.rect = QRectF(QPointF(left, kTop), QPointF(right, kTop + kLineHeight));
    item.text = value;
    item.font = font;
    item.align = align;
    item.band = QStringLiteral("hoja");
    item.item = QString::fromLatin1(name);
    return item;
}

} // namespace

bool HojasNumeradas::consistente() const
{
    // Example: desde 1 and hasta 0 fails, while desde 5 and hasta 5 holds and gives a single
    // sheet.
    return !compania.trimmed().isEmpty() && !libro.trimmed().isEmpty() && desde >= 1 && hasta >= desde;
}

QString HojasNumeradas::titulo() const
{
    return QStringLiteral("Numeración hojas ") + compania.trimmed() + u'-' + libro.trimmed();
}

QString HojasNumeradas::numeroPagina(int page)
{
    // Example: 7 gives "0007", and 12345 stays "12345" because rightJustified does not truncate
    // here.
    return QString::number(page).rightJustified(4, u'0');
}

report::Document documentoHojas(const HojasNumeradas &hojas, double paperWidthMm, double paperHeightMm)
{
    report::Document doc;
    doc.reportName = QStringLiteral("hojas");
    doc.title = hojas.titulo();
    doc.page.sizeName = QStringLiteral("Custom");
    doc.page.paperWidth = paperWidthMm;
    doc.page.paperHeight = paperHeightMm;
    // Zero margins make the item rectangles count from the paper's corner.
    doc.page.marginLeft = doc.page.marginRight = doc.page.marginTop = doc.page.marginBottom = 0;
    // An inconsistent request still gets a document with its page settings, but with no pages.
    if (!hojas.consistente())
        return doc;
    report::FontSpec font;
    font.size = 10;
    const QString company = hojas.compania.trimmed();
    const QString book = hojas.libro.trimmed();
    // The free width ends where the page number ends; the book code starts two thirds across
    // what is left of it.
    const double end = paperWidthMm - kRight;
    const double bookWidth = widthMm(book, font);
    // Example on 215.9 mm paper with a 20 mm book code: end is 203.4, the free span is 203.4 -
    // 12.5 - 20 = 170.9, a third of that rounded up is 57, so the book starts at 12.5 + 114 =
    // 126.5.
    const double bookLeft = kLeft + 2 * std::ceil((end - kLeft - bookWidth) / 3);
    for (int page = hojas.desde; page <= hojas.hasta; ++page) {
        report::DocumentPage sheet;
        // The company box stops 1 mm before the book code, and the page number box starts 2 mm
        // after the book's measured width.
        sheet.items.push_back(text(company, kLeft, bookLeft - 1, report::Align::Left, font, "compania"));
        sheet.items.push_back(
            text(book, bookLeft, bookLeft + bookWidth + 1, report::Align::Left, font, "libro"));
        sheet.items.push_back(text(HojasNumeradas::numeroPagina(page), bookLeft + bookWidth + 2, end,
                                   report::Align::Right, font, "pagina"));
        doc.pages.push_back(std::move(sheet));
    }
    return doc;
}

} // namespace kontavo::catalog
