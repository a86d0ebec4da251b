// Inserts the same rows through the client dataset (one apply) and through a raw prepared
// statement in one transaction, on a fresh embedded database, and prints both times.
//   bench_dataset [--rows N]
#include "app/db/clientdataset.h"
#include "app/db/connection.h"
#include "app/db/sqlscript.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

using namespace kontavo;
using namespace kontavo::db;

namespace {

// Each fresh database gets this one table, so both paths insert into the same shape.
const char *kSchema = R"(
create table MOVIMIENTO (
  MOVI_ID      integer not null primary key,
  MOVI_ENCA_ID integer not null,
  MOVI_CUENTA  varchar(20) not null,
  MOVI_NIT     varchar(20),
  MOVI_DETALLE varchar(60),
  MOVI_DEBITO  numeric(15,2) not null,
  MOVI_CREDITO numeric(15,2) not null,
  MOVI_BASE    numeric(15,2),
  MOVI_FECHA   char(8) not null
))";

// One MOVIMIENTO row's values except MOVI_ENCA_ID, which the callers compute from the row number.
struct Line
{
    int id;
    QString account, nit, detail, date;
    Money debit, credit, base;
};

// line(i) is deterministic, so the raw and dataset paths insert identical rows. For i = 100:
// account "510503" (100 % 97 = 3), NIT 800000100, date "20260517" (month 100 % 12 + 1 = 5, day 100
// % 28 + 1 = 17), debit fromUnits(1370000), credit an empty Money and base fromInteger(100).
Line line(int i)
{
    return {i,
            QStringLiteral("5105%1").arg(i % 97, 2, 10, QLatin1Char('0')),
            QString::number(800000000 + i % 5000),
            QStringLiteral("Pago de nómina y prestaciones %1").arg(i),
            QStringLiteral("2026%1%2").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
            Money::fromUnits(qint64(i) * 137 % 100000000 * 100),
            Money(),
            Money::fromInteger(i % 1000)};
}

std::unique_ptr<Connection> freshDatabase(const QString &path)
{
    auto c = std::make_unique<Connection>();
    c->create({path, QStringLiteral("SYSDBA"), QString(), true, true}); // scratch: no flush per commit
    runScript(*c, QString::fromLatin1(kSchema));
    return c;
}

// The timer covers opening the transaction, preparing the positional statement once, binding by
// index in the order of the insert's column list, and the single commit.
double rawInsert(Connection &c, int rows)
{
    QElapsedTimer t;
    t.start();
    Transaction tr(c);
    Statement s(c, QStringLiteral("insert into MOVIMIENTO (MOVI_ID, MOVI_ENCA_ID, MOVI_CUENTA, MOVI_NIT, MOVI_DETALLE, "
                                  "MOVI_DEBITO, MOVI_CREDITO, MOVI_BASE, MOVI_FECHA) "
                                  "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                Statement::Parameters::Positional);
    for (int i = 1; i <= rows; ++i) {
        const Line l = line(i);
        s.bind(0, l.id);
        // Twenty rows share each header id: i = 1..19 give 1, i = 20..39 give 2.
        s.bind(1, i / 20 + 1);
        s.bind(2, l.account);
        s.bind(3, l.nit);
        s.bind(4, l.detail);
        s.bind(5, QVariant::fromValue(l.debit));
        s.bind(6, QVariant::fromValue(l.credit));
        s.bind(7, QVariant::fromValue(l.base));
        s.bind(8, l.date);
        s.execute(tr);
    }
    tr.commit();
    return double(t.nsecsElapsed()) / 1e9;
}

// Rows are only appended on the client until the single applyUpdates call. The timer also includes
// setting up the dataset.
double datasetInsert(Connection &c, int rows)
{
    QElapsedTimer t;
    t.start();
    ClientDataSet ds(&c);
    ds.setCommandText(QStringLiteral("select * from MOVIMIENTO where MOVI_ENCA_ID = :ENCA"));
    ds.setUpdateTable(QStringLiteral("MOVIMIENTO"));
    ds.openEmpty();
    for (int i = 1; i <= rows; ++i) {
        const Line l = line(i);
        const int r = ds.appendRow();
        // Column indices follow the order in which kSchema declares the columns, since the
        // dataset's query is select *.
        ds.setValue(r, 0, l.id);
        ds.setValue(r, 1, i / 20 + 1);
        ds.setValue(r, 2, l.account);
        ds.setValue(r, 3, l.nit);
        ds.setValue(r, 4, l.detail);
        ds.setValue(r, 5, QVariant::fromValue(l.debit));
        ds.setValue(r, 6, QVariant::fromValue(l.credit));
        ds.setValue(r, 7, QVariant::fromValue(l.base));
        ds.setValue(r, 8, l.date);
    }
    ds.applyUpdates(0);
    return double(t.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The value after --rows goes through toInt, so a non-numeric value yields 0 rows.
    int rows = 100000;
    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--rows"));
    if (at >= 0 && at + 1 < args.size())
        rows = args.at(at + 1).toInt();
    QTemporaryDir dir;
    double raw = 0, dataset = 0;
    qint64 stored = 0;
    {
        auto a = freshDatabase(dir.filePath(QStringLiteral("raw.fdb")));
        raw = rawInsert(*a, rows);
        auto b = freshDatabase(dir.filePath(QStringLiteral("dataset.fdb")));
        dataset = datasetInsert(*b, rows);
        // Only the dataset database is counted, to check that its single apply stored every
        // appended row.
        stored = b->scalar(QStringLiteral("select count(*) from MOVIMIENTO")).toLongLong();
    }
    Connection::shutdownEngine();
    // A short count reports the mismatch and exits with 1 before any timing is printed.
    if (stored != rows) {
        std::fprintf(stderr, "se guardaron %lld filas de %d\n", static_cast<long long>(stored), rows);
        return 1;
    }
    QTextStream out(stdout);
    out << QStringLiteral("| trabajo | filas | segundos | filas/s |\n|---|---:|---:|---:|\n");
    out << QStringLiteral("| insert, sentencia preparada | %1 | %2 | %3 |\n").arg(rows).arg(raw, 0, 'f', 3).arg(rows / raw, 0, 'f', 0);
    out << QStringLiteral("| insert, conjunto de datos (un envío) | %1 | %2 | %3 |\n")
               .arg(rows)
               .arg(dataset, 0, 'f', 3)
               .arg(rows / dataset, 0, 'f', 0);
    // Above 1 means the dataset path was slower: 2.0 s against 1.0 s prints 2.00.
    out << QStringLiteral("razón conjunto/sentencia: %1\n").arg(dataset / raw, 0, 'f', 2);
    return 0;
}
