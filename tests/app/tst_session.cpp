/*
 * Runs login and session behaviour against a real installation that initTestCase builds once and
 * every test shares. Each test starts a session from command-line arguments and calls
 * startup->connect(). Where it needs a logged-in user, it then calls startup->login(). Results are
 * read from the session's dm and cnt objects, and messages and beeps from its scripted prompter.
 * Tests change configuration through setConfig before starting the session. Several put the
 * original values back at the end, because later tests reuse the same installation.
 */
#include "admin/installer.h"
#include "app/core/password.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/session/startup.h"
#include "testinstallation.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace kontavo;
using kontavo::testing::Mode;

// Login and the session against a real installation: embedded, or through a server.
class TestSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::TestInstallation> inst;

    QString folder() const { return inst->folder(); }
    admin::Installer &installer() { return inst->installer(); }
    // Builds the command line for a session. The company defaults to EMPRESA, the one initTestCase
    // seeds, and element 4 of the result holds the database location, which startupFailures_data
    // relies on.
    QStringList argsFor(const QString &user, const QString &password, const QString &company = "EMPRESA") const
    {
        return inst->arguments(user, password, company);
    }
    auto start(const QStringList &args) { return inst->session(args); }
    void setConfig(const QString &property, const QString &value) { inst->setConfig(property, value); }

    // Returns the whole error log, or an empty string when the file cannot be opened, so a line
    // count taken before the first error is 0.
    QString errorLog() const
    {
        QFile f(Installation(folder()).errorLog());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private slots:
    // Runs once; the users and rows it writes are shared by every later test.
    void initTestCase()
    {
        inst = std::make_unique<testing::TestInstallation>();
        installer().setUser({"JEFE", "Juana Jefe", "Jefe.2024", true, {}, {}});
        // AUXILIAR's {30} matches the option that accessRights expects to be granted to it. JEFE,
        // created with true here, is expected to pass option 92 without any access rows.
        installer().setUser({"AUXILIAR", "Andrés Auxiliar", "Aux.2024", false, {}, {30}});
        installer().setUser({"SINEMPRESA", "Sin Empresa", "Nada.2024", false, {}, {}});
        auto company = installer().openCompany("EMPRESA");
        // Removing SINEMPRESA from the company's USUARIO leaves that user valid for connect but
        // without a company session. startupFailures expects this case to stop at login.
        company->exec("delete from USUARIO where USER_COD = 'SINEMPRESA'");
        // The stored year 2025 and period 12 are what login must restore into cnt, as
        // loginShowsUserCompanyAndStoredPeriod checks.
        company->exec("update USUARIO set USER_ANOCNT = '2025', USER_PERCNT = 12 where USER_COD = 'JEFE'");
        // An explicit 'N' row for option 31 gives accessRights its refused-by-row case, distinct
        // from option 92, which has no row at all.
        company->exec("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) "
                      "values ('AUXILIAR', 'CONTABILIDAD', 31, 'N')");
    }

    void loginShowsUserCompanyAndStoredPeriod()
    {
        auto s = start(argsFor("JEFE", "Jefe.2024"));
        // connect must succeed before login is called; login then loads the user, the company and
        // the stored period.
        QCOMPARE(s->startup->connect(), Startup::Outcome::LoggedIn);
        QCOMPARE(s->startup->login(), Startup::Outcome::LoggedIn);
        QCOMPARE(s->prompter.errors(), QStringList());
        QCOMPARE(s->dm.nombre_usuario, QStringLiteral("Juana Jefe"));
        QVERIFY(s->dm.administrador);
        QCOMPARE(s->dm.compania.name, QStringLiteral("Distribuidora del Caribe S.A.S."));
        QCOMPARE(s->startup->companyNameForDisplay(), QStringLiteral("Distribuidora del Caribe S.A.S."));
        QCOMPARE(s->startup->revision(), QStringLiteral("2024/10/31"));
        QCOMPARE(s->cnt.ano, QStringLiteral("2025"));
        QCOMPARE(s->cnt.periodo, 12);
        QCOMPARE(s->dm.packetRecords(), 1000);
        QCOMPARE(s->dm.color_modulo, 0xDCE6F0u); // the configured colour, turned from its stored layout
        auto general = installer().openGeneral();
        // Re-reads FECCON from the general database on each call, so the second check sees the
        // value after the stamp is cleared.
        const auto feccon = [&] {
            return general->scalar("select FECCON from USUARIO where USUA_COD = 'JEFE'");
        };
        // Login stamps the user's connection date with today in the general database;
        // clearConnectionStamp sets it back to null.
        QCOMPARE(feccon().toDate(), QDate::currentDate());
        Startup::clearConnectionStamp(s->dm);
        QVERIFY(db::isNull(feccon()));
    }

    void startupFailures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("stopsAt");   // 1: connect, 2: login, 0: none
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        // Outcomes are stored as int in the table and compared as int in startupFailures.
        const int exitNow = int(Startup::Outcome::Exit), retry = int(Startup::Outcome::Retry);
        // Malformed command lines end with Exit. Bad credentials, a missing company database or an
        // unreachable server end with Retry.
        QTest::newRow("no parameters") << QStringList{} << 1 << exitNow
                                       << "Acceso no permitido. Ingrese al módulo principal especificando un usuario válido.";
        QTest::newRow("first parameter") << QStringList{"ENTRAR", "JEFE", "EMPRESA", "x"} << 1 << exitNow
                                         << "Acceso no permitido. Ingrese al módulo principal especificando un usuario válido.";
        QTest::newRow("empty password") << QStringList{"ENTRADA", "JEFE", "EMPRESA", ""} << 1 << exitNow
                                        << "Acceso no permitido. Ingrese al módulo principal especificando un usuario válido.";
        // Differs from the real password only in letter case, so a Retry here shows that passwords
        // are compared case-sensitively.
        QTest::newRow("wrong password") << argsFor("JEFE", "jefe.2024") << 1 << retry
                                        << "El nombre de Usuario o la clave son incorrectas.";
        QTest::newRow("unknown user") << argsFor("NADIE", "Jefe.2024") << 1 << retry
                                      << "El nombre de Usuario o la clave son incorrectas.";
        QTest::newRow("user code longer than any") << argsFor("CONTADORGENERAL", "Jefe.2024") << 1 << retry
                                                   << "El nombre de Usuario o la clave son incorrectas.";
        // The trailing space marks where more text follows; startupFailures compares only the
        // start of the message.
        QTest::newRow("missing company database") << argsFor("JEFE", "Jefe.2024", "OTRA") << 1 << retry
                                                  << "No se encontró el archivo o la ruta ";
        // connect succeeds for this user and only login fails, because initTestCase removed the
        // user's company row.
        QTest::newRow("user without company session") << argsFor("SINEMPRESA", "Nada.2024") << 2 << exitNow
                                                      << "Nombre de usuario incorrecto";
        QStringList unreachable = argsFor("JEFE", "Jefe.2024");
        // Replaces the location with the host/port:path form, pointing at port 1 on the loopback
        // address.
        unreachable[4] = "127.0.0.1/1:/srv/kontavo";
        QTest::newRow("unreachable server") << unreachable << 1 << retry
                                            << "No se encontró el equipo servidor con nombre 127.0.0.1";
    }
    void startupFailures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, stopsAt);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        auto s = start(args);
        // The log's line count is taken before connect, so the check below can see that this
        // failure added a line.
        const int before = errorLog().count('\n');
        Startup::Outcome got = s->startup->connect();
        // For failures at login, connect must first report LoggedIn.
        if (stopsAt == 2) {
            QCOMPARE(got, Startup::Outcome::LoggedIn);
            got = s->startup->login();
        }
        QCOMPARE(int(got), outcome);
        // The prompter's last error must start with the expected text; on failure the whole
        // prompter log is printed.
        QVERIFY2(!s->prompter.errors().isEmpty() && s->prompter.errors().last().startsWith(message),
                 qPrintable(s->prompter.log.join(" | ")));
        const QStringList log = errorLog().split('\n', Qt::SkipEmptyParts);
        QVERIFY(log.size() > before);
        // Each new log entry starts with today's date as yyyy/MM/dd, followed by a comma.
        QVERIFY(log.last().startsWith(QDate::currentDate().toString("yyyy/MM/dd") + ','));
        // After Retry both the company and the general connections must be closed, so a new
        // attempt starts with nothing open.
        if (got == Startup::Outcome::Retry)
            QVERIFY(!s->dm.kontavo().isOpen() && !s->dm.conGeneral().isOpen());
    }

    void missingConfigurationKeyIsToldAndLoginGoesOn()
    {
        {
            auto c = installer().openCompany("EMPRESA");
            // Renames the key so that login cannot find it. The test expects exactly one reported
            // error and a login that still completes.
            c->exec("update CONFIGURACION set CONF_PROPIEDAD = 'COLOR VENTANA PRINCIPAL X' "
                    "where CONF_PROPIEDAD = 'COLOR VENTANA PRINCIPAL'");
        }
        auto s = start(argsFor("JEFE", "Jefe.2024"));
        QCOMPARE(s->startup->connect(), Startup::Outcome::LoggedIn);
        QCOMPARE(s->startup->login(), Startup::Outcome::LoggedIn);
        QCOMPARE(s->prompter.errors(), QStringList{"No se encontró la configuración COLOR VENTANA PRINCIPAL"});
        // Keys match exactly, letter case included.
        QCOMPARE(s->dm.configuracion("GENERAL", "GENERAL", "Nombre Compania"), QString());
        // Restores the key, since the installation is shared with the tests that follow.
        auto c = installer().openCompany("EMPRESA");
        c->exec("update CONFIGURACION set CONF_PROPIEDAD = 'COLOR VENTANA PRINCIPAL' "
                "where CONF_PROPIEDAD = 'COLOR VENTANA PRINCIPAL X'");
    }

    void accessRights_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("granted");
        // JEFE has no ACCESO_USUARIO rows yet is granted. AUXILIAR gets 30 from initTestCase, is
        // refused 31 by its 'N' row, and is refused 92 for lack of a row.
        QTest::newRow("administrator without rows") << "JEFE" << "Jefe.2024" << 92 << true;
        QTest::newRow("granted") << "AUXILIAR" << "Aux.2024" << 30 << true;
        QTest::newRow("row saying no") << "AUXILIAR" << "Aux.2024" << 31 << false;
        QTest::newRow("no row") << "AUXILIAR" << "Aux.2024" << 92 << false;
    }
    void accessRights()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, option);
        QFETCH(bool, granted);
        auto s = start(argsFor(user, password));
        QCOMPARE(s->startup->connect(), Startup::Outcome::LoggedIn);
        QCOMPARE(s->startup->login(), Startup::Outcome::LoggedIn);
        // valide_acceso checks the logged-in user and acceso_editacomproba checks the user passed
        // in; both must give the same answer.
        QCOMPARE(s->dm.valide_acceso(Tfdm::kModule, option), granted);
        QCOMPARE(s->dm.acceso_editacomproba(user, Tfdm::kModule, option), granted);
    }

    void periodSteps_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("period");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QString>("startYear");
        QTest::addColumn<QString>("expectYear");
        QTest::addColumn<int>("expectPeriod");
        QTest::addColumn<int>("beeps");
        // Periods 0 to 11 are the months, 12 is adjustments and 13 is closing. Stepping forward
        // from 12 or 13 goes to period 0 of the next year, and stepping back from 0 goes to period
        // 12 of the year before. With start year 2024 and start month 1, stepping back from 2024
        // period 0 stays put and beeps once, while 3 steps back to 2.
        QTest::newRow("adjustments to january") << "2024" << 12 << true << "2020" << "2025" << 0 << 0;
        QTest::newRow("closing to january") << "2024" << 13 << true << "2020" << "2025" << 0 << 0;
        QTest::newRow("december to adjustments") << "2024" << 11 << true << "2020" << "2024" << 12 << 0;
        QTest::newRow("january back to adjustments") << "2025" << 0 << false << "2020" << "2024" << 12 << 0;
        QTest::newRow("back within the year") << "2025" << 5 << false << "2020" << "2025" << 4 << 0;
        QTest::newRow("start month stops") << "2024" << 0 << false << "2024" << "2024" << 0 << 1;
        QTest::newRow("after start month in start year") << "2024" << 3 << false << "2024" << "2024" << 2 << 0;
    }
    void periodSteps()
    {
        QFETCH(QString, year);
        QFETCH(int, period);
        QFETCH(bool, forward);
        QFETCH(QString, startYear);
        QFETCH(QString, expectYear);
        QFETCH(int, expectPeriod);
        QFETCH(int, beeps);
        // Set before the session starts, so login reads them.
        setConfig("ANO DE INICIO", startYear);
        setConfig("MES DE INICIO", "1");
        auto s = start(argsFor("AUXILIAR", "Aux.2024"));
        QCOMPARE(s->startup->connect(), Startup::Outcome::LoggedIn);
        QCOMPARE(s->startup->login(), Startup::Outcome::LoggedIn);
        s->cnt.setPeriod(year, period);
        const int before = s->prompter.beeps;
        // Only one of the two steps runs, chosen by the row.
        forward ? s->cnt.mes_mas() : s->cnt.mes_menos();
        QCOMPARE(s->cnt.ano, expectYear);
        QCOMPARE(s->cnt.periodo, expectPeriod);
        // Beeps are counted from just before the step, so only those the step causes are compared.
        QCOMPARE(s->prompter.beeps - before, beeps);
        // Stored for the next login, after a beep too.
        auto c = installer().openCompany("EMPRESA");
        // Reads the stored period straight from the company database to confirm the step was
        // saved.
        const db::QueryResult r = c->select("select USER_ANOCNT, USER_PERCNT from USUARIO where USER_COD = 'AUXILIAR'");
        QCOMPARE(r.rows[0][0].toString(), expectYear);
        QCOMPARE(r.rows[0][1].toInt(), expectPeriod);
    }

    void lastDaysAndComposedDates_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("lastDay");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("adminDate");
        QTest::addColumn<int>("beeps");
        // Each row composes a date from year, period and day, with the month being period + 1, so
        // period 12 gives month 13 and 13 gives 14. An impossible day is clamped to the month's
        // last day with a beep: 2023 period 1 day 29 gives 20230228 and one beep, while in 2024
        // day 29 is kept. The closing period has no last day, so ultimo_dia returns an empty
        // string.
        QTest::newRow("february leap") << "2024" << 1 << 29 << "29" << "20240229" << "2024/02/29" << 0;
        QTest::newRow("february") << "2023" << 1 << 29 << "28" << "20230228" << "2023/02/28" << 1;
        QTest::newRow("april 31st") << "2026" << 3 << 31 << "30" << "20260430" << "2026/04/30" << 1;
        QTest::newRow("adjustments") << "2024" << 12 << 5 << "31" << "20241305" << "2024/13/05" << 0;
        QTest::newRow("closing") << "2024" << 13 << 31 << "" << "20241431" << "2024/14/31" << 0;
        QTest::newRow("september") << "2026" << 8 << 9 << "30" << "20260909" << "2026/09/09" << 0;
    }
    void lastDaysAndComposedDates()
    {
        QFETCH(QString, year);
        QFETCH(int, period);
        QFETCH(int, day);
        QFETCH(QString, lastDay);
        QFETCH(QString, date);
        QFETCH(QString, adminDate);
        QFETCH(int, beeps);
        ScriptedPrompter prompter;
        // Built without any connection or login, so these results depend only on the period set on
        // cnt.
        Tfdm dm;
        dm.setPrompter(&prompter);
        Tfdmcnt cnt(dm);
        cnt.setPeriod(year, period);
        QCOMPARE(cnt.ultimo_dia(), lastDay);
        QCOMPARE(cnt.compone_fecha(day), date);
        // Checked before compone_fecha_admin runs, so only compone_fecha's clamping is counted.
        QCOMPARE(prompter.beeps, beeps);
        QCOMPARE(cnt.compone_fecha_admin(day), adminDate);
    }

    void documentDatesAgainstBlockingDates_data()
    {
        const QDate today = QDate::currentDate();
        QTest::addColumn<QString>("adminBlock");
        QTest::addColumn<QString>("accountingBlock");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<QString>("message");
        // The administrative block is written as yyyy/MM/dd and the accounting block as yyyyMMdd;
        // expected is the date valide_fecha leaves behind. A date before the module block moves to
        // the day after it, so 2026/01/15 becomes 2026/02/01. A date before the books block moves
        // to today, or to the day after the block when that is later: block today+10 and date
        // today+5 give today+11. A date 31 days ahead resets to today.
        QTest::newRow("accepted") << "2000/01/01" << "20000101" << today << today << "";
        QTest::newRow("modules blocked") << "2026/01/31" << "" << QDate(2026, 1, 15) << QDate(2026, 2, 1)
                                         << "Los módulos estan bloqueados a: 2026/01/31";
        QTest::newRow("books blocked") << "2000/01/01" << today.addDays(-30).toString("yyyyMMdd")
                                       << today.addDays(-40) << today
                                       << "La contabilidad esta bloqueada a: " + today.addDays(-30).toString("yyyy/MM/dd");
        QTest::newRow("books blocked ahead of today")
            << "2000/01/01" << today.addDays(10).toString("yyyyMMdd") << today.addDays(5) << today.addDays(11)
            << "La contabilidad esta bloqueada a: " + today.addDays(10).toString("yyyy/MM/dd");
        QTest::newRow("too far ahead") << "2000/01/01" << "20000101" << today.addDays(31) << today
                                       << "La fecha del documento es demasiado lejana. Revise la fecha del mismo y la "
                                          "fecha del sistema.";
        // A module block written as dd/MM/yyyy cannot be read, and only the start of the generic
        // error text is compared.
        QTest::newRow("not a date") << "31/12/2025" << "" << today << today << "Se presento el siguiente error: ";
        // Without a blocking date of the books the check stops there, days ahead included.
        QTest::newRow("no blocking date of the books") << "2000/01/01" << "" << today.addDays(31) << today.addDays(31)
                                                       << "";
    }
    void documentDatesAgainstBlockingDates()
    {
        QFETCH(QString, adminBlock);
        QFETCH(QString, accountingBlock);
        QFETCH(QDate, date);
        QFETCH(QDate, expected);
        QFETCH(QString, message);
        setConfig("FECHA DE BLOQUEO ADMINISTRATIVO", adminBlock);
        setConfig("FECHA DE BLOQUEO", accountingBlock);
        // This 30-day limit is what makes today + 31 too far ahead.
        setConfig("MAXIMO NUMERO DE DIAS PARA DOCUMENTOS FUTUROS", "30");
        auto s = start(argsFor("JEFE", "Jefe.2024"));
        QCOMPARE(s->startup->connect(), Startup::Outcome::LoggedIn);
        QDate d = date;
        // valide_fecha returns true exactly for the rows that expect no message, and it adjusts d
        // in place either way.
        QCOMPARE(s->dm.valide_fecha(d), message.isEmpty());
        QCOMPARE(d, expected);
        if (!message.isEmpty())
            QVERIFY2(s->prompter.errors().value(0).startsWith(message), qPrintable(s->prompter.log.join(" | ")));
        // Moves both blocks far back, so later tests using this shared installation are not
        // blocked.
        setConfig("FECHA DE BLOQUEO ADMINISTRATIVO", "1900/01/01");
        setConfig("FECHA DE BLOQUEO", "19000101");
    }

    void helpersReadConfigurationAndFiles()
    {
        auto s = start(argsFor("JEFE", "Jefe.2024"));
        QCOMPARE(s->startup->connect(), Startup::Outcome::LoggedIn);
        // Only the leading words are checked for 1250000.05; the wording of the cents is not
        // compared.
        QVERIFY(s->dm.numero_a_letras(*Money::parse(u"1250000.05")).startsWith("UN MILLON DOSCIENTOS CINCUENTA MIL "));
        QCOMPARE(s->dm.nombre_campo("CONF_VALOR"), QStringLiteral("Valor"));
        // An unknown field name comes back as itself.
        QCOMPARE(s->dm.nombre_campo("NO_EXISTE"), QStringLiteral("NO_EXISTE"));
        QCOMPARE(s->dm.nombre_tipo(1), QString()); // no document types yet

        const QString printers = folder() + "/impresoras.cfg";
        QCOMPARE(s->dm.nombre_impresora("FACTURAS"), QString());
        // A missing printer file is reported with its path appended directly to the message text,
        // and the lookup returns empty.
        QCOMPARE(s->prompter.errors().value(0), "Error abriendo el archivo" + printers);
        QFile f(printers);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Each line is NAME,printer. The C++ escapes put \\servidor\impresora, with single
        // backslashes inside, into the file.
        f.write("RECIBOS,Oficina\nFACTURAS,\\\\servidor\\impresora\nCOMPROBANTES,PDF\n");
        f.close();
        // The file written after the failed lookup is seen by this call, and the printer text
        // comes back exactly as written.
        QCOMPARE(s->dm.nombre_impresora("FACTURAS"), QStringLiteral("\\\\servidor\\impresora"));
        QCOMPARE(s->dm.nombre_impresora("NOMINA"), QString());

        db::ClientDataSet ds(&s->dm.kontavo());
        ds.setCommandText("select NOMBRE, DESCRIPCION from NOMBRES_CAMPOS where NOMBRE = 'CONF_CATEGORIA'");
        ds.open();
        s->dm.DatasetSinAcentos(ds);
        QCOMPARE(ds.value(0, 1).toString(), QStringLiteral("Categoria"));
    }

    void clientErrorsNameTheEmptyRequiredFields()
    {
        auto s = start(argsFor("JEFE", "Jefe.2024"));
        QCOMPARE(s->startup->connect(), Startup::Outcome::LoggedIn);
        db::ClientDataSet ds(&s->dm.kontavo());
        ds.setObjectName("TConfiguracion");
        ds.setCommandText("select CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR from CONFIGURACION");
        ds.setUpdateTable("CONFIGURACION");
        ds.setRequired("CONF_CATEGORIA", true);
        ds.setRequired("CONF_VALOR", true);
        QObject owner;
        ds.setParent(&owner);
        // ds is made a child of owner before ConfigurarProviders is given owner.
        s->dm.ConfigurarProviders(&owner);
        ds.openEmpty();
        const int r = ds.appendRow();
        ds.setValue(r, "CONF_MODULO", "CONTABILIDAD");
        // post fails because the two required fields are left empty.
        QVERIFY(!ds.post(r));
        // Detaches ds before the scope ends. owner was declared after ds, so it is destroyed first
        // and would otherwise delete ds as its child before ds's own destructor runs.
        ds.setParent(nullptr);
        // Each empty field's description is followed by a comma and a space, hence the double
        // space before son.
        QCOMPARE(s->prompter.errors().value(0), QStringLiteral("Los campos Categoría, Valor,  son obligatorios."));
        QVERIFY(s->dm.notices().text().startsWith("Field 'CONF_CATEGORIA'")); // the raw text, for the status bar
        // The raw server text is also written to the error log.
        QVERIFY(errorLog().contains("Field 'CONF_CATEGORIA' must have a value"));
    }
};

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
