// The balance procedures shown while typing vouchers, checked against sums of the lines
// themselves on a generated book, before and after the stored balances are rebuilt.
#include "../voucherbook.h"
#include "testinstallation.h"
#include "vouchers/model/saldos.h"

#include <QRandomGenerator>
#include <QTest>

using namespace kontavo;
using namespace kontavo::testing;
using vouchers::Juego;
using vouchers::SaldosMes;

// Each voucher posted here is written to the company and also recorded in movs. expected()
// recomputes every balance from movs alone, and the results are compared with the SaldosMes
// procedures.
class TestSaldosConsulta : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> inst;
    // Session of the AUXILIAR user. db() is its kontavo connection, which holds the inserts and
    // the procedures.
    std::unique_ptr<TestInstallation::Session> s;
    db::Connection &db() { return s->dm.kontavo(); }

    // One movement as the lines and the opening balances give it.
    struct Mov
    {
        // niif is true for lines posted to the NIIF set and false for those posted to Dec2649.
        bool niif;
        QString account, nit, project, centre;
        int year, period; // period 0: an opening balance
        Money amount;     // debit - credit
    };
    // Kept across test functions. The movements from flagSplitsThePeriod stay in it and also count
    // in the later comparison over the generated book.
    QVector<Mov> movs;

    // Periods 13 and 14 fill the month position. For example, date(2024, 13, 15) gives "20241315".
    static QString date(int year, int period, int day)
    {
        return QStringLiteral("%1%2%3")
            .arg(year)
            .arg(period, 2, 10, QChar(u'0'))
            .arg(day, 2, 10, QChar(u'0'));
    }

    // The balance from the movements, by the rule the procedures follow.
    Money expected(bool niif, const QString &prefix, const QString &nit, const QString &project,
                   const QString &centre, int year, int period, bool before) const
    {
        // An account whose code starts with 4 to 7 is a result account. For example, "413595" and
        // "41" are, but "1105" is not.
        const bool result = prefix.at(0) >= u'4' && prefix.at(0) <= u'7';
        // before leaves the asked period out. With period 1 and before, last is 0, so only earlier
        // years and the opening balances count.
        const int last = before ? period - 1 : period;
        Money sum;
        for (const Mov &m : movs) {
            // A NIT or project given narrows the sum. The project also requires the same centre,
            // and an empty one means any.
            if (m.niif != niif || !m.account.startsWith(prefix) || (!nit.isEmpty() && m.nit != nit) ||
                (!project.isEmpty() && (m.project != project || m.centre != centre)))
                continue;
            if (m.period == 0) { // opening balances: start of January 2023
                // Opening balances count for every year on balance accounts. On result accounts
                // they count only in 2023.
                if (!result || year == 2023)
                    sum += m.amount;
                continue;
            }
            // Result accounts restart each year. For 4175 in 2024 period 3, the 2023 credit of 100
            // is skipped, and -50 + 30 gives -20.
            if (result && m.year != year)
                continue;
            // Earlier years count whole, and the asked year counts up to last. For 111005: period
            // 12 of 2024 is 100 + 50 - 30 = 120, and period 13 adds the 5 to reach 125.
            if (m.year < year || (m.year == year && m.period <= last))
                sum += m.amount;
        }
        return sum;
    }

    void post(int year, int period, const QVector<Line> &lines, const QVector<Line> &niif = {})
    {
        // The voucher is dated on day 15 of the given period, and both sets go in one call.
        postVoucher(db(), date(year, period, 15), lines, niif);
        // The Dec2649 lines are recorded first, then the NIIF ones. Each amount is debit minus
        // credit, so a credit of 100 becomes -100.
        for (bool book : {false, true})
            for (const Line &l : book ? niif : lines)
                movs << Mov{book,     l.account, l.nit,  l.project,
                            l.centre, year,      period, *Money::parse(l.debit) - *Money::parse(l.credit)};
    }

    // Every combination asked of the procedures, compared with the lines.
    int compareAll()
    {
        SaldosMes saldos(db());
        // The prefixes cover whole classes, groups and full accounts, so summary codes are checked
        // as well as single accounts.
        const QStringList prefixes{"1",      "11", "1105", "110505", "13", "130505", "2205",
                                   "220505", "4",  "41",   "413595", "5",  "510506"};
        // If every case agrees, this ends as 13 prefixes × 2 years × 6 periods × 2 before-flags ×
        // 2 sets × 3 procedures = 1872.
        int checked = 0;
        for (bool niif : {false, true}) {
            const Juego j = niif ? Juego::Niif : Juego::Dec2649;
            for (const QString &p : prefixes)
                for (int year : {2023, 2024})
                    for (int period : {1, 2, 6, 12, 13, 14})
                        for (bool before : {false, true}) {
                            const auto account = saldos.cuenta(j, p, year, period, before);
                            // The third-party and centre queries use one fixed NIT and the fixed
                            // pair ADMI/01. Other NITs and centres count only in the account
                            // total.
                            const auto third = saldos.tercero(j, p, "800100200", year, period, before);
                            const auto centre = saldos.centro(j, p, "ADMI", "01", year, period, before);
                            const QString where = QStringLiteral("%1 %2 %3-%4 %5")
                                                      .arg(niif ? "NIIF" : "2649", p)
                                                      .arg(year)
                                                      .arg(period)
                                                      .arg(before ? "S" : "N");
                            // An empty answer from any procedure fails the test and returns -1, so
                            // the QVERIFY(compareAll() > 0) of the caller fails too.
                            if (!account || !third || !centre) {
                                QTest::qFail(qPrintable("no row: " + where), __FILE__, __LINE__);
                                return -1;
                            }
                            const Money a = expected(niif, p, {}, {}, {}, year, period, before);
                            const Money t = expected(niif, p, "800100200", {}, {}, year, period, before);
                            const Money c = expected(niif, p, {}, "ADMI", "01", year, period, before);
                            // The first mismatch is reported with all three pairs of procedure and
                            // expected value, and the comparison stops there.
                            if (*account != a || *third != t || *centre != c) {
                                QTest::qFail(
                                    qPrintable(QStringLiteral("%1: account %2/%3 third %4/%5 centre %6/%7")
                                                   .arg(where, account->toString(), a.toString(),
                                                        third->toString(), t.toString(), centre->toString(),
                                                        c.toString())),
                                    __FILE__, __LINE__);
                                return -1;
                            }
                            checked += 3;
                        }
        }
        return checked;
    }

