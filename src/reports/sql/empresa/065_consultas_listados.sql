-- The month inquiries, the voucher listings and the journal by account.

set term ^ ;

-- One month of one account (or of the accounts under a summary code), optionally of one third
-- party, one project and centre or one article: the inquiries' rows in date order.
create or alter procedure AUXILIAR_MES_LIBRO (LIBRO char(1), CUENTA varchar(20), NIT varchar(20),
                                             PROYECTO varchar(4), CENTRO varchar(4), ARTICULO varchar(15),
                                             ANO integer, MES integer)
returns (ID integer, CODE_ITEM integer, CUEN_COD varchar(20), TIPOCOMP char(3), PREFIJO varchar(4),
         NUMERO varchar(8), FECHA char(8), CONCEPTO varchar(60), NIT_LINEA varchar(20), CIUDAD varchar(60),
         REF varchar(8), BASE numeric(15,2), PORC numeric(15,4), DEBITO numeric(15,2), CREDITO numeric(15,2),
         PROY_COD varchar(4), CENT_COD varchar(4), TIPOREF integer, IDREF integer) as
  declare variable desde char(8);
  declare variable hasta char(8);
  declare variable cuenta_mes varchar(20);
begin
  execute procedure APLIQUE_SALDOS_PENDIENTES;
  CUENTA = trim(coalesce(CUENTA, ''));
  if (CUENTA = '' or ANO is null or MES is null) then
    exit;
  NIT = nullif(trim(NIT), '');
  PROYECTO = nullif(trim(PROYECTO), '');
  CENTRO = nullif(trim(CENTRO), '');
  ARTICULO = nullif(trim(ARTICULO), '');
  desde = lpad(ANO, 4, '0') || lpad(MES, 2, '0') || '00';
  hasta = lpad(ANO, 4, '0') || lpad(MES, 2, '0') || '99';
  for select distinct CUEN_COD from SALDOS_MES_CUENTA
      where SMCU_LIBRO = :LIBRO and CUEN_COD starting with :CUENTA and SMCU_ANO + 0 = :ANO
        and SMCU_PERIODO + 0 = :MES
      order by 1
      into :cuenta_mes do
    for select ENCO_CONSEC, CODE_ITEM, CUEN_COD, TICO_COD, PRCO_PREF, ENCO_NUMERO, FECHA, CONCEPTO, TERC_NIT, CIUDAD,
               REF, BASE, PORC, DEBITO, CREDITO, PROY_COD, CENT_COD, TIPOREF, IDREF
        from LINEAS_LIBRO(:LIBRO, :cuenta_mes, :NIT, :PROYECTO, :CENTRO, :ARTICULO, :desde, :hasta)
        order by FECHA, PRCO_PREF, ENCO_NUMERO, ENCO_CONSEC, CODE_ITEM
        into :ID, :CODE_ITEM, :CUEN_COD, :TIPOCOMP, :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT_LINEA, :CIUDAD, :REF,
             :BASE, :PORC, :DEBITO, :CREDITO, :PROY_COD, :CENT_COD, :TIPOREF, :IDREF do
      suspend;
end^

-- The voucher listings of one book ('N' the NIIF lines): each voucher's lines (RESUMEN = 'N'), or
-- one row per voucher with its totals (RESUMEN = 'S'; the account and codes empty). A voucher
-- without lines in the book is left out.
create or alter procedure LISTADO_COMPROBANTE (ID integer, NIIF char(1), RESUMEN char(1))
returns (CUENTA varchar(20), NIT varchar(20), PROYECTO varchar(4), CENTRO varchar(4), CONCEPTO varchar(60),
         REF varchar(8), BASE numeric(15,2), PORC numeric(15,4), DEBITO numeric(15,2), CREDITO numeric(15,2)) as
  declare variable lineas integer;
