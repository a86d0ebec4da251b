/*
 * Exercises FichaTercero, the model behind the new and modify third party forms, against one
 * company database through three sessions of the same ordinary user that differ only in the
 * configuration in force at login. Each test builds a FichaTercero in Nuevo or Modificar mode,
 * feeds values through asigne so every field rule fires, then checks texto, the prompter's
 * messages and the TERCEROS, CLIENTES and PROVEEDORES rows. The sessions are opened once in
 * initTestCase, and init empties their prompter logs before every test, so each comparison sees
 * only that test's messages. Rows stored by one test stay for the later ones, so each saving test
 * uses NITs of its own.
 */
#include "catalog/terceros/tercero.h"
#include "testinstallation.h"

#include <QSignalSpy>
#include <QTest>

using namespace kontavo;
using namespace kontavo::catalog;
using namespace kontavo::db;

// The rules of the new and modify third party screens, on a real company database, as an
// ordinary user: field rules, the save checks in the order the user is told, the sibling rows
// and what survives an edit.
class TestFichaTercero : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::TestInstallation> inst;
    // The three sessions share the installation and the user; each takes the configuration that
    // initTestCase had set just before its login.
    std::unique_ptr<testing::TestInstallation::Session> s;       // default configuration
    std::unique_ptr<testing::TestInstallation::Session> strict;  // contact data required
    std::unique_ptr<testing::TestInstallation::Session> letters; // NIT with letters, DV typed

    // Every helper check reads through the default session's connection, whichever session wrote
    // the rows, since all three open the same company.
    Connection &db() { return s->dm.kontavo(); }
    int count(const QString &sql, const QVariantHash &params = {})
    {
        // A null scalar turns into 0 through toInt, so a count query never yields an invalid value
        // here.
        return db().scalar(sql, params).toInt();
    }
    QString column(const QString &nit, const QString &name)
    {
        // The column name is spliced into the SQL text while the NIT is bound, so only literal
        // column names are passed in.
        return db().scalar("select " + name + " from TERCEROS where TERC_NIT = :N", {{"N", nit}}).toString();
    }
    // A new third party filled as the user would, field by field (each field's rule runs).
    static void fill(FichaTercero &f, const QVariantHash &values)
    {
        // The type first: the legal-person type clears the name parts typed before it.
        if (values.contains("TERC_TIPOID"))
            f.asigne("TERC_TIPOID", values.value("TERC_TIPOID"));
        // QHash iteration order is unspecified, so apart from the type no test may rely on the
        // order the other fields are typed in.
        for (auto it = values.begin(); it != values.end(); ++it)
            if (it.key() != "TERC_TIPOID")
                f.asigne(it.key(), it.value());
    }

