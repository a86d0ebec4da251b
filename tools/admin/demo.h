#pragma once

#include <QString>
#include <functional>

namespace kontavo::admin {

struct DemoOptions
{
    // The year of vouchers the company's books hold, typed and saved as the entry window does
    // (none for an empty company).
    int vouchers = 960;
    QString year = QStringLiteral("2024");
    std::function<void(int done, int total)> progress;
    bool scratch = false; // a test's or benchmark's demo (Installer::setScratch)
};

// Builds the demo installation in `folder` (installation folder and database location at
// once), and returns the text that tells how to log in; the same text is written to
// LEEME-DEMO.txt there.
QString createDemo(const QString &folder, const DemoOptions &options = {});

struct BookPlan;
// The demo company's plan of a generated year (its accounts, third parties, centres, types).
BookPlan demoPlan();

// Quotes a text for a POSIX shell, so a scrambled password can be pasted as it is printed.
QString shellQuote(const QString &text);

} // namespace kontavo::admin
