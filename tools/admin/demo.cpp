/*
 * Builds a complete demo installation for a coffee trader and returns the login instructions.
 * buildDemo drives one Installer through a fixed order: installation, company, chart, third
 * parties, numbering, formats, certificates, templates, articles and users. It then optionally
 * posts a generated year of vouchers and the other modules' documents, and finally adds fixed
 * assets and depreciation. StopSignals::check is called between steps and between vouchers, so a
 * stop can only land between whole saves. createDemo wraps buildDemo and, when a stop arrives,
 * removes the folder if this run made it or found it empty. demoPlan names which chart accounts
 * and third parties the generated year posts to; shellQuote makes the printed login commands
 * pasteable.
 */
#include "admin/demo.h"

#include "admin/generatedbook.h"
#include "admin/installer.h"
#include "app/core/installation.h"
#include "app/core/password.h"
#include "app/core/stopsignals.h"
#include "app/db/procedures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace kontavo::admin {

void addDemoNumeracion(Installer &installer, const QString &code); // demo_numeracion.cpp
void planDemoArticulos(BookPlan &plan);                             // demo_articulos.cpp

namespace {

// Pairs the record the installer stores for a user with a role text that is only printed in the
// readme.
struct DemoUser
{
    UserInfo info;
    QString role;
};

// A coffee trader's chart: the statutory accounts it uses, its banks and stock, withholding
// rates of the year, expenses by cost centre, and the international chart copied from it.
void addDemoChart(Installer &installer, const QString &code)
{
    // The statutory accounts go first through the procedure, so the demo's own sub-accounts, rates
    // and centre flags below are written onto accounts that already exist.
    auto db = installer.openCompany(code);
    db::StoredProcedure create(*db, QStringLiteral("CREE_CUENTA_PUC"));
    const char *statutory[] = {"110505", "110510", "111005", "130505", "133005", "135515", "135517",
                               "135518", "152405", "152805", "159215", "220505", "233525", "233550",
                               "236515", "236525", "236540", "236705", "240805", "240810", "250505",
                               "310505", "360505", "413522", "421005", "510506", "510527", "512010",
                               "513525", "513530", "513535", "530505", "613522", "1435",   "4175"};
    // One prepared procedure is reused for every code; only the CUENTA parameter changes between
    // executions.
    for (const char *c : statutory) {
        create.setParam(QStringLiteral("CUENTA"), QString::fromLatin1(c));
        create.execute();
    }
    struct Own
    {
        const char *code, *name, *kind;
    };
    // Codes absent from the statutory list, inserted directly with their name and kind ('N' or
    // 'I'); names are UTF-8 because of their accented letters.
    const Own own[] = {{"11100501", "BANCOLOMBIA CUENTA CORRIENTE 123-456789-01", "N"},
                       {"11100502", "DAVIVIENDA CUENTA DE AHORROS 0570-1234", "N"},
                       {"143505", "CAFÉ VERDE EN ALMENDRA", "I"},
                       {"143510", "CAFÉ TOSTADO Y MOLIDO", "I"},
                       {"417505", "DEVOLUCIONES EN VENTAS DE CAFÉ", "N"}};
    for (const Own &o : own) {
        db->exec(QStringLiteral("insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TIPO) values (:C, :N, :T)"),
                 {{QStringLiteral("C"), QString::fromLatin1(o.code)},
                  {QStringLiteral("N"), QString::fromUtf8(o.name)},
                  {QStringLiteral("T"), QString::fromLatin1(o.kind)}});
    }
    struct Rate
    {
        const char *code, *base, *percent;
    };
    // Each entry is a minimum base and a percentage, both parsed as Money; the literals always
    // parse, so the dereference of parse's result holds here.
    const Rate rates[] = {{"236515", "0", "11"},
                          {"236525", "199000", "4"},
                          {"236540", "1345000", "2.5"},
                          {"236705", "0", "15"}};
    for (const Rate &r : rates) {
        db->exec(QStringLiteral("update CUENTAS set CUEN_BASEMIN = :B, CUEN_PORC = :P where CUEN_COD = :C"),
                 {{QStringLiteral("B"), QVariant::fromValue(*Money::parse(QString::fromLatin1(r.base)))},
                  {QStringLiteral("P"), QVariant::fromValue(*Money::parse(QString::fromLatin1(r.percent)))},
                  {QStringLiteral("C"), QString::fromLatin1(r.code)}});
    }
    // Flags every account under 51, 52 and 53 as needing a cost centre, which covers the expense
    // accounts listed in demoPlan and the bank charges account.
    db->exec(QStringLiteral("update CUENTAS set CUEN_CENTRO = 'S' where CUEN_COD starting with '51' "
                            "or CUEN_COD starting with '52' or CUEN_COD starting with '53'"));
    // Runs last so that the NIIF chart it fills is copied from the finished statutory chart, with
    // rates and centre flags already set.
    db::StoredProcedure(*db, QStringLiteral("COPIA_CUENTAS_NIIF")).execute();
}

} // namespace

