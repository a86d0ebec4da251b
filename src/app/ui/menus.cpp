/*
 * Describes the main menu bar as a flat table of rows. Each row has a menu path, a caption (null
 * for a separator), a shortcut text and a Destination. The same file holds the button tables for
 * the top panel and the left bar. buildMenus walks the menu table in order and creates each menu
 * and submenu the first time its path shows up. It adds separators and actions and connects every
 * action to the Go callback with its own copy of the destination. It returns the menus keyed by
 * path and each action paired with its destination.
 */
#include "app/ui/menus.h"

#include "app/ui/launchers.h"
#include "app/ui/screens.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace kontavo {

namespace {
namespace s = screens;

// A menu path joins nested menu titles with '|', and '&' marks the key letter of each title. So
// "&Informes|&Catálogos" is the Catálogos submenu under Informes.
constexpr char kArchivo[] = "&Archivo";
constexpr char kEdicion[] = "&Edición";
constexpr char kCuentas[] = "&Cuentas";
constexpr char kTerceros[] = "&Terceros";
constexpr char kComprobantes[] = "Compro&bantes";
// The three paths under "&Automáticos" appear in the table before kAutomaticos's own rows. So
// their submenus are created first, and the separator and "Registro de automáticos" come after
// them in the Automáticos menu.
constexpr char kInflacion[] = "&Automáticos|Ajustes por in&flación";
constexpr char kCierreTerceros[] = "&Automáticos|&Cierre de terceros";
constexpr char kCierreResultados[] = "&Automáticos|Cierre de &resultados";
constexpr char kAutomaticos[] = "&Automáticos";
constexpr char kHerramientas[] = "&Herramientas";
constexpr char kPlantillas[] = "&Herramientas|P&lantillas";
constexpr char kCatalogos[] = "&Informes|&Catálogos";
constexpr char kAuxiliares[] = "&Informes|&Auxiliares";
// Three levels deep: buildMenus creates "&Informes", then "Estados &Financieros" under it, then
// "&Generales", each only once.
constexpr char kGenerales[] = "&Informes|Estados &Financieros|&Generales";
constexpr char kDetallados[] = "&Informes|Estados &Financieros|&Detallados";
constexpr char kComparativos[] = "&Informes|Estados &Financieros|&Comparativos";
constexpr char kAnexos[] = "&Informes|Ane&xos";
constexpr char kLibros[] = "&Informes|&Libros oficiales";
constexpr char kInformes[] = "&Informes";
constexpr char kMantenimiento[] = "&Mantenimiento";
constexpr char kVentana[] = "Ventana";
constexpr char kAyuda[] = "Ayuda";

} // namespace

