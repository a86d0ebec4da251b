/*
 * Turns the raw text of a failed save, a refused client-dataset edit or any other exception into
 * the text of the message box, and builds and appends the lines of the error log. translateError
 * picks its branch by the report's entry point, then by the server's words. Database-file failures
 * go to explainDatabaseFileError, whose empty result means "not about a file" and lets the next
 * test run. The caller builds a line with errorLogLine and then hands it to appendErrorLog.
 */
#include "app/session/errorpath.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

namespace kontavo {

namespace {

// The text between the first two double quotes of a message.
QString firstQuoted(const QString &m)
{
    // With no quote the result is empty, and with only an opening quote it is the rest of the
    // text: x "srv" y gives srv, and x "srv y gives srv y.
    const qsizetype a = m.indexOf(u'"');
    if (a < 0)
        return QString();
    const qsizetype b = m.indexOf(u'"', a + 1);
    return b < 0 ? m.mid(a + 1) : m.mid(a + 1, b - a - 1);
}

// Save errors are told by the server's words; the data layer passes them without the
// prefix older clients put before them, so they are looked for at the start as well.
bool saysAt(const QString &m, const QString &words)
{
    // The words count only at the very start or at a fixed offset of 18 characters; anywhere else
    // in the message they are not recognised.
    return m.startsWith(words) || m.mid(18, words.size()) == words;
}

} // namespace

QString translateError(const ErrorReport &r)
{
    const QString &m = r.message;
    switch (r.entry) {
    case ErrorReport::Entry::Save: {
        // The component name loses its first character to give the table, so TCuentas is reported
        // as Cuentas.
        const QString table = r.datasetName.mid(1);
        if (saysAt(m, QStringLiteral("violation of PRIMARY")))
            return QStringLiteral("Ya existe el registro en la tabla ") + table;
        if (saysAt(m, QStringLiteral("violation of FOREIGN")))
            return QStringLiteral("Está borrando o insertando un registro en la tabla ") + table +
                   QStringLiteral(" que tiene una relación con otra tabla.");
        return m;
    }
    case ErrorReport::Entry::Client: {
        QString text = m;
        // Only the first 30 characters are compared, so the message may go on in any way after
        // them.
        if (m.left(30) == QStringLiteral("Cannot delete master record wi"))
            text = QStringLiteral("Error. Borre antes los detalles dependientes del registro.");
        // A message starting with Fie lists every required field left empty, each followed by a
        // comma and a space, and one starting with key lists the index fields separated by spaces;
        // other texts keep the master-record wording or the raw message.
        if (m.startsWith(QStringLiteral("Fie"))) {
            text = QStringLiteral("Los campos ");
            for (const QString &f : r.emptyRequired)
                text += f + QStringLiteral(", ");
            text += QStringLiteral(" son obligatorios.");
        } else if (m.startsWith(QStringLiteral("key"))) {
            text = QStringLiteral("Ya existe un registro con el mismo ");
            for (const QString &f : r.indexFields)
                text += f + u' ';
        }
        return text;
    }
    case ErrorReport::Entry::Unhandled:
        // Only texts from the database layer are matched against the server's words.
        if (!r.fromDatabase)
            return QStringLiteral("Se presento el siguiente error: ") + m;
        // Startup throws this same server text when it refuses an embedded login, so both
        // connection modes can end in this message.
        if (m.contains(QStringLiteral("Your user name and password are not defined")))
            return QStringLiteral("El nombre de Usuario o la clave son incorrectas.");
        if (const QString file = explainDatabaseFileError(m); !file.isEmpty())
            return file;
        // The server name shown is whatever the message holds between its first two quotes.
        if (m.contains(QStringLiteral("Unable to complete network request")))
            return QStringLiteral("No se encontró el equipo servidor con nombre ") + firstQuoted(m);
        return QStringLiteral("Se presento el siguiente error: ") + m;
    }
    return m;
}

QString explainDatabaseFileError(const QString &m)
{
    // Firebird names the failed operation: "open" finds no file (or may not read it), "lock"
    // finds it held by another engine, "read" finds it shorter than a database.
    const QString file = firstQuoted(m.mid(m.indexOf(QStringLiteral("for file"))));
    // The name comes from the first quoted text after "for file". A permission failure on open is
    // tested before the generic missing-file case, which would otherwise catch it too.
    if (m.contains(QStringLiteral("I/O error during \"lock\"")))
        return QStringLiteral("La base de datos %1 está en uso por otro programa de este equipo. Sin servidor, "
                              "solo un programa a la vez puede abrir una empresa: cierre el otro programa, o "
                              "instale un servidor Firebird para trabajar varios a la vez.")
            .arg(file);
    if (m.contains(QStringLiteral("I/O error during \"open\"")) && m.contains(QStringLiteral("Permission denied")))
        return QStringLiteral("No tiene permiso para abrir el archivo %1.").arg(file);
    if (m.contains(QStringLiteral("I/O error for file")) || m.contains(QStringLiteral("I/O error during \"open\"")))
        return QStringLiteral("No se encontró el archivo o la ruta ") + file;
    if (m.contains(QStringLiteral("I/O error during \"read\"")) &&
        m.contains(QStringLiteral("File size is less than expected")))
        return QStringLiteral("El archivo %1 no es una base de datos válida o está dañado.").arg(file);
    // Static, so the pattern is compiled once; it must match from the start of the message and
    // takes the file name from the pattern rather than from quotes.
    static const QRegularExpression notDatabase(QStringLiteral("^file (.*) is not a valid database"));
    if (const QRegularExpressionMatch match = notDatabase.match(m); match.hasMatch())
        return QStringLiteral("El archivo %1 no es una base de datos válida o está dañado.").arg(match.captured(1));
    return QString();
}

QString clientWarning(const ErrorReport &report)
{
    return report.datasetName + QStringLiteral(": ") + report.message;
}

QString errorLogLine(const QDateTime &when, const QString &user, const QString &message)
{
    QString text = message;
    // Windows line ends are folded first, so each becomes one space instead of two; bare line
    // feeds left over are folded next.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\n', u' ');
    return when.toString(QStringLiteral("yyyy/MM/dd")) + u',' + when.toString(QStringLiteral("HH:mm:ss")) + u',' +
           user + u',' + text;
}

bool appendErrorLog(const QString &path, const QString &line)
{
    // The log quotes data of the books: only its owner reads it, whoever made it first.
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile f(path);
    // The permissions given to open apply only when the file is created. setPermissions then
    // narrows an existing file as well.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text, ownerOnly))
        return false;
    f.setPermissions(ownerOnly);
    // False when the open or the write fails; the line is written as UTF-8 with its own line feed.
    return f.write((line + u'\n').toUtf8()) >= 0;
}

} // namespace kontavo
