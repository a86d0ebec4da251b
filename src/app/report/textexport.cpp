/*
 * Writes a laid-out document as plain text or RTF, and routes HTML and PDF to their own writers.
 * Text and RTF both start from rowsOf. It groups a page's text items and horizontal rules into
 * lines by their top, sorts the lines top to bottom, and sorts the items in each line left to
 * right. toPlainText maps millimetres to character columns and to blank lines at six per inch.
 * toRtf maps them to tab stops and exact line heights in twips. writeDocument resolves the page
 * selection, picks the converter and writes through QSaveFile.
 */
#include "app/report/exports.h"

#include "app/report/painter.h"
#include "app/report/reporterror.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace kontavo::report {

namespace {

constexpr double kSameLine = 1.2;      // mm: items whose tops differ less share a line
constexpr double kTextLine = 25.4 / 6; // mm: six lines an inch, the listing printer's pitch
// 1440 twips make an inch of 25.4 mm, so 1 mm is about 56.7 twips.
constexpr double kTwipsPerMm = 1440 / 25.4;

// The items of a page that make one line of text. Rules get lines of their own, so that a
// rule over a total never overwrites its figures.
struct TextRow
{
    // The top, in mm, of the first item that opened the line; later items are compared against it.
    double top = 0;
    // The tallest item's height, or 0.5 mm for a rule line.
    double height = 0;
    bool rule = false;
    std::vector<const PlacedItem *> items;
};

bool isRule(const PlacedItem &item)
{
    // A line with almost no height and a positive width is horizontal. Vertical lines never count
    // as rules and are left out of text output.
    return item.kind == PlacedItem::Kind::Line && std::abs(item.rect.height()) < 0.01 && item.rect.width() > 0;
}

std::vector<TextRow> rowsOf(const DocumentPage &page)
{
    std::vector<const PlacedItem *> items;
    for (const PlacedItem &item : page.items)
        if ((item.kind == PlacedItem::Kind::Text && !item.text.trimmed().isEmpty()) || isRule(item))
            items.push_back(&item);
    // A stable sort keeps page order among items with equal tops.
    std::stable_sort(items.begin(), items.end(),
                     [](const PlacedItem *a, const PlacedItem *b) { return a->rect.top() < b->rect.top(); });
    std::vector<TextRow> rows;
    for (const PlacedItem *item : items) {
        const bool rule = isRule(*item);
        TextRow *row = nullptr;
        // The loop looks back from the newest line while its top is within kSameLine of this
        // item's top, and skips lines of the other kind. A rule and a text at the same height
        // therefore land on separate lines. Example: tops of 50.0 and 50.8 share a line, but 51.3
        // starts a new one, since 1.3 is not under 1.2. Comparing with the line's first top keeps
        // a chain of items from drifting down.
        for (auto it = rows.rbegin(); it != rows.rend() && item->rect.top() - it->top < kSameLine; ++it)
            if (it->rule == rule) {
                row = &*it;
                break;
            }
        if (!row) {
            rows.push_back(TextRow{item->rect.top(), 0, rule, {}});
            row = &rows.back();
        }
        row->items.push_back(item);
        row->height = qMax(row->height, rule ? 0.5 : item->rect.height());
    }
    std::stable_sort(rows.begin(), rows.end(), [](const TextRow &a, const TextRow &b) { return a.top < b.top; });
    // Left to right within a line, so later writes in toPlainText go to columns further right.
    for (TextRow &row : rows)
        std::stable_sort(row.items.begin(), row.items.end(),
                         [](const PlacedItem *a, const PlacedItem *b) { return a->rect.left() < b->rect.left(); });
    return rows;
}

QString oneLine(const QString &text)
{
    QString s = text;
    // A newline or tab inside one item would break the column layout of the line.
    for (QChar &c : s)
        if (c == u'\n' || c == u'\r' || c == u'\t')
            c = u' ';
    return s;
}

void writeAt(QString &line, int column, const QString &text)
{
    // Negative columns clamp to 0. The line is padded with spaces as needed, and the text then
    // overwrites whatever occupied those cells.
    column = qMax(0, column);
    if (line.size() < column + text.size())
        line.append(QString(column + text.size() - line.size(), u' '));
    line.replace(column, text.size(), text);
}

QString rtfText(const QString &text)
{
    QString out;
    for (const QChar c : oneLine(text)) {
        const ushort u = c.unicode();
        if (c == u'\\' || c == u'{' || c == u'}')
            out += u'\\' + QString(c);
        else if (u >= 0x20 && u < 0x7f)
            out += c;
        else if (u >= 0xa0 && u <= 0xff) // the same code in Latin-1 and Windows-1252
            out += QStringLiteral("\\'%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            out += QStringLiteral("\\u%1?").arg(qint16(u));
    }
    return out;
}

int twips(double mm)
{
    // lround rounds halves away from zero.
    return int(std::lround(mm * kTwipsPerMm));
}

} // namespace

QString toPlainText(const Document &document, const QVector<int> &pages)
{
    const PageSetup &setup = document.page;
    const int columns = setup.columnsForText();
    // Each character cell is the printable width divided by the columns. For example, 180 mm over
    // 90 columns gives 2 mm, and an item 25 mm right of the left margin maps to column 13 (12.5
    // rounded).
    const double charWidth = setup.printableWidth() / columns;
    const auto col = [&](double x) { return int(std::lround((x - setup.marginLeft) / charWidth)); };

    QString out;
    bool firstPage = true;
    for (int p : pages) {
        // Page numbers outside the document are skipped without error.
        if (p < 1 || p > document.pageCount())
            continue;
        // A form feed separates pages but does not precede the first.
        if (!firstPage)
            out += u'\f';
        firstPage = false;
        double previousTop = -1;
        for (const TextRow &row : rowsOf(document.pages[size_t(p - 1)])) {
            if (previousTop >= 0) {
                // The gap in text lines, minus the line itself. A 12.7 mm gap is 3 lines and gives
                // 2 blank lines; gaps under 1.5 lines give none.
                const int blanks = int(std::lround((row.top - previousTop) / kTextLine)) - 1;
                for (int i = 0; i < blanks; ++i)
                    out += u'\n';
            }
            previousTop = row.top;
            QString line;
            for (const PlacedItem *item : row.items) {
                const int start = col(item->rect.left()), end = col(item->rect.right());
                const int width = qMax(1, end - start);
                if (row.rule) {
                    // A second rule over the same columns makes a double rule, as under a grand total.
                    QString rule(width, item->thickness >= 0.4 ? u'=' : u'-');
                    // Where the line already holds a character under this rule, that cell becomes
                    // '='. A second rule at the same height therefore prints as a double rule; a
                    // rule of 0.4 mm or thicker starts as '='.
                    for (int i = 0; i < width && start + i < line.size(); ++i)
                        if (line.at(start + i) != u' ')
                            rule[i] = u'=';
                    writeAt(line, start, rule);
                    continue;
                }
                const QString text = oneLine(item->text);
                // Character cells are coarser than the printed glyphs: a text that would touch
                // the one before it moves one cell right, so words never run together.
                const bool touches = start > 0 && start <= line.size() && line.at(start - 1) != u' ';
                const int from = touches ? start + 1 : start;
                const int room = qMax(1, end - from);
                switch (item->align) {
                case Align::Left:
                    writeAt(line, from, text.left(room));
                    break;
                case Align::Right:
                    // Right-aligned text is not cut; it ends at the item's right column and may
                    // start left of it. For example, end 20 with "1.234,56" starts at column 12.
                    writeAt(line, end - text.size(), text);
                    break;
                case Align::Center: {
                    const QString cut = text.left(room);
                    // The cut text is centred in the room left. With room 10 and 4 characters, it
                    // starts 3 cells after from.
                    writeAt(line, from + (room - cut.size()) / 2, cut);
                    break;
                }
                }
            }
            // Trailing spaces come from padding and are dropped from every line.
            while (line.endsWith(u' '))
                line.chop(1);
            out += line + u'\n';
        }
    }
    return out;
}

QByteArray toRtf(const Document &document, const QVector<int> &pages)
{
    const PageSetup &setup = document.page;
    QStringList families;
    // The font table lists the families of the selected pages' text items in order of first use; a
    // family's position becomes its \fN number.
    for (int p : pages)
        if (p >= 1 && p <= document.pageCount())
            for (const PlacedItem &item : document.pages[size_t(p - 1)].items)
                if (item.kind == PlacedItem::Kind::Text && !families.contains(item.font.family))
                    families << item.font.family;
    if (families.isEmpty())
        families << FontSpec().family;

    // Code page 1252 matches the \'hh escapes rtfText writes for 0xA0 to 0xFF.
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl");
    for (int i = 0; i < families.size(); ++i)
        out += QStringLiteral("{\\f%1\\fswiss %2;}").arg(i).arg(rtfText(families.at(i)));
    out += QStringLiteral("}\n{\\info{\\title %1}}\n").arg(rtfText(document.title));
    out += QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6%7\n")
               .arg(twips(setup.width()))
               .arg(twips(setup.height()))
               .arg(twips(setup.marginLeft))
               .arg(twips(setup.marginRight))
               .arg(twips(setup.marginTop))
               .arg(twips(setup.marginBottom))
               .arg(setup.landscape ? QStringLiteral("\\landscape") : QString());

    // A negative \sl value fixes the line height exactly, rather than setting a minimum; heights
    // under 20 twips (1 pt) are raised to 20.
    const auto exactHeight = [](double mm) { return QStringLiteral("\\sl-%1\\slmult0").arg(qMax(20, twips(mm))); };
    bool firstPage = true;
    for (int p : pages) {
        if (p < 1 || p > document.pageCount())
            continue;
        if (!firstPage)
            out += QStringLiteral("\\page\n");
        firstPage = false;
        const std::vector<TextRow> rows = rowsOf(document.pages[size_t(p - 1)]);
        // A gap of more than half a millimetre above the first line becomes an empty 1 pt
        // paragraph of that exact height.
        if (!rows.empty() && rows.front().top - setup.marginTop > 0.5)
            out += QStringLiteral("\\pard\\plain%1\\fs2\\par\n").arg(exactHeight(rows.front().top - setup.marginTop));
        for (size_t r = 0; r < rows.size(); ++r) {
            const TextRow &row = rows[r];
            // Each line is as tall as the distance to the next, so the page keeps its shape.
            const double height = r + 1 < rows.size() ? rows[r + 1].top - row.top : row.height;
            if (row.rule) {
                const PlacedItem &rule = *row.items.front();
                // A rule is an empty paragraph whose bottom border is indented from both margins
                // to span the rule. Its width is clamped to 1 to 75 twips.
                out += QStringLiteral("\\pard\\plain%1\\li%2\\ri%3\\brdrb\\brdrs\\brdrw%4\\fs2\\par\n")
                           .arg(exactHeight(height))
                           .arg(twips(rule.rect.left() - setup.marginLeft))
                           .arg(twips(setup.width() - setup.marginRight - rule.rect.right()))
                           .arg(qBound(1, twips(rule.thickness), 75));
                continue;
            }
            QString stops, text;
            int lastStop = -1;
            for (const PlacedItem *item : row.items) {
                double at = item->rect.left();
                QString kind;
                if (item->align == Align::Right) {
                    at = item->rect.right();
                    kind = QStringLiteral("\\tqr");
                } else if (item->align == Align::Center) {
                    at = item->rect.center().x();
                    kind = QStringLiteral("\\tqc");
                }
                // Tab stops must grow; one that does not is nudged past the previous.
                const int stop = qMax(lastStop + 1, twips(at - setup.marginLeft));
                lastStop = stop;
                stops += QStringLiteral("%1\\tx%2").arg(kind).arg(stop);
                QString style = QStringLiteral("\\f%1\\fs%2").arg(families.indexOf(item->font.family))
                                    .arg(int(std::lround(item->font.size * 2)));
                if (item->font.bold)
                    style += QStringLiteral("\\b");
                if (item->font.italic)
                    style += QStringLiteral("\\i");
                if (item->font.underline)
                    style += QStringLiteral("\\ul");
                // Each item is preceded by a tab, including the first, so every item moves to its
                // own stop.
                text += QStringLiteral("\\tab{%1 %2}").arg(style, rtfText(item->text));
            }
            out += QStringLiteral("\\pard\\plain%1%2\n%3\\par\n").arg(exactHeight(height), stops, text);
        }
    }
    out += QStringLiteral("}\n");
    return out.toLatin1(); // every character beyond ASCII is escaped above
}

void writeDocument(const Document &document, const QString &path, FileFormat format, const PageSelection &selection)
{
    const QVector<int> pages = selection.pagesOf(document.pageCount());
    // A selection that names no existing page fails before any file is touched.
    if (pages.isEmpty())
        throw ReportError(QStringLiteral("Ninguna de las páginas elegidas existe: el informe tiene %1.")
                              .arg(document.pageCount()));
    // PDF output is written by writePdf straight to the path, so it bypasses the QSaveFile step
    // below.
    if (format == FileFormat::Pdf) {
        writePdf(document, path, pages);
        return;
    }
    QByteArray bytes;
    switch (format) {
    case FileFormat::Html: bytes = toHtml(document, pages).toUtf8(); break;
    case FileFormat::Rtf: bytes = toRtf(document, pages); break;
    case FileFormat::Text: bytes = toPlainText(document, pages).toUtf8(); break;
    case FileFormat::Pdf: break;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failure at
    // open, write or commit leaves the old file in place and throws with the file's error text.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ReportError(QStringLiteral("No se pudo escribir el archivo \"%1\": %2")
                              .arg(QFileInfo(path).absoluteFilePath(), file.errorString()));
}

} // namespace kontavo::report
