/*
 * Builds the asset form shared by "Nuevo Activo" and "Consultar Activo". FormaActivo lays out an
 * identification block and two tabs, and records each field in maps keyed by column name (m_edits,
 * m_montos, m_checks, m_nombres, m_niif). Each widget signal writes its value into FichaActivo
 * through asigne. FichaActivo's valorCambiado calls muestre, which copies the model back into the
 * widgets with m_mostrando set, so those copies are not sent back to the model. F2 stores and
 * closes; in modify mode a visible PanelCentros takes F2 and Esc instead.
 */
#include "assets/screens/fichaactivo.h"

#include "app/core/textutil.h"
#include "app/forms/amountedit.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "assets/model/columnas.h"
#include "assets/screens.h"
#include "assets/screens/centrosactivo.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kontavo::assets {

// m_ficha is created in the initializer list because pestanaNiif reads its mode while the form is
// being built.
FormaActivo::FormaActivo(const ScreenContext &context, FichaActivo::Modo modo, QWidget *parent)
    : Screen(context, parent), m_ficha(new FichaActivo(context.dm, context.cnt, modo, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(identificacion());
    m_tabs = new QTabWidget(this);
    m_tabs->addTab(pestanaDecreto(), QStringLiteral("Dec. 2349"));
    m_tabs->addTab(pestanaNiif(), QStringLiteral("NIIF"));
    // Ctrl+PgDown and Ctrl+PgUp change the tab from any box (Ctrl+Tab belongs to the windows).
    m_tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    // PageDown opens the NIIF tab (index 1) and focuses "Vida útil"; PageUp opens "Dec. 2349" and
    // focuses "Meses depreciación". Each shortcut fires only while focus is inside this screen.
    for (int key : {Qt::Key_PageDown, Qt::Key_PageUp}) {
        auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, key] {
            const bool niif = key == Qt::Key_PageDown;
            m_tabs->setCurrentIndex(niif ? 1 : 0);
            m_edits.value(niif ? QString(col::ACFJ_DEPNIIF) : QString(col::ACFJ_MESDEP))->setFocus();
        });
    }
    layout->addWidget(m_tabs, 1);
    m_keys = new forms::KeyBar(this, this);
    m_keys->addKey(Qt::Key_F2, QStringLiteral("F2:Grabar"), [this] { f2(); });
    // F9 searches the current tab's asset account by default. If an account box has focus, that
    // box wins; for example, focus in the NIIF "Crédito" box searches ACFJ_CTANIIFC. Only boxes
    // made by cuenta are keys of m_niif.
    m_keys->addKey(Qt::Key_F9, QStringLiteral("F9:Cuentas"), [this] {
        const bool niif = m_tabs->currentIndex() == 1;
        QString campo = niif ? QString(col::ACFJ_CTANIIF) : QString(col::ACFJ_CTACONTA);
        for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
            if (it.value()->hasFocus() && m_niif.contains(it.key()))
                campo = it.key();
        busqueCuenta(campo);
    });
    // These keys exist only in modify mode. That is also the only mode where Tfedtactivo creates
    // m_centros.
    if (modo == FichaActivo::Modo::Modificar) {
        m_keys->addKey(Qt::Key_F5, QStringLiteral("F5:Centros"), [this] { SBCentrosClick(); });
        m_keys->addKey(Qt::Key_F7, QStringLiteral("F7:Mod. Valor"), [this] { SBValorClick(); });
        m_keys->addKey(Qt::Key_F8, QStringLiteral("F8:Docum."), [this] { SBDocumentosClick(); });
    }
    m_keys->addStretch();
    m_keys->addKey(Qt::Key_Escape, QStringLiteral("Esc:Cancelar"), [this] { escape(); });
    layout->addWidget(m_keys);
    // Any change in the model redraws the whole form.
    connect(m_ficha, &FichaActivo::valorCambiado, this, [this] { muestre(); });
    // Tfedtactivo later moves the focus proxy to the description, because there the code box is
    // read-only.
    setFocusProxy(m_edits.value(col::ACFJ_COD));
}

// The box sends its value to the model only when editing finishes, only outside muestre, and only
// if the trimmed text differs from the model's. Leaving a box unchanged therefore never calls
// asigne.
QLineEdit *FormaActivo::texto(const QString &campo, int length)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(campo);
    e->setMaxLength(length);
    e->installEventFilter(this);
    connect(e, &QLineEdit::editingFinished, this, [this, e, campo] {
        if (!m_mostrando && e->text().trimmed() != m_ficha->texto(campo))
            m_ficha->asigne(campo, e->text().trimmed());
    });
    m_edits.insert(campo, e);
    return e;
}

