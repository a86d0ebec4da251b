// The exogenous information XML writer: every known format's attributes in the tax office's
// order, the conditional attributes, escaping and encoding, the split at 5 000 records and the
// files' names, all read back by python3's xml.etree.

#include "exoleido.h"
#include "tax/model/exovalida.h"
#include "tax/model/exoxml.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kontavo;
using namespace kontavo::tax;
using namespace kontavo::testing;

namespace {

// Column order of the fabricated query result. registro builds each row in this same order, so a
// row's n-th value belongs to the n-th field. Every column from MEMG_PAGO onward holds an amount.
const QStringList kColumnas = {
    "MEMG_FORMATO",    "MEMG_ANO",         "MEMG_ITEM",      "MEMG_CONCEPTO",     "MEMG_TIPODOC",
    "MEMG_NIT",        "MEMG_DV",          "MEMG_APELLIDO1", "MEMG_APELLIDO2",    "MEMG_NOMBRE1",
    "MEMG_NOMBRE2",    "MEMG_RAZONSOCIAL", "MEMG_DIRECCION", "MEMG_DEPARTAMENTO", "MEMG_MUNICIPIO",
    "MEMG_PAIS",       "MEMG_EMAIL",       "MEMG_PAGO",      "MEMG_PAGOND",       "MEMG_IVA",
    "MEMG_IVAND",      "MEMG_RETENCION",   "MEMG_RETEASUM",  "MEMG_RETIVACOMUN",  "MEMG_RETIVASIMP",
    "MEMG_RETIVAND",   "MEMG_RETCREE",     "MEMG_RASUMC",    "MEMG_BONOS",        "MEMG_PRESTA",
    "MEMG_APORTEAFC",  "MEMG_VIATICOS",    "MEMG_COMPTA",    "MEMG_APOYOSNR",     "MEMG_ALIMENMY41",
    "MEMG_ALIMENMN41", "MEMG_APORTEAVC",   "MEMG_CESFONDO",  "MEMG_CESTRAD",      "MEMG_EMPIVA",
    "MEMG_EMPRETEIVA", "MEMG_APORPENR",    "MEMG_EMOLU",     "MEMG_PENSION"};

// A query result that has field names only. It carries no type information and no rows, and each
// test fills in the rows it needs.
db::QueryResult vacio()
{
    db::QueryResult r;
    for (const QString &c : kColumnas) {
        db::FieldInfo f;
        f.name = c;
        r.fields += f;
    }
    return r;
}

// A record of a natural person in Bogotá with every amount set; `cambios` overrides columns.
db::Row registro(const QHash<QString, db::Value> &cambios = {})
{
    // Default values describe a natural person with both surnames and both names, who has no
    // company name, lives in department 11, municipality 001, country 169, and has an email.
    QHash<QString, db::Value> v = {{"MEMG_CONCEPTO", 5002},        {"MEMG_TIPODOC", 13},
                                   {"MEMG_NIT", "79111222"},       {"MEMG_DV", "5"},
                                   {"MEMG_APELLIDO1", "Pérez"},    {"MEMG_APELLIDO2", "Gómez"},
                                   {"MEMG_NOMBRE1", "Ana"},        {"MEMG_NOMBRE2", "María"},
                                   {"MEMG_DIRECCION", "Calle 1"},  {"MEMG_DEPARTAMENTO", "11"},
                                   {"MEMG_MUNICIPIO", "001"},      {"MEMG_PAIS", "169"},
                                   {"MEMG_EMAIL", "ana@correo.co"}};
    // Overrides replace defaults or set columns that have no default, such as MEMG_ITEM.
    for (auto it = cambios.begin(); it != cambios.end(); ++it)
        v[it.key()] = it.value();
    db::Row r;
    // Each column not set here gets 1000.40 if it comes at or after MEMG_PAGO in kColumnas, and
    // null otherwise. So MEMG_FORMATO, MEMG_ANO and MEMG_ITEM are null unless they are overridden.
    for (const QString &c : kColumnas) {
        if (v.contains(c))
            r += v[c];
        else if (c.startsWith("MEMG_") && kColumnas.indexOf(c) >= kColumnas.indexOf("MEMG_PAGO"))
            r += QVariant::fromValue(*Money::parse(QStringLiteral("1000.40")));
        else
            r += db::Value();
    }
    return r;
}

// A fixed request: concept 1, year 2025, sent 2025-03-14 at 15:04:05, covering 2024. envio is the
// first send number, and each further file of the same request counts up from it, as
// divisionEnArchivos checks with 41, 42 and 43.
PedidoXml pedido(int formato, const QString &version, const QString &carpeta, int envio = 1)
{
    PedidoXml p;
    p.formato = formato;
    p.version = version;
    p.anoEnvio = 2025;
    p.concepto = 1;
    p.envio = envio;
    p.fechaEnvio = QDate(2025, 3, 14);
    p.hora = QTime(15, 4, 5);
    p.inicial = QDate(2024, 1, 1);
    p.final = QDate(2024, 12, 31);
    p.carpeta = carpeta;
    return p;
}

// Answers yes to any question about replacing files, whatever the list holds.
const auto siempre = [](const QStringList &) { return true; };

} // namespace

