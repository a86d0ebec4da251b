-- How runs and disposals are stored, computed, guarded and undone.

set term ^ ;

-- A disposal: in each book the asset's cost, accumulated depreciation and (NIIF) accumulated
-- impairment leave, and its book value goes to the book's loss account from the
-- configuration; the asset becomes inactive.
create or alter procedure BAJE_ACTIVO (ID integer) as
  declare variable codigo varchar(15);
  declare variable fecha char(8);
  declare variable tipo varchar(3);
  declare variable prefijo varchar(4);
  declare variable numero varchar(8);
  declare variable concepto varchar(60);
  declare variable referencia varchar(10);
  declare variable libro char(1);
  declare variable cuenta varchar(20);
  declare variable saldo numeric(18,2);
  declare variable neto numeric(18,2);
  declare variable perdida varchar(20);
  declare variable consec integer;
begin
  select ACFJ_COD, DEPR_FECHA, TICO_COD, PRCO_PREF, ENCO_NUMERO, DEPR_CONC, DEPR_REFER
  from DEPRECIACION where DEPR_ID = :ID and DEPR_TIPO = 'B'
  into :codigo, :fecha, :tipo, :prefijo, :numero, :concepto, :referencia;
  concepto = coalesce(nullif(trim(concepto), ''), left('Baja de activo ' || codigo, 60));
  delete from LINEAS_SOLICITUD;
  for select l from (select 'C' as l from RDB$DATABASE union all select 'N' from RDB$DATABASE) into :libro do
  begin
    neto = 0;
    if (not exists (select 1 from ACTIVOS_FIJOS where ACFJ_COD = :codigo
                    and iif(:libro = 'N', ACFJ_CTANIIF, ACFJ_CTACONTA) is not null)) then
      exception E_BAJA_SIN_CUENTAS using (codigo, libro);
    for select distinct c from (
          select iif(:libro = 'N', ACFJ_CTANIIF, ACFJ_CTACONTA) as c from ACTIVOS_FIJOS where ACFJ_COD = :codigo
          union all
          select iif(:libro = 'N', ACFJ_CTANIIFC, ACFJ_CTADEPC) from ACTIVOS_FIJOS where ACFJ_COD = :codigo
          union all
          select ACFJ_CTADETERC from ACTIVOS_FIJOS where ACFJ_COD = :codigo and :libro = 'N')
        where c is not null
        into :cuenta do
    begin
      select SALDO from SALDO_ACTIVO_CUENTA(:libro, :cuenta, :codigo, :fecha) into :saldo;
      neto = neto + saldo;
      execute procedure AGREGUE_LINEA_SOLICITUD(:libro, :cuenta, :concepto, iif(:saldo < 0, -:saldo, 0),
                                                iif(:saldo > 0, :saldo, 0), null, null, null, :codigo);
    end
    if (neto <> 0) then
    begin
      perdida = null;
      select nullif(trim(CONF_VALOR), '') from CONFIGURACION
      where CONF_MODULO = 'CONTABILIDAD' and CONF_CATEGORIA = 'GENERAL'
        and CONF_PROPIEDAD = iif(:libro = 'N', 'CUENTA NIIF PERDIDA EN BAJA DE ACTIVOS', 'CUENTA PERDIDA EN BAJA DE ACTIVOS')
      into :perdida;
      if (perdida is null) then
        exception E_BAJA_SIN_CUENTA_PERDIDA using (libro);
      execute procedure AGREGUE_LINEA_SOLICITUD(:libro, :perdida, :concepto, iif(:neto > 0, :neto, 0),
                                                iif(:neto < 0, -:neto, 0), null, null, null, :codigo);
    end
  end
  consec = null;
  if (exists (select 1 from LINEAS_SOLICITUD)) then
  begin
    execute procedure GENERE_COMPROBANTE_SOLICITUD(1750, :ID, :tipo, :prefijo, :numero, :fecha, :concepto, null)
      returning_values :consec;
    update COMPROBANTE_ENCABEZADO set ENCO_REFER = left(nullif(trim(:referencia), ''), 8) where ENCO_CONSEC = :consec;
    select ENCO_NUMERO from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :consec into :numero;
  end
  update ACTIVOS_FIJOS set ACFJ_ACTIVO = 'N' where ACFJ_COD = :codigo;
  rdb$set_context('USER_TRANSACTION', 'DEPRECIACION_CALCULA', ID);
  update DEPRECIACION set ENCO_CONSEC = :consec, ENCO_NUMERO = :numero where DEPR_ID = :ID;
  rdb$set_context('USER_TRANSACTION', 'DEPRECIACION_CALCULA', null);
