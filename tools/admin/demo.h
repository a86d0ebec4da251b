#pragma once

#include <QString>

namespace kontavo::admin {

// Builds the demo installation in `folder` (installation folder and database location at
// once), and returns the text that tells how to log in; the same text is written to
// LEEME-DEMO.txt there.
QString createDemo(const QString &folder);

// Quotes a text for a POSIX shell, so a scrambled password can be pasted as it is printed.
QString shellQuote(const QString &text);

} // namespace kontavo::admin
