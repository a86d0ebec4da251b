-- The ledgers' reading: one rule for a balance at a date, and one reader of an account's lines.
--
-- A balance at a date is the stored balances before that date's month (SALDO_LLAVE_LIBRO, the rule
-- of SALDO_CUENTA_LIBRO: result accounts from the first period of the year, balance-sheet accounts
-- with every earlier year and the opening balances from the configured start) plus that month's
-- lines dated before it, read through the lines' date indexes: never a sum over the history. A
-- key is an account (or a summary code above it), optionally with a third party and a project and
-- centre; a null part means any, a third party '' means lines without one, a project '*' the
-- lines with any centre.
--
-- A code is inside a range when from <= code <= to, or when it starts with "to" (the rebuild's
-- rule, so a summary account as "to" takes its sub-accounts). A project or centre range left empty
-- ("" or "0" as from and "", "zz" or "ZZ" as to, as the range forms send it) filters nothing: the
-- lines without a centre stay.

-- The openings of the blocks of the account a ledger is at: (third party, project, centre), ''
-- for none. Filled account by account.
create global temporary table AUXILIAR_BLOQUES (
  TERC_NIT varchar(20)   not null,
  PROY_COD varchar(4)    not null,
  CENT_COD varchar(4)    not null,
  SALDO    numeric(18,2) not null
) on commit delete rows;
create index AUXILIAR_BLOQUES_LLAVE on AUXILIAR_BLOQUES (TERC_NIT, PROY_COD, CENT_COD);

set term ^ ;

-- 'S' when a range of project or centre codes is the range forms' "everything".
create or alter function RANGO_COMPLETO (DESDE varchar(20), HASTA varchar(20)) returns char(1) as
begin
  DESDE = trim(coalesce(DESDE, ''));
  HASTA = upper(trim(coalesce(HASTA, '')));
  return iif(DESDE in ('', '0') and HASTA in ('', 'ZZ', 'ZZZZ'), 'S', 'N');
end^

-- Whether a code is inside a range (see above); a null code is in no range.
create or alter function EN_RANGO (CODIGO varchar(20), DESDE varchar(20), HASTA varchar(20)) returns char(1) as
begin
  if (CODIGO is null) then
    return 'N';
  return iif(CODIGO >= coalesce(DESDE, '') and (CODIGO <= coalesce(HASTA, '') or CODIGO starting with coalesce(HASTA, '')),
             'S', 'N');
end^

-- The stored balance of a key at a period: before it (ANTES = 'S') or at its end.
create or alter procedure SALDO_LLAVE_LIBRO (LIBRO char(1), CUENTA varchar(20), NIT varchar(20), PROYECTO varchar(4),
                                            CENTRO varchar(4), ANO smallint, PERIODO smallint, ANTES char(1))
returns (SALDO numeric(18,2)) as
  declare variable hasta smallint;
  declare variable desde_ano smallint = -32768;
  declare variable inicial numeric(18,2) = 0;
  declare variable aplica char(1);
