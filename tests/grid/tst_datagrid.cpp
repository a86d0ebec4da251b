// The grid widget under the offscreen platform: search, filters, footers, display, sorting.
#include "app/grid/datagrid.h"
#include "app/grid/gridfooter.h"
#include "app/grid/gridformat.h"
#include "app/grid/gridheader.h"
#include "app/grid/gridproxy.h"
#include "app/grid/gridview.h"
#include "gridwindow.h"
#include "titlefit.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace kontavo;
using namespace gridtest;

namespace {

// Row i gets code 1000 + i, the i-th name, the date of 2024-01-(1 + i), quantity i, debit i and
// credit −i. Only the names' order matters to the search tests.
QVector<LedgerRow> namedRows(const QStringList &names)
{
    QVector<LedgerRow> rows;
    for (int i = 0; i < names.size(); ++i)
        rows.append({QString::number(1000 + i), names.at(i), QDate(2024, 1, 1 + i), i, Money::fromInteger(i),
                     Money::fromInteger(-i)});
    return rows;
}

// Row indexes: Caja 0, Bogotá 1, Banco Agrario 2, Bancos del Norte 3, Ñandú 4, ángel 5, Año 6.
const QStringList kSearchNames{"Caja", "Bogotá", "Banco Agrario", "Bancos del Norte", "Ñandú", "ángel", "Año"};

// Drags the divider at the right of `column` by `dx` pixels, as the user does with the mouse.
void dragDivider(QHeaderView *header, int column, int dx)
{
    // The press starts one pixel inside the right edge of the section, halfway down the header.
    const QPoint from(header->sectionViewportPosition(column) + header->sectionSize(column) - 1,
                      header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(header->viewport(), from + QPoint(dx / 2, 0));
    QTest::mouseMove(header->viewport(), from + QPoint(dx, 0));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, from + QPoint(dx, 0));
}

int countPixels(const QImage &image, const QRect &area, const std::function<bool(QColor)> &test)
{
    // Both loops include bottom() and right(), because QRect treats those edges as part of the
    // area.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

} // namespace

// Mixing in GridWindow gives every slot direct access to grid, model and prompter. Each test
// builds its own grid with makeGrid.
class TestDataGrid : public QObject, public GridWindow
{
    Q_OBJECT

private slots:
    // Qt Test calls cleanup after every test function and every data row, so no window outlives
    // its test.
    void cleanup() { closeGrid(); }

    // --- incremental search ---

    void typingMovesToTheFirstRowStartingWithTheText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row");
        // "bo" reaches Bogotá at row 1, and "ban" reaches Banco Agrario at row 2 before Bancos del
        // Norte. Adding "cos" narrows to row 3. "n" matches Ñandú and "ang" matches ángel, because
        // accents and case are ignored.
        QTest::newRow("two letters") << "bo" << 1;
        QTest::newRow("ignores case and accents") << "BOGOTA" << 1;
        QTest::newRow("first of two candidates") << "ban" << 2;
        QTest::newRow("longer text picks the other") << "bancos" << 3;
        QTest::newRow("space is part of the text") << "banco a" << 2;
        QTest::newRow("n finds eñe") << "n" << 4;
        QTest::newRow("leading accent") << "ang" << 5;
        QTest::newRow("eñe inside") << "ANO" << 6;
    }
    void typingMovesToTheFirstRowStartingWithTheText()
    {
        QFETCH(QString, typed);
        QFETCH(int, row);
        makeGrid(namedRows(kSearchNames));
        // The search starts from row 0 in the Name column, and the column is expected to stay Name
        // after the move.
        grid->view()->setCurrentIndex(grid->proxy()->index(0, Name));
        typeText(grid->view(), typed);
        QCOMPARE(grid->currentRow(), row);
        QCOMPARE(grid->selectedRows(), QVector<int>{row});
        QCOMPARE(grid->view()->currentIndex().column(), int(Name));
        QCOMPARE(prompter.beeps, 0);
    }

