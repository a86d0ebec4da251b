/*
 * Installs and maintains an installation folder, whose connection file names where the databases
 * live. The folder holds a general database listing companies and users, and one database per
 * company under datos/<code>. Installer reads that location once, then opens every database as the
 * server administrator through ownerSettings, so setServerAdministrator must come before any
 * database work. Creating an installation, adding a company or a user and upgrading all follow the
 * same rule: check and open everything first, write second, and undo what was made when a step
 * fails. The grant helpers bring each user's database rights in line with the current schema.
 */
#include "admin/installer.h"

#include "app/core/installation.h"
#include "app/core/password.h"
#include "app/core/stopsignals.h"
#include "app/db/sqltext.h"
#include "app/schema/schema.h"
#include "app/session/errorpath.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QSysInfo>

namespace kontavo::admin {

using db::Connection;
using db::ConnectionSettings;
using db::DbError;
using schema::DatabaseKind;

namespace {

// Module key of the ACCESO_USUARIO rows that setUser replaces as a whole.
const QString kModule = QStringLiteral("CONTABILIDAD");

// Tables whose rows decide who may do what: readable by every user, changed by the admin only.
// The stored balances are written only by the procedures of the voucher lines' triggers and by
// their rebuild, which hold their own grants.
const QStringList kReadOnlyCompanyTables = {
    QStringLiteral("ACCESO_USUARIO"),    QStringLiteral("CONFIGURACION"),
    QStringLiteral("VERSION_ESQUEMA"),   QStringLiteral("AUDITORIA"),
    QStringLiteral("SALDOS_MES_CUENTA"), QStringLiteral("SALDOS_MES_TERCERO"),
    QStringLiteral("SALDOS_MES_CENTRO"), QStringLiteral("SALDOS_MES_ARTICULO")};

// What only the triggers and procedures use, through their own grants: the changes a
// transaction leaves pending for the stored balances, the procedure that notes them, and the
// rebuild's body and its helper, reached only through CHEQUEO_SALDOS_CONTA(_NIIF), which check
// the right.
const QStringList kInternalCompanyObjects = {QStringLiteral("SALDOS_PENDIENTES"), QStringLiteral("ANOTE_SALDO"),
                                             QStringLiteral("REHAGA_SALDOS"), QStringLiteral("SALDOS_AJENOS_RANGO")};

// The role of the program's administrators in a company: the database's own access checks
// let it pass (VALIDE_ACCESO).
const QString kAdministratorRole = QStringLiteral("ADMINISTRADOR_SISTEMA");

// USUARIO.USUA_NOMBRE
constexpr int kUserNameLength = 60;

// Whether a text goes into a column of that length in the databases' character set, ISO8859_1.
bool fitsColumn(const QString &text, int length)
{
    // size() counts UTF-16 units; any character above 0xFF, including both halves of a surrogate
    // pair, falls outside Latin-1 and is refused.
    if (text.size() > length)
        return false;
    for (const QChar ch : text) {
        if (ch.unicode() > 0xFF)
            return false;
    }
    return true;
}

QString sqlText(const QString &text)
{
    // For the few statements that take no parameters (user management); quotes doubled.
    QString quoted = text;
    // Doubling quotes keeps the text a single literal: O'Brien becomes 'O''Brien'.
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

// Folders can be made here when the databases are on this machine, even through a server.
bool foldersAreLocal(const db::DatabaseLocation &location)
{
    // A location without a server is always a path on this machine. Host names compare
    // case-insensitively, so LocalHost counts as local.
    if (!location.isServer())
        return true;
    const QString host = location.host().toLower();
    return host == QStringLiteral("localhost") || host == QStringLiteral("127.0.0.1") ||
           host == QStringLiteral("::1") || host == QSysInfo::machineHostName().toLower();
}

} // namespace

bool isValidCode(const QString &code, int maxLength)
{
    // The pattern is compiled once and accepts ASCII only: A1_b passes, 1A and names with accents
    // fail, and the empty string is refused before the match.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    return !code.isEmpty() && code.size() <= maxLength && re.match(code).hasMatch();
}

// The folder is made absolute and clean so that every derived path and message uses one form.
// Without a connection file the location stays invalid until createInstallation, and
// requireInstallation reports it.
Installer::Installer(const QString &folder) : m_folder(QDir::cleanPath(QDir(folder).absolutePath()))
{
    if (QFileInfo::exists(Installation(m_folder).connectionFile()))
        readLocation();
}

void Installer::setServerAdministrator(const QString &user, const QString &password)
{
    // Kept for ownerSettings; nothing connects until a method opens a database.
    m_adminUser = user;
    m_adminPassword = password;
}

void Installer::readLocation()
{
    QFile f(Installation(m_folder).connectionFile());
    if (!f.open(QIODevice::ReadOnly))
        throw AdminError(QStringLiteral("No se encontró el archivo de conexión con la base de datos."));
    // Read as Latin-1, and the two characters chopped are the \r\n that createInstallation writes
    // after the location.
    QString text = QString::fromLatin1(f.readAll());
    text.chop(2); // the line end, as the application reads it
    m_location = db::DatabaseLocation::parse(text);
    if (!m_location.isValid())
        throw AdminError(QStringLiteral("El archivo %1 no indica la ubicación de las bases de datos.").arg(f.fileName()));
}

QString Installer::generalDatabase() const
{
    // Both names hang from the location's folder; a company's file is datos/<code>/kontavo.fdb.
    return m_location.connectString(QStringLiteral("datos/general.fdb"));
}

QString Installer::companyDatabase(const QString &code) const
{
    return m_location.connectString(QStringLiteral("datos/%1/kontavo.fdb").arg(code));
}

ConnectionSettings Installer::ownerSettings(const QString &database) const
{
    // The password is sent only through a server; for a file location it is left empty and the
    // last flag is set.
    return {database, m_adminUser, m_location.isServer() ? m_adminPassword : QString(), !m_location.isServer()};
}

ConnectionSettings Installer::creationSettings(const QString &database) const
{
    ConnectionSettings s = ownerSettings(database);
    // Only databases being created get m_scratch as their asyncWrites setting; connections to
    // existing databases use ownerSettings unchanged.
    s.asyncWrites = m_scratch;
    return s;
}

bool Installer::databaseExists(const QString &database) const
{
    // A file location needs only the file to exist. Through a server a successful connection is
    // the proof, so any DbError, whatever its cause, counts as absent.
    if (!m_location.isServer())
        return QFileInfo::exists(database);
    try {
        Connection c;
        c.open(ownerSettings(database));
        return true;
    } catch (const DbError &) {
        return false;
    }
}

void Installer::requireInstallation() const
{
    if (!m_location.isValid())
        throw AdminError(QStringLiteral("La carpeta %1 no es una instalación: no tiene el archivo de conexión %2. "
                                        "Créela con kontavo-admin instalar.")
                             .arg(m_folder, QFileInfo(Installation(m_folder).connectionFile()).fileName()));
}

std::unique_ptr<Connection> Installer::open(const QString &database) const
{
    // Checked first so that a folder without a connection file gets the installation message
    // instead of a connection error.
    requireInstallation();
    auto c = std::make_unique<Connection>();
    try {
        c->open(ownerSettings(database));
    } catch (const DbError &e) {
        // The admin is told what is wrong with the file, as the program tells its users.
        const QString explained = explainDatabaseFileError(e.message());
        // Errors with no explanation propagate as the original DbError.
        if (explained.isEmpty())
            throw;
        throw AdminError(explained);
    }
    return c;
}

std::unique_ptr<Connection> Installer::openGeneral() const
{
    return open(generalDatabase());
}

std::unique_ptr<Connection> Installer::openCompany(const QString &code) const
{
    return open(companyDatabase(code));
}

QStringList Installer::companies() const
{
    auto general = openGeneral();
    QStringList out;
    // Codes come sorted, which upgradeAll and setUser rely on for their order of work.
    for (const db::Row &row : general->select(QStringLiteral("select COMP_COD from COMPANIA order by 1")).rows)
        out << row.value(0).toString();
    return out;
}

void Installer::createInstallation(const QString &location)
{
    // Refuses a folder that already has a connection file or a general database, before anything
    // is made.
    const Installation inst(m_folder);
    if (QFileInfo::exists(inst.connectionFile()))
        throw AdminError(QStringLiteral("Ya existe una instalación en %1.").arg(m_folder));
    // An empty location puts the databases in the installation folder itself.
    m_location = db::DatabaseLocation::parse(location.isEmpty() ? m_folder : location);
    if (!m_location.isValid())
        throw AdminError(QStringLiteral("Ubicación de las bases de datos no válida: %1").arg(location));
    if (databaseExists(generalDatabase()))
        throw AdminError(QStringLiteral("Ya existe la base de datos general %1.").arg(generalDatabase()));

    if (!QDir().mkpath(m_folder) || !QDir().mkpath(inst.reportsFolder()))
        throw AdminError(QStringLiteral("No se pudo crear la carpeta %1.").arg(m_folder));
    // On a remote server the data folder cannot be made from here and is left to exist there.
    if (foldersAreLocal(m_location) && !QDir().mkpath(m_location.folder() + QStringLiteral("/datos")))
        throw AdminError(QStringLiteral("No se pudo crear la carpeta de datos en %1.").arg(m_location.folder()));

    Connection general;
    general.create(creationSettings(generalDatabase()));
    try {
        schema::upgrade(general, DatabaseKind::General);
        StopSignals::check(); // a stop leaves no general database, as a failure does
    } catch (...) {
        // The database is dropped on any exception, including a stop, and the exception is
        // rethrown.
        general.dropDatabase();
        throw;
    }
    general.close();

    // The application drops the file's last two characters (its line end).
    QFile cfg(inst.connectionFile());
    // The connection file is written only after the general database is complete, so a failure
    // before this point leaves the folder unrecognised as an installation.
    if (!cfg.open(QIODevice::WriteOnly) || cfg.write(location.isEmpty() ? m_folder.toLocal8Bit() + "\r\n"
                                                                         : location.toLocal8Bit() + "\r\n") < 0)
        throw AdminError(QStringLiteral("No se pudo escribir %1.").arg(cfg.fileName()));
    cfg.close();
    // A new installation always gets a fresh copy of every report project.
    installReportProjects(true);
    QSettings settings(inst.settingsFile(), QSettings::IniFormat);
    // An existing key is left untouched; only a missing one gets the default table's three
    // numbers.
    if (!settings.contains(QStringLiteral("lanzador/tabla_clave"))) {
        const auto t = Installation::defaultScrambleTable();
        settings.setValue(QStringLiteral("lanzador/tabla_clave"),
                          QStringList{QString::number(t[0]), QString::number(t[1]), QString::number(t[2])});
    }
    settings.sync();
}

void Installer::addCompany(const CompanyInfo &company)
{
    // The code becomes part of a folder and a file name, hence the same rule as user codes,
    // limited to 10.
    if (!isValidCode(company.code, 10))
        throw AdminError(QStringLiteral("Código de empresa no válido: \"%1\" (letras, dígitos y _, hasta 10, "
                                        "empezando por letra).")
                             .arg(company.code));
    if (company.name.trimmed().isEmpty())
        throw AdminError(QStringLiteral("Falta el nombre de la empresa."));
    auto general = openGeneral();
    // The schema check comes before any row or file is touched.
    schema::checkCompatible(*general, DatabaseKind::General);
    if (general->scalar(QStringLiteral("select count(*) from COMPANIA where COMP_COD = :C"),
                        {{QStringLiteral("C"), company.code}})
            .toInt() > 0)
        throw AdminError(QStringLiteral("Ya existe la empresa %1.").arg(company.code));
    const QString file = companyDatabase(company.code);
    if (databaseExists(file))
        throw AdminError(QStringLiteral("Ya existe la base de datos %1.").arg(file));

    const QString folder = m_location.folder() + QStringLiteral("/datos/") + company.code;
    // madeFolder records whether this call made the folder, so cleanup removes only what it
    // created.
    const bool madeFolder = foldersAreLocal(m_location) && !QDir(folder).exists();
    if (madeFolder && !QDir().mkpath(folder))
        throw AdminError(QStringLiteral("No se pudo crear la carpeta %1.").arg(folder));

    Connection db;
    try {
        db.create(creationSettings(file));
    } catch (const DbError &e) {
        // On a remote server the likely missing folder is named in the message; a local failure
        // rethrows unchanged.
        if (madeFolder)
            QDir(folder).removeRecursively();
        if (!foldersAreLocal(m_location))
            throw AdminError(QStringLiteral("%1\nCree la carpeta %2 en el servidor %3 y repita la orden.")
                                 .arg(e.message(), folder, m_location.host()));
        throw;
    }
    try {
        // One step of the schema at a time: a stop signal waits for one step at most, and
        // undoes the company below as a failure does.
        for (int version = 1; version <= schema::programVersion(DatabaseKind::Company); ++version) {
            StopSignals::check();
            schema::upgrade(db, DatabaseKind::Company, version);
        }
        StopSignals::check();
        // Each key is module|category|property. Update-or-insert matching on all three lets these
        // writes replace values a schema step already stored.
        const QList<QPair<QString, QString>> values = {
            {QStringLiteral("GENERAL|GENERAL|NOMBRE COMPANIA"), company.name},
            {QStringLiteral("GENERAL|GENERAL|DIRECCION COMPANIA"), company.address},
            {QStringLiteral("GENERAL|GENERAL|CIUDAD COMPANIA"), company.city},
            {QStringLiteral("CONTABILIDAD|GENERAL|NIT COMPANIA"), company.nit},
        };
        for (const auto &v : values) {
            const QStringList key = v.first.split(u'|');
            db.exec(QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, "
                                   "CONF_VALOR) values (:M, :C, :P, :V) matching (CONF_MODULO, CONF_CATEGORIA, "
                                   "CONF_PROPIEDAD)"),
                    {{QStringLiteral("M"), key[0]}, {QStringLiteral("C"), key[1]}, {QStringLiteral("P"), key[2]},
                     {QStringLiteral("V"), v.second}});
        }
        // The general row comes last and inside the try, so the company is listed only once its
        // database is complete. An empty header falls back to the name.
        general->exec(QStringLiteral("insert into COMPANIA (COMP_COD, COM_NOMBRE, COMP_NIT, COMP_DV, COMP_DIR, "
                                     "COMP_TELS, COMP_ENCABEZADO) values (:COD, :NOM, :NIT, :DV, :DIR, :TEL, :ENC)"),
                      {{QStringLiteral("COD"), company.code},
                       {QStringLiteral("NOM"), company.name},
                       {QStringLiteral("NIT"), company.nit},
                       {QStringLiteral("DV"), company.dv},
                       {QStringLiteral("DIR"), company.address},
                       {QStringLiteral("TEL"), company.phones},
                       {QStringLiteral("ENC"), company.header.isEmpty() ? company.name : company.header}});
    } catch (...) {
        // A half-made company leaves nothing behind: no database, no folder, no row.
        try {
            // A failed drop is ignored so that the original exception, not the cleanup's, reaches
            // the caller.
            db.dropDatabase();
        } catch (const DbError &) {
        }
        if (madeFolder)
            QDir(folder).removeRecursively();
        throw;
    }
}

void Installer::grantCompanyUser(Connection &company, const QString &user, bool administrator) const
{
    // Names are pasted into the statements, so only plain identifiers pass, for the user here and
    // for every object below.
    if (!db::isPlainIdentifier(user))
        throw AdminError(QStringLiteral("Usuario no válido: %1").arg(user));
    const db::QueryResult tables = company.select(QStringLiteral(
        "select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1"));
    // Every user table gets full rights, except the internal ones (skipped), the read-only ones
    // (select) and USUARIO (select plus an update of the period columns).
    for (const db::Row &row : tables.rows) {
        const QString table = row.value(0).toString();
        if (!db::isPlainIdentifier(table) || kInternalCompanyObjects.contains(table))
            continue;
        QString privileges = QStringLiteral("select, insert, update, delete");
        if (kReadOnlyCompanyTables.contains(table))
            privileges = QStringLiteral("select");
        else if (table == QStringLiteral("USUARIO"))
            privileges = QStringLiteral("select, update (USER_ANOCNT, USER_PERCNT)"); // only the session's period
        company.exec(QStringLiteral("grant %1 on %2 to user \"%3\"").arg(privileges, table, user));
    }
    const db::QueryResult procedures = company.select(
        QStringLiteral("select trim(RDB$PROCEDURE_NAME) from RDB$PROCEDURES where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    for (const db::Row &row : procedures.rows) {
        const QString procedure = row.value(0).toString();
        if (!db::isPlainIdentifier(procedure))
            continue;
        // A procedure that became internal is taken back from users of an older schema.
        company.exec((kInternalCompanyObjects.contains(procedure)
                          ? QStringLiteral("revoke execute on procedure %1 from user \"%2\"")
                          : QStringLiteral("grant execute on procedure %1 to user \"%2\""))
                         .arg(procedure, user));
    }
    const db::QueryResult exceptions = company.select(
        QStringLiteral("select trim(RDB$EXCEPTION_NAME) from RDB$EXCEPTIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    for (const db::Row &row : exceptions.rows) {
        if (db::isPlainIdentifier(row.value(0).toString()))
            company.exec(QStringLiteral("grant usage on exception %1 to user \"%2\"").arg(row.value(0).toString(), user));
    }
    const db::QueryResult sequences = company.select(
        QStringLiteral("select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    for (const db::Row &row : sequences.rows) {
        if (db::isPlainIdentifier(row.value(0).toString()))
            company.exec(QStringLiteral("grant usage on sequence %1 to user \"%2\"").arg(row.value(0).toString(), user));
    }
    // The role is revoked from non-administrators, so clearing the flag also takes the role away.
    company.exec((administrator ? QStringLiteral("grant %1 to user \"%2\"")
                                : QStringLiteral("revoke %1 from user \"%2\""))
                     .arg(kAdministratorRole, user));
}

void Installer::grantGeneralUser(Connection &general, const QString &user) const
{
    if (!db::isPlainIdentifier(user))
        throw AdminError(QStringLiteral("Usuario no válido: %1").arg(user));
    // Three tables only; users get no rights on anything else in the general database.
    general.exec(QStringLiteral("grant select on COMPANIA to user \"%1\"").arg(user));
    general.exec(QStringLiteral("grant select on VERSION_ESQUEMA to user \"%1\"").arg(user));
    // Users read the user list and stamp their own connection day, nothing more. Firebird grants
    // select on whole tables only: through a server the table keeps no password hash (the
    // trigger USUARIO_CLAVE_BIU), so there is none to read.
    general.exec(QStringLiteral("grant select, update (FECCON) on USUARIO to user \"%1\"").arg(user));
}

void Installer::setUser(const UserInfo &info)
{
    if (!isValidCode(info.code, 10))
        throw AdminError(QStringLiteral("Código de usuario no válido: \"%1\" (letras, dígitos y _, hasta 10, "
                                        "empezando por letra).")
                             .arg(info.code));
    // Upper case is what all tables and grants store, so ana and ANA are the same user.
    const QString code = info.code.toUpper(); // database user names are case-insensitive
    if (code == QStringLiteral("SYSDBA"))
        throw AdminError(QStringLiteral("SYSDBA es el administrador del servidor, no un usuario del programa."));
    if (info.name.trimmed().isEmpty())
        throw AdminError(QStringLiteral("Falta el nombre del usuario."));
    // The trimmed name is what gets stored, so the length and Latin-1 checks apply to it.
    if (!fitsColumn(info.name.trimmed(), kUserNameLength))
        throw AdminError(QStringLiteral("Nombre de usuario no válido: \"%1\" (hasta %2 caracteres, sin símbolos "
                                        "fuera del alfabeto latino).")
                             .arg(info.name.trimmed())
                             .arg(kUserNameLength));
    if (info.password.isEmpty())
        throw AdminError(QStringLiteral("Falta la clave del usuario."));
    // A password the launcher's scramble table cannot encode is refused here, before any write.
    if (!scramblePassword(info.password, Installation(m_folder).scrambleTable()))
        throw AdminError(QStringLiteral("La clave contiene caracteres que el lanzador no puede transmitir."));

    auto general = openGeneral();
    schema::checkCompatible(*general, DatabaseKind::General);
    QStringList targets = info.companies;
    const QStringList known = companies();
    // An empty company list means every company.
    if (targets.isEmpty())
        targets = known;
    // Every database is opened before anything is written: one busy or damaged company
    // leaves the user nowhere rather than half made.
    std::vector<std::unique_ptr<Connection>> companyDbs;
    for (const QString &c : targets) {
        if (!known.contains(c))
            throw AdminError(QStringLiteral("No existe la empresa %1.").arg(c));
        companyDbs.push_back(openCompany(c));
        schema::checkCompatible(*companyDbs.back(), DatabaseKind::Company);
    }

    // The companies first and the general database last: the user can log in only once
    // the general database holds it, so a failure midway never leaves a usable half.
    const QDate today = QDate::currentDate();
    // The period is stored zero-based: a user created in March starts on year and period 2.
    for (const auto &company : companyDbs) {
        // A new user starts on the current month; an existing one keeps the period it left.
        if (company->scalar(QStringLiteral("select count(*) from USUARIO where USER_COD = :C"),
                            {{QStringLiteral("C"), code}})
                .toInt() == 0) {
            company->exec(QStringLiteral("insert into USUARIO (USER_COD, USER_ANOCNT, USER_PERCNT) values (:C, :A, :P)"),
                          {{QStringLiteral("C"), code},
                           {QStringLiteral("A"), QString::number(today.year())},
                           {QStringLiteral("P"), today.month() - 1}});
        }
        // The module's access rows are deleted and rewritten from info.options, so an option left
        // out is taken away.
        company->exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = :C and ACUS_MODULO = :M"),
                      {{QStringLiteral("C"), code}, {QStringLiteral("M"), kModule}});
        for (int option : info.options) {
            company->exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) "
                                         "values (:C, :M, :O, 'S')"),
                          {{QStringLiteral("C"), code}, {QStringLiteral("M"), kModule}, {QStringLiteral("O"), option}});
        }
        grantCompanyUser(*company, code, info.administrator);
    }

