/*
 * These tests exercise saving a Comprobante from a fresh voucher over the fixture's session. grabe
 * checks each book's balance and writes the header and both line sets in one batch. When the batch
 * is refused, the voucher stays as typed and keeps the identifier it drew. cambieJuego from the
 * statutory set to NIIF performs an intermediate save, and NIIF lines are copied by account
 * equivalence when the header's replicate flag and the generation setting allow it. abra finds an
 * identifier-0 voucher and either deletes it or recovers it. The class inherits VoucherFixture, so
 * setUp, defaults, voucher, linea, stored and storedLines are called directly, and init resets the
 * defaults before every test.
 */
#include "fixture.h"

using namespace kontavo;
using namespace kontavo::testing;

// Writing a voucher: the balance rule in both books, the one batch and what a refused batch
// leaves, the intermediate save between the line sets, NIIF lines by equivalence, the
// unfinished voucher, discarding and deleting.
class TestGrabacion : public QObject, public VoucherFixture
{
    Q_OBJECT

    // A pair of lines in a set: debit on cash, credit on income.
    static void pair(Comprobante &v, Juego j, const char *debit, const char *credit)
    {
        // Both lines go through the fixture's linea helper, which takes amounts as decimal text.
        linea(v, j, "110505", debit, "0");
        linea(v, j, "413595", "0", credit);
    }
    // The owner lets an identifier-0 voucher exist, as a database carried over from older
    // versions may hold one, and writes one with two statutory lines and one NIIF line.
    void unfinishedVoucher(const QString &number = "000900")
    {
        // The constraint is looked up in the system table before being dropped, so a second call
        // in the same run does not fail. Items 1 and 4 leave a gap, so recovery must continue
        // numbering at 5. The voucher is dated the twelfth.
        auto owner = inst->installer().openCompany("EMPRESA");
        if (owner
                ->scalar("select count(*) from RDB$RELATION_CONSTRAINTS "
                         "where RDB$CONSTRAINT_NAME = 'CK_COMPROBANTE_CONSEC'")
                .toInt() > 0)
            owner->exec("alter table COMPROBANTE_ENCABEZADO drop constraint CK_COMPROBANTE_CONSEC");
        owner->exec(
            "insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
            "ENCO_USUARIO, ENCO_REPNIIF) values (0, 'NC', '01', :N, '20240412', 'AUXILIAR', 'N')",
            {{"N", number}});
        owner->exec("insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO) "
                    "values (0, 1, '110505', 70)");
        owner->exec("insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_CREDITO) "
                    "values (0, 4, '413595', 50)");
        owner->exec("insert into COMPROBANTE_DETALLE_NIIF (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO) "
                    "values (0, 1, '110505', 70)");
    }
    // Account balances by book, year and period, as "book account year period debit credit": as
    // stored, or as the lines add up.
    QStringList balances(bool stored)
    {
        // %1 tags the book and %2 names the line table. Year and period are cut from the yyyymmdd
        // date text, so "20240415" gives 2024 and 4.
        const QString lines = "select '%1' b, d.CUEN_COD c, d.CODE_DEBITO deb, d.CODE_CREDITO cre,"
                              " cast(substring(e.ENCO_FECHA from 1 for 4) as smallint) ano,"
                              " cast(substring(e.ENCO_FECHA from 5 for 2) as smallint) per"
                              " from %2 d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC";
        // Both queries group by book, account, year and period, and drop groups whose debit and
        // credit are both zero. They can only compare equal if the stored book letters are the
        // same C and N used here.
        const QString sql =
            stored
                ? QStringLiteral("select SMCU_LIBRO, CUEN_COD, SMCU_ANO, SMCU_PERIODO, sum(SMCU_DEBITO), "
                                 "sum(SMCU_CREDITO) from SALDOS_MES_CUENTA group by 1, 2, 3, 4 "
                                 "having sum(SMCU_DEBITO) <> 0 or sum(SMCU_CREDITO) <> 0 order by 1, 2, 3, 4")
                : "select b, c, ano, per, sum(deb), sum(cre) from (" + lines.arg("C", "COMPROBANTE_DETALLE") +
                      " union all " + lines.arg("N", "COMPROBANTE_DETALLE_NIIF") +
                      ") group by 1, 2, 3, 4 having sum(deb) <> 0 or sum(cre) <> 0 order by 1, 2, 3, 4";
        QStringList out;
        // Amounts are formatted through amount(), so both sides print alike.
        for (const db::Row &row : db().select(sql).rows)
            out << QStringList{row[0].toString(), row[1].toString(), row[2].toString(),
                               row[3].toString(), amount(row[4]),    amount(row[5])}
                       .join(u' ');
        return out;
    }
    QStringList questions() const
    {
        QStringList out;
        // mid(10) strips the ten-character "question: " prefix.
        for (const QString &line : s->prompter.log)
            if (line.startsWith("question: "))
                out << line.mid(10);
        return out;
    }

private slots:
    void initTestCase() { setUp(); }
    void init() { defaults(); }
    // The session is released before the fixture itself goes away.
    void cleanupTestCase() { s.reset(); }

