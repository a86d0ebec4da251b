/*
 * Keeps a Firebird database's schema in step with the program. The steps are SQL scripts listed in
 * a resource manifest for each database kind, numbered from 1 in list order. The table
 * VERSION_ESQUEMA records each applied step by number and name. checkCompatible refuses a database
 * that is newer than the program or whose recorded steps differ from the known names. upgrade runs
 * the missing steps in order, records each one after its script succeeds, and returns how many
 * ran.
 */
#include "app/schema/schema.h"

#include "app/db/connection.h"
#include "app/db/sqlscript.h"

#include <QDateTime>
#include <QFile>

namespace kontavo::schema {

namespace {

QString manifestPath(DatabaseKind kind)
{
    return kind == DatabaseKind::General ? QStringLiteral(":/schema/general.lst")
                                         : QStringLiteral(":/schema/empresa.lst");
}

QVector<Migration> load(DatabaseKind kind)
{
    QFile manifest(manifestPath(kind));
    if (!manifest.open(QIODevice::ReadOnly))
        throw SchemaError(QStringLiteral("El programa no trae el esquema de la base de datos (%1).")
                              .arg(manifest.fileName()));
    QVector<Migration> out;
    const QStringList lines = QString::fromUtf8(manifest.readAll()).split(u'\n');
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        // Blank and '#' lines are skipped. A step's version is its position among the kept lines,
        // so inserting or reordering lines renumbers later steps, and checkCompatible then rejects
        // databases that already have them.
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        QFile file(QStringLiteral(":/schema/") + line);
        if (!file.open(QIODevice::ReadOnly))
            throw SchemaError(QStringLiteral("Falta el archivo de esquema %1.").arg(line));
        // The size is read before the append, so the first step gets version 1.
        out.append({int(out.size()) + 1, line, QString::fromUtf8(file.readAll())});
    }
    return out;
}

void ensureVersionTable(db::Connection &c)
{
    // Firebird's system table of relations tells whether the version table already exists.
    const db::Value exists = c.scalar(QStringLiteral("select count(*) from RDB$RELATIONS "
                                                     "where RDB$RELATION_NAME = 'VERSION_ESQUEMA'"));
    if (exists.toLongLong() > 0)
        return;
    c.exec(QStringLiteral("create table VERSION_ESQUEMA ("
                          " VEES_VERSION integer not null primary key,"
                          " VEES_NOMBRE varchar(200) not null,"
                          " VEES_FECHA timestamp default current_timestamp not null)"));
}

} // namespace

const QVector<Migration> &migrations(DatabaseKind kind)
{
    // Function-local statics load both manifests once, on the first call of either kind. If a load
    // throws SchemaError, the static is not initialised, and the next call tries again.
    static const QVector<Migration> general = load(DatabaseKind::General);
    static const QVector<Migration> company = load(DatabaseKind::Company);
    return kind == DatabaseKind::General ? general : company;
}

int programVersion(DatabaseKind kind)
{
    // The program's version is the number of known steps.
    return int(migrations(kind).size());
}

int installedVersion(db::Connection &connection)
{
    const db::Value exists = connection.scalar(QStringLiteral("select count(*) from RDB$RELATIONS "
                                                              "where RDB$RELATION_NAME = 'VERSION_ESQUEMA'"));
    // A database without the version table counts as version 0, as if no step had run.
    if (exists.toLongLong() == 0)
        return 0;
    // coalesce turns an empty version table into 0 instead of null.
    return connection.scalar(QStringLiteral("select coalesce(max(VEES_VERSION), 0) from VERSION_ESQUEMA")).toInt();
}

void checkCompatible(db::Connection &connection, DatabaseKind kind)
{
    const int installed = installedVersion(connection);
    const int program = programVersion(kind);
    if (installed > program)
        throw SchemaError(QStringLiteral("La base de datos %1 tiene la versión de esquema %2, más nueva que la de "
                                         "este programa (%3). Actualice el programa antes de abrirla.")
                              .arg(connection.settings().database)
                              .arg(installed)
                              .arg(program));
    // A database at version 0 has no recorded steps to compare.
    if (installed == 0)
        return;
    const db::QueryResult applied =
        connection.select(QStringLiteral("select VEES_VERSION, VEES_NOMBRE from VERSION_ESQUEMA order by 1"));
    const QVector<Migration> &known = migrations(kind);
    for (const db::Row &row : applied.rows) {
        const int v = row.value(0).toInt();
        // Each recorded step must exist at its number with the same name. For example, a row (3,
        // "x.sql") requires the third known step to be "x.sql".
        if (v < 1 || v > known.size() || known.at(v - 1).name != row.value(1).toString())
            throw SchemaError(QStringLiteral("La base de datos %1 no corresponde a este programa: el paso de esquema "
                                             "%2 (%3) no es el que el programa conoce.")
                                  .arg(connection.settings().database)
                                  .arg(v)
                                  .arg(row.value(1).toString()));
    }
}

// A migration that starts with this line runs on an attachment of its own (see upgrade).
const QString kOwnAttachment = QStringLiteral("-- On an attachment of its own");

int upgrade(db::Connection &connection, DatabaseKind kind, int upTo)
{
    // The check runs first, so an incompatible database is not touched, not even by creating the
    // version table.
    checkCompatible(connection, kind);
    ensureVersionTable(connection);
    const int installed = installedVersion(connection);
    const QVector<Migration> &all = migrations(kind);
    int ran = 0;
    for (const Migration &m : all) {
        if (m.version <= installed)
            continue;
        // upTo of 0 or less runs every remaining step. With version 2 installed and upTo 4, steps
        // 3 and 4 run.
        if (upTo > 0 && m.version > upTo)
            break;
        try {
            if (m.script.startsWith(kOwnAttachment)) {
                // Nothing compiled by the earlier steps (the commit trigger's procedures) may hold
                // what this one changes: it runs alone, without the database's triggers.
                db::ConnectionSettings settings = connection.settings();
                // The settings are copied before the main connection closes; they are used to open
                // the separate attachment and then to reopen the main one.
                connection.close();
                settings.noDatabaseTriggers = true;
                {
                    db::Connection own;
                    own.open(settings);
                    // The separate connection goes out of scope at the end of this block, before
                    // the main connection is reopened with triggers on.
                    db::runScript(own, m.script);
                }
                settings.noDatabaseTriggers = false;
                connection.open(settings);
            } else {
                db::runScript(connection, m.script);
            }
        } catch (const db::DbError &e) {
            // The database error is wrapped with the step's number and name, keeping its SQL and
            // GDS codes. The failed step is not recorded; steps that ran before it stay recorded.
            throw SchemaError(QStringLiteral("Falló el paso de esquema %1 (%2): %3").arg(m.version).arg(m.name,
                                                                                                       e.message()),
                              e.sqlCode(), e.gdsCode());
        }
        // The step is recorded only after its script has run without error.
        connection.exec(QStringLiteral("insert into VERSION_ESQUEMA (VEES_VERSION, VEES_NOMBRE) values (:V, :N)"),
                        {{QStringLiteral("V"), m.version}, {QStringLiteral("N"), m.name}});
        ++ran;
    }
    return ran;
}

} // namespace kontavo::schema
