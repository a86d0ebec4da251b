/*
 * Qt Test cases that post, change, re-date and delete vouchers and then read back the stored
 * monthly balances of both books. initTestCase logs in one ordinary user twice, giving two
 * independent sessions, and builds the accounts, third parties, voucher type and centres every
 * test uses. init empties the vouchers before each test, so each test starts from the balances of
 * an empty ledger. Most tests compare the "debit|credit|lines" text that balanceOf returns, then
 * check the stored rows against the lines or rebuild and expect nothing to change. The two
 * concurrency tests run the second session on a std::thread while the first holds an open
 * transaction.
 */
#include "testinstallation.h"
#include "voucherbook.h"

#include <QRandomGenerator>
#include <QTest>
#include <QThread>
#include <atomic>
#include <thread>

using namespace kontavo;
using namespace kontavo::db;
using namespace kontavo::testing;

// The stored monthly balances of both books: kept by the voucher lines' triggers in the same
// transaction as the change, rebuilt from the lines on request, and never a reason for a save
// to fail when two workstations post to the same account at once. Exercised as an ordinary
// user, through the grants such a user has.
class TestSaldos : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> inst;
    // Both sessions belong to the same user; they are needed so that two transactions can compete
    // for the same balance rows.
    std::unique_ptr<TestInstallation::Session> s;  // first workstation
    std::unique_ptr<TestInstallation::Session> s2; // second workstation

    // Every helper below works through the first session's connection, so it writes with that
    // user's grants and not the owner's.
    Connection &db() { return s->dm.kontavo(); }
    // The four balance tables are taken by position from balanceTables(); these accessors fix
    // which index the tests treat as which table.
    const BalanceTable &cuenta() { return balanceTables()[0]; }
    const BalanceTable &tercero() { return balanceTables()[1]; }
    const BalanceTable &centro() { return balanceTables()[2]; }
    const BalanceTable &articulo() { return balanceTables()[3]; }

    // Run by init before every test. Deleting the headers also removes their lines' effect on the
    // balances, as deletedVoucherLeavesTheBalancesAsBefore shows, so no test sees another test's
    // rows.
    void clearVouchers() { db().exec("delete from COMPROBANTE_ENCABEZADO"); }
    void rebuild(const QString &from = "20000101", const QString &first = "0",
                 const QString &last = "99999999")
    {
        // The defaults cover every account from 2000 on, which the tests treat as the whole of
        // both books; rebuildRepairsTamperedRowsInItsRangeOnly narrows the date and account range.
        rebuildBalances(db(), from, first, last);
    }
    void verifyAgainstLines() { verifyBalancesAgainstLines(db()); }
    int parts(const QString &account)
    {
        // Counts the statutory book's rows for one account across all months. With one month in
        // play, a result above 1 means the balance is split into parts, as in the concurrency
        // tests.
        return db()
            .scalar("select count(*) from SALDOS_MES_CUENTA where SMCU_LIBRO = 'C' and CUEN_COD = :C",
                    {{"C", account}})
            .toInt();
    }
    // The owner's connection, for what no user may do (tampering, test-only triggers).
    std::unique_ptr<Connection> owner() { return inst->installer().openCompany("EMPRESA"); }

    // An account's balance at the end of a month read inside a transaction: the look-up adds
    // the transaction's pending changes to the balances first, and so holds their rows.
    static QString balanceIn(Transaction &tr, const QString &account, int year, int period)
    {
        // The look-up goes through the transaction, so it sees that transaction's uncommitted
        // vouchers. The row it locks is what makes a second workstation wait.
        Statement own(tr.connection(), "select SALDO from SALDO_CUENTA_MES(:C, :A, :P, 'N')");
        own.bindAll({{"C", account}, {"A", year}, {"P", period}});
        own.open(tr);
        Row row;
        // An empty string means the look-up returned no row.
        return own.fetch(row) ? text(row.value(0)) : QString();
    }

