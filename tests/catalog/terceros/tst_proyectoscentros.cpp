/*
 * Drives ProyectosCentros, the two-level model of projects and their centres, against a test
 * installation that initTestCase seeds with two branches, two projects and five centres. Each test
 * opens a fresh model on a session and edits proyectos() and the centre set that centros(row)
 * returns for a project row. It then calls grabe() or descarte() and compares the stored() and
 * projects() snapshots taken before. QtTest runs the slots in declaration order over one shared
 * database, so later tests count on earlier ones: OBRA comes from the first save, and ADMI-09
 * comes from the refused batch once it is corrected.
 */
#include "app/db/clientdataset.h"
#include "catalog/centros/proyectoscentros.h"
#include "testinstallation.h"

#include <QTest>

using namespace kontavo;
using namespace kontavo::catalog;
using namespace kontavo::db;

// Projects with their nested centres as the centres screen edits them: one batch for both
// levels, nothing without the right, nothing half, and the branch filter.
class TestProyectosCentros : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::TestInstallation> inst;
    // Session of AUXILIAR opened in initTestCase; tests that need another user or branch log in
    // afresh and leave this one as it is.
    std::unique_ptr<testing::TestInstallation::Session> s;

    Connection &db() { return s->dm.kontavo(); }
    // Every centre as "PROJECT-CENTRE:name:branch", in key order.
    QStringList stored()
    {
        QStringList out;
        // A centre without a branch shows as -1 through coalesce, so a null SUCU_ID is told apart
        // from branch 0; ordering by both key columns makes the snapshots comparable.
        for (const Row &r : db().select("select PROY_COD || '-' || CENT_COD || ':' || CENT_NOM || ':' || "
                                        "coalesce(SUCU_ID, -1) from CENTROS order by PROY_COD, CENT_COD")
                                .rows)
            out << r[0].toString();
        return out;
    }
    QStringList projects()
    {
        QStringList out;
        // Ordering by the concatenated text sorts by code, since each project code used here has
        // four characters.
        for (const Row &r : db().select("select PROY_COD || ':' || PROY_NOM from PROYECTOS order by 1").rows)
            out << r[0].toString();
        return out;
    }
    // Index of the first row whose field reads as the value, or -1 when none does.
    static int rowOf(ClientDataSet &set, const QString &field, const QString &value)
    {
        for (int r = 0; r < set.rowCount(); ++r)
            if (set.value(r, field).toString() == value)
                return r;
        return -1;
    }
    // The centres the screen shows for a user of `branch` with the filter set as given.
    QStringList shown(int branch, const QString &filter)
    {
        // Setting and branch are written before the login so the new session starts with both; the
        // branch goes in through the company owner's connection.
        inst->setConfig("FILTRAR CENTROS DE COSTO POR AGENCIA", filter);
        auto owner = inst->installer().openCompany("EMPRESA");
        owner->exec("update USUARIO set SUCU_ID = :S where USER_COD = 'AUXILIAR'", {{"S", branch}});
        auto other = inst->login("AUXILIAR", "Aux.2024");
        ProyectosCentros m(other->dm, other->cnt);
        // A marker instead of a list makes a failed open show up in branchFilter's QCOMPARE.
        if (!m.abra())
            return {"<no abrió>"};
        QStringList out;
        // Walks each project row and then its own centres, so the result follows the model's row
        // order; the expected lists are in key order.
        for (int p = 0; p < m.proyectos().rowCount(); ++p) {
            ClientDataSet *c = m.centros(p);
            for (int r = 0; r < c->rowCount(); ++r)
                out << m.proyectos().value(p, "PROY_COD").toString() + "-" +
                           c->value(r, "CENT_COD").toString();
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        inst = std::make_unique<testing::TestInstallation>();
        // CONSULTA gets an empty last list, unlike AUXILIAR, and withoutTheRightNothingIsStored
        // expects its save to be refused.
        inst->installer().setUser({"AUXILIAR", "Ana Auxiliar", "Aux.2024", false, {}, {20}});
        inst->installer().setUser({"CONSULTA", "Carlos Consulta", "Con.2024", false, {}, {}});
        s = inst->login("AUXILIAR", "Aux.2024");
        QVERIFY(s->loggedIn);
        db().exec("insert into SUCURSALES (SUCU_ID, SUCU_NOMBRE) values (2, 'AGENCIA MEDELLIN')");
        db().exec("insert into SUCURSALES (SUCU_ID, SUCU_NOMBRE) values (3, 'AGENCIA CALI')");
        db().exec("insert into PROYECTOS (PROY_COD, PROY_NOM) values ('ADMI', 'Administración')");
        db().exec("insert into PROYECTOS (PROY_COD, PROY_NOM) values ('VTAS', 'Ventas')");
        // Branches are given as text and turned into ints at insert; branch 0 is the one the
        // filter shows to every user, as branchFilter_data expects.
        const char *centres[][4] = {{"ADMI", "01", "Gerencia", "0"},
                                    {"ADMI", "03", "Contabilidad Cali", "3"},
                                    {"VTAS", "01", "Ventas mostrador", "3"},
                                    {"VTAS", "02", "Ventas Medellín", "2"}};
        for (const auto &c : centres)
            db().exec(
                "insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM, SUCU_ID) values (:P, :C, :N, :S)",
                {{"P", c[0]}, {"C", c[1]}, {"N", QString::fromUtf8(c[2])}, {"S", QString(c[3]).toInt()}});
        // Inserted on its own so SUCU_ID is null; bothLevelsAreStoredInOneBatch deletes it, so no
        // -1 reaches the later snapshots.
        db().exec("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM, SUCU_ID) values "
                  "('ADMI', '04', 'Archivo', null)");
    }
    void cleanupTestCase() { s.reset(); }
    // Clears the prompter log before each test so the message checks see only that test's prompts.
    void init() { s->prompter.log.clear(); }

    void bothLevelsAreStoredInOneBatch()
    {
        const QStringList before = stored();
        ProyectosCentros m(s->dm, s->cnt);
        QVERIFY(m.abra());
        // The model is not filtered here, so both seeded projects come back.
        QVERIFY(!m.filtrado());
        ClientDataSet &p = m.proyectos();
        QCOMPARE(p.rowCount(), 2);
        // A new project with two centres, a renamed centre of another project, one deleted.
        const int obra = p.appendRow();
        p.setValue(obra, "PROY_COD", "OBRA");
        p.setValue(obra, "PROY_NOM", "Obra Calle 80");
        // nuevoCentro returns the row of the new centre in that project's set, which the following
        // setValue calls address.
        int c = m.nuevoCentro(obra);
        m.centros(obra)->setValue(c, "CENT_COD", "01");
        m.centros(obra)->setValue(c, "CENT_NOM", "Estructura");
        c = m.nuevoCentro(obra);
        m.centros(obra)->setValue(c, "CENT_COD", "02");
        m.centros(obra)->setValue(c, "CENT_NOM", "Acabados");
        // The first OBRA centre gets no branch and is expected stored as 0, the second as 2.
        m.centros(obra)->setValue(c, "SUCU_ID", 2);
        ClientDataSet *vtas = m.centros(rowOf(p, "PROY_COD", "VTAS"));
        vtas->setValue(rowOf(*vtas, "CENT_COD", "01"), "CENT_NOM", "Ventas almacén");
        ClientDataSet *admi = m.centros(rowOf(p, "PROY_COD", "ADMI"));
        // Removes ADMI-04, the centre with no branch.
        admi->deleteRow(rowOf(*admi, "CENT_COD", "04"));
        QVERIFY(m.pendientes());
        QCOMPARE(stored(), before); // nothing reaches the database before the save
        QVERIFY(m.grabe());
        // After one save: OBRA and its two centres are added, VTAS-01 is renamed, ADMI-04 is gone
        // and the rest is untouched.
        QCOMPARE(stored(), (QStringList{"ADMI-01:Gerencia:0", "ADMI-03:Contabilidad Cali:3",
                                        "OBRA-01:Estructura:0", "OBRA-02:Acabados:2",
                                        "VTAS-01:Ventas almacén:3", "VTAS-02:Ventas Medellín:2"}));
        QCOMPARE(projects(), (QStringList{"ADMI:Administración", "OBRA:Obra Calle 80", "VTAS:Ventas"}));
        // After a successful save nothing is left pending and no prompt was raised.
        QVERIFY(!m.pendientes());
        QCOMPARE(s->prompter.log, QStringList());
    }

    void droppingLeavesBothTablesAsTheyWere()
    {
        const QStringList before = stored();
        const QStringList beforeProjects = projects();
        ProyectosCentros m(s->dm, s->cnt);
        QVERIFY(m.abra());
        ClientDataSet &p = m.proyectos();
        p.setValue(rowOf(p, "PROY_COD", "ADMI"), "PROY_NOM", "Cambiado");
        // OBRA exists only because bothLevelsAreStoredInOneBatch saved it; its first centre row is
        // renamed.
        ClientDataSet *obra = m.centros(rowOf(p, "PROY_COD", "OBRA"));
        obra->setValue(0, "CENT_NOM", "Cambiado también");
        m.nuevoCentro(rowOf(p, "PROY_COD", "VTAS"));
        // descarte drops the edits at both levels, including the centre added to VTAS that was
        // never saved.
        m.descarte();
        QVERIFY(!m.pendientes());
        QCOMPARE(stored(), before);
        QCOMPARE(projects(), beforeProjects);
    }

    void aRefusedBatchStoresNothingAndKeepsTheChanges()
    {
        const QStringList before = stored();
        ProyectosCentros m(s->dm, s->cnt);
        QVERIFY(m.abra());
        ClientDataSet &p = m.proyectos();
        const int nuev = p.appendRow();
        p.setValue(nuev, "PROY_COD", "NUEV");
        p.setValue(nuev, "PROY_NOM", "Proyecto nuevo");
        const int admi = rowOf(p, "PROY_COD", "ADMI");
        const int c = m.nuevoCentro(admi);
        m.centros(admi)->setValue(c, "CENT_COD", "01"); // ADMI-01 exists
        m.centros(admi)->setValue(c, "CENT_NOM", "Repetido");
        // The duplicate key fails the whole batch: one error is prompted, and NUEV is not stored
        // either, though it is valid by itself.
        QVERIFY(!m.grabe());
        QCOMPARE(s->prompter.errors().size(), 1);
        QCOMPARE(stored(), before);
        QVERIFY(!projects().contains("NUEV:Proyecto nuevo"));
        QVERIFY(m.pendientes()); // the rows stay on screen for correction
        // Once the code is changed to 09, the same pending batch saves both the project and the
        // centre; ADMI-09 later shows in branchFilter_data with branch 0.
        m.centros(admi)->setValue(c, "CENT_COD", "09");
        QVERIFY(m.grabe());
        QVERIFY(stored().contains("ADMI-09:Repetido:0"));
        QVERIFY(projects().contains("NUEV:Proyecto nuevo"));
    }

    void withoutTheRightNothingIsStored()
    {
        auto other = inst->login("CONSULTA", "Con.2024");
        QVERIFY(other->loggedIn);
        const QStringList before = stored();
        ProyectosCentros m(other->dm, other->cnt);
        // CONSULTA may open and edit the model; the refusal comes only at grabe, with the exact
        // message checked below.
        QVERIFY(m.abra());
        ClientDataSet &p = m.proyectos();
        const int row = p.appendRow();
        p.setValue(row, "PROY_COD", "PROH");
        p.setValue(row, "PROY_NOM", "Prohibido");
        QVERIFY(!m.grabe());
        QCOMPARE(other->prompter.errors(), QStringList{"Acceso no permitido. NO se grabarán los cambios."});
        QCOMPARE(stored(), before);
        QVERIFY(!projects().contains("PROH:Prohibido"));
    }

    void branchFilter_data()
    {
        // clang-format off
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("branch");
        QTest::addColumn<QStringList>("centres");
        // State here: ADMI-01, ADMI-09 and OBRA-01 on branch 0, ADMI-03 and VTAS-01 on 3, OBRA-02
        // and VTAS-02 on 2. With the filter on, branch 3 sees branches 0 and 3, giving five
        // centres; branch 0 and the filter off both see all seven.
        QTest::newRow("on, branch 3: branches 0 and 3, not 2 nor none")
            << "SI" << 3 << QStringList{"ADMI-01", "ADMI-03", "ADMI-09", "OBRA-01", "VTAS-01"};
        QTest::newRow("on, branch 2")
            << "SI" << 2 << QStringList{"ADMI-01", "ADMI-09", "OBRA-01", "OBRA-02", "VTAS-02"};
        QTest::newRow("on, branch 0: all")
            << "SI" << 0 << QStringList{"ADMI-01", "ADMI-03", "ADMI-09", "OBRA-01", "OBRA-02", "VTAS-01", "VTAS-02"};
        QTest::newRow("off, branch 3: all")
            << "NO" << 3 << QStringList{"ADMI-01", "ADMI-03", "ADMI-09", "OBRA-01", "OBRA-02", "VTAS-01", "VTAS-02"};
        // clang-format on
    }
    void branchFilter()
    {
        QFETCH(QString, setting);
        QFETCH(int, branch);
        QFETCH(QStringList, centres);
        QCOMPARE(shown(branch, setting), centres);
    }

    void aProjectWhoseHiddenCentresRemainIsNotDeleted()
    {
        // Seen from branch 2, ADMI shows only its branch-0 centres; deleting it must not take
        // the centre of branch 3 that the user cannot see.
        inst->setConfig("FILTRAR CENTROS DE COSTO POR AGENCIA", "SI");
        auto owner = inst->installer().openCompany("EMPRESA");
        owner->exec("update USUARIO set SUCU_ID = 2 where USER_COD = 'AUXILIAR'");
        auto other = inst->login("AUXILIAR", "Aux.2024");
        const QStringList before = stored();
        ProyectosCentros m(other->dm, other->cnt);
        QVERIFY(m.abra());
        QVERIFY(m.filtrado());
        ClientDataSet &p = m.proyectos();
        const int admi = rowOf(p, "PROY_COD", "ADMI");
        ClientDataSet *c = m.centros(admi);
        // Deletes every centre the model shows for ADMI, a set that from branch 2 leaves out
        // ADMI-03.
        while (c->rowCount() > 0)
            c->deleteRow(0);
        p.deleteRow(admi);
        // The save is refused as a whole, so ADMI-01 and ADMI-09 stay stored too, though they were
        // visible and deleted on screen.
        QVERIFY(!m.grabe());
        QCOMPARE(other->prompter.errors().size(), 1);
        QCOMPARE(stored(), before);
        // Puts the filter back off for any later login.
        inst->setConfig("FILTRAR CENTROS DE COSTO POR AGENCIA", "NO");
    }
};

QTEST_GUILESS_MAIN(TestProyectosCentros)
#include "tst_proyectoscentros.moc"
