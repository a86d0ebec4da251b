// "Búsqueda de comprobantes" without its window: which stored vouchers each criterion lists, in
// the list's order, and that the database answers the indexed criteria through their indexes;
// and a third party's voucher lines, in their order, however many vouchers the book holds.
#include "app/core/money.h"
#include "app/db/connection.h"
#include "app/db/fbapi.h"
#include "app/db/procedures.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "testinstallation.h"
#include "vouchers/model/busqueda.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <tuple>

using namespace kontavo;
using namespace kontavo::testing;
using vouchers::BusquedaComprobantes;
using vouchers::CriteriosBusqueda;

// Lets CriteriosBusqueda be a QTest data column.
Q_DECLARE_METATYPE(kontavo::vouchers::CriteriosBusqueda)

namespace {

// Aggregate initialisation takes the fields in this order: type, prefix, number, concept,
// reference, from date, to date.
CriteriosBusqueda criterios(const QString &tipo, const QString &prefijo, const QString &numero,
                            const QString &concepto, const QString &referencia, const QString &desde,
                            const QString &hasta)
{
    return {tipo, prefijo, numero, concepto, referencia, desde, hasta};
}

} // namespace

// One installation and session serve all test functions. Vouchers 1 to 8 stay stored throughout,
// while the later tests delete their own extra vouchers when they end.
class TestBusqueda : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> inst;
    std::unique_ptr<TestInstallation::Session> s;
    db::Connection &db() { return s->dm.kontavo(); }

    // Writes a header with no lines. ENCO_IDREF is set to ten times the id, so a row's hidden
    // values can be checked against its own identifier; dates are year, period and day, such as
    // 20241310 for period 13.
    void header(int id, const char *type, const char *prefix, const char *number, const char *date,
                const QString &concept, const char *reference)
    {
        db().exec("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, "
                  "ENCO_FECHA, ENCO_CONCEPTO, ENCO_REFER, ENCO_TIPOREF, ENCO_IDREF) "
                  "values (:ID, :T, :P, :N, :F, :C, :R, 0, :IDREF)",
                  {{"ID", id},
                   {"T", QString::fromLatin1(type)},
                   {"P", QString::fromLatin1(prefix)},
                   {"N", QString::fromLatin1(number)},
                   {"F", QString::fromLatin1(date)},
                   {"C", concept},
                   {"R", QString::fromLatin1(reference)},
                   {"IDREF", id * 10}});
    }

    // The plan the engine chooses for the search's statement, as isql's "set plan" shows it.
    QString plan(const BusquedaComprobantes::Sentencia &sentencia)
    {
        // The statement's named markers such as :NUMERO become positional "?" before it goes
        // straight to the Firebird API, with dialect 3.
        QString sql = sentencia.sql;
        sql.replace(QRegularExpression(QStringLiteral(":[A-Z]+")), QStringLiteral("?"));
        // Preparing needs a transaction handle; the statement is prepared only, never executed.
        db::Transaction tr(db());
        db::FbStatus status;
        db::FbRef<Firebird::IStatement> st(
            db().attachment()->prepare(status.get(), tr.handle(), 0, sql.toLatin1().constData(), 3,
                                       Firebird::IStatement::PREPARE_PREFETCH_LEGACY_PLAN));
        // Asking for the legacy plan gives the "PLAN (... INDEX (...))" text. simplified() folds
        // it onto one line so the regular expressions match.
        return QString::fromLatin1(st->getPlan(status.get(), false)).simplified();
    }

    // The rows of a result as text, one line each, every column.
    static QStringList texts(const db::QueryResult &r)
    {
        // Money cells are printed with two decimals and other cells trimmed, so results from
        // different statements compare as text.
        QStringList out;
        for (const db::Row &row : r.rows) {
            QStringList cells;
            for (const db::Value &v : row)
                cells << (v.userType() == qMetaTypeId<Money>() ? v.value<Money>().toString(2)
                                                               : v.toString().trimmed());
            out << cells.join(u'|');
        }
        return out;
    }