private slots:
    // Runs once before all tests. The setup goes through the first session, so everything created
    // here is visible to the second session.
    void initTestCase()
    {
        inst = std::make_unique<TestInstallation>();
        // The user is not an administrator, so every test runs through the grants such a user has.
        // The two logins below give two separate sessions for the same user.
        inst->installer().setUser({"AUXILIAR", "Ana Auxiliar", "Aux.2024", false, {}, {0, 30, 32, 94}});
        s = inst->login("AUXILIAR", "Aux.2024");
        QVERIFY(s->loggedIn);
        s2 = inst->login("AUXILIAR", "Aux.2024");
        QVERIFY(s2->loggedIn);
        // The same procedure object is reused; only its CUENTA parameter changes between
        // executions.
        StoredProcedure create(db(), "CREE_CUENTA_PUC");
        for (const char *code :
             {"110505", "111005", "130505", "1435", "220505", "236540", "413595", "510506", "519595"}) {
            create.setParam("CUENTA", QString::fromLatin1(code));
            create.execute();
        }
        // 143505 is inserted directly rather than through the procedure. It is the account the
        // article balances are tested on.
        db().exec("insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TIPO) values ('143505', 'Mercancías en "
                  "almacén', 'I')");
        // Runs after every statutory account exists, so the NIIF lines posted in the tests find
        // their accounts.
        db().exec("execute procedure COPIA_CUENTAS_NIIF");
        db().exec("insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('CG', 'COMPROBANTE GENERAL')");
        db().exec("insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF) values ('CG', '01')");
        // Three third parties. The third-party and centre balance keys in the tests use these
        // NITs.
        for (const char *nit : {"800100200", "900300400", "71600500"})
            db().exec("insert into TERCEROS (TERC_NIT, TERC_NOM) values (:N, :M)",
                      {{"N", QString::fromLatin1(nit)}, {"M", "Tercero " + QString::fromLatin1(nit)}});
        db().exec("insert into PROYECTOS (PROY_COD, PROY_NOM) values ('ADMI', 'Administración')");
        db().exec("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values ('ADMI', '01', 'Gerencia')");
        db().exec("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values ('ADMI', '02', 'Contabilidad')");
    }
    // Ends both sessions while inst is still alive: the second session first, then the first.
    void cleanupTestCase()
    {
        s2.reset();
        s.reset();
    }
    // Qt Test calls this before each test function.
    void init() { clearVouchers(); }

    // One voucher with four statutory lines and two NIIF lines. The statutory debits, 1200.50 +
    // 300, equal the credits, 36 + 1464.50. Each line's codes decide which of the four tables it
    // reaches.
    void aSavedVoucherReachesEveryBalanceOfItsCodes()
    {
        postVoucher(db(), "20240115",
                    {d("510506", "1200.50").third("71600500").at("ADMI", "01"),
                     d("143505", "300").item("ART-7"), c("236540", "36").third("71600500"),
                     c("110505", "1464.50")},
                    {d("510506", "1000").at("ADMI", "02"), c("110505", "1000")});
        // The compared text is debit, credit and line count. For example, 110505 has only the
        // 1464.50 credit, so it reads 0.00|1464.50|1.
        QCOMPARE(balanceOf(db(), cuenta(), "C", {"510506"}, 2024, 1), QStringLiteral("1200.50|0.00|1"));
        QCOMPARE(balanceOf(db(), cuenta(), "C", {"110505"}, 2024, 1), QStringLiteral("0.00|1464.50|1"));
        QCOMPARE(balanceOf(db(), tercero(), "C", {"510506", "71600500"}, 2024, 1),
                 QStringLiteral("1200.50|0.00|1"));
        QCOMPARE(balanceOf(db(), tercero(), "C", {"236540", "71600500"}, 2024, 1),
                 QStringLiteral("0.00|36.00|1"));
        // The centre key has four parts: account, project, centre and third party. A line without
        // a third party uses an empty fourth part, as in the NIIF checks below.
        QCOMPARE(balanceOf(db(), centro(), "C", {"510506", "ADMI", "01", "71600500"}, 2024, 1),
                 QStringLiteral("1200.50|0.00|1"));
        QCOMPARE(balanceOf(db(), articulo(), "C", {"143505", "ART-7"}, 2024, 1),
                 QStringLiteral("300.00|0.00|1"));
        // The NIIF lines are a book of their own.
        QCOMPARE(balanceOf(db(), cuenta(), "N", {"510506"}, 2024, 1), QStringLiteral("1000.00|0.00|1"));
        // The ADMI/02 centre appears only on a NIIF line, so the same key has a row in book N and
        // none in book C.
        QCOMPARE(balanceOf(db(), centro(), "N", {"510506", "ADMI", "02", ""}, 2024, 1),
                 QStringLiteral("1000.00|0.00|1"));
        QCOMPARE(balanceOf(db(), centro(), "C", {"510506", "ADMI", "02", ""}, 2024, 1), QString());
        // Lines without a third party, centre or article reach only the account table.
        QCOMPARE(storedBalances(db(), tercero()).size(), 2);
        QCOMPARE(storedBalances(db(), articulo()).size(), 1);
        verifyAgainstLines();
    }

    // Three March vouchers touch 110505. Debits 100 + 250.25 = 350.25, credit 50, three lines, all
    // in a single row.
    void linesOfOneKeyAddUpInOneRow()
    {
        postVoucher(db(), "20240310", {d("110505", "100"), c("413595", "100")});
        postVoucher(db(), "20240320", {d("110505", "250.25"), c("413595", "250.25")});
        postVoucher(db(), "20240331", {c("110505", "50"), d("519595", "50")});
        QCOMPARE(balanceOf(db(), cuenta(), "C", {"110505"}, 2024, 3), QStringLiteral("350.25|50.00|3"));
        // One row for the account, not one per voucher.
        QCOMPARE(parts("110505"), 1);
    }

    // The voucher's first line is a debit on 130505 with a third party; its second is a credit on
    // 413595 at ADMI/01. Each update below changes one field of one line.
    void changedLinesMoveTheirAmounts()
    {
        const qint64 id = postVoucher(
            db(), "20240205", {d("130505", "500").third("800100200"), c("413595", "500").at("ADMI", "01")});
        // A new amount adds only the difference.
        db().exec(
            "update COMPROBANTE_DETALLE set CODE_DEBITO = 650 where ENCO_CONSEC = :ID and CODE_ITEM = 1",
            {{"ID", id}});
        // 500 becomes 650: the stored debit goes up by the 150 difference, and the line count
        // stays at 1.
        QCOMPARE(balanceOf(db(), tercero(), "C", {"130505", "800100200"}, 2024, 2),
                 QStringLiteral("650.00|0.00|1"));
        // Another third party: the old key loses the line, the new one gains it.
        db().exec(
            "update COMPROBANTE_DETALLE set TERC_NIT = '900300400' where ENCO_CONSEC = :ID and CODE_ITEM = 1",
            {{"ID", id}});
        // The old third party's row disappears entirely instead of staying at zero.
        QCOMPARE(balanceOf(db(), tercero(), "C", {"130505", "800100200"}, 2024, 2), QString());
        QCOMPARE(balanceOf(db(), tercero(), "C", {"130505", "900300400"}, 2024, 2),
                 QStringLiteral("650.00|0.00|1"));
        // Another account and centre.
        db().exec(
            "update COMPROBANTE_DETALLE set CUEN_COD = '519595', CENT_COD = '02' where ENCO_CONSEC = :ID "
            "and CODE_ITEM = 2",
            {{"ID", id}});
        // Moving the only 413595 line away leaves that account with no row in February.
        QCOMPARE(balanceOf(db(), cuenta(), "C", {"413595"}, 2024, 2), QString());
        QCOMPARE(balanceOf(db(), centro(), "C", {"519595", "ADMI", "02", ""}, 2024, 2),
                 QStringLiteral("0.00|500.00|1"));
        QCOMPARE(balanceOf(db(), centro(), "C", {"413595", "ADMI", "01", ""}, 2024, 2), QString());
        // A line's text alone touches no balance.
        db().exec("update COMPROBANTE_DETALLE set CODE_CONCEPTO = 'Otro texto' where ENCO_CONSEC = :ID",
                  {{"ID", id}});
        // A deleted line takes its amounts away; a key left without lines has no row.
        db().exec("delete from COMPROBANTE_DETALLE where ENCO_CONSEC = :ID and CODE_ITEM = 1", {{"ID", id}});
        // The voucher's second line is still there, but it no longer touches 130505.
        QCOMPARE(balanceOf(db(), cuenta(), "C", {"130505"}, 2024, 2), QString());
        // Counts across every book and period, not only February of book C.
        QCOMPARE(db().scalar("select count(*) from SALDOS_MES_CUENTA where CUEN_COD = '130505'").toInt(), 0);
        verifyAgainstLines();
    }

    // Balances are per month, not running totals: a May voucher posted after June's leaves April
    // and June as they were.
    void backDatedVoucherMovesOnlyItsOwnPeriod()
    {
        postVoucher(db(), "20240415", {d("110505", "100"), c("413595", "100")});
        postVoucher(db(), "20240615", {d("110505", "200"), c("413595", "200")});
        const QStringList before = storedBalances(db(), cuenta());
        postVoucher(db(), "20240510", {d("110505", "40"), c("413595", "40")});
        QCOMPARE(balanceOf(db(), cuenta(), "C", {"110505"}, 2024, 4), QStringLiteral("100.00|0.00|1"));
        QCOMPARE(balanceOf(db(), cuenta(), "C", {"110505"}, 2024, 5), QStringLiteral("40.00|0.00|1"));
        QCOMPARE(balanceOf(db(), cuenta(), "C", {"110505"}, 2024, 6), QStringLiteral("200.00|0.00|1"));
        // Exactly two new rows appear, 110505 and 413595 for May.
        QCOMPARE(storedBalances(db(), cuenta()).size(), before.size() + 2);
    }

    // The month digits 13 and 14 in the dates put these vouchers in periods 13 and 14, separate
    // from December.
    void adjustmentsAndClosingArePeriodsOfTheirOwn()
    {
        postVoucher(db(), "20241331", {d("519595", "10"), c("110505", "10")});
        postVoucher(db(), "20241431", {d("413595", "10"), c("519595", "10")});
        QCOMPARE(balanceOf(db(), cuenta(), "C", {"519595"}, 2024, 13), QStringLiteral("10.00|0.00|1"));
        QCOMPARE(balanceOf(db(), cuenta(), "C", {"519595"}, 2024, 14), QStringLiteral("0.00|10.00|1"));
        QCOMPARE(balanceOf(db(), cuenta(), "C", {"519595"}, 2024, 12), QString());
    }

    // The voucher has identical lines in both books, so re-dating must move the rows of each book
    // and each table.
    void reDatedVoucherTakesItsBalancesAlong()
    {
        const qint64 id =
            postVoucher(db(), "20240705", {d("510506", "80").at("ADMI", "01"), c("110505", "80")},
                        {d("510506", "80").at("ADMI", "01"), c("110505", "80")});
        StoredProcedure move(db(), "CAMBIE_FECHA_COMPROBANTE");
        move.setParam("ID", id);
        move.setParam("FECHA", "20240920");
        move.execute();
        // July loses its rows in both books, and September gains them with the same figures.
        for (const QString book : {"C", "N"}) {
            QCOMPARE(balanceOf(db(), cuenta(), book, {"510506"}, 2024, 7), QString());
            QCOMPARE(balanceOf(db(), cuenta(), book, {"510506"}, 2024, 9), QStringLiteral("80.00|0.00|1"));
            QCOMPARE(balanceOf(db(), centro(), book, {"510506", "ADMI", "01", ""}, 2024, 9),
                     QStringLiteral("80.00|0.00|1"));
        }
        // Another day of the same period moves nothing.
        move.setParam("FECHA", "20240901");
        move.execute();
        QCOMPARE(balanceOf(db(), cuenta(), "C", {"110505"}, 2024, 9), QStringLiteral("0.00|80.00|1"));
        // A voucher that is not there is an error, not a silent no-op.
        move.setParam("ID", id + 1000);
        // An id 1000 above a real one is expected to match no voucher.
        QVERIFY_THROWS_EXCEPTION(DbError, move.execute());
        verifyAgainstLines();
    }

    // The 70 voucher is posted before the snapshot, so "before" holds non-empty rows that the
    // second voucher then changes.
    void deletedVoucherLeavesTheBalancesAsBefore()
    {
        postVoucher(db(), "20240801", {d("110505", "70"), c("413595", "70")});
        const QStringList before = storedBalances(db(), cuenta());
        const qint64 id =
            postVoucher(db(), "20240802", {d("110505", "30").third("800100200"), c("413595", "30")},
                        {d("110505", "30"), c("413595", "30")});
        db().exec("delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID", {{"ID", id}});
        QCOMPARE(storedBalances(db(), cuenta()), before);
        // The deleted voucher had the only third party, so its removal leaves the third-party
        // table with no rows.
        QVERIFY(storedBalances(db(), tercero()).isEmpty());
    }

    // A fixed, reproducible history over both years. The rows the triggers keep must match both a
    // check against the lines and a full rebuild.
    void rebuildGivesWhatTheTriggersKept()
    {
        // A mixed history of both books: saves, corrections, deletions and re-dating.
        QVector<qint64> ids;
        const QStringList accounts = {"110505", "111005", "130505", "143505",
                                      "220505", "413595", "510506", "519595"};
        const QStringList nits = {"800100200", "900300400", "71600500"};
        // For i, the date is year 2023 + i % 2, period i % 14 + 1 and day i % 28 + 1. For i = 13
        // that gives 20241414. The amount is 100 + 37i with i % 100 as cents, so i = 2 gives
        // 174.02.
        for (int i = 0; i < 60; ++i) {
            const QString date = QStringLiteral("%1%2%3")
                                     .arg(2023 + i % 2)
                                     .arg(i % 14 + 1, 2, 10, QChar(u'0'))
                                     .arg(i % 28 + 1, 2, 10, QChar(u'0'));
            const QString amount = QStringLiteral("%1.%2").arg(100 + i * 37).arg(i % 100, 2, 10, QChar(u'0'));
            Line a = d(accounts[i % accounts.size()], amount);
            // The stride 3i + 1 modulo 8 makes the credit account differ from the debit account i
            // % 8. For i = 0 that is 110505 against 111005.
            Line b = c(accounts[(i * 3 + 1) % accounts.size()], amount);
            if (i % 3 == 0)
                a.third(nits[i % 3]);
            if (i % 4 == 0)
                b.at("ADMI", i % 8 == 0 ? "01" : "02");
            if (i % 5 == 0)
                a.item(QStringLiteral("ART-%1").arg(i % 2));
            // Odd i also gets NIIF lines, so both books end up with rows. Even i posts statutory
            // lines only.
            ids << postVoucher(db(), date, {a, b},
                               i % 2 ? QVector<Line>{b.third(nits[1]), a} : QVector<Line>{});
        }
        // Every seventh voucher has its nonzero debits raised by 1, which unbalances them on
        // purpose to exercise amount updates.
        for (int i = 0; i < ids.size(); i += 7)
            db().exec("update COMPROBANTE_DETALLE set CODE_DEBITO = CODE_DEBITO + 1 where ENCO_CONSEC = :ID "
                      "and CODE_DEBITO <> 0",
                      {{"ID", ids[i]}});
        // Every eleventh voucher from the fourth one is deleted whole.
        for (int i = 3; i < ids.size(); i += 11)
            db().exec("delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID", {{"ID", ids[i]}});
        // Every thirteenth voucher from the sixth one is moved to the first period of 2023.
        for (int i = 5; i < ids.size(); i += 13) {
            StoredProcedure move(db(), "CAMBIE_FECHA_COMPROBANTE");
            move.setParam("ID", ids[i]);
            move.setParam("FECHA", "20230101");
            move.execute();
        }
        // A key change in the NIIF line table only, so the rebuild must handle that book's
        // third-party rows too.
        db().exec("update COMPROBANTE_DETALLE_NIIF set TERC_NIT = null where TERC_NIT = '900300400' and "
                  "CODE_ITEM = 1");
        verifyAgainstLines();

        // Snapshot of all four tables, taken after the triggers' rows have passed
        // verifyAgainstLines.
        QVector<QStringList> kept;
        for (const BalanceTable &t : balanceTables())
            kept << storedBalances(db(), t);
        rebuild();
        for (int t = 0; t < balanceTables().size(); ++t)
            QCOMPARE(storedBalances(db(), balanceTables()[t]), kept[t]);
        // More than 20 account rows makes sure the comparison covered a real spread of keys.
        QVERIFY(kept[0].size() > 20);
    }

    // A seeded random mix of saves, amount and key changes, deletions and re-datings, a few to a
    // transaction: some transactions are rolled back, some read a balance or rebuild part of a
    // book half way. Whatever the mix, the balances are what the committed lines say, and a
    // rebuild changes nothing.
    void randomTransactionsLeaveTheBalancesOfTheirLines()
    {
        // The fixed seed makes the same sequence of operations run on every execution.
        QRandomGenerator random(20241214);
        const QStringList accounts = {"110505", "130505", "220505", "413595", "510506", "519595"};
        const QStringList nits = {"800100200", "900300400", "71600500"};
        auto pick = [&random](const QStringList &list) { return list[int(random.bounded(list.size()))]; };
        auto date = [&random] {
            return QStringLiteral("%1%2%3")
                .arg(2023 + random.bounded(2))
                .arg(1 + random.bounded(14), 2, 10, QChar(u'0'))
                .arg(1 + random.bounded(28), 2, 10, QChar(u'0'));
        };
        // Picks a voucher visible inside the transaction: position k modulo the count, 1-based for
        // the ROWS clause. It returns 0 when there are none, and the updates, deletions and
        // re-datings below then run against id 0.
        auto someVoucher = [](Transaction &tr, quint32 k) -> qint64 {
            Statement s(tr.connection(), "select count(*) from COMPROBANTE_ENCABEZADO");
            s.open(tr);
            Row row;
            s.fetch(row);
            const int count = row.value(0).toInt();
            if (count == 0)
                return 0;
            Statement v(tr.connection(),
                        "select ENCO_CONSEC from COMPROBANTE_ENCABEZADO order by ENCO_CONSEC rows :K to :K");
            // For example, with 5 vouchers and k = 12, this picks the third voucher by
            // ENCO_CONSEC.
            v.bindAll({{"K", int(k % quint32(count)) + 1}});
            v.open(tr);
            return v.fetch(row) ? row.value(0).toLongLong() : 0;
        };
        int rolledBack = 0;
        // Forty transactions of one to six steps each. The roughly one-in-five rollbacks check
        // that pending balance changes are discarded with their lines.
        for (int t = 0; t < 40; ++t) {
            Transaction tr(db());
            const int steps = 1 + int(random.bounded(6));
            for (int k = 0; k < steps; ++k) {
                const qint64 id = someVoucher(tr, random.generate());
                // Out of seven outcomes, two post a voucher, and the others raise debits, change a
                // key, delete, re-date, or do a balance read or partial rebuild.
                switch (random.bounded(7)) {
                case 0:
                case 1: {
                    const QString amount = QStringLiteral("%1.%2")
                                               .arg(1 + random.bounded(5000))
                                               .arg(random.bounded(100), 2, 10, QChar(u'0'));
                    Line a = d(pick(accounts), amount);
                    Line b = c(pick(accounts), amount);
                    if (random.bounded(2))
                        a.third(pick(nits));
                    if (random.bounded(3) == 0)
                        b.at("ADMI", random.bounded(2) ? "01" : "02");
                    if (random.bounded(4) == 0)
                        a.item("ART-1");
                    postVoucherIn(tr, date(), {a, b},
                                  random.bounded(2) ? QVector<Line>{b, a} : QVector<Line>{});
                    break;
                }
                case 2:
                    execIn(tr,
                           "update COMPROBANTE_DETALLE set CODE_DEBITO = CODE_DEBITO + 3 where ENCO_CONSEC = "
                           ":ID "
                           "and CODE_DEBITO <> 0",
                           {{"ID", id}});
                    break;
                case 3:
                    // lineTable chooses a line table by the random bit, so key changes reach
                    // either book.
                    execIn(tr,
                           "update " + lineTable(random.bounded(2)) +
                               " set CUEN_COD = :C, TERC_NIT = :N where ENCO_CONSEC = :ID and CODE_ITEM = 1",
                           {{"ID", id},
                            {"C", pick(accounts)},
                            {"N", random.bounded(2) ? QVariant(pick(nits)) : QVariant()}});
                    break;
                case 4:
                    // Deletes through the procedure, passing the user's name, instead of a plain
                    // delete.
                    execIn(tr, "execute procedure BORRE_COMPROBANTE(:ID, 'AUXILIAR')", {{"ID", id}});
                    break;
                case 5:
                    execIn(tr, "execute procedure CAMBIE_FECHA_COMPROBANTE(:ID, :F)",
                           {{"ID", id}, {"F", date()}});
                    break;
                default:
                    if (random.bounded(2))
                        balanceIn(tr, pick(accounts), 2023 + int(random.bounded(2)),
                                  1 + int(random.bounded(14)));
                    else
                        execIn(tr, "execute procedure CHEQUEO_SALDOS_CONTA('20230601', '1', '4')");
                }
            }
            if (random.bounded(5) == 0) {
                tr.rollback();
                ++rolledBack;
            } else {
                tr.commit();
            }
        }
        // With this seed at least one transaction must have been rolled back, or the rollback path
        // went untested.
        QVERIFY(rolledBack > 0);
        verifyAgainstLines();
        QVector<QStringList> kept;
        for (const BalanceTable &t : balanceTables())
            kept << storedBalances(db(), t);
        QVERIFY(kept[0].size() > 10);
        rebuild();
        for (int t = 0; t < balanceTables().size(); ++t)
            QCOMPARE(storedBalances(db(), balanceTables()[t]), kept[t]);
    }

    // Two months of one account, with a third party in the statutory book. The owner's connection
    // then damages rows a user cannot write: the existing debits, and a row for 519595 that has no
    // lines.
    void rebuildRepairsTamperedRowsInItsRangeOnly()
    {
        postVoucher(db(), "20240110", {d("110505", "10").third("800100200"), c("413595", "10")},
                    {d("110505", "10"), c("413595", "10")});
        postVoucher(db(), "20240510", {d("110505", "20").third("800100200"), c("413595", "20")},
                    {d("110505", "20"), c("413595", "20")});
        auto own = owner();
        own->exec("update SALDOS_MES_CUENTA set SMCU_DEBITO = 999 where CUEN_COD = '110505'");
        own->exec("update SALDOS_MES_TERCERO set SMTE_DEBITO = 999");
        own->exec("insert into SALDOS_MES_CUENTA (SMCU_LIBRO, CUEN_COD, SMCU_ANO, SMCU_PERIODO, SMCU_DEBITO, "
                  "SMCU_LINEAS) values ('C', '519595', 2024, 5, 5, 1)");
        // From May on, accounts 1 to 12 of the statutory book: January and the NIIF book keep the damage.
        rebuild("20240501", "1", "12");
        // May is rebuilt from its one 20 line.
        QCOMPARE(balanceOf(db(), cuenta(), "C", {"110505"}, 2024, 5), QStringLiteral("20.00|0.00|1"));
        QCOMPARE(balanceOf(db(), tercero(), "C", {"110505", "800100200"}, 2024, 5),
                 QStringLiteral("20.00|0.00|1"));
        // January is before the rebuild date and keeps the 999 written by the owner.
        QCOMPARE(balanceOf(db(), cuenta(), "C", {"110505"}, 2024, 1), QStringLiteral("999.00|0.00|1"));
        // The row with no lines survives because its account is outside the range.
        QCOMPARE(balanceOf(db(), cuenta(), "C", {"519595"}, 2024, 5), QStringLiteral("5.00|0.00|1"));
        // The whole of both books.
        rebuild();
        verifyAgainstLines();
    }

    // Dates the rebuild must refuse: non-digits, a period past 14, period zero and an empty
    // string.
    void rebuildRefusesADateItCannotPlace_data()
    {
        QTest::addColumn<QString>("date");
        QTest::newRow("letters") << "2024AB01";
        QTest::newRow("period 15") << "20241501";
        QTest::newRow("period 00") << "20240001";
        QTest::newRow("empty") << "";
    }
    void rebuildRefusesADateItCannotPlace()
    {
        QFETCH(QString, date);
        StoredProcedure p(db(), "CHEQUEO_SALDOS_CONTA");
        p.setParam("FECINI", date);
        p.setParam("CTAINI", "0");
        p.setParam("CTAFIN", "99999999");
        // Any error would pass a plain QVERIFY_THROWS_EXCEPTION, so the message is checked to be
        // the rebuild's own date error.
        try {
            p.execute();
            QFAIL("the rebuild took a date it cannot place");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains("La fecha desde la que se recalculan los saldos no es válida."),
                     qPrintable(e.message()));
        }
    }

    void usersReadTheBalancesButCannotWriteThem()
    {
        postVoucher(db(), "20240101", {d("110505", "1"), c("413595", "1")});
        // One voucher gives two rows, 110505 and 413595.
        QCOMPARE(db().scalar("select count(*) from SALDOS_MES_CUENTA").toInt(), 2);
        for (const BalanceTable &t : balanceTables())
            QVERIFY_THROWS_EXCEPTION(DbError, db().exec("delete from " + t.name));
        QVERIFY_THROWS_EXCEPTION(DbError, db().exec("update SALDOS_MES_CUENTA set SMCU_DEBITO = 0"));
        // Nor can they leave changes pending for the balances, directly or through the procedure.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 db().exec("insert into SALDOS_PENDIENTES (SAPE_LIBRO, CUEN_COD, SAPE_ANO, "
                                           "SAPE_PERIODO, SAPE_DEBITO, SAPE_CREDITO, SAPE_LINEAS) values ('C', "
                                           "'110505', 2024, 1, 5, 0, 1)"));
        // The newest voucher supplies a real id, so the procedure call below fails on grants and
        // not on a missing voucher.
        const qint64 id = db().scalar("select max(ENCO_CONSEC) from COMPROBANTE_ENCABEZADO").toLongLong();
        QVERIFY_THROWS_EXCEPTION(DbError, db().exec("execute procedure ANOTE_SALDO('C', :ID, '110505', null, "
                                                    "null, null, null, 5, 0, 1)",
                                                    {{"ID", id}}));
        // After all the refused writes, the row count and the figures are unchanged.
        QCOMPARE(db().scalar("select count(*) from SALDOS_MES_CUENTA").toInt(), 2);
        QCOMPARE(balanceOf(db(), cuenta(), "C", {"110505"}, 2024, 1), QStringLiteral("1.00|0.00|1"));
    }

    // Two workstations post to the same account and month, whose balance row exists. The first
    // reads the balance inside its transaction, which adds its own changes to it and so holds
    // the row: the second waits for the first and, instead of failing with an update conflict
    // when the first commits, adds its amounts as a part of its own. A rebuild folds the parts
    // together again.
    void concurrentSavesOnOneAccountBothSucceed()
    {
        // This voucher creates the June row, so both workstations below compete for an existing
        // row.
        postVoucher(db(), "20240601", {d("110505", "60").third("800100200"), c("413595", "60")});
        Transaction first(db());
        postVoucherIn(first, "20240612", {d("110505", "100").third("800100200"), c("413595", "100")});
        // 60 committed plus the first transaction's pending 100. The read also locks the row.
        QCOMPARE(balanceIn(first, "110505", 2024, 6), QStringLiteral("160.00"));
        QString error;
        std::atomic<bool> done{false};
        // error is written only by this thread and read only after join.
        std::thread other([&] {
            try {
                postVoucher(s2->dm.kontavo(), "20240613",
                            {d("110505", "40").third("800100200"), c("413595", "40")});
            } catch (const DbError &e) {
                error = e.message();
            }
            done = true;
        });
        // The second save, which alone takes a few milliseconds, is still waiting a second later.
        QThread::msleep(1000);
        // The flag is sampled before commit. A save that had already finished here would mean the
        // row lock was not held.
        const bool waited = !done;
        first.commit();
        other.join();
        QVERIFY(waited);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Three lines sum to 60 + 100 + 40 = 200 even though they are stored as two rows, so
        // balanceOf adds up every part of a key.
        QCOMPARE(balanceOf(db(), cuenta(), "C", {"110505"}, 2024, 6), QStringLiteral("200.00|0.00|3"));
        QCOMPARE(balanceOf(db(), tercero(), "C", {"110505", "800100200"}, 2024, 6),
                 QStringLiteral("200.00|0.00|3"));
        // The second workstation's 40 went into a part of its own instead of the existing row.
        QCOMPARE(parts("110505"), 2);
        verifyAgainstLines();
        rebuild();
        // After the rebuild, one row remains with the same figures.
        QCOMPARE(parts("110505"), 1);
        QCOMPARE(balanceOf(db(), cuenta(), "C", {"110505"}, 2024, 6), QStringLiteral("200.00|0.00|3"));
    }

    // Two saves that write the first rows of the same keys in opposite order (each has read its
    // own first balance, so holds that row) wait on each other; the one the server picks to break
    // the deadlock keeps going with a part of its own, and so does the other once it may.
    void crossedSavesDoNotDeadlock()
    {
        // Each transaction first posts one line on a different account and reads its balance, so
        // each holds a different row before the threads start.
        Connection &other = s2->dm.kontavo();
        Transaction a(db());
        Transaction b(other);
        const qint64 ida = postVoucherIn(a, "20240701", {d("110505", "10")});
        const qint64 idb = postVoucherIn(b, "20240701", {c("413595", "10")});
        QCOMPARE(balanceIn(a, "110505", 2024, 7), QStringLiteral("10.00"));
        // The credit-only account reads as -10.00: the look-up returns debit minus credit.
        QCOMPARE(balanceIn(b, "413595", 2024, 7), QStringLiteral("-10.00"));
        QString errorA, errorB;
        // Each thread adds a line on the account the other transaction holds, so each waits on the
        // other.
        std::thread ta([&] {
            try {
                insertLine(a, ida, 2, c("413595", "10"), false);
                a.commit();
            } catch (const DbError &e) {
                errorA = e.message();
            }
        });
        std::thread tb([&] {
            try {
                insertLine(b, idb, 2, d("110505", "10"), false);
                b.commit();
            } catch (const DbError &e) {
                errorB = e.message();
            }
        });
        ta.join();
        tb.join();
        QVERIFY2(errorA.isEmpty(), qPrintable(errorA));
        QVERIFY2(errorB.isEmpty(), qPrintable(errorB));
        // Both commits went through: each account has two lines of 10.
        QCOMPARE(balanceOf(db(), cuenta(), "C", {"110505"}, 2024, 7), QStringLiteral("20.00|0.00|2"));
        QCOMPARE(balanceOf(db(), cuenta(), "C", {"413595"}, 2024, 7), QStringLiteral("0.00|20.00|2"));
        // Each account has two rows, one per transaction.
        QCOMPARE(parts("110505") + parts("413595"), 4);
        verifyAgainstLines();
    }
};

// Runs the tests without a GUI application object. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSaldos)
#include "tst_saldos.moc"
