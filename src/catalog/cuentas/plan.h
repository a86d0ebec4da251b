#pragma once

#include <QString>

namespace kontavo::catalog {

// The statutory chart and the international chart share their screens and rules; a Plan
// says which tables and messages a screen works on.
struct Plan
{
    bool niif = false;

    static Plan statutory() { return Plan{false}; }
    static Plan international() { return Plan{true}; }

    QString table() const;        // CUENTAS / CUENTAS_NIIF
    QString linesTable() const;   // voucher lines of the book
    QString openingTable() const; // opening balances of the book
    QString validateProcedure() const;
    // "La cuenta " / "La cuenta NIIF ": the start of the chart's messages about one account.
    QString accountWord() const;
};

} // namespace kontavo::catalog
