/*
 * Runs a Qt Test suite against one company database of a test installation, logged in as an
 * ordinary user created with a fixed set of grants. initTestCase seeds the catalogue rows the
 * later slots name: accounts in both charts, the CG voucher type with prefix 01, a third party,
 * and a project with one centre. As the company owner, it also adds a trigger that refuses to
 * delete any NIIF line whose concept is 'NO BORRAR'. Each slot posts its own voucher through
 * postVoucher and works only on the id that call returns, since no slot clears vouchers between
 * runs. Statements go through refusal(), whose empty result the tests read as accepted, or through
 * the BORRE_COMPROBANTE procedure via borre().
 */
#include "testinstallation.h"
#include "voucherbook.h"

#include <QTest>

using namespace kontavo;
using namespace kontavo::db;
using namespace kontavo::testing;

// The voucher's line sets in the database: the rules a stored line keeps, the whole-voucher
// delete, the audit trail, and the catalogue rows that movements protect. Exercised as an
// ordinary user, through the grants such a user has.
class TestComprobantes : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> inst;
    // The AUXILIAR session shared by every slot; it is released in cleanupTestCase, and inst is
    // left to its own destructor.
    std::unique_ptr<TestInstallation::Session> s;

    // Every helper and test reaches the database through this connection, so all statements run
    // under the ordinary user's grants and never the owner's.
    Connection &db() { return s->dm.kontavo(); }

    // The tests treat an empty result as the statement having been accepted, and otherwise look
    // for a constraint name or an exception text in the message.
    QString refusal(const QString &sql, const QVariantHash &params = {})
    {
        return testing::refusal(db(), sql, params);
    }
    // The table name is pasted into the SQL text, so pass only literal names of tables that carry
    // ENCO_CONSEC; the result is the row count for one voucher.
    int count(const QString &table, qint64 id)
    {
        return db()
            .scalar("select count(*) from " + table + " where ENCO_CONSEC = :ID", {{"ID", id}})
            .toInt();
    }
    // Calls the delete procedure with the voucher id and a user name and returns its BORRADO
    // output. The tests expect "S" on a delete and "N" for a voucher already gone. A failure
    // inside the procedure reaches the caller as a DbError, which
    // aFailedDeleteLeavesTheVoucherWhole catches.
    QString borre(qint64 id, const QString &user)
    {
        StoredProcedure p(db(), "BORRE_COMPROBANTE");
        p.setParam("ID", id);
        p.setParam("USUARIO", user);
        p.execute();
        return p.output("BORRADO").toString();
    }

