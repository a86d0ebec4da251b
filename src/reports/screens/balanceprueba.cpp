/*
 * Shows the trial balance of a month in two tabs, the statutory book and the NIIF one, and builds
 * the same table for export without a window. The constructor lays out the period bar, the filter
 * check, the progress label, one records model and grid per book, the four control totals and the
 * key bar, then reads the deepest level and picks the starting tab from configuration.
 * `recargue()` reads both books for the bar's year, month and current level, stores each book's
 * control totals, fills both models and puts the cursor back through `ubique()`. The level keys
 * and the period bar reload; the drill-down keys store the current account in
 * `cnt().cuenta_consulta` for the screen they open.
 */
#include "reports/screens/balanceprueba.h"

#include "app/db/connection.h"
#include "app/db/dberror.h"
#include "app/forms/keybar.h"
#include "app/forms/periodbar.h"
#include "app/grid/datagrid.h"
#include "app/grid/gridformat.h"
#include "app/grid/gridproxy.h"
#include "app/grid/gridtable.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/ui/screens.h"
#include "reports/screens/auxiliarmes.h"
#include "reports/screens/saldos.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kontavo::reports {

namespace {

using Kind = forms::ColumnSpec::Kind;

// The code column's name, shared by the font rule, the current-account lookup and `ubique()`.
const QString kCodigo = QStringLiteral("CODIGO");

// Accounts of one character bold at 10 points, of two bold at 9, the others regular at 8.
QVariant fuente(const forms::RecordsModel &model, int row, int role)
{
    // Only the font role is answered; an empty variant leaves every other role at the grid's
    // default.
    if (role != Qt::FontRole)
        return QVariant();
    // The trimmed code's length chooses the font. "1" gives 10-point bold, "11" gives 9-point
    // bold, and "1105" gives 8-point regular. An empty code has length 0, which gives 8-point
    // bold.
    const int largo = model.text(row, kCodigo).trimmed().size();
    QFont f = QApplication::font();
    f.setPointSize(largo == 1 ? 10 : largo == 2 ? 9 : 8);
    f.setBold(largo <= 2);
    return f;
}

} // namespace

QVector<forms::ColumnSpec> columnasBalance()
{
    return {{kCodigo, QStringLiteral("Código"), Kind::Text, 14},
            {QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), Kind::Text, 40},
            {QStringLiteral("INICIAL"), QStringLiteral("Saldo inicial"), Kind::Amount, 16},
            {QStringLiteral("DEBITOS"), QStringLiteral("Débitos"), Kind::Amount, 16},
            {QStringLiteral("CREDITOS"), QStringLiteral("Créditos"), Kind::Amount, 16},
            {QStringLiteral("FINAL"), QStringLiteral("Saldo final"), Kind::Amount, 16}};
}

// Builds the rows the grid's export would write, with no window. It uses a local model and proxy,
// selects every row and column, and takes each column's decimals from the proxy.
grid::GridTable tablaBalance(const db::QueryResult &rows)
{
    forms::RecordsModel model(columnasBalance());
    model.setResult(rows);
    grid::GridProxyModel proxy;
    proxy.setSourceModel(&model);
    QVector<int> filas, columnas, decimales;
    for (int r = 0; r < proxy.rowCount(); ++r)
        filas << r;
    for (int c = 0; c < proxy.columnCount(); ++c) {
        columnas << c;
        decimales << proxy.amountDecimals(c);
    }
    grid::GridTable t = grid::tableFromModel(proxy, filas, columnas, decimales);
    t.title = QStringLiteral("BalanPrueba");
    return t;
}

