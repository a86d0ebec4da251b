// A stored voucher opened for editing, driven as the edit window drives it, on a real company
// database: what the lock dates, the owning module and the user's rights leave writable, the
// line numbers, the concept kept as typed, the NIIF lines by equivalence and two workstations
// saving the same voucher.
#include "../voucherbook.h"
#include "fixture.h"
#include "vouchers/model/columnas.h"

using namespace kontavo;
using namespace kontavo::testing;
using kontavo::vouchers::Comprobante;

namespace {

// Every voucher in these tests is posted on this date, and the lock-date rows are set against it.
// 20240430 locks it and 20240331 does not. 20240415, the same day, also locks it.
const QString kFecha = QStringLiteral("20240415");
// Expected both when opening an identifier that does not exist and when saving a voucher that
// another workstation deleted in the meantime.
const QString kNoEncontrado = QStringLiteral("No se encontró el comprobante solicitado.");

} // namespace

// Each test posts its own vouchers through the fixture and opens them as the edit window would.
// f.s is the default session, whose user the opened header reports as AUXILIAR. Other users get
// their own sessions from as().
class TestEdicion : public QObject
{
    Q_OBJECT

    VoucherFixture f;
    // Company connection opened once in initTestCase. It makes writes the sessions do not make,
    // such as marking a voucher as another module's, and it runs BORRE_COMPROBANTE.
    std::unique_ptr<db::Connection> owner;

    // Every user created in initTestCase shares this password. A failed login gives null, so
    // callers either QVERIFY the session or fall back to f.s.
    std::unique_ptr<TestInstallation::Session> as(const QString &user)
    {
        auto s = f.inst->login(user, "Clave.2024");
        return s->loggedIn ? std::move(s) : nullptr;
    }
    // The period is set on the session before the Comprobante is built over its dm, cnt and ter.
    // When abraEdicion fails, null is returned, so a missing identifier can be checked with
    // QVERIFY(!open(...)).
    static std::unique_ptr<Comprobante> open(TestInstallation::Session &s, qint64 id)
    {
        s.cnt.setPeriod("2024", 3);
        auto v = std::make_unique<Comprobante>(s.dm, s.cnt, s.ter);
        if (!v->abraEdicion(id))
            return nullptr;
        return v;
    }
    // Only the default session's dm reloads its configuration here.
    void config(const QString &property, const QString &value)
    {
        f.inst->setConfig(property, value);
        f.s->dm.cargue_configuracion();
    }
    // Leaving niif empty posts the voucher with statutory lines only.
    qint64 post(const QVector<Line> &lines, const QVector<Line> &niif = {})
    {
        return postVoucher(f.db(), kFecha, lines, niif);
    }
    // A balanced 100 against 100 in both line sets. Its stored concept is the fixture's "Prueba",
    // which the refused-save checks compare against.
    qint64 simple() { return post({d("110505", "100"), c("413595", "100")}, {d("110505", "100"), c("413595", "100")}); }
    // The column name is spliced into the SQL text, while the identifier is bound as a parameter.
    // The value comes back as a string, so callers trim fixed-width columns.
    QString stored(qint64 id, const char *column)
    {
        return f.db()
            .scalar(QStringLiteral("select %1 from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID")
                        .arg(QLatin1String(column)),
                    {{"ID", id}})
            .toString();
    }

private slots:
    // CONSULTA gets rights {0} only, which lacks option 30. SUPERVISA adds 30 and 33, and OTRA
    // adds 30 to act as the second workstation. Document type 5 exists so that the module row has
    // a reference type to point at.
    void initTestCase()
    {
        f.setUp();
        auto &in = f.inst->installer();
        in.setUser({"CONSULTA", "Carlos Consulta", "Clave.2024", false, {}, {0}});
        in.setUser({"SUPERVISA", "Sara Supervisa", "Clave.2024", false, {}, {0, 30, 33}});
        in.setUser({"OTRA", "Olga Otra", "Clave.2024", false, {}, {0, 30}});
        owner = in.openCompany("EMPRESA");
        owner->exec("insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO) "
                    "values (5, 'FV', 'Facturas de venta')");
    }
    // Each lock date is pushed back to 1900 so that no voucher dated kFecha starts locked; the
    // administrative one takes a slashed format. With module edits set to NO, a voucher carrying a
    // module reference cannot be saved.
    void init()
    {
        f.defaults();
        for (const char *key : {"FECHA DE BLOQUEO", "FECHA DE BLOQUEO NIIF", "FECHA BLOQUEO ADMINISTRADOR"})
            config(QString::fromLatin1(key), "19000101");
        config("FECHA DE BLOQUEO ADMINISTRATIVO", "1900/01/01");
        config("MODIFICAR COMPROBANTES GENERADOS POR OTROS MODULOS", "NO");
    }

