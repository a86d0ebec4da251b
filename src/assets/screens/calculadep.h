#pragma once

#include "app/forms/screen.h"
#include "assets/model/depreciacion.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;

namespace kontavo {
class DataGrid;
namespace forms {
class KeyBar;
}
} // namespace kontavo

namespace kontavo::assets {

class NumeracionBox;

// "Cálculo depreciación": a new run in the session's period. "F2:Grabar" asks the database which
// assets by production are due; with none the run is stored at once, otherwise the panel
// "Activos a depreciar en unidades/horas producción" asks their units and "Continuar" stores the
// run with them. A refusal keeps everything typed. Also the base of "Baja de activo".
class Tfcalculadep : public Screen
{
    Q_OBJECT

public:
    explicit Tfcalculadep(const ScreenContext &context, QWidget *parent = nullptr);

    Depreciacion &corrida() { return *m_corrida; }
    QLineEdit *dia() const { return m_dia; }
    QLineEdit *concepto() const { return m_concepto; }
    QLineEdit *referencia() const { return m_referencia; }
    NumeracionBox *numeracion() const { return m_numeracion; }
    QGroupBox *panelUnidades() const { return m_panel; }
    DataGrid *gridUnidades() const { return m_grid; }
    QLabel *aviso() const { return m_aviso; }

    bool SBGrabarClick();    // F2
    bool SBContinuarClick(); // "Continuar" of the units panel

protected:
    Tfcalculadep(const ScreenContext &context, Depreciacion::Tipo tipo, QWidget *parent);
    void placeWindow() override { placeCentred(); }
    void activated() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The row the screens add between the voucher and the concept (scope or asset).
    QWidget *cuerpo() const { return m_cuerpo; }
    QLabel *etiqueta() const { return m_etiqueta; }
    bool almacene();

private:
    void construya();
    void salgaDelDia();
    void muestreUnidades();
    void tomeUnidades();

    Depreciacion *m_corrida;
    QLineEdit *m_dia, *m_concepto, *m_referencia;
    NumeracionBox *m_numeracion;
    QButtonGroup *m_alcance = nullptr;
    QWidget *m_cuerpo, *m_principal;
    QLabel *m_etiqueta;
    forms::KeyBar *m_keys;
    QGroupBox *m_panel;
    DataGrid *m_grid;
    QStandardItemModel *m_unidades;
    QLabel *m_aviso;
    bool m_empezada = false;
};

// "Baja de activo": the header of a run with the asset to retire, handed over by the list.
class Tfbajaactivo : public Tfcalculadep
{
    Q_OBJECT

public:
    explicit Tfbajaactivo(const ScreenContext &context, QWidget *parent = nullptr);
    QLineEdit *activo() const { return m_activo; }

private:
    void muestreActivo();
    QLineEdit *m_activo;
    QLabel *m_descripcion;
};

} // namespace kontavo::assets
