// The trial balance and the balance inquiries on the demo company: from Shift+F9 through the
// levels, the tabs and the drill-downs to the ledgers, the period steps, the unattended export,
// and the demo's December balanced in both books.
#include "admin/demo.h"
#include "admin/generatedbook.h"
#include "app/core/installation.h"
#include "app/forms/keybar.h"
#include "app/forms/periodbar.h"
#include "app/grid/datagrid.h"
#include "app/grid/gridexport.h"
#include "app/grid/gridformat.h"
#include "app/session/startup.h"
#include "catalog/cuentas/listacuentas.h"
#include "catalog/screens.h"
#include "reports/model/balances.h"
#include "reports/screens.h"
#include "reports/screens/automatico.h"
#include "reports/screens/auxiliarmes.h"
#include "reports/screens/balanceprueba.h"
#include "reports/screens/saldos.h"
#include "shellfixture.h"
#include "vouchers/screens.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace kontavo;
using namespace kontavo::testing;
using reports::Tfbalanceprueba;

namespace {

// A null amount counts as zero, so sums and the FINAL formula also hold for empty cells.
Money monto(const db::Value &v)
{
    return db::isNull(v) ? Money() : v.value<Money>();
}

} // namespace

class TestBalancePrueba : public QObject
{
    Q_OBJECT

    ShellDemo demo;
    // Holds the export files; it is removed together with the test object.
    QTemporaryDir dir;

    // Logs the user into the demo and registers the catalogue, voucher and report screens so their
    // keys open them. The period is set to index 11 of 2024. Returns null when the login fails,
    // which every caller checks.
    std::unique_ptr<Shell> shell(const QString &user = "ADMIN")
    {
        auto s = demo.loggedIn(user);
        if (s) {
            catalog::registerScreens(s->window->screens());
            vouchers::registerScreens(s->window->screens());
            reports::registerScreens(s->window->screens());
            s->cnt.fije_periodo("2024", 11); // December
        }
        return s;
    }
    template <class T>
    static T *active(Shell &s)
    {
        // Returns null when no subwindow is active or its widget is not a T.
        QMdiSubWindow *sub = s.mdi()->activeSubWindow();
        return sub ? qobject_cast<T *>(sub->widget()) : nullptr;
    }
    static void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Keys go to the focused widget, which is why openBalance and ubique set focus before a
        // key is sent.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
    }
    std::unique_ptr<db::Connection> company() { return demo.installer().openCompany("DEMO"); }
    // Runs ConsultaBalance's statement on a fresh connection. The tests compare the default nivel
    // 0 with the screen opened at its deepest level.
    db::QueryResult balance(bool niif, int ano, int mes, int nivel = 0)
    {
        auto c = company();
        const db::ProcedureQuery q = reports::ConsultaBalance{QString::number(ano), mes, nivel, niif, true}.sentencia(*c);
        return c->select(q.sql, q.params);
    }
    // Shift+F9 on the main window, at December 2024.
    Tfbalanceprueba *openBalance(Shell &s)
    {
        // The key goes to the main window, and the result is whatever became active, or null if
        // that is not a balance.
        QTest::keyClick(s.window.get(), Qt::Key_F9, Qt::ShiftModifier);
        Tfbalanceprueba *b = active<Tfbalanceprueba>(s);
        // Focus goes to the grid of the visible tab, so the keys that follow reach it.
        if (b)
            b->grid(b->niifVisible())->view()->setFocus();
        return b;
    }
    static bool ubique(Tfbalanceprueba *b, const QString &codigo)
    {
        const bool niif = b->niifVisible();
        // find gives -1 when the code is not among the rows, for example when the current level
        // hides it.
        const int row = b->rows(niif)->find("CODIGO", codigo);
        if (row < 0)
            return false;
        b->grid(niif)->setCurrentRow(row);
        b->grid(niif)->view()->setFocus();
        return true;
    }
    // A postable account of the book with balances by third party in December 2024.
    QString cuentaConTerceros(bool niif)
    {
        // The lowest-coded account with third-party balances in period 12 of 2024 for book C or N.
        // The result is empty when there is none, which callers check.
        return company()
            ->scalar("select first 1 s.CUEN_COD from SALDOS_MES_TERCERO s where s.SMTE_LIBRO = :L and s.SMTE_ANO = 2024 "
                     "and s.SMTE_PERIODO = 12 order by s.CUEN_COD",
                     {{"L", niif ? "N" : "C"}})
            .toString()
            .trimmed();
    }

