/*
 * Drives the print options dialog with the keyboard only, the way a user meets it, through the
 * askOptions hook that runReport calls with the dialog; the hook's boolean is taken as the user's
 * answer. Each test builds the example run from the same 144-line ledger, writes into one
 * temporary folder, and then checks the written file, the prompter log or the page counts against
 * the runner's layout. The preview hook, the empty report, the printer list and printDocument on a
 * PDF-writing printer are checked apart from the dialog.
 */
#include "app/report/exports.h"
#include "app/report/printoptionsdialog.h"
#include "app/report/reportui.h"
#include "ledger.h"

#include <QApplication>
#include <QFile>
#include <functional>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace kontavo;
using namespace kontavo::report;
using namespace kontavo::report::testing;

namespace {

// Keys go to whatever widget has focus, so each press lands where the previous one left focus and
// the order of presses matters.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

// Shows the dialog the way a user meets it and waits until it takes keys.
bool showForKeys(QDialog &dialog)
{
    dialog.show();
    return QTest::qWaitForWindowActive(&dialog);
}

// "&Archivo", a typed name and a format picked from the list with the arrow keys.
void chooseFile(PrintOptionsDialog &d, const QString &name, int formatIndex)
{
    // A failing QVERIFY here returns only from this helper; answered checks currentTestFailed
    // afterwards so the failure still reaches runReport.
    QVERIFY(showForKeys(d));
    auto *fileName = d.findChild<QLineEdit *>(QStringLiteral("nombreArchivo"));
    press(Qt::Key_A, Qt::AltModifier);
    // Waits with retries because focus reaches the name field only after the radio button's click
    // is handled.
    QTRY_COMPARE(QApplication::focusWidget(), fileName); // the button's click moves on to the name
    QVERIFY(d.findChild<QRadioButton *>(QStringLiteral("aArchivo"))->isChecked());
    QTest::keyClicks(QApplication::focusWidget(), name); // replaces the proposed name
    press(Qt::Key_F, Qt::AltModifier);
    // Home first makes the Down count an absolute index into fileFormats, so the data rows'
    // indices follow that list's order.
    press(Qt::Key_Home);
    for (int i = 0; i < formatIndex; ++i)
        press(Qt::Key_Down);
    QCOMPARE(d.options().format, fileFormats().at(formatIndex));
}

// The hook's answer is the dialog's: the driving steps check as they go.
std::function<bool(PrintOptionsDialog &)> answered(std::function<void(PrintOptionsDialog &)> drive)
{
    // The drive callable is captured by copy, since the returned hook outlives this helper's
    // argument.
    return [drive](PrintOptionsDialog &d) {
        drive(d);
        // Any failed check inside the driving steps turns into a refusal, so runReport stops
        // instead of writing a file.
        return !QTest::currentTestFailed() && d.result() == QDialog::Accepted;
    };
}

void acceptWithEnter()
{
    // Alt+N moves focus first so that Return reaches the dialog with focus off the edit fields.
    press(Qt::Key_N, Qt::AltModifier);
    press(Qt::Key_Return);
}

} // namespace

class TestPrintOptions : public QObject
{
    Q_OBJECT