private slots:
    // The searching user holds options 0, 30 and 31.
    void initTestCase()
    {
        inst = std::make_unique<TestInstallation>();
        inst->installer().setUser({"AUXILIAR", "Ana Auxiliar", "Aux.2024", false, {}, {0, 30, 31}});
        s = inst->login("AUXILIAR", "Aux.2024");
        QVERIFY(s->loggedIn);
        // By name "ANULACIONES" comes before the others, by code after them.
        for (const char *t :
             {"('CG', 'COMPROBANTE GENERAL')", "('NC', 'NOTA CONTABLE')", "('ZZ', 'ANULACIONES')"})
            db().exec(QStringLiteral("insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values %1")
                          .arg(QLatin1String(t)));
        for (const char *p : {"('CG', '01')", "('CG', '02')", "('NC', '01')", "('ZZ', '01')"})
            db().exec(QStringLiteral("insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF) values %1")
                          .arg(QLatin1String(p)));
        // Among the eight vouchers, the quote, the accent and the repeated or extended references
        // ("R-1", "R-10") give the text criteria their edge cases.
        header(1, "CG", "01", "000001", "20240115", "Pago arriendo", "R-1");
        header(2, "CG", "01", "000100", "20240320", "Compra de papelería", "F-77");
        // Period 13 of 2024, kept by the default dates.
        header(3, "CG", "02", "000150", "20241310", "Ajuste d'inventario", "A-1");
        header(4, "NC", "01", "000099", "20240228", "Nota crédito cliente", "NC-5");
        header(5, "NC", "01", "000200", "20241205", "Nota de ajuste", "R-10");
        // Period 14, the closing, which the default dates leave out.
        header(6, "CG", "01", "000300", "20241431", "Cierre del año", "C-1");
        // The year before, also outside the default dates.
        header(7, "CG", "01", "000050", "20231220", "Saldo previo", "R-1");
        header(8, "ZZ", "01", "000001", "20240610", "Anulación", "X");
        // Index statistics as a company's book has them (they are taken when an index is built,
        // and these were built on an empty table).
        const auto owner = inst->installer().openCompany(QStringLiteral("EMPRESA"));
        // Every index that the search statements are expected to use is recomputed here.
        for (const char *index : {"UQ_COMPROBANTE_NUMERO", "FK_COMPROBANTE_PREFIJO", "COMPROBANTE_FECHA",
                                  "COMPROBANTE_NUMERO", "COMPROBANTE_TIPO_FECHA", "COMPROBANTE_FECHA_CONSEC"})
            owner->exec(QStringLiteral("set statistics index %1").arg(QLatin1String(index)));
    }
    // The session is released before the installation it belongs to.
    void cleanupTestCase()
    {
        s.reset();
        inst.reset();
    }

    void typesStartWithTodosThenByName()
    {
        QStringList got;
        for (const BusquedaComprobantes::Tipo &t : BusquedaComprobantes(db()).tipos())
            got << t.codigo + u' ' + t.nombre;
        QCOMPARE(got,
                 (QStringList{"__ Todos", "ZZ ANULACIONES", "CG COMPROBANTE GENERAL", "NC NOTA CONTABLE"}));
    }

    void listsTheVouchersEachCriterionSelects_data()
    {
        QTest::addColumn<CriteriosBusqueda>("c");
        QTest::addColumn<QStringList>("expected"); // type-prefix-number, in the list's order
        const QString all = BusquedaComprobantes::kTodos;
        // Periods 1 to 13 of the year, latest first within each type; the closing (14) and the
        // year before are left out.
        QTest::newRow("Todos, default dates") << BusquedaComprobantes::porDefecto("2024")
                                              << QStringList{"CG-02-000150", "CG-01-000100", "CG-01-000001",
                                                             "NC-01-000200", "NC-01-000099", "ZZ-01-000001"};
        QTest::newRow("type with default dates")
            << BusquedaComprobantes::porDefecto("2024", "NC") << QStringList{"NC-01-000200", "NC-01-000099"};
        // Without dates, the closing voucher and the previous year's one are listed as well.
        QTest::newRow("type") << criterios("CG", {}, {}, {}, {}, {}, {})
                              << QStringList{"CG-01-000300", "CG-02-000150", "CG-01-000100", "CG-01-000001",
                                             "CG-01-000050"};
        QTest::newRow("prefix") << criterios(all, "02", {}, {}, {}, {}, {}) << QStringList{"CG-02-000150"};
        // "100" is number 000100 and every later one, of any type and prefix.
        QTest::newRow("number from 100")
            << criterios(all, {}, "100", {}, {}, {}, {})
            << QStringList{"CG-01-000300", "CG-02-000150", "CG-01-000100", "NC-01-000200"};
        // Only vouchers from period 13 on: 20241310 and 20241431. NC 000200, in period 12, is left
        // out.
        QTest::newRow("date from") << criterios(all, {}, {}, {}, {}, "20241301", {})
                                   << QStringList{"CG-01-000300", "CG-02-000150"};
        QTest::newRow("date to") << criterios(all, {}, {}, {}, {}, {}, "20231231")
                                 << QStringList{"CG-01-000050"};
        // Inside the concept, as typed (capitals count).
        QTest::newRow("concept") << criterios(all, {}, {}, "ajuste", {}, {}, {})
                                 << QStringList{"NC-01-000200"};
        // The quote reaches the database as a parameter value and still matches "Ajuste
        // d'inventario".
        QTest::newRow("concept with a quote")
            << criterios(all, {}, {}, "e d'inv", {}, {}, {}) << QStringList{"CG-02-000150"};
        QTest::newRow("concept with an accent")
            << criterios(all, {}, {}, "papelería", {}, {}, {}) << QStringList{"CG-01-000100"};
        // A containing match, so "R-10" of NC 000200 is listed alongside both "R-1" vouchers.
        QTest::newRow("reference") << criterios(all, {}, {}, {}, "R-1", {}, {})
                                   << QStringList{"CG-01-000001", "CG-01-000050", "NC-01-000200"};
        // Number "1" means 000001 onward. Voucher 7 shares the concept's CG-01-000001 neighbour in
        // the list but falls before 20240101, so only voucher 1 remains.
        QTest::newRow("all together") << criterios("CG", "01", "1", "arriendo", "R-", "20240101", "20241331")
                                      << QStringList{"CG-01-000001"};
        // Number "2" starts at 000002, which excludes the only voucher the other criteria select.
        QTest::newRow("all together, one too many")
            << criterios("CG", "01", "2", "arriendo", "R-", "20240101", "20241331") << QStringList{};
        QTest::newRow("nothing found") << criterios(all, {}, {}, "no existe", {}, {}, {}) << QStringList{};
    }
    void listsTheVouchersEachCriterionSelects()
    {
        QFETCH(CriteriosBusqueda, c);
        QFETCH(QStringList, expected);
        // Columns are found by name. The three hidden ones must be present even though the list
        // does not show them.
        const db::QueryResult r = BusquedaComprobantes(db()).busque(c);
        const int consec = r.column("ENCO_CONSEC"), idref = r.column("ENCO_IDREF");
        QVERIFY(consec >= 0 && idref >= 0 && r.column("ENCO_TIPOREF") >= 0);
        QStringList got;
        for (const db::Row &row : r.rows) {
            got << QStringList{row[r.column("TICO_COD")].toString().trimmed(),
                               row[r.column("PRCO_PREF")].toString().trimmed(),
                               row[r.column("ENCO_NUMERO")].toString().trimmed()}
                       .join(u'-');
            // The hidden values travel with their own row.
            QCOMPARE(row[idref].toLongLong(), row[consec].toLongLong() * 10);
        }
        QCOMPARE(got, expected);
    }

    void shownColumnsComeFirstInTheirOrder()
    {
        const db::QueryResult r = BusquedaComprobantes(db()).busque(BusquedaComprobantes::porDefecto("2024"));
        QStringList fields;
        for (const db::FieldInfo &f : r.fields)
            fields << f.name;
        // The six shown columns come first, in their titles' order, and the three hidden ones
        // follow.
        QCOMPARE(fields, (QStringList{"ENCO_FECHA", "TICO_COD", "PRCO_PREF", "ENCO_NUMERO", "ENCO_CONCEPTO",
                                      "ENCO_REFER", "ENCO_CONSEC", "ENCO_TIPOREF", "ENCO_IDREF"}));
        QStringList titles;
        for (const BusquedaComprobantes::Columna &c : BusquedaComprobantes::columnas())
            titles << c.titulo;
        QCOMPARE(titles, (QStringList{"Fecha", "Tipo", "Prefijo", "Número", "Concepto", "Ref."}));
    }

    void typedTextNeverEntersTheStatement()
    {
        // Each typed value must reach the database as a parameter and never appear in the SQL
        // text. "01" is checked with its quotes, because the bare digits could occur elsewhere in
        // the statement.
        const auto s = BusquedaComprobantes::sentencia(
            criterios("CG", "01", "7", "x'y", "REF9", "20240101", "20241331"));
        for (const char *typed : {"CG", "'01'", "000007", "x'y", "REF9", "20240101", "20241331"})
            QVERIFY2(!s.sql.contains(QLatin1String(typed)), typed);
        // The number is padded to six digits: "7" becomes "000007". There are seven values, one
        // per criterion.
        QCOMPARE(s.valores.value("NUMERO").toString(), QStringLiteral("000007"));
        QCOMPARE(s.valores.size(), 7);
    }

    void indexedCriteriaUseTheirIndexes_data()
    {
        QTest::addColumn<CriteriosBusqueda>("c");
        QTest::addColumn<QString>("index");
        const QString all = BusquedaComprobantes::kTodos;
        QTest::newRow("type, prefix and number")
            << criterios("CG", "01", "100", {}, {}, {}, {}) << "UQ_COMPROBANTE_NUMERO";
        QTest::newRow("number alone") << criterios(all, {}, "100", {}, {}, {}, {}) << "COMPROBANTE_NUMERO";
        QTest::newRow("default dates") << BusquedaComprobantes::porDefecto("2024") << "COMPROBANTE_FECHA";
        // The concept criterion cannot use an index, so the dates' index has to carry the search.
        QTest::newRow("concept within the default dates")
            << criterios(all, {}, {}, "ajuste", {}, "20240101", "20241331") << "COMPROBANTE_FECHA";
    }
    void indexedCriteriaUseTheirIndexes()
    {
        QFETCH(CriteriosBusqueda, c);
        QFETCH(QString, index);
        const QString p = plan(BusquedaComprobantes::sentencia(c));
        // The index name must appear as a whole word inside an INDEX group of the plan, and
        // NATURAL would mean a full table scan.
        QVERIFY2(QRegularExpression(QStringLiteral("INDEX \\([^)]*\\b%1\\b").arg(index)).match(p).hasMatch(),
                 qPrintable(p));
        QVERIFY2(!p.contains(QLatin1String("NATURAL")), qPrintable(p));
    }

    void listsWithoutTextAreReadInOrder_data()
    {
        QTest::addColumn<CriteriosBusqueda>("c");
        const QString all = BusquedaComprobantes::kTodos;
        QTest::newRow("default dates") << BusquedaComprobantes::porDefecto("2024");
        QTest::newRow("number alone") << criterios(all, {}, "100", {}, {}, {}, {});
        QTest::newRow("type, prefix and number") << criterios("CG", "01", "100", {}, {}, {}, {});
        QTest::newRow("nothing") << criterios(all, {}, {}, {}, {}, {}, {});
    }
    void listsWithoutTextAreReadInOrder()
    {
        QFETCH(CriteriosBusqueda, c);
        const QString p = plan(BusquedaComprobantes::sentencia(c));
        // Without concept or reference text, rows are read in order by navigating
        // COMPROBANTE_TIPO_FECHA, and the plan has no sort step.
        QVERIFY2(p.contains(QLatin1String("ORDER COMPROBANTE_TIPO_FECHA")), qPrintable(p));
        QVERIFY2(!p.contains(QLatin1String("SORT")), qPrintable(p));
    }

    // Whatever the statement's order is written as, the list is the one "order by type, date
    // descending" gives: the same rows, and the same type and date row by row (vouchers of one
    // type and date may come in any order, as they always could).
    void listIsTheOneTheTypeAndDateOrderGives()
    {
        // Three types and prefixes on five dates, each type and date three times over.
        const QStringList tipos{"CG", "NC", "ZZ"};
        // Includes a date of the next year, 20250105.
        const QStringList fechas{"20240115", "20240320", "20241205", "20241310", "20250105"};
        // Removes vouchers 100 to 199 even when a QVERIFY returns early, so vouchers 1 to 8 remain
        // exactly as the other tests expect.
        const auto borre = qScopeGuard([this] {
            db().exec("delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC between 100 and 199");
        });
        // Type follows k mod 3 and date follows k mod 5, so each type and date pair repeats every
        // 15 vouchers, three times over 45: k = 0, 15 and 30 are all CG on 20240115. Odd CG
        // vouchers take prefix 02, and every NC voucher (k mod 3 = 1) gets reference R-1.
        for (int k = 0; k < 45; ++k) {
            const QString tipo = tipos.at(k % 3);
            const QByteArray prefijo = tipo == "CG" && k % 2 ? "02" : "01";
            header(100 + k, tipo.toLatin1().constData(), prefijo.constData(),
                   QStringLiteral("%1").arg(500 + k, 6, 10, QLatin1Char('0')).toLatin1().constData(),
                   fechas.at(k % 5).toLatin1().constData(),
                   k % 4 ? QStringLiteral("Extra %1").arg(k) : QStringLiteral("Extra de ajuste %1").arg(k),
                   k % 3 == 1 ? "R-1" : "S-2");
        }
        const QString all = BusquedaComprobantes::kTodos;
        const QVector<std::pair<const char *, CriteriosBusqueda>> casos = {
            {"nothing", criterios(all, {}, {}, {}, {}, {}, {})},
            {"default dates", BusquedaComprobantes::porDefecto("2024")},
            {"type with default dates", BusquedaComprobantes::porDefecto("2024", "NC")},
            {"type", criterios("CG", {}, {}, {}, {}, {}, {})},
            {"prefix", criterios(all, "02", {}, {}, {}, {}, {})},
            {"number", criterios(all, {}, "520", {}, {}, {}, {})},
            {"type, prefix and number", criterios("CG", "01", "510", {}, {}, {}, {})},
            {"dates", criterios(all, {}, {}, {}, {}, "20240320", "20241310")},
            {"concept", criterios(all, {}, {}, "ajuste", {}, {}, {})},
            {"reference", criterios(all, {}, {}, {}, "R-1", "20240101", "20241331")},
        };
        for (const auto &[nombre, c] : casos) {
            const BusquedaComprobantes::Sentencia s = BusquedaComprobantes::sentencia(c);
            // Cuts the statement at its last " order by " and orders the same rows by type, then
            // date descending, with the same values, to build the reference list.
            const QString sinOrden = s.sql.left(s.sql.lastIndexOf(QLatin1String(" order by ")));
            const db::QueryResult esperado =
                db().select(sinOrden + " order by TICO_COD, ENCO_FECHA desc", s.valores);
            const db::QueryResult dado = BusquedaComprobantes(db()).busque(c);
            auto claves = [](const db::QueryResult &r) {
                QStringList out;
                for (const db::Row &row : r.rows)
                    out << row[r.column("TICO_COD")].toString() + u'|' +
                               row[r.column("ENCO_FECHA")].toString();
                return out;
            };
            // More than one row, so the comparison can tell orders apart.
            QVERIFY2(esperado.rows.size() > 1, nombre);
            // Type and date must match row by row; order within one type and date is left free.
            QVERIFY2(claves(dado) == claves(esperado), nombre);
            // Sorted full texts show that both results hold the same rows.
            QStringList a = texts(dado), b = texts(esperado);
            a.sort();
            b.sort();
            QVERIFY2(a == b, nombre);
        }
    }

    // The third party's lines come oldest first (date, voucher, line) whether its first vouchers
    // are among the first of the range or not, within the range and type asked, in either book.
    void thirdPartysLinesComeInDateOrder()
    {
        // 220505 requires a third party; COPIA_CUENTAS_NIIF gives both accounts to the NIIF chart
        // as well.
        db::StoredProcedure cree(db(), "CREE_CUENTA_PUC");
        for (const char *cuenta : {"110505", "220505"}) {
            cree.setParam("CUENTA", QString::fromLatin1(cuenta));
            cree.execute();
        }
        db().exec("update CUENTAS set CUEN_TERCERO = 'S' where CUEN_COD = '220505'");
        db().exec("execute procedure COPIA_CUENTAS_NIIF");
        const QStringList nits{"800100200", "900300400"};
        for (const QString &n : nits)
            db().exec("insert into TERCEROS (TERC_NIT, TERC_NOM) values (:N, :M)",
                      {{"N", n}, {"M", "Tercero " + n}});
        // More vouchers than are read ahead in date order (500), dated out of their identifiers'
        // order and seventy on each day; one third party on a voucher in seven and on all of the
        // days where that reading stops (the 7th to the 9th), the other on a few of the last ones
        // entered.
        const auto borre = qScopeGuard([this] {
            // The vouchers written below use ids 1000 to 2399, inside the range deleted here.
            db().exec("delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC between 1000 and 2999");
        });
        {
            // All 1400 headers and 8400 lines go in one transaction, committed at the end.
            db::Transaction tr(db());
            db::Statement h(
                db(),
                "insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, "
                "ENCO_FECHA, ENCO_CONCEPTO, ENCO_REFER) values (?, ?, '01', ?, ?, ?, ?)",
                db::Statement::Parameters::Positional);
            // Headers are written only on the statutory pass; the NIIF pass adds lines to the same
            // vouchers.
            for (bool niif : {false, true}) {
                db::Statement l(
                    db(),
                    QStringLiteral("insert into %1 (ENCO_CONSEC, CODE_ITEM, CUEN_COD, TERC_NIT, "
                                   "CODE_CONCEPTO, CODE_DEBITO, CODE_CREDITO) values (?, ?, ?, ?, ?, ?, ?)")
                        .arg(niif ? "COMPROBANTE_DETALLE_NIIF" : "COMPROBANTE_DETALLE"),
                    db::Statement::Parameters::Positional);
                for (int k = 0; k < 1400; ++k) {
                    const int id = 1000 + k;
                    if (!niif) {
                        h.bind(0, id);
                        // Odd k is NC and even k is CG, which the "a type" case filters on.
                        h.bind(1, k % 2 ? QStringLiteral("NC") : QStringLiteral("CG"));
                        h.bind(2, QStringLiteral("%1").arg(1000 + k, 6, 10, QLatin1Char('0')));
                        // Twenty days, the later identifiers on the earlier days in turn.
                        h.bind(3, QStringLiteral("202403%1").arg(20 - (k * 7) % 20, 2, 10, QLatin1Char('0')));
                        h.bind(4, QStringLiteral("Voucher %1").arg(k));
                        h.bind(5, QStringLiteral("R%1").arg(k));
                        h.execute(tr);
                    }
                    // Since 7 and 20 share no factor, every 20 consecutive vouchers cover all 20
                    // days once, which gives 70 vouchers per day. For example k = 0, 1, 2 fall on
                    // days 20, 13 and 6.
                    const int dia = 20 - (k * 7) % 20;
                    // The first third party appears on every seventh voucher and on every voucher
                    // of days 7 to 9. The second appears only from k = 1300, on multiples of 3
                    // that are not already the first's: k = 1305 falls on day 5 and takes it.
                    const QString nit = k % 7 == 0 || (dia >= 7 && dia <= 9)
                                            ? nits.at(0)
                                            : (k >= 1300 && k % 3 == 0 ? nits.at(1) : QString());
                    const Money monto = Money::fromInteger(100 + k);
                    for (int item = 1; item <= 3; ++item) {
                        l.bind(0, id);
                        l.bind(1, item);
                        l.bind(2, QString::fromLatin1(item == 1 ? "110505" : "220505"));
                        l.bind(3, item == 1 || nit.isEmpty() ? QVariant() : QVariant(nit));
                        l.bind(4, item == 3 ? QVariant(QStringLiteral("Línea %1").arg(k)) : QVariant());
                        l.bind(5, QVariant::fromValue(item == 1 ? monto * 2 : Money()));
                        l.bind(6, QVariant::fromValue(item == 1 ? Money() : monto));
                        l.execute(tr);
                    }
                }
            }
            tr.commit();
        }
        const QString columnas = "ENCO_FECHA, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_CONSEC, ENCO_TIPOREF, "
                                 "CODE_ITEM, CUEN_COD, CONCEPTO, REF, MONTO";
        // An invalid QVariant passes a null parameter, meaning no bound. vacio marks the case that
        // must find nothing.
        struct Caso
        {
            const char *nombre;
            QString nit;
            bool niif;
            QVariant desde, hasta, tipo;
            bool vacio = false;
        };
        // The cases cover a busy third party that appears throughout the days and one that appears
        // only among the last vouchers entered, with or without a range, a type and the NIIF book.
        const QVector<Caso> casos = {
            {"busy, every date", nits.at(0), false, {}, {}, {}},
            {"busy, NIIF", nits.at(0), true, {}, {}, {}},
            {"busy, a range", nits.at(0), false, "20240305", "20240312", {}},
            {"busy, a range shorter than what is read ahead", nits.at(0), false, "20240305", "20240309", {}},
            {"busy, a type", nits.at(0), false, {}, {}, "NC "},
            {"late only", nits.at(1), false, {}, {}, {}},
            {"late only, NIIF and range", nits.at(1), true, "20240310", "20241431", {}},
            {"none in range", nits.at(1), false, "20240101", "20240131", {}, true},
        };
        for (const Caso &k : casos) {
            // The five-argument call, with null bounds and type where the case gives none.
            const db::QueryResult dado = db().select(
                "select " + columnas + " from COMPROBANTES_TERCERO(:N, :B, :D, :H, :T)",
                {{"N", k.nit}, {"B", k.niif ? "S" : "N"}, {"D", k.desde}, {"H", k.hasta}, {"T", k.tipo}});
            // The reference query adds a condition and its value only for the bounds the case
            // gives.
            QString donde = "l.TERC_NIT = :N";
            QVariantHash valores{{"N", k.nit}};
            for (const auto &[condicion, marcador, valor] :
                 {std::tuple{" and e.ENCO_FECHA >= :D", "D", k.desde},
                  std::tuple{" and e.ENCO_FECHA <= :H", "H", k.hasta},
                  std::tuple{" and e.TICO_COD = :T", "T", k.tipo}})
                if (valor.isValid()) {
                    donde += QLatin1String(condicion);
                    valores.insert(QLatin1String(marcador), valor);
                }
            // Concept and reference fall back to the header's when the line's is blank after
            // trimming. Rows are ordered by date, voucher and item, the order expected from the
            // procedure.
            const db::QueryResult esperado = db().select(
                "select e.ENCO_FECHA, e.TICO_COD, e.PRCO_PREF, e.ENCO_NUMERO, e.ENCO_CONSEC, "
                "coalesce(e.ENCO_TIPOREF, 0), l.CODE_ITEM, l.CUEN_COD, "
                "coalesce(nullif(trim(l.CODE_CONCEPTO), ''), e.ENCO_CONCEPTO), "
                "coalesce(nullif(trim(l.CODE_REFER), ''), e.ENCO_REFER), l.CODE_DEBITO - l.CODE_CREDITO "
                "from " +
                    QString::fromLatin1(k.niif ? "COMPROBANTE_DETALLE_NIIF" : "COMPROBANTE_DETALLE") +
                    " l join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = l.ENCO_CONSEC where " + donde +
                    " order by e.ENCO_FECHA, e.ENCO_CONSEC, l.CODE_ITEM",
                valores);
            // Every case except the last must find rows, so each equality check really compares
            // lists.
            QVERIFY2(k.vacio == esperado.rows.isEmpty(), k.nombre);
            QVERIFY2(texts(dado) == texts(esperado), k.nombre);
        }
    }
};

QTEST_GUILESS_MAIN(TestBusqueda)
#include "tst_busqueda.moc"
