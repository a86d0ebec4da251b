-- The computation of the national formats from the stored balances by third party. Each format's
-- procedure (named in MEDIOSMAG_ARCHIVOS) takes INICIO and FINAL ("yyyymmdd"); the format and
-- version it fills are read from the transaction's context MEDM_FORMATO, which the screen sets,
-- else the seeded version. The book is the one the configuration names for these files.

set term ^ ;

-- Debits and credits of an account (and its sub-accounts) by third party: the movement of the
-- periods, or the balance at the end of the last one (with the opening balances when they apply).
create or alter procedure MEDIOS_MAG_CUENTA_NIT (LIBRO char(1), CUENTA varchar(20), ANO smallint, PINI smallint,
                                                PFIN smallint, SALDO char(1))
returns (NIT varchar(20), DEBITO numeric(18,2), CREDITO numeric(18,2)) as
  declare variable desde smallint = -32768;
  declare variable aplica char(1) = 'N';
begin
  CUENTA = trim(coalesce(CUENTA, ''));
  if (CUENTA = '') then
    exit;
  if (SALDO = 'N') then
  begin
    for select TERC_NIT, sum(SMTE_DEBITO), sum(SMTE_CREDITO) from SALDOS_MES_TERCERO
        where SMTE_LIBRO = :LIBRO and CUEN_COD starting with :CUENTA and SMTE_ANO = :ANO
          and SMTE_PERIODO between :PINI and :PFIN and TERC_NIT > ''
        group by TERC_NIT
        into :NIT, :DEBITO, :CREDITO do
      suspend;
    exit;
  end
  if (substring(CUENTA from 1 for 1) between '4' and '7') then
    desde = ANO;
  select APLICA from SALDO_INICIAL_APLICA(:LIBRO, :CUENTA, :ANO, :PFIN) into :aplica;
  for select NIT, sum(D), sum(C) from (
        select TERC_NIT NIT, SMTE_DEBITO D, SMTE_CREDITO C from SALDOS_MES_TERCERO
        where SMTE_LIBRO = :LIBRO and CUEN_COD starting with :CUENTA and SMTE_ANO + 0 >= :desde
          and (SMTE_ANO < :ANO or (SMTE_ANO = :ANO and SMTE_PERIODO <= :PFIN)) and TERC_NIT > ''
        union all
        select TERC_NIT, SAIN_DEBITO, SAIN_CREDITO from SALDOS_INICIALES
        where :aplica = 'S' and :LIBRO = 'C' and CUEN_COD starting with :CUENTA and TERC_NIT > ''
        union all
        select TERC_NIT, SAIN_DEBITO, SAIN_CREDITO from SALDOS_INICIALES_NIIF
        where :aplica = 'S' and :LIBRO = 'N' and CUEN_COD starting with :CUENTA and TERC_NIT > '')
      group by NIT
      into :NIT, :DEBITO, :CREDITO do
    suspend;
end^

-- An amount by nature: 'D' the debits, 'C' the credits, 'N' the account's natural side (debit
-- for classes 1, 5, 6, 7 and 8, credit for the others).
create or alter function MEDIOS_MAG_VALOR (CUENTA varchar(20), NATUR char(1), DEBITO numeric(18,2),
                                         CREDITO numeric(18,2)) returns numeric(18,2) as
begin
  if (NATUR = 'D') then
    return DEBITO;
  if (NATUR = 'C') then
    return CREDITO;
  if (substring(trim(CUENTA) from 1 for 1) in ('1', '5', '6', '7', '8')) then
    return DEBITO - CREDITO;
  return CREDITO - DEBITO;
end^

-- One column of the movement table from an account of a concept.
create or alter procedure MEDIOS_MAG_SUME (COLUMNA varchar(12), CONCEPTO integer, LIBRO char(1), CUENTA varchar(20),
                                          NATUR char(1), ANO smallint, PINI smallint, PFIN smallint, SALDO char(1)) as
  declare variable nit varchar(20);
  declare variable db numeric(18,2);
  declare variable cr numeric(18,2);
  declare variable v numeric(18,2);
