/*
 * Lays a report's bands out onto pages from the rows of its main data connection and returns a
 * Document of placed items. prepare sorts the bands by kind, checks every data item's columns, and
 * works out for each group header and footer the rows where groups open or close. run then places
 * titles, and per row the opening group headers, the details and the closing group footers, then
 * the summaries, with makeRoom starting new pages as space runs out. Page headers are placed when
 * a page starts and page footers when it is finished, but their data values are only filled in at
 * finishPage, once the page's rows are known. Page-number texts are written after the last page,
 * when the total is final.
 */
#include "app/report/layout.h"

#include "app/report/format.h"
#include "app/report/reporterror.h"
#include "app/report/rowsource.h"

#include <map>

namespace kontavo::report {

namespace {

// The rows an item of a band placement may refer to. Ranges are inclusive; last < first is empty.
struct Context
{
    // Row read by fields of the main connection; -1 means no row, and such fields print empty.
    int row = -1;
    // Rows of the enclosing group, used by Scope::Group sums and counts.
    int groupFirst = 0, groupLast = -1;
    // Rows printed on the current page so far, used by Scope::Page.
    int pageFirst = 0, pageLast = -1;
    // Last row of a Scope::Running total, which always starts at row 0.
    int runningLast = -1;
};

// A group band in use (its key is set) and the key text of every row.
struct Group
{
    const Band *band = nullptr;
    // Display text of the key column for each main row; rows whose values show the same text fall
    // into the same group.
    QVector<QString> keys;
    std::vector<char> breaks; // header: a group opens at row r; footer: a group closes after row r
    std::vector<int> span;    // header: last row of the group opened at r; footer: first row of the one closed at r
};

// Holds all layout state for one report and is meant for a single run() call, because run moves
// its Document out.
class Layouter
{
public:
    explicit Layouter(const LayoutInput &in) : m_in(in), m_report(*in.report) {}

    // prepare must run before the first page. The last finishPage must come before page numbers
    // are written, because only then is the page count final.
    Document run()
    {
        prepare();
        m_doc.reportName = m_report.name;
        m_doc.title = m_in.parameters.value(QStringLiteral("titulo"), m_report.name);
        m_doc.page = m_report.page;

        newPage();
        for (const Band *b : m_titles) {
            makeRoom(b->height);
            // Titles see the whole report as their group, and an empty page and running range.
            put(*b, Context{0, 0, m_rows - 1, 0, -1, -1});
        }
        for (int r = 0; r < m_rows; ++r) {
            for (size_t h = 0; h < m_headers.size(); ++h) {
                const Group &g = m_headers[h];
                if (!g.breaks[size_t(r)])
                    continue;
                // A header asking for a new page gets one only when the page already holds body
                // bands, so it never leaves an empty page behind.
                if (g.band->newPageBefore && m_bodyStarted)
                    newPage();
                makeRoom(heightFrom(h, r));
                // Headers take the rows before r as their running range, so a carried-forward
                // total shows the amount up to the previous group.
                Context ctx = rowContext(r, r - 1);
                ctx.groupFirst = r;
                ctx.groupLast = g.span[size_t(r)];
                put(*g.band, ctx);
                // Remembered so the header can be repeated on later pages while its group runs.
                m_open[h] = ctx;
            }
            for (const Band *b : m_details) {
                // The last line of a group takes its totals along: no total alone on a page.
                makeRoom(b == m_details.back() ? b->height + closingHeight(r) : b->height);
                put(*b, rowContext(r, r));
                // Each detail band of row r marks it printed, so page and running scopes include
                // the row.
                markPrinted(r);
            }
            // Without detail bands, rows still count as printed for page and running scopes.
            if (m_details.empty())
                markPrinted(r);
            for (const Group &g : m_footers) {
                if (!g.breaks[size_t(r)])
                    continue;
                makeRoom(g.band->height);
                Context ctx = rowContext(r, r);
                // Footer totals cover the closing group, from its first row through r.
                ctx.groupFirst = g.span[size_t(r)];
                ctx.groupLast = r;
                put(*g.band, ctx);
            }
            // Groups that end at row r stop repeating their header.
            for (size_t h = 0; h < m_headers.size(); ++h)
                if (m_open.count(h) && m_open[h].groupLast == r)
                    m_open.erase(h);
        }
        for (const Band *b : m_summaries) {
            makeRoom(b->height);
            // Summaries cover every row, and their page range ends at the page's last printed row.
            // With no rows, row is -1 and every range is empty.
            Context ctx = rowContext(m_rows - 1, m_rows - 1);
            ctx.groupFirst = 0;
            ctx.groupLast = m_rows - 1;
            ctx.pageLast = m_pageLast;
            put(*b, ctx);
        }
        finishPage();

        const QString total = QString::number(m_doc.pageCount());
        for (const auto &[page, index, pattern] : m_pageNumbers) {
            QString text = pattern;
            text.replace(QStringLiteral("{pages}"), total);
            // Page numbers count from 1: the second of five pages with "{page}/{pages}" shows 2/5.
            text.replace(QStringLiteral("{page}"), QString::number(page + 1));
            m_doc.pages[size_t(page)].items[size_t(index)].text = text;
        }
        return std::move(m_doc);
    }

private:
    [[noreturn]] void fail(const QString &what) const
    {
        throw ReportError(QStringLiteral("Informe \"%1\": %2").arg(m_report.name, what));
    }