// Being a key of m_niif is what marks a box as an account box for F9 and double clicks. The flag
// chooses the NIIF or standard chart when looking up the name label that muestre fills.
QWidget *FormaActivo::cuenta(const QString &campo, bool niif)
{
    auto *box = new QWidget(this);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    QLineEdit *e = texto(campo, 20);
    e->setFixedWidth(130);
    e->setToolTip(QStringLiteral("Doble clic o F9: buscar la cuenta"));
    auto *name = new QLabel(box);
    name->setObjectName(campo + QStringLiteral("_nombre"));
    name->setMinimumWidth(260);
    row->addWidget(e);
    row->addWidget(name, 1);
    m_niif.insert(campo, niif);
    m_nombres.insert(campo, name);
    return box;
}

QWidget *FormaActivo::identificacion()
{
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    QLineEdit *code = texto(col::ACFJ_COD, 15);
    code->setFixedWidth(130);
    grid->addWidget(new QLabel(QStringLiteral("Código:")), 0, 0);
    grid->addWidget(code, 0, 1);
    auto *active = new QCheckBox(QStringLiteral("Estado Activo:"), this);
    // Right-to-left places the box after its caption.
    active->setLayoutDirection(Qt::RightToLeft);
    m_checks.insert(col::ACFJ_ACTIVO, active);
    active->installEventFilter(this);
    grid->addWidget(active, 0, 3, Qt::AlignRight);
    grid->addWidget(new QLabel(QStringLiteral("Descripción:")), 1, 0);
    grid->addWidget(texto(col::ACFJ_DESC, 60), 1, 1, 1, 3);
    m_ingreso = new QDateEdit(this);
    m_garantia = new QDateEdit(this);
    // The minimum date is shown as a blank through the special value text. This is how an empty
    // date is displayed, and the dateChanged handler below reads that minimum back as null.
    for (QDateEdit *d : {m_ingreso, m_garantia}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setSpecialValueText(QStringLiteral(" "));
        d->setMinimumDate(QDate(1900, 1, 1));
        d->installEventFilter(this);
    }
    m_ingreso->setObjectName(col::ACFJ_FECING);
    m_garantia->setObjectName(col::ACFJ_FECGAR);
    grid->addWidget(new QLabel(QStringLiteral("Fecha ingreso:")), 2, 0);
    grid->addWidget(m_ingreso, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Fecha garantía:")), 2, 2);
    grid->addWidget(m_garantia, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Marca:")), 3, 0);
    grid->addWidget(texto(col::ACFJ_MARCA, 60), 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Modelo:")), 3, 2);
    grid->addWidget(texto(col::ACFJ_MODELO, 60), 3, 3);
    auto *original = new forms::AmountEdit(2, this);
    original->setObjectName(col::ACFJ_VRORIG);
    original->installEventFilter(this);
    m_montos.insert(col::ACFJ_VRORIG, original);
    original->setFixedWidth(160);
    grid->addWidget(new QLabel(QStringLiteral("Vr. original:")), 4, 0);
    grid->addWidget(original, 4, 1);
    m_grupo = new QComboBox(this);
    m_grupo->setObjectName(col::ACGR_ID);
    m_subgrupo = new QComboBox(this);
    m_subgrupo->setObjectName(col::ACSG_ID);
    for (QComboBox *c : {m_grupo, m_subgrupo}) {
        c->setMinimumWidth(200);
        c->installEventFilter(this);
    }
    auto *groups = new QPushButton(QStringLiteral("..."), this);
    groups->setObjectName(QStringLiteral("grupos"));
    groups->setFixedWidth(32);
    groups->setFocusPolicy(Qt::NoFocus);
    groups->setToolTip(QStringLiteral("Grupos de activos"));
    auto *groupRow = new QHBoxLayout;
    groupRow->addWidget(m_grupo, 1);
    groupRow->addWidget(groups);
    grid->addWidget(new QLabel(QStringLiteral("Grupo:")), 5, 0);
    grid->addLayout(groupRow, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("Subgrupo:")), 5, 2);
    grid->addWidget(m_subgrupo, 5, 3);
    m_obs = new QPlainTextEdit(this);
    m_obs->setObjectName(col::ACFJ_OBS);
    m_obs->setTabChangesFocus(true);
    m_obs->setFixedHeight(48);
    m_obs->installEventFilter(this);
    grid->addWidget(new QLabel(QStringLiteral("Observaciones:")), 6, 0, Qt::AlignTop);
    grid->addWidget(m_obs, 6, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    connect(groups, &QPushButton::clicked, this, &FormaActivo::abraGrupos);
    // activated is emitted only on a user's choice, not on the setCurrentIndex calls in muestre,
    // so no m_mostrando check is needed here.
    connect(m_grupo, &QComboBox::activated, this, [this](int index) {
        m_ficha->asigne(col::ACGR_ID, m_grupo->itemData(index));
    });
    connect(m_subgrupo, &QComboBox::activated, this, [this](int index) {
        m_ficha->asigne(col::ACSG_ID, m_subgrupo->itemData(index));
    });
    // toggled also fires on the setChecked calls in muestre, hence the m_mostrando guard. The
    // model keeps "S" or "N".
    connect(active, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_mostrando)
            m_ficha->asigne(col::ACFJ_ACTIVO, on ? QStringLiteral("S") : QStringLiteral("N"));
    });
    connect(original, &forms::AmountEdit::valueEdited, this, [this](Money v) {
        if (!m_mostrando)
            m_ficha->asigne(col::ACFJ_VRORIG, QVariant::fromValue(v));
    });
    // Picking the minimum date, which shows as a blank, stores null.
    for (auto [edit, campo] : {std::pair<QDateEdit *, QString>{m_ingreso, col::ACFJ_FECING}, {m_garantia, col::ACFJ_FECGAR}})
        connect(edit, &QDateEdit::dateChanged, this, [this, campo = campo](const QDate &date) {
            if (!m_mostrando)
                m_ficha->asigne(campo, date == QDate(1900, 1, 1) ? QVariant() : QVariant(date));
        });
    // textChanged fires on every keystroke, so each change to the notes reaches the model at once.
    connect(m_obs, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_mostrando)
            m_ficha->asigne(col::ACFJ_OBS, m_obs->toPlainText());
    });
    return box;
}

