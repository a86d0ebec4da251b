// Exogenous information computed from the stored balances by third party of a real company
// database (both books), the names of the procedures checked, the dates kept in the year, and
// the computed records written and read back.

#include "certbook.h"
#include "exoleido.h"
#include "tax/model/exodatos.h"
#include "tax/model/exoxml.h"

#include <QTemporaryDir>

using namespace kontavo;
using namespace kontavo::tax;
using namespace kontavo::testing;

namespace {

// One computed record reduced to concept, third party's id, payment and withholding as text, so
// that a whole format's result can be compared as one string.
struct Esperado
{
    int concepto;
    QString nit;
    QString pago, retencion;
};

QString texto(const db::Value &v)
{
    // Money values print with two decimals, so a payment of 300000 reads "300000.00"; any other
    // value is trimmed, so padding in stored text columns doesn't affect comparisons.
    return v.userType() == qMetaTypeId<Money>() ? v.value<Money>().toString(2) : v.toString().trimmed();
}

} // namespace

class TstExogena : public QObject
{
    Q_OBJECT

    CertBook book;
    // The period handed to calcule_formato is the whole of 2024, the same year the stored records
    // are filed under.
    const QDate ini{2024, 1, 1}, fin{2024, 12, 31};

    db::Connection &db() { return book.db(); }

    void useBook(const QString &libro)
    {
        // This configuration entry chooses which book the calculation reads: "2649" for the local
        // book or "NIIF". init sets it back to "2649" before every test, so a NIIF data row can't
        // carry over into the next test.
        book.inst->setConfig("GENERAR MEDIOS MAGNETICOS CON INFORMACION DEC. 2649 O NIIF", libro);
    }

    // Deletes the format's stored 2024 records before calculating, so records left by an earlier
    // test can't mix in. The records are then read back from the database rather than taken from
    // the calculation, which also tests storage.
    QVector<Esperado> calculados(int formato)
    {
        borre_datos(db(), formato, 2024);
        calcule_formato(db(), formato, 2024, ini, fin);
        QVector<Esperado> r;
        const db::QueryResult d = lea_datos(db(), formato, 2024);
        for (const db::Row &row : d.rows)
            r += {row[d.column("MEMG_CONCEPTO")].toInt(), texto(row[d.column("MEMG_NIT")]),
                  texto(row[d.column("MEMG_PAGO")]), texto(row[d.column("MEMG_RETENCION")])};
        return r;
    }

    // Builds "concept nit payment withholding" for each record and joins them with " | ". This is
    // the form of the expected strings in cadaLibro_data, and it makes record order part of the
    // comparison.
    static QString describa(const QVector<Esperado> &v)
    {
        QStringList l;
        for (const Esperado &e : v)
            l += QStringLiteral("%1 %2 %3 %4").arg(e.concepto).arg(e.nit, e.pago, e.retencion);
        return l.join(" | ");
    }

private slots:
    void initTestCase()
    {
        // The book has to be set up before its entries are posted. initTestCase runs once, so
        // every test shares this posted database.
        book.setUp();
        book.postBook();
    }

    void init() { useBook("2649"); }

    // The row named 1001 uses stored format 100110, and the row named 1009 uses 10097. The same
    // entries give different amounts in each book.
    void cadaLibro_data()
    {
        QTest::addColumn<QString>("libro");
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("registros");
        // Local book: services 5135 with 236525, fixed assets 1524 with 236540 (less the return);
        // the tax office's debits to the withholding accounts are no supplier's; 2025 is left out.
        QTest::newRow("1001 local")
            << "2649" << 100110
            << "5004 800100200 300000.00 12000.00 | 5004 900300400 3000000.00 120000.00 | "
               "5008 800100200 800000.00 20000.00";
        QTest::newRow("1001 NIIF")
            << "NIIF" << 100110 << "5004 900300400 2000000.00 80000.00 | 5008 800100200 960000.00 24000.00";
        // Balances owed to suppliers at 31 December 2024.
        QTest::newRow("1009 local") << "2649" << 10097
                                    << "2201 800100200 1068000.00 0.00 | 2201 900300400 2880000.00 0.00";
        QTest::newRow("1009 NIIF") << "NIIF" << 10097
                                   << "2201 800100200 936000.00 0.00 | 2201 900300400 1920000.00 0.00";
    }

