#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QSpinBox;
class QToolButton;

namespace kontavo {

class Tfdmcnt;

namespace forms {

// Year, period ("Enero" .. "Diciembre", "Ajustes", "Cierre") and the step buttons either side of
// the period, with Alt+Left and Alt+Right on the screen that holds it. Bound to the session, a
// change moves the session period for every screen: the steps store it for the user (`mes_mas`,
// `mes_menos`), the year and the list set it, and both mark the trial balance out of date.
// Bound to its own period it moves only itself; read-only it shows the session's.
class PeriodBar : public QWidget
{
    Q_OBJECT

public:
    enum class Mode { Session, Own, ReadOnly };

    // `scope` is the screen whose Alt keys step the period.
    PeriodBar(Tfdmcnt &cnt, Mode mode, QWidget *scope, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }
    QString year() const { return m_year; }
    int period() const { return m_period; } // 0..13
    // Own mode: the bar's period (the others follow the session).
    void setPeriod(const QString &year, int period);

    void stepBack();
    void stepForward();

    QSpinBox *yearBox() const { return m_yearBox; }
    QComboBox *periodList() const { return m_list; }
    QToolButton *backButton() const { return m_back; }
    QToolButton *forwardButton() const { return m_forward; }

signals:
    void periodChanged(); // the bar's year or period moved

private:
    void show(const QString &year, int period);
    void pick(); // the year box or the list changed
    void followSession();

    Tfdmcnt &m_cnt;
    Mode m_mode;
    QString m_year;
    int m_period = 0;
    QSpinBox *m_yearBox;
    QComboBox *m_list;
    QLabel *m_readOnly;
    QToolButton *m_back, *m_forward;
    bool m_showing = false;
};

} // namespace forms
} // namespace kontavo