begin
  for select NIT, DEBITO, CREDITO from MEDIOS_MAG_CUENTA_NIT(:LIBRO, :CUENTA, :ANO, :PINI, :PFIN, :SALDO)
      into :nit, :db, :cr do
  begin
    v = MEDIOS_MAG_VALOR(:CUENTA, :NATUR, :db, :cr);
    insert into MEDIOS_MAG_MOVIMIENTO (CONCEPTO, NIT, PAGO, IVA, IVAND, RETENCION, RETIVACOMUN, RETCREE, RASUMC,
                                       PRINCIPAL)
      values (:CONCEPTO, :nit, iif(:COLUMNA = 'PAGO', :v, 0), iif(:COLUMNA = 'IVA', :v, 0), iif(:COLUMNA = 'IVAND', :v, 0),
              iif(:COLUMNA = 'RETENCION', :v, 0), iif(:COLUMNA = 'RETIVACOMUN', :v, 0), iif(:COLUMNA = 'RETCREE', :v, 0),
              iif(:COLUMNA = 'RASUMC', :v, 0), iif(:COLUMNA = 'PAGO', 'S', 'N'));
  end
end^

-- Fills MEDIOS_MAGNETICOS_DATOS for a format and the year of INICIO: per concept and third party,
-- the main accounts' amount (PAGO) and the withholding and VAT accounts' (credits less debits for
-- withholdings, debits less credits for VAT). A third party whose amount of a concept stays under
-- the concept's minimum goes into the one record of minor amounts. Balance formats (1008, 1009,
-- 1010, 1012) take the balances at the end of FINAL; the others the movement between the dates'
-- months, with the closing periods when FINAL is 31 December.
create or alter procedure MEDIOS_MAG_CALCULE (FORMATO integer, INICIO char(8), FINAL char(8)) as
  declare variable libro char(1);
  declare variable ano smallint;
  declare variable pini smallint;
  declare variable pfin smallint;
  declare variable saldo char(1);
  declare variable f4 integer;
  declare variable concepto integer;
  declare variable natur char(1);
  declare variable cta varchar(20);
  declare variable cnat char(1);
  declare variable rtf varchar(20);
  declare variable iva varchar(20);
  declare variable ivand varchar(20);
  declare variable rtiva varchar(20);
  declare variable rcree varchar(20);
  declare variable rcreeas varchar(20);
  declare variable minimo numeric(18,2);
  declare variable nit varchar(20);
  declare variable pago numeric(18,2);
  declare variable item integer;
  declare variable v_iva numeric(18,2);
  declare variable v_ivand numeric(18,2);
  declare variable v_ret numeric(18,2);
  declare variable v_rtiva numeric(18,2);
  declare variable v_rcree numeric(18,2);
  declare variable v_rasumc numeric(18,2);
  declare variable tipo integer;
  declare variable persona char(1);
  declare variable pais varchar(3);
  declare variable ciudad varchar(5);
