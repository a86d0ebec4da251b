#include "app/session/errorpath.h"
#include "app/session/prompter.h"
#include "app/session/statusnotices.h"

#include <QDateTime>
#include <QTest>

using namespace kontavo;
using Entry = ErrorReport::Entry;

class TestErrorPath : public QObject
{
    Q_OBJECT

private slots:
    void translatesByTheRawText_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("fromDatabase");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        const int save = int(Entry::Save), client = int(Entry::Client), unhandled = int(Entry::Unhandled);
        QTest::newRow("primary key on save")
            << save << true << "violation of PRIMARY or UNIQUE KEY constraint \"PK_CUENTAS\" on table \"CUENTAS\""
            << "Ya existe el registro en la tabla Cuentas";
        QTest::newRow("primary key after an 18-character prefix")
            << save << true << "Database error: \r\nviolation of PRIMARY or UNIQUE KEY constraint"
            << "Ya existe el registro en la tabla Cuentas";
        QTest::newRow("foreign key on save")
            << save << true << "violation of FOREIGN KEY constraint \"FK_X\" on table \"CUENTAS\""
            << "Está borrando o insertando un registro en la tabla Cuentas que tiene una relación con otra tabla.";
        QTest::newRow("other save error") << save << true << "lock conflict on no wait transaction"
                                          << "lock conflict on no wait transaction";
        QTest::newRow("master with details") << client << false << "Cannot delete master record with details"
                                             << "Error. Borre antes los detalles dependientes del registro.";
        QTest::newRow("required fields") << client << false << "Field 'CONF_VALOR' must have a value"
                                         << "Los campos Categoría, Valor,  son obligatorios.";
        QTest::newRow("key violation") << client << false << "key violation."
                                       << "Ya existe un registro con el mismo Módulo Propiedad ";
        QTest::newRow("other client error") << client << false << "Cannot modify a read-only dataset"
                                            << "Cannot modify a read-only dataset";
        QTest::newRow("program error") << unhandled << false << "índice fuera de rango"
                                       << "Se presento el siguiente error: índice fuera de rango";
        QTest::newRow("wrong password")
            << unhandled << true
            << "Your user name and password are not defined. Ask your database administrator to set up a Firebird login."
            << "El nombre de Usuario o la clave son incorrectas.";
        QTest::newRow("missing file")
            << unhandled << true
            << "I/O error during \"open\" operation for file \"/srv/datos/X/kontavo.fdb\"\n-Error while trying to open file"
            << "No se encontró el archivo o la ruta /srv/datos/X/kontavo.fdb";
        QTest::newRow("missing file, older wording") << unhandled << true << "I/O error for file \"C:/datos/general.fdb\""
                                                     << "No se encontró el archivo o la ruta C:/datos/general.fdb";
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
        r.datasetName = "TCuentas";
        r.emptyRequired = QStringList{"Categoría", "Valor"};
        r.indexFields = QStringList{"Módulo", "Propiedad"};
        QCOMPARE(translateError(r), expected);
    }

    void logLineUsesYearMonthDayWhateverTheLocale()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QDateTime when(QDate(2024, 3, 7), QTime(14, 5, 9));
        QCOMPARE(errorLogLine(when, "ADMIN", "uno\ndos"), QStringLiteral("2024/03/07,14:05:09,ADMIN,uno dos"));
    }

    void statusNoticesFollowTheirRules()
    {
        ScriptedPrompter prompter;
        StatusNotices n;
        n.setPrompter(&prompter);
        n.setWarningSeconds(1);
        QCOMPARE(n.state(), StatusNotices::State::Ready);
        QCOMPARE(n.colour(), 0x87CEEBu);

        n.fetchStarted(); // only from expired
        QCOMPARE(n.state(), StatusNotices::State::Ready);

        n.warning("sin saldo");
        QCOMPARE(n.state(), StatusNotices::State::Warning);
        QCOMPARE(n.text(), QStringLiteral("Advertencia: sin saldo"));
        QCOMPARE(n.timerInterval(), 1000);
        QCOMPARE(prompter.beeps, 1);

        n.reminder("cierre"); // beeps, but a reminder shows only from ready
        QCOMPARE(prompter.beeps, 2);
        QCOMPARE(n.state(), StatusNotices::State::Warning);

        n.fetchStarted(); // not over a warning
        QCOMPARE(n.state(), StatusNotices::State::Warning);
        QTRY_COMPARE_WITH_TIMEOUT(n.state(), StatusNotices::State::Expired, 3000);
        QVERIFY(!n.timerActive());

        n.fetchStarted();
        QCOMPARE(n.state(), StatusNotices::State::Fetching);
        QCOMPARE(n.text(), QStringLiteral("Solicitando información. Espere un momento..."));
        n.fetchFinished();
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