// The coffee trader's year: its banks, stock of green and roasted coffee, the cooperatives and
// mills it buys from, the shops and hotels it sells to, its utilities and its staff.
BookPlan demoPlan()
{
    // Every account named here exists in the chart that addDemoChart writes, either in its
    // statutory list or among its own codes. The function is called twice per build and returns an
    // equal plan each time.
    BookPlan p;
    p.capital = QStringLiteral("310505");
    p.bank = QStringLiteral("11100501");
    p.receivable = QStringLiteral("130505");
    p.income = QStringLiteral("413522");
    p.vat = QStringLiteral("240805");
    p.payable = QStringLiteral("220505");
    p.inventory = QStringLiteral("143505");
    p.finished = QStringLiteral("143510");
    p.cost = QStringLiteral("613522");
    p.purchaseWithholding = QStringLiteral("236540");
    p.servicesPayable = QStringLiteral("233550");
    p.servicesWithholding = QStringLiteral("236525");
    p.salaries = QStringLiteral("510506");
    p.transportAid = QStringLiteral("510527");
    p.salariesPayable = QStringLiteral("250505");
    p.bankCharges = QStringLiteral("530505");
    p.expenses = QStringList{QStringLiteral("512010"), QStringLiteral("513525"), QStringLiteral("513530"),
                             QStringLiteral("513535")};
    p.suppliers = QStringList{QStringLiteral("901245378"), QStringLiteral("900512687"),
                              QStringLiteral("901033451"), QStringLiteral("900874213")};
    p.customers =
        QStringList{QStringLiteral("900615234"), QStringLiteral("901187654"), QStringLiteral("900981245")};
    p.providers = QStringList{QStringLiteral("899999094"), QStringLiteral("830037248")};
    p.employees =
        QStringList{QStringLiteral("52874136"), QStringLiteral("80123987"), QStringLiteral("1020745963"),
                    QStringLiteral("79456123"), QStringLiteral("43912578")};
    p.bankNit = QStringLiteral("890903938");
    p.taxOfficeNit = QStringLiteral("800197268");
    // Project and centre pairs; the asset shares in the fixed-asset data use these same pairs.
    p.centres = {
        {QStringLiteral("ADMI"), QStringLiteral("01")}, {QStringLiteral("ADMI"), QStringLiteral("02")},
        {QStringLiteral("VTAS"), QStringLiteral("01")}, {QStringLiteral("VTAS"), QStringLiteral("02")},
        {QStringLiteral("PROD"), QStringLiteral("01")}, {QStringLiteral("PROD"), QStringLiteral("02")}};
    // Fills the plan's articles after the accounts and third parties, so the returned plan is
    // complete.
    planDemoArticulos(p);
    return p;
}

