// Positional formats laid out on pages from print rows: the header, line and closing passes,
// "PASAN" and further pages, every kind of item, and where they land in a PDF read back.
#include "app/report/painter.h"
#include "app/report/rowsource.h"
#include "formats/posicional.h"
#include "pdftext.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kontavo;
using namespace kontavo::formats;
using namespace kontavo::testing;

namespace {

// In the tests below, items built with repite set are the ones expected once per line, and those
// with liquida are the totals expected only on the last page.
DatoFormato dato(const char *nombre, int x, int y, bool repite = false, bool liquida = false)
{
    DatoFormato d;
    d.dato = QString::fromLatin1(nombre);
    d.posx = x;
    d.posy = y;
    d.repite = repite;
    d.liquida = liquida;
    return d;
}

// Two header items at y 40, three line items at y 300 and two totals at y 1800. nroItems is the
// number of lines per page, and paginas decides whether lines past the first page go on to further
// pages. Lines are 40 units apart, and the format carries one element of type 'C' spanning 1500 by
// 250 units from the origin.
Formato formato(int nroItems, bool paginas)
{
    Formato f;
    f.clave = QStringLiteral("01");
    f.nroItems = nroItems;
    f.paginas = paginas;
    f.entrelinea = 40;
    f.font = QStringLiteral("DejaVu Sans");
    f.fsize = 9;
    f.datos = {dato("NUMERO PAGINA", 1300, 40),       dato("NUMERO", 100, 40),
               dato("CUENTA", 50, 300, true),         dato("DEBITO ITEM", 1100, 300, true),
               dato("CREDITO ITEM", 1400, 300, true), dato("TOTAL DEBITOS", 1100, 1800, false, true),
               dato("TOTAL CREDITOS", 1400, 1800, false, true)};
    ElementoFormato marco;
    marco.tipo = u'C';
    marco.posx = 0;
    marco.posy = 0;
    marco.x = 1500;
    marco.y = 250;
    f.elementos = {marco};
    return f;
}

// Column names in the same order as the values that filas appends to each row.
const QStringList kColumnas{"TIPO", "PREF", "NUMERO", "FECHA", "CONCEPTO", "MONTO", "ITEM",
                            "CUENTA", "ITREFER", "DEBITO", "CREDITO", "BASE", "NOMCENT"};

Money m(const char *text)
{
    // The parse result is dereferenced without a check, so only texts that parse are passed here.
    return *Money::parse(QString::fromLatin1(text));
}

// A voucher of `n` lines: line i debits i thousand pesos to account 5105xx and a last credit.
report::MemoryRows filas(int n)
{
    report::MemoryRows rows(kColumnas);
    for (int i = 1; i <= n; ++i)
        rows.append({"CE", "01", "000010", "20240410", "ABCDEFGHIJ", QVariant::fromValue(m("1234.56")), i,
                     QStringLiteral("5105%1").arg(i, 2, 10, QChar(u'0')), "FACT-AB", QVariant::fromValue(m("1000")),
                     QVariant::fromValue(Money()), QVariant::fromValue(m("1234.56")), "Gerencia"});
    return rows;
}

QStringList impresos(const report::DocumentPage &page, const QString &item)
{
    // Collects the text of every placed item with the given name, in placement order. An empty
    // list means the item never printed on that page.
    QStringList out;
    for (const report::PlacedItem &p : page.items)
        if (p.item == item)
            out << p.text;
    return out;
}

} // namespace

