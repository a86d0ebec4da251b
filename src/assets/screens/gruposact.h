#pragma once

#include "app/forms/batcheditor.h"

namespace kontavo::assets {

// "Grupos de activos": the groups above (code, name, lives, depreciable, method chosen from the
// five) and the current group's subgroups below, edited in place and sent in one update by F2.
// "Selecciona" (or Enter on a subgroup) hands the subgroup's group and subgroup back.
class Tfgruposact : public forms::BatchEditor
{
    Q_OBJECT

public:
    explicit Tfgruposact(const ScreenContext &context, QWidget *parent = nullptr);

    void SBSeleccionaClick();
    static QString metodo(int tipo);

protected:
    void initRow(db::ClientDataSet &set, int row, bool detail) override;
    void activated() override;

private:
    bool m_modal;
};

} // namespace kontavo::assets
