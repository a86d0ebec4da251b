-- Stored monthly balances: for each book ('C' the Dec. 2649 lines, 'N' the NIIF lines), year
-- and period (1 to 14), the sums of debits and credits and the number of lines, by account, by
-- account and third party, by account, project and centre, and by account and article. The
-- triggers of the voucher lines (and of a header's date) note each change as pending, and the
-- transaction adds its pending changes to the balances as it commits, so the balances always
-- move with the lines they come from; the balance look-ups and the rebuild add them first, so
-- a transaction also reads its own changes. CHEQUEO_SALDOS_CONTA(_NIIF) rebuilds them from the
-- lines.
--
-- A key normally has one row (part 0). When two workstations change the same key at the same
-- time, the one that would have to wait for the other and then fail adds its amounts as rows
-- of their own (part > 0) instead, so saving never fails because of a balance; readers always
-- add up the parts of a key, and a rebuild folds them back into part 0. Part 0 goes when it
-- holds no line and no amount any more, so the tables keep only keys with movements; a part
-- whose amounts cancel another's stays until a rebuild.

create table SALDOS_MES_CUENTA (
  SMCU_LIBRO   char(1)       not null,
  CUEN_COD     varchar(20)   not null,
  SMCU_ANO     smallint      not null,
  SMCU_PERIODO smallint      not null,
  SMCU_PARTE   integer       default 0 not null,
  SMCU_DEBITO  numeric(18,2) default 0 not null,
  SMCU_CREDITO numeric(18,2) default 0 not null,
  SMCU_LINEAS  integer       default 0 not null,
  constraint PK_SALDOS_MES_CUENTA primary key (SMCU_LIBRO, CUEN_COD, SMCU_ANO, SMCU_PERIODO, SMCU_PARTE),
  constraint CK_SMCU_LIBRO check (SMCU_LIBRO in ('C', 'N')),
  constraint CK_SMCU_PERIODO check (SMCU_PERIODO between 1 and 14)
);
-- A month of every account (trial balance).
create index SALDOS_MES_CUENTA_PERIODO on SALDOS_MES_CUENTA (SMCU_LIBRO, SMCU_ANO, SMCU_PERIODO);

create table SALDOS_MES_TERCERO (
  SMTE_LIBRO   char(1)       not null,
  CUEN_COD     varchar(20)   not null,
  TERC_NIT     varchar(20)   not null,
  SMTE_ANO     smallint      not null,
  SMTE_PERIODO smallint      not null,
  SMTE_PARTE   integer       default 0 not null,
  SMTE_DEBITO  numeric(18,2) default 0 not null,
  SMTE_CREDITO numeric(18,2) default 0 not null,
  SMTE_LINEAS  integer       default 0 not null,
  constraint PK_SALDOS_MES_TERCERO primary key (SMTE_LIBRO, CUEN_COD, TERC_NIT, SMTE_ANO, SMTE_PERIODO, SMTE_PARTE),
  constraint CK_SMTE_LIBRO check (SMTE_LIBRO in ('C', 'N')),
  constraint CK_SMTE_PERIODO check (SMTE_PERIODO between 1 and 14)
);
-- Every account of a third party.
create index SALDOS_MES_TERCERO_NIT on SALDOS_MES_TERCERO (SMTE_LIBRO, TERC_NIT, SMTE_ANO, SMTE_PERIODO);

create table SALDOS_MES_CENTRO (
  SMCE_LIBRO   char(1)       not null,
  CUEN_COD     varchar(20)   not null,
  PROY_COD     varchar(4)    not null,
  CENT_COD     varchar(4)    not null,
  SMCE_ANO     smallint      not null,
  SMCE_PERIODO smallint      not null,
  SMCE_PARTE   integer       default 0 not null,
  SMCE_DEBITO  numeric(18,2) default 0 not null,
  SMCE_CREDITO numeric(18,2) default 0 not null,
  SMCE_LINEAS  integer       default 0 not null,
  constraint PK_SALDOS_MES_CENTRO primary key (SMCE_LIBRO, CUEN_COD, PROY_COD, CENT_COD, SMCE_ANO, SMCE_PERIODO,
                                               SMCE_PARTE),
  constraint CK_SMCE_LIBRO check (SMCE_LIBRO in ('C', 'N')),
  constraint CK_SMCE_PERIODO check (SMCE_PERIODO between 1 and 14)
);
-- Every account of a centre.
create index SALDOS_MES_CENTRO_CENTRO on SALDOS_MES_CENTRO (SMCE_LIBRO, PROY_COD, CENT_COD, SMCE_ANO, SMCE_PERIODO);

create table SALDOS_MES_ARTICULO (
  SMAR_LIBRO   char(1)       not null,
  CUEN_COD     varchar(20)   not null,
  ARTI_COD     varchar(15)   not null,
  SMAR_ANO     smallint      not null,
  SMAR_PERIODO smallint      not null,
  SMAR_PARTE   integer       default 0 not null,
  SMAR_DEBITO  numeric(18,2) default 0 not null,
  SMAR_CREDITO numeric(18,2) default 0 not null,
  SMAR_LINEAS  integer       default 0 not null,
  constraint PK_SALDOS_MES_ARTICULO primary key (SMAR_LIBRO, CUEN_COD, ARTI_COD, SMAR_ANO, SMAR_PERIODO, SMAR_PARTE),
  constraint CK_SMAR_LIBRO check (SMAR_LIBRO in ('C', 'N')),
  constraint CK_SMAR_PERIODO check (SMAR_PERIODO between 1 and 14)
);

-- The changes of the transaction not yet added to the balances: one row per line written,
-- changed or removed (and two per line of a re-dated voucher), with the period and the sign
-- they count with. Adding them up key by key when the transaction commits costs one update
-- per key instead of one per line, and keeps a save clear of the others' balance rows until
-- its very end.
create global temporary table SALDOS_PENDIENTES (
  SAPE_LIBRO   char(1)       not null,
  CUEN_COD     varchar(20)   not null,
  TERC_NIT     varchar(20),
  PROY_COD     varchar(4),
  CENT_COD     varchar(4),
  ARTI_COD     varchar(15),
  SAPE_ANO     smallint      not null,
  SAPE_PERIODO smallint      not null,
  SAPE_DEBITO  numeric(18,2) not null,
  SAPE_CREDITO numeric(18,2) not null,
  SAPE_LINEAS  integer       not null
) on commit delete rows;

-- Numbers the extra parts written when two workstations meet on one key.
create sequence GEN_SALDOS_PARTE;

create exception E_SALDOS_SIN_ENCABEZADO 'La línea del comprobante no tiene encabezado.';
create exception E_SALDOS_FECHA 'La fecha desde la que se recalculan los saldos no es válida.';

set term ^ ;

-- One line's amounts (with the sign given), in the period of its header's date.
create procedure ANOTE_SALDO (LIBRO char(1), CONSEC integer, CUENTA varchar(20), NIT varchar(20),
                              PROYECTO varchar(4), CENTRO varchar(4), ARTICULO varchar(15),
                              DEBITO numeric(18,2), CREDITO numeric(18,2), LINEAS integer) as
  declare variable fecha char(8);
begin
  select ENCO_FECHA from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :CONSEC into :fecha;
  if (fecha is null) then
    exception E_SALDOS_SIN_ENCABEZADO;
  insert into SALDOS_PENDIENTES (SAPE_LIBRO, CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, ARTI_COD, SAPE_ANO,
                                 SAPE_PERIODO, SAPE_DEBITO, SAPE_CREDITO, SAPE_LINEAS)
  values (:LIBRO, :CUENTA, :NIT, :PROYECTO, :CENTRO, :ARTICULO, substring(:fecha from 1 for 4),
          substring(:fecha from 5 for 2), :DEBITO, :CREDITO, :LINEAS);
end^

-- One table's share of the pending changes, added up by key. NUEVA = 'N': into part 0 of each
-- key, updated (or written, or removed when nothing is left in it); the update waits for a
-- workstation that holds the row. NUEVA = 'S': each key's amounts as a new part of its own.
create procedure APLIQUE_CUENTA (NUEVA char(1)) as
begin
  merge into SALDOS_MES_CUENTA s
  using (select SAPE_LIBRO, CUEN_COD, SAPE_ANO, SAPE_PERIODO, sum(SAPE_DEBITO) D, sum(SAPE_CREDITO) C,
                sum(SAPE_LINEAS) N
         from SALDOS_PENDIENTES
         group by SAPE_LIBRO, CUEN_COD, SAPE_ANO, SAPE_PERIODO
         having sum(SAPE_DEBITO) <> 0 or sum(SAPE_CREDITO) <> 0 or sum(SAPE_LINEAS) <> 0) p
  on :NUEVA = 'N' and s.SMCU_LIBRO = p.SAPE_LIBRO and s.CUEN_COD = p.CUEN_COD and s.SMCU_ANO = p.SAPE_ANO
     and s.SMCU_PERIODO = p.SAPE_PERIODO and s.SMCU_PARTE = 0
  when matched and s.SMCU_LINEAS + p.N = 0 and s.SMCU_DEBITO + p.D = 0 and s.SMCU_CREDITO + p.C = 0 then
    delete
  when matched then
    update set SMCU_DEBITO = s.SMCU_DEBITO + p.D, SMCU_CREDITO = s.SMCU_CREDITO + p.C,
               SMCU_LINEAS = s.SMCU_LINEAS + p.N
  when not matched then
    insert (SMCU_LIBRO, CUEN_COD, SMCU_ANO, SMCU_PERIODO, SMCU_PARTE, SMCU_DEBITO, SMCU_CREDITO, SMCU_LINEAS)
    values (p.SAPE_LIBRO, p.CUEN_COD, p.SAPE_ANO, p.SAPE_PERIODO,
            iif(:NUEVA = 'S', gen_id(GEN_SALDOS_PARTE, 1), 0), p.D, p.C, p.N);
end^

create procedure APLIQUE_TERCERO (NUEVA char(1)) as
begin
  merge into SALDOS_MES_TERCERO s
  using (select SAPE_LIBRO, CUEN_COD, TERC_NIT, SAPE_ANO, SAPE_PERIODO, sum(SAPE_DEBITO) D,
                sum(SAPE_CREDITO) C, sum(SAPE_LINEAS) N
         from SALDOS_PENDIENTES
         where TERC_NIT is not null
         group by SAPE_LIBRO, CUEN_COD, TERC_NIT, SAPE_ANO, SAPE_PERIODO
         having sum(SAPE_DEBITO) <> 0 or sum(SAPE_CREDITO) <> 0 or sum(SAPE_LINEAS) <> 0) p
  on :NUEVA = 'N' and s.SMTE_LIBRO = p.SAPE_LIBRO and s.CUEN_COD = p.CUEN_COD and s.TERC_NIT = p.TERC_NIT
     and s.SMTE_ANO = p.SAPE_ANO and s.SMTE_PERIODO = p.SAPE_PERIODO and s.SMTE_PARTE = 0
  when matched and s.SMTE_LINEAS + p.N = 0 and s.SMTE_DEBITO + p.D = 0 and s.SMTE_CREDITO + p.C = 0 then
    delete
  when matched then
    update set SMTE_DEBITO = s.SMTE_DEBITO + p.D, SMTE_CREDITO = s.SMTE_CREDITO + p.C,
               SMTE_LINEAS = s.SMTE_LINEAS + p.N
  when not matched then
    insert (SMTE_LIBRO, CUEN_COD, TERC_NIT, SMTE_ANO, SMTE_PERIODO, SMTE_PARTE, SMTE_DEBITO, SMTE_CREDITO,
            SMTE_LINEAS)
    values (p.SAPE_LIBRO, p.CUEN_COD, p.TERC_NIT, p.SAPE_ANO, p.SAPE_PERIODO,
            iif(:NUEVA = 'S', gen_id(GEN_SALDOS_PARTE, 1), 0), p.D, p.C, p.N);
end^

create procedure APLIQUE_CENTRO (NUEVA char(1)) as
begin
  merge into SALDOS_MES_CENTRO s
  using (select SAPE_LIBRO, CUEN_COD, PROY_COD, CENT_COD, SAPE_ANO, SAPE_PERIODO, sum(SAPE_DEBITO) D,
                sum(SAPE_CREDITO) C, sum(SAPE_LINEAS) N
         from SALDOS_PENDIENTES
         where PROY_COD is not null and CENT_COD is not null
         group by SAPE_LIBRO, CUEN_COD, PROY_COD, CENT_COD, SAPE_ANO, SAPE_PERIODO
         having sum(SAPE_DEBITO) <> 0 or sum(SAPE_CREDITO) <> 0 or sum(SAPE_LINEAS) <> 0) p
  on :NUEVA = 'N' and s.SMCE_LIBRO = p.SAPE_LIBRO and s.CUEN_COD = p.CUEN_COD and s.PROY_COD = p.PROY_COD
     and s.CENT_COD = p.CENT_COD and s.SMCE_ANO = p.SAPE_ANO and s.SMCE_PERIODO = p.SAPE_PERIODO
     and s.SMCE_PARTE = 0
  when matched and s.SMCE_LINEAS + p.N = 0 and s.SMCE_DEBITO + p.D = 0 and s.SMCE_CREDITO + p.C = 0 then
    delete
  when matched then
    update set SMCE_DEBITO = s.SMCE_DEBITO + p.D, SMCE_CREDITO = s.SMCE_CREDITO + p.C,
               SMCE_LINEAS = s.SMCE_LINEAS + p.N
  when not matched then
    insert (SMCE_LIBRO, CUEN_COD, PROY_COD, CENT_COD, SMCE_ANO, SMCE_PERIODO, SMCE_PARTE, SMCE_DEBITO,
            SMCE_CREDITO, SMCE_LINEAS)
    values (p.SAPE_LIBRO, p.CUEN_COD, p.PROY_COD, p.CENT_COD, p.SAPE_ANO, p.SAPE_PERIODO,
            iif(:NUEVA = 'S', gen_id(GEN_SALDOS_PARTE, 1), 0), p.D, p.C, p.N);
end^

create procedure APLIQUE_ARTICULO (NUEVA char(1)) as
begin
  merge into SALDOS_MES_ARTICULO s
  using (select SAPE_LIBRO, CUEN_COD, ARTI_COD, SAPE_ANO, SAPE_PERIODO, sum(SAPE_DEBITO) D,
                sum(SAPE_CREDITO) C, sum(SAPE_LINEAS) N
         from SALDOS_PENDIENTES
         where ARTI_COD is not null
         group by SAPE_LIBRO, CUEN_COD, ARTI_COD, SAPE_ANO, SAPE_PERIODO
         having sum(SAPE_DEBITO) <> 0 or sum(SAPE_CREDITO) <> 0 or sum(SAPE_LINEAS) <> 0) p
  on :NUEVA = 'N' and s.SMAR_LIBRO = p.SAPE_LIBRO and s.CUEN_COD = p.CUEN_COD and s.ARTI_COD = p.ARTI_COD
     and s.SMAR_ANO = p.SAPE_ANO and s.SMAR_PERIODO = p.SAPE_PERIODO and s.SMAR_PARTE = 0
  when matched and s.SMAR_LINEAS + p.N = 0 and s.SMAR_DEBITO + p.D = 0 and s.SMAR_CREDITO + p.C = 0 then
    delete
  when matched then
    update set SMAR_DEBITO = s.SMAR_DEBITO + p.D, SMAR_CREDITO = s.SMAR_CREDITO + p.C,
               SMAR_LINEAS = s.SMAR_LINEAS + p.N
  when not matched then
    insert (SMAR_LIBRO, CUEN_COD, ARTI_COD, SMAR_ANO, SMAR_PERIODO, SMAR_PARTE, SMAR_DEBITO, SMAR_CREDITO,
            SMAR_LINEAS)
    values (p.SAPE_LIBRO, p.CUEN_COD, p.ARTI_COD, p.SAPE_ANO, p.SAPE_PERIODO,
            iif(:NUEVA = 'S', gen_id(GEN_SALDOS_PARTE, 1), 0), p.D, p.C, p.N);
end^

-- Adds the transaction's pending changes to the balances and forgets them. When another
-- workstation that held a row commits first (update conflict), or the two wait on each other
-- (deadlock), or both write a key's first row (unique key), all of this transaction's amounts
-- go into new parts of their own instead.
create procedure APLIQUE_SALDOS_PENDIENTES as
begin
  if (not exists(select 1 from SALDOS_PENDIENTES)) then
    exit;
  begin
    execute procedure APLIQUE_CUENTA('N');
    execute procedure APLIQUE_TERCERO('N');
    execute procedure APLIQUE_CENTRO('N');
    execute procedure APLIQUE_ARTICULO('N');
    when gdscode update_conflict, gdscode deadlock, gdscode lock_conflict, gdscode unique_key_violation do
    begin
      execute procedure APLIQUE_CUENTA('S');
      execute procedure APLIQUE_TERCERO('S');
      execute procedure APLIQUE_CENTRO('S');
      execute procedure APLIQUE_ARTICULO('S');
    end
  end
  delete from SALDOS_PENDIENTES;
end^

-- Whatever wrote the lines (a save, an import, a delete, a tool), the balances are brought up
-- to date before the transaction ends.
create trigger SALDOS_AL_CONFIRMAR active on transaction commit position 0 as
begin
  execute procedure APLIQUE_SALDOS_PENDIENTES;
end^

create trigger COMPROBANTE_DETALLE_SALDOS for COMPROBANTE_DETALLE active after insert or update or delete position 5 as
begin
  if (updating and new.ENCO_CONSEC = old.ENCO_CONSEC and new.CUEN_COD = old.CUEN_COD
      and new.TERC_NIT is not distinct from old.TERC_NIT and new.PROY_COD is not distinct from old.PROY_COD
      and new.CENT_COD is not distinct from old.CENT_COD and new.ARTI_COD is not distinct from old.ARTI_COD) then
  begin
    -- Same keys: only the difference of the amounts, if any.
    if (new.CODE_DEBITO <> old.CODE_DEBITO or new.CODE_CREDITO <> old.CODE_CREDITO) then
      execute procedure ANOTE_SALDO('C', new.ENCO_CONSEC, new.CUEN_COD, new.TERC_NIT, new.PROY_COD, new.CENT_COD,
                                    new.ARTI_COD, new.CODE_DEBITO - old.CODE_DEBITO,
                                    new.CODE_CREDITO - old.CODE_CREDITO, 0);
    exit;
  end
  if (not inserting) then
    execute procedure ANOTE_SALDO('C', old.ENCO_CONSEC, old.CUEN_COD, old.TERC_NIT, old.PROY_COD, old.CENT_COD,
                                  old.ARTI_COD, -old.CODE_DEBITO, -old.CODE_CREDITO, -1);
  if (not deleting) then
    execute procedure ANOTE_SALDO('C', new.ENCO_CONSEC, new.CUEN_COD, new.TERC_NIT, new.PROY_COD, new.CENT_COD,
                                  new.ARTI_COD, new.CODE_DEBITO, new.CODE_CREDITO, 1);
end^

create trigger COMPROBANTE_DETALLE_NIIF_SALDOS for COMPROBANTE_DETALLE_NIIF active after insert or update or delete position 5 as
begin
  if (updating and new.ENCO_CONSEC = old.ENCO_CONSEC and new.CUEN_COD = old.CUEN_COD
      and new.TERC_NIT is not distinct from old.TERC_NIT and new.PROY_COD is not distinct from old.PROY_COD
      and new.CENT_COD is not distinct from old.CENT_COD and new.ARTI_COD is not distinct from old.ARTI_COD) then
  begin
    if (new.CODE_DEBITO <> old.CODE_DEBITO or new.CODE_CREDITO <> old.CODE_CREDITO) then
      execute procedure ANOTE_SALDO('N', new.ENCO_CONSEC, new.CUEN_COD, new.TERC_NIT, new.PROY_COD, new.CENT_COD,
                                    new.ARTI_COD, new.CODE_DEBITO - old.CODE_DEBITO,
                                    new.CODE_CREDITO - old.CODE_CREDITO, 0);
    exit;
  end
  if (not inserting) then
    execute procedure ANOTE_SALDO('N', old.ENCO_CONSEC, old.CUEN_COD, old.TERC_NIT, old.PROY_COD, old.CENT_COD,
                                  old.ARTI_COD, -old.CODE_DEBITO, -old.CODE_CREDITO, -1);
  if (not deleting) then
    execute procedure ANOTE_SALDO('N', new.ENCO_CONSEC, new.CUEN_COD, new.TERC_NIT, new.PROY_COD, new.CENT_COD,
                                  new.ARTI_COD, new.CODE_DEBITO, new.CODE_CREDITO, 1);
end^

-- A voucher moved to another period takes the balances of its lines, of both books, along.
create trigger COMPROBANTE_ENCABEZADO_SALDOS for COMPROBANTE_ENCABEZADO active after update position 5 as
  declare variable ano_antes smallint;
  declare variable periodo_antes smallint;
  declare variable ano smallint;
  declare variable periodo smallint;
begin
  if (substring(new.ENCO_FECHA from 1 for 6) = substring(old.ENCO_FECHA from 1 for 6)
      and new.ENCO_CONSEC = old.ENCO_CONSEC) then
    exit;
  ano_antes = substring(old.ENCO_FECHA from 1 for 4);
  periodo_antes = substring(old.ENCO_FECHA from 5 for 2);
  ano = substring(new.ENCO_FECHA from 1 for 4);
  periodo = substring(new.ENCO_FECHA from 5 for 2);
  insert into SALDOS_PENDIENTES (SAPE_LIBRO, CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, ARTI_COD, SAPE_ANO,
                                 SAPE_PERIODO, SAPE_DEBITO, SAPE_CREDITO, SAPE_LINEAS)
  select 'C', CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, ARTI_COD, :ano_antes, :periodo_antes, -CODE_DEBITO,
         -CODE_CREDITO, -1
  from COMPROBANTE_DETALLE where ENCO_CONSEC = old.ENCO_CONSEC
  union all
  select 'C', CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, ARTI_COD, :ano, :periodo, CODE_DEBITO, CODE_CREDITO, 1
  from COMPROBANTE_DETALLE where ENCO_CONSEC = old.ENCO_CONSEC
  union all
  select 'N', CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, ARTI_COD, :ano_antes, :periodo_antes, -CODE_DEBITO,
         -CODE_CREDITO, -1
  from COMPROBANTE_DETALLE_NIIF where ENCO_CONSEC = old.ENCO_CONSEC
  union all
  select 'N', CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, ARTI_COD, :ano, :periodo, CODE_DEBITO, CODE_CREDITO, 1
  from COMPROBANTE_DETALLE_NIIF where ENCO_CONSEC = old.ENCO_CONSEC;
end^

-- The lines of one book with their period, from a date (yyyymmdd) on and for an account range.
create procedure MOVIMIENTOS_LIBRO (LIBRO char(1), DESDE char(8), CTAINI varchar(20), CTAFIN varchar(20))
returns (CUEN_COD varchar(20), TERC_NIT varchar(20), PROY_COD varchar(4), CENT_COD varchar(4),
         ARTI_COD varchar(15), ANO smallint, PERIODO smallint, DEBITO numeric(18,2), CREDITO numeric(18,2)) as
  declare variable fecha char(8);
begin
  if (LIBRO = 'N') then
    for select e.ENCO_FECHA, d.CUEN_COD, d.TERC_NIT, d.PROY_COD, d.CENT_COD, d.ARTI_COD, d.CODE_DEBITO, d.CODE_CREDITO
        from COMPROBANTE_ENCABEZADO e join COMPROBANTE_DETALLE_NIIF d on d.ENCO_CONSEC = e.ENCO_CONSEC
        where e.ENCO_FECHA >= :DESDE and d.CUEN_COD >= :CTAINI
          and (d.CUEN_COD <= :CTAFIN or d.CUEN_COD starting with :CTAFIN)
        into :fecha, :CUEN_COD, :TERC_NIT, :PROY_COD, :CENT_COD, :ARTI_COD, :DEBITO, :CREDITO do
    begin
      ANO = substring(fecha from 1 for 4);
      PERIODO = substring(fecha from 5 for 2);
      suspend;
    end
  else
    for select e.ENCO_FECHA, d.CUEN_COD, d.TERC_NIT, d.PROY_COD, d.CENT_COD, d.ARTI_COD, d.CODE_DEBITO, d.CODE_CREDITO
        from COMPROBANTE_ENCABEZADO e join COMPROBANTE_DETALLE d on d.ENCO_CONSEC = e.ENCO_CONSEC
        where e.ENCO_FECHA >= :DESDE and d.CUEN_COD >= :CTAINI
          and (d.CUEN_COD <= :CTAFIN or d.CUEN_COD starting with :CTAFIN)
        into :fecha, :CUEN_COD, :TERC_NIT, :PROY_COD, :CENT_COD, :ARTI_COD, :DEBITO, :CREDITO do
    begin
      ANO = substring(fecha from 1 for 4);
      PERIODO = substring(fecha from 5 for 2);
      suspend;
    end
end^

-- Recomputes one book's balances from its lines, for the accounts from CTAINI to CTAFIN (an
-- account under CTAFIN counts as inside), from the period of FECINI (yyyymmdd) on: the rows
-- of those keys are deleted and written again, one part per key.
create procedure REHAGA_SALDOS (LIBRO char(1), FECINI varchar(8), CTAINI varchar(20), CTAFIN varchar(20)) as
  declare variable ano smallint;
  declare variable periodo smallint;
  declare variable desde char(8);
