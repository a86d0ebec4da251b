// The entry window: its layout, the header fields and the keys.
#include "vouchers/screens/movimiento.h"

#include "app/db/connection.h"
#include "app/forms/amountedit.h"
#include "app/forms/keybar.h"
#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/session/dmter.h"
#include "vouchers/model/columnas.h"
#include "vouchers/model/consultas.h"
#include "vouchers/model/lineasmodel.h"
#include "vouchers/screens.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace kontavo::vouchers {

namespace {

// Builds a field the user can read but not type in. NoFocus keeps Tab out of it, and a width of 0
// leaves the width free.
QLineEdit *soloLectura(QWidget *parent, const char *name, int width = 0)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}

} // namespace

// The one-argument form opens the entry mode.
Tfmovimiento::Tfmovimiento(const ScreenContext &context, QWidget *parent)
    : Tfmovimiento(context, Modo::Entrada, parent)
{
}

Tfmovimiento::Tfmovimiento(const ScreenContext &context, Modo modo, QWidget *parent)
    : Screen(context, parent), m_modo(modo), m_v(std::make_unique<Comprobante>(dm(), cnt(), ter())),
      m_saldos(std::make_unique<SaldosMes>(dm().kontavo()))
{
    setObjectName(QStringLiteral("Tfmovimiento"));
    setWindowTitle(QStringLiteral("Comprobantes contables"));
    // The configuration is read before construya, because building the header uses the mandante
    // flag and the key bindings depend on the mode.
    lea_configuracion();
    construya();
    // Any change to the voucher refreshes both tabs' models and side panels first and then the
    // header, so the header sees the same state as the grids.
    connect(m_v.get(), &Comprobante::cambiado, this, [this] {
        for (Pestana &t : m_tab) {
            t.modelo->refresque();
            actualicePanel(t);
        }
        muestreEncabezado();
    });
    connect(m_v.get(), &Comprobante::edicionPendiente, this, &Tfmovimiento::pestanaPendiente);
    connect(m_v.get(), &Comprobante::crearTerceroSolicitado, this, &Tfmovimiento::creeTercero);
    // "Consultar?" on a number already stored: that voucher in the edit window, once the
    // number field is done.
    connect(
        m_v.get(), &Comprobante::consultarComprobante, this,
        [this](qint64 consec) { abra_comprobante(*this, consec); }, Qt::QueuedConnection);
    // The screen follows focus across the whole application, not only within its own widgets.
    connect(qApp, &QApplication::focusChanged, this, &Tfmovimiento::focoCambiado);
}

Tfmovimiento::~Tfmovimiento() = default;

QWidget *Tfmovimiento::create(ScreenContext &context)
{
    auto *screen = new Tfmovimiento(context);
    // A voucher that cannot be opened makes the factory delete the screen and return null.
    if (!screen->m_v->abra()) {
        delete screen;
        return nullptr;
    }
    screen->prepare();
    screen->m_tipo->setFocus();
    return screen;
}

void Tfmovimiento::prepare()
{
    // The lists are loaded first, so the header's type combo can find the voucher's type code when
    // muestreEncabezado runs.
    recargueListas();
    for (Pestana &t : m_tab) {
        t.modelo->refresque();
        actualicePanel(t);
    }
    muestreEncabezado();
}

void Tfmovimiento::lea_configuracion()
{
    // A setting is on only when its trimmed value is exactly "SI"; any other value, including
    // empty, turns it off.
    auto si = [this](const char *category, const char *property) {
        return dm().configuracion(Tfdm::kModule, QString::fromLatin1(category), QString::fromLatin1(property))
                   .trimmed() == QStringLiteral("SI");
    };
    m_muestraSaldos = si("COMPROBANTES", "MOSTRAR SALDO POR CUENTA Y POR TERCERO AL DIGITAR MOVIMIENTOS");
    m_bloqueaPorcentaje = si("COMPROBANTES", "INHABILITAR PORCENTAJE EN CUENTAS DE RETENCION");
    m_preguntaMandante = si("COMPROBANTES", "PREGUNTAR MANDANTE EN COMPROBANTES CONTABLES");
    m_filtraCentros = si("COMPROBANTES", "FILTRAR CENTROS DE COSTO POR AGENCIA");
}

// ---- layout ----

