/*
 * Column-name constants for the template and automatic-entry tables, so queries, datasets and
 * editors name the same fields; each is an inline constexpr db::Column, giving every file that
 * includes this header one shared definition.
 */
#pragma once

#include "app/db/column.h"

// Columns of the templates (PLANTILLA_*) and of the automatic entries (CONCEPTOS,
// CONCEPTOS_CUENTAS, REGISTRO_AUTOMATICO, REGISTRO_CONCEPTOS).
namespace kontavo::col {
inline constexpr db::Column PLAN_ID{"PLAN_ID"};
inline constexpr db::Column PLAN_CONCEPTO{"PLAN_CONCEPTO"};
inline constexpr db::Column PLAN_REFER{"PLAN_REFER"};
inline constexpr db::Column PLAN_USUARIO{"PLAN_USUARIO"};
inline constexpr db::Column PLDE_ITEM{"PLDE_ITEM"};

// From here down the names belong to the concepts and automatic-entry tables; the PLAN_ and PLDE_
// ones above belong to the templates.
inline constexpr db::Column CONC_NOM{"CONC_NOM"};
inline constexpr db::Column CONC_CTACIERRE{"CONC_CTACIERRE"};
inline constexpr db::Column CONC_VENCE{"CONC_VENCE"};
inline constexpr db::Column CONC_ANOINI{"CONC_ANOINI"};
inline constexpr db::Column CONC_MESINI{"CONC_MESINI"};
inline constexpr db::Column CONC_ANOFIN{"CONC_ANOFIN"};
inline constexpr db::Column CONC_MESFIN{"CONC_MESFIN"};
inline constexpr db::Column REAU_COD{"REAU_COD"};
inline constexpr db::Column REAU_NOM{"REAU_NOM"};
} // namespace kontavo::col
