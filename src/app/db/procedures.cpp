/*
 * Wraps the database's stored procedures. Executable ones are called through StoredProcedure,
 * which reads the declared inputs from the system tables and prepares a positional "execute
 * procedure" statement. Selectable ones are turned into query text by selectFromProcedure. nextId
 * runs the CAMBIE_ID_<entity> procedure and reads its ID output. Each entry point first runs
 * checkProcedureName, so only plain identifiers that name an existing procedure are ever placed
 * into statement text.
 */
#include "app/db/procedures.h"

#include "app/db/connection.h"
#include "app/db/sqltext.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"

namespace kontavo::db {

void checkProcedureName(Connection &connection, const QString &name)
{
    // The identifier test comes first, so the name only reaches the database as a bound parameter
    // and only reaches statement text once it is known to be plain.
    if (!isPlainIdentifier(name))
        throw DbError(QStringLiteral("Nombre de procedimiento no válido: %1").arg(name));
    const Value found = connection.scalar(
        QStringLiteral("select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = :NOMBRE"),
        {{QStringLiteral("NOMBRE"), name.toUpper()}});
    // The system tables hold names in upper case, so the name is compared upper-cased; a count of
    // zero means no such procedure.
    if (found.toLongLong() == 0)
        throw DbError(QStringLiteral("Procedure unknown\n-%1").arg(name.toUpper()));
}

StoredProcedure::StoredProcedure(Connection &connection, const QString &name)
    : m_connection(connection), m_name(name.toUpper())
{
    checkProcedureName(connection, m_name);
    // Parameter type 0 selects the inputs, ordered by their declared number, so the position of
    // each name in m_inputs is the index of its "?" marker.
    const QueryResult params = connection.select(
        QStringLiteral("select RDB$PARAMETER_NAME from RDB$PROCEDURE_PARAMETERS "
                       "where RDB$PROCEDURE_NAME = :NOMBRE and RDB$PARAMETER_TYPE = 0 "
                       "order by RDB$PARAMETER_NUMBER"),
        {{QStringLiteral("NOMBRE"), m_name}});
    QStringList markers;
    for (const Row &row : params.rows) {
        m_inputs << row.value(0).toString();
        markers << QStringLiteral("?");
    }
    // A procedure without inputs is called as "execute procedure NAME" with no parentheses; with
    // two inputs, for example, the text is "execute procedure NAME(?, ?)".
    QString sql = QStringLiteral("execute procedure ") + m_name;
    if (!markers.isEmpty())
        sql += u'(' + markers.join(QStringLiteral(", ")) + u')';
    m_statement = std::make_unique<Statement>(connection, sql, Statement::Parameters::Positional);
}

StoredProcedure::~StoredProcedure() = default;

QStringList StoredProcedure::outputNames() const
{
    QStringList names;
    // The outputs are the result columns the server described when the statement was prepared.
    for (const FieldInfo &f : m_statement->fields())
        names << f.name;
    return names;
}

void StoredProcedure::setParam(const QString &name, const Value &value)
{
    // Names are compared upper-cased against the declared inputs; an input that is never set goes
    // as null, since Statement starts every binding as null.
    const int index = m_inputs.indexOf(name.toUpper());
    if (index < 0)
        throw DbError(QStringLiteral("El procedimiento %1 no tiene el parámetro %2.").arg(m_name, name));
    m_statement->bind(index, value);
}

void StoredProcedure::clearParams()
{
    m_statement->clearBindings();
}

void StoredProcedure::execute()
{
    // Commit is reached only when the call succeeds.
    Transaction tr(m_connection);
    execute(tr);
    tr.commit();
}

void StoredProcedure::execute(Transaction &transaction)
{
    m_statement->execute(transaction);
}

Value StoredProcedure::output(const QString &name) const
{
    // Outputs are looked up case-insensitively in the row that Statement::execute filled for an
    // executable procedure.
    const int index = m_statement->fieldIndex(name);
    if (index < 0)
        throw DbError(QStringLiteral("El procedimiento %1 no devuelve %2.").arg(m_name, name));
    return m_statement->outputRow().value(index);
}

ProcedureQuery selectFromProcedure(Connection &connection, const QString &name, const QVariantList &arguments,
                                   const QString &where, const QString &orderBy, const QVariantHash &whereParams)
{
    checkProcedureName(connection, name);
    ProcedureQuery q;
    // The arguments are inserted after the where-clause parameters, so a where parameter named
    // ARG1, ARG2 and so on is replaced by the argument of that number.
    q.params = whereParams;
    q.sql = QStringLiteral("select * from ") + name.toUpper();
    if (!arguments.isEmpty()) {
        QStringList markers;
        for (int i = 0; i < arguments.size(); ++i) {
            // For the name "saldos" with two arguments, the text becomes "select * from
            // SALDOS(:ARG1, :ARG2)", and ARG1 and ARG2 carry the values in order.
            const QString arg = QStringLiteral("ARG%1").arg(i + 1);
            markers << u':' + arg;
            q.params.insert(arg, arguments.at(i));
        }
        q.sql += u'(' + markers.join(QStringLiteral(", ")) + u')';
    }
    if (!where.isEmpty())
        q.sql += QStringLiteral(" where ") + where;
    if (!orderBy.isEmpty())
        q.sql += QStringLiteral(" order by ") + orderBy;
    return q;
}

Value procedureValue(Connection &connection, const QString &name, const QVariantList &arguments,
                     const QString &column)
{
    const ProcedureQuery q = selectFromProcedure(connection, name, arguments);
    const QueryResult r = connection.select(q.sql, q.params);
    const int c = r.column(column);
    // A missing column is an error even when the procedure returns no rows; an empty result only
    // turns into null once the column is known.
    if (c < 0)
        throw DbError(QStringLiteral("El procedimiento %1 no devuelve %2.").arg(name, column));
    return r.rows.isEmpty() ? Value() : r.rows.first().value(c);
}

namespace {
QString idProcedure(const QString &entity)
{
    // For the entity "cuenta" the name is CAMBIE_ID_CUENTA; the identifier test refuses any entity
    // whose text would put something other than a plain name into the statement.
    const QString name = QStringLiteral("CAMBIE_ID_") + entity.toUpper();
    if (!isPlainIdentifier(name))
        throw DbError(QStringLiteral("Entidad no válida: %1").arg(entity));
    return name;
}

qint64 readId(Statement &stmt)
{
    const Value id = stmt.outputRow().value(stmt.fieldIndex(QStringLiteral("ID")));
    // A null or zero ID counts as a failure, so callers never receive 0 as a key.
    if (isNull(id) || id.toLongLong() == 0)
        throw DbError(QStringLiteral("El procedimiento %1 no devolvió un identificador.").arg(stmt.sql()));
    return id.toLongLong();
}
} // namespace

qint64 nextId(Connection &connection, const QString &entity)
{
    // The number is committed at once, in its own transaction, separate from any transaction of
    // the caller.
    Transaction tr(connection);
    const qint64 id = nextId(tr, entity);
    tr.commit();
    return id;
}

qint64 nextId(Transaction &transaction, const QString &entity)
{
    const QString name = idProcedure(entity);
    checkProcedureName(transaction.connection(), name);
    // The procedure is called without arguments; its outputs fill the statement's output row,
    // which readId then reads.
    Statement stmt(transaction.connection(), QStringLiteral("execute procedure ") + name,
                   Statement::Parameters::Positional);
    stmt.execute(transaction);
    return readId(stmt);
}

} // namespace kontavo::db
