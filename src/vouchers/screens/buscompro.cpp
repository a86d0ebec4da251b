/*
 * Lets the user search stored vouchers by the criteria typed and act on the one selected in the
 * result grid. The constructor builds the criteria row, the grid and the key bar, then fills the
 * type list and seeds it from the session's defaults. `busque` turns the criteria into a
 * statement, keeps it in `m_ultima` and loads it through `lea`. `activated` and `elimine` re-run
 * that same statement, so both do nothing before the first search. Opening, printing and deleting
 * go through the shared voucher functions, using the ENCO_CONSEC of the current row.
 */
#include "vouchers/screens/buscompro.h"

#include "app/db/dberror.h"
#include "app/forms/keybar.h"
#include "app/forms/recordsmodel.h"
#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "vouchers/model/borrado.h"
#include "vouchers/screens.h"
#include "vouchers/model/columnas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace kontavo::vouchers {

namespace {

// The option number `create` checks against the user's rights in this module.
constexpr int kOpcionBusqueda = 31;

// Builds the grid columns in the order `BusquedaComprobantes::columnas` gives them, all as text.
// The concept column gets width 40, the number 8, and every other column the hash's default of 0.
QVector<forms::ColumnSpec> especificacion()
{
    static const QHash<QString, int> anchos = {{col::ENCO_CONCEPTO, 40}, {col::ENCO_NUMERO, 8}};
    QVector<forms::ColumnSpec> out;
    for (const BusquedaComprobantes::Columna &c : BusquedaComprobantes::columnas())
        out.push_back({c.campo, c.titulo, forms::ColumnSpec::Kind::Text, anchos.value(c.campo, 0)});
    return out;
}

} // namespace

Tfbuscompro::Tfbuscompro(const ScreenContext &context, QWidget *parent)
    : Screen(context, parent), m_busqueda(dm().kontavo())
{
    setObjectName(QStringLiteral("Tfbuscompro"));
    setWindowTitle(QStringLiteral("Búsqueda de comprobantes"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    // Makes a line edit limited to `length` characters. When `digits` is set, a validator accepts
    // only digits or an empty text, so the date fields take up to 8 digits.
    auto campo = [this](const char *name, int length, bool digits) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(length);
        if (digits)
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        return e;
    };
    m_tipo = new QComboBox(this);
    m_tipo->setObjectName(QStringLiteral("tipo"));
    m_prefijo = campo("prefijo", 4, false);
    m_numero = campo("numero", 8, true);
    m_concepto = campo("concepto", 60, false);
    m_referencia = campo("referencia", 8, false);
    m_desde = campo("desde", 8, true);
    m_hasta = campo("hasta", 8, true);
    m_buscar = new QPushButton(QStringLiteral("Buscar"), this);
    m_buscar->setObjectName(QStringLiteral("buscar"));
    m_filtros = new QCheckBox(QStringLiteral("Habilitar filtros"), this);
    m_filtros->setObjectName(QStringLiteral("filtros"));

    auto *criterios = new QHBoxLayout;
    auto *izquierda = new QFormLayout;
    izquierda->addRow(QStringLiteral("Tipo: "), m_tipo);
    izquierda->addRow(QStringLiteral("Prefijo:"), m_prefijo);
    izquierda->addRow(QStringLiteral("Número:"), m_numero);
    auto *centro = new QFormLayout;
    centro->addRow(QStringLiteral("Concepto:"), m_concepto);
    centro->addRow(QStringLiteral("Referencia:"), m_referencia);
    auto *derecha = new QFormLayout;
    derecha->addRow(QStringLiteral("Fecha desde:"), m_desde);
    derecha->addRow(QStringLiteral("Fecha hasta:"), m_hasta);
    auto *acciones = new QVBoxLayout;
    acciones->addWidget(m_buscar);
    acciones->addWidget(m_filtros);
    acciones->addStretch();
    criterios->addLayout(izquierda);
    criterios->addLayout(centro, 1);
    criterios->addLayout(derecha);
    criterios->addLayout(acciones);
    layout->addLayout(criterios);

    // The model's columns come from `especificacion`, so `col::ENCO_CONSEC` must be among
    // `columnas()` for `consecActual` to find it.
    m_filas = new forms::RecordsModel(especificacion(), this);
    m_grid = newGrid(m_filas, QStringLiteral("BuscCompro"), windowTitle());
    m_grid->setXlsxSheet(QStringLiteral("BuscCompro"));
    m_grid->view()->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grid, 1);

    m_teclas = new forms::KeyBar(this, this);
    // F2 does nothing when there is no current row, because `consecActual` returns 0.
    m_teclas->addKey(Qt::Key_F2, QStringLiteral("F2:Imprimir"), [this] {
        if (const qint64 consec = consecActual())
            imprima_comprobante(*this, consec);
    });
    // The print dialog of vouchers answers once it is installed.
    m_teclas->setKeyEnabled(Qt::Key_F2, screens().has(screens::ImprimirComprobante));
    m_teclas->addKey(Qt::Key_F4, QStringLiteral("F4:Modificar"), [this] { modifique(); });
    m_teclas->addKey(Qt::Key_F3, QStringLiteral("F3:Eliminar"), [this] { elimine(); });
    m_teclas->addStretch();
    m_teclas->addKey(Qt::Key_Escape, QStringLiteral("Esc:Salir"), [this] { closeScreen(); });
    layout->addWidget(m_teclas);

    // Each criteria widget gets this screen's event filter, which handles Enter. Tab follows the
    // vector's order, then moves on to the grid.
    const QVector<QWidget *> orden = {m_tipo,  m_prefijo, m_numero, m_concepto, m_referencia,
                                      m_desde, m_hasta,   m_buscar, m_filtros};
    for (int i = 0; i < orden.size(); ++i) {
        orden[i]->installEventFilter(this);
        if (i > 0)
            setTabOrder(orden[i - 1], orden[i]);
    }
    setTabOrder(m_filtros, m_grid->view());

    connect(m_buscar, &QPushButton::clicked, this, &Tfbuscompro::busque);
    connect(m_grid->view(), &QAbstractItemView::doubleClicked, this, &Tfbuscompro::modifique);
    connect(m_filtros, &QCheckBox::toggled, m_grid, &DataGrid::setFiltersVisible);
    // Shift+F12 jumps back to the type list. The shortcut context limits it to this screen and its
    // children.
    auto *aTipo =
        new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F12), this, this, [this] { m_tipo->setFocus(); });
    aTipo->setContext(Qt::WidgetWithChildrenShortcut);

    // A database error while reading the types is reported, and the screen still opens with
    // whatever types were added before the error.
    try {
        for (const BusquedaComprobantes::Tipo &t : m_busqueda.tipos())
            m_tipo->addItem(t.codigo == BusquedaComprobantes::kTodos
                                ? t.nombre
                                : t.codigo + QStringLiteral(" - ") + t.nombre,
                            t.codigo);
    } catch (const db::DbError &error) {
        dm().ManejarError(nullptr, error);
    }
    // The opener's type (the entry window hands its own) is taken once; the slot is left free.
    const CriteriosBusqueda inicial = BusquedaComprobantes::porDefecto(cnt().ano, cnt().codigo_a_ubicar);
    cnt().codigo_a_ubicar.clear();
    // `findData` gives -1 when the default type is not listed, and `qMax` then selects the first
    // item.
    m_tipo->setCurrentIndex(qMax(0, m_tipo->findData(inicial.tipo)));
    m_desde->setText(inicial.desde);
    m_hasta->setText(inicial.hasta);
    setFocusProxy(m_tipo);
}

