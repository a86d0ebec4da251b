// The ledger runs as data (calls, bound values, orders, titles, reports, band keys) and the
// layouts of "auxiliares.rav" fed with rows of the procedures' columns.
#include "app/report/rowsource.h"
#include "app/report/runner.h"
#include "app/session/prompter.h"
#include "reports/screens/corridas.h"
#include "testinstallation.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace kontavo;
using namespace kontavo::reports;
using forms::RangeRun;
using forms::RangeValues;

namespace {

// Builds the range values that a ledger run reads: each pair maps a field name to its from and to
// bounds, each listed option is switched on, and the title is set as given, left empty by default.
RangeValues values(std::initializer_list<std::pair<QString, QPair<QString, QString>>> ranges,
                   std::initializer_list<QString> options = {}, const QString &title = QString())
{
    RangeValues v;
    for (const auto &r : ranges)
        v.ranges.insert(r.first, r.second);
    for (const QString &o : options)
        v.options.insert(o, true);
    v.title = title;
    return v;
}

// Account range shared by the tests; its lower bound "1105" comes back as ARG1 in the account
// ledger run.
const std::pair<QString, QPair<QString, QString>> kCuentas{campo::cuentas, {"1105", "1110"}};
// Date range shared by the tests; its upper bound "20241231" comes back as ARG4 in the account
// ledger run.
const std::pair<QString, QPair<QString, QString>> kFechas{campo::fechas, {"20240101", "20241231"}};

// Flattens the run's band keys into "band=key" words joined by spaces, so a band with an empty key
// reads "centro=" and a run with no band keys gives an empty string.
QString bands(const RangeRun &run)
{
    QStringList out;
    for (const forms::BandKey &b : run.bands)
        out << b.band + u'=' + b.key;
    return out.join(u' ');
}

// Parses a literal amount such as "350000.50" into Money; it is only used with the fixed amounts
// below, which are expected to parse.
Money m(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

// Rows of AUXILIAR_DESDE_HASTA for two accounts and two centres.
std::shared_ptr<report::MemoryRows> cuentaRows(const RangeRun &run)
{
    // The fields mirror the procedure's 29 columns in order, and every row built below must give
    // its values in that same order.
    db::QueryResult r;
    for (const char *name : {"CUENTA", "NOMCUENTA", "TIPOCOMP", "PREFIJO", "NUMERO", "FECHA", "CONCEPTO", "NIT", "DV", "TIPOID",
                             "NOMTERCERO", "CIUDAD", "REF", "CATEGORIA", "NOMCATEG", "BASE", "PORC", "DEBITO", "CREDITO",
                             "PROYECTO", "CENTRO", "TIPOREF", "IDREF", "SALDO", "INICIAL", "MANDANTE", "NOMMANDANTE", "ID", "SALDOCEN"}) {
        db::FieldInfo f;
        f.name = QString::fromLatin1(name);
        r.fields << f;
    }
    // Builds one movement row: BASE and PORC are zero Money, SALDO, INICIAL and SALDOCEN all carry
    // the block's opening balance, and ID is 1 in every row.
    auto row = [](const char *cta, const char *nom, const char *num, const char *fecha, const char *deb, const char *cre,
                  const char *proy, const char *cent, const char *inicial) {
        const QVariant z = QVariant::fromValue(Money());
        return db::Row{QString::fromLatin1(cta), QString::fromLatin1(nom), "CE", "0001", QString::fromLatin1(num),
                       QString::fromLatin1(fecha), "Pago proveedor", "900123456", "7", "31", "Suministros del Norte S.A.S.",
                       "Barranquilla", "FV-10", "", "", z, z, QVariant::fromValue(m(deb)), QVariant::fromValue(m(cre)),
                       QString::fromLatin1(proy), QString::fromLatin1(cent), 0, 0, QVariant::fromValue(m(inicial)),
                       QVariant::fromValue(m(inicial)), "", "", 1, QVariant::fromValue(m(inicial))};
    };
    // Two movements for 11050501 in centres 0001 and 0002 from an opening of 2,000,000, and one
    // credit of 1,250,000 for 11100501 from -50,000, so that account closes at -1,300,000.00 and
    // the credits add up to 1,600,000.50.
    r.rows = {row("11050501", "CAJA GENERAL", "000001", "20240105", "1500000", "0", "0001", "0001", "2000000"),
              row("11050501", "CAJA GENERAL", "000002", "20240210", "0", "350000.50", "0001", "0002", "2000000"),
              row("11100501", "BANCOLOMBIA CUENTA CORRIENTE", "000003", "20240301", "0", "1250000", "0001", "0001", "-50000")};
    // Appends the run's computed columns (SaldoF for the account ledger) to the fields and rows,
    // so the column list must be read only after this call.
    forms::addComputedColumns(r, run.computed);
    QStringList columns;
    for (const db::FieldInfo &f : r.fields)
        columns << f.name;
    return std::make_shared<report::MemoryRows>(columns, r.rows);
}

// Collects the distinct band names that put at least one item on any page, in order of first
// appearance.
QStringList printedBands(const report::Document &d)
{
    QStringList out;
    for (const report::DocumentPage &p : d.pages)
        for (const report::PlacedItem &i : p.items)
            if (!out.contains(i.band))
                out << i.band;
    return out;
}

// Joins the text of every placed item with newlines, so the checks can look for substrings
// anywhere in the document.
QString allText(const report::Document &d)
{
    QStringList out;
    for (const report::DocumentPage &p : d.pages)
        for (const report::PlacedItem &i : p.items)
            out << i.text;
    return out.join(u'\n');
}

} // namespace

// The tests share one installation and one company connection, both created once in initTestCase
// and used by every corrida call.
class TestCorridas : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Handed to each ReportRunner the tests create.
    ScriptedPrompter prompter;
    std::unique_ptr<testing::TestInstallation> inst;
    std::unique_ptr<db::Connection> cn;