void Tfmovimiento::construya()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(construyaEncabezado());
    auto *middle = new QHBoxLayout;
    m_pestanas = new QTabWidget(this);
    m_pestanas->setObjectName(QStringLiteral("pestanas"));
    m_pestanas->setFocusPolicy(Qt::NoFocus);
    // The tab order must stay Dec2649 then NIIF: juegoVisible maps index 1 to Niif, and m_tab is
    // indexed by int(juego).
    m_pestanas->addTab(construyaPestana(Juego::Dec2649), QStringLiteral("Dec. 2649"));
    m_pestanas->addTab(construyaPestana(Juego::Niif), QStringLiteral("NIIF"));
    m_pestanas->tabBar()->setTabTextColor(1, QColor(0x1E, 0x6B, 0x2E));
    const QString first =
        dm().configuracion(Tfdm::kModule, QStringLiteral("GENERAL"),
                           QStringLiteral("MOSTRAR VENTANAS 2649 O NIIF INICIALMENTE AL REGISTRAR "
                                          "COMPROBANTES Y HACER CONSULTAS"))
            .trimmed();
    // Any value other than "2649", including an empty one, opens on the NIIF tab.
    m_pestanas->setCurrentIndex(first == QStringLiteral("2649") ? 0 : 1);
    connect(m_pestanas, &QTabWidget::currentChanged, this, &Tfmovimiento::cambieDePestana);
    middle->addWidget(m_pestanas, 1);
    middle->addWidget(construyaCajas());
    layout->addLayout(middle, 1);
    m_teclas = new forms::KeyBar(this, this);
    // The keys are bound after both tabs exist, because the edit mode's F11 and F12 take the first
    // tab's grid.
    construyaTeclas();
    layout->addWidget(m_teclas);
}

