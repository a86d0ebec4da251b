/*
 * Dialog over one posting record held by Contabilizacion: header fields above, and two tabs with a
 * grid each for the statutory and NIIF lines. ejecute builds it, abra loads the record and
 * attaches a LineasContabilizacion model to each grid, and exec runs it; it is accepted only when
 * grabe succeeds. Edits flow from the widgets into the record, and the record's cambiado signal
 * brings totals and names back. Searches open other screens modally and pass their choice through
 * selection fields of the session modules, which are cleared after each use. When no review is
 * needed, a timer started on first show saves without waiting.
 */
#include "posting/screens/contabilizacion.h"

#include "app/core/textutil.h"
#include "app/forms/keybar.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/session/dmter.h"
#include "app/ui/screens.h"
#include "posting/model/plantilla.h"
#include "posting/screens/lineas.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace kontavo::posting {

namespace {

// Two decimals, comma thousands and dot decimal, e.g. 1234567.5 shows as "1,234,567.50".
QString formatoTotal(Money value)
{
    // "#,###.00"
    return formatAmount(value, 2, QStringLiteral(","), QStringLiteral("."));
}

} // namespace

Tfcontabilizacion::Tfcontabilizacion(const ScreenContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_registro(context.dm, context.cnt, context.ter)
{
    setWindowTitle(QStringLiteral("Contabilización"));
    resize(751, 365);
    auto *layout = new QVBoxLayout(this);
    auto *cabecera = new QFormLayout;
    auto *fila1 = new QHBoxLayout;
    m_tipo = new QLineEdit(this);
    m_prefijo = new QLineEdit(this);
    m_numero = new QLineEdit(this);
    m_fecha = new QLineEdit(this);
    // Type, prefix and date are read-only; the number stays editable.
    for (QLineEdit *e : {m_tipo, m_prefijo, m_fecha})
        e->setReadOnly(true);
    fila1->addWidget(m_tipo);
    fila1->addWidget(m_prefijo);
    fila1->addWidget(new QLabel(QStringLiteral("Número:"), this));
    fila1->addWidget(m_numero);
    fila1->addWidget(new QLabel(QStringLiteral("Fecha:"), this));
    fila1->addWidget(m_fecha);
    cabecera->addRow(QStringLiteral("Comprobante:"), fila1);
    m_concepto = new QLineEdit(this);
    m_concepto->setMaxLength(60);
    cabecera->addRow(QStringLiteral("Concepto:"), m_concepto);
    m_referencia = new QLineEdit(this);
    m_referencia->setMaxLength(8);
    cabecera->addRow(QStringLiteral("Referencia:"), m_referencia);
    auto *fila3 = new QHBoxLayout;
    m_mandante = new QLineEdit(this);
    m_nombreMandante = new QLabel(this);
    fila3->addWidget(m_mandante);
    fila3->addWidget(m_nombreMandante, 1);
    cabecera->addRow(QStringLiteral("Mandante:"), fila3);
    layout->addLayout(cabecera);

    m_pestanas = new QTabWidget(this);
    // Index 0 is the statutory book and 1 the NIIF book; tab index equals int(Juego), which
    // visible() and grilla() rely on.
    for (int j = 0; j < 2; ++j) {
        m_grillas[j] = new QTableView(this);
        m_grillas[j]->setObjectName(j == 0 ? QStringLiteral("lineas2649") : QStringLiteral("lineasNiif"));
        m_grillas[j]->verticalHeader()->hide();
        m_pestanas->addTab(m_grillas[j], j == 0 ? QStringLiteral("Dec.2649") : QStringLiteral("NIIF"));
    }
    layout->addWidget(m_pestanas, 1);
    auto *pie = new QHBoxLayout;
    m_nombreCuenta = new QLabel(this);
    m_nombreTercero = new QLabel(this);
    m_debitos = new QLabel(this);
    m_creditos = new QLabel(this);
    pie->addWidget(m_nombreCuenta, 1);
    pie->addWidget(m_nombreTercero, 1);
    pie->addWidget(m_debitos);
    pie->addWidget(m_creditos);
    layout->addLayout(pie);

    m_teclas = new forms::KeyBar(this, this);
    m_teclas->addKey(Qt::Key_F2, QStringLiteral("F2:Grabar"), [this] { SBGrabarClick(); });
    m_teclas->addKey(Qt::Key_F5, QStringLiteral("F5:Sugerir"), [this] { sugiera(); });
    m_teclas->addKey(Qt::Key_Insert, QStringLiteral("Ins:Nueva línea"), [this] { nuevaLinea(); });
    m_teclas->addKey(Qt::Key_F9, QStringLiteral("F9:Plantilla"), [this] { tomePlantilla(); });
    // F9 is usable only when the template search screen is registered; tomePlantilla checks this
    // again.
    m_teclas->setKeyEnabled(Qt::Key_F9, m_context.screens.has(screens::BusquedaPlantillas));
    m_teclas->addStretch();
    m_teclas->addKey(Qt::Key_Escape, QStringLiteral("Esc:Salir"), [this] { reject(); });
    layout->addWidget(m_teclas);

    m_timer = new QTimer(this);
    // A 20 ms delay, started once in showEvent, so the automatic save runs after the dialog is on
    // screen.
    m_timer->setInterval(20);
    // One attempt at a time: the timer stops before the save, so a message the save shows
    // never lets another tick start a second save.
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_timer->stop();
        SBGrabarClick();
    });
    // Every record change refreshes totals, row counts and names.
    connect(&m_registro, &Contabilizacion::cambiado, this, [this] { refresque(); });
    connect(&m_registro, &Contabilizacion::crearTerceroSolicitado, this, &Tfcontabilizacion::creeTercero);
    connect(&m_registro, &Contabilizacion::muestreLibro, this, [this](Juego j) { m_pestanas->setCurrentIndex(int(j)); });
    connect(m_concepto, &QLineEdit::editingFinished, this,
            [this] { m_registro.setEncabezado(QStringLiteral("CNTB_CONCEPTO"), m_concepto->text()); });
    connect(m_referencia, &QLineEdit::editingFinished, this,
            [this] { m_registro.setEncabezado(QStringLiteral("CNTB_REF"), m_referencia->text()); });
    connect(m_numero, &QLineEdit::editingFinished, this, [this] {
        // The typed number goes through complete_numero before it reaches the header.
        m_registro.setEncabezado(QStringLiteral("CNTB_NUMERO"), complete_numero(m_numero->text()));
    });
    connect(m_mandante, &QLineEdit::editingFinished, this, [this] {
        const QString text = m_mandante->text().trimmed();
        // A leading "?" opens the third-party search modally; the chosen number replaces the text,
        // and nit_seleccionado is cleared so a later search does not reuse it.
        if (text.startsWith(u'?')) {
            m_context.dm.seleccion_modal = true;
            ScreenContext c = m_context;
            if (m_context.screens.has(screens::Terceros) &&
                m_context.screens.exec(QString::fromLatin1(screens::Terceros), c, this))
                m_mandante->setText(m_context.ter.nit_seleccionado);
            m_context.dm.seleccion_modal = false;
            m_context.ter.nit_seleccionado.clear();
        }
        // A value the record refuses is cleared, and the name label then shows the name of the
        // empty field.
        if (!m_registro.setMandante(m_mandante->text()))
            m_mandante->clear();
        m_nombreMandante->setText(m_context.ter.nom_tercero(m_mandante->text().trimmed()));
    });
}

