// The grid over a client dataset of a real embedded database: rows fetched in packets, exact
// NUMERIC amounts, the database itself as the oracle for sums and counts.
#include "app/db/clientdataset.h"
#include "app/db/datasetmodel.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "app/grid/datagrid.h"
#include "app/grid/gridproxy.h"
#include "app/session/prompter.h"
#include "gridfixture.h"
#include "testdb.h"

#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace kontavo;
using namespace kontavo::db;
using kontavo::testing::TestDatabase;

namespace {

// With packets of 1000 the first open holds only 1000 of the 2500 rows (1000, 1000, 500), so a
// test can tell from rowCount whether a feature made the dataset fetch further packets.
constexpr int kRows = 2500; // three packets of the default 1000

// The two NUMERIC scales, 2 and 4 decimals, are what amountsShowTheirColumnsScale expects the grid
// to show per column.
const char *kSchema = "create table MOVIMIENTO (\n"
                      "  MOVI_ID     integer not null primary key,\n"
                      "  MOVI_NOMBRE varchar(60),\n"
                      "  MOVI_VALOR  numeric(15,2),\n"
                      "  MOVI_PORC   numeric(15,4)\n"
                      ");\n";

// Indexes follow the select list in init, not the table definition.
enum Column { Id, Nombre, Valor, Porc };

} // namespace

class TestDataGridDb : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<ClientDataSet> ds;
    std::unique_ptr<DataSetModel> model;
    std::unique_ptr<DataGrid> grid;

    // `where` is appended verbatim after the table name, so an empty string sums the whole table;
    // coalesce turns the NULL sum of a condition that matches no rows into 0.
    Money sqlSum(const QString &where = QString())
    {
        const QueryResult r = db->connection().select("select coalesce(sum(MOVI_VALOR), 0) from MOVIMIENTO " + where);
        return r.rows.at(0).at(0).value<Money>();
    }
    int sqlCount(const QString &where = QString())
    {
        return db->connection().select("select count(*) from MOVIMIENTO " + where).rows.at(0).at(0).toInt();
    }