    void aKeyThatMatchesNothingBeepsAndKeepsThePlace()
    {
        makeGrid(namedRows(kSearchNames));
        grid->view()->setCurrentIndex(grid->proxy()->index(0, Name));
        // "b" moves to Bogotá at row 1. Adding "x" gives "bx", which matches nothing, so the grid
        // beeps once, stays on row 1 and drops the x.
        typeText(grid->view(), "bx");
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(prompter.beeps, 1);
        QCOMPARE(grid->searchText(), QString("b"));
        QTest::keyClick(grid->view(), 'a'); // the rejected key is not part of the text
        QCOMPARE(grid->currentRow(), 2);
    }

    void searchStartsOverAfterTheTimeOut()
    {
        makeGrid(namedRows(kSearchNames));
        // The timeout is 600 ms, so the 100 ms pause keeps "ban" going and the 750 ms pause clears
        // it. A lone "a" then lands on ángel at row 5, which comes before Año at row 6.
        grid->setSearchTimeout(600);
        grid->view()->setCurrentIndex(grid->proxy()->index(0, Name));
        typeText(grid->view(), "ba");
        QCOMPARE(grid->currentRow(), 2);
        QTest::qWait(100);
        QTest::keyClick(grid->view(), 'n'); // within the time-out: "ban"
        QCOMPARE(grid->searchText(), QString("ban"));
        QCOMPARE(grid->currentRow(), 2);
        QTest::qWait(750);
        QCOMPARE(grid->searchText(), QString());
        QTest::keyClick(grid->view(), 'a'); // "a" alone, not "bana"
        QCOMPARE(grid->currentRow(), 5);
        QCOMPARE(prompter.beeps, 0);
    }

    void backspaceShortensTheSearch()
    {
        makeGrid(namedRows(kSearchNames));
        grid->view()->setCurrentIndex(grid->proxy()->index(0, Name));
        typeText(grid->view(), "bancos");
        QCOMPARE(grid->currentRow(), 3);
        // Backspace turns "bancos" into "banco", whose first match is Banco Agrario at row 2.
        QTest::keyClick(grid->view(), Qt::Key_Backspace);
        QCOMPARE(grid->searchText(), QString("banco"));
        QCOMPARE(grid->currentRow(), 2);
    }

