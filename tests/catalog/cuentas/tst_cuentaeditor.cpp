/*
 * Drives CuentaEditor in new and modify modes against one company database built by
 * TestInstallation, with a session logged in as AUXILIAR. The session prompter supplies scripted
 * answers and records questions, errors and beeps, which the tests read back. The slots share that
 * database and run in declaration order, so later ones rely on earlier ones. 11050503, saved while
 * testing saving, is deleted in the refusal test. The opening balance on 111005 blocks its
 * deletion. The 'CAJA' rename after the sub-account test is what the last slot expects on 110505.
 */
#include "app/db/procedures.h"
#include "catalog/cuentas/cuentaeditor.h"
#include "testdb.h"
#include "testinstallation.h"

#include <QTest>

using namespace kontavo;
using namespace kontavo::catalog;
using namespace kontavo::db;

// The rules of the new and modify account windows, on a real company database.
class TestCuentaEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::TestInstallation> inst;
    // Declared after inst, so the session is destroyed before the installation; cleanupTestCase
    // also releases it explicitly.
    std::unique_ptr<testing::TestInstallation::Session> s;
    // Starts at 100 so the numbers move() draws stay clear of item 1, the opening balance written
    // directly in movementsLockTheFlagsButNotTheName.
    int consec = 100;

    Connection &db() { return s->dm.kontavo(); }
    // Reads one column of one account, trimmed. The column and table names are pasted into the SQL
    // and only the code is bound; the table defaults to the statutory chart.
    QString column(const QString &code, const QString &name, const QString &table = "CUENTAS")
    {
        return db().scalar("select " + name + " from " + table + " where CUEN_COD = :C", {{"C", code}}).toString().trimmed();
    }
    // Reuses one stored procedure object, setting CUENTA and executing once per code in list
    // order.
    void create(const QStringList &codes)
    {
        StoredProcedure p(db(), "CREE_CUENTA_PUC");
        for (const QString &c : codes) {
            p.setParam("CUENTA", c);
            p.execute();
        }
    }
    // Joins the tercero, centro and retencion flags into one string, e.g. 'NNN' when none is set
    // or 'SSS' when all are.
    QString flags(const QString &code, const QString &table)
    {
        return column(code, "CUEN_TERCERO || CUEN_CENTRO || CUEN_RETENCION", table);
    }
    // A voucher line or an opening balance on the account, in the chart's own book.
    void move(const QString &code, bool niif, bool opening)
    {
        // Each call takes a fresh number, used as the opening balance item or as the voucher
        // consecutive and, zero-padded to six digits, as its number: 101 becomes '000101'.
        ++consec;
        if (opening) {
            // The _NIIF suffix picks the international table, and the opening balance is a debit
            // of 500.
            db().exec(
                QString(
                    "insert into SALDOS_INICIALES%1 (SAIN_ITEM, CUEN_COD, SAIN_DEBITO) values (:I, :C, 500)")
                    .arg(niif ? "_NIIF" : ""),
                {{"I", consec}, {"C", code}});
            return;
        }
        // The header always goes to the one header table, using type NC and prefix 01 inserted in
        // initTestCase. Only the detail line's table depends on niif.
        db().exec(
            "insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA) "
            "values (:I, 'NC', '01', :N, '20240315')",
            {{"I", consec}, {"N", QString::number(consec).rightJustified(6, u'0')}});
        db().exec(QString("insert into COMPROBANTE_DETALLE%1 (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO) "
                          "values (:I, 1, :C, 1000)")
                      .arg(niif ? "_NIIF" : ""),
                  {{"I", consec}, {"C", code}});
    }

