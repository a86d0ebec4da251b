/*
 * Builds the new-account and modify-account window over a CuentaEditor that holds the data and
 * does the database work. Widgets push each edit into the editor, and the editor's cambiado signal
 * repaints every widget through mostrar. While mostrar runs, m_showing stops its programmatic
 * changes from echoing back through the toggled handlers. The international chart drops the
 * adjustment and equivalence rows, and modify mode adds the state buttons and audit line, so those
 * pointers are null when absent and each use tests them. Picking from other screens goes through
 * cnt().codigo_seleccionado, which is cleared around each modal run.
 */
#include "catalog/cuentas/formacuenta.h"

#include "app/forms/amountedit.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kontavo::catalog {

namespace {

// Maps combo index to the stored tipo letter, in the order the items are added: index 2, Cartera,
// stores C.
const QString kTipos = QStringLiteral("NICA");

QString title(Plan plan, CuentaEditor::Modo modo)
{
    // For example, modify mode on the international chart gives "Modificar cuenta NIIF".
    const QString base = modo == CuentaEditor::Modo::Nueva ? QStringLiteral("Nueva cuenta") : QStringLiteral("Modificar cuenta");
    return plan.niif ? base + QStringLiteral(" NIIF") : base;
}

} // namespace

FormaCuenta::FormaCuenta(const ScreenContext &context, Plan plan, CuentaEditor::Modo modo, QWidget *parent)
    : Screen(context, parent), m_editor(context.dm, context.cnt, plan, modo), m_nueva(modo == CuentaEditor::Modo::Nueva)
{
    setWindowTitle(title(plan, modo));
    // Gives Tfnvacuenta or Tfmodcuenta, with niif appended for the international chart.
    setObjectName(QStringLiteral("%1%2").arg(m_nueva ? QStringLiteral("Tfnvacuenta") : QStringLiteral("Tfmodcuenta"),
                                              plan.niif ? QStringLiteral("niif") : QString()));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);

    m_codigo = new QLineEdit(this);
    m_codigo->setObjectName(QStringLiteral("codigo"));
    m_codigo->setMaxLength(20);
    // The code keys the update in modify mode, so it can be typed only in new mode.
    m_codigo->setReadOnly(!m_nueva);
    form->addRow(QStringLiteral("&Código:"), m_codigo);
    m_nombre = new QLineEdit(this);
    m_nombre->setObjectName(QStringLiteral("nombre"));
    m_nombre->setMaxLength(120);
    m_nombre->setMinimumWidth(360);
    form->addRow(QStringLiteral("N&ombre:"), m_nombre);

    m_tercero = new QCheckBox(QStringLiteral("Maneja &terceros"), this);
    m_centro = new QCheckBox(QStringLiteral("Maneja centros de co&sto"), this);
    auto *flags = new QHBoxLayout;
    flags->addWidget(m_tercero);
    flags->addWidget(m_centro);
    flags->addStretch(1);
    form->addRow(QString(), flags);

    m_retencion = new QCheckBox(QStringLiteral("Acumular información para certi&ficados:"), this);
    m_porcentaje = new forms::AmountEdit(2, this);
    m_porcentaje->setObjectName(QStringLiteral("porcentaje"));
    m_base = new forms::AmountEdit(2, this);
    m_base->setObjectName(QStringLiteral("base"));
    auto *withholding = new QHBoxLayout;
    withholding->addWidget(m_retencion);
    withholding->addWidget(new QLabel(QStringLiteral("Porcentaje:"), this));
    withholding->addWidget(m_porcentaje);
    withholding->addWidget(new QLabel(QStringLiteral("Base mínima:"), this));
    withholding->addWidget(m_base);
    form->addRow(QString(), withholding);

    m_tipo = new QComboBox(this);
    m_tipo->addItems({QStringLiteral("Normal"), QStringLiteral("Inventario"), QStringLiteral("Cartera"),
                      QStringLiteral("Activo fijo")});
    form->addRow(QStringLiteral("T&ipo:"), m_tipo);

    // These widgets exist only for the ordinary chart; later code tests m_ajuste to stand for all
    // four.
    if (!plan.niif) {
        m_ajuste = new QLineEdit(this);
        m_ajuste->setMaxLength(20);
        m_correccion = new QLineEdit(this);
        m_correccion->setMaxLength(20);
        auto *adjust = new QHBoxLayout;
        adjust->addWidget(m_ajuste);
        adjust->addWidget(new QLabel(QStringLiteral("Cuenta corrección:"), this));
        adjust->addWidget(m_correccion);
        auto *adjustLabel = new QLabel(QStringLiteral("Cuenta a&juste:"), this);
        adjustLabel->setBuddy(m_ajuste);
        form->addRow(adjustLabel, adjust);

        m_equivalencia = new QLineEdit(this);
        m_equivalencia->setObjectName(QStringLiteral("equivalencia"));
        m_equivalencia->setMaxLength(20);
        m_equivalencia->setToolTip(QStringLiteral("Doble clic o \"?\": escoger de las cuentas NIIF"));
        // The filter catches double-click and "?" on this box; see eventFilter.
        m_equivalencia->installEventFilter(this);
        m_nombreEquivalencia = new QLabel(this);
        auto *eq = new QHBoxLayout;
        eq->addWidget(m_equivalencia);
        eq->addWidget(m_nombreEquivalencia, 1);
        form->addRow(QStringLiteral("Equivalencia NIIF:"), eq);
    }

    // The state and audit widgets exist only in modify mode, and later code tests m_activa to
    // stand for them.
    if (!m_nueva) {
        m_activa = new QRadioButton(QStringLiteral("&Activo"), this);
        m_inactiva = new QRadioButton(QStringLiteral("I&nactivo"), this);
        auto *state = new QHBoxLayout;
        state->addWidget(m_activa);
        state->addWidget(m_inactiva);
        state->addStretch(1);
        form->addRow(QStringLiteral("Estado "), state);
        m_modificado = new QLabel(this);
        m_modificado->setObjectName(QStringLiteral("modificado"));
        layout->addWidget(m_modificado);
    }

    m_keys = new forms::KeyBar(this, this);
    m_keys->addKey(Qt::Key_F2, QStringLiteral("F2:Grabar"), [this] { grabar(); });
    // F5 opens the statutory chart in new mode and means Siguiente in modify mode; only one branch
    // runs per window.
    if (m_nueva) {
        if (!plan.niif) {
            m_keys->addKey(Qt::Key_F5, QStringLiteral("P.U.C."), [this] { abrirPuc(); });
            // The article register, as a document window of its own.
            m_keys->addKey(Qt::Key_F11, QStringLiteral("Inventario"), [this] { openScreen(screens::Articulos); });
            // F11 is disabled when the screen registry has no article screen.
            m_keys->setKeyEnabled(Qt::Key_F11, screens().has(screens::Articulos));
        }
    } else {
        m_keys->addKey(Qt::Key_F4, QStringLiteral("F4:Anterior"), [this] { m_editor.anterior(); });
        m_keys->addKey(Qt::Key_F5, QStringLiteral("F5:Siguiente"), [this] { m_editor.siguiente(); });
    }
    m_keys->addStretch();
    m_keys->addKey(Qt::Key_Escape, m_nueva ? QStringLiteral("Esc:Cancelar") : QStringLiteral("Esc:Salir"),
                   [this] { closeScreen(); });
    layout->addWidget(m_keys);

    // Any editor change repaints the whole form from the editor's data.
    connect(&m_editor, &CuentaEditor::cambiado, this, [this] { mostrar(m_editor.datos()); });
    // The code is checked on editingFinished rather than on each keystroke, so the existence query
    // runs once per entry.
    connect(m_codigo, &QLineEdit::editingFinished, this, &FormaCuenta::codigoEditado);
    connect(m_nombre, &QLineEdit::textEdited, this, [this](const QString &t) { m_editor.setNombre(t); });
    // m_showing is set only inside mostrar. Without this test, a repaint would feed the shown
    // values back into the editor, and setRetencion would emit cambiado again.
    connect(m_tercero, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_showing)
            m_editor.setTercero(on);
    });
    connect(m_centro, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_showing)
            m_editor.setCentro(on);
    });
    connect(m_retencion, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_showing)
            m_editor.setRetencion(on);
    });
    connect(m_porcentaje, &forms::AmountEdit::valueEdited, this, [this](Money v) { m_editor.setPorcentaje(v); });
    connect(m_base, &forms::AmountEdit::valueEdited, this, [this](Money v) { m_editor.setBaseMinima(v); });
    // Index -1, when the combo is cleared, is ignored, as are repaints.
    connect(m_tipo, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_showing && i >= 0)
            m_editor.setTipo(kTipos.at(i));
    });
    if (m_ajuste) {
        connect(m_ajuste, &QLineEdit::textEdited, this, [this](const QString &t) { m_editor.setCtaAjuste(t); });
        connect(m_correccion, &QLineEdit::textEdited, this, [this](const QString &t) { m_editor.setCtaCorreccion(t); });
        // Only a changed code triggers the name lookup.
        connect(m_equivalencia, &QLineEdit::editingFinished, this, [this] {
            if (m_equivalencia->text().trimmed() != m_editor.datos().eqNiif)
                m_editor.setEquivalencia(m_equivalencia->text());
        });
    }
    if (m_activa) {
        connect(m_activa, &QRadioButton::toggled, this, [this](bool on) {
            if (!m_showing)
                m_editor.setActiva(on);
        });
    }

    // New mode may start from a code handed over by another screen. Modify mode takes and clears
    // that code and opens that account, or the first account when it is absent.
    if (m_nueva) {
        m_editor.nueva(true);
        setFocusProxy(m_codigo);
    } else {
        const QString code = cnt().codigo_seleccionado;
        cnt().codigo_seleccionado.clear();
        m_editor.cargar(code);
        setFocusProxy(m_nombre);
    }
    // Painted once more here because cargar emits nothing when the chart is empty or cannot be
    // read.
    mostrar(m_editor.datos());
}

