-- The print data of a voucher: one row per line of one book, in line order, the header's values
-- repeated on every row. FTO is the voucher type's "own format" flag. A voucher without lines in
-- that book gives one row of header values, so its header still prints. NOMARTIC stays empty
-- until the article and asset registers exist; their migrations extend these procedures.

set term ^ ;

create or alter procedure IMPR_COMPROBANTE (ID integer)
returns (TIPO char(3), PREF varchar(4), NUMERO varchar(8), FECHA char(8), CONCEPTO varchar(60),
         REFER varchar(8), OBS blob sub_type 1, NOMTIPO varchar(60), NITENC varchar(20), NOMENC varchar(60),
         MONTO numeric(15,2), FTO char(1), ITEM integer, CUENTA varchar(20), NOMCUENTA varchar(120),
         NIT varchar(20), NOMTERCERO varchar(60), PROYECTO varchar(4), CENTRO varchar(4), NOMPROY varchar(60),
         NOMCENT varchar(60), ITCONCEPTO varchar(60), ITREFER varchar(8), ARTICULO varchar(15),
         NOMARTIC varchar(120), DEBITO numeric(15,2), CREDITO numeric(15,2), BASE numeric(15,2),
         PORC numeric(15,4), NUMDOC varchar(10), NUMAPLICA varchar(10), VENCE char(8), TIPODOC varchar(20),
         TIPODOCAP varchar(20)) as
  declare variable lineas integer = 0;
begin
  for select e.TICO_COD, e.PRCO_PREF, e.ENCO_NUMERO, e.ENCO_FECHA, e.ENCO_CONCEPTO, e.ENCO_REFER, e.ENCO_OBS,
             t.TICO_NOM, e.TERC_NIT, coalesce(nullif(trim(e.ENCO_NOMTERC), ''), te.TERC_NOM),
             coalesce(e.ENCO_MONTO, 0), coalesce(t.TICO_FORMATO, 'N')
      from COMPROBANTE_ENCABEZADO e
      left join TIPO_COMPROBANTE t on t.TICO_COD = e.TICO_COD
      left join TERCEROS te on te.TERC_NIT = e.TERC_NIT
      where e.ENCO_CONSEC = :ID
      into :TIPO, :PREF, :NUMERO, :FECHA, :CONCEPTO, :REFER, :OBS, :NOMTIPO, :NITENC, :NOMENC, :MONTO, :FTO
  do
  begin
    for select d.CODE_ITEM, d.CUEN_COD, c.CUEN_NOM, d.TERC_NIT, tr.TERC_NOM, d.PROY_COD, d.CENT_COD,
               p.PROY_NOM, ce.CENT_NOM, d.CODE_CONCEPTO, d.CODE_REFER, d.ARTI_COD, '', d.CODE_DEBITO,
               d.CODE_CREDITO, coalesce(d.CODE_BASE, 0), coalesce(d.CODE_PORC, 0), d.CNDE_DOCNUMERO,
               d.CNDE_DOCAPLICA, d.DOCO_VENCE, tn.TIDO_NOMCORTO, ta.TIDO_NOMCORTO
        from COMPROBANTE_DETALLE d
        left join CUENTAS c on c.CUEN_COD = d.CUEN_COD
        left join TERCEROS tr on tr.TERC_NIT = d.TERC_NIT
        left join PROYECTOS p on p.PROY_COD = d.PROY_COD
        left join CENTROS ce on ce.PROY_COD = d.PROY_COD and ce.CENT_COD = d.CENT_COD
        left join TIPO_DOCUMENTO tn on tn.TIDO_COD = d.CODE_TIPONUE
        left join TIPO_DOCUMENTO ta on ta.TIDO_COD = d.CODE_TIPOAPL
        where d.ENCO_CONSEC = :ID
        order by d.CODE_ITEM
        into :ITEM, :CUENTA, :NOMCUENTA, :NIT, :NOMTERCERO, :PROYECTO, :CENTRO, :NOMPROY, :NOMCENT,
             :ITCONCEPTO, :ITREFER, :ARTICULO, :NOMARTIC, :DEBITO, :CREDITO, :BASE, :PORC, :NUMDOC,
             :NUMAPLICA, :VENCE, :TIPODOC, :TIPODOCAP
    do
    begin
      lineas = lineas + 1;
      suspend;
    end
    if (lineas = 0) then
    begin
      DEBITO = 0;
      CREDITO = 0;
      BASE = 0;
      PORC = 0;
      suspend;
    end
  end
