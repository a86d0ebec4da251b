// Articles on a company with inventory, asset and cash accounts: the description look-up, the
// register's search, the new and modify windows, and the deletes the books refuse.
#include "../vouchers/model/fixture.h"

#include "app/forms/keybar.h"
#include "app/grid/datagrid.h"
#include "app/ui/screens.h"
#include "inventory/model/articulo.h"
#include "inventory/model/dmart.h"
#include "inventory/screens.h"
#include "inventory/screens/articulos.h"
#include "inventory/screens/fichaarticulo.h"
#include "vouchers/model/columnas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace kontavo;
using namespace kontavo::testing;

// One fixture, area and registry serve all slots, and QTest runs them in declaration order, so
// state builds up. The search rows list only the seven articles inserted in initTestCase because
// the new-article slot, which adds CTO-250, runs after them.
class TestArticulos : public QObject
{
    Q_OBJECT

    VoucherFixture f;
    // Each screen opens as a subwindow of this area; it is shown and activated in initTestCase so
    // that key clicks reach the focused widget.
    QMdiArea area;
    ScreenRegistry registry;

    db::Connection &db() { return f.db(); }
    // Builds the context from the fixture session's dm, cnt and ter together with the shared area
    // and registry, passing an empty string last.
    ScreenContext context() { return ScreenContext{f.s->dm, f.s->cnt, f.s->ter, area, registry, QString()}; }
    // Writes straight to the table, bypassing the forms, with the same fixed flags and TAIV_COD 0
    // that the new-article form stores; bound parameters let codes such as AB'Q go in unchanged.
    void articulo(const QString &code, const QString &description, const QString &unit = QStringLiteral("KG"))
    {
        db().exec("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ARTI_DESVAR, ARTI_TIPO, ARTI_EXIST, "
                  "TAIV_COD) values (:C, :D, :U, 'S', 'A', 'B', 0)",
                  {{"C", code}, {"D", description}, {"U", unit}});
    }
    // WA_DeleteOnClose frees the screen when its subwindow closes, so each slot closes what it
    // opens; the subwindow is made active so key events go to it.
    template <class T> T *open(T *screen)
    {
        QMdiSubWindow *sub = area.addSubWindow(screen);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        area.setActiveSubWindow(sub);
        return screen;
    }
    // Reads ARTI_COD from every row of the register's grid in displayed order, so the comparisons
    // check order as well as membership.
    static QStringList codes(const inventory::Tfarticulos &list)
    {
        QStringList out;
        for (int r = 0; r < list.rows().rowCount(); ++r)
            out << list.rows().text(r, "ARTI_COD");
        return out;
    }
    // A row count taken before and after a refused save proves nothing was written.
    int articulos() { return db().scalar("select count(*) from ARTICULO").toInt(); }

private slots:
    void initTestCase()
    {
        f.setUp();
        f.defaults();
        // Registering the inventory screens lets registry.open find the modify screen later.
        inventory::registerScreens(registry);
        db::StoredProcedure create(db(), "CREE_CUENTA_PUC");
        // The accounts are created through the stored procedure, then named and typed in both
        // charts: 143505 and 143510 as 'I', 152805 as 'A'. The delete tests rely on these types to
        // tell an inventory line from an asset line.
        for (const char *code : {"143505", "143510", "152805"}) {
            create.setParam("CUENTA", QString::fromLatin1(code));
            create.execute();
        }
        for (const char *chart : {"CUENTAS", "CUENTAS_NIIF"}) {
            db().exec(QStringLiteral("update or insert into %1 (CUEN_COD, CUEN_NOM) values ('143505', 'Materias primas')")
                          .arg(QString::fromLatin1(chart)));
            db().exec(QStringLiteral("update or insert into %1 (CUEN_COD, CUEN_NOM) values ('152805', 'Equipo de cómputo')")
                          .arg(QString::fromLatin1(chart)));
            db().exec(QStringLiteral("update %1 set CUEN_TIPO = 'I' where CUEN_COD in ('143505', '143510')")
                          .arg(QString::fromLatin1(chart)));
            db().exec(QStringLiteral("update %1 set CUEN_TIPO = 'A' where CUEN_COD = '152805'").arg(QString::fromLatin1(chart)));
        }
        articulo("CVE-EXC", "Café verde excelso");
        articulo("CVE-UGQ", "Café verde UGQ");
        articulo("CTO-500", "Café tostado molido 500 g", "BOLSA");
        articulo("ABR-001", "Abrillantador de granos", "LITRO");
        articulo("EMP-KRA", "Empaque kraft con válvula", "UNIDAD");
        articulo("AB'Q", "Café de la casa d'Or", "UNIDAD");
        articulo("PAS-001", "A granel pasilla", "KG"); // sorts before AB
        area.resize(1000, 700);
        area.show();
        area.activateWindow();
        // Later keyClick calls need the area to be the active window.
        QVERIFY(QTest::qWaitForWindowActive(&area));
    }

    void aDescriptionComesFromTheArticleCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::newRow("known") << "CVE-EXC" << QString::fromUtf8("Café verde excelso");
        // The code is trimmed before look-up, while unknown, empty and too-long codes all yield an
        // empty description.
        QTest::newRow("padded") << " CTO-500 " << QString::fromUtf8("Café tostado molido 500 g");
        QTest::newRow("unknown") << "CVE-999" << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("quote") << "AB'Q" << QString::fromUtf8("Café de la casa d'Or");
        QTest::newRow("too long") << "CVE-EXC-0000000000" << QString();
    }
    void aDescriptionComesFromTheArticleCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, description);
        QCOMPARE(TfdmArt::de(f.s->dm).desc_articulo(code), description);
        QCOMPARE(&TfdmArt::de(f.s->dm), &TfdmArt::de(f.s->dm)); // one module per session
        // None of these look-ups, even the failing ones, reports an error through the prompter.
        QVERIFY(f.prompter().errors().isEmpty());
    }

    void theRegisterSearchesOnItsButton_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("anywhere");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // In code order AB'Q comes before ABR-001 because the apostrophe sorts ahead of R.
        const QStringList all{"AB'Q", "ABR-001", "CTO-500", "CVE-EXC", "CVE-UGQ", "EMP-KRA", "PAS-001"};
        QTest::newRow("everything, by code") << 0 << false << QString() << all;
        // Without "anywhere", the search starts at the text rather than filtering by prefix: "CV"
        // yields CVE-EXC and every code after it.
        QTest::newRow("code from CV") << 0 << false << "CV" << QStringList{"CVE-EXC", "CVE-UGQ", "EMP-KRA", "PAS-001"};
        // "A granel pasilla" is left out because the space after A sorts below B, and "Café verde
        // UGQ" comes before "excelso" because uppercase U sorts ahead of lowercase e.
        QTest::newRow("description from AB, in description order")
            << 1 << false << "AB" << QStringList{"ABR-001", "AB'Q", "CTO-500", "CVE-UGQ", "CVE-EXC", "EMP-KRA"};
        // A containing search ignores case: "ab" finds "Abrillantador" and nothing else.
        QTest::newRow("description containing AB") << 1 << true << "ab" << QStringList{"ABR-001"};
        QTest::newRow("description containing verde") << 1 << true << "verde" << QStringList{"CVE-UGQ", "CVE-EXC"};
        QTest::newRow("a quote") << 1 << true << "d'Or" << QStringList{"AB'Q"};
        // The quote is passed as data, and every code sorts at or after "AB'", so all seven come
        // back.
        QTest::newRow("a quote in the code") << 0 << false << "AB'" << all;
        // The percent sign is matched literally, and no description holds one.
        QTest::newRow("a percent sign is no wildcard") << 1 << true << "%" << QStringList{};
        QTest::newRow("nothing after") << 0 << false << "ZZ" << QStringList{};
    }
    void theRegisterSearchesOnItsButton()
    {
        QFETCH(int, field);
        QFETCH(bool, anywhere);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        auto *list = open(new inventory::Tfarticulos(context()));
        QCOMPARE(list->windowTitle(), QString::fromUtf8("Artículos del inventario"));
        // The register opens searching by code from a starting point.
        QCOMPARE(list->searchField()->currentIndex(), 0);
        QVERIFY(!list->anyPositionBox()->isChecked());
        list->searchField()->setCurrentIndex(field);
        list->anyPositionBox()->setChecked(anywhere);
        list->searchBox()->setText(text);
        QPushButton *find = nullptr;
        // The search button is found by its caption.
        for (QPushButton *b : list->findChildren<QPushButton *>())
            if (b->text() == "Buscar")
                find = b;
        QVERIFY(find);
        find->click();
        QCOMPARE(codes(*list), expected);
        list->subWindow()->close();
    }

    void aNewArticleTakesTheDefaultsAndTheUser()
    {
        auto *form = open(new inventory::Tfnvoarticulo(context()));
        // A new form starts with UNIDAD as its unit.
        QCOMPARE(form->unidad()->text(), QString("UNIDAD"));
        form->codigo()->setText("CTO-250");
        form->descripcion()->setText(QString::fromUtf8("Café tostado en grano 250 g"));
        QVERIFY(form->grabe());
        const db::QueryResult r = db().select("select ARTI_DES, ARTI_UNIDAD, ARTI_DESVAR, ARTI_TIPO, ARTI_EXIST, "
                                              "TAIV_COD, ARTI_USUARIO from ARTICULO where ARTI_COD = 'CTO-250'");
        QCOMPARE(r.rows.size(), 1);
        QStringList got;
        for (const db::Value &v : r.rows[0])
            got << v.toString().trimmed();
        // Values are trimmed because fixed-width columns may pad them; unset fields take the
        // defaults S, A, B and 0, and the user is stored as AUXILIAR.
        QCOMPARE(got, (QStringList{QString::fromUtf8("Café tostado en grano 250 g"), "UNIDAD", "S", "A", "B", "0",
                                   "AUXILIAR"}));
        // articulo_grabado holds the code last saved and is cleared so that later slots start
        // without it.
        QCOMPARE(TfdmArt::de(f.s->dm).articulo_grabado, QString("CTO-250"));
        TfdmArt::de(f.s->dm).articulo_grabado.clear();
    }

    void aRefusedArticleStaysOnScreen_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("told");
        QTest::newRow("duplicate") << "CVE-EXC" << "Otro excelso" << "KG" << "Ya existe el registro";
        QTest::newRow("no code") << "" << "Sin código" << "KG" << QString::fromUtf8("Falta ingresar el código del artículo.");
        QTest::newRow("no description") << "NUE-001" << "" << "KG" << QString::fromUtf8("Falta ingresar la descripción del artículo.");
        QTest::newRow("no unit") << "NUE-001" << "Nuevo" << "" << QString::fromUtf8("Falta ingresar la unidad del artículo.");
    }
    void aRefusedArticleStaysOnScreen()
    {
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(QString, unit);
        QFETCH(QString, told);
        // Clearing the log makes errors() count only this row's messages.
        f.prompter().log.clear();
        const int before = articulos();
        auto *form = open(new inventory::Tfnvoarticulo(context()));
        form->codigo()->setText(code);
        form->descripcion()->setText(description);
        form->unidad()->setText(unit);
        // F2 saves from the keyboard; a refused save must report exactly one error and keep every
        // field as typed.
        QTest::keyClick(form->codigo(), Qt::Key_F2);
        QCOMPARE(f.prompter().errors().size(), 1);
        QVERIFY2(f.prompter().errors().first().contains(told), qPrintable(f.prompter().errors().first()));
        QVERIFY(form->subWindow() && form->subWindow()->isVisible());
        QCOMPARE(form->codigo()->text(), code);
        QCOMPARE(form->descripcion()->text(), description);
        QCOMPARE(form->unidad()->text(), unit);
        QCOMPARE(articulos(), before);
        // The duplicate row must not overwrite the existing CVE-EXC description.
        QCOMPARE(TfdmArt::de(f.s->dm).desc_articulo("CVE-EXC"), QString::fromUtf8("Café verde excelso"));
        form->subWindow()->close();
    }

    void escapeInTheNewWindowClearsItAndKeepsItOpen()
    {
        auto *form = open(new inventory::Tfnvoarticulo(context()));
        form->codigo()->setText("XYZ");
        form->descripcion()->setText("Algo");
        form->unidad()->setText("CAJA");
        // Escape clears the code and description, resets the unit to its default, and leaves the
        // window open.
        QTest::keyClick(form->descripcion(), Qt::Key_Escape);
        QCOMPARE(form->codigo()->text(), QString());
        QCOMPARE(form->descripcion()->text(), QString());
        QCOMPARE(form->unidad()->text(), QString("UNIDAD"));
        QVERIFY(form->subWindow()->isVisible());
        form->subWindow()->close();
    }

    void theModifyWindowTakesItsCodeFromItsSlot()
    {
        TfdmArt &art = TfdmArt::de(f.s->dm);
        // The modify screen takes its code from this slot when registry.open builds it and then
        // clears it, so a later open cannot reuse the stale code.
        art.articulo_a_modificar = "EMP-KRA";
        ScreenContext c = context();
        QMdiSubWindow *sub = registry.open(QString::fromLatin1(screens::ModificarArticulo), c);
        QVERIFY(sub);
        auto *form = qobject_cast<inventory::Tfmodarticulo *>(sub->widget());
        QVERIFY(form);
        QCOMPARE(art.articulo_a_modificar, QString());
        QCOMPARE(form->descripcion()->text(), QString::fromUtf8("Empaque kraft con válvula"));
        form->unidad()->setText("ROLLO");
        QVERIFY(form->grabe());
        // Concatenating the unit and the user checks both columns in one scalar query.
        QCOMPARE(db().scalar("select ARTI_UNIDAD || '/' || ARTI_USUARIO from ARTICULO where ARTI_COD = 'EMP-KRA'")
                     .toString(),
                 QString("ROLLO/AUXILIAR"));
        art.articulo_grabado.clear();
    }

    // Lines of inventory accounts in either book and opening balances keep their articles; an
    // asset line with the same code, or a voucher deleted since, does not.
    void anArticleTheBooksNameCannotGo_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<bool>("refused");
        QTest::newRow("statutory line") << "linea" << true;
        QTest::newRow("NIIF line") << "niif" << true;
        QTest::newRow("opening balance") << "inicial" << true;
        QTest::newRow("NIIF opening balance") << "inicial niif" << true;
        QTest::newRow("asset with its code") << "activo" << false;
        QTest::newRow("voucher deleted") << "borrado" << false;
        QTest::newRow("unused") << "" << false;
    }
    void anArticleTheBooksNameCannotGo()
    {
        QFETCH(QString, use);
        QFETCH(bool, refused);
        // The static counter gives each data row a fresh code, because articles from earlier rows
        // stay in the table.
        static int made = 0;
        const QString code = "USO-" + QString::number(++made);
        articulo(code, "Artículo de prueba " + use);
        if (use == "linea" || use == "activo" || use == "borrado") {
            auto v = f.voucher();
            // One thousand is debited to the inventory account (the asset account in the "activo"
            // row) and credited to 110505, so the voucher balances and grabe accepts it.
            const int r = VoucherFixture::linea(*v, Juego::Dec2649, use == "activo" ? "152805" : "143505", "1000", "0");
            QVERIFY(v->setLinea(Juego::Dec2649, r, col::ARTI_COD, code));
            VoucherFixture::linea(*v, Juego::Dec2649, "110505", "0", "1000");
            const qint64 id = v->grabe();
            // A positive id means the voucher was saved; on failure the prompter log is shown.
            QVERIFY2(id > 0, qPrintable(f.prompter().log.join(" | ")));
            // Deleting the header leaves the article with no voucher naming it.
            if (use == "borrado")
                db().exec("delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID", {{"ID", id}});
        } else if (use == "niif") {
            // The NIIF book's balance by article, as a NIIF-only line leaves it (written by the
            // database's owner: the balances are the database's own).
            f.inst->installer().openCompany("EMPRESA")->exec("insert into SALDOS_MES_ARTICULO (SMAR_LIBRO, CUEN_COD, ARTI_COD, SMAR_ANO, SMAR_PERIODO, "
                      "SMAR_DEBITO, SMAR_LINEAS) values ('N', '143505', :C, 2024, 4, 500, 1)",
                      {{"C", code}});
        } else if (use.startsWith("inicial")) {
            // The opening balance goes into the statutory or the NIIF table, chosen by the row's
            // suffix.
            db().exec(QStringLiteral("insert into %1 (SAIN_ITEM, CUEN_COD, ARTI_COD, SAIN_DEBITO) values (1, '143505', :C, 800)")
                          .arg(use.endsWith("niif") ? "SALDOS_INICIALES_NIIF" : "SALDOS_INICIALES"),
                      {{"C", code}});
        }
        auto *list = open(new inventory::Tfarticulos(context()));
        // Locating moves the grid's current row to the new article, which F3 then acts on.
        list->locate(code);
        QCOMPARE(list->currentCode(), code);
        const QStringList before = codes(*list);
        f.prompter().log.clear();
        // The confirmation is pre-answered yes, so only the books' own rule can stop the delete.
        f.prompter().answers = {true};
        QTest::keyClick(list->grid()->view(), Qt::Key_F3);
        // The first logged entry must be the confirmation question naming the code.
        QCOMPARE(f.prompter().log.value(0),
                 QString::fromUtf8("question: Desea borrar definitivamente el artículo ") + code + " ?");
        if (refused) {
            QCOMPARE(f.prompter().errors().size(), 1);
            QVERIFY2(f.prompter().errors().first().contains(QString::fromUtf8("El artículo tiene movimientos registrados.")),
                     qPrintable(f.prompter().errors().first()));
            // A refused delete leaves the register's rows unchanged.
            QCOMPARE(codes(*list), before);
            // Nor may it change its code under the books.
            QVERIFY(!inventory::grabe_cambios(f.s->dm, code, {code + "X", "Otro", "KG"}));
            // The refused code change leaves the description as inserted, showing that nothing of
            // it was written.
            QCOMPARE(TfdmArt::de(f.s->dm).desc_articulo(code), QString::fromUtf8("Artículo de prueba ") + use);
        } else {
            QVERIFY2(f.prompter().errors().isEmpty(), qPrintable(f.prompter().errors().join(" | ")));
            QVERIFY(!codes(*list).contains(code));
            // Exactly one row leaves the register.
            QCOMPARE(codes(*list).size(), before.size() - 1);
        }
        // Both opening-balance tables are emptied after every row; voucher lines and monthly
        // article balances stay.
        db().exec("delete from SALDOS_INICIALES");
        db().exec("delete from SALDOS_INICIALES_NIIF");
        list->subWindow()->close();
    }
};

// The screens are widgets, so this test needs the full GUI main.
QTEST_MAIN(TestArticulos)
#include "tst_articulos.moc"
