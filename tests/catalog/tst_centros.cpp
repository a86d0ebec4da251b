/*
 * Exercises projects, cost centres and branches as AUXILIAR, both straight through SQL and through
 * the centre checks of s->cnt. initTestCase seeds branches 2 and 3, projects ADMI and VTAS and
 * five centres, one of them without a branch. The slots run in declaration order on one database,
 * and later slots see what earlier ones left. TMP2 and its two centres from
 * aRenamedProjectTakesItsCentres appear in branchFilter_data, while the centres other tests add
 * are deleted again. branchFilter logs in afresh for each row through loginWith and builds its
 * query from filtro_centros.
 */
#include "app/db/procedures.h"
#include "testinstallation.h"

#include <QTest>

using namespace kontavo;
using namespace kontavo::db;

// Projects, cost centres and branches in the database, and the centre checks every entry
// screen uses, exercised as an ordinary user (through the grants such a user has).
class TestCentros : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::TestInstallation> inst;
    std::unique_ptr<testing::TestInstallation::Session> s;

    Connection &db() { return s->dm.kontavo(); }

    QString refusal(const QString &sql, const QVariantHash &params = {})
    {
        return testing::refusal(db(), sql, params);
    }
    // Inserts a centre with the given branch; a null QVariant leaves SUCU_ID null.
    void addCentre(const QString &project, const QString &centre, const QString &name, const QVariant &branch)
    {
        db().exec("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM, SUCU_ID) values (:P, :C, :N, :S)",
                  {{"P", project}, {"C", centre}, {"N", name}, {"S", branch}});
    }
    // A fresh session of the user, with the branch and the filter setting given.
    std::unique_ptr<testing::TestInstallation::Session> loginWith(int branch, const QString &filter)
    {
        // Setting and branch are written before the login so the session opens with both; the
        // branch goes through the company owner's connection.
        inst->setConfig("FILTRAR CENTROS DE COSTO POR AGENCIA", filter);
        auto owner = inst->installer().openCompany("EMPRESA");
        owner->exec("update USUARIO set SUCU_ID = :S where USER_COD = 'AUXILIAR'", {{"S", branch}});
        return inst->login("AUXILIAR", "Aux.2024");
    }

