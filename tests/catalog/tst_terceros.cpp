/*
 * Exercises the third-party table, its catalogues and the Tfdmter checks as one ordinary user.
 * initTestCase builds a test installation, logs that user in and seeds three third parties. Each
 * private slot then sends statements through the session's connection or calls Tfdmter helpers
 * built on the same session. QTest runs slots in declaration order, and some slots rely on what
 * earlier ones left behind. The documents and the customer and supplier rows made for one NIT are
 * the rows the deletion test expects to disappear. The prompter log shared with the session is
 * emptied before every row, so each test sees only its own messages.
 */
#include "app/db/procedures.h"
#include "app/session/dmter.h"
#include "testinstallation.h"

#include <QTest>

using namespace kontavo;
using namespace kontavo::db;

// Third parties in the database, their seed catalogues and the checks every entry screen uses,
// exercised as an ordinary user (through the grants such a user has).
class TestTerceros : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::TestInstallation> inst;
    // Login session of the test user. Its dm supplies the connection, the prompter log and the
    // configuration values read below.
    std::unique_ptr<testing::TestInstallation::Session> s;
    // Third-party helpers under test, built on the session's dm.
    std::unique_ptr<Tfdmter> ter;

    // Every statement goes through the logged-in user's connection, so that user's grants and the
    // table triggers apply to it.
    Connection &db() { return s->dm.kontavo(); }

    void addThirdParty(const QString &nit, const QString &name, const QString &state = "S")
    {
        // Only NIT, name and state are given. Everything else is left to the table's defaults and
        // triggers, which newRowsTakeTheirDefaultsAndTheCityName checks.
        db().exec("insert into TERCEROS (TERC_NIT, TERC_NOM, TERC_ESTADO) values (:N, :M, :E)",
                  {{"N", nit}, {"M", name}, {"E", state}});
    }
    QString column(const QString &nit, const QString &name)
    {
        // The column name is spliced into the SQL because identifiers cannot be bound as
        // parameters. Callers pass only fixed column names written in this file.
        return db().scalar("select " + name + " from TERCEROS where TERC_NIT = :N", {{"N", nit}}).toString();
    }
    QString refusal(const QString &sql, const QVariantHash &params = {})
    {
        // Runs a statement that is expected to fail and returns the database's message. Tests
        // search that message for a constraint name or trigger text.
        return testing::refusal(db(), sql, params);
    }

