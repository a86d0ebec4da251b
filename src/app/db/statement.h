#pragma once

#include "app/db/dberror.h"
#include "app/db/value.h"

#include <QByteArray>
#include <QStringList>
#include <QVariantHash>

namespace Firebird {
class IStatement;
class IMessageMetadata;
class IResultSet;
} // namespace Firebird

namespace kontavo::db {

class Connection;
class Transaction;

// A prepared statement. Values are always bound, never placed in the text; an amount
// travels as a scaled integer and text as ISO8859_1, so the server does every conversion
// exactly and reports every failure (truncation, overflow) in its own words.
class Statement
{
public:
    enum class Parameters { Named, Positional };

    Statement(Connection &connection, const QString &sql, Parameters style = Parameters::Named);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    const QString &sql() const { return m_sql; }
    int parameterCount() const { return int(m_values.size()); }
    const QStringList &parameterNames() const { return m_names; }
    void bind(int index, const Value &value);
    // Binds every marker with that name; unknown names are an error (a typo must not pass).
    void bind(const QString &name, const Value &value);
    void bindAll(const QVariantHash &values);
    void clearBindings();

    bool isSelect() const;
    bool isSchemaChange() const; // DDL
    const QVector<FieldInfo> &fields() const { return m_fields; }
    int fieldIndex(const QString &name) const;

    // Runs a statement that returns no cursor; an EXECUTE PROCEDURE leaves its outputs in
    // outputRow(). Returns the rows inserted, updated or deleted.
    int execute(Transaction &transaction);
    const Row &outputRow() const { return m_output; }

    void open(Transaction &transaction);
    bool fetch(Row &row);
    void closeCursor();
    bool isCursorOpen() const { return m_cursor != nullptr; }

private:
    void release();
    void describeOutput();
    void prepareInput(Transaction &transaction);
    void readRow(Row &row, Transaction &transaction);

    Connection &m_connection;
    QString m_sql;
    QStringList m_names;
    Firebird::IStatement *m_statement = nullptr;
    Firebird::IMessageMetadata *m_describedIn = nullptr;
    Firebird::IMessageMetadata *m_in = nullptr;
    Firebird::IMessageMetadata *m_out = nullptr;
    Firebird::IResultSet *m_cursor = nullptr;
    Transaction *m_cursorTransaction = nullptr;
    unsigned m_type = 0;
    QVector<Value> m_values;
    QVector<quint64> m_shape; // the input layout m_in was built for
    QByteArray m_inBuffer;
    QByteArray m_outBuffer;
    QVector<FieldInfo> m_fields;
    QVector<unsigned> m_outOffsets, m_outNullOffsets, m_outTypes, m_outCharsets;
    QVector<int> m_outSubTypes;
    Row m_output;
};

} // namespace kontavo::db
