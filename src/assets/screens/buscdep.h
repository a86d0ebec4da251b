#pragma once

#include "app/forms/screen.h"

class QLineEdit;

namespace kontavo {
class DataGrid;
namespace forms {
class RecordsModel;
}
} // namespace kontavo

namespace kontavo::assets {

// "Depreciaciones": the runs and disposals ("Tipo"), by concept and from a date. F5 a new run,
// F4 its voucher in the edit window, F3 deletes it with its voucher after the question.
class Tfbuscdep : public Screen
{
    Q_OBJECT

public:
    explicit Tfbuscdep(const ScreenContext &context, QWidget *parent = nullptr);

    QLineEdit *concepto() const { return m_concepto; }
    QLineEdit *fecha() const { return m_fecha; }
    DataGrid *grid() const { return m_grid; }
    forms::RecordsModel *model() const { return m_model; }

    void busque();
    void SBNuevoClick();
    void SBModificarClick();
    void SBEliminarClick();

protected:
    void activated() override;

private:
    forms::RecordsModel *m_model;
    DataGrid *m_grid;
    QLineEdit *m_concepto, *m_fecha;
    QString m_orden = QStringLiteral("tico_cod desc, prco_pref desc, enco_numero desc");
};

} // namespace kontavo::assets