    // Reads the run's "ARGn" parameter as a string, e.g. n = 1 reads "ARG1".
    QString arg(const RangeRun &run, int n) const { return run.params.value(QStringLiteral("ARG%1").arg(n)).toString(); }

    // The layouts are read from the source tree, at a path fixed when the test is compiled.
    QString project() const { return QStringLiteral(KONTAVO_SOURCE_DIR "/reports/auxiliares.rav"); }

private slots:
    void initTestCase()
    {
        testing::shutDownEngineAtExit();
        inst = std::make_unique<testing::TestInstallation>();
        // Opens the company "EMPRESA"; cn must be set before any test body runs, since each one
        // dereferences it.
        cn = inst->installer().openCompany("EMPRESA");
    }

    // Each row gives the options, the category bound, the expected start of the procedure call,
    // the text after its argument list, the report name and the flattened band keys.
    void theAccountLedgerCallsItsProcedureInTheAskedOrder_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("bandKeys");
        // The procedure gives the account order itself.
        QTest::newRow("plain") << QStringList() << "" << "AUXILIAR_DESDE_HASTA(" << ""
                               << "Cuentas" << "centro= totcentro= grupo=CUENTA total=CUENTA";
        // Ordering by centre moves the order into the SQL and leaves the run with no band keys at
        // all.
        QTest::newRow("niif, by centre") << QStringList{opcion::niif, opcion::porCentros} << ""
                                         << "AUXILIAR_DESDE_HASTA_NIIF(" << " order by PROYECTO,CENTRO,CUENTA,FECHA,PREFIJO,NUMERO"
                                         << "Cuentas" << "";
        // A category adds a where clause bound to :CATEGORIA and selects the "Categorias" report.
        QTest::newRow("category first") << QStringList{opcion::porCategoria, opcion::porCentros} << "01"
                                        << "AUXILIAR_DESDE_HASTA(" << " where CATEGORIA = :CATEGORIA order by CUENTA,CATEGORIA,FECHA,PREFIJO,NUMERO"
                                        << "Categorias" << "";
    }

    void theAccountLedgerCallsItsProcedureInTheAskedOrder()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, category);
        // Projects and centres span "" to "zz"; the category's lower bound is the row's value and
        // its upper bound stays empty.
        RangeValues v = values({kCuentas, kFechas, {campo::proyectos, {"", "zz"}}, {campo::centros, {"", "zz"}},
                                {campo::categoria, {category, ""}}});
        for (const QString &o : options)
            v.options.insert(o, true);
        ContextoCorrida c;
        c.cuentasConCentros = true;
        const RangeRun run = corrida(*cn, Auxiliar::Cuenta, v, c);
        QFETCH(QString, procedure);
        QVERIFY2(run.sql.startsWith("select * from " + procedure), qPrintable(run.sql));
        // Everything after the first ')' (the close of the procedure's argument list), so the
        // plain row expects an empty tail.
        QTEST(run.sql.mid(run.sql.indexOf(')') + 1), "tail");
        QTEST(run.report, "report");
        QTEST(bands(run), "bandKeys");
        // In all three rows the account ledger asks for the same single computed column.
        QCOMPARE(run.computed.size(), 1);
        QCOMPARE(run.computed[0].name, QStringLiteral("SaldoF"));
        QCOMPARE(arg(run, 1), QStringLiteral("1105"));
        QCOMPARE(arg(run, 4), QStringLiteral("20241231"));
        QCOMPARE(arg(run, 9), QStringLiteral("N"));
        // The account ledger joins its ranges with no separator between them, unlike the spaced
        // titles of the other ledgers below.
        QCOMPARE(run.title, QStringLiteral("Cuentas:1105...1110Fechas:20240101...20241231"));
        QCOMPARE(run.niifCaption, options.contains(opcion::niif) ? QStringLiteral("Auxiliar por cuenta NIIF") : QString());
        // Without the configuration key the ledger leaves the centres out.
        c.cuentasConCentros = false;
        // Only rows without a category check that the report drops to "Cuentassc".
        if (category.isEmpty())
            QCOMPARE(corrida(*cn, Auxiliar::Cuenta, v, c).report, QStringLiteral("Cuentassc"));
    }

    // The kind is stored as an int and cast back with Auxiliar(kind) in the test.
    void everyLedgerComposesItsTitleAndNamesItsReport_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("sqlTail");
        QTest::addColumn<QString>("exportName");
        QTest::newRow("third party") << int(Auxiliar::Tercero) << QStringList{opcion::niif}
                                     << "Cuentas:1105...1110 Terceros:0...ZZ Fechas:20240101...20241231" << "Terceros"
                                     << "Auxiliar por tercero NIIF" << "" << "RepAuxTerc";
        QTest::newRow("centre") << int(Auxiliar::Centro) << QStringList()
                                << "Cuentas:1105...1110 Proy:...zz Cent:...zz Fechas:20240101...20241231" << "Centros" << ""
                                << "" << "RepAuxCentro";
        // With descuadrados on, the summary report filters with a where clause on DEBITO <>
        // CREDITO.
        QTest::newRow("consecutive, summary, unbalanced")
            << int(Auxiliar::Consecutivos) << QStringList{opcion::descuadrados, opcion::niif}
            << "Tipos:CE...NC Prefijos:0...ZZ Números:0...ZZ" << "Conseccons" << "Consecutivo de Comprobantes Consolidado NIIF"
            << " where DEBITO <> CREDITO" << "RepCompConsec";
        // With detalle on, descuadrados adds nothing to the SQL, so the tail is empty.
        QTest::newRow("consecutive, detail ignores unbalanced")
            << int(Auxiliar::Consecutivos) << QStringList{opcion::descuadrados, opcion::detalle}
            << "Tipos:CE...NC Prefijos:0...ZZ Números:0...ZZ" << "Consecdetal" << "" << "" << "RepCompConsec";
        // The chronological summary always bounds the prefix and puts the unbalanced filter in
        // parentheses after it.
        QTest::newRow("chronological, summary, unbalanced")
            << int(Auxiliar::Cronologico) << QStringList{opcion::descuadrados}
            << "Tipos:CE...NC Fechas:20240101...20241231" << "Cronocons" << ""
            << " where PREFIJO >= :PREINI AND PREFIJO <= :PREFIN AND (DEBITO <> CREDITO)" << "RepCompCrono";
        // The journal title joins accounts and types with " - ".
        QTest::newRow("journal") << int(Auxiliar::Diario) << QStringList{opcion::detalle, opcion::niif}
                                 << "Cuentas:1105...1110 - Tipos:CE...NC" << "Comprodiadetal"
                                 << "Comprobantes de Diario Detallado NIIF" << "" << "RepCompDiar";
    }

    void everyLedgerComposesItsTitleAndNamesItsReport()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, options);
        // Supplies every range any of the ledgers reads; each ledger only puts its own ranges into
        // the title, as the expected titles show.
        RangeValues v = values({kCuentas, kFechas, {campo::terceros, {"0", "ZZ"}}, {campo::proyectos, {"", "zz"}},
                                {campo::centros, {"", "zz"}}, {campo::tipos, {"CE", "NC"}}, {campo::prefijos, {"0", "ZZ"}},
                                {campo::numeros, {"0", "ZZ"}}});
        for (const QString &o : options)
            v.options.insert(o, true);
        ContextoCorrida c;
        c.ano = "2024";
        // With periodo 12 the journal passes 13 as ARG2, as checked below.
        c.periodo = 12;
        const RangeRun run = corrida(*cn, Auxiliar(kind), v, c);
        QTEST(run.title, "title");
        QTEST(run.report, "report");
        QTEST(run.niifCaption, "caption");
        QTEST(run.sql.mid(run.sql.indexOf(')') + 1), "sqlTail");
        QTEST(run.exportName, "exportName");
        // A given title replaces the composed one, even when no ranges are given at all.
        QCOMPARE(corrida(*cn, Auxiliar(kind), values({}, {}, "Mi título"), c).title, QStringLiteral("Mi título"));
        if (Auxiliar(kind) == Auxiliar::Diario) {
            QCOMPARE(run.params.value("ARG2").toInt(), 13); // "Ajustes"
            QCOMPARE(arg(run, 3), QStringLiteral("N"));
        }
    }

    void theThirdPartyLedgerKeepsItsBandsWithoutCentres()
    {
        // A default context: the third-party ledger's band keys do not depend on
        // cuentasConCentros.
        const RangeRun run = corrida(*cn, Auxiliar::Tercero, values({kCuentas, kFechas}), {});
        // The account bands here use the lowercase key "cuenta", and both third-party bands group
        // on the CUENTANIT column.
        QCOMPARE(bands(run), QStringLiteral("centro= totcentro= grupo=cuenta total=cuenta tercero=CUENTANIT tottercero=CUENTANIT"));
        QVERIFY(!run.sql.contains("order by"));
        // Ordering by centre again clears the band keys and moves the whole order into the SQL.
        const RangeRun byCentre = corrida(*cn, Auxiliar::Tercero, values({kCuentas, kFechas}, {opcion::porCentros}), {});
        QVERIFY(byCentre.bands.isEmpty());
        QVERIFY(byCentre.sql.endsWith(" order by PROYECTO,CENTRO,CUENTA,NIT,FECHA,PREFIJO,NUMERO"));
        // The centre ledger blanks its third-party bands and adds no computed column.
        const RangeRun centre = corrida(*cn, Auxiliar::Centro, values({kCuentas}), {});
        QCOMPARE(bands(centre), QStringLiteral("tercero= totalter="));
        QVERIFY(centre.computed.isEmpty()); // SALDOF comes from the procedure
    }

    void theAccountLedgerPrintsItsBlocksWithTheirBalances_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("centreBands");
        QTest::addColumn<QString>("closing");
        // Each block runs from its own opening: 2,000,000 + 1,500,000 - 350,000.50 for the
        // account; by centre the second centre starts again from its opening.
        QTest::newRow("by account") << QStringList() << false << "3.149.999,50";
        QTest::newRow("by centre, niif") << QStringList{opcion::porCentros, opcion::niif} << true << "1.649.999,50";
    }

    void theAccountLedgerPrintsItsBlocksWithTheirBalances()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, centreBands);
        QFETCH(QString, closing);
        RangeValues v = values({kCuentas, kFechas});
        for (const QString &o : options)
            v.options.insert(o, true);
        ContextoCorrida c;
        c.cuentasConCentros = true;
        // The run is built with centres enabled so the centre bands can take effect when
        // porCentros is set.
        const RangeRun run = corrida(*cn, Auxiliar::Cuenta, v, c);
        report::ReportRunner runner(prompter);
        // prepareReport gets empty rows; the real data is bound on the next line.
        db::QueryResult none;
        forms::prepareReport(runner, project(), run, {"Distribuidora del Caribe S.A.S.", "Ana Auxiliar"}, none);
        // Binds the synthetic rows under the run's connection name, so the layout reads them
        // instead of the procedure.
        runner.bind(run.connection, cuentaRows(run)); // the rows of the procedure, bound again
        // An empty optional means the layout failed.
        const std::optional<report::Document> doc = runner.layout();
        QVERIFY(doc);
        const QStringList printed = printedBands(*doc);
        // The centre header and total bands print only in the row that orders by centre.
        QCOMPARE(printed.contains("centro"), centreBands);
        QCOMPARE(printed.contains("totcentro"), centreBands);
        QVERIFY(printed.contains("grupo") && printed.contains("total") && printed.contains("resumen"));
        const QString text = allText(*doc);
        QCOMPARE(text.contains("Auxiliar por cuenta NIIF"), options.contains(opcion::niif));
        QVERIFY(text.contains("Cuentas:1105...1110Fechas:20240101...20241231"));
        QVERIFY(text.contains("CAJA GENERAL"));
        QVERIFY2(text.contains(closing), qPrintable(text));
        // Closing of 11100501: -50,000 - 1,250,000.
        QVERIFY(text.contains("-1.300.000,00"));
        QVERIFY(text.contains("1.600.000,50")); // the credits of the report
    }

    // Each row names a report, the connection its layout reads from, and the columns of that
    // connection's procedure.
    void everyLedgerLayoutPrintsAPdf_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QStringList>("columns");
        // The column set shared by the consecutive and chronological reports.
        const QStringList listing{"ID", "TIPOCOMP", "PREFIJO", "NUMERO", "FECHA", "CUENTA", "NIT", "PROYECTO", "CENTRO", "CONCEPTO",
                                  "REF", "BASE", "PORC", "DEBITO", "CREDITO", "TIPOREF", "IDREF", "NOMTIPO", "MANDANTE", "NOMMANDANTE"};
        const QStringList journal{"CUENTA", "NOMCUENTA", "TIPOCOMP", "NOMCOMP", "PREFIJO", "NUMERO", "FECHA", "DEBITOS", "CREDITOS",
                                  "CONCEPTO", "REFER"};
        const QStringList third{"ID", "CUENTA", "NOMCUENTA", "TIPOCOMP", "PREFIJO", "NUMERO", "FECHA", "CONCEPTO", "NIT", "DV",
                                "NOMTERCERO", "CIUDAD", "REF", "BASE", "DEBITO", "CREDITO", "PROYECTO", "CENTRO", "SALDO",
                                "CUENTANIT", "SALDOFIN", "SALDOCTA", "SALDOCTAF", "SaldoF"};
        const QStringList centre{"ID", "CUENTA", "NOMCUENTA", "TIPOCOMP", "PREFIJO", "NUMERO", "FECHA", "CONCEPTO", "NIT", "TERCERO",
                                 "DEBITO", "CREDITO", "PROYECTO", "NOMPROY", "CENTRO", "NOMCENT", "CTAPROY", "CTAPROYCENT", "SALDO",
                                 "SALDOF"};
        QTest::newRow("Terceros") << "Terceros" << "RAuxiliarterc" << third;
        QTest::newRow("Centros") << "Centros" << "RAuxiliarcent" << centre;
        for (const char *r : {"Consecdetal", "Conseccons"})
            QTest::newRow(r) << r << "RConsecutivos" << listing;
        for (const char *r : {"Cronodetal", "Cronocons"})
            QTest::newRow(r) << r << "RCronologicos" << listing;
        for (const char *r : {"Comprodiadetal", "Comprodiacons"})
            QTest::newRow(r) << r << "RComprodia" << journal;
    }

    // Every report of the project lays out over rows of its procedure's columns, with its totals.
    void everyLedgerLayoutPrintsAPdf()
    {
        QFETCH(QString, report);
        QFETCH(QString, connection);
        QFETCH(QStringList, columns);
        // Sixty synthetic rows. DEBITO* columns get 1,000 times the row number and other money
        // columns 500, so the debits total 1,000 × (1 + … + 60) = 1,830,000. FECHA cycles through
        // days 01 to 28 of March 2024, IDs change every 3 rows, accounts every 20, and the rest
        // take the lowercase column name plus i / 10.
        auto rows = std::make_shared<report::MemoryRows>(columns);
        for (int i = 0; i < 60; ++i) {
            db::Row row;
            for (const QString &c : columns) {
                if (c.startsWith("DEBITO") || c.startsWith("CREDITO") || c.startsWith("SALDO") || c == "BASE" || c == "SaldoF")
                    row << QVariant::fromValue(Money::fromInteger(c.startsWith("DEBITO") ? 1000 * (i + 1) : 500));
                else if (c == "FECHA")
                    row << QStringLiteral("202403%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
                else if (c == "ID" || c == "TIPOREF" || c == "IDREF")
                    row << i / 3 + 1;
                else if (c == "CUENTA" || c == "CUENTANIT" || c == "CTAPROY" || c == "CTAPROYCENT")
                    row << QStringLiteral("1105%1").arg(i / 20);
                else
                    row << c.toLower() + QString::number(i / 10);
            }
            rows->append(row);
        }
        report::ReportRunner runner(prompter);
        // Opens the project, sets the company and title parameters, selects the report and binds
        // its rows, in that order, before exporting.
        runner.open(project());
        runner.setParameter("NomCia", "Distribuidora del Caribe S.A.S.");
        runner.setParameter("Titulo", "Prueba");
        runner.selectReport(report);
        runner.bind(connection, rows);
        const QString pdf = dir.filePath(report + ".pdf");
        QVERIFY(runner.exportTo(pdf, report::FileFormat::Pdf));
        QProcess p;
        // Runs the external pdftotext tool, which must be installed, with -layout to keep the page
        // layout and "-" to write the text to standard output.
        p.start("pdftotext", {"-layout", pdf, "-"});
        // waitForFinished returns false if the process fails to start or does not finish within
        // its default timeout.
        QVERIFY(p.waitForFinished());
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY(text.contains("Distribuidora del Caribe S.A.S."));
        QVERIFY2(text.contains("Total general"), qPrintable(text));
        QVERIFY(text.contains("1.830.000,00")); // the debits, 1,000 to 60,000
        // The page footer of the form "Página 1 de".
        QVERIFY(text.contains("Página 1 de"));
    }
};

// QTEST_MAIN generates main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestCorridas)
#include "tst_corridas.moc"