private slots:
    void initTestCase()
    {
        inst = std::make_unique<TestInstallation>();
        inst->installer().setUser({"AUXILIAR", "Ana Auxiliar", "Aux.2024", false, {}, {0, 30}});
        s = inst->login("AUXILIAR", "Aux.2024");
        QVERIFY(s->loggedIn);
        // Each of the seven codes is created through the same stored procedure by changing only
        // the CUENTA parameter. The NIIF plan is then copied from them.
        db::StoredProcedure create(db(), "CREE_CUENTA_PUC");
        for (const char *code : {"110505", "111005", "130505", "220505", "413595", "4175", "510506"}) {
            create.setParam("CUENTA", QString::fromLatin1(code));
            create.execute();
        }
        db().exec("execute procedure COPIA_CUENTAS_NIIF");
        db().exec("insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('CG', 'COMPROBANTE GENERAL')");
        db().exec("insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF) values ('CG', '01')");
        // Both NITs the generated book uses must exist as third parties before vouchers refer to
        // them.
        for (const char *nit : {"800100200", "900300400"})
            db().exec("insert into TERCEROS (TERC_NIT, TERC_NOM) values (:N, 'Tercero')",
                      {{"N", QString::fromLatin1(nit)}});
        db().exec("insert into PROYECTOS (PROY_COD, PROY_NOM) values ('ADMI', 'Administración')");
        db().exec("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values ('ADMI', '01', 'Gerencia')");
        // Two centres under ADMI let the generated lines mix 01 and 02, while the centre query
        // asks only for 01.
        db().exec("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values ('ADMI', '02', 'Contabilidad')");
        // Both sets start in January 2023. This matches expected(), which places the opening
        // balances at the start of that year.
        for (const char *key : {"ANO DE INICIO", "ANO DE INICIO NIIF"})
            inst->setConfig(QString::fromLatin1(key), "2023");
        for (const char *key : {"MES DE INICIO", "MES DE INICIO NIIF"})
            inst->setConfig(QString::fromLatin1(key), "1");
    }

    // 111005 and 4175 carry only these movements.
    void flagSplitsThePeriod_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("period");
        QTest::addColumn<bool>("before");
        QTest::addColumn<QString>("balance");
        QTest::newRow("January before: last year carried") << "111005" << 2024 << 1 << true << "100.00";
        QTest::newRow("January at its end") << "111005" << 2024 << 1 << false << "150.00";
        QTest::newRow("February at its end") << "111005" << 2024 << 2 << false << "120.00";
        // Period 12 ends before the adjustments posted in period 13, so December shows 120.
        QTest::newRow("December leaves out the adjustments") << "111005" << 2024 << 12 << false << "120.00";
        QTest::newRow("adjustments period") << "111005" << 2024 << 13 << false << "125.00";
        // "1110" covers 111005, so it gives the same 125.
        QTest::newRow("summary code of the account") << "1110" << 2024 << 13 << false << "125.00";
        QTest::newRow("result account starts each year") << "4175" << 2024 << 3 << false << "-20.00";
        // Before January 2024, a result account has nothing yet that year, and the 2023 movements
        // are not carried.
        QTest::newRow("result account before the year's first movement")
            << "4175" << 2024 << 1 << true << "0.00";
        QTest::newRow("result account at the end of last year") << "4175" << 2023 << 12 << false << "-100.00";
        QTest::newRow("summary of results") << "41" << 2023 << 12 << false << "-100.00";
    }
    void flagSplitsThePeriod()
    {
        // The slot runs once for each data row. movs being empty shows the four vouchers are not
        // posted yet, so they go in on the first row only.
        if (movs.isEmpty()) {
            // Each voucher balances 111005 against 4175, so one account shows the carried balance
            // and the other the yearly restart.
            post(2023, 12, {d("111005", "100"), c("4175", "100")});
            post(2024, 1, {d("111005", "50"), c("4175", "50")});
            post(2024, 2, {c("111005", "30"), d("4175", "30")});
            post(2024, 13, {d("111005", "5"), c("4175", "5")});
        }
        QFETCH(QString, account);
        QFETCH(int, year);
        QFETCH(int, period);
        QFETCH(bool, before);
        QFETCH(QString, balance);
        SaldosMes saldos(db());
        const auto value = saldos.cuenta(Juego::Dec2649, account, year, period, before);
        QVERIFY(value);
        QCOMPARE(value->toString(2), balance);
    }

    void anEmptyCodeGivesNoRow()
    {
        SaldosMes saldos(db());
        // An empty account, NIT or centre code gives no row rather than a zero balance.
        QVERIFY(!saldos.cuenta(Juego::Dec2649, "", 2024, 1));
        QVERIFY(!saldos.tercero(Juego::Niif, "110505", "", 2024, 1));
        QVERIFY(!saldos.centro(Juego::Dec2649, "510506", "ADMI", "", 2024, 1));
    }

    void proceduresAgreeWithTheLinesBeforeAndAfterTheRebuild()
    {
        // A generated book over two years, both sets, with third parties and centres.
        QRandomGenerator random(20240415);
        const QStringList accounts{"110505", "130505", "220505", "413595", "510506"};
        const QStringList nits{"800100200", "900300400", ""};
        for (int i = 0; i < 160; ++i) {
            // Years 2023 to 2024 and periods 1 to 14, so the adjustment and closing periods are
            // generated too.
            const int year = 2023 + int(random.bounded(2));
            const int period = 1 + int(random.bounded(14));
            QVector<Line> lines, niif;
            Money total;
            const int n = 1 + int(random.bounded(3));
            for (int k = 0; k < n; ++k) {
                // Amounts run from 1 to 90000, with cents from 10 to 99, so there are always two
                // decimal digits. An example is "4521.37".
                const QString amount = QString::number(1 + random.bounded(90000)) + "." +
                                       QString::number(10 + random.bounded(90));
                Line l = random.bounded(2) ? d(accounts[random.bounded(accounts.size())], amount)
                                           : c(accounts[random.bounded(accounts.size())], amount);
                // The third of the choices is an empty NIT, so some lines carry no third party.
                l.nit = nits[random.bounded(nits.size())];
                // About half the lines go to project ADMI, split between centres 01 and 02.
                if (random.bounded(2))
                    l.at("ADMI", random.bounded(2) ? "01" : "02");
                total += *Money::parse(l.debit) - *Money::parse(l.credit);
                lines << l;
            }
            // 110505 balances the voucher. If debits exceed credits by 200, it gets a credit of
            // 200; otherwise it gets a debit of the negated total, which is 0.00 when the lines
            // already balance.
            lines << (total > Money() ? c("110505", total.toString(2)) : d("110505", (-total).toString(2)));
            // About one voucher in three also goes to the NIIF set, with the same lines.
            if (random.bounded(3) == 0)
                niif = lines;
            post(year, period, lines, niif);
        }
        // Opening balances count from the start of 2023 (results only that year).
        db().exec(
            "insert into SALDOS_INICIALES (SAIN_ITEM, CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, SAIN_DEBITO, "
            "SAIN_CREDITO) values (1, '110505', '800100200', 'ADMI', '01', 1000, 0)");
        // The 413595 credit of 700 is entered in movs as -700 in period 0. Being a result account,
        // it counts only in 2023.
        db().exec("insert into SALDOS_INICIALES (SAIN_ITEM, CUEN_COD, TERC_NIT, SAIN_DEBITO, SAIN_CREDITO) "
                  "values (2, '413595', '800100200', 0, 700)");
        db().exec(
            "insert into SALDOS_INICIALES_NIIF (SAIN_ITEM, CUEN_COD, TERC_NIT, SAIN_DEBITO, SAIN_CREDITO) "
            "values (1, '130505', '800100200', 250, 0)");
        // These three rows copy the inserts just above, so expected() sees the opening balances
        // the procedures read.
        movs << Mov{false, "110505", "800100200", "ADMI",
                    "01",  2023,     0,           *Money::parse(QStringLiteral("1000"))}
             << Mov{false, "413595", "800100200", {}, {}, 2023, 0, -*Money::parse(QStringLiteral("700"))}
             << Mov{true, "130505", "800100200", {}, {}, 2023, 0, *Money::parse(QStringLiteral("250"))};

        QVERIFY(compareAll() > 0);
        // The stored balances of both sets are rebuilt from 2023-01-01. The second comparison
        // checks that the rebuilt totals still match the lines.
        db().exec("execute procedure CHEQUEO_SALDOS_CONTA('20230101', '', '')");
        db().exec("execute procedure CHEQUEO_SALDOS_CONTA_NIIF('20230101', '', '')");
        QVERIFY(compareAll() > 0);
    }
};

// Full entry point, but without a GUI, since no window is opened.
QTEST_GUILESS_MAIN(TestSaldosConsulta)
#include "tst_saldos_consulta.moc"
