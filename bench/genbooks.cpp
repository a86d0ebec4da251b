// Makes an installation with one company whose books hold the whole commercial chart, and fills
// it with a year of vouchers typed through the voucher model and saved by its one-batch save, as
// the entry window saves them (the generator the demo company's year comes from): purchases of
// stock with withholding, sales with VAT and their cost, receipts and payments through the bank,
// services by cost centre with withholding, each month's payroll and bank charges. Every voucher
// is replicated to the NIIF books.
//   genbooks --folder DIR [--vouchers N] [--year YYYY] [--terceros N] [--seed N]
// DIR must not exist. Prints the counts and the vouchers saved per second.
#include "admin/generatedbook.h"
#include "admin/installer.h"
#include "app/db/procedures.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

using namespace kontavo;
using kontavo::admin::BookPlan;

namespace {

// Returns the word after the flag, or the fallback when the flag is absent or is the last
// argument: "--year 2025" gives "2025", a lone trailing "--year" gives the fallback.
QString option(const QStringList &args, const char *name, const QString &fallback = QString())
{
    const int i = args.indexOf(QString::fromLatin1(name));
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : fallback;
}

// The first postable sub-account under a code prefix of the statutory chart.
QString first(db::Connection &c, const char *prefix)
{
    // Takes the lowest six-character code under the prefix; a six-character prefix such as
    // "143015" therefore yields that account itself when it exists.
    return c
        .scalar(QStringLiteral("select min(CUEN_COD) from CUENTAS where CUEN_COD starting with :P and "
                               "char_length(CUEN_COD) = 6"),
                {{QStringLiteral("P"), QString::fromLatin1(prefix)}})
        .toString();
}

// Builds the company's chart, third parties, centres and voucher types, and returns the plan that
// names which account, third party, centre and type each kind of generated voucher uses; it must
// run before postGeneratedYear, which posts against these rows.
BookPlan seed(db::Connection &c, int thirdParties)
{
    BookPlan b;
    // Every six-character PUC code is created through the stored procedure, one call per code,
    // before the chart is copied to the NIIF book.
    db::StoredProcedure create(c, QStringLiteral("CREE_CUENTA_PUC"));
    const db::QueryResult puc =
        c.select(QStringLiteral("select PUC_COD from PUC where char_length(PUC_COD) = 6"));
    for (const db::Row &r : puc.rows) {
        create.setParam(QStringLiteral("CUENTA"), r[0].toString());
        create.execute();
    }
    c.exec(QStringLiteral("execute procedure COPIA_CUENTAS_NIIF"));
    // Centres are switched on for classes 51 and 52 in both charts, after the copy, so the NIIF
    // chart gets the flag as well.
    for (const char *table : {"CUENTAS", "CUENTAS_NIIF"})
        c.exec(QStringLiteral("update %1 set CUEN_CENTRO = 'S' where CUEN_COD starting with '51' or "
                              "CUEN_COD starting with '52'")
                   .arg(QLatin1String(table)));
    b.capital = first(c, "3105");
    b.bank = first(c, "1110");
    b.receivable = first(c, "1305");
    b.income = first(c, "4135");
    b.vat = first(c, "2408");
    b.payable = first(c, "2205");
    b.inventory = first(c, "143015");
    b.finished = first(c, "143010");
    b.cost = first(c, "6135");
    b.servicesPayable = first(c, "2335");
    b.purchaseWithholding = QStringLiteral("236540");
    b.servicesWithholding = QStringLiteral("236525");
    b.salaries = QStringLiteral("510506");
    b.transportAid = QStringLiteral("510527");
    b.salariesPayable = QStringLiteral("250505");
    b.bankCharges = QStringLiteral("530505");
    // Rates are stored in tenths: 25 becomes 2.5 and 40 becomes 4.0; a zero base minimum withholds
    // on any amount. Only the statutory chart is updated.
    for (const auto &[account, rate] : {std::pair{"236540", 25}, std::pair{"236525", 40}})
        c.exec(QStringLiteral("update CUENTAS set CUEN_BASEMIN = 0, CUEN_PORC = :R where CUEN_COD = :C"),
               {{QStringLiteral("C"), QString::fromLatin1(account)},
                {QStringLiteral("R"), QVariant::fromValue(Money::fromInteger(rate).dividedBy(10))}});
    // Only expense accounts that ask for neither a third party nor a withholding are offered as
    // free expense lines.
    const db::QueryResult expenses = c.select(QStringLiteral(
        "select CUEN_COD from CUENTAS where (CUEN_COD starting with '51' or CUEN_COD starting with '52') and "
        "char_length(CUEN_COD) = 6 and CUEN_TERCERO = 'N' and CUEN_RETENCION = 'N' order by CUEN_COD"));
    for (const db::Row &r : expenses.rows)
        b.expenses << r[0].toString();
    db::Transaction tr(c);
    db::Statement third(c, QStringLiteral("insert into TERCEROS (TERC_NIT, TERC_NOM) values (:N, :M)"));
    for (int i = 0; i < thirdParties; ++i) {
        // Identifiers step by 7919, so they stay distinct: i = 2 gives 800015838.
        const QString nit = QString::number(800000000 + i * 7919);
        third.bind(QStringLiteral("N"), nit);
        third.bind(QStringLiteral("M"), QStringLiteral("Tercero %1 S.A.S.").arg(i + 1));
        third.execute(tr);
        // A few employees, the bank and the tax office; the rest buy, sell and serve in turn.
        if (i < 5)
            b.employees << nit;
        else if (i == 5)
            b.bankNit = nit;
        else if (i == 6)
            b.taxOfficeNit = nit;
        else
            (i % 3 == 0 ? b.suppliers : i % 3 == 1 ? b.customers : b.providers) << nit;
    }
    tr.commit();
    // Three projects with centres 01 to 08 each, 24 in all, are recorded in the plan as project
    // and centre pairs.
    for (const char *project : {"ADMI", "VENT", "PROD"}) {
        c.exec(QStringLiteral("insert into PROYECTOS (PROY_COD, PROY_NOM) values (:P, :P)"),
               {{QStringLiteral("P"), QString::fromLatin1(project)}});
        for (int i = 1; i <= 8; ++i) {
            const QString centre = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            c.exec(QStringLiteral("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values (:P, :C, :N)"),
                   {{QStringLiteral("P"), QString::fromLatin1(project)},
                    {QStringLiteral("C"), centre},
                    {QStringLiteral("N"), QStringLiteral("Centro %1").arg(i)}});
            b.centres.append({QString::fromLatin1(project), centre});
        }
    }
    // Each of the plan's six voucher types gets a type row and its prefix, numbering from 000001.
    for (const QString &type :
         {b.openingType, b.purchaseType, b.saleType, b.receiptType, b.paymentType, b.noteType}) {
        c.exec(QStringLiteral("insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values (:T, :T)"),
               {{QStringLiteral("T"), type}});
        c.exec(QStringLiteral("insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PREF_NUMERO) values (:T, :P, "
                              "'000001')"),
               {{QStringLiteral("T"), type}, {QStringLiteral("P"), b.prefix}});
    }
    return b;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    admin::BookRun run;
    run.folder = option(args, "--folder");
    run.vouchers = option(args, "--vouchers", QStringLiteral("1000")).toInt();
    run.year = option(args, "--year", QStringLiteral("2024"));
    run.seed = option(args, "--seed", QStringLiteral("2024")).toUInt();
    // At least twelve third parties keep every list non-empty: 0 to 4 are employees, 5 the bank, 6
    // the tax office, and 7 to 11 give customers 7 and 10, providers 8 and 11 and supplier 9.
    const int thirdParties = qMax(12, option(args, "--terceros", QStringLiteral("2000")).toInt());
    // A missing or existing folder, or a voucher count below one (a non-numeric value reads as 0),
    // ends with usage text and exit code 2.
    if (run.folder.isEmpty() || QDir(run.folder).exists() || run.vouchers < 1) {
        std::fprintf(
            stderr,
            "usage: genbooks --folder NEW_DIR [--vouchers N] [--year YYYY] [--terceros N>=12] [--seed N]\n");
        return 2;
    }
    run.company = QStringLiteral("EMPRESA");
    run.user = QStringLiteral("GENERADOR");
    run.password = QStringLiteral("Gen.2024");
    // Reports every 500th voucher and the last one on stderr, so a run not a multiple of 500 still
    // shows its end.
    run.progress = [](int done, int total) {
        if (done % 500 == 0 || done == total)
            std::fprintf(stderr, "%d vouchers\n", done);
    };

    try {
        admin::Installer installer(run.folder);
        installer.setScratch(true);
        installer.createInstallation();
        installer.addCompany({run.company, QStringLiteral("Comercializadora de Prueba S.A.S."),
                              QStringLiteral("900123456"), QStringLiteral("8"),
                              QStringLiteral("Calle 10 # 20-30"), QStringLiteral("Bogotá"),
                              QStringLiteral("601 555 0100"), QString()});
        installer.setUser(
            {run.user, QStringLiteral("Generador de libros"), run.password, false, {}, {0, 30}});
        // The seeding connection is dropped before posting and a new one is opened afterwards for
        // the counts.
        auto company = installer.openCompany(run.company);
        const BookPlan plan = seed(*company, thirdParties);
        company.reset();

        // Only the posting of the year is timed; creating the installation and seeding are left
        // out of the rate.
        QElapsedTimer t;
        t.start();
        admin::postGeneratedYear(run, plan);
        const double seconds = t.nsecsElapsed() / 1e9;
        company = installer.openCompany(run.company);
        std::printf("%s: %d vouchers of %s, %d statutory and %d NIIF lines, %d accounts, %d third parties\n",
                    qPrintable(installer.companyDatabase(run.company)), run.vouchers, qPrintable(run.year),
                    company->scalar(QStringLiteral("select count(*) from COMPROBANTE_DETALLE")).toInt(),
                    company->scalar(QStringLiteral("select count(*) from COMPROBANTE_DETALLE_NIIF")).toInt(),
                    company->scalar(QStringLiteral("select count(*) from CUENTAS")).toInt(), thirdParties);
        std::printf("typed and saved in %.1f s (%.1f vouchers per second)\n", seconds,
                    run.vouchers / seconds);
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