end^

create or alter trigger DEPRECIACION_BI for DEPRECIACION active before insert position 0 as
  declare variable libro char(1);
  declare variable mes integer;
  declare variable otro integer;
  declare variable otro_mes integer;
  declare variable otro_comp varchar(30);
  declare variable ultima char(8);
begin
  new.DEPR_TIPO = coalesce(new.DEPR_TIPO, 'D');
  execute procedure VALIDE_ACCESO('CONTABILIDAD', iif(new.DEPR_TIPO = 'B', 175, 173));
  if (coalesce(new.DEPR_ID, 0) <= 0) then
    execute procedure CAMBIE_ID_DEPRECIA returning_values new.DEPR_ID;
  new.TICO_COD = nullif(trim(new.TICO_COD), '');
  new.PRCO_PREF = nullif(trim(new.PRCO_PREF), '');
  new.ENCO_NUMERO = nullif(trim(new.ENCO_NUMERO), '');
  new.ENCO_CONSEC = null;
  new.ACFJ_COD = nullif(trim(new.ACFJ_COD), '');
  new.DEPR_USUARIO = coalesce(nullif(trim(new.DEPR_USUARIO), ''), left(current_user, 10));
  if (new.DEPR_TIPO = 'B') then
  begin
    new.DEPR_NIIF = 'A';
    if (not exists (select 1 from ACTIVOS_FIJOS where ACFJ_COD = new.ACFJ_COD and ACFJ_ACTIVO = 'S')) then
      exception E_BAJA_ACTIVO_INACTIVO using (coalesce(new.ACFJ_COD, ''));
    select max(r.DEPR_FECHA) from DEPRECIACION r
    where r.DEPR_TIPO = 'D' and exists (select 1 from DEPRECIACION_DETALLE d
                                         where d.DEPR_ID = r.DEPR_ID and d.ACFJ_COD = new.ACFJ_COD)
    into :ultima;
    if (ultima is not null and new.DEPR_FECHA < ultima) then
      exception E_BAJA_ANTES_DEPRECIACION using (new.ACFJ_COD, ultima);
    exit;
  end
  -- Once a month per book, never before the book's latest run.
  mes = cast(substring(new.DEPR_FECHA from 1 for 6) as integer);
  for select l from (select 'C' as l from RDB$DATABASE union all select 'N' from RDB$DATABASE)
      where (l = 'C' and new.DEPR_NIIF in ('C', 'A')) or (l = 'N' and new.DEPR_NIIF in ('N', 'A'))
      into :libro do
  begin
    otro = null;
    select first 1 b.DEPR_ID, b.DELB_MES, trim(r.TICO_COD) || ' ' || trim(r.PRCO_PREF) || ' ' || trim(r.ENCO_NUMERO)
    from DEPRECIACION_LIBROS b join DEPRECIACION r on r.DEPR_ID = b.DEPR_ID
    where b.DELB_LIBRO = :libro and b.DELB_MES >= :mes order by b.DELB_MES desc
    into :otro, :otro_mes, :otro_comp;
    if (otro is not null) then
      exception E_DEPRECIACION_REPETIDA using (iif(libro = 'N', 'NIIF', 'local'), mes, otro, coalesce(otro_comp, otro_mes));
  end
end^

create or alter trigger DEPRECIACION_AI for DEPRECIACION active after insert position 0 as
begin
  if (new.DEPR_TIPO = 'B') then
  begin
    execute procedure BAJE_ACTIVO(new.DEPR_ID);
    exit;
  end
  if (new.DEPR_NIIF in ('C', 'A')) then
    insert into DEPRECIACION_LIBROS (DEPR_ID, DELB_LIBRO, DELB_MES)
    values (new.DEPR_ID, 'C', cast(substring(new.DEPR_FECHA from 1 for 6) as integer));
  if (new.DEPR_NIIF in ('N', 'A')) then
    insert into DEPRECIACION_LIBROS (DEPR_ID, DELB_LIBRO, DELB_MES)
    values (new.DEPR_ID, 'N', cast(substring(new.DEPR_FECHA from 1 for 6) as integer));
  insert into DEPRECIACION_PENDIENTE (DEPR_ID) values (new.DEPR_ID);