begin
  CUENTA = trim(coalesce(CUENTA, ''));
  -- What this transaction changed counts too.
  execute procedure APLIQUE_SALDOS_PENDIENTES;
  if (CUENTA = '' or ANO is null or PERIODO is null) then
    exit;
  hasta = iif(ANTES = 'S', PERIODO - 1, PERIODO);
  if (substring(CUENTA from 1 for 1) between '4' and '7') then
    desde_ano = ANO;
  -- Each read goes through the key's own index (book, account, ...): the indexes by period or
  -- by centre alone would read every account's rows (the "+ 0" and "|| ''" keep them out).
  if (PROYECTO = '*') then
    select coalesce(sum(SMCE_DEBITO - SMCE_CREDITO), 0) from SALDOS_MES_CENTRO
    where SMCE_LIBRO = :LIBRO and CUEN_COD starting with :CUENTA and (:NIT is null or TERC_NIT = :NIT)
      and SMCE_ANO + 0 >= :desde_ano and (SMCE_ANO < :ANO or (SMCE_ANO = :ANO and SMCE_PERIODO <= :hasta))
    into :SALDO;
  else if (PROYECTO is not null) then
    select coalesce(sum(SMCE_DEBITO - SMCE_CREDITO), 0) from SALDOS_MES_CENTRO
    where SMCE_LIBRO = :LIBRO and CUEN_COD starting with :CUENTA and PROY_COD || '' = :PROYECTO
      and CENT_COD || '' = :CENTRO and (:NIT is null or TERC_NIT = :NIT)
      and SMCE_ANO + 0 >= :desde_ano and (SMCE_ANO < :ANO or (SMCE_ANO = :ANO and SMCE_PERIODO <= :hasta))
    into :SALDO;
  else if (NIT is not null) then
    select coalesce(sum(SMTE_DEBITO - SMTE_CREDITO), 0) from SALDOS_MES_TERCERO
    where SMTE_LIBRO = :LIBRO and CUEN_COD starting with :CUENTA and TERC_NIT = :NIT
      and SMTE_ANO + 0 >= :desde_ano and (SMTE_ANO < :ANO or (SMTE_ANO = :ANO and SMTE_PERIODO <= :hasta))
    into :SALDO;
  else
    select coalesce(sum(SMCU_DEBITO - SMCU_CREDITO), 0) from SALDOS_MES_CUENTA
    where SMCU_LIBRO = :LIBRO and CUEN_COD starting with :CUENTA
      and SMCU_ANO + 0 >= :desde_ano and (SMCU_ANO < :ANO or (SMCU_ANO = :ANO and SMCU_PERIODO <= :hasta))
    into :SALDO;
  select APLICA from SALDO_INICIAL_APLICA(:LIBRO, :CUENTA, :ANO, :PERIODO) into :aplica;
  if (aplica = 'S') then
  begin
    if (LIBRO = 'N') then
      select coalesce(sum(SAIN_DEBITO - SAIN_CREDITO), 0) from SALDOS_INICIALES_NIIF
      where CUEN_COD starting with :CUENTA and (:NIT is null or coalesce(TERC_NIT, '') = :NIT)
        and (:PROYECTO is null or (PROY_COD = :PROYECTO and CENT_COD = :CENTRO)
             or (:PROYECTO = '*' and PROY_COD is not null and CENT_COD is not null))
      into :inicial;
    else
      select coalesce(sum(SAIN_DEBITO - SAIN_CREDITO), 0) from SALDOS_INICIALES
      where CUEN_COD starting with :CUENTA and (:NIT is null or coalesce(TERC_NIT, '') = :NIT)
        and (:PROYECTO is null or (PROY_COD = :PROYECTO and CENT_COD = :CENTRO)
             or (:PROYECTO = '*' and PROY_COD is not null and CENT_COD is not null))
      into :inicial;
  end
  SALDO = SALDO + inicial;
  suspend;
end^

-- The look-ups of the voucher screens keep their names and answers, over the one rule.
create or alter procedure SALDO_CUENTA_LIBRO (LIBRO char(1), CUENTA varchar(20), ANO smallint, PERIODO smallint,
                                             ANTES char(1))
returns (SALDO numeric(18,2)) as
begin
  for select SALDO from SALDO_LLAVE_LIBRO(:LIBRO, :CUENTA, null, null, null, :ANO, :PERIODO, :ANTES) into :SALDO do
    suspend;
end^

create or alter procedure SALDO_TERCERO_LIBRO (LIBRO char(1), CUENTA varchar(20), NIT varchar(20), ANO smallint,
                                              PERIODO smallint, ANTES char(1))
returns (SALDO numeric(18,2)) as
begin
  NIT = trim(coalesce(NIT, ''));
  if (NIT = '') then
  begin
    execute procedure APLIQUE_SALDOS_PENDIENTES;
    exit;
  end
  for select SALDO from SALDO_LLAVE_LIBRO(:LIBRO, :CUENTA, :NIT, null, null, :ANO, :PERIODO, :ANTES) into :SALDO do
    suspend;