    void arrowsAndEnterKeepTheirMeaning()
    {
        makeGrid(namedRows(kSearchNames));
        // The first argument of rowActivated is the row number checked below.
        QSignalSpy activated(grid, &DataGrid::rowActivated);
        grid->view()->setCurrentIndex(grid->proxy()->index(0, Name));
        typeText(grid->view(), "bo");
        // After "bo" the grid is on row 1. Down goes to row 2, two Ups go to row 0, and Return
        // activates row 0.
        QTest::keyClick(grid->view(), Qt::Key_Down);
        QCOMPARE(grid->currentRow(), 2);
        QTest::keyClick(grid->view(), Qt::Key_Up);
        QTest::keyClick(grid->view(), Qt::Key_Up);
        QCOMPARE(grid->currentRow(), 0);
        QTest::keyClick(grid->view(), Qt::Key_Return);
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.at(0).at(0).toInt(), 0);
        const QPoint fifth = grid->view()->visualRect(grid->proxy()->index(4, Name)).center();
        // The click selects the fifth row and the double-click activates it, giving a second
        // signal for row 4.
        QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, fifth);
        QTest::mouseDClick(grid->view()->viewport(), Qt::LeftButton, {}, fifth);
        QCOMPARE(activated.size(), 2);
        QCOMPARE(activated.at(1).at(0).toInt(), 4);
    }

    // --- filters and footers ---

    void filterRowFiltersAsTypedAndFootersSumTheVisibleRows_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVector<int>>("rows");
        // Ledger rows 0 to 4 are codes 1105, 1305, 2408, 5105 and 1110. "ANO" matches "Año fiscal"
        // and "bogotá" matches "Bancos\tBogotá".
        QTest::newRow("name without accents") << int(Name) << "ñandu" << QVector<int>{0};
        QTest::newRow("name upper case") << int(Name) << "ANO" << QVector<int>{1};
        QTest::newRow("name with accent") << int(Name) << "bogotá" << QVector<int>{4};
        QTest::newRow("code contains") << int(Code) << "1" << QVector<int>{0, 1, 3, 4};
        // Debits over 1000 are 1234567.89, 15000000 and 1000.5, giving rows 0, 3 and 4. The
        // operand ">=1.000,50" uses a dot for grouping and a comma for decimals, so it reads as
        // 1000.50 and picks the same rows.
        QTest::newRow("debit greater") << int(Debit) << ">1000" << QVector<int>{0, 3, 4};
        QTest::newRow("debit negative") << int(Debit) << "<0" << QVector<int>{1};
        QTest::newRow("debit colombian operand") << int(Debit) << ">=1.000,50" << QVector<int>{0, 3, 4};
        QTest::newRow("credit not zero") << int(Credit) << "<>0" << QVector<int>{1, 2, 3, 4};
        // A plain text is matched against the displayed amount "1.234.567,89". "<>0" drops only
        // row 0, whose credit is zero. "2024-0" matches the January to March dates and leaves out
        // December and the empty date.
        QTest::newRow("debit as shown text") << int(Debit) << "1.234" << QVector<int>{0};
        QTest::newRow("quantity negative") << int(Quantity) << "<0" << QVector<int>{3};
        QTest::newRow("date text") << int(Date) << "2024-0" << QVector<int>{0, 1, 2};
        QTest::newRow("nothing") << int(Name) << "zzz" << QVector<int>{};
    }
    void filterRowFiltersAsTypedAndFootersSumTheVisibleRows()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QVector<int>, rows);
        makeGrid();
        grid->setFooterSum(Debit);
        grid->setFooterSum(Credit);
        grid->setFiltersVisible(true);
        QLineEdit *edit = grid->filterEdit(column);
        QVERIFY(edit && edit->isVisible());
        typeText(edit, typed);
        QCOMPARE(shownRows(), rows);
        // The expected footers add the source amounts of exactly the rows left visible.
        Money debit, credit;
        for (int r : rows) {
            debit += ledgerRows().at(r).debit;
            credit += ledgerRows().at(r).credit;
        }
        QCOMPARE(grid->footerSum(Debit), debit);
        QCOMPARE(grid->footerSum(Credit), credit);
        auto *footer = grid->findChild<grid::GridFooter *>();
        QCOMPARE(footer->text(Debit), grid::formatAmount(debit));
        QCOMPARE(model->rowCount(), ledgerRows().size()); // the screen's model is untouched
    }

    void filtersCombineAndHidingTheRowDropsThem()
    {
        makeGrid();
        grid->setFiltersVisible(true);
        // Filters combine: code containing "1" gives rows 0, 1, 3 and 4, and debit over 1000 keeps
        // 0, 3 and 4. Hiding the filter row clears the texts and shows all five rows again.
        typeText(grid->filterEdit(Code), "1");
        typeText(grid->filterEdit(Debit), ">1000");
        QCOMPARE(shownRows(), (QVector<int>{0, 3, 4}));
        grid->setFiltersVisible(false);
        QVERIFY(!grid->filtersVisible());
        QCOMPARE(grid->visibleRowCount(), ledgerRows().size());
        QCOMPARE(grid->filterText(Code), QString());
    }

    void footerShowsExactSumsInTheGridFormat()
    {
        makeGrid();
        // A width of 10 pixels is far too narrow for the total, and the later check expects the
        // grid to widen it.
        grid->view()->setColumnWidth(Debit, 10);
        grid->setFooterSum(Debit);
        grid->setFooterSum(Credit);
        grid->setFooterText(Name, "Totales");
        // 1234567.89 - 250.50 + 0.01 + 15000000 + 1000.50 and 0 + 1000 - 99999.99 + 0.50 + 2000
        QCOMPARE(grid->footerText(Debit), QString("16.235.317,90"));
        QCOMPARE(grid->footerText(Credit), QString("-96.999,49"));
        auto *footer = grid->findChild<grid::GridFooter *>();
        QVERIFY(footer->isVisible());
        QCOMPARE(footer->text(Name), QString("Totales"));
        QCOMPARE(footer->text(Code), QString());
        // A total is never cut: its column grew to hold it.
        QVERIFY(grid->view()->columnWidth(Debit) >= footer->widthFor(footer->text(Debit)));
    }

    void footerFollowsEditsInsertsRemovalsAndReloads()
    {
        makeGrid();
        grid->setFooterSum(Debit);
        auto *footer = grid->findChild<grid::GridFooter *>();
        Money expected;
        for (const LedgerRow &r : ledgerRows())
            expected += r.debit;
        // Row 0's debit becomes 1, so the expected total changes by the difference from its old
        // amount.
        model->setData(model->index(0, Debit), QVariant::fromValue(money("1")), Qt::EditRole);
        expected += money("1") - ledgerRows().at(0).debit;
        QCOMPARE(footer->text(Debit), grid::formatAmount(expected));
        model->appendRow({new QStandardItem("9999"), new QStandardItem("Nueva"), new QStandardItem,
                          new QStandardItem, moneyItem(money("0.09")), moneyItem(money("0"))});
        expected += money("0.09");
        QCOMPARE(footer->text(Debit), grid::formatAmount(expected));
        model->removeRow(1);
        expected -= ledgerRows().at(1).debit;
        QCOMPARE(footer->text(Debit), grid::formatAmount(expected));
        // Once every row is gone, the footer shows zero as "0,00" rather than an empty text.
        model->removeRows(0, model->rowCount()); // a reload that brings nothing
        QCOMPARE(footer->text(Debit), QString("0,00"));
    }

    void filterAndFooterCellsLineUpWithTheColumns()
    {
        makeGrid();
        grid->setFooterSum(Debit);
        grid->setFiltersVisible(true);
        grid->view()->setColumnWidth(Name, 400);
        grid->view()->setColumnWidth(Debit, 260);
        window->resize(500, 300); // narrower than the columns: the grid scrolls sideways
        QTRY_VERIFY(grid->view()->horizontalScrollBar()->maximum() > 0);
        // Scrolling halfway gives the sections a non-zero offset. Positions are compared in grid
        // coordinates, through mapTo, to catch any filter or footer cell left unscrolled.
        grid->view()->horizontalScrollBar()->setValue(grid->view()->horizontalScrollBar()->maximum() / 2);
        QHeaderView *header = grid->view()->horizontalHeader();
        for (int c = 0; c < ColumnCount; ++c) {
            const int x = header->viewport()->mapTo(grid, QPoint(header->sectionViewportPosition(c), 0)).x();
            QCOMPARE(grid->footerCellRect(c).x(), x);
            QCOMPARE(grid->footerCellRect(c).width(), header->sectionSize(c));
            QLineEdit *edit = grid->filterEdit(c);
            QCOMPARE(edit->mapTo(grid, QPoint(0, 0)).x(), x);
            QCOMPARE(edit->width(), header->sectionSize(c));
        }
    }

    void filterRowIsReachedWithTheArrowKeys()
    {
        makeGrid();
        grid->setFiltersVisible(true);
        grid->view()->setCurrentIndex(grid->proxy()->index(0, Name));
        // Up from the first row moves focus to the filter edit of the current column. Down moves
        // back to the view, which still has the filter applied.
        QTest::keyClick(grid->view(), Qt::Key_Up);
        QTRY_VERIFY(grid->filterEdit(Name)->hasFocus());
        typeText(grid->filterEdit(Name), "año");
        QTest::keyClick(grid->filterEdit(Name), Qt::Key_Down);
        QTRY_VERIFY(grid->view()->hasFocus());
        QCOMPARE(shownRows(), QVector<int>{1});
    }

    // --- display ---

    void amountsAreRightAlignedWithGroupingAndSign()
    {
        makeGrid();
        // Values are read as display text through the proxy. Dates show in ISO form and an invalid
        // date shows as empty.
        const auto shown = [this](int row, int column) {
            return grid->proxy()->index(row, column).data(Qt::DisplayRole).toString();
        };
        QCOMPARE(shown(0, Debit), QString("1.234.567,89"));
        QCOMPARE(shown(1, Debit), QString("-250,50"));
        QCOMPARE(shown(2, Credit), QString("-99.999,99"));
        QCOMPARE(shown(0, Date), QString("2024-01-31"));
        QCOMPARE(shown(4, Date), QString());
        const int align = grid->proxy()->index(0, Debit).data(Qt::TextAlignmentRole).toInt();
        QVERIFY(align & Qt::AlignRight);
        QVERIFY(!(grid->proxy()->index(0, Name).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight));
        // With four decimals, a credit of 0.5 shows as "0,5000".
        grid->setAmountDecimals(Credit, 4);
        QCOMPARE(shown(3, Credit), QString("0,5000"));
    }

    void selectedRowIsYellowOnBlueWithFocusAndWhiteOnGreyWithout()
    {
        makeGrid();
        grid->setCurrentRow(1);
        QTableView *view = grid->view();
        const QRect cell = view->visualRect(grid->proxy()->index(1, Name));
        // The band is the left half of the row, one pixel in from its top and bottom edges. Text
        // pixels are counted inside it.
        const QRect band(0, cell.top() + 1, view->viewport()->width() / 2, cell.height() - 2);
        // Colours count as near when every channel differs by less than 40.
        const auto near = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
                   std::abs(a.blue() - b.blue()) < 40;
        };
        const auto yellow = [&](QColor c) { return near(c, grid::SelectionDelegate::focusedText()); };
        const auto white = [&](QColor c) { return near(c, grid::SelectionDelegate::unfocusedText()); };

        QImage focused = view->viewport()->grab().toImage();
        // The pixel two in from the cell's left edge is taken to be background, not text.
        QCOMPARE(focused.pixelColor(cell.left() + 2, cell.center().y()), grid::SelectionDelegate::focusedBackground());
        QVERIFY(countPixels(focused, band, yellow) > 5);

        // Moving focus to the other line edit leaves the selection in place, so it should repaint
        // in the unfocused colours.
        other->setFocus();
        QTRY_VERIFY(!view->hasFocus());
        QImage unfocused = view->viewport()->grab().toImage();
        QCOMPARE(unfocused.pixelColor(cell.left() + 2, cell.center().y()),
                 grid::SelectionDelegate::unfocusedBackground());
        QVERIFY(countPixels(unfocused, band, white) > 5);
        QCOMPARE(countPixels(unfocused, band, yellow), 0);
        // An unselected row keeps the ordinary colours.
        const QRect plain = view->visualRect(grid->proxy()->index(2, Name));
        QVERIFY(unfocused.pixelColor(plain.left() + 2, plain.center().y()) != grid::SelectionDelegate::unfocusedBackground());
    }

    void columnTitlesSortOnlyWhenEnabled()
    {
        makeGrid();
        QHeaderView *header = grid->view()->horizontalHeader();
        const auto clickTitle = [&](int column) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
        };
        // Clicking a title while sorting is off leaves the model order unchanged.
        const QVector<int> original{0, 1, 2, 3, 4};
        clickTitle(Debit);
        QCOMPARE(shownRows(), original);

        grid->setSortable(true);
        QCOMPARE(shownRows(), original); // enabling does not sort by itself
        QVector<int> byDebit = original;
        const QVector<LedgerRow> rows = ledgerRows();
        // Ascending debit order is 1 (−250.50), 2 (0.01), 4 (1000.50), 0 (1234567.89), 3
        // (15000000). A second click reverses it.
        std::sort(byDebit.begin(), byDebit.end(), [&](int a, int b) { return rows.at(a).debit < rows.at(b).debit; });
        clickTitle(Debit);
        QCOMPARE(shownRows(), byDebit);
        clickTitle(Debit);
        std::reverse(byDebit.begin(), byDebit.end());
        QCOMPARE(shownRows(), byDebit);

        // Turning sorting off goes back to model order, not the last sorted order.
        grid->setSortable(false);
        QCOMPARE(shownRows(), original);
    }

    // --- column widths ---

    void aColumnIsNeverNarrowerThanItsTitle_data()
    {
        QTest::addColumn<bool>("inChars");
        QTest::addColumn<bool>("sortable");
        QTest::newRow("a description's width in characters") << true << false;
        QTest::newRow("a width in pixels") << false << false;
        QTest::newRow("room for the sort indicator") << true << true;
    }
    void aColumnIsNeverNarrowerThanItsTitle()
    {
        QFETCH(bool, inChars);
        QFETCH(bool, sortable);
        makeGrid();
        // A requested width of 2 characters or 10 pixels is far narrower than this title, so the
        // grid must widen the column until cutTitles reports nothing.
        const QString title = "Retención en la fuente practicada";
        model->setHeaderData(Quantity, Qt::Horizontal, title);
        if (inChars)
            grid->setColumnWidthInChars(Quantity, 2);
        else
            grid->view()->setColumnWidth(Quantity, 10);
        const int unsorted = grid->view()->columnWidth(Quantity);
        QCOMPARE(cutTitles(grid->view()), QStringList());
        grid->setSortable(sortable);
        QCOMPARE(cutTitles(grid->view()), QStringList());
        // Enabling sorting widens the column only when the test turns it on, which leaves room for
        // the indicator.
        QCOMPARE(grid->view()->columnWidth(Quantity) > unsorted, sortable);
        // A title that grows later widens its column; a reload keeps the rule.
        model->setHeaderData(Quantity, Qt::Horizontal, title + ", ICA y CREE");
        QVERIFY(grid->view()->columnWidth(Quantity) > unsorted);
        QCOMPARE(cutTitles(grid->view()), QStringList());
        // Setting the same model again stands for a reload.
        grid->setModel(model);
        QCOMPARE(cutTitles(grid->view()), QStringList());
    }

    void aDescriptionsWidthIsKeptWhenTheTitleFits()
    {
        makeGrid();
        grid->setColumnWidthInChars(Name, 40);
        // A width of 40 characters is expected as the average character width × 40 + 12. It is
        // wide enough for the title, so the width stays as asked.
        const int wished = grid->view()->fontMetrics().averageCharWidth() * 40 + 12;
        QCOMPARE(grid->view()->columnWidth(Name), wished);
        grid->setModel(model); // a new search
        QCOMPARE(grid->view()->columnWidth(Name), wished);
    }

    void aWidthTheUserDragsIsKeptThroughReloads_data()
    {
        QTest::addColumn<int>("dx");
        QTest::newRow("wider") << 90;
        QTest::newRow("narrower than the title stops at the title") << -300;
    }
    void aWidthTheUserDragsIsKeptThroughReloads()
    {
        QFETCH(int, dx);
        makeGrid();
        auto *header = static_cast<grid::GridHeader *>(grid->view()->horizontalHeader());
        grid->setColumnWidthInChars(Name, 20);
        const int before = header->sectionSize(Name);
        dragDivider(header, Name, dx);
        const int dragged = header->sectionSize(Name);
        // The dragged width is the old width plus dx, but never less than the title width.
        // Dragging by −300 from 20 characters stops at the title.
        QCOMPARE(dragged, qMax(before + dx, header->titleWidth(Name)));
        QCOMPARE(cutTitles(grid->view()), QStringList());

        // A reload that empties the model, columns and titles included, and fills it again.
        model->clear();
        // Refilling after clear brings back the columns and titles. The width dragged before must
        // survive both steps.
        fillLedger(model, ledgerRows());
        QCOMPARE(grid->proxy()->rowCount(), ledgerRows().size());
        QCOMPARE(header->sectionSize(Name), dragged);
        grid->setModel(model); // a new search: the proxy resets
        window->resize(700, 420);
        QCOMPARE(header->sectionSize(Name), dragged);
        grid->setSortable(true); // the title now needs room for the sort indicator too
        // Once sorting is on, the title width may grow, and the kept width gives way only when the
        // title needs more room.
        QCOMPARE(header->sectionSize(Name), qMax(dragged, header->titleWidth(Name)));
    }
};

QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
