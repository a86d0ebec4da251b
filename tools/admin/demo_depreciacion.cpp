// The roaster's depreciation of the demo year: twelve monthly runs of type "DP" in both books,
// the roaster's hours of each month, and the old sales computer retired in October, all stored
// as the run and disposal screens store them, so the database books every voucher.
#include "admin/installer.h"
#include "app/db/connection.h"
#include "app/db/procedures.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"

#include <QDate>

namespace kontavo::admin {

namespace {

// Hours the 60 kg roaster worked each month: more before the harvest's end-of-year sales.
const int kHorasTostadora[12] = {310, 295, 340, 330, 355, 320, 300, 345, 360, 350, 335, 380};

const char *const kMeses[12] = {"enero", "febrero", "marzo", "abril", "mayo", "junio",
                                "julio", "agosto", "septiembre", "octubre", "noviembre", "diciembre"};

qint64 nuevoId(db::Transaction &tr)
{
    db::StoredProcedure id(tr.connection(), QStringLiteral("CAMBIE_ID_DEPRECIA"));
    id.execute(tr);
    return id.output(QStringLiteral("ID")).toLongLong();
}

void guarde(db::Transaction &tr, const QString &sql, const QVariantHash &params)
{
    db::Statement s(tr.connection(), sql);
    s.bindAll(params);
    s.execute(tr);
}

} // namespace

void addDemoDepreciacion(Installer &installer, const QString &company, const QString &yearText)
{
    auto db = installer.openCompany(company);
    const int year = yearText.toInt();
    // Where a retired asset's book value goes, in both charts.
    db::StoredProcedure create(*db, QStringLiteral("CREE_CUENTA_PUC"));
    create.setParam(QStringLiteral("CUENTA"), QStringLiteral("531015"));
    create.execute();
    db->exec(QStringLiteral("update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM) values ('531015', "
                            "'RETIRO DE PROPIEDADES, PLANTA Y EQUIPO') matching (CUEN_COD)"));
    // The roaster came in with its opening balance: its hours total is what it had left then.
    db->exec(QStringLiteral("update ACTIVOS_FIJOS set ACFJ_UNITOT = 28500 where ACFJ_COD = 'TOS-001'"));
    for (int month = 1; month <= 12; ++month) {
        const QDate last = QDate(year, month, 1).addMonths(1).addDays(-1);
        if (month == 10) {
            db::Transaction tr(*db);
            guarde(tr,
                   QStringLiteral("insert into DEPRECIACION (DEPR_ID, DEPR_FECHA, TICO_COD, PRCO_PREF, DEPR_CONC, "
                                  "DEPR_REFER, DEPR_USUARIO, DEPR_NIIF, DEPR_TIPO, ACFJ_COD) values (:ID, :F, 'DP', '01', "
                                  ":C, 'ACTA-07', 'ADMIN', 'A', 'B', 'COM-002')"),
                   {{QStringLiteral("ID"), nuevoId(tr)},
                    {QStringLiteral("F"), QDate(year, 10, 18).toString(QStringLiteral("yyyyMMdd"))},
                    {QStringLiteral("C"), QStringLiteral("Baja computador de escritorio ventas (obsoleto)")}});
            tr.commit();
        }
        db::Transaction tr(*db);
        const qint64 id = nuevoId(tr);
        guarde(tr,
               QStringLiteral("insert into DEPRECIACION (DEPR_ID, DEPR_FECHA, TICO_COD, PRCO_PREF, DEPR_CONC, DEPR_REFER, "
                              "DEPR_USUARIO, DEPR_NIIF) values (:ID, :F, 'DP', '01', :C, :R, 'ADMIN', 'A')"),
               {{QStringLiteral("ID"), id},
                {QStringLiteral("F"), last.toString(QStringLiteral("yyyyMMdd"))},
                {QStringLiteral("C"), QStringLiteral("Depreciación de %1 de %2").arg(QString::fromLatin1(kMeses[month - 1])).arg(year)},
                {QStringLiteral("R"), QStringLiteral("DEP-%1").arg(month, 2, 10, QLatin1Char('0'))}});
        guarde(tr,
               QStringLiteral("insert into DEPRECIACION_UNIDADES (DEPR_ID, DEPU_ITEM, ACFJ_COD, DEPU_UNIDADES) "
                              "values (:ID, 1, 'TOS-001', :H)"),
               {{QStringLiteral("ID"), id}, {QStringLiteral("H"), kHorasTostadora[month - 1]}});
        tr.commit(); // the database computes the run here
    }
}

} // namespace kontavo::admin