QWidget *Tfmovimiento::construyaEncabezado()
{
    auto *box = new QWidget(this);
    auto *g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    auto label = [box](const char *text) { return new QLabel(QString::fromUtf8(text), box); };

    m_tipo = new QComboBox(box);
    m_tipo->setObjectName(QStringLiteral("tipo"));
    m_tipo->setMinimumWidth(200);
    m_tipo->setMaximumWidth(320);
    m_ano = soloLectura(box, "ano", 50);
    m_mes = soloLectura(box, "mes", 90);
    m_dia = new QLineEdit(box);
    m_dia->setObjectName(QStringLiteral("dia"));
    m_dia->setFixedWidth(36);
    m_dia->setMaxLength(2);
    // An empty mask lets the day field take free digits up to its two-character limit.
    m_dia->setInputMask(QString());
    m_prefijo = new QComboBox(box);
    m_prefijo->setObjectName(QStringLiteral("prefijo"));
    m_prefijo->setFixedWidth(70);
    m_numero = new QLineEdit(box);
    m_numero->setObjectName(QStringLiteral("numero"));
    m_numero->setMaxLength(8);
    m_numero->setFixedWidth(80);
    m_referencia = new QLineEdit(box);
    m_referencia->setObjectName(QStringLiteral("referencia"));
    m_referencia->setMaxLength(8);
    m_concepto = new QLineEdit(box);
    m_concepto->setObjectName(QStringLiteral("concepto"));
    m_concepto->setMaxLength(60);
    m_descontable = new QCheckBox(QStringLiteral("Descontable"), box);
    m_descontable->setObjectName(QStringLiteral("descontable"));
    m_monto = new forms::AmountEdit(2, box);
    m_monto->setObjectName(QStringLiteral("monto"));
    m_nit = new QLineEdit(box);
    m_nit->setObjectName(QStringLiteral("nit"));
    m_nit->setMaxLength(21);
    m_nombre = new QLineEdit(box);
    m_nombre->setObjectName(QStringLiteral("nombreTercero"));
    m_nombre->setMaxLength(60);
    m_mandanteLabel = label("Mandante:");
    m_mandante = new QLineEdit(box);
    m_mandante->setObjectName(QStringLiteral("mandante"));
    m_mandante->setMaxLength(21);
    m_nombreMandante = soloLectura(box, "nombreMandante");
    m_filtro = new QCheckBox(QStringLiteral("Filtro"), box);
    m_filtro->setObjectName(QStringLiteral("filtro"));
    m_filtro->setFocusPolicy(Qt::NoFocus);
    m_anterior = new QPushButton(QStringLiteral("<"), box);
    m_anterior->setToolTip(QString::fromUtf8("Período anterior (Alt+Izquierda)"));
    m_siguiente = new QPushButton(QStringLiteral(">"), box);
    m_siguiente->setToolTip(QString::fromUtf8("Período siguiente (Alt+Derecha)"));
    m_buscar = new QPushButton(QStringLiteral("Buscar comprobantes"), box);
    m_plantilla = new QPushButton(QStringLiteral("Plantilla"), box);
    for (QPushButton *b : {m_anterior, m_siguiente, m_buscar, m_plantilla})
        b->setFocusPolicy(Qt::NoFocus);
    m_anterior->setFixedWidth(28);
    m_siguiente->setFixedWidth(28);
    m_obs = new QPlainTextEdit(box);
    m_obs->setObjectName(QStringLiteral("observaciones"));
    m_obs->setTabChangesFocus(true);
    m_obs->setFixedHeight(44);
    m_niif = new QCheckBox(QStringLiteral("Generar comprobante NIIF"), box);
    m_niif->setObjectName(QStringLiteral("generarNiif"));
    // In edit mode, type, prefix, day and number are fixed. The two line edits keep their widgets
    // but are skipped by siguienteCampo because they are read-only.
    if (edicion()) {
        // A stored voucher keeps its identity and date.
        m_tipo->setEnabled(false);
        m_prefijo->setEnabled(false);
        for (QLineEdit *e : {m_dia, m_numero}) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        // m_id is created only in edit mode and stays null otherwise, which is why it is checked
        // before it is placed.
        m_id = new QLabel(box);
        m_id->setObjectName(QStringLiteral("id"));
        m_id->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    g->addWidget(label("Tipo:"), 0, 0);
    auto *period = new QHBoxLayout;
    period->addWidget(m_tipo, 1);
    period->addSpacing(12);
    period->addWidget(m_anterior);
    period->addWidget(m_ano);
    period->addWidget(m_mes);
    period->addWidget(m_siguiente);
    period->addWidget(label("Día:"));
    period->addWidget(m_dia);
    period->addWidget(m_prefijo);
    period->addWidget(label("Número:"));
    period->addWidget(m_numero);
    if (m_id) {
        period->addSpacing(12);
        period->addWidget(m_id);
    }
    period->addStretch(1);
    g->addLayout(period, 0, 1, 1, 7);
    g->addWidget(label("Referencia:"), 1, 0);
    g->addWidget(m_referencia, 1, 1);
    g->addWidget(label("Concepto:"), 1, 2);
    g->addWidget(m_concepto, 1, 3, 1, 3);
    g->addWidget(m_descontable, 1, 6);
    g->addWidget(m_filtro, 1, 7);
    g->addWidget(label("Monto:"), 2, 0);
    g->addWidget(m_monto, 2, 1);
    g->addWidget(label("Tercero:"), 2, 2);
    auto *third = new QHBoxLayout;
    third->addWidget(m_nit);
    third->addWidget(m_nombre, 2);
    g->addLayout(third, 2, 3, 1, 3);
    g->addWidget(m_buscar, 2, 6);
    g->addWidget(m_plantilla, 2, 7);
    g->addWidget(m_mandanteLabel, 3, 0);
    auto *principal = new QHBoxLayout;
    principal->addWidget(m_mandante);
    principal->addWidget(m_nombreMandante, 2);
    g->addLayout(principal, 3, 1, 1, 3);
    g->addWidget(m_niif, 3, 4, 1, 2);
    g->addWidget(label("Observac:"), 4, 0);
    g->addWidget(m_obs, 4, 1, 1, 7);
    g->setColumnStretch(3, 1);
    // The mandante row is shown only when the configuration asks for a mandante.
    for (QWidget *w : {static_cast<QWidget *>(m_mandanteLabel), static_cast<QWidget *>(m_mandante),
                       static_cast<QWidget *>(m_nombreMandante)})
        w->setVisible(m_preguntaMandante);
    // The edit window serves one voucher: no period to move through, no search from it.
    if (edicion())
        for (QWidget *w : {m_anterior, m_siguiente, m_buscar})
            w->hide();

    // m_orden is the Enter order of the header. The event filter installed here lets eventFilter
    // move focus along it and react to type and prefix focus.
    m_orden = {m_tipo,  m_dia, m_prefijo, m_numero,   m_referencia, m_concepto, m_descontable,
               m_monto, m_nit, m_nombre,  m_mandante, m_obs,        m_niif};
    for (QWidget *w : std::as_const(m_orden))
        w->installEventFilter(this);
    setTabOrder(m_tipo, m_dia);
    // Tab follows the same chain as Enter.
    for (int i = 1; i < m_orden.size(); ++i)
        setTabOrder(m_orden[i - 1], m_orden[i]);

    // Each field hands what was typed to the voucher, whose rule decides what stays.
    connect(m_tipo, &QComboBox::currentIndexChanged, this, [this](int index) {
        // m_llenando is true while the screen fills the combo itself, so only user choices reach
        // the voucher. An index of -1 comes from clearing the list.
        if (m_llenando || index < 0)
            return;
        m_v->setTipo(m_tipo->itemData(index).toString());
    });
    connect(m_prefijo, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_llenando || index < 0)
            return;
        m_v->setPrefijo(m_prefijo->itemText(index));
    });
    connect(m_dia, &QLineEdit::editingFinished, this, [this] {
        // The field shows the day the voucher kept, not the text typed. Text that is not a number
        // reaches setDia as 0.
        const int day = m_v->setDia(m_dia->text().trimmed().toInt());
        m_dia->setText(QString::number(day));
    });
    connect(m_numero, &QLineEdit::editingFinished, this, [this] {
        // A read-only number is not sent, but it is still refreshed from the voucher so it shows
        // the stored form.
        if (!m_numero->isReadOnly())
            m_v->setNumero(m_numero->text());
        m_numero->setText(m_v->encabezado(col::ENCO_NUMERO).toString().trimmed());
    });
    connect(m_referencia, &QLineEdit::editingFinished, this,
            [this] { m_v->setEncabezado(col::ENCO_REFER, m_referencia->text().trimmed()); });
    connect(m_concepto, &QLineEdit::editingFinished, this,
            [this] { m_v->setEncabezado(col::ENCO_CONCEPTO, m_concepto->text().trimmed()); });
    connect(m_descontable, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_llenando)
            m_v->setEncabezado(col::ENCO_DESCONTABLE, on ? QStringLiteral("S") : QStringLiteral("N"));
    });
    connect(m_niif, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_llenando)
            m_v->setEncabezado(col::ENCO_REPNIIF, on ? QStringLiteral("S") : QStringLiteral("N"));
    });
    connect(m_monto, &forms::AmountEdit::valueEdited, this,
            [this](Money value) { m_v->setEncabezado(col::ENCO_MONTO, QVariant::fromValue(value)); });
    connect(m_nit, &QLineEdit::editingFinished, this, &Tfmovimiento::nitEncabezadoListo);
    connect(m_nombre, &QLineEdit::editingFinished, this,
            [this] { m_v->setEncabezado(col::ENCO_NOMTERC, m_nombre->text()); });
    connect(m_mandante, &QLineEdit::editingFinished, this, [this] {
        const QString text = m_mandante->text().trimmed();
        // Text starting with "?" opens the third-party search with the rest as its search text, so
        // "?ABC" searches for "ABC"; any other text is set as the mandante.
        if (text.startsWith(u'?'))
            abraTerceros(Destino::Mandante, text.mid(1));
        else
            m_v->setMandante(text);
    });
    connect(m_obs, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_llenando)
            m_v->setEncabezado(col::ENCO_OBS, m_obs->toPlainText());
    });
    // The filter box acts only on the first tab's grid, the Dec. 2649 lines.
    connect(m_filtro, &QCheckBox::toggled, this, [this](bool on) { m_tab[0].grid->setFiltersVisible(on); });
    connect(m_anterior, &QPushButton::clicked, this, [this] { cambiePeriodo(false); });
    connect(m_siguiente, &QPushButton::clicked, this, [this] { cambiePeriodo(true); });
    // The search and the templates come with their own windows; until then they stay quiet.
    m_buscar->setEnabled(screens().has(screens::BusquedaComprobantes));
    m_plantilla->setEnabled(screens().has(screens::BusquedaPlantillas));
    connect(m_buscar, &QPushButton::clicked, this, [this] {
        // The voucher's type is handed to the search window through the session before it opens.
        cnt().codigo_a_ubicar = m_v->encabezado(col::TICO_COD).toString().trimmed();
        openScreen(screens::BusquedaComprobantes);
    });
    connect(m_plantilla, &QPushButton::clicked, this, [this] { openScreen(screens::BusquedaPlantillas); });
    // The period is shown at build time; in entry mode it changes only through cambiePeriodo.
    muestrePeriodo();
    return box;
}

