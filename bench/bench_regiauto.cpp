// Automatic entries on the generated company book of bench_comprobantes: REGISTRE_REGIAUTO of an
// entry with 20 concepts of 5 lines each (every base kind, on busy accounts, each concept closed
// on its own account) for December 2025, on a book of N vouchers and on one ten times smaller.
// A run reads the stored balances, never the history, so its time should stay flat as the book
// grows. Prints a table; exits non-zero when a run writes no voucher or an unbalanced one.
//   bench_regiauto [--vouchers N] [--lines L] [--repeat R]
#include "benchbook.h"
#include "templates/model/regiauto.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Result
{
    qint64 lines = 0;
    double loadSeconds = 0, first = 0, median = 0, worst = 0;
    int written = 0;
    bool balanced = true;
};

// The entry: 20 concepts of 5 lines whose bases are the book's busiest accounts.
void defineEntry(Connection &c, const QStringList &accounts)
{
    const QStringList kinds = {QStringLiteral("INI"), QStringLiteral("DEB"), QStringLiteral("CRE"), QStringLiteral("NET"),
                               QStringLiteral("FIN")};
    Transaction tr(c);
    Statement(c, QStringLiteral("insert into REGISTRO_AUTOMATICO (REAU_COD, REAU_NOM, TICO_COD, PRCO_PREF) "
                                "values ('PROV', 'Provisiones', 'CG', '01')"))
        .execute(tr);
    Statement concept(c, QStringLiteral("insert into CONCEPTOS (CONC_COD, CONC_NOM, CONC_CTACIERRE) values (?, ?, ?)"),
                      Statement::Parameters::Positional);
    Statement line(c,
                   QStringLiteral("insert into CONCEPTOS_CUENTAS (CONC_COD, COCU_ITEM, CUEN_COD, COCU_CUENTABASE, "
                                  "COCU_BASE, COCU_PORC, COCU_DEBITO) values (?, ?, ?, ?, ?, ?, ?)"),
                   Statement::Parameters::Positional);
    Statement member(c, QStringLiteral("insert into REGISTRO_CONCEPTOS (REAU_COD, RECO_ITEM, CONC_COD) values ('PROV', ?, ?)"),
                     Statement::Parameters::Positional);
    const int step = int(accounts.size()) / 100;
    for (int k = 0; k < 20; ++k) {
        const QString code = QStringLiteral("C%1").arg(k, 2, 10, QLatin1Char('0'));
        concept.bind(0, code);
        concept.bind(1, QStringLiteral("Concepto %1").arg(k));
        concept.bind(2, accounts.at(accounts.size() - 1 - k));
        concept.execute(tr);
        for (int i = 0; i < 5; ++i) {
            line.bind(0, code);
            line.bind(1, i + 1);
            line.bind(2, accounts.at(accounts.size() - 30 - k * 5 - i));
            line.bind(3, accounts.at((k * 5 + i) % 100 * step));
            line.bind(4, kinds.at(i));
            line.bind(5, QVariant::fromValue(Money::fromUnits(10000 + 2500 * i)));
            line.bind(6, i % 2 ? QStringLiteral("S") : QStringLiteral("N"));
            line.execute(tr);
        }
        member.bind(0, k + 1);
        member.bind(1, code);
        member.execute(tr);
    }
    // The accounts posted take no third party or centre, so the run's lines pass the checks.
    Statement free(c, QStringLiteral("update CUENTAS set CUEN_TERCERO = 'N', CUEN_CENTRO = 'N', CUEN_RETENCION = 'N' "
                                     "where CUEN_COD in (select CUEN_COD from CONCEPTOS_CUENTAS union "
                                     "select CONC_CTACIERRE from CONCEPTOS)"));
    free.execute(tr);
    tr.commit();
}

