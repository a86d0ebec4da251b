// The rules of a line set as the entry grid uses them, without the window: rows pasted, the
// values typed lately, the due date of a document line, which cells may be typed, and the
// look-ups of the entry against a real company database.
#include "app/db/connection.h"
#include "fixture.h"
#include "vouchers/model/consultas.h"
#include "vouchers/model/lineasmodel.h"

using namespace kontavo;
using namespace kontavo::testing;
using vouchers::ConsultasComprobante;
using vouchers::LineasModel;

// Each test function uses the company database opened by setUp(). The rows typed or pasted go to a
// voucher's Dec2649 set, and a LineasModel wraps that set. The voucher is then read back cell by
// cell.
class TestReglasLinea : public QObject, public VoucherFixture
{
    Q_OBJECT

    std::unique_ptr<db::Connection> owner;

    // A voucher whose header says concept "Prueba", reference "H-9" and not deductible.
    std::unique_ptr<Comprobante> voucherWithHeader()
    {
        // The concept is not set here. The paste rows that expect "Prueba" on short lines depend
        // on voucher() already giving that concept.
        auto v = voucher();
        v->setEncabezado("ENCO_REFER", QStringLiteral("H-9"));
        v->setEncabezado("ENCO_DESCONTABLE", QStringLiteral("N"));
        return v;
    }
    static std::unique_ptr<LineasModel> model(Comprobante &v)
    {
        // Every grid in these tests edits the Dec2649 set. For that reason lines() reads only that
        // set and ignores any NIIF lines.
        return std::make_unique<LineasModel>(v, Juego::Dec2649);
    }
    // "account|nit|concept|reference|base|percentage|debit|credit|deductible" per line.
    static QStringList lines(Comprobante &v)
    {
        // Produces one string per line of the Dec2649 set, in row order. An empty voucher gives an
        // empty list.
        QStringList out;
        for (int r = 0; r < v.lineas(Juego::Dec2649); ++r) {
            QStringList cells;
            // The text cells are trimmed, so stored padding does not make the comparisons fail.
            for (const char *field : {"CUEN_COD", "TERC_NIT", "CODE_CONCEPTO", "CODE_REFER"})
                cells << v.linea(Juego::Dec2649, r, field).toString().trimmed();
            // Amounts and the percentage are printed with two decimals and a dot. For example, a
            // pasted "2.500,00" reads back as "2500.00" and a pasted "0,0000" as "0.00".
            for (const char *field : {"CODE_BASE", "CODE_PORC", "CODE_DEBITO", "CODE_CREDITO"})
                cells << v.linea(Juego::Dec2649, r, field).value<Money>().toString(2);
            // The deductible mark is taken as stored, without trimming.
            cells << v.linea(Juego::Dec2649, r, "CODE_DESCONTABLE").toString();
            out << cells.join(u'|');
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        // setUp() must come first, because db() and inst are only usable after it.
        setUp();
        // 110505 and 413595 ask for neither third party nor centre, so they take any pasted row
        // without a NIT. The not-editable rows below also rely on these flags.
        db().exec("update CUENTAS set CUEN_TERCERO = 'N', CUEN_CENTRO = 'N' where CUEN_COD in ('110505', "
                  "'413595')");
        // 220505 demands a third party. This is what makes a 220505 line without a NIT be refused
        // in the paste tests.
        db().exec("update CUENTAS set CUEN_TERCERO = 'S', CUEN_CENTRO = 'N' where CUEN_COD = '220505'");
        // 510506 demands a centre. This is the account whose project and centre cells the editable
        // tests expect to be open.
        db().exec("update CUENTAS set CUEN_TERCERO = 'N', CUEN_CENTRO = 'S' where CUEN_COD = '510506'");
        // Opened only after the flag updates, so this connection sees the accounts already
        // changed.
        owner = inst->installer().openCompany("EMPRESA");
    }
    // Runs before every test function, so each one starts from whatever defaults() sets, whatever
    // the previous test left.
    void init() { defaults(); }
    void cleanupTestCase()
    {
        // owner is dropped before s, so the company connection closes ahead of the fixture's
        // session.
        owner.reset();
        s.reset();
    }

    // ---- paste ----

    void pastedRowsAreTypedThroughTheLineRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("editing"); // the line left open, -1 none
        // The columns are: account at index 0, NIT at 1, concept at 4, reference at 6, base at 7,
        // percentage at 8, debit at 9, credit at 10 and deductible at 11. Amounts in the
        // "2.500,00" form read as 2500.00, and the trailing "\r\n" ends the row.
        QTest::newRow("well-formed, as the grid copies")
            << "110505\t\t\t\tArqueo\t\tA-1\t0,00\t0,0000\t2.500,00\t0,00\tS\r\n"
            << QStringList{"110505||Arqueo|A-1|0.00|0.00|2500.00|0.00|S"} << -1;
        // Ten tabs put "75" in the credit column. The concept, reference and mark are absent, so
        // they come from the header: "Prueba", "H-9" and "N".
        QTest::newRow("short row takes the header's concept, reference and mark")
            << "413595\t\t\t\t\t\t\t\t\t\t75" << QStringList{"413595||Prueba|H-9|0.00|0.00|0.00|75.00|N"}
            << -1;
        // Indices 12 and 13 ("sobra" and "99") lie past the deductible column and are dropped.
        // Empty amount cells read as 0.00.
        QTest::newRow("extra columns are ignored") << "110505\t\t\t\tX\t\tR\t\t\t10\t\tS\tsobra\t99"
                                                   << QStringList{"110505||X|R|0.00|0.00|10.00|0.00|S"} << -1;
        // The same amount is written two ways: with dot thousands and a comma decimal as a debit,
        // and with a plain dot decimal as a credit. Both read as 1250000.50. The empty line
        // between the rows adds no line.
        QTest::newRow("amounts as people type them")
            << "110505\t\t\t\t\t\t\t\t\t1.250.000,50\n\n413595\t\t\t\t\t\t\t\t\t\t1250000.50\n"
            << QStringList{"110505||Prueba|H-9|0.00|0.00|1250000.50|0.00|N",
                           "413595||Prueba|H-9|0.00|0.00|0.00|1250000.50|N"}
            << -1;
        // Only the base -2,000,000 is pasted. The grid fills in the percentage 2.50 and a credit
        // of 50,000.00, which is 2.5% of the base's size, while the base stays negative.
        QTest::newRow("withholding computed from the pasted base")
            << "236540\t800100200\t\t\t\t\t\t-2.000.000,00"
            << QStringList{"236540|800100200|Prueba|H-9|-2000000.00|2.50|0.00|50000.00|N"} << -1;
        // The 220505 row has no NIT, so it is refused. The second row is never added, and row 0 is
        // left as the line being edited.
        QTest::newRow("a refused row stops the paste and stays open")
            << "220505\t\t\t\t\t\t\t\t\t\t800\n110505\t\t\t\t\t\t\t\t\t5"
            << QStringList{"220505||Prueba|H-9|0.00|0.00|0.00|800.00|N"} << 0;
    }
    void pastedRowsAreTypedThroughTheLineRules()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QFETCH(int, editing);
        auto v = voucherWithHeader();
        auto grid = model(*v);
        // pegue still returns true when a pasted row is refused. The refusal shows only in the
        // line left open and in the rows kept.
        QVERIFY(grid->pegue(text));
        QCOMPARE(lines(*v), expected);
        // The grid's row count must follow the voucher's lines after a paste.
        QCOMPARE(grid->rowCount(), expected.size());
        // -1 means no line is left open. In the refused case it is 0, the row that failed.
        QCOMPARE(v->lineaEditada(Juego::Dec2649), editing);
    }

    void aRefusedLineBeingTypedKeepsThePasteOut()
    {
        auto v = voucherWithHeader();
        auto grid = model(*v);
        // A line typed by hand before the paste: 220505 with a credit but no NIT, so it breaks the
        // third-party rule.
        const int r = v->agregueLinea(Juego::Dec2649);
        v->setCuenta(Juego::Dec2649, r, "220505");
        v->setCredito(Juego::Dec2649, r, m("10"));
        // The open line is checked first and fails, so pegue returns false and nothing from the
        // text is added. The voucher keeps its single line.
        QVERIFY(!grid->pegue("110505\t\t\t\t\t\t\t\t\t10"));
        QCOMPARE(v->lineas(Juego::Dec2649), 1);
        // Exactly one error reaches the prompter. It is the NIT message for the open line, not one
        // for each pasted row.
        QCOMPARE(prompter().log, QStringList{"error: Debe indicar un NIT para el movimiento."});
    }

    // ---- recent values ----

    void recentValuesAreNewestFirstWithoutRepeatsAndLimited_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("kept");
        // Nine values typed into a column that keeps 7: the two oldest ("1" and "2") fall off, and
        // the rest come back newest first.
        QTest::newRow("third parties keep 7")
            << int(LineasModel::Tercero) << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}
            << QStringList{"9", "8", "7", "6", "5", "4", "3"};
        QTest::newRow("projects keep 3")
            << int(LineasModel::Proyecto) << QStringList{"A", "B", "C", "D"} << QStringList{"D", "C", "B"};
        QTest::newRow("centres keep 3") << int(LineasModel::Centro) << QStringList{"01", "02", "03", "04"}
                                        << QStringList{"04", "03", "02"};
        QTest::newRow("concepts keep 10")
            << int(LineasModel::Concepto)
            << QStringList{"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "c10", "c11"}
            << QStringList{"c11", "c10", "c9", "c8", "c7", "c6", "c5", "c4", "c3", "c2"};
        QTest::newRow("categories keep 7")
            << int(LineasModel::Categoria) << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}
            << QStringList{"8", "7", "6", "5", "4", "3", "2"};
        // " 800 " is trimmed to "800" and matches the first entry. It moves that entry to the
        // front instead of adding a second copy.
        QTest::newRow("a repeat moves to the front")
            << int(LineasModel::Tercero) << QStringList{"800", "900", " 800 "} << QStringList{"800", "900"};
        // A leading "?" (a search), a lone double quote and whitespace-only text are all ignored.
        // Only "Pago" is kept.
        QTest::newRow("searches, ditto marks and blanks are not kept")
            << int(LineasModel::Concepto) << QStringList{"Pago", "?caja", "\"", "  "} << QStringList{"Pago"};
        // Accounts and references keep no recent values, whatever is typed.
        QTest::newRow("accounts keep none")
            << int(LineasModel::Cuenta) << QStringList{"110505"} << QStringList{};
        QTest::newRow("references keep none")
            << int(LineasModel::Referencia) << QStringList{"R-1"} << QStringList{};
    }
    void recentValuesAreNewestFirstWithoutRepeatsAndLimited()
    {
        QFETCH(int, column);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, kept);
        auto v = voucher();
        auto grid = model(*v);
        // anote records one value at a time, in typing order, so the last one typed ends up first.
        for (const QString &text : typed)
            grid->anote(column, text);
        QCOMPARE(grid->recientes(column), kept);
        // With no pick list set, the values offered are just the recent ones.
        QCOMPARE(grid->ofrecidos(column), kept);
    }

    void theCategoryOffersItsRecentValuesThenThePickList()
    {
        auto v = voucher();
        auto grid = model(*v);
        // The pick list of categories. For the Categoria column it is appended after the recent
        // values.
        grid->setCategorias({"ANT", "NOM", "PRI"});
        grid->anote(LineasModel::Categoria, "PRI");
        grid->anote(LineasModel::Tercero, "800100200");
        // PRI is recent, so it comes first. The pick list then adds ANT and NOM, without a second
        // PRI.
        QCOMPARE(grid->ofrecidos(LineasModel::Categoria), (QStringList{"PRI", "ANT", "NOM"}));
        // A value noted for Tercero is not mixed into the categories, and the pick list is not
        // added to Tercero.
        QCOMPARE(grid->ofrecidos(LineasModel::Tercero), QStringList{"800100200"});
    }

    // ---- due date of a document line ----

    void theDueDateOnTheLineStaysTodayOnlyFillsAnEmptyOne_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<QString>("after");
        // A full date already on the line is returned as the date shown and is left unchanged.
        QTest::newRow("a date on the line stays") << "20240530" << QDate(2024, 5, 30) << "20240530";
        // An empty value is stored as a null db::Value. The line then takes the date passed in
        // (2024-04-16) and stores it as "20240416".
        QTest::newRow("an empty one takes today") << "" << QDate(2024, 4, 16) << "20240416";
        // "2024" is not a whole date, so it is replaced by the date passed in, just like an empty
        // value.
        QTest::newRow("no date at all takes today") << "2024" << QDate(2024, 4, 16) << "20240416";
    }
    void theDueDateOnTheLineStaysTodayOnlyFillsAnEmptyOne()
    {
        QFETCH(QString, stored);
        QFETCH(QDate, shown);
        QFETCH(QString, after);
        auto v = voucher();
        const int r = v->agregueLinea(Juego::Niif);
        // The account is set on a NIIF line before the due date is read. This one test works on
        // the NIIF set, not Dec2649.
        v->setCuenta(Juego::Niif, r, "130505");
        v->setLinea(Juego::Niif, r, "DOCO_VENCE", stored.isEmpty() ? db::Value() : db::Value(stored));
        // entreADocumento returns the date to show and also writes it back to DOCO_VENCE when it
        // fills it. The second comparison checks that write.
        QCOMPARE(v->entreADocumento(Juego::Niif, r, QDate(2024, 4, 16)), shown);
        QCOMPARE(v->linea(Juego::Niif, r, "DOCO_VENCE").toString(), after);
    }

    // ---- which cells may be typed ----

    void cellsMayBeTypedByTheAccountsFlagsAndTheSetting_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("lock");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("editable");
        QTest::newRow("no third party") << "110505" << false << int(LineasModel::Tercero) << false;
        QTest::newRow("third party") << "220505" << false << int(LineasModel::Tercero) << true;
        // 236540 is not among the accounts set up in initTestCase, yet its third-party cell is
        // open.
        QTest::newRow("withholding needs its NIT") << "236540" << false << int(LineasModel::Tercero) << true;
        QTest::newRow("no centre: project") << "110505" << false << int(LineasModel::Proyecto) << false;
        QTest::newRow("no centre: centre") << "220505" << false << int(LineasModel::Centro) << false;
        QTest::newRow("centre: project") << "510506" << false << int(LineasModel::Proyecto) << true;
        QTest::newRow("centre: centre") << "510506" << false << int(LineasModel::Centro) << true;
        QTest::newRow("withholding percentage") << "236540" << false << int(LineasModel::Porcentaje) << true;
        // The percentage lock closes the percentage cell of the withholding account 236540 only.
        // The next row shows that 110505 keeps it open.
        QTest::newRow("withholding percentage locked")
            << "236540" << true << int(LineasModel::Porcentaje) << false;
        QTest::newRow("lock spares other accounts")
            << "110505" << true << int(LineasModel::Porcentaje) << true;
        // A line with no account yet has every cell open, even with the lock on.
        QTest::newRow("no account yet") << "" << true << int(LineasModel::Tercero) << true;
        // The amount and deductible columns stay open whatever the account and the lock.
        QTest::newRow("amounts always") << "110505" << true << int(LineasModel::Debito) << true;
        QTest::newRow("deductible mark always") << "110505" << true << int(LineasModel::Descontable) << true;
    }
    void cellsMayBeTypedByTheAccountsFlagsAndTheSetting()
    {
        QFETCH(QString, account);
        QFETCH(bool, lock);
        QFETCH(int, column);
        QFETCH(bool, editable);
        auto v = voucher();
        const int r = v->agregueLinea(Juego::Dec2649);
        // An empty account is left unset so the line keeps no account. Any other account must be
        // accepted by setCuenta.
        if (!account.isEmpty())
            QVERIFY(v->setCuenta(Juego::Dec2649, r, account));
        auto grid = model(*v);
        // Set on the grid after the line exists. The answers below are computed from the setting
        // as it is when asked.
        grid->setBloqueaPorcentaje(lock);
        QCOMPARE(grid->editable(r, column), editable);
        // Every cell editable() allows, except the deductible one, also carries
        // Qt::ItemIsEditable. The deductible column answers true to editable() but never gets the
        // flag.
        QCOMPARE(bool(grid->flags(grid->index(r, column)) & Qt::ItemIsEditable),
                 editable && column != LineasModel::Descontable);
    }

    // ---- look-ups ----

    void theCategoriesAreTheConceptCodesInOrder()
    {
        // NOM is already a concept code. After ANT is added, the list comes back ordered by code
        // (ANT, NOM), not in the order the rows were inserted.
        db().exec("insert into CONCEPTO_CONTABLE (CONC_COD, CONC_NOMBRE) values ('ANT', 'Anticipos')");
        QCOMPARE(ConsultasComprobante(db()).categorias(), (QStringList{"ANT", "NOM"}));
    }

    void theVoucherTypesComeWithTheirNamesInCodeOrder()
    {
        QStringList shown;
        // Each type is shown as "code=name". The expected list is in code order: CG before NC.
        for (const auto &t : ConsultasComprobante(db()).tiposComprobante())
            shown << t.codigo + u'=' + t.nombre;
        QCOMPARE(shown, (QStringList{"CG=COMPROBANTE GENERAL", "NC=NOTA CONTABLE"}));
    }

    void theDocumentTypesAreTheReceivableAndPayableOnesOnceMarked()
    {
        // Three types are added, and their codes order differently from their names.
        db().exec("insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMLARGO) values (11, 'Factura de venta')");
        db().exec("insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMLARGO) values (12, 'Cuenta de cobro')");
        db().exec("insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMLARGO) values (13, 'Ajuste de inventario')");
        // The look-up is run again for each call, so the second comparison sees the changed table.
        auto shown = [this] {
            QStringList out;
            for (const auto &t : ConsultasComprobante(db()).tiposDocumento())
                out << QString::number(t.codigo) + u'=' + t.nombre;
            return out;
        };
        // Without the marks, every type, by name.
        QCOMPARE(shown(),
                 (QStringList{"13=Ajuste de inventario", "12=Cuenta de cobro", "11=Factura de venta"}));
        // The schema change goes through owner, the connection opened on the company in
        // initTestCase. The same look-up then has the mark columns to filter on.
        owner->exec("alter table TIPO_DOCUMENTO add TIDO_CART char(1), add TIDO_CXP char(1)");
        // 11 is marked as receivable and 12 as payable. 13 has neither mark, so it drops out. The
        // remaining types are still ordered by name.
        owner->exec("update TIPO_DOCUMENTO set TIDO_CART = 'S' where TIDO_COD = 11");
        owner->exec("update TIPO_DOCUMENTO set TIDO_CXP = 'S' where TIDO_COD = 12");
        QCOMPARE(shown(), (QStringList{"12=Cuenta de cobro", "11=Factura de venta"}));
    }
};

// QtTest's entry point without a GUI, so the model tests run without windows.
QTEST_GUILESS_MAIN(TestReglasLinea)
#include "tst_reglas_linea.moc"