    // Which line sets may change, and whether F2 saves, by lock dates, module and user.
    void locksDecideWhatChanges_data()
    {
        // An empty user means the default session, and an empty lock string keeps the 1900 date
        // from init. The last three columns are the expected outcome.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("lock2649");
        QTest::addColumn<QString>("lockNiif");
        QTest::addColumn<QString>("lockAdmin");
        QTest::addColumn<bool>("module");
        QTest::addColumn<bool>("locked2649");
        QTest::addColumn<bool>("lockedNiif");
        QTest::addColumn<bool>("saves");

        QTest::newRow("no lock") << "" << "" << "" << "" << false << false << false << true;
        // The statutory lock 20240430 falls after the voucher's date, so that set is locked. The
        // NIIF lock 20240331 falls before it, so NIIF stays editable and F2 still saves.
        QTest::newRow("2649 locked only: NIIF editable, F2 saves")
            << "" << "20240430" << "20240331" << "" << false << true << false << true;
        // With both sets locked, soloImprime is true and grabe writes nothing.
        QTest::newRow("both locked: F2 prints") << "" << "20240430" << "20240415" << "" << false << true << true
                                                << false;
        // Option 33 lets SUPERVISA past both book locks of 20240430, as long as the
        // administrator's date, 20240331, falls before the voucher.
        QTest::newRow("option 33 past the books' locks")
            << "SUPERVISA" << "20240430" << "20240430" << "20240331" << false << false << false << true;
        // An administrator's date equal to the voucher's date locks both sets, even for option 33
        // and with no book lock.
        QTest::newRow("option 33 bound by the administrator's date")
            << "SUPERVISA" << "" << "" << "20240415" << false << true << true << false;
        // A voucher referenced by a module has its statutory set locked and its NIIF set open, yet
        // it cannot be saved.
        QTest::newRow("module voucher") << "" << "" << "" << "" << true << true << false << false;
    }
    void locksDecideWhatChanges()
    {
        QFETCH(QString, user);
        QFETCH(QString, lock2649);
        QFETCH(QString, lockNiif);
        QFETCH(QString, lockAdmin);
        QFETCH(bool, module);
        QFETCH(bool, locked2649);
        QFETCH(bool, lockedNiif);
        QFETCH(bool, saves);
        const qint64 id = simple();
        // The reference fields are written through the owner connection.
        if (module)
            owner->exec("update COMPROBANTE_ENCABEZADO set ENCO_TIPOREF = 5, ENCO_IDREF = 7 where ENCO_CONSEC = :ID",
                        {{"ID", id}});
        if (!lock2649.isEmpty())
            config("FECHA DE BLOQUEO", lock2649);
        if (!lockNiif.isEmpty())
            config("FECHA DE BLOQUEO NIIF", lockNiif);
        if (!lockAdmin.isEmpty())
            config("FECHA BLOQUEO ADMINISTRADOR", lockAdmin);
        // The session must outlive v, because s may be a reference into it.
        auto session = user.isEmpty() ? nullptr : as(user);
        TestInstallation::Session &s = session ? *session : *f.s;
        auto v = open(s, id);
        QVERIFY(v);
        QCOMPARE(v->bloqueado(Juego::Dec2649), locked2649);
        QCOMPARE(v->bloqueado(Juego::Niif), lockedNiif);
        QCOMPARE(v->soloImprime(), !saves);
        QCOMPARE(v->grabacionPermitida(), saves);
        // A locked set takes no new line and loses none.
        QCOMPARE(v->agregueLinea(Juego::Dec2649) < 0, locked2649);
        // On an open set, the line just added is abandoned so that only the delete of row 0 is
        // counted: 2 lines become 1. A locked set keeps both.
        if (!locked2649)
            v->abandoneLinea(Juego::Dec2649, v->lineaEditada(Juego::Dec2649));
        v->borreLinea(Juego::Dec2649, 0);
        QCOMPARE(v->lineas(Juego::Dec2649), locked2649 ? 2 : 1);
        // Reopening discards the line changes above, so the save below carries only the header
        // concept and the NIIF line concept.
        v = open(s, id);
        const int before = f.db().scalar("select ENCO_VERSION from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID",
                                         {{"ID", id}}).toInt();
        v->setEncabezado("ENCO_CONCEPTO", QStringLiteral("Cambiado"));
        if (!lockedNiif)
            QVERIFY(v->setLinea(Juego::Niif, 0, "CODE_CONCEPTO", QStringLiteral("Ajuste NIIF")));
        // A successful save stores "Cambiado" and raises ENCO_VERSION by one. A refused save
        // leaves "Prueba" and the version unchanged.
        QCOMPARE(v->grabe() > 0, saves);
        QCOMPARE(stored(id, "ENCO_CONCEPTO").trimmed(), saves ? QStringLiteral("Cambiado") : QStringLiteral("Prueba"));
        QCOMPARE(f.db().scalar("select ENCO_VERSION from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID",
                               {{"ID", id}}).toInt(),
                 before + (saves ? 1 : 0));
    }

