#pragma once

#include "app/forms/keybar.h"
#include "app/forms/screen.h"
#include "assets/model/deterioro.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kontavo {
class DataGrid;
namespace forms {
class AmountEdit;
class RecordsModel;
} // namespace forms
} // namespace kontavo

namespace kontavo::assets {

// "Nuevo valor activo": the asset's stored impairment tests above (F3 deletes the current one
// with its voucher, after a question) and a new test below, dated in the session's period on
// the day typed, valued from the NIIF books at that date. The recoverable value and the
// difference follow every input; type, prefix and number follow the numbering rules. F8
// attaches a PDF to the test, F2 stores it and closes, Esc drops it.
class Tfvalactivo : public Screen
{
    Q_OBJECT

public:
    explicit Tfvalactivo(const ScreenContext &context, QWidget *parent = nullptr);

    PruebaDeterioro &prueba() { return *m_prueba; }
    DataGrid *grid() const { return m_grid; }
    QLineEdit *dia() const { return m_dia; }
    QComboBox *tipo() const { return m_tipo; }
    QLineEdit *numero() const { return m_numero; }
    forms::AmountEdit *entrada(int i) const { return m_entradas[i]; }
    QLabel *resultado(const char *name) const;

    bool SBGrabarClick();
    void SBBorrarClick();
    void SBDocumentoClick();

protected:
    void placeWindow() override { placeCentred(); }
    void activated() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void lea();
    void muestre();
    void muestreNumeracion();
    void salgaDelDia();
    void entreATipo();

    PruebaDeterioro *m_prueba;
    forms::RecordsModel *m_model;
    DataGrid *m_grid;
    QLineEdit *m_dia, *m_numero, *m_concepto, *m_obs;
    QComboBox *m_tipo, *m_prefijo;
    forms::AmountEdit *m_entradas[4];
    QLabel *m_libros, *m_uso, *m_razonable, *m_recuperable, *m_diferencia, *m_documento;
    bool m_mostrando = false;
    bool m_empezada = false;
};

} // namespace kontavo::assets
