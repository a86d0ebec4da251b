// Printing a voucher against a real company database: the print data of both books, the choice
// between the report project and the positional formats, the reports read back from their PDFs,
// and the vouchers of a range of numbers.
#include "app/report/painter.h"
#include "app/report/rowsource.h"
#include "fixture.h"
#include "pdftext.h"
#include "vouchers/model/impresion.h"

#include <QTemporaryDir>

using namespace kontavo;
using namespace kontavo::testing;
using vouchers::ImpresionComprobante;

class TestImpresion : public QObject
{
    Q_OBJECT

    VoucherFixture f;
    // Each PDF a test writes goes into this directory, which QTemporaryDir removes with its
    // contents by default when the test object is destroyed.
    QTemporaryDir dir;
    // The database is shared by every test function, so comprobante() pre-increments this counter
    // to give each voucher its own ENCO_CONSEC: the first voucher gets 501, the next 502, and so
    // on. Tests also use nextId + 100 as a voucher number that no earlier voucher has used.
    qint64 nextId = 500;

    // A voucher written as a save writes it; lines are (item, account, debit, credit).
    qint64 comprobante(const QString &tipo, const QString &numero, const QString &monto,
                       const QVector<std::tuple<int, QString, QString, QString>> &lineas, bool niif = false)
    {
        const qint64 id = ++nextId;
        // Every header shares the same date (2024-04-10), concept, reference, third party
        // 800100200 and observation, and always uses prefix '01'; only the type, number and amount
        // vary.
        f.db().exec("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
                    "ENCO_CONCEPTO, ENCO_REFER, TERC_NIT, ENCO_MONTO, ENCO_OBS) values (:ID, :T, '01', :N, "
                    "'20240410', 'Pago arriendo abril', 'R-77', '800100200', :M, 'Según contrato')",
                    {{"ID", id}, {"T", tipo}, {"N", numero}, {"M", QVariant::fromValue(m(qPrintable(monto)))}});
        // With niif set, the lines go to the NIIF detail table instead of the statutory one; an
        // empty list leaves a header with no lines.
        for (const auto &[item, cuenta, debito, credito] : lineas)
            f.db().exec(QStringLiteral("insert into %1 (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, CODE_CREDITO) "
                                       "values (:ID, :I, :C, :D, :K)")
                            .arg(niif ? "COMPROBANTE_DETALLE_NIIF" : "COMPROBANTE_DETALLE"),
                        {{"ID", id},
                         {"I", item},
                         {"C", cuenta},
                         {"D", QVariant::fromValue(m(qPrintable(debito)))},
                         {"K", QVariant::fromValue(m(qPrintable(credito)))}});
        return id;
    }

    static QString texto(const db::Value &v)
    {
        // Money values are shown with two decimals, so amounts compare as strings like "1000.00";
        // any other value is trimmed text, so a null column becomes an empty string.
        return v.userType() == qMetaTypeId<Money>() ? v.value<Money>().toString(2) : v.toString().trimmed();
    }

    // Reads the print rows for one voucher and book, and joins the requested columns of each row
    // with '|', giving one string per row so a whole row can be compared at once.
    QStringList filas(qint64 id, bool niif, const QStringList &columnas)
    {
        const auto rows = vouchers::lea_datos_impresion(f.db(), id, niif);
        QStringList out;
        for (int r = 0; r < rows->rowCount(); ++r) {
            QStringList row;
            for (const QString &c : columnas)
                row << texto(rows->value(r, rows->columnIndex(c)));
            out << row.join(u'|');
        }
        return out;
    }

