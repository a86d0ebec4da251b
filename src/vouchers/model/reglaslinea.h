#pragma once

#include "app/core/money.h"
#include "vouchers/model/retencion.h"

#include <QChar>
#include <QString>

namespace kontavo::db {
class Connection;
}

namespace kontavo::vouchers {

// The rules of one voucher line that do not depend on where the line is kept: the voucher
// being typed (Comprobante) and the posting record of a module's document (posting) both
// follow them, so that a line accepted in one is accepted in the other.

// The flags of an account in one chart (CUENTAS or CUENTAS_NIIF); `existe` false when the
// chart has no such code.
struct BanderasCuenta
{
    bool existe = false;
    bool tercero = false;   // CUEN_TERCERO
    bool centro = false;    // CUEN_CENTRO
    bool retencion = false; // CUEN_RETENCION
    QChar tipo;             // CUEN_TIPO: I inventory, A fixed asset, C document, N none
    Money baseMinima;       // CUEN_BASEMIN
    Money porcentaje;       // CUEN_PORC
};

// Reads the flags of an account; throws DbError.
BanderasCuenta lea_banderas(db::Connection &connection, bool niif, const QString &cuenta);

// What a line holds when it is posted.
struct DatosLinea
{
    QString nit, proyecto, centro;
    Money base, porcentaje;
};

// The first check a line of an existing account fails when it is posted, in the order voucher
// entry checks it (withholding, third party, cost centre); empty when it passes.
QString falla_linea(const BanderasCuenta &b, const DatosLinea &linea);

// The part of those checks every line with an account follows, also where there is no base
// (opening balances): withholding or third party "S" needs a NIT, centre "S" a project and centre.
QString falla_tercero_centro(const BanderasCuenta &b, const QString &nit, const QString &proyecto,
                             const QString &centro);

// A base typed on a line whose percentage is empty: the account's percentage applies when
// |base| reaches the account's minimum base.
bool aplica_porcentaje_cuenta(const BanderasCuenta &b, Money base);

// F5 on a line with neither debit nor credit: the amount that balances its book (debits minus
// credits of the book), as a credit when positive and a debit otherwise. `aplica` false on a
// line that already has an amount.
Retencion sugiera_cuadre(Money debito, Money credito, Money diferencia);

// The voucher rounding setting ("REDONDEO AL MULTIPLO DE DIEZ EN COMPROBANTES").
extern const QString kRedondeoComprobantes;

extern const QString kSinNit;      // "Debe indicar un NIT para el movimiento."
extern const QString kSinCentro;   // "Debe indicar un Proyecto-Centro para el movimiento."

} // namespace kontavo::vouchers
