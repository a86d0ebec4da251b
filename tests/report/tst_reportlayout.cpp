/*
 * Exercises the report layout engine through its plain-text rendering and its placed items. A
 * ledger is built once in initTestCase and only read afterwards; most tests make a fresh example
 * run from it, lay it out, and walk the text with Reader, whose expectations must appear in
 * document order. Other tests parse a small project from JSON and call layoutReport directly, so
 * they can check bands, page breaks and running sums item by item. The remaining data-driven tests
 * cover amount and date formatting, page-selection parsing and the errors raised when a binding
 * does not match the report.
 */
#include "app/report/exports.h"
#include "app/report/format.h"
#include "app/report/projectfile.h"
#include "app/report/reporterror.h"
#include "ledger.h"

#include <QDate>
#include <QRegularExpression>
#include <QTest>

using namespace kontavo;
using namespace kontavo::report;
using namespace kontavo::report::testing;

namespace {

// Wraps Money::fromScaled with a scale of 2; pageAndRunningSumsAddUp uses it to build its row
// values.
Money cents(qint64 value)
{
    return Money::fromScaled(value, 2);
}

// The text output of a document, one list of lines per page.
QVector<QStringList> textPages(const Document &doc, const PageSelection &selection = {})
{
    // toPlainText separates pages with form feeds, so splitting on '\f' gives one string per page,
    // then '\n' gives its lines; everyPageHasHeaderAndItsNumber relies on the default selection
    // yielding every page.
    QVector<QStringList> pages;
    for (const QString &page : toPlainText(doc, selection.pagesOf(doc.pageCount())).split(u'\f'))
        pages.append(page.split(u'\n'));
    return pages;
}

// Walks the lines of the whole report in order, each expectation after the previous one.
class Reader
{
public:
    // All pages are concatenated into one list, so an expectation may match across a page break
    // and page boundaries are not kept.
    explicit Reader(const QVector<QStringList> &pages)
    {
        for (const QStringList &p : pages)
            m_lines += p;
    }

    // The first line from the current place whose words start with `lead` and contain `rest`.
    QString next(const QStringList &lead, const QStringList &rest = {})
    {
        // The search starts at m_at, just past the previous match, so each call consumes lines.
        // `lead` must match the leading words exactly and in order, while each word of `rest` may
        // sit anywhere in the line but must equal a whole word.
        for (int i = m_at; i < m_lines.size(); ++i) {
            const QStringList w = words(m_lines.at(i));
            // A line with fewer words than `lead` yields a shorter list and so never matches.
            if (w.mid(0, lead.size()) != lead)
                continue;
            bool all = true;
            for (const QString &r : rest)
                all = all && w.contains(r);
            if (all) {
                m_at = i + 1;
                return m_lines.at(i);
            }
        }
        // No match leaves m_at where it was; callers test the result with isEmpty.
        return QString();
    }

    // Unlike next, counts over every line regardless of m_at.
    int count(const QStringList &lead) const
    {
        int n = 0;
        for (const QString &l : m_lines)
            if (words(l).mid(0, lead.size()) == lead)
                ++n;
        return n;
    }

private:
    QStringList m_lines;
    int m_at = 0;
};

// Turns a name into the list of words that a matching line must contain.
QStringList split(const QString &text)
{
    return words(text);
}

} // namespace

// Each test builds its own run, so changes made through the runner do not carry over to other
// tests.
class TestReportLayout : public QObject
{
    Q_OBJECT

    std::vector<LedgerLine> ledger;

private slots:
    void initTestCase()
    {
        // Enough lines for several pages: 4 accounts, 3 third parties each, 16 movements each.
        ledger = makeLedger(4, 3, 16);
    }

