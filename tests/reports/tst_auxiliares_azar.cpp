// A seeded random book of both books over two years, re-dated vouchers included, read through
// the range ledgers with random keys and ranges: every block opens on the sum of the lines before
// the range (by the headers' dates, not the lines' own) and ends on the stored balances. The seed
// is printed; KONTAVO_SEED repeats a run.
#include "ledgerbook.h"
#include "reports/model/auxiliares.h"

#include <QRandomGenerator>

using namespace kontavo;
using namespace kontavo::reports;
using namespace kontavo::testing;

namespace {

// Sorted together with "1" and "5" these codes give the range bounds of each round. 413595 and
// 510506 are the only codes here that esResultado treats as result accounts.
const QStringList kCuentas = {"110505", "111005", "130505", "220505", "413595", "510506"};
// The empty entry is drawn like the others, so some lines carry an empty third-party code.
// condiciones matches those lines with "TERC_NIT is null".
const QStringList kNits = {"", "800100200", "900300400"};
// Each pair is (project, centre). The empty pair is drawn like the others, so some lines get no
// centre.
const QVector<QPair<QString, QString>> kCentros = {{"", ""}, {"ADMI", "01"}, {"ADMI", "02"}};

// A block's key; empty codes mean "without".
struct Llave
{
    // An empty proyecto with conCentro set stands for the lines lacking a centre. condiciones and
    // guardado both branch on that case.
    QString cuenta, nit, proyecto, centro;
    bool conNit = false;    // the key names a third party
    bool conCentro = false; // the key names a centre (empty: the lines without one)
};

// Only the first character decides, so the code must not be empty. For example, "413595" and
// "510506" are result accounts, while "220505" and the class "1" are not.
bool esResultado(const QString &cuenta)
{
    return cuenta.at(0) >= u'4' && cuenta.at(0) <= u'7';
}

} // namespace

// Each slot reads the same seeded book built once in initTestCase. QtTest runs the private slots
// in declaration order, so the line-date check runs before the ledger check.
class TestAuxiliaresAzar : public QObject
{
    Q_OBJECT

    LedgerBook book;
    // Seeded once in initTestCase. Every voucher, date and range is drawn from it, so the same
    // seed repeats the same run only if the draws happen in the same order.
    QRandomGenerator rng;
    db::Connection &db() { return book.db(); }

    // A null column, for example a sum over no rows, reads as a default Money.
    Money money(const db::Value &v) { return db::isNull(v) ? Money() : v.value<Money>(); }
    // bounded(500000) gives 0..499999, so amounts run from "1.00" to "5000.99". For example,
    // 123456 gives 1 + 1234.56 = "1235.56".
    QString amount() { return QString::number(1 + rng.bounded(500000) / 100.0, 'f', 2); }
    QString fecha(int ano, int periodo, int dia)
    {
        // Period and day are zero-padded to two digits, so fecha(2023, 3, 7) is "20230307".
        // Periods 13 and 14 are also drawn, and they still sort after period 12 of the same year.
        return QStringLiteral("%1%2%3").arg(ano).arg(periodo, 2, 10, QChar(u'0')).arg(dia, 2, 10, QChar(u'0'));
    }

    Line linea(bool debito)
    {
        // Account, amount, third party and centre are drawn in this order, which keeps a seeded
        // run repeatable.
        Line l = debito ? d(kCuentas[rng.bounded(kCuentas.size())], amount())
                        : c(kCuentas[rng.bounded(kCuentas.size())], amount());
        l.third(kNits[rng.bounded(kNits.size())]);
        const auto &centro = kCentros[rng.bounded(kCentros.size())];
        l.at(centro.first, centro.second);
        return l;
    }
    QVector<Line> lineas()
    {
        QVector<Line> out;
        // Two to four lines are drawn. The even positions (0, 2) take the first builder and the
        // odd positions take the second.
        const int n = 2 + rng.bounded(3);
        for (int i = 0; i < n; ++i)
            out << linea(i % 2 == 0);
        return out;
    }

