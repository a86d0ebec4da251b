// The ledgers' procedures on a small book, each run compared with its golden file (rows and the
// running balance the range forms compute), and the rules the ledgers keep checked by name.
#include "ledgerbook.h"
#include "reports/model/auxiliares.h"

#include <functional>
#include <optional>

using namespace kontavo;
using namespace kontavo::reports;
using namespace kontavo::testing;

namespace {

// Runs each ledger query the reports model builds against a small posted book and compares its
// rows, as CSV, with a golden file named after the case. Cases that carry a GrupoSaldo also get
// the running balance computed over that grouping. Caso pairs a builder of the query, which needs
// the open connection, with that optional grouping. The cases sit in a static map filled once on
// first use, and golden_data makes one test row per key. The other slots check single rules by
// name against the same book, which initTestCase must set up and post first.
struct Caso
{
    std::function<db::ProcedureQuery(db::Connection &)> consulta;
    std::optional<GrupoSaldo> grupo;
};

// Groupings for the running balance. The listed columns mark where a block starts again, as with
// account and NIT in the third-party case. The named column is the one the block's balance starts
// from, such as INICIAL, which holds the opening.
const GrupoSaldo kPorCuenta{{"CUENTA"}, "INICIAL"};
const GrupoSaldo kPorCentroCuenta{{"PROYECTO", "CENTRO", "CUENTA"}, "SALDOCEN"};
const GrupoSaldo kPorTercero{{"CUENTANIT"}, "SALDO"};
const GrupoSaldo kPorCentroTercero{{"PROYECTO", "CENTRO", "CUENTANIT"}, "SALDOCEN"};

// Account-ledger query over an account range and a yyyymmdd date range. Every other filter keeps
// its default, and cases change it on the returned value before calling sentencia.
ConsultaAuxiliarCuenta cuenta(const QString &desde, const QString &hasta, const QString &fecIni,
                              const QString &fecFin)
{
    ConsultaAuxiliarCuenta q;
    q.cuentas = {desde, hasta};
    q.fechas = {fecIni, fecFin};
    return q;
}

const QMap<QString, Caso> &casos()
{
    // Built once, on the first call, by an immediately invoked lambda. QMap keeps its keys sorted,
    // so the golden rows run in name order.
    static const QMap<QString, Caso> all = [] {
        QMap<QString, Caso> m;
        // Two accounts, each from its own opening (opening balances plus 2023).
        m["cuenta_dos_cuentas"] = {[](db::Connection &c) { return cuenta("110505", "130505", "20240101", "20241231").sentencia(c); },
                                   kPorCuenta};
        // Mid-month: the month's earlier lines are in the opening.
        m["cuenta_mitad_de_mes"] = {[](db::Connection &c) { return cuenta("110505", "", "20240216", "20240229").sentencia(c); },
                                    kPorCuenta};
        // Year start: a result account starts the year at zero, a balance-sheet one carries 2023.
        m["cuenta_inicio_de_ano"] = {[](db::Connection &c) { return cuenta("110505", "413595", "20240101", "20240229").sentencia(c); },
                                     kPorCuenta};
        // From = to = a summary account: its sub-accounts.
        m["cuenta_resumen"] = {[](db::Connection &c) { return cuenta("11", "11", "20240101", "20240229").sentencia(c); },
                               kPorCuenta};
        // Every account, accounts without movement in March added with their opening.
        m["cuenta_sin_movimiento"] = {[](db::Connection &c) {
                                          auto q = cuenta("", "", "20240301", "20240331");
                                          // sinMovimiento adds the accounts with no lines in the
                                          // range, each with its opening.
                                          q.sinMovimiento = true;
                                          return q.sentencia(c);
                                      },
                                      kPorCuenta};
        // A centre range: only its lines, from the range's own opening.
        m["cuenta_rango_centro"] = {[](db::Connection &c) {
                                        // A to date in month 13 takes the range past December into
                                        // the period the diary cases read as 13.
                                        auto q = cuenta("510506", "510506", "20240101", "20241331");
                                        q.proyectos = {"ADMI", "ADMI"};
                                        q.centros = {"01", "01"};
                                        return q.sentencia(c);
                                    },
                                    kPorCuenta};
        // Grouped by centres: each block from its own opening (lines without centre included).
        m["cuenta_por_centros"] = {[](db::Connection &c) {
                                       auto q = cuenta("510506", "510506", "20240115", "20241331");
                                       // Ordering by centres makes the CSV group by project,
                                       // centre and account, matching kPorCentroCuenta.
                                       q.orden = ConsultaAuxiliarCuenta::Orden::Centros;
                                       return q.sentencia(c);
                                   },
                                   kPorCentroCuenta};
        m["cuenta_categoria"] = {[](db::Connection &c) {
                                     auto q = cuenta("", "", "20240101", "20241231");
                                     // Every account, restricted to category NOM and ordered by
                                     // category.
                                     q.categoria = "NOM";
                                     q.orden = ConsultaAuxiliarCuenta::Orden::Categoria;
                                     return q.sentencia(c);
                                 },
                                 kPorCuenta};
        m["cuenta_niif"] = {[](db::Connection &c) {
                                auto q = cuenta("", "", "20240101", "20241231");
                                // The same yearly ledger over every account, read from the NIIF
                                // book.
                                q.niif = true;
                                return q.sentencia(c);
                            },
                            kPorCuenta};
        // By third party: restarts at every account and NIT.
        m["tercero"] = {[](db::Connection &c) {
                            ConsultaAuxiliarTercero q;
                            q.fechas = {"20240201", "20241231"};
                            // No account range, so every account from February on, plus the ones
                            // without movement.
                            q.sinMovimiento = true;
                            return q.sentencia(c);
                        },
                        kPorTercero};
        m["tercero_por_centros"] = {[](db::Connection &c) {
                                        ConsultaAuxiliarTercero q;
                                        // From = to = 5 takes the summary code's sub-accounts, as
                                        // cuenta_resumen does with 11.
                                        q.cuentas = {"5", "5"};
                                        q.fechas = {"20240101", "20241231"};
                                        q.agruparCentros = true;
                                        return q.sentencia(c);
                                    },
                                    kPorCentroTercero};
        m["centro"] = {[](db::Connection &c) {
                           ConsultaAuxiliarCentro q;
                           // No group is given, so centre ledgers go out without a running balance
                           // in the CSV.
                           q.fechas = {"20240115", "20241431"};
                           return q.sentencia(c);
                       },
                       std::nullopt};
        m["centro_rango"] = {[](db::Connection &c) {
                                 ConsultaAuxiliarCentro q;
                                 // An empty to with a from of 02 leaves the centre range open at
                                 // its upper end.
                                 q.centros = {"02", ""};
                                 q.fechas = {"20240101", "20241431"};
                                 return q.sentencia(c);
                             },
                             std::nullopt};
        // Listings.
        m["consecutivos_detalle"] = {[](db::Connection &c) { return ConsultaConsecutivos{}.sentencia(c); }, std::nullopt};
        m["consecutivos_descuadrados"] = {[](db::Connection &c) {
                                              ConsultaConsecutivos q;
                                              // Summary listing restricted to unbalanced vouchers;
                                              // onlyUnbalancedAppliesWithoutDetail shows the flag
                                              // only bites without detail.
                                              q.detalle = false;
                                              q.soloDescuadrados = true;
                                              return q.sentencia(c);
                                          },
                                          std::nullopt};
        m["consecutivos_niif_resumen"] = {[](db::Connection &c) {
                                              ConsultaConsecutivos q;
                                              q.detalle = false;
                                              q.niif = true;
                                              return q.sentencia(c);
                                          },
                                          std::nullopt};
        m["consecutivos_tipo_prefijo"] = {[](db::Connection &c) {
                                              ConsultaConsecutivos q;
                                              // Restricts the listing to type CG and numbers
                                              // 000004 to 000006.
                                              q.tipos = {"CG", "CG"};
                                              q.numeros = {"000004", "000006"};
                                              return q.sentencia(c);
                                          },
                                          std::nullopt};
        // Empty dates: everything up to "99991231", closing period included.
        m["cronologico_resumen"] = {[](db::Connection &c) {
                                        ConsultaCronologico q;
                                        q.detalle = false;
                                        return q.sentencia(c);
                                    },
                                    std::nullopt};
        m["cronologico_detalle_niif"] = {[](db::Connection &c) {
                                             ConsultaCronologico q;
                                             q.niif = true;
                                             q.fechas = {"20240201", "20241231"};
                                             return q.sentencia(c);
                                         },
                                         std::nullopt};
        m["diario_ajustes_detalle"] = {[](db::Connection &c) {
                                           // The aggregate order is year, period, two code ranges
                                           // and two flags. The first flag is true in the detailed
                                           // diary cases and false in the summary one.
                                           ConsultaDiario q{2024, 13, {"0", "ZZ"}, {"0", "ZZ"}, true, false};
                                           return q.sentencia(c);
                                       },
                                       std::nullopt};
        m["diario_cierre_resumen"] = {[](db::Connection &c) {
                                          ConsultaDiario q{2024, 14, {"0", "ZZ"}, {"0", "ZZ"}, false, false};
                                          return q.sentencia(c);
                                      },
                                      std::nullopt};
        m["diario_febrero"] = {[](db::Connection &c) {
                                   ConsultaDiario q{2024, 2, {"1", "4"}, {"CG", "NC"}, true, false};
                                   return q.sentencia(c);
                               },
                               std::nullopt};
        // The one-month inquiries.
        m["mes_cuenta"] = {[](db::Connection &c) {
                               // The account month inquiry set field by field: summary code 11 in
                               // February 2024.
                               ConsultaMes q;
                               q.cuenta = "11";
                               q.ano = 2024;
                               q.mes = 2;
                               return q.sentencia(c);
                           },
                           std::nullopt};
        m["mes_tercero_niif"] = {[](db::Connection &c) {
                                     // The aggregate order, read across these cases, is class,
                                     // account, third party, project, centre, article, year, month
                                     // and the NIIF flag.
                                     ConsultaMes q{ConsultaMes::Clase::Tercero, "130505", "900300400", {}, {}, {}, 2024, 2, true};
                                     return q.sentencia(c);
                                 },
                                 std::nullopt};
        m["mes_centro"] = {[](db::Connection &c) {
                               ConsultaMes q{ConsultaMes::Clase::Centro, "510506", {}, "ADMI", "01", {}, 2024, 1, false};
                               return q.sentencia(c);
                           },
                           std::nullopt};
        m["mes_articulo"] = {[](db::Connection &c) {
                                 ConsultaMes q{ConsultaMes::Clase::Articulo, "510506", {}, {}, {}, "ART1", 2024, 2, false};
                                 return q.sentencia(c);
                             },
                             std::nullopt};
        return m;
    }();
    return all;
}

} // namespace

