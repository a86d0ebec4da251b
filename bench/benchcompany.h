#pragma once
// What the voucher benchmarks share: their command-line numbers, quantiles of their timings, and
// a test installation with a user logged in whose company has 300 suppliers, the centres 01 to
// 12 of project ADMI and the voucher type "CG" with prefix "01".
#include "testinstallation.h"

#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace kontavo::bench {

inline int argument(const QStringList &args, const QString &name, int fallback)
{
    const int i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : fallback;
}

// The value below which a share `q` of the timings fall (0.5 the median, 1 the slowest).
inline double quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

inline QString supplier(int i)
{
    return QString::number(800100000 + (i % 300) * 37);
}

// Logs AUXILIAR in with the given access options, after giving the company its suppliers,
// centres and voucher type; null (after saying why) when the login fails.
inline std::unique_ptr<testing::TestInstallation::Session> benchSession(testing::TestInstallation &inst,
                                                                        const QList<int> &options)
{
    inst.installer().setUser({QStringLiteral("AUXILIAR"),
                              QStringLiteral("Ana Auxiliar"),
                              QStringLiteral("Aux.2024"),
                              false,
                              {},
                              options});
    auto s = inst.login(QStringLiteral("AUXILIAR"), QStringLiteral("Aux.2024"));
    if (!s->loggedIn) {
        std::fprintf(stderr, "login failed\n");
        return nullptr;
    }
    db::Connection &c = s->dm.kontavo();
    for (int i = 0; i < 300; ++i)
        c.exec(QStringLiteral("insert into TERCEROS (TERC_NIT, TERC_NOM) values (:N, :M)"),
               {{QStringLiteral("N"), supplier(i)},
                {QStringLiteral("M"), QStringLiteral("Proveedor %1 S.A.S.").arg(i)}});
    c.exec(QStringLiteral("insert into PROYECTOS (PROY_COD, PROY_NOM) values ('ADMI', 'Administración')"));
    for (int i = 1; i <= 12; ++i)
        c.exec(QStringLiteral("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values ('ADMI', :C, :N)"),
               {{QStringLiteral("C"), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))},
                {QStringLiteral("N"), QStringLiteral("Centro %1").arg(i)}});
    c.exec(QStringLiteral(
        "insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('CG', 'COMPROBANTE GENERAL')"));
    c.exec(QStringLiteral(
        "insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PREF_NUMERO) values ('CG', '01', '000001')"));
    return s;
}

} // namespace kontavo::bench
