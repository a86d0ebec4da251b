/*
 * Names the columns of the third-party table and of the city, country and third-party document
 * tables as typed column constants. The screens and the export use these constants instead of raw
 * strings to read and set row values. The catalog report's statement and the document table still
 * spell some of the same names as literal text.
 */
#pragma once

#include "app/db/column.h"

// Columns of TERCEROS and the tables around it (cities, countries, document types).
namespace kontavo::col {
inline constexpr db::Column TERC_NIT{"TERC_NIT"};
inline constexpr db::Column TERC_NOM{"TERC_NOM"};
// Tfciudades::initRow sets this to "S" on every new row.
inline constexpr db::Column CIUD_ACTIVA{"CIUD_ACTIVA"};
inline constexpr db::Column CIUD_COD{"CIUD_COD"};
inline constexpr db::Column CIUD_DPTO{"CIUD_DPTO"};
inline constexpr db::Column CIUD_NOM{"CIUD_NOM"};
inline constexpr db::Column PAIS_CODISO{"PAIS_CODISO"};
inline constexpr db::Column PAIS_ID{"PAIS_ID"};
inline constexpr db::Column PAIS_NOM{"PAIS_NOM"};
// TablaDocumentos::terceros spells these two names as strings for the document list: the item
// number and the title.
inline constexpr db::Column TEDO_ITEM{"TEDO_ITEM"};
inline constexpr db::Column TEDO_NOMBRE{"TEDO_NOMBRE"};
inline constexpr db::Column TERC_ACTIVIDAD{"TERC_ACTIVIDAD"};
// The birthday option reads the month and the day of this date.
inline constexpr db::Column TERC_ANIV{"TERC_ANIV"};
inline constexpr db::Column TERC_APELLIDO1{"TERC_APELLIDO1"};
inline constexpr db::Column TERC_APELLIDO2{"TERC_APELLIDO2"};
inline constexpr db::Column TERC_CEL{"TERC_CEL"};
inline constexpr db::Column TERC_CIU{"TERC_CIU"};
// The export writes this column, TERC_PROV and TERC_ESTADO as check columns.
inline constexpr db::Column TERC_CLIE{"TERC_CLIE"};
inline constexpr db::Column TERC_CONCSH{"TERC_CONCSH"};
inline constexpr db::Column TERC_CONDUCTOR{"TERC_CONDUCTOR"};
inline constexpr db::Column TERC_CONTACTO{"TERC_CONTACTO"};
inline constexpr db::Column TERC_CTACLIENIIF{"TERC_CTACLIENIIF"};
inline constexpr db::Column TERC_CTACLIENTE{"TERC_CTACLIENTE"};
inline constexpr db::Column TERC_CTARFTENIIF{"TERC_CTARFTENIIF"};
inline constexpr db::Column TERC_CTARICANIIF{"TERC_CTARICANIIF"};
inline constexpr db::Column TERC_CTARIVANIIF{"TERC_CTARIVANIIF"};
inline constexpr db::Column TERC_CTARTFTE{"TERC_CTARTFTE"};
inline constexpr db::Column TERC_CTARTICA{"TERC_CTARTICA"};
inline constexpr db::Column TERC_CTARTIVA{"TERC_CTARTIVA"};
inline constexpr db::Column TERC_CTAVENTA{"TERC_CTAVENTA"};
inline constexpr db::Column TERC_CTAVTANIIF{"TERC_CTAVTANIIF"};
inline constexpr db::Column TERC_DIR{"TERC_DIR"};
inline constexpr db::Column TERC_DV{"TERC_DV"};
inline constexpr db::Column TERC_DVDIAN{"TERC_DVDIAN"};
inline constexpr db::Column TERC_EMAIL{"TERC_EMAIL"};
inline constexpr db::Column TERC_EMPL{"TERC_EMPL"};
inline constexpr db::Column TERC_ENCAUTDAT{"TERC_ENCAUTDAT"};
inline constexpr db::Column TERC_ESTADO{"TERC_ESTADO"};
inline constexpr db::Column TERC_EXENTO{"TERC_EXENTO"};
inline constexpr db::Column TERC_FAX{"TERC_FAX"};
inline constexpr db::Column TERC_FECAUTDAT{"TERC_FECAUTDAT"};
inline constexpr db::Column TERC_NITCONTA{"TERC_NITCONTA"};
inline constexpr db::Column TERC_NOMBRE1{"TERC_NOMBRE1"};
inline constexpr db::Column TERC_NOMBRE2{"TERC_NOMBRE2"};
inline constexpr db::Column TERC_OBS{"TERC_OBS"};
inline constexpr db::Column TERC_PROV{"TERC_PROV"};
inline constexpr db::Column TERC_SIMPLIFICA{"TERC_SIMPLIFICA"};
inline constexpr db::Column TERC_TEL{"TERC_TEL"};
inline constexpr db::Column TERC_TIPOID{"TERC_TIPOID"};
inline constexpr db::Column TERC_USUARIO{"TERC_USUARIO"};
inline constexpr db::Column TERC_VRACTIVO{"TERC_VRACTIVO"};
inline constexpr db::Column TERC_VREGRESOS{"TERC_VREGRESOS"};
inline constexpr db::Column TERC_VRINGRESO{"TERC_VRINGRESO"};
inline constexpr db::Column TERC_VRPASIVO{"TERC_VRPASIVO"};
inline constexpr db::Column TERC_VRPATRIMO{"TERC_VRPATRIMO"};
} // namespace kontavo::col
