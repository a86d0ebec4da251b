// "Comprobantes tercero" on the demo company, reached from the third parties' register with F8
// and worked from the keyboard.
#include "../voucherbook.h"
#include "app/grid/datagrid.h"
#include "catalog/screens.h"
#include "catalog/terceros/terceros.h"
#include "shellfixture.h"
#include "vouchers/screens.h"
#include "vouchers/screens/comproterc.h"
#include "vouchers/screens/modcompro.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace kontavo;
using namespace kontavo::testing;

namespace {
// The third party whose lines the screen lists. Both lines of the first voucher carry it, and so
// does the debit line of the second. The third voucher uses another NIT, so the screen must show
// exactly three lines.
const QString kNit = QStringLiteral("52874136"); // RODRIGUEZ PEÑA LUZ MARINA
}

class TestComproterc : public QObject
{
    Q_OBJECT

    ShellDemo demo;
    // Company connection held for the whole class. It seeds the vouchers and afterwards checks the
    // database directly once the screen has deleted one.
    std::unique_ptr<db::Connection> owner;
    // ENCO_CONSEC values returned by postVoucher for the April and May vouchers, compared with the
    // ENCO_CONSEC text the screen shows.
    qint64 first = 0, second = 0;

    // Casts the active MDI window's widget to T. It gives null when no window is active or the
    // widget is another type, so a screen that failed to open fails the QVERIFY instead of
    // crashing.
    template <class T> static T *active(Shell &s)
    {
        QMdiSubWindow *sub = s.mdi()->activeSubWindow();
        return sub ? qobject_cast<T *>(sub->widget()) : nullptr;
    }
    static QWidget *focus() { return QApplication::focusWidget(); }

private slots:
    void initTestCase()
    {
        demo.create();
        owner = demo.installer().openCompany("DEMO");
        // "update or insert ... matching" adds type CG and its prefix 01 whether or not the demo
        // company already has them. The delete question later names the voucher as "CG 01".
        owner->exec("update or insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('CG', 'COMPROBANTE "
                    "GENERAL') "
                    "matching (TICO_COD)");
        owner->exec(
            "update or insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PREF_NUMERO) values ('CG', '01', "
            "'000001') matching (TICO_COD, PRCO_PREF)");
        // Worked footer: the first voucher gives this NIT 250000 debit and 250000 credit, netting
        // 0. The second tags only its 80000 debit, so debit minus credit comes to 80000.
        first = postVoucher(
            *owner, "20240415",
            {d("110505", "250000").third(kNit).says("Anticipo"), c("413522", "250000").third(kNit)});
        second = postVoucher(*owner, "20240520", {d("110505", "80000").third(kNit), c("413522", "80000")});
        postVoucher(*owner, "20240521", {d("110505", "1000").third("890903938"), c("413522", "1000")});
    }

