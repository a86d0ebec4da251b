#pragma once

#include "app/ui/destinations.h"
#include "app/ui/theme.h"

#include <QList>
#include <QWidget>
#include <functional>

class QPushButton;

namespace kontavo {

// The launcher windows of the left bar and of the reports window.
namespace launchers {
inline constexpr char Cuentas[] = "cuentas";
inline constexpr char Plantillas[] = "plantillas";
inline constexpr char Procesos[] = "procesos";
inline constexpr char SaldosIniciales[] = "saldos_iniciales";
inline constexpr char Mantenimiento[] = "mantenimiento";
inline constexpr char Informes[] = "informes";
inline constexpr char Catalogos[] = "catalogos";
inline constexpr char Auxiliares[] = "auxiliares";
inline constexpr char Financieros[] = "financieros";
inline constexpr char FinancierosNiif[] = "financieros_niif";
inline constexpr char Generales[] = "generales";
inline constexpr char Detallados[] = "detallados";
inline constexpr char Comparativos[] = "comparativos";
inline constexpr char Anexos[] = "anexos";
inline constexpr char LibrosOficiales[] = "libros_oficiales";
inline constexpr char Consolidados[] = "consolidados";
} // namespace launchers

struct LauncherEntry
{
    const char *caption;
    theme::Glyph glyph;
    Destination to;
};

struct LauncherDescription
{
    const char *id;
    const char *title;
    QList<LauncherEntry> entries;
};

// The launcher window described by `id`, or null.
const LauncherDescription *launcherDescription(const QString &id);
const QList<LauncherDescription> &launcherDescriptions();

// A small window of tile buttons painted in the module colour; Esc closes it. Each button
// hands its destination to the shell, which checks the option and opens it.
class LauncherWindow : public QWidget
{
    Q_OBJECT

public:
    using Go = std::function<void(const Destination &)>;
    using Available = std::function<bool(const Destination &)>;

    LauncherWindow(const LauncherDescription &description, quint32 moduleColour, quint32 windowColour, Go go,
                   Available available, QWidget *parent = nullptr);

    QString id() const { return m_id; }
    // Enables each entry whose destination can open now.
    void refresh();
    QList<QPushButton *> buttons() const { return m_buttons; }

private:
    QString m_id;
    Available m_available;
    QList<QPushButton *> m_buttons;
    QList<Destination> m_destinations;
};

} // namespace kontavo
