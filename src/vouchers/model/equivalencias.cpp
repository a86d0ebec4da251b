/*
 * Maps a statutory account to its NIIF account. cuentaNiif reads the account's CUEN_EQNIIF, tries
 * that candidate and then the code itself through postable, and keeps each answer, empty included,
 * in m_cache under the trimmed code.
 */
#include "vouchers/model/equivalencias.h"

#include "app/db/connection.h"
#include "app/db/procedures.h"

namespace kontavo::vouchers {

QString Equivalencias::sinEquivalencia(const QString &cuenta)
{
    return QStringLiteral("La cuenta ") + cuenta +
           QStringLiteral(" no tiene una cuenta NIIF equivalente. Registre su equivalencia antes de grabar.");
}

bool Equivalencias::postable(const QString &cuentaNiif)
{
    // An empty code, or one longer than 20 characters, is refused without a database call;
    // otherwise a NERROR output of 0 from the procedure means postable.
    if (cuentaNiif.isEmpty() || cuentaNiif.size() > 20)
        return false;
    return db::procedureValue(m_connection, QStringLiteral("VALIDE_CUENTA_NIIF_C"), {cuentaNiif},
                              QStringLiteral("NERROR"))
               .toInt() == 0;
}

QString Equivalencias::cuentaNiif(const QString &cuenta)
{
    const QString code = cuenta.trimmed();
    const auto cached = m_cache.constFind(code);
    if (cached != m_cache.constEnd())
        return cached.value();
    const QString equivalent =
        m_connection
            .scalar(QStringLiteral("select CUEN_EQNIIF from CUENTAS where CUEN_COD = :C"),
                    {{QStringLiteral("C"), code}})
            .toString()
            .trimmed();
    QString target;
    if (postable(equivalent))
        target = equivalent;
    else if (postable(code))
        target = code;
    // An empty target is cached too, so an account without an equivalent is looked up only once.
    m_cache.insert(code, target);
    return target;
}

} // namespace kontavo::vouchers
