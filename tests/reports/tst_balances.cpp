// The month's balances against the lines they come from: a seeded random book of both books over
// two years, with opening balances and lines in the adjustment and closing periods. Every row of
// the trial balance at every level, and of the inquiries by third party, centre, centre and third
// party and article, equals the same figure summed here from the lines and the opening balances.
// The seed is printed; KONTAVO_SEED repeats a run.
#include "ledgerbook.h"
#include "reports/model/balances.h"

#include <QRandomGenerator>

#include <map>
#include <set>

using namespace kontavo;
using namespace kontavo::reports;
using namespace kontavo::testing;

namespace {

// Accounts the random vouchers use; 111005 and 112005 are kept for the carried balances.
const QStringList kCuentas = {"110505", "130505", "220505", "413595", "510506"};
// The empty third-party code is drawn like any other.
const QStringList kNits = {"", "800100200", "900300400"};
// A001/0001 is created in initTestCase. Its digits-only centre code feeds textCodesFindTheirRows.
const QVector<QPair<QString, QString>> kCentros = {{"", ""}, {"ADMI", "01"}, {"ADMI", "02"}, {"A001", "0001"}};
// nivel n keeps the first kLargos[n-1] digits. For example, "510506" has 6 digits, which is index
// 3, so level 4.
const QVector<int> kLargos = {1, 2, 4, 6, 8, 10}; // the cumulative digits of the structure

// Strictly above zero. A zero Money is not positivo.
bool positivo(const Money &m)
{
    return !m.isNegative() && !m.isZero();
}

// Only the first character decides, so the code must not be empty. This applies to codes from "4"
// up to "7...".
bool esResultado(const QString &cuenta)
{
    return cuenta.at(0) >= u'4' && cuenta.at(0) <= u'7';
}

// final = inicial + debitos - creditos. For example, 100 + 30 - 20 = 110. cero needs all three
// parts zero, so a key that moved and netted to zero is not cero.
struct Montos
{
    Money inicial, debitos, creditos;
    Money final() const { return inicial + debitos - creditos; }
    bool cero() const { return inicial.isZero() && debitos.isZero() && creditos.isZero(); }
};

// A line or an opening balance as this test reads them back.
struct Movimiento
{
    QString cuenta, nit, proyecto, centro, articulo;
    // Openings get year and period 0, which sume tells apart from dated lines.
    int ano = 0, periodo = 0; // 0: an opening balance
    Money debito, credito;
};

Money monto(const db::Value &v)
{
    return db::isNull(v) ? Money() : v.value<Money>();
}

// Looked up by column name and trimmed before comparing with the test's own codes.
QString txt(const db::Row &r, const db::QueryResult &q, const char *field)
{
    return r.value(q.column(QString::fromLatin1(field))).toString().trimmed();
}

} // namespace

class TestBalances : public QObject
{
    Q_OBJECT

    LedgerBook book;
    QRandomGenerator rng;
    db::Connection &db() { return book.db(); }

    // Units are ten-thousandths here (carriedBalancesShowAndZerosDoNot reads 700 as 7000000). So
    // amounts run from 0.01 to 5000.00 in steps of one cent.
    Money amount() { return Money::fromUnits(qint64(1 + rng.bounded(500000)) * 100); }
    static QString fecha(int ano, int periodo, int dia)
    {
        return QStringLiteral("%1%2%3").arg(ano).arg(periodo, 2, 10, QChar(u'0')).arg(dia, 2, 10, QChar(u'0'));
    }

    Line linea(const QString &cuenta, const Money &m, bool debito)
    {
        // Amounts are written with two decimals, matching amount's cent steps.
        Line l = debito ? d(cuenta, m.toString(2)) : c(cuenta, m.toString(2));
        l.third(kNits[rng.bounded(kNits.size())]);
        const auto &centro = kCentros[rng.bounded(kCentros.size())];
        l.at(centro.first, centro.second);
        // Half of the 130505 lines get an article, which the inquiry by article sums.
        if (cuenta == "130505" && rng.bounded(2))
            l.item("ART1");
        return l;
    }
    // A balanced voucher: random debits, credits, and one line that balances them.
    QVector<Line> lineas()
    {
        QVector<Line> out;
        Money diferencia;
        // One to four random lines, followed by at most one balancing line.
        const int n = 1 + rng.bounded(4);
        for (int i = 0; i < n; ++i) {
            const bool debito = rng.bounded(2);
            const Money m = amount();
            // diferencia is debits minus credits so far.
            diferencia += debito ? m : -m;
            out << linea(kCuentas[rng.bounded(kCuentas.size())], m, debito);
        }
        // The balancing line takes abs(diferencia) on the opposite side. For example, a debit of
        // 300 and a credit of 100 leave 200, so a 200 credit is added. Its account is also random.
        if (!diferencia.isZero())
            out << linea(kCuentas[rng.bounded(kCuentas.size())], diferencia.abs(), diferencia.isNegative());
        return out;
    }

    QVector<Movimiento> movimientos(bool niif)
    {
        QVector<Movimiento> out;
        // Every line of the chosen book, dated by its header and not by the line's own date.
        const db::QueryResult r = db().select(
            "select d.CUEN_COD, d.TERC_NIT, d.PROY_COD, d.CENT_COD, d.ARTI_COD, e.ENCO_FECHA, d.CODE_DEBITO, "
            "d.CODE_CREDITO from " + lineTable(niif) + " d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC");
        for (const db::Row &row : r.rows) {
            // The header date gives year and period. For example, "20231431" gives 2023 and period
            // 14.
            const QString f = row.value(5).toString();
            out << Movimiento{row.value(0).toString().trimmed(), row.value(1).toString().trimmed(),
                              row.value(2).toString().trimmed(), row.value(3).toString().trimmed(),
                              row.value(4).toString().trimmed(), f.left(4).toInt(), f.mid(4, 2).toInt(),
                              monto(row.value(6)), monto(row.value(7))};
        }
        // Openings are read back with year 0 and period 0.
        const db::QueryResult s = db().select(
            QStringLiteral("select CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, ARTI_COD, SAIN_DEBITO, SAIN_CREDITO from ") +
            (niif ? "SALDOS_INICIALES_NIIF" : "SALDOS_INICIALES"));
        for (const db::Row &row : s.rows)
            out << Movimiento{row.value(0).toString().trimmed(), row.value(1).toString().trimmed(),
                              row.value(2).toString().trimmed(), row.value(3).toString().trimmed(),
                              row.value(4).toString().trimmed(), 0, 0, monto(row.value(5)), monto(row.value(6))};
        return out;
    }

