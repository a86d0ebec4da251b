/*
 * Checks that report projects load, refuse bad layouts with a message saying where and what,
 * inherit their defaults, and let screens reach their components by name. The installed projects
 * and the test project libro.rav are opened through a ReportRunner driven by a ScriptedPrompter.
 * Malformed JSON goes straight to parseProject, and fragments of the ReportError message it throws
 * are matched. Each *_data slot builds the table its test fetches, and the row name labels a
 * failure. The component tests select a report before asking for its page, bands or texts.
 */
#include <algorithm>
#include "app/core/installation.h"
#include "app/report/projectfile.h"
#include "app/report/reporterror.h"
#include "ledger.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace kontavo;
using namespace kontavo::report;
using namespace kontavo::report::testing;

namespace {

// A project around one report whose bands are given, for the malformed-layout table.
QByteArray projectWith(const QByteArray &bands, const QByteArray &reportExtra = {})
{
    // reportExtra is spliced in just before "bands", so any piece it carries must end in a comma,
    // as in "\"page\":{...},". bands is the inner list text, so an empty value gives a report with
    // no bands. Format, version, name R and connection C are fixed, so only the piece under test
    // can be wrong.
    return "{\"format\":\"kontavo-informes\",\"version\":1,\"reports\":[{\"name\":\"R\",\"connection\":\"C\"," +
           reportExtra + "\"bands\":[" + bands + "]}]}";
}

// Returns the message of the ReportError that parseProject throws, or an empty string when the
// project parses. Other exception types are not caught here. The file name prueba.rav is what the
// "not json" row expects to find in the message.
QString errorOf(const QByteArray &json)
{
    try {
        parseProject(json, QStringLiteral("prueba.rav"));
    } catch (const ReportError &e) {
        return e.message();
    }
    return QString();
}

} // namespace

