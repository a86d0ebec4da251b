#pragma once

#include "app/db/column.h"

// Columns of TERCEROS and the tables around it (cities, countries, document types).
namespace kontavo::col {
inline constexpr db::Column TERC_NIT{"TERC_NIT"};
inline constexpr db::Column TERC_NOM{"TERC_NOM"};
} // namespace kontavo::col
