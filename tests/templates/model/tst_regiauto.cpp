// Automatic entries on a small book: REGISTRE_REGIAUTO as a golden table of concepts (each base
// kind, side, the run's or the line's percentage, a fixed amount, a closing account, validity,
// balance), the number it takes, what a failure leaves, the balances it moves, and the run's
// defaults as the execute window sends them.
#include "../../vouchers/model/fixture.h"
#include "../../vouchers/voucherbook.h"
#include "templates/model/regiauto.h"

using namespace kontavo;
using namespace kontavo::testing;
using namespace kontavo::templates;

namespace {

// The book, April 2024 being period 4:
//   110505: 1 000 before April; April debits 300, credits 50 (net 250); 1 250 at its end.
//   413595: -1 000 before April; April debits 50, credits 300 (net -250); -1 250 at its end.
void postBook(db::Connection &c)
{
    // The March voucher makes the 1 000 held before April. The next two give April (period 4) its
    // debits of 300 and credits of 50 on 110505. Every golden figure in computesTheVoucher_data
    // starts from these amounts.
    postVoucher(c, "20240310", {d("110505", "1000"), kontavo::testing::c("413595", "1000")});
    postVoucher(c, "20240405", {d("110505", "300"), kontavo::testing::c("413595", "300")});
    postVoucher(c, "20240420", {d("413595", "50"), kontavo::testing::c("110505", "50")});
}

} // namespace

// The book is posted once in initTestCase. Each test then builds its own concepts and the PROV
// entry after init has emptied them. Vouchers written by the runs post only to 5105 and 2610
// accounts and never to 110505 or 413595, so the base figures stay the same from test to test.
class TestRegiauto : public QObject
{
    Q_OBJECT

    VoucherFixture f;

    // Concept lines as "account side base-account kind percentage amount [nit]".
    void concept(const QString &code, const QStringList &lines, const QString &closing = {},
                 const QString &validity = {})
    {
        // The validity string holds four space-separated numbers: start year, start month, end
        // year and end month. An empty string marks the concept as not expiring (CONC_VENCE 'N')
        // and leaves all four bounds null. For example, "2024 3 2024 11" stores 2024/3 to 2024/11.
        const QStringList v = validity.split(u' ', Qt::SkipEmptyParts);
        f.db().exec("insert into CONCEPTOS (CONC_COD, CONC_NOM, CONC_CTACIERRE, CONC_VENCE, CONC_ANOINI, CONC_MESINI, "
                    "CONC_ANOFIN, CONC_MESFIN) values (:C, :N, :K, :V, :AI, :MI, :AF, :MF)",
                    {{"C", code},
                     {"N", "Concepto " + code},
                     {"K", closing.isEmpty() ? QVariant() : QVariant(closing)},
                     {"V", v.isEmpty() ? "N" : "S"},
                     {"AI", v.value(0)},
                     {"MI", v.isEmpty() ? QVariant() : QVariant(v.value(1).toInt())},
                     {"AF", v.value(2)},
                     {"MF", v.isEmpty() ? QVariant() : QVariant(v.value(3).toInt())}});
        // Items are numbered 1, 2, … in the order the lines are given. The tokens are account,
        // side (S or N into COCU_DEBITO), base account, base kind, percentage, fixed amount and an
        // optional NIT. So "510530 S 110505 DEB 10 0" is a debit on 510530 of 10% of the base,
        // with no fixed amount.
        int item = 0;
        for (const QString &line : lines) {
            const QStringList t = line.split(u' ');
            f.db().exec("insert into CONCEPTOS_CUENTAS (CONC_COD, COCU_ITEM, CUEN_COD, COCU_DEBITO, COCU_CUENTABASE, "
                        "COCU_BASE, COCU_PORC, COCU_MONTO, TERC_NIT) values (:C, :I, :A, :D, :B, :K, :P, :M, :N)",
                        {{"C", code},
                         {"I", ++item},
                         {"A", t[0]},
                         {"D", t[1]},
                         {"B", t[2]},
                         {"K", t[3]},
                         {"P", money(t[4])},
                         {"M", money(t[5])},
                         {"N", t.size() > 6 ? QVariant(t[6]) : QVariant()}});
        }
    }
    void entry(const QStringList &concepts)
    {
        // There is a single entry, PROV, on type CG and prefix 01; prefixNumber reads this
        // prefix's running number. Its concepts are linked with items in the order the list gives
        // them.
        f.db().exec("insert into REGISTRO_AUTOMATICO (REAU_COD, REAU_NOM, TICO_COD, PRCO_PREF) "
                    "values ('PROV', 'Provisiones', 'CG', '01')");
        int item = 0;
        for (const QString &c : concepts)
            f.db().exec("insert into REGISTRO_CONCEPTOS (REAU_COD, RECO_ITEM, CONC_COD) values ('PROV', :I, :C)",
                        {{"I", ++item}, {"C", c}});
    }
    qint64 run(const char *percentage = "0", int period = 4, int day = 15, const QString &number = {})
    {
        // The year 2024, the concept text Provisión, the reference R1 and the user AUXILIAR are
        // fixed. With the default period 4 and day 15, computesTheVoucher reads them back as
        // "20240415 Provisión R1 AUXILIAR". A run percentage of "0" leaves each line's own
        // percentage in force, as the golden rows show.
        return registre_regiauto(f.db(), "PROV", "2024", period, day, number, m(percentage), "Provisión",
                                 "R1", "AUXILIAR");
    }
    QString prefixNumber()
    {
        // This is the running number of prefix CG 01. Comparing it before and after a run shows
        // whether the run consumed a number.
        return f.db()
            .scalar("select PREF_NUMERO from PREFIJOS_CONTA where TICO_COD = 'CG' and PRCO_PREF = '01'")
            .toString();
    }

private slots:
    void initTestCase()
    {
        f.setUp();
        // The four target accounts are created through the procedure and then copied to NIIF. This
        // is why storedLines(id, true) can be compared with the same expected list, account codes
        // included.
        db::StoredProcedure create(f.db(), "CREE_CUENTA_PUC");
        for (const char *code : {"510530", "510533", "261005", "261010"}) {
            create.setParam("CUENTA", QString::fromLatin1(code));
            create.execute();
        }
        f.db().exec("execute procedure COPIA_CUENTAS_NIIF");
        postBook(f.db());
    }
    void init()
    {
        // Each test starts from the fixture's defaults, with no automatic entries and no concepts.
        // Vouchers already posted are left in place.
        f.defaults();
        f.db().exec("delete from REGISTRO_AUTOMATICO");
        f.db().exec("delete from CONCEPTOS");
    }

