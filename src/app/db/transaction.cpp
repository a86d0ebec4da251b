/*
 * Starts a Firebird transaction on an open connection and ends it by commit, by explicit rollback,
 * or by rollback in the destructor. Once it has ended, the handle is null, so a later commit
 * throws, rollback does nothing and destruction skips the server.
 */
#include "app/db/transaction.h"

#include "app/db/connection.h"
#include "app/db/fbapi.h"

namespace kontavo::db {

Transaction::Transaction(Connection &connection, Mode mode) : m_connection(connection)
{
    if (!connection.isOpen())
        throw DbError(QStringLiteral("La conexión con la base de datos no está abierta."));
    // Transaction parameter block: the version tag, read or write access by mode, then read
    // committed with record versions, waiting on locks rather than failing at once.
    const unsigned char tpb[] = {isc_tpb_version3,
                                 static_cast<unsigned char>(mode == Mode::ReadOnly ? isc_tpb_read : isc_tpb_write),
                                 isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait};
    FbStatus st;
    try {
        m_handle = connection.attachment()->startTransaction(&st, sizeof tpb, tpb);
    } catch (const Firebird::FbException &e) {
        throw DbError::fromStatus(e.getStatus());
    }
}

Transaction::~Transaction()
{
    if (!m_handle)
        return;
    // A destructor must not throw, so this status is checked by hand instead of taking the
    // FbException path that commit and rollback catch.
    Firebird::IStatus *raw = fbMaster()->getStatus();
    Firebird::CheckStatusWrapper st(raw);
    m_handle->rollback(&st);
    if (st.getState() & Firebird::IStatus::STATE_ERRORS)
        m_handle->release(); // the connection is gone; drop our reference anyway
    raw->dispose();
}

void Transaction::commit()
{
    if (!m_handle)
        throw DbError(QStringLiteral("La transacción ya terminó."));
    FbStatus st;
    try {
        m_handle->commit(&st); // releases the handle on success
        // Cleared only after commit returns; if it throws, this line is skipped, the handle stays
        // set and the destructor still rolls back.
        m_handle = nullptr;
    } catch (const Firebird::FbException &e) {
        throw DbError::fromStatus(e.getStatus());
    }
}

void Transaction::rollback()
{
    if (!m_handle)
        return;
    FbStatus st;
    try {
        m_handle->rollback(&st);
        m_handle = nullptr;
    } catch (const Firebird::FbException &e) {
        throw DbError::fromStatus(e.getStatus());
    }
}

} // namespace kontavo::db
