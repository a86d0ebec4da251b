// The certificates others give the company: who withheld what on a type's account, and the
// register of those received, one per type, year and third party, saved whole or not at all.
#include "certbook.h"
#include "tax/model/recibidos.h"

using namespace kontavo;
using namespace kontavo::tax;
using namespace kontavo::testing;

class TestRecibidos : public QObject
{
    Q_OBJECT

    CertBook book;

    // "NIT BASE TOTAL RECIBIDO VRRECIB" per row.
    QStringList filas(const QString &desde = "20240101", const QString &hasta = "20241231", int tipo = 1)
    {
        const db::QueryResult r = lea_retenciones_practicadas(book.db(), desde, hasta, tipo);
        QStringList out;
        for (const db::Row &row : r.rows)
            out << QStringList{row[r.column("TERCERO")].toString().trimmed(),
                               row[r.column("BASE")].value<Money>().toString(2),
                               row[r.column("TOTAL")].value<Money>().toString(2),
                               row[r.column("RECIBIDO")].toString(),
                               row[r.column("VRRECIB")].value<Money>().toString(2)}
                       .join(u' ');
        return out;
    }
    int registered() { return book.db().scalar("select count(*) from CERTIFICADOS_RECIBIDOS").toInt(); }

private slots:
    // Two customers withheld on the income-tax advance account; one corrected part of it.
    void initTestCase()
    {
        book.setUp();
        book.db().exec("insert into TIPO_CERTIFICADO (TICE_ID, TICE_NOMBRE, TICE_CUENTA) values "
                       "(1, 'Retención en la fuente', '135515')");
        book.db().exec("insert into TIPO_CERTIFICADO (TICE_ID, TICE_NOMBRE, TICE_CUENTA) values (2, 'Sin cuenta', null)");
        // The voucher model stores a debit line's base positive.
        book.voucher("20240310", {cd("111005", "960000", CertBook::kDos), wh(cd("135515", "40000", CertBook::kDos), "1000000", "4", {}),
                                  cc("413595", "1000000", CertBook::kDos)});
        book.voucher("20240812", {cd("111005", "487500", CertBook::kUno), wh(cd("135515", "12500", CertBook::kUno), "500000", "2.5", {}),
                                  cc("413595", "500000", CertBook::kUno)});
        book.voucher("20240901", {wh(cc("135515", "2500", CertBook::kUno), "100000", "2.5", {}), cd("413595", "2500", CertBook::kUno)});
        book.voucher("20250115", {cd("111005", "9600", CertBook::kDos), wh(cd("135515", "400", CertBook::kDos), "10000", "4", {}),
                                  cc("413595", "10000", CertBook::kDos)});
    }

    void whoWithheldFromUs()
    {
        QCOMPARE(filas(), (QStringList{"800100200 400000.00 10000.00 N 0.00", "900300400 1000000.00 40000.00 N 0.00"}));
        QCOMPARE(filas("20250101", "20251231"), QStringList{"900300400 10000.00 400.00 N 0.00"});
        QCOMPARE(filas("20240101", "20240331"), QStringList{"900300400 1000000.00 40000.00 N 0.00"});
        QCOMPARE(filas("20240101", "20241231", 2), QStringList()); // a type without account
    }

    // Marked twice (the second time with another value) it stays one row, the last one.
    void aCertificateMarkedTwiceIsOneRow()
    {
        grabe_recibidos(book.db(), 1, "2024", {{CertBook::kDos, Money::fromInteger(40000), "2025/02/10", "Llegó por correo"}});
        grabe_recibidos(book.db(), 1, "2024", {{CertBook::kDos, Money::fromInteger(39000), "2025/02/12", "Corregido"}});
        QCOMPARE(registered(), 1);
        QCOMPARE(filas(), (QStringList{"800100200 400000.00 10000.00 N 0.00", "900300400 1000000.00 40000.00 S 39000.00"}));
        const db::QueryResult r = lea_retenciones_practicadas(book.db(), "20240101", "20241231", 1);
        QCOMPARE(r.rows[1][r.column("OBSERVACION")].toString(), QString("Corregido"));
        QCOMPARE(r.rows[1][r.column("FECHA")].toString(), QString("2025/02/12"));
        // Another year is another certificate.
        QCOMPARE(filas("20250101", "20251231"), QStringList{"900300400 10000.00 400.00 N 0.00"});
    }

    // A failure on any row leaves nothing of the batch.
    void aFailedBatchWritesNothing()
    {
        const int before = registered();
        bool thrown = false;
        try {
            grabe_recibidos(book.db(), 1, "2024",
                            {{CertBook::kUno, Money::fromInteger(10000), "2025/02/10", QString()},
                             {"999", Money::fromInteger(1), "2025/02/10", QString(300, u'x')}}); // too long
        } catch (const db::DbError &) {
            thrown = true;
        }
        QVERIFY(thrown);
        QCOMPARE(registered(), before);
        QCOMPARE(filas().first(), QString("800100200 400000.00 10000.00 N 0.00"));
    }

    void datesInOneYear_data()
    {
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<bool>("ok");
        QTest::newRow("the year") << "20240101" << "20241231" << true;
        QTest::newRow("a month") << "20240301" << "20240331" << true;
        QTest::newRow("two years") << "20241201" << "20250131" << false;
        QTest::newRow("empty") << "" << "" << false;
    }
    void datesInOneYear()
    {
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(bool, ok);
        QCOMPARE(mismo_ano(desde, hasta), ok);
    }
};

QTEST_GUILESS_MAIN(TestRecibidos)
#include "tst_recibidos.moc"
