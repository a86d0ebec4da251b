// Templates on a real company database: saving (unbalanced sets, header checks, an edit that
// keeps numbers and writes all or nothing), deleting with the lines, the search with bound
// criteria, and pouring a template into a voucher through the voucher's own line rules.
#include "../../vouchers/model/fixture.h"
#include "../../vouchers/voucherbook.h"
#include "templates/model/plantilla.h"
#include "vouchers/model/columnas.h"

using namespace kontavo;
using namespace kontavo::testing;
using namespace kontavo::templates;

namespace {

// Builds a template line with an item number, 0 unless given, and amounts parsed by m().
LineaPlantilla linea(const QString &cuenta, const char *debitos, const char *creditos, int item = 0)
{
    LineaPlantilla l;
    l.item = item;
    l.cuenta = cuenta;
    l.debitos = m(debitos);
    l.creditos = m(creditos);
    return l;
}

// Every template built here is type CG, prefix 01, reference REF1; dec fills lineas[0] (Dec. 2649)
// and niif fills lineas[1], empty by default.
Plantilla plantilla(const QString &concepto, QVector<LineaPlantilla> dec, QVector<LineaPlantilla> niif = {})
{
    Plantilla p;
    p.tipo = QStringLiteral("CG");
    p.prefijo = QStringLiteral("01");
    p.concepto = concepto;
    p.referencia = QStringLiteral("REF1");
    p.lineas[0] = std::move(dec);
    p.lineas[1] = std::move(niif);
    return p;
}

} // namespace

class TestPlantillas : public QObject
{
    Q_OBJECT

    VoucherFixture f;

    // The table name is spliced into the SQL and only the id is bound, so callers pass fixed table
    // literals.
    int rows(const char *table, qint64 id)
    {
        return f.db()
            .scalar(QStringLiteral("select count(*) from %1 where PLAN_ID = :ID").arg(QLatin1String(table)),
                    {{"ID", id}})
            .toInt();
    }
    // The lines of one set of a voucher being typed as "account debit credit concept".
    static QStringList lines(const Comprobante &v, Juego j)
    {
        QStringList out;
        // v.lineas(j) is the count of lines in set j, and each row is read by index within that
        // set.
        for (int r = 0; r < v.lineas(j); ++r)
            out << QStringList{v.linea(j, r, col::CUEN_COD).toString(), amount(v.linea(j, r, col::CODE_DEBITO)),
                               amount(v.linea(j, r, col::CODE_CREDITO)),
                               v.linea(j, r, col::CODE_CONCEPTO).toString()}
                       .join(u' ');
        return out;
    }

private slots:
    void initTestCase() { f.setUp(); }
    void init()
    {
        f.defaults();
        // The three FECHA keys take 19000101 while the ADMINISTRATIVO key takes 1900/01/01 in
        // slash form; each slot then starts with no headers in PLANTILLA_ENCABEZADO.
        for (const char *key : {"FECHA DE BLOQUEO", "FECHA DE BLOQUEO NIIF", "FECHA BLOQUEO ADMINISTRADOR"})
            f.setting(QString::fromLatin1(key), "19000101");
        f.setting("FECHA DE BLOQUEO ADMINISTRATIVO", "1900/01/01");
        f.db().exec("delete from PLANTILLA_ENCABEZADO");
    }

    void bothSetsUnbalancedAreSaved()
    {
        Plantillas store(f.s->dm);
        // Neither set balances (Dec. 2649 has 100 debit against 0 credit, NIIF 0 debit against 47
        // credit), yet the save succeeds with no error message.
        const qint64 id = store.grabe(plantilla("Arriendo", {linea("510506", "100", "0")},
                                                {linea("110505", "0", "40"), linea("413595", "0", "7")}));
        QVERIFY(id > 0);
        QCOMPARE(f.prompter().errors(), QStringList());
        QCOMPARE(rows("PLANTILLA_DETALLE", id), 1);
        QCOMPARE(rows("PLANTILLA_DETALLE_NIIF", id), 2);
        // The header is stamped with the saving user, AUXILIAR in this fixture.
        QCOMPARE(f.db().scalar("select PLAN_USUARIO from PLANTILLA_ENCABEZADO where PLAN_ID = :ID", {{"ID", id}})
                     .toString(),
                 QStringLiteral("AUXILIAR"));
    }