Tfcontabilizacion::~Tfcontabilizacion() = default;

bool Tfcontabilizacion::abra()
{
    // The models are created only after the record opens, so refresque and muestreNombres test for
    // a model before using it.
    if (!m_registro.abra())
        return false;
    for (int j = 0; j < 2; ++j) {
        m_lineas[j] = new LineasContabilizacion(m_registro, Juego(j), this);
        m_grillas[j]->setModel(m_lineas[j]);
        connect(m_grillas[j]->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this] { muestreNombres(); });
        connect(m_grillas[j], &QTableView::doubleClicked, this,
                [this, j](const QModelIndex &index) { elijaEnLinea(Juego(j), index.column()); });
        connect(m_lineas[j], &LineasContabilizacion::busqueda, this,
                [this, j](int, int columna, const QString &texto) { elijaEnLinea(Juego(j), columna, texto); });
    }
    // The NIIF tab is usable only when the record allows it; the starting tab comes from the
    // record.
    m_pestanas->setTabEnabled(1, m_registro.niifHabilitado());
    m_pestanas->setCurrentIndex(int(m_registro.libroInicial()));
    m_tipo->setText(m_registro.valorEncabezado(QStringLiteral("CNTB_TIPOCOMP")).toString().trimmed());
    m_prefijo->setText(m_registro.valorEncabezado(QStringLiteral("CNTB_PREFCNT")).toString().trimmed());
    m_numero->setText(m_registro.valorEncabezado(QStringLiteral("CNTB_NUMERO")).toString().trimmed());
    m_fecha->setText(m_registro.valorEncabezado(QStringLiteral("CNTB_FECHA")).toString().trimmed());
    m_concepto->setText(m_registro.valorEncabezado(QStringLiteral("CNTB_CONCEPTO")).toString().trimmed());
    m_referencia->setText(m_registro.valorEncabezado(QStringLiteral("CNTB_REF")).toString().trimmed());
    m_mandante->setText(m_registro.valorEncabezado(QStringLiteral("CNTB_MANDANTE")).toString().trimmed());
    m_nombreMandante->setText(m_context.ter.nom_tercero(m_mandante->text()));
    QPalette p = m_teclas->palette();
    // The key bar is painted with the module's colour.
    p.setColor(QPalette::Window, QColor(QRgb(m_context.dm.color_modulo)));
    m_teclas->setAutoFillBackground(true);
    m_teclas->setPalette(p);
    refresque();
    return true;
}

