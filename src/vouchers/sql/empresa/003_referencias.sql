-- Movements protect the catalogue rows they name: an account, a third party or a cost centre
-- used by a voucher cannot be deleted, nor can a used centre change its code (a project's new
-- code reaches its centres and is refused there). The lines' and headers' foreign keys would
-- refuse it as well; these triggers run first and say why in the user's words.

create exception E_CUENTA_CON_MOVIMIENTOS 'La cuenta tiene movimientos registrados.';

set term ^ ;

create trigger CUENTAS_BD_COMPROBANTES for CUENTAS active before delete position 1 as
begin
  if (exists (select 1 from COMPROBANTE_DETALLE where CUEN_COD = old.CUEN_COD)) then
    exception E_CUENTA_CON_MOVIMIENTOS;
end^

create trigger CUENTAS_NIIF_BD_COMPROBANTES for CUENTAS_NIIF active before delete position 1 as
begin
  if (exists (select 1 from COMPROBANTE_DETALLE_NIIF where CUEN_COD = old.CUEN_COD)) then
    exception E_CUENTA_CON_MOVIMIENTOS;
end^

create trigger TERCEROS_BD_COMPROBANTES for TERCEROS active before delete position 1 as
begin
  if (exists (select 1 from COMPROBANTE_DETALLE where TERC_NIT = old.TERC_NIT)
      or exists (select 1 from COMPROBANTE_DETALLE_NIIF where TERC_NIT = old.TERC_NIT)
      or exists (select 1 from COMPROBANTE_ENCABEZADO where TERC_NIT = old.TERC_NIT)
      or exists (select 1 from COMPROBANTE_ENCABEZADO where ENCO_MANDANTE = old.TERC_NIT)) then
    exception E_TERCERO_CON_MOVIMIENTOS;
end^

create trigger CENTROS_BUD_COMPROBANTES for CENTROS active before update or delete position 1 as
begin
  if (updating and new.PROY_COD = old.PROY_COD and new.CENT_COD = old.CENT_COD) then
    exit;
  if (exists (select 1 from COMPROBANTE_DETALLE where PROY_COD = old.PROY_COD and CENT_COD = old.CENT_COD)
      or exists (select 1 from COMPROBANTE_DETALLE_NIIF where PROY_COD = old.PROY_COD and CENT_COD = old.CENT_COD)) then
    exception E_CENTRO_CON_MOVIMIENTOS;
end^

set term ; ^
