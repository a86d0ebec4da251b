-- The statements' month: the balance core's rows with the signed balance the statements print
-- (NETO), the month's movement (MOVIMIEN), the subtotals of each row's class, group, subgroup and
-- account (S... of NETO, M... of MOVIMIEN) and, for the balance sheet, the result not yet closed
-- carried into equity, so that assets = liabilities + equity in any month, before and after the
-- annual closing.

-- The accounts the annual closing credits a profit to or debits a loss from, in both books, when
-- the company has not set them yet.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  select 'CONTABILIDAD', 'GENERAL', 'CUENTA DE UTILIDAD DEL EJERCICIO', '360505' from RDB$DATABASE
  where not exists (select 1 from CONFIGURACION where CONF_MODULO = 'CONTABILIDAD' and CONF_CATEGORIA = 'GENERAL'
                    and CONF_PROPIEDAD = 'CUENTA DE UTILIDAD DEL EJERCICIO');
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  select 'CONTABILIDAD', 'GENERAL', 'CUENTA DE PERDIDA DEL EJERCICIO', '361005' from RDB$DATABASE
  where not exists (select 1 from CONFIGURACION where CONF_MODULO = 'CONTABILIDAD' and CONF_CATEGORIA = 'GENERAL'
                    and CONF_PROPIEDAD = 'CUENTA DE PERDIDA DEL EJERCICIO');
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  select 'CONTABILIDAD', 'GENERAL', 'CUENTA DE UTILIDAD DEL EJERCICIO NIIF', '360505' from RDB$DATABASE
  where not exists (select 1 from CONFIGURACION where CONF_MODULO = 'CONTABILIDAD' and CONF_CATEGORIA = 'GENERAL'
                    and CONF_PROPIEDAD = 'CUENTA DE UTILIDAD DEL EJERCICIO NIIF');
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  select 'CONTABILIDAD', 'GENERAL', 'CUENTA DE PERDIDA DEL EJERCICIO NIIF', '361005' from RDB$DATABASE
  where not exists (select 1 from CONFIGURACION where CONF_MODULO = 'CONTABILIDAD' and CONF_CATEGORIA = 'GENERAL'
                    and CONF_PROPIEDAD = 'CUENTA DE PERDIDA DEL EJERCICIO NIIF');

set term ^ ;

-- A company setting of CONTABILIDAD / GENERAL, null when missing or blank.
create or alter function CONFIGURACION_GENERAL (PROPIEDAD varchar(100)) returns varchar(100) as
  declare variable valor varchar(100);
begin
  select trim(CONF_VALOR) from CONFIGURACION
  where CONF_MODULO = 'CONTABILIDAD' and CONF_CATEGORIA = 'GENERAL' and CONF_PROPIEDAD = :PROPIEDAD
  into :valor;
  return nullif(valor, '');
end^

-- The result of the years before ANO that no closing has carried to equity yet (debits -
-- credits of classes 4 to 7): their stored balances, and the opening balances of the result
-- accounts when they counted in an earlier starting year.
create or alter procedure RESULTADO_ANTERIOR (LIBRO char(1), ANO smallint)
returns (SALDO numeric(18,2)) as
  declare variable ano_inicio smallint;
  declare variable texto varchar(100);
  declare variable aplica char(1);
  declare variable inicial numeric(18,2) = 0;
begin
  select coalesce(sum(SMCU_DEBITO - SMCU_CREDITO), 0) from SALDOS_MES_CUENTA
  where SMCU_LIBRO = :LIBRO and SMCU_ANO < :ANO and CUEN_COD >= '4' and CUEN_COD < '8'
  into :SALDO;
  texto = CONFIGURACION_GENERAL(iif(:LIBRO = 'N', 'ANO DE INICIO NIIF', 'ANO DE INICIO'));
  if (texto similar to '[0-9]{1,4}') then
  begin
    ano_inicio = cast(texto as smallint);
    select APLICA from SALDO_INICIAL_APLICA(:LIBRO, '4', :ano_inicio, 14) into :aplica;
    if (ano_inicio < ANO and aplica = 'S') then
    begin
      if (LIBRO = 'N') then
        select coalesce(sum(coalesce(SAIN_DEBITO, 0) - coalesce(SAIN_CREDITO, 0)), 0) from SALDOS_INICIALES_NIIF
        where CUEN_COD >= '4' and CUEN_COD < '8' into :inicial;
      else
        select coalesce(sum(coalesce(SAIN_DEBITO, 0) - coalesce(SAIN_CREDITO, 0)), 0) from SALDOS_INICIALES
        where CUEN_COD >= '4' and CUEN_COD < '8' into :inicial;
    end
  end
  SALDO = SALDO + inicial;
  suspend;
