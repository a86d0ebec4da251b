#include "model/fixture.h"
#include "voucherbook.h"

#include <QElapsedTimer>
#include <QSet>
#include <QThread>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

using namespace kontavo;
using namespace kontavo::db;
using namespace kontavo::testing;

// Several workstations saving at once on one company: a save never fails because of a balance
// row another transaction holds or removed, a rebuild beside writers completes with balances
// equal to the lines, and clerks on one voucher type never lose a voucher to a number another
// took first.
class TestConcurrencia : public QObject, public VoucherFixture
{
    Q_OBJECT

    std::unique_ptr<TestInstallation::Session> s2, s3, s4;

    void clearVouchers() { db().exec("delete from COMPROBANTE_ENCABEZADO"); }
    static void rebuild(Connection &c) { rebuildBalances(c); }
    void verifyAgainstLines() { verifyBalancesAgainstLines(db()); }
    int runningNumber() { return db().scalar("select PREF_NUMERO from PREFIJOS_CONTA where TICO_COD = 'CG'").toInt(); }
    // A voucher of a session with a debit to cash and a credit to income, ready to save.
    static std::unique_ptr<Comprobante> typed(TestInstallation::Session &s, const QString &type, const char *amount)
    {
        auto v = std::make_unique<Comprobante>(s.dm, s.cnt, s.ter);
        v->nuevo();
        v->entreATipo();
        if (!type.isEmpty())
            v->setTipo(type);
        v->setEncabezado("ENCO_CONCEPTO", QStringLiteral("Puesto"));
        v->completeEncabezado();
        linea(*v, Juego::Dec2649, "110505", amount, "0");
        linea(*v, Juego::Dec2649, "413595", "0", amount);
        return v;
    }

private slots:
    void initTestCase()
    {
        setUp();
        // The workstations that rebuild the balances hold the maintenance right to do so.
        inst->installer().setUser({"AUXILIAR", "Ana Auxiliar", "Aux.2024", false, {}, {0, 30, 94}});
        s2 = inst->login("AUXILIAR", "Aux.2024");
        s3 = inst->login("AUXILIAR", "Aux.2024");
        s4 = inst->login("AUXILIAR", "Aux.2024");
        QVERIFY(s2->loggedIn && s3->loggedIn && s4->loggedIn);
        db().exec("update PREFIJOS_CONTA set PRCO_AUTO = 'S' where TICO_COD = 'CG'");
        for (auto *session : {s.get(), s2.get(), s3.get(), s4.get()}) {
            session->dm.cargue_configuracion();
            session->cnt.setPeriod("2024", 3);
        }
    }
    void init()
    {
        defaults();
        clearVouchers();
        db().exec("update PREFIJOS_CONTA set PREF_NUMERO = '000001' where TICO_COD = 'CG'");
        for (auto *session : {s2.get(), s3.get(), s4.get()})
            session->prompter.log.clear();
    }
    void cleanupTestCase()
    {
        s4.reset();
        s3.reset();
        s2.reset();
        s.reset();
    }

    // ---- balances ----

    // The first transaction removes the balance row of cash for August (an annulment that empties
    // the key and then reads a balance, or a rebuild) and holds it; a save on that key meanwhile
    // waits for it and, once the first commits, must still be written with its amounts.
    void aSaveSurvivesABalanceRowRemovedByAnother_data()
    {
        QTest::addColumn<bool>("annulment");
        QTest::newRow("annulment then balance read") << true;
        QTest::newRow("rebuild") << false;
    }
    void aSaveSurvivesABalanceRowRemovedByAnother()
    {
        QFETCH(bool, annulment);
        const qint64 first = postVoucher(db(), "20240801", {d("110505", "50"), c("413595", "50")});
        Transaction holder(db());
        if (annulment) {
            execIn(holder, "execute procedure BORRE_COMPROBANTE(:ID, 'AUXILIAR')", {{"ID", first}});
            Statement read(db(), "select SALDO from SALDO_CUENTA_MES('110505', 2024, 8, 'N')");
            read.open(holder);
            Row row;
            QVERIFY(read.fetch(row));
            QCOMPARE(text(row.value(0)), QStringLiteral("0.00"));
        } else {
            execIn(holder, "execute procedure CHEQUEO_SALDOS_CONTA('20240101', '0', '99999999')");
        }
        QString error;
        std::atomic<bool> done{false};
        std::thread other([&] {
            try {
                postVoucher(s2->dm.kontavo(), "20240815", {d("110505", "30"), c("413595", "30")});
            } catch (const DbError &e) {
                error = e.message();
            }
            done = true;
        });
        QThread::msleep(1000);
        const bool waited = !done;
        holder.commit();
        other.join();
        QVERIFY(waited);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(balanceOf(db(), balanceTables()[0], "C", {"110505"}, 2024, 8),
                 annulment ? QStringLiteral("30.00|0.00|1") : QStringLiteral("80.00|0.00|2"));
        verifyAgainstLines();
    }

