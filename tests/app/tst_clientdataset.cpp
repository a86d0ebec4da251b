/*
 * Exercises ClientDataSet against a freshly created test database: fetching in packets, detail
 * sets nested under each header row, batched saves through applyUpdates, and what a failed save
 * leaves behind in both the database and the pending rows. init creates a new database for every
 * test and cleanup drops it, so rows seeded in one test are never seen by another. The helpers
 * seed headers and lines with direct SQL, open a header data set with two detail sets, and take a
 * text snapshot of every table so that a rolled-back save can be compared with the state before
 * it. DataSetModel is checked as a view over the same data set, both for fetching and for editing
 * amounts as text.
 */
#include "app/db/clientdataset.h"
#include "app/db/datasetmodel.h"
#include "app/db/procedures.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "testdb.h"

#include <QSignalSpy>
#include <QTest>

using namespace kontavo;
using namespace kontavo::db;
using kontavo::testing::TestDatabase;

namespace {
// Wraps decimal text as a Money variant; the parse result is dereferenced unchecked, so only
// literals that parse may be passed.
QVariant mv(const char *text)
{
    return QVariant::fromValue(*Money::parse(QString::fromLatin1(text)));
}

// Ordered by key so row positions follow ENCA_ID, which the tests rely on when they address the
// seeded header as row 0.
const QString kHeaders = QStringLiteral("select ENCA_ID, ENCA_NUMERO, ENCA_TEXTO, ENCA_VALOR from ENCABEZADO "
                                        "order by ENCA_ID");

// Detail named LINEAS: its query takes the master's ENCA_ID as a parameter, it writes to LINEA,
// and the pair maps LINE_ENCA_ID to the master's ENCA_ID; the save test shows that a key set on a
// header then appears in that header's pending lines.
ClientDataSet::Detail linesDetail()
{
    return {QStringLiteral("LINEAS"),
            QStringLiteral("select LINE_ID, LINE_ENCA_ID, LINE_CUENTA, LINE_VALOR, LINE_PORC from LINEA "
                           "where LINE_ENCA_ID = :ENCA_ID order by LINE_ID"),
            QStringLiteral("LINEA"),
            {},
            {{QStringLiteral("LINE_ENCA_ID"), QStringLiteral("ENCA_ID")}}};
}

// Same shape as linesDetail for LINEA_NIIF, giving every header a second, independent set of
// lines.
ClientDataSet::Detail niifDetail()
{
    return {QStringLiteral("NIIF"),
            QStringLiteral("select LINN_ID, LINN_ENCA_ID, LINN_CUENTA, LINN_VALOR from LINEA_NIIF "
                           "where LINN_ENCA_ID = :ENCA_ID order by LINN_ID"),
            QStringLiteral("LINEA_NIIF"),
            {},
            {{QStringLiteral("LINN_ENCA_ID"), QStringLiteral("ENCA_ID")}}};
}

// A snapshot of every table, to tell that a failed save changed nothing.
QString snapshot(Connection &c)
{
    QString out;
    // Each table is read in first-column order so two equal contents give equal text, and the '--'
    // separator keeps a row from silently moving between tables.
    for (const char *sql : {"select * from ENCABEZADO order by 1", "select * from LINEA order by 1",
                            "select * from LINEA_NIIF order by 1"}) {
        const QueryResult r = c.select(QString::fromLatin1(sql));
        for (const Row &row : r.rows) {
            QStringList cells;
            for (const Value &v : row)
                cells << displayText(v);
            out += cells.join(u'|') + u'\n';
        }
        out += QStringLiteral("--\n");
    }
    return out;
}

// Returns the new row index; LINE_ENCA_ID is not set here, and in these tests it is filled from
// the header through the detail link.
int addLine(ClientDataSet *lines, int id, const QString &account, const char *amount)
{
    const int r = lines->appendRow();
    lines->setValue(r, QStringLiteral("LINE_ID"), id);
    lines->setValue(r, QStringLiteral("LINE_CUENTA"), account);
    lines->setValue(r, QStringLiteral("LINE_VALOR"), mv(amount));
    return r;
}
} // namespace