// Quotes a text for a POSIX shell; control characters (C0 and C1) are written as escapes
// inside $'...', the C1 ones as \uHHHH so that they reach the program as UTF-8, as typed.
QString shellQuote(const QString &text)
{
    // C0 is below 0x20; DEL and C1 span 0x7f to 0x9f.
    auto isControl = [](char16_t c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); };
    // A text with no control character and no single quote fits plain single quotes, inside which
    // the shell treats backslashes and everything else literally: "a\b" gives 'a\b'.
    bool plain = true;
    for (QChar c : text)
        plain = plain && !isControl(c.unicode()) && c != u'\'';
    if (plain)
        return u'\'' + text + u'\'';
    // Otherwise $'...' is used, where the shell interprets escapes, so quotes and backslashes must
    // be escaped too: "a'b" gives $'a\'b'.
    QString out = QStringLiteral("$'");
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Quote and backslash are escaped first so that they are not taken as the start of an
        // escape.
        if (c == u'\'' || c == u'\\')
            out += u'\\' + QString(c);
        else if (u < 0x20 || u == 0x7f)
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else if (isControl(u))
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + u'\'';
}

void addDemoTerceros(Installer &installer, const QString &code); // demo_terceros.cpp
void addDemoInterfaz(Installer &installer, const QString &code);  // demo_interfaz.cpp
void addDemoActivos(Installer &installer, const QString &company, const QString &year, const BookPlan &plan); // demo_activos.cpp
void addDemoFormatos(Installer &installer, const QString &code); // demo_formatos.cpp
void addDemoCertificados(Installer &installer, const QString &code); // demo_certificados.cpp
void addDemoPlantillas(Installer &installer, const QString &code); // demo_plantillas.cpp
void addDemoDepreciacion(Installer &installer, const QString &company, const QString &year); // demo_depreciacion.cpp
void addDemoArticulos(Installer &installer, const QString &code); // demo_articulos.cpp

