#include "../vouchers/voucherbook.h"
#include "fixture.h"

#include "app/db/statement.h"
#include "app/db/transaction.h"

#include <QElapsedTimer>
#include <QThread>
#include <thread>

using namespace kontavo;
using namespace kontavo::testing;

// The posting window's record and its save: the line rules of voucher entry, balance checks,
// the save that writes the record and generates the voucher together, re-posting, and two
// workstations posting one month at once.
class TestContabilizacion : public QObject, public PostingFixture
{
    Q_OBJECT

    std::unique_ptr<TestInstallation::Session> s2;

    // Posts a document's record through its operation and puts it in the slots, as the list does.
    qint64 registro(int tipo, qint64 id, TestInstallation::Session &session, bool revisar = true)
    {
        posting::contabilice(session.dm, *posting::operacion_de_tipo(tipo), id, 1, QDate(2024, 4, 10));
        documento_contabilizar(session.dm).tipo = tipo;
        documento_contabilizar(session.dm).id = id;
        documento_contabilizar(session.dm).revisar = revisar;
        return db().scalar("select CNTB_ID from CONTABILIZACION where CNTB_TIPOREF = :T and CNTB_IDREF = :ID",
                           {{"T", QString::number(tipo)}, {"ID", id}})
            .toLongLong();
    }
    // Posts a document all the way, as F2 in the list does; the result of the list.
    SinContabilizar::Resultado contabilice(int tipo, qint64 id, TestInstallation::Session &session, bool niif = false)
    {
        SinContabilizar l(session.dm, session.cnt);
        l.niif = niif;
        l.abraVentana = [&session] { return ventana(session); };
        return l.contabilice(fila(tipo, id));
    }
    int recordLines() { return db().scalar("select count(*) from CONTABILIZACION_DET").toInt(); }

private slots:
    void initTestCase()
    {
        setUpPosting();
        s2 = inst->login("AUXILIAR", "Aux.2024");
        QVERIFY(s2->loggedIn);
    }
    void init()
    {
        defaults();
        limpie();
        setting("PERMITIR CERRAR LA VENTANA DE CONTABILIZACION SIN GRABAR EL COMPROBANTE", "SI");
        s2->dm.cargue_configuracion();
        s2->cnt.setPeriod("2024", 3);
        s2->prompter.log.clear();
        documento(31, 1, QDate(2024, 4, 10), "1000", "190");
        interfaz(31, 1, venta());
    }
    void cleanupTestCase()
    {
        s2.reset();
        s.reset();
    }

    // ---- the window ----

