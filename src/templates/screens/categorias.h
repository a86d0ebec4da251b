#pragma once

#include "app/forms/batcheditor.h"

namespace kontavo::templates {

// "Conceptos": the categories a voucher line may carry (CONCEPTO_CONTABLE), edited in place.
// Opened from a voucher or template grid to choose one, "Seleccionar" (Enter) hands the current
// category back in Tfdmcnt::categoria_seleccionada and closes. A refused save keeps the window
// open with its changes.
class Tfcategorias : public forms::BatchEditor
{
    Q_OBJECT

public:
    explicit Tfcategorias(const ScreenContext &context, QWidget *parent = nullptr);
    // The registry's factory: access option 91 from the menus.
    static QWidget *create(ScreenContext &context);

    void seleccione();

protected:
    void placeWindow() override { placeCentred(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_eligiendo = false;
};

} // namespace kontavo::templates
