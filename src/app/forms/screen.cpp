#include "app/forms/screen.h"

#include "app/forms/recordsmodel.h"
#include "app/grid/datagrid.h"
#include "app/session/dm.h"

#include <QDialog>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace kontavo {

Screen::Screen(const ScreenContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    m_context.code.clear();
}

QMdiSubWindow *Screen::openScreen(const char *id, const QString &code)
{
    ScreenContext context{m_context.dm, m_context.cnt, m_context.ter, m_context.mdi, m_context.screens, code};
    return m_context.screens.open(QString::fromLatin1(id), context);
}

QMdiSubWindow *Screen::subWindow() const
{
    // Up to the first window: a dialog opened over a document window is not in it.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
            return sub;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

void Screen::closeScreen()
{
    if (QMdiSubWindow *sub = subWindow()) {
        sub->close();
        return;
    }
    if (auto *dialog = qobject_cast<QDialog *>(window()); dialog && static_cast<QWidget *>(dialog) != this) {
        dialog->done(QDialog::Rejected);
        return;
    }
    close();
}

void Screen::acceptScreen()
{
    if (!subWindow())
        if (auto *dialog = qobject_cast<QDialog *>(window()); dialog && static_cast<QWidget *>(dialog) != this) {
            dialog->accept();
            return;
        }
    closeScreen();
}

void Screen::placeAsList()
{
    QMdiSubWindow *sub = subWindow();
    if (!sub)
        return;
    int open = 0;
    for (QMdiSubWindow *w : mdi().subWindowList())
        if (w != sub && w->isVisible())
            ++open;
    const QSize area = mdi().viewport()->size();
    sub->setGeometry(6 * open, 8 * open, qMax(400, area.width() - 6 * open - 140),
                     qMax(300, area.height() - 8 * open - 140));
}

void Screen::placeCentred()
{
    QMdiSubWindow *sub = subWindow();
    if (!sub)
        return;
    sub->adjustSize();
    const QSize area = mdi().viewport()->size();
    // Never wider or taller than the area: the window must not hide behind its edges.
    if (area.isValid())
        sub->resize(sub->size().boundedTo(area - QSize(8, 8)));
    sub->move(qMax(0, (area.width() - sub->width()) / 2), qMax(0, (area.height() - sub->height()) / 3));
}

void Screen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        // The document window sizes itself to the screen when it first shows; place it after.
        QTimer::singleShot(0, this, [this] { placeWindow(); });
    }
    if (!m_watching) {
        m_watching = true;
        connect(&mdi(), &QMdiArea::subWindowActivated, this, &Screen::onSubWindowActivated);
        // The window may have been activated before it was shown.
        QTimer::singleShot(0, this, [this] {
            if (QMdiSubWindow *sub = subWindow(); sub && mdi().activeSubWindow() == sub && !m_active)
                onSubWindowActivated(sub);
        });
    }
}

bool Screen::event(QEvent *event)
{
    // Hosted in a dialog (a modal choice), the dialog's own activation counts.
    if (event->type() == QEvent::WindowActivate && !subWindow())
        notifyActivated();
    return QWidget::event(event);
}

void Screen::onSubWindowActivated(QMdiSubWindow *window)
{
    QMdiSubWindow *sub = subWindow();
    if (!sub)
        return;
    if (window != sub) {
        // Another window (not a dialog over this one) took the area's focus.
        if (window)
            m_active = false;
        return;
    }
    if (!m_active)
        notifyActivated();
}

void Screen::notifyActivated()
{
    m_active = true;
    activated();
    emit screenActivated();
}

DataGrid *Screen::newGrid(forms::RecordsModel *rows, const QString &exportName, const QString &title)
{
    auto *grid = new DataGrid(this);
    grid->setModel(rows);
    grid->setPrompter(&dm().prompter());
    grid->setSearchTimeout(dm().searchTimeoutMs());
    grid->setExportName(exportName);
    grid->setTitle(title);
    for (int c = 0; c < rows->columns().size(); ++c)
        grid->setColumnWidthInChars(c, rows->columns()[c].width);
    return grid;
}

} // namespace kontavo