    // Without option 30 neither F2 nor a change of tab writes.
    void withoutTheRightNothingIsWritten()
    {
        const qint64 id = simple();
        auto s = as("CONSULTA");
        QVERIFY(s);
        auto v = open(*s, id);
        QVERIFY(v);
        // valide_acceso gives false for CONSULTA, so the voucher is told it may not write.
        v->setDerechoGrabar(s->dm.valide_acceso(Tfdm::kModule, 30));
        QVERIFY(!v->grabacionPermitida());
        v->setEncabezado("ENCO_CONCEPTO", QStringLiteral("Sin derecho"));
        const int r = v->agregueLinea(Juego::Dec2649);
        v->setCuenta(Juego::Dec2649, r, "110505");
        v->setDebito(Juego::Dec2649, r, m("5"));
        // The tab change itself is allowed and returns true. Only the write it would normally make
        // is withheld.
        QVERIFY(v->cambieJuego(Juego::Dec2649, Juego::Niif));
        QCOMPARE(v->grabe(), qint64(0));
        QCOMPARE(stored(id, "ENCO_CONCEPTO").trimmed(), QStringLiteral("Prueba"));
        // Both the header and the two stored lines are as posted.
        QCOMPARE(f.storedLines(id, false).size(), 2);
    }

    void openingAndLineNumbers()
    {
        // One error and nothing else is reported.
        QVERIFY(!open(*f.s, 999999));
        QCOMPARE(f.prompter().errors(), QStringList{kNoEncontrado});

        // Items 1 to 5, where only the credit line carries a third party.
        const qint64 id = post({d("110505", "10"), d("110505", "20"), d("110505", "30"), d("110505", "40"),
                                c("413595", "100").third("800100200")});
        // The header is altered behind the model: another NIT, a stale name and another user.
        // Opening must replace the user and the name.
        f.db().exec("update COMPROBANTE_ENCABEZADO set TERC_NIT = '900300400', ENCO_NOMTERC = 'Nombre viejo', "
                    "ENCO_USUARIO = 'OTRO' where ENCO_CONSEC = :ID",
                    {{"ID", id}});
        // Renaming the register shows that the name shown comes from TERCEROS, not from the stored
        // header.
        f.db().exec("update TERCEROS set TERC_NOM = 'Cliente Dos SAS' where TERC_NIT = '900300400'");
        auto v = open(*f.s, id);
        QVERIFY(v);
        // The header is the current user's, with the register's current name.
        QCOMPARE(v->encabezado("ENCO_USUARIO").toString().trimmed(), QStringLiteral("AUXILIAR"));
        QCOMPARE(v->encabezado("ENCO_NOMTERC").toString().trimmed(), QStringLiteral("Cliente Dos SAS"));
        QVERIFY(!v->tieneCambios());
        // Before any line is posted, the default follows the header's NIT.
        QCOMPARE(v->terceroPorDefecto(), QStringLiteral("900300400"));
        // The lines' default third party follows each statutory line posted.
        v->edite(Juego::Dec2649, 4);
        QVERIFY(v->posteLinea(Juego::Dec2649, 4));
        QCOMPARE(v->terceroPorDefecto(), QStringLiteral("800100200"));

        // Lines 1 to 5 less 3 and 4: the next is 6.
        v->borreLinea(Juego::Dec2649, 3);
        v->borreLinea(Juego::Dec2649, 2);
        QVERIFY(v->tieneCambios());
        const int r = v->agregueLinea(Juego::Dec2649);
        QCOMPARE(v->linea(Juego::Dec2649, r, "CODE_ITEM").toInt(), 6);
        v->setCuenta(Juego::Dec2649, r, "130505");
        v->setDebito(Juego::Dec2649, r, m("70"));
        QVERIFY2(v->grabe() > 0, qPrintable(f.prompter().log.join(u'|')));
        // Items 3 and 4 are gone and item 6 is added. Debits 10 + 20 + 70 = 100 match the credit
        // of 100.
        QCOMPARE(f.storedLines(id, false),
                 (QStringList{"1 110505 10.00 0.00", "2 110505 20.00 0.00", "5 413595 0.00 100.00",
                              "6 130505 70.00 0.00"}));
        QCOMPARE(stored(id, "ENCO_NOMTERC").trimmed(), QStringLiteral("Cliente Dos SAS"));
        QCOMPARE(stored(id, "ENCO_FECHA"), kFecha); // the date stays the voucher's
        // The stored account balances must still agree with the lines after the edit.
        verifyBalancesAgainstLines(f.db());
    }

