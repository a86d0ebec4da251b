#pragma once

#include "app/forms/batcheditor.h"
#include "app/forms/keybar.h"
#include "app/forms/recordsmodel.h"
#include "app/forms/screen.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;

namespace kontavo {
class DataGrid;
}

namespace kontavo::catalog {

// "Normas NIIF": the norms and, below, the current norm's articles, edited in place and sent
// in one batch ("F2:Modificar"); "Selecciona" or a double click hands the current article back.
class Tfnormas : public forms::BatchEditor
{
    Q_OBJECT

public:
    explicit Tfnormas(const ScreenContext &context, QWidget *parent = nullptr);
    // Stores what is pending, hands the current article back and closes.
    bool selecciona();

protected:
    void initRow(db::ClientDataSet &set, int row, bool detail) override;
    void activated() override;
    void placeWindow() override { placeAsList(); }
};

// "Normatividad asociada a la cuenta": the articles linked to one international account.
class Tfnormacuenta : public Screen
{
    Q_OBJECT

public:
    explicit Tfnormacuenta(const ScreenContext &context, QWidget *parent = nullptr);

    QString cuenta() const { return m_cuenta; }
    DataGrid *grid() const { return m_grid; }
    const forms::RecordsModel &rows() const { return *m_rows; }
    void releer();
    void eliminar();
    // Links an article to the account unless it is linked already.
    void vincular(int norma, int articulo);

protected:
    void activated() override;
    void placeWindow() override { placeCentred(); }

private:
    void mostrarTexto();

    QString m_cuenta;
    bool m_esperaArticulo = false;
    forms::RecordsModel *m_rows;
    DataGrid *m_grid;
    QPlainTextEdit *m_texto;
    forms::KeyBar *m_keys;
};

} // namespace kontavo::catalog