end^

-- Only the computation writes back the voucher it produced.
create or alter trigger DEPRECIACION_BU for DEPRECIACION active before update position 0 as
begin
  if (coalesce(rdb$get_context('USER_TRANSACTION', 'DEPRECIACION_CALCULA'), '') <> cast(old.DEPR_ID as varchar(12))) then
    exception E_DEPRECIACION_FIJA;
end^

create or alter trigger DEPRECIACION_BD for DEPRECIACION active before delete position 0 as
  declare variable despues integer;
  declare variable comp varchar(30);
begin
  execute procedure VALIDE_ACCESO('CONTABILIDAD', iif(old.DEPR_TIPO = 'B', 175, 173));
  -- A later run of the same book was computed on this one's charges.
  select first 1 r.DEPR_ID, trim(r.TICO_COD) || ' ' || trim(r.PRCO_PREF) || ' ' || trim(r.ENCO_NUMERO)
  from DEPRECIACION_LIBROS a join DEPRECIACION_LIBROS b on b.DELB_LIBRO = a.DELB_LIBRO and b.DELB_MES > a.DELB_MES
  join DEPRECIACION r on r.DEPR_ID = b.DEPR_ID
  where a.DEPR_ID = old.DEPR_ID
  into :despues, :comp;
  -- A run after a disposal left its asset out; a disposal after a run took the run's charge.
  if (despues is null and old.DEPR_TIPO = 'B') then
    select first 1 r.DEPR_ID, trim(r.TICO_COD) || ' ' || trim(r.PRCO_PREF) || ' ' || trim(r.ENCO_NUMERO)
    from DEPRECIACION r where r.DEPR_TIPO = 'D' and r.DEPR_FECHA >= old.DEPR_FECHA
    order by r.DEPR_FECHA
    into :despues, :comp;
  if (despues is null and old.DEPR_TIPO = 'D') then
    select first 1 b.DEPR_ID, trim(b.TICO_COD) || ' ' || trim(b.PRCO_PREF) || ' ' || trim(b.ENCO_NUMERO)
    from DEPRECIACION b
    where b.DEPR_TIPO = 'B' and b.DEPR_FECHA >= old.DEPR_FECHA
      and exists (select 1 from DEPRECIACION_DETALLE d where d.DEPR_ID = old.DEPR_ID and d.ACFJ_COD = b.ACFJ_COD)
    order by b.DEPR_FECHA
    into :despues, :comp;
  if (despues is not null) then
    exception E_DEPRECIACION_POSTERIOR using (despues, coalesce(comp, ''));
  delete from DEPRECIACION_PENDIENTE where DEPR_ID = old.DEPR_ID;
end^

create or alter trigger DEPRECIACION_AD for DEPRECIACION active after delete position 0 as
begin
  execute procedure BORRE_COMPROBANTE_SOLICITUD(iif(old.DEPR_TIPO = 'B', 1750, 1730), old.DEPR_ID);
  -- A disposal deleted brings its asset back.
  if (old.DEPR_TIPO = 'B') then
    update ACTIVOS_FIJOS set ACFJ_ACTIVO = 'S' where ACFJ_COD = old.ACFJ_COD;
end^

create or alter trigger DEPRECIACION_AUDITORIA for DEPRECIACION active after insert or delete position 10 as
begin
  insert into AUDITORIA (TIDO_COD, AUDI_COD, AUDI_IDDOC, AUDI_TABLA, AUDI_OPER, AUDI_DETALLE)
  values (iif(coalesce(new.DEPR_TIPO, old.DEPR_TIPO) = 'B', 1750, 1730),
          iif(deleting, coalesce(old.ACFJ_COD, old.DEPR_FECHA), coalesce(new.ACFJ_COD, new.DEPR_FECHA)),
          iif(deleting, old.DEPR_ID, new.DEPR_ID), 'DEPRECIACION', iif(inserting, 'I', 'D'),
          iif(deleting, old.DEPR_FECHA || ' ' || old.DEPR_NIIF, new.DEPR_FECHA || ' ' || new.DEPR_NIIF));