end^

create or alter procedure SALDO_CENTRO_LIBRO (LIBRO char(1), CUENTA varchar(20), PROYECTO varchar(4),
                                             CENTRO varchar(4), ANO smallint, PERIODO smallint, ANTES char(1))
returns (SALDO numeric(18,2)) as
begin
  PROYECTO = trim(coalesce(PROYECTO, ''));
  CENTRO = trim(coalesce(CENTRO, ''));
  if (PROYECTO = '' or CENTRO = '') then
  begin
    execute procedure APLIQUE_SALDOS_PENDIENTES;
    exit;
  end
  for select SALDO from SALDO_LLAVE_LIBRO(:LIBRO, :CUENTA, null, :PROYECTO, :CENTRO, :ANO, :PERIODO, :ANTES)
      into :SALDO do
    suspend;
end^


-- One posted account's lines dated from DESDE to HASTA (yyyymmdd, both included) of one book, with
-- their voucher's data and the names they show, in no particular order: each key reads its own
-- index of the lines (account, third party, project and centre, article, each with the date).
create or alter procedure LINEAS_LIBRO (LIBRO char(1), CUENTA varchar(20), NIT varchar(20), PROYECTO varchar(4),
                                       CENTRO varchar(4), ARTICULO varchar(15), DESDE char(8), HASTA char(8))
returns (ENCO_CONSEC integer, CODE_ITEM integer, CUEN_COD varchar(20), FECHA char(8), TICO_COD char(3),
         PRCO_PREF varchar(4), ENCO_NUMERO varchar(8), CONCEPTO varchar(60), REF varchar(8), BASE numeric(15,2),
         PORC numeric(15,4), DEBITO numeric(15,2), CREDITO numeric(15,2), TERC_NIT varchar(20), DV char(1),
         TIPOID char(1), NOMTERCERO varchar(60), CIUDAD varchar(60), PROY_COD varchar(4), CENT_COD varchar(4),
         ARTI_COD varchar(15), CONC_COD varchar(4), NOMCATEG varchar(60), TIPOREF integer, IDREF integer,
         MANDANTE varchar(20), NOMMANDANTE varchar(60)) as
