/*
 * Registers the tax screens with the screen registry, and each one sits behind the same access
 * check. The factory builds the screen only when the session grants the certificates option.
 * Otherwise it reports the denial and returns no widget.
 */
#include "app/session/dm.h"
#include "app/ui/screens.h"
#include "tax/screens.h"
#include "tax/screens/confcertrte.h"
#include "tax/screens/retqnpract.h"
#include "tax/screens/rngcertificados.h"
#include "tax/screens/tiporet.h"

namespace kontavo::tax {

namespace {

// The right checked is kOpcionCertificados for every screen listed below; the template only
// chooses which class gets built.
template <typename T>
QWidget *conDerecho(ScreenContext &c)
{
    if (!c.dm.valide_acceso(Tfdm::kModule, kOpcionCertificados)) {
        c.dm.acceso_denegado();
        return nullptr;
    }
    return new T(c);
}

} // namespace

void registerScreens(ScreenRegistry &r)
{
    r.registerScreen(screens::Certificados, conDerecho<Tfrngcertificados>);
    r.registerScreen(screens::ConfCertificados, conDerecho<Tfconfcertrte>);
    r.registerScreen(screens::ConfCertificadosNiif, conDerecho<TfconfcertrteNiif>);
    r.registerScreen(screens::CertificadosRecibidos, conDerecho<Tfretqnpract>);
    r.registerScreen(screens::TiposRetencion, conDerecho<Tftiporet>);
}

} // namespace kontavo::tax
