// The entry window's look-ups (registers opened to choose a code, the value brought back into
// the field they were opened from) and the side boxes of article, asset and document lines.
#include "app/db/connection.h"
#include "app/db/dberror.h"
#include "app/forms/cataloglist.h"
#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/session/dmter.h"
#include "inventory/model/dmart.h"
#include "templates/model/plantilla.h"
#include "vouchers/model/columnas.h"
#include "vouchers/model/consultas.h"
#include "vouchers/model/lineasmodel.h"
#include "vouchers/screens/movimiento.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace kontavo::vouchers {

namespace {

const QString kArticulo = QString::fromUtf8("Artículo del inventario ");
const QString kActivo = QStringLiteral("Activo fijo");

} // namespace

// ---- look-ups ----

bool Tfmovimiento::elija(const char *screen, Destino destino, const QString &busqueda)
{
    // An unregistered screen only beeps and returns false, before m_destino or the session flags
    // are touched.
    if (!screens().has(screen)) {
        dm().prompter().beep();
        return false;
    }
    // recojaValores reads m_destino to decide where the chosen value goes. It is reset to Ninguno
    // after collecting, so a later collect from another path places nothing.
    m_destino = destino;
    // These two flags on the shared session object are set only while the register is open.
    // seleccion_modal is cleared again as soon as exec returns.
    dm().seleccion_modal = true;
    dm().modo_mantenimiento = false;
    if (!busqueda.isEmpty()) {
        // The register opens searching for the text typed after the "?".
        QTimer::singleShot(0, this, [busqueda] {
            QWidget *modal = QApplication::activeModalWidget();
            auto *list = modal ? modal->findChild<forms::CatalogList *>() : nullptr;
            if (list) {
                list->searchBox()->setText(busqueda);
                list->searchBox()->setFocus();
            }
        });
    }
    // exec blocks until the register closes; its result only says whether a choice was made. The
    // chosen codes come back through the session slots that recojaValores reads.
    ScreenContext c = context();
    const bool chosen = screens().exec(QString::fromLatin1(screen), c, this);
    dm().seleccion_modal = false;
    // The keyboard comes back to this window, where the value lands.
    window()->activateWindow();
    recojaValores();
    m_destino = Destino::Ninguno;
    return chosen;
}