    // Only a server keeps database users; a file location uses the hashed password stored below.
    if (m_location.isServer()) {
        // User management takes no parameters: the name is checked above, the password quoted.
        general->exec(QStringLiteral("create or alter user \"%1\" password %2 using plugin Srp")
                          .arg(code, sqlText(info.password)));
    }
    // Update-or-insert matching on the code creates a new user and edits an existing one alike,
    // refreshing the name, flag and password hash.
    general->exec(QStringLiteral("update or insert into USUARIO (USUA_COD, USUA_NOMBRE, USUA_ADMIN, USUA_CLAVE) "
                                 "values (:C, :N, :A, :H) matching (USUA_COD)"),
                  {{QStringLiteral("C"), code},
                   {QStringLiteral("N"), info.name.trimmed()},
                   {QStringLiteral("A"), info.administrator ? QStringLiteral("S") : QStringLiteral("N")},
                   {QStringLiteral("H"), hashPassword(info.password)}});
    grantGeneralUser(*general, code);
}

QStringList Installer::installReportProjects(bool replace)
{
    // The target folder is made if missing, so this works before any project exists.
    const QString target = Installation(m_folder).reportsFolder();
    if (!QDir().mkpath(target))
        throw AdminError(QStringLiteral("No se pudo crear la carpeta %1.").arg(target));
    QStringList written;
    // Iterates the projects bundled as resources under :/reportes.
    QDirIterator it(QStringLiteral(":/reportes"));
    while (it.hasNext()) {
        const QString source = it.next();
        const QString destination = target + u'/' + it.fileName();
        if (QFileInfo::exists(destination)) {
            // Without replace, existing files are kept and left out of the returned list.
            if (!replace)
                continue;
            QFile::remove(destination);
        }
        if (!QFile::copy(source, destination))
            throw AdminError(QStringLiteral("No se pudo escribir %1.").arg(destination));
        // The copy gets write access for the owner and read access for the rest, so it can later
        // be removed and replaced.
        QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        written << it.fileName();
    }
    return written;
}

