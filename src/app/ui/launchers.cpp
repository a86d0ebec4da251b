/*
 * Holds the fixed table of launcher windows, each with an id, a title and captioned entries, where
 * every entry has a glyph and a Destination, plus the widget that shows one of them.
 * launcherDescription finds a table row by id. LauncherWindow turns each entry into a tile button
 * in a grid of one to three columns and connects it to the Go callback with a copy of its
 * destination. It keeps buttons and destinations in two lists with matching indexes, so refresh
 * can ask Available about each one. Esc closes the window.
 */
#include "app/ui/launchers.h"

#include "app/ui/screens.h"

#include <QGridLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>

namespace kontavo {

namespace {
namespace s = screens;
namespace l = launchers;
using G = theme::Glyph;
} // namespace

const QList<LauncherDescription> &launcherDescriptions()
{
    // A function-local static is built once, on the first call, and lives until the program ends,
    // so pointers that launcherDescription returns into it stay valid. Entries in the Informes and
    // Financieros rows open other launchers, so these windows nest. Several entries share one
    // option number, so one access option covers all of them: 98 covers both replace-third-party
    // and replace-cost-centre, and 130 covers the three certificate screens. An entry made without
    // an option gets -1, which means none.
    static const QList<LauncherDescription> all = {
        {l::Cuentas,
         "Cuentas",
         {{"Plan Dec.2649", G::Accounts, toScreen(s::Cuentas).openedFromMenu()},
          {"Plan NIIF", G::Accounts, toScreen(s::CuentasNiif).openedFromMenu()}}},
        {l::Plantillas,
         "Plantillas",
         {{"Plantillas contables", G::Templates, toScreen(s::BusquedaPlantillas).openedFromMenu()},
          {"Digitación rápida", G::Vouchers, toScreen(s::PlanillasDatos)}}},
        {l::Procesos,
         "Automáticos",
         {{"Ajustes inflación", G::Automatic, toScreen(s::ConsultaAjustes, 70)},
          {"Cierre de &Terceros", G::ThirdParties, toScreen(s::ConsultaCierreTerceros, 71)},
          {"Cierre &Resultados", G::Reports, toScreen(s::ConsultaCierreAnual, 72)},
          {"Registro a&utomático", G::Automatic, toScreen(s::Automaticos, 73)}}},
        {l::SaldosIniciales,
         "Saldos iniciales",
         {{"Saldos Iniciales", G::InitialBalances, toScreen(s::SaldosIniciales)},
          {"Balance apertura NIIF", G::InitialBalances, toScreen(s::BalanceAperturaNiif)}}},
        {l::Mantenimiento,
         "Mantenimiento",
         {{"&Estructura", G::Taxonomies, toScreen(s::Estructura, 90)},
          {"&Categorias", G::Folder, toScreen(s::Categorias, 91).openedFromMenu()},
          {"Importar datos", G::Vouchers, toScreen(s::Importar, 92)},
          {"Exportar datos", G::Vouchers, toScreen(s::Exportar, 93)},
          {"Recálculo de saldos", G::TrialBalance, toScreen(s::RecalculoSaldos, 94)},
          {"Cambiar detalle cuenta", G::Accounts, toScreen(s::CambiarCategoria, 95)},
          {"Abrir auxiliar", G::Accounts, toScreen(s::AbrirAuxiliar, 96)},
          {"Reemplazar cuenta", G::Accounts, toScreen(s::ReemplazarCuenta, 97)},
          {"Reemplazar tercero", G::ThirdParties, toScreen(s::ReemplazarTercero, 98)},
          {"Reemplazar centro costo", G::CostCentres, toScreen(s::ReemplazarCentro, 98)},
          {"Borrar movimientos", G::Maintenance, toScreen(s::BorrarMovimientos, 99)},
          {"Mover movimientos", G::Maintenance, toScreen(s::MoverMovimientos, 99)},
          {"Copiar catálogo cuentas", G::Templates, toScreen(s::CopiarCatalogo, 90)},
          {"Borrar plan de cuentas", G::Maintenance, toScreen(s::BorrarPlan, 90)},
          {"Copiar terceros", G::ThirdParties, toScreen(s::CopiarTerceros, 90)}}},
        {l::Informes,
         "Informes contables",
         {{"Catálogos", G::Folder, toLauncher(l::Catalogos)},
          {"Auxiliares", G::Folder, toLauncher(l::Auxiliares)},
          {"Estados financieros", G::Folder, toLauncher(l::Financieros)},
          {"Anexos", G::Folder, toLauncher(l::Anexos)},
          {"Libros oficiales", G::Folder, toLauncher(l::LibrosOficiales)},
          {"Formatos especiales", G::Reports, toScreen(s::FormatosEspeciales)},
          {"Informes consolidados", G::Folder, toLauncher(l::Consolidados)},
          {"Estados financieros NIIF", G::Folder, toLauncher(l::FinancierosNiif)}}},
        {l::Catalogos,
         "Catálogos",
         {{"Cuentas", G::Accounts, toScreen(s::CatalogoCuentas, 100)},
          {"Terceros", G::ThirdParties, toScreen(s::CatalogoTerceros, 101)},
          {"Centros de costo", G::CostCentres, toScreen(s::CatalogoCentros, 102)},
          {"Tipos comprobante", G::Numbering, toScreen(s::CatalogoTipos, 103)},
          {"Plantillas", G::Templates, toScreen(s::CatalogoPlantillas, 104)}}},
        {l::Auxiliares,
         "Auxiliares",
         {{"Aux. por cuenta", G::Accounts, toScreen(s::AuxiliarCuenta, 110)},
          {"Aux. por tercero", G::ThirdParties, toScreen(s::AuxiliarTercero, 111)},
          {"Aux. por centros", G::CostCentres, toScreen(s::AuxiliarCentro, 112)},
          {"Consecutivos", G::Numbering, toScreen(s::Consecutivos, 113)},
          {"Cronológico", G::AnnualBalance, toScreen(s::Cronologico, 114)},
          {"Diario detallado", G::Vouchers, toScreen(s::DiarioDetallado, 115)}}},
        {l::Financieros,
         "Estados Financieros",
         {{"Generales", G::Folder, toLauncher(l::Generales, 120)},
          {"Detallados", G::Folder, toLauncher(l::Detallados, 121)},
          {"Comparativos", G::Folder, toLauncher(l::Comparativos, 122)}}},
        // The NIIF statements offer the same three windows under the international titles.
        {l::FinancierosNiif,
         "Estados financieros NIIF",
         {{"Estado situación financiera", G::Folder, toLauncher(l::Generales, 120)},
          {"Estado de resultados", G::Folder, toLauncher(l::Detallados, 121)},
          {"Estado de flujos de efectivo", G::Folder, toLauncher(l::Comparativos, 122)}}},
        {l::Generales,
         "Generales",
         {{"Balance General", G::TrialBalance, toScreen(s::BalanceCuentas).withKind('G')},
          {"Estado resultados", G::Reports, toScreen(s::ResultadosCuentas).withKind('G')},
          {"Cambios en el patrimonio", G::Equity, toScreen(s::EstadosGenerales).withKind('P')},
          {"Cambios Sit. financiera", G::Comparison, toScreen(s::EstadosGenerales).withKind('S')},
          {"Flujo de efectivo", G::Budget, toScreen(s::EstadosGenerales).withKind('F')},
          {"Notas estados financieros", G::Vouchers, toScreen(s::NotasEstados)}}},
        {l::Detallados,
         "Est. Financieros Detallados",
         {{"Balance &detallado", G::TrialBalance, toScreen(s::BalanceCuentas).withKind('D')},
          {"Balance &terceros", G::ThirdParties, toScreen(s::BalanceTerceros).withKind('T')},
          {"Balance centros", G::CostCentres, toScreen(s::BalanceCentros).withKind('C')},
          {"Balance de prueba", G::TrialBalance, toScreen(s::BalanceCuentas).withKind('P')},
          {"B. prueba terceros", G::ThirdParties, toScreen(s::BalanceTerceros).withKind('R')},
          {"Resultados detallado", G::Reports, toScreen(s::ResultadosCuentas).withKind('D')},
          {"Resultados terceros", G::ThirdParties, toScreen(s::ResultadosTerceros)},
          {"Resultados centros", G::CostCentres, toScreen(s::ResultadosCentros)},
          {"B. prueba centros", G::CostCentres, toScreen(s::BalanceCentros).withKind('P')}}},
        {l::Comparativos,
         "Estados comparativos",
         {{"Bal. prueba ac&umulado", G::TrialBalance, toScreen(s::BalanceAcumulado)},
          {"Comparativo anual", G::AnnualBalance, toScreen(s::ComparativoAnual)},
          {"Compara dos periodos", G::Comparison, toScreen(s::BalanceComparativo)},
          {"Comparativo centros", G::CostCentres, toScreen(s::ComparaCentros)},
          {"Resultado Anual", G::Reports, toScreen(s::ResultadoAnual)}}},
        {l::Anexos,
         "Anexos",
         {{"Exp. Cert. retención", G::Vouchers, toScreen(s::Certificados, 130)},
          {"Detalle Impuestos", G::TrialBalance, toScreen(s::CertificadosDetalle, 130)},
          {"Recibir Cert. retención", G::Templates, toScreen(s::CertificadosRecibidos, 130)},
          {"Inf. Exógena CSV", G::Reports, toScreen(s::MediosMagneticosCsv, 131)},
          {"Inf. Exógena XML", G::Reports, toScreen(s::MediosMagneticos, 131)},
          {"Supersociedades", G::Taxonomies, toScreen(s::Supersociedades, 131)},
          {"Hacienda Bogotá", G::FixedAssets, toScreen(s::MediosBogota, 132)}}},
        {l::LibrosOficiales,
         "Libros Oficiales",
         {{"Mayor y Balance", G::Accounts, toScreen(s::LibrosOficiales, 140).withKind('M')},
          {"Inventario y balance", G::InitialBalances, toScreen(s::LibrosOficiales, 141).withKind('I')},
          {"Libro diario", G::Vouchers, toScreen(s::LibrosOficiales, 142).withKind('D')},
          {"Numeración de hojas", G::Numbering, toScreen(s::NumeracionHojas, 143)}}},
        {l::Consolidados,
         "Consolidados",
         {{"Balance General", G::TrialBalance, toScreen(s::ConsolidadoBalance, 160).withKind('G')},
          {"Estado resultados", G::Reports, toScreen(s::ConsolidadoResultados, 161).withKind('G')},
          {"Balance de prueba", G::TrialBalance, toScreen(s::ConsolidadoBalance, 162).withKind('P')}}},
    };
    return all;
}

const LauncherDescription *launcherDescription(const QString &id)
{
    // A linear search that compares the id with each row's Latin-1 id. The first match wins, and
    // an unknown id gives null.
    for (const LauncherDescription &d : launcherDescriptions())
        if (id == QLatin1String(d.id))
            return &d;
    return nullptr;
}

// An empty Available callback is allowed; refresh then leaves every button enabled.
LauncherWindow::LauncherWindow(const LauncherDescription &description, quint32 moduleColour,
                               quint32 windowColour, Go go, Available available, QWidget *parent)
    : QWidget(parent), m_id(QString::fromLatin1(description.id)), m_available(std::move(available))
{
    const QColor module = theme::colour(moduleColour);
    const QColor window = theme::colour(windowColour);
    // For the "cuentas" row the object name is "lanzador_cuentas".
    setObjectName(QStringLiteral("lanzador_") + m_id);
    // Takes the focus itself when no entry can, so that Esc still reaches it.
    setFocusPolicy(Qt::StrongFocus);
    // Titles and captions are read as UTF-8 because they hold accented letters.
    setWindowTitle(QString::fromUtf8(description.title));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, module);
    setPalette(pal);
    setStyleSheet(theme::tileButtonStyle(window, module));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    // Long lists go in columns so that the window stays low above the bottom edge.
    const int n = int(description.entries.size());
    // The column count grows with the entry count, and the rows are the count divided by columns,
    // rounded up. With 2 entries (Cuentas) that is 1 column of 2 rows. With 9 (Detallados) it is 2
    // columns and (9 + 1) / 2 = 5 rows. With 15 (Mantenimiento) it is 3 columns and (15 + 2) / 3 =
    // 5 rows.
    const int columns = n <= 6 ? 1 : n <= 10 ? 2 : 3;
    const int rows = (n + columns - 1) / columns;
    // The glyphs are drawn in the window colour when its lightness is below 150. A lighter window
    // colour is replaced by a fixed dark grey.
    const QColor ink = window.lightness() < 150 ? window : QColor(0x1B, 0x1F, 0x24);
    for (int i = 0; i < n; ++i) {
        const LauncherEntry &e = description.entries.at(i);
        auto *b = new QPushButton(theme::glyph(e.glyph, ink, 24), QString::fromUtf8(e.caption), this);
        b->setIconSize(QSize(24, 24));
        b->setMinimumSize(190, 38);
        b->setCursor(Qt::PointingHandCursor);
        // The lambda keeps its own copy of the destination and of the go callback, so each button
        // still works after the description and the constructor's arguments are gone.
        const Destination to = e.to;
        connect(b, &QPushButton::clicked, this, [go, to] { go(to); });
        // Entries fill the grid column by column. With 9 entries and 5 rows, entry 5 goes to row 0
        // of column 1, so the list reads down each column.
        grid->addWidget(b, i % rows, i / rows);
        // Both lists are appended together, so index i in one matches index i in the other;
        // refresh depends on this.
        m_buttons << b;
        m_destinations << to;
    }

    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut fires only while the focus is inside this window, so each open launcher handles
    // its own Esc.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] {
        // Inside an MDI area the whole sub-window is closed, frame included. Outside one, the
        // widget closes itself.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });
    // Called once at the end of construction, so the buttons start with the right enabled state.
    refresh();
}

void LauncherWindow::refresh()
{
    // Each button is enabled by asking the callback about the destination at the same index. It
    // can be called again whenever availability may have changed.
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setEnabled(!m_available || m_available(m_destinations.at(i)));
}

} // namespace kontavo
