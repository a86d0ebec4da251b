/*
 * Computes a ledger's running balance row by row through a reader callback, so any row container
 * can feed it; the QueryResult overload only wraps a lookup by column name.
 */
#include "reports/model/saldocorrido.h"

#include "app/db/connection.h"
#include "reports/model/columnas.h"

namespace kontavo::reports {

namespace {

Money money(const db::Value &v)
{
    return db::isNull(v) ? Money() : v.value<Money>();
}

} // namespace

QVector<Money> saldosCorridos(int filas, const LeaValor &valor, const GrupoSaldo &grupo)
{
    QVector<Money> saldos;
    saldos.reserve(filas);
    QVariantList anterior;
    Money saldo;
    for (int fila = 0; fila < filas; ++fila) {
        QVariantList llave;
        for (const QString &c : grupo.columnas)
            llave << valor(fila, c);
        // A changed key restarts from the row's opening column. Example: an opening of 100, a
        // debit of 50, then a credit of 20 in the same group give 150 and then 130.
        if (fila == 0 || llave != anterior)
            saldo = money(valor(fila, grupo.apertura));
        saldo = saldo + money(valor(fila, col::kDebito)) - money(valor(fila, col::kCredito));
        saldos << saldo;
        anterior = llave;
    }
    return saldos;
}

QVector<Money> saldosCorridos(const db::QueryResult &resultado, const GrupoSaldo &grupo)
{
    return saldosCorridos(
        int(resultado.rows.size()),
        [&resultado](int fila, const QString &columna) {
            const int c = resultado.column(columna);
            // A column missing from the result reads as a null value, which money() turns into a
            // default Money.
            return c < 0 ? db::Value() : resultado.rows.at(fila).value(c);
        },
        grupo);
}

} // namespace kontavo::reports
