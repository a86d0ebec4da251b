#pragma once

// A small fixed-asset book on the voucher fixture's company: asset and depreciation accounts of
// kind "A" in both charts with NIIF impairment accounts, a group with a subgroup, two centres,
// and a session whose user holds the register's rights.

#include "../vouchers/model/fixture.h"
#include "../vouchers/voucherbook.h"

namespace kontavo::testing {

struct AssetBook
{
    VoucherFixture f;

    void setUp()
    {
        f.setUp();
        db::Connection &db = f.db();
        db::StoredProcedure create(db, "CREE_CUENTA_PUC");
        for (const char *code : {"152405", "159215", "516015", "539520"}) {
            create.setParam("CUENTA", QString::fromLatin1(code));
            create.execute();
        }
        db.exec("update CUENTAS set CUEN_TIPO = 'A' where CUEN_COD in ('152405', '159215')");
        struct Niif
        {
            const char *code, *name, *kind;
        };
        for (const Niif &n : {Niif{"152405", "Muebles y enseres", "A"}, Niif{"159215", "Depreciación acumulada", "A"},
                              Niif{"159805", "Deterioro acumulado", "A"}, Niif{"516015", "Gasto depreciación", "N"},
                              Niif{"539520", "Pérdida por deterioro", "N"}})
            db.exec("update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TIPO) values (:C, :N, :T) "
                    "matching (CUEN_COD)",
                    {{"C", QString::fromLatin1(n.code)}, {"N", QString::fromUtf8(n.name)}, {"T", QString::fromLatin1(n.kind)}});
        db.exec("insert into ACTIVOS_GRUPOS (ACGR_ID, ACGR_NOM, ACGR_MESDEP, ACGR_DEP, ACGR_MESDEPN, ACGR_TIPODEP) "
                "values (1, 'Muebles', 60, 'S', 120, 1)");
        db.exec("insert into ACTIVOS_GRUPOS (ACGR_ID, ACGR_NOM, ACGR_MESDEP, ACGR_DEP, ACGR_MESDEPN, ACGR_TIPODEP) "
                "values (2, 'Maquinaria', 120, 'S', 180, 2)");
        db.exec("insert into ACTIVOS_SUBGRUPO (ACGR_ID, ACSG_ID, ACSG_NOMBRE) values (1, 1, 'Escritorios')");
        db.exec("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values ('ADMI', '02', 'Contabilidad')");
        f.setting("ANO DE INICIO", "2024");
        f.setting("MES DE INICIO", "1");
        f.setting("ANO DE INICIO NIIF", "2024");
        f.setting("MES DE INICIO NIIF", "1");
        // The register's rights, voucher entry and the delete of stored vouchers.
        f.inst->installer().setUser({"ACTIVOS", "Ana Activos", "Clave.2024", false, {}, {0, 12, 30, 32, 170, 171, 172, 174}});
        f.s = f.inst->login("ACTIVOS", "Clave.2024");
        QVERIFY(f.s->loggedIn);
        f.s->cnt.setPeriod("2024", 3);
    }

    // An asset of the group "Muebles" on the fixture's accounts.
    void asset(const QString &code, const QString &description = QStringLiteral("Escritorio gerencia"))
    {
        f.db().exec("insert into ACTIVOS_FIJOS (ACFJ_COD, ACFJ_DESC, ACGR_ID, ACSG_ID, ACFJ_MESDEP, ACFJ_DEPNIIF, "
                    "ACFJ_CTACONTA, ACFJ_CTADEPD, ACFJ_CTADEPC, ACFJ_CTANIIF, ACFJ_CTANIIFD, ACFJ_CTANIIFC, "
                    "ACFJ_CTADETERD, ACFJ_CTADETERC) values (:C, :D, 1, 1, 60, 120, '152405', '516015', '159215', "
                    "'152405', '516015', '159215', '539520', '159805')",
                    {{"C", code}, {"D", description}});
    }

    // An opening balance of either book naming an asset.
    void opening(bool niif, const QString &account, const QString &debit, const QString &credit, const QString &item)
    {
        const QString table = niif ? QStringLiteral("SALDOS_INICIALES_NIIF") : QStringLiteral("SALDOS_INICIALES");
        const int next = f.db().scalar("select coalesce(max(SAIN_ITEM), 0) + 1 from " + table).toInt();
        f.db().exec("insert into " + table +
                        " (SAIN_ITEM, CUEN_COD, ARTI_COD, SAIN_DEBITO, SAIN_CREDITO) values (:I, :C, :A, :D, :K)",
                    {{"I", next}, {"C", account}, {"A", item}, {"D", money(debit)}, {"K", money(credit)}});
    }
};

} // namespace kontavo::testing
