#pragma once

#include <QHash>
#include <QHeaderView>

namespace kontavo::grid {

// The column titles of the data grid, and the one place that sizes its columns. A column is
// as wide as its screen wishes (in characters of the grid's font) but never narrower than its
// title with the header's margins and sort indicator, nor than a content the grid must show
// whole (a footer total). A width the user sets by dragging a divider, or by double-clicking
// it, is kept through reloads, searches and model resets for the life of the grid; dragging
// cannot make a column narrower than its title either.
class GridHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit GridHeader(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;

    // The width a description asks for, in average characters of the cells' font; 0 drops it.
    void setWidthInChars(int logical, int chars);
    // At least `pixels` wide for something shown whole in the column (a footer total).
    void setContentWidth(int logical, int pixels);
    // What the title needs: text in the header's font, margins, sort indicator when sorting.
    int titleWidth(int logical) const;
    // Whether the user has set the column's width; that width is kept.
    bool widthSetByUser(int logical) const { return m_userWidths.contains(logical); }

    // Sizes every column by the rule above; after anything that changes what a column needs.
    void fitSections();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int minimumWidth(int logical) const;
    bool isStretched(int logical) const;
    void follow(int logical, int oldSize, int newSize);
    void resizeOwn(int logical, int size);

    QHash<int, int> m_chars;      // wished width in characters, by logical column
    QHash<int, int> m_contents;   // contents shown whole, in pixels
    QHash<int, int> m_userWidths; // widths the user set
    bool m_byUser = false;        // while a mouse button is down on the header
    bool m_sizing = false;        // while the header resizes a column itself
};

} // namespace kontavo::grid