    // The month's figures by key, summed from the lines: `llaves` gives a movement's keys (none
    // leaves it out). Openings count from the configured start (2023, period 1); result accounts
    // only within their year.
    static std::map<QString, Montos> sume(const QVector<Movimiento> &movs, int ano, int mes,
                                          const std::function<QStringList(const Movimiento &)> &llaves)
    {
        // Keys sort in QString order, which is the code order the listings are compared against.
        std::map<QString, Montos> out;
        for (const Movimiento &m : movs) {
            const bool resultado = esResultado(m.cuenta);
            // Only what counts makes a key appear, as a stored or opening balance does.
            const bool apertura = m.ano == 0 ? !resultado || ano == 2023
                                             : (m.ano < ano || (m.ano == ano && m.periodo < mes)) &&
                                                   (!resultado || m.ano == ano);
            const bool mes_ = m.ano == ano && m.periodo == mes;
            if (!apertura && !mes_)
                continue;
            for (const QString &k : llaves(m)) {
                // operator[] creates the key, so any counted movement makes its key appear even if
                // it nets to zero.
                Montos &t = out[k];
                if (apertura) {
                    t.inicial += m.debito - m.credito;
                } else {
                    t.debitos += m.debito;
                    t.creditos += m.credito;
                }
            }
        }
        return out;
    }

    // The three parts are checked together so the message shows both sides. FINAL is then checked
    // against inicial + debitos - creditos.
    void compare(const QString &donde, const db::Row &row, const db::QueryResult &r, const Montos &e)
    {
        const Montos got{monto(row.value(r.column("INICIAL"))), monto(row.value(r.column("DEBITOS"))),
                         monto(row.value(r.column("CREDITOS")))};
        QVERIFY2(got.inicial == e.inicial && got.debitos == e.debitos && got.creditos == e.creditos,
                 qPrintable(QStringLiteral("%1: %2/%3/%4, the lines give %5/%6/%7")
                                .arg(donde, got.inicial.toString(2), got.debitos.toString(2), got.creditos.toString(2),
                                     e.inicial.toString(2), e.debitos.toString(2), e.creditos.toString(2))));
        QCOMPARE(monto(row.value(r.column("FINAL"))), e.final());
    }

    db::QueryResult lea(const db::ProcedureQuery &q) { return db().select(q.sql, q.params); }

private slots:
    void initTestCase()
    {
        const quint32 seed = qEnvironmentVariableIsSet("KONTAVO_SEED") ? quint32(qEnvironmentVariableIntValue("KONTAVO_SEED"))
                                                                      : quint32(QDateTime::currentMSecsSinceEpoch());
        qInfo() << "KONTAVO_SEED" << seed;
        rng.seed(seed);
        book.setUp();
        // Accounts, projects and centres are created through this connection rather than the
        // test's db().
        auto owner = book.inst->installer().openCompany("EMPRESA");
        db::StoredProcedure create(*owner, "CREE_CUENTA_PUC");
        for (const char *cuenta : {"112005", "360505"}) {
            create.setParam("CUENTA", QString::fromLatin1(cuenta));
            create.execute();
        }
        // The new accounts are copied so both books know them.
        owner->exec("execute procedure COPIA_CUENTAS_NIIF");
        owner->exec("insert into PROYECTOS (PROY_COD, PROY_NOM) values ('A001', 'Obra uno')");
        owner->exec("insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values ('A001', '0001', 'Frente uno')");

        // Balanced opening balances in both books, with keys.
        int item = 0;
        // item keeps counting across both tables, so SAIN_ITEM runs from 1 to 8.
        for (const char *tabla : {"SALDOS_INICIALES", "SALDOS_INICIALES_NIIF"}) {
            const QString t = QString::fromLatin1(tabla);
            auto abra = [&](const char *cuenta, const char *nit, const char *proy, const char *cent, const char *art,
                            const char *deb, const char *cre) {
                db().exec("insert into " + t + " (SAIN_ITEM, CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, ARTI_COD, "
                          "SAIN_DEBITO, SAIN_CREDITO) values (:I, :C, :N, :P, :CE, :A, :D, :CR)",
                          {{"I", ++item}, {"C", cuenta}, {"N", nit}, {"P", proy}, {"CE", cent}, {"A", art},
                           {"D", money(deb)}, {"CR", money(cre)}});
            };
            // In each book the openings balance: debits 1000 + 500 = 1500, credits 1200 + 300 =
            // 1500.
            abra("110505", nullptr, nullptr, nullptr, nullptr, "1000", "0");
            abra("130505", "900300400", "A001", "0001", "ART1", "500", "0");
            abra("220505", "800100200", "ADMI", "01", nullptr, "0", "1200");
            abra("413595", "900300400", nullptr, nullptr, nullptr, "0", "300");
        }
        // 160 vouchers in 2023 or 2024. About two in three also get a second line list (bounded(3)
        // nonzero).
        for (int i = 0; i < 160; ++i) {
            const QString f = fecha(2023 + rng.bounded(2), 1 + rng.bounded(14), 1 + rng.bounded(28));
            postVoucher(db(), f, lineas(), rng.bounded(3) ? lineas() : QVector<Line>{});
        }
        // Carried balances: 111005 keeps 700 (third party 800100200) and nets to zero for
        // 900300400; 112005 nets to zero. Neither moves in 2024.
        postVoucher(db(), "20230510",
                    {d("111005", "700").third("800100200"), d("111005", "40").third("900300400"), c("110505", "740"),
                     d("112005", "90"), c("112005", "90")},
                    {d("111005", "700").third("800100200"), c("110505", "700")});
        // This returns the 40 of 900300400 on 111005, leaving 700 + 40 - 40 = 700, all on
        // 800100200.
        postVoucher(db(), "20230610", {c("111005", "40").third("900300400"), d("110505", "40")});

        // The year's closing in its closing period: the results of 2023 go to the year's profit,
        // so 2024 opens balanced as a closed book does.
        QVector<Line> cierre[2];
        // The closing is computed from the book as posted so far, so period 14 lines of 2023 are
        // included.
        for (const bool niif : {false, true}) {
            std::map<QString, Money> resultados;
            // Result openings count as 2023's own, as in sume.
            for (const Movimiento &m : movimientos(niif))
                if (esResultado(m.cuenta) && (m.ano == 0 || m.ano == 2023))
                    resultados[m.cuenta] += m.debito - m.credito;
            Money utilidad;
            // Each nonzero result account is reversed. For example, a saldo of -300 on 413595
            // becomes a debit of 300. utilidad sums the saldos before reversal.
            for (const auto &[cuenta, saldo] : resultados) {
                if (saldo.isZero())
                    continue;
                cierre[niif] << (saldo.isNegative() ? d(cuenta, saldo.abs().toString(2)) : c(cuenta, saldo.toString(2)));
                utilidad += saldo;
            }
            // The counterpart goes on 360505. With utilidad -300 that is a credit of 300, which
            // balances the 300 debited above.
            if (!utilidad.isZero())
                cierre[niif] << (utilidad.isNegative() ? c("360505", utilidad.abs().toString(2))
                                                       : d("360505", utilidad.toString(2)));
        }
        // Day 31 of period 14 falls after every random date (days at most 28). cierre[0] and
        // cierre[1] are the two books, indexed by the bool.
        postVoucher(db(), "20231431", cierre[0], cierre[1]);
    }

