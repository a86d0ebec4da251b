// Finding stored vouchers in a large book: the searches of "Búsqueda de comprobantes" (by
// concept, reference, number with and without type, the session's year) and a third party's
// voucher lines (the whole book, and one year as its window asks), timed to the first row (what
// the user waits for) and to the last.
//   bench_busqueda [--vouchers N] [--runs R]
// N vouchers of 4 lines (250 000 by default: 1 000 000 lines) over two years, on five types.
#include "app/db/procedures.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "benchcompany.h"
#include "vouchers/model/busqueda.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

using namespace kontavo;
using namespace kontavo::bench;
using namespace kontavo::vouchers;

namespace {

const QStringList kTypes = {QStringLiteral("CG"), QStringLiteral("FC"), QStringLiteral("FV"),
                            QStringLiteral("RC"), QStringLiteral("CE")};
const QStringList kAccounts = {QStringLiteral("110505"), QStringLiteral("220505"), QStringLiteral("510506"),
                               QStringLiteral("413595")};

QString number(int n)
{
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

// Voucher i: its type, its number within the type, its date ("yyyymmdd", two years, every day
// of a month's first 28), its concept and reference.
struct Generated
{
    QString type, num, date, concept, reference, nit;
};

Generated generated(int i, int vouchers)
{
    Generated g;
    g.type = kTypes.at(i % kTypes.size());
    g.num = number(i / kTypes.size() + 1);
    const int day = int(qint64(i) * 2 * 12 * 28 / vouchers); // date order follows the numbers
    g.date = QStringLiteral("%1%2%3")
                 .arg(2024 + day / (12 * 28))
                 .arg(day / 28 % 12 + 1, 2, 10, QLatin1Char('0'))
                 .arg(day % 28 + 1, 2, 10, QLatin1Char('0'));
    g.concept = QStringLiteral("Factura %1 de %2").arg(i).arg(supplier(i));
    g.reference = QStringLiteral("R%1").arg(i, 7, 10, QLatin1Char('0')); // the column holds 8
    // One supplier in ten of the lines is the busiest one.
    g.nit = i % 10 == 0 ? supplier(0) : supplier(i);
    return g;
}

void load(db::Connection &c, db::Connection &owner, int vouchers)
{
    db::StoredProcedure create(c, QStringLiteral("CREE_CUENTA_PUC"));
    for (const QString &a : kAccounts) {
        create.setParam(QStringLiteral("CUENTA"), a);
        create.execute();
    }
    c.exec(QStringLiteral("update CUENTAS set CUEN_TERCERO = 'S' where CUEN_COD in ('220505', '510506')"));
    for (const QString &t : kTypes.mid(1)) {
        c.exec(QStringLiteral("insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values (:T, :N)"),
               {{QStringLiteral("T"), t}, {QStringLiteral("N"), QStringLiteral("Tipo %1").arg(t)}});
        c.exec(
            QStringLiteral("insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PREF_NUMERO) values (:T, '01', "
                           "'000001')"),
            {{QStringLiteral("T"), t}});
    }
    // Identifiers from here up; nothing else writes vouchers while the benchmark runs.
    const qint64 first = db::nextId(c, QStringLiteral("COMPROBA"));
    const int batch = 1000;
    for (int from = 0; from < vouchers; from += batch) {
        db::Transaction tr(c);
        db::Statement h(
            c,
            QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, "
                           "ENCO_NUMERO, ENCO_FECHA, ENCO_CONCEPTO, ENCO_REFER, ENCO_USUARIO) "
                           "values (?, ?, '01', ?, ?, ?, ?, 'AUXILIAR')"),
            db::Statement::Parameters::Positional);
        db::Statement l(c,
                        QStringLiteral("insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, "
                                       "TERC_NIT, CODE_DEBITO, CODE_CREDITO) values (?, ?, ?, ?, ?, ?)"),
                        db::Statement::Parameters::Positional);
        for (int i = from; i < qMin(vouchers, from + batch); ++i) {
            const Generated g = generated(i, vouchers);
            const qint64 id = first + i;
            h.bind(0, id);
            h.bind(1, g.type);
            h.bind(2, g.num);
            h.bind(3, g.date);
            h.bind(4, g.concept);
            h.bind(5, g.reference);
            h.execute(tr);
            const Money amount = Money::fromInteger(1000 + i % 997);
            for (int item = 0; item < 4; ++item) {
                const bool debit = item % 2 == 0;
                l.bind(0, id);
                l.bind(1, item + 1);
                l.bind(2, kAccounts.at(item));
                l.bind(3, item == 1 || item == 2 ? QVariant(g.nit) : QVariant());
                l.bind(4, QVariant::fromValue(debit ? amount : Money()));
                l.bind(5, QVariant::fromValue(debit ? Money() : amount));
                l.execute(tr);
            }
        }
        tr.commit();
        std::fprintf(stderr, "\rcargados %d de %d comprobantes", qMin(vouchers, from + batch), vouchers);
    }
    std::fprintf(stderr, "\n");
    // The plans count on fresh index statistics, as after a backup and restore (the owner's).
    for (const db::Row &r : owner
                                .select(QStringLiteral("select RDB$INDEX_NAME from RDB$INDICES where "
                                                       "RDB$RELATION_NAME = 'COMPROBANTE_ENCABEZADO'"))
                                .rows)
        owner.exec(QStringLiteral("set statistics index %1").arg(r.value(0).toString().trimmed()));
}

// Milliseconds to the first row and to the last.
struct Timing
{
    double first = 0, all = 0;
    int rows = 0;
};

Timing run(db::Connection &c, const QString &sql, const QVariantHash &values)
{
    QElapsedTimer t;
    t.start();
    db::Transaction tr(c);
    db::Statement st(c, sql);
    st.bindAll(values);
    st.open(tr);
    Timing out;
    db::Row row;
    if (st.fetch(row)) {
        out.first = double(t.nsecsElapsed()) / 1e6;
        out.rows = 1;
        while (st.fetch(row))
            ++out.rows;
    } else {
        out.first = double(t.nsecsElapsed()) / 1e6;
    }
    out.all = double(t.nsecsElapsed()) / 1e6;
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int vouchers = qMax(kTypes.size(), argument(args, QStringLiteral("--vouchers"), 250000));
    const int runs = qMax(1, argument(args, QStringLiteral("--runs"), 20));

    testing::TestInstallation inst(testing::Mode::Embedded);
    auto s = benchSession(inst, {0, 30, 31});
    if (!s)
        return 1;
    db::Connection &c = s->dm.kontavo();
    QElapsedTimer loading;
    loading.start();
    auto owner = inst.installer().openCompany(QStringLiteral("EMPRESA"));
    load(c, *owner, vouchers);
    std::printf("%d vouchers of 4 lines (%d lines) loaded in %.1f s\n", vouchers, vouchers * 4,
                double(loading.elapsed()) / 1000);

    // Each search picks another voucher each run, spread over the book.
    struct Case
    {
        const char *name;
        std::function<BusquedaComprobantes::Sentencia(const Generated &)> statement;
    };
    auto search = [](CriteriosBusqueda k) { return BusquedaComprobantes::sentencia(k); };
    const std::vector<Case> cases = {
        {"concept, year",
         [&](const Generated &g) {
             CriteriosBusqueda k = BusquedaComprobantes::porDefecto(g.date.left(4));
             k.concepto = g.concept;
             return search(k);
         }},
        {"reference, year",
         [&](const Generated &g) {
             CriteriosBusqueda k = BusquedaComprobantes::porDefecto(g.date.left(4));
             k.referencia = g.reference;
             return search(k);
         }},
        {"type, prefix, number",
         [&](const Generated &g) {
             CriteriosBusqueda k;
             k.tipo = g.type;
             k.prefijo = QStringLiteral("01");
             k.numero = g.num;
             return search(k);
         }},
        {"number, any type",
         [&](const Generated &g) {
             CriteriosBusqueda k;
             k.numero = g.num;
             return search(k);
         }},
        {"the year, every type",
         [&](const Generated &g) { return search(BusquedaComprobantes::porDefecto(g.date.left(4))); }},
        {"busiest third party",
         [&](const Generated &) {
             return BusquedaComprobantes::Sentencia{
                 QStringLiteral("select * from COMPROBANTES_TERCERO(:NIT, 'N')"),
                 {{QStringLiteral("NIT"), supplier(0)}}};
         }},
        // One of the many on few vouchers: what reading ahead in date order costs it.
        {"quiet third party",
         [&](const Generated &) {
             return BusquedaComprobantes::Sentencia{
                 QStringLiteral("select * from COMPROBANTES_TERCERO(:NIT, 'N')"),
                 {{QStringLiteral("NIT"), supplier(1)}}};
         }},
        // The busiest, as its window asks: the session's year, every type.
        {"third party, year",
         [&](const Generated &g) {
             return BusquedaComprobantes::Sentencia{
                 QStringLiteral("select * from COMPROBANTES_TERCERO(:NIT, 'N', :DESDE, :HASTA, null)"),
                 {{QStringLiteral("NIT"), supplier(0)},
                  {QStringLiteral("DESDE"), g.date.left(4) + QStringLiteral("0101")},
                  {QStringLiteral("HASTA"), g.date.left(4) + QStringLiteral("1431")}}};
         }},
    };

    std::printf("%-24s %8s %12s %12s %12s %12s\n", "search", "rows", "first p50", "first p95", "all p50",
                "all p95");
    for (const Case &k : cases) {
        std::vector<double> first, all;
        int rows = 0;
        for (int r = 0; r < runs; ++r) {
            const int i = int(qint64(r) * vouchers / runs + r) % vouchers;
            const BusquedaComprobantes::Sentencia st = k.statement(generated(i, vouchers));
            const Timing t = run(c, st.sql, st.valores);
            first.push_back(t.first);
            all.push_back(t.all);
            rows = qMax(rows, t.rows);
        }
        std::printf("%-24s %8d %10.1f ms %10.1f ms %10.1f ms %10.1f ms\n", k.name, rows, quantile(first, 0.5),
                    quantile(first, 0.95), quantile(all, 0.5), quantile(all, 0.95));
    }
    return 0;
}
