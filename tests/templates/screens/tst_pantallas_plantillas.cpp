// The template, category and automatic-entry windows on the demo installation (which carries the
// demo's templates, categories and the payroll provisions entry), driven from the keyboard: a
// template picked with F11 in the voucher entry and saved with F2, a category chosen from a line,
// a refused category save, the template windows' save and Esc, and the execute window's run.
#include "app/db/connection.h"
#include "app/forms/cataloglist.h"
#include "app/forms/keybar.h"
#include "app/grid/datagrid.h"
#include "shellfixture.h"
#include "templates/model/plantilla.h"
#include "templates/screens.h"
#include "templates/screens/busqplantillas.h"
#include "templates/screens/categorias.h"
#include "templates/screens/ejecuta.h"
#include "templates/screens/plantillas.h"
#include "vouchers/model/lineasmodel.h"
#include "vouchers/screens/modcompro.h"
#include "vouchers/screens/movimiento.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace kontavo;
using namespace kontavo::testing;
using vouchers::Juego;
using vouchers::LineasModel;
using vouchers::Tfmovimiento;

// One demo installation and one logged-in shell serve every test. The cleanup step closes all
// windows between tests, but rows the tests write to the company database remain. A second
// connection, company, is used to read those rows back.
class TestPantallasPlantillas : public QObject
{
    Q_OBJECT

    ShellDemo demo;
    std::unique_ptr<Shell> s;
    std::unique_ptr<db::Connection> company;

    static QWidget *focus() { return QApplication::focusWidget(); }
    // Keys go to whichever widget holds the focus, as a user's typing would.
    static void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focus(), Qt::Key(k), m); }
    ScriptedPrompter &prompter() { return *s->prompter; }

    // Returns the widget of the active MDI subwindow when it is a T; otherwise it returns null.
    template <typename T> T *active()
    {
        QMdiSubWindow *sub = s->mdi()->activeSubWindow();
        return sub ? qobject_cast<T *>(sub->widget()) : nullptr;
    }
    // Returns null when the menu path is missing or disabled. Otherwise it triggers the entry and
    // waits up to 2 s for focus to enter the new window, so the keys sent next reach it.
    template <typename T> T *openFromMenu(const char *path)
    {
        QAction *entry = menuEntry(s->window.get(), QString::fromUtf8(path));
        if (!entry || !entry->isEnabled())
            return nullptr;
        entry->trigger();
        T *w = active<T>();
        if (w)
            (void)QTest::qWaitFor([w] { return w->isAncestorOf(focus()); }, 2000);
        return w;
    }
    void closeAll()
    {
        // Answers yes to up to four questions so that unsaved windows close without stopping. The
        // answers and the log are then cleared, so no test sees another test's prompts.
        prompter().answers = {true, true, true, true};
        s->mdi()->closeAllSubWindows();
        QTRY_VERIFY(s->mdi()->subWindowList().isEmpty());
        prompter().answers.clear();
        prompter().log.clear();
    }
    qint64 lastVoucher() { return company->scalar("select max(ENCO_CONSEC) from COMPROBANTE_ENCABEZADO").toLongLong(); }
    QStringList stored(qint64 id, bool niif = false)
    {
        // Rows come back as "account debit credit" in item order, with amounts at two decimals.
        // They are read from the 2649 detail table, or from the NIIF one when niif is set.
        const db::QueryResult r = company->select(
            QStringLiteral("select CUEN_COD, CODE_DEBITO, CODE_CREDITO from %1 where ENCO_CONSEC = :ID order by CODE_ITEM")
                .arg(niif ? "COMPROBANTE_DETALLE_NIIF" : "COMPROBANTE_DETALLE"),
            {{"ID", id}});
        QStringList out;
        for (const db::Row &row : r.rows)
            out << row[0].toString() + ' ' + row[1].value<Money>().toString(2) + ' ' + row[2].value<Money>().toString(2);
        return out;
    }
    void whenModal(std::function<void(QWidget *)> drive, int triesLeft = 100)
    {
        // A modal dialog blocks the caller in its own event loop, so the driving code is queued
        // before the dialog opens. Every 50 ms it looks for the active modal widget, with up to
        // 100 more tries (about 5 s), and runs drive inside that loop once one is found.
        QTimer::singleShot(50, this, [this, drive, triesLeft] {
            if (QWidget *modal = QApplication::activeModalWidget())
                drive(modal);
            else if (triesLeft > 0)
                whenModal(drive, triesLeft - 1);
        });
    }
    // Saves a PNG of a window when KONTAVO_CAPTURAS names a folder (for looking at the layout).
    static void capture(QWidget *w, const char *name)
    {
        const QString folder = qEnvironmentVariable("KONTAVO_CAPTURAS");
        if (folder.isEmpty())
            return;
        // For an MDI child, the parent subwindow is grabbed so the frame shows in the image.
        QWidget *frame = w->window() == w ? w : w->parentWidget();
        frame->grab().save(folder + '/' + QString::fromLatin1(name) + ".png");
    }

