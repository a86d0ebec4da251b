// Renders one report of a project over rows read from a CSV file, to review a layout
// without the application: kontavo-report-render --help.

#include "app/report/exports.h"
#include "app/report/reporterror.h"
#include "app/report/rowsource.h"
#include "app/report/runner.h"
#include "app/session/prompter.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

using namespace kontavo;
using namespace kontavo::report;

namespace {

// Prints every message to standard error so that nothing waits for a user. question() prints the
// text and answers false, so every confirmation is declined.
class ConsolePrompter : public Prompter
{
public:
    void information(const QString &text) override { say(text); }
    void error(const QString &text) override { say(text); }
    bool question(const QString &text) override
    {
        say(text);
        return false;
    }
    void beep() override {}
    void selfClosingWarning(const QString &text) override { say(text); }

private:
    static void say(const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); }
};

// ';'-separated fields, optionally in double quotes with quotes doubled; an empty field is null.
QStringList csvFields(const QString &line)
{
    // The empty trailing field is pushed too, so "a;" gives two fields and an empty line gives one
    // empty field. A quote may open mid-field, so x"y;z" gives the single field "xy;z". For
    // example, a;"b;""c""" gives the fields a and b;"c".
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u';') {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

std::shared_ptr<MemoryRows> readCsv(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw ReportError(QStringLiteral("No se pudo leer \"%1\": %2").arg(path, file.errorString()));
    QTextStream in(&file);
    // The first line names the columns and fixes how many fields every later line must have.
    auto rows = std::make_shared<MemoryRows>(csvFields(in.readLine()));
    const int columns = rows->columns().size();
    for (int number = 2; !in.atEnd(); ++number) {
        const QString line = in.readLine();
        if (line.isEmpty())
            continue;
        const QStringList fields = csvFields(line);
        if (fields.size() != columns)
            throw ReportError(QStringLiteral("%1, línea %2: %3 campos, se esperaban %4.")
                                  .arg(path)
                                  .arg(number)
                                  .arg(fields.size())
                                  .arg(columns));
        db::Row row;
        for (const QString &f : fields)
            row << (f.isEmpty() ? QVariant() : QVariant(f));
        rows->append(row);
    }
    return rows;
}

std::optional<FileFormat> formatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (FileFormat f : fileFormats())
        if (suffix == fileFormatExtension(f) || (f == FileFormat::Html && suffix == QLatin1String("htm")))
            return f;
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // fonts for the PDF
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Dibuja un informe de un proyecto con las filas de un archivo CSV (separado por ';', "
                       "primera línea con los nombres de las columnas, importes con punto decimal)."));
    parser.addHelpOption();
    const QCommandLineOption parameter({QStringLiteral("p"), QStringLiteral("parametro")},
                                       QStringLiteral("Parámetro del informe."), QStringLiteral("Nombre=Valor"));
    const QCommandLineOption connection(QStringLiteral("conexion"),
                                        QStringLiteral("Conexión de datos (por omisión, la principal del informe)."),
                                        QStringLiteral("nombre"));
    const QCommandLineOption now(QStringLiteral("ahora"), QStringLiteral("Fecha y hora impresas (yyyy-MM-ddTHH:mm)."),
                                 QStringLiteral("fecha"));
    const QCommandLineOption pages(QStringLiteral("paginas"), QStringLiteral("Páginas, por ejemplo 1,3-5."),
                                   QStringLiteral("lista"));
    parser.addOptions({parameter, connection, now, pages});
    parser.addPositionalArgument(QStringLiteral("proyecto"), QStringLiteral("Archivo del proyecto (.rav)."));
    parser.addPositionalArgument(QStringLiteral("informe"), QStringLiteral("Nombre del informe."));
    parser.addPositionalArgument(QStringLiteral("datos"), QStringLiteral("Archivo CSV con las filas."));
    parser.addPositionalArgument(QStringLiteral("salida"), QStringLiteral("Archivo .pdf, .html, .rtf o .txt."));
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    // Anything other than the four positional arguments prints the help and exits with status 1.
    if (args.size() != 4)
        parser.showHelp(1);

    ConsolePrompter prompter;
    try {
        const auto format = formatOf(args.at(3));
        if (!format)
            throw ReportError(QStringLiteral("Extensión de salida desconocida: \"%1\".").arg(args.at(3)));
        std::optional<PageSelection> selection = PageSelection();
        // Without --paginas, the default-constructed selection is used.
        if (parser.isSet(pages) && !(selection = PageSelection::parse(parser.value(pages))))
            throw ReportError(QStringLiteral("Páginas no válidas: \"%1\".").arg(parser.value(pages)));

        ReportRunner runner(prompter);
        runner.open(args.at(0));
        for (const QString &p : parser.values(parameter)) {
            const int eq = p.indexOf(u'=');
            // Rejects both a missing '=' and an empty name such as "=x". The value is everything
            // after the first '=', so it may be empty or contain '='.
            if (eq <= 0)
                throw ReportError(QStringLiteral("Parámetro sin \"=\": \"%1\".").arg(p));
            runner.setParameter(p.left(eq), p.mid(eq + 1));
        }
        runner.selectReport(args.at(1));
        if (parser.isSet(now)) {
            const QDateTime at = QDateTime::fromString(parser.value(now), Qt::ISODate);
            if (!at.isValid())
                throw ReportError(QStringLiteral("Fecha no válida: \"%1\".").arg(parser.value(now)));
            runner.setClock(at);
        }
        // The default connection is read from the report selected just above.
        runner.bind(parser.isSet(connection) ? parser.value(connection) : runner.report().connection,
                    readCsv(args.at(2)));
        // Exit status 0 on success, 2 when the export reports failure, and 1 for any ReportError.
        return runner.exportTo(args.at(3), *format, *selection) ? 0 : 2;
    } catch (const ReportError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}
