/*
 * Tests voucher types, prefixes and numbering in a company database, using the user AUXILIAR
 * logged in twice so that s and s2 hold separate connections, like two workstations. The helpers
 * build state that no other test shares: newPrefix makes a fresh active CG prefix on every call,
 * saveVoucher inserts a header with an identifier from nextId, running reads a prefix's stored
 * running number, and prefixUpdatesAudited counts audited updates to that prefix. questions keeps
 * only the question lines of the prompter's log. addModuleTables adds the other modules' tables
 * and sample rows once, through the owner's connection. All slots share one database in
 * declaration order, so slots that check numbering use new prefixes or reset PREFIJOS.
 */
#include "app/db/procedures.h"
#include "testinstallation.h"

#include <QTest>

using namespace kontavo;
using namespace kontavo::db;

// Voucher types, prefixes and numbers in a real company database, used by an ordinary user
// from two workstations (two sessions, two connections).
class TestNumeracion : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::TestInstallation> inst;
    std::unique_ptr<testing::TestInstallation::Session> s;  // first workstation
    std::unique_ptr<testing::TestInstallation::Session> s2; // second workstation
    // Only ever increases, so every data row of every slot gets an unused prefix code.
    int prefixes = 0;

    Connection &db() { return s->dm.kontavo(); }

    // A fresh active prefix of type "CG" with the given running number, so rows never share state.
    QString newPrefix(const QString &running, const QString &automatic = QStringLiteral("N"))
    {
        // Builds the code with three zero-padded digits, for example 1 gives "P001" and 12 gives
        // "P012".
        const QString p = QStringLiteral("P%1").arg(++prefixes, 3, 10, QChar(u'0'));
        db().exec("insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PRCO_AUTO, PREF_NUMERO) values ('CG', :P, :A, :N)",
                  {{"P", p}, {"A", automatic}, {"N", running}});
        return p;
    }
    // Saves a voucher header the way the voucher screens will: identifier from CAMBIE_ID_COMPROBA.
    qint64 saveVoucher(Connection &c, const QString &prefix, const QString &number)
    {
        // The identifier comes from the same connection that runs the insert, so a second session
        // uses its own connection for both steps.
        const qint64 id = nextId(c, "COMPROBA");
        c.exec("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
               "ENCO_USUARIO) values (:ID, 'CG', :P, :N, '20240115', 'AUXILIAR')",
               {{"ID", id}, {"P", prefix}, {"N", number}});
        // The identifier is returned so that callers can compare it with consec_encontrado.
        return id;
    }
    QString running(const QString &prefix)
    {
        return db()
            .scalar("select PREF_NUMERO from PREFIJOS_CONTA where TICO_COD = 'CG' and PRCO_PREF = :P", {{"P", prefix}})
            .toString();
    }
    int prefixUpdatesAudited(const QString &prefix)
    {
        // Audit rows for a prefix use the key type-prefix, the same form as 'NC-01' in
        // newTypesAndPrefixesTakeTheirDefaultsAndAreAudited.
        return db()
            .scalar("select count(*) from AUDITORIA where TIDO_COD = 105 and AUDI_TABLA = 'PREFIJOS_CONTA' "
                    "and AUDI_OPER = 'U' and AUDI_COD = :C",
                    {{"C", "CG-" + prefix}})
            .toInt();
    }
    QStringList questions() const
    {
        QStringList out;
        for (const QString &line : s->prompter.log)
            if (line.startsWith("question: "))
                out << line.mid(10);
        return out;
    }

    // Stand-ins for tables of the sales, payroll and points modules, made by the owner as those
    // modules' schemas would. Invoices, payroll and cash receipts are tables every company has
    // (the least of those modules that posting reads); their rows go in with the date posting needs.
    void addModuleTables()
    {
        // RDB$RELATIONS is the Firebird system table of relations. The data-driven slots call this
        // for every row, and this check makes every call after the first do nothing.
        if (db().scalar("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'ENTREGA_DOCUMENTOS'").toInt() > 0)
            return;
        // Tables are created and filled by the owner. AUXILIAR then gets select rights on the
        // three new tables only, while FACTURAS, NOMINA and RECIBOS_CAJA already exist and only
        // receive rows.
        std::unique_ptr<Connection> owner = inst->installer().openCompany("EMPRESA");
        const char *ddl[] = {
            "create table ENTREGA_DOCUMENTOS (TIDO_COD integer, ENDO_IDDOC integer)",
            "create table LIQUIDACION (LIQD_ID integer, TERC_NIT varchar(20))",
            "create table PUNTOS_REDENCION (PTRE_ID integer, PTRE_NUMERO varchar(8))",
            "insert into FACTURAS (FACT_ID, PREF_PRE, FACT_NUMERO, FACT_FECHA) values (2, 'FV', '00000123', '2024-01-10')",
            "insert into FACTURAS (FACT_ID, PREF_PRE, FACT_NUMERO, FACT_FECHA) values (3, 'FE', '00000124', '2024-01-10')",
            "insert into ENTREGA_DOCUMENTOS values (31, 3)",
            "insert into ENTREGA_DOCUMENTOS values (32, 2)",
            "insert into NOMINA (NOMI_ID, NOMI_ANO, NOMI_PERIODO, NOMI_FECHA) values (4, '2024', '03', '2024-01-31')",
            "insert into LIQUIDACION values (5, '79456123')",
            "insert into PUNTOS_REDENCION values (6, '000077')",
            "insert into RECIBOS_CAJA (RECA_ID, PREF_PRE, RECA_NUMERO, RECA_FECHA) values (7, 'RC', '000010', '2024-01-10')",
            "insert into RECIBOS_CAJA (RECA_ID, PREF_PRE, RECA_NUMERO, RECA_FECHA) values (8, 'RC', '000011', '2024-01-10')",
            "insert into RECIBOS_CAJA (RECA_ID, PREF_PRE, RECA_NUMERO, RECA_FECHA) values (9, 'RX', '999999', '2024-01-10')",
        };
        for (const char *sql : ddl)
            owner->exec(sql);
        for (const char *t : {"ENTREGA_DOCUMENTOS", "LIQUIDACION", "PUNTOS_REDENCION"})
            owner->exec(QStringLiteral("grant select on %1 to user AUXILIAR").arg(t));
    }

