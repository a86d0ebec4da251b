-- Stored monthly balances: for each book ('C' the Dec. 2649 lines, 'N' the NIIF lines), year
-- and period (1 to 14), the sums of debits and credits and the number of lines, by account, by
-- account and third party, by account, project and centre, and by account and article. The
-- triggers of the voucher lines (and of a header's date) keep them in the same transaction as
-- the change; CHEQUEO_SALDOS_CONTA(_NIIF) rebuilds them from the lines.
--
-- A key normally has one row (part 0). When two workstations change the same key at the same
-- time, the one that would have to wait for the other and then fail adds its amounts as a row
-- of its own (part > 0) instead, so saving never fails because of a balance; readers always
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

-- Numbers the extra parts written when two workstations meet on one key.
create sequence GEN_SALDOS_PARTE;

create exception E_SALDOS_SIN_ENCABEZADO 'La línea del comprobante no tiene encabezado.';
create exception E_SALDOS_FECHA 'La fecha desde la que se recalculan los saldos no es válida.';

set term ^ ;

-- Adds amounts and a count of lines to one key of each table. The update waits for a
-- workstation that holds the row; when that one commits first (update conflict), or the two
-- wait on each other (deadlock), or both insert the key's first row (unique key), the amounts
-- go into a new part instead.
create procedure SUME_SALDO_CUENTA (LIBRO char(1), CUENTA varchar(20), ANO smallint, PERIODO smallint,
                                    DEBITO numeric(18,2), CREDITO numeric(18,2), LINEAS integer) as
  declare variable d numeric(18,2);
  declare variable c numeric(18,2);
  declare variable n integer;
begin
  begin
    update SALDOS_MES_CUENTA set SMCU_DEBITO = SMCU_DEBITO + :DEBITO, SMCU_CREDITO = SMCU_CREDITO + :CREDITO,
                                 SMCU_LINEAS = SMCU_LINEAS + :LINEAS
    where SMCU_LIBRO = :LIBRO and CUEN_COD = :CUENTA and SMCU_ANO = :ANO and SMCU_PERIODO = :PERIODO
      and SMCU_PARTE = 0
    returning SMCU_DEBITO, SMCU_CREDITO, SMCU_LINEAS into :d, :c, :n;
    if (row_count = 0) then
      insert into SALDOS_MES_CUENTA (SMCU_LIBRO, CUEN_COD, SMCU_ANO, SMCU_PERIODO, SMCU_PARTE, SMCU_DEBITO,
                                     SMCU_CREDITO, SMCU_LINEAS)
      values (:LIBRO, :CUENTA, :ANO, :PERIODO, 0, :DEBITO, :CREDITO, :LINEAS);
    else if (n = 0 and d = 0 and c = 0) then
      delete from SALDOS_MES_CUENTA
      where SMCU_LIBRO = :LIBRO and CUEN_COD = :CUENTA and SMCU_ANO = :ANO and SMCU_PERIODO = :PERIODO
        and SMCU_PARTE = 0;
    when gdscode update_conflict, gdscode deadlock, gdscode lock_conflict, gdscode unique_key_violation do
      insert into SALDOS_MES_CUENTA (SMCU_LIBRO, CUEN_COD, SMCU_ANO, SMCU_PERIODO, SMCU_PARTE, SMCU_DEBITO,
                                     SMCU_CREDITO, SMCU_LINEAS)
      values (:LIBRO, :CUENTA, :ANO, :PERIODO, gen_id(GEN_SALDOS_PARTE, 1), :DEBITO, :CREDITO, :LINEAS);
  end
end^

create procedure SUME_SALDO_TERCERO (LIBRO char(1), CUENTA varchar(20), NIT varchar(20), ANO smallint,
                                     PERIODO smallint, DEBITO numeric(18,2), CREDITO numeric(18,2), LINEAS integer) as
  declare variable d numeric(18,2);
  declare variable c numeric(18,2);
  declare variable n integer;
begin
  begin
    update SALDOS_MES_TERCERO set SMTE_DEBITO = SMTE_DEBITO + :DEBITO, SMTE_CREDITO = SMTE_CREDITO + :CREDITO,
                                  SMTE_LINEAS = SMTE_LINEAS + :LINEAS
    where SMTE_LIBRO = :LIBRO and CUEN_COD = :CUENTA and TERC_NIT = :NIT and SMTE_ANO = :ANO
      and SMTE_PERIODO = :PERIODO and SMTE_PARTE = 0
    returning SMTE_DEBITO, SMTE_CREDITO, SMTE_LINEAS into :d, :c, :n;
    if (row_count = 0) then
      insert into SALDOS_MES_TERCERO (SMTE_LIBRO, CUEN_COD, TERC_NIT, SMTE_ANO, SMTE_PERIODO, SMTE_PARTE,
                                      SMTE_DEBITO, SMTE_CREDITO, SMTE_LINEAS)
      values (:LIBRO, :CUENTA, :NIT, :ANO, :PERIODO, 0, :DEBITO, :CREDITO, :LINEAS);
    else if (n = 0 and d = 0 and c = 0) then
      delete from SALDOS_MES_TERCERO
      where SMTE_LIBRO = :LIBRO and CUEN_COD = :CUENTA and TERC_NIT = :NIT and SMTE_ANO = :ANO
        and SMTE_PERIODO = :PERIODO and SMTE_PARTE = 0;
    when gdscode update_conflict, gdscode deadlock, gdscode lock_conflict, gdscode unique_key_violation do
      insert into SALDOS_MES_TERCERO (SMTE_LIBRO, CUEN_COD, TERC_NIT, SMTE_ANO, SMTE_PERIODO, SMTE_PARTE,
                                      SMTE_DEBITO, SMTE_CREDITO, SMTE_LINEAS)
      values (:LIBRO, :CUENTA, :NIT, :ANO, :PERIODO, gen_id(GEN_SALDOS_PARTE, 1), :DEBITO, :CREDITO, :LINEAS);
  end
end^

create procedure SUME_SALDO_CENTRO (LIBRO char(1), CUENTA varchar(20), PROYECTO varchar(4), CENTRO varchar(4),
                                    ANO smallint, PERIODO smallint, DEBITO numeric(18,2), CREDITO numeric(18,2),
                                    LINEAS integer) as
  declare variable d numeric(18,2);
  declare variable c numeric(18,2);
  declare variable n integer;
begin
  begin
    update SALDOS_MES_CENTRO set SMCE_DEBITO = SMCE_DEBITO + :DEBITO, SMCE_CREDITO = SMCE_CREDITO + :CREDITO,
                                 SMCE_LINEAS = SMCE_LINEAS + :LINEAS
    where SMCE_LIBRO = :LIBRO and CUEN_COD = :CUENTA and PROY_COD = :PROYECTO and CENT_COD = :CENTRO
      and SMCE_ANO = :ANO and SMCE_PERIODO = :PERIODO and SMCE_PARTE = 0
    returning SMCE_DEBITO, SMCE_CREDITO, SMCE_LINEAS into :d, :c, :n;
    if (row_count = 0) then
      insert into SALDOS_MES_CENTRO (SMCE_LIBRO, CUEN_COD, PROY_COD, CENT_COD, SMCE_ANO, SMCE_PERIODO, SMCE_PARTE,
                                     SMCE_DEBITO, SMCE_CREDITO, SMCE_LINEAS)
      values (:LIBRO, :CUENTA, :PROYECTO, :CENTRO, :ANO, :PERIODO, 0, :DEBITO, :CREDITO, :LINEAS);
    else if (n = 0 and d = 0 and c = 0) then
      delete from SALDOS_MES_CENTRO
      where SMCE_LIBRO = :LIBRO and CUEN_COD = :CUENTA and PROY_COD = :PROYECTO and CENT_COD = :CENTRO
        and SMCE_ANO = :ANO and SMCE_PERIODO = :PERIODO and SMCE_PARTE = 0;
    when gdscode update_conflict, gdscode deadlock, gdscode lock_conflict, gdscode unique_key_violation do
      insert into SALDOS_MES_CENTRO (SMCE_LIBRO, CUEN_COD, PROY_COD, CENT_COD, SMCE_ANO, SMCE_PERIODO, SMCE_PARTE,
                                     SMCE_DEBITO, SMCE_CREDITO, SMCE_LINEAS)
      values (:LIBRO, :CUENTA, :PROYECTO, :CENTRO, :ANO, :PERIODO, gen_id(GEN_SALDOS_PARTE, 1), :DEBITO, :CREDITO,
              :LINEAS);
  end
end^

create procedure SUME_SALDO_ARTICULO (LIBRO char(1), CUENTA varchar(20), ARTICULO varchar(15), ANO smallint,
                                      PERIODO smallint, DEBITO numeric(18,2), CREDITO numeric(18,2), LINEAS integer) as
  declare variable d numeric(18,2);
  declare variable c numeric(18,2);
  declare variable n integer;
begin
  begin
    update SALDOS_MES_ARTICULO set SMAR_DEBITO = SMAR_DEBITO + :DEBITO, SMAR_CREDITO = SMAR_CREDITO + :CREDITO,
                                   SMAR_LINEAS = SMAR_LINEAS + :LINEAS
    where SMAR_LIBRO = :LIBRO and CUEN_COD = :CUENTA and ARTI_COD = :ARTICULO and SMAR_ANO = :ANO
      and SMAR_PERIODO = :PERIODO and SMAR_PARTE = 0
    returning SMAR_DEBITO, SMAR_CREDITO, SMAR_LINEAS into :d, :c, :n;
    if (row_count = 0) then
      insert into SALDOS_MES_ARTICULO (SMAR_LIBRO, CUEN_COD, ARTI_COD, SMAR_ANO, SMAR_PERIODO, SMAR_PARTE,
                                       SMAR_DEBITO, SMAR_CREDITO, SMAR_LINEAS)
      values (:LIBRO, :CUENTA, :ARTICULO, :ANO, :PERIODO, 0, :DEBITO, :CREDITO, :LINEAS);
    else if (n = 0 and d = 0 and c = 0) then
      delete from SALDOS_MES_ARTICULO
      where SMAR_LIBRO = :LIBRO and CUEN_COD = :CUENTA and ARTI_COD = :ARTICULO and SMAR_ANO = :ANO
        and SMAR_PERIODO = :PERIODO and SMAR_PARTE = 0;
    when gdscode update_conflict, gdscode deadlock, gdscode lock_conflict, gdscode unique_key_violation do
      insert into SALDOS_MES_ARTICULO (SMAR_LIBRO, CUEN_COD, ARTI_COD, SMAR_ANO, SMAR_PERIODO, SMAR_PARTE,
                                       SMAR_DEBITO, SMAR_CREDITO, SMAR_LINEAS)
      values (:LIBRO, :CUENTA, :ARTICULO, :ANO, :PERIODO, gen_id(GEN_SALDOS_PARTE, 1), :DEBITO, :CREDITO, :LINEAS);
  end
end^

-- One line's amounts (with the sign given) into every table its codes reach, for a period.
create procedure ACUMULE_PERIODO (LIBRO char(1), ANO smallint, PERIODO smallint, CUENTA varchar(20),
                                  NIT varchar(20), PROYECTO varchar(4), CENTRO varchar(4), ARTICULO varchar(15),
                                  DEBITO numeric(18,2), CREDITO numeric(18,2), LINEAS integer) as
begin
  execute procedure SUME_SALDO_CUENTA(:LIBRO, :CUENTA, :ANO, :PERIODO, :DEBITO, :CREDITO, :LINEAS);
  if (NIT is not null) then
    execute procedure SUME_SALDO_TERCERO(:LIBRO, :CUENTA, :NIT, :ANO, :PERIODO, :DEBITO, :CREDITO, :LINEAS);
  if (PROYECTO is not null and CENTRO is not null) then
    execute procedure SUME_SALDO_CENTRO(:LIBRO, :CUENTA, :PROYECTO, :CENTRO, :ANO, :PERIODO, :DEBITO, :CREDITO,
                                        :LINEAS);
  if (ARTICULO is not null) then
    execute procedure SUME_SALDO_ARTICULO(:LIBRO, :CUENTA, :ARTICULO, :ANO, :PERIODO, :DEBITO, :CREDITO, :LINEAS);
end^

-- The same for a line of a voucher, in the period of its header's date.
create procedure ACUMULE_LINEA (LIBRO char(1), CONSEC integer, CUENTA varchar(20), NIT varchar(20),
                                PROYECTO varchar(4), CENTRO varchar(4), ARTICULO varchar(15),
                                DEBITO numeric(18,2), CREDITO numeric(18,2), LINEAS integer) as
  declare variable fecha char(8);
begin
  select ENCO_FECHA from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :CONSEC into :fecha;
  if (fecha is null) then
    exception E_SALDOS_SIN_ENCABEZADO;
  execute procedure ACUMULE_PERIODO(:LIBRO, substring(:fecha from 1 for 4), substring(:fecha from 5 for 2),
                                    :CUENTA, :NIT, :PROYECTO, :CENTRO, :ARTICULO, :DEBITO, :CREDITO, :LINEAS);
end^

create trigger COMPROBANTE_DETALLE_SALDOS for COMPROBANTE_DETALLE active after insert or update or delete position 5 as
begin
  if (updating and new.ENCO_CONSEC = old.ENCO_CONSEC and new.CUEN_COD = old.CUEN_COD
      and new.TERC_NIT is not distinct from old.TERC_NIT and new.PROY_COD is not distinct from old.PROY_COD
      and new.CENT_COD is not distinct from old.CENT_COD and new.ARTI_COD is not distinct from old.ARTI_COD) then
  begin
    -- Same keys: only the difference of the amounts, if any.
    if (new.CODE_DEBITO <> old.CODE_DEBITO or new.CODE_CREDITO <> old.CODE_CREDITO) then
      execute procedure ACUMULE_LINEA('C', new.ENCO_CONSEC, new.CUEN_COD, new.TERC_NIT, new.PROY_COD, new.CENT_COD,
                                      new.ARTI_COD, new.CODE_DEBITO - old.CODE_DEBITO,
                                      new.CODE_CREDITO - old.CODE_CREDITO, 0);
    exit;
  end
  if (not inserting) then
    execute procedure ACUMULE_LINEA('C', old.ENCO_CONSEC, old.CUEN_COD, old.TERC_NIT, old.PROY_COD, old.CENT_COD,
                                    old.ARTI_COD, -old.CODE_DEBITO, -old.CODE_CREDITO, -1);
  if (not deleting) then
    execute procedure ACUMULE_LINEA('C', new.ENCO_CONSEC, new.CUEN_COD, new.TERC_NIT, new.PROY_COD, new.CENT_COD,
                                    new.ARTI_COD, new.CODE_DEBITO, new.CODE_CREDITO, 1);
end^

create trigger COMPROBANTE_DETALLE_NIIF_SALDOS for COMPROBANTE_DETALLE_NIIF active after insert or update or delete position 5 as
begin
  if (updating and new.ENCO_CONSEC = old.ENCO_CONSEC and new.CUEN_COD = old.CUEN_COD
      and new.TERC_NIT is not distinct from old.TERC_NIT and new.PROY_COD is not distinct from old.PROY_COD
      and new.CENT_COD is not distinct from old.CENT_COD and new.ARTI_COD is not distinct from old.ARTI_COD) then
  begin
    if (new.CODE_DEBITO <> old.CODE_DEBITO or new.CODE_CREDITO <> old.CODE_CREDITO) then
      execute procedure ACUMULE_LINEA('N', new.ENCO_CONSEC, new.CUEN_COD, new.TERC_NIT, new.PROY_COD, new.CENT_COD,
                                      new.ARTI_COD, new.CODE_DEBITO - old.CODE_DEBITO,
                                      new.CODE_CREDITO - old.CODE_CREDITO, 0);
    exit;
  end
  if (not inserting) then
    execute procedure ACUMULE_LINEA('N', old.ENCO_CONSEC, old.CUEN_COD, old.TERC_NIT, old.PROY_COD, old.CENT_COD,
                                    old.ARTI_COD, -old.CODE_DEBITO, -old.CODE_CREDITO, -1);
  if (not deleting) then
    execute procedure ACUMULE_LINEA('N', new.ENCO_CONSEC, new.CUEN_COD, new.TERC_NIT, new.PROY_COD, new.CENT_COD,
                                    new.ARTI_COD, new.CODE_DEBITO, new.CODE_CREDITO, 1);
end^

-- A voucher moved to another period takes the balances of its lines, of both books, along.
create trigger COMPROBANTE_ENCABEZADO_SALDOS for COMPROBANTE_ENCABEZADO active after update position 5 as
  declare variable libro char(1);
  declare variable cuenta varchar(20);
  declare variable nit varchar(20);
  declare variable proyecto varchar(4);
  declare variable centro varchar(4);
  declare variable articulo varchar(15);
  declare variable debito numeric(18,2);
  declare variable credito numeric(18,2);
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
  for select 'C', CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, ARTI_COD, CODE_DEBITO, CODE_CREDITO
      from COMPROBANTE_DETALLE where ENCO_CONSEC = old.ENCO_CONSEC
      union all
      select 'N', CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, ARTI_COD, CODE_DEBITO, CODE_CREDITO
      from COMPROBANTE_DETALLE_NIIF where ENCO_CONSEC = old.ENCO_CONSEC
      into :libro, :cuenta, :nit, :proyecto, :centro, :articulo, :debito, :credito do
  begin
    execute procedure ACUMULE_PERIODO(:libro, :ano_antes, :periodo_antes, :cuenta, :nit, :proyecto, :centro,
                                      :articulo, -:debito, -:credito, -1);
    execute procedure ACUMULE_PERIODO(:libro, :ano, :periodo, :cuenta, :nit, :proyecto, :centro, :articulo,
                                      :debito, :credito, 1);
  end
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

-- Users read the balances; only these procedures write them.
grant select, insert, update, delete on SALDOS_MES_CUENTA to procedure SUME_SALDO_CUENTA;
grant select, insert, update, delete on SALDOS_MES_TERCERO to procedure SUME_SALDO_TERCERO;
grant select, insert, update, delete on SALDOS_MES_CENTRO to procedure SUME_SALDO_CENTRO;
grant select, insert, update, delete on SALDOS_MES_ARTICULO to procedure SUME_SALDO_ARTICULO;
grant usage on sequence GEN_SALDOS_PARTE to procedure SUME_SALDO_CUENTA;
grant usage on sequence GEN_SALDOS_PARTE to procedure SUME_SALDO_TERCERO;
grant usage on sequence GEN_SALDOS_PARTE to procedure SUME_SALDO_CENTRO;
grant usage on sequence GEN_SALDOS_PARTE to procedure SUME_SALDO_ARTICULO;
grant select, insert, delete on SALDOS_MES_CUENTA to procedure REHAGA_SALDOS;
grant select, insert, delete on SALDOS_MES_TERCERO to procedure REHAGA_SALDOS;
grant select, insert, delete on SALDOS_MES_CENTRO to procedure REHAGA_SALDOS;
grant select, insert, delete on SALDOS_MES_ARTICULO to procedure REHAGA_SALDOS;