class TstExoXml : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Wraps the given rows in vacio's fields and writes them with replacement always allowed.
    ResultadoXml escriba(const PedidoXml &p, const QVector<db::Row> &rows)
    {
        db::QueryResult d = vacio();
        d.rows = rows;
        return escriba_xml(p, d, siempre);
    }

    // One record a file, each in its own folder, read back in one run.
    QVector<Atributos> registros(int formato, const QString &version, const QVector<db::Row> &rows)
    {
        QStringList archivos;
        for (const db::Row &r : rows) {
            // Every request here has the same concept, year and send number, so two records of one
            // format and version would get the same file name. A fresh folder r1, r2, and so on
            // for each record, counted across calls, keeps them from replacing each other.
            const QString carpeta = dir.filePath(QStringLiteral("r%1").arg(++m_carpetas));
            QDir().mkpath(carpeta);
            const ResultadoXml res = escriba(pedido(formato, version, carpeta), {r});
            // If any record fails to produce exactly one file, the whole result is empty, and the
            // callers' size comparison fails.
            if (res.archivos.size() != 1)
                return {};
            archivos += res.archivos[0];
        }
        QVector<Atributos> l;
        for (const XmlLeido &x : leaXmls(archivos))
            l += x.registros.size() == 1 ? x.registros[0].second : Atributos{};
        return l;
    }

    int m_carpetas = 0;

