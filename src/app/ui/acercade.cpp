/*
 * Builds the splash card. The constructor fixes the size, starts a one-second timer whose first
 * tick closes the window, and places the texts as labels over areas that paintEvent draws.
 * paintEvent fills a vertical gradient of the end colour, then draws a white rounded card inset 14
 * pixels, a band in the module colour over the card's last 44 pixels, and the bar emblem.
 */
#include "app/ui/acercade.h"

#include "app/ui/theme.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace kontavo {

Tfacercade::Tfacercade(quint32 colour, quint32 endColour, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_colour(theme::colour(colour)), m_endColour(theme::colour(endColour))
{
    setObjectName(QStringLiteral("Tfacercade"));
    // With delete-on-close, the close at the first tick also frees the window, so no pointer to it
    // may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight);
    setWindowTitle(theme::applicationTitle());
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_timer.stop();
        close();
    });
    m_timer.start();

    // Texts are labels on the drawn card, so that they lay out with the platform's fonts.
    const QColor ink = m_endColour.lightness() < 150 ? m_endColour : QColor(0x1B, 0x1F, 0x24);
    const QColor bandInk = theme::textOn(m_colour);
    auto label = [this](const QString &text, const QRect &where, Qt::Alignment align, qreal points, bool bold,
                        const QColor &colour) {
        auto *l = new QLabel(text, this);
        QFont f = l->font();
        f.setPointSizeF(points);
        f.setBold(bold);
        l->setFont(f);
        l->setAlignment(align);
        l->setGeometry(where);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, colour);
        l->setPalette(pal);
        return l;
    };
    label(QStringLiteral("Contabilidad"), QRect(14, 100, 292, 32), Qt::AlignCenter, 17, true, ink);
    label(QStringLiteral("Kontavo 2024"), QRect(14, 130, 292, 22), Qt::AlignCenter, 9.5, false,
          theme::mix(ink, Qt::white, 0.3));
    // At y 192 with height 44, these two labels sit on the drawn band: the card spans 14 to 236
    // vertically, and its last 44 pixels start at 192.
    label(QStringLiteral("Versión 2024"), QRect(30, 192, 120, 44), Qt::AlignLeft | Qt::AlignVCenter, 10, true,
          bandInk);
    label(QStringLiteral("Revisión: 2024.10.31"), QRect(130, 192, 160, 44), Qt::AlignRight | Qt::AlignVCenter,
          10, false, bandInk);
}

void Tfacercade::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();

    QLinearGradient back(r.topLeft(), r.bottomLeft());
    back.setColorAt(0, m_endColour);
    back.setColorAt(1, theme::mix(m_endColour, Qt::black, 0.35));
    p.fillRect(r, back);

    // A light card carries the texts; the band at its foot repeats the module colour.
    const QRectF card = r.adjusted(14, 14, -14, -14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 242));
    p.drawRoundedRect(card, 10, 10);
    QPainterPath band;
    band.addRoundedRect(card, 10, 10);
    QPainterPath cut;
    cut.addRect(card.adjusted(0, card.height() - 44, 0, 0));
    p.setBrush(m_colour);
    p.drawPath(band.intersected(cut));

    // The emblem: a ledger column of rising bars inside a ring.
    const QPointF c(card.center().x(), card.top() + 50);
    p.setBrush(m_endColour);
    p.drawEllipse(c, 30, 30);
    p.setBrush(Qt::white);
    const qreal heights[] = {14, 22, 30};
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(c.x() - 15 + i * 11, c.y() + 15 - heights[i], 8, heights[i]), 1.5, 1.5);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x() - 17, c.y() + 18), QPointF(c.x() + 17, c.y() + 18));
}

} // namespace kontavo