end^

create or alter procedure IMPR_COMPROBANTE_NIIF (ID integer)
returns (TIPO char(3), PREF varchar(4), NUMERO varchar(8), FECHA char(8), CONCEPTO varchar(60),
         REFER varchar(8), OBS blob sub_type 1, NOMTIPO varchar(60), NITENC varchar(20), NOMENC varchar(60),
         MONTO numeric(15,2), FTO char(1), ITEM integer, CUENTA varchar(20), NOMCUENTA varchar(120),
         NIT varchar(20), NOMTERCERO varchar(60), PROYECTO varchar(4), CENTRO varchar(4), NOMPROY varchar(60),
         NOMCENT varchar(60), ITCONCEPTO varchar(60), ITREFER varchar(8), ARTICULO varchar(15),
         NOMARTIC varchar(120), DEBITO numeric(15,2), CREDITO numeric(15,2), BASE numeric(15,2),
         PORC numeric(15,4), NUMDOC varchar(10), NUMAPLICA varchar(10), VENCE char(8), TIPODOC varchar(20),
         TIPODOCAP varchar(20)) as
  declare variable lineas integer = 0;
begin
  for select e.TICO_COD, e.PRCO_PREF, e.ENCO_NUMERO, e.ENCO_FECHA, e.ENCO_CONCEPTO, e.ENCO_REFER, e.ENCO_OBS,
             t.TICO_NOM, e.TERC_NIT, coalesce(nullif(trim(e.ENCO_NOMTERC), ''), te.TERC_NOM),
             coalesce(e.ENCO_MONTO, 0), coalesce(t.TICO_FORMATO, 'N')
      from COMPROBANTE_ENCABEZADO e
      left join TIPO_COMPROBANTE t on t.TICO_COD = e.TICO_COD
      left join TERCEROS te on te.TERC_NIT = e.TERC_NIT
      where e.ENCO_CONSEC = :ID
      into :TIPO, :PREF, :NUMERO, :FECHA, :CONCEPTO, :REFER, :OBS, :NOMTIPO, :NITENC, :NOMENC, :MONTO, :FTO
  do
  begin
    for select d.CODE_ITEM, d.CUEN_COD, c.CUEN_NOM, d.TERC_NIT, tr.TERC_NOM, d.PROY_COD, d.CENT_COD,
               p.PROY_NOM, ce.CENT_NOM, d.CODE_CONCEPTO, d.CODE_REFER, d.ARTI_COD, '', d.CODE_DEBITO,
               d.CODE_CREDITO, coalesce(d.CODE_BASE, 0), coalesce(d.CODE_PORC, 0), d.CNDE_DOCNUMERO,
               d.CNDE_DOCAPLICA, d.DOCO_VENCE, tn.TIDO_NOMCORTO, ta.TIDO_NOMCORTO
        from COMPROBANTE_DETALLE_NIIF d
        left join CUENTAS_NIIF c on c.CUEN_COD = d.CUEN_COD
        left join TERCEROS tr on tr.TERC_NIT = d.TERC_NIT
        left join PROYECTOS p on p.PROY_COD = d.PROY_COD
        left join CENTROS ce on ce.PROY_COD = d.PROY_COD and ce.CENT_COD = d.CENT_COD
        left join TIPO_DOCUMENTO tn on tn.TIDO_COD = d.CODE_TIPONUE
        left join TIPO_DOCUMENTO ta on ta.TIDO_COD = d.CODE_TIPOAPL
        where d.ENCO_CONSEC = :ID
        order by d.CODE_ITEM
        into :ITEM, :CUENTA, :NOMCUENTA, :NIT, :NOMTERCERO, :PROYECTO, :CENTRO, :NOMPROY, :NOMCENT,
             :ITCONCEPTO, :ITREFER, :ARTICULO, :NOMARTIC, :DEBITO, :CREDITO, :BASE, :PORC, :NUMDOC,
             :NUMAPLICA, :VENCE, :TIPODOC, :TIPODOCAP
    do
    begin
      lineas = lineas + 1;
      suspend;
    end
    if (lineas = 0) then
    begin
      DEBITO = 0;
      CREDITO = 0;
      BASE = 0;
      PORC = 0;
      suspend;
    end
  end
end^

set term ; ^