private slots:
    // For each known format and version, checks the record element's name and the exact order of
    // its attributes. The default record is a natural person with a digit check number, so no
    // company name appears. Formats that carry dv list it after nid.
    void ordenDeAtributos()
    {
        struct Caso
        {
            const char *nombre;
            int formato;
            QString version, elemento, atributos;
        };
        QVector<Caso> casos;
        const QString id = "tdoc nid apl1 apl2 nom1 nom2";
        const QString ub = "dir dpto mun pais";
        // id is the document type, id number and the four name parts; ub is address, department,
        // municipality and country. Several formats share these groups.
        casos += {"1001 v8", 1001, "08", "pagos",
                  "cpt " + id + " " + ub + " pago pnded ided inded retp reta comun ndom"};
        casos += {"1001 v9", 1001, "9", "pagos",
                  "cpt tdoc nid dv apl1 apl2 nom1 nom2 " + ub +
                      " pago pnded ided inded retp reta comun simp ndom rcree rasumc"};
        casos += {"1001 v10", 1001, "10", "pagos",
                  "cpt " + id + " " + ub + " pago pnded ided inded retp reta comun ndom"};
        casos += {"1002", 1002, "08", "rets", "cpt " + id + " " + ub + " vabo vret"};
        casos += {"1003", 1003, "07", "rets", "cpt " + id + " dir dpto mcpo valor ret"};
        casos += {"1004", 1004, "07", "descuentos", "cpt vpag vdes"};
        casos += {"1005", 1005, "07", "impventas", id + " vimp ivade"};
        casos += {"1006 v7", 1006, "07", "impoventas", id + " imp iva"};
        casos += {"1006 v8", 1006, "08", "impoventas", id + " imp iva icon"};
        casos += {"1007 v8", 1007, "08", "ingresos", "cpt " + id + " pais ipro icon iman iexp ifid iter dev"};
        casos += {"1007 v9", 1007, "09", "ingresos", "cpt " + id + " pais ibru dred"};
        casos += {"1008", 1008, "07", "saldoscc", "cpt " + id + " " + ub + " sal"};
        casos += {"1009", 1009, "07", "saldoscp", "cpt " + id + " " + ub + " sal"};
        casos += {"1010", 1010, "08", "socios", id + " " + ub + " val vpar"};
        casos += {"1011", 1011, "06", "decl", "cpt sal"};
        casos += {"1012", 1012, "07", "dectri", "cpt " + id + " pais val"};
        casos += {"2275", 2275, "01", "ingresos", "cpt tdoc nit pap sap pno ono " + ub + " emial vrenta"};
        casos += {"2276", 2276, "03", "rentra",
                  "entinfo tdocb nitb pap sap pno ono " + id + " " + ub +
                      " pasa paho pase paco papre pavia paga potro cein apos apof apov apafc apavc vare "
                      "pabo pagamuvt pagahuvt"};
        // Every case goes to one folder. Their format and version pairs all differ, so their file
        // names do too.
        QTemporaryDir sub(dir.filePath("o"));
        QStringList archivos;
        for (const Caso &c : casos) {
            const ResultadoXml res = escriba(pedido(c.formato, c.version, sub.path()), {registro()});
            QVERIFY2(res.error.isEmpty() && res.archivos.size() == 1, c.nombre);
            archivos += res.archivos[0];
        }
        const QVector<XmlLeido> leidos = leaXmls(archivos);
        for (int i = 0; i < casos.size(); ++i) {
            const Caso &c = casos[i];
            const XmlLeido &x = leidos[i];
            QVERIFY2(x.ok, qPrintable(x.error));
            QCOMPARE(x.raiz, QStringLiteral("mas"));
            // The schema reference is relative to the file: format 1009 points to ../xsd/1009.xsd.
            QCOMPARE(x.esquema, QStringLiteral("../xsd/%1.xsd").arg(c.formato));
            QCOMPARE(x.registros.size(), 1);
            QVERIFY2(x.registros[0].first == c.elemento, c.nombre);
            QVERIFY2(XmlLeido::nombres(x.registros[0].second).join(' ') == c.atributos,
                     qPrintable(QStringLiteral("%1: %2").arg(
                         QString::fromLatin1(c.nombre), XmlLeido::nombres(x.registros[0].second).join(' '))));
        }
    }

    void todosLosFormatosConocidosProbados()
    {
        // Every entry of the writer's table is one of the rows above (17 versions of 14 formats).
        QCOMPARE(formatosXml().size(), 18);
        // Neither 1001 version 07 nor format 1013 is in the table. Writing an unknown pair
        // produces no file, and the error names both the format and the version.
        QVERIFY(!busque_formato(1001, "07"));
        QVERIFY(!busque_formato(1013, "01"));
        const ResultadoXml res = escriba(pedido(1001, "07", dir.path()), {registro()});
        QVERIFY(res.archivos.isEmpty());
        QVERIFY2(res.error.contains("1001") && res.error.contains("07"), qPrintable(res.error));
    }

    // Checks which attributes depend on the data, in 1001 version 09. dv appears for the digits 7
    // and 3 but not for K or empty. mun appears for country 169 but not for 249. raz appears only
    // when the surname and first name are both empty and a company name is given. A null second
    // surname and second name are never written.
    void atributosCondicionales()
    {
        struct Caso
        {
            const char *nombre;
            QString dv, pais, apellido, nombre1, razon;
            bool conDv, conMun, conRaz;
        };
        const QVector<Caso> casos = {
            {"dv K, foreign", "K", "249", "", "", "ACME LLC", false, false, true},
            {"dv digit, Colombia", "7", "169", "", "", "Servicios SA", true, true, true},
            {"surname only", "", "169", "Rojas", "", "Rojas SAS", false, true, false},
            {"first name only", "3", "169", "", "Luis", "X", true, true, false},
            {"no name at all", "3", "169", "", "", "", true, true, false}};
        QVector<db::Row> rows;
        for (const Caso &c : casos)
            rows += registro({{"MEMG_DV", c.dv},
                              {"MEMG_PAIS", c.pais},
                              {"MEMG_APELLIDO1", c.apellido},
                              {"MEMG_APELLIDO2", QString()},
                              {"MEMG_NOMBRE1", c.nombre1},
                              {"MEMG_NOMBRE2", QString()},
                              {"MEMG_RAZONSOCIAL", c.razon}});
        // Each row goes to its own file, so one case's result can't hide another's.
        const QVector<Atributos> leidos = registros(1001, "09", rows);
        QCOMPARE(leidos.size(), casos.size());
        for (int i = 0; i < casos.size(); ++i) {
            const Caso &c = casos[i];
            const Atributos &a = leidos[i];
            const QStringList n = XmlLeido::nombres(a);
            QVERIFY2(!a.isEmpty(), c.nombre);
            QVERIFY2(n.contains("dv") == c.conDv, c.nombre);
            QVERIFY2(n.contains("mun") == c.conMun, c.nombre);
            QVERIFY2(n.contains("raz") == c.conRaz, c.nombre);
            QVERIFY2(n.contains("apl1") == !c.apellido.isEmpty(), c.nombre);
            QVERIFY2(n.contains("nom1") == !c.nombre1.isEmpty(), c.nombre);
            QVERIFY2(!n.contains("apl2") && !n.contains("nom2"), c.nombre);
            QCOMPARE(XmlLeido::valor(a, "pais"), c.pais);
            if (c.conDv)
                QCOMPARE(XmlLeido::valor(a, "dv"), c.dv);
            if (c.conRaz)
                QCOMPARE(XmlLeido::valor(a, "raz"), c.razon);
        }
    }

    // Amounts are rounded to whole pesos: 1234.50 becomes 1235, 1234.49 becomes 1234, and -2500.70
    // becomes -2501. Format 1008 writes MEMG_PAGO as its balance sal.
    void importes()
    {
        const QVector<QPair<QString, QString>> casos = {{"1234.50", "1235"},
                                                        {"1234.49", "1234"},
                                                        {"12345678.00", "12345678"},
                                                        {"-2500.70", "-2501"},
                                                        {"0.00", "0"}};
        QVector<db::Row> rows;
        for (const auto &c : casos)
            rows += registro({{"MEMG_PAGO", QVariant::fromValue(*Money::parse(c.first))}});
        const QVector<Atributos> leidos = registros(1008, "07", rows);
        QCOMPARE(leidos.size(), casos.size());
        for (int i = 0; i < casos.size(); ++i)
            QCOMPARE(XmlLeido::valor(leidos[i], "sal"), casos[i].second);
        // Rates keep their decimals.
        const QVector<Atributos> tasas = registros(
            1010, "08", {registro({{"MEMG_RETENCION", QVariant::fromValue(*Money::parse(u"12.5"))}})});
        QCOMPARE(XmlLeido::valor(tasas.value(0), "vpar"), QStringLiteral("12.5"));
    }

    // The company name needs &, ", < and > escaped and holds Ñ. The person's names are cleared so
    // that raz is written.
    void escapadoYCodificacion()
    {
        const QString nombre = QStringLiteral("A&B \"C\" <D> Ñ");
        QTemporaryDir sub(dir.filePath("e"));
        const ResultadoXml res =
            escriba(pedido(1001, "10", sub.path()), {registro({{"MEMG_APELLIDO1", QString()},
                                                               {"MEMG_NOMBRE1", QString()},
                                                               {"MEMG_RAZONSOCIAL", nombre},
                                                               {"MEMG_DIRECCION", "Cra 7 'bis'"}})});
        QCOMPARE(res.archivos.size(), 1);
        const XmlLeido x = leaXml(res.archivos[0]);
        QVERIFY2(x.ok, qPrintable(x.error));
        QCOMPARE(XmlLeido::valor(x.registros[0].second, "raz"), nombre);
        QCOMPARE(XmlLeido::valor(x.registros[0].second, "dir"), QStringLiteral("Cra 7 'bis'"));
        QFile f(res.archivos[0]);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The declaration says ISO-8859-1, and the root element starts on the same line with
        // nothing in between.
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><mas "));
        // The escaped name must appear with Ñ as its single ISO-8859-1 byte, followed by the
        // attribute's closing quote.
        QVERIFY(bytes.contains("A&amp;B &quot;C&quot; &lt;D&gt; \xD1\""));
        QVERIFY(!bytes.contains("\xC3\x91")); // no UTF-8
        int lineas = 0;
        for (int i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\n') {
                QVERIFY2(i > 0 && bytes[i - 1] == '\r', "every line ends with CR LF");
                ++lineas;
            }
        // Cab, its ten fields, its end, the record, the root's end and the last line's end.
        QCOMPARE(lineas, 15);
        // Header elements are indented two spaces and their fields four, with CR LF after each.
        QVERIFY(bytes.contains("\r\n  <Cab>\r\n    <Ano>2025</Ano>\r\n"));
    }

    void caracteresQueNoSePuedenEscribir_data()
    {
        QTest::addColumn<QString>("nombre");
        // One character is a control character; the other can't be encoded in ISO-8859-1.
        QTest::newRow("control character") << QStringLiteral("Uno\x01 SAS");
        QTest::newRow("outside ISO-8859-1") << QStringLiteral("Euro € SAS");
    }

    void caracteresQueNoSePuedenEscribir()
    {
        QFETCH(QString, nombre);
        QTemporaryDir sub(dir.filePath("c"));
        // 6001 rows split into files of 5000 and 1001 records. The bad name is at index 5500, in
        // the second file. The error must mention 5001 and 6001, that file's record bounds, and no
        // file may be written, not even the valid first one.
        QVector<db::Row> rows(6001, registro());
        rows[5500] = registro(
            {{"MEMG_APELLIDO1", QString()}, {"MEMG_NOMBRE1", QString()}, {"MEMG_RAZONSOCIAL", nombre}});
        const ResultadoXml res = escriba(pedido(1001, "10", sub.path()), rows);
        QVERIFY(res.archivos.isEmpty());
        QVERIFY(!res.error.isEmpty());
        QVERIFY2(res.error.contains("5001") && res.error.contains("6001"), qPrintable(res.error));
        QCOMPARE(QDir(sub.path()).entryList(QDir::Files), QStringList());
    }

    void divisionEnArchivos_data()
    {
        QTest::addColumn<int>("registros");
        QTest::addColumn<QList<int>>("cantidades");
        // Files hold at most 5000 records each, so 12000 records give 5000, 5000 and 2000. No
        // records give no file, and the result is flagged sinRegistros instead.
        QTest::newRow("12 000") << 12000 << QList<int>{5000, 5000, 2000};
        QTest::newRow("5 000") << 5000 << QList<int>{5000};
        QTest::newRow("5 001") << 5001 << QList<int>{5000, 1};
        QTest::newRow("none") << 0 << QList<int>{};
    }

    void divisionEnArchivos()
    {
        QFETCH(int, registros);
        QFETCH(QList<int>, cantidades);
        QTemporaryDir sub(dir.filePath("d"));
        QVector<db::Row> rows;
        // Payments 1, 2, 3... pesos, so each file's total is its own records' sum.
        for (int i = 1; i <= registros; ++i)
            rows += registro({{"MEMG_ITEM", i}, {"MEMG_PAGO", QVariant::fromValue(Money::fromInteger(i))}});
        // A first send number of 41 and concept 2 show that NumEnvio counts up per file and that
        // CodCpt comes from the request.
        PedidoXml p = pedido(1001, "10", sub.path(), 41);
        p.concepto = 2;
        int ultimoAvance = 0;
        db::QueryResult d = vacio();
        d.rows = rows;
        // The progress callback's last count of records done must equal the number of records.
        const ResultadoXml res = escriba_xml(p, d, siempre, [&](int hechos, int) { ultimoAvance = hechos; });
        QCOMPARE(res.archivos.size(), cantidades.size());
        QCOMPARE(QDir(sub.path()).entryList(QDir::Files).size(), cantidades.size());
        if (cantidades.isEmpty()) {
            QVERIFY(res.sinRegistros);
            return;
        }
        QCOMPARE(ultimoAvance, registros);
        int primero = 1;
        const QVector<XmlLeido> leidos = leaXmls(res.archivos);
        for (int k = 0; k < cantidades.size(); ++k) {
            const XmlLeido &x = leidos[k];
            QVERIFY2(x.ok, qPrintable(x.error));
            const int n = cantidades[k];
            QCOMPARE(x.registros.size(), n);
            QCOMPARE(x.campo("CantReg"), QString::number(n));
            QCOMPARE(x.campo("NumEnvio"), QString::number(41 + k));
            const qint64 ultimo = primero + n - 1;
            // Each file's total is an arithmetic series. The second file of 12000 runs from 5001
            // to 10000: (5001 + 10000) × 5000 / 2 = 37502500. ultimo is qint64, so the product
            // can't overflow int.
            QCOMPARE(x.campo("ValorTotal"), QString::number((primero + ultimo) * n / 2));
            QCOMPARE(XmlLeido::valor(x.registros[0].second, "pago"), QString::number(primero));
            // The name tells what the header says.
            const QString esperado = QStringLiteral("Dmuisca_%1%2%3%4%5.xml")
                                         .arg(x.campo("CodCpt").toInt(), 2, 10, QChar('0'))
                                         .arg(x.campo("Formato").toInt(), 5, 10, QChar('0'))
                                         .arg(x.campo("Version").toInt(), 2, 10, QChar('0'))
                                         .arg(x.campo("Ano"))
                                         .arg(x.campo("NumEnvio").toInt(), 8, 10, QChar('0'));
            QCOMPARE(QFileInfo(res.archivos[k]).fileName(), esperado);
            QCOMPARE(x.campo("Ano"), QStringLiteral("2025"));
            QCOMPARE(x.campo("CodCpt"), QStringLiteral("2"));
            QCOMPARE(x.campo("FecEnvio"), QStringLiteral("2025-03-14T15:04:05"));
            QCOMPARE(x.campo("FecInicial"), QStringLiteral("2024-01-01"));
            QCOMPARE(x.campo("FecFinal"), QStringLiteral("2024-12-31"));
            QCOMPARE(
                XmlLeido::nombres(x.cab).join(' '),
                QStringLiteral(
                    "Ano CodCpt Formato Version NumEnvio FecEnvio FecInicial FecFinal ValorTotal CantReg"));
            primero += n;
        }
        // Concept 02, format 01001, version 10, year 2025, send 00000041.
        QCOMPARE(QFileInfo(res.archivos[0]).fileName(), QStringLiteral("Dmuisca_020100110202500000041.xml"));
    }

    // Each problem is expected as "row E|A field", in row order. E marks an error and A a warning.
    void prevalidacion()
    {
        // Each row has one problem (the first none); every row stays in the list it was given.
        const QVector<QPair<db::Row, QString>> casos = {
            {registro({{"MEMG_TIPODOC", 31}, {"MEMG_NIT", "900300400"}, {"MEMG_DV", "5"}}), ""},
            {registro({{"MEMG_NIT", QString()}}), "E NIT"},
            {registro({{"MEMG_CONCEPTO", 5004},
                       {"MEMG_TIPODOC", 31},
                       {"MEMG_NIT", "900300400"},
                       {"MEMG_DV", "1"}}),
             "E DV"},
            {registro({{"MEMG_TIPODOC", QVariant()}, {"MEMG_NIT", "1"}}), "E Tipo doc."},
            {registro({{"MEMG_NIT", "2"}, {"MEMG_NOMBRE1", QString()}}), "E Nombre"},
            {registro({{"MEMG_NIT", "3"}, {"MEMG_APELLIDO1", QString()}, {"MEMG_NOMBRE1", QString()}}),
             "E Razón social"},
            {registro({{"MEMG_NIT", "4"}, {"MEMG_PAGO", QVariant::fromValue(*Money::parse(u"-1.00"))}}),
             "E pago"},
            {registro({{"MEMG_NIT", "5"}}), ""},
            {registro({{"MEMG_NIT", "5"}}), "E NIT"},
            {registro({{"MEMG_NIT", "6"}, {"MEMG_DIRECCION", QString(201, u'x')}}), "E dir"},
            {registro({{"MEMG_NIT", "7"}, {"MEMG_APELLIDO2", QStringLiteral("a\x02")}}), "E apl2"},
            {registro({{"MEMG_NIT", "8"}, {"MEMG_MUNICIPIO", QString()}}), "E Municipio"},
            {registro({{"MEMG_NIT", "9"}, {"MEMG_MUNICIPIO", QString()}, {"MEMG_PAIS", "249"}}), ""},
            {registro({{"MEMG_NIT", "10"}, {"MEMG_DIRECCION", QString()}}), "A Dirección"}};
        db::QueryResult d = vacio();
        for (const auto &c : casos)
            d.rows += c.first;
        QStringList esperado, hallado;
        for (int i = 0; i < casos.size(); ++i)
            if (!casos[i].second.isEmpty())
                esperado += QStringLiteral("%1 %2").arg(i).arg(casos[i].second);
        // 1001 version 10 has to be in the writer's table, because the lookup's result is
        // dereferenced without a check.
        for (const ProblemaExogena &p : valide_registros(*busque_formato(1001, "10"), d))
            hallado += QStringLiteral("%1 %2 %3").arg(p.fila).arg(p.error ? "E" : "A", p.campo);
        QCOMPARE(hallado.join(" | "), esperado.join(" | "));
    }

    // Creates in advance the file the writer will produce. The writer asks about the existing
    // names, and answering no cancels the run and leaves the old contents. Answering yes
    // afterwards replaces the file with valid XML.
    void reemplazoPreguntado()
    {
        QTemporaryDir sub(dir.filePath("q"));
        db::QueryResult d = vacio();
        d.rows = {registro()};
        const PedidoXml p = pedido(1009, "07", sub.path());
        // Concept 1, format 1009, version 07, year 2025 and send 1 match what pedido requests, so
        // this is the name the writer will choose.
        const QString nombre = QDir(sub.path()).filePath(nombreArchivoXml(1, 1009, "07", 2025, 1));
        QFile viejo(nombre);
        QVERIFY(viejo.open(QIODevice::WriteOnly));
        viejo.write("viejo");
        viejo.close();
        QStringList preguntados;
        ResultadoXml res = escriba_xml(p, d, [&](const QStringList &l) {
            preguntados = l;
            return false;
        });
        QVERIFY(res.cancelado);
        QCOMPARE(preguntados, QStringList{nombre});
        QFile f(nombre);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("viejo"));
        f.close();
        res = escriba_xml(p, d, siempre);
        QCOMPARE(res.archivos, QStringList{nombre});
        QVERIFY(leaXml(nombre).ok);
    }
};

QTEST_GUILESS_MAIN(TstExoXml)
#include "tst_exoxml.moc"
