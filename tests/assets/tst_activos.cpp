// The fixed-asset register on a real company database: the impairment arithmetic, the asset's
// value in both books at dates, impairment tests as request records with their NIIF vouchers,
// the centre shares, the delete guard, the keys on accounts, documents and group lives.
#include "assets/model/activo.h"
#include "assets/model/centros.h"
#include "assets/model/columnas.h"
#include "assets/model/deterioro.h"
#include "app/db/clientdataset.h"
#include "catalog/numeracion/numerador.h"
#include "libroactivos.h"
#include "vouchers/model/borrado.h"

using namespace kontavo;
using namespace kontavo::testing;
using assets::PruebaDeterioro;


namespace {

// Builds the smallest bytes that begin with a PDF header and end with its end-of-file marker; the
// text between them keeps two documents apart.
QByteArray pdf(const char *text)
{
    return QByteArray("%PDF-1.4\n% ") + text + "\n%%EOF\n";
}

} // namespace

// Every slot shares one AssetBook and the data posted in initTestCase, and slots run in
// declaration order. Later slots therefore see what earlier ones stored, such as the CG header
// inserted in takenNumberWritesNothing and the assets created in deleteGuard.
class TestActivos : public QObject
{
    Q_OBJECT

    AssetBook b;
    db::Connection &db() { return b.f.db(); }
    ScriptedPrompter &prompter() { return b.f.prompter(); }
    // The value of an asset on a date in one book. Net is cost less depreciation, and in the NIIF
    // books less impairment as well, as the rows of valueAtDates show.
    Money valor(const QString &code, const QString &date, bool niif, bool neto = true)
    {
        return assets::valor_activo(b.f.s->dm, code, date, niif, neto);
    }
    // A test of MUE-01 on the given day of April with its voucher on CG-01.
    qint64 test(int day, const char *use, const char *fair)
    {
        PruebaDeterioro t(b.f.s->dm, b.f.s->cnt, "MUE-01");
        t.setDia(day);
        t.vrUso = m(use);
        t.prVenta = m(fair);
        t.numerador().setTipo("CG");
        return t.grabe();
    }
    // The voucher's NIIF lines in item order, each as "account debit credit asset", with the
    // amounts written through amount().
    QStringList niifLinesOf(qint64 consec)
    {
        QStringList out;
        for (const db::Row &r :
             db().select("select CUEN_COD, CODE_DEBITO, CODE_CREDITO, ARTI_COD from COMPROBANTE_DETALLE_NIIF "
                         "where ENCO_CONSEC = :ID order by CODE_ITEM",
                         {{"ID", consec}})
                 .rows)
            out << r[0].toString() + u' ' + amount(r[1]) + u' ' + amount(r[2]) + u' ' + r[3].toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        b.setUp();
        b.asset("MUE-01");
        // The opening balances, a purchase, a depreciation typed by hand, an impairment and a
        // retirement, each naming the asset; lines of other assets and other accounts do not count.
        b.opening(false, "152405", "1000000", "0", "MUE-01");
        // With the line above, the statutory books open at 1,000,000 cost less 200,000
        // depreciation, 800,000 net; the NIIF books open at 850,000 with 150,000.
        b.opening(false, "159215", "0", "200000", "MUE-01");
        b.opening(true, "152405", "1000000", "0", "MUE-01");
        b.opening(true, "159215", "0", "150000", "MUE-01");
        // The purchase adds 500,000 to both books from February 10: 1,300,000 net statutory and
        // 1,350,000 NIIF.
        postVoucher(db(), "20240210", {d("152405", "500000").item("MUE-01"), c("220505", "500000").third("800100200")},
                    {d("152405", "500000").item("MUE-01"), c("220505", "500000").third("800100200")});
        // The March depreciation is 30,000 statutory and 25,000 NIIF, leaving 1,270,000 and
        // 1,325,000.
        postVoucher(db(), "20240331", {d("516015", "30000").item("MUE-01"), c("159215", "30000").item("MUE-01")},
                    {d("516015", "25000").item("MUE-01"), c("159215", "25000").item("MUE-01")});
        // No statutory lines: the impairment of 100,000 lowers only the NIIF value, to 1,225,000
        // from April 20.
        postVoucher(db(), "20240420", {}, {d("539520", "100000").item("MUE-01"), c("159805", "100000").item("MUE-01")});
        // Statutory only, for item OTRO plus a line with no item; none of it reaches MUE-01, so
        // its cost stays 1,500,000.
        postVoucher(db(), "20240301", {d("152405", "7000").item("OTRO"), c("110505", "7000")});
    }
    // Runs before each slot. It clears the prompter so each slot reads only its own messages and
    // answers, and it sets April 2024, which test() and the day checks rely on.
    void init()
    {
        prompter().log.clear();
        prompter().answers.clear();
        prompter().beeps = 0;
        b.f.s->cnt.setPeriod("2024", 3);
    }

