#pragma once

#include <QHash>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kontavo {
class Tfdm;
}

namespace kontavo::catalog {

class FichaTercero;

// The boxes of a third party, bound to its record: each box hands what the user typed to the
// record (whose rules may change other boxes) and shows what the record holds. Shared by the
// new and the modify screens; the panels "Contabilidad" and "Sagrilaft" are shown on demand.
class FormularioTercero : public QWidget
{
    Q_OBJECT

public:
    FormularioTercero(Tfdm &dm, FichaTercero &ficha, QWidget *parent = nullptr);

    // Shows every box from the record (after a new row or a load).
    void refresque();
    // Reloads the cities or the countries (after their screens changed them).
    void recargueCiudades();
    void recarguePaises();
    // Hands the open box's text to the record (before a save).
    void confirme();

    QLineEdit *nit() const { return m_nit; }
    QWidget *caja(const QString &campo) const { return m_cajas.value(campo); }
    QGroupBox *panelContable() const { return m_contable; }
    QGroupBox *panelSagrilaft() const { return m_sagrilaft; }
    // The default accounts of the modify screen: ten boxes, statutory and international.
    QGroupBox *agregueCuentas(const std::function<void(QLineEdit *, bool niif)> &revisar);
    void muestreContable();
    void muestreSagrilaft();

signals:
    void pidioCiudades();
    void pidioPaises();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *texto(const QString &campo, int ancho);
    QLineEdit *monto(const QString &campo);
    QCheckBox *marca(const QString &campo, const QString &caption);
    void bindCombo(QComboBox *combo, const QString &campo);
    void muestre(const QString &campo);
    void tipoCambiado();
    QWidget *construyaPrincipal();
    QGroupBox *construyaContable();
    QGroupBox *construyaSagrilaft();

    Tfdm &m_dm;
    FichaTercero &m_ficha;
    QHash<QString, QWidget *> m_cajas;
    QLineEdit *m_nit = nullptr;
    QComboBox *m_tipo = nullptr, *m_ciudad = nullptr, *m_pais = nullptr, *m_concepto = nullptr;
    QRadioButton *m_activo = nullptr, *m_inactivo = nullptr;
    QGroupBox *m_contable = nullptr, *m_sagrilaft = nullptr, *m_cuentas = nullptr;
    bool m_mostrando = false;
};

} // namespace kontavo::catalog
