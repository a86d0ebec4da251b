/*
 * Seeds one reference of each kind that should protect its target: a statutory and an
 * international voucher line, a statutory and an international opening balance, and a voucher
 * header that names only a third party. Each reference has its own third party, and most have
 * their own project. Third party 900100009 and project LIBR stay unreferenced as the control
 * cases. One test deletes third parties straight through SQL and feeds the error through
 * ManejarError as the screen does. The other edits the centres model and checks grabe's refusal,
 * the prompt and that CENTROS is unchanged.
 */
#include "app/db/clientdataset.h"
#include "app/db/procedures.h"
#include "catalog/centros/proyectoscentros.h"
#include "testinstallation.h"

#include <QTest>

using namespace kontavo;
using namespace kontavo::catalog;
using namespace kontavo::db;

// Movements and opening balances protect the third parties, projects and centres they name:
// the register's delete and the centres screen's batch are refused in the user's words and
// change nothing.
class TestReferencias : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::TestInstallation> inst;
    std::unique_ptr<testing::TestInstallation::Session> s;
    // Shared counter for header keys and opening-balance items, bumped before each insert so no
    // key repeats; the header number is the counter padded to six digits, so 3 gives 000003.
    int consec = 0;

    Connection &db() { return s->dm.kontavo(); }
    int count(const QString &sql) { return db().scalar(sql).toInt(); }
    // Text of the error the statement raised, empty when it went through.
    QString refusal(const QString &sql, const QVariantHash &params = {})
    {
        return testing::refusal(db(), sql, params);
    }
    // Writes a header with type NC and prefix 01, then one debit line of 1000 to account 110505 in
    // the given detail table, naming the third party, project and centre given.
    void voucherLine(const QString &table, const QVariant &nit, const QVariant &project,
                     const QVariant &centre)
    {
        ++consec;
        db().exec(
            "insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA) "
            "values (:C, 'NC', '01', :N, '20240315')",
            {{"C", consec}, {"N", QString::number(consec).rightJustified(6, u'0')}});
        db().exec("insert into " + table +
                      " (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, TERC_NIT, PROY_COD, "
                      "CENT_COD) values (:C, 1, '110505', 1000, :T, :P, :K)",
                  {{"C", consec}, {"T", nit}, {"P", project}, {"K", centre}});
    }
    // Same for an opening-balance table; project and centre may be null QVariants.
    void openingBalance(const QString &table, const QVariant &nit, const QVariant &project,
                        const QVariant &centre)
    {
        ++consec;
        db().exec("insert into " + table +
                      " (SAIN_ITEM, CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, SAIN_DEBITO) "
                      "values (:I, '110505', :T, :P, :K, 500)",
                  {{"I", consec}, {"T", nit}, {"P", project}, {"K", centre}});
    }

