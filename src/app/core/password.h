#pragma once

#include <QString>

#include <array>
#include <optional>

namespace kontavo {

// The launcher passes the password scrambled: clear code = (c - n - k - K(k)) mod 256 for
// the character of code c at 1-based position k of a text of length n, with K the table's
// first, second or third value as k mod 3 is 1, 2 or 0.
QString unscramblePassword(const QString &scrambled, const std::array<int, 3> &table);
// The inverse, for the admin command. Nothing when the result could not travel on a command
// line (a character that scrambles to code 0, or one outside ISO8859_1).
std::optional<QString> scramblePassword(const QString &clear, const std::array<int, 3> &table);

// A salted, slow hash of a password (libsodium's Argon2id string form), and its check.
QString hashPassword(const QString &password);
bool verifyPassword(const QString &hash, const QString &password);

} // namespace kontavo
