/*
 * Checks the text-only helpers of the database layer without opening any database. They turn :NAME
 * parameters into ? markers, read a location into local or server mode, split a script into
 * statements and accept only plain identifiers.
 */
#include "app/db/location.h"
#include "app/db/sqlscript.h"
#include "app/db/sqltext.h"

#include <QTest>

using namespace kontavo::db;

class TestSqlText : public QObject
{
    Q_OBJECT

private slots:
    void namedParametersBecomeMarkers_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("names");
        // Names come back upper-cased (:a gives A), in order of appearance, one per marker, so a
        // name used twice appears twice. Colons inside strings, quoted identifiers and comments
        // are left alone, and doubled quotes do not end a string.
        QTest::newRow("two") << "select * from T where A = :a and B = :B_2" << "select * from T where A = ? and B = ?"
                             << QStringList{"A", "B_2"};
        QTest::newRow("repeated") << "x = :P or y = :p" << "x = ? or y = ?" << QStringList{"P", "P"};
        QTest::newRow("inside text") << "a = ':NO' and b = :SI" << "a = ':NO' and b = ?" << QStringList{"SI"};
        QTest::newRow("doubled quote") << "a = 'O''Brien :X' and b = :Y" << "a = 'O''Brien :X' and b = ?"
                                       << QStringList{"Y"};
        QTest::newRow("quoted identifier") << "select \"A:B\" from T where c = :C" << "select \"A:B\" from T where c = ?"
                                           << QStringList{"C"};
        QTest::newRow("line comment") << "a = 1 -- :NO\n and b = :SI" << "a = 1 -- :NO\n and b = ?"
                                      << QStringList{"SI"};
        QTest::newRow("block comment") << "/* :NO */ b = :SI" << "/* :NO */ b = ?" << QStringList{"SI"};
        QTest::newRow("time literal untouched") << "t = '10:30'" << "t = '10:30'" << QStringList{};
    }
    void namedParametersBecomeMarkers()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QFETCH(QStringList, names);
        const ParsedSql p = parseParameters(sql);
        QCOMPARE(p.sql, expected);
        QCOMPARE(p.parameters, names);
    }

    void locationChoosesTheMode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("connect");
        // A host before the colon, optionally with /port, selects server mode and is kept in the
        // connect string. A trailing slash on the folder is dropped before the relative path is
        // joined.
        QTest::newRow("local folder") << "/srv/kontavo" << false << "/srv/kontavo/datos/general.fdb";
        QTest::newRow("trailing slash") << "/srv/kontavo/" << false << "/srv/kontavo/datos/general.fdb";
        QTest::newRow("host") << "servidor:/srv/kontavo" << true << "servidor:/srv/kontavo/datos/general.fdb";
        QTest::newRow("host and port") << "10.0.0.5/3051:/srv/kontavo" << true
                                       << "10.0.0.5/3051:/srv/kontavo/datos/general.fdb";
        // A one-letter prefix is read as a drive letter, so the location stays local; its connect
        // string is not checked.
        QTest::newRow("drive letter is local") << "C:/kontavo" << false << "";
    }
    void locationChoosesTheMode()
    {
        QFETCH(QString, text);
        QFETCH(bool, server);
        QFETCH(QString, connect);
        const DatabaseLocation loc = DatabaseLocation::parse(text);
        QVERIFY(loc.isValid());
        QCOMPARE(loc.isServer(), server);
        if (!connect.isEmpty())
            QCOMPARE(loc.connectString(QStringLiteral("datos/general.fdb")), connect);
    }

    void scriptSplitsAtTerminatorAndSetTerm()
    {
        const QString script = QStringLiteral(
            "create table A (X integer); -- a comment; with a semicolon\n"
            "insert into A values (1);\n"
            "set term ^ ;\n"
            "create procedure P as begin insert into A values (';'); end^\n"
            "set term ; ^\n"
            "/* block; comment */ insert into A values (2);");
        // set term lines change the terminator and produce no statement of their own, so the
        // script gives four statements. Semicolons in comments, in strings and in the procedure
        // body do not split it. The leading block comment is dropped from the last part, and each
        // trailing terminator is removed. parts.at(1), the first insert, is not compared.
        const QStringList parts = splitScript(script);
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts.at(0), QStringLiteral("create table A (X integer)"));
        QCOMPARE(parts.at(2), QStringLiteral("create procedure P as begin insert into A values (';'); end"));
        QCOMPARE(parts.at(3), QStringLiteral("insert into A values (2)"));
    }

    void onlyPlainIdentifiersPass()
    {
        // Letters, digits, underscore and $ pass. Text with spaces or punctuation, a leading
        // digit, a non-ASCII letter such as Ó, or an empty string does not.
        QVERIFY(isPlainIdentifier(QStringLiteral("CAMBIE_ID_COMPROBA")));
        QVERIFY(isPlainIdentifier(QStringLiteral("RDB$FIELDS")));
        QVERIFY(!isPlainIdentifier(QStringLiteral("X; drop table Y")));
        QVERIFY(!isPlainIdentifier(QStringLiteral("1ABC")));
        QVERIFY(!isPlainIdentifier(QStringLiteral("CÓDIGO")));
        QVERIFY(!isPlainIdentifier(QString()));
    }
};

QTEST_GUILESS_MAIN(TestSqlText)
#include "tst_sqltext.moc"