QWidget *Tfbuscompro::create(ScreenContext &context)
{
    // Without option 31 the user is told and no window is made.
    if (!context.dm.valide_acceso(Tfdm::kModule, kOpcionBusqueda)) {
        context.dm.acceso_denegado();
        return nullptr;
    }
    return new Tfbuscompro(context);
}

CriteriosBusqueda Tfbuscompro::criterios() const
{
    CriteriosBusqueda c;
    c.tipo = m_tipo->currentData().toString();
    c.prefijo = m_prefijo->text();
    c.numero = m_numero->text();
    c.concepto = m_concepto->text();
    c.referencia = m_referencia->text();
    c.desde = m_desde->text();
    c.hasta = m_hasta->text();
    return c;
}

void Tfbuscompro::busque()
{
    // The statement is kept so that activation and delete can re-run it; passing 0 to `lea`
    // selects the first row.
    m_ultima = BusquedaComprobantes::sentencia(criterios());
    lea(*m_ultima, 0);
    // Focus moves to the grid only when something was found; otherwise it stays on the criteria.
    if (m_filas->rowCount() > 0)
        m_grid->view()->setFocus();
}

qint64 Tfbuscompro::consecActual() const
{
    const int row = m_grid->currentRow();
    // No current row gives 0, which each caller treats as no voucher.
    return row < 0 ? 0 : m_filas->value(row, col::ENCO_CONSEC).toLongLong();
}

void Tfbuscompro::lea(const BusquedaComprobantes::Sentencia &sentencia, qint64 ubicar)
{
    try {
        // On a database error the error is reported and no row is selected.
        m_filas->load(dm().kontavo(), sentencia.sql, sentencia.valores);
    } catch (const db::DbError &error) {
        dm().ManejarError(nullptr, error);
        return;
    }
    // With `ubicar` above 0 the consecutive is looked up as text. If it is not found, or `ubicar`
    // is 0, the first row is selected; an empty result selects nothing.
    const int row = ubicar > 0 ? m_filas->find(col::ENCO_CONSEC, QString::number(ubicar)) : -1;
    if (row >= 0)
        m_grid->setCurrentRow(row);
    else if (m_filas->rowCount() > 0)
        m_grid->setCurrentRow(0);
}

void Tfbuscompro::elimine()
{
    // Does nothing before the first search. After a delete the list is read again and the first
    // row becomes current.
    if (m_ultima && elimine_comprobante(*this, consecActual()))
        lea(*m_ultima, 0);
}

void Tfbuscompro::modifique()
{
    if (const qint64 consec = consecActual())
        abra_comprobante(*this, consec);
}

void Tfbuscompro::activated()
{
    // Re-runs the last statement and returns to the voucher that was current, or to the first row
    // when that voucher is no longer listed.
    if (m_ultima)
        lea(*m_ultima, consecActual());
}

void Tfbuscompro::placeWindow()
{
    placeAsList();
}

bool Tfbuscompro::eventFilter(QObject *watched, QEvent *event)
{
    // Enter without modifiers on a criteria widget runs the search when focus is on Buscar and
    // otherwise moves focus on. Returning true keeps the event from reaching the widget; Enter
    // with a modifier, and other keys, pass through to the base filter.
    if (event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            if (watched == m_buscar)
                busque();
            else
                focusNextChild();
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

} // namespace kontavo::vouchers
