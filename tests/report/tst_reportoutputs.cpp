/*
 * Checks the files written by exportTo in each format: page count, text, escaping and encoding,
 * using a temporary directory for all output. pdfinfo and pdftotext are used when they are
 * installed; a missing pdftotext skips the text checks. An empty run must write no file, a bad
 * path or an absent page selection must raise ReportError, and the separate render tool, fed the
 * same ledger as CSV, must produce the same text as the library.
 */
#include "app/report/exports.h"
#include "app/report/reporterror.h"
#include "ledger.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace kontavo;
using namespace kontavo::report;
using namespace kontavo::report::testing;

namespace {

// Returns nullopt when the tool is not on the path, an empty string when it runs past 60 seconds
// or exits non-zero, and its standard output otherwise, so callers can tell a missing tool from a
// failed one.
std::optional<QString> runTool(const QString &tool, const QStringList &arguments)
{
    if (QStandardPaths::findExecutable(tool).isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Sums one Money member, chosen by pointer-to-member such as &LedgerLine::debito, over every line.
Money totalOf(const std::vector<LedgerLine> &lines, Money LedgerLine::*column)
{
    Money total;
    for (const LedgerLine &l : lines)
        total += l.*column;
    return total;
}

} // namespace

class TestReportOutputs : public QObject
{
    Q_OBJECT

    std::vector<LedgerLine> ledger;
    // Every output goes here, and the directory is removed when the test object is destroyed.
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        ledger = makeLedger(4, 3, 16);
        // Text that must be escaped in every format.
        ledger[3].concepto = QStringLiteral("<b>Nota</b> {ajuste} \\ año");
        QVERIFY(dir.isValid());
    }

    void pdfHasEveryPageAndItsText()
    {
        auto run = exampleRun(ledger);
        const Document doc = *run->runner.layout();
        QVERIFY(doc.pageCount() >= 3);
        const QString path = dir.filePath(QStringLiteral("auxiliar.pdf"));
        QVERIFY(run->runner.exportTo(path, FileFormat::Pdf));
        const QByteArray pdf = readAll(path);
        QVERIFY(pdf.startsWith("%PDF-"));
        // pdfPageObjects counts the page objects in the raw bytes; pdfinfo then confirms the count
        // when it is available.
        QCOMPARE(pdfPageObjects(pdf), doc.pageCount());
        if (const auto info = runTool(QStringLiteral("pdfinfo"), {path})) {
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(*info);
            QVERIFY2(m.hasMatch(), qPrintable(*info));
            QCOMPARE(m.captured(1).toInt(), doc.pageCount());
        }

        const auto text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        // QSKIP ends the test here, marking it skipped rather than failed.
        if (!text)
            QSKIP("pdftotext is not installed (package poppler-utils): the PDF's text was not checked");
        QVERIFY2(!text->isEmpty(), "pdftotext failed");
        // SkipEmptyParts drops the empty piece after the final form feed.
        const QStringList pages = text->split(u'\f', Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), doc.pageCount());
        for (int p = 0; p < pages.size(); ++p) {
            QVERIFY(pages.at(p).contains(kCompany));
            QVERIFY(pages.at(p).contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(doc.pageCount())));
        }
        // simplified collapses the column spacing to single spaces, so the totals can be matched
        // with one space between them.
        const QString last = pages.last().simplified();
        QVERIFY2(last.contains(QStringLiteral("TOTAL GENERAL ") + pesos(totalOf(ledger, &LedgerLine::debito)) +
                               u' ' + pesos(totalOf(ledger, &LedgerLine::credito))),
                 qPrintable(last));
        QVERIFY(text->contains(ledger[3].concepto));
    }

    void htmlIsUtf8AndEscaped()
    {
        auto run = exampleRun(ledger);
        const QString path = dir.filePath(QStringLiteral("auxiliar.html"));
        QVERIFY(run->runner.exportTo(path, FileFormat::Html));
        const QByteArray html = readAll(path);
        QVERIFY(html.contains("<meta charset=\"utf-8\">"));
        QVERIFY(html.contains(QStringLiteral("Compañía Andina de Café &amp; Cacao S.A.S.").toUtf8()));
        QVERIFY(!html.contains(QStringLiteral("Café & Cacao").toUtf8()));
        QVERIFY(html.contains(QStringLiteral("&lt;b&gt;Nota&lt;/b&gt; {ajuste} \\ año").toUtf8()));
        QVERIFY(!html.contains("<b>Nota"));
        QCOMPARE(html.count("<section class=\"page\""), run->runner.layout()->pageCount());
        // A round trip through QString replaces invalid sequences, so any bad byte makes the two
        // differ.
        QCOMPARE(QString::fromUtf8(html).toUtf8(), html); // valid UTF-8 throughout
    }

    void rtfEscapesAccentsAndBraces()
    {
        auto run = exampleRun(ledger);
        run->runner.setParameter(QStringLiteral("Titulo"), QStringLiteral("Auxiliar — año 2024"));
        const QString path = dir.filePath(QStringLiteral("auxiliar.rtf"));
        QVERIFY(run->runner.exportTo(path, FileFormat::Rtf));
        const QByteArray rtf = readAll(path);
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
        for (const char c : rtf)
            QVERIFY2(uchar(c) < 0x80, "RTF must be 7-bit, with escapes");
        QVERIFY(rtf.contains("Compa\\'f1\\'eda Andina de Caf\\'e9 & Cacao S.A.S."));
        QVERIFY(rtf.contains("Auxiliar \\u8212? a\\'f1o 2024"));
        QVERIFY(rtf.contains("<b>Nota</b> \\{ajuste\\} \\\\ a\\'f1o"));
        // \page separates pages, so there is one fewer than the page count.
        QCOMPARE(rtf.count("\\page\n"), run->runner.layout()->pageCount() - 1);
        // Braces balance, or a word processor rejects the file.
        int depth = 0;
        // The character after a backslash is skipped, so escaped braces and backslashes do not
        // change the depth.
        for (int i = 0; i < rtf.size(); ++i) {
            if (rtf.at(i) == '\\') {
                ++i;
                continue;
            }
            depth += rtf.at(i) == '{' ? 1 : rtf.at(i) == '}' ? -1 : 0;
            QVERIFY(depth >= 0);
        }
        QCOMPARE(depth, 0);
    }

    void plainTextFileHasPagesSeparated()
    {
        auto run = exampleRun(ledger);
        const QString path = dir.filePath(QStringLiteral("auxiliar.txt"));
        QVERIFY(run->runner.exportTo(path, FileFormat::Text));
        const QString text = QString::fromUtf8(readAll(path));
        const int pages = run->runner.layout()->pageCount();
        // Form feeds go only between pages, none after the last.
        QCOMPARE(text.count(u'\f'), pages - 1);
        QVERIFY(text.contains(kCompany));
        QVERIFY(text.contains(ledger[3].concepto));
        QVERIFY(text.contains(QStringLiteral("Página %1 de %1").arg(pages)));
    }

    void emptyDataWritesNoFile_data()
    {
        QTest::addColumn<int>("formatIndex");
        // One row per format; the format travels as an int and is cast back in the test.
        for (FileFormat f : fileFormats())
            QTest::newRow(qPrintable(fileFormatExtension(f))) << int(f);
    }

    void emptyDataWritesNoFile()
    {
        QFETCH(int, formatIndex);
        const auto format = FileFormat(formatIndex);
        auto run = exampleRun({});
        const QString path = dir.filePath(QStringLiteral("vacio.") + fileFormatExtension(format));
        // exportTo returns false, creates no file and leaves only the no-data message.
        QVERIFY(!run->runner.exportTo(path, format));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(run->prompter.log, QStringList{QStringLiteral("info: ") + noDataMessage()});
    }

    void unwritableFileIsAnErrorNamingIt()
    {
        auto run = exampleRun(ledger);
        // The directories do not exist, so writing fails, and the error must include the full
        // path.
        const QString path = dir.filePath(QStringLiteral("no/existe/auxiliar.pdf"));
        try {
            run->runner.exportTo(path, FileFormat::Pdf);
            QFAIL("no error");
        } catch (const ReportError &e) {
            QVERIFY2(e.message().contains(path), qPrintable(e.message()));
        }
    }

    // The review tool draws the same pages as the library from the same rows given as CSV.
    void renderToolMatchesTheLibrary()
    {
        const QString csv = dir.filePath(QStringLiteral("auxiliar.csv"));
        {
            QFile f(csv);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Columns are separated by ';', every field is quoted with inner quotes doubled, and
            // amounts are written with two decimals.
            QStringList lines{ledgerColumns().join(u';')};
            for (const LedgerLine &l : ledger) {
                QStringList fields;
                for (const QVariant &v : ledgerRow(l)) {
                    const QString text =
                        v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toString(2) : v.toString();
                    fields << u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
                }
                lines << fields.join(u';');
            }
            f.write(lines.join(u'\n').toUtf8());
        }
        const QString out = dir.filePath(QStringLiteral("herramienta.txt"));
        QProcess tool;
        // Parameters, print time and pages 1 and 3 are passed to the tool, then the project file,
        // report name, CSV input and output path.
        tool.start(QStringLiteral(KONTAVO_REPORT_RENDER),
                   {QStringLiteral("-p"), QStringLiteral("NomCia=") + kCompany, QStringLiteral("-p"),
                    QStringLiteral("Titulo=") + kTitle, QStringLiteral("-p"), QStringLiteral("Usuario=") + kUser,
                    QStringLiteral("--ahora"), QStringLiteral("2024-07-15T09:30"), QStringLiteral("--paginas"),
                    QStringLiteral("1,3"), testData(QStringLiteral("libro.rav")), QStringLiteral("Auxiliar"), csv, out});
        QVERIFY(tool.waitForFinished(60000));
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
        auto run = exampleRun(ledger);
        const Document doc = *run->runner.layout();
        // The tool's output must match the library's text for the same two pages character for
        // character.
        QCOMPARE(QString::fromUtf8(readAll(out)), toPlainText(doc, {1, 3}));
    }

    void chosenPagesThatDoNotExistAreAnError()
    {
        auto run = exampleRun(ledger);
        const QString path = dir.filePath(QStringLiteral("ninguna.txt"));
        // Page 90 is beyond the document, so the export throws and no file is left behind.
        QVERIFY_THROWS_EXCEPTION(ReportError, run->runner.exportTo(path, FileFormat::Text, *PageSelection::parse(QStringLiteral("90"))));
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(TestReportOutputs)
#include "tst_reportoutputs.moc"