private slots:
    void initTestCase()
    {
        demo.create();
        company = demo.installer().openCompany("DEMO");
        // Both books start in 2020, and the 2649 set is shown first. This is why the entry windows
        // below are read through Juego::Dec2649.
        demo.setConfig("ANO DE INICIO", "2020");
        demo.setConfig("ANO BALANCE DE APERTURA NIIF", "2020");
        demo.setConfig("MOSTRAR VENTANAS 2649 O NIIF INICIALMENTE AL REGISTRAR COMPROBANTES Y HACER CONSULTAS", "2649");
        s = demo.loggedIn("ADMIN");
        QVERIFY(s);
        s->window->resize(1280, 860);
        ScreenRegistry &r = s->window->screens();
        // The voucher and voucher-edit screens are registered besides the templates' own screens,
        // because Ctrl+B and the execute window's run open them.
        r.registerScreen(screens::Comprobante, [](ScreenContext &c) { return Tfmovimiento::create(c); });
        r.registerScreen(screens::EditarComprobante, [](ScreenContext &c) { return vouchers::Tfmodcompro::create(c); });
        templates::registerScreens(r);
        // Sets the working period 2024/11, which the windows below start from.
        s->cnt.setPeriod("2024", 11);
    }
    void cleanup() { closeAll(); }
    void cleanupTestCase()
    {
        s.reset();
        company.reset();
    }

    // F11 in the entry window, the template chosen from the keyboard, F2, and the voucher read back.
    void f11BringsATemplateThatF2Saves()
    {
        // Ctrl+B opens the voucher entry window, as the cast below checks.
        QTest::keyClick(s->window.get(), Qt::Key_B, Qt::ControlModifier);
        auto *w = active<Tfmovimiento>();
        QVERIFY(w);
        QTRY_VERIFY(w->isAncestorOf(focus()));
        // F11 from the entry window opens the search as a picker, which is why abiertaDesdeMenu
        // reports false.
        key(Qt::Key_F11);
        auto *search = active<templates::Tfbusqplantillas>();
        QVERIFY(search);
        QCOMPARE(search->windowTitle(), QStringLiteral("Búsqueda de plantillas"));
        QVERIFY(!search->abiertaDesdeMenu());
        QTRY_VERIFY(search->isAncestorOf(focus()));
        // Type "Todos", then the concept; Enter walks to "Buscar" and runs it.
        for (int i = 0; i < 5 && focus()->objectName() != "concepto"; ++i)
            key(Qt::Key_Return);
        QCOMPARE(focus()->objectName(), QStringLiteral("concepto"));
        QTest::keyClicks(focus(), "bancarios");
        // Enter is pressed at most five times to walk from the concept field through Buscar into
        // the grid. Exactly one template must match "bancarios" before it is selected.
        for (int i = 0; i < 5 && focus() != search->grid()->view(); ++i)
            key(Qt::Key_Return);
        QCOMPARE(focus(), search->grid()->view());
        QCOMPARE(search->grid()->view()->model()->rowCount(), 1);
        key(Qt::Key_Return); // "Seleccionar"
        // Selecting returns to the same entry window with the template's 3 lines, and the shell's
        // plantilla_seleccionada is back at 0.
        QTRY_COMPARE(active<Tfmovimiento>(), w);
        QTRY_COMPARE(w->comprobante().lineas(Juego::Dec2649), 3);
        QCOMPARE(s->cnt.plantilla_seleccionada, 0); // the slot is cleared
        QCOMPARE(w->comprobante().encabezado("ENCO_CONCEPTO").toString(), QStringLiteral("Gastos bancarios del mes"));
        const qint64 before = lastVoucher();
        key(Qt::Key_F2);
        QVERIFY2(lastVoucher() > before, qPrintable(prompter().log.join(" | ")));
        // The debits of 25 000 and 12 500 are balanced by a credit of 37 500 on 11100501.
        QCOMPARE(stored(lastVoucher()),
                 (QStringList{"530505 25000.00 0.00", "530515 12500.00 0.00", "11100501 0.00 37500.00"}));
        // Only the count of NIIF lines is checked; the save fills that set, since no NIIF line is
        // typed here.
        QCOMPARE(stored(lastVoucher(), true).size(), 3); // by equivalence, as any save
    }

    void aCategoryChosenFromALineLandsOnIt()
    {
        QTest::keyClick(s->window.get(), Qt::Key_B, Qt::ControlModifier);
        auto *w = active<Tfmovimiento>();
        QVERIFY(w);
        vouchers::Comprobante &v = w->comprobante();
        // A line with account 11100501 is built through the voucher and the view is refreshed, so
        // the category cell exists to be double-clicked.
        v.completeEncabezado();
        const int row = v.agregueLinea(Juego::Dec2649);
        v.setCuenta(Juego::Dec2649, row, "11100501");
        w->modelo(Juego::Dec2649)->refresque();
        QTableView *view = w->grid(Juego::Dec2649)->view();
        const QModelIndex cell = view->model()->index(row, LineasModel::Categoria);
        view->setCurrentIndex(cell);
        bool chosen = false;
        // This is queued before the double click because the category list opens modally and
        // blocks. The list may be the modal itself or sit inside it. Enter on row BAN picks that
        // category and closes it.
        whenModal([&chosen](QWidget *modal) {
            auto *list = qobject_cast<templates::Tfcategorias *>(modal);
            if (!list)
                list = modal->findChild<templates::Tfcategorias *>();
            if (!list)
                return;
            DataGrid *g = list->masterGrid();
            for (int r = 0; r < g->view()->model()->rowCount(); ++r)
                if (g->view()->model()->index(r, 0).data().toString().trimmed() == "BAN")
                    g->setCurrentRow(r);
            g->view()->setFocus();
            chosen = true;
            QTest::keyClick(g->view(), Qt::Key_Return);
        });
        view->scrollTo(cell);
        const QPoint at = view->visualRect(cell).center();
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(chosen);
        // The code lands on the clicked line, and afterwards the shell's categoria_seleccionada is
        // empty again.
        QTRY_COMPARE(v.linea(Juego::Dec2649, row, "CONC_COD").toString(), QStringLiteral("BAN"));
        QVERIFY(s->cnt.categoria_seleccionada.isEmpty());
    }

    // A category the demo's templates use cannot be re-coded: the save is refused and the
    // window stays with the change on screen.
    void aRefusedCategorySaveKeepsTheWindow()
    {
        auto *w = openFromMenu<templates::Tfcategorias>("&Mantenimiento|&Categorías");
        QVERIFY(w);
        QAbstractItemModel *model = w->masterGrid()->view()->model();
        int row = -1;
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, 0).data().toString().trimmed() == "BAN")
                row = r;
        QVERIFY(row >= 0);
        // BAN is recoded to BNK through the grid's model. The demo's templates use BAN, so save
        // returns false with the message. The window stays active, the typed BNK remains on screen
        // and the table still holds BAN.
        QVERIFY(model->setData(model->index(row, 0), "BNK"));
        QVERIFY(!w->save());
        QVERIFY(prompter().log.join('|').contains("no se puede borrar ni cambiar de código"));
        QCOMPARE(active<templates::Tfcategorias>(), w);
        QCOMPARE(model->index(row, 0).data().toString().trimmed(), QStringLiteral("BNK"));
        QCOMPARE(company->scalar("select count(*) from CONCEPTO_CONTABLE where CONC_COD = 'BAN'").toInt(), 1);
    }

    // The new-template window: Esc asks when only NIIF lines were typed; F2 saves header and both
    // sets and starts the next template with the same type.
    void theNewTemplateWindowAsksAndSaves()
    {
        auto *w = openFromMenu<templates::Tfplantillas>("&Herramientas|P&lantillas|&Crear nueva plantilla");
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Plantillas"));
        vouchers::Comprobante &v = w->comprobante();
        QVERIFY(v.setTipo("NC"));
        v.setEncabezado("ENCO_CONCEPTO", QStringLiteral("Reclasificación NIIF"));
        v.completeEncabezado();
        const int r = v.agregueLinea(Juego::Niif);
        v.setCuenta(Juego::Niif, r, "139905");
        v.setCredito(Juego::Niif, r, *Money::parse(QStringLiteral("100")));
        QVERIFY(v.posteLinea(Juego::Niif, r));
        // Answering no to the exit question keeps the window open. The question is asked even
        // though only NIIF lines were posted.
        prompter().answers = {false};
        w->setFocus();
        key(Qt::Key_Escape);
        QVERIFY(prompter().log.contains("question: Desea salir de la plantilla y perder los movimientos que no ha grabado?"));
        QCOMPARE(active<templates::Tfplantillas>(), w);
        capture(w, "plantillas");
        const int before = company->scalar("select count(*) from PLANTILLA_ENCABEZADO").toInt();
        // F2 adds one template header whose single NIIF line is stored. The window is then cleared
        // for the next template, and the type stays NC.
        key(Qt::Key_F2);
        QCOMPARE(company->scalar("select count(*) from PLANTILLA_ENCABEZADO").toInt(), before + 1);
        QCOMPARE(company->scalar("select count(*) from PLANTILLA_DETALLE_NIIF d join PLANTILLA_ENCABEZADO e on "
                                 "e.PLAN_ID = d.PLAN_ID where e.PLAN_CONCEPTO = 'Reclasificación NIIF'")
                     .toInt(),
                 1);
        QCOMPARE(v.lineas(Juego::Niif), 0);
        QCOMPARE(v.encabezado("TICO_COD").toString().trimmed(), QStringLiteral("NC"));
    }

    // The edit window opens the stored lines with their numbers and categories; a change asks
    // before closing.
    void theEditWindowOpensTheStoredTemplate()
    {
        // The id is read first so the search row, picked by the concept in column 2, can be
        // matched against it.
        const qint64 id =
            company->scalar("select PLAN_ID from PLANTILLA_ENCABEZADO where PLAN_CONCEPTO = 'Arriendo oficina principal'")
                .toLongLong();
        auto *search = openFromMenu<templates::Tfbusqplantillas>("&Herramientas|P&lantillas|&Buscar plantillas");
        QVERIFY(search);
        QVERIFY(search->abiertaDesdeMenu());
        QVERIFY(search->grid()->view()->model()->rowCount() >= 3);
        for (int r = 0; r < search->grid()->view()->model()->rowCount(); ++r)
            if (search->grid()->view()->model()->index(r, 2).data().toString() == "Arriendo oficina principal")
                search->grid()->setCurrentRow(r);
        QCOMPARE(search->idActual(), id);
        // F4 in the search opens the edit window on the current template.
        key(Qt::Key_F4);
        auto *w = active<templates::Tfplantillas>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Editar plantillas"));
        const templates::Plantilla p = w->plantillaActual();
        // Index 0 of lineas holds the template's three lines. The second has 3.5 as its percentage
        // and 157 500 in credits, and the first has category ARR.
        QCOMPARE(p.lineas[0].size(), 3);
        QCOMPARE(p.lineas[0][1].porcentaje, *Money::parse(QStringLiteral("3.5")));
        QCOMPARE(p.lineas[0][1].creditos, *Money::parse(QStringLiteral("157500")));
        QCOMPARE(p.lineas[0][0].categoria, QStringLiteral("ARR"));
        capture(w, "editarplantillas");
        // A header change leaves the window with unsaved edits. Answering no to the question makes
        // close return false, and the question appears once in the log.
        w->comprobante().setEncabezado("ENCO_REFER", QStringLiteral("ARR2"));
        prompter().answers = {false};
        QVERIFY(!w->subWindow()->close());
        QCOMPARE(prompter().log.filter("Desea salir de la plantilla").size(), 1);
    }

    void theExecuteWindowRunsTheEntry_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<QString>("concept");
        QTest::addColumn<bool>("salaries");
        QTest::addColumn<QString>("result"); // the date written, or the message, or "nothing"
        // An empty day gives 01 and an empty percentage leaves the lines' own. An empty concept is
        // refused with its message. Without the payroll voucher every figure is 0, so nothing is
        // written and no window opens.
        QTest::newRow("empty day and percentage") << "" << "" << "Provisiones diciembre" << true << "20241201";
        QTest::newRow("empty concept") << "15" << "" << "" << true << "Debe indicar el concepto del comprobante a generar.";
        QTest::newRow("no salaries: 0 opens nothing") << "15" << "" << "Provisiones diciembre" << false << "nothing";
    }
    void theExecuteWindowRunsTheEntry()
    {
        QFETCH(QString, day);
        QFETCH(QString, percentage);
        QFETCH(QString, concept);
        QFETCH(bool, salaries);
        QFETCH(QString, result);
        // The payroll voucher from an earlier row is deleted, so each row starts from the same
        // book.
        company->exec("delete from COMPROBANTE_ENCABEZADO where ENCO_CONCEPTO = 'Nómina diciembre'");
        if (salaries) {
            // The id is taken from the GEN_COMPROBA generator. The voucher, dated 2024-12-30,
            // posts a 12 000 000 debit on 510506 with project and centre, and the matching credit
            // on 250505 with a NIT.
            const qint64 id = company->scalar("select gen_id(GEN_COMPROBA, 1) from RDB$DATABASE").toLongLong();
            company->exec("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, "
                          "ENCO_FECHA, ENCO_CONCEPTO, ENCO_USUARIO) values (:I, 'NC', '01', '900001', '20241230', "
                          "'Nómina diciembre', 'ADMIN')",
                          {{"I", id}});
            company->exec("insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, CODE_CREDITO, "
                          "PROY_COD, CENT_COD) values (:I, 1, '510506', 12000000, 0, 'ADMI', '01')",
                          {{"I", id}});
            company->exec("insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, CODE_CREDITO, "
                          "TERC_NIT) values (:I, 2, '250505', 0, 12000000, '52874136')",
                          {{"I", id}});
        }
        auto *list = openFromMenu<forms::CatalogList>("&Automáticos|R&egistro de automáticos");
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QStringLiteral("Registros automáticos"));
        // The list opens on PROV, and F6 opens the execute window on it with day 1 proposed.
        QCOMPARE(list->currentCode(), QStringLiteral("PROV"));
        key(Qt::Key_F6);
        auto *w = active<templates::Tfejecutaautomatico>();
        QVERIFY(w);
        QCOMPARE(w->campo("dia")->text(), QStringLiteral("1"));
        QVERIFY(w->campo("numero")->isReadOnly()); // NC 01 is not marked "S"
        w->campo("dia")->setText(day);
        w->campo("porcentaje")->setText(percentage);
        w->campo("concepto")->setText(concept);
        if (result == "20241201")
            capture(w, "ejecutaautomatico");
        const qint64 before = lastVoucher();
        const int windows = s->mdi()->subWindowList().size();
        // Focus is placed inside the window so that F2 reaches it.
        w->campo("concepto")->setFocus();
        key(Qt::Key_F2);
        if (result.startsWith("2024")) {
            const qint64 id = lastVoucher();
            QVERIFY2(id > before, qPrintable(prompter().log.join(" | ")));
            QCOMPARE(company->scalar("select ENCO_FECHA from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :I", {{"I", id}})
                         .toString(),
                     result);
            // Each pair is a share of the 12 000 000 debit: 999 600 is 8.33%, 120 000 is 1% and
            // 500 400 is 4.17%. Each debit is balanced by an equal credit.
            QCOMPARE(stored(id), (QStringList{"510530 999600.00 0.00", "261005 0.00 999600.00", "510533 120000.00 0.00",
                                              "261010 0.00 120000.00", "510536 999600.00 0.00", "261020 0.00 999600.00",
                                              "510539 500400.00 0.00", "261015 0.00 500400.00"}));
            // After a successful run the edit window opens on the new voucher. The number field
            // then shows the prefix's new running number.
            QTRY_VERIFY(active<vouchers::Tfmodcompro>());
            QCOMPARE(w->campo("numero")->text(),
                     company->scalar("select PREF_NUMERO from PREFIJOS_CONTA where TICO_COD = 'NC' and PRCO_PREF = '01'")
                         .toString()
                         .trimmed());
        } else {
            // When a row writes nothing, no voucher is added and no subwindow opens. A refused
            // row's message reaches the prompter's log with the "error: " prefix.
            QCOMPARE(lastVoucher(), before);
            QCOMPARE(s->mdi()->subWindowList().size(), windows);
            if (result != "nothing")
                QVERIFY(prompter().log.contains("error: " + result));
        }
        // F2 is enabled again whatever the outcome, so the window can be run once more.
        QVERIFY(w->teclas()->button(Qt::Key_F2)->isEnabled());
    }
};

QTEST_MAIN(TestPantallasPlantillas)
#include "tst_pantallas_plantillas.moc"
