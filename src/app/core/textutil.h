#pragma once

#include "app/core/money.h"

#include <QString>

namespace kontavo {

// An amount in Spanish words, as printed on vouchers and cheques: "UN MILLON DE PESOS M/CTE".
// Empty for zero or negative amounts. Up to 999 999 999 999 999.99 (the groups of billions
// follow the same rule as those of millions).
QString numero_a_letras(Money amount, const QString &currency, const QString &fraction, const QString &closing);

// An amount as every grid, footer and report shows it: rounded half away from zero to
// `decimals`, "1.234.567,89" with the given separators (an empty thousands separator gives no
// grouping); a value that rounds to zero has no sign.
QString formatAmount(Money amount, int decimals = 2, const QString &thousands = QStringLiteral("."),
                     const QString &decimal = QStringLiteral(","));

// Rounds to the position d (d = -2: cents, 0: units, 2: hundreds); exact halves go up.
Money Redondear(int d, Money x);

QString complete_cadena(const QString &text, int n); // cut or right-padded with blanks to n
QString complete_numero(const QString &text);        // left-padded with "0" to 6 unless longer than 5
QString complete_numero_n(const QString &text, int n); // left-padded with "0" to n

// Removes accents and every character outside printable ASCII ("Ñandú Ó" gives "Nandu ").
QString CadSinAcento(const QString &text);

QString Htmlencode(const QString &text);
QString Htmldecode(const QString &text);

} // namespace kontavo
