#pragma once

namespace kontavo {

class ScreenRegistry;

// The register's screens besides the list (screens::Activos), by id.
namespace screens {
inline constexpr char NuevoActivo[] = "nuevo_activo";
inline constexpr char ModificarActivo[] = "modificar_activo";
inline constexpr char ValorActivo[] = "valor_activo";
inline constexpr char GruposActivos[] = "grupos_activos";
inline constexpr char DocumentosActivo[] = "documentos_activo";
inline constexpr char NuevoDocumentoActivo[] = "nuevo_documento_activo";
// Depreciation runs ("Depreciaciones" and a new run), disposal, movements and the asset report:
// the list's F7, F6, F8 and F9.
inline constexpr char DepreciacionActivos[] = "depreciacion_activos";
inline constexpr char CalculoDepreciacion[] = "calculo_depreciacion";
inline constexpr char BajaActivo[] = "baja_activo";
inline constexpr char MovimientosActivo[] = "movimientos_activo";
inline constexpr char ReporteActivos[] = "reporte_activos";
} // namespace screens

namespace assets {
// Registers the fixed-asset screens with the shell.
void registerScreens(ScreenRegistry &registry);
} // namespace assets

} // namespace kontavo