begin
  select iif(upper(trim(CONF_VALOR)) = 'NIIF', 'N', 'C') from CONFIGURACION
  where CONF_MODULO = 'CONTABILIDAD' and CONF_CATEGORIA = 'GENERAL'
    and CONF_PROPIEDAD = 'GENERAR MEDIOS MAGNETICOS CON INFORMACION DEC. 2649 O NIIF'
  into :libro;
  libro = coalesce(libro, 'C');
  ano = cast(substring(INICIO from 1 for 4) as smallint);
  pini = cast(substring(INICIO from 5 for 2) as smallint);
  pfin = cast(substring(FINAL from 5 for 2) as smallint);
  if (substring(FINAL from 5 for 4) = '1231') then
    pfin = 14;
  f4 = cast(substring(cast(FORMATO as varchar(12)) from 1 for 4) as integer);
  saldo = iif(f4 in (1008, 1009, 1010, 1012), 'S', 'N');
  execute procedure APLIQUE_SALDOS_PENDIENTES;
  delete from MEDIOS_MAG_MOVIMIENTO;
  for select cast(trim(c.COME_RESPUESTA) as integer), c.COME_NATUR, m.MMCU_CUENTA, m.MMCU_NATUR, m.MMCU_CTARTF,
             m.MMCU_CTAIVA, m.MMCU_CTAIVAND, m.MMCU_CTARTIVA, m.MMCU_CTARCREE, m.MMCU_CTARTCREEAS
      from CONFIGURA_MEDIOSMAG c join MEDIOSMAG_CUENTAS m on m.MMCU_ITEM = c.COME_ITEM
      where c.COME_FORMATO = :FORMATO
      union all
      select cast(trim(COME_RESPUESTA) as integer), COME_NATUR, COME_CUENTA, null, null, null, null, null, null, null
      from CONFIGURA_MEDIOSMAG where COME_FORMATO = :FORMATO and trim(coalesce(COME_CUENTA, '')) > ''
      into :concepto, :natur, :cta, :cnat, :rtf, :iva, :ivand, :rtiva, :rcree, :rcreeas do
  begin
    execute procedure MEDIOS_MAG_SUME('PAGO', :concepto, :libro, :cta, coalesce(:cnat, :natur), :ano, :pini, :pfin, :saldo);
    execute procedure MEDIOS_MAG_SUME('RETENCION', :concepto, :libro, :rtf, 'N', :ano, :pini, :pfin, :saldo);
    execute procedure MEDIOS_MAG_SUME('IVA', :concepto, :libro, :iva, 'D', :ano, :pini, :pfin, :saldo);
    execute procedure MEDIOS_MAG_SUME('IVAND', :concepto, :libro, :ivand, 'D', :ano, :pini, :pfin, :saldo);
    execute procedure MEDIOS_MAG_SUME('RETIVACOMUN', :concepto, :libro, :rtiva, 'N', :ano, :pini, :pfin, :saldo);
    execute procedure MEDIOS_MAG_SUME('RETCREE', :concepto, :libro, :rcree, 'N', :ano, :pini, :pfin, :saldo);
    execute procedure MEDIOS_MAG_SUME('RASUMC', :concepto, :libro, :rcreeas, 'N', :ano, :pini, :pfin, :saldo);
  end
  -- Withholding and VAT accounts count only for the third parties of the concept's own accounts:
  -- the tax office, paid the withholdings, is not a supplier of the concept.
  delete from MEDIOS_MAG_MOVIMIENTO m
  where not exists (select 1 from MEDIOS_MAG_MOVIMIENTO p
                    where p.CONCEPTO = m.CONCEPTO and p.NIT = m.NIT and p.PRINCIPAL = 'S');
  -- Minor amounts: a third party under the concept's minimum is reported as 222222222.
  for select m.CONCEPTO, m.NIT, sum(m.PAGO) from MEDIOS_MAG_MOVIMIENTO m
      group by m.CONCEPTO, m.NIT
      into :concepto, :nit, :pago do
  begin
    minimo = null;
    select max(COME_MINIMO) from CONFIGURA_MEDIOSMAG
    where COME_FORMATO = :FORMATO and cast(trim(COME_RESPUESTA) as integer) = :concepto into :minimo;
    if (coalesce(minimo, 0) > 0 and abs(pago) < minimo) then
      update MEDIOS_MAG_MOVIMIENTO set NIT = '222222222' where CONCEPTO = :concepto and NIT = :nit;
  end
  select coalesce(max(MEMG_ITEM), 0) from MEDIOS_MAGNETICOS_DATOS
  where MEMG_FORMATO = :FORMATO and MEMG_ANO = :ano into :item;
  for select CONCEPTO, NIT, sum(PAGO), sum(IVA), sum(IVAND), sum(RETENCION), sum(RETIVACOMUN), sum(RETCREE), sum(RASUMC)
      from MEDIOS_MAG_MOVIMIENTO group by CONCEPTO, NIT
      having sum(PAGO) <> 0 or sum(IVA) <> 0 or sum(IVAND) <> 0 or sum(RETENCION) <> 0 or sum(RETIVACOMUN) <> 0
          or sum(RETCREE) <> 0 or sum(RASUMC) <> 0
      order by CONCEPTO, NIT
      into :concepto, :nit, :pago, :v_iva, :v_ivand, :v_ret, :v_rtiva, :v_rcree, :v_rasumc do
  begin
    item = item + 1;
    if (nit = '222222222') then
      insert into MEDIOS_MAGNETICOS_DATOS (MEMG_FORMATO, MEMG_ANO, MEMG_ITEM, MEMG_CONCEPTO, MEMG_TIPODOC, MEMG_NIT,
                                           MEMG_RAZONSOCIAL, MEMG_PAIS, MEMG_PAGO, MEMG_IVA, MEMG_IVAND,
                                           MEMG_RETENCION, MEMG_RETIVACOMUN, MEMG_RETCREE, MEMG_RASUMC)
        values (:FORMATO, :ano, :item, :concepto, 43, :nit, 'CUANTIAS MENORES', '169', :pago, :v_iva, :v_ivand,
                :v_ret, :v_rtiva, :v_rcree, :v_rasumc);
    else
    begin
      tipo = null; persona = null; pais = null; ciudad = null;
      select ti.TIID_CODIGO, ti.TIID_NATUR, coalesce(nullif(trim(t.PAIS_ID), ''), '169'), t.CIUD_COD
      from TERCEROS t left join TIPO_ID ti on ti.TIID_COD = t.TERC_TIPOID where t.TERC_NIT = :nit
      into :tipo, :persona, :pais, :ciudad;
      insert into MEDIOS_MAGNETICOS_DATOS (MEMG_FORMATO, MEMG_ANO, MEMG_ITEM, MEMG_CONCEPTO, MEMG_TIPODOC, MEMG_NIT,
                                           MEMG_DV, MEMG_APELLIDO1, MEMG_APELLIDO2, MEMG_NOMBRE1, MEMG_NOMBRE2,
                                           MEMG_RAZONSOCIAL, MEMG_DIRECCION, MEMG_DEPARTAMENTO, MEMG_MUNICIPIO,
                                           MEMG_PAIS, MEMG_EMAIL, MEMG_PAGO, MEMG_IVA, MEMG_IVAND, MEMG_RETENCION,
                                           MEMG_RETIVACOMUN, MEMG_RETCREE, MEMG_RASUMC)
        select :FORMATO, :ano, :item, :concepto, :tipo, :nit, iif(:tipo = 31, t.TERC_DV, null),
               iif(:persona = 'N', t.TERC_APELLIDO1, null), iif(:persona = 'N', t.TERC_APELLIDO2, null),
               iif(:persona = 'N', t.TERC_NOMBRE1, null), iif(:persona = 'N', t.TERC_NOMBRE2, null),
               iif(:persona = 'N', null, t.TERC_NOM), t.TERC_DIR,
               iif(:pais = '169', substring(:ciudad from 1 for 2), null),
               iif(:pais = '169', substring(:ciudad from 3 for 3), null), :pais, t.TERC_EMAIL,
               :pago, :v_iva, :v_ivand, :v_ret, :v_rtiva, :v_rcree, :v_rasumc
        from RDB$DATABASE left join TERCEROS t on t.TERC_NIT = :nit;
    end
  end
  delete from MEDIOS_MAG_MOVIMIENTO;
