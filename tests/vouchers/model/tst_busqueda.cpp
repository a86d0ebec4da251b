// "Búsqueda de comprobantes" without its window: which stored vouchers each criterion lists, in
// the list's order, and that the database answers the indexed criteria through their indexes.
#include "app/db/connection.h"
#include "app/db/fbapi.h"
#include "app/db/transaction.h"
#include "testinstallation.h"
#include "vouchers/model/busqueda.h"

#include <QRegularExpression>
#include <QTest>

using namespace kontavo;
using namespace kontavo::testing;
using vouchers::BusquedaComprobantes;
using vouchers::CriteriosBusqueda;

Q_DECLARE_METATYPE(kontavo::vouchers::CriteriosBusqueda)

namespace {

CriteriosBusqueda criterios(const QString &tipo, const QString &prefijo, const QString &numero,
                            const QString &concepto, const QString &referencia, const QString &desde,
                            const QString &hasta)
{
    return {tipo, prefijo, numero, concepto, referencia, desde, hasta};
}

} // namespace

class TestBusqueda : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> inst;
    std::unique_ptr<TestInstallation::Session> s;
    db::Connection &db() { return s->dm.kontavo(); }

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
        QString sql = sentencia.sql;
        sql.replace(QRegularExpression(QStringLiteral(":[A-Z]+")), QStringLiteral("?"));
        db::Transaction tr(db());
        db::FbStatus status;
        db::FbRef<Firebird::IStatement> st(
            db().attachment()->prepare(status.get(), tr.handle(), 0, sql.toLatin1().constData(), 3,
                                       Firebird::IStatement::PREPARE_PREFETCH_LEGACY_PLAN));
        return QString::fromLatin1(st->getPlan(status.get(), false)).simplified();
    }

private slots:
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
        header(1, "CG", "01", "000001", "20240115", "Pago arriendo", "R-1");
        header(2, "CG", "01", "000100", "20240320", "Compra de papelería", "F-77");
        header(3, "CG", "02", "000150", "20241310", "Ajuste d'inventario", "A-1");
        header(4, "NC", "01", "000099", "20240228", "Nota crédito cliente", "NC-5");
        header(5, "NC", "01", "000200", "20241205", "Nota de ajuste", "R-10");
        header(6, "CG", "01", "000300", "20241431", "Cierre del año", "C-1");
        header(7, "CG", "01", "000050", "20231220", "Saldo previo", "R-1");
        header(8, "ZZ", "01", "000001", "20240610", "Anulación", "X");
        // Index statistics as a company's book has them (they are taken when an index is built,
        // and these were built on an empty table).
        const auto owner = inst->installer().openCompany(QStringLiteral("EMPRESA"));
        for (const char *index :
             {"UQ_COMPROBANTE_NUMERO", "FK_COMPROBANTE_PREFIJO", "COMPROBANTE_FECHA", "COMPROBANTE_NUMERO"})
            owner->exec(QStringLiteral("set statistics index %1").arg(QLatin1String(index)));
    }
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
        QTest::newRow("type") << criterios("CG", {}, {}, {}, {}, {}, {})
                              << QStringList{"CG-01-000300", "CG-02-000150", "CG-01-000100", "CG-01-000001",
                                             "CG-01-000050"};
        QTest::newRow("prefix") << criterios(all, "02", {}, {}, {}, {}, {}) << QStringList{"CG-02-000150"};
        // "100" is number 000100 and every later one, of any type and prefix.
        QTest::newRow("number from 100")
            << criterios(all, {}, "100", {}, {}, {}, {})
            << QStringList{"CG-01-000300", "CG-02-000150", "CG-01-000100", "NC-01-000200"};
        QTest::newRow("date from") << criterios(all, {}, {}, {}, {}, "20241301", {})
                                   << QStringList{"CG-01-000300", "CG-02-000150"};
        QTest::newRow("date to") << criterios(all, {}, {}, {}, {}, {}, "20231231")
                                 << QStringList{"CG-01-000050"};
        // Inside the concept, as typed (capitals count).
        QTest::newRow("concept") << criterios(all, {}, {}, "ajuste", {}, {}, {})
                                 << QStringList{"NC-01-000200"};
        QTest::newRow("concept with a quote")
            << criterios(all, {}, {}, "e d'inv", {}, {}, {}) << QStringList{"CG-02-000150"};
        QTest::newRow("concept with an accent")
            << criterios(all, {}, {}, "papelería", {}, {}, {}) << QStringList{"CG-01-000100"};
        QTest::newRow("reference") << criterios(all, {}, {}, {}, "R-1", {}, {})
                                   << QStringList{"CG-01-000001", "CG-01-000050", "NC-01-000200"};
        QTest::newRow("all together") << criterios("CG", "01", "1", "arriendo", "R-", "20240101", "20241331")
                                      << QStringList{"CG-01-000001"};
        QTest::newRow("all together, one too many")
            << criterios("CG", "01", "2", "arriendo", "R-", "20240101", "20241331") << QStringList{};
        QTest::newRow("nothing found") << criterios(all, {}, {}, "no existe", {}, {}, {}) << QStringList{};
    }
    void listsTheVouchersEachCriterionSelects()
    {
        QFETCH(CriteriosBusqueda, c);
        QFETCH(QStringList, expected);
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
        QCOMPARE(fields, (QStringList{"ENCO_FECHA", "TICO_COD", "PRCO_PREF", "ENCO_NUMERO", "ENCO_CONCEPTO",
                                      "ENCO_REFER", "ENCO_CONSEC", "ENCO_TIPOREF", "ENCO_IDREF"}));
        QStringList titles;
        for (const BusquedaComprobantes::Columna &c : BusquedaComprobantes::columnas())
            titles << c.titulo;
        QCOMPARE(titles, (QStringList{"Fecha", "Tipo", "Prefijo", "Número", "Concepto", "Ref."}));
    }

    void typedTextNeverEntersTheStatement()
    {
        const auto s = BusquedaComprobantes::sentencia(
            criterios("CG", "01", "7", "x'y", "REF9", "20240101", "20241331"));
        for (const char *typed : {"CG", "'01'", "000007", "x'y", "REF9", "20240101", "20241331"})
            QVERIFY2(!s.sql.contains(QLatin1String(typed)), typed);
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
        QTest::newRow("concept within the default dates")
            << criterios(all, {}, {}, "ajuste", {}, "20240101", "20241331") << "COMPROBANTE_FECHA";
    }
    void indexedCriteriaUseTheirIndexes()
    {
        QFETCH(CriteriosBusqueda, c);
        QFETCH(QString, index);
        const QString p = plan(BusquedaComprobantes::sentencia(c));
        QVERIFY2(QRegularExpression(QStringLiteral("INDEX \\([^)]*\\b%1\\b").arg(index)).match(p).hasMatch(),
                 qPrintable(p));
        QVERIFY2(!p.contains(QLatin1String("NATURAL")), qPrintable(p));
    }
};

QTEST_GUILESS_MAIN(TestBusqueda)
#include "tst_busqueda.moc"
