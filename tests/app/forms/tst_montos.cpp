/*
 * Data-driven tests of two form helpers. One is Money::parseTyped, which turns typed amount text
 * into a value or refuses it. The other is buildCatalogStatement, which turns a catalogue search
 * into SQL text and a bound TEXTO parameter. A last case checks that a search field outside the
 * listed fields throws instead of reaching the statement.
 */
#include "app/forms/amountedit.h"
#include "app/forms/catalogquery.h"

#include <QTest>

using namespace kontavo;
using namespace kontavo::forms;

// Amounts as they are typed here, and the search statement of the catalogue lists.
class TestMontos : public QObject
{
    Q_OBJECT

private slots:
    // The rows pin down ambiguous input: "1.500" reads as 1500.00 but "0.500" as 0.50, and
    // "2.4150" is rounded to two decimals, giving 2.42.
    void typedAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("amount"); // empty: refused
        QTest::newRow("grouped with comma decimals") << "1.234.567,89" << "1234567.89";
        QTest::newRow("comma decimals") << "1234567,5" << "1234567.50";
        QTest::newRow("keypad point") << "1234567.89" << "1234567.89";
        QTest::newRow("thousands only") << "1.500" << "1500.00";
        QTest::newRow("a percentage with four decimals") << "2.4150" << "2.42";
        QTest::newRow("zero point five hundred") << "0.500" << "0.50";
        QTest::newRow("negative") << "-45.000,10" << "-45000.10";
        // Blank or all-space input counts as zero, not as a refusal.
        QTest::newRow("blank is zero") << "  " << "0.00";
        QTest::newRow("letters") << "12a" << "";
        QTest::newRow("two commas") << "1,2,3" << "";
    }
    void typedAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, amount);
        const std::optional<Money> got = Money::parseTyped(typed);
        // An empty expected amount means parseTyped must return no value; otherwise the value
        // printed with two decimals must match exactly.
        QCOMPARE(got.has_value(), !amount.isEmpty());
        if (got)
            QCOMPARE(got->toString(2), amount);
    }

    // anyPosition gives a like pattern wrapped in percent signs, and without it a >= comparison
    // from the typed text; inactive false appends the active-row condition.
    void searchStatements_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("anyPosition");
        QTest::addColumn<bool>("inactive");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("param");
        const QString base = "select * from cuentas ";
        // Empty text adds no name condition at all, leaving only the active filter and the order.
        QTest::newRow("all, active") << "" << true << false << base + "where cuen_activa = 'S' order by cuen_nom" << "";
        // Here inactive is true, so the cuen_activa condition is dropped and only the like
        // condition remains.
        QTest::newRow("any position") << "caja" << true << true
                                      << base + "where upper(cuen_nom) like upper(:TEXTO) escape '\\' order by cuen_nom"
                                      << "%caja%";
        QTest::newRow("from, active")
            << "ban" << false << false
            << base + "where upper(cuen_nom) >= upper(:TEXTO) and cuen_activa = 'S' order by cuen_nom" << "ban";
        // A quote or a wildcard typed by the user is data, never statement text.
        QTest::newRow("quote and percent") << "O'Neil 50%" << true << true
                                           << base + "where upper(cuen_nom) like upper(:TEXTO) escape '\\' order by cuen_nom"
                                           << "%O'Neil 50\\%%";
    }
    void searchStatements()
    {
        QFETCH(QString, text);
        QFETCH(bool, anyPosition);
        QFETCH(bool, inactive);
        QFETCH(QString, sql);
        QFETCH(QString, param);
        // The searched field is given in upper case while the list holds "cuen_nom", so the
        // listed-field check must not depend on case.
        CatalogQuerySpec desc{"select * from cuentas ", {}, {"cuen_cod", "cuen_nom"}, "cuen_activa = 'S'", true};
        const CatalogStatement s = buildCatalogStatement(desc, {text, "CUEN_NOM", anyPosition, inactive});
        QCOMPARE(s.sql, sql);
        // The typed text never appears in the SQL; it is only the TEXTO parameter, padded and
        // escaped as the pattern rows expect.
        QCOMPARE(s.params.value("TEXTO").toString(), param);
    }

    // A field name carrying SQL text is not among the listed fields, so the builder must throw
    // before any statement is built.
    void onlyTheListedFieldsCanBeSearched()
    {
        CatalogQuerySpec desc{"select * from cuentas ", {}, {"cuen_cod", "cuen_nom"}, {}, true};
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 buildCatalogStatement(desc, {"x", "cuen_nom) or 1=1 --", true, false}));
    }
};

QTEST_GUILESS_MAIN(TestMontos)
#include "tst_montos.moc"
