/*
 * Turns a GridTable into the bytes of each save-dialog format and writes them to disk. The text,
 * CSV, HTML and RTF builders return the whole file as a QByteArray. writeTable picks a builder by
 * ExportFormat and hands its bytes to saveBytes, which writes through QSaveFile so a failed write
 * leaves no partial file. The spreadsheet formats go through xlsBytes and writeXlsx with a sheet
 * name instead. The dialog helpers rely on ExportFormat's values running from Text to Xlsx in
 * dialog order.
 */
#include "app/grid/gridexport.h"

#include "app/grid/spreadsheet.h"

#include <QSaveFile>

namespace kontavo::grid {

namespace {

// Put before the text and CSV exports only; the HTML page declares its charset in a meta tag
// instead.
const QByteArray kBom("\xEF\xBB\xBF");

// Quotes a field only when it holds a comma, quote, CR or LF, and doubles any inner quotes: `a,b`
// becomes `"a,b"` and `say "hi"` becomes `"say ""hi"""`. Other text passes unchanged.
QString csvQuoted(QString text)
{
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r')) {
        text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        text = u'"' + text + u'"';
    }
    return text;
}

// Plain numbers for machines: amounts with '.' and no grouping ("-1234567.89").
QString csvField(const GridCell &cell, int decimals)
{
    // Amount cells are written from their Money value with the column's decimals rather than from
    // the displayed text, so the CSV carries no thousands grouping. Every other kind uses
    // cell.text.
    return csvQuoted(cell.kind == CellKind::Amount ? cell.value.value<Money>().toString(decimals)
                                                   : cell.text);
}

QString htmlEscaped(const QString &text)
{
    // toHtmlEscaped covers <, >, & and the double quote; the apostrophe is added here. CRLF is
    // replaced before a lone LF so a Windows line break yields one <br>, not two.
    QString out = text.toHtmlEscaped();
    out.replace(u'\'', QStringLiteral("&#39;"));
    out.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    out.replace(u'\n', QStringLiteral("<br>"));
    return out;
}

// Characters beyond ASCII as \'xx (Latin-1, the same in code page 1252) or \uN?, so any
// reader shows them whatever its own code page.
QByteArray rtfEscaped(const QString &text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (c == u'\n') {
            out += "\\line ";
        } else if (c == u'\r') {
            // CR is dropped, so CRLF ends up as a single \line.
            continue;
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c < 0x80) {
            out += char(c);
        } else if (c >= 0xA0 && c <= 0xFF) {
            // The Latin-1 range goes out as one \'xx hex escape; for example U+00E9 becomes \'e9.
            out += "\\'" + QByteArray::number(int(c), 16).rightJustified(2, '0');
        } else {
            out += "\\u" + QByteArray::number(int(qint16(c))) + '?';
        }
    }
    return out;
}

int longestText(const GridTable &table, int column)
{
    qsizetype longest = table.columns.at(column).title.size();
    for (const auto &row : table.rows)
        longest = std::max(longest, row.at(column).text.size());
    if (table.hasFooter())
        longest = std::max(longest, table.footer.at(column).text.size());
    // The cap of 80 characters bounds the width rtfBytes derives from this count.
    return int(std::min<qsizetype>(longest, 80));
}

bool saveBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // Data goes to a temporary file that replaces `path` only on commit. If the open fails, the
    // write comes up short or the commit fails, nothing replaces `path`, and `error`, when given,
    // gets QSaveFile's message.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

QString extension(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Text:
        return QStringLiteral("txt");
    case ExportFormat::Csv:
        return QStringLiteral("csv");
    case ExportFormat::Html:
        return QStringLiteral("htm");
    case ExportFormat::Rtf:
        return QStringLiteral("rtf");
    case ExportFormat::Xls:
        return QStringLiteral("xls");
    case ExportFormat::Xlsx:
        return QStringLiteral("xlsx");
    }
    return QString();
}