Result measure(const QString &path, int vouchers, int lines, int repeat)
{
    Result r;
    Book book = freshBook(path);
    Connection &c = *book.c;
    QElapsedTimer load;
    load.start();
    Writer w(book);
    constexpr int kBatch = 500;
    for (int first = 1; first <= vouchers; first += kBatch) {
        Transaction tr(c);
        for (int n = first; n < first + kBatch && n <= vouchers; ++n)
            w.write(tr, n, lines, Writer::dateOf(n, vouchers, false));
        tr.commit();
    }
    r.loadSeconds = ms(load) / 1000;
    // The book's vouchers took their identifiers by number: the generator moves past them.
    c.scalar(QStringLiteral("select gen_id(GEN_COMPROBA, cast(:N as bigint)) from RDB$DATABASE"), {{QStringLiteral("N"), vouchers}});
    defineEntry(c, book.accounts);
    const db::ConnectionSettings settings = c.settings();
    c.close();
    c.open(settings);
    r.lines = c.scalar(QStringLiteral("select count(*) from COMPROBANTE_DETALLE")).toLongLong() +
              c.scalar(QStringLiteral("select count(*) from COMPROBANTE_DETALLE_NIIF")).toLongLong();
    auto run = [&c, &r] {
        QElapsedTimer t;
        t.start();
        const qint64 id = templates::registre_regiauto(c, QStringLiteral("PROV"), QStringLiteral("2025"), 12, 31,
                                                       QString(), Money(), QStringLiteral("Provisiones de diciembre"),
                                                       QString(), QStringLiteral("BENCH"));
        const double elapsed = ms(t);
        if (id > 0) {
            ++r.written;
            const db::QueryResult s = c.select(
                QStringLiteral("select sum(CODE_DEBITO), sum(CODE_CREDITO) from COMPROBANTE_DETALLE where ENCO_CONSEC = :ID"),
                {{QStringLiteral("ID"), id}});
            r.balanced = r.balanced && s.rows.first().value(0).value<Money>() == s.rows.first().value(1).value<Money>();
        }
        return elapsed;
    };
    // The first call of an attachment compiles the procedures: timed apart.
    r.first = run();
    std::vector<double> times;
    for (int k = 0; k < repeat; ++k)
        times.push_back(run());
    r.median = median(times);
    r.worst = *std::max_element(times.begin(), times.end());
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int vouchers = 50000, lines = 20, repeat = 9;
    const QStringList args = app.arguments();
    auto option = [&args](const char *name, int &value) {
        const int at = args.indexOf(QLatin1String(name));
        if (at >= 0 && at + 1 < args.size())
            value = args.at(at + 1).toInt();
    };
    option("--vouchers", vouchers);
    option("--lines", lines);
    option("--repeat", repeat);
    if (vouchers < 10 || lines < 2 || repeat < 1) {
        std::fprintf(stderr, "uso: bench_regiauto [--vouchers N>=10] [--lines L>=2] [--repeat R]\n");
        return 2;
    }
    QTemporaryDir dir;
    QTextStream out(stdout);
    out << QStringLiteral("| libro (líneas en los dos libros) | carga s | primera llamada ms | mediana de %1 ms | peor ms |\n"
                          "|---|---:|---:|---:|---:|\n")
               .arg(repeat);
    bool ok = true;
    for (int n : {vouchers / 10, vouchers}) {
        const Result r = measure(dir.filePath(QStringLiteral("regiauto%1.fdb").arg(n)), n, lines, repeat);
        out << QStringLiteral("| %1 comprobantes (%2 líneas) | %3 | %4 | %5 | %6 |\n")
                   .arg(n)
                   .arg(r.lines)
                   .arg(r.loadSeconds, 0, 'f', 1)
                   .arg(r.first, 0, 'f', 1)
                   .arg(r.median, 0, 'f', 1)
                   .arg(r.worst, 0, 'f', 1);
        out.flush();
        ok = ok && r.written == repeat + 1 && r.balanced;
    }
    if (!ok)
        out << QStringLiteral("\nUNA EJECUCION NO ESCRIBIO SU COMPROBANTE O LO ESCRIBIO DESCUADRADO\n");
    return ok ? 0 : 1;
}
