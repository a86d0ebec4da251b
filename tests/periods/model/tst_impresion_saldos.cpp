// The printout of the opening balances: each sheet's stored lines by account with the account's
// totals, the grand totals and the difference, as a PDF; lines without third party print too.
#include "../../vouchers/model/fixture.h"
#include "app/report/painter.h"
#include "pdftext.h"
#include "periods/model/impresion.h"

#include <QTemporaryDir>

using namespace kontavo;
using namespace kontavo::testing;
using periods::Hoja;

// The fixture is shared across slots. sin_lineas runs first on empty tables, and ambas_hojas then
// inserts lines.
class TestImpresionSaldos : public QObject
{
    Q_OBJECT

    VoucherFixture f;
    QTemporaryDir dir;

    // Writes every page of the document, from 1 to pageCount, to a PDF in the temporary directory
    // and returns the text extracted from it.
    QString pdf(const report::Document &doc, const QString &name)
    {
        const QString path = dir.filePath(name);
        QVector<int> pages;
        for (int p = 1; p <= doc.pageCount(); ++p)
            pages << p;
        report::writePdf(doc, path, pages);
        return pdfText(path);
    }
    // Inserts one opening-balance line into the given table. The amounts pass through m() as
    // Money, and a null nit leaves the line without a third party.
    void inserte(const QString &tabla, int item, const QString &cuenta, const QVariant &nit, const char *deb,
                 const char *cred)
    {
        f.db().exec("insert into " + tabla +
                        " (SAIN_ITEM, CUEN_COD, TERC_NIT, SAIN_DEBITO, SAIN_CREDITO) values (:I, :C, :N, :D, :K)",
                    {{"I", item}, {"C", cuenta}, {"N", nit}, {"D", QVariant::fromValue(m(deb))},
                     {"K", QVariant::fromValue(m(cred))}});
    }

private slots:
    void initTestCase()
    {
        f.setUp();
        f.defaults();
        f.inst->setConfig("NOMBRE COMPANIA", "Cafés del Quindío S.A.S.");
        f.s->dm.cargue_configuracion();
    }

    void sin_lineas()
    {
        // No lines are stored yet, so no document is built.
        QVERIFY(!periods::documento_saldos(f.s->dm, Hoja::Dec2649).has_value());
        QVERIFY(!f.prompter().log.isEmpty()); // the runner tells there is nothing to print
    }

    void ambas_hojas()
    {
        // Statutory sheet: 1,500,000.00 of debits against 400,000 + 600,000 + 499,999.99 =
        // 1,499,999.99 of credits, so the printed difference is 0,01.
        inserte("SALDOS_INICIALES", 1, "110505", {}, "1500000.00", "0");
        inserte("SALDOS_INICIALES", 2, "220505", "800100200", "0", "400000.00");
        inserte("SALDOS_INICIALES", 3, "220505", "900300400", "0", "600000.00");
        inserte("SALDOS_INICIALES", 4, "130505", "900300400", "0", "499999.99");
        // The NIIF lines balance at 70.00 and must not appear in the statutory printout.
        inserte("SALDOS_INICIALES_NIIF", 1, "110505", {}, "70.00", "0");
        inserte("SALDOS_INICIALES_NIIF", 2, "130505", {}, "0", "70.00");

        const auto doc = periods::documento_saldos(f.s->dm, Hoja::Dec2649);
        QVERIFY(doc.has_value());
        const QString text = pdf(*doc, "saldos.pdf");
        // Amounts print with dots for thousands and a comma for decimals. The third-party names
        // come from the fixture's defaults.
        for (const char *expected : {"Cafés del Quindío S.A.S.", "Saldos iniciales", "110505", "1.500.000,00",
                                     "800100200", "Proveedor Uno", "900300400", "Cliente Dos",
                                     "1.000.000,00", // the account 220505's total
                                     "499.999,99", "0,01", "Diferencia"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // The statutory printout does not carry the NIIF title.
        QVERIFY(!text.contains("Saldos iniciales NIIF"));
        // Grand totals: 1.500.000,00 debits and 1.499.999,99 credits.
        QVERIFY(text.contains("1.499.999,99"));

        const auto niif = periods::documento_saldos(f.s->dm, Hoja::Niif);
        QVERIFY(niif.has_value());
        const QString textNiif = pdf(*niif, "niif.pdf");
        QVERIFY(textNiif.contains("Saldos iniciales NIIF"));
        QVERIFY(textNiif.contains("70,00"));
        // The NIIF printout leaves out the statutory sheet's amounts.
        QVERIFY(!textNiif.contains("1.500.000,00"));
    }
};

QTEST_MAIN(TestImpresionSaldos)
#include "tst_impresion_saldos.moc"
