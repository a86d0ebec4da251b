/*
 * Builds the balancing-account panel, a framed widget that starts hidden and holds a bold title, a
 * close button, a "Plan NIIF" tick box and a default Verificar button. popUp sizes and places it,
 * then gives the tick box the focus. Verificar reads the tick, hides the panel and emits verify
 * with it; the close button and Esc only hide it. setColours paints the background, text and
 * border from two colour values, and accountKey maps the tick to one of two configuration keys.
 */
#include "app/ui/descuadres.h"

#include "app/ui/theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace kontavo {

DescuadresPanel::DescuadresPanel(QWidget *parent) : QFrame(parent)
{
    // The style sheet in setColours selects on this object name, so its border and rounding reach
    // this frame and not any frame inside it.
    setObjectName(QStringLiteral("descuadres"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 12);
    column->setSpacing(8);
    auto *head = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("Documentos en cuenta descuadres"), this);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    head->addWidget(title, 1);
    auto *close = new QToolButton(this);
    close->setText(QStringLiteral("✕"));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Cerrar (Esc)"));
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    head->addWidget(close);
    column->addLayout(head);

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    m_niif = new QCheckBox(QStringLiteral("Plan NIIF"), this);
    m_verify = new QPushButton(QStringLiteral("Verificar"), this);
    m_verify->setDefault(true);
    m_verify->setMinimumWidth(110);
    row->addWidget(m_niif);
    row->addStretch(1);
    row->addWidget(m_verify);
    column->addLayout(row);

    // The tick is read before hiding, and the signal goes out last, so any receiver already sees
    // the panel hidden.
    connect(m_verify, &QPushButton::clicked, this, [this] {
        const bool n = niif();
        hide();
        emit verify(n);
    });
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Esc fires only while the focus is inside the panel, so an Esc meant for the parent window
    // does not hide it.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, &QWidget::hide);
    setColours(0xDCE6F0, 0x003366);
    hide();
}

void DescuadresPanel::setColours(quint32 module, quint32 window)
{
    const QColor m = theme::colour(module);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, m);
    pal.setColor(QPalette::WindowText, theme::textOn(m));
    setPalette(pal);
    setStyleSheet(QStringLiteral("QFrame#descuadres { border: 1px solid %1; border-radius: 6px; }")
                      .arg(theme::css(theme::colour(window))));
}

void DescuadresPanel::popUp(const QRect &area)
{
    adjustSize();
    // The panel is at least 340 pixels wide. If adjustSize gives 280 and the area is 1000 wide
    // starting at 0, the panel lands at x = (1000 - 340) / 2 = 330, and 24 below the area's top.
    resize(qMax(width(), 340), height());
    move(area.left() + (area.width() - width()) / 2, area.top() + 24);
    show();
    raise();
    // Putting the focus inside the panel is what lets the Esc shortcut above fire.
    m_niif->setFocus();
}

bool DescuadresPanel::niif() const
{
    return m_niif->isChecked();
}

QString DescuadresPanel::accountKey(bool niif)
{
    return niif ? QStringLiteral("CUENTA NIIF PARA CUADRAR COMPROBANTES DESCUADRADOS DE INTERFAZ")
                : QStringLiteral("CUENTA PARA CUADRAR COMPROBANTES DESCUADRADOS DE INTERFAZ");
}

} // namespace kontavo