private slots:
    // Runs once: all rows go in inside one transaction, committed after the last insert, so every
    // test sees the full table.
    void initTestCase()
    {
        testing::shutDownEngineAtExit();
        db = std::make_unique<TestDatabase>();
        db->create({QString::fromLatin1(kSchema)});
        Transaction tr(db->connection());
        Statement ins(db->connection(), "insert into MOVIMIENTO values (:I, :N, :V, :P)");
        for (int i = 1; i <= kRows; ++i) {
            ins.bind("I", i);
            // Zero-padded to four digits, e.g. i = 7 gives "Compañía Ñandú 0007", so names sort
            // like their ids.
            ins.bind("N", QString("Compañía Ñandú %1").arg(i, 4, 10, QChar('0')));
            // Signs and cents that a binary sum would get wrong.
            ins.bind("V", QVariant::fromValue(Money::fromUnits((i % 7 == 0 ? -1 : 1) * qint64(i) * 1010100)));
            // i x 3 + 1 units, e.g. i = 7 gives 22 units, shown as 0,0022 in the four-decimal
            // column.
            ins.bind("P", QVariant::fromValue(Money::fromUnits(i * 3 + 1)));
            ins.execute(tr);
        }
        tr.commit();
    }
    // Each test gets a fresh dataset. The model is built before open, and open reads only the
    // first packet, so each test starts at 1000 rows.
    void init()
    {
        ds = std::make_unique<ClientDataSet>(&db->connection());
        ds->setPacketRecords(1000);
        ds->setCommandText("select MOVI_ID, MOVI_NOMBRE, MOVI_VALOR, MOVI_PORC from MOVIMIENTO order by MOVI_ID");
        model = std::make_unique<DataSetModel>(ds.get());
        ds->open();
        grid = std::make_unique<DataGrid>();
        grid->setModel(model.get());
        grid->resize(700, 400);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    }
    // View first, then model, then dataset, so nothing still points at a destroyed object.
    void cleanup()
    {
        grid.reset();
        model.reset();
        ds.reset();
    }
    void cleanupTestCase() { db.reset(); }

    void footerSumFetchesEveryPacketAndMatchesTheDatabase()
    {
        QCOMPARE(ds->rowCount(), 1000);
        // Summing needs every row, so setting the footer fetches the two remaining packets: 1000
        // rows before, 2500 after.
        grid->setFooterSum(Valor);
        QCOMPARE(ds->rowCount(), kRows);
        QCOMPARE(grid->footerSum(Valor), sqlSum());
        // A reload brings the rows again and the footer with them.
        ds->close();
        // After reopening only the first packet would be read, yet all rows come back, so the
        // footer sum set earlier still forces the full fetch.
        ds->open();
        QCOMPARE(ds->rowCount(), kRows);
        QCOMPARE(grid->footerSum(Valor), sqlSum());
    }

    void filteredFooterMatchesTheSameConditionInSql_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("where");
        // The grid's filter uses '.' for thousands, as in its display; the SQL beside it is the
        // same condition.
        QTest::newRow("greater") << ">1.000.000" << "where MOVI_VALOR > 1000000";
        QTest::newRow("negative") << "<0" << "where MOVI_VALOR < 0";
        QTest::newRow("at most, plain notation") << "<=12345.67" << "where MOVI_VALOR <= 12345.67";
    }
    void filteredFooterMatchesTheSameConditionInSql()
    {
        QFETCH(QString, filter);
        QFETCH(QString, where);
        grid->setFooterSum(Valor);
        grid->setFiltersVisible(true);
        gridtest::typeText(grid->filterEdit(Valor), filter);
        QCOMPARE(grid->visibleRowCount(), sqlCount(where));
        QCOMPARE(grid->footerSum(Valor), sqlSum(where));
        // Filtering works in the grid's proxy: the dataset keeps all the rows the footer sum
        // fetched.
        QCOMPARE(ds->rowCount(), kRows); // filtering leaves the dataset alone
    }

    void amountsShowTheirColumnsScale()
    {
        const auto shown = [&](int row, int column) {
            return grid->proxy()->index(row, column).data(Qt::DisplayRole).toString();
        };
        // Row 7: -7 x 101.01 = -707.07; percentage 0.0022.
        QCOMPARE(shown(6, Valor), QString("-707,07"));
        QCOMPARE(shown(6, Porc), QString("0,0022"));
        QCOMPARE(shown(999, Valor), QString("101.010,00"));
        QCOMPARE(shown(0, Nombre), QString("Compañía Ñandú 0001"));
    }

    void searchFetchesFurtherPacketsUntilItFinds()
    {
        QCOMPARE(ds->rowCount(), 1000);
        grid->view()->setCurrentIndex(grid->proxy()->index(0, Nombre));
        grid->view()->setFocus();
        // The typed text has no accents or capitals, yet it must match "Compañía Ñandú 2400", the
        // first name of that form; its row lies in the third packet, so the search has to fetch
        // two more.
        gridtest::typeText(grid->view(), "compania nandu 24");
        QCOMPARE(grid->currentRow(), 2399);
        // Column 0 of the dataset is MOVI_ID: the grid row found is the dataset row with id 2400.
        QCOMPARE(ds->value(2399, 0).toInt(), 2400);
    }

    void exportOfAllRowsReadsTheRestOfTheDataset()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("movimientos.csv");
        QVERIFY(grid->exportTo(path, grid::ExportFormat::Csv));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // mid(3) drops the UTF-8 byte order mark before splitting on CRLF.
        const QStringList lines = QString::fromUtf8(f.readAll().mid(3)).split("\r\n", Qt::SkipEmptyParts);
        // Header plus every row, although only the first packet had been fetched before the
        // export.
        QCOMPARE(lines.size(), kRows + 1);
        // CSV amounts are machine-readable: '.' decimals and no grouping, unlike the grid's
        // display.
        QCOMPARE(lines.at(7), QString("7,Compañía Ñandú 0007,-707.07,0.0022"));
        Money total;
        for (const QString &line : lines.mid(1))
            total += *Money::parse(line.section(',', 2, 2));
        QCOMPARE(total, sqlSum());
    }
};

QTEST_MAIN(TestDataGridDb)
#include "tst_datagrid_db.moc"
