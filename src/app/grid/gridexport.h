#pragma once

#include "app/grid/gridtable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kontavo::grid {

// The file types of "&Guardar selección", in the order of the save dialog's list; the
// value is the dialog's filter index.
enum class ExportFormat { Text = 0, Csv = 1, Html = 2, Rtf = 3, Xls = 4, Xlsx = 5 };

QString extension(ExportFormat format);   // "txt", "csv", "htm", "rtf", "xls", "xlsx"
QString filterLabel(ExportFormat format); // "Archivo texto (*.txt)", ...
// The save dialog's list: the five shared types, plus .xlsx when the screen offers it.
QStringList exportFilters(bool withXlsx);
// `name` with "." + the type's extension appended unless it already ends with it (any case).
QString withExtension(const QString &name, ExportFormat format);

// The sheet name used when neither the screen nor the caller gives one.
QString defaultSheetName();
// Whether a spreadsheet accepts `name` as a sheet name (1 to 31 characters, none of []:*?/\).
bool isValidSheetName(const QString &name);

// The contents of the text formats, so tests and callers can see exactly what is written.
QByteArray textBytes(const GridTable &table); // tab-separated, header line, UTF-8 with BOM
QByteArray csvBytes(const GridTable &table);  // RFC 4180, ',' separator, UTF-8 with BOM
QByteArray htmlBytes(const GridTable &table); // UTF-8 page with one table
QByteArray rtfBytes(const GridTable &table);  // ANSI RTF, other characters escaped

// Writes `table` to `path` in `format`; the spreadsheet formats put it into a sheet named
// `sheet` (default name when empty). On failure returns false with the reason in `error`
// and leaves no partial file behind.
bool writeTable(const GridTable &table, const QString &path, ExportFormat format, const QString &sheet,
                QString *error);

} // namespace kontavo::grid
