/*
 * Builds a one-month inquiry from its spec: a header form beside a column with the period bar, an
 * optional opening-balance label and the filter box, then a DataGrid over a RecordsModel and a key
 * bar. The period bar's periodChanged drives reload, which asks the subclass for the opening
 * through readOpening and for the statement through query, loads the model and puts the cursor
 * back by the spec's key field. Subclasses supply the header lines and keys through addHeader,
 * addExitKey and the key bar.
 */
#include "app/forms/monthinquiry.h"

#include "app/db/dberror.h"
#include "app/grid/datagrid.h"
#include "app/grid/gridformat.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace kontavo::forms {

MonthInquiry::MonthInquiry(const ScreenContext &context, MonthInquirySpec desc, QWidget *parent)
    : Screen(context, parent), m_desc(std::move(desc))
{
    setWindowTitle(m_desc.title);
    if (!m_desc.objectName.isEmpty())
        setObjectName(m_desc.objectName);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_header = new QFormLayout;
    top->addLayout(m_header, 1);
    auto *right = new QVBoxLayout;
    m_period = new PeriodBar(cnt(), m_desc.periodMode, this, this);
    right->addWidget(m_period);
    // m_opening stays null when the spec has no opening balance; reload checks it before reading
    // one.
    if (m_desc.opening) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Saldo anterior:"), this));
        m_opening = new QLabel(this);
        m_opening->setObjectName(QStringLiteral("saldo_anterior"));
        m_opening->setFrameShape(QFrame::StyledPanel);
        m_opening->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_opening->setMinimumWidth(120);
        row->addWidget(m_opening);
        row->addStretch(1);
        right->addLayout(row);
    }
    m_filters = new QCheckBox(QStringLiteral("Habilitar filtros"), this);
    m_filters->setObjectName(QStringLiteral("filtros"));
    right->addWidget(m_filters);
    top->addLayout(right);
    layout->addLayout(top);

    m_rows = new RecordsModel(m_desc.columns, this);
    m_grid = newGrid(m_rows, m_desc.exportName, m_desc.title);
    m_grid->setXlsxSheet(m_desc.xlsxSheet);
    // A footer sum that names a field missing from the columns is skipped.
    for (const QString &field : m_desc.footerSums)
        if (m_rows->columnOf(field) >= 0)
            m_grid->setFooterSum(m_rows->columnOf(field));
    layout->addWidget(m_grid, 1);

    m_keys = new KeyBar(this, this);
    layout->addWidget(m_keys);

    connect(m_filters, &QCheckBox::toggled, m_grid, &DataGrid::setFiltersVisible);
    connect(m_grid, &DataGrid::rowActivated, this, [this](int row) {
        // While the filter row is shown, Enter belongs to the filters and activation does nothing;
        // a negative row means there was no row.
        if (!m_grid->filtersVisible() && row >= 0)
            drillDown(row);
    });
    connect(m_period, &PeriodBar::periodChanged, this, [this] { reload(); });
    setFocusProxy(m_grid);
}

void MonthInquiry::addHeader(const QString &caption, const QString &code, const QString &name)
{
    auto *row = new QHBoxLayout;
    auto *codeLabel = new QLabel(code, this);
    codeLabel->setFrameShape(QFrame::StyledPanel);
    codeLabel->setMinimumWidth(100);
    auto *nameLabel = new QLabel(name, this);
    nameLabel->setFrameShape(QFrame::StyledPanel);
    row->addWidget(codeLabel);
    row->addWidget(nameLabel, 1);
    m_header->addRow(caption, row);
}

void MonthInquiry::addExitKey()
{
    // The stretch comes first so Esc sits on the right, which means the screen's own keys must
    // already be on the bar.
    m_keys->addStretch();
    m_keys->addKey(Qt::Key_Escape, QStringLiteral("Esc:Salir"), [this] { closeScreen(); });
}

db::Value MonthInquiry::current(const QString &field) const
{
    const int row = m_grid->currentRow();
    return row >= 0 ? m_rows->value(row, field) : db::Value();
}

bool MonthInquiry::reload()
{
    // The key is taken before the load, because the load replaces the model's rows.
    const db::Value key = current(m_desc.keyField);
    try {
        if (m_opening) {
            m_openingValue = readOpening();
            m_opening->setText(grid::formatAmount(m_openingValue));
        }
        const db::ProcedureQuery q = query();
        m_rows->load(dm().kontavo(), q.sql, q.params);
    } catch (const db::DbError &error) {
        // The error is reported and false returned before the cursor is moved.
        dm().ManejarError(nullptr, error);
        return false;
    }
    // The key is matched by its trimmed text; when it is gone, or there was none, the cursor goes
    // to the first row, and an empty result leaves no current row.
    int row = db::isNull(key) ? -1 : m_rows->find(m_desc.keyField, key.toString().trimmed());
    if (row < 0 && m_rows->rowCount() > 0)
        row = 0;
    if (row >= 0)
        m_grid->setCurrentRow(row);
    return true;
}

void MonthInquiry::placeWindow()
{
    placeAsList();
}

} // namespace kontavo::forms
