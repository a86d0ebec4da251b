/*
 * Tests the account screens of the demo company by driving a logged-in shell from the keyboard,
 * and checks each outcome both on screen and in the company database. The demo company is created
 * once and shared, so each slot sees what earlier slots left behind. Qt Test runs the slots in
 * declaration order, which matters here: the search test marks 143510 inactive, and the structure
 * test empties both charts before the chart-copy test runs. The helpers send keys to whichever
 * widget has focus, so every step depends on focus having moved where the previous key put it.
 */
#include "app/db/connection.h"
#include "app/grid/datagrid.h"
#include "app/report/printoptionsdialog.h"
#include "catalog/cuentas/catacuentas.h"
#include "catalog/cuentas/estructura.h"
#include "catalog/cuentas/formacuenta.h"
#include "catalog/cuentas/listacuentas.h"
#include "catalog/cuentas/puc.h"
#include "catalog/numeracion/catatipos.h"
#include "catalog/screens.h"
#include "shellfixture.h"
#include "titlefit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kontavo;
using namespace kontavo::testing;

// The account screens on the demo company, driven from the keyboard.
class TestPantallasCuentas : public QObject
{
    Q_OBJECT

    ShellDemo demo;
    // Holds the printed and exported files; QTemporaryDir removes it when the test object is
    // destroyed.
    QTemporaryDir dir;

    template <class T>
    static T *active(Shell &s)
    {
        // Yields null when no subwindow is active or its widget is not a T, so one QVERIFY checks
        // both that a screen opened and that it is the expected kind.
        QMdiSubWindow *sub = s.mdi()->activeSubWindow();
        return sub ? qobject_cast<T *>(sub->widget()) : nullptr;
    }
    static QWidget *focus() { return QApplication::focusWidget(); }
    // Keys go to the focus widget at the moment of the call, not to a fixed target; a step that
    // leaves focus elsewhere sends the following keys there.
    static void type(const QString &text) { QTest::keyClicks(focus(), text); }
    static void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focus(), Qt::Key(k), m); }
    std::unique_ptr<Shell> shell(const QString &user = "ADMIN")
    {
        // Screens are registered only on a successful login; a null shell is returned as is, for
        // the caller's QVERIFY.
        auto s = demo.loggedIn(user);
        if (s)
            catalog::registerScreens(s->window->screens());
        return s;
    }
    db::Value value(const QString &sql)
    {
        // Opens the company afresh on each call, so it reads what was saved rather than what a
        // screen is showing.
        return demo.installer().openCompany("DEMO")->scalar(sql);
    }
    // Runs `drive` on the modal window once it is up (a screen opened to choose something).
    void whenModal(std::function<void(QWidget *)> drive, int triesLeft = 100)
    {
        // A modal screen blocks the key that opens it inside its own event loop, so this must be
        // queued before that key. It retries every 50 ms up to 100 more times, about five seconds
        // in all; if no modal appears by then, drive never runs.
        QTimer::singleShot(50, this, [this, drive, triesLeft] {
            if (QWidget *modal = QApplication::activeModalWidget())
                drive(modal);
            else if (triesLeft > 0)
                whenModal(drive, triesLeft - 1);
        });
    }
    static QStringList codes(const catalog::ListaCuentas &list)
    {
        QStringList out;
        // Codes come in the order the grid holds its rows.
        for (int r = 0; r < list.rows().rowCount(); ++r)
            out << list.rows().text(r, "CUEN_COD");
        return out;
    }

