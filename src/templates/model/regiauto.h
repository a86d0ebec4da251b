#pragma once

#include "app/core/money.h"

#include <QString>

namespace kontavo {
class Tfdm;
namespace db {
class Connection;
}
} // namespace kontavo

namespace kontavo::templates {

// What the execute window sends to REGISTRE_REGIAUTO, as typed.
struct EjecucionRegiauto
{
    QString registro;   // REAU_COD
    QString ano;        // the session's year
    int periodo = 0;    // the session's period index (0 January ... 13 closing)
    QString dia;        // empty: 1
    QString numero;     // the number proposed or typed
    QString porcentaje; // as people type amounts ("2,5"); empty: 0
    QString concepto;   // required
    QString referencia;
};

// Runs an automatic entry: one voucher written in one transaction by REGISTRE_REGIAUTO. The
// identifier written, 0 when none was (no line had an amount, a check refused, or the database
// did: every refusal is told through the error path and writes nothing).
qint64 ejecute_regiauto(Tfdm &dm, const EjecucionRegiauto &e);

// The call itself, in the caller's transaction-less form (bench and tests); throws DbError.
qint64 registre_regiauto(db::Connection &connection, const QString &registro, const QString &ano, int periodo,
                         int dia, const QString &numero, Money porcentaje, const QString &concepto,
                         const QString &referencia, const QString &usuario);

extern const QString kSinConceptoRegiauto; // "Debe indicar el concepto del comprobante a generar."

} // namespace kontavo::templates
