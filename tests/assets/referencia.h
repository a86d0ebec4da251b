#pragma once

// The depreciation every month of an asset's life, computed here in whole cents with exact
// fractions (128-bit numerators), as the independent reference the engine is checked against.

#include <QVector>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace kontavo::testing {

// n / d to the nearest whole, halves away from zero.
inline qint64 rounded(__int128 n, __int128 d)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const __int128 q = (2 * (n < 0 ? -n : n) + d) / (2 * d);
    return static_cast<qint64>(n < 0 ? -q : q);
}

// A natural number in base 10^9, only as big as comparing powers needs.
class Grande
{
public:
    explicit Grande(std::uint32_t v = 1) { m_d.push_back(v); }
    Grande &operator*=(std::uint32_t f)
    {
        std::uint64_t carry = 0;
        for (std::uint32_t &x : m_d) {
            const std::uint64_t p = std::uint64_t(x) * f + carry;
            x = std::uint32_t(p % 1000000000u);
            carry = p / 1000000000u;
        }
        while (carry) {
            m_d.push_back(std::uint32_t(carry % 1000000000u));
            carry /= 1000000000u;
        }
        return *this;
    }
    bool operator<=(const Grande &o) const
    {
        if (m_d.size() != o.m_d.size())
            return m_d.size() < o.m_d.size();
        for (size_t i = m_d.size(); i-- > 0;)
            if (m_d[i] != o.m_d[i])
                return m_d[i] < o.m_d[i];
        return true;
    }

private:
    std::vector<std::uint32_t> m_d;
};

// Whether (1 - q/10000)^(months/12) <= salvage / cost, i.e. (10000 - q)^months * cost^12 <=
// salvage^12 * 10000^months, compared exactly.
inline bool tasaAlcanza(int q, qint64 cost, qint64 salvage, int months)
{
    Grande left, right;
    for (int i = 0; i < months; ++i) {
        left *= std::uint32_t(10000 - q);
        right *= 10000u;
    }
    for (int i = 0; i < 12; ++i) {
        left *= std::uint32_t(cost);
        right *= std::uint32_t(salvage);
    }
    return left <= right;
}

// The smallest rate in ten-thousandths that brings the cost down to the salvage value.
inline int tasaFija(qint64 cost, qint64 salvage, int months)
{
    int q = 1;
    while (q < 10000 && !tasaAlcanza(q, cost, salvage, months))
        ++q;
    return q;
}

struct LibroReferencia
{
    int metodo = 1;       // 1 straight line, 2 units, 3 sum of digits, 4 double declining, 5 fixed percentage
    qint64 costo = 0;     // cents
    qint64 residual = 0;  // what the book ends at
    qint64 salvamento = 0;// what the fixed-percentage rate aims at
    int vida = 0;         // months
    qint64 unidadesTotal = 0;
};

// Charges of consecutive monthly runs from the month the asset entered; units[k] are the
// units produced in month k + 1 (method 2). Returns as many months as `months`.
inline QVector<qint64> cargosReferencia(const LibroReferencia &b, int months, const QVector<qint64> &units = {})
{
    QVector<qint64> out;
    qint64 left = b.costo - b.residual, book = b.costo, usadas = 0, anual = 0;
    const int q = b.metodo == 5 ? tasaFija(b.costo, b.salvamento, b.vida) : 0;
    for (int k = 1; k <= months; ++k) {
        qint64 c = 0;
        if (b.metodo == 2) {
            const qint64 u = k - 1 < units.size() ? units[k - 1] : 0;
            const qint64 rest = b.unidadesTotal - usadas;
            if (u > 0 && left > 0)
                c = u >= rest ? left : rounded(__int128(left) * u, rest);
            usadas += u;
        } else if (k <= b.vida && left > 0) {
            if (b.metodo == 1) {
                c = rounded(left, b.vida - k + 1);
            } else {
                const int j = (k - 1) / 12 + 1, years = (b.vida + 11) / 12;
                const int m = std::min(12, b.vida - 12 * (j - 1)), p = (k - 1) % 12 + 1;
                if (p == 1) {
                    if (j == years) {
                        anual = left;
                    } else if (b.metodo == 3) {
                        const qint64 w = years - j + 1;
                        anual = rounded(__int128(left) * 2 * w, w * (w + 1));
                    } else if (b.metodo == 4) {
                        anual = std::max(rounded(__int128(book) * 2 * m, b.vida),
                                         rounded(__int128(left) * m, b.vida - 12 * (j - 1)));
                    } else {
                        anual = rounded(__int128(book) * q * m, 120000);
                    }
                    anual = std::clamp<qint64>(anual, 0, left);
                }
                c = rounded(__int128(anual) * p, m) - rounded(__int128(anual) * (p - 1), m);
            }
            if (k == b.vida)
                c = left;
        }
        c = std::clamp<qint64>(c, 0, std::max<qint64>(left, 0));
        left -= c;
        book -= c;
        out << c;
    }
    return out;
}

} // namespace kontavo::testing
