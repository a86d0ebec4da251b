/*
 * Lays out an MDI area's document windows. The two tilings share the viewport in equal bands among
 * the visible, non-minimised windows. arrangeIcons puts minimised ones in rows from the bottom up,
 * and minimizeAll minimises every sub-window. shown filters the area's list in stacking order.
 */
#include "app/ui/windowcommands.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace kontavo::windows {

namespace {

QList<QMdiSubWindow *> shown(QMdiArea *area, bool minimised)
{
    QList<QMdiSubWindow *> list;
    const auto all = area->subWindowList(QMdiArea::StackingOrder);
    for (QMdiSubWindow *w : all)
        if (w->isVisible() && w->isMinimized() == minimised)
            list << w;
    return list;
}

void tile(QMdiArea *area, bool stacked)
{
    const auto list = shown(area, false);
    if (list.isEmpty())
        return;
    const QRect r = area->viewport()->rect();
    const int n = int(list.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *w = list.at(i);
        if (w->isMaximized())
            w->showNormal();
        if (stacked) {
            // Edges from i*h/n make the bands meet with no gap: with height 100 and 3 windows the
            // tops are 0, 33 and 66, and the heights are 33, 33 and 34.
            const int top = r.height() * i / n;
            w->setGeometry(0, top, r.width(), r.height() * (i + 1) / n - top);
        } else {
            const int left = r.width() * i / n;
            w->setGeometry(left, 0, r.width() * (i + 1) / n - left, r.height());
        }
    }
}

} // namespace

void tileHorizontally(QMdiArea *area)
{
    tile(area, true);
}

void tileVertically(QMdiArea *area)
{
    tile(area, false);
}

void arrangeIcons(QMdiArea *area)
{
    const QRect r = area->viewport()->rect();
    int x = 0;
    int y = r.bottom() + 1;
    for (QMdiSubWindow *w : shown(area, true)) {
        const QSize s = w->size();
        // A row wraps only when it already holds a window, so a window wider than the viewport is
        // still placed; each new row sits one window height higher.
        if (x > 0 && x + s.width() > r.width()) {
            x = 0;
            y -= s.height();
        }
        w->move(x, y - s.height());
        x += s.width();
    }
}

void minimizeAll(QMdiArea *area)
{
    const auto all = area->subWindowList();
    for (QMdiSubWindow *w : all)
        w->showMinimized();
}

} // namespace kontavo::windows
