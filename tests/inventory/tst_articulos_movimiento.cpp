// An inventory line in the entry window: its article box's search opens the register as a
// modal choice, F5 there adds an article, F2 stores it, "Selecciona" brings it to the line and
// the box shows its description; the voucher saved leaves it in the balances by article.
#include "app/grid/datagrid.h"
#include "catalog/screens.h"
#include "inventory/model/dmart.h"
#include "inventory/screens.h"
#include "inventory/screens/articulos.h"
#include "inventory/screens/fichaarticulo.h"
#include "shellfixture.h"
#include "vouchers/model/columnas.h"
#include "vouchers/model/lineasmodel.h"
#include "vouchers/screens.h"
#include "vouchers/screens/movimiento.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace kontavo;
using namespace kontavo::testing;

// Drives the entry window by keyboard through a modal article register and then checks the
// database and the article look-up. Qt runs the test slots in declaration order, and both tests
// share the one logged-in shell.
class TestArticulosMovimiento : public QObject
{
    Q_OBJECT

    ShellDemo demo;
    // Created by initTestCase after login and reset in cleanupTestCase, so the tests rely on it
    // being set.
    std::unique_ptr<Shell> s;
    // The pictures the documentation shows (KONTAVO_CAPTURA_ARTICULOS keeps them).
    QTemporaryDir scratch;
    // When the environment variable is unset, the pictures go to the temporary directory and are
    // removed with the test object. scratch is declared first, so its path exists when this member
    // is initialised.
    QDir pictures{qEnvironmentVariable("KONTAVO_CAPTURA_ARTICULOS", scratch.path())};

    // Returns the widget of the active MDI subwindow cast to T, or null when no subwindow is
    // active or its widget is of another type.
    template <class T> T *active()
    {
        QMdiSubWindow *sub = s->mdi()->activeSubWindow();
        return sub ? qobject_cast<T *>(sub->widget()) : nullptr;
    }
    static QWidget *focus() { return QApplication::focusWidget(); }
    // Focus is read again for each character, so a focus change in the middle of the text takes
    // the remaining keys. A failed check here returns from this helper only; the test goes on,
    // already marked failed.
    static void type(const QString &text)
    {
        QVERIFY2(focus(), qPrintable(text));
        for (QChar c : text)
            QTest::keyClicks(focus(), QString(c));
    }
    static void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // The failure message shows the key code in hexadecimal.
        QVERIFY2(focus(), qPrintable(QString::number(k, 16)));
        QTest::keyClick(focus(), Qt::Key(k), m);
    }
    // Runs `step` on the modal dialog that holds a T, once it is up.
    template <class T> void whenModal(std::function<void(T *)> step, bool &done)
    {
        // Allocated on the heap and never deleted, so the copies of this pointer held by pending
        // timers stay valid however often the poll reschedules itself.
        auto *poll = new std::function<void(int)>; // lives as long as the test
        *poll = [this, step, &done, poll](int left) {
            QWidget *modal = QApplication::activeModalWidget();
            T *screen = modal ? modal->findChild<T *>() : nullptr;
            if (!screen) {
                if (left > 0)
                    QTimer::singleShot(50, this, [poll, left] { (*poll)(left - 1); });
                return;
            }
            // done is set before step runs, because step may block in a nested modal loop of its
            // own.
            done = true;
            step(screen);
        };
        // The first check is delayed so the caller can trigger the dialog first, such as
        // search->click(); the dialog's modal loop then dispatches these timers.
        QTimer::singleShot(50, this, [poll] { (*poll)(100); });
    }
    QString scalar(const QString &sql)
    {
        // Opens a separate connection to the DEMO company for each query and returns the first
        // value as trimmed text.
        return demo.installer().openCompany("DEMO")->scalar(sql).toString().trimmed();
    }

