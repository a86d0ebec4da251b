/*
 * Keeps every column at least as wide as its title and any registered content. Above that minimum
 * a column takes, in order of preference, the width the user set, the screen's width in
 * characters, or its current size. fitSections applies this after model, font or wish changes.
 * follow sees every other resize through sectionResized, records it as the user's while a mouse
 * action is in progress, and raises it to the minimum. resizeOwn sets m_sizing around its own
 * resizes so that follow ignores them.
 */
#include "app/grid/gridheader.h"

#include <QEvent>

namespace kontavo::grid {

GridHeader::GridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    connect(this, &QHeaderView::sectionResized, this, &GridHeader::follow);
    connect(this, &QHeaderView::sectionCountChanged, this, &GridHeader::fitSections);
}

void GridHeader::setModel(QAbstractItemModel *model)
{
    if (model == this->model())
        return;
    if (this->model())
        disconnect(this->model(), nullptr, this, nullptr);
    QHeaderView::setModel(model);
    if (!model)
        return;
    // After the header's own handling of the same signals, so the sections exist.
    connect(model, &QAbstractItemModel::modelReset, this, &GridHeader::fitSections);
    connect(model, &QAbstractItemModel::columnsInserted, this, &GridHeader::fitSections);
    connect(model, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o) {
        if (o == Qt::Horizontal)
            fitSections();
    });
    fitSections();
}

void GridHeader::setWidthInChars(int logical, int chars)
{
    if (chars > 0)
        m_chars.insert(logical, chars);
    else
        m_chars.remove(logical);
    fitSections();
}

void GridHeader::setContentWidth(int logical, int pixels)
{
    // An unchanged width returns early and skips refitting every column.
    if (m_contents.value(logical) == pixels)
        return;
    if (pixels > 0)
        m_contents.insert(logical, pixels);
    else
        m_contents.remove(logical);
    fitSections();
}

int GridHeader::titleWidth(int logical) const
{
    return sectionSizeFromContents(logical).width();
}

int GridHeader::minimumWidth(int logical) const
{
    return qMax(titleWidth(logical), m_contents.value(logical));
}

bool GridHeader::isStretched(int logical) const
{
    if (!stretchLastSection())
        return false;
    for (int v = count() - 1; v >= 0; --v) {
        if (!isSectionHidden(logicalIndex(v)))
            return logicalIndex(v) == logical;
    }
    return false;
}

void GridHeader::fitSections()
{
    if (!model())
        return;
    for (int logical = 0; logical < count(); ++logical) {
        int wanted = 0;
        if (m_userWidths.contains(logical))
            wanted = m_userWidths.value(logical);
        else if (m_chars.contains(logical))
            wanted = parentWidget()->fontMetrics().averageCharWidth() * m_chars.value(logical) + 12;
        else if (isSectionHidden(logical))
            continue; // shown again at its old width, which `follow` checks then
        else
            wanted = sectionSize(logical);
        resizeOwn(logical, qMax(wanted, minimumWidth(logical)));
    }
}

// Every other change of width (the user's, a screen's own, a section shown again) passes here.
void GridHeader::follow(int logical, int, int newSize)
{
    // Hiding a section reports size 0, so that change is neither recorded nor corrected.
    if (m_sizing || newSize == 0 || isSectionHidden(logical))
        return;
    const int least = minimumWidth(logical);
    // The header sizes the stretched last section to fill the view, so that width is not kept as
    // the user's.
    if (m_byUser && !isStretched(logical))
        m_userWidths.insert(logical, qMax(newSize, least));
    if (newSize < least)
        resizeOwn(logical, least);
}

void GridHeader::resizeOwn(int logical, int size)
{
    if (sectionSize(logical) == size && !isSectionHidden(logical))
        return;
    m_sizing = true;
    resizeSection(logical, size);
    m_sizing = false;
}

void GridHeader::mousePressEvent(QMouseEvent *event)
{
    m_byUser = true;
    QHeaderView::mousePressEvent(event);
}

void GridHeader::mouseReleaseEvent(QMouseEvent *event)
{
    QHeaderView::mouseReleaseEvent(event);
    // Cleared only after the base handler, so a resize that the release finishes still counts as
    // the user's.
    m_byUser = false;
}

void GridHeader::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_byUser = true; // a double click on a divider fits the column to its contents
    QHeaderView::mouseDoubleClickEvent(event);
}

void GridHeader::changeEvent(QEvent *event)
{
    QHeaderView::changeEvent(event);
    // Font and style changes alter title widths and the average character width.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitSections();
}

} // namespace kontavo::grid
