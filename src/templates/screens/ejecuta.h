#pragma once

#include "app/forms/screen.h"

class QLabel;
class QLineEdit;

namespace kontavo {
namespace forms {
class KeyBar;
class PeriodBar;
} // namespace forms
} // namespace kontavo

namespace kontavo::templates {

// "Ejecutar registro automático": runs the automatic entry handed over by the list (the
// context's code) for the session's period. The number is the prefix's running number, typeable
// only when the prefix's PRCO_AUTO is "S". F2 writes the voucher in one transaction, then opens
// it in the edit window and shows the next number; the window stays open.
class Tfejecutaautomatico : public Screen
{
    Q_OBJECT

public:
    Tfejecutaautomatico(const ScreenContext &context, QWidget *parent = nullptr);
    // The registry's factory: null when the entry is gone (after telling so).
    static QWidget *create(ScreenContext &context);

    bool encontrado() const { return m_encontrado; }
    // F2: the identifier written, 0 when none.
    qint64 ejecute();
    QLineEdit *campo(const char *nombre) const;
    forms::KeyBar *teclas() const { return m_teclas; }

protected:
    void activated() override;
    void placeWindow() override { placeCentred(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void leaNumero();

    QString m_codigo, m_tipo, m_prefijo;
    bool m_encontrado = false;
    forms::PeriodBar *m_periodo;
    QLineEdit *m_registro, *m_nombre, *m_dia, *m_tipoNombre, *m_pref, *m_numero, *m_concepto, *m_referencia,
        *m_porcentaje;
    QLabel *m_estado;
    forms::KeyBar *m_teclas;
};

} // namespace kontavo::templates