    // A rebuild run over and over beside three workstations saving: every save and every rebuild
    // succeeds, and at the end the balances are what the lines add up to.
    void aRebuildBesideWritersCompletes()
    {
        constexpr int kSaves = 40;
        std::atomic<int> writing{3};
        QStringList errors;
        std::mutex guard;
        auto fail = [&](const QString &who, const DbError &e) {
            std::lock_guard<std::mutex> lock(guard);
            errors << who + ": " + e.message();
        };
        qint64 slowest = 0;
        auto writer = [&](Connection &conn, int n) {
            for (int i = 0; i < kSaves; ++i) {
                // Shared keys (cash, income and its third party) and, now and then, a key's
                // first row (a new month).
                const QString date = QStringLiteral("2024%1%2").arg(1 + (i + n) % 3, 2, 10, QChar(u'0')).arg(10 + n);
                QElapsedTimer clock;
                clock.start();
                try {
                    postVoucher(conn, i % 10 == 9 ? QStringLiteral("2025%1").arg(date.mid(4)) : date,
                                {d("110505", QString::number(10 + n)).third("800100200"),
                                 c("413595", QString::number(10 + n)).third("900300400")},
                                {d("110505", "1"), c("413595", "1")});
                } catch (const DbError &e) {
                    fail(QStringLiteral("puesto %1").arg(n), e);
                }
                std::lock_guard<std::mutex> lock(guard);
                slowest = std::max(slowest, clock.elapsed());
            }
            --writing;
        };
        std::thread w1(writer, std::ref(s->dm.kontavo()), 1);
        std::thread w2(writer, std::ref(s2->dm.kontavo()), 2);
        std::thread w3(writer, std::ref(s3->dm.kontavo()), 3);
        int rebuilds = 0;
        while (writing > 0 && rebuilds < 200) {
            try {
                rebuild(s4->dm.kontavo());
            } catch (const DbError &e) {
                fail(QStringLiteral("reconstrucción"), e);
            }
            ++rebuilds;
        }
        w1.join();
        w2.join();
        w3.join();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QVERIFY(rebuilds > 1);
        QCOMPARE(vouchers(), 3 * kSaves);
        qInfo("%d rebuilds; slowest save %lld ms", rebuilds, slowest);
        verifyAgainstLines();
    }

