/*
 * Spells each result-set column name once for the ledger code. kCategoria builds the account
 * ledger's WHERE, kFecha orders the one-month inquiries, kSaldo is the column the balance read
 * takes, and kDebito and kCredito feed the running balance. The group and opening names match the
 * ledger groups that the running-balance code is given.
 */
#pragma once

// Column names of the ledger procedures' result sets, spelled once.

#include <QString>

namespace kontavo::reports::col {

inline const QString kId = QStringLiteral("ID");
inline const QString kCuenta = QStringLiteral("CUENTA");
inline const QString kNit = QStringLiteral("NIT");
inline const QString kFecha = QStringLiteral("FECHA");
inline const QString kPrefijo = QStringLiteral("PREFIJO");
inline const QString kNumero = QStringLiteral("NUMERO");
inline const QString kCategoria = QStringLiteral("CATEGORIA");
inline const QString kProyecto = QStringLiteral("PROYECTO");
inline const QString kCentro = QStringLiteral("CENTRO");
inline const QString kDebito = QStringLiteral("DEBITO");
inline const QString kCredito = QStringLiteral("CREDITO");
inline const QString kSaldo = QStringLiteral("SALDO");
inline const QString kInicial = QStringLiteral("INICIAL");
inline const QString kSaldoCen = QStringLiteral("SALDOCEN");
inline const QString kSaldoFin = QStringLiteral("SALDOFIN");
inline const QString kSaldoCta = QStringLiteral("SALDOCTA");
inline const QString kSaldoCtaF = QStringLiteral("SALDOCTAF");
inline const QString kSaldoF = QStringLiteral("SALDOF");
inline const QString kSaldoTer = QStringLiteral("SALDOTER");
inline const QString kCuentaNit = QStringLiteral("CUENTANIT");

} // namespace kontavo::reports::col