end^

-- Units go in with their run, before it is computed: more than zero, not more than the asset
-- has left, once per asset and month.
create or alter trigger DEPRECIACION_UNIDADES_BI for DEPRECIACION_UNIDADES active before insert position 0 as
  declare variable fecha char(8);
  declare variable quedan integer;
begin
  if (not exists (select 1 from DEPRECIACION_PENDIENTE where DEPR_ID = new.DEPR_ID)) then
    exception E_UNIDADES_FIJAS;
  new.ACFJ_COD = trim(new.ACFJ_COD);
  if (not exists (select 1 from ACTIVOS_FIJOS where ACFJ_COD = new.ACFJ_COD and ACFJ_UNIDADES = 'S')) then
    exception E_UNIDADES_NO_APLICAN using (new.ACFJ_COD);
  select DEPR_FECHA from DEPRECIACION where DEPR_ID = new.DEPR_ID into :fecha;
  new.DEPU_MES = cast(substring(fecha from 1 for 6) as integer);
  if (exists (select 1 from DEPRECIACION_UNIDADES where ACFJ_COD = new.ACFJ_COD and DEPU_MES = new.DEPU_MES)) then
    exception E_UNIDADES_REPETIDAS using (new.ACFJ_COD);
  select cast(coalesce(a.ACFJ_UNITOT, 0) as integer)
         - coalesce((select sum(u.DEPU_UNIDADES) from DEPRECIACION_UNIDADES u where u.ACFJ_COD = a.ACFJ_COD), 0)
  from ACTIVOS_FIJOS a where a.ACFJ_COD = new.ACFJ_COD into :quedan;
  if (new.DEPU_UNIDADES is null or new.DEPU_UNIDADES <= 0 or new.DEPU_UNIDADES > quedan) then
    exception E_UNIDADES_INVALIDAS using (new.ACFJ_COD, quedan);
end^

create or alter trigger DEPRECIACION_UNIDADES_BU for DEPRECIACION_UNIDADES active before update position 0 as
begin
  exception E_DEPRECIACION_FIJA;
end^

-- The runs of this transaction are computed once all their units are in.
create or alter trigger DEPRECIACION_AL_CONFIRMAR active on transaction commit position 10 as
  declare variable id integer;
begin
  if (not exists (select 1 from DEPRECIACION_PENDIENTE)) then
    exit;
  for select DEPR_ID from DEPRECIACION_PENDIENTE order by DEPR_ID into :id do
    execute procedure DEPRECIE(:id);
  delete from DEPRECIACION_PENDIENTE;
  -- The balances' own commit trigger ran before; the run's lines are merged here.
  execute procedure APLIQUE_SALDOS_PENDIENTES;
end^

-- An asset that runs, units or a disposal name cannot go nor change its code.
create or alter trigger ACTIVOS_FIJOS_BUD_MOVIMIENTOS for ACTIVOS_FIJOS active before update or delete position 1 as
begin
  if (updating and new.ACFJ_COD = old.ACFJ_COD) then
    exit;
  if (exists (select 1 from COMPROBANTE_DETALLE d join CUENTAS c on c.CUEN_COD = d.CUEN_COD
              where d.ARTI_COD = old.ACFJ_COD and c.CUEN_TIPO = 'A')
      or exists (select 1 from COMPROBANTE_DETALLE_NIIF d join CUENTAS_NIIF c on c.CUEN_COD = d.CUEN_COD
                 where d.ARTI_COD = old.ACFJ_COD and c.CUEN_TIPO = 'A')
      or exists (select 1 from SALDOS_INICIALES where ARTI_COD = old.ACFJ_COD)
      or exists (select 1 from SALDOS_INICIALES_NIIF where ARTI_COD = old.ACFJ_COD)
      or exists (select 1 from ACTIVOS_FIJOS_VALOR where ACFJ_COD = old.ACFJ_COD)
      or exists (select 1 from DEPRECIACION_DETALLE where ACFJ_COD = old.ACFJ_COD)
      or exists (select 1 from DEPRECIACION_UNIDADES where ACFJ_COD = old.ACFJ_COD)
      or exists (select 1 from DEPRECIACION where ACFJ_COD = old.ACFJ_COD)) then
    exception E_ACTIVO_CON_MOVIMIENTOS;
end^

set term ; ^