    void ledgerPrintsGroupsSumsAndTotals()
    {
        // layout returns an empty optional when nothing is printed, hence the check before
        // dereferencing.
        auto run = exampleRun(ledger);
        const std::optional<Document> doc = run->runner.layout();
        QVERIFY(doc);
        // At least three pages, so that group breaks and repeated headers across pages are
        // exercised.
        QVERIFY2(doc->pageCount() >= 3, qPrintable(QString::number(doc->pageCount())));
        Reader text(textPages(*doc));

        const auto accounts = runsBy(ledger, [](const LedgerLine &l) { return l.cuenta; });
        // The third-party key includes the account, so the same third party in two accounts gives
        // two runs, each nested inside its account's run.
        const auto parties = runsBy(ledger, [](const LedgerLine &l) { return l.cuenta + u'|' + l.nit; });
        Money debit, credit;
        // The party index carries over between accounts; the inner loop consumes only the runs
        // that start at or before the current account's last line.
        size_t party = 0;
        for (const Run &account : accounts) {
            const LedgerLine &head = ledger[size_t(account.first)];
            // The account header starts with "Cuenta" and its code, and carries the account name
            // and the opening balance.
            QVERIFY2(!text.next({QStringLiteral("Cuenta"), head.cuenta}, split(head.nomCuenta) << pesos(head.inicial)).isEmpty(),
                     qPrintable(head.cuenta));
            for (; party < parties.size() && parties[party].first <= account.last; ++party) {
                const Run &p = parties[party];
                const LedgerLine &first = ledger[size_t(p.first)];
                QVERIFY2(!text.next({QStringLiteral("Tercero"), first.nit}, split(first.nomTercero)).isEmpty(),
                         qPrintable(p.key));
                for (int i = p.first; i <= p.last; ++i) {
                    const LedgerLine &l = ledger[size_t(i)];
                    // fecha is held as yyyyMMdd text and printed as dd/MM/yyyy, e.g. "20240131"
                    // becomes "31/01/2024".
                    const QString date = l.fecha.mid(6, 2) + u'/' + l.fecha.mid(4, 2) + u'/' + l.fecha.left(4);
                    // A line with a zero debit is expected to show its credit as the amount.
                    const Money amount = l.debito.isZero() ? l.credito : l.debito;
                    QVERIFY2(!text.next({date, l.tipo, l.prefijo, l.numero}, {pesos(amount), pesos(l.saldo)}).isEmpty(),
                             qPrintable(l.concepto));
                }
                QVERIFY2(!text.next({QStringLiteral("Total"), QStringLiteral("tercero"), first.nit},
                                    {pesos(p.debito), pesos(p.credito)})
                              .isEmpty(),
                         qPrintable(p.key));
            }
            // The account total also shows the balance of the account's last line as its closing
            // balance.
            QVERIFY2(!text.next({QStringLiteral("Total"), QStringLiteral("cuenta"), head.cuenta},
                                {pesos(account.debito), pesos(account.credito), pesos(ledger[size_t(account.last)].saldo)})
                          .isEmpty(),
                     qPrintable(account.key));
            // The grand totals are accumulated from the account runs, so they must match the sum
            // of every account total.
            debit += account.debito;
            credit += account.credito;
        }
        QVERIFY(!text.next({QStringLiteral("TOTAL"), QStringLiteral("GENERAL")}, {pesos(debit), pesos(credit)}).isEmpty());
        // The closing count of movements equals the number of ledger lines.
        QVERIFY(!text.next({QStringLiteral("Movimientos:"), QString::number(ledger.size())}).isEmpty());
        // One third-party total per run of a third party inside an account, even where the
        // same third party ends one account and opens the next.
        QCOMPARE(size_t(text.count({QStringLiteral("Total"), QStringLiteral("tercero")})), parties.size());
        QCOMPARE(size_t(text.count({QStringLiteral("Total"), QStringLiteral("cuenta")})), accounts.size());
    }

