/*
 * Checks how raw database and program errors become the Spanish messages users see, how the error
 * log is written, and how status notices move between states. translateError is driven both by a
 * table of ErrorReport fields and by real failures from opening damaged files with the embedded
 * engine, so its matching is tested against the engine's own wording. appendErrorLog and
 * errorLogLine are checked for the log file's permissions and a line format that does not depend
 * on the locale. StatusNotices is walked through its states with a scripted prompter that counts
 * beeps.
 */
#include "app/db/connection.h"
#include "app/session/errorpath.h"
#include "app/session/prompter.h"
#include "app/session/statusnotices.h"
#include "testdb.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace kontavo;
using Entry = ErrorReport::Entry;

namespace {

db::ConnectionSettings embeddedFile(const QString &path)
{
    // Opens a local database file as SYSDBA with an empty password.
    return {path, QStringLiteral("SYSDBA"), QString(), true, true};
}

// The server's own text for a file that does not open; empty when it opens.
QString openFailure(const QString &path)
{
    // The connection lives only inside the try, so it is destroyed before either message is
    // returned.
    try {
        db::Connection c;
        c.open(embeddedFile(path));
        return QString();
    } catch (const db::DbError &e) {
        return e.message();
    }
}

} // namespace

class TestErrorPath : public QObject
{
    Q_OBJECT

private slots:
    void translatesByTheRawText_data()
    {
        // Each row gives the entry point that raised the error, whether the database raised it,
        // the raw text and the expected message.
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("fromDatabase");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        // Entries go through the table as int, and the test casts them back to Entry.
        const int save = int(Entry::Save), client = int(Entry::Client), unhandled = int(Entry::Unhandled);
        QTest::newRow("primary key on save")
            << save << true << "violation of PRIMARY or UNIQUE KEY constraint \"PK_CUENTAS\" on table \"CUENTAS\""
            << "Ya existe el registro en la tabla Cuentas";
        // "Database error: " plus CR LF is 18 characters, and the key violation must still be
        // found after it.
        QTest::newRow("primary key after an 18-character prefix")
            << save << true << "Database error: \r\nviolation of PRIMARY or UNIQUE KEY constraint"
            << "Ya existe el registro en la tabla Cuentas";
        QTest::newRow("foreign key on save")
            << save << true << "violation of FOREIGN KEY constraint \"FK_X\" on table \"CUENTAS\""
            << "Está borrando o insertando un registro en la tabla Cuentas que tiene una relación con otra tabla.";
        // Database text with no known pattern on save is passed through unchanged.
        QTest::newRow("other save error") << save << true << "lock conflict on no wait transaction"
                                          << "lock conflict on no wait transaction";
        QTest::newRow("master with details") << client << false << "Cannot delete master record with details"
                                             << "Error. Borre antes los detalles dependientes del registro.";
        // Each name in emptyRequired is followed by ", ", and then comes " son obligatorios.",
        // which gives the double space.
        QTest::newRow("required fields") << client << false << "Field 'CONF_VALOR' must have a value"
                                         << "Los campos Categoría, Valor,  son obligatorios.";
        // indexFields are joined with spaces, and a trailing space follows the last one.
        QTest::newRow("key violation") << client << false << "key violation."
                                       << "Ya existe un registro con el mismo Módulo Propiedad ";
        QTest::newRow("other client error") << client << false << "Cannot modify a read-only dataset"
                                            << "Cannot modify a read-only dataset";
        // Program errors get a fixed prefix before the raw text.
        QTest::newRow("program error") << unhandled << false << "índice fuera de rango"
                                       << "Se presento el siguiente error: índice fuera de rango";
        QTest::newRow("wrong password")
            << unhandled << true
            << "Your user name and password are not defined. Ask your database administrator to set up a Firebird login."
            << "El nombre de Usuario o la clave son incorrectas.";
        // The path is taken from between the quotes of the engine's message.
        QTest::newRow("missing file")
            << unhandled << true
            << "I/O error during \"open\" operation for file \"/srv/datos/X/kontavo.fdb\"\n-Error while trying to open file"
            << "No se encontró el archivo o la ruta /srv/datos/X/kontavo.fdb";
        QTest::newRow("missing file, older wording") << unhandled << true << "I/O error for file \"C:/datos/general.fdb\""
                                                     << "No se encontró el archivo o la ruta C:/datos/general.fdb";
        // The host name is likewise taken from between the quotes.
        QTest::newRow("unreachable server")
            << unhandled << true << "Unable to complete network request to host \"servidor\".\n-Failed to establish"
            << "No se encontró el equipo servidor con nombre servidor";
        QTest::newRow("other database error") << unhandled << true << "deadlock"
                                              << "Se presento el siguiente error: deadlock";
    }
    void translatesByTheRawText()
    {
        QFETCH(int, entry);
        QFETCH(bool, fromDatabase);
        QFETCH(QString, message);
        QFETCH(QString, expected);
        ErrorReport r;
        r.entry = Entry(entry);
        r.fromDatabase = fromDatabase;
        r.message = message;
        // The expected save messages name the table Cuentas even where the raw text names no
        // table, so the name comes from this field.
        r.datasetName = "TCuentas";
        r.emptyRequired = QStringList{"Categoría", "Valor"};
        r.indexFields = QStringList{"Módulo", "Propiedad"};
        QCOMPARE(translateError(r), expected);
    }

