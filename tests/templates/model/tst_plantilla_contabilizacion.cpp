// F9 of the posting window on a real company: a template fills the book shown, its NIIF lines on
// the NIIF tab, through the record's line rules; the header's concept ends with the last line's.
#include "../../posting/fixture.h"
#include "posting/model/plantilla.h"

using namespace kontavo;
using namespace kontavo::testing;

class TestPlantillaContabilizacion : public QObject, public PostingFixture
{
    Q_OBJECT

    templates::Plantilla plantilla()
    {
        // The template is type CG, prefix 01, with header concept Ajuste; that concept never
        // reaches the posting's header, because the expected header concept is the last applied
        // line's.
        templates::Plantilla p;
        p.tipo = "CG";
        p.prefijo = "01";
        p.concepto = "Ajuste";
        auto linea = [](const char *cuenta, const char *d, const char *c, const char *concepto) {
            templates::LineaPlantilla l;
            l.cuenta = cuenta;
            l.debitos = m(d);
            l.creditos = m(c);
            l.concepto = concepto;
            return l;
        };
        // lineas[0] is the set the Dec. 2649 tab receives and lineas[1] the set the NIIF tab
        // receives; the different amounts (70 against 55) and concepts show which set landed in
        // which book.
        p.lineas[0] = {linea("110505", "70", "0", "Caja 2649"), linea("413595", "0", "70", "Ingreso 2649")};
        p.lineas[1] = {linea("110505", "55", "0", "Caja NIIF"), linea("413595", "0", "55", "Ingreso NIIF")};
        return p;
    }
    // "account debit credit" of the record's lines of one book.
    static QStringList lines(posting::Contabilizacion &c, Juego juego)
    {
        QStringList out;
        // c.filas(juego) yields the row indexes that belong to one book, and the account is
        // trimmed before comparing.
        for (int r : c.filas(juego))
            out << QStringList{c.linea(r, "CNDE_CUENTA").toString().trimmed(), amount(c.linea(r, "CNDE_DEBITOS")),
                               amount(c.linea(r, "CNDE_CREDITOS"))}
                       .join(u' ');
        return out;
    }

private slots:
    void initTestCase() { setUpPosting(); }
    void init()
    {
        // Each slot starts from the same posted record: document 31 number 1, dated 2024-04-10,
        // posted as a sale, then named in documento_contabilizar with revisar set so that abra()
        // opens it already holding lines.
        defaults();
        limpie();
        documento(31, 1, QDate(2024, 4, 10), "1000", "190");
        interfaz(31, 1, venta());
        posting::contabilice(s->dm, *posting::operacion_de_tipo(31), 1, 1, QDate(2024, 4, 10));
        documento_contabilizar(s->dm).tipo = 31;
        documento_contabilizar(s->dm).id = 1;
        documento_contabilizar(s->dm).revisar = true;
    }
    // Resetting s releases the fixture's shared state once, after every slot has run.
    void cleanupTestCase() { s.reset(); }

    void fillsTheBookShown_data()
    {
        QTest::addColumn<int>("book");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("concept");
        QTest::newRow("Dec. 2649 tab") << 0 << true << QStringList{"110505 70.00 0.00", "413595 0.00 70.00"}
                                       << "Ingreso 2649";
        QTest::newRow("NIIF tab takes the NIIF lines") << 1 << true
                                                       << QStringList{"110505 55.00 0.00", "413595 0.00 55.00"}
                                                       << "Ingreso NIIF";
    }
    void fillsTheBookShown()
    {
        QFETCH(int, book);
        QFETCH(bool, answer);
        QFETCH(QStringList, expected);
        QFETCH(QString, concept);
        posting::Contabilizacion c(s->dm, s->cnt, s->ter);
        QVERIFY(c.abra());
        const Juego juego = Juego(book);
        // The other book's lines are taken before applying, so that the comparison further down
        // can show the template touched only the book shown.
        const QStringList other = lines(c, juego == Juego::Niif ? Juego::Dec2649 : Juego::Niif);
        // The replace question is expected only when the shown book already holds lines, so asks
        // says whether one "Al traer la plantilla" entry should appear in the log.
        const bool asks = !c.filas(juego).isEmpty();
        prompter().answers = {answer};
        // On failure the prompter's log is printed, which shows every question and message of the
        // attempt.
        QVERIFY2(posting::aplique_plantilla(s->dm, c, plantilla(), juego), qPrintable(prompter().log.join(" | ")));
        QCOMPARE(prompter().log.filter("Al traer la plantilla").size(), asks ? 1 : 0);
        QCOMPARE(lines(c, juego), expected);
        QCOMPARE(lines(c, juego == Juego::Niif ? Juego::Dec2649 : Juego::Niif), other); // the other book stays
        // The header ends with the concept of the last line applied, Ingreso 2649 or Ingreso NIIF,
        // not the template's Ajuste.
        QCOMPARE(c.valorEncabezado("CNTB_CONCEPTO").toString().trimmed(), concept);
    }

    // No to the question keeps the book as it was and adds nothing.
    void noKeepsEverything()
    {
        posting::Contabilizacion c(s->dm, s->cnt, s->ter);
        QVERIFY(c.abra());
        const QStringList before = lines(c, Juego::Dec2649);
        QVERIFY(!before.isEmpty());
        prompter().answers = {false};
        // Declining returns false and leaves the lines captured in before unchanged.
        QVERIFY(!posting::aplique_plantilla(s->dm, c, plantilla(), Juego::Dec2649));
        QCOMPARE(lines(c, Juego::Dec2649), before);
    }
};

QTEST_GUILESS_MAIN(TestPlantillaContabilizacion)
#include "tst_plantilla_contabilizacion.moc"
