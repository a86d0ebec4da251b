/*
 * Tests Numerador, which for a voucher type picks a prefix, proposes the next free number and
 * validates typed numbers, on a real company database. Two sessions of one user act as two
 * workstations sharing that database. Each test creates its own type through newType, so the types
 * never collide even though data persists between tests. Vouchers are inserted directly with
 * saveVoucher to mark numbers as taken, and running() reads the stored running number to confirm
 * that a proposal was written back. Each session's prompter records the questions and errors that
 * Numerador raises; init clears the first session's log before each test.
 */
#include "app/db/clientdataset.h"
#include "app/db/procedures.h"
#include "catalog/numeracion/numerador.h"
#include "testinstallation.h"

#include <QSignalSpy>
#include <QTest>

using namespace kontavo;
using namespace kontavo::db;
using kontavo::catalog::Numerador;

// The number a voucher screen gets for a type and prefix, driven as a screen drives it, in a
// real company database.
class TestNumerador : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::TestInstallation> inst;
    // The main workstation; db() and newType work through it.
    std::unique_ptr<testing::TestInstallation::Session> s;
    std::unique_ptr<testing::TestInstallation::Session> s2; // another workstation
    // Counter behind the unique type codes.
    int types = 0;

    Connection &db() { return s->dm.kontavo(); }

    // A fresh type with prefixes given as "PREFIX:RUNNING[:A][:I]" (A automatic, I inactive).
    QString newType(const QStringList &prefixes)
    {
        // A two-digit minimum width: the first call gives T01 and the twelfth T12; past 99 the
        // code simply grows, as T100.
        const QString t = QStringLiteral("T%1").arg(++types, 2, 10, QChar(u'0'));
        db().exec("insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values (:T, 'PRUEBA')", {{"T", t}});
        for (const QString &p : prefixes) {
            // Each entry needs at least prefix and running number, or f[1] is out of range; flags
            // come from the third part on. "A:000120:A" stores automatic S and active S;
            // "A:000005:I" stores N and N.
            const QStringList f = p.split(':');
            db().exec("insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PREF_NUMERO, PRCO_AUTO, PRCO_ACTIVO) "
                      "values (:T, :P, :N, :A, :C)",
                      {{"T", t},
                       {"P", f[0]},
                       {"N", f[1]},
                       {"A", f.mid(2).contains("A") ? "S" : "N"},
                       {"C", f.mid(2).contains("I") ? "N" : "S"}});
        }
        return t;
    }
    qint64 saveVoucher(const QString &type, const QString &prefix, const QString &number)
    {
        // The id comes from the COMPROBA sequence, and the date is fixed; Numerador is bypassed,
        // so the number is simply taken.
        const qint64 id = nextId(db(), "COMPROBA");
        db().exec(
            "insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA) "
            "values (:ID, :T, :P, :N, '20240115')",
            {{"ID", id}, {"T", type}, {"P", prefix}, {"N", number}});
        return id;
    }
    QString running(const QString &type, const QString &prefix)
    {
        // Tests compare this with the proposal to show that the proposal was also stored as the
        // prefix's running number.
        return db()
            .scalar("select PREF_NUMERO from PREFIJOS_CONTA where TICO_COD = :T and PRCO_PREF = :P",
                    {{"T", type}, {"P", prefix}})
            .toString();
    }

    // Saves the header the way a voucher screen does: a client dataset sent in one batch, its
    // errors through the session's error path. False when the save was refused.
    static bool saveThroughScreen(testing::TestInstallation::Session &w, const Numerador &n)
    {
        // The dataset is parented to this local owner, so it is destroyed when the helper returns.
        QObject owner;
        auto *header = new ClientDataSet(&w.dm.kontavo(), &owner);
        header->setObjectName("CCOMPROBANTE_ENCABEZADO");
        header->setCommandText("select * from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID");
        header->setParam("ID", 0);
        header->setUpdateTable("COMPROBANTE_ENCABEZADO");
        // Called once the dataset has its name and update table, and before it opens.
        w.dm.ConfigurarProviders(&owner);
        header->open();
        const int row = header->appendRow();
        header->setValue(row, "ENCO_CONSEC", nextId(w.dm.kontavo(), "COMPROBA"));
        header->setValue(row, "TICO_COD", n.tipo());
        header->setValue(row, "PRCO_PREF", n.prefijo());
        header->setValue(row, "ENCO_NUMERO", n.numero());
        header->setValue(row, "ENCO_FECHA", "20240301");
        try {
            header->applyUpdates();
            return true;
        } catch (const DbError &) {
            // Nothing half written, and the row stays pending on screen.
            return header->hasPendingChanges();
        }
    }

