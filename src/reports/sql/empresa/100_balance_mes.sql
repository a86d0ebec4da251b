-- The month's balances: the trial balance of a book at every level of the account structure, and an
-- account's balances by third party, by project and centre, by centre and third party and by
-- article. All read the stored monthly balances and the opening balances, never the lines, so
-- their cost grows with the accounts, keys and periods and not with the book's size.
--
-- The rule is SALDO_LLAVE_LIBRO's: INICIAL is the balance before the month, the month's DEBITOS
-- and CREDITOS its movements, FINAL = INICIAL + DEBITOS - CREDITOS. Result accounts (classes 4 to
-- 7) count from the first period of the year; balance-sheet accounts carry every earlier year,
-- periods 13 ("Ajustes") and 14 ("Cierre") included. The opening balances count where
-- SALDO_INICIAL_APLICA says so for the account's class.

-- The cumulative code length of each level of ESTRUCTURA, refreshed by each trial balance: a
-- small table the roll-up joins cheaply (a correlated sum per account and level cost more than
-- the rest of the reading). Every call writes the same rows, so nested calls never disturb each
-- other.
create global temporary table BALANCE_NIVELES (
  NIVEL integer not null primary key,
  LARGO integer not null
) on commit delete rows;

set term ^ ;

-- The balance core every trial balance, statement and book wraps. One row per code of the chart
-- at each level from 1 to PROFUNDIDAD (null, below 1 or beyond the structure: the deepest), in
-- code order, a summary code being the sum of the postable codes under it (by the cumulative
-- digits of ESTRUCTURA). NOMBRE comes from the book's chart ('C' CUENTAS, 'N' CUENTAS_NIIF); a
-- code missing from it keeps a null name. SUMINI, SUMDB, SUMCR and SUMFIN are the totals of the
-- whole book, the same on every row. SINCEROS = 'S' leaves out the rows whose four amounts are
-- zero; otherwise every code with a stored balance or an opening balance up to the month shows.
create or alter procedure BALANCE_LIBRO_MES (LIBRO char(1), ANO smallint, MES smallint, PROFUNDIDAD integer,
                                            SINCEROS char(1))
returns (CODIGO varchar(20), NOMBRE varchar(120), NIVEL integer, INICIAL numeric(18,2), DEBITOS numeric(18,2),
         CREDITOS numeric(18,2), FINAL numeric(18,2), SUMINI numeric(18,2), SUMDB numeric(18,2),
         SUMCR numeric(18,2), SUMFIN numeric(18,2)) as
  declare variable abre_balance char(1);
  declare variable abre_resultado char(1);
  declare variable maximo integer;
  declare variable n integer;
  declare variable digitos integer;
  declare variable largo integer = 0;
