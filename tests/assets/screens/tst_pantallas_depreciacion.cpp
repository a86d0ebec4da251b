// The depreciation screens on the demo company (its twelve runs of the year and the retired
// computer), from the keyboard: the runs list from the asset list's F7, a new run that asks the
// roaster's hours, a disposal from F6, an asset's movements from F8 and the report from F9.
// With KONTAVO_CAPTURAS set to a folder, each screen is also saved there as a PNG.
#include "app/grid/datagrid.h"
#include "app/forms/recordsmodel.h"
#include "assets/screens.h"
#include "assets/screens/activos.h"
#include "assets/screens/buscdep.h"
#include "assets/screens/calculadep.h"
#include "assets/screens/cataactivos.h"
#include "assets/screens/movactivo.h"
#include "assets/screens/numeracionbox.h"
#include "catalog/numeracion/numerador.h"
#include "catalog/screens.h"
#include "shellfixture.h"
#include "vouchers/screens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include "app/report/printoptionsdialog.h"
#include "app/report/reportui.h"

using namespace kontavo;
using namespace kontavo::testing;

// Qt Test runs the private slots in the order they are declared, and all of them share one demo
// company and one logged-in shell. Data stored by one slot stays for the next: the run saved in
// aRunAsksTheRoastersHours and the disposal of MOL-001 remain in the database afterwards.
class TestPantallasDepreciacion : public QObject
{
    Q_OBJECT

    ShellDemo demo;
    // Null until initTestCase logs in; every helper dereferences it, so nothing can run before
    // that slot.
    std::unique_ptr<Shell> s;

    // Looks only at the MDI area's active subwindow. It gives that window's widget when it is a T,
    // and null when nothing is active or another screen is in front, which lets the slots check
    // both that a screen opened and that it closed.
    template <class T> T *active()
    {
        QMdiSubWindow *sub = s->mdi()->activeSubWindow();
        return sub ? qobject_cast<T *>(sub->widget()) : nullptr;
    }
    static QWidget *focus() { return QApplication::focusWidget(); }
    // Sends one character at a time and asks for the focus widget before each one, so characters
    // typed after a box hands the focus on reach the next widget, as a real keyboard would.
    static void type(const QString &text)
    {
        for (QChar c : text)
            QTest::keyClicks(focus(), QString(c));
    }
    // Clicks the key on whatever holds the focus, never on a chosen widget, so every step depends
    // on the screen having moved the focus where the slot expects it.
    static void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focus(), Qt::Key(k), m); }
    // Enter until the box has the keyboard, then types into it and leaves it with Enter.
    void fill(QWidget *target, const QString &text)
    {
        QVERIFY(target);
        // Presses Enter at most twenty times to walk the focus chain; when the box is still not
        // reached, the QCOMPARE below fails instead of looping forever.
        for (int i = 0; i < 20 && focus() != target; ++i)
            key(Qt::Key_Return);
        QCOMPARE(focus(), target);
        // Ctrl+A selects what the box already holds, so the typed text replaces a proposed value
        // instead of being added to it.
        key(Qt::Key_A, Qt::ControlModifier);
        type(text);
        key(Qt::Key_Return);
    }
    // Opens the DEMO company through the installer on each call and returns the first value of the
    // query as trimmed text, so the checks read what was committed rather than what the screens
    // show.
    QString scalar(const QString &sql)
    {
        return demo.installer().openCompany("DEMO")->scalar(sql).toString().trimmed();
    }
    void capture(QWidget *screen, const char *name)
    {
        // An unset or empty variable turns capture off, so the slots behave the same with or
        // without a folder.
        const QString folder = qEnvironmentVariable("KONTAVO_CAPTURAS");
        if (folder.isEmpty())
            return;
        // The active subwindow is grabbed with its frame and title when there is one, otherwise
        // the screen itself; the file is the name plus ".png" inside the folder.
        QMdiSubWindow *sub = s->mdi()->activeSubWindow();
        (sub ? static_cast<QWidget *>(sub) : screen)->grab().save(folder + u'/' + QString::fromLatin1(name) + ".png");
    }
    // Reuses the asset list when it is already in front. Otherwise it clicks the left panel's
    // "&Activos fijos" button and returns whatever then becomes active, or null when the button is
    // missing or the list did not open. Every slot starts here, so a slot that leaves another
    // screen active still finds the list.
    assets::Tfactivos *list()
    {
        if (auto *l = active<assets::Tfactivos>())
            return l;
        QPushButton *left = findButton(s->window.get(), "&Activos fijos");
        if (!left)
            return nullptr;
        left->click();
        return active<assets::Tfactivos>();
    }

