/*
 * Scans SQL text for ":NAME" parameters and checks names before they are placed into statement
 * text. Both scans skip quoted texts, quoted identifiers and comments, so a colon inside them is
 * left as written.
 */
#include "app/db/sqltext.h"

namespace kontavo::db {

namespace {
bool isNameChar(QChar c)
{
    // '$' counts as a name character, as in system names like RDB$PROCEDURES.
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}
} // namespace

ParsedSql parseParameters(const QString &sql)
{
    ParsedSql out;
    out.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            // Copy a quoted text or identifier whole; doubled quotes stay inside it.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    // A doubled quote is an escaped quote inside the text, so 'a''b' is copied as
                    // one piece; an unclosed quote copies to the end.
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out.sql += QStringView(sql).mid(i, qMin(j + 1, n) - i);
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            qsizetype j = sql.indexOf(u'\n', i);
            if (j < 0)
                j = n;
            out.sql += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out.sql += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == u':' && i + 1 < n && (sql.at(i + 1).isLetter() || sql.at(i + 1) == u'_')) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql.at(j)))
                ++j;
            out.parameters << sql.mid(i + 1, j - i - 1).toUpper();
            out.sql += u'?';
            i = j;
        } else {
            out.sql += c;
            ++i;
        }
    }
    return out;
}

bool isPlainIdentifier(const QString &name)
{
    // At most 63 characters, and only ASCII letters and digits plus '_' and '$'; "1abc", "a b" and
    // "año" are all refused.
    if (name.isEmpty() || name.size() > 63 || name.at(0).isDigit())
        return false;
    for (QChar c : name) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_' && c != u'$')
            return false;
    }
    return true;
}

} // namespace kontavo::db
