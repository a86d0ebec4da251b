#pragma once

namespace kontavo {

// The shell's own commands (everything else an entry does is opening a screen or a launcher).
enum class Command {
    None, // present and does nothing
    PrinterSetup,
    Quit,
    About,
    Messages, // instant messages: not available yet, so disabled
    ArrangeIcons,
    CloseWindow,
    Cascade,
    TileHorizontal,
    TileVertical,
    MinimizeAll,
    BalancingCheck,
    ReloadConfiguration
};

// What a menu entry, button or launcher entry opens, and the checks around it.
struct Destination
{
    const char *screen = nullptr;   // screen id (screens.h)
    const char *launcher = nullptr; // launcher window id (launchers.h)
    Command command = Command::None;
    int option = -1;           // access option of the module, -1 for none
    char kind = 0;             // report kind letter handed to the statement screens
    bool fromMenu = false;     // raises Tfdm::abierto_desde_menu for the screen
    bool capital = false;      // the refusal writes "Comuníquese"
    bool staleBalance = false; // raises Tfdmcnt::balance_desactualizado first

    constexpr Destination withKind(char k) const
    {
        Destination d = *this;
        d.kind = k;
        return d;
    }
    constexpr Destination openedFromMenu() const
    {
        Destination d = *this;
        d.fromMenu = true;
        return d;
    }
    constexpr Destination capitalRefusal() const
    {
        Destination d = *this;
        d.capital = true;
        return d;
    }
    constexpr Destination outdatingBalance() const
    {
        Destination d = *this;
        d.staleBalance = true;
        return d;
    }
};

constexpr Destination toScreen(const char *id, int option = -1)
{
    Destination d;
    d.screen = id;
    d.option = option;
    return d;
}

constexpr Destination toLauncher(const char *id, int option = -1)
{
    Destination d;
    d.launcher = id;
    d.option = option;
    return d;
}

constexpr Destination run(Command c)
{
    Destination d;
    d.command = c;
    return d;
}

} // namespace kontavo
