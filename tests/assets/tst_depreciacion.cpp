// Depreciation runs through the real engine, month by month over each method's whole life in
// both books, against charges computed here with exact fractions (referencia.h).
#include "libroactivos.h"
#include "referencia.h"

using namespace kontavo;
using namespace kontavo::testing;

namespace {

// Turns a database money value into integer cents by parsing its text and scaling to two decimals,
// so engine amounts compare as exact integers, e.g. 1234567.89 becomes 123456789.
qint64 cents(const db::Value &v)
{
    return Money::parse(text(v))->toScaled(2);
}

// Does the same conversion for the literal amounts in kCasos, read as Latin-1 text.
qint64 cents(const char *amount)
{
    return Money::parse(QString::fromLatin1(amount))->toScaled(2);
}

// Describes one asset under test. metodo is both its depreciation method and the group id it is
// filed under, costo and rescate are decimal strings, vidaC and vidaN are the lives in months for
// books C and N, and unidades is non-zero only for the method 2 case.
struct Caso
{
    const char *codigo;
    int metodo;
    const char *costo;
    int vidaC, vidaN;
    const char *rescate;
    qint64 unidades; // total units (method 2)
};

// An awkward cost, lives that are not whole years, residual 0 (statutory) and not 0 (NIIF).
const Caso kCasos[] = {
    {"LR-1", 1, "1234567.89", 30, 42, "100000.00", 0},
    {"LR-0", 1, "1000.01", 12, 18, "0", 0},
    {"UN-1", 2, "1234567.89", 0, 0, "34567.89", 10000},
    {"SD-1", 3, "1234567.89", 30, 42, "234567.89", 0},
    {"DD-1", 4, "1234567.89", 42, 30, "50000.00", 0},
    {"PF-1", 5, "1234567.89", 36, 42, "123456.78", 0},
    {"PF-2", 5, "98765.43", 18, 30, "9876.54", 0},
};
// 44 months covers the longest life in kCasos (42) plus two months more, in which every method
// other than units must charge nothing.
constexpr int kMeses = 44;

// Units produced each month by the units asset: uneven, 10,000 in all by month 19.
QVector<qint64> unidadesMes()
{
    QVector<qint64> u;
    qint64 total = 0;
    // Each month yields 300 plus k·137 mod 700 units, so between 300 and 999: month 1 gives 437
    // and month 2 gives 574. The min clips the last month to what is left, so the loop stops with
    // the total exactly 10000, the UN-1 unit total.
    for (int k = 1; total < 10000; ++k) {
        const qint64 n = std::min<qint64>(300 + (k * 137) % 700, 10000 - total);
        u << n;
        total += n;
    }
    return u;
}

QString mes(int k) // run date of month k (1 = January 2024), on the 28th
{
    // Counts months from year 0 so that division and remainder roll the year over: k = 12 gives
    // month 12 of the starting year and k = 13 gives month 01 of the next. The month is
    // zero-padded to two digits and the day is fixed at 28, run together like the voucher date
    // string.
    const int abs = 2024 * 12 + k - 1;
    return QStringLiteral("%1%2").arg(abs / 12).arg(abs % 12 + 1, 2, 10, QChar(u'0')) + QStringLiteral("28");
}

} // namespace

class TestDepreciacion : public QObject
{
    Q_OBJECT

    AssetBook b;
    db::Connection &db() { return b.f.db(); }