const QList<MenuItem> &mainMenu()
{
    // The row order is the menu order. A separator row has a null caption, an empty shortcut and a
    // default destination, and only its menu path is used. Rows that run Command::None become
    // actions that exist but do nothing. An empty shortcut string means no shortcut. Several rows
    // carry the same option number as their launcher entry, such as 70 for the inflation
    // adjustments query, so one access option governs both ways in.
    static const QList<MenuItem> items = {
        {kArchivo, "Configurar &Impresora...", "", run(Command::PrinterSetup)},
        {kArchivo, nullptr, "", {}},
        {kArchivo, "&Salir", "Ctrl+S", run(Command::Quit)},

        {kEdicion, "&Copiar", "", run(Command::None)},
        {kEdicion, "Cor&tar", "", run(Command::None)},
        {kEdicion, "&Pegar", "", run(Command::None)},

        {kCuentas, "&Nueva cuenta", "Ctrl+T", toScreen(s::NuevaCuenta)},
        {kCuentas, "Manteni&miento de cuentas", "Ctrl+F4", toScreen(s::Cuentas).openedFromMenu()},
        {kCuentas, nullptr, "", {}},
        {kCuentas, "&Ver balance de prueba", "Shift+F9", toScreen(s::BalancePrueba, 150).outdatingBalance()},

        {kTerceros, "&Nuevo tercero", "Ctrl+R", toScreen(s::NuevoTercero, 10).capitalRefusal()},
        {kTerceros, "Re&gitro de terceros", "Ctrl+F6",
         toScreen(s::Terceros, 11).capitalRefusal().openedFromMenu()},

        {kComprobantes, "&Nuevo comprobante contable", "Ctrl+B", toScreen(s::Comprobante)},
        {kComprobantes, "&Busqueda de comprobantes", "Shift+F1", toScreen(s::BusquedaComprobantes)},
        {kComprobantes, nullptr, "", {}},
        {kComprobantes, "&Impresión masiva", "", toScreen(s::ImpresionMasiva)},

        {kInflacion, "Generar nuevo ajuste", "", toScreen(s::AjusteInflacion)},
        {kInflacion, "&Consulta ajustes", "Shift+F2", toScreen(s::ConsultaAjustes, 70)},
        {kCierreTerceros, "Reali&zar cierre", "", toScreen(s::CierreTerceros)},
        {kCierreTerceros, "&Consultar el cierre", "Shift+F3", toScreen(s::ConsultaCierreTerceros, 71)},
        {kCierreResultados, "Reali&zar cierre anual", "", toScreen(s::CierreAnual)},
        {kCierreResultados, "&Consultar cierre anual", "Shift+F4", toScreen(s::ConsultaCierreAnual, 72)},
        {kAutomaticos, nullptr, "", {}},
        {kAutomaticos, "R&egistro de automáticos", "", toScreen(s::Automaticos, 73)},

        {kHerramientas, "&Centros de costo", "", toScreen(s::Centros)},
        {kHerramientas, "&Presupuesto", "", toScreen(s::Presupuesto)},
        {kHerramientas, "&Numeración", "", toScreen(s::Numeracion)},
        {kHerramientas, "&Saldos iniciales", "", toScreen(s::SaldosIniciales)},
        {kHerramientas, nullptr, "", {}},
        {kHerramientas, "Docu&mentos sin contabilizar", "Shift+F10", toScreen(s::SinContabilizar)},
        {kHerramientas, "&Documentos en cuenta descuadres", "", run(Command::BalancingCheck)},
        {kHerramientas, "Causar diferencia en cambio", "", toScreen(s::DiferenciaCambio)},
        {kPlantillas, "&Crear nueva plantilla", "", toScreen(s::NuevaPlantilla, 40)},
        {kPlantillas, "&Buscar plantillas", "Shift+F6", toScreen(s::BusquedaPlantillas).openedFromMenu()},

        {kCatalogos, "C&uentas", "", toScreen(s::CatalogoCuentas, 100)},
        {kCatalogos, "&Terceros", "", toScreen(s::CatalogoTerceros, 101)},
        {kCatalogos, "&Centros", "", toScreen(s::CatalogoCentros, 102)},
        {kCatalogos, "Tipo co&mprobante", "", toScreen(s::CatalogoTipos, 103)},
        {kCatalogos, "&Plantillas", "", toScreen(s::CatalogoPlantillas, 104)},
        {kAuxiliares, "Por &cuenta", "", toScreen(s::AuxiliarCuenta, 110)},
        {kAuxiliares, "Por &tercero", "", toScreen(s::AuxiliarTercero, 111)},
        {kAuxiliares, "Por cent&ro", "", toScreen(s::AuxiliarCentro, 112)},
        {kAuxiliares, "Con&secutivos", "", toScreen(s::Consecutivos, 113)},
        {kAuxiliares, "Cro&nológico", "", toScreen(s::Cronologico, 114)},
        {kAuxiliares, "&Diario detallado", "", toScreen(s::DiarioDetallado, 115)},
        {kGenerales, "&Balance general", "", toScreen(s::BalanceCuentas, 120).withKind('G')},
        {kGenerales, "&Estado de resultados", "", toScreen(s::ResultadosCuentas, 120).withKind('G')},
        {kGenerales, "&Cambios al patrimonio", "", toScreen(s::EstadosGenerales, 120).withKind('P')},
        {kGenerales, "Cambios situación &financiera", "", toScreen(s::EstadosGenerales, 120).withKind('S')},
        {kGenerales, "Flujo de efecti&vo", "", toScreen(s::EstadosGenerales, 120).withKind('F')},
        // The detailed and comparative menus are guarded as a whole (disabled at login).
        {kDetallados, "Balance &detallado", "", toScreen(s::BalanceCuentas).withKind('D')},
        {kDetallados, "Balance por &terceros", "", toScreen(s::BalanceTerceros).withKind('T')},
        {kDetallados, "Balance por &centros", "", toScreen(s::BalanceCentros).withKind('C')},
        {kDetallados, "Balance de &prueba", "", toScreen(s::BalanceCuentas).withKind('P')},
        {kDetallados, "B. prueba por te&rceros", "", toScreen(s::BalanceTerceros).withKind('R')},
        {kDetallados, "&Estado de resultados", "", toScreen(s::ResultadosCuentas).withKind('D')},
        {kDetallados, "Resultados por tercer&o", "", toScreen(s::ResultadosTerceros)},
        {kDetallados, "Resultados por centro&s", "", toScreen(s::ResultadosCentros)},
        {kComparativos, "Balance prueba ac&umulado", "", toScreen(s::BalanceAcumulado)},
        {kComparativos, "Comparati&vo anual", "", toScreen(s::ComparativoAnual)},
        {kComparativos, "Compara &dos periodos", "", toScreen(s::BalanceComparativo)},
        {kComparativos, "Comparativo por &centros", "", toScreen(s::ComparaCentros)},
        {kAnexos, "&Cetificado de retenciones", "", toScreen(s::Certificados, 130)},
        {kAnexos, "&Medios magnéticos", "", toScreen(s::MediosMagneticos, 131)},
        {kLibros, "&Mayor y balance", "", toScreen(s::LibrosOficiales, 140).withKind('M')},
        {kLibros, "&Inventario y balance", "", toScreen(s::LibrosOficiales, 141).withKind('I')},
        {kLibros, "&Libro diario", "", toScreen(s::LibrosOficiales, 142).withKind('D')},
        {kLibros, "Numeración hojas", "", toScreen(s::NumeracionHojas, 143)},
        {kInformes, nullptr, "", {}},
        {kInformes, "dinamicos", "", run(Command::None)},

        {kMantenimiento, "&Estructura", "", toScreen(s::Estructura, 90)},
        {kMantenimiento, "&Categorías", "", toScreen(s::Categorias, 91).openedFromMenu()},
        {kMantenimiento, nullptr, "", {}},
        {kMantenimiento, "&Importar datos", "", toScreen(s::Importar, 92)},
        {kMantenimiento, "E&xportar datos", "", toScreen(s::Exportar, 93)},
        {kMantenimiento, "Procedimientos Usuario", "", toScreen(s::ProcedimientosUsuario, 93)},
        {kMantenimiento, nullptr, "", {}},
        {kMantenimiento, "Copiar cuentas a NIIF", "", toScreen(s::CopiarCuentasNiif)},

        {kVentana, "Mensaje", "Ctrl+M", run(Command::Messages)},
        {kVentana, nullptr, "", {}},
        {kVentana, "&Organizar iconos", "", run(Command::ArrangeIcons)},
        {kVentana, "&Cerrar", "", run(Command::CloseWindow)},
        {kVentana, "Ca&scada", "", run(Command::Cascade)},
        {kVentana, "Mosaico &horizontal", "", run(Command::TileHorizontal)},
        {kVentana, "Mosaico &vertical", "", run(Command::TileVertical)},
        {kVentana, "&Minimizar todo", "", run(Command::MinimizeAll)},

        {kAyuda, "&Contenido", "", run(Command::None)},
        {kAyuda, "&Búsqueda", "", run(Command::None)},
        {kAyuda, nullptr, "", {}},
        {kAyuda, "&Acerca de", "", run(Command::About)},
    };
    return items;
}

