#pragma once

#include "app/forms/keybar.h"
#include "app/forms/screen.h"

class QLabel;

namespace kontavo::catalog {

class FichaTercero;
class FormularioTercero;

// "Nuevo tercero": third parties entered one after another; proposed by a caller (a NIT in
// nit_seleccionado), it returns the stored NIT there and closes.
class Tfnvotercero : public Screen
{
    Q_OBJECT

public:
    explicit Tfnvotercero(const ScreenContext &context, QWidget *parent = nullptr);

    FichaTercero &ficha() const { return *m_ficha; }
    FormularioTercero &formulario() const { return *m_form; }
    bool modoRetorno() const { return m_retorno; }

    bool SBGrabarClick();
    void SBCancelarClick();

protected:
    void activated() override;
    void placeWindow() override { placeCentred(); }

private:
    void empiece();

    FichaTercero *m_ficha;
    FormularioTercero *m_form;
    forms::KeyBar *m_keys;
    bool m_retorno = false;
};

} // namespace kontavo::catalog
