/*
 * Third-party look-ups against TERCEROS, a locally computed check digit, the EXISTE_TERCERO
 * validation and the composed name of a natural person. Every database method first trims the NIT
 * and refuses one longer than kNitWidth without a query. Database errors go to the session's
 * ENoManejada and give false or an empty string. The only shared state is the Tfdm reference taken
 * at construction, which must outlive this object.
 */
#include "app/session/dmter.h"

#include "app/session/dm.h"

#include <iterator>

namespace kontavo {

namespace {

// A typed NIT longer than the column cannot be one; asking the database would only raise a
// truncation error.
bool fitsColumn(const QString &nit)
{
    return nit.size() <= Tfdmter::kNitWidth;
}

} // namespace

Tfdmter::Tfdmter(Tfdm &dm, QObject *parent) : QObject(parent), m_dm(dm) {}

bool Tfdmter::existe_nit(const QString &nit)
{
    const QString n = nit.trimmed();
    if (n.isEmpty() || !fitsColumn(n))
        return false;
    try {
        return m_dm.kontavo()
                   .scalar(QStringLiteral("select count(*) from TERCEROS where TERC_NIT = :N"),
                           {{QStringLiteral("N"), n}})
                   .toInt() > 0;
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
        return false;
    }
}

int Tfdmter::dv(const QString &nit)
{
    // Weights of the digits from the rightmost one leftwards.
    static const int weights[] = {3, 7, 13, 17, 19, 23, 29, 37, 41, 43, 47, 53, 59, 67, 71};
    const QString n = nit.trimmed();
    // The limit of 15 characters equals the number of weights.
    if (n.isEmpty() || n.size() > int(std::size(weights)))
        return kNoCheckDigit;
    int sum = 0;
    for (int i = 0; i < n.size(); ++i) {
        const QChar c = n.at(n.size() - 1 - i);
        if (c < u'0' || c > u'9')
            return kNoCheckDigit;
        // For "12": 2×3 + 1×7 = 13; 13 mod 11 = 2, so the digit is 11 − 2 = 9.
        sum += (c.unicode() - u'0') * weights[i];
    }
    const int r = sum % 11;
    // Remainders 0 and 1 are the digit itself.
    return r < 2 ? r : 11 - r;
}

QString Tfdmter::nom_tercero(const QString &nit)
{
    const QString n = nit.trimmed();
    if (n.isEmpty() || !fitsColumn(n))
        return QString();
    try {
        return m_dm.kontavo()
            .scalar(QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = :N and TERC_ESTADO = 'S'"),
                    {{QStringLiteral("N"), n}})
            .toString();
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
        return QString();
    }
}

bool Tfdmter::valide_tercero(const QString &nit)
{
    const QString refusal = QStringLiteral("Tercero Inactivo o no encontrado.");
    // A NIT longer than its column cannot exist: told as not found, without asking the server.
    if (!fitsColumn(nit.trimmed())) {
        m_dm.prompter().error(refusal);
        return false;
    }
    // The length is tested on the trimmed NIT, but the untrimmed NIT is passed to the procedure.
    return m_dm.procedimiento_confirma(QStringLiteral("EXISTE_TERCERO"), {nit}, refusal);
}

QString Tfdmter::compone_nombre(const QString &apellido1, const QString &apellido2, const QString &nombre1,
                                const QString &nombre2)
{
    // Parts are not trimmed, so blanks inside a part are kept before the cut.
    const QString name = apellido1 + u' ' + apellido2 + u' ' + nombre1 + u' ' + nombre2;
    return name.left(kNameWidth);
}

} // namespace kontavo