    // A format with one fixed text naming it and the items a test asks for.
    void formato(const QString &clave, const QString &nombre, int nroItems = 10, const QString &paginas = "S")
    {
        // PREF_PRE is the key looked up when choosing a format: a prefix ('01'), a voucher type
        // ('CE') or the generic '0000'. nroItems is the number of lines per page and paginas says
        // whether several pages are allowed.
        f.db().exec("insert into FORMATOS (TIDO_COD, PREF_PRE, FORM_NROITEMS, FORM_PAGINAS, FORM_ENTRELINEA, "
                    "FORM_FONT, FORM_FSIZE) values (1, :P, :N, :S, 40, 'DejaVu Sans', 9)",
                    {{"P", clave}, {"N", nroItems}, {"S", paginas}});
        // A single fixed text ('T') at (100, 50) carries the format's own name, so the built
        // document shows which format was chosen.
        f.db().exec("insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, "
                    "FOLI_CADENA) values (1, :P, 1, 'T', 100, 50, :C)",
                    {{"P", clave}, {"C", nombre}});
    }
    void dato(const QString &clave, const QString &nombre, int x, int y, const QString &repite = "N")
    {
        // DAFO_ITEM is count(*) + 1 over the whole table, so each added datum gets the next item
        // number; repite 'S' marks a datum repeated for every voucher line, as CUENTA is in
        // montoEnLetrasYRegistro.
        f.db().exec("insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_DATO, DAFO_ITEM, DAFO_POSX, DAFO_POSY, "
                    "DAFO_REPITE) values (1, :P, :D, (select count(*) + 1 from FORMATO_DATOS), :X, :Y, :R)",
                    {{"P", clave}, {"D", nombre}, {"X", x}, {"Y", y}, {"R", repite}});
    }
    // Collects the non-empty text items of every page, in page order, for tests that check a
    // positional document without writing a PDF.
    QStringList textosDe(const report::Document &doc)
    {
        QStringList out;
        for (const auto &page : doc.pages)
            for (const auto &item : page.items)
                if (!item.text.isEmpty())
                    out << item.text;
        return out;
    }
    // Writes every page, 1 through pageCount(), to a PDF in the temporary directory and returns
    // the text extracted from that file.
    QString pdf(const report::Document &doc, const QString &name)
    {
        const QString path = dir.filePath(name);
        QVector<int> pages;
        for (int p = 1; p <= doc.pageCount(); ++p)
            pages << p;
        report::writePdf(doc, path, pages);
        return pdfText(path);
    }

private slots:
    // Runs once for the whole class. Type CE with prefix '01' serves the format tests, and
    // document types 9001 'FV' and 9002 'CXP' serve datosDeAmbosLibros. The company name is stored
    // before cargue_configuracion is called, so the printed header carries it.
    void initTestCase()
    {
        f.setUp();
        f.db().exec("insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('CE', 'COMPROBANTE DE EGRESO')");
        f.db().exec("insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF) values ('CE', '01')");
        f.db().exec("insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO) values (9001, 'FV')");
        f.db().exec("insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO) values (9002, 'CXP')");
        f.inst->setConfig("NOMBRE COMPANIA", "Compañía de Prueba S.A.S.");
        f.s->dm.cargue_configuracion();
    }
    // Clears the prompter log before each test function, so formatoQueFalta's count of exactly one
    // message sees only its own messages.
    void init() { f.prompter().log.clear(); }

