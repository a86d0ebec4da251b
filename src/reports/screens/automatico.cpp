/*
 * Runs the unattended exports of the account ledger and the trial balance. Each export opens a
 * session through Startup, checks access to its menu options, validates its launch arguments, runs
 * the query and writes the file. Every outcome maps to a SalidaAutomatica value, and each failure
 * after login is reported through dm before returning. A failed write removes the file it was
 * writing.
 */
#include "reports/screens/automatico.h"

#include "app/db/dberror.h"
#include "app/grid/gridexport.h"
#include "app/grid/gridtable.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/session/startup.h"
#include "reports/model/balances.h"
#include "reports/screens/balanceprueba.h"
#include "reports/screens/corridas.h"

#include <QFile>
#include <QRegularExpression>

namespace kontavo::reports {

namespace {

// A voucher date: eight digits whose month is a period (1 to 14) and whose day fits it.
bool fechaValida(const QString &text)
{
    // Only eight digits pass, so a date with separators or too few digits is refused before any
    // field is parsed.
    static const QRegularExpression digits(QStringLiteral("^\\d{8}$"));
    if (!digits.match(text).hasMatch())
        return false;
    const int year = text.left(4).toInt(), month = text.mid(4, 2).toInt(), day = text.mid(6, 2).toInt();
    // Periods 13 and 14 are not calendar months, so only the day range 1..31 is checked; other
    // months go to QDate, which refuses day 31 of month 04 or a month 00.
    if (month == 13 || month == 14)
        return day >= 1 && day <= 31;
    return QDate(year, month, day).isValid();
}

} // namespace

QString fecha_hasta_automatica(const QDate &today)
{
    // Gives the last day of today's month; a day in April gives day 30.
    return QDate(today.year(), today.month(), today.daysInMonth()).toString(QStringLiteral("yyyyMMdd"));
}

SalidaAutomatica exporte_auxiliar_automatico(Tfdm &dm, Tfdmcnt &cnt, const LaunchArguments &args, const QDate &today)
{
    Startup startup(dm, cnt, args);
    // Login runs only after connect succeeds; any outcome other than LoggedIn returns SinSesion
    // without a message from this function.
    if (startup.connect() != Startup::Outcome::LoggedIn || startup.login() != Startup::Outcome::LoggedIn)
        return SalidaAutomatica::SinSesion;
    const QString prefijo = QStringLiteral("Exportación automática del auxiliar por cuenta: ");
    // Both option 110 and option 116 are required; the first one refused stops the export and its
    // number appears in the message.
    for (int option : {110, 116}) {
        if (!dm.valide_acceso(Tfdm::kModule, option)) {
            dm.mostrar_error(prefijo + QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema. (opción ") +
                             QString::number(option) + u')');
            return SalidaAutomatica::Rechazado;
        }
    }
    // The launch arguments by position: 0 is the output name without extension, 1 and 2 are the
    // account range, and 3 is the start date.
    const QStringList a = args.autoRunArguments();
    if (a.at(0).trimmed().isEmpty()) {
        dm.mostrar_error(prefijo + QStringLiteral("falta el nombre del archivo de salida."));
        return SalidaAutomatica::Argumentos;
    }
    if (!fechaValida(a.at(3).trimmed())) {
        dm.mostrar_error(prefijo + QStringLiteral("la fecha inicial \"") + a.at(3) +
                         QStringLiteral("\" no es una fecha válida (aaaammdd)."));
        return SalidaAutomatica::Argumentos;
    }

    // The form's values as a user would leave them: only the accounts and the dates typed.
    forms::RangeValues v;
    forms::RangeField cuentas{campo::cuentas, QString(), QStringLiteral("0"), QStringLiteral("ZZ")};
    forms::RangeField centros{QString(), QString(), QString(), QStringLiteral("zz")};
    v.ranges.insert(campo::cuentas, forms::RangeValues::normalised(cuentas, a.at(1), a.at(2)));
    // The dates skip normalisation: the start is the validated argument, and the end is always the
    // last day of the current month.
    v.ranges.insert(campo::fechas, {a.at(3).trimmed(), fecha_hasta_automatica(today)});
    v.ranges.insert(campo::proyectos, forms::RangeValues::normalised(centros, QString(), QString()));
    v.ranges.insert(campo::centros, forms::RangeValues::normalised(centros, QString(), QString()));
    ContextoCorrida c;
    c.ano = cnt.ano;
    c.periodo = cnt.periodo;
    const QString path = a.at(0) + QStringLiteral(".xlsx");
    forms::RangeRun run;
    std::optional<db::QueryResult> rows;
    // Building the run and reading its rows both sit inside the try, so a database error from
    // either goes to ManejarError and ends as Fallo.
    try {
        run = corrida(dm.kontavo(), Auxiliar::Cuenta, v, c);
        rows = forms::readRows(dm.kontavo(), run);
    } catch (const db::DbError &error) {
        dm.ManejarError(nullptr, error);
        return SalidaAutomatica::Fallo;
    }
    // A missing result and an empty result both count as no data.
    if (!rows || rows->rows.isEmpty()) {
        dm.mostrar_error(prefijo + QStringLiteral("No hay datos que cumplan con los rangos indicados."));
        return SalidaAutomatica::SinDatos;
    }
    QString error;
    if (!grid::writeTable(forms::exportTable(*rows, run.exportName), path, grid::ExportFormat::Xlsx,
                          QStringLiteral("Sheet1"), &error)) {
        QFile::remove(path);
        dm.mostrar_error(prefijo + QStringLiteral("No se pudo guardar el archivo ") + path + QStringLiteral(": ") + error);
        return SalidaAutomatica::Fallo;
    }
    return SalidaAutomatica::Escrito;
}

SalidaAutomatica exporte_balance_automatico(Tfdm &dm, Tfdmcnt &cnt, const LaunchArguments &args)
{
    Startup startup(dm, cnt, args);
    if (startup.connect() != Startup::Outcome::LoggedIn || startup.login() != Startup::Outcome::LoggedIn)
        return SalidaAutomatica::SinSesion;
    const QString prefijo = QStringLiteral("Exportación automática del balance de prueba: ");
    if (!dm.valide_acceso(Tfdm::kModule, 150)) {
        dm.mostrar_error(prefijo +
                         QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema. (opción 150)"));
        return SalidaAutomatica::Rechazado;
    }
    // Arguments 8 to 13 are the output name, the four-digit year, the period 1..14, the level
    // (empty means 0), the NIIF choice and the format.
    const QString salida = args.at(8).trimmed();
    const QString ano = args.at(9).trimmed();
    bool periodoOk = false, nivelOk = true;
    const int periodo = args.at(10).trimmed().toInt(&periodoOk);
    const QString textoNivel = args.at(11).trimmed();
    const int nivel = textoNivel.isEmpty() ? 0 : textoNivel.toInt(&nivelOk);
    // Only "N", in either case, selects the NIIF twin; any other text, empty included, gives the
    // standard balance.
    const bool niif = args.at(12).trimmed().toUpper() == QStringLiteral("N");
    const QString formato = args.at(13).trimmed().toLower();
    static const QRegularExpression cuatro(QStringLiteral("^\\d{4}$"));
    QString falla;
    // The checks run in order, and only the first failure is reported.
    if (salida.isEmpty())
        falla = QStringLiteral("falta el nombre del archivo de salida.");
    else if (!cuatro.match(ano).hasMatch())
        falla = QStringLiteral("el año \"") + ano + QStringLiteral("\" no es válido (aaaa).");
    else if (!periodoOk || periodo < 1 || periodo > 14)
        falla = QStringLiteral("el período \"") + args.at(10) + QStringLiteral("\" no es válido (1 a 14).");
    else if (!nivelOk || nivel < 0)
        falla = QStringLiteral("el nivel \"") + textoNivel + QStringLiteral("\" no es válido.");
    else if (!formato.isEmpty() && formato != QStringLiteral("csv") && formato != QStringLiteral("txt"))
        falla = QStringLiteral("el formato \"") + args.at(13) + QStringLiteral("\" no es válido (csv o txt).");
    if (!falla.isEmpty()) {
        dm.mostrar_error(prefijo + falla);
        return SalidaAutomatica::Argumentos;
    }
    // An empty format, like "csv", writes CSV.
    const grid::ExportFormat tipo = formato == QStringLiteral("txt") ? grid::ExportFormat::Text : grid::ExportFormat::Csv;
    db::QueryResult rows;
    try {
        // The aggregate order is ano, mes, nivel, niif, sinCeros; sinCeros is true, so rows whose
        // four amounts are zero stay out.
        const db::ProcedureQuery q = ConsultaBalance{ano, periodo, nivel, niif, true}.sentencia(dm.kontavo());
        rows = dm.kontavo().select(q.sql, q.params);
    } catch (const db::DbError &error) {
        dm.ManejarError(nullptr, error);
        return SalidaAutomatica::Fallo;
    }
    if (rows.rows.isEmpty()) {
        dm.mostrar_error(prefijo + QStringLiteral("No hay datos que cumplan con los rangos indicados."));
        return SalidaAutomatica::SinDatos;
    }
    // The extension comes from the chosen format, whereas the ledger export always appends
    // ".xlsx".
    const QString path = salida + u'.' + grid::extension(tipo);
    QString error;
    if (!grid::writeTable(tablaBalance(rows), path, tipo, QString(), &error)) {
        QFile::remove(path);
        dm.mostrar_error(prefijo + QStringLiteral("No se pudo guardar el archivo ") + path + QStringLiteral(": ") + error);
        return SalidaAutomatica::Fallo;
    }
    return SalidaAutomatica::Escrito;
}

} // namespace kontavo::reports