class TestAuxiliares : public QObject
{
    Q_OBJECT

    LedgerBook book;
    db::Connection &db() { return book.db(); }

    // Executes a built query's SQL with its bound parameters on the book's connection.
    db::QueryResult run(const db::ProcedureQuery &q) { return db().select(q.sql, q.params); }
    // The column `name` of every row, as text.
    QStringList column(const db::QueryResult &r, const QString &name)
    {
        QStringList out;
        // The column's index is looked up once. LedgerBook::cell turns each value into text, as
        // "1200.00" for an amount.
        const int c = r.column(name);
        for (const db::Row &row : r.rows)
            out << LedgerBook::cell(row.value(c));
        return out;
    }

private slots:
    void initTestCase()
    {
        // The book's lines must be posted before any slot reads them.
        book.setUp();
        book.postBook();
    }

    void golden_data()
    {
        QTest::addColumn<QString>("name");
        // One test row per case key, so each golden file passes or fails on its own.
        for (const QString &name : casos().keys())
            QTest::newRow(qPrintable(name)) << name;
    }
    void golden()
    {
        QFETCH(QString, name);
        const Caso &caso = casos()[name];
        const db::QueryResult r = run(caso.consulta(db()));
        // The grouping goes in as a pointer, null for cases without one, so only grouped cases
        // carry the running balance in their CSV.
        compareGolden(LedgerBook::csv(r, caso.grupo ? &*caso.grupo : nullptr), name);
    }