    // A line still being typed is no change to lose; one accepted is.
    void changesThatCount()
    {
        const qint64 id = simple();
        auto v = open(*f.s, id);
        QVERIFY(v);
        // A value typed into a line but not posted leaves tieneCambios false.
        v->setDebito(Juego::Dec2649, 0, m("90"));
        QVERIFY(!v->tieneCambios());
        QVERIFY(v->descarte()); // nothing asked
        QVERIFY(f.prompter().log.isEmpty());
        QVERIFY(v->posteLinea(Juego::Dec2649, 0));
        QVERIFY(v->tieneCambios());
        // The prompter, with no answer queued, declines.
        QVERIFY(!v->descarte()); // asked, and No keeps it
        QCOMPARE(f.prompter().log.size(), 1);
    }

    // A full-width concept saved twice stays as typed; each save rewrites the header.
    void conceptStaysAsTypedAcrossSaves()
    {
        const qint64 id = simple();
        // Sixty characters are compared untrimmed below, so the stored value must be neither
        // padded differently nor cut.
        const QString concept = QString(60, u'C');
        for (int save = 0; save < 2; ++save) {
            auto v = open(*f.s, id);
            QVERIFY(v);
            v->setEncabezado("ENCO_CONCEPTO", concept);
            // Header update rows in the audit are counted before each save. The second pass stores
            // the same concept again and must still add exactly one row.
            const int updates = f.db()
                                    .scalar("select count(*) from AUDITORIA where TIDO_COD = 1 and AUDI_IDDOC = :ID "
                                            "and AUDI_TABLA = 'COMPROBANTE_ENCABEZADO' and AUDI_OPER = 'U'",
                                            {{"ID", id}})
                                    .toInt();
            QVERIFY2(v->grabe() > 0, qPrintable(f.prompter().log.join(u'|')));
            QCOMPARE(stored(id, "ENCO_CONCEPTO"), concept);
            QCOMPARE(f.db()
                         .scalar("select count(*) from AUDITORIA where TIDO_COD = 1 and AUDI_IDDOC = :ID "
                                 "and AUDI_TABLA = 'COMPROBANTE_ENCABEZADO' and AUDI_OPER = 'U'",
                                 {{"ID", id}})
                         .toInt(),
                     updates + 1);
        }
        QCOMPARE(f.prompter().errors(), QStringList());
        // Balances rebuilt from scratch must match the lines, just as the incrementally kept ones
        // do.
        rebuildBalances(*owner);
        verifyBalancesAgainstLines(f.db());
    }

