/*
 * Implements the template windows on top of the voucher entry window. The constructor hides every
 * header field except type, prefix, reference and concept. The two factories build either a new
 * window or an edit window, and cargue passes a stored template through aplique_plantilla so its
 * lines go through the voucher's line rules. plantillaActual reads the window back into a
 * Plantilla, and huella turns that into a text whose comparison with m_original shows whether
 * anything changed. grabe, cancele, closeEvent and borre share m_saliendo, so a close the code
 * starts itself is not asked about a second time.
 */
#include "templates/screens/plantillas.h"

#include "app/forms/amountedit.h"
#include "app/forms/keybar.h"
#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "vouchers/model/columnas.h"
#include "vouchers/model/lineasmodel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace kontavo::templates {

namespace {

// The access option checked before a new-template window is built; the edit window's factory
// checks no option here.
constexpr int kOpcionCrear = 40;
// Asked before leaving a window whose template has unsaved work; a yes loses it.
const QString kSalir = QStringLiteral("Desea salir de la plantilla y perder los movimientos que no ha grabado?");

} // namespace

Tfplantillas::Tfplantillas(const ScreenContext &context, qint64 id, QWidget *parent)
    : Tfmovimiento(context, Modo::Plantilla, parent), m_id(id)
{
    // A positive id marks the edit window, and the object name and title follow from it.
    setObjectName(id > 0 ? QStringLiteral("Tfeditplantillas") : QStringLiteral("Tfplantillas"));
    setWindowTitle(id > 0 ? QStringLiteral("Editar plantillas") : QStringLiteral("Plantillas"));
    m_v->setSoloLineas(true);
    // A template has no date, number, third party or remarks: only type, prefix, reference and
    // concept stay in the header.
    const QList<QWidget *> ocultos = {m_ano,       m_mes,    m_dia,   m_numero,        m_anterior,
                                      m_siguiente, m_buscar, m_plantilla, m_descontable, m_filtro,
                                      m_monto,     m_nit,    m_nombre, m_mandanteLabel, m_mandante,
                                      m_nombreMandante, m_obs, m_niif};
    for (QWidget *w : ocultos)
        w->hide();
    const QStringList ocultas = {QStringLiteral("Día:"), QStringLiteral("Número:"), QStringLiteral("Monto:"),
                                 QStringLiteral("Tercero:"), QStringLiteral("Observac:"), QStringLiteral("Mandante:")};
    // Labels are matched by their exact text, so a label whose text differs from these entries
    // stays visible.
    for (QLabel *l : findChildren<QLabel *>())
        if (ocultas.contains(l->text()))
            l->hide();
    // Only the four header fields left visible are kept in m_orden.
    m_orden = {m_tipo, m_prefijo, m_referencia, m_concepto};
    // The Descontable column is hidden in the grid of both tabs, matching the hidden deductible
    // field of the header.
    for (Pestana &t : m_tab)
        t.grid->view()->setColumnHidden(vouchers::LineasModel::Descontable, true);
    // Delete is offered only in the edit window, because a new template has no stored identifier
    // yet.
    if (id > 0)
        m_teclas->addKey(0, QStringLiteral("F3:Bo&rrar"), [this] { borre(); });
}

QWidget *Tfplantillas::createNueva(ScreenContext &context)
{
    // Without option 40 the user is told, and the registry gets null instead of a window.
    if (!context.dm.valide_acceso(Tfdm::kModule, kOpcionCrear)) {
        context.dm.acceso_denegado();
        return nullptr;
    }
    auto *screen = new Tfplantillas(context, 0);
    // An empty type leaves the voucher's own default type in place.
    screen->empieceNueva(QString());
    screen->m_tipo->setFocus();
    return screen;
}

QWidget *Tfplantillas::createEdicion(ScreenContext &context)
{
    // The context's code is read as the stored template's identifier.
    auto *screen = new Tfplantillas(context, context.code.toLongLong());
    // A failed load has already told the user, so the half-built window is deleted and the
    // registry gets null.
    if (!screen->cargue()) {
        delete screen;
        return nullptr;
    }
    screen->m_tipo->setFocus();
    return screen;
}

void Tfplantillas::empieceNueva(const QString &tipo)
{
    m_v->nuevo();
    if (!tipo.isEmpty())
        m_v->setTipo(tipo);
    for (Pestana &t : m_tab) {
        t.difDebito->clear();
        t.difCredito->clear();
    }
    prepare();
    // The fingerprint of the blank template is kept here, although puedeSalir counts lines for a
    // new window instead of comparing fingerprints.
    m_original = huella(plantillaActual());
}