begin
  if (RESUMEN = 'S') then
  begin
    CUENTA = null; NIT = null; PROYECTO = null; CENTRO = null; CONCEPTO = null; REF = null; PORC = 0;
    if (NIIF = 'S') then
      select count(*), coalesce(sum(CODE_BASE), 0), coalesce(sum(CODE_DEBITO), 0), coalesce(sum(CODE_CREDITO), 0)
      from COMPROBANTE_DETALLE_NIIF where ENCO_CONSEC = :ID
      into :lineas, :BASE, :DEBITO, :CREDITO;
    else
      select count(*), coalesce(sum(CODE_BASE), 0), coalesce(sum(CODE_DEBITO), 0), coalesce(sum(CODE_CREDITO), 0)
      from COMPROBANTE_DETALLE where ENCO_CONSEC = :ID
      into :lineas, :BASE, :DEBITO, :CREDITO;
    if (lineas > 0) then
      suspend;
  end
  else if (NIIF = 'S') then
    for select CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, nullif(trim(CODE_CONCEPTO), ''), nullif(trim(CODE_REFER), ''),
               CODE_BASE, CODE_PORC, CODE_DEBITO, CODE_CREDITO
        from COMPROBANTE_DETALLE_NIIF where ENCO_CONSEC = :ID order by CODE_ITEM
        into :CUENTA, :NIT, :PROYECTO, :CENTRO, :CONCEPTO, :REF, :BASE, :PORC, :DEBITO, :CREDITO do
      suspend;
  else
    for select CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, nullif(trim(CODE_CONCEPTO), ''), nullif(trim(CODE_REFER), ''),
               CODE_BASE, CODE_PORC, CODE_DEBITO, CODE_CREDITO
        from COMPROBANTE_DETALLE where ENCO_CONSEC = :ID order by CODE_ITEM
        into :CUENTA, :NIT, :PROYECTO, :CENTRO, :CONCEPTO, :REF, :BASE, :PORC, :DEBITO, :CREDITO do
      suspend;
end^

