/*
 * Drives the third party and cost-centre screens inside a logged-in main window on the demo
 * company, sending keys to whichever widget has focus as a user would, then checks focus, widget
 * contents, the prompter's log and rows read back from the company. Each test opens its own Shell
 * through shell(), which registers both screen families first, and finds the screen on top through
 * active(). The demo company is created once in initTestCase, so rows saved by one test remain for
 * the ones after it.
 */
#include "app/db/clientdataset.h"
#include "app/grid/datagrid.h"
#include "app/session/dmter.h"
#include "catalog/centros/centros.h"
#include "catalog/screens.h"
#include "catalog/terceros/docsterc.h"
#include "catalog/terceros/modtercero.h"
#include "catalog/terceros/nvodocterc.h"
#include "catalog/terceros/nvotercero.h"
#include "catalog/terceros/terceros.h"
#include "shellfixture.h"
#include "titlefit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace kontavo;
using namespace kontavo::testing;

// The third party and cost-centre screens on the demo company, driven from the keyboard as
// the user works: the main window's shortcuts, Enter between boxes, the F-keys.
class TestPantallas : public QObject
{
    Q_OBJECT

    ShellDemo demo;

    // Returns null when no subwindow is active or its widget is not a T, so callers QVERIFY the
    // result.
    template <class T> static T *active(Shell &s)
    {
        QMdiSubWindow *sub = s.mdi()->activeSubWindow();
        return sub ? qobject_cast<T *>(sub->widget()) : nullptr;
    }
    static QWidget *focus() { return QApplication::focusWidget(); }
    // Keys go to the widget focused at that moment, so tests check the focus before typing.
    static void type(const QString &text) { QTest::keyClicks(focus(), text); }
    static void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(focus(), Qt::Key(k), m);
    }
    // Screens are registered only when the login worked; a null shell fails the caller's QVERIFY.
    std::unique_ptr<Shell> shell(const QString &user = "ADMIN")
    {
        auto s = demo.loggedIn(user);
        if (s) {
            catalog::registerTercerosScreens(s->window->screens());
            catalog::registerCentrosScreens(s->window->screens());
        }
        return s;
    }
    int count(const QString &sql, const QVariantHash &params = {})
    {
        // Reads through the installer's DEMO company, apart from the shell's own session.
        return demo.installer().openCompany("DEMO")->scalar(sql, params).toInt();
    }

