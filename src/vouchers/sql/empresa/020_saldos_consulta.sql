-- The balances the voucher screens show while a line is typed, and that the statements and
-- worksheets ask for by account, third party or centre: read from the stored monthly balances
-- (and the opening balances), for a postable code or any summary code above it.
--
-- SALDO = debits - credits. ANTES = 'S': the balance before the period (its movements left
-- out); anything else: the balance at the end of the period. Balance-sheet accounts (classes
-- 1 to 3, 8 and 9) carry every earlier year; result accounts (classes 4 to 7) count from the
-- first period of the year. The opening balances are the balance at the start of the configured
-- starting period: balance-sheet accounts carry them from there on, result accounts only in the
-- starting year. One row always (0 when nothing moved); no row for an empty code.

set term ^ ;

-- Whether the opening balances of a book count at a year and period for an account's class.
create procedure SALDO_INICIAL_APLICA (LIBRO char(1), CUENTA varchar(20), ANO smallint, PERIODO smallint)
returns (APLICA char(1)) as
  declare variable texto_ano varchar(100);
  declare variable texto_mes varchar(100);
  declare variable ano_inicio smallint = 0;
  declare variable mes_inicio smallint = 1;
begin
  select CONF_VALOR from CONFIGURACION
  where CONF_MODULO = 'CONTABILIDAD' and CONF_CATEGORIA = 'GENERAL'
    and CONF_PROPIEDAD = iif(:LIBRO = 'N', 'ANO DE INICIO NIIF', 'ANO DE INICIO')
  into :texto_ano;
  select CONF_VALOR from CONFIGURACION
  where CONF_MODULO = 'CONTABILIDAD' and CONF_CATEGORIA = 'GENERAL'
    and CONF_PROPIEDAD = iif(:LIBRO = 'N', 'MES DE INICIO NIIF', 'MES DE INICIO')
  into :texto_mes;
  if (trim(coalesce(texto_ano, '')) similar to '[0-9]{1,4}') then
    ano_inicio = cast(trim(texto_ano) as smallint);
  if (trim(coalesce(texto_mes, '')) similar to '[0-9]{1,2}') then
    mes_inicio = cast(trim(texto_mes) as smallint);
  APLICA = 'N';
  if (ANO > ano_inicio or (ANO = ano_inicio and PERIODO >= mes_inicio)) then
    APLICA = 'S';
  if (substring(CUENTA from 1 for 1) between '4' and '7' and ANO <> ano_inicio) then
    APLICA = 'N';
  suspend;
end^

create procedure SALDO_CUENTA_LIBRO (LIBRO char(1), CUENTA varchar(20), ANO smallint, PERIODO smallint,
                                     ANTES char(1))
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
  select coalesce(sum(SMCU_DEBITO - SMCU_CREDITO), 0) from SALDOS_MES_CUENTA
  where SMCU_LIBRO = :LIBRO and CUEN_COD starting with :CUENTA
    and SMCU_ANO >= :desde_ano and (SMCU_ANO < :ANO or (SMCU_ANO = :ANO and SMCU_PERIODO <= :hasta))
  into :SALDO;
  select APLICA from SALDO_INICIAL_APLICA(:LIBRO, :CUENTA, :ANO, :PERIODO) into :aplica;
  if (aplica = 'S') then
  begin
    if (LIBRO = 'N') then
      select coalesce(sum(SAIN_DEBITO - SAIN_CREDITO), 0) from SALDOS_INICIALES_NIIF
      where CUEN_COD starting with :CUENTA into :inicial;
    else
      select coalesce(sum(SAIN_DEBITO - SAIN_CREDITO), 0) from SALDOS_INICIALES
      where CUEN_COD starting with :CUENTA into :inicial;
  end
  SALDO = SALDO + inicial;
  suspend;
end^

create procedure SALDO_TERCERO_LIBRO (LIBRO char(1), CUENTA varchar(20), NIT varchar(20), ANO smallint,
                                      PERIODO smallint, ANTES char(1))
returns (SALDO numeric(18,2)) as
  declare variable hasta smallint;
  declare variable desde_ano smallint = -32768;
  declare variable inicial numeric(18,2) = 0;
  declare variable aplica char(1);
begin
  CUENTA = trim(coalesce(CUENTA, ''));
  -- What this transaction changed counts too.
  execute procedure APLIQUE_SALDOS_PENDIENTES;
  NIT = trim(coalesce(NIT, ''));
  if (CUENTA = '' or NIT = '' or ANO is null or PERIODO is null) then
    exit;
  hasta = iif(ANTES = 'S', PERIODO - 1, PERIODO);
  if (substring(CUENTA from 1 for 1) between '4' and '7') then
    desde_ano = ANO;
  select coalesce(sum(SMTE_DEBITO - SMTE_CREDITO), 0) from SALDOS_MES_TERCERO
  where SMTE_LIBRO = :LIBRO and CUEN_COD starting with :CUENTA and TERC_NIT = :NIT
    and SMTE_ANO >= :desde_ano and (SMTE_ANO < :ANO or (SMTE_ANO = :ANO and SMTE_PERIODO <= :hasta))
  into :SALDO;
  select APLICA from SALDO_INICIAL_APLICA(:LIBRO, :CUENTA, :ANO, :PERIODO) into :aplica;
  if (aplica = 'S') then
  begin
    if (LIBRO = 'N') then
      select coalesce(sum(SAIN_DEBITO - SAIN_CREDITO), 0) from SALDOS_INICIALES_NIIF
      where CUEN_COD starting with :CUENTA and TERC_NIT = :NIT into :inicial;
    else
      select coalesce(sum(SAIN_DEBITO - SAIN_CREDITO), 0) from SALDOS_INICIALES
      where CUEN_COD starting with :CUENTA and TERC_NIT = :NIT into :inicial;
  end
  SALDO = SALDO + inicial;
  suspend;