private slots:
    // Runs once for the whole class; every later slot works on this same company.
    void initTestCase() { demo.create(); }

    void anAccountIsCreatedFromTheChartFoundAndModified()
    {
        auto s = shell();
        QVERIFY(s);
        // Sent to the main window, Ctrl+F4 opens the accounts list in maintenance mode.
        QTest::keyClick(s->window.get(), Qt::Key_F4, Qt::ControlModifier); // "Manteni&miento de cuentas"
        auto *list = active<catalog::Tfcuentas>(*s);
        QVERIFY(list);
        QVERIFY(list->maintenanceMode());

        // Shift+F12 moves focus to the search box, and typing filters live: every row shown must
        // contain CAJA in its name.
        key(Qt::Key_F12, Qt::ShiftModifier);
        QCOMPARE(focus(), list->searchBox());
        type("caja");
        QVERIFY(list->rows().rowCount() > 0);
        for (int r = 0; r < list->rows().rowCount(); ++r)
            QVERIFY(list->rows().text(r, "CUEN_NOM").toUpper().contains("CAJA"));

        // F5: a new account; its F5 opens the statutory chart, where the row is chosen.
        key(Qt::Key_Return);
        // This F5 opens the new-account form; its own F5 below opens the chart picker modally.
        key(Qt::Key_F5);
        auto *form = active<catalog::Tfnvacuenta>(*s);
        QVERIFY(form);
        bool picked = false;
        // Queued before the picker opens. picked records that the code search left exactly one
        // row, checked before Enter selects it.
        whenModal([&](QWidget *modal) {
            if (auto *puc = modal->findChild<catalog::Tfpuc *>()) {
                puc->searchField()->setCurrentIndex(0); // by code
                QTest::keyClicks(puc->searchBox(), "112010");
                QTest::keyClick(puc->searchBox(), Qt::Key_Return); // runs the search, goes to the grid
                picked = puc->rows().rowCount() == 1;
                QTest::keyClick(puc->grid()->view(), Qt::Key_Return); // Enter:Selecciona
            }
            if (modal->isVisible()) // never leave the test waiting
                modal->close();
        });
        // Returns only after the modal closes, which is why picked can be checked right after.
        key(Qt::Key_F5);
        QVERIFY(picked);
        QVERIFY(QTest::qWaitForWindowActive(s->window.get())); // back from the modal picker
        // Focus moves to the name box only once the picker has closed and events have run, hence
        // the retrying check.
        QTRY_VERIFY(focus() == form->nombreBox());
        QCOMPARE(form->codigoBox()->text(), QStringLiteral("112010"));
        QCOMPARE(form->nombreBox()->text(), QStringLiteral("CORPORACIONES DE AHORRO Y VIVIENDA"));
        // F2 saves the account; the database is then read directly to confirm the stored name.
        key(Qt::Key_F2);
        QCOMPARE(value("select CUEN_NOM from CUENTAS where CUEN_COD = '112010'").toString(),
                 QStringLiteral("CORPORACIONES DE AHORRO Y VIVIENDA"));
        QCOMPARE(form->codigoBox()->text(), QString()); // ready for the next one
        // Esc closes the form; activating the list again happens asynchronously, so the comparison
        // retries.
        key(Qt::Key_Escape);
        QTRY_COMPARE(active<catalog::Tfcuentas>(*s), list);

        // Found by code from the start of the code, then modified.
        list->searchField()->setCurrentIndex(0);
        // Unchecked, the search matches codes from their start only.
        list->anyPositionBox()->setChecked(false);
        list->searchBox()->setFocus();
        // Selecting first makes the typed code replace the earlier "caja" instead of appending to
        // it.
        list->searchBox()->selectAll();
        type("112010");
        QCOMPARE(list->currentCode(), QStringLiteral("112010"));
        key(Qt::Key_Return);
        // F4 opens the modify form for the current row; its code is fixed and only the name can
        // change.
        key(Qt::Key_F4);
        auto *modify = active<catalog::Tfmodcuenta>(*s);
        QVERIFY(modify);
        QCOMPARE(modify->codigoBox()->text(), QStringLiteral("112010"));
        QVERIFY(modify->codigoBox()->isReadOnly());
        modify->nombreBox()->setFocus();
        modify->nombreBox()->selectAll();
        type("AHORROS FONDO DE VIVIENDA");
        key(Qt::Key_F2);
        // The label is stamped only after a successful save.
        QVERIFY(modify->modificadoLabel()->text().startsWith("Modificado: "));
        key(Qt::Key_Escape);
        QTRY_COMPARE(active<catalog::Tfcuentas>(*s), list);
        QCOMPARE(value("select CUEN_NOM from CUENTAS where CUEN_COD = '112010'").toString(),
                 QStringLiteral("AHORROS FONDO DE VIVIENDA"));
        QCOMPARE(list->rows().text(list->currentRow(), "CUEN_NOM"), QStringLiteral("AHORROS FONDO DE VIVIENDA"));
        // The scripted prompter gathers every error shown, so an empty list means no step failed
        // silently.
        QVERIFY(s->prompter->errors().isEmpty());
    }

    void theListSearchesAsAsked_data()
    {
        // field is the index of the search-field combo: 0 searches codes and 1 names, matching the
        // column chosen below.
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("anyPosition");
        QTest::addColumn<bool>("inactive");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("inactiveShown");
        // From a text, not only what starts with it: everything at or after it.
        QTest::newRow("name from BAN") << 1 << false << false << "ban" << "BANCO" << false;
        QTest::newRow("code containing 0505") << 0 << true << false << "0505" << "110505" << false;
        // These two rows rely on 143510 being inactive; the inactive checkbox alone decides
        // whether it is listed.
        QTest::newRow("inactive shown") << 0 << true << true << "1435" << "1435" << true;
        QTest::newRow("inactive hidden") << 0 << true << false << "1435" << "1435" << false;
    }
    void theListSearchesAsAsked()
    {
        QFETCH(int, field);
        QFETCH(bool, anyPosition);
        QFETCH(bool, inactive);
        QFETCH(QString, text);
        QFETCH(QString, first);
        QFETCH(bool, inactiveShown);
        // Runs before each data row; repeating it is harmless, and the account stays inactive for
        // the later slots.
        demo.installer().openCompany("DEMO")->exec("update CUENTAS set CUEN_ACTIVA = 'N' where CUEN_COD = '143510'");
        auto s = shell();
        QVERIFY(s);
        QTest::keyClick(s->window.get(), Qt::Key_F4, Qt::ControlModifier);
        auto *list = active<catalog::Tfcuentas>(*s);
        QVERIFY(list);
        list->searchField()->setCurrentIndex(field);
        list->anyPositionBox()->setChecked(anyPosition);
        list->inactiveBox()->setChecked(inactive);
        list->searchBox()->setText(text);
        QVERIFY(list->rows().rowCount() > 0);
        const QString column = field == 0 ? "CUEN_COD" : "CUEN_NOM";
        // On failure, the message shows the first row actually found.
        QVERIFY2(list->rows().text(0, column).startsWith(first), qPrintable(list->rows().text(0, column)));
        QCOMPARE(codes(*list).contains("143510"), inactiveShown);
        // Without any-position matching, the list runs from the text onward: for "ban", the last
        // row's name must sort at or after BAN, compared case-insensitively.
        if (!anyPosition) {
            const QStringList all = codes(*list);
            QVERIFY(all.size() > 1); // names after "BAN" too, not only those starting with it
            QVERIFY(list->rows().text(all.size() - 1, column).toUpper() >= text.toUpper());
        }
    }

    void everyColumnTitleIsShownWhole()
    {
        auto s = shell();
        QVERIFY(s);
        QTest::keyClick(s->window.get(), Qt::Key_F4, Qt::ControlModifier);
        auto *list = active<catalog::Tfcuentas>(*s);
        QVERIFY(list);
        // cutTitles lists the column titles that do not fit in full; both the first load and a
        // reload must leave it empty.
        QCOMPARE(gridtest::cutTitles(list->grid()->view()), QStringList());
        list->searchBox()->setText("11"); // a new search reloads the rows
        QCOMPARE(gridtest::cutTitles(list->grid()->view()), QStringList());
    }

    void deletingAsksAndTheDatabaseDecides()
    {
        auto s = shell();
        QVERIFY(s);
        QTest::keyClick(s->window.get(), Qt::Key_F4, Qt::ControlModifier);
        auto *list = active<catalog::Tfcuentas>(*s);
        QVERIFY(list);
        list->searchField()->setCurrentIndex(0);
        list->anyPositionBox()->setChecked(false);
        list->searchBox()->setText("1105");
        QCOMPARE(list->currentCode(), QStringLiteral("1105"));
        // One scripted Yes answers the delete confirmation.
        s->prompter->answers = {true};
        list->eliminar();
        // The first logged entry must be that confirmation, naming the current account.
        QCOMPARE(s->prompter->log.value(0), QStringLiteral("question: Desea borrar definitivamente la cuenta 1105 ?"));
        QCOMPARE(s->prompter->errors().size(), 1); // it has sub-accounts
        QCOMPARE(value("select count(*) from CUENTAS where CUEN_COD = '1105'").toInt(), 1);

        // 417505 has no sub-accounts, so here the delete goes through and the row also leaves the
        // list.
        list->searchBox()->setText("417505");
        s->prompter->answers = {true};
        list->eliminar();
        QCOMPARE(value("select count(*) from CUENTAS where CUEN_COD = '417505'").toInt(), 0);
        QVERIFY(!codes(*list).contains("417505"));
    }

    void theCatalogueIsPrintedAndExported()
    {
        auto s = shell();
        QVERIFY(s);
        // Built from the shell's parts so that screens can be opened by id, without keys.
        ScreenContext c{s->dm, s->cnt, s->window->ter(), *s->mdi(), s->window->screens(), QString()};
        QMdiSubWindow *sub = s->window->screens().open(screens::CatalogoCuentas, c);
        QVERIFY(sub);
        auto *form = qobject_cast<catalog::Tfcatacuentas *>(sub->widget());
        QVERIFY(form);
        const QString pdf = dir.filePath("catalogo.pdf");
        report::ReportUiHooks hooks;
        // Stands in for the user in the print dialog, forcing output to a PDF file; returning true
        // lets the print go ahead, as the size check shows.
        hooks.askOptions = [&](report::PrintOptionsDialog &d) {
            report::PrintOptions o = d.options();
            o.destination = report::Destination::File;
            o.fileName = pdf;
            o.format = report::FileFormat::Pdf;
            d.setOptions(o);
            return true;
        };
        form->setReportHooks(hooks);
        form->fromBox()->setText("11");
        form->toBox()->setText("1199");
        QVERIFY(form->print());
        // More than 1000 bytes is taken as evidence that accounts were actually rendered.
        QVERIFY(QFileInfo(pdf).size() > 1000);

        // An empty range reads every account; the export writes them all.
        sub = s->window->screens().open(screens::CatalogoCuentas, c);
        form = qobject_cast<catalog::Tfcatacuentas *>(sub->widget());
        const QString csv = dir.filePath("cuentas.csv");
        form->setReportHooks(hooks);
        // On a freshly opened form exportGrid returns false; exportRows below is the path that
        // reads and writes the rows.
        QVERIFY(!form->exportGrid());
        DataGrid::setDefaultSaveDialog([&](QWidget *, const QString &suggested, const QStringList &) {
            // Answers only for the suggested name "RepCuentas."; any other name gets an empty
            // path.
            return std::optional<DataGrid::SaveChoice>(DataGrid::SaveChoice{suggested == "RepCuentas." ? csv : QString(), 1});
        });
        QVERIFY(form->exportRows());
        // Restores the default save dialog so later tests are unaffected.
        DataGrid::setDefaultSaveDialog({});
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
        // The file has one line more than there are accounts, the header.
        QCOMPARE(lines.size() - 1, value("select count(*) from CUENTAS").toInt());
        // After the run, the empty range has been filled with the bounds 0 and ZZ.
        QCOMPARE(form->fromBox()->text(), QStringLiteral("0"));
        QCOMPARE(form->toBox()->text(), QStringLiteral("ZZ"));

        // A range with nothing in it says so.
        sub = s->window->screens().open(screens::CatalogoCuentas, c);
        form = qobject_cast<catalog::Tfcatacuentas *>(sub->widget());
        // No account code falls in a range starting at 8, so print returns false and only an info
        // message is logged.
        form->fromBox()->setText("8");
        QVERIFY(!form->print());
        QCOMPARE(s->prompter->log.last(), QStringLiteral("info: No hay datos que cumplan con los rangos indicados."));
    }

    void theVoucherTypesArePrintedWithTheirPrefixes()
    {
        auto s = shell();
        QVERIFY(s);
        ScreenContext c{s->dm, s->cnt, s->window->ter(), *s->mdi(), s->window->screens(), QString()};
        const QString txt = dir.filePath("tipos.txt");
        report::ReportUiHooks hooks;
        hooks.askOptions = [&](report::PrintOptionsDialog &d) {
            report::PrintOptions o = d.options();
            o.destination = report::Destination::File;
            o.fileName = txt;
            o.format = report::FileFormat::Text;
            d.setOptions(o);
            return true;
        };
        // The hooks route the printout to a text file rather than a printer.
        QVERIFY(catalog::imprimaTiposComprobante(c, hooks));
        QFile file(txt);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.contains("Tipos de comprobante y prefijos"));
        // Every prefix of the demo company is a line of its own.
        const int prefixes = value("select count(*) from PREFIJOS_CONTA").toInt();
        QVERIFY(prefixes > 3);
        const db::QueryResult rows =
            demo.installer().openCompany("DEMO")->select("select TICO_COD, PRCO_PREF from PREFIJOS_CONTA");
        for (const db::Row &r : rows.rows)
            QVERIFY2(text.contains(QRegularExpression("\\b" + r[0].toString().trimmed() + "\\s+.*\\s" +
                                                      QRegularExpression::escape(r[1].toString().trimmed()) + "\\s")),
                     qPrintable(r[0].toString() + " " + r[1].toString()));
    }

    void theStructureIsEditedInOneBatchOnlyWhileTheChartIsEmpty()
    {
        auto s = shell();
        QVERIFY(s);
        ScreenContext c{s->dm, s->cnt, s->window->ter(), *s->mdi(), s->window->screens(), QString()};
        QMdiSubWindow *sub = s->window->screens().open(screens::Estructura, c);
        auto *editor = qobject_cast<catalog::Tfestructura *>(sub->widget());
        QVERIFY(editor);
        // The demo company has accounts: nothing can be saved.
        QVERIFY(!editor->keys()->button(Qt::Key_F2)->isEnabled());
        key(Qt::Key_Escape);
        // Esc closes the editor; no open documents remain once it is gone.
        QTRY_VERIFY(s->documents().isEmpty());

        // On an empty chart: a level added, an unfilled row dropped, all in one save.
        auto db = demo.installer().openCompany("DEMO");
        // Depreciation runs and disposals are undone latest first, each taking its voucher.
        for (const db::Row &r : db->select("select DEPR_ID from DEPRECIACION order by DEPR_ID desc").rows)
            db->exec(QStringLiteral("delete from DEPRECIACION where DEPR_ID = :id"), {{QStringLiteral("id"), r.value(0)}});
        // The voucher details are cleared before their headers.
        db->exec("delete from COMPROBANTE_DETALLE");
        db->exec("delete from COMPROBANTE_DETALLE_NIIF");
        db->exec("delete from COMPROBANTE_ENCABEZADO");
        db->exec("delete from ACTIVOS_FIJOS"); // the fixed assets name accounts too
        db->exec("delete from CUENTAS_NIIF_NORMA");
        // Codes are deleted longest first, 20 characters down to 1, so a sub-account such as
        // 110505 goes before 1105, which goes before 11; a parent that still has sub-accounts
        // cannot be deleted, as the delete test showed.
        for (const char *table : {"CUENTAS_NIIF", "CUENTAS"})
            for (int length = 20; length >= 1; --length)
                db->exec(QStringLiteral("delete from %1 where char_length(CUEN_COD) = %2").arg(table).arg(length));
        QCOMPARE(value("select count(*) from CUENTAS").toInt(), 0);
        sub = s->window->screens().open(screens::Estructura, c);
        editor = qobject_cast<catalog::Tfestructura *>(sub->widget());
        // With the chart now empty, saving is allowed.
        QVERIFY(editor->keys()->button(Qt::Key_F2)->isEnabled());
        QTableView *view = editor->masterGrid()->view();
        view->setFocus();
        // Moving to the last level and pressing Down appends a row; 7 and 2 fill its level and
        // digits.
        const int levels = editor->master()->rowCount();
        editor->masterGrid()->setCurrentRow(levels - 1);
        QTest::keyClick(view, Qt::Key_Down); // a new row
        type("7");
        key(Qt::Key_Tab);
        type("2");
        key(Qt::Key_Return);
        QTest::qWait(0); // the cell editor closes once events run, as between two keystrokes
        QTest::keyClick(view, Qt::Key_Down); // another one, left empty
        // Two rows added, one filled and one left empty.
        QCOMPARE(editor->master()->rowCount(), levels + 2);
        key(Qt::Key_F2);
        QTRY_VERIFY(s->documents().isEmpty());
        // Only the filled row is saved: the empty one is dropped, giving levels + 1.
        QCOMPARE(value("select count(*) from ESTRUCTURA").toInt(), levels + 1);
        QCOMPARE(value("select ESTR_DIGITOS from ESTRUCTURA where ESTR_NIVEL = 7").toInt(), 2);

        // Esc drops what was typed.
        sub = s->window->screens().open(screens::Estructura, c);
        editor = qobject_cast<catalog::Tfestructura *>(sub->widget());
        view = editor->masterGrid()->view();
        view->setFocus();
        editor->masterGrid()->setCurrentRow(editor->master()->rowCount() - 1);
        QTest::keyClick(view, Qt::Key_Down);
        type("8");
        key(Qt::Key_Tab);
        type("2");
        key(Qt::Key_Return);
        QTest::qWait(0);
        // Esc in the grid closes the editor without saving, so level 8 never reaches the table.
        QTest::keyClick(view, Qt::Key_Escape);
        QTRY_VERIFY(s->documents().isEmpty());
        QCOMPARE(value("select count(*) from ESTRUCTURA").toInt(), levels + 1);
        QVERIFY(s->prompter->errors().isEmpty());
    }

    // Runs after the structure test, which left both charts empty.
    void theStatutoryChartIsCopiedOnlyIntoAnEmptyInternationalOne()
    {
        auto s = shell();
        QVERIFY(s);
        auto db = demo.installer().openCompany("DEMO");
        // Seeds the statutory chart from one code; the check below of at least four accounts shows
        // the procedure stored more than that single row.
        db->exec("execute procedure CREE_CUENTA_PUC('110505')");
        QCOMPARE(value("select count(*) from CUENTAS_NIIF").toInt(), 0);
        ScreenContext c{s->dm, s->cnt, s->window->ter(), *s->mdi(), s->window->screens(), QString()};
        s->prompter->answers = {true};
        // One scripted Yes answers the confirmation; the command copies and opens no window.
        QVERIFY(!s->window->screens().open(screens::CopiarCuentasNiif, c)); // a command: no window
        QCOMPARE(s->prompter->log.value(0), QStringLiteral("question: Esta opción copia todas las cuentas del plan COLGAP "
                                                           "(Dec.2649) al plan de cuentas NIIF. Desea continuar?"));
        // Equal counts show that every statutory account was copied.
        QCOMPARE(value("select count(*) from CUENTAS_NIIF").toInt(), value("select count(*) from CUENTAS").toInt());
        QVERIFY(value("select count(*) from CUENTAS").toInt() >= 4);

        s->prompter->log.clear();
        // Now that the international chart is not empty, the copy is refused before any question:
        // the log holds only the info message.
        s->window->screens().open(screens::CopiarCuentasNiif, c);
        QCOMPARE(s->prompter->log, QStringList{"info: Ya existen cuentas del plan NIIF. Si desea usar opción debería "
                                               "borrarlas previamente."});
    }
};

// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(TestPantallasCuentas)
#include "tst_pantallas_cuentas.moc"
