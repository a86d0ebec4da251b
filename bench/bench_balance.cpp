// The trial balance on a generated company book (by default 100 000 lines: vouchers of 20 lines
// plus the NIIF lines of one in four, over two years of thirteen periods): one month of the second
// year at every level of the account structure, read from the stored balances, and the same
// figures summed from the lines in the same run. Prints a table (warm medians, ms) and the ratio;
// exits non-zero when any row differs from the lines.
//   bench_balance [--lines N] [--per L] [--repeat R] [--conserve]
#include "app/db/procedures.h"
#include "benchbook.h"
#include "reports/model/balances.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <vector>

using namespace kontavo;
using namespace kontavo::bench;

namespace {

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Takes the vector by value, so sorting leaves the caller's times alone. For an even count it
// picks the upper middle value (four times give v[2]), and an empty vector gives 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The three amounts of one trial-balance row. Equality compares all three exactly, because the
// stored balances must match the lines to the cent.
struct Figures
{
    Money inicial, debitos, creditos;
    bool operator==(const Figures &o) const
    {
        return inicial == o.inicial && debitos == o.debitos && creditos == o.creditos;
    }
};

// A NULL sum or column reads as a zero Money, so it compares equal to a code with no movement.
Money money(const db::Value &v)
{
    return db::isNull(v) ? Money() : v.value<Money>();
}

// The month's figures of every code at every level, summed from the lines: balance-sheet
// accounts from the first line on, result accounts from the year's first period.
QHash<QString, Figures> fromLines(Connection &c, bool niif, int ano, int mes, const QVector<int> &lengths)
{
    // For 2025 and 6 this gives "202506". The text bounds "20250600" and "20250699" then bracket
    // every yyyymmdd date of the month, and "20250000" opens the year.
    const QString month = QStringLiteral("%1%2").arg(ano).arg(mes, 2, 10, QLatin1Char('0'));
    // Lines dated before the month add to the opening balance as debit minus credit, and lines
    // inside it add to debits and credits apart. Codes starting 4 to 7 count only from the year's
    // start, and all other codes count from the first line.
    const db::QueryResult r = c.select(
        QStringLiteral("select d.CUEN_COD, "
                       "sum(iif(e.ENCO_FECHA < :M0, d.CODE_DEBITO - d.CODE_CREDITO, 0)), "
                       "sum(iif(e.ENCO_FECHA >= :M0, d.CODE_DEBITO, 0)), sum(iif(e.ENCO_FECHA >= :M0, d.CODE_CREDITO, 0)) "
                       "from %1 d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC "
                       "where e.ENCO_FECHA <= :M9 and (e.ENCO_FECHA >= :Y0 or substring(d.CUEN_COD from 1 for 1) "
                       "not between '4' and '7') group by d.CUEN_COD")
            .arg(niif ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE")),
        {{QStringLiteral("M0"), month + QStringLiteral("00")},
         {QStringLiteral("M9"), month + QStringLiteral("99")},
         {QStringLiteral("Y0"), QString::number(ano) + QStringLiteral("0000")}});
    QHash<QString, Figures> out;
    for (const db::Row &row : r.rows) {
        // Trimmed so padded codes match the trimmed CODIGO the report returns.
        const QString account = row.value(0).toString().trimmed();
        // Each line adds into every prefix level, so lengths {1,2,4,6} turn "110505" into "1",
        // "11", "1105" and "110505". The lengths ascend, so once a code is too short no deeper
        // level can fit and the loop stops.
        for (int length : lengths) {
            if (account.size() < length)
                break;
            Figures &f = out[account.left(length)];
            f.inicial += money(row.value(1));
            f.debitos += money(row.value(2));
            f.creditos += money(row.value(3));
        }
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int lines = 100000, per = 20, repeat = 7;
    const QStringList args = app.arguments();
    auto option = [&args](const char *name, int &value) {
        const int at = args.indexOf(QLatin1String(name));
        if (at >= 0 && at + 1 < args.size())
            value = args.at(at + 1).toInt();
    };
    option("--lines", lines);
    option("--per", per);
    option("--repeat", repeat);
    if (lines < 100 || per < 2 || repeat < 1) {
        std::fprintf(stderr, "uso: bench_balance [--lines N>=100] [--per L>=2] [--repeat R]\n");
        return 2;
    }
    // One voucher in four carries NIIF lines too: 1.25 lines per statutory line.
    const int vouchers = std::max(1, int(qint64(lines) * 4 / (qint64(per) * 5)));

    QTemporaryDir dir;
    dir.setAutoRemove(!args.contains(QLatin1String("--conserve")));
    QTextStream out(stdout);
    Book book = freshBook(dir.filePath(QStringLiteral("balance.fdb")));
    Connection &c = *book.c;
    QElapsedTimer load;
    load.start();
    // Each voucher is dated by Writer::dateOf from its number and the total. With the defaults,
    // vouchers is 100000 × 4 / (20 × 5) = 4000, and 4000 × 20 × 1.25 gives back the 100000 lines
    // asked for.
    bulkLoad(book, vouchers, per, [vouchers](int n) { return Writer::dateOf(n, vouchers, false); },
             QStringLiteral("202401"));
    const double loadSeconds = ms(load) / 1000;
    const db::ConnectionSettings settings = c.settings();
    // Reopening with the same settings times the reports on an attachment of their own, not on the
    // one that did the load.
    c.close();
    c.open(settings);
    const qint64 totalLines = c.scalar(QStringLiteral("select count(*) from COMPROBANTE_DETALLE")).toLongLong() +
                              c.scalar(QStringLiteral("select count(*) from COMPROBANTE_DETALLE_NIIF")).toLongLong();
    const qint64 balanceRows = c.scalar(QStringLiteral("select count(*) from SALDOS_MES_CUENTA")).toLongLong();

    QVector<int> lengths;
    // ESTR_DIGITOS holds each level's own digits, so they are summed into cumulative lengths: 1,
    // 1, 2 and 2 give 1, 2, 4 and 6. The order by ESTR_NIVEL keeps them ascending, which fromLines
    // relies on.
    for (const db::Row &r : c.select(QStringLiteral("select ESTR_DIGITOS from ESTRUCTURA order by ESTR_NIVEL")).rows)
        lengths << (lengths.isEmpty() ? 0 : lengths.last()) + r.value(0).toInt();
    const int levels = int(lengths.size());
    const int ano = 2025, mes = 6;

    out << "bench_balance: " << totalLines << " lines (" << vouchers << " vouchers), " << balanceRows
        << " stored account balances, loaded in " << QString::number(loadSeconds, 'f', 1) << " s\n";
    out << "month " << ano << "-" << mes << ", warm median of " << repeat << " runs (ms)\n";
    out << "book  level  rows  balance_ms\n";
    bool agree = true;
    // Indexed by the niif flag, with 0 for the statutory book and 1 for NIIF. Holds the deepest
    // level's median, the denominator of the printed ratio.
    double deepest[2] = {0, 0};
    for (const bool niif : {false, true}) {
        for (int level = 1; level <= levels; ++level) {
            const reports::ConsultaBalance q{QString::number(ano), mes, level, niif, true};
            db::QueryResult r;
            {
                const db::ProcedureQuery s = q.sentencia(c);
                r = c.select(s.sql, s.params); // the first call compiles the procedures
            }
            std::vector<double> times;
            for (int k = 0; k < repeat; ++k) {
                QElapsedTimer t;
                t.start();
                const db::ProcedureQuery s = q.sentencia(c);
                r = c.select(s.sql, s.params);
                times.push_back(ms(t));
            }
            if (level == levels)
                deepest[niif] = median(times);
            // The row count shown comes from the last timed run.
            out << (niif ? "NIIF  " : "2649  ") << qSetFieldWidth(5) << level << qSetFieldWidth(6) << r.rows.size()
                << qSetFieldWidth(12) << QString::number(median(times), 'f', 1) << qSetFieldWidth(0) << "\n";
        }
        // Every row of the deepest level against the lines, and no code of the lines missing.
        std::vector<double> lineTimes;
        QHash<QString, Figures> expected;
        // The sum over the lines is slow, so it runs a third as often, but at least once: the
        // default 7 repeats give 2 runs.
        for (int k = 0; k < std::max(1, repeat / 3); ++k) {
            QElapsedTimer t;
            t.start();
            expected = fromLines(c, niif, ano, mes, lengths);
            lineTimes.push_back(ms(t));
        }
        // The report is called with level 0 here, and each of its rows is checked against
        // expected, which holds codes of every level.
        const db::ProcedureQuery s = reports::ConsultaBalance{QString::number(ano), mes, 0, niif, true}.sentencia(c);
        const db::QueryResult r = c.select(s.sql, s.params);
        int shown = 0;
        for (const db::Row &row : r.rows) {
            const QString code = row.value(r.column(QStringLiteral("CODIGO"))).toString().trimmed();
            const Figures got{money(row.value(r.column(QStringLiteral("INICIAL")))),
                              money(row.value(r.column(QStringLiteral("DEBITOS")))),
                              money(row.value(r.column(QStringLiteral("CREDITOS"))))};
            ++shown;
            // A code that the lines lack reads as zero Figures through value(), so such a row
            // passes only when all three of its amounts are zero.
            if (!(expected.value(code) == got)) {
                agree = false;
                std::fprintf(stderr, "%s %s differs from its lines\n", niif ? "NIIF" : "2649", qPrintable(code));
            }
        }
        // The row loop only checks report rows against the lines. Comparing the count of codes
        // with any non-zero figure to the rows shown also catches codes the report leaves out.
        int nonZero = 0;
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            if (!(it.value() == Figures{}))
                ++nonZero;
        if (nonZero != shown) {
            agree = false;
            std::fprintf(stderr, "%s: %d codes from the lines, %d rows\n", niif ? "NIIF" : "2649", nonZero, shown);
        }
        // The max with 0.001 keeps a zero median from dividing by zero.
        out << (niif ? "NIIF" : "2649") << " summed from the lines: " << QString::number(median(lineTimes), 'f', 1)
            << " ms, " << QString::number(median(lineTimes) / std::max(0.001, deepest[niif]), 'f', 1)
            << " x the trial balance at the deepest level\n";
    }
    if (!dir.autoRemove())
        out << "database kept in " << dir.path() << "\n";
    out << (agree ? "figures agree with the lines\n" : "FIGURES DIFFER FROM THE LINES\n");
    out.flush();
    return agree ? 0 : 1;
}
