/*
 * Keeps a query result for a list view. Field names are indexed case-insensitively by upper-casing
 * them. On each setResult, every ColumnSpec is mapped to a field index, and data() renders the
 * mapped cell by the column's kind. The lookups by field name (value, text, find) reach every
 * field of the rows, whether or not a column shows it.
 */
#include "app/forms/recordsmodel.h"

#include "app/db/connection.h"

namespace kontavo::forms {

// Every column starts unmapped (-1) until setResult matches it to a field.
RecordsModel::RecordsModel(QVector<ColumnSpec> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_columnFields(m_columns.size(), -1)
{
}

void RecordsModel::load(db::Connection &connection, const QString &sql, const QVariantHash &params)
{
    // select runs before any reset begins, so if it throws, the model keeps its old rows and
    // mapping.
    setResult(connection.select(sql, params));
}

void RecordsModel::setResult(db::QueryResult result)
{
    beginResetModel();
    m_fields.clear();
    // Fields whose names differ only in case share one key, and the later field's index wins.
    for (int i = 0; i < result.fields.size(); ++i)
        m_fields.insert(result.fields[i].name.toUpper(), i);
    for (int c = 0; c < m_columns.size(); ++c)
        m_columnFields[c] = m_fields.value(m_columns[c].field.toUpper(), -1);
    m_rows = std::move(result.rows);
    endResetModel();
}

void RecordsModel::clear()
{
    beginResetModel();
    // Only the rows go; the field index and column mapping stay for the next setResult.
    m_rows.clear();
    endResetModel();
}

// Gives the position among shown columns, not the field's index in the rows.
int RecordsModel::columnOf(const QString &field) const
{
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int RecordsModel::fieldIndex(const QString &field) const
{
    return m_fields.value(field.toUpper(), -1);
}

db::Value RecordsModel::value(int row, const QString &field) const
{
    const int f = fieldIndex(field);
    // A row out of range or an unknown field gives a null Value instead of failing.
    if (row < 0 || row >= m_rows.size() || f < 0)
        return db::Value();
    return m_rows[row].value(f);
}

QString RecordsModel::text(int row, const QString &field) const
{
    const db::Value v = value(row, field);
    // Null becomes an empty string; anything else is its display text, trimmed.
    return db::isNull(v) ? QString() : db::displayText(v).trimmed();
}

int RecordsModel::find(const QString &field, const QString &value) const
{
    const int f = fieldIndex(field);
    if (f < 0)
        return -1;
    // Matching compares trimmed display text and skips null cells: " 10 " finds a cell holding "10
    // ".
    const QString wanted = value.trimmed();
    for (int r = 0; r < m_rows.size(); ++r)
        if (!db::isNull(m_rows[r][f]) && db::displayText(m_rows[r][f]).trimmed() == wanted)
            return r;
    return -1;
}

int RecordsModel::rowCount(const QModelIndex &parent) const
{
    // Any valid parent answers 0, keeping the model a flat table.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RecordsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RecordsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const ColumnSpec &column = m_columns[index.column()];
    const int f = m_columnFields[index.column()];
    const db::Value v = f >= 0 ? m_rows[index.row()].value(f) : db::Value();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Check columns show no text, so only the box appears; editing still gets the raw value.
        if (column.kind == ColumnSpec::Kind::Check)
            return role == Qt::EditRole ? v : QVariant(QString());
        if (column.kind == ColumnSpec::Kind::Text && !db::isNull(v))
            return db::displayText(v).trimmed();
        return v;
    case Qt::CheckStateRole:
        if (column.kind == ColumnSpec::Kind::Check)
            return v.toString().trimmed() == u"S" ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::FontRole:
    case Qt::ForegroundRole:
        // Without a row style, font and colour fall back to the view's defaults.
        return m_style ? m_style(*this, index.row(), role) : QVariant();
    default:
        return QVariant();
    }
}

QVariant RecordsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display captions come from the columns; everything else goes to the base
    // class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace kontavo::forms
