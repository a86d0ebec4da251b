/*
 * Implements the row sources a report reads. A name lookup for columns is shared by every source.
 * One source reads a client dataset, fetched whole when the source is built; the other is an
 * in-memory source that checks the width of each appended row.
 */
#include "app/report/rowsource.h"

#include "app/db/clientdataset.h"
#include "app/report/model.h"
#include "app/report/reporterror.h"

namespace kontavo::report {

int RowSource::columnIndex(const QString &name) const
{
    const QStringList names = columns();
    // A linear scan using sameName: the first matching column wins.
    for (int i = 0; i < names.size(); ++i)
        if (sameName(names.at(i), name))
            return i;
    return -1;
}

DataSetRows::DataSetRows(db::ClientDataSet &dataSet) : m_dataSet(dataSet)
{
    // A closed dataset is not fetched, and rowCount then reports zero.
    if (m_dataSet.isOpen())
        m_dataSet.fetchAll();
}

QStringList DataSetRows::columns() const
{
    QStringList names;
    for (const db::FieldInfo &f : m_dataSet.fields())
        names << f.name;
    return names;
}

int DataSetRows::rowCount() const
{
    return m_dataSet.isOpen() ? m_dataSet.rowCount() : 0;
}

db::Value DataSetRows::value(int row, int column) const
{
    return m_dataSet.value(row, column);
}

void MemoryRows::append(const db::Row &row)
{
    // A row of the wrong width throws before it is stored, so the source keeps its earlier rows
    // unchanged.
    if (row.size() != m_columns.size())
        throw ReportError(QStringLiteral("La fila tiene %1 valores y las columnas son %2.")
                              .arg(row.size())
                              .arg(m_columns.size()));
    m_rows.append(row);
}

} // namespace kontavo::report