private slots:
    // The three modules register their screens before any screen is opened, and the window gets a
    // fixed size so every screen opens in the same space.
    void initTestCase()
    {
        demo.create();
        s = demo.loggedIn("ADMIN");
        QVERIFY(s);
        catalog::registerScreens(s->window->screens());
        vouchers::registerScreens(s->window->screens());
        assets::registerScreens(s->window->screens());
        s->window->resize(1280, 860);
        s->cnt.setPeriod("2025", 0); // the month after the demo's year
    }
    void cleanupTestCase() { s.reset(); }

    // F7 on the asset list opens the runs search on the year's runs.
    void theYearsRunsAreListed()
    {
        auto *l = list();
        QVERIFY(l);
        QTest::keyClick(l, Qt::Key_F7);
        auto *runs = active<assets::Tfbuscdep>();
        QVERIFY(runs);
        QCOMPARE(runs->model()->rowCount(), 13); // twelve months and the disposal
        // find gives the row of the first match, or a negative value when there is none.
        QCOMPARE(runs->model()->find("TIPO", "Baja COM-002") >= 0, true);
        capture(runs, "depreciaciones");
        // F4 opens the current run's voucher in the edit window.
        const int windows = s->documents().size();
        QTest::keyClick(runs, Qt::Key_F4);
        // QTRY_COMPARE keeps processing events until the count of open documents grows by one or
        // the wait times out.
        QTRY_COMPARE(s->documents().size(), windows + 1);
        // The voucher window is closed and the runs' own subwindow is made active again, so the
        // Escape below reaches the runs screen. Inside the MDI area that subwindow is the screen's
        // parent.
        s->mdi()->activeSubWindow()->close();
        s->mdi()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(runs->parentWidget()));
        QTRY_COMPARE(active<assets::Tfbuscdep>(), runs);
        QTest::keyClick(runs, Qt::Key_Escape);
        QTRY_VERIFY(!active<assets::Tfbuscdep>());
    }

    // F5 on the runs search opens a new run, and the slot then walks it as a user would, from the
    // day to the units.
    void aRunAsksTheRoastersHours()
    {
        auto *l = list();
        QVERIFY(l);
        QTest::keyClick(l, Qt::Key_F7);
        auto *runs = active<assets::Tfbuscdep>();
        QVERIFY(runs);
        QTest::keyClick(runs, Qt::Key_F5);
        auto *run = active<assets::Tfcalculadep>();
        QVERIFY(run);
        // The new run gives the focus to the day box; Ctrl+A and "31" replace the proposed day,
        // which makes the date the last of January 2025.
        QTRY_COMPARE(focus(), static_cast<QWidget *>(run->dia()));
        key(Qt::Key_A, Qt::ControlModifier);
        type("31");
        key(Qt::Key_Return);
        // Entering the type proposes the first; "D" picks "DP", whose one prefix takes its number.
        QTRY_COMPARE(focus(), static_cast<QWidget *>(run->numeracion()->tipo()));
        type("D");
        QCOMPARE(run->corrida().numerador().tipo(), QString("DP"));
        QVERIFY(!run->numeracion()->numero()->text().isEmpty());
        fill(run->concepto(), "Depreciacion enero 2025");
        fill(run->referencia(), "DEP-2501X"); // the box takes 8
        QCOMPARE(run->referencia()->text(), QString("DEP-2501"));
        // The first F2 only opens the units panel; the run is not stored until F2 is pressed again
        // in the panel.
        key(Qt::Key_F2);
        QVERIFY(run->panelUnidades()->isVisible());
        auto *units = run->gridUnidades()->view();
        // One asset is due by units, so the panel lists a single line: item 1 for TOS-001.
        QCOMPARE(units->model()->rowCount(), 1);
        QCOMPARE(units->model()->index(0, 0).data().toString(), QString("1"));
        QCOMPARE(units->model()->index(0, 1).data().toString(), QString("TOS-001"));
        capture(run, "unidades");
        // No hours: refused, the line stays in edit.
        key(Qt::Key_F2);
        QVERIFY(!s->prompter->log.isEmpty());
        QVERIFY(s->prompter->log.last().contains("Debe indicar el número de unidades/horas producidas."));
        QVERIFY(active<assets::Tfcalculadep>() == run);
        // Column 5 is where the units go, so the "420" typed next lands there.
        QCOMPARE(units->currentIndex().column(), 5);
        type("420");
        key(Qt::Key_F2);
        // If the screen stays open, the failure message carries everything the prompter said, to
        // explain the refusal.
        QTRY_VERIFY2(!active<assets::Tfcalculadep>(), qPrintable(s->prompter->log.join(" | ")));
        // Finds the run dated 2025-01-31 through its units line and its voucher, and joins units,
        // scope and voucher reference into one string: 420 hours, scope "A" and the reference cut
        // to eight characters.
        QCOMPARE(scalar("select u.DEPU_UNIDADES || ' ' || r.DEPR_NIIF || ' ' || e.ENCO_REFER from DEPRECIACION r "
                        "join DEPRECIACION_UNIDADES u on u.DEPR_ID = r.DEPR_ID join COMPROBANTE_ENCABEZADO e on "
                        "e.ENCO_CONSEC = r.ENCO_CONSEC where r.DEPR_FECHA = '20250131'"),
                 QString("420 A DEP-2501"));
        s->mdi()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(runs->parentWidget()));
        QTRY_COMPARE(active<assets::Tfbuscdep>(), runs);
        // The list grew from the year's thirteen runs to fourteen.
        QCOMPARE(runs->model()->rowCount(), 14);
        QTest::keyClick(runs, Qt::Key_Escape);
    }

    // locate makes MOL-001 the current row, so F6 opens the disposal on that asset with its code
    // already filled in.
    void aDisposalFromTheList()
    {
        auto *l = list();
        QVERIFY(l);
        l->locate("MOL-001");
        QTest::keyClick(l, Qt::Key_F6);
        auto *baja = active<assets::Tfbajaactivo>();
        QVERIFY(baja);
        QCOMPARE(baja->activo()->text(), QString("MOL-001"));
        QTRY_COMPARE(focus(), static_cast<QWidget *>(baja->dia()));
        key(Qt::Key_A, Qt::ControlModifier);
        type("31");
        key(Qt::Key_Return);
        QTRY_COMPARE(focus(), static_cast<QWidget *>(baja->numeracion()->tipo()));
        // "D" proposes the same voucher type as in the run above.
        type("D");
        fill(baja->concepto(), "Venta del molino como chatarra");
        capture(baja, "baja");
        key(Qt::Key_F2);
        QTRY_VERIFY2(!active<assets::Tfbajaactivo>(), qPrintable(s->prompter->log.join(" | ")));
        // A stored disposal leaves the asset inactive ("N") and one run row of type "B" for it.
        QCOMPARE(scalar("select ACFJ_ACTIVO from ACTIVOS_FIJOS where ACFJ_COD = 'MOL-001'"), QString("N"));
        QCOMPARE(scalar("select count(*) from DEPRECIACION where DEPR_TIPO = 'B' and ACFJ_COD = 'MOL-001'"), QString("1"));
    }

    // F8 on VEH-001 opens the van's movements.
    void theVansMovements()
    {
        auto *l = list();
        QVERIFY(l);
        l->locate("VEH-001");
        QTest::keyClick(l, Qt::Key_F8);
        auto *mov = active<assets::Tfmovactivo>();
        QVERIFY(mov);
        // The demo's key says "2649": the statutory books first.
        QVERIFY(!mov->niif()->isChecked());
        // The opening balance's two lines, then thirteen runs' expense and accumulated lines.
        QCOMPARE(mov->model()->rowCount(), 28);
        // 13,500,000.00 carried in and 1,125,000.00 (135,000,000.00 over 120 months) a month.
        QCOMPARE(mov->grid()->footerSum(6).toString(2), QString("28125000.00"));
        // The NIIF books give the same count of lines for the van.
        mov->niif()->setChecked(true);
        QCOMPARE(mov->model()->rowCount(), 28);
        capture(mov, "movimientos_furgon");
        const int windows = s->documents().size();
        // Enter on the grid opens the voucher of the current line; it is closed and the movements
        // made active again, as with the runs above.
        QTest::keyClick(mov->grid()->view(), Qt::Key_Return);
        QTRY_COMPARE(s->documents().size(), windows + 1);
        s->mdi()->activeSubWindow()->close();
        s->mdi()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(mov->parentWidget()));
        QTRY_COMPARE(active<assets::Tfmovactivo>(), mov);
        QTest::keyClick(mov, Qt::Key_Escape);
    }

    // F9 opens the asset report; F2 with no date is refused before anything prints.
    void theReportAsksForADate()
    {
        auto *l = list();
        QVERIFY(l);
        QTest::keyClick(l, Qt::Key_F9);
        auto *rep = active<assets::Tfcataactivos>();
        QVERIFY(rep);
        capture(rep, "catalogo_activos");
        key(Qt::Key_F2);
        QVERIFY(!s->prompter->log.isEmpty());
        QVERIFY(s->prompter->log.last().contains("Debe indicar la fecha"));

        // "RActivos" to a PDF, then "RActivosniif", then the rows to a spreadsheet.
        QTemporaryDir dir;
        // Without KONTAVO_CAPTURAS the files go to the temporary folder, which is removed when dir
        // goes out of scope at the end of the slot.
        const QString folder = qEnvironmentVariable("KONTAVO_CAPTURAS", dir.path());
        QString pdf;
        report::ReportUiHooks hooks;
        // Stands in for the print dialog: it sends the output to a PDF file named by pdf and
        // accepts. pdf is captured by reference, so setting it before each print gives each report
        // its own file.
        hooks.askOptions = [&](report::PrintOptionsDialog &d) {
            report::PrintOptions o = d.options();
            o.destination = report::Destination::File;
            o.fileName = pdf;
            o.format = report::FileFormat::Pdf;
            d.setOptions(o);
            return true;
        };
        rep->setReportHooks(hooks);
        rep->fecha()->setText("20241231");
        pdf = folder + "/ractivos.pdf";
        QVERIFY(rep->print());
        // Only checks that a file of some size was written; its contents are not read.
        QVERIFY(QFileInfo(pdf).size() > 2000);
        // NIIF and "Solo activos" select the second report.
        rep->niif()->setChecked(true);
        rep->soloActivos()->setChecked(true);
        pdf = folder + "/ractivosniif.pdf";
        QVERIFY(rep->print());
        QVERIFY(QFileInfo(pdf).size() > 2000);
        const QString xlsx = folder + "/activos.xlsx";
        // Answers the save dialog with the xlsx path only when the dialog suggests "RepActivos.";
        // any other suggestion gets an empty path.
        DataGrid::setDefaultSaveDialog([&](QWidget *, const QString &suggested, const QStringList &) {
            return std::optional<DataGrid::SaveChoice>(DataGrid::SaveChoice{suggested == "RepActivos." ? xlsx : QString(), 5});
        });
        QVERIFY(rep->exportRows());
        QVERIFY(QFileInfo(xlsx).size() > 1000);
        // Restores the default so later grids in the process do not get this dialog.
        DataGrid::setDefaultSaveDialog({});
        // Escape is sent only while the report is still in front.
        if (active<assets::Tfcataactivos>())
            QTest::keyClick(rep, Qt::Key_Escape);
    }
};

QTEST_MAIN(TestPantallasDepreciacion)
#include "tst_pantallas_depreciacion.moc"