    // Rows by line number whatever order they were written in, each book with its own chart,
    // withholding, centres, documents and third parties; the header on every row.
    void datosDeAmbosLibros()
    {
        // The lines are written in the order 3, 1, 2, but the rows are expected in the order 1, 2,
        // 3.
        const qint64 id = comprobante("CG", "000001", "1000",
                                      {{3, "110505", "0", "975"}, {1, "510506", "1000", "0"}, {2, "236540", "0", "25"}});
        // A second voucher is written to show that its rows do not leak into the first voucher's
        // data.
        comprobante("CG", "000099", "1", {}); // another voucher's nothing
        // Only item 1 gets a project, centre, third party, documents, due date and reference; the
        // expected row shows their resolved names, such as 9002 printing as CXP and 9001 as FV.
        f.db().exec("update COMPROBANTE_DETALLE set PROY_COD = 'ADMI', CENT_COD = '01', TERC_NIT = '900300400', "
                    "CODE_TIPONUE = 9002, CNDE_DOCNUMERO = 'F-12', CODE_TIPOAPL = 9001, CNDE_DOCAPLICA = 'A-3', "
                    "DOCO_VENCE = '20240510', CODE_REFER = 'ABC' where ENCO_CONSEC = :ID and CODE_ITEM = 1",
                    {{"ID", id}});
        // Item 2 is the withholding line, with a base of 1000 and a rate of 2.5, printed as
        // 1000.00 and 2.50.
        f.db().exec("update COMPROBANTE_DETALLE set CODE_BASE = 1000, CODE_PORC = 2.5 "
                    "where ENCO_CONSEC = :ID and CODE_ITEM = 2",
                    {{"ID", id}});
        f.db().exec("insert into COMPROBANTE_DETALLE_NIIF (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, "
                    "CODE_CREDITO) values (:ID, 1, '110520', 0, 1000)",
                    {{"ID", id}});
        const QStringList cabecera{"TIPO", "PREF", "NUMERO", "NOMTIPO", "NITENC", "NOMENC", "MONTO", "FTO", "REFER"};
        const QStringList lineas{"ITEM",     "CUENTA",   "NOMCUENTA", "NIT",     "NOMTERCERO", "PROYECTO",
                                 "CENTRO",   "NOMPROY",  "NOMCENT",   "DEBITO",  "CREDITO",    "BASE",
                                 "PORC",     "NETO",     "NUMDOC",    "TIPODOC", "NUMAPLICA",  "TIPODOCAP",
                                 "VENCE",    "ITREFER",  "TOTALDEBITO", "TOTALCREDITO"};
        // The account names are read from the fixture's chart rather than written into the test.
        const QString nombre510506 = f.db().scalar("select CUEN_NOM from CUENTAS where CUEN_COD = '510506'").toString();
        const QString nombre236540 = f.db().scalar("select CUEN_NOM from CUENTAS where CUEN_COD = '236540'").toString();
        const QString nombre110505 = f.db().scalar("select CUEN_NOM from CUENTAS where CUEN_COD = '110505'").toString();
        // NETO is debit minus credit: item 1 gives 1000 − 0 = 1000.00, item 2 gives 0 − 25 =
        // -25.00 and item 3 gives -975.00. The totals are 1000 debit against 25 + 975 = 1000
        // credit, repeated on every row.
        QCOMPARE(filas(id, false, lineas),
                 (QStringList{"1|510506|" + nombre510506 + "|900300400|Cliente Dos|ADMI|01|Administración|Gerencia|"
                                  "1000.00|0.00|0.00|0.00|1000.00|F-12|CXP|A-3|FV|20240510|ABC|1000.00|1000.00",
                              "2|236540|" + nombre236540 + "|||||||0.00|25.00|1000.00|2.50|-25.00||||||"
                                  "|1000.00|1000.00",
                              "3|110505|" + nombre110505 + "|||||||0.00|975.00|0.00|0.00|-975.00||||||"
                                  "|1000.00|1000.00"}));
        const QString cab = "CG|01|000001|COMPROBANTE GENERAL|800100200|Proveedor Uno|1000.00|N|R-77";
        // The header columns are repeated on each of the three line rows; FTO is N while the
        // type's TICO_FORMATO is 'N'.
        QCOMPARE(filas(id, false, cabecera), QStringList(3, cab));
        // The NIIF book reads only the NIIF detail table, so it gives one row with the NIIF
        // chart's name.
        QCOMPARE(filas(id, true, QStringList{"ITEM", "CUENTA", "NOMCUENTA", "CREDITO"}),
                 QStringList{"1|110520|Caja general NIIF|1000.00"});

        // FTO follows the type; a voucher without lines in a book still gives its header.
        f.db().exec("update TIPO_COMPROBANTE set TICO_FORMATO = 'S' where TICO_COD = 'CG'");
        // FTO is read from the type each time the data is read, so the update shows at once.
        QCOMPARE(filas(id, true, {"FTO"}), QStringList{"S"});
        const qint64 vacio = comprobante("CG", "000002", "50", {});
        // The voucher with no lines still gives one row: its header, an empty CUENTA and a DEBITO
        // of 0.00.
        QCOMPARE(filas(vacio, false, cabecera + QStringList{"CUENTA", "DEBITO"}),
                 QStringList{"CG|01|000002|COMPROBANTE GENERAL|800100200|Proveedor Uno|50.00|S|R-77||0.00"});
        // The type is reset because later tests share the database.
        f.db().exec("update TIPO_COMPROBANTE set TICO_FORMATO = 'N' where TICO_COD = 'CG'");
    }

