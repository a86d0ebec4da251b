-- From a saved posting record to the document's voucher, and the list of documents still to
-- post. The caller runs the generation in the transaction that saved the record, after locking
-- the record's row, so a record and its voucher are written together or not at all.

create exception E_CONTABILIZACION 'Error en la generación del comprobante.';

set term ^ ;

-- LIBRO 'L': the document's earlier voucher goes (BORRE_COMPROBANTE) and a new one is made with
-- both books of the record; its number is the first free one at or after the record's, taken
-- while the prefix's row is held, so two workstations posting one prefix queue instead of
-- meeting on one number. LIBRO 'N': only the NIIF lines of the document's voucher are replaced.
-- Returns the voucher's identifier.
create or alter procedure GENERE_COMPROBANTE (IDCNT integer, LIBRO char(1), USUARIO varchar(10))
returns (CONSEC integer) as
  declare variable tipo integer;
  declare variable id integer;
  declare variable fecha char(8);
  declare variable tipocomp char(3);
  declare variable prefcnt varchar(4);
  declare variable numero varchar(8);
  declare variable concepto varchar(60);
  declare variable ref varchar(8);
  declare variable mandante varchar(20);
  declare variable anterior integer;
  declare variable borrado char(1);
  declare variable cuenta varchar(20);
  declare variable niif char(1);
  declare variable otra char(1) = 'S';
  declare variable actual varchar(6);
