#pragma once

#include "app/grid/gridtable.h"

#include <QByteArray>
#include <QString>

namespace kontavo::grid {

// Spreadsheet files: texts as strings, amounts, integers and dates as numbers with a
// number format, so the sheet can add them up. Amounts become binary floating point only
// here, at the last step, because that is how spreadsheets store every number.

// An .xlsx workbook with one sheet, written by libxlsxwriter.
bool writeXlsx(const GridTable &table, const QString &path, const QString &sheet, QString *error);

// A genuine Excel 97-2003 workbook (BIFF8 in a compound file) with one sheet. Fails on more
// than 65 535 rows or 256 columns, the format's own limits.
bool xlsBytes(const GridTable &table, const QString &sheet, QByteArray *bytes, QString *error);

// The BIFF8 Workbook stream alone (globals and one worksheet).
QByteArray biffWorkbookStream(const GridTable &table, const QString &sheet);

// A compound file (version 3, 512-byte sectors) holding one stream named "Workbook":
// streams under 4096 bytes go to the mini stream as the format requires, large ones get
// extra DIFAT sectors.
QByteArray compoundFile(const QByteArray &workbookStream);

// Days since 1899-12-30, the spreadsheets' day zero, with the time as a fraction.
double spreadsheetSerial(const QVariant &dateOrDateTime);

} // namespace kontavo::grid
