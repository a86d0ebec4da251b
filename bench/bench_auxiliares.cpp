// The ledgers on the generated company book of bench_comprobantes (by default 50 000 vouchers of
// 20 lines plus the NIIF lines of one in four: about 1 250 000 lines over two years): the busiest
// account's year ledger, its first 50 rows and all of them with the running balance, and the
// inquiry of its busiest month. Prints a table; exits non-zero when the ledger does not end on
// the stored balance.
//   bench_auxiliares [--vouchers N] [--lines L] [--repeat R] [--conserve]
#include "app/db/procedures.h"
#include "benchbook.h"
#include "reports/model/auxiliares.h"
#include "reports/model/saldocorrido.h"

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

// Opens the call and fetches up to `rows` rows (all when negative); returns how many came.
int fetch(Connection &c, const db::ProcedureQuery &q, int rows)
{
    Transaction tr(c);
    Statement s(c, q.sql);
    s.bindAll(q.params);
    s.open(tr);
    Row row;
    int n = 0;
    while ((rows < 0 || n < rows) && s.fetch(row))
        ++n;
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int vouchers = 50000, lines = 20, repeat = 5;
    const QStringList args = app.arguments();
    auto option = [&args](const char *name, int &value) {
        const int at = args.indexOf(QLatin1String(name));
        if (at >= 0 && at + 1 < args.size())
            value = args.at(at + 1).toInt();
    };
    option("--vouchers", vouchers);
    option("--lines", lines);
    option("--repeat", repeat);
    if (vouchers < 1 || lines < 2 || repeat < 1) {
        std::fprintf(stderr, "uso: bench_auxiliares [--vouchers N] [--lines L>=2] [--repeat R]\n");
        return 2;
    }

    QTemporaryDir dir;
    // --conserve keeps the generated database, to look at its plans.
    dir.setAutoRemove(!args.contains(QLatin1String("--conserve")));
    QTextStream out(stdout);
    Book book = freshBook(dir.filePath(QStringLiteral("auxiliares.fdb")));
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
    const double loadSeconds = ms(load) / 1000;
    // The reports are timed as a workstation meets the book: on an attachment of its own.
    const db::ConnectionSettings settings = c.settings();
    c.close();
    c.open(settings);
    const qint64 totalLines = c.scalar(QStringLiteral("select count(*) from COMPROBANTE_DETALLE")).toLongLong() +
                              c.scalar(QStringLiteral("select count(*) from COMPROBANTE_DETALLE_NIIF")).toLongLong();

    // The second year's busiest account, and its busiest month.
    const db::QueryResult busiest = c.select(QStringLiteral(
        "select first 1 CUEN_COD, sum(SMCU_LINEAS) from SALDOS_MES_CUENTA where SMCU_LIBRO = 'C' and SMCU_ANO = 2025 "
        "group by CUEN_COD order by 2 desc"));
    const QString cuenta = busiest.rows.first().value(0).toString();
    const db::QueryResult month = c.select(
        QStringLiteral("select first 1 SMCU_PERIODO, sum(SMCU_LINEAS) from SALDOS_MES_CUENTA where SMCU_LIBRO = 'C' "
                       "and SMCU_ANO = 2025 and CUEN_COD = :C group by SMCU_PERIODO order by 2 desc"),
        {{QStringLiteral("C"), cuenta}});
    const int mes = month.rows.first().value(0).toInt();

    reports::ConsultaAuxiliarCuenta ledger;
    ledger.cuentas = {cuenta, cuenta};
    ledger.fechas = {QStringLiteral("20250101"), QStringLiteral("20251231")};
    reports::ConsultaMes inquiry;
    inquiry.cuenta = cuenta;
    inquiry.ano = 2025;
    inquiry.mes = mes;

    // The first call of an attachment compiles the procedures: timed apart.
    QElapsedTimer warm;
    warm.start();
    fetch(c, ledger.sentencia(c), 50);
    const double firstCall = ms(warm);
    std::vector<double> first50, all, monthMs;
    int rows = 0, monthRows = 0;
    bool agree = true;
    for (int k = 0; k < repeat; ++k) {
        QElapsedTimer t;
        t.start();
        fetch(c, ledger.sentencia(c), 50);
        first50.push_back(ms(t));

        t.restart();
        const db::ProcedureQuery q = ledger.sentencia(c);
        const db::QueryResult r = c.select(q.sql, q.params);
        const QVector<Money> saldos = reports::saldosCorridos(r, {{QStringLiteral("CUENTA")}, QStringLiteral("INICIAL")});
        all.push_back(ms(t));
        rows = int(r.rows.size());
        agree = agree && !saldos.isEmpty() &&
                saldos.last() == reports::saldoCuenta(c, cuenta, QStringLiteral("20251232"));

        t.restart();
        monthRows = fetch(c, inquiry.sentencia(c), -1);
        monthMs.push_back(ms(t));
    }

    if (!dir.autoRemove())
        out << QStringLiteral("base: %1\n").arg(dir.filePath(QStringLiteral("auxiliares.fdb")));
    out << QStringLiteral("libro: %1 comprobantes, %2 líneas en los dos libros, %3 cuentas; carga %4 s\n")
               .arg(vouchers)
               .arg(totalLines)
               .arg(book.accounts.size())
               .arg(loadSeconds, 0, 'f', 1);
    out << QStringLiteral("cuenta más movida: %1, %2 líneas en 2025 (auxiliar del año: %3 filas); su mes más "
                          "movido: %4 (%5 filas)\n\n")
               .arg(cuenta)
               .arg(busiest.rows.first().value(1).toLongLong())
               .arg(rows)
               .arg(mes)
               .arg(monthRows);
    out << QStringLiteral("| trabajo (mediana de %1) | ms |\n|---|---:|\n").arg(repeat);
    out << QStringLiteral("| primera llamada de la conexión (compila los procedimientos), 50 filas | %1 |\n")
               .arg(firstCall, 0, 'f', 1);
    out << QStringLiteral("| auxiliar del año, primeras 50 filas | %1 |\n").arg(median(first50), 0, 'f', 1);
    out << QStringLiteral("| auxiliar del año, todas las filas con el saldo corrido | %1 |\n")
               .arg(median(all), 0, 'f', 1);
    out << QStringLiteral("| consulta del mes más movido | %1 |\n").arg(median(monthMs), 0, 'f', 1);
    out << (agree ? QStringLiteral("\nel auxiliar termina en el saldo guardado\n")
                  : QStringLiteral("\nEL AUXILIAR NO TERMINA EN EL SALDO GUARDADO\n"));
    out.flush();
    return agree ? 0 : 1;
}