private slots:
    void initTestCase()
    {
        // The demo and its generated year of 96 vouchers are built once for every test in this
        // class.
        demo.create();
        admin::BookRun run;
        run.folder = demo.folder();
        run.company = "DEMO";
        run.user = "ADMIN";
        run.password = ShellDemo::passwordOf("ADMIN");
        run.vouchers = 96;
        admin::postGeneratedYear(run, admin::demoPlan());
        demo.setConfig("ANO DE INICIO", "2023"); // January 2024 may step back
        // A NIIF-only adjustment in December, so the two books' figures differ.
        auto c = company();
        // The first voucher dated in December 2024.
        const qint64 id = c->scalar("select first 1 ENCO_CONSEC from COMPROBANTE_ENCABEZADO where ENCO_FECHA starting with "
                                    "'202412' order by ENCO_CONSEC")
                              .toLongLong();
        // Two postable NIIF accounts that need neither a third party nor a centre, so a bare line
        // is accepted.
        const db::QueryResult cuentas = c->select("select first 2 CUEN_COD from CUENTAS_NIIF where CUEN_AFECTABLE = 'S' and "
                                                  "CUEN_TERCERO = 'N' and CUEN_CENTRO = 'N' order by CUEN_COD");
        // The new items continue after the voucher's last NIIF item, or after 0 if it has none.
        const int item = c->scalar("select coalesce(max(CODE_ITEM), 0) from COMPROBANTE_DETALLE_NIIF where ENCO_CONSEC = :ID",
                                   {{"ID", id}})
                             .toInt();
        QVERIFY(id > 0 && cuentas.rows.size() == 2);
        // One line debits the first account and the other credits the second by the same amount.
        // The NIIF book stays balanced, but its totals now differ from the statutory book.
        for (int i = 0; i < 2; ++i)
            c->exec("insert into COMPROBANTE_DETALLE_NIIF (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, CODE_CREDITO) "
                    "values (:ID, :IT, :C, :D, :CR)",
                    {{"ID", id},
                     {"IT", item + 1 + i},
                     {"C", cuentas.rows[i].value(0)},
                     {"D", QVariant::fromValue(i == 0 ? Money::fromUnits(12345600) : Money())},
                     {"CR", QVariant::fromValue(i == 1 ? Money::fromUnits(12345600) : Money())}});
    }

    // The demo's December balances in both books: debits equal credits, and the book's balances
    // add up to zero before and after the month.
    void decemberBalancesInBothBooks()
    {
        for (const bool niif : {false, true}) {
            const db::QueryResult r = balance(niif, 2024, 12);
            QVERIFY(r.rows.size() > 10);
            const reports::CifrasControl c = reports::cifrasControl(r);
            QVERIFY(!c.debitos.isZero());
            QCOMPARE(c.debitos, c.creditos);
            // Zero opening and closing totals mean the book's balances cancel out.
            QCOMPARE(c.inicial, Money());
            QCOMPARE(c.final, Money());
            Money debitos;
            for (const db::Row &row : r.rows) {
                // For every row, final = initial + debits − credits; for example 100 + 30 − 10 =
                // 120.
                QCOMPARE(monto(row.value(r.column("FINAL"))), monto(row.value(r.column("INICIAL"))) +
                                                                  monto(row.value(r.column("DEBITOS"))) -
                                                                  monto(row.value(r.column("CREDITOS"))));
                // The level-1 rows alone must add up to the control debits.
                if (row.value(r.column("NIVEL")).toInt() == 1)
                    debitos += monto(row.value(r.column("DEBITOS")));
            }
            QCOMPARE(debitos, c.debitos);
        }
    }

    // Shift+F9 opens at the deepest level on the statutory tab; the control figures follow the
    // visible tab; the keypad's minus and plus stop at 1 and at the deepest level.
    void shiftF9OpensAtTheDeepestLevelAndTheLevelsStopAtTheirLimits()
    {
        auto s = shell();
        QVERIFY(s);
        // Cleared first, so the check below reflects only what opening the balance did to it.
        s->cnt.balance_desactualizado = false;
        Tfbalanceprueba *b = openBalance(*s);
        QVERIFY(b);
        QCOMPARE(b->windowTitle(), QString("balance de prueba"));
        QVERIFY(!s->cnt.balance_desactualizado); // raised by the entry, lowered by the reading
        // The deepest level comes from ESTRUCTURA, and the screen must both report and open at it.
        const int maximo = company()->scalar("select max(ESTR_NIVEL) from ESTRUCTURA").toInt();
        QCOMPARE(b->nivelMaximo(), maximo);
        QCOMPARE(b->nivel(), maximo);
        QCOMPARE(b->tabs()->tabText(0), QString("Dec.2649"));
        QCOMPARE(b->tabs()->tabText(1), QString("NIIF"));
        QVERIFY(!b->niifVisible());
        QCOMPARE(b->rows(false)->rowCount(), balance(false, 2024, 12).rows.size());
        QCOMPARE(b->rows(true)->rowCount(), balance(true, 2024, 12).rows.size());

        const reports::CifrasControl local = reports::cifrasControl(balance(false, 2024, 12));
        const reports::CifrasControl niif = reports::cifrasControl(balance(true, 2024, 12));
        // The NIIF adjustment from initTestCase makes the debits differ, so the checks below can
        // tell which tab the figures follow.
        QVERIFY(local.debitos != niif.debitos);
        QCOMPARE(b->cifra(1)->text(), grid::formatAmount(local.debitos));
        QCOMPARE(b->cifra(2)->text(), grid::formatAmount(local.creditos));
        b->tabs()->setCurrentIndex(1);
        QCOMPARE(b->cifra(1)->text(), grid::formatAmount(niif.debitos));
        b->tabs()->setCurrentIndex(0);
        QCOMPARE(b->cifra(1)->text(), grid::formatAmount(local.debitos));

        // One- and two-character codes stand out.
        const QFont uno = b->rows(false)->data(b->rows(false)->index(b->rows(false)->find("CODIGO", "1"), 0), Qt::FontRole).value<QFont>();
        QVERIFY(uno.bold());
        QCOMPARE(uno.pointSize(), 10);
        const QFont dos = b->rows(false)->data(b->rows(false)->index(b->rows(false)->find("CODIGO", "11"), 0), Qt::FontRole).value<QFont>();
        QVERIFY(dos.bold());
        QCOMPARE(dos.pointSize(), 9);

        b->grid(false)->view()->setFocus();
        // recargas counts reloads; each level step that takes effect adds one.
        const int antes = b->recargas();
        // Two presses more than needed. With maximo 5 there are 7 presses, but only 4 reload and
        // the level stops at 1.
        for (int i = 0; i < maximo + 2; ++i)
            key(Qt::Key_Minus, Qt::KeypadModifier);
        QCOMPARE(b->nivel(), 1);
        QCOMPARE(b->recargas(), antes + maximo - 1); // nothing beyond the limit
        for (int row = 0; row < b->rows(false)->rowCount(); ++row)
            QCOMPARE(b->rows(false)->text(row, "CODIGO").size(), 1);
        QCOMPARE(b->rows(false)->rowCount(), balance(false, 2024, 12, 1).rows.size());
        for (int i = 0; i < maximo + 2; ++i)
            key(Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(b->nivel(), maximo); // the auxiliaries come back
        // Going back up adds another maximo − 1 reloads.
        QCOMPARE(b->recargas(), antes + 2 * (maximo - 1));
        QCOMPARE(b->rows(false)->rowCount(), balance(false, 2024, 12).rows.size());
    }

    // F8 on a summary account beeps with the check's message and opens nothing; on a postable
    // account F8, F5 and F7 open the ledger and the balances of the visible tab's book, and the
    // balances go on to the ledgers.
    void drillDownsOpenTheBooksOwnScreens()
    {
        auto s = shell();
        QVERIFY(s);
        Tfbalanceprueba *b = openBalance(*s);
        QVERIFY(b);
        // Account "1" is a summary account, the case that must beep.
        QVERIFY(ubique(b, "1"));
        const int documentos = s->documents().size();
        // Cleared so the check reads only F8's message.
        s->prompter->log.clear();
        key(Qt::Key_F8);
        QCOMPARE(s->prompter->beeps, 1);
        QVERIFY(!s->prompter->log.isEmpty());
        // The document count is unchanged and the balance stays active, so F8 opened nothing.
        QCOMPARE(s->documents().size(), documentos);
        QCOMPARE(active<Tfbalanceprueba>(*s), b);

        struct Caso
        {
            int key;
            const char *local, *niif;
        };
        for (const bool niif : {false, true}) {
            // The tab chooses the book; ubique reads niifVisible to pick the matching grid.
            b->tabs()->setCurrentIndex(niif ? 1 : 0);
            const QString cuenta = cuentaConTerceros(niif);
            QVERIFY(!cuenta.isEmpty());
            // Each key is paired with the objectName expected for the statutory screen and for the
            // NIIF one.
            for (const Caso &c : {Caso{Qt::Key_F8, "Tfauxiliar", "Tfauxiliarniif"},
                                  Caso{Qt::Key_F5, "Tfsaldoterc", "Tfsaldotercniif"},
                                  Caso{Qt::Key_F7, "Tfsaldocentro", "Tfsaldocentroniif"}}) {
                // The previous key left its new screen active, so the balance is activated again
                // before each key.
                s->mdi()->setActiveSubWindow(b->subWindow());
                QVERIFY2(ubique(b, cuenta), qPrintable(cuenta));
                key(c.key);
                QWidget *w = s->mdi()->activeSubWindow()->widget();
                QCOMPARE(w->objectName(), QString::fromLatin1(niif ? c.niif : c.local));
                if (c.key == Qt::Key_F5) {
                    auto *terceros = qobject_cast<reports::Tfsaldoterc *>(w);
                    QVERIFY(terceros);
                    QCOMPARE(terceros->consulta().cuenta, cuenta);
                    QVERIFY(terceros->rows()->rowCount() > 0);
                    // Every row has an opening or a movement; the footer adds the finals.
                    Money finales;
                    for (int r = 0; r < terceros->rows()->rowCount(); ++r) {
                        // No row may have opening, debits and credits all zero.
                        QVERIFY(!(terceros->rows()->value(r, "INICIAL").value<Money>().isZero() &&
                                  terceros->rows()->value(r, "DEBITOS").value<Money>().isZero() &&
                                  terceros->rows()->value(r, "CREDITOS").value<Money>().isZero()));
                        finales += terceros->rows()->value(r, "FINAL").value<Money>();
                    }
                    // The footer total of FINAL must equal the sum of the rows.
                    QCOMPARE(terceros->grid()->footerSum(terceros->rows()->columnOf("FINAL")), finales);
                    terceros->grid()->view()->setFocus();
                    terceros->grid()->setCurrentRow(0);
                    // F8 on the third-party balances opens that third party's ledger.
                    key(Qt::Key_F8);
                    QWidget *ledger = s->mdi()->activeSubWindow()->widget();
                    QCOMPARE(ledger->objectName(), QString(niif ? "Tfauxiliartercniif" : "Tfauxiliarterc"));
                    QCOMPARE(s->window->ter().nit_consulta, QString()); // read and cleared by the ledger
                }
            }
        }
        // Still one beep, so no drill-down on a postable account beeped.
        QCOMPARE(s->prompter->beeps, 1);
    }

    // The centre's balances open its third parties with F5, the codes kept as text.
    void centresOpenTheirThirdParties()
    {
        auto s = shell();
        QVERIFY(s);
        // Any 2024 statutory centre balance up to period 12. Its account is handed to the screen
        // through cuenta_consulta.
        const db::QueryResult r = company()->select(
            "select first 1 CUEN_COD, PROY_COD, CENT_COD from SALDOS_MES_CENTRO where SMCE_LIBRO = 'C' and SMCE_ANO = 2024 "
            "and SMCE_PERIODO <= 12 order by TERC_NIT desc");
        QVERIFY(!r.rows.isEmpty());
        s->cnt.cuenta_consulta = r.rows[0].value(0).toString().trimmed();
        // The context is built by hand so the screen opens directly, without a key.
        ScreenContext context{s->dm, s->cnt, s->window->ter(), *s->mdi(), s->window->screens(), {}};
        QVERIFY(s->window->screens().open(screens::SaldosCentro, context));
        auto *centros = active<reports::Tfsaldocentro>(*s);
        QVERIFY(centros);
        // Centre rows are keyed project/centre in column LLAVE; for example, project ADMI and
        // centre 01 give ADMI/01.
        const QString llave = r.rows[0].value(1).toString().trimmed() + "/" + r.rows[0].value(2).toString().trimmed();
        const int row = centros->rows()->find("LLAVE", llave);
        QVERIFY(row >= 0);
        centros->grid()->setCurrentRow(row);
        centros->grid()->view()->setFocus();
        key(Qt::Key_F5);
        auto *terceros = active<reports::Tfsaldotercent>(*s);
        QVERIFY(terceros);
        QCOMPARE(terceros->consulta().proyecto, r.rows[0].value(1).toString().trimmed());
        QCOMPARE(terceros->consulta().centro, r.rows[0].value(2).toString().trimmed());
        QVERIFY(terceros->rows()->rowCount() > 0);
        // A title click orders by its column.
        terceros->ordene("FINAL");
        for (int i = 1; i < terceros->rows()->rowCount(); ++i)
            QVERIFY(terceros->rows()->value(i - 1, "FINAL").value<Money>() <= terceros->rows()->value(i, "FINAL").value<Money>());
        // Escape closes the screen, leaving no third-party window active.
        key(Qt::Key_Escape);
        QCOMPARE(active<reports::Tfsaldotercent>(*s), nullptr);
    }

    // Alt+Left from January lands on the previous year's adjustments, stored for the user; that
    // month is empty and shows zeros; an open inquiry reads its month again when activated.
    void altLeftFromJanuaryAndAnEmptyMonth()
    {
        auto s = shell();
        QVERIFY(s);
        Tfbalanceprueba *b = openBalance(*s);
        QVERIFY(b);
        const QString cuenta = cuentaConTerceros(false);
        QVERIFY(ubique(b, cuenta));
        key(Qt::Key_F5);
        auto *terceros = active<reports::Tfsaldoterc>(*s);
        QVERIFY(terceros);
        QVERIFY(terceros->rows()->rowCount() > 0);
        // Kept so the inquiry can be activated again after the period changes.
        QMdiSubWindow *inquiry = terceros->subWindow();

        s->mdi()->setActiveSubWindow(b->subWindow());
        b->grid(false)->view()->setFocus();
        b->periodBar()->periodList()->setCurrentIndex(0); // January 2024
        // cnt.periodo counts from 0, so January is 0.
        QCOMPARE(s->cnt.periodo, 0);
        QVERIFY(b->rows(false)->rowCount() > 0);
        QCOMPARE(b->cuentaActual(), cuenta); // back on the account last drilled into
        // From January, Alt+Left moves to period 12 of 2023, one past December's index 11.
        key(Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(s->cnt.ano, QString("2023"));
        QCOMPARE(s->cnt.periodo, 12);
        // The new year and period are written to ADMIN's row in USUARIO.
        const db::QueryResult u =
            company()->select("select USER_ANOCNT, USER_PERCNT from USUARIO where USER_COD = 'ADMIN'");
        QCOMPARE(u.rows[0].value(0).toString(), QString("2023"));
        QCOMPARE(u.rows[0].value(1).toInt(), 12);
        QCOMPARE(b->rows(false)->rowCount(), 0);
        QCOMPARE(b->rows(true)->rowCount(), 0);
        // All four control figures read zero.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(b->cifra(i)->text(), grid::formatAmount(Money())); // not December's

        // Activation makes the inquiry reload. Its bar shows 2023, and it now has no rows.
        s->mdi()->setActiveSubWindow(inquiry);
        QCOMPARE(terceros->periodBar()->year(), QString("2023"));
        QCOMPARE(terceros->rows()->rowCount(), 0);
    }

    // The start-up opening, the top panel's button and F7 "F7:Saldos" of both account lists.
    void theEntryPointsOpenTheirScreens()
    {
        // The flag's previous value is saved and restored below.
        const QString flag = "MOSTRAR EL BALANCE DE PRUEBA AL ENTRAR AL MODULO";
        const QString before = demo.config(flag);
        demo.setConfig(flag, "SI");
        {
            // A full start with login arguments, scoped so this shell is gone before the next one
            // opens.
            Shell s(demo.folder(), demo.argsFor("ADMIN", ShellDemo::passwordOf("ADMIN")));
            reports::registerScreens(s.window->screens());
            const bool started = s.start();
            if (started)
                QTRY_VERIFY(s.window->hasSession());
            // Restored before the checks, since a failing QVERIFY returns at once and would leave
            // the flag set.
            demo.setConfig(flag, before);
            QVERIFY(started);
            // QTRY_VERIFY waits, because the balance may open after start has returned.
            QTRY_VERIFY(active<Tfbalanceprueba>(s));
        }

        auto s = shell();
        QVERIFY(s);
        QPushButton *button = findButton(s->window.get(), "Balance de prueba");
        QVERIFY(button && button->isEnabled());
        button->click();
        QVERIFY(active<Tfbalanceprueba>(*s));

        ScreenContext context{s->dm, s->cnt, s->window->ter(), *s->mdi(), s->window->screens(), {}};
        for (const bool niif : {false, true}) {
            const QString cuenta = cuentaConTerceros(niif);
            // Maintenance mode is on only around opening the account list.
            s->dm.modo_mantenimiento = true;
            QVERIFY(s->window->screens().open(niif ? kontavo::screens::CuentasNiif : kontavo::screens::Cuentas, context));
            s->dm.modo_mantenimiento = false;
            auto *lista = active<catalog::ListaCuentas>(*s);
            QVERIFY(lista);
            lista->locate(cuenta);
            QCOMPARE(lista->currentCode(), cuenta);
            // F7 on the located account opens its third-party balances in the list's book.
            key(Qt::Key_F7);
            auto *terceros = active<reports::Tfsaldoterc>(*s);
            QVERIFY(terceros);
            QCOMPARE(terceros->objectName(), QString(niif ? "Tfsaldotercniif" : "Tfsaldoterc"));
            QCOMPARE(terceros->consulta().cuenta, cuenta);
            QVERIFY(terceros->rows()->rowCount() > 0);
        }
    }

    void anAccountOutsideTheInventoryHasNoArticles()
    {
        auto s = shell();
        QVERIFY(s);
        ScreenContext context{s->dm, s->cnt, s->window->ter(), *s->mdi(), s->window->screens(), {}};
        s->cnt.cuenta_consulta = cuentaConTerceros(false);
        // The open is refused for a non-inventory account: the prompter shows the error and
        // cuenta_consulta is cleared.
        QVERIFY(!s->window->screens().open(screens::SaldosArticulo, context));
        QCOMPARE(s->prompter->errors(), QStringList{"La cuenta especificada no es de inventario."});
        QCOMPARE(s->cnt.cuenta_consulta, QString());

        const QString inventario =
            company()
                ->scalar("select first 1 CUEN_COD from SALDOS_MES_ARTICULO where SMAR_LIBRO = 'C' and SMAR_ANO = 2024 "
                         "order by CUEN_COD")
                .toString()
                .trimmed();
        // Skipped when the demo has no article balances.
        if (inventario.isEmpty())
            QSKIP("the demo posts no articles");
        // Setting CUEN_TIPO to 'I' on that account is what lets the same open succeed below.
        company()->exec("update CUENTAS set CUEN_TIPO = 'I' where CUEN_COD = :C", {{"C", inventario}});
        s->cnt.cuenta_consulta = inventario;
        QVERIFY(s->window->screens().open(screens::SaldosArticulo, context));
        auto *articulos = active<reports::Tfsaldoartc>(*s);
        QVERIFY(articulos);
        QCOMPARE(articulos->windowTitle(), QString("Saldos por artículo"));
        QCOMPARE(articulos->rows()->headerData(articulos->rows()->columnOf("CREDITOS"), Qt::Horizontal).toString(),
                 QString("Céditos"));
        QVERIFY(articulos->rows()->rowCount() > 0);
    }

    // The unattended trial balance writes what the screen saves; a refused right writes nothing.
    void theUnattendedTrialBalanceIsTheScreensExport_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("niif");
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<int>("status");
        // Columns: the user, the book flag ("N" or empty), the level (empty or a number) and the
        // expected status.
        QTest::newRow("statutory, deepest") << "ADMIN" << "" << "" << int(reports::SalidaAutomatica::Escrito);
        QTest::newRow("NIIF, level 2") << "ADMIN" << "N" << "2" << int(reports::SalidaAutomatica::Escrito);
        QTest::newRow("refused") << "LIMITADO" << "" << "" << int(reports::SalidaAutomatica::Rechazado);
        // "x" is not a level, so the arguments are refused.
        QTest::newRow("bad level") << "ADMIN" << "" << "x" << int(reports::SalidaAutomatica::Argumentos);
    }
    void theUnattendedTrialBalanceIsTheScreensExport()
    {
        QFETCH(QString, user);
        QFETCH(QString, niif);
        QFETCH(QString, nivel);
        QFETCH(int, status);
        // Each row gets its own output path, and the export adds the extension.
        const QString out = dir.filePath("balance_" + user + niif + nivel);
        ScriptedPrompter prompter;
        Tfdm dm;
        dm.setInstallation(Installation(demo.folder()));
        dm.setPrompter(&prompter);
        Tfdmcnt cnt(dm);
        // After the first two values come the output path, year 2024, month 12, the level, the
        // book and the format.
        const LaunchArguments args{
            demo.argsFor(user, ShellDemo::passwordOf(user), {"", "150", out, "2024", "12", nivel, niif, "csv"})};
        QCOMPARE(int(reports::exporte_balance_automatico(dm, cnt, args)), status);
        dm.setPrompter(nullptr);
        // Rows with a nonzero status stop here and must leave no .csv behind.
        if (status != 0) {
            QVERIFY(!QFile::exists(out + ".csv"));
            return;
        }
        auto s = shell();
        QVERIFY(s);
        Tfbalanceprueba *b = openBalance(*s);
        QVERIFY(b);
        b->tabs()->setCurrentIndex(niif == "N" ? 1 : 0);
        b->grid(false)->view()->setFocus();
        // Minus is pressed until the level asked for is reached; an empty level keeps the deepest.
        while (!nivel.isEmpty() && b->nivel() > nivel.toInt())
            key(Qt::Key_Minus, Qt::KeypadModifier);
        const QString pantalla = dir.filePath("pantalla_" + niif + nivel + ".csv");
        // The same book's grid is exported as CSV the way the screen saves it.
        QVERIFY(b->grid(niif == "N")->exportTo(pantalla, grid::ExportFormat::Csv));
        QFile a(out + ".csv"), p(pantalla);
        QVERIFY(a.open(QIODevice::ReadOnly) && p.open(QIODevice::ReadOnly));
        const QByteArray automatico = a.readAll();
        // More than three lines, so a nearly empty file cannot pass.
        QVERIFY(automatico.count('\n') > 3);
        // The two files must match byte for byte.
        QCOMPARE(automatico, p.readAll());
    }

    // The program itself, without a display: the exit status and the file.
    void theProgramWritesTheTrialBalanceWithoutADisplay()
    {
        const QString exe = QStringLiteral(KONTAVO_BINARY_DIR "/src/app/contabilidad");
        const QString out = dir.filePath("programa_balance");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With every display variable removed, the program must still run to the end.
        env.remove("QT_QPA_PLATFORM");
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        // Points the program at the demo installation.
        env.insert("KONTAVO_DIR", demo.folder());
        p.setProcessEnvironment(env);
        p.start(exe, demo.argsFor("ADMIN", ShellDemo::passwordOf("ADMIN"), {"", "150", out, "2024", "12", "", "", "txt"}));
        // Waits up to 120 seconds for the program to finish.
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        // On a failed exit, the program's error output is the message.
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        QVERIFY(QFileInfo(out + ".txt").size() > 0);
        // LIMITADO's run must exit with the refusal status and write no file.
        p.start(exe, demo.argsFor("LIMITADO", ShellDemo::passwordOf("LIMITADO"), {"", "150", out + "2", "2024", "12"}));
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), int(reports::SalidaAutomatica::Rechazado));
        QVERIFY(!QFile::exists(out + "2.csv"));
    }
};

QTEST_MAIN(TestBalancePrueba)
#include "tst_balanceprueba.moc"