    void recoverableValue_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("useCost");
        QTest::addColumn<QString>("sale");
        QTest::addColumn<QString>("saleCost");
        QTest::addColumn<QString>("recoverable");
        QTest::addColumn<QString>("difference");
        // The recoverable value is the larger of use less its cost and sale less its cost; the
        // difference is that value less the book value. Here 7,000 against 8,000 gives 8,000 and
        // -2,000, and in the next row both come to 8,000.
        QTest::newRow("fair value above use") << "10000" << "7000" << "0" << "8000" << "0" << "8000.00" << "-2000.00";
        QTest::newRow("equal values") << "10000" << "9000" << "1000" << "8500" << "500" << "8000.00" << "-2000.00";
        QTest::newRow("fair value lower") << "10000" << "9500" << "500" << "9000" << "1000" << "9000.00" << "-1000.00";
        // Above the book value the difference turns positive: 12,000 less 10,000.
        QTest::newRow("surplus") << "10000" << "12000" << "0" << "11000" << "0" << "12000.00" << "2000.00";
    }
    void recoverableValue()
    {
        QFETCH(QString, book);
        QFETCH(QString, use);
        QFETCH(QString, useCost);
        QFETCH(QString, sale);
        QFETCH(QString, saleCost);
        const auto c = assets::calcule_deterioro(*Money::parse(book), *Money::parse(use), *Money::parse(useCost),
                                                 *Money::parse(sale), *Money::parse(saleCost));
        QTEST(c.recuperable.toString(2), "recoverable");
        QTEST(c.diferencia.toString(2), "difference");
    }

    void valueAtDates_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("niif");
        QTest::addColumn<bool>("net");
        QTest::addColumn<QString>("value");
        // Nothing is dated before 2024, so the day before the opening year gives zero; from the
        // opening on, the values follow the postings of initTestCase.
        QTest::newRow("before the opening year") << "20231231" << false << true << "0.00";
        QTest::newRow("opening") << "20240101" << false << true << "800000.00";
        QTest::newRow("day before the purchase") << "20240209" << false << true << "800000.00";
        QTest::newRow("purchase day") << "20240210" << false << true << "1300000.00";
        QTest::newRow("after the depreciation") << "20240331" << false << true << "1270000.00";
        // Without depreciation the value is the opening 1,000,000 plus the 500,000 purchase;
        // OTRO's 7,000 is left out.
        QTest::newRow("cost ignores depreciation") << "20240331" << false << false << "1500000.00";
        QTest::newRow("niif before the impairment") << "20240419" << true << true << "1325000.00";
        // The impairment counts from its own day: 1,325,000 less 100,000.
        QTest::newRow("niif after the impairment") << "20240420" << true << true << "1225000.00";
        QTest::newRow("niif cost") << "20240420" << true << false << "1500000.00";
    }
    void valueAtDates()
    {
        QFETCH(QString, date);
        QFETCH(bool, niif);
        QFETCH(bool, net);
        QTEST(valor("MUE-01", date, niif, net).toString(2), "value");
    }

    // The test is valued from the NIIF books at its own date, books one balanced NIIF voucher
    // naming the asset, and its deletion takes the voucher along; a surplus reverses only the
    // impairment accumulated.
    void storedTestBooksAndDeletesItsVoucher()
    {
        PruebaDeterioro t(b.f.s->dm, b.f.s->cnt, "MUE-01");
        t.setDia(25);
        QCOMPARE(t.valorLibros().toString(2), QString("1225000.00")); // not the statutory 1,270,000
        // The recoverable value is 1,000,000, the larger of 1,000,000 and 900,000, against
        // 1,225,000 in the books: a difference of -225,000.
        const qint64 id = test(25, "1000000", "900000");
        QVERIFY2(id > 0, qPrintable(prompter().log.join(" | ")));
        const db::Row row = db().select("select ACFV_VALOR, ACFV_VRRECUP, ACFV_DIFER, ACFV_IDCOMP from ACTIVOS_FIJOS_VALOR "
                                        "where ACFV_ID = :ID", {{"ID", id}}).rows.first();
        QCOMPARE(amount(row[0]), QString("1225000.00"));
        QCOMPARE(amount(row[2]), QString("-225000.00"));
        const qint64 consec = row[3].toLongLong();
        QVERIFY(consec > 0);
        // The loss goes as a debit to 539520 and a credit to 159805 of the same 225,000, with no
        // statutory lines.
        QCOMPARE(niifLinesOf(consec), QStringList({"539520 225000.00 0.00 MUE-01", "159805 0.00 225000.00 MUE-01"}));
        QCOMPARE(b.f.count("COMPROBANTE_DETALLE", consec), 0);
        const db::Row head = db().select("select ENCO_TIPOREF, ENCO_IDREF, ENCO_FECHA from COMPROBANTE_ENCABEZADO "
                                         "where ENCO_CONSEC = :ID", {{"ID", consec}}).rows.first();
        // The header links back to the test: ENCO_IDREF holds the test's id, and the date is the
        // test's own.
        QCOMPARE(head[0].toInt(), 1740);
        QCOMPARE(head[1].toLongLong(), id);
        QCOMPARE(head[2].toString(), QString("20240425"));
        verifyBalancesAgainstLines(db());
        // 1,225,000 less the 225,000 just booked.
        QCOMPARE(valor("MUE-01", "20240425", true).toString(2), QString("1000000.00"));

        // Surplus of 400,000 against 325,000 of accumulated impairment.
        const qint64 surplus = test(28, "0", "1400000");
        QVERIFY(surplus > 0);
        const qint64 reversal =
            db().scalar("select ACFV_IDCOMP from ACTIVOS_FIJOS_VALOR where ACFV_ID = :ID", {{"ID", surplus}}).toLongLong();
        QCOMPARE(niifLinesOf(reversal), QStringList({"159805 325000.00 0.00 MUE-01", "539520 0.00 325000.00 MUE-01"}));
        // 1,000,000 plus the 325,000 reversed.
        QCOMPARE(valor("MUE-01", "20240430", true).toString(2), QString("1325000.00"));
        verifyBalancesAgainstLines(db());

        // Voucher search refuses the generated voucher alone; the database too.
        prompter().answers = {true};
        // The yes answer is for the question the voucher deletion asks; the refusal comes after
        // it.
        QVERIFY(!vouchers::borre_comprobante(b.f.s->dm, reversal));
        QCOMPARE(prompter().errors(), QStringList("Debe utilizar la opcion Nuevo valor activo para borrar el comprobante"));
        // refusal returns the database's error message, so the rule holds even without the
        // application.
        QVERIFY(refusal(db(), "delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID", {{"ID", reversal}})
                    .contains("Debe utilizar la opcion Nuevo valor activo"));

        // Deleting the tests, after the question, takes their vouchers.
        prompter().log.clear();
        // The first deletion is declined and returns false with nothing removed; the two yes
        // answers then delete the surplus test and then the first test.
        prompter().answers = {false, true, true};
        QVERIFY(!PruebaDeterioro::borre(b.f.s->dm, surplus));
        QVERIFY(PruebaDeterioro::borre(b.f.s->dm, surplus));
        QVERIFY(PruebaDeterioro::borre(b.f.s->dm, id));
        QVERIFY(prompter().log.first().startsWith("question: Desea borrar definitivamente la prueba de deterioro del activo MUE-01"));
        QCOMPARE(b.f.stored(consec) + b.f.stored(reversal), 0);
        verifyBalancesAgainstLines(db());
        // Only the 100,000 impairment posted in initTestCase remains: 1,325,000 less 100,000.
        QCOMPARE(valor("MUE-01", "20240430", true).toString(2), QString("1225000.00"));
    }

    // Another voucher took the number: nothing is written and the test keeps what was typed.
    void takenNumberWritesNothing()
    {
        PruebaDeterioro t(b.f.s->dm, b.f.s->cnt, "MUE-01");
        t.setDia(26);
        t.vrUso = m("500000");
        t.concepto = QStringLiteral("Prueba anual");
        QVERIFY(t.numerador().setTipo("CG"));
        const QString number = t.numerador().numero();
        // Gives the number the numerator proposed for CG to a header of its own, so storing the
        // test meets a voucher that already holds it.
        db().exec("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA) "
                  "values (gen_id(GEN_COMPROBA, 1), 'CG', '01', :N, '20240426')",
                  {{"N", number}});
        const int tests = db().scalar("select count(*) from ACTIVOS_FIJOS_VALOR").toInt();
        const int vouchers = b.f.vouchers();
        // grabe returns 0 and reports one error; the counts below show that neither a test row nor
        // a voucher was kept.
        QCOMPARE(t.grabe(), 0);
        QCOMPARE(prompter().errors().size(), 1);
        QCOMPARE(db().scalar("select count(*) from ACTIVOS_FIJOS_VALOR").toInt(), tests);
        QCOMPARE(b.f.vouchers(), vouchers);
        // The number, the amount and the concept stay as typed, so the number can be changed and
        // the test stored again.
        QCOMPARE(t.numerador().numero(), number);
        QCOMPARE(t.vrUso.toString(2), QString("500000.00"));
        QCOMPARE(t.concepto, QString("Prueba anual"));
        verifyBalancesAgainstLines(db());
    }

    void dayPastTheMonthEndBeeps()
    {
        PruebaDeterioro t(b.f.s->dm, b.f.s->cnt, "MUE-01");
        t.setDia(31);
        // April has 30 days, so day 31 is brought back to the 30th with one beep.
        QCOMPARE(t.fecha(), QString("20240430"));
        QCOMPARE(prompter().beeps, 1);
    }

    void sharesMustAddUpToHundred_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("stored");
        // 60 plus the second share: 99.99 and 100.01 are refused, and exactly 100 is stored.
        QTest::newRow("99.99") << "39.99" << false;
        QTest::newRow("100.01") << "40.01" << false;
        QTest::newRow("100") << "40" << true;
    }
    void sharesMustAddUpToHundred()
    {
        QFETCH(QString, second);
        QFETCH(bool, stored);
        b.asset("MUE-C");
        assets::CentrosActivo shares(b.f.s->dm, "MUE-C");
        QVERIFY(shares.abra());
        for (auto [centre, pct] : {std::pair<const char *, QString>{"01", "60"}, {"02", second}}) {
            // Each new line takes the next item number, so the second row holds item 2, as checked
            // below.
            const int r = shares.nueva();
            shares.filas()->setValue(r, col::ACCE_PROY, QStringLiteral("ADMI"));
            shares.filas()->setValue(r, col::ACCE_CENTRO, QString::fromLatin1(centre));
            shares.filas()->setValue(r, col::ACCE_PORC, QVariant::fromValue(*Money::parse(pct)));
        }
        QCOMPARE(shares.filas()->value(1, col::ACCE_ITEM).toInt(), 2);
        // Shares that are refused store no row at all.
        QCOMPARE(shares.grabe(), stored);
        QCOMPARE(db().scalar("select count(*) from ACTIVOS_CENTROS where ACFJ_COD = 'MUE-C'").toInt(), stored ? 2 : 0);
        if (!stored)
            QVERIFY(prompter().errors().first().startsWith("Los porcentajes de los centros deben sumar 100."));
        // Removes the asset so the next data row creates it again from scratch.
        db().exec("delete from ACTIVOS_FIJOS where ACFJ_COD = 'MUE-C'");
    }

    // An asset the books name stays; one they do not name goes with its shares and documents.
    void deleteGuard()
    {
        // Even with a yes to the question, the asset is kept, because the books name MUE-01.
        prompter().answers = {true};
        QVERIFY(!assets::borre_activo(b.f.s->dm, "MUE-01"));
        QVERIFY(prompter().errors().value(0).contains("no se puede borrar ni cambiar su código"));
        // The database refuses renaming its code as well.
        QVERIFY(!refusal(db(), "update ACTIVOS_FIJOS set ACFJ_COD = 'MUE-99' where ACFJ_COD = 'MUE-01'").isEmpty());
        // Named only by an opening balance of the NIIF books.
        b.asset("MUE-02");
        b.opening(true, "152405", "1", "0", "MUE-02");
        QVERIFY(!refusal(db(), "delete from ACTIVOS_FIJOS where ACFJ_COD = 'MUE-02'").isEmpty());

        // Named only by an impairment test.
        b.asset("MUE-04");
        // A test row written straight into the table, without a voucher, is enough to keep the
        // asset.
        db().exec("insert into ACTIVOS_FIJOS_VALOR (ACFV_ID, ACFJ_COD, ACFV_FECHA) values (0, 'MUE-04', '20240410')");
        QVERIFY(refusal(db(), "delete from ACTIVOS_FIJOS where ACFJ_COD = 'MUE-04'")
                    .contains("no se puede borrar ni cambiar su código"));

        b.asset("MUE-03");
        // MUE-03 is named only by a centre share and by the two documents below, and neither keeps
        // it.
        db().exec("insert into ACTIVOS_CENTROS (ACFJ_COD, ACCE_ITEM, ACCE_PROY, ACCE_CENTRO, ACCE_PORC) "
                  "values ('MUE-03', 1, 'ADMI', '01', 100)");
        catalog::Documentos docs(b.f.s->dm, assets::documentos_activo(), "MUE-03");
        // registre returns the item number given to the document.
        QCOMPARE(docs.registre("Factura", pdf("factura")), 1);
        QCOMPARE(docs.registre("Garantía", pdf("garantia")), 2); // the entry always proposes 1
        prompter().answers = {true};
        QVERIFY(assets::borre_activo(b.f.s->dm, "MUE-03"));
        // Both counts are added in one statement on the one-row RDB$DATABASE table; zero means the
        // shares and documents went with the asset.
        QCOMPARE(db().scalar("select (select count(*) from ACTIVOS_CENTROS where ACFJ_COD = 'MUE-03') + "
                             "(select count(*) from ACTIVOS_DOCUMENTOS where ACFJ_COD = 'MUE-03') from RDB$DATABASE")
                     .toInt(),
                 0);
    }

    void newAssetTakesGroupLivesAndRefusesUnknownAccount()
    {
        // A new card proposes an active asset ("S") that is not depreciated by units.
        assets::FichaActivo ficha(b.f.s->dm, b.f.s->cnt, assets::FichaActivo::Modo::Nuevo);
        ficha.nuevo();
        QCOMPARE(ficha.texto(col::ACFJ_ACTIVO), QString("S"));
        QCOMPARE(ficha.texto(col::ACFJ_UNIDADES), QString("N"));
        ficha.asigne(col::ACFJ_COD, QStringLiteral("MUE-10"));
        ficha.asigne(col::ACFJ_DESC, QStringLiteral("Archivador"));
        ficha.asigne(col::ACGR_ID, 2);
        QCOMPARE(ficha.texto(col::ACFJ_UNIDADES), QString("S")); // by hours produced
        // Group 1 brings 60 statutory and 120 NIIF months and turns units off again.
        ficha.asigne(col::ACGR_ID, 1);
        QCOMPARE(ficha.valor(col::ACFJ_MESDEP).toInt(), 60);
        QCOMPARE(ficha.valor(col::ACFJ_DEPNIIF).toInt(), 120);
        QCOMPARE(ficha.texto(col::ACFJ_UNIDADES), QString("N"));
        ficha.asigne(col::ACFJ_CTACONTA, QStringLiteral("999999"));
        // An account missing from the chart is refused with one error and nothing stored, while
        // what was typed stays on the card.
        QVERIFY(!ficha.grabe());
        QCOMPARE(prompter().errors().size(), 1);
        QCOMPARE(db().scalar("select count(*) from ACTIVOS_FIJOS where ACFJ_COD = 'MUE-10'").toInt(), 0);
        QCOMPARE(ficha.texto(col::ACFJ_DESC), QString("Archivador"));
        ficha.asigne(col::ACFJ_CTACONTA, QStringLiteral("152405"));
        QVERIFY(ficha.grabe());
        // desc_activo reads the stored description and gives an empty string for a code that does
        // not exist.
        QCOMPARE(b.f.s->cnt.desc_activo("MUE-10"), QString("Archivador"));
        QCOMPARE(b.f.s->cnt.desc_activo("NADA"), QString());

        assets::FichaActivo missing(b.f.s->dm, b.f.s->cnt, assets::FichaActivo::Modo::Modificar);
        // Loading a missing code fails with an error that names it.
        QVERIFY(!missing.cargue("NADA"));
        QCOMPARE(prompter().errors().last(), QString("No se encontró el activo NADA"));
    }
};

QTEST_GUILESS_MAIN(TestActivos)
#include "tst_activos.moc"
