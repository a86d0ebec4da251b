#pragma once

namespace kontavo {

class ScreenRegistry;

namespace screens {
// "Comprobantes tercero", opened from the third parties' register with the NIT in nit_consulta.
inline constexpr char ComprobantesTercero[] = "comprobantes_tercero";
} // namespace screens

namespace vouchers {

// Registers the voucher screens with the shell.
void registerScreens(ScreenRegistry &registry);

} // namespace vouchers
} // namespace kontavo
