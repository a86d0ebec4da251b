/*
 * Undoes and redoes the launcher's per-character password shift, and hashes and verifies stored
 * passwords with libsodium. Each character code is shifted modulo 256 by the text length, its
 * 1-based position and a table value that cycles with the position.
 */
#include "app/core/password.h"

#include <sodium.h>

#include <stdexcept>

namespace kontavo {

namespace {
int tableValue(const std::array<int, 3> &table, int k)
{
    // Positions 1, 2, 3 take entries 0, 1, 2, and the cycle repeats: with table {1, 2, 3},
    // position 5 takes 2.
    const int r = k % 3;
    return table[size_t(r == 0 ? 2 : r - 1)];
}

void initSodium()
{
    // The static local runs sodium_init once; a failed start is kept and every later call throws
    // again.
    static const int status = sodium_init();
    if (status < 0)
        throw std::runtime_error("no se pudo iniciar la biblioteca criptográfica");
}
} // namespace

QString unscramblePassword(const QString &scrambled, const std::array<int, 3> &table)
{
    const int n = int(scrambled.size());
    QString clear(n, QChar());
    for (int k = 1; k <= n; ++k) {
        const int c = scrambled.at(k - 1).unicode();
        // C++ % keeps the dividend's sign, so negatives are lifted into 0..255. With table {1, 2,
        // 3}, "D" (68) alone gives 68-1-1-1 = 65, "A".
        int v = (c - n - k - tableValue(table, k)) % 256;
        if (v < 0)
            v += 256;
        clear[k - 1] = QChar(char16_t(v));
    }
    return clear;
}

std::optional<QString> scramblePassword(const QString &clear, const std::array<int, 3> &table)
{
    const int n = int(clear.size());
    QString out(n, QChar());
    for (int k = 1; k <= n; ++k) {
        const int c = clear.at(k - 1).unicode();
        if (c > 255)
            return std::nullopt;
        int v = (c + n + k + tableValue(table, k)) % 256;
        if (v < 0)
            v += 256;
        if (v == 0)
            return std::nullopt;
        out[k - 1] = QChar(char16_t(v));
    }
    return out;
}

QString hashPassword(const QString &password)
{
    initSodium();
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("memoria insuficiente para proteger la clave");
    // crypto_pwhash_str writes a NUL-terminated string, read here up to its terminator.
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString &hash, const QString &password)
{
    initSodium();
    if (hash.isEmpty())
        return false;
    const QByteArray h = hash.toLatin1();
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

} // namespace kontavo