-- Vouchers by type, prefix and number (each a range by the ledgers' rule), in that order, read
-- through the voucher number's unique index.
create or alter procedure CONSECUTIVOS_CONTA (TIPINI varchar(3), TIPFIN varchar(3), PREINI varchar(4),
                                             PREFIN varchar(4), NUMINI varchar(8), NUMFIN varchar(8),
                                             RESUMEN char(1), NIIF char(1))
returns (ID integer, TIPOCOMP char(3), PREFIJO varchar(4), NUMERO varchar(8), FECHA char(8), CUENTA varchar(20),
         NIT varchar(20), PROYECTO varchar(4), CENTRO varchar(4), CONCEPTO varchar(60), REF varchar(8),
         BASE numeric(15,2), PORC numeric(15,4), DEBITO numeric(15,2), CREDITO numeric(15,2), TIPOREF integer,
         IDREF integer, NOMTIPO varchar(60), MANDANTE varchar(20), NOMMANDANTE varchar(60)) as
  declare variable concepto_enc varchar(60);
  declare variable ref_enc varchar(8);
begin
  TIPINI = trim(coalesce(TIPINI, ''));
  TIPFIN = trim(coalesce(TIPFIN, ''));
  PREINI = trim(coalesce(PREINI, ''));
  PREFIN = trim(coalesce(PREFIN, ''));
  NUMINI = trim(coalesce(NUMINI, ''));
  NUMFIN = trim(coalesce(NUMFIN, ''));
  for select e.ENCO_CONSEC, e.TICO_COD, e.PRCO_PREF, e.ENCO_NUMERO, e.ENCO_FECHA, e.ENCO_CONCEPTO, e.ENCO_REFER,
             coalesce(e.ENCO_TIPOREF, 0), e.ENCO_IDREF, t.TICO_NOM, e.ENCO_MANDANTE, m.TERC_NOM
      from COMPROBANTE_ENCABEZADO e
      left join TIPO_COMPROBANTE t on t.TICO_COD = e.TICO_COD
      left join TERCEROS m on m.TERC_NIT = e.ENCO_MANDANTE
      where e.TICO_COD >= :TIPINI and (e.TICO_COD <= :TIPFIN or e.TICO_COD starting with :TIPFIN)
        and e.PRCO_PREF >= :PREINI and (e.PRCO_PREF <= :PREFIN or e.PRCO_PREF starting with :PREFIN)
        and e.ENCO_NUMERO >= :NUMINI and (e.ENCO_NUMERO <= :NUMFIN or e.ENCO_NUMERO starting with :NUMFIN)
      order by e.TICO_COD, e.PRCO_PREF, e.ENCO_NUMERO
      into :ID, :TIPOCOMP, :PREFIJO, :NUMERO, :FECHA, :concepto_enc, :ref_enc, :TIPOREF, :IDREF, :NOMTIPO, :MANDANTE,
           :NOMMANDANTE do
    for select CUENTA, NIT, PROYECTO, CENTRO, coalesce(CONCEPTO, :concepto_enc), coalesce(REF, :ref_enc), BASE, PORC,
               DEBITO, CREDITO
        from LISTADO_COMPROBANTE(:ID, :NIIF, :RESUMEN)
        into :CUENTA, :NIT, :PROYECTO, :CENTRO, :CONCEPTO, :REF, :BASE, :PORC, :DEBITO, :CREDITO do
      suspend;
end^

-- Vouchers by date within a type range, in the order date, type, prefix, number. An empty "to"
-- date reads as "99991231".
create or alter procedure CRONOLOGICO_CONTA (TIPINI varchar(3), TIPFIN varchar(3), FECINI char(8), FECFIN char(8),
                                            RESUMEN char(1), NIIF char(1))
returns (ID integer, TIPOCOMP char(3), PREFIJO varchar(4), NUMERO varchar(8), FECHA char(8), CUENTA varchar(20),
         NIT varchar(20), PROYECTO varchar(4), CENTRO varchar(4), CONCEPTO varchar(60), REF varchar(8),
         BASE numeric(15,2), PORC numeric(15,4), DEBITO numeric(15,2), CREDITO numeric(15,2), TIPOREF integer,
         IDREF integer, NOMTIPO varchar(60), MANDANTE varchar(20), NOMMANDANTE varchar(60)) as
  declare variable concepto_enc varchar(60);
  declare variable ref_enc varchar(8);
begin
  TIPINI = trim(coalesce(TIPINI, ''));
  TIPFIN = trim(coalesce(TIPFIN, ''));
  FECINI = coalesce(trim(FECINI), '');
  FECFIN = coalesce(nullif(trim(FECFIN), ''), '99991231');
  for select e.ENCO_CONSEC, e.TICO_COD, e.PRCO_PREF, e.ENCO_NUMERO, e.ENCO_FECHA, e.ENCO_CONCEPTO, e.ENCO_REFER,
             coalesce(e.ENCO_TIPOREF, 0), e.ENCO_IDREF, t.TICO_NOM, e.ENCO_MANDANTE, m.TERC_NOM
      from COMPROBANTE_ENCABEZADO e
      left join TIPO_COMPROBANTE t on t.TICO_COD = e.TICO_COD
      left join TERCEROS m on m.TERC_NIT = e.ENCO_MANDANTE
      where e.ENCO_FECHA between :FECINI and :FECFIN
        and e.TICO_COD >= :TIPINI and (e.TICO_COD <= :TIPFIN or e.TICO_COD starting with :TIPFIN)
      order by e.ENCO_FECHA, e.TICO_COD, e.PRCO_PREF, e.ENCO_NUMERO
      into :ID, :TIPOCOMP, :PREFIJO, :NUMERO, :FECHA, :concepto_enc, :ref_enc, :TIPOREF, :IDREF, :NOMTIPO, :MANDANTE,
           :NOMMANDANTE do
    for select CUENTA, NIT, PROYECTO, CENTRO, coalesce(CONCEPTO, :concepto_enc), coalesce(REF, :ref_enc), BASE, PORC,
               DEBITO, CREDITO
        from LISTADO_COMPROBANTE(:ID, :NIIF, :RESUMEN)
        into :CUENTA, :NIT, :PROYECTO, :CENTRO, :CONCEPTO, :REF, :BASE, :PORC, :DEBITO, :CREDITO do
      suspend;
end^

-- The journal by account of one period (1 to 14) of one book: for each account of the range that
-- moved, its debits and credits by voucher type (RESUMEN = 'S'), or by voucher (RESUMEN = 'N',
-- with the voucher's date, concept and reference), types within their range.
create or alter procedure LIBRO_DIARIO_LIBRO (LIBRO char(1), ANO integer, MES integer, RESUMEN char(1),
                                             CTAINI varchar(20), CTAFIN varchar(20), TIPINI varchar(3),
                                             TIPFIN varchar(3))
returns (CUENTA varchar(20), NOMCUENTA varchar(120), TIPOCOMP char(3), NOMCOMP varchar(60), PREFIJO varchar(4),
         NUMERO varchar(8), FECHA char(8), DEBITOS numeric(18,2), CREDITOS numeric(18,2), CONCEPTO varchar(60),
         REFER varchar(8)) as
  declare variable desde char(8);
  declare variable hasta char(8);
begin
  execute procedure APLIQUE_SALDOS_PENDIENTES;
  CTAINI = trim(coalesce(CTAINI, ''));
  CTAFIN = trim(coalesce(CTAFIN, ''));
  TIPINI = trim(coalesce(TIPINI, ''));
  TIPFIN = trim(coalesce(TIPFIN, ''));
  desde = lpad(ANO, 4, '0') || lpad(MES, 2, '0') || '00';
  hasta = lpad(ANO, 4, '0') || lpad(MES, 2, '0') || '99';
  for select distinct CUEN_COD from SALDOS_MES_CUENTA
      where SMCU_LIBRO = :LIBRO and CUEN_COD >= :CTAINI and (CUEN_COD <= :CTAFIN or CUEN_COD starting with :CTAFIN)
        and SMCU_ANO = :ANO and SMCU_PERIODO = :MES
      order by 1
      into :CUENTA do
  begin
    NOMCUENTA = null;
    if (LIBRO = 'N') then
      select CUEN_NOM from CUENTAS_NIIF where CUEN_COD = :CUENTA into :NOMCUENTA;
    else
      select CUEN_NOM from CUENTAS where CUEN_COD = :CUENTA into :NOMCUENTA;
    if (RESUMEN = 'S') then
      for select l.TICO_COD, t.TICO_NOM, sum(l.DEBITO), sum(l.CREDITO)
          from LINEAS_LIBRO(:LIBRO, :CUENTA, null, null, null, null, :desde, :hasta) l
          left join TIPO_COMPROBANTE t on t.TICO_COD = l.TICO_COD
          where l.TICO_COD >= :TIPINI and (l.TICO_COD <= :TIPFIN or l.TICO_COD starting with :TIPFIN)
          group by l.TICO_COD, t.TICO_NOM
          order by l.TICO_COD
          into :TIPOCOMP, :NOMCOMP, :DEBITOS, :CREDITOS do
      begin
        PREFIJO = null; NUMERO = null; FECHA = null; CONCEPTO = null; REFER = null;
        suspend;
      end
    else
      for select l.TICO_COD, t.TICO_NOM, l.PRCO_PREF, l.ENCO_NUMERO, l.FECHA, e.ENCO_CONCEPTO, e.ENCO_REFER,
                 sum(l.DEBITO), sum(l.CREDITO)
          from LINEAS_LIBRO(:LIBRO, :CUENTA, null, null, null, null, :desde, :hasta) l
          join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = l.ENCO_CONSEC
          left join TIPO_COMPROBANTE t on t.TICO_COD = l.TICO_COD
          where l.TICO_COD >= :TIPINI and (l.TICO_COD <= :TIPFIN or l.TICO_COD starting with :TIPFIN)
          group by l.TICO_COD, t.TICO_NOM, l.FECHA, l.PRCO_PREF, l.ENCO_NUMERO, e.ENCO_CONCEPTO, e.ENCO_REFER
          order by l.TICO_COD, l.FECHA, l.PRCO_PREF, l.ENCO_NUMERO
          into :TIPOCOMP, :NOMCOMP, :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :REFER, :DEBITOS, :CREDITOS do
        suspend;
  end
end^

set term ; ^

-- The procedures add this transaction's pending changes to the balances before reading them, and
-- keep their scratch in their own temporary table.
grant execute on procedure APLIQUE_SALDOS_PENDIENTES to procedure AUXILIAR_MES_LIBRO;
grant execute on procedure APLIQUE_SALDOS_PENDIENTES to procedure LIBRO_DIARIO_LIBRO;
