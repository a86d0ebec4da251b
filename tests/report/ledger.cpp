/*
 * Builds a fixed example ledger from small tables of accounts, third parties and concepts plus a
 * seeded generator, so a given seed always yields the same lines, and turns it into the rows the
 * example report reads. ledgerColumns and ledgerRow must list the fields in the same order,
 * because ledgerRows and the dataset test pair names and values by position. runsBy and pesos give
 * tests their own expected groups, sums and printed amounts, exampleRun wires parameters, data and
 * a pinned clock into a runner, and readAll and pdfPageObjects read back what a test wrote.
 */
#include "ledger.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace kontavo::report::testing {

const QString kCompany = QStringLiteral("Compañía Andina de Café & Cacao S.A.S.");
const QString kTitle = QStringLiteral("Cuentas:110505...280505 Fechas:20240101...20241231");
const QString kUser = QStringLiteral("Martín Peña");

namespace {

struct Named
{
    const char16_t *code;
    const char16_t *name;
};

// Codes are cycled by index modulo the table size, so more accounts than entries repeat codes.
const Named kAccounts[] = {
    {u"110505", u"Caja general"},           {u"130505", u"Clientes nacionales"},
    {u"220505", u"Proveedores nacionales"}, {u"233595", u"Otros costos y gastos por pagar"},
    {u"280505", u"Anticipos y avances recibidos"},
};

const Named kParties[] = {
    {u"800123456", u"Distribuidora Núñez Ltda."}, {u"900765432", u"Papelería La Ñapa S.A.S."},
    {u"71234567", u"José Ángel Gómez Ríos"},      {u"43876543", u"María Fernanda Peña"},
    {u"890900123", u"Transportes del Café S.A."}, {u"1020304050", u"Andrés Felipe Muñoz"},
};

const char16_t *const kConcepts[] = {
    u"Pago de nómina quincenal",   u"Compra de papelería y útiles", u"Recaudo de cartera",
    u"Anticipo gastos de viaje",   u"Consignación cuenta de ahorros", u"Facturación servicios técnicos",
    u"Reintegro de caja menor",    u"Cruce de anticipos",
};

} // namespace