void FormaCuenta::mostrar(const CuentaDatos &d)
{
    // Copies the editor's row into every widget under m_showing. The amount boxes are enabled only
    // with withholding, and an unknown tipo letter falls back to index 0, Normal.
    m_showing = true;
    // Texts are rewritten only when they differ, since setText would otherwise reset the cursor of
    // the box being typed in.
    if (m_codigo->text() != d.codigo)
        m_codigo->setText(d.codigo);
    if (m_nombre->text() != d.nombre)
        m_nombre->setText(d.nombre);
    m_tercero->setChecked(d.tercero);
    m_centro->setChecked(d.centro);
    m_retencion->setChecked(d.retencion);
    m_porcentaje->setValue(d.porcentaje);
    m_base->setValue(d.baseMinima);
    m_porcentaje->setEnabled(d.retencion);
    m_base->setEnabled(d.retencion);
    m_tipo->setCurrentIndex(qMax(0, int(kTipos.indexOf(d.tipo))));
    if (m_ajuste) {
        m_ajuste->setText(d.ctaAjuste);
        m_correccion->setText(d.ctaCorreccion);
        m_equivalencia->setText(d.eqNiif);
        m_nombreEquivalencia->setText(m_editor.nombreEquivalencia());
    }
    if (m_activa) {
        m_activa->setChecked(d.activa);
        m_inactiva->setChecked(!d.activa);
        // Only in modify mode: flags locked by movements are greyed out, and the editor's grabar
        // restores them as well.
        const bool locked = m_editor.banderasBloqueadas();
        m_tercero->setEnabled(!locked);
        m_centro->setEnabled(!locked);
        m_retencion->setEnabled(!locked);
        m_modificado->setText(m_editor.modificado());
    }
    m_showing = false;
}