private slots:
    void initTestCase()
    {
        inst = std::make_unique<testing::TestInstallation>();
        // Both sessions below log in as this one user, standing for two workstations.
        inst->installer().setUser({"AUXILIAR", "Ana Auxiliar", "Aux.2024", false, {}, {0}});
        s = inst->login("AUXILIAR", "Aux.2024");
        QVERIFY(s->loggedIn);
        s2 = inst->login("AUXILIAR", "Aux.2024");
        QVERIFY(s2->loggedIn);
    }
    void cleanupTestCase()
    {
        // The second session is closed before the first.
        s2.reset();
        s.reset();
    }
    // Only the first session's log is cleared; the two-workstation test clears the second one
    // itself.
    void init() { s->prompter.log.clear(); }

    // Choosing a type selects its first active prefix and proposes its running number, moved
    // past the numbers already taken; several prefixes let the user choose, an automatic one
    // forbids typing.
    void typeChangeProposesTheFirstFreeNumber_data()
    {
        QTest::addColumn<QStringList>("prefixes");
        QTest::addColumn<QStringList>("taken"); // numbers of the first active prefix
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("prefixEditable");
        QTest::addColumn<bool>("numberEditable");
        // Running 000041 with 41 and 42 taken is moved to 000043, and that value is stored as the
        // running number.
        QTest::newRow("running number free") << QStringList{"A:000041"} << QStringList{} << "A"
                                             << "000041" << false << true;
        QTest::newRow("running number taken once") << QStringList{"A:000041"} << QStringList{"000041"} << "A"
                                                   << "000042" << false << true;
        QTest::newRow("running number taken twice")
            << QStringList{"A:000041"} << QStringList{"000041", "000042"} << "A"
            << "000043" << false << true;
        // B is listed first, yet A is chosen: 000120 is taken, so it proposes 000121. Two active
        // prefixes make the prefix editable, and A being automatic locks the number.
        QTest::newRow("several prefixes, automatic first")
            << QStringList{"B:000007", "A:000120:A"} << QStringList{"000120"} << "A"
            << "000121" << true << false;
        // The inactive A is skipped, and B's running number is proposed unchanged.
        QTest::newRow("inactive prefix skipped")
            << QStringList{"A:000005:I", "B:000010"} << QStringList{} << "B"
            << "000010" << false << true;
    }
    void typeChangeProposesTheFirstFreeNumber()
    {
        QFETCH(QStringList, prefixes);
        QFETCH(QStringList, taken);
        QFETCH(QString, prefix);
        QFETCH(QString, number);
        QFETCH(bool, prefixEditable);
        QFETCH(bool, numberEditable);
        const QString t = newType(prefixes);
        // The taken numbers are inserted before the Numerador is built, so the proposal has to
        // step over them.
        for (const QString &n : taken)
            saveVoucher(t, prefix, n);
        Numerador n(s->dm, s->cnt);
        QSignalSpy changed(&n, &Numerador::cambiado);
        QVERIFY(n.setTipo(t));
        QCOMPARE(n.prefijo(), prefix);
        QCOMPARE(n.numero(), number);
        QCOMPARE(n.numeroPropuesto(), number);
        QCOMPARE(running(t, prefix), number);
        QCOMPARE(n.prefijoEditable(), prefixEditable);
        QCOMPARE(n.numeroEditable(), numberEditable);
        QVERIFY(n.completo());
        QVERIFY(!changed.isEmpty());
        // On failure, the message shows the whole log.
        QVERIFY2(s->prompter.log.isEmpty(), qPrintable(s->prompter.log.join(" / ")));
    }

    void typeWithoutActivePrefixesGetsNoNumber_data()
    {
        QTest::addColumn<QStringList>("prefixes");
        QTest::newRow("no prefix") << QStringList{};
        QTest::newRow("all prefixes inactive") << QStringList{"A:000001:I", "B:000001:I"};
    }
    void typeWithoutActivePrefixesGetsNoNumber()
    {
        QFETCH(QStringList, prefixes);
        Numerador n(s->dm, s->cnt);
        // A valid type is set first, so the refusal below must also clear the prefix and number it
        // left.
        QVERIFY(n.setTipo(newType({"A:000001"})));
        QVERIFY(!n.setTipo(newType(prefixes)));
        QCOMPARE(s->prompter.errors(),
                 QStringList{"Se presento el siguiente error: Debe registrar antes los prefijos."});
        QVERIFY(n.prefijos().isEmpty());
        QCOMPARE(n.prefijo(), QString());
        QCOMPARE(n.numero(), QString());
        QVERIFY(!n.numeroEditable());
        QVERIFY(!n.completo());
        // With no prefix, any typed number is refused.
        QCOMPARE(n.setNumero("7"), Numerador::Resultado::Rechazado);
    }

    // What the user types in the number box of a non-automatic prefix whose running number is
    // 000041 (and 000041, 000042 are taken).
    void typedNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("consulted"); // the number whose voucher is consulted
        QTest::addColumn<QString>("error");
        using R = Numerador::Resultado;
        // Numbers are trimmed and left-padded to six digits: "7" becomes 000007, " 12345 " becomes
        // 012345, and seven digits stay as typed.
        QTest::newRow("short number padded") << "7" << QStringList{} << false << int(R::Aceptado) << "000007"
                                             << ""
                                             << ""
                                             << "";
        QTest::newRow("five digits padded")
            << " 12345 " << QStringList{} << false << int(R::Aceptado) << "012345"
            << ""
            << ""
            << "";
        QTest::newRow("seven digits kept")
            << "1234567" << QStringList{} << false << int(R::Aceptado) << "1234567"
            << ""
            << ""
            << "";
        QTest::newRow("existing number, No")
            << "7" << QStringList{"000007"} << false << int(R::Rechazado) << ""
            << "Comprobante 000007 previamente registrado. Consultar?"
            << ""
            << "";
        // Yes emits a consultation for the voucher 000007, and the box goes back to the proposal
        // 000043.
        QTest::newRow("existing number, Yes")
            << "7" << QStringList{"000007"} << true << int(R::Consultar) << "000043"
            << "Comprobante 000007 previamente registrado. Consultar?"
            << "000007"
            << "";
        // 000043 was taken after it was proposed; re-entering the proposal moves it to 000044
        // without asking.
        QTest::newRow("the proposal itself never asks")
            << "000043" << QStringList{"000043"} << false << int(R::Aceptado) << "000044"
            << ""
            << ""
            << "";
        QTest::newRow("letters refused") << "12A" << QStringList{} << false << int(R::Rechazado) << ""
                                         << ""
                                         << ""
                                         << "El número del comprobante debe tener solo dígitos.";
        // An emptied box is accepted and left empty.
        QTest::newRow("emptied") << "" << QStringList{} << false << int(R::Aceptado) << ""
                                 << ""
                                 << ""
                                 << "";
    }
    void typedNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, taken);
        QFETCH(bool, answer);
        QFETCH(int, result);
        QFETCH(QString, number);
        QFETCH(QString, question);
        QFETCH(QString, consulted);
        QFETCH(QString, error);
        const QString t = newType({"A:000041"});
        saveVoucher(t, "A", "000041");
        saveVoucher(t, "A", "000042");
        Numerador n(s->dm, s->cnt);
        QVERIFY(n.setTipo(t));
        // 41 and 42 are taken before the type is set, so the proposal starts at 000043; the row's
        // own numbers are inserted after this point.
        QCOMPARE(n.numero(), QStringLiteral("000043"));
        QHash<QString, qint64> ids;
        for (const QString &x : taken)
            ids.insert(x, saveVoucher(t, "A", x));
        QSignalSpy consult(&n, &Numerador::consultarComprobante);
        s->prompter.log.clear();
        s->prompter.answers = {answer};
        QCOMPARE(int(n.setNumero(typed)), result);
        QCOMPARE(n.numero(), number);
        QCOMPARE(s->prompter.log.filter("question: ").join(""),
                 question.isEmpty() ? "" : "question: " + question);
        QCOMPARE(s->prompter.errors().join(""), error);
        // Zero means nothing was consulted.
        const qint64 id = consulted.isEmpty() ? 0 : ids.value(consulted);
        QCOMPARE(consult.size(), consulted.isEmpty() ? 0 : 1);
        if (id)
            QCOMPARE(consult.first().first().toLongLong(), id);
        QCOMPARE(n.tomeComprobanteEncontrado(), id);
        // Taking the found voucher consumes it: the second call returns 0.
        QCOMPARE(n.tomeComprobanteEncontrado(), 0);
        QCOMPARE(s->cnt.consec_encontrado, id ? QString::number(id) : QString());
        // Leftover answers would otherwise be used by a later question.
        s->prompter.answers.clear();
    }

    // Numbers are not reserved: both workstations are given the same free number; the first
    // save wins and the second is refused by the database, told through the error path.
    void twoWorkstationsTakeTheSameProposal()
    {
        const QString t = newType({"A:000041"});
        saveVoucher(t, "A", "000041");
        // Each Numerador works out the proposal on its own; nothing is reserved, so both get
        // 000042.
        Numerador first(s->dm, s->cnt), second(s2->dm, s2->cnt);
        QVERIFY(first.setTipo(t));
        QVERIFY(second.setTipo(t));
        QCOMPARE(first.numero(), QStringLiteral("000042"));
        QCOMPARE(second.numero(), QStringLiteral("000042"));
        QVERIFY(saveThroughScreen(*s, first));
        QVERIFY(s->prompter.errors().isEmpty());
        s2->prompter.log.clear();
        QVERIFY(saveThroughScreen(*s2, second));
        QCOMPARE(s2->prompter.errors(),
                 QStringList{"Ya existe el registro en la tabla COMPROBANTE_ENCABEZADO"});
        // The raw database error names the uniqueness constraint that refused the second save.
        QVERIFY(s2->dm.lastRawError().contains("UQ_COMPROBANTE_NUMERO"));
        QCOMPARE(db().scalar("select count(*) from COMPROBANTE_ENCABEZADO where TICO_COD = :T and "
                             "ENCO_NUMERO = '000042'",
                             {{"T", t}})
                     .toInt(),
                 1);
        // Checking the number again moves the second workstation on.
        QCOMPARE(second.setNumero(second.numero()), Numerador::Resultado::Aceptado);
        // 000042 is now taken and is the proposal itself, so it moves on to 000043 without a
        // question.
        QCOMPARE(second.numero(), QStringLiteral("000043"));
        QVERIFY(s2->prompter.log.filter("question").isEmpty());
    }

    void changingThePrefixProposesItsNumber()
    {
        // B is automatic with 000500 taken, so choosing it proposes 000501 and locks the number.
        const QString t = newType({"A:000010", "B:000500:A"});
        saveVoucher(t, "B", "000500");
        Numerador n(s->dm, s->cnt);
        QVERIFY(n.setTipo(t));
        QVERIFY(n.setPrefijo("B"));
        QCOMPARE(n.numero(), QStringLiteral("000501"));
        QVERIFY(!n.numeroEditable());
        // An unknown prefix is refused, and the current one stays.
        QVERIFY(!n.setPrefijo("C"));
        QCOMPARE(n.prefijo(), QStringLiteral("B"));
        // Leaving the prefix box with the number emptied puts the proposal back.
        QCOMPARE(n.setNumero(""), Numerador::Resultado::Aceptado);
        QCOMPARE(n.numero(), QString());
        n.salgaDePrefijo();
        QCOMPARE(n.numero(), QStringLiteral("000501"));
        // The voucher is saved with it; the next one steps over it.
        saveVoucher(t, "B", n.numero());
        // With the voucher saved, a new proposal steps to 000502 and stores it as the running
        // number.
        QVERIFY(n.reproponga());
        QCOMPARE(n.prefijo(), QStringLiteral("B"));
        QCOMPARE(n.numero(), QStringLiteral("000502"));
        QCOMPARE(running(t, "B"), QStringLiteral("000502"));
    }

    // Six digits are all a running number has: the last proposal is 999999.
    void exhaustedPrefixStopsWithAMessage_data()
    {
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("number");
        // From a running number of 999998 taken, 999999 is still free; once both are taken there
        // is nothing left, the number stays empty, and the running number is not advanced.
        QTest::newRow("999999 free") << QStringList{"999998"} << "999999";
        QTest::newRow("999999 taken") << QStringList{"999998", "999999"} << "";
    }
    void exhaustedPrefixStopsWithAMessage()
    {
        QFETCH(QStringList, taken);
        QFETCH(QString, number);
        const QString t = newType({"A:999998"});
        for (const QString &x : taken)
            saveVoucher(t, "A", x);
        Numerador n(s->dm, s->cnt);
        // The result is not checked because in the exhausted row setTipo leaves no number.
        n.setTipo(t);
        QCOMPARE(n.numero(), number);
        QCOMPARE(n.completo(), !number.isEmpty());
        QCOMPARE(s->prompter.errors(),
                 number.isEmpty() ? QStringList{"Se agotaron los números del prefijo A del tipo " + t +
                                                " (el último es 999999). Registre un prefijo nuevo."}
                                  : QStringList{});
        QCOMPARE(running(t, "A"), number.isEmpty() ? QStringLiteral("999998") : number);
        // Processes without a screen are told the same.
        s->prompter.log.clear();
        // The static path used by processes gives the same number and reports through the
        // session's prompter.
        QCOMPARE(Numerador::numeroLibre(s->dm, s->cnt, t, "A"), number);
        QCOMPARE(s->prompter.errors().size(), number.isEmpty() ? 1 : 0);
    }

    // The running number typed in the types screen.
    void runningNumberAsEdited_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        // One to six digits with no blanks are padded to six, so 41 becomes 000041. Trailing
        // blanks, inner blanks, seven or more digits, letters and an empty box are all refused,
        // the input is left unchanged, and exactly one error is logged.
        QTest::newRow("six digits") << "000041"
                                    << "000041";
        QTest::newRow("short, padded") << "41"
                                       << "000041";
        QTest::newRow("blanks left by the mask") << "41    "
                                                 << "";
        QTest::newRow("blank inside") << "00 041"
                                      << "";
        QTest::newRow("seven digits") << "1000000"
                                      << "";
        QTest::newRow("eight digits") << "00000041"
                                      << "";
        QTest::newRow("letters") << "00004A"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void runningNumberAsEdited()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // A separate prompter keeps the session log out of these checks.
        ScriptedPrompter p;
        QString number = typed;
        QCOMPARE(Numerador::valideNumeroActual(p, "01", number), !stored.isEmpty());
        QCOMPARE(number, stored.isEmpty() ? typed : stored);
        QCOMPARE(p.errors(), stored.isEmpty()
                                 ? QStringList{"El número actual del prefijo 01 debe tener de uno a seis "
                                               "dígitos, sin espacios."}
                                 : QStringList{});
    }

    void freeNumberForProcesses_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("error");
        QTest::newRow("active prefix") << "A"
                                       << "000003"
                                       << "";
        QTest::newRow("inactive prefix") << "B"
                                         << ""
                                         << "El prefijo B del tipo %1 no existe o no está activo.";
        QTest::newRow("unknown prefix") << "Z"
                                        << ""
                                        << "El prefijo Z del tipo %1 no existe o no está activo.";
    }
    void freeNumberForProcesses()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, number);
        QFETCH(QString, error);
        // A has 000001 and 000002 taken, so 000003 is free; the inactive B and the unknown Z get
        // the same message, filled in with the type code.
        const QString t = newType({"A:000001", "B:000001:I"});
        saveVoucher(t, "A", "000001");
        saveVoucher(t, "A", "000002");
        QCOMPARE(Numerador::numeroLibre(s->dm, s->cnt, t, prefix), number);
        QCOMPARE(s->prompter.errors().join(""), error.isEmpty() ? error : error.arg(t));
    }
};

// No widgets are used, so no GUI application is created.
QTEST_GUILESS_MAIN(TestNumerador)
#include "tst_numerador.moc"