begin
  if (coalesce(FECINI, '') not similar to '[0-9]{6}([0-9]{2})?'
      or substring(FECINI from 5 for 2) not between '01' and '14') then
    exception E_SALDOS_FECHA;
  ano = substring(FECINI from 1 for 4);
  periodo = substring(FECINI from 5 for 2);
  desde = substring(FECINI from 1 for 6) || '00';
  CTAINI = coalesce(CTAINI, '');
  -- What this transaction left pending counts among the lines read below.
  execute procedure APLIQUE_SALDOS_PENDIENTES;
  CTAFIN = coalesce(CTAFIN, '');

  delete from SALDOS_MES_CUENTA
  where SMCU_LIBRO = :LIBRO and CUEN_COD >= :CTAINI and (CUEN_COD <= :CTAFIN or CUEN_COD starting with :CTAFIN)
    and (SMCU_ANO > :ano or (SMCU_ANO = :ano and SMCU_PERIODO >= :periodo));
  delete from SALDOS_MES_TERCERO
  where SMTE_LIBRO = :LIBRO and CUEN_COD >= :CTAINI and (CUEN_COD <= :CTAFIN or CUEN_COD starting with :CTAFIN)
    and (SMTE_ANO > :ano or (SMTE_ANO = :ano and SMTE_PERIODO >= :periodo));
  delete from SALDOS_MES_CENTRO
  where SMCE_LIBRO = :LIBRO and CUEN_COD >= :CTAINI and (CUEN_COD <= :CTAFIN or CUEN_COD starting with :CTAFIN)
    and (SMCE_ANO > :ano or (SMCE_ANO = :ano and SMCE_PERIODO >= :periodo));
  delete from SALDOS_MES_ARTICULO
  where SMAR_LIBRO = :LIBRO and CUEN_COD >= :CTAINI and (CUEN_COD <= :CTAFIN or CUEN_COD starting with :CTAFIN)
    and (SMAR_ANO > :ano or (SMAR_ANO = :ano and SMAR_PERIODO >= :periodo));

  insert into SALDOS_MES_CUENTA (SMCU_LIBRO, CUEN_COD, SMCU_ANO, SMCU_PERIODO, SMCU_PARTE, SMCU_DEBITO,
                                 SMCU_CREDITO, SMCU_LINEAS)
    select :LIBRO, CUEN_COD, ANO, PERIODO, 0, sum(DEBITO), sum(CREDITO), count(*)
    from MOVIMIENTOS_LIBRO(:LIBRO, :desde, :CTAINI, :CTAFIN)
    group by CUEN_COD, ANO, PERIODO;
  insert into SALDOS_MES_TERCERO (SMTE_LIBRO, CUEN_COD, TERC_NIT, SMTE_ANO, SMTE_PERIODO, SMTE_PARTE,
                                  SMTE_DEBITO, SMTE_CREDITO, SMTE_LINEAS)
    select :LIBRO, CUEN_COD, TERC_NIT, ANO, PERIODO, 0, sum(DEBITO), sum(CREDITO), count(*)
    from MOVIMIENTOS_LIBRO(:LIBRO, :desde, :CTAINI, :CTAFIN)
    where TERC_NIT is not null
    group by CUEN_COD, TERC_NIT, ANO, PERIODO;
  insert into SALDOS_MES_CENTRO (SMCE_LIBRO, CUEN_COD, PROY_COD, CENT_COD, SMCE_ANO, SMCE_PERIODO, SMCE_PARTE,
                                 SMCE_DEBITO, SMCE_CREDITO, SMCE_LINEAS)
    select :LIBRO, CUEN_COD, PROY_COD, CENT_COD, ANO, PERIODO, 0, sum(DEBITO), sum(CREDITO), count(*)
    from MOVIMIENTOS_LIBRO(:LIBRO, :desde, :CTAINI, :CTAFIN)
    where PROY_COD is not null and CENT_COD is not null
    group by CUEN_COD, PROY_COD, CENT_COD, ANO, PERIODO;
  insert into SALDOS_MES_ARTICULO (SMAR_LIBRO, CUEN_COD, ARTI_COD, SMAR_ANO, SMAR_PERIODO, SMAR_PARTE,
                                   SMAR_DEBITO, SMAR_CREDITO, SMAR_LINEAS)
    select :LIBRO, CUEN_COD, ARTI_COD, ANO, PERIODO, 0, sum(DEBITO), sum(CREDITO), count(*)
    from MOVIMIENTOS_LIBRO(:LIBRO, :desde, :CTAINI, :CTAFIN)
    where ARTI_COD is not null
    group by CUEN_COD, ARTI_COD, ANO, PERIODO;