    // The base and percentage of a withholding line give its amount, on the side of the base's sign.
    void retencionPorBase_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("debito");
        QTest::addColumn<QString>("credito");
        QTest::newRow("base positiva") << "1000000" << "25000.00" << "0.00";
        QTest::newRow("base negativa") << "-1000000" << "0.00" << "25000.00";
    }
    void retencionPorBase()
    {
        QFETCH(QString, base);
        QFETCH(QString, debito);
        QFETCH(QString, credito);
        registro(31, 1, *s);
        Contabilizacion c(s->dm, s->cnt, s->ter);
        QVERIFY(c.abra());
        const int r = c.agregueLinea(Juego::Dec2649);
        QCOMPARE(c.linea(r, "CNDE_ITEM").toInt(), 4); // after the three lines, as the counter goes
        QVERIFY(c.setCuenta(r, "236540"));
        c.setBase(r, *Money::parse(base));
        QCOMPARE(amount(c.linea(r, "CNDE_PORC")), QStringLiteral("2.50"));
        QCOMPARE(amount(c.linea(r, "CNDE_DEBITOS")), debito);
        QCOMPARE(amount(c.linea(r, "CNDE_CREDITOS")), credito);
    }

    // F5 fills the balancing amount only on a line without amounts.
    void sugerenciaDeCuadre()
    {
        registro(31, 1, *s);
        Contabilizacion c(s->dm, s->cnt, s->ter);
        QVERIFY(c.abra());
        const int r = c.agregueLinea(Juego::Dec2649);
        c.setCuenta(r, "413595");
        c.setDebito(r, m("300"));
        c.sugieraValor(r);
        QCOMPARE(amount(c.linea(r, "CNDE_DEBITOS")), QStringLiteral("300.00"));
        QCOMPARE(amount(c.linea(r, "CNDE_CREDITOS")), QStringLiteral("0.00"));
        QVERIFY(c.posteLinea(r));
        const int e = c.agregueLinea(Juego::Dec2649);
        c.setCuenta(e, "110510");
        c.sugieraValor(e);
        QCOMPARE(amount(c.linea(e, "CNDE_CREDITOS")), QStringLiteral("300.00"));
        QCOMPARE(c.totales(Juego::Dec2649).diferencia(), Money());
    }

    // An unbalanced record saves and generates its voucher only when the company allows it.
    void descuadrado_data()
    {
        QTest::addColumn<QString>("permitir");
        QTest::addColumn<bool>("grabado");
        QTest::newRow("permitido") << "SI" << true;
        QTest::newRow("rechazado") << "NO" << false;
    }
    void descuadrado()
    {
        QFETCH(QString, permitir);
        QFETCH(bool, grabado);
        setting("PERMITIR COMPROBANTES DESCUADRADOS", permitir);
        registro(31, 1, *s);
        Contabilizacion c(s->dm, s->cnt, s->ter);
        QVERIFY(c.abra());
        const int r = c.filas(Juego::Dec2649).first();
        c.setDebito(r, m("1000"));
        QCOMPARE(c.grabe(), grabado);
        QCOMPARE(comprobanteDe(31, 1) != 0, grabado);
        QCOMPARE(prompter().errors(),
                 grabado ? QStringList() : QStringList{"No puede grabar un comprobante descuadrado"});
        if (grabado)
            QCOMPARE(storedLines(comprobanteDe(31, 1), false).first(), QStringLiteral("1 130505 1000.00 0.00"));
    }

    // A record with only NIIF lines and the review flag lowered is not shown.
    void soloNiifSinRevisarNoSeMuestra()
    {
        const qint64 id = registro(31, 1, *s, false);
        db().exec("update CONTABILIZACION_DET set CNDE_ITEM = CNDE_ITEM + 100000 where CNTB_ID = :ID", {{"ID", id}});
        documento_contabilizar(s->dm).tipo = 31;
        documento_contabilizar(s->dm).id = 1;
        Contabilizacion c(s->dm, s->cnt, s->ter);
        QVERIFY(!c.abra());
        QCOMPARE(documento_contabilizar(s->dm).tipo, 0); // the slots were taken and cleared
        documento_contabilizar(s->dm) = {31, 1, true, false};
        Contabilizacion shown(s->dm, s->cnt, s->ter);
        QVERIFY(shown.abra());
    }

    // The save by itself (review lowered): it writes record and voucher; when the database
    // refuses, nothing is written, the user is told once and the record stays on screen.
    void grabacionAutomatica_data()
    {
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<bool>("grabado");
        QTest::newRow("éxito") << "413595" << true;
        QTest::newRow("cuenta sin movimiento") << "1105" << false;
    }
    void grabacionAutomatica()
    {
        QFETCH(QString, cuenta);
        QFETCH(bool, grabado);
        registro(31, 1, *s, false);
        Contabilizacion c(s->dm, s->cnt, s->ter);
        QVERIFY(c.abra());
        QVERIFY(!c.revisar());
        const int r = c.filas(Juego::Dec2649)[1];
        c.detalle().setValue(r, "CNDE_CUENTA", cuenta); // as the scheme left it
        QCOMPARE(c.grabe(), grabado);
        QVERIFY(!c.grabando());
        QCOMPARE(comprobanteDe(31, 1) != 0, grabado);
        QCOMPARE(prompter().errors().size(), grabado ? 0 : 1);
        QCOMPARE(c.tieneCambios(), !grabado);
        QCOMPARE(c.linea(r, "CNDE_CUENTA").toString(), cuenta);
        if (!grabado) {
            QCOMPARE(db().scalar("select CNDE_CUENTA from CONTABILIZACION_DET where CNDE_ITEM = 2").toString(),
                     QStringLiteral("413595"));
            QVERIFY(!c.grabe()); // tried again only when asked again
            QCOMPARE(prompter().errors().size(), 2);
        }
    }

    // Esc: leaving unsaved when the company does not allow it, unless the database refused the save.
    void salirSinGrabar()
    {
        setting("PERMITIR CERRAR LA VENTANA DE CONTABILIZACION SIN GRABAR EL COMPROBANTE", "NO");
        setting("GENERAR COMPROBANTES DE NIIF POR INTERFAZ O EQUIVALENCIAS", "INTERFAZ"); // the database refuses
        registro(31, 1, *s);
        Contabilizacion c(s->dm, s->cnt, s->ter);
        QVERIFY(c.abra());
        QVERIFY(!c.puedaCerrar());
        QCOMPARE(prompter().errors(), QStringList{"Es necesario grabar el comprobante para poder cerrar"});
        c.detalle().setValue(c.filas(Juego::Dec2649)[1], "CNDE_CUENTA", QStringLiteral("1105"));
        QVERIFY(!c.grabe());
        prompter().log.clear();
        prompter().answers = {true};
        QVERIFY(c.puedaCerrar());
        QCOMPARE(prompter().log,
                 QStringList{"question: Desea salir del comprobante y perder los movimientos que no ha grabado?"});
        QCOMPARE(comprobanteDe(31, 1), qint64(0));
    }

    // ---- re-posting ----

    // Posting a document again leaves one voucher, with none of the earlier lines.
    void recontabilizarDejaUnComprobante()
    {
        QCOMPARE(contabilice(31, 1, *s), SinContabilizar::Resultado::Contabilizado);
        const qint64 first = comprobanteDe(31, 1);
        QVERIFY(first > 0);
        db().exec("update FACTURAS set FACT_SUBTOTAL = 2000, FACT_IVA = 380, FACT_TOTAL = 2380 where FACT_ID = 1");
        // posted again from its record (the list no longer shows it)
        registro(31, 1, *s);
        QVERIFY(ventana(*s));
        const qint64 second = comprobanteDe(31, 1);
        QVERIFY(second != first);
        QCOMPARE(stored(first), 0);
        QCOMPARE(db().scalar("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 31").toInt(), 1);
        QCOMPARE(storedLines(second, false), (QStringList{"1 130505 2380.00 0.00", "2 413595 0.00 2000.00",
                                                         "3 240805 0.00 380.00"}));
        QCOMPARE(storedLines(second, true).size(), 3); // by equivalences
        verifyBalancesAgainstLines(db());
    }

    // NIIF posting replaces the voucher's NIIF lines and keeps its statutory ones, the first time
    // (from the list) and again.
    void recontabilizarNiifConservaLocales()
    {
        setting("GENERAR COMPROBANTES DE NIIF POR INTERFAZ O EQUIVALENCIAS", "INTERFAZ");
        QCOMPARE(contabilice(31, 1, *s), SinContabilizar::Resultado::Contabilizado);
        const qint64 id = comprobanteDe(31, 1);
        const QStringList local = storedLines(id, false);
        QCOMPARE(storedLines(id, true), QStringList()); // the sales invoice posts no NIIF lines by itself
        QCOMPARE(contabilice(31, 1, *s, true), SinContabilizar::Resultado::Contabilizado);
        QCOMPARE(storedLines(id, true).size(), 3);
        db().exec("update INTERFAZ_LINEAS set INLI_CUENNIIF = '110520' where INLI_VALOR = 'TOTAL'");
        const qint64 idcnt = registro(31, 1, *s); // the record as the statutory books have it
        posting::ejecute_procedimiento(db(), "contabil_factura_niif", {1, 1, idcnt});
        documento_contabilizar(s->dm) = {31, 1, true, true};
        QVERIFY(ventana(*s));
        QCOMPARE(comprobanteDe(31, 1), id);
        QCOMPARE(storedLines(id, false), local);
        QCOMPARE(storedLines(id, true), (QStringList{"1 110520 1190.00 0.00", "2 413595 0.00 1000.00",
                                                    "3 240805 0.00 190.00"}));
        verifyBalancesAgainstLines(db());
    }

    // A generation that fails (an account that takes no movements) writes nothing and keeps the
    // earlier voucher.
    void generacionFallidaConservaElAnterior()
    {
        QCOMPARE(contabilice(31, 1, *s), SinContabilizar::Resultado::Contabilizado);
        const qint64 id = comprobanteDe(31, 1);
        const QStringList lines = storedLines(id, false);
        registro(31, 1, *s);
        Contabilizacion c(s->dm, s->cnt, s->ter);
        QVERIFY(c.abra());
        c.detalle().setValue(c.filas(Juego::Dec2649)[1], "CNDE_CUENTA", QStringLiteral("1105"));
        QVERIFY(!c.grabe());
        QCOMPARE(comprobanteDe(31, 1), id);
        QCOMPARE(storedLines(id, false), lines);
        QCOMPARE(db().scalar("select count(*) from CONTABILIZACION_DET where CNDE_CUENTA = '1105'").toInt(), 0);
    }

    // ---- two workstations ----

    // Two workstations post one month at once, each twice: every document gets one voucher with
    // its own number, the one that saved second is told and writes nothing, and the stored
    // balances equal their rebuild.
    void dosPuestosContabilizanElMes()
    {
        for (int id = 2; id <= 6; ++id)
            documento(31, id, QDate(2024, 4, id), "100", "19");
        TestInstallation::Session *puestos[2] = {s.get(), s2.get()};
        int avisos = 0;
        for (int pasada = 0; pasada < 2; ++pasada) {
            SinContabilizar la(s->dm, s->cnt), lb(s2->dm, s2->cnt);
            const QVector<Documento> filasA = la.lea(), filasB = lb.lea();
            QCOMPARE(filasB.size(), filasA.size());
            QCOMPARE(filasA.size(), pasada == 0 ? 6 : 0);
            for (int i = 0; i < filasA.size(); ++i) {
                // Both open the document's record; one of them saves first.
                TestInstallation::Session &primero = *puestos[i % 2];
                TestInstallation::Session &segundo = *puestos[1 - i % 2];
                registro(31, filasA[i].id, primero);
                Contabilizacion a(primero.dm, primero.cnt, primero.ter);
                QVERIFY(a.abra());
                registro(31, filasA[i].id, segundo);
                Contabilizacion b(segundo.dm, segundo.cnt, segundo.ter);
                QVERIFY(b.abra());
                QVERIFY(a.grabe());
                QVERIFY(!b.grabe());
                ++avisos;
            }
            // A row listed before another posted it is skipped with the same message.
            if (pasada == 0) {
                documento(31, 7, QDate(2024, 4, 20), "50");
                const Documento siete = fila(31, 7);
                QCOMPARE(contabilice(31, 7, *s), SinContabilizar::Resultado::Contabilizado);
                QCOMPARE(contabilice(31, 7, *s2), SinContabilizar::Resultado::YaContabilizado);
                ++avisos;
                Q_UNUSED(siete);
            }
        }
        const QString aviso = Contabilizacion::kYaContabilizado;
        QCOMPARE(s->prompter.errors().count(aviso) + s2->prompter.errors().count(aviso), avisos);
        QCOMPARE(db().scalar("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 31").toInt(), 7);
        QCOMPARE(db().scalar("select count(distinct ENCO_NUMERO) from COMPROBANTE_ENCABEZADO").toInt(), 7);
        QCOMPARE(db().scalar("select count(*) from (select ENCO_IDREF from COMPROBANTE_ENCABEZADO "
                             "group by ENCO_IDREF having count(*) > 1)").toInt(), 0);
        verifyBalancesAgainstLines(db());
    }

    // A workstation saving a document that another is saving at that moment waits for it, then
    // is told and writes nothing.
    void elSegundoEsperaYSeEntera()
    {
        auto s3 = inst->login("AUXILIAR", "Aux.2024");
        QVERIFY(s3->loggedIn);
        const qint64 idcnt = registro(31, 1, *s2);
        Contabilizacion b(s2->dm, s2->cnt, s2->ter);
        QVERIFY(b.abra());
        QString error;
        std::thread otro([&] {
            try {
                db::Connection &c = s3->dm.kontavo();
                db::Transaction tr(c);
                db::Statement lock(c, "select CNTB_ID from CONTABILIZACION where CNTB_ID = :ID with lock");
                lock.bindAll({{"ID", idcnt}});
                lock.open(tr);
                db::Row row;
                lock.fetch(row);
                lock.closeCursor();
                db::Statement genere(c, "execute procedure CONTABILIZA_PENDIENTE(:ID, 'OTRO')");
                genere.bindAll({{"ID", idcnt}});
                genere.execute(tr);
                QThread::msleep(1000);
                tr.commit();
            } catch (const db::DbError &e) {
                error = e.message();
            }
        });
        QThread::msleep(200); // the other holds the record by now
        QElapsedTimer t;
        t.start();
        const bool grabado = b.grabe();
        const qint64 esperado = t.elapsed();
        otro.join();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!grabado);
        QVERIFY(esperado >= 500);
        QCOMPARE(s2->prompter.errors(), QStringList{Contabilizacion::kYaContabilizado});
        QCOMPARE(db().scalar("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 31").toInt(), 1);
        QCOMPARE(db().scalar("select count(*) from COMPROBANTE_DETALLE").toInt(), 3);
    }

    // The database itself refuses a second voucher for one document.
    void unComprobantePorDocumento()
    {
        QCOMPARE(contabilice(31, 1, *s), SinContabilizar::Resultado::Contabilizado);
        QVERIFY_THROWS_EXCEPTION(
            db::DbError,
            db().exec("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
                      "ENCO_TIPOREF, ENCO_IDREF) values (999, 'CG', '01', '000999', '20240410', 31, 1)"));
        // Hand-typed vouchers stay out of it.
        for (int i = 0; i < 2; ++i)
            db().exec("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA) "
                      "values (:C, 'CG', '01', :N, '20240410')",
                      {{"C", 900 + i}, {"N", QStringLiteral("00090%1").arg(i)}});
    }
};

QTEST_GUILESS_MAIN(TestContabilizacion)
#include "tst_contabilizacion.moc"