private slots:
    void initTestCase()
    {
        inst = std::make_unique<testing::TestInstallation>();
        // Creates the user the whole class logs in as. AUXILIAR is also the name modificado() must
        // end with later.
        inst->installer().setUser({"AUXILIAR", "Ana Auxiliar", "Aux.2024", false, {}, {0, 1, 2}});
        s = inst->login("AUXILIAR", "Aux.2024");
        QVERIFY(s->loggedIn);
        // Creates, through CREE_CUENTA_PUC, the accounts that later tests load, move and save.
        // 11050501 is inserted directly under 110505.
        create({"110505", "111005", "236540", "130505"});
        db().exec("insert into CUENTAS (CUEN_COD, CUEN_NOM) values ('11050501', 'CAJA PRINCIPAL')");
        // The voucher type and prefix that move() needs are inserted through the company owner's
        // connection, not the session's.
        auto owner = inst->installer().openCompany("EMPRESA");
        owner->exec(
            "insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('NC', 'NOTAS DE CONTABILIDAD')");
        owner->exec("insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF) values ('NC', '01')");
    }
    void cleanupTestCase() { s.reset(); }
    void init()
    {
        // Clears the prompter before every slot so each test compares only its own messages and
        // beeps.
        s->prompter.log.clear();
        s->prompter.beeps = 0;
    }

    // The expected flags of a new code follow its parent: 236540 gives both, cash gives neither,
    // and a one-digit class has no parent to copy.
    void aNewCodeStartsWithItsParentsFlags_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("tercero");
        QTest::addColumn<bool>("retencion");
        QTest::newRow("under a withholding account") << "23654001" << true << true;
        QTest::newRow("under cash") << "11050502" << false << false;
        QTest::newRow("a class has no parent") << "9" << false << false;
    }
    void aNewCodeStartsWithItsParentsFlags()
    {
        QFETCH(QString, code);
        QFETCH(bool, tercero);
        QFETCH(bool, retencion);
        CuentaEditor e(s->dm, s->cnt, Plan::statutory(), CuentaEditor::Modo::Nueva);
        e.nueva(false);
        QVERIFY(e.setCodigo(code));
        QCOMPARE(e.datos().tercero, tercero);
        QCOMPARE(e.datos().retencion, retencion);
        // Cost centre stays off in every row.
        QCOMPARE(e.datos().centro, false);
    }

    void aTakenCodeIsRefusedAndEmptied()
    {
        CuentaEditor e(s->dm, s->cnt, Plan::statutory(), CuentaEditor::Modo::Nueva);
        e.nueva(false);
        // 110505 exists from initTestCase, so the code is refused, cleared from the editor and
        // reported once.
        QVERIFY(!e.setCodigo("110505"));
        QCOMPARE(e.datos().codigo, QString());
        QCOMPARE(s->prompter.errors(), QStringList{"La cuenta 110505 ya existe."});
    }

    void theStatutoryRowReplacesWhatWasTyped()
    {
        // Gives 1110 cost centres first, so the check below shows the PUC row does not inherit
        // them. The flag is set back at the end, which is skipped if a QCOMPARE fails and returns
        // early.
        db().exec("update CUENTAS set CUEN_CENTRO = 'S' where CUEN_COD = '1110'");
        CuentaEditor e(s->dm, s->cnt, Plan::statutory(), CuentaEditor::Modo::Nueva);
        e.nueva(false);
        e.setCodigo("11050599");
        e.setNombre("a medio escribir");
        e.setTipo(u'I');
        // Fills the fields from the PUC row, replacing the code, name and type 'I' typed above.
        e.desdePuc({"111010", "BANCOS DEL EXTERIOR", "S", "N", "", "", "N"});
        QCOMPARE(e.datos().codigo, QStringLiteral("111010"));
        QCOMPARE(e.datos().nombre, QStringLiteral("BANCOS DEL EXTERIOR"));
        QCOMPARE(e.datos().tercero, true);
        QCOMPARE(e.datos().centro, false); // even under a parent with centres
        QCOMPARE(e.datos().tipo, QChar(u'N'));
        db().exec("update CUENTAS set CUEN_CENTRO = 'N' where CUEN_COD = '1110'");
    }

    void savingChecksThenStoresOneAfterAnother()
    {
        CuentaEditor e(s->dm, s->cnt, Plan::statutory(), CuentaEditor::Modo::Nueva);
        e.nueva(false);
        // Saving with no code fails, and with a code but no name it fails again; the prompter
        // keeps both messages in order.
        QVERIFY(!e.grabar());
        e.setCodigo("11050503");
        QVERIFY(!e.grabar());
        QCOMPARE(s->prompter.errors(),
                 (QStringList{"Falta ingresar el código de la cuenta.", "Falta ingresar el nombre de la cuenta."}));
        e.setNombre("CAJA SUCURSAL MEDELLÍN");
        // Turning withholding on also turns third parties on.
        e.setRetencion(true);
        QCOMPARE(e.datos().tercero, true); // withholding implies third parties
        e.setRetencion(false);
        // The save stores the account as active, clears the editor for the next one and marks the
        // parent 110505 as not postable.
        QVERIFY(e.grabar());
        QCOMPARE(column("11050503", "CUEN_NOM"), QStringLiteral("CAJA SUCURSAL MEDELLÍN"));
        QCOMPARE(column("11050503", "CUEN_ACTIVA"), QStringLiteral("S"));
        QCOMPARE(e.datos().codigo, QString()); // a fresh row for the next account
        QCOMPARE(column("110505", "CUEN_AFECTABLE"), QStringLiteral("N"));
    }

    void aRefusedAccountStaysOnScreen()
    {
        CuentaEditor e(s->dm, s->cnt, Plan::statutory(), CuentaEditor::Modo::Nueva);
        e.nueva(false);
        // A code with letters is refused on save: both fields stay as typed and no row is written.
        e.setCodigo("1105AB");
        e.setNombre("CÓDIGO CON LETRAS");
        QVERIFY(!e.grabar());
        QCOMPARE(e.datos().codigo, QStringLiteral("1105AB"));
        QCOMPARE(e.datos().nombre, QStringLiteral("CÓDIGO CON LETRAS"));
        QCOMPARE(db().scalar("select count(*) from CUENTAS where CUEN_COD = '1105AB'").toInt(), 0);
        QVERIFY(!s->prompter.errors().isEmpty());
    }

    void aFlagChangeReachesTheSubAccountsOnYes()
    {
        s->cnt.codigo_seleccionado = "1105";
        CuentaEditor e(s->dm, s->cnt, Plan::statutory(), CuentaEditor::Modo::Modificar);
        QVERIFY(e.cargar(s->cnt.codigo_seleccionado));
        QCOMPARE(e.datos().codigo, QStringLiteral("1105"));
        e.setRetencion(true);
        // The queued true answers the question whether to carry the change to sub-accounts.
        s->prompter.answers = {true};
        QVERIFY(e.grabar());
        // No sub-account has movements: the question is all that is said.
        QCOMPARE(s->prompter.log, QStringList{"question: Desea aplicar el cambio a las subcuentas?"});
        // Retention reaches 1105 and every account whose code starts with it, but not the sibling
        // 1110 or its child.
        for (const char *code : {"1105", "110505", "11050501"})
            QCOMPARE(column(code, "CUEN_RETENCION"), QStringLiteral("S"));
        QCOMPARE(column("1110", "CUEN_RETENCION"), QStringLiteral("N"));
        QCOMPARE(column("111005", "CUEN_RETENCION"), QStringLiteral("N"));

        // A change of the name alone asks nothing.
        s->prompter.log.clear();
        e.setNombre("CAJA");
        QVERIFY(e.grabar());
        QVERIFY(s->prompter.log.isEmpty());
        QVERIFY(e.modificado().startsWith("Modificado: "));
        QVERIFY(e.modificado().endsWith("AUXILIAR"));
        // Resets retention and renames every 1105 account to 'CAJA', including 110505, whose
        // statutory name the last slot checks.
        db().exec("update CUENTAS set CUEN_RETENCION = 'N', CUEN_NOM = 'CAJA' where CUEN_COD starting with '1105'");
    }

    void movementsLockTheFlagsButNotTheName()
    {
        // This opening balance locks 111005's flags here and makes the database refuse its
        // deletion later.
        db().exec("insert into SALDOS_INICIALES (SAIN_ITEM, CUEN_COD, SAIN_DEBITO) values (1, '111005', 1500000)");
        CuentaEditor e(s->dm, s->cnt, Plan::statutory(), CuentaEditor::Modo::Modificar);
        QVERIFY(e.cargar("111005"));
        QVERIFY(e.banderasBloqueadas());
        e.setTercero(true);
        e.setNombre("BANCOS NACIONALES");
        e.setActiva(false);
        // The save succeeds: tercero stays as stored, while the name and active flag are written.
        QVERIFY(e.grabar());
        QCOMPARE(column("111005", "CUEN_TERCERO"), QStringLiteral("N"));
        QCOMPARE(column("111005", "CUEN_NOM"), QStringLiteral("BANCOS NACIONALES"));
        QCOMPARE(column("111005", "CUEN_ACTIVA"), QStringLiteral("N"));
    }

    void movedSubAccountsKeepTheirFlags_data()
    {
        QTest::addColumn<bool>("niif");
        QTest::addColumn<bool>("opening");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("moved");
        QTest::addColumn<QString>("unmoved");
        // Each row uses its own summary account and pair so rows do not disturb one another. The
        // four rows cover voucher lines and opening balances in both charts.
        QTest::newRow("voucher line") << false << false << "1120"
                                      << "112005"
                                      << "112010";
        QTest::newRow("opening balance only") << false << true << "1225"
                                              << "122505"
                                              << "122510";
        QTest::newRow("international voucher line") << true << false << "1205"
                                                    << "120505"
                                                    << "120510";
        QTest::newRow("international opening balance only") << true << true << "1210"
                                                            << "121005"
                                                            << "121010";
    }
    void movedSubAccountsKeepTheirFlags()
    {
        QFETCH(bool, niif);
        QFETCH(bool, opening);
        QFETCH(QString, summary);
        QFETCH(QString, moved);
        QFETCH(QString, unmoved);
        const Plan plan = niif ? Plan::international() : Plan::statutory();
        const QString table = plan.table();
        create({moved, unmoved});
        // Copies accounts into CUENTAS_NIIF so the pair just created can be read there.
        if (niif)
            StoredProcedure(db(), "COPIA_CUENTAS_NIIF").execute();
        QCOMPARE(flags(moved, table), QStringLiteral("NNN"));
        QCOMPARE(flags(unmoved, table), QStringLiteral("NNN"));
        move(moved, niif, opening);

        // The database refuses the flag change itself, in words the error path shows as they are.
        const QString message =
            "Las marcas de tercero, centro de costo y retención de la cuenta no se pueden "
            "cambiar porque tiene movimientos o saldos iniciales.";
        QString why;
        // Each flag is updated directly in the chart's table. refusal returns the error text, and
        // why keeps the last one.
        for (const char *flag : {"CUEN_TERCERO", "CUEN_CENTRO", "CUEN_RETENCION"}) {
            why = testing::refusal(
                db(), QString("update %1 set %2 = 'S' where CUEN_COD = :C").arg(table, flag), {{"C", moved}});
            QVERIFY2(why.contains(message), qPrintable(QString(flag) + ": " + why));
        }
        // Passing the raw error to ManejarError must yield exactly one error message that still
        // carries the database's wording.
        s->dm.ManejarError(nullptr, DbError(why));
        QCOMPARE(s->prompter.errors().size(), 1);
        QVERIFY2(s->prompter.errors().first().contains(message), qPrintable(s->prompter.errors().first()));
        // Its name still changes.
        QCOMPARE(
            db().exec("update " + table + " set CUEN_NOM = 'RENOMBRADA' where CUEN_COD = :C", {{"C", moved}}),
            1);
        QCOMPARE(column(moved, "CUEN_NOM", table), QStringLiteral("RENOMBRADA"));

        // The summary account's change reaches the unmoved sub-account only, and the user is told.
        s->prompter.log.clear();
        CuentaEditor e(s->dm, s->cnt, plan, CuentaEditor::Modo::Modificar);
        QVERIFY(e.cargar(summary));
        // The summary account itself has no movement, so its flags are open.
        QVERIFY(!e.banderasBloqueadas());
        e.setRetencion(true);
        e.setCentro(true);
        s->prompter.answers = {true};
        QVERIFY(e.grabar());
        QCOMPARE(s->prompter.log,
                 (QStringList{"question: Desea aplicar el cambio a las subcuentas?",
                              "info: Se aplicó el cambio a 1 subcuenta; 1 con movimientos o saldos iniciales "
                              "conserva sus marcas."}));
        // Tercero turns on with retention, so the summary and the unmoved child read 'SSS', while
        // the moved child keeps 'NNN'; the info message counts one of each.
        QCOMPARE(flags(summary, table), QStringLiteral("SSS"));
        QCOMPARE(flags(unmoved, table), QStringLiteral("SSS"));
        QCOMPARE(flags(moved, table), QStringLiteral("NNN"));
    }

    void previousAndNextBeepAtTheEnds()
    {
        CuentaEditor e(s->dm, s->cnt, Plan::statutory(), CuentaEditor::Modo::Modificar);
        // '1' is the first account, so anterior fails and beeps once.
        QVERIFY(e.cargar("1"));
        QVERIFY(!e.anterior());
        QCOMPARE(s->prompter.beeps, 1);
        QVERIFY(e.siguiente());
        QCOMPARE(e.datos().codigo, QStringLiteral("11"));
        e.setNombre("DISPONIBLE EN CAJA Y BANCOS");
        // siguiente first saves the pending name on 11, then moves on.
        QVERIFY(e.siguiente()); // the pending name is stored on the way
        QCOMPARE(column("11", "CUEN_NOM"), QStringLiteral("DISPONIBLE EN CAJA Y BANCOS"));
    }

    void theDatabaseRefusesWhatWouldBreakTheChart()
    {
        // A parent with sub-accounts, an account with opening balances, the structure in use.
        QVERIFY_THROWS_EXCEPTION(DbError, db().exec("delete from CUENTAS where CUEN_COD = '1105'"));
        // Refused because of the opening balance written in movementsLockTheFlagsButNotTheName.
        QVERIFY_THROWS_EXCEPTION(DbError, db().exec("delete from CUENTAS where CUEN_COD = '111005'"));
        QVERIFY_THROWS_EXCEPTION(DbError, db().exec("update ESTRUCTURA set ESTR_DIGITOS = 3 where ESTR_NIVEL = 3"));
        // 11050503, saved earlier, has neither sub-accounts nor balances, so its delete goes
        // through.
        db().exec("delete from CUENTAS where CUEN_COD = '11050503'");
        QCOMPARE(db().scalar("select count(*) from CUENTAS where CUEN_COD = '11050503'").toInt(), 0);
    }

    void theInternationalChartKeepsItsNormText()
    {
        // The copy runs again here so 110505 exists in CUENTAS_NIIF whichever rows ran before.
        StoredProcedure(db(), "COPIA_CUENTAS_NIIF").execute();
        db().exec("update CUENTAS_NIIF set CUEN_NORMA = 'NIC 7' where CUEN_COD = '110505'");
        CuentaEditor e(s->dm, s->cnt, Plan::international(), CuentaEditor::Modo::Modificar);
        QVERIFY(e.cargar("110505"));
        e.setNombre("EFECTIVO EN CAJA");
        QVERIFY(e.grabar());
        QCOMPARE(column("110505", "CUEN_NOM", "CUENTAS_NIIF"), QStringLiteral("EFECTIVO EN CAJA"));
        // Saving a name in the international chart leaves CUEN_NORMA and the statutory row
        // unchanged.
        QCOMPARE(column("110505", "CUEN_NORMA", "CUENTAS_NIIF"), QStringLiteral("NIC 7"));
        QCOMPARE(column("110505", "CUEN_NOM"), QStringLiteral("CAJA")); // the statutory chart is its own
    }
};

QTEST_GUILESS_MAIN(TestCuentaEditor)
#include "tst_cuentaeditor.moc"
