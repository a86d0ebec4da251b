/*
 * Drives the voucher-entry model Comprobante the way a user types into it, against the database
 * the VoucherFixture prepares, and checks what it leaves in header fields, line fields and that
 * database. Each test builds a voucher, either directly through nuevo() and entreATipo() or
 * through the fixture's voucher() helper, then calls setters such as setTipo, setDia, setCuenta or
 * setBase. Messages, beeps and questions raised along the way are read back from prompter().
 * Answers to questions must be queued on prompter().answers before the call that asks. Signals are
 * caught with QSignalSpy, and most checks are data-driven through a _data function whose rows feed
 * QFETCH.
 */
#include "fixture.h"

using namespace kontavo;
using namespace kontavo::testing;
using catalog::Numerador;

// A voucher being typed: numbering, dates, third parties, the account check, amounts and
// withholding, the balancing suggestion and the checks that let a line be posted.
class TestComprobante : public QObject, public VoucherFixture
{
    Q_OBJECT

    QString running(const QString &type)
    {
        // Reads the running number of prefix '01' for a voucher type, so a test can tell whether
        // typing or proposing a number advanced it.
        return db()
            .scalar("select PREF_NUMERO from PREFIJOS_CONTA where TICO_COD = :T and PRCO_PREF = '01'",
                    {{"T", type}})
            .toString();
    }
    // Occupies a voucher number by inserting a bare header under prefix '01' with a fixed date, so
    // the model later finds that number already taken.
    void header(const QString &type, const QString &number)
    {
        // Takes a fresh key from the COMPROBA sequence, so repeated calls never collide on
        // ENCO_CONSEC.
        const qint64 id = db::nextId(db(), "COMPROBA");
        db().exec(
            "insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
            "ENCO_USUARIO) values (:ID, :T, '01', :N, '20240410', 'AUXILIAR')",
            {{"ID", id}, {"T", type}, {"N", number}});
    }

private slots:
    // Runs once before the first test function; the shared setup is not rebuilt between tests.
    void initTestCase() { setUp(); }
    // Runs before every test function, so each test starts from the fixture's defaults whatever
    // the previous one changed.
    void init() { defaults(); }
    void cleanupTestCase() { s.reset(); }

    // ---- numbering ----

    void numbersArePaddedCheckedAndAdvanced_data()
    {
        QTest::addColumn<QString>("runningNumber");
        QTest::addColumn<QStringList>("taken");
        // A typed value of "-" means setNumero is never called and the number proposed by setTipo
        // is checked as it stands.
        QTest::addColumn<QString>("typed"); // "-": the proposal is kept
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("runningAfter");
        // Typed "42" is padded to six digits, giving "000042", and the running number stays at
        // "000005" because the number was typed rather than proposed.
        QTest::newRow("typed 42") << "000005" << QStringList{} << "42" << false << "000042"
                                  << "000005";
        // An emptied number becomes all zeros, and the running number is again left alone.
        QTest::newRow("emptied") << "000005" << QStringList{} << "" << false << "000000"
                                 << "000005";
        // Running number 17 is taken and so is 18, so the proposal moves on to 000019 and the
        // running number is advanced to match it.
        QTest::newRow("proposal taken twice")
            << "000017" << QStringList{"000017", "000018"} << "-" << false << "000019"
            << "000019";
        // Typing a number already stored, with the question answered No, clears the number to
        // zeros and emits no consult signal.
        QTest::newRow("stored number refused")
            << "000030" << QStringList{"000025"} << "25" << false << "000000"
            << "000030";
        // Answered Yes, the stored voucher is asked to be shown through consultarComprobante once,
        // and the header keeps the proposal 000040.
        QTest::newRow("stored number consulted")
            << "000040" << QStringList{"000035"} << "35" << true << "000040"
            << "000040";
    }
    void numbersArePaddedCheckedAndAdvanced()
    {
        QFETCH(QString, runningNumber);
        QFETCH(QStringList, taken);
        QFETCH(QString, typed);
        QFETCH(bool, answer);
        QFETCH(QString, number);
        QFETCH(QString, runningAfter);
        // The running number is set for type NC only, so other types keep their own sequences.
        db().exec("update PREFIJOS_CONTA set PREF_NUMERO = :N where TICO_COD = 'NC'", {{"N", runningNumber}});
        for (const QString &n : taken)
            header("NC", n);
        Comprobante v(s->dm, s->cnt, s->ter);
        v.nuevo();
        // The spy is attached before setTipo so any consult request made while proposing the
        // number is counted too.
        QSignalSpy consulted(&v, &Comprobante::consultarComprobante);
        QVERIFY(v.setTipo("NC"));
        if (typed != "-") {
            // Queued before setNumero because the question about an already stored number is asked
            // inside that call.
            prompter().answers.push_back(answer);
            v.setNumero(typed);
        }
        QCOMPARE(v.encabezado("ENCO_NUMERO").toString(), number);
        QCOMPARE(running("NC"), runningAfter);
        // Exactly one consult request on a Yes answer and none otherwise.
        QCOMPARE(consulted.count(), answer ? 1 : 0);
    }