    // A ledger ends on the stored balance: the last running balance of an account is its balance
    // at the end of the range as the inquiries read it.
    void accountLedgerEndsOnStoredBalance()
    {
        // A to date in month 14 and a balance read before 20241501 both take in every period of
        // 2024. The last running balance must therefore equal that stored balance.
        const db::QueryResult r = run(cuenta("110505", "110505", "20240101", "20241431").sentencia(db()));
        const QVector<Money> corrido = saldosCorridos(r, kPorCuenta);
        QVERIFY(!corrido.isEmpty());
        QCOMPARE(corrido.last().toString(2), saldoCuenta(db(), "110505", "20241501").toString(2));
        // Opening balances 1000 and 2023's 200: the year-start opening.
        QCOMPARE(LedgerBook::cell(r.rows.first().value(r.column("INICIAL"))), QStringLiteral("1200.00"));
        // SALDO holds the same value on every row: the first value counted over the column equals
        // the row count.
        QCOMPARE(column(r, "SALDO").count(column(r, "SALDO").first()), r.rows.size());
    }

    // An empty project and centre range filters nothing: lines without a centre stay.
    void emptyCentreRangeKeepsLinesWithoutCentre()
    {
        // Three ways of writing an unrestricted range. Each keeps the two January lines: 100.00
        // with centre 01 and 50.00 with no centre.
        for (const Rango &vacio : {Rango{"", ""}, Rango{"0", "ZZ"}, Rango{"", "zz"}}) {
            auto q = cuenta("510506", "510506", "20240101", "20240131");
            q.proyectos = vacio;
            q.centros = vacio;
            const db::QueryResult r = run(q.sentencia(db()));
            QCOMPARE(column(r, "DEBITO"), (QStringList{"100.00", "50.00"}));
            QCOMPARE(column(r, "CENTRO"), (QStringList{"01", ""}));
        }
    }