    // The circle a rebuild could close with a save: the save's commit has written the first part 0
    // of one key and waits for a row the rebuild took; the rebuild, held up meanwhile by a third
    // workstation, must then finish without waiting for that save (it would wait on the key the
    // save wrote), and once it commits the save goes through with its amounts.
    void aRebuildNeverWaitsForASaveThatWaitsForIt()
    {
        auto balanceRead = [&](Transaction &tr, const char *account, int period) {
            Statement read(tr.connection(), "select SALDO from SALDO_CUENTA_MES(:C, 2024, :P, 'N')");
            read.bindAll({{"C", QString::fromLatin1(account)}, {"P", period}});
            read.open(tr);
            Row row;
            QVERIFY(read.fetch(row));
        };
        // Cash of May with parts only: a save that met another's first rows fell back to parts.
        {
            Transaction first(db());
            postVoucherIn(first, "20240505", {d("110510", "10"), c("413595", "10")});
            balanceRead(first, "413595", 5);
            std::thread second([&] { postVoucher(s2->dm.kontavo(), "20240506", {d("110505", "7"), c("413595", "7")}); });
            QThread::msleep(1000);
            first.commit();
            second.join();
        }
        QCOMPARE(db().scalar("select count(*) from SALDOS_MES_CUENTA where CUEN_COD = '110505' and SMCU_PARTE = 0 "
                             "and SMCU_ANO = 2024 and SMCU_PERIODO = 5")
                     .toInt(),
                 0);
        // July's keys come after May's: the rebuild takes May's rows first and then waits here.
        postVoucher(db(), "20240710", {d("529595", "4"), c("413595", "4")});
        Transaction holder(db());
        postVoucherIn(holder, "20240711", {d("529595", "3"), c("413595", "3")});
        balanceRead(holder, "413595", 7);

        QStringList errors;
        std::mutex guard;
        auto attempt = [&](const char *who, const std::function<void()> &work, std::atomic<bool> &done) {
            try {
                work();
            } catch (const DbError &e) {
                std::lock_guard<std::mutex> lock(guard);
                errors << QString::fromLatin1(who) + ": " + e.message();
            }
            done = true;
        };
        std::atomic<bool> rebuilt{false}, saved{false};
        Transaction rebuilding(s4->dm.kontavo());
        std::thread rebuild(attempt, "reconstrucción",
                            [&] { execIn(rebuilding, "execute procedure CHEQUEO_SALDOS_CONTA('20240101', '0', '99999999')"); },
                            std::ref(rebuilt));
        QThread::msleep(500);
        QVERIFY(!rebuilt);
        // Writes cash of May's first part 0, then waits for May's income, which the rebuild took.
        std::thread save(attempt, "puesto",
                         [&] { postVoucher(s3->dm.kontavo(), "20240520", {d("110505", "5"), c("413595", "5")}); },
                         std::ref(saved));
        QThread::msleep(1000);
        QVERIFY(!saved);
        holder.commit();
        rebuild.join();
        const bool saveStillWaiting = !saved;
        rebuilding.commit();
        save.join();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QVERIFY(saveStillWaiting);
        QCOMPARE(balanceOf(db(), balanceTables()[0], "C", {"110505"}, 2024, 5), QStringLiteral("12.00|0.00|2"));
        QCOMPARE(balanceOf(db(), balanceTables()[0], "C", {"413595"}, 2024, 7), QStringLiteral("0.00|7.00|2"));
        verifyAgainstLines();
    }

    // ---- numbers ----

    // A proposal that has to raise the running number while another workstation's raise is not
    // committed waits for it and then answers, instead of failing with an update conflict.
    void aProposalWaitsForAnotherInsteadOfFailing()
    {
        const qint64 id = postVoucher(db(), "20240401", {d("110505", "5"), c("413595", "5")});
        const QString taken =
            db().scalar("select ENCO_NUMERO from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID", {{"ID", id}}).toString();
        const QString free = QString::number(taken.toInt() + 1).rightJustified(6, u'0');
        db().exec("update PREFIJOS_CONTA set PREF_NUMERO = :N where TICO_COD = 'CG'", {{"N", taken}});
        Transaction holder(db());
        Statement next(db(), "select NUMERO from SIGUIENTE_NUMERO_CONTA('CG', '01', :N)");
        next.bindAll({{"N", taken}});
        next.open(holder);
        Row row;
        QVERIFY(next.fetch(row));
        QCOMPARE(row.value(0).toString(), free);
        QString proposed;
        std::thread other([&] { proposed = s2->cnt.proponga_numero("CG", "01", taken); });
        QThread::msleep(500);
        holder.commit();
        other.join();
        QCOMPARE(s2->prompter.errors(), QStringList());
        QCOMPARE(proposed, free);
    }