begin
  -- What this transaction changed counts too.
  execute procedure APLIQUE_SALDOS_PENDIENTES;
  if (ANO is null or MES is null or MES < 1 or MES > 14 or LIBRO not in ('C', 'N')) then
    exit;
  select coalesce(max(ESTR_NIVEL), 0) from ESTRUCTURA into :maximo;
  for select ESTR_NIVEL, ESTR_DIGITOS from ESTRUCTURA order by ESTR_NIVEL into :n, :digitos do
  begin
    largo = largo + digitos;
    update or insert into BALANCE_NIVELES (NIVEL, LARGO) values (:n, :largo) matching (NIVEL);
  end
  if (exists (select 1 from BALANCE_NIVELES where NIVEL > :maximo)) then
    delete from BALANCE_NIVELES where NIVEL > :maximo;
  if (PROFUNDIDAD is null or PROFUNDIDAD < 1 or PROFUNDIDAD > maximo) then
    PROFUNDIDAD = maximo;
  select APLICA from SALDO_INICIAL_APLICA(:LIBRO, '1', :ANO, :MES) into :abre_balance;
  select APLICA from SALDO_INICIAL_APLICA(:LIBRO, '4', :ANO, :MES) into :abre_resultado;
  for with
    niveles as (
      select NIVEL NIV, LARGO from BALANCE_NIVELES where NIVEL <= :PROFUNDIDAD),
    montos as (
      select CUEN_COD, iif(SMCU_PERIODO < :MES, SMCU_DEBITO - SMCU_CREDITO, 0) INI,
             iif(SMCU_PERIODO = :MES, SMCU_DEBITO, 0) DB, iif(SMCU_PERIODO = :MES, SMCU_CREDITO, 0) CR
      from SALDOS_MES_CUENTA
      where SMCU_LIBRO = :LIBRO and SMCU_ANO = :ANO and SMCU_PERIODO <= :MES
      union all
      -- Earlier years of the balance-sheet classes only (codes are digits: 4 <= code < 8 are the
      -- result classes), so the result accounts' old rows are never read.
      select CUEN_COD, SMCU_DEBITO - SMCU_CREDITO, 0, 0
      from SALDOS_MES_CUENTA
      where SMCU_LIBRO = :LIBRO and SMCU_ANO < :ANO and (CUEN_COD < '4' or CUEN_COD >= '8')
      union all
      select CUEN_COD, coalesce(SAIN_DEBITO, 0) - coalesce(SAIN_CREDITO, 0), 0, 0 from SALDOS_INICIALES
      where :LIBRO = 'C'
        and iif(substring(CUEN_COD from 1 for 1) between '4' and '7', :abre_resultado, :abre_balance) = 'S'
      union all
      select CUEN_COD, coalesce(SAIN_DEBITO, 0) - coalesce(SAIN_CREDITO, 0), 0, 0 from SALDOS_INICIALES_NIIF
      where :LIBRO = 'N'
        and iif(substring(CUEN_COD from 1 for 1) between '4' and '7', :abre_resultado, :abre_balance) = 'S'),
    hojas as (
      select CUEN_COD, sum(INI) INI, sum(DB) DB, sum(CR) CR from montos group by CUEN_COD),
    filas as (
      select substring(h.CUEN_COD from 1 for n.LARGO) COD, n.NIV, sum(h.INI) INI, sum(h.DB) DB, sum(h.CR) CR
      from hojas h join niveles n on char_length(h.CUEN_COD) >= n.LARGO
      group by 1, 2),
    -- Every code lies under one code of level 1: their sums are the book's.
    totales as (
      select COD, NIV, INI, DB, CR, sum(iif(NIV = 1, INI, 0)) over () TI, sum(iif(NIV = 1, DB, 0)) over () TD,
             sum(iif(NIV = 1, CR, 0)) over () TC
      from filas)
    select t.COD,
           iif(:LIBRO = 'N', (select n.CUEN_NOM from CUENTAS_NIIF n where n.CUEN_COD = t.COD),
               (select c.CUEN_NOM from CUENTAS c where c.CUEN_COD = t.COD)),
           t.NIV, t.INI, t.DB, t.CR, t.INI + t.DB - t.CR, t.TI, t.TD, t.TC, t.TI + t.TD - t.TC
    from totales t
    where :SINCEROS is distinct from 'S' or t.INI <> 0 or t.DB <> 0 or t.CR <> 0
    order by t.COD
    into :CODIGO, :NOMBRE, :NIVEL, :INICIAL, :DEBITOS, :CREDITOS, :FINAL, :SUMINI, :SUMDB, :SUMCR, :SUMFIN
  do
    suspend;
end^

-- A year as the screens pass it: four digits, else null.
create or alter function ANO_TEXTO (ANO varchar(10)) returns smallint as
begin
  if (trim(coalesce(ANO, '')) similar to '[0-9]{4}') then
    return cast(trim(ANO) as smallint);
  return null;
end^

