/*
 * Builds the template search screen: criteria fields over a grid of templates, with keys to
 * create, edit, delete and pick. busque() copies the criteria into m_ultima, and lea() turns that
 * copy into a query through Plantillas::consulta, reloads the RecordsModel and moves to a row by
 * PLAN_ID. Header clicks, activation and deletion re-run lea() with the same copy, so edits to the
 * fields take effect only after Buscar. Whether the window came from the menus is read once from
 * Tfdm::abierto_desde_menu, and it decides whether Enter or a double click edits or picks. A pick
 * leaves the id in Tfdmcnt::plantilla_seleccionada.
 */
#include "templates/screens/busqplantillas.h"

#include "app/db/dberror.h"
#include "app/forms/keybar.h"
#include "app/forms/recordsmodel.h"
#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "templates/model/columnas.h"
#include "templates/screens.h"
#include "vouchers/model/busqueda.h"
#include "vouchers/model/columnas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace kontavo::templates {

namespace {

// Access options checked against Tfdm::kModule: searching gates the factory, and deleting gates
// elimine().
constexpr int kOpcionBuscar = 41;
constexpr int kOpcionBorrar = 42;

// Grid columns in display order; a header click uses its section index into this list to choose
// the field stored in m_ultima.orden, so this order must match the grid's sections.
QVector<forms::ColumnSpec> columnas()
{
    using K = forms::ColumnSpec::Kind;
    return {{col::TICO_COD, QStringLiteral("Tipo"), K::Text, 5},
            {col::PRCO_PREF, QStringLiteral("Prefijo"), K::Text, 6},
            {col::PLAN_CONCEPTO, QStringLiteral("Concepto"), K::Text, 50},
            {col::PLAN_REFER, QStringLiteral("Referencia"), K::Text, 10}};
}

} // namespace

Tfbusqplantillas::Tfbusqplantillas(const ScreenContext &context, QWidget *parent)
    : Screen(context, parent), m_desdeMenu(dm().abierto_desde_menu)
{
    // The flag is consumed here so the next screen opened does not inherit it; m_desdeMenu has
    // already copied it in the initializer list.
    dm().abierto_desde_menu = false;
    setObjectName(QStringLiteral("Tfbusqplantillas"));
    setWindowTitle(QStringLiteral("Búsqueda de plantillas"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    // Each text criterion is a named QLineEdit capped at the given length, for example prefijo at
    // 4 characters.
    auto campo = [this](const char *name, int length) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(length);
        return e;
    };
    m_tipo = new QComboBox(this);
    m_tipo->setObjectName(QStringLiteral("tipo"));
    m_prefijo = campo("prefijo", 4);
    m_concepto = campo("concepto", 60);
    m_referencia = campo("referencia", 8);
    m_buscar = new QPushButton(QStringLiteral("Buscar"), this);
    m_buscar->setObjectName(QStringLiteral("buscar"));

    auto *criterios = new QHBoxLayout;
    auto *izquierda = new QFormLayout;
    izquierda->addRow(QStringLiteral("Tipo: "), m_tipo);
    izquierda->addRow(QStringLiteral("Prefijo:"), m_prefijo);
    auto *centro = new QFormLayout;
    centro->addRow(QStringLiteral("Concepto:"), m_concepto);
    centro->addRow(QStringLiteral("Referencia:"), m_referencia);
    auto *acciones = new QVBoxLayout;
    acciones->addWidget(m_buscar);
    acciones->addStretch();
    criterios->addLayout(izquierda);
    criterios->addLayout(centro, 1);
    criterios->addLayout(acciones);
    layout->addLayout(criterios);

    m_filas = new forms::RecordsModel(columnas(), this);
    m_grid = newGrid(m_filas, QStringLiteral("Plantillas"), windowTitle());
    m_grid->view()->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grid, 1);

    m_teclas = new forms::KeyBar(this, this);
    m_teclas->addKey(Qt::Key_F6, QStringLiteral("F5: Nueva"), [this] { nueva(); });
    m_teclas->addKey(Qt::Key_F4, QStringLiteral("F4:Modificar"), [this] { modifique(); });
    m_teclas->addKey(Qt::Key_F3, QStringLiteral("F3:Eliminar"), [this] { elimine(); });
    m_teclas->addKey(0, QStringLiteral("Seleccionar"), [this] { seleccione(); })->setObjectName(QStringLiteral("seleccionar"));
    m_teclas->addStretch();
    m_teclas->addKey(Qt::Key_Escape, QStringLiteral("Esc:Salir"), [this] { closeScreen(); });
    layout->addWidget(m_teclas);
    // The caption names F5: that key answers too.
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this, this, [this] { nueva(); });
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    // Creating is offered only when the registry has the NuevaPlantilla screen; the extra F5
    // shortcut stays active, but nueva() repeats the same check.
    m_teclas->setKeyEnabled(Qt::Key_F6, screens().has(screens::NuevaPlantilla));
    // From the menus there is no window to hand a template to.
    m_teclas->findChild<QPushButton *>(QStringLiteral("seleccionar"))->setEnabled(!m_desdeMenu);

    // Every criterion and Buscar get the Enter handling in eventFilter; the tab chain runs type,
    // prefix, concept, reference, Buscar and then the grid.
    const QVector<QWidget *> orden = {m_tipo, m_prefijo, m_concepto, m_referencia, m_buscar};
    for (int i = 0; i < orden.size(); ++i) {
        orden[i]->installEventFilter(this);
        if (i > 0)
            setTabOrder(orden[i - 1], orden[i]);
    }
    setTabOrder(m_buscar, m_grid->view());
    m_grid->view()->installEventFilter(this);

    connect(m_buscar, &QPushButton::clicked, this, &Tfbusqplantillas::busque);
    // A double click acts as Enter on the grid does: it edits from the menus and picks otherwise.
    connect(m_grid->view(), &QAbstractItemView::doubleClicked, this, [this] {
        m_desdeMenu ? modifique() : seleccione();
    });
    // Only the order field changes; the criteria stay, and the re-read keeps the same template
    // selected by its id. Sections past the declared columns are ignored.
    connect(m_grid->view()->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const QVector<forms::ColumnSpec> c = columnas();
        if (section >= 0 && section < c.size()) {
            m_ultima.orden = c[section].field;
            lea(idActual());
        }
    });
    auto *aTipo = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F12), this, this, [this] { m_tipo->setFocus(); });
    aTipo->setContext(Qt::WidgetWithChildrenShortcut);

    // The kTodos entry shows only its name, and the others show "code - name"; the code is the
    // item data that busque() reads. A database error is reported and leaves whatever items were
    // added before it.
    try {
        for (const vouchers::BusquedaComprobantes::Tipo &t : vouchers::BusquedaComprobantes(dm().kontavo()).tipos())
            m_tipo->addItem(t.codigo == vouchers::BusquedaComprobantes::kTodos ? t.nombre
                                                                               : t.codigo + QStringLiteral(" - ") + t.nombre,
                            t.codigo);
    } catch (const db::DbError &error) {
        dm().ManejarError(nullptr, error);
    }
    // The opener's voucher type (the posting window hands its own) is taken once.
    const QString tipo = cnt().codigo_a_ubicar.trimmed();
    cnt().codigo_a_ubicar.clear();
    // findData returns -1 for an empty or unknown type, so qMax falls back to the first entry.
    m_tipo->setCurrentIndex(qMax(0, m_tipo->findData(tipo)));
    setFocusProxy(m_tipo);
    busque();
}