    // Every row at every level equals the lines' sum under its code; the set of rows is the set
    // of codes with figures; summary rows equal their children; the totals balance.
    void trialBalanceEqualsTheLines_data()
    {
        QTest::addColumn<bool>("niif");
        QTest::addColumn<int>("ano");
        QTest::addColumn<int>("mes");
        // With both books this gives 12 rows, including both adjustment periods 13 and 14.
        const QVector<QPair<int, int>> meses = {{2023, 1}, {2023, 14}, {2024, 1}, {2024, 12}, {2024, 13}, {2024, 14}};
        for (const bool niif : {false, true})
            for (const auto &[ano, mes] : meses)
                QTest::addRow("%s %d-%d", niif ? "niif" : "2649", ano, mes) << niif << ano << mes;
    }
    void trialBalanceEqualsTheLines()
    {
        QFETCH(bool, niif);
        QFETCH(int, ano);
        QFETCH(int, mes);
        const QVector<Movimiento> movs = movimientos(niif);
        const int maximo = nivelMaximo(db());
        // Six levels, one per entry of kLargos.
        QCOMPARE(maximo, kLargos.size());
        for (int nivel = 1; nivel <= maximo; ++nivel) {
            // For each movement the key set is its prefixes up to this level, where the code is
            // long enough. For example, at level 3 "510506" gives "5", "51" and "5105".
            const auto esperado = sume(movs, ano, mes, [nivel](const Movimiento &m) {
                QStringList k;
                for (int n = 0; n < nivel; ++n)
                    if (m.cuenta.size() >= kLargos[n])
                        k << m.cuenta.left(kLargos[n]);
                return k;
            });
            for (const bool sinCeros : {true, false}) {
                // Both runs are checked: one without zero rows and one with them.
                ConsultaBalance q{QString::number(ano), mes, nivel, niif, sinCeros};
                const db::QueryResult r = lea(q.sentencia(db()));
                QStringList codigos;
                for (const db::Row &row : r.rows) {
                    const QString codigo = txt(row, r, "CODIGO");
                    codigos << codigo;
                    QVERIFY2(esperado.count(codigo), qPrintable(codigo + " has no lines"));
                    compare(QStringLiteral("level %1 %2").arg(nivel).arg(codigo), row, r, esperado.at(codigo));
                    // The first failing row stops the slot instead of reporting every row below
                    // it.
                    if (QTest::currentTestFailed())
                        return;
                    // A row's level follows from its code length.
                    QCOMPARE(row.value(r.column("NIVEL")).toInt(), kLargos.indexOf(codigo.size()) + 1);
                    QVERIFY(!txt(row, r, "NOMBRE").isEmpty());
                }
                QStringList todos;
                for (const auto &[codigo, m] : esperado)
                    if (!sinCeros || !m.cero())
                        todos << codigo;
                // Rows must appear in map order: every expected code once and no other.
                QCOMPARE(codigos, todos); // in code order, none missing, none extra
                const CifrasControl cifras = cifrasControl(r);
                // The openings and every voucher balance, so debits equal credits and both the
                // total opening and the total final come out zero.
                QCOMPARE(cifras.debitos, cifras.creditos);
                QVERIFY(cifras.inicial.isZero());
                QVERIFY(cifras.final.isZero());
                Money debitos;
                // Class rows carry the total debits of the month.
                for (const auto &[codigo, m] : esperado)
                    if (codigo.size() == 1)
                        debitos += m.debitos;
                QCOMPARE(cifras.debitos, debitos);
            }
        }
        // At the deepest level every summary row is the sum of the rows one level down.
        const db::QueryResult r = lea(ConsultaBalance{QString::number(ano), mes, 0, niif, false}.sentencia(db()));
        // Each row with children one level down must equal their sum. Postable accounts have none
        // and are skipped.
        for (const db::Row &padre : r.rows) {
            const QString codigo = txt(padre, r, "CODIGO");
            const int nivel = padre.value(r.column("NIVEL")).toInt();
            Montos hijos;
            bool alguno = false;
            for (const db::Row &hijo : r.rows)
                if (hijo.value(r.column("NIVEL")).toInt() == nivel + 1 && txt(hijo, r, "CODIGO").startsWith(codigo)) {
                    alguno = true;
                    hijos.inicial += monto(hijo.value(r.column("INICIAL")));
                    hijos.debitos += monto(hijo.value(r.column("DEBITOS")));
                    hijos.creditos += monto(hijo.value(r.column("CREDITOS")));
                }
            if (alguno)
                compare("children of " + codigo, padre, r, hijos);
        }
    }

