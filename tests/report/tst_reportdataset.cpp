/*
 * Loads a seeded ledger into MOVIMIENTO in one transaction, opens a client dataset on it that
 * fetches 25 rows per packet, and binds that dataset to the example report in place of in-memory
 * rows. Exporting to text must pull the remaining packets; the test then checks the movement
 * count, the grand totals formatted with pesos and the printed order against the dataset's sort.
 */
#include "app/db/clientdataset.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "app/report/exports.h"
#include "ledger.h"
#include "testdb.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace kontavo;
using namespace kontavo::report;
using namespace kontavo::report::testing;
using kontavo::testing::TestDatabase;

// A report reads a client dataset through its connection: every packet, in the dataset's order,
// with the amounts exact as the database keeps them.
class TestReportDataSet : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    std::vector<LedgerLine> ledger;

private slots:
    void initTestCase()
    {
        // Three accounts, three third parties, twelve lines each: 108 lines with seed 11, so
        // packets of 25 arrive as 25, 50, 75, 100 and 108 rows.
        ledger = makeLedger(3, 3, 12, 11);
        db = std::make_unique<TestDatabase>();
        db->create({kontavo::testing::testDataFile(QStringLiteral("report/data/movimientos.sql"))});
        db::Transaction tr(db->connection());
        db::Statement insert(db->connection(),
                             QStringLiteral("insert into MOVIMIENTO values (:ID, :CUENTA, :NOMCUENTA, :NIT, :NOMTERCERO, "
                                            ":FECHA, :TIPOCOMP, :PREFIJO, :NUMERO, :CONCEPTO, :DEBITO, :CREDITO, "
                                            ":INICIAL, :SALDO)"));
        const QStringList columns = ledgerColumns();
        for (int i = 0; i < int(ledger.size()); ++i) {
            const db::Row row = ledgerRow(ledger[size_t(i)]);
            // IDs follow ledger order, so ordering by ID reproduces the ledger and "ID desc"
            // reverses it.
            insert.bind(QStringLiteral("ID"), i + 1);
            for (int c = 0; c < columns.size(); ++c)
                insert.bind(columns.at(c), row.at(c));
            insert.execute(tr);
        }
        // All inserts are committed once, at the end.
        tr.commit();
    }

    void cleanupTestCase() { db.reset(); }

    void readsEveryPacketInTheDataSetsOrder_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("ascending") << "ID";
        QTest::newRow("descending") << "ID desc";
    }

    void readsEveryPacketInTheDataSetsOrder()
    {
        QFETCH(QString, order);
        db::ClientDataSet ds(&db->connection());
        ds.setCommandText(QStringLiteral("select CUENTA, NOMCUENTA, NIT, NOMTERCERO, FECHA, TIPOCOMP, PREFIJO, NUMERO, "
                                         "CONCEPTO, DEBITO, CREDITO, INICIAL, SALDO from MOVIMIENTO order by ") + order);
        ds.setPacketRecords(25);
        ds.open();
        QCOMPARE(ds.rowCount(), 25); // the first packet only, until the report asks for the rest

        // Starts from an empty run, then rebinding "RAuxiliar" swaps the memory rows for the
        // dataset.
        auto run = exampleRun({});
        run->runner.bind(QStringLiteral("RAuxiliar"), ds);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("auxiliar.txt"));
        QVERIFY(run->runner.exportTo(path, FileFormat::Text));
        // The export must have fetched every packet, leaving the dataset holding all 108 rows.
        QCOMPARE(ds.rowCount(), int(ledger.size()));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        Money debit, credit;
        for (const LedgerLine &l : ledger) {
            debit += l.debito;
            credit += l.credito;
        }
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Movimientos: +%1\n").arg(ledger.size()))));
        // pesos output contains dots, which are escaped so they match only themselves.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("TOTAL GENERAL +%1 +%2").arg(
            QRegularExpression::escape(pesos(debit)), QRegularExpression::escape(pesos(credit))))));

        // The first and the last movement printed are those of the dataset's first and last row.
        const bool ascending = order == QLatin1String("ID");
        const LedgerLine &first = ascending ? ledger.front() : ledger.back();
        const LedgerLine &last = ascending ? ledger.back() : ledger.front();
        QVERIFY(text.indexOf(first.concepto) >= 0);
        // A middle line between the first and last confirms the whole print follows the dataset's
        // order, not only its ends.
        QVERIFY(text.indexOf(first.concepto) < text.indexOf(ledger[ledger.size() / 2].concepto));
        QVERIFY(text.indexOf(ledger[ledger.size() / 2].concepto) < text.indexOf(last.concepto));
        // Third parties and accented names come back from the database unchanged.
        QVERIFY(text.contains(first.nomTercero));
    }
};

QTEST_MAIN(TestReportDataSet)
#include "tst_reportdataset.moc"
