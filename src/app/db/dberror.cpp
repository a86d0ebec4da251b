/*
 * Builds DbError values, either directly from a message and codes or from a Firebird status
 * through fromStatus.
 */
#include "app/db/dberror.h"

#include "app/db/fbapi.h"

namespace kontavo::db {

DbError::DbError(const QString &message, int sqlCode, long gdsCode)
    : std::runtime_error(message.toStdString()), m_message(message), m_sqlCode(sqlCode), m_gdsCode(gdsCode)
{
}

DbError DbError::fromStatus(Firebird::IStatus *status)
{
    char buffer[4096];
    // formatStatus may write up to 4095 bytes here; the returned length is clamped again before
    // the text is read, so it never runs past the buffer.
    const unsigned length = fbMaster()->getUtilInterface()->formatStatus(buffer, sizeof buffer - 1, status);
    // The connection character set is ISO8859_1, so values quoted in messages are Latin-1.
    QString text = QString::fromLatin1(buffer, static_cast<qsizetype>(qMin<unsigned>(length, sizeof buffer - 1)));
    const ISC_STATUS *vector = status->getErrors();
    // The gds code is taken only when the status vector starts with a gds argument; otherwise it
    // stays 0.
    long gds = (vector[0] == isc_arg_gds) ? static_cast<long>(vector[1]) : 0;
    return DbError(text.trimmed(), static_cast<int>(isc_sqlcode(vector)), gds);
}

} // namespace kontavo::db
