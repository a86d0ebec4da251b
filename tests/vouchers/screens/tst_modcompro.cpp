// "Editar comprobantes contables" on the demo installation, driven from the keyboard: opened from
// the search (F4) and from the entry window's "Consultar?", a concept and a line changed and saved
// with F2, locked books that only print, Esc that asks only when something would be lost, the
// deductible column on F11 and F12, and the delete button.
#include "app/db/connection.h"
#include "app/forms/keybar.h"
#include "app/grid/datagrid.h"
#include "catalog/screens.h"
#include "imprimir.h"
#include "shellfixture.h"
#include "vouchers/model/lineasmodel.h"
#include "vouchers/screens.h"
#include "vouchers/screens/buscompro.h"
#include "vouchers/screens/modcompro.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace kontavo;
using namespace kontavo::testing;
using vouchers::Juego;
using vouchers::LineasModel;
using vouchers::Tfbuscompro;
using vouchers::Tfmodcompro;
using vouchers::Tfmovimiento;

class TestModcompro : public QObject
{
    Q_OBJECT

    ShellDemo demo;
    // Each of these is reset explicitly in cleanupTestCase, the shell before the connection,
    // rather than left to member destruction.
    std::unique_ptr<Shell> s;
    // Compared through take() with the id of the voucher that should have reached the print
    // dialog.
    PrintWatcher printing;
    std::unique_ptr<db::Connection> company;
    // The first type and prefix pair in PREFIJOS_CONTA, used for every inserted voucher and chosen
    // in the entry window.
    QString tipo, prefijo;
    // voucher() pre-increments, so the first id is 910001, and the voucher number is the id
    // itself.
    qint64 nextId = 910000;