private slots:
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
        inventory::registerScreens(s->window->screens());
        // The later entries use this period: 2024, month 3.
        s->cnt.setPeriod("2024", 3);
    }
    void cleanupTestCase() { s.reset(); }

    void anArticleIsAddedAndChosenFromTheLine()
    {
        // The demo company starts with 12 articles. The second test expects 13 after this test
        // adds CV-GEI.
        QCOMPARE(scalar("select count(*) from ARTICULO"), QString("12")); // the trader's articles
        // Ctrl+B opens the movement entry window as the active subwindow.
        QTest::keyClick(s->window.get(), Qt::Key_B, Qt::ControlModifier);
        auto *w = active<vouchers::Tfmovimiento>();
        QVERIFY(w);
        QTRY_VERIFY(w->isAncestorOf(focus()));
        QTableView *grid = w->grid(w->juegoVisible())->view();
        // Enter moves through the header fields into the grid, with at most 20 presses.
        for (int i = 0; i < 20 && focus() != grid; ++i)
            key(Qt::Key_Return);
        QCOMPARE(focus(), grid);
        // Enter then moves along the line's columns up to the account column, with at most 12
        // presses.
        for (int i = 0; i < 12 && grid->currentIndex().column() < vouchers::LineasModel::Cuenta; ++i)
            key(Qt::Key_Return);
        type("143505"); // green coffee, an inventory account
        key(Qt::Key_Return);
        // An inventory account brings up the article box. On failure, the prompter's log shows the
        // messages that came up instead.
        QTRY_VERIFY2(w->cajaArticulo()->isVisible(), qPrintable(s->prompter->log.join(" | ")));
        QCOMPARE(focus()->objectName(), QString("articulo"));
        QCOMPARE(w->cajaArticulo()->title(), QString::fromUtf8("Artículo del inventario "));

        // A known code typed in the box shows its description.
        type("CV-UGQ");
        // editingFinished is emitted by hand because the typed keys alone do not fire it, and the
        // box looks up the code in response.
        emit w->findChild<QLineEdit *>("articulo")->editingFinished();
        // The description field is taken as the box's second line edit, after checking that it is
        // not the code field.
        auto *desc = w->cajaArticulo()->findChildren<QLineEdit *>().value(1);
        QVERIFY(desc && desc != w->findChild<QLineEdit *>("articulo"));
        QCOMPARE(desc->text(), QString::fromUtf8("Café verde UGQ (usual good quality)"));

        QPushButton *search = nullptr;
        for (QPushButton *b : w->cajaArticulo()->findChildren<QPushButton *>())
            if (b->text() == "Buscar")
                search = b;
        QVERIFY(search && search->isEnabled());

        // These flags are set inside the dialog callbacks and are checked only after
        // search->click() returns, which happens once the modal register has closed.
        bool inRegister = false, inNew = false, enterMoved = false;
        int rowsBefore = -1;
        // Armed before the click, because click() blocks in the register's modal loop and this
        // callback runs from that loop's timers.
        whenModal<inventory::Tfarticulos>(
            [&](inventory::Tfarticulos *list) {
                rowsBefore = list->rows().rowCount();
                // The nested poll must be armed before F5 below opens the new-article form.
                whenModal<inventory::Tfnvoarticulo>(
                    [&](inventory::Tfnvoarticulo *form) {
                        QTest::keyClicks(form->codigo(), "CV-GEI");
                        // Enter after the code has to move focus to the description, which
                        // enterMoved records.
                        QTest::keyClick(form->codigo(), Qt::Key_Return);
                        enterMoved = form->descripcion()->hasFocus();
                        QTest::keyClicks(form->descripcion(), "Cafe verde Geisha lote 7");
                        QTest::keyClick(form->descripcion(), Qt::Key_Return);
                        // Selecting all first makes KG replace whatever the unit field already
                        // holds.
                        form->unidad()->selectAll();
                        QTest::keyClicks(form->unidad(), "KG");
                        QTest::keyClick(form->unidad(), Qt::Key_F2);
                        // Back in the register, on the new article: Enter is "Selecciona".
                        QTimer::singleShot(100, this, [list] {
                            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : list,
                                            Qt::Key_Return);
                        });
                    },
                    inNew);
                QTest::keyClick(list->grid()->view(), Qt::Key_F5);
            },
            inRegister);
        search->click();
        QVERIFY(inRegister);
        QVERIFY(inNew);
        QVERIFY(enterMoved);
        QVERIFY(rowsBefore >= 12);
        // The stored article carries the typed description, the typed unit and the logged-in user.
        QCOMPARE(scalar("select ARTI_DES || '/' || ARTI_UNIDAD || '/' || ARTI_USUARIO from ARTICULO "
                        "where ARTI_COD = 'CV-GEI'"),
                 QString::fromUtf8("Cafe verde Geisha lote 7/KG/ADMIN"));
        QCOMPARE(w->findChild<QLineEdit *>("articulo")->text(), QString("CV-GEI"));
        QCOMPARE(desc->text(), QString::fromUtf8("Cafe verde Geisha lote 7"));
        QCOMPARE(w->comprobante().linea(vouchers::Juego::Dec2649, 0, "ARTI_COD").toString(), QString("CV-GEI"));
        QCOMPARE(s->cnt.activo_seleccionado, QString());
        QVERIFY(s->window->grab().toImage().save(pictures.path() + "/movimiento_articulo.png"));

        // The line's amount and its counterpart, saved by the voucher's one save.
        auto &v = w->comprobante();
        // A debit of 1,800,000 on the article line and an equal credit on a new line to account
        // 11100501 balance the voucher.
        v.setDebito(vouchers::Juego::Dec2649, 0, Money::fromInteger(1800000));
        const int r = v.agregueLinea(vouchers::Juego::Dec2649);
        QVERIFY(v.setCuenta(vouchers::Juego::Dec2649, r, "11100501"));
        v.setCredito(vouchers::Juego::Dec2649, r, Money::fromInteger(1800000));
        // Three "no" answers are ready for any questions the save asks. A positive result from
        // grabe() means the voucher was saved.
        s->prompter->answers = {false, false, false};
        QVERIFY2(v.grabe() > 0, qPrintable(s->prompter->log.join(" | ")));
        // The debit lands in the monthly article balances under CV-GEI, account 143505 and book
        // 'C'.
        QCOMPARE(scalar("select cast(sum(SMAR_DEBITO) as integer) from SALDOS_MES_ARTICULO "
                            "where ARTI_COD = 'CV-GEI' and CUEN_COD = '143505' and SMAR_LIBRO = 'C'"),
                     QString("1800000"));
        // The look-up every window uses reads it too.
        QCOMPARE(TfdmArt::de(s->dm).desc_articulo("CV-GEI"), QString::fromUtf8("Cafe verde Geisha lote 7"));
    }

    // The register as a document window, with the article just added among the trader's.
    void theRegisterOpensAsADocumentWindow()
    {
        // Four "yes" answers cover any questions raised while the subwindows close.
        s->prompter->answers = {true, true, true, true};
        s->mdi()->closeAllSubWindows();
        QTRY_VERIFY(s->documents().isEmpty());
        // The register is opened here directly through the screen registry, not from a voucher
        // line.
        ScreenContext c{s->dm, s->cnt, s->window->ter(), *s->mdi(), s->window->screens(), QString()};
        QVERIFY(s->window->screens().open(QString::fromLatin1(screens::Articulos), c));
        QTRY_VERIFY(active<inventory::Tfarticulos>());
        // The 12 demo articles plus CV-GEI, so this test depends on the previous one having run
        // first.
        QCOMPARE(active<inventory::Tfarticulos>()->rows().rowCount(), 13);
        QVERIFY(s->window->grab().toImage().save(pictures.path() + "/articulos.png"));
    }
};

QTEST_MAIN(TestArticulosMovimiento)
#include "tst_articulos_movimiento.moc"
