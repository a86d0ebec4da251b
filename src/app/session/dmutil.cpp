// The shared helpers of the central data module that read the configuration, the company
// database or the installation folder.
#include "app/core/textutil.h"
#include "app/session/dm.h"

#include <QDate>
#include <QFile>
#include <QTextStream>

namespace kontavo {

namespace {
// Module and section name under which the program-wide settings are read through configuracion.
const QString kGeneral = QStringLiteral("GENERAL");

// A configured date that must be one; a wrong value goes through the error path.
QDate configDate(const QString &text, const QString &format, const QString &key)
{
    // The text is trimmed and then parsed against the exact format, so surrounding spaces are
    // accepted but any other difference makes the date invalid and throws.
    const QDate d = QDate::fromString(text.trimmed(), format);
    if (!d.isValid())
        throw std::runtime_error(QStringLiteral("'%1' no es una fecha válida (%2)").arg(text, key).toStdString());
    return d;
}
} // namespace

QString Tfdm::numero_a_letras(Money amount)
{
    // Zero and negative amounts give an empty text without reading the three settings.
    if (amount <= Money())
        return QString();
    const QString currency = configuracion(kGeneral, kGeneral, QStringLiteral("NOMBRE DE LA MONEDA A USAR EN LOS MONTOS EN LETRAS"));
    const QString closing = configuracion(kGeneral, kGeneral, QStringLiteral("FINAL DE LA CADENA DE MONTOS EN LETRAS"));
    const QString fraction = configuracion(kGeneral, kGeneral, QStringLiteral("FRACCION DE MONEDA EN MONTOS EN LETRAS"));
    // The wording is left to the core helper, which receives the settings in the order currency,
    // fraction, closing.
    return kontavo::numero_a_letras(amount, currency, fraction, closing);
}

bool Tfdm::valide_fecha(QDate &date)
{
    // An invalid date is let through unchanged; only real dates are checked against the locks and
    // the future limit.
    if (!date.isValid())
        return true;
    // A failed check shows an error, replaces the date with one to propose instead, and returns
    // false. A malformed setting throws into ENoManejada and also returns false, with the date
    // untouched.
    try {
        const QDate today = QDate::currentDate();
        const QString adminText =
            configuracion(kGeneral, kGeneral, QStringLiteral("FECHA DE BLOQUEO ADMINISTRATIVO"));
        const QDate admin = configDate(adminText, QStringLiteral("yyyy/MM/dd"), QStringLiteral("FECHA DE BLOQUEO ADMINISTRATIVO"));
        // The administrative lock includes its own day: a document on that day is moved to the day
        // after it.
        if (date <= admin) {
            m_prompter->error(QStringLiteral("Los módulos estan bloqueados a: ") + adminText.trimmed());
            date = admin.addDays(1);
            return false;
        }
        // The accounting lock is read from this module's own settings, written without separators;
        // when it is blank the date is accepted here.
        const QString accText = configuracion(kModule, kGeneral, QStringLiteral("FECHA DE BLOQUEO")).trimmed();
        if (accText.isEmpty())
            return true;
        const QDate accounting = configDate(accText, QStringLiteral("yyyyMMdd"), QStringLiteral("FECHA DE BLOQUEO"));
        if (date <= accounting) {
            m_prompter->error(QStringLiteral("La contabilidad esta bloqueada a: ") +
                              accounting.toString(QStringLiteral("yyyy/MM/dd")));
            // A date the check accepts: today, or the first day after the blocking date.
            date = today > accounting ? today : accounting.addDays(1);
            return false;
        }
        // With a limit of 30, a date 30 days ahead passes and one 31 days ahead is reset to today;
        // an empty or non-numeric limit fails toInt and throws.
        bool ok = false;
        const int days =
            configuracion(kGeneral, kGeneral, QStringLiteral("MAXIMO NUMERO DE DIAS PARA DOCUMENTOS FUTUROS")).toInt(&ok);
        if (!ok)
            throw std::runtime_error("'MAXIMO NUMERO DE DIAS PARA DOCUMENTOS FUTUROS' no es un número");
        if (date > today.addDays(days)) {
            m_prompter->error(QStringLiteral("La fecha del documento es demasiado lejana. Revise la fecha del mismo y "
                                             "la fecha del sistema."));
            date = today;
            return false;
        }
        return true;
    } catch (const std::exception &e) {
        ENoManejada(e);
        return false;
    }
}

void Tfdm::DatasetSinAcentos(db::ClientDataSet &dataset)
{
    // Only text and text-blob columns are rewritten through CadSinAcento, and null values are
    // skipped so that they stay null.
    for (int row = 0; row < dataset.rowCount(); ++row) {
        for (int c = 0; c < dataset.columnCount(); ++c) {
            const db::FieldType t = dataset.fields().at(c).type;
            if (t != db::FieldType::Text && t != db::FieldType::TextBlob)
                continue;
            const db::Value v = dataset.value(row, c);
            if (!db::isNull(v))
                dataset.setValue(row, c, CadSinAcento(v.toString()));
        }
    }
}

QString Tfdm::nombre_tipo(int code)
{
    // The document types arrive with the numbering; until their table exists there is no name.
    if (!m_kontavo.isOpen() ||
        m_kontavo.scalar(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'TIPO_DOCUMENTO'"))
                .toInt() == 0)
        return QString();
    // Reached only when the connection is open and the catalogue lists TIPO_DOCUMENTO; it returns
    // the short name of the type with this code.
    return m_kontavo.scalar(QStringLiteral("select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = :C"),
                            {{QStringLiteral("C"), code}})
        .toString();
}

QString Tfdm::nombre_impresora(const QString &document)
{
    const QString path = m_installation.directory() + QStringLiteral("/impresoras.cfg");
    QFile f(path);
    // If impresoras.cfg in the installation folder cannot be opened, an error box is shown and the
    // name is empty.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_prompter->error(QStringLiteral("Error abriendo el archivo") + path);
        return QString();
    }
    QTextStream in(&f);
    // The first line containing the document name followed by a comma anywhere wins, and the name
    // is the rest of that line: for FACTURA, the line FACTURA,Laser gives Laser. When no line
    // matches, the result is empty and no message is shown.
    const QString key = document + u',';
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const qsizetype at = line.indexOf(key);
        if (at >= 0)
            return line.mid(at + key.size());
    }
    return QString();
}

} // namespace kontavo
