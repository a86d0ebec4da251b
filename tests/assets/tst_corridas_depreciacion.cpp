// Runs and disposals as request records on real company databases: once a month per book,
// skipped months caught up, opening balances and impairment counted, shares split to the cent,
// all or nothing, two workstations at once, units, disposals and their undoing, the report.
#include "assets/model/depreciacion.h"
#include "catalog/numeracion/numerador.h"
#include "libroactivos.h"

#include <QThread>
#include <thread>

using namespace kontavo;
using namespace kontavo::testing;
using assets::Depreciacion;

namespace {

// The run's charge for one asset in one book, "C" statutory or "N" NIIF, read from its detail line
// as text.
QString cargo(db::Connection &c, qint64 run, const char *asset, const char *book)
{
    return text(c.scalar("select DEDE_VALOR from DEPRECIACION_DETALLE where DEPR_ID = :R and ACFJ_COD = :A and DEDE_LIBRO = :B",
                         {{"R", run}, {"A", QString::fromLatin1(asset)}, {"B", QString::fromLatin1(book)}}));
}

} // namespace

// Each slot calls libro() first, which replaces the AssetBook with a fresh one, so no slot depends
// on another.
class TestCorridas : public QObject
{
    Q_OBJECT

    std::unique_ptr<AssetBook> b;
    db::Connection &db() { return b->f.db(); }