class TestPosicional : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void paginas_data()
    {
        QTest::addColumn<int>("lineas");
        QTest::addColumn<bool>("paginas");
        QTest::addColumn<QList<int>>("porPagina");
        // 25 lines at 10 per page gives 10, 10 and 5. 20 lines gives exactly two pages and no
        // empty third one. Without paginas only the first 10 lines print, on a single page.
        QTest::newRow("25 lines over pages of 10") << 25 << true << QList<int>{10, 10, 5};
        QTest::newRow("exactly 20 lines: two pages") << 20 << true << QList<int>{10, 10};
        QTest::newRow("one page only: the first 10") << 25 << false << QList<int>{10};
    }
    void paginas()
    {
        QFETCH(int, lineas);
        QFETCH(bool, paginas);
        QFETCH(QList<int>, porPagina);
        // No extra print values are given, so only the row data and page counters can fill items.
        const report::Document doc = disponga_formato(formato(10, paginas), filas(lineas), {}, "Comprobante");
        QCOMPARE(doc.pageCount(), porPagina.size());
        // primera is the number of the first line on the current page, so page 2 is expected to
        // start at "510511".
        int primera = 1;
        for (int p = 0; p < doc.pageCount(); ++p) {
            const report::DocumentPage &page = doc.pages[size_t(p)];
            const bool ultima = p == doc.pageCount() - 1;
            QStringList cuentas;
            for (int i = 0; i < porPagina[p]; ++i)
                cuentas << QStringLiteral("5105%1").arg(primera + i, 2, 10, QChar(u'0'));
            primera += porPagina[p];
            QCOMPARE(impresos(page, "CUENTA"), cuentas);
            // Pages are numbered from 1.
            QCOMPARE(impresos(page, "NUMERO PAGINA"), QStringList{QString::number(p + 1)});
            QCOMPARE(impresos(page, "NUMERO"), QStringList{"000010"}); // the header on every page
            QCOMPARE(impresos(page, "PASAN").size(), ultima ? 0 : 2);   // by both totals
            // Closing items only on the last page, with the totals of every line printed or not.
            QCOMPARE(impresos(page, "TOTAL DEBITOS"),
                     ultima ? QStringList{QStringLiteral("$ %1.000,00").arg(lineas)} : QStringList{});
            // Every credit is zero, so the total prints as "$ 0,00" even though each line's credit
            // prints nothing.
            QCOMPARE(impresos(page, "TOTAL CREDITOS"), ultima ? QStringList{"$ 0,00"} : QStringList{});
            QVERIFY(impresos(page, "CREDITO ITEM").isEmpty()); // a zero line amount prints blank
        }
    }

    // The same, read back from the PDF: "PASAN" on the first two pages only.
    void paginasEnPdf()
    {
        // The temporary directory is a member of the test object, so the PDFs live only as long as
        // that object does.
        const QString path = dir.filePath("paginas.pdf");
        const report::Document doc = disponga_formato(formato(10, true), filas(25), {}, "Comprobante");
        report::writePdf(doc, path, {1, 2, 3});
        const QStringList pages = pdfPages(path);
        QCOMPARE(pages.size(), 3);
        for (int p = 0; p < 3; ++p) {
            // With 25 lines, the debit total is 25 × 1000, shown as "$ 25.000,00", and it appears
            // only on the third page.
            QCOMPARE(pages[p].contains("PASAN"), p < 2);
            QCOMPARE(pages[p].contains("$ 25.000,00"), p == 2);
        }
        QVERIFY(pages[2].contains("510525"));
        QVERIFY(!pages[1].contains("510521"));
    }

    void sinLineasPorPagina()
    {
        // Zero lines per page is flagged only when paginas is set; with paginas off the same count
        // is not flagged.
        QVERIFY(formato(0, true).sinLineasPorPagina());
        QVERIFY(!formato(0, false).sinLineasPorPagina());
        // Even if a caller lays it out, it ends: one page, no line.
        const report::Document doc = disponga_formato(formato(0, true), filas(5), {}, "Comprobante");
        QCOMPARE(doc.pageCount(), 1);
        QVERIFY(impresos(doc.pages[0], "CUENTA").isEmpty());
    }

    void textos_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("ini");
        QTest::addColumn<int>("longitud");
        QTest::addColumn<QString>("formatoNumero");
        QTest::addColumn<QString>("impreso");
        // ini is counted from 1, so ini 3 with length 4 on "ABCDEFGHIJ" gives "CDEF". A length of
        // 0 keeps the text from ini to the end.
        QTest::newRow("characters 3 to 6") << "CONCEPTO" << 3 << 4 << "" << "CDEF";
        QTest::newRow("whole text") << "CONCEPTO" << 1 << 0 << "" << "ABCDEFGHIJ";
        QTest::newRow("a reference of letters") << "REFERENCIA ITEM" << 1 << 0 << "" << "FACT-AB";
        // FECHA is printed from the stored "20240410" text, so characters 7 and 8 give "10".
        QTest::newRow("date as stored, cut") << "FECHA" << 7 << 2 << "" << "10";
        // The format text sets the number of decimals: "0" rounds 1234.56 to "1.235", "3" gives
        // "1.234,560", and a text that is not a number falls back to two decimals.
        QTest::newRow("no decimals") << "BASE ITEM" << 1 << 0 << "0" << "1.235";
        QTest::newRow("three decimals") << "BASE ITEM" << 1 << 0 << "3" << "1.234,560";
        QTest::newRow("not a number: two") << "BASE ITEM" << 1 << 0 << "x" << "1.234,56";
        QTest::newRow("amount with currency") << "MONTO COMPROBANTE" << 1 << 0 << "" << "$ 1.234,56";
        QTest::newRow("amount in words") << "MONTO LETRAS" << 1 << 0 << "" << "MIL DOSCIENTOS PESOS";
        QTest::newRow("registration") << "USUARIO REGISTRO" << 1 << 0 << "" << "ADMIN";
        QTest::newRow("misspelt name kept") << "NOMBRE SUBCEBTRO COSTO" << 1 << 0 << "" << "Gerencia";
    }
    void textos()
    {
        QFETCH(QString, item);
        QFETCH(int, ini);
        QFETCH(int, longitud);
        QFETCH(QString, formatoNumero);
        QFETCH(QString, impreso);
        Formato f = formato(10, true);
        // Names ending in "ITEM" get repite set, so they are laid out per line. Every other item
        // is laid out once.
        DatoFormato d = dato("", 200, 600, item.endsWith("ITEM"));
        d.dato = item;
        d.ini = ini;
        d.longitud = longitud;
        d.formato = formatoNumero;
        f.datos = {d};
        // Values that the rows do not carry, such as the amount in words and the registering user,
        // come from ValoresImpresion.
        ValoresImpresion v;
        v.montoLetras = "MIL DOSCIENTOS PESOS";
        v.usuarioRegistro = "ADMIN";
        const report::Document doc = disponga_formato(f, filas(1), v, "Comprobante");
        QCOMPARE(impresos(doc.pages[0], item), impreso.isEmpty() ? QStringList{} : QStringList{impreso});
    }

    // Where things land: an amount ends at its x, a POSYVAR item moves down with the lines,
    // within half a millimetre on the PDF.
    void posiciones()
    {
        Formato f = formato(10, true);
        DatoFormato fijo = dato("TIPO", 100, 1500, false, true);
        DatoFormato movil = dato("PREFIJO", 400, 1500, false, true);
        // Both items start at y 1500. Only the POSYVAR one is expected to move down by the lines
        // printed above it.
        movil.posyvar = true;
        f.datos = {dato("DEBITO ITEM", 1100, 300, true), dato("TOTAL DEBITOS", 1100, 1800, false, true), fijo,
                   movil};
        const report::Document doc = disponga_formato(f, filas(3), {}, "Comprobante");
        const QString path = dir.filePath("posiciones.pdf");
        report::writePdf(doc, path, {1});
        const QVector<PdfWord> words = pdfWords(path);
        const report::PageSetup page = pagina_formato(f);
        // ux and uy are millimetres per format unit, with the format spanning 1500 × 2000 units of
        // the printable area. Both are rounded to four decimals before use.
        const double ux = std::round(page.printableWidth() / 1500 * 10000) / 10000;
        const double uy = std::round(page.printableHeight() / 2000 * 10000) / 10000;
        // nth picks which match to return, counting from 0, and an empty PdfWord comes back when
        // there are fewer matches.
        const auto word = [&](const QString &text, int nth = 0) {
            for (const PdfWord &w : words)
                if (w.text == text && nth-- == 0)
                    return w;
            return PdfWord{};
        };
        // Amounts are right aligned, so the right edge of the debit text should sit at the margin
        // plus 1100 units.
        const double xDebito = kMargenMm + 1100 * ux;
        QVERIFY2(std::abs(word("1.000,00").xMax - xDebito) < 0.5, qPrintable(QString::number(word("1.000,00").xMax)));
        QVERIFY(std::abs(word("3.000,00").xMax - xDebito) < 0.5); // the total, "$ 3.000,00"
        QVERIFY(std::abs((word("1.000,00", 2).yMin - word("1.000,00").yMin) - 2 * 40 * uy) < 0.5); // spacing
        QVERIFY(std::abs(word("CE").xMin - (kMargenMm + 100 * ux)) < 0.5);
        // Three lines of 40 units below its place; the fixed one stays.
        QVERIFY(std::abs((word("01").yMin - word("CE").yMin) - 3 * 40 * uy) < 0.5);
        // This check allows 1.5 mm, not the 0.5 mm used for the others.
        QVERIFY(std::abs(word("CE").yMin - (kMargenMm + 1500 * uy)) < 1.5);
    }

    void papel()
    {
        Formato f = formato(10, true);
        // Paper sizes are given in inches and come back in millimetres: 8.5 × 25.4 = 215.9 and 5.5
        // × 25.4 = 139.7.
        f.papelAncho = m("8.5");
        f.papelAlto = m("5.5");
        const report::PageSetup page = pagina_formato(f);
        QCOMPARE(page.paperWidth, 215.9);
        QCOMPARE(page.paperHeight, 139.7);
        f.papelAlto.reset();
        // With the height removed, the height falls back to 11 inches, which is 279.4 mm.
        QCOMPARE(pagina_formato(f).paperHeight, 279.4); // Letter unless both are given
    }
};

QTEST_MAIN(TestPosicional)
#include "tst_posicional.moc"