private slots:
    void initTestCase()
    {
        inst = std::make_unique<testing::TestInstallation>();
        inst->installer().setUser({"AUXILIAR", "Ana Auxiliar", "Aux.2024", false, {}, {0}});
        s = inst->login("AUXILIAR", "Aux.2024");
        QVERIFY(s->loggedIn);
        // The same user logs in a second time and gets a second connection, which races and
        // unique-key conflicts need.
        s2 = inst->login("AUXILIAR", "Aux.2024");
        QVERIFY(s2->loggedIn);
        // CG is the type used by newPrefix and saveVoucher; NC is used by the default-value and
        // uniqueness tests.
        db().exec("insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('CG', 'COMPROBANTE GENERAL')");
        db().exec("insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('NC', 'NOTA CONTABLE')");
    }
    void cleanupTestCase()
    {
        s2.reset();
        s.reset();
    }

    void newTypesAndPrefixesTakeTheirDefaultsAndAreAudited()
    {
        QCOMPARE(db().scalar("select TICO_FORMATO from TIPO_COMPROBANTE where TICO_COD = 'CG'").toString(),
                 QStringLiteral("N"));
        // The prefix is given with blanks around it and only the type and prefix columns. The
        // reads below show it trimmed to "01" and the remaining columns filled with N, 000001 and
        // S.
        db().exec("insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF) values ('NC', ' 01 ')");
        const QueryResult r = db().select("select PRCO_PREF, PRCO_AUTO, PREF_NUMERO, PRCO_ACTIVO from PREFIJOS_CONTA "
                                          "where TICO_COD = 'NC'");
        QCOMPARE(r.rows.size(), 1);
        QCOMPARE(r.rows[0][0].toString(), QStringLiteral("01"));
        QCOMPARE(r.rows[0][1].toString(), QStringLiteral("N"));
        QCOMPARE(r.rows[0][2].toString(), QStringLiteral("000001"));
        QCOMPARE(r.rows[0][3].toString(), QStringLiteral("S"));
        const QueryResult audit = db().select("select AUDI_TABLA, AUDI_OPER, AUDI_USUARIO from AUDITORIA "
                                              "where TIDO_COD = 105 and AUDI_COD in ('CG', 'NC-01') order by AUDI_ID");
        QCOMPARE(audit.rows.size(), 2);
        QCOMPARE(audit.rows[0][0].toString(), QStringLiteral("TIPO_COMPROBANTE"));
        QCOMPARE(audit.rows[1][0].toString(), QStringLiteral("PREFIJOS_CONTA"));
        QCOMPARE(audit.rows[1][1].toString(), QStringLiteral("I"));
        QCOMPARE(audit.rows[1][2].toString(), QStringLiteral("AUXILIAR"));
    }

    void typesAndPrefixesInUseAreProtected_data()
    {
        QTest::addColumn<bool>("withVoucher");
        QTest::newRow("unused") << false;
        QTest::newRow("in use") << true;
    }
    void typesAndPrefixesInUseAreProtected()
    {
        QFETCH(bool, withVoucher);
        // Each row uses its own type code so that the two rows never see each other's type, prefix
        // or voucher.
        const QString type = withVoucher ? "TU" : "TN";
        db().exec("insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values (:T, 'TEMPORAL')", {{"T", type}});
        db().exec("insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF) values (:T, 'A')", {{"T", type}});
        if (withVoucher)
            db().exec("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA) "
                      "values (:ID, :T, 'A', '000001', '20240101')",
                      {{"ID", nextId(db(), "COMPROBA")}, {"T", type}});
        auto count = [this, &type](const QString &table) {
            return db().scalar("select count(*) from " + table + " where TICO_COD = :T", {{"T", type}}).toInt();
        };
        bool refused = false;
        // Renames the prefix and then renames it back. With a voucher, the first rename is refused
        // through FK_COMPROBANTE_PREFIJO. Without one, both renames succeed and the prefix is
        // still A.
        try {
            db().exec("update PREFIJOS_CONTA set PRCO_PREF = 'B' where TICO_COD = :T", {{"T", type}});
            db().exec("update PREFIJOS_CONTA set PRCO_PREF = 'A' where TICO_COD = :T", {{"T", type}});
        } catch (const DbError &e) {
            refused = true;
            QVERIFY2(e.message().contains("FK_COMPROBANTE_PREFIJO"), qPrintable(e.message()));
        }
        QCOMPARE(refused, withVoucher);
        refused = false;
        try {
            // Without a voucher the type is deleted and its prefix goes with it. With a voucher
            // the same foreign key refuses the delete and all three rows stay.
            db().exec("delete from TIPO_COMPROBANTE where TICO_COD = :T", {{"T", type}});
        } catch (const DbError &e) {
            refused = true;
            QVERIFY2(e.message().contains("FK_COMPROBANTE_PREFIJO"), qPrintable(e.message()));
        }
        QCOMPARE(refused, withVoucher);
        // Deleted with its prefixes, or kept whole.
        QCOMPARE(count("TIPO_COMPROBANTE"), withVoucher ? 1 : 0);
        QCOMPARE(count("PREFIJOS_CONTA"), withVoucher ? 1 : 0);
        QCOMPARE(count("COMPROBANTE_ENCABEZADO"), withVoucher ? 1 : 0);
    }

    void activePrefixesOfAType()
    {
        db().exec("insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('AJ', 'AJUSTES')");
        db().exec("insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PRCO_ACTIVO) values ('AJ', 'X', 'N')");
        // Only inactive prefixes: the same as none.
        for (const QString type : {"AJ", "ZZ", "TOOLONG"}) {
            s->prompter.log.clear();
            QVERIFY(s->cnt.prefijos_activos(type).isEmpty());
            QCOMPARE(s->prompter.errors(),
                     QStringList{"Se presento el siguiente error: Debe registrar antes los prefijos."});
        }
        // Prefix B is inserted before A, yet the list comes back as A then B. B is automatic
        // because of PRCO_AUTO 'S', and A defaults to manual.
        db().exec("insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PRCO_AUTO, PREF_NUMERO) values ('AJ', 'B', 'S', '000120')");
        db().exec("insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PREF_NUMERO) values ('AJ', 'A', '000007')");
        s->prompter.log.clear();
        const QVector<Tfdmcnt::PrefijoConta> list = s->cnt.prefijos_activos("AJ");
        QVERIFY(s->prompter.log.isEmpty());
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].prefijo, QStringLiteral("A"));
        QCOMPARE(list[0].automatico, false);
        QCOMPARE(list[0].numero, QStringLiteral("000007"));
        QCOMPARE(list[1].prefijo, QStringLiteral("B"));
        QCOMPARE(list[1].automatico, true);
        QCOMPARE(list[1].numero, QStringLiteral("000120"));
    }

    void proposalSkipsTakenNumbersInOneCall_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("updates");
        // In "run with a gap", 7, 8 and 9 are taken, so 10 is proposed after one stored update. In
        // "free", 41 is not taken, so nothing is stored. In "carry", 99 and 100 are taken, so the
        // result is 000101, still six digits.
        QTest::newRow("two taken") << "000041" << QStringList{"000041", "000042"} << "000043" << 1;
        QTest::newRow("free") << "000041" << QStringList{"000040", "000042"} << "000041" << 0;
        QTest::newRow("run with a gap") << "000007" << QStringList{"000007", "000008", "000009", "000011"}
                                        << "000010" << 1;
        QTest::newRow("carry") << "000099" << QStringList{"000099", "000100"} << "000101" << 1;
        // Only the second prefix holds 000001, so the first one proposes it without any update.
        QTest::newRow("other prefix's numbers do not count") << "000001" << QStringList{} << "000001" << 0;
    }
    void proposalSkipsTakenNumbersInOneCall()
    {
        QFETCH(QString, start);
        QFETCH(QStringList, taken);
        QFETCH(QString, expected);
        QFETCH(int, updates);
        const QString p = newPrefix(start);
        const QString other = newPrefix(start);
        for (const QString &n : taken)
            saveVoucher(db(), p, n);
        saveVoucher(db(), other, start); // the same number under another prefix is not in the way
        // The proposal is returned and stored as the running number, without any prompt.
        QCOMPARE(s->cnt.proponga_numero("CG", p, start), expected);
        QVERIFY2(s->prompter.log.isEmpty(), qPrintable(s->prompter.log.join(" / ")));
        QCOMPARE(running(p), expected);
        // One stored advance, however many numbers were stepped over.
        QCOMPARE(prefixUpdatesAudited(p), updates);
        // The free number now proposed is stable.
        QCOMPARE(s->cnt.proponga_numero("CG", p, running(p)), expected);
        QCOMPARE(prefixUpdatesAudited(p), updates);
    }

    void twoWorkstationsNeverMoveTheRunningNumberBack()
    {
        const QString p = newPrefix("000041");
        saveVoucher(db(), p, "000041");
        saveVoucher(db(), p, "000042");
        // Both workstations show the running number before either checks it.
        QString proposalA, proposalB;
        // prefijos_activos gives the stored running number unchanged, so both sessions show 000041
        // even though 41 and 42 are taken.
        for (const Tfdmcnt::PrefijoConta &x : s->cnt.prefijos_activos("CG"))
            if (x.prefijo == p)
                proposalA = x.numero;
        for (const Tfdmcnt::PrefijoConta &x : s2->cnt.prefijos_activos("CG"))
            if (x.prefijo == p)
                proposalB = x.numero;
        QCOMPARE(proposalA, QStringLiteral("000041"));
        QCOMPARE(proposalB, QStringLiteral("000041"));
        // A takes 000043, saves 000043 to 000049, and its next proposal moves on to 000050.
        QString numberA = proposalA;
        // The typed number equals the proposal, so a taken number is passed over without a
        // question: 41 and 42 are taken, which gives 000043.
        QVERIFY(s->cnt.valide_NumComConta("CG", p, proposalA, numberA));
        QCOMPARE(numberA, QStringLiteral("000043"));
        for (int n = 43; n <= 49; ++n)
            saveVoucher(db(), p, QString::number(n).rightJustified(6, u'0'));
        QCOMPARE(s->cnt.proponga_numero("CG", p, running(p)), QStringLiteral("000050"));
        QCOMPARE(running(p), QStringLiteral("000050"));
        // 000044 is deleted; B, still holding 000041, finds that gap but leaves the running number.
        db().exec("delete from COMPROBANTE_ENCABEZADO where TICO_COD = 'CG' and PRCO_PREF = :P and ENCO_NUMERO = '000044'",
                  {{"P", p}});
        QString numberB = proposalB;
        // B still holds the old proposal 000041. The first free number after it is 000044, which
        // was just deleted. The running number stays at the 000050 that A stored, so it never
        // moves back.
        QVERIFY(s2->cnt.valide_NumComConta("CG", p, proposalB, numberB));
        QCOMPARE(numberB, QStringLiteral("000044"));
        QCOMPARE(running(p), QStringLiteral("000050"));
        QVERIFY(s2->prompter.log.isEmpty());
        // Both then take the same free number: the second save is refused by the database.
        saveVoucher(s->dm.kontavo(), p, numberB);
        try {
            saveVoucher(s2->dm.kontavo(), p, numberB);
            QFAIL("a second voucher with the same type, prefix and number was saved");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains("UQ_COMPROBANTE_NUMERO"), qPrintable(e.message()));
            QVERIFY2(e.message().contains("violation of PRIMARY or UNIQUE KEY constraint"), qPrintable(e.message()));
            // Through the error path the user reads the server's own words.
            s2->prompter.log.clear();
            // ENoManejada shows the server's message after the fixed Spanish lead-in, as the
            // comparison on the next line expects.
            s2->dm.ENoManejada(e);
            QCOMPARE(s2->prompter.errors(), QStringList{"Se presento el siguiente error: " + e.message()});
        }
        // Exactly one voucher with that number remains after the refused insert.
        QCOMPARE(db().scalar("select count(*) from COMPROBANTE_ENCABEZADO where TICO_COD = 'CG' and PRCO_PREF = :P "
                             "and ENCO_NUMERO = :N",
                             {{"P", p}, {"N", numberB}})
                     .toInt(),
                 1);
    }

    void uniqueTypePrefixAndNumber_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("samePrefix");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("refused");
        QTest::newRow("same type, prefix and number") << "CG" << "S" << "000300" << true;
        QTest::newRow("another prefix") << "CG" << "N" << "000300" << false;
        QTest::newRow("another type") << "NC" << "N" << "000300" << false;
        QTest::newRow("another number") << "CG" << "S" << "000301" << false;
    }
    void uniqueTypePrefixAndNumber()
    {
        QFETCH(QString, type);
        QFETCH(QString, samePrefix);
        QFETCH(QString, number);
        QFETCH(bool, refused);
        const QString p = newPrefix("000001");
        saveVoucher(db(), p, "000300");
        // "S" reuses the prefix that already has voucher 000300; otherwise a fresh CG prefix is
        // made.
        QString prefix = samePrefix == "S" ? p : newPrefix("000001");
        // In the NC row the prefix code is the same but its type differs, so the unique triple is
        // different and the insert is allowed.
        if (type == "NC") { // the same prefix code under another type
            db().exec("insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF) values ('NC', :P)", {{"P", p}});
            prefix = p;
        }
        // The insert goes through the second session, so the check works across connections.
        const qint64 id = nextId(s2->dm.kontavo(), "COMPROBA");
        bool failed = false;
        try {
            s2->dm.kontavo().exec("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, "
                                  "ENCO_FECHA) values (:ID, :T, :P, :N, '20240201')",
                                  {{"ID", id}, {"T", type}, {"P", prefix}, {"N", number}});
        } catch (const DbError &e) {
            failed = true;
            QVERIFY2(e.message().contains("UQ_COMPROBANTE_NUMERO"), qPrintable(e.message()));
        }
        QCOMPARE(failed, refused);
        // A refused insert leaves no row with the identifier that was reserved for it.
        const int rows = db().scalar("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID", {{"ID", id}})
                             .toInt();
        QCOMPARE(rows, refused ? 0 : 1);
    }

    void existsAndFoundSlot_data()
    {
        QTest::addColumn<QString>("prefixKind"); // "own", "other" or "long"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("exists");
        // "7" finds the stored 000007 because the typed number is padded to six digits before the
        // lookup.
        QTest::newRow("padded to the stored number") << "own" << "7" << true;
        QTest::newRow("as stored") << "own" << "000007" << true;
        QTest::newRow("free number") << "own" << "8" << false;
        QTest::newRow("empty") << "own" << "" << false;
        QTest::newRow("another prefix") << "other" << "7" << false;
        QTest::newRow("over-long prefix") << "long" << "7" << false;
    }
    void existsAndFoundSlot()
    {
        QFETCH(QString, prefixKind);
        QFETCH(QString, typed);
        QFETCH(bool, exists);
        const QString p = newPrefix("000001");
        const qint64 id = saveVoucher(db(), p, "000007");
        // An over-long prefix adds "XYZ" to the code, for example "P012XYZ", so it matches no
        // prefix.
        const QString asked = prefixKind == "own" ? p : prefixKind == "other" ? newPrefix("000001") : p + "XYZ";
        // The "stale" seed shows that the call overwrites the slot: the voucher's identifier when
        // found, empty otherwise.
        s->cnt.consec_encontrado = "stale";
        s->prompter.log.clear();
        QCOMPARE(s->cnt.existe_ComContable("CG", asked, typed), exists);
        QCOMPARE(s->cnt.consec_encontrado, exists ? QString::number(id) : QString());
        QVERIFY(s->prompter.log.isEmpty());
    }

    void numberCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("typedIsTheProposal");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("slotNumber"); // number whose ENCO_CONSEC ends in the slot
        QTest::addColumn<QString>("runningAfter");
        QTest::newRow("empty") << "" << false << QStringList{"000041"} << false << true << "" << false << ""
                               << "000041";
        // A free number is accepted and padded; 7 becomes "000007", nothing is asked and the slot
        // is emptied.
        QTest::newRow("free typed number") << "7" << false << QStringList{"000041"} << false << true << "000007"
                                           << false << "" << "000041";
        // A taken number prompts a question. Declining it rejects the number and empties the
        // field; accepting it keeps the padded number and puts the voucher's identifier in the
        // slot.
        QTest::newRow("taken, not consulted") << "7" << false << QStringList{"000007"} << false << false << ""
                                              << true << "" << "000041";
        QTest::newRow("taken, consulted") << "7" << false << QStringList{"000007"} << true << true << "000007"
                                          << true << "000007" << "000041";
        QTest::newRow("five digits padded") << "12345" << false << QStringList{"012345"} << true << true << "012345"
                                            << true << "012345" << "000041";
        // Seven digits are not padded, and the declined question about the taken number rejects
        // it.
        QTest::newRow("seven digits kept") << "1234567" << false << QStringList{"1234567"} << false << false << ""
                                           << true << "" << "000041";
        QTest::newRow("proposal taken moves on silently")
            << "000041" << true << QStringList{"000041", "000042"} << false << true << "000043" << false << ""
            << "000043";
        QTest::newRow("proposal free") << "000041" << true << QStringList{"000040"} << false << true << "000041"
                                       << false << "" << "000041";
    }
    void numberCheck()
    {
        QFETCH(QString, typed);
        QFETCH(bool, typedIsTheProposal);
        QFETCH(QStringList, taken);
        QFETCH(bool, answer);
        QFETCH(bool, accepted);
        QFETCH(QString, field);
        QFETCH(bool, asked);
        QFETCH(QString, slotNumber);
        QFETCH(QString, runningAfter);
        const QString p = newPrefix("000041");
        QHash<QString, qint64> ids;
        for (const QString &n : taken)
            ids.insert(n, saveVoucher(db(), p, n));
        s->prompter.log.clear();
        // One scripted answer per row, used only when the number is taken and a question is asked.
        s->prompter.answers = {answer};
        s->cnt.consec_encontrado = "stale";
        QString number = typed;
        // The proposal is the stored running number, so the typedIsTheProposal check keeps each
        // data row consistent with the database.
        const QString proposed = running(p);
        QCOMPARE(typedIsTheProposal, typed == proposed);
        QCOMPARE(s->cnt.valide_NumComConta("CG", p, proposed, number), accepted);
        QCOMPARE(number, field);
        // The question shows the number padded to six digits unless it already has more than five
        // characters: "12345" becomes "012345" and "1234567" stays as it is.
        const QString padded = typed.size() > 5 ? typed : typed.rightJustified(6, '0');
        QCOMPARE(questions(), asked ? QStringList{"Comprobante " + padded + " previamente registrado. Consultar?"}
                                    : QStringList{});
        QVERIFY(s->prompter.errors().isEmpty());
        // An empty typed number leaves consec_encontrado untouched, so "stale" remains. Otherwise
        // the slot holds the identifier of slotNumber's voucher, or empty.
        const QString expectedSlot = slotNumber.isEmpty() || typed.isEmpty() ? QString() : QString::number(ids.value(slotNumber));
        QCOMPARE(s->cnt.consec_encontrado, typed.isEmpty() ? QStringLiteral("stale") : expectedSlot);
        // Only the row where the proposal is taken moves the running number: 41 and 42 are taken,
        // so 000043 is stored.
        QCOMPARE(running(p), runningAfter);
    }

    void proposalPaddingToSixDigits_data()
    {
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one digit") << "5" << "000005";
        QTest::newRow("five digits") << "12345" << "012345";
        QTest::newRow("six digits") << "123456" << "123456";
        QTest::newRow("seven digits kept") << "1234567" << "1234567";
        // Blanks are trimmed before padding, so " 42 " gives "000042".
        QTest::newRow("blanks around") << " 42 " << "000042";
    }
    void proposalPaddingToSixDigits()
    {
        QFETCH(QString, proposed);
        QFETCH(QString, expected);
        const QString p = newPrefix("000001");
        QCOMPARE(s->cnt.proponga_numero("CG", p, proposed), expected);
        // Stepping over a taken number keeps the width: six digits, or the typed width when longer.
        saveVoucher(db(), p, expected);
        const QString next = s->cnt.proponga_numero("CG", p, proposed);
        // The next proposal is one more, at the same width: "000005" gives "000006" and "1234567"
        // gives "1234568".
        const QString plusOne = QString::number(expected.toLongLong() + 1);
        QCOMPARE(next, plusOne.size() < 6 ? plusOne.rightJustified(6, '0') : plusOne);
        QCOMPARE(next.size(), qMax(6, expected.size()));
    }

    void generalPrefixOfADocumentType()
    {
        auto row = [this](int code) {
            return db().select("select PREF_AUTO, PREF_ACTUAL, PREF_IVAINC, PREF_ACTIVO from PREFIJOS "
                               "where TIDO_COD = :C and PREF_PRE = '0000'",
                               {{"C", code}});
        };
        s->prompter.log.clear();
        // Type 31 gets a general prefix '0000' with the default values read back below.
        s->cnt.registre_prefijo(31);
        QueryResult r = row(31);
        QCOMPARE(r.rows.size(), 1);
        QCOMPARE(r.rows[0][0].toString(), QStringLiteral("N"));
        QCOMPARE(r.rows[0][1].toString(), QStringLiteral("000001"));
        QCOMPARE(r.rows[0][2].toString(), QStringLiteral("N"));
        QCOMPARE(r.rows[0][3].toString(), QStringLiteral("S"));
        // An existing, switched-off prefix is switched on again and keeps its running number.
        db().exec("update PREFIJOS set PREF_ACTIVO = 'N', PREF_ACTUAL = '00000077' where TIDO_COD = 31");
        s->cnt.registre_prefijo(31);
        r = row(31);
        QCOMPARE(r.rows.size(), 1);
        QCOMPARE(r.rows[0][1].toString(), QStringLiteral("00000077"));
        QCOMPARE(r.rows[0][3].toString(), QStringLiteral("S"));
        // Type 50 was never registered, so it has no general prefix.
        QCOMPARE(row(50).rows.size(), 0);
        QVERIFY(s->prompter.log.isEmpty());
    }

    void documentNumberOfAnotherModule_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("error");
        // A number of an earlier document never stays in the fields.
        QTest::newRow("below 11 empties both") << 5 << 1 << "" << "" << false;
        QTest::newRow("invoice") << 31 << 2 << "FV" << "00000123" << false;
        QTest::newRow("another invoice") << 31 << 3 << "FE" << "00000124" << false;
        QTest::newRow("invoice delivered") << 30 << 3 << "FE" << "00000124" << false;
        // Types 30 and 31 use the FACTURAS rows that addModuleTables seeded. The two type-30 rows
        // differ by which ENTREGA_DOCUMENTOS row exists for their id: (31, 3) for id 3 and (32, 2)
        // for id 2.
        QTest::newRow("invoice not delivered") << 30 << 2 << "" << "" << false;
        QTest::newRow("no such invoice") << 31 << 99 << "" << "" << false;
        QTest::newRow("payroll: year and period") << 92 << 4 << "2024" << "03" << false;
        QTest::newRow("settlement: the employee's NIT") << 99 << 5 << "" << "79456123" << false;
        QTest::newRow("points: general prefix") << 81 << 6 << "0000" << "000077" << false;
        // An unknown type code empties both fields and shows no error.
        QTest::newRow("unknown code") << 1000 << 2 << "" << "" << false;
        // Production orders are read by no posting, so no company has their table unless the
        // production module made it.
        QTest::newRow("module not installed") << 19 << 2 << "" << "" << true;
    }
    void documentNumberOfAnotherModule()
    {
        QFETCH(int, type);
        QFETCH(int, id);
        QFETCH(QString, prefix);
        QFETCH(QString, number);
        QFETCH(bool, error);
        addModuleTables();
        // "old" in both fields shows that every case overwrites them, even when the result is
        // empty.
        QString p = "old", n = "old";
        s->prompter.log.clear();
        s->cnt.numero_documento(type, id, p, n);
        QCOMPARE(p, prefix);
        QCOMPARE(n, number);
        QCOMPARE(s->prompter.errors().size(), error ? 1 : 0);
        if (error)
            QVERIFY2(s->prompter.errors().first().contains("PRODUCCION_ORDEN"), qPrintable(s->prompter.errors().first()));
    }

    // The number check of the other modules' documents, on receipts (six digits) and sales
    // invoices (eight).
    void documentNumberCheck_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("found");
        QTest::addColumn<QString>("runningAfter");
        QTest::newRow("free receipt") << 61 << "RC" << "12" << false << true << "000012" << "" << "" << "000010";
        // RECIBOS_CAJA holds RC 000010 (id 7) and 000011 (id 8). Consulting the taken 000011
        // therefore puts 8 in documento_encontrado, and declining rejects the number.
        QTest::newRow("receipt taken, consulted") << 61 << "RC" << "11" << true << true << "000011"
                                                  << "Documento 000011 previamente registrado. Consultar?" << "8"
                                                  << "000010";
        QTest::newRow("receipt taken, not consulted") << 61 << "RC" << "11" << false << false << ""
                                                      << "Documento 000011 previamente registrado. Consultar?"
                                                      << "" << "000010";
        // The typed number is the proposal, and 10 and 11 are taken, so 000012 is used and stored
        // as the running number without a question.
        QTest::newRow("receipt proposal taken moves on") << 61 << "RC" << "000010" << false << true << "000012"
                                                         << "" << "" << "000012";
        // Invoices are padded to eight digits: 124 becomes 00000124, which is taken by invoice id
        // 3.
        QTest::newRow("invoice padded to eight") << 31 << "FE" << "124" << true << true << "00000124"
                                                 << "Documento 00000124 previamente registrado. Consultar?" << "3"
                                                 << "";
        QTest::newRow("invoice proposal taken moves on") << 31 << "FV" << "00000123" << false << true << "00000124"
                                                         << "" << "" << "00000124";
        QTest::newRow("no number column: never found") << 81 << "0000" << "77" << false << true << "000077" << ""
                                                       << "" << "";
        // RX is already at 999999 and that receipt exists, so the number is rejected with the
        // error below and the running number stays.
        QTest::newRow("last receipt number") << 61 << "RX" << "999999" << false << false << "" << "" << ""
                                             << "999999";
    }
    void documentNumberCheck()
    {
        QFETCH(int, type);
        QFETCH(QString, prefix);
        QFETCH(QString, typed);
        QFETCH(bool, answer);
        QFETCH(bool, accepted);
        QFETCH(QString, field);
        QFETCH(QString, question);
        QFETCH(QString, found);
        QFETCH(QString, runningAfter);
        addModuleTables();
        // Every row resets the type 31 and 61 prefixes: RC at 000010, RX at 999999 and FV at
        // 00000123. FE gets no PREFIJOS row here.
        db().exec("delete from PREFIJOS where TIDO_COD in (31, 61)");
        db().exec("insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL) values (61, 'RC', '000010')");
        db().exec("insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL) values (61, 'RX', '999999')");
        db().exec("insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL) values (31, 'FV', '00000123')");
        const QString proposed =
            db().scalar("select PREF_ACTUAL from PREFIJOS where TIDO_COD = :T and PREF_PRE = :P", {{"T", type}, {"P", prefix}})
                .toString();
        s->prompter.log.clear();
        s->prompter.answers = {answer};
        s->cnt.documento_encontrado = "stale";
        QString number = typed;
        QCOMPARE(s->cnt.valide_numero(type, prefix, proposed, number), accepted);
        QCOMPARE(number, field);
        QCOMPARE(questions(), question.isEmpty() ? QStringList{} : QStringList{question});
        QCOMPARE(s->cnt.documento_encontrado, found);
        const QString running =
            db().scalar("select PREF_ACTUAL from PREFIJOS where TIDO_COD = :T and PREF_PRE = :P", {{"T", type}, {"P", prefix}})
                .toString();
        QCOMPARE(running, runningAfter);
        const QStringList errors = s->prompter.errors();
        // Only the RX row shows an error.
        QCOMPARE(errors.size(), prefix == "RX" ? 1 : 0);
        if (prefix == "RX")
            QCOMPARE(errors.first(), QStringLiteral("Se agotaron los números del prefijo RX del documento 61. "
                                                    "Registre un prefijo nuevo."));
        // Clears any unused answer so that no scripted answer is left over after this slot.
        s->prompter.answers.clear();
    }

    void identifiersNeverZero()
    {
        // Bring the generator to -1, the value a reset leaves before the next step hands out 0.
        const qint64 current = db().scalar("select gen_id(GEN_COMPROBA, 0) from RDB$DATABASE").toLongLong();
        // gen_id(GEN_COMPROBA, 0) reads the current value without changing it. Adding -(current +
        // 1) then sets the generator to -1; for example, 57 plus -58 gives -1.
        db().scalar("select gen_id(GEN_COMPROBA, cast(:D as bigint)) from RDB$DATABASE", {{"D", -(current + 1)}});
        const qint64 id = nextId(db(), "COMPROBA");
        // From -1, the next identifier must be 1, not 0.
        QCOMPARE(id, 1);
        // Adds the old value back, and the following identifier must again be above the starting
        // value.
        db().scalar("select gen_id(GEN_COMPROBA, cast(:D as bigint)) from RDB$DATABASE", {{"D", current}});
        QVERIFY(nextId(db(), "COMPROBA") > current);
    }
};

// Runs the tests without creating a GUI application object.
QTEST_GUILESS_MAIN(TestNumeracion)
#include "tst_numeracion.moc"