begin
  select CNTB_TIPOREF, CNTB_IDREF, CNTB_FECHA, CNTB_TIPOCOMP, CNTB_PREFCNT, CNTB_NUMERO, CNTB_CONCEPTO, CNTB_REF,
         nullif(trim(CNTB_MANDANTE), '')
  from CONTABILIZACION where CNTB_ID = :IDCNT
  into :tipo, :id, :fecha, :tipocomp, :prefcnt, :numero, :concepto, :ref, :mandante;
  if (tipo is null) then
    exception E_CONTABILIZACION 'La contabilización ' || :IDCNT || ' no existe.';
  -- Every line's account must accept movements in its chart: the voucher is refused whole.
  for select trim(CNDE_CUENTA), iif(CNDE_ITEM >= 100000, 'S', 'N') from CONTABILIZACION_DET
      where CNTB_ID = :IDCNT and (:LIBRO = 'L' or CNDE_ITEM >= 100000)
      into :cuenta, :niif do
  begin
    select AFECTABLE from CUENTA_AFECTABLE(:cuenta, :niif) into :borrado;
    if (borrado = 'N') then
      exception E_CONTABILIZACION iif(:niif = 'S', 'La cuenta NIIF ', 'La cuenta ') || :cuenta ||
        ' no existe o no acepta movimientos.';
  end
  select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = :tipo and ENCO_IDREF = :id
  into :anterior;

  if (LIBRO = 'N') then
  begin
    if (anterior is null) then
      exception E_CONTABILIZACION 'El documento no tiene comprobante en los libros locales.';
    CONSEC = anterior;
    delete from COMPROBANTE_DETALLE_NIIF where ENCO_CONSEC = :CONSEC;
  end
  else
  begin
    if (anterior is not null) then
      execute procedure BORRE_COMPROBANTE(:anterior, :USUARIO) returning_values :borrado;
    -- The prefix's row is held until the commit: a save ahead of ours commits first (update
    -- conflict) and the row is read again, with its voucher now visible.
    while (otra = 'S') do
    begin
      otra = 'N';
      begin
        actual = null;
        select PREF_NUMERO from PREFIJOS_CONTA where TICO_COD = :tipocomp and PRCO_PREF = :prefcnt
        with lock into :actual;
        when gdscode update_conflict, gdscode deadlock, gdscode lock_conflict do
          otra = 'S';
      end
    end
    if (actual is null) then
      exception E_CONTABILIZACION 'El prefijo ' || coalesce(:prefcnt, '') || ' del tipo ' ||
        coalesce(:tipocomp, '') || ' no existe.';
    select NUMERO from SIGUIENTE_NUMERO_CONTA(:tipocomp, :prefcnt, coalesce(nullif(trim(:numero), ''), :actual))
    into :numero;
    execute procedure CAMBIE_ID_COMPROBA returning_values :CONSEC;
    insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, ENCO_CONCEPTO,
      ENCO_REFER, ENCO_TIPOREF, ENCO_IDREF, ENCO_USUARIO, ENCO_MANDANTE, ENCO_DESCONTABLE)
    values (:CONSEC, :tipocomp, :prefcnt, :numero, :fecha, :concepto, :ref, :tipo, :id,
      coalesce(:USUARIO, current_user), :mandante, 'S');
    insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_CONCEPTO, CODE_REFER, CODE_DEBITO,
      CODE_CREDITO, CODE_BASE, CODE_PORC, TERC_NIT, PROY_COD, CENT_COD, DOCO_VENCE, ARTI_COD, CODE_TIPOAPL,
      CODE_TIPONUE, CONC_COD, CNDE_DOCNUMERO, CNDE_DOCAPLICA)
    select :CONSEC, CNDE_ITEM, CNDE_CUENTA, CNDE_CONC, CNDE_REF, coalesce(CNDE_DEBITOS, 0),
      coalesce(CNDE_CREDITOS, 0), CNDE_BASE, CNDE_PORC, CNDE_TERC, CNDE_PROY, CNDE_CENTRO,
      iif(CNDE_DOCVENCE is null, null, lpad(extract(year from CNDE_DOCVENCE), 4, '0')
        || lpad(extract(month from CNDE_DOCVENCE), 2, '0') || lpad(extract(day from CNDE_DOCVENCE), 2, '0')),
      CNDE_ARTICULO, CNDE_DOCTIPOA, CNDE_DOCTIPON, CNDE_CONCOD, CNDE_DOCNUMERO, CNDE_DOCAPLICAR
    from CONTABILIZACION_DET where CNTB_ID = :IDCNT and CNDE_ITEM < 100000;
  end
  insert into COMPROBANTE_DETALLE_NIIF (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_CONCEPTO, CODE_REFER, CODE_DEBITO,
    CODE_CREDITO, CODE_BASE, CODE_PORC, TERC_NIT, PROY_COD, CENT_COD, DOCO_VENCE, ARTI_COD, CODE_TIPOAPL,
    CODE_TIPONUE, CONC_COD, CNDE_DOCNUMERO, CNDE_DOCAPLICA)
  select :CONSEC, CNDE_ITEM - 100000, CNDE_CUENTA, CNDE_CONC, CNDE_REF, coalesce(CNDE_DEBITOS, 0),
    coalesce(CNDE_CREDITOS, 0), CNDE_BASE, CNDE_PORC, CNDE_TERC, CNDE_PROY, CNDE_CENTRO,
    iif(CNDE_DOCVENCE is null, null, lpad(extract(year from CNDE_DOCVENCE), 4, '0')
      || lpad(extract(month from CNDE_DOCVENCE), 2, '0') || lpad(extract(day from CNDE_DOCVENCE), 2, '0')),
    CNDE_ARTICULO, CNDE_DOCTIPOA, CNDE_DOCTIPON, CNDE_CONCOD, CNDE_DOCNUMERO, CNDE_DOCAPLICAR
  from CONTABILIZACION_DET where CNTB_ID = :IDCNT and CNDE_ITEM > 100000;
  if (LIBRO = 'N') then
    update COMPROBANTE_ENCABEZADO set ENCO_CONTANIIF = 'S' where ENCO_CONSEC = :CONSEC;
  suspend;
end^

create or alter procedure CONTABILIZA_PENDIENTE (IDCNT integer, USUARIO varchar(10) = null) as
  declare variable consec integer;
begin
  select CONSEC from GENERE_COMPROBANTE(:IDCNT, 'L', :USUARIO) into :consec;
end^

create or alter procedure CONTABILIZA_PENDIENTE_NIIF (IDCNT integer, USUARIO varchar(10) = null) as
  declare variable consec integer;
