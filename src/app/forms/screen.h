#pragma once

#include "app/ui/screens.h"

#include <QPointer>
#include <QWidget>

class QMdiSubWindow;

namespace kontavo {

class DataGrid;
namespace forms {
class RecordsModel;
}

// Base of the document screens: keeps what the shell gave it, tells the screen each time its
// window becomes the active one (where a screen picks up hand-off values and re-reads its
// rows), places and closes its window.
class Screen : public QWidget
{
    Q_OBJECT

public:
    explicit Screen(const ScreenContext &context, QWidget *parent = nullptr);

    Tfdm &dm() const { return m_context.dm; }
    Tfdmcnt &cnt() const { return m_context.cnt; }
    Tfdmter &ter() const { return m_context.ter; }
    QMdiArea &mdi() const { return m_context.mdi; }
    ScreenRegistry &screens() const { return m_context.screens; }
    const ScreenContext &context() const { return m_context; }

    // Opens another screen of the registry in the same area; null when it opened no window.
    QMdiSubWindow *openScreen(const char *id, const QString &code = QString());

    // The document window that holds this screen; null while it is not in one.
    QMdiSubWindow *subWindow() const;
    // Closes the window that holds the screen (document window or dialog).
    void closeScreen();
    // Closes it with an accepted result when a dialog holds it (a modal choice).
    void acceptScreen();

    // The size and place of a list: the area less a margin, shifted by the open windows.
    void placeAsList();
    // Centred in the area at its own size hint.
    void placeCentred();

    // A data grid over a list's rows, with the session's prompter and search time-out, its
    // export name and printed title, and the widths of the rows' description.
    DataGrid *newGrid(forms::RecordsModel *rows, const QString &exportName, const QString &title);

signals:
    void screenActivated();

protected:
    // Each time the screen's window becomes the active one, the first showing included.
    virtual void activated() {}
    // Once, when the window is first shown: its size and place in the area.
    virtual void placeWindow() {}
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void onSubWindowActivated(QMdiSubWindow *window);
    void notifyActivated();

    ScreenContext m_context;
    bool m_watching = false;
    bool m_placed = false;
    bool m_active = false;
};

} // namespace kontavo
