/*
 * Screen that edits an existing third party in the shared form, with default account boxes added
 * to the Contabilidad panel. It takes the NIT from ter().nit_a_editar, loads the record and binds
 * the form to it. Account boxes are checked through revise; '?' or a double click opens the
 * account list. The list's choice comes back in activated, which also reloads cities and countries
 * and applies a chosen city.
 */
#include "catalog/terceros/modtercero.h"

#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/session/dmter.h"
#include "catalog/terceros/columnas.h"
#include "catalog/terceros/formulario.h"
#include "catalog/terceros/tercero.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kontavo::catalog {

Tfmodtercero::Tfmodtercero(const ScreenContext &context, QWidget *parent) : Screen(context, parent)
{
    setWindowTitle(QStringLiteral("Modificar tercero"));
    m_ficha = new FichaTercero(dm(), ter(), FichaTercero::Modo::Modificar, this);
    // nit_a_editar is read and cleared before loading, so the value passed in is consumed.
    const QString nit = ter().nit_a_editar;
    ter().nit_a_editar.clear();
    m_ficha->cargar(nit);
    m_form = new FormularioTercero(dm(), *m_ficha, this);
    // Only the two Tercero account boxes get this screen's filter, so only they search on a double
    // click; the form's Enter filter stays on all of them.
    QGroupBox *accounts = m_form->agregueCuentas([this](QLineEdit *box, bool niif) { revise(box, niif); });
    for (QLineEdit *box : accounts->findChildren<QLineEdit *>())
        if (box->property("cuentaPropia").toBool())
            box->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_form, 1);
    m_modificado = new QLabel(this);
    m_modificado->setObjectName(QStringLiteral("modificado"));
    layout->addWidget(m_modificado);
    m_keys = new forms::KeyBar(this, this);
    m_keys->addKey(Qt::Key_F2, QStringLiteral("F2:Grabar"), [this] { SBGrabarClick(); });
    m_keys->addKey(Qt::Key_F7, QStringLiteral("F7:Contabilidad"), [this] { m_form->muestreContable(); });
    m_keys->addKey(Qt::Key_F6, QStringLiteral("F6:Sagrilaft"), [this] { m_form->muestreSagrilaft(); });
    // F8 passes the record's NIT through nit_a_editar, the same field this screen read on opening,
    // so the documents screen opens on the same third party.
    m_keys->addKey(Qt::Key_F8, QStringLiteral("F8:Doctos"), [this] {
        ter().nit_a_editar = m_ficha->texto(col::TERC_NIT);
        openScreen(screens::DocumentosTercero);
    });
    m_keys->addStretch();
    m_keys->addKey(Qt::Key_Escape, QStringLiteral("Esc:Cancelar"), [this] { closeScreen(); });
    layout->addWidget(m_keys);
    // F2 is enabled only with access to option kOpcionGrabar of the module.
    m_keys->setKeyEnabled(Qt::Key_F2, dm().valide_acceso(Tfdm::kModule, kOpcionGrabar));
    connect(m_form, &FormularioTercero::pidioCiudades, this, [this] { openScreen(screens::Ciudades); });
    connect(m_form, &FormularioTercero::pidioPaises, this, [this] { openScreen(screens::Paises); });
    // Without a loaded record the boxes stay as built and no modification stamp is shown.
    if (cargado()) {
        m_form->refresque();
        m_modificado->setText(QStringLiteral("Modificado: ") + m_ficha->ultimaModificacion());
    }
    setFocusProxy(m_form->caja(col::TERC_TIPOID));
}

bool Tfmodtercero::cargado() const
{
    return m_ficha->cargado();
}

bool Tfmodtercero::SBGrabarClick()
{
    // confirme runs first so the focused box's text is in the record. The form is refreshed
    // whether or not the save succeeded, and the stamp is updated only on success.
    m_form->confirme();
    const bool stored = m_ficha->grabar();
    m_form->refresque();
    if (stored)
        m_modificado->setText(QStringLiteral("Modificado: ") + m_ficha->ultimaModificacion());
    return stored;
}

void Tfmodtercero::revise(QLineEdit *box, bool niif)
{
    const QString text = box->text().trimmed();
    // Text starting with '?' is a search: the box goes back to the record's value, and the rest of
    // the text is sent to the list, so "?1105" searches for "1105".
    if (text.startsWith(u'?')) {
        box->setText(m_ficha->texto(box->objectName()));
        busque(box, niif, text.mid(1));
        return;
    }
    if (text.isEmpty())
        return;
    // A non-empty code failing the statutory or NIIF check is cleared, so the form's handler then
    // stores an empty account.
    const bool valid = niif ? cnt().valide_cuenta_niif(text) : cnt().valide_cuenta(text);
    if (!valid)
        box->clear();
}

void Tfmodtercero::busque(QLineEdit *box, bool niif, const QString &text)
{
    // The account list in selection mode; its choice comes back through codigo_seleccionado
    // when this screen is active again.
    m_esperando = box;
    cnt().codigo_seleccionado.clear();
    cnt().codigo_a_ubicar = text;
    dm().modo_mantenimiento = false;
    if (!openScreen(niif ? screens::CuentasNiif : screens::Cuentas)) {
        // When the list cannot open, the waiting state is undone and the user hears a beep.
        m_esperando = nullptr;
        cnt().codigo_a_ubicar.clear();
        dm().prompter().beep();
    }
}

void Tfmodtercero::activated()
{
    // Reloading both lists picks up changes made in the Ciudades or Paises screens.
    m_form->recarguePaises();
    m_form->recargueCiudades();
    if (!ter().ciudad_seleccionada.isEmpty()) {
        m_ficha->asigne(col::CIUD_COD, ter().ciudad_seleccionada);
        ter().ciudad_seleccionada.clear();
    }
    if (m_esperando) {
        const QString chosen = cnt().codigo_seleccionado;
        cnt().codigo_seleccionado.clear();
        // An empty choice (the list closed without picking) leaves the box as it was, but the
        // focus still returns to it.
        if (!chosen.isEmpty()) {
            m_esperando->setText(chosen);
            m_ficha->asigne(m_esperando->objectName(), chosen);
        }
        m_esperando->setFocus();
        m_esperando = nullptr;
    }
}

bool Tfmodtercero::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (auto *box = qobject_cast<QLineEdit *>(watched)) {
            // A double click searches with the box's current text, using the NIIF list when the
            // column name ends in "NIIF".
            busque(box, box->objectName().endsWith(QStringLiteral("NIIF")), box->text().trimmed());
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

} // namespace kontavo::catalog
