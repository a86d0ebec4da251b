#pragma once

namespace kontavo {

class ScreenRegistry;

// The configuration screens of the certificates, by id (the certificate forms use the ids of
// the menus: screens::Certificados and the others).
namespace screens {
inline constexpr char ConfCertificados[] = "conf_certificados";
inline constexpr char ConfCertificadosNiif[] = "conf_certificados_niif";
inline constexpr char TiposRetencion[] = "tipos_retencion";
} // namespace screens

namespace tax {
// The right of the certificate forms, and of their exports and files.
inline constexpr int kOpcionCertificados = 130;
inline constexpr int kOpcionExportar = 133;
// Registers the tax screens with the shell.
void registerScreens(ScreenRegistry &registry);
} // namespace tax

} // namespace kontavo