class TestReportProject : public QObject
{
    Q_OBJECT

private slots:
    // One row per project in the installation's projects folder, named after the file so a failure
    // names the project.
    void installedProjectsLoad_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *name : {"auxiliares.rav", "balances.rav", "resultados.rav", "estados.rav", "catalogos.rav",
                                 "comprobantes.rav"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void installedProjectsLoad()
    {
        QFETCH(QString, file);
        const QString path = QDir(projectsFolder()).filePath(file);
        // The path is the failure text, so a missing file shows where it was looked for.
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        ScriptedPrompter prompter;
        ReportRunner runner(prompter);
        runner.open(path);
        QVERIFY(runner.isOpen());
        QVERIFY(!runner.project().description.isEmpty());
        // Every report names its page after itself or after the report of its family whose page
        // it shares (the ledger variants print on "cuentas.Page1"), as screens address it.
        const auto &reports = runner.project().reports;
        for (const Report &r : reports) {
            // A report passes when its page name matches "<some report's name>.Page1" under
            // sameName. For example, a ledger variant whose page is "cuentas.Page1" passes because
            // a report named cuentas exists in the same project.
            const bool named = std::any_of(reports.begin(), reports.end(), [&r](const Report &owner) {
                return sameName(r.page.name, owner.name + QStringLiteral(".Page1"));
            });
            QVERIFY2(named, qPrintable(r.name + QStringLiteral(": ") + r.page.name));
        }
    }

    void missingProjectNamesThePath()
    {
        QTemporaryDir dir;
        // projectPath places the file under contabilidad/Reportes in the installation folder. The
        // temporary folder is empty, so open has nothing to read.
        const QString path = projectPath(Installation(dir.path()), QStringLiteral("auxiliares.rav"));
        QCOMPARE(path, dir.filePath(QStringLiteral("contabilidad/Reportes/auxiliares.rav")));
        ScriptedPrompter prompter;
        ReportRunner runner(prompter);
        try {
            runner.open(path);
            QFAIL("a missing project must stop the run");
        } catch (const ReportError &e) {
            // The message must carry the absolute path, so the user sees which file is missing.
            QVERIFY2(e.message().contains(QFileInfo(path).absoluteFilePath()), qPrintable(e.message()));
        }
        // A failed open leaves the runner closed and has asked the prompter nothing.
        QVERIFY(!runner.isOpen());
        QVERIFY(prompter.log.isEmpty());
    }

    // Each broken layout is refused when the project opens, with where and what.
    void malformedProjectsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("mentions");

        // The detail band is left open at its items list. Each row appends one or two items and
        // closes with "]}", which gives projectWith a complete band.
        const QByteArray detail = "{\"name\":\"d\",\"kind\":\"detail\",\"height\":5,\"items\":[";
        // The doubled comma sits on the third line of this text, hence "línea 3" next to the file
        // name.
        QTest::newRow("not json") << QByteArray("{\n\"format\": \"kontavo-informes\",\n\"version\": 1,,\n}")
                                  << QStringList{"prueba.rav", "línea 3"};
        QTest::newRow("other format") << QByteArray("{\"format\":\"otro\",\"version\":1}")
                                      << QStringList{"kontavo-informes"};
        QTest::newRow("newer version") << QByteArray("{\"format\":\"kontavo-informes\",\"version\":2}")
                                       << QStringList{"versión"};
        // Each mention is a fragment the message must contain. The report, band and item names
        // locate the fault, and the last fragment names the offending key.
        QTest::newRow("unknown key") << projectWith(detail + "{\"name\":\"t\",\"text\":\"x\",\"colour\":1}]}")
                                     << QStringList{"informe \"R\"", "banda \"d\"", "elemento \"t\"", "colour"};
        QTest::newRow("two contents") << projectWith(detail + "{\"name\":\"t\",\"text\":\"x\",\"field\":\"A\"}]}")
                                      << QStringList{"\"text\"", "\"field\""};
        QTest::newRow("no content") << projectWith(detail + "{\"name\":\"t\",\"x\":1}]}")
                                    << QStringList{"elemento \"t\"", "falta"};
        // y 3 plus height 4 reaches 7, past the band's height of 5.
        QTest::newRow("below its band") << projectWith(detail + "{\"name\":\"t\",\"text\":\"x\",\"y\":3,\"height\":4}]}")
                                        << QStringList{"elemento \"t\"", "altura de la banda"};
        // x 150 plus width 80 reaches 230, which the row expects to fall outside the default
        // page's printable width.
        QTest::newRow("beyond the page") << projectWith(detail + "{\"name\":\"t\",\"text\":\"x\",\"x\":150,\"width\":80}]}")
                                         << QStringList{"elemento \"t\"", "ancho imprimible"};
        QTest::newRow("unknown kind") << projectWith("{\"name\":\"b\",\"kind\":\"middle\",\"height\":5}")
                                      << QStringList{"banda \"b\"", "kind", "groupHeader"};
        QTest::newRow("group without key") << projectWith("{\"name\":\"g\",\"kind\":\"groupHeader\",\"height\":5}")
                                           << QStringList{"banda \"g\"", "group"};
        QTest::newRow("group sum outside a group")
            << projectWith(detail + "{\"name\":\"s\",\"sum\":\"A\",\"scope\":\"group\"}]}")
            << QStringList{"elemento \"s\"", "grupo"};
        // "d" and "D" differ only in case, yet the second is refused, so band names clash
        // regardless of case.
        QTest::newRow("repeated band") << projectWith("{\"name\":\"d\",\"kind\":\"detail\",\"height\":5},"
                                                      "{\"name\":\"D\",\"kind\":\"summary\",\"height\":5}")
                                       << QStringList{"banda \"D\"", "repetida"};
        // The same case-blind clash applies to items: "T" repeats "t".
        QTest::newRow("repeated item")
            << projectWith(detail + "{\"name\":\"t\",\"text\":\"x\"},{\"name\":\"T\",\"text\":\"y\"}]}")
            << QStringList{"\"T\"", "repetido"};
        // No bands at all; the extra piece gives the report a page size that is not known.
        QTest::newRow("unknown paper") << projectWith("", "\"page\":{\"size\":\"Oficio9\"},")
                                       << QStringList{"page", "Oficio9"};
        // Left and right margins of 110 each add up to 220, which must leave the page nothing to
        // print on.
        QTest::newRow("margins eat the page")
            << projectWith("", "\"page\":{\"margins\":{\"left\":110,\"right\":110}},") << QStringList{"márgenes"};
        // Written out whole because projectWith always supplies a connection.
        QTest::newRow("no connection")
            << QByteArray("{\"format\":\"kontavo-informes\",\"version\":1,\"reports\":[{\"name\":\"R\"}]}")
            << QStringList{"informe \"R\"", "connection"};
        // A sum item holds an amount, so a date format is refused and the message names the kind
        // "amount".
        QTest::newRow("amount shown as date") << projectWith(detail + "{\"name\":\"s\",\"sum\":\"A\",\"format\":\"date\"}]}")
                                              << QStringList{"elemento \"s\"", "amount"};
    }

