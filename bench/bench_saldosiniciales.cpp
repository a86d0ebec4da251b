// Opens both opening-balance sheets through their model, as the screen does, on a company with
// the whole commercial chart in both books and N lines in each sheet, then changes one line and
// saves; prints the median time of the opening (both sheets read, sums computed) and of the save.
//   bench_saldosiniciales [--lines N] [--runs N]
#include "app/db/procedures.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "benchcompany.h"
#include "periods/model/saldosiniciales.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace kontavo;
using namespace kontavo::bench;
using kontavo::periods::Hoja;
using kontavo::periods::SaldosIniciales;

namespace {

QStringList seedChart(db::Connection &c)
{
    db::StoredProcedure create(c, QStringLiteral("CREE_CUENTA_PUC"));
    for (const db::Row &r :
         c.select(QStringLiteral("select PUC_COD from PUC where char_length(PUC_COD) = 6 order by PUC_COD")).rows) {
        create.setParam(QStringLiteral("CUENTA"), r[0].toString());
        create.execute();
    }
    c.exec(QStringLiteral("execute procedure COPIA_CUENTAS_NIIF"));
    QStringList accounts;
    for (const db::Row &r :
         c.select(QStringLiteral("select CUEN_COD from CUENTAS where CUEN_AFECTABLE = 'S' order by 1")).rows)
        accounts << r[0].toString();
    return accounts;
}

// Balanced lines: a debit and a credit of the same amount on alternate lines, one third party each.
void fill(db::Connection &c, const QString &table, const QStringList &accounts, int lines)
{
    db::Transaction tr(c);
    db::Statement insert(c, QStringLiteral("insert into %1 (SAIN_ITEM, CUEN_COD, TERC_NIT, SAIN_DEBITO, SAIN_CREDITO) "
                                           "values (?, ?, ?, ?, ?)")
                                .arg(table),
                         db::Statement::Parameters::Positional);
    for (int i = 0; i < lines; ++i) {
        const Money amount = Money::fromUnits(qint64(1000 + (i / 2 * 7919) % 900000) * 100);
        insert.bind(0, i + 1);
        insert.bind(1, accounts.at((i * 37) % accounts.size()));
        insert.bind(2, supplier(i));
        insert.bind(3, QVariant::fromValue(i % 2 == 0 ? amount : Money()));
        insert.bind(4, QVariant::fromValue(i % 2 == 0 ? Money() : amount));
        insert.execute(tr);
    }
    tr.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int lines = qMax(2, argument(args, QStringLiteral("--lines"), 50000)) / 2 * 2;
    const int runs = qMax(1, argument(args, QStringLiteral("--runs"), 5));

    testing::TestInstallation inst(testing::Mode::Embedded);
    auto s = benchSession(inst, {0, 80});
    if (!s)
        return 1;
    db::Connection &c = s->dm.kontavo();
    const QStringList accounts = seedChart(c);
    fill(c, QStringLiteral("SALDOS_INICIALES"), accounts, lines);
    fill(c, QStringLiteral("SALDOS_INICIALES_NIIF"), accounts, lines);

    std::vector<double> opening, saving;
    for (int run = 0; run < runs; ++run) {
        SaldosIniciales sheets(s->dm, s->cnt, s->ter);
        QElapsedTimer t;
        t.start();
        sheets.cargue();
        opening.push_back(t.nsecsElapsed() / 1e6);
        if (sheets.lineas(Hoja::Dec2649) != lines || sheets.lineas(Hoja::Niif) != lines ||
            !sheets.totales(Hoja::Dec2649).diferencia().isZero()) {
            std::fprintf(stderr, "unexpected sheets\n");
            return 1;
        }
        // One changed line: another third party on a line in the middle of the statutory sheet.
        sheets.setTercero(Hoja::Dec2649, lines / 2, supplier(run + 1 + lines / 2));
        t.restart();
        if (!sheets.grabe()) {
            std::fprintf(stderr, "save refused: %s\n", qPrintable(s->prompter.log.join(QStringLiteral(" | "))));
            return 1;
        }
        saving.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("chart: %d postable accounts; %d lines in each sheet, %d runs\n", int(accounts.size()), lines, runs);
    std::printf("%-40s %10s\n", "step", "median ms");
    std::printf("%-40s %10.1f\n", "open both sheets (rows, sums)", quantile(opening, 0.5));
    std::printf("%-40s %10.1f\n", "save one changed line", quantile(saving, 0.5));
    return 0;
}