bool Tfplantillas::cargue()
{
    Plantilla p;
    try {
        p = Plantillas::lea(dm().kontavo(), m_id);
    } catch (const db::DbError &e) {
        dm().ENoManejada(e);
        return false;
    }
    // A read template with id 0 means no stored row was found.
    if (p.id == 0) {
        dm().mostrar_error(kPlantillaNoEncontrada);
        return false;
    }
    m_v->nuevo();
    if (!p.tipo.isEmpty())
        m_v->setTipo(p.tipo);
    if (!p.prefijo.isEmpty())
        m_v->setPrefijo(p.prefijo);
    // The concept is cleared before the template's own values are applied to the header.
    m_v->setEncabezado(col::ENCO_CONCEPTO, QString());
    // The stored lines come in through the line rules, keeping their numbers and categories.
    if (!aplique_plantilla(dm(), *m_v, p, true, true))
        return false;
    prepare();
    // The fingerprint is taken after prepare, so it matches what the window shows; any later
    // difference counts as a change.
    m_original = huella(plantillaActual());
    return true;
}

Plantilla Tfplantillas::plantillaActual() const
{
    Plantilla p;
    p.id = m_id;
    p.tipo = m_v->encabezado(col::TICO_COD).toString().trimmed();
    p.prefijo = m_v->encabezado(col::PRCO_PREF).toString().trimmed();
    p.concepto = m_v->encabezado(col::ENCO_CONCEPTO).toString().trimmed();
    p.referencia = m_v->encabezado(col::ENCO_REFER).toString().trimmed();
    tome_lineas(*m_v, p);
    return p;
}

// Every saved field goes into the text, and each line carries its set number (0 or 1), so moving a
// line between sets changes the result. Fields are joined by 0x1F and lines by 0x1E. Amounts are
// written with two decimals and the percentage with four, so equal values always give equal text.
QString Tfplantillas::huella(const Plantilla &p)
{
    QStringList out{p.tipo, p.prefijo, p.concepto, p.referencia};
    for (int j = 0; j < 2; ++j)
        for (const LineaPlantilla &l : p.lineas[j])
            out << QStringList{QString::number(j), QString::number(l.item), l.cuenta, l.nit, l.proyecto, l.centro,
                               l.concepto, l.referencia, l.articulo, l.categoria, l.debitos.toString(2),
                               l.creditos.toString(2), l.base.toString(2), l.porcentaje.toString(4)}
                       .join(u'\x1f');
    return out.join(u'\x1e');
}

// The lines being typed are posted (one without account is dropped); a refused one stays open.
bool Tfplantillas::postePendientes()
{
    // The text of the focused field is taken into the voucher first, so it is part of what gets
    // posted.
    tomeCampoActual();
    // Both sets are checked in turn; the first refusal switches to its tab and stops the save.
    for (Juego juego : {Juego::Dec2649, Juego::Niif}) {
        const int row = m_v->lineaEditada(juego);
        if (row >= 0 && !m_v->posteLinea(juego, row)) {
            m_pestanas->setCurrentIndex(int(juego));
            return false;
        }
    }
    return true;
}

void Tfplantillas::grabe()
{
    if (!postePendientes())
        return;
    const Plantilla p = plantillaActual();
    // Plantillas::grabe reports its own failure and then returns 0 or less.
    const qint64 id = Plantillas(dm()).grabe(p);
    if (id <= 0)
        return; // told; the template stays on screen
    // An edited template closes once saved, and m_saliendo makes closeEvent skip the leave
    // question.
    if (m_id > 0) {
        m_saliendo = true;
        closeScreen();
        return;
    }
    // The next template proposes the type just saved.
    empieceNueva(p.tipo);
    m_referencia->setFocus();
}

bool Tfplantillas::puedeSalir()
{
    const Plantilla p = plantillaActual();
    // An edit window compares fingerprints, while a new window counts only lines, so a header
    // typed without any lines leaves without asking.
    const bool cambio = m_id > 0 ? huella(p) != m_original : (!p.lineas[0].isEmpty() || !p.lineas[1].isEmpty());
    return !cambio || dm().prompter().question(kSalir);
}

void Tfplantillas::cancele()
{
    Pestana &t = visible();
    // In a grid, Esc first cancels the line being typed.
    if (enGrid(QApplication::focusWidget()) && m_v->lineaEditada(t.juego) >= 0) {
        canceleLinea(t);
        return;
    }
    if (!puedeSalir())
        return;
    m_saliendo = true;
    closeScreen();
}

void Tfplantillas::closeEvent(QCloseEvent *event)
{
    // A close started by grabe, cancele or borre has already passed this check; any other close,
    // such as from the title bar, asks here.
    if (!m_saliendo && !puedeSalir()) {
        event->ignore();
        return;
    }
    m_saliendo = true;
    Screen::closeEvent(event);
}

void Tfplantillas::borre()
{
    // m_id 0 is the new window, which has nothing stored to delete.
    if (m_id <= 0 ||
        !dm().prompter().question(QStringLiteral("Desea borrar definitivamente la plantilla ") + QString::number(m_id) +
                                  u'?'))
        return;
    // If the delete fails, the window stays open with the template unchanged.
    if (!Plantillas(dm()).borre(m_id, false))
        return;
    m_saliendo = true;
    closeScreen();
}

} // namespace kontavo::templates
