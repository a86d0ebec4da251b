/*
 * Reads an account's flags from one of two charts and applies the line checks and amount
 * suggestions that work on them, keeping no state of its own. A caller reads a `BanderasCuenta`
 * once with `lea_banderas`, then passes it to `falla_linea` or `falla_tercero_centro` to get the
 * first error text, and to `aplica_porcentaje_cuenta` before it takes the account's percentage.
 * Only `lea_banderas` touches the database; the other functions are pure.
 */
#include "vouchers/model/reglaslinea.h"

#include "app/db/connection.h"

namespace kontavo::vouchers {

const QString kRedondeoComprobantes = QStringLiteral("REDONDEO AL MULTIPLO DE DIEZ EN COMPROBANTES");
const QString kSinNit = QStringLiteral("Debe indicar un NIT para el movimiento.");
const QString kSinCentro = QStringLiteral("Debe indicar un Proyecto-Centro para el movimiento.");

BanderasCuenta lea_banderas(db::Connection &connection, bool niif, const QString &cuenta)
{
    BanderasCuenta b;
    const QString code = cuenta.trimmed();
    // A blank code, or one longer than 20 characters, returns the default flags with `existe`
    // false and runs no query.
    if (code.isEmpty() || code.size() > 20)
        return b;
    // The table name is one of two fixed literals chosen by `niif`; only the code is bound as a
    // parameter.
    const db::QueryResult r = connection.select(
        QStringLiteral("select CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_BASEMIN, CUEN_PORC, CUEN_TIPO "
                       "from %1 where CUEN_COD = :C")
            .arg(niif ? QStringLiteral("CUENTAS_NIIF") : QStringLiteral("CUENTAS")),
        {{QStringLiteral("C"), code}});
    if (r.rows.isEmpty())
        return b;
    const db::Row &row = r.rows[0];
    b.existe = true;
    b.tercero = row[0].toString() == QStringLiteral("S");
    b.centro = row[1].toString() == QStringLiteral("S");
    b.retencion = row[2].toString() == QStringLiteral("S");
    b.baseMinima = row[3].value<Money>();
    b.porcentaje = row[4].value<Money>();
    const QString type = row[5].toString().trimmed();
    // An empty type reads as 'N'; otherwise only its first character is kept, so "I " gives 'I'.
    b.tipo = type.isEmpty() ? QChar(u'N') : type.at(0);
    return b;
}

QString falla_linea(const BanderasCuenta &b, const DatosLinea &l)
{
    // A withholding account needs a NIT, a base and a percentage, checked in that order; the first
    // one missing is reported.
    if (b.retencion) {
        if (l.nit.isEmpty())
            return kSinNit;
        if (l.base.isZero())
            return QStringLiteral("Debe indicar una base para el movimiento.");
        if (l.porcentaje.isZero())
            return QStringLiteral("Debe indicar un porcentaje para el movimiento.");
    }
    return falla_tercero_centro(b, l.nit, l.proyecto, l.centro);
}

QString falla_tercero_centro(const BanderasCuenta &b, const QString &nit, const QString &proyecto,
                             const QString &centro)
{
    // `retencion` is tested again here so that callers of `falla_tercero_centro` alone, with no
    // base, still require a NIT.
    if ((b.retencion || b.tercero) && nit.isEmpty())
        return kSinNit;
    if (b.centro && (proyecto.isEmpty() || centro.isEmpty()))
        return kSinCentro;
    return QString();
}

bool aplica_porcentaje_cuenta(const BanderasCuenta &b, Money base)
{
    // Compares with the absolute base. With base -500 and minimum 300 the percentage applies; with
    // a minimum of zero it always applies.
    return b.baseMinima <= base.abs();
}

Retencion sugiera_cuadre(Money debito, Money credito, Money diferencia)
{
    Retencion r;
    if (!debito.isZero() || !credito.isZero())
        return r;
    r.aplica = true;
    // A difference of 1000 (debits over credits) gives a credit of 1000, and -250 gives a debit of
    // 250. Zero takes the debit branch, so `aplica` is true with a zero debit.
    if (diferencia > Money())
        r.credito = diferencia;
    else
        r.debito = -diferencia;
    return r;
}

} // namespace kontavo::vouchers