    // Logs in as a user with the asset rights and uses that session instead of the fixture's own.
    void libro()
    {
        b = std::make_unique<AssetBook>();
        b->setUp();
        // Runs (173), disposals (175) and the report (176) besides the register's rights.
        b->f.inst->installer().setUser(
            {"ACTIVOS", "Ana Activos", "Clave.2024", false, {}, {0, 12, 30, 32, 170, 171, 172, 173, 174, 175, 176}});
        b->f.s = b->f.inst->login("ACTIVOS", "Clave.2024");
        QVERIFY(b->f.s->loggedIn);
        // Account 531015 is created in the statutory chart by the stored procedure and in the NIIF
        // chart directly; the disposal posts its loss to it.
        db::StoredProcedure create(db(), "CREE_CUENTA_PUC");
        create.setParam("CUENTA", QStringLiteral("531015"));
        create.execute();
        db().exec("update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TIPO) values ('531015', 'Pérdida en "
                  "retiro de activos', 'N') matching (CUEN_COD)");
    }
    // A straight-line asset of the fixture's accounts bought on the date for the cost, both books.
    void activo(const QString &code, const QString &entered, int life, const QString &cost = {})
    {
        b->asset(code, QStringLiteral("Activo ") + code);
        // Both books get the same life in months, along with the asset's entry date.
        db().exec("update ACTIVOS_FIJOS set ACFJ_FECING = :F, ACFJ_MESDEP = :V, ACFJ_DEPNIIF = :V where ACFJ_COD = :C",
                  {{"F", QDate::fromString(entered, "yyyyMMdd")}, {"V", life}, {"C", code}});
        // Without a cost no purchase is posted, and the asset's value comes only from opening
        // balances.
        if (!cost.isEmpty())
            postVoucher(db(), entered, {d("152405", cost).item(code), c("220505", cost).third("800100200")},
                        {d("152405", cost).item(code), c("220505", cost).third("800100200")});
    }
    // A run stored as the screens store it, committed on its own; throws when refused.
    qint64 corrida(const QString &date, const char *scope, const QString &number = {},
                   const QVector<QPair<QString, int>> &units = {})
    {
        db::Transaction tr(db());
        // The run's id is taken from the DEPRECIA generator inside the same transaction.
        const qint64 id = db::nextId(tr, "DEPRECIA");
        // Only the header and the units are written here, and an empty number is written as null.
        // The charges, the voucher and any refusal come from the database, and a refusal raises
        // DbError before tr.commit() returns.
        execIn(tr, "insert into DEPRECIACION (DEPR_ID, DEPR_FECHA, TICO_COD, PRCO_PREF, ENCO_NUMERO, DEPR_CONC, "
                   "DEPR_REFER, DEPR_NIIF) values (:ID, :F, 'NC', '01', :N, 'Depreciación', 'REF-1', :A)",
               {{"ID", id}, {"F", date}, {"N", number.isEmpty() ? QVariant() : QVariant(number)},
                {"A", QString::fromLatin1(scope)}});
        // Units lines are numbered from 1 in the order given.
        int item = 0;
        for (const auto &u : units)
            execIn(tr, "insert into DEPRECIACION_UNIDADES (DEPR_ID, DEPU_ITEM, ACFJ_COD, DEPU_UNIDADES) "
                       "values (:ID, :I, :A, :U)",
                   {{"ID", id}, {"I", ++item}, {"A", u.first}, {"U", u.second}});
        tr.commit();
        return id;
    }
    // Runs the action and returns the message of the DbError it raised, or an empty string when it
    // succeeded; other exceptions are not caught.
    QString refused(const std::function<void()> &what)
    {
        try {
            what();
        } catch (const db::DbError &e) {
            return e.message();
        }
        return QString();
    }
    // What a refused run may not leave behind.
    int rastro()
    {
        return db().scalar("select (select count(*) from DEPRECIACION) + (select count(*) from DEPRECIACION_DETALLE) "
                           "+ (select count(*) from DEPRECIACION_UNIDADES) + (select count(*) from DEPRECIACION_LIBROS) "
                           "+ (select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF in (1730, 1750)) "
                           "from RDB$DATABASE")
            .toInt();
    }
    // Stored balances of every balance table, sorted so that two snapshots compare the same
    // whatever order the tables give.
    QStringList saldos()
    {
        QStringList all;
        for (const BalanceTable &t : balanceTables())
            all << storedBalances(db(), t);
        all.sort();
        return all;
    }

private slots:
    // A1 is 1,200.00 over 12 months, 100.00 a month; A3 is 1,000.10 over 10, 100.01 a month.
    void monthsBooksOpeningImpairmentAndShares()
    {
        libro();
        activo("A1", "20240110", 12, "1200.00");
        activo("A3", "20240110", 10, "1000.10");
        // Held since 2022: the opening balances carry 22 months of its depreciation.
        activo("A2", "20220115", 60);
        b->opening(false, "152405", "6000", "0", "A2");
        b->opening(false, "159215", "0", "2200", "A2");
        b->opening(true, "152405", "6000", "0", "A2");
        b->opening(true, "159215", "0", "2200", "A2");
        db().exec("insert into ACTIVOS_CENTROS (ACFJ_COD, ACCE_ITEM, ACCE_PROY, ACCE_CENTRO, ACCE_PORC) values "
                  "('A3', 1, 'ADMI', '01', 60)");
        db().exec("insert into ACTIVOS_CENTROS (ACFJ_COD, ACCE_ITEM, ACCE_PROY, ACCE_CENTRO, ACCE_PORC) values "
                  "('A3', 2, 'ADMI', '02', 40)");

        const qint64 eneC = corrida("20240131", "C");
        QCOMPARE(cargo(db(), eneC, "A1", "C"), QStringLiteral("100.00"));
        QCOMPARE(cargo(db(), eneC, "A2", "C"), QStringLiteral("105.56")); // 3,800.00 over the 36 months left
        QCOMPARE(cargo(db(), eneC, "A3", "C"), QStringLiteral("100.01"));
        // A "C" run writes no NIIF lines.
        QCOMPARE(db().scalar("select count(*) from DEPRECIACION_DETALLE where DEPR_ID = :R and DEDE_LIBRO = 'N'",
                             {{"R", eneC}}).toInt(), 0);
        // 100.01 shared 60/40: 60.01 and 40.00, every line naming its asset.
        QStringList shares;
        for (const db::Row &r : db().select("select d.CENT_COD, d.CODE_DEBITO from COMPROBANTE_DETALLE d join DEPRECIACION r "
                                            "on r.ENCO_CONSEC = d.ENCO_CONSEC where r.DEPR_ID = :R and d.ARTI_COD = 'A3' "
                                            "and d.CODE_DEBITO > 0 order by d.CODE_ITEM",
                                            {{"R", eneC}}).rows)
            shares << r[0].toString().trimmed() + u' ' + text(r[1]);
        QCOMPARE(shares, QStringList({"01 60.01", "02 40.00"}));
        // Every line of the voucher names an asset.
        QCOMPARE(db().scalar("select count(*) from COMPROBANTE_DETALLE d join DEPRECIACION r on r.ENCO_CONSEC = "
                             "d.ENCO_CONSEC where r.DEPR_ID = :R and d.ARTI_COD is null", {{"R", eneC}}).toInt(), 0);
        // The run's reference is carried to its voucher.
        QCOMPARE(db().scalar("select e.ENCO_REFER from COMPROBANTE_ENCABEZADO e join DEPRECIACION r on r.ENCO_CONSEC = "
                             "e.ENCO_CONSEC where r.DEPR_ID = :R", {{"R", eneC}}).toString().trimmed(), QStringLiteral("REF-1"));

        // "C" then "N" in one month; "A" or "C" again refused naming the run; periods 13 and 14 take none.
        const qint64 eneN = corrida("20240131", "N");
        // The same opening balances in both books give the same NIIF charge.
        QCOMPARE(cargo(db(), eneN, "A2", "N"), QStringLiteral("105.56"));
        // Mid-January is refused as well for all three scopes, since both books already have a
        // January run.
        for (const char *scope : {"A", "C", "N"})
            QVERIFY(refused([&] { corrida("20240115", scope); }).contains(QStringLiteral("ya se depreció")));
        QVERIFY(!refused([&] { corrida("20241301", "A"); }).isEmpty());
        QVERIFY(!refused([&] { corrida("20241401", "A"); }).isEmpty());

        // February skipped: March takes both months.
        const qint64 mar = corrida("20240331", "A");
        // January was charged per book and February had no run, so March charges 2 × 100.00 in
        // each book.
        QCOMPARE(cargo(db(), mar, "A1", "C"), QStringLiteral("200.00"));
        QCOMPARE(cargo(db(), mar, "A1", "N"), QStringLiteral("200.00"));
        // A run dated before the latest one is refused, and the message names the March run by its
        // id.
        const QString late = refused([&] { corrida("20240229", "C"); });
        QVERIFY2(late.contains(QString::number(mar)), qPrintable(late));

        // A NIIF impairment of 300.00 in April: the NIIF charge spreads what is left after it.
        postVoucher(db(), "20240410", {}, {d("539520", "300").item("A1"), c("159805", "300").item("A1")});
        // Snapshot taken before April's run, to compare with after that run is deleted.
        const QStringList before = saldos();
        // The NIIF 600.00 is 1,200.00 less the 300.00 depreciated through March and less the
        // 300.00 impairment.
        const qint64 abr = corrida("20240430", "A");
        QCOMPARE(cargo(db(), abr, "A1", "N"), QStringLiteral("66.67")); // 600.00 over 9 months
        QCOMPARE(cargo(db(), abr, "A1", "C"), QStringLiteral("100.00")); // 900.00 over 9 months
        // After the run the stored balances match the lines, and rebuilding them from the lines
        // changes nothing.
        verifyBalancesAgainstLines(db());
        const QStringList afterRun = saldos();
        rebuildBalances(db());
        QCOMPARE(saldos(), afterRun);

        // Only the latest run goes; its deletion restores the stored balances exactly.
        QVERIFY(!refused([&] { db().exec("delete from DEPRECIACION where DEPR_ID = :R", {{"R", mar}}); }).isEmpty());
        db().exec("delete from DEPRECIACION where DEPR_ID = :R", {{"R", abr}});
        // Deleting April brings back the snapshot taken before it.
        QCOMPARE(saldos(), before);
        verifyBalancesAgainstLines(db());
        rebuildBalances(db());
        QCOMPARE(saldos(), before);
        QCOMPARE(db().scalar("select count(*) from DEPRECIACION_DETALLE where DEPR_ID = :R", {{"R", abr}}).toInt(), 0);
        // The run's detail lines and its voucher go with it.
        QCOMPARE(db().scalar("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 1730 and ENCO_IDREF = :R",
                             {{"R", abr}}).toInt(), 0);
        // The month is free again.
        QVERIFY(corrida("20240430", "A") > 0);
    }

