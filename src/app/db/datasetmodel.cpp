/*
 * Exposes a ClientDataSet to Qt views as a flat table. The constructor forwards the dataset's
 * reset, insert, remove and value-change signals to the matching model notifications, and the read
 * and write overrides send each cell to the dataset. Numeric cells edited as text are parsed into
 * Money before they are stored, and titles set with setHeader take precedence over field names.
 * When the dataset is destroyed, the guarded pointer becomes null and the model reports no rows or
 * columns.
 */
#include "app/db/datasetmodel.h"

#include "app/db/clientdataset.h"

namespace kontavo::db {

DataSetModel::DataSetModel(ClientDataSet *dataSet, QObject *parent) : QAbstractTableModel(parent), m_dataSet(dataSet)
{
    // Each begin/end pair wraps one dataset change, so views learn of it before and after it
    // happens rather than only afterwards.
    connect(dataSet, &ClientDataSet::aboutToReset, this, [this] { beginResetModel(); });
    connect(dataSet, &ClientDataSet::resetDone, this, [this] { endResetModel(); });
    connect(dataSet, &ClientDataSet::aboutToInsertRows, this,
            [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); });
    connect(dataSet, &ClientDataSet::rowsInserted, this, [this] { endInsertRows(); });
    connect(dataSet, &ClientDataSet::aboutToRemoveRows, this,
            [this](int first, int last) { beginRemoveRows(QModelIndex(), first, last); });
    connect(dataSet, &ClientDataSet::rowsRemoved, this, [this] { endRemoveRows(); });
    // A negative row marks every cell as changed, and a negative column marks the whole row; an
    // empty model has no valid index to name, so nothing is emitted.
    connect(dataSet, &ClientDataSet::valueChanged, this, [this](int row, int column) {
        if (rowCount() == 0 || columnCount() == 0)
            return;
        if (row < 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        else if (column < 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        else
            emit dataChanged(index(row, column), index(row, column));
    });
}

void DataSetModel::setHeader(int column, const QString &title)
{
    m_headers.insert(column, title);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_dataSet ? 0 : m_dataSet->rowCount();
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_dataSet ? 0 : m_dataSet->columnCount();
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    // The field's type decides the alignment and the display text, so the column must exist in
    // fields() as well as in the values.
    if (!index.isValid() || !m_dataSet)
        return QVariant();
    const Value v = m_dataSet->value(index.row(), index.column());
    const FieldInfo &f = m_dataSet->fields().at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return displayText(v, &f);
    case Qt::EditRole:
        return v;
    case Qt::TextAlignmentRole:
        if (f.type == FieldType::Numeric || f.type == FieldType::Integer || f.type == FieldType::Float)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    default:
        return QVariant();
    }
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Edits are refused for non-edit roles and for a dataset that is missing or read-only, even if
    // a view ignores flags().
    if (!index.isValid() || role != Qt::EditRole || !m_dataSet || m_dataSet->isReadOnly())
        return false;
    Value stored = value;
    const FieldInfo &f = m_dataSet->fields().at(index.column());
    // Only text entered into a Numeric column is converted: blank text stores null, and text that
    // Money::parse rejects returns false with the cell unchanged. Every other value is passed
    // through as it came.
    if (f.type == FieldType::Numeric && value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty()) {
            stored = Value();
        } else {
            const auto amount = Money::parse(text);
            if (!amount)
                return false;
            stored = QVariant::fromValue(*amount);
        }
    }
    m_dataSet->setValue(index.row(), index.column(), stored);
    return true;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !m_dataSet)
        return QAbstractTableModel::headerData(section, orientation, role);
    // A title from setHeader wins; otherwise the field name is used, and a section beyond the
    // dataset's columns gets an empty string.
    const auto it = m_headers.constFind(section);
    if (it != m_headers.constEnd())
        return it.value();
    return section < m_dataSet->columnCount() ? m_dataSet->fields().at(section).name : QString();
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Every valid cell is editable unless the dataset is read-only; setData checks this again.
    if (index.isValid() && m_dataSet && !m_dataSet->isReadOnly())
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataSetModel::canFetchMore(const QModelIndex &parent) const
{
    // Only the top level has rows, so requests made for a child index are declined.
    return !parent.isValid() && m_dataSet && m_dataSet->canFetchMore();
}

void DataSetModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid() && m_dataSet)
        m_dataSet->fetchMore();
}

} // namespace kontavo::db