    // Writes or overwrites the group with the given id, setting both month fields to 60 and
    // ACGR_TIPODEP to the method. Because update or insert is keyed on ACGR_ID, a repeat call
    // replaces the row rather than failing.
    void grupo(int id, int metodo)
    {
        db().exec("update or insert into ACTIVOS_GRUPOS (ACGR_ID, ACGR_NOM, ACGR_MESDEP, ACGR_DEP, ACGR_MESDEPN, "
                  "ACGR_TIPODEP) values (:I, :N, 60, 'S', 60, :M) matching (ACGR_ID)",
                  {{"I", id}, {"N", QStringLiteral("Método %1").arg(metodo)}, {"M", metodo}});
    }

private slots:
    void initTestCase()
    {
        // Runs before any insert, since every statement below goes through b's connection.
        b.setUp();
        // Only groups 3 to 5 are written here. The cases with metodo 1 and 2 use group ids this
        // loop does not create.
        for (int m = 3; m <= 5; ++m)
            grupo(m, m);
        for (const Caso &c : kCasos) {
            // Each asset is filed under the group numbered as its method. ACFJ_MESDEP takes the
            // book C life and ACFJ_DEPNIIF the book N life, ACFJ_UNIDADES is 'S' only for method
            // 2, and the six account columns repeat the same three codes for both books.
            db().exec("insert into ACTIVOS_FIJOS (ACFJ_COD, ACFJ_DESC, ACFJ_FECING, ACGR_ID, ACFJ_MESDEP, ACFJ_DEPNIIF, "
                      "ACFJ_RESCATE, ACFJ_UNIDADES, ACFJ_UNITOT, ACFJ_CTACONTA, ACFJ_CTADEPD, ACFJ_CTADEPC, ACFJ_CTANIIF, "
                      "ACFJ_CTANIIFD, ACFJ_CTANIIFC) values (:C, :C, '2024-01-05', :G, :VC, :VN, :R, :U, :T, '152405', "
                      "'516015', '159215', '152405', '516015', '159215')",
                      {{"C", QString::fromLatin1(c.codigo)},
                       {"G", c.metodo},
                       {"VC", c.vidaC},
                       {"VN", c.vidaN},
                       {"R", money(QString::fromLatin1(c.rescate))},
                       {"U", c.metodo == 2 ? "S" : "N"},
                       {"T", c.unidades}});
            const QString cost = QString::fromLatin1(c.costo);
            // Books the cost as a debit to 152405 naming the asset against a credit to 220505
            // naming a third party, passed as two identical line lists.
            postVoucher(db(), "20240105",
                        {d("152405", cost).item(c.codigo), testing::c("220505", cost).third("800100200")},
                        {d("152405", cost).item(c.codigo), testing::c("220505", cost).third("800100200")});
        }
    }