    void replicateToNiif()
    {
        // Unticked: told, nothing changes.
        const qint64 plain = simple();
        // The check is taken off directly in the database. repliqueNiif must then refuse and leave
        // the two NIIF lines that simple() posted.
        f.db().exec("update COMPROBANTE_ENCABEZADO set ENCO_REPNIIF = 'N' where ENCO_CONSEC = :ID", {{"ID", plain}});
        auto v = open(*f.s, plain);
        QVERIFY(v);
        QVERIFY(!v->repliqueNiif());
        QCOMPARE(f.prompter().errors(),
                 QStringList{"El comprobante debe tener el check de replicar a NIIF antes de usar esta opción."});
        QCOMPARE(v->lineas(Juego::Niif), 2);

        // A withholding line keeps its copied amounts; 130505 goes to its equivalent 110520.
        f.defaults();
        f.prompter().answers = {true};
        // Statutory lines only: a debit of 1000 against credits of 30 + 970.
        const qint64 id = post({d("130505", "1000"), c("236540", "30.00").third("800100200"), c("413595", "970")});
        // Base and percentage are written straight into item 2. The NIIF copy must carry them as
        // stored (1000.00), not recompute them.
        f.db().exec("update COMPROBANTE_DETALLE set CODE_BASE = 1000, CODE_PORC = 2.5 "
                    "where ENCO_CONSEC = :ID and CODE_ITEM = 2",
                    {{"ID", id}});
        f.db().exec("update COMPROBANTE_ENCABEZADO set ENCO_REPNIIF = 'S' where ENCO_CONSEC = :ID", {{"ID", id}});
        v = open(*f.s, id);
        QVERIFY(v);
        QVERIFY(v->repliqueNiif());
        QCOMPARE(f.prompter().errors(), QStringList());
        QCOMPARE(v->lineas(Juego::Niif), 3);
        // 130505 becomes its equivalent 110520, while 413595 keeps its code in the third copy.
        QCOMPARE(v->linea(Juego::Niif, 0, "CUEN_COD").toString().trimmed(), QStringLiteral("110520"));
        QCOMPARE(amount(v->linea(Juego::Niif, 1, "CODE_CREDITO")), QStringLiteral("30.00"));
        QCOMPARE(amount(v->linea(Juego::Niif, 1, "CODE_BASE")), QStringLiteral("1000.00"));
        QCOMPARE(v->linea(Juego::Niif, 1, "TERC_NIT").toString().trimmed(), QStringLiteral("800100200"));
        QVERIFY(v->grabe() > 0);
        QCOMPARE(f.storedLines(id, true),
                 (QStringList{"1 110520 1000.00 0.00", "2 236540 0.00 30.00", "3 413595 0.00 970.00"}));

        // Stopped at a line without equivalent: the lines before kept, that one open.
        f.defaults();
        f.prompter().answers = {true};
        // 529595 has no NIIF equivalent, so replication stops at item 2.
        const qint64 gap = post({d("110505", "50"), d("529595", "50"), c("413595", "100")});
        f.db().exec("update COMPROBANTE_ENCABEZADO set ENCO_REPNIIF = 'S' where ENCO_CONSEC = :ID", {{"ID", gap}});
        v = open(*f.s, gap);
        QVERIFY(v);
        QSignalSpy pending(v.get(), &Comprobante::edicionPendiente);
        // repliqueNiif still returns true. The one copied line is kept, and the failing one is
        // left open as the edited line, with edicionPendiente emitted once.
        QVERIFY(v->repliqueNiif());
        QCOMPARE(f.prompter().errors().size(), 1);
        QVERIFY(f.prompter().errors().first().contains("529595"));
        QCOMPARE(v->lineas(Juego::Niif), 2);
        QCOMPARE(v->lineaEditada(Juego::Niif), 1);
        QCOMPARE(amount(v->linea(Juego::Niif, 1, "CODE_DEBITO")), QStringLiteral("50.00"));
        QCOMPARE(pending.size(), 1);
        QVERIFY(f.storedLines(gap, true).isEmpty()); // nothing written before a save
    }