create or alter procedure CONSULTA_BALANCE_MES (ANO varchar(10), MES integer, SINCEROS char(1), PROFUNDIDAD integer)
returns (CODIGO varchar(20), NOMBRE varchar(120), NIVEL integer, INICIAL numeric(18,2), DEBITOS numeric(18,2),
         CREDITOS numeric(18,2), FINAL numeric(18,2), SUMINI numeric(18,2), SUMDB numeric(18,2),
         SUMCR numeric(18,2), SUMFIN numeric(18,2)) as
begin
  for select CODIGO, NOMBRE, NIVEL, INICIAL, DEBITOS, CREDITOS, FINAL, SUMINI, SUMDB, SUMCR, SUMFIN
      from BALANCE_LIBRO_MES('C', ANO_TEXTO(:ANO), :MES, :PROFUNDIDAD, :SINCEROS)
      into :CODIGO, :NOMBRE, :NIVEL, :INICIAL, :DEBITOS, :CREDITOS, :FINAL, :SUMINI, :SUMDB, :SUMCR, :SUMFIN do
    suspend;
end^

create or alter procedure CONSULTA_BALANCE_MES_NIIF (ANO varchar(10), MES integer, SINCEROS char(1),
                                                    PROFUNDIDAD integer)
returns (CODIGO varchar(20), NOMBRE varchar(120), NIVEL integer, INICIAL numeric(18,2), DEBITOS numeric(18,2),
         CREDITOS numeric(18,2), FINAL numeric(18,2), SUMINI numeric(18,2), SUMDB numeric(18,2),
         SUMCR numeric(18,2), SUMFIN numeric(18,2)) as
begin
  for select CODIGO, NOMBRE, NIVEL, INICIAL, DEBITOS, CREDITOS, FINAL, SUMINI, SUMDB, SUMCR, SUMFIN
      from BALANCE_LIBRO_MES('N', ANO_TEXTO(:ANO), :MES, :PROFUNDIDAD, :SINCEROS)
      into :CODIGO, :NOMBRE, :NIVEL, :INICIAL, :DEBITOS, :CREDITOS, :FINAL, :SUMINI, :SUMDB, :SUMCR, :SUMFIN do
    suspend;
end^

-- An account's month by key, every key with a stored or opening balance up to the month (zeros
-- included: the callers filter). CLASE 'T' by third party (LLAVE the tax number), 'C' by project
-- (LLAVE) and centre (LLAVE2), 'X' by third party within one project and centre ('' for the lines
-- without a third party), 'A' by article. CUENTA may be a summary code: its accounts add up.
create or alter procedure BALANCE_LLAVE_MES (LIBRO char(1), CLASE char(1), CUENTA varchar(20), PROYECTO varchar(4),
                                            CENTRO varchar(4), ANO smallint, MES smallint)
returns (LLAVE varchar(20), LLAVE2 varchar(4), INICIAL numeric(18,2), DEBITOS numeric(18,2),
         CREDITOS numeric(18,2), FINAL numeric(18,2)) as
  declare variable abre_balance char(1);
  declare variable abre_resultado char(1);