    // ---- the balance rule ----

    void eachBookMustBalanceUnlessTheSettingAllowsIt_data()
    {
        QTest::addColumn<QString>("statutoryCredit"); // against a debit of 100
        QTest::addColumn<QString>("niifCredit");
        QTest::addColumn<QString>("allow");
        QTest::addColumn<QStringList>("messages");
        // When both books are off, the statutory message comes first and the NIIF one second.
        const QString s = Comprobante::kDescuadrado;
        const QString n = Comprobante::kDescuadradoNiif;
        QTest::newRow("both balanced") << "100"
                                       << "100"
                                       << "NO" << QStringList{};
        QTest::newRow("NIIF unbalanced") << "100"
                                         << "90"
                                         << "NO" << QStringList{n};
        QTest::newRow("statutory unbalanced") << "90"
                                              << "100"
                                              << "NO" << QStringList{s};
        QTest::newRow("both unbalanced, both told") << "90"
                                                    << "80"
                                                    << "NO" << QStringList{s, n};
        QTest::newRow("both unbalanced, allowed") << "90"
                                                  << "80"
                                                  << "SI" << QStringList{};
    }
    void eachBookMustBalanceUnlessTheSettingAllowsIt()
    {
        QFETCH(QString, statutoryCredit);
        QFETCH(QString, niifCredit);
        QFETCH(QString, allow);
        QFETCH(QStringList, messages);
        setting("PERMITIR COMPROBANTES DESCUADRADOS", allow);
        auto v = voucher();
        // pair takes const char*, so the fetched QString is converted here.
        pair(*v, Juego::Dec2649, "100", statutoryCredit.toLatin1().constData());
        pair(*v, Juego::Niif, "100", niifCredit.toLatin1().constData());
        const int before = vouchers();
        QSignalSpy saved(v.get(), &Comprobante::grabado);
        const qint64 id = v->grabe();
        QCOMPARE(prompter().errors(), messages);
        // A refused save returns 0, writes no voucher, keeps the typed lines and emits no grabado
        // signal.
        if (!messages.isEmpty()) {
            QCOMPARE(id, 0);
            QCOMPARE(vouchers(), before);
            QCOMPARE(v->lineas(Juego::Dec2649), 2); // still on screen
            QCOMPARE(saved.count(), 0);
            return;
        }
        QVERIFY(id > 0);
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saved.at(0).at(0).toLongLong(), id);
        // When unbalanced vouchers are allowed, the credits are stored as typed; for example "90"
        // is stored as 90.00 against 100.
        QCOMPARE(storedLines(id, false),
                 QStringList({"1 110505 100.00 0.00", "2 413595 0.00 " + statutoryCredit + ".00"}));
        QCOMPARE(storedLines(id, true),
                 QStringList({"1 110505 100.00 0.00", "2 413595 0.00 " + niifCredit + ".00"}));
        // A new voucher follows, with the same type and no lines.
        QCOMPARE(v->consec(), 0);
        QCOMPARE(v->lineas(Juego::Dec2649), 0);
        QCOMPARE(v->encabezado("TICO_COD").toString(), QStringLiteral("CG"));
        QVERIFY(s->cnt.balance_desactualizado);
    }

    void aHeaderWithoutLinesIsSavedWithAnIdentifier()
    {
        auto v = voucher();
        // With replication off, a voucher with no lines writes one row: the header.
        v->setEncabezado("ENCO_REPNIIF", QStringLiteral("N"));
        const QString number = v->encabezado("ENCO_NUMERO").toString();
        const qint64 id = v->grabe();
        QVERIFY(id > 0);
        QCOMPARE(db().scalar("select ENCO_NUMERO from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID",
                             {{"ID", id}})
                     .toString(),
                 number);
        QCOMPARE(stored(id), 1);
    }

    void amountsAreKeptToTheCentSoWhatBalancesOnScreenBalancesStored()
    {
        // Two halves of a cent each round up: on screen the voucher is 0.02 against 0.01, as stored.
        auto v = voucher();
        // Each 0.005 is kept to the cent as 0.01, so the debits total 0.02 against a credit of
        // 0.01.
        linea(*v, Juego::Dec2649, "110505", "0.005", "0");
        linea(*v, Juego::Dec2649, "110505", "0.005", "0");
        linea(*v, Juego::Dec2649, "413595", "0", "0.01");
        QCOMPARE(v->totales(Juego::Dec2649).debito, m("0.02"));
        QCOMPARE(v->grabe(), 0);
        QCOMPARE(prompter().errors(), QStringList{Comprobante::kDescuadrado});
        // Balanced on screen: balanced stored.
        v->setCredito(Juego::Dec2649, 2, m("0.015"));
        const qint64 id = v->grabe();
        QVERIFY(id > 0);
        QCOMPARE(db().scalar("select sum(CODE_DEBITO) - sum(CODE_CREDITO) from COMPROBANTE_DETALLE where "
                             "ENCO_CONSEC = :ID",
                             {{"ID", id}})
                     .value<Money>(),
                 Money());
    }

    void aVoucherWithoutTypeIsNotSent()
    {
        auto v = std::make_unique<Comprobante>(s->dm, s->cnt, s->ter);
        // Without entreATipo, TICO_COD stays empty. The database refusal is reported as one error,
        // and no identifier is drawn.
        v->nuevo(); // the type field was never reached
        pair(*v, Juego::Dec2649, "12", "12");
        const int before = vouchers();
        QCOMPARE(v->grabe(), 0);
        QCOMPARE(prompter().errors().size(), 1);
        QCOMPARE(s->dm.lastRawError(), QStringLiteral("Field 'TICO_COD' must have a value"));
        QCOMPARE(vouchers(), before);
        QCOMPARE(v->consec(), 0);
        v->entreATipo();
        QVERIFY(v->grabe() > 0);
    }

    // ---- a refused batch ----

    void aRefusedBatchKeepsTheVoucherAndItsIdentifierForTheNextSave()
    {
        auto v = voucher();
        v->setEncabezado("ENCO_REPNIIF", QStringLiteral("N"));
        pair(*v, Juego::Dec2649, "250", "250");
        pair(*v, Juego::Niif, "250", "250");
        // Another workstation saves the same number first.
        const QString number = v->encabezado("ENCO_NUMERO").toString();
        // The generator hands the other row its own identifier, so only the repeated number causes
        // the clash.
        db().exec(
            "insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
            "ENCO_USUARIO) values (gen_id(GEN_COMPROBA, 1), 'CG', '01', :N, '20240401', 'OTRO')",
            {{"N", number}});
        const int before = vouchers();
        QCOMPARE(v->grabe(), 0);
        QCOMPARE(prompter().errors().size(), 1); // through the error path, once
        QCOMPARE(vouchers(), before);
        // The identifier drawn for the refused batch is kept, yet nothing was written under it.
        const qint64 id = v->consec();
        QVERIFY(id > 0);
        QCOMPARE(stored(id), 0);
        QCOMPARE(v->lineas(Juego::Dec2649), 2);
        QCOMPARE(v->lineas(Juego::Niif), 2);
        QCOMPARE(v->estado(), Comprobante::Estado::EncabezadoCompleto);
        // The user takes the next number and saves again: same identifier, everything written.
        v->setNumero(QString::number(number.toInt() + 1));
        QCOMPARE(v->grabe(), id);
        QCOMPARE(stored(id), 5);
    }

    // ---- NIIF lines by equivalence ----

    void statutoryLinesAreReplicatedByEquivalence_data()
    {
        QTest::addColumn<QString>("replicate");
        QTest::addColumn<QString>("generation");
        QTest::addColumn<QStringList>("niif");
        // With replication marked and EQUIVALENCIAS set, 130505 is copied as 110520 and the other
        // two lines keep their codes. An unmarked voucher, or INTERFAZ generation, gets no NIIF
        // lines.
        QTest::newRow("equivalence and same code")
            << "S"
            << "EQUIVALENCIAS"
            << QStringList{"1 110505 80.00 0.00", "2 110520 20.00 0.00", "3 413595 0.00 100.00"};
        QTest::newRow("not marked") << "N"
                                    << "EQUIVALENCIAS" << QStringList{};
        QTest::newRow("posted by interface") << "S"
                                             << "INTERFAZ" << QStringList{};
    }
    void statutoryLinesAreReplicatedByEquivalence()
    {
        QFETCH(QString, replicate);
        QFETCH(QString, generation);
        QFETCH(QStringList, niif);
        setting("GENERAR COMPROBANTES DE NIIF POR INTERFAZ O EQUIVALENCIAS", generation);
        auto v = voucher();
        v->setEncabezado("ENCO_REPNIIF", replicate);
        linea(*v, Juego::Dec2649, "110505", "80", "0");
        // The third party given on item 2 must reach its NIIF copy, as checked below.
        linea(*v, Juego::Dec2649, "130505", "20", "0", "900300400");
        linea(*v, Juego::Dec2649, "413595", "0", "100");
        const qint64 id = v->grabe();
        QVERIFY(id > 0);
        QCOMPARE(storedLines(id, true), niif);
        if (!niif.isEmpty())
            QCOMPARE(db().scalar("select TERC_NIT from COMPROBANTE_DETALLE_NIIF where ENCO_CONSEC = :ID and "
                                 "CODE_ITEM = 2",
                                 {{"ID", id}})
                         .toString(),
                     QStringLiteral("900300400"));
    }

    void aRefusedBatchTakesBackTheNiifCopiesItMade()
    {
        auto v = voucher();
        pair(*v, Juego::Dec2649, "75", "75");
        // The same duplicate number makes the batch fail after the NIIF copies were made.
        db().exec(
            "insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
            "ENCO_USUARIO) values (gen_id(GEN_COMPROBA, 1), 'CG', '01', :N, '20240401', 'OTRO')",
            {{"N", v->encabezado("ENCO_NUMERO")}});
        QCOMPARE(v->grabe(), 0);
        // The copies are taken back, so a later save makes them afresh rather than doubling them.
        QCOMPARE(v->lineas(Juego::Niif), 0); // the voucher is as it was typed
        v->setNumero(QString::number(v->encabezado("ENCO_NUMERO").toInt() + 1));
        const qint64 id = v->grabe();
        QCOMPARE(storedLines(id, true), QStringList({"1 110505 75.00 0.00", "2 413595 0.00 75.00"}));
    }

    void aVoucherWithItsOwnNiifLinesIsNotReplicated()
    {
        auto v = voucher();
        // The replicate flag starts marked on a new voucher.
        QCOMPARE(v->encabezado("ENCO_REPNIIF").toString(), QStringLiteral("S"));
        pair(*v, Juego::Dec2649, "60", "60");
        linea(*v, Juego::Niif, "110520", "61", "0");
        linea(*v, Juego::Niif, "413595", "0", "61");
        const qint64 id = v->grabe();
        // NIIF lines the user typed (61) are stored as typed instead of copies of the statutory
        // 60.
        QCOMPARE(storedLines(id, true), QStringList({"1 110520 61.00 0.00", "2 413595 0.00 61.00"}));
    }

    void anAccountWithoutNiifCounterpartStopsTheSave()
    {
        auto v = voucher();
        linea(*v, Juego::Dec2649, "110505", "10", "0");
        linea(*v, Juego::Dec2649, "529595", "0", "10");
        const int before = vouchers();
        // The missing equivalent stops the save before any identifier is drawn. This differs from
        // a refused batch, which keeps the identifier it drew.
        QCOMPARE(v->grabe(), 0);
        QCOMPARE(prompter().errors().size(), 1);
        QVERIFY(prompter().errors().first().contains("529595"));
        QCOMPARE(vouchers(), before);
        QCOMPARE(v->lineas(Juego::Niif), 0);
        QCOMPARE(v->consec(), 0);
        // Unmarked, it is saved without NIIF lines.
        v->setEncabezado("ENCO_REPNIIF", QStringLiteral("N"));
        QVERIFY(v->grabe() > 0);
    }

    // ---- moving between the line sets ----

    void enteringTheNiifSetWritesBalancedStatutoryLines()
    {
        auto v = voucher();
        linea(*v, Juego::Dec2649, "110505", "100", "0");
        linea(*v, Juego::Dec2649, "413595", "0", "90");
        // An unbalanced statutory set blocks the move, and nothing is written.
        QVERIFY(!v->cambieJuego(Juego::Dec2649, Juego::Niif));
        QCOMPARE(prompter().errors(), QStringList{Comprobante::kDescuadrado});
        QCOMPARE(v->consec(), 0);

        v->setCredito(Juego::Dec2649, 1, m("100"));
        // The balanced move writes the header, both lines and their two NIIF copies, and leaves
        // the voucher in the Grabado state.
        QVERIFY(v->cambieJuego(Juego::Dec2649, Juego::Niif));
        const qint64 id = v->consec();
        QVERIFY(id > 0);
        QCOMPARE(v->estado(), Comprobante::Estado::Grabado);
        QCOMPARE(stored(id), 5); // header, two lines and their NIIF copies
        QCOMPARE(v->lineas(Juego::Niif), 2);
        // Typing goes on after the stored lines: numbers continue, its own number is no conflict.
        prompter().log.clear();
        const QString number = v->encabezado("ENCO_NUMERO").toString();
        QCOMPARE(v->setNumero(number), catalog::Numerador::Resultado::Aceptado);
        QCOMPARE(v->encabezado("ENCO_NUMERO").toString(), number);
        QVERIFY(prompter().log.isEmpty());
        const int r = linea(*v, Juego::Dec2649, "110505", "5", "0");
        QCOMPARE(v->linea(Juego::Dec2649, r, "CODE_ITEM").toInt(), 3);
        linea(*v, Juego::Dec2649, "413595", "0", "5");
        // The later save reuses the identifier from the move and adds items 3 and 4.
        QCOMPARE(v->grabe(), id);
        QCOMPARE(storedLines(id, false).size(), 4);
    }

    void anIntermediateSaveChecksBothSetsBeforeWritingBoth()
    {
        auto v = voucher();
        v->setEncabezado("ENCO_REPNIIF", QStringLiteral("N"));
        // The NIIF line is typed before the statutory pair.
        linea(*v, Juego::Niif, "110505", "10", "0"); // typed first, unbalanced
        pair(*v, Juego::Dec2649, "40", "40");
        // The move checks the NIIF set too, although it is leaving the statutory set, so only the
        // NIIF message appears.
        QVERIFY(!v->cambieJuego(Juego::Dec2649, Juego::Niif));
        QCOMPARE(prompter().errors(), QStringList{Comprobante::kDescuadradoNiif});
        QCOMPARE(v->consec(), 0);
        // A line the other set cannot post stops the move too.
        const int r = v->agregueLinea(Juego::Niif); // the unbalanced line posts
        QVERIFY(r >= 0);
        // The account is accepted here even though the line still lacks the NIT it needs to post.
        QVERIFY(v->setCuenta(Juego::Niif, r, "220505"));
        prompter().log.clear();
        QVERIFY(!v->cambieJuego(Juego::Dec2649, Juego::Niif));
        QCOMPARE(prompter().errors(), QStringList{"Debe indicar un NIT para el movimiento."});
        QCOMPARE(v->consec(), 0);
    }

    void leavingAnEmptyNiifSetWritesNothing()
    {
        auto v = voucher();
        // Leaving an empty NIIF set writes nothing and asks nothing.
        QVERIFY(v->cambieJuego(Juego::Niif, Juego::Dec2649));
        QCOMPARE(v->consec(), 0);
        QVERIFY(prompter().log.isEmpty());
    }

    // ---- discarding ----

    void discardingAsksOnlyWhenSomethingWouldBeLostAndNamesAWrittenVoucher()
    {
        auto v = voucher();
        QVERIFY(v->descarte()); // no statutory lines: closes at once
        QVERIFY(questions().isEmpty());

        v = voucher();
        pair(*v, Juego::Dec2649, "30", "30");
        // With no answer queued, the prompter declines, so the voucher and its lines stay.
        QVERIFY(!v->descarte());
        QCOMPARE(questions(),
                 QStringList{"Desea salir del comprobante y perder los movimientos que no ha grabado?"});
        QCOMPARE(v->lineas(Juego::Dec2649), 2);

        QVERIFY(v->cambieJuego(Juego::Dec2649, Juego::Niif));
        const qint64 id = v->consec();
        // The question must name the written voucher as type-prefix-number.
        const QString name = "CG-01-" + v->encabezado("ENCO_NUMERO").toString();
        prompter().log.clear();
        prompter().answers.push_back(true);
        QVERIFY(v->descarte());
        QCOMPARE(questions().size(), 1);
        QVERIFY2(questions().first().contains(name) && questions().first().contains("grabado"),
                 qPrintable(questions().first()));
        // Discarding after a write leaves the written voucher stored; it does not delete it.
        QCOMPARE(stored(id), 5);
        QVERIFY(s->cnt.balance_desactualizado);
    }

    // ---- the unfinished voucher ----

    void anUnfinishedVoucherIsRemovedWhole()
    {
        unfinishedVoucher();
        Comprobante v(s->dm, s->cnt, s->ter);
        // A yes answer to the recovery question deletes the voucher: identifier 0 is gone and the
        // voucher starts empty.
        prompter().answers.push_back(true);
        QVERIFY(v.abra());
        QCOMPARE(questions(),
                 QStringList{"Se encontró un comprobante previo que no está correctamente registrado. "
                             "Desea Eliminarlo o Recuperarlo?"});
        QCOMPARE(stored(0), 0);
        QCOMPARE(v.lineas(Juego::Dec2649), 0);
        QCOMPARE(v.consec(), 0);
    }

    void anUnfinishedVoucherIsRecoveredAndSavedUnderANewIdentifier()
    {
        unfinishedVoucher();
        Comprobante v(s->dm, s->cnt, s->ter);
        // A no answer recovers the voucher: two statutory lines, one NIIF line and day 12 from
        // 20240412.
        prompter().answers.push_back(false);
        QVERIFY(v.abra());
        QCOMPARE(v.lineas(Juego::Dec2649), 2);
        QCOMPARE(v.lineas(Juego::Niif), 1);
        QCOMPARE(v.dia(), 12);
        // Its own number is no conflict, and new lines continue after the highest stored one.
        QCOMPARE(v.setNumero("900"), catalog::Numerador::Resultado::Aceptado);
        QCOMPARE(questions().size(), 1);
        const int r = VoucherFixture::linea(v, Juego::Dec2649, "413595", "0", "20");
        QCOMPARE(v.linea(Juego::Dec2649, r, "CODE_ITEM").toInt(), 5);
        // The statutory set balances as 70 against 50 + 20. The NIIF line added here is numbered 2
        // and balances the recovered 70.
        VoucherFixture::linea(v, Juego::Niif, "413595", "0", "70");
        const qint64 id = v.grabe();
        QVERIFY(id > 0);
        // Saving moves the voucher to a new identifier and removes identifier 0. The number is
        // stored zero-padded, as recovered.
        QCOMPARE(stored(0), 0);
        QCOMPARE(storedLines(id, false),
                 QStringList({"1 110505 70.00 0.00", "4 413595 0.00 50.00", "5 413595 0.00 20.00"}));
        QCOMPARE(storedLines(id, true), QStringList({"1 110505 70.00 0.00", "2 413595 0.00 70.00"}));
        QCOMPARE(db().scalar("select ENCO_NUMERO from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID",
                             {{"ID", id}})
                     .toString(),
                 QStringLiteral("000900"));
    }

    void withoutAccessTheEntryDoesNotOpen()
    {
        // With rights {0} only, the entry refuses to open and shows the access message.
        inst->installer().setUser({"CONSULTA", "Carlos Consulta", "Con.2024", false, {}, {0}});
        auto other = inst->login("CONSULTA", "Con.2024");
        QVERIFY(other->loggedIn);
        Comprobante v(other->dm, other->cnt, other->ter);
        QVERIFY(!v.abra());
        QCOMPARE(other->prompter.errors().value(0),
                 QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."));
    }

    void anUnusableRoundingSettingKeepsTheEntryClosed()
    {
        // A non-numeric rounding setting keeps abra from opening, and the error names the setting.
        setting("REDONDEO AL MULTIPLO DE DIEZ EN COMPROBANTES", "dos");
        Comprobante v(s->dm, s->cnt, s->ter);
        QVERIFY(!v.abra());
        QCOMPARE(prompter().errors().size(), 1);
        QVERIFY(prompter().errors().first().contains("REDONDEO AL MULTIPLO DE DIEZ EN COMPROBANTES"));
    }

    void theStoredBalancesFollowEverySavePath()
    {
        // The previous test stored 000900, so a different number keeps this recovery from clashing
        // with it.
        unfinishedVoucher("000901");
        Comprobante v(s->dm, s->cnt, s->ter);
        prompter().answers.push_back(false);
        QVERIFY(v.abra()); // recovered: saved under a new identifier
        linea(v, Juego::Dec2649, "413595", "0", "20");
        linea(v, Juego::Niif, "413595", "0", "70");
        QVERIFY(v.grabe() > 0);
        // Written by the move to the NIIF set (with its copies), then stored lines changed and deleted.
        linea(v, Juego::Dec2649, "110505", "300", "0");
        linea(v, Juego::Dec2649, "413595", "0", "200");
        // sugieraValor fills the third line's amount. The move below only succeeds if that amount
        // balances 300 against 200.
        v.sugieraValor(Juego::Dec2649, linea(v, Juego::Dec2649, "130505", "0", "0", "900300400"));
        QVERIFY(v.cambieJuego(Juego::Dec2649, Juego::Niif));
        QCOMPARE(v.lineas(Juego::Niif), 3);
        v.setDebito(Juego::Dec2649, 0, m("280"));
        v.borreLinea(Juego::Dec2649, 2);
        v.setCredito(Juego::Dec2649, 1, m("280"));
        // In NIIF, the third copy is deleted and the credit is raised to 300, which balances the
        // 300 debit copy.
        v.borreLinea(Juego::Niif, 2);
        v.setCredito(Juego::Niif, 1, m("300"));
        QVERIFY(v.grabe() > 0);
        // A refused batch leaves no trace in them.
        pair(v, Juego::Dec2649, "5", "5");
        // Reusing this voucher's type and number makes the next batch fail.
        db().exec(
            "insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
            "ENCO_USUARIO) values (gen_id(GEN_COMPROBA, 1), :T, '01', :N, '20240401', 'OTRO')",
            {{"T", v.encabezado("TICO_COD")}, {"N", v.encabezado("ENCO_NUMERO")}});
        QCOMPARE(v.grabe(), 0);
        // After recovery, the move, edits, deletes and a refused batch, the stored balances equal
        // those recomputed from the lines.
        QCOMPARE(balances(true), balances(false));
        QVERIFY(balances(true).size() >= 4); // at least cash and income in each book
    }

    // ---- deleting ----

    void deletingAVoucherRemovesItsHeaderAndBothLineSets()
    {
        auto v = voucher();
        pair(*v, Juego::Dec2649, "15", "15");
        const qint64 id = v->grabe();
        // Five rows: the header, two lines and their NIIF copies, made because replication is
        // marked by default.
        QCOMPARE(stored(id), 5);
        QVERIFY(Comprobante::borre(s->dm, id));
        QCOMPARE(stored(id), 0);
        // A second delete of the same identifier returns false.
        QVERIFY(!Comprobante::borre(s->dm, id));
    }
};

QTEST_GUILESS_MAIN(TestGrabacion)
#include "tst_grabacion.moc"
