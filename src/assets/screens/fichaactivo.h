#pragma once

#include "app/forms/keybar.h"
#include "app/forms/screen.h"
#include "assets/model/activo.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace kontavo::forms {
class AmountEdit;
}

namespace kontavo::assets {

class PanelCentros;

// The asset's record, new or modified: identification above, the statutory fields on the tab
// "Dec. 2349" and the international ones on "NIIF". Double-clicking an account box (or F9 on
// the visible tab) opens the chart of that box; the button beside the group opens the groups
// screen, whose chosen subgroup comes back with its group. F2 stores and closes, Esc drops.
class FormaActivo : public Screen
{
    Q_OBJECT

public:
    FormaActivo(const ScreenContext &context, FichaActivo::Modo modo, QWidget *parent = nullptr);

    FichaActivo &ficha() { return *m_ficha; }
    QTabWidget *tabs() const { return m_tabs; }
    QLineEdit *edit(const QString &campo) const { return m_edits.value(campo); }
    QComboBox *grupo() const { return m_grupo; }
    QComboBox *subgrupo() const { return m_subgrupo; }
    QLabel *valorActual() const { return m_valorActual; }
    PanelCentros *centros() const { return m_centros; }

    bool SBGrabarClick();
    // Opens the chart of an account box and puts the chosen code in it.
    void busqueCuenta(const QString &campo);
    void abraGrupos();
    // The modify screen's keys: centre shares, impairment test (right 174) and documents.
    void SBCentrosClick();
    void SBValorClick();
    void SBDocumentosClick();

protected:
    void placeWindow() override { placeCentred(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

    forms::KeyBar *m_keys;
    FichaActivo *m_ficha;
    PanelCentros *m_centros = nullptr;

private:
    QWidget *identificacion();
    QWidget *pestanaDecreto();
    QWidget *pestanaNiif();
    QLineEdit *texto(const QString &campo, int length);
    QWidget *cuenta(const QString &campo, bool niif);
    void muestre();
    void llenaGrupos();
    void llenaSubgrupos();
    void escape();
    void f2();

    QHash<QString, QLineEdit *> m_edits;
    QHash<QString, bool> m_niif; // account boxes: which chart
    QHash<QString, QLabel *> m_nombres;
    QHash<QString, forms::AmountEdit *> m_montos;
    QHash<QString, QCheckBox *> m_checks;
    QDateEdit *m_ingreso, *m_garantia;
    QPlainTextEdit *m_obs;
    QComboBox *m_grupo, *m_subgrupo;
    QTabWidget *m_tabs;
    QLabel *m_valorActual = nullptr;
    QWidget *m_unidades = nullptr;
    bool m_mostrando = false;
};

// "Nuevo Activo".
class Tfnvoactivo : public FormaActivo
{
    Q_OBJECT

public:
    explicit Tfnvoactivo(const ScreenContext &context, QWidget *parent = nullptr);
};

// "Consultar Activo": the asset of activo_seleccionado, with its centre shares (F5), its
// impairment tests (F7, right 174) and its documents (F8).
class Tfedtactivo : public FormaActivo
{
    Q_OBJECT

public:
    explicit Tfedtactivo(const ScreenContext &context, QWidget *parent = nullptr);
    bool encontrado() const { return m_ficha->cargado(); }
    static QWidget *create(ScreenContext &context);
};

} // namespace kontavo::assets