QWidget *FormaActivo::pestanaDecreto()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    auto *dep = new QCheckBox(QStringLiteral("Depreciar"), page);
    auto *units = new QCheckBox(QStringLiteral("Depreciar unidades/horas producción"), page);
    m_checks.insert(col::ACFJ_DEP, dep);
    m_checks.insert(col::ACFJ_UNIDADES, units);
    dep->installEventFilter(this);
    units->installEventFilter(this);
    form->addRow(dep);
    form->addRow(units);
    auto *total = new forms::AmountEdit(2, page);
    total->setObjectName(col::ACFJ_UNITOT);
    total->installEventFilter(this);
    m_montos.insert(col::ACFJ_UNITOT, total);
    total->setFixedWidth(160);
    // m_unidades is kept so muestre can hide the total and its label when the asset is not
    // depreciated by units.
    m_unidades = total;
    form->addRow(QStringLiteral("Total unidades/horas:"), total);
    QLineEdit *months = texto(col::ACFJ_MESDEP, 4);
    months->setFixedWidth(60);
    // With no validator, the months box takes any text up to four characters.
    months->setValidator(nullptr);
    form->addRow(QStringLiteral("Meses depreciación:"), months);
    form->addRow(QStringLiteral("Cuenta asociada al activo:"), cuenta(col::ACFJ_CTACONTA, false));
    form->addRow(QStringLiteral("Cuentas Depreciación débito:"), cuenta(col::ACFJ_CTADEPD, false));
    form->addRow(QStringLiteral("Crédito:"), cuenta(col::ACFJ_CTADEPC, false));
    // Both boxes store "S" or "N" and are guarded like the active-state box.
    for (auto [box, campo] : {std::pair<QCheckBox *, QString>{dep, col::ACFJ_DEP}, {units, col::ACFJ_UNIDADES}})
        connect(box, &QCheckBox::toggled, this, [this, campo = campo](bool on) {
            if (!m_mostrando)
                m_ficha->asigne(campo, on ? QStringLiteral("S") : QStringLiteral("N"));
        });
    connect(total, &forms::AmountEdit::valueEdited, this, [this](Money v) {
        if (!m_mostrando)
            m_ficha->asigne(col::ACFJ_UNITOT, QVariant::fromValue(v));
    });
    return page;
}

