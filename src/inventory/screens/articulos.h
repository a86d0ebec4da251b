#pragma once

#include "app/forms/cataloglist.h"

namespace kontavo::inventory {

// "Artículos del inventario": the article register the accounting screens open from their
// article boxes (a modal choice) and from the new-account window (a document window). F5 and F4
// open the new and modify windows (modally when the register itself is a choice), F3 deletes,
// "Selecciona" (Enter) hands the code back in activo_seleccionado and closes.
class Tfarticulos : public forms::CatalogList
{
    Q_OBJECT

public:
    explicit Tfarticulos(const ScreenContext &context, QWidget *parent = nullptr);

    void nuevo();
    void eliminar();

protected:
    void modify() override;
    void handBack(const QString &code) override;
    void activated() override;

private:
    void abra(const char *screen);
    void ubiqueGrabado();
};

} // namespace kontavo::inventory