    void refusedRunsLeaveNothing()
    {
        libro();
        activo("OK", "20240105", 12, "1200.00");
        activo("MALO", "20240105", 12, "600.00");
        // With no expense account on MALO the whole run is refused and the message names it; OK's
        // charge is not kept either, so rastro stays at 0.
        db().exec("update ACTIVOS_FIJOS set ACFJ_CTADEPD = null where ACFJ_COD = 'MALO'");
        const QString bad = refused([&] { corrida("20240131", "A"); });
        QVERIFY2(bad.contains(QStringLiteral("MALO")), qPrintable(bad));
        QCOMPARE(rastro(), 0);
        db().exec("update ACTIVOS_FIJOS set ACFJ_CTADEPD = '516015' where ACFJ_COD = 'MALO'");

        // A number already taken refuses the whole run.
        postVoucher(db(), "20240120", {d("110505", "5"), c("413595", "5")});
        // The highest voucher number is moved to type NC, so a run asking for that number meets a
        // voucher already holding it.
        const QString taken = db().scalar("select max(ENCO_NUMERO) from COMPROBANTE_ENCABEZADO").toString();
        db().exec("update COMPROBANTE_ENCABEZADO set TICO_COD = 'NC' where ENCO_NUMERO = :N", {{"N", taken}});
        QVERIFY(!refused([&] { corrida("20240131", "A", taken); }).isEmpty());
        QCOMPARE(rastro(), 0);

        // Two workstations run January at once: one is refused by the key.
        auto s2 = b->f.inst->login("ACTIVOS", "Clave.2024");
        QVERIFY(s2->loggedIn);
        QString otherError;
        {
            // The first transaction inserts January for both books and stays open while the other
            // thread inserts January for the statutory books.
            db::Transaction first(db());
            execIn(first, "insert into DEPRECIACION (DEPR_ID, DEPR_FECHA, TICO_COD, PRCO_PREF, DEPR_NIIF) "
                          "values (900, '20240131', 'NC', '01', 'A')");
            std::thread other([&] {
                try {
                    s2->dm.kontavo().exec("insert into DEPRECIACION (DEPR_ID, DEPR_FECHA, TICO_COD, PRCO_PREF, "
                                          "DEPR_NIIF) values (901, '20240131', 'NC', '01', 'C')");
                } catch (const db::DbError &e) {
                    otherError = e.message();
                }
            });
            // The pause lets the other insert reach the database while the first is still
            // uncommitted; after the commit it fails.
            QThread::msleep(500);
            first.commit();
            other.join();
        }
        QVERIFY(!otherError.isEmpty());
        // Only run 900 remains, and it was computed: OK's 100.00.
        QCOMPARE(db().scalar("select count(*) from DEPRECIACION").toInt(), 1);
        QCOMPARE(cargo(db(), 900, "OK", "C"), QStringLiteral("100.00"));
        verifyBalancesAgainstLines(db());
    }