    const RowSource *source(const QString &connection) const
    {
        // Names are looked up in lower case, so the keys of m_in.connections must be lower-case to
        // match.
        return m_in.connections.value(connection.toLower(), nullptr);
    }

    int column(const RowSource &src, const QString &connection, const QString &name) const
    {
        // Throws instead of returning -1, so text() can use columnIndex without checking it again.
        const int c = src.columnIndex(name);
        if (c < 0)
            fail(QStringLiteral("la conexión de datos \"%1\" no tiene la columna \"%2\".").arg(connection, name));
        return c;
    }

    void prepare()
    {
        m_main = source(m_report.connection);
        if (!m_main)
            fail(QStringLiteral("la conexión de datos \"%1\" no está asignada.").arg(m_report.connection));
        m_rows = m_main->rowCount();

        double pageBands = 0;
        for (const Band &b : m_report.bands) {
            switch (b.kind) {
            case BandKind::Title: m_titles.push_back(&b); break;
            // Only page header and footer heights are summed, because those take space on every
            // page.
            case BandKind::PageHeader: m_pageHeaders.push_back(&b); pageBands += b.height; break;
            case BandKind::PageFooter: m_pageFooters.push_back(&b); pageBands += b.height; break;
            case BandKind::Detail: m_details.push_back(&b); break;
            case BandKind::Summary: m_summaries.push_back(&b); break;
            case BandKind::GroupHeader:
            case BandKind::GroupFooter:
                // A group band without a key is ignored.
                if (!b.groupKey.isEmpty()) {
                    Group g{&b, keysOf(b), {}, {}};
                    (b.kind == BandKind::GroupHeader ? m_headers : m_footers).push_back(std::move(g));
                }
                break;
            }
            for (const Item &item : b.items)
                checkItem(item);
        }
        // The body height is what the page bands leave; every other band must fit in it, with 0.01
        // mm allowed for rounding.
        m_bodyHeight = m_report.page.printableHeight() - pageBands;
        if (m_bodyHeight <= 0)
            fail(QStringLiteral("los encabezados y pies de página no dejan espacio en la página."));
        for (const Band &b : m_report.bands)
            if (b.kind != BandKind::PageHeader && b.kind != BandKind::PageFooter && b.height > m_bodyHeight + 0.01)
                fail(QStringLiteral("la banda \"%1\" no cabe en una página.").arg(b.name));

        // A group opens where its key changes or an outer group (a header written earlier) opens.
        for (size_t h = 0; h < m_headers.size(); ++h) {
            Group &g = m_headers[h];
            g.breaks.assign(size_t(m_rows), 0);
            for (int r = 0; r < m_rows; ++r)
                g.breaks[size_t(r)] = r == 0 || g.keys[r] != g.keys[r - 1] || (h > 0 && m_headers[h - 1].breaks[size_t(r)]);
            g.span.assign(size_t(m_rows), m_rows - 1);
            int end = m_rows - 1;
            // Walks backwards so each row holds the last row of its group. For keys A A B, span is
            // 1 at rows 0 and 1, and 2 at row 2; only the opening rows are read later.
            for (int r = m_rows - 1; r >= 0; --r) {
                g.span[size_t(r)] = end;
                if (g.breaks[size_t(r)])
                    end = r - 1;
            }
        }
        // Footers nest the other way: the last written is the outermost.
        for (size_t f = m_footers.size(); f-- > 0;) {
            Group &g = m_footers[f];
            g.breaks.assign(size_t(m_rows), 0);
            for (int r = 0; r < m_rows; ++r)
                g.breaks[size_t(r)] = r == m_rows - 1 || g.keys[r] != g.keys[r + 1] ||
                                      (f + 1 < m_footers.size() && m_footers[f + 1].breaks[size_t(r)]);
            g.span.assign(size_t(m_rows), 0);
            int start = 0;
            // For keys A A B, span is 0 at row 1, the first row of the group closed there, and 2
            // at row 2.
            for (int r = 0; r < m_rows; ++r) {
                g.span[size_t(r)] = start;
                if (g.breaks[size_t(r)])
                    start = r + 1;
            }
        }
    }