private slots:
    void initTestCase() { demo.create(); }

    void aNaturalPersonIsRegisteredAndFoundFromTheKeyboard()
    {
        auto s = shell();
        QVERIFY(s);
        QTest::keyClick(s->window.get(), Qt::Key_R, Qt::ControlModifier); // "&Nuevo tercero"
        auto *screen = active<catalog::Tfnvotercero>(*s);
        QVERIFY(screen);
        // Focus reaches the NIT box through the event loop, so the check polls until it arrives.
        QTRY_VERIFY(focus() && focus()->objectName() == "TERC_NIT");
        type("1018456789");
        key(Qt::Key_Return);
        // Enter on the NIT computes the DV into its box.
        QCOMPARE(qobject_cast<QLineEdit *>(screen->findChild<QLineEdit *>("TERC_DV"))->text(),
                 QString::number(Tfdmter::dv("1018456789")));
        QCOMPARE(focus()->objectName(), QStringLiteral("TERC_DV")); // read-only, still on the way
        key(Qt::Key_Return);
        QCOMPARE(focus()->objectName(), QStringLiteral("TERC_TIPOID"));
        // Typing the letter picks the matching type and moves the focus on by itself, with no
        // Enter.
        type("c"); // "Cédula de ciudadanía": the focus moves to the first surname
        QCOMPARE(qobject_cast<QComboBox *>(screen->findChild<QComboBox *>("TERC_TIPOID"))
                     ->currentData()
                     .toString(),
                 QStringLiteral("C"));
        QCOMPARE(focus()->objectName(), QStringLiteral("TERC_APELLIDO1"));
        type("GARCIA");
        key(Qt::Key_Return);
        // Enter on an empty second surname just moves on.
        key(Qt::Key_Return); // no second surname
        QCOMPARE(focus()->objectName(), QStringLiteral("TERC_NOMBRE1"));
        type("LAURA");
        key(Qt::Key_Return);
        // F2 saves the screen.
        key(Qt::Key_F2);
        QCOMPARE(s->prompter->log, QStringList());
        // GARCIA, blank, empty second surname, blank, LAURA, blank, empty second name, then type,
        // DV and the default city, joined with bars.
        QCOMPARE(demo.installer()
                     .openCompany("DEMO")
                     ->scalar("select TERC_NOM || '|' || TERC_TIPOID || '|' || TERC_DV || '|' || CIUD_COD "
                              "from TERCEROS where TERC_NIT = '1018456789'")
                     .toString(),
                 QStringLiteral("GARCIA  LAURA |C|%1|11001").arg(Tfdmter::dv("1018456789")));
        // From the menu the screen stays for the next one, on an empty NIT.
        QCOMPARE(active<catalog::Tfnvotercero>(*s), screen);
        QCOMPARE(focus()->objectName(), QStringLiteral("TERC_NIT"));
        QCOMPARE(qobject_cast<QLineEdit *>(focus())->text(), QString());
        // Esc closes the screen; the shell then has no documents.
        key(Qt::Key_Escape);
        QTRY_VERIFY(s->documents().isEmpty());

        // The list opened from the main window is in maintenance mode.
        QTest::keyClick(s->window.get(), Qt::Key_F6, Qt::ControlModifier); // "Re&gitro de terceros"
        auto *list = active<catalog::Tfterceros>(*s);
        QVERIFY(list);
        QVERIFY(list->maintenanceMode());
        // Shift+F12 in the grid jumps to the search box.
        QTest::keyClick(list->grid()->view(), Qt::Key_F12, Qt::ShiftModifier);
        QCOMPARE(focus(), list->searchBox());
        // A lowercase search still finds the uppercase name.
        type("garcia");
        QCOMPARE(list->rows().rowCount(), 1);
        QCOMPARE(list->currentCode(), QStringLiteral("1018456789"));
    }

    void everyColumnTitleIsShownWhole()
    {
        auto s = shell();
        QVERIFY(s);
        QTest::keyClick(s->window.get(), Qt::Key_F6, Qt::ControlModifier);
        auto *list = active<catalog::Tfterceros>(*s);
        QVERIFY(list);
        // cutTitles lists the column titles not shown whole; it is checked again after a reload.
        QCOMPARE(gridtest::cutTitles(list->grid()->view()), QStringList());
        list->searchBox()->setText("BANCO"); // a new search reloads the rows
        QCOMPARE(gridtest::cutTitles(list->grid()->view()), QStringList());
    }

    void aNitAlreadyRegisteredIsToldAndEmptied()
    {
        auto s = shell();
        QVERIFY(s);
        QTest::keyClick(s->window.get(), Qt::Key_R, Qt::ControlModifier);
        auto *screen = active<catalog::Tfnvotercero>(*s);
        QVERIFY(screen);
        QTRY_VERIFY(focus() && focus()->objectName() == "TERC_NIT");
        type("890903938"); // a bank of the demo company
        key(Qt::Key_Return);
        QCOMPARE(s->prompter->errors(), QStringList{"El Nit ya está Registrado."});
        // The registered NIT is removed from its box.
        QCOMPARE(screen->findChild<QLineEdit *>("TERC_NIT")->text(), QString());
        key(Qt::Key_F2);
        // Saving with the emptied NIT fails on the NIT check.
        QCOMPARE(s->prompter->errors().last(),
                 QStringLiteral("Falta ingresar el NIT o identificación del tercero."));
    }

    void listQueryOptions_data()
    {
        // clang-format off
        QTest::addColumn<bool>("selection");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("field"); // 0 NIT, 1 name, 2 contact
        QTest::addColumn<bool>("anyPosition");
        QTest::addColumn<bool>("inactive");
        QTest::addColumn<QStringList>("nits");
        // The only name with this text is inactive, so it stays hidden until inactive rows are
        // asked for.
        QTest::newRow("name, any position") << false << "porvenir" << 1 << true << false << QStringList();
        QTest::newRow("inactive shown when asked")
            << false << "porvenir" << 1 << true << true << QStringList{"900234871"};
        QTest::newRow("NIT anywhere: 8600") << false << "8600" << 0 << true << false << QStringList{"860034313", "860066942"};
        QTest::newRow("NIT anywhere") << false << "0343" << 0 << true << false << QStringList{"860034313"};
        QTest::newRow("contact") << false << "ospina" << 2 << true << false << QStringList{"900874213"};
        // Without any position the text works as a lower bound on the name, not as a prefix.
        QTest::newRow("name bound, not prefix")
            << false << "TRILLADORA" << 1 << false << false
            << QStringList{"900512687"};
        // Selection mode ignores the inactive option.
        QTest::newRow("selection never lists inactive ones")
            << true << "porvenir" << 1 << true << true << QStringList();
        // clang-format on
    }
    void listQueryOptions()
    {
        QFETCH(bool, selection);
        QFETCH(QString, text);
        QFETCH(int, field);
        QFETCH(bool, anyPosition);
        QFETCH(bool, inactive);
        QFETCH(QStringList, nits);
        auto s = shell();
        QVERIFY(s);
        // The mode must be set before the screen opens, which reads it then.
        s->dm.modo_mantenimiento = !selection;
        ScreenContext context{s->dm, s->cnt, s->window->ter(), *s->mdi(), s->window->screens(), QString()};
        // The list is opened by its screen id, not through a menu, so the mode set above holds.
        QMdiSubWindow *sub = s->window->screens().open(QString::fromLatin1(screens::Terceros), context);
        QVERIFY(sub);
        auto *list = qobject_cast<catalog::Tfterceros *>(sub->widget());
        QVERIFY(list);
        QCOMPARE(list->maintenanceMode(), !selection);
        // In selection mode there is no box to show inactive rows at all.
        QCOMPARE(list->inactiveBox() != nullptr, !selection);
        // The text is checked only when the box exists; the fallback makes the comparison pass
        // otherwise.
        QCOMPARE(list->inactiveBox() ? list->inactiveBox()->text() : QString("Mostrar inactivos"),
                 QStringLiteral("Mostrar inactivos"));
        // The first load: active rows by name.
        QVERIFY(list->rows().rowCount() > 15);
        for (int r = 0; r < list->rows().rowCount(); ++r)
            QCOMPARE(list->rows().text(r, "TERC_ESTADO"), QStringLiteral("S"));
        list->searchField()->setCurrentIndex(field);
        list->anyPositionBox()->setChecked(anyPosition);
        if (list->inactiveBox())
            list->inactiveBox()->setChecked(inactive);
        list->searchBox()->setText(text);
        QStringList got;
        for (int r = 0; r < list->rows().rowCount(); ++r)
            got << list->rows().text(r, "TERC_NIT");
        // The bound case depends on every row from TRILLADORA up, so its size is compared with a
        // count rather than a fixed list.
        if (QString(QTest::currentDataTag()).startsWith("name bound")) {
            // Every name from TRILLADORA up, in name order.
            QCOMPARE(got.value(0), nits[0]);
            QCOMPARE(got.size(), count("select count(*) from TERCEROS where upper(TERC_NOM) >= 'TRILLADORA' "
                                       "and TERC_ESTADO = 'S'"));
            return;
        }
        // Only the set of NITs is pinned, not their order.
        got.sort();
        QCOMPARE(got, nits);
    }

    void aDocumentIsFiledViewedAndItsFilesRemoved()
    {
        QTemporaryDir files;
        const QString rut = files.filePath("rut.pdf");
        {
            QPdfWriter writer(rut);
            QPainter painter(&writer);
            painter.drawText(200, 200, "Registro Unico Tributario");
        }
        const QString fake = files.filePath("falso.pdf");
        {
            QFile f(fake);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\nesto no es un documento\n%%EOF\n");
        }
        auto s = shell();
        QVERIFY(s);
        QTest::keyClick(s->window.get(), Qt::Key_F6, Qt::ControlModifier);
        auto *list = active<catalog::Tfterceros>(*s);
        QVERIFY(list);
        // F4 opens the modify screen on the located row, F8 its documents, F5 the new document
        // entry.
        list->locate("900512687");
        QTest::keyClick(list->grid()->view(), Qt::Key_F4);
        auto *mod = active<catalog::Tfmodtercero>(*s);
        QVERIFY(mod);
        QTest::keyClick(focus(), Qt::Key_F8);
        auto *docs = active<catalog::Tfdocsterc>(*s);
        QVERIFY(docs);
        QTest::keyClick(focus(), Qt::Key_F5);
        auto *entry = active<catalog::Tfnvodocterc>(*s);
        QVERIFY(entry);
        QTRY_COMPARE(focus(), entry->titulo());
        type("RUT 2024");
        key(Qt::Key_Return);
        QCOMPARE(focus(), entry->archivo());
        type(fake); // looks like a PDF, but no reader can open it
        key(Qt::Key_Return);
        QCOMPARE(s->prompter->errors(),
                 QStringList{"El archivo " + fake + " no es un documento PDF válido."});
        QVERIFY(!entry->tieneArchivo());
        // keyClicks appends, so the rejected path is cleared before the good one is typed.
        entry->archivo()->clear();
        type(rut);
        key(Qt::Key_Return);
        QVERIFY(entry->tieneArchivo());
        QCOMPARE(entry->documento()->status(), QPdfDocument::Status::Ready);
        key(Qt::Key_F2);
        // The entry closes after a good save; if not, the prompter log is shown.
        QTRY_VERIFY2(!active<catalog::Tfnvodocterc>(*s), qPrintable(s->prompter->log.join(" | ")));
        // Back on the documents, which read the new one.
        s->mdi()->setActiveSubWindow(docs->subWindow());
        QTRY_COMPARE(active<catalog::Tfdocsterc>(*s), docs);
        QCOMPARE(count("select count(*) from TERCERO_DOCUMENTOS where TERC_NIT = '900512687' and TEDO_NOMBRE "
                       "= 'RUT 2024'"),
                 1);
        // The stored file is shown from the screen's own temporary folder.
        QTRY_COMPARE(docs->documento()->status(), QPdfDocument::Status::Ready);
        const QString shown = docs->archivoMostrado();
        QVERIFY(QFile::exists(shown));
        // The shown file lives inside the documents screen's temporary folder.
        QVERIFY(shown.startsWith(docs->temporales().carpeta()));
        const QString folder = docs->temporales().carpeta();
        QTest::keyClick(focus(), Qt::Key_Escape);
        // Closing the documents screen deletes that folder.
        QTRY_VERIFY(!QFileInfo::exists(folder));
        // The only error of the whole test is the rejected file.
        QCOMPARE(s->prompter->errors().size(), 1);
    }

    void centresAreStoredTogetherWithF2AndDroppedWithEsc()
    {
        auto s = shell();
        QVERIFY(s);
        QAction *entry = menuEntry(s->window.get(), "&Herramientas|&Centros de costo");
        QVERIFY(entry && entry->isEnabled());
        entry->trigger();
        auto *screen = active<catalog::Tfcentros>(*s);
        QVERIFY(screen);
        db::ClientDataSet *projects = screen->master();
        // The demo company has three projects.
        QCOMPARE(projects->rowCount(), 3);
        // A new project with one centre, from the keyboard.
        screen->masterGrid()->view()->setFocus();
        // Insert appends the new project as the last row.
        QTest::keyClick(screen->masterGrid()->view(), Qt::Key_Insert);
        const int row = projects->rowCount() - 1;
        projects->setValue(row, "PROY_COD", "OBRA");
        projects->setValue(row, "PROY_NOM", "Obra bodega Funza");
        // F12 moves the focus from the projects grid to the centres grid.
        QTest::keyClick(screen->masterGrid()->view(), Qt::Key_F12);
        QCOMPARE(focus(), screen->detailGrid()->view());
        QTest::keyClick(screen->detailGrid()->view(), Qt::Key_Insert);
        db::ClientDataSet *centres = screen->currentDetail();
        QVERIFY(centres);
        QCOMPARE(centres->rowCount(), 1);
        // A new centre takes its project code from the current project.
        QCOMPARE(centres->value(0, "PROY_COD").toString(), QStringLiteral("OBRA"));
        centres->setValue(0, "CENT_COD", "01");
        centres->setValue(0, "CENT_NOM", "Cimentación");
        // Another project's centre renamed in the same batch.
        db::ClientDataSet *admi = projects->detail(0, "CENTROS");
        admi->setValue(0, "CENT_NOM", "Gerencia");
        // Nothing reaches the database before F2.
        QCOMPARE(count("select count(*) from PROYECTOS where PROY_COD = 'OBRA'"), 0);
        // F2 stores both grids and the other project's rename together, then closes the screen.
        QTest::keyClick(focus(), Qt::Key_F2);
        QTRY_VERIFY(s->documents().isEmpty());
        QCOMPARE(s->prompter->log, QStringList());
        QCOMPARE(
            count("select count(*) from CENTROS where PROY_COD = 'OBRA' and CENT_COD = '01' and SUCU_ID = 0"),
            1);
        QCOMPARE(count("select count(*) from CENTROS where CENT_NOM = 'Gerencia'"), 1);

        // Esc after editing both grids leaves both tables as they were.
        entry->trigger();
        screen = active<catalog::Tfcentros>(*s);
        QVERIFY(screen);
        screen->master()->setValue(0, "PROY_NOM", "Cambiado");
        screen->master()->detail(0, "CENTROS")->setValue(0, "CENT_NOM", "Cambiado");
        screen->masterGrid()->view()->setFocus();
        QTest::keyClick(screen->masterGrid()->view(), Qt::Key_Insert);
        // Esc drops both grids' edits and the inserted project.
        QTest::keyClick(focus(), Qt::Key_Escape);
        QTRY_VERIFY(s->documents().isEmpty());
        QCOMPARE(count("select count(*) from PROYECTOS where PROY_NOM = 'Cambiado'"), 0);
        QCOMPARE(count("select count(*) from CENTROS where CENT_NOM = 'Cambiado'"), 0);
        // Three projects plus the one stored above.
        QCOMPARE(count("select count(*) from PROYECTOS"), 4);
    }

    void withoutTheRightTheCentresAreNotStored()
    {
        auto s = shell("CONTADOR"); // no option 20
        QVERIFY(s);
        menuEntry(s->window.get(), "&Herramientas|&Centros de costo")->trigger();
        auto *screen = active<catalog::Tfcentros>(*s);
        QVERIFY(screen);
        screen->master()->setValue(0, "PROY_NOM", "Sin permiso");
        screen->masterGrid()->view()->setFocus();
        // F2 without the right refuses with a message and the screen still closes without storing.
        QTest::keyClick(focus(), Qt::Key_F2);
        QCOMPARE(s->prompter->errors(), QStringList{"Acceso no permitido. NO se grabarán los cambios."});
        QTRY_VERIFY(s->documents().isEmpty());
        QCOMPARE(count("select count(*) from PROYECTOS where PROY_NOM = 'Sin permiso'"), 0);
    }
};

// The screens are widgets, so a full application object is created.
QTEST_MAIN(TestPantallas)
#include "tst_pantallas_terceros.moc"
