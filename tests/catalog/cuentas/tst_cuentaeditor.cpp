#include "app/db/procedures.h"
#include "catalog/cuentas/cuentaeditor.h"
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
    std::unique_ptr<testing::TestInstallation::Session> s;

    Connection &db() { return s->dm.kontavo(); }
    QString column(const QString &code, const QString &name, const QString &table = "CUENTAS")
    {
        return db().scalar("select " + name + " from " + table + " where CUEN_COD = :C", {{"C", code}}).toString().trimmed();
    }
    void create(const QStringList &codes)
    {
        StoredProcedure p(db(), "CREE_CUENTA_PUC");
        for (const QString &c : codes) {
            p.setParam("CUENTA", c);
            p.execute();
        }
    }

private slots:
    void initTestCase()
    {
        inst = std::make_unique<testing::TestInstallation>();
        inst->installer().setUser({"AUXILIAR", "Ana Auxiliar", "Aux.2024", false, {}, {0, 1, 2}});
        s = inst->login("AUXILIAR", "Aux.2024");
        QVERIFY(s->loggedIn);
        create({"110505", "111005", "236540", "130505"});
        db().exec("insert into CUENTAS (CUEN_COD, CUEN_NOM) values ('11050501', 'CAJA PRINCIPAL')");
    }
    void cleanupTestCase() { s.reset(); }
    void init()
    {
        s->prompter.log.clear();
        s->prompter.beeps = 0;
    }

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
        QCOMPARE(e.datos().centro, false);
    }

    void aTakenCodeIsRefusedAndEmptied()
    {
        CuentaEditor e(s->dm, s->cnt, Plan::statutory(), CuentaEditor::Modo::Nueva);
        e.nueva(false);
        QVERIFY(!e.setCodigo("110505"));
        QCOMPARE(e.datos().codigo, QString());
        QCOMPARE(s->prompter.errors(), QStringList{"La cuenta 110505 ya existe."});
    }

    void theStatutoryRowReplacesWhatWasTyped()
    {
        db().exec("update CUENTAS set CUEN_CENTRO = 'S' where CUEN_COD = '1110'");
        CuentaEditor e(s->dm, s->cnt, Plan::statutory(), CuentaEditor::Modo::Nueva);
        e.nueva(false);
        e.setCodigo("11050599");
        e.setNombre("a medio escribir");
        e.setTipo(u'I');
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
        QVERIFY(!e.grabar());
        e.setCodigo("11050503");
        QVERIFY(!e.grabar());
        QCOMPARE(s->prompter.errors(),
                 (QStringList{"Falta ingresar el código de la cuenta.", "Falta ingresar el nombre de la cuenta."}));
        e.setNombre("CAJA SUCURSAL MEDELLÍN");
        e.setRetencion(true);
        QCOMPARE(e.datos().tercero, true); // withholding implies third parties
        e.setRetencion(false);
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
        s->prompter.answers = {true};
        QVERIFY(e.grabar());
        QCOMPARE(s->prompter.log.value(0), QStringLiteral("question: Desea aplicar el cambio a las subcuentas?"));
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
        db().exec("update CUENTAS set CUEN_RETENCION = 'N', CUEN_NOM = 'CAJA' where CUEN_COD starting with '1105'");
    }

    void movementsLockTheFlagsButNotTheName()
    {
        db().exec("insert into SALDOS_INICIALES (SAIN_ITEM, CUEN_COD, SAIN_DEBITO) values (1, '111005', 1500000)");
        CuentaEditor e(s->dm, s->cnt, Plan::statutory(), CuentaEditor::Modo::Modificar);
        QVERIFY(e.cargar("111005"));
        QVERIFY(e.banderasBloqueadas());
        e.setTercero(true);
        e.setNombre("BANCOS NACIONALES");
        e.setActiva(false);
        QVERIFY(e.grabar());
        QCOMPARE(column("111005", "CUEN_TERCERO"), QStringLiteral("N"));
        QCOMPARE(column("111005", "CUEN_NOM"), QStringLiteral("BANCOS NACIONALES"));
        QCOMPARE(column("111005", "CUEN_ACTIVA"), QStringLiteral("N"));
    }

    void previousAndNextBeepAtTheEnds()
    {
        CuentaEditor e(s->dm, s->cnt, Plan::statutory(), CuentaEditor::Modo::Modificar);
        QVERIFY(e.cargar("1"));
        QVERIFY(!e.anterior());
        QCOMPARE(s->prompter.beeps, 1);
        QVERIFY(e.siguiente());
        QCOMPARE(e.datos().codigo, QStringLiteral("11"));
        e.setNombre("DISPONIBLE EN CAJA Y BANCOS");
        QVERIFY(e.siguiente()); // the pending name is stored on the way
        QCOMPARE(column("11", "CUEN_NOM"), QStringLiteral("DISPONIBLE EN CAJA Y BANCOS"));
    }

    void theDatabaseRefusesWhatWouldBreakTheChart()
    {
        // A parent with sub-accounts, an account with opening balances, the structure in use.
        QVERIFY_THROWS_EXCEPTION(DbError, db().exec("delete from CUENTAS where CUEN_COD = '1105'"));
        QVERIFY_THROWS_EXCEPTION(DbError, db().exec("delete from CUENTAS where CUEN_COD = '111005'"));
        QVERIFY_THROWS_EXCEPTION(DbError, db().exec("update ESTRUCTURA set ESTR_DIGITOS = 3 where ESTR_NIVEL = 3"));
        db().exec("delete from CUENTAS where CUEN_COD = '11050503'");
        QCOMPARE(db().scalar("select count(*) from CUENTAS where CUEN_COD = '11050503'").toInt(), 0);
    }

    void theInternationalChartKeepsItsNormText()
    {
        StoredProcedure(db(), "COPIA_CUENTAS_NIIF").execute();
        db().exec("update CUENTAS_NIIF set CUEN_NORMA = 'NIC 7' where CUEN_COD = '110505'");
        CuentaEditor e(s->dm, s->cnt, Plan::international(), CuentaEditor::Modo::Modificar);
        QVERIFY(e.cargar("110505"));
        e.setNombre("EFECTIVO EN CAJA");
        QVERIFY(e.grabar());
        QCOMPARE(column("110505", "CUEN_NOM", "CUENTAS_NIIF"), QStringLiteral("EFECTIVO EN CAJA"));
        QCOMPARE(column("110505", "CUEN_NORMA", "CUENTAS_NIIF"), QStringLiteral("NIC 7"));
        QCOMPARE(column("110505", "CUEN_NOM"), QStringLiteral("CAJA")); // the statutory chart is its own
    }
};

QTEST_GUILESS_MAIN(TestCuentaEditor)
#include "tst_cuentaeditor.moc"
