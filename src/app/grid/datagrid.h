#pragma once

#include "app/core/money.h"
#include "app/grid/gridexport.h"
#include "app/grid/gridprint.h"
#include "app/grid/gridtable.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractItemModel;
class QAction;
class QLineEdit;
class QMenu;
class QPrinter;
class QTableView;

namespace kontavo {

class Prompter;

namespace grid {
class FilterRow;
class GridFooter;
class GridProxyModel;
class GridView;
} // namespace grid

// The one grid of every list and result screen: incremental search by typing, a filter
// row, footer sums, amounts in the program's format, the selection colours, optional
// sorting by column title, and the context menu "&Copiar", "Se&lecccionar todo",
// "&Imprimir", "&Guardar selección". It shows a model the screen owns through a proxy and
// never changes it. Row numbers in this interface are the model's own rows.
class DataGrid : public QWidget
{
    Q_OBJECT

public:
    using ExportFormat = grid::ExportFormat;

    // What the user chose in the save dialog: the file name as typed and the index of the
    // file type in the list (ExportFormat order).
    struct SaveChoice
    {
        QString fileName;
        int filterIndex = 0;
    };
    // Asks for a file; nothing when the user cancels. Tests install one that answers.
    using SaveDialog = std::function<std::optional<SaveChoice>(QWidget *parent, const QString &suggestedName,
                                                               const QStringList &filters)>;
    // Lets the user set up the printer; false cancels the printing.
    using PrintSetup = std::function<bool(QPrinter &printer, QWidget *parent)>;

    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    // --- the data ---
    void setModel(QAbstractItemModel *model); // not owned
    QAbstractItemModel *model() const;
    QTableView *view() const;
    grid::GridProxyModel *proxy() const { return m_proxy; }
    int currentRow() const; // -1 when none
    void setCurrentRow(int row);
    int rowAt(const QModelIndex &viewIndex) const; // the model row of a view index
    QVector<int> selectedRows() const;             // in the order shown
    int visibleRowCount() const;                   // rows left by the filters
    void commitEditing();                          // an open cell editor's text goes to the model

    // --- incremental search ---
    void setSearchTimeout(int ms);
    int searchTimeout() const;
    QString searchText() const;

    // --- filter row ("Habilitar filtros"); hiding it drops the filters ---
    void setFiltersVisible(bool visible);
    bool filtersVisible() const;
    void setFilterText(int column, const QString &text);
    QString filterText(int column) const;
    void clearFilters();
    QLineEdit *filterEdit(int column) const;

    // --- footer ---
    void setFooterSum(int column, bool on = true);
    bool hasFooterSum(int column) const { return m_sums.contains(column); }
    void setFooterText(int column, const QString &text); // a caption such as a total's name
    Money footerSum(int column) const;
    QString footerText(int column) const;
    void setFooterColor(const QColor &colour);
    QRect footerCellRect(int column) const; // in the grid's coordinates

    // --- display ---
    // The width a screen's description asks for, in characters of the grid's font. It is a
    // minimum wish: a column is never narrower than its title (nor a footer total), and a
    // width the user drags is kept while the grid lives.
    void setColumnWidthInChars(int column, int chars);
    void setAmountDecimals(int column, int decimals);
    void setSortable(bool sortable);
    bool isSortable() const { return m_sortable; }

    // --- printing and saving ---
    void setTitle(const QString &title) { m_title = title; } // page header; "%[Today]" allowed
    QString title() const { return m_title; }
    void setExportName(const QString &name) { m_exportName = name; }
    QString exportName() const { return m_exportName; }
    void setXlsxSheet(const QString &sheet) { m_xlsxSheet = sheet; } // offers .xlsx when set
    QString xlsxSheet() const { return m_xlsxSheet; }

    // The rows as shown (filtered, in the shown order, visible columns in their order): the
    // selected rows when `selectionOnly` and the selection is part of the grid, else all.
    grid::GridTable table(bool selectionOnly) const;
    // Writes every row as shown to `path` (used as given) without asking; the sheet of the
    // spreadsheet formats is `sheet`, else the screen's xlsx sheet, else "Sheet1".
    bool exportTo(const QString &path, ExportFormat format, const QString &sheet = QString());
    // What "&Imprimir" prints with: the title and the grid's font, now as the date.
    grid::PrintOptions printOptions() const;

    // --- the context menu's actions ---
    void copySelection();
    void selectAllRows();
    bool print();
    bool saveSelection();
    QMenu *contextMenu() const { return m_menu; }
    void showContextMenu(const QPoint &globalPos);

    // --- services; the static defaults serve every grid that was given none ---
    void setPrompter(Prompter *prompter) { m_prompter = prompter; }
    static void setDefaultPrompter(Prompter *prompter);
    void setSaveDialog(SaveDialog dialog) { m_saveDialog = std::move(dialog); }
    static void setDefaultSaveDialog(SaveDialog dialog);
    void setPrintSetup(PrintSetup setup) { m_printSetup = std::move(setup); }
    static void setDefaultPrintSetup(PrintSetup setup);
    static void setDefaultSearchTimeout(int ms);

signals:
    void rowActivated(int row); // Enter or double click
    void currentRowChanged(int row);

private:
    void fetchAll() const;
    void refreshFooter();
    void rebuildColumns();
    void reportError(const QString &text) const;
    QVector<int> visibleColumns() const;
    Prompter *prompter() const;

    grid::GridView *m_view;
    grid::GridProxyModel *m_proxy;
    grid::FilterRow *m_filterRow;
    grid::GridFooter *m_footer;
    QMenu *m_menu;
    QAction *m_copyAction, *m_selectAllAction, *m_printAction, *m_saveAction;
    QPointer<QAbstractItemModel> m_model;
    QSet<int> m_sums;
    QHash<int, QString> m_footerCaptions;
    QString m_title, m_exportName, m_xlsxSheet;
    bool m_sortable = false;
    mutable bool m_fetching = false;
    bool m_holdFooter = false; // while a filter or a fetch sends its many row signals
    Prompter *m_prompter = nullptr;
    SaveDialog m_saveDialog;
    PrintSetup m_printSetup;
};

} // namespace kontavo