// Reads every selection slot into locals and clears all of them first, so a value is used at most
// once and never leaks into the next look-up. It then applies each non-empty value according to
// m_destino.
void Tfmovimiento::recojaValores()
{
    // The asset and article registers hand their choice back in their own slot.
    const QString account =
        m_destino == Destino::Articulo ? cnt().activo_seleccionado : cnt().codigo_seleccionado;
    cnt().activo_seleccionado.clear();
    const QString nit = ter().nit_seleccionado;
    const QString project = cnt().proyecto_seleccionado;
    const QString centre = cnt().centro_seleccionado;
    const QString category = cnt().categoria_seleccionada;
    cnt().categoria_seleccionada.clear();
    cnt().codigo_seleccionado.clear();
    cnt().seleccion_niif = false;
    ter().nit_seleccionado.clear();
    cnt().proyecto_seleccionado.clear();
    cnt().centro_seleccionado.clear();

    // Values for lines go to the tab shown now, never to the hidden one.
    Pestana &t = visible();
    // A value for a line goes into the line being typed, or the current one, or a new one.
    auto line = [this, &t]() {
        int row = m_v->lineaEditada(t.juego);
        if (row < 0)
            row = filaActual(t);
        // nuevaLinea refuses on a locked line set. lineaEditada then stays negative and the value
        // for the line is dropped by the row >= 0 checks below.
        if (row < 0) {
            nuevaLinea(t);
            row = m_v->lineaEditada(t.juego);
        }
        return row;
    };
    if (!nit.isEmpty()) {
        if (m_destino == Destino::Mandante) {
            m_v->setMandante(nit);
        } else if (m_destino == Destino::NitEncabezado) {
            m_v->setTercero(nit);
            // The header fields are reread from the voucher after setTercero, so they show what
            // the voucher kept rather than the raw chosen NIT.
            m_nit->setText(m_v->encabezado(col::TERC_NIT).toString().trimmed());
            m_nombre->setText(m_v->encabezado(col::ENCO_NOMTERC).toString().trimmed());
        } else if (m_destino == Destino::Linea) {
            const int row = line();
            if (row >= 0)
                m_v->setTerceroLinea(t.juego, row, nit);
        }
    }
    if (m_destino == Destino::Linea && !account.isEmpty()) {
        const int row = line();
        if (row >= 0) {
            m_v->setCuenta(t.juego, row, account);
            // The side boxes are recomputed right after the account changes, so an inventory,
            // asset or document account opens its box at once.
            muestreCajas(t, m_v->lineaEditada(t.juego));
        }
    }
    // The project is written only together with a non-empty centre; a chosen project without a
    // centre is ignored.
    if (m_destino == Destino::Linea && !centre.isEmpty()) {
        const int row = line();
        if (row >= 0)
            m_v->setCentro(t.juego, row, project, centre);
    }
    if (m_destino == Destino::Linea && !category.isEmpty()) {
        const int row = line();
        if (row >= 0)
            m_v->setCategoria(t.juego, row, category);
    }
    // An article or asset code is taken only while the box is still shown.
    if (m_destino == Destino::Articulo && !account.isEmpty() && m_cajaArticulo->isVisible()) {
        m_articulo->setText(account);
        m_descArticulo->setText(descripcionArticulo(m_tipoCaja, account));
        // m_filaCaja is rechecked because lines may have been removed while the register was open.
        if (m_filaCaja >= 0 && m_filaCaja < m_v->lineas(m_juegoCaja))
            m_v->setLinea(m_juegoCaja, m_filaCaja, col::ARTI_COD, account);
    }
    if (m_destino == Destino::Linea) {
        // After any line change the grid is refreshed, and the cursor returns to the edited line
        // at the remembered column (column 0 when none is remembered).
        t.modelo->refresque();
        const int row = m_v->lineaEditada(t.juego);
        if (row >= 0)
            muevaA(t, row, qMax(0, t.columna));
    }
}

void Tfmovimiento::tomePlantilla()
{
    // The slot is zeroed before any check, so even a refused template is consumed and not applied
    // later.
    const qint64 id = cnt().plantilla_seleccionada;
    cnt().plantilla_seleccionada = 0;
    if (id <= 0 || plantilla())
        return;
    // When editing, a locked Dec2649 set or a voucher that may not be recorded only beeps; a new
    // voucher skips this check.
    if (edicion() && (m_v->bloqueado(Juego::Dec2649) || !m_v->grabacionPermitida())) {
        dm().prompter().beep();
        return;
    }
    // The last argument is true only for a new voucher.
    templates::aplique_plantilla(dm(), *m_v, id, !edicion());
    muestreEncabezado();
    // The template lands on the first tab. The cursor goes to the account column of the edited
    // line, or of row 0 when none is edited.
    Pestana &t = m_tab[0];
    m_pestanas->setCurrentIndex(0);
    if (t.modelo->rowCount() > 0)
        muevaA(t, qMax(0, m_v->lineaEditada(Juego::Dec2649)), LineasModel::Cuenta);
}

