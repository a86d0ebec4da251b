// The fixed-asset screens on the demo company, from the keyboard: the list from the left bar, a
// new asset with its group and accounts, its centre shares and an impairment test from the
// modify screen, and voucher entry's asset box choosing from the list.
#include "app/core/textutil.h"
#include "app/db/clientdataset.h"
#include "app/grid/datagrid.h"
#include "assets/model/columnas.h"
#include "assets/screens.h"
#include "assets/screens/activos.h"
#include "assets/model/centros.h"
#include "assets/model/deterioro.h"
#include "catalog/numeracion/numerador.h"
#include "assets/screens/centrosactivo.h"
#include "assets/screens/fichaactivo.h"
#include "assets/screens/valactivo.h"
#include "catalog/screens.h"
#include "shellfixture.h"
#include "vouchers/model/lineasmodel.h"
#include "vouchers/screens.h"
#include "vouchers/screens/movimiento.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace kontavo;
using namespace kontavo::testing;

// The slots share one logged-in shell and the demo company's database. Rows stored in one slot,
// such as MOL-002 and the van's earlier test, stay for the slots after it.
class TestPantallasActivos : public QObject
{
    Q_OBJECT

    ShellDemo demo;
    // Created in initTestCase and reset in cleanupTestCase, so the shell is destroyed before demo.
    std::unique_ptr<Shell> s;

    // Returns null when no subwindow is active or it holds another kind of screen. The tests
    // compare the result with null to tell that a screen has closed.
    template <class T> T *active()
    {
        QMdiSubWindow *sub = s->mdi()->activeSubWindow();
        return sub ? qobject_cast<T *>(sub->widget()) : nullptr;
    }
    // Keys always go to whatever has focus at that moment, so key presses follow the focus changes
    // the screens make.
    static QWidget *focus() { return QApplication::focusWidget(); }
    // Each key to the widget that has the keyboard then (a cell's editor opens on the first).
    static void type(const QString &text)
    {
        // The focus widget is looked up again for every character, not once for the whole string.
        for (QChar c : text)
            QTest::keyClicks(focus(), QString(c));
    }
    static void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focus(), Qt::Key(k), m); }
    // Enter until the box has the keyboard, then types into it and leaves it with Enter.
    void fill(QWidget *screen, const QString &name, const QString &text)
    {
        // findChild matches by object name, so the col constants passed here double as the object
        // names of the boxes.
        QWidget *target = screen->findChild<QWidget *>(name);
        QVERIFY(target);
        // At most 30 presses, so a box that Enter never reaches fails the QCOMPARE instead of
        // looping forever.
        for (int i = 0; i < 30 && focus() != target; ++i)
            key(Qt::Key_Return);
        QCOMPARE(focus(), target);
        // Ctrl+A selects what the box already holds, so the typed text replaces it.
        key(Qt::Key_A, Qt::ControlModifier);
        type(text);
        key(Qt::Key_Return);
    }
    QString scalar(const QString &sql)
    {
        // Reads through the installer's connection to DEMO and trims the text, so comparisons
        // ignore surrounding blanks.
        return demo.installer().openCompany("DEMO")->scalar(sql).toString().trimmed();
    }

