#pragma once

#include "app/db/dberror.h"
#include "app/db/value.h"

#include <QStringList>
#include <QVariantHash>
#include <QVariantList>

#include <memory>

namespace kontavo::db {

class Connection;
class Statement;
class Transaction;

// An executable procedure: inputs set by name, executed, outputs read by name. The name
// must be a procedure of the database; the call is built from its declared parameters.
class StoredProcedure
{
public:
    StoredProcedure(Connection &connection, const QString &name);
    ~StoredProcedure();

    const QString &name() const { return m_name; }
    const QStringList &inputNames() const { return m_inputs; }
    QStringList outputNames() const;

    void setParam(const QString &name, const Value &value);
    void clearParams();
    // Runs in its own transaction, committed with it.
    void execute();
    void execute(Transaction &transaction);
    Value output(const QString &name) const;

private:
    Connection &m_connection;
    QString m_name;
    QStringList m_inputs;
    std::unique_ptr<Statement> m_statement;
};

// A selectable procedure as a query: "select * from NAME(:ARG1, ...)" with an optional
// WHERE and ORDER BY. The arguments are bound as ARG1..ARGn; where-clause parameters keep
// their own names.
struct ProcedureQuery
{
    QString sql;
    QVariantHash params;
};
ProcedureQuery selectFromProcedure(Connection &connection, const QString &name, const QVariantList &arguments,
                                   const QString &where = QString(), const QString &orderBy = QString(),
                                   const QVariantHash &whereParams = {});

// One column of the first row of a selectable procedure (null when it returns no row):
// the shape of the checks and look-ups that answer with a single value.
Value procedureValue(Connection &connection, const QString &name, const QVariantList &arguments,
                     const QString &column);

// The next key of an entity from its identifier procedure CAMBIE_ID_<entity>.
qint64 nextId(Connection &connection, const QString &entity);
qint64 nextId(Transaction &transaction, const QString &entity);

// Refuses a procedure name that is not a plain identifier naming a procedure of the database.
void checkProcedureName(Connection &connection, const QString &name);

} // namespace kontavo::db
