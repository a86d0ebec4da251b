/*
 * Each method picks one of two fixed strings according to the niif flag. The result is either a
 * table or procedure name of the chart, or the opening words of a message about one of its
 * accounts.
 */
#include "catalog/cuentas/plan.h"

namespace kontavo::catalog {

QString Plan::table() const
{
    return niif ? QStringLiteral("CUENTAS_NIIF") : QStringLiteral("CUENTAS");
}

QString Plan::linesTable() const
{
    return niif ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE");
}

QString Plan::openingTable() const
{
    return niif ? QStringLiteral("SALDOS_INICIALES_NIIF") : QStringLiteral("SALDOS_INICIALES");
}

QString Plan::validateProcedure() const
{
    return niif ? QStringLiteral("VALIDE_CUENTA_NIIF_C") : QStringLiteral("VALIDE_CUENTA_C");
}

QString Plan::accountWord() const
{
    // The trailing space lets callers append the code directly: accountWord() + "1105" gives "La
    // cuenta 1105".
    return niif ? QStringLiteral("La cuenta NIIF ") : QStringLiteral("La cuenta ");
}

} // namespace kontavo::catalog