end^

create procedure SALDO_CENTRO_LIBRO (LIBRO char(1), CUENTA varchar(20), PROYECTO varchar(4), CENTRO varchar(4),
                                     ANO smallint, PERIODO smallint, ANTES char(1))
returns (SALDO numeric(18,2)) as
  declare variable hasta smallint;
  declare variable desde_ano smallint = -32768;
  declare variable inicial numeric(18,2) = 0;
  declare variable aplica char(1);
begin
  CUENTA = trim(coalesce(CUENTA, ''));
  -- What this transaction changed counts too.
  execute procedure APLIQUE_SALDOS_PENDIENTES;
  PROYECTO = trim(coalesce(PROYECTO, ''));
  CENTRO = trim(coalesce(CENTRO, ''));
  if (CUENTA = '' or PROYECTO = '' or CENTRO = '' or ANO is null or PERIODO is null) then
    exit;
  hasta = iif(ANTES = 'S', PERIODO - 1, PERIODO);
  if (substring(CUENTA from 1 for 1) between '4' and '7') then
    desde_ano = ANO;
  select coalesce(sum(SMCE_DEBITO - SMCE_CREDITO), 0) from SALDOS_MES_CENTRO
  where SMCE_LIBRO = :LIBRO and CUEN_COD starting with :CUENTA and PROY_COD = :PROYECTO and CENT_COD = :CENTRO
    and SMCE_ANO >= :desde_ano and (SMCE_ANO < :ANO or (SMCE_ANO = :ANO and SMCE_PERIODO <= :hasta))
  into :SALDO;
  select APLICA from SALDO_INICIAL_APLICA(:LIBRO, :CUENTA, :ANO, :PERIODO) into :aplica;
  if (aplica = 'S') then
  begin
    if (LIBRO = 'N') then
      select coalesce(sum(SAIN_DEBITO - SAIN_CREDITO), 0) from SALDOS_INICIALES_NIIF
      where CUEN_COD starting with :CUENTA and PROY_COD = :PROYECTO and CENT_COD = :CENTRO into :inicial;
    else
      select coalesce(sum(SAIN_DEBITO - SAIN_CREDITO), 0) from SALDOS_INICIALES
      where CUEN_COD starting with :CUENTA and PROY_COD = :PROYECTO and CENT_COD = :CENTRO into :inicial;
  end
  SALDO = SALDO + inicial;
  suspend;
end^

-- The names the screens call, one per book.
create procedure SALDO_CUENTA_MES (CUENTA varchar(20), ANO smallint, PERIODO smallint, ANTES char(1))
returns (SALDO numeric(18,2)) as
begin
  for select SALDO from SALDO_CUENTA_LIBRO('C', :CUENTA, :ANO, :PERIODO, :ANTES) into :SALDO do
    suspend;
end^

create procedure SALDO_CUENTA_MES_NIIF (CUENTA varchar(20), ANO smallint, PERIODO smallint, ANTES char(1))
returns (SALDO numeric(18,2)) as
begin
  for select SALDO from SALDO_CUENTA_LIBRO('N', :CUENTA, :ANO, :PERIODO, :ANTES) into :SALDO do
    suspend;
end^

create procedure SALDO_TERCERO_MES (CUENTA varchar(20), NIT varchar(20), ANO smallint, PERIODO smallint,
                                    ANTES char(1))
returns (SALDO numeric(18,2)) as
begin
  for select SALDO from SALDO_TERCERO_LIBRO('C', :CUENTA, :NIT, :ANO, :PERIODO, :ANTES) into :SALDO do
    suspend;
end^

create procedure SALDO_TERCERO_MES_NIIF (CUENTA varchar(20), NIT varchar(20), ANO smallint, PERIODO smallint,
                                         ANTES char(1))
returns (SALDO numeric(18,2)) as
begin
  for select SALDO from SALDO_TERCERO_LIBRO('N', :CUENTA, :NIT, :ANO, :PERIODO, :ANTES) into :SALDO do
    suspend;
end^

create procedure SALDO_CENTRO_MES (CUENTA varchar(20), PROYECTO varchar(4), CENTRO varchar(4), ANO smallint,
                                   PERIODO smallint, ANTES char(1))
returns (SALDO numeric(18,2)) as
begin
  for select SALDO from SALDO_CENTRO_LIBRO('C', :CUENTA, :PROYECTO, :CENTRO, :ANO, :PERIODO, :ANTES)
      into :SALDO do
    suspend;
end^

create procedure SALDO_CENTRO_MES_NIIF (CUENTA varchar(20), PROYECTO varchar(4), CENTRO varchar(4),
                                        ANO smallint, PERIODO smallint, ANTES char(1))
returns (SALDO numeric(18,2)) as
begin
  for select SALDO from SALDO_CENTRO_LIBRO('N', :CUENTA, :PROYECTO, :CENTRO, :ANO, :PERIODO, :ANTES)
      into :SALDO do
    suspend;
end^

set term ; ^

grant execute on procedure APLIQUE_SALDOS_PENDIENTES to procedure SALDO_CUENTA_LIBRO;
grant execute on procedure APLIQUE_SALDOS_PENDIENTES to procedure SALDO_TERCERO_LIBRO;
grant execute on procedure APLIQUE_SALDOS_PENDIENTES to procedure SALDO_CENTRO_LIBRO;
