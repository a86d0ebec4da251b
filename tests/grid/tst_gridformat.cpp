/*
 * Checks the grid's text helpers. formatAmount renders a Money with dots between thousands and a
 * comma before the decimals. parseAmount reads typed text in either that notation or plain
 * dot-decimal. foldText drops case and accents. FilterCriterion::parse turns a filter string into
 * either an amount comparison or a text match. Each slot's _data companion builds rows that QTest
 * feeds one at a time through QFETCH, and Money::parse is dereferenced directly, so every amount
 * in the tables must parse.
 */
#include "app/grid/gridformat.h"
#include "gridfixture.h"

#include <QTest>

using namespace kontavo;
using namespace kontavo::grid;
using gridtest::money;

class TestGridFormat : public QObject
{
    Q_OBJECT

private slots:
    void amountsShowGroupedThousandsAndDecimalComma_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("shown");
        QTest::newRow("millions") << "1234567.89" << 2 << "1.234.567,89";
        QTest::newRow("negative") << "-1234567.89" << 2 << "-1.234.567,89";
        QTest::newRow("three digits") << "999" << 2 << "999,00";
        QTest::newRow("exact thousand") << "1000" << 2 << "1.000,00";
        QTest::newRow("cent") << "0.01" << 2 << "0,01";
        QTest::newRow("negative cent") << "-0.01" << 2 << "-0,01";
        // Half rounds away from zero: 2.345 gives 2,35 and -2.345 gives -2,35, not 2,34 as
        // rounding to even would.
        QTest::newRow("rounds half away up") << "2.345" << 2 << "2,35";
        QTest::newRow("rounds half away down") << "-2.345" << 2 << "-2,35";
        // -0.004 rounds to zero at two decimals and shows no minus sign, so "-0,00" is never
        // printed.
        QTest::newRow("tiny negative is zero") << "-0.004" << 2 << "0,00";
        QTest::newRow("four decimals") << "12.3456" << 4 << "12,3456";
        // With zero decimals no comma appears at all, and 1234567.5 rounds up to 1.234.568.
        QTest::newRow("no decimals") << "1234567.5" << 0 << "1.234.568";
        QTest::newRow("zero") << "0" << 2 << "0,00";
        // Thirteen integer digits take four dots, so grouping holds at the widest stored value.
        QTest::newRow("largest numeric(15,2)") << "9999999999999.99" << 2 << "9.999.999.999.999,99";
    }
    void amountsShowGroupedThousandsAndDecimalComma()
    {
        QFETCH(QString, amount);
        QFETCH(int, decimals);
        QFETCH(QString, shown);
        QCOMPARE(formatAmount(*Money::parse(amount), decimals), shown);
    }

    void typedAmountsAreReadInEitherNotation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected"); // empty: not an amount
        QTest::newRow("colombian") << "1.234,5" << "1234.5";
        QTest::newRow("plain") << "1234.5" << "1234.5";
        QTest::newRow("grouped only") << "1.234.567" << "1234567";
        // A single dot followed by exactly three digits is read as grouping ("1.000" is 1000),
        // while "1.5" has fewer digits after the dot and stays a decimal.
        QTest::newRow("one group is thousands") << "1.000" << "1000";
        QTest::newRow("short decimal is decimal") << "1.5" << "1.5";
        QTest::newRow("negative colombian") << "-2.000,25" << "-2000.25";
        // Spaces are dropped both around and inside the number, so " 1 000,5 " reads as 1000.5.
        QTest::newRow("spaces") << " 1 000,5 " << "1000.5";
        QTest::newRow("text") << "abc" << "";
        QTest::newRow("empty") << "" << "";
    }
    void typedAmountsAreReadInEitherNotation()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        const auto parsed = parseAmount(typed);
        if (expected.isEmpty()) {
            QVERIFY(!parsed);
        } else {
            QVERIFY(parsed);
            // Money values are compared, not text, so the expected string only needs to parse to
            // the same amount.
            QCOMPARE(*parsed, *Money::parse(expected));
        }
    }

    void foldingIgnoresCaseAndAccents_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("eñe") << "Ñandú" << "nandu" << true;
        QTest::newRow("acute") << "COMUNÍQUESE" << "comuniquese" << true;
        QTest::newRow("diaeresis") << "Güiza" << "GUIZA" << true;
        // Ñ folds to n, so "Año" becomes "ano", which still differs from "amo".
        QTest::newRow("different letters") << "Año" << "amo" << false;
    }
    void foldingIgnoresCaseAndAccents()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, equal);
        QCOMPARE(foldText(a) == foldText(b), equal);
    }

    void filterComparisonsOnAmounts_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("matches");
        QTest::newRow("greater yes") << ">1000" << "1000.01" << true;
        QTest::newRow("greater no") << ">1000" << "1000" << false;
        // The operand after the operator is read with the same dual notation as typed amounts, so
        // "1.000,00" is 1000.
        QTest::newRow("greater or equal") << ">=1.000,00" << "1000" << true;
        QTest::newRow("less negative") << "<0" << "-0.01" << true;
        QTest::newRow("less or equal no") << "<=-1" << "-0.5" << false;
        QTest::newRow("equal") << "=250,5" << "250.50" << true;
        QTest::newRow("not equal") << "<>0" << "0" << false;
        // An operator with no number is still a comparison, but it lets every value through.
        QTest::newRow("operator alone lets all through") << ">" << "-5" << true;
    }
    void filterComparisonsOnAmounts()
    {
        QFETCH(QString, filter);
        QFETCH(QString, value);
        QFETCH(bool, matches);
        const FilterCriterion c = FilterCriterion::parse(filter);
        QVERIFY(c.isComparison());
        QCOMPARE(c.matchesAmount(*Money::parse(value)), matches);
    }

    void filterTextMatchesAnywhereIgnoringAccents()
    {
        // Surrounding spaces are trimmed, and folding lets "bogota" match "Bogotá" anywhere in the
        // text.
        const FilterCriterion c = FilterCriterion::parse("  bogota ");
        QVERIFY(!c.isComparison());
        QVERIFY(c.matchesText("Banco de Bogotá S.A."));
        QVERIFY(!c.matchesText("Banco de Occidente"));
        // An empty filter is empty and matches any text.
        QVERIFY(FilterCriterion::parse("").isEmpty());
        QVERIFY(FilterCriterion::parse("").matchesText("anything"));
    }
};

// No widgets are built, so the GUI-less main suffices.
QTEST_GUILESS_MAIN(TestGridFormat)
#include "tst_gridformat.moc"
