/*
 * Runs a range report without widgets. normalised tidies one typed pair of range values. readRows
 * gets the rows, either from the run's own function or from its statement read in packets with a
 * progress callback, then appends the computed columns. The resulting QueryResult is what
 * prepareReport hands to a ReportRunner (header parameters, page adjustments, bound rows) and what
 * exportTable turns into a GridTable for the grid's writers.
 */
#include "app/forms/rangerun.h"

#include "app/db/clientdataset.h"
#include "app/forms/recordsmodel.h"
#include "app/grid/gridtable.h"
#include "app/report/rowsource.h"
#include "app/report/runner.h"

namespace kontavo::forms {

QPair<QString, QString> RangeValues::normalised(const RangeField &field, QString from, QString to)
{
    from = from.trimmed();
    to = to.trimmed();
    // A single box keeps only its trimmed "from"; a typed "to" is dropped and the empty defaults
    // are never applied.
    if (field.single)
        return {from, QString()};
    // For example, from "1105" and to "" give ("1105", "1105"); an empty "from" leaves both empty
    // so the defaults below can apply.
    if (field.copyFrom && to.isEmpty() && !from.isEmpty())
        to = from;
    // Defaults apply only when both boxes are empty after trimming, so a lone "to" stays as typed.
    if (from.isEmpty() && to.isEmpty()) {
        from = field.emptyFrom;
        to = field.emptyTo;
    }
    return {from, to};
}

void addComputedColumns(db::QueryResult &result, const QVector<ComputedColumn> &columns)
{
    for (const ComputedColumn &c : columns) {
        // Each function sees the result as it stands, including columns added earlier in this
        // loop, so a later computed column can read an earlier one.
        const QVector<Money> values = c.values(result);
        db::FieldInfo field;
        field.name = c.name;
        field.type = db::FieldType::Numeric;
        field.scale = 2;
        result.fields << field;
        // value(r) yields a default Money when the function returns fewer amounts than there are
        // rows; extra amounts are ignored.
        for (int r = 0; r < result.rows.size(); ++r)
            result.rows[r] << QVariant::fromValue(values.value(r));
    }
}

std::optional<db::QueryResult> readRows(db::Connection &connection, const RangeRun &run, int packet,
                                        const std::function<bool(int)> &progress)
{
    db::QueryResult result;
    // A run with its own row function ignores `sql` and `params` entirely.
    if (run.rows) {
        result = run.rows();
    } else {
        db::ClientDataSet data(&connection);
        data.setCommandText(run.sql);
        data.setParams(run.params);
        // A packet of zero or less is passed as -1.
        data.setPacketRecords(packet > 0 ? packet : -1);
        data.setReadOnly(true);
        data.open();
        while (true) {
            // Progress is reported once after open and once after every further packet, including
            // a final call when nothing is left to fetch; a false answer discards everything read
            // so far.
            if (progress && !progress(data.rowCount()))
                return std::nullopt;
            if (!data.canFetchMore())
                break;
            data.fetchMore();
        }
        // The dataset's cells are copied into plain rows, in the dataset's column order.
        result.fields = data.fields();
        result.rows.reserve(data.rowCount());
        for (int r = 0, n = data.rowCount(); r < n; ++r) {
            db::Row row;
            row.reserve(data.columnCount());
            for (int c = 0; c < data.columnCount(); ++c)
                row << data.value(r, c);
            result.rows << row;
        }
    }
    // The computed columns are appended on both paths, after the last fetched column.
    addComputedColumns(result, run.computed);
    return result;
}

void prepareReport(report::ReportRunner &runner, const QString &projectPath, const RangeRun &run,
                   const ReportHeader &header, db::QueryResult rows)
{
    // The three header parameters are set before the run's own parameters, which are applied
    // afterwards in list order.
    runner.open(projectPath);
    runner.setParameter(QStringLiteral("NomCia"), header.company);
    runner.setParameter(QStringLiteral("Titulo"), run.title);
    runner.setParameter(QStringLiteral("Usuario"), header.user);
    for (const auto &p : run.parameters)
        runner.setParameter(p.first, p.second);
    runner.selectReport(run.report);
    // The page is opened only when there is a caption, band key or emptied text to apply; its name
    // defaults to the report name followed by ".Page1".
    if (!run.niifCaption.isEmpty() || !run.bands.isEmpty() || !run.emptiedTexts.isEmpty()) {
        report::PageAdjuster page = runner.page(run.page.isEmpty() ? run.report + QStringLiteral(".Page1") : run.page);
        if (!run.niifCaption.isEmpty())
            page.text(QStringLiteral("Text1")).setCaption(run.niifCaption);
        for (const BandKey &b : run.bands)
            page.band(b.band).setGroupKey(b.key);
        for (const QString &t : run.emptiedTexts)
            page.text(t).clearDataField();
    }
    QStringList columns;
    for (const db::FieldInfo &f : rows.fields)
        columns << f.name;
    // Column names follow the field order, matching each row's value order; the rows are moved
    // into the memory source.
    runner.bind(run.connection, std::make_shared<report::MemoryRows>(columns, std::move(rows.rows)));
}

grid::GridTable exportTable(const db::QueryResult &rows, const QString &title)
{
    QVector<ColumnSpec> columns;
    QVector<int> shown, decimals;
    for (const db::FieldInfo &f : rows.fields) {
        // Numeric fields export as amounts with at least two decimals: scale 4 keeps 4, scale 0
        // becomes 2. Other fields are given 2.
        const bool amount = f.type == db::FieldType::Numeric;
        columns << ColumnSpec{f.name, f.name, amount ? ColumnSpec::Kind::Amount : ColumnSpec::Kind::Text};
        // Every field is shown, in order; with three fields, `shown` becomes 0, 1, 2.
        shown << shown.size();
        decimals << (amount ? qMax(2, f.scale) : 2);
    }
    // Each column's field is its own name, so setResult maps every column to its field.
    RecordsModel model(columns);
    model.setResult(rows);
    QVector<int> all;
    for (int r = 0; r < model.rowCount(); ++r)
        all << r;
    grid::GridTable table = grid::tableFromModel(model, all, shown, decimals);
    table.title = title;
    return table;
}

} // namespace kontavo::forms
