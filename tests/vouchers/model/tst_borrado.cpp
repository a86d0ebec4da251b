// Deleting a stored voucher through the one delete every screen calls, the annulment reason of
// a document, and a third party's voucher lines, on a real company database.
#include "../voucherbook.h"
#include "fixture.h"
#include "vouchers/model/borrado.h"

using namespace kontavo;
using namespace kontavo::testing;

namespace {

// Every voucher that post() stores carries this date; the "locked on the voucher's own date" row
// sets the lock to this same value and still expects a refusal, so a lock equal to the voucher's
// date blocks its deletion.
const QString kFecha = QStringLiteral("20240415");
// The error the "without option 32" row expects. CONSULTA holds options 0 and 30 but not 32, and
// the delete is refused before any question is asked.
const QString kRefused = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");

// A prompter whose Yes comes too late: another workstation deletes the voucher meanwhile.
class LatePrompter : public ScriptedPrompter
{
public:
    // Runs before the question is logged and answered. By the time borre_comprobante acts on the
    // Yes, another connection has already deleted the voucher.
    std::function<void()> meanwhile;
    // Always answers Yes and ignores any scripted answers. The log line uses the same "question: "
    // form that question(id) builds, so the log can be compared with the ordinary prompter's.
    bool question(const QString &text) override
    {
        if (meanwhile)
            meanwhile();
        log << QStringLiteral("question: ") + text;
        return true;
    }
};

} // namespace

// One fixture serves every test function, and its company is set up once in initTestCase. Vouchers
// from earlier tests and data rows stay stored, so each check counts rows of its own voucher ids
// or compares before and after.
class TestBorrado : public QObject
{
    Q_OBJECT

    VoucherFixture f;
    // A second connection to the company, opened with openCompany. Tests use it for what they do
    // behind the sessions' back: creating triggers and exceptions, marking a voucher as another
    // module's, rebuilding balances, deleting meanwhile and writing audit rows.
    std::unique_ptr<db::Connection> owner;

    // A session of `user` (password "Clave.2024") on the fixture's company.
    std::unique_ptr<TestInstallation::Session> as(const QString &user)
    {
        // Every user created in initTestCase has this password. A failed login gives nullptr,
        // which each test catches with QVERIFY(s) before using the session.
        auto s = f.inst->login(user, "Clave.2024");
        if (!s->loggedIn)
            return nullptr;
        return s;
    }
    // Unlike the fixture's setting(), this does not reload the fixture session's cache. Tests call
    // it before as() opens the session that is going to delete.
    void config(const QString &property, const QString &value) { f.inst->setConfig(property, value); }
    // init() calls this before every test function and data row, so a lock set by an earlier row
    // never carries over. Each value is written in the format that setting takes in the data rows:
    // slashes for the administrative lock, compact dates for the others.
    void unlock()
    {
        config("FECHA DE BLOQUEO ADMINISTRATIVO", "1900/01/01");
        config("FECHA DE BLOQUEO", "19000101");
        config("FECHA DE BLOQUEO NIIF", "19000101");
        config("FECHA BLOQUEO ADMINISTRADOR", "19000101");
    }
    // Stores one balanced voucher dated kFecha: a 1500.50 debit to 110505 for third party
    // 800100200 and the matching credit to 413595. With niif the same lines also go to the NIIF
    // book, so the voucher has 1 header + 2 + 2 rows; without it, 1 + 2 + 0.
    qint64 post(bool niif)
    {
        const QVector<Line> lines{d("110505", "1500.50").third("800100200"), c("413595", "1500.50")};
        return postVoucher(f.db(), kFecha, lines, niif ? lines : QVector<Line>{});
    }
    // Counts AUDITORIA rows for this document id over every table and operation. Tests compare the
    // count before and after, to show that a refused or failed delete wrote no audit row.
    int audit(qint64 id)
    {
        return f.db().scalar("select count(*) from AUDITORIA where AUDI_IDDOC = :ID", {{"ID", id}}).toInt();
    }
    // A successful delete stamps the deleting user on the header. A voucher that must stay whole
    // therefore still shows AUXILIAR, the fixture user that typed it.
    QString header(qint64 id)
    {
        return f.db()
            .scalar("select ENCO_USUARIO from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID", {{"ID", id}})
            .toString();
    }
    // Every stored balance of both books, its parts added up.
    QStringList balances()
    {
        // Concatenates the stored balances of every table that balanceTables() lists, so two
        // snapshots can be compared as plain string lists.
        QStringList out;
        for (const BalanceTable &t : balanceTables())
            out << storedBalances(f.db(), t);
        return out;
    }
    // The exact confirmation text, with the id zero-padded to six digits: id 42 reads "CG 01
    // 000042?".
    static QString question(qint64 id)
    {
        return "question: Desea borrar definitivamente el comprobante CG 01 " +
               QStringLiteral("%1").arg(id, 6, 10, QChar(u'0')) + "?";
    }

private slots:
    // Three deleting users: BORRA with option 32, CONSULTA with 0 and 30 only, SUPERVISA with 32
    // and 33. Document type 5 is added so that a voucher referring to it is refused with the name
    // "Facturas de venta".
    void initTestCase()
    {
        f.setUp();
        owner = f.inst->installer().openCompany("EMPRESA");
        auto &in = f.inst->installer();
        in.setUser({"BORRA", "Berta Borradora", "Clave.2024", false, {}, {32}});
        in.setUser({"CONSULTA", "Carlos Consulta", "Clave.2024", false, {}, {0, 30}});
        in.setUser({"SUPERVISA", "Sara Supervisa", "Clave.2024", false, {}, {32, 33}});
        owner->exec("insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO) "
                    "values (5, 'FV', 'Facturas de venta')");
    }
    void init() { unlock(); }

