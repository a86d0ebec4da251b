#include "admin/demo.h"

#include "admin/installer.h"
#include "app/core/installation.h"
#include "app/core/password.h"

#include <QFile>
#include <QTextStream>

namespace kontavo::admin {

namespace {

struct DemoUser
{
    UserInfo info;
    QString role;
};

} // namespace

// Quotes a text for a POSIX shell; control characters become \xHH inside $'...'.
QString shellQuote(const QString &text)
{
    bool plain = true;
    for (QChar c : text)
        plain = plain && c.unicode() >= 0x20 && c.unicode() != 0x7f && c != u'\'';
    if (plain)
        return u'\'' + text + u'\'';
    QString out = QStringLiteral("$'");
    for (QChar c : text) {
        if (c == u'\'' || c == u'\\')
            out += u'\\' + QString(c);
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + u'\'';
}

QString createDemo(const QString &folder)
{
    Installer installer(folder);
    installer.createInstallation();

    CompanyInfo company;
    company.code = QStringLiteral("DEMO");
    company.name = QStringLiteral("Comercializadora Andina de Café S.A.S.");
    company.nit = QStringLiteral("900123456");
    company.dv = QStringLiteral("8"); // check digit of 900123456 by the tax office's rule
    company.address = QStringLiteral("Calle 72 # 10-34 Oficina 501");
    company.city = QStringLiteral("Bogotá D.C.");
    company.phones = QStringLiteral("601 742 1100 - 310 555 0142");
    company.header = QStringLiteral("Comercializadora Andina de Café S.A.S. - NIT 900.123.456-8");
    installer.addCompany(company);

    const DemoUser users[] = {
        {{QStringLiteral("ADMIN"), QStringLiteral("Administradora Demo"), QStringLiteral("Demo.2024"), true,
          {}, {}},
         QStringLiteral("administradora: todas las opciones")},
        {{QStringLiteral("CONTADOR"), QStringLiteral("Carlos Contador"), QStringLiteral("Cuentas.2024"), false,
          {},
          // Vouchers, searches, ledgers, trial balance and statements; no maintenance tools.
          {0, 1, 10, 11, 30, 31, 40, 41, 100, 101, 110, 111, 112, 113, 114, 115, 120, 121, 122, 150}},
         QStringLiteral("contador: comprobantes, consultas, auxiliares y estados")},
    };
    for (const DemoUser &u : users)
        installer.setUser(u.info);

    const auto table = Installation(installer.folder()).scrambleTable();
    QString text;
    QTextStream out(&text);
    out << "Instalación de demostración en " << installer.folder() << "\n"
        << "Empresa " << company.code << ": " << company.name << "\n\n"
        << "Usuarios (usuario / clave):\n";
    for (const DemoUser &u : users)
        out << "  " << u.info.code << " / " << u.info.password << "  — " << u.role << "\n";
    out << "\nPara entrar, el lanzador pasa la clave revuelta:\n";
    for (const DemoUser &u : users) {
        out << "  contabilidad ENTRADA " << u.info.code << " " << company.code << " "
            << shellQuote(scramblePassword(u.info.password, table).value_or(QString())) << " "
            << shellQuote(installer.folder()) << "\n";
    }
    out << "\n(kontavo-admin clave " << installer.folder() << " CLAVE imprime la clave revuelta de otra clave.)\n";
    out.flush();

    QFile readme(installer.folder() + QStringLiteral("/LEEME-DEMO.txt"));
    if (readme.open(QIODevice::WriteOnly | QIODevice::Truncate))
        readme.write(text.toUtf8());
    return text;
}

} // namespace kontavo::admin
