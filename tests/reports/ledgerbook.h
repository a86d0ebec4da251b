/*
 * Builds the company that the ledger tests read, and turns query results into the text compared
 * with golden files. setUp must run first. It creates the installation and logs in AUXILIAR.
 * Through the owner's connection it creates accounts, voucher types, prefixes, third parties,
 * centres, a concept and an article. postBook then writes balances and vouchers through the
 * session's connection. voucher stores a header and its lines in one transaction. cell and csv
 * render results the way the golden files hold them, and compareGolden compares against or
 * rewrites those files.
 */
#pragma once

// A small company for the ledgers: a chart of both books, two third parties, two centres, two
// voucher types, opening balances, and vouchers from December 2023 to the closing period of 2024
// written as a save writes them; and readers of a procedure's rows as CSV text.

#include "../vouchers/voucherbook.h"
#include "app/db/procedures.h"
#include "reports/model/saldocorrido.h"
#include "testinstallation.h"

#include <QFile>
#include <QTest>

namespace kontavo::testing {

class LedgerBook
{
public:
    // Declared before s, so the session is destroyed before the installation it was opened from.
    std::unique_ptr<TestInstallation> inst;
    std::unique_ptr<TestInstallation::Session> s;

    // The session's connection; s is null until setUp has logged in.
    db::Connection &db() { return s->dm.kontavo(); }

    // The company, its catalogues and an ordinary user logged in (the procedures run with that
    // user's rights, which only a server checks).
    void setUp()
    {
        inst = std::make_unique<TestInstallation>();
        // The login below must use the same code and password set here.
        inst->installer().setUser({"AUXILIAR", "Ana Auxiliar", "Aux.2024", false, {}, {0, 30, 32, 110, 111, 112}});
        s = inst->login("AUXILIAR", "Aux.2024");
        // On failure QVERIFY returns from setUp, so none of the catalogues below are created.
        QVERIFY(s->loggedIn);
        // Both books start in January 2023, so the December 2023 voucher falls inside them.
        inst->setConfig("ANO DE INICIO", "2023");
        inst->setConfig("MES DE INICIO", "1");
        inst->setConfig("ANO DE INICIO NIIF", "2023");
        inst->setConfig("MES DE INICIO NIIF", "1");
        auto owner = inst->installer().openCompany("EMPRESA");
        // One procedure object is reused, with CUENTA rebound for each code.
        db::StoredProcedure create(*owner, "CREE_CUENTA_PUC");
        for (const char *code : {"110505", "111005", "130505", "220505", "413595", "510506"}) {
            create.setParam("CUENTA", QString::fromLatin1(code));
            create.execute();
        }
        // Copies the chart to the NIIF book so NIIF lines can use the same codes.
        owner->exec("execute procedure COPIA_CUENTAS_NIIF");
        owner->exec("insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('CG', 'COMPROBANTE GENERAL')");
        owner->exec("insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('NC', 'NOTA CONTABLE')");
        owner->exec("insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF) values ('CG', '01')");
        owner->exec("insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF) values ('NC', '02')");
        owner->exec("insert into TERCEROS (TERC_NIT, TERC_DV, TERC_NOM, CIUD_COD) values "
                    "('800100200', '7', 'Proveedor Uno', '11001')");
        // This third party gives a city name, while the first gives a city code.
        owner->exec("insert into TERCEROS (TERC_NIT, TERC_DV, TERC_NOM, TERC_CIU) values "
                    "('900300400', '1', 'Cliente Dos', 'MEDELLIN')");
        owner->exec("insert into PROYECTOS (PROY_COD, PROY_NOM) values ('ADMI', 'Administración')");
        owner->exec("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values ('ADMI', '01', 'Gerencia')");
        owner->exec("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values ('ADMI', '02', 'Ventas')");
        owner->exec("insert into CONCEPTO_CONTABLE (CONC_COD, CONC_NOMBRE) values ('NOM', 'Nómina')");
        owner->exec("insert into ARTICULO (ARTI_COD, ARTI_DES) values ('ART1', 'Papelería')");
    }

    // A voucher of the type and prefix given, numbered `numero`, in one transaction.
    qint64 voucher(const QString &tipo, const QString &prefijo, const QString &numero, const QString &fecha,
                   const QVector<Line> &lines, const QVector<Line> &niif = {}, const QString &mandante = {})
    {
        // The header and both books' lines commit together below.
        db::Transaction tr(db());
        // The id is returned so a caller can touch the lines afterwards, as postBook does for the
        // payroll concept.
        const qint64 id = db::nextId(tr, QStringLiteral("COMPROBA"));
        // The reference is built in SQL as 'R-' plus the number, and the concept as "Comprobante "
        // plus the number. An empty mandante is stored as null.
        execIn(tr,
               "insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
               "ENCO_CONCEPTO, ENCO_REFER, ENCO_USUARIO, ENCO_MANDANTE) values (:ID, :T, :P, :N, :F, :C, 'R-' || :N, "
               "'AUXILIAR', :M)",
               {{"ID", id},
                {"T", tipo},
                {"P", prefijo},
                {"N", numero},
                {"F", fecha},
                {"C", "Comprobante " + numero},
                {"M", mandante.isEmpty() ? QVariant() : QVariant(mandante)}});
        // Each book numbers its lines from 1, so item 1 exists in both.
        for (int i = 0; i < lines.size(); ++i)
            insertLine(tr, id, i + 1, lines[i], false);
        for (int i = 0; i < niif.size(); ++i)
            insertLine(tr, id, i + 1, niif[i], true);
        tr.commit();
        return id;
    }