const QList<ButtonItem> &topPanelButtons()
{
    using G = theme::Glyph;
    // Four buttons for the top panel, built once like the menu table.
    static const QList<ButtonItem> items = {
        {"Balance de prueba", G::TrialBalance, toScreen(s::BalancePrueba, 150).outdatingBalance()},
        {"Balance anual", G::AnnualBalance, toScreen(s::BalanceAnual, 151)},
        {"Compativo centros", G::Comparison, toScreen(s::ComparativoCentros, 152)},
        {"Conc. Patrimonial", G::Equity, toScreen(s::ConciliacionPatrimonial, 153)},
    };
    return items;
}

const QList<ButtonItem> &leftBarButtons()
{
    using G = theme::Glyph;
    namespace l = launchers;
    // Some buttons open a screen directly and others open a launcher window from launchers.cpp.
    // Two launchers carry an option number: Cuentas with 0 and Saldos Iniciales with 80. The '&'
    // marks the key letter of each caption.
    static const QList<ButtonItem> items = {
        {" &Cuentas", G::Accounts, toLauncher(l::Cuentas, 0)},
        {"&Terceros", G::ThirdParties, toScreen(s::Terceros, 11).openedFromMenu()},
        {"Centr&os de costo", G::CostCentres, toScreen(s::Centros)},
        {"&Activos fijos", G::FixedAssets, toScreen(s::Activos, 171)},
        {"Co&mprobantes", G::Vouchers, toScreen(s::Comprobante)},
        {"&Plantillas", G::Templates, toLauncher(l::Plantillas)},
        {"P&resupuesto", G::Budget, toScreen(s::Presupuesto)},
        {"&Numeración", G::Numbering, toScreen(s::Numeracion)},
        {"A&utomáticos", G::Automatic, toLauncher(l::Procesos)},
        {"&Saldos Iniciales", G::InitialBalances, toLauncher(l::SaldosIniciales, 80)},
        {" Mant&enimiento", G::Maintenance, toLauncher(l::Mantenimiento)},
        {"Ta&xonomías", G::Taxonomies, toScreen(s::Taxonomias, 180)},
        {" &Informes", G::Reports, toLauncher(l::Informes)},
    };
    return items;
}

