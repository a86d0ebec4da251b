/*
 * Declares the account form shared by the new-account and modify-account windows of both charts.
 * The form holds a CuentaEditor by value and keeps pointers to the input widgets it fills and
 * reads, and the public accessors hand those widgets out. Four thin subclasses each fix one chart
 * (statutory or international) and one editor mode in their constructor, so each window class
 * stands for exactly one of the four combinations.
 */
#pragma once

#include "app/forms/keybar.h"
#include "app/forms/screen.h"
#include "catalog/cuentas/cuentaeditor.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kontavo::forms {
class AmountEdit;
}

namespace kontavo::catalog {

// The new-account and modify-account window of either chart: a thin form over CuentaEditor.
class FormaCuenta : public Screen
{
    Q_OBJECT

public:
    // The plan selects which chart's tables and messages apply. The modo selects between creating
    // an account and modifying one.
    FormaCuenta(const ScreenContext &context, Plan plan, CuentaEditor::Modo modo, QWidget *parent = nullptr);

    CuentaEditor &editor() { return m_editor; }
    QLineEdit *codigoBox() const { return m_codigo; }
    QLineEdit *nombreBox() const { return m_nombre; }
    QCheckBox *terceroBox() const { return m_tercero; }
    QCheckBox *centroBox() const { return m_centro; }
    QCheckBox *retencionBox() const { return m_retencion; }
    forms::AmountEdit *porcentajeBox() const { return m_porcentaje; }
    forms::AmountEdit *baseBox() const { return m_base; }
    QLineEdit *equivalenciaBox() const { return m_equivalencia; }
    QLabel *modificadoLabel() const { return m_modificado; }
    forms::KeyBar *keys() const { return m_keys; }

    bool grabar();
    // F5 of the new-account window: the statutory chart picker, modally.
    void abrirPuc();

protected:
    // The form is placed centred, while the lists in the other files use their own placement.
    void placeWindow() override { placeCentred(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mostrar(const CuentaDatos &d);
    void take();
    void codigoEditado();
    void buscarEquivalencia();

    CuentaEditor m_editor;
    bool m_nueva;
    bool m_showing = false;
    QLineEdit *m_codigo, *m_nombre;
    QCheckBox *m_tercero, *m_centro, *m_retencion;
    forms::AmountEdit *m_porcentaje, *m_base;
    QComboBox *m_tipo;
    // These pointers, unlike the ones declared above, carry null initializers, so any read before
    // they are assigned sees null instead of an indeterminate value.
    QLineEdit *m_ajuste = nullptr, *m_correccion = nullptr, *m_equivalencia = nullptr;
    QLabel *m_nombreEquivalencia = nullptr;
    QRadioButton *m_activa = nullptr, *m_inactiva = nullptr;
    QLabel *m_modificado = nullptr;
    forms::KeyBar *m_keys;
};

// Statutory chart, new account. The remaining three subclasses differ only in the plan and modo
// they pass to the base constructor.
class Tfnvacuenta : public FormaCuenta
{
    Q_OBJECT
public:
    explicit Tfnvacuenta(const ScreenContext &c, QWidget *parent = nullptr)
        : FormaCuenta(c, Plan::statutory(), CuentaEditor::Modo::Nueva, parent)
    {
    }
};

class Tfmodcuenta : public FormaCuenta
{
    Q_OBJECT
public:
    explicit Tfmodcuenta(const ScreenContext &c, QWidget *parent = nullptr)
        : FormaCuenta(c, Plan::statutory(), CuentaEditor::Modo::Modificar, parent)
    {
    }
};

class Tfnvacuentaniif : public FormaCuenta
{
    Q_OBJECT
public:
    explicit Tfnvacuentaniif(const ScreenContext &c, QWidget *parent = nullptr)
        : FormaCuenta(c, Plan::international(), CuentaEditor::Modo::Nueva, parent)
    {
    }
};

class Tfmodcuentaniif : public FormaCuenta
{
    Q_OBJECT
public:
    explicit Tfmodcuentaniif(const ScreenContext &c, QWidget *parent = nullptr)
        : FormaCuenta(c, Plan::international(), CuentaEditor::Modo::Modificar, parent)
    {
    }
};

} // namespace kontavo::catalog
