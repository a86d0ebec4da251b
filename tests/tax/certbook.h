/*
 * Fixture for withholding-certificate tests. setUp installs a company, logs in the user "AUXILIAR"
 * and sets the start year to 2024. It creates eight accounts and copies them to the NIIF chart,
 * adds the voucher type 'CG' with prefix '01', four third parties, and project ADMI with centres
 * 01 and 02. voucher posts a header with its local and NIIF lines in one transaction, and postBook
 * posts the seven vouchers whose totals are summarised above it. setUp must run first, because
 * db() goes through the session it creates.
 */
#pragma once

// A small company with withholdings: two suppliers, one register entry without movement, the tax
// office; two withholding accounts; a reversal, a line outside the centre range, one in the next
// year and the payment of the withholdings to the tax office. NIIF lines differ from the local ones.

#include "../vouchers/voucherbook.h"
#include "app/db/procedures.h"
#include "testinstallation.h"

#include <QTest>

namespace kontavo::testing {

struct CertLine
{
    // Amounts are decimal strings turned into values by money() when inserted. An empty nit or
    // centre is stored as NULL.
    QString account, debit = QStringLiteral("0"), credit = QStringLiteral("0"), nit, centre, base = QStringLiteral("0"),
                     porc = QStringLiteral("0");
};
// cd builds a debit line and cc a credit line. Both keep base and porc at "0" and leave the centre
// empty, so they carry no project.
inline CertLine cd(const QString &a, const QString &v, const QString &nit = {}) { return {a, v, "0", nit}; }
inline CertLine cc(const QString &a, const QString &v, const QString &nit = {}) { return {a, "0", v, nit}; }
// A withholding line as the voucher model stores it: its base negative on the credit side.
inline CertLine wh(CertLine l, const QString &base, const QString &porc, const QString &centre = "01")
{
    // The sign follows the side of the line. A credit with base "1000000" is stored as "-1000000",
    // while the reversal's debit line keeps its base 200000 positive.
    l.base = l.credit != "0" ? "-" + base : base;
    l.porc = porc;
    l.centre = centre;
    return l;
}

class CertBook
{
public:
    std::unique_ptr<TestInstallation> inst;
    std::unique_ptr<TestInstallation::Session> s;
    // kVacio gets a register entry in setUp but no voucher in postBook.
    static inline const QString kUno = QStringLiteral("800100200");
    static inline const QString kVacio = QStringLiteral("850000001");
    static inline const QString kDos = QStringLiteral("900300400");
    static inline const QString kDian = QStringLiteral("950000000");

    db::Connection &db() { return s->dm.kontavo(); }

    void setUp()
    {
        inst = std::make_unique<TestInstallation>();
        inst->installer().setUser({"AUXILIAR", "Ana Auxiliar", "Aux.2024", false, {}, {0, 130, 133}});
        s = inst->login("AUXILIAR", "Aux.2024");
        // On failure QVERIFY returns from setUp, so the remaining setup steps are skipped.
        QVERIFY(s->loggedIn);
        inst->setConfig("ANO DE INICIO", "2024");
        // Accounts, voucher types, third parties and centres are created through the installer's
        // company connection, not the logged-in session.
        auto owner = inst->installer().openCompany("EMPRESA");
        // One procedure object is reused: each pass replaces CUENTA and executes again.
        db::StoredProcedure create(*owner, "CREE_CUENTA_PUC");
        for (const char *code : {"111005", "135515", "152405", "220505", "236525", "236540", "413595", "513525"}) {
            create.setParam("CUENTA", QString::fromLatin1(code));
            create.execute();
        }
        // This runs after all eight accounts exist, so the NIIF lines posted later can use the
        // same codes.
        owner->exec("execute procedure COPIA_CUENTAS_NIIF");
        owner->exec("insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('CG', 'COMPROBANTE GENERAL')");
        owner->exec("insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF) values ('CG', '01')");
        // Each row holds the NIT, its check digit, the name and the address. All four share city
        // '11001'.
        const QList<QStringList> terceros = {{kUno, "7", "Proveedor Uno SAS", "Calle 1 # 2-3"},
                                             {kVacio, "3", "Sin Movimiento Ltda", "Carrera 9"},
                                             {kDos, "1", "Servicios Dos SA", "Avenida 5 # 6-7"},
                                             {kDian, "5", "Dirección de Impuestos", "Carrera 8"}};
        for (const QStringList &t : terceros)
            owner->exec("insert into TERCEROS (TERC_NIT, TERC_DV, TERC_NOM, TERC_DIR, CIUD_COD) values "
                        "(:N, :D, :M, :R, '11001')",
                        {{"N", t[0]}, {"D", t[1]}, {"M", t[2]}, {"R", t[3]}});
        owner->exec("insert into PROYECTOS (PROY_COD, PROY_NOM) values ('ADMI', 'Administración')");
        owner->exec("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values ('ADMI', '01', 'Gerencia')");
        owner->exec("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values ('ADMI', '02', 'Ventas')");
    }

