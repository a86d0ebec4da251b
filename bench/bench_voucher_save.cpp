// Saves vouchers through the voucher model, as the entry window does, on a company with the
// whole commercial chart in both books, a few hundred third parties and a set of cost centres,
// and prints the median time of typing the lines and of the save (identifier, header and both
// line sets in one transaction, with the stored balances kept by the database).
//   bench_voucher_save [--lines N] [--runs N]
#include "app/db/procedures.h"
#include "testinstallation.h"
#include "vouchers/model/comprobante.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

using namespace kontavo;
using kontavo::vouchers::Comprobante;
using kontavo::vouchers::Juego;

namespace {

int argument(const QStringList &args, const QString &name, int fallback)
{
    const int i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : fallback;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Company
{
    QStringList expenses; // sub-accounts of class 5 without third party
    QStringList nits;
};

Company seed(testing::TestInstallation::Session &s)
{
    db::Connection &c = s.dm.kontavo();
    Company co;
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
        co.expenses << r[0].toString();
    for (int i = 0; i < 300; ++i) {
        const QString nit = QString::number(800100000 + i * 37);
        c.exec(QStringLiteral("insert into TERCEROS (TERC_NIT, TERC_NOM) values (:N, :M)"),
               {{QStringLiteral("N"), nit},
                {QStringLiteral("M"), QStringLiteral("Proveedor %1 S.A.S.").arg(i)}});
        co.nits << nit;
    }
    c.exec(QStringLiteral("insert into PROYECTOS (PROY_COD, PROY_NOM) values ('ADMI', 'Administración')"));
    for (int i = 1; i <= 12; ++i)
        c.exec(QStringLiteral("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values ('ADMI', :C, :N)"),
               {{QStringLiteral("C"), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))},
                {QStringLiteral("N"), QStringLiteral("Centro %1").arg(i)}});
    c.exec(QStringLiteral(
        "insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('CG', 'COMPROBANTE GENERAL')"));
    c.exec(QStringLiteral(
        "insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PREF_NUMERO) values ('CG', '01', '000001')"));
    return co;
}

// A purchase-like voucher: expense lines with their centres, a withholding on fees, and the
// payable to the supplier taking the balancing amount.
void type(Comprobante &v, const Company &co, int lines, int run)
{
    v.entreATipo();
    v.setDia(run % 28 + 1);
    v.setTercero(co.nits.at(run % co.nits.size()));
    v.setEncabezado(QStringLiteral("ENCO_CONCEPTO"), QStringLiteral("Causación de gastos %1").arg(run));
    v.setEncabezado(QStringLiteral("ENCO_REPNIIF"), QStringLiteral("S")); // both books
    v.completeEncabezado();
    for (int i = 0; i < lines - 2; ++i) {
        const int r = v.agregueLinea(Juego::Dec2649);
        v.setCuenta(Juego::Dec2649, r, co.expenses.at((run * 7 + i) % co.expenses.size()));
        v.setCentro(Juego::Dec2649, r, QStringLiteral("ADMI"),
                    QStringLiteral("%1").arg(i % 12 + 1, 2, 10, QLatin1Char('0')));
        v.setDebito(Juego::Dec2649, r, Money::fromUnits(qint64(1000 + (i * 7919) % 900000) * 100));
        v.salgaDeConcepto(Juego::Dec2649, r);
    }
    int r = v.agregueLinea(Juego::Dec2649);
    v.setCuenta(Juego::Dec2649, r, QStringLiteral("236515"));
    v.setTerceroLinea(Juego::Dec2649, r, co.nits.at(run % co.nits.size()));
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
    inst.installer().setUser({QStringLiteral("AUXILIAR"),
                              QStringLiteral("Ana Auxiliar"),
                              QStringLiteral("Aux.2024"),
                              false,
                              {},
                              {0, 30}});
    auto s = inst.login(QStringLiteral("AUXILIAR"), QStringLiteral("Aux.2024"));
    if (!s->loggedIn) {
        std::fprintf(stderr, "login failed\n");
        return 1;
    }
    const Company co = seed(*s);
    s->cnt.setPeriod(QStringLiteral("2024"), 3);
    const int accounts = s->dm.kontavo().scalar(QStringLiteral("select count(*) from CUENTAS")).toInt();

    Comprobante v(s->dm, s->cnt, s->ter);
    if (!v.abra())
        return 1;
    std::vector<double> typing, saving;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        type(v, co, lines, run);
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
                accounts, int(co.nits.size()), runs, lines, stored);
    std::printf("%-34s %10s\n", "step", "median ms");
    std::printf("%-34s %10.1f\n", "type the lines (checks, look-ups)", median(typing));
    std::printf("%-34s %10.1f\n", "save (batch, both books)", median(saving));
    return 0;
}
