#pragma once

#include "app/core/money.h"
#include "vouchers/model/comprobante.h"

#include <QString>
#include <optional>

namespace kontavo::db {
class Connection;
}

namespace kontavo::vouchers {

// The balances shown while a voucher line is typed: the database's SALDO_CUENTA_MES,
// SALDO_TERCERO_MES and SALDO_CENTRO_MES (and their _NIIF twins), which read the stored monthly
// balances for a postable or a summary code. `antes` asks for the balance before the period
// (its own movements left out); otherwise the balance at the period's end. `periodo` is the
// period number 1 to 14. Nothing when the procedure returns no row (an empty code); database
// errors are thrown (db::DbError) for the caller's error path.
class SaldosMes
{
public:
    explicit SaldosMes(db::Connection &connection) : m_db(connection) {}

    std::optional<Money> cuenta(Juego juego, const QString &cuenta, int ano, int periodo, bool antes = false);
    std::optional<Money> tercero(Juego juego, const QString &cuenta, const QString &nit, int ano, int periodo,
                                 bool antes = false);
    std::optional<Money> centro(Juego juego, const QString &cuenta, const QString &proyecto,
                                const QString &centro, int ano, int periodo, bool antes = false);

private:
    db::Connection &m_db;
};

} // namespace kontavo::vouchers
