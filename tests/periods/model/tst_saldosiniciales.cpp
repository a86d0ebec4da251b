// The opening balances of both books: the line rules shared with voucher lines, F5, the save of
// both sheets in their order with the balance checks, numbering at save beside another
// workstation, the database refusing what the screen refuses, and the balance look-ups that
// count the stored lines from the starting period on.
#include "../../vouchers/model/fixture.h"
#include "app/db/dberror.h"
#include "periods/model/saldosiniciales.h"

using namespace kontavo;
using namespace kontavo::testing;
using periods::Hoja;
using periods::SaldosIniciales;

// Before each test, init() reapplies the fixture's defaults and empties both tables, so no test
// sees lines stored by an earlier one.
class TestSaldosIniciales : public QObject
{
    Q_OBJECT

    VoucherFixture f;

    // Builds a sheet pair over the fixture's session and loads the stored lines, as a newly opened
    // window would.
    std::unique_ptr<SaldosIniciales> abra()
    {
        auto s = std::make_unique<SaldosIniciales>(f.s->dm, f.s->cnt, f.s->ter);
        s->cargue();
        return s;
    }
    // Adds a line and sets only what is given: the third party and the centre only when non-empty,
    // and each amount only when nonzero, so a "0" side is never written. Returns the new row.
    static int linea(SaldosIniciales &s, Hoja h, const QString &cuenta, const char *debito, const char *credito,
                     const QString &nit = {}, const QString &proy = {}, const QString &cent = {})
    {
        const int r = s.agregueLinea(h);
        s.setCuenta(h, r, cuenta);
        if (!nit.isEmpty())
            s.setTercero(h, r, nit);
        if (!proy.isEmpty() || !cent.isEmpty())
            s.setCentro(h, r, proy, cent);
        if (!m(debito).isZero())
            s.setDebito(h, r, m(debito));
        if (!m(credito).isZero())
            s.setCredito(h, r, m(credito));
        return r;
    }
    // Reads one sheet's stored lines ordered by item, each as "item account nit debit credit",
    // with '-' for a null third party.
    QStringList guardadas(Hoja h)
    {
        const db::QueryResult r = f.db().select(
            QStringLiteral("select SAIN_ITEM, CUEN_COD, coalesce(TERC_NIT, '-'), SAIN_DEBITO, SAIN_CREDITO from %1 "
                           "order by SAIN_ITEM")
                .arg(h == Hoja::Niif ? "SALDOS_INICIALES_NIIF" : "SALDOS_INICIALES"));
        QStringList out;
        for (const db::Row &row : r.rows)
            out << QStringList{row[0].toString(), row[1].toString(), row[2].toString(), amount(row[3]), amount(row[4])}
                       .join(u' ');
        return out;
    }
    void vacie()
    {
        f.db().exec("delete from SALDOS_INICIALES");
        f.db().exec("delete from SALDOS_INICIALES_NIIF");
    }

private slots:
    void initTestCase()
    {
        // The three accounts lose their third-party, centre and withholding requirements in both
        // charts, so plain lines on them post.
        f.setUp();
        // Plain accounts for the sums and F5, whatever the chart's defaults give them.
        for (const char *chart : {"CUENTAS", "CUENTAS_NIIF"})
            f.db().exec(QString("update %1 set CUEN_TERCERO = 'N', CUEN_CENTRO = 'N', CUEN_RETENCION = 'N' "
                                "where CUEN_COD in ('110505', '130505', '413595')")
                            .arg(chart));
    }
    void init()
    {
        f.defaults();
        vacie();
    }

    void acceso()
    {
        SaldosIniciales s(f.s->dm, f.s->cnt, f.s->ter);
        QVERIFY(!s.abra()); // the fixture's user lacks option 80
        // The refusal is reported through the prompter.
        QVERIFY(!f.prompter().log.isEmpty());
        // A second user whose options include 80 can open the sheets after logging in.
        f.inst->installer().setUser({"CONTADOR", "Carla Contadora", "Con.2024", false, {}, {0, 80}});
        auto other = f.inst->login("CONTADOR", "Con.2024");
        QVERIFY(other->loggedIn);
        SaldosIniciales t(other->dm, other->cnt, other->ter);
        QVERIFY(t.abra());
    }