QStringList Installer::upgradeAll()
{
    // Without this check the report step would make a reports folder in a folder that is no
    // installation.
    requireInstallation(); // before the report projects make any folder
    QStringList report;
    // Existing projects are kept; only missing ones are installed and reported.
    const QStringList projects = installReportProjects(false);
    if (!projects.isEmpty())
        report << QStringLiteral("Informes instalados: %1").arg(projects.join(QStringLiteral(", ")));
    auto general = openGeneral();
    // Every database is opened first, so that a busy one stops the upgrade before any step.
    const QStringList codes = companies();
    std::vector<std::unique_ptr<Connection>> companyDbs;
    for (const QString &code : codes)
        companyDbs.push_back(openCompany(code));
    // The general database is upgraded only once every company has opened.
    const int g = schema::upgrade(*general, DatabaseKind::General);
    report << QStringLiteral("%1: %2 pasos aplicados, versión %3")
                  .arg(generalDatabase())
                  .arg(g)
                  .arg(schema::installedVersion(*general));
    const db::QueryResult users = general->select(QStringLiteral("select USUA_COD, USUA_ADMIN from USUARIO"));
    QStringList administrators;
    // Every user's general grants are renewed, and the USUA_ADMIN flag decides which users get the
    // administrator role in each company.
    for (const db::Row &row : users.rows) {
        grantGeneralUser(*general, row.value(0).toString());
        if (row.value(1).toString() == QStringLiteral("S"))
            administrators << row.value(0).toString();
    }
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const QString &code = codes.at(i);
        Connection &company = *companyDbs.at(size_t(i));
        const int n = schema::upgrade(company, DatabaseKind::Company);
        // Grants are renewed only when steps were applied; a company already current keeps its
        // users' rights as they are.
        if (n > 0) {
            // New tables and procedures reach the company's users.
            for (const db::Row &row : company.select(QStringLiteral("select USER_COD from USUARIO")).rows)
                grantCompanyUser(company, row.value(0).toString(), administrators.contains(row.value(0).toString()));
        }
        report << QStringLiteral("%1: %2 pasos aplicados, versión %3")
                      .arg(companyDatabase(code))
                      .arg(n)
                      .arg(schema::installedVersion(company));
    }
    return report;
}

} // namespace kontavo::admin
