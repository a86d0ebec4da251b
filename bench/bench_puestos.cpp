// Several workstations saving at once: 1, 2 and 4 sessions, each on its own connection to a
// private Firebird server and its own thread, save 10-line vouchers through the voucher model on
// one type and automatic prefix. Prints vouchers per second, the saves refused and the vouchers
// that took another number because a workstation took theirs first.
//   bench_puestos [--vouchers N per workstation] [--lines N]
#include "app/db/procedures.h"
#include "benchcompany.h"
#include "vouchers/model/comprobante.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <cstdio>
#include <thread>

using namespace kontavo;
using namespace kontavo::bench;
using kontavo::vouchers::Comprobante;
using kontavo::vouchers::Juego;

namespace {

// Expense lines cycle through these three accounts by (seed+k) % 3. Cash 110505 is created
// separately in main.
const QStringList kGastos = {QStringLiteral("510506"), QStringLiteral("519595"), QStringLiteral("110510")};

// Each thread updates only its own Puesto, and main adds them up after every join, so no counter
// is shared while the threads run.
struct Puesto
{
    int grabados = 0;
    int rechazados = 0;
    int renumerados = 0;
};

// One clerk's vouchers: expense lines and the cash credit that balances them.
void trabaje(testing::TestInstallation::Session &s, int vouchers, int lines, int seed, Puesto &out)
{
    // Each thread builds its voucher model on its own session, and so on its own connection.
    Comprobante v(s.dm, s.cnt, s.ter);
    // When the model cannot open, every voucher of this workstation counts as refused.
    if (!v.abra()) {
        out.rechazados = vouchers;
        return;
    }
    for (int i = 0; i < vouchers; ++i) {
        v.entreATipo();
        // (seed+i)%28+1 keeps the day between 1 and 28.
        v.setDia((seed + i) % 28 + 1);
        v.setEncabezado(QStringLiteral("ENCO_CONCEPTO"), QStringLiteral("Puesto %1, gasto %2").arg(seed).arg(i));
        v.completeEncabezado();
        for (int k = 0; k < lines - 1; ++k) {
            const int r = v.agregueLinea(Juego::Dec2649);
            v.setCuenta(Juego::Dec2649, r, kGastos.at((seed + k) % kGastos.size()));
            // The amount is (1000 + (i*7919 + k*104729) % 900000) * 100 units, so it lies between
            // 100000 and 90099900. For i=0 and k=1 it is 105729*100.
            v.setDebito(Juego::Dec2649, r, Money::fromUnits(qint64(1000 + (i * 7919 + k * 104729) % 900000) * 100));
        }
        const int r = v.agregueLinea(Juego::Dec2649);
        v.setCuenta(Juego::Dec2649, r, QStringLiteral("110505"));
        // The last line, on cash, takes the value the model suggests for it.
        v.sugieraValor(Juego::Dec2649, r);
        // Clearing the log first means only this save's messages are counted. Each "info: " line
        // counts as one renumbering.
        s.prompter.log.clear();
        if (v.grabe() > 0)
            ++out.grabados;
        else
            ++out.rechazados;
        for (const QString &line : s.prompter.log)
            out.renumerados += line.startsWith(QStringLiteral("info: ")) ? 1 : 0;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int vouchers = qMax(1, argument(args, QStringLiteral("--vouchers"), 60));
    // At least two lines are needed: one expense line and the cash line.
    const int lines = qMax(2, argument(args, QStringLiteral("--lines"), 10));
    const int counts[] = {1, 2, 4};

    // Server mode lets the four sessions hold separate connections to one database at the same
    // time.
    testing::TestInstallation inst(testing::Mode::Server);
    std::vector<std::unique_ptr<testing::TestInstallation::Session>> sessions;
    sessions.push_back(benchSession(inst, {0, 30}));
    if (!sessions.back())
        return 1;
    // The first session's connection is used for the setup and for the delete before each round.
    db::Connection &c = sessions.back()->dm.kontavo();
    db::StoredProcedure create(c, QStringLiteral("CREE_CUENTA_PUC"));
    for (const QString &code : kGastos + QStringList{QStringLiteral("110505")}) {
        create.setParam(QStringLiteral("CUENTA"), code);
        create.execute();
    }
    c.exec(QStringLiteral("update PREFIJOS_CONTA set PRCO_AUTO = 'S' where TICO_COD = 'CG'"));
    // Three more logins as AUXILIAR bring the count to the four sessions that the largest round
    // needs.
    while (sessions.size() < 4) {
        sessions.push_back(inst.login(QStringLiteral("AUXILIAR"), QStringLiteral("Aux.2024")));
        if (!sessions.back()->loggedIn)
            return 1;
    }
    for (auto &s : sessions)
        s->cnt.setPeriod(QStringLiteral("2024"), 3);

    std::printf("%d vouchers of %d lines per workstation, type CG prefix 01 (automatic), server mode\n", vouchers,
                lines);
    std::printf("%-9s %10s %10s %14s %9s %11s %8s\n", "puestos", "vouchers", "seconds", "vouchers/s", "refused",
                "renumbered", "speedup");
    double alone = 0;
    bool refused = false;
    for (int n : counts) {
        // Each round begins by deleting the voucher headers left by the previous round.
        c.exec(QStringLiteral("delete from COMPROBANTE_ENCABEZADO"));
        // result is sized before any thread starts, so the references passed to the threads stay
        // valid.
        std::vector<Puesto> result(n);
        std::vector<std::thread> threads;
        QElapsedTimer clock;
        clock.start();
        for (int k = 0; k < n; ++k)
            threads.emplace_back(trabaje, std::ref(*sessions[k]), vouchers, lines, k, std::ref(result[k]));
        for (std::thread &t : threads)
            t.join();
        // The elapsed time runs from the first thread starting to the last join.
        const double seconds = clock.nsecsElapsed() / 1e9;
        Puesto total;
        for (const Puesto &p : result) {
            total.grabados += p.grabados;
            total.rechazados += p.rechazados;
            total.renumerados += p.renumerados;
        }
        const double rate = total.grabados / seconds;
        // Rounds run in the order 1, 2, 4, so alone is set before any speedup is computed.
        if (n == 1)
            alone = rate;
        refused = refused || total.rechazados > 0;
        std::printf("%-9d %10d %10.2f %14.1f %9d %11d %7.2fx\n", n, total.grabados, seconds, rate, total.rechazados,
                    total.renumerados, alone > 0 ? rate / alone : 0.0);
        std::fflush(stdout);
    }
    // Exits 1 if any round refused a save.
    return refused ? 1 : 0;
}
