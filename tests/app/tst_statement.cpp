/*
 * Exercises statements, parameters, data types, server errors, stored procedures and transactions
 * against a database rebuilt for every test. init creates it from ventas.sql and cleanup destroys
 * it, so no rows carry over between tests. The m and mv helpers turn decimal literals into Money
 * values and Money-holding QVariants for binding and comparison.
 */
#include "app/db/procedures.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "testdb.h"

#include <QDateTime>
#include <QTest>

using namespace kontavo;
using namespace kontavo::db;
using kontavo::testing::TestDatabase;

namespace {
Money m(const char *text)
{
    // Dereferences the parse result without a check, so callers must pass a valid decimal literal.
    return *Money::parse(QString::fromLatin1(text));
}
QVariant mv(const char *text)
{
    return QVariant::fromValue(m(text));
}
} // namespace

class TestStatement : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

private slots:
    void init()
    {
        db = std::make_unique<TestDatabase>();
        db->create({testing::testDataFile(QStringLiteral("app/data/ventas.sql"))});
    }
    void cleanup() { db.reset(); }

    void textsRoundTripUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("apostrophe") << QStringLiteral("O'Brien");
        QTest::newRow("eñe and accent") << QStringLiteral("Ñandú");
        QTest::newRow("upper accent") << QStringLiteral("CÓDIGO");
        QTest::newRow("sql-looking") << QStringLiteral("x'); delete from TEXTOS; --");
        QTest::newRow("leading spaces kept") << QStringLiteral("  a");
        // An empty but non-null string, which must come back as empty text in both columns.
        QTest::newRow("empty") << QString(QStringLiteral(""));
    }
    void textsRoundTripUnchanged()
    {
        QFETCH(QString, text);
        Connection &c = db->connection();
        // The short column receives only the first 10 characters and the long one the text twice.
        // Both go in as bound parameters, so quotes and SQL-like text are stored literally.
        c.exec(QStringLiteral("insert into TEXTOS (TEXT_ID, TEXT_CORTO, TEXT_LARGO) values (1, :T, :L)"),
               {{QStringLiteral("T"), text.left(10)}, {QStringLiteral("L"), text + text}});
        const QueryResult r = c.select(QStringLiteral("select TEXT_CORTO, TEXT_LARGO from TEXTOS where TEXT_CORTO = :T"),
                                       {{QStringLiteral("T"), text.left(10)}});
        QCOMPARE(r.rows.size(), 1);
        QCOMPARE(r.rows[0][0].toString(), text.left(10));
        QCOMPARE(r.rows[0][1].toString(), text + text);
        // A single row shows the SQL-looking text was stored, not run.
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from TEXTOS")).toLongLong(), 1);
    }

    void numericsComeBackExactly_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("rate");
        // The largest values of a 15,2 amount and of a rate with 4 decimals, then negatives, a
        // small amount and zero; each must read back equal to what was bound.
        QTest::newRow("largest 15,2") << "9999999999999.99" << "99999999999.9999";
        QTest::newRow("negative cents") << "-12.35" << "-0.0001";
        QTest::newRow("tenth of a cent rounds on store") << "0.07" << "19.0000";
        QTest::newRow("zero") << "0" << "0";
    }
    void numericsComeBackExactly()
    {
        QFETCH(QString, amount);
        QFETCH(QString, rate);
        Connection &c = db->connection();
        const Money a = *Money::parse(amount);
        const Money r = *Money::parse(rate);
        c.exec(QStringLiteral("insert into TEXTOS (TEXT_ID, TEXT_SUMA, TEXT_TASA) values (1, :A, :R)"),
               {{QStringLiteral("A"), QVariant::fromValue(a)}, {QStringLiteral("R"), QVariant::fromValue(r)}});
        const QueryResult res = c.select(QStringLiteral("select TEXT_SUMA, TEXT_TASA, TEXT_SUMA * 3 from TEXTOS"));
        QCOMPARE(res.rows[0][0].value<Money>(), a);
        QCOMPARE(res.rows[0][1].value<Money>(), r);
        // The server's product of the column by 3 must equal Money's own a * 3. The field metadata
        // must report Numeric, with scale 4 for the rate.
        QCOMPARE(res.rows[0][2].value<Money>(), a * 3);
        QCOMPARE(res.fields[0].type, FieldType::Numeric);
        QCOMPARE(res.fields[1].scale, 4);
    }

    void amountsAreRoundedToTheColumnByTheServer()
    {
        Connection &c = db->connection();
        // -1.005 has one more decimal than the column keeps. The server rounds it to -1.01, away
        // from zero at the half.
        c.exec(QStringLiteral("insert into TEXTOS (TEXT_ID, TEXT_SUMA) values (1, :A)"),
               {{QStringLiteral("A"), mv("-1.005")}});
        QCOMPARE(c.scalar(QStringLiteral("select TEXT_SUMA from TEXTOS")).value<Money>(), m("-1.01"));
    }

    void otherTypesRoundTrip()
    {
        Connection &c = db->connection();
        // Milliseconds are part of the moment and must survive the round trip.
        const QDateTime moment(QDate(2026, 12, 31), QTime(23, 59, 58, 120));
        // The length 7 is given explicitly because the data starts with a NUL byte, which would
        // otherwise end the array at once.
        const QByteArray binary("\x00\x01\xff%PDF", 7);
        c.exec(QStringLiteral("insert into TEXTOS (TEXT_ID, TEXT_FIJO, TEXT_BINARIO, TEXT_MOMENTO, TEXT_ACTIVO) "
                              "values (:ID, :F, :B, :M, :A)"),
               {{QStringLiteral("ID"), 7}, {QStringLiteral("F"), QStringLiteral("AB")},
                {QStringLiteral("B"), binary}, {QStringLiteral("M"), moment}, {QStringLiteral("A"), true}});
        const QueryResult r =
            c.select(QStringLiteral("select TEXT_ID, TEXT_FIJO, TEXT_BINARIO, TEXT_MOMENTO, TEXT_ACTIVO, TEXT_CORTO "
                                    "from TEXTOS"));
        QCOMPARE(r.rows[0][0].toInt(), 7);
        QCOMPARE(r.rows[0][1].toString(), QStringLiteral("AB")); // fixed width, shown without padding
        QCOMPARE(r.rows[0][2].toByteArray(), binary);
        QCOMPARE(r.rows[0][3].toDateTime(), moment);
        QCOMPARE(r.rows[0][4].toBool(), true);
        // TEXT_CORTO was not inserted, so it reads back as null.
        QVERIFY(isNull(r.rows[0][5]));
    }

    void serverErrorsKeepTheirText()
    {
        Connection &c = db->connection();
        // The first insert succeeds and makes the second one a duplicate key.
        c.exec(QStringLiteral("insert into TEXTOS (TEXT_ID) values (1)"));
        try {
            c.exec(QStringLiteral("insert into TEXTOS (TEXT_ID) values (1)"));
            QFAIL("a duplicate key was accepted");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint")),
                     qPrintable(e.message()));
            // Besides its text, the error carries a nonzero server code.
            QVERIFY(e.gdsCode() != 0);
        }
        try {
            c.exec(QStringLiteral("insert into TEXTOS (TEXT_ID, TEXT_CORTO) values (2, :T)"),
                   {{QStringLiteral("T"), QStringLiteral("demasiado largo")}});
            QFAIL("a long text was accepted");
        } catch (const DbError &e) {
            // A text longer than the short column is refused rather than cut.
            QVERIFY2(e.message().contains(QStringLiteral("string right truncation")), qPrintable(e.message()));
        }
        QVERIFY_THROWS_EXCEPTION(DbError, c.exec(QStringLiteral("select * from NO_EXISTE")));
        // The failed statements left no rows behind; only the first insert remains.
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from TEXTOS")).toLongLong(), 1);
    }

    void textsOutsideTheCharacterSetAreRefused()
    {
        Connection &c = db->connection();
        // Characters the database's character set cannot hold make the insert throw.
        QVERIFY_THROWS_EXCEPTION(DbError, c.exec(QStringLiteral("insert into TEXTOS (TEXT_ID, TEXT_CORTO) values (1, :T)"),
                                                 {{QStringLiteral("T"), QStringLiteral("漢字")}}));
        // Typographic quotes pasted from a word processor become plain ones.
        c.exec(QStringLiteral("insert into TEXTOS (TEXT_ID, TEXT_CORTO) values (1, :T)"),
               {{QStringLiteral("T"), QStringLiteral("“sí” – ok")}});
        // The curly quotes become straight double quotes and the en dash becomes a hyphen, while
        // accented letters such as í are kept.
        QCOMPARE(c.scalar(QStringLiteral("select TEXT_CORTO from TEXTOS")).toString(), QStringLiteral("\"sí\" - ok"));
    }

    void unknownParameterNamesAreRefused()
    {
        Statement s(db->connection(), QStringLiteral("select * from TEXTOS where TEXT_ID = :ID"));
        // Binding a name the statement does not contain throws instead of being ignored.
        QVERIFY_THROWS_EXCEPTION(DbError, s.bind(QStringLiteral("IDX"), 1));
    }

    void proceduresOfEveryStyle()
    {
        Connection &c = db->connection();
        // Identifier procedure: consecutive keys, never 0.
        const qint64 first = nextId(c, QStringLiteral("ENCA"));
        // Keys for ENCA start at 1 and continue at 2 when asked for as enca, so the name is
        // matched regardless of case. An unknown name and a name with SQL around it both throw.
        QCOMPARE(first, 1);
        QCOMPARE(nextId(c, QStringLiteral("enca")), 2);
        QVERIFY_THROWS_EXCEPTION(DbError, nextId(c, QStringLiteral("NO_EXISTE")));
        QVERIFY_THROWS_EXCEPTION(DbError, nextId(c, QStringLiteral("ENCA; drop table X")));

        c.exec(QStringLiteral("insert into ENCABEZADO (ENCA_ID, ENCA_NUMERO) values (1, '000001')"));
        // Four lines of header 1, with accounts 11050 to 11053 and values summing to 355.16.
        const char *values[] = {"100.10", "5.05", "250.00", "0.01"};
        for (int i = 0; i < 4; ++i) {
            c.exec(QStringLiteral("insert into LINEA (LINE_ID, LINE_ENCA_ID, LINE_CUENTA, LINE_VALOR) "
                                  "values (:I, 1, :C, :V)"),
                   {{QStringLiteral("I"), i + 1}, {QStringLiteral("C"), QStringLiteral("1105%1").arg(i)},
                    {QStringLiteral("V"), mv(values[i])}});
        }

        // Selectable procedure with arguments, WHERE and ORDER BY.
        const ProcedureQuery q = selectFromProcedure(c, QStringLiteral("LINEAS_DESDE"), {1, mv("5")},
                                                     QStringLiteral("CUENTA <> :EXCLUIDA"),
                                                     QStringLiteral("VALOR desc"),
                                                     {{QStringLiteral("EXCLUIDA"), QStringLiteral("11050")}});
        const QueryResult r = c.select(q.sql, q.params);
        QCOMPARE(r.rows.size(), 2);
        QCOMPARE(r.rows[0][r.column(QStringLiteral("CUENTA"))].toString(), QStringLiteral("11052"));
        QCOMPARE(r.rows[1][r.column(QStringLiteral("ACUMULADO"))].value<Money>(), m("105.15"));
        // TEXTOS is a table, not a selectable procedure, so building the query throws.
        QVERIFY_THROWS_EXCEPTION(DbError, selectFromProcedure(c, QStringLiteral("TEXTOS"), {}));

        // Executable procedure: inputs by name, outputs by name.
        StoredProcedure p(c, QStringLiteral("TOTALES"));
        // Inputs are listed as ENCA then NOTA but can be set in any order, and names match
        // regardless of case, as nota shows.
        QCOMPARE(p.inputNames(), (QStringList{QStringLiteral("ENCA"), QStringLiteral("NOTA")}));
        p.setParam(QStringLiteral("nota"), QStringLiteral("Año 2026"));
        p.setParam(QStringLiteral("ENCA"), 1);
        p.execute();
        // The outputs are the four lines of header 1, their sum of 355.16, and NOTA echoed back.
        QCOMPARE(p.output(QStringLiteral("LINEAS")).toInt(), 4);
        QCOMPARE(p.output(QStringLiteral("SUMA")).value<Money>(), m("355.16"));
        QCOMPARE(p.output(QStringLiteral("ECO")).toString(), QStringLiteral("Año 2026"));
        // Setting an input the procedure does not have throws.
        QVERIFY_THROWS_EXCEPTION(DbError, p.setParam(QStringLiteral("OTRO"), 1));
    }

    void rolledBackWorkLeavesNothing()
    {
        Connection &c = db->connection();
        {
            Transaction tr(c);
            Statement s(c, QStringLiteral("insert into TEXTOS (TEXT_ID) values (:ID)"));
            s.bind(QStringLiteral("ID"), 1);
            // Executed inside tr; the scope then ends without a commit.
            s.execute(tr);
            // no commit: leaving the scope rolls back
        }
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from TEXTOS")).toLongLong(), 0);
    }

    void committedWorkIsSeenByAnotherWorkstation()
    {
        // A second connection to the same database. exec on the first connection must make the row
        // visible to it without any explicit commit in the test.
        auto other = db->openAnother();
        db->connection().exec(QStringLiteral("insert into TEXTOS (TEXT_ID, TEXT_CORTO) values (1, 'visto')"));
        QCOMPARE(other->scalar(QStringLiteral("select TEXT_CORTO from TEXTOS")).toString(), QStringLiteral("visto"));
    }
};

QTEST_GUILESS_MAIN(TestStatement)
#include "tst_statement.moc"
