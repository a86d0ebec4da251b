// The context menu's work: copy, select all, print and save.
#include "app/grid/datagrid.h"
#include "app/grid/gridformat.h"
#include "app/grid/gridprint.h"
#include "app/grid/gridproxy.h"
#include "app/grid/gridview.h"
#include "app/session/prompter.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>

namespace kontavo {

namespace {

// Process-wide fallbacks for grids given none of their own; an empty function means the Qt dialog
// below is used.
Prompter *g_defaultPrompter = nullptr;
DataGrid::SaveDialog g_defaultSaveDialog;
DataGrid::PrintSetup g_defaultPrintSetup;

std::optional<DataGrid::SaveChoice> askForFile(QWidget *parent, const QString &suggestedName,
                                               const QStringList &filters)
{
    QString selected = filters.value(0);
    const QString file =
        QFileDialog::getSaveFileName(parent, QStringLiteral("Guardar selección"), suggestedName,
                                     filters.join(QStringLiteral(";;")), &selected);
    if (file.isEmpty())
        return std::nullopt;
    // An empty name means cancel. A chosen filter that is not in the list gives -1 from indexOf,
    // which becomes 0.
    return DataGrid::SaveChoice{file, std::max<int>(0, int(filters.indexOf(selected)))};
}

bool askForPrinter(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

QString oneLine(QString text)
{
    for (QChar &c : text) {
        // Tabs and line breaks would split the copied row or line, so they become spaces.
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    }
    return text;
}

} // namespace

void DataGrid::setDefaultPrompter(Prompter *prompter)
{
    g_defaultPrompter = prompter;
}

void DataGrid::setDefaultSaveDialog(SaveDialog dialog)
{
    g_defaultSaveDialog = std::move(dialog);
}

void DataGrid::setDefaultPrintSetup(PrintSetup setup)
{
    g_defaultPrintSetup = std::move(setup);
}

Prompter *DataGrid::prompter() const
{
    return m_prompter ? m_prompter : g_defaultPrompter;
}

void DataGrid::reportError(const QString &text) const
{
    if (Prompter *p = prompter())
        p->error(text);
}

QVector<int> DataGrid::visibleColumns() const
{
    QVector<int> columns;
    const QHeaderView *header = m_view->horizontalHeader();
    // Columns come in the order the user arranged them, without the hidden ones, so copies and
    // exports match the screen.
    for (int visual = 0, n = header->count(); visual < n; ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!m_view->isColumnHidden(logical))
            columns << logical;
    }
    return columns;
}

void DataGrid::showContextMenu(const QPoint &globalPos)
{
    // Copy and select all are off with no rows shown, while print and save stay on.
    const bool any = m_proxy->rowCount() > 0;
    m_copyAction->setEnabled(any);
    m_selectAllAction->setEnabled(any);
    // Non-blocking, so nothing modal stands in the way of the caller or of a test.
    m_menu->popup(globalPos);
}

void DataGrid::copySelection()
{
    QItemSelectionModel *selection = m_view->selectionModel();
    QModelIndexList indexes = selection->selectedIndexes();
    // With nothing selected the current cell is copied.
    if (indexes.isEmpty() && m_view->currentIndex().isValid())
        indexes << m_view->currentIndex();
    if (indexes.isEmpty())
        return;
    QVector<int> rows;
    QSet<int> selectedColumns;
    for (const QModelIndex &i : std::as_const(indexes)) {
        if (!rows.contains(i.row()))
            rows << i.row();
        selectedColumns.insert(i.column());
    }
    std::sort(rows.begin(), rows.end());
    QVector<int> columns;
    for (int c : visibleColumns()) {
        if (selectedColumns.contains(c))
            columns << c;
    }
    QStringList lines;
    for (int r : std::as_const(rows)) {
        QStringList cells;
        for (int c : std::as_const(columns)) {
            const QModelIndex cell = m_proxy->index(r, c);
            // The block spans the selected rows and the visible selected columns, and unselected
            // cells stay empty so the columns line up. Selecting (0,1) and (2,3) gives "a\t" and
            // "\tb". A single index is copied even when it is only current.
            const bool wanted = selection->isSelected(cell) || indexes.size() == 1;
            cells << (wanted ? oneLine(cell.data(Qt::DisplayRole).toString()) : QString());
        }
        lines << cells.join(u'\t');
    }
    // The final newline ends the last line like the others.
    QApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
}

void DataGrid::selectAllRows()
{
    // Fetching first lets select all cover rows not loaded yet.
    fetchAll();
    m_view->selectAll();
}

grid::GridTable DataGrid::table(bool selectionOnly) const
{
    QVector<int> shownRows;
    if (selectionOnly) {
        for (const QModelIndex &i : m_view->selectionModel()->selectedIndexes()) {
            if (!shownRows.contains(i.row()))
                shownRows << i.row();
        }
    }
    // No selection, or one that covers every shown row, gives the whole grid.
    if (shownRows.isEmpty() || shownRows.size() >= m_proxy->rowCount()) {
        fetchAll(); // a whole-grid save takes the rows not fetched yet
        shownRows.clear();
        for (int r = 0, n = m_proxy->rowCount(); r < n; ++r)
            shownRows << r;
    }
    std::sort(shownRows.begin(), shownRows.end());
    const QVector<int> columns = visibleColumns();
    QVector<int> decimals;
    for (int c : columns)
        decimals << m_proxy->amountDecimals(c);
    grid::GridTable t = grid::tableFromModel(*m_proxy, shownRows, columns, decimals);
    t.title = m_exportName;
    if (!m_sums.isEmpty() || !m_footerCaptions.isEmpty()) {
        for (int c : columns) {
            if (m_sums.contains(c))
                t.footer << grid::makeCell(QVariant::fromValue(footerSum(c)), footerText(c));
            else
                t.footer << grid::makeCell(QVariant(), m_footerCaptions.value(c));
        }
    }
    return t;
}

bool DataGrid::exportTo(const QString &path, ExportFormat format, const QString &sheet)
{
    // The sheet given wins, then the screen's xlsx sheet, then the default name.
    const QString sheetName = !sheet.isEmpty()         ? sheet
                              : !m_xlsxSheet.isEmpty() ? m_xlsxSheet
                                                       : grid::defaultSheetName();
    QString error;
    if (!grid::writeTable(table(false), path, format, sheetName, &error)) {
        reportError(QStringLiteral("No se pudo guardar el archivo ") + path + QStringLiteral(": ") + error);
        return false;
    }
    return true;
}

bool DataGrid::saveSelection()
{
    const QStringList filters = grid::exportFilters(!m_xlsxSheet.isEmpty());
    // The grid's own dialog wins, then the default, then the Qt file dialog.
    const SaveDialog &dialog = m_saveDialog ? m_saveDialog : g_defaultSaveDialog;
    const std::optional<SaveChoice> choice =
        dialog ? dialog(this, m_exportName, filters) : askForFile(this, m_exportName, filters);
    if (!choice || choice->fileName.isEmpty())
        return false;
    // A filter index outside the list returns false with no message.
    if (choice->filterIndex < 0 || choice->filterIndex >= filters.size())
        return false;
    const auto format = ExportFormat(choice->filterIndex);
    const QString path = grid::withExtension(choice->fileName, format);
    const QString sheet = m_xlsxSheet.isEmpty() ? grid::defaultSheetName() : m_xlsxSheet;
    QString error;
    if (!grid::writeTable(table(true), path, format, sheet, &error)) {
        reportError(QStringLiteral("No se pudo guardar el archivo ") + path + QStringLiteral(": ") + error);
        return false;
    }
    return true;
}

grid::PrintOptions DataGrid::printOptions() const
{
    grid::PrintOptions options;
    options.title = m_title;
    options.font = font();
    const qreal size = options.font.pointSizeF();
    // Sizes above 9 points, and non-positive ones such as a pixel-sized font's, become 9, so 11
    // gives 9 and 8 stays 8.
    options.font.setPointSizeF(size > 0 && size < 9 ? size : 9);
    return options;
}

bool DataGrid::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_exportName.isEmpty() ? m_title : m_exportName);
    const PrintSetup &setup = m_printSetup ? m_printSetup : g_defaultPrintSetup;
    // A cancelled setup returns false without reporting an error.
    if (!(setup ? setup(printer, this) : askForPrinter(printer, this)))
        return false;
    if (!grid::printTable(table(false), printer, printOptions())) {
        reportError(QStringLiteral("No se pudo imprimir la cuadrícula."));
        return false;
    }
    return true;
}

} // namespace kontavo