    // "Sólo descuadrados" keeps only unbalanced vouchers without detail and changes nothing with it.
    void onlyUnbalancedAppliesWithoutDetail()
    {
        ConsultaConsecutivos q;
        q.soloDescuadrados = true;
        // With detail on, the unbalanced flag changes nothing, so both runs return the same number
        // of rows.
        const int detalle = run(q.sentencia(db())).rows.size();
        q.soloDescuadrados = false;
        QCOMPARE(run(q.sentencia(db())).rows.size(), detalle);
        q.detalle = false;
        q.soloDescuadrados = true;
        // Without detail, only voucher 000006 in this book is unbalanced.
        QCOMPARE(column(run(q.sentencia(db())), "NUMERO"), QStringList{"000006"});
    }

    // The inquiry's opening balance: before the first day of the month.
    void accountBalanceBeforeADate_data()
    {
        // The worked numbers: 1200 is the opening 1000 plus 2023's 200, January brings 110505 to
        // 1050, and by 16 February it stands at 1300. The result account 413595 starts 2024 at
        // zero. In 2023 it stood at -200 before period 13 but at zero before its line.
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<bool>("niif");
        QTest::addColumn<QString>("saldo");
        QTest::newRow("opening balances and 2023") << "110505" << "20240101" << false << "1200.00";
        QTest::newRow("after January") << "110505" << "20240201" << false << "1050.00";
        QTest::newRow("mid February") << "110505" << "20240216" << false << "1300.00";
        QTest::newRow("summary code") << "11" << "20240301" << false << "910.00";
        QTest::newRow("result account, new year") << "413595" << "20240101" << false << "0.00";
        QTest::newRow("result account, before its line") << "413595" << "20231215" << false << "0.00";
        QTest::newRow("result account, end of 2023") << "413595" << "20231301" << false << "-200.00";
        QTest::newRow("NIIF") << "110505" << "20240301" << true << "1350.00";
    }
    void accountBalanceBeforeADate()
    {
        QFETCH(QString, cuenta);
        QFETCH(QString, fecha);
        QFETCH(bool, niif);
        QFETCH(QString, saldo);
        // saldoCuenta gives the balance before fecha, from the NIIF book when niif is set. It is
        // compared as two-decimal text.
        QCOMPARE(saldoCuenta(db(), cuenta, fecha, niif).toString(2), saldo);
    }
};

// No GUI application is built, since these checks use only the database.
QTEST_GUILESS_MAIN(TestAuxiliares)
#include "tst_auxiliares.moc"
