/*
 * Tests the chart of accounts in a company database while logged in as an ordinary user.
 * initTestCase installs two users, logs one of them in and creates three statutory accounts
 * through CREE_CUENTA_PUC; every later slot relies on those accounts. The helpers nerror and flag
 * read the database directly through that session's connection. The remaining slots call the
 * session's data module (cnt) and check what it says through the prompter's log, feeding it
 * scripted answers. QtTest runs the slots in declaration order against one shared database, so
 * each slot either undoes its changes or leaves state that a later slot expects, such as the chart
 * copied to CUENTAS_NIIF.
 */
#include "app/db/procedures.h"
#include "testinstallation.h"

#include <QSignalSpy>
#include <QTest>

using namespace kontavo;
using namespace kontavo::db;

// The chart of accounts in the database and the account checks every entry screen uses,
// exercised as an ordinary user (through the grants such a user has).
class TestCuentas : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::TestInstallation> inst;
    // The single logged-in session; every slot except creatingNeedsTheRight works through it, as
    // do db() and both helpers.
    std::unique_ptr<testing::TestInstallation::Session> s;

    Connection &db() { return s->dm.kontavo(); }
    // Returns the first column of VALIDE_CUENTA_C as an int. The test rows fix the codes: 0 for a
    // postable account, 1 for a missing one, 2 for a bad length, 3 for an account above the lowest
    // postable level, and 4 for an account with sub-accounts.
    int nerror(const QString &code)
    {
        const ProcedureQuery q = selectFromProcedure(db(), "VALIDE_CUENTA_C", {code});
        return db().scalar(q.sql, q.params).toInt();
    }
    // The column name is pasted into the SQL text and the code is bound as a parameter, so callers
    // must pass only fixed column names.
    QString flag(const QString &code, const QString &column)
    {
        return db().scalar("select " + column + " from CUENTAS where CUEN_COD = :C", {{"C", code}}).toString();
    }