begin
  execute procedure APLIQUE_SALDOS_PENDIENTES;
  CUENTA = trim(coalesce(CUENTA, ''));
  if (CUENTA = '' or ANO is null or MES is null or MES < 1 or MES > 14) then
    exit;
  select APLICA from SALDO_INICIAL_APLICA(:LIBRO, '1', :ANO, :MES) into :abre_balance;
  select APLICA from SALDO_INICIAL_APLICA(:LIBRO, '4', :ANO, :MES) into :abre_resultado;
  if (CLASE = 'T') then
    for select NIT, '', sum(INI), sum(DB), sum(CR) from (
          select TERC_NIT NIT, iif(SMTE_ANO < :ANO or SMTE_PERIODO < :MES, SMTE_DEBITO - SMTE_CREDITO, 0) INI,
                 iif(SMTE_ANO = :ANO and SMTE_PERIODO = :MES, SMTE_DEBITO, 0) DB,
                 iif(SMTE_ANO = :ANO and SMTE_PERIODO = :MES, SMTE_CREDITO, 0) CR
          from SALDOS_MES_TERCERO
          where SMTE_LIBRO = :LIBRO and CUEN_COD starting with :CUENTA and SMTE_ANO <= :ANO
            and ((SMTE_ANO = :ANO and SMTE_PERIODO <= :MES)
                 or (SMTE_ANO < :ANO and substring(CUEN_COD from 1 for 1) not between '4' and '7'))
          union all
          select TERC_NIT, coalesce(SAIN_DEBITO, 0) - coalesce(SAIN_CREDITO, 0), 0, 0 from SALDOS_INICIALES
          where :LIBRO = 'C' and CUEN_COD starting with :CUENTA and coalesce(TERC_NIT, '') <> ''
            and iif(substring(CUEN_COD from 1 for 1) between '4' and '7', :abre_resultado, :abre_balance) = 'S'
          union all
          select TERC_NIT, coalesce(SAIN_DEBITO, 0) - coalesce(SAIN_CREDITO, 0), 0, 0 from SALDOS_INICIALES_NIIF
          where :LIBRO = 'N' and CUEN_COD starting with :CUENTA and coalesce(TERC_NIT, '') <> ''
            and iif(substring(CUEN_COD from 1 for 1) between '4' and '7', :abre_resultado, :abre_balance) = 'S')
        group by NIT
        into :LLAVE, :LLAVE2, :INICIAL, :DEBITOS, :CREDITOS do
    begin
      FINAL = INICIAL + DEBITOS - CREDITOS;
      suspend;
    end
  else if (CLASE in ('C', 'X')) then
    for select iif(:CLASE = 'X', NIT, PROY), iif(:CLASE = 'X', '', CENT), sum(INI), sum(DB), sum(CR) from (
          select PROY_COD PROY, CENT_COD CENT, TERC_NIT NIT,
                 iif(SMCE_ANO < :ANO or SMCE_PERIODO < :MES, SMCE_DEBITO - SMCE_CREDITO, 0) INI,
                 iif(SMCE_ANO = :ANO and SMCE_PERIODO = :MES, SMCE_DEBITO, 0) DB,
                 iif(SMCE_ANO = :ANO and SMCE_PERIODO = :MES, SMCE_CREDITO, 0) CR
          from SALDOS_MES_CENTRO
          where SMCE_LIBRO = :LIBRO and CUEN_COD starting with :CUENTA and SMCE_ANO <= :ANO
            and (:CLASE = 'C' or (PROY_COD = :PROYECTO and CENT_COD = :CENTRO))
            and ((SMCE_ANO = :ANO and SMCE_PERIODO <= :MES)
                 or (SMCE_ANO < :ANO and substring(CUEN_COD from 1 for 1) not between '4' and '7'))
          union all
          select PROY_COD, CENT_COD, coalesce(TERC_NIT, ''), coalesce(SAIN_DEBITO, 0) - coalesce(SAIN_CREDITO, 0),
                 0, 0
          from SALDOS_INICIALES
          where :LIBRO = 'C' and CUEN_COD starting with :CUENTA and PROY_COD is not null and CENT_COD is not null
            and (:CLASE = 'C' or (PROY_COD = :PROYECTO and CENT_COD = :CENTRO))
            and iif(substring(CUEN_COD from 1 for 1) between '4' and '7', :abre_resultado, :abre_balance) = 'S'
          union all
          select PROY_COD, CENT_COD, coalesce(TERC_NIT, ''), coalesce(SAIN_DEBITO, 0) - coalesce(SAIN_CREDITO, 0),
                 0, 0
          from SALDOS_INICIALES_NIIF
          where :LIBRO = 'N' and CUEN_COD starting with :CUENTA and PROY_COD is not null and CENT_COD is not null
            and (:CLASE = 'C' or (PROY_COD = :PROYECTO and CENT_COD = :CENTRO))
            and iif(substring(CUEN_COD from 1 for 1) between '4' and '7', :abre_resultado, :abre_balance) = 'S')
        group by 1, 2
        into :LLAVE, :LLAVE2, :INICIAL, :DEBITOS, :CREDITOS do
    begin
      FINAL = INICIAL + DEBITOS - CREDITOS;
      suspend;
    end
  else if (CLASE = 'A') then
    for select ARTI, '', sum(INI), sum(DB), sum(CR) from (
          select ARTI_COD ARTI, iif(SMAR_ANO < :ANO or SMAR_PERIODO < :MES, SMAR_DEBITO - SMAR_CREDITO, 0) INI,
                 iif(SMAR_ANO = :ANO and SMAR_PERIODO = :MES, SMAR_DEBITO, 0) DB,
                 iif(SMAR_ANO = :ANO and SMAR_PERIODO = :MES, SMAR_CREDITO, 0) CR
          from SALDOS_MES_ARTICULO
          where SMAR_LIBRO = :LIBRO and CUEN_COD starting with :CUENTA and SMAR_ANO <= :ANO
            and ((SMAR_ANO = :ANO and SMAR_PERIODO <= :MES)
                 or (SMAR_ANO < :ANO and substring(CUEN_COD from 1 for 1) not between '4' and '7'))
          union all
          select ARTI_COD, coalesce(SAIN_DEBITO, 0) - coalesce(SAIN_CREDITO, 0), 0, 0 from SALDOS_INICIALES
          where :LIBRO = 'C' and CUEN_COD starting with :CUENTA and coalesce(ARTI_COD, '') <> ''
            and iif(substring(CUEN_COD from 1 for 1) between '4' and '7', :abre_resultado, :abre_balance) = 'S')
        group by ARTI
        into :LLAVE, :LLAVE2, :INICIAL, :DEBITOS, :CREDITOS do
    begin
      FINAL = INICIAL + DEBITOS - CREDITOS;
      suspend;
    end
