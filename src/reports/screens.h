#pragma once

namespace kontavo {

class ScreenRegistry;

namespace reports {

// Registers the ledger screens with the shell: the six range forms of the ledgers menu and the
// one-month inquiries, the trial balance and the balance inquiries.
void registerScreens(ScreenRegistry &registry);

} // namespace reports
} // namespace kontavo
