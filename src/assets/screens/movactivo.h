#pragma once

#include "app/forms/screen.h"

class QCheckBox;

namespace kontavo {
class DataGrid;
namespace forms {
class RecordsModel;
}
} // namespace kontavo

namespace kontavo::assets {

// "Movimiento por activo": the voucher lines naming the asset handed over by the list, of the
// statutory or ("Cuentas NIIF") the NIIF books, by date with their totals. F4, F8, Enter and a
// double click open the line's voucher.
class Tfmovactivo : public Screen
{
    Q_OBJECT

public:
    explicit Tfmovactivo(const ScreenContext &context, QWidget *parent = nullptr);

    QString codigo() const { return m_codigo; }
    QCheckBox *niif() const { return m_niif; }
    DataGrid *grid() const { return m_grid; }
    forms::RecordsModel *model() const { return m_model; }

    void lea();
    void SBConsultarClick();

protected:
    void activated() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_codigo;
    QCheckBox *m_niif;
    forms::RecordsModel *m_model;
    DataGrid *m_grid;
};

} // namespace kontavo::assets
