// The voucher entry window on the demo company, typed from the keyboard as an accountant types:
// each test types a voucher and reads what the database stored.
#include "app/core/textutil.h"
#include "app/db/connection.h"
#include "app/forms/cataloglist.h"
#include "app/grid/datagrid.h"
#include "app/session/dmter.h"
#include "catalog/screens.h"
#include "imprimir.h"
#include "shellfixture.h"
#include "vouchers/model/lineasmodel.h"
#include "vouchers/screens.h"
#include "vouchers/screens/movimiento.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kontavo;
using namespace kontavo::testing;
using vouchers::Juego;
using vouchers::LineasModel;
using vouchers::Tfmovimiento;

class TestMovimiento : public QObject
{
    Q_OBJECT

    ShellDemo demo;
    std::unique_ptr<Shell> s;
    PrintWatcher printing;
    std::unique_ptr<db::Connection> company;

    // Every key and character goes to whatever widget holds the focus at that moment, so the
    // helpers below follow the window's own focus moves instead of aiming at fixed widgets.
    static QWidget *focus() { return QApplication::focusWidget(); }
    static void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(focus(), Qt::Key(k), m);
    }
    // Each character goes to whatever has the focus then: the first one opens a cell's editor.
    static void type(const QString &text)
    {
        for (QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClicks(focus(), QString(c));
            else // accents: the key's text is what the field takes
                QTest::sendKeyEvent(QTest::Click, focus(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    static void enter() { key(Qt::Key_Return); }

    ScriptedPrompter &prompter() { return *s->prompter; }
    // Keeps the prompter log entries written as "kind: text" and returns only the text; for
    // "error" the cut skips 5 + 2 = 7 characters, the kind plus the colon and the space.
    QStringList messages(const char *kind)
    {
        QStringList out;
        for (const QString &line : prompter().log)
            if (line.startsWith(QString::fromLatin1(kind) + ": "))
                out << line.mid(int(qstrlen(kind)) + 2);
        return out;
    }

    // The entry window as Ctrl+B opens it, in April 2024.
    Tfmovimiento *open()
    {
        // Clearing the log and the queued answers here means that messages() only sees the prompts
        // of the current test and that no answer left over from an earlier test is consumed.
        s->cnt.setPeriod("2024", 3);
        prompter().log.clear();
        prompter().answers.clear();
        // The shortcut goes to the main window, and the voucher window it opens is expected to be
        // the active MDI subwindow right after.
        QTest::keyClick(s->window.get(), Qt::Key_B, Qt::ControlModifier);
        QMdiSubWindow *sub = s->mdi()->activeSubWindow();
        auto *w = sub ? qobject_cast<Tfmovimiento *>(sub->widget()) : nullptr;
        if (w)
            (void)QTest::qWaitFor([w] { return w->isAncestorOf(focus()); }, 2000);
        return w;
    }
    // Closes the window without keeping anything typed.
    void close(Tfmovimiento *w)
    {
        // The QPointer becomes null when the window is destroyed, which is what QTRY_VERIFY waits
        // for below.
        QPointer<Tfmovimiento> alive = w;
        // Two yes answers are queued for the prompts that closing may raise, so the close is not
        // held up waiting for an answer.
        prompter().answers.push_back(true);
        prompter().answers.push_back(true);
        if (alive && alive->subWindow())
            alive->subWindow()->close();
        QTRY_VERIFY(!alive);
        // Answers left unused are dropped so they cannot answer a question in the next test.
        prompter().answers.clear();
    }

    // Enter walks the header; the field is reached, emptied and typed.
    void header(QWidget *w, const char *field, const QString &text)
    {
        QWidget *target = w->findChild<QWidget *>(QString::fromLatin1(field));
        // At most 20 Enters; if the field is never reached, the QCOMPARE fails instead of the loop
        // running forever.
        for (int i = 0; i < 20 && focus() != target; ++i)
            enter();
        QCOMPARE(focus(), target);
        // Ctrl+A selects whatever the field already holds, so the typed text replaces it rather
        // than being appended to it.
        key(Qt::Key_A, Qt::ControlModifier);
        type(text);
    }
    // From the header into the lines.
    void toLines(Tfmovimiento *w)
    {
        // Bounded like header(): if 20 Enters do not reach the visible grid, the comparison below
        // reports it.
        for (int i = 0; i < 20 && focus() != w->grid(w->juegoVisible())->view(); ++i)
            enter();
        QCOMPARE(focus(), w->grid(w->juegoVisible())->view());
    }
    static int column(Tfmovimiento *w) { return w->grid(w->juegoVisible())->view()->currentIndex().column(); }
    static int row(Tfmovimiento *w)
    {
        DataGrid *g = w->grid(w->juegoVisible());
        return g->rowAt(g->view()->currentIndex());
    }
    // Moves to a column of the current line with Enter (or back with Left) and types there.
    void at(Tfmovimiento *w, int target, const QString &text)
    {
        // Enter moves forward through the columns and Left moves back; each loop is capped at 12
        // keys, and the final Enter commits the typed cell and moves on.
        for (int i = 0; i < 12 && column(w) < target; ++i)
            enter();
        for (int i = 0; i < 12 && column(w) > target; ++i)
            key(Qt::Key_Left);
        QCOMPARE(column(w), target);
        type(text);
        enter();
    }
    // A line: the account, then the cells given, each followed by Enter.
    void line(Tfmovimiento *w, const QString &account, const QVector<QPair<int, QString>> &cells)
    {
        // The account is always typed first; the cells that follow are reached from wherever the
        // cursor is, so their order only decides how far the cursor travels.
        at(w, LineasModel::Cuenta, account);
        for (const auto &cell : cells)
            at(w, cell.first, cell.second);
    }

    qint64 lastVoucher()
    {
        // The newest voucher is taken to be the one with the highest consecutive number.
        return company->scalar("select max(ENCO_CONSEC) from COMPROBANTE_ENCABEZADO").toLongLong();
    }
    int vouchers() { return company->scalar("select count(*) from COMPROBANTE_ENCABEZADO").toInt(); }
    // "account nit concept reference base percent debit credit" per stored line, in item order.
    QStringList stored(qint64 id, bool niif = false)
    {
        // The niif flag switches between the two detail tables, and ordering by CODE_ITEM gives
        // the lines in the order they were typed.
        const db::QueryResult r = company->select(
            QStringLiteral("select CUEN_COD, TERC_NIT, CODE_CONCEPTO, CODE_REFER, CODE_BASE, CODE_PORC, "
                           "CODE_DEBITO, CODE_CREDITO from %1 where ENCO_CONSEC = :ID order by CODE_ITEM")
                .arg(niif ? "COMPROBANTE_DETALLE_NIIF" : "COMPROBANTE_DETALLE"),
            {{"ID", id}});
        QStringList out;
        for (const db::Row &row : r.rows) {
            QStringList cells;
            for (int c = 0; c < row.size(); ++c)
                cells << (row[c].userType() == qMetaTypeId<Money>()
                              ? row[c].value<Money>().toString(c == 5 ? 1 : 2)
                              : row[c].toString().trimmed());
            out << cells.join(u'|');
        }
        return out;
    }
    QString headerValue(qint64 id, const char *column)
    {
        // The column name is pasted into the SQL text while the voucher id is bound as a
        // parameter.
        return company
            ->scalar(QStringLiteral("select %1 from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID")
                         .arg(QString::fromLatin1(column)),
                     {{"ID", id}})
            .toString()
            .trimmed();
    }
    void setting(const QString &property, const QString &value)
    {
        demo.setConfig(property, value);
        // Reloads the configuration so the running session sees the changed value.
        s->dm.cargue_configuracion();
    }
    // Drives the modal window once it is up.
    void whenModal(std::function<void(QWidget *)> drive, int triesLeft = 100)
    {
        // Checks every 50 ms, for at most 100 tries (about five seconds). The check has to run
        // from the event loop because the key that opens the modal does not return until the modal
        // closes.
        QTimer::singleShot(50, this, [this, drive, triesLeft] {
            if (QWidget *modal = QApplication::activeModalWidget())
                drive(modal);
            else if (triesLeft > 0)
                whenModal(drive, triesLeft - 1);
        });
    }

private slots:
    void initTestCase()
    {
        // Account flags are set the same way in both charts: 110505 and 11100501 take neither a
        // third party nor a centre, 220505 requires a third party, 236540 withholds, and 130505 is
        // the account used by the document-box test.
        demo.create();
        company = demo.installer().openCompany("DEMO");
        for (const char *chart : {"CUENTAS", "CUENTAS_NIIF"}) {
            const QString t = QString::fromLatin1(chart);
            company->exec("update " + t +
                          " set CUEN_TERCERO = 'N', CUEN_CENTRO = 'N', CUEN_RETENCION = 'N' "
                          "where CUEN_COD in ('110505', '11100501')");
            company->exec("update " + t +
                          " set CUEN_TERCERO = 'S', CUEN_CENTRO = 'N' where CUEN_COD = '220505'");
            // A withholding account that takes no third party still needs one on its lines.
            company->exec("update " + t +
                          " set CUEN_RETENCION = 'S', CUEN_TERCERO = 'N', CUEN_CENTRO = 'N' "
                          "where CUEN_COD = '236540'");
            company->exec("update " + t +
                          " set CUEN_TIPO = 'C', CUEN_TERCERO = 'S', CUEN_CENTRO = 'N' "
                          "where CUEN_COD = '130505'");
        }
        demo.setConfig("ANO DE INICIO", "2020");
        demo.setConfig("ANO BALANCE DE APERTURA NIIF", "2020");
        // With 2649 shown first, the window opens on the Dec2649 grid, which most tests type into.
        demo.setConfig(
            "MOSTRAR VENTANAS 2649 O NIIF INICIALMENTE AL REGISTRAR COMPROBANTES Y HACER CONSULTAS", "2649");
        s = demo.loggedIn("ADMIN");
        QVERIFY(s);
        // Registering the screens lets Ctrl+B open the voucher window and lets the "?" search open
        // the chart of accounts.
        catalog::registerScreens(s->window->screens());
        vouchers::registerScreens(s->window->screens());
    }
    void cleanupTestCase()
    {
        // The shell is released before the company connection that the tests read through.
        s.reset();
        company.reset();
    }

    void aTwoLineJournalVoucherIsSavedWithF2()
    {
        Tfmovimiento *w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Comprobantes contables"));
        QVERIFY(!w->findChild<QComboBox *>("tipo")->currentText().isEmpty()); // the first type proposed
        header(w, "dia", "16");
        header(w, "referencia", "R-100");
        header(w, "concepto", "Pago de arriendo abril");
        toLines(w);
        // The two amounts use different formats, "1.250.000,50" and "1250000.50", and both must be
        // stored as 1250000.50.
        line(w, "11100501", {{LineasModel::Credito, "1.250.000,50"}});
        line(w, "110505", {{LineasModel::Debito, "1250000.50"}});
        const int before = vouchers();
        key(Qt::Key_F2);
        // If the count did not grow by one, the prompter log is printed so the refusal message
        // shows up in the failure.
        QVERIFY2(vouchers() == before + 1, qPrintable(prompter().log.join(" / ")));
        const qint64 id = lastVoucher();
        QCOMPARE(printing.take(), QList<qint64>{id}); // saved, then handed to the print dialog
        // Day 16 typed in the April 2024 period that open() sets is stored as 20240416.
        QCOMPARE(headerValue(id, "ENCO_FECHA"), QStringLiteral("20240416"));
        QCOMPARE(headerValue(id, "ENCO_CONCEPTO"), QStringLiteral("Pago de arriendo abril"));
        // Empty line concepts and references take the header's.
        QCOMPARE(stored(id), (QStringList{"11100501||Pago de arriendo abril|R-100|0.00|0.0|0.00|1250000.50",
                                          "110505||Pago de arriendo abril|R-100|0.00|0.0|1250000.50|0.00"}));
        // "Generar comprobante NIIF": the NIIF lines follow by equivalence.
        QCOMPARE(stored(id, true).size(), 2);
        // The next voucher is ready, the cursor in its concept.
        QCOMPARE(w->comprobante().lineas(Juego::Dec2649), 0);
        QTRY_COMPARE(focus(), w->findChild<QWidget *>("concepto")); // once the print dialog has gone
        close(w);
    }

    void aWithholdingLineIsComputedFromBaseAndPercentageAndF5BalancesIt()
    {
        Tfmovimiento *w = open();
        QVERIFY(w);
        header(w, "concepto", "Retención compras");
        toLines(w);
        // The percentage comes from the account (2.5 % from a base of 1,345,000); a negative base
        // makes the withholding a credit.
        line(w, "236540", {{LineasModel::Tercero, "900512687"}, {LineasModel::Base, "-2000000"}});
        // 2.5 % of a base of -2,000,000 gives 50,000, and because the base is negative it lands in
        // the credit column.
        QCOMPARE(w->comprobante().linea(Juego::Dec2649, 0, "CODE_CREDITO").value<Money>().toString(2),
                 QStringLiteral("50000.00"));
        enter(); // percentage
        enter(); // debit
        enter(); // credit: the next line
        QCOMPARE(row(w), 1);
        at(w, LineasModel::Cuenta, "110505");
        // With the cursor on the debit of the 110505 line, F5 fills in the amount that balances
        // the voucher, here a debit of 50,000, after which the credit difference reads 0,00.
        for (int i = 0; i < 12 && column(w) < LineasModel::Debito; ++i)
            enter();
        key(Qt::Key_F5);
        QCOMPARE(w->textoPanel(Juego::Dec2649, "difDebito"), QString());
        QCOMPARE(w->textoPanel(Juego::Dec2649, "difCredito"), QStringLiteral("0,00"));
        key(Qt::Key_F2);
        const qint64 id = lastVoucher();
        QCOMPARE(stored(id), (QStringList{"236540|900512687|Retención compras||-2000000.00|2.5|0.00|50000.00",
                                          "110505||Retención compras||0.00|0.0|50000.00|0.00"}));
        close(w);
    }

    void aQuestionMarkOpensTheChartAndTheChosenAccountComesBack()
    {
        Tfmovimiento *w = open();
        QVERIFY(w);
        toLines(w);
        bool searched = false;
        // Anything other than the chart list is closed, so an unexpected modal cannot leave the
        // test blocked.
        whenModal([&](QWidget *modal) {
            auto *list = modal->findChild<forms::CatalogList *>();
            if (!list) {
                modal->close();
                return;
            }
            searched = list->searchBox()->text() == QStringLiteral("CAJA GENERAL");
            QTest::keyClick(list->searchBox(), Qt::Key_Return);    // to the rows
            QTest::keyClick(list->grid()->view(), Qt::Key_Return); // chosen
        });
        // The leading "?" turns the rest of the text into a search in the chart, which the lambda
        // above checks and then chooses from.
        at(w, LineasModel::Cuenta, "?CAJA GENERAL");
        // The chosen account arrives only after the modal has closed, hence the retrying
        // comparison.
        QTRY_COMPARE(w->comprobante().linea(Juego::Dec2649, 0, "CUEN_COD").toString(),
                     QStringLiteral("110505"));
        QVERIFY(searched);
        QTRY_VERIFY(w->isAncestorOf(focus()));
        QVERIFY(w->textoPanel(Juego::Dec2649, "cuenta").contains("CAJA"));
        at(w, LineasModel::Debito, "10");
        line(w, "11100501", {{LineasModel::Credito, "10"}});
        key(Qt::Key_F2);
        QCOMPARE(stored(lastVoucher()).value(0).section(u'|', 0, 0), QStringLiteral("110505"));
        close(w);
    }

    void dittoMarksRepeatThePreviousLinesConceptAndReference()
    {
        Tfmovimiento *w = open();
        QVERIFY(w);
        header(w, "concepto", "Encabezado");
        toLines(w);
        line(w, "110505",
             {{LineasModel::Concepto, "Consignación efectivo"},
              {LineasModel::Referencia, "CN-7"},
              {LineasModel::Debito, "300"}});
        // A single double quote in the concept and reference cells copies the previous line's
        // values, as the stored rows show.
        line(w, "11100501",
             {{LineasModel::Concepto, "\""}, {LineasModel::Referencia, "\""}, {LineasModel::Credito, "300"}});
        key(Qt::Key_F2);
        QCOMPARE(stored(lastVoucher()),
                 (QStringList{"110505||Consignación efectivo|CN-7|0.00|0.0|300.00|0.00",
                              "11100501||Consignación efectivo|CN-7|0.00|0.0|0.00|300.00"}));
        close(w);
    }

    void anAccountThatNeedsAThirdPartyRefusesTheLineUntilANitIsTyped()
    {
        Tfmovimiento *w = open();
        QVERIFY(w);
        toLines(w);
        line(w, "220505", {{LineasModel::Credito, "800"}});
        // The refusal leaves the line in place: still one line, with the cursor still on row 0.
        QCOMPARE(messages("error"), QStringList{"Debe indicar un NIT para el movimiento."});
        QCOMPARE(row(w), 0); // the line stays open
        QCOMPARE(w->comprobante().lineas(Juego::Dec2649), 1);
        at(w, LineasModel::Tercero, "901245378");
        at(w, LineasModel::Credito, "800");
        line(w, "110505", {{LineasModel::Debito, "800"}});
        key(Qt::Key_F2);
        // Fields 0 and 1 of the stored row are the account and the NIT.
        QCOMPARE(stored(lastVoucher()).value(0).section(u'|', 0, 1), QStringLiteral("220505|901245378"));
        close(w);
    }

    void anUnbalancedVoucherIsRefusedAndStaysOnScreen()
    {
        Tfmovimiento *w = open();
        QVERIFY(w);
        toLines(w);
        line(w, "110505", {{LineasModel::Debito, "100"}});
        line(w, "11100501", {{LineasModel::Credito, "90"}});
        // Debits of 100 against credits of 90 leave a debit difference of 10, shown as "10,00".
        QCOMPARE(w->textoPanel(Juego::Dec2649, "difDebito"), QStringLiteral("10,00"));
        const int before = vouchers();
        key(Qt::Key_F2);
        QCOMPARE(messages("error"), QStringList{"No puede grabar un comprobante descuadrado"});
        // The voucher count must not change and both typed lines must still be in the window.
        QCOMPARE(vouchers(), before);
        QCOMPARE(w->comprobante().lineas(Juego::Dec2649), 2);
        close(w);
    }

    void pastedRowsAreTypedThroughTheLineRules()
    {
        Tfmovimiento *w = open();
        QVERIFY(w);
        header(w, "concepto", "Pegado");
        toLines(w);
        // As the grid copies them: the columns in order, amounts in the program's format.
        QApplication::clipboard()->setText("110505\t\t\t\tArqueo\t\tA-1\t0,00\t0,0000\t2.500,00\t0,00\tS\n"
                                           "236540\t900512687\t\t\t\t\t\t-2.000.000,00\t\t\t\tS\n"
                                           "11100501\t\t\t\t\t\t\t\t\t\t\t\n");
        key(Qt::Key_V, Qt::ControlModifier);
        // The withholding was computed from its base; the cursor is back on the first line.
        QCOMPARE(w->comprobante().lineas(Juego::Dec2649), 3);
        QCOMPARE(row(w), 0);
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        QCOMPARE(row(w), 2);
        for (int i = 0; i < 12 && column(w) < LineasModel::Credito; ++i)
            enter();
        // F5 on the third line balances it: credits of 50,000 minus debits of 2,500 leave a debit
        // of 47,500 on 11100501.
        key(Qt::Key_F5);
        key(Qt::Key_F2);
        QCOMPARE(stored(lastVoucher()), (QStringList{"110505||Arqueo|A-1|0.00|0.0|2500.00|0.00",
                                                     "236540|900512687|Pegado||-2000000.00|2.5|0.00|50000.00",
                                                     "11100501||Pegado||0.00|0.0|47500.00|0.00"}));
        close(w);
    }

    void theNiifTabKeepsItsOwnLines()
    {
        Tfmovimiento *w = open();
        QVERIFY(w);
        header(w, "concepto", "Solo NIIF");
        toLines(w);
        // Ctrl+PageDown moves to the NIIF tab. The lines typed there are stored only in the NIIF
        // detail, and the 2649 detail stays empty.
        key(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(w->juegoVisible(), Juego::Niif);
        QTRY_COMPARE(focus(), w->grid(Juego::Niif)->view());
        line(w, "11100501", {{LineasModel::Debito, "75"}});
        line(w, "110505", {{LineasModel::Credito, "75"}});
        key(Qt::Key_F2);
        const qint64 id = lastVoucher();
        QCOMPARE(stored(id), QStringList());
        QCOMPARE(stored(id, true), (QStringList{"11100501||Solo NIIF||0.00|0.0|75.00|0.00",
                                                "110505||Solo NIIF||0.00|0.0|0.00|75.00"}));
        close(w);
    }

    void escapeCancelsTheLineFirstAndAsksBeforeLosingLines()
    {
        Tfmovimiento *w = open();
        QVERIFY(w);
        QPointer<Tfmovimiento> alive = w;
        toLines(w);
        line(w, "110505", {{LineasModel::Debito, "40"}});
        // A posted line opened again and changed: Esc brings back what it held.
        key(Qt::Key_Up);
        QCOMPARE(row(w), 0);
        QCOMPARE(w->comprobante().lineas(Juego::Dec2649), 1); // the empty new line went
        for (int i = 0; i < 12 && column(w) < LineasModel::Debito; ++i)
            enter();
        type("999");
        // Tab commits the 999 into the line without leaving it, so the next Esc has a changed line
        // to restore.
        key(Qt::Key_Tab); // taken, still on the line
        QCOMPARE(w->comprobante().linea(Juego::Dec2649, 0, "CODE_DEBITO").value<Money>().toString(2),
                 QStringLiteral("999.00"));
        // The first Esc only restores the line's previous values and asks nothing.
        key(Qt::Key_Escape);
        QCOMPARE(w->comprobante().lineas(Juego::Dec2649), 1);
        QCOMPARE(w->comprobante().linea(Juego::Dec2649, 0, "CODE_DEBITO").value<Money>().toString(2),
                 QStringLiteral("40.00"));
        QVERIFY(messages("question").isEmpty());
        // Nothing is being typed now: Esc asks, and No keeps everything.
        prompter().answers.push_back(false);
        key(Qt::Key_Escape);
        QVERIFY2(messages("question").size() == 1, qPrintable(prompter().log.join(" / ")));
        QCOMPARE(messages("question"),
                 QStringList{"Desea salir del comprobante y perder los movimientos que no ha grabado?"});
        QVERIFY(alive);
        QCOMPARE(w->comprobante().lineas(Juego::Dec2649), 1);
        // Lines typed only on the NIIF tab are asked for too.
        prompter().answers.push_back(true);
        key(Qt::Key_Escape);
        QTRY_VERIFY(!alive);

        w = open();
        QVERIFY(w);
        alive = w;
        toLines(w);
        key(Qt::Key_PageDown, Qt::ControlModifier);
        QTRY_COMPARE(focus(), w->grid(Juego::Niif)->view());
        line(w, "110505", {{LineasModel::Debito, "5"}});
        // The first Esc drops the empty new line, and the log is cleared so that only the question
        // asked by the second Esc is counted.
        key(Qt::Key_Escape); // the empty new line
        prompter().log.clear();
        prompter().answers.push_back(false);
        key(Qt::Key_Escape);
        QCOMPARE(messages("question").size(), 1);
        QVERIFY(alive);
        QCOMPARE(w->comprobante().lineas(Juego::Niif), 1);
        close(w);
    }

    void theDocumentBoxWritesToItsOwnTabsLineAndKeepsAStoredDueDate()
    {
        Tfmovimiento *w = open();
        QVERIFY(w);
        header(w, "concepto", "Factura cliente");
        toLines(w);
        key(Qt::Key_PageDown, Qt::ControlModifier);
        QTRY_COMPARE(focus(), w->grid(Juego::Niif)->view());
        // Typing 130505 on the NIIF tab shows the document box with the focus on its "tipoNuevo"
        // field.
        at(w, LineasModel::Cuenta, "130505");
        QVERIFY(w->cajaDocumento()->isVisible());
        QCOMPARE(focus()->objectName(), QStringLiteral("tipoNuevo"));
        enter();
        type("FV-77");
        enter();
        // The due date is set directly on the date box rather than picked from a calendar.
        w->venceBox()->setDate(QDate(2024, 5, 30)); // chosen in the calendar
        enter();
        enter();
        enter(); // "Continuar"
        QVERIFY(!w->cajaDocumento()->isVisible());
        QCOMPARE(w->comprobante().linea(Juego::Niif, 0, "CNDE_DOCNUMERO").toString(),
                 QStringLiteral("FV-77"));
        at(w, LineasModel::Tercero, "900615234");
        // Back to the account: the box opens again with the date the line has.
        for (int i = 0; i < 12 && column(w) > LineasModel::Cuenta; ++i)
            key(Qt::Key_Left);
        // Moving off the account column shows the box again, and it must show the date already
        // kept on the line.
        key(Qt::Key_Right);
        QVERIFY(w->cajaDocumento()->isVisible());
        QCOMPARE(w->venceBox()->date(), QDate(2024, 5, 30));
        enter();
        enter();
        enter();
        enter();
        enter();
        at(w, LineasModel::Debito, "500");
        line(w, "110505", {{LineasModel::Credito, "500"}});
        key(Qt::Key_F2);
        const qint64 id = lastVoucher();
        // The document number and the due date are joined in SQL, so a single comparison checks
        // both; the date is stored as 20240530.
        QCOMPARE(company
                     ->scalar("select CNDE_DOCNUMERO || '|' || DOCO_VENCE from COMPROBANTE_DETALLE_NIIF "
                              "where ENCO_CONSEC = :ID and CODE_ITEM = 1",
                              {{"ID", id}})
                     .toString(),
                 QStringLiteral("FV-77|20240530"));
        QCOMPARE(stored(id), QStringList());
        close(w);
    }

    void thePercentageLockFollowsTheCurrentLinesAccount()
    {
        // With this setting, a withholding account locks its percentage. It is set back to NO at
        // the end so that later tests find the percentage editable.
        setting("INHABILITAR PORCENTAJE EN CUENTAS DE RETENCION", "SI");
        Tfmovimiento *w = open();
        QVERIFY(w);
        toLines(w);
        line(w, "236540", {{LineasModel::Tercero, "900512687"}, {LineasModel::Base, "1500000"}});
        // 236540 is a withholding account, so its percentage cell is locked, while the 110505 line
        // below keeps its percentage editable.
        QVERIFY(!w->modelo(Juego::Dec2649)->editable(0, LineasModel::Porcentaje));
        QCOMPARE(column(w), int(LineasModel::Debito)); // Enter skipped the locked percentage
        enter();
        enter();
        at(w, LineasModel::Cuenta, "110505");
        QVERIFY(w->modelo(Juego::Dec2649)->editable(1, LineasModel::Porcentaje));
        at(w, LineasModel::Porcentaje, "3");
        QCOMPARE(w->comprobante().linea(Juego::Dec2649, 1, "CODE_PORC").value<Money>().toString(1),
                 QStringLiteral("3.0"));
        setting("INHABILITAR PORCENTAJE EN CUENTAS DE RETENCION", "NO");
        close(w);
    }

    void altArrowsStepThePeriodAcrossTheYear()
    {
        Tfmovimiento *w = open();
        QVERIFY(w);
        // The session's period is moved to January 2024 after the window opened. One step right,
        // then two steps left, land on the "Ajustes" period of 2023, and one more step right
        // returns to January 2024.
        s->cnt.setPeriod("2024", 0);
        key(Qt::Key_Right, Qt::AltModifier);
        key(Qt::Key_Left, Qt::AltModifier);
        key(Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(w->findChild<QLineEdit *>("ano")->text(), QStringLiteral("2023"));
        QCOMPARE(w->findChild<QLineEdit *>("mes")->text(), QStringLiteral("Ajustes"));
        key(Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(w->findChild<QLineEdit *>("ano")->text(), QStringLiteral("2024"));
        QCOMPARE(w->findChild<QLineEdit *>("mes")->text(), QStringLiteral("Enero"));
        close(w);
    }

    void theAccountBalanceIsShownWhileTyping()
    {
        Tfmovimiento *w = open();
        QVERIFY(w);
        toLines(w);
        at(w, LineasModel::Cuenta, "110505");
        // The expected balance is read from the database for the same account and period, then
        // formatted the same way the panel formats it.
        const Money balance =
            company->scalar("select SALDO from SALDO_CUENTA_MES('110505', 2024, 4, 'N')").value<Money>();
        // The balance is only non-zero because of the vouchers that earlier tests saved, so this
        // test depends on running after them.
        QVERIFY(!balance.isZero()); // the vouchers saved above
        QCOMPARE(w->textoPanel(Juego::Dec2649, "saldoCuenta"), formatAmount(balance));
        close(w);
    }

    void balancesAreReadAgainWhenTheWindowComesBackAfterAnotherSaved()
    {
        setting("MOSTRAR SALDO POR CUENTA Y POR TERCERO AL DIGITAR MOVIMIENTOS", "SI");
        auto balance = [this] {
            return company->scalar("select SALDO from SALDO_CUENTA_MES('110505', 2024, 4, 'N')")
                .value<Money>();
        };
        Tfmovimiento *a = open();
        QVERIFY(a);
        toLines(a);
        at(a, LineasModel::Cuenta, "110505");
        const Money before = balance();
        QCOMPARE(a->textoPanel(Juego::Dec2649, "saldoCuenta"), formatAmount(before));

        // A second entry window opens beside the first one; the check b != a makes sure a new
        // window was created rather than the old one being reused.
        Tfmovimiento *b = open();
        QVERIFY(b && b != a);
        toLines(b);
        line(b, "110505", {{LineasModel::Debito, "123,45"}});
        line(b, "11100501", {{LineasModel::Credito, "123,45"}});
        key(Qt::Key_F2);
        // "123,45" is stored as 123.45, that is, 12345 scaled by two decimals, and the account
        // balance grows by exactly that amount.
        QCOMPARE(balance(), before + Money::fromScaled(12345, 2));

        s->mdi()->setActiveSubWindow(a->subWindow());
        // Window a is expected to read the balance again once it becomes active, which is why the
        // comparison retries.
        QTRY_COMPARE(a->textoPanel(Juego::Dec2649, "saldoCuenta"), formatAmount(balance()));
        close(b);
        close(a);
    }

    // The window drawn with a voucher half typed and with the saved one read back, as the
    // documentation shows it (KONTAVO_CAPTURA_COMPROBANTE names a folder that keeps the pictures).
    void aSavedVoucherReadBackShowsItsLinesAndTotals()
    {
        QTemporaryDir scratch;
        // When the variable is empty, the pictures go to a temporary folder that is deleted when
        // the test ends.
        QString folder = qEnvironmentVariable("KONTAVO_CAPTURA_COMPROBANTE");
        if (folder.isEmpty())
            folder = scratch.path();
        // A fixed window size keeps the grabbed pictures the same size from one run to the next.
        s->window->resize(1600, 960);
        Tfmovimiento *w = open();
        QVERIFY(w);
        header(w, "referencia", "FV-2291");
        header(w, "concepto", "Compra de café verde a la cooperativa");
        header(w, "nit", "901245378");
        toLines(w);
        line(w, "143505", {{LineasModel::Debito, "18.450.000"}});
        // 2.5 % of 18,450,000 is 461,250, credited because the base is negative; the three Enters
        // that follow step over the percentage, debit and credit cells to the next line.
        line(w, "236540", {{LineasModel::Tercero, "901245378"}, {LineasModel::Base, "-18450000"}});
        enter();
        enter();
        enter();
        at(w, LineasModel::Cuenta, "220505");
        for (int i = 0; i < 12 && column(w) < LineasModel::Credito; ++i)
            enter();
        const QImage typing = s->window->grab().toImage();
        QVERIFY(typing.save(folder + "/comprobante_digitando.png"));
        // Before F5 the debit side exceeds the credit side by 18,450,000 − 461,250 = 17,988,750,
        // which F5 then puts as a credit on 220505.
        QCOMPARE(w->textoPanel(Juego::Dec2649, "difDebito"),
                 formatAmount(Money::fromInteger(18450000) - Money::fromInteger(461250)));
        key(Qt::Key_F5);
        key(Qt::Key_F2);
        const qint64 id = lastVoucher();
        QStringList amounts;
        for (const QString &l : stored(id))
            amounts << l.section(u'|', 0, 0) + u' ' + l.section(u'|', 6, 7);
        QCOMPARE(amounts, (QStringList{"143505 18450000.00|0.00", "236540 0.00|461250.00",
                                       "220505 0.00|17988750.00"}));
        // The stored voucher read back into the window, as the edit window shows it: its lines
        // in the grid, its totals balanced in the panel.
        QVERIFY(w->comprobante().lea(id));
        w->comprobante().muestreLinea(Juego::Dec2649, 2);
        QAbstractItemModel *shown = w->grid(Juego::Dec2649)->view()->model();
        QCOMPARE(shown->rowCount(), 3);
        QStringList accounts;
        for (int r = 0; r < 3; ++r)
            accounts << shown->index(r, LineasModel::Cuenta).data().toString();
        QCOMPARE(accounts, (QStringList{"143505", "236540", "220505"}));
        QCOMPARE(w->textoPanel(Juego::Dec2649, "totalDebito"), formatAmount(Money::fromInteger(18450000)));
        QCOMPARE(w->textoPanel(Juego::Dec2649, "totalCredito"), formatAmount(Money::fromInteger(18450000)));
        QCOMPARE(w->textoPanel(Juego::Dec2649, "difCredito"), QStringLiteral("0,00"));
        const QImage saved = s->window->grab().toImage();
        // The second picture has to differ from the first, which shows that the window really
        // redrew with the stored voucher.
        QVERIFY(saved != typing);
        QVERIFY(saved.save(folder + "/comprobante_grabado.png"));
        // A new empty voucher is started before the window is closed.
        w->comprobante().nuevo();
        close(w);
    }
};

// QTest runs the private slots in the order they are declared, and the balance tests rely on the
// vouchers saved by the tests before them.
QTEST_MAIN(TestMovimiento)
#include "tst_movimiento.moc"