Tfbalanceprueba::Tfbalanceprueba(const ScreenContext &context) : Screen(context)
{
    setWindowTitle(QStringLiteral("balance de prueba"));
    setObjectName(QStringLiteral("Tfbalanceprueba"));
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    // Session mode makes the bar start from, and follow, the session's period.
    m_period = new forms::PeriodBar(cnt(), forms::PeriodBar::Mode::Session, this, this);
    m_period->yearBox()->setRange(1990, 2099);
    top->addWidget(m_period);
    m_filters = new QCheckBox(QStringLiteral("Habilitar filtros"), this);
    m_filters->setObjectName(QStringLiteral("filtros"));
    top->addWidget(m_filters);
    top->addStretch(1);
    layout->addLayout(top);

    m_panel = new QLabel(QStringLiteral("Actualizando balance. Espere un momento..."), this);
    m_panel->setObjectName(QStringLiteral("actualizando"));
    m_panel->setAlignment(Qt::AlignCenter);
    m_panel->setFrameShape(QFrame::Panel);
    m_panel->hide();
    layout->addWidget(m_panel);

    m_tabs = new QTabWidget(this);
    m_rows = new forms::RecordsModel(columnasBalance(), this);
    m_rowsNiif = new forms::RecordsModel(columnasBalance(), this);
    // Both books share the font rule, so the statutory and NIIF grids show the same bold levels.
    for (forms::RecordsModel *rows : {m_rows, m_rowsNiif})
        rows->setRowStyle(fuente);
    m_grid = newGrid(m_rows, QStringLiteral("BalanPrueba"), QStringLiteral("Balance de prueba"));
    m_gridNiif = newGrid(m_rowsNiif, QStringLiteral("BalanPrueba"), QStringLiteral("Balance de prueba NIIF"));
    for (DataGrid *g : {m_grid, m_gridNiif}) {
        g->setXlsxSheet(QStringLiteral("BalanPrueba"));
        // The one check shows or hides the filters on both grids.
        connect(m_filters, &QCheckBox::toggled, g, &DataGrid::setFiltersVisible);
        connect(g, &DataGrid::rowActivated, this, [this, g](int row) {
            // Activating a row while the filters are shown does not open the ledger, and neither
            // does an invalid row (−1).
            if (!g->filtersVisible() && row >= 0)
                abra(screens::ConsultaAuxiliarCuenta, screens::ConsultaAuxiliarCuentaNiif);
        });
    }
    m_tabs->addTab(m_grid, QStringLiteral("Dec.2649"));
    m_tabs->addTab(m_gridNiif, QStringLiteral("NIIF"));
    layout->addWidget(m_tabs, 1);

    auto *control = new QHBoxLayout;
    control->addStretch(1);
    control->addWidget(new QLabel(QStringLiteral("Cifras de control:"), this));
    // The object names follow the order initial, debits, credits, final, which is the same order
    // `muestreCifras()` fills.
    const char *nombres[] = {"suma_inicial", "suma_debitos", "suma_creditos", "suma_final"};
    for (int i = 0; i < 4; ++i) {
        m_cifras[i] = new QLineEdit(this);
        m_cifras[i]->setObjectName(QString::fromLatin1(nombres[i]));
        m_cifras[i]->setReadOnly(true);
        m_cifras[i]->setFocusPolicy(Qt::NoFocus);
        m_cifras[i]->setAlignment(Qt::AlignRight);
        control->addWidget(m_cifras[i]);
    }
    layout->addLayout(control);

    m_keys = new forms::KeyBar(this, this);
    m_keys->addKey(Qt::Key_F2, QStringLiteral("F2:Actualizar"), [this] { recargue(); });
    // The keypad minus and plus keys step the level down and up, and each step reloads.
    m_keys->addKey(int(Qt::KeypadModifier) | Qt::Key_Minus, QStringLiteral("Menos detalle"), [this] { menosDetalle(); });
    m_keys->addKey(int(Qt::KeypadModifier) | Qt::Key_Plus, QStringLiteral("Más detalle"), [this] { masDetalle(); });
    m_keys->addKey(Qt::Key_F8, QStringLiteral("F8:Auxiliar"),
                   [this] { abra(screens::ConsultaAuxiliarCuenta, screens::ConsultaAuxiliarCuentaNiif); });
    m_keys->addKey(Qt::Key_F5, QStringLiteral("F5:Terceros"),
                   [this] { abra(screens::SaldosTercero, screens::SaldosTerceroNiif); });
    m_keys->addKey(Qt::Key_F7, QStringLiteral("F7:Centros"),
                   [this] { abra(screens::SaldosCentro, screens::SaldosCentroNiif); });
    // Articles have no NIIF screen. The null id makes `abra()` return false on the NIIF tab, and
    // F6 is also disabled there.
    m_keys->addKey(Qt::Key_F6, QStringLiteral("F6:Artículos"), [this] { abra(screens::SaldosArticulo, nullptr); });
    m_keys->addStretch();
    m_keys->addKey(Qt::Key_Escape, QStringLiteral("Esc:Salir"), [this] { closeScreen(); });
    layout->addWidget(m_keys);

    try {
        // If this read fails, `m_maximo` keeps its default of 1, so the screen works at level 1
        // only.
        m_maximo = reports::nivelMaximo(dm().kontavo());
    } catch (const db::DbError &error) {
        dm().ManejarError(nullptr, error);
    }
    m_nivel = m_maximo;
    // Only the configured value "2649" opens on the statutory tab; any other value, including an
    // empty one, opens on NIIF.
    const bool estatutario =
        dm().configuracion(Tfdm::kModule, QStringLiteral("GENERAL"),
                           QStringLiteral("MOSTRAR VENTANAS 2649 O NIIF INICIALMENTE AL REGISTRAR COMPROBANTES Y "
                                          "HACER CONSULTAS"))
            .trimmed() == QStringLiteral("2649");
    m_tabs->setCurrentIndex(estatutario ? 0 : 1);
    // Switching tabs shows the other book's stored totals without reading the database again.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        muestreCifras();
        m_keys->setKeyEnabled(Qt::Key_F6, !niifVisible());
        grid(niifVisible())->setFocus();
    });
    m_keys->setKeyEnabled(Qt::Key_F6, !niifVisible());
    // Following the session's period means a period change reloads both books.
    connect(m_period, &forms::PeriodBar::periodChanged, this, [this] { recargue(); });
    setFocusProxy(m_tabs);
    recargue();
}