    void eachHeaderCheckRefuses_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("prefijo");
        QTest::addColumn<QString>("concepto");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("type") << "" << "01" << "Arriendo" << "Debe indicar el tipo de comprobante.";
        // A prefix of one space and a concept of two spaces count as missing, so these checks trim
        // before testing for empty.
        QTest::newRow("prefix") << "CG" << " " << "Arriendo" << "Debe indicar el prefijo de comprobante.";
        QTest::newRow("concept") << "CG" << "01" << "  " << "Debe indicar un concepto para el comprobante.";
    }
    void eachHeaderCheckRefuses()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, prefijo);
        QFETCH(QString, concepto);
        QFETCH(QString, mensaje);
        Plantilla p = plantilla(concepto, {linea("110505", "10", "0")});
        p.tipo = tipo;
        p.prefijo = prefijo;
        // A refused save returns 0, shows exactly one message and writes neither header nor lines.
        QCOMPARE(Plantillas(f.s->dm).grabe(p), 0);
        QCOMPARE(f.prompter().errors(), QStringList{mensaje});
        QCOMPARE(f.db().scalar("select count(*) from PLANTILLA_ENCABEZADO").toInt(), 0);
        QCOMPARE(f.db().scalar("select count(*) from PLANTILLA_DETALLE").toInt(), 0);

        // An edit is refused the same way and leaves the stored template as it was.
        const qint64 id = Plantillas(f.s->dm).grabe(plantilla("Guardada", {linea("110505", "10", "0")}));
        QVERIFY(id > 0);
        // Giving p the stored id turns the next save into an edit of that template.
        p.id = id;
        // The log is cleared so that errors() holds only the edit's message.
        f.prompter().log.clear();
        QCOMPARE(Plantillas(f.s->dm).grabe(p), 0);
        QCOMPARE(f.prompter().errors(), QStringList{mensaje});
        QCOMPARE(Plantillas::lea(f.db(), id).concepto, QStringLiteral("Guardada"));
    }

    // Opened for editing, the stored lines keep their numbers and a new line comes after the
    // highest; the lines are typed through the voucher's rules and read back as stored.
    void editNumbersAfterTheHighest()
    {
        Plantillas store(f.s->dm);
        // The stored Dec. 2649 items are 1, 2 and 5, with a gap, and the NIIF line is item 4; the
        // highest Dec. 2649 item is therefore 5.
        const qint64 id = store.grabe(plantilla(
            "Gastos", {linea("110505", "10", "0", 1), linea("413595", "0", "4", 2), linea("413595", "0", "6", 5)},
            {linea("110505", "3", "0", 4)}));
        QVERIFY(id > 0);
        Plantilla p = Plantillas::lea(f.db(), id);
        auto v = f.voucher();
        // An empty header concept lets the template's own concept apply.
        v->setEncabezado("ENCO_CONCEPTO", QString());
        QVERIFY2(aplique_plantilla(f.s->dm, *v, p, true, true), qPrintable(f.prompter().log.join(" | ")));
        const int r = VoucherFixture::linea(*v, Juego::Dec2649, "413595", "0", "1");
        // The new 413595 line gets item 6, one past the highest stored item 5, not 4, which would
        // follow from counting the three lines.
        QCOMPARE(v->linea(Juego::Dec2649, r, col::CODE_ITEM).toInt(), 6);
        QVERIFY(v->posteLinea(Juego::Dec2649, r));
        // After the row is posted, tome_lineas copies the voucher's lines back into p, and saving
        // p returns the same id, so the save is an edit, not a new template.
        tome_lineas(*v, p);
        QCOMPARE(store.grabe(p), id);
        // list() joins the stored items in order; 1, 2 and 5 keep their numbers and the added line
        // is 6.
        QCOMPARE(f.db()
                     .select("select list(PLDE_ITEM || ':' || CUEN_COD, ' ') from (select PLDE_ITEM, CUEN_COD from "
                             "PLANTILLA_DETALLE where PLAN_ID = :ID order by PLDE_ITEM)",
                             {{"ID", id}})
                     .rows[0][0]
                     .toString(),
                 QStringLiteral("1:110505 2:413595 5:413595 6:413595"));
        QCOMPARE(f.db().scalar("select PLDE_ITEM from PLANTILLA_DETALLE_NIIF where PLAN_ID = :ID", {{"ID", id}}).toInt(),
                 4);
    }

    // A save the database refuses (a line's category does not exist) writes nothing: neither
    // the header's change nor any line.
    void refusedEditWritesNothing()
    {
        Plantillas store(f.s->dm);
        const qint64 id = store.grabe(plantilla("Original", {linea("110505", "10", "0")}));
        Plantilla p = Plantillas::lea(f.db(), id);
        p.concepto = QStringLiteral("Cambiado");
        // Category XX does not exist, so the database rejects this line after the header change
        // has been attempted.
        LineaPlantilla bad = linea("413595", "0", "10");
        bad.categoria = QStringLiteral("XX");
        p.lineas[0] << bad;
        // The refusal returns 0 with one message, and reading back still gives concept Original
        // and a single line: the header change was not kept either.
        QCOMPARE(store.grabe(p), 0);
        QCOMPARE(f.prompter().errors().size(), 1);
        const Plantilla after = Plantillas::lea(f.db(), id);
        QCOMPARE(after.concepto, QStringLiteral("Original"));
        QCOMPARE(after.lineas[0].size(), 1);
    }

    void deleteTakesTheLines()
    {
        Plantillas store(f.s->dm);
        const qint64 id = store.grabe(plantilla("Borrar", {linea("110505", "10", "0")}, {linea("110505", "1", "0")}));
        const qint64 other = store.grabe(plantilla("Queda", {linea("110505", "10", "0")}));
        // Only the deleted template's header and lines in both detail tables go; the other
        // template still has its one line.
        QVERIFY(store.borre(id, true));
        QCOMPARE(rows("PLANTILLA_ENCABEZADO", id), 0);
        QCOMPARE(rows("PLANTILLA_DETALLE", id), 0);
        QCOMPARE(rows("PLANTILLA_DETALLE_NIIF", id), 0);
        QCOMPARE(rows("PLANTILLA_DETALLE", other), 1);
    }

    void search_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("prefijo");
        QTest::addColumn<QString>("concepto");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QStringList>("found");
        // With tipo "__" and no other criteria all three templates come back, ordered by concept.
        QTest::newRow("everything") << "__" << "" << "" << "" << "" << QStringList{"Arriendo sede", "Cargos bancarios", "D'Arco nota"};
        QTest::newRow("Todos, prefix and concept") << "__" << "01" << "Arr" << "" << ""
                                                   << QStringList{"Arriendo sede"};
        // Prefix 02 matches only Cargos bancarios and Arr matches only Arriendo sede, so requiring
        // both finds nothing.
        QTest::newRow("both conditions must hold") << "__" << "02" << "Arr" << "" << "" << QStringList{};
        QTest::newRow("type") << "NC" << "" << "" << "" << "" << QStringList{"D'Arco nota"};
        QTest::newRow("a quote in the concept") << "" << "" << "D'A" << "" << "" << QStringList{"D'Arco nota"};
        QTest::newRow("reference") << "__" << "" << "" << "BAN" << "" << QStringList{"Cargos bancarios"};
        // The orden text "PLAN_CONCEPTO desc" gives the same ascending list as no orden at all, so
        // the text is not pasted into the SQL as given.
        QTest::newRow("ordered by concept, descending never injected")
            << "__" << "" << "" << "" << "PLAN_CONCEPTO desc" << QStringList{"Arriendo sede", "Cargos bancarios", "D'Arco nota"};
        // Ordering by reference sorts BANCO, DARC, ZARR, which gives Cargos bancarios, D'Arco
        // nota, Arriendo sede.
        QTest::newRow("ordered by reference") << "__" << "" << "" << "" << "PLAN_REFER"
                                              << QStringList{"Cargos bancarios", "D'Arco nota", "Arriendo sede"};
    }
    void search()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, prefijo);
        QFETCH(QString, concepto);
        QFETCH(QString, referencia);
        QFETCH(QString, orden);
        QFETCH(QStringList, found);
        Plantillas store(f.s->dm);
        // Three templates without lines: a (CG/01, ZARR), b (prefix 02, BANCO) and c (type NC,
        // DARC), so each criterion picks out a different one.
        Plantilla a = plantilla("Arriendo sede", {});
        a.referencia = "ZARR";
        Plantilla b = plantilla("Cargos bancarios", {});
        b.prefijo = "02";
        b.referencia = "BANCO";
        Plantilla c = plantilla("D'Arco nota", {});
        c.tipo = "NC";
        c.referencia = "DARC";
        for (const Plantilla &p : {a, b, c})
            QVERIFY(store.grabe(p) > 0);
        QVariantHash params;
        // consulta returns the SQL and fills params; the SQL must contain no quote character, so
        // values such as D'A reach the database only as bound parameters.
        const QString sql = Plantillas::consulta({tipo, prefijo, concepto, referencia, orden}, &params);
        QVERIFY(!sql.contains(u'\''));
        if (!prefijo.isEmpty() && !concepto.isEmpty())
            QVERIFY(sql.contains(" and "));
        QStringList got;
        for (const db::Row &r : store.busque({tipo, prefijo, concepto, referencia, orden}))
            got << r[3].toString();
        QCOMPARE(got, found);
    }

    // ---- applying ----

    void applyRunsTheLineRules_data()
    {
        QTest::addColumn<QString>("typedConcept");
        QTest::addColumn<QStringList>("dec");
        QTest::addColumn<QStringList>("niif");
        QTest::addColumn<QString>("header");
        // Base 1 000 000 at 2.5 % on a withholding line with no amount: 25 000 as the debit.
        QTest::newRow("withholding, template concept")
            << "" << QStringList{"236540 25000.00 0.00 Retención", "110505 0.00 25000.00 Caja"}
            << QStringList{"110505 7.00 0.00 NIIF"} << "Arriendo";
        QTest::newRow("a typed concept stays on header and lines")
            << "Pago marzo" << QStringList{"236540 25000.00 0.00 Pago marzo", "110505 0.00 25000.00 Pago marzo"}
            << QStringList{"110505 7.00 0.00 Pago marzo"} << "Pago marzo";
    }
    void applyRunsTheLineRules()
    {
        QFETCH(QString, typedConcept);
        QFETCH(QStringList, dec);
        QFETCH(QStringList, niif);
        QFETCH(QString, header);
        // The withholding line has zero amounts and only base and rate, so its debit has to come
        // from the voucher's line rules.
        Plantilla p = plantilla("Arriendo", {linea("236540", "0", "0"), linea("110505", "0", "25000")},
                                {linea("110505", "7", "0")});
        p.lineas[0][0].base = m("1000000");
        p.lineas[0][0].porcentaje = m("2.5");
        p.lineas[0][0].concepto = "Retención";
        p.lineas[0][0].nit = "800100200"; // a withholding line names who it is withheld from
        p.lineas[0][1].concepto = "Caja";
        p.lineas[1][0].concepto = "NIIF";
        p.lineas[0][0].categoria = "NOM"; // a template's category is not copied to a voucher
        const qint64 id = Plantillas(f.s->dm).grabe(p);
        auto v = f.voucher();
        // With an empty typed concept the header takes Arriendo and each line keeps its own
        // concept; with Pago marzo typed, the header and every line in both sets take it.
        v->setEncabezado("ENCO_CONCEPTO", typedConcept);
        QVERIFY2(aplique_plantilla(f.s->dm, *v, id, true), qPrintable(f.prompter().log.join(" | ")));
        QCOMPARE(lines(*v, Juego::Dec2649), dec);
        QCOMPARE(lines(*v, Juego::Niif), niif);
        QCOMPARE(v->encabezado(col::ENCO_CONCEPTO).toString(), header);
        // The template's reference REF1 is copied onto the voucher header.
        QCOMPARE(v->encabezado(col::ENCO_REFER).toString(), QStringLiteral("REF1"));
        QCOMPARE(v->linea(Juego::Dec2649, 0, col::CONC_COD).toString(), QString());
        QCOMPARE(f.prompter().errors(), QStringList());
    }

    // Applied twice (Yes to the question), also after an intermediate save has stored the
    // first copy: one copy of the lines in each set, on screen and once saved.
    void appliedTwiceLeavesOneCopy_data()
    {
        QTest::addColumn<bool>("intermediateSave");
        QTest::newRow("on screen") << false;
        QTest::newRow("after an intermediate save") << true;
    }
    void appliedTwiceLeavesOneCopy()
    {
        QFETCH(bool, intermediateSave);
        const qint64 id = Plantillas(f.s->dm).grabe(
            plantilla("Cargos", {linea("110505", "50", "0"), linea("413595", "0", "50")},
                      {linea("110505", "9", "0"), linea("413595", "0", "9")}));
        auto v = f.voucher();
        v->setNuevoTrasGrabar(false);
        QVERIFY2(aplique_plantilla(f.s->dm, *v, id, true), qPrintable(f.prompter().log.join(" | ")));
        // In the intermediateSave row, switching from Dec. 2649 to NIIF is the step that stores
        // the first copy before the second apply.
        if (intermediateSave)
            QVERIFY(v->cambieJuego(Juego::Dec2649, Juego::Niif));
        // Yes is queued for the question about losing the typed lines.
        f.prompter().answers = {true};
        QVERIFY2(aplique_plantilla(f.s->dm, *v, id, true), qPrintable(f.prompter().log.join(" | ")));
        QVERIFY(f.prompter().log.contains(
            "question: Al traer la plantilla perderá los movimientos digitados en el comprobante, Continuar?"));
        // Two lines per set rather than four show that the second apply replaced the first copy
        // instead of adding to it.
        QCOMPARE(v->lineas(Juego::Dec2649), 2);
        QCOMPARE(v->lineas(Juego::Niif), 2);
        const qint64 saved = v->grabe();
        QVERIFY(saved > 0);
        // The saved voucher also holds two lines in each detail table.
        QCOMPARE(f.count("COMPROBANTE_DETALLE", saved), 2);
        QCOMPARE(f.count("COMPROBANTE_DETALLE_NIIF", saved), 2);

        // No keeps everything as it was.
        f.prompter().answers = {false};
        // Answering No returns false and leaves the two Dec. 2649 lines.
        QVERIFY(!aplique_plantilla(f.s->dm, *v, id, true));
        QCOMPARE(v->lineas(Juego::Dec2649), 2);
    }

    void nitRequiredLineWithoutNitStops()
    {
        const qint64 id = Plantillas(f.s->dm).grabe(
            plantilla("Proveedor", {linea("220505", "0", "100"), linea("110505", "100", "0")}));
        auto v = f.voucher();
        QVERIFY(!aplique_plantilla(f.s->dm, *v, id, true));
        QCOMPARE(f.prompter().errors(), QStringList{"Debe indicar un NIT para el movimiento."});
        // Applying stops at the first refused line, leaving that one line in the voucher, and
        // shows a single message.
        QCOMPARE(v->lineas(Juego::Dec2649), 1); // stopped on the refused line, left open
    }

    void rateWithThreeDecimalsIsKept()
    {
        Plantilla p = plantilla("ICA", {linea("236570", "0", "0")});
        // At base 1 000 000 and 0.966 %, the debit is 1 000 000 × 0.966 / 100 = 9 660.00.
        p.lineas[0][0].base = m("1000000");
        p.lineas[0][0].porcentaje = m("0.966");
        p.lineas[0][0].nit = "800100200";
        const qint64 id = Plantillas(f.s->dm).grabe(p);
        // The rate reads back as 0.966 rather than being rounded to two decimals.
        QCOMPARE(Plantillas::lea(f.db(), id).lineas[0][0].porcentaje, m("0.966"));
        auto v = f.voucher();
        QVERIFY2(aplique_plantilla(f.s->dm, *v, id, true), qPrintable(f.prompter().log.join(" | ")));
        QCOMPARE(amount(v->linea(Juego::Dec2649, 0, col::CODE_DEBITO)), QStringLiteral("9660.00"));
        QCOMPARE(v->linea(Juego::Dec2649, 0, col::CODE_PORC).value<Money>(), m("0.966"));
    }

    // The edit window replaces only the Dec. 2649 lines of a stored voucher.
    void editWindowKeepsNiifLines()
    {
        // The stored voucher has 100/100 in Dec. 2649 and 80/80 in NIIF.
        const qint64 stored = postVoucher(f.db(), "20240410", {d("110505", "100"), c("413595", "100")},
                                          {d("110505", "80"), c("413595", "80")});
        const qint64 id = Plantillas(f.s->dm).grabe(
            plantilla("Nueva", {linea("413595", "30", "0"), linea("413595", "0", "30")}, {linea("110505", "1", "0")}));
        Comprobante v(f.s->dm, f.s->cnt, f.s->ter);
        QVERIFY(v.abraEdicion(stored));
        f.prompter().answers = {true};
        // The last argument is false on this path, where the voucher was opened with abraEdicion.
        QVERIFY2(aplique_plantilla(f.s->dm, v, id, false), qPrintable(f.prompter().log.join(" | ")));
        // The new Dec. 2649 lines carry the concept Prueba, not the template's Nueva.
        QCOMPARE(lines(v, Juego::Dec2649), (QStringList{"413595 30.00 0.00 Prueba", "413595 0.00 30.00 Prueba"}));
        // The NIIF set keeps the stored voucher's two lines, with the first still debiting 80, not
        // the template's single line of 1.
        QCOMPARE(v.lineas(Juego::Niif), 2);
        QCOMPARE(amount(v.linea(Juego::Niif, 0, col::CODE_DEBITO)), QStringLiteral("80.00"));
    }

    void missingTemplateIsTold()
    {
        auto v = f.voucher();
        // No template was saved in this slot and init emptied the header table, so id 987654 is
        // not found.
        QVERIFY(!aplique_plantilla(f.s->dm, *v, 987654, true));
        // The message is shown exactly once.
        QCOMPARE(f.prompter().log.filter("No se encontró la plantilla solicitada.").size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestPlantillas)
#include "tst_plantillas.moc"