class TestClientDataSet : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    Connection &c() { return db->connection(); }

    // Header id gets the given number and the text 'inicial', plus `lines` lines keyed id*100+i,
    // each worth 10 on account 110505; for example header 1 with 2 lines gets LINE_IDs 101 and
    // 102, which is why a line added later to that header uses 103.
    void seedHeader(int id, const QString &number, int lines)
    {
        c().exec(QStringLiteral("insert into ENCABEZADO (ENCA_ID, ENCA_NUMERO, ENCA_TEXTO) values (:I, :N, 'inicial')"),
                 {{QStringLiteral("I"), id}, {QStringLiteral("N"), number}});
        for (int i = 1; i <= lines; ++i) {
            c().exec(QStringLiteral("insert into LINEA (LINE_ID, LINE_ENCA_ID, LINE_CUENTA, LINE_VALOR) "
                                    "values (:L, :I, '110505', 10)"),
                     {{QStringLiteral("L"), id * 100 + i}, {QStringLiteral("I"), id}});
        }
    }

    // Returns an opened header data set that updates ENCABEZADO and has LINEAS and NIIF attached;
    // tests reach the line sets through detail(row, name).
    std::unique_ptr<ClientDataSet> headers()
    {
        auto ds = std::make_unique<ClientDataSet>(&c());
        ds->setCommandText(kHeaders);
        ds->setUpdateTable(QStringLiteral("ENCABEZADO"));
        ds->addDetail(linesDetail());
        ds->addDetail(niifDetail());
        ds->open();
        return ds;
    }