    void reachingTheTypeProposesTheFirstTypeThenTheLastSaved()
    {
        auto v = std::make_unique<Comprobante>(s->dm, s->cnt, s->ter);
        v->nuevo();
        // On a fresh voucher, reaching the type field proposes CG, the first type.
        v->entreATipo();
        QCOMPARE(v->encabezado("TICO_COD").toString(), QStringLiteral("CG"));
        QVERIFY(v->setTipo("NC"));
        // The NIIF flag is filled before saving, as in the other tests that call grabe().
        v->setEncabezado("ENCO_REPNIIF", QStringLiteral("N"));
        // grabe() returns the new voucher's key, which must be positive on success.
        QVERIFY(v->grabe() > 0);
        QCOMPARE(v->encabezado("TICO_COD").toString(), QStringLiteral("NC"));
        v->nuevo();
        // After a save, the next new voucher proposes the last saved type, NC, instead of the
        // first one.
        v->entreATipo();
        QCOMPARE(v->encabezado("TICO_COD").toString(), QStringLiteral("NC"));
    }

    void aTypeWithoutActivePrefixesCannotBeUsed()
    {
        // The new type gets no rows in PREFIJOS_CONTA, so it has no active prefix.
        db().exec("insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('SP', 'SIN PREFIJOS')");
        auto v = voucher();
        // setTipo refuses the type, shows exactly one error and leaves the prefix empty.
        QVERIFY(!v->setTipo("SP"));
        QCOMPARE(s->dm.lastRawError(), QStringLiteral("Debe registrar antes los prefijos."));
        QCOMPARE(prompter().errors().size(), 1);
        QVERIFY(v->encabezado("PRCO_PREF").toString().isEmpty());
    }

    // ---- dates ----

