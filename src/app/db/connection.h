#pragma once

#include "app/db/dberror.h"
#include "app/db/value.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace Firebird {
class IAttachment;
}

namespace kontavo::db {

struct ConnectionSettings
{
    QString database;   // connection string: a file path (embedded) or "host[/port]:path" (server)
    QString user;
    QString password;
    bool embedded = true; // embedded opens the file in this process; otherwise only a server is asked
    // The owner's schema changes only: the database's own triggers (on connect, on commit) do not run.
    bool noDatabaseTriggers = false;
    // Only for creating: a database whose pages are not flushed at every commit. Scratch
    // databases of tests and benchmarks use it; an installation's never does (a power cut
    // could lose committed vouchers).
    bool asyncWrites = false;
};

struct QueryResult
{
    QVector<FieldInfo> fields;
    QVector<Row> rows;
    int column(const QString &name) const; // -1 when absent
};

// One attachment to a database, with the settings every connection of the system uses:
// character set ISO8859_1, dialect 3; transactions read committed with wait on locks.
// Statements run through it commit on their own unless given a Transaction.
class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void open(const ConnectionSettings &settings);
    // Creates the database file (character set ISO8859_1) and leaves it open.
    void create(const ConnectionSettings &settings, int pageSize = 16384);
    void close();
    bool isOpen() const { return m_attachment != nullptr; }
    const ConnectionSettings &settings() const { return m_settings; }
    // Drops the database (it must be open); used to undo a half-made creation.
    void dropDatabase();

    // Runs one statement with ":NAME" parameters and commits; returns the rows it changed.
    int exec(const QString &sql, const QVariantHash &params = {});
    // Runs a query and returns every row (for short reads; lists use ClientDataSet).
    QueryResult select(const QString &sql, const QVariantHash &params = {});
    // The first column of the first row, or null.
    Value scalar(const QString &sql, const QVariantHash &params = {});

    // The primary-key columns of a table, read once from the system tables.
    QStringList primaryKey(const QString &table);

    Firebird::IAttachment *attachment() const { return m_attachment; }

    // Ends the embedded engine's threads; called once when the process ends.
    static void shutdownEngine();

private:
    void attach(const ConnectionSettings &settings, bool createIt, int pageSize);

    Firebird::IAttachment *m_attachment = nullptr;
    ConnectionSettings m_settings;
    QHash<QString, QStringList> m_primaryKeys;
};

} // namespace kontavo::db
