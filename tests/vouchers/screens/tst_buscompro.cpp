// "Búsqueda de comprobantes" on the demo company, driven from the keyboard: the criteria typed
// field by field, the vouchers listed, the access option, the re-read on activation and the
// type handed over by the entry window.
#include "app/db/connection.h"
#include "app/forms/keybar.h"
#include "app/forms/recordsmodel.h"
#include "app/grid/datagrid.h"
#include "catalog/screens.h"
#include "imprimir.h"
#include "shellfixture.h"
#include "vouchers/screens.h"
#include "vouchers/screens/buscompro.h"
#include "vouchers/screens/movimiento.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace kontavo;
using namespace kontavo::testing;
using vouchers::Tfbuscompro;
using vouchers::Tfmovimiento;

// Runs against a demo company, on which the search window lists voucher headers inserted through
// company. The ADMIN shell is driven by keys sent to the focus widget, and printing answers any
// print dialog.
class TestBuscompro : public QObject
{
    Q_OBJECT

    ShellDemo demo;
    std::unique_ptr<Shell> s;
    // Every print dialog opened during these tests gets Esc, and the voucher it was handed is
    // recorded for take().
    PrintWatcher printing;
    std::unique_ptr<db::Connection> company;
    QString tipo, prefijo; // a type of the demo company and one of its prefixes
    // The first inserted voucher gets 900001, because voucher() increments before using the value.
    qint64 nextId = 900000;

    static QWidget *focus() { return QApplication::focusWidget(); }
    static void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Keys go to whichever widget has focus at that moment, so the helpers follow the window's
        // own focus order.
        QTest::keyClick(focus(), Qt::Key(k), m);
    }
    static void enter() { key(Qt::Key_Return); }

    // A voucher header saved by another workstation; returns its ENCO_CONSEC.
    qint64 voucher(const QString &number, const QString &date, const QString &concept)
    {
        const qint64 id = ++nextId;
        // Only a header is written, with no detail lines. The reference is 'BQ', and the type and
        // prefix are the ones read in initTestCase.
        company->exec("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, "
                      "ENCO_FECHA, ENCO_CONCEPTO, ENCO_REFER) values (:ID, :T, :P, :N, :F, :C, 'BQ')",
                      {{"ID", id}, {"T", tipo}, {"P", prefijo}, {"N", number}, {"F", date}, {"C", concept}});
        return id;
    }

    void activate()
    {
        s->window->activateWindow();
        (void)QTest::qWaitForWindowActive(s->window.get());
    }
    // Shift+F1 from the main window, as the menu's "&Busqueda de comprobantes".
    Tfbuscompro *open()
    {
        // The prompter log is cleared so a failed open can show just the messages this call
        // produced.
        s->prompter->log.clear();
        activate();
        QTest::keyClick(s->window.get(), Qt::Key_F1, Qt::ShiftModifier);
        QMdiSubWindow *sub = s->mdi()->activeSubWindow();
        auto *w = sub ? qobject_cast<Tfbuscompro *>(sub->widget()) : nullptr;
        // Waits up to two seconds for focus to land inside the new window. A null result is left
        // for the caller to check.
        if (w)
            (void)QTest::qWaitFor([w] { return w->isAncestorOf(focus()); }, 2000);
        return w;
    }
    static void closeAll(Shell &shell)
    {
        shell.mdi()->closeAllSubWindows();
        QTRY_VERIFY(shell.documents().isEmpty());
    }
    // Enter walks the criteria until the field is reached, then it is typed over.
    static void field(Tfbuscompro *w, const char *name, const QString &text)
    {
        QWidget *target = w->findChild<QWidget *>(QString::fromLatin1(name));
        // At most ten Enters. If the field is not reached by then, the QCOMPARE below fails.
        for (int i = 0; i < 10 && focus() != target; ++i)
            enter();
        QCOMPARE(focus(), target);
        // Ctrl+A then Delete empties the field, so the text replaces the old value instead of
        // being added to it.
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Delete);
        QTest::keyClicks(focus(), text);
    }
    // Enter on to "Buscar" and once more on it.
    static void search(Tfbuscompro *w)
    {
        QWidget *find = w->findChild<QWidget *>(QStringLiteral("buscar"));
        for (int i = 0; i < 10 && focus() != find; ++i)
            enter();
        QCOMPARE(focus(), find);
        enter();
    }
    static QStringList numbers(Tfbuscompro *w)
    {
        QStringList out;
        const QAbstractItemModel *m = w->grid()->view()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 3).data().toString().trimmed();
        return out;
    }

