#pragma once

#include <QFrame>

class QCheckBox;
class QPushButton;

namespace kontavo {

// The balancing-account check: a small panel over the client area. Verificar hands the
// account that posting balances against to the account ledger inquiry (the NIIF one when
// "Plan NIIF" is ticked) and hides the panel.
class DescuadresPanel : public QFrame
{
    Q_OBJECT

public:
    explicit DescuadresPanel(QWidget *parent = nullptr);

    void setColours(quint32 module, quint32 window);
    // Shows the panel centred at the top of `area` (in the parent's coordinates).
    void popUp(const QRect &area);

    bool niif() const;
    QCheckBox *niifBox() const { return m_niif; }
    QPushButton *verifyButton() const { return m_verify; }

    // The configuration key of the balancing account for each chart.
    static QString accountKey(bool niif);

signals:
    void verify(bool niif);

private:
    QCheckBox *m_niif;
    QPushButton *m_verify;
};

} // namespace kontavo