end^

create or alter procedure BALANCE_TERCERO_LIBRO (LIBRO char(1), CUENTA varchar(20), ANO varchar(10), MES integer)
returns (CODIGO varchar(20), DV char(1), TIPOID char(1), NOMBRE varchar(60), INICIAL numeric(18,2),
         DEBITOS numeric(18,2), CREDITOS numeric(18,2), FINAL numeric(18,2)) as
begin
  for select b.LLAVE, t.TERC_DV, t.TERC_TIPOID, t.TERC_NOM, b.INICIAL, b.DEBITOS, b.CREDITOS, b.FINAL
      from BALANCE_LLAVE_MES(:LIBRO, 'T', :CUENTA, null, null, ANO_TEXTO(:ANO), :MES) b
      left join TERCEROS t on t.TERC_NIT = b.LLAVE
      into :CODIGO, :DV, :TIPOID, :NOMBRE, :INICIAL, :DEBITOS, :CREDITOS, :FINAL do
    suspend;
end^

create or alter procedure BALANCE_TERCERO_MES (CUENTA varchar(20), ANO varchar(10), MES integer)
returns (CODIGO varchar(20), DV char(1), TIPOID char(1), NOMBRE varchar(60), INICIAL numeric(18,2),
         DEBITOS numeric(18,2), CREDITOS numeric(18,2), FINAL numeric(18,2)) as
begin
  for select CODIGO, DV, TIPOID, NOMBRE, INICIAL, DEBITOS, CREDITOS, FINAL
      from BALANCE_TERCERO_LIBRO('C', :CUENTA, :ANO, :MES)
      into :CODIGO, :DV, :TIPOID, :NOMBRE, :INICIAL, :DEBITOS, :CREDITOS, :FINAL do
    suspend;
end^

create or alter procedure BALANCE_TERCERO_MES_NIIF (CUENTA varchar(20), ANO varchar(10), MES integer)
returns (CODIGO varchar(20), DV char(1), TIPOID char(1), NOMBRE varchar(60), INICIAL numeric(18,2),
         DEBITOS numeric(18,2), CREDITOS numeric(18,2), FINAL numeric(18,2)) as