    // Each row gives the debit total, the credit total, the debit already typed on the third line,
    // and what F5 must leave on that line.
    void cuadre_data()
    {
        QTest::addColumn<QString>("debitos");
        QTest::addColumn<QString>("creditos");
        QTest::addColumn<QString>("enLinea"); // debit already typed on the F5 line
        QTest::addColumn<QString>("debito");
        QTest::addColumn<QString>("credito");
        // For example, 1000.00 of debits against 750.00 of credits: F5 puts the 250.00 difference
        // on the credit side.
        QTest::newRow("more debits") << "1000.00" << "750.00" << "0" << "0.00" << "250.00";
        QTest::newRow("more credits") << "300.00" << "450.50" << "0" << "150.50" << "0.00";
        QTest::newRow("balanced") << "500.00" << "500.00" << "0" << "0.00" << "0.00";
        // With 40.00 already on the line, F5 leaves the line as it is rather than filling in the
        // difference.
        QTest::newRow("line with amount") << "1000.00" << "750.00" << "40.00" << "40.00" << "0.00";
    }
    void cuadre()
    {
        QFETCH(QString, debitos);
        QFETCH(QString, creditos);
        QFETCH(QString, enLinea);
        QFETCH(QString, debito);
        QFETCH(QString, credito);
        // Each sheet is run with a fresh pair, which checks that F5 works on its own sheet only.
        for (Hoja h : {Hoja::Dec2649, Hoja::Niif}) {
            auto s = abra();
            linea(*s, h, "110505", debitos.toLatin1(), "0");
            linea(*s, h, "130505", "0", creditos.toLatin1());
            const int r = linea(*s, h, "413595", enLinea.toLatin1(), "0");
            s->sugieraValor(h, r);
            QCOMPARE(amount(s->linea(h, r, "SAIN_DEBITO")), debito);
            QCOMPARE(amount(s->linea(h, r, "SAIN_CREDITO")), credito);
            // The other sheet is untouched by this one's F5.
            const Hoja otra = h == Hoja::Niif ? Hoja::Dec2649 : Hoja::Niif;
            QCOMPARE(s->lineas(otra), 0);
        }
    }

    void un_lado()
    {
        auto s = abra();
        // A line holds one side only: setting a credit clears the debit, and the totals follow.
        const int r = linea(*s, Hoja::Dec2649, "110505", "120.00", "0");
        QCOMPARE(s->totales(Hoja::Dec2649).debito, m("120"));
        s->setCredito(Hoja::Dec2649, r, m("80.50"));
        QCOMPARE(amount(s->linea(Hoja::Dec2649, r, "SAIN_DEBITO")), QString("0.00"));
        QCOMPARE(amount(s->linea(Hoja::Dec2649, r, "SAIN_CREDITO")), QString("80.50"));
        QCOMPARE(s->totales(Hoja::Dec2649).debito, Money());
        QCOMPARE(s->totales(Hoja::Dec2649).credito, m("80.50"));
        s->setDebito(Hoja::Dec2649, r, m("0"));  // a zero leaves the other side alone
        QCOMPARE(s->totales(Hoja::Dec2649).credito, m("80.50"));
    }

