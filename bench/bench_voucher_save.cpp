// Saves vouchers through the voucher model, as the entry window does, on a company with the
// whole commercial chart in both books, a few hundred third parties and a set of cost centres,
// and prints the median time of typing the lines and of the save (identifier, header and both
// line sets in one transaction, with the stored balances kept by the database).
//   bench_voucher_save [--lines N] [--runs N]
#include "app/db/procedures.h"
#include "benchcompany.h"
#include "vouchers/model/columnas.h"
#include "vouchers/model/comprobante.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace kontavo;
using namespace kontavo::bench;
using kontavo::vouchers::Comprobante;
using kontavo::vouchers::Juego;

namespace {

// The whole commercial chart in both books, centres on class 51, fees withheld at 11 %; returns
// the expense accounts (sub-accounts of class 51).
QStringList seedChart(db::Connection &c)
{
    QStringList expenses;
    db::StoredProcedure create(c, QStringLiteral("CREE_CUENTA_PUC"));
    const db::QueryResult puc =
        c.select(QStringLiteral("select PUC_COD from PUC where char_length(PUC_COD) = 6 order by PUC_COD"));
    for (const db::Row &r : puc.rows) {
        create.setParam(QStringLiteral("CUENTA"), r[0].toString());
        create.execute();
    }
    c.exec(QStringLiteral("execute procedure COPIA_CUENTAS_NIIF"));
    c.exec(QStringLiteral("update CUENTAS set CUEN_CENTRO = 'S' where CUEN_COD starting with '51'"));
    c.exec(QStringLiteral("update CUENTAS_NIIF set CUEN_CENTRO = 'S' where CUEN_COD starting with '51'"));
    c.exec(QStringLiteral("update CUENTAS set CUEN_BASEMIN = 0, CUEN_PORC = 11 where CUEN_COD = '236515'"));
    const db::QueryResult accounts =
        c.select(QStringLiteral("select CUEN_COD from CUENTAS where CUEN_COD starting with '51' and "
                                "char_length(CUEN_COD) = 6 order by CUEN_COD"));
    for (const db::Row &r : accounts.rows)
        expenses << r[0].toString();
    return expenses;
}

// A purchase-like voucher: expense lines with their centres, a withholding on fees, and the
// payable to the supplier taking the balancing amount.
void type(Comprobante &v, const QStringList &expenses, int lines, int run)
{
    v.entreATipo();
    v.setDia(run % 28 + 1);
    v.setTercero(supplier(run));
    v.setEncabezado(col::ENCO_CONCEPTO, QStringLiteral("Causación de gastos %1").arg(run));
    v.setEncabezado(col::ENCO_REPNIIF, QStringLiteral("S")); // both books
    v.completeEncabezado();
    for (int i = 0; i < lines - 2; ++i) {
        const int r = v.agregueLinea(Juego::Dec2649);
        v.setCuenta(Juego::Dec2649, r, expenses.at((run * 7 + i) % expenses.size()));
        v.setCentro(Juego::Dec2649, r, QStringLiteral("ADMI"),
                    QStringLiteral("%1").arg(i % 12 + 1, 2, 10, QLatin1Char('0')));
        v.setDebito(Juego::Dec2649, r, Money::fromUnits(qint64(1000 + (i * 7919) % 900000) * 100));
        v.salgaDeConcepto(Juego::Dec2649, r);
    }
    int r = v.agregueLinea(Juego::Dec2649);
    v.setCuenta(Juego::Dec2649, r, QStringLiteral("236515"));
    v.setTerceroLinea(Juego::Dec2649, r, supplier(run));
    v.setBase(Juego::Dec2649, r, Money::fromInteger(-1500000));
    r = v.agregueLinea(Juego::Dec2649);
    v.setCuenta(Juego::Dec2649, r, QStringLiteral("220505"));
    v.sugieraValor(Juego::Dec2649, r);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int lines = qMax(3, argument(args, QStringLiteral("--lines"), 100));
    const int runs = qMax(1, argument(args, QStringLiteral("--runs"), 20));

    testing::TestInstallation inst(testing::Mode::Embedded);
    auto s = benchSession(inst, {0, 30});
    if (!s)
        return 1;
    const QStringList expenses = seedChart(s->dm.kontavo());
    s->cnt.setPeriod(QStringLiteral("2024"), 3);
    const int accounts = s->dm.kontavo().scalar(QStringLiteral("select count(*) from CUENTAS")).toInt();

    Comprobante v(s->dm, s->cnt, s->ter);
    if (!v.abra())
        return 1;
    std::vector<double> typing, saving;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        type(v, expenses, lines, run);
        typing.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        const qint64 id = v.grabe();
        saving.push_back(t.nsecsElapsed() / 1e6);
        if (id <= 0) {
            std::fprintf(stderr, "save refused: %s\n",
                         qPrintable(s->prompter.log.join(QStringLiteral(" | "))));
            return 1;
        }
    }
    const int stored =
        s->dm.kontavo().scalar(QStringLiteral("select count(*) from COMPROBANTE_DETALLE")).toInt();
    std::printf("chart: %d statutory accounts, %d third parties; %d vouchers of %d lines (+ NIIF copies), %d "
                "lines stored\n",
                accounts, 300, runs, lines, stored);
    std::printf("%-34s %10s\n", "step", "median ms");
    std::printf("%-34s %10.1f\n", "type the lines (checks, look-ups)", quantile(typing, 0.5));
    std::printf("%-34s %10.1f\n", "save (batch, both books)", quantile(saving, 0.5));
    return 0;
}