begin
  for select CODIGO, DV, TIPOID, NOMBRE, INICIAL, DEBITOS, CREDITOS, FINAL
      from BALANCE_TERCERO_LIBRO('N', :CUENTA, :ANO, :MES)
      into :CODIGO, :DV, :TIPOID, :NOMBRE, :INICIAL, :DEBITOS, :CREDITOS, :FINAL do
    suspend;
end^

-- LLAVE: project and centre as one text ("ADMI/01"), the row an inquiry finds again.
create or alter procedure BALANCE_CENTRO_LIBRO (LIBRO char(1), CUENTA varchar(20), ANO varchar(10), MES integer)
returns (PROYECTO varchar(4), CENTRO varchar(4), NOMBRE varchar(60), INICIAL numeric(18,2), DEBITOS numeric(18,2),
         CREDITOS numeric(18,2), FINAL numeric(18,2), LLAVE varchar(9)) as
begin
  for select b.LLAVE, b.LLAVE2, ce.CENT_NOM, b.INICIAL, b.DEBITOS, b.CREDITOS, b.FINAL, b.LLAVE || '/' || b.LLAVE2
      from BALANCE_LLAVE_MES(:LIBRO, 'C', :CUENTA, null, null, ANO_TEXTO(:ANO), :MES) b
      left join CENTROS ce on ce.PROY_COD = b.LLAVE and ce.CENT_COD = b.LLAVE2
      into :PROYECTO, :CENTRO, :NOMBRE, :INICIAL, :DEBITOS, :CREDITOS, :FINAL, :LLAVE do
    suspend;
end^

create or alter procedure BALANCE_CENTRO_MES (CUENTA varchar(20), ANO varchar(10), MES integer)
returns (PROYECTO varchar(4), CENTRO varchar(4), NOMBRE varchar(60), INICIAL numeric(18,2), DEBITOS numeric(18,2),
         CREDITOS numeric(18,2), FINAL numeric(18,2), LLAVE varchar(9)) as
begin
  for select PROYECTO, CENTRO, NOMBRE, INICIAL, DEBITOS, CREDITOS, FINAL, LLAVE
      from BALANCE_CENTRO_LIBRO('C', :CUENTA, :ANO, :MES)
      into :PROYECTO, :CENTRO, :NOMBRE, :INICIAL, :DEBITOS, :CREDITOS, :FINAL, :LLAVE do
    suspend;
end^

create or alter procedure BALANCE_CENTRO_MES_N (CUENTA varchar(20), ANO varchar(10), MES integer)
returns (PROYECTO varchar(4), CENTRO varchar(4), NOMBRE varchar(60), INICIAL numeric(18,2), DEBITOS numeric(18,2),
         CREDITOS numeric(18,2), FINAL numeric(18,2), LLAVE varchar(9)) as
begin
  for select PROYECTO, CENTRO, NOMBRE, INICIAL, DEBITOS, CREDITOS, FINAL, LLAVE
      from BALANCE_CENTRO_LIBRO('N', :CUENTA, :ANO, :MES)
      into :PROYECTO, :CENTRO, :NOMBRE, :INICIAL, :DEBITOS, :CREDITOS, :FINAL, :LLAVE do
    suspend;
end^

create or alter procedure BALANCE_CENTRO_TERCERO_LIBRO (LIBRO char(1), CUENTA varchar(20), PROYECTO varchar(4),
                                                       CENTRO varchar(4), ANO varchar(10), MES integer)
returns (CODIGO varchar(20), NOMBRE varchar(60), INICIAL numeric(18,2), DEBITOS numeric(18,2),
         CREDITOS numeric(18,2), FINAL numeric(18,2)) as
