#pragma once

#include "app/db/connection.h"

#include <QHash>
#include <QPair>
#include <QVariantHash>
#include <QVector>

#include <functional>
#include <optional>

namespace kontavo::grid {
struct GridTable;
}
namespace kontavo::report {
class ReportRunner;
}

namespace kontavo::forms {

// One pair of range boxes ("from" and "to"), or a single box, as data.
struct RangeField
{
    // Where the list opened by a double click or "?" leaves the chosen code.
    enum class Slot { Code, ThirdParty, Project, Centre };

    QString name;    // the key of the pair; its boxes are named name + "_desde" / name + "_hasta"
    QString caption; // "Cuentas:"
    QString emptyFrom; // both boxes empty read these
    QString emptyTo;
    bool copyFrom = true; // an empty "to" takes "from"
    int maxLength = 20;
    bool single = false;  // one box only ("Incluir sólamente:")
    QString lookupScreen;     // opened by a double click or "?"; empty: none
    QString lookupScreenNiif; // instead, while the form's NIIF option is ticked
    Slot slot = Slot::Code;
    QString choicesSql;       // a drop-down of the statement's first column instead of a box
    QString enabledBy;        // the option that enables the pair; empty: always enabled
};

struct RangeOption
{
    QString name;
    QString caption;
    bool checked = false;
};

// What the user asked for, after the form's rules.
struct RangeValues
{
    QHash<QString, QPair<QString, QString>> ranges;
    QHash<QString, bool> options;
    QString title; // as typed, trimmed
    int order = 0;

    QString from(const QString &name) const { return ranges.value(name).first; }
    QString to(const QString &name) const { return ranges.value(name).second; }
    bool option(const QString &name) const { return options.value(name); }

    // Both empty read the field's defaults; an empty "to" takes "from" (when the field says so).
    static QPair<QString, QString> normalised(const RangeField &field, QString from, QString to);
};

// A column added to the rows once they are read, in their order (the running balance of a
// ledger): one amount per row.
struct ComputedColumn
{
    QString name;
    std::function<QVector<Money>(const db::QueryResult &rows)> values;
};

// A band of the selected report and the column it groups on; an empty key stops the grouping.
struct BandKey
{
    QString band;
    QString key;
};

// One run of a range report, without widgets: the statement and its bound values, the computed
// columns, then what the report runner needs (project, report, page, connection, caption and
// band adjustments) and what an export needs (file name and sheet).
struct RangeRun
{
    QString sql;
    QVariantHash params;
    // Rows read some other way (a catalogue's own query); used instead of `sql` when set.
    std::function<db::QueryResult()> rows;
    QVector<ComputedColumn> computed;
    QString title;

    QString project;
    QString report;
    QString page;       // "<report>.Page1" unless told
    QString connection;
    QString niifCaption; // the caption of "Text1" when not empty
    QVector<BandKey> bands;
    QVector<QPair<QString, QString>> parameters; // string parameters besides the header's
    QStringList emptiedTexts; // data items of the page that print nothing

    QString exportName;
    QString xlsxSheet;
};

// Adds the computed columns, as Money with two decimals, to rows read in the run's order.
void addComputedColumns(db::QueryResult &result, const QVector<ComputedColumn> &columns);

// Reads the rows of the run in packets of `packet` rows. After each packet `progress` gets the
// rows read so far; when it answers false the read stops and nothing is returned. The computed
// columns are added at the end. Database errors are thrown.
std::optional<db::QueryResult> readRows(db::Connection &connection, const RangeRun &run, int packet = 1000,
                                        const std::function<bool(int rows)> &progress = {});

// The string parameters every report gets.
struct ReportHeader
{
    QString company; // "NomCia"
    QString user;    // "Usuario"
};

// Opens the project at `projectPath`, sets "NomCia", "Titulo" and "Usuario", selects the report,
// applies the caption and the band keys and binds the rows to the run's connection. Errors in the
// project or its names throw ReportError.
void prepareReport(report::ReportRunner &runner, const QString &projectPath, const RangeRun &run,
                   const ReportHeader &header, db::QueryResult rows);

// Every column of the rows, titled by its name, as the grid's writers take it.
grid::GridTable exportTable(const db::QueryResult &rows, const QString &title = QString());

} // namespace kontavo::forms
