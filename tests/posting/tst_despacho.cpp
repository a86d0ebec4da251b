#include "fixture.h"

using namespace kontavo;
using namespace kontavo::testing;
using posting::Interfaz;

// From a listed document to its posting record: each type reaches its operation and its scheme,
// the choice of scheme, the errors of the posting procedures and the cash sales.
class TestDespacho : public QObject, public PostingFixture
{
    Q_OBJECT

    int elecciones = 0;
    int ventanas = 0;
    int elegida = 0;

    std::unique_ptr<SinContabilizar> lista()
    {
        auto l = std::make_unique<SinContabilizar>(s->dm, s->cnt);
        l->elija = [this](const QVector<Interfaz> &) {
            ++elecciones;
            return elegida;
        };
        l->abraVentana = [this] {
            ++ventanas;
            return false; // closed without saving: only what the operation wrote is checked
        };
        return l;
    }
    int registros() { return db().scalar("select count(*) from CONTABILIZACION").toInt(); }
    QStringList lineas()
    {
        QStringList out;
        for (const db::Row &r : db().select("select CNDE_CUENTA, CNDE_DEBITOS, CNDE_CREDITOS from CONTABILIZACION_DET "
                                            "order by CNDE_ITEM")
                                    .rows)
            out << r[0].toString() + u' ' + amount(r[1]) + u' ' + amount(r[2]);
        return out;
    }

private slots:
    void initTestCase() { setUpPosting(); }
    void init()
    {
        defaults();
        limpie();
        elecciones = ventanas = elegida = 0;
    }
    void cleanupTestCase() { s.reset(); }

    // Every posted type: its document reaches its own operation and procedure, its scheme is
    // found by type and prefix (banks also by account, payroll its first scheme) and the record
    // holds the scheme's lines; the window is opened on the document.
    void cadaTipoLlegaASuOperacion_data()
    {
        QTest::addColumn<int>("tipo");
        for (const posting::Operacion &op : posting::operaciones())
            QTest::newRow(op.operacion) << op.tipo;
    }
    void cadaTipoLlegaASuOperacion()
    {
        QFETCH(int, tipo);
        documento(tipo, 500, QDate(2024, 4, 10), "1000", "190");
        interfaz(tipo, 1, venta());
        if (tipo >= 71 && tipo <= 77) // another bank account's scheme on the same prefix is not asked
            interfaz(tipo, 2, venta(), QStringLiteral("A1"), 8);
        if (tipo == posting::kNomina) // payroll takes its first scheme without asking
            interfaz(tipo, 2, {QStringLiteral("TOTAL 529595 D")}, QStringLiteral("0000"));
        auto l = lista();
        const auto resultado = l->contabilice(fila(tipo, 500));
        QCOMPARE(prompter().log.join(u'|'), QString());
        QCOMPARE(resultado, SinContabilizar::Resultado::NoGrabado);
        QCOMPARE(elecciones, 0);
        QCOMPARE(ventanas, 1);
        QCOMPARE(documento_contabilizar(s->dm).tipo, tipo);
        QCOMPARE(documento_contabilizar(s->dm).id, qint64(500));
        QCOMPARE(lineas(), (QStringList{"130505 1190.00 0.00", "413595 0.00 1000.00", "240805 0.00 190.00"}));
        QCOMPARE(prompter().log, QStringList());
    }

