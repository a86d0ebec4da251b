// The withholding certificates on the demo company with a generated year: the period table of
// the form, a keyboard-only run from "Anexos" to one PDF per supplier, the folder rules, the
// rights and the configuration's messages.
#include "admin/demo.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "admin/generatedbook.h"
#include "app/db/clientdataset.h"
#include "app/grid/datagrid.h"
#include "app/grid/gridformat.h"
#include "app/report/printoptionsdialog.h"
#include "catalog/screens.h"
#include "pdftext.h"
#include "shellfixture.h"
#include "tax/screens.h"
#include "tax/screens/confcertrte.h"
#include "tax/screens/retqnpract.h"
#include "tax/screens/rngcertificados.h"
#include "tax/screens/tiporet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include "app/forms/amountedit.h"
#include "app/forms/recordsmodel.h"

using namespace kontavo;
using namespace kontavo::testing;

namespace {
// Configuration keys are their full descriptive texts. The tests write values under them before
// opening a shell.
const QString kCarpeta = QStringLiteral("CARPETA PARA UBICAR ARCHIVOS DE CERTIFICADOS GENERADOS COMO PDF");
const QString kIva = QStringLiteral("CERTIFICADOS DE RETENCION DE IVA ANULA/CUATRIMESTRAL/BIMESTRAL");
const QString kIca = QStringLiteral("CERTIFICADOS DE RETENCION DE ICA ANUAL/BIMESTRAL/MENSUAL");
const QString kOficina = QStringLiteral("800197268"); // the demo's tax office
} // namespace

// All slots share one demo company whose 2024 is generated once in initTestCase, so rows a slot
// inserts stay for later slots unless it deletes them. dir holds every output folder of the run.
class TestPantallasCertificados : public QObject
{
    Q_OBJECT

    ShellDemo demo;
    QTemporaryDir dir;

    // Logs in as the given user, then registers the catalog and tax screens on the new window
    // before returning it. A failed login returns the null pointer as is.
    std::unique_ptr<Shell> shell(const QString &user = "ADMIN")
    {
        auto s = demo.loggedIn(user);
        if (s) {
            catalog::registerScreens(s->window->screens());
            tax::registerScreens(s->window->screens());
        }
        return s;
    }
    // The widget of the active MDI subwindow cast to T. Returns null when no subwindow is active
    // or its widget is of another type.
    template <class T>
    static T *active(Shell &s)
    {
        QMdiSubWindow *sub = s.mdi()->activeSubWindow();
        return sub ? qobject_cast<T *>(sub->widget()) : nullptr;
    }
    static QWidget *focus() { return QApplication::focusWidget(); }
    // Opens a new connection on every call.
    std::unique_ptr<db::Connection> company() { return demo.installer().openCompany("DEMO"); }
    // Returns null when the menu entry is missing or disabled, and also when triggering it leaves
    // no certificates form active.
    tax::Tfrngcertificados *openForm(Shell &s)
    {
        QAction *a = menuEntry(s.window.get(), QStringLiteral("&Informes|Ane&xos|&Cetificado de retenciones"));
        if (!a || !a->isEnabled())
            return nullptr;
        a->trigger();
        return active<tax::Tfrngcertificados>(s);
    }
    // Credits less debits of the year on the withholding accounts, by third party, from the lines.
    QHash<QString, Money> withheld()
    {
        QHash<QString, Money> out;
        // CODE_FECHA is compared as a string. The upper bound 20241399 sorts after every yyyyMMdd
        // of 2024, for example 20241231. A positive sum means the third party was withheld from,
        // and a negative one means it was paid.
        const db::QueryResult r = company()->select(
            "select TERC_NIT, sum(CODE_CREDITO) - sum(CODE_DEBITO) from COMPROBANTE_DETALLE "
            "where CUEN_COD starting with '2365' and CODE_FECHA between '20240101' and '20241399' group by 1");
        for (const db::Row &row : r.rows)
            out.insert(row[0].toString().trimmed(), row[1].value<Money>());
        return out;
    }

private slots:
    // Runs once before all slots. It creates the demo and posts 72 generated vouchers over 2024,
    // which give the withholdings the later slots compare against.
    void initTestCase()
    {
        demo.create();
        admin::BookRun run;
        run.folder = demo.folder();
        run.company = "DEMO";
        run.user = "ADMIN";
        run.password = ShellDemo::passwordOf("ADMIN");
        run.vouchers = 72;
        admin::postGeneratedYear(run, admin::demoPlan());
    }

