#pragma once

#include <QString>
#include <QStringList>

namespace kontavo::db {

// A statement whose ":NAME" parameters were turned into the "?" markers Firebird takes.
struct ParsedSql
{
    QString sql;
    QStringList parameters; // one name per marker, in order (a name may repeat)
};

// Finds ":NAME" markers outside quoted texts, quoted identifiers and comments.
ParsedSql parseParameters(const QString &sql);

// True for a plain SQL identifier (letters, digits, '_' and '$', not starting with a digit),
// the only kind the data layer ever places into a statement's text.
bool isPlainIdentifier(const QString &name);

} // namespace kontavo::db