QWidget *Tfbusqplantillas::create(ScreenContext &context)
{
    // On a refusal the menu flag is cleared here, because the constructor that would consume it
    // never runs.
    if (!context.dm.valide_acceso(Tfdm::kModule, kOpcionBuscar)) {
        context.dm.acceso_denegado();
        context.dm.abierto_desde_menu = false;
        return nullptr;
    }
    return new Tfbusqplantillas(context);
}

void Tfbusqplantillas::busque()
{
    // The chosen order survives a new search; only the four criteria are replaced.
    const QString orden = m_ultima.orden;
    m_ultima = {m_tipo->currentData().toString(), m_prefijo->text(), m_concepto->text(), m_referencia->text(), orden};
    lea(0);
    // "Buscar" takes the keyboard to the templates found.
    if (isVisible() && m_filas->rowCount() > 0)
        m_grid->view()->setFocus();
}

// Reloads the grid from m_ultima and moves to the row whose PLAN_ID equals ubicar. It moves to the
// first row when ubicar is 0 or no longer listed. On a database error it reports and returns
// without moving.
void Tfbusqplantillas::lea(qint64 ubicar)
{
    QVariantHash params;
    const QString sql = Plantillas::consulta(m_ultima, &params);
    try {
        m_filas->load(dm().kontavo(), sql, params);
    } catch (const db::DbError &error) {
        dm().ManejarError(nullptr, error);
        return;
    }
    // find compares text, so the id is formatted first: ubicar 17 looks for "17".
    const int row = ubicar > 0 ? m_filas->find(col::PLAN_ID, QString::number(ubicar)) : -1;
    if (row >= 0)
        m_grid->setCurrentRow(row);
    else if (m_filas->rowCount() > 0)
        m_grid->setCurrentRow(0);
}

// 0 means there is no current row, and modifique, elimine and seleccione treat it as nothing to
// do.
qint64 Tfbusqplantillas::idActual() const
{
    const int row = m_grid->currentRow();
    return row < 0 ? 0 : m_filas->value(row, col::PLAN_ID).toLongLong();
}

void Tfbusqplantillas::nueva()
{
    if (screens().has(screens::NuevaPlantilla))
        openScreen(screens::NuevaPlantilla);
}

void Tfbusqplantillas::modifique()
{
    // The edit screen receives the id as its text code.
    if (const qint64 id = idActual(); id > 0 && screens().has(screens::EditarPlantilla))
        openScreen(screens::EditarPlantilla, QString::number(id));
}

void Tfbusqplantillas::elimine()
{
    const qint64 id = idActual();
    if (id <= 0)
        return;
    // Lacking the delete option closes the whole screen, not only the action.
    if (!dm().valide_acceso(Tfdm::kModule, kOpcionBorrar)) {
        dm().acceso_denegado();
        closeScreen();
        return;
    }
    if (!dm().prompter().question(QStringLiteral("Desea borrar definitivamente la plantilla ") + QString::number(id) +
                                  u'?'))
        return;
    // After a delete succeeds, the list is re-read from the first row, since the deleted id can no
    // longer be found.
    if (Plantillas(dm()).borre(id, true))
        lea(0);
}

void Tfbusqplantillas::seleccione()
{
    const qint64 id = idActual();
    // From the menus there is no window to receive the pick, so nothing happens.
    if (id <= 0 || m_desdeMenu)
        return;
    cnt().plantilla_seleccionada = id;
    closeScreen();
}

void Tfbusqplantillas::activated()
{
    // Re-read on each activation so changes made in the edit screen show, staying on the same
    // template.
    lea(idActual());
}

// A plain Enter is consumed. On the grid it edits or picks, on Buscar it searches, and on a
// criterion it moves to the next field. Other keys go on to Screen.
bool Tfbusqplantillas::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            if (watched == m_grid->view())
                m_desdeMenu ? modifique() : seleccione();
            else if (watched == m_buscar)
                busque();
            else
                focusNextChild();
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

} // namespace kontavo::templates
