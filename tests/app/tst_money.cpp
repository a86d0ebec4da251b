/*
 * Tests the fixed-point Money type: parsing plain decimal text, rounding half away from zero,
 * exact conversion from scaled database integers, arithmetic, and overflow reported as an
 * exception. The parse table shows amounts kept as integer units of one ten-thousandth, so 1250
 * becomes 12500000 units.
 */
#include "app/core/money.h"

#include <QTest>

using kontavo::Money;
using kontavo::MoneyOverflow;

namespace {
// Stops the whole run on a literal that does not parse, so no test continues with a wrong amount.
Money m(const char *text)
{
    const auto v = Money::parse(QString::fromLatin1(text));
    if (!v)
        qFatal("bad amount in test: %s", text);
    return *v;
}
} // namespace

class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    void parsesPlainDecimalText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("units");
        // Units are the amount times 10000.
        QTest::newRow("integer") << "1250" << true << qint64(12500000);
        QTest::newRow("cents") << "1250.05" << true << qint64(12500500);
        QTest::newRow("negative fraction") << "-0.5" << true << qint64(-5000);
        QTest::newRow("plus sign") << "+3" << true << qint64(30000);
        QTest::newRow("four decimals") << "0.0001" << true << qint64(1);
        QTest::newRow("spaces around") << "  7.25 " << true << qint64(72500);
        QTest::newRow("leading point") << ".5" << true << qint64(5000);
        // A fifth decimal is refused rather than rounded away.
        QTest::newRow("five decimals refused") << "0.00001" << false << qint64(0);
        QTest::newRow("two points") << "1.2.3" << false << qint64(0);
        QTest::newRow("letters") << "12a" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("sign alone") << "-" << false << qint64(0);
        QTest::newRow("comma") << "1,5" << false << qint64(0);
        // Only ASCII digits are accepted.
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("١٢") << false << qint64(0);
        // Sixteen nines times 10000 is about 10^20, beyond the range of int64.
        QTest::newRow("too large") << "9999999999999999" << false << qint64(0);
    }
    void parsesPlainDecimalText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, units);
        const auto v = Money::parse(text);
        QCOMPARE(v.has_value(), valid);
        if (valid)
            QCOMPARE(v->units(), units);
    }

    void roundsHalfAwayFromZero_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        // 1.005 is exactly 10050 units, so rounding sees an exact half and goes to 1.01.
        QTest::newRow("half up") << "1.005" << 2 << "1.01";
        QTest::newRow("half down negative") << "-1.005" << 2 << "-1.01";
        QTest::newRow("below half") << "1.0049" << 2 << "1.00";
        QTest::newRow("negative below half") << "-1.0049" << 2 << "-1.00";
        QTest::newRow("to pesos") << "2.5" << 0 << "3";
        QTest::newRow("negative to pesos") << "-2.5" << 0 << "-3";
        // A result that rounds to zero is shown without a minus sign.
        QTest::newRow("small negative to zero") << "-0.004" << 2 << "0.00";
        QTest::newRow("no change") << "12.34" << 2 << "12.34";
    }
    void roundsHalfAwayFromZero()
    {
        QFETCH(QString, amount);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        const Money a = *Money::parse(amount);
        QCOMPARE(a.rounded(decimals).toString(decimals), expected);
        QCOMPARE(a.toString(decimals), expected); // display rounds the same way
    }

    void convertsScaledDatabaseValuesExactly_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("text4");
        // 999999999999999 at scale 2 is 9999999999999.99, padded to four decimals.
        QTest::newRow("numeric 15,2 max") << qint64(999999999999999) << 2 << "9999999999999.9900";
        QTest::newRow("numeric 15,2 min") << qint64(-999999999999999) << 2 << "-9999999999999.9900";
        QTest::newRow("numeric 15,4") << qint64(123456789012345) << 4 << "12345678901.2345";
        QTest::newRow("integer") << qint64(42) << 0 << "42.0000";
        // -1.234565 has six decimals; four are kept, rounded half away from zero to -1.2346.
        QTest::newRow("scale 6 rounds") << qint64(-1234565) << 6 << "-1.2346";
    }
    void convertsScaledDatabaseValuesExactly()
    {
        QFETCH(qint64, value);
        QFETCH(int, scale);
        QFETCH(QString, text4);
        const Money a = Money::fromScaled(value, scale);
        QCOMPARE(a.toString(4), text4);
        // The round trip is checked only where no digits were dropped.
        if (scale <= 4)
            QCOMPARE(a.toScaled(scale), value);
    }

    void arithmeticKeepsEveryCent()
    {
        // A hundred thousand lines of 0.01 add up to 1000 exactly, unlike binary floating point.
        Money total;
        // 100000 additions of 100 units give exactly 10,000,000 units, which is 1000.
        for (int i = 0; i < 100000; ++i)
            total += m("0.01");
        QCOMPARE(total, m("1000"));
        QCOMPARE((m("10.10") - m("0.20")).toString(), QStringLiteral("9.90"));
        // 3/7 is 0.428571..., which rounds to 0.4286.
        QCOMPARE(m("3").dividedBy(7).toString(4), QStringLiteral("0.4286"));
        QCOMPARE(m("-3").dividedBy(7).toString(4), QStringLiteral("-0.4286"));
        // 2.5% of 1234567.89 is 30864.19725, which rounds half away from zero to 30864.1973.
        QCOMPARE(m("1234567.89").percentOf(m("2.5")).toString(4), QStringLiteral("30864.1973"));
        QCOMPARE(m("1000000").percentOf(m("0.414")).toString(2), QStringLiteral("4140.00"));
        QCOMPARE(m("2.5").times(m("-1.5")).toString(4), QStringLiteral("-3.7500"));
        QVERIFY_THROWS_EXCEPTION(std::domain_error, m("1").dividedBy(0));
    }

    void overflowIsReportedNotWrapped()
    {
        // One unit below the int64 limit, so adding 1.0000, which is 10000 units, must overflow.
        const Money big = Money::fromUnits(std::numeric_limits<std::int64_t>::max() - 1);
        QVERIFY_THROWS_EXCEPTION(MoneyOverflow, big + m("1"));
        // Negated, big is two units above the minimum, so subtracting 10000 units overflows
        // downward.
        QVERIFY_THROWS_EXCEPTION(MoneyOverflow, -big - m("1"));
        QVERIFY_THROWS_EXCEPTION(MoneyOverflow, big * 2);
        // Scale 2 has to be multiplied by 100 to reach four decimals, which overflows at the int64
        // limit.
        QVERIFY_THROWS_EXCEPTION(MoneyOverflow, Money::fromScaled(std::numeric_limits<std::int64_t>::max(), 2));
        // max/1000 whole units become max/1000 times 10000 units, beyond the limit.
        QVERIFY_THROWS_EXCEPTION(MoneyOverflow, Money::fromInteger(std::numeric_limits<std::int64_t>::max() / 1000));
        // The int64 minimum has no positive counterpart, so negating it must be reported.
        QVERIFY_THROWS_EXCEPTION(MoneyOverflow, -Money::fromUnits(std::numeric_limits<std::int64_t>::min()));
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
