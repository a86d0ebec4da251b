/*
 * Exports a grid table to an .xlsx workbook with libxlsxwriter: one sheet, a bold header row of
 * column titles, then one row per table row, with column widths sized to the longest text and the
 * title row frozen. Date, date-time and bold formats are created once per workbook, and amount
 * formats are cached by decimals and boldness. Library errors go into one status that keeps only
 * the first error. Once the workbook exists it is closed before that status is checked, and any
 * failure removes the file at path and reports a message through error when one is given.
 */
#include "app/grid/gridexport.h"
#include "app/grid/spreadsheet.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <xlsxwriter.h>

namespace kontavo::grid {

namespace {

// Longest cell text written; utf8() cuts anything longer.
constexpr qsizetype kMaxCellText = 32767;
// Rows a sheet may hold, header row included; writeXlsx refuses larger tables.
constexpr int kMaxRows = 1048576;

// Truncates before converting, so the limit counts QString units, not UTF-8 bytes.
QByteArray utf8(const QString &text)
{
    return text.left(kMaxCellText).toUtf8();
}

// Thousands grouping plus `decimals` zeros after the point: 2 gives "#,##0.00", while 0 or less
// gives "#,##0".
QByteArray amountFormat(int decimals)
{
    return decimals > 0 ? "#,##0." + QByteArray(decimals, '0') : QByteArray("#,##0");
}

} // namespace

// Serial number as spreadsheets store dates: whole days since dayZero plus, for a QDateTime, the
// fraction of the day elapsed; one day after dayZero at noon gives 1.5. Any other value is read
// through toDate().
double spreadsheetSerial(const QVariant &value)
{
    static const QDate dayZero(1899, 12, 30);
    if (value.metaType().id() == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        return double(dayZero.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
    }
    return double(dayZero.daysTo(value.toDate()));
}

bool writeXlsx(const GridTable &table, const QString &path, const QString &sheet, QString *error)
{
    // Every failure goes through here. It records the reason and deletes any file at path, so a
    // failed export leaves no file there, not even one that existed before the call.
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        QFile::remove(path);
        return false;
    };
    if (!isValidSheetName(sheet))
        return fail(QStringLiteral("nombre de hoja no válido: ") + sheet);
    // The + 1 counts the header row.
    if (table.rows.size() + 1 > kMaxRows)
        return fail(QStringLiteral("demasiadas filas para una hoja de cálculo"));
    if (!QFileInfo(path).absoluteDir().exists())
        return fail(QStringLiteral("no existe la carpeta ") + QFileInfo(path).absolutePath());

    // QFile::encodeName gives the path in the local 8-bit file-system encoding that the C library
    // expects.
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return fail(QStringLiteral("no se pudo crear el libro"));
    lxw_worksheet *ws = workbook_add_worksheet(book, utf8(sheet).constData());
    // The workbook is closed before fail() removes its file.
    if (!ws) {
        workbook_close(book);
        return fail(QStringLiteral("nombre de hoja no válido: ") + sheet);
    }
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "yyyy-mm-dd");
    lxw_format *dateTime = workbook_add_format(book);
    format_set_num_format(dateTime, "yyyy-mm-dd hh:mm:ss");
    QHash<int, lxw_format *> amounts;
    // The key packs decimals and boldness into one int: 2 decimals bold gives 5, not bold gives 4.
    const auto amountFmt = [&](int decimals, bool isBold) {
        const int key = decimals * 2 + (isBold ? 1 : 0);
        if (!amounts.contains(key)) {
            lxw_format *f = workbook_add_format(book);
            format_set_num_format(f, amountFormat(decimals).constData());
            if (isBold)
                format_set_bold(f);
            amounts.insert(key, f);
        }
        return amounts.value(key);
    };

    lxw_error status = LXW_NO_ERROR;
    // Only the first error is kept, so later calls cannot hide the cause.
    const auto keep = [&status](lxw_error e) {
        if (status == LXW_NO_ERROR)
            status = e;
    };
    // Integer and Real cells are bold only when isBold. Amounts use their cached format, Date and
    // DateTime use the date formats without bold, Booleans are written as their text like Text,
    // and Empty cells write nothing.
    const auto writeCell = [&](lxw_row_t r, lxw_col_t c, const GridCell &cell, int decimals, bool isBold) {
        switch (cell.kind) {
        case CellKind::Empty:
            break;
        case CellKind::Amount:
            // Money becomes a double from its integer units divided by Money::Unit; were Unit 100,
            // 123456 units would give 1234.56.
            keep(worksheet_write_number(ws, r, c,
                                        double(cell.value.value<Money>().units()) / double(Money::Unit),
                                        amountFmt(decimals, isBold)));
            break;
        case CellKind::Integer:
            keep(worksheet_write_number(ws, r, c, double(cell.value.toLongLong()), isBold ? bold : nullptr));
            break;
        case CellKind::Real:
            keep(worksheet_write_number(ws, r, c, cell.value.toDouble(), isBold ? bold : nullptr));
            break;
        case CellKind::Date:
        case CellKind::DateTime:
            keep(worksheet_write_number(ws, r, c, spreadsheetSerial(cell.value),
                                        cell.kind == CellKind::Date ? date : dateTime));
            break;
        case CellKind::Text:
        case CellKind::Boolean:
            keep(worksheet_write_string(ws, r, c, utf8(cell.text).constData(), isBold ? bold : nullptr));
            break;
        }
    };

    // Width is the longest text in the column, title included, plus 2, held between 8 and 60.
    // Every row must have a cell for each column, since row.at(c) reads it.
    for (int c = 0; c < table.columns.size(); ++c) {
        keep(worksheet_write_string(ws, 0, lxw_col_t(c), utf8(table.columns.at(c).title).constData(), bold));
        qsizetype longest = table.columns.at(c).title.size();
        for (const auto &row : table.rows)
            longest = std::max(longest, row.at(c).text.size());
        keep(worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c),
                                  double(std::clamp<qsizetype>(longest + 2, 8, 60)), nullptr));
    }
    // Data starts at sheet row 1 because row 0 holds the titles; data cells are written with
    // isBold false.
    for (int r = 0; r < table.rows.size(); ++r) {
        for (int c = 0; c < table.columns.size(); ++c)
            writeCell(lxw_row_t(r + 1), lxw_col_t(c), table.rows.at(r).at(c), table.columns.at(c).decimals,
                      false);
    }
    // Freezes the first row so the titles stay in view while scrolling.
    worksheet_freeze_panes(ws, 1, 0);
    // Closing writes the file; its error is kept only when no earlier one was recorded.
    const lxw_error closed = workbook_close(book);
    keep(closed);
    if (status != LXW_NO_ERROR)
        return fail(QString::fromUtf8(lxw_strerror(status)));
    return true;
}

} // namespace kontavo::grid