end^

-- One book's statement month. SINMOV = 'S' lists the codes whose amounts are all zero too;
-- BALANCE = 'S' carries the results into equity: the year's (classes 4 to 7 from period 1 to
-- the month) on the closing's profit or loss account, as INICIAL up to the month before and the
-- month's net result as one movement, and the earlier years' not yet closed on 3705 (profit) or
-- 3710 (loss), each rolled into its summary codes and the totals. MENSUAL = 'S' keeps only the
-- codes that moved in the month. NETO = FINAL with liabilities, equity and income (classes 2, 3
-- and 4) turned positive; UOP is 'U' (profit) or 'P' (loss) on the rows of the result.
create or alter procedure BALANCE_ESTADO_MES (LIBRO char(1), ANO varchar(10), MES integer, SINMOV char(1),
                                             BALANCE char(1), MENSUAL char(1))
returns (CODIGO varchar(20), NOMBRE varchar(120), INICIAL numeric(18,2), DEBITOS numeric(18,2),
         CREDITOS numeric(18,2), FINAL numeric(18,2), NETO numeric(18,2), NIVEL integer, MOVIMIEN numeric(18,2),
         SCLASE numeric(18,2), SGRUPO numeric(18,2), SSUBGRUPO numeric(18,2), SCUENTA numeric(18,2),
         MCLASE numeric(18,2), MGRUPO numeric(18,2), MSUBGRUPO numeric(18,2), MCUENTA numeric(18,2), UOP char(1),
         SUMINI numeric(18,2), SUMDB numeric(18,2), SUMCR numeric(18,2), SUMFIN numeric(18,2)) as
  declare variable ano_n smallint;
  declare variable r_ini numeric(18,2) = 0;
  declare variable r_db numeric(18,2) = 0;
  declare variable r_cr numeric(18,2) = 0;
  declare variable r_mes numeric(18,2);
  declare variable anterior numeric(18,2) = 0;
  declare variable cuenta_ano varchar(20);
  declare variable cuenta_anterior varchar(20);
  declare variable letra char(1);
  declare variable abre char(1);
  declare variable l1 integer = 1000;
  declare variable l2 integer = 1000;
  declare variable l3 integer = 1000;
  declare variable l4 integer = 1000;
  declare variable n integer;
  declare variable largo integer = 0;
  declare variable digitos integer;
