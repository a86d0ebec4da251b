// Format 1001 of the exogenous information computed from the stored balances and written as XML,
// on the generated company book (5 000 third parties): one year of vouchers of 20 lines, the
// concept "Otros costos y deducciones" mapped on every expense account with the withholding and
// VAT groups, as a company that maps its whole class 5 does.
//   bench_exogena [--lines N (total lines of the year, default 1000000)] [--repeat R]
#include "benchbook.h"
#include "tax/model/exodatos.h"
#include "tax/model/exoxml.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using namespace kontavo;
using namespace kontavo::bench;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int lines = 1000000, repeat = 3;
    const QStringList args = app.arguments();
    auto option = [&args](const char *name, int &value) {
        const int at = args.indexOf(QLatin1String(name));
        if (at >= 0 && at + 1 < args.size())
            value = args.at(at + 1).toInt();
    };
    option("--lines", lines);
    option("--repeat", repeat);
    constexpr int kLinesPerVoucher = 20;
    // Only repeat is validated. lines/20 with a floor of one gives 50000 vouchers by default.
    const int vouchers = qMax(1, lines / kLinesPerVoucher);
    if (repeat < 1) {
        std::fprintf(stderr, "uso: bench_exogena [--lines N] [--repeat R]\n");
        return 2;
    }
    QTemporaryDir dir;
    QTextStream out(stdout);
    Book book = freshBook(dir.filePath(QStringLiteral("exogena.fdb")));
    Connection &c = *book.c;
    Writer w(book);
    constexpr int kBatch = 500;
    // Vouchers are committed in transactions of 500. The inner bound n <= vouchers shortens the
    // last batch.
    for (int first = 1; first <= vouchers; first += kBatch) {
        Transaction tr(c);
        for (int n = first; n < first + kBatch && n <= vouchers; ++n) {
            // Spreads the vouchers evenly over the twelve months: with 50000 vouchers, n=1 gives
            // (0*12/50000)+1 = 1 and n=50000 gives 49999*12/50000+1 = 12. A day of n%28+1 stays
            // between 1 and 28, which is valid in every month.
            const int month = int(qint64(n - 1) * 12 / vouchers) + 1;
            w.write(tr, n, kLinesPerVoucher,
                    QStringLiteral("2024%1%2").arg(month, 2, 10, QLatin1Char('0')).arg(n % 28 + 1, 2, 10, QLatin1Char('0')));
        }
        tr.commit();
    }
    // A single mapping row ties account '5' to withholding group '2365' and VAT group '2408'.
    c.exec(QStringLiteral("insert into MEDIOSMAG_CUENTAS (MMCU_CONS, MMCU_ITEM, MMCU_CUENTA, MMCU_CTARTF, MMCU_CTAIVA) "
                          "values (1000, 9, '5', '2365', '2408')"));
    const db::ConnectionSettings settings = c.settings();
    c.close();
    // Reopening gives the timed runs a new attachment.
    c.open(settings);
    const qint64 totalLines = c.scalar(QStringLiteral("select count(*) from COMPROBANTE_DETALLE")).toLongLong() +
                              c.scalar(QStringLiteral("select count(*) from COMPROBANTE_DETALLE_NIIF")).toLongLong();
    out << "lines " << totalLines << ", vouchers " << vouchers << "\n";
    for (int r = 0; r < repeat; ++r) {
        QElapsedTimer t;
        t.start();
        // Each run first deletes the data from the previous run for the same format and year, so
        // that runs do not pile up, and the delete is included in msCalc.
        tax::borre_datos(c, 100110, 2024);
        tax::calcule_formato(c, 100110, 2024, QDate(2024, 1, 1), QDate(2024, 12, 31));
        const qint64 msCalc = t.elapsed();
        const db::QueryResult datos = tax::lea_datos(c, 100110, 2024);
        tax::PedidoXml p;
        p.formato = 1001;
        p.version = QStringLiteral("10");
        p.anoEnvio = 2025;
        p.fechaEnvio = QDate(2025, 3, 1);
        p.hora = QTime(8, 0);
        p.inicial = QDate(2024, 1, 1);
        p.final = QDate(2024, 12, 31);
        p.carpeta = dir.path();
        // The callback returns true for every list it is given.
        const tax::ResultadoXml res = tax::escriba_xml(p, datos, [](const QStringList &) { return true; });
        const qint64 msTotal = t.elapsed();
        out << "run " << r + 1 << ": records " << datos.rows.size() << ", files " << res.archivos.size()
            << ", compute " << msCalc << " ms, compute + read + write " << msTotal << " ms\n";
        out.flush();
        // Stops at the first run that reports an error or writes no file, with exit status 1.
        if (!res.error.isEmpty() || res.archivos.isEmpty())
            return 1;
    }
    return 0;
}