void Tfmovimiento::busquedaEnLinea(Juego juego, int fila, int columna, const QString &texto)
{
    // A search raised by the hidden tab's model is ignored.
    if (juego != juegoVisible())
        return;
    Pestana &t = visible();
    if (fila >= 0 && fila < t.modelo->rowCount())
        muevaA(t, fila, columna);
    if (columna == LineasModel::Cuenta) {
        // An empty search becomes one space. This makes abraCuentas treat the call as coming from
        // a line (its busqueda is non-empty), while trimming leaves an empty text, so no search is
        // typed into the register.
        abraCuentas(texto.isEmpty() ? QStringLiteral(" ") : texto);
        // Nothing chosen: the search text does not stay on the line as if it were an account.
        const int row = m_v->lineaEditada(juego);
        // If the register was closed without a choice, the line still holds the "?" text. It is
        // cleared so it is not taken as an account code.
        if (row >= 0 && m_v->linea(juego, row, col::CUEN_COD).toString().startsWith(u'?'))
            m_v->setCuenta(juego, row, QString());
    } else if (columna == LineasModel::Tercero) {
        abraTerceros(Destino::Linea, texto);
    } else if (columna == LineasModel::Centro) {
        abraCentros();
    }
}

void Tfmovimiento::abraTerceros(Destino destino, const QString &busqueda)
{
    // The register's result is not used here; the focus goes back to the header field the look-up
    // belongs to, and a line destination leaves the focus where elija left it.
    elija(screens::Terceros, destino, busqueda);
    if (destino == Destino::NitEncabezado)
        m_nit->setFocus();
    else if (destino == Destino::Mandante)
        m_mandante->setFocus();
}

void Tfmovimiento::abraCentros()
{
    // Opened from a grid cell the choice fills the line; from anywhere else the destination is
    // Ninguno and recojaValores places nothing.
    const bool line = enGrid(QApplication::focusWidget());
    elija(screens::Centros, line ? Destino::Linea : Destino::Ninguno);
}

void Tfmovimiento::abraCuentas(const QString &busqueda)
{
    // F9 in the article box looks its register up, as its search button does.
    if (QApplication::focusWidget() == m_articulo) {
        if (m_buscaArticulo->isEnabled())
            m_buscaArticulo->click();
        return;
    }
    // A non-empty search text always targets a line, even when the focus is elsewhere.
    const bool line = !busqueda.isEmpty() || enGrid(QApplication::focusWidget());
    // The NIIF tab looks up its own account register.
    elija(juegoVisible() == Juego::Niif ? screens::CuentasNiif : screens::Cuentas,
          line ? Destino::Linea : Destino::Ninguno, busqueda.trimmed());
}

void Tfmovimiento::abraCategorias()
{
    // The categories window comes with the automatic entries; until then nothing opens.
    if (screens().has(screens::Categorias))
        elija(screens::Categorias, Destino::Linea);
    else
        dm().prompter().beep();
}

// The NIT and the destination are captured now, while the focus still shows where the question
// came from. The slot is written inside the deferred call, just before elija, so nothing clears it
// in between.
void Tfmovimiento::creeTercero(const QString &nit)
{
    // The new-third-party window reads the NIT from its slot; the NIT created comes back to the
    // field the question came from. Opened once the field's own work is over.
    const Destino destino = enGrid(QApplication::focusWidget()) ? Destino::Linea : Destino::NitEncabezado;
    QTimer::singleShot(0, this, [this, nit, destino] {
        ter().nit_seleccionado = nit;
        elija(screens::NuevoTercero, destino);
    });
}

// Double-clicking a grid cell opens the register matching its column, so it works like typing a
// search there.
void Tfmovimiento::dobleClic(Pestana &t, const QModelIndex &index)
{
    const int column = index.column();
    switch (column) {
    case LineasModel::Cuenta:
        abraCuentas();
        break;
    case LineasModel::Tercero:
        abraTerceros(Destino::Linea);
        break;
    case LineasModel::Proyecto:
    case LineasModel::Centro:
        abraCentros();
        break;
    case LineasModel::Categoria:
        abraCategorias();
        break;
    case LineasModel::Debito:
    case LineasModel::Credito:
        // rowAt turns the clicked view index into the model row, which may differ from the view
        // row when the grid's proxy sorts or filters.
        m_v->sugieraValor(t.juego, t.grid->rowAt(index));
        break;
    default:
        break;
    }
}

// ---- side boxes ----

