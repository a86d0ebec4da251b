#include "app/session/dm.h"
#include "app/ui/screens.h"
#include "tax/screens.h"
#include "tax/screens/rngcertificados.h"

namespace kontavo::tax {

void registerScreens(ScreenRegistry &r)
{
    r.registerScreen(screens::Certificados, [](ScreenContext &c) -> QWidget * {
        if (!c.dm.valide_acceso(Tfdm::kModule, kOpcionCertificados)) {
            c.dm.acceso_denegado();
            return nullptr;
        }
        return new Tfrngcertificados(c);
    });
}

} // namespace kontavo::tax
