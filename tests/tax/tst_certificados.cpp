// Withholding certificates on a real company database: the periods of each type, the figures of
// the procedures against the ledger, the base accounts, the NIIF twin, and the PDF files read
// back with pdftotext.
#include "app/report/printoptions.h"
#include "app/report/runner.h"
#include "certbook.h"
#include "pdftext.h"
#include "tax/model/archivos.h"
#include "tax/model/certificados.h"
#include "tax/model/periodos.h"

#include <QDir>
#include <QTemporaryDir>

using namespace kontavo;
using namespace kontavo::tax;
using namespace kontavo::testing;

namespace {

// Money is shown with two decimals, so 12000 becomes "12000.00". Any other value becomes its text
// with surrounding spaces trimmed.
QString cellText(const db::Value &v)
{
    if (v.userType() == qMetaTypeId<Money>())
        return v.value<Money>().toString(2);
    return v.toString().trimmed();
}

} // namespace

// All slots share one CertBook posted once in initTestCase. Third parties and vouchers added by a
// slot stay for the slots after it, as awkwardNits' NITs do for batchPagesHoldOneThirdParty.
class TestCertificados : public QObject
{
    Q_OBJECT

    CertBook book;

    // The request covers every NIT, project and centre, accounts 2365 to 23659999 and the whole
    // given year, with issue on 15 March of the following year. Numbering keeps its default, which
    // gives NUMERO 0 in the expected rows.
    PedidoCertificados anual(int ano = 2024) const
    {
        PedidoCertificados p;
        p.nitDesde = QStringLiteral("0");
        p.nitHasta = QStringLiteral("ZZ");
        p.ctaDesde = QStringLiteral("2365");
        p.ctaHasta = QStringLiteral("23659999");
        p.proyDesde = p.centDesde = QStringLiteral("0");
        p.proyHasta = p.centHasta = QStringLiteral("ZZ");
        p.desde = QDate(ano, 1, 1);
        p.hasta = QDate(ano, 12, 31);
        p.expedicion = QDate(ano + 1, 3, 15);
        p.administracion = QStringLiteral("Bogotá");
        p.ano = ano;
        return p;
    }
    // "NIT CUENTA BASE RETENCION PORC NUMERO" per row.
    QStringList filas(const PedidoCertificados &p)
    {
        // Rows keep the order lea_certificados returns them in, and the expected lists depend on
        // that order.
        const db::QueryResult r = lea_certificados(book.db(), p);
        QStringList out;
        for (const db::Row &row : r.rows)
            out << QStringList{cellText(row[r.column("NIT")]), cellText(row[r.column("CODCUENTA")]), cellText(row[r.column("BASE")]),
                               cellText(row[r.column("RETENCION")]), cellText(row[r.column("PORC")]),
                               cellText(row[r.column("NUMERO")])}
                       .join(u' ');
        return out;
    }
    // Credits less debits of the account and third party in the third-party ledger of the book.
    Money ledger(const QString &libro, const QString &cuenta, const QString &nit, const QString &desde,
                 const QString &hasta)
    {
        // :C and :N are passed as both bounds, limiting the ledger to one account and one third
        // party. The '0' to 'ZZ' pairs are the widest values for the remaining ranges, and rows
        // whose ID is null are skipped.
        const db::QueryResult r = book.db().select(
            "select sum(CREDITO) - sum(DEBITO) from AUXILIAR_TERCERO_LIBRO(:L, :C, :C, :N, :N, :D, :H, '0', 'ZZ', '0', "
            "'ZZ', 'N') where ID is not null",
            {{"L", libro}, {"C", cuenta}, {"N", nit}, {"D", desde}, {"H", hasta}});
        // An empty result yields a default Money through value().
        return r.rows.value(0).value(0).value<Money>();
    }
    Membrete membrete() const
    {
        return {"Tostadora Andina SAS", "900123456", "Calle 100 # 10-20", "Bogotá", "Laura Gómez", "Contadora", "AUXILIAR"};
    }
    // The path of auxiliares.rav within the book's installation.
    QString project() { return report::projectPath(book.s->dm.installation(), QStringLiteral("auxiliares.rav")); }

private slots:
    void initTestCase()
    {
        book.setUp();
        book.postBook();
    }