void Tfcontabilizacion::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show does this work; later shows of the same dialog skip it.
    if (m_activado)
        return;
    m_activado = true;
    refresque();
    // Without review the save starts on its own once the timer fires.
    if (!m_registro.revisar())
        m_timer->start();
}

QTableView *Tfcontabilizacion::grilla(Juego juego) const
{
    return m_grillas[int(juego)];
}

Juego Tfcontabilizacion::visible() const
{
    return Juego(m_pestanas->currentIndex());
}

QString Tfcontabilizacion::totalDebitos() const
{
    return m_debitos->text();
}

QString Tfcontabilizacion::totalCreditos() const
{
    return m_creditos->text();
}

void Tfcontabilizacion::refresque()
{
    const Juego j = visible();
    const auto t = m_registro.totales(j);
    m_debitos->setText(formatoTotal(t.debito));
    m_creditos->setText(formatoTotal(t.credito));
    for (LineasContabilizacion *l : m_lineas) {
        // A model is reset only when its row count differs from the record's rows for its book; l
        // == m_lineas[0] tells which book it shows.
        if (l && l->rowCount() != m_registro.filas(Juego(l == m_lineas[0] ? 0 : 1)).size())
            l->refresque();
    }
    muestreNombres();
}

void Tfcontabilizacion::muestreNombres()
{
    const Juego j = visible();
    LineasContabilizacion *l = m_lineas[int(j)];
    if (!l)
        return;
    // fila turns the grid row into a record row; a negative value means no line, and both labels
    // are cleared.
    const int f = l->fila(m_grillas[int(j)]->currentIndex().row());
    if (f < 0) {
        m_nombreCuenta->clear();
        m_nombreTercero->clear();
        return;
    }
    const QString cuenta = m_registro.linea(f, QStringLiteral("CNDE_CUENTA")).toString().trimmed();
    // NIIF lines take their account name from the NIIF chart.
    m_nombreCuenta->setText(j == Juego::Niif ? m_context.cnt.nom_cuenta_niif(cuenta) : m_context.cnt.nom_cuenta(cuenta));
    m_nombreTercero->setText(m_context.ter.nom_tercero(m_registro.linea(f, QStringLiteral("CNDE_TERC")).toString().trimmed()));
}

void Tfcontabilizacion::nuevaLinea()
{
    const Juego j = visible();
    const int f = m_registro.agregueLinea(j);
    // A negative row means the record refused a new line.
    if (f < 0)
        return;
    m_lineas[int(j)]->refresque();
    // The new line is the last row, and the cursor goes to its first column.
    m_grillas[int(j)]->setCurrentIndex(m_lineas[int(j)]->index(m_lineas[int(j)]->rowCount() - 1, 0));
}

void Tfcontabilizacion::sugiera()
{
    const Juego j = visible();
    const int f = m_lineas[int(j)]->fila(m_grillas[int(j)]->currentIndex().row());
    // A value is suggested only when there is a current line; the grid is refreshed either way.
    if (f >= 0)
        m_registro.sugieraValor(f);
    m_lineas[int(j)]->refresque();
}