private slots:
    void initTestCase()
    {
        inst = std::make_unique<testing::TestInstallation>();
        inst->installer().setUser(
            {"AUXILIAR", "Ana Auxiliar", "Aux.2024", false, {}, {10, 11, 12, 20, 30, 80}});
        s = inst->login("AUXILIAR", "Aux.2024");
        QVERIFY(s->loggedIn);
        auto owner = inst->installer().openCompany("EMPRESA");
        // The account must exist before COPIA_CUENTAS_NIIF runs and before any line or balance
        // names it.
        StoredProcedure create(*owner, "CREE_CUENTA_PUC");
        create.setParam("CUENTA", QString("110505"));
        create.execute();
        StoredProcedure(*owner, "COPIA_CUENTAS_NIIF").execute();
        owner->exec(
            "insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('NC', 'NOTAS DE CONTABILIDAD')");
        owner->exec("insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF) values ('NC', '01')");
        for (const char *nit : {"900100001", "900100002", "900100003", "900100004", "900100005", "900100009"})
            db().exec("insert into TERCEROS (TERC_NIT, TERC_NOM) values (:N, 'TERCERO ' || :N)",
                      {{"N", nit}});
        // Each project gets a single centre 01, so row 0 of its centre set is that centre in
        // aCentreInUseKeepsItsKey.
        for (const char *p : {"LINE", "NIIF", "SALD", "LIBR"}) {
            db().exec("insert into PROYECTOS (PROY_COD, PROY_NOM) values (:P, 'Proyecto ' || :P)",
                      {{"P", p}});
            db().exec("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values (:P, '01', 'Centro')",
                      {{"P", p}});
        }
        voucherLine("COMPROBANTE_DETALLE", "900100001", "LINE", "01");
        voucherLine("COMPROBANTE_DETALLE_NIIF", "900100002", "NIIF", "01");
        openingBalance("SALDOS_INICIALES", "900100003", "SALD", "01");
        // This balance names no project or centre, so it protects only third party 900100004.
        openingBalance("SALDOS_INICIALES_NIIF", "900100004", QVariant(), QVariant());
        // A voucher whose header names the third party (its lines name none).
        ++consec;
        // The header takes a fixed number and consec 5, the value after the four inserts above.
        db().exec(
            "insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
            "TERC_NIT) values (:C, 'NC', '01', '900000', '20240316', '900100005')",
            {{"C", consec}});
    }
    void cleanupTestCase() { s.reset(); }
    void init() { s->prompter.log.clear(); }

    // An empty message marks the one NIT expected to be deleted.
    void aThirdPartyInUseIsNotDeleted_data()
    {
        QTest::addColumn<QString>("nit");
        QTest::addColumn<QString>("message");
        const QString moves = "El tercero tiene movimientos registrados.";
        QTest::newRow("statutory line") << "900100001" << moves;
        QTest::newRow("international line") << "900100002" << moves;
        QTest::newRow("voucher header") << "900100005" << moves;
        QTest::newRow("opening balance") << "900100003"
                                         << "El tercero tiene saldos iniciales registrados.";
        QTest::newRow("international opening balance") << "900100004"
                                                       << "El tercero tiene saldos iniciales registrados.";
        QTest::newRow("unused: deleted") << "900100009"
                                         << "";
    }
    void aThirdPartyInUseIsNotDeleted()
    {
        QFETCH(QString, nit);
        QFETCH(QString, message);
        // The register's delete, then the error path as the screen calls it.
        const QString why = refusal("delete from terceros where terc_nit = :NIT", {{"NIT", nit}});
        // existe_nit must be true exactly when the delete was refused, so the unused NIT is really
        // gone.
        QCOMPARE(s->ter.existe_nit(nit), !message.isEmpty());
        if (message.isEmpty()) {
            QVERIFY2(why.isEmpty(), qPrintable(why));
            return;
        }
        QVERIFY2(why.contains(message), qPrintable(why));
        // Passes the refusal through the handler the screen uses; exactly one error prompt must
        // carry the same message.
        s->dm.ManejarError(nullptr, DbError(why));
        QCOMPARE(s->prompter.errors().size(), 1);
        QVERIFY2(s->prompter.errors().first().contains(message), qPrintable(s->prompter.errors().first()));
        // Nor can its NIT change under the movements.
        QVERIFY(!refusal("update TERCEROS set TERC_NIT = '1' where TERC_NIT = :N", {{"N", nit}}).isEmpty());
    }

    void aCentreInUseKeepsItsKey_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("change"); // delete, recode, reproject, project
        QTest::addColumn<QString>("message");
        const QString moves = "El centro de costo tiene movimientos registrados.";
        const QString balances = "El centro de costo tiene saldos iniciales registrados.";
        // Every row runs on the same data: each refused batch leaves CENTROS as it was, and the
        // one accepted delete, of LIBR, comes last.
        QTest::newRow("delete, voucher line") << "LINE"
                                              << "delete" << moves;
        QTest::newRow("delete, NIIF line") << "NIIF"
                                           << "delete" << moves;
        QTest::newRow("delete, opening balance") << "SALD"
                                                 << "delete" << balances;
        QTest::newRow("new centre code") << "LINE"
                                         << "recode" << moves;
        QTest::newRow("new project code") << "LINE"
                                          << "reproject" << moves;
        QTest::newRow("new project code, balances") << "SALD"
                                                    << "reproject" << balances;
        QTest::newRow("project deleted with its centres") << "NIIF"
                                                          << "project" << moves;
        QTest::newRow("unused centre: deleted") << "LIBR"
                                                << "delete"
                                                << "";
    }
    void aCentreInUseKeepsItsKey()
    {
        QFETCH(QString, project);
        QFETCH(QString, change);
        QFETCH(QString, message);
        // Firebird's list() joins the ordered keys into one string, a snapshot that is compared
        // after a refusal.
        const QString before =
            db().scalar("select list(PROY_COD || '-' || CENT_COD) from (select * from CENTROS order by 1, 2)")
                .toString();
        ProyectosCentros m(s->dm, s->cnt);
        QVERIFY(m.abra());
        ClientDataSet &p = m.proyectos();
        int row = -1;
        // The loop keeps the last match; if none matches, row stays -1 and the QVERIFY stops this
        // data row.
        for (int r = 0; r < p.rowCount(); ++r)
            if (p.value(r, "PROY_COD").toString() == project)
                row = r;
        QVERIFY(row >= 0);
        ClientDataSet *c = m.centros(row);
        // Row 0 is the project's only centre. reproject changes the project's own code, which
        // would carry its centres to OTRO, so a refusal names the centre's movements or balances.
        if (change == "delete")
            c->deleteRow(0);
        else if (change == "recode")
            c->setValue(0, "CENT_COD", "99");
        else if (change == "reproject")
            p.setValue(row, "PROY_COD", "OTRO");
        else {
            // Removes the centre first and then the project, the order the database requires.
            c->deleteRow(0);
            p.deleteRow(row);
        }
        const bool stored = m.grabe();
        // The batch is saved exactly when no message is expected.
        QCOMPARE(stored, message.isEmpty());
        if (stored)
            return;
        QCOMPARE(s->prompter.errors().size(), 1);
        QVERIFY2(s->prompter.errors().first().contains(message), qPrintable(s->prompter.errors().first()));
        QCOMPARE(
            db().scalar("select list(PROY_COD || '-' || CENT_COD) from (select * from CENTROS order by 1, 2)")
                .toString(),
            before);
        // A refused batch stays pending on the model.
        QVERIFY(m.pendientes());
    }
};

QTEST_GUILESS_MAIN(TestReferencias)
#include "tst_referencias.moc"
