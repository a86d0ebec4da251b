// Excel 97-2003 workbooks (BIFF8): the globals substream (fonts, formats, cell styles, the
// sheet's name and the shared strings) followed by one worksheet substream.
#include "app/grid/gridexport.h"
#include "app/grid/spreadsheet.h"

#include <QHash>
#include <QMap>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace kontavo::grid {

namespace {

// The largest record body written; longer shared-string data is carried on in CONTINUE records.
constexpr int kMaxRecordData = 8224;
// Rows a sheet can hold, including the title row that the sheet adds.
constexpr int kMaxRows = 65536;
constexpr int kMaxColumns = 256;
// Style XFs are written ahead of the cell XFs, so the first cell XF has index 15.
constexpr int kStyleXfs = 15;
// Custom number formats are numbered from here upwards: 164, 165, and so on.
constexpr int kFirstCustomFormat = 164;

// Type codes, written in each record's header.
enum Record : quint16 {
    BOF = 0x0809,
    EOF_ = 0x000A,
    INTERFACEHDR = 0x00E1,
    MMS = 0x00C1,
    INTERFACEEND = 0x00E2,
    CODEPAGE = 0x0042,
    DSF = 0x0161,
    TABID = 0x013D,
    WINDOWPROTECT = 0x0019,
    PROTECT = 0x0012,
    PASSWORD = 0x0013,
    BACKUP = 0x0040,
    HIDEOBJ = 0x008D,
    WINDOW1 = 0x003D,
    DATEMODE = 0x0022,
    PRECISION = 0x000E,
    BOOKBOOL = 0x00DA,
    FONT = 0x0031,
    FORMAT = 0x041E,
    XF = 0x00E0,
    STYLE = 0x0293,
    USESELFS = 0x0160,
    BOUNDSHEET = 0x0085,
    COUNTRY = 0x008C,
    SST = 0x00FC,
    CONTINUE = 0x003C,
    EXTSST = 0x00FF,
    DEFCOLWIDTH = 0x0055,
    COLINFO = 0x007D,
    DIMENSIONS = 0x0200,
    NUMBER = 0x0203,
    LABELSST = 0x00FD,
    WINDOW2 = 0x023E
};

// Little-endian record bodies.
class Bytes
{
public:
    Bytes &u8(quint8 v)
    {
        data += char(v);
        return *this;
    }
    Bytes &u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        data.append(b, 2);
        return *this;
    }
    Bytes &u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        data.append(b, 4);
        return *this;
    }
    // The double's bit pattern is copied unchanged and written in little-endian order.
    Bytes &f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        char b[8];
        qToLittleEndian(bits, b);
        data.append(b, 8);
        return *this;
    }
    QByteArray data;
};

// A record is a 2-byte type and a 2-byte body length, followed by the body; an empty body, as for
// INTERFACEEND and EOF, gives a bare 4-byte header.
void record(QByteArray &stream, quint16 type, const QByteArray &body = QByteArray())
{
    Bytes header;
    header.u16(type).u16(quint16(body.size()));
    stream += header.data + body;
}

bool fitsLatin1(const QString &s)
{
    // A single character above U+00FF makes the whole string wide.
    for (QChar c : s) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

// Characters of a BIFF8 string: one byte each when all fit ("compressed"), else UTF-16LE.
QByteArray stringChars(const QString &s, bool wide)
{
    if (!wide)
        return s.toLatin1();
    Bytes b;
    for (QChar c : s)
        b.u16(c.unicode());
    return b.data;
}

QByteArray shortString(const QString &s) // one-byte length, then the flags
{
    // The length counts characters, not bytes. "Año" is 3 characters in 3 bytes with flag 0, while
    // a string containing "€" takes two bytes per character with flag 1.
    const bool wide = !fitsLatin1(s);
    Bytes b;
    b.u8(quint8(s.size())).u8(wide ? 1 : 0);
    return b.data + stringChars(s, wide);
}

QByteArray longString(const QString &s) // two-byte length, then the flags
{
    const bool wide = !fitsLatin1(s);
    Bytes b;
    b.u16(quint16(s.size())).u8(wide ? 1 : 0);
    return b.data + stringChars(s, wide);
}

QByteArray bof(quint16 kind)
{
    Bytes b;
    // The caller passes the kind: 0x0005 for the globals and 0x0010 for the worksheet.
    b.u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0).u32(0x06);
    return b.data;
}