    // Two workstations change different lines of one voucher: the later save is refused and
    // keeps its changes; the first stays. Saving a voucher deleted meanwhile is refused too.
    void twoWorkstations()
    {
        const qint64 id = post({d("110505", "100"), d("110505", "50"), c("413595", "150")});
        auto other = as("OTRA");
        QVERIFY(other);
        // Both open the same stored version before either of them saves.
        auto first = open(*other, id);
        auto second = open(*f.s, id);
        QVERIFY(first && second);
        first->setDebito(Juego::Dec2649, 0, m("120"));
        // First workstation: 120 + 50 = 170 against the credit of 170, so it balances and saves.
        first->setCredito(Juego::Dec2649, 2, m("170"));
        QVERIFY(first->grabe() > 0);
        second->setDebito(Juego::Dec2649, 1, m("80"));
        // Second workstation: 100 + 80 = 180 balances on its own lines, but it was opened on the
        // version the first save replaced.
        second->setCredito(Juego::Dec2649, 2, m("180"));
        QCOMPARE(second->grabe(), qint64(0));
        const QStringList errors = f.prompter().errors();
        QVERIFY2(errors.size() == 1, qPrintable(errors.join('|')));
        QVERIFY2(errors.first().contains("fue modificado por OTRA"), qPrintable(errors.first()));
        // The stored lines are exactly as the first workstation left them.
        QCOMPARE(f.storedLines(id, false),
                 (QStringList{"1 110505 120.00 0.00", "2 110505 50.00 0.00", "3 413595 0.00 170.00"}));
        QVERIFY(second->tieneCambios());
        QCOMPARE(amount(second->linea(Juego::Dec2649, 1, "CODE_DEBITO")), QStringLiteral("80.00"));
        verifyBalancesAgainstLines(f.db());

        // defaults clears the prompter's log before the deletion case.
        f.defaults();
        auto late = open(*f.s, id);
        QVERIFY(late);
        // The owner connection is used when available, and the deletion is recorded as OTRA's.
        db::StoredProcedure erase(owner ? *owner : f.db(), QStringLiteral("BORRE_COMPROBANTE"));
        erase.setParam(QStringLiteral("ID"), id);
        erase.setParam(QStringLiteral("USUARIO"), QStringLiteral("OTRA"));
        erase.execute();
        late->setEncabezado("ENCO_CONCEPTO", QStringLiteral("Tarde"));
        QCOMPARE(late->grabe(), qint64(0));
        QCOMPARE(f.prompter().errors(), QStringList{kNoEncontrado});
        // The refused save does not recreate the voucher.
        QCOMPARE(f.stored(id), 0);
    }
};

QTEST_GUILESS_MAIN(TestEdicion)
#include "tst_edicion.moc"