    void cadaLibro()
    {
        QFETCH(QString, libro);
        QFETCH(int, formato);
        QFETCH(QString, registros);
        useBook(libro);
        QCOMPARE(describa(calculados(formato)), registros);
    }

    // Relies on init's local book, which gives three 1001 records. The second record is the one
    // compared here, and items are numbered 1 to 3 in read order.
    void datosDelTercero()
    {
        calculados(100110);
        const db::QueryResult d = lea_datos(db(), 100110, 2024);
        QCOMPARE(d.rows.size(), 3);
        const db::Row &r = d.rows[1];
        QCOMPARE(texto(r[d.column("MEMG_NIT")]), CertBook::kDos);
        QCOMPARE(r[d.column("MEMG_TIPODOC")].toInt(), 31);
        QCOMPARE(texto(r[d.column("MEMG_DV")]), QStringLiteral("1"));
        QCOMPARE(texto(r[d.column("MEMG_RAZONSOCIAL")]), QStringLiteral("Servicios Dos SA"));
        // This third party has a company name, so its first surname is stored as null rather than
        // as empty text.
        QVERIFY(db::isNull(r[d.column("MEMG_APELLIDO1")]));
        QCOMPARE(texto(r[d.column("MEMG_DEPARTAMENTO")]), QStringLiteral("11"));
        QCOMPARE(texto(r[d.column("MEMG_MUNICIPIO")]), QStringLiteral("001"));
        QCOMPARE(texto(r[d.column("MEMG_PAIS")]), QStringLiteral("169"));
        QCOMPARE(d.rows[0][d.column("MEMG_ITEM")].toInt(), 1);
        QCOMPARE(d.rows[2][d.column("MEMG_ITEM")].toInt(), 3);
    }

    // Raises account 2201's minimum to 2000000. The 1068000 balance then falls below it and is
    // reported under id 222222222, type 43, named "CUANTIAS MENORES". The 2880000 balance stays
    // under its own id.
    void cuantiasMenores()
    {
        db().exec("update CONFIGURA_MEDIOSMAG set COME_MINIMO = 2000000 where COME_FORMATO = 10097 and "
                  "COME_RESPUESTA "
                  "= '2201'");
        const QString r = describa(calculados(10097));
        // The minimum is put back before any QCOMPARE, because a failing comparison returns at
        // once and would leave the raised minimum in place for later tests.
        db().exec("update CONFIGURA_MEDIOSMAG set COME_MINIMO = 500000 where COME_FORMATO = 10097 and "
                  "COME_RESPUESTA "
                  "= '2201'");
        QCOMPARE(r, QStringLiteral("2201 222222222 1068000.00 0.00 | 2201 900300400 2880000.00 0.00"));
        const db::QueryResult d = lea_datos(db(), 10097, 2024);
        QCOMPARE(d.rows[0][d.column("MEMG_TIPODOC")].toInt(), 43);
        QCOMPARE(texto(d.rows[0][d.column("MEMG_RAZONSOCIAL")]), QStringLiteral("CUANTIAS MENORES"));
    }

