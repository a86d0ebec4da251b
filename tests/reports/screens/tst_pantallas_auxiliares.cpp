// The ledger screens on the demo company: from the menu to a PDF and a workbook, the rights, the
// one-month inquiries with their keys, and the unattended export.
#include "admin/demo.h"
#include "admin/generatedbook.h"
#include "app/core/installation.h"
#include "app/grid/datagrid.h"
#include "app/grid/gridformat.h"
#include "app/report/printoptionsdialog.h"
#include "catalog/cuentas/listacuentas.h"
#include "catalog/screens.h"
#include "reports/model/auxiliares.h"
#include "reports/screens.h"
#include "reports/screens/automatico.h"
#include "reports/screens/auxiliarmes.h"
#include "reports/screens/rngauxiliares.h"
#include "shellfixture.h"
#include "vouchers/screens.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace kontavo;
using namespace kontavo::testing;

namespace {

// Drives the demo company's ledger screens through the real main window and checks each result
// against the company database, read directly with SQL. Menu actions open the range forms, key
// presses run them, and the tests compare what comes out. Printed runs go to a PDF through report
// hooks and are read back with pdftotext. Saved workbooks are read back with a python script, so
// those checks depend on both tools. initTestCase must post the generated year first, because
// every slot reads its vouchers and stored balances. kBanco is the account code of the demo's
// bank, used by most slots.
const QString kBanco = QStringLiteral("11100501");

// The system's python with openpyxl (the one on the path may lack it).
QString python()
{
    // Tries the fixed system interpreter first, then any python3 on the path, and returns the
    // first that imports openpyxl within 30 seconds. An empty string means none can, and callers
    // skip their workbook checks on it.
    for (const QString &p : {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable("python3")}) {
        // findExecutable gives an empty string when python3 is not on the path, so that candidate
        // is skipped instead of being started.
        if (p.isEmpty() || !QFile::exists(p))
            continue;
        QProcess check;
        check.start(p, {"-c", "import openpyxl"});
        if (check.waitForFinished(30000) && check.exitCode() == 0)
            return p;
    }
    return QString();
}

// What a spreadsheet program sees: sheet names and rows of cells.
QJsonObject readBack(const QString &path)
{
    // Runs the readback script in xlsx mode on path and parses its standard output as one JSON
    // object. Callers read its "sheets" and "rows" keys; each row is an array of cells whose value
    // sits under "v". Output that is not a JSON object yields an empty object, so the later
    // comparisons fail instead of crashing.
    QProcess p;
    p.start(python(), {QStringLiteral(KONTAVO_TESTS_ROOT "/grid/readback.py"), "xlsx", path});
    p.waitForFinished(60000);
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

QString pdfText(const QString &pdf)
{
    // With -layout the text keeps its columns and its page breaks as form feeds, and "-" sends it
    // to standard output. The print slot counts those form feeds as pages.
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

report::ReportUiHooks pdfTo(const QString &path)
{
    // Hooks whose options callback rewrites the dialog's current options to a PDF file at path.
    // Returning true lets the run go on as if the user had confirmed. The lambda captures path by
    // value, so the hooks do not depend on the caller's string.
    report::ReportUiHooks hooks;
    hooks.askOptions = [path](report::PrintOptionsDialog &d) {
        report::PrintOptions o = d.options();
        o.destination = report::Destination::File;
        o.fileName = path;
        o.format = report::FileFormat::Pdf;
        d.setOptions(o);
        return true;
    };
    return hooks;
}

} // namespace

// Each slot builds its own logged-in shell from the shared demo. The temporary directory collects
// every slot's PDFs and workbooks and is removed along with the test object.
class TestPantallasAuxiliares : public QObject
{
    Q_OBJECT

    ShellDemo demo;
    QTemporaryDir dir;

    // Logs user in to the demo and registers the catalogue, voucher and report screens on its
    // window, so the menu entries and screen ids the slots use can be resolved. A null shell is
    // returned unchanged for the caller's QVERIFY.
    std::unique_ptr<Shell> shell(const QString &user = "ADMIN")
    {
        auto s = demo.loggedIn(user);
        if (s) {
            catalog::registerScreens(s->window->screens());
            vouchers::registerScreens(s->window->screens());
            reports::registerScreens(s->window->screens());
        }
        return s;
    }
    template <class T>
    static T *active(Shell &s)
    {
        // Returns the widget of the active MDI subwindow cast to T. It is null when no subwindow
        // is active or when the subwindow holds a widget of another type.
        QMdiSubWindow *sub = s.mdi()->activeSubWindow();
        return sub ? qobject_cast<T *>(sub->widget()) : nullptr;
    }
    static QWidget *focus() { return QApplication::focusWidget(); }
    // Opens a new connection on every call. The temporary lives until the end of the full
    // expression that uses it, which is how value() and the other one-line queries use it.
    std::unique_ptr<db::Connection> company() { return demo.installer().openCompany("DEMO"); }
    db::Value value(const QString &sql, const QVariantHash &p = {}) { return company()->scalar(sql, p); }
    // The demo's bank in the stored balances: the year's debits less credits.
    Money storedYear(const QString &account, int year)
    {
        // Sums debit minus credit over every month row of the year for book 'C' of the stored
        // monthly balances. coalesce turns a year with no rows into zero.
        return value("select coalesce(sum(SMCU_DEBITO - SMCU_CREDITO), 0) from SALDOS_MES_CUENTA where SMCU_LIBRO = 'C' "
                     "and CUEN_COD = :C and SMCU_ANO = :A",
                     {{"C", account}, {"A", year}})
            .value<Money>();
    }
    // Triggers entry under the Informes, Auxiliares menu. Returns null when the entry is missing
    // or disabled, otherwise the active range form. That is also null if the action opened nothing
    // of that type.
    reports::RangoAuxiliar *openLedger(Shell &s, const char *entry)
    {
        QAction *a = menuEntry(s.window.get(), QStringLiteral("&Informes|&Auxiliares|") + QString::fromUtf8(entry));
        if (!a || !a->isEnabled())
            return nullptr;
        a->trigger();
        return active<reports::RangoAuxiliar>(s);
    }

private slots:
    // The demo company with a short year of the demo's daily work (both books).
    void initTestCase()
    {
        // The demo is created first, then 96 generated vouchers are posted as ADMIN on the demo
        // plan. Every later slot reads these vouchers and the balances they leave.
        demo.create();
        admin::BookRun run;
        run.folder = demo.folder();
        run.company = "DEMO";
        run.user = "ADMIN";
        run.password = ShellDemo::passwordOf("ADMIN");
        run.vouchers = 96;
        admin::postGeneratedYear(run, admin::demoPlan());
    }

    // The demo's bank over 2024, printed from the menu and saved as a workbook: the ledger ends on
    // the balance the books hold.
    void theBanksYearLedgerEndsOnItsStoredBalance()
    {
        auto s = shell();
        QVERIFY(s);
        reports::RangoAuxiliar *form = openLedger(*s, "Por &cuenta");
        QVERIFY(form);
        QCOMPARE(form->objectName(), QStringLiteral("Tfrngauxiliarcta"));
        // The form opens with a date range whose from date ends in 01.
        QVERIFY(form->fromBox("fechas")->text().endsWith("01"));
        form->fromBox("cuentas")->setFocus();
        // keyClicks goes to whatever widget has focus, so the from box must have taken focus
        // first.
        QTest::keyClicks(focus(), kBanco);
        QTest::keyClick(focus(), Qt::Key_Return);
        QTest::keyClick(focus(), Qt::Key_Return); // the empty "to" takes the account
        QCOMPARE(form->toBox("cuentas")->text(), kBanco);
        // Dates are set directly as yyyymmdd text, the same form the SQL below compares.
        form->fromBox("fechas")->setText("20240101");
        form->toBox("fechas")->setText("20241231");
        const QString pdf = dir.filePath("banco.pdf");
        // Sends this print run to the PDF file without showing the options dialog.
        form->setReportHooks(pdfTo(pdf));
        // A QPointer becomes null when the subwindow is destroyed, which lets the wait below see
        // the form close once F2 has printed.
        QPointer<QMdiSubWindow> sub = form->subWindow();
        QTest::keyClick(focus(), Qt::Key_F2);
        QTRY_VERIFY(!sub); // closed after the run

        // saldoCuenta gives the balance before the given date, so 20250101 gives the close of
        // 2024. Opening plus the stored year must equal it.
        const Money opening = reports::saldoCuenta(*company(), kBanco, "20240101");
        const Money closing = reports::saldoCuenta(*company(), kBanco, "20250101");
        QCOMPARE(closing, opening + storedYear(kBanco, 2024));
        // A nonzero movement keeps the closing check from passing trivially on an empty year.
        QVERIFY(storedYear(kBanco, 2024) != Money());
        const QString text = pdfText(pdf);
        // Each page of the pdftotext output ends in a form feed, so the count is the page count.
        // More than one page is required so the page-numbering check below covers a real
        // multi-page footer.
        const int pages = text.count(u'\f');
        QVERIFY2(pages > 1, qPrintable(text.left(2000)));
        QVERIFY(text.contains("Auxiliar por cuenta"));
        QVERIFY(text.contains("BANCOLOMBIA CUENTA CORRIENTE"));
        // arg fills both %1 markers with the page count, so with 3 pages the text must contain
        // "Página 3 de 3".
        QVERIFY(text.contains(QStringLiteral("Página %1 de %1").arg(pages)));
        // The last "Total cuenta" line carries the closing balance.
        const QString grouped = grid::formatAmount(closing);
        const int totalLine = text.lastIndexOf("Total cuenta");
        QVERIFY(totalLine > 0);
        QVERIFY2(text.mid(totalLine, 200).contains(grouped), qPrintable(text.mid(totalLine, 200) + " / " + grouped));

        // The same run saved as a workbook holds every row with its running balance.
        if (python().isEmpty())
            QSKIP("python3 with openpyxl is missing: install the Debian package python3-openpyxl");
        // The form closed after the print, so it is opened again for the workbook run.
        form = openLedger(*s, "Por &cuenta");
        QVERIFY(form);
        form->fromBox("cuentas")->setText(kBanco);
        form->fromBox("fechas")->setText("20240101");
        form->toBox("fechas")->setText("20241231");
        const QString xlsx = dir.filePath("RepAuxCta.xlsx");
        // Stands in for the grid's save dialog. It returns the offered file name inside the
        // temporary directory with the last filter, the .xlsx one. The path read below assumes the
        // offered name is RepAuxCta.xlsx.
        DataGrid::setDefaultSaveDialog([&](QWidget *, const QString &name, const QStringList &filters) {
            return std::optional<DataGrid::SaveChoice>(
                DataGrid::SaveChoice{dir.filePath(name), int(filters.size()) - 1}); // the last type: .xlsx
        });
        // F4 is the export key. The run saves through the save dialog above, which is reset right
        // after so later slots get the real dialog again.
        QTest::keyClick(form->fromBox("cuentas"), Qt::Key_F4);
        DataGrid::setDefaultSaveDialog({});
        const QJsonObject book = readBack(xlsx);
        // The workbook holds exactly one sheet, named AuxiliarCta.
        QCOMPARE(book.value("sheets").toArray(), QJsonArray({"AuxiliarCta"}));
        const QJsonArray rows = book.value("rows").toArray();
        // Counts the bank's detail lines dated in 2024. The workbook must hold one header row plus
        // one row per line.
        const int lines = value("select count(*) from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = "
                                "d.ENCO_CONSEC where d.CUEN_COD = :C and e.ENCO_FECHA between '20240101' and '20241231'",
                                {{"C", kBanco}})
                              .toInt();
        QCOMPARE(rows.size() - 1, lines);
        const QJsonArray header = rows.first().toArray();
        // SaldoF is found by its header cell, not by position. The value stays -1 when no header
        // cell carries that name.
        int saldoF = -1;
        for (int c = 0; c < header.size(); ++c)
            if (header[c].toObject().value("v").toString() == "SaldoF")
                saldoF = c;
        QVERIFY(saldoF >= 0);
        // The last row's SaldoF cell must equal the closing balance rounded to two decimals. Both
        // sides are compared as doubles, since the cell comes back as a JSON number.
        QCOMPARE(rows.last().toArray()[saldoF].toObject().value("v").toDouble(), closing.toString(2).toDouble());
    }

    // Each row gives a menu entry, with its accelerator ampersand, and the object name of the
    // range form that entry must open.
    void everyLedgerAsksItsRight_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("objectName");
        QTest::newRow("110") << "Por &cuenta" << "Tfrngauxiliarcta";
        QTest::newRow("111") << "Por &tercero" << "Tfrngauxiliarter";
        QTest::newRow("112") << "Por cent&ro" << "Tfrngauxiliarcent";
        QTest::newRow("113") << "Con&secutivos" << "Tfrngconsecutivos";
        QTest::newRow("114") << "Cro&nológico" << "Tfrngcronologicos";
        QTest::newRow("115") << "&Diario detallado" << "Tfrngcomprodiario";
    }

    // LIMITADO holds none of the ledgers; CONTADOR holds them all but not the export (116), which
    // the ledger by third party asks too.
    void everyLedgerAsksItsRight()
    {
        QFETCH(QString, entry);
        auto limited = shell("LIMITADO");
        QVERIFY(limited);
        QAction *a = menuEntry(limited->window.get(), "&Informes|&Auxiliares|" + entry);
        // The entry is enabled even for LIMITADO. The right is checked when the action is
        // triggered, not when the menu is built.
        QVERIFY(a && a->isEnabled());
        a->trigger();
        // The refusal shows as exactly one error prompt, and no document window opens.
        QCOMPARE(limited->prompter->errors(), QStringList{kRefused});
        QVERIFY(limited->documents().isEmpty());
        // The limited shell is dropped before the next user logs in.
        limited.reset();

        auto s = shell("CONTADOR");
        QVERIFY(s);
        reports::RangoAuxiliar *form = openLedger(*s, entry.toUtf8().constData());
        QVERIFY(form);
        QTEST(form->objectName(), "objectName");
        // The log is cleared so that only the prompts caused by F4 are compared.
        s->prompter->log.clear();
        // F4 runs the export, whose right CONTADOR lacks. It is refused and the form stays open.
        QTest::keyClick(form, Qt::Key_F4);
        QCOMPARE(s->prompter->errors(), QStringList{kRefused});
        QVERIFY(form->isVisible()); // nothing ran
    }

    void aRangeWithoutLinesSaysSo()
    {
        auto s = shell();
        QVERIFY(s);
        reports::RangoAuxiliar *form = openLedger(*s, "Por &tercero");
        QVERIFY(form);
        // This account and third-party range selects no lines in the demo book.
        form->fromBox("cuentas")->setText("1105");
        form->fromBox("terceros")->setText("000000000");
        QPointer<QMdiSubWindow> sub = form->subWindow();
        s->prompter->log.clear();
        // print() returns false when there was nothing to print. The info message is the only
        // prompt, and the form still closes afterwards.
        QVERIFY(!form->print());
        QCOMPARE(s->prompter->log, QStringList{"info: No hay datos que cumplan con los rangos indicados."});
        QTRY_VERIFY(!sub);
    }

    // The month inquiry of the bank: steps with Alt, footers, the opening, F4 to the voucher.
    void theInquiryStepsThroughTheMonths()
    {
        auto s = shell();
        QVERIFY(s);
        // setPeriod takes a zero-based month, so 2 is March, the month the counts below use.
        s->cnt.setPeriod("2024", 2);
        // The account is handed to the screen through cuenta_consulta, which the screen consumes:
        // the field is empty once the inquiry has opened.
        s->cnt.cuenta_consulta = kBanco;
        ScreenContext c{s->dm, s->cnt, s->window->ter(), *s->mdi(), s->window->screens(), QString()};
        QVERIFY(s->window->screens().open(screens::ConsultaAuxiliarCuenta, c));
        auto *inquiry = active<reports::Tfauxiliar>(*s);
        QVERIFY(inquiry);
        QVERIFY(s->cnt.cuenta_consulta.isEmpty());
        // Counts the bank's lines between two dates and sums their debits and credits, straight
        // from the vouchers. Column 0 is the count, 1 the debit sum and 2 the credit sum.
        auto month = [&](const char *from, const char *to) {
            return company()->select("select count(*), coalesce(sum(d.CODE_DEBITO), 0), coalesce(sum(d.CODE_CREDITO), 0) "
                                     "from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC "
                                     "where d.CUEN_COD = :C and e.ENCO_FECHA between :D and :H",
                                     {{"C", kBanco}, {"D", from}, {"H", to}})
                .rows.first();
        };
        const db::Row march = month("20240301", "20240331");
        QCOMPARE(inquiry->rows()->rowCount(), march[0].toInt());
        QVERIFY(march[0].toInt() > 0);
        forms::RecordsModel *rows = inquiry->rows();
        // The debit column's footer shows the month's debit total in grid amount format.
        QCOMPARE(inquiry->grid()->footerText(rows->columnOf("DEBITO")), grid::formatAmount(march[1].value<Money>()));
        // The opening is the balance before the first day of the month.
        QCOMPARE(inquiry->opening(), reports::saldoCuenta(*company(), kBanco, "20240301"));

        inquiry->grid()->view()->setFocus();
        // Alt+Right on the grid moves to the next month. The period becomes 3 (April), the rows
        // and opening are reloaded, and the user's stored period follows.
        QTest::keyClick(focus(), Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(s->cnt.periodo, 3);
        const db::Row april = month("20240401", "20240430");
        QCOMPARE(rows->rowCount(), april[0].toInt());
        QCOMPARE(inquiry->opening(), reports::saldoCuenta(*company(), kBanco, "20240401"));
        QCOMPARE(value("select USER_PERCNT from USUARIO where USER_COD = 'ADMIN'").toInt(), 3);

        // F4 opens the row's voucher in the edit window.
        const qint64 id = inquiry->current("ID").toLongLong();
        // The current row must carry a real voucher id before F4 opens it.
        QVERIFY(id > 0);
        QTest::keyClick(focus(), Qt::Key_F4);
        // Waits until a subwindow other than the inquiry is active, the voucher's edit window.
        QTRY_VERIFY(s->mdi()->activeSubWindow() && s->mdi()->activeSubWindow()->widget() != inquiry);
        QCOMPARE(s->mdi()->activeSubWindow()->widget()->objectName().isEmpty(), false);
    }

    // F8 of the chart and "Verificar" of the balancing-account check open the account's month.
    void theAccountListsAndTheBalancingCheckOpenTheInquiry()
    {
        auto s = shell();
        QVERIFY(s);
        // Period 0 is January.
        s->cnt.setPeriod("2024", 0);
        // Maintenance mode is on only while the chart screen opens and is off again for the rest
        // of the slot.
        s->dm.modo_mantenimiento = true;
        ScreenContext c{s->dm, s->cnt, s->window->ter(), *s->mdi(), s->window->screens(), QString()};
        QVERIFY(s->window->screens().open(screens::Cuentas, c));
        s->dm.modo_mantenimiento = false;
        auto *list = active<catalog::ListaCuentas>(*s);
        QVERIFY(list);
        list->locate(kBanco);
        QCOMPARE(list->currentCode(), kBanco);
        QPushButton *f8 = findButton(list, "F8:Movimiento");
        QVERIFY(f8 && f8->isEnabled());
        // F8 opens the month inquiry of the located account in the chart.
        f8->click();
        auto *inquiry = active<reports::Tfauxiliar>(*s);
        QVERIFY(inquiry);
        QCOMPARE(inquiry->cuenta(), kBanco);
        QVERIFY(inquiry->rows()->rowCount() > 0);

        // The balancing-account check is a tools menu entry whose window has a Verificar button.
        // Clicking it opens a second account inquiry, different from the one opened from the
        // chart.
        QAction *check = menuEntry(s->window.get(), "&Herramientas|&Documentos en cuenta descuadres");
        QVERIFY(check && check->isEnabled());
        check->trigger();
        QPushButton *verify = findButton(s->window.get(), "Verificar");
        QVERIFY(verify && verify->isEnabled());
        verify->click();
        QTRY_VERIFY(active<reports::Tfauxiliar>(*s) && active<reports::Tfauxiliar>(*s) != inquiry);
    }

    // The article's month: read-only period, its size and place, read again when active.
    void theArticleInquiryShowsTheSessionsMonth()
    {
        auto s = shell();
        QVERIFY(s);
        // Period 5 is June.
        s->cnt.setPeriod("2024", 5);
        s->cnt.cuenta_consulta = "143505";
        // Both the account and the article are handed over; only the article is checked below as
        // consumed.
        s->cnt.articulo_consulta = "CAFE-01";
        ScreenContext c{s->dm, s->cnt, s->window->ter(), *s->mdi(), s->window->screens(), QString()};
        QMdiSubWindow *sub = s->window->screens().open(screens::ConsultaAuxiliarArticulo, c);
        QVERIFY(sub);
        auto *inquiry = qobject_cast<reports::Tfauxiliarart *>(sub->widget());
        QVERIFY(inquiry);
        QCOMPARE(inquiry->periodBar()->mode(), forms::PeriodBar::Mode::ReadOnly);
        // The subwindow gets its size only once it is shown, so the test waits for it.
        QTRY_COMPARE(sub->size(), QSize(680, 315)); // placed once shown
        QVERIFY(s->cnt.articulo_consulta.isEmpty());
        // The article has no lines that month, and the empty result raises no error prompt.
        QCOMPARE(inquiry->rows()->rowCount(), 0);
        QVERIFY(s->prompter->errors().isEmpty());
    }

    // F3 deletes through the one delete: both line sets go and the balances come back.
    void theInquiryDeletesTheVoucherWithBothBooks()
    {
        auto s = shell();
        QVERIFY(s);
        // A voucher of the bank with NIIF lines, in a month of its own.
        const db::Row v = company()
                              ->select("select first 1 e.ENCO_CONSEC, e.ENCO_FECHA from COMPROBANTE_ENCABEZADO e "
                                       "where coalesce(e.ENCO_TIPOREF, 0) = 0 "
                                       "and exists (select 1 from COMPROBANTE_DETALLE d where d.ENCO_CONSEC = e.ENCO_CONSEC "
                                       "and d.CUEN_COD = :C) "
                                       "and exists (select 1 from COMPROBANTE_DETALLE_NIIF n where n.ENCO_CONSEC = e.ENCO_CONSEC) "
                                       "order by e.ENCO_FECHA desc",
                                       {{"C", kBanco}})
                              .rows.value(0);
        if (v.isEmpty())
            QSKIP("the demo has no bank voucher with NIIF lines");
        const qint64 id = v[0].toLongLong();
        const QString fecha = v[1].toString();
        // fecha is yyyymmdd, so characters 4 and 5 are the month. Minus one gives the zero-based
        // period: 20240715 gives 6.
        const int period = fecha.mid(4, 2).toInt() - 1;
        // The voucher's net effect on the bank, debit minus credit. It is subtracted from the
        // stored year after the delete.
        const Money movement = value("select sum(CODE_DEBITO - CODE_CREDITO) from COMPROBANTE_DETALLE where ENCO_CONSEC = :I "
                                     "and CUEN_COD = :C",
                                     {{"I", id}, {"C", kBanco}})
                                   .value<Money>();
        const Money storedBefore = storedYear(kBanco, fecha.left(4).toInt());

        s->cnt.setPeriod(fecha.left(4), period);
        s->cnt.cuenta_consulta = kBanco;
        ScreenContext c{s->dm, s->cnt, s->window->ter(), *s->mdi(), s->window->screens(), QString()};
        // Whether the NIIF inquiry opened is not asserted; the block below runs only if it did.
        s->window->screens().open(screens::ConsultaAuxiliarCuentaNiif, c);
        // The NIIF inquiry asks with its reminder; "No" keeps the voucher.
        if (auto *niif = active<reports::Tfauxiliarniif>(*s)) {
            const int row = niif->rows()->find("ID", QString::number(id));
            if (row >= 0) {
                niif->grid()->setCurrentRow(row);
                s->prompter->answers = {false};
                QVERIFY(!niif->borre());
                QVERIFY(s->prompter->log.last().startsWith(
                    "question: Recuerde que al borrar esta eiminando el movimiento NIIF y el movimiento en la contabilidad "
                    "según decreto 2694. Desea borrar definitivamente el comprobante "));
                QCOMPARE(value("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :I", {{"I", id}}).toInt(), 1);
            }
            niif->closeScreen();
        }

        // The account is set again, since opening a screen can empty it, as the account inquiry
        // does.
        s->cnt.cuenta_consulta = kBanco;
        QVERIFY(s->window->screens().open(screens::ConsultaAuxiliarCuenta, c));
        auto *inquiry = active<reports::Tfauxiliar>(*s);
        QVERIFY(inquiry);
        const int rowsBefore = inquiry->rows()->rowCount();
        const int row = inquiry->rows()->find("ID", QString::number(id));
        QVERIFY(row >= 0);
        inquiry->grid()->setCurrentRow(row);
        inquiry->grid()->view()->setFocus();
        // Queues a Yes for the delete question. F3 on the grid then deletes the current row's
        // voucher.
        s->prompter->answers = {true};
        QTest::keyClick(focus(), Qt::Key_F3);
        QVERIFY(s->prompter->log.join('\n').contains("question: Desea borrar definitivamente el comprobante "));
        // After the delete, the voucher has no rows left in its header, detail or NIIF tables.
        for (const char *table : {"COMPROBANTE_ENCABEZADO", "COMPROBANTE_DETALLE", "COMPROBANTE_DETALLE_NIIF"})
            QCOMPARE(value(QStringLiteral("select count(*) from %1 where ENCO_CONSEC = :I").arg(table), {{"I", id}}).toInt(), 0);
        // The stored year loses exactly the voucher's net bank movement.
        QCOMPARE(storedYear(kBanco, fecha.left(4).toInt()), storedBefore - movement);
        // The grid is reloaded: fewer rows, and the voucher's id is no longer found.
        QVERIFY(inquiry->rows()->rowCount() < rowsBefore);
        QCOMPARE(inquiry->rows()->find("ID", QString::number(id)), -1);
    }

    // Covers a 30-day month, a leap-year February and a common February, each with a today inside
    // the month.
    void theUnattendedDateToIsTheMonthsLastDay_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("dateTo");
        QTest::newRow("September") << QDate(2026, 9, 15) << "20260930";
        QTest::newRow("February, leap year") << QDate(2024, 2, 10) << "20240229";
        QTest::newRow("February") << QDate(2023, 2, 1) << "20230228";
    }

    void theUnattendedDateToIsTheMonthsLastDay()
    {
        QFETCH(QDate, today);
        // The result is the last day of today's month as yyyymmdd text.
        QTEST(reports::fecha_hasta_automatica(today), "dateTo");
    }

    // ADMIN with a valid date writes the workbook. CONTADOR lacks the export right and LIMITADO
    // the ledger right, so both are refused. A seven-character date and a month of 13 are argument
    // errors.
    void theUnattendedExportWritesTheLedgerOrNothing_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("dateFrom");
        QTest::addColumn<int>("status");
        QTest::newRow("written") << "ADMIN" << "20240101" << int(reports::SalidaAutomatica::Escrito);
        QTest::newRow("no export right") << "CONTADOR" << "20240101" << int(reports::SalidaAutomatica::Rechazado);
        QTest::newRow("no ledger right") << "LIMITADO" << "20240101" << int(reports::SalidaAutomatica::Rechazado);
        QTest::newRow("bad date") << "ADMIN" << "2024011" << int(reports::SalidaAutomatica::Argumentos);
        QTest::newRow("month 13") << "ADMIN" << "20241332" << int(reports::SalidaAutomatica::Argumentos);
    }

