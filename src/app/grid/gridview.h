#pragma once

#include <QElapsedTimer>
#include <QStyledItemDelegate>
#include <QTableView>

namespace kontavo::grid {

class GridHeader;

// Paints the selected row yellow on blue while the grid has the focus, white on grey
// otherwise, whatever the platform's own selection colours.
class SelectionDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QColor focusedBackground() { return QColor(0, 0, 160); }
    static QColor focusedText() { return QColor(255, 255, 0); }
    static QColor unfocusedBackground() { return QColor(128, 128, 128); }
    static QColor unfocusedText() { return QColor(255, 255, 255); }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// The table part of the data grid: incremental search by typing, the grid's own keys
// (copy, select all, the context-menu keys, Enter) reported as signals.
class GridView : public QTableView
{
    Q_OBJECT

public:
    explicit GridView(QWidget *parent = nullptr);

    // The column titles, which also size the columns.
    GridHeader *gridHeader() const;

    void setSearchTimeout(int ms) { m_timeout = ms; }
    int searchTimeout() const { return m_timeout; }
    // The text typed so far, empty once the time-out has passed.
    QString searchText() const;
    // Whether Up on the first row moves into the filter row.
    void setFilterRowAbove(bool above) { m_filterRowAbove = above; }

    void keyboardSearch(const QString &search) override;
    // Moves to `row` of the view and selects it.
    void goToRow(int row, int column);
    // Keeps what an open cell editor holds and closes it (before a save reads the model).
    void commitEditing();
    bool isEditing() const { return state() == EditingState; }

signals:
    void copyRequested();
    void selectAllRequested();
    void menuRequested(const QPoint &globalPos);
    void rowActivated(const QModelIndex &index);
    void searchFailed();
    void leftUpwards(int column);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int findRow(const QString &prefix, int column);
    bool searchExpired() const;

    QString m_search;
    QElapsedTimer m_lastKey;
    int m_timeout = 2000;
    bool m_filterRowAbove = false;
};

} // namespace kontavo::grid
