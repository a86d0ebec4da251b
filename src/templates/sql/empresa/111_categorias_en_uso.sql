-- A category that voucher or template lines carry can be neither deleted nor re-coded: the lines
-- would keep a code nobody can read. The lines' indexes by category keep the check short.

create exception E_CATEGORIA_EN_USO 'La categoría @1 tiene movimientos o plantillas y no se puede borrar ni cambiar de código.';

create index CODE_CATEGORIA on COMPROBANTE_DETALLE (CONC_COD);
create index CODN_CATEGORIA on COMPROBANTE_DETALLE_NIIF (CONC_COD);

set term ^ ;

create or alter trigger CONCEPTO_CONTABLE_EN_USO for CONCEPTO_CONTABLE
active before update or delete position 0 as
begin
  if (updating and new.CONC_COD = old.CONC_COD) then
    exit;
  if (exists (select 1 from COMPROBANTE_DETALLE where CONC_COD = old.CONC_COD)
      or exists (select 1 from COMPROBANTE_DETALLE_NIIF where CONC_COD = old.CONC_COD)
      or exists (select 1 from PLANTILLA_DETALLE where CONC_COD = old.CONC_COD)
      or exists (select 1 from PLANTILLA_DETALLE_NIIF where CONC_COD = old.CONC_COD)) then
    exception E_CATEGORIA_EN_USO using (trim(old.CONC_COD));
end^

set term ; ^