    void unitsAreAskedOnceAndChecked()
    {
        libro();
        activo("HORNO", "20240105", 12, "1200.00");
        // U1 and U2 move to group 2, depreciated by units, with 1,000 units in all.
        for (const char *code : {"U1", "U2"}) {
            activo(code, "20240105", 12, "1000.00");
            db().exec("update ACTIVOS_FIJOS set ACGR_ID = 2, ACSG_ID = null, ACFJ_UNIDADES = 'S', ACFJ_UNITOT = 1000 where ACFJ_COD = :C",
                      {{"C", QString::fromLatin1(code)}});
        }
        // January 2024; with day 31 the run is dated 20240131.
        b->f.s->cnt.setPeriod("2024", 0);
        Depreciacion run(b->f.s->dm, b->f.s->cnt, Depreciacion::Tipo::Corrida);
        run.numerador().setTipo("NC");
        run.setDia(31);
        // Looks up the assets due by units and numbers them from 1 in order, with the units each
        // has left.
        QVERIFY(run.busqueUnidades());
        QCOMPARE(run.unidades().size(), 2);
        QCOMPARE(run.unidades()[0].item, 1);
        QCOMPARE(run.unidades()[1].item, 2);
        QCOMPARE(run.unidades()[1].activo, QStringLiteral("U2"));
        QCOMPARE(run.unidades()[0].restantes, 1000);
        // 0, -1 and more than remain are refused; nothing is stored.
        for (int units : {0, -1, 1001}) {
            b->f.prompter().log.clear();
            // U2 gets a valid 10 each time, so only U1's value decides; 1001 is more than the
            // 1,000 left.
            run.unidades()[0].unidades = units;
            run.unidades()[1].unidades = 10;
            QCOMPARE(run.grabe(), qint64(0));
            // Each refusal gives exactly one message: the empty message for 0, the range message
            // for -1 and 1001.
            QCOMPARE(b->f.prompter().log.size(), 1);
            QVERIFY2(b->f.prompter().log[0].contains(units == 0 ? QStringLiteral("Debe indicar el número de unidades/horas producidas.")
                                                                 : QStringLiteral("no pasar de las que le quedan (1000)")),
                     qPrintable(b->f.prompter().log[0]));
            QCOMPARE(rastro(), 0);
            // The database refuses them as well.
            QVERIFY(!refused([&] { corrida("20240131", "A", {}, {{"U1", units}, {"U2", 10}}); }).isEmpty());
            QCOMPARE(rastro(), 0);
        }
        // Units missing for a due asset refuse the run.
        QVERIFY(refused([&] { corrida("20240131", "A", {}, {{"U1", 5}}); }).contains(QStringLiteral("U2")));
        run.unidades()[0].unidades = 400;
        run.unidades()[1].unidades = 1000;
        const qint64 id = run.grabe();
        QVERIFY2(id > 0, qPrintable(b->f.prompter().log.join(u'|')));
        // 1,000.00 over 1,000 units is 1.00 a unit, so 400 units give 400.00 and U2's 1,000 units
        // its whole cost; HORNO, by months, is 1,200.00 over 12.
        QCOMPARE(cargo(db(), id, "U1", "C"), QStringLiteral("400.00"));
        QCOMPARE(cargo(db(), id, "U2", "N"), QStringLiteral("1000.00"));
        QCOMPARE(cargo(db(), id, "HORNO", "C"), QStringLiteral("100.00"));
        // February: only U1 is due, with 600 left; units are given once a month whatever the book.
        const db::QueryResult due = db().select("select activo, fecult, unirest from ultima_depreciacion_unidades('20240229')");
        QCOMPARE(due.rows.size(), 1);
        // U2 used all its units in January, so only U1 is listed.
        QCOMPARE(due.rows[0][0].toString().trimmed(), QStringLiteral("U1"));
        QCOMPARE(due.rows[0][1].toString(), QStringLiteral("20240131"));
        QCOMPARE(due.rows[0][2].toInt(), 600);
        const qint64 febC = corrida("20240229", "C", {}, {{"U1", 150}});
        // The NIIF run may not bring units again for a month that already has them; without units
        // it uses the 150 given with the statutory run.
        QVERIFY(refused([&] { corrida("20240229", "N", {}, {{"U1", 1}}); }).contains(QStringLiteral("ya se registraron")));
        const qint64 febN = corrida("20240229", "N");
        QCOMPARE(cargo(db(), febC, "U1", "C"), QStringLiteral("150.00"));
        QCOMPARE(cargo(db(), febN, "U1", "N"), QStringLiteral("150.00"));
    }