    void periods_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<int>("periodo");
        QTest::addColumn<int>("count");
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        // periodo is zero-based: of six bimonthly periods, index 2 is May to June.
        QTest::newRow("ICA bimonthly, 3rd") << int(TipoCertificado::Ica) << "BIMESTRAL" << 2 << 6 << QDate(2024, 5, 1)
                                            << QDate(2024, 6, 30);
        QTest::newRow("VAT four-monthly, last") << int(TipoCertificado::Iva) << "CUATRIMESTRAL" << 2 << 3
                                                << QDate(2024, 9, 1) << QDate(2024, 12, 31);
        // Index 1 of twelve is February, which ends on the 29th because 2024 is a leap year.
        QTest::newRow("ICA monthly, February") << int(TipoCertificado::Ica) << "MENSUAL" << 1 << 12 << QDate(2024, 2, 1)
                                               << QDate(2024, 2, 29);
        // Index 5 is the last of six periods, November to December.
        QTest::newRow("VAT bimonthly, last") << int(TipoCertificado::Iva) << "BIMESTRAL" << 5 << 6 << QDate(2024, 11, 1)
                                             << QDate(2024, 12, 31);
        // A key that is not valid for the type gives no periods and the whole year, whatever the
        // index.
        QTest::newRow("VAT with an ICA value") << int(TipoCertificado::Iva) << "MENSUAL" << 3 << 0 << QDate(2024, 1, 1)
                                               << QDate(2024, 12, 31);
        QTest::newRow("ICA with a VAT value") << int(TipoCertificado::Ica) << "CUATRIMESTRAL" << 1 << 0
                                              << QDate(2024, 1, 1) << QDate(2024, 12, 31);
        QTest::newRow("ICA annual") << int(TipoCertificado::Ica) << "ANUAL" << 0 << 0 << QDate(2024, 1, 1)
                                    << QDate(2024, 12, 31);
        // Income tax is annual regardless of the key.
        QTest::newRow("income tax ignores keys") << int(TipoCertificado::Fuente) << "BIMESTRAL" << 2 << 0
                                                 << QDate(2024, 1, 1) << QDate(2024, 12, 31);
    }
    void periods()
    {
        QFETCH(int, tipo);
        QFETCH(QString, clave);
        QFETCH(int, periodo);
        QFETCH(int, count);
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        // periodicidad combines the type and the key, periodos lists that periodicity's periods,
        // and fechasPeriodo gives the first and last day of one period.
        const Periodicidad p = periodicidad(TipoCertificado(tipo), clave);
        QCOMPARE(periodos(p).size(), count);
        const auto d = fechasPeriodo(p, 2024, periodo);
        QCOMPARE(d.first, desde);
        QCOMPARE(d.second, hasta);
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("nit");
        QTest::addColumn<QString>("clean");
        QTest::newRow("plain") << "800100200" << "800100200";
        // Each character that cannot appear in a file name becomes a single underscore, while
        // non-ASCII letters are kept.
        QTest::newRow("slash") << "80/123" << "80_123";
        QTest::newRow("backslash and colon") << "C:\\x" << "C__x";
        QTest::newRow("accents stay") << QString::fromUtf8("ÑU-7") << QString::fromUtf8("ÑU-7");
        // A leading dot is replaced so the name cannot be hidden. In "../x" the leading dot and
        // the slash are replaced, giving "_._x".
        QTest::newRow("leading dot") << ".oculto" << "_oculto";
        QTest::newRow("parent") << "../x" << "_._x";
        QTest::newRow("refused by Windows") << "a<b>c\"d|e?f*g" << "a_b_c_d_e_f_g";
        // QChar(9) is a tab, a control character, so it is replaced.
        QTest::newRow("control") << QString("a") + QChar(9) + "b" << "a_b";
    }
    void fileNames()
    {
        QFETCH(QString, nit);
        QFETCH(QString, clean);
        QCOMPARE(nitEnArchivo(nit), clean);
    }

    void namesNeverCollideNorLeaveTheFolder()
    {
        QTemporaryDir dir;
        NombresArchivo n(dir.path(), TipoCertificado::Iva);
        // All three NITs clean to 80_123, so the second and third requests get " (2)" and " (3)"
        // in the order they were made.
        const QString a = n.siguiente("80/123"), b = n.siguiente("80_123"), c = n.siguiente("80:123");
        QCOMPARE(QFileInfo(a).fileName(), QString("Certificado retencion de IVA 80_123.PDF"));
        QCOMPARE(QFileInfo(b).fileName(), QString("Certificado retencion de IVA 80_123 (2).PDF"));
        QCOMPARE(QFileInfo(c).fileName(), QString("Certificado retencion de IVA 80_123 (3).PDF"));
        // Even traversal and absolute NITs produce paths directly inside the folder.
        for (const QString &path : {a, b, c, n.siguiente("../../etc/x"), n.siguiente("/abs")})
            QCOMPARE(QFileInfo(path).absolutePath(), QDir(dir.path()).absolutePath());
    }

    void usableFolders()
    {
        QTemporaryDir dir;
        QVERIFY(carpetaUsable(dir.path()));
        QVERIFY(!carpetaUsable(dir.filePath("no_existe")));
        QVERIFY(!carpetaUsable(QString()));
        QVERIFY(!carpetaUsable("Certificados")); // relative: the working folder
        // A drive path that does not exist here is refused like any other missing folder.
        QVERIFY(!carpetaUsable("C:\\Certificados"));
        // The root exists but is still refused.
        QVERIFY(!carpetaUsable(QDir::rootPath()));
        QFile file(dir.filePath("archivo"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // A path that names a file is not accepted as a folder.
        QVERIFY(!carpetaUsable(file.fileName()));
    }

    // Each row is its account and third party's ledger; the tax office and the next year never
    // appear; numbering follows the third parties' order.
    void certificatesEqualTheLedger()
    {
        PedidoCertificados p = anual();
        p.numerar = true;
        p.numeroInicial = 15;
        // With numbering from 15, both rows of 800100200 carry 15 and the next third party gets
        // 16, so numbers are assigned per third party. PORC is the withholding over the base, for
        // example 12000 / 300000 = 4.00.
        QCOMPARE(filas(p), (QStringList{"800100200 236525 300000.00 12000.00 4.00 15",
                                        "800100200 236540 800000.00 20000.00 2.50 15",
                                        "900300400 236525 3000000.00 120000.00 4.00 16"}));
        const db::QueryResult r = lea_certificados(book.db(), p);
        // Each row's withholding must equal the balance in ledger "C" for its account and NIT over
        // 2024.
        for (const db::Row &row : r.rows)
            QCOMPARE(row[r.column("RETENCION")].value<Money>(),
                     ledger("C", cellText(row[r.column("CODCUENTA")]), cellText(row[r.column("NIT")]), "20240101", "20241231"));
        const db::Row &first = r.rows.first();
        QCOMPARE(cellText(first[r.column("NOMBRE")]), QString("Proveedor Uno SAS"));
        QCOMPARE(cellText(first[r.column("DV")]), QString("7"));
        QCOMPARE(cellText(first[r.column("FECHAEXP")]), QString("2025/03/15"));
        QCOMPARE(cellText(first[r.column("ADMINISTRACION")]), QString::fromUtf8("Bogotá"));
        // PAGADO is the base less the withholding: 300000 − 12000 = 288000.
        QCOMPARE(cellText(first[r.column("PAGADO")]), QString("288000.00"));
        QCOMPARE(cellText(first[r.column("BASEIVA")]), QString("300000.00"));
    }

    void rangesNarrowTheRows_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QStringList>("rows");
        // Restricting to centre 01 keeps only 2000000 of 900300400's base of 3000000.
        QTest::newRow("centre 01") << "centre" << QStringList{"800100200 236525 300000.00 12000.00 4.00 0",
                                                              "800100200 236540 800000.00 20000.00 2.50 0",
                                                              "900300400 236525 2000000.00 80000.00 4.00 0"};
        // Ending in May drops 800100200's row for 236525.
        QTest::newRow("first half") << "half" << QStringList{"800100200 236540 800000.00 20000.00 2.50 0",
                                                             "900300400 236525 3000000.00 120000.00 4.00 0"};
        QTest::newRow("one third party") << "nit" << QStringList{"900300400 236525 3000000.00 120000.00 4.00 0"};
        QTest::newRow("one account") << "account" << QStringList{"800100200 236540 800000.00 20000.00 2.50 0"};
        // anual(2025) reads only 2025, where 800100200 has movement only on 236540.
        QTest::newRow("next year") << "2025" << QStringList{"800100200 236540 400000.00 10000.00 2.50 0"};
        QTest::newRow("tax office only") << "dian" << QStringList{};
    }
    void rangesNarrowTheRows()
    {
        QFETCH(QString, what);
        QFETCH(QStringList, rows);
        PedidoCertificados p = anual(what == "2025" ? 2025 : 2024);
        if (what == "centre")
            p.centDesde = p.centHasta = "01";
        if (what == "half")
            p.hasta = QDate(2024, 5, 31);
        if (what == "nit")
            p.nitDesde = p.nitHasta = CertBook::kDos;
        if (what == "account")
            p.ctaDesde = p.ctaHasta = "236540";
        if (what == "dian")
            p.nitDesde = p.nitHasta = CertBook::kDian;
        QCOMPARE(filas(p), rows);
    }

    // Base accounts replace the lines' bases: "D" its debits, "N" by the account's nature.
    void baseAccountsGiveTheBase()
    {
        auto owner = book.inst->installer().openCompany("EMPRESA");
        // Account 236540 takes its base from the debits of 152405, and 236525 takes its base from
        // 5135 by that account's nature.
        owner->exec("insert into CONFIGURA_CERTRETE (CFCR_CUENTA, CFCR_ITEM, CFCR_CTABASE, CFCR_BASE) "
                    "values ('236540', 0, '152405', 'D')");
        owner->exec("insert into CONFIGURA_CERTRETE (CFCR_CUENTA, CFCR_ITEM, CFCR_CTABASE, CFCR_BASE) "
                    "values ('236525', 0, '5135', 'N')");
        const QStringList rows = filas(anual());
        // The rows are deleted before the comparison, so a failed comparison does not leave them
        // behind for later slots.
        owner->exec("delete from CONFIGURA_CERTRETE");
        // 236540's base becomes 1000000, taken from 152405, instead of the lines' 800000. The
        // bases on 236525 stay at 300000 and 3000000.
        QCOMPARE(rows, (QStringList{"800100200 236525 300000.00 12000.00 4.00 0",
                                    "800100200 236540 1000000.00 20000.00 2.50 0",
                                    "900300400 236525 3000000.00 120000.00 4.00 0"}));
    }

    void niifReadsTheNiifLines()
    {
        PedidoCertificados p = anual();
        p.niif = true;
        // The NIIF lines differ from the local ones: 800100200 shows only 236540, at 960000 and
        // 24000, and 900300400's base is 2000000.
        QCOMPARE(filas(p), (QStringList{"800100200 236540 960000.00 24000.00 2.50 0",
                                        "900300400 236525 2000000.00 80000.00 4.00 0"}));
        // The NIIF ledger "N" gives the same 24000 as the row.
        QCOMPARE(ledger("N", "236540", CertBook::kUno, "20240101", "20241231"), Money::fromInteger(24000));
    }

    // Three third parties from number 15, the second without data: files 15 and 17, each with
    // its own NIT, name and figures only.
    void oneFilePerThirdParty()
    {
        QTemporaryDir dir;
        PedidoCertificados p = anual();
        p.nitDesde = CertBook::kUno;
        p.nitHasta = CertBook::kDos;
        p.numerar = true;
        p.numeroInicial = 15;
        QStringList seen;
        // The callback is called for each third party in order, including kVacio, which has no
        // data, and returning true lets generation continue.
        const ResultadoArchivos r = genere_archivos(book.db(), book.s->prompter, project(), dir.path(), p, membrete(),
                                                    [&](const QString &nit) {
                                                        seen << nit;
                                                        return true;
                                                    });
        QCOMPARE(seen, (QStringList{CertBook::kUno, CertBook::kVacio, CertBook::kDos}));
        // The three third parties starting at 15 use 15, 16 and 17, so the next number is 18 even
        // though 16 wrote no file.
        QCOMPARE(r.siguienteNumero, 18);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 (QStringList{"Certificado retencion en la fuente 800100200.PDF",
                              "Certificado retencion en la fuente 900300400.PDF"}));
        const QString uno = pdfText(dir.filePath("Certificado retencion en la fuente 800100200.PDF"));
        const QString dos = pdfText(dir.filePath("Certificado retencion en la fuente 900300400.PDF"));
        QVERIFY2(uno.contains("Proveedor Uno SAS") && uno.contains("800100200"), qPrintable(uno));
        // 32.000,00 is the sum of both withholdings, 12000 + 20000. The PDF writes thousands with
        // dots and decimals with a comma.
        for (const char *figure : {"800.000,00", "20.000,00", "300.000,00", "12.000,00", "32.000,00"})
            QVERIFY2(uno.contains(figure), figure);
        // \b keeps 15 from matching inside a longer number such as 150.
        QVERIFY(uno.contains(QRegularExpression("No\\.\\s+15\\b")));
        QVERIFY(dos.contains(QRegularExpression("No\\.\\s+17\\b")));
        QVERIFY(dos.contains("Servicios Dos SA") && dos.contains("3.000.000,00") && dos.contains("120.000,00"));
        for (const QString &other : {QString("900300400"), QString("Servicios Dos"), CertBook::kVacio, CertBook::kDian})
            QVERIFY2(!uno.contains(other), qPrintable(other));
        for (const QString &other : {QString("800100200"), QString("Proveedor Uno"), CertBook::kVacio})
            QVERIFY2(!dos.contains(other), qPrintable(other));
        QVERIFY(uno.contains("Laura Gómez") && uno.contains("Contadora") && uno.contains("2025/03/15"));
    }

    void stoppingAndMissingFoldersWriteNothingMore()
    {
        QTemporaryDir dir;
        PedidoCertificados p = anual();
        // A folder that does not exist is neither created nor written to.
        const ResultadoArchivos none = genere_archivos(book.db(), book.s->prompter, project(), dir.filePath("falta"), p,
                                                       membrete());
        QVERIFY(none.archivos.isEmpty());
        QVERIFY(!QFileInfo::exists(dir.filePath("falta")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        const ResultadoArchivos stopped = genere_archivos(book.db(), book.s->prompter, project(), dir.path(), p,
                                                          membrete(), [](const QString &nit) { return nit < "9"; });
        QVERIFY(stopped.detenido);
        QCOMPARE(stopped.archivos.size(), 1);
    }

    // NITs that clean alike get a file each, all inside the folder, accents kept.
    void awkwardNits()
    {
        QTemporaryDir dir;
        const QStringList nits = {"80/123", QString::fromUtf8("ÑU-7"), "80_123"};
        for (const QString &nit : nits) {
            book.addThirdParty(nit, "Tercero " + nit);
            // The 100000 debit equals 4000 withheld on 236525 plus 96000 on 220505, so each
            // voucher balances.
            book.voucher("20240701", {cd("513525", "100000", nit), wh(cc("236525", "4000", nit), "100000", "4"),
                                      cc("220505", "96000", nit)});
        }
        PedidoCertificados p = anual();
        p.nitDesde = "8";
        p.nitHasta = QString::fromUtf8("ÑZ");
        const ResultadoArchivos r = genere_archivos(book.db(), book.s->prompter, project(), dir.path(), p, membrete());
        QStringList files = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QVERIFY2(files.contains("Certificado retencion en la fuente 80_123.PDF") &&
                     files.contains("Certificado retencion en la fuente 80_123 (2).PDF") &&
                     files.contains(QString::fromUtf8("Certificado retencion en la fuente ÑU-7.PDF")),
                 qPrintable(files.join(" | ")));
        // Every written file is reported in archivos, and nothing else appears in the folder.
        QCOMPARE(r.archivos.size(), files.size());
        for (const QString &path : r.archivos)
            QCOMPARE(QFileInfo(path).absolutePath(), QDir(dir.path()).absolutePath());
        // The slashed NIT is in the first of the pair; the other one in " (2)".
        QVERIFY(pdfText(dir.filePath("Certificado retencion en la fuente 80_123.PDF")).contains("80/123"));
        QVERIFY(pdfText(dir.filePath("Certificado retencion en la fuente 80_123 (2).PDF")).contains("Tercero 80_123"));
    }

    // Printed in one batch, every third party starts a page: no page shows two NITs.
    void batchPagesHoldOneThirdParty()
    {
        QTemporaryDir dir;
        PedidoCertificados p = anual();
        p.nitDesde = CertBook::kUno; // real NITs as bounds: the title must not print them
        p.nitHasta = CertBook::kDos;
        report::ReportRunner runner(book.s->prompter);
        prepare_certificado(runner, project(), p, membrete(), lea_certificados(book.db(), p));
        const QString path = dir.filePath("lote.pdf");
        QVERIFY(runner.exportTo(path, report::FileFormat::Pdf));
        const QStringList pages = pdfPages(path);
        // The range holds more than one third party, so there must be at least two pages.
        QVERIFY(pages.size() >= 2);
        const QStringList all = {CertBook::kUno, CertBook::kDos, "80/123", "80_123", QString::fromUtf8("ÑU-7")};
        QStringList found;
        for (const QString &page : pages) {
            QStringList here;
            for (const QString &nit : all)
                if (page.contains(QRegularExpression("\\b" + QRegularExpression::escape(nit) + "\\b")))
                    here << nit;
            QVERIFY2(here.size() <= 1, qPrintable(here.join(", ")));
            found << here;
        }
        // Each page holds at most one NIT, so a total equal to the page count means every page
        // names exactly one of them.
        QCOMPARE(found.size(), pages.size());
    }
};

QTEST_MAIN(TestCertificados)
#include "tst_certificados.moc"
