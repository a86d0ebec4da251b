// Vouchers on a generated company book: loading with the stored balances kept by the line
// triggers (against the same load with those triggers switched off), saving, deleting and
// re-dating one voucher in a large history, an account's balance read from the stored
// balances against the same sum over the lines, and the full rebuild, which must give back
// exactly what the triggers kept. Prints a table; exits non-zero when the books disagree.
//   bench_comprobantes [--vouchers N] [--lines L] [--repeat R] [--alternas]
#include "app/db/connection.h"
#include "app/db/procedures.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "app/schema/schema.h"
#include "benchbook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

using namespace kontavo;
using namespace kontavo::db;
using namespace kontavo::bench;

namespace {

// The book whose triggers are switched off loads plain lines with no stored balances kept. That
// load is the baseline against which the triggers' cost is measured.
void setBalanceTriggers(Connection &c, bool active)
{
    for (const char *t : {"COMPROBANTE_DETALLE_SALDOS", "COMPROBANTE_DETALLE_NIIF_SALDOS",
                          "COMPROBANTE_ENCABEZADO_SALDOS", "SALDOS_AL_CONFIRMAR"})
        c.exec(QStringLiteral("alter trigger %1 %2")
                   .arg(QLatin1String(t), active ? QStringLiteral("active") : QStringLiteral("inactive")));
}

double seconds(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

// Loads the same vouchers into both books in batches of 500, one batch into each in turn, so
// that both loads meet the same state of the machine (the disk's flushing drifts during a long
// run); returns the seconds each book took.
std::pair<double, double> load(Book &with, Book &without, int vouchers, int lines, bool alternate)
{
    // Index 0 is the book with the balance triggers, and index 1 is the one without.
    Writer w[] = {Writer(with), Writer(without)};
    Book *books[] = {&with, &without};
    double spent[2] = {0, 0};
    constexpr int kBatch = 500;
    // Batches alternate between the books, one transaction each, and only that transaction is
    // timed. With 1200 vouchers the batches are 1–500, 501–1000 and 1001–1200, each written into
    // both books before the next batch starts.
    for (int first = 1; first <= vouchers; first += kBatch) {
        for (int b = 0; b < 2; ++b) {
            QElapsedTimer t;
            t.start();
            Transaction tr(*books[b]->c);
            for (int n = first; n < first + kBatch && n <= vouchers; ++n)
                w[b].write(tr, n, lines, Writer::dateOf(n, vouchers, alternate));
            tr.commit();
            spent[b] += seconds(t);
        }
    }
    // Any identifier drawn from GEN_COMPROBA afterwards starts past the last loaded voucher
    // number.
    for (Book *b : books)
        b->c->exec(QStringLiteral("alter sequence GEN_COMPROBA restart with %1").arg(vouchers + 1));
    return {spent[0], spent[1]};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One voucher of `lines` lines saved in its own transaction, `repeat` times; median ms.
double saveOne(Book &b, int start, int lines, int repeat)
{
    // The saved vouchers are numbered from start on, which the caller sets to vouchers + 1. Both
    // books therefore get the same new numbers, following the loaded history.
    Writer w(b);
    std::vector<double> ms;
    for (int k = 0; k < repeat; ++k) {
        QElapsedTimer t;
        t.start();
        Transaction tr(*b.c);
        w.write(tr, start + k, lines, Writer::dateOf(start + k, start, true));
        tr.commit();
        ms.push_back(seconds(t) * 1000);
    }
    return median(ms);
}

double timeCall(Connection &c, const QString &sql, const std::vector<QVariantHash> &params)
{
    std::vector<double> ms;
    for (const QVariantHash &p : params) {
        QElapsedTimer t;
        t.start();
        c.exec(sql, p);
        ms.push_back(seconds(t) * 1000);
    }
    return median(ms);
}

// Besides the median ms, each result goes into out as text, with Money given two decimals. That
// lets the stored sums and the line sums be compared as string lists. A null out skips the
// recording.
double timeScalar(Connection &c, const QString &sql, const std::vector<QVariantHash> &params,
                  QStringList *out)
{
    std::vector<double> ms;
    for (const QVariantHash &p : params) {
        QElapsedTimer t;
        t.start();
        const Value v = c.scalar(sql, p);
        ms.push_back(seconds(t) * 1000);
        if (out)
            *out << (v.userType() == qMetaTypeId<Money>() ? v.value<Money>().toString(2) : v.toString());
    }
    return median(ms);
}

// Every balance table with its parts added up, as text.
QStringList snapshot(Connection &c)
{
    QStringList out;
    const QList<QPair<QString, QString>> tables = {
        {QStringLiteral("SALDOS_MES_CUENTA"), QStringLiteral("SMCU")},
        {QStringLiteral("SALDOS_MES_TERCERO"), QStringLiteral("SMTE")},
        {QStringLiteral("SALDOS_MES_CENTRO"), QStringLiteral("SMCE")},
        {QStringLiteral("SALDOS_MES_ARTICULO"), QStringLiteral("SMAR")}};
    // The keys line up by index with the tables. Each key, with the book, year and period added,
    // forms the grouping of its table.
    const QStringList keys = {QStringLiteral("CUEN_COD"), QStringLiteral("CUEN_COD, TERC_NIT"),
                              QStringLiteral("CUEN_COD, PROY_COD, CENT_COD, TERC_NIT"),
                              QStringLiteral("CUEN_COD, ARTI_COD")};
    for (int i = 0; i < tables.size(); ++i) {
        // With "SMCU" the key becomes "SMCU_LIBRO, CUEN_COD, SMCU_ANO, SMCU_PERIODO".
        const QString p = tables[i].second + u'_';
        const QString key = p + QStringLiteral("LIBRO, ") + keys[i] + QStringLiteral(", ") + p +
                            QStringLiteral("ANO, ") + p + QStringLiteral("PERIODO");
        // Groups whose line count sums to zero are left out, so balances emptied by deletions are
        // not compared. The order by the key lets the two snapshots compare element by element.
        const QueryResult r = c.select(
            QStringLiteral("select %1, sum(%2DEBITO), sum(%2CREDITO), sum(%2LINEAS) from %3 group by %1 "
                           "having sum(%2LINEAS) <> 0 order by %1")
                .arg(key, p, tables[i].first));
        for (const Row &row : r.rows) {
            QStringList cells;
            for (const Value &v : row)
                cells << (v.userType() == qMetaTypeId<Money>() ? v.value<Money>().toString(2) : v.toString());
            // Each group becomes one line, "TABLE|cell|cell|…".
            out << tables[i].first + u'|' + cells.join(u'|');
        }
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int vouchers = 50000, lines = 20, repeat = 50;
    const QStringList args = app.arguments();
    auto option = [&args](const char *name, int &value) {
        const int at = args.indexOf(QLatin1String(name));
        if (at >= 0 && at + 1 < args.size())
            value = args.at(at + 1).toInt();
    };
    option("--vouchers", vouchers);
    option("--lines", lines);
    option("--repeat", repeat);
    const bool alternate = args.contains(QLatin1String("--alternas"));
    if (vouchers < 1 || lines < 2 || repeat < 1) {
        std::fprintf(stderr,
                     "uso: bench_comprobantes [--vouchers N] [--lines L>=2] [--repeat R] [--alternas]\n");
        return 2;
    }

    QTemporaryDir dir;
    QTextStream out(stdout);
    bool agree = true;
    {
        QElapsedTimer setup;
        setup.start();
        Book with = freshBook(dir.filePath(QStringLiteral("con_saldos.fdb")));
        Book without = freshBook(dir.filePath(QStringLiteral("sin_saldos.fdb")));
        // Switched off before any load, so the second book never keeps balances.
        setBalanceTriggers(*without.c, false);
        // This count is computed, not read from the book. With the defaults it is 50000 × 20 =
        // 1000000 plus 12500 × 20 NIIF lines. vouchers / 4 floors, so 10 vouchers give 2 with
        // NIIF.
        const qint64 totalLines = qint64(vouchers) * lines + qint64(vouchers / 4) * lines;
        const double setupSeconds = seconds(setup);

        const auto [loadWith, loadWithout] = load(with, without, vouchers, lines, alternate);
        const double saveWith = saveOne(with, vouchers + 1, lines, repeat);
        const double saveWithout = saveOne(without, vouchers + 1, lines, repeat);

        // Existing vouchers picked across the history.
        std::vector<QVariantHash> ids, moves, reads;
        for (int k = 0; k < repeat; ++k) {
            // Stepping by 7919 spreads the picks over the history. With 50000 vouchers, k = 7
            // gives 1 + 55433 % 50000 = 5434.
            const int id = 1 + int((quint64(k) * 7919u) % quint64(vouchers));
            ids.push_back({{QStringLiteral("ID"), id}});
            moves.push_back(
                {{QStringLiteral("ID"), id}, {QStringLiteral("F"), Writer::dateOf(id + 5, vouchers, true)}});
            // The busy accounts, where a sum over the lines costs most.
            const int busy = int(with.accounts.size()) / 100;
            reads.push_back({{QStringLiteral("C"), with.accounts.at(k % 100 * busy)}});
        }
        // Re-dating is timed on the book with triggers only, as the procedure moves balances that
        // only that book keeps.
        const double redate =
            timeCall(*with.c, QStringLiteral("execute procedure CAMBIE_FECHA_COMPROBANTE(:ID, :F)"), moves);

        // An account's balance up to a month, from the stored balances and from the lines.
        QStringList stored, fromLines;
        // The stored balances up to June 2025 must equal the lines dated before "20250700". The
        // two texts are compared pairwise at the check below.
        const double readStored = timeScalar(
            *with.c,
            QStringLiteral("select coalesce(sum(SMCU_DEBITO - SMCU_CREDITO), 0) from SALDOS_MES_CUENTA where "
                           "SMCU_LIBRO = 'C' and CUEN_COD = :C and (SMCU_ANO < 2025 or (SMCU_ANO = 2025 and "
                           "SMCU_PERIODO <= 6))"),
            reads, &stored);
        const double readLines = timeScalar(
            *with.c,
            QStringLiteral(
                "select coalesce(sum(d.CODE_DEBITO - d.CODE_CREDITO), 0) from COMPROBANTE_DETALLE d "
                "join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC "
                "where d.CUEN_COD = :C and e.ENCO_FECHA < '20250700'"),
            reads, &fromLines);
        agree = agree && stored == fromLines;

        // The deletions come after the reads, so both sums saw the full history.
        const double remove =
            timeCall(*with.c, QStringLiteral("execute procedure BORRE_COMPROBANTE(:ID, 'BENCH')"), ids);

        // Taken after loads, saves, re-dates and deletions, this snapshot holds everything the
        // triggers kept. The rebuild must reproduce it exactly.
        const QStringList kept = snapshot(*with.c);
        QElapsedTimer t;
        t.start();
        // One rebuild procedure for each book: the statutory one and the NIIF one.
        with.c->exec(QStringLiteral("execute procedure CHEQUEO_SALDOS_CONTA('20000101', '0', '99999999')"));
        with.c->exec(
            QStringLiteral("execute procedure CHEQUEO_SALDOS_CONTA_NIIF('20000101', '0', '99999999')"));
        const double rebuild = seconds(t);
        const QStringList rebuilt = snapshot(*with.c);
        agree = agree && kept == rebuilt;
        const qint64 rows =
            with.c->scalar(QStringLiteral("select count(*) from SALDOS_MES_CUENTA")).toLongLong() +
            with.c->scalar(QStringLiteral("select count(*) from SALDOS_MES_TERCERO")).toLongLong() +
            with.c->scalar(QStringLiteral("select count(*) from SALDOS_MES_CENTRO")).toLongLong() +
            with.c->scalar(QStringLiteral("select count(*) from SALDOS_MES_ARTICULO")).toLongLong();

        out << QStringLiteral(
                   "libro: %1 comprobantes, %2 líneas (%3 por comprobante; uno de cada cuatro con NIIF), "
                   "%4 cuentas, %5 terceros; %6 filas de saldos; fechas %8; preparación %7 s\n\n")
                   .arg(vouchers)
                   .arg(totalLines)
                   .arg(lines)
                   .arg(with.accounts.size())
                   .arg(kThirdParties)
                   .arg(rows)
                   .arg(setupSeconds, 0, 'f', 1)
                   .arg(alternate ? QStringLiteral("alternas (cada comprobante en otro periodo)")
                                  : QStringLiteral("en orden, dos años"));
        out << QStringLiteral("| trabajo | con saldos | sin saldos | razón |\n|---|---:|---:|---:|\n");
        // Lines per second is totalLines over the seconds. A ratio above 1 means the load with
        // triggers took longer.
        out << QStringLiteral("| carga, líneas/s (lotes de 500 comprobantes, un lote en cada libro por "
                              "turno) | %1 | %2 | %3 |\n")
                   .arg(totalLines / loadWith, 0, 'f', 0)
                   .arg(totalLines / loadWithout, 0, 'f', 0)
                   .arg(loadWith / loadWithout, 0, 'f', 2);
        out << QStringLiteral("| grabar un comprobante de %1 líneas, ms (mediana) | %2 | %3 | %4 |\n")
                   .arg(lines)
                   .arg(saveWith, 0, 'f', 2)
                   .arg(saveWithout, 0, 'f', 2)
                   .arg(saveWith / saveWithout, 0, 'f', 2);
        // A ratio below 1 means the stored balances answered faster than the sum over the lines.
        out << QStringLiteral("| saldo de una cuenta a un mes, ms (mediana): saldos guardados / suma de "
                              "líneas | %1 | %2 | %3 |\n")
                   .arg(readStored, 0, 'f', 2)
                   .arg(readLines, 0, 'f', 2)
                   .arg(readStored / readLines, 0, 'f', 3);
        out << QStringLiteral("| cambiar la fecha de un comprobante, ms (mediana) | %1 | | |\n")
                   .arg(redate, 0, 'f', 2);
        out << QStringLiteral("| borrar un comprobante, ms (mediana) | %1 | | |\n").arg(remove, 0, 'f', 2);
        out << QStringLiteral("| recálculo completo de los dos libros, s | %1 | | |\n")
                   .arg(rebuild, 0, 'f', 2);
        out << (agree ? QStringLiteral(
                            "\nel recálculo y los saldos guardados coinciden; el saldo guardado coincide con "
                            "la suma de las líneas\n")
                      : QStringLiteral("\nDESACUERDO entre saldos guardados, recálculo o líneas\n"));
    }
    out.flush();
    // The inner block has already ended, so both Books are gone before the engine shuts down.
    Connection::shutdownEngine();
    return agree ? 0 : 1;
}