begin
  for select b.LLAVE, t.TERC_NOM, b.INICIAL, b.DEBITOS, b.CREDITOS, b.FINAL
      from BALANCE_LLAVE_MES(:LIBRO, 'X', :CUENTA, trim(:PROYECTO), trim(:CENTRO), ANO_TEXTO(:ANO), :MES) b
      left join TERCEROS t on t.TERC_NIT = b.LLAVE
      into :CODIGO, :NOMBRE, :INICIAL, :DEBITOS, :CREDITOS, :FINAL do
    suspend;
end^

create or alter procedure BALANCE_CENTRO_TERCERO_MES (CUENTA varchar(20), PROYECTO varchar(4), CENTRO varchar(4),
                                                     ANO varchar(10), MES integer)
returns (CODIGO varchar(20), NOMBRE varchar(60), INICIAL numeric(18,2), DEBITOS numeric(18,2),
         CREDITOS numeric(18,2), FINAL numeric(18,2)) as
begin
  for select CODIGO, NOMBRE, INICIAL, DEBITOS, CREDITOS, FINAL
      from BALANCE_CENTRO_TERCERO_LIBRO('C', :CUENTA, :PROYECTO, :CENTRO, :ANO, :MES)
      into :CODIGO, :NOMBRE, :INICIAL, :DEBITOS, :CREDITOS, :FINAL do
    suspend;
end^

create or alter procedure BALANCE_CENTRO_TERCERO_MES_N (CUENTA varchar(20), PROYECTO varchar(4), CENTRO varchar(4),
                                                       ANO varchar(10), MES integer)
returns (CODIGO varchar(20), NOMBRE varchar(60), INICIAL numeric(18,2), DEBITOS numeric(18,2),
         CREDITOS numeric(18,2), FINAL numeric(18,2)) as
begin
  for select CODIGO, NOMBRE, INICIAL, DEBITOS, CREDITOS, FINAL
      from BALANCE_CENTRO_TERCERO_LIBRO('N', :CUENTA, :PROYECTO, :CENTRO, :ANO, :MES)
      into :CODIGO, :NOMBRE, :INICIAL, :DEBITOS, :CREDITOS, :FINAL do
    suspend;
end^

create or alter procedure BALANCE_ARTICULO_MES (CUENTA varchar(20), ANO varchar(10), MES integer)
returns (CODIGO varchar(15), NOMBRE varchar(300), INICIAL numeric(18,2), DEBITOS numeric(18,2),
         CREDITOS numeric(18,2), FINAL numeric(18,2)) as
begin
  for select b.LLAVE, a.ARTI_DES, b.INICIAL, b.DEBITOS, b.CREDITOS, b.FINAL
      from BALANCE_LLAVE_MES('C', 'A', :CUENTA, null, null, ANO_TEXTO(:ANO), :MES) b
      left join ARTICULO a on a.ARTI_COD = b.LLAVE
      into :CODIGO, :NOMBRE, :INICIAL, :DEBITOS, :CREDITOS, :FINAL do
    suspend;
end^

set term ; ^

-- The procedures add this transaction's pending changes to the balances before reading them.
grant execute on procedure APLIQUE_SALDOS_PENDIENTES to procedure BALANCE_LIBRO_MES;
grant execute on procedure APLIQUE_SALDOS_PENDIENTES to procedure BALANCE_LLAVE_MES;
grant select, insert, update, delete on BALANCE_NIVELES to procedure BALANCE_LIBRO_MES;
grant execute on function ANO_TEXTO to procedure CONSULTA_BALANCE_MES;
grant execute on function ANO_TEXTO to procedure CONSULTA_BALANCE_MES_NIIF;
grant execute on function ANO_TEXTO to procedure BALANCE_TERCERO_LIBRO;
grant execute on function ANO_TEXTO to procedure BALANCE_CENTRO_LIBRO;
grant execute on function ANO_TEXTO to procedure BALANCE_CENTRO_TERCERO_LIBRO;
grant execute on function ANO_TEXTO to procedure BALANCE_ARTICULO_MES;