QString filterLabel(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Text:
        return QStringLiteral("Archivo texto (*.txt)");
    case ExportFormat::Csv:
        return QStringLiteral("Valores separados por comas (*.csv)");
    case ExportFormat::Html:
        return QStringLiteral("Archivo HTML (*.htm)");
    case ExportFormat::Rtf:
        return QStringLiteral("Texto con formato (*.rtf)");
    case ExportFormat::Xls:
        return QStringLiteral("Libro de Microsoft Excel (*.xls)");
    case ExportFormat::Xlsx:
        return QStringLiteral("Libro de Microsoft Excel (*.xlsx)");
    }
    return QString();
}

QStringList exportFilters(bool withXlsx)
{
    QStringList filters;
    // Counts through the enum's integer values from Text to Xls, or to Xlsx when asked, so the
    // formats must stay contiguous and in dialog order.
    for (int f = int(ExportFormat::Text); f <= int(withXlsx ? ExportFormat::Xlsx : ExportFormat::Xls); ++f)
        filters << filterLabel(ExportFormat(f));
    return filters;
}

QString withExtension(const QString &name, ExportFormat format)
{
    const QString suffix = u'.' + extension(format);
    return name.endsWith(suffix, Qt::CaseInsensitive) ? name : name + suffix;
}

QString defaultSheetName()
{
    return QStringLiteral("Sheet1");
}

bool isValidSheetName(const QString &name)
{
    // Empty names, names over 31 characters and names starting or ending with an apostrophe are
    // refused before the character check.
    if (name.isEmpty() || name.size() > 31 || name.startsWith(u'\'') || name.endsWith(u'\''))
        return false;
    for (QChar c : name) {
        if (QStringLiteral("[]:*?/\\").contains(c))
            return false;
    }
    return true;
}

