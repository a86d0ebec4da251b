-- A third party's vouchers, oldest first, within a date range and of one type when given (the
-- window's criteria, now applied here so that nothing sorts the list again outside).
--
-- Its lines are ordered by their header's date, which the lines do not carry, so the whole list
-- had to be read and sorted before its first row: long for a third party on many vouchers. The
-- first headers of the range are now read in that order (this index) with their lines at once,
-- which for such a third party gives the first rows straight away; the rest of its lines are then
-- read and sorted as before. A third party on few vouchers costs those headers more, and no more.
create index COMPROBANTE_FECHA_CONSEC on COMPROBANTE_ENCABEZADO (ENCO_FECHA, ENCO_CONSEC);

set term ^ ;

create or alter procedure COMPROBANTES_TERCERO (NIT varchar(20), NIIF char(1), DESDE char(8) = null,
                                                HASTA char(8) = null, TIPO char(3) = null)
returns (ENCO_FECHA char(8), TICO_COD char(3), PRCO_PREF varchar(4), ENCO_NUMERO varchar(8),
         ENCO_CONSEC integer, ENCO_TIPOREF integer, CODE_ITEM integer, CUEN_COD varchar(20),
         CONCEPTO varchar(60), REF varchar(8), MONTO numeric(15,2)) as
declare variable LEIDOS integer = 0;
declare variable ULTIMO varchar(18) = '';
declare variable ENCO_CONCEPTO varchar(60);
declare variable ENCO_REFER varchar(8);
begin
  DESDE = coalesce(DESDE, '00000000');
  HASTA = coalesce(HASTA, '99999999');
  -- The first headers, in the list's order (date, then identifier), each with its lines of the
  -- third party. The lines are reached through their voucher only: the third party's index
  -- would be read whole again for every header.
  for select first 500 e.ENCO_FECHA, e.TICO_COD, e.PRCO_PREF, e.ENCO_NUMERO, e.ENCO_CONSEC,
             coalesce(e.ENCO_TIPOREF, 0), e.ENCO_CONCEPTO, e.ENCO_REFER
      from COMPROBANTE_ENCABEZADO e
      where e.ENCO_FECHA between :DESDE and :HASTA
      order by e.ENCO_FECHA, e.ENCO_CONSEC
      into :ENCO_FECHA, :TICO_COD, :PRCO_PREF, :ENCO_NUMERO, :ENCO_CONSEC, :ENCO_TIPOREF, :ENCO_CONCEPTO,
           :ENCO_REFER
  do
  begin
    LEIDOS = LEIDOS + 1;
    ULTIMO = ENCO_FECHA || lpad(ENCO_CONSEC, 10, '0');
    if (TIPO is null or TICO_COD = TIPO) then
    begin
      if (NIIF = 'S') then
        for select d.CODE_ITEM, d.CUEN_COD, coalesce(nullif(trim(d.CODE_CONCEPTO), ''), :ENCO_CONCEPTO),
                   coalesce(nullif(trim(d.CODE_REFER), ''), :ENCO_REFER), d.CODE_DEBITO - d.CODE_CREDITO
            from COMPROBANTE_DETALLE_NIIF d
            where d.ENCO_CONSEC = :ENCO_CONSEC and d.TERC_NIT = :NIT
            plan (d order PK_COMPROBANTE_DETALLE_NIIF)
            order by d.ENCO_CONSEC, d.CODE_ITEM
            into :CODE_ITEM, :CUEN_COD, :CONCEPTO, :REF, :MONTO
        do
          suspend;
      else
        for select d.CODE_ITEM, d.CUEN_COD, coalesce(nullif(trim(d.CODE_CONCEPTO), ''), :ENCO_CONCEPTO),
                   coalesce(nullif(trim(d.CODE_REFER), ''), :ENCO_REFER), d.CODE_DEBITO - d.CODE_CREDITO
            from COMPROBANTE_DETALLE d
            where d.ENCO_CONSEC = :ENCO_CONSEC and d.TERC_NIT = :NIT
            plan (d order PK_COMPROBANTE_DETALLE)
            order by d.ENCO_CONSEC, d.CODE_ITEM
            into :CODE_ITEM, :CUEN_COD, :CONCEPTO, :REF, :MONTO
        do
          suspend;
    end
  end
  if (LEIDOS < 500) then
    exit;

  -- The rest: the third party's lines after the last header read, found through its index and
  -- sorted. The dates only filter (written so that no date index is chosen): led by the dates,
  -- the join would read every voucher of the range.
  if (NIIF = 'S') then
    for select e.ENCO_FECHA, e.TICO_COD, e.PRCO_PREF, e.ENCO_NUMERO, e.ENCO_CONSEC,
               coalesce(e.ENCO_TIPOREF, 0), d.CODE_ITEM, d.CUEN_COD,
               coalesce(nullif(trim(d.CODE_CONCEPTO), ''), e.ENCO_CONCEPTO),
               coalesce(nullif(trim(d.CODE_REFER), ''), e.ENCO_REFER), d.CODE_DEBITO - d.CODE_CREDITO
        from COMPROBANTE_DETALLE_NIIF d
        join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC
        where d.TERC_NIT = :NIT and e.ENCO_FECHA || '' <= :HASTA
          and e.ENCO_FECHA || lpad(e.ENCO_CONSEC, 10, '0') > :ULTIMO
          and (:TIPO is null or e.TICO_COD = :TIPO)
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
        where d.TERC_NIT = :NIT and e.ENCO_FECHA || '' <= :HASTA
          and e.ENCO_FECHA || lpad(e.ENCO_CONSEC, 10, '0') > :ULTIMO
          and (:TIPO is null or e.TICO_COD = :TIPO)
        order by e.ENCO_FECHA, e.ENCO_CONSEC, d.CODE_ITEM
        into :ENCO_FECHA, :TICO_COD, :PRCO_PREF, :ENCO_NUMERO, :ENCO_CONSEC, :ENCO_TIPOREF, :CODE_ITEM,
             :CUEN_COD, :CONCEPTO, :REF, :MONTO
    do
      suspend;
end^

set term ; ^
