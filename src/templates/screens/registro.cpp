/*
 * Binds each screen identifier of the templates module to a factory that builds its window, so the
 * registry can open it by identifier. A factory that returns null opens nothing. The catalogue
 * prints and never shows a window, and the factories of the template edit screen and the execute
 * screen return null when their record is gone.
 */
#include "app/ui/screens.h"
#include "templates/screens.h"
#include "templates/screens/automaticos.h"
#include "templates/screens/busqplantillas.h"
#include "templates/screens/catalogo.h"
#include "templates/screens/categorias.h"
#include "templates/screens/ejecuta.h"
#include "templates/screens/plantillas.h"

namespace kontavo::templates {

void registerScreens(ScreenRegistry &registry)
{
    // Each lambda only forwards the context; any access or load check lives in the screen's own
    // create.
    registry.registerScreen(screens::BusquedaPlantillas, [](ScreenContext &c) { return Tfbusqplantillas::create(c); });
    registry.registerScreen(screens::NuevaPlantilla, [](ScreenContext &c) { return Tfplantillas::createNueva(c); });
    registry.registerScreen(screens::EditarPlantilla, [](ScreenContext &c) { return Tfplantillas::createEdicion(c); });
    // The menu checks option 104.
    registry.registerScreen(screens::CatalogoPlantillas, [](ScreenContext &c) -> QWidget * {
        imprimaPlantillas(c);
        return nullptr;
    });
    registry.registerScreen(screens::Categorias, [](ScreenContext &c) { return Tfcategorias::create(c); });
    // These two windows are built directly, with no check in the factory.
    registry.registerScreen(screens::Automaticos, [](ScreenContext &c) { return new Tfautomaticos(c); });
    registry.registerScreen(screens::ConceptosRegistro, [](ScreenContext &c) { return new Tfconceptos(c); });
    registry.registerScreen(screens::NuevoConcepto, [](ScreenContext &c) { return Tfconcepto::create(c, true); });
    registry.registerScreen(screens::ModificarConcepto, [](ScreenContext &c) { return Tfconcepto::create(c, false); });
    // The boolean chooses between the new form and the modify form of the same window.
    registry.registerScreen(screens::NuevoAutomatico, [](ScreenContext &c) { return Tfregistroauto::create(c, true); });
    registry.registerScreen(screens::ModificarAutomatico,
                            [](ScreenContext &c) { return Tfregistroauto::create(c, false); });
    registry.registerScreen(screens::EjecutarAutomatico, [](ScreenContext &c) { return Tfejecutaautomatico::create(c); });
}

} // namespace kontavo::templates
