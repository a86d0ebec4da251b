/*
 * Data-driven QtTest checks of the text helpers: amounts spelled out in Spanish with currency and
 * cents words, rounding at a power of ten, amounts shown with separators, zero or blank padding,
 * accent stripping and HTML escaping. Each slot ending in _data fills a table, and QtTest feeds
 * its rows one at a time to the slot of the same name without the suffix. That slot fetches the
 * columns with QFETCH and compares the result. Every amount enters through m, which turns decimal
 * text into Money.
 */
#include "app/core/textutil.h"

#include <QTest>

using namespace kontavo;

namespace {
// The parse result is dereferenced unchecked, so every amount in the tables below must be text
// that parses.
Money m(const QString &text)
{
    return *Money::parse(text);
}
} // namespace

class TestTextUtil : public QObject
{
    Q_OBJECT

private slots:
    void amountsInWords_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        const QString tail = " PESOS  M/CTE"; // no cents: two blanks before the closing text
        // Zero and negative amounts both expect an empty string, not words.
        QTest::newRow("zero") << "0" << "";
        QTest::newRow("negative") << "-5" << "";
        // One is UN, not UNO, and the same short form shows in VEINTIUN and TREINTA Y UN.
        QTest::newRow("one") << "1" << "UN" + tail;
        QTest::newRow("hundred") << "100" << "CIEN" + tail;
        QTest::newRow("hundred and one") << "101" << "CIENTO UN" + tail;
        QTest::newRow("115") << "115" << "CIENTO QUINCE" + tail;
        QTest::newRow("120") << "120" << "CIENTO VEINTE" + tail;
        QTest::newRow("16") << "16" << "DIECISEIS" + tail;
        QTest::newRow("21") << "21" << "VEINTIUN" + tail;
        QTest::newRow("31") << "31" << "TREINTA Y UN" + tail;
        QTest::newRow("999") << "999" << "NOVECIENTOS NOVENTA Y NUEVE" + tail;
        // A thousand keeps UN before MIL. Whole millions put DE before the currency word, and so
        // do the thousand-million and billion rows.
        QTest::newRow("thousand") << "1000" << "UN MIL" + tail;
        QTest::newRow("million") << "1000000" << "UN MILLON DE" + tail;
        // With cents, the currency word follows the whole part, then the cents as digits and the
        // cents word, each single-spaced.
        QTest::newRow("million with cents") << "1250000.05"
                                            << "UN MILLON DOSCIENTOS CINCUENTA MIL PESOS 5 CENTAVOS M/CTE";
        QTest::newRow("two thousand millions") << "2000000000" << "DOS MIL MILLONES DE" + tail;
        // Above a million, thousands of millions are spelled MIL … MILLONES, with no word of their
        // own.
        QTest::newRow("largest supported by the rule")
            << "999999999999.99"
            << "NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE MILLONES NOVECIENTOS NOVENTA Y NUEVE MIL "
               "NOVECIENTOS NOVENTA Y NUEVE PESOS 99 CENTAVOS M/CTE";
        // A million millions switches to BILLON, plural BILLONES in the next row.
        QTest::newRow("a million millions") << "1000000000000" << "UN BILLON DE" + tail;
        QTest::newRow("billions and more") << "3500000000001" << "TRES BILLONES QUINIENTOS MIL MILLONES UN" + tail;
        // 10.125 expects 12 cents, so this half cent goes to the even cent, unlike Redondear
        // below.
        QTest::newRow("half cent to even") << "10.125" << "DIEZ PESOS 12 CENTAVOS M/CTE";
        // 10.9999 rounds to 11.00, so the cents carry into the whole part and the no-cents form
        // with two blanks is used.
        QTest::newRow("cents carry") << "10.9999" << "ONCE" + tail;
    }
    void amountsInWords()
    {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        QCOMPARE(numero_a_letras(m(amount), "PESOS", "CENTAVOS", "M/CTE"), words);
    }

    // d is the power of ten to round at: 0 units, 1 tens, 2 hundreds, -2 cents.
    void roundingSendsHalvesUp_data()
    {
        QTest::addColumn<int>("d");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("2.5") << 0 << "2.5" << "3";
        // -2.5 gives -2, and -15 at tens gives -10, so halves move toward positive infinity, not
        // away from zero.
        QTest::newRow("-2.5") << 0 << "-2.5" << "-2";
        QTest::newRow("2.4") << 0 << "2.4" << "2";
        QTest::newRow("-2.6") << 0 << "-2.6" << "-3";
        QTest::newRow("hundreds") << 2 << "1250" << "1300";
        QTest::newRow("hundreds below half") << 2 << "1249.99" << "1200";
        QTest::newRow("cents") << -2 << "10.005" << "10.01";
        // -10.005 at cents gives -10.00, the negative counterpart of 10.005 going up to 10.01.
        QTest::newRow("negative cents half") << -2 << "-10.005" << "-10";
        QTest::newRow("tens") << 1 << "-15" << "-10";
    }
    void roundingSendsHalvesUp()
    {
        QFETCH(int, d);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(Redondear(d, m(value)), m(expected));
    }

    // formatAmount takes the decimals, the thousands separator and, here always, a comma as the
    // decimal separator.
    void amountsAreShownWithColombianSeparators_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("thousands");
        QTest::addColumn<QString>("shown");
        QTest::newRow("grouped") << "1234567.891" << 2 << "." << "1.234.567,89";
        QTest::newRow("negative") << "-1234.5" << 2 << "." << "-1.234,50";
        // -0.004 rounds to zero and is shown without a minus sign.
        QTest::newRow("rounds to zero, no sign") << "-0.004" << 2 << "." << "0,00";
        // 999999.5 at zero decimals becomes a million and gains a group, so grouping follows
        // rounding.
        QTest::newRow("whole pesos") << "999999.5" << 0 << "." << "1.000.000";
        QTest::newRow("three digits") << "100" << 2 << "." << "100,00";
        // An empty thousands separator turns grouping off.
        QTest::newRow("no grouping") << "1234567" << 2 << "" << "1234567,00";
    }
    void amountsAreShownWithColombianSeparators()
    {
        QFETCH(QString, amount);
        QFETCH(int, decimals);
        QFETCH(QString, thousands);
        QFETCH(QString, shown);
        QCOMPARE(formatAmount(m(amount), decimals, thousands, ","), shown);
    }

    // complete_numero left-pads with zeros to six characters and leaves longer text whole.
    // complete_numero_n does the same to a given width. complete_cadena right-pads with blanks and
    // cuts longer text to the width.
    void padding()
    {
        QCOMPARE(complete_numero("123"), QStringLiteral("000123"));
        QCOMPARE(complete_numero("1234567"), QStringLiteral("1234567"));
        QCOMPARE(complete_numero("12345"), QStringLiteral("012345"));
        QCOMPARE(complete_numero(""), QStringLiteral("000000"));
        QCOMPARE(complete_numero_n("7", 4), QStringLiteral("0007"));
        QCOMPARE(complete_numero_n("12345", 4), QStringLiteral("12345"));
        QCOMPARE(complete_cadena("Caja", 6), QStringLiteral("Caja  "));
        QCOMPARE(complete_cadena("Bancos nacionales", 6), QStringLiteral("Bancos"));
    }

    void accentsAreRemoved_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Ñ and ú become plain letters, while Ó is dropped, leaving the trailing blank.
        QTest::newRow("eñe and capital O acute") << "Ñandú Ó" << "Nandu ";
        // Each symbol here maps to exactly one character: both fractions become a slash, and Ø
        // becomes the digit 0.
        QTest::newRow("table") << "°²´º¼½ÁÉÍØÚÜáéíñúü" << "o2'o//AEI0UUaeinuu";
        // Lower-case ó, tilde, DEL, tab and the euro sign all vanish, so only A remains.
        QTest::newRow("removed") << "ó~\x7f\tA€" << "A";
        QTest::newRow("printable kept") << "Cra. 7 # 12-40 {x}" << "Cra. 7 # 12-40 {x}";
    }
    void accentsAreRemoved()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(CadSinAcento(text), expected);
    }

    // Htmlencode escapes an ampersand even when it already starts an entity. Htmldecode undoes
    // exactly one level, so the round trip returns text with apostrophe and accent unchanged.
    void htmlEscaping()
    {
        QCOMPARE(Htmlencode("&lt;"), QStringLiteral("&amp;lt;"));
        QCOMPARE(Htmlencode("a<b & \"c\">"), QStringLiteral("a&lt;b &amp; &quot;c&quot;&gt;"));
        QCOMPARE(Htmldecode("&amp;lt;"), QStringLiteral("&lt;"));
        QCOMPARE(Htmldecode(Htmlencode("O'Brien & <Cía> \"x\"")), QStringLiteral("O'Brien & <Cía> \"x\""));
    }
};

// These helpers need no widgets, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestTextUtil)
#include "tst_textutil.moc"
