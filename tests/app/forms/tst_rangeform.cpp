// The shared range report form, the period bar and the month inquiry, on a real company database.
#include "app/forms/monthinquiry.h"
#include "app/forms/rangereport.h"
#include "app/grid/datagrid.h"
#include "app/report/printoptionsdialog.h"
#include "app/ui/screens.h"
#include "testinstallation.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QSpinBox>
#include <QTest>

using namespace kontavo;
using namespace kontavo::forms;
using namespace kontavo::testing;

namespace {

// Precondition: the text must be a valid amount, because the parse result is dereferenced without
// a check.
Money m(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

// Numeric fields get scale 2, matching the two-decimal amounts; every other type gets scale 0.
db::FieldInfo field(const char *name, db::FieldType type = db::FieldType::Text)
{
    db::FieldInfo f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    f.scale = type == db::FieldType::Numeric ? 2 : 0;
    return f;
}

// The chart of the statutory plan as a printed catalogue, with a form of two ranges.
class Rangos : public RangeReportForm
{
public:
    // Two range fields are set up. Codes default to 0..ZZ. Names default to empty..zz and stay
    // disabled until the por_nombre option is checked. exportRight is set to an option the limited
    // test user is not granted.
    static RangeFormSpec desc()
    {
        RangeFormSpec s;
        s.title = QStringLiteral("Prueba");
        RangeField codigos{QStringLiteral("codigos"), QStringLiteral("Códigos:"), QStringLiteral("0"), QStringLiteral("ZZ")};
        RangeField nombres{QStringLiteral("nombres"), QStringLiteral("Nombres:"), QString(), QStringLiteral("zz")};
        nombres.enabledBy = QStringLiteral("por_nombre");
        s.fields = {codigos, nombres};
        s.options = {{QStringLiteral("por_nombre"), QStringLiteral("Filtrar por nombre")},
                     {QStringLiteral("niif"), QStringLiteral("Cuentas NIIF")}};
        s.exportName = QStringLiteral("RepPrueba");
        s.exportRight = 116;
        return s;
    }
    explicit Rangos(const ScreenContext &c) : RangeReportForm(c, desc()) {}

    // Holds the values of the last run, as makeRun received them.
    RangeValues seen;

protected:
    // Reads PUC under the column names the catalogue report expects, bounded by the code range. An
    // empty title falls back to "Códigos:" plus the from code. The niif option adds the caption
    // that the print test looks for in the PDF.
    std::optional<RangeRun> makeRun(const RangeValues &v, bool) override
    {
        seen = v;
        RangeRun run;
        run.sql = QStringLiteral("select PUC_COD as CUEN_COD, PUC_NOM as CUEN_NOM, PUC_TERC as CUEN_TERCERO, 'N' as CUEN_CENTRO, "
                                 "PUC_RETEN as CUEN_RETENCION, cast(0 as numeric(15,2)) as CUEN_BASEMIN, "
                                 "cast(0 as numeric(15,4)) as CUEN_PORC, 'D' as CUEN_TIPO, 'S' as CUEN_ACTIVA, "
                                 "'S' as CUEN_AFECTABLE, '' as CUEN_EQNIIF from PUC "
                                 "where PUC_COD >= :D and PUC_COD <= :H order by PUC_COD");
        // The bounds come from the form's values after normalising; for example, from 1105 with an
        // empty to gives D = H = 1105.
        run.params = {{QStringLiteral("D"), v.from(QStringLiteral("codigos"))}, {QStringLiteral("H"), v.to(QStringLiteral("codigos"))}};
        run.title = v.title.isEmpty() ? QStringLiteral("Códigos:") + v.from(QStringLiteral("codigos")) : v.title;
        run.project = QStringLiteral("catalogos.rav");
        run.report = QStringLiteral("Cuentas");
        run.connection = QStringLiteral("RCatacuentas");
        if (v.option(QStringLiteral("niif")))
            run.niifCaption = QStringLiteral("Plan NIIF de prueba");
        return run;
    }
};

// One month of a small movement table, by the session's period.
class Movimientos : public MonthInquiry
{
public:
    // All three money columns are amounts, but only debit and credit get footer totals.
    static MonthInquirySpec desc(PeriodBar::Mode mode)
    {
        MonthInquirySpec s;
        s.title = QStringLiteral("Movimientos");
        s.periodMode = mode;
        s.columns = {{QStringLiteral("ID"), QStringLiteral("Id")},
                     {QStringLiteral("FECHA"), QStringLiteral("Fecha")},
                     {QStringLiteral("BASE"), QStringLiteral("Base"), ColumnSpec::Kind::Amount},
                     {QStringLiteral("DEBITO"), QStringLiteral("Débito"), ColumnSpec::Kind::Amount},
                     {QStringLiteral("CREDITO"), QStringLiteral("Crédito"), ColumnSpec::Kind::Amount}};
        s.footerSums = {QStringLiteral("DEBITO"), QStringLiteral("CREDITO")};
        s.exportName = QStringLiteral("Auxiliar");
        return s;
    }
    // Reloading in the constructor means the rows are already there when the window is first
    // shown.
    Movimientos(const ScreenContext &c, PeriodBar::Mode mode) : MonthInquiry(c, desc(mode))
    {
        addExitKey();
        reload();
    }
    QList<int> drilled;

protected:
    // The bar's periods count from zero and MES counts from one, so session period 3 reads MES 4,
    // the three April rows.
    db::ProcedureQuery query() const override
    {
        return {QStringLiteral("select ID, FECHA, BASE, DEBITO, CREDITO from PRUEBA_MES where ANO = :ANO and MES = :MES order by ID"),
                {{QStringLiteral("ANO"), periodBar()->year()}, {QStringLiteral("MES"), periodBar()->period() + 1}}};
    }
    // Records the ID of the row drilled into, so the test can tell which row Enter acted on.
    void drillDown(int row) override { drilled << m_rowsId(row); }

private:
    int m_rowsId(int row) const { return rows()->value(row, QStringLiteral("ID")).toInt(); }
};

} // namespace

// The test functions run in order on one installation, two sessions and one MDI area. Several
// tests move the admin session's period, and each sets it again first.
class TestRangeForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> inst;
    // JEFE is created with the flag set to true and no listed options; LIMITADO is created with
    // the flag false and only option 110.
    std::unique_ptr<TestInstallation::Session> admin, limited;
    QMdiArea area;
    ScreenRegistry registry;
    QTemporaryDir dir;