    void malformedProjectsAreRefused()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, mentions);
        const QString message = errorOf(json);
        // An empty message means parseProject returned normally. On a mismatch, the whole message
        // is printed next to the missing fragment.
        QVERIFY2(!message.isEmpty(), "the project was accepted");
        for (const QString &m : mentions)
            QVERIFY2(message.contains(m), qPrintable(message + QStringLiteral(" / ") + m));
    }

    void reportDefaultsComeFromTheProject()
    {
        // The project defaults give Legal, landscape, a left margin of 20 and a font. The report
        // overrides only the top margin, the band adds bold, and item b changes only its size.
        const Project p = parseProject(
            "{\"format\":\"kontavo-informes\",\"version\":1,"
            "\"defaults\":{\"page\":{\"size\":\"Legal\",\"orientation\":\"landscape\",\"margins\":{\"left\":20}},"
            "\"font\":{\"family\":\"DejaVu Serif\",\"size\":9}},"
            "\"reports\":[{\"name\":\"Uno\",\"connection\":\"C\",\"page\":{\"margins\":{\"top\":5}},\"bands\":["
            "{\"name\":\"d\",\"kind\":\"detail\",\"height\":5,\"font\":{\"bold\":true},\"items\":["
            "{\"name\":\"a\",\"text\":\"x\"},{\"name\":\"b\",\"text\":\"y\",\"font\":{\"size\":12}}]}]}]}",
            QStringLiteral("prueba.rav"));
        const Report &r = p.reports.front();
        // The page takes its name from the report plus ".Page1".
        QCOMPARE(r.page.name, QStringLiteral("Uno.Page1"));
        QVERIFY(r.page.landscape);
        // Landscape lays Legal's 14-inch side across the page: 14 × 25.4 = 355.6 mm.
        QCOMPARE(r.page.width(), 355.6);
        QCOMPARE(r.page.marginLeft, 20.0);
        // The report's top margin joins the default left margin rather than replacing the whole
        // margins object, so defaults merge key by key.
        QCOMPARE(r.page.marginTop, 5.0);
        const Item &a = r.bands.front().items.at(0), &b = r.bands.front().items.at(1);
        QCOMPARE(a.font.family, QStringLiteral("DejaVu Serif"));
        // Bold set on the band reaches both items. The size of 12 set on b overrides only b, so a
        // keeps the default 9.
        QVERIFY(a.font.bold && b.font.bold);
        QCOMPARE(a.font.size, 9.0);
        QCOMPARE(b.font.size, 12.0);
        // An item without a width runs to the right edge, without a height to the band's foot.
        QCOMPARE(a.width, r.page.printableWidth());
        // With no height of its own, a is as tall as its band, 5.
        QCOMPARE(a.height, 5.0);
    }

    // Screens name the page, bands and texts in any case ("cuentas.Page1", "terceroS.Page1").
    void componentsAreFoundByNameInAnyCase()
    {
        ScriptedPrompter prompter;
        ReportRunner runner(prompter);
        runner.open(testData(QStringLiteral("libro.rav")));
        runner.selectReport(QStringLiteral("auxiliar"));
        // The report and the page are both named in a different case from the project's, and both
        // are still found.
        PageAdjuster page = runner.page(QStringLiteral("auxiliaR.Page1"));
        page.band(QStringLiteral("CUENTA")).setGroupKey(QStringLiteral("NIT"));
        // The band changed through the adjuster is the one held by the runner's selected report.
        QCOMPARE(runner.report().findBand(QStringLiteral("cuenta"))->groupKey, QStringLiteral("NIT"));
        page.text(QStringLiteral("text1")).setCaption(QStringLiteral("Otro"));
        QCOMPARE(runner.report().findItem(QStringLiteral("Text1"))->caption, QStringLiteral("Otro"));

        // Selecting again starts from the project as it was read.
        runner.selectReport(QStringLiteral("Auxiliar"));
        // CUENTA is libro.rav's own key for this band, so the NIT set above was dropped when the
        // report was selected again.
        QCOMPARE(runner.report().findBand(QStringLiteral("cuenta"))->groupKey, QStringLiteral("CUENTA"));
    }

    void unknownComponentsAreErrors_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("mention");
        // Each row names the step that must throw and the name its message must contain.
        QTest::newRow("report") << "report" << "Inexistente";
        QTest::newRow("page") << "page" << "Auxiliar.Page2";
        QTest::newRow("band") << "band" << "bandafantasma";
        QTest::newRow("text") << "text" << "Text99";
        // Setting a caption on Cuenta, which the row calls a field, must throw. The same goes for
        // clearing the data field of text Text1 and setting a group key on the detail band.
        QTest::newRow("caption of a field") << "caption" << "Cuenta";
        QTest::newRow("data of a text") << "clear" << "Text1";
        QTest::newRow("group key of a detail") << "key" << "detalle";
    }

    void unknownComponentsAreErrors()
    {
        QFETCH(QString, what);
        QFETCH(QString, mention);
        ScriptedPrompter prompter;
        ReportRunner runner(prompter);
        runner.open(testData(QStringLiteral("libro.rav")));
        runner.selectReport(QStringLiteral("Auxiliar"));
        try {
            // Only the "page" row opens a wrong page name here. The other rows open Auxiliar.Page1
            // and fail in the step chosen below.
            PageAdjuster page = runner.page(what == QLatin1String("page") ? mention : QStringLiteral("Auxiliar.Page1"));
            if (what == QLatin1String("report"))
                runner.selectReport(mention);
            else if (what == QLatin1String("band"))
                page.band(mention);
            else if (what == QLatin1String("text"))
                page.text(mention);
            else if (what == QLatin1String("caption"))
                page.text(mention).setCaption(QStringLiteral("x"));
            else if (what == QLatin1String("clear"))
                page.text(mention).clearDataField();
            else if (what == QLatin1String("key"))
                page.band(mention).setGroupKey(QStringLiteral("NIT"));
            // Reached only when no step threw.
            QFAIL("no error");
        } catch (const ReportError &e) {
            QVERIFY2(e.message().contains(mention), qPrintable(e.message()));
        }
    }
};

QTEST_MAIN(TestReportProject)
#include "tst_reportproject.moc"