    // Period 1 opens on period 14 of the year before for the balance sheet, on zero for results.
    void yearEndCarriesTheBalanceSheetOnly()
    {
        for (const bool niif : {false, true}) {
            // Maps each code to its (initial, final) pair.
            const auto leaMes = [&](int ano, int mes) {
                std::map<QString, QPair<Money, Money>> out; // code -> (initial, final)
                const db::QueryResult r = lea(ConsultaBalance{QString::number(ano), mes, 0, niif, false}.sentencia(db()));
                for (const db::Row &row : r.rows)
                    out[txt(row, r, "CODIGO")] = {monto(row.value(r.column("INICIAL"))), monto(row.value(r.column("FINAL")))};
                return out;
            };
            const auto cierre = leaMes(2023, 14);
            const auto enero = leaMes(2024, 1);
            int comparadas = 0;
            // Every code listed at 2023-14 must open 2024-1 on its closing final, or on zero if it
            // is a result account. A code missing in January counts as zero.
            for (const auto &[codigo, saldos] : cierre) {
                const Money inicial = enero.count(codigo) ? enero.at(codigo).first : Money();
                QCOMPARE(inicial, esResultado(codigo) ? Money() : saldos.second);
                ++comparadas;
            }
            // More than ten codes must be compared, so the check cannot pass on an empty listing.
            QVERIFY(comparadas > 10);
        }
    }

    // Only keys with an opening or a movement; each row equals the lines of its key.
    void inquiriesEqualTheLines_data()
    {
        QTest::addColumn<int>("por");
        QTest::addColumn<bool>("niif");
        QTest::addColumn<QString>("cuenta");
        // Each row gives the inquiry kind, the book, and an account or summary prefix, which may
        // be a class such as "1".
        QTest::newRow("tercero 2649") << int(ConsultaSaldos::Por::Tercero) << false << "220505";
        QTest::newRow("tercero niif resultado") << int(ConsultaSaldos::Por::Tercero) << true << "413595";
        QTest::newRow("tercero clase") << int(ConsultaSaldos::Por::Tercero) << false << "1";
        QTest::newRow("centro 2649") << int(ConsultaSaldos::Por::Centro) << false << "510506";
        QTest::newRow("centro niif") << int(ConsultaSaldos::Por::Centro) << true << "130505";
        QTest::newRow("centro tercero 2649") << int(ConsultaSaldos::Por::CentroTercero) << false << "220505";
        QTest::newRow("centro tercero niif") << int(ConsultaSaldos::Por::CentroTercero) << true << "130505";
        QTest::newRow("articulo") << int(ConsultaSaldos::Por::Articulo) << false << "130505";
    }
    void inquiriesEqualTheLines()
    {
        QFETCH(int, por);
        QFETCH(bool, niif);
        QFETCH(QString, cuenta);
        const auto clase = ConsultaSaldos::Por(por);
        const QVector<Movimiento> movs = movimientos(niif);
        for (const auto &[ano, mes] : QVector<QPair<int, int>>{{2023, 14}, {2024, 1}, {2024, 12}, {2024, 13}, {2024, 14}}) {
            // Only the centre-and-third-party inquiry runs once per centre. The others run once
            // with empty codes.
            QVector<QPair<QString, QString>> centros{{"", ""}};
            if (clase == ConsultaSaldos::Por::CentroTercero)
                centros = {{"ADMI", "01"}, {"A001", "0001"}};
            for (const auto &[proy, cent] : centros) {
                // Movements outside the prefix drop out. Third-party and article keys skip empty
                // codes. The centre key is "project/centre", with a key only when both codes are
                // present. The centre-and-third-party key is the third party, empty included,
                // within the selected centre.
                const auto esperado = sume(movs, ano, mes, [&](const Movimiento &m) -> QStringList {
                    if (!m.cuenta.startsWith(cuenta))
                        return {};
                    switch (clase) {
                    case ConsultaSaldos::Por::Tercero:
                        return m.nit.isEmpty() ? QStringList() : QStringList{m.nit};
                    case ConsultaSaldos::Por::Centro:
                        return m.proyecto.isEmpty() || m.centro.isEmpty() ? QStringList() : QStringList{m.proyecto + '/' + m.centro};
                    case ConsultaSaldos::Por::CentroTercero:
                        return m.proyecto == proy && m.centro == cent ? QStringList{m.nit} : QStringList();
                    case ConsultaSaldos::Por::Articulo:
                        return m.articulo.isEmpty() ? QStringList() : QStringList{m.articulo};
                    }
                    return {};
                });
                ConsultaSaldos q;
                q.por = clase;
                q.cuenta = cuenta;
                q.proyecto = proy;
                q.centro = cent;
                q.ano = QString::number(ano);
                q.mes = mes;
                q.niif = niif;
                const db::QueryResult r = lea(q.sentencia(db()));
                QStringList llaves;
                for (const db::Row &row : r.rows) {
                    // The centre key is rebuilt from two columns, in the same form as the expected
                    // key.
                    const QString llave = clase == ConsultaSaldos::Por::Centro
                                              ? txt(row, r, "PROYECTO") + '/' + txt(row, r, "CENTRO")
                                              : txt(row, r, "CODIGO");
                    llaves << llave;
                    QVERIFY2(esperado.count(llave), qPrintable(llave + " has no lines"));
                    compare(QStringLiteral("%1 %2-%3").arg(llave).arg(ano).arg(mes), row, r, esperado.at(llave));
                    if (QTest::currentTestFailed())
                        return;
                }
                QStringList todos;
                // Unlike the trial balance, keys whose three parts are all zero are never expected
                // here.
                for (const auto &[llave, m] : esperado)
                    if (!m.cero())
                        todos << llave;
                QCOMPARE(llaves, todos);
                // The centre A001/0001 must find its rows whenever any are expected.
                if (clase == ConsultaSaldos::Por::CentroTercero && proy == "A001")
                    QVERIFY2(!llaves.isEmpty() || todos.isEmpty(), "the centre A001/0001 finds its rows");
            }
        }
    }