namespace {

QString buildDemo(const QString &folder, const DemoOptions &options)
{
    // Scratch mode must be set before createInstallation, because that call is what makes the
    // installation.
    Installer installer(folder);
    installer.setScratch(options.scratch);
    installer.createInstallation();

    CompanyInfo company;
    company.code = QStringLiteral("DEMO");
    company.name = QStringLiteral("Comercializadora Andina de Café S.A.S.");
    company.nit = QStringLiteral("900123456");
    company.dv = QStringLiteral("8"); // check digit of 900123456 by the tax office's rule
    company.address = QStringLiteral("Calle 72 # 10-34 Oficina 501");
    company.city = QStringLiteral("Bogotá D.C.");
    company.phones = QStringLiteral("601 742 1100 - 310 555 0142");
    company.header = QStringLiteral("Comercializadora Andina de Café S.A.S. - NIT 900.123.456-8");
    // Checked before the company is written, so a stop before this point leaves only the bare
    // installation for createDemo to remove.
    StopSignals::check();
    installer.addCompany(company);

    // The first user is the one the voucher generator logs in as; the second user's list is the
    // set of options it may open.
    const DemoUser users[] = {
        {{QStringLiteral("ADMIN"),
          QStringLiteral("Administradora Demo"),
          QStringLiteral("Demo.2024"),
          true,
          {},
          {}},
         QStringLiteral("administradora: todas las opciones")},
        {{QStringLiteral("CONTADOR"),
          QStringLiteral("Carlos Contador"),
          QStringLiteral("Cuentas.2024"),
          false,
          {},
          // Vouchers, searches, ledgers, trial balance and statements; no maintenance tools.
          {0, 1, 10, 11, 30, 31, 40, 41, 100, 101, 110, 111, 112, 113, 114, 115, 120, 121, 122, 150}},
         QStringLiteral("contador: comprobantes, consultas, auxiliares y estados")},
    };
    StopSignals::check();
    addDemoChart(installer, company.code);
    StopSignals::check();
    addDemoTerceros(installer, company.code);
    StopSignals::check();
    addDemoNumeracion(installer, company.code);
    addDemoFormatos(installer, company.code);
    addDemoCertificados(installer, company.code);
    addDemoPlantillas(installer, company.code);
    addDemoArticulos(installer, company.code);
    // Each user is checked for a stop before it is saved, so a stop never interrupts a user
    // halfway.
    for (const DemoUser &u : users) {
        StopSignals::check();
        installer.setUser(u.info);
    }
    // With zero vouchers the company keeps an empty year; fixed assets are still added below and
    // then make their own opening and purchase vouchers.
    if (options.vouchers > 0) {
        BookRun run;
        run.folder = installer.folder();
        run.company = company.code;
        // The generator logs in with the first user's code and plain password, as the entry window
        // would.
        run.user = users[0].info.code;
        run.password = users[0].info.password;
        run.year = options.year;
        run.vouchers = options.vouchers;
        // Captures options by reference, which holds because postGeneratedYear runs and returns
        // inside this call.
        run.progress = [&options](int done, int total) {
            StopSignals::check(); // between vouchers, each saved whole
            if (options.progress)
                options.progress(done, total);
        };
        // The whole year is posted before users are moved to the year's period and before other
        // modules' documents are added.
        postGeneratedYear(run, demoPlan());
        // Its users start in the year's last month, on the books.
        installer.openCompany(company.code)
            ->exec(QStringLiteral("update USUARIO set USER_ANOCNT = :A, USER_PERCNT = 11"),
                   {{QStringLiteral("A"), options.year}});
        // The other modules' documents of the year's last two months, posted and waiting.
        addDemoInterfaz(installer, company.code);
    }

    StopSignals::check();
    // Runs after the generated year so that it can reuse that year's opening voucher and purchase
    // vouchers when they exist.
    addDemoActivos(installer, company.code, options.year, demoPlan());
    addDemoDepreciacion(installer, company.code, options.year);

    // The installation's own table scrambles each printed password, so the launcher lines match
    // what this folder accepts.
    const auto table = Installation(installer.folder()).scrambleTable();
    QString text;
    QTextStream out(&text);
    out << "Instalación de demostración en " << installer.folder() << "\n"
        << "Empresa " << company.code << ": " << company.name << "\n";
    if (options.vouchers > 0)
        out << "Libros: un año de comprobantes de " << options.year
            << " en los dos libros; los usuarios entran en diciembre de ese año\n";
    out << "\nUsuarios (usuario / clave):\n";
    for (const DemoUser &u : users)
        out << "  " << u.info.code << " / " << u.info.password << "  — " << u.role << "\n";
    out << "\nPara entrar, el lanzador pasa la clave revuelta:\n";
    for (const DemoUser &u : users) {
        // If scrambling fails, an empty text is printed instead, and shellQuote renders it as ''.
        out << "  contabilidad ENTRADA " << u.info.code << " " << company.code << " "
            << shellQuote(scramblePassword(u.info.password, table).value_or(QString())) << " "
            << shellQuote(installer.folder()) << "\n";
    }
    out << "\n(kontavo-admin clave " << installer.folder()
        << " CLAVE imprime la clave revuelta de otra clave.)\n";
    out.flush();

    // If the file cannot be opened, the readme is skipped and the same text is still returned.
    QFile readme(installer.folder() + QStringLiteral("/LEEME-DEMO.txt"));
    if (readme.open(QIODevice::WriteOnly | QIODevice::Truncate))
        readme.write(text.toUtf8());
    return text;
}

} // namespace

// Wraps buildDemo so that an interrupted run never leaves a partly built demo in a folder it owns.
QString createDemo(const QString &folder, const DemoOptions &options)
{
    // A stop signal leaves no half-made demo: the folder goes when this run made it (it is
    // emptied when it was there and empty). A folder that held anything is never touched: the
    // installer refuses it before making anything.
    const bool existed = QFileInfo::exists(folder);
    // Read before building, because afterwards the folder always exists and is no longer empty.
    const bool ours = !existed || QDir(folder).isEmpty();
    try {
        return buildDemo(folder, options);
    } catch (const Stopped &) {
        if (ours) {
            // Removes everything the run wrote; a folder that existed beforehand is recreated
            // empty, as it was found.
            QDir(folder).removeRecursively();
            if (existed)
                QDir().mkpath(folder);
        }
        // Rethrown so that the caller still sees the stop after the cleanup.
        throw;
    }
}

} // namespace kontavo::admin
