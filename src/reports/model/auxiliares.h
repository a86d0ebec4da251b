#pragma once

// Gateways of the ledgers' procedures. Each struct holds what its form or inquiry asks for and
// builds the bound call a screen opens in its dataset (db::ProcedureQuery: "select * from
// NAME(:ARG1, ...)" with an optional WHERE and ORDER BY, every value bound), so no screen writes
// SQL. Ranges are normalised as the forms do it (both ends empty take the form's defaults, an
// empty "to" takes "from"), so a gateway given the fields as typed calls what the form would.
//
// Procedures, in src/reports/sql/empresa (the NIIF twin has the same arguments and columns):
//   AUXILIAR_DESDE_HASTA(_NIIF)          (CTAINI, CTAFIN, FECINI, FECFIN, PROYINI, PROYFIN, CENTINI,
//                                         CENTFIN, SINMOV)
//   AUXILIAR_TERCERO_DESDE_HASTA(_N)     (CTAINI, CTAFIN, NITINI, NITFIN, FECINI, FECFIN, PROYINI,
//                                         PROYFIN, CENTINI, CENTFIN, SINMOV)
//   AUXILIAR_CENTRO_DESDE_HASTA(_N)      (CTAINI, CTAFIN, PROYINI, PROYFIN, CENTINI, CENTFIN, FECINI,
//                                         FECFIN)
//   CONSECUTIVOS_CONTA                   (TIPINI, TIPFIN, PREINI, PREFIN, NUMINI, NUMFIN, RESUMEN, NIIF)
//   CRONOLOGICO_CONTA                    (TIPINI, TIPFIN, FECINI, FECFIN, RESUMEN, NIIF)
//   LIBRO_DIARIO_CUENTA(_N)              (ANO, MES, RESUMEN, CTAINI, CTAFIN, TIPINI, TIPFIN)
//   AUXILIAR_CUENTA_MES(_NIIF)           (CUENTA, ANO, MES)
//   AUXILIAR_TERCERO_MES(_N)             (CUENTA, NIT, ANO, MES)
//   AUXILIAR_CENTRO_MES(_N)              (CUENTA, PROYECTO, CENTRO, ANO, MES)
//   AUXILIAR_ARTICULO_MES                (CUENTA, ARTICULO, ANO, MES)
//   SALDO_CUENTA(_NIIF)                  (CUENTA, FECHA) -> SALDO, the balance before FECHA
// The range ledgers give their rows in the report's own order (account, [third party,] date,
// prefix, number; the centre ledger by account, project, centre, third party, date), so the
// default order adds no ORDER BY and the first rows come at once.

#include "app/core/money.h"
#include "app/db/procedures.h"

#include <QString>

namespace kontavo::db {
class Connection;
}

namespace kontavo::reports {

// A range of codes or dates as typed: from, to.
struct Rango
{
    QString desde;
    QString hasta;
};

// "Auxiliar por cuenta".
struct ConsultaAuxiliarCuenta
{
    enum class Orden { Cuenta, Categoria, Centros };
    Rango cuentas, fechas, proyectos, centros;
    bool sinMovimiento = false; // "Incluir cuentas sin movimiento"
    bool niif = false;          // "Cuentas NIIF"
    QString categoria;          // "Incluir sólamente:" (empty: every category)
    Orden orden = Orden::Cuenta;

    db::ProcedureQuery sentencia(db::Connection &connection) const;
};

// "Auxiliar por tercero".
struct ConsultaAuxiliarTercero
{
    Rango cuentas, terceros, fechas, proyectos, centros;
    bool sinMovimiento = false;
    bool niif = false;
    bool agruparCentros = false; // "Agrupar por centros": project, centre, account, NIT order

    db::ProcedureQuery sentencia(db::Connection &connection) const;
};

// "Auxiliar por centro de costo".
struct ConsultaAuxiliarCentro
{
    Rango cuentas, proyectos, centros, fechas;
    bool niif = false;

    db::ProcedureQuery sentencia(db::Connection &connection) const;
};

// "Consecutivo de comprobantes".
struct ConsultaConsecutivos
{
    Rango tipos, prefijos, numeros;
    bool detalle = true;           // "Incluir detalle de comprobantes"
    bool soloDescuadrados = false; // "Sólo descuadrados": only without detail
    bool niif = false;             // "Movimiento NIIF"

    db::ProcedureQuery sentencia(db::Connection &connection) const;
};

// "Cronológico de comprobantes".
struct ConsultaCronologico
{
    Rango tipos, prefijos, fechas;
    bool detalle = true;
    bool soloDescuadrados = false;
    bool niif = false;

    db::ProcedureQuery sentencia(db::Connection &connection) const;
};

// "Comprobantes de Diario": the session's period (1 to 14), no normalisation.
struct ConsultaDiario
{
    int ano = 0;
    int mes = 0;
    Rango cuentas, tipos;
    bool detalle = true;
    bool niif = false;

    db::ProcedureQuery sentencia(db::Connection &connection) const;
};

// The one-month inquiries, in date order.
struct ConsultaMes
{
    enum class Clase { Cuenta, Tercero, Centro, Articulo };
    Clase clase = Clase::Cuenta;
    QString cuenta, tercero, proyecto, centro, articulo;
    int ano = 0;
    int mes = 0; // 1 to 14
    bool niif = false; // no twin by article

    db::ProcedureQuery sentencia(db::Connection &connection) const;
};

// An account's balance before a date ("yyyymmdd"): the inquiry's opening balance.
Money saldoCuenta(db::Connection &connection, const QString &cuenta, const QString &fecha, bool niif = false);

// The range forms' normalisation: both ends empty take the defaults, an empty "to" takes "from".
Rango normalice(const Rango &rango, const QString &desdeVacio, const QString &hastaVacio);

} // namespace kontavo::reports
