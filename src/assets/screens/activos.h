#pragma once

#include "app/forms/cataloglist.h"

namespace kontavo::assets {

// "Activos fijos": the register's list. In maintenance F3 deletes, F4 modifies, F5 creates and
// "F5.Deterioro" records an impairment test; opened for a choice (from voucher entry, posting
// or the opening balances) those buttons are hidden and "Selecciona" hands the code back in
// activo_seleccionado. F7 lists the depreciation runs, F6 retires the asset, F8 shows its
// movements and F9 prints the register.
class Tfactivos : public forms::CatalogList
{
    Q_OBJECT

public:
    explicit Tfactivos(const ScreenContext &context, QWidget *parent = nullptr);

    // The menu's way in checks right 171; a choice from another screen needs none.
    static QWidget *create(ScreenContext &context);

    void eliminar();
    void deterioro();

protected:
    void modify() override;
    void handBack(const QString &code) override;
    void clearHandOff() override;

private:
    void abra(const char *screen);
};

} // namespace kontavo::assets