    // A carried balance shows though nothing moved; a carried zero does not.
    void carriedBalancesShowAndZerosDoNot()
    {
        for (const bool niif : {false, true}) {
            // This is the 2024-5 trial balance without zero rows; 111005 has no 2024 movement.
            const db::QueryResult r = lea(ConsultaBalance{"2024", 5, 0, niif, true}.sentencia(db()));
            const int fila = [&] {
                for (int i = 0; i < r.rows.size(); ++i)
                    if (txt(r.rows[i], r, "CODIGO") == "111005")
                        return i;
                return -1;
            }();
            QVERIFY(fila >= 0);
            // 7000000 units is the 700 carried from 2023.
            QCOMPARE(monto(r.rows[fila].value(r.column("FINAL"))), Money::fromUnits(7000000));
            // 112005 netted to zero and never moved again, so it is left out.
            for (const db::Row &row : r.rows)
                QVERIFY(txt(row, r, "CODIGO") != "112005");
            ConsultaSaldos q;
            q.cuenta = "111005";
            q.ano = "2024";
            q.mes = 5;
            q.niif = niif;
            const db::QueryResult t = lea(q.sentencia(db()));
            // 900300400 netted to zero on 111005, so only 800100200 remains.
            QCOMPARE(t.rows.size(), 1);
            QCOMPARE(txt(t.rows[0], t, "CODIGO"), QString("800100200"));
            QCOMPARE(txt(t.rows[0], t, "NOMBRE"), QString("Proveedor Uno"));
            QCOMPARE(monto(t.rows[0].value(t.column("INICIAL"))), Money::fromUnits(7000000));
        }
    }

    // Codes that look like numbers stay text: "A001" and "0001" find their rows.
    void textCodesFindTheirRows()
    {
        // No random voucher is dated in 2025, and result-account balances of earlier years do not
        // carry, so this voucher alone fills 510506 in 2025-3.
        postVoucher(db(), "20250310", {d("510506", "33").at("A001", "0001").third("800100200"), c("110505", "33")});
        ConsultaSaldos q;
        q.por = ConsultaSaldos::Por::CentroTercero;
        q.cuenta = "510506";
        q.proyecto = "A001";
        q.centro = "0001";
        q.ano = "2025";
        q.mes = 3;
        const db::QueryResult r = lea(q.sentencia(db()));
        QCOMPARE(r.rows.size(), 1);
        QCOMPARE(txt(r.rows[0], r, "CODIGO"), QString("800100200"));
        // 330000 units is 33.
        QCOMPARE(monto(r.rows[0].value(r.column("DEBITOS"))), Money::fromUnits(330000));
        // "1" finds nothing, so "0001" is compared as text and not as a number.
        q.centro = "1";
        QCOMPARE(lea(q.sentencia(db())).rows.size(), 0);
    }

    // A voucher saved, edited and deleted shows at the next reading.
    void vouchersShowAtTheNextReading()
    {
        // Reads the 2025-7 trial balance without zero rows. A code that is not listed reads as
        // zero.
        const auto debitos = [this](const QString &codigo) {
            const db::QueryResult r = lea(ConsultaBalance{"2025", 7, 0, false, true}.sentencia(db()));
            for (const db::Row &row : r.rows)
                if (txt(row, r, "CODIGO") == codigo)
                    return monto(row.value(r.column("DEBITOS")));
            return Money();
        };
        const qint64 id = postVoucher(db(), "20250715", {d("510506", "125"), c("110505", "125")});
        // 1250000 units is 125. Class 5 moved nothing else in that month, so it shows the same
        // figure.
        QCOMPARE(debitos("510506"), Money::fromUnits(1250000));
        QCOMPARE(debitos("5"), Money::fromUnits(1250000));
        {
            // Both lines change in one transaction, so the voucher stays balanced at commit.
            db::Transaction tr(db());
            execIn(tr, "update COMPROBANTE_DETALLE set CODE_DEBITO = 80 where ENCO_CONSEC = :ID and CODE_ITEM = 1", {{"ID", id}});
            execIn(tr, "update COMPROBANTE_DETALLE set CODE_CREDITO = 80 where ENCO_CONSEC = :ID and CODE_ITEM = 2", {{"ID", id}});
            tr.commit();
        }
        // 800000 units is 80.
        QCOMPARE(debitos("510506"), Money::fromUnits(800000));
        db().exec("execute procedure BORRE_COMPROBANTE(:ID, 'AUXILIAR')", {{"ID", id}});
        // After the delete, neither the account nor its class shows debits.
        QCOMPARE(debitos("510506"), Money());
        QCOMPARE(debitos("5"), Money());
    }

    void orderIsCheckedAgainstTheColumns()
    {
        ConsultaSaldos q;
        q.cuenta = "220505";
        q.ano = "2024";
        q.mes = 1;
        // Lower-case "final" is accepted and sorts ascending by FINAL.
        q.orden = "final";
        const db::QueryResult r = lea(q.sentencia(db()));
        for (int i = 1; i < r.rows.size(); ++i)
            QVERIFY(monto(r.rows[i - 1].value(r.column("FINAL"))) <= monto(r.rows[i].value(r.column("FINAL"))));
        q.orden = "CODIGO; delete from CUENTAS";
        // An order that is not one of the columns makes sentencia throw before anything runs.
        QVERIFY_THROWS_EXCEPTION(db::DbError, q.sentencia(db()));
    }

