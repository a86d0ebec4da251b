// Makes an installation with one company and fills it with a year of vouchers typed through the
// voucher model and saved by its one-batch save, as the entry window saves them: purchases with
// expense lines by cost centre, withholding and the supplier's payable; sales with their VAT;
// payments and receipts through the bank. Every voucher is replicated to the NIIF books.
//   genbooks --folder DIR [--vouchers N] [--year YYYY] [--terceros N] [--seed N]
// DIR must not exist. Prints the counts and the vouchers saved per second.
#include "admin/installer.h"
#include "app/core/password.h"
#include "app/db/procedures.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/session/dmter.h"
#include "app/session/startup.h"
#include "vouchers/model/comprobante.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>

using namespace kontavo;
using kontavo::vouchers::Comprobante;
using kontavo::vouchers::Juego;

namespace {

QString option(const QStringList &args, const char *name, const QString &fallback = QString())
{
    const int i = args.indexOf(QString::fromLatin1(name));
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : fallback;
}

struct Books
{
    QStringList expenses, nits;
    QString bank, receivable, income, vat, payable, withholding;
};

// The first postable sub-account under a code prefix of the statutory chart.
QString first(db::Connection &c, const char *prefix)
{
    return c
        .scalar(QStringLiteral("select min(CUEN_COD) from CUENTAS where CUEN_COD starting with :P and "
                               "char_length(CUEN_COD) = 6"),
                {{QStringLiteral("P"), QString::fromLatin1(prefix)}})
        .toString();
}

Books seed(db::Connection &c, int thirdParties)
{
    Books b;
    db::StoredProcedure create(c, QStringLiteral("CREE_CUENTA_PUC"));
    const db::QueryResult puc =
        c.select(QStringLiteral("select PUC_COD from PUC where char_length(PUC_COD) = 6"));
    for (const db::Row &r : puc.rows) {
        create.setParam(QStringLiteral("CUENTA"), r[0].toString());
        create.execute();
    }
    c.exec(QStringLiteral("execute procedure COPIA_CUENTAS_NIIF"));
    for (const char *table : {"CUENTAS", "CUENTAS_NIIF"})
        c.exec(QStringLiteral("update %1 set CUEN_CENTRO = 'S' where CUEN_COD starting with '51' or "
                              "CUEN_COD starting with '52'")
                   .arg(QLatin1String(table)));
    b.bank = first(c, "1110");
    b.receivable = first(c, "1305");
    b.income = first(c, "4135");
    b.vat = first(c, "2408");
    b.payable = first(c, "2205");
    b.withholding = QStringLiteral("236515");
    c.exec(QStringLiteral("update CUENTAS set CUEN_BASEMIN = 0, CUEN_PORC = 11 where CUEN_COD = :C"),
           {{QStringLiteral("C"), b.withholding}});
    const db::QueryResult expenses = c.select(QStringLiteral(
        "select CUEN_COD from CUENTAS where (CUEN_COD starting with '51' or CUEN_COD starting with '52') and "
        "char_length(CUEN_COD) = 6 and CUEN_TERCERO = 'N' and CUEN_RETENCION = 'N' order by CUEN_COD"));
    for (const db::Row &r : expenses.rows)
        b.expenses << r[0].toString();
    db::Transaction tr(c);
    db::Statement third(c, QStringLiteral("insert into TERCEROS (TERC_NIT, TERC_NOM) values (:N, :M)"));
    for (int i = 0; i < thirdParties; ++i) {
        const QString nit = QString::number(800000000 + i * 7919);
        third.bind(QStringLiteral("N"), nit);
        third.bind(QStringLiteral("M"), QStringLiteral("Tercero %1 S.A.S.").arg(i + 1));
        third.execute(tr);
        b.nits << nit;
    }
    tr.commit();
    for (const char *project : {"ADMI", "VENT", "PROD"}) {
        c.exec(QStringLiteral("insert into PROYECTOS (PROY_COD, PROY_NOM) values (:P, :P)"),
               {{QStringLiteral("P"), QString::fromLatin1(project)}});
        for (int i = 1; i <= 8; ++i)
            c.exec(QStringLiteral("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values (:P, :C, :N)"),
                   {{QStringLiteral("P"), QString::fromLatin1(project)},
                    {QStringLiteral("C"), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))},
                    {QStringLiteral("N"), QStringLiteral("Centro %1").arg(i)}});
    }
    for (const char *type : {"CG", "CE", "RC"}) {
        c.exec(QStringLiteral("insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values (:T, :T)"),
               {{QStringLiteral("T"), QString::fromLatin1(type)}});
        c.exec(
            QStringLiteral(
                "insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PREF_NUMERO) values (:T, '01', '000001')"),
            {{QStringLiteral("T"), QString::fromLatin1(type)}});
    }
    return b;
}

Money pesos(QRandomGenerator &rng, int low, int high)
{
    return Money::fromInteger(rng.bounded(low, high) * 100);
}