QWidget *Tfmovimiento::construyaCajas()
{
    auto *side = new QWidget(this);
    // With a Maximum horizontal policy the side column shrinks to nothing while both boxes are
    // hidden.
    side->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred); // room only for a box shown
    auto *layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);

    m_cajaArticulo = new QGroupBox(kArticulo, side);
    m_cajaArticulo->setFixedWidth(260);
    m_cajaArticulo->setObjectName(QStringLiteral("cajaArticulo"));
    auto *a = new QFormLayout(m_cajaArticulo);
    m_articulo = new QLineEdit(m_cajaArticulo);
    m_articulo->setObjectName(QStringLiteral("articulo"));
    // Article codes are capped at 15 characters and document numbers at 10.
    m_articulo->setMaxLength(15);
    m_descArticulo = new QLineEdit(m_cajaArticulo);
    m_descArticulo->setReadOnly(true);
    m_descArticulo->setFocusPolicy(Qt::NoFocus);
    m_buscaArticulo = new QPushButton(QStringLiteral("Buscar"), m_cajaArticulo);
    m_buscaArticulo->setFocusPolicy(Qt::NoFocus);
    auto *goOn = new QPushButton(QStringLiteral("Continuar"), m_cajaArticulo);
    goOn->setFocusPolicy(Qt::NoFocus);
    a->addRow(QString::fromUtf8("Código:"), m_articulo);
    a->addRow(QString(), m_descArticulo);
    a->addRow(m_buscaArticulo, goOn);
    // editingFinished refreshes the description from the typed code; the line itself is written
    // only by Continuar or by a register choice.
    connect(m_articulo, &QLineEdit::editingFinished, this, [this] {
        m_descArticulo->setText(descripcionArticulo(m_tipoCaja, m_articulo->text().trimmed()));
    });
    connect(goOn, &QPushButton::clicked, this, [this] { continueCaja(m_cajaArticulo); });
    connect(m_buscaArticulo, &QPushButton::clicked, this, [this] {
        // An 'A' box searches the asset register and any other type searches the article register;
        // the choice comes back through Destino::Articulo.
        elija(m_tipoCaja == u'A' ? screens::Activos : screens::Articulos, Destino::Articulo);
        m_articulo->setFocus();
    });
    m_articulo->installEventFilter(this);
    layout->addWidget(m_cajaArticulo);

    m_cajaDocumento = new QGroupBox(QStringLiteral("Documento cartera "), side);
    m_cajaDocumento->setFixedWidth(260);
    m_cajaDocumento->setObjectName(QStringLiteral("cajaDocumento"));
    auto *d = new QFormLayout(m_cajaDocumento);
    m_tipoNuevo = new QComboBox(m_cajaDocumento);
    m_tipoNuevo->setObjectName(QStringLiteral("tipoNuevo"));
    m_docNumero = new QLineEdit(m_cajaDocumento);
    m_docNumero->setObjectName(QStringLiteral("docNumero"));
    m_docNumero->setMaxLength(10);
    m_vence = new QDateEdit(m_cajaDocumento);
    m_vence->setObjectName(QStringLiteral("vence"));
    m_vence->setCalendarPopup(true);
    m_vence->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_tipoAplica = new QComboBox(m_cajaDocumento);
    m_tipoAplica->setObjectName(QStringLiteral("tipoAplica"));
    m_docAplica = new QLineEdit(m_cajaDocumento);
    m_docAplica->setObjectName(QStringLiteral("docAplica"));
    m_docAplica->setMaxLength(10);
    auto *docGoOn = new QPushButton(QStringLiteral("Continuar"), m_cajaDocumento);
    docGoOn->setFocusPolicy(Qt::NoFocus);
    d->addRow(QStringLiteral("Tipo:"), m_tipoNuevo);
    d->addRow(QString::fromUtf8("Número:"), m_docNumero);
    d->addRow(QStringLiteral("Vence:"), m_vence);
    d->addRow(QStringLiteral("Aplica a:"), m_tipoAplica);
    d->addRow(QString(), m_docAplica);
    d->addRow(QString(), docGoOn);
    // Each document field is filtered by this window, as the article field is.
    for (QWidget *w : {static_cast<QWidget *>(m_tipoNuevo), static_cast<QWidget *>(m_docNumero),
                       static_cast<QWidget *>(m_vence), static_cast<QWidget *>(m_tipoAplica),
                       static_cast<QWidget *>(m_docAplica)})
        w->installEventFilter(this);
    connect(docGoOn, &QPushButton::clicked, this, [this] { continueCaja(m_cajaDocumento); });
    // m_llenando is true while entreACajaDocumento loads the box. Without it, loading the combos
    // and the date would write the values it just read straight back to the line. The item data
    // holds the integer code that is stored.
    connect(m_tipoNuevo, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_llenando && i >= 0)
            escribaDocumento(col::CODE_TIPONUE, m_tipoNuevo->itemData(i).toInt());
    });
    connect(m_tipoAplica, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_llenando && i >= 0)
            escribaDocumento(col::CODE_TIPOAPL, m_tipoAplica->itemData(i).toInt());
    });
    // textEdited fires only on user typing, not on setText, so these two need no m_llenando guard.
    connect(m_docNumero, &QLineEdit::textEdited, this,
            [this](const QString &text) { escribaDocumento(col::CNDE_DOCNUMERO, text.trimmed()); });
    connect(m_docAplica, &QLineEdit::textEdited, this,
            [this](const QString &text) { escribaDocumento(col::CNDE_DOCAPLICA, text.trimmed()); });
    // The due date is stored as yyyyMMdd text; for example the 5th of March of year Y is written
    // as Y0305.
    connect(m_vence, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (!m_llenando)
            escribaDocumento(col::DOCO_VENCE, date.toString(QStringLiteral("yyyyMMdd")));
    });
    layout->addWidget(m_cajaDocumento);
    layout->addStretch(1);
    // Both boxes start hidden; muestreCajas shows the one the line's account calls for.
    m_cajaArticulo->hide();
    m_cajaDocumento->hide();
    return side;
}

