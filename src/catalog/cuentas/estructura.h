#pragma once

#include "app/forms/batcheditor.h"

namespace kontavo::catalog {

// "Estructura contable": the digits of each level of the account code, edited in place. It can
// be saved only while the chart has no account (the database refuses it too).
class Tfestructura : public forms::BatchEditor
{
    Q_OBJECT

public:
    explicit Tfestructura(const ScreenContext &context, QWidget *parent = nullptr);

protected:
    void placeWindow() override { placeCentred(); }
};

} // namespace kontavo::catalog
