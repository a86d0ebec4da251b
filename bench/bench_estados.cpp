// The balance sheet and the every-level trial balance of December on a generated company book (by
// default 100 000 lines over two years of thirteen periods), read from the stored balances, and
// the same trial balance summed from the lines. Prints warm medians (ms) and the ratio; exits
// non-zero when the sheet does not balance or a class differs from its lines.
//   bench_estados [--lines N] [--per L] [--repeat R]
#include "app/db/procedures.h"
#include "benchbook.h"
#include "reports/model/balances.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <vector>

using namespace kontavo;
using namespace kontavo::bench;

namespace {

// Converts a column value to Money, giving a zero Money for a null, so an absent or null NETO or
// FINAL adds and compares as zero.
Money money(const db::Value &v)
{
    return db::isNull(v) ? Money() : v.value<Money>();
}

// Warm median of `repeat` runs after one that compiles the statements.
double timed(int repeat, const std::function<void()> &run)
{
    // This untimed first call compiles the statements on the fresh attachment, so only the warm
    // runs enter the median.
    run();
    std::vector<double> v;
    for (int k = 0; k < repeat; ++k) {
        QElapsedTimer t;
        t.start();
        run();
        v.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    // Sorting and then taking the element at size/2 gives the median, or the upper middle one for
    // an even count. main rejects repeat below 1, so the vector is never empty.
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int lines = 100000, per = 20, repeat = 7;
    const QStringList args = app.arguments();
    // Reads the argument after a flag into value. A flag given as the last argument is ignored. A
    // non-numeric value turns into 0 and then fails the range check below, for example "--lines
    // abc".
    auto option = [&args](const char *name, int &value) {
        const int at = args.indexOf(QLatin1String(name));
        if (at >= 0 && at + 1 < args.size())
            value = args.at(at + 1).toInt();
    };
    option("--lines", lines);
    option("--per", per);
    option("--repeat", repeat);
    if (lines < 100 || per < 2 || repeat < 1) {
        std::fprintf(stderr, "uso: bench_estados [--lines N>=100] [--per L>=2] [--repeat R]\n");
        return 2;
    }
    // With the defaults this is 100000*4/(20*5) = 4000 vouchers. The qint64 keeps the product from
    // overflowing for a large N, and the max keeps at least one voucher. The line count actually
    // printed is counted from the tables afterwards.
    const int vouchers = std::max(1, int(qint64(lines) * 4 / (qint64(per) * 5)));
    QTemporaryDir dir;
    QTextStream out(stdout);
    Book book = freshBook(dir.filePath(QStringLiteral("estados.fdb")));
    Connection &c = *book.c;
    bulkLoad(book, vouchers, per, [vouchers](int n) { return Writer::dateOf(n, vouchers, false); },
             QStringLiteral("202401"));
    const db::ConnectionSettings settings = c.settings();
    // Reopening with the same settings means the measurements run on a new attachment and not on
    // the one that did the bulk load.
    c.close();
    c.open(settings);
    const qint64 total = c.scalar(QStringLiteral("select count(*) from COMPROBANTE_DETALLE")).toLongLong() +
                         c.scalar(QStringLiteral("select count(*) from COMPROBANTE_DETALLE_NIIF")).toLongLong();
    const QString ano = QStringLiteral("2025");
    const int mes = 12;
    out << "bench_estados: " << total << " lines, December " << ano << ", warm median of " << repeat << " runs\n";
    bool sound = true;
    // The same three figures and both checks run for the 2649 book and then the NIIF book, and any
    // failure in either one clears sound.
    for (const bool niif : {false, true}) {
        const QString book_ = niif ? QStringLiteral("NIIF") : QStringLiteral("2649");
        db::QueryResult sheet;
        // Only classes 1 to 3 are kept: the codes compare as strings, so anything starting with
        // '4' or higher is excluded. Levels above 3 are dropped too.
        const QString sheetSql =
            QStringLiteral("select * from %1(:A, :M, 'N', 'S', 'N', 'N') where CODIGO < '4' and NIVEL <= 3 order by CODIGO")
                .arg(niif ? QStringLiteral("BALANCE_MES_NIIF") : QStringLiteral("BALANCE_MES"));
        const double sheetMs = timed(repeat, [&] { sheet = c.select(sheetSql, {{QStringLiteral("A"), ano}, {QStringLiteral("M"), mes}}); });
        // Codes are trimmed so that the keys match the plain class literals "1", "2" and "3" used
        // in the balance check.
        QHash<QString, Money> neto;
        for (const db::Row &r : sheet.rows)
            neto[r.value(sheet.column(QStringLiteral("CODIGO"))).toString().trimmed()] =
                money(r.value(sheet.column(QStringLiteral("NETO"))));
        db::QueryResult trial;
        // The trial-balance statement is built once, outside the timed lambda, so only its
        // execution is measured.
        const db::ProcedureQuery q = reports::ConsultaBalance{ano, mes, 0, niif, true}.sentencia(c);
        const double trialMs = timed(repeat, [&] { trial = c.select(q.sql, q.params); });
        // The same classes summed from the lines.
        db::QueryResult fromLines;
        // For each class (the first character of the account) this sums the opening balance from
        // before December, then December's debits and credits. For 2025 the bounds are 20251200
        // and 20251299. Classes 4 to 7 are counted only from 20250000, so they bring nothing
        // forward from earlier years.
        const QString linesSql =
            QStringLiteral("select substring(d.CUEN_COD from 1 for 1), "
                           "sum(iif(e.ENCO_FECHA < :M0, d.CODE_DEBITO - d.CODE_CREDITO, 0)), "
                           "sum(iif(e.ENCO_FECHA >= :M0, d.CODE_DEBITO, 0)), sum(iif(e.ENCO_FECHA >= :M0, d.CODE_CREDITO, 0)) "
                           "from %1 d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC "
                           "where e.ENCO_FECHA <= :M9 and (e.ENCO_FECHA >= :Y0 or substring(d.CUEN_COD from 1 for 1) "
                           "not between '4' and '7') group by 1")
                .arg(niif ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE"));
        // The line scan is slower, so it repeats a third as often, with a minimum of one: the
        // default 7 gives 2 runs.
        const double linesMs = timed(std::max(1, repeat / 3), [&] {
            fromLines = c.select(linesSql, {{QStringLiteral("M0"), ano + QStringLiteral("1200")}, {QStringLiteral("M9"), ano + QStringLiteral("1299")}, {QStringLiteral("Y0"), ano + QStringLiteral("0000")}});
        });
        // Only the level-1 rows, the class totals, are kept, with their FINAL balance.
        QHash<QString, Money> finales;
        for (const db::Row &r : trial.rows)
            if (r.value(trial.column(QStringLiteral("NIVEL"))).toInt() == 1)
                finales[r.value(trial.column(QStringLiteral("CODIGO"))).toString().trimmed()] =
                    money(r.value(trial.column(QStringLiteral("FINAL"))));
        // The generated book moves the memorandum classes 8 and 9 at random: they stand apart.
        const Money memorandum = finales.value(QStringLiteral("8")) + finales.value(QStringLiteral("9"));
        // The sheet is filtered to classes below 4, so memorandum classes 8 and 9 come from the
        // trial balance. Assets plus memorandum must equal liabilities plus equity.
        if (neto.value(QStringLiteral("1")) + memorandum != neto.value(QStringLiteral("2")) + neto.value(QStringLiteral("3"))) {
            sound = false;
            std::fprintf(stderr, "%s: the balance sheet does not balance: %s against %s + %s\n", qPrintable(book_),
                         qPrintable(neto.value(QStringLiteral("1")).toString(2)),
                         qPrintable(neto.value(QStringLiteral("2")).toString(2)),
                         qPrintable(neto.value(QStringLiteral("3")).toString(2)));
        }
        // Only the classes that appear in the lines are compared. A class in the trial balance
        // with no lines is not checked here.
        for (const db::Row &r : fromLines.rows) {
            const QString clase = r.value(0).toString().trimmed();
            if (finales.value(clase) != money(r.value(1)) + money(r.value(2)) - money(r.value(3))) {
                sound = false;
                std::fprintf(stderr, "%s class %s differs from its lines\n", qPrintable(book_), qPrintable(clase));
            }
        }
        out << book_ << "  balance sheet " << QString::number(sheetMs, 'f', 1) << " ms (" << sheet.rows.size()
            << " rows)  trial balance every level " << QString::number(trialMs, 'f', 1) << " ms ("
            << trial.rows.size() << " rows)  from the lines " << QString::number(linesMs, 'f', 1) << " ms = "
            << QString::number(linesMs / std::max(0.001, trialMs), 'f', 1) << " x\n";
    }
    out << (sound ? "balanced, and equal to the lines\n" : "FIGURES WRONG\n");
    out.flush();
    // Exits 0 when every check held and 1 on wrong figures. A bad argument exits 2 earlier.
    return sound ? 0 : 1;
}