void Tfmovimiento::muestreCajas(Pestana &t, int fila)
{
    // A row outside the line set hides both boxes and leaves m_juegoCaja and m_filaCaja unchanged.
    if (fila < 0 || fila >= m_v->lineas(t.juego)) {
        m_cajaArticulo->hide();
        m_cajaDocumento->hide();
        return;
    }
    const QString account = m_v->linea(t.juego, fila, col::CUEN_COD).toString().trimmed();
    // An empty account counts as 'N'. That matches neither 'I', 'A' nor 'C', so both boxes hide.
    const QChar type = account.isEmpty() ? QChar(u'N') : m_v->banderas(t.juego, account).tipo;
    m_juegoCaja = t.juego;
    // The box remembers its tab and row, so later writes reach this line even after the cursor has
    // moved on.
    m_filaCaja = fila;
    if (type == u'I' || type == u'A') {
        m_tipoCaja = type;
        m_cajaArticulo->setTitle(type == u'A' ? kActivo : kArticulo);
        const QString code = m_v->linea(t.juego, fila, col::ARTI_COD).toString().trimmed();
        m_articulo->setText(code);
        m_descArticulo->setText(code.isEmpty() ? QString() : descripcionArticulo(type, code));
        // The search button works only when the matching register is available.
        m_buscaArticulo->setEnabled(screens().has(type == u'A' ? screens::Activos : screens::Articulos));
        m_cajaArticulo->show();
        m_articulo->setFocus();
    } else {
        m_cajaArticulo->hide();
    }
    if (type == u'C') {
        m_cajaDocumento->show();
        // The box is loaded before it takes the focus, so its fields show this line's values.
        entreACajaDocumento();
        m_tipoNuevo->setFocus();
    } else {
        m_cajaDocumento->hide();
    }
}

