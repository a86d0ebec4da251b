// kontavo-admin: makes and keeps installations of the accounting module.
#include "admin/demo.h"
#include "admin/installer.h"
#include "app/core/installation.h"
#include "app/core/password.h"
#include "app/core/stopsignals.h"
#include "app/db/connection.h"
#include "app/schema/schema.h"

#include <QCoreApplication>
#include <QMap>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

using namespace kontavo;
using namespace kontavo::admin;

namespace {

// The only list of commands and options for the user; run prints it for --help or -h with status
// 0, and with status 2 when no argument is given at all.
const char *kHelp = R"(Uso: kontavo-admin ORDEN [argumentos]

Órdenes (entre paréntesis, su nombre en inglés):
  instalar CARPETA [--ubicacion UBIC]                          (init)
      Crea una instalación en CARPETA con la base de datos general. UBIC es la ubicación de
      las bases de datos: una carpeta local (por omisión, la misma CARPETA) o
      servidor:/carpeta o servidor/puerto:/carpeta para trabajar con un servidor Firebird.
  empresa CARPETA CODIGO --nombre NOMBRE [--nit NIT --dv D --direccion DIR --ciudad C
          --telefonos T --encabezado E]                         (company)
      Agrega una empresa: su base de datos, su esquema y su configuración inicial.
  usuario CARPETA CODIGO --nombre NOMBRE [--clave CLAVE | --clave-stdin] [--admin]
          [--empresas A,B] [--opciones 10,11,30]                (user)
      Crea o cambia un usuario. Sin --empresas, en todas las empresas. Con un servidor,
      también lo crea en el servidor (el usuario de la base de datos es el del programa).
  clave CARPETA CLAVE                                           (scramble)
      Imprime la clave revuelta que el lanzador pasa en la línea de órdenes.
  actualizar CARPETA                                            (upgrade)
      Lleva todas las bases de datos de la instalación al esquema de este programa.
  demo CARPETA                                                  (demo)
      Crea la instalación de demostración, con su empresa, sus usuarios y un año de comprobantes.

Con un servidor, el administrador del servidor se toma de las variables de entorno
KONTAVO_ADMIN_USER (por omisión SYSDBA) y KONTAVO_ADMIN_PASSWORD.
)";

// English command names are translated to the Spanish ones that run tests; any other word passes
// through unchanged, so "demo", which is the same in both languages, needs no entry.
const QMap<QString, QString> kAliases = {{QStringLiteral("init"), QStringLiteral("instalar")},
                                         {QStringLiteral("company"), QStringLiteral("empresa")},
                                         {QStringLiteral("user"), QStringLiteral("usuario")},
                                         {QStringLiteral("scramble"), QStringLiteral("clave")},
                                         {QStringLiteral("upgrade"), QStringLiteral("actualizar")}};

// Splits the words after the command into positional values and --name options. A name in kFlags
// stands alone; any other --name takes the next word as its value, even one starting with "--".
// For "X --nombre Ana --admin Y": positional [X, Y], options nombre=Ana, admin=1. A repeated
// option keeps its last value.
class Args
{
public:
    explicit Args(const QStringList &args)
    {
        for (int i = 0; i < args.size(); ++i) {
            const QString &a = args.at(i);
            if (a.startsWith(QStringLiteral("--"))) {
                const QString name = a.mid(2);
                if (kFlags.contains(name)) {
                    m_options.insert(name, QStringLiteral("1"));
                } else {
                    // A valued option as the last word has nothing to take, so it is refused
                    // rather than stored empty.
                    if (i + 1 >= args.size())
                        throw AdminError(QStringLiteral("Falta el valor de %1.").arg(a));
                    m_options.insert(name, args.at(++i));
                }
            } else {
                m_positional << a;
            }
        }
    }
    // Index 0 is the installation folder and index 1 the code or password, because the command
    // word was removed before construction.
    QString positional(int i, const QString &what) const
    {
        if (i >= m_positional.size())
            throw AdminError(QStringLiteral("Falta %1. Vea kontavo-admin --help.").arg(what));
        return m_positional.at(i);
    }
    // An absent option yields an empty string, which callers pass on as "not given" (for example
    // an empty location in createInstallation).
    QString option(const QString &name) const { return m_options.value(name); }
    bool flag(const QString &name) const { return m_options.contains(name); }
    // Only option names are checked; flags must be listed too, and extra positional words are
    // never refused.
    void allow(const QStringList &names) const
    {
        for (auto it = m_options.cbegin(); it != m_options.cend(); ++it) {
            if (!names.contains(it.key()))
                throw AdminError(QStringLiteral("Opción desconocida: --%1").arg(it.key()));
        }
    }

private:
    const QStringList kFlags = {QStringLiteral("admin"), QStringLiteral("clave-stdin")};
    QStringList m_positional;
    QMap<QString, QString> m_options;
};