    std::vector<LedgerLine> ledger;
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        // Three accounts of three third parties with sixteen lines each: 144 lines, with the
        // default seed.
        ledger = makeLedger(3, 3, 16);
        QVERIFY(dir.isValid());
    }

    void fileChosenWithTheKeyboard_data()
    {
        QTest::addColumn<int>("formatIndex");
        QTest::addColumn<QByteArray>("signature");
        QTest::newRow("pdf") << 0 << QByteArray("%PDF-");
        QTest::newRow("html") << 1 << QByteArray("<!DOCTYPE html>");
        QTest::newRow("rtf") << 2 << QByteArray("{\\rtf1");
        // The text export has no file signature, so the company name printed in the header stands
        // in for one.
        QTest::newRow("text") << 3 << QStringLiteral("%1").arg(kCompany).toUtf8();
    }

    void fileChosenWithTheKeyboard()
    {
        QFETCH(int, formatIndex);
        QFETCH(QByteArray, signature);
        auto run = exampleRun(ledger);
        const FileFormat format = fileFormats().at(formatIndex);
        // Typed with the PDF extension: choosing another format changes it.
        const QString base = dir.filePath(QStringLiteral("teclado_%1").arg(formatIndex));
        ReportUiHooks hooks;
        int asked = 0;
        hooks.askOptions = answered([&](PrintOptionsDialog &d) {
            ++asked;
            QCOMPARE(d.windowTitle(), QStringLiteral("Opciones de impresión"));
            chooseFile(d, base + QStringLiteral(".pdf"), formatIndex);
            acceptWithEnter();
        });
        const bool printed = runReport(run->runner, run->prompter, nullptr, {}, hooks);
        // Stops after a failure inside the hook so the file checks do not add more failures.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(printed);
        QCOMPARE(asked, 1);
        const QString path = base + u'.' + fileFormatExtension(format);
        const QByteArray bytes = readAll(path);
        QVERIFY2(bytes.contains(signature), qPrintable(path));
        // For PDF the written page objects must match the laid-out page count.
        if (format == FileFormat::Pdf)
            QCOMPARE(pdfPageObjects(bytes), run->runner.layout()->pageCount());
        if (format != FileFormat::Pdf)
            QVERIFY(!QFile::exists(base + QStringLiteral(".pdf")));
        // An empty log means no question or message was shown on the way.
        QVERIFY(run->prompter.log.isEmpty());
    }

    void pagesFromToTypedWithTheKeyboard()
    {
        auto run = exampleRun(ledger);
        const int pageCount = run->runner.layout()->pageCount();
        // At least three pages are needed for the range 2 to 3 to be a strict part of the report.
        QVERIFY(pageCount >= 3);
        const QString base = dir.filePath(QStringLiteral("paginas"));
        ReportUiHooks hooks;
        hooks.askOptions = answered([&](PrintOptionsDialog &d) {
            // Index 3 is the text format, and the name is typed without an extension, so the file
            // read back ends in ".txt".
            chooseFile(d, base, 3);
            press(Qt::Key_E, Qt::AltModifier); // "D&esde:"
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
            press(Qt::Key_H, Qt::AltModifier); // "&Hasta:"
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
            // Typing into the range fields alone must select the range choice.
            QVERIFY(d.findChild<QRadioButton *>(QStringLiteral("rango"))->isChecked());
            acceptWithEnter();
        });
        QVERIFY(runReport(run->runner, run->prompter, nullptr, {}, hooks));
        // Pages in the text export are split by form feeds, so two pieces mean exactly pages 2 and
        // 3 were written.
        const QStringList pages = QString::fromUtf8(readAll(base + QStringLiteral(".txt"))).split(u'\f');
        QCOMPARE(pages.size(), 2);
        // The footers keep the full document's numbering and total, not a count restarted for the
        // range.
        QVERIFY(pages.at(0).contains(QStringLiteral("Página 2 de %1").arg(pageCount)));
        QVERIFY(pages.at(1).contains(QStringLiteral("Página 3 de %1").arg(pageCount)));
    }

    void escapeCancelsAndWritesNothing()
    {
        auto run = exampleRun(ledger);
        const QString base = dir.filePath(QStringLiteral("cancelado"));
        ReportUiHooks hooks;
        hooks.askOptions = answered([&](PrintOptionsDialog &d) {
            chooseFile(d, base, 0);
            press(Qt::Key_Escape);
        });
        // Escape rejects the dialog, runReport reports false and nothing is written.
        QVERIFY(!runReport(run->runner, run->prompter, nullptr, {}, hooks));
        QVERIFY(!QFile::exists(base + QStringLiteral(".pdf")));
    }

    void existingFileIsReplacedOnlyWhenConfirmed()
    {
        auto run = exampleRun(ledger);
        const QString path = dir.filePath(QStringLiteral("existente.txt"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("anterior");
        }
        // The first overwrite question is answered no and the second yes.
        run->prompter.answers = {false, true};
        ReportUiHooks hooks;
        hooks.askOptions = answered([&](PrintOptionsDialog &d) {
            chooseFile(d, path, 3);
            acceptWithEnter();
            // Declined: the dialog stays open on the name, the file untouched.
            QVERIFY(d.isVisible());
            QCOMPARE(readAll(path), QByteArray("anterior"));
            QCOMPARE(QApplication::focusWidget(), d.findChild<QLineEdit *>(QStringLiteral("nombreArchivo")));
            // Return again repeats the overwrite question, which this time is accepted.
            press(Qt::Key_Return);
        });
        QVERIFY(runReport(run->runner, run->prompter, nullptr, {}, hooks));
        const QString question = QStringLiteral("question: El archivo \"%1\" ya existe. ¿Desea reemplazarlo?").arg(path);
        // The same question is logged once per attempt, two in all.
        QCOMPARE(run->prompter.log, (QStringList{question, question}));
        QVERIFY(readAll(path).contains(kCompany.toUtf8()));
    }

    void missingFolderKeepsTheDialogOpen()
    {
        auto run = exampleRun(ledger);
        const QString path = dir.filePath(QStringLiteral("no/existe/libro.pdf"));
        ReportUiHooks hooks;
        hooks.askOptions = answered([&](PrintOptionsDialog &d) {
            chooseFile(d, path, 0);
            acceptWithEnter();
            QVERIFY(d.isVisible());
            press(Qt::Key_Escape);
        });
        QVERIFY(!runReport(run->runner, run->prompter, nullptr, {}, hooks));
        // The missing folder is reported once as information, and the dialog stays up until Escape
        // cancels.
        QCOMPARE(run->prompter.log.size(), 1);
        QVERIFY(run->prompter.log.front().startsWith(QStringLiteral("info: No existe la carpeta")));
    }

    void previewDrawsEveryPage()
    {
        auto run = exampleRun(ledger);
        const int pageCount = run->runner.layout()->pageCount();
        ReportUiHooks hooks;
        hooks.askOptions = answered([&](PrintOptionsDialog &d) {
            QVERIFY(showForKeys(d));
            press(Qt::Key_V, Qt::AltModifier);
            // Retries until the mnemonic's click has checked the preview choice.
            QTRY_VERIFY(d.findChild<QRadioButton *>(QStringLiteral("aVista"))->isChecked());
            press(Qt::Key_Return);
        });
        int previewed = -1;
        hooks.showPreview = [&](QPrintPreviewDialog &preview) {
            auto *widget = preview.findChild<QPrintPreviewWidget *>();
            QVERIFY(widget);
            // Forces the preview to render now so its page count reflects drawn pages.
            widget->updatePreview();
            previewed = widget->pageCount();
        };
        QVERIFY(runReport(run->runner, run->prompter, nullptr, {}, hooks));
        QCOMPARE(previewed, pageCount);
    }

    void emptyReportShowsTheMessageInsteadOfTheDialog()
    {
        // With no lines the report stops before the dialog, shows only the no-data message and
        // returns false.
        auto run = exampleRun({});
        ReportUiHooks hooks;
        bool asked = false;
        hooks.askOptions = [&](PrintOptionsDialog &) { return asked = true; };
        QVERIFY(!runReport(run->runner, run->prompter, nullptr, {}, hooks));
        QVERIFY(!asked);
        QCOMPARE(run->prompter.log, QStringList{QStringLiteral("info: ") + noDataMessage()});
    }

    void printerDestinationNeedsAPrinter()
    {
        ScriptedPrompter prompter;
        // With an empty printer list the printer choice is disabled, and options asking for a
        // printer fall back to preview.
        PrintOptionsDialog d(prompter, {}, 3);
        auto *toPrinter = d.findChild<QRadioButton *>(QStringLiteral("aImpresora"));
        QVERIFY(!toPrinter->isEnabled());
        PrintOptions asked;
        asked.destination = Destination::Printer;
        d.setOptions(asked);
        QCOMPARE(d.options().destination, Destination::Preview);

        // With one named printer the printer destination and that name are kept.
        PrintOptionsDialog withPrinter(prompter, {QStringLiteral("Contabilidad")}, 3);
        withPrinter.setOptions(asked);
        QCOMPARE(withPrinter.options().destination, Destination::Printer);
        QCOMPARE(withPrinter.options().printerName, QStringLiteral("Contabilidad"));
    }

    // The printer path: the same drawing on a QPrinter, here one that writes a PDF.
    void printerTargetDrawsThePages()
    {
        auto run = exampleRun(ledger);
        const Document doc = *run->runner.layout();
        const QString path = dir.filePath(QStringLiteral("impresora.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        PrintOptions options;
        // Pages 1 to 2 of the layout must give two page objects in the printer's PDF.
        options.pages = PageSelection::range(1, 2);
        printDocument(doc, printer, options);
        QCOMPARE(pdfPageObjects(readAll(path)), 2);
        // QPrinter starts with full-page mode off, so this checks that printDocument turns it on.
        QVERIFY(printer.fullPage());
    }
};

QTEST_MAIN(TestPrintOptions)
#include "tst_printoptions.moc"
