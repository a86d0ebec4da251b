#pragma once

#include "app/forms/screen.h"
#include "vouchers/model/busqueda.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kontavo {
class DataGrid;
namespace forms {
class KeyBar;
class RecordsModel;
} // namespace forms
} // namespace kontavo

namespace kontavo::vouchers {

// "Búsqueda de comprobantes": the criteria of `BusquedaComprobantes` typed from the keyboard and
// the vouchers found. The list stays empty until the first "Buscar"; every later activation
// re-reads it with the same statement and stays on the same voucher.
class Tfbuscompro : public Screen
{
    Q_OBJECT

public:
    explicit Tfbuscompro(const ScreenContext &context, QWidget *parent = nullptr);
    // The registry's factory: null when the user lacks option 31.
    static QWidget *create(ScreenContext &context);

    // Runs the criteria typed; the first voucher found becomes the current one.
    void busque();
    // ENCO_CONSEC of the current voucher; 0 when none.
    qint64 consecActual() const;
    // F3: the one delete of the current voucher, then the search again.
    void elimine();
    // F4 or a double click: the current voucher in the edit window.
    void modifique();
    DataGrid *grid() const { return m_grid; }
    forms::KeyBar *teclas() const { return m_teclas; }

protected:
    void activated() override;
    void placeWindow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void lea(const BusquedaComprobantes::Sentencia &sentencia, qint64 ubicar);
    CriteriosBusqueda criterios() const;

    BusquedaComprobantes m_busqueda;
    std::optional<BusquedaComprobantes::Sentencia> m_ultima; // the statement of the last "Buscar"
    QComboBox *m_tipo;
    QLineEdit *m_prefijo, *m_numero, *m_concepto, *m_referencia, *m_desde, *m_hasta;
    QPushButton *m_buscar;
    QCheckBox *m_filtros;
    forms::RecordsModel *m_filas;
    DataGrid *m_grid;
    forms::KeyBar *m_teclas;
};

} // namespace kontavo::vouchers
