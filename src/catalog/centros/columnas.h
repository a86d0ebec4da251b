#pragma once

#include "app/db/column.h"

// Columns of PROYECTOS and CENTROS.
namespace kontavo::col {
inline constexpr db::Column PROY_COD{"PROY_COD"};
inline constexpr db::Column PROY_NOM{"PROY_NOM"};
inline constexpr db::Column CENT_COD{"CENT_COD"};
inline constexpr db::Column CENT_NOM{"CENT_NOM"};
inline constexpr db::Column SUCU_ID{"SUCU_ID"};
} // namespace kontavo::col