    // Each row is a line plus the single error expected when posting it; an empty message means
    // the line posts.
    void refusals_data()
    {
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QString>("nit");
        QTest::addColumn<QString>("proy");
        QTest::addColumn<QString>("cent");
        QTest::addColumn<QString>("mensaje"); // empty: accepted
        // Withholding account 236540 needs a NIT, just as a third-party account does.
        QTest::newRow("withholding without NIT") << "236540" << "" << "" << "" << vouchers::kSinNit;
        QTest::newRow("third party without NIT") << "220505" << "" << "" << "" << vouchers::kSinNit;
        QTest::newRow("third party with NIT") << "220505" << "800100200" << "" << "" << "";
        // A centre account needs both the project and the centre code.
        QTest::newRow("centre with project only") << "510506" << "" << "ADMI" << "" << vouchers::kSinCentro;
        QTest::newRow("centre with neither") << "510506" << "" << "" << "" << vouchers::kSinCentro;
        QTest::newRow("centre with both") << "510506" << "" << "ADMI" << "01" << "";
    }
    void refusals()
    {
        QFETCH(QString, cuenta);
        QFETCH(QString, nit);
        QFETCH(QString, proy);
        QFETCH(QString, cent);
        QFETCH(QString, mensaje);
        auto s = abra();
        const int r = linea(*s, Hoja::Dec2649, cuenta, "10.00", "0", nit, proy, cent);
        // The log is cleared so that errors() holds only what posting says.
        f.prompter().log.clear();
        const bool ok = s->posteLinea(Hoja::Dec2649, r);
        QCOMPARE(ok, mensaje.isEmpty());
        QCOMPARE(f.prompter().errors(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        // A refused line stays as the line being edited, while an accepted one leaves none (-1).
        // In both cases the line stays in the sheet.
        QCOMPARE(s->lineaEditada(Hoja::Dec2649), ok ? -1 : r);
        QCOMPARE(s->lineas(Hoja::Dec2649), 1);
    }

    void codigos_rechazados()
    {
        auto s = abra();
        const int r = linea(*s, Hoja::Niif, "220505", "5.00", "0");
        f.prompter().log.clear();
        // An unknown NIT and an unknown project-centre pair are refused, and the fields stay null.
        QVERIFY(!s->setTercero(Hoja::Niif, r, "123"));
        QVERIFY(!s->setCentro(Hoja::Niif, r, "ADMI", "99"));
        QVERIFY(s->linea(Hoja::Niif, r, "TERC_NIT").isNull());
        QVERIFY(s->linea(Hoja::Niif, r, "CENT_COD").isNull());
        // One box each, in the sheet's own words.
        QCOMPARE(f.prompter().log, (QStringList{"error: Tercero 123 no encontrado o inactivo.",
                                                "error: Proyecto-Centro ADMI-99 no encontrado."}));
        // An inactive third party (TERC_ESTADO 'N') is refused too and is accepted again once
        // reactivated. The name shown is read from TERCEROS.
        f.db().exec("update TERCEROS set TERC_ESTADO = 'N' where TERC_NIT = '900300400'");
        QVERIFY(!s->setTercero(Hoja::Niif, r, "900300400"));
        f.db().exec("update TERCEROS set TERC_ESTADO = 'S' where TERC_NIT = '900300400'");
        QVERIFY(s->setTercero(Hoja::Niif, r, "900300400"));
        QCOMPARE(s->nombres(Hoja::Niif).tercero, QString("Cliente Dos"));
        // A line without account is dropped on posting.
        const int vacia = s->agregueLinea(Hoja::Niif);
        // Posting the empty line succeeds and removes it, leaving only r.
        QVERIFY(s->posteLinea(Hoja::Niif, vacia));
        QCOMPARE(s->lineas(Hoja::Niif), 1);
        // An unknown asset code is told and cleared like every refused code.
        f.prompter().log.clear();
        // An unknown asset code returns an empty string and leaves ARTI_COD null.
        QVERIFY(s->setActivo(Hoja::Niif, r, "NOEXISTE").isEmpty());
        QCOMPARE(f.prompter().errors(), QStringList{"No se encontró el activo fijo con código NOEXISTE"});
        QVERIFY(s->linea(Hoja::Niif, r, "ARTI_COD").isNull());
    }

    // Each row names the sheet left unbalanced and the message the save must give for it.
    void descuadre_data()
    {
        QTest::addColumn<int>("hoja");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("statutory") << int(Hoja::Dec2649) << vouchers::Comprobante::kDescuadrado;
        QTest::newRow("NIIF") << int(Hoja::Niif) << vouchers::Comprobante::kDescuadradoNiif;
    }
    void descuadre()
    {
        QFETCH(int, hoja);
        QFETCH(QString, mensaje);
        const Hoja mala = Hoja(hoja);
        auto s = abra();
        // Both sheets get 100.00 against 100.00, except the bad one, which gets a 99.99 credit and
        // is off by 0.01.
        for (Hoja h : {Hoja::Dec2649, Hoja::Niif}) {
            linea(*s, h, "110505", "100.00", "0");
            linea(*s, h, "130505", "0", h == mala ? "99.99" : "100.00");
        }
        // The save is refused, nothing is written to either table, and the typed lines are kept as
        // pending changes.
        QVERIFY(!s->grabe());
        QCOMPARE(f.prompter().errors(), QStringList{mensaje});
        QCOMPARE(guardadas(Hoja::Dec2649).size() + guardadas(Hoja::Niif).size(), 0);
        QVERIFY(s->tieneCambios());
        // With the setting on, the same lines save: two rows per table and no pending changes.
        f.setting("PERMITIR COMPROBANTES DESCUADRADOS", "SI");
        QVERIFY(s->grabe());
        QCOMPARE(guardadas(Hoja::Dec2649).size(), 2);
        QCOMPARE(guardadas(Hoja::Niif).size(), 2);
        QVERIFY(!s->tieneCambios());
    }

    // The statutory sheet is written before the NIIF sheet. When the NIIF write fails, the
    // statutory lines stay written and only NIIF stays pending, so the second save writes NIIF
    // alone.
    void orden_de_grabacion()
    {
        auto s = abra();
        linea(*s, Hoja::Dec2649, "220505", "0", "300.00", "800100200");
        linea(*s, Hoja::Dec2649, "110505", "300.00", "0");
        linea(*s, Hoja::Niif, "110505", "300.00", "0", "900300400");
        linea(*s, Hoja::Niif, "130505", "0", "300.00");
        // Another workstation retires the NIIF line's third party before the save.
        auto otra = f.inst->installer().openCompany("EMPRESA");
        otra->exec("delete from TERCEROS where TERC_NIT = '900300400'");
        QVERIFY(!s->grabe());
        // Items are numbered from 1 in the order the lines were added.
        QCOMPARE(guardadas(Hoja::Dec2649),
                 (QStringList{"1 220505 800100200 0.00 300.00", "2 110505 - 300.00 0.00"}));
        QVERIFY(guardadas(Hoja::Niif).isEmpty());
        QVERIFY(!s->hoja(Hoja::Dec2649).hasPendingChanges());
        QVERIFY(s->hoja(Hoja::Niif).hasPendingChanges());
        // Putting the third party back lets the retry succeed.
        otra->exec("insert into TERCEROS (TERC_NIT, TERC_NOM) values ('900300400', 'Cliente Dos')");
        QVERIFY(s->grabe());
        QCOMPARE(guardadas(Hoja::Dec2649).size(), 2); // not written twice
        QCOMPARE(guardadas(Hoja::Niif), (QStringList{"1 110505 900300400 300.00 0.00", "2 130505 - 0.00 300.00"}));
    }

    void otra_estacion()
    {
        // Items 6 and 7 are already stored before both windows open.
        f.db().exec("insert into SALDOS_INICIALES (SAIN_ITEM, CUEN_COD, SAIN_DEBITO) values (6, '110505', 10)");
        f.db().exec("insert into SALDOS_INICIALES (SAIN_ITEM, CUEN_COD, SAIN_CREDITO) values (7, '130505', 10)");
        // Two windows are opened over the same stored lines, as two workstations would be.
        auto a = abra();
        auto b = abra();
        linea(*a, Hoja::Dec2649, "130505", "0", "4.00");
        linea(*a, Hoja::Dec2649, "413595", "4.00", "0");
        linea(*b, Hoja::Dec2649, "130505", "0", "6.00");
        linea(*b, Hoja::Dec2649, "413595", "6.00", "0");
        // An import adds lines meanwhile, after the item both read at opening.
        auto otra = f.inst->installer().openCompany("EMPRESA");
        otra->exec("insert into SALDOS_INICIALES (SAIN_ITEM, CUEN_COD, SAIN_DEBITO) values (8, '110505', 3)");
        otra->exec("insert into SALDOS_INICIALES (SAIN_ITEM, CUEN_COD, SAIN_CREDITO) values (9, '130505', 3)");
        // Items are assigned at save time, after the largest stored item. a writes 10 and 11 after
        // the imported 8 and 9, and b then writes 12 and 13 after a's lines.
        QVERIFY(a->grabe());
        QVERIFY(b->grabe());
        QCOMPARE(guardadas(Hoja::Dec2649),
                 (QStringList{"6 110505 - 10.00 0.00", "7 130505 - 0.00 10.00", "8 110505 - 3.00 0.00",
                              "9 130505 - 0.00 3.00", "10 130505 - 0.00 4.00", "11 413595 - 4.00 0.00",
                              "12 130505 - 0.00 6.00", "13 413595 - 6.00 0.00"}));
        // Reopened, the sums come from every stored line; new lines go after the largest item.
        auto c = abra();
        // Debits are 10 + 3 + 4 + 6 = 23, and credits are 10 + 3 + 4 + 6 = 23.
        QCOMPARE(c->totales(Hoja::Dec2649).debito, m("23"));
        QCOMPARE(c->totales(Hoja::Dec2649).credito, m("23"));
        linea(*c, Hoja::Dec2649, "110505", "1.00", "0");
        linea(*c, Hoja::Dec2649, "130505", "0", "1.00");
        QVERIFY(c->grabe());
        // mid(8) skips the eight earlier lines, and c's lines become items 14 and 15.
        QCOMPARE(guardadas(Hoja::Dec2649).mid(8), (QStringList{"14 110505 - 1.00 0.00", "15 130505 - 0.00 1.00"}));
    }

    void base_de_datos_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::newRow("statutory") << "SALDOS_INICIALES";
        QTest::newRow("NIIF") << "SALDOS_INICIALES_NIIF";
    }
    // The tables themselves refuse what the screen refuses: each refused insert throws DbError.
    void base_de_datos()
    {
        QFETCH(QString, tabla);
        const QString insert = "insert into " + tabla +
                               " (SAIN_ITEM, CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, ARTI_COD, SAIN_DEBITO, SAIN_CREDITO) "
                               "values (:I, '110505', :N, :P, :C, :A, :D, :K)";
        struct Caso
        {
            const char *nit, *proy, *cent, *deb, *cred;
            bool ok;
        };
        // Accepted are a known NIT with a known project-centre, and blank codes with credit only.
        // Refused are both sides filled, unknown NIT 999, centre 77 under ADMI, project ZZZZ
        // without a centre, and centre 01 without a project.
        const Caso casos[] = {
            {"800100200", "ADMI", "01", "5", "0", true}, {"  ", " ", "", "0", "5", true},
            {nullptr, nullptr, nullptr, "5", "5", false}, {"999", nullptr, nullptr, "5", "0", false},
            {nullptr, "ADMI", "77", "5", "0", false},     {nullptr, "ZZZZ", nullptr, "5", "0", false},
            {nullptr, nullptr, "01", "5", "0", false},
        };
        // item counts from 1 to 7 and is printed on a mismatch. Refused rows leave gaps in the
        // numbering.
        int item = 0;
        for (const Caso &c : casos) {
            auto v = [](const char *t) { return t ? db::Value(QString::fromLatin1(t)) : db::Value(); };
            bool ok = true;
            try {
                // ARTI_COD is given as blanks in every case.
                f.db().exec(insert, {{"I", ++item}, {"N", v(c.nit)}, {"P", v(c.proy)}, {"C", v(c.cent)},
                                     {"A", QString("  ")}, {"D", QVariant::fromValue(m(c.deb))},
                                     {"K", QVariant::fromValue(m(c.cred))}});
            } catch (const db::DbError &) {
                ok = false;
            }
            QVERIFY2(ok == c.ok, qPrintable(QString::number(item)));
        }
        // Blank codes are stored as none.
        QCOMPARE(f.db().scalar("select count(*) from " + tabla +
                               " where SAIN_ITEM = 2 and TERC_NIT is null and PROY_COD is null and "
                               "CENT_COD is null and ARTI_COD is null")
                     .toInt(),
                 1);
    }

    void saldos_desde_el_inicio()
    {
        // Both books start in 2024, month 3.
        f.setting("ANO DE INICIO", "2024");
        f.setting("MES DE INICIO", "3");
        f.setting("ANO DE INICIO NIIF", "2024");
        f.setting("MES DE INICIO NIIF", "3");
        auto s = abra();
        QCOMPARE(s->periodo(Hoja::Dec2649), QString("2024 Marzo"));
        linea(*s, Hoja::Dec2649, "110505", "1500.00", "0");
        linea(*s, Hoja::Dec2649, "220505", "0", "1000.00", "800100200");
        linea(*s, Hoja::Dec2649, "413595", "0", "700.00");
        linea(*s, Hoja::Dec2649, "510506", "200.00", "0", {}, "ADMI", "01");
        linea(*s, Hoja::Niif, "110505", "900.00", "0");
        linea(*s, Hoja::Niif, "220505", "0", "900.00", "800100200");
        QVERIFY(s->grabe());
        // Each case holds a balance procedure's query, an account prefix, a year, a period, the
        // value passed as :B, and the expected balance.
        struct Caso
        {
            const char *sql, *cuenta;
            int ano, periodo;
            const char *antes, *saldo;
        };
        const char *cuenta = "select SALDO from SALDO_CUENTA_MES(:C, :A, :P, :B)";
        const char *cuentaNiif = "select SALDO from SALDO_CUENTA_MES_NIIF(:C, :A, :P, :B)";
        const char *tercero = "select SALDO from SALDO_TERCERO_MES(:C, '800100200', :A, :P, :B)";
        const char *terceroNiif = "select SALDO from SALDO_TERCERO_MES_NIIF(:C, '800100200', :A, :P, :B)";
        const char *centro = "select SALDO from SALDO_CENTRO_MES(:C, 'ADMI', '01', :A, :P, :B)";
        const char *centroNiif = "select SALDO from SALDO_CENTRO_MES_NIIF(:C, 'ADMI', '01', :A, :P, :B)";
        // From 2024/3 on, including 2025, a balance is the stored debit minus credit, e.g. 413595
        // gives -700.00. Periods before the start (2024/2, 2023/12) give 0.00, prefixes such as
        // 1105 and 11 sum their accounts, and NIIF or centre queries count only their own sheet's
        // lines.
        const Caso casos[] = {
            {cuenta, "110505", 2024, 3, "N", "1500.00"}, {cuenta, "1105", 2024, 3, "N", "1500.00"},
            {cuenta, "11", 2024, 3, "S", "1500.00"},     {cuenta, "110505", 2024, 2, "N", "0.00"},
            {cuenta, "110505", 2025, 1, "N", "1500.00"}, {cuenta, "413595", 2024, 12, "N", "-700.00"},
            {cuenta, "4", 2025, 1, "N", "0.00"},         {cuentaNiif, "1105", 2024, 3, "N", "900.00"},
            {cuentaNiif, "413595", 2024, 3, "N", "0.00"}, {tercero, "2205", 2024, 4, "N", "-1000.00"},
            {tercero, "2205", 2023, 12, "N", "0.00"},    {terceroNiif, "22", 2024, 3, "N", "-900.00"},
            {centro, "5105", 2024, 3, "N", "200.00"},    {centroNiif, "5105", 2024, 3, "N", "0.00"},
        };
        for (const Caso &c : casos) {
            const db::Value v = f.db().scalar(c.sql, {{"C", QString(c.cuenta)}, {"A", c.ano}, {"P", c.periodo},
                                                      {"B", QString(c.antes)}});
            // On a mismatch, the message shows the query, account, year/period, the :B value and
            // the balance returned.
            QVERIFY2(amount(v) == c.saldo, qPrintable(QString("%1 %2 %3/%4 %5: %6")
                                                          .arg(c.sql, c.cuenta)
                                                          .arg(c.ano)
                                                          .arg(c.periodo)
                                                          .arg(c.antes, amount(v))));
        }
    }

    void salir()
    {
        auto s = abra();
        QVERIFY(s->descarte()); // nothing typed: no question
        QVERIFY(f.prompter().log.isEmpty());
        linea(*s, Hoja::Niif, "110505", "5.00", "0");
        // Answering no keeps the line, and the question is the only message logged.
        f.prompter().answers = {false};
        QVERIFY(!s->descarte());
        QCOMPARE(s->lineas(Hoja::Niif), 1);
        QCOMPARE(f.prompter().log, QStringList{"question: " + SaldosIniciales::kSalir});
        // Answering yes drops the lines and zeroes the totals.
        f.prompter().answers = {true};
        QVERIFY(s->descarte());
        QCOMPARE(s->lineas(Hoja::Niif), 0);
        QCOMPARE(s->totales(Hoja::Niif).debito, Money());
    }
};

// Runs with a core application only, since no widget is used.
QTEST_GUILESS_MAIN(TestSaldosIniciales)
#include "tst_saldosiniciales.moc"