    void disposalMovesOnlyItsAssetAndComesBack()
    {
        libro();
        // VIEJO is 2,400.00 over 24 months, 100.00 a month.
        activo("VIEJO", "20240105", 24, "2400.00");
        activo("OTRO", "20240105", 24, "4800.00");
        corrida("20240131", "A");
        // A NIIF-only impairment of 50.00 on VIEJO.
        postVoucher(db(), "20240210", {}, {d("539520", "50").item("VIEJO"), c("159805", "50").item("VIEJO")});
        const QStringList before = saldos();
        // Balance of one account for one asset in one book on February 28; the procedure takes the
        // account before the asset.
        auto valor = [&](const char *book, const char *code, const char *account) {
            return text(db().scalar("select SALDO from SALDO_ACTIVO_CUENTA(:B, :A, :C, '20240228')",
                                    {{"B", QString::fromLatin1(book)}, {"A", QString::fromLatin1(account)},
                                     {"C", QString::fromLatin1(code)}}));
        };
        // setDia is called after each setPeriod, so the date is built from the period just chosen.
        b->f.s->cnt.setPeriod("2024", 1);
        Depreciacion baja(b->f.s->dm, b->f.s->cnt, Depreciacion::Tipo::Baja);
        baja.numerador().setTipo("NC");
        baja.setDia(20);
        // Before its last run: refused, nothing stored.
        baja.activo = QStringLiteral("OTRO");
        b->f.s->cnt.setPeriod("2024", 0);
        baja.setDia(20);
        // January 20 falls before OTRO's run of January 31.
        QCOMPARE(baja.grabe(), qint64(0));
        b->f.s->cnt.setPeriod("2024", 1);
        baja.setDia(20);
        baja.activo = QStringLiteral("VIEJO");
        const qint64 id = baja.grabe();
        QVERIFY2(id > 0, qPrintable(b->f.prompter().log.join(u'|')));
        // Only VIEJO becomes inactive.
        QCOMPARE(db().scalar("select ACFJ_ACTIVO from ACTIVOS_FIJOS where ACFJ_COD = 'VIEJO'").toString(), QStringLiteral("N"));
        QCOMPARE(db().scalar("select ACFJ_ACTIVO from ACTIVOS_FIJOS where ACFJ_COD = 'OTRO'").toString(), QStringLiteral("S"));
        // Cost, depreciation and impairment leave; the book value (2,300.00; NIIF 2,250.00) is lost.
        for (const char *book : {"C", "N"})
            for (const char *account : {"152405", "159215"})
                QCOMPARE(valor(book, "VIEJO", account), QStringLiteral("0.00"));
        // The NIIF impairment account is emptied too.
        QCOMPARE(valor("N", "VIEJO", "159805"), QStringLiteral("0.00"));
        // OTRO's cost is untouched.
        QCOMPARE(valor("C", "OTRO", "152405"), QStringLiteral("4800.00"));
        // The statutory book value, 2,400.00 less 100.00, is debited to the loss account 531015.
        QCOMPARE(text(db().scalar("select sum(d.CODE_DEBITO) from COMPROBANTE_DETALLE d join DEPRECIACION r on "
                                  "r.ENCO_CONSEC = d.ENCO_CONSEC where r.DEPR_ID = :R and d.CUEN_COD = '531015'", {{"R", id}})),
                 QStringLiteral("2300.00"));
        // NIIF: 2,400.00 less the 100.00 depreciation and the 50.00 impairment.
        QCOMPARE(text(db().scalar("select sum(d.CODE_DEBITO) from COMPROBANTE_DETALLE_NIIF d join DEPRECIACION r on "
                                  "r.ENCO_CONSEC = d.ENCO_CONSEC where r.DEPR_ID = :R and d.CUEN_COD = '531015'", {{"R", id}})),
                 QStringLiteral("2250.00"));
        // Every line of the disposal names VIEJO.
        QCOMPARE(db().scalar("select count(*) from COMPROBANTE_DETALLE d join DEPRECIACION r on r.ENCO_CONSEC = "
                             "d.ENCO_CONSEC where r.DEPR_ID = :R and d.ARTI_COD is distinct from 'VIEJO'", {{"R", id}}).toInt(), 0);
        // An inactive asset is not disposed of twice.
        QCOMPARE(baja.grabe(), qint64(0));
        // A later run leaves it out.
        const qint64 feb = corrida("20240229", "A");
        QCOMPARE(db().scalar("select count(*) from DEPRECIACION_DETALLE where DEPR_ID = :R and ACFJ_COD = 'VIEJO'",
                             {{"R", feb}}).toInt(), 0);
        // The disposal goes only after the runs that followed it; the run before it only after it.
        QVERIFY(!refused([&] { db().exec("delete from DEPRECIACION where DEPR_ID = :R", {{"R", id}}); }).isEmpty());
        db().exec("delete from DEPRECIACION where DEPR_ID = :R", {{"R", feb}});
        // With February gone, the January run still may not be deleted before the disposal, and
        // the message carries the disposal's id.
        const QString first = refused([&] {
            db().exec("delete from DEPRECIACION where DEPR_TIPO = 'D' and DEPR_FECHA = '20240131'");
        });
        QVERIFY2(first.contains(QString::number(id)), qPrintable(first));
        // Deleting the disposal brings the asset back with its balances.
        b->f.prompter().answers.push_back(true);
        QVERIFY(Depreciacion::borre(b->f.s->dm, id));
        QCOMPARE(db().scalar("select ACFJ_ACTIVO from ACTIVOS_FIJOS where ACFJ_COD = 'VIEJO'").toString(), QStringLiteral("S"));
        // The balances are the ones from before the disposal, since February's run was removed as
        // well.
        QCOMPARE(saldos(), before);
        verifyBalancesAgainstLines(db());
    }