private slots:
    void init()
    {
        // Built from the ventas.sql data file, so no test sees rows written by another.
        db = std::make_unique<TestDatabase>();
        db->create({testing::testDataFile(QStringLiteral("app/data/ventas.sql"))});
    }
    void cleanup() { db.reset(); }

    void fetchesInPackets()
    {
        seedHeader(1, QStringLiteral("000001"), 0);
        {
            // One transaction and one prepared statement serve all inserts, committed once at the
            // end.
            Transaction tr(c());
            Statement ins(c(), QStringLiteral("insert into LINEA (LINE_ID, LINE_ENCA_ID, LINE_CUENTA, LINE_VALOR) "
                                              "values (:I, 1, '5105', :V)"));
            // 2500 lines whose LINE_VALOR equals LINE_ID, so row 2499 holds 2500 and row 1 holds
            // 2.
            for (int i = 1; i <= 2500; ++i) {
                ins.bind(QStringLiteral("I"), i);
                ins.bind(QStringLiteral("V"), QVariant::fromValue(Money::fromInteger(i)));
                ins.execute(tr);
            }
            tr.commit();
        }
        ClientDataSet ds(&c());
        QCOMPARE(ds.packetRecords(), 1000); // until the configuration says otherwise
        ds.setCommandText(QStringLiteral("select LINE_ID, LINE_VALOR from LINEA order by LINE_ID"));
        // The spy is attached before open so the first packet's afterFetch is counted too.
        QSignalSpy fetched(&ds, &ClientDataSet::afterFetch);
        DataSetModel model(&ds);
        ds.open();
        // open brings in only the first packet of 1000 rows.
        QCOMPARE(ds.rowCount(), 1000);
        QCOMPARE(model.rowCount(), 1000);
        QVERIFY(model.canFetchMore(QModelIndex()));
        // A fetch requested through the model adds the second packet, reaching 2000.
        model.fetchMore(QModelIndex());
        QCOMPARE(model.rowCount(), 2000);
        // The remaining 500 rows arrive in a third packet, so afterFetch fires three times and its
        // third argument is 500.
        ds.fetchMore();
        QCOMPARE(ds.rowCount(), 2500);
        QVERIFY(!ds.canFetchMore());
        QCOMPARE(fetched.size(), 3);
        QCOMPARE(fetched.at(2).at(0).toInt(), 500);
        QCOMPARE(ds.value(2499, QStringLiteral("LINE_VALOR")).value<Money>(), Money::fromInteger(2500));
        // Column 1 is LINE_VALOR; row 1 holds 2, which the model shows with two decimals.
        QCOMPARE(model.data(model.index(1, 1)).toString(), QStringLiteral("2.00"));
    }

    void savesHeaderAndBothLineSetsInOneBatch()
    {
        seedHeader(1, QStringLiteral("000001"), 2);
        auto ds = headers();
        QCOMPARE(ds->rowCount(), 1);

        // Changes to the stored header: its text, one line changed, one deleted, one added.
        ds->setValue(0, QStringLiteral("ENCA_TEXTO"), QStringLiteral("Pagó Ñandú & Cía. O'Brien"));
        ClientDataSet *lines1 = ds->detail(0, QStringLiteral("LINEAS"));
        QCOMPARE(lines1->rowCount(), 2);
        lines1->setValue(0, QStringLiteral("LINE_VALOR"), mv("-12.35"));
        lines1->deleteRow(1);
        addLine(lines1, 103, QStringLiteral("2408"), "0.01");

        // A new header with lines in both sets; its key comes from the identifier procedure.
        const int r = ds->appendRow();
        ds->setValue(r, QStringLiteral("ENCA_NUMERO"), QStringLiteral("000002"));
        ClientDataSet *lines2 = ds->detail(r, QStringLiteral("LINEAS"));
        ClientDataSet *niif2 = ds->detail(r, QStringLiteral("NIIF"));
        addLine(lines2, 201, QStringLiteral("1105"), "1000000.50");
        addLine(lines2, 202, QStringLiteral("4135"), "-1000000.50");
        const int n = niif2->appendRow();
        niif2->setValue(n, QStringLiteral("LINN_ID"), 1);
        niif2->setValue(n, QStringLiteral("LINN_CUENTA"), QStringLiteral("N1105"));
        niif2->setValue(n, QStringLiteral("LINN_VALOR"), mv("7.77"));
        c().exec(QStringLiteral("set generator GEN_ENCA to 1")); // header 1 is taken
        const qint64 id = nextId(c(), QStringLiteral("ENCA"));
        ds->setValue(r, QStringLiteral("ENCA_ID"), id); // the key follows into the pending lines
        QCOMPARE(lines2->value(1, QStringLiteral("LINE_ENCA_ID")).toLongLong(), id);
        QCOMPARE(niif2->value(0, QStringLiteral("LINN_ENCA_ID")).toLongLong(), id);

        QCOMPARE(ds->pendingCount(), 8);
        // Zero is returned here; withoutErrorLimitEveryRowIsTried gets 1 back when one row fails.
        QCOMPARE(ds->applyUpdates(0), 0);
        QCOMPARE(ds->pendingCount(), 0);

        const QueryResult h = c().select(QStringLiteral("select ENCA_ID, ENCA_TEXTO from ENCABEZADO order by 1"));
        QCOMPARE(h.rows.size(), 2);
        // Non-ASCII letters, an ampersand and a single quote must come back unchanged.
        QCOMPARE(h.rows[0][1].toString(), QStringLiteral("Pagó Ñandú & Cía. O'Brien"));
        QCOMPARE(h.rows[1][0].toLongLong(), id);
        const QueryResult l =
            c().select(QStringLiteral("select LINE_ID, LINE_ENCA_ID, LINE_VALOR from LINEA order by 1"));
        // Rows 101 (changed), 103, 201 and 202; 102 was deleted, so 103 sits at index 1 and 202 at
        // index 3.
        QCOMPARE(l.rows.size(), 4);
        QCOMPARE(l.rows[0][2].value<Money>(), *Money::parse(u"-12.35"));
        QCOMPARE(l.rows[1][0].toInt(), 103);
        QCOMPARE(l.rows[3][2].value<Money>(), *Money::parse(u"-1000000.50"));
        QCOMPARE(c().scalar(QStringLiteral("select sum(LINN_VALOR) from LINEA_NIIF where LINN_ENCA_ID = :I"),
                            {{QStringLiteral("I"), id}})
                     .value<Money>(),
                 *Money::parse(u"7.77"));

        // Deleting a stored header takes its lines with it, in the same save.
        const int row1 = 0;
        ds->deleteRow(row1);
        QCOMPARE(ds->applyUpdates(0), 0);
        QCOMPARE(c().scalar(QStringLiteral("select count(*) from LINEA where LINE_ENCA_ID = 1")).toInt(), 0);
        QCOMPARE(c().scalar(QStringLiteral("select count(*) from ENCABEZADO")).toInt(), 1);
    }

    void firstErrorRollsBackEverythingAndKeepsRowsPending()
    {
        seedHeader(1, QStringLiteral("000001"), 1);
        // Taken before any edit, so it also covers the change to the stored header.
        const QString before = snapshot(c());
        auto ds = headers();
        ds->setValue(0, QStringLiteral("ENCA_TEXTO"), QStringLiteral("cambiado"));
        const char *numbers[] = {"000010", "000011", "000001"}; // the third collides
        // Headers 10, 11 and 12 are appended at rows 1 to 3, each with one line numbered 1000 to
        // 1002.
        for (int i = 0; i < 3; ++i) {
            const int r = ds->appendRow();
            ds->setValue(r, QStringLiteral("ENCA_ID"), 10 + i);
            ds->setValue(r, QStringLiteral("ENCA_NUMERO"), QString::fromLatin1(numbers[i]));
            addLine(ds->detail(r, QStringLiteral("LINEAS")), 1000 + i, QStringLiteral("1105"), "1.00");
        }
        QSignalSpy errors(ds.get(), &ClientDataSet::updateError);
        // Seven pending changes: the edited header, three new headers and their three lines.
        const int pending = ds->pendingCount();
        try {
            // With a limit of 0 the first failure ends the save and throws.
            ds->applyUpdates(0);
            QFAIL("the duplicate number was saved");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("attempt to store duplicate value")), qPrintable(e.message()));
            QVERIFY(e.message().contains(QStringLiteral("'000001'")));
        }
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.at(0).at(0).toInt(), 3); // the row as the user sees it
        // The edit to header 1 and the inserts of headers 10 and 11 were undone along with the
        // failing one.
        QCOMPARE(snapshot(c()), before);
        QCOMPARE(ds->pendingCount(), pending);
        QCOMPARE(ds->rowState(3), ClientDataSet::RowState::Inserted);
        // The failing row keeps the key it was given, so it can be saved again without
        // renumbering.
        QCOMPARE(ds->value(3, QStringLiteral("ENCA_ID")).toInt(), 12);
        QCOMPARE(ds->rowState(0), ClientDataSet::RowState::Modified);

        // Mended on screen, the same rows save whole.
        ds->setValue(3, QStringLiteral("ENCA_NUMERO"), QStringLiteral("000012"));
        QCOMPARE(ds->applyUpdates(0), 0);
        // One seeded header plus three new ones, and one seeded line plus three new ones.
        QCOMPARE(c().scalar(QStringLiteral("select count(*) from ENCABEZADO")).toInt(), 4);
        QCOMPARE(c().scalar(QStringLiteral("select count(*) from LINEA")).toInt(), 4);
    }

    void errorInANestedLineRollsBackTheHeaderToo()
    {
        auto ds = headers();
        const QString before = snapshot(c());
        const int r = ds->appendRow();
        ds->setValue(r, QStringLiteral("ENCA_ID"), 5);
        ds->setValue(r, QStringLiteral("ENCA_NUMERO"), QStringLiteral("000005"));
        ClientDataSet *lines = ds->detail(r, QStringLiteral("LINEAS"));
        addLine(lines, 1, QStringLiteral("1105"), "1");
        addLine(lines, 2, QStringLiteral("1105"), "1");
        addLine(lines, 1, QStringLiteral("2205"), "-2"); // same key as the first line
        // The spy watches the detail set, which reports the duplicate line key itself.
        QSignalSpy lineErrors(lines, &ClientDataSet::updateError);
        // The duplicate line makes the whole save throw, header included.
        QVERIFY_THROWS_EXCEPTION(DbError, ds->applyUpdates(0));
        QCOMPARE(lineErrors.size(), 1);
        QCOMPARE(snapshot(c()), before);
        QCOMPARE(lines->rowCount(), 3);
        // The new header and its three lines are all still pending.
        QCOMPARE(ds->pendingCount(), 4);
    }

    void withoutErrorLimitEveryRowIsTried()
    {
        seedHeader(1, QStringLiteral("000001"), 0);
        auto ds = headers();
        const char *numbers[] = {"000020", "000001", "000022"};
        for (int i = 0; i < 3; ++i) {
            const int r = ds->appendRow();
            ds->setValue(r, QStringLiteral("ENCA_ID"), 20 + i);
            ds->setValue(r, QStringLiteral("ENCA_NUMERO"), QString::fromLatin1(numbers[i]));
        }
        // All three inserts are tried; only the one numbered 000001 collides, so one error is
        // returned while headers 20 and 22 are stored.
        QCOMPARE(ds->applyUpdates(-1), 1);
        QCOMPARE(c().scalar(QStringLiteral("select count(*) from ENCABEZADO")).toInt(), 3);
        // Rows 1 and 3 were saved and count as stored, while row 2 stays Inserted and is the only
        // change still pending.
        QCOMPARE(ds->rowState(1), ClientDataSet::RowState::Unchanged);
        QCOMPARE(ds->rowState(2), ClientDataSet::RowState::Inserted);
        QCOMPARE(ds->rowState(3), ClientDataSet::RowState::Unchanged);
        QCOMPARE(ds->pendingCount(), 1);
    }

    void rowChangedByAnotherWorkstationIsReported()
    {
        seedHeader(1, QStringLiteral("000001"), 0);
        auto ds = headers();
        // A second connection stands in for another workstation and deletes the header behind the
        // data set's back.
        auto other = db->openAnother();
        other->exec(QStringLiteral("delete from ENCABEZADO where ENCA_ID = 1"));
        ds->setValue(0, QStringLiteral("ENCA_TEXTO"), QStringLiteral("tarde"));
        // Updating a row that no longer exists throws, and the edit stays Modified so it can be
        // retried.
        QVERIFY_THROWS_EXCEPTION(DbError, ds->applyUpdates(0));
        QCOMPARE(ds->rowState(0), ClientDataSet::RowState::Modified);
    }

    void discardedChangesLeaveTheStoredRows()
    {
        seedHeader(1, QStringLiteral("000001"), 2);
        auto ds = headers();
        ds->setValue(0, QStringLiteral("ENCA_TEXTO"), QStringLiteral("otro"));
        ds->detail(0, QStringLiteral("LINEAS"))->deleteRow(0);
        ds->appendRow();
        // Reverts the header text, restores the deleted line and drops the appended row.
        ds->cancelUpdates();
        QCOMPARE(ds->rowCount(), 1);
        QCOMPARE(ds->value(0, QStringLiteral("ENCA_TEXTO")).toString(), QStringLiteral("inicial"));
        QCOMPARE(ds->detail(0, QStringLiteral("LINEAS"))->rowCount(), 2);
        QCOMPARE(ds->pendingCount(), 0);
    }

    void editingRulesRaiseTheirEvents()
    {
        seedHeader(1, QStringLiteral("000001"), 0);
        auto ds = headers();
        ds->setReadOnly(true);
        QSignalSpy editErrors(ds.get(), &ClientDataSet::editError);
        QSignalSpy deleteErrors(ds.get(), &ClientDataSet::deleteError);
        // Column 2 is ENCA_TEXTO in the header query; editing and deleting each throw and raise
        // their own signal once.
        QVERIFY_THROWS_EXCEPTION(DbError, ds->setValue(0, 2, QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(DbError, ds->deleteRow(0));
        QCOMPARE(editErrors.size(), 1);
        QCOMPARE(deleteErrors.size(), 1);

        ds->setReadOnly(false);
        ds->setRequired(QStringLiteral("ENCA_TEXTO"), true);
        QSignalSpy postErrors(ds.get(), &ClientDataSet::postError);
        const int r = ds->appendRow();
        ds->setValue(r, QStringLiteral("ENCA_ID"), 2);
        ds->setValue(r, QStringLiteral("ENCA_NUMERO"), QStringLiteral("000002"));
        // post refuses the row because the required ENCA_TEXTO was never set.
        QVERIFY(!ds->post(r));
        // The unposted row is checked again when saving, so the save throws as well.
        QVERIFY_THROWS_EXCEPTION(DbError, ds->applyUpdates(0));
        // At least one postError; its second argument names the missing field.
        QVERIFY(postErrors.size() >= 1);
        QVERIFY(postErrors.at(0).at(1).toString().contains(QStringLiteral("ENCA_TEXTO")));
        // Only the seeded header is stored.
        QCOMPARE(c().scalar(QStringLiteral("select count(*) from ENCABEZADO")).toInt(), 1);
    }

    void modelEditsAmountsAsText()
    {
        seedHeader(1, QStringLiteral("000001"), 1);
        auto ds = headers();
        ClientDataSet *lines = ds->detail(0, QStringLiteral("LINEAS"));
        DataSetModel model(lines);
        const QModelIndex amount = model.index(0, lines->fieldIndex(QStringLiteral("LINE_VALOR")));
        // Amount text goes through Money parsing, so a plain decimal is accepted.
        QVERIFY(model.setData(amount, QStringLiteral("1234.5")));
        // A comma is not accepted, and the amount keeps 1234.5.
        QVERIFY(!model.setData(amount, QStringLiteral("12,34.5")));
        // Stored amounts are shown with two decimals.
        QCOMPARE(model.data(amount).toString(), QStringLiteral("1234.50"));
        ds->applyUpdates(0);
        QCOMPARE(c().scalar(QStringLiteral("select LINE_VALOR from LINEA")).value<Money>(), *Money::parse(u"1234.5"));
    }
};

// The tests run without a GUI application object.
QTEST_GUILESS_MAIN(TestClientDataSet)
#include "tst_clientdataset.moc"