    void addThirdParty(const QString &nit, const QString &name)
    {
        // Added through the session's connection, with check digit '0' and no address.
        db().exec("insert into TERCEROS (TERC_NIT, TERC_DV, TERC_NOM, CIUD_COD) values (:N, '0', :M, '11001')",
                  {{"N", nit}, {"M", name}});
    }

    qint64 voucher(const QString &fecha, const QVector<CertLine> &lines, const QVector<CertLine> &niif = {})
    {
        db::Transaction tr(db());
        // The voucher number is the id padded to six digits, for example id 42 gives "000042".
        const qint64 id = db::nextId(tr, QStringLiteral("COMPROBA"));
        execIn(tr,
               "insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
               "ENCO_CONCEPTO, ENCO_USUARIO) values (:ID, 'CG', '01', :N, :F, 'Compra', 'AUXILIAR')",
               {{"ID", id}, {"N", QString::number(id).rightJustified(6, u'0')}, {"F", fecha}});
        // Item numbers restart at 1 in each book, and lineTable picks the local or NIIF line
        // table.
        auto put = [&](const QVector<CertLine> &ls, bool isNiif) {
            for (int i = 0; i < ls.size(); ++i) {
                const CertLine &l = ls[i];
                execIn(tr,
                       "insert into " + lineTable(isNiif) +
                           " (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, CODE_CREDITO, CODE_BASE, CODE_PORC, "
                           "TERC_NIT, PROY_COD, CENT_COD) values (:ID, :IT, :CU, :D, :C, :B, :P, :N, :PR, :CE)",
                       {{"ID", id},
                        {"IT", i + 1},
                        {"CU", l.account},
                        {"D", money(l.debit)},
                        {"C", money(l.credit)},
                        {"B", money(l.base)},
                        {"P", money(l.porc)},
                        {"N", l.nit.isEmpty() ? QVariant() : QVariant(l.nit)},
                        {"PR", l.centre.isEmpty() ? QVariant() : QVariant(QStringLiteral("ADMI"))},
                        {"CE", l.centre.isEmpty() ? QVariant() : QVariant(l.centre)}});
            }
        };
        put(lines, false);
        put(niif, true);
        // Nothing is committed until every line of both books has been inserted.
        tr.commit();
        return id;
    }

    // The year's withholdings (see the top of the file). Local book, per third party and account:
    // Uno 236540: 25 000 − 5 000 = 20 000 on 1 000 000 − 200 000; Uno 236525: 12 000 on 300 000;
    // Dos 236525: 80 000 on 2 000 000 in centre 01 and 40 000 on 1 000 000 in centre 02; 2025 has
    // 10 000 more for Uno; the tax office's lines are debits only.
    void postBook()
    {
        // Only this voucher and the 2024-03-10 one have NIIF lines. Here the NIIF book has a base
        // of 960000 and a withholding of 24000, where the local book has 1000000 and 25000.
        voucher("20240115",
                {cd("152405", "1000000", kUno), wh(cc("236540", "25000", kUno), "1000000", "2.5"),
                 cc("220505", "975000", kUno)},
                {cd("152405", "960000", kUno), wh(cc("236540", "24000", kUno), "960000", "2.5"),
                 cc("220505", "936000", kUno)});
        // The payment's two debits total 105000, balanced by the cash credit, which has no third
        // party.
        voucher("20240210", {cd("236540", "25000", kDian), cd("236525", "80000", kDian), cc("111005", "105000")});
        voucher("20240310",
                {cd("513525", "2000000", kDos), wh(cc("236525", "80000", kDos), "2000000", "4"),
                 cc("220505", "1920000", kDos)},
                {cd("513525", "2000000", kDos), wh(cc("236525", "80000", kDos), "2000000", "4"),
                 cc("220505", "1920000", kDos)});
        // The return of part of the first purchase reverses its withholding.
        voucher("20240420", {cd("220505", "195000", kUno), wh(cd("236540", "5000", kUno), "200000", "2.5"),
                             cc("152405", "200000", kUno)});
        // The only line in centre 02.
        voucher("20240505", {cd("513525", "1000000", kDos), wh(cc("236525", "40000", kDos), "1000000", "4", "02"),
                             cc("220505", "960000", kDos)});
        voucher("20240601", {cd("513525", "300000", kUno), wh(cc("236525", "12000", kUno), "300000", "4"),
                             cc("220505", "288000", kUno)});
        // Dated in 2025, so it falls outside the 2024 totals.
        voucher("20250110", {cd("152405", "400000", kUno), wh(cc("236540", "10000", kUno), "400000", "2.5"),
                             cc("220505", "390000", kUno)});
    }
};

} // namespace kontavo::testing
