// The edit window: one stored voucher in the entry window's layout.
#include "vouchers/screens/modcompro.h"

#include "app/db/dberror.h"
#include "app/forms/keybar.h"
#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "vouchers/model/columnas.h"
#include "vouchers/model/consultas.h"
#include "vouchers/model/lineasmodel.h"
#include "vouchers/screens.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace kontavo::vouchers {

namespace {

// Document types whose vouchers are not another document's posting.
bool esDocumentoDeModulo(int tipo)
{
    // Returns false for type 0 and for the two listed codes; for these, textoId shows only the Id.
    return tipo != 0 && tipo != 58 && tipo != 59;
}

} // namespace

// The voucher itself is not loaded here; create loads it after construction.
Tfmodcompro::Tfmodcompro(const ScreenContext &context, QWidget *parent)
    : Tfmovimiento(context, Modo::Edicion, parent)
{
    setObjectName(QStringLiteral("Tfmodcompro"));
    setWindowTitle(QStringLiteral("Editar comprobantes contables"));
}

QWidget *Tfmodcompro::create(ScreenContext &context)
{
    bool ok = false;
    // A code that is not a number leaves ok false and asks abraEdicion for voucher 0.
    const qint64 consec = context.code.toLongLong(&ok);
    auto *screen = new Tfmodcompro(context);
    // When the voucher cannot be opened, the half-built screen is deleted and the factory returns
    // null.
    if (!screen->m_v->abraEdicion(ok ? consec : 0)) {
        delete screen;
        return nullptr;
    }
    // The save right comes from module option 30. It is set before prepare and muestreEstado,
    // which read it to label and enable F2.
    screen->m_v->setDerechoGrabar(context.dm.valide_acceso(Tfdm::kModule, 30));
    screen->prepare();
    screen->muestreEstado();
    screen->m_concepto->setFocus();
    return screen;
}

void Tfmodcompro::muestreEstado()
{
    // Both sets locked, or a module's lines kept: F2 prints. Without option 30 it is quiet.
    QPushButton *f2 = m_teclas->button(Qt::Key_F2);
    // soloImprime relabels the same key, and grabe follows the same flag to decide between saving
    // and printing.
    f2->setText(m_v->soloImprime() ? QStringLiteral("F2:Imprime") : QStringLiteral("F2:Grabar"));
    m_teclas->setKeyEnabled(Qt::Key_F2, m_v->derechoGrabar());
    m_id->setText(textoId());
    // Each tab gets its own modification text and its own locked state, since the two books can be
    // locked independently.
    for (Pestana &t : m_tab) {
        t.modificado->setText(textoModificado(t.juego));
        // A locked set says so, and its grid takes no typing.
        const bool locked = m_v->bloqueado(t.juego);
        t.grid->view()->setEditTriggers(locked ? QAbstractItemView::NoEditTriggers
                                               : QAbstractItemView::AnyKeyPressed);
        t.grid->view()->setToolTip(locked ? QStringLiteral("Solo consulta: los movimientos de este libro "
                                                           "no se pueden modificar.")
                                          : QString());
    }
}

QString Tfmodcompro::textoId() const
{
    QString text = QStringLiteral("Id: ") + QString::number(m_v->consec());
    const int tipo = m_v->encabezado(col::ENCO_TIPOREF).toInt();
    const qint64 id = m_v->encabezado(col::ENCO_IDREF).toLongLong();
    // With no type, a module type of 0 or a zero id, only "Id: n" is shown.
    if (!esDocumentoDeModulo(tipo) || id == 0)
        return text;
    QString prefix, number;
    // numero_documento fills prefix and number through its reference arguments.
    cnt().numero_documento(tipo, id, prefix, number);
    QString shortName;
    try {
        // A failed name lookup is reported and leaves shortName empty, and the text is still built
        // without it.
        shortName = ConsultasComprobante(dm().kontavo()).nombreCortoDocumento(tipo);
    } catch (const db::DbError &e) {
        dm().ManejarError(nullptr, e);
    }
    // For consec 120, prefix "A " and number " 35", this yields "Id: 120 Original:" followed by
    // the short name, " A 35".
    return text + QStringLiteral(" Original:") + shortName + u' ' + prefix.trimmed() + u' ' + number.trimmed();
}

QString Tfmodcompro::textoModificado(Juego juego) const
{
    try {
        // The modification history is read from the NIIF registry for the NIIF tab and from the
        // voucher registry for the other.
        const auto m = ConsultasComprobante(dm().kontavo())
                           .ultimaModificacion(juego == Juego::Niif ? ConsultasComprobante::kRegistroNiif
                                                                    : ConsultasComprobante::kRegistroComprobante,
                                               m_v->consec());
        return QStringLiteral("Modificado: ") + m.texto();
    } catch (const db::DbError &e) {
        dm().ManejarError(nullptr, e);
        // On a database error the label keeps its prefix with nothing after it.
        return QStringLiteral("Modificado: ");
    }
}

void Tfmodcompro::grabe()
{
    // Without option 30, F2 is disabled and any call still does nothing.
    if (!m_v->derechoGrabar())
        return;
    const qint64 consec = m_v->consec();
    if (m_v->soloImprime()) {
        // When nothing may be written, F2 prints the stored voucher as it is and closes without
        // saving.
        imprima_comprobante(*this, consec);
        cierre();
        return;
    }
    // Cells and header fields still being edited are committed first, so the save includes them.
    tomeCampoActual();
    if (m_v->grabe() <= 0)
        return; // told why; the changes stay on screen
    // The consec read before the save is the one printed, since an edited voucher keeps its
    // identifier.
    imprima_comprobante(*this, consec);
    cierre();
}

void Tfmodcompro::borreComprobante()
{
    // Refused, the window stays open with its changes; without the right it closes.
    if (elimine_comprobante(*this, m_v->consec()))
        cierre();
}

void Tfmodcompro::cierre()
{
    // Every close that goes through cierre marks the session balance as out of date.
    cnt().balance_desactualizado = true;
    // m_cerrando stops closeEvent from asking the discard question again on a voucher that was
    // just saved or deleted.
    m_cerrando = true;
    closeScreen();
}

} // namespace kontavo::vouchers
