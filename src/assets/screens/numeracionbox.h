#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace kontavo {
class Tfdm;
namespace catalog {
class Numerador;
}
} // namespace kontavo

namespace kontavo::assets {

// The voucher type, prefix and number boxes of a screen that books a request, following the
// numbering rules of its Numerador: entering the type with none proposes the first type, a type
// takes its first prefix (and its number when it is the only one, locking the prefix), a prefix
// takes its number, leaving the prefix with no number takes the proposal.
class NumeracionBox : public QWidget
{
    Q_OBJECT

public:
    NumeracionBox(Tfdm &dm, catalog::Numerador &numerador, QWidget *parent = nullptr);

    QComboBox *tipo() const { return m_tipo; }
    QComboBox *prefijo() const { return m_prefijo; }
    QLineEdit *numero() const { return m_numero; }
    // A number being typed counts before storing.
    void confirme();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void muestre();

    catalog::Numerador &m_n;
    QComboBox *m_tipo, *m_prefijo;
    QLineEdit *m_numero;
    bool m_mostrando = false;
};

} // namespace kontavo::assets