    // The key's conditions on a line (alias d) or on a stored centre row.
    static QString condiciones(const Llave &k, QVariantHash &p)
    {
        // Every key filters on its account. The other conditions are appended and their parameters
        // go into the caller's hash, which already holds the date bounds :D and :H.
        QString w = " and d.CUEN_COD = :C";
        p["C"] = k.cuenta;
        if (k.conNit) {
            // The N parameter is bound only for a named third party, because the null test needs
            // no parameter.
            w += k.nit.isEmpty() ? " and d.TERC_NIT is null" : " and d.TERC_NIT = :N";
            if (!k.nit.isEmpty())
                p["N"] = k.nit;
        }
        if (k.conCentro) {
            if (k.proyecto.isEmpty()) {
                // A line counts as "without a centre" if it lacks either code, which matches the
                // guardado case that subtracts every centre row from the key's total.
                w += " and (d.PROY_COD is null or d.CENT_COD is null)";
            } else {
                w += " and d.PROY_COD = :P and d.CENT_COD = :CE";
                p["P"] = k.proyecto;
                p["CE"] = k.centro;
            }
        }
        return w;
    }

    // The key's lines dated (by their header) from `desde` (inclusive) to before `hasta`; a
    // result account counts from the first period of `hasta`'s year only.
    Money lineasEntre(bool niif, const Llave &k, const QString &desde, const QString &hasta)
    {
        // D is inclusive and H exclusive, so lineasEntre(.., "0", "20240315") covers every line
        // whose header is dated before 15 March 2024.
        QVariantHash p{{"D", desde}, {"H", hasta}};
        // The date comes from the header (e.ENCO_FECHA), not from the line. coalesce turns an
        // empty match into 0 instead of null.
        const QString sql = "select coalesce(sum(d.CODE_DEBITO - d.CODE_CREDITO), 0) from " + lineTable(niif) +
                            " d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC "
                            "where e.ENCO_FECHA >= :D and e.ENCO_FECHA < :H" +
                            condiciones(k, p);
        return money(db().select(sql, p).rows.first().value(0));
    }
    Money apertura(bool niif, const Llave &k, const QString &fecha)
    {
        // For a result account the lower bound is the year followed by "0100". This sorts after
        // every date of earlier years and before any date of the year, so "20240315" opens on
        // lines from "20240100". Other accounts use "0", which sorts before any date, so they open
        // on everything before fecha.
        return lineasEntre(niif, k, esResultado(k.cuenta) ? fecha.left(4) + "0100" : QStringLiteral("0"), fecha);
    }

    // The stored balance of a key at the end of a period, added up from the balance tables.
    Money guardado(bool niif, const Llave &k, int ano, int periodo)
    {
        // A stored centre row exists only for a named project and centre. A key for the lines
        // without a centre falls through to the third-party or account table and is corrected
        // below.
        const bool centro = k.conCentro && !k.proyecto.isEmpty();
        const QString t = centro ? "SALDOS_MES_CENTRO" : k.conNit ? "SALDOS_MES_TERCERO" : "SALDOS_MES_CUENTA";
        const QString x = centro ? "SMCE_" : k.conNit ? "SMTE_" : "SMCU_";
        // The book is chosen by the L parameter: "N" for NIIF, "C" for the other book. The same
        // values are reused in the second query.
        QVariantHash p{{"L", niif ? "N" : "C"}, {"C", k.cuenta}, {"A", ano}, {"PE", periodo}};
        // Cumulative through the period: every earlier year, plus the periods of year A up to PE.
        QString sql = "select coalesce(sum(" + x + "DEBITO - " + x + "CREDITO), 0) from " + t + " where " + x +
                      "LIBRO = :L and CUEN_COD = :C and (" + x + "ANO < :A or (" + x + "ANO = :A and " + x +
                      "PERIODO <= :PE))";
        // Result accounts sum only year A, so earlier years' results do not carry into the
        // balance.
        if (esResultado(k.cuenta))
            sql += " and " + x + "ANO = :A";
        if (k.conNit) {
            sql += " and TERC_NIT = :N";
            p["N"] = k.nit;
        }
        if (centro) {
            sql += " and PROY_COD = :P and CENT_COD = :CE";
            p["P"] = k.proyecto;
            p["CE"] = k.centro;
        }
        const Money total = money(db().select(sql, p).rows.first().value(0));
        // The query above is final unless the key stands for the lines without a centre.
        if (!k.conCentro || centro)
            return total;
        // The lines without a centre: the key's balance less all its centres'.
        QVariantHash q{{"L", niif ? "N" : "C"}, {"C", k.cuenta}, {"A", ano}, {"PE", periodo}};
        // Every centre row of the account up to the same period, with the same year rule for
        // result accounts and the same third party when the key has one. For example, an account
        // total of 500 with centre rows summing to 300 leaves 200 for the lines without a centre.
        QString centros = "select coalesce(sum(SMCE_DEBITO - SMCE_CREDITO), 0) from SALDOS_MES_CENTRO where "
                          "SMCE_LIBRO = :L and CUEN_COD = :C and (SMCE_ANO < :A or (SMCE_ANO = :A and "
                          "SMCE_PERIODO <= :PE))";
        if (esResultado(k.cuenta))
            centros += " and SMCE_ANO = :A";
        if (k.conNit) {
            centros += " and TERC_NIT = :N";
            q["N"] = k.nit;
        }
        return total - money(db().select(centros, q).rows.first().value(0));
    }

