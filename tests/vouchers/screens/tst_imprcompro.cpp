// "Imprimir comprobante" and "Impresión masiva comprobantes" on the demo installation, driven
// from the keyboard: the report and the demo's own formats to PDF files read back, F10's generic
// format, "Cuentas NIIF", and a range printed with and without the print options.
#include "app/db/connection.h"
#include "app/report/printoptionsdialog.h"
#include "app/report/painter.h"
#include "app/session/dm.h"
#include "catalog/screens.h"
#include "imprimir.h"
#include "pdftext.h"
#include "shellfixture.h"
#include "vouchers/screens.h"
#include "vouchers/screens/imprmasiva.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace kontavo;
using namespace kontavo::testing;
using vouchers::Tfimprcompro;
using vouchers::Tfimprmasiva;

class TestImprcompro : public QObject
{
    Q_OBJECT

    ShellDemo demo;
    std::unique_ptr<Shell> s;
    std::unique_ptr<db::Connection> company;
    // scratch is declared before dir because dir's initializer reads scratch.path(), and members
    // initialize in declaration order.
    QTemporaryDir scratch;
    // KONTAVO_CAPTURA_IMPRESION keeps the printed PDFs for review.
    QDir dir{qEnvironmentVariable("KONTAVO_CAPTURA_IMPRESION", scratch.path())};
    // voucher() pre-increments, so the first id handed out is 920001.
    qint64 nextId = 920000;
    // Counts the print-option dialogs answered since the last reset. toFile's callback numbers
    // each PDF by it and compares it with cancelAt, and the direct-print callback numbers its
    // files from the same counter.
    int runs = 0;

    // A two-line voucher of April 2024 with both books.
    qint64 voucher(const QString &tipo, const QString &numero, const QString &concepto)
    {
        const qint64 id = ++nextId;
        company->exec("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, "
                      "ENCO_FECHA, ENCO_CONCEPTO, ENCO_MONTO) values (:ID, :T, '01', :N, '20240410', :C, 350000)",
                      {{"ID", id}, {"T", tipo}, {"N", numero}, {"C", concepto}});
        // Both books get the same two lines, except the first line's account: 510506 in the
        // statutory book and 110505 in the NIIF one. keysPrintByTheRightPath relies on this to
        // tell which book was printed.
        for (const char *table : {"COMPROBANTE_DETALLE", "COMPROBANTE_DETALLE_NIIF"}) {
            const bool niif = QByteArray(table).endsWith("NIIF");
            company->exec(QStringLiteral("insert into %1 (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, "
                                         "CODE_CREDITO) values (:ID, 1, :A, 350000, 0)")
                              .arg(table),
                          {{"ID", id}, {"A", niif ? "110505" : "510506"}});
            company->exec(QStringLiteral("insert into %1 (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, "
                                         "CODE_CREDITO) values (:ID, 2, '110505', 0, 350000)")
                              .arg(table),
                          {{"ID", id}});
        }
        return id;
    }

    // Print options answered with a PDF file of its own for each run.
    report::ReportUiHooks toFile(const QString &stem, int cancelAt = 0)
    {
        report::ReportUiHooks hooks;
        // The lambda captures this, so the hooks must not outlive the test object. Because runs is
        // shared, a range of three prints writes stem-1, stem-2 and stem-3.
        hooks.askOptions = [this, stem, cancelAt](report::PrintOptionsDialog &d) {
            // With cancelAt 2 the second dialog is refused. With cancelAt 0 there is never a
            // match, since runs is at least 1 after the increment.
            if (++runs == cancelAt)
                return false;
            report::PrintOptions o = d.options();
            o.destination = report::Destination::File;
            o.format = report::FileFormat::Pdf;
            // For example, stem "uno920001" on the first run gives "uno920001-1.pdf".
            o.fileName = dir.filePath(QStringLiteral("%1-%2.pdf").arg(stem).arg(runs));
            d.setOptions(o);
            return true;
        };
        return hooks;
    }

