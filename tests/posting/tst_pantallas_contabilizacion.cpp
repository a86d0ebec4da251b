#include "fixture.h"

#include "app/forms/keybar.h"
#include "app/forms/recordsmodel.h"
#include "app/grid/datagrid.h"
#include "app/ui/screens.h"
#include "posting/screens/contabilizacion.h"
#include "posting/screens/interfaz.h"
#include "posting/screens/sincontabilizar.h"

#include <QMdiArea>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

using namespace kontavo;
using namespace kontavo::testing;
using posting::Tfcontabilizacion;
using posting::Tfsincontabilizar;

// The posting screens driven through their keys: the list posts its marked rows and reads
// itself again once, the posting window saves by itself when not reviewed, and the scheme
// chooser answers its keys.
class TestPantallasContabilizacion : public QObject, public PostingFixture
{
    Q_OBJECT

    QMdiArea mdi;
    ScreenRegistry registry;
    std::unique_ptr<ScreenContext> context;

private slots:
    void initTestCase()
    {
        setUpPosting();
        context = std::make_unique<ScreenContext>(ScreenContext{s->dm, s->cnt, s->ter, mdi, registry, {}});
    }
    void init()
    {
        defaults();
        limpie();
        for (int id = 1; id <= 3; ++id)
            documento(31, id, QDate(2024, 4, id), "100", "19");
        interfaz(31, 1, venta());
    }
    void cleanupTestCase()
    {
        context.reset();
        s.reset();
    }

    // Three marked rows open the posting window three times and read the list once at the end.
    void marcadosTresVentanasUnaCarga()
    {
        Tfsincontabilizar w(*context);
        QCOMPARE(w.filas()->rowCount(), 3);
        int ventanas = 0;
        w.modelo().abraVentana = [&] {
            ++ventanas;
            return ventana(*s);
        };
        w.grilla()->view()->selectAll();
        const int antes = w.cargas();
        w.contabiliceMarcados();
        QCOMPARE(ventanas, 3);
        QCOMPARE(w.cargas(), antes + 1);
        QCOMPARE(w.filas()->rowCount(), 0);
        QCOMPARE(db().scalar("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 31").toInt(), 3);
    }

    // F2 posts the current row; in "Ajustes" there is no list to post from.
    void f2YAjustes()
    {
        Tfsincontabilizar w(*context);
        w.modelo().abraVentana = [&] { return ventana(*s); };
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.grilla()->setCurrentRow(1);
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(w.filas()->rowCount(), 2);
        s->cnt.setPeriod("2024", 12);
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(w.filas()->rowCount(), 0);
        s->cnt.setPeriod("2024", 3);
    }

    // The window saves by itself once shown when the review flag is lowered: one attempt; a
    // refused one leaves the window open to the user with the timer stopped.
    void grabacionAutomatica_data()
    {
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<bool>("grabado");
        QTest::newRow("éxito") << "413595" << true;
        QTest::newRow("rechazo") << "1105" << false;
    }
    void grabacionAutomatica()
    {
        QFETCH(QString, cuenta);
        QFETCH(bool, grabado);
        posting::contabilice(s->dm, *posting::operacion_de_tipo(31), 1, 1, QDate(2024, 4, 1));
        db().exec("update CONTABILIZACION_DET set CNDE_CUENTA = :C where CNDE_ITEM = 2", {{"C", cuenta}});
        documento_contabilizar(s->dm) = {31, 1, false, false};
        Tfcontabilizacion w(*context);
        QVERIFY(w.abra());
        QCOMPARE(w.totalDebitos(), QStringLiteral("119.00"));
        w.show();
        QTRY_VERIFY(!w.temporizador()->isActive());
        QTest::qWait(60);
        QCOMPARE(w.result() == QDialog::Accepted, grabado);
        QCOMPARE(comprobanteDe(31, 1) != 0, grabado);
        QCOMPARE(prompter().errors().size(), grabado ? 0 : 1);
        QVERIFY(!w.teclas()->button(Qt::Key_F9)->isEnabled());
    }

    // The chooser: Enter takes the current row; Esc cancels.
    void elegirInterfaz()
    {
        const QVector<posting::Interfaz> dos{{1, QStringLiteral("Ventas")}, {2, QStringLiteral("Ventas exentas")}};
        posting::Tfinterfaz elige(dos);
        elige.show();
        QVERIFY(QTest::qWaitForWindowActive(&elige));
        elige.tabla()->selectRow(1);
        QTest::keyClick(elige.tabla(), Qt::Key_F2);
        QCOMPARE(elige.result(), int(QDialog::Accepted));
        QCOMPARE(elige.elegida(), 1);
        posting::Tfinterfaz cancela(dos);
        cancela.show();
        QVERIFY(QTest::qWaitForWindowActive(&cancela));
        QTest::keyClick(cancela.tabla(), Qt::Key_Escape);
        QCOMPARE(cancela.result(), int(QDialog::Rejected));
        QCOMPARE(cancela.elegida(), -1);
    }
};

QTEST_MAIN(TestPantallasContabilizacion)
#include "tst_pantallas_contabilizacion.moc"