QByteArray font(bool bold)
{
    Bytes b;
    b.u16(200);              // height in twentieths of a point
    b.u16(bold ? 1 : 0);     // bold flag: repeats the weight for older readers
    b.u16(0x7FFF);           // automatic colour
    b.u16(bold ? 700 : 400); // weight
    b.u16(0);                // no super- or subscript
    b.u32(0);                // underline, family, character set, reserved
    return b.data + shortString(QStringLiteral("Arial"));
}

QByteArray xf(quint16 fontIndex, quint16 formatIndex, bool style)
{
    Bytes b;
    b.u16(fontIndex).u16(formatIndex);
    b.u16(style ? 0xFFF5 : 0x0001); // locked; a style has no parent, a cell's parent is style 0
    b.u8(0x20).u8(0).u8(0);         // bottom-aligned, no rotation, no indent
    b.u8(style ? 0x00 : 0xFC);      // a cell style states all its attributes
    b.u32(0).u32(0).u16(0x20C0);    // no borders, automatic pattern colours
    return b.data;
}

// The cell styles the sheet uses: (bold, number format) -> XF index.
class Styles
{
public:
    // Each distinct (bold, format) pair gets one XF, numbered in order of first use. The bold
    // title style, requested first, gets 15; the next new pair gets 16.
    quint16 xfFor(bool bold, const QString &format)
    {
        const QString key = (bold ? QStringLiteral("b|") : QStringLiteral("n|")) + format;
        const auto it = m_xfs.constFind(key);
        if (it != m_xfs.constEnd())
            return it.value();
        const quint16 index = quint16(kStyleXfs + m_order.size());
        m_xfs.insert(key, index);
        // Resolving the format index here registers any custom format before write() emits it.
        m_order << qMakePair(bold, formatIndex(format));
        return index;
    }
    void write(QByteArray &globals) const
    {
        // Writes the FORMAT records in ascending index, then the style XFs, then the cell XFs in
        // m_order, so each cell XF lands at the index xfFor returned. Call this only after the
        // last xfFor.
        for (auto it = m_formats.constBegin(); it != m_formats.constEnd(); ++it) {
            Bytes b;
            b.u16(it.key());
            record(globals, FORMAT, b.data + longString(it.value()));
        }
        for (int i = 0; i < kStyleXfs; ++i)
            record(globals, XF, xf(0, 0, true));
        for (const auto &[bold, format] : m_order)
            record(globals, XF, xf(bold ? 1 : 0, format, false));
    }

private:
    quint16 formatIndex(const QString &format)
    {
        // General and the built-in formats 3 and 4 need no FORMAT record. Any other text reuses
        // its earlier index or takes the next one; "#,##0.000" becomes 164 if it is the first
        // custom format.
        if (format.isEmpty())
            return 0; // General
        if (format == QStringLiteral("#,##0"))
            return 3;
        if (format == QStringLiteral("#,##0.00"))
            return 4;
        for (auto it = m_formats.constBegin(); it != m_formats.constEnd(); ++it) {
            if (it.value() == format)
                return it.key();
        }
        const quint16 index = quint16(kFirstCustomFormat + m_formats.size());
        m_formats.insert(index, format);
        return index;
    }
    QHash<QString, quint16> m_xfs;
    QVector<QPair<bool, quint16>> m_order;
    QMap<quint16, QString> m_formats;
};