// The returned menus and actions let the caller find each entry again later by path or by
// destination.
BuiltMenus buildMenus(QMenuBar *bar, const std::function<void(const Destination &)> &go)
{
    BuiltMenus built;
    // Menus are made on first mention, each under its parent, so the table sets the order.
    std::function<QMenu *(const QString &)> menuFor = [&](const QString &path) -> QMenu * {
        // Each path is created once; later rows with the same path reuse the cached menu.
        if (QMenu *m = built.menus.value(path))
            return m;
        // Worked case: for "&Informes|Estados &Financieros|&Generales" the cut is the last '|' and
        // the title is "&Generales". The parent "&Informes|Estados &Financieros" resolves the same
        // way down to "&Informes". That one has no '|', so cut is -1, mid(0) is the whole string,
        // and the menu goes straight on the bar.
        const int cut = path.lastIndexOf(u'|');
        const QString title = path.mid(cut + 1);
        QMenu *m = cut < 0 ? bar->addMenu(title) : menuFor(path.left(cut))->addMenu(title);
        // The full path as object name gives every menu a unique name, even when two submenus
        // share a title, such as "&Generales" and "&Detallados" under different parents.
        m->setObjectName(path);
        built.menus.insert(path, m);
        return m;
    };
    for (const MenuItem &item : mainMenu()) {
        QMenu *menu = menuFor(QString::fromUtf8(item.menu));
        // A null caption adds a separator to the row's menu. Its destination is ignored, and it is
        // not recorded among the actions.
        if (!item.caption) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(QString::fromUtf8(item.caption));
        // An empty shortcut string is skipped. PortableText reads key names such as "Shift+F9" in
        // their fixed English form, whatever the locale.
        if (*item.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut), QKeySequence::PortableText));
        const Destination to = item.to;
        // The bar is the context object, so the connection goes away with the menu bar. The lambda
        // holds its own copy of go and of the destination.
        QObject::connect(action, &QAction::triggered, bar, [go, to] { go(to); });
        // Only real actions are recorded, each paired with the destination it was connected to.
        built.actions.append({action, to});
    }
    return built;
}

} // namespace kontavo