private slots:
    // Runs once before the slots: creates the demo company, sets its start years and the first
    // window, logs in ADMIN and registers the catalog, voucher and asset screens.
    void initTestCase()
    {
        demo.create();
        demo.setConfig("ANO DE INICIO", "2020");
        demo.setConfig("ANO BALANCE DE APERTURA NIIF", "2020");
        demo.setConfig("MOSTRAR VENTANAS 2649 O NIIF INICIALMENTE AL REGISTRAR COMPROBANTES Y HACER CONSULTAS", "2649");
        s = demo.loggedIn("ADMIN");
        QVERIFY(s);
        catalog::registerScreens(s->window->screens());
        vouchers::registerScreens(s->window->screens());
        assets::registerScreens(s->window->screens());
        s->cnt.setPeriod("2024", 3);
    }
    void cleanupTestCase() { s.reset(); }

    void anAssetIsRegisteredSharedAndTestedFromTheKeyboard()
    {
        // findButton finds the left bar's entry by its text, mnemonic ampersand included.
        QPushButton *left = findButton(s->window.get(), "&Activos fijos");
        QVERIFY(left && left->isEnabled());
        left->click();
        auto *list = active<assets::Tfactivos>();
        QVERIFY(list);
        QCOMPARE(list->rows().rowCount(), 9); // the roaster's assets
        // The list's F7, F6, F8 and F9 buttons must all be enabled for ADMIN.
        for (int k : {Qt::Key_F7, Qt::Key_F6, Qt::Key_F8, Qt::Key_F9})
            QVERIFY(list->keyButton(k)->isEnabled());

        // F5: a new grinder in "Maquinaria y equipo", with its accounts.
        QTest::keyClick(list, Qt::Key_F5);
        auto *form = active<assets::Tfnvoactivo>();
        QVERIFY(form);
        // QTRY is needed because focus reaches the code box only after the new screen has shown.
        QTRY_COMPARE(focus(), form->edit(col::ACFJ_COD));
        type("MOL-002");
        fill(form, col::ACFJ_DESC, "Molino de repuesto");
        // The group is a combo chosen with arrow keys, so Enter is pressed until it has focus
        // instead of calling fill, which would select all and type.
        for (int i = 0; i < 30 && focus() != form->grupo(); ++i)
            key(Qt::Key_Return);
        QCOMPARE(focus(), form->grupo());
        key(Qt::Key_Down);
        key(Qt::Key_Down); // 2 - Maquinaria y equipo
        // Choosing group 2 copies its lives into the record: 120 months for the 2649 book and 144
        // for NIIF.
        QCOMPARE(form->ficha().valor(col::ACGR_ID).toInt(), 2);
        QCOMPARE(form->ficha().valor(col::ACFJ_MESDEP).toInt(), 120);
        QCOMPARE(form->ficha().valor(col::ACFJ_DEPNIIF).toInt(), 144);
        fill(form, col::ACFJ_CTACONTA, "152005");
        // The label named after the field plus _nombre shows the account's name once a known
        // account is entered.
        QVERIFY(!form->findChild<QLabel *>(QString(col::ACFJ_CTACONTA) + "_nombre")->text().isEmpty());
        fill(form, col::ACFJ_CTADEPD, "516010");
        fill(form, col::ACFJ_CTADEPC, "159210");
        key(Qt::Key_PageDown, Qt::ControlModifier); // the "NIIF" tab
        QCOMPARE(form->tabs()->tabText(form->tabs()->currentIndex()), QString("NIIF"));
        fill(form, col::ACFJ_CTANIIF, "152005");
        fill(form, col::ACFJ_CTADETERD, "516099");
        fill(form, col::ACFJ_CTADETERC, "159705");
        // F2 stores. The closed screen is the sign of success, and if it stays open the prompter's
        // log becomes the failure message.
        key(Qt::Key_F2);
        QVERIFY2(!active<assets::Tfnvoactivo>(), qPrintable(s->prompter->log.join(" | ")));
        // One concatenation checks the description, both lives and the impairment credit account
        // at once.
        QCOMPARE(scalar("select ACFJ_DESC || ACFJ_MESDEP || ACFJ_DEPNIIF || ACFJ_CTADETERC from ACTIVOS_FIJOS "
                        "where ACFJ_COD = 'MOL-002'"),
                 QString("Molino de repuesto120144159705"));

        // F4 on it, F5 its centres: 60 and 40.
        QTRY_COMPARE(active<assets::Tfactivos>(), list);
        list->locate("MOL-002");
        QTest::keyClick(list, Qt::Key_F4);
        auto *edit = active<assets::Tfedtactivo>();
        QVERIFY(edit);
        QCOMPARE(edit->edit(col::ACFJ_DESC)->text(), QString("Molino de repuesto"));
        // F5 on the modify screen shows the centres panel with the keyboard on its grid.
        QTest::keyClick(edit, Qt::Key_F5);
        QVERIFY(edit->centros()->isVisible());
        QCOMPARE(focus(), edit->centros()->grid()->view());
        // The panel starts with a share of its own; Down on the last row starts another.
        db::ClientDataSet *shares = edit->centros()->centros().filas();
        QCOMPARE(shares->rowCount(), 1);
        key(Qt::Key_Down);
        QCOMPARE(shares->rowCount(), 2);
        QCOMPARE(shares->value(1, col::ACCE_ITEM).toInt(), 2);
        // Writes a share straight into the dataset instead of typing, always under project PROD,
        // with the percentage as Money.
        auto share = [shares](int row, const char *centre, const char *percent) {
            shares->setValue(row, col::ACCE_PROY, QStringLiteral("PROD"));
            shares->setValue(row, col::ACCE_CENTRO, QString::fromLatin1(centre));
            shares->setValue(row, col::ACCE_PORC, QVariant::fromValue(*Money::parse(QString::fromLatin1(percent))));
        };
        share(0, "02", "60");
        share(1, "01", "39.99");
        key(Qt::Key_F2); // 99.99: refused, the panel stays with what was typed
        QVERIFY(edit->centros()->isVisible());
        // The last error is the message of the refused F2.
        QVERIFY(s->prompter->errors().last().startsWith("Los porcentajes de los centros deben sumar 100."));
        // With 60 and 40 the shares add up to exactly 100, so the next F2 stores them and hides
        // the panel.
        share(1, "01", "40");
        key(Qt::Key_F2);
        QVERIFY2(!edit->centros()->isVisible(), qPrintable(s->prompter->log.join(" | ")));
        // The integer cast drops the decimals. Rows are ordered by item, giving item, project,
        // centre and percent as 1 PROD 02 60, then 2 PROD 01 40.
        QCOMPARE(scalar("select list(ACCE_ITEM || ACCE_PROY || ACCE_CENTRO || cast(ACCE_PORC as integer), ',') "
                        "from (select * from ACTIVOS_CENTROS where ACFJ_COD = 'MOL-002' order by ACCE_ITEM)"),
                 QString("1PROD0260,2PROD0140"));

        // F7: an impairment test, stored with F2.
        QTest::keyClick(edit, Qt::Key_F7);
        auto *test = active<assets::Tfvalactivo>();
        QVERIFY(test);
        // Only the day is typed; the rest of the date 20240415 comes from the screen.
        QTRY_COMPARE(focus(), test->dia());
        type("15");
        key(Qt::Key_Return);
        QCOMPARE(test->prueba().fecha(), QString("20240415"));
        fill(test, "prventa", "2500000");
        // With only the sale price entered, the shown recoverable amount equals it, grouped with
        // dots and a decimal comma.
        QCOMPARE(test->resultado("recuperable")->text(), QString("2.500.000,00"));
        for (int i = 0; i < 30 && focus() != test->tipo(); ++i)
            key(Qt::Key_Return);
        QVERIFY(!test->prueba().numerador().tipo().isEmpty()); // entering the type proposes the first
        key(Qt::Key_F2);
        QVERIFY2(!active<assets::Tfvalactivo>(), qPrintable(s->prompter->log.join(" | ")));
        QCOMPARE(scalar("select ACFV_FECHA || ' ' || ACFV_VRRECUP from ACTIVOS_FIJOS_VALOR where ACFJ_COD = 'MOL-002'"),
                 QString("20240415 2500000.00"));
        QTRY_VERIFY(!active<assets::Tfvalactivo>());
        // The edit screen is activated again so the Escape presses close it first and then the
        // list.
        s->mdi()->setActiveSubWindow(edit->subWindow());
        QTRY_COMPARE(active<assets::Tfedtactivo>(), edit);
        key(Qt::Key_Escape);
        QTRY_VERIFY(!active<assets::Tfedtactivo>());
        QTRY_COMPARE(active<assets::Tfactivos>(), list);
        key(Qt::Key_Escape);
        QTRY_VERIFY(!active<assets::Tfactivos>());
    }

    void voucherEntryChoosesAnAssetFromTheList()
    {
        // Ctrl+B on the main window opens voucher entry.
        QTest::keyClick(s->window.get(), Qt::Key_B, Qt::ControlModifier);
        auto *w = active<vouchers::Tfmovimiento>();
        QVERIFY(w);
        QTRY_VERIFY(w->isAncestorOf(focus()));
        QTableView *grid = w->grid(w->juegoVisible())->view();
        for (int i = 0; i < 20 && focus() != grid; ++i)
            key(Qt::Key_Return);
        QCOMPARE(focus(), grid);
        // Enter moves cell by cell toward the account column, with at most 12 presses.
        for (int i = 0; i < 12 && grid->currentIndex().column() < vouchers::LineasModel::Cuenta; ++i)
            key(Qt::Key_Return);
        QCOMPARE(grid->currentIndex().column(), int(vouchers::LineasModel::Cuenta));
        type("152805"); // computers, an asset account
        key(Qt::Key_Return);
        // An asset account makes the asset box appear. The failure message adds the log, the focus
        // widget's name and the account stored on the line.
        QTRY_VERIFY2(w->cajaArticulo()->isVisible(),
                     qPrintable(s->prompter->log.join(" | ") + " focus " + focus()->objectName() + " account " +
                                w->comprobante().linea(vouchers::Juego::Dec2649, 0, "CUEN_COD").toString()));
        QCOMPARE(focus()->objectName(), QString("articulo"));
        // The checks after F9 rely on key() returning only after the modal choice list has closed,
        // so the list is driven from timers that fire inside its modal loop.
        bool hidden = false, driven = false;
        // Looks for a modal widget holding a Tfactivos, retrying every 50 ms up to 100 times. Once
        // found, it records whether the edit buttons are hidden and picks COM-001 with Enter.
        std::function<void(int)> drive = [&](int triesLeft) {
            QWidget *modal = QApplication::activeModalWidget();
            auto *choice = modal ? modal->findChild<assets::Tfactivos *>() : nullptr;
            if (!choice) {
                if (triesLeft > 0)
                    QTimer::singleShot(50, this, [&drive, triesLeft] { drive(triesLeft - 1); });
                return;
            }
            driven = true;
            hidden = choice->keyButton(Qt::Key_F5)->isHidden() && choice->keyButton(Qt::Key_F4)->isHidden() &&
                     choice->keyButton(Qt::Key_F3)->isHidden() && choice->keyButton(Qt::Key_F7)->isHidden() &&
                     choice->keyButton(Qt::Key_F6)->isHidden();
            choice->locate("COM-001");
            QTest::keyClick(choice->grid()->view(), Qt::Key_Return);
        };
        // The first try comes 50 ms after this point, once F9 has opened the choice.
        QTimer::singleShot(50, this, [&drive] { drive(100); });
        key(Qt::Key_F9);
        QVERIFY(driven);
        QVERIFY(hidden);
        QCOMPARE(w->findChild<QLineEdit *>("articulo")->text(), QString("COM-001"));
        // Choosing from the box leaves activo_seleccionado empty.
        QCOMPARE(s->cnt.activo_seleccionado, QString());
        // Two yes answers are queued for the prompter before the voucher window closes.
        s->prompter->answers = {true, true};
        w->subWindow()->close();
    }

    // The screens as the documentation shows them (KONTAVO_CAPTURA_ACTIVOS keeps the pictures):
    // the list, both tabs of the roaster's record and an impairment test of the van.
    void pictures()
    {
        // Pictures go to a temporary folder that is removed at the end, unless
        // KONTAVO_CAPTURA_ACTIVOS names another.
        QTemporaryDir scratch;
        const QString folder = qEnvironmentVariable("KONTAVO_CAPTURA_ACTIVOS", scratch.path());
        s->prompter->answers = {true, true, true, true};
        // All windows are closed first, with four yes answers queued for any questions, so the
        // pictures show only these screens.
        s->mdi()->closeAllSubWindows();
        QTRY_VERIFY(s->documents().isEmpty());
        s->window->activateWindow();
        QTRY_VERIFY(QApplication::activeWindow());
        // November 2024 sets the period the record's values are read in.
        s->cnt.setPeriod("2024", 11);
        findButton(s->window.get(), "&Activos fijos")->click();
        QTRY_VERIFY(active<assets::Tfactivos>());
        auto *list = active<assets::Tfactivos>();
        list->locate("TOS-001");
        QVERIFY(s->window->grab().toImage().save(folder + "/activos_lista.png"));
        list->keyButton(Qt::Key_F4)->click();
        QTRY_VERIFY2(active<assets::Tfedtactivo>(), qPrintable(s->prompter->log.join(" | ")));
        auto *edit = active<assets::Tfedtactivo>();
        QVERIFY(s->window->grab().toImage().save(folder + "/activo_dec2649.png"));
        edit->tabs()->setCurrentIndex(1);
        // The roaster entered before the year: its NIIF book value at December's end.
        QVERIFY(!edit->valorActual()->text().isEmpty());
        // formatAmount(Money()) is how zero is shown, so the book value must be something else.
        QVERIFY(edit->valorActual()->text() != formatAmount(Money()));
        QVERIFY(s->window->grab().toImage().save(folder + "/activo_niif.png"));
        key(Qt::Key_Escape);
        QTRY_VERIFY2(active<assets::Tfactivos>(), qPrintable(s->prompter->log.join(" | ")));
        list = active<assets::Tfactivos>();
        // An earlier test of the van, booked, shows among its stored tests.
        assets::PruebaDeterioro earlier(s->dm, s->cnt, "VEH-001");
        earlier.vrUso = Money::fromInteger(118000000);
        earlier.prVenta = Money::fromInteger(115000000);
        earlier.concepto = QStringLiteral("Prueba semestral por menor uso del furgón");
        QVERIFY(earlier.numerador().setTipo("AJ"));
        QVERIFY(earlier.grabe() > 0);
        list->locate("VEH-001");
        // The list's impairment button is found by its text, F5.Deterioro.
        for (QPushButton *b : list->findChildren<QPushButton *>())
            if (b->text() == "F5.Deterioro")
                b->click();
        QTRY_VERIFY(active<assets::Tfvalactivo>());
        auto *test = active<assets::Tfvalactivo>();
        QVERIFY(test->prueba().valorLibros() > Money());
        QTRY_COMPARE(focus(), test->dia());
        type("28");
        key(Qt::Key_Return);
        fill(test, "vruso", "95000000");
        fill(test, "csuso", "4500000");
        fill(test, "prventa", "98000000");
        fill(test, "csventa", "3500000");
        for (int i = 0; i < 30 && focus() != test->tipo(); ++i)
            key(Qt::Key_Return);
        fill(test, "concepto", "Prueba anual");
        // The concept is replaced directly, after fill has left the box, so the picture shows the
        // longer text.
        qobject_cast<QLineEdit *>(test->findChild<QWidget *>("concepto"))->setText(QStringLiteral("Prueba de deterioro anual del furgón"));
        QVERIFY(s->window->grab().toImage().save(folder + "/activo_deterioro.png"));
        key(Qt::Key_Escape);
        QTRY_VERIFY(active<assets::Tfactivos>());
        key(Qt::Key_Escape);
    }
};

// Unlike the GUI-less text tests, the screens need a full QApplication.
QTEST_MAIN(TestPantallasActivos)
#include "tst_pantallas_activos.moc"
