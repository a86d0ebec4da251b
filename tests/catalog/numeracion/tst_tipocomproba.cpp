#include "app/grid/datagrid.h"
#include "app/grid/gridview.h"
#include "catalog/numeracion/tipocomproba.h"
#include "catalog/screens.h"
#include "shellfixture.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace kontavo;
using namespace kontavo::testing;
using kontavo::catalog::Tftipocomproba;

// "Registro de tipos de comprobante" on the demo installation, driven by keys: a new type with
// its prefixes and changed running numbers saved in one batch on F2, or all dropped with Esc.
class TestTipoComproba : public QObject
{
    Q_OBJECT

    ShellDemo m_demo;

    Tftipocomproba *open(Shell &s)
    {
        catalog::registerNumeracionScreens(s.window->screens());
        QAction *a = menuEntry(s.window.get(), "&Herramientas|&Numeración");
        if (!a || !a->isEnabled())
            return nullptr;
        a->trigger();
        const QList<QMdiSubWindow *> docs = s.documents();
        return docs.isEmpty() ? nullptr : qobject_cast<Tftipocomproba *>(docs.first()->widget());
    }
    static QTableView *view(DataGrid *grid) { return grid->view(); }
    // Types a cell of the current row: the column is reached with Home and Right, the first key
    // opens the editor, Ctrl+A replaces what it held, Enter keeps it.
    static void typeCell(QTableView *v, int visualColumn, const QString &text)
    {
        v->setFocus();
        QTest::keyClick(v, Qt::Key_Home);
        for (int i = 0; i < visualColumn; ++i)
            QTest::keyClick(v, Qt::Key_Right);
        QTest::keyClicks(v, text.left(1));
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor != v);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        v->setFocus();
    }
    db::Connection &company(Shell &s) { return s.dm.kontavo(); }
    int count(Shell &s, const QString &sql) { return company(s).scalar(sql).toInt(); }

