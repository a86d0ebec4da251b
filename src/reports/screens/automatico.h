#pragma once

#include <QDate>
#include <QString>

namespace kontavo {

class Tfdm;
class Tfdmcnt;
struct LaunchArguments;

namespace reports {

// Exit statuses of the unattended exports (command-line position 7 = "110" the account ledger,
// "150" the trial balance).
enum class SalidaAutomatica : int {
    Escrito = 0,       // the workbook was written
    SinSesion = 1,     // connection or login failed
    Rechazado = 2,     // right 110 or 116 refused (150 for the trial balance)
    Argumentos = 3,    // output path missing, date-from not a date "yyyymmdd", a bad year, period, level or format
    Fallo = 4,         // the database or the file failed
    SinDatos = 5,      // no rows: no file
};

// The last day of `today`'s month as "yyyymmdd": the date-to of the unattended ledger.
QString fecha_hasta_automatica(const QDate &today);

// Logs in with `args` (no window), runs the account ledger from position 9 to 10 from the date
// at 11 to `today`'s month end, and writes position 8 + ".xlsx" (sheet "Sheet1") through the
// grid's writer. Every refusal or failure is logged in "ERRORES.TXT" and leaves no file.
SalidaAutomatica exporte_auxiliar_automatico(Tfdm &dm, Tfdmcnt &cnt, const LaunchArguments &args,
                                             const QDate &today = QDate::currentDate());

// Logs in with `args` (no window) and writes the trial balance of a month as the screen's
// "&Guardar selección" would: position 8 the output path without extension, 9 the year, 10 the
// period (1 to 14), 11 the level (empty: the deepest), 12 "N" for the NIIF book, 13 "csv" (the
// default) or "txt". Needs right 150; the statuses are those of the ledger export.
SalidaAutomatica exporte_balance_automatico(Tfdm &dm, Tfdmcnt &cnt, const LaunchArguments &args);

} // namespace reports
} // namespace kontavo
