-- Each line carries its voucher's date (CODE_FECHA), so that the ledgers read one account's lines
-- of a date range straight from an index, in date order, instead of joining every header of the
-- range. The database fills it: a line takes its header's date whenever it is written, and a
-- voucher given a new date passes it on to its lines of both books. So every writer (the voucher
-- model, imports, postings, procedures of other modules) keeps it right without knowing of it.
alter table COMPROBANTE_DETALLE add CODE_FECHA char(8);
alter table COMPROBANTE_DETALLE_NIIF add CODE_FECHA char(8);

set term ^ ;

create or alter trigger COMPROBANTE_DETALLE_FECHA for COMPROBANTE_DETALLE
active before insert or update position 1 as
  declare variable fecha char(8);
begin
  select ENCO_FECHA from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = new.ENCO_CONSEC into :fecha;
  new.CODE_FECHA = fecha;
end^

create or alter trigger COMPROBANTE_DETALLE_NIIF_FECHA for COMPROBANTE_DETALLE_NIIF
active before insert or update position 1 as
  declare variable fecha char(8);
begin
  select ENCO_FECHA from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = new.ENCO_CONSEC into :fecha;
  new.CODE_FECHA = fecha;
end^

-- After the balances moved (position 5): the lines follow the header's new date.
create or alter trigger COMPROBANTE_ENCABEZADO_FECHA for COMPROBANTE_ENCABEZADO
active after update position 6 as
begin
  if (new.ENCO_FECHA is not distinct from old.ENCO_FECHA) then
    exit;
  update COMPROBANTE_DETALLE set CODE_FECHA = new.ENCO_FECHA where ENCO_CONSEC = new.ENCO_CONSEC;
  update COMPROBANTE_DETALLE_NIIF set CODE_FECHA = new.ENCO_FECHA where ENCO_CONSEC = new.ENCO_CONSEC;
end^

set term ; ^

grant select on COMPROBANTE_ENCABEZADO to trigger COMPROBANTE_DETALLE_FECHA;
grant select on COMPROBANTE_ENCABEZADO to trigger COMPROBANTE_DETALLE_NIIF_FECHA;
grant select, update on COMPROBANTE_DETALLE to trigger COMPROBANTE_ENCABEZADO_FECHA;
grant select, update on COMPROBANTE_DETALLE_NIIF to trigger COMPROBANTE_ENCABEZADO_FECHA;

-- The lines already stored take their date once, without a change record per line.
alter trigger COMPROBANTE_DETALLE_AUD inactive;
alter trigger COMPROBANTE_DETALLE_NIIF_AUD inactive;
update COMPROBANTE_DETALLE set CODE_FECHA = null;
update COMPROBANTE_DETALLE_NIIF set CODE_FECHA = null;
alter trigger COMPROBANTE_DETALLE_AUD active;
alter trigger COMPROBANTE_DETALLE_NIIF_AUD active;

-- One account's lines by date; by third party, by project and centre, by article.
create index CODE_CUENTA_FECHA on COMPROBANTE_DETALLE (CUEN_COD, CODE_FECHA);
create index CODE_TERCERO_FECHA on COMPROBANTE_DETALLE (CUEN_COD, TERC_NIT, CODE_FECHA);
create index CODE_CENTRO_FECHA on COMPROBANTE_DETALLE (CUEN_COD, PROY_COD, CENT_COD, CODE_FECHA);
create index CODE_ARTICULO_FECHA on COMPROBANTE_DETALLE (CUEN_COD, ARTI_COD, CODE_FECHA);
create index CODN_CUENTA_FECHA on COMPROBANTE_DETALLE_NIIF (CUEN_COD, CODE_FECHA);
create index CODN_TERCERO_FECHA on COMPROBANTE_DETALLE_NIIF (CUEN_COD, TERC_NIT, CODE_FECHA);
create index CODN_CENTRO_FECHA on COMPROBANTE_DETALLE_NIIF (CUEN_COD, PROY_COD, CENT_COD, CODE_FECHA);
create index CODN_ARTICULO_FECHA on COMPROBANTE_DETALLE_NIIF (CUEN_COD, ARTI_COD, CODE_FECHA);
