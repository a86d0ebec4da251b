/*
 * Text helpers for amounts and fixed-width output: spelling a positive amount in Spanish words,
 * grouping digits for display, rounding at a power of ten, padding, keeping only a small character
 * set, and escaping HTML special characters. numero_a_letras calls groupWords once per group of
 * three digits and adds the scale words between the groups.
 */
#include "app/core/textutil.h"

#include <QHash>

namespace kontavo {

namespace {

const char *const kHundreds[] = {"", "", "DOSCIENTOS ", "TRESCIENTOS ", "CUATROCIENTOS ", "QUINIENTOS ",
                                 "SEISCIENTOS ", "SETECIENTOS ", "OCHOCIENTOS ", "NOVECIENTOS "};
const char *const kTeens[] = {"DIEZ ", "ONCE ", "DOCE ", "TRECE ", "CATORCE ", "QUINCE "};
const char *const kTens[] = {"", "", "", "TREINTA ", "CUARENTA ", "CINCUENTA ", "SESENTA ", "SETENTA ", "OCHENTA ",
                             "NOVENTA "};
const char *const kUnits[] = {"", "UN ", "DOS ", "TRES ", "CUATRO ", "CINCO ", "SEIS ", "SIETE ", "OCHO ", "NUEVE "};

// The words of one group of three digits, each word followed by one blank.
QString groupWords(int group)
{
    // 135 gives "CIENTO TREINTA Y CINCO ", 17 gives "DIECI" plus "SIETE ", 21 gives "VEINTI" plus
    // "UN ", and 0 gives empty text.
    const int h = group / 100, t = group / 10 % 10, u = group % 10;
    QString out;
    if (h == 1)
        out += (t || u) ? QStringLiteral("CIENTO ") : QStringLiteral("CIEN ");
    else
        out += QLatin1String(kHundreds[h]);
    if (t == 1)
        out += u <= 5 ? QLatin1String(kTeens[u]) : QLatin1String("DIECI");
    else if (t == 2)
        out += u ? QStringLiteral("VEINTI") : QStringLiteral("VEINTE ");
    else
        out += QLatin1String(kTens[t]);
    if (t > 2 && u)
        out += QStringLiteral("Y ");
    // Units are skipped only for 10..15, whose whole word comes from kTeens.
    if (t != 1 || u >= 6)
        out += QLatin1String(kUnits[u]);
    return out;
}

} // namespace

QString numero_a_letras(Money amount, const QString &currency, const QString &fraction, const QString &closing)
{
    // Zero and negative amounts give empty text.
    if (amount <= Money())
        return QString();
    // Cents are the fraction times 100, halves to even; a hundred cents carry into the units.
    std::int64_t whole = amount.units() / Money::Unit;
    std::int64_t frac = amount.units() % Money::Unit; // ten-thousandths
    std::int64_t cents = frac / 100;
    const std::int64_t rest = frac % 100;
    // 12.3450 has frac 3450, cents 34 and rest 50, and stays at 34 because 34 is even; 12.3550
    // rises to 36; 0.9950 reaches 100 cents and carries one into whole.
    if (rest > 50 || (rest == 50 && cents % 2 == 1))
        ++cents;
    if (cents == 100) {
        cents = 0;
        ++whole;
    }
    // A thousand billions or more gives empty text, so billions always fits one three-digit group.
    if (whole >= 1000000000000000LL)
        return QString();

    QString text;
    const int billions = int(whole / 1000000000000LL);
    if (billions > 0)
        text += groupWords(billions) + (billions == 1 ? QStringLiteral("BILLON ") : QStringLiteral("BILLONES "));
    int thousandsOfMillions = 0;
    // Groups from thousands of millions (g 3) down to units (g 0), each taken with divisor 1000^g.
    for (int g = 3; g >= 0; --g) {
        std::int64_t divisor = 1;
        for (int i = 0; i < g; ++i)
            divisor *= 1000;
        const int group = int(whole / divisor % 1000);
        text += groupWords(group);
        if (g == 3)
            thousandsOfMillions = group;
        if ((g == 1 || g == 3) && group != 0)
            text += QStringLiteral("MIL ");
        // Thousands of millions and millions are one count of millions ("DOS MIL MILLONES").
        if (g == 2 && (group != 0 || thousandsOfMillions != 0))
            text += group == 1 ? QStringLiteral("MILLON ") : QStringLiteral("MILLONES ");
    }
    // 2000000000 gives "DOS MIL " at g 3 and "MILLONES " at g 2 although that group is 0; ending
    // on a scale word adds "DE " before the currency.
    if (text.endsWith(QStringLiteral("MILLON ")) || text.endsWith(QStringLiteral("MILLONES ")) ||
        text.endsWith(QStringLiteral("BILLON ")) || text.endsWith(QStringLiteral("BILLONES ")))
        text += QStringLiteral("DE ");
    text += currency + u' ';
    // Cents are written as digits followed by the fraction word; an amount with no cents shows
    // none.
    if (cents > 0)
        text += QString::number(cents) + u' ' + fraction;
    text += u' ' + closing;
    return text;
}

QString formatAmount(Money amount, int decimals, const QString &thousands, const QString &decimal)
{
    decimals = qBound(0, decimals, Money::Decimals);
    const Money shown = amount.rounded(decimals);
    const QString plain = shown.abs().toString(decimals); // "1234567.89"
    const qsizetype dot = plain.indexOf(u'.');
    QString whole = dot < 0 ? plain : plain.left(dot);
    // Inserts from the right every three digits: "1234567" takes a separator at 4, then at 1,
    // giving "1.234.567" when the separator is ".". An empty separator leaves the digits
    // ungrouped.
    for (qsizetype i = whole.size() - 3; i > 0 && !thousands.isEmpty(); i -= 3)
        whole.insert(i, thousands);
    const QString text = dot < 0 ? whole : whole + decimal + plain.mid(dot + 1);
    // The sign comes from the rounded value, so an amount that rounds to zero shows no minus.
    return shown.isNegative() ? u'-' + text : text;
}

// d is the step's exponent: -2 rounds to cents, 0 to units, 2 to hundreds.
Money Redondear(int d, Money x)
{
    if (d < -Money::Decimals)
        return x; // finer than the money type holds: nothing to round
    std::int64_t step = 1;
    for (int i = 0; i < Money::Decimals + d; ++i)
        step *= 10;
    std::int64_t q = x.units() / step;
    std::int64_t r = x.units() % step;
    if (r < 0) { // floor division, so the remainder is never negative
        r += step;
        --q;
    }
    // -1.25 with d -1: units -12500, step 1000, q -12 and r -500 become q -13 and r 500, and the
    // half raises q to -12, giving -1.2.
    if (2 * r >= step) // exact halves go up, towards positive infinity
        ++q;
    // The product is range-checked and can throw MoneyOverflow.
    return Money::fromUnits(q) * step;
}

QString complete_cadena(const QString &text, int n)
{
    // Always exactly n characters: longer text is cut, shorter text padded with blanks.
    return text.left(n).leftJustified(n, u' ');
}

QString complete_numero(const QString &text)
{
    // Up to five characters are zero-padded on the left to six; longer texts pass unchanged.
    return text.size() > 5 ? text : text.rightJustified(6, u'0');
}

QString complete_numero_n(const QString &text, int n)
{
    return text.size() >= n ? text : text.rightJustified(n, u'0');
}

QString CadSinAcento(const QString &text)
{
    static const QHash<char16_t, char16_t> replacements = {
        {176, u'o'}, {178, u'2'}, {180, u'\''}, {186, u'o'}, {188, u'/'}, {189, u'/'},
        {193, u'A'}, {201, u'E'}, {205, u'I'}, {216, u'0'}, {218, u'U'}, {220, u'U'},
        {225, u'a'}, {233, u'e'}, {237, u'i'}, {241, u'n'}, {250, u'u'}, {252, u'u'}};
    QString in = text;
    // Done before the loop because the table has no entry for this character.
    in.replace(u'Ñ', u'N');
    QString out;
    out.reserve(in.size());
    for (QChar c : in) {
        const char16_t code = c.unicode();
        // Printable ASCII from the blank to '}' is kept; a character in the table becomes its
        // paired ASCII character, and any other character is dropped.
        if (code >= 32 && code <= 125) {
            out += c;
            continue;
        }
        const auto it = replacements.constFind(code);
        if (it != replacements.constEnd())
            out += QChar(it.value());
    }
    return out;
}

QString Htmlencode(const QString &text)
{
    QString s = text;
    // The ampersand goes first so the entities added next are not escaped again.
    s.replace(u'&', QStringLiteral("&amp;"));
    s.replace(u'"', QStringLiteral("&quot;"));
    s.replace(u'<', QStringLiteral("&lt;"));
    s.replace(u'>', QStringLiteral("&gt;"));
    return s;
}

QString Htmldecode(const QString &text)
{
    QString s = text;
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    // Decoded last so "&amp;lt;" yields "&lt;" and not "<".
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return s;
}

} // namespace kontavo