// The box shows the line's document and its due date (the voucher's rule fills an empty one).
void Tfmovimiento::entreACajaDocumento()
{
    const Juego j = m_juegoCaja;
    const int row = m_filaCaja;
    // A stale row loads nothing, and the box keeps whatever it last showed.
    if (row < 0 || row >= m_v->lineas(j))
        return;
    auto text = [&](db::Column field) { return m_v->linea(j, row, field).toString().trimmed(); };
    // The voucher gives the due date to show, using today's date for its rule when the line has
    // none.
    const QDate due = m_v->entreADocumento(j, row, QDate::currentDate());
    m_llenando = true;
    // A code not among the items gives -1; qMax falls back to the first item rather than leaving
    // the combo empty.
    m_tipoNuevo->setCurrentIndex(
        qMax(0, m_tipoNuevo->findData(m_v->linea(j, row, col::CODE_TIPONUE).toInt())));
    m_tipoAplica->setCurrentIndex(
        qMax(0, m_tipoAplica->findData(m_v->linea(j, row, col::CODE_TIPOAPL).toInt())));
    m_docNumero->setText(text(col::CNDE_DOCNUMERO));
    m_docAplica->setText(text(col::CNDE_DOCAPLICA));
    m_vence->setDate(due);
    m_llenando = false;
}

// Every field of the box goes to the line it was opened for, in its own tab's line set.
void Tfmovimiento::escribaDocumento(const QString &campo, const db::Value &valor)
{
    // A box whose line no longer exists writes nothing.
    if (m_filaCaja < 0 || m_filaCaja >= m_v->lineas(m_juegoCaja))
        return;
    m_v->setLinea(m_juegoCaja, m_filaCaja, campo, valor);
}

void Tfmovimiento::continueCaja(QGroupBox *caja)
{
    // Only the article box writes on Continuar; the document box has already written field by
    // field. An empty code is stored as an empty Value, not as an empty string.
    if (caja == m_cajaArticulo && m_filaCaja >= 0 && m_filaCaja < m_v->lineas(m_juegoCaja)) {
        const QString code = m_articulo->text().trimmed();
        m_v->setLinea(m_juegoCaja, m_filaCaja, col::ARTI_COD, code.isEmpty() ? db::Value() : db::Value(code));
    }
    caja->hide();
    Pestana &t = m_tab[int(m_juegoCaja)];
    // The cursor returns to the box's own tab, on the column just after the account.
    muevaA(t, m_filaCaja, LineasModel::Cuenta + 1);
}

QString Tfmovimiento::descripcionArticulo(QChar tipo, const QString &codigo)
{
    // 'A' reads the asset description and every other type reads the inventory article's
    // description.
    return tipo == u'A' ? cnt().desc_activo(codigo) : TfdmArt::de(dm()).desc_articulo(codigo);
}

void Tfmovimiento::focoCambiado(QWidget *old, QWidget *now)
{
    // Focus moves outside this window, or to nowhere, are ignored.
    if (!now || !isAncestorOf(now))
        return;
    // Moving from the header into a grid completes the header.
    if (enGrid(now) && old && isAncestorOf(old) && !enGrid(old) && !m_cajaArticulo->isAncestorOf(old) &&
        !m_cajaDocumento->isAncestorOf(old) && m_v->estado() == Comprobante::Estado::Nuevo) {
        m_v->completeEncabezado();
        Pestana &t = visible();
        if (t.modelo->rowCount() == 0)
            QTimer::singleShot(0, this, [this] { nuevaLinea(visible()); });
    }
    // Leaving a side box hides it.
    for (QGroupBox *box : {m_cajaArticulo, m_cajaDocumento}) {
        // A box hides only when the focus goes to another widget of this same window while no
        // modal is open. Opening a register from the box therefore leaves the box shown.
        if (box->isVisible() && old && box->isAncestorOf(old) && !box->isAncestorOf(now) &&
            QApplication::activeModalWidget() == nullptr && !(now->window() != window()))
            box->hide();
    }
}

} // namespace kontavo::vouchers