    // Checks every block of a ledger's rows (in their order) against the lines and the balances.
    void verifiqueBloques(const db::QueryResult &r, bool niif, const QStringList &grupo, const QString &aperturaCol,
                          const std::function<Llave(const db::Row &)> &llave, const QString &fecIni, int ano,
                          int periodoFin, int &bloques)
    {
        // For each row, corrido holds the running balance that saldosCorridos derives from the
        // grouping columns and the opening column. A block's last value is what gets compared with
        // the stored balance.
        const QVector<Money> corrido = saldosCorridos(r, {grupo, aperturaCol});
        for (int i = 0; i < r.rows.size(); ++i) {
            // A block starts on the first row, on a change of account, or on a change in any
            // grouping column.
            const bool primero = i == 0 || llave(r.rows[i - 1]).cuenta != llave(r.rows[i]).cuenta ||
                                 [&] {
                                     for (const QString &g : grupo)
                                         if (r.rows[i - 1].value(r.column(g)) != r.rows[i].value(r.column(g)))
                                             return true;
                                     return false;
                                 }();
            // A block ends on the last row, or where the next row differs in a grouping column.
            // The account is not checked here, so the grouping columns must tell the blocks apart
            // by themselves.
            const bool ultimo = i + 1 == r.rows.size() || [&] {
                for (const QString &g : grupo)
                    if (r.rows[i + 1].value(r.column(g)) != r.rows[i].value(r.column(g)))
                        return true;
                return false;
            }();
            const Llave k = llave(r.rows[i]);
            const QString donde = QStringLiteral("%1 %2/%3/%4 row %5").arg(k.cuenta, k.nit, k.proyecto, k.centro).arg(i);
            // Only the block's first row is checked for its opening, against the key's lines dated
            // before fecIni.
            if (primero)
                QVERIFY2(money(r.rows[i].value(r.column(aperturaCol))) == apertura(niif, k, fecIni),
                         qPrintable("opening of " + donde));
            if (ultimo) {
                // The running balance on the block's last row must equal the stored balance at the
                // end of periodoFin. Only these checked blocks are counted.
                QVERIFY2(corrido[i] == guardado(niif, k, ano, periodoFin), qPrintable("closing of " + donde));
                ++bloques;
            }
        }
    }

private slots:
    void initTestCase()
    {
        // With KONTAVO_SEED set its value is reused. Otherwise the clock in milliseconds is cut to
        // 32 bits.
        const quint32 seed = qEnvironmentVariableIsSet("KONTAVO_SEED") ? quint32(qEnvironmentVariableIntValue("KONTAVO_SEED"))
                                                                      : quint32(QDateTime::currentMSecsSinceEpoch());
        qInfo() << "KONTAVO_SEED" << seed;
        rng.seed(seed);
        // The book is set up before any voucher is posted.
        book.setUp();
        QVector<qint64> ids;
        // There are 140 vouchers dated in 2023 or 2024, in periods 1..14 and on days 1..28. About
        // half of them also get a second line list. The ids are kept for the moves below.
        for (int i = 0; i < 140; ++i) {
            const QString f = fecha(2023 + rng.bounded(2), 1 + rng.bounded(14), 1 + rng.bounded(28));
            ids << postVoucher(db(), f, lineas(), rng.bounded(2) ? lineas() : QVector<Line>{});
        }
        // Some vouchers change period, year or only day: their lines follow the header.
        db::StoredProcedure move(db(), "CAMBIE_FECHA_COMPROBANTE");
        // The same voucher may be drawn more than once. The new date can fall in another year,
        // another period or the same period.
        for (int i = 0; i < 15; ++i) {
            move.setParam("ID", ids[rng.bounded(ids.size())]);
            move.setParam("FECHA", fecha(2023 + rng.bounded(2), 1 + rng.bounded(14), 1 + rng.bounded(28)));
            move.execute();
        }
    }