end^

create procedure CHEQUEO_SALDOS_CONTA (FECINI varchar(8), CTAINI varchar(20), CTAFIN varchar(20)) as
begin
  execute procedure REHAGA_SALDOS('C', :FECINI, :CTAINI, :CTAFIN);
end^

create procedure CHEQUEO_SALDOS_CONTA_NIIF (FECINI varchar(8), CTAINI varchar(20), CTAFIN varchar(20)) as
begin
  execute procedure REHAGA_SALDOS('N', :FECINI, :CTAINI, :CTAFIN);
end^

set term ; ^

-- Users read the balances; only these procedures write them, and only the triggers of the
-- lines and headers leave changes pending.
grant insert on SALDOS_PENDIENTES to procedure ANOTE_SALDO;
grant select on COMPROBANTE_ENCABEZADO to procedure ANOTE_SALDO;
grant execute on procedure ANOTE_SALDO to trigger COMPROBANTE_DETALLE_SALDOS;
grant execute on procedure ANOTE_SALDO to trigger COMPROBANTE_DETALLE_NIIF_SALDOS;
grant insert on SALDOS_PENDIENTES to trigger COMPROBANTE_ENCABEZADO_SALDOS;
grant select, delete on SALDOS_PENDIENTES to procedure APLIQUE_SALDOS_PENDIENTES;
grant select on SALDOS_PENDIENTES to procedure APLIQUE_CUENTA;
grant select on SALDOS_PENDIENTES to procedure APLIQUE_TERCERO;
grant select on SALDOS_PENDIENTES to procedure APLIQUE_CENTRO;
grant select on SALDOS_PENDIENTES to procedure APLIQUE_ARTICULO;
grant select, insert, update, delete on SALDOS_MES_CUENTA to procedure APLIQUE_CUENTA;
grant select, insert, update, delete on SALDOS_MES_TERCERO to procedure APLIQUE_TERCERO;
grant select, insert, update, delete on SALDOS_MES_CENTRO to procedure APLIQUE_CENTRO;
grant select, insert, update, delete on SALDOS_MES_ARTICULO to procedure APLIQUE_ARTICULO;
grant usage on sequence GEN_SALDOS_PARTE to procedure APLIQUE_CUENTA;
grant usage on sequence GEN_SALDOS_PARTE to procedure APLIQUE_TERCERO;
grant usage on sequence GEN_SALDOS_PARTE to procedure APLIQUE_CENTRO;
grant usage on sequence GEN_SALDOS_PARTE to procedure APLIQUE_ARTICULO;
grant execute on procedure APLIQUE_CUENTA to procedure APLIQUE_SALDOS_PENDIENTES;
grant execute on procedure APLIQUE_TERCERO to procedure APLIQUE_SALDOS_PENDIENTES;
grant execute on procedure APLIQUE_CENTRO to procedure APLIQUE_SALDOS_PENDIENTES;
grant execute on procedure APLIQUE_ARTICULO to procedure APLIQUE_SALDOS_PENDIENTES;
grant execute on procedure APLIQUE_SALDOS_PENDIENTES to trigger SALDOS_AL_CONFIRMAR;
grant execute on procedure APLIQUE_SALDOS_PENDIENTES to procedure REHAGA_SALDOS;
grant select, insert, delete on SALDOS_MES_CUENTA to procedure REHAGA_SALDOS;
grant select, insert, delete on SALDOS_MES_TERCERO to procedure REHAGA_SALDOS;
grant select, insert, delete on SALDOS_MES_CENTRO to procedure REHAGA_SALDOS;
grant select, insert, delete on SALDOS_MES_ARTICULO to procedure REHAGA_SALDOS;