    // The statements' month (BALANCE_MES and its twin) on the same book: every row equals the
    // lines under its code, plus, with the balance-sheet flag, the year's result on the closing's
    // profit or loss account and the earlier years' unclosed results on 3705 / 3710; the sheet
    // balances every month of both years, before and after 2023's closing and with 2024 never
    // closed (2025); the income statement's total is the year's result.
    void statementEqualsTheLinesAndBalances_data()
    {
        QTest::addColumn<bool>("niif");
        QTest::addColumn<int>("ano");
        QTest::addColumn<int>("mes");
        QVector<QPair<int, int>> meses;
        for (const int ano : {2023, 2024})
            for (int mes = 1; mes <= 14; ++mes)
                meses.append({ano, mes});
        // Each year's 14 periods plus 2025-1 and 2025-14, for both books: 60 rows.
        meses.append({2025, 1});
        meses.append({2025, 14});
        for (const bool niif : {false, true})
            for (const auto &[ano, mes] : meses)
                QTest::addRow("%s %d-%d", niif ? "niif" : "2649", ano, mes) << niif << ano << mes;
    }
    void statementEqualsTheLinesAndBalances()
    {
        QFETCH(bool, niif);
        QFETCH(int, ano);
        QFETCH(int, mes);
        const QVector<Movimiento> movs = movimientos(niif);
        const auto prefijos = [](const QString &cuenta) {
            QStringList k;
            for (const int largo : kLargos)
                if (cuenta.size() >= largo)
                    k << cuenta.left(largo);
            return k;
        };
        // The year's result before the month and in it, and the earlier years' (debits - credits).
        Money antes, enMes, anterior;
        // Result openings count toward 2023's own result and toward the earlier years' results for
        // later years. 2023's results are reversed by the closing in 2023-14, so from 2024
        // anterior nets to zero, and 2025 sees 2024's unclosed results.
        for (const Movimiento &m : movs) {
            if (!esResultado(m.cuenta))
                continue;
            const Money saldo = m.debito - m.credito;
            if (m.ano == 0)
                (ano == 2023 ? antes : anterior) += saldo;
            else if (m.ano < ano)
                anterior += saldo;
            else if (m.ano == ano && m.periodo < mes)
                antes += saldo;
            else if (m.ano == ano && m.periodo == mes)
                enMes += saldo;
        }
        // resultado is debits minus credits, so a positive value picks 361005 and "P" below.
        const Money resultado = antes + enMes;
        for (const bool balance : {false, true}) {
            auto esperado = sume(movs, ano, mes, [&](const Movimiento &m) { return prefijos(m.cuenta); });
            QString cuentaAno;
            if (balance) {
                cuentaAno = positivo(resultado) ? "361005" : "360505";
                // For example, with antes -500 and enMes 200, each prefix of the account opens 500
                // lower and gains 200 in debits.
                if (!antes.isZero() || !enMes.isZero())
                    for (const QString &k : prefijos(cuentaAno)) {
                        esperado[k].inicial += antes;
                        (positivo(enMes) ? esperado[k].debitos : esperado[k].creditos) += enMes.abs();
                    }
                // Prefixes of "3710" are "3", "37" and "3710". Each one opens on the earlier
                // years' result.
                if (!anterior.isZero())
                    for (const QString &k : prefijos(positivo(anterior) ? "3710" : "3705"))
                        esperado[k].inicial += anterior;
            }
            const db::QueryResult r = db().select(
                QStringLiteral("select * from %1(:ANO, :MES, 'S', :BAL, 'N', 'N')").arg(niif ? "BALANCE_MES_NIIF" : "BALANCE_MES"),
                {{"ANO", QString::number(ano)}, {"MES", mes}, {"BAL", balance ? "S" : "N"}});
            std::map<QString, Money> neto;
            QStringList codigos;
            for (const db::Row &row : r.rows) {
                const QString codigo = txt(row, r, "CODIGO");
                codigos << codigo;
                QVERIFY2(esperado.count(codigo), qPrintable(codigo + " has no lines"));
                const Montos &e = esperado.at(codigo);
                compare(QStringLiteral("%1 %2").arg(balance ? "sheet" : "plain", codigo), row, r, e);
                if (QTest::currentTestFailed())
                    return;
                // Classes 2, 3 and 4 show NETO with the sign turned. For example, a final of -1200
                // shows as 1200.
                const bool negado = QStringLiteral("234").contains(codigo.at(0));
                QCOMPARE(monto(row.value(r.column("NETO"))), negado ? -e.final() : e.final());
                QCOMPARE(monto(row.value(r.column("MOVIMIEN"))), e.debitos - e.creditos);
                QCOMPARE(row.value(r.column("NIVEL")).toInt(), kLargos.indexOf(codigo.size()) + 1);
                neto[codigo] = monto(row.value(r.column("NETO")));
                // Each subtotal is its ancestor's NETO (0 above that level).
                const char *sumas[] = {"SCLASE", "SGRUPO", "SSUBGRUPO", "SCUENTA"};
                // Each subtotal is the ancestor's NETO taken from a row already read, so a parent
                // must be listed before its children. neto.at throws otherwise.
                for (int n = 0; n < 4; ++n) {
                    const QString padre = codigo.left(kLargos[n]);
                    const Money s = codigo.size() >= kLargos[n] ? neto.at(padre) : Money();
                    QCOMPARE(monto(row.value(r.column(sumas[n]))), s);
                }
                const QString uop = txt(row, r, "UOP");
                // UOP is set only on result accounts and on the account carrying the year's
                // result.
                if (esResultado(codigo) || codigo == cuentaAno)
                    QCOMPARE(uop, QString(positivo(resultado) ? "P" : "U"));
                else
                    QVERIFY(uop.isEmpty());
            }
            // Every expected code is listed here, including keys that net to zero.
            QStringList todos;
            for (const auto &[codigo, m] : esperado)
                todos << codigo;
            QCOMPARE(codigos, todos);
            const auto clase = [&](const char *c) { return neto.count(c) ? neto.at(c) : Money(); };
            // The income statement's total is the year's profit (negative: a loss).
            QCOMPARE(clase("4") - clase("5") - clase("6") - clase("7"), -resultado);
            if (balance)
                QCOMPARE(clase("1"), clase("2") + clase("3")); // assets = liabilities + equity + result
            else
                QCOMPARE(clase("1") - clase("2") - clase("3"), -(resultado + anterior));
        }
        // Month only: what moved in the month, nothing else.
        const db::QueryResult m = db().select(
            QStringLiteral("select CODIGO, DEBITOS, CREDITOS from %1(:ANO, :MES, 'N', 'S', 'N', 'S')")
                .arg(niif ? "BALANCE_MES_NIIF" : "BALANCE_MES"),
            {{"ANO", QString::number(ano)}, {"MES", mes}});
        // The same month in full, keeping only codes that moved. The month-only listing must give
        // the same codes in the same order.
        const db::QueryResult todo = db().select(
            QStringLiteral("select CODIGO from %1(:ANO, :MES, 'S', 'S', 'N', 'N') where DEBITOS <> 0 or CREDITOS <> 0")
                .arg(niif ? "BALANCE_MES_NIIF" : "BALANCE_MES"),
            {{"ANO", QString::number(ano)}, {"MES", mes}});
        QCOMPARE(m.rows.size(), todo.rows.size());
        for (int i = 0; i < m.rows.size(); ++i)
            QCOMPARE(m.rows[i].value(0).toString(), todo.rows[i].value(0).toString());
    }

