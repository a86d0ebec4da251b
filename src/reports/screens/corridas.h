#pragma once

#include "app/forms/rangerun.h"

namespace kontavo::reports {

// The six ledgers of the ledgers menu.
enum class Auxiliar { Cuenta, Tercero, Centro, Consecutivos, Cronologico, Diario };

// What a run takes from the session besides the form's values.
struct ContextoCorrida
{
    QString ano;     // session year (the journal's)
    int periodo = 0; // session period index (the journal's month is periodo + 1)
    // CONTABILIDAD / COMPROBANTES / "AUXILIAR POR CUENTA MOSTRANDO CENTROS DE COSTOS" = "SI"
    bool cuentasConCentros = false;
};

// The procedure call with its bound values (the gateways of reports/model), the running balance,
// the title (composed from the ranges when the user left it empty), the report with its NIIF
// caption and band keys, and the export name of one ledger run. Ranges come normalised
// (forms::RangeValues). A procedure missing from the database throws db::DbError.
forms::RangeRun corrida(db::Connection &connection, Auxiliar kind, const forms::RangeValues &v, const ContextoCorrida &c);

// Range and option names the forms and the unattended run share.
namespace campo {
inline const QString cuentas = QStringLiteral("cuentas");
inline const QString terceros = QStringLiteral("terceros");
inline const QString fechas = QStringLiteral("fechas");
inline const QString proyectos = QStringLiteral("proyectos");
inline const QString centros = QStringLiteral("centros");
inline const QString categoria = QStringLiteral("categoria");
inline const QString tipos = QStringLiteral("tipos");
inline const QString prefijos = QStringLiteral("prefijos");
inline const QString numeros = QStringLiteral("numeros");
} // namespace campo
namespace opcion {
inline const QString sinMovimiento = QStringLiteral("sin_movimiento");
inline const QString niif = QStringLiteral("niif");
inline const QString porCategoria = QStringLiteral("por_categoria");
inline const QString porCentros = QStringLiteral("por_centros");
inline const QString agrupaTerceros = QStringLiteral("agrupa_terceros");
inline const QString detalle = QStringLiteral("detalle");
inline const QString descuadrados = QStringLiteral("descuadrados");
} // namespace opcion

} // namespace kontavo::reports