    QVector<QString> keysOf(const Band &b) const
    {
        // Throws if the main connection has no such key column.
        const int c = column(*m_main, m_report.connection, b.groupKey);
        QVector<QString> keys(m_rows);
        for (int r = 0; r < m_rows; ++r)
            keys[r] = db::displayText(m_main->value(r, c));
        return keys;
    }

    void checkItem(const Item &item) const
    {
        // Fields are checked against their own connection. Sum and Count are checked against the
        // main one, because text() only sums main rows.
        if (item.kind == ItemKind::Field) {
            const QString conn = item.connection.isEmpty() ? m_report.connection : item.connection;
            const RowSource *src = source(conn);
            if (!src)
                fail(QStringLiteral("la conexión de datos \"%1\" no está asignada.").arg(conn));
            column(*src, conn, item.column);
        } else if (item.kind == ItemKind::Computed && !item.column.isEmpty() &&
                   (item.function == Function::Sum || item.function == Function::Count)) {
            column(*m_main, m_report.connection, item.column);
        }
    }

    // The height that must fit for header h at row r: it and the inner headers that open with
    // it, and the first detail, so that a group never starts on the last line of a page.
    double heightFrom(size_t h, int r) const
    {
        double height = 0;
        for (size_t i = h; i < m_headers.size(); ++i)
            if (m_headers[i].breaks[size_t(r)])
                height += m_headers[i].band->height;
        for (const Band *b : m_details)
            height += b->height;
        return height;
    }

    // Heights of the footers closing after row r, which the last detail band must fit along with
    // itself.
    double closingHeight(int r) const
    {
        double height = 0;
        for (const Group &g : m_footers)
            if (g.breaks[size_t(r)])
                height += g.band->height;
        return height;
    }

    Context rowContext(int row, int runningLast) const
    {
        Context ctx;
        ctx.row = row;
        // Before any row is printed on the page, the page range starts at this row.
        ctx.pageFirst = m_pageFirst < 0 ? row : m_pageFirst;
        ctx.pageLast = row;
        ctx.runningLast = runningLast;
        return ctx;
    }

    void newPage()
    {
        // The first call has no page to finish yet.
        if (!m_doc.pages.empty())
            finishPage();
        m_doc.pages.emplace_back();
        m_y = m_report.page.marginTop;
        m_pageFirst = m_pageLast = -1;
        // Running totals in page headers cover only the rows printed on earlier pages.
        m_rowsBeforePage = m_placedThrough;
        for (const Band *b : m_pageHeaders)
            placeDeferred(*b);
        // Open group headers repeat only from the second page on, below the page headers, with the
        // context they had when the group opened. m_bodyStarted is reset first, so the next
        // makeRoom never breaks a page that holds only headers.
        const bool continued = m_doc.pages.size() > 1;
        m_bodyStarted = false;
        if (continued)
            for (size_t h = 0; h < m_headers.size(); ++h)
                if (m_open.count(h) && m_headers[h].band->repeatOnNewPage)
                    put(*m_headers[h].band, m_open[h]);
    }

