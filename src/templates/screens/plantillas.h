#pragma once

#include "templates/model/plantilla.h"
#include "vouchers/screens/movimiento.h"

namespace kontavo::templates {

// "Plantillas" (a new template each time one is saved) and "Editar plantillas" (one stored
// template, by its identifier as the context's code): the header's type, prefix, concept and
// reference over the entry window's two tabs of lines, typed through a voucher that writes
// nothing itself, so every line rule is the voucher's. F2 writes header and both sets at once.
class Tfplantillas : public vouchers::Tfmovimiento
{
    Q_OBJECT

public:
    // `id` 0: the new-template window.
    Tfplantillas(const ScreenContext &context, qint64 id, QWidget *parent = nullptr);
    // The registry's factories: the new window (option 40) and the edit window (null when the
    // template is gone, after telling so).
    static QWidget *createNueva(ScreenContext &context);
    static QWidget *createEdicion(ScreenContext &context);

    qint64 id() const { return m_id; }
    // The template as the window holds it now.
    Plantilla plantillaActual() const;
    // "F3:Borrar" of the edit window.
    void borre();

protected:
    void grabe() override;
    void cancele() override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool cargue();
    void empieceNueva(const QString &tipo);
    bool postePendientes();
    bool puedeSalir();
    static QString huella(const Plantilla &p);

    qint64 m_id = 0;
    QString m_original; // what the template held when opened, to tell a change
    bool m_saliendo = false;
};

} // namespace kontavo::templates