// One voucher of a kind chosen at random; the last line takes the balancing amount.
void type(Comprobante &v, const Books &b, QRandomGenerator &rng, int n)
{
    const int kind = rng.bounded(10); // 0-3 purchase, 4-6 sale, 7-8 payment, 9 receipt
    const QString nit = b.nits.at(rng.bounded(int(b.nits.size())));
    v.setTipo(kind < 7 ? QStringLiteral("CG") : kind < 9 ? QStringLiteral("CE") : QStringLiteral("RC"));
    v.setDia(rng.bounded(1, 29));
    v.setTercero(nit);
    v.setEncabezado(QStringLiteral("ENCO_CONCEPTO"), QStringLiteral("Documento %1").arg(n));
    v.setEncabezado(QStringLiteral("ENCO_REPNIIF"), QStringLiteral("S"));
    v.completeEncabezado();
    const Juego j = Juego::Dec2649;
    auto line = [&](const QString &account) {
        const int r = v.agregueLinea(j);
        v.setCuenta(j, r, account);
        return r;
    };
    if (kind < 4) {
        Money total;
        const int lines = rng.bounded(2, 19);
        for (int i = 0; i < lines; ++i) {
            const int r = line(b.expenses.at(rng.bounded(int(b.expenses.size()))));
            v.setCentro(j, r, i % 2 ? QStringLiteral("ADMI") : QStringLiteral("PROD"),
                        QStringLiteral("%1").arg(rng.bounded(1, 9), 2, 10, QLatin1Char('0')));
            const Money amount = pesos(rng, 10000, 4000000);
            v.setDebito(j, r, amount);
            total += amount;
        }
        const int r = line(b.withholding);
        v.setTerceroLinea(j, r, nit);
        v.setBase(j, r, -total);
        v.sugieraValor(j, line(b.payable));
    } else if (kind < 7) {
        const Money net = pesos(rng, 50000, 20000000);
        v.setCredito(j, line(b.income), net);
        v.setCredito(j, line(b.vat), Money::fromInteger(19).dividedBy(100).times(net));
        v.sugieraValor(j, line(b.receivable));
    } else if (kind < 9) {
        v.setDebito(j, line(b.payable), pesos(rng, 100000, 30000000));
        v.sugieraValor(j, line(b.bank));
    } else {
        v.setDebito(j, line(b.bank), pesos(rng, 100000, 30000000));
        v.sugieraValor(j, line(b.receivable));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString folder = option(args, "--folder");
    const int count = option(args, "--vouchers", QStringLiteral("1000")).toInt();
    const QString year = option(args, "--year", QStringLiteral("2024"));
    const int thirdParties = qMax(1, option(args, "--terceros", QStringLiteral("2000")).toInt());
    QRandomGenerator rng(option(args, "--seed", QStringLiteral("2024")).toUInt());
    if (folder.isEmpty() || QDir(folder).exists() || count < 1) {
        std::fprintf(
            stderr,
            "usage: genbooks --folder NEW_DIR [--vouchers N] [--year YYYY] [--terceros N] [--seed N]\n");
        return 2;
    }

    const QString user = QStringLiteral("GENERADOR");
    const QString password = QStringLiteral("Gen.2024");
    admin::Installer installer(folder);
    installer.createInstallation();
    installer.addCompany({QStringLiteral("EMPRESA"), QStringLiteral("Comercializadora de Prueba S.A.S."),
                          QStringLiteral("900123456"), QStringLiteral("8"),
                          QStringLiteral("Calle 10 # 20-30"), QStringLiteral("Bogotá"),
                          QStringLiteral("601 555 0100"), QString()});
    installer.setUser({user, QStringLiteral("Generador de libros"), password, false, {}, {0, 30}});

    ScriptedPrompter prompter;
    Tfdm dm;
    dm.setInstallation(Installation(folder));
    dm.setPrompter(&prompter);
    Tfdmcnt cnt(dm);
    Tfdmter ter(dm);
    const QString scrambled =
        scramblePassword(password, Installation(folder).scrambleTable()).value_or(QString());
    Startup startup(dm, cnt,
                    LaunchArguments{{QStringLiteral("ENTRADA"), user, QStringLiteral("EMPRESA"), scrambled,
                                     QString()}}); // the installation's own location
    if (startup.connect() != Startup::Outcome::LoggedIn || startup.login() != Startup::Outcome::LoggedIn) {
        std::fprintf(stderr, "login failed: %s\n", qPrintable(prompter.log.join(QStringLiteral(" | "))));
        return 1;
    }
    const Books books = seed(dm.kontavo(), thirdParties);
    cnt.setPeriod(year, 0);

    Comprobante v(dm, cnt, ter);
    if (!v.abra())
        return 1;
    QElapsedTimer t;
    t.start();
    for (int n = 0; n < count; ++n) {
        cnt.setPeriod(year, int(qint64(n) * 12 / count));
        prompter.log.clear();
        type(v, books, rng, n + 1);
        if (v.grabe() <= 0) {
            std::fprintf(stderr, "voucher %d refused: %s\n", n + 1,
                         qPrintable(prompter.log.join(QStringLiteral(" | "))));
            return 1;
        }
        if ((n + 1) % 500 == 0)
            std::fprintf(stderr, "%d vouchers\n", n + 1);
    }
    const double seconds = t.nsecsElapsed() / 1e9;
    db::Connection &c = dm.kontavo();
    std::printf("%s: %d vouchers of %s, %d statutory and %d NIIF lines, %d accounts, %d third parties\n",
                qPrintable(installer.companyDatabase(QStringLiteral("EMPRESA"))), count, qPrintable(year),
                c.scalar(QStringLiteral("select count(*) from COMPROBANTE_DETALLE")).toInt(),
                c.scalar(QStringLiteral("select count(*) from COMPROBANTE_DETALLE_NIIF")).toInt(),
                c.scalar(QStringLiteral("select count(*) from CUENTAS")).toInt(), thirdParties);
    std::printf("typed and saved in %.1f s (%.1f vouchers per second)\n", seconds, count / seconds);
    return 0;
}
