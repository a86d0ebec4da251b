// Before a template's lines come in, the voucher's lines of both sets are at stake.
#include "fixture.h"

using namespace kontavo;
using namespace kontavo::testing;

// Tests limpieParaPlantilla, which decides whether a voucher's lines of both sets may be dropped
// before a template's lines come in.
class TestReemplazo : public QObject
{
    Q_OBJECT

    VoucherFixture fx;

    // Keeps only the log lines prefixed "question: " and strips those 10 characters, leaving the
    // question text.
    QStringList questions()
    {
        QStringList out;
        for (const QString &line : fx.prompter().log)
            if (line.startsWith("question: "))
                out << line.mid(10);
        return out;
    }

private slots:
    void initTestCase() { fx.setUp(); }
    void init() { fx.defaults(); }

    void aTemplateAsksBeforeDroppingLinesOfEitherSet_data()
    {
        QTest::addColumn<bool>("statutory");
        QTest::addColumn<bool>("niif");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("cleared");
        // The statutory and niif columns say which sets get lines, answer is the queued reply,
        // asked says whether a question is expected, and cleared is the expected return value and
        // whether the lines are gone. With no lines, the call returns true without asking.
        QTest::newRow("no lines: nothing to ask") << false << false << false << false << true;
        QTest::newRow("NIIF lines only, No keeps them") << false << true << false << true << false;
        QTest::newRow("NIIF lines only, Yes drops them") << false << true << true << true << true;
        QTest::newRow("statutory lines, No keeps them") << true << false << false << true << false;
        QTest::newRow("both sets, Yes drops both") << true << true << true << true << true;
    }
    void aTemplateAsksBeforeDroppingLinesOfEitherSet()
    {
        QFETCH(bool, statutory);
        QFETCH(bool, niif);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, cleared);
        auto v = fx.voucher();
        if (statutory) {
            VoucherFixture::linea(*v, Juego::Dec2649, "110505", "10", "0");
            VoucherFixture::linea(*v, Juego::Dec2649, "110510", "0", "10");
        }
        if (niif)
            VoucherFixture::linea(*v, Juego::Niif, "110505", "10", "0");
        // Counts the lines of both sets before the call, to check that declining keeps all of
        // them.
        const int before = v->lineas(Juego::Dec2649) + v->lineas(Juego::Niif);
        fx.prompter().log.clear();
        // The reply is queued before the call, so the prompter can answer the question.
        fx.prompter().answers.push_back(answer);
        QCOMPARE(v->limpieParaPlantilla(), cleared);
        QCOMPARE(questions().size(), asked ? 1 : 0);
        if (asked)
            QCOMPARE(
                questions().first(),
                QStringLiteral("Al traer la plantilla perderá los movimientos digitados en el comprobante, "
                               "Continuar?"));
        // The lines are either dropped in both sets or kept in full, never only partly.
        QCOMPARE(v->lineas(Juego::Dec2649) + v->lineas(Juego::Niif), cleared ? 0 : before);
    }
};

QTEST_GUILESS_MAIN(TestReemplazo)
#include "tst_reemplazo.moc"
