#pragma once

#include <QString>

#include <stdexcept>

namespace Firebird {
class IStatus;
}

namespace kontavo::db {

// A failure reported by the database server or by the data layer. The message is the
// server's own text, unchanged: the error path translates known errors by that text.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message, int sqlCode = 0, long gdsCode = 0);

    const QString &message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }
    // The first Firebird status code (isc_...), 0 when the error did not come from the server.
    long gdsCode() const { return m_gdsCode; }

    static DbError fromStatus(Firebird::IStatus *status);

private:
    QString m_message;
    int m_sqlCode;
    long m_gdsCode;
};

} // namespace kontavo::db
