#pragma once

// Gateways of the month's balances (src/reports/sql/empresa/100_balance_mes.sql). Each struct holds
// what its screen asks for and builds the bound call its dataset opens; no screen writes SQL.
//
//   CONSULTA_BALANCE_MES(_NIIF)          (ANO text, MES 1..14, SINCEROS 'S', PROFUNDIDAD)
//       CODIGO, NOMBRE, NIVEL, INICIAL, DEBITOS, CREDITOS, FINAL, SUMINI, SUMDB, SUMCR, SUMFIN
//   BALANCE_TERCERO_MES(_NIIF)           (CUENTA, ANO, MES)  CODIGO, DV, TIPOID, NOMBRE, amounts
//   BALANCE_CENTRO_MES(_N)               (CUENTA, ANO, MES)  PROYECTO, CENTRO, NOMBRE, amounts
//   BALANCE_CENTRO_TERCERO_MES(_N)       (CUENTA, PROYECTO, CENTRO, ANO, MES)  CODIGO, NOMBRE, amounts
//   BALANCE_ARTICULO_MES                 (CUENTA, ANO, MES)  CODIGO, NOMBRE, amounts
// amounts: INICIAL, DEBITOS, CREDITOS, FINAL = INICIAL + DEBITOS - CREDITOS.

#include "app/core/money.h"
#include "app/db/procedures.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace kontavo::db {
class Connection;
struct QueryResult;
} // namespace kontavo::db

namespace kontavo::reports {

// The trial balance of a month down to a level.
struct ConsultaBalance
{
    QString ano;       // four digits
    int mes = 1;       // 1 to 14
    int nivel = 0;     // 1 .. deepest; 0 the deepest
    bool niif = false;
    bool sinCeros = true; // flag "S": rows whose four amounts are zero stay out

    db::ProcedureQuery sentencia(db::Connection &connection) const;
};

// The deepest level of the account structure, at least 1 (an empty structure still shows level 1).
int nivelMaximo(db::Connection &connection);

// The control totals of a trial balance ("Cifras de control:"), read from its last row; zeros
// when the month is empty.
struct CifrasControl
{
    Money inicial, debitos, creditos, final;
};
CifrasControl cifrasControl(const db::QueryResult &balance);

// An account's month by key: the inquiries "Saldos por tercero", "Saldos por centro", "Saldos
// centro por tercero" and "Saldos por artículo".
struct ConsultaSaldos
{
    enum class Por { Tercero, Centro, CentroTercero, Articulo };
    Por por = Por::Tercero;
    QString cuenta, proyecto, centro;
    QString ano;
    int mes = 1;
    bool niif = false; // no twin by article
    QString orden;     // a column of the procedure; empty: its default order

    // Only the rows with an opening or a movement, ordered; a column outside the procedure's
    // own is refused (db::DbError).
    db::ProcedureQuery sentencia(db::Connection &connection) const;

    // The columns a title click may order by, and the default one.
    QStringList columnas() const;
    QString ordenInicial() const;
    QString procedimiento() const;
};

// The month of a financial statement (BALANCE_MES or its twin BALANCE_MES_NIIF): the balance
// sheet, the detailed balance and the trial balance of the balance form, and the income
// statement. Every value is bound; the level is kept within 1 .. the deepest level.
struct EstadoMes
{
    enum class Estado { Balance, Detallado, Resultados, ResultadosDetallado };
    Estado estado = Estado::Balance;
    QString ano;
    int mes = 1;                 // 1 to 14
    int nivel = 3;               // clamped to 1 .. the deepest level
    QString desde, hasta;        // accounts; both empty: "0" .. "ZZ", an empty "to" takes "from"
    bool niif = false;
    bool sinMovimiento = false;  // "Incluir cuentas sin movimiento o saldo"
    bool notas = false;          // "Incluir notas a estados financieros" (changes no row)
    bool mensual = false;        // "Solo movimiento mes" / "Resultados del período actual"

    db::ProcedureQuery sentencia(db::Connection &connection) const;
};

// The grand-total columns Ini, Db, Cr and Fin of a statement: each row's INICIAL, DEBITOS,
// CREDITOS and FINAL when no code above it is listed, 0 otherwise, so that summing them counts
// every amount once however the range and levels cut the chart.
QVector<bool> filasCumbre(const db::QueryResult &rows, const QString &codigo = QStringLiteral("CODIGO"));

} // namespace kontavo::reports