private slots:
    void initTestCase()
    {
        inst = std::make_unique<testing::TestInstallation>();
        // The two users differ in their last list: only AUXILIAR has the extra entry 0.
        // creatingNeedsTheRight expects SINCREAR to be refused account creation.
        inst->installer().setUser({"AUXILIAR", "Ana Auxiliar", "Aux.2024", false, {}, {0, 30}});
        inst->installer().setUser({"SINCREAR", "Sin Crear", "Nada.2024", false, {}, {30}});
        s = inst->login("AUXILIAR", "Aux.2024");
        QVERIFY(s->loggedIn);
        // One StoredProcedure object is reused and only CUENTA changes between calls.
        // statutoryAccountsComeWithTheirAncestors expects each call to also create the code's
        // missing ancestors.
        StoredProcedure create(db(), "CREE_CUENTA_PUC");
        for (const char *code : {"110505", "130505", "236540"}) {
            create.setParam("CUENTA", QString::fromLatin1(code));
            create.execute();
        }
    }
    // The session is dropped explicitly here; inst lives until the test object is destroyed.
    void cleanupTestCase() { s.reset(); }

    void statutoryAccountsComeWithTheirAncestors()
    {
        // The three created codes plus every prefix of length 1, 2 and 4. An empty name would show
        // a missing ancestor.
        const QStringList codes = {"1", "11", "1105", "110505", "13", "1305", "130505", "2", "23", "2365", "236540"};
        for (const QString &c : codes)
            QVERIFY2(!flag(c, "CUEN_NOM").isEmpty(), qPrintable(c));
        QCOMPARE(flag("110505", "CUEN_NOM"), QStringLiteral("CAJA GENERAL"));
        QCOMPARE(flag("130505", "CUEN_TERCERO"), QStringLiteral("S"));
        QCOMPARE(flag("236540", "CUEN_RETENCION"), QStringLiteral("S"));
        QCOMPARE(flag("110505", "CUEN_TERCERO"), QStringLiteral("N"));
        // Only the leaf is postable; the 4-digit parent that the procedure created is a summary
        // account.
        QCOMPARE(flag("1105", "CUEN_AFECTABLE"), QStringLiteral("N"));
        QCOMPARE(flag("110505", "CUEN_AFECTABLE"), QStringLiteral("S"));
    }

    void checkCodesOfTheDatabase_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("expected");
        QTest::newRow("postable") << "110505" << 0;
        QTest::newRow("missing") << "110510" << 1;
        // Lengths 5, 13 and 0 all give code 2, so the check rejects both odd and over-long codes.
        QTest::newRow("odd length") << "11050" << 2;
        QTest::newRow("too long") << "1105050000000" << 2;
        QTest::newRow("empty") << "" << 2;
        // 1105 exists but sits above the lowest postable level, so the check gives 3 rather than
        // 1.
        QTest::newRow("above the lowest postable level") << "1105" << 3;
        QTest::newRow("class") << "1" << 3;
        // Expects 0 because 110505 has no sub-accounts yet. subAccountsMakeTheParentASummary adds
        // one and then sees 4.
        QTest::newRow("with sub-accounts") << "110505" << 0;
    }
    void checkCodesOfTheDatabase()
    {
        QFETCH(QString, code);
        QFETCH(int, expected);
        QCOMPARE(nerror(code), expected);
    }

    void subAccountsMakeTheParentASummary()
    {
        // A plain SQL insert of a child is enough to turn the parent into a summary account; the
        // test does nothing else to the parent.
        db().exec("insert into CUENTAS (CUEN_COD, CUEN_NOM) values ('11050501', 'Caja principal')");
        QCOMPARE(flag("110505", "CUEN_AFECTABLE"), QStringLiteral("N"));
        QCOMPARE(nerror("110505"), 4);
        QCOMPARE(nerror("11050501"), 0);
        // The parent delete must fail with the database's own Spanish message; if no exception is
        // thrown, QFAIL ends the slot.
        try {
            db().exec("delete from CUENTAS where CUEN_COD = '110505'");
            QFAIL("an account with sub-accounts was deleted");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains("La cuenta tiene subcuentas"), qPrintable(e.message()));
        }
        // Renaming the child is refused as well; any DbError is accepted here.
        QVERIFY_THROWS_EXCEPTION(DbError, db().exec("update CUENTAS set CUEN_COD = '110599' where CUEN_COD = '11050501'"));
        db().exec("delete from CUENTAS where CUEN_COD = '11050501'");
        // Removing the last child makes the parent postable again, which leaves 110505 as later
        // slots expect.
        QCOMPARE(flag("110505", "CUEN_AFECTABLE"), QStringLiteral("S"));
        // Every change left its trace, written by the database for this user.
        const QueryResult audit = db().select("select AUDI_OPER, AUDI_USUARIO from AUDITORIA where TIDO_COD = 100 "
                                              "and AUDI_COD = '11050501' order by AUDI_ID");
        // Two rows, insert then delete: the refused rename left no audit row.
        QCOMPARE(audit.rows.size(), 2);
        QCOMPARE(audit.rows[0][0].toString(), QStringLiteral("I"));
        QCOMPARE(audit.rows[1][0].toString(), QStringLiteral("D"));
        QCOMPARE(audit.rows[1][1].toString(), QStringLiteral("AUXILIAR"));
    }

    void parentOfACode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("parent");
        // A class code has no parent. "110" has length 3, which is no level, so its parent is
        // empty too.
        QTest::newRow("class") << "1" << "";
        QTest::newRow("group") << "11" << "1";
        QTest::newRow("account") << "1105" << "11";
        QTest::newRow("sub-account") << "110505" << "1105";
        QTest::newRow("auxiliary") << "11050501" << "110505";
        QTest::newRow("no level") << "110" << "";
    }
    // padre steps down the level lengths 8, 6, 4, 2 and 1, as the data rows show (110505 gives
    // 1105).
    void parentOfACode()
    {
        QFETCH(QString, code);
        QFETCH(QString, parent);
        QCOMPARE(s->cnt.padre(code), parent);
    }

    void namesAndChecksOfTheDataModule()
    {
        QCOMPARE(s->cnt.nom_cuenta("110505"), QStringLiteral("CAJA GENERAL"));
        // An unknown code gives an empty name. The log is cleared only after this call, so this
        // case is not checked for silence.
        QCOMPARE(s->cnt.nom_cuenta("999999"), QString());
        db().exec("update CUENTAS set CUEN_ACTIVA = 'N' where CUEN_COD = '130505'");
        s->prompter.log.clear();
        // An inactive account also gives an empty name, and this time the prompter shows an error.
        QCOMPARE(s->cnt.nom_cuenta("130505"), QString());
        QCOMPARE(s->prompter.errors(), QStringList{"La cuenta 130505 está inactiva."});
        // Reactivates the account so that later slots see 130505 as active.
        db().exec("update CUENTAS set CUEN_ACTIVA = 'S' where CUEN_COD = '130505'");

        QSignalSpy create(&s->cnt, &Tfdmcnt::crearCuentaSolicitada);
        QVERIFY(s->cnt.valide_cuenta("110505"));
        // Answers are used in order. The first question is declined, so no signal is sent. The
        // second is accepted, so the signal is sent and codigo_seleccionado is set, yet the code
        // is still missing and the call returns false.
        s->prompter.answers = {false, true};
        QVERIFY(!s->cnt.valide_cuenta("110510")); // declined
        // Accepted, but the new-account screen was closed without saving: still unknown.
        QVERIFY(!s->cnt.valide_cuenta("110510"));
        QCOMPARE(create.size(), 1);
        QCOMPARE(s->cnt.codigo_seleccionado, QStringLiteral("110510"));
        // Accepted and created while the screen was open: the code stands.
        const auto created = connect(&s->cnt, &Tfdmcnt::crearCuentaSolicitada, [this] {
            db().exec("execute procedure CREE_CUENTA_PUC(:C)", {{"C", s->cnt.codigo_seleccionado}});
        });
        s->prompter.answers = {true};
        QVERIFY(s->cnt.valide_cuenta("110510"));
        // The lambda is disconnected and the account deleted, so later emissions create nothing
        // and the chart is back as before.
        disconnect(created);
        db().exec("delete from CUENTAS where CUEN_COD = '110510'");
        s->prompter.log.clear();
        QVERIFY(!s->cnt.valide_cuenta("1105"));
        QVERIFY(!s->cnt.valide_cuenta("11050"));
        QCOMPARE(s->cnt.nom_cuenta("110505110505110505110505"), QString()); // longer than any code
        QVERIFY(!s->cnt.valide_cuenta("110505110505110505110505"));
        // Four calls produce three errors: the level message for 1105, then one length message for
        // 11050 and only one for the two calls on the over-long code.
        QCOMPARE(s->prompter.errors(), (QStringList{"La cuenta es de nivel inferior al mínimo afectable.",
                                                    "El código de cuenta está incompleto o demasiado largo.",
                                                    "El código de cuenta está incompleto o demasiado largo."}));
    }

    void internationalChart()
    {
        // Before the copy, a code of the statutory chart alone is not an international account.
        s->prompter.answers = {false};
        s->prompter.log.clear();
        // The answer false declines the offer to create the account, so the call fails after
        // asking the question.
        QVERIFY(!s->cnt.valide_cuenta_niif("110505"));
        QCOMPARE(s->prompter.log.value(0), QStringLiteral("question: La cuenta NIIF especificada no existe. Desea Crearla?"));

        StoredProcedure copy(db(), "COPIA_CUENTAS_NIIF");
        // The copy brings over every statutory account: the counts match, each CUEN_EQNIIF equals
        // its own code, and summary flags such as the one on 1105 are kept.
        copy.execute();
        const int statutoryCount = db().scalar("select count(*) from CUENTAS").toInt();
        QCOMPARE(db().scalar("select count(*) from CUENTAS_NIIF").toInt(), statutoryCount);
        QCOMPARE(db().scalar("select count(*) from CUENTAS where CUEN_EQNIIF = CUEN_COD").toInt(), statutoryCount);
        QCOMPARE(db().scalar("select CUEN_AFECTABLE from CUENTAS_NIIF where CUEN_COD = '1105'").toString(),
                 QStringLiteral("N"));
        QVERIFY(s->cnt.valide_cuenta_niif("110505"));
        QCOMPARE(s->cnt.nom_cuenta_niif("110505"), QStringLiteral("CAJA GENERAL"));
        db().exec("update CUENTAS_NIIF set CUEN_ACTIVA = 'N' where CUEN_COD = '110505'");
        s->prompter.log.clear();
        QCOMPARE(s->cnt.nom_cuenta_niif("110505"), QString());
        QCOMPARE(s->prompter.errors(), QStringList{"La cuenta NIIF 110505 está inactiva."});
        // A second run adds no rows, even though 110505 is now inactive in the international
        // chart.
        copy.execute(); // a second copy adds nothing
        QCOMPARE(db().scalar("select count(*) from CUENTAS_NIIF").toInt(), statutoryCount);

        db().exec("insert into NORMAS_NIIF (NNIF_ID, NNIF_NOMBRE) values (16, 'NIC 16 Propiedades, planta y equipo')");
        db().exec("insert into NORMAS_NIIF_DETALLE (NNIF_ID, NNID_ITEM, NNIF_NOMBRE, NNID_TEXTO) "
                  "values (16, 7, 'Reconocimiento', :T)", {{"T", QString("Un elemento se reconocerá como activo si es "
                                                                        "probable que genere beneficios económicos.")}});
        const QString link = "insert into CUENTAS_NIIF_NORMA (CUEN_COD, NNIF_ID, NNID_ITEM) values ('110505', 16, 7)";
        db().exec(link);
        // The same account-standard link cannot be inserted twice, so one row remains.
        QVERIFY_THROWS_EXCEPTION(DbError, db().exec(link));
        QCOMPARE(db().scalar("select count(*) from CUENTAS_NIIF_NORMA").toInt(), 1);
    }

    void creatingNeedsTheRight()
    {
        auto other = inst->login("SINCREAR", "Nada.2024");
        QVERIFY(other->loggedIn);
        QSignalSpy create(&other->cnt, &Tfdmcnt::crearCuentaSolicitada);
        // The error is shown before any question, so the answer true is never used and no signal
        // is sent.
        other->prompter.answers = {true};
        QVERIFY(!other->cnt.valide_cuenta("110520"));
        QCOMPARE(other->prompter.errors(),
                 QStringList{"Acceso no permitido. comuníquese con el administrador del sistema."});
        QCOMPARE(create.size(), 0);
        QCOMPARE(other->prompter.answers.size(), size_t(1)); // never asked
    }
};

// Runs the tests without creating a GUI application object.
QTEST_GUILESS_MAIN(TestCuentas)
#include "tst_cuentas.moc"