QWidget *FormaActivo::pestanaNiif()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    QLineEdit *life = texto(col::ACFJ_DEPNIIF, 4);
    life->setFixedWidth(60);
    form->addRow(QStringLiteral("Vida útil:"), life);
    auto *salvage = new forms::AmountEdit(2, page);
    salvage->setObjectName(col::ACFJ_RESCATE);
    salvage->installEventFilter(this);
    m_montos.insert(col::ACFJ_RESCATE, salvage);
    salvage->setFixedWidth(160);
    form->addRow(QStringLiteral("Valor Rescate:"), salvage);
    form->addRow(QStringLiteral("Cuenta asociada al activo:"), cuenta(col::ACFJ_CTANIIF, true));
    form->addRow(QStringLiteral("Cuentas Depreciación débito:"), cuenta(col::ACFJ_CTANIIFD, true));
    form->addRow(QStringLiteral("Crédito:"), cuenta(col::ACFJ_CTANIIFC, true));
    form->addRow(QStringLiteral("Cuenta Deterioro débito:"), cuenta(col::ACFJ_CTADETERD, true));
    form->addRow(QStringLiteral("Crédito:"), cuenta(col::ACFJ_CTADETERC, true));
    // "Valor actual" exists only in modify mode; Tfedtactivo fills it once the asset is loaded.
    if (m_ficha->modo() == FichaActivo::Modo::Modificar) {
        m_valorActual = new QLabel(page);
        m_valorActual->setObjectName(QStringLiteral("valor_actual"));
        QFont bold = m_valorActual->font();
        bold.setBold(true);
        m_valorActual->setFont(bold);
        form->addRow(QStringLiteral("Valor actual:"), m_valorActual);
    }
    connect(salvage, &forms::AmountEdit::valueEdited, this, [this](Money v) {
        if (!m_mostrando)
            m_ficha->asigne(col::ACFJ_RESCATE, QVariant::fromValue(v));
    });
    return page;
}

void FormaActivo::llenaGrupos()
{
    m_grupo->clear();
    // The first item is blank with null data. muestre falls back to it when the model's group is
    // not in the list.
    m_grupo->addItem(QString(), QVariant());
    for (const Grupo &g : m_ficha->grupos())
        m_grupo->addItem(QStringLiteral("%1 - %2").arg(g.id).arg(g.nombre), g.id);
}

void FormaActivo::llenaSubgrupos()
{
    m_subgrupo->clear();
    m_subgrupo->addItem(QString(), QVariant());
    // Subgroups come from the group stored in the model, not from the combo's current text. An
    // unknown group leaves only the blank item.
    if (const Grupo *g = m_ficha->grupo(m_ficha->valor(col::ACGR_ID).toInt()))
        for (const Subgrupo &s : g->subgrupos)
            m_subgrupo->addItem(QStringLiteral("%1 - %2").arg(s.id).arg(s.nombre), s.id);
}

