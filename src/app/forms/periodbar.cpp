/*
 * Shows and moves a year and a period, where the list index is the period 0..13 and
 * periodName(index + 1) names it. In Session mode the year box, the list and the steps write the
 * session's period through Tfdmcnt, and the bar changes only when the session's periodChanged
 * comes back through followSession; in Own mode they go straight to setPeriod; in ReadOnly mode
 * only the label shows, following the session. show is the one place that fills the widgets, with
 * m_showing set so their change signals don't loop back into pick.
 */
#include "app/forms/periodbar.h"

#include "app/session/dm.h"
#include "app/session/dmcnt.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QSpinBox>
#include <QToolButton>

namespace kontavo::forms {

PeriodBar::PeriodBar(Tfdmcnt &cnt, Mode mode, QWidget *scope, QWidget *parent)
    : QWidget(parent), m_cnt(cnt), m_mode(mode)
{
    setObjectName(QStringLiteral("periodo"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_yearBox = new QSpinBox(this);
    m_yearBox->setObjectName(QStringLiteral("ano"));
    // The box clamps the year to this range; m_year keeps the text it was given.
    m_yearBox->setRange(2000, 2099);
    m_back = new QToolButton(this);
    m_back->setObjectName(QStringLiteral("anterior"));
    m_back->setArrowType(Qt::LeftArrow);
    m_back->setToolTip(QStringLiteral("Período anterior (Alt+Izquierda)"));
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("mes"));
    // Fourteen entries, so a list index equals the period number 0..13.
    for (int n = 1; n <= 14; ++n)
        m_list->addItem(Tfdm::periodName(n));
    m_forward = new QToolButton(this);
    m_forward->setObjectName(QStringLiteral("siguiente"));
    m_forward->setArrowType(Qt::RightArrow);
    m_forward->setToolTip(QStringLiteral("Período siguiente (Alt+Derecha)"));
    m_readOnly = new QLabel(this);
    m_readOnly->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(new QLabel(QStringLiteral("Año:"), this));
    layout->addWidget(m_yearBox);
    layout->addWidget(m_back);
    layout->addWidget(m_list);
    layout->addWidget(m_forward);
    layout->addWidget(m_readOnly);
    layout->addStretch(1);

    const bool readOnly = mode == Mode::ReadOnly;
    for (QWidget *w : std::initializer_list<QWidget *>{m_yearBox, m_back, m_list, m_forward})
        w->setVisible(!readOnly);
    m_readOnly->setVisible(readOnly);
    if (!readOnly) {
        connect(m_back, &QToolButton::clicked, this, &PeriodBar::stepBack);
        connect(m_forward, &QToolButton::clicked, this, &PeriodBar::stepForward);
        connect(m_yearBox, qOverload<int>(&QSpinBox::valueChanged), this, &PeriodBar::pick);
        connect(m_list, qOverload<int>(&QComboBox::currentIndexChanged), this, &PeriodBar::pick);
        for (auto [key, forward] : {std::pair{Qt::Key_Left, false}, std::pair{Qt::Key_Right, true}}) {
            // Without a scope the Alt keys answer only inside the bar itself.
            auto *s = new QShortcut(QKeySequence(Qt::ALT | key), scope ? scope : this);
            s->setContext(Qt::WidgetWithChildrenShortcut);
            connect(s, &QShortcut::activated, this, forward ? &PeriodBar::stepForward : &PeriodBar::stepBack);
        }
    }
    // Own mode starts from the session's period but never follows it afterwards.
    if (mode != Mode::Own)
        connect(&m_cnt, &Tfdmcnt::periodChanged, this, &PeriodBar::followSession);
    show(m_cnt.ano, m_cnt.periodo);
}

void PeriodBar::show(const QString &year, int period)
{
    m_showing = true;
    m_year = year;
    // Periods out of range are clamped, so 15 shows as 13 and -1 as 0.
    m_period = qBound(0, period, 13);
    m_yearBox->setValue(year.toInt());
    m_list->setCurrentIndex(m_period);
    m_readOnly->setText(year + QStringLiteral("  ") + Tfdm::periodName(m_period + 1));
    m_showing = false;
}

void PeriodBar::setPeriod(const QString &year, int period)
{
    // No signal when nothing moves, so listeners reload only on a real change.
    if (year == m_year && period == m_period)
        return;
    show(year, period);
    emit periodChanged();
}

void PeriodBar::followSession()
{
    // A bar already showing the session's period doesn't emit again.
    if (m_cnt.ano == m_year && m_cnt.periodo == m_period)
        return;
    show(m_cnt.ano, m_cnt.periodo);
    emit periodChanged();
}

void PeriodBar::pick()
{
    if (m_showing)
        return;
    const QString year = QString::number(m_yearBox->value());
    const int period = m_list->currentIndex();
    if (m_mode == Mode::Own) {
        setPeriod(year, period);
        return;
    }
    m_cnt.balance_desactualizado = true;
    m_cnt.fije_periodo(year, period); // the session follows, stored; followSession shows it
}

void PeriodBar::stepBack()
{
    // ReadOnly has no buttons or Alt keys, but the step methods are public, so the mode is checked
    // here too.
    if (m_mode == Mode::ReadOnly)
        return;
    // For example 2024 at period 0 goes to 2023 at 12; any later period steps down by one.
    if (m_mode == Mode::Own) {
        // The session's rule without touching the session: January goes back to "Ajustes".
        if (m_period <= 0)
            setPeriod(QString::number(m_year.toInt() - 1), 12);
        else
            setPeriod(m_year, m_period - 1);
        return;
    }
    m_cnt.balance_desactualizado = true;
    // The bar's own year and period change only when followSession receives the session's signal.
    m_cnt.mes_menos();
}

void PeriodBar::stepForward()
{
    if (m_mode == Mode::ReadOnly)
        return;
    if (m_mode == Mode::Own) {
        // Periods 12 and 13 both wrap to January of the next year: 2024 at 12 or 13 goes to 2025
        // at 0, while 2024 at 11 goes to 12.
        if (m_period > 11)
            setPeriod(QString::number(m_year.toInt() + 1), 0);
        else
            setPeriod(m_year, m_period + 1);
        return;
    }
    m_cnt.balance_desactualizado = true;
    m_cnt.mes_mas();
}

} // namespace kontavo::forms