    void theDayIsComposedInTheSessionPeriod_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("beeps");
        // Period 3 composes month 04; April has 30 days, so day 31 is shown as 30, stored as
        // 20240430, and one beep is given.
        QTest::newRow("April 31") << "2024" << 3 << 31 << 30 << "20240430" << 1;
        // 2024 is a leap year: day 30 in period 1 (month 02) becomes 29.
        QTest::newRow("February 2024, 30") << "2024" << 1 << 30 << 29 << "20240229" << 1;
        // 2023 is not a leap year, so 29 becomes 28.
        QTest::newRow("February 2023, 29") << "2023" << 1 << 29 << 28 << "20230228" << 1;
        // Period 12 composes month 13 and period 13 month 14; neither clamps day 31 and neither
        // beeps.
        QTest::newRow("adjustments 31") << "2024" << 12 << 31 << 31 << "20241331" << 0;
        QTest::newRow("closing 31") << "2024" << 13 << 31 << 31 << "20241431" << 0;
        // Day 0 is raised to 1 silently, with no beep.
        QTest::newRow("day 0") << "2024" << 3 << 0 << 1 << "20240401" << 0;
    }
    void theDayIsComposedInTheSessionPeriod()
    {
        QFETCH(QString, year);
        QFETCH(int, period);
        QFETCH(int, typed);
        QFETCH(int, shown);
        QFETCH(QString, date);
        QFETCH(int, beeps);
        auto v = voucher();
        // The session period is changed before typing the day, and the date is composed from that
        // period.
        s->cnt.setPeriod(year, period);
        // The beep counter is reset so only beeps from setDia are counted.
        prompter().beeps = 0;
        QCOMPARE(v->setDia(typed), shown);
        QCOMPARE(v->encabezado("ENCO_FECHA").toString(), date);
        QCOMPARE(prompter().beeps, beeps);
    }

    void aPeriodChangedMeanwhileIsTakenWhenTheHeaderIsCompleted()
    {
        auto v = voucher();
        // Typed while the fixture's own period is current.
        v->setDia(31); // March has 31
        s->cnt.setPeriod("2024", 2);
        // Period 2 composes March, so 31 is accepted unchanged.
        QCOMPARE(v->setDia(31), 31);
        s->cnt.setPeriod("2024", 5); // June: 30 days
        prompter().beeps = 0;
        // completeEncabezado recomposes the date in the period current at that moment, June,
        // clamping 31 to 30 with one beep.
        v->completeEncabezado();
        QCOMPARE(v->encabezado("ENCO_FECHA").toString(), QStringLiteral("20240630"));
        QCOMPARE(prompter().beeps, 1);
    }

    // ---- third parties ----

    void headerThirdPartyNamesAndDefaults()
    {
        auto v = std::make_unique<Comprobante>(s->dm, s->cnt, s->ter);
        v->nuevo();
        v->entreATipo();
        // Surrounding spaces are dropped before the NIT is looked up and its name copied to
        // ENCO_NOMTERC.
        QVERIFY(v->setTercero(" 800100200 "));
        QCOMPARE(v->encabezado("ENCO_NOMTERC").toString(), QStringLiteral("Proveedor Uno"));
        v->completeEncabezado();
        // Completing the header makes its NIT the default third party for the lines.
        QCOMPARE(v->terceroPorDefecto(), QStringLiteral("800100200"));
        // An account that needs a third party takes the default one.
        const int r = linea(*v, Juego::Dec2649, "220505", "0", "100");
        QCOMPARE(v->linea(Juego::Dec2649, r, "TERC_NIT").toString(), QStringLiteral("800100200"));
        // Unknown NIT, answered No: cleared.
        QVERIFY(!v->setTercero("123"));
        QCOMPARE(prompter().log.last(), QStringLiteral("question: Tercero no encontrado. Desea crearlo?"));
        QVERIFY(v->encabezado("TERC_NIT").isNull());
        // Answered Yes: the new-third-party screen is asked for with the NIT, which stays.
        QSignalSpy create(v.get(), &Comprobante::crearTerceroSolicitado);
        prompter().answers.push_back(true);
        // Even on Yes, setTercero still returns false; it emits crearTerceroSolicitado and passes
        // the NIT through ter.nit_seleccionado, and the header keeps it.
        QVERIFY(!v->setTercero("456"));
        QCOMPARE(create.count(), 1);
        QCOMPARE(s->ter.nit_seleccionado, QStringLiteral("456"));
        QCOMPARE(v->encabezado("TERC_NIT").toString(), QStringLiteral("456"));
        // The principal must be registered.
        QVERIFY(!v->setMandante("999"));
        QCOMPARE(prompter().errors().last(), QStringLiteral("El NIT indicado no esta registrado."));
        QVERIFY(v->encabezado("ENCO_MANDANTE").isNull());
        QVERIFY(v->setMandante("900300400"));
    }

    void withoutHeaderThirdPartyEachPostedLineSetsTheDefault()
    {
        auto v = voucher();
        const int r = linea(*v, Juego::Dec2649, "130505", "100", "0", "900300400");
        // With no header NIT, posting a line that carries a third party makes that NIT the
        // default.
        QVERIFY(v->posteLinea(Juego::Dec2649, r));
        QCOMPARE(v->terceroPorDefecto(), QStringLiteral("900300400"));
        const int r2 = linea(*v, Juego::Niif, "220505", "0", "100");
        // The default carries over to the NIIF set, filling a later line on account 220505 there.
        QCOMPARE(v->linea(Juego::Niif, r2, "TERC_NIT").toString(), QStringLiteral("900300400"));
    }

    // ---- account check ----

    void theAccountCheckKeepsOrClearsTheAccount_data()
    {
        // 0 selects the Dec2649 set and 1 the NIIF set, through Juego(set).
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("name");
        QTest::newRow("postable") << 0 << "110505" << true << ""
                                  << "Caja general";
        // An inactive account is kept but reported; its name is not shown.
        QTest::newRow("inactive") << 0 << "519595" << true << "La cuenta 519595 está inactiva."
                                  << "";
        QTest::newRow("has sub-accounts")
            << 0 << "110510" << false << "La cuenta indicada tiene auxiliares definidos."
            << "";
        // A two-digit code is below the minimum level that can take movements.
        QTest::newRow("too short") << 0 << "11" << false
                                   << "La cuenta es de nivel inferior al mínimo afectable."
                                   << "";
        // An unknown account with no queued answer is cleared with no error message.
        QTest::newRow("unknown, not created") << 0 << "110595" << false << ""
                                              << "";
        QTest::newRow("NIIF has sub-accounts")
            << 1 << "110510" << false << "La cuenta NIIF indicada tiene auxiliares definidos."
            << "";
        QTest::newRow("NIIF-only account") << 1 << "110520" << true << ""
                                           << "Caja general NIIF";
        // An account known only to the statutory set is not accepted on a NIIF line.
        QTest::newRow("statutory-only account on a NIIF line") << 1 << "529595" << false << ""
                                                               << "";
    }
    void theAccountCheckKeepsOrClearsTheAccount()
    {
        QFETCH(int, set);
        QFETCH(QString, account);
        QFETCH(bool, stays);
        QFETCH(QString, message);
        QFETCH(QString, name);
        auto v = voucher();
        const Juego j = Juego(set);
        const int r = v->agregueLinea(j);
        QCOMPARE(v->setCuenta(j, r, account), stays);
        QCOMPARE(v->linea(j, r, "CUEN_COD").toString(), stays ? account : QString());
        // value(0) yields an empty string when no error was shown, so rows with an empty message
        // assert that none was.
        QCOMPARE(prompter().errors().value(0), message);
        // Names are compared case-insensitively.
        QCOMPARE(v->nombres(j).cuenta.toUpper(), name.toUpper());
    }

    void centresAndCategoriesAreChecked()
    {
        auto v = voucher();
        const int r = linea(*v, Juego::Dec2649, "510506", "100", "0");
        QVERIFY(v->setCentro(Juego::Dec2649, r, "ADMI", "01"));
        QCOMPARE(v->nombres(Juego::Dec2649).centro, QStringLiteral("Gerencia"));
        // An unknown centre raises two errors, one for the centre and one for the project-centre
        // pair.
        QVERIFY(!v->setCentro(Juego::Dec2649, r, "ADMI", "09"));
        QCOMPARE(prompter().errors(),
                 QStringList({"Centro de costos no encontrado.", "Proyecto-Centro no encontrado."}));
        // Only the centre is cleared; the project code ADMI stays on the line.
        QVERIFY(v->linea(Juego::Dec2649, r, "CENT_COD").isNull());
        QCOMPARE(v->linea(Juego::Dec2649, r, "PROY_COD").toString(), QStringLiteral("ADMI"));

        // The log is cleared so the next error list holds only category messages.
        prompter().log.clear();
        QVERIFY(v->setCategoria(Juego::Dec2649, r, "NOM"));
        QCOMPARE(v->nombres(Juego::Dec2649).categoria, QStringLiteral("Nómina"));
        // On a Dec2649 line an unknown code is reported as a concept, while on a NIIF line it is
        // reported as a category.
        QVERIFY(!v->setCategoria(Juego::Dec2649, r, "XX"));
        const int n = linea(*v, Juego::Niif, "510506", "100", "0");
        QVERIFY(!v->setCategoria(Juego::Niif, n, "XX"));
        QCOMPARE(prompter().errors(),
                 QStringList({"El concepto indicado no existe.", "La categoria indicada no existe."}));
        // Even on the NIIF line the rejected code is cleared from CONC_COD.
        QVERIFY(v->linea(Juego::Niif, n, "CONC_COD").isNull());
    }

    // ---- amounts ----

    void withholdingIsComputedAndRounded_data()
    {
        QTest::addColumn<QString>("d");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        // d is the power of ten to round to: base 1234567 at 1% is 12345.67, rounded to units
        // 12346.
        QTest::newRow("d 0, debit") << "0"
                                    << "1234567"
                                    << "1"
                                    << "12346.00"
                                    << "0.00";
        // A negative base puts the same amount on the credit side.
        QTest::newRow("d 0, credit") << "0"
                                     << "-1234567"
                                     << "1"
                                     << "0.00"
                                     << "12346.00";
        // d 2 rounds to hundreds: 12345.67 becomes 12300.
        QTest::newRow("d 2, debit") << "2"
                                    << "1234567"
                                    << "1"
                                    << "12300.00"
                                    << "0.00";
        QTest::newRow("d 2, credit") << "2"
                                     << "-1234567"
                                     << "1"
                                     << "0.00"
                                     << "12300.00";
        // d -2 keeps cents, 12345.67.
        QTest::newRow("d -2") << "-2"
                              << "1234567"
                              << "1"
                              << "12345.67"
                              << "0.00";
        // A half rounds to even: 2.5 becomes 2 and 3.5 becomes 4.
        QTest::newRow("half to even, down") << "0"
                                            << "250"
                                            << "1"
                                            << "2.00"
                                            << "0.00";
        QTest::newRow("half to even, up") << "0"
                                          << "350"
                                          << "1"
                                          << "4.00"
                                          << "0.00";
        // 100.01 at 0.0333% is about 0.0333; although d asks for four decimals, the amount is
        // stored to the cent as 0.03.
        QTest::newRow("fraction of a cent kept to the cent") << "-4"
                                                             << "100.01"
                                                             << "0.0333"
                                                             << "0.03"
                                                             << "0.00";
    }
    void withholdingIsComputedAndRounded()
    {
        QFETCH(QString, d);
        QFETCH(QString, base);
        QFETCH(QString, percentage);
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        // Set before the voucher is created.
        setting("REDONDEO AL MULTIPLO DE DIEZ EN COMPROBANTES", d);
        auto v = voucher();
        // The line starts with a debit of 5, which the computed withholding replaces.
        const int r = linea(*v, Juego::Dec2649, "236570", "5", "0", "800100200");
        // The percentage is given first, so setting the base triggers the computation with it.
        v->setPorcentaje(Juego::Dec2649, r, *Money::parse(percentage));
        v->setBase(Juego::Dec2649, r, *Money::parse(base));
        QCOMPARE(amount(v->linea(Juego::Dec2649, r, "CODE_DEBITO")), debit);
        QCOMPARE(amount(v->linea(Juego::Dec2649, r, "CODE_CREDITO")), credit);
        // The percentage is stored exactly as typed, not rounded like the amounts.
        QCOMPARE(v->linea(Juego::Dec2649, r, "CODE_PORC").value<Money>(), *Money::parse(percentage));
    }

    void anEmptyPercentageTakesTheAccountsFromItsMinimumBase_data()
    {
        QTest::addColumn<QString>("typedPercentage");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        // With no percentage typed, account 236540 supplies one only when the base reaches its
        // minimum: 999 gets 0%, 1000 gets 2.5%, giving 25.
        QTest::newRow("below the minimum") << ""
                                           << "999"
                                           << "0.0000"
                                           << "0.00"
                                           << "0.00";
        QTest::newRow("at the minimum") << ""
                                        << "1000"
                                        << "2.5000"
                                        << "25.00"
                                        << "0.00";
        // -2000 at 2.5% gives 50 on the credit side.
        QTest::newRow("negative base") << ""
                                       << "-2000"
                                       << "2.5000"
                                       << "0.00"
                                       << "50.00";
        // A typed percentage wins over the account's: 2000 at 1% gives 20.
        QTest::newRow("typed percentage kept") << "1"
                                               << "2000"
                                               << "1.0000"
                                               << "20.00"
                                               << "0.00";
    }
    void anEmptyPercentageTakesTheAccountsFromItsMinimumBase()
    {
        QFETCH(QString, typedPercentage);
        QFETCH(QString, base);
        QFETCH(QString, percentage);
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        auto v = voucher();
        const int r = linea(*v, Juego::Dec2649, "236540", "0", "0", "800100200");
        if (!typedPercentage.isEmpty())
            v->setPorcentaje(Juego::Dec2649, r, *Money::parse(typedPercentage));
        v->setBase(Juego::Dec2649, r, *Money::parse(base));
        // The percentage is compared with four decimals, so 0% reads "0.0000".
        QCOMPARE(v->linea(Juego::Dec2649, r, "CODE_PORC").value<Money>().toString(4), percentage);
        QCOMPARE(amount(v->linea(Juego::Dec2649, r, "CODE_DEBITO")), debit);
        QCOMPARE(amount(v->linea(Juego::Dec2649, r, "CODE_CREDITO")), credit);
    }

    void aDebitClearsTheCreditAndTheReverse()
    {
        auto v = voucher();
        const int r = linea(*v, Juego::Dec2649, "110505", "100", "0");
        // A non-zero credit clears the debit.
        v->setCredito(Juego::Dec2649, r, m("40"));
        QCOMPARE(amount(v->linea(Juego::Dec2649, r, "CODE_DEBITO")), QStringLiteral("0.00"));
        // A zero debit leaves the existing credit of 40 untouched.
        v->setDebito(Juego::Dec2649, r, m("0"));
        QCOMPARE(amount(v->linea(Juego::Dec2649, r, "CODE_CREDITO")), QStringLiteral("40.00"));
        // A non-zero debit clears the credit again, and 10.005 is stored as 10.01.
        v->setDebito(Juego::Dec2649, r, m("10.005"));
        QCOMPARE(amount(v->linea(Juego::Dec2649, r, "CODE_CREDITO")), QStringLiteral("0.00"));
        QCOMPARE(v->linea(Juego::Dec2649, r, "CODE_DEBITO").value<Money>(), m("10.01"));
    }

    void theBalancingSuggestion_data()
    {
        // Each entry is posted as a NIIF line on account 110505 before the suggestion is asked
        // for.
        QTest::addColumn<QStringList>("before"); // "D amount" or "C amount" per posted line
        QTest::addColumn<QString>("current");    // debit already on the line being suggested
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        // Debits 150.25 against credits 50 leave 100.25 short, so the credit side is suggested.
        QTest::newRow("more debits") << QStringList{"D 150.25", "C 50"} << "0"
                                     << "0.00"
                                     << "100.25";
        // Credits of 80 with no debits lead to a debit suggestion of 80.
        QTest::newRow("more credits") << QStringList{"C 80"} << "0"
                                      << "80.00"
                                      << "0.00";
        // A balanced voucher gets no suggestion.
        QTest::newRow("already balanced") << QStringList{"D 80", "C 80"} << "0"
                                          << "0.00"
                                          << "0.00";
        // A line that already carries a debit of 5 keeps it, and nothing is added to the credit.
        QTest::newRow("line has a debit") << QStringList{"C 80"} << "5"
                                          << "5.00"
                                          << "0.00";
    }
    void theBalancingSuggestion()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, current);
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        auto v = voucher();
        for (const QString &l : before) {
            // The "D " or "C " mark is cut off, and the text is kept in a QByteArray whose buffer
            // stays valid while linea reads it.
            const QByteArray value = l.mid(2).toLatin1();
            linea(*v, Juego::Niif, "110505", l.startsWith('D') ? value.constData() : "0",
                  l.startsWith('C') ? value.constData() : "0");
        }
        const int r = linea(*v, Juego::Niif, "130505", current.toLatin1().constData(), "0");
        v->sugieraValor(Juego::Niif, r);
        QCOMPARE(amount(v->linea(Juego::Niif, r, "CODE_DEBITO")), debit);
        QCOMPARE(amount(v->linea(Juego::Niif, r, "CODE_CREDITO")), credit);
    }

    // ---- posting a line ----

    void aLineIsPostedOnlyWithWhatItsAccountNeeds_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("nit");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("message");
        // Withholding account 236570 without a line NIT is refused, since no header NIT supplies a
        // default.
        QTest::newRow("withholding without NIT, third party N") << "236570"
                                                                << ""
                                                                << "100"
                                                                << "1"
                                                                << ""
                                                                << "Debe indicar un NIT para el movimiento.";
        QTest::newRow("withholding without base") << "236570"
                                                  << "800100200"
                                                  << ""
                                                  << "1"
                                                  << ""
                                                  << "Debe indicar una base para el movimiento.";
        QTest::newRow("withholding without percentage") << "236570"
                                                        << "800100200"
                                                        << "100"
                                                        << ""
                                                        << ""
                                                        << "Debe indicar un porcentaje para el movimiento.";
        QTest::newRow("third party required") << "220505"
                                              << ""
                                              << ""
                                              << ""
                                              << ""
                                              << "Debe indicar un NIT para el movimiento.";
        QTest::newRow("centre required") << "510506"
                                         << ""
                                         << ""
                                         << ""
                                         << ""
                                         << "Debe indicar un Proyecto-Centro para el movimiento.";
        QTest::newRow("centre given") << "510506"
                                      << ""
                                      << ""
                                      << ""
                                      << "01"
                                      << "";
        QTest::newRow("withholding complete") << "236570"
                                              << "800100200"
                                              << "100"
                                              << "1"
                                              << ""
                                              << "";
        // Search text left in the account field is rejected as an unknown account at posting time.
        QTest::newRow("search text left on the line") << "?1105"
                                                      << ""
                                                      << ""
                                                      << ""
                                                      << ""
                                                      << "La cuenta ?1105 no existe.";
    }
    void aLineIsPostedOnlyWithWhatItsAccountNeeds()
    {
        QFETCH(QString, account);
        QFETCH(QString, nit);
        QFETCH(QString, base);
        QFETCH(QString, percentage);
        QFETCH(QString, centre);
        QFETCH(QString, message);
        auto v = std::make_unique<Comprobante>(s->dm, s->cnt, s->ter);
        v->nuevo();
        v->entreATipo();
        // The header is completed with no NIT, so lines get no default third party.
        v->completeEncabezado(); // no header NIT: no default third party from it
        const int r = v->agregueLinea(Juego::Dec2649);
        v->setCuenta(Juego::Dec2649, r, account);
        if (!nit.isEmpty())
            v->setTerceroLinea(Juego::Dec2649, r, nit);
        // The percentage is set before the base so the withholding is computed once both exist.
        if (!percentage.isEmpty())
            v->setPorcentaje(Juego::Dec2649, r, *Money::parse(percentage));
        if (!base.isEmpty())
            v->setBase(Juego::Dec2649, r, *Money::parse(base));
        if (!centre.isEmpty())
            v->setCentro(Juego::Dec2649, r, "ADMI", centre);
        // Only messages from posting are compared; those raised while filling the line are dropped
        // here.
        prompter().log.clear();
        QCOMPARE(v->posteLinea(Juego::Dec2649, r), message.isEmpty());
        QCOMPARE(prompter().errors(), message.isEmpty() ? QStringList() : QStringList{message});
        // A posted line is released and lineaEditada gives -1; a refused one stays the edited
        // line.
        QCOMPARE(v->lineaEditada(Juego::Dec2649), message.isEmpty() ? -1 : r);
    }

    void aLineWithoutAccountIsAbandonedAndNumbersAreNotReused()
    {
        auto v = voucher();
        linea(*v, Juego::Dec2649, "110505", "10", "0");
        // This line is left with no account and is abandoned when the next one is added.
        v->agregueLinea(Juego::Dec2649); // item 2, left without account
        const int r = v->agregueLinea(Juego::Dec2649);
        // Two lines remain, and the new line gets item 3, so the abandoned item number is not
        // reused.
        QCOMPARE(v->lineas(Juego::Dec2649), 2);
        QCOMPARE(v->linea(Juego::Dec2649, r, "CODE_ITEM").toInt(), 3);
        QCOMPARE(v->linea(Juego::Dec2649, r, "CODE_DESCONTABLE").toString(), QStringLiteral("S"));
    }

    void aStoredLineShownAgainIsCheckedAgain()
    {
        // The account 415005 is created through the stored procedure before the voucher uses it.
        db::StoredProcedure create(db(), "CREE_CUENTA_PUC");
        create.setParam("CUENTA", QStringLiteral("415005"));
        create.execute();
        auto v = voucher();
        // With this off, the voucher keeps the saved content instead of starting a new one, so
        // consec() equals the new key.
        v->setNuevoTrasGrabar(false);
        v->setEncabezado("ENCO_REPNIIF", QStringLiteral("N"));
        linea(*v, Juego::Dec2649, "110505", "10", "0");
        linea(*v, Juego::Dec2649, "415005", "0", "10");
        const qint64 id = v->grabe();
        QVERIFY(id > 0);
        QCOMPARE(v->consec(), id); // kept for editing
        // Meanwhile the account got an auxiliary of its own: it cannot take movements any more.
        db().exec("insert into CUENTAS (CUEN_COD, CUEN_NOM) values ('41500501', 'Ventas mostrador')");
        Comprobante edit(s->dm, s->cnt, s->ter);
        // A second model loads the saved voucher by key and shows its lines again.
        QVERIFY(edit.lea(id));
        prompter().log.clear();
        // The first line still passes the check and its account name is shown.
        edit.muestreLinea(Juego::Dec2649, 0);
        QVERIFY(prompter().errors().isEmpty());
        QCOMPARE(edit.nombres(Juego::Dec2649).cuenta.toUpper(), QStringLiteral("CAJA GENERAL"));
        edit.muestreLinea(Juego::Dec2649, 1);
        // The second line is checked again on display: its account is cleared and it becomes the
        // edited line.
        QCOMPARE(prompter().errors(), QStringList{"La cuenta indicada tiene auxiliares definidos."});
        QVERIFY(edit.linea(Juego::Dec2649, 1, "CUEN_COD").isNull());
        QCOMPARE(edit.lineaEditada(Juego::Dec2649), 1);
    }

    void conceptAndReferenceTakeTheHeadersOrTheDitto()
    {
        auto v = voucher();
        v->setEncabezado("ENCO_REFER", QStringLiteral("F-100"));
        int r = linea(*v, Juego::Dec2649, "110505", "10", "0");
        // Leaving an empty concept and reference fills them from the header, "Prueba" and "F-100".
        v->salgaDeConcepto(Juego::Dec2649, r);
        v->salgaDeReferencia(Juego::Dec2649, r);
        QCOMPARE(v->linea(Juego::Dec2649, r, "CODE_CONCEPTO").toString(), QStringLiteral("Prueba"));
        QCOMPARE(v->linea(Juego::Dec2649, r, "CODE_REFER").toString(), QStringLiteral("F-100"));
        v->setLinea(Juego::Dec2649, r, "CODE_CONCEPTO", QStringLiteral("Arqueo de caja"));
        r = linea(*v, Juego::Dec2649, "130505", "0", "10");
        // A double quote as concept is a ditto mark, and leaving the field copies the previous
        // line's concept.
        v->setLinea(Juego::Dec2649, r, "CODE_CONCEPTO", QStringLiteral("\""));
        v->salgaDeConcepto(Juego::Dec2649, r);
        QCOMPARE(v->linea(Juego::Dec2649, r, "CODE_CONCEPTO").toString(), QStringLiteral("Arqueo de caja"));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestComprobante)
#include "tst_comprobante.moc"