private slots:
    void initTestCase()
    {
        inst = std::make_unique<testing::TestInstallation>();
        // Registers the ordinary user the whole class works as, before anyone logs in.
        inst->installer().setUser({"AUXILIAR", "Ana Auxiliar", "Aux.2024", false, {}, {10, 11, 12}});
        s = inst->login("AUXILIAR", "Aux.2024");
        // A failure here stops the whole class, since every slot needs a logged-in session.
        QVERIFY(s->loggedIn);
        ter = std::make_unique<Tfdmter>(s->dm);
        // Two active third parties take the default state S. The third gets state N, which
        // existence look-ups still find but validation refuses.
        addThirdParty("800197268", "DIRECCION DE IMPUESTOS Y ADUANAS NACIONALES");
        addThirdParty("860002964", "BANCO DE BOGOTA S.A.");
        addThirdParty("79123456", "PROVEEDOR RETIRADO", "N");
    }
    void cleanupTestCase()
    {
        // ter is built on s->dm, so it is released before the session.
        ter.reset();
        s.reset();
    }
    // QTest calls init before every test function and every data row, so the prompter log checks
    // see only that row's messages.
    void init() { s->prompter.log.clear(); }

    void checkDigitOfTheTaxOffice_data()
    {
        // clang-format off
        QTest::addColumn<QString>("nit");
        QTest::addColumn<int>("digit");
        // Each worked by hand: weights 3, 7, 13, ... from the rightmost digit, sum mod 11.
        QTest::newRow("123: sum 36, remainder 3") << "123" << 8;
        // Digits 6, 5, 4, 3, 2, 1, 0, 0, 9 from the right against weights 3, 7, 13, 17, 19, 23,
        // 29, 37, 41 sum to 586. That is 53 times 11 plus 3, so the digit is again 8.
        QTest::newRow("900123456: sum 586, remainder 3") << "900123456" << 8;
        // Registered NITs with the check digit their holders publish (RUT, invoices).
        const QList<QPair<const char *, int>> published = {
            {"800197268", 4}, // national tax office
            {"899999068", 1}, // state oil company
            {"890903938", 8}, {"860002964", 4}, {"860034313", 7}, {"860003020", 1}, // banks
            {"890300279", 4}, {"860007738", 9}, {"860035827", 5}, {"860007335", 4},
            {"890900608", 9}, {"890107487", 3}, // retail chains
            {"890100577", 6}, // airline
            {"890904996", 1}, {"830037248", 0}, {"800007813", 5}, {"899999094", 1}, // utilities
            {"860005224", 6}, {"860025900", 2}, {"890903939", 5}, {"890301884", 5}, // food and drink
            {"890100251", 0}, {"830095213", 0}, // cement, fuel
            {"900336004", 7}, {"800138188", 1}, {"800144331", 3}, {"800149496", 2}, // pensions
            {"899999034", 1}, {"899999239", 2}, {"899999063", 3}, // public bodies
            {"860007322", 9}, {"860007386", 1}, {"860013720", 1}, // chamber of commerce, universities
            {"900843898", 9}, {"811000740", 4}, {"830122566", 1}};
        // Row names are the NITs themselves, so a failure names the entry that broke.
        for (const auto &[nit, digit] : published)
            QTest::newRow(nit) << QString::fromLatin1(nit) << digit;
        // 5*3 + 1*7 = 22, exactly twice 11. Remainder 0 gives digit 0 rather than 11.
        QTest::newRow("sum a multiple of 11 gives 0") << "15" << 0;
        // 9*3 + 1*7 = 34 leaves remainder 1. That yields 1 rather than 11 - 1 = 10, which is not a
        // single digit.
        QTest::newRow("remainder 1 gives 1") << "19" << 1;
        // Fifteen ones simply add the fifteen weights, 3 through 71, to 529. 529 - 528 leaves 1,
        // so the digit is 1; fifteen digits is the longest input accepted.
        QTest::newRow("fifteen digits use weight 71: sum 529") << "111111111111111" << 1;
        // Zeros multiply their weights by nothing, so the result matches plain 123.
        QTest::newRow("leading zeros weigh nothing") << "000123" << 8;
        // Surrounding blanks are trimmed before the check. Dots, letters and signs inside the
        // value instead make it no NIT at all.
        QTest::newRow("surrounding blanks are not part of it") << " 900123456 " << 8;
        // One digit past fifteen turns the answer into the kNoCheckDigit sentinel instead of a
        // digit.
        QTest::newRow("sixteen digits are no NIT") << "1111111111111111" << Tfdmter::kNoCheckDigit;
        QTest::newRow("letters are no NIT") << "90012345A" << Tfdmter::kNoCheckDigit;
        QTest::newRow("dots are no NIT") << "900.123.456" << Tfdmter::kNoCheckDigit;
        QTest::newRow("sign is no NIT") << "-123" << Tfdmter::kNoCheckDigit;
        QTest::newRow("empty") << "" << Tfdmter::kNoCheckDigit;
        // clang-format on
    }
    void checkDigitOfTheTaxOffice()
    {
        QFETCH(QString, nit);
        QFETCH(int, digit);
        QCOMPARE(Tfdmter::dv(nit), digit);
    }

    void existenceCountsInactiveThirdPartiesNamesDoNot_data()
    {
        // clang-format off
        QTest::addColumn<QString>("nit");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("name");
        QTest::newRow("active") << "800197268" << true << "DIRECCION DE IMPUESTOS Y ADUANAS NACIONALES";
        // Both look-ups ignore blanks around the NIT.
        QTest::newRow("active, typed with blanks") << " 860002964 " << true << "BANCO DE BOGOTA S.A.";
        // Existence ignores the state. The name look-up returns empty for an inactive party, the
        // same as for an unknown one.
        QTest::newRow("inactive") << "79123456" << true << "";
        QTest::newRow("unknown") << "900123456" << false << "";
        QTest::newRow("empty") << "" << false << "";
        // A value longer than any NIT is simply not found, with no error and no prompt.
        QTest::newRow("longer than any NIT") << "8001972680000000000000000" << false << "";
        // clang-format on
    }
    void existenceCountsInactiveThirdPartiesNamesDoNot()
    {
        QFETCH(QString, nit);
        QFETCH(bool, exists);
        QFETCH(QString, name);
        QCOMPARE(ter->existe_nit(nit), exists);
        QCOMPARE(ter->nom_tercero(nit), name);
        QCOMPARE(s->prompter.log, QStringList()); // neither look-up says anything
    }

    void checkOfAThirdParty_data()
    {
        // clang-format off
        QTest::addColumn<QString>("nit");
        QTest::addColumn<bool>("valid");
        QTest::newRow("active") << "800197268" << true;
        // Unlike existe_nit, validation refuses an inactive third party.
        QTest::newRow("inactive") << "79123456" << false;
        QTest::newRow("unknown") << "900123456" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("longer than any NIT") << QString(70, u'8') << false;
        // clang-format on
    }
    void checkOfAThirdParty()
    {
        QFETCH(QString, nit);
        QFETCH(bool, valid);
        QCOMPARE(ter->valide_tercero(nit), valid);
        // Only a refusal prompts, and one message covers both inactive and unknown parties.
        QCOMPARE(s->prompter.log,
                 valid ? QStringList() : QStringList{"error: Tercero Inactivo o no encontrado."});
        // The procedure itself answers in its one column.
        if (nit.size() <= 60) {
            // selectFromProcedure builds the select statement and parameters for the procedure,
            // and scalar reads its single S or N column.
            const ProcedureQuery q = selectFromProcedure(db(), "EXISTE_TERCERO", {nit});
            QCOMPARE(db().scalar(q.sql, q.params).toString(),
                     valid ? QStringLiteral("S") : QStringLiteral("N"));
        }
    }

    void screenComposesTheNameOfANaturalPerson_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("name");
        QTest::newRow("all four") << QStringList{"PEREZ", "GOMEZ", "ANA", "MARIA"} << "PEREZ GOMEZ ANA MARIA";
        // The screen joins the four parts with one blank each whatever they hold, so empty parts
        // leave doubled and trailing blanks.
        QTest::newRow("empty parts keep their blanks")
            << QStringList{"GOMEZ", "", "ANA", ""} << "GOMEZ  ANA ";
        const QString a(40, u'A'), b(40, u'B');
        // 40 A's, a blank and the first 19 B's make 60 characters. The rest of the B's, and C and
        // D, are cut.
        QTest::newRow("cut to the column") << QStringList{a, b, "C", "D"} << a + " " + b.left(19);
        // clang-format on
    }
    void screenComposesTheNameOfANaturalPerson()
    {
        QFETCH(QStringList, parts);
        QFETCH(QString, name);
        QCOMPARE(Tfdmter::compone_nombre(parts[0], parts[1], parts[2], parts[3]), name);
    }

    void databaseComposesAMissingName_data()
    {
        // clang-format off
        QTest::addColumn<QString>("nit");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("composed"); // after the name is emptied
        QTest::newRow("all four")
            << "1001" << "" << QStringList{"PEREZ", "GOMEZ", "ANA", "MARIA"}
            << "PEREZ GOMEZ ANA MARIA" << "PEREZ GOMEZ ANA MARIA";
        // Unlike the screen's "PEREZ  ANA ", the database adds no blank for the empty second
        // surname. It still ends with a blank after ANA.
        QTest::newRow("only first surname and name")
            << "1002" << "" << QStringList{"PEREZ", "", "ANA", ""}
            << "PEREZ ANA " << "PEREZ ANA ";
        // A name of only blanks is treated as empty, so the name is composed from the parts.
        QTest::newRow("blank name counts as none")
            << "1003" << "   " << QStringList{"ROJAS", "", "", "LUIS"}
            << "ROJAS LUIS" << "ROJAS LUIS";
        // An empty first surname adds no leading blank, so the result starts at GOMEZ.
        QTest::newRow("no first surname: no leading blank")
            << "1004" << "" << QStringList{"", "GOMEZ", "ANA", ""}
            << "GOMEZ ANA " << "GOMEZ ANA ";
        const QString a(50, u'A'), b(50, u'B'), c(50, u'C');
        // Fifty A's, a blank and nine B's fill 60 characters, and none of the C's get in.
        QTest::newRow("long parts stay within the column")
            << "1005" << "" << QStringList{a, b, c, ""}
            << a + " " + b.left(9) << a + " " + b.left(9);
        // A non-blank name is stored as given. Emptying it later makes the update compose a name
        // from the parts.
        QTest::newRow("a given name is kept")
            << "1006" << "COMERCIAL ANDINA S.A.S." << QStringList{"PEREZ", "", "ANA", ""}
            << "COMERCIAL ANDINA S.A.S." << "PEREZ ANA ";
        // clang-format on
    }
    void databaseComposesAMissingName()
    {
        QFETCH(QString, nit);
        QFETCH(QString, given);
        QFETCH(QStringList, parts);
        QFETCH(QString, stored);
        QFETCH(QString, composed);
        // Each row has its own NIT because every row stays in the table for the rest of the class.
        db().exec("insert into TERCEROS (TERC_NIT, TERC_TIPOID, TERC_NOM, TERC_APELLIDO1, TERC_APELLIDO2, "
                  "TERC_NOMBRE1, TERC_NOMBRE2) values (:N, 'C', :M, :A1, :A2, :N1, :N2)",
                  {{"N", nit},
                   {"M", given},
                   {"A1", parts[0]},
                   {"A2", parts[1]},
                   {"N1", parts[2]},
                   {"N2", parts[3]}});
        QCOMPARE(column(nit, "TERC_NOM"), stored);
        // The stored name never exceeds kNameWidth, the width the screen also cuts to.
        QVERIFY(column(nit, "TERC_NOM").size() <= Tfdmter::kNameWidth);
        // Composition happens on update as well as insert; this empty-then-reread step checks
        // that.
        db().exec("update TERCEROS set TERC_NOM = '' where TERC_NIT = :N", {{"N", nit}});
        QCOMPARE(column(nit, "TERC_NOM"), composed);
    }

    void rowsWithoutNitOrNameAreRefused_data()
    {
        // clang-format off
        QTest::addColumn<QString>("nit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString noNit = "Falta ingresar el NIT o identificación del tercero.";
        QTest::newRow("no NIT") << "" << "SIN NIT" << noNit;
        // A NIT of only blanks is refused like a missing one.
        QTest::newRow("blank NIT") << "   " << "SIN NIT" << noNit;
        // With an empty name and no parts to compose from, nothing is left, so the row is refused.
        QTest::newRow("no name and no parts") << "2001" << "" << "Falta ingresar el nombre del tercero.";
        // clang-format on
    }
    void rowsWithoutNitOrNameAreRefused()
    {
        QFETCH(QString, nit);
        QFETCH(QString, name);
        QFETCH(QString, message);
        const int before = db().scalar("select count(*) from TERCEROS").toInt();
        const QString why =
            refusal("insert into TERCEROS (TERC_NIT, TERC_NOM) values (:N, :M)", {{"N", nit}, {"M", name}});
        QVERIFY2(why.contains(message), qPrintable(why));
        // The unchanged count shows the refused insert left no row behind.
        QCOMPARE(db().scalar("select count(*) from TERCEROS").toInt(), before);
    }

    void newRowsTakeTheirDefaultsAndTheCityName()
    {
        // The statement gives only a padded NIT, a name and a city code; every other column comes
        // from defaults.
        db().exec("insert into TERCEROS (TERC_NIT, TERC_NOM, CIUD_COD) values (' 900123456 ', 'INDUSTRIAS "
                  "DEL VALLE', '76001')");
        // The look-up uses the NIT without blanks, which shows the blanks were not stored.
        QVERIFY(ter->existe_nit("900123456")); // stored without its blanks
        QCOMPARE(column("900123456", "TERC_TIPOID"), QStringLiteral("J"));
        QCOMPARE(column("900123456", "PAIS_ID"), QStringLiteral("169"));
        QCOMPARE(column("900123456", "TERC_ESTADO"), QStringLiteral("S"));
        for (const char *flag :
             {"TERC_CLIE", "TERC_PROV", "TERC_EMPL", "TERC_CONDUCTOR", "TERC_EXENTO", "TERC_SIMPLIFICA"})
            QCOMPARE(column("900123456", flag), QStringLiteral("N"));
        // TERC_CIU is filled from the city catalogue and follows later changes of CIUD_COD.
        QCOMPARE(column("900123456", "TERC_CIU"), QStringLiteral("CALI"));
        db().exec("update TERCEROS set CIUD_COD = '05001' where TERC_NIT = '900123456'");
        QCOMPARE(column("900123456", "TERC_CIU"), QStringLiteral("MEDELLÍN"));
        // A city, country or type outside the catalogues is refused; a blank one means none.
        QVERIFY(refusal("update TERCEROS set CIUD_COD = '99999' where TERC_NIT = '900123456'")
                    .contains("FK_TERCEROS_CIUDAD"));
        QVERIFY(refusal("update TERCEROS set PAIS_ID = '998' where TERC_NIT = '900123456'")
                    .contains("FK_TERCEROS_PAIS"));
        QVERIFY(refusal("update TERCEROS set TERC_TIPOID = 'Z' where TERC_NIT = '900123456'")
                    .contains("FK_TERCEROS_TIPOID"));
        // An empty city code is stored as null instead of being refused by the city foreign key.
        db().exec("update TERCEROS set CIUD_COD = '' where TERC_NIT = '900123456'");
        QCOMPARE(
            db().scalar("select count(*) from TERCEROS where TERC_NIT = '900123456' and CIUD_COD is null")
                .toInt(),
            1);
        // A city in use cannot be deleted.
        db().exec("update TERCEROS set CIUD_COD = '08001' where TERC_NIT = '900123456'");
        QVERIFY(refusal("delete from CIUDADES where CIUD_COD = '08001'").contains("FK_TERCEROS_CIUDAD"));
        // The refused delete leaves the city row and its name in place.
        QCOMPARE(db().scalar("select CIUD_NOM from CIUDADES where CIUD_COD = '08001'").toString(),
                 QStringLiteral("BARRANQUILLA"));
    }

    void theNitNeverChanges()
    {
        const QString why =
            refusal("update TERCEROS set TERC_NIT = '860002965' where TERC_NIT = '860002964'");
        QVERIFY2(why.contains("El NIT de un tercero no se puede cambiar."), qPrintable(why));
        // Both look-ups confirm that the row kept its old NIT and that no row with the new one
        // appeared.
        QVERIFY(ter->existe_nit("860002964"));
        QVERIFY(!ter->existe_nit("860002965"));
        // Other columns change freely.
        db().exec("update TERCEROS set TERC_TEL = '601 3430000' where TERC_NIT = '860002964'");
        QCOMPARE(column("860002964", "TERC_TEL"), QStringLiteral("601 3430000"));
    }

    void documentsGetDistinctItems()
    {
        // Every statement asks for item 1, yet the items come out 1, 2 and 3. So the item is
        // assigned on insert, not taken from the statement.
        const QString add = "insert into TERCERO_DOCUMENTOS (TERC_NIT, TEDO_ITEM, TEDO_ARCHIVO, TEDO_NOMBRE) "
                            "values ('800197268', 1, :F, :T)";
        const QByteArray pdf("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
        // The file column takes raw bytes, and the last comparison checks that they come back
        // unchanged.
        db().exec(add, {{"F", pdf}, {"T", QString("RUT")}});
        db().exec(add, {{"F", pdf}, {"T", QString("Certificado de existencia")}});
        db().exec(add, {{"F", pdf}, {"T", QString("Resolución")}});
        const QueryResult r =
            db().select("select TEDO_ITEM, TEDO_NOMBRE, TEDO_ARCHIVO from TERCERO_DOCUMENTOS "
                        "where TERC_NIT = '800197268' order by TEDO_ITEM");
        QCOMPARE(r.rows.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(r.rows[i][0].toInt(), i + 1);
        QCOMPARE(r.rows[2][1].toString(), QStringLiteral("Resolución"));
        QCOMPARE(r.rows[0][2].toByteArray(), pdf);
    }

    void customerAndSupplierRowsAreMadeOnce()
    {
        // The statements the screens send when the flags are ticked.
        const QString customer =
            "insert into CLIENTES (TERC_NIT, CLIE_COD, CLIE_ESTADO) VALUES (:N, :N, 'A')";
        const QString supplier =
            "insert into PROVEEDORES (TERC_NIT, GRPR_COD, PROV_SIMPLIFICADO) VALUES (:N, :G, 'N')";
        db().exec(customer, {{"N", QString("800197268")}});
        db().exec(supplier, {{"N", QString("800197268")}, {"G", QString("01")}});
        // A second row for the same third party is refused with a message naming the table, and
        // both counts stay at one.
        QVERIFY(
            refusal(supplier, {{"N", QString("800197268")}, {"G", QString("01")}}).contains("PROVEEDORES"));
        QVERIFY(refusal(customer, {{"N", QString("800197268")}}).contains("CLIENTES"));
        QCOMPARE(db().scalar("select count(*) from PROVEEDORES where TERC_NIT = '800197268'").toInt(), 1);
        QCOMPARE(db().scalar("select count(*) from CLIENTES where TERC_NIT = '800197268'").toInt(), 1);
        // Only third parties get them.
        QVERIFY(refusal(customer, {{"N", QString("123456789")}}).contains("FK_CLIENTES_TERCERO"));
    }

    void deletingTakesTheThirdPartysOwnRowsWithIt()
    {
        // Runs after the documents and the customer and supplier rows were made.
        QVERIFY(db().scalar("select count(*) from TERCERO_DOCUMENTOS where TERC_NIT = '800197268'").toInt() >
                0);
        // This one delete must also remove the third party's documents and its customer and
        // supplier rows.
        db().exec("delete from TERCEROS where TERC_NIT = '800197268'");
        QVERIFY(!ter->existe_nit("800197268"));
        for (const char *table : {"TERCERO_DOCUMENTOS", "CLIENTES", "PROVEEDORES"})
            QCOMPARE(db().scalar(QString("select count(*) from %1 where TERC_NIT = '800197268'").arg(table))
                         .toInt(),
                     0);
    }

    void everyChangeIsAudited()
    {
        const QString nit = "52123456";
        // A fresh NIT keeps this trail apart from rows the other tests touched.
        db().exec("insert into TERCEROS (TERC_NIT, TERC_TIPOID, TERC_NOM) values (:N, 'C', 'LOPEZ MARTA')",
                  {{"N", nit}});
        db().exec("update TERCEROS set TERC_ESTADO = 'N' where TERC_NIT = :N", {{"N", nit}});
        db().exec("delete from TERCEROS where TERC_NIT = :N", {{"N", nit}});
        // Trail rows are found by document type 102 with the NIT as code, in the order they were
        // written.
        const QueryResult audit =
            db().select("select AUDI_OPER, AUDI_USUARIO, AUDI_TABLA, AUDI_DETALLE from AUDITORIA "
                        "where TIDO_COD = 102 and AUDI_COD = :N order by AUDI_ID",
                        {{"N", nit}});
        // There is one row per operation. Each row records the session login, the table and the
        // name as detail, the delete included.
        QCOMPARE(audit.rows.size(), 3);
        const QStringList opers = {"I", "U", "D"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(audit.rows[i][0].toString(), opers[i]);
            QCOMPARE(audit.rows[i][1].toString(), QStringLiteral("AUXILIAR"));
            QCOMPARE(audit.rows[i][2].toString(), QStringLiteral("TERCEROS"));
            QCOMPARE(audit.rows[i][3].toString(), QStringLiteral("LOPEZ MARTA"));
        }
        // Users read the trail; only the trigger writes it.
        const QString why = refusal("insert into AUDITORIA (TIDO_COD, AUDI_COD, AUDI_TABLA, AUDI_OPER) "
                                    "values (102, :N, 'TERCEROS', 'D')",
                                    {{"N", nit}});
        // The user's own insert into AUDITORIA is refused for lack of permission.
        QVERIFY2(why.contains("no permission"), qPrintable(why));
    }

    void identificationTypesOfTheTaxOffice()
    {
        const QueryResult r = db().select(
            "select TIID_CODIGO, TIID_COD, TIID_NOM, TIID_NATUR from TIPO_ID order by TIID_CODIGO");
        QList<int> codes;
        for (const Row &row : r.rows) {
            codes << row[0].toInt();
            QVERIFY(!row[2].toString().isEmpty());
        }
        // Exactly these thirteen codes, in ascending order, each with a non-empty name.
        QCOMPARE(codes, (QList<int>{11, 12, 13, 21, 22, 31, 41, 42, 43, 47, 48, 50, 91}));
        // The legal-person type new third parties start with is the NIT.
        QCOMPARE(db().scalar("select TIID_CODIGO from TIPO_ID where TIID_COD = 'J'").toInt(), 31);
        // TIID_NATUR marks code 13 with N and code 50 with J, the same letter as the default type
        // of a new row.
        QCOMPARE(db().scalar("select TIID_NATUR from TIPO_ID where TIID_CODIGO = 13").toString(),
                 QStringLiteral("N"));
        QCOMPARE(db().scalar("select TIID_NATUR from TIPO_ID where TIID_CODIGO = 50").toString(),
                 QStringLiteral("J"));
    }

    void countriesUnderTheExogenousCodes_data()
    {
        // clang-format off
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("iso");
        QTest::newRow("Colombia") << "169" << "CO";
        QTest::newRow("United States") << "249" << "US";
        QTest::newRow("Spain") << "245" << "ES";
        QTest::newRow("Venezuela") << "850" << "VE";
        QTest::newRow("Ecuador") << "239" << "EC";
        QTest::newRow("Panama") << "580" << "PA";
        QTest::newRow("Mexico") << "493" << "MX";
        // Codes keep their leading zeros, so they are bound and compared as text.
        QTest::newRow("Argentina") << "063" << "AR";
        QTest::newRow("Brazil") << "105" << "BR";
        QTest::newRow("Germany") << "023" << "DE";
        QTest::newRow("China") << "215" << "CN";
        QTest::newRow("Japan") << "399" << "JP";
        // clang-format on
    }
    void countriesUnderTheExogenousCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, iso);
        QCOMPARE(db().scalar("select PAIS_CODISO from PAISES where PAIS_ID = :P", {{"P", code}}).toString(),
                 iso);
    }

    void everyCountryCodeHasThreeDigitsAndOneIsoCode()
    {
        QVERIFY(db().scalar("select count(*) from PAISES").toInt() >= 40);
        // SIMILAR TO must match the whole value, so any code that is not exactly three digits is
        // counted.
        QCOMPARE(db().scalar("select count(*) from PAISES where PAIS_ID not similar to '[0-9]{3}'").toInt(),
                 0);
        QCOMPARE(
            db().scalar("select count(*) from PAISES where PAIS_CODISO not similar to '[A-Z]{2}'").toInt(),
            0);
        // Equal counts mean no ISO code repeats. count(distinct) skips nulls, so a null ISO code
        // would also break the equality.
        QCOMPARE(db().scalar("select count(distinct PAIS_CODISO) from PAISES").toInt(),
                 db().scalar("select count(*) from PAISES").toInt());
    }

    void municipalitiesUnderTheirDaneCodes_data()
    {
        // clang-format off
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        // The capital of every department, Bogotá standing also for Cundinamarca's.
        const QList<QPair<QString, QString>> capitals = {
            {"05001", "MEDELLÍN"},      {"08001", "BARRANQUILLA"},    {"11001", "BOGOTÁ, D.C."},
            {"13001", "CARTAGENA DE INDIAS"}, {"15001", "TUNJA"},     {"17001", "MANIZALES"},
            {"18001", "FLORENCIA"},     {"19001", "POPAYÁN"},         {"20001", "VALLEDUPAR"},
            {"23001", "MONTERÍA"},      {"27001", "QUIBDÓ"},          {"41001", "NEIVA"},
            {"44001", "RIOHACHA"},      {"47001", "SANTA MARTA"},     {"50001", "VILLAVICENCIO"},
            {"52001", "PASTO"},         {"54001", "CÚCUTA"},          {"63001", "ARMENIA"},
            {"66001", "PEREIRA"},       {"68001", "BUCARAMANGA"},     {"70001", "SINCELEJO"},
            {"73001", "IBAGUÉ"},        {"76001", "CALI"},            {"81001", "ARAUCA"},
            {"85001", "YOPAL"},         {"86001", "MOCOA"},           {"88001", "SAN ANDRÉS"},
            {"91001", "LETICIA"},       {"94001", "INÍRIDA"},         {"95001", "SAN JOSÉ DEL GUAVIARE"},
            {"97001", "MITÚ"},          {"99001", "PUERTO CARREÑO"}};
        // qPrintable turns each DANE code into the row name.
        for (const auto &c : capitals)
            QTest::newRow(qPrintable(c.first)) << c.first << c.second;
        QTest::newRow("Soacha") << "25754" << "SOACHA";
        QTest::newRow("Bello") << "05088" << "BELLO";
        QTest::newRow("Soledad") << "08758" << "SOLEDAD";
        QTest::newRow("Itagüí") << "05360" << "ITAGÜÍ";
        // clang-format on
    }
    void municipalitiesUnderTheirDaneCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        const QueryResult r =
            db().select("select CIUD_NOM, CIUD_ACTIVA from CIUDADES where CIUD_COD = :C", {{"C", code}});
        // Exactly one row per code, and it must be active.
        QCOMPARE(r.rows.size(), 1);
        QCOMPARE(r.rows[0][0].toString(), name);
        QCOMPARE(r.rows[0][1].toString(), QStringLiteral("S"));
    }

    void municipalitiesAreConsistentByDepartment()
    {
        QCOMPARE(
            db().scalar("select count(*) from CIUDADES where CIUD_COD not similar to '[0-9]{5}'").toInt(), 0);
        // The 32 departments and the capital district.
        QCOMPARE(db().scalar("select count(distinct substring(CIUD_COD from 1 for 2)) from CIUDADES").toInt(),
                 33);
        // One department name per two-digit department code, and no name shared by two codes.
        QCOMPARE(db().scalar("select count(*) from (select substring(CIUD_COD from 1 for 2) d from CIUDADES "
                             "group by 1 having count(distinct CIUD_DPTO) > 1)")
                     .toInt(),
                 0);
        // Together with the query above, this makes the two-digit department code and the
        // department name a one-to-one pair.
        QCOMPARE(db().scalar("select count(*) from (select CIUD_DPTO from CIUDADES group by 1 "
                             "having count(distinct substring(CIUD_COD from 1 for 2)) > 1)")
                     .toInt(),
                 0);
        // At least one municipality per department prefix, plus thirty more.
        QVERIFY(db().scalar("select count(*) from CIUDADES").toInt() >= 33 + 30);
        // Names fit the city column of the third parties they are copied into.
        QCOMPARE(db().scalar("select count(*) from CIUDADES where char_length(CIUD_NOM) > 40").toInt(), 0);
        // The city a new company proposes for new third parties exists.
        const QString proposed = s->dm.configValue("CONTABILIDAD", "TERCEROS", "CODIGO DE CIUDAD A SUGERIR");
        // The configuration must name a city. A code missing from CIUDADES yields no CIUD_ACTIVA
        // value, so the comparison with S fails.
        QVERIFY(!proposed.isEmpty());
        QCOMPARE(
            db().scalar("select CIUD_ACTIVA from CIUDADES where CIUD_COD = :C", {{"C", proposed}}).toString(),
            QStringLiteral("S"));
    }
};

// Runs without a GUI application, since no widgets are created.
QTEST_GUILESS_MAIN(TestTerceros)
#include "tst_terceros.moc"