    void everyPageHasHeaderAndItsNumber()
    {
        auto run = exampleRun(ledger);
        const Document doc = *run->runner.layout();
        const QVector<QStringList> pages = textPages(doc);
        QCOMPARE(pages.size(), doc.pageCount());
        for (int p = 0; p < pages.size(); ++p) {
            const QString page = pages.at(p).join(u'\n');
            QVERIFY(page.contains(kCompany));
            QVERIFY(page.contains(kTitle));
            // The print stamp must be identical on every page.
            QVERIFY(page.contains(QStringLiteral("15/07/2024 09:30")));
            QVERIFY(page.contains(QStringLiteral("Usuario: ") + kUser));
            // endsWith, because the footer line may carry other text before the page number.
            const QString number = QStringLiteral("Página %1 de %2").arg(p + 1).arg(doc.pageCount());
            // The number sits at the foot, after every other line of the page.
            QVERIFY2(pages.at(p).filter(QStringLiteral("Página")).size() == 1, qPrintable(page));
            QVERIFY2(pages.at(p).filter(QStringLiteral("Página")).front().endsWith(number), qPrintable(number));
            // A group that goes on to a new page shows its account again on top.
            if (p > 0)
                QVERIFY2(!pages.at(p).filter(QStringLiteral("Cuenta ")).isEmpty(), qPrintable(page));
        }
    }

    // Figures end where their column title ends; a shifted column is a broken ledger.
    void figuresAlignUnderTheirTitles()
    {
        auto run = exampleRun(ledger);
        const Document doc = *run->runner.layout();
        const QStringList first = textPages(doc).front();
        const QString titles = first.filter(QStringLiteral("Concepto")).front();
        // A column ends one past its title's last character: the title's index plus its length,
        // e.g. 6 for "Débito" and 7 for "Crédito".
        const int debitEnd = titles.indexOf(QStringLiteral("Débito")) + 6;
        const int creditEnd = titles.indexOf(QStringLiteral("Crédito")) + 7;
        const int balanceEnd = titles.indexOf(QStringLiteral("Saldo")) + 5;
        int checked = 0;
        for (const LedgerLine &l : ledger) {
            // value(0) gives an empty string when the voucher number is not on the first page, and
            // that movement is skipped.
            const QString line = first.filter(l.numero).value(0);
            if (line.isEmpty())
                continue;
            const QString amount = pesos(l.debito.isZero() ? l.credito : l.debito);
            // A debit must end under "Débito" and a credit under "Crédito"; indexOf takes the
            // first occurrence of the amount on the line.
            QCOMPARE(line.indexOf(amount) + amount.size(), l.debito.isZero() ? creditEnd : debitEnd);
            // lastIndexOf, because the balance is the rightmost figure and its text may equal the
            // amount.
            QCOMPARE(line.lastIndexOf(pesos(l.saldo)) + pesos(l.saldo).size(), balanceEnd);
            ++checked;
        }
        // More than twenty lines checked, so the test cannot pass on a page with almost no
        // movements.
        QVERIFY(checked > 20);
    }

    // A group never opens on the last line of a page: its first movement follows it.
    void groupHeadersKeepWithTheirFirstLine()
    {
        auto run = exampleRun(ledger);
        const Document doc = *run->runner.layout();
        for (const QStringList &page : textPages(doc)) {
            // Blank lines, the page-number footer and rule lines made only of '-', '=' and spaces
            // are dropped, leaving the last printed content line.
            QStringList body;
            for (const QString &l : page)
                if (!l.trimmed().isEmpty() && !l.contains(QStringLiteral("Página")) &&
                    !QRegularExpression(QStringLiteral("^[-= ]+$")).match(l).hasMatch())
                    body << l;
            const QStringList last = words(body.last());
            QVERIFY2(last.value(0) != QLatin1String("Cuenta") && last.value(0) != QLatin1String("Tercero"),
                     qPrintable(body.last()));
        }
    }

