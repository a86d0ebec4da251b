#pragma once

// The running balance of a range ledger ("SaldoF"), computed over its rows in their order: on the
// first row of a group its opening balance plus DEBITO minus CREDITO, on every further row the
// previous value plus DEBITO minus CREDITO. A group is a run of rows with equal values in the
// group's columns. The ledgers' groups:
//   by account                     CUENTA                      opening INICIAL
//   by account, grouped by centres PROYECTO, CENTRO, CUENTA    opening SALDOCEN
//   by third party                 CUENTANIT                   opening SALDO
//   by third party, by centres     PROYECTO, CENTRO, CUENTANIT opening SALDOCEN

#include "app/core/money.h"
#include "app/db/value.h"

#include <QStringList>
#include <QVector>

#include <functional>

namespace kontavo::db {
struct QueryResult;
}

namespace kontavo::reports {

struct GrupoSaldo
{
    QStringList columnas;
    QString apertura;
};

// The value of a row's column, whatever holds the rows (a query result, a client dataset).
using LeaValor = std::function<db::Value(int fila, const QString &columna)>;

QVector<Money> saldosCorridos(int filas, const LeaValor &valor, const GrupoSaldo &grupo);
QVector<Money> saldosCorridos(const db::QueryResult &resultado, const GrupoSaldo &grupo);

} // namespace kontavo::reports