begin
  select CONSEC from GENERE_COMPROBANTE(:IDCNT, 'N', :USUARIO) into :consec;
end^

-- The short name the list shows for a posted type when the modules registered none.
create or alter procedure NOMBRE_DOCUMENTO (TIDO integer) returns (NOMBRE varchar(10)) as
begin
  NOMBRE = case TIDO
    when 11 then 'Entrada'
    when 12 then 'Salida'
    when 13 then 'Traslado'
    when 14 then 'Ajuste'
    when 15 then 'Ensamble'
    when 16 then 'Desensamb.'
    when 20 then 'Prod.ent.'
    when 21 then 'Fact.comp.'
    when 22 then 'Rem.prov.'
    when 24 then 'Dev.comp.'
    when 28 then 'Prod.sal.'
    when 29 then 'Prod.dev.'
    when 31 then 'Factura'
    when 32 then 'Rem.clie.'
    when 33 then 'Dev.venta'
    when 41 then 'N.DB.clie.'
    when 42 then 'N.CR.clie.'
    when 43 then 'Aplic.cli.'
    when 51 then 'N.DB.prov.'
    when 52 then 'N.CR.prov.'
    when 53 then 'Aplic.prv.'
    when 61 then 'Recibo'
    when 62 then 'Egreso'
    when 64 then 'Consig.tj.'
    when 66 then 'Tras.caja'
    when 71 then 'Consig.'
    when 74 then 'N.DB.banco'
    when 75 then 'N.CR.banco'
    when 76 then 'Trasl.cta.'
    when 77 then 'Dev.cheque'
    when 92 then 'Nomina'
    else cast(TIDO as varchar(10)) end;
  suspend;
end^

-- The month's documents still to post: for the statutory books those without voucher, for the
-- NIIF books those whose voucher has no NIIF line (or that have none); cash invoices and cash
-- receipts only with CONTADO 'S'; never an annulled one. Dates "yyyy/mm/dd".
create or alter procedure DOCUMENTOS_SIN_CONTABILIZAR (DESDE varchar(10), HASTA varchar(10), CONTADO char(1),
  NIIF char(1))
returns (TIPO varchar(10), PREFIJO varchar(4), NUMERO varchar(8), FECHA date, CONCEPTO varchar(60), ID integer,
  TIDO integer, CTABCO integer) as
  declare variable inicio date;
  declare variable fin date;
  declare variable contado_doc char(1);
begin
  inicio = cast(replace(DESDE, '/', '-') as date);
  fin = cast(replace(HASTA, '/', '-') as date);
  for select d.TIDO, d.ID, d.PREFIJO, d.NUMERO, d.FECHA, d.CONCEPTO, d.CTABCO, d.CONTADO
      from DOCUMENTOS_MODULOS d
      where d.FECHA between :inicio and :fin and d.ANULADO <> 'S'
      order by d.FECHA, d.TIDO, d.PREFIJO, d.NUMERO
      into :TIDO, :ID, :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :CTABCO, :contado_doc do
  begin
    if ((CONTADO = 'S' or contado_doc <> 'S')
        and ((NIIF <> 'S' and not exists (select 1 from COMPROBANTE_ENCABEZADO e
                                          where e.ENCO_TIPOREF = :TIDO and e.ENCO_IDREF = :ID))
          or (NIIF = 'S' and not exists (select 1 from COMPROBANTE_ENCABEZADO e
                                         join COMPROBANTE_DETALLE_NIIF n on n.ENCO_CONSEC = e.ENCO_CONSEC
                                         where e.ENCO_TIPOREF = :TIDO and e.ENCO_IDREF = :ID)))) then
    begin
      TIPO = null;
      select substring(TIDO_NOMCORTO from 1 for 10) from TIPO_DOCUMENTO where TIDO_COD = :TIDO into :TIPO;
      if (coalesce(trim(TIPO), '') = '') then
        select NOMBRE from NOMBRE_DOCUMENTO(:TIDO) into :TIPO;
      suspend;
    end
  end
end^

set term ; ^
