/*
 * Turns the cells a grid shows into a GridTable of typed cells for the writers. makeCell gives
 * each value a CellKind and a normalised value. tableFromModel reads a chosen list of model rows
 * and columns through makeCell, takes titles from the horizontal header, and then decides per
 * column whether it is numeric.
 */
#include "app/grid/gridtable.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>

namespace kontavo::grid {

GridCell makeCell(const QVariant &value, const QString &displayText)
{
    GridCell cell;
    cell.text = displayText;
    cell.value = value;
    // A null value keeps any text the model shows, as a Text cell; with no text the cell is Empty
    // and holds no value.
    if (!value.isValid() || value.isNull()) {
        cell.kind = displayText.isEmpty() ? CellKind::Empty : CellKind::Text;
        cell.value = displayText.isEmpty() ? QVariant() : QVariant(displayText);
        return cell;
    }
    if (value.metaType() == QMetaType::fromType<Money>()) {
        cell.kind = CellKind::Amount;
        return cell;
    }
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Every integer width becomes qint64 and every float becomes double, so writers read one
        // type per kind.
        cell.kind = CellKind::Integer;
        cell.value = value.toLongLong();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        cell.kind = CellKind::Real;
        cell.value = value.toDouble();
        break;
    case QMetaType::QDate:
        cell.kind = CellKind::Date;
        break;
    case QMetaType::QDateTime:
        cell.kind = CellKind::DateTime;
        break;
    case QMetaType::Bool:
        cell.kind = CellKind::Boolean;
        break;
    default:
        // Unknown types, strings included, keep the display text as their value.
        cell.kind = CellKind::Text;
        cell.value = displayText;
        break;
    }
    return cell;
}

GridTable tableFromModel(const QAbstractItemModel &model, const QVector<int> &rows,
                         const QVector<int> &columns, const QVector<int> &decimals)
{
    GridTable table;
    table.columns.reserve(columns.size());
    for (int i = 0; i < columns.size(); ++i) {
        GridColumn column;
        column.title = model.headerData(columns.at(i), Qt::Horizontal, Qt::DisplayRole).toString();
        // Columns beyond the given decimals default to 2.
        column.decimals = i < decimals.size() ? decimals.at(i) : 2;
        table.columns << column;
    }
    QVector<bool> anyNumber(columns.size(), false), anyOther(columns.size(), false);
    table.rows.reserve(rows.size());
    for (int r : rows) {
        QVector<GridCell> line;
        line.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i) {
            const QModelIndex index = model.index(r, columns.at(i));
            GridCell cell = makeCell(index.data(Qt::EditRole), index.data(Qt::DisplayRole).toString());
            // A column is numeric only when it has at least one number and no other filled cell:
            // amounts with blanks are numeric, while amounts with one date are not.
            if (cell.kind == CellKind::Amount || cell.kind == CellKind::Integer ||
                cell.kind == CellKind::Real)
                anyNumber[i] = true;
            else if (cell.kind != CellKind::Empty)
                anyOther[i] = true;
            line << std::move(cell);
        }
        table.rows << std::move(line);
    }
    for (int i = 0; i < columns.size(); ++i)
        table.columns[i].numeric = anyNumber.at(i) && !anyOther.at(i);
    return table;
}

} // namespace kontavo::grid
