/*
 * Checks the launcher's password scrambling, the installation's scramble table and the salted
 * password hash. Each check uses its own inputs. The scramble checks compare unscramblePassword
 * against hand-worked codes, run a round trip over varied strings, and confirm that unencodable
 * input is refused. The last check confirms that hashPassword salts and that verifyPassword
 * matches the exact text.
 */
#include "app/core/installation.h"
#include "app/core/password.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kontavo;

class TestPassword : public QObject
{
    Q_OBJECT

private slots:
    // Worked wrap case: a one-character string has n = 1, so its lone code 2 loses 1 + 1 + 7 = 9
    // and becomes -7, which wraps to 249.
    void unscramblesByTheLaunchersRule()
    {
        // n = 3: 'l' = 'a' + 3 + 1 + 7, 'j' = 'b' + 3 + 2 + 3, 'n' = 'c' + 3 + 3 + 5.
        QCOMPARE(unscramblePassword(QStringLiteral("ljn"), {7, 3, 5}), QStringLiteral("abc"));
        // Codes wrap modulo 256.
        QCOMPARE(unscramblePassword(QString(QChar(char16_t(2))), {7, 3, 5}), QString(QChar(char16_t(249))));
    }

    void scrambledPasswordsRoundTrip_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << "Demo.2024";
        QTest::newRow("quotes and spaces") << "a'b \"c\" d";
        QTest::newRow("accents") << "Ñandú-Año";
        QTest::newRow("long") << QString(40, u'x');
        QTest::newRow("empty") << "";
    }
    void scrambledPasswordsRoundTrip()
    {
        QFETCH(QString, password);
        // Any three-entry table must round-trip, not just the one the installation holds.
        const std::array<int, 3> table{11, 2, 9};
        const auto scrambled = scramblePassword(password, table);
        QVERIFY(scrambled.has_value());
        QCOMPARE(unscramblePassword(*scrambled, table), password);
        // An empty password scrambles to an empty string, so inequality is only required when
        // there is something to alter.
        if (!password.isEmpty())
            QVERIFY(*scrambled != password);
    }

    void unsendablePasswordsAreRefused()
    {
        // '€' is U+20AC, above the 0–255 range the modulo-256 rule works in, so no scrambled value
        // comes back.
        QVERIFY(!scramblePassword(QStringLiteral("€uro"), {7, 3, 5}).has_value());
        // 'ó' (243) + 1 + 1 + 11 = 256, which would be a NUL on the command line.
        QVERIFY(!scramblePassword(QStringLiteral("ó"), {11, 0, 0}).has_value());
    }

    void tableComesFromTheInstallationSettings()
    {
        QTemporaryDir dir;
        const Installation inst(dir.path());
        // A fresh folder has no settings file yet, so the table falls back to the default.
        QCOMPARE(inst.scrambleTable(), Installation::defaultScrambleTable());
        {
            // The QSettings lives in its own scope so its destructor writes the INI file before
            // scrambleTable reads it again; the stored strings come back as ints.
            QSettings s(inst.settingsFile(), QSettings::IniFormat);
            s.setValue(QStringLiteral("lanzador/tabla_clave"), QStringList{"4", "5", "6"});
        }
        QCOMPARE(inst.scrambleTable(), (std::array<int, 3>{4, 5, 6}));
    }

    void hashesAreSaltedAndChecked()
    {
        const QString a = hashPassword(QStringLiteral("Cuentas.2024"));
        const QString b = hashPassword(QStringLiteral("Cuentas.2024"));
        QVERIFY(a != b); // salted
        QVERIFY(!a.contains(QStringLiteral("Cuentas")));
        QVERIFY(verifyPassword(a, QStringLiteral("Cuentas.2024")));
        QVERIFY(verifyPassword(b, QStringLiteral("Cuentas.2024")));
        QVERIFY(!verifyPassword(a, QStringLiteral("cuentas.2024")));
        // An empty stored hash never verifies, not even against an empty password.
        QVERIFY(!verifyPassword(QString(), QString()));
    }
};

QTEST_GUILESS_MAIN(TestPassword)
#include "tst_password.moc"
