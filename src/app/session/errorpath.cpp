#include "app/session/errorpath.h"

#include <QDateTime>
#include <QFile>

namespace kontavo {

namespace {

// The text between the first two double quotes of a message.
QString firstQuoted(const QString &m)
{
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
    return m.startsWith(words) || m.mid(18, words.size()) == words;
}

} // namespace

QString translateError(const ErrorReport &r)
{
    const QString &m = r.message;
    switch (r.entry) {
    case ErrorReport::Entry::Save: {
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
        if (m.left(30) == QStringLiteral("Cannot delete master record wi"))
            text = QStringLiteral("Error. Borre antes los detalles dependientes del registro.");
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
        if (!r.fromDatabase)
            return QStringLiteral("Se presento el siguiente error: ") + m;
        if (m.contains(QStringLiteral("Your user name and password are not defined")))
            return QStringLiteral("El nombre de Usuario o la clave son incorrectas.");
        if (m.contains(QStringLiteral("I/O error for file")) || m.contains(QStringLiteral("I/O error during")))
            return QStringLiteral("No se encontró el archivo o la ruta ") + firstQuoted(m.mid(m.indexOf(QStringLiteral("for file"))));
        if (m.contains(QStringLiteral("Unable to complete network request")))
            return QStringLiteral("No se encontró el equipo servidor con nombre ") + firstQuoted(m);
        return QStringLiteral("Se presento el siguiente error: ") + m;
    }
    return m;
}

QString clientWarning(const ErrorReport &report)
{
    return report.datasetName + QStringLiteral(": ") + report.message;
}

QString errorLogLine(const QDateTime &when, const QString &user, const QString &message)
{
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\n', u' ');
    return when.toString(QStringLiteral("yyyy/MM/dd")) + u',' + when.toString(QStringLiteral("HH:mm:ss")) + u',' +
           user + u',' + text;
}

bool appendErrorLog(const QString &path, const QString &line)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    return f.write((line + u'\n').toUtf8()) >= 0;
}

} // namespace kontavo