    // Opens the print dialog for a voucher as the screens do, and drives it with `keys` once shown.
    QString printed(qint64 id, const QList<int> &keys, bool niif = false)
    {
        // Resetting runs makes a single print always land in the "-1" file.
        runs = 0;
        const QString stem = QStringLiteral("uno%1").arg(id);
        // Removing an old file first means a PDF left by an earlier run, such as one kept in the
        // capture folder, cannot make the check pass.
        QFile::remove(dir.filePath(stem + "-1.pdf"));
        ScreenContext c{s->dm, s->cnt, s->window->ter(), *s->mdi(), s->window->screens(), QString::number(id)};
        PrintWatcher watcher;
        bool titled = false;
        // Runs once the print window is shown. The window gets its file hooks before any key is
        // sent, so whatever the key prints goes to this run's PDF.
        watcher.action = [&](Tfimprcompro &w) {
            titled = w.windowTitle() == QStringLiteral("Imprimir comprobante");
            w.setReportHooks(toFile(stem));
            if (niif)
                w.findChild<QCheckBox *>("CBNiif")->setChecked(true);
            for (int k : keys)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key(k));
            if (QApplication::activeModalWidget() && w.isVisible()) // the keys did nothing: fail, never hang
                QTest::keyClick(&w, Qt::Key_Escape);
        };
        s->window->screens().exec(screens::ImprimirComprobante, c, s->window.get());
        // Gives an empty string unless the window carried the expected title and the watcher
        // recorded exactly this one id.
        if (!titled || watcher.handed != QList<qint64>{id})
            return QString();
        const QString path = dir.filePath(stem + "-1.pdf");
        // Gives an empty string when no PDF was written, which the caller reports with the
        // prompter log.
        return QFile::exists(path) ? pdfText(path) : QString();
    }

    Tfimprmasiva *masiva()
    {
        if (!QTest::qWaitForWindowActive(s->window.get())) // back from the print dialogs
            return nullptr;
        // The menu path must match the accelerator markers exactly; a missing or disabled entry
        // makes masiva() return null.
        QAction *entry = menuEntry(s->window.get(), "Compro&bantes|&Impresión masiva");
        if (!entry || !entry->isEnabled())
            return nullptr;
        entry->trigger();
        QMdiSubWindow *sub = s->mdi()->activeSubWindow();
        return sub ? qobject_cast<Tfimprmasiva *>(sub->widget()) : nullptr;
    }

