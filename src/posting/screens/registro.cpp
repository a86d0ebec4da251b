#include "app/ui/screens.h"
#include "posting/screens.h"
#include "posting/screens/sincontabilizar.h"

#include <QDialog>
#include <QMdiArea>
#include <QVBoxLayout>

namespace kontavo::posting {

void registerScreens(ScreenRegistry &registry)
{
    // A modal window over the main window: it does its work and leaves no document window.
    registry.registerScreen(screens::SinContabilizar, [](ScreenContext &c) -> QWidget * {
        QDialog dialog(c.mdi.window());
        auto *layout = new QVBoxLayout(&dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *screen = new Tfsincontabilizar(c, &dialog);
        layout->addWidget(screen);
        dialog.setWindowTitle(screen->windowTitle());
        dialog.resize(556, 454);
        screen->setFocus();
        dialog.exec();
        return nullptr;
    });
}

} // namespace kontavo::posting