    // The third row shows that option 33 lets SUPERVISA delete even though the books are locked
    // past the voucher's date.
    void deletedVoucherLeavesNoLinesAndBalancesFollow_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("niif");
        QTest::addColumn<QString>("lock");
        QTest::newRow("statutory lines") << "BORRA" << false << "";
        QTest::newRow("both books") << "BORRA" << true << "";
        QTest::newRow("option 33 past the books' lock") << "SUPERVISA" << true << "20240430";
    }
    void deletedVoucherLeavesNoLinesAndBalancesFollow()
    {
        QFETCH(QString, user);
        QFETCH(bool, niif);
        QFETCH(QString, lock);
        // A voucher in both books is posted first. After the other one is deleted it must still
        // have all 1 + 2 + 2 rows, showing that the delete touched only its own voucher.
        const qint64 kept = post(true);
        const qint64 id = post(niif);
        // An empty lock resets both books to 19000101, because init() only runs unlock() once per
        // row and this row may set a later date.
        config("FECHA DE BLOQUEO", lock.isEmpty() ? "19000101" : lock);
        config("FECHA DE BLOQUEO NIIF", lock.isEmpty() ? "19000101" : lock);
        auto s = as(user);
        QVERIFY(s);
        s->prompter.answers = {true};
        QVERIFY(vouchers::borre_comprobante(s->dm, id));
        // Exactly one logged entry, the question: no error was reported along the way.
        QCOMPARE(s->prompter.log, QStringList{question(id)});
        QCOMPARE(f.stored(id), 0);
        QCOMPARE(f.stored(kept), 1 + 2 + 2);
        // The balances must first agree with the remaining lines. A full rebuild from the owner
        // connection must then leave them unchanged, which shows that the delete adjusted the
        // balances exactly as a rebuild would.
        verifyBalancesAgainstLines(f.db());
        const QStringList before = balances();
        rebuildBalances(*owner);
        const QStringList after = balances();
        QCOMPARE(after, before);
        // The header's delete names who deleted it, not who typed it.
        QCOMPARE(f.db()
                     .scalar("select AUDI_USUARIO from AUDITORIA where AUDI_IDDOC = :ID and TIDO_COD = 1 and "
                             "AUDI_TABLA = 'COMPROBANTE_ENCABEZADO' and AUDI_OPER = 'D'",
                             {{"ID", id}})
                     .toString(),
                 user);
    }

    // Each row changes one condition on an otherwise deletable voucher, and expects the single
    // error that condition raises or, with no error, a No to the question.
    void refusedVoucherStaysWhole_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("niif");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("tipoRef");
        QTest::addColumn<QString>("expected"); // the error shown; empty: answered No
        QTest::newRow("without option 32") << "CONSULTA" << false << ""
                                           << "" << 0 << kRefused;
        // ENCO_TIPOREF 5 marks the voucher as belonging to the "FV" document type created in
        // initTestCase.
        QTest::newRow("another module's voucher")
            << "BORRA" << false << ""
            << "" << 5 << "Debe utilizar la opcion Facturas de venta para borrar el comprobante";
        QTest::newRow("books locked") << "BORRA" << false << "FECHA DE BLOQUEO"
                                      << "20240430" << 0 << "La contabilidad esta bloqueada a: 2024/04/30";
        QTest::newRow("locked on the voucher's own date")
            << "BORRA" << false << "FECHA DE BLOQUEO" << kFecha << 0
            << "La contabilidad esta bloqueada a: 2024/04/15";
        QTest::newRow("NIIF book locked")
            << "BORRA" << true << "FECHA DE BLOQUEO NIIF"
            << "20240430" << 0 << "La contabilidad NIIF esta bloqueada a: 2024/04/30";
        // SUPERVISA holds option 33, yet the modules' lock still refuses it; the value is given
        // with slashes, as the message shows it.
        QTest::newRow("modules locked") << "SUPERVISA" << false << "FECHA DE BLOQUEO ADMINISTRATIVO"
                                        << "2024/04/30" << 0 << "Los módulos estan bloqueados a: 2024/04/30";
        // The administrator's lock, 20240420, falls after kFecha and binds even a user with option
        // 33.
        QTest::newRow("option 33 bound by the administrator's lock")
            << "SUPERVISA" << true << "FECHA BLOQUEO ADMINISTRADOR"
            << "20240420" << 0 << "La contabilidad esta bloqueada a: 2024/04/20";
        // No lock and a No answer: only the question is logged, and nothing changes.
        QTest::newRow("answered No") << "BORRA" << true << ""
                                     << "" << 0 << "";
    }
    void refusedVoucherStaysWhole()
    {
        QFETCH(QString, user);
        QFETCH(bool, niif);
        QFETCH(QString, property);
        QFETCH(QString, value);
        QFETCH(int, tipoRef);
        QFETCH(QString, expected);
        const qint64 id = post(niif);
        if (!property.isEmpty())
            config(property, value);
        if (tipoRef != 0)
            owner->exec("update COMPROBANTE_ENCABEZADO set ENCO_TIPOREF = :T where ENCO_CONSEC = :ID",
                        {{"T", tipoRef}, {"ID", id}});
        // Snapshots are taken after the setup so the checks compare rows, audit rows and the
        // header user against exactly this voucher's state.
        const int rows = f.stored(id);
        const int audited = audit(id);
        auto s = as(user);
        QVERIFY(s);
        // A No is scripted for every row. In the error rows the question is never reached, as the
        // log holding only the error shows.
        s->prompter.answers = {false};
        QVERIFY(!vouchers::borre_comprobante(s->dm, id));
        if (expected.isEmpty())
            QCOMPARE(s->prompter.log, QStringList{question(id)});
        else
            QCOMPARE(s->prompter.log, QStringList{"error: " + expected});
        QCOMPARE(f.stored(id), rows);
        QCOMPARE(audit(id), audited);
        QCOMPARE(header(id), QStringLiteral("AUXILIAR"));
    }

    // A trigger on the header makes the delete fail partway through, at a point where the stamp
    // and the lines have already gone. Everything must come back: rows, audit, header user and
    // balances.
    void failedDeleteWritesNothing()
    {
        const qint64 id = post(true);
        const int rows = f.stored(id);
        const int audited = audit(id);
        const QStringList before = balances();
        // Fails after the user was stamped and the lines went, inside the same delete.
        owner->exec("create exception E_PRUEBA_BORRADO 'Borrado interrumpido'");
        // Granting to public lets the BORRA session's delete raise the exception from the trigger.
        owner->exec("grant usage on exception E_PRUEBA_BORRADO to public");
        owner->exec(
            "create trigger PRUEBA_BORRADO for COMPROBANTE_ENCABEZADO active after delete position 20 as "
            "begin exception E_PRUEBA_BORRADO; end");
        auto s = as("BORRA");
        QVERIFY(s);
        s->prompter.answers = {true};
        // The result and the errors are kept first, and the session is ended and the trigger and
        // exception are dropped before any check. A failing QVERIFY returns early, so checking
        // first could leave the trigger behind for later tests.
        const bool deleted = vouchers::borre_comprobante(s->dm, id);
        const QStringList errors = s->prompter.errors();
        s.reset();
        owner->exec("drop trigger PRUEBA_BORRADO");
        owner->exec("drop exception E_PRUEBA_BORRADO");
        QVERIFY(!deleted);
        // Exactly one error is reported, and it carries the exception's message text.
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains("Borrado interrumpido"), qPrintable(errors.first()));
        QCOMPARE(f.stored(id), rows);
        QCOMPARE(audit(id), audited);
        QCOMPARE(header(id), QStringLiteral("AUXILIAR"));
        const QStringList after = balances();
        QCOMPARE(after, before);
        verifyBalancesAgainstLines(f.db());
    }

    void voucherDeletedMeanwhileIsReported()
    {
        const qint64 id = post(false);
        auto s = as("BORRA");
        QVERIFY(s);
        LatePrompter late;
        late.meanwhile = [&] {
            // Deletes through the BORRE_COMPROBANTE procedure on the owner connection, giving
            // AUXILIAR as the user.
            db::StoredProcedure p(*owner, "BORRE_COMPROBANTE");
            p.setParam("ID", id);
            p.setParam("USUARIO", QStringLiteral("AUXILIAR"));
            p.execute();
        };
        // The session asks through this prompter until it is reset to nullptr below, which happens
        // before `late` goes out of scope.
        s->dm.setPrompter(&late);
        QVERIFY(!vouchers::borre_comprobante(s->dm, id));
        // The question was asked and answered Yes, and only then was the voucher found missing.
        QCOMPARE(late.log, (QStringList{question(id), "error: No se encontró el comprobante solicitado."}));
        // Asked again, the voucher is not found before the question.
        late.log.clear();
        QVERIFY(!vouchers::borre_comprobante(s->dm, id));
        QCOMPARE(late.log, QStringList{"error: No se encontró el comprobante solicitado."});
        s->dm.setPrompter(nullptr);
        verifyBalancesAgainstLines(f.db());
    }

    void annulmentReason_data()
    {
        // Each row's message follows "<reason>. Anulado por:<user's name>, el dia: dd/MM/yyyy". An
        // empty reason becomes "Sin explicación del usuario", and with no row at all the name and
        // date stay blank.
        QTest::addColumn<QString>("reason"); // null: no annulment row
        QTest::addColumn<QString>("expected");
        QTest::newRow("with a reason")
            << "Factura duplicada"
            << "Factura duplicada. Anulado por:Berta Borradora, el dia: 02/05/2024";
        QTest::newRow("empty reason")
            << ""
            << "Sin explicación del usuario. Anulado por:Berta Borradora, el dia: 02/05/2024";
        QTest::newRow("never annulled") << QString() << "Sin explicación del usuario. Anulado por:, el dia: ";
    }
    void annulmentReason()
    {
        QFETCH(QString, reason);
        QFETCH(QString, expected);
        // AUDITORIA rows from earlier rows stay stored, so each row uses a fresh document: 7001,
        // 7002, 7003. The decoy documents 8001 to 8003 never collide with them.
        static qint64 document = 7000;
        ++document;
        const QString insert =
            "insert into AUDITORIA (TIDO_COD, AUDI_IDDOC, AUDI_TABLA, AUDI_OPER, AUDI_RAZON, "
            "AUDI_FECHA, AUDI_USUARIO) values (:T, :ID, 'FACTURA', :O, :R, :F, :U)";
        // 2 May 2024, which the expected text shows as 02/05/2024.
        const QDate fecha(2024, 5, 2);
        // Rows of other documents, other types and other operations never answer.
        owner->exec(
            insert,
            {{"T", 5}, {"ID", document}, {"O", "D"}, {"R", "Borrada"}, {"F", fecha}, {"U", "CONSULTA"}});
        // The same document under type 6 is an annulment too, but not of type 5.
        owner->exec(
            insert,
            {{"T", 6}, {"ID", document}, {"O", "A"}, {"R", "Otro tipo"}, {"F", fecha}, {"U", "CONSULTA"}});
        // An annulment of type 5 for another document.
        owner->exec(
            insert,
            {{"T", 5}, {"ID", document + 1000}, {"O", "A"}, {"R", "Otro"}, {"F", fecha}, {"U", "CONSULTA"}});
        // The annulment row is written by BORRA, whose name, Berta Borradora, must appear in the
        // answer.
        if (!reason.isNull())
            owner->exec(
                insert,
                {{"T", 5}, {"ID", document}, {"O", "A"}, {"R", reason}, {"F", fecha}, {"U", "BORRA"}});
        QCOMPARE(f.s->dm.razon_anulacion(5, document), expected);
    }

    void thirdPartyVouchersAreItsLines_data()
    {
        QTest::addColumn<bool>("niif");
        QTest::newRow("Dec. 2649") << false;
        QTest::newRow("NIIF") << true;
    }
    // Checks that COMPROBANTES_TERCERO, called with a third party and a book only, lists the same
    // rows in the same order as a direct join of that book's lines.
    void thirdPartyVouchersAreItsLines()
    {
        QFETCH(bool, niif);
        // Two lines for 900300400 and one for another third party. Only the first line has a
        // concept of its own, so the other line's concept must fall back to the header's.
        const QVector<Line> lines{d("110505", "100").third("900300400").says("Línea propia"),
                                  d("130505", "20").third("900300400"),
                                  c("413595", "120").third("800100200")};
        // The NIIF lines differ in account and amount, so the result shows which book was read.
        const QVector<Line> niifLines{d("110520", "75").third("900300400"), c("413595", "75")};
        postVoucher(f.db(), "20240310", lines, niifLines);
        // A later voucher where the third party is on a credit: -33.30 in the statutory book and
        // -44.40 in NIIF.
        postVoucher(f.db(), "20240520", {c("110505", "33.30").third("900300400"), d("413595", "33.30")},
                    {c("110520", "44.40").third("900300400"), d("413595", "44.40")});
        const QString table = lineTable(niif);
        // The reference answer: the line's concept unless it is empty, then the header's; the
        // amount is debit minus credit; a null ENCO_TIPOREF reads as 0.
        const db::QueryResult direct = f.db().select(
            "select e.ENCO_FECHA, e.TICO_COD, e.PRCO_PREF, e.ENCO_NUMERO, e.ENCO_CONSEC, "
            "coalesce(e.ENCO_TIPOREF, 0), "
            "l.CUEN_COD, iif(coalesce(l.CODE_CONCEPTO, '') = '', e.ENCO_CONCEPTO, l.CODE_CONCEPTO), "
            "l.CODE_DEBITO - l.CODE_CREDITO from " +
                table +
                " l join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = l.ENCO_CONSEC where l.TERC_NIT = :N "
                "order by e.ENCO_FECHA, e.ENCO_CONSEC, l.CODE_ITEM",
            {{"N", "900300400"}});
        const db::QueryResult proc = f.db().select("select ENCO_FECHA, TICO_COD, PRCO_PREF, ENCO_NUMERO, "
                                                   "ENCO_CONSEC, ENCO_TIPOREF, CUEN_COD, CONCEPTO, MONTO "
                                                   "from COMPROBANTES_TERCERO(:N, :B)",
                                                   {{"N", "900300400"}, {"B", niif ? "S" : "N"}});
        // Cells are trimmed so that padded text compares equal between the two queries.
        auto texts = [](const db::QueryResult &r) {
            QStringList out;
            for (const db::Row &row : r.rows) {
                QStringList cells;
                for (const db::Value &v : row)
                    cells << text(v).trimmed();
                out << cells.join(u'|');
            }
            return out;
        };
        // At least two rows, so the order comparison means something.
        QVERIFY(direct.rows.size() >= 2);
        QCOMPARE(texts(proc), texts(direct));
        // Confirms that the chosen book was read: the NIIF credit of 44.40, or the statutory line
        // with its own concept and 100.00.
        QVERIFY(texts(proc).join(u'\n').contains(niif ? "|-44.40" : "|Línea propia|100.00"));
    }
};

QTEST_GUILESS_MAIN(TestBorrado)
#include "tst_borrado.moc"
