/*
 * Exercises the admin Installer against a fresh installation made before every test in a temporary
 * folder, either embedded or through the shared test server, as the environment selects. init
 * builds the installation and cleanup destroys the installer before its folder. Each test opens
 * the general and company databases through the installer and checks what creation leaves behind:
 * configuration keys, users, access rows and server rights, forced writes, report files, schema
 * versions and upgrades, refusals that leave nothing half-made, shell quoting of passwords, and
 * the contents of the demo installation.
 */
#include "admin/demo.h"
#include "admin/installer.h"
#include "app/core/password.h"
#include "app/schema/schema.h"
#include "fbserver.h"
#include "testdb.h"
#include "testinstallation.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace kontavo;
using namespace kontavo::admin;
using namespace kontavo::db;
using kontavo::testing::Mode;

namespace {

// Every configuration key the accounting module reads; a new company must have them all.
const char *kKeys[][3] = {
    {"GENERAL", "GENERAL", "NUMERO DE REGISTROS A TRANSMITIR SIMULTANEAMENTE"},
    {"GENERAL", "GENERAL", "DURACION DE LAS BUSQUEDAS"},
    {"GENERAL", "GENERAL", "DURACION DE LAS ADVERTENCIAS"},
    {"GENERAL", "GENERAL", "NOMBRE COMPANIA"},
    {"GENERAL", "GENERAL", "DIRECCION COMPANIA"},
    {"GENERAL", "GENERAL", "CIUDAD COMPANIA"},
    {"GENERAL", "GENERAL", "NOMBRE DEL CAMPO DE FAX"},
    {"GENERAL", "GENERAL", "FECHA DE BLOQUEO ADMINISTRATIVO"},
    {"GENERAL", "GENERAL", "MAXIMO NUMERO DE DIAS PARA DOCUMENTOS FUTUROS"},
    {"GENERAL", "GENERAL", "NOMBRE DE LA MONEDA A USAR EN LOS MONTOS EN LETRAS"},
    {"GENERAL", "GENERAL", "FRACCION DE MONEDA EN MONTOS EN LETRAS"},
    {"GENERAL", "GENERAL", "FINAL DE LA CADENA DE MONTOS EN LETRAS"},
    {"CONTABILIDAD", "GENERAL", "ANO DE INICIO"},
    {"CONTABILIDAD", "GENERAL", "MES DE INICIO"},
    {"CONTABILIDAD", "GENERAL", "ANO DE INICIO NIIF"},
    {"CONTABILIDAD", "GENERAL", "MES DE INICIO NIIF"},
    {"CONTABILIDAD", "GENERAL", "ANO BALANCE DE APERTURA NIIF"},
    {"CONTABILIDAD", "GENERAL", "COLOR VENTANA PRINCIPAL"},
    {"CONTABILIDAD", "GENERAL", "COLOR FINAL VENTANA PRINCIPAL"},
    {"CONTABILIDAD", "GENERAL", "MOSTRAR COMPROBANTES SIN CONTABILIZAR AL ENTRAR AL MODULO"},
    {"CONTABILIDAD", "GENERAL", "MOSTRAR EL BALANCE DE PRUEBA AL ENTRAR AL MODULO"},
    {"CONTABILIDAD", "GENERAL",
     "MOSTRAR VENTANAS 2649 O NIIF INICIALMENTE AL REGISTRAR COMPROBANTES Y HACER CONSULTAS"},
    {"CONTABILIDAD", "GENERAL", "FECHA DE BLOQUEO"},
    {"CONTABILIDAD", "GENERAL", "FECHA DE BLOQUEO NIIF"},
    {"CONTABILIDAD", "GENERAL", "FECHA BLOQUEO ADMINISTRADOR"},
    {"CONTABILIDAD", "GENERAL", "PERMITIR COMPROBANTES DESCUADRADOS"},
    {"CONTABILIDAD", "GENERAL", "REDONDEO AL MULTIPLO DE DIEZ EN COMPROBANTES"},
    {"CONTABILIDAD", "GENERAL", "CUENTA PARA CUADRAR COMPROBANTES DESCUADRADOS DE INTERFAZ"},
    {"CONTABILIDAD", "GENERAL", "CUENTA NIIF PARA CUADRAR COMPROBANTES DESCUADRADOS DE INTERFAZ"},
    {"CONTABILIDAD", "GENERAL", "GENERAR COMPROBANTES DE NIIF POR INTERFAZ O EQUIVALENCIAS"},
    {"CONTABILIDAD", "GENERAL", "PERMITIR CERRAR LA VENTANA DE CONTABILIZACION SIN GRABAR EL COMPROBANTE"},
    {"CONTABILIDAD", "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS"},
    {"CONTABILIDAD", "GENERAL", "TIPO DE PUC A UTILIZAR"},
    {"CONTABILIDAD", "GENERAL", "IMPRIMIR ENCABEZADO EN IMPRESION DE LIBROS OFICIALES"},
    {"CONTABILIDAD", "GENERAL", "INCLUIR SOLO CUENTAS AFECTABLES EN LIBRO MAYOR Y BALANCES"},
    {"CONTABILIDAD", "GENERAL", "LIBRO DIARIO POR CUENTA-COMPROBANTE O COMPROBANTE-CUENTA"},
    {"CONTABILIDAD", "GENERAL", "NIT COMPANIA"},
    {"CONTABILIDAD", "GENERAL", "CARGO PARA CERTIFICADOS DE RETENCION"},
    {"CONTABILIDAD", "GENERAL", "FIRMA PARA CERTIFICADOS DE RETENCION"},
    {"CONTABILIDAD", "GENERAL", "CARPETA PARA UBICAR ARCHIVOS DE CERTIFICADOS GENERADOS COMO PDF"},
    {"CONTABILIDAD", "GENERAL", "CERTIFICADOS DE RETENCION DE ICA ANUAL/BIMESTRAL/MENSUAL"},
    {"CONTABILIDAD", "GENERAL", "CERTIFICADOS DE RETENCION DE IVA ANULA/CUATRIMESTRAL/BIMESTRAL"},
    {"CONTABILIDAD", "GENERAL", "GENERAR MEDIOS MAGNETICOS CON INFORMACION DEC. 2649 O NIIF"},
    {"CONTABILIDAD", "COMPROBANTES", "FILTRAR CENTROS DE COSTO POR AGENCIA"},
    {"CONTABILIDAD", "COMPROBANTES", "INHABILITAR PORCENTAJE EN CUENTAS DE RETENCION"},
    {"CONTABILIDAD", "COMPROBANTES", "MODIFICAR COMPROBANTES GENERADOS POR OTROS MODULOS"},
    {"CONTABILIDAD", "COMPROBANTES", "MOSTRAR SALDO POR CUENTA Y POR TERCERO AL DIGITAR MOVIMIENTOS"},
    {"CONTABILIDAD", "COMPROBANTES", "PREGUNTAR MANDANTE EN COMPROBANTES CONTABLES"},
    {"CONTABILIDAD", "COMPROBANTES", "TAMANO DEL PAPEL PARA IMPRIMIR COMPROBANTES CONTABLES"},
    {"CONTABILIDAD", "COMPROBANTES", "USAR TIPO DE COMPROBANTE COMO PREFIJO DEL FORMATO A IMPRIMIR"},
    {"CONTABILIDAD", "COMPROBANTES", "AUXILIAR POR CUENTA MOSTRANDO CENTROS DE COSTOS"},
    {"CONTABILIDAD", "TERCEROS", "CODIGO DE CIUDAD A SUGERIR"},
    {"CONTABILIDAD", "TERCEROS", "CODIGO DE GRUPO PROVEEDORES"},
    {"CONTABILIDAD", "TERCEROS", "DATOS DE DIRECCION, CIUDAD, PAIS, TELEFONO Y MAIL OBLIGATORIOS"},
    {"CONTABILIDAD", "TERCEROS", "PERMITIR LETRAS Y CARACTERES ADICIONALES EN NIT"},
    {"CONTABILIDAD", "TERCEROS", "PERMITIR MODIFICAR DIGITO DE VERIFICACION DEL NIT"},
    {"FACTURACION", "FACTURAS", "CONTABILIZAR EN LINEA LAS FACTURAS DE VENTA Y DEVOLUCIONES DE CONTADO"},
    {"BANCOS", "DEVOLUCIONES", "CONSECUTIVOS POR CUENTA"},
};

} // namespace

