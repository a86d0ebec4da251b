#pragma once

namespace Firebird {
class ITransaction;
}

namespace kontavo::db {

class Connection;

// A unit of work: read committed, record versions, waits on locks. It rolls back unless
// committed, so an exception anywhere in a save leaves nothing half written.
class Transaction
{
public:
    enum class Mode { ReadWrite, ReadOnly };

    explicit Transaction(Connection &connection, Mode mode = Mode::ReadWrite);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_handle != nullptr; }

    Connection &connection() const { return m_connection; }
    Firebird::ITransaction *handle() const { return m_handle; }

private:
    Connection &m_connection;
    Firebird::ITransaction *m_handle = nullptr;
};

} // namespace kontavo::db
