/*
 * Keeps screen factories by id and builds their widgets on request, either as a document window of
 * the context's area or inside a modal dialog. `open` and `exec` share the same lookup and the
 * same null-means-nothing-to-show rule.
 */
#include "app/ui/screens.h"

#include <QDialog>
#include <QMdiArea>
#include <QVBoxLayout>
#include <QMdiSubWindow>
#include <QWidget>

namespace kontavo {

ScreenRegistry::ScreenRegistry(QObject *parent) : QObject(parent) {}

void ScreenRegistry::registerScreen(const QString &id, Factory factory)
{
    // QHash::insert replaces an existing factory with the same id, so a later registration wins;
    // `changed` is emitted either way, so availability is re-read.
    m_factories.insert(id, std::move(factory));
    emit changed();
}

QMdiSubWindow *ScreenRegistry::open(const QString &id, ScreenContext &context)
{
    const auto it = m_factories.constFind(id);
    if (it == m_factories.constEnd())
        return nullptr;
    QWidget *screen = (*it)(context);
    if (!screen)
        return nullptr;
    QMdiSubWindow *sub = context.mdi.addSubWindow(screen);
    // Closing the document window deletes it together with the screen it holds.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    sub->show();
    context.mdi.setActiveSubWindow(sub);
    return sub;
}

bool ScreenRegistry::exec(const QString &id, ScreenContext &context, QWidget *parent)
{
    const auto it = m_factories.constFind(id);
    if (it == m_factories.constEnd())
        return false;
    // The dialog lives on the stack; the screen, once added to its layout, is parented to it and
    // destroyed when `exec` returns.
    QDialog dialog(parent);
    QWidget *screen = (*it)(context);
    if (!screen)
        return false;
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(screen);
    dialog.setWindowTitle(screen->windowTitle());
    // The screen answers Esc itself (it may ask before dropping what was typed).
    screen->setFocus();
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The keyboard goes back to the window that asked.
    if (parent) {
        parent->window()->activateWindow();
        parent->setFocus();
    }
    return accepted;
}

} // namespace kontavo