class TestInstaller : public QObject
{
    Q_OBJECT

    Mode mode = testing::modeFromEnvironment();
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Installer> installer;

    // All installation files live in the instalacion subfolder of the per-test temporary
    // directory.
    QString installationFolder() const { return dir->filePath(QStringLiteral("instalacion")); }

    // A fresh installation; through a server its databases live in the server's data folder.
    void install()
    {
        installer = std::make_unique<Installer>(installationFolder());
        QString location;
        // Through a server, the databases go in a folder of the server's data directory named
        // after this temporary folder, with its datos subfolder made beforehand. The admin
        // credentials let the installer act on the server.
        if (mode == Mode::Server) {
            testing::FbServer &server = testing::sharedServer();
            const QString folder = server.dataDir() + u'/' + QFileInfo(dir->path()).fileName();
            QVERIFY(QDir().mkpath(folder + QStringLiteral("/datos")));
            location = server.location(folder);
            installer->setServerAdministrator(server.adminUser(), server.adminPassword());
        }
        installer->createInstallation(location);
    }

    admin::CompanyInfo acme() const
    {
        // The accented letters and Ñ in the name check that non-ASCII text survives into the
        // general and company databases.
        return {QStringLiteral("ACME"),           QStringLiteral("Ferretería Ñandú Ltda."),
                QStringLiteral("800197268"),      QStringLiteral("4"),
                QStringLiteral("Cra. 7 # 12-40"), QStringLiteral("Medellín"),
                QStringLiteral("604 555 0101"),   QString()};
    }

