#pragma once

#include <QString>

#include <stdexcept>

namespace kontavo::report {

// A report that cannot run: a missing or malformed project, an unknown report, band, text
// or column. The message names what is wrong and where, in the system's language.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace kontavo::report
