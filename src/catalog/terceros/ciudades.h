#pragma once

#include "app/forms/batcheditor.h"

namespace kontavo::catalog {

// "Ciudades": the municipalities edited in place; "F5:Selecciona" hands the current one to
// the screen that opened it.
class Tfciudades : public forms::BatchEditor
{
    Q_OBJECT

public:
    explicit Tfciudades(const ScreenContext &context, QWidget *parent = nullptr);
    void SBSeleccionaClick();

protected:
    void initRow(db::ClientDataSet &set, int row, bool detail) override;
    void placeWindow() override { placeAsList(); }
};

// "Paises": the countries edited in place.
class Tfpaises : public forms::BatchEditor
{
    Q_OBJECT

public:
    explicit Tfpaises(const ScreenContext &context, QWidget *parent = nullptr);

protected:
    void placeWindow() override { placeCentred(); }
};

} // namespace kontavo::catalog