// The shared string table, split into CONTINUE records at the size limit, and its index
// (EXTSST) pointing at every bucket's first string; `globals` starts the stream, so its size
// is the offset where each record goes.
void writeStrings(QByteArray &globals, const QStringList &strings, quint32 references)
{
    // Strings per EXTSST bucket: at least 8, and more once there are over 1024 strings. For
    // example, 2000 strings give (2000+127)/128 = 16.
    const int bucket = std::max(8, int(strings.size() + 127) / 128);
    Bytes ext;
    ext.u16(quint16(bucket));
    Bytes head;
    // The SST header holds the total count of references and the count of distinct strings.
    head.u32(references).u32(quint32(strings.size()));
    QByteArray body = head.data;
    quint16 type = SST;
    const auto flush = [&] {
        record(globals, type, body);
        body.clear();
        type = CONTINUE;
    };
    for (int i = 0; i < strings.size(); ++i) {
        const QString &s = strings.at(i);
        const bool wide = !fitsLatin1(s);
        const int unit = wide ? 2 : 1;
        // A string needs its 3-byte header and at least one character in the record it starts in.
        // Otherwise the record is closed first, so the bucket offset below points into the record
        // where the string actually starts.
        if (body.size() + 3 + unit > kMaxRecordData)
            flush();
        if (i % bucket == 0) {
            // globals.size() is where the current record will be appended; adding its 4-byte
            // header and the body so far gives the string's offset in the stream. The second field
            // is the same position counted within the record.
            ext.u32(quint32(globals.size() + 4 + body.size())).u16(quint16(4 + body.size())).u16(0);
        }
        Bytes h;
        h.u16(quint16(s.size())).u8(wide ? 1 : 0);
        body += h.data;
        const QByteArray chars = stringChars(s, wide);
        qsizetype done = 0;
        while (done < chars.size()) {
            // Room is rounded down to whole characters, so a wide character never splits across
            // records.
            const qsizetype room = (kMaxRecordData - body.size()) / unit * unit;
            if (room == 0) {
                flush();
                body += char(wide ? 1 : 0); // a string carried on repeats its flags
                continue;
            }
            const qsizetype n = std::min(room, chars.size() - done);
            body += chars.mid(done, n);
            done += n;
        }
    }
    // Writes the last record; with no strings, this is an SST holding only its two counts.
    flush();
    record(globals, EXTSST, ext.data);
}

QString numberFormat(const GridCell &cell, int decimals)
{
    switch (cell.kind) {
    case CellKind::Amount:
        // 2 decimals give "#,##0.00" (built-in 4), 0 give "#,##0" (built-in 3), and 3 give a
        // custom format.
        return decimals > 0 ? QStringLiteral("#,##0.") + QString(decimals, u'0') : QStringLiteral("#,##0");
    case CellKind::Date:
        return QStringLiteral("yyyy-mm-dd");
    case CellKind::DateTime:
        return QStringLiteral("yyyy-mm-dd hh:mm:ss");
    default:
        return QString();
    }
}

} // namespace