    void finishPage()
    {
        // Page footers stack up from the bottom margin, and the first one sits highest.
        double y = m_report.page.height() - m_report.page.marginBottom;
        for (const Band *b : m_pageFooters)
            y -= b->height;
        m_y = y;
        for (const Band *b : m_pageFooters)
            placeDeferred(*b);

        const int last = m_rows - 1;
        // Values of this page's header and footer data items are computed now, from the rows the
        // page holds.
        for (const auto &[index, band, item] : m_deferred) {
            Context ctx;
            ctx.pageFirst = m_pageFirst < 0 ? 0 : m_pageFirst;
            // A page with no printed rows gets an empty page range.
            ctx.pageLast = m_pageFirst < 0 ? -1 : m_pageLast;
            if (band->kind == BandKind::PageHeader) {
                // A header shows the page's first row or, if the page has none, the next row to
                // print, capped at the last row.
                ctx.row = m_pageFirst >= 0 ? m_pageFirst : qMin(m_placedThrough + 1, last);
                ctx.runningLast = m_rowsBeforePage;
            } else {
                // A footer shows the page's last row or, if the page has none, the last printed
                // row held within range.
                ctx.row = m_pageLast >= 0 ? m_pageLast : qMax(0, qMin(m_placedThrough, last));
                ctx.runningLast = m_placedThrough;
            }
            m_doc.pages.back().items[size_t(index)].text = text(*item, ctx);
        }
        m_deferred.clear();
    }

    // Page headers and footers: their values depend on the rows the page ends up holding.
    void placeDeferred(const Band &band)
    {
        // Where the band's items start on the page, so their text can be set later by index.
        const size_t first = m_doc.pages.back().items.size();
        put(band, Context{}, true);
        for (size_t i = 0; i < band.items.size(); ++i)
            if (band.items[i].isData() && !(band.items[i].kind == ItemKind::Computed &&
                                            band.items[i].function == Function::Page))
                m_deferred.push_back({int(first + i), &band, &band.items[i]});
        // put does not advance m_y for deferred bands, so it is done here.
        m_y += band.height;
    }

    // Starts a new page unless `needed` millimetres fit below; a page that holds only its
    // headers takes the band anyway, so an oversized group cannot loop.
    void makeRoom(double needed)
    {
        // Allows 0.001 mm of rounding before a band counts as not fitting.
        if (m_bodyStarted && m_y + needed > bodyBottom() + 0.001)
            newPage();
        m_bodyStarted = true;
    }

    void markPrinted(int row)
    {
        if (m_pageFirst < 0)
            m_pageFirst = row;
        m_pageLast = m_placedThrough = row;
    }

    double bodyBottom() const
    {
        double bottom = m_report.page.height() - m_report.page.marginBottom;
        for (const Band *b : m_pageFooters)
            bottom -= b->height;
        return bottom;
    }

    // Places the band's items at the current height and moves below it.
    // `deferred`: values are filled in when the page is finished (page headers and footers).
    void put(const Band &band, const Context &ctx, bool deferred = false)
    {
        DocumentPage &page = m_doc.pages.back();
        const double left = m_report.page.marginLeft;
        for (const Item &item : band.items) {
            PlacedItem p;
            p.band = band.name;
            p.item = item.name;
            // Item positions are relative to the band's top and the left margin.
            p.rect = QRectF(left + item.x, m_y + item.y, item.width, item.height);
            switch (item.kind) {
            case ItemKind::Line:
                p.kind = PlacedItem::Kind::Line;
                p.thickness = item.thickness;
                break;
            case ItemKind::Box:
                p.kind = PlacedItem::Kind::Box;
                p.thickness = item.thickness;
                p.fill = item.fill;
                break;
            default:
                p.kind = PlacedItem::Kind::Text;
                p.font = item.font;
                p.align = item.align;
                // Page-number items get their text later in run; with dataCleared they stay empty.
                if (item.kind == ItemKind::Computed && item.function == Function::Page) {
                    if (!item.dataCleared)
                        m_pageNumbers.push_back({int(m_doc.pages.size() - 1), int(page.items.size()), item.pattern});
                } else if (!deferred || !item.isData()) {
                    p.text = text(item, ctx);
                }
                break;
            }
            page.items.push_back(std::move(p));
        }
        if (!deferred)
            m_y += band.height;
    }