private slots:
    void initTestCase()
    {
        inst = std::make_unique<TestInstallation>();
        // The user must exist before the login on the next line, which uses the same name and
        // password.
        inst->installer().setUser({"AUXILIAR", "Ana Auxiliar", "Aux.2024", false, {}, {0, 30, 32}});
        s = inst->login("AUXILIAR", "Aux.2024");
        QVERIFY(s->loggedIn);
        // One procedure object is reused for every code, with CUENTA set again before each
        // execute.
        StoredProcedure create(db(), "CREE_CUENTA_PUC");
        for (const char *code : {"110505", "130505", "413595", "510506", "519595"}) {
            create.setParam("CUENTA", QString::fromLatin1(code));
            create.execute();
        }
        // The statutory chart is copied into the NIIF chart, and then 110510 is added to NIIF
        // alone, so a statutory line can be shown refusing an account only the other chart has.
        db().exec("execute procedure COPIA_CUENTAS_NIIF");
        db().exec("insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM) values ('110510', 'Caja menor NIIF')");
        // CG/01, the third party 800100200 and the centre ADMI/01 are the rows later slots rely
        // on. The codes 110599, 999 and ADMI/09 are left out on purpose, so the foreign-key rows
        // can name them.
        db().exec("insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('CG', 'COMPROBANTE GENERAL')");
        db().exec("insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF) values ('CG', '01')");
        db().exec("insert into TERCEROS (TERC_NIT, TERC_NOM) values ('800100200', 'Proveedor Uno')");
        db().exec("insert into PROYECTOS (PROY_COD, PROY_NOM) values ('ADMI', 'Administración')");
        db().exec("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values ('ADMI', '01', 'Gerencia')");
        // A NIIF line that refuses to go, to see a delete fail half-way.
        auto owner = inst->installer().openCompany("EMPRESA");
        // These objects are created through the owner's connection rather than db(). The grant on
        // the exception lets the user's deletes run into it.
        owner->exec("create exception E_PRUEBA_NO_BORRAR 'Esta línea no se deja borrar.'");
        owner->exec("create trigger PRUEBA_NO_BORRAR for COMPROBANTE_DETALLE_NIIF before delete as begin "
                    "if (old.CODE_CONCEPTO = 'NO BORRAR') then exception E_PRUEBA_NO_BORRAR; end");
        owner->exec("grant usage on exception E_PRUEBA_NO_BORRAR to user AUXILIAR");
    }
    void cleanupTestCase() { s.reset(); }

    // ---- lines ----

    void lineRulesAreKeptByTheDatabase_data()
    {
        // sql holds a :ID placeholder bound to the voucher each row posts; why is the constraint
        // name the refusal message must contain.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("why");
        const QString insert =
            "insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, "
            "CODE_CREDITO, TERC_NIT, PROY_COD, CENT_COD) values ";
        const QString niif =
            "insert into COMPROBANTE_DETALLE_NIIF (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO) values ";
        // Item 5 avoids the items the posted voucher already holds. Its two statutory lines take
        // items 1 and 2, which is why the "item taken" row uses 1 to hit the primary key.
        QTest::newRow("debit and credit") << insert + "(:ID, 5, '110505', 10, 10, null, null, null)"
                                          << "CK_CODE_DEBITO_CREDITO";
        QTest::newRow("item taken") << insert + "(:ID, 1, '110505', 10, 0, null, null, null)"
                                    << "PK_COMPROBANTE_DETALLE";
        QTest::newRow("item 0") << insert + "(:ID, 0, '110505', 10, 0, null, null, null)"
                                << "CK_CODE_ITEM";
        QTest::newRow("unknown account") << insert + "(:ID, 5, '110599', 10, 0, null, null, null)"
                                         << "FK_CODE_CUENTA";
        // 110599 exists in neither chart, so the NIIF set refuses it through its own foreign key.
        QTest::newRow("account of the other chart") << niif + "(:ID, 5, '110599', 10)"
                                                    << "FK_CODN_CUENTA";
        QTest::newRow("NIIF-only account on a statutory line")
            << insert + "(:ID, 5, '110510', 10, 0, null, null, null)"
            << "FK_CODE_CUENTA";
        QTest::newRow("unknown third party") << insert + "(:ID, 5, '110505', 10, 0, '999', null, null)"
                                             << "FK_CODE_TERCERO";
        QTest::newRow("unknown centre") << insert + "(:ID, 5, '110505', 10, 0, null, 'ADMI', '09')"
                                        << "FK_CODE_CENTRO";
        // The row relies on no header existing at the posted id plus 1000.
        QTest::newRow("no header") << "insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD) "
                                      "values (:ID + 1000, 1, '110505')"
                                   << "FK_CODE_ENCABEZADO";
    }
    void lineRulesAreKeptByTheDatabase()
    {
        QFETCH(QString, sql);
        QFETCH(QString, why);
        // A fresh voucher for each row, with two statutory lines and two NIIF lines; the NIIF
        // debit uses the NIIF-only account 110510.
        const qint64 id = postVoucher(db(), "20240110", {d("110505", "10"), c("413595", "10")},
                                      {d("110510", "10"), c("413595", "10")});
        const QString message = refusal(sql, {{"ID", id}});
        QVERIFY2(message.contains(why), qPrintable(message));
        // The statutory set still holds exactly the two posted lines, so the refused insert wrote
        // nothing.
        QCOMPARE(count("COMPROBANTE_DETALLE", id), 2);
    }

    void blankCodesAreStoredAsNone()
    {
        const qint64 id = postVoucher(db(), "20240111", {d("110505", "10"), c("413595", "10")});
        // Item 3 has a padded account, a null debit, and codes that are blank or only spaces.
        db().exec(
            "insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, CODE_CREDITO, "
            "TERC_NIT, PROY_COD, CENT_COD, ARTI_COD) values (:ID, 3, ' 519595 ', null, 5, '  ', '', '', ' ')",
            {{"ID", id}});
        const QueryResult r =
            db().select("select CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, ARTI_COD, CODE_DEBITO "
                        "from COMPROBANTE_DETALLE where ENCO_CONSEC = :ID and CODE_ITEM = 3",
                        {{"ID", id}});
        // The account comes back trimmed. Columns 1 to 4 (third party, project, centre, article)
        // come back null, and the null debit is stored as 0.00.
        QCOMPARE(r.rows[0][0].toString(), QStringLiteral("519595"));
        for (int col = 1; col <= 4; ++col)
            QVERIFY(isNull(r.rows[0][col]));
        QCOMPARE(text(r.rows[0][5]), QStringLiteral("0.00"));
        // The header's third party too.
        db().exec(
            "update COMPROBANTE_ENCABEZADO set TERC_NIT = ' ', ENCO_MANDANTE = '' where ENCO_CONSEC = :ID",
            {{"ID", id}});
        // coalesce is null only when both the third party and the principal were turned into null.
        QVERIFY(isNull(db().scalar("select coalesce(TERC_NIT, ENCO_MANDANTE) from COMPROBANTE_ENCABEZADO "
                                   "where ENCO_CONSEC = :ID",
                                   {{"ID", id}})));
    }

    void headerDatesNameAPeriodAndADay_data()
    {
        // The date has eight characters: a year, a two-digit period from 01 to 14, and a day from
        // 01 to 31. For example, "20241331" is period 13, day 31, and is accepted, while
        // "20241501" fails on period 15.
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a day of March") << "20240315" << true;
        QTest::newRow("adjustments") << "20241331" << true;
        QTest::newRow("closing") << "20241431" << true;
        QTest::newRow("period 15") << "20241501" << false;
        QTest::newRow("period 00") << "20240010" << false;
        QTest::newRow("day 00") << "20240300" << false;
        QTest::newRow("day 32") << "20240332" << false;
        QTest::newRow("with slashes") << "2024/3/1" << false;
        QTest::newRow("short") << "2024031" << false;
    }
    void headerDatesNameAPeriodAndADay()
    {
        QFETCH(QString, date);
        QFETCH(bool, accepted);
        // The number is qHash(date) % 900000 + 100000, which always gives six digits, between
        // 100000 and 999999.
        const QString message = refusal(
            "insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA) "
            "values (:ID, 'CG', '01', :N, :F)",
            {{"ID", nextId(db(), "COMPROBA")},
             {"N", QString::number(qHash(date) % 900000 + 100000)},
             {"F", date}});
        // A row is accepted exactly when refusal returns no message; a refused row must name the
        // date check.
        QCOMPARE(message.isEmpty(), accepted);
        if (!accepted)
            QVERIFY2(message.contains("CK_COMPROBANTE_FECHA"), qPrintable(message));
    }

    void headerThirdPartiesMustBeRegistered()
    {
        // An empty line list gives a header-only voucher.
        const qint64 id = postVoucher(db(), "20240112", {});
        // The registered third party is accepted both as the header's third party and as its
        // principal, before the two unregistered values are tried.
        QVERIFY(
            refusal("update COMPROBANTE_ENCABEZADO set TERC_NIT = '800100200', ENCO_MANDANTE = '800100200' "
                    "where ENCO_CONSEC = :ID",
                    {{"ID", id}})
                .isEmpty());
        QVERIFY(refusal("update COMPROBANTE_ENCABEZADO set TERC_NIT = '123' where ENCO_CONSEC = :ID",
                        {{"ID", id}})
                    .contains("FK_ENCO_TERCERO"));
        QVERIFY(refusal("update COMPROBANTE_ENCABEZADO set ENCO_MANDANTE = '123' where ENCO_CONSEC = :ID",
                        {{"ID", id}})
                    .contains("FK_ENCO_MANDANTE"));
    }

    // ---- deleting a voucher ----

    void annulmentTakesTheWholeVoucherAndNamesTheUser()
    {
        const qint64 id = postVoucher(db(), "20240201", {d("110505", "75"), c("413595", "75")},
                                      {d("110505", "75"), c("413595", "75")});
        // The user passed here differs from the logged-in one, so the audit row below shows which
        // name the database records.
        QCOMPARE(borre(id, "REVISOR"), QStringLiteral("S"));
        QCOMPARE(count("COMPROBANTE_ENCABEZADO", id), 0);
        QCOMPARE(count("COMPROBANTE_DETALLE", id), 0);
        QCOMPARE(count("COMPROBANTE_DETALLE_NIIF", id), 0);
        const QueryResult r = db().select("select AUDI_OPER, AUDI_USUARIO from AUDITORIA where TIDO_COD = 1 "
                                          "and AUDI_IDDOC = :ID and AUDI_TABLA = 'COMPROBANTE_ENCABEZADO' "
                                          "order by AUDI_ID",
                                          {{"ID", id}});
        QCOMPARE(r.rows.size(), 3); // written, stamped, deleted
        // Rows are ordered by AUDI_ID, so the third row is the delete, marked 'D'.
        QCOMPARE(r.rows[2][0].toString(), QStringLiteral("D"));
        // Through a server the database names the user it authenticated, whatever is passed.
        QCOMPARE(r.rows[2][1].toString(), inst->mode() == testing::Mode::Server ? QStringLiteral("AUXILIAR")
                                                                                : QStringLiteral("REVISOR"));
        // A second delete of the same voucher reports "N" instead of raising an error.
        QCOMPARE(borre(id, "REVISOR"), QStringLiteral("N"));
    }

    void deletingTheHeaderAloneTakesItsLines()
    {
        const qint64 id = postVoucher(db(), "20240202", {d("110505", "5"), c("413595", "5")},
                                      {d("110505", "5"), c("413595", "5")});
        // The sequence the search window runs: lines, NIIF lines, the user's stamp, the header;
        // and the header alone, which now takes everything with it.
        db().exec("delete from COMPROBANTE_DETALLE where ENCO_CONSEC = :ID", {{"ID", id}});
        db().exec("delete from COMPROBANTE_DETALLE_NIIF where ENCO_CONSEC = :ID", {{"ID", id}});
        db().exec("update COMPROBANTE_ENCABEZADO set ENCO_USUARIO = 'AUXILIAR' where ENCO_CONSEC = :ID",
                  {{"ID", id}});
        // exec returns the number of rows affected, so 1 is the single header row.
        QCOMPARE(db().exec("delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID", {{"ID", id}}), 1);
        // Here only the header is deleted, and both line sets of the second voucher must disappear
        // with it.
        const qint64 other = postVoucher(db(), "20240202", {d("110505", "5"), c("413595", "5")},
                                         {d("110505", "5"), c("413595", "5")});
        QCOMPARE(db().exec("delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID", {{"ID", other}}), 1);
        QCOMPARE(count("COMPROBANTE_DETALLE", other) + count("COMPROBANTE_DETALLE_NIIF", other), 0);
    }

    void aFailedDeleteLeavesTheVoucherWhole()
    {
        // The says("NO BORRAR") line is the one the owner's trigger refuses to delete.
        const qint64 id = postVoucher(db(), "20240203", {d("110505", "9"), c("413595", "9")},
                                      {d("110505", "9"), c("413595", "9").says("NO BORRAR")});
        // A snapshot of the first balance table, used to show that the failed delete left the
        // balances unchanged.
        const QStringList balances = storedBalances(db(), balanceTables()[0]);
        try {
            borre(id, "REVISOR");
            // This line is reached only if borre returned without throwing.
            QFAIL("the refused line was deleted");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains("Esta línea no se deja borrar."), qPrintable(e.message()));
        }
        QCOMPARE(count("COMPROBANTE_ENCABEZADO", id), 1);
        QCOMPARE(count("COMPROBANTE_DETALLE", id), 2);
        QCOMPARE(count("COMPROBANTE_DETALLE_NIIF", id), 2);
        // The stamp is still AUXILIAR, not the REVISOR passed to borre.
        QCOMPARE(db().scalar("select ENCO_USUARIO from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID",
                             {{"ID", id}})
                     .toString(),
                 QStringLiteral("AUXILIAR"));
        QCOMPARE(storedBalances(db(), balanceTables()[0]), balances);
        // Clearing the concept lets the trigger pass, so the same voucher can then be deleted.
        db().exec("update COMPROBANTE_DETALLE_NIIF set CODE_CONCEPTO = null where ENCO_CONSEC = :ID",
                  {{"ID", id}});
        QCOMPARE(borre(id, "REVISOR"), QStringLiteral("S"));
    }

    // ---- audit ----

    void changesOfEachLineSetAreAuditedUnderTheirKind()
    {
        const qint64 id = postVoucher(db(), "20240301", {d("110505", "20"), c("413595", "20")},
                                      {d("110505", "20"), c("413595", "20")});
        db().exec("update COMPROBANTE_DETALLE_NIIF set CODE_CONCEPTO = 'Ajuste' where ENCO_CONSEC = :ID "
                  "and CODE_ITEM = 2",
                  {{"ID", id}});
        // Counts audit rows by document kind: kind 1 for the header and the statutory lines, and
        // kind 1001 for the NIIF lines.
        auto rows = [&](int kind, const QString &table) {
            return db()
                .scalar("select count(*) from AUDITORIA where TIDO_COD = :K and AUDI_IDDOC = :ID and "
                        "AUDI_TABLA = :T",
                        {{"K", kind}, {"ID", id}, {"T", table}})
                .toInt();
        };
        QCOMPARE(rows(1, "COMPROBANTE_ENCABEZADO"), 1);
        QCOMPARE(rows(1, "COMPROBANTE_DETALLE"), 2);
        // Three NIIF rows: the two inserts plus the update of item 2.
        QCOMPARE(rows(1001, "COMPROBANTE_DETALLE_NIIF"), 3);
        // The code is type, prefix and id, with the id zero-padded to six digits; for example, id
        // 42 gives "CG-01-000042".
        QCOMPARE(db().scalar("select AUDI_COD from AUDITORIA where TIDO_COD = 1 and AUDI_IDDOC = :ID "
                             "and AUDI_TABLA = 'COMPROBANTE_ENCABEZADO'",
                             {{"ID", id}})
                     .toString(),
                 QStringLiteral("CG-01-%1").arg(id, 6, 10, QChar(u'0')));
        // The edit window's "Modificado:" line of the NIIF tab: date, time and user.
        const QString last =
            db().scalar("select first 1 audi_fecha || '  ' || substring(audi_hora from 1 for 8) || "
                        "'  ' || audi_usuario AUDIT from auditoria  where tido_cod = 1001 and "
                        "audi_iddoc = :ID order by audi_fecha desc, audi_hora desc",
                        {{"ID", id}})
                .toString();
        // The text is date, two spaces, time cut to 8 characters, two spaces, then the user; only
        // the user part is checked.
        QVERIFY2(last.endsWith("  AUXILIAR"), qPrintable(last));
    }

    // ---- catalogue rows that movements protect ----

    void accountsWithMovementsCannotBeDeleted_data()
    {
        QTest::addColumn<bool>("niif");
        QTest::newRow("statutory") << false;
        QTest::newRow("NIIF") << true;
    }
    void accountsWithMovementsCannotBeDeleted()
    {
        QFETCH(bool, niif);
        // The account is added to the chosen chart only, and the posted line goes into the
        // matching line set.
        const QString chart = niif ? "CUENTAS_NIIF" : "CUENTAS";
        db().exec("insert into " + chart + " (CUEN_COD, CUEN_NOM) values ('51950501', 'Gastos varios')");
        const Line used = d("51950501", "3");
        const qint64 id = postVoucher(db(), "20240401", niif ? QVector<Line>{} : QVector<Line>{used},
                                      niif ? QVector<Line>{used} : QVector<Line>{});
        const QString message = refusal("delete from " + chart + " where CUEN_COD = '51950501'");
        QVERIFY2(message.contains("La cuenta tiene movimientos registrados."), qPrintable(message));
        // Deleting the header takes its lines with it, after which the same account delete is
        // accepted.
        db().exec("delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID", {{"ID", id}});
        QCOMPARE(refusal("delete from " + chart + " where CUEN_COD = '51950501'"), QString());
    }

    void thirdPartiesNamedByVouchersCannotBeDeleted_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("statutory line") << "line";
        QTest::newRow("NIIF line") << "niif";
        QTest::newRow("header") << "header";
        QTest::newRow("principal") << "principal";
    }
    void thirdPartiesNamedByVouchersCannotBeDeleted()
    {
        QFETCH(QString, where);
        // The third party is inserted for each data row and deleted at the end, so the next row
        // can insert it again.
        db().exec("insert into TERCEROS (TERC_NIT, TERC_NOM) values ('900900900', 'Cliente de paso')");
        const Line l = d("130505", "8").third("900900900");
        const qint64 id = postVoucher(db(), "20240402", where == "line" ? QVector<Line>{l} : QVector<Line>{},
                                      where == "niif" ? QVector<Line>{l} : QVector<Line>{});
        // For the header and principal rows the voucher has no lines, and the third party is named
        // on the header instead.
        if (where == "header" || where == "principal")
            db().exec("update COMPROBANTE_ENCABEZADO set " +
                          QString(where == "header" ? "TERC_NIT" : "ENCO_MANDANTE") +
                          " = '900900900' where ENCO_CONSEC = :ID",
                      {{"ID", id}});
        const QString message = refusal("delete from TERCEROS where TERC_NIT = '900900900'");
        QVERIFY2(message.contains("El tercero tiene movimientos registrados."), qPrintable(message));
        db().exec("delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID", {{"ID", id}});
        QCOMPARE(refusal("delete from TERCEROS where TERC_NIT = '900900900'"), QString());
    }

    void centresUsedByVouchersKeepTheirCode()
    {
        // VTAS gets two centres: 01 is used by the voucher below, and 02 stays unused.
        db().exec("insert into PROYECTOS (PROY_COD, PROY_NOM) values ('VTAS', 'Ventas')");
        db().exec("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values ('VTAS', '01', 'Mostrador')");
        db().exec("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values ('VTAS', '02', 'Domicilios')");
        // The line at VTAS/01 goes only into the NIIF set.
        const qint64 id = postVoucher(db(), "20240403", {}, {d("510506", "4").at("VTAS", "01")});
        const QString used = "El centro de costo tiene movimientos registrados.";
        QVERIFY(refusal("delete from CENTROS where PROY_COD = 'VTAS' and CENT_COD = '01'").contains(used));
        QVERIFY(refusal("update CENTROS set CENT_COD = '09' where PROY_COD = 'VTAS' and CENT_COD = '01'")
                    .contains(used));
        // A project's new code reaches its centres, where the used one refuses it.
        QVERIFY(refusal("update PROYECTOS set PROY_COD = 'VENT' where PROY_COD = 'VTAS'").contains(used));
        // Its name, and the unused centre, are free.
        QCOMPARE(refusal("update CENTROS set CENT_NOM = 'Mostrador norte' where PROY_COD = 'VTAS' and "
                         "CENT_COD = '01'"),
                 QString());
        // The unused centre can be renamed from 02 to 03 and then deleted.
        QCOMPARE(refusal("update CENTROS set CENT_COD = '03' where PROY_COD = 'VTAS' and CENT_COD = '02'"),
                 QString());
        QCOMPARE(refusal("delete from CENTROS where PROY_COD = 'VTAS' and CENT_COD = '03'"), QString());
        db().exec("delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID", {{"ID", id}});
        // With the voucher gone, the project's new code reaches its centres; only 01 is left after
        // 03 was deleted, hence the count of 1.
        QCOMPARE(refusal("update PROYECTOS set PROY_COD = 'VENT' where PROY_COD = 'VTAS'"), QString());
        QCOMPARE(db().scalar("select count(*) from CENTROS where PROY_COD = 'VENT'").toInt(), 1);
    }
};

// The test needs no GUI application object. The moc include is required because the Q_OBJECT class
// is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestComprobantes)
#include "tst_comprobantes.moc"
