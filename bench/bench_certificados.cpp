// One PDF withholding certificate per third party for a year of a book made by genbooks (its
// company "EMPRESA"): the register's third parties and the certificates of the whole range in
// one read, then each third party's file rendered alone. Prints the third parties, the files,
// the read time, the total and the median and slowest rendering per certificate. Exits
// non-zero when a third party withheld from has no file.
//   bench_certificados --folder DIR [--year YYYY] [--repeat R]
//   bench_certificados --vouchers N [--terceros T]      (runs genbooks into a temporary folder)
// The full run: genbooks --folder DIR --vouchers 24000 --terceros 6000, then --folder DIR.
#include "admin/installer.h"
#include "app/core/installation.h"
#include "app/report/runner.h"
#include "app/session/prompter.h"
#include "benchcompany.h"
#include "tax/model/archivos.h"

#include <QGuiApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

using namespace kontavo;
using namespace kontavo::bench;

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // fonts for the PDFs
    const QStringList args = app.arguments();
    QString folder;
    if (const int i = args.indexOf(QStringLiteral("--folder")); i >= 0 && i + 1 < args.size())
        folder = args.at(i + 1);
    const int year = argument(args, QStringLiteral("--year"), 2024);
    const int repeat = qMax(1, argument(args, QStringLiteral("--repeat"), 1));
    QTemporaryDir scratch;
    if (folder.isEmpty()) {
        folder = scratch.filePath(QStringLiteral("libros"));
        const QString genbooks = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("genbooks"));
        QProcess gen;
        gen.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        gen.start(genbooks, {QStringLiteral("--folder"), folder, QStringLiteral("--vouchers"), QString::number(argument(args, QStringLiteral("--vouchers"), 300)),
                             QStringLiteral("--terceros"), QString::number(argument(args, QStringLiteral("--terceros"), 60)), QStringLiteral("--year"),
                             QString::number(year)});
        if (!gen.waitForFinished(-1) || gen.exitCode() != 0) {
            std::fprintf(stderr, "genbooks failed\n");
            return 1;
        }
        std::printf("%s", gen.readAllStandardOutput().constData());
    }
    try {
        admin::Installer installer(folder);
        auto c = installer.openCompany(QStringLiteral("EMPRESA"));
        ScriptedPrompter prompter;
        tax::PedidoCertificados p;
        p.nitDesde = p.proyDesde = p.centDesde = QStringLiteral("0");
        p.nitHasta = p.proyHasta = p.centHasta = QStringLiteral("ZZ");
        p.ctaDesde = QStringLiteral("2365");
        p.ctaHasta = QStringLiteral("23659999");
        p.desde = QDate(year, 1, 1);
        p.hasta = QDate(year, 12, 31);
        p.expedicion = QDate(year + 1, 3, 1);
        p.administracion = QStringLiteral("Bogotá");
        p.ano = year;
        p.numerar = true;
        p.numeroInicial = 1;
        const tax::Membrete m{QStringLiteral("Comercializadora de Prueba S.A.S."), QStringLiteral("900123456"),
                              QStringLiteral("Calle 10 # 20-30"), QStringLiteral("Bogotá"),
                              QStringLiteral("Firma de prueba"), QStringLiteral("Contador"), QStringLiteral("BENCH")};
        const QString project = report::projectPath(Installation(folder), QStringLiteral("auxiliares.rav"));
        for (int r = 0; r < repeat; ++r) {
            QTemporaryDir out;
            QElapsedTimer t;
            t.start();
            const tax::ResultadoArchivos res = tax::genere_archivos(*c, prompter, project, out.path(), p, m);
            const double total = t.nsecsElapsed() / 1e9;
            std::vector<double> render;
            for (qint64 ms : res.msPorArchivo)
                render.push_back(double(ms));
            // Every third party withheld from in the ledger's lines gets its file.
            const db::QueryResult ledger = c->select(
                QStringLiteral("select count(*) from (select TERC_NIT from COMPROBANTE_DETALLE where CUEN_COD "
                               "starting with '2365' and CODE_FECHA between :D and :H group by TERC_NIT having "
                               "sum(CODE_CREDITO) - sum(CODE_DEBITO) > 0)"),
                {{QStringLiteral("D"), p.desde.toString(QStringLiteral("yyyyMMdd"))},
                 {QStringLiteral("H"), QString::number(year) + QStringLiteral("1399")}});
            const int expected = ledger.rows.value(0).value(0).toInt();
            std::printf("run %d: %d third parties in the range, %d withheld, %d files\n", r + 1, res.terceros,
                        expected, int(res.archivos.size()));
            std::printf("  read (third parties and certificates): %.2f s\n", res.msLectura / 1000.0);
            std::printf("  rendering: median %.1f ms, 90%% %.1f ms, slowest %.1f ms per certificate\n",
                        quantile(render, 0.5), quantile(render, 0.9), quantile(render, 1));
            std::printf("  total: %.2f s (target for 2 000 withheld third parties: under 40 s)\n", total);
            if (int(res.archivos.size()) != expected)
                return 1;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