    QString text(const Item &item, const Context &ctx)
    {
        // dataCleared blanks every data item, whatever its kind.
        if (item.isData() && item.dataCleared)
            return QString();
        switch (item.kind) {
        case ItemKind::Text:
            return item.caption;
        case ItemKind::Parameter:
            return m_in.parameters.value(item.parameter.toLower());
        case ItemKind::Field: {
            const QString conn = item.connection.isEmpty() ? m_report.connection : item.connection;
            const RowSource &src = *source(conn);
            // Another connection gives its first row: a master record beside the main rows.
            const int row = sameName(conn, m_report.connection) ? ctx.row : 0;
            // A row out of range, including the -1 of a context without a row, prints empty.
            if (row < 0 || row >= src.rowCount())
                return QString();
            return formatValue(src.value(row, src.columnIndex(item.column)), item, m_in.numbers,
                               what(conn, item.column, row));
        }
        case ItemKind::Computed:
            break;
        default:
            return QString();
        }
        if (item.function == Function::Now)
            return m_in.now.toString(item.pattern);
        // Scopes narrow the default whole-report range; Running keeps first at row 0.
        int first = 0, last = m_rows - 1;
        switch (item.scope) {
        case Scope::Group: first = ctx.groupFirst; last = ctx.groupLast; break;
        case Scope::Page: first = ctx.pageFirst; last = ctx.pageLast; break;
        case Scope::Running: last = ctx.runningLast; break;
        case Scope::Report: break;
        }
        if (item.function == Function::Count) {
            // Count with no column counts rows; with a column it counts only non-null values
            // there.
            const int n = last < first ? 0 : item.column.isEmpty() ? last - first + 1 : counted(item.column, first, last);
            // The count goes through formatValue as money, so it follows the item's format and
            // blankWhenZero.
            return formatValue(QVariant::fromValue(Money::fromInteger(n)), item, m_in.numbers, QString());
        }
        const std::vector<Money> &sums = prefix(item.column);
        // The range sum is a difference of running sums: rows 2..4 give sums[5] − sums[2]. Null
        // and blank values add zero.
        const Money sum = last < first ? Money() : sums[size_t(last + 1)] - sums[size_t(first)];
        return formatValue(QVariant::fromValue(sum), item, m_in.numbers, QString());
    }

    QString what(const QString &connection, const QString &column, int row) const
    {
        return QStringLiteral("Informe \"%1\", columna \"%2\" de \"%3\", fila %4")
            .arg(m_report.name, column, connection)
            .arg(row + 1);
    }

    // Running sums of a column, so any range of rows sums in constant time.
    const std::vector<Money> &prefix(const QString &name)
    {
        // Cached by lower-case name and built over all rows on first use, so an invalid value
        // anywhere in the column throws, even outside the range asked for.
        const QString key = name.toLower();
        auto it = m_prefix.find(key);
        if (it != m_prefix.end())
            return it->second;
        const int c = m_main->columnIndex(name);
        std::vector<Money> sums(size_t(m_rows) + 1);
        for (int r = 0; r < m_rows; ++r)
            sums[size_t(r) + 1] =
                sums[size_t(r)] + exactAmount(m_main->value(r, c), what(m_report.connection, name, r)).value_or(Money());
        return m_prefix.emplace(key, std::move(sums)).first->second;
    }

    // Counts scan the range on every call; they are not cached.
    int counted(const QString &name, int first, int last) const
    {
        const int c = m_main->columnIndex(name);
        int n = 0;
        for (int r = first; r <= last; ++r)
            if (!db::isNull(m_main->value(r, c)))
                ++n;
        return n;
    }

    struct Deferred
    {
        int index;
        const Band *band;
        const Item *item;
    };
    struct PageNumber
    {
        int page;
        int index;
        QString pattern;
    };

    const LayoutInput &m_in;
    const Report &m_report;
    const RowSource *m_main = nullptr;
    int m_rows = 0;
    std::vector<const Band *> m_titles, m_pageHeaders, m_pageFooters, m_details, m_summaries;
    std::vector<Group> m_headers; // outermost first
    std::vector<Group> m_footers; // innermost first
    std::map<size_t, Context> m_open; // headers whose group is still running, for repeating
    std::map<QString, std::vector<Money>> m_prefix;
    double m_bodyHeight = 0;

    Document m_doc;
    double m_y = 0;
    bool m_bodyStarted = false;
    int m_pageFirst = -1, m_pageLast = -1, m_placedThrough = -1, m_rowsBeforePage = -1;
    std::vector<Deferred> m_deferred;
    std::vector<PageNumber> m_pageNumbers;
};

} // namespace

Document layoutReport(const LayoutInput &input)
{
    // A missing report is refused before a Layouter is built, because the constructor dereferences
    // it.
    if (!input.report)
        throw ReportError(QStringLiteral("No hay un informe seleccionado."));
    return Layouter(input).run();
}

} // namespace kontavo::report
