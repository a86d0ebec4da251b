/*
 * Derives button colours and style sheets from a window colour and a module colour, and draws the
 * line-art icons used on menus and tiles. Small colour helpers (light-or-dark text choice, linear
 * mixing, hex and triple formatting) feed the two style-sheet builders. Icons are vector drawings
 * on a 32-unit grid in `paintGlyph`; `glyph` scales them into 1x and 2x pixmaps and adds faded
 * copies for the disabled state, all in one QIcon.
 */
#include "app/ui/theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace kontavo::theme {

QColor textOn(const QColor &background)
{
    // Relative luminance by the usual weights; the threshold favours dark text on mid tones.
    const qreal l = 0.2126 * background.redF() + 0.7152 * background.greenF() + 0.0722 * background.blueF();
    // Example: pure yellow gives 0.2126 + 0.7152 = 0.93, so dark ink; mid grey (0.5 on each
    // channel) gives 0.5, which stays under 0.55, so white.
    return l > 0.55 ? QColor(0x1B, 0x1F, 0x24) : QColor(Qt::white);
}

QColor mix(const QColor &a, const QColor &b, qreal t)
{
    // Straight linear interpolation per channel: t = 0 gives `a`, t = 1 gives `b`; white and black
    // at t = 0.25 give 0.75 on every channel. Alpha is not mixed, so the result is opaque.
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QString css(const QColor &c)
{
    // "#rrggbb" form; any alpha in the colour is dropped.
    return c.name(QColor::HexRgb);
}

namespace {
QString rgbTriple(const QColor &c)
{
    // Bare "r,g,b" so the style sheet can wrap it as rgba(r,g,b,alpha) with its own alpha.
    return QStringLiteral("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue());
}
} // namespace

QString tileButtonStyle(const QColor &window, const QColor &module)
{
    // The face is white tinted 25% toward the module colour; hover deepens the tint to 55%.
    const QColor face = mix(Qt::white, module, 0.25);
    const QColor hover = mix(Qt::white, module, 0.55);
    // White ink only when the face itself is dark enough to need it; otherwise the window colour
    // if that is dark enough to read on a pale face, else the fixed dark ink.
    const QColor ink = textOn(face) == Qt::white  ? QColor(Qt::white)
                       : window.lightness() < 150 ? window
                                                  : QColor(0x1B, 0x1F, 0x24);
    // %3, a window colour lightened 35%, serves both as the normal border and the pressed
    // background, under white text. The disabled state uses a paler tint (%5), ink faded halfway
    // to white (%6) and a lighter border (%7).
    return QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 5px;"
                          " padding: 5px 10px; text-align: left; font-weight: 600; }"
                          "QPushButton:hover { background: %4; }"
                          "QPushButton:focus { border: 2px solid %2; }"
                          "QPushButton:pressed { background: %3; color: white; }"
                          "QPushButton:disabled { background: %5; color: %6; border-color: %7; }")
        .arg(css(face), css(ink), css(mix(window, Qt::white, 0.35)), css(hover),
             css(mix(Qt::white, module, 0.6)), css(mix(ink, Qt::white, 0.5)),
             css(mix(window, Qt::white, 0.6)));
}

QString panelButtonStyle(const QColor &window)
{
    const QColor face(Qt::white);
    // Disabled buttons take the text colour that suits the window itself (%4) at low alphas, so
    // they read against the window rather than the near-white face.
    return QStringLiteral("QPushButton { background: rgba(255,255,255,235); color: %1; border: 1px solid %2;"
                          " border-radius: 4px; padding: 4px 12px; font-weight: 600; }"
                          "QPushButton:hover { background: %3; }"
                          "QPushButton:focus { border: 2px solid %1; }"
                          "QPushButton:disabled { background: rgba(%4,40); color: rgba(%4,185); "
                          "border-color: rgba(%4,110); }")
        .arg(css(window.lightness() < 150 ? window : QColor(0x1B, 0x1F, 0x24)), css(mix(window, face, 0.5)),
             css(mix(window, face, 0.85)), rgbTriple(textOn(window)));
}

namespace {

// Every glyph is drawn on a 32 x 32 grid and scaled.
void drawDocument(QPainter &p, const QRectF &r, bool lines)
{
    QPainterPath path;
    // The folded corner is 30% of the width; for the voucher page (18 wide) that is 5.4 units.
    const qreal fold = r.width() * 0.3;
    path.moveTo(r.topLeft());
    // Outline: top edge stops short by the fold, a diagonal cuts the corner, then down, across and
    // closed; the two lines below draw the fold's inner crease.
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
    if (lines) {
        for (int i = 0; i < 3; ++i) {
            // Lines start 4 units below the fold, 4 apart; for the voucher page (top 3) they fall
            // at 12.4, 16.4 and 20.4, each kept only while above bottom minus 2 (27 there).
            const qreal y = r.top() + fold + 4 + i * 4;
            if (y < r.bottom() - 2)
                p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
        }
    }
}

void drawPerson(QPainter &p, qreal cx, qreal top, qreal scale)
{
    // Head radius and offsets scale together, so a scale of 1.05 gives a slightly larger figure at
    // the same proportions.
    p.drawEllipse(QPointF(cx, top + 4 * scale), 4 * scale, 4 * scale);
    QPainterPath body;
    // The body is a closed hump 16·scale wide whose base lies 19·scale below `top`.
    body.moveTo(cx - 8 * scale, top + 19 * scale);
    body.cubicTo(cx - 8 * scale, top + 10 * scale, cx + 8 * scale, top + 10 * scale, cx + 8 * scale,
                 top + 19 * scale);
    body.closeSubpath();
    p.drawPath(body);
}

void drawGear(QPainter &p, QPointF c, qreal r)
{
    p.save();
    p.translate(c);
    for (int i = 0; i < 8; ++i) {
        // Each tooth straddles the rim, from 3 units outside to 3 inside, and the painter turns
        // 45° after each, eight teeth for the full circle.
        p.drawRoundedRect(QRectF(-2.2, -r - 3, 4.4, 6), 1, 1);
        p.rotate(45);
    }
    p.drawEllipse(QPointF(0, 0), r, r);
    // Restoring undoes the translation and the accumulated rotation, so later shapes are not
    // moved.
    p.restore();
}

void paintGlyph(QPainter &p, Glyph g, const QColor &ink)
{
    // The default fill is the ink at alpha 60, so outlined shapes are lightly shaded; cases that
    // switch the brush to solid ink affect only the shapes drawn after the switch.
    const QColor fill = QColor(ink.red(), ink.green(), ink.blue(), 60);
    p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    switch (g) {
    case Glyph::Accounts: { // an open ledger
        QPainterPath left, right;
        left.moveTo(16, 8);
        left.cubicTo(12, 5, 7, 5, 3, 7);
        left.lineTo(3, 26);
        left.cubicTo(7, 24, 12, 24, 16, 27);
        left.closeSubpath();
        right.moveTo(16, 8);
        right.cubicTo(20, 5, 25, 5, 29, 7);
        right.lineTo(29, 26);
        right.cubicTo(25, 24, 20, 24, 16, 27);
        right.closeSubpath();
        p.drawPath(left);
        p.drawPath(right);
        for (int i = 0; i < 3; ++i) {
            p.drawLine(QPointF(6, 12 + i * 4), QPointF(13, 12.5 + i * 4));
            p.drawLine(QPointF(19, 12.5 + i * 4), QPointF(26, 12 + i * 4));
        }
        break;
    }
    case Glyph::ThirdParties:
        // The left figure is drawn second and slightly larger, so it overlaps the one behind it.
        drawPerson(p, 20, 7, 1.0);
        drawPerson(p, 11, 9, 1.05);
        break;
    case Glyph::CostCentres: {
        p.drawEllipse(QPointF(15, 17), 11, 11);
        p.setBrush(ink);
        QPainterPath slice;
        slice.moveTo(18, 14);
        // Qt counts arc angles counter-clockwise from three o'clock, so starting at 90° with a
        // -110° span sweeps clockwise from the top.
        slice.arcTo(QRectF(7, 3, 22, 22), 90, -110);
        slice.closeSubpath();
        p.drawPath(slice);
        break;
    }
    case Glyph::FixedAssets:
        p.drawRect(QRectF(6, 12, 20, 16));
        p.drawPolygon(QPolygonF({QPointF(4, 13), QPointF(16, 4), QPointF(28, 13)}));
        p.setBrush(ink);
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(9 + i * 6, 16, 2.5, 8));
        break;
    case Glyph::Vouchers:
        drawDocument(p, QRectF(7, 3, 18, 26), true);
        break;
    case Glyph::Templates:
        drawDocument(p, QRectF(11, 3, 16, 21), false);
        drawDocument(p, QRectF(5, 8, 16, 21), true);
        break;
    case Glyph::Budget:
        p.drawLine(QPointF(4, 28), QPointF(28, 28));
        p.drawRect(QRectF(6, 17, 5, 11));
        p.drawRect(QRectF(14, 10, 5, 18));
        p.setBrush(ink);
        p.drawRect(QRectF(22, 5, 5, 23));
        break;
    case Glyph::Numbering: {
        // Drawn with a thicker pen and no fill, since the strokes are open lines.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 5), QPointF(9, 27));
        p.drawLine(QPointF(22, 5), QPointF(19, 27));
        p.drawLine(QPointF(5, 12), QPointF(27, 12));
        p.drawLine(QPointF(4, 20), QPointF(26, 20));
        break;
    }
    case Glyph::Automatic:
        drawGear(p, QPointF(13, 13), 6);
        drawGear(p, QPointF(23, 23), 4);
        break;
    case Glyph::InitialBalances:
        p.drawLine(QPointF(16, 5), QPointF(16, 27));
        p.drawLine(QPointF(9, 27), QPointF(23, 27));
        p.drawLine(QPointF(5, 9), QPointF(27, 9));
        // Angles here are in sixteenths of a degree: start 180°, span 180°, giving the lower
        // halves as the two pans.
        p.drawChord(QRectF(2, 10, 10, 9), 180 * 16, 180 * 16);
        p.drawChord(QRectF(20, 10, 10, 9), 180 * 16, 180 * 16);
        p.drawLine(QPointF(5, 9), QPointF(3, 14.5));
        p.drawLine(QPointF(5, 9), QPointF(11, 14.5));
        p.drawLine(QPointF(27, 9), QPointF(21, 14.5));
        p.drawLine(QPointF(27, 9), QPointF(29, 14.5));
        break;
    case Glyph::Maintenance: {
        p.save();
        p.translate(16, 16);
        p.rotate(45);
        p.drawRoundedRect(QRectF(-2.8, -4, 5.6, 17), 2, 2);
        QPainterPath head;
        head.addEllipse(QPointF(0, -8), 7, 7);
        QPainterPath notch;
        notch.addRect(QRectF(-2.6, -16, 5.2, 8));
        // Subtracting the rectangle from the head cuts the open jaw of the wrench.
        p.drawPath(head.subtracted(notch));
        p.restore();
        break;
    }
    case Glyph::Taxonomies:
        p.drawLine(QPointF(16, 9), QPointF(16, 15));
        p.drawLine(QPointF(7, 15), QPointF(25, 15));
        // One root box with a branch line feeding three solid leaves at x = 7, 16 and 25.
        for (qreal x : {7.0, 16.0, 25.0})
            p.drawLine(QPointF(x, 15), QPointF(x, 21));
        p.drawRoundedRect(QRectF(11, 3, 10, 7), 1.5, 1.5);
        p.setBrush(ink);
        for (qreal x : {7.0, 16.0, 25.0})
            p.drawRoundedRect(QRectF(x - 4, 21, 8, 7), 1.5, 1.5);
        break;
    case Glyph::Reports: {
        drawDocument(p, QRectF(6, 3, 20, 26), false);
        p.setBrush(Qt::NoBrush);
        QPolygonF line({QPointF(9, 23), QPointF(13, 17), QPointF(17, 20), QPointF(23, 11)});
        p.drawPolyline(line);
        break;
    }
    case Glyph::Folder: {
        QPainterPath f;
        f.moveTo(3, 9);
        f.lineTo(12, 9);
        f.lineTo(14, 12);
        f.lineTo(29, 12);
        f.lineTo(29, 26);
        f.lineTo(3, 26);
        f.closeSubpath();
        p.drawPath(f);
        p.drawLine(QPointF(3, 15), QPointF(29, 15));
        break;
    }
    case Glyph::Screen:
        p.drawRoundedRect(QRectF(4, 6, 24, 20), 2, 2);
        p.setBrush(ink);
        p.drawRect(QRectF(4, 6, 24, 4));
        break;
    case Glyph::TrialBalance:
        p.drawRect(QRectF(4, 6, 24, 21));
        p.drawLine(QPointF(4, 12), QPointF(28, 12));
        p.drawLine(QPointF(4, 17), QPointF(28, 17));
        p.drawLine(QPointF(4, 22), QPointF(28, 22));
        p.drawLine(QPointF(13, 6), QPointF(13, 27));
        p.drawLine(QPointF(20.5, 6), QPointF(20.5, 27));
        break;
    case Glyph::AnnualBalance:
        p.drawRoundedRect(QRectF(4, 7, 24, 21), 2, 2);
        p.setBrush(ink);
        p.drawRect(QRectF(4, 7, 24, 5));
        p.drawLine(QPointF(10, 4), QPointF(10, 9));
        p.drawLine(QPointF(22, 4), QPointF(22, 9));
        // A 2 by 4 grid of day squares, 5 units apart across and 6 down.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c)
                p.drawRect(QRectF(7.5 + c * 5, 15 + r * 6, 2.5, 2.5));
        break;
    case Glyph::Comparison:
        p.drawRect(QRectF(5, 12, 7, 16));
        p.setBrush(ink);
        p.drawRect(QRectF(20, 7, 7, 21));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(12, 6), QPointF(20, 3));
        p.drawLine(QPointF(20, 3), QPointF(17, 1.5));
        break;
    case Glyph::Equity:
        for (int i = 0; i < 4; ++i)
            p.drawEllipse(QRectF(6, 20 - i * 5, 20, 8));
        break;
    }
}

} // namespace

QIcon glyph(Glyph g, const QColor &ink, int size)
{
    QIcon icon;
    for (int scale : {1, 2}) {
        // Example: size 24 at scale 2 makes a 48-pixel pixmap, and the grid scale is 48 / 32 =
        // 1.5.
        QPixmap pm(size * scale, size * scale);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size * scale / 32.0, size * scale / 32.0);
        paintGlyph(p, g, ink);
        // The painter must finish before the pixmap is retagged and copied into the disabled
        // variant.
        p.end();
        // Both pixmaps then report the same logical size, letting QIcon pick the sharper one on
        // high-density screens.
        pm.setDevicePixelRatio(scale);
        icon.addPixmap(pm);
        QPixmap disabled(pm.size());
        disabled.fill(Qt::transparent);
        QPainter d(&disabled);
        // The disabled copy is the same drawing at 35% opacity on a transparent pixmap, registered
        // for QIcon::Disabled.
        d.setOpacity(0.35);
        d.drawPixmap(0, 0, pm);
        d.end();
        disabled.setDevicePixelRatio(scale);
        icon.addPixmap(disabled, QIcon::Disabled);
    }
    return icon;
}

} // namespace kontavo::theme