private slots:
    void initTestCase()
    {
        demo.create();
        company = demo.installer().openCompany("DEMO");
        const db::QueryResult r = company->select(
            "select first 1 TICO_COD, PRCO_PREF from PREFIJOS_CONTA order by TICO_COD desc, PRCO_PREF");
        QVERIFY(!r.rows.isEmpty());
        tipo = r.rows[0][0].toString().trimmed();
        prefijo = r.rows[0][1].toString().trimmed();
        // Concept "Busqueda pantalla" covers all four, but the default dates, 20240101 to
        // 20241331, let through only 000101 and 000102.
        voucher("000101", "20240105", "Busqueda pantalla uno");
        voucher("000102", "20240410", "Busqueda pantalla dos");
        voucher("000103", "20241431", "Busqueda pantalla cierre"); // period 14: not in the default dates
        // Dated 2023, so it falls before the default start date.
        voucher("000104", "20230410", "Busqueda pantalla anterior");
        s = demo.loggedIn("ADMIN");
        QVERIFY(s);
        catalog::registerScreens(s->window->screens());
        vouchers::registerScreens(s->window->screens());
        s->cnt.setPeriod("2024", 3);
    }
    void cleanupTestCase()
    {
        s.reset();
        company.reset();
    }

    void typedCriteriaListTheVouchersAfterBuscar()
    {
        Tfbuscompro *w = open();
        QVERIFY2(w, qPrintable(s->prompter->log.join(" / ")));
        QCOMPARE(w->windowTitle(), QStringLiteral("Búsqueda de comprobantes"));
        QCOMPARE(focus(), w->findChild<QWidget *>("tipo"));
        // The search opens on all types, not on one picked beforehand.
        QCOMPARE(w->findChild<QComboBox *>("tipo")->currentText(), QStringLiteral("Todos"));
        QCOMPARE(w->findChild<QLineEdit *>("desde")->text(), QStringLiteral("20240101"));
        QCOMPARE(w->findChild<QLineEdit *>("hasta")->text(), QStringLiteral("20241331"));
        QCOMPARE(numbers(w), QStringList{}); // nothing until the first "Buscar"
        QVERIFY(w->teclas()->button(Qt::Key_F2)->isEnabled()); // the print dialog is there
        for (int k : {Qt::Key_F3, Qt::Key_F4})
            QVERIFY(w->teclas()->button(k)->isEnabled());

        field(w, "concepto", "Busqueda pantalla");
        search(w);
        // The listing is ordered by date, newest first: April's 000102 above January's 000101.
        QCOMPARE(numbers(w), (QStringList{"000102", "000101"})); // latest first
        QCOMPARE(focus(), w->grid()->view());

        // Shift+F12 back to the type; the number narrows the same search.
        key(Qt::Key_F12, Qt::ShiftModifier);
        QCOMPARE(focus(), w->findChild<QWidget *>("tipo"));
        // "102" finds 000102 without the leading zeros. The concept typed before is kept.
        field(w, "numero", "102");
        QCOMPARE(w->findChild<QLineEdit *>("concepto")->text(), QStringLiteral("Busqueda pantalla"));
        search(w);
        QCOMPARE(numbers(w), QStringList{"000102"});
        // The whole closing period and the year before appear once the dates allow them.
        key(Qt::Key_F12, Qt::ShiftModifier);
        field(w, "numero", "");
        field(w, "desde", "20230101");
        field(w, "hasta", "20241431");
        search(w);
        // Once the dates allow them, all four vouchers appear, newest first: 20241431, 20240410,
        // 20240105 and 20230410.
        QCOMPARE(numbers(w), (QStringList{"000103", "000102", "000101", "000104"}));
        // F2 on the list hands the current voucher to the print dialog.
        QCOMPARE(focus(), w->grid()->view());
        key(Qt::Key_F2);
        // take() also empties the record, so later tests start with no handed vouchers.
        QCOMPARE(printing.take(), QList<qint64>{w->consecActual()});
        QVERIFY(w->consecActual() > 0);
        closeAll(*s);
    }

    void activationReReadsAndStaysOnTheSameVoucher()
    {
        Tfbuscompro *w = open();
        QVERIFY(w);
        field(w, "concepto", "Busqueda pantalla");
        search(w);
        QCOMPARE(numbers(w), (QStringList{"000102", "000101"}));
        // Moves to the second row, 000101. Its ENCO_CONSEC is what must survive the re-read.
        key(Qt::Key_Down);
        const qint64 chosen = w->consecActual();
        QCOMPARE(w->grid()->currentRow(), 1);
        // Meanwhile another window is active and a voucher is saved elsewhere.
        QMdiSubWindow *mine = w->subWindow();
        // Opening a second search window takes the activation away from w.
        Tfbuscompro *other = open();
        QVERIFY(other && other != w);
        // The voucher saved meanwhile by the other connection, dated June, lands at the top of w's
        // list.
        const qint64 added = voucher("000105", "20240620", "Busqueda pantalla nueva");
        s->mdi()->setActiveSubWindow(mine);
        // Activating w again re-reads the listing, and the new voucher appears first.
        QTRY_COMPARE(numbers(w), (QStringList{"000105", "000102", "000101"}));
        QCOMPARE(w->consecActual(), chosen);
        // The same voucher stays current even though it has moved down to row 2.
        QCOMPARE(w->grid()->currentRow(), 2);
        // Deleted again so later tests do not find an extra "Busqueda pantalla" voucher in the
        // company.
        company->exec("delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID", {{"ID", added}});
        closeAll(*s);
    }

    // F3 asks, deletes the current voucher whole and lists the search again without it; No
    // keeps it.
    void f3DeletesTheCurrentVoucherAfterAsking()
    {
        const qint64 id = voucher("000106", "20240702", "Busqueda pantalla borrar");
        Tfbuscompro *w = open();
        QVERIFY(w);
        field(w, "concepto", "Busqueda pantalla borrar");
        search(w);
        QCOMPARE(numbers(w), QStringList{"000106"});
        const QString question = "question: Desea borrar definitivamente el comprobante " + tipo + " " + prefijo +
                                 " 000106?";
        s->prompter->log.clear();
        // The first answer is No. The question is still logged, and the voucher stays in the list.
        s->prompter->answers = {false};
        QTest::keyClick(focus(), Qt::Key_F3);
        QCOMPARE(s->prompter->log, QStringList{question});
        QCOMPARE(numbers(w), QStringList{"000106"});

        s->prompter->log.clear();
        s->prompter->answers = {true};
        QTest::keyClick(focus(), Qt::Key_F3);
        QCOMPARE(s->prompter->log, QStringList{question});
        // With Yes, the list is read again and is empty. The header and both sets of detail lines
        // are gone.
        QCOMPARE(numbers(w), QStringList{});
        for (const char *table : {"COMPROBANTE_ENCABEZADO", "COMPROBANTE_DETALLE", "COMPROBANTE_DETALLE_NIIF"})
            QCOMPARE(company
                         ->scalar(QStringLiteral("select count(*) from %1 where ENCO_CONSEC = :ID").arg(table),
                                  {{"ID", id}})
                         .toInt(),
                     0);
        closeAll(*s);
    }

    void refusedWithoutOption31()
    {
        // A second shell for LIMITADO, with only the voucher screens registered.
        auto limited = demo.loggedIn("LIMITADO");
        QVERIFY(limited);
        vouchers::registerScreens(limited->window->screens());
        limited->prompter->log.clear();
        QTest::keyClick(limited->window.get(), Qt::Key_F1, Qt::ShiftModifier);
        // The refusal is the only error shown, and no document window opens.
        QCOMPARE(limited->prompter->errors(), QStringList{kRefused});
        QVERIFY(limited->documents().isEmpty());
    }

    void entryWindowOpensTheSearchOnItsType()
    {
        activate();
        // Ctrl+B on the main window opens the voucher entry window.
        QTest::keyClick(s->window.get(), Qt::Key_B, Qt::ControlModifier);
        QVERIFY(s->mdi()->activeSubWindow());
        auto *entry = qobject_cast<Tfmovimiento *>(s->mdi()->activeSubWindow()->widget());
        QVERIFY(entry);
        auto *types = entry->findChild<QComboBox *>("tipo");
        // The entry's type changed from the keyboard to the last one, then handed over.
        types->setFocus();
        // End selects the last type in the entry's combo. This makes sure the search gets the type
        // chosen in the entry, not a default.
        key(Qt::Key_End);
        const QString handed = types->currentData().toString().trimmed();
        QVERIFY(!handed.isEmpty());
        QPushButton *button = findButton(entry, QStringLiteral("Buscar comprobantes"));
        QVERIFY(button && button->isEnabled());
        button->click();
        QVERIFY(s->mdi()->activeSubWindow());
        auto *w = qobject_cast<Tfbuscompro *>(s->mdi()->activeSubWindow()->widget());
        QVERIFY(w);
        QCOMPARE(w->findChild<QComboBox *>("tipo")->currentData().toString(), handed);
        // The type is handed over through codigo_a_ubicar, and the search window empties it once
        // read.
        QVERIFY(s->cnt.codigo_a_ubicar.isEmpty()); // read and cleared
        // Two Yes answers are queued for any questions that closing the windows asks.
        s->prompter->answers = {true, true};
        closeAll(*s);
    }
};

// A full application entry point, since these tests open widgets and windows.
QTEST_MAIN(TestBuscompro)
#include "tst_buscompro.moc"