void Tfmovimiento::construyaTeclas()
{
    m_teclas->addKey(Qt::Key_F2, QStringLiteral("F2:Grabar"), [this] { grabe(); });
    // The edit window's delete is a button: F3 itself is not bound there, so that a key meant
    // for another window never deletes a voucher; Alt+R reaches it from the keyboard.
    if (edicion())
        m_teclas->addKey(0, QStringLiteral("F3:Bo&rrar"), [this] { borreComprobante(); });
    m_teclas->addKey(Qt::Key_Escape, QStringLiteral("Esc:Cancelar"), [this] { cancele(); });
    // Every extra key is limited to this screen and its children, so several open entry windows do
    // not catch each other's keys.
    auto key = [this](QKeySequence sequence, std::function<void()> action) {
        auto *s = new QShortcut(sequence, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, std::move(action));
    };
    key(QKeySequence(Qt::Key_F5), [this] { sugiera(); });
    key(QKeySequence(Qt::Key_F6), [this] {
        // F6 fills the current line's third party when focus is in a grid, and the header's NIT
        // otherwise.
        abraTerceros(enGrid(QApplication::focusWidget()) ? Destino::Linea : Destino::NitEncabezado);
    });
    key(QKeySequence(Qt::Key_F7), [this] { abraCentros(); });
    key(QKeySequence(Qt::Key_F9), [this] { abraCuentas(); });
    // The tabs from the keyboard: Ctrl+PgDown to "NIIF", Ctrl+PgUp back to "Dec. 2649".
    key(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { m_pestanas->setCurrentIndex(1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { m_pestanas->setCurrentIndex(0); });
    // In template mode the method returns here, so the period keys and the F11/F12 bindings below
    // are never set.
    if (plantilla()) {
        // The ledger inquiry of the current line's account, in the book of the tab shown.
        if (screens().has(screens::ConsultaAuxiliarCuenta))
            key(QKeySequence(Qt::Key_F8), [this] {
                Pestana &t = visible();
                const int row = filaActual(t);
                // With no current line, F8 does nothing.
                if (row < 0)
                    return;
                cnt().cuenta_consulta = m_v->linea(t.juego, row, col::CUEN_COD).toString().trimmed();
                openScreen(t.juego == Juego::Niif ? screens::ConsultaAuxiliarCuentaNiif
                                                  : screens::ConsultaAuxiliarCuenta);
            });
        return;
    }
    // In edit mode F11 and F12 act only on the Dec. 2649 grid, and the return skips the period
    // keys, since the edit window has no period to move through.
    if (edicion()) {
        // F11 hides and F12 shows the deductible column of the statutory lines.
        QTableView *view = m_tab[0].grid->view();
        key(QKeySequence(Qt::Key_F11), [view] { view->setColumnHidden(LineasModel::Descontable, true); });
        key(QKeySequence(Qt::Key_F12), [view] { view->setColumnHidden(LineasModel::Descontable, false); });
        return;
    }
    // Only the entry mode reaches these bindings.
    key(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { cambiePeriodo(false); });
    key(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { cambiePeriodo(true); });
    // The ledger inquiry and the templates open only once they exist.
    if (screens().has(screens::ConsultaAuxiliarCuenta))
        key(QKeySequence(Qt::Key_F8), [this] {
            Pestana &t = m_tab[0];
            const int row = filaActual(t);
            if (row < 0)
                return;
            cnt().cuenta_consulta = m_v->linea(Juego::Dec2649, row, col::CUEN_COD).toString().trimmed();
            openScreen(screens::ConsultaAuxiliarCuenta);
        });
    if (screens().has(screens::BusquedaPlantillas))
        key(QKeySequence(Qt::Key_F11), [this] { openScreen(screens::BusquedaPlantillas); });
}

void Tfmovimiento::placeWindow()
{
    placeAsList();
}

// ---- header ----

void Tfmovimiento::recargueListas()
{
    // While the lists are rebuilt, m_llenando keeps the combo signals from calling setTipo with
    // whatever item is current.
    m_llenando = true;
    // The type code is kept before clear(), so the same type can be selected again in the new
    // list; if it is gone, findData gives -1 and nothing is selected.
    const QString current = m_v->encabezado(col::TICO_COD).toString().trimmed();
    m_tipo->clear();
    try {
        const ConsultasComprobante consultas(dm().kontavo());
        for (const auto &type : consultas.tiposComprobante())
            m_tipo->addItem(type.nombre, type.codigo);
        const auto documents = consultas.tiposDocumento();
        // The two document-type lists each start with a blank item whose data is 0.
        for (QComboBox *box : {m_tipoAplica, m_tipoNuevo}) {
            box->clear();
            box->addItem(QString(), 0);
            for (const auto &type : documents)
                box->addItem(type.nombre, type.codigo);
        }
    } catch (const db::DbError &e) {
        dm().ManejarError(nullptr, e);
    }
    m_tipo->setCurrentIndex(m_tipo->findData(current));
    m_llenando = false;
}

void Tfmovimiento::muestreEncabezado()
{
    m_llenando = true;
    QWidget *focus = QApplication::focusWidget();
    auto text = [this](db::Column field) { return m_v->encabezado(field).toString().trimmed(); };
    // A field being typed in keeps what the user typed; any other shows the voucher.
    auto put = [focus](QLineEdit *e, const QString &value) {
        // A field is rewritten only when it differs from the voucher and is not the focused field
        // holding unsaved typing.
        if ((e != focus || !e->isModified()) && e->text() != value)
            e->setText(value);
    };
    const int type = m_tipo->findData(text(col::TICO_COD));
    if (m_tipo->currentIndex() != type)
        m_tipo->setCurrentIndex(type);
    const catalog::Numerador &n = m_v->numerador();
    QStringList prefixes;
    // An edited voucher offers only its own prefix, while a new one offers every prefix of its
    // numerator.
    if (edicion())
        prefixes << text(col::PRCO_PREF);
    else
        for (const auto &p : n.prefijos())
            prefixes << p.prefijo;
    QStringList shown;
    for (int i = 0; i < m_prefijo->count(); ++i)
        shown << m_prefijo->itemText(i);
    // The prefix list is rebuilt only when its items differ, so refreshing the header does not
    // reset the combo.
    if (shown != prefixes) {
        m_prefijo->clear();
        m_prefijo->addItems(prefixes);
    }
    m_prefijo->setCurrentIndex(m_prefijo->findText(text(col::PRCO_PREF)));
    m_prefijo->setEnabled(!edicion() && n.prefijoEditable());
    // A new voucher's number may be typed when the numerator allows it, and also while no type is
    // chosen.
    m_numero->setReadOnly(edicion() || (!n.numeroEditable() && !n.tipo().isEmpty()));
    // In edit mode the period follows the voucher's stored date, which may change when the voucher
    // is loaded.
    if (edicion())
        muestrePeriodo();
    put(m_numero, text(col::ENCO_NUMERO));
    put(m_dia, QString::number(m_v->dia()));
    put(m_referencia, text(col::ENCO_REFER));
    put(m_concepto, text(col::ENCO_CONCEPTO));
    put(m_nit, text(col::TERC_NIT));
    put(m_nombre, text(col::ENCO_NOMTERC));
    put(m_mandante, text(col::ENCO_MANDANTE));
    // The deductible box is checked unless the field is exactly "N", so an empty value shows it
    // checked. The NIIF box is checked only for "S".
    m_descontable->setChecked(text(col::ENCO_DESCONTABLE) != QStringLiteral("N"));
    m_niif->setChecked(text(col::ENCO_REPNIIF) == QStringLiteral("S"));
    // The amount and the notes are not rewritten while they have focus, so typing in them is not
    // interrupted.
    if (m_monto != focus)
        m_monto->setValue(m_v->encabezado(col::ENCO_MONTO).value<Money>());
    if (m_obs != focus && m_obs->toPlainText() != m_v->encabezado(col::ENCO_OBS).toString())
        m_obs->setPlainText(m_v->encabezado(col::ENCO_OBS).toString());
    m_llenando = false;
}

void Tfmovimiento::muestrePeriodo()
{
    m_ano->setText(anoMostrado());
    m_mes->setText(Tfdm::periodName(periodoMostrado()));
}

QString Tfmovimiento::anoMostrado() const
{
    // In edit mode the year is the first four characters of the stored yyyyMMdd date; otherwise it
    // is the session's year.
    return edicion() ? m_v->encabezado(col::ENCO_FECHA).toString().left(4) : cnt().ano;
}

int Tfmovimiento::periodoMostrado() const
{
    // In edit mode the period is characters 5 and 6 of the stored date, so "03" gives 3. Otherwise
    // it is the session's period plus one.
    return edicion() ? m_v->encabezado(col::ENCO_FECHA).toString().mid(4, 2).toInt() : cnt().periodo + 1;
}

void Tfmovimiento::cambiePeriodo(bool adelante)
{
    // The period change belongs to the session, so other screens that read cnt() see it too.
    if (adelante)
        cnt().mes_mas();
    else
        cnt().mes_menos();
    muestrePeriodo();
    // The date follows the period shown; a day past its end becomes its last day.
    m_dia->setText(QString::number(m_v->setDia(m_v->dia())));
    // Balances are read again for the newly shown period.
    releaSaldos();
}

void Tfmovimiento::nitEncabezadoListo()
{
    const QString text = m_nit->text().trimmed();
    // Leaving the field with the same NIT does nothing, so moving through it does not look up the
    // third party again.
    if (text == m_v->encabezado(col::TERC_NIT).toString().trimmed())
        return;
    if (text.startsWith(u'?')) {
        abraTerceros(Destino::NitEncabezado, text.mid(1));
        return;
    }
    // The header is recorded as the destination before setTercero runs.
    m_destino = Destino::NitEncabezado;
    m_v->setTercero(text);
    // The name field shows the name the voucher set for the NIT.
    m_nombre->setText(m_v->encabezado(col::ENCO_NOMTERC).toString().trimmed());
}

void Tfmovimiento::siguienteCampo(QWidget *from)
{
    // A widget that is not in the list gives -1, so the search then starts from the first field.
    int i = m_orden.indexOf(from);
    while (++i < m_orden.size()) {
        QWidget *w = m_orden[i];
        // Hidden, disabled, unfocusable and read-only fields are skipped.
        if (w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
            if (auto *e = qobject_cast<QLineEdit *>(w); e && e->isReadOnly())
                continue;
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // After the last field that can take focus, Enter moves into the lines of the tab shown.
    entreALineas(juegoVisible());
}

bool Tfmovimiento::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::FocusIn && watched == m_tipo) {
        // Entering the type field tells the voucher first, then the header is redrawn with what
        // the voucher decided.
        m_v->entreATipo();
        muestreEncabezado();
    } else if (event->type() == QEvent::FocusOut && watched == m_prefijo) {
        m_v->salgaDePrefijo();
        muestreEncabezado();
    } else if (event->type() == QEvent::MouseButtonDblClick && (watched == m_nit || watched == m_mandante)) {
        abraTerceros(watched == m_nit ? Destino::NitEncabezado : Destino::Mandante);
        // The double click is consumed, so the field does not also select a word.
        return true;
    } else if (event->type() == QEvent::KeyPress && m_orden.contains(w)) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Keypad Enter counts as plain Enter; any other modifier lets the key through.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            siguienteCampo(w);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress &&
        (m_cajaArticulo->isAncestorOf(w) || m_cajaDocumento->isAncestorOf(w))) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter walks the box's fields; after the last one the box is done.
            const QList<QWidget *> fields{m_tipoNuevo, m_docNumero, m_vence, m_tipoAplica, m_docAplica};
            const int i = fields.indexOf(w);
            // Enter moves to the next field in this list; on the last field, or on a box widget
            // that is not in the list, the box is finished. The article field finishes the article
            // box and any other finishes the document box.
            if (i >= 0 && i + 1 < fields.size())
                fields[i + 1]->setFocus();
            else
                continueCaja(w == m_articulo ? m_cajaArticulo : m_cajaDocumento);
            return true;
        }
    }
    for (Pestana &t : m_tab) {
        if (t.grid && watched == t.grid->view() && event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            const auto mods = k->modifiers() & ~Qt::KeypadModifier;
            const QModelIndex current = t.grid->view()->currentIndex();
            // Only printable text typed with no modifier except Shift is blocked, so navigation
            // and shortcut keys still work on cells that cannot be edited.
            if (!k->text().isEmpty() && k->text().at(0).isPrint() &&
                (mods & ~Qt::ShiftModifier) == Qt::NoModifier && current.isValid() &&
                !t.modelo->editable(t.grid->rowAt(current), current.column())) {
                // A cell the line's account does not take: no typing, and no jumping by search.
                dm().prompter().beep();
                return true;
            }
            // While the filter row is shown, Enter is left to the grid.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && mods == Qt::NoModifier &&
                !t.grid->filtersVisible())
                return enterEnGrid(t);
            // Down on the last row adds a line instead of stopping at the bottom.
            if (k->key() == Qt::Key_Down && mods == Qt::NoModifier &&
                filaActual(t) == t.modelo->rowCount() - 1) {
                nuevaLinea(t);
                return true;
            }
            if (k->key() == Qt::Key_Insert && mods == Qt::NoModifier) {
                nuevaLinea(t);
                return true;
            }
            // Only Ctrl+Delete removes lines; plain Delete is left to the grid.
            if (k->key() == Qt::Key_Delete && mods == Qt::ControlModifier) {
                borreLineas(t);
                return true;
            }
            // Paste is handled by the screen on the whole grid rather than by the cell editor.
            if (k->matches(QKeySequence::Paste)) {
                pegue(t);
                return true;
            }
        }
    }
    return Screen::eventFilter(watched, event);
}