    // Files made on disk and opened for real: the words are the engine's, not typed here.
    void tellsWhyADatabaseFileDoesNotOpen_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("expected");
        // %1 is replaced with the file's path before comparing.
        QTest::newRow("missing") << "missing"
                                 << "No se encontró el archivo o la ruta %1";
        QTest::newRow("empty") << "empty"
                               << "El archivo %1 no es una base de datos válida o está dañado.";
        QTest::newRow("truncated copy") << "truncated"
                                        << "El archivo %1 no es una base de datos válida o está dañado.";
        QTest::newRow("not a database") << "garbage"
                                        << "El archivo %1 no es una base de datos válida o está dañado.";
        QTest::newRow("held by another program")
            << "held"
            << "La base de datos %1 está en uso por otro programa de este equipo. Sin servidor, solo un "
               "programa a "
               "la vez puede abrir una empresa: cierre el otro programa, o instale un servidor Firebird para "
               "trabajar varios a la vez.";
    }
    void tellsWhyADatabaseFileDoesNotOpen()
    {
        QFETCH(QString, damage);
        QFETCH(QString, expected);
        testing::shutDownEngineAtExit();
        QTemporaryDir dir;
        // A real database is created first; the damaged cases copy it, cut it short or overwrite
        // it.
        const QString real = dir.filePath("real.fdb");
        {
            db::Connection c;
            c.create(embeddedFile(real));
        }
        const QString path = dir.filePath("kontavo.fdb");
        QFile f(path);
        // Declared outside the branch so the holding process stays alive until the file has been
        // tried.
        QProcess holder;
        if (damage == "held") {
            // Another process of this machine holds the database, as a second program would.
            QVERIFY(QFile::copy(real, path));
            // isql-fb keeps the copied file open as a second program would.
            holder.start("isql-fb", {"-q", "-user", "SYSDBA", path});
            QVERIFY2(holder.waitForStarted(), "isql-fb (firebird3.0-utils) is needed");
            holder.write("select 'ABIERTA' from rdb$database;\n");
            QByteArray said;
            // Output is read until the query's answer appears, waiting up to 10 s for each read,
            // so the file is known to be open before the test tries it.
            while (!said.contains("ABIERTA") && holder.waitForReadyRead(10000))
                said += holder.readAllStandardOutput();
            QVERIFY2(said.contains("ABIERTA"), said + holder.readAllStandardError());
        } else if (damage != "missing") {
            QFile source(real);
            QVERIFY(source.open(QIODevice::ReadOnly) && f.open(QIODevice::WriteOnly));
            // The truncated copy keeps the first third of the bytes.
            if (damage == "truncated")
                f.write(source.read(source.size() / 3));
            else if (damage == "garbage")
                f.write(QByteArray(int(source.size()), 'x'));
            f.close();
        }
        ErrorReport r;
        r.fromDatabase = true;
        r.message = openFailure(path);
        const QString said = translateError(r);
        // Closing its input lets isql-fb exit once the message has been taken.
        holder.closeWriteChannel();
        holder.waitForFinished(10000);
        QCOMPARE(said, expected.arg(path));
    }

    void errorLogIsReadableByItsOwnerOnly_data()
    {
        QTest::addColumn<bool>("existedOpen");
        QTest::newRow("new log") << false;
        QTest::newRow("log readable by all") << true;
    }
    void errorLogIsReadableByItsOwnerOnly()
    {
        QFETCH(bool, existedOpen);
        QTemporaryDir dir;
        const QString path = dir.filePath("ERRORES.TXT");
        // A file that already exists and is readable by everyone checks that appending tightens
        // existing permissions, not only those of new files.
        if (existedOpen) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            QVERIFY(
                f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        QVERIFY(appendErrorLog(path, "2024/03/07,14:05:09,ADMIN,saldo de la cuenta 110505"));
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        // No group or other permission bit may be left.
        QCOMPARE(QFile::permissions(path) & others, QFile::Permissions());
        QVERIFY(QFile::permissions(path).testFlag(QFile::ReadOwner));
    }

    void logLineUsesYearMonthDayWhateverTheLocale()
    {
        // Under a US English default locale the line still uses year/month/day and 24-hour time,
        // and the newline in the text becomes a space so one entry stays on one line.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QDateTime when(QDate(2024, 3, 7), QTime(14, 5, 9));
        QCOMPARE(errorLogLine(when, "ADMIN", "uno\ndos"), QStringLiteral("2024/03/07,14:05:09,ADMIN,uno dos"));
    }

    void statusNoticesFollowTheirRules()
    {
        ScriptedPrompter prompter;
        StatusNotices n;
        n.setPrompter(&prompter);
        // One second gives a warning timer interval of 1000 ms.
        n.setWarningSeconds(1);
        QCOMPARE(n.state(), StatusNotices::State::Ready);
        QCOMPARE(n.colour(), 0x87CEEBu);

        n.fetchStarted(); // only from expired
        QCOMPARE(n.state(), StatusNotices::State::Ready);

        n.warning("sin saldo");
        QCOMPARE(n.state(), StatusNotices::State::Warning);
        QCOMPARE(n.text(), QStringLiteral("Advertencia: sin saldo"));
        QCOMPARE(n.timerInterval(), 1000);
        // Each warning beeps through the prompter.
        QCOMPARE(prompter.beeps, 1);

        n.reminder("cierre"); // beeps, but a reminder shows only from ready
        QCOMPARE(prompter.beeps, 2);
        QCOMPARE(n.state(), StatusNotices::State::Warning);

        n.fetchStarted(); // not over a warning
        QCOMPARE(n.state(), StatusNotices::State::Warning);
        // The warning expires after its second and the timer stops.
        QTRY_COMPARE_WITH_TIMEOUT(n.state(), StatusNotices::State::Expired, 3000);
        QVERIFY(!n.timerActive());

        n.fetchStarted();
        // A fetch shows its notice only once the earlier notice has expired.
        QCOMPARE(n.state(), StatusNotices::State::Fetching);
        QCOMPARE(n.text(), QStringLiteral("Solicitando información. Espere un momento..."));
        n.fetchFinished();
        // A finished fetch brings the notice back to Ready, from which a reminder may show.
        QCOMPARE(n.state(), StatusNotices::State::Ready);

        n.reminder("cierre");
        QCOMPARE(n.state(), StatusNotices::State::Reminder);
        QCOMPARE(n.text(), QStringLiteral("RECORDAR: cierre"));
        QCOMPARE(n.timerInterval(), 100); // a tenth of the warning time
        QTRY_COMPARE_WITH_TIMEOUT(n.state(), StatusNotices::State::Expired, 2000);
        n.fetchFinished(); // only from fetching
        QCOMPARE(n.state(), StatusNotices::State::Expired);
    }
};

QTEST_GUILESS_MAIN(TestErrorPath)
#include "tst_errorpath.moc"