    void reportRowsAddUpToEachAsset()
    {
        libro();
        // R1: 1,000.01 with a residual of 100.01; R2: 500.00.
        activo("R1", "20240105", 12, "1000.01");
        activo("R2", "20240105", 12, "500.00");
        db().exec("update ACTIVOS_FIJOS set ACFJ_RESCATE = 100.01 where ACFJ_COD = 'R1'");
        // Centre 01 gets 33.3333% of 1,000.01, which rounds to 333.34, and centre 02 the other
        // 666.67, so the report's rows add back to the cost.
        db().exec("insert into ACTIVOS_CENTROS (ACFJ_COD, ACCE_ITEM, ACCE_PROY, ACCE_CENTRO, ACCE_PORC) values "
                  "('R1', 1, 'ADMI', '01', 33.3333)");
        db().exec("insert into ACTIVOS_CENTROS (ACFJ_COD, ACCE_ITEM, ACCE_PROY, ACCE_CENTRO, ACCE_PORC) values "
                  "('R1', 2, 'ADMI', '02', 66.6667)");
        corrida("20240131", "A");
        // R2 is made inactive after the run, so only the "N" choice leaves it out.
        db().exec("update ACTIVOS_FIJOS set ACFJ_ACTIVO = 'N' where ACFJ_COD = 'R2'");
        // The report gives one row per asset and centre; the query adds them up per asset.
        const char *sums = "select ACFJ_COD, count(*), sum(VALOR), sum(DEPREACUM), sum(VALORNETO), sum(VALORN), "
                           "sum(RESCATE), sum(DEPREACUMN), sum(VALORNETON) from REP_ACTIVOS('20240131', :T) "
                           "group by ACFJ_COD order by ACFJ_COD";
        const db::QueryResult all = db().select(sums, {{"T", QStringLiteral("S")}});
        QCOMPARE(all.rows.size(), 2);
        // Columns 1 to 8 are rows, cost, depreciation, net, NIIF cost, residual, NIIF depreciation
        // and NIIF net; the nets are 1,000.01 less 83.33 and 1,000.01 less 75.00.
        QStringList r1;
        for (int i = 1; i < 9; ++i)
            r1 << text(all.rows[0][i]);
        // Statutory 1,000.01 less 83.33; NIIF residual 100.01, (1,000.01 - 100.01) / 12 = 75.00.
        QCOMPARE(r1, QStringList({"2", "1000.01", "83.33", "916.68", "1000.01", "100.01", "75.00", "925.01"}));
        QCOMPARE(db().select(sums, {{"T", QStringLiteral("N")}}).rows.size(), 1); // "Solo activos"
        // The shares are split, not repeated.
        QCOMPARE(text(db().scalar("select VALOR from REP_ACTIVOS('20240131', 'S') where ACFJ_COD = 'R1' and CENTRO = '01'")),
                 QStringLiteral("333.34"));
    }
};

QTEST_GUILESS_MAIN(TestCorridas)
#include "tst_corridas_depreciacion.moc"
