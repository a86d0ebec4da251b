#pragma once

#include "app/forms/screen.h"
#include "app/report/reportui.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace kontavo::forms {
class KeyBar;
}

namespace kontavo::vouchers {

// "Impresión masiva comprobantes": the vouchers of a type and prefix between two numbers, in
// number order, one print run each. With "PREVISUALIZAR IMPRESION DE DOCUMENTOS" at "SI" every
// run asks "Opciones de impresión" (cancelling stops the range); otherwise each voucher goes
// straight to the printer. Esc while printing stops after the current voucher.
class Tfimprmasiva : public Screen
{
    Q_OBJECT

public:
    // Sends a document straight to a printer; `impresora` is the one the format proposes.
    using Directo = std::function<void(const report::Document &documento, const QString &impresora)>;

    explicit Tfimprmasiva(const ScreenContext &context, QWidget *parent = nullptr);

    void setTipo(const QString &tipo);
    void setPrefijo(const QString &prefijo);
    void setRango(const QString &desde, const QString &hasta);
    // Prints the range; returns how many vouchers were printed.
    int imprima(bool generico = false);

    void setReportHooks(report::ReportUiHooks hooks) { m_hooks = std::move(hooks); }
    void setDirecto(Directo directo) { m_directo = std::move(directo); }
    QString progreso() const;

protected:
    void placeWindow() override { placeCentred(); }

private:
    void cargue_prefijos();
    void salga();

    QComboBox *m_tipo, *m_prefijo;
    QLineEdit *m_desde, *m_hasta;
    QLabel *m_progreso;
    forms::KeyBar *m_teclas;
    report::ReportUiHooks m_hooks;
    Directo m_directo;
    bool m_imprimiendo = false;
    bool m_detener = false;
};

} // namespace kontavo::vouchers
