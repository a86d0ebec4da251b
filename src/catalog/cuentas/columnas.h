/*
 * Shared db::Column constants that grids, export specs and queries use in place of literal
 * strings, so each column name is spelled in one place. Being inline constexpr, each is a single
 * definition across every translation unit that includes this header. The catalogue report and the
 * structure editor draw on them.
 */
#pragma once

#include "app/db/column.h"

// Columns of CUENTAS and CUENTAS_NIIF (which share their names), ESTRUCTURA and the norms.
namespace kontavo::col {
inline constexpr db::Column CUEN_COD{"CUEN_COD"};
inline constexpr db::Column CUEN_NOM{"CUEN_NOM"};
inline constexpr db::Column CUEN_TERCERO{"CUEN_TERCERO"};
inline constexpr db::Column CUEN_CENTRO{"CUEN_CENTRO"};
inline constexpr db::Column CUEN_RETENCION{"CUEN_RETENCION"};
inline constexpr db::Column CUEN_BASEMIN{"CUEN_BASEMIN"};
inline constexpr db::Column CUEN_PORC{"CUEN_PORC"};
inline constexpr db::Column CUEN_TIPO{"CUEN_TIPO"};
inline constexpr db::Column CUEN_ACTIVA{"CUEN_ACTIVA"};
inline constexpr db::Column CUEN_AFECTABLE{"CUEN_AFECTABLE"};
inline constexpr db::Column CUEN_EQNIIF{"CUEN_EQNIIF"};
inline constexpr db::Column ESTR_DIGITOS{"ESTR_DIGITOS"};
inline constexpr db::Column ESTR_NIVEL{"ESTR_NIVEL"};
inline constexpr db::Column NNID_ITEM{"NNID_ITEM"};
inline constexpr db::Column NNID_TEXTO{"NNID_TEXTO"};
inline constexpr db::Column NNIF_ID{"NNIF_ID"};
inline constexpr db::Column NNIF_NOMBRE{"NNIF_NOMBRE"};
} // namespace kontavo::col