// A search from a line: the register opened modally, its choice brought into the line.
void Tfcontabilizacion::elijaEnLinea(Juego juego, int columna, const QString &busqueda)
{
    const int f = m_lineas[int(juego)]->fila(m_grillas[int(juego)]->currentIndex().row());
    if (f < 0)
        return;
    // The Cuenta column opens the chart of the shown book, the Tercero column the third parties,
    // and any other column the centres.
    const char *screen = columna == LineasContabilizacion::Cuenta
                             ? (juego == Juego::Niif ? screens::CuentasNiif : screens::Cuentas)
                         : columna == LineasContabilizacion::Tercero ? screens::Terceros
                                                                     : screens::Centros;
    // A screen that is not registered only gives a beep.
    if (!m_context.screens.has(screen)) {
        m_context.dm.prompter().beep();
        return;
    }
    m_context.dm.seleccion_modal = true;
    ScreenContext c = m_context;
    c.code = busqueda;
    m_context.screens.exec(QString::fromLatin1(screen), c, this);
    m_context.dm.seleccion_modal = false;
    // Each non-empty selection is applied to the line. Afterwards all four fields are cleared,
    // whichever screen was opened, so the next search starts empty.
    if (!m_context.cnt.codigo_seleccionado.isEmpty())
        m_registro.setCuenta(f, m_context.cnt.codigo_seleccionado);
    if (!m_context.ter.nit_seleccionado.isEmpty())
        m_registro.setTercero(f, m_context.ter.nit_seleccionado);
    if (!m_context.cnt.proyecto_seleccionado.isEmpty())
        m_registro.setCentro(f, m_context.cnt.proyecto_seleccionado, m_context.cnt.centro_seleccionado);
    m_context.cnt.codigo_seleccionado.clear();
    m_context.ter.nit_seleccionado.clear();
    m_context.cnt.proyecto_seleccionado.clear();
    m_context.cnt.centro_seleccionado.clear();
    m_lineas[int(juego)]->refresque();
}

// "Tercero no encontrado. Desea crearlo?" answered Yes: the new third party screen opens with the
// number filled in; the line takes it once it exists.
void Tfcontabilizacion::creeTercero(const QString &nit)
{
    if (!m_context.screens.has(screens::NuevoTercero))
        return;
    // The number reaches the new third-party screen through nit_seleccionado and is cleared once
    // that screen closes.
    m_context.ter.nit_seleccionado = nit;
    ScreenContext c = m_context;
    m_context.screens.exec(QString::fromLatin1(screens::NuevoTercero), c, this);
    m_context.ter.nit_seleccionado.clear();
    const Juego j = visible();
    const int f = m_lineas[int(j)] ? m_lineas[int(j)]->fila(m_grillas[int(j)]->currentIndex().row()) : -1;
    // The line takes the number only if a name now exists for it, that is, if the third party was
    // actually created, and only on the current line of the shown book.
    if (f >= 0 && !m_context.ter.nom_tercero(nit).isEmpty())
        m_registro.setTercero(f, nit);
}

void Tfcontabilizacion::SBGrabarClick()
{
    // The value being typed in a cell goes in first: moving the focus off the editor commits it.
    for (QTableView *g : m_grillas) {
        // Focus moves from a cell editor to its grid, which commits the value still being typed.
        if (g->isAncestorOf(QApplication::focusWidget()))
            g->setFocus();
    }
    // When grabe fails the dialog stays open, including after an automatic save.
    if (m_registro.grabe())
        accept();
}

void Tfcontabilizacion::reject()
{
    // Stopped first so a pending automatic save cannot run after Esc; the dialog closes only if
    // the record allows it.
    m_timer->stop();
    if (m_registro.puedaCerrar())
        QDialog::reject();
}

bool Tfcontabilizacion::ejecute(const ScreenContext &context, QWidget *parent)
{
    Tfcontabilizacion window(context, parent);
    // A record that fails to open returns false without showing the dialog.
    if (!window.abra())
        return false;
    return window.exec() == QDialog::Accepted;
}

void Tfcontabilizacion::tomePlantilla()
{
    if (!m_context.screens.has(screens::BusquedaPlantillas))
        return;
    // Cleared before the search so a cancelled search reads 0; codigo_a_ubicar hands the voucher
    // type to the search screen.
    m_context.cnt.plantilla_seleccionada = 0;
    m_context.cnt.codigo_a_ubicar = m_registro.valorEncabezado(QStringLiteral("CNTB_TIPOCOMP")).toString().trimmed();
    ScreenContext c = m_context;
    m_context.screens.exec(QString::fromLatin1(screens::BusquedaPlantillas), c, this);
    const qint64 id = m_context.cnt.plantilla_seleccionada;
    m_context.cnt.plantilla_seleccionada = 0;
    m_context.cnt.codigo_a_ubicar.clear();
    // Zero or less means no template was chosen.
    if (id <= 0)
        return;
    templates::Plantilla p;
    try {
        p = templates::Plantillas::lea(m_context.dm.kontavo(), id);
    } catch (const db::DbError &e) {
        m_context.dm.ENoManejada(e);
        return;
    }
    // The template goes into the book on screen; its result is not checked, and the fields are
    // refreshed from the record either way.
    aplique_plantilla(m_context.dm, m_registro, p, visible());
    // aplique_plantilla may have changed the header concept, so the field is reloaded from the
    // record.
    m_concepto->setText(m_registro.valorEncabezado(QStringLiteral("CNTB_CONCEPTO")).toString().trimmed());
    refresque();
}

} // namespace kontavo::posting