    void periodsFollowTypeYearAndKey_data()
    {
        QTest::addColumn<QString>("ivaKey");
        QTest::addColumn<QString>("icaKey");
        QTest::addColumn<QString>("steps"); // tipo:N, periodo:N, ano:N
        QTest::addColumn<int>("periodo");   // -1: no period list
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        // Period indices are zero-based: of the six bimonthly periods, index 2 is May to June.
        QTest::newRow("ICA bimonthly, 3rd period") << "BIMESTRAL" << "BIMESTRAL" << "tipo:2 periodo:2" << 2
                                                   << QDate(2024, 5, 1) << QDate(2024, 6, 30);
        // There are three four-month periods, and index 2 covers September to December.
        QTest::newRow("VAT four-monthly, last period") << "CUATRIMESTRAL" << "ANUAL" << "tipo:1 periodo:2" << 2
                                                       << QDate(2024, 9, 1) << QDate(2024, 12, 31);
        // Changing the year after choosing the period keeps index 2 and moves both dates into
        // 2025.
        QTest::newRow("period 3, then the year changed") << "BIMESTRAL" << "BIMESTRAL" << "tipo:2 periodo:2 ano:2025"
                                                         << 2 << QDate(2025, 5, 1) << QDate(2025, 6, 30);
        // Switching back to VAT resets the period to index 0, the first four months. ICA's monthly
        // index 4 is not carried over.
        QTest::newRow("type changed") << "CUATRIMESTRAL" << "MENSUAL" << "tipo:2 periodo:4 tipo:1" << 0
                                      << QDate(2024, 1, 1) << QDate(2024, 4, 30);
        // Keys outside the known periodicities hide the period list and give the whole year.
        QTest::newRow("periodicity key with another value") << "SEMESTRAL" << "TRIMESTRAL" << "tipo:1" << -1
                                                            << QDate(2024, 1, 1) << QDate(2024, 12, 31);
        // Type 0, income tax, has no period list whatever the keys say.
        QTest::newRow("income tax is annual") << "BIMESTRAL" << "MENSUAL" << "tipo:2 periodo:3 tipo:0" << -1
                                              << QDate(2024, 1, 1) << QDate(2024, 12, 31);
    }
    void periodsFollowTypeYearAndKey()
    {
        QFETCH(QString, ivaKey);
        QFETCH(QString, icaKey);
        QFETCH(QString, steps);
        QFETCH(int, periodo);
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        // Both keys are written before this row's shell opens, so the form reads the periodicity
        // of this data row.
        demo.setConfig(kIva, ivaKey);
        demo.setConfig(kIca, icaKey);
        auto s = shell();
        QVERIFY(s);
        // The working period is set to 2024 before the form opens, and the form's default year is
        // compared against it below.
        s->cnt.setPeriod("2024", 11);
        tax::Tfrngcertificados *form = openForm(*s);
        QVERIFY(form);
        QCOMPARE(form->tipo()->currentIndex(), 0);
        QCOMPARE(form->ano()->value(), 2024);
        // Steps run in order, so each sees the effect of the ones before. For example, "tipo:2
        // periodo:4 tipo:1" picks ICA period 4 and then switches to VAT.
        for (const QString &step : steps.split(' ')) {
            const QStringList kv = step.split(':');
            if (kv[0] == "tipo")
                form->tipo()->setCurrentIndex(kv[1].toInt());
            else if (kv[0] == "periodo")
                form->periodo()->setCurrentIndex(kv[1].toInt());
            else
                form->ano()->setValue(kv[1].toInt());
        }
        // isVisibleTo checks the list's visibility relative to the form, regardless of whether the
        // window is shown on screen.
        QCOMPARE(form->periodo()->isVisibleTo(form), periodo >= 0);
        if (periodo >= 0)
            QCOMPARE(form->periodo()->currentIndex(), periodo);
        QCOMPARE(form->desde(), desde);
        QCOMPARE(form->hasta(), hasta);
        // The type presets its accounts.
        const QString prefix = QStringList{"2365", "2367", "2368", "2366"}.at(form->tipo()->currentIndex());
        QCOMPARE(form->fromBox("cuentas")->text(), prefix);
        QCOMPARE(form->toBox("cuentas")->text(), prefix + "9999");
    }