    // Three clerks start vouchers of one automatic prefix at the same time, so all are proposed
    // the same number, and save them in turns: each voucher is saved once, with a number of its
    // own, and the clerk is told when the number changed.
    void clerksOnOneAutomaticPrefixNeverLoseAVoucher()
    {
        TestInstallation::Session *sessions[] = {s.get(), s2.get(), s3.get()};
        constexpr int kRounds = 5;
        QSet<qint64> saved;
        int told = 0;
        for (int round = 0; round < kRounds; ++round) {
            std::unique_ptr<Comprobante> v[3];
            for (int k = 0; k < 3; ++k)
                v[k] = typed(*sessions[k], QString(), k == 0 ? "100" : k == 1 ? "200" : "300");
            QCOMPARE(v[1]->encabezado("ENCO_NUMERO"), v[0]->encabezado("ENCO_NUMERO"));
            QCOMPARE(v[2]->encabezado("ENCO_NUMERO"), v[0]->encabezado("ENCO_NUMERO"));
            for (int k = 0; k < 3; ++k) {
                const int who = (round + k) % 3;
                const QString proposal = v[who]->encabezado("ENCO_NUMERO").toString();
                sessions[who]->prompter.log.clear();
                const qint64 id = v[who]->grabe();
                QCOMPARE(sessions[who]->prompter.errors(), QStringList());
                QVERIFY(id > 0);
                saved.insert(id);
                const QString number =
                    db().scalar("select ENCO_NUMERO from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID", {{"ID", id}})
                        .toString();
                if (number != proposal) {
                    ++told;
                    QCOMPARE(sessions[who]->prompter.log,
                             QStringList{"info: El número " + proposal +
                                         " ya fue usado; el comprobante se grabó con el número " + number + "."});
                }
            }
        }
        QCOMPARE(saved.size(), 3 * kRounds);
        QCOMPARE(vouchers(), 3 * kRounds);
        QCOMPARE(told, 2 * kRounds);
        QCOMPARE(db().scalar("select count(distinct ENCO_NUMERO) from COMPROBANTE_ENCABEZADO").toInt(), 3 * kRounds);
        QCOMPARE(db().scalar("select sum(CODE_DEBITO) from COMPROBANTE_DETALLE").value<Money>(), m("3000"));
        verifyAgainstLines();
        rebuild(db());
        verifyAgainstLines();
    }

    // A save on an automatic prefix whose number another save has taken and not yet committed
    // waits for it, then takes the next number if that save went through, or the same one if it
    // was refused (a number is never spent by a save that did not happen).
    void aSaveWaitsForTheOneAheadOnItsPrefix_data()
    {
        QTest::addColumn<bool>("aheadSaved");
        QTest::newRow("the one ahead is saved") << true;
        QTest::newRow("the one ahead is refused") << false;
    }
    void aSaveWaitsForTheOneAheadOnItsPrefix()
    {
        QFETCH(bool, aheadSaved);
        const int running = runningNumber();
        const QString shown = QString::number(running).rightJustified(6, u'0');
        Transaction ahead(db());
        Statement take(db(), "select NUMERO from TOME_NUMERO_CONTA('CG', '01')");
        take.open(ahead);
        Row row;
        QVERIFY(take.fetch(row));
        QCOMPARE(row.value(0).toString(), shown);
        execIn(ahead,
               "insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA) "
               "values (:ID, 'CG', '01', :N, '20240301')",
               {{"ID", nextId(ahead, "COMPROBA")}, {"N", shown}});

        std::atomic<bool> done{false};
        qint64 id = 0;
        QString proposed;
        std::thread clerk([&] {
            auto v = typed(*s2, QString(), "100");
            proposed = v->encabezado("ENCO_NUMERO").toString();
            id = v->grabe();
            done = true;
        });
        QThread::msleep(1000);
        QVERIFY(!done);
        if (aheadSaved)
            ahead.commit();
        else
            ahead.rollback();
        clerk.join();
        QCOMPARE(proposed, shown);
        QCOMPARE(s2->prompter.errors(), QStringList());
        QVERIFY(id > 0);
        const QString given = QString::number(running + (aheadSaved ? 1 : 0)).rightJustified(6, u'0');
        QCOMPARE(db().scalar("select ENCO_NUMERO from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID", {{"ID", id}})
                     .toString(),
                 given);
        QCOMPARE(s2->prompter.log,
                 aheadSaved ? QStringList{"info: El número " + shown + " ya fue usado; el comprobante se grabó con el número " +
                                          given + "."}
                            : QStringList());
        QCOMPARE(runningNumber(), given.toInt() + 1);
    }

