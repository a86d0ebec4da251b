#pragma once

#include "app/forms/batcheditor.h"

namespace kontavo::tax {

// "Tipos retención": the types of certificates received, each with the account where that
// withholding is booked. A row without its code is refused.
class Tftiporet : public forms::BatchEditor
{
    Q_OBJECT

public:
    explicit Tftiporet(const ScreenContext &context, QWidget *parent = nullptr);

protected:
    bool checkBatch() override;
    void placeWindow() override { placeCentred(); }
};

} // namespace kontavo::tax