void FormaCuenta::codigoEditado()
{
    // Runs on leaving the code box and before saving; an unchanged code skips the query. A refused
    // code is emptied by the editor and focus returns to the box.
    if (!m_nueva || m_codigo->text().trimmed() == m_editor.datos().codigo)
        return;
    if (!m_editor.setCodigo(m_codigo->text()))
        m_codigo->setFocus();
}

bool FormaCuenta::grabar()
{
    // Whatever the focused box holds counts.
    if (m_nueva)
        codigoEditado();
    m_editor.setNombre(m_nombre->text());
    if (m_ajuste && m_equivalencia->text().trimmed() != m_editor.datos().eqNiif)
        m_editor.setEquivalencia(m_equivalencia->text());
    // Both amount boxes are committed so that what they show reaches the editor before it saves.
    m_porcentaje->commit();
    m_base->commit();
    // Read before grabar, which in new mode clears the row and its code on success.
    const bool proposed = m_nueva && !m_editor.datos().codigo.isEmpty();
    if (!m_editor.grabar())
        return false;
    if (m_nueva) {
        // Created on request of another screen's check: that screen goes on with it.
        if (proposed && !subWindow() && qobject_cast<QDialog *>(window())) {
            acceptScreen();
            return true;
        }
        m_codigo->setFocus();
    }
    return true;
}

