#include "app/ui/screens.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace kontavo {

ScreenRegistry::ScreenRegistry(QObject *parent) : QObject(parent) {}

void ScreenRegistry::registerScreen(const QString &id, Factory factory)
{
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
    sub->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    sub->show();
    context.mdi.setActiveSubWindow(sub);
    return sub;
}

} // namespace kontavo