    // Bad arguments list nothing; zero rows stay out unless asked for.
    void statementArguments()
    {
        // A year that is not four digits lists nothing.
        for (const char *ano : {"", "24", "abcd"})
            QVERIFY(db().select("select * from BALANCE_MES(:A, 1, 'S', 'S', 'N', 'N')", {{"A", ano}}).rows.isEmpty());
        // Periods run from 1 to 14, so 0 and 15 list nothing.
        for (const int mes : {0, 15})
            QVERIFY(db().select("select * from BALANCE_MES('2024', :M, 'S', 'S', 'N', 'N')", {{"M", mes}}).rows.isEmpty());
        // With 'N' as the third argument, no row has all three figures zero.
        const db::QueryResult ceros = db().select(
            "select CODIGO from BALANCE_MES('2024', 12, 'N', 'N', 'N', 'N') "
            "where INICIAL = 0 and DEBITOS = 0 and CREDITOS = 0");
        QVERIFY(ceros.rows.isEmpty());
        // 112005 nets to zero and never moves in 2024: listed only when asked for.
        QCOMPARE(db().select("select CODIGO from BALANCE_MES('2024', 12, 'S', 'N', 'N', 'N') where CODIGO = '112005'")
                     .rows.size(),
                 1);
        // Without that flag, 112005 is dropped.
        QCOMPARE(db().select("select CODIGO from BALANCE_MES('2024', 12, 'N', 'N', 'N', 'N') where CODIGO = '112005'")
                     .rows.size(),
                 0);
    }

    // Two months side by side equal the trial balance of each; with third parties, each postable
    // account's row comes first and its third parties follow by tax number, adding up to it.
    void comparativeEqualsBothMonths_data()
    {
        QTest::addColumn<bool>("niif");
        QTest::addColumn<int>("ano1");
        QTest::addColumn<int>("mes1");
        QTest::addColumn<int>("ano2");
        QTest::addColumn<int>("mes2");
        for (const bool niif : {false, true}) {
            QTest::addRow("%s 2023-6 2024-6", niif ? "niif" : "2649") << niif << 2023 << 6 << 2024 << 6;
            // Months can be given in either order; here the later one comes first.
            QTest::addRow("%s 2024-13 2023-14", niif ? "niif" : "2649") << niif << 2024 << 13 << 2023 << 14;
        }
    }
    void comparativeEqualsBothMonths()
    {
        QFETCH(bool, niif);
        QFETCH(int, ano1);
        QFETCH(int, mes1);
        QFETCH(int, ano2);
        QFETCH(int, mes2);
        // Each month is read from the trial balance at the deepest level, without zero rows.
        const auto mes = [&](int ano, int m) {
            std::map<QString, Montos> out;
            const db::QueryResult r = lea(ConsultaBalance{QString::number(ano), m, 0, niif, true}.sentencia(db()));
            for (const db::Row &row : r.rows)
                out[txt(row, r, "CODIGO")] = {monto(row.value(r.column("INICIAL"))), monto(row.value(r.column("DEBITOS"))),
                                              monto(row.value(r.column("CREDITOS")))};
            return out;
        };
        const auto uno = mes(ano1, mes1);
        const auto dos = mes(ano2, mes2);
        for (const bool terceros : {false, true}) {
            const db::QueryResult r = db().select(
                QStringLiteral("select * from %1(:A1, :M1, :A2, :M2, :T)").arg(niif ? "BALANCE_COMPARATIVO_NIIF" : "BALANCE_COMPARATIVO"),
                {{"A1", QString::number(ano1)}, {"M1", mes1}, {"A2", QString::number(ano2)}, {"M2", mes2},
                 {"T", terceros ? "S" : "N"}});
            QStringList cuentas;
            QString cuenta, nitAnterior;
            Montos suma1, suma2, fila1, fila2;
            bool conTerceros = false;
            // An account's third-party rows must add up to its own final in both months.
            const auto cierre = [&] {
                if (conTerceros) {
                    QCOMPARE(suma1.final(), fila1.final());
                    QCOMPARE(suma2.final(), fila2.final());
                }
            };
            for (const db::Row &row : r.rows) {
                const Montos a{monto(row.value(r.column("INICIAL1"))), monto(row.value(r.column("DEBITOS1"))),
                               monto(row.value(r.column("CREDITOS1")))};
                const Montos b{monto(row.value(r.column("INICIAL2"))), monto(row.value(r.column("DEBITOS2"))),
                               monto(row.value(r.column("CREDITOS2")))};
                if (txt(row, r, "TERCERO") == "S") {
                    QVERIFY(terceros);
                    const QString nit = txt(row, r, "NIT");
                    // Tax numbers rise strictly within an account, and an empty one may only come
                    // first.
                    QVERIFY2(nit > nitAnterior || (nit.isEmpty() && !conTerceros), qPrintable(cuenta + " " + nit));
                    nitAnterior = nit;
                    conTerceros = true;
                    // Only inicial is summed, as the rows' finals, so suma.final() is their total.
                    // For example, 400 and 300 give 700 against an account final of 700.
                    suma1.inicial += a.final();
                    suma2.inicial += b.final();
                    continue;
                }
                // The previous account's sum is checked before the next account row resets it.
                cierre();
                cuenta = txt(row, r, "CUENTA");
                cuentas << cuenta;
                nitAnterior.clear();
                conTerceros = false;
                suma1 = suma2 = Montos();
                fila1 = a;
                fila2 = b;
                const Montos e1 = uno.count(cuenta) ? uno.at(cuenta) : Montos();
                const Montos e2 = dos.count(cuenta) ? dos.at(cuenta) : Montos();
                // Month one is checked column by column. Month two is checked by final and debits.
                QCOMPARE(a.inicial, e1.inicial);
                QCOMPARE(a.debitos, e1.debitos);
                QCOMPARE(a.creditos, e1.creditos);
                QCOMPARE(monto(row.value(r.column("FINAL2"))), e2.final());
                QCOMPARE(b.debitos, e2.debitos);
            }
            cierre();
            // Accounts are listed once each, in code order, across both months.
            std::set<QString> todas;
            for (const auto &[c, m] : uno)
                todas.insert(c);
            for (const auto &[c, m] : dos)
                todas.insert(c);
            QCOMPARE(cuentas, QStringList(todas.begin(), todas.end()));
        }
        // The third parties of 130505 show when asked for.
        QVERIFY(db().select(QStringLiteral("select * from %1('2024', 12, '2023', 12, 'S') where TERCERO = 'S'")
                                .arg(niif ? "BALANCE_COMPARATIVO_NIIF" : "BALANCE_COMPARATIVO"))
                    .rows.size() > 0);
    }

