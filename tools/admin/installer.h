#pragma once

#include "app/db/connection.h"
#include "app/db/location.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <vector>

namespace kontavo::admin {

struct CompanyInfo
{
    QString code; // folder name under datos/ and COMP_COD
    QString name;
    QString nit;
    QString dv;
    QString address;
    QString city;
    QString phones;
    QString header;
};

struct UserInfo
{
    QString code; // also the database user name
    QString name;
    QString password;
    bool administrator = false;
    QStringList companies; // empty: every company of the installation
    QList<int> options;    // access options of the accounting module granted to the user
};

// Raised for anything the admin asked that cannot be done; the message is for the user.
class AdminError : public db::DbError
{
public:
    using db::DbError::DbError;
};

// Makes and keeps an installation: the general database under <location>/datos, one database
// per company under <location>/datos/<company>, their schema, users and grants.
class Installer
{
public:
    // `folder` is the installation folder (settings, connection file, logs). The database
    // location comes from its conexion.cfg, or is `location` when creating.
    explicit Installer(const QString &folder);

    // Through a server, creating databases and users needs the server's administrator.
    void setServerAdministrator(const QString &user, const QString &password);

    // A new installation: folder, settings, connection file and the general database.
    void createInstallation(const QString &location = QString());
    // Databases created from now on skip the flush at every commit: only for the scratch
    // installations of tests and benchmarks, never for one that keeps books.
    void setScratch(bool scratch) { m_scratch = scratch; }
    void addCompany(const CompanyInfo &company);
    void setUser(const UserInfo &user);
    // Brings every database of the installation to the program's schema; one line per database.
    QStringList upgradeAll();

    const QString &folder() const { return m_folder; }
    const db::DatabaseLocation &location() const { return m_location; }
    QString generalDatabase() const;
    QString companyDatabase(const QString &code) const;

    std::unique_ptr<db::Connection> openGeneral() const;
    std::unique_ptr<db::Connection> openCompany(const QString &code) const;
    QStringList companies() const;

    // Writes the report projects the program ships into contabilidad/Reportes; existing
    // files are kept unless `replace` (a user may have adjusted a layout). Returns the names written.
    QStringList installReportProjects(bool replace);

private:
    void readLocation();
    // Refuses a folder without a connection file before anything is made in it.
    void requireInstallation() const;
    std::unique_ptr<db::Connection> open(const QString &database) const;
    db::ConnectionSettings ownerSettings(const QString &database) const;
    db::ConnectionSettings creationSettings(const QString &database) const;
    bool databaseExists(const QString &database) const;
    // The user's grants in a company; an administrator also gets the administrators' role.
    void grantCompanyUser(db::Connection &company, const QString &user, bool administrator) const;
    void grantGeneralUser(db::Connection &general, const QString &user) const;

    QString m_folder;
    db::DatabaseLocation m_location;
    QString m_adminUser = QStringLiteral("SYSDBA");
    QString m_adminPassword;
    bool m_scratch = false;
};

// Valid codes: letters, digits and '_', starting with a letter; they become folder and
// database user names, so nothing else may pass.
bool isValidCode(const QString &code, int maxLength);

} // namespace kontavo::admin