    // From "Anexos" to the files without the mouse: one PDF per supplier and service provider
    // that was withheld from, numbered on, each with its own withholding; none for the tax office.
    void keyboardOnlyFromAnexosToTheFiles()
    {
        // A subfolder of dir, created before being configured, because a folder that does not
        // exist is not accepted for output.
        const QString folder = dir.filePath("teclado");
        QVERIFY(QDir().mkpath(folder));
        demo.setConfig(kCarpeta, folder);
        auto s = shell();
        QVERIFY(s);
        s->cnt.setPeriod("2024", 11);
        QMdiSubWindow *anexos = s->window->openLauncher("anexos");
        QVERIFY(anexos);
        QPushButton *button = findButton(anexos, "Exp. Cert. retención");
        QVERIFY(button && button->isEnabled());
        button->setFocus();
        // Space activates the focused button, the keyboard path to the form.
        QTest::keyClick(button, Qt::Key_Space);
        auto *form = active<tax::Tfrngcertificados>(*s);
        QVERIFY(form);
        // QTRY lets the event loop move focus onto the type box after the form opens.
        QTRY_COMPARE(focus(), static_cast<QWidget *>(form->tipo()));
        // Tipo stays "Retención en la fuente"; Enter down to the tax office, typed; numbering on.
        for (int i = 0; i < 20 && focus() != form->administracion(); ++i)
            QTest::keyClick(focus(), Qt::Key_Return);
        QCOMPARE(focus(), static_cast<QWidget *>(form->administracion()));
        QTest::keyClicks(focus(), "DIAN Bogota");
        QTest::keyClick(focus(), Qt::Key_Return);
        // From the office field, Tab is pressed up to 20 times to reach the numbering checkbox.
        for (int i = 0; i < 20 && focus() != form->option("numerar"); ++i)
            QTest::keyClick(focus(), Qt::Key_Tab);
        QCOMPARE(focus(), static_cast<QWidget *>(form->option("numerar")));
        // Ticking numbering enables the starting-number box, which is checked next.
        QTest::keyClick(focus(), Qt::Key_Space);
        QVERIFY(form->numeroInicial()->isEnabled());
        form->numeroInicial()->setFocus();
        // Ctrl+A selects the box's contents, so the typed 100 replaces them instead of being
        // appended.
        QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus(), "100");
        // F5 generates the files. The last prompter line reports the result and ends with the
        // folder in native separators.
        QTest::keyClick(focus(), Qt::Key_F5);
        QVERIFY2(s->prompter->log.last().startsWith("info: Se generaron"), qPrintable(s->prompter->log.join(" | ")));
        QVERIFY(s->prompter->log.last().endsWith(QDir::toNativeSeparators(folder)));