    void lineDatesFollowTheirHeaders()
    {
        // Both line tables are checked. "is distinct from" also counts a line whose date is null
        // while its header's is not.
        for (const bool niif : {false, true})
            QCOMPARE(db().scalar("select count(*) from " + lineTable(niif) +
                                 " d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC "
                                 "where d.CODE_FECHA is distinct from e.ENCO_FECHA")
                         .toInt(),
                     0);
        // A line written by a procedure of another module takes its date the same way.
        const qint64 id = postVoucher(db(), "20240505", {d("110505", "1"), c("413595", "1")});
        {
            // PSQL's own variables: the statement is sent as written (positional markers only).
            db::Transaction tr(db());
            // The insert gives no CODE_FECHA, so any date the line gets is set inside the
            // database. The positional marker is required because ":ID" inside the block is a PSQL
            // variable.
            db::Statement block(db(),
                                "execute block (ID integer = ?) as begin "
                                "insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO) "
                                "values (:ID, 9, '510506', 0); end",
                                db::Statement::Parameters::Positional);
            block.bind(0, id);
            block.execute(tr);
            tr.commit();
        }
        // Item 9 must show the header's date, "20240505".
        QCOMPARE(db().scalar("select CODE_FECHA from COMPROBANTE_DETALLE where ENCO_CONSEC = :ID and CODE_ITEM = 9",
                             {{"ID", id}})
                     .toString(),
                 QStringLiteral("20240505"));
        // The extra voucher is deleted by its header before the random ledgers are read in the
        // next slot.
        db().exec("delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID", {{"ID", id}});
    }

