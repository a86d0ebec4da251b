/*
 * Declares the column names of the asset tables as typed constants, so queries and dataset calls
 * spell each name in one place. The blocks follow the tables named below: the asset row, then
 * groups and subgroups, centre shares, documents and values.
 */
#pragma once

#include "app/db/column.h"

// Columns of ACTIVOS_FIJOS, ACTIVOS_GRUPOS, ACTIVOS_SUBGRUPO, ACTIVOS_CENTROS,
// ACTIVOS_DOCUMENTOS and ACTIVOS_FIJOS_VALOR.
namespace kontavo::col {
// From ACFJ_COD through ACFJ_CTADETERC this block is exactly the row that FichaActivo::columnas
// selects and saves, in the same order; a column added here reaches the asset screens only when it
// is added there too.
inline constexpr db::Column ACFJ_COD{"ACFJ_COD"};
inline constexpr db::Column ACFJ_DESC{"ACFJ_DESC"};
inline constexpr db::Column ACFJ_FECING{"ACFJ_FECING"};
inline constexpr db::Column ACFJ_FECGAR{"ACFJ_FECGAR"};
inline constexpr db::Column ACFJ_MARCA{"ACFJ_MARCA"};
inline constexpr db::Column ACFJ_MODELO{"ACFJ_MODELO"};
inline constexpr db::Column ACFJ_OBS{"ACFJ_OBS"};
inline constexpr db::Column ACFJ_VRORIG{"ACFJ_VRORIG"};
// ACGR_ID and ACSG_ID name both the group and subgroup keys and the asset's own columns that point
// to them.
inline constexpr db::Column ACGR_ID{"ACGR_ID"};
inline constexpr db::Column ACSG_ID{"ACSG_ID"};
inline constexpr db::Column ACFJ_ACTIVO{"ACFJ_ACTIVO"};
inline constexpr db::Column ACFJ_DEP{"ACFJ_DEP"};
inline constexpr db::Column ACFJ_UNIDADES{"ACFJ_UNIDADES"};
inline constexpr db::Column ACFJ_UNITOT{"ACFJ_UNITOT"};
inline constexpr db::Column ACFJ_MESDEP{"ACFJ_MESDEP"};
inline constexpr db::Column ACFJ_CTACONTA{"ACFJ_CTACONTA"};
inline constexpr db::Column ACFJ_CTADEPD{"ACFJ_CTADEPD"};
inline constexpr db::Column ACFJ_CTADEPC{"ACFJ_CTADEPC"};
inline constexpr db::Column ACFJ_DEPNIIF{"ACFJ_DEPNIIF"};
inline constexpr db::Column ACFJ_RESCATE{"ACFJ_RESCATE"};
inline constexpr db::Column ACFJ_CTANIIF{"ACFJ_CTANIIF"};
inline constexpr db::Column ACFJ_CTANIIFD{"ACFJ_CTANIIFD"};
inline constexpr db::Column ACFJ_CTANIIFC{"ACFJ_CTANIIFC"};
inline constexpr db::Column ACFJ_CTADETERD{"ACFJ_CTADETERD"};
inline constexpr db::Column ACFJ_CTADETERC{"ACFJ_CTADETERC"};

// Group columns as lea_grupos reads them: ACGR_MESDEP into vida, ACGR_MESDEPN into vidaNiif,
// ACGR_DEP into depreciable and ACGR_TIPODEP into metodo.
inline constexpr db::Column ACGR_NOM{"ACGR_NOM"};
inline constexpr db::Column ACGR_MESDEP{"ACGR_MESDEP"};
inline constexpr db::Column ACGR_DEP{"ACGR_DEP"};
inline constexpr db::Column ACGR_MESDEPN{"ACGR_MESDEPN"};
inline constexpr db::Column ACGR_TIPODEP{"ACGR_TIPODEP"};
inline constexpr db::Column ACSG_NOMBRE{"ACSG_NOMBRE"};

// Share rows of CentrosActivo, keyed by ACFJ_COD together with ACCE_ITEM.
inline constexpr db::Column ACCE_ITEM{"ACCE_ITEM"};
inline constexpr db::Column ACCE_PROY{"ACCE_PROY"};
inline constexpr db::Column ACCE_CENTRO{"ACCE_CENTRO"};
inline constexpr db::Column ACCE_PORC{"ACCE_PORC"};

// Document rows, keyed by ACFJ_COD and ACDO_ITEM as documentos_activo passes them.
inline constexpr db::Column ACDO_ITEM{"ACDO_ITEM"};
inline constexpr db::Column ACDO_NOMBRE{"ACDO_NOMBRE"};

inline constexpr db::Column ACFV_ID{"ACFV_ID"};
inline constexpr db::Column ACFV_FECHA{"ACFV_FECHA"};
inline constexpr db::Column ACFV_VALOR{"ACFV_VALOR"};
inline constexpr db::Column ACFV_VRUSO{"ACFV_VRUSO"};
inline constexpr db::Column ACFJ_CSUSO{"ACFJ_CSUSO"};
inline constexpr db::Column ACFV_PRVENTA{"ACFV_PRVENTA"};
inline constexpr db::Column ACFV_CSVENTA{"ACFV_CSVENTA"};
inline constexpr db::Column ACFV_VRRECUP{"ACFV_VRRECUP"};
inline constexpr db::Column ACFV_DIFER{"ACFV_DIFER"};
inline constexpr db::Column ACFV_CONC{"ACFV_CONC"};
inline constexpr db::Column ACFV_IDCOMP{"ACFV_IDCOMP"};
inline constexpr db::Column ACFV_OBS{"ACFV_OBS"};
} // namespace kontavo::col