end^

-- The format a named procedure fills: the screen's choice, else its own seeded version.
create or alter function MEDIOS_MAG_FORMATO (PROPIO integer) returns integer as
begin
  return coalesce(cast(rdb$get_context('USER_TRANSACTION', 'MEDM_FORMATO') as integer), PROPIO);
end^

create or alter procedure MEDIOS_MAG_1001 (INICIO char(8), FINAL char(8)) as
begin
  execute procedure MEDIOS_MAG_CALCULE(MEDIOS_MAG_FORMATO(100110), :INICIO, :FINAL);
end^

create or alter procedure MEDIOS_MAG_1003 (INICIO char(8), FINAL char(8)) as
begin
  execute procedure MEDIOS_MAG_CALCULE(MEDIOS_MAG_FORMATO(10037), :INICIO, :FINAL);
end^

create or alter procedure MEDIOS_MAG_1005 (INICIO char(8), FINAL char(8)) as
begin
  execute procedure MEDIOS_MAG_CALCULE(MEDIOS_MAG_FORMATO(10057), :INICIO, :FINAL);
end^

create or alter procedure MEDIOS_MAG_1006 (INICIO char(8), FINAL char(8)) as
begin
  execute procedure MEDIOS_MAG_CALCULE(MEDIOS_MAG_FORMATO(10068), :INICIO, :FINAL);
