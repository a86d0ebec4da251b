-- An asset's value in either book at a date ("yyyymmdd", its month the period number): what
-- the lines naming the asset (ARTI_COD) left on its accounts, read from the stored balances by
-- account and article up to the period before, plus the lines of the date's own period up to
-- the date, plus the opening balances that name it when they count at that period.
-- NETO = 'S': the book value (the asset account with its accumulated depreciation and, in the
-- NIIF books, its accumulated impairment); anything else: the cost (the asset account alone).

set term ^ ;

-- One account's balance for an asset at a date, in one book ('C' or 'N').
create or alter procedure SALDO_ACTIVO_CUENTA (LIBRO char(1), CUENTA varchar(20), CODIGO varchar(15), FECHA char(8))
returns (SALDO numeric(18,2)) as
  declare variable ano smallint;
  declare variable periodo smallint;
  declare variable desde char(8);
  declare variable parcial numeric(18,2);
  declare variable aplica char(1);
begin
  SALDO = 0;
  if (coalesce(trim(CUENTA), '') = '' or coalesce(trim(CODIGO), '') = ''
      or coalesce(FECHA, '') not similar to '[0-9]{8}') then
  begin
    suspend;
    exit;
  end
  execute procedure APLIQUE_SALDOS_PENDIENTES;
  ano = cast(substring(FECHA from 1 for 4) as smallint);
  periodo = cast(substring(FECHA from 5 for 2) as smallint);
  desde = substring(FECHA from 1 for 6) || '01';
  select coalesce(sum(SMAR_DEBITO - SMAR_CREDITO), 0) from SALDOS_MES_ARTICULO
  where SMAR_LIBRO = :LIBRO and CUEN_COD = :CUENTA and ARTI_COD = :CODIGO
    and (SMAR_ANO < :ano or (SMAR_ANO = :ano and SMAR_PERIODO < :periodo))
  into :SALDO;
  if (LIBRO = 'N') then
    select coalesce(sum(d.CODE_DEBITO - d.CODE_CREDITO), 0)
    from COMPROBANTE_DETALLE_NIIF d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC
    where d.ARTI_COD = :CODIGO and d.CUEN_COD = :CUENTA and e.ENCO_FECHA between :desde and :FECHA
    into :parcial;
  else
    select coalesce(sum(d.CODE_DEBITO - d.CODE_CREDITO), 0)
    from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC
    where d.ARTI_COD = :CODIGO and d.CUEN_COD = :CUENTA and e.ENCO_FECHA between :desde and :FECHA
    into :parcial;
  SALDO = SALDO + parcial;
  select APLICA from SALDO_INICIAL_APLICA(:LIBRO, :CUENTA, :ano, :periodo) into :aplica;
  if (aplica = 'S') then
  begin
    if (LIBRO = 'N') then
      select coalesce(sum(SAIN_DEBITO - SAIN_CREDITO), 0) from SALDOS_INICIALES_NIIF
      where CUEN_COD = :CUENTA and ARTI_COD = :CODIGO into :parcial;
    else
      select coalesce(sum(SAIN_DEBITO - SAIN_CREDITO), 0) from SALDOS_INICIALES
      where CUEN_COD = :CUENTA and ARTI_COD = :CODIGO into :parcial;
    SALDO = SALDO + parcial;
  end
  suspend;
end^

create or alter procedure ACTIVO_VALOR_LIBRO (LIBRO char(1), CODIGO varchar(15), FECHA char(8), NETO char(1))
returns (VALOR numeric(18,2)) as
  declare variable cuenta varchar(20);
  declare variable saldo numeric(18,2);
begin
  VALOR = 0;
  CODIGO = trim(coalesce(CODIGO, ''));
  -- An account named twice (asset and depreciation on one code) counts once.
  for select distinct c from (
        select iif(:LIBRO = 'N', ACFJ_CTANIIF, ACFJ_CTACONTA) as c from ACTIVOS_FIJOS where ACFJ_COD = :CODIGO
        union all
        select iif(:LIBRO = 'N', ACFJ_CTANIIFC, ACFJ_CTADEPC) from ACTIVOS_FIJOS
        where ACFJ_COD = :CODIGO and :NETO = 'S'
        union all
        select ACFJ_CTADETERC from ACTIVOS_FIJOS where ACFJ_COD = :CODIGO and :NETO = 'S' and :LIBRO = 'N')
      where c is not null
      into :cuenta do
  begin
    select SALDO from SALDO_ACTIVO_CUENTA(:LIBRO, :cuenta, :CODIGO, :FECHA) into :saldo;
    VALOR = VALOR + coalesce(saldo, 0);
  end
  suspend;
end^

create or alter procedure ACTIVO_VALOR (CODIGO varchar(15), FECHA char(8), NETO char(1))
returns (VALOR numeric(18,2)) as
begin
  select VALOR from ACTIVO_VALOR_LIBRO('C', :CODIGO, :FECHA, :NETO) into :VALOR;
  suspend;
end^

create or alter procedure ACTIVO_VALOR_NIIF (CODIGO varchar(15), FECHA char(8), NETO char(1))
returns (VALOR numeric(18,2)) as
begin
  select VALOR from ACTIVO_VALOR_LIBRO('N', :CODIGO, :FECHA, :NETO) into :VALOR;
  suspend;
end^

set term ; ^

grant execute on procedure APLIQUE_SALDOS_PENDIENTES to procedure SALDO_ACTIVO_CUENTA;
grant execute on procedure SALDO_INICIAL_APLICA to procedure SALDO_ACTIVO_CUENTA;
grant execute on procedure SALDO_ACTIVO_CUENTA to procedure ACTIVO_VALOR_LIBRO;
grant execute on procedure ACTIVO_VALOR_LIBRO to procedure ACTIVO_VALOR;
grant execute on procedure ACTIVO_VALOR_LIBRO to procedure ACTIVO_VALOR_NIIF;
