-- An account's third-party, cost-centre and withholding flags say what its movements carry:
-- once it has voucher lines or opening balances they no longer change, whoever writes the row.
-- The look-ups use the indexes of the lines' and balances' account keys.

create exception E_CUENTA_MARCAS_EN_USO 'Las marcas de tercero, centro de costo y retención de la cuenta no se pueden cambiar porque tiene movimientos o saldos iniciales.';

set term ^ ;

create trigger CUENTAS_BU_MARCAS for CUENTAS active before update position 1 as
begin
  if (new.CUEN_TERCERO = old.CUEN_TERCERO and new.CUEN_CENTRO = old.CUEN_CENTRO
      and new.CUEN_RETENCION = old.CUEN_RETENCION) then
    exit;
  if (exists (select 1 from COMPROBANTE_DETALLE where CUEN_COD = old.CUEN_COD)
      or exists (select 1 from SALDOS_INICIALES where CUEN_COD = old.CUEN_COD)) then
    exception E_CUENTA_MARCAS_EN_USO;
end^

create trigger CUENTAS_NIIF_BU_MARCAS for CUENTAS_NIIF active before update position 1 as
begin
  if (new.CUEN_TERCERO = old.CUEN_TERCERO and new.CUEN_CENTRO = old.CUEN_CENTRO
      and new.CUEN_RETENCION = old.CUEN_RETENCION) then
    exit;
  if (exists (select 1 from COMPROBANTE_DETALLE_NIIF where CUEN_COD = old.CUEN_COD)
      or exists (select 1 from SALDOS_INICIALES_NIIF where CUEN_COD = old.CUEN_COD)) then
    exception E_CUENTA_MARCAS_EN_USO;
end^

set term ; ^
