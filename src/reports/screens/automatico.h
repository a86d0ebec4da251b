#pragma once

#include <QDate>
#include <QString>

namespace kontavo {

class Tfdm;
class Tfdmcnt;
struct LaunchArguments;

namespace reports {

// Exit statuses of the unattended account-ledger export (command-line position 7 = "110").
enum class SalidaAutomatica : int {
    Escrito = 0,       // the workbook was written
    SinSesion = 1,     // connection or login failed
    Rechazado = 2,     // right 110 or 116 refused
    Argumentos = 3,    // output path missing or date-from not a date "yyyymmdd"
    Fallo = 4,         // the database or the file failed
    SinDatos = 5,      // the ledger has no rows: no file
};

// The last day of `today`'s month as "yyyymmdd": the date-to of the unattended ledger.
QString fecha_hasta_automatica(const QDate &today);

// Logs in with `args` (no window), runs the account ledger from position 9 to 10 from the date
// at 11 to `today`'s month end, and writes position 8 + ".xlsx" (sheet "Sheet1") through the
// grid's writer. Every refusal or failure is logged in "ERRORES.TXT" and leaves no file.
SalidaAutomatica exporte_auxiliar_automatico(Tfdm &dm, Tfdmcnt &cnt, const LaunchArguments &args,
                                             const QDate &today = QDate::currentDate());

} // namespace reports
} // namespace kontavo
