#pragma once

#include "app/forms/cataloglist.h"

namespace kontavo::catalog {

// The company's statutory chart type from "TIPO DE PUC A UTILIZAR": 1 commercial, 2 official,
// 3 cooperative, 4 public services, 5 any other value.
int tipoPuc(const QString &setting);

// "Plan Unico de Cuentas": the statutory chart of the company's type, to choose the row a new
// account starts from (Enter) or to create the selected rows at once (F11).
class Tfpuc : public forms::CatalogList
{
    Q_OBJECT

public:
    Tfpuc(const ScreenContext &context, int chartType, QWidget *parent = nullptr);

    // F11: each selected statutory account is created (with the accounts above it).
    void crearSeleccionados();

    // Tells the user when the company's chart type is not shipped; null then.
    static QWidget *create(ScreenContext &context);

protected:
    void handBack(const QString &code) override;
};

} // namespace kontavo::catalog
