/*
 * Routes a std::exception escaping any event handler to the data module's ENoManejada, and
 * rethrows it when no data module is set.
 */
#include "app/ui/application.h"

#include "app/session/dm.h"

namespace kontavo {

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        if (!m_dm)
            throw;
        m_dm->ENoManejada(e);
    }
    return false;
}

} // namespace kontavo