    void f8ListsTheThirdPartysLinesAndF3DeletesAVoucher()
    {
        auto s = demo.loggedIn("ADMIN");
        QVERIFY(s);
        catalog::registerTercerosScreens(s->window->screens());
        vouchers::registerScreens(s->window->screens());
        // Year 2024 matches the dates of the posted vouchers, so the list's default criteria
        // include them.
        s->cnt.setPeriod("2024", 11); // the criteria start on the session's year
        QTest::keyClick(s->window.get(), Qt::Key_F6, Qt::ControlModifier); // "Re&gitro de terceros"
        auto *list = active<catalog::Tfterceros>(*s);
        QVERIFY(list);
        // Shift+F12 moves focus to the search box. Typing "rodriguez" there must make kNit the
        // current row before F8 reads it.
        QTest::keyClick(list->grid()->view(), Qt::Key_F12, Qt::ShiftModifier);
        QCOMPARE(focus(), list->searchBox());
        QTest::keyClicks(focus(), "rodriguez");
        QCOMPARE(list->currentCode(), kNit);
        QTest::keyClick(focus(), Qt::Key_F8);
        auto *screen = active<vouchers::Tfcomproterc>(*s);
        QVERIFY(screen);
        QCOMPARE(screen->nit(), kNit);
        // Its three lines, oldest first; the footer adds debit minus credit.
        const forms::RecordsModel &rows = screen->rows();
        QCOMPARE(rows.rowCount(), 3);
        QStringList seen;
        for (int r = 0; r < rows.rowCount(); ++r)
            seen << rows.text(r, QStringLiteral("ENCO_CONSEC")) + u' ' +
                        rows.text(r, QStringLiteral("CUEN_COD")) + u' ' +
                        rows.text(r, QStringLiteral("CONCEPTO"));
        // Oldest first: the first voucher's debit and credit lines, then the second's debit line.
        // Lines posted without says() are expected to show the concept "Prueba".
        QCOMPARE(seen, (QStringList{QString::number(first) + " 110505 Anticipo",
                                    QString::number(first) + " 413522 Prueba",
                                    QString::number(second) + " 110505 Prueba"}));
        QCOMPARE(screen->grid()->footerSum(rows.columnOf(QStringLiteral("MONTO"))),
                 *Money::parse(QStringLiteral("80000")));

        // F3 on the second voucher's line, answered Yes: the voucher goes and the list drops it.
        QTest::keyClick(screen->grid()->view(), Qt::Key_End, Qt::ControlModifier);
        // Ctrl+End lands on row 2, the last of the three, which is the second voucher's line.
        QCOMPARE(screen->grid()->currentRow(), 2);
        // One queued Yes answers the single question F3 asks.
        s->prompter->answers = {true};
        QTest::keyClick(focus(), Qt::Key_F3);
        // The number is zero-padded to six digits, so a consec of 42 reads "000042".
        QCOMPARE(s->prompter->log,
                 QStringList{"question: Desea borrar definitivamente el comprobante CG 01 " +
                             QStringLiteral("%1").arg(second, 6, 10, QChar(u'0')) + "?"});
        QCOMPARE(owner
                     ->scalar("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID",
                              {{"ID", second}})
                     .toInt(),
                 0);
        // Only the first voucher's two lines remain. Their 250000 debit and 250000 credit cancel,
        // so the footer equals an empty Money.
        QCOMPARE(rows.rowCount(), 2);
        QCOMPARE(rows.text(1, QStringLiteral("ENCO_CONSEC")), QString::number(first));
        QCOMPARE(screen->grid()->footerSum(rows.columnOf(QStringLiteral("MONTO"))), Money());
        verifyBalancesAgainstLines(*owner);

        // F4 opens the current line's voucher in the edit window.
        QTest::keyClick(focus(), Qt::Key_F4);
        // The QPointer turns null when the edit window is destroyed, and QTRY_VERIFY waits for
        // that after close().
        QPointer<vouchers::Tfmodcompro> edit = active<vouchers::Tfmodcompro>(*s);
        QVERIFY(edit);
        QCOMPARE(edit->comprobante().consec(), first);
        edit->subWindow()->close();
        QTRY_VERIFY(!edit);
        // Makes the list the active window again so the keys that follow reach it.
        s->mdi()->setActiveSubWindow(screen->subWindow());

        // The criteria re-read at once: a type with no lines, then all types, then the NIIF book
        // (these vouchers have no NIIF lines).
        auto *tipo = screen->findChild<QLineEdit *>(QStringLiteral("TICO_COD"));
        tipo->setFocus();
        QTest::keyClicks(tipo, "fv");
        QTest::keyClick(tipo, Qt::Key_Return);
        // "fv" matches none of the lines, since all three vouchers were posted as CG.
        QCOMPARE(rows.rowCount(), 0);
        QTest::keyClick(tipo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(tipo, Qt::Key_Backspace);
        QTest::keyClicks(tipo, "cg");
        QTest::keyClick(tipo, Qt::Key_Return);
        // Two rows, not three, because the second voucher was deleted above.
        QCOMPARE(rows.rowCount(), 2);
        auto *niif = screen->findChild<QCheckBox *>();
        niif->setFocus();
        QTest::keyClick(niif, Qt::Key_Space);
        QCOMPARE(rows.rowCount(), 0);

        // Esc closes the screen.
        QPointer<vouchers::Tfcomproterc> alive = screen;
        // Esc goes to whatever widget has focus inside the screen; closing it destroys the widget,
        // which nulls alive.
        QTest::keyClick(focus(), Qt::Key_Escape);
        QTRY_VERIFY(!alive);
    }
};

QTEST_MAIN(TestComproterc)
#include "tst_comproterc.moc"
