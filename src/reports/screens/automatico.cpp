#include "reports/screens/automatico.h"

#include "app/db/dberror.h"
#include "app/grid/gridexport.h"
#include "app/grid/gridtable.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/session/startup.h"
#include "reports/screens/corridas.h"

#include <QFile>
#include <QRegularExpression>

namespace kontavo::reports {

namespace {

// A voucher date: eight digits whose month is a period (1 to 14) and whose day fits it.
bool fechaValida(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^\\d{8}$"));
    if (!digits.match(text).hasMatch())
        return false;
    const int year = text.left(4).toInt(), month = text.mid(4, 2).toInt(), day = text.mid(6, 2).toInt();
    if (month == 13 || month == 14)
        return day >= 1 && day <= 31;
    return QDate(year, month, day).isValid();
}

} // namespace

QString fecha_hasta_automatica(const QDate &today)
{
    return QDate(today.year(), today.month(), today.daysInMonth()).toString(QStringLiteral("yyyyMMdd"));
}

SalidaAutomatica exporte_auxiliar_automatico(Tfdm &dm, Tfdmcnt &cnt, const LaunchArguments &args, const QDate &today)
{
    Startup startup(dm, cnt, args);
    if (startup.connect() != Startup::Outcome::LoggedIn || startup.login() != Startup::Outcome::LoggedIn)
        return SalidaAutomatica::SinSesion;
    const QString prefijo = QStringLiteral("Exportación automática del auxiliar por cuenta: ");
    for (int option : {110, 116}) {
        if (!dm.valide_acceso(Tfdm::kModule, option)) {
            dm.mostrar_error(prefijo + QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema. (opción ") +
                             QString::number(option) + u')');
            return SalidaAutomatica::Rechazado;
        }
    }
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
    v.ranges.insert(campo::fechas, {a.at(3).trimmed(), fecha_hasta_automatica(today)});
    v.ranges.insert(campo::proyectos, forms::RangeValues::normalised(centros, QString(), QString()));
    v.ranges.insert(campo::centros, forms::RangeValues::normalised(centros, QString(), QString()));
    ContextoCorrida c;
    c.ano = cnt.ano;
    c.periodo = cnt.periodo;
    const QString path = a.at(0) + QStringLiteral(".xlsx");
    forms::RangeRun run;
    std::optional<db::QueryResult> rows;
    try {
        run = corrida(dm.kontavo(), Auxiliar::Cuenta, v, c);
        rows = forms::readRows(dm.kontavo(), run);
    } catch (const db::DbError &error) {
        dm.ManejarError(nullptr, error);
        return SalidaAutomatica::Fallo;
    }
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

} // namespace kontavo::reports
