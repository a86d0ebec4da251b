// The grid's context menu under the offscreen platform: the keys that open it, copy, select
// all, saving through the (answered) save dialog, printing to PDF files.
#include "app/grid/datagrid.h"
#include "app/grid/gridprint.h"
#include "gridwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace kontavo;
using namespace gridtest;

namespace {

// Pages of a PDF file: from pdfinfo when present, else the page objects in the file.
int pdfPages(const QString &path)
{
    // Waits up to 30 seconds; when pdfinfo prints no page count the file is scanned instead.
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    if (!pdfinfo.isEmpty()) {
        QProcess p;
        p.start(pdfinfo, {path});
        p.waitForFinished(30000);
        const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromLatin1(p.readAllStandardOutput()));
        if (m.hasMatch())
            return m.captured(1).toInt();
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // Counts page objects; the lookahead keeps the "/Type /Pages" tree nodes out of the count.
    // Gives -1 when the file cannot be opened.
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page(?!s)")));
}

QString pdfText(const QString &path)
{
    // Returns an empty string when pdftotext is not installed, so callers skip text checks.
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        return QString();
    QProcess p;
    // "-" sends the text to standard output.
    p.start(pdftotext, {"-enc", "UTF-8", path, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestGridActions : public QObject, public GridWindow
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    // What the grid passed to the save dialog on one call.
    struct DialogCall
    {
        QString suggested;
        QStringList filters;
    };
    QVector<DialogCall> dialogCalls;

    // A save dialog that answers `name` with the file type `index`, or cancels.
    void answerSaveDialog(const QString &name, int index, bool cancel = false)
    {
        // The callback records its arguments and answers with the given name and type index, or an
        // empty optional for a cancelled dialog.
        grid->setSaveDialog([this, name, index, cancel](QWidget *, const QString &suggested,
                                                        const QStringList &filters) {
            dialogCalls.append({suggested, filters});
            return cancel ? std::optional<DataGrid::SaveChoice>()
                          : std::optional<DataGrid::SaveChoice>(DataGrid::SaveChoice{name, index});
        });
    }

    // Skips the three-byte byte order mark and drops empty lines, including the one after the
    // final CRLF; an unreadable file gives an empty list.
    QStringList savedLines(const QString &path) const
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll().mid(3)).split("\r\n");
        lines.removeAll(QString());
        return lines;
    }

    // Prints into `path` as if the user had chosen a PDF printer.
    void printInto(const QString &path)
    {
        // Returning true lets the print go on; cancelledPrintDialogPrintsNothing returns false
        // instead.
        grid->setPrintSetup([path](QPrinter &printer, QWidget *) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return true;
        });
    }

private slots:
    void init()
    {
        dialogCalls.clear();
        // A new directory per test, so the file listings of the save tests see only that test's
        // files.
        dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup() { closeGrid(); }

    // --- context menu and keyboard ---

    void contextMenuKeysOpenTheMenu_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("shift f10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }
    void contextMenuKeysOpenTheMenu()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        makeGrid();
        QTest::keyClick(grid->view(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QMenu *menu = grid->contextMenu();
        // QTRY_VERIFY keeps processing events until the menu shows or the timeout ends.
        QTRY_VERIFY(menu->isVisible());
        QStringList texts;
        for (QAction *a : menu->actions())
            texts << a->text();
        // The tests below trigger actions by position, so this order is also what actions().at(0)
        // and at(1) rely on.
        QCOMPARE(texts, QStringList({"&Copiar", "Se&lecccionar todo", "&Imprimir", "&Guardar selección"}));
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
    }

    void rightClickOpensTheMenu()
    {
        makeGrid();
        // The event goes to the viewport, where a scroll area's view receives context menu events,
        // at the centre of row 2's Name cell.
        const QPoint at = grid->view()->visualRect(grid->proxy()->index(2, Name)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->view()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->view()->viewport(), &event);
        QTRY_VERIFY(grid->contextMenu()->isVisible());
        grid->contextMenu()->close();
    }

    void menuMnemonicSavesFromTheKeyboard()
    {
        makeGrid();
        answerSaveDialog(dir->filePath("teclado"), 0);
        QTest::keyClick(grid->view(), Qt::Key_Menu);
        QTRY_VERIFY(grid->contextMenu()->isVisible());
        // 'g' is the mnemonic of "&Guardar selección".
        QTest::keyClick(grid->contextMenu(), 'g');
        QTRY_COMPARE(dialogCalls.size(), 1);
        QCOMPARE(dialogCalls.at(0).suggested, QString("MantCuentas"));
        // No xlsx sheet is set, so the five filters without .xlsx are offered.
        QCOMPARE(dialogCalls.at(0).filters, grid::exportFilters(false));
        // No extension was typed and type 0 is text, so ".txt" is added; with nothing selected
        // every row is saved, plus the header.
        QCOMPARE(savedLines(dir->filePath("teclado.txt")).size(), ledgerRows().size() + 1);
    }

    void copyPutsTheSelectedRowsOnTheClipboard()
    {
        makeGrid();
        QItemSelectionModel *selection = grid->view()->selectionModel();
        selection->clearSelection();
        // Rows are selected as 2 then 0, but the clipboard lists row 0 (1105) first: copying
        // follows the view order, not the selection order.
        for (int r : {2, 0})
            selection->select(grid->proxy()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Cells are tab-separated and each row ends in "\n"; quotes, '<', '&' and backslashes are
        // copied as they are, amounts as displayed.
        const QString expected = "1105\tCaja \"general\", Ñandú\t2024-01-31\t3\t1.234.567,89\t0,00\n"
                                 "2408\tComuníquese <ya> & {pronto}\\fin\t2024-03-01\t0\t0,01\t-99.999,99\n";
        QApplication::clipboard()->clear();
        QTest::keyClick(grid->view(), 'c', Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), expected);
        QApplication::clipboard()->clear();
        // The menu's "&Copiar" gives the same text as Ctrl+C.
        grid->contextMenu()->actions().at(0)->trigger(); // "&Copiar"
        QCOMPARE(QApplication::clipboard()->text(), expected);
    }

    void selectAllSelectsEveryRow()
    {
        makeGrid();
        QTest::keyClick(grid->view(), 'a', Qt::ControlModifier);
        QCOMPARE(grid->selectedRows(), (QVector<int>{0, 1, 2, 3, 4}));
        grid->view()->clearSelection();
        // The menu's second action must reach the same result as Ctrl+A.
        grid->contextMenu()->actions().at(1)->trigger(); // "Se&lecccionar todo"
        QCOMPARE(grid->selectedRows().size(), ledgerRows().size());
    }

    // --- saving ---

    void saveAppendsTheExtensionOfTheChosenType_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("xlsx");
        QTest::addColumn<QString>("written");
        // A type's extension is added unless the typed name already ends with it, in any case;
        // "cuentas.txt" saved as RTF becomes "cuentas.txt.rtf".
        QTest::newRow("txt appended") << "MantCuentas" << 0 << false << "MantCuentas.txt";
        QTest::newRow("csv present") << "cuentas.csv" << 1 << false << "cuentas.csv";
        QTest::newRow("htm other case") << "cuentas.HTM" << 2 << false << "cuentas.HTM";
        QTest::newRow("rtf after txt") << "cuentas.txt" << 3 << false << "cuentas.txt.rtf";
        QTest::newRow("xls appended") << "libro" << 4 << false << "libro.xls";
        QTest::newRow("xlsx offered") << "libro" << 5 << true << "libro.xlsx";
        QTest::newRow("xlsx after xls") << "libro.xls" << 5 << true << "libro.xls.xlsx";
    }
    void saveAppendsTheExtensionOfTheChosenType()
    {
        QFETCH(QString, typed);
        QFETCH(int, type);
        QFETCH(bool, xlsx);
        QFETCH(QString, written);
        makeGrid();
        // The sixth type, .xlsx, is only offered once a sheet name is set, which is why the filter
        // count below is 6 or 5.
        if (xlsx)
            grid->setXlsxSheet("AuxiliarCta");
        answerSaveDialog(dir->filePath(typed), type);
        QVERIFY(grid->saveSelection());
        QCOMPARE(dialogCalls.size(), 1);
        QCOMPARE(dialogCalls.at(0).filters.size(), xlsx ? 6 : 5);
        // Exactly one file, under the expected name.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{written});
        QVERIFY(QFileInfo(dir->filePath(written)).size() > 0);
        // A successful save shows no message.
        QVERIFY(prompter.log.isEmpty());
    }

    void cancelledDialogWritesNothing()
    {
        makeGrid();
        answerSaveDialog(dir->filePath("nada"), 0, true);
        // Cancelling makes saveSelection return false, writes no file and shows no message.
        QVERIFY(!grid->saveSelection());
        QCOMPARE(dialogCalls.size(), 1);
        QVERIFY(QDir(dir->path()).entryList(QDir::Files).isEmpty());
        QVERIFY(prompter.log.isEmpty());
    }

    void saveWritesTheSelectedRowsOrAllOfThem()
    {
        makeGrid();
        const QString path = dir->filePath("sel.txt");
        answerSaveDialog(path, 0);
        // Reads the file again on each call, skipping the header, and keeps the first
        // tab-separated field of each row.
        const auto codes = [&] {
            QStringList c;
            for (const QString &line : savedLines(path).mid(1))
                c << line.section('\t', 0, 0);
            return c;
        };
        QItemSelectionModel *selection = grid->view()->selectionModel();
        selection->clearSelection();
        for (int r : {3, 1})
            selection->select(grid->proxy()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(grid->saveSelection());
        // Selected as 3 then 1, the rows are saved in view order: row 1 is 1305, row 3 is 5105.
        QCOMPARE(codes(), QStringList({"1305", "5105"}));

        grid->view()->selectAll();
        QVERIFY(grid->saveSelection());
        QCOMPARE(codes().size(), ledgerRows().size());

        selection->clearSelection();
        QVERIFY(grid->saveSelection());
        // With no selection every row is saved, in fixture order.
        QCOMPARE(codes(), QStringList({"1105", "1305", "2408", "5105", "1110"}));

        // What the grid shows: the filtered rows, in the shown order, without hidden columns.
        grid->setFiltersVisible(true);
        grid->setFilterText(Debit, ">1000");
        grid->setSortable(true);
        grid->view()->sortByColumn(Debit, Qt::DescendingOrder);
        grid->view()->setColumnHidden(Name, true);
        selection->clearSelection();
        QVERIFY(grid->saveSelection());
        // Only debits above 1000 remain, largest first, and the hidden Name column is left out of
        // both the rows and the header.
        QCOMPARE(codes(), QStringList({"5105", "1105", "1110"}));
        QCOMPARE(savedLines(path).at(0), QString("Código\tFecha\tCant.\tDébito\tCrédito"));
    }

    void unattendedExportWritesTheGivenSheet()
    {
        makeGrid();
        grid->setXlsxSheet("AuxiliarCta");
        const QString python = pythonWith("openpyxl");
        if (python.isEmpty())
            QSKIP("python3 with openpyxl is missing: install the Debian package python3-openpyxl");
        // Runs readback.py on a file and returns the sheet names it reports.
        const auto sheetOf = [&](const QString &path) {
            QProcess p;
            p.start(python, {QFINDTESTDATA("readback.py"), "xlsx", path});
            p.waitForFinished(60000);
            return QJsonDocument::fromJson(p.readAllStandardOutput()).object().value("sheets").toArray();
        };
        const QString unattended = dir->filePath("auxiliar.xlsx");
        // An unattended export uses the sheet name it is given, not the grid's.
        QVERIFY(grid->exportTo(unattended, grid::ExportFormat::Xlsx, "Sheet1"));
        QCOMPARE(sheetOf(unattended), QJsonArray({"Sheet1"}));
        answerSaveDialog(dir->filePath("RepAuxCta"), 5);
        QVERIFY(grid->saveSelection());
        // Through the dialog, type 5 (.xlsx) uses the sheet name set on the grid.
        QCOMPARE(sheetOf(dir->filePath("RepAuxCta.xlsx")), QJsonArray({"AuxiliarCta"}));
    }

    void aFailedSaveIsReportedThroughThePrompter()
    {
        makeGrid();
        const QString path = dir->filePath("falta/carpeta/x.csv");
        // The folder does not exist, so the export fails: one error naming the path goes to the
        // prompter and no file is left.
        QVERIFY(!grid->exportTo(path, grid::ExportFormat::Csv));
        QCOMPARE(prompter.errors().size(), 1);
        QVERIFY(prompter.errors().at(0).contains(path));
        QVERIFY(!QFile::exists(path));
    }

    // --- printing ---

    void printFitsWideGridsToThePageWidth()
    {
        // layoutFor only computes the layout, so no file is written here.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        grid::GridTable wide, narrow;
        for (int c = 0; c < 30; ++c)
            wide.columns << grid::GridColumn{QString("Columna larga número %1").arg(c), 2, false};
        narrow.columns << grid::GridColumn{"Código", 2, false};
        const grid::PrintOptions options;
        const grid::PrintLayout w = grid::layoutFor(wide, printer, options);
        // Thirty long titles are too wide, so the table is scaled down until it spans the page
        // width, within half a unit either way.
        QVERIFY(w.scale < 1);
        QVERIFY(w.tableWidth() * w.scale <= w.pageWidth + 0.5);
        QVERIFY(w.tableWidth() * w.scale >= w.pageWidth - 0.5);
        // A table that fits is not enlarged: its scale stays exactly 1.
        QCOMPARE(grid::layoutFor(narrow, printer, options).scale, 1.0);
    }

    void tallGridPrintsOnAsManyPagesAsItsRowsNeed()
    {
        // The rows a page holds, from a grid of the same shape.
        makeGrid();
        // The title's %[Today] is replaced with today's date, checked below as dd/MM/yyyy in the
        // PDF text.
        grid->setTitle("Libro auxiliar %[Today]");
        grid->setFooterSum(Debit);
        QPrinter probe(QPrinter::HighResolution);
        probe.setOutputFormat(QPrinter::PdfFormat);
        // Rows per page come from the fixture grid with the same title, footer and columns; the
        // assertion below checks the bigger grid gets the same count.
        const int perPage = grid::layoutFor(grid->table(false), probe, grid->printOptions()).rowsPerPage;
        QVERIFY(perPage > 10);

        // Three full pages of rows; the footer row starts a fourth.
        QVector<LedgerRow> rows;
        // Exactly three pages of rows; the first name holds non-ASCII letters so the PDF text
        // check covers them.
        for (int i = 0; i < 3 * perPage; ++i)
            rows.append({QString::number(i), i == 0 ? QString("Ñandú") : QString("Fila %1").arg(i),
                         QDate(2024, 1, 1), i, Money::fromInteger(i), Money()});
        makeGrid(rows);
        grid->setTitle("Libro auxiliar %[Today]");
        grid->setFooterSum(Debit);
        const QString path = dir->filePath("grid.pdf");
        printInto(path);
        // Computed with the probe printer, so page counts can be compared before printing.
        const grid::PrintLayout layout = grid::layoutFor(grid->table(false), probe, grid->printOptions());
        QCOMPARE(layout.rowsPerPage, perPage);
        QCOMPARE(layout.pageCount, 4);
        QVERIFY(grid->print());
        QVERIFY(QFileInfo(path).size() > 1000);
        // Three full pages of rows, then the footer alone on a fourth.
        QCOMPARE(pdfPages(path), 4);

        const QString text = pdfText(path); // empty without pdftotext
        if (!text.isEmpty()) {
            QVERIFY(text.contains("Libro auxiliar " + QDate::currentDate().toString("dd/MM/yyyy")));
            QVERIFY(text.contains("Ñandú"));
            QVERIFY(text.contains("Página 4 de 4"));
        }

        // A short grid fits on one page.
        makeGrid();
        printInto(path);
        QVERIFY(grid->print());
        QCOMPARE(pdfPages(path), 1);
    }

    void cancelledPrintDialogPrintsNothing()
    {
        makeGrid();
        const QString path = dir->filePath("no.pdf");
        // The setup names an output file but returns false, so print must return false before
        // anything is written.
        grid->setPrintSetup([&](QPrinter &printer, QWidget *) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return false;
        });
        QVERIFY(!grid->print());
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(TestGridActions)
#include "tst_gridactions.moc"
