#pragma once

#include <QTimer>
#include <QWidget>

namespace kontavo {

// The splash window: shown at start and by "&Acerca de"; it closes and frees itself on the
// first tick of its one-second timer.
class Tfacercade : public QWidget
{
    Q_OBJECT

public:
    // Painted in the module colours (0xRRGGBB): `colour` above, `endColour` below.
    explicit Tfacercade(quint32 colour, quint32 endColour, QWidget *parent = nullptr);

    static constexpr int kWidth = 320;
    static constexpr int kHeight = 250;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
    QColor m_endColour;
    QTimer m_timer;
};

} // namespace kontavo
