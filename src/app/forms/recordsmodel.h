#pragma once

#include "app/db/value.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QVector>
#include <functional>

namespace kontavo::db {
class Connection;
struct QueryResult;
}

namespace kontavo::forms {

// A column a list shows: the field of the statement, its title, and how it looks.
struct ColumnSpec
{
    enum class Kind { Text, Check, Amount };
    QString field;
    QString caption;
    Kind kind = Kind::Text;
    int width = 0; // in characters; 0 leaves the view's default
};

// The rows of a read-only query for a list screen: every field of the statement is kept
// (hidden ones too, for the screen's rules); the columns of the description are shown. "S"/"N" flags
// show as check boxes, amounts as exact Money. Catalogues are small enough to load at once.
class RecordsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using RowStyle = std::function<QVariant(const RecordsModel &model, int row, int role)>;

    explicit RecordsModel(QVector<ColumnSpec> columns, QObject *parent = nullptr);

    // Runs the query; on an error the rows are left as they were and the error is thrown.
    void load(db::Connection &connection, const QString &sql, const QVariantHash &params = {});
    // Shows rows read elsewhere (the same result a report prints).
    void setResult(db::QueryResult result);
    void clear();

    const QVector<ColumnSpec> &columns() const { return m_columns; }
    int columnOf(const QString &field) const; // -1 when not shown
    db::Value value(int row, const QString &field) const;
    QString text(int row, const QString &field) const;
    // The first row whose field holds `value` exactly (trimmed text), -1 when none.
    int find(const QString &field, const QString &value) const;

    // Font and colour of whole rows (Qt::FontRole, Qt::ForegroundRole).
    void setRowStyle(RowStyle style) { m_style = std::move(style); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    int fieldIndex(const QString &field) const;

    QVector<ColumnSpec> m_columns;
    QVector<int> m_columnFields; // shown column -> field index in the rows
    QHash<QString, int> m_fields;
    QVector<db::Row> m_rows;
    RowStyle m_style;
};

} // namespace kontavo::forms