void FormaCuenta::abrirPuc()
{
    // Runs the statutory-chart picker modally with seleccion_modal raised while it runs. The
    // chosen code comes back in codigo_seleccionado, which is cleared before and after so a stale
    // value is never taken.
    cnt().codigo_seleccionado.clear();
    dm().seleccion_modal = true;
    ScreenContext c = context();
    const bool chosen = screens().exec(QString::fromLatin1(screens::Puc), c, this);
    dm().seleccion_modal = false;
    const QString code = cnt().codigo_seleccionado;
    cnt().codigo_seleccionado.clear();
    if (!chosen || code.isEmpty())
        return;
    // Reads the chosen row; ordering by TIPU_COD decides which of several rows with the same code
    // comes first and is taken.
    const db::QueryResult r = dm().kontavo().select(
        QStringLiteral("select PUC_COD, PUC_NOM, PUC_TERC, PUC_RETEN, PUC_CTAAJUS, PUC_CTACORR, PUC_AJDB from PUC "
                       "where PUC_COD = :C order by TIPU_COD"),
        {{QStringLiteral("C"), code}});
    if (r.rows.isEmpty())
        return;
    // Null columns become empty strings, and the seven values fill FilaPuc in its field order.
    auto t = [&](int i) { return db::isNull(r.rows[0][i]) ? QString() : r.rows[0][i].toString().trimmed(); };
    m_editor.desdePuc(FilaPuc{t(0), t(1), t(2), t(3), t(4), t(5), t(6)});
    m_nombre->setFocus();
}

void FormaCuenta::buscarEquivalencia()
{
    // Uses the same picker handshake with the international chart and also resets seleccion_niif.
    // Focus returns to the equivalence box whether or not a code was chosen.
    cnt().codigo_seleccionado.clear();
    dm().seleccion_modal = true;
    ScreenContext c = context();
    const bool chosen = screens().exec(QString::fromLatin1(screens::CuentasNiif), c, this);
    dm().seleccion_modal = false;
    const QString code = cnt().codigo_seleccionado;
    cnt().codigo_seleccionado.clear();
    cnt().seleccion_niif = false;
    if (chosen && !code.isEmpty())
        m_editor.setEquivalencia(code);
    m_equivalencia->setFocus();
}

bool FormaCuenta::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_equivalencia) {
        // Returning true consumes the event, so a typed "?" never enters the box.
        if (event->type() == QEvent::MouseButtonDblClick ||
            (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->text() == u"?")) {
            buscarEquivalencia();
            return true;
        }
    }
    // All other events take the base class's handling.
    return Screen::eventFilter(watched, event);
}

} // namespace kontavo::catalog
