/*
 * Drives the sheet-numbering screen the way a user would: it opens the screen from its menu entry
 * on a shared demo installation, types into its boxes with the keyboard, and presses a key to
 * print. Instead of showing dialogs, the screen gets hooks that send the printer output or the
 * chosen file name to a PDF in a temporary folder. pdftotext then turns that PDF back into text,
 * so each page can be checked for company, book and number. Each test function logs in again
 * through the demo, so the rows do not share screens.
 */
#include "catalog/numeracion/numhojas.h"
#include "catalog/screens.h"
#include "shellfixture.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace kontavo;
using namespace kontavo::testing;
using kontavo::catalog::Tfnumhojas;

// "Numeración hojas" opened from its menu on the demo installation, typed from the keyboard and
// printed to PDF through the printer path and the file path.
class TestNumHojas : public QObject
{
    Q_OBJECT

    ShellDemo m_demo;
    // Holds one PDF per data row and is removed with the test object.
    QTemporaryDir m_out;

    // Menu path with '|' between levels and '&' before the mnemonic letter, the form menuEntry
    // looks up.
    static const QString kPath;

    // The screen opened from the menu by `user`; null when it did not open.
    Tfnumhojas *open(Shell &s)
    {
        // Registers the screens before the menu entry is looked up; an entry that is absent or
        // disabled counts as refused.
        catalog::registerNumeracionScreens(s.window->screens());
        QAction *a = menuEntry(s.window.get(), kPath);
        if (!a || !a->isEnabled())
            return nullptr;
        a->trigger();
        const QList<QMdiSubWindow *> docs = s.documents();
        // Takes the widget of the first MDI document; a cast to another screen type also yields
        // null.
        return docs.isEmpty() ? nullptr : qobject_cast<Tfnumhojas *>(docs.first()->widget());
    }
    // Types into the focused box and moves on with Enter.
    static void typeAndEnter(const QString &text)
    {
        QWidget *box = QApplication::focusWidget();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    static QString pdfText(const QString &path)
    {
        QProcess p;
        p.start("pdftotext", {"-layout", path, "-"});
        // Waits up to 30 s. On a timeout the text is empty, so no sheets are found and the
        // comparison of printed numbers fails.
        if (!p.waitForFinished(30000))
            return QString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private slots:
    // The demo is built once and shared by every row and function.
    void initTestCase() { m_demo.create(); }
    void cleanupTestCase() { m_demo.clearPool(); }

    void accessFollowsTheMenuOption_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("opens");
        QTest::newRow("administrator") << "ADMIN" << true;
        QTest::newRow("no option 143") << "CONTADOR" << false;
    }
    void accessFollowsTheMenuOption()
    {
        QFETCH(QString, user);
        QFETCH(bool, opens);
        auto s = m_demo.loggedIn(user);
        QVERIFY(s && s->window->hasSession());
        Tfnumhojas *screen = open(*s);
        QCOMPARE(screen != nullptr, opens);
        // A refused user gets exactly the one kRefused error; an allowed one gets none.
        QCOMPARE(s->prompter->errors(), opens ? QStringList() : QStringList{kRefused});
        if (screen) {
            QCOMPARE(screen->ECompania()->text(), QStringLiteral("DEMO"));
            QCOMPARE(screen->windowTitle(), QStringLiteral("Numeración hojas"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            // QTRY waits because the window may close after the key event returns.
            QTRY_COMPARE(s->documents().size(), 0);
        }
    }

    // Pages 9 to 10: two sheets numbered 0009 and 0010, each with the company and the book.
    void sheetsNumberedToPdf_data()
    {
        QTest::addColumn<bool>("throughPrinter");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("numbers"); // empty: refused
        QTest::newRow("printer, pages 9 to 10") << true << "9"
                                                << "10" << QStringList{"0009", "0010"};
        QTest::newRow("file, pages 9 to 10") << false << "9"
                                             << "10" << QStringList{"0009", "0010"};
        QTest::newRow("file, one page past 9999") << false << "12345"
                                                  << "12345" << QStringList{"12345"};
        QTest::newRow("last before first") << true << "10"
                                           << "9" << QStringList{};
        QTest::newRow("no last page") << false << "3"
                                      << "" << QStringList{};
    }
    void sheetsNumberedToPdf()
    {
        QFETCH(bool, throughPrinter);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, numbers);
        auto s = m_demo.loggedIn("ADMIN");
        QVERIFY(s && s->window->hasSession());
        Tfnumhojas *screen = open(*s);
        QVERIFY(screen);
        // The data tag names the file, spaces replaced: "printer, pages 9 to 10" becomes
        // "printer,_pages_9_to_10.pdf".
        const QString pdf = m_out.filePath(QString(QTest::currentDataTag()).replace(' ', '_') + ".pdf");
        QString jobTitle;
        // Replaces the print dialog: keeps the job name for the title check, sends output to the
        // PDF and accepts.
        screen->setPrinterDialog([&](QPrinter &printer) {
            jobTitle = printer.docName();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        // The file path gets the same PDF name, so both paths are read back the same way.
        screen->setFileDialog([&] { return pdf; });
        // The keyboard alone: the company is proposed, the book is typed, Enter moves on.
        QCOMPARE(QApplication::focusWidget(), screen->ELibro());
        typeAndEnter("LM");
        QCOMPARE(QApplication::focusWidget(), screen->EDesde());
        typeAndEnter(from);
        typeAndEnter(to);
        // F2 prints through the printer hook and F4 through the file hook.
        QTest::keyClick(QApplication::focusWidget(), throughPrinter ? Qt::Key_F2 : Qt::Key_F4);
        // An inconsistent range gives only an info message, writes no file and leaves the screen
        // open.
        if (numbers.isEmpty()) {
            QCOMPARE(s->prompter->log,
                     QStringList{"info: Debe indicar compañía, libro y un rango consistente."});
            QVERIFY(!QFile::exists(pdf));
            QCOMPARE(s->documents().size(), 1);
            return;
        }
        QVERIFY2(s->prompter->log.isEmpty(), qPrintable(s->prompter->log.join(" / ")));
        // A successful print closes the screen.
        QTRY_COMPARE(s->documents().size(), 0);
        if (throughPrinter)
            QCOMPARE(jobTitle, QStringLiteral("Numeración hojas DEMO-LM"));
        const QString text = pdfText(pdf);
        // pdftotext ends each page with a form feed, so splitting on it gives one piece per sheet.
        const QStringList sheets = text.split('\f', Qt::SkipEmptyParts);
        QStringList printed;
        for (const QString &sheet : sheets) {
            if (sheet.trimmed().isEmpty())
                continue;
            // Collapsing the whitespace leaves three words per sheet, e.g. "DEMO LM 0009". Numbers
            // are zero-padded to four digits, and 12345 stays as it is.
            const QStringList words = sheet.simplified().split(' ');
            QCOMPARE(words.size(), 3);
            QCOMPARE(words[0], QStringLiteral("DEMO"));
            QCOMPARE(words[1], QStringLiteral("LM"));
            printed << words[2];
        }
        QCOMPARE(printed, numbers);
        // Company to the left, the page number to the right of the book code.
        const QString line = sheets.first().split('\n').filter("LM").first();
        QVERIFY(line.indexOf("DEMO") < line.indexOf("LM"));
        QVERIFY(line.indexOf("LM") < line.indexOf(numbers.first()));
    }
};

const QString TestNumHojas::kPath = "&Informes|&Libros oficiales|Numeración hojas";

// Creates the QApplication the widgets and key events need.
QTEST_MAIN(TestNumHojas)
#include "tst_numhojas.moc"
