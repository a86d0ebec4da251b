/*
 * Wraps one Firebird attachment, opened or created through attach, with convenience calls that
 * each prepare a Statement, run it in their own Transaction and commit it. exec uses a read-write
 * transaction and returns the affected count; select reads everything under a read-only one;
 * scalar takes the first cell of select. Primary key lookups are cached per upper-case table name
 * until the next attach.
 */
#include "app/db/connection.h"

#include "app/db/fbapi.h"
#include "app/db/sqltext.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"

namespace kontavo::db {

using namespace Firebird;

int QueryResult::column(const QString &name) const
{
    // Names are compared case-insensitively; -1 means the column is absent.
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

Connection::Connection() = default;

// Detach errors are swallowed here, because a destructor must not throw.
Connection::~Connection()
{
    try {
        close();
    } catch (const DbError &) {
        // The attachment is dropped either way; nothing to tell at destruction.
    }
}

void Connection::open(const ConnectionSettings &settings)
{
    attach(settings, false, 0);
}

void Connection::create(const ConnectionSettings &settings, int pageSize)
{
    attach(settings, true, pageSize);
}

void Connection::attach(const ConnectionSettings &settings, bool createIt, int pageSize)
{
    // Any current attachment is dropped first, so a failed attach leaves the connection closed.
    close();
    FbStatus st;
    IXpbBuilder *dpb = nullptr;
    try {
        dpb = fbMaster()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, settings.user.toUtf8().constData());
        // An empty password is simply not sent.
        if (!settings.password.isEmpty())
            dpb->insertString(&st, isc_dpb_password, settings.password.toUtf8().constData());
        dpb->insertString(&st, isc_dpb_lc_ctype, "ISO8859_1");
        dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
        if (settings.noDatabaseTriggers)
            dpb->insertInt(&st, isc_dpb_no_db_triggers, 1);
        // Only the engine this mode names may serve the attachment: an embedded location
        // never reaches a server by accident, and a server location never opens the file here.
        dpb->insertString(&st, isc_dpb_config, settings.embedded ? "Providers=Engine12" : "Providers=Remote");
        if (createIt) {
            dpb->insertInt(&st, isc_dpb_page_size, pageSize);
            dpb->insertString(&st, isc_dpb_set_db_charset, "ISO8859_1");
            // Force write 0 turns synchronous writes off for the new database.
            if (settings.asyncWrites)
                dpb->insertInt(&st, isc_dpb_force_write, 0);
        }
        const QByteArray path = settings.database.toUtf8();
        // Tells the engine the path is UTF-8, which matches the toUtf8 conversion above.
        dpb->insertTag(&st, isc_dpb_utf8_filename);
        m_attachment = createIt ? fbProvider()->createDatabase(&st, path.constData(), dpb->getBufferLength(&st),
                                                               dpb->getBuffer(&st))
                                : fbProvider()->attachDatabase(&st, path.constData(), dpb->getBufferLength(&st),
                                                               dpb->getBuffer(&st));
        dpb->dispose();
    } catch (const FbException &e) {
        if (dpb)
            dpb->dispose();
        throw DbError::fromStatus(e.getStatus());
    }
    // The settings are kept only after a successful attach. The key cache is cleared because the
    // new database may define different keys.
    m_settings = settings;
    m_primaryKeys.clear();
}

void Connection::close()
{
    if (!m_attachment)
        return;
    IAttachment *att = m_attachment;
    // The member is cleared before detaching, so the connection counts as closed even if detach
    // throws.
    m_attachment = nullptr;
    FbStatus st;
    try {
        att->detach(&st);
    } catch (const FbException &e) {
        // On a failed detach the interface is released instead, so it is not leaked.
        att->release();
        throw DbError::fromStatus(e.getStatus());
    }
}

void Connection::dropDatabase()
{
    if (!m_attachment)
        throw DbError(QStringLiteral("La conexión con la base de datos no está abierta."));
    IAttachment *att = m_attachment;
    m_attachment = nullptr;
    FbStatus st;
    try {
        att->dropDatabase(&st);
    } catch (const FbException &e) {
        att->release();
        throw DbError::fromStatus(e.getStatus());
    }
}

int Connection::exec(const QString &sql, const QVariantHash &params)
{
    Statement stmt(*this, sql);
    stmt.bindAll(params);
    Transaction tr(*this);
    const int affected = stmt.execute(tr);
    tr.commit();
    return affected;
}

QueryResult Connection::select(const QString &sql, const QVariantHash &params)
{
    Statement stmt(*this, sql);
    stmt.bindAll(params);
    // Rows are read under a read-only transaction.
    Transaction tr(*this, Transaction::Mode::ReadOnly);
    QueryResult result;
    result.fields = stmt.fields();
    if (stmt.isSelect()) {
        stmt.open(tr);
        Row row;
        while (stmt.fetch(row))
            result.rows.append(row);
    } else {
        // A statement that is not a select, such as one with output parameters, gives at most one
        // row: its output values.
        stmt.execute(tr);
        if (!stmt.fields().isEmpty())
            result.rows.append(stmt.outputRow());
    }
    tr.commit();
    return result;
}

Value Connection::scalar(const QString &sql, const QVariantHash &params)
{
    const QueryResult r = select(sql, params);
    // A query with no rows yields a null Value.
    if (r.rows.isEmpty() || r.rows.first().isEmpty())
        return Value();
    return r.rows.first().first();
}

QStringList Connection::primaryKey(const QString &table)
{
    const QString key = table.toUpper();
    auto it = m_primaryKeys.constFind(key);
    if (it != m_primaryKeys.constEnd())
        return it.value();
    const QueryResult r = select(QStringLiteral("select s.RDB$FIELD_NAME from RDB$RELATION_CONSTRAINTS c "
                                                "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                                                "where c.RDB$RELATION_NAME = :TABLA "
                                                "and c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                                                "order by s.RDB$FIELD_POSITION"),
                                 {{QStringLiteral("TABLA"), key}});
    QStringList fields;
    // System table names are fixed-width and padded with blanks, hence the trim; the order follows
    // the index segment positions.
    for (const Row &row : r.rows)
        fields << row.value(0).toString().trimmed();
    // An empty list, for a table with no primary key, is cached too.
    m_primaryKeys.insert(key, fields);
    return fields;
}

void Connection::shutdownEngine()
{
    FbStatus st;
    try {
        // Gives the engine 5000 ms to finish before shutting down.
        fbProvider()->shutdown(&st, 5000, fb_shutrsn_app_stopped);
    } catch (const FbException &) {
        // Ending the process regardless; the engine reports nothing useful here.
    }
}

} // namespace kontavo::db