    static QWidget *focus() { return QApplication::focusWidget(); }
    // Sends the key to whichever widget has focus.
    static void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(focus(), Qt::Key(k), m);
    }
    static void enter() { key(Qt::Key_Return); }
    // Enter walks the fields until `name` has the focus; then it is typed over.
    static void typeIn(QWidget *w, const char *name, const QString &text)
    {
        // At most 20 Enters, so a field the focus chain never reaches fails the QCOMPARE instead
        // of looping forever.
        QWidget *target = w->findChild<QWidget *>(QString::fromLatin1(name));
        for (int i = 0; i < 20 && focus() != target; ++i)
            enter();
        QCOMPARE(focus(), target);
        // Ctrl+A selects the current text so the typing replaces it.
        key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus(), text);
    }

    // A two-line voucher of April 2024 as another workstation saved it.
    qint64 voucher(const QString &concept, const QString &amount = QStringLiteral("100"))
    {
        const qint64 id = ++nextId;
        // ENCO_REPNIIF 'N' with no NIIF detail rows, so the NIIF tab's "Modificado: " label is
        // expected to stay blank.
        company->exec("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, "
                      "ENCO_FECHA, ENCO_CONCEPTO, ENCO_REPNIIF) values (:ID, :T, :P, :N, '20240410', :C, 'N')",
                      {{"ID", id}, {"T", tipo}, {"P", prefijo}, {"N", QString::number(id)}, {"C", concept}});
        int item = 0;
        for (const char *account : {"110505", "11100501"}) {
            const bool debit = ++item == 1;
            company->exec("insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_CONCEPTO, "
                          "CODE_DEBITO, CODE_CREDITO) values (:ID, :I, :A, :C, :D, :K)",
                          {{"ID", id},
                           {"I", item},
                           {"A", QString::fromLatin1(account)},
                           {"C", concept},
                           {"D", debit ? amount : QStringLiteral("0")},
                           {"K", debit ? QStringLiteral("0") : amount}});
        }
        return id;
    }
    QString header(qint64 id, const char *column)
    {
        // The column name is spliced into the SQL text, so callers pass only literal column names.
        // The value is trimmed before comparing.
        return company
            ->scalar(QStringLiteral("select %1 from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID")
                         .arg(QLatin1String(column)),
                     {{"ID", id}})
            .toString()
            .trimmed();
    }
    QStringList amounts(qint64 id)
    {
        const db::QueryResult r = company->select(
            "select CODE_DEBITO, CODE_CREDITO from COMPROBANTE_DETALLE where ENCO_CONSEC = :ID order by CODE_ITEM",
            {{"ID", id}});
        QStringList out;
        for (const db::Row &row : r.rows)
            out << row[0].value<Money>().toString(2) + u'/' + row[1].value<Money>().toString(2);
        return out;
    }
    void setting(const QString &property, const QString &value)
    {
        demo.setConfig(property, value);
        // Reloads the configuration after the write so the session uses the new value.
        s->dm.cargue_configuracion();
    }
    Tfmodcompro *active()
    {
        QMdiSubWindow *sub = s->mdi()->activeSubWindow();
        auto *w = sub ? qobject_cast<Tfmodcompro *>(sub->widget()) : nullptr;
        // Waits up to 2 s for focus to move into the window. The wait's result is ignored, so on
        // timeout w is still returned.
        if (w)
            (void)QTest::qWaitFor([w] { return w->isAncestorOf(focus()); }, 2000);
        return w;
    }
    // Shift+F1, the concept and the year before, "Buscar": the voucher found is current.
    Tfbuscompro *search(const QString &concept)
    {
        // Activates the main window first so Shift+F1 reaches its shortcut.
        s->window->activateWindow();
        (void)QTest::qWaitForWindowActive(s->window.get());
        QTest::keyClick(s->window.get(), Qt::Key_F1, Qt::ShiftModifier);
        QMdiSubWindow *sub = s->mdi()->activeSubWindow();
        auto *w = sub ? qobject_cast<Tfbuscompro *>(sub->widget()) : nullptr;
        if (!w)
            return nullptr;
        (void)QTest::qWaitFor([w] { return w->isAncestorOf(focus()); }, 2000);
        typeIn(w, "concepto", concept);
        typeIn(w, "desde", "20240101"); // the session is in 2025
        QWidget *find = w->findChild<QWidget *>(QStringLiteral("buscar"));
        // Enter moves focus until the "buscar" button has it; one more Enter then presses the
        // button.
        for (int i = 0; i < 10 && focus() != find; ++i)
            enter();
        enter();
        return w;
    }
    // The voucher opened with F4 from the search.
    Tfmodcompro *edit(const QString &concept)
    {
        Tfbuscompro *list = search(concept);
        // A current consec of 0 means the search found nothing, so there is no voucher to open.
        if (!list || list->consecActual() == 0)
            return nullptr;
        key(Qt::Key_F4);
        return active();
    }
    static QStringList listed(Tfbuscompro *w)
    {
        QStringList out;
        const QAbstractItemModel *m = w->grid()->view()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 4).data().toString().trimmed();
        return out;
    }
    static int column(Tfmovimiento *w) { return w->grid(Juego::Dec2649)->view()->currentIndex().column(); }
    // Enter moves on through the current line's cells to `target`, where the amount is typed.
    void amountAt(Tfmovimiento *w, int target, const QString &text)
    {
        // At most 12 Enters, so a cell that is never reached fails the check instead of hanging.
        for (int i = 0; i < 12 && column(w) < target; ++i)
            enter();
        QCOMPARE(column(w), target);
        for (QChar c : text) // the first key opens the cell's editor, which takes the rest
            QTest::keyClicks(focus(), QString(c));
        enter();
    }
    void closeAll()
    {
        // Three queued Yes answers cover any close questions. The queue and log are cleared
        // afterwards so the next test starts empty.
        s->prompter->answers = {true, true, true};
        s->mdi()->closeAllSubWindows();
        QTRY_VERIFY(s->documents().isEmpty());
        s->prompter->answers.clear();
        s->prompter->log.clear();
    }