    void theUnattendedExportWritesTheLedgerOrNothing()
    {
        QFETCH(QString, user);
        QFETCH(QString, dateFrom);
        QFETCH(int, status);
        // The output base is unique per row; the export appends .xlsx to it.
        const QString out = dir.filePath("auto_" + user + dateFrom);
        const QString log = Installation(demo.folder()).errorLog();
        // The error log is removed so that only this run's entries are read below.
        QFile::remove(log);
        // A bare data module with a scripted prompter and no window, as in the unattended run.
        ScriptedPrompter prompter;
        Tfdm dm;
        dm.setInstallation(Installation(demo.folder()));
        dm.setPrompter(&prompter);
        Tfdmcnt cnt(dm);
        // After the login come an empty argument, the ledger number 110, the output base, the
        // account range as from and to, and the from date.
        const LaunchArguments args{demo.argsFor(user, ShellDemo::passwordOf(user), {"", "110", out, kBanco, kBanco, dateFrom})};
        // Today is fixed at 10 December 2024, so the automatic to date is 20241231, the range the
        // line count below uses.
        QCOMPARE(int(reports::exporte_auxiliar_automatico(dm, cnt, args, QDate(2024, 12, 10))), status);
        dm.setPrompter(nullptr);
        // Any nonzero status must leave no workbook and must log a line about the unattended
        // export.
        if (status != 0) {
            QVERIFY(!QFile::exists(out + ".xlsx"));
            QFile f(log);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(QString::fromUtf8(f.readAll()).contains("Exportación automática del auxiliar por cuenta"));
            return;
        }
        if (python().isEmpty())
            QSKIP("python3 with openpyxl is missing");
        const QJsonObject book = readBack(out + ".xlsx");
        // The unattended workbook holds one sheet named Sheet1.
        QCOMPARE(book.value("sheets").toArray(), QJsonArray({"Sheet1"}));
        const QJsonArray rows = book.value("rows").toArray();
        const int lines = value("select count(*) from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = "
                                "d.ENCO_CONSEC where d.CUEN_COD = :C and e.ENCO_FECHA between '20240101' and '20241231'",
                                {{"C", kBanco}})
                              .toInt();
        QCOMPARE(rows.size() - 1, lines);
        const QJsonArray last = rows.last().toArray();
        // The last cell of the last row is the running balance. It must equal the balance before
        // 20250101, rounded to two decimals.
        QCOMPARE(last.last().toObject().value("v").toDouble(),
                 reports::saldoCuenta(*company(), kBanco, "20250101").toString(2).toDouble());
    }