    // Procedure names the calculation must refuse: an unknown name, a known call with another
    // statement appended, and an empty name.
    void procedimientoDesconocidoNoCorre_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("unknown") << "NO_EXISTE";
        QTest::newRow("statement") << "MEDIOS_MAG_1009(null, null); delete from TERCEROS";
        QTest::newRow("empty") << "";
    }

    void procedimientoDesconocidoNoCorre()
    {
        QFETCH(QString, nombre);
        borre_datos(db(), 10097, 2024);
        // An empty name is bound as null rather than as empty text.
        db().exec("update MEDIOSMAG_ARCHIVOS set MEDM_PROCEDIMIENTO = :P where MEDM_FORMATO = 10097",
                  {{"P", nombre.isEmpty() ? QVariant() : QVariant(nombre)}});
        bool rechazado = false;
        // The rejection is caught here instead of being left to the test framework, so the stored
        // procedure name is always restored before the checks run.
        try {
            calcule_formato(db(), 10097, 2024, ini, fin);
        } catch (const ExogenaRechazo &) {
            rechazado = true;
        }
        db().exec("update MEDIOSMAG_ARCHIVOS set MEDM_PROCEDIMIENTO = 'MEDIOS_MAG_1009' where MEDM_FORMATO = "
                  "10097");
        QVERIFY(rechazado);
        QCOMPARE(cuente_datos(db(), 10097, 2024), 0);
        // TERCEROS still has its four rows, so the statement appended in the "statement" row never
        // ran.
        QCOMPARE(db().scalar("select count(*) from TERCEROS").toInt(), 4);
    }

    // Two ranges reach outside 2024, and one range ends before it starts.
    void fechasFueraDelAno_data()
    {
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        QTest::newRow("end in next year") << QDate(2024, 1, 1) << QDate(2025, 1, 31);
        QTest::newRow("start in last year") << QDate(2023, 12, 1) << QDate(2024, 12, 31);
        QTest::newRow("reversed") << QDate(2024, 6, 1) << QDate(2024, 5, 1);
    }

    void fechasFueraDelAno()
    {
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        borre_datos(db(), 100110, 2024);
        QVERIFY_THROWS_EXCEPTION(ExogenaRechazo, calcule_formato(db(), 100110, 2024, desde, hasta));
        // A rejected range leaves nothing stored for the format.
        QCOMPARE(cuente_datos(db(), 100110, 2024), 0);
    }

    // Writes the computed 1001 records to XML and reads them back. The version is the stored
    // format's own, and the callback answers yes to any question about replacing files.
    void archivoDeLoCalculado()
    {
        calculados(100110);
        QTemporaryDir dir;
        PedidoXml p;
        p.formato = 1001;
        p.version = lea_formato(db(), 100110).version;
        p.anoEnvio = 2025;
        p.fechaEnvio = QDate(2025, 2, 1);
        p.hora = QTime(9, 0);
        p.inicial = ini;
        p.final = fin;
        p.carpeta = dir.path();
        const ResultadoXml res =
            escriba_xml(p, lea_datos(db(), 100110, 2024), [](const QStringList &) { return true; });
        QCOMPARE(res.archivos.size(), 1);
        const XmlLeido x = leaXml(res.archivos[0]);
        QVERIFY2(x.ok, qPrintable(x.error));
        QCOMPARE(x.registros.size(), 3);
        // Amounts are written without decimals. The total is the sum of the local book's three
        // payments: 300000 + 3000000 + 800000 = 4100000.
        QCOMPARE(x.campo("ValorTotal"), QStringLiteral("4100000"));
        QCOMPARE(x.campo("Version"), QStringLiteral("10"));
        const Atributos &dos = x.registros[1].second;
        QCOMPARE(XmlLeido::valor(dos, "cpt"), QStringLiteral("5004"));
        QCOMPARE(XmlLeido::valor(dos, "nid"), CertBook::kDos);
        QCOMPARE(XmlLeido::valor(dos, "raz"), QStringLiteral("Servicios Dos SA"));
        QCOMPARE(XmlLeido::valor(dos, "pago"), QStringLiteral("3000000"));
        QCOMPARE(XmlLeido::valor(dos, "retp"), QStringLiteral("120000"));
        QCOMPARE(XmlLeido::valor(dos, "mun"), QStringLiteral("001"));
    }
};

QTEST_GUILESS_MAIN(TstExogena)
#include "tst_exogena.moc"
