#pragma once

// A company with a small chart of both books, third parties, a centre and voucher types, and an
// ordinary user typing vouchers in April 2024; builders for lines and readers of what was stored.

#include "app/db/procedures.h"
#include "testinstallation.h"
#include "vouchers/model/comprobante.h"

#include <QSignalSpy>
#include <QTest>

namespace kontavo::testing {

using vouchers::Comprobante;
using vouchers::Juego;

inline Money m(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

inline QString amount(const db::Value &v)
{
    return v.value<Money>().toString(2);
}

class VoucherFixture
{
public:
    std::unique_ptr<TestInstallation> inst;
    std::unique_ptr<TestInstallation::Session> s;

    db::Connection &db() { return s->dm.kontavo(); }
    ScriptedPrompter &prompter() { return s->prompter; }

    void setUp()
    {
        inst = std::make_unique<TestInstallation>();
        inst->installer().setUser({"AUXILIAR", "Ana Auxiliar", "Aux.2024", false, {}, {0, 30}});
        s = inst->login("AUXILIAR", "Aux.2024");
        QVERIFY(s->loggedIn);
        db::StoredProcedure create(db(), "CREE_CUENTA_PUC");
        for (const char *code :
             {"110505", "110510", "130505", "236540", "236570", "413595", "510506", "519595", "220505"}) {
            create.setParam("CUENTA", QString::fromLatin1(code));
            create.execute();
        }
        // Petty cash with an auxiliary of its own: no longer postable itself, in both charts.
        db().exec("insert into CUENTAS (CUEN_COD, CUEN_NOM) values ('11051001', 'Caja menor sede norte')");
        db().exec("execute procedure COPIA_CUENTAS_NIIF");
        // After the copy: a statutory account with no NIIF counterpart.
        create.setParam("CUENTA", QStringLiteral("529595"));
        create.execute();
        db().exec("insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM) values ('110520', 'Caja general NIIF')");
        db().exec("update CUENTAS set CUEN_EQNIIF = '110520' where CUEN_COD = '130505'");
        // Withholding accounts: one with 2.5 % from a minimum base of 1,000, one with no percentage.
        db().exec("update CUENTAS set CUEN_RETENCION = 'S', CUEN_TERCERO = 'N', CUEN_BASEMIN = 1000, "
                  "CUEN_PORC = 2.5 "
                  "where CUEN_COD = '236540'");
        db().exec(
            "update CUENTAS set CUEN_RETENCION = 'S', CUEN_TERCERO = 'N', CUEN_BASEMIN = 0, CUEN_PORC = 0 "
            "where CUEN_COD = '236570'");
        db().exec("update CUENTAS set CUEN_TERCERO = 'S' where CUEN_COD = '220505'");
        db().exec("update CUENTAS set CUEN_CENTRO = 'S' where CUEN_COD = '510506'");
        db().exec("update CUENTAS set CUEN_ACTIVA = 'N' where CUEN_COD = '519595'");
        db().exec("insert into TERCEROS (TERC_NIT, TERC_NOM) values ('800100200', 'Proveedor Uno')");
        db().exec("insert into TERCEROS (TERC_NIT, TERC_NOM) values ('900300400', 'Cliente Dos')");
        db().exec("insert into PROYECTOS (PROY_COD, PROY_NOM) values ('ADMI', 'Administración')");
        db().exec("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values ('ADMI', '01', 'Gerencia')");
        db().exec("insert into CONCEPTO_CONTABLE (CONC_COD, CONC_NOMBRE) values ('NOM', 'Nómina')");
        db().exec("insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('CG', 'COMPROBANTE GENERAL')");
        db().exec("insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('NC', 'NOTA CONTABLE')");
        db().exec(
            "insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PREF_NUMERO) values ('CG', '01', '000001')");
        db().exec(
            "insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PREF_NUMERO) values ('NC', '01', '000001')");
        setting("ANO BALANCE DE APERTURA NIIF", "2020");
        s->cnt.setPeriod("2024", 3);
    }

    // Changes a company setting and reloads the session's cache.
    void setting(const QString &property, const QString &value)
    {
        inst->setConfig(property, value);
        s->dm.cargue_configuracion();
    }
    void defaults()
    {
        setting("PERMITIR COMPROBANTES DESCUADRADOS", "NO");
        setting("REDONDEO AL MULTIPLO DE DIEZ EN COMPROBANTES", "0");
        setting("GENERAR COMPROBANTES DE NIIF POR INTERFAZ O EQUIVALENCIAS", "EQUIVALENCIAS");
        s->cnt.setPeriod("2024", 3);
        prompter().log.clear();
        prompter().answers.clear();
        prompter().beeps = 0;
    }

    // A voucher of type CG started as the entry window starts it.
    std::unique_ptr<Comprobante> voucher()
    {
        auto v = std::make_unique<Comprobante>(s->dm, s->cnt, s->ter);
        v->nuevo();
        v->entreATipo();
        v->setEncabezado("ENCO_CONCEPTO", QStringLiteral("Prueba"));
        v->completeEncabezado();
        return v;
    }

    // A line typed account first, then the third party and the amounts.
    static int linea(Comprobante &v, Juego j, const QString &account, const char *debit, const char *credit,
                     const QString &nit = {})
    {
        const int r = v.agregueLinea(j);
        v.setCuenta(j, r, account);
        if (!nit.isEmpty())
            v.setTerceroLinea(j, r, nit);
        if (m(debit) != Money())
            v.setDebito(j, r, m(debit));
        if (m(credit) != Money())
            v.setCredito(j, r, m(credit));
        return r;
    }

    int count(const QString &table, qint64 id)
    {
        return db()
            .scalar("select count(*) from " + table + " where ENCO_CONSEC = :ID", {{"ID", id}})
            .toInt();
    }
    int stored(qint64 id)
    {
        return count("COMPROBANTE_ENCABEZADO", id) + count("COMPROBANTE_DETALLE", id) +
               count("COMPROBANTE_DETALLE_NIIF", id);
    }
    // The lines stored for a voucher as "item account debit credit", in item order.
    QStringList storedLines(qint64 id, bool niif)
    {
        const db::QueryResult r =
            db().select(QStringLiteral("select CODE_ITEM, CUEN_COD, CODE_DEBITO, CODE_CREDITO from %1 "
                                       "where ENCO_CONSEC = :ID order by CODE_ITEM")
                            .arg(niif ? "COMPROBANTE_DETALLE_NIIF" : "COMPROBANTE_DETALLE"),
                        {{"ID", id}});
        QStringList out;
        for (const db::Row &row : r.rows)
            out << QStringList{row[0].toString(), row[1].toString(), amount(row[2]), amount(row[3])}.join(
                u' ');
        return out;
    }
    int vouchers() { return db().scalar("select count(*) from COMPROBANTE_ENCABEZADO").toInt(); }
};

} // namespace kontavo::testing