// ---- save and leave ----

void Tfmovimiento::grabe()
{
    tomeCampoActual();
    const qint64 id = m_v->grabe();
    // A result of 0 or less means the save did not happen, and the voucher stays on screen.
    if (id <= 0)
        return;
    imprima_comprobante(*this, id);
    // After printing, the screen is reset for the next voucher.
    trasGrabar();
}

// What is still being typed, in a cell or a header field, is taken before a save.
void Tfmovimiento::tomeCampoActual()
{
    // Each grid commits its open cell editor, so the typed value reaches the voucher.
    for (Pestana &t : m_tab)
        t.grid->commitEditing();
    if (QWidget *w = QApplication::focusWidget(); w && m_orden.contains(w))
        edicion() ? m_pestanas->setFocus() : m_tipo->setFocus();
}

void Tfmovimiento::trasGrabar()
{
    // A new voucher starts with the type just saved, ready for its concept.
    m_v->nuevo();
    // Entering the type again sets the new voucher up from the type just saved.
    m_v->entreATipo();
    for (Pestana &t : m_tab)
        t.modelo->refresque();
    releaSaldos();
    // The difference fields are cleared by hand, separately from the model refresh.
    for (Pestana &t : m_tab) {
        t.difDebito->clear();
        t.difCredito->clear();
    }
    muestreEncabezado();
    // Focus goes to the concept with its text selected, so typing replaces it.
    m_concepto->setFocus();
    m_concepto->selectAll();
}

