// Types vouchers into the entry window from the keyboard, as an accountant does, and saves each
// with F2: eight expense lines with their centre, a withholding computed from its base, and the
// payable to the supplier balanced with F5. Prints the median and other quantiles of the time
// per voucher (typing, checks, look-ups, balances shown, save of both books).
//   bench_entry [--vouchers N] [--lines N]   (run with QT_QPA_PLATFORM=offscreen)
#include "app/db/procedures.h"
#include "app/grid/datagrid.h"
#include "app/session/dmter.h"
#include "app/ui/screens.h"
#include "benchcompany.h"
#include "vouchers/model/lineasmodel.h"
#include "vouchers/screens.h"
#include "vouchers/screens/movimiento.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>
#include <cstdio>

using namespace kontavo;
using namespace kontavo::bench;
using kontavo::vouchers::Juego;
using kontavo::vouchers::LineasModel;
using kontavo::vouchers::Tfmovimiento;

namespace {

// Every key goes to whichever widget has focus at that moment, so the target moves as the window
// moves focus.
QWidget *focus()
{
    return QApplication::focusWidget();
}
void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(focus(), Qt::Key(k), m);
}
// Characters are sent one at a time, with the focus looked up again before each one.
void type(const QString &text)
{
    for (QChar c : text)
        QTest::keyClicks(focus(), QString(c));
}

// Moves through the Dec2649 grid of an entry window by column, the way a person moves with Return
// and Left.
class Typist
{
public:
    explicit Typist(Tfmovimiento *w) : m_w(w) {}
    int column() const { return m_w->grid(Juego::Dec2649)->view()->currentIndex().column(); }
    // Presses Return at most 12 times to move right, or Left at most 12 times to move back, and
    // returns false if the target column is not reached. Otherwise it types the text if there is
    // any and presses Return; with empty text it just steps over the cell.
    bool at(int target, const QString &text)
    {
        for (int i = 0; i < 12 && column() < target; ++i)
            key(Qt::Key_Return);
        for (int i = 0; i < 12 && column() > target; ++i)
            key(Qt::Key_Left);
        if (column() != target)
            return false;
        if (!text.isEmpty())
            type(text);
        key(Qt::Key_Return);
        // Between cells the event loop runs, as it does between a person's keys: closed cell
        // editors go away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return true;
    }
    // Presses Return at most 20 times until the lines grid's view has focus, and reports whether
    // it got there.
    bool toLines()
    {
        QWidget *view = m_w->grid(Juego::Dec2649)->view();
        for (int i = 0; i < 20 && focus() != view; ++i)
            key(Qt::Key_Return);
        return focus() == view;
    }

private:
    Tfmovimiento *m_w;
};