QByteArray textBytes(const GridTable &table)
{
    // No quoting in plain text: tabs and line breaks inside a cell become spaces.
    const auto clean = [](QString s) {
        // CRLF becomes one space first, so a Windows line break inside a cell does not turn into
        // two spaces.
        s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        for (QChar &c : s) {
            if (c == u'\t' || c == u'\n' || c == u'\r')
                c = u' ';
        }
        return s;
    };
    QStringList lines;
    QStringList header;
    for (const GridColumn &c : table.columns)
        header << clean(c.title);
    lines << header.join(u'\t');
    for (const auto &row : table.rows) {
        QStringList cells;
        for (const GridCell &cell : row)
            cells << clean(cell.text);
        lines << cells.join(u'\t');
    }
    // Every line ends in CRLF, the last one included; the footer row is not written.
    return kBom + (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

QByteArray csvBytes(const GridTable &table)
{
    QString out;
    QStringList header;
    for (const GridColumn &c : table.columns)
        header << csvQuoted(c.title);
    out += header.join(u',') + QStringLiteral("\r\n");
    for (const auto &row : table.rows) {
        QStringList cells;
        // Cell i takes column i's decimals, so each row needs one cell per column.
        for (int i = 0; i < row.size(); ++i)
            cells << csvField(row.at(i), table.columns.at(i).decimals);
        out += cells.join(u',') + QStringLiteral("\r\n");
    }
    return kBom + out.toUtf8();
}

QByteArray htmlBytes(const GridTable &table)
{
    QString out;
    out += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") +
           htmlEscaped(table.title) + QStringLiteral("</title>\n");
    out +=
        QStringLiteral("<style>\ntable { border-collapse: collapse; font-family: Arial, sans-serif; "
                       "font-size: 10pt; }\nth, td { border: 1px solid #999; padding: 2px 6px; }\n"
                       "th { background: #e0e0e0; }\n.n { text-align: right; }\n"
                       "tfoot td { font-weight: bold; }\n</style>\n</head>\n<body>\n<table>\n<thead>\n<tr>");
    for (const GridColumn &c : table.columns)
        out += (c.numeric ? QStringLiteral("<th class=\"n\">") : QStringLiteral("<th>")) +
               htmlEscaped(c.title) + QStringLiteral("</th>");
    out += QStringLiteral("</tr>\n</thead>\n<tbody>\n");
    const auto writeRow = [&](const QVector<GridCell> &row) {
        out += QStringLiteral("<tr>");
        for (int i = 0; i < row.size(); ++i)
            out +=
                (table.columns.at(i).numeric ? QStringLiteral("<td class=\"n\">") : QStringLiteral("<td>")) +
                htmlEscaped(row.at(i).text) + QStringLiteral("</td>");
        out += QStringLiteral("</tr>\n");
    };
    for (const auto &row : table.rows)
        writeRow(row);
    out += QStringLiteral("</tbody>\n");
    if (table.hasFooter()) {
        out += QStringLiteral("<tfoot>\n");
        writeRow(table.footer);
        out += QStringLiteral("</tfoot>\n");
    }
    out += QStringLiteral("</table>\n</body>\n</html>\n");
    return out.toUtf8();
}

QByteArray rtfBytes(const GridTable &table)
{
    // Column widths in twips from the longest text; about 130 twips a character at 10 points, bold included.
    QByteArray rowDef = "\\trowd\\trgaph60\\trleft0";
    int right = 0;
    for (int i = 0; i < table.columns.size(); ++i) {
        // Each column adds to the running right edge in twips, since \cellx is measured from the
        // row's left. A 10-character column adds 10*130+300 = 1600. Three characters give 690,
        // which is raised to 900. The 80-character cap gives 10700, which is lowered to 7000.
        right += qBound(900, longestText(table, i) * 130 + 300, 7000);
        rowDef += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                  "\\clbrdrr\\brdrs\\brdrw10\\cellx" +
                  QByteArray::number(right);
    }
    rowDef += '\n';
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n"
                     "\\viewkind4\\f0\\fs20\n";
    // Every row repeats the same row definition, so all rows share the same column edges and
    // borders. Bold rows turn \b off again before each \cell.
    const auto writeRow = [&](const QVector<QString> &texts, bool bold) {
        out += rowDef;
        for (int i = 0; i < texts.size(); ++i) {
            out += "\\pard\\intbl";
            out += table.columns.at(i).numeric ? "\\qr" : "\\ql";
            out += bold ? "\\b " : " ";
            out += rtfEscaped(texts.at(i));
            out += bold ? "\\b0\\cell\n" : "\\cell\n";
        }
        out += "\\row\n";
    };
    QVector<QString> header;
    for (const GridColumn &c : table.columns)
        header << c.title;
    writeRow(header, true);
    const auto texts = [](const QVector<GridCell> &row) {
        QVector<QString> t;
        for (const GridCell &c : row)
            t << c.text;
        return t;
    };
    for (const auto &row : table.rows)
        writeRow(texts(row), false);
    if (table.hasFooter())
        writeRow(texts(table.footer), true);
    out += "\\pard\\par\n}\n";
    return out;
}

bool writeTable(const GridTable &table, const QString &path, ExportFormat format, const QString &sheet,
                QString *error)
{
    // Only the Xls and Xlsx branches use the sheet name. For Xls, a failure while building the
    // bytes returns before any file is opened.
    const QString sheetName = sheet.isEmpty() ? defaultSheetName() : sheet;
    switch (format) {
    case ExportFormat::Text:
        return saveBytes(path, textBytes(table), error);
    case ExportFormat::Csv:
        return saveBytes(path, csvBytes(table), error);
    case ExportFormat::Html:
        return saveBytes(path, htmlBytes(table), error);
    case ExportFormat::Rtf:
        return saveBytes(path, rtfBytes(table), error);
    case ExportFormat::Xls: {
        QByteArray bytes;
        if (!xlsBytes(table, sheetName, &bytes, error))
            return false;
        return saveBytes(path, bytes, error);
    }
    case ExportFormat::Xlsx:
        return writeXlsx(table, path, sheetName, error);
    }
    return false;
}

} // namespace kontavo::grid