bool Tfbalanceprueba::niifVisible() const
{
    return m_tabs->currentIndex() == 1;
}

// The current row of the visible tab's grid; −1 gives an empty code.
QString Tfbalanceprueba::cuentaActual() const
{
    const bool niif = niifVisible();
    const int row = grid(niif)->currentRow();
    return row >= 0 ? rows(niif)->text(row, kCodigo).trimmed() : QString();
}

bool Tfbalanceprueba::recargue()
{
    // The current account is captured before the models are refilled, so the cursor can be put
    // back on it afterwards.
    const QString actual = cuentaActual();
    ++m_recargas;
    m_panel->show();
    // `repaint()` draws the label immediately, because the reads below block and the event loop
    // does not run until they finish.
    m_panel->repaint();
    // Both books are read before either tab changes: a failure leaves the screen as it was.
    bool ok = true;
    // Indexed by the bool: `[false]` (0) is the statutory book and `[true]` (1) is NIIF, the same
    // layout `m_control` uses.
    db::QueryResult leidos[2];
    try {
        for (const bool niif : {false, true}) {
            const db::ProcedureQuery s =
                ConsultaBalance{m_period->year(), m_period->period() + 1, m_nivel, niif, true}.sentencia(dm().kontavo());
            leidos[niif] = dm().kontavo().select(s.sql, s.params);
        }
    } catch (const db::DbError &error) {
        dm().ManejarError(nullptr, error);
        ok = false;
    }
    if (ok) {
        for (const bool niif : {false, true}) {
            // The totals are computed before the move, since `leidos[niif]` is empty once it has
            // been moved into the model.
            m_control[niif] = cifrasControl(leidos[niif]);
            rows(niif)->setResult(std::move(leidos[niif]));
        }
    }
    m_panel->hide();
    muestreCifras();
    // The stale flag is cleared only after a successful read, so `activated()` tries again after a
    // failure.
    if (ok)
        cnt().balance_desactualizado = false;
    // When no row was current, the cursor goes back to the last drilled-down account.
    ubique(actual.isEmpty() ? m_cuenta : actual);
    return ok;
}

void Tfbalanceprueba::muestreCifras()
{
    const CifrasControl &c = m_control[niifVisible()];
    const Money valores[] = {c.inicial, c.debitos, c.creditos, c.final};
    for (int i = 0; i < 4; ++i)
        m_cifras[i]->setText(grid::formatAmount(valores[i]));
}

// The account itself, else the closest code above it shown at this level, else the first row.
void Tfbalanceprueba::ubique(const QString &codigo)
{
    for (const bool niif : {false, true}) {
        int row = -1;
        // Drops one trailing character at a time until a shown code matches. For example, "110505"
        // at level 2 tries "110505", "11050", "1105", "110", then finds "11".
        for (QString c = codigo; row < 0 && !c.isEmpty(); c.chop(1))
            row = rows(niif)->find(kCodigo, c);
        // An empty model leaves both the row and the cursor unset.
        if (row < 0 && rows(niif)->rowCount() > 0)
            row = 0;
        if (row >= 0)
            grid(niif)->setCurrentRow(row);
    }
}

void Tfbalanceprueba::menosDetalle()
{
    // Keeps the level within 1 to `m_maximo`; at either end the key does nothing and nothing is
    // read.
    if (m_nivel <= 1)
        return;
    --m_nivel;
    recargue();
}

void Tfbalanceprueba::masDetalle()
{
    if (m_nivel >= m_maximo)
        return;
    ++m_nivel;
    recargue();
}

bool Tfbalanceprueba::abra(const char *estatutario, const char *niif)
{
    const bool enNiif = niifVisible();
    const char *id = enNiif ? niif : estatutario;
    // A null id means this tab has no such screen.
    if (!id)
        return false;
    const QString codigo = cuentaActual();
    // The account is checked against the visible tab's chart. A summary or unknown code stops here
    // with a beep and opens nothing.
    const bool valida = enNiif ? cnt().valide_cuenta_niif(codigo) : cnt().valide_cuenta(codigo);
    if (!valida) {
        dm().prompter().beep();
        return false;
    }
    // `m_cuenta` is the account to come back to. `cuenta_consulta` is handed to the opened screen,
    // and the ledger constructors read and clear it.
    m_cuenta = codigo;
    cnt().cuenta_consulta = codigo;
    return openScreen(id) != nullptr;
}

void Tfbalanceprueba::activated()
{
    // When the session has marked the balance stale, it is read again on activation.
    if (cnt().balance_desactualizado)
        recargue();
    // After a drill-down, the cursor returns to the account that was opened.
    if (!m_cuenta.isEmpty())
        ubique(m_cuenta);
}

void Tfbalanceprueba::placeWindow()
{
    placeAsList();
}

} // namespace kontavo::reports