// The few accounts the vouchers use, in both books.
void seedAccounts(db::Connection &c)
{
    db::StoredProcedure create(c, QStringLiteral("CREE_CUENTA_PUC"));
    for (const char *code : {"510506", "510512", "510515", "510527", "510530", "510533", "510536", "510539",
                             "236515", "220505", "110505"}) {
        create.setParam(QStringLiteral("CUENTA"), QString::fromLatin1(code));
        create.execute();
    }
    c.exec(QStringLiteral("execute procedure COPIA_CUENTAS_NIIF"));
    // In both charts: 51 expense accounts need a centre and no third party; 236515 withholds 11%
    // with a third party and a zero minimum base; 220505 takes a third party.
    for (const char *chart : {"CUENTAS", "CUENTAS_NIIF"}) {
        const QString t = QString::fromLatin1(chart);
        c.exec(QStringLiteral("update %1 set CUEN_CENTRO = 'S', CUEN_TERCERO = 'N', CUEN_RETENCION = 'N' "
                              "where CUEN_COD starting with '51'")
                   .arg(t));
        c.exec(QStringLiteral("update %1 set CUEN_RETENCION = 'S', CUEN_TERCERO = 'S', CUEN_CENTRO = 'N', "
                              "CUEN_BASEMIN = 0, CUEN_PORC = 11 where CUEN_COD = '236515'")
                   .arg(t));
        c.exec(QStringLiteral("update %1 set CUEN_TERCERO = 'S', CUEN_CENTRO = 'N', CUEN_TIPO = 'N' "
                              "where CUEN_COD = '220505'")
                   .arg(t));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Each voucher needs at least one expense line plus the withholding and payable lines, hence
    // the minimum of 3 lines.
    const int vouchers = qMax(1, argument(args, QStringLiteral("--vouchers"), 1000));
    const int lines = qMax(3, argument(args, QStringLiteral("--lines"), 10));

    testing::TestInstallation inst(testing::Mode::Embedded);
    auto s = benchSession(inst, {0, 1, 30});
    if (!s)
        return 1;
    seedAccounts(s->dm.kontavo());
    // Both books: the NIIF lines follow the statutory ones by equivalence.
    inst.setConfig(QStringLiteral("ANO BALANCE DE APERTURA NIIF"), QStringLiteral("2020"));
    // Configuration is loaded after the NIIF opening year is set.
    s->dm.cargue_configuracion();
    s->cnt.setPeriod(QStringLiteral("2024"), 3);

    QMdiArea mdi;
    mdi.resize(1280, 800);
    mdi.show();
    ScreenRegistry registry;
    vouchers::registerScreens(registry);
    // Typing and saving only: each save's hand-over to "Imprimir comprobante" opens nothing here
    // (bench_impresion times printing).
    registry.registerScreen(screens::ImprimirComprobante, [](ScreenContext &) { return nullptr; });
    ScreenContext context{s->dm, s->cnt, s->ter, mdi, registry, QString()};
    QMdiSubWindow *sub = registry.open(QString::fromLatin1(screens::Comprobante), context);
    auto *w = sub ? qobject_cast<Tfmovimiento *>(sub->widget()) : nullptr;
    // The bench stops if the window did not open or the MDI area never became active, printing the
    // prompter's log.
    if (!w || !QTest::qWaitForWindowActive(&mdi)) {
        std::fprintf(stderr, "the entry window did not open: %s\n", qPrintable(s->prompter.log.join(u'|')));
        return 1;
    }
    Typist typist(w);
    std::vector<double> times;
    QElapsedTimer t;
    for (int n = 0; n < vouchers; ++n) {
        t.start();
        // The window starts the next voucher in its concept; the first one from its type.
        for (int i = 0; i < 12 && focus()->objectName() != QStringLiteral("concepto"); ++i)
            key(Qt::Key_Return);
        type(QStringLiteral("Causacion de gastos %1").arg(n));
        if (!typist.toLines())
            return 1;
        const QString nit = supplier(n);
        static const char *const accounts[] = {"510506", "510512", "510515", "510527",
                                               "510530", "510533", "510536", "510539"};
        bool ok = true;
        // With 10 lines there are 8 expense lines. Accounts rotate with (n + i) % 8 and centres
        // with i % 12 + 1, padded to two digits. For n = 0, i = 1 the debit is 10000 + 104729 =
        // 114729.
        for (int i = 0; i < lines - 2; ++i) {
            ok = ok && typist.at(LineasModel::Cuenta, QString::fromLatin1(accounts[(n + i) % 8]));
            ok = ok && typist.at(LineasModel::Proyecto, QStringLiteral("ADMI"));
            ok = ok && typist.at(LineasModel::Centro,
                                 QStringLiteral("%1").arg(i % 12 + 1, 2, 10, QLatin1Char('0')));
            ok = ok &&
                 typist.at(LineasModel::Debito, QString::number(10000 + (n * 7919 + i * 104729) % 900000));
        }
        // The withholding line's base is typed as -1500000, and its credit cell is stepped over
        // empty.
        ok = ok && typist.at(LineasModel::Cuenta, QStringLiteral("236515"));
        ok = ok && typist.at(LineasModel::Tercero, nit);
        ok = ok && typist.at(LineasModel::Base, QStringLiteral("-1500000"));
        ok = ok && typist.at(LineasModel::Credito, QString());
        ok = ok && typist.at(LineasModel::Cuenta, QStringLiteral("220505"));
        ok = ok && typist.at(LineasModel::Tercero, nit);
        // The payable line is moved to its credit column before F5.
        for (int i = 0; i < 12 && typist.column() < LineasModel::Credito; ++i)
            key(Qt::Key_Return);
        key(Qt::Key_F5);
        // This count falls inside the timed span; the count after F2 does not.
        const qint64 before = s->dm.kontavo()
                                  .scalar(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO"))
                                  .toLongLong();
        key(Qt::Key_F2);
        times.push_back(t.nsecsElapsed() / 1e6);
        const qint64 after = s->dm.kontavo()
                                 .scalar(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO"))
                                 .toLongLong();
        // Once a step fails, the remaining typing is skipped but F5 and F2 are still pressed; the
        // failure is reported here, as is a save that did not add exactly one header.
        if (!ok || after != before + 1) {
            std::fprintf(stderr, "voucher %d not saved: %s\n", n, qPrintable(s->prompter.log.join(u'|')));
            return 1;
        }
    }
    // Counts cover every voucher saved, in each book.
    const int stored =
        s->dm.kontavo().scalar(QStringLiteral("select count(*) from COMPROBANTE_DETALLE")).toInt();
    const int niif =
        s->dm.kontavo().scalar(QStringLiteral("select count(*) from COMPROBANTE_DETALLE_NIIF")).toInt();
    std::printf(
        "%d vouchers of %d lines typed into the entry window and saved with F2 (%d statutory and %d NIIF "
        "lines stored)\n",
        vouchers, lines, stored, niif);
    std::printf("%-28s %10s\n", "per voucher", "ms");
    std::printf("%-28s %10.1f\n", "median", quantile(times, 0.5));
    std::printf("%-28s %10.1f\n", "90th percentile", quantile(times, 0.9));
    std::printf("%-28s %10.1f\n", "slowest", quantile(times, 1.0));
    return 0;
}