    // The statements' gateway: levels and classes of each statement, the range rule, the level
    // kept within the structure, and grand totals from the top-most rows listed.
    void statementGatewayTable_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("nivel");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QString>("clases"); // the classes listed
        QTest::addColumn<int>("hondo");      // the deepest level listed
        using E = EstadoMes::Estado;
        // Each row gives statement, level, from and to codes, the classes expected in order of
        // appearance, and the deepest level expected.
        QTest::newRow("sheet at 3") << int(E::Balance) << 3 << "" << "" << "123" << 3;
        QTest::newRow("income at 3: classes and groups") << int(E::Resultados) << 3 << "" << "" << "45" << 2;
        QTest::newRow("income detailed at 5") << int(E::ResultadosDetallado) << 5 << "" << "" << "45" << 4;
        QTest::newRow("detailed at 5") << int(E::Detallado) << 5 << "" << "" << "12345" << 4;
        QTest::newRow("level beyond the structure") << int(E::Detallado) << 99 << "" << "" << "12345" << 4;
        QTest::newRow("level below 1") << int(E::Detallado) << -3 << "" << "" << "12345" << 1;
        QTest::newRow("summary to takes its sub-accounts") << int(E::Detallado) << 6 << "1" << "1" << "1" << 4;
        QTest::newRow("narrowed, no class row") << int(E::Detallado) << 6 << "11" << "13" << "1" << 4;
        QTest::newRow("empty to takes from") << int(E::Balance) << 3 << "2" << "" << "2" << 3;
    }
    void statementGatewayTable()
    {
        QFETCH(int, estado);
        QFETCH(int, nivel);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QString, clases);
        QFETCH(int, hondo);
        EstadoMes q;
        q.estado = EstadoMes::Estado(estado);
        q.ano = "2024";
        q.mes = 12;
        q.nivel = nivel;
        q.desde = desde;
        q.hasta = hasta;
        const db::QueryResult r = lea(q.sentencia(db()));
        QVERIFY(!r.rows.isEmpty());
        QString vistas;
        int maximo = 0;
        for (const db::Row &row : r.rows) {
            const QString codigo = txt(row, r, "CODIGO");
            // Classes are collected in order of appearance, so their order is checked too.
            if (!vistas.contains(codigo.at(0)))
                vistas += codigo.at(0);
            maximo = std::max(maximo, row.value(r.column("NIVEL")).toInt());
        }
        QCOMPARE(vistas, clases);
        QCOMPARE(maximo, hondo);
        // Grand totals: the top-most rows listed add up to the classes they belong to.
        const QVector<bool> cumbre = filasCumbre(r);
        Money fin;
        for (int i = 0; i < r.rows.size(); ++i)
            if (cumbre[i])
                fin += monto(r.rows[i].value(r.column("FINAL")));
        // The level-1 rows of the full month whose class appears in clases.
        const db::QueryResult todo = db().select(
            "select sum(FINAL) from BALANCE_MES('2024', 12, 'N', :B, 'N', 'N') where NIVEL = 1 and position(CODIGO in :C) > 0",
            {{"B", q.estado == EstadoMes::Estado::Balance ? "S" : "N"}, {"C", clases}});
        // An empty or one-character from covers whole classes. A narrower range is checked against
        // its own level-2 rows.
        if (desde.size() < 2)
            QCOMPARE(fin, monto(todo.rows[0].value(0)));
        else {
            Money esperado; // 11 .. 13 at level 2: groups 11, 12 and 13
            for (int i = 0; i < r.rows.size(); ++i)
                if (txt(r.rows[i], r, "CODIGO").size() == 2)
                    esperado += monto(r.rows[i].value(r.column("FINAL")));
            QCOMPARE(fin, esperado);
            QVERIFY(!fin.isZero());
        }
    }

    void cleanupTestCase() { book.s.reset(); }
};

QTEST_GUILESS_MAIN(TestBalances)
#include "tst_balances.moc"
