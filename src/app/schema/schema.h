#pragma once

#include "app/db/dberror.h"

#include <QString>
#include <QVector>

namespace kontavo::db {
class Connection;
}

namespace kontavo::schema {

// The two kinds of database of an installation.
enum class DatabaseKind { General, Company };

struct Migration
{
    int version;  // position in the manifest, from 1
    QString name; // its file, relative to src/
    QString script;
};

// Every migration of a kind, in the order they are applied (from the embedded manifest).
const QVector<Migration> &migrations(DatabaseKind kind);
int programVersion(DatabaseKind kind);

// Raised when a database cannot be used by this program (newer, or another history).
class SchemaError : public db::DbError
{
public:
    using db::DbError::DbError;
};

// The schema version recorded in a database; 0 for a database with no version table.
int installedVersion(db::Connection &connection);

// Refuses a database this program does not know how to use: newer than the program, or
// whose recorded migrations differ from the program's.
void checkCompatible(db::Connection &connection, DatabaseKind kind);

// Applies the migrations the database lacks, in order, recording each; returns how many ran.
// A second run finds nothing to do. `upTo` stops at that version (0: the program's).
int upgrade(db::Connection &connection, DatabaseKind kind, int upTo = 0);

} // namespace kontavo::schema
