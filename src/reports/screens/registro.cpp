/*
 * Registers the reports screens with the screen registry. The six ledger range forms all open
 * through abra_rango, which checks the access right before building the form. The ledger inquiries
 * are built directly with no right check here, and registreSaldos adds the trial balance and month
 * balance screens.
 */
#include "reports/screens.h"

#include "app/ui/screens.h"
#include "reports/screens/auxiliarmes.h"
#include "reports/screens/rngauxiliares.h"
#include "reports/screens/saldos.h"

namespace kontavo::reports {

void registerScreens(ScreenRegistry &registry)
{
    // Each range screen id is paired with its ledger kind so that one loop registers all six.
    const std::pair<const char *, Auxiliar> rangos[] = {
        {screens::AuxiliarCuenta, Auxiliar::Cuenta},       {screens::AuxiliarTercero, Auxiliar::Tercero},
        {screens::AuxiliarCentro, Auxiliar::Centro},       {screens::Consecutivos, Auxiliar::Consecutivos},
        {screens::Cronologico, Auxiliar::Cronologico},     {screens::DiarioDetallado, Auxiliar::Diario}};
    for (const auto &[id, kind] : rangos) {
        // The kind is copied into a named local because a lambda can capture a named local by
        // value in every C++ standard, while it can capture a structured binding only from C++20.
        const Auxiliar k = kind;
        // Each registered factory keeps its own copy of the kind, so every screen id opens the
        // form of its own ledger.
        registry.registerScreen(id, [k](ScreenContext &c) { return abra_rango(c, k); });
    }
    // Inquiry screens are built as soon as they are asked for and skip the access check that
    // abra_rango applies.
    registry.registerScreen(screens::ConsultaAuxiliarCuenta, [](ScreenContext &c) { return new Tfauxiliar(c); });
    registry.registerScreen(screens::ConsultaAuxiliarCuentaNiif, [](ScreenContext &c) { return new Tfauxiliarniif(c); });
    registry.registerScreen(screens::ConsultaAuxiliarTercero, [](ScreenContext &c) { return new Tfauxiliarterc(c); });
    registry.registerScreen(screens::ConsultaAuxiliarTerceroNiif,
                            [](ScreenContext &c) { return new Tfauxiliartercniif(c); });
    registry.registerScreen(screens::ConsultaAuxiliarCentro, [](ScreenContext &c) { return new Tfauxiliarcentro(c); });
    registry.registerScreen(screens::ConsultaAuxiliarCentroNiif,
                            [](ScreenContext &c) { return new Tfauxiliarcentroniif(c); });
    registry.registerScreen(screens::ConsultaAuxiliarArticulo, [](ScreenContext &c) { return new Tfauxiliarart(c); });
    // The balance screens are registered last, through the function in saldos.cpp.
    registreSaldos(registry);
}

} // namespace kontavo::reports