private slots:
    // Logins and setConfig calls are interleaved on purpose: moving a login past a setConfig would
    // give that session a different configuration and break the strict or letters cases.
    void initTestCase()
    {
        inst = std::make_unique<testing::TestInstallation>();
        inst->installer().setUser({"AUXILIAR", "Ana Auxiliar", "Aux.2024", false, {}, {10, 11, 12}});
        // The default session logs in before any setConfig, so it sees the installation's own
        // settings.
        s = inst->login("AUXILIAR", "Aux.2024");
        QVERIFY(s->loggedIn);
        inst->setConfig("DATOS DE DIRECCION, CIUDAD, PAIS, TELEFONO Y MAIL OBLIGATORIOS", "SI");
        strict = inst->login("AUXILIAR", "Aux.2024");
        // Contact data goes back to optional before letters logs in, so letters differs from the
        // default only in the two NIT options.
        inst->setConfig("DATOS DE DIRECCION, CIUDAD, PAIS, TELEFONO Y MAIL OBLIGATORIOS", "NO");
        inst->setConfig("PERMITIR LETRAS Y CARACTERES ADICIONALES EN NIT", "SI");
        inst->setConfig("PERMITIR MODIFICAR DIGITO DE VERIFICACION DEL NIT", "SI");
        letters = inst->login("AUXILIAR", "Aux.2024");
        QVERIFY(strict->loggedIn && letters->loggedIn);
        // One NIT registered up front; nitRules expects it refused in both the digits and the
        // letters session, and modifyChecksAllButTheNit loads it.
        db().exec("insert into TERCEROS (TERC_NIT, TERC_DV, TERC_NOM) values ('860002964', '4', 'BANCO DE "
                  "BOGOTA')");
    }
    // The installation is left to the test object's destruction.
    void cleanupTestCase()
    {
        s.reset();
        strict.reset();
        letters.reset();
    }
    // Qt runs init before every test function and every data row, so errors() and log start empty
    // each time.
    void init()
    {
        for (auto *x : {s.get(), strict.get(), letters.get()})
            x->prompter.log.clear();
    }

    // nuevo must run before texto is read: it fills the defaults the comparisons below expect.
    void aNewRowStartsWithTheDefaultsAndTheConfiguredCity()
    {
        FichaTercero f(s->dm, s->ter, FichaTercero::Modo::Nuevo);
        f.nuevo();
        QCOMPARE(f.texto("TERC_TIPOID"), QStringLiteral("J"));
        QCOMPARE(f.texto("TERC_ESTADO"), QStringLiteral("S"));
        QCOMPARE(f.texto("PAIS_ID"), QStringLiteral("169"));
        for (const char *flag :
             {"TERC_CLIE", "TERC_PROV", "TERC_EMPL", "TERC_CONDUCTOR", "TERC_EXENTO", "TERC_SIMPLIFICA"})
            QCOMPARE(f.texto(flag), QStringLiteral("N"));
        QCOMPARE(f.texto("CIUD_COD"), QStringLiteral("11001"));
        QCOMPARE(f.texto("TERC_CIU"), QStringLiteral("BOGOTÁ, D.C."));
        // With the default configuration the DV is computed, not typed, and the NIT takes digits
        // only; the letters session reports dvModificable true.
        QVERIFY(!f.dvModificable());
        QVERIFY(f.soloDigitos());
    }

    // The expected DVs are literal rather than computed through Tfdmter::dv, so the computation
    // itself is checked for each case.
    void nitRules_data()
    {
        // clang-format off
        QTest::addColumn<bool>("lettersAllowed");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("nit");
        QTest::addColumn<QString>("dv");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("digits: the DV follows") << false << "800197268" << "800197268" << "4" << QStringList();
        QTest::newRow("remainder 0") << false << "830037248" << "830037248" << "0" << QStringList();
        QTest::newRow("registered: told and emptied")
            << false << "860002964" << "" << "" << QStringList{"El Nit ya está Registrado."};
        // Blanks around a registered NIT do not hide it: the lookup still finds it and the box is
        // emptied.
        QTest::newRow("registered, typed with blanks")
            << false << " 860002964 " << "" << "" << QStringList{"El Nit ya está Registrado."};
        // With letters allowed the DV is left empty for the user to type, even for an all-digit
        // NIT.
        QTest::newRow("letters allowed: the DV is typed, not computed")
            << true << "800197268" << "800197268" << "" << QStringList();
        // The registered check does not depend on the letters option.
        QTest::newRow("letters allowed, registered")
            << true << "860002964" << "" << "" << QStringList{"El Nit ya está Registrado."};
        // clang-format on
    }
    void nitRules()
    {
        QFETCH(bool, lettersAllowed);
        QFETCH(QString, typed);
        QFETCH(QString, nit);
        QFETCH(QString, dv);
        QFETCH(QStringList, told);
        // The letters session is used only where the row asks for it; every other row uses the
        // default configuration.
        auto *x = lettersAllowed ? letters.get() : s.get();
        FichaTercero f(x->dm, x->ter, FichaTercero::Modo::Nuevo);
        f.nuevo();
        // The spy is attached after nuevo, so it records only what the NIT assignment set off.
        QSignalSpy changed(&f, &FichaTercero::valorCambiado);
        f.asigne("TERC_NIT", typed);
        // trimmed lets the box keep blanks typed around an accepted NIT without failing the row.
        QCOMPARE(f.texto("TERC_NIT").trimmed(), nit);
        QCOMPARE(f.texto("TERC_DV"), dv);
        QCOMPARE(x->prompter.errors(), told);
        // The screen hears of every box a rule changed.
        if (!dv.isEmpty())
            QVERIFY(changed.contains(QVariantList{QString("TERC_DV")}));
    }

    // The city name follows its code, and choosing the legal-person type clears the four name
    // parts.
    void typeAndCityRules()
    {
        FichaTercero f(s->dm, s->ter, FichaTercero::Modo::Nuevo);
        f.nuevo();
        // fill sets type C first, so the name parts typed afterwards survive.
        fill(f, {{"TERC_TIPOID", "C"},
                 {"TERC_APELLIDO1", "PEREZ"},
                 {"TERC_APELLIDO2", "GOMEZ"},
                 {"TERC_NOMBRE1", "ANA"},
                 {"TERC_NOMBRE2", "MARIA"},
                 {"CIUD_COD", "76001"}});
        QCOMPARE(f.texto("TERC_CIU"), QStringLiteral("CALI"));
        f.asigne("TERC_TIPOID", "J");
        for (const char *part : {"TERC_APELLIDO1", "TERC_APELLIDO2", "TERC_NOMBRE1", "TERC_NOMBRE2"})
            QCOMPARE(f.texto(part), QString());
        // An empty city code empties the city name as well.
        f.asigne("CIUD_COD", "");
        QCOMPARE(f.texto("TERC_CIU"), QString());
    }

    // Each row leaves one required field empty or one value invalid, and only the first failing
    // check's message may be shown; pairs such as NIT before name or e-mail before city pin the
    // order of the checks.
    void saveChecksInOrder_data()
    {
        // clang-format off
        QTest::addColumn<bool>("contactRequired");
        QTest::addColumn<QVariantHash>("values");
        QTest::addColumn<QString>("message");
        // A company with NIT and name passes every check when contact data is optional, so each
        // row built from it fails only on what it adds or removes.
        const QVariantHash named{{"TERC_NIT", "900100200"}, {"TERC_NOM", "SERVICIOS DEL NORTE S.A.S."}};
        // QHash::insert with another hash overwrites equal keys, so extra replaces the NIT, type
        // or city that named or the defaults carry.
        auto with = [&](QVariantHash extra) {
            QVariantHash v = named;
            v.insert(extra);
            return v;
        };
        QTest::newRow("nothing") << false << QVariantHash{} << "Falta ingresar el NIT o identificación del tercero.";
        QTest::newRow("NIT before the name")
            << false << QVariantHash{{"TERC_NOM", "SIN NIT"}} << "Falta ingresar el NIT o identificación del tercero.";
        QTest::newRow("NIT with letters when only digits are allowed")
            << false << with({{"TERC_NIT", "90010020A"}}) << "El NIT solo admite dígitos, hasta 15.";
        QTest::newRow("NIT of sixteen digits") << false << with({{"TERC_NIT", "1234567890123456"}})
                                               << "El NIT solo admite dígitos, hasta 15.";
        // The type defaults to J, so it has to be emptied on purpose to reach this check.
        QTest::newRow("type") << false << with({{"TERC_TIPOID", ""}}) << "Falta ingresar el tipo de documento.";
        QTest::newRow("type before name")
            << false << QVariantHash{{"TERC_NIT", "900100200"}, {"TERC_TIPOID", ""}}
            << "Falta ingresar el tipo de documento.";
        // Without a name the type's default J makes this a company lacking TERC_NOM.
        QTest::newRow("company name") << false << QVariantHash{{"TERC_NIT", "900100200"}}
                                      << "Falta ingresar el nombre del tercero.";
        // For a natural person the name comes from its parts, so no parts means no name.
        QTest::newRow("natural person without any name part")
            << false << QVariantHash{{"TERC_NIT", "79100200"}, {"TERC_TIPOID", "C"}}
            << "Falta ingresar el nombre del tercero.";
        // With contact data required the checks run address, telephone, e-mail, city, then
        // country.
        QTest::newRow("address first") << true << named << "Falta ingresar la dirección del tercero.";
        QTest::newRow("telephone") << true << with({{"TERC_DIR", "CL 10 # 5-20"}})
                                   << "Falta ingresar el teléfono del tercero.";
        // The city is emptied too, yet the e-mail is reported: e-mail is checked first.
        QTest::newRow("e-mail before city")
            << true << with({{"TERC_DIR", "CL 10 # 5-20"}, {"TERC_TEL", "6015550100"}, {"CIUD_COD", ""}})
            << "Falta ingresar el correo electrónico del tercero.";
        QTest::newRow("city") << true
            << with({{"TERC_DIR", "CL 10"}, {"TERC_TEL", "601"}, {"TERC_EMAIL", "a@b.co"}, {"CIUD_COD", ""}})
            << "Falta ingresar la ciudad del tercero.";
        // Only the country is emptied, so the default city passes and the country check is
        // reached.
        QTest::newRow("country") << true
            << with({{"TERC_DIR", "CL 10"}, {"TERC_TEL", "601"}, {"TERC_EMAIL", "a@b.co"}, {"PAIS_ID", ""}})
            << "Falta ingresar el país del tercero.";
        // Even when contact data is optional, a city code that is given must exist.
        QTest::newRow("contact data not asked for") << false
            << with({{"CIUD_COD", "99999"}}) << "La ciudad 99999 no está registrada.";
        QTest::newRow("unknown country") << false << with({{"PAIS_ID", "998"}}) << "El país 998 no está registrado.";
        // clang-format on
    }
    void saveChecksInOrder()
    {
        QFETCH(bool, contactRequired);
        QFETCH(QVariantHash, values);
        QFETCH(QString, message);
        auto *x = contactRequired ? strict.get() : s.get();
        FichaTercero f(x->dm, x->ter, FichaTercero::Modo::Nuevo);
        f.nuevo();
        fill(f, values);
        // The count before and after proves that a refused save inserts no row.
        const int before = count("select count(*) from TERCEROS");
        QVERIFY(!f.grabar());
        QCOMPARE(x->prompter.errors(), QStringList{message});
        QCOMPARE(count("select count(*) from TERCEROS"), before);
        // What was typed is still there for correction.
        for (auto it = values.begin(); it != values.end(); ++it)
            if (it.key() != "TERC_NOM" && it.key() != "CIUD_COD")
                QCOMPARE(f.texto(it.key()), it.value().toString());
    }

    // The NIT passes the check at typing time; grabar must look again at save, and the other
    // workstation's row keeps its name.
    void aNitRegisteredMeanwhileIsRefusedOnSaving()
    {
        FichaTercero f(s->dm, s->ter, FichaTercero::Modo::Nuevo);
        f.nuevo();
        fill(f, {{"TERC_NIT", "900555444"}, {"TERC_NOM", "PRIMERO"}});
        // Another workstation stores the same NIT between typing and saving.
        db().exec("insert into TERCEROS (TERC_NIT, TERC_NOM) values ('900555444', 'OTRA ESTACION')");
        QVERIFY(!f.grabar());
        QCOMPARE(s->prompter.errors(), QStringList{"El Nit ya está Registrado."});
        QCOMPARE(column("900555444", "TERC_NOM"), QStringLiteral("OTRA ESTACION"));
    }

    // The stored name is composed from the four parts with one blank between each, whatever was
    // typed in TERC_NOM.
    void naturalPersonsNameIsComposed_data()
    {
        // clang-format off
        QTest::addColumn<QString>("nit");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("name");
        QTest::newRow("all four") << "52100001" << QStringList{"PEREZ", "GOMEZ", "ANA", "MARIA"} << "PEREZ GOMEZ ANA MARIA";
        // Empty parts still bring their blank: PEREZ, blank, empty, blank, ANA, blank, empty gives
        // the two blanks and the trailing one.
        QTest::newRow("first surname and name: two blanks, then one")
            << "52100002" << QStringList{"PEREZ", "", "ANA", ""} << "PEREZ  ANA ";
        const QString a(40, u'A'), b(40, u'B');
        // Forty A's, a blank and nineteen B's make 60 characters; the rest of the second part and
        // both names are dropped.
        QTest::newRow("kept within the column") << "52100003" << QStringList{a, b, "C", "D"} << a + " " + b.left(19);
        // clang-format on
    }
    void naturalPersonsNameIsComposed()
    {
        QFETCH(QString, nit);
        QFETCH(QStringList, parts);
        QFETCH(QString, name);
        FichaTercero f(s->dm, s->ter, FichaTercero::Modo::Nuevo);
        f.nuevo();
        fill(f, {{"TERC_NIT", nit},
                 {"TERC_TIPOID", "C"},
                 {"TERC_NOM", "LO QUE SE HAYA ESCRITO"},
                 {"TERC_APELLIDO1", parts[0]},
                 {"TERC_APELLIDO2", parts[1]},
                 {"TERC_NOMBRE1", parts[2]},
                 {"TERC_NOMBRE2", parts[3]}});
        QVERIFY(f.grabar());
        QCOMPARE(column(nit, "TERC_NOM"), name);
        QCOMPARE(column(nit, "TERC_DV"), QString::number(Tfdmter::dv(nit)));
        // The whole log, not just errors, must be empty: a good save shows no message at all.
        QCOMPARE(s->prompter.log, QStringList());
    }

    // Ticking supplier or customer creates the sibling row once; later saves and unticking do not
    // add or remove sibling rows.
    void customerAndSupplierRowsAreMadeOnce()
    {
        const QString nit = "900700800";
        FichaTercero nuevo(s->dm, s->ter, FichaTercero::Modo::Nuevo);
        nuevo.nuevo();
        fill(nuevo, {{"TERC_NIT", nit}, {"TERC_NOM", "FERRETERIA EL TORNILLO"}, {"TERC_PROV", "S"}});
        QVERIFY2(nuevo.grabar(), qPrintable(s->prompter.log.join(" | ")));
        // A new supplier row carries these two fixed values.
        QCOMPARE(count("select count(*) from PROVEEDORES where TERC_NIT = :N and GRPR_COD = '01' "
                       "and PROV_SIMPLIFICADO = 'N'",
                       {{"N", nit}}),
                 1);
        QCOMPARE(count("select count(*) from CLIENTES where TERC_NIT = :N", {{"N", nit}}), 0);

        // A second form in Modificar mode reloads the saved third party through cargar.
        FichaTercero mod(s->dm, s->ter, FichaTercero::Modo::Modificar);
        QVERIFY(mod.cargar(nit));
        mod.asigne("TERC_CLIE", "S");
        QVERIFY(mod.grabar());
        mod.asigne("TERC_TEL", "604 5550000");
        QVERIFY(mod.grabar()); // creditor and customer saved twice more
        QVERIFY(mod.grabar());
        QCOMPARE(count("select count(*) from PROVEEDORES where TERC_NIT = :N", {{"N", nit}}), 1);
        // The customer code is the NIT itself, so N is bound twice in one query.
        QCOMPARE(
            count("select count(*) from CLIENTES where TERC_NIT = :N and CLIE_COD = :N and CLIE_ESTADO = 'A'",
                  {{"N", nit}}),
            1);
        // Unticking leaves the business modules' rows alone.
        mod.asigne("TERC_PROV", "N");
        QVERIFY(mod.grabar());
        QCOMPARE(count("select count(*) from PROVEEDORES where TERC_NIT = :N", {{"N", nit}}), 1);
        QCOMPARE(s->prompter.log, QStringList());
    }

    // Columns the form does not edit survive a modify save, and TERC_USUARIO records who saved.
    void modifyingKeepsTheSiblingModulesColumnsAndRecordsTheUser()
    {
        const QString nit = "800900100";
        // The row is written directly, with no TERC_USUARIO, so the user seen after cargar comes
        // from the session.
        db().exec("insert into TERCEROS (TERC_NIT, TERC_NOM, TERC_CATEGORIA, TERC_LICVEN, TERC_CTAPROV, "
                  "TERC_EMAILFE, TERC_VRACTIVO) values (:N, 'TRANSPORTES LA RAPIDA', 'A1', '2027-05-31', "
                  "'220505', 'fe@rapida.co', 1500000.25)",
                  {{"N", nit}});
        FichaTercero f(s->dm, s->ter, FichaTercero::Modo::Modificar);
        QVERIFY(f.cargar(nit));
        QCOMPARE(f.texto("TERC_USUARIO"), QStringLiteral("AUXILIAR"));
        // In Modificar mode the NIT assignment is ignored; no row under the new NIT appears.
        f.asigne("TERC_NIT", "800900101"); // the NIT is not editable
        f.asigne("TERC_NOM", "TRANSPORTES LA RAPIDA S.A.S.");
        f.asigne("TERC_CONTACTO", "Luis Pardo");
        QVERIFY(f.grabar());
        const Row row =
            db().select("select TERC_NOM, TERC_CATEGORIA, TERC_LICVEN, TERC_CTAPROV, TERC_EMAILFE, "
                        "TERC_VRACTIVO, TERC_USUARIO, TERC_CONTACTO from TERCEROS where TERC_NIT = :N",
                        {{"N", nit}})
                .rows.value(0);
        QCOMPARE(row.value(0).toString(), QStringLiteral("TRANSPORTES LA RAPIDA S.A.S."));
        QCOMPARE(row.value(1).toString(), QStringLiteral("A1"));
        QCOMPARE(row.value(2).toDate(), QDate(2027, 5, 31));
        QCOMPARE(row.value(3).toString(), QStringLiteral("220505"));
        QCOMPARE(row.value(4).toString(), QStringLiteral("fe@rapida.co"));
        // Money values are compared after parsing, not as floating-point numbers.
        QCOMPARE(row.value(5).value<Money>(), *Money::parse(QString("1500000.25")));
        QCOMPARE(row.value(6).toString(), QStringLiteral("AUXILIAR"));
        QCOMPARE(row.value(7).toString(), QStringLiteral("Luis Pardo"));
        QVERIFY(!s->ter.existe_nit("800900101"));
        // ultimaModificacion ends in two blanks and the user name.
        QVERIFY(f.ultimaModificacion().endsWith("  AUXILIAR"));
    }

    // The strict session is used so the address check is reached; the preloaded NIT would be
    // refused as registered if the NIT check ran in Modificar mode.
    void modifyChecksAllButTheNit()
    {
        FichaTercero f(strict->dm, strict->ter, FichaTercero::Modo::Modificar);
        QVERIFY(f.cargar("860002964"));
        f.asigne("TERC_NOM", "");
        QVERIFY(!f.grabar());
        f.asigne("TERC_NOM", "BANCO DE BOGOTA S.A.");
        // The preloaded row has no address, so the second save fails on it, after the name is
        // restored.
        QVERIFY(!f.grabar());
        QCOMPARE(strict->prompter.errors(), (QStringList{"Falta ingresar el nombre del tercero.",
                                                         "Falta ingresar la dirección del tercero."}));
        // Neither failed save touched the stored name.
        QCOMPARE(column("860002964", "TERC_NOM"), QStringLiteral("BANCO DE BOGOTA"));
    }

    void anUnknownNitToModifyIsTold()
    {
        FichaTercero f(s->dm, s->ter, FichaTercero::Modo::Modificar);
        QVERIFY(!f.cargar("123123123"));
        // A thirty-digit NIT gets the same not-found message instead of some other failure.
        QVERIFY(!f.cargar(QString(30, u'9')));
        QCOMPARE(s->prompter.errors(),
                 (QStringList{"No se encontró el NIT seleccionado.", "No se encontró el NIT seleccionado."}));
        // After a failed load there is nothing to save.
        QVERIFY(!f.grabar());
    }

    void aRefusedSaveWritesNothingAndKeepsTheScreen()
    {
        // The database refuses the row (a district concept out of range) after the customer
        // row was prepared: neither is stored, and the values stay for correction.
        FichaTercero f(s->dm, s->ter, FichaTercero::Modo::Nuevo);
        f.nuevo();
        fill(f, {{"TERC_NIT", "901234567"},
                 {"TERC_NOM", "CLIENTE CON ERROR"},
                 {"TERC_CLIE", "S"},
                 {"TERC_CONCSH", 9}});
        QVERIFY(!f.grabar());
        // Only the number of messages is pinned, since the database's wording is not.
        QCOMPARE(s->prompter.errors().size(), 1);
        QVERIFY(!s->ter.existe_nit("901234567"));
        QCOMPARE(count("select count(*) from CLIENTES where TERC_NIT = '901234567'"), 0);
        QCOMPARE(f.texto("TERC_NOM"), QStringLiteral("CLIENTE CON ERROR"));
        f.asigne("TERC_CONCSH", 2);
        // The log is cleared so the second save is judged only by its own messages.
        s->prompter.log.clear();
        QVERIFY(f.grabar());
        QCOMPARE(count("select count(*) from CLIENTES where TERC_NIT = '901234567'"), 1);
        QCOMPARE(s->prompter.log, QStringList());
    }

    // The letters session keeps letters and dashes in the NIT, keeps the typed DV and composes a
    // passport holder's name.
    void lettersAreKeptWhenTheConfigurationAllowsThem()
    {
        FichaTercero f(letters->dm, letters->ter, FichaTercero::Modo::Nuevo);
        f.nuevo();
        QVERIFY(f.dvModificable());
        fill(f, {{"TERC_NIT", "PA-123456-X"},
                 {"TERC_TIPOID", "P"},
                 {"TERC_APELLIDO1", "SMITH"},
                 {"TERC_NOMBRE1", "JOHN"},
                 {"TERC_DV", "0"},
                 {"PAIS_ID", "249"}});
        QVERIFY(f.grabar());
        // SMITH, blank, empty second surname, blank, JOHN, blank, empty second name.
        QCOMPARE(column("PA-123456-X", "TERC_NOM"), QStringLiteral("SMITH  JOHN "));
        QCOMPARE(column("PA-123456-X", "TERC_DV"), QStringLiteral("0"));
        QCOMPARE(column("PA-123456-X", "PAIS_ID"), QStringLiteral("249"));
    }
};

// The form model needs no widgets, so no GUI application object is created.
QTEST_GUILESS_MAIN(TestFichaTercero)
#include "tst_fichatercero.moc"