private slots:
    void initTestCase()
    {
        demo.create();
        company = demo.installer().openCompany("DEMO");
        demo.setConfig("NOMBRE COMPANIA", "Comercializadora Andina de Café S.A.S.");
        // The numbers are inserted out of order so the range print must sort them. 000009 and
        // 000013 lie outside the range 10–12 and must not print.
        for (const char *n : {"000012", "000009", "000011", "000010", "000013"})
            voucher("NC", n, QStringLiteral("Nota número %1").arg(n));
        s = demo.loggedIn("ADMIN");
        QVERIFY(s);
        catalog::registerScreens(s->window->screens());
        vouchers::registerScreens(s->window->screens());
    }
    void cleanupTestCase()
    {
        s.reset();
        company.reset();
    }

    void keysPrintByTheRightPath_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("niif");
        QTest::addColumn<QStringList>("dice");
        QTest::addColumn<QStringList>("noDice");
        // Each row gives the voucher type, the key pressed, whether "Cuentas NIIF" is ticked,
        // texts the PDF must contain, and texts it must not contain.
        QTest::newRow("F2: the report")
            << "NC" << int(Qt::Key_F2) << false << QStringList{"Comprobante contable", "510506", "350.000,00"}
            << QStringList{"NIIF"};
        // With CBNiif ticked, Enter prints the NIIF book: 110505 must be on the first line and
        // 510506 absent.
        QTest::newRow("Enter with NIIF lines")
            << "NC" << int(Qt::Key_Return) << true << QStringList{"Comprobante contable NIIF", "110505"}
            << QStringList{"510506"};
        // A CE voucher prints on the payment form, which spells the amount in words and has no
        // "Contabilizó" line.
        QTest::newRow("F2: the payment form")
            << "CE" << int(Qt::Key_F2) << false
            << QStringList{"COMPROBANTE DE EGRESO", "TRESCIENTOS CINCUENTA MIL PESOS", "C.C. o NIT"}
            << QStringList{"Contabilizó"};
        QTest::newRow("F10: the generic format")
            << "NC" << int(Qt::Key_F10) << false << QStringList{"NOTAS DE CONTABILIDAD", "Contabilizó", "$ 350.000,00"}
            << QStringList{"Comprobante contable", "COMPROBANTE DE EGRESO"};
    }
    void keysPrintByTheRightPath()
    {
        QFETCH(QString, tipo);
        QFETCH(int, tecla);
        QFETCH(bool, niif);
        QFETCH(QStringList, dice);
        QFETCH(QStringList, noDice);
        // Passes nextId + 1, the id voucher() is about to take, so each voucher's number equals
        // its ENCO_CONSEC.
        const qint64 id = voucher(tipo, QString::number(nextId + 1), "Pago proveedor");
        const QString text = printed(id, {tecla}, niif);
        QVERIFY2(!text.isEmpty(), qPrintable(s->prompter->log.join(" / ")));
        for (const QString &d : dice)
            QVERIFY2(text.contains(d), qPrintable(d + " in:\n" + text));
        for (const QString &d : noDice)
            QVERIFY2(!text.contains(d), qPrintable(d));
    }

    void aRangePrintsEachVoucherInNumberOrder_data()
    {
        QTest::addColumn<QString>("previsualizar");
        QTest::addColumn<int>("cancelAt");
        QTest::addColumn<QStringList>("numeros");
        // With "SI" each voucher goes through the options dialog. With cancelAt 2 the second
        // dialog is refused, only the first file exists, and the progress count is 1. With "NO"
        // the direct callback writes all three files.
        QTest::newRow("options for each run") << "SI" << 0 << QStringList{"000010", "000011", "000012"};
        QTest::newRow("cancelling stops") << "SI" << 2 << QStringList{"000010"};
        QTest::newRow("straight to the printer") << "NO" << 0 << QStringList{"000010", "000011", "000012"};
    }
    void aRangePrintsEachVoucherInNumberOrder()
    {
        QFETCH(QString, previsualizar);
        QFETCH(int, cancelAt);
        QFETCH(QStringList, numeros);
        demo.setConfig("PREVISUALIZAR IMPRESION DE DOCUMENTOS", previsualizar);
        // Reloads the configuration so the screen sees the new preview setting.
        s->dm.cargue_configuracion();
        Tfimprmasiva *w = masiva();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Impresión masiva comprobantes"));
        // Reset here because the options hooks and the direct callback both number their files
        // from runs.
        runs = 0;
        // Spaces in the data tag become underscores; for example, "cancelling stops" gives the
        // stem "rangocancelling_stops".
        const QString stem = QStringLiteral("rango%1").arg(QTest::currentDataTag()).replace(' ', '_');
        w->setReportHooks(toFile(stem, cancelAt));
        QStringList directos;
        // Takes the place of the printer when previewing is off. Each document is written to the
        // next numbered PDF, so the checks below read both paths the same way.
        w->setDirecto([&](const report::Document &doc, const QString &) {
            const QString path = dir.filePath(QStringLiteral("%1-%2.pdf").arg(stem).arg(++runs));
            report::writePdf(doc, path, {1});
            directos << path;
        });
        w->findChild<QComboBox *>("LTipo")->setCurrentIndex(
            w->findChild<QComboBox *>("LTipo")->findText("NOTAS DE CONTABILIDAD"));
        // Choosing the type is expected to select prefix 01 on its own.
        QCOMPARE(w->findChild<QComboBox *>("LPrefijo")->currentText(), QStringLiteral("01"));
        QTest::keyClicks(w->findChild<QLineEdit *>("EDesde"), "10");
        QTest::keyClicks(w->findChild<QLineEdit *>("EHasta"), "12");
        // F2 in the last range field starts the print of 10 through 12.
        QTest::keyClick(w->findChild<QLineEdit *>("EHasta"), Qt::Key_F2);
        QStringList got;
        for (int r = 1; r <= 3; ++r) {
            const QString path = dir.filePath(QStringLiteral("%1-%2.pdf").arg(stem).arg(r));
            if (QFile::exists(path))
                got << pdfText(path).section("Nota número ", 1, 1).left(6);
        }
        QCOMPARE(got, numeros);
        // In preview mode the direct callback must not run at all.
        QCOMPARE(directos.size(), previsualizar == "NO" ? 3 : 0);
        QCOMPARE(w->progreso(), QStringLiteral("Comprobantes impresos: %1").arg(numeros.size()));
        QTest::keyClick(w, Qt::Key_Escape);
        // Esc closes the range window; the MDI area then has no windows left.
        QTRY_VERIFY(s->mdi()->subWindowList().isEmpty());
    }
};

QTEST_MAIN(TestImprcompro)
#include "tst_imprcompro.moc"