    void everyBlockOpensOnEarlierLinesAndEndsOnStoredBalance()
    {
        // The counter is summed across the eight rounds and must exceed 20 at the end, so the
        // random ranges cannot all come out empty.
        int bloques = 0;
        for (int vuelta = 0; vuelta < 8; ++vuelta) {
            // Rounds alternate the books: the even rounds read the first book, the odd rounds
            // NIIF.
            const bool niif = vuelta % 2 == 1;
            const int ano = 2023 + rng.bounded(2);
            const int p1 = 1 + rng.bounded(14);
            // p2 runs from p1 to 14. For example, p1 = 10 gives bounded(5), so p2 is 10..14.
            const int p2 = p1 + rng.bounded(15 - p1);
            const QString fecIni = fecha(ano, p1, 1 + rng.bounded(28));
            // Day 31 lies at or after any drawn day (at most 28), so every line of period p2 falls
            // within the range.
            const QString fecFin = fecha(ano, p2, 31);
            QStringList codigos = kCuentas;
            codigos << "1" << "5";
            std::sort(codigos.begin(), codigos.end());
            // The upper index is drawn from a..size-1, so desde never sorts after hasta. A summary
            // bound such as "1" or "5" can land on either end.
            const int a = rng.bounded(codigos.size());
            const Rango cuentas{codigos[a], codigos[a + rng.bounded(codigos.size() - a)]};
            const QString contexto = QStringLiteral("%1..%2 %3..%4 %5").arg(cuentas.desde, cuentas.hasta, fecIni, fecFin,
                                                                         niif ? "NIIF" : "2649");

            ConsultaAuxiliarCuenta cta;
            cta.cuentas = cuentas;
            cta.fechas = {fecIni, fecFin};
            cta.niif = niif;
            auto porCuenta = [](const db::QueryResult &r) {
                return [&r](const db::Row &row) { return Llave{LedgerBook::cell(row.value(r.column("CUENTA")))}; };
            };
            db::ProcedureQuery q = cta.sentencia(db());
            db::QueryResult r = db().select(q.sql, q.params);
            // Every line of the range is there, read by the headers' dates.
            const db::QueryResult lineas = db().select(
                "select count(*) from " + lineTable(niif) +
                    " d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_FECHA between "
                    ":D and :H and d.CUEN_COD >= :A and (d.CUEN_COD <= :B or d.CUEN_COD starting with :B)",
                {{"D", fecIni}, {"H", fecFin}, {"A", cuentas.desde}, {"B", cuentas.hasta}});
            // The ledger lists one row per line of the range. The count uses the header dates and
            // takes every account starting with a summary upper bound, so "1".."1" takes all of
            // class 1.
            QVERIFY2(r.rows.size() == lineas.rows.first().value(0).toInt(), qPrintable(contexto));
            // Keyed by account only, so each block is checked against the account's lines and
            // SALDOS_MES_CUENTA.
            verifiqueBloques(r, niif, {"CUENTA"}, "INICIAL", porCuenta(r), fecIni, ano, p2, bloques);

            // The same query ordered by centre. Each project/centre/account block opens on
            // SALDOCEN. The key sets conCentro, so an empty project checks the lines without a
            // centre.
            cta.orden = ConsultaAuxiliarCuenta::Orden::Centros;
            q = cta.sentencia(db());
            r = db().select(q.sql, q.params);
            verifiqueBloques(
                r, niif, {"PROYECTO", "CENTRO", "CUENTA"}, "SALDOCEN",
                [&r](const db::Row &row) {
                    return Llave{LedgerBook::cell(row.value(r.column("CUENTA"))), {},
                                 LedgerBook::cell(row.value(r.column("PROYECTO"))),
                                 LedgerBook::cell(row.value(r.column("CENTRO"))), false, true};
                },
                fecIni, ano, p2, bloques);

            ConsultaAuxiliarTercero ter;
            ter.cuentas = cuentas;
            ter.fechas = {fecIni, fecFin};
            ter.niif = niif;
            // The third-party ledger runs twice: plain, then grouped by centre. The key sets
            // conNit in both runs.
            for (const bool centros : {false, true}) {
                ter.agruparCentros = centros;
                q = ter.sentencia(db());
                r = db().select(q.sql, q.params);
                auto llave = [&r, centros](const db::Row &row) {
                    return Llave{LedgerBook::cell(row.value(r.column("CUENTA"))), LedgerBook::cell(row.value(r.column("NIT"))),
                                 centros ? LedgerBook::cell(row.value(r.column("PROYECTO"))) : QString(),
                                 centros ? LedgerBook::cell(row.value(r.column("CENTRO"))) : QString(), true, centros};
                };
                if (centros)
                    verifiqueBloques(r, niif, {"PROYECTO", "CENTRO", "CUENTANIT"}, "SALDOCEN", llave, fecIni, ano, p2,
                                     bloques);
                else
                    verifiqueBloques(r, niif, {"CUENTANIT"}, "SALDO", llave, fecIni, ano, p2, bloques);
                // Only the plain run checks the per-row columns. The centre run breaks on its
                // first row.
                for (const db::Row &row : r.rows) {
                    if (centros)
                        break;
                    const Llave k = llave(row);
                    // SALDOFIN on every row is the stored balance of the account and third party,
                    // not a running figure.
                    QCOMPARE(money(row.value(r.column("SALDOFIN"))), guardado(niif, k, ano, p2));
                    // SALDOCTA and SALDOCTAF repeat the account-wide opening and close on each
                    // third-party row.
                    QCOMPARE(money(row.value(r.column("SALDOCTA"))), apertura(niif, Llave{k.cuenta}, fecIni));
                    QCOMPARE(money(row.value(r.column("SALDOCTAF"))), guardado(niif, Llave{k.cuenta}, ano, p2));
                }
            }

            ConsultaAuxiliarCentro cen;
            cen.cuentas = cuentas;
            cen.fechas = {fecIni, fecFin};
            cen.niif = niif;
            q = cen.sentencia(db());
            r = db().select(q.sql, q.params);
            // SALDOF is the centre ledger's own running column, read row by row.
            const QVector<Money> propio = [&] {
                QVector<Money> v;
                for (const db::Row &row : r.rows)
                    v << money(row.value(r.column("SALDOF")));
                return v;
            }();
            // The ledger's running column must match the one saldosCorridos computes from its
            // SALDO opening and its blocks.
            QCOMPARE(propio, saldosCorridos(r, {{"CTAPROYCENT"}, "SALDO"}));
            verifiqueBloques(
                r, niif, {"CTAPROYCENT"}, "SALDO",
                [&r](const db::Row &row) {
                    return Llave{LedgerBook::cell(row.value(r.column("CUENTA"))), {},
                                 LedgerBook::cell(row.value(r.column("PROYECTO"))),
                                 LedgerBook::cell(row.value(r.column("CENTRO"))), false, true};
                },
                fecIni, ano, p2, bloques);
        }
        qInfo() << "blocks checked" << bloques;
        QVERIFY(bloques > 20);
    }
};

// The test runs without a GUI application.
QTEST_GUILESS_MAIN(TestAuxiliaresAzar)
#include "tst_auxiliares_azar.moc"