    // Whatever the length of the first group, a page never ends on a group header and never
    // starts with a total: each goes with a line of its group.
    void groupsKeepTheirHeaderAndTotalWithALine()
    {
        // An A5 page with a page header, a group header on G marked to repeat, a detail, a group
        // footer summing V and a page footer with the page numbers.
        const Project project = parseProject(R"({"format":"kontavo-informes","version":1,"reports":[{
            "name":"Grupos","connection":"R","page":{"size":"A5","margins":{"left":10,"top":10,"right":10,"bottom":10}},
            "bands":[
             {"name":"enc","kind":"pageHeader","height":8,"items":[{"text":"Encabezado"}]},
             {"name":"grupo","kind":"groupHeader","group":"G","repeat":true,"height":7,"items":[{"field":"G"}]},
             {"name":"det","kind":"detail","height":5,"items":[{"field":"V"}]},
             {"name":"total","kind":"groupFooter","group":"G","height":6,"items":[{"sum":"V"}]},
             {"name":"pie","kind":"pageFooter","height":6,"items":[{"page":"{page}/{pages}"}]}]}]})",
                                             QStringLiteral("grupos"));
        // Growing the first group from 1 to 45 rows moves its end across every position on a page,
        // so each possible break point is hit at least once.
        for (int firstGroup = 1; firstGroup <= 45; ++firstGroup) {
            MemoryRows rows({QStringLiteral("G"), QStringLiteral("V")});
            // Rows below firstGroup go to A, the next five to B and the last seven to C; with
            // firstGroup 3, rows 0–2 are A, 3–7 B and 8–14 C. V is the row index as an amount.
            for (int i = 0; i < firstGroup + 12; ++i)
                rows.append({i < firstGroup ? QStringLiteral("A") : i < firstGroup + 5 ? QStringLiteral("B") : QStringLiteral("C"),
                             QVariant::fromValue(Money::fromInteger(i))});
            LayoutInput in;
            in.report = &project.reports.front();
            in.connections.insert(QStringLiteral("r"), &rows);
            const Document doc = layoutReport(in);
            int details = 0;
            for (int p = 0; p < doc.pageCount(); ++p) {
                QStringList body; // the bands placed between the page's header and footer
                // Every band in this project has a single item, so each placed item stands for one
                // placement of its band.
                for (const PlacedItem &item : doc.pages[size_t(p)].items)
                    if (item.band != QLatin1String("enc") && item.band != QLatin1String("pie"))
                        body << item.band;
                details += body.count(QStringLiteral("det"));
                const QString where = QStringLiteral("group of %1, page %2: %3").arg(firstGroup).arg(p + 1).arg(body.join(u' '));
                // A page that ends on a group header would separate the header from its first
                // line.
                QVERIFY2(!body.isEmpty() && body.last() != QLatin1String("grupo"), qPrintable(where));
                // Only a repeated header may come before the first line of a page.
                const int firstDetail = body.indexOf(QStringLiteral("det"));
                QVERIFY2(firstDetail >= 0 && !body.mid(0, firstDetail).contains(QStringLiteral("total")), qPrintable(where));
            }
            // The detail count over all pages equals the row count, so no row is lost or printed
            // twice in total.
            QCOMPARE(details, rows.rowCount());
        }
    }

    void captionReplacedByName()
    {
        auto run = exampleRun(ledger);
        run->runner.page(QStringLiteral("auxiliar.Page1"))
            .text(QStringLiteral("Text1"))
            .setCaption(QStringLiteral("Auxiliar por cuenta NIIF"));
        // Only the first page is rendered; the caption is checked there.
        const QString text = toPlainText(*run->runner.layout(), {1});
        QVERIFY(text.contains(QStringLiteral("Auxiliar por cuenta NIIF")));
        QVERIFY(!text.contains(QStringLiteral("Libro auxiliar por cuenta y tercero")));
    }

    void clearedDataFieldPrintsNothing()
    {
        auto run = exampleRun(ledger);
        // After its data field is cleared, the company item prints nothing; the title, a separate
        // item, still prints. Two pages are checked, so the repeated header is covered too.
        run->runner.page(QStringLiteral("Auxiliar.Page1")).text(QStringLiteral("Compania")).clearDataField();
        const QString text = toPlainText(*run->runner.layout(), {1, 2});
        QVERIFY(!text.contains(kCompany));
        QVERIFY(text.contains(kTitle));
    }

    // Clearing a band's group key stops that grouping; setting one groups by another column.
    void groupKeysSetAndCleared_data()
    {
        // `cleared` names the bands whose group key is removed; `accountKey` is the column then
        // given to the account header and its total.
        QTest::addColumn<QStringList>("cleared");
        QTest::addColumn<QString>("accountKey");
        QTest::newRow("as designed") << QStringList{} << "CUENTA";
        QTest::newRow("no third-party groups") << QStringList{"tercero", "tottercero"} << "CUENTA";
        QTest::newRow("no third-party header") << QStringList{"tercero"} << "CUENTA";
        QTest::newRow("outer group by voucher type") << QStringList{} << "TIPOCOMP";
        QTest::newRow("no account groups") << QStringList{"cuenta", "total"} << "CUENTA";
    }

    void groupKeysSetAndCleared()
    {
        QFETCH(QStringList, cleared);
        QFETCH(QString, accountKey);
        auto run = exampleRun(ledger);
        PageAdjuster page = run->runner.page(QStringLiteral("Auxiliar.Page1"));
        for (const QString &band : cleared)
            page.band(band).clearGroupKey();
        // Unless the account bands are cleared, both get accountKey; in the "as designed" row they
        // are set back to CUENTA.
        if (!cleared.contains(QStringLiteral("cuenta"))) {
            page.band(QStringLiteral("cuenta")).setGroupKey(accountKey);
            page.band(QStringLiteral("total")).setGroupKey(accountKey);
        }
        const Reader text(textPages(*run->runner.layout()));

        const bool accountsShown = !cleared.contains(QStringLiteral("cuenta"));
        // Groups follow the key's runs; an outer group also closes the inner ones.
        const auto accountKeyOf = [&](const LedgerLine &l) { return accountKey == QLatin1String("CUENTA") ? l.cuenta : l.tipo; };
        const auto accounts = runsBy(ledger, accountKeyOf);
        // Without account groups, third-party runs split on the third party alone.
        const auto parties = runsBy(ledger, [&](const LedgerLine &l) {
            return (accountsShown ? accountKeyOf(l) : QString()) + u'|' + l.nit;
        });
        QCOMPARE(size_t(text.count({QStringLiteral("Total"), QStringLiteral("cuenta")})), accountsShown ? accounts.size() : 0);
        // Third-party footers are only counted away when "tottercero" is cleared; with just the
        // header cleared, the totals still print.
        QCOMPARE(size_t(text.count({QStringLiteral("Total"), QStringLiteral("tercero")})),
                 cleared.contains(QStringLiteral("tottercero")) ? 0 : parties.size());
        // Headers count once per group, plus their repetitions at the top of continued pages.
        const int headers = text.count({QStringLiteral("Tercero")});
        // Headers may exceed the runs, because a repeated header is printed again on each
        // continued page.
        if (cleared.contains(QStringLiteral("tercero")))
            QCOMPARE(headers, 0);
        else
            QVERIFY(size_t(headers) >= parties.size());
    }

    void pageAndRunningSumsAddUp()
    {
        // A page footer with the page's sum and the running sum ("van"), a header with what
        // came before ("viene").
        const Project project = parseProject(R"({"format":"kontavo-informes","version":1,"reports":[{
            "name":"Sumas","connection":"R","page":{"size":"A5","margins":{"left":10,"top":10,"right":10,"bottom":10}},
            "bands":[
             {"name":"enc","kind":"pageHeader","height":5,"items":[
               {"text":"Viene","width":30},{"name":"viene","sum":"V","scope":"running","x":40,"width":40,"align":"right"}]},
             {"name":"det","kind":"detail","height":5,"items":[{"field":"V","format":"amount","x":40,"width":40,"align":"right"}]},
             {"name":"pie","kind":"pageFooter","height":10,"items":[
               {"text":"Pagina","height":5,"width":30},{"name":"pagina","sum":"V","x":40,"width":40,"height":5,"align":"right"},
               {"text":"Van","y":5,"height":5,"width":30},{"name":"van","sum":"V","scope":"running","x":40,"y":5,"width":40,"height":5,"align":"right"}]}]}]})",
                                             QStringLiteral("sumas"));
        // in.connections holds a raw pointer, so the shared rows must outlive layoutReport and the
        // loop that reads them back.
        auto rows = std::make_shared<MemoryRows>(QStringList{QStringLiteral("V")});
        Money total;
        // Ninety-five rows, each a multiple of cents(123457), enough to fill at least three pages.
        for (int i = 1; i <= 95; ++i) {
            const Money v = cents(qint64(i) * 123457);
            rows->append({QVariant::fromValue(v)});
            total += v;
        }
        LayoutInput in;
        in.report = &project.reports.front();
        in.connections.insert(QStringLiteral("r"), rows.get());
        const Document doc = layoutReport(in);
        QVERIFY(doc.pageCount() >= 3);

        Money carried, pagesTotal;
        int row = 0;
        // On each page, "viene" must equal the sum of all earlier pages (zero on the first),
        // "pagina" the sum of this page's detail rows, and "van" the two added together.
        for (const DocumentPage &page : doc.pages) {
            QString viene, pagina, van;
            Money onPage;
            for (const PlacedItem &item : page.items) {
                if (item.item == QLatin1String("viene"))
                    viene = item.text;
                else if (item.item == QLatin1String("pagina"))
                    pagina = item.text;
                else if (item.item == QLatin1String("van"))
                    van = item.text;
                else if (item.band == QLatin1String("det"))
                    onPage += rows->value(row++, 0).value<Money>();
            }
            QCOMPARE(viene, pesos(carried));
            QCOMPARE(pagina, pesos(onPage));
            carried += onPage;
            pagesTotal += onPage;
            QCOMPARE(van, pesos(carried));
        }
        // All 95 rows were placed exactly once, and the page sums add up to the data's total.
        QCOMPARE(row, 95);
        QCOMPARE(pagesTotal, total);
    }

    void emptyMainConnectionShowsTheMessageAndPrintsNothing()
    {
        // With no rows and the empty check on, layout returns nothing and the prompter receives
        // exactly one info message.
        auto run = exampleRun({});
        QVERIFY(!run->runner.layout());
        QCOMPARE(run->prompter.log, QStringList{QStringLiteral("info: No hay datos que cumplan con los rangos indicados.")});
    }

    // Some statements print without rows: one page, its headers, zero totals.
    void withoutTheEmptyCheckAnEmptyReportHasOnePage()
    {
        auto run = exampleRun({});
        // With the check off, an empty report is laid out instead of being refused.
        run->runner.setCheckEmpty(false);
        const std::optional<Document> doc = run->runner.layout();
        QVERIFY(doc);
        QVERIFY(run->prompter.log.isEmpty());
        QCOMPARE(doc->pageCount(), 1);
        Reader text(textPages(*doc));
        QVERIFY(!text.next({QStringLiteral("Fecha")}).isEmpty());
        QVERIFY(!text.next({QStringLiteral("TOTAL"), QStringLiteral("GENERAL")}, {pesos(Money()), pesos(Money())}).isEmpty());
        QVERIFY(!text.next({QStringLiteral("Movimientos:"), QStringLiteral("0")}).isEmpty());
        // The page number "1 de 1" is on the same line that starts with the user name.
        QVERIFY(!text.next({QStringLiteral("Usuario:")}, {QStringLiteral("1"), QStringLiteral("de")}).isEmpty());
        QCOMPARE(text.count({QStringLiteral("Cuenta")}), 0);
    }

    void bindingMistakesAreNamed_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("droppedColumn");
        QTest::addColumn<QString>("mention");
        // The first row binds the rows under another name, leaving RAuxiliar unbound, so the error
        // must name it; the other rows each drop one column. An empty column name is not found, so
        // nothing is dropped.
        QTest::newRow("connection not bound") << "ROtra" << "" << "RAuxiliar";
        QTest::newRow("field column missing") << "RAuxiliar" << "NOMTERCERO" << "NOMTERCERO";
        QTest::newRow("group key missing") << "RAuxiliar" << "NIT" << "NIT";
        QTest::newRow("summed column missing") << "RAuxiliar" << "CREDITO" << "CREDITO";
    }

    void bindingMistakesAreNamed()
    {
        QFETCH(QString, connection);
        QFETCH(QString, droppedColumn);
        QFETCH(QString, mention);
        auto run = exampleRun(ledger);
        QStringList columns = ledgerColumns();
        const int dropped = columns.indexOf(droppedColumn);
        if (dropped >= 0)
            columns.removeAt(dropped);
        auto rows = std::make_shared<MemoryRows>(columns);
        for (const LedgerLine &l : ledger) {
            db::Row r = ledgerRow(l);
            if (dropped >= 0)
                r.removeAt(dropped);
            rows->append(r);
        }
        // RAuxiliar is unbound first, so the layout sees only the rows bound under `connection`.
        run->runner.bind(QStringLiteral("RAuxiliar"), nullptr);
        run->runner.bind(connection, rows);
        try {
            run->runner.layout();
            // Reached only if layout returned without throwing.
            QFAIL("no error");
        } catch (const ReportError &e) {
            // The message must name both the missing item and the report.
            QVERIFY2(e.message().contains(mention) && e.message().contains(QStringLiteral("Auxiliar")),
                     qPrintable(e.message()));
        }
    }

    void floatingPointAmountsAreRefused()
    {
        auto run = exampleRun({});
        auto rows = std::make_shared<MemoryRows>(ledgerColumns());
        db::Row r = ledgerRow(makeLedger(1, 1, 1).front());
        // A floating-point value in an amount column must raise ReportError rather than be rounded
        // into an amount.
        r[ledgerColumns().indexOf(QStringLiteral("DEBITO"))] = 12.5;
        rows->append(r);
        run->runner.bind(QStringLiteral("RAuxiliar"), rows);
        QVERIFY_THROWS_EXCEPTION(ReportError, run->runner.layout());
    }

    void amountsAreFormatted_data()
    {
        QTest::addColumn<qint64>("units"); // ten-thousandths
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        // With ten-thousandths, -49 is -0,0049 and rounds to 0,00 with no sign; 50 rounds away
        // from zero to 0,01; 9999999950 is 999.999,995 and rounds up to 1.000.000,00; 15005000 is
        // 1.500,5 and rounds to 1.501 with no decimals.
        QTest::newRow("zero") << qint64(0) << 2 << "0,00";
        QTest::newRow("below a cent rounds to zero, no sign") << qint64(-49) << 2 << "0,00";
        QTest::newRow("half a cent goes away from zero") << qint64(50) << 2 << "0,01";
        QTest::newRow("negative half") << qint64(-50) << 2 << "-0,01";
        QTest::newRow("hundreds") << qint64(9999900) << 2 << "999,99";
        QTest::newRow("thousands") << qint64(12345600) << 2 << "1.234,56";
        QTest::newRow("rounding adds a group") << qint64(9999999950) << 2 << "1.000.000,00";
        QTest::newRow("negative millions") << qint64(-12345678901234) << 2 << "-1.234.567.890,12";
        QTest::newRow("no decimals") << qint64(15005000) << 0 << "1.501";
        QTest::newRow("four decimals") << qint64(12345) << 4 << "1,2345";
    }

    void amountsAreFormatted()
    {
        QFETCH(qint64, units);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(formatAmount(Money::fromUnits(units), decimals, NumberStyle{}), expected);
        // A style whose output uses ',' for grouping and '.' for decimals.
        const NumberStyle english{u',', u'.'};
        QString swapped = expected;
        // The expected text for this style comes from swapping every '.' and ',' in the default
        // expectation.
        for (QChar &c : swapped)
            c = c == u'.' ? u',' : c == u',' ? u'.' : c;
        QCOMPARE(formatAmount(Money::fromUnits(units), decimals, english), swapped);
    }

    void datesAreFormatted_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        // yyyyMMdd text is reformatted even with month 13; a QDate is formatted with the pattern;
        // text that is not a date comes back unchanged; a null value gives an empty string.
        QTest::newRow("accounting text") << QVariant(QStringLiteral("20240131")) << "dd/MM/yyyy" << "31/01/2024";
        QTest::newRow("closing period") << QVariant(QStringLiteral("20241331")) << "dd/MM/yyyy" << "31/13/2024";
        QTest::newRow("date value") << QVariant(QDate(2024, 2, 29)) << "yyyy-MM-dd" << "2024-02-29";
        QTest::newRow("not a date") << QVariant(QStringLiteral("2024-1")) << "dd/MM/yyyy" << "2024-1";
        QTest::newRow("null") << QVariant() << "dd/MM/yyyy" << "";
    }

    void datesAreFormatted()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(formatDate(value, pattern), expected);
    }

    void pageSelections_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<QVector<int>>("pages");
        QTest::addColumn<bool>("valid");
        // Pages come back ascending and without repeats, and pages past the end are dropped; a
        // valid selection may yield no pages, while zero, a backward range, words and empty input
        // do not parse.
        QTest::newRow("one") << "3" << 5 << QVector<int>{3} << true;
        QTest::newRow("list and range") << "4, 1-2" << 5 << QVector<int>{1, 2, 4} << true;
        QTest::newRow("overlaps once") << "2-4,3" << 5 << QVector<int>{2, 3, 4} << true;
        QTest::newRow("beyond the end") << "2-9" << 3 << QVector<int>{2, 3} << true;
        QTest::newRow("none exists") << "7" << 3 << QVector<int>{} << true;
        QTest::newRow("zero") << "0" << 3 << QVector<int>{} << false;
        QTest::newRow("backwards") << "3-1" << 3 << QVector<int>{} << false;
        QTest::newRow("words") << "todas" << 3 << QVector<int>{} << false;
        QTest::newRow("empty") << "" << 3 << QVector<int>{} << false;
    }

    void pageSelections()
    {
        QFETCH(QString, typed);
        QFETCH(int, pageCount);
        QFETCH(QVector<int>, pages);
        QFETCH(bool, valid);
        const auto selection = PageSelection::parse(typed);
        QCOMPARE(bool(selection), valid);
        if (selection)
            QCOMPARE(selection->pagesOf(pageCount), pages);
    }

    void selectedPagesOnly()
    {
        auto run = exampleRun(ledger);
        const Document doc = *run->runner.layout();
        // The selected pages keep their numbering from the whole document in their footers.
        const QVector<QStringList> pages = textPages(doc, PageSelection::range(2, 3));
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages.at(0).join(u'\n').contains(QStringLiteral("Página 2 de %1").arg(doc.pageCount())));
        QVERIFY(pages.at(1).join(u'\n').contains(QStringLiteral("Página 3 de %1").arg(doc.pageCount())));
    }
};

QTEST_MAIN(TestReportLayout)
#include "tst_reportlayout.moc"