// Turns "10, 11,,30" into [10, 11, 30]: empty pieces are skipped and each piece is trimmed. An
// empty text gives an empty list; a non-number or a negative value throws.
QList<int> parseOptions(const QString &text)
{
    QList<int> out;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = part.trimmed().toInt(&ok);
        if (!ok || v < 0)
            throw AdminError(QStringLiteral("Opción de acceso no válida: %1").arg(part));
        out << v;
    }
    return out;
}

// The server administrator comes from the environment; an unset or empty KONTAVO_ADMIN_USER falls
// back to SYSDBA, and the password may stay empty.
Installer makeInstaller(const QString &folder)
{
    Installer installer(folder);
    const QString user = qEnvironmentVariable("KONTAVO_ADMIN_USER");
    installer.setServerAdministrator(user.isEmpty() ? QStringLiteral("SYSDBA") : user,
                                     qEnvironmentVariable("KONTAVO_ADMIN_PASSWORD"));
    return installer;
}

// Returns the exit status on success; every failure leaves as an exception for main to report.
int run(const QStringList &argv, QTextStream &out)
{
    if (argv.isEmpty() || argv.first() == QStringLiteral("--help") || argv.first() == QStringLiteral("-h")) {
        out << QString::fromUtf8(kHelp);
        return argv.isEmpty() ? 2 : 0;
    }
    const QString command = kAliases.value(argv.first(), argv.first());
    const Args args(argv.mid(1));
    // The folder is read before the command is checked, so an unknown command given without a
    // folder reports the missing folder, not the unknown command.
    const QString folder = args.positional(0, QStringLiteral("la carpeta de la instalación"));

    if (command == QStringLiteral("instalar")) {
        args.allow({QStringLiteral("ubicacion")});
        Installer installer = makeInstaller(folder);
        installer.createInstallation(args.option(QStringLiteral("ubicacion")));
        out << "Instalación creada en " << installer.folder() << "; base de datos general "
            << installer.generalDatabase() << "\n";
    } else if (command == QStringLiteral("empresa")) {
        args.allow({QStringLiteral("nombre"), QStringLiteral("nit"), QStringLiteral("dv"),
                    QStringLiteral("direccion"), QStringLiteral("ciudad"), QStringLiteral("telefonos"),
                    QStringLiteral("encabezado")});
        CompanyInfo c;
        c.code = args.positional(1, QStringLiteral("el código de la empresa"));
        c.name = args.option(QStringLiteral("nombre"));
        c.nit = args.option(QStringLiteral("nit"));
        c.dv = args.option(QStringLiteral("dv"));
        c.address = args.option(QStringLiteral("direccion"));
        c.city = args.option(QStringLiteral("ciudad"));
        c.phones = args.option(QStringLiteral("telefonos"));
        c.header = args.option(QStringLiteral("encabezado"));
        Installer installer = makeInstaller(folder);
        installer.addCompany(c);
        out << "Empresa " << c.code << " creada en " << installer.companyDatabase(c.code) << "\n";
    } else if (command == QStringLiteral("usuario")) {
        args.allow({QStringLiteral("nombre"), QStringLiteral("clave"), QStringLiteral("clave-stdin"),
                    QStringLiteral("admin"), QStringLiteral("empresas"), QStringLiteral("opciones")});
        UserInfo u;
        u.code = args.positional(1, QStringLiteral("el código del usuario"));
        u.name = args.option(QStringLiteral("nombre"));
        u.password = args.option(QStringLiteral("clave"));
        // --clave-stdin is read after --clave, so when both are given the line from standard input
        // wins.
        if (args.flag(QStringLiteral("clave-stdin"))) {
            std::string line;
            // Nothing is open yet: Ctrl+C at the prompt ends the program as it always has.
            StopSignals::unblock();
            std::getline(std::cin, line);
            // Signals are blocked again before the Installer opens anything, so a stop from here
            // on is handled between units of work.
            StopSignals::block();
            u.password = QString::fromStdString(line);
        }
        u.administrator = args.flag(QStringLiteral("admin"));
        // No --empresas gives an empty list, which UserInfo takes as every company of the
        // installation.
        u.companies = args.option(QStringLiteral("empresas")).split(u',', Qt::SkipEmptyParts);
        u.options = parseOptions(args.option(QStringLiteral("opciones")));
        Installer installer = makeInstaller(folder);
        installer.setUser(u);
        out << "Usuario " << u.code.toUpper() << " guardado.\n";
    } else if (command == QStringLiteral("clave")) {
        args.allow({});
        const QString clear = args.positional(1, QStringLiteral("la clave"));
        // Needs no database: only the installation's scramble table. An empty result means some
        // character cannot be carried by the launcher.
        const auto scrambled = scramblePassword(clear, Installation(folder).scrambleTable());
        if (!scrambled)
            throw AdminError(
                QStringLiteral("La clave contiene caracteres que el lanzador no puede transmitir."));
        // Quoted so the printed value can be pasted as a single command-line argument.
        out << shellQuote(*scrambled) << "\n";
    } else if (command == QStringLiteral("actualizar")) {
        args.allow({});
        Installer installer = makeInstaller(folder);
        for (const QString &line : installer.upgradeAll())
            out << line << "\n";
    } else if (command == QStringLiteral("demo")) {
        args.allow({});
        DemoOptions options;
        // Prints at every 40th entry and at the last; "\r" rewrites the same line, and the newline
        // comes only at the end. For 365 entries: 40, 80, …, 360, then 365.
        options.progress = [](int done, int total) {
            // Progress on the error stream, so that the login text alone goes to the output.
            if (done % 40 == 0 || done == total)
                std::fprintf(stderr, "Comprobantes de demostración: %d de %d\r%s", done, total,
                             done == total ? "\n" : "");
        };
        out << createDemo(folder, options);
    } else {
        // The message repeats the word as typed, not its translation.
        throw AdminError(
            QStringLiteral("Orden desconocida: %1. Vea kontavo-admin --help.").arg(argv.first()));
    }
    return 0;
}

} // namespace

// Runs one command and maps its outcome to the exit status: 0 or 2 from run, the signal's status
// when stopped, 1 for any other error.
int main(int argc, char **argv)
{
    // Ctrl+C, a logout or a shutdown stops a long run between its units of work (see
    // StopSignals): what was half made is undone and the status tells the signal (130, 143).
    StopSignals::block(); // before the database engine starts a thread
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // Kept at 1 when a DbError or std::exception is caught, since those handlers do not set it.
    int status = 1;
    try {
        status = run(app.arguments().mid(1), out);
    } catch (const Stopped &e) {
        // Flushed before writing to stderr so that output already produced appears ahead of the
        // error.
        out.flush();
        std::fprintf(stderr, "\nkontavo-admin: %s\n", e.what());
        status = e.exitStatus();
    } catch (const db::DbError &e) {
        out.flush();
        std::fprintf(stderr, "kontavo-admin: %s\n", e.message().toLocal8Bit().constData());
    } catch (const std::exception &e) {
        out.flush();
        std::fprintf(stderr, "kontavo-admin: %s\n", e.what());
    }
    out.flush();
    // Reached on every path after run has returned, so each Installer and connection made inside
    // run is already gone before the engine stops.
    db::Connection::shutdownEngine();
    return status;
}