private slots:
    void initTestCase() { m_demo.create(); }
    void cleanupTestCase() { m_demo.clearPool(); }

    void accessOption60_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("opens");
        QTest::newRow("administrator") << "ADMIN" << true;
        QTest::newRow("no option 60") << "CONTADOR" << false;
    }
    void accessOption60()
    {
        QFETCH(QString, user);
        QFETCH(bool, opens);
        auto s = m_demo.loggedIn(user);
        QVERIFY(s && s->window->hasSession());
        Tftipocomproba *screen = open(*s);
        QCOMPARE(screen != nullptr, opens);
        QCOMPARE(s->prompter->errors(), opens ? QStringList() : QStringList{kRefused});
        if (screen) {
            // The demo's types, in code order, with the first one's prefixes below.
            QCOMPARE(screen->master()->value(0, "TICO_COD").toString(), QStringLiteral("AJ"));
            QVERIFY(screen->currentDetail());
            QCOMPARE(screen->currentDetail()->rowCount(), 1);
        }
    }

    // F2 stores the new type with its prefixes and the edited running number in one batch;
    // Esc leaves the database as it was. A refused running number keeps everything on screen.
    void batchSaveAndEsc_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("type");    // a new type, typed in lower case
        QTest::addColumn<QString>("running"); // typed over the demo "RC 01" running number
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("error");
        QTest::newRow("F2 saves all") << int(Qt::Key_F2) << "n1"
                                      << "57" << true << "";
        QTest::newRow("Esc drops all") << int(Qt::Key_Escape) << "n2"
                                       << "58" << false << "";
        QTest::newRow("F2 with seven digits refused")
            << int(Qt::Key_F2) << "n3"
            << "1000000" << false
            << "El número actual del prefijo 01 debe tener de uno a seis "
               "dígitos, sin espacios.";
    }
    void batchSaveAndEsc()
    {
        QFETCH(int, key);
        QFETCH(QString, type);
        QFETCH(QString, running);
        QFETCH(bool, stored);
        QFETCH(QString, error);
        auto s = m_demo.loggedIn("ADMIN");
        QVERIFY(s && s->window->hasSession());
        const QString code = type.toUpper();
        const QString receiptsBefore =
            company(*s)
                .scalar("select PREF_NUMERO from PREFIJOS_CONTA where TICO_COD = 'RC' and PRCO_PREF = '01'")
                .toString();
        Tftipocomproba *screen = open(*s);
        QVERIFY(screen);
        QTableView *types = view(screen->masterGrid());
        QTableView *prefixes = view(screen->detailGrid());

        // A new type at the end: Down past the last row starts it.
        types->setFocus();
        QTest::keyClick(types, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(types, Qt::Key_Down);
        const int newType = screen->master()->rowCount() - 1;
        QCOMPARE(screen->masterGrid()->currentRow(), newType);
        typeCell(types, 0, type);
        typeCell(types, 1, "NOTAS DEBITO");
        // Its two prefixes, F12 to the grid below; the second one left without a code.
        QTest::keyClick(types, Qt::Key_F12);
        QVERIFY(prefixes->hasFocus());
        QTest::keyClick(prefixes, Qt::Key_Insert);
        typeCell(prefixes, 0, "b1");
        QTest::keyClick(prefixes, Qt::Key_Insert);
        // The demo's receipts: a new running number for prefix 01.
        int receipts = -1;
        for (int r = 0; r < screen->master()->rowCount(); ++r)
            if (screen->master()->value(r, "TICO_COD").toString() == "RC")
                receipts = r;
        QVERIFY(receipts >= 0);
        screen->masterGrid()->setCurrentRow(receipts);
        QCOMPARE(screen->currentDetail()->value(0, "PRCO_PREF").toString(), QStringLiteral("01"));
        screen->detailGrid()->setCurrentRow(0);
        typeCell(prefixes, 2, running);

        s->prompter->log.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(s->prompter->errors(), error.isEmpty() ? QStringList() : QStringList{error});
        QCOMPARE(count(*s, "select count(*) from TIPO_COMPROBANTE where TICO_COD = '" + code + "'"),
                 stored ? 1 : 0);
        QCOMPARE(count(*s, "select count(*) from PREFIJOS_CONTA where TICO_COD = '" + code + "'"),
                 stored ? 1 : 0);
        if (stored) {
            const db::QueryResult r = company(*s).select(
                "select PRCO_PREF, PRCO_AUTO, PREF_NUMERO, PRCO_ACTIVO, PRCO_USUARIO, TICO_FORMATO "
                "from PREFIJOS_CONTA join TIPO_COMPROBANTE using (TICO_COD) where TICO_COD = :T",
                {{"T", code}});
            QCOMPARE(r.rows[0][0].toString(), QStringLiteral("B1"));
            QCOMPARE(r.rows[0][1].toString(), QStringLiteral("N"));
            QCOMPARE(r.rows[0][2].toString(), QStringLiteral("000001"));
            QCOMPARE(r.rows[0][3].toString(), QStringLiteral("S"));
            QCOMPARE(r.rows[0][4].toString(), QStringLiteral("ADMIN"));
            QCOMPARE(r.rows[0][5].toString(), QStringLiteral("N"));
        }
        QCOMPARE(
            company(*s)
                .scalar("select PREF_NUMERO from PREFIJOS_CONTA where TICO_COD = 'RC' and PRCO_PREF = '01'")
                .toString(),
            stored ? running.rightJustified(6, '0') : receiptsBefore);
        // Saved or dropped, the screen closes; refused, it stays with every row as typed.
        QCOMPARE(s->documents().size(), error.isEmpty() ? 0 : 1);
        if (!error.isEmpty()) {
            QCOMPARE(screen->master()->value(newType, "TICO_COD").toString(), code);
            QVERIFY(screen->master()->hasPendingChanges());
            // Esc drops it all.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTRY_COMPARE(s->documents().size(), 0);
            QCOMPARE(count(*s, "select count(*) from TIPO_COMPROBANTE where TICO_COD = '" + code + "'"), 0);
        }
    }

    // F8 is shown only for a type with a format of its own, and stays quiet while the format
    // designer is not installed.
    void formatKeyFollowsTheType()
    {
        auto s = m_demo.loggedIn("ADMIN");
        QVERIFY(s && s->window->hasSession());
        Tftipocomproba *screen = open(*s);
        QVERIFY(screen);
        QPushButton *f8 = screen->keys()->button(Qt::Key_F8);
        QVERIFY(f8);
        for (int r = 0; r < screen->master()->rowCount(); ++r) {
            screen->masterGrid()->setCurrentRow(r);
            const bool own = screen->master()->value(r, "TICO_FORMATO").toString() == "S";
            QCOMPARE(f8->isVisibleTo(screen), own);
            QVERIFY(!f8->isEnabled());
        }
        QCOMPARE(f8->text(), QStringLiteral("F8:Formato"));
        // Once the designer is there, F8 hands it the selected prefix.
        QString opened;
        s->window->screens().registerScreen(Tftipocomproba::kDisenoFormato,
                                            [&](ScreenContext &c) -> QWidget * {
                                                opened = c.code;
                                                return nullptr;
                                            });
        for (int r = 0; r < screen->master()->rowCount(); ++r)
            if (screen->master()->value(r, "TICO_COD").toString() == "CE")
                screen->masterGrid()->setCurrentRow(r);
        QVERIFY(f8->isEnabled());
        screen->detailGrid()->setCurrentRow(0);
        QTest::keyClick(view(screen->masterGrid()), Qt::Key_F8);
        QCOMPARE(opened, QStringLiteral("01"));
    }
};

QTEST_MAIN(TestTipoComproba)
#include "tst_tipocomproba.moc"