begin
  if (LIBRO = 'N') then
  begin
    if (ARTICULO is not null) then
      for select d.ENCO_CONSEC, d.CODE_ITEM, d.CUEN_COD, d.CODE_FECHA, e.TICO_COD, e.PRCO_PREF, e.ENCO_NUMERO,
                 coalesce(nullif(trim(d.CODE_CONCEPTO), ''), e.ENCO_CONCEPTO),
                 coalesce(nullif(trim(d.CODE_REFER), ''), e.ENCO_REFER), d.CODE_BASE, d.CODE_PORC, d.CODE_DEBITO,
                 d.CODE_CREDITO, d.TERC_NIT, t.TERC_DV, t.TERC_TIPOID, t.TERC_NOM, coalesce(ci.CIUD_NOM, t.TERC_CIU),
                 d.PROY_COD, d.CENT_COD, d.ARTI_COD, d.CONC_COD, k.CONC_NOMBRE, coalesce(e.ENCO_TIPOREF, 0),
                 e.ENCO_IDREF, e.ENCO_MANDANTE, m.TERC_NOM
          from COMPROBANTE_DETALLE_NIIF d
          join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC
          left join TERCEROS t on t.TERC_NIT = d.TERC_NIT
          left join CIUDADES ci on ci.CIUD_COD = t.CIUD_COD
          left join CONCEPTO_CONTABLE k on k.CONC_COD = d.CONC_COD
          left join TERCEROS m on m.TERC_NIT = e.ENCO_MANDANTE
          where d.CUEN_COD = :CUENTA and d.ARTI_COD = :ARTICULO
            and (:NIT is null or d.TERC_NIT is not distinct from nullif(:NIT, ''))
            and (:PROYECTO is null or (d.PROY_COD = :PROYECTO and d.CENT_COD = :CENTRO))
            and d.CODE_FECHA between :DESDE and :HASTA
          into :ENCO_CONSEC, :CODE_ITEM, :CUEN_COD, :FECHA, :TICO_COD, :PRCO_PREF, :ENCO_NUMERO, :CONCEPTO, :REF,
               :BASE, :PORC, :DEBITO, :CREDITO, :TERC_NIT, :DV, :TIPOID, :NOMTERCERO, :CIUDAD, :PROY_COD,
               :CENT_COD, :ARTI_COD, :CONC_COD, :NOMCATEG, :TIPOREF, :IDREF, :MANDANTE, :NOMMANDANTE
      do
        suspend;
    else if (PROYECTO is not null and PROYECTO <> '*') then
      for select d.ENCO_CONSEC, d.CODE_ITEM, d.CUEN_COD, d.CODE_FECHA, e.TICO_COD, e.PRCO_PREF, e.ENCO_NUMERO,
                 coalesce(nullif(trim(d.CODE_CONCEPTO), ''), e.ENCO_CONCEPTO),
                 coalesce(nullif(trim(d.CODE_REFER), ''), e.ENCO_REFER), d.CODE_BASE, d.CODE_PORC, d.CODE_DEBITO,
                 d.CODE_CREDITO, d.TERC_NIT, t.TERC_DV, t.TERC_TIPOID, t.TERC_NOM, coalesce(ci.CIUD_NOM, t.TERC_CIU),
                 d.PROY_COD, d.CENT_COD, d.ARTI_COD, d.CONC_COD, k.CONC_NOMBRE, coalesce(e.ENCO_TIPOREF, 0),
                 e.ENCO_IDREF, e.ENCO_MANDANTE, m.TERC_NOM
          from COMPROBANTE_DETALLE_NIIF d
          join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC
          left join TERCEROS t on t.TERC_NIT = d.TERC_NIT
          left join CIUDADES ci on ci.CIUD_COD = t.CIUD_COD
          left join CONCEPTO_CONTABLE k on k.CONC_COD = d.CONC_COD
          left join TERCEROS m on m.TERC_NIT = e.ENCO_MANDANTE
          where d.CUEN_COD = :CUENTA and d.PROY_COD = :PROYECTO and d.CENT_COD = :CENTRO
            and (:NIT is null or d.TERC_NIT is not distinct from nullif(:NIT, ''))
            and d.CODE_FECHA between :DESDE and :HASTA
          into :ENCO_CONSEC, :CODE_ITEM, :CUEN_COD, :FECHA, :TICO_COD, :PRCO_PREF, :ENCO_NUMERO, :CONCEPTO, :REF,
               :BASE, :PORC, :DEBITO, :CREDITO, :TERC_NIT, :DV, :TIPOID, :NOMTERCERO, :CIUDAD, :PROY_COD,
               :CENT_COD, :ARTI_COD, :CONC_COD, :NOMCATEG, :TIPOREF, :IDREF, :MANDANTE, :NOMMANDANTE
      do
        suspend;
    else if (NIT is not null and NIT <> '') then
      for select d.ENCO_CONSEC, d.CODE_ITEM, d.CUEN_COD, d.CODE_FECHA, e.TICO_COD, e.PRCO_PREF, e.ENCO_NUMERO,
                 coalesce(nullif(trim(d.CODE_CONCEPTO), ''), e.ENCO_CONCEPTO),
                 coalesce(nullif(trim(d.CODE_REFER), ''), e.ENCO_REFER), d.CODE_BASE, d.CODE_PORC, d.CODE_DEBITO,
                 d.CODE_CREDITO, d.TERC_NIT, t.TERC_DV, t.TERC_TIPOID, t.TERC_NOM, coalesce(ci.CIUD_NOM, t.TERC_CIU),
                 d.PROY_COD, d.CENT_COD, d.ARTI_COD, d.CONC_COD, k.CONC_NOMBRE, coalesce(e.ENCO_TIPOREF, 0),
                 e.ENCO_IDREF, e.ENCO_MANDANTE, m.TERC_NOM
          from COMPROBANTE_DETALLE_NIIF d
          join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC
          left join TERCEROS t on t.TERC_NIT = d.TERC_NIT
          left join CIUDADES ci on ci.CIUD_COD = t.CIUD_COD
          left join CONCEPTO_CONTABLE k on k.CONC_COD = d.CONC_COD
          left join TERCEROS m on m.TERC_NIT = e.ENCO_MANDANTE
          where d.CUEN_COD = :CUENTA and d.TERC_NIT = :NIT
            and (:PROYECTO is null or (d.PROY_COD is not null and d.CENT_COD is not null))
            and d.CODE_FECHA between :DESDE and :HASTA
          into :ENCO_CONSEC, :CODE_ITEM, :CUEN_COD, :FECHA, :TICO_COD, :PRCO_PREF, :ENCO_NUMERO, :CONCEPTO, :REF,
               :BASE, :PORC, :DEBITO, :CREDITO, :TERC_NIT, :DV, :TIPOID, :NOMTERCERO, :CIUDAD, :PROY_COD,
               :CENT_COD, :ARTI_COD, :CONC_COD, :NOMCATEG, :TIPOREF, :IDREF, :MANDANTE, :NOMMANDANTE
      do
        suspend;
    else
      for select d.ENCO_CONSEC, d.CODE_ITEM, d.CUEN_COD, d.CODE_FECHA, e.TICO_COD, e.PRCO_PREF, e.ENCO_NUMERO,
                 coalesce(nullif(trim(d.CODE_CONCEPTO), ''), e.ENCO_CONCEPTO),
                 coalesce(nullif(trim(d.CODE_REFER), ''), e.ENCO_REFER), d.CODE_BASE, d.CODE_PORC, d.CODE_DEBITO,
                 d.CODE_CREDITO, d.TERC_NIT, t.TERC_DV, t.TERC_TIPOID, t.TERC_NOM, coalesce(ci.CIUD_NOM, t.TERC_CIU),
                 d.PROY_COD, d.CENT_COD, d.ARTI_COD, d.CONC_COD, k.CONC_NOMBRE, coalesce(e.ENCO_TIPOREF, 0),
                 e.ENCO_IDREF, e.ENCO_MANDANTE, m.TERC_NOM
          from COMPROBANTE_DETALLE_NIIF d
          join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC
          left join TERCEROS t on t.TERC_NIT = d.TERC_NIT
          left join CIUDADES ci on ci.CIUD_COD = t.CIUD_COD
          left join CONCEPTO_CONTABLE k on k.CONC_COD = d.CONC_COD
          left join TERCEROS m on m.TERC_NIT = e.ENCO_MANDANTE
          where d.CUEN_COD = :CUENTA and (:NIT is null or d.TERC_NIT is null)
            and (:PROYECTO is null or (d.PROY_COD is not null and d.CENT_COD is not null))
            and d.CODE_FECHA between :DESDE and :HASTA
          into :ENCO_CONSEC, :CODE_ITEM, :CUEN_COD, :FECHA, :TICO_COD, :PRCO_PREF, :ENCO_NUMERO, :CONCEPTO, :REF,
               :BASE, :PORC, :DEBITO, :CREDITO, :TERC_NIT, :DV, :TIPOID, :NOMTERCERO, :CIUDAD, :PROY_COD,
               :CENT_COD, :ARTI_COD, :CONC_COD, :NOMCATEG, :TIPOREF, :IDREF, :MANDANTE, :NOMMANDANTE
      do
        suspend;
  end
  else 
  begin
    if (ARTICULO is not null) then
      for select d.ENCO_CONSEC, d.CODE_ITEM, d.CUEN_COD, d.CODE_FECHA, e.TICO_COD, e.PRCO_PREF, e.ENCO_NUMERO,
                 coalesce(nullif(trim(d.CODE_CONCEPTO), ''), e.ENCO_CONCEPTO),
                 coalesce(nullif(trim(d.CODE_REFER), ''), e.ENCO_REFER), d.CODE_BASE, d.CODE_PORC, d.CODE_DEBITO,
                 d.CODE_CREDITO, d.TERC_NIT, t.TERC_DV, t.TERC_TIPOID, t.TERC_NOM, coalesce(ci.CIUD_NOM, t.TERC_CIU),
                 d.PROY_COD, d.CENT_COD, d.ARTI_COD, d.CONC_COD, k.CONC_NOMBRE, coalesce(e.ENCO_TIPOREF, 0),
                 e.ENCO_IDREF, e.ENCO_MANDANTE, m.TERC_NOM
          from COMPROBANTE_DETALLE d
          join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC
          left join TERCEROS t on t.TERC_NIT = d.TERC_NIT
          left join CIUDADES ci on ci.CIUD_COD = t.CIUD_COD
          left join CONCEPTO_CONTABLE k on k.CONC_COD = d.CONC_COD
          left join TERCEROS m on m.TERC_NIT = e.ENCO_MANDANTE
          where d.CUEN_COD = :CUENTA and d.ARTI_COD = :ARTICULO
            and (:NIT is null or d.TERC_NIT is not distinct from nullif(:NIT, ''))
            and (:PROYECTO is null or (d.PROY_COD = :PROYECTO and d.CENT_COD = :CENTRO))
            and d.CODE_FECHA between :DESDE and :HASTA
          into :ENCO_CONSEC, :CODE_ITEM, :CUEN_COD, :FECHA, :TICO_COD, :PRCO_PREF, :ENCO_NUMERO, :CONCEPTO, :REF,
               :BASE, :PORC, :DEBITO, :CREDITO, :TERC_NIT, :DV, :TIPOID, :NOMTERCERO, :CIUDAD, :PROY_COD,
               :CENT_COD, :ARTI_COD, :CONC_COD, :NOMCATEG, :TIPOREF, :IDREF, :MANDANTE, :NOMMANDANTE
      do
        suspend;
    else if (PROYECTO is not null and PROYECTO <> '*') then
      for select d.ENCO_CONSEC, d.CODE_ITEM, d.CUEN_COD, d.CODE_FECHA, e.TICO_COD, e.PRCO_PREF, e.ENCO_NUMERO,
                 coalesce(nullif(trim(d.CODE_CONCEPTO), ''), e.ENCO_CONCEPTO),
                 coalesce(nullif(trim(d.CODE_REFER), ''), e.ENCO_REFER), d.CODE_BASE, d.CODE_PORC, d.CODE_DEBITO,
                 d.CODE_CREDITO, d.TERC_NIT, t.TERC_DV, t.TERC_TIPOID, t.TERC_NOM, coalesce(ci.CIUD_NOM, t.TERC_CIU),
                 d.PROY_COD, d.CENT_COD, d.ARTI_COD, d.CONC_COD, k.CONC_NOMBRE, coalesce(e.ENCO_TIPOREF, 0),
                 e.ENCO_IDREF, e.ENCO_MANDANTE, m.TERC_NOM
          from COMPROBANTE_DETALLE d
          join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC
          left join TERCEROS t on t.TERC_NIT = d.TERC_NIT
          left join CIUDADES ci on ci.CIUD_COD = t.CIUD_COD
          left join CONCEPTO_CONTABLE k on k.CONC_COD = d.CONC_COD
          left join TERCEROS m on m.TERC_NIT = e.ENCO_MANDANTE
          where d.CUEN_COD = :CUENTA and d.PROY_COD = :PROYECTO and d.CENT_COD = :CENTRO
            and (:NIT is null or d.TERC_NIT is not distinct from nullif(:NIT, ''))
            and d.CODE_FECHA between :DESDE and :HASTA
          into :ENCO_CONSEC, :CODE_ITEM, :CUEN_COD, :FECHA, :TICO_COD, :PRCO_PREF, :ENCO_NUMERO, :CONCEPTO, :REF,
               :BASE, :PORC, :DEBITO, :CREDITO, :TERC_NIT, :DV, :TIPOID, :NOMTERCERO, :CIUDAD, :PROY_COD,
               :CENT_COD, :ARTI_COD, :CONC_COD, :NOMCATEG, :TIPOREF, :IDREF, :MANDANTE, :NOMMANDANTE
      do
        suspend;
    else if (NIT is not null and NIT <> '') then
      for select d.ENCO_CONSEC, d.CODE_ITEM, d.CUEN_COD, d.CODE_FECHA, e.TICO_COD, e.PRCO_PREF, e.ENCO_NUMERO,
                 coalesce(nullif(trim(d.CODE_CONCEPTO), ''), e.ENCO_CONCEPTO),
                 coalesce(nullif(trim(d.CODE_REFER), ''), e.ENCO_REFER), d.CODE_BASE, d.CODE_PORC, d.CODE_DEBITO,
                 d.CODE_CREDITO, d.TERC_NIT, t.TERC_DV, t.TERC_TIPOID, t.TERC_NOM, coalesce(ci.CIUD_NOM, t.TERC_CIU),
                 d.PROY_COD, d.CENT_COD, d.ARTI_COD, d.CONC_COD, k.CONC_NOMBRE, coalesce(e.ENCO_TIPOREF, 0),
                 e.ENCO_IDREF, e.ENCO_MANDANTE, m.TERC_NOM
          from COMPROBANTE_DETALLE d
          join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC
          left join TERCEROS t on t.TERC_NIT = d.TERC_NIT
          left join CIUDADES ci on ci.CIUD_COD = t.CIUD_COD
          left join CONCEPTO_CONTABLE k on k.CONC_COD = d.CONC_COD
          left join TERCEROS m on m.TERC_NIT = e.ENCO_MANDANTE
          where d.CUEN_COD = :CUENTA and d.TERC_NIT = :NIT
            and (:PROYECTO is null or (d.PROY_COD is not null and d.CENT_COD is not null))
            and d.CODE_FECHA between :DESDE and :HASTA
          into :ENCO_CONSEC, :CODE_ITEM, :CUEN_COD, :FECHA, :TICO_COD, :PRCO_PREF, :ENCO_NUMERO, :CONCEPTO, :REF,
               :BASE, :PORC, :DEBITO, :CREDITO, :TERC_NIT, :DV, :TIPOID, :NOMTERCERO, :CIUDAD, :PROY_COD,
               :CENT_COD, :ARTI_COD, :CONC_COD, :NOMCATEG, :TIPOREF, :IDREF, :MANDANTE, :NOMMANDANTE
      do
        suspend;
    else
      for select d.ENCO_CONSEC, d.CODE_ITEM, d.CUEN_COD, d.CODE_FECHA, e.TICO_COD, e.PRCO_PREF, e.ENCO_NUMERO,
                 coalesce(nullif(trim(d.CODE_CONCEPTO), ''), e.ENCO_CONCEPTO),
                 coalesce(nullif(trim(d.CODE_REFER), ''), e.ENCO_REFER), d.CODE_BASE, d.CODE_PORC, d.CODE_DEBITO,
                 d.CODE_CREDITO, d.TERC_NIT, t.TERC_DV, t.TERC_TIPOID, t.TERC_NOM, coalesce(ci.CIUD_NOM, t.TERC_CIU),
                 d.PROY_COD, d.CENT_COD, d.ARTI_COD, d.CONC_COD, k.CONC_NOMBRE, coalesce(e.ENCO_TIPOREF, 0),
                 e.ENCO_IDREF, e.ENCO_MANDANTE, m.TERC_NOM
          from COMPROBANTE_DETALLE d
          join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC
          left join TERCEROS t on t.TERC_NIT = d.TERC_NIT
          left join CIUDADES ci on ci.CIUD_COD = t.CIUD_COD
          left join CONCEPTO_CONTABLE k on k.CONC_COD = d.CONC_COD
          left join TERCEROS m on m.TERC_NIT = e.ENCO_MANDANTE
          where d.CUEN_COD = :CUENTA and (:NIT is null or d.TERC_NIT is null)
            and (:PROYECTO is null or (d.PROY_COD is not null and d.CENT_COD is not null))
            and d.CODE_FECHA between :DESDE and :HASTA
          into :ENCO_CONSEC, :CODE_ITEM, :CUEN_COD, :FECHA, :TICO_COD, :PRCO_PREF, :ENCO_NUMERO, :CONCEPTO, :REF,
               :BASE, :PORC, :DEBITO, :CREDITO, :TERC_NIT, :DV, :TIPOID, :NOMTERCERO, :CIUDAD, :PROY_COD,
               :CENT_COD, :ARTI_COD, :CONC_COD, :NOMCATEG, :TIPOREF, :IDREF, :MANDANTE, :NOMMANDANTE
      do
        suspend;
  end