    // Types posting does not know are left alone.
    void tiposSinOperacionNoSeContabilizan_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::newRow("recibo provisional") << 65;
        QTest::newRow("puntos de redención") << 81;
    }
    void tiposSinOperacionNoSeContabilizan()
    {
        QFETCH(int, tipo);
        auto l = lista();
        QCOMPARE(l->contabilice(fila(tipo, 1)), SinContabilizar::Resultado::NoAplica);
        QCOMPARE(ventanas + elecciones + registros(), 0);
        QCOMPARE(prompter().log, QStringList());
    }

    // None, one or two schemes for the type and prefix.
    void eleccionDeInterfaz_data()
    {
        QTest::addColumn<int>("esquemas");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<int>("preguntas");
        QTest::addColumn<int>("registrosEsperados");
        QTest::addColumn<QStringList>("mensajes");
        const QStringList none{"error: No se han definido interfaces para el documento."};
        QTest::newRow("ninguna") << 0 << 0 << 0 << 0 << none;
        QTest::newRow("una, sin preguntar") << 1 << 0 << 0 << 1 << QStringList();
        QTest::newRow("dos, la segunda") << 2 << 1 << 1 << 1 << QStringList();
        QTest::newRow("dos, cancelada") << 2 << -1 << 1 << 0 << QStringList();
    }
    void eleccionDeInterfaz()
    {
        QFETCH(int, esquemas);
        QFETCH(int, respuesta);
        QFETCH(int, preguntas);
        QFETCH(int, registrosEsperados);
        QFETCH(QStringList, mensajes);
        documento(21, 7, QDate(2024, 4, 3), "500");
        for (int i = 1; i <= esquemas; ++i)
            interfaz(21, i, {QStringLiteral("SUBTOTAL 529595 D"), QStringLiteral("TOTAL ") + (i == 2 ? "250505" : "220505") + " C"});
        elegida = respuesta;
        auto l = lista();
        l->contabilice(fila(21, 7, QDate(2024, 4, 3)));
        QCOMPARE(elecciones, preguntas);
        QCOMPARE(registros(), registrosEsperados);
        QCOMPARE(ventanas, registrosEsperados);
        QCOMPARE(prompter().log.join(u'|'), mensajes.join(u'|'));
        if (respuesta == 1)
            QVERIFY(lineas().contains("250505 0.00 500.00"));
    }

    // The procedures' errors are listed as code:text and the window still opens on the record;
    // a new posting replaces the earlier errors.
    void erroresListadosYVentanaAbierta()
    {
        documento(31, 9, QDate(2024, 4, 5), "1000", "190");
        interfaz(31, 1, {QStringLiteral("TOTAL 130505 D"), QStringLiteral("SUBTOTAL 999999 C"),
                         QStringLiteral("IVA 240805 C")});
        auto l = lista();
        QCOMPARE(l->contabilice(fila(31, 9)), SinContabilizar::Resultado::NoGrabado);
        QCOMPARE(ventanas, 1);
        QCOMPARE(prompter().errors(),
                 QStringList{"Se presentaron los siguientes errores en la contabilización: "
                             "1:La cuenta 999999 no existe o no acepta movimientos. "});
        db().exec("update INTERFAZ_LINEAS set CUEN_COD = '413595' where CUEN_COD = '999999'");
        prompter().log.clear();
        l->contabilice(fila(31, 9));
        QCOMPARE(prompter().log, QStringList());
        QCOMPARE(db().scalar("select count(*) from ERRORES").toInt(), 0);
        QCOMPARE(registros(), 1);
    }

    // A cash sale posts on line only when the invoicing setting says so.
    void facturaDeContado_data()
    {
        QTest::addColumn<QString>("enLinea");
        QTest::addColumn<bool>("registro");
        QTest::newRow("activado") << "SI" << true;
        QTest::newRow("desactivado") << "NO" << false;
    }
    void facturaDeContado()
    {
        QFETCH(QString, enLinea);
        QFETCH(bool, registro);
        setting("CONTABILIZAR EN LINEA LAS FACTURAS DE VENTA Y DEVOLUCIONES DE CONTADO", enLinea);
        db().exec("insert into AUTORIZACIONES (PREF_PRE, AUTO_CONTADO) values ('CO', 'S')");
        documento(31, 11, QDate(2024, 4, 6), "100", "19", "0", QStringLiteral("CO"));
        interfaz(31, 1, venta(), QStringLiteral("CO"));
        posting::Tfdmfact fact(s->dm);
        documento_contabilizar(s->dm).revisar = true;
        const qint64 id = fact.contabilice_factura(11, 1, QDate(2024, 4, 6));
        QCOMPARE(id != 0, registro);
        QCOMPARE(registros(), registro ? 1 : 0);
        if (!registro)
            QVERIFY(!documento_contabilizar(s->dm).revisar);
    }

    // The list: cash documents only on request, annulled never, posted ones gone; nothing in
    // "Ajustes".
    void listaDelMes()
    {
        db().exec("insert into AUTORIZACIONES (PREF_PRE, AUTO_CONTADO) values ('CO', 'S')");
        documento(31, 1, QDate(2024, 4, 2), "100");
        documento(31, 2, QDate(2024, 4, 3), "100", "0", "0", QStringLiteral("CO"));
        documento(62, 3, QDate(2024, 4, 4), "100");
        documento(62, 4, QDate(2024, 5, 1), "100");
        documento(62, 5, QDate(2024, 4, 9), "100");
        db().exec("update EGRESOS set EGRE_ANULADO = 'S' where EGRE_ID = 5");
        SinContabilizar l(s->dm, s->cnt);
        const auto ids = [&] {
            QList<qint64> out;
            for (const Documento &d : l.lea())
                out << d.id;
            return out;
        };
        QCOMPARE(ids(), (QList<qint64>{1, 3}));
        l.contado = true;
        QCOMPARE(ids(), (QList<qint64>{1, 2, 3}));
        QCOMPARE(l.lea().first().tipo, QStringLiteral("Factura"));
        s->cnt.setPeriod("2024", 12);
        QVERIFY(l.lea().isEmpty());
        QString sql;
        QVariantHash params;
        QVERIFY(!l.consulta(&sql, &params));
    }
};

QTEST_GUILESS_MAIN(TestDespacho)
#include "tst_despacho.moc"
