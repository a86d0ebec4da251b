#pragma once

class QMdiSubWindow;

namespace kontavo {
class ScreenRegistry;

namespace screens {
// A stored template by its PLAN_ID, handed over as the context's code.
inline constexpr char EditarPlantilla[] = "editar_plantilla";
// The concepts of the automatic entries, and their new and edit windows (the code as context).
inline constexpr char ConceptosRegistro[] = "conceptos_registro";
inline constexpr char NuevoConcepto[] = "nuevo_concepto";
inline constexpr char ModificarConcepto[] = "modificar_concepto";
inline constexpr char NuevoAutomatico[] = "nuevo_automatico";
inline constexpr char ModificarAutomatico[] = "modificar_automatico";
inline constexpr char EjecutarAutomatico[] = "ejecutar_automatico";
} // namespace screens

namespace templates {
// Registers the screens of templates, categories and automatic entries with the shell.
void registerScreens(ScreenRegistry &registry);
} // namespace templates
} // namespace kontavo