    // The program itself: no display, the exit status, the file.
    void theProgramRunsTheExportWithoutADisplay()
    {
        const QString exe = QStringLiteral(KONTAVO_BINARY_DIR "/src/app/contabilidad");
        const QString out = dir.filePath("programa");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With the platform and display variables removed, the program has no display to use. A
        // successful run shows the export path needs none.
        env.remove("QT_QPA_PLATFORM");
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        // KONTAVO_DIR points the program at the demo installation.
        env.insert("KONTAVO_DIR", demo.folder());
        p.setProcessEnvironment(env);
        p.start(exe, demo.argsFor("ADMIN", ShellDemo::passwordOf("ADMIN"), {"", "110", out, kBanco, kBanco, "20240101"}));
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        // On failure, the program's standard error is shown as the message.
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        QVERIFY(QFileInfo(out + ".xlsx").size() > 0);
        // The same QProcess is reused for CONTADOR. Its exit code must be the refusal status, and
        // no workbook may be written.
        p.start(exe, demo.argsFor("CONTADOR", ShellDemo::passwordOf("CONTADOR"), {"", "110", out + "2", kBanco, kBanco, "20240101"}));
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), int(reports::SalidaAutomatica::Rechazado));
        QVERIFY(!QFile::exists(out + "2.xlsx"));
    }
};

// A full application is built, since the slots drive real widgets, menus and key presses.
QTEST_MAIN(TestPantallasAuxiliares)
#include "tst_pantallas_auxiliares.moc"