    // The code is left empty, since these forms take no starting record.
    ScreenContext context(TestInstallation::Session &s) { return ScreenContext{s.dm, s.cnt, s.ter, area, registry, QString()}; }

    // Closing deletes the sub-window, so tests that expect the form to close watch it through a
    // QPointer.
    Rangos *openForm(TestInstallation::Session &s)
    {
        auto *form = new Rangos(context(s));
        QMdiSubWindow *sub = area.addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        area.setActiveSubWindow(sub);
        return form;
    }

    // Instead of asking the user, the hooks rewrite the print options to send a PDF to the given
    // path, and return true to accept them.
    report::ReportUiHooks pdfTo(const QString &path)
    {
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

private slots:
    // The table holds three April rows and two May rows, with ID 2 in both months for the same-row
    // test. April debits total 1050.25 and credits 20.10; May debits total 7 and credits 3. The
    // grant lets both logged-in users read a table created through the owner connection.
    void initTestCase()
    {
        shutDownEngineAtExit();
        inst = std::make_unique<TestInstallation>();
        inst->installer().setUser({"JEFE", "Jefe de contabilidad", "Jefe.2024", true, {}, {}});
        inst->installer().setUser({"LIMITADO", "Usuario limitado", "Lim.2024", false, {}, {110}});
        admin = inst->login("JEFE", "Jefe.2024");
        QVERIFY(admin && admin->loggedIn);
        limited = inst->login("LIMITADO", "Lim.2024");
        QVERIFY(limited && limited->loggedIn);
        auto owner = inst->installer().openCompany("EMPRESA");
        db::Connection &c = *owner;
        c.exec("create table PRUEBA_MES (ID integer, ANO char(4), MES integer, FECHA char(8), BASE numeric(15,2), "
               "DEBITO numeric(15,2), CREDITO numeric(15,2))");
        c.exec("insert into PRUEBA_MES values (1, '2024', 4, '20240402', 100, 50.25, 0)");
        c.exec("insert into PRUEBA_MES values (2, '2024', 4, '20240415', 0, 0, 20.10)");
        c.exec("insert into PRUEBA_MES values (3, '2024', 4, '20240430', 0, 1000, 0)");
        c.exec("insert into PRUEBA_MES values (2, '2024', 5, '20240503', 0, 7, 0)");
        c.exec("insert into PRUEBA_MES values (4, '2024', 5, '20240520', 0, 0, 3)");
        c.exec("grant select on PRUEBA_MES to PUBLIC");
        area.resize(1000, 700);
        // Key and focus tests need the area shown and active before they run.
        area.show();
        area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&area));
    }

    // Whitespace-only input takes the defaults. A lone from is trimmed and copied into the empty
    // to. A lone to leaves from empty. With copying off, the values stay as typed.
    void rangesAreNormalised_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("copy");
        QTest::addColumn<QString>("wantFrom");
        QTest::addColumn<QString>("wantTo");
        QTest::newRow("both empty: the defaults") << "" << " " << true << "0" << "ZZ";
        QTest::newRow("only from: that code") << " 1105 " << "" << true << "1105" << "1105";
        QTest::newRow("only to stays") << "" << "13" << true << "" << "13";
        QTest::newRow("as typed when told") << "11" << "" << false << "11" << "";
    }

    void rangesAreNormalised()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, copy);
        RangeField f{QStringLiteral("x"), QString(), QStringLiteral("0"), QStringLiteral("ZZ")};
        f.copyFrom = copy;
        const QPair<QString, QString> r = RangeValues::normalised(f, from, to);
        QTEST(r.first, "wantFrom");
        QTEST(r.second, "wantTo");
    }

    // The computed column is appended last with type Numeric, and its function sees the rows in
    // their order: 10, then 10.5, then 17.5.
    void computedColumnsFollowTheRowsInTheirOrder()
    {
        db::QueryResult r;
        r.fields = {field("CUENTA"), field("DEBITO", db::FieldType::Numeric)};
        for (const char *d : {"10", "0.5", "7"})
            r.rows << db::Row{QStringLiteral("1105"), QVariant::fromValue(m(d))};
        // A running sum, as a ledger's balance is.
        addComputedColumns(r, {ComputedColumn{"SaldoF", [](const db::QueryResult &rows) {
                                   QVector<Money> out;
                                   Money s;
                                   for (const db::Row &row : rows.rows)
                                       out << (s += row[1].value<Money>());
                                   return out;
                               }}});
        QCOMPARE(r.fields.last().name, QStringLiteral("SaldoF"));
        QCOMPARE(r.fields.last().type, db::FieldType::Numeric);
        QCOMPARE(r.rows[1].last().value<Money>(), m("10.5"));
        QCOMPARE(r.rows[2].last().value<Money>(), m("17.5"));
    }

    // The callback gets the running row count after each packet of 10. With 27 rows it would be
    // called with 10, 20 and 27, which is (27 + 9) / 10 = 3 calls. When the callback returns false
    // (here at 20), readRows gives up and returns no result.
    void rowsAreReadInPacketsAndTheReadingStops()
    {
        RangeRun run;
        run.sql = QStringLiteral("select PUC_COD from PUC where PUC_COD starting with '1' order by PUC_COD");
        const int total = admin->dm.kontavo().scalar("select count(*) from PUC where PUC_COD starting with '1'").toInt();
        QVERIFY(total > 25);
        QList<int> seen;
        std::optional<db::QueryResult> all = readRows(admin->dm.kontavo(), run, 10, [&](int n) {
            seen << n;
            return true;
        });
        QVERIFY(all);
        QCOMPARE(all->rows.size(), total);
        QCOMPARE(seen.first(), 10);
        QCOMPARE(seen.last(), total);
        QCOMPARE(seen.size(), (total + 9) / 10);
        QVERIFY(!readRows(admin->dm.kontavo(), run, 10, [](int n) { return n < 20; }));
    }

    // Enter moves focus from the from box to the to box, and Enter on an empty to fills it with
    // the from code.
    void theFormMovesWithEnterAndCopiesFromIntoAnEmptyTo()
    {
        Rangos *form = openForm(*admin);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QLineEdit *from = form->fromBox("codigos"), *to = form->toBox("codigos");
        from->setFocus();
        QTest::keyClicks(from, "1105");
        QTest::keyClick(from, Qt::Key_Return);
        QTRY_VERIFY(to->hasFocus());
        QTest::keyClick(to, Qt::Key_Return); // leaving it empty
        QCOMPARE(to->text(), QStringLiteral("1105"));
        // The names wait for their option.
        QVERIFY(!form->fromBox("nombres")->isEnabled());
        form->option("por_nombre")->setChecked(true);
        QVERIFY(form->fromBox("nombres")->isEnabled());
        // The name range is still empty to zz, because its defaults apply even though it was just
        // enabled.
        const RangeValues v = form->values();
        QCOMPARE(v.from("nombres"), QString());
        QCOMPARE(v.to("nombres"), QStringLiteral("zz"));
        QVERIFY(v.option("por_nombre"));
        form->closeScreen();
    }

    // F2 prints, and a successful print closes the sub-window, which nulls the QPointer; the
    // prompter log is shown if it never closes. The PDF is read with the external pdftotext. The
    // range 1105..1110 must include an account named BANCOS and exclude DEUDORES.
    void aRunPrintsWithItsCaptionAndClosesTheForm()
    {
        Rangos *form = openForm(*admin);
        QPointer<QMdiSubWindow> sub = form->subWindow();
        const QString pdf = dir.filePath("rangos.pdf");
        form->setReportHooks(pdfTo(pdf));
        form->fromBox("codigos")->setText("1105");
        form->toBox("codigos")->setText("1110");
        form->option("niif")->setChecked(true);
        form->titleBox()->setText("Bancos y caja");
        admin->prompter.log.clear();
        QTest::keyClick(form->fromBox("codigos"), Qt::Key_F2);
        QTRY_VERIFY2(!sub, qPrintable(admin->prompter.log.join('\n')));
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(p.waitForFinished());
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(text.contains("Plan NIIF de prueba"), qPrintable(text));
        QVERIFY(text.contains("Bancos y caja"));
        QVERIFY(text.contains("BANCOS"));
        QVERIFY(!text.contains("DEUDORES"));
    }

    // ZZZ is copied into the empty to, and no PUC code lies in ZZZ..ZZZ, so print returns false,
    // shows one info message and closes the form.
    void nothingFoundSaysSoAndClosesTheForm()
    {
        Rangos *form = openForm(*admin);
        QPointer<QMdiSubWindow> sub = form->subWindow();
        admin->prompter.log.clear();
        form->fromBox("codigos")->setText("ZZZ");
        QVERIFY(!form->print());
        QCOMPARE(admin->prompter.log, QStringList{"info: No hay datos que cumplan con los rangos indicados."});
        QTRY_VERIFY(!sub);
    }

    // With packets of 20, Escape is pressed from inside the second rowsRead signal. Reading stops
    // at 40 rows, no file is written and no message is shown. The waiting panel must be visible
    // and show the running count during the read.
    void escapeStopsTheReadingWithoutPrinting()
    {
        Rangos *form = openForm(*admin);
        form->setPacketRows(20);
        form->setReportHooks(pdfTo(dir.filePath("nunca.pdf")));
        QList<int> counts;
        connect(form, &RangeReportForm::rowsRead, form, [&](int n) {
            counts << n;
            QVERIFY(form->waitingPanel()->isVisible());
            QVERIFY(form->waitingPanel()->text().contains(QString::number(n) + " filas"));
            if (n >= 40)
                QTest::keyClick(form->fromBox("codigos"), Qt::Key_Escape);
        });
        admin->prompter.log.clear();
        QVERIFY(!form->print());
        QCOMPARE(counts.last(), 40);
        QVERIFY(!QFile::exists(dir.filePath("nunca.pdf")));
        QVERIFY(admin->prompter.log.isEmpty());
    }

    // The limited user gets exactly the refusal text. For the admin, the stubbed save dialog
    // records the offered filters and returns the xlsx path only when the suggested name is the
    // form's export name, RepPrueba.
    void theExportNeedsItsRightAndOffersAWorkbook()
    {
        Rangos *refused = openForm(*limited);
        limited->prompter.log.clear();
        QVERIFY(!refused->exportRows());
        QCOMPARE(limited->prompter.errors(), QStringList{kRefusedText()});
        refused->closeScreen();

        Rangos *form = openForm(*admin);
        form->fromBox("codigos")->setText("1105");
        const QString xlsx = dir.filePath("rangos.xlsx");
        QStringList offered;
        DataGrid::setDefaultSaveDialog([&](QWidget *, const QString &name, const QStringList &filters) {
            offered = filters;
            return std::optional<DataGrid::SaveChoice>(DataGrid::SaveChoice{name == "RepPrueba" ? xlsx : QString(), 5});
        });
        QVERIFY(form->exportRows());
        // The default dialog is cleared, so later grids go back to the real save dialog.
        DataGrid::setDefaultSaveDialog({});
        QCOMPARE(offered.size(), 6);
        QVERIFY(QFileInfo(xlsx).size() > 0);
    }

    // Session mode is tested from 2030 period 11, where stepping has no year limit. Alt+Right goes
    // to 12 (Ajustes), then to 2031 period 0. Each move is written to the user's USUARIO row.
    // After the steps the balance flag, cleared beforehand, is set again.
    void thePeriodBarMovesTheSessionAndStoresIt()
    {
        TestInstallation::Session &s = *admin;
        s.cnt.setPeriod("2030", 11); // after the start year, where stepping back has no limit
        QWidget screen;
        PeriodBar bar(s.cnt, PeriodBar::Mode::Session, &screen, &screen);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QCOMPARE(bar.periodList()->count(), 14);
        QCOMPARE(bar.periodList()->itemText(12), QStringLiteral("Ajustes"));
        s.cnt.balance_desactualizado = false;
        QTest::keyClick(&screen, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(s.cnt.periodo, 12);
        QTest::keyClick(&screen, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(s.cnt.ano, QStringLiteral("2031"));
        QCOMPARE(s.cnt.periodo, 0);
        QCOMPARE(bar.yearBox()->value(), 2031);
        QCOMPARE(bar.periodList()->currentIndex(), 0);
        QVERIFY(s.cnt.balance_desactualizado);
        const db::Row stored = s.dm.kontavo()
                                   .select("select USER_ANOCNT, USER_PERCNT from USUARIO where USER_COD = 'JEFE'")
                                   .rows.first();
        QCOMPARE(stored[0].toString(), QStringLiteral("2031"));
        QCOMPARE(stored[1].toInt(), 0);
        // Going back from period 0 crosses into the previous year at its last period, 12.
        bar.backButton()->click();
        QCOMPARE(s.cnt.ano, QStringLiteral("2030"));
        QCOMPARE(s.cnt.periodo, 12);
        // The list sets the session too, and stores it.
        bar.periodList()->setCurrentIndex(3);
        QCOMPARE(s.cnt.periodo, 3);
        QCOMPARE(s.dm.kontavo().scalar("select USER_PERCNT from USUARIO where USER_COD = 'JEFE'").toInt(), 3);
    }

    // An Own bar moves only its own period, 3 to 5 with one signal per step, and leaves the
    // session alone. A ReadOnly bar ignores steps, hides its back button and follows changes made
    // to the session elsewhere.
    void aBarOfItsOwnLeavesTheSessionAlone()
    {
        TestInstallation::Session &s = *admin;
        s.cnt.setPeriod("2024", 3);
        QWidget screen;
        PeriodBar own(s.cnt, PeriodBar::Mode::Own, &screen, &screen);
        PeriodBar shown(s.cnt, PeriodBar::Mode::ReadOnly, &screen, &screen);
        screen.show();
        int moves = 0;
        connect(&own, &PeriodBar::periodChanged, [&] { ++moves; });
        own.stepForward();
        own.stepForward();
        QCOMPARE(own.period(), 5);
        QCOMPARE(moves, 2);
        QCOMPARE(s.cnt.periodo, 3);
        shown.stepForward();
        QCOMPARE(s.cnt.periodo, 3);
        QVERIFY(!shown.backButton()->isVisible());
        s.cnt.setPeriod("2024", 6);
        QCOMPARE(shown.period(), 6);
        QCOMPARE(own.period(), 5);
    }

    // Session period 3 shows April's three rows. The footers use point grouping and comma
    // decimals: 50.25 + 1000 shows as 1.050,25. After Alt+Right moves the session to May, the
    // reload keeps ID 2 as the current row.
    void theMonthInquiryFollowsTheSessionOnTheSameRow()
    {
        TestInstallation::Session &s = *admin;
        s.cnt.setPeriod("2024", 3);
        auto *screen = new Movimientos(context(s), PeriodBar::Mode::Session);
        QMdiSubWindow *sub = area.addSubWindow(screen);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        DataGrid *grid = screen->grid();
        QCOMPARE(screen->rows()->rowCount(), 3);
        QCOMPARE(grid->footerText(screen->rows()->columnOf("DEBITO")), QStringLiteral("1.050,25"));
        QCOMPARE(grid->footerText(screen->rows()->columnOf("CREDITO")), QStringLiteral("20,10"));
        grid->setCurrentRow(1); // ID 2, which May has too
        area.setActiveSubWindow(sub);
        grid->view()->setFocus();
        QTRY_VERIFY(screen->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(s.cnt.periodo, 4);
        QCOMPARE(screen->rows()->rowCount(), 2);
        QCOMPARE(screen->current("ID").toInt(), 2);
        QCOMPARE(grid->footerText(screen->rows()->columnOf("DEBITO")), QStringLiteral("7,00"));
        // Another screen moving the session moves this one.
        s.cnt.setPeriod("2024", 3);
        QCOMPARE(screen->rows()->rowCount(), 3);
        QCOMPARE(screen->current("ID").toInt(), 2);

        // Enter drills down while the filter row is hidden.
        grid->view()->setFocus();
        QTest::keyClick(grid->view(), Qt::Key_Return);
        QCOMPARE(screen->drilled, QList<int>{2});
        screen->filtersBox()->setChecked(true);
        QVERIFY(grid->filtersVisible());
        grid->view()->setFocus();
        QTest::keyClick(grid->view(), Qt::Key_Return);
        QCOMPARE(screen->drilled, QList<int>{2});
        QTest::keyClick(grid->view(), Qt::Key_Escape);
        QTRY_VERIFY(area.subWindowList().isEmpty() || !area.subWindowList().contains(sub));
    }

private:
    // The exact error text the limited user must get when the export is refused.
    static QString kRefusedText() { return QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."); }
};

// QTEST_MAIN creates a full QApplication, which the widgets, focus and key tests need.
QTEST_MAIN(TestRangeForm)
#include "tst_rangeform.moc"