begin
  ano_n = ANO_TEXTO(:ANO);
  -- What this transaction changed counts too.
  execute procedure APLIQUE_SALDOS_PENDIENTES;
  if (ano_n is null or MES is null or MES < 1 or MES > 14 or LIBRO is null or LIBRO not in ('C', 'N')) then
    exit;
  for select ESTR_NIVEL, ESTR_DIGITOS from ESTRUCTURA order by ESTR_NIVEL into :n, :digitos do
  begin
    largo = largo + digitos;
    if (n = 1) then l1 = largo;
    else if (n = 2) then l2 = largo;
    else if (n = 3) then l3 = largo;
    else if (n = 4) then l4 = largo;
  end
  -- The year's result by the core's rule, read straight from the stored result rows.
  select coalesce(sum(iif(SMCU_PERIODO < :MES, SMCU_DEBITO - SMCU_CREDITO, 0)), 0),
         coalesce(sum(iif(SMCU_PERIODO = :MES, SMCU_DEBITO, 0)), 0),
         coalesce(sum(iif(SMCU_PERIODO = :MES, SMCU_CREDITO, 0)), 0)
  from SALDOS_MES_CUENTA
  where SMCU_LIBRO = :LIBRO and SMCU_ANO = :ano_n and SMCU_PERIODO <= :MES and CUEN_COD >= '4' and CUEN_COD < '8'
  into :r_ini, :r_db, :r_cr;
  select APLICA from SALDO_INICIAL_APLICA(:LIBRO, '4', :ano_n, :MES) into :abre;
  if (abre = 'S') then
  begin
    if (LIBRO = 'N') then
      select :r_ini + coalesce(sum(coalesce(SAIN_DEBITO, 0) - coalesce(SAIN_CREDITO, 0)), 0) from SALDOS_INICIALES_NIIF
      where CUEN_COD >= '4' and CUEN_COD < '8' into :r_ini;
    else
      select :r_ini + coalesce(sum(coalesce(SAIN_DEBITO, 0) - coalesce(SAIN_CREDITO, 0)), 0) from SALDOS_INICIALES
      where CUEN_COD >= '4' and CUEN_COD < '8' into :r_ini;
  end
  letra = iif(r_ini + r_db - r_cr > 0, 'P', 'U');
  r_mes = r_db - r_cr;
  if (BALANCE = 'S') then
  begin
    select SALDO from RESULTADO_ANTERIOR(:LIBRO, :ano_n) into :anterior;
    cuenta_ano = CONFIGURACION_GENERAL(iif(:letra = 'P', 'CUENTA DE PERDIDA DEL EJERCICIO', 'CUENTA DE UTILIDAD DEL EJERCICIO')
                                       || iif(:LIBRO = 'N', ' NIIF', ''));
    cuenta_ano = coalesce(cuenta_ano, iif(letra = 'P', '361005', '360505'));
    cuenta_anterior = iif(anterior > 0, '3710', '3705');
  end
  for with
    niveles as (
      select e.ESTR_NIVEL NIV, (select sum(x.ESTR_DIGITOS) from ESTRUCTURA x where x.ESTR_NIVEL <= e.ESTR_NIVEL) LARGO
      from ESTRUCTURA e),
    ajustes as (
      select cast(:cuenta_ano as varchar(20)) COD, cast(:r_ini as numeric(18,2)) INI,
             cast(iif(:r_mes > 0, :r_mes, 0) as numeric(18,2)) DB, cast(iif(:r_mes < 0, -:r_mes, 0) as numeric(18,2)) CR
      from RDB$DATABASE where :BALANCE = 'S' and (:r_ini <> 0 or :r_mes <> 0)
      union all
      select cast(:cuenta_anterior as varchar(20)), cast(:anterior as numeric(18,2)), cast(0 as numeric(18,2)),
             cast(0 as numeric(18,2))
      from RDB$DATABASE where :BALANCE = 'S' and :anterior <> 0),
    juntas as (
      select CODIGO COD, NIVEL NIV, INICIAL INI, DEBITOS DB, CREDITOS CR
      from BALANCE_LIBRO_MES(:LIBRO, :ano_n, :MES, null, 'N')
      union all
      select substring(a.COD from 1 for n.LARGO), n.NIV, a.INI, a.DB, a.CR
      from ajustes a join niveles n on char_length(a.COD) >= n.LARGO),
    filas as (
      select COD, NIV, sum(INI) INI, sum(DB) DB, sum(CR) CR, sum(INI + DB - CR) FIN,
             iif(substring(COD from 1 for 1) in ('2', '3', '4'), -sum(INI + DB - CR), sum(INI + DB - CR)) NET,
             sum(DB - CR) MOV
      from juntas group by COD, NIV),
    ventanas as (
      select COD, NIV, INI, DB, CR, FIN, NET, MOV,
             sum(iif(NIV = 1, NET, 0)) over (partition by substring(COD from 1 for :l1)) S1,
             sum(iif(NIV = 2, NET, 0)) over (partition by substring(COD from 1 for :l2)) S2,
             sum(iif(NIV = 3, NET, 0)) over (partition by substring(COD from 1 for :l3)) S3,
             sum(iif(NIV = 4, NET, 0)) over (partition by substring(COD from 1 for :l4)) S4,
             sum(iif(NIV = 1, MOV, 0)) over (partition by substring(COD from 1 for :l1)) M1,
             sum(iif(NIV = 2, MOV, 0)) over (partition by substring(COD from 1 for :l2)) M2,
             sum(iif(NIV = 3, MOV, 0)) over (partition by substring(COD from 1 for :l3)) M3,
             sum(iif(NIV = 4, MOV, 0)) over (partition by substring(COD from 1 for :l4)) M4,
             sum(iif(NIV = 1, INI, 0)) over () TI, sum(iif(NIV = 1, DB, 0)) over () TD,
             sum(iif(NIV = 1, CR, 0)) over () TC
      from filas)
    select v.COD,
           iif(:LIBRO = 'N', (select c.CUEN_NOM from CUENTAS_NIIF c where c.CUEN_COD = v.COD),
               (select c.CUEN_NOM from CUENTAS c where c.CUEN_COD = v.COD)),
           v.INI, v.DB, v.CR, v.FIN, v.NET, v.NIV, v.MOV, v.S1, v.S2, v.S3, v.S4, v.M1, v.M2, v.M3, v.M4,
           iif(substring(v.COD from 1 for 1) between '4' and '7' or v.COD = :cuenta_ano, :letra, null),
           v.TI, v.TD, v.TC, v.TI + v.TD - v.TC
    from ventanas v
    where (:SINMOV = 'S' or v.INI <> 0 or v.DB <> 0 or v.CR <> 0)
      and (:MENSUAL is distinct from 'S' or v.DB <> 0 or v.CR <> 0)
    order by v.COD
    into :CODIGO, :NOMBRE, :INICIAL, :DEBITOS, :CREDITOS, :FINAL, :NETO, :NIVEL, :MOVIMIEN, :SCLASE, :SGRUPO,
         :SSUBGRUPO, :SCUENTA, :MCLASE, :MGRUPO, :MSUBGRUPO, :MCUENTA, :UOP, :SUMINI, :SUMDB, :SUMCR, :SUMFIN
  do
    suspend;
