/*
 * Lists the depreciation runs and disposals stored in depreciacion, filtered by a concept fragment
 * and a starting date, and ordered by the column title last clicked. busque builds the statement
 * with bound parameters and keeps the same DEPR_ID selected across reloads. It runs at
 * construction and again on every activation, so changes made in other screens show up. F4 and a
 * double click open the row's voucher by ENCO_CONSEC. F3 deletes through Depreciacion::borre and
 * reloads. F5 opens the new-run screen.
 */
#include "assets/screens/buscdep.h"

#include "app/forms/keybar.h"
#include "app/forms/recordsmodel.h"
#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "app/ui/screens.h"
#include "assets/model/depreciacion.h"
#include "assets/screens.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace kontavo::assets {

namespace {

// The columns a title click may order by: names of this file, never text from the user.
const char *const kOrden[] = {"tico_cod", "prco_pref", "enco_numero", "depr_fecha", "depr_conc", "depr_tipo"};

} // namespace

Tfbuscdep::Tfbuscdep(const ScreenContext &context, QWidget *parent) : Screen(context, parent)
{
    setObjectName(QStringLiteral("Tfbuscdep"));
    setWindowTitle(QStringLiteral("Depreciaciones"));
    auto *layout = new QVBoxLayout(this);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Concepto:"), this));
    m_concepto = new QLineEdit(this);
    m_concepto->setObjectName(QStringLiteral("concepto"));
    m_concepto->setMaxLength(60);
    search->addWidget(m_concepto, 1);
    search->addWidget(new QLabel(QStringLiteral("Fecha:"), this));
    m_fecha = new QLineEdit(this);
    m_fecha->setObjectName(QStringLiteral("fecha"));
    m_fecha->setPlaceholderText(QStringLiteral("aaaammdd"));
    // Eight digits only. busque uses the date only when the trimmed text has all eight.
    m_fecha->setInputMask(QStringLiteral("99999999;_"));
    m_fecha->setFixedWidth(90);
    search->addWidget(m_fecha);
    auto *buscar = new QPushButton(QStringLiteral("Buscar"), this);
    connect(buscar, &QPushButton::clicked, this, &Tfbuscdep::busque);
    connect(m_concepto, &QLineEdit::returnPressed, this, &Tfbuscdep::busque);
    connect(m_fecha, &QLineEdit::returnPressed, this, &Tfbuscdep::busque);
    search->addWidget(buscar);
    layout->addLayout(search);

    using Kind = forms::ColumnSpec::Kind;
    m_model = new forms::RecordsModel({{QStringLiteral("TICO_COD"), QStringLiteral("Comp."), Kind::Text, 6},
                                       {QStringLiteral("PRCO_PREF"), QStringLiteral("Pref."), Kind::Text, 6},
                                       {QStringLiteral("ENCO_NUMERO"), QStringLiteral("Número"), Kind::Text, 10},
                                       {QStringLiteral("DEPR_FECHA"), QStringLiteral("Fecha"), Kind::Text, 10},
                                       {QStringLiteral("DEPR_CONC"), QStringLiteral("Concepto"), Kind::Text, 40},
                                       {QStringLiteral("TIPO"), QStringLiteral("Tipo"), Kind::Text, 14}},
                                      this);
    m_grid = newGrid(m_model, QStringLiteral("Depreciaciones"), QStringLiteral("Depreciaciones"));
    m_grid->setParent(this);
    m_grid->setXlsxSheet(QStringLiteral("Depreciaciones"));
    m_grid->view()->horizontalHeader()->setStretchLastSection(true);
    m_grid->view()->horizontalHeader()->setSectionsClickable(true);
    connect(m_grid->view()->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // The section index follows the grid's column order in kOrden. Clicking "Fecha" (section
        // 3) orders by depr_fecha. Clicking "Tipo" (section 5) orders by the stored depr_tipo, not
        // by the label shown. A clicked column orders ascending, unlike the descending default,
        // and sections outside kOrden are ignored.
        if (section >= 0 && section < int(std::size(kOrden))) {
            m_orden = QString::fromLatin1(kOrden[section]);
            busque();
        }
    });
    // A double click does the same as F4.
    connect(m_grid->view(), &QTableView::doubleClicked, this, [this] { SBModificarClick(); });
    m_grid->setMinimumSize(640, 300);
    layout->addWidget(m_grid, 1);

    auto *keys = new forms::KeyBar(this, this);
    keys->addKey(Qt::Key_F3, QStringLiteral("F3:Eliminar"), [this] { SBEliminarClick(); });
    keys->addKey(Qt::Key_F4, QStringLiteral("F4:Modificar"), [this] { SBModificarClick(); });
    keys->addKey(Qt::Key_F5, QStringLiteral("F5: Nuevo"), [this] { SBNuevoClick(); });
    keys->addStretch();
    keys->addKey(Qt::Key_Escape, QStringLiteral("Esc:Salir"), [this] { closeScreen(); });
    layout->addWidget(keys);
    // Shift+F12 returns to the search fields from anywhere inside the screen.
    auto *toSearch = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F12), this);
    toSearch->setContext(Qt::WidgetWithChildrenShortcut);
    connect(toSearch, &QShortcut::activated, this, [this] { m_concepto->setFocus(); });
    setFocusProxy(m_grid->view());
    // First load, with no filter, in the default order.
    busque();
}