private slots:
    void initTestCase()
    {
        demo.create();
        company = demo.installer().openCompany("DEMO");
        // Clears the third-party, cost-centre and retention flags of the two accounts voucher()
        // uses, in both charts, so lines holding only an account and amounts can be edited and
        // saved.
        for (const char *chart : {"CUENTAS", "CUENTAS_NIIF"})
            company->exec(QStringLiteral("update %1 set CUEN_TERCERO = 'N', CUEN_CENTRO = 'N', CUEN_RETENCION = 'N' "
                                         "where CUEN_COD in ('110505', '11100501')")
                              .arg(QLatin1String(chart)));
        const db::QueryResult r = company->select(
            "select first 1 TICO_COD, PRCO_PREF from PREFIJOS_CONTA order by TICO_COD, PRCO_PREF");
        QVERIFY(!r.rows.isEmpty());
        tipo = r.rows[0][0].toString().trimmed();
        prefijo = r.rows[0][1].toString().trimmed();
        // Edit windows open on the statutory (2649) set of lines, which the grid and column
        // helpers use.
        demo.setConfig("MOSTRAR VENTANAS 2649 O NIIF INICIALMENTE AL REGISTRAR COMPROBANTES Y HACER CONSULTAS",
                       "2649");
        s = demo.loggedIn("ADMIN");
        QVERIFY(s);
        catalog::registerScreens(s->window->screens());
        vouchers::registerScreens(s->window->screens());
        s->cnt.setPeriod("2025", 0); // the edit window shows the voucher's period, not the session's
    }
    void cleanupTestCase()
    {
        s.reset();
        company.reset();
    }
    void init()
    {
        // Before each test, every lock date moves to 19000101, earlier than any voucher, so no
        // book is locked unless a test sets a later date.
        for (const char *lock : {"FECHA DE BLOQUEO", "FECHA DE BLOQUEO NIIF", "FECHA BLOQUEO ADMINISTRADOR"})
            setting(QString::fromLatin1(lock), "19000101");
    }

    // Shift+F1, "Buscar", F4, a changed concept and line, F2: the list shows the change.
    void searchEditSaveAndTheListShowsIt()
    {
        const qint64 id = voucher("Edicion pantalla uno");
        // Sets a fixed window size for the screenshot taken below.
        s->window->resize(1600, 960);
        Tfmodcompro *w = edit("Edicion pantalla uno");
        QVERIFY2(w, qPrintable(s->prompter->log.join(" / ")));
        QCOMPARE(w->windowTitle(), QStringLiteral("Editar comprobantes contables"));
        QCOMPARE(w->findChild<QLabel *>("id")->text(), "Id: " + QString::number(id));
        QCOMPARE(w->findChild<QLineEdit *>("ano")->text(), QStringLiteral("2024"));
        // The month field shows period 4, the voucher's April, even though the session is in 2025.
        QCOMPARE(w->findChild<QLineEdit *>("mes")->text(), Tfdm::periodName(4));
        QVERIFY(!w->findChild<QComboBox *>("tipo")->isEnabled());
        QVERIFY(w->findChild<QLineEdit *>("numero")->isReadOnly());
        QCOMPARE(w->grid(Juego::Niif)->parentWidget()->findChild<QLabel *>("modificado")->text(),
                 QStringLiteral("Modificado: ")); // no NIIF lines, no record of them
        QCOMPARE(focus(), w->findChild<QWidget *>("concepto"));

        key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus(), "Edicion pantalla uno corregida");
        // Enter moves from the concept through the header fields until the statutory grid has
        // focus.
        for (int i = 0; i < 20 && focus() != w->grid(Juego::Dec2649)->view(); ++i)
            enter();
        QCOMPARE(focus(), w->grid(Juego::Dec2649)->view());
        // Expected outcome: line one debits 150 and line two credits 150, so the voucher stays
        // balanced.
        amountAt(w, LineasModel::Debito, "150");
        amountAt(w, LineasModel::Credito, "150");
        // The window as the documentation shows it (KONTAVO_CAPTURA_EDICION keeps the picture).
        QTemporaryDir scratch;
        const QString folder = qEnvironmentVariable("KONTAVO_CAPTURA_EDICION", scratch.path());
        QVERIFY(s->window->grab().toImage().save(folder + "/edicion_comprobante.png"));
        QPointer<Tfmodcompro> alive = w;
        key(Qt::Key_F2);
        // The window closing after F2 shows the save went through; on failure the prompter log is
        // printed.
        QTRY_VERIFY2(!alive, qPrintable(s->prompter->log.join(" / ")));
        QCOMPARE(header(id, "ENCO_CONCEPTO"), QStringLiteral("Edicion pantalla uno corregida"));
        QCOMPARE(amounts(id), (QStringList{"150.00/0.00", "0.00/150.00"}));
        QCOMPARE(printing.take(), QList<qint64>{id}); // the saved voucher goes to the print dialog
        // The date must stay at 20240410 even though the session is in 2025.
        QCOMPARE(header(id, "ENCO_FECHA"), QStringLiteral("20240410"));
        // After the edit window closes, the search list is active again and must refresh to the
        // new concept.
        auto *list = qobject_cast<Tfbuscompro *>(s->mdi()->activeSubWindow()->widget());
        QVERIFY(list);
        QTRY_COMPARE(listed(list), QStringList{"Edicion pantalla uno corregida"});
        closeAll();
    }

    // Both books locked: the button reads "F2:Imprime", the grids take nothing, F2 writes nothing.
    void lockedBooksOnlyPrint()
    {
        const qint64 id = voucher("Edicion pantalla bloqueada");
        for (const char *lock : {"FECHA DE BLOQUEO", "FECHA DE BLOQUEO NIIF", "FECHA BLOQUEO ADMINISTRADOR"})
            setting(QString::fromLatin1(lock), "20240430");
        Tfmodcompro *w = edit("Edicion pantalla bloqueada");
        QVERIFY(w);
        QPushButton *f2 = findButton(w, QStringLiteral("F2:Imprime"));
        QVERIFY(f2 && f2->isEnabled());
        for (Juego j : {Juego::Dec2649, Juego::Niif})
            QCOMPARE(w->grid(j)->view()->editTriggers(), QAbstractItemView::NoEditTriggers);
        // ENCO_VERSION is read before and after F2; an unchanged value shows that F2 wrote
        // nothing.
        const QString version = header(id, "ENCO_VERSION");
        QPointer<Tfmodcompro> alive = w;
        key(Qt::Key_F2);
        QTRY_VERIFY(!alive);
        QCOMPARE(header(id, "ENCO_VERSION"), version);
        QCOMPARE(s->prompter->errors(), QStringList{});
        QCOMPARE(printing.take(), QList<qint64>{id});
        closeAll();
    }

    // Esc leaves at once when nothing changed; after a change it asks, and No stays.
    void escapeAsksOnlyWhenSomethingWouldBeLost()
    {
        voucher("Edicion pantalla escape");
        Tfmodcompro *w = edit("Edicion pantalla escape");
        QVERIFY(w);
        QPointer<Tfmodcompro> alive = w;
        s->prompter->log.clear();
        // Nothing changed yet, so Esc must close without any question.
        key(Qt::Key_Escape);
        QTRY_VERIFY(!alive);
        QCOMPARE(s->prompter->log, QStringList{});

        w = edit("Edicion pantalla escape");
        QVERIFY(w);
        alive = w;
        key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus(), "Otro concepto");
        enter();
        s->prompter->log.clear();
        // Answering No to the loss question must leave the window open.
        s->prompter->answers = {false};
        key(Qt::Key_Escape);
        QVERIFY(alive);
        QCOMPARE(s->prompter->log,
                 QStringList{"question: Desea salir del comprobante y perder los movimientos que no ha grabado?"});
        s->prompter->answers = {true};
        key(Qt::Key_Escape);
        QTRY_VERIFY(!alive);
        closeAll();
    }

    // A change of tab writes the voucher; "Modificado:" names that write at once.
    void changeOfTabWritesAndShowsTheChange()
    {
        const qint64 id = voucher("Edicion pantalla pestana");
        Tfmodcompro *w = edit("Edicion pantalla pestana");
        QVERIFY(w);
        // The statutory tab's record (the voucher); the NIIF tab has its own.
        auto *modified = w->grid(Juego::Dec2649)->parentWidget()->findChild<QLabel *>("modificado");
        QVERIFY(modified);
        // Directly inserted vouchers already show a date starting "20" but no user name.
        QVERIFY2(modified->text().startsWith("Modificado: 20"), qPrintable(modified->text()));
        QVERIFY(!modified->text().contains("ADMIN"));
        key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus(), "Edicion pantalla pestana nueva");
        enter();
        // Ctrl+PageDown changes tab. The header is read right after, with no wait, so the write
        // must be done by the time the key event returns.
        key(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(header(id, "ENCO_CONCEPTO"), QStringLiteral("Edicion pantalla pestana nueva"));
        // Once the tab change saves, the label ends with two spaces and the session's user.
        QVERIFY2(modified->text().endsWith("  ADMIN"), qPrintable(modified->text()));
        closeAll();
    }

    // F11 hides and F12 shows the deductible column of the statutory lines.
    void deductibleColumnOnF11AndF12()
    {
        voucher("Edicion pantalla columnas");
        Tfmodcompro *w = edit("Edicion pantalla columnas");
        QVERIFY(w);
        QTableView *view = w->grid(Juego::Dec2649)->view();
        // The deductible column is visible when the window opens.
        QVERIFY(!view->isColumnHidden(LineasModel::Descontable));
        key(Qt::Key_F11);
        QVERIFY(view->isColumnHidden(LineasModel::Descontable));
        key(Qt::Key_F12);
        QVERIFY(!view->isColumnHidden(LineasModel::Descontable));
        closeAll();
    }

    // "F3:Borrar" (Alt+R) asks, deletes and closes; the search lists it no more.
    void deleteButtonDeletesAndCloses()
    {
        const qint64 id = voucher("Edicion pantalla borrar");
        Tfmodcompro *w = edit("Edicion pantalla borrar");
        QVERIFY(w);
        QPointer<Tfmodcompro> alive = w;
        s->prompter->log.clear();
        s->prompter->answers = {true};
        key(Qt::Key_R, Qt::AltModifier);
        QTRY_VERIFY(!alive);
        // Exactly one question, the delete confirmation, is expected.
        QCOMPARE(s->prompter->log.size(), 1);
        QVERIFY(s->prompter->log.first().startsWith("question: Desea borrar definitivamente el comprobante"));
        QCOMPARE(company->scalar("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID", {{"ID", id}})
                     .toInt(),
                 0);
        auto *list = qobject_cast<Tfbuscompro *>(s->mdi()->activeSubWindow()->widget());
        QVERIFY(list);
        // The search list refreshes to empty once its only voucher is gone.
        QTRY_COMPARE(listed(list), QStringList{});
        closeAll();
    }

    // The entry window's number of a stored voucher: "Consultar?" Yes opens it for editing.
    void consultFromTheEntryWindow()
    {
        const qint64 id = voucher("Edicion pantalla consulta");
        // Sets a 2024 session period before opening the entry window. It is set back to 2025, 0 at
        // the end so later searches behave as before.
        s->cnt.setPeriod("2024", 3);
        s->window->activateWindow();
        // Ctrl+B opens the entry window.
        QTest::keyClick(s->window.get(), Qt::Key_B, Qt::ControlModifier);
        auto *entry = qobject_cast<Tfmovimiento *>(s->mdi()->activeSubWindow()->widget());
        QVERIFY(entry);
        (void)QTest::qWaitFor([entry] { return entry->isAncestorOf(focus()); }, 2000);
        auto *types = entry->findChild<QComboBox *>("tipo");
        // Selects the type by its item data, which holds the code, not by its shown text.
        types->setCurrentIndex(types->findData(tipo));
        QCOMPARE(types->currentData().toString().trimmed(), tipo);
        s->prompter->log.clear();
        s->prompter->answers = {true};
        // Typing the stored voucher's number and pressing Enter is expected to ask "Consultar?",
        // which the queued Yes answers.
        typeIn(entry, "numero", QString::number(id));
        enter();
        QVERIFY2(s->prompter->log.join(' ').contains("Consultar?"), qPrintable(s->prompter->log.join(" / ")));
        // active() returns the edit window once it is open and the active MDI window.
        QTRY_VERIFY(active());
        QCOMPARE(active()->findChild<QLabel *>("id")->text(), "Id: " + QString::number(id));
        s->cnt.setPeriod("2025", 0);
        closeAll();
    }
};

QTEST_MAIN(TestModcompro)
#include "tst_modcompro.moc"