private slots:
    void initTestCase()
    {
        inst = std::make_unique<testing::TestInstallation>();
        inst->installer().setUser({"AUXILIAR", "Ana Auxiliar", "Aux.2024", false, {}, {20, 30}});
        s = inst->login("AUXILIAR", "Aux.2024");
        QVERIFY(s->loggedIn);
        db().exec("insert into SUCURSALES (SUCU_ID, SUCU_NOMBRE) values (2, 'AGENCIA MEDELLIN')");
        db().exec("insert into SUCURSALES (SUCU_ID, SUCU_NOMBRE) values (3, 'AGENCIA CALI')");
        db().exec("insert into PROYECTOS (PROY_COD, PROY_NOM) values ('ADMI', 'Administración')");
        db().exec("insert into PROYECTOS (PROY_COD, PROY_NOM) values ('VTAS', 'Ventas')");
        addCentre("ADMI", "01", "Gerencia", 0);
        addCentre("VTAS", "01", "Ventas mostrador", 3);
        addCentre("VTAS", "02", "Ventas Medellín", 2);
        addCentre("ADMI", "03", "Contabilidad Cali", 3);
        addCentre("ADMI", "04", "Archivo", QVariant()); // no branch at all
    }
    void cleanupTestCase() { s.reset(); }
    void init() { s->prompter.log.clear(); }

    void checkOfAPair_data()
    {
        // clang-format off
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<bool>("valid");
        // A pair is valid only when that exact centre exists under that exact project; the same
        // code under another project, a missing centre code, other letter case and a longer code
        // all fail.
        QTest::newRow("centre of ADMI") << "ADMI" << "01" << true;
        QTest::newRow("same code under VTAS") << "VTAS" << "01" << true;
        QTest::newRow("centre of another project") << "VTAS" << "03" << false;
        QTest::newRow("unknown project") << "PROD" << "01" << false;
        QTest::newRow("project alone") << "ADMI" << "" << false;
        QTest::newRow("codes are case-sensitive") << "admi" << "01" << false;
        QTest::newRow("longer than any code") << "ADMIN" << "01" << false;
        QTest::newRow("empty") << "" << "" << false;
        // clang-format on
    }
    void checkOfAPair()
    {
        QFETCH(QString, project);
        QFETCH(QString, centre);
        QFETCH(bool, valid);
        // valide_centro answers false with exactly one prompt, and prompts nothing on success.
        QCOMPARE(s->cnt.valide_centro(project, centre), valid);
        QCOMPARE(s->prompter.log,
                 valid ? QStringList() : QStringList{"error: Proyecto-Centro no encontrado."});
        // The EXISTE_CENTRO procedure, queried as a select, must answer S or N in step with
        // valide_centro.
        const ProcedureQuery q = selectFromProcedure(db(), "EXISTE_CENTRO", {project, centre});
        QCOMPARE(db().scalar(q.sql, q.params).toString(), valid ? QStringLiteral("S") : QStringLiteral("N"));
    }

    void namesOfProjectsAndCentres_data()
    {
        // clang-format off
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("projectName");
        QTest::addColumn<QString>("centreName");
        QTest::newRow("ADMI 01") << "ADMI" << "01" << "Administración" << "Gerencia";
        QTest::newRow("VTAS 01 is another centre") << "VTAS" << "01" << "Ventas" << "Ventas mostrador";
        // Both lookups ignore blanks around the codes.
        QTest::newRow("code typed with blanks") << " VTAS" << "02 " << "Ventas" << "Ventas Medellín";
        QTest::newRow("unknown centre") << "VTAS" << "09" << "Ventas" << "";
        QTest::newRow("unknown project") << "PROD" << "01" << "" << "";
        QTest::newRow("longer than any code") << "VENTAS" << "01" << "" << "";
        // clang-format on
    }
    void namesOfProjectsAndCentres()
    {
        QFETCH(QString, project);
        QFETCH(QString, centre);
        QFETCH(QString, projectName);
        QFETCH(QString, centreName);
        // nom_centro takes the project code alone and prompts when the project is missing; an
        // unknown centre under a known project still returns the project name.
        QCOMPARE(s->cnt.nom_centro(project), projectName);
        QCOMPARE(s->prompter.errors(),
                 projectName.isEmpty() ? QStringList{"Proyecto no encontrado."} : QStringList());
        // Cleared between the calls so the second check sees only nom_subcentro's prompt.
        s->prompter.log.clear();
        QCOMPARE(s->cnt.nom_subcentro(project, centre), centreName);
        QCOMPARE(s->prompter.errors(),
                 centreName.isEmpty() ? QStringList{"Centro de costos no encontrado."} : QStringList());
    }

    void centresThatCannotBe_data()
    {
        // clang-format off
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("reason");
        QTest::newRow("same pair again") << "ADMI" << "01" << "PK_CENTROS";
        // Blanks do not get round the key: ' 01' under 'ADMI ' clashes with ADMI-01, while a blank
        // code fails the check constraint. Each refusal must name its constraint.
        QTest::newRow("same pair with blanks") << "ADMI " << " 01" << "PK_CENTROS";
        QTest::newRow("unknown project") << "PROD" << "01" << "FK_CENTROS_PROYECTO";
        QTest::newRow("blank code") << "ADMI" << "  " << "CK_CENTROS_CODIGO";
        // clang-format on
    }
    void centresThatCannotBe()
    {
        QFETCH(QString, project);
        QFETCH(QString, centre);
        QFETCH(QString, reason);
        const int before = db().scalar("select count(*) from CENTROS").toInt();
        const QString why =
            refusal("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values (:P, :C, 'Otro')",
                    {{"P", project}, {"C", centre}});
        QVERIFY2(why.contains(reason), qPrintable(why));
        // A refused insert leaves the row count as it was.
        QCOMPARE(db().scalar("select count(*) from CENTROS").toInt(), before);
    }

    void aNewCentreBelongsToEveryBranch()
    {
        // No SUCU_ID is given, so the default applies and reads back as 0.
        db().exec("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values ('ADMI', '05', 'Sistemas')");
        QCOMPARE(
            db().scalar("select SUCU_ID from CENTROS where PROY_COD = 'ADMI' and CENT_COD = '05'").toInt(),
            0);
        // This test never inserts branch 7, and moving the centre to it is refused.
        QVERIFY(
            !refusal("update CENTROS set SUCU_ID = 7 where PROY_COD = 'ADMI' and CENT_COD = '05'").isEmpty());
        // A branch that centres use cannot go.
        QVERIFY(!refusal("delete from SUCURSALES where SUCU_ID = 3").isEmpty());
        // ADMI-05 is removed so branchFilter_data's lists stay as written; branch 0 exists under
        // the name checked below.
        db().exec("delete from CENTROS where PROY_COD = 'ADMI' and CENT_COD = '05'");
        QCOMPARE(db().scalar("select SUCU_NOMBRE from SUCURSALES where SUCU_ID = 0").toString(),
                 QStringLiteral("TODAS LAS AGENCIAS"));
    }

    void aProjectGoesOnlyAfterItsCentres()
    {
        db().exec("insert into PROYECTOS (PROY_COD, PROY_NOM) values ('OBRA', 'Obra Calle 80')");
        db().exec("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values ('OBRA', '01', 'Estructura')");
        // Refused while OBRA-01 exists, and the centre is still valid afterwards.
        const QString why = refusal("delete from PROYECTOS where PROY_COD = 'OBRA'");
        QVERIFY2(why.contains("El proyecto tiene centros de costo"), qPrintable(why));
        QVERIFY(s->cnt.valide_centro("OBRA", "01"));
        // Deleting the centres first and the project after them succeeds.
        db().exec("delete from CENTROS where PROY_COD = 'OBRA'");
        db().exec("delete from PROYECTOS where PROY_COD = 'OBRA'");
        QCOMPARE(db().scalar("select count(*) from PROYECTOS where PROY_COD = 'OBRA'").toInt(), 0);
        // A project without centres is kept like any other.
        db().exec("insert into PROYECTOS (PROY_COD, PROY_NOM) values ('NUEV', 'Proyecto nuevo')");
        QCOMPARE(s->cnt.nom_centro("NUEV"), QStringLiteral("Proyecto nuevo"));
        // A project with no centre gives a name but no valid pair with an empty centre code.
        QVERIFY(!s->cnt.valide_centro("NUEV", ""));
    }

    void aRenamedProjectTakesItsCentres()
    {
        db().exec("insert into PROYECTOS (PROY_COD, PROY_NOM) values ('TEMP', 'Temporal')");
        db().exec("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values ('TEMP', '01', 'Uno')");
        db().exec("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values ('TEMP', '02', 'Dos')");
        // Changing the project code moves both centres with it and leaves none under TEMP; TMP2
        // stays for branchFilter.
        db().exec("update PROYECTOS set PROY_COD = 'TMP2' where PROY_COD = 'TEMP'");
        QCOMPARE(db().scalar("select count(*) from CENTROS where PROY_COD = 'TMP2'").toInt(), 2);
        QCOMPARE(db().scalar("select count(*) from CENTROS where PROY_COD = 'TEMP'").toInt(), 0);
        QVERIFY(s->cnt.valide_centro("TMP2", "02"));
    }

    void everyChangeIsAudited()
    {
        db().exec("insert into PROYECTOS (PROY_COD, PROY_NOM) values ('AUDI', 'Auditoría')");
        db().exec("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values ('AUDI', '10', 'Revisoría')");
        db().exec(
            "update CENTROS set CENT_NOM = 'Revisoría fiscal' where PROY_COD = 'AUDI' and CENT_COD = '10'");
        db().exec("delete from CENTROS where PROY_COD = 'AUDI'");
        db().exec("delete from PROYECTOS where PROY_COD = 'AUDI'");
        // Audit rows are read back in AUDI_ID order, filtered by the TIDO_COD and code prefix used
        // here.
        const QueryResult audit =
            db().select("select AUDI_COD, AUDI_TABLA, AUDI_OPER, AUDI_USUARIO, AUDI_DETALLE "
                        "from AUDITORIA where TIDO_COD = 104 and AUDI_COD starting with 'AUDI' "
                        "order by AUDI_ID");
        // A centre is audited as PROJECT-CENTRE. The detail holds the name at each change, so the
        // delete row shows the updated name, and the project's rows come before and after its
        // centre's.
        const QList<QStringList> expected = {{"AUDI", "PROYECTOS", "I", "AUXILIAR", "Auditoría"},
                                             {"AUDI-10", "CENTROS", "I", "AUXILIAR", "Revisoría"},
                                             {"AUDI-10", "CENTROS", "U", "AUXILIAR", "Revisoría fiscal"},
                                             {"AUDI-10", "CENTROS", "D", "AUXILIAR", "Revisoría fiscal"},
                                             {"AUDI", "PROYECTOS", "D", "AUXILIAR", "Auditoría"}};
        // Sizes are compared first so the loop below never indexes past either list.
        QCOMPARE(audit.rows.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QStringList got;
            for (const Value &v : audit.rows[i])
                got << v.toString();
            QCOMPARE(got, expected[i]);
        }
    }

    void branchFilter_data()
    {
        // clang-format off
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("branch");
        QTest::addColumn<QStringList>("shown");
        // State here: ADMI-01, TMP2-01 and TMP2-02 on branch 0, ADMI-03 and VTAS-01 on 3, VTAS-02
        // on 2, ADMI-04 on none. With the filter on, branch 3 sees branches 0 and 3, so five
        // centres; the null-branch ADMI-04 shows only when nothing is filtered.
        const QStringList all = {"ADMI-01", "ADMI-03", "ADMI-04", "TMP2-01", "TMP2-02", "VTAS-01", "VTAS-02"};
        QTest::newRow("on, branch 3: branch 0 and 3 only")
            << "SI" << 3 << QStringList{"ADMI-01", "ADMI-03", "TMP2-01", "TMP2-02", "VTAS-01"};
        QTest::newRow("on, branch 2") << "SI" << 2 << QStringList{"ADMI-01", "TMP2-01", "TMP2-02", "VTAS-02"};
        QTest::newRow("on, branch 0: every centre") << "SI" << 0 << all;
        QTest::newRow("off, branch 3: every centre") << "NO" << 3 << all;
        // clang-format on
    }
    void branchFilter()
    {
        QFETCH(QString, setting);
        QFETCH(int, branch);
        QFETCH(QStringList, shown);
        auto other = loginWith(branch, setting);
        QVERIFY(other->loggedIn);
        // The new session must carry the branch just written to USUARIO.
        QCOMPARE(other->dm.sucursal, branch);
        // filtro_centros gives a where condition that uses the SUCURSAL parameter, or an empty
        // string when nothing is filtered; the parameter is bound only when the condition is
        // added.
        const QString filter = other->cnt.filtro_centros();
        QString sql = "select PROY_COD || '-' || CENT_COD from CENTROS";
        QVariantHash params;
        if (!filter.isEmpty()) {
            sql += " where " + filter;
            params.insert("SUCURSAL", other->dm.sucursal);
        }
        QStringList got;
        for (const Row &row : other->dm.kontavo().select(sql + " order by 1", params).rows)
            got << row[0].toString();
        QCOMPARE(got, shown);
        // Building the filter raises no prompt.
        QCOMPARE(other->prompter.log, QStringList());
    }
};

QTEST_GUILESS_MAIN(TestCentros)
#include "tst_centros.moc"