end^

create or alter procedure MEDIOS_MAG_1007 (INICIO char(8), FINAL char(8)) as
begin
  execute procedure MEDIOS_MAG_CALCULE(MEDIOS_MAG_FORMATO(10079), :INICIO, :FINAL);
end^

create or alter procedure MEDIOS_MAG_1008 (INICIO char(8), FINAL char(8)) as
begin
  execute procedure MEDIOS_MAG_CALCULE(MEDIOS_MAG_FORMATO(10087), :INICIO, :FINAL);
end^

create or alter procedure MEDIOS_MAG_1009 (INICIO char(8), FINAL char(8)) as
begin
  execute procedure MEDIOS_MAG_CALCULE(MEDIOS_MAG_FORMATO(10097), :INICIO, :FINAL);
end^

create or alter procedure MEDIOS_MAG_1012 (INICIO char(8), FINAL char(8)) as
begin
  execute procedure MEDIOS_MAG_CALCULE(MEDIOS_MAG_FORMATO(10127), :INICIO, :FINAL);
end^

set term ; ^

grant execute on procedure APLIQUE_SALDOS_PENDIENTES to procedure MEDIOS_MAG_CALCULE;
grant execute on procedure SALDO_INICIAL_APLICA to procedure MEDIOS_MAG_CUENTA_NIT;
grant execute on procedure MEDIOS_MAG_CUENTA_NIT to procedure MEDIOS_MAG_SUME;
grant execute on function MEDIOS_MAG_VALOR to procedure MEDIOS_MAG_SUME;
grant execute on procedure MEDIOS_MAG_SUME to procedure MEDIOS_MAG_CALCULE;
grant execute on procedure MEDIOS_MAG_CALCULE to procedure MEDIOS_MAG_1001;
grant execute on function MEDIOS_MAG_FORMATO to procedure MEDIOS_MAG_1001;
grant execute on procedure MEDIOS_MAG_CALCULE to procedure MEDIOS_MAG_1003;
grant execute on function MEDIOS_MAG_FORMATO to procedure MEDIOS_MAG_1003;
grant execute on procedure MEDIOS_MAG_CALCULE to procedure MEDIOS_MAG_1005;
grant execute on function MEDIOS_MAG_FORMATO to procedure MEDIOS_MAG_1005;
grant execute on procedure MEDIOS_MAG_CALCULE to procedure MEDIOS_MAG_1006;
grant execute on function MEDIOS_MAG_FORMATO to procedure MEDIOS_MAG_1006;
grant execute on procedure MEDIOS_MAG_CALCULE to procedure MEDIOS_MAG_1007;
grant execute on function MEDIOS_MAG_FORMATO to procedure MEDIOS_MAG_1007;
grant execute on procedure MEDIOS_MAG_CALCULE to procedure MEDIOS_MAG_1008;
grant execute on function MEDIOS_MAG_FORMATO to procedure MEDIOS_MAG_1008;
grant execute on procedure MEDIOS_MAG_CALCULE to procedure MEDIOS_MAG_1009;
grant execute on function MEDIOS_MAG_FORMATO to procedure MEDIOS_MAG_1009;
grant execute on procedure MEDIOS_MAG_CALCULE to procedure MEDIOS_MAG_1012;
grant execute on function MEDIOS_MAG_FORMATO to procedure MEDIOS_MAG_1012;