QByteArray biffWorkbookStream(const GridTable &table, const QString &sheet)
{
    Styles styles;
    QStringList strings;
    QHash<QString, quint32> stringIndex;
    quint32 references = 0;
    // Every use counts as a reference, and equal texts share one SST index.
    const auto stringId = [&](const QString &s) {
        ++references;
        const auto it = stringIndex.constFind(s);
        if (it != stringIndex.constEnd())
            return it.value();
        const quint32 id = quint32(strings.size());
        strings << s;
        stringIndex.insert(s, id);
        return id;
    };

    // The worksheet first, so that the globals know every style and string it uses.
    QByteArray ws;
    record(ws, BOF, bof(0x0010));
    record(ws, DEFCOLWIDTH, Bytes().u16(10).data);
    const int columns = int(table.columns.size());
    for (int c = 0; c < columns; ++c) {
        qsizetype longest = table.columns.at(c).title.size();
        for (const auto &row : table.rows)
            longest = std::max(longest, row.at(c).text.size());
        // Width is in 1/256 of a character: the longest text plus 2, held to 8..60. A 7-character
        // title over 8-character amounts gives 10, so 2560. Every row must have one cell per
        // column.
        const quint16 width = quint16(std::clamp<qsizetype>(longest + 2, 8, 60) * 256);
        record(ws, COLINFO,
               Bytes().u16(quint16(c)).u16(quint16(c)).u16(width).u16(kStyleXfs).u16(0).u16(0).data);
    }
    // Used range: rows from 0 up to the data rows plus the title row (exclusive), columns from 0
    // up to the column count.
    record(ws, DIMENSIONS,
           Bytes().u32(0).u32(quint32(table.rows.size() + 1)).u16(0).u16(quint16(columns)).u16(0).data);
    const auto text = [&](int r, int c, const QString &s, bool bold) {
        record(
            ws, LABELSST,
            Bytes().u16(quint16(r)).u16(quint16(c)).u16(styles.xfFor(bold, QString())).u32(stringId(s)).data);
    };
    const auto number = [&](int r, int c, double v, const QString &format) {
        record(ws, NUMBER,
               Bytes().u16(quint16(r)).u16(quint16(c)).u16(styles.xfFor(false, format)).f64(v).data);
    };
    // Row 0 holds the bold titles, and data row r is written at r + 1. Texts are cut to 32767
    // characters.
    for (int c = 0; c < columns; ++c)
        text(0, c, table.columns.at(c).title.left(32767), true);
    for (int r = 0; r < table.rows.size(); ++r) {
        for (int c = 0; c < columns; ++c) {
            const GridCell &cell = table.rows.at(r).at(c);
            const QString format = numberFormat(cell, table.columns.at(c).decimals);
            switch (cell.kind) {
            // Empty cells write no record.
            case CellKind::Empty:
                break;
            case CellKind::Amount:
                // The exact Money becomes a double here, by dividing its units by Money::Unit.
                number(r + 1, c, double(cell.value.value<Money>().units()) / double(Money::Unit), format);
                break;
            case CellKind::Integer:
                number(r + 1, c, double(cell.value.toLongLong()), format);
                break;
            case CellKind::Real:
                number(r + 1, c, cell.value.toDouble(), format);
                break;
            case CellKind::Date:
            case CellKind::DateTime:
                // Dates become serial day numbers carrying a date format, so the sheet shows them
                // as dates.
                number(r + 1, c, spreadsheetSerial(cell.value), format);
                break;
            case CellKind::Text:
            // Booleans are written as the text the grid showed.
            case CellKind::Boolean:
                text(r + 1, c, cell.text.left(32767), false);
                break;
            }
        }
    }
    record(ws, WINDOW2, Bytes().u16(0x06B6).u16(0).u16(0).u16(0x40).u16(0).u16(0).u16(0).u32(0).data);
    record(ws, EOF_);

    QByteArray g;
    record(g, BOF, bof(0x0005));
    record(g, INTERFACEHDR, Bytes().u16(1200).data);
    record(g, MMS, Bytes().u16(0).data);
    record(g, INTERFACEEND);
    record(g, CODEPAGE, Bytes().u16(1200).data); // UTF-16
    record(g, DSF, Bytes().u16(0).data);
    record(g, TABID, Bytes().u16(1).data);
    record(g, WINDOWPROTECT, Bytes().u16(0).data);
    record(g, PROTECT, Bytes().u16(0).data);
    record(g, PASSWORD, Bytes().u16(0).data);
    record(g, BACKUP, Bytes().u16(0).data);
    record(g, HIDEOBJ, Bytes().u16(0).data);
    record(g, WINDOW1,
           Bytes().u16(0).u16(0).u16(0x3000).u16(0x1E00).u16(0x0038).u16(0).u16(0).u16(1).u16(0x0258).data);
    record(g, DATEMODE, Bytes().u16(0).data); // days counted from 1900
    record(g, PRECISION, Bytes().u16(1).data);
    record(g, BOOKBOOL, Bytes().u16(0).data);
    // Fonts 0 to 3 (index 4 does not exist in the format); 1 is the bold of the titles.
    record(g, FONT, font(false));
    record(g, FONT, font(true));
    record(g, FONT, font(false));
    record(g, FONT, font(false));
    // Writes every FORMAT and XF the worksheet asked for, after the fonts those XFs point to.
    styles.write(g);
    record(g, STYLE, Bytes().u16(0x8000).u8(0).u8(0xFF).data); // built-in "Normal" on XF 0
    record(g, USESELFS, Bytes().u16(1).data);
    // Position of BOUNDSHEET's first body field, just past the 4-byte header. That field holds the
    // worksheet's offset; it is written as 0 and filled in once the globals are complete.
    const qsizetype sheetOffsetAt = g.size() + 4;
    record(g, BOUNDSHEET, Bytes().u32(0).u8(0).u8(0).data + shortString(sheet));
    record(g, COUNTRY, Bytes().u16(1).u16(57).data);
    writeStrings(g, strings, references);
    record(g, EOF_);
    // The worksheet follows the globals directly, so its offset is the globals' final size.
    qToLittleEndian(quint32(g.size()), g.data() + sheetOffsetAt);
    return g + ws;
}

bool xlsBytes(const GridTable &table, const QString &sheet, QByteArray *bytes, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // On failure, *bytes is left untouched and *error is set only when a pointer is given.
    if (!isValidSheetName(sheet))
        return fail(QStringLiteral("nombre de hoja no válido: ") + sheet);
    // The title row counts, so 65536 data rows fail while 65535 pass.
    if (table.rows.size() + 1 > kMaxRows)
        return fail(QStringLiteral("un libro .xls admite hasta 65.536 filas; guarde como .xlsx"));
    if (table.columns.size() > kMaxColumns)
        return fail(QStringLiteral("un libro .xls admite hasta 256 columnas; guarde como .xlsx"));
    *bytes = compoundFile(biffWorkbookStream(table, sheet));
    return true;
}

} // namespace kontavo::grid