void Tfbuscdep::activated()
{
    // Reloads each time the screen comes back, so runs created or deleted in other screens appear.
    busque();
}

void Tfbuscdep::busque()
{
    QString sql = QStringLiteral("select tico_cod, prco_pref, enco_numero, enco_consec, depr_id, depr_fecha, depr_conc, "
                                 "depr_tipo, iif(depr_tipo = 'B', 'Baja ' || trim(acfj_cod), 'Depreciación') as tipo "
                                 "from depreciacion ");
    QVariantHash params;
    QStringList where;
    if (!m_concepto->text().trimmed().isEmpty()) {
        where << QStringLiteral("depr_conc like '%' || :C || '%'");
        params.insert(QStringLiteral("C"), m_concepto->text().trimmed());
    }
    const QString date = m_fecha->text().trimmed();
    // Shows runs from that date on; a partly typed date filters nothing.
    if (date.size() == 8) {
        where << QStringLiteral("depr_fecha >= :F");
        params.insert(QStringLiteral("F"), date);
    }
    if (!where.isEmpty())
        sql += QStringLiteral("where ") + where.join(QStringLiteral(" and ")) + u' ';
    // m_orden comes only from kOrden or from the default, so user text never reaches the order
    // clause.
    sql += QStringLiteral("order by ") + m_orden;
    // Remembers the selected run's DEPR_ID before the reload replaces the rows.
    const QString current = m_grid->currentRow() >= 0 ? m_model->text(m_grid->currentRow(), QStringLiteral("DEPR_ID")) : QString();
    try {
        m_model->load(dm().kontavo(), sql, params);
    } catch (const db::DbError &e) {
        // On a database error the message is shown and the selection step below still runs on
        // whatever the model holds.
        dm().ManejarError(nullptr, e);
    }
    // A run no longer present makes find return a negative number, which is clamped to the first
    // row.
    const int row = current.isEmpty() ? 0 : std::max(0, m_model->find(QStringLiteral("DEPR_ID"), current));
    // With no rows the selection is left alone.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentRow(row);
}

void Tfbuscdep::SBNuevoClick()
{
    openScreen(screens::CalculoDepreciacion);
}

void Tfbuscdep::SBModificarClick()
{
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_model->rowCount())
        return;
    const db::Value consec = m_model->value(row, QStringLiteral("ENCO_CONSEC"));
    if (db::isNull(consec))
        return; // a run with nothing to charge has no voucher
    // The voucher's consecutive goes to the edit screen as its text argument.
    openScreen(screens::EditarComprobante, QString::number(consec.toLongLong()));
}

void Tfbuscdep::SBEliminarClick()
{
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_model->rowCount())
        return;
    // borre asks the question itself. The list is reloaded whether the user confirmed or not.
    Depreciacion::borre(dm(), m_model->value(row, QStringLiteral("DEPR_ID")).toLongLong());
    busque();
}

} // namespace kontavo::assets