void FormaActivo::muestre()
{
    m_mostrando = true;
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        // A focused box whose trimmed text already matches is left alone, so the cursor and any
        // trailing spaces survive a redraw while typing.
        if (!it.value()->hasFocus() || it.value()->text().trimmed() != m_ficha->texto(it.key()))
            it.value()->setText(m_ficha->texto(it.key()));
    }
    for (auto it = m_nombres.cbegin(); it != m_nombres.cend(); ++it) {
        const QString code = m_ficha->texto(it.key());
        // A blank code clears the label. Otherwise the name is looked up in the NIIF or the
        // standard chart, as m_niif says.
        it.value()->setText(code.isEmpty() ? QString()
                                           : (m_niif.value(it.key()) ? cnt().nom_cuenta_niif(code) : cnt().nom_cuenta(code)));
    }
    for (auto it = m_montos.cbegin(); it != m_montos.cend(); ++it) {
        const db::Value v = m_ficha->valor(it.key());
        // A null amount is shown as an empty Money.
        it.value()->setValue(db::isNull(v) ? Money() : v.value<Money>());
    }
    for (auto it = m_checks.cbegin(); it != m_checks.cend(); ++it)
        it.value()->setChecked(m_ficha->texto(it.key()) == QStringLiteral("S"));
    // An invalid date shows the minimum date, which the box displays as blank.
    m_ingreso->setDate(m_ficha->valor(col::ACFJ_FECING).toDate().isValid() ? m_ficha->valor(col::ACFJ_FECING).toDate()
                                                                          : m_ingreso->minimumDate());
    m_garantia->setDate(m_ficha->valor(col::ACFJ_FECGAR).toDate().isValid() ? m_ficha->valor(col::ACFJ_FECGAR).toDate()
                                                                           : m_garantia->minimumDate());
    // Comparing first avoids resetting the notes box, and its cursor, on each redraw while the
    // user types there.
    if (m_obs->toPlainText() != m_ficha->texto(col::ACFJ_OBS))
        m_obs->setPlainText(m_ficha->texto(col::ACFJ_OBS));
    // The list is refilled only when its size differs from the group count plus the blank. For
    // example, 3 groups expect 4 items, so a group added in abraGrupos makes the box refill.
    if (m_grupo->count() != m_ficha->grupos().size() + 1)
        llenaGrupos();
    // findData gives -1 for a missing value, which qMax turns into the blank item.
    m_grupo->setCurrentIndex(qMax(0, m_grupo->findData(m_ficha->valor(col::ACGR_ID))));
    llenaSubgrupos();
    m_subgrupo->setCurrentIndex(qMax(0, m_subgrupo->findData(m_ficha->valor(col::ACSG_ID))));
    // Depreciation by units or hours needs the total they are expected to produce.
    const bool units = m_ficha->texto(col::ACFJ_UNIDADES) == QStringLiteral("S");
    m_unidades->setVisible(units);
    // The form row's label is hidden too, so no caption is left standing without its field.
    if (auto *form = qobject_cast<QFormLayout *>(m_unidades->parentWidget()->layout()))
        if (QWidget *label = form->labelForField(m_unidades))
            label->setVisible(units);
    m_mostrando = false;
}

// Runs the matching chart screen as a modal chooser, using session slots both ways. The typed code
// goes out in codigo_a_ubicar and the choice comes back in codigo_seleccionado. It does nothing
// for a box that is not an account box, or when the chart screen is not registered.
void FormaActivo::busqueCuenta(const QString &campo)
{
    QLineEdit *e = m_edits.value(campo);
    if (!e || !m_niif.contains(campo))
        return;
    const bool niif = m_niif.value(campo);
    const char *screen = niif ? screens::CuentasNiif : screens::Cuentas;
    if (!screens().has(screen))
        return;
    dm().seleccion_modal = true;
    dm().modo_mantenimiento = false;
    cnt().codigo_a_ubicar = e->text().trimmed();
    ScreenContext c = context();
    const bool chosen = screens().exec(QString::fromLatin1(screen), c, this);
    // Every slot the chooser used is cleared afterwards, so the next chooser starts clean whatever
    // the result.
    dm().seleccion_modal = false;
    const QString code = cnt().codigo_seleccionado;
    cnt().codigo_seleccionado.clear();
    cnt().codigo_a_ubicar.clear();
    cnt().seleccion_niif = false;
    window()->activateWindow();
    // The model changes only on a confirmed, non-empty choice. Focus then returns to the account
    // box either way.
    if (chosen && !code.isEmpty())
        m_ficha->asigne(campo, code);
    e->setFocus();
}

// Runs the groups screen as a modal chooser and reads the group and subgroup back from the session
// slots. Both slots are emptied before and after the call.
void FormaActivo::abraGrupos()
{
    dm().seleccion_modal = true;
    cnt().grupo_seleccionado.clear();
    cnt().subgrupo_seleccionado.clear();
    ScreenContext c = context();
    const bool chosen = screens().exec(QString::fromLatin1(screens::GruposActivos), c, this);
    dm().seleccion_modal = false;
    const QString group = cnt().grupo_seleccionado, subgroup = cnt().subgrupo_seleccionado;
    cnt().grupo_seleccionado.clear();
    cnt().subgrupo_seleccionado.clear();
    window()->activateWindow();
    // Both a group and a subgroup are needed. Any other outcome only redraws, so groups created in
    // the chooser still appear.
    if (chosen && !group.isEmpty() && !subgroup.isEmpty())
        m_ficha->asigne_grupo(group.toInt(), subgroup.toInt());
    else
        muestre(); // new groups show in the box
    m_grupo->setFocus();
}