end^

-- The balance of a key before a date (INCLUIDA = 'N') or at the end of that day (INCLUIDA = 'S'):
-- the stored balance before the date's month plus the lines of that month up to the date. The
-- month's lines are read account by account under the code (those with a stored row that month).
create or alter procedure SALDO_A_FECHA (LIBRO char(1), CUENTA varchar(20), NIT varchar(20), PROYECTO varchar(4),
                                        CENTRO varchar(4), FECHA char(8), INCLUIDA char(1))
returns (SALDO numeric(18,2)) as
  declare variable ano smallint;
  declare variable periodo smallint;
  declare variable desde char(8);
  declare variable hasta char(8);
  declare variable dia smallint;
  declare variable cuenta_mes varchar(20);
  declare variable mes numeric(18,2);
begin
  if (coalesce(FECHA, '') not similar to '[0-9]{8}') then
    FECHA = '00000100';
  ano = substring(FECHA from 1 for 4);
  periodo = substring(FECHA from 5 for 2);
  dia = substring(FECHA from 7 for 2);
  SALDO = 0;
  select SALDO from SALDO_LLAVE_LIBRO(:LIBRO, :CUENTA, :NIT, :PROYECTO, :CENTRO, :ano, :periodo, 'S') into :SALDO;
  SALDO = coalesce(SALDO, 0);
  desde = substring(FECHA from 1 for 6) || '00';
  if (INCLUIDA = 'S') then
    hasta = FECHA;
  else if (dia > 0) then
    hasta = substring(FECHA from 1 for 6) || lpad(dia - 1, 2, '0');
  if (hasta is not null and trim(coalesce(CUENTA, '')) <> '') then
    for select distinct CUEN_COD from SALDOS_MES_CUENTA
        where SMCU_LIBRO = :LIBRO and CUEN_COD starting with trim(:CUENTA) and SMCU_ANO + 0 = :ano
          and SMCU_PERIODO + 0 = :periodo
        into :cuenta_mes do
    begin
      select coalesce(sum(DEBITO - CREDITO), 0)
      from LINEAS_LIBRO(:LIBRO, :cuenta_mes, :NIT, :PROYECTO, :CENTRO, null, :desde, :hasta)
      into :mes;
      SALDO = SALDO + mes;
    end
  suspend;
end^

set term ; ^

-- The procedures add this transaction's pending changes to the balances before reading them, and
-- keep their scratch in their own temporary table.
grant execute on procedure APLIQUE_SALDOS_PENDIENTES to procedure SALDO_LLAVE_LIBRO;
grant execute on procedure APLIQUE_SALDOS_PENDIENTES to procedure SALDO_TERCERO_LIBRO;
grant execute on procedure APLIQUE_SALDOS_PENDIENTES to procedure SALDO_CENTRO_LIBRO;
