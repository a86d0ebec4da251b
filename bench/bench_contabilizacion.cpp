// Posting the other modules' documents on a company with a year of them: the month's list of
// unposted documents among them, and documents posted one by one through their posting
// procedure, the posting record's save and the voucher's generation (the posting window's F2).
//   bench_contabilizacion [--documents N] [--post P] [--runs R]
// N sales invoices over 2024 (50 000 by default), P of them posted (1 000), R list runs (5).
#include "app/db/procedures.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "benchcompany.h"
#include "posting/model/contabilizacion.h"
#include "posting/model/sincontabilizar.h"

#include <QCoreApplication>
#include <QElapsedTimer>

using namespace kontavo;
using namespace kontavo::bench;
using namespace kontavo::posting;

namespace {

void load(db::Connection &c, int documents)
{
    db::StoredProcedure create(c, QStringLiteral("CREE_CUENTA_PUC"));
    // The same procedure object is reused: each code is set as its CUENTA parameter and executed
    // once, creating the four accounts the interface lines below refer to.
    for (const char *a : {"130505", "413595", "240805", "289595"}) {
        create.setParam(QStringLiteral("CUENTA"), QString::fromLatin1(a));
        create.execute();
    }
    c.exec(QStringLiteral("execute procedure COPIA_CUENTAS_NIIF"));
    c.exec(QStringLiteral("insert into INTERFAZ_VENTAS (INVE_ID, INVE_NOMBRE, TIDO_COD, PREF_PRE, TICO_COD, PRCO_PREF) "
                          "values (1, 'Ventas', 31, 'FE', 'CG', '01')"));
    int item = 0;
    // Each string splits on spaces into value, account and nature. For example, "IVA 240805 C"
    // binds V=IVA, C=240805 and L=C. The account fills both CUEN_COD and INLI_CUENNIIF through the
    // one :C parameter, and items are numbered 1 to 3.
    for (const char *line : {"TOTAL 130505 D", "SUBTOTAL 413595 C", "IVA 240805 C"}) {
        const QStringList f = QString::fromLatin1(line).split(u' ');
        c.exec(QStringLiteral("insert into INTERFAZ_LINEAS (INLI_TABLA, INLI_INTERFAZ, INLI_ITEM, INLI_VALOR, CUEN_COD, "
                              "INLI_CUENNIIF, INLI_NATURALEZA) values ('INTERFAZ_VENTAS', 1, :I, :V, :C, :C, :L)"),
               {{QStringLiteral("I"), ++item}, {QStringLiteral("V"), f[0]}, {QStringLiteral("C"), f[1]},
                {QStringLiteral("L"), f[2]}});
    }
    // Invoices go in batches of 1000, each batch with its own transaction and freshly prepared
    // statement, committed before the next batch starts.
    const int batch = 1000;
    for (int from = 0; from < documents; from += batch) {
        db::Transaction tr(c);
        db::Statement st(c, QStringLiteral("insert into FACTURAS (FACT_ID, PREF_PRE, FACT_NUMERO, FACT_FECHA, TERC_NIT, "
                                           "FACT_CONCEPTO, FACT_SUBTOTAL, FACT_IVA, FACT_TOTAL) values (:ID, 'FE', :N, "
                                           ":F, :NIT, :C, :S, :I, :T)"));
        // qMin cuts the last batch short: 2500 documents give 0–999, 1000–1999 and 2000–2499.
        for (int i = from; i < qMin(documents, from + batch); ++i) {
            // Amounts cycle with i % 97, and the IVA is always 19% of the subtotal. For i = 98,
            // the subtotal is 100000 + 1000 = 101000 and the IVA is 19000 + 190 = 19190.
            const Money subtotal = Money::fromInteger(100000 + (i % 97) * 1000);
            const Money iva = Money::fromInteger(19000 + (i % 97) * 190);
            // The number is zero-padded to 8 digits (i = 0 gives "00000001"). Dates spread evenly
            // over 2024 as i*365/documents days after 1 January, so with 50000 documents i = 25000
            // lands 182 days later, on 1 July. The qint64 keeps i*365 from overflowing int.
            st.bindAll({{QStringLiteral("ID"), i + 1},
                        {QStringLiteral("N"), QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'))},
                        {QStringLiteral("F"), QDate(2024, 1, 1).addDays(int(qint64(i) * 365 / documents))},
                        {QStringLiteral("NIT"), supplier(i)},
                        {QStringLiteral("C"), QStringLiteral("Venta %1").arg(i + 1)},
                        {QStringLiteral("S"), QVariant::fromValue(subtotal)},
                        {QStringLiteral("I"), QVariant::fromValue(iva)},
                        {QStringLiteral("T"), QVariant::fromValue(subtotal + iva)}});
            st.execute(tr);
        }
        tr.commit();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int documents = argument(args, QStringLiteral("--documents"), 50000);
    const int post = argument(args, QStringLiteral("--post"), 1000);
    const int runs = argument(args, QStringLiteral("--runs"), 5);

    testing::TestInstallation inst;
    auto s = benchSession(inst, {0, 30});
    // Without a session nothing can be measured, so the bench exits with 1.
    if (!s)
        return 1;
    db::Connection &c = s->dm.kontavo();
    QElapsedTimer t;
    t.start();
    load(c, documents);
    std::printf("%d documents loaded in %.1f s\n", documents, double(t.elapsed()) / 1000);
    s->dm.cargue_configuracion();
    s->cnt.setPeriod(QStringLiteral("2024"), 5); // June

    SinContabilizar lista(s->dm, s->cnt);
    std::vector<double> listing;
    int listed = 0;
    // Each run reads the whole list again. listed keeps the last run's row count, and times are in
    // milliseconds from nanoseconds / 1e6.
    for (int r = 0; r < runs; ++r) {
        t.restart();
        listed = int(lista.lea().size());
        listing.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("documentos_sin_contabilizar, one month (%d rows): median %.1f ms, slowest %.1f ms\n", listed,
                quantile(listing, 0.5), quantile(listing, 1));

    // The list is read once more, and documents are posted in its order: at most post of them, and
    // never more than it holds.
    const QVector<Documento> month = lista.lea();
    std::vector<double> procedure, save;
    const Operacion &op = *operacion_de_tipo(kFacturaVenta);
    for (int i = 0; i < post && i < month.size(); ++i) {
        t.restart();
        // The posting procedure is timed apart from the window's save, which is timed from the
        // window's construction on.
        posting::contabilice(s->dm, op, month[i].id, 1, month[i].fecha);
        procedure.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        // The document to post is assigned before a new window is built and opened for it, on
        // every iteration.
        documento_contabilizar(s->dm) = {kFacturaVenta, month[i].id, false, false};
        Contabilizacion window(s->dm, s->cnt, s->ter);
        // If abra fails, grabe is never called. Either failure stops the bench with exit code 1.
        if (!window.abra() || !window.grabe()) {
            std::fprintf(stderr, "document %lld was not posted\n", month[i].id);
            return 1;
        }
        save.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    // procedure and save get exactly one entry per posted document, so index i pairs the two times
    // of the same document.
    std::vector<double> total;
    for (size_t i = 0; i < procedure.size(); ++i)
        total.push_back(procedure[i] + save[i]);
    std::printf("posting %zu documents: procedure median %.1f ms; record save + generation median %.1f ms; "
                "together median %.1f ms, 90%% under %.1f ms\n",
                total.size(), quantile(procedure, 0.5), quantile(save, 0.5), quantile(total, 0.5),
                quantile(total, 0.9));
    // The same runs are repeated after posting so the two listings can be compared; listed then
    // holds the row count after posting.
    listing.clear();
    for (int r = 0; r < runs; ++r) {
        t.restart();
        listed = int(lista.lea().size());
        listing.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("documentos_sin_contabilizar after posting (%d rows): median %.1f ms\n", listed,
                quantile(listing, 0.5));
    return 0;
}