    // Two clerks shown the prefix's last number: the second save finds no number left and is
    // refused in plain words, nothing written and the voucher kept as it was.
    void aPrefixOutOfNumbersRefusesTheSave()
    {
        db().exec("update PREFIJOS_CONTA set PREF_NUMERO = '999999' where TICO_COD = 'CG'");
        auto first = typed(*s, QString(), "100");
        auto second = typed(*s2, QString(), "200");
        QCOMPARE(second->encabezado("ENCO_NUMERO").toString(), QStringLiteral("999999"));
        QVERIFY(first->grabe() > 0);
        s2->prompter.log.clear();
        QCOMPARE(second->grabe(), 0);
        QCOMPARE(s2->prompter.errors(),
                 QStringList{"Se agotaron los números del prefijo 01 del tipo CG (el último es 999999). Registre un "
                             "prefijo nuevo."});
        QCOMPARE(vouchers(), 1);
        QCOMPARE(second->encabezado("ENCO_NUMERO").toString(), QStringLiteral("999999"));
        QCOMPARE(second->lineas(Juego::Dec2649), 2);
        QCOMPARE(runningNumber(), 999999);
    }

    // Three clerks saving vouchers at once through the voucher model on one automatic prefix:
    // every voucher is saved once, the numbers run on from the running number without a gap or
    // a repeat, and the balances are what the lines add up to, before and after a rebuild.
    void clerksSavingAtOnceGetEveryNumberOnce()
    {
        constexpr int kEach = 15;
        const int first = runningNumber();
        TestInstallation::Session *sessions[] = {s.get(), s2.get(), s3.get()};
        QVector<qint64> ids[3];
        QStringList errors[3];
        std::vector<std::thread> clerks;
        for (int k = 0; k < 3; ++k)
            clerks.emplace_back([&, k] {
                for (int i = 0; i < kEach; ++i) {
                    sessions[k]->prompter.log.clear();
                    auto v = typed(*sessions[k], QString(), k == 0 ? "100" : k == 1 ? "200" : "300");
                    ids[k] << v->grabe();
                    errors[k] << sessions[k]->prompter.errors();
                }
            });
        for (std::thread &t : clerks)
            t.join();
        QSet<qint64> saved;
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(errors[k], QStringList());
            for (qint64 id : ids[k]) {
                QVERIFY(id > 0);
                saved.insert(id);
            }
        }
        QCOMPARE(saved.size(), 3 * kEach);
        QCOMPARE(vouchers(), 3 * kEach);
        QStringList expected;
        for (int n = first; n < first + 3 * kEach; ++n)
            expected << QString::number(n).rightJustified(6, u'0');
        QStringList numbers;
        for (const Row &r : db().select("select ENCO_NUMERO from COMPROBANTE_ENCABEZADO order by ENCO_NUMERO").rows)
            numbers << r.value(0).toString();
        QCOMPARE(numbers, expected);
        QCOMPARE(runningNumber(), first + 3 * kEach);
        QCOMPARE(db().scalar("select sum(CODE_DEBITO) from COMPROBANTE_DETALLE").value<Money>(), m("9000"));
        verifyAgainstLines();
        rebuild(db());
        verifyAgainstLines();
    }

    // On a prefix numbered by hand the second clerk's save is refused in plain words, nothing
    // is written and the voucher stays on screen with the number typed.
    void aTakenNumberOnAManualPrefixIsRefusedPlainly()
    {
        auto first = typed(*s, "NC", "100");
        auto second = typed(*s2, "NC", "200");
        QCOMPARE(first->setNumero("50"), catalog::Numerador::Resultado::Aceptado);
        QCOMPARE(second->setNumero("50"), catalog::Numerador::Resultado::Aceptado);
        QVERIFY(first->grabe() > 0);
        s2->prompter.log.clear();
        QCOMPARE(second->grabe(), 0);
        QCOMPARE(s2->prompter.errors(),
                 QStringList{"El número 000050 del tipo NC prefijo 01 ya existe. Cambie el número y grabe de nuevo."});
        QCOMPARE(vouchers(), 1);
        QCOMPARE(db().scalar("select count(*) from COMPROBANTE_DETALLE").toInt(), 2);
        QCOMPARE(second->lineas(Juego::Dec2649), 2);
        QCOMPARE(second->encabezado("ENCO_NUMERO").toString(), QStringLiteral("000050"));
        // Given another number, the same voucher is saved.
        QCOMPARE(second->setNumero("51"), catalog::Numerador::Resultado::Aceptado);
        QVERIFY(second->grabe() > 0);
        QCOMPARE(vouchers(), 2);
    }
};

QTEST_GUILESS_MAIN(TestConcurrencia)
#include "tst_concurrencia.moc"
