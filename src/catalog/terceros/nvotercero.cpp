/*
 * The "Nuevo tercero" screen pairs a FichaTercero in Nuevo mode, which holds the row, with a
 * FormularioTercero, which shows it, and the key bar drives saving, cancelling and the form's
 * accounting and Sagrilaft panels. The constructor starts a blank row. If ter().nit_seleccionado
 * holds a proposed NIT, the constructor takes and clears it and switches to return mode: a
 * successful save then writes the stored NIT back into that field and closes, instead of starting
 * another row. activated() reloads the country and city lists and applies a city code left in
 * ciudad_seleccionada.
 */
#include "catalog/terceros/nvotercero.h"

#include "app/session/dm.h"
#include "app/session/dmter.h"
#include "catalog/terceros/columnas.h"
#include "catalog/terceros/formulario.h"
#include "catalog/terceros/tercero.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace kontavo::catalog {

Tfnvotercero::Tfnvotercero(const ScreenContext &context, QWidget *parent) : Screen(context, parent)
{
    setWindowTitle(QStringLiteral("Nuevo tercero"));
    m_ficha = new FichaTercero(dm(), ter(), FichaTercero::Modo::Nuevo, this);
    m_form = new FormularioTercero(dm(), *m_ficha, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_form, 1);
    m_keys = new forms::KeyBar(this, this);
    m_keys->addKey(Qt::Key_F2, QStringLiteral("F2:Grabar"), [this] { SBGrabarClick(); });
    m_keys->addKey(Qt::Key_F11, QStringLiteral("F11:Contabilidad"), [this] { m_form->muestreContable(); });
    m_keys->addKey(Qt::Key_F6, QStringLiteral("F6:Sagrilaft"), [this] { m_form->muestreSagrilaft(); });
    m_keys->addStretch();
    m_keys->addKey(Qt::Key_Escape, QStringLiteral("Esc:Cancelar"), [this] { SBCancelarClick(); });
    layout->addWidget(m_keys);
    connect(m_form, &FormularioTercero::pidioCiudades, this, [this] { openScreen(screens::Ciudades); });
    connect(m_form, &FormularioTercero::pidioPaises, this, [this] { openScreen(screens::Paises); });
    setFocusProxy(m_form->nit());

    // Must run before the proposed NIT is assigned, because nuevo() clears every value and would
    // wipe it.
    empiece();
    // A caller that proposes a NIT waits for it back.
    if (!ter().nit_seleccionado.isEmpty()) {
        const QString proposed = ter().nit_seleccionado;
        // Cleared at once so the proposal is consumed by this screen only; on save the stored NIT
        // goes back into the same field.
        ter().nit_seleccionado.clear();
        m_retorno = true;
        // Goes through asigne, so an already registered NIT is reported and blanked, and a
        // digits-only NIT gets its DV.
        m_ficha->asigne(col::TERC_NIT, proposed);
    }
}

void Tfnvotercero::empiece()
{
    m_ficha->nuevo();
    m_form->refresque();
    m_form->nit()->setFocus();
}

bool Tfnvotercero::SBGrabarClick()
{
    m_form->confirme();
    // A refused save leaves the ficha's values in place, including a recomposed name, so the form
    // is refreshed to show them.
    if (!m_ficha->grabar()) {
        m_form->refresque();
        return false;
    }
    if (m_retorno) {
        ter().nit_seleccionado = m_ficha->texto(col::TERC_NIT);
        closeScreen();
        return true;
    }
    // Outside return mode the screen restarts on a blank row for the next entry.
    empiece();
    return true;
}

void Tfnvotercero::SBCancelarClick()
{
    closeScreen();
}

void Tfnvotercero::activated()
{
    // Back from the cities or countries screen: they may have changed.
    m_form->recarguePaises();
    m_form->recargueCiudades();
    // The code goes through asigne so TERC_CIU gets the city's name; clearing it applies the
    // choice only once.
    if (!ter().ciudad_seleccionada.isEmpty()) {
        m_ficha->asigne(col::CIUD_COD, ter().ciudad_seleccionada);
        ter().ciudad_seleccionada.clear();
    }
}

} // namespace kontavo::catalog
