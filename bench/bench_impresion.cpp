// Prints vouchers to PDF as "Imprimir comprobante" and "Impresión masiva comprobantes" do: the
// print data, the report project or the positional format, and the PDF written. Prints the
// median time of one long voucher by each path and the vouchers per second of a range.
//   bench_impresion [--lines N] [--runs N] [--vouchers N]
#include "app/db/procedures.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "app/report/painter.h"
#include "app/session/dm.h"
#include "benchcompany.h"
#include "vouchers/model/impresion.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace kontavo;
using namespace kontavo::bench;

namespace {

// Expense lines use only the first four entries, through i % 4. Every entry is created as an
// account in main, and 110505 is also the cash account on the closing line.
const char *const kAccounts[] = {"510506", "510527", "513525", "519530", "236540", "220505", "110505"};

// A voucher of type CG, prefix 01, whose lines debit expenses to suppliers and whose last line
// credits cash with the total.
qint64 voucher(db::Connection &c, int number, int lines)
{
    // Each voucher is written in its own transaction, committed before its id is returned.
    db::Transaction tr(c);
    const qint64 id = db::nextId(tr, QStringLiteral("COMPROBA"));
    db::Statement header(c, QStringLiteral(
        "insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
        "ENCO_CONCEPTO, TERC_NIT, ENCO_MONTO) values (:ID, 'CG', '01', :N, '20240415', :C, :T, :M)"));
    // The amount equals the cash credit of the last line: 500 lines give 1000*499 = 499000. The
    // number is zero-padded to six digits, so 1 becomes "000001".
    header.bindAll({{QStringLiteral("ID"), id},
                    {QStringLiteral("N"), QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'))},
                    {QStringLiteral("C"), QStringLiteral("Causación de gastos %1").arg(number)},
                    {QStringLiteral("T"), supplier(number)},
                    {QStringLiteral("M"), QVariant::fromValue(Money::fromInteger(1000) * (lines - 1))}});
    header.execute(tr);
    db::Statement line(c, QStringLiteral(
        "insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_CONCEPTO, CODE_DEBITO, "
        "CODE_CREDITO, TERC_NIT) values (:ID, :I, :A, :C, :D, :K, :T)"));
    // Every line before the last debits 1000, and the last line credits 1000*(lines-1), so the
    // voucher balances.
    for (int i = 1; i <= lines; ++i) {
        const bool last = i == lines;
        line.bindAll({{QStringLiteral("ID"), id},
                      {QStringLiteral("I"), i},
                      {QStringLiteral("A"), QString::fromLatin1(last ? "110505" : kAccounts[i % 4])},
                      {QStringLiteral("C"), QStringLiteral("Factura %1").arg(i)},
                      {QStringLiteral("D"), QVariant::fromValue(last ? Money() : Money::fromInteger(1000))},
                      {QStringLiteral("K"), QVariant::fromValue(last ? Money::fromInteger(1000) * (lines - 1) : Money())},
                      {QStringLiteral("T"), supplier(i)}});
        line.execute(tr);
    }
    tr.commit();
    return id;
}

// A positional format for prefix 01 with 40 lines a page and its totals in the closing pass.
void format(db::Connection &c)
{
    c.exec(QStringLiteral("insert into FORMATOS (TIDO_COD, PREF_PRE, FORM_NROITEMS, FORM_PAGINAS, FORM_ENTRELINEA, "
                          "FORM_FONT, FORM_FSIZE) values (1, '01', 40, 'S', 35, 'DejaVu Sans', 8)"));
    // Per-line fields are marked repeating with 'S'. The two totals are marked 'S' in the last
    // column, which the heading above names the closing pass.
    const struct { const char *dato; int x, y; const char *repite, *liquida; } items[] = {
        {"NUMERO", 1200, 60, "N", "N"},          {"FECHA", 200, 160, "N", "N"},
        {"CONCEPTO", 200, 220, "N", "N"},        {"MONTO LETRAS", 200, 280, "N", "N"},
        {"NUMERO PAGINA", 1400, 1900, "N", "N"}, {"CUENTA", 20, 400, "S", "N"},
        {"NOMBRE CUENTA", 220, 400, "S", "N"},   {"NOMBRE TERCERO", 700, 400, "S", "N"},
        {"DEBITO ITEM", 1250, 400, "S", "N"},    {"CREDITO ITEM", 1480, 400, "S", "N"},
        {"TOTAL DEBITOS", 1250, 1850, "N", "S"}, {"TOTAL CREDITOS", 1480, 1850, "N", "S"}};
    // DAFO_ITEM numbers the entries 1 to 12 in array order, through the pre-increment.
    int item = 0;
    for (const auto &d : items)
        c.exec(QStringLiteral("insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_DATO, DAFO_ITEM, DAFO_POSX, "
                              "DAFO_POSY, DAFO_REPITE, DAFO_LIQUIDA) values (1, '01', :D, :I, :X, :Y, :R, :L)"),
               {{QStringLiteral("D"), QString::fromLatin1(d.dato)},
                {QStringLiteral("I"), ++item},
                {QStringLiteral("X"), d.x},
                {QStringLiteral("Y"), d.y},
                {QStringLiteral("R"), QString::fromLatin1(d.repite)},
                {QStringLiteral("L"), QString::fromLatin1(d.liquida)}});
    c.exec(QStringLiteral("insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, "
                          "FOLI_POSY, FOLI_X, FOLI_Y) values (1, '01', 1, 'C', 0, 380, 1500, 1420)"));
}

// Lays out and writes one voucher; false when nothing was printed.
bool print(vouchers::ImpresionComprobante &impresion, qint64 id, const QString &path)
{
    // An empty result means nothing was laid out, and the caller treats that as a failure.
    const std::optional<report::Document> doc = impresion.documento(id, false);
    if (!doc)
        return false;
    // Lists every page from 1 to pageCount, so the whole document is written.
    QVector<int> pages;
    for (int p = 1; p <= doc->pageCount(); ++p)
        pages << p;
    report::writePdf(*doc, path, pages);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Falls back to the offscreen platform unless one is already set, so that QGuiApplication can
    // start without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int lines = argument(args, QStringLiteral("--lines"), 500);
    const int runs = argument(args, QStringLiteral("--runs"), 7);
    const int count = argument(args, QStringLiteral("--vouchers"), 1000);

    testing::TestInstallation inst;
    auto s = benchSession(inst, {0, 30});
    if (!s)
        return 1;
    db::Connection &c = s->dm.kontavo();
    // One stored-procedure statement is reused, with its parameter rebound for each of the seven
    // accounts.
    db::StoredProcedure create(c, QStringLiteral("CREE_CUENTA_PUC"));
    for (const char *a : kAccounts) {
        create.setParam(QStringLiteral("CUENTA"), QString::fromLatin1(a));
        create.execute();
    }
    // The configuration is reloaded after the paper size is set so that the session sees the new
    // value.
    inst.setConfig(QStringLiteral("TAMANO DEL PAPEL PARA IMPRIMIR COMPROBANTES CONTABLES"), QStringLiteral("CARTA"));
    s->dm.cargue_configuracion();
    // The long voucher takes number 999999. The short vouchers take 1 to count, which is the range
    // printed later.
    const qint64 largo = voucher(c, 999999, lines);
    for (int n = 1; n <= count; ++n)
        voucher(c, n, 6);
    // The positional format is only used once TICO_FORMATO is 'S'.
    format(c);

    QTemporaryDir dir;
    vouchers::ImpresionComprobante impresion(s->dm);
    std::vector<double> report, positional;
    QElapsedTimer t;
    for (int r = 0; r < runs; ++r) {
        // Each run prints the long voucher once with 'N' (the report project) and once with 'S'
        // (the positional format), overwriting the same file each time.
        for (const char *fto : {"N", "S"}) {
            c.exec(QStringLiteral("update TIPO_COMPROBANTE set TICO_FORMATO = :F where TICO_COD = 'CG'"),
                   {{QStringLiteral("F"), QString::fromLatin1(fto)}});
            // The timer starts after the update, so only layout and PDF writing are measured.
            t.start();
            if (!print(impresion, largo, dir.filePath(QStringLiteral("largo.pdf"))))
                return 1;
            (*fto == 'N' ? report : positional).push_back(double(t.nsecsElapsed()) / 1e6);
        }
    }

    std::printf("%d-line voucher to PDF, %d runs\n", lines, runs);
    std::printf("%-34s %10s\n", "path", "median ms");
    std::printf("%-34s %10.1f\n", "report \"Comprobante\" (Letter)", quantile(report, 0.5));
    std::printf("%-34s %10.1f\n", "positional format (40 a page)", quantile(positional, 0.5));

    std::printf("\n%d vouchers of 6 lines by range, one PDF each\n", count);
    std::printf("%-34s %10s\n", "path", "vouchers/s");
    // Here the timing also includes the range lookup, and every voucher overwrites one file. The
    // rate is printed vouchers divided by elapsed seconds.
    for (const char *fto : {"N", "S"}) {
        c.exec(QStringLiteral("update TIPO_COMPROBANTE set TICO_FORMATO = :F where TICO_COD = 'CG'"),
               {{QStringLiteral("F"), QString::fromLatin1(fto)}});
        t.start();
        const QVector<qint64> ids = vouchers::comprobantes_rango(c, QStringLiteral("CG"), QStringLiteral("01"),
                                                                 QStringLiteral("1"), QString::number(count));
        int printed = 0;
        for (qint64 id : ids)
            printed += print(impresion, id, dir.filePath(QStringLiteral("rango.pdf"))) ? 1 : 0;
        // Any voucher not printed, or a range that returns a different count, ends the run with
        // status 1.
        if (printed != count) {
            std::fprintf(stderr, "printed %d of %d\n", printed, count);
            return 1;
        }
        std::printf("%-34s %10.1f\n", *fto == 'N' ? "report \"Comprobante\"" : "positional format",
                    printed / (double(t.nsecsElapsed()) / 1e9));
    }
    return 0;
}
