#pragma once

#include <QString>

// Column names are declared once, as constants, in one header per table family (for example
// catalog/cuentas/columnas.h), all in namespace kontavo::col:
//     inline constexpr db::Column CUEN_COD{"CUEN_COD"};
// A misspelt column is then a compile error instead of an empty value at run time. A constant
// converts to QString wherever a field name is expected.
namespace kontavo::db {
using Column = QLatin1String;
}
