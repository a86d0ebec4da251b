#pragma once

#include <QHash>
#include <QString>

namespace kontavo::db {
class Connection;
}

namespace kontavo::vouchers {

// Where the movements of a statutory account go in the NIIF books when a voucher is replicated
// by equivalence: the account's CUEN_EQNIIF when that is a postable NIIF account, else the same
// code when the NIIF chart has it as a postable account; empty when neither. Answers are kept
// for the life of the object (one save).
class Equivalencias
{
public:
    explicit Equivalencias(db::Connection &connection) : m_connection(connection) {}

    QString cuentaNiif(const QString &cuenta);

    // The message that stops a save for a statutory account without a NIIF account.
    static QString sinEquivalencia(const QString &cuenta);

private:
    bool postable(const QString &cuentaNiif);

    db::Connection &m_connection;
    QHash<QString, QString> m_cache;
};

} // namespace kontavo::vouchers
