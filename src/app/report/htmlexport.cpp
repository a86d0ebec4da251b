/*
 * Renders chosen report pages as one standalone HTML document. Each page becomes a section sized
 * in millimetres to the paper, and each visible item becomes an absolutely positioned element at
 * its rectangle. Page numbers outside 1..pageCount are skipped without error. The embedded CSS
 * drops the grey background and shadows when printing and breaks after each section. The @page
 * rule sets the paper size with no margin, since item positions already include the page margins.
 */
#include "app/report/exports.h"

#include <cmath>

namespace kontavo::report {

namespace {

// QString::number always writes a dot as the decimal mark, whatever the locale, as CSS needs; 210
// gives "210.00mm".
QString mm(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral("mm");
}

// Builds a CSS font shorthand such as "font:bold 9pt 'Arial',sans-serif;". Single quotes are
// stripped from the family so they cannot close the quoted name, and the name is HTML-escaped
// because it lands inside a style attribute.
QString fontCss(const FontSpec &font)
{
    QString css = QStringLiteral("font:%1%2%3pt '%4',sans-serif;")
                      .arg(font.italic ? QStringLiteral("italic ") : QString(),
                           font.bold ? QStringLiteral("bold ") : QString(), QString::number(font.size),
                           QString(font.family).remove(u'\'').toHtmlEscaped());
    if (font.underline)
        css += QStringLiteral("text-decoration:underline;");
    return css;
}

} // namespace

QString toHtml(const Document &document, const QVector<int> &pages)
{
    const PageSetup &setup = document.page;
    QString out;
    out += QStringLiteral("<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n");
    out += QStringLiteral("<title>%1</title>\n").arg(document.title.toHtmlEscaped());
    // Items are flex boxes, so the l, c and r classes set horizontal alignment and text is centred
    // vertically. Left text is clipped with an ellipsis and centred text is clipped, while right
    // text is limited only by the page's own overflow:hidden.
    out += QStringLiteral("<style>\n"
                          "body{background:#8a8a8a;margin:0;padding:6mm 0}\n"
                          ".page{position:relative;background:#fff;margin:0 auto 6mm;overflow:hidden;"
                          "width:%1;height:%2;box-shadow:0 0 2mm #444}\n"
                          ".page div{position:absolute;white-space:pre;line-height:1;display:flex;align-items:center}\n"
                          ".l{justify-content:flex-start;overflow:hidden;text-overflow:ellipsis}\n"
                          ".c{justify-content:center;overflow:hidden}\n"
                          ".r{justify-content:flex-end}\n"
                          "@media print{body{background:none;padding:0}"
                          ".page{margin:0;box-shadow:none;break-after:page}}\n"
                          "@page{size:%1 %2;margin:0}\n"
                          "</style>\n</head>\n<body>\n")
               .arg(mm(setup.width()), mm(setup.height()));
    for (int p : pages) {
        // Invalid page numbers are ignored rather than reported.
        if (p < 1 || p > document.pageCount())
            continue;
        out += QStringLiteral("<section class=\"page\" id=\"p%1\">\n").arg(p);
        // Pages are numbered from 1, the vector from 0.
        for (const PlacedItem &item : document.pages[size_t(p - 1)].items) {
            const QRectF &r = item.rect;
            switch (item.kind) {
            case PlacedItem::Kind::Text: {
                // Empty text writes no element at all.
                if (item.text.isEmpty())
                    break;
                const char16_t *cls = item.align == Align::Right ? u"r" : item.align == Align::Center ? u"c" : u"l";
                out += QStringLiteral("<div class=\"%1\" style=\"left:%2;top:%3;width:%4;height:%5;%6\">%7</div>\n")
                           .arg(QString::fromUtf16(cls), mm(r.left()), mm(r.top()), mm(r.width()), mm(r.height()),
                                fontCss(item.font), item.text.toHtmlEscaped());
                break;
            }
            case PlacedItem::Kind::Line: {
                // A line is a border of a box of its extent: horizontal or vertical rules only.
                const double t = qMax(item.thickness, 0.1);
                // The longer side decides the direction, so a diagonal line is drawn as a single
                // rule along that side. A horizontal rule is moved up by half its thickness to
                // centre it on the line's y, while a vertical rule is not shifted.
                const bool horizontal = r.width() >= std::abs(r.height());
                out += QStringLiteral("<div style=\"left:%1;top:%2;width:%3;height:%4;%5:%6 solid #000\"></div>\n")
                           .arg(mm(r.left()), mm(r.top() - (horizontal ? t / 2 : 0)),
                                mm(horizontal ? r.width() : 0), mm(horizontal ? 0 : r.height()),
                                horizontal ? QStringLiteral("border-top") : QStringLiteral("border-left"), mm(t));
                break;
            }
            case PlacedItem::Kind::Picture:
                // The bytes are embedded as base64 under a generic image type, leaving the browser
                // to recognise the format.
                out += QStringLiteral("<img style=\"position:absolute;left:%1;top:%2;width:%3;height:%4\" "
                                      "src=\"data:image;base64,%5\" alt=\"\">\n")
                           .arg(mm(r.left()), mm(r.top()), mm(r.width()), mm(r.height()),
                                QString::fromLatin1(item.image.toBase64()));
                break;
            case PlacedItem::Kind::Box:
                // border-box keeps the border inside the item's rectangle; thickness 0 draws no
                // border, and an empty fill draws no background.
                out += QStringLiteral("<div style=\"left:%1;top:%2;width:%3;height:%4;box-sizing:border-box;%5%6\"></div>\n")
                           .arg(mm(r.left()), mm(r.top()), mm(r.width()), mm(r.height()),
                                item.thickness > 0 ? QStringLiteral("border:%1 solid #000;").arg(mm(item.thickness))
                                                   : QString(),
                                item.fill.isEmpty() ? QString() : QStringLiteral("background:%1;").arg(item.fill));
                break;
            }
        }
        out += QStringLiteral("</section>\n");
    }
    out += QStringLiteral("</body>\n</html>\n");
    return out;
}

} // namespace kontavo::report