    // The book every golden file is read from.
    void postBook()
    {
        // Only 110505 has a NIIF opening, 900 against 1000, so the two books differ from the
        // start.
        db().exec("insert into SALDOS_INICIALES (SAIN_ITEM, CUEN_COD, SAIN_DEBITO) values (1, '110505', 1000)");
        db().exec("insert into SALDOS_INICIALES (SAIN_ITEM, CUEN_COD, TERC_NIT, SAIN_DEBITO) values "
                  "(2, '130505', '900300400', 500)");
        db().exec("insert into SALDOS_INICIALES (SAIN_ITEM, CUEN_COD, TERC_NIT, SAIN_CREDITO) values "
                  "(3, '220505', '800100200', 300)");
        db().exec("insert into SALDOS_INICIALES (SAIN_ITEM, CUEN_COD, SAIN_CREDITO) values (4, '111005', 400)");
        db().exec("insert into SALDOS_INICIALES_NIIF (SAIN_ITEM, CUEN_COD, SAIN_DEBITO) values (1, '110505', 900)");
        // The December 2023 voucher is posted in both books with the same lines.
        voucher("CG", "01", "000001", "20231215", {d("110505", "200"), c("413595", "200")},
                {d("110505", "200"), c("413595", "200")});
        const qint64 nomina = voucher("CG", "01", "000002", "20240110",
                                      {d("510506", "100").at("ADMI", "01"), c("110505", "100")});
        // The concept is set after the save on item 1, the debit to 510506.
        db().exec("update COMPROBANTE_DETALLE set CONC_COD = 'NOM' where ENCO_CONSEC = :ID and CODE_ITEM = 1",
                  {{"ID", nomina}});
        voucher("CG", "01", "000003", "20240120", {d("510506", "50"), c("110505", "50")});
        // Type NC with prefix 02 starts again at 000001.
        voucher("NC", "02", "000001", "20240205",
                {d("130505", "300").third("900300400"), c("413595", "300").third("900300400")});
        voucher("CG", "01", "000004", "20240215", {d("110505", "250"), c("130505", "250").third("900300400")},
                {d("110505", "250"), c("130505", "250").third("900300400")});
        // The only voucher with a mandante, an article and centre 02.
        voucher("CG", "01", "000005", "20240220",
                {d("510506", "70").at("ADMI", "02").third("800100200").item("ART1"),
                 c("220505", "70").third("800100200")},
                {}, "800100200");
        // Unbalanced on purpose: the listings' "Sólo descuadrados".
        voucher("CG", "01", "000006", "20240225", {d("110505", "10"), c("413595", "9")});
        voucher("CG", "01", "000007", "20241331", {d("510506", "5").at("ADMI", "01"), c("110505", "5")});
        voucher("CG", "01", "000008", "20241431", {d("413595", "20"), c("110505", "20")});
    }

    // A value as the golden files show it.
    static QString cell(const db::Value &v)
    {
        // A null value gives an empty cell rather than a zero.
        if (db::isNull(v))
            return QString();
        // Money is printed with two decimals. Anything else is converted to text and trimmed of
        // surrounding spaces.
        if (v.userType() == qMetaTypeId<Money>())
            return v.value<Money>().toString(2);
        return v.toString().trimmed();
    }

    // Every column of the rows as comma-separated text, plus the running balance when a group is
    // given (column "SALDOF_CORRIDO").
    static QString csv(const db::QueryResult &r, const reports::GrupoSaldo *grupo = nullptr)
    {
        // The header is the result's field names in their order.
        QStringList head;
        for (const db::FieldInfo &f : r.fields)
            head << f.name;
        QVector<Money> corrido;
        if (grupo) {
            head << QStringLiteral("SALDOF_CORRIDO");
            // saldosCorridos gives one balance per row, read by index i below.
            corrido = reports::saldosCorridos(r, *grupo);
        }
        QString out = head.join(u',') + u'\n';
        for (int i = 0; i < r.rows.size(); ++i) {
            QStringList cells;
            for (const db::Value &v : r.rows[i]) {
                QString t = cell(v);
                // A cell holding a comma or a quote is quoted, with inner quotes doubled: a"b
                // becomes "a""b".
                if (t.contains(u',') || t.contains(u'"'))
                    t = u'"' + t.replace(u'"', QStringLiteral("\"\"")) + u'"';
                cells << t;
            }
            if (grupo)
                cells << corrido[i].toString(2);
            out += cells.join(u',') + u'\n';
        }
        return out;
    }
};

// Compares a text with its golden file; KONTAVO_REGENERATE_GOLDEN=1 writes the file instead.
inline void compareGolden(const QString &text, const QString &name)
{
    // The directory comes in as a string macro at build time; for name x the file is <dir>/x.csv.
    const QString path = QStringLiteral(KONTAVO_REPORTS_GOLDEN_DIR "/") + name + QStringLiteral(".csv");
    // When regenerating, the file is written and the function returns without comparing, so the
    // test passes whatever the text.
    if (qEnvironmentVariableIntValue("KONTAVO_REGENERATE_GOLDEN") == 1) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text.toUtf8());
        qInfo() << "regenerated" << path;
        return;
    }
    QFile in(path);
    QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(path + " is missing"));
    // The comparison is exact, including the newline that csv puts after every row.
    QCOMPARE(text, QString::fromUtf8(in.readAll()));
}

} // namespace kontavo::testing