        // Only positive balances count as withheld, so third parties with zero or negative
        // balances expect no file.
        const QHash<QString, Money> expected = withheld();
        QStringList nits;
        for (auto it = expected.begin(); it != expected.end(); ++it)
            if (it.value() > Money())
                nits << it.key();
        // Sorted so the list lines up with the folder listing, which is sorted by name.
        nits.sort();
        // Suppliers (withholding on purchases) and service providers both get theirs.
        const admin::BookPlan plan = admin::demoPlan();
        // The demo plan's suppliers and its providers must each have at least one withheld NIT;
        // otherwise the check below would pass with one kind alone.
        QVERIFY2(std::any_of(nits.begin(), nits.end(), [&](const QString &n) { return plan.suppliers.contains(n); }) &&
                     std::any_of(nits.begin(), nits.end(), [&](const QString &n) { return plan.providers.contains(n); }),
                 qPrintable(nits.join(" ")));
        QVERIFY(!nits.contains(kOficina));
        // Its balance on these accounts is negative, so the positive filter above already leaves
        // it out.
        QVERIFY(expected.value(kOficina) < Money()); // it was paid, never withheld from
        QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
        QStringList wanted;
        for (const QString &nit : nits)
            wanted << "Certificado retencion en la fuente " + nit + ".PDF";
        QCOMPARE(files, wanted);
        const int registered = company()->scalar("select count(*) from TERCEROS").toInt();
        // The number advances once for every row in TERCEROS, whether or not a file was written.
        // For example, starting at 100 with 40 third parties leaves 140.
        QCOMPARE(form->numeroInicial()->value(), 100 + registered); // every third party of the range
        for (const QString &nit : nits) {
            const QString text = pdfText(QDir(folder).filePath("Certificado retencion en la fuente " + nit + ".PDF"));
            // The amount is searched in the grid's display format, which is how the certificate
            // prints it.
            QVERIFY2(text.contains(grid::formatAmount(expected.value(nit))), qPrintable(nit + "\n" + text));
            QVERIFY(text.contains("Marta Lucía Rincón Pardo"));
            QVERIFY(text.contains("Comercializadora Andina de Café"));
            // No certificate may contain another withheld third party's NIT.
            for (const QString &other : nits)
                QVERIFY2(other == nit || !text.contains(other), qPrintable(nit + " shows " + other));
        }
    }

    // An unusable folder asks for one; a cancel writes nothing, a root is refused.
    void theFolderMustBeUsable()
    {
        // The stored path is one that carpetaUsable refuses, so generation has to fall back to the
        // chooser.
        demo.setConfig(kCarpeta, "C:\\Certificados");
        auto s = shell();
        QVERIFY(s);
        s->cnt.setPeriod("2024", 11);
        tax::Tfrngcertificados *form = openForm(*s);
        QVERIFY(form);
        int asked = 0;
        // This chooser counts its calls and cancels by returning an empty string.
        form->setFolderChooser([&] {
            ++asked;
            return QString();
        });
        // After a cancel, the method returns false after exactly one prompt and creates neither
        // the configured folder nor any certificate in the working folder.
        QVERIFY(!form->archivosPorTercero());
        QCOMPARE(asked, 1);
        QVERIFY(!QFileInfo::exists("C:\\Certificados"));
        QCOMPARE(QDir(QDir::currentPath()).entryList({"Certificado retencion*"}, QDir::Files), QStringList());
        // The filesystem root exists but is refused with a message instead of being written to.
        form->setFolderChooser([&] { return QDir::rootPath(); });
        QVERIFY(!form->archivosPorTercero());
        QVERIFY(s->prompter->log.last().startsWith("info: No se puede escribir en la carpeta"));
        const QString chosen = dir.filePath("escogida");
        QVERIFY(QDir().mkpath(chosen));
        // An existing folder returned by the chooser is accepted and receives the files.
        form->setFolderChooser([&] { return chosen; });
        QVERIFY(form->archivosPorTercero());
        QVERIFY(!QDir(chosen).entryList(QDir::Files).isEmpty());
    }

    void rightsAreChecked_data()
    {
        QTest::addColumn<QString>("user");
        // Both users can press the launcher button. The check below expects exactly one kRefused
        // error and no certificates form opened.
        QTest::newRow("limited") << "LIMITADO";
        QTest::newRow("accountant") << "CONTADOR";
    }
    void rightsAreChecked()
    {
        QFETCH(QString, user);
        auto s = shell(user);
        QVERIFY(s);
        QMdiSubWindow *anexos = s->window->openLauncher("anexos");
        QVERIFY(anexos);
        QPushButton *button = findButton(anexos, "Exp. Cert. retención");
        QVERIFY(button && button->isEnabled());
        button->click();
        QCOMPARE(s->prompter->errors(), QStringList{kRefused});
        QVERIFY(!active<tax::Tfrngcertificados>(*s));
    }

    void configurationChecksItsRows_data()
    {
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("item"); // the item it is stored with; -1 nothing stored
        // Either field left empty gives the same message and stores nothing.
        QTest::newRow("no base") << "236540" << "" << "Debe indicar la cuenta de retención y la cuenta base" << -1;
        QTest::newRow("no account") << "" << "5135" << "Debe indicar la cuenta de retención y la cuenta base" << -1;
        // A base account that is not in the chart is refused with its own message.
        QTest::newRow("unknown base") << "236540" << "999999" << "No existe la Cuenta indicada." << -1;
        // The first row adds a base to 236540 and expects item 1, so 236540 must already hold item
        // 0. The second adds to 236705 and expects item 0, its first.
        QTest::newRow("second base of an account") << "236540" << "152405" << "" << 1;
        QTest::newRow("first base of an account") << "236705" << "240810" << "" << 0;
    }
    void configurationChecksItsRows()
    {
        QFETCH(QString, cuenta);
        QFETCH(QString, base);
        QFETCH(QString, message);
        QFETCH(int, item);
        auto s = shell();
        QVERIFY(s);
        tax::Tfrngcertificados *form = openForm(*s);
        QVERIFY(form);
        // F8 on the form opens the configuration screen, which then becomes the active subwindow.
        QTest::keyClick(form->tipo(), Qt::Key_F8);
        auto *conf = active<tax::Tfconfcertrte>(*s);
        QVERIFY(conf);
        QCOMPARE(conf->windowTitle(), QString("Configuración certificados retención"));
        // Counted through new connections before and after, so only a row the screen actually
        // stored changes the count.
        const int before = company()->scalar("select count(*) from CONFIGURA_CERTRETE").toInt();
        conf->addRow();
        db::ClientDataSet *set = conf->master();
        const int row = set->rowCount() - 1;
        // A new row starts with its base kind set to N.
        QCOMPARE(set->value(row, "CFCR_BASE").toString(), QString("N"));
        set->setValue(row, "CFCR_CUENTA", cuenta);
        set->setValue(row, "CFCR_CTABASE", base);
        // save returns false and reports the row's message when it refuses, and returns true with
        // no error otherwise.
        const bool saved = conf->save();
        QCOMPARE(saved, message.isEmpty());
        QCOMPARE(s->prompter->errors(), message.isEmpty() ? QStringList() : QStringList{message});
        const int after = company()->scalar("select count(*) from CONFIGURA_CERTRETE").toInt();
        QCOMPARE(after, before + (item >= 0 ? 1 : 0));
        if (item >= 0) {
            QCOMPARE(company()->scalar("select CFCR_ITEM from CONFIGURA_CERTRETE where CFCR_CUENTA = :C and "
                                       "CFCR_CTABASE = :B", {{"C", cuenta}, {"B", base}}).toInt(), item);
            // The stored row is deleted again, because the company is shared with the slots that
            // run after this one.
            company()->exec("delete from CONFIGURA_CERTRETE where CFCR_CUENTA = :C and CFCR_CTABASE = :B",
                            {{"C", cuenta}, {"B", base}});
        } else if (message.startsWith("Debe")) {
            // Checked only for the empty-field messages: the added row is cancelled, so the count
            // returns to its value before addRow.
            QCOMPARE(set->rowCount(), row); // the empty row was cancelled
        }
    }

    void niifTickOpensTheNiifConfiguration()
    {
        auto s = shell();
        QVERIFY(s);
        tax::Tfrngcertificados *form = openForm(*s);
        QVERIFY(form);
        // With the NIIF option ticked, F8 opens the configuration screen in its NIIF mode.
        form->option("niif")->setChecked(true);
        QTest::keyClick(form->tipo(), Qt::Key_F8);
        auto *conf = active<tax::Tfconfcertrte>(*s);
        QVERIFY(conf && conf->niif());
        QCOMPARE(conf->windowTitle(), QString("Configuración certificados retención niif"));
        QCOMPARE(conf->master()->rowCount(), 2); // the demo's two base accounts
    }

    // "Tipos retención" refuses a type without its code; the register of received certificates
    // marks a row by double click, reopens its panel, and keeps one row per type, year and NIT.
    void receivedCertificatesFromAnexos()
    {
        // A customer withheld income tax from the company in March.
        auto c = company();
        {
            // The header and both lines go in one transaction, committed before the shell opens.
            db::Transaction tr(*c);
            // The next header key after the largest. The first prefix row supplies a voucher type
            // and prefix that exist.
            const qint64 id = c->scalar("select max(ENCO_CONSEC) + 1 from COMPROBANTE_ENCABEZADO").toLongLong();
            const db::QueryResult prefix = c->select("select first 1 TICO_COD, PRCO_PREF from PREFIJOS_CONTA");
            db::Statement h(*c, "insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, "
                                "ENCO_FECHA, ENCO_CONCEPTO, ENCO_USUARIO) values (:ID, :T, :P, '900001', '20240315', "
                                "'Cobro con retención', 'ADMIN')");
            h.bind("ID", id);
            h.bind("T", prefix.rows[0][0]);
            h.bind("P", prefix.rows[0][1]);
            h.execute(tr);
            // Each line lists item, account, debit, credit and base. 40000 is debited to 135515 on
            // a base of 1000000 and credited to 130505, so the voucher balances.
            const QList<QVariantList> lines = {{1, "135515", "40000", "0", "1000000"}, {2, "130505", "0", "40000", "0"}};
            for (const QVariantList &l : lines) {
                db::Statement s(*c, "insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, "
                                    "CODE_CREDITO, CODE_BASE, TERC_NIT) values (:ID, :IT, :CU, :D, :C, :B, '900615234')");
                s.bind("ID", id);
                s.bind("IT", l[0]);
                s.bind("CU", l[1]);
                // Amounts are bound as Money values, not as strings.
                s.bind("D", QVariant::fromValue(*Money::parse(l[2].toString())));
                s.bind("C", QVariant::fromValue(*Money::parse(l[3].toString())));
                s.bind("B", QVariant::fromValue(*Money::parse(l[4].toString())));
                s.execute(tr);
            }
            tr.commit();
        }
        auto s = shell();
        QVERIFY(s);
        s->cnt.setPeriod("2024", 11);
        QMdiSubWindow *anexos = s->window->openLauncher("anexos");
        QPushButton *button = findButton(anexos, "Recibir Cert. retención");
        QVERIFY(button && button->isEnabled());
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        auto *form = active<tax::Tfretqnpract>(*s);
        QVERIFY(form);
        // The range defaults to the whole working year, 2024.
        QCOMPARE(form->desde()->text(), QString("20240101"));
        QCOMPARE(form->hasta()->text(), QString("20241231"));

        // F5: the types; a row without its code is refused, then given one.
        QTest::keyClick(form->tipo(), Qt::Key_F5);
        auto *tipos = active<tax::Tftiporet>(*s);
        QVERIFY(tipos);
        tipos->addRow();
        db::ClientDataSet *set = tipos->master();
        // Row 0 is set, which assumes the types table was empty before addRow.
        set->setValue(0, "TICE_NOMBRE", "Retención en la fuente");
        set->setValue(0, "TICE_CUENTA", "135515");
        QVERIFY(!tipos->save());
        QCOMPARE(s->prompter->errors(), QStringList{"Debe indicar el código del tipo de retención."});
        set->setValue(0, "TICE_ID", 1);
        QVERIFY(tipos->save());
        // After the save, the types screen gives way to the register again, and the register's
        // type list reloads with the new type.
        QTRY_COMPARE(active<tax::Tfretqnpract>(*s), form);
        QTRY_COMPARE(form->tipo()->count(), 1);
        // The label shows the account of the selected type.
        QVERIFY(form->findChild<QLabel *>("cuenta")->text().startsWith("135515"));

        // Two years at once are refused.
        form->hasta()->setText("20250131");
        // A range spanning 2024 and 2025 is refused before anything is computed, so the rows stay
        // empty.
        QVERIFY(!form->calcule());
        QVERIFY(s->prompter->log.last().contains("mismo año"));
        QCOMPARE(form->rows().rows.size(), 0);
        form->hasta()->setText("20241231");
        // F2 computes while there are no rows. Once rows exist the same key is labelled Grabar.
        QTest::keyClick(form->tipo(), Qt::Key_F2); // computes
        QCOMPARE(form->rows().rows.size(), 1);
        QCOMPARE(form->keys()->button(Qt::Key_F2)->text(), QString("F2:Grabar"));

        // Double click: marked with the total and today; F2 confirms the panel as typed.
        QTableView *view = form->grid()->view();
        form->grid()->setCurrentRow(0);
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return); // the keyboard's double click
        QVERIFY(form->panel()->isVisible());
        // The value defaults to the row's total, the 40000 withheld in the inserted voucher, and
        // the date defaults to today.
        QCOMPARE(form->valor()->value(), Money::fromInteger(40000));
        QCOMPARE(form->fecha()->text(), QDate::currentDate().toString("yyyy/MM/dd"));
        form->observacion()->setText("Recibido por correo");
        QTest::keyClick(form->observacion(), Qt::Key_F2);
        QVERIFY(!form->panel()->isVisible());
        QTRY_VERIFY(form->isVisible() && view->isVisible());
        // The cell at row 0, column 1. The mouse clicks and then double-clicks it after the row
        // was confirmed.
        const QRect cell = view->visualRect(view->model()->index(0, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        // a marked row reopens its panel with what was confirmed
        QVERIFY(form->panel()->isVisible());
        QCOMPARE(form->observacion()->text(), QString("Recibido por correo"));
        QTest::keyClick(form->observacion(), Qt::Key_F2);
        // A QPointer becomes null once the subwindow is destroyed, which lets QTRY wait for the
        // close.
        QPointer<QMdiSubWindow> sub = form->subWindow();
        QTest::keyClick(view, Qt::Key_F2); // saves and closes
        QTRY_VERIFY(!sub);
        auto count = [&] { return company()->scalar("select count(*) from CERTIFICADOS_RECIBIDOS").toInt(); };
        QCOMPARE(count(), 1);

        // Marked again in a new run: still one row for the type, year and NIT.
        button->click();
        form = active<tax::Tfretqnpract>(*s);
        QVERIFY(form && form->calcule());
        // The recomputed row already shows RECIBIDO as S, taken from the stored certificate.
        QCOMPARE(form->rows().rows[0][form->rows().column("RECIBIDO")].toString(), QString("S"));
        // Saving again updates the existing row instead of adding one, and the observation typed
        // earlier survives.
        QVERIFY(form->grabe());
        QCOMPARE(count(), 1);
        QCOMPARE(company()->scalar("select CERR_OBSERVA from CERTIFICADOS_RECIBIDOS where CERR_TIPO = 1 and "
                                   "CERR_ANO = '2024' and CERR_NIT = '900615234'").toString(),
                 QString("Recibido por correo"));
    }

    // F2 from the form to a PDF (the print options answered "Archivo"): every withheld supplier
    // on pages of its own, the tax office nowhere.
    void printingPutsEachThirdPartyOnItsOwnPages()
    {
        auto s = shell();
        QVERIFY(s);
        s->cnt.setPeriod("2024", 11);
        tax::Tfrngcertificados *form = openForm(*s);
        QVERIFY(form);
        const QString pdf = dir.filePath("lote.pdf");
        report::ReportUiHooks hooks;
        // Answers the print options dialog in code, choosing a PDF file at the temporary path, and
        // accepts it.
        hooks.askOptions = [pdf](report::PrintOptionsDialog &d) {
            report::PrintOptions o = d.options();
            o.destination = report::Destination::File;
            o.fileName = pdf;
            o.format = report::FileFormat::Pdf;
            d.setOptions(o);
            return true;
        };
        form->setReportHooks(hooks);
        // F2 prints. If no file appears, the prompter log is shown in the failure.
        QTest::keyClick(form->tipo(), Qt::Key_F2);
        QVERIFY2(QFileInfo::exists(pdf), qPrintable(s->prompter->log.join(" | ")));
        QStringList nits;
        const QHash<QString, Money> expected = withheld();
        for (auto it = expected.begin(); it != expected.end(); ++it)
            if (it.value() > Money())
                nits << it.key();
        QStringList seen;
        // Every page must name exactly one withheld NIT and must never show the tax office.
        for (const QString &page : pdfPages(pdf)) {
            QStringList here;
            for (const QString &nit : nits)
                if (page.contains(nit))
                    here << nit;
            QCOMPARE(here.size(), 1);
            QVERIFY(!page.contains(kOficina));
            seen << here;
        }
        // A third party that spans several pages is listed once per page. After removing
        // duplicates, every withheld NIT must have been printed.
        seen.removeDuplicates();
        seen.sort();
        nits.sort();
        QCOMPARE(seen, nits);
    }
};

QTEST_MAIN(TestPantallasCertificados)
#include "tst_pantallas_certificados.moc"