    void computesTheVoucher_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("closing");
        QTest::addColumn<QString>("validity");
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<QStringList>("expected"); // "item account debit credit"; {} nothing written

        // The pair is two lines on the same base and kind: a debit on 510530 and a credit on
        // 261005, so each row balances. With base 110505 at 10%, April's debits of 300 give 30,
        // credits of 50 give 5, the net 250 gives 25, and the balances 1 000 and 1 250 give 100
        // and 125.
        const auto pair = [](const QString &kind, const char *pct = "10", const QString &base = "110505") {
            return QStringList{"510530 S " + base + " " + kind + " " + pct + " 0",
                               "261005 N " + base + " " + kind + " " + pct + " 0"};
        };
        QTest::newRow("initial balance") << pair("INI") << "" << "" << "0"
                                         << QStringList{"1 510530 100.00 0.00", "2 261005 0.00 100.00"};
        QTest::newRow("debits of the month") << pair("DEB") << "" << "" << "0"
                                             << QStringList{"1 510530 30.00 0.00", "2 261005 0.00 30.00"};
        QTest::newRow("credits of the month") << pair("CRE") << "" << "" << "0"
                                              << QStringList{"1 510530 5.00 0.00", "2 261005 0.00 5.00"};
        QTest::newRow("net of the month") << pair("NET") << "" << "" << "0"
                                          << QStringList{"1 510530 25.00 0.00", "2 261005 0.00 25.00"};
        QTest::newRow("final balance") << pair("FIN") << "" << "" << "0"
                                       << QStringList{"1 510530 125.00 0.00", "2 261005 0.00 125.00"};
        // Under 1105 only 110505 moves in this book, so the summary's final balance is 1 250, and
        // 10% of it is 125.
        QTest::newRow("a summary base account takes its sub-accounts")
            << pair("FIN", "10", "1105") << "" << "" << "0"
            << QStringList{"1 510530 125.00 0.00", "2 261005 0.00 125.00"};
        // The run's 20 overrides the lines' 10%: 1 250 × 20% = 250.
        QTest::newRow("the run's percentage replaces the line's")
            << pair("FIN") << "" << "" << "20" << QStringList{"1 510530 250.00 0.00", "2 261005 0.00 250.00"};
        // 1 250 × 0.522% = 6.525, which is stored as 6.53 at two decimals.
        QTest::newRow("the line's percentage with three decimals")
            << pair("FIN", "0.522") << "" << "" << "0" << QStringList{"1 510530 6.53 0.00", "2 261005 0.00 6.53"};
        QTest::newRow("a negative figure goes to the other side")
            << pair("FIN", "10", "413595") << "" << "" << "0"
            << QStringList{"1 510530 0.00 125.00", "2 261005 125.00 0.00"};
        // A non-zero amount of 777 is written as it stands, even though the run passes 50%.
        QTest::newRow("a fixed amount ignores base and percentage")
            << QStringList{"510530 S 110505 FIN 10 777", "261005 N 110505 FIN 10 777"} << "" << "" << "50"
            << QStringList{"1 510530 777.00 0.00", "2 261005 0.00 777.00"};
        // Both lines are debits: 30 from the 300 of debits and 5 from the 50 of credits. The
        // closing account 261010 takes the counterpart, 30 + 5 = 35, as a credit on item 3.
        QTest::newRow("the closing account takes the counterpart")
            << QStringList{"510530 S 110505 DEB 10 0", "510533 S 110505 CRE 10 0"} << "261010" << "" << "0"
            << QStringList{"1 510530 30.00 0.00", "2 510533 5.00 0.00", "3 261010 0.00 35.00"};
        // The middle line's 0% gives 0, so that line is dropped. The two that remain are numbered
        // 1 and 2, not 1 and 3.
        QTest::newRow("a zero amount gives no line")
            << QStringList{"510530 S 110505 DEB 10 0", "510533 S 110505 DEB 0 0", "261005 N 110505 DEB 10 0"} << ""
            << "" << "0" << QStringList{"1 510530 30.00 0.00", "2 261005 0.00 30.00"};
        // April 2024 falls between 2024/3 and 2024/11, so the concept applies. The next two rows
        // expect nothing to be written.
        QTest::newRow("validity in") << pair("DEB") << "" << "2024 3 2024 11" << "0"
                                     << QStringList{"1 510530 30.00 0.00", "2 261005 0.00 30.00"};
        QTest::newRow("validity ends before") << pair("DEB") << "" << "2023 0 2024 2" << "0" << QStringList{};
        QTest::newRow("validity starts after") << pair("DEB") << "" << "2024 4 2025 0" << "0" << QStringList{};
    }
    void computesTheVoucher()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, closing);
        QFETCH(QString, validity);
        QFETCH(QString, percentage);
        QFETCH(QStringList, expected);
        concept("C1", lines, closing, validity);
        entry({"C1"});
        // The voucher count and the running number are read before the run. The rows expecting
        // nothing can then show that no voucher was written and no number was consumed.
        const int before = f.vouchers();
        const QString number = prefixNumber();
        const qint64 id = run(percentage.toLatin1().constData());
        if (expected.isEmpty()) {
            // A run that yields no lines returns 0 instead of throwing.
            QCOMPARE(id, 0);
            QCOMPARE(f.vouchers(), before);
            QCOMPARE(prefixNumber(), number);
            return;
        }
        QVERIFY(id > 0);
        QCOMPARE(f.storedLines(id, false), expected);
        // The NIIF lines as the save makes them: the same lines on the equivalent accounts.
        QCOMPARE(f.storedLines(id, true), expected);
        // The header carries the run's date, concept, reference and user, joined into one string.
        QCOMPARE(f.db()
                     .scalar("select ENCO_FECHA || ' ' || ENCO_CONCEPTO || ' ' || ENCO_REFER || ' ' || ENCO_USUARIO "
                             "from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID",
                             {{"ID", id}})
                     .toString(),
                 QStringLiteral("20240415 Provisión R1 AUXILIAR"));
    }

    void unbalancedIsRefusedUnlessAllowed()
    {
        concept("C1", {"510530 S 110505 DEB 10 0"});
        entry({"C1"});
        const int before = f.vouchers();
        // A single debit line of 30, with no counterpart and no closing account, is unbalanced.
        // The save throws DbError with the unbalanced message and leaves the voucher count
        // unchanged.
        try {
            run();
            QFAIL("an unbalanced voucher was written");
        } catch (const db::DbError &e) {
            QVERIFY2(QString(e.what()).contains("No puede grabar un comprobante descuadrado"), e.what());
        }
        QCOMPARE(f.vouchers(), before);
        // Once the setting allows unbalanced vouchers, the same run stores the lone debit line.
        f.setting("PERMITIR COMPROBANTES DESCUADRADOS", "SI");
        const qint64 id = run();
        QVERIFY(id > 0);
        QCOMPARE(f.storedLines(id, false), QStringList{"1 510530 30.00 0.00"});
    }

    // The lines' checks refuse the whole run at its last line: nothing of it stays, not even the
    // number taken.
    void aFailureMidwayWritesNothing_data()
    {
        QTest::addColumn<QString>("badLine");
        QTest::addColumn<QString>("message");
        QTest::newRow("inactive account") << "519595 N 110505 DEB 10 0" << "La cuenta 519595 no existe o no acepta";
        QTest::newRow("summary account") << "2610 N 110505 DEB 10 0" << "La cuenta 2610 no existe o no acepta";
        QTest::newRow("account asking a NIT") << "220505 N 110505 DEB 10 0" << "Debe indicar un NIT para el movimiento.";
        QTest::newRow("account asking a centre") << "510506 N 110505 DEB 10 0"
                                                 << "Debe indicar un Proyecto-Centro para el movimiento.";
    }
    void aFailureMidwayWritesNothing()
    {
        QFETCH(QString, badLine);
        QFETCH(QString, message);
        // C1 produces a valid line first, so the refusal comes from C2's line, which follows it.
        // The header count, the detail-line count and the running number are all compared, which
        // shows that C1's line was not kept either.
        concept("C1", {"510530 S 110505 DEB 10 0"});
        concept("C2", {badLine});
        entry({"C1", "C2"});
        const int before = f.vouchers();
        const int lines = f.db().scalar("select count(*) from COMPROBANTE_DETALLE").toInt();
        const QString number = prefixNumber();
        try {
            run();
            QFAIL("the run was not refused");
        } catch (const db::DbError &e) {
            QVERIFY2(QString(e.what()).contains(message), e.what());
        }
        QCOMPARE(f.vouchers(), before);
        QCOMPARE(f.db().scalar("select count(*) from COMPROBANTE_DETALLE").toInt(), lines);
        QCOMPARE(prefixNumber(), number);
    }

    void aTakenNumberMovesOn()
    {
        concept("C1", {"510530 S 110505 DEB 10 0", "261005 N 110505 DEB 10 0"});
        entry({"C1"});
        // An explicit number is stored as given and moves the prefix past it: 000050 leaves
        // 000051.
        const qint64 first = run("0", 4, 15, "000050");
        QCOMPARE(f.db().scalar("select ENCO_NUMERO from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID", {{"ID", first}})
                     .toString(),
                 QStringLiteral("000050"));
        QCOMPARE(prefixNumber(), QStringLiteral("000051"));
        // Asking again for 50, a number already used, stores 000051, which is the prefix's current
        // number. The prefix then moves on to 000052.
        const qint64 second = run("0", 4, 15, "50");
        QCOMPARE(f.db().scalar("select ENCO_NUMERO from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID", {{"ID", second}})
                     .toString(),
                 QStringLiteral("000051"));
        QCOMPARE(prefixNumber(), QStringLiteral("000052"));
        // No number: the prefix's running number.
        const qint64 third = run();
        QCOMPARE(f.db().scalar("select ENCO_NUMERO from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID", {{"ID", third}})
                     .toString(),
                 QStringLiteral("000052"));
    }

    void theDateStaysInThePeriod_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("date");
        // A day beyond the month falls to its last day: April 31 becomes 30, and February 30 of
        // 2024 becomes 29. Day 0 becomes 01.
        QTest::newRow("April 31") << 4 << 31 << "20240430";
        QTest::newRow("February of a leap year") << 2 << 30 << "20240229";
        QTest::newRow("no day") << 4 << 0 << "20240401";
        // Periods 13 and 14 stay as the month in the date. For period 13 the day 40 becomes 31,
        // and for period 14 the day 12 is kept.
        QTest::newRow("adjustments") << 13 << 40 << "20241331";
        QTest::newRow("closing") << 14 << 12 << "20241412";
    }
    void theDateStaysInThePeriod()
    {
        QFETCH(int, period);
        QFETCH(int, day);
        QFETCH(QString, date);
        // Fixed amounts of 40 on both sides make every run balance whatever the base figures are,
        // so only the date is under test.
        concept("C1", {"510530 S 110505 FIN 0 40", "261005 N 110505 FIN 0 40"});
        entry({"C1"});
        const qint64 id = run("0", period, day);
        QCOMPARE(f.db().scalar("select ENCO_FECHA from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID", {{"ID", id}})
                     .toString(),
                 date);
    }

    void balancesEqualTheRebuild()
    {
        // C1 carries a NIT on its credit line. C2 is a lone 1% debit on 510533 with 261010 as its
        // closing account. Running the entry in periods 4 and 5 moves balances in two months.
        // These balances are checked against the lines both before and after they are rebuilt.
        concept("C1", {"510530 S 110505 DEB 10 0", "261005 N 110505 DEB 10 0 800100200"}, "", "");
        concept("C2", {"510533 S 110505 FIN 1 0"}, "261010");
        entry({"C1", "C2"});
        QVERIFY(run() > 0);
        QVERIFY(run("0", 5) > 0);
        verifyBalancesAgainstLines(f.db());
        rebuildBalances(f.db());
        verifyBalancesAgainstLines(f.db());
        // The NIT given on the concept line reaches the stored 261005 line.
        QCOMPARE(f.db().scalar("select TERC_NIT from COMPROBANTE_DETALLE where CUEN_COD = '261005' and TERC_NIT is not null")
                     .toString(),
                 QStringLiteral("800100200"));
    }

    // ---- the execute window's run ----

    void theRunsDefaults_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<QString>("concept");
        QTest::addColumn<QString>("result"); // the date and 510530's debit, or the message
        // With periodo 3 these rows expect April dates. An empty day gives 01, and an empty
        // percentage leaves the lines' 10%, so April's debits of 300 give 30.00.
        QTest::newRow("empty day is 1, empty percentage 0") << "" << "" << "Provisión" << "20240401 30.00";
        // The comma is read as a decimal point: 300 × 2.5% = 7.50 on day 03.
        QTest::newRow("a percentage typed with a comma") << "3" << "2,5" << "Provisión" << "20240403 7.50";
        // A concept that is only a space counts as empty.
        QTest::newRow("empty concept") << "3" << "" << " " << "Debe indicar el concepto del comprobante a generar.";
        QTest::newRow("a percentage that is not one") << "3" << "2;5" << "Provisión" << "El porcentaje 2;5 no es válido.";
    }
    void theRunsDefaults()
    {
        QFETCH(QString, day);
        QFETCH(QString, percentage);
        QFETCH(QString, concept);
        QFETCH(QString, result);
        // The "this->" is needed because the fetched QString named concept hides the helper.
        this->concept("C1", {"510530 S 110505 DEB 10 0", "261005 N 110505 DEB 10 0"});
        entry({"C1"});
        const int before = f.vouchers();
        EjecucionRegiauto e;
        e.registro = "PROV";
        e.ano = "2024";
        e.periodo = 3;
        e.dia = day;
        e.porcentaje = percentage;
        e.concepto = concept;
        // Here failures do not throw: the call returns 0 and the message goes to the prompter's
        // log, which the else branch checks.
        const qint64 id = ejecute_regiauto(f.s->dm, e);
        if (result.startsWith("2024")) {
            QVERIFY(id > 0);
            QCOMPARE(f.db()
                         .scalar("select e.ENCO_FECHA || ' ' || d.CODE_DEBITO from COMPROBANTE_ENCABEZADO e join "
                                 "COMPROBANTE_DETALLE d on d.ENCO_CONSEC = e.ENCO_CONSEC where e.ENCO_CONSEC = :ID "
                                 "and d.CUEN_COD = '510530'",
                                 {{"ID", id}})
                         .toString(),
                     result);
        } else {
            QCOMPARE(id, 0);
            QCOMPARE(f.vouchers(), before);
            QVERIFY2(f.prompter().log.join('|').contains(result), qPrintable(f.prompter().log.join('|')));
        }
    }

    void aProcedureErrorIsReportedAndWritesNothing()
    {
        EjecucionRegiauto e;
        e.registro = "NADA";
        e.ano = "2024";
        e.periodo = 3;
        e.concepto = "Provisión";
        // No entry NADA exists, so the call returns 0. The error text is kept as the data module's
        // last raw error.
        QCOMPARE(ejecute_regiauto(f.s->dm, e), 0);
        QVERIFY(f.s->dm.lastRawError().contains("No se encontró el registro solicitado."));
    }
};

QTEST_GUILESS_MAIN(TestRegiauto)
#include "tst_regiauto.moc"
