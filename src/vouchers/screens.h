#pragma once

namespace kontavo {

class ScreenRegistry;

namespace vouchers {

// Registers the voucher screens with the shell.
void registerScreens(ScreenRegistry &registry);

} // namespace vouchers
} // namespace kontavo
