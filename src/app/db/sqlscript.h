#pragma once

#include <QString>
#include <QStringList>

namespace kontavo::db {

class Connection;

// Splits a script into statements at the terminator, honouring "SET TERM" (procedure and
// trigger bodies carry their own semicolons), quoted texts and comments.
QStringList splitScript(const QString &script);

// Runs the statements of a script in order: schema changes each committed at once, data
// statements in one transaction. Statements go to the server as written: scripts are the
// project's own files, not user input.
void runScript(Connection &connection, const QString &script);

} // namespace kontavo::db
