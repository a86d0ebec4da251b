#pragma once

#include "app/core/money.h"
#include "app/report/rowsource.h"
#include "app/report/runner.h"
#include "app/session/prompter.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace kontavo::report::testing {

// One movement of the example ledger (the columns the example report reads).
struct LedgerLine
{
    QString cuenta, nomCuenta, nit, nomTercero, fecha, tipo, prefijo, numero, concepto;
    Money debito, credito, inicial, saldo;
};

// Accounts with their third parties and movements, in ledger order, with the running balance
// per account. The last third party of an account is also the first of the next one, so the
// change of account must close and reopen the third-party group.
std::vector<LedgerLine> makeLedger(int accounts, int thirdParties, int linesPerThirdParty, quint32 seed = 7);

QStringList ledgerColumns();
db::Row ledgerRow(const LedgerLine &line);
std::shared_ptr<MemoryRows> ledgerRows(const std::vector<LedgerLine> &lines);

// A run of consecutive lines with the same key, and its sums.
struct Run
{
    QString key;
    int first = 0, last = 0;
    Money debito, credito;
};
std::vector<Run> runsBy(const std::vector<LedgerLine> &lines, const std::function<QString(const LedgerLine &)> &key);

// The test's own reading of the printed amount: '.' for thousands, ',' for decimals.
QString pesos(Money amount);

QString testData(const QString &name);
QString projectsFolder();

extern const QString kCompany;
extern const QString kTitle;
extern const QString kUser;

// The example project ready to run: parameters set, report "Auxiliar" selected, the lines
// bound to "RAuxiliar", a fixed clock.
struct ExampleRun
{
    ScriptedPrompter prompter;
    ReportRunner runner{prompter};
};
std::unique_ptr<ExampleRun> exampleRun(const std::vector<LedgerLine> &lines);

// Whitespace-separated words of a text line.
QStringList words(const QString &line);

// The bytes of a file written by a test (empty when it is missing).
QByteArray readAll(const QString &path);
// Page objects written in a PDF file, for when poppler's tools are missing.
int pdfPageObjects(const QByteArray &pdf);

} // namespace kontavo::report::testing