    ConnectionSettings asUser(const QString &database, const QString &user, const QString &password) const
    {
        // The last flag is set only for the embedded engine.
        return {database, user, password, mode == Mode::Embedded};
    }

private slots:
    void initTestCase() { testing::shutDownEngineAtExit(); }

    void init()
    {
        // A new temporary directory and installation for every test, so no test sees another's
        // companies or users.
        dir = std::make_unique<QTemporaryDir>();
        install();
    }
    void cleanup()
    {
        // The installer goes first, since it works inside the folder that the temporary directory
        // deletes.
        installer.reset();
        dir.reset();
    }

    void createsInstallationCompanyAndUser()
    {
        // conexion.cfg and the six report projects must exist right after createInstallation, each
        // report non-empty.
        QVERIFY(QFileInfo::exists(installationFolder() + QStringLiteral("/conexion.cfg")));
        for (const char *project : {"auxiliares.rav", "balances.rav", "resultados.rav", "estados.rav",
                                    "catalogos.rav", "comprobantes.rav"})
            QVERIFY2(QFileInfo(installationFolder() + "/contabilidad/Reportes/" + project).size() > 0,
                     project);
        installer->addCompany(acme());
        // The code is given in lower case, yet the queries below find it as CONTADOR, so it is
        // stored upper-cased.
        installer->setUser({QStringLiteral("contador"),
                            QStringLiteral("Carla Contadora"),
                            QStringLiteral("S3cr'eta"),
                            false,
                            {},
                            {30, 31}});

        auto general = installer->openGeneral();
        // Exactly one company row, carrying the accented name unchanged.
        const QueryResult c = general->select(QStringLiteral("select COM_NOMBRE, COMP_NIT from COMPANIA"));
        QCOMPARE(c.rows.size(), 1);
        QCOMPARE(c.rows[0][0].toString(), QStringLiteral("Ferretería Ñandú Ltda."));
        const QueryResult u = general->select(QStringLiteral(
            "select USUA_NOMBRE, USUA_ADMIN, USUA_CLAVE from USUARIO where USUA_COD = 'CONTADOR'"));
        QCOMPARE(u.rows.size(), 1);
        // A user created with administrator set to false is stored with USUA_ADMIN 'N'.
        QCOMPARE(u.rows[0][1].toString(), QStringLiteral("N"));
        const QString hash = u.rows[0][2].toString();
        if (mode == Mode::Server) {
            // The server checks the password: every user reads USUARIO, so it keeps no hash.
            QVERIFY(hash.isEmpty());
        } else {
            // Embedded, the program checks passwords itself, so a hash is kept. It must not
            // contain the plain text and must verify only the real password.
            QVERIFY(!hash.contains(QStringLiteral("S3cr")));
            QVERIFY(verifyPassword(hash, QStringLiteral("S3cr'eta")));
            QVERIFY(!verifyPassword(hash, QStringLiteral("otra")));
        }

        auto company = installer->openCompany(QStringLiteral("ACME"));
        // Each required key must appear exactly once, so both a missing key and a duplicate fail,
        // with the property name as the message.
        for (const auto &key : kKeys) {
            const Value found = company->scalar(
                QStringLiteral(
                    "select count(*) from CONFIGURACION where CONF_MODULO = :M and CONF_CATEGORIA = :C "
                    "and CONF_PROPIEDAD = :P"),
                {{"M", QString::fromLatin1(key[0])},
                 {"C", QString::fromLatin1(key[1])},
                 {"P", QString::fromLatin1(key[2])}});
            QVERIFY2(found.toInt() == 1, key[2]);
        }
        // NOMBRE COMPANIA is filled from the company name given to addCompany.
        QCOMPARE(company
                     ->scalar(QStringLiteral("select CONF_VALOR from CONFIGURACION where CONF_PROPIEDAD = "
                                             "'NOMBRE COMPANIA'"))
                     .toString(),
                 QStringLiteral("Ferretería Ñandú Ltda."));
        QCOMPARE(company->scalar(QStringLiteral("select REVI_FECHA from REVISION")).toString(),
                 QStringLiteral("2024/10/31"));
        QVERIFY(company->scalar(QStringLiteral("select count(*) from NOMBRES_CAMPOS")).toInt() > 0);
        // Ordered by option, so the second row is 31 from the options {30, 31}.
        const QueryResult access = company->select(
            QStringLiteral("select ACUS_OPCION from ACCESO_USUARIO where USER_COD = 'CONTADOR' order by 1"));
        QCOMPARE(access.rows.size(), 2);
        QCOMPARE(access.rows[1][0].toInt(), 31);

        // The user works with the data but cannot grant itself access rights.
        Connection asContador;
        asContador.open(asUser(installer->companyDatabase(QStringLiteral("ACME")), QStringLiteral("CONTADOR"),
                               QStringLiteral("S3cr'eta")));
        QVERIFY(asContador.scalar(QStringLiteral("select count(*) from CONFIGURACION")).toInt() > 0);
        // The clerk may update its own USUARIO row: exactly one row is affected.
        QCOMPARE(asContador.exec(
                     QStringLiteral("update USUARIO set USER_PERCNT = 12 where USER_COD = 'CONTADOR'")),
                 1);
        // Adding an access row for itself, and changing SUCU_ID, are both refused with DbError.
        QVERIFY_THROWS_EXCEPTION(
            DbError,
            asContador.exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION) "
                                           "values ('CONTADOR', 'CONTABILIDAD', 94)")));
        QVERIFY_THROWS_EXCEPTION(DbError, asContador.exec(QStringLiteral("update USUARIO set SUCU_ID = 3")));
    }

    // Books survive a power cut only when every commit reaches the disk: the admin command never
    // makes a database that skips the flush; only a test's or benchmark's scratch one does.
    void onlyScratchDatabasesSkipTheFlush()
    {
        installer->addCompany(acme());
        // MON$FORCED_WRITES is 1 when writes are flushed to disk synchronously. Both
        // installer-made databases must report 1, and the scratch company 0.
        const QString forced = QStringLiteral("select MON$FORCED_WRITES from MON$DATABASE");
        QCOMPARE(installer->openGeneral()->scalar(forced).toInt(), 1);
        QCOMPARE(installer->openCompany(QStringLiteral("ACME"))->scalar(forced).toInt(), 1);

        // A TestInstallation in the same mode supplies the scratch case.
        testing::TestInstallation scratch(mode);
        QCOMPARE(scratch.installer().openCompany(QStringLiteral("EMPRESA"))->scalar(forced).toInt(), 0);
    }

    void upgradingTwiceChangesNothing()
    {
        installer->addCompany(acme());
        // Deleting one report makes the first upgrade reinstall it and report that as its first
        // line. The other two lines must report 0 steps, since the schema is already current.
        QFile::remove(installationFolder() + "/contabilidad/Reportes/balances.rav");
        QStringList first = installer->upgradeAll();
        QCOMPARE(first.size(), 3);
        QCOMPARE(first.first(), QStringLiteral("Informes instalados: balances.rav"));
        first.removeFirst();
        for (const QString &line : first)
            QVERIFY2(line.contains(QStringLiteral(": 0 pasos")), qPrintable(line));
        auto company = installer->openCompany(QStringLiteral("ACME"));
        // After the upgrade, the installed company schema version equals the one the program
        // expects.
        QCOMPARE(schema::installedVersion(*company), schema::programVersion(schema::DatabaseKind::Company));
        // A second upgradeAll must leave the CONFIGURACION row count as it was, so no seed row is
        // inserted twice.
        const int rows = company->scalar(QStringLiteral("select count(*) from CONFIGURACION")).toInt();
        installer->upgradeAll();
        QCOMPARE(company->scalar(QStringLiteral("select count(*) from CONFIGURACION")).toInt(), rows);
    }

    void olderDatabaseIsUpgradedInPlace()
    {
        // A database made by an older program: only its first steps applied.
        testing::TestDatabase older(mode);
        older.create();
        Connection &c = older.connection();
        // Applying at most three steps returns 3 and records version 3. The full upgrade then
        // applies the rest; a program version of 10, for example, would give 7. A third call finds
        // nothing to do.
        QCOMPARE(schema::upgrade(c, schema::DatabaseKind::Company, 3), 3);
        QCOMPARE(schema::installedVersion(c), 3);
        const int program = schema::programVersion(schema::DatabaseKind::Company);
        QVERIFY(program > 3);
        QCOMPARE(schema::upgrade(c, schema::DatabaseKind::Company), program - 3);
        QCOMPARE(schema::installedVersion(c), program);
        QVERIFY(c.scalar(QStringLiteral("select count(*) from CONFIGURACION")).toInt() > 0);
        QVERIFY(c.scalar(QStringLiteral("select count(*) from PUC")).toInt() > 2000);
        QCOMPARE(schema::upgrade(c, schema::DatabaseKind::Company), 0);
    }

    void newerSchemaIsRefused()
    {
        installer->addCompany(acme());
        {
            auto company = installer->openCompany(QStringLiteral("ACME"));
            company->exec(
                QStringLiteral(
                    "insert into VERSION_ESQUEMA (VEES_VERSION, VEES_NOMBRE) values (:V, 'futuro')"),
                {{"V", schema::programVersion(schema::DatabaseKind::Company) + 1}});
        }
        auto company = installer->openCompany(QStringLiteral("ACME"));
        try {
            // checkCompatible must throw SchemaError saying the database is newer ("más nueva"),
            // and upgradeAll must refuse the same database too.
            schema::checkCompatible(*company, schema::DatabaseKind::Company);
            QFAIL("a newer database was accepted");
        } catch (const schema::SchemaError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("más nueva")), qPrintable(e.message()));
        }
        QVERIFY_THROWS_EXCEPTION(schema::SchemaError, installer->upgradeAll());
    }

    void existingInstallationOrCompanyIsRefused()
    {
        installer->addCompany(acme());
        // A second Installer on the same folder may not create over it, and a repeated company
        // code is refused; the list still holds only ACME.
        Installer again(installationFolder());
        QVERIFY_THROWS_EXCEPTION(AdminError, again.createInstallation());
        QVERIFY_THROWS_EXCEPTION(AdminError, installer->addCompany(acme()));
        QCOMPARE(installer->companies(), QStringList{QStringLiteral("ACME")});
        admin::CompanyInfo bad = acme();
        // A code containing .. and a path separator is refused as well.
        bad.code = QStringLiteral("../x");
        QVERIFY_THROWS_EXCEPTION(AdminError, installer->addCompany(bad));
    }

    void halfCreatedCompanyLeavesNothing()
    {
        admin::CompanyInfo c = acme();
        c.code = QStringLiteral("LARGA");
        c.phones = QString(200, u'9'); // too long for the company row, the last step
        // The failure is a DbError from the database, yet afterwards no company is listed and,
        // when embedded, no datos/LARGA folder remains.
        QVERIFY_THROWS_EXCEPTION(DbError, installer->addCompany(c));
        QVERIFY(installer->companies().isEmpty());
        if (mode == Mode::Embedded)
            QVERIFY(!QFileInfo::exists(installer->location().folder() + QStringLiteral("/datos/LARGA")));
        // Nothing is left to get in the way of doing it right.
        c.phones = QStringLiteral("604 555 0101");
        // Retrying the same code with a valid phone then succeeds.
        installer->addCompany(c);
        QCOMPARE(installer->companies(), QStringList{QStringLiteral("LARGA")});
    }

    void serverUserLogsInWithItsPasswordOnly()
    {
        if (mode != Mode::Server)
            QSKIP("the server checks passwords; the embedded engine leaves it to the program");
        installer->addCompany(acme());
        installer->setUser({QStringLiteral("AUXILIAR"),
                            QStringLiteral("Ana Auxiliar"),
                            QStringLiteral("Clave'1"),
                            false,
                            {},
                            {30}});
        Connection ok;
        ok.open(asUser(installer->generalDatabase(), QStringLiteral("AUXILIAR"), QStringLiteral("Clave'1")));
        // Logged in as AUXILIAR with the exact password, the clerk reads its own name back.
        QCOMPARE(ok.scalar(QStringLiteral("select USUA_NOMBRE from USUARIO where USUA_COD = 'AUXILIAR'"))
                     .toString(),
                 QStringLiteral("Ana Auxiliar"));
        Connection refused;
        // The same password with a lower-case first letter is refused by the server at open.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 refused.open(asUser(installer->generalDatabase(), QStringLiteral("AUXILIAR"),
                                                     QStringLiteral("clave'1"))));
    }

    void quotedPasswordsSurviveTheShell_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "Us~?FGFK";
        QTest::newRow("quote and backslash") << "a'b\\c";
        QTest::newRow("C0 control") << QString("x") + QChar(0x05) + "y";
        QTest::newRow("C1 control") << QString("Us~") + QChar(0x83) + "FGFK";
        QTest::newRow("latin letters") << "ñÑ é";
    }
    void quotedPasswordsSurviveTheShell()
    {
        QFETCH(QString, text);
        // bash receives shellQuote's output as $1, evaluates it into the positional parameters and
        // prints the first one unchanged; the printed text must equal the original.
        QProcess bash;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A UTF-8 locale lets bash pass non-ASCII and control characters through as UTF-8 bytes,
        // which are decoded below.
        env.insert("LC_ALL", "C.UTF-8");
        bash.setProcessEnvironment(env);
        bash.start("bash", {"-c", "eval \"set -- $1\"; printf '%s' \"$1\"", "bash", shellQuote(text)});
        QVERIFY(bash.waitForFinished(5000));
        QCOMPARE(QString::fromUtf8(bash.readAllStandardOutput()), text);
    }

    void demoInstallationIsComplete()
    {
        if (mode != Mode::Embedded)
            QSKIP("the demo is an embedded installation");
        const QString folder = dir->filePath(QStringLiteral("demo"));
        DemoOptions options;
        options.scratch = true;
        const QString text = createDemo(folder, options);
        // The returned text must mention the ADMIN user, and the readme, the general database and
        // the DEMO company file must all exist.
        QVERIFY(text.contains(QStringLiteral("ADMIN")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/LEEME-DEMO.txt")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/datos/general.fdb")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/datos/DEMO/kontavo.fdb")));
        // Opened through a plain Installer on the demo folder, as any installation would be.
        Installer demo(folder);
        auto company = demo.openCompany(QStringLiteral("DEMO"));
        QCOMPARE(company->scalar(QStringLiteral("select count(*) from USUARIO")).toInt(), 2);
        // A second createDemo into the same folder is refused with AdminError.
        QVERIFY_THROWS_EXCEPTION(AdminError, createDemo(folder));

        // A year of vouchers, every month of it, each balanced in both books; beside them, the
        // vouchers of November's posted documents (one per document) and of the asset requests.
        QCOMPARE(company->scalar(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO "
                                                "where coalesce(ENCO_TIPOREF, 0) = 0")).toInt(),
                 DemoOptions().vouchers);
        // November's vouchers (ENCO_FECHA starting with 202411) that refer to a document other
        // than a request type must number ten.
        QCOMPARE(company->scalar(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF > 0 "
                                                "and ENCO_FECHA starting with '202411' and ENCO_TIPOREF not in "
                                                "(select TIDO_COD from TIPOS_SOLICITUD)")).toInt(),
                 10);
        // Beside them, the year's twelve depreciation runs and the old computer's disposal.
        QCOMPARE(company->scalar(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF in "
                                                "(1730, 1750)")).toInt(),
                 13);
        // December's documents of every module wait to be posted (cash sales only when asked).
        QCOMPARE(company->select(QStringLiteral("select * from DOCUMENTOS_SIN_CONTABILIZAR('2024/12/01', "
                                                "'2024/12/31', 'S', 'N')")).rows.size(),
                 12);
        // The 'S' and 'N' arguments are the same for both months, so only the date range differs
        // between the two checks.
        QCOMPARE(company->select(QStringLiteral("select * from DOCUMENTOS_SIN_CONTABILIZAR('2024/11/01', "
                                                "'2024/11/30', 'S', 'N')")).rows.size(),
                 2); // without scheme, and with a scheme naming a missing account
        // The first six characters of ENCO_FECHA are year and month; 20240306, for example, gives
        // 202403. Twelve distinct prefixes therefore mean every month of 2024 has vouchers.
        QCOMPARE(company
                     ->scalar(QStringLiteral("select count(distinct substring(ENCO_FECHA from 1 for 6)) from "
                                             "COMPROBANTE_ENCABEZADO where ENCO_FECHA starting with '2024'"))
                     .toInt(),
                 12);
        for (const char *lines : {"COMPROBANTE_DETALLE", "COMPROBANTE_DETALLE_NIIF"}) {
            const QString table = QString::fromLatin1(lines);
            // No voucher's lines in this table may have debit and credit totals that differ.
            QCOMPARE(company
                         ->scalar(QStringLiteral("select count(*) from (select ENCO_CONSEC from %1 group by "
                                                 "ENCO_CONSEC having sum(CODE_DEBITO) <> sum(CODE_CREDITO))")
                                      .arg(table))
                         .toInt(),
                     0);
            // Every plain voucher must have lines in this table, so the count of distinct vouchers
            // with lines equals the configured number.
            QCOMPARE(company
                         ->scalar(QStringLiteral("select count(distinct l.ENCO_CONSEC) from %1 l join "
                                                 "COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = l.ENCO_CONSEC "
                                                 "where coalesce(e.ENCO_TIPOREF, 0) = 0")
                                      .arg(table))
                         .toInt(),
                     DemoOptions().vouchers);
        }
        // Ordinary trading leaves the bank, the customers and both stocks on the side they belong.
        for (const char *account : {"11100501", "130505", "143505", "143510"}) {
            // The book C balance, debit minus credit summed over all months, must be positive for
            // each of these accounts.
            const Money balance =
                company
                    ->scalar(
                        QStringLiteral("select sum(SMCU_DEBITO - SMCU_CREDITO) from SALDOS_MES_CUENTA where "
                                       "SMCU_LIBRO = 'C' and CUEN_COD = :C"),
                        {{QStringLiteral("C"), QString::fromLatin1(account)}})
                    .value<Money>();
            QVERIFY2(balance > Money(), account);
        }
        // Its users start on the books' last month.
        QCOMPARE(company
                     ->scalar(QStringLiteral("select count(*) from USUARIO where USER_ANOCNT = '2024' and "
                                             "USER_PERCNT = 11"))
                     .toInt(),
                 2);
        // Payroll owed is paid within the month.
        QCOMPARE(company
                     ->scalar(QStringLiteral("select coalesce(sum(SMCU_DEBITO - SMCU_CREDITO), 0) from "
                                             "SALDOS_MES_CUENTA where CUEN_COD = '250505'"))
                     .value<Money>(),
                 Money());
    }
};

QTEST_GUILESS_MAIN(TestInstaller)
#include "tst_installer.moc"