end^

-- The forms' call: year text, month, without-movement flag, balance-sheet flag, notes flag (the
-- notes print apart; no row changes) and month-only flag.
create or alter procedure BALANCE_MES (ANO varchar(10), MES integer, SINMOV char(1), BALANCE char(1), NOTAS char(1),
                                      MENSUAL char(1))
returns (CODIGO varchar(20), NOMBRE varchar(120), INICIAL numeric(18,2), DEBITOS numeric(18,2),
         CREDITOS numeric(18,2), FINAL numeric(18,2), NETO numeric(18,2), NIVEL integer, MOVIMIEN numeric(18,2),
         SCLASE numeric(18,2), SGRUPO numeric(18,2), SSUBGRUPO numeric(18,2), SCUENTA numeric(18,2),
         MCLASE numeric(18,2), MGRUPO numeric(18,2), MSUBGRUPO numeric(18,2), MCUENTA numeric(18,2), UOP char(1)) as
begin
  for select CODIGO, NOMBRE, INICIAL, DEBITOS, CREDITOS, FINAL, NETO, NIVEL, MOVIMIEN, SCLASE, SGRUPO, SSUBGRUPO,
             SCUENTA, MCLASE, MGRUPO, MSUBGRUPO, MCUENTA, UOP
      from BALANCE_ESTADO_MES('C', :ANO, :MES, :SINMOV, :BALANCE, :MENSUAL)
      into :CODIGO, :NOMBRE, :INICIAL, :DEBITOS, :CREDITOS, :FINAL, :NETO, :NIVEL, :MOVIMIEN, :SCLASE, :SGRUPO,
           :SSUBGRUPO, :SCUENTA, :MCLASE, :MGRUPO, :MSUBGRUPO, :MCUENTA, :UOP do
    suspend;
end^

create or alter procedure BALANCE_MES_NIIF (ANO varchar(10), MES integer, SINMOV char(1), BALANCE char(1),
                                           NOTAS char(1), MENSUAL char(1))
returns (CODIGO varchar(20), NOMBRE varchar(120), INICIAL numeric(18,2), DEBITOS numeric(18,2),
         CREDITOS numeric(18,2), FINAL numeric(18,2), NETO numeric(18,2), NIVEL integer, MOVIMIEN numeric(18,2),
         SCLASE numeric(18,2), SGRUPO numeric(18,2), SSUBGRUPO numeric(18,2), SCUENTA numeric(18,2),
         MCLASE numeric(18,2), MGRUPO numeric(18,2), MSUBGRUPO numeric(18,2), MCUENTA numeric(18,2), UOP char(1)) as
begin
  for select CODIGO, NOMBRE, INICIAL, DEBITOS, CREDITOS, FINAL, NETO, NIVEL, MOVIMIEN, SCLASE, SGRUPO, SSUBGRUPO,
             SCUENTA, MCLASE, MGRUPO, MSUBGRUPO, MCUENTA, UOP
      from BALANCE_ESTADO_MES('N', :ANO, :MES, :SINMOV, :BALANCE, :MENSUAL)
      into :CODIGO, :NOMBRE, :INICIAL, :DEBITOS, :CREDITOS, :FINAL, :NETO, :NIVEL, :MOVIMIEN, :SCLASE, :SGRUPO,
           :SSUBGRUPO, :SCUENTA, :MCLASE, :MGRUPO, :MSUBGRUPO, :MCUENTA, :UOP do
    suspend;
end^

set term ; ^

grant execute on function CONFIGURACION_GENERAL to procedure RESULTADO_ANTERIOR;
grant execute on function CONFIGURACION_GENERAL to procedure BALANCE_ESTADO_MES;
grant execute on function ANO_TEXTO to procedure BALANCE_ESTADO_MES;
grant execute on procedure SALDO_INICIAL_APLICA to procedure RESULTADO_ANTERIOR;
grant execute on procedure RESULTADO_ANTERIOR to procedure BALANCE_ESTADO_MES;
grant execute on procedure BALANCE_LIBRO_MES to procedure BALANCE_ESTADO_MES;
grant execute on procedure APLIQUE_SALDOS_PENDIENTES to procedure BALANCE_ESTADO_MES;
grant execute on procedure SALDO_INICIAL_APLICA to procedure BALANCE_ESTADO_MES;
grant execute on procedure BALANCE_ESTADO_MES to procedure BALANCE_MES;
grant execute on procedure BALANCE_ESTADO_MES to procedure BALANCE_MES_NIIF;