    // Every month of every life, both books, against the reference; each ends at its residual.
    void wholeLivesMatchTheReference()
    {
        const QVector<qint64> units = unidadesMes();
        QHash<QString, QVector<qint64>> engine; // code + book -> charge per month
        // Makes one run per month: a DEPRECIACION header is inserted and committed, then the
        // detail rows stored for that run are read back by its id.
        for (int k = 1; k <= kMeses; ++k) {
            db::Transaction tr(db());
            const qint64 id = db::nextId(tr, "DEPRECIA");
            execIn(tr, "insert into DEPRECIACION (DEPR_ID, DEPR_FECHA, TICO_COD, PRCO_PREF, DEPR_CONC, DEPR_NIIF) "
                       "values (:ID, :F, 'NC', '01', 'Depreciación del mes', 'A')",
                   {{"ID", id}, {"F", mes(k)}});
            // Units are reported only while unidadesMes has an entry for the month. After that,
            // UN-1 gets no units row.
            if (k - 1 < units.size())
                execIn(tr, "insert into DEPRECIACION_UNIDADES (DEPR_ID, DEPU_ITEM, ACFJ_COD, DEPU_UNIDADES) "
                           "values (:ID, 1, 'UN-1', :U)",
                       {{"ID", id}, {"U", units[k - 1]}});
            tr.commit();
            // The first pass creates each code+book key ('LR-1' and 'C' give 'LR-1C') with kMeses
            // zeroed slots. resize keeps earlier months, and a key absent from some run keeps 0
            // there. The code is trimmed so trailing blanks do not split keys.
            for (const db::Row &r : db().select("select ACFJ_COD, DEDE_LIBRO, DEDE_VALOR from DEPRECIACION_DETALLE "
                                                "where DEPR_ID = :ID",
                                                {{"ID", id}})
                                        .rows)
                engine[r[0].toString().trimmed() + r[1].toString()].resize(kMeses);
            // The second pass stores this run's charge in cents in slot k-1, which the first pass
            // guarantees exists.
            for (const db::Row &r : db().select("select ACFJ_COD, DEDE_LIBRO, DEDE_VALOR from DEPRECIACION_DETALLE "
                                                "where DEPR_ID = :ID",
                                                {{"ID", id}})
                                        .rows)
                engine[r[0].toString().trimmed() + r[1].toString()][k - 1] = cents(r[2]);
            // The voucher carries exactly the charges, each line naming its asset.
            for (const char *book : {"C", "N"}) {
                const QString table = QString::fromLatin1(*book == 'N' ? "COMPROBANTE_DETALLE_NIIF" : "COMPROBANTE_DETALLE");
                // Sums the run's voucher debits in the chosen book and counts all lines against
                // lines with ARTI_COD set. coalesce gives 0 when there are no lines, so an empty
                // voucher still matches a zero charge.
                const db::Row sums = db().select("select coalesce(sum(d.CODE_DEBITO), 0), count(*), count(d.ARTI_COD) "
                                                 "from " + table + " d join DEPRECIACION r on r.ENCO_CONSEC = d.ENCO_CONSEC "
                                                 "where r.DEPR_ID = :ID",
                                                 {{"ID", id}})
                                         .rows.first();
                const qint64 charged = cents(db().scalar("select coalesce(sum(DEDE_VALOR), 0) from DEPRECIACION_DETALLE "
                                                         "where DEPR_ID = :ID and DEDE_LIBRO = :B",
                                                         {{"ID", id}, {"B", QString::fromLatin1(book)}}));
                QCOMPARE(cents(sums[0]), charged);
                // Equal counts mean every voucher line names an asset.
                QCOMPARE(sums[1].toInt(), sums[2].toInt());
            }
        }
        for (const Caso &c : kCasos) {
            for (const QChar book : {u'C', u'N'}) {
                LibroReferencia r;
                r.metodo = c.metodo;
                r.costo = cents(c.costo);
                r.salvamento = cents(c.rescate);
                // Book N depreciates down to salvage and book C down to zero, so each case yields
                // two different reference schedules.
                r.residual = book == u'N' ? r.salvamento : 0;
                r.vida = book == u'N' ? c.vidaN : c.vidaC;
                // Units and the unit total are both scaled by 100 for the reference, which leaves
                // each month's share of the total unchanged. For non-unit cases unidades is 0.
                r.unidadesTotal = c.unidades * 100;
                QVector<qint64> u100;
                for (qint64 x : units)
                    u100 << x * 100;
                const QVector<qint64> expected = cargosReferencia(r, kMeses, u100);
                // value() returns an empty vector for a key the engine never wrote, and the size
                // check then reports that with the case name.
                const QVector<qint64> got = engine.value(QString::fromLatin1(c.codigo) + book);
                const QString what = QStringLiteral("%1 libro %2").arg(QString::fromLatin1(c.codigo), book);
                QVERIFY2(got.size() == kMeses, qPrintable(what));
                for (int k = 0; k < kMeses; ++k) {
                    QVERIFY2(got[k] >= 0, qPrintable(what));
                    if (got[k] != expected[k])
                        QFAIL(qPrintable(QStringLiteral("%1 mes %2: motor %3, referencia %4").arg(what).arg(k + 1)
                                             .arg(got[k]).arg(expected[k])));
                    // For methods with a life in months, every month from index vida on must
                    // charge nothing. For example, LR-0 in book C (life 12) must show 0 in months
                    // 13 to 44.
                    if (c.metodo != 2 && k >= r.vida)
                        QCOMPARE(got[k], qint64(0));
                }
                // The book value on a date past the last run must equal the residual: 0 in book C,
                // salvage in book N.
                const qint64 value = cents(db().scalar(QStringLiteral("select VALOR from ACTIVO_VALOR_LIBRO(:B, :C, '20271231', 'S')"),
                                                  {{"B", QString(book)}, {"C", QString::fromLatin1(c.codigo)}})
                                          );
                QCOMPARE(value, r.residual);
            }
        }
        // The fixed-percentage rate the engine kept is the exact one.
        for (const Caso &c : kCasos) {
            // Only the fixed-percentage cases (method 5) have their stored rate checked.
            if (c.metodo != 5)
                continue;
            const qint64 cost = cents(c.costo);
            const qint64 salvage = cents(c.rescate);
            for (const QChar book : {u'C', u'N'}) {
                const int life = book == u'N' ? c.vidaN : c.vidaC;
                // first 1 takes any one detail row of the asset in that book, so this check holds
                // only if the same rate is written on every row.
                const db::Value rate = (db().scalar("select first 1 DEDE_TASA from DEPRECIACION_DETALLE where ACFJ_COD = :C "
                                                 "and DEDE_LIBRO = :B",
                                                 {{"C", QString::fromLatin1(c.codigo)}, {"B", QString(book)}}));
                // Compares the stored rate in Money's raw units with tasaFija, which is built from
                // cost and salvage in cents and the life in months.
                QCOMPARE(rate.value<Money>().units(), qint64(tasaFija(cost, salvage, life)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestDepreciacion)
#include "tst_depreciacion.moc"
