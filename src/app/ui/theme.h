#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace kontavo::theme {

// The shell's caption: message boxes and the process title.
inline QString applicationTitle()
{
    return QStringLiteral("Contabilidad - Kontavo 2024");
}

// The configuration keeps colours as 0xRRGGBB once read (see Tfdm).
inline QColor colour(quint32 rgb)
{
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

// Black or white, whichever reads better on `background`.
QColor textOn(const QColor &background);
// `a` and `b` mixed, `t` from 0 (all a) to 1 (all b).
QColor mix(const QColor &a, const QColor &b, qreal t);
QString css(const QColor &c);

// Style of the tile buttons of the left bar and the launcher windows: a light face that
// reads on every part of a gradient, with the window colour for text and edges.
QString tileButtonStyle(const QColor &window, const QColor &module);
// Style of the small action buttons of the top panel.
QString panelButtonStyle(const QColor &window);

// The drawn pictures of the shell's buttons (no image files are shipped).
enum class Glyph {
    Accounts,
    ThirdParties,
    CostCentres,
    FixedAssets,
    Vouchers,
    Templates,
    Budget,
    Numbering,
    Automatic,
    InitialBalances,
    Maintenance,
    Taxonomies,
    Reports,
    Folder,
    Screen,
    TrialBalance,
    AnnualBalance,
    Comparison,
    Equity
};
QIcon glyph(Glyph g, const QColor &ink, int size = 32);

} // namespace kontavo::theme
