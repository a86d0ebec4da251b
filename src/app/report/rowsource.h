#pragma once

#include "app/db/value.h"

#include <QStringList>
#include <QVector>

namespace kontavo::db {
class ClientDataSet;
}

namespace kontavo::report {

// The rows a data connection hands to a report, read in their own order. Values follow the
// types of db::Value: amounts are Money, never double.
class RowSource
{
public:
    virtual ~RowSource() = default;
    virtual QStringList columns() const = 0;
    virtual int rowCount() const = 0;
    virtual db::Value value(int row, int column) const = 0;

    // -1 when the source has no such column; names ignore case.
    int columnIndex(const QString &name) const;
};

// The rows of a client dataset. Every packet is fetched first: a report prints all the rows,
// not only those on screen. The dataset must outlive the source.
class DataSetRows : public RowSource
{
public:
    explicit DataSetRows(db::ClientDataSet &dataSet);
    QStringList columns() const override;
    int rowCount() const override;
    db::Value value(int row, int column) const override;

private:
    db::ClientDataSet &m_dataSet;
};

// Rows built in memory: a screen's own computed rows, or a test's.
class MemoryRows : public RowSource
{
public:
    explicit MemoryRows(QStringList columns) : m_columns(std::move(columns)) {}
    MemoryRows(QStringList columns, QVector<db::Row> rows) : m_columns(std::move(columns)), m_rows(std::move(rows)) {}

    // A row with one value per column, in the order of columns().
    void append(const db::Row &row);

    QStringList columns() const override { return m_columns; }
    int rowCount() const override { return m_rows.size(); }
    db::Value value(int row, int column) const override { return m_rows.at(row).value(column); }

private:
    QStringList m_columns;
    QVector<db::Row> m_rows;
};

} // namespace kontavo::report
