#pragma once

#include "app/db/column.h"
#include "catalog/centros/columnas.h"
#include "catalog/cuentas/columnas.h"
#include "catalog/numeracion/columnas.h"
#include "catalog/terceros/columnas.h"

// Columns of COMPROBANTE_ENCABEZADO, COMPROBANTE_DETALLE and COMPROBANTE_DETALLE_NIIF (which share
// their names), and the columns a voucher line takes from tables without a header of their own yet
// (concepts, articles, receivable and payable documents). The codes of accounts, third parties,
// projects, centres, types and prefixes come with their catalogues' headers, included above.
namespace kontavo::col {
inline constexpr db::Column ENCO_CONSEC{"ENCO_CONSEC"};
inline constexpr db::Column ENCO_NUMERO{"ENCO_NUMERO"};
inline constexpr db::Column ENCO_FECHA{"ENCO_FECHA"};
inline constexpr db::Column ENCO_CONCEPTO{"ENCO_CONCEPTO"};
inline constexpr db::Column ENCO_REFER{"ENCO_REFER"};
inline constexpr db::Column ENCO_TIPOREF{"ENCO_TIPOREF"};
inline constexpr db::Column ENCO_IDREF{"ENCO_IDREF"};
inline constexpr db::Column ENCO_USUARIO{"ENCO_USUARIO"};
inline constexpr db::Column ENCO_VERSION{"ENCO_VERSION"};
inline constexpr db::Column ENCO_NOMTERC{"ENCO_NOMTERC"};
inline constexpr db::Column ENCO_MONTO{"ENCO_MONTO"};
inline constexpr db::Column ENCO_DESCONTABLE{"ENCO_DESCONTABLE"};
inline constexpr db::Column ENCO_MANDANTE{"ENCO_MANDANTE"};
inline constexpr db::Column ENCO_REPNIIF{"ENCO_REPNIIF"};
inline constexpr db::Column ENCO_OBS{"ENCO_OBS"};

inline constexpr db::Column CODE_ITEM{"CODE_ITEM"};
inline constexpr db::Column CODE_CONCEPTO{"CODE_CONCEPTO"};
inline constexpr db::Column CODE_REFER{"CODE_REFER"};
inline constexpr db::Column CODE_DEBITO{"CODE_DEBITO"};
inline constexpr db::Column CODE_CREDITO{"CODE_CREDITO"};
inline constexpr db::Column CODE_BASE{"CODE_BASE"};
inline constexpr db::Column CODE_PORC{"CODE_PORC"};
inline constexpr db::Column CODE_TIPOAPL{"CODE_TIPOAPL"};
inline constexpr db::Column CODE_TIPONUE{"CODE_TIPONUE"};
inline constexpr db::Column CODE_DESCONTABLE{"CODE_DESCONTABLE"};

inline constexpr db::Column CONC_COD{"CONC_COD"};
inline constexpr db::Column ARTI_COD{"ARTI_COD"};
inline constexpr db::Column DOCO_VENCE{"DOCO_VENCE"};
inline constexpr db::Column CNDE_DOCNUMERO{"CNDE_DOCNUMERO"};
inline constexpr db::Column CNDE_DOCAPLICA{"CNDE_DOCAPLICA"};
} // namespace kontavo::col