void Tfmovimiento::cancele()
{
    Pestana &t = visible();
    // In a grid, Esc first cancels the line being typed; the voucher is left only from outside it.
    if (enGrid(QApplication::focusWidget()) && m_v->lineaEditada(t.juego) >= 0) {
        canceleLinea(t);
        return;
    }
    // descarte returning false means the user chose to stay, and the window stays open.
    if (!m_v->descarte())
        return;
    // m_cerrando tells closeEvent that the question was already asked.
    m_cerrando = true;
    closeScreen();
}

void Tfmovimiento::closeEvent(QCloseEvent *event)
{
    // Closed by its window's button: the same question as Esc.
    if (!m_cerrando && !m_v->descarte()) {
        // Ignoring the event keeps the window open with its unsaved voucher.
        event->ignore();
        return;
    }
    m_cerrando = true;
    Screen::closeEvent(event);
}

void Tfmovimiento::activated()
{
    if (m_muestraSaldos)
        recargueListas();
    // Values and a template chosen in other windows are taken when this window becomes active
    // again.
    recojaValores();
    tomePlantilla();
    // Another window may have saved vouchers meanwhile.
    releaSaldos();
}

QString Tfmovimiento::textoPanel(Juego juego, const char *campo) const
{
    // Each tab's panel fields are looked up by name; an unknown name returns an empty string.
    const Pestana &t = m_tab[int(juego)];
    const QHash<QString, QLineEdit *> fields{{QStringLiteral("cuenta"), t.cuenta},
                                             {QStringLiteral("tercero"), t.tercero},
                                             {QStringLiteral("centro"), t.centro},
                                             {QStringLiteral("saldoCuenta"), t.saldoCuenta},
                                             {QStringLiteral("saldoTercero"), t.saldoTercero},
                                             {QStringLiteral("saldoCentro"), t.saldoCentro},
                                             {QStringLiteral("totalDebito"), t.totalDebito},
                                             {QStringLiteral("totalCredito"), t.totalCredito},
                                             {QStringLiteral("difDebito"), t.difDebito},
                                             {QStringLiteral("difCredito"), t.difCredito}};
    QLineEdit *e = fields.value(QString::fromLatin1(campo));
    return e ? e->text() : QString();
}

Juego Tfmovimiento::juegoVisible() const
{
    // Index 1 is the NIIF tab and anything else counts as Dec. 2649, matching the order in
    // construya.
    return m_pestanas->currentIndex() == 1 ? Juego::Niif : Juego::Dec2649;
}

Tfmovimiento::Pestana &Tfmovimiento::visible()
{
    return m_tab[int(juegoVisible())];
}

} // namespace kontavo::vouchers
