#pragma once

#include <QString>
#include <QStringList>
#include <QVariantHash>

namespace kontavo::forms {

// How a catalogue list searches its table: the statement it starts from, the columns the
// user may search by, and the condition that hides inactive rows.
struct CatalogQuerySpec
{
    QString baseStatement;    // e.g. "select * from cuentas " (may hold its own WHERE and parameters)
    QVariantHash baseParams;  // values of the base statement's own parameters
    QStringList searchFields; // the only fields accepted for searching and ordering
    QString activeCondition;  // e.g. "cuen_activa = 'S'"; empty: the table has no inactive rows
    bool foldCase = true;     // compare in upper case
};

// What the user asked for in the search panel.
struct CatalogSearch
{
    QString text;
    QString field; // one of the description's search fields
    bool anyPosition = true;
    bool showInactive = false;
};

struct CatalogStatement
{
    QString sql;
    QVariantHash params; // the search text travels as :TEXTO, never inside the statement
};

// The statement of a search: the text goes in as a LIKE pattern (any position) or as a lower
// bound, inactive rows are dropped unless asked for, and rows come ordered by the field.
// Throws std::invalid_argument for a field that is not one of the description's search fields.
CatalogStatement buildCatalogStatement(const CatalogQuerySpec &desc, const CatalogSearch &search);

} // namespace kontavo::forms