bool FormaActivo::SBGrabarClick()
{
    // What is still being typed counts.
    if (QWidget *w = focusWidget()) {
        // The focused box has not lost focus yet. Committing the amount or emitting
        // editingFinished runs the same handler a focus change would, so the typed value reaches
        // the model before grabe.
        if (auto *amount = qobject_cast<forms::AmountEdit *>(w))
            amount->commit();
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            emit e->editingFinished();
    }
    // If the model refuses the record, the screen stays open with everything typed.
    if (!m_ficha->grabe())
        return false;
    closeScreen();
    return true;
}

void FormaActivo::f2()
{
    // While the shares panel is visible, F2 and Esc act on the panel and not on the asset.
    if (m_centros && m_centros->isVisible())
        m_centros->grabe();
    else
        SBGrabarClick();
}

void FormaActivo::escape()
{
    if (m_centros && m_centros->isVisible())
        m_centros->cancele();
    else
        closeScreen();
}

bool FormaActivo::eventFilter(QObject *watched, QEvent *event)
{
    // A double click on an account box opens its chooser instead of selecting text.
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
            if (it.value() == watched && m_niif.contains(it.key())) {
                busqueCuenta(it.key());
                return true;
            }
    }
    // Enter moves on, as in every entry screen.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *combo = qobject_cast<QComboBox *>(watched);
        // Enter in a combo whose list is open is left to the combo, so it can pick the highlighted
        // item.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(combo && combo->view()->isVisible())) {
            // The amount is committed before focus moves on, so its value reaches the model.
            if (auto *amount = qobject_cast<forms::AmountEdit *>(watched))
                amount->commit();
            focusNextChild();
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

// Starts an empty record and then emits valorCambiado with an empty field name, which makes
// muestre draw every widget.
Tfnvoactivo::Tfnvoactivo(const ScreenContext &context, QWidget *parent) : FormaActivo(context, FichaActivo::Modo::Nuevo, parent)
{
    setObjectName(QStringLiteral("Tfnvoactivo"));
    setWindowTitle(QStringLiteral("Nuevo Activo"));
    m_ficha->nuevo();
    emit m_ficha->valorCambiado(QString());
}

Tfedtactivo::Tfedtactivo(const ScreenContext &context, QWidget *parent)
    : FormaActivo(context, FichaActivo::Modo::Modificar, parent)
{
    setObjectName(QStringLiteral("Tfedtactivo"));
    setWindowTitle(QStringLiteral("Consultar Activo"));
    // The slot is read and cleared before loading, so it is spent even when the asset is not
    // found.
    const QString code = cnt().activo_seleccionado;
    cnt().activo_seleccionado.clear();
    // If loading fails, construction stops here. m_centros stays null, and create checks
    // encontrado and discards the screen.
    if (!m_ficha->cargue(code))
        return;
    edit(col::ACFJ_COD)->setReadOnly(true); // the key of the shares, documents and tests
    m_centros = new PanelCentros(dm(), code, this);
    // Index 2 sits between the tabs and the key bar, matching the order the base constructor added
    // them.
    static_cast<QVBoxLayout *>(layout())->insertWidget(2, m_centros);
    emit m_ficha->valorCambiado(QString());
    // The current value is worked out once, at the end of the session's period, and is not
    // refreshed while the screen is open.
    valorActual()->setText(formatAmount(valor_activo(dm(), code, fin_de_periodo(cnt()), true)));
    setFocusProxy(edit(col::ACFJ_DESC));
}

// Returns nullptr when the asset was not found, so no screen is opened for it.
QWidget *Tfedtactivo::create(ScreenContext &context)
{
    auto *screen = new Tfedtactivo(context);
    if (!screen->encontrado()) {
        delete screen;
        return nullptr;
    }
    return screen;
}

void FormaActivo::SBCentrosClick()
{
    // In new mode m_centros is null, so this does nothing.
    if (m_centros)
        m_centros->muestre();
}

void FormaActivo::SBValorClick()
{
    // The value screen opens only with access to kOpcionDeterioro. The code goes through
    // activo_seleccionado for that screen to take.
    if (!dm().valide_acceso(Tfdm::kModule, kOpcionDeterioro)) {
        dm().acceso_denegado();
        return;
    }
    cnt().activo_seleccionado = m_ficha->texto(col::ACFJ_COD);
    openScreen(screens::ValorActivo);
}

void FormaActivo::SBDocumentosClick()
{
    // The documents screen takes this code from the slot as it opens, through tomeActivo.
    cnt().activo_seleccionado = m_ficha->texto(col::ACFJ_COD);
    openScreen(screens::DocumentosActivo);
}

} // namespace kontavo::assets