    void reporte_data()
    {
        // Each row gives the paper setting, the book, and the page size expected in millimetres:
        // letter is 215.9 × 279.4 and half letter halves the height to 139.7.
        QTest::addColumn<QString>("papel");
        QTest::addColumn<bool>("niif");
        QTest::addColumn<double>("ancho");
        QTest::addColumn<double>("alto");
        QTest::newRow("letter") << "CARTA" << false << 215.9 << 279.4;
        QTest::newRow("half letter") << "MEDIA CARTA" << false << 215.9 << 139.7;
        QTest::newRow("letter NIIF") << "CARTA" << true << 215.9 << 279.4;
    }
    void reporte()
    {
        QFETCH(QString, papel);
        QFETCH(bool, niif);
        QFETCH(double, ancho);
        QFETCH(double, alto);
        f.setting("TAMANO DEL PAPEL PARA IMPRIMIR COMPROBANTES CONTABLES", papel);
        // Because nextId grows with every voucher, each data row gets a new number.
        const QString numero = QString::number(nextId + 100);
        // The amounts balance: 1234567.89 debit against 1234000 + 567.89 credit. The NIIF row's
        // first line uses the NIIF account 110520.
        const qint64 id = comprobante("NC", numero, "1234567.89",
                                      {{1, niif ? "110520" : "510506", "1234567.89", "0"},
                                       {2, "110505", "0", "1234000"},
                                       {3, "130505", "0", "567.89"}},
                                      niif);
        ImpresionComprobante impresion(f.s->dm);
        const std::optional<report::Document> doc = impresion.documento(id, niif);
        QVERIFY(doc);
        // With no positional format chosen for NC, the voucher prints through the report project
        // rather than a positional format.
        QVERIFY(!impresion.posicional());
        QCOMPARE(doc->page.width(), ancho);
        QCOMPARE(doc->page.height(), alto);
        const QString text = pdf(*doc, QStringLiteral("reporte%1.pdf").arg(QTest::currentDataTag()).replace(' ', '_'));
        // The texts are checked in the printed formatting: a dot for thousands, a comma for
        // decimals, and the header date 20240410 shown as 10/04/2024.
        for (const char *expected : {"Compañía de Prueba S.A.S.", "NOTA CONTABLE", "10/04/2024", "Concepto:",
                                     "Pago arriendo abril", "Proveedor Uno", "R-77", "110505", "130505",
                                     "1.234.567,89", "1.234.000,00", "567,89", "Sumas iguales", "Elaboró",
                                     "Contabilizó", "Según contrato", "Página 1 de 1"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        QCOMPARE(text.count("1.234.567,89"), 4); // header amount, line, both equal sums
        QCOMPARE(text.contains("Comprobante contable NIIF"), niif);
        QVERIFY(text.contains(niif ? "110520" : "510506"));
        QVERIFY(text.contains(niif ? "Caja general NIIF" : "SUELDOS"));
        QVERIFY(text.contains("NC - 01 - " + numero));
    }

    void eleccion_data()
    {
        // fto sets the type's TICO_FORMATO, porTipo sets the setting that keys the format by
        // voucher type, and generico is the third argument of documento().
        QTest::addColumn<QString>("fto");
        QTest::addColumn<QString>("porTipo");
        QTest::addColumn<bool>("generico");
        QTest::addColumn<QString>("impreso");
        QTest::newRow("by prefix") << "S" << "NO" << false << "FORMATO PREFIJO";
        QTest::newRow("by type with the setting") << "S" << "SI" << false << "FORMATO TIPO";
        QTest::newRow("F10 whatever FTO says") << "N" << "NO" << true << "FORMATO GENERICO";
        QTest::newRow("F10 over a positional type") << "S" << "SI" << true << "FORMATO GENERICO";
    }
    void eleccion()
    {
        QFETCH(QString, fto);
        QFETCH(QString, porTipo);
        QFETCH(bool, generico);
        QFETCH(QString, impreso);
        // Three formats are created, one per key, each printing its own name, so the document
        // shows which one was chosen.
        f.db().exec("delete from FORMATOS");
        formato("01", "FORMATO PREFIJO");
        formato("CE", "FORMATO TIPO");
        formato("0000", "FORMATO GENERICO");
        f.db().exec("update TIPO_COMPROBANTE set TICO_FORMATO = :F where TICO_COD = 'CE'", {{"F", fto}});
        f.setting("USAR TIPO DE COMPROBANTE COMO PREFIJO DEL FORMATO A IMPRIMIR", porTipo);
        const qint64 id = comprobante("CE", QString::number(nextId + 100), "10", {{1, "110505", "10", "0"}});
        ImpresionComprobante impresion(f.s->dm);
        const auto doc = impresion.documento(id, false, generico);
        QVERIFY(doc);
        QVERIFY(impresion.posicional());
        QVERIFY(textosDe(*doc).contains(impreso));
        // Exactly one format's name is printed, so only one format was used.
        QCOMPARE(textosDe(*doc).filter("FORMATO").size(), 1);
        // The setting is reset so that later tests see the default.
        f.setting("USAR TIPO DE COMPROBANTE COMO PREFIJO DEL FORMATO A IMPRIMIR", "NO");
    }

    void formatoQueFalta_data()
    {
        QTest::addColumn<int>("nroItems");
        QTest::addColumn<QString>("mensaje");
        // -1 writes no format at all; 0 writes a format that allows several pages but has zero
        // lines a page.
        QTest::newRow("no format") << -1 << "No se encontró el formato de impresión para el comprobante CE";
        QTest::newRow("no lines a page") << 0 << "El formato de impresión 01 permite varias páginas pero no indica";
    }
    void formatoQueFalta()
    {
        QFETCH(int, nroItems);
        QFETCH(QString, mensaje);
        f.db().exec("delete from FORMATOS");
        if (nroItems >= 0)
            formato("01", "FORMATO PREFIJO", nroItems);
        f.db().exec("update TIPO_COMPROBANTE set TICO_FORMATO = 'S' where TICO_COD = 'CE'");
        const qint64 id = comprobante("CE", QString::number(nextId + 100), "10", {{1, "110505", "10", "0"}});
        ImpresionComprobante impresion(f.s->dm);
        // A missing or unusable format gives no document and exactly one message.
        QVERIFY(!impresion.documento(id, false));
        QCOMPARE(f.prompter().log.size(), 1);
        QVERIFY2(f.prompter().log.first().contains(mensaje), qPrintable(f.prompter().log.first()));
    }

    // "MONTO LETRAS" says the header amount, not the lines'; the creation record prints.
    void montoEnLetrasYRegistro()
    {
        f.db().exec("delete from FORMATOS");
        formato("01", "FORMATO PREFIJO");
        dato("01", "MONTO LETRAS", 100, 400);
        dato("01", "USUARIO REGISTRO", 100, 500);
        dato("01", "FECHA REGISTRO", 600, 500);
        dato("01", "NOMBRE USUARIO", 100, 600);
        dato("01", "CUENTA", 100, 800, "S");
        f.db().exec("update TIPO_COMPROBANTE set TICO_FORMATO = 'S' where TICO_COD = 'CE'");
        // The header amount of 1500 differs from the lines' 2000 a side, so the words must say
        // fifteen hundred and never two thousand.
        const qint64 id = comprobante("CE", QString::number(nextId + 100), "1500",
                                      {{1, "110505", "2000", "0"}, {2, "130505", "0", "2000"}});
        ImpresionComprobante impresion(f.s->dm);
        const auto doc = impresion.documento(id, false);
        QVERIFY(doc);
        const QStringList texts = textosDe(*doc);
        QVERIFY2(texts.contains("UN MIL QUINIENTOS PESOS  M/CTE"), qPrintable(texts.join(" / ")));
        QVERIFY(texts.filter("DOS MIL").isEmpty());
        // The creation date printed is today's date.
        QVERIFY(texts.contains(QDate::currentDate().toString("dd/MM/yyyy")));
        QVERIFY(texts.contains("Ana Auxiliar") && texts.contains("AUXILIAR"));
        // CUENTA is marked to repeat, so each line's account prints.
        QVERIFY(texts.contains("110505") && texts.contains("130505"));
    }

    // "10" to "12" are the stored 000010 to 000012, in number order whatever the writing order.
    void rango()
    {
        QMap<QString, qint64> ids;
        // The numbers are written out of order, and 000009 and 000013 fall outside the first range
        // asked for.
        for (const char *n : {"000012", "000009", "000011", "000013", "000010"})
            ids[n] = comprobante("NC", n, "1", {});
        // The short bounds "10" and "12" match the stored, zero-padded numbers.
        QCOMPARE(vouchers::comprobantes_rango(f.db(), "NC", "01", "10", "12"),
                 (QVector<qint64>{ids["000010"], ids["000011"], ids["000012"]}));
        // A padded and an unpadded bound can be mixed; a range from 13 to 13 gives a single
        // voucher.
        QCOMPARE(vouchers::comprobantes_rango(f.db(), "NC", "01", "000013", "13"), QVector<qint64>{ids["000013"]});
        // The same prefix under another type gives nothing.
        QVERIFY(vouchers::comprobantes_rango(f.db(), "CG", "01", "10", "12").isEmpty());
    }
};

QTEST_MAIN(TestImpresion)
#include "tst_impresion.moc"
