#pragma once

#include "vouchers/screens/movimiento.h"

namespace kontavo::vouchers {

// "Editar comprobantes contables": the entry window's layout over one stored voucher, opened by
// its identifier (the screen context's code). The lock dates and the owning module decide which
// line sets may change; F2 saves and hands the voucher to the print dialog, or only prints when
// nothing may be written; "F3:Borrar" is the one delete. Each save or delete closes the window.
class Tfmodcompro : public Tfmovimiento
{
    Q_OBJECT

public:
    explicit Tfmodcompro(const ScreenContext &context, QWidget *parent = nullptr);
    // The registry's factory: null when the voucher is gone (the user was told).
    static QWidget *create(ScreenContext &context);

    QString textoId() const;
    QString textoModificado(Juego juego) const;

protected:
    void grabe() override;
    void borreComprobante() override;
    void cambioDePestana() override { muestreEstado(); }

private:
    void muestreEstado();
    void cierre();
};

} // namespace kontavo::vouchers
