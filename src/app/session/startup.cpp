/*
 * Opens a session in two steps that the main window calls in order: connect opens the company and
 * general databases and stamps the user's connection date, then login reads the user, company and
 * period from them. The launch arguments supply user, company, scrambled password and, optionally,
 * the location; otherwise ubicaciondb reads the connection file. Failures go to ENoManejada and
 * become an Outcome: a failed connect asks for a retry, while a failed login ends the program.
 * clearConnectionStamp undoes connect's stamp when the main window closes.
 */
#include "app/session/startup.h"

#include "app/core/password.h"
#include "app/db/location.h"
#include "app/schema/schema.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"

#include <QDate>
#include <QFile>

namespace kontavo {

namespace {
const QString kGeneral = QStringLiteral("GENERAL");
constexpr int kLongitudUsuario = 10; // USUARIO.USUA_COD
// The server's own words for a refused login, so that both modes read the same.
const QString kLoginRefused = QStringLiteral(
    "Your user name and password are not defined. Ask your database administrator to set up a Firebird login.");
} // namespace

Startup::Startup(Tfdm &dm, Tfdmcnt &cnt, const LaunchArguments &args) : m_dm(dm), m_cnt(cnt), m_args(args) {}

QString Startup::ubicaciondb()
{
    // A location given on the command line wins over the connection file.
    if (!m_args.location().isEmpty())
        return m_args.location();
    QFile f(m_dm.installation().connectionFile());
    if (!f.open(QIODevice::ReadOnly)) {
        m_dm.mostrar_error(QStringLiteral("No se encontró el archivo de conexión con la base de datos."));
        return QString();
    }
    QString text = QString::fromLocal8Bit(f.readAll());
    // The last two characters are dropped whatever they are; a file of two characters or fewer
    // gives an empty location.
    text.chop(2);
    return text;
}

void Startup::checkEmbeddedPassword(const db::ConnectionSettings &general, const QString &password)
{
    // The embedded engine accepts any password, so the module checks it against the salted
    // hash kept for the user; an unknown user is refused in the same words. The hash is read
    // as the file's owner: a user without grants could not read it, and embedded mode gives
    // no more than access to the file already does.
    // A code longer than the column is nobody's: refused in the same words, not as a
    // truncated parameter.
    if (m_dm.usuario.size() > kLongitudUsuario)
        throw db::DbError(kLoginRefused);
    // The owner connection copies the general settings, so it reaches general.fdb in the same
    // mode; only the user and password change.
    db::ConnectionSettings owner = general;
    owner.user = QStringLiteral("SYSDBA");
    owner.password.clear();
    db::Connection check;
    check.open(owner);
    const db::Value hash = check.scalar(QStringLiteral("select USUA_CLAVE from USUARIO where USUA_COD = :U"),
                                        {{QStringLiteral("U"), m_dm.usuario}});
    // Closed right after the one read, so the owner session does not stay open for the rest of the
    // login.
    check.close();
    if (!verifyPassword(hash.toString(), password))
        throw db::DbError(kLoginRefused);
}

Startup::Outcome Startup::connect()
{
    if (!m_args.valid()) {
        m_dm.mostrar_error(
            QStringLiteral("Acceso no permitido. Ingrese al módulo principal especificando un usuario válido."));
        return Outcome::Exit;
    }
    m_dm.usuario = m_args.user().toUpper(); // database user names are case-insensitive
    const QString password = unscramblePassword(m_args.scrambledPassword(), m_dm.installation().scrambleTable());
    const db::DatabaseLocation location = db::DatabaseLocation::parse(ubicaciondb());
    try {
        // Company database datos/<company>/kontavo.fdb, general database datos/general.fdb, both
        // with the same user and password; the mode is embedded when the location names no server.
        db::ConnectionSettings company{location.connectString(QStringLiteral("datos/%1/kontavo.fdb").arg(m_args.company())),
                                       m_dm.usuario, password, !location.isServer()};
        db::ConnectionSettings general = company;
        general.database = location.connectString(QStringLiteral("datos/general.fdb"));
        // Nothing of the company is read before the password has been checked.
        if (general.embedded)
            checkEmbeddedPassword(general, password);

        // Each connection is closed before it is opened, so a retry starts from a closed
        // connection.
        m_dm.kontavo().close();
        m_dm.kontavo().open(company);
        // The schema is checked before the configuration is loaded, so an incompatible database is
        // refused before any setting is read from it.
        schema::checkCompatible(m_dm.kontavo(), schema::DatabaseKind::Company);
        m_dm.cargue_configuracion();
        const db::Value revision = m_dm.kontavo().scalar(QStringLiteral("select REVI_FECHA from REVISION"));
        m_revision = revision.toString();

        m_dm.conGeneral().close();
        m_dm.conGeneral().open(general);
        schema::checkCompatible(m_dm.conGeneral(), schema::DatabaseKind::General);
        // The stamp is today's date; clearConnectionStamp later removes it only if it still holds
        // today.
        m_dm.conGeneral().exec(QStringLiteral("update USUARIO set FECCON = :HOY where USUA_COD = :U"),
                               {{QStringLiteral("HOY"), QDate::currentDate()}, {QStringLiteral("U"), m_dm.usuario}});
    } catch (const std::exception &e) {
        // No half session: whatever was opened is closed again before the next try.
        try {
            // A database error raised while closing is swallowed, so the error reported is the one
            // that made connect fail.
            m_dm.conGeneral().close();
            m_dm.kontavo().close();
        } catch (const db::DbError &) {
        }
        m_dm.ENoManejada(e);
        return Outcome::Retry;
    }
    return Outcome::LoggedIn;
}

Startup::Outcome Startup::login()
{
    try {
        db::Connection &general = m_dm.conGeneral();
        const QVariantHash user{{QStringLiteral("U"), m_dm.usuario}};
        // Only the value S makes the user an administrator.
        m_dm.administrador =
            general.scalar(QStringLiteral("select USUA_ADMIN from USUARIO where USUA_COD = :U"), user).toString() ==
            QStringLiteral("S");
        m_dm.nombre_usuario = m_dm.valide_usuario(m_dm.usuario);

        const db::QueryResult c = general.select(
            QStringLiteral("select COM_NOMBRE, COMP_DIR, COMP_TELS, COMP_ENCABEZADO, COMP_LOGO from COMPANIA "
                           "where COMP_COD = :C"),
            {{QStringLiteral("C"), m_args.company()}});
        // Reset first, so a company code with no row keeps only its code and empty details.
        m_dm.compania = CompanyInfo();
        m_dm.compania.code = m_args.company();
        if (!c.rows.isEmpty()) {
            const db::Row &r = c.rows.first();
            m_dm.compania.name = r[0].toString();
            m_dm.compania.address = r[1].toString();
            m_dm.compania.phones = r[2].toString();
            m_dm.compania.header = r[3].toString();
            m_dm.compania.logo = r[4].toByteArray();
        }

        // The current colour is passed as the fallback for each colour setting.
        m_dm.color_ventana = rgbFromConfigColour(
            m_dm.configuracion(Tfdm::kModule, kGeneral, QStringLiteral("COLOR VENTANA PRINCIPAL")), m_dm.color_ventana);
        m_dm.color_modulo = rgbFromConfigColour(
            m_dm.configuracion(Tfdm::kModule, kGeneral, QStringLiteral("COLOR FINAL VENTANA PRINCIPAL")),
            m_dm.color_modulo);

        // An unknown user ends the program, although the flag, company and colours above are
        // already filled.
        if (m_dm.nombre_usuario.isEmpty()) {
            m_dm.mostrar_error(QStringLiteral("Usuario no registrado."));
            return Outcome::Exit;
        }
        // Period and branch come from the company database; a user without a row there also ends
        // the program.
        const db::QueryResult session = m_dm.kontavo().select(
            QStringLiteral("select USER_ANOCNT, USER_PERCNT, SUCU_ID from USUARIO where USER_COD = :U"), user);
        if (session.rows.isEmpty()) {
            m_dm.mostrar_error(QStringLiteral("Nombre de usuario incorrecto"));
            return Outcome::Exit;
        }
        const db::Row &s = session.rows.first();
        m_dm.sucursal = s[2].toInt();
        const QString year = s[0].toString().trimmed();
        // A blank year falls back to the current calendar year.
        m_cnt.setPeriod(year.isEmpty() ? QString::number(QDate::currentDate().year()) : year, s[1].toInt());
        m_companyName = m_dm.configuracion(kGeneral, kGeneral, QStringLiteral("NOMBRE COMPANIA"));
    } catch (const std::exception &e) {
        m_dm.ENoManejada(e);
        // Unlike connect, any failure here ends the program instead of offering a retry.
        return Outcome::Exit;
    }
    return Outcome::LoggedIn;
}

void Startup::clearConnectionStamp(Tfdm &dm)
{
    db::Connection &general = dm.conGeneral();
    // Nothing is done when the general connection is closed, as after a failed connect.
    if (!general.isOpen())
        return;
    try {
        const QVariantHash p{{QStringLiteral("HOY"), QDate::currentDate()}, {QStringLiteral("U"), dm.usuario}};
        // Cleared only while it still holds today's date for this user; a stamp from another day
        // stays.
        if (general.scalar(QStringLiteral("select count(USUA_COD) from USUARIO where FECCON = :HOY and USUA_COD = :U"), p)
                .toInt() == 1)
            general.exec(QStringLiteral("update USUARIO set FECCON = null where USUA_COD = :U"),
                         {{QStringLiteral("U"), dm.usuario}});
    } catch (const db::DbError &e) {
        dm.ENoManejada(e);
    }
}

} // namespace kontavo
