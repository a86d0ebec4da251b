#pragma once

#include "app/forms/screen.h"
#include "app/report/reportui.h"

class QCheckBox;

namespace kontavo::forms {
class KeyBar;
}

namespace kontavo::vouchers {

// "Imprimir comprobante": the voucher handed over (the context's code, its ENCO_CONSEC) printed
// by the path its print data chooses, through "Opciones de impresión". F2 or Enter print, F10
// prints with the generic format "0000", Esc closes. It closes itself once the voucher was
// printed or could not be (no format); a cancelled options dialog leaves it open.
class Tfimprcompro : public Screen
{
    Q_OBJECT

public:
    explicit Tfimprcompro(const ScreenContext &context, QWidget *parent = nullptr);

    void imprima(bool generico = false);
    void setReportHooks(report::ReportUiHooks hooks) { m_hooks = std::move(hooks); }
    qint64 consec() const { return m_consec; }

private:
    qint64 m_consec = 0;
    QCheckBox *m_niif;
    forms::KeyBar *m_teclas;
    report::ReportUiHooks m_hooks;
};

} // namespace kontavo::vouchers
