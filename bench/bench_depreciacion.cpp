// One month's depreciation run over many assets (all five methods, a third shared between two
// centres and a third among three, both books) stored as the run screen stores it, then its
// deletion: prints the seconds of each and the voucher's lines.
//   bench_depreciacion [--assets N]
#include "app/db/procedures.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "app/session/dm.h"
#include "benchcompany.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace kontavo;
using namespace kontavo::bench;

namespace {

// Converts cents to a Money with two decimals: 150000 becomes 1500.00.
QVariant money(qint64 cents)
{
    return QVariant::fromValue(Money::fromScaled(cents, 2));
}

// Creates three accounts, marks two of them with type A and copies the chart to NIIF. It then adds
// five groups and, in one transaction, each asset with its centre shares and its opening balances
// in both books.
void register_(db::Connection &c, int assets)
{
    db::StoredProcedure create(c, QStringLiteral("CREE_CUENTA_PUC"));
    for (const char *code : {"152405", "159215", "516015"}) {
        create.setParam(QStringLiteral("CUENTA"), QString::fromLatin1(code));
        create.execute();
    }
    c.exec(QStringLiteral("update CUENTAS set CUEN_TIPO = 'A' where CUEN_COD in ('152405', '159215')"));
    c.exec(QStringLiteral("execute procedure COPIA_CUENTAS_NIIF"));
    for (int m = 1; m <= 5; ++m)
        c.exec(QStringLiteral("insert into ACTIVOS_GRUPOS (ACGR_ID, ACGR_NOM, ACGR_MESDEP, ACGR_DEP, ACGR_MESDEPN, "
                              "ACGR_TIPODEP) values (:I, :N, 60, 'S', 120, :I)"),
               {{QStringLiteral("I"), m}, {QStringLiteral("N"), QStringLiteral("Grupo %1").arg(m)}});
    db::Transaction tr(c);
    db::Statement asset(c, QStringLiteral(
        "insert into ACTIVOS_FIJOS (ACFJ_COD, ACFJ_DESC, ACFJ_FECING, ACGR_ID, ACFJ_MESDEP, ACFJ_DEPNIIF, ACFJ_RESCATE, "
        "ACFJ_UNIDADES, ACFJ_UNITOT, ACFJ_CTACONTA, ACFJ_CTADEPD, ACFJ_CTADEPC, ACFJ_CTANIIF, ACFJ_CTANIIFD, "
        "ACFJ_CTANIIFC) values (:C, :D, '2023-06-15', :G, 60, 90, :R, :U, 100000, '152405', '516015', '159215', "
        "'152405', '516015', '159215')"));
    db::Statement share(c, QStringLiteral("insert into ACTIVOS_CENTROS (ACFJ_COD, ACCE_ITEM, ACCE_PROY, ACCE_CENTRO, "
                                          "ACCE_PORC) values (:C, :I, 'ADMI', :K, :P)"));
    // One SQL text serves both books; only the table name in %1 changes.
    const QString opening = QStringLiteral("insert into %1 (SAIN_ITEM, CUEN_COD, ARTI_COD, SAIN_DEBITO, SAIN_CREDITO) "
                                           "values (:I, :A, :C, :D, :K)");
    db::Statement openingC(c, opening.arg(QStringLiteral("SALDOS_INICIALES")));
    db::Statement openingN(c, opening.arg(QStringLiteral("SALDOS_INICIALES_NIIF")));
    int item = 0;
    for (int i = 0; i < assets; ++i) {
        const QString code = QStringLiteral("AF%1").arg(i, 6, 10, QLatin1Char('0'));
        // Assets cycle through the five groups: asset 7 goes to group 3.
        const int method = i % 5 + 1;
        // Asset 3 costs 1000000 + 23757 = 1023757 cents. Its rescue value is a tenth of that, and
        // only group 2 assets are marked with S for units.
        const qint64 cost = 1000000 + (i * 7919) % 50000000; // cents
        asset.bindAll({{QStringLiteral("C"), code},
                       {QStringLiteral("D"), QStringLiteral("Activo %1").arg(i)},
                       {QStringLiteral("G"), method},
                       {QStringLiteral("R"), money(cost / 10)},
                       {QStringLiteral("U"), method == 2 ? QStringLiteral("S") : QStringLiteral("N")}});
        asset.execute(tr);
        // i % 3 == 1 gives two centres at 60/40, and i % 3 == 2 gives three at 33.3333 + 33.3333 +
        // 33.3334. Either way the shares add to 100.
        const int shares = i % 3 == 0 ? 0 : i % 3 + 1; // none, two or three centres
        for (int k = 1; k <= shares; ++k) {
            const char *pct = shares == 2 ? (k == 1 ? "60" : "40") : (k < 3 ? "33.3333" : "33.3334");
            share.bindAll({{QStringLiteral("C"), code},
                           {QStringLiteral("I"), k},
                           {QStringLiteral("K"), QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'))},
                           {QStringLiteral("P"), QVariant::fromValue(*Money::parse(QString::fromLatin1(pct)))}});
            share.execute(tr);
        }
        // Each book gets a debit of the cost to 152405 and a credit of a twentieth of it to
        // 159215. One item counter runs across both tables, so asset n uses items 4n+1 to 4n+4:
        // asset 0 takes items 1–2 in SALDOS_INICIALES and 3–4 in SALDOS_INICIALES_NIIF.
        for (db::Statement *s : {&openingC, &openingN}) {
            ++item;
            s->bindAll({{QStringLiteral("I"), item}, {QStringLiteral("A"), QStringLiteral("152405")},
                        {QStringLiteral("C"), code}, {QStringLiteral("D"), money(cost)}, {QStringLiteral("K"), money(0)}});
            s->execute(tr);
            ++item;
            s->bindAll({{QStringLiteral("I"), item}, {QStringLiteral("A"), QStringLiteral("159215")},
                        {QStringLiteral("C"), code}, {QStringLiteral("D"), money(0)}, {QStringLiteral("K"), money(cost / 20)}});
            s->execute(tr);
        }
    }
    tr.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int assets = argument(app.arguments(), QStringLiteral("--assets"), 10000);
    testing::TestInstallation inst;
    auto s = benchSession(inst, {0, 170, 171, 172, 173, 174, 175, 176});
    if (!s)
        return 1;
    // Start year and month are set in both books on the installation after the session opens and
    // before the assets are registered.
    for (const char *key : {"ANO DE INICIO", "ANO DE INICIO NIIF"})
        inst.setConfig(QString::fromLatin1(key), QStringLiteral("2024"));
    for (const char *key : {"MES DE INICIO", "MES DE INICIO NIIF"})
        inst.setConfig(QString::fromLatin1(key), QStringLiteral("1"));
    db::Connection &c = s->dm.kontavo();
    register_(c, assets);

    QElapsedTimer clock;
    clock.start();
    // --calculo adds two separate measurements. The request lines are rolled back, and the clock
    // restarts afterwards, so neither affects the run's figures.
    if (app.arguments().contains(QStringLiteral("--calculo"))) {
        // The group number is passed to CALCULE_DEPRECIACION, except that group 2 is passed as 1.
        c.scalar(QStringLiteral("select count(*) from ACTIVOS_FIJOS a cross join CALCULE_DEPRECIACION('C', a.ACFJ_COD, "
                                "'20240131', iif(a.ACGR_ID = 2, 1, a.ACGR_ID), 8, 8, 0)"));
        std::printf("computation alone %.2f s\n", clock.nsecsElapsed() / 1e9);
        clock.restart();
        db::Transaction t(c);
        db::Statement lines(c, QStringLiteral("execute block as declare i integer = 0; begin while (i < 12000) do begin "
                                              "execute procedure AGREGUE_LINEA_SOLICITUD('C', '516015', 'x', 1, 0, null, null, null, 'AF000001'); "
                                              "i = i + 1; end end"));
        lines.execute(t);
        std::printf("12000 request lines %.2f s\n", clock.nsecsElapsed() / 1e9);
        t.rollback();
        clock.restart();
    }
    // The run happens in one transaction: a header with an id from the DEPRECIA generator, then
    // one units row of 800 for each asset that ULTIMA_DEPRECIACION_UNIDADES returns, numbered by
    // row_number in asset order.
    db::Transaction tr(c);
    const qint64 id = db::nextId(tr, QStringLiteral("DEPRECIA"));
    db::Statement run(c, QStringLiteral("insert into DEPRECIACION (DEPR_ID, DEPR_FECHA, TICO_COD, PRCO_PREF, DEPR_CONC, "
                                        "DEPR_NIIF) values (:ID, '20240131', 'CG', '01', 'Depreciación enero', 'A')"));
    run.bindAll({{QStringLiteral("ID"), id}});
    run.execute(tr);
    db::Statement units(c, QStringLiteral("insert into DEPRECIACION_UNIDADES (DEPR_ID, DEPU_ITEM, ACFJ_COD, DEPU_UNIDADES) "
                                          "select :ID, ACTIVO_ITEM, ACTIVO, 800 from (select ACTIVO, row_number() over "
                                          "(order by ACTIVO) as ACTIVO_ITEM from ULTIMA_DEPRECIACION_UNIDADES('20240131'))"));
    units.bindAll({{QStringLiteral("ID"), id}});
    units.execute(tr);
    // --fases runs DEPRECIE and empties DEPRECIACION_PENDIENTE inside the same transaction, so the
    // computation and the commit can be timed separately.
    if (app.arguments().contains(QStringLiteral("--fases"))) {
        QElapsedTimer phase;
        phase.start();
        db::Statement now(c, QStringLiteral("execute procedure DEPRECIE(:ID)"));
        now.bindAll({{QStringLiteral("ID"), id}});
        now.execute(tr);
        std::printf("computation and voucher %.2f s\n", phase.nsecsElapsed() / 1e9);
        db::Statement done(c, QStringLiteral("delete from DEPRECIACION_PENDIENTE"));
        done.execute(tr);
        phase.restart();
        tr.commit();
        std::printf("commit (balances) %.2f s\n", phase.nsecsElapsed() / 1e9);
    } else {
        tr.commit();
    }
    // The time runs from the clock's start, or its restart after --calculo, through the commit.
    const double runSeconds = clock.nsecsElapsed() / 1e9;
    // Sums the detail lines of both books that belong to vouchers referenced by a DEPRECIACION
    // row. RDB$DATABASE supplies the single row the select needs.
    const int lines = c.scalar(QStringLiteral("select (select count(*) from COMPROBANTE_DETALLE d join DEPRECIACION r on "
                                              "r.ENCO_CONSEC = d.ENCO_CONSEC) + (select count(*) from "
                                              "COMPROBANTE_DETALLE_NIIF d join DEPRECIACION r on r.ENCO_CONSEC = "
                                              "d.ENCO_CONSEC) from RDB$DATABASE"))
                          .toInt();
    clock.restart();
    c.exec(QStringLiteral("delete from DEPRECIACION where DEPR_ID = :ID"), {{QStringLiteral("ID"), id}});
    const double deleteSeconds = clock.nsecsElapsed() / 1e9;
    std::printf("assets %d  voucher lines %d  run %.2f s  delete %.2f s\n", assets, lines, runSeconds, deleteSeconds);
    // No voucher lines counts as a failed run.
    return lines > 0 ? 0 : 1;
}
