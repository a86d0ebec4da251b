/*
 * Prints one voucher, whose ENCO_CONSEC comes in the screen context's code. imprima asks
 * ImpresionComprobante for the document in the chosen book, with generico set for the F10 format.
 * When a document comes back, it is run through report::runDocument with the screen's hooks and
 * the printer the print data proposes. The screen closes after every attempt except one where
 * runDocument returns false.
 */
#include "vouchers/screens/imprcompro.h"

#include "app/forms/keybar.h"
#include "app/report/reporterror.h"
#include "app/session/dm.h"
#include "vouchers/model/impresion.h"

#include <QCheckBox>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

namespace kontavo::vouchers {

Tfimprcompro::Tfimprcompro(const ScreenContext &context, QWidget *parent)
    : Screen(context, parent), m_consec(context.code.toLongLong())
{
    setWindowTitle(QStringLiteral("Imprimir comprobante"));
    auto *texto = new QLabel(QStringLiteral("Prepare la impresora y presione Imprimir para generar el comprobante"), this);
    texto->setWordWrap(true);
    m_niif = new QCheckBox(QStringLiteral("Cuentas NIIF"), this);
    m_niif->setObjectName(QStringLiteral("CBNiif"));

    m_teclas = new forms::KeyBar(this, this);
    m_teclas->addKey(Qt::Key_F2, QStringLiteral("F2:Imprimir"), [this] { imprima(false); });
    m_teclas->addStretch();
    m_teclas->addKey(Qt::Key_Escape, QStringLiteral("Esc:Salir"), [this] { closeScreen(); });
    // Both the main Return key and the keypad Enter print with the normal format.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto *enter = new QShortcut(QKeySequence(key), this, [this] { imprima(false); });
        // WidgetWithChildrenShortcut makes these keys work only while focus is inside this screen.
        enter->setContext(Qt::WidgetWithChildrenShortcut);
    }
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this, [this] { imprima(true); });
    f10->setContext(Qt::WidgetWithChildrenShortcut);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(texto);
    layout->addWidget(m_niif);
    layout->addStretch();
    layout->addWidget(m_teclas);
    setMinimumWidth(360);
}

void Tfimprcompro::imprima(bool generico)
{
    // cerrar starts true, so a missing document and either caught error also close the screen;
    // only a false result from runDocument keeps it open.
    bool cerrar = true;
    try {
        ImpresionComprobante impresion(dm());
        const std::optional<report::Document> documento = impresion.documento(m_consec, m_niif->isChecked(), generico);
        if (documento)
            cerrar = report::runDocument(*documento, dm().prompter(), this, {}, m_hooks, impresion.impresora());
    } catch (const db::DbError &e) {
        dm().ManejarError(nullptr, e);
    } catch (const report::ReportError &e) {
        dm().ENoManejada(e);
    }
    if (cerrar)
        closeScreen();
}

} // namespace kontavo::vouchers
