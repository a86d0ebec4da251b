#pragma once

#include "app/forms/cataloglist.h"

namespace kontavo::catalog {

// "Registro de Terceros": the list of third parties, in maintenance mode (from the menu) or
// to choose one (inactive third parties can never be chosen).
class Tfterceros : public forms::CatalogList
{
    Q_OBJECT

public:
    static constexpr int kOpcionNuevo = 10;
    static constexpr int kOpcionBorrar = 12;
    static forms::CatalogListSpec desc(bool selection);

    explicit Tfterceros(const ScreenContext &context, QWidget *parent = nullptr);

    void SBEliminarClick();
    void SBModificarClick();
    void SBNuevoClick();

protected:
    void modify() override { SBModificarClick(); }
    void handBack(const QString &code) override;
    void clearHandOff() override;
    void activated() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // codigo_a_ubicar names a third party by the start of its name, in any case.
    void ubiqueNombre(const QString &text);
};

} // namespace kontavo::catalog
