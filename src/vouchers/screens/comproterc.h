#pragma once

#include "app/forms/keybar.h"
#include "app/forms/recordsmodel.h"
#include "app/forms/screen.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;

namespace kontavo {
class DataGrid;
}

namespace kontavo::vouchers {

// "Comprobantes tercero": the voucher lines of the third party handed over in nit_consulta
// (COMPROBANTES_TERCERO), within a date range and of one type or all, in either book.
class Tfcomproterc : public Screen
{
    Q_OBJECT

public:
    explicit Tfcomproterc(const ScreenContext &context, QWidget *parent = nullptr);

    QString nit() const { return m_nit; }
    DataGrid *grid() const { return m_grid; }
    const forms::RecordsModel &rows() const { return *m_model; }

    void lea();
    void SBEliminarClick();
    // ENCO_CONSEC of the current line's voucher; 0 when none.
    qint64 consecActual() const;

protected:
    void activated() override;
    void placeWindow() override { placeAsList(); }

private:
    QString m_nit;
    QDateEdit *m_desde;
    QDateEdit *m_hasta;
    QLineEdit *m_tipo;
    QCheckBox *m_niif;
    forms::RecordsModel *m_model;
    DataGrid *m_grid;
    forms::KeyBar *m_keys;
};

} // namespace kontavo::vouchers
