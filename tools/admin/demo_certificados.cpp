// The demo company's withholding certificates: the base accounts of its withholding accounts in
// both books (purchases on the green coffee bought, services on the services taken), who signs
// them, and a folder inside the installation for the files one per supplier.
#include "admin/installer.h"
#include "app/db/connection.h"

#include <QDir>

namespace kontavo::admin {

void addDemoCertificados(Installer &installer, const QString &code)
{
    auto db = installer.openCompany(code);
    struct Base
    {
        const char *retencion, *base, *natur;
    };
    // Purchases: the coffee debited to stock; services: the services expense by its nature.
    const Base bases[] = {{"236540", "143505", "D"}, {"236525", "5135", "N"}};
    for (const char *table : {"CONFIGURA_CERTRETE", "CONFIGURA_CERTRETE_NIIF"}) {
        int item = 0;
        QString last;
        for (const Base &b : bases) {
            item = last == QLatin1String(b.retencion) ? item + 1 : 0;
            last = QString::fromLatin1(b.retencion);
            db->exec(QStringLiteral("insert into %1 (CFCR_CUENTA, CFCR_ITEM, CFCR_CTABASE, CFCR_BASE) "
                                    "values (:C, :I, :B, :N)")
                         .arg(QLatin1String(table)),
                     {{QStringLiteral("C"), last},
                      {QStringLiteral("I"), item},
                      {QStringLiteral("B"), QString::fromLatin1(b.base)},
                      {QStringLiteral("N"), QString::fromLatin1(b.natur)}});
        }
    }
    const QString folder = QDir(installer.folder()).filePath(QStringLiteral("Certificados"));
    QDir().mkpath(folder);
    const QList<QPair<QString, QString>> keys = {
        {QStringLiteral("FIRMA PARA CERTIFICADOS DE RETENCION"), QStringLiteral("Marta Lucía Rincón Pardo")},
        {QStringLiteral("CARGO PARA CERTIFICADOS DE RETENCION"), QStringLiteral("Contadora - T.P. 84512-T")},
        {QStringLiteral("CARPETA PARA UBICAR ARCHIVOS DE CERTIFICADOS GENERADOS COMO PDF"), QDir::toNativeSeparators(folder)}};
    for (const auto &k : keys)
        db->exec(QStringLiteral("update CONFIGURACION set CONF_VALOR = :V where CONF_MODULO = 'CONTABILIDAD' "
                                "and CONF_CATEGORIA = 'GENERAL' and CONF_PROPIEDAD = :P"),
                 {{QStringLiteral("V"), k.second}, {QStringLiteral("P"), k.first}});
}

} // namespace kontavo::admin
