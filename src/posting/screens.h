#pragma once

namespace kontavo {
class ScreenRegistry;
}

namespace kontavo::posting {

// Registers the posting screens with the shell: the unposted documents, opened modally from the
// menu and after login.
void registerScreens(ScreenRegistry &registry);

} // namespace kontavo::posting