// Each line takes its random draws in a fixed order (type, prefix, concept, amount, side), so
// adding or moving a draw changes every later line for the same seed.
std::vector<LedgerLine> makeLedger(int accounts, int thirdParties, int linesPerThirdParty, quint32 seed)
{
    QRandomGenerator random(seed);
    const int partyCount = int(std::size(kParties));
    std::vector<LedgerLine> lines;
    // Pre-incremented before use, so the first voucher number printed is "000101" and numbers keep
    // rising across all accounts.
    int number = 100;
    for (int a = 0; a < accounts; ++a) {
        const Named &account = kAccounts[a % std::size(kAccounts)];
        // Scaled by two decimals, the opening lies from -5,000,000.00 up to just under
        // 9,000,000.00; a new opening is drawn per account and the balance restarts from it.
        const Money opening = Money::fromScaled(random.bounded(qint64(-500'000'000), qint64(900'000'000)), 2);
        Money balance = opening;
        for (int t = 0; t < thirdParties; ++t) {
            // Shifting by thirdParties - 1 per account makes the last party of one account the
            // first of the next: with 3 parties, account 0 uses parties 0,1,2 and account 1 uses
            // 2,3,4.
            const Named &party = kParties[(a * (thirdParties - 1) + t) % partyCount];
            for (int l = 0; l < linesPerThirdParty; ++l) {
                LedgerLine line;
                line.cuenta = QString::fromUtf16(account.code);
                line.nomCuenta = QString::fromUtf16(account.name);
                line.nit = QString::fromUtf16(party.code);
                line.nomTercero = QString::fromUtf16(party.name);
                // The month spreads the account's lines evenly over the year: with 3 parties of 16
                // lines, line index 0 gives month 1 and index 47 gives 1 + 564/48 = 12. The day is
                // 1 to 28, valid in every month.
                line.fecha = QStringLiteral("2024%1%2")
                                 .arg(1 + (t * linesPerThirdParty + l) * 12 / (thirdParties * linesPerThirdParty), 2, 10,
                                      QLatin1Char('0'))
                                 .arg(1 + l % 28, 2, 10, QLatin1Char('0'));
                line.tipo = random.bounded(2) ? QStringLiteral("CE") : QStringLiteral("RC");
                line.prefijo = QStringLiteral("P%1").arg(1 + random.bounded(3));
                line.numero = QStringLiteral("%1").arg(++number, 6, 10, QLatin1Char('0'));
                line.concepto = QString::fromUtf16(kConcepts[random.bounded(int(std::size(kConcepts)))]) +
                                QStringLiteral(" ") + line.numero;
                // Up to 25 million: amounts with two and three thousands separators.
                const Money amount = Money::fromScaled(random.bounded(qint64(100), qint64(2'500'000'000)), 2);
                (random.bounded(2) ? line.debito : line.credito) = amount;
                line.inicial = opening;
                // The balance runs on across the account's third parties and is reset only when
                // the next account draws its opening.
                balance += line.debito - line.credito;
                line.saldo = balance;
                lines.push_back(line);
            }
        }
    }
    return lines;
}

QStringList ledgerColumns()
{
    return {QStringLiteral("CUENTA"),   QStringLiteral("NOMCUENTA"), QStringLiteral("NIT"),
            QStringLiteral("NOMTERCERO"), QStringLiteral("FECHA"),   QStringLiteral("TIPOCOMP"),
            QStringLiteral("PREFIJO"),  QStringLiteral("NUMERO"),    QStringLiteral("CONCEPTO"),
            QStringLiteral("DEBITO"),   QStringLiteral("CREDITO"),   QStringLiteral("INICIAL"),
            QStringLiteral("SALDO")};
}

db::Row ledgerRow(const LedgerLine &l)
{
    const auto m = [](Money v) { return QVariant::fromValue(v); };
    return {l.cuenta,   l.nomCuenta,  l.nit,         l.nomTercero, l.fecha,    l.tipo,      l.prefijo,
            l.numero,   l.concepto,   m(l.debito),   m(l.credito), m(l.inicial), m(l.saldo)};
}

std::shared_ptr<MemoryRows> ledgerRows(const std::vector<LedgerLine> &lines)
{
    auto rows = std::make_shared<MemoryRows>(ledgerColumns());
    for (const LedgerLine &l : lines)
        rows->append(ledgerRow(l));
    return rows;
}

// Only adjacent lines merge: keys A, A, B, A give three runs, A over 0..1, B over 2..2 and A over
// 3..3. An empty ledger gives no runs.
std::vector<Run> runsBy(const std::vector<LedgerLine> &lines, const std::function<QString(const LedgerLine &)> &key)
{
    std::vector<Run> runs;
    for (int i = 0; i < int(lines.size()); ++i) {
        const QString k = key(lines[size_t(i)]);
        if (runs.empty() || runs.back().key != k)
            runs.push_back(Run{k, i, i, {}, {}});
        Run &run = runs.back();
        run.last = i;
        run.debito += lines[size_t(i)].debito;
        run.credito += lines[size_t(i)].credito;
    }
    return runs;
}

QString pesos(Money amount)
{
    // Rounds first so the integer and decimal parts both come from the same two-decimal text.
    const Money cents = amount.rounded(2);
    const QString plain = cents.abs().toString(2); // "1234567.89"
    const QString whole = plain.section(u'.', 0, 0);
    QString grouped;
    // A dot goes before each digit that leaves a multiple of three digits after it: for "1234567"
    // that is before positions 1 and 4, giving "1.234.567" and, with the cents, "1.234.567,89".
    for (int i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += u'.';
        grouped += whole.at(i);
    }
    // The sign is taken from the rounded amount and the digits from its absolute value, so a
    // negative prints as "-" before the grouped figure.
    return (cents.isNegative() ? QStringLiteral("-") : QString()) + grouped + u',' + plain.section(u'.', 1, 1);
}

QString testData(const QString &name)
{
    return QStringLiteral(KONTAVO_REPORT_TEST_DATA "/") + name;
}

QString projectsFolder()
{
    return QStringLiteral(KONTAVO_REPORTS_DIR);
}

std::unique_ptr<ExampleRun> exampleRun(const std::vector<LedgerLine> &lines)
{
    auto run = std::make_unique<ExampleRun>();
    // The parameters, report selection, binding and clock are set on the runner before it is
    // returned; tests may rebind "RAuxiliar" afterwards.
    run->runner.open(testData(QStringLiteral("libro.rav")));
    run->runner.setParameter(QStringLiteral("NomCia"), kCompany);
    run->runner.setParameter(QStringLiteral("Titulo"), kTitle);
    run->runner.setParameter(QStringLiteral("Usuario"), kUser);
    run->runner.selectReport(QStringLiteral("Auxiliar"));
    run->runner.bind(QStringLiteral("RAuxiliar"), ledgerRows(lines));
    run->runner.setClock(QDateTime(QDate(2024, 7, 15), QTime(9, 30)));
    return run;
}

QStringList words(const QString &line)
{
    // Only spaces separate words, and empty pieces are dropped, so column padding of any width
    // yields no empty entries.
    return line.split(u' ', Qt::SkipEmptyParts);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array, so a later contains or compare fails
    // instead of the test stopping.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int pdfPageObjects(const QByteArray &pdf)
{
    // The negative lookahead keeps "/Pages" tree nodes out of the count; the optional whitespace
    // accepts both "/Type/Page" and "/Type /Page".
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    int n = 0;
    // Latin-1 maps every byte to one character, so binary streams in the file cannot break the
    // decoding before the search.
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++n;
    return n;
}

} // namespace kontavo::report::testing
