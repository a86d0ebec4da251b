#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kontavo {

// What the error path knows about one error, from its three entry points.
struct ErrorReport
{
    enum class Entry {
        Save,      // a batch save failed (provider update error): sender and dataset given
        Client,    // a client dataset refused an edit, post or delete: dataset, no sender
        Unhandled  // any other exception: no dataset
    };
    Entry entry = Entry::Unhandled;
    QString message;             // the raw text, as the server or the data layer gave it
    bool fromDatabase = false;   // raised by the database layer (the server's own texts)
    QString datasetName;         // component name of the dataset, e.g. "TCuentas"
    QStringList emptyRequired;   // display names of the dataset's required fields left empty
    QStringList indexFields;     // display names of the dataset's index fields
};

// The text of the message box for an error (the raw text goes to the status bar and log).
QString translateError(const ErrorReport &report);

// What is wrong with a database file that could not be opened (missing, in use by another
// program, damaged), told from the server's text; empty when the text is about something else.
QString explainDatabaseFileError(const QString &message);

// The warning shown first for a client-dataset error: dataset name + ": " + message.
QString clientWarning(const ErrorReport &report);

// One line of "ERRORES.TXT": date yyyy/mm/dd, time, user, message (line ends folded).
QString errorLogLine(const QDateTime &when, const QString &user, const QString &message);
// Appends a line to the log, creating the file when missing; false when it cannot be written.
// The file is kept readable by its owner only.
bool appendErrorLog(const QString &path, const QString &line);

} // namespace kontavo
