-- A third party's vouchers: the lines of one book that carry its NIT, with their header. A
-- line without concept or reference of its own shows the header's; MONTO is debit minus credit.

set term ^ ;

create or alter procedure COMPROBANTES_TERCERO (NIT varchar(20), NIIF char(1))
returns (ENCO_FECHA char(8), TICO_COD char(3), PRCO_PREF varchar(4), ENCO_NUMERO varchar(8),
         ENCO_CONSEC integer, ENCO_TIPOREF integer, CODE_ITEM integer, CUEN_COD varchar(20),
         CONCEPTO varchar(60), REF varchar(8), MONTO numeric(15,2)) as
begin
  -- One loop per line set: each reads its own table through the NIT's index.
  if (NIIF = 'S') then
    for select e.ENCO_FECHA, e.TICO_COD, e.PRCO_PREF, e.ENCO_NUMERO, e.ENCO_CONSEC,
               coalesce(e.ENCO_TIPOREF, 0), d.CODE_ITEM, d.CUEN_COD,
               coalesce(nullif(trim(d.CODE_CONCEPTO), ''), e.ENCO_CONCEPTO),
               coalesce(nullif(trim(d.CODE_REFER), ''), e.ENCO_REFER), d.CODE_DEBITO - d.CODE_CREDITO
        from COMPROBANTE_DETALLE_NIIF d
        join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC
        where d.TERC_NIT = :NIT
        order by e.ENCO_FECHA, e.ENCO_CONSEC, d.CODE_ITEM
        into :ENCO_FECHA, :TICO_COD, :PRCO_PREF, :ENCO_NUMERO, :ENCO_CONSEC, :ENCO_TIPOREF, :CODE_ITEM,
             :CUEN_COD, :CONCEPTO, :REF, :MONTO
    do
      suspend;
  else
    for select e.ENCO_FECHA, e.TICO_COD, e.PRCO_PREF, e.ENCO_NUMERO, e.ENCO_CONSEC,
               coalesce(e.ENCO_TIPOREF, 0), d.CODE_ITEM, d.CUEN_COD,
               coalesce(nullif(trim(d.CODE_CONCEPTO), ''), e.ENCO_CONCEPTO),
               coalesce(nullif(trim(d.CODE_REFER), ''), e.ENCO_REFER), d.CODE_DEBITO - d.CODE_CREDITO
        from COMPROBANTE_DETALLE d
        join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC
        where d.TERC_NIT = :NIT
        order by e.ENCO_FECHA, e.ENCO_CONSEC, d.CODE_ITEM
        into :ENCO_FECHA, :TICO_COD, :PRCO_PREF, :ENCO_NUMERO, :ENCO_CONSEC, :ENCO_TIPOREF, :CODE_ITEM,
             :CUEN_COD, :CONCEPTO, :REF, :MONTO
    do
      suspend;
end^

set term ; ^
