#pragma once

#include "app/db/column.h"

// Columns of TIPO_COMPROBANTE, PREFIJOS_CONTA and the prefixes' running numbers.
namespace kontavo::col {
inline constexpr db::Column TICO_COD{"TICO_COD"};
inline constexpr db::Column TICO_NOM{"TICO_NOM"};
inline constexpr db::Column PRCO_PREF{"PRCO_PREF"};
inline constexpr db::Column PRCO_AUTO{"PRCO_AUTO"};
inline constexpr db::Column PRCO_ACTIVO{"PRCO_ACTIVO"};
inline constexpr db::Column PREF_NUMERO{"PREF_NUMERO"};
inline constexpr db::Column PRCO_USUARIO{"PRCO_USUARIO"};
inline constexpr db::Column TICO_FORMATO{"TICO_FORMATO"};
} // namespace kontavo::col
