-- The chart of accounts: code structure, accounts, the statutory charts they are created from.

create table ESTRUCTURA (
  ESTR_NIVEL   integer not null primary key,
  ESTR_DIGITOS integer not null,
  constraint CK_ESTRUCTURA_DIGITOS check (ESTR_DIGITOS between 1 and 20)
);
-- The statutory layout: class 1, group 2, account 4, sub-account 6, auxiliaries 8 and 10.
insert into ESTRUCTURA values (1, 1);
insert into ESTRUCTURA values (2, 1);
insert into ESTRUCTURA values (3, 2);
insert into ESTRUCTURA values (4, 2);
insert into ESTRUCTURA values (5, 2);
insert into ESTRUCTURA values (6, 2);

-- The lowest level an account may be posted at: sub-accounts (level 4, six digits), as the
-- statutory chart expects. Kept in the database; no screen sets it.
create table CUENTAS_PARAMETROS (
  CUPA_NIVEL_MINIMO integer not null
);
insert into CUENTAS_PARAMETROS values (4);

create table CUENTAS (
  CUEN_COD          varchar(20)  not null primary key,
  CUEN_NOM          varchar(120) not null,
  CUEN_TERCERO      char(1)      default 'N' not null,
  CUEN_CENTRO       char(1)      default 'N' not null,
  CUEN_RETENCION    char(1)      default 'N' not null,
  CUEN_BASEMIN      numeric(15,2) default 0,
  CUEN_PORC         numeric(15,4) default 0,
  CUEN_TIPO         char(1)      default 'N' not null,
  CUEN_CTAJUSTE     varchar(20),
  CUEN_CTACORRECION varchar(20),
  CUEN_AJUSDB       char(1),
  CUEN_ACTIVA       char(1)      default 'S',
  CUEN_AFECTABLE    char(1)      default 'S',
  CUEN_EQNIIF       varchar(20),
  constraint CK_CUENTAS_FLAGS check (CUEN_TERCERO in ('S', 'N') and CUEN_CENTRO in ('S', 'N')
                                     and CUEN_RETENCION in ('S', 'N')),
  constraint CK_CUENTAS_TIPO check (CUEN_TIPO in ('N', 'I', 'C', 'A')),
  constraint CK_CUENTAS_CODIGO check (CUEN_COD similar to '[0-9]+')
);

create table PUC (
  TIPU_COD    integer      not null,
  PUC_COD     varchar(20)  not null,
  PUC_NOM     varchar(120) not null,
  PUC_TERC    char(1)      default 'N',
  PUC_RETEN   char(1)      default 'N',
  PUC_CTAAJUS varchar(20),
  PUC_CTACORR varchar(20),
  PUC_AJDB    char(1)      default 'N',
  constraint PK_PUC primary key (TIPU_COD, PUC_COD)
);

create exception E_CUENTA_CON_SUBCUENTAS 'La cuenta tiene subcuentas; borre antes las subcuentas.';
create exception E_CUENTA_CODIGO 'El código de una cuenta no se puede cambiar.';

set term ^ ;

-- The level of a code: the k whose summed digits equal its length (0 when none does).
create procedure NIVEL_CUENTA (CUENTA varchar(20)) returns (NIVEL integer, LARGO_PADRE integer) as
  declare variable largo integer;
  declare variable suma integer = 0;
  declare variable anterior integer = 0;
  declare variable n integer;
  declare variable d integer;
begin
  NIVEL = 0;
  LARGO_PADRE = 0;
  largo = char_length(trim(coalesce(CUENTA, '')));
  for select ESTR_NIVEL, ESTR_DIGITOS from ESTRUCTURA order by ESTR_NIVEL into :n, :d do
  begin
    anterior = suma;
    suma = suma + d;
    if (suma = largo) then
    begin
      NIVEL = n;
      LARGO_PADRE = anterior;
      leave;
    end
  end
  suspend;
end^

create procedure PADRE (CUENTA varchar(20)) returns (PADRE varchar(20)) as
  declare variable nivel integer;
  declare variable largo_padre integer;
begin
  select NIVEL, LARGO_PADRE from NIVEL_CUENTA(:CUENTA) into :nivel, :largo_padre;
  PADRE = '';
  if (nivel > 1 and largo_padre > 0) then
    PADRE = substring(trim(CUENTA) from 1 for largo_padre);
  suspend;
end^

-- 0 postable; 1 not in CUENTAS; 2 length of no level; 3 above the lowest postable level;
-- 4 has sub-accounts. The length is judged first, so that only a well-formed code is ever
-- offered for creation.
create procedure VALIDE_CUENTA_C (CUENTA varchar(20)) returns (NERROR integer) as
  declare variable nivel integer;
  declare variable minimo integer;
  declare variable codigo varchar(20);
begin
  codigo = trim(coalesce(CUENTA, ''));
  select NIVEL from NIVEL_CUENTA(:codigo) into :nivel;
  select first 1 CUPA_NIVEL_MINIMO from CUENTAS_PARAMETROS into :minimo;
  if (nivel = 0) then
    NERROR = 2;
  else if (nivel < coalesce(minimo, 0)) then
    NERROR = 3;
  else if (not exists (select 1 from CUENTAS where CUEN_COD = :codigo)) then
    NERROR = 1;
  else if (exists (select 1 from CUENTAS where CUEN_COD starting with :codigo and CUEN_COD <> :codigo)) then
    NERROR = 4;
  else
    NERROR = 0;
  suspend;
end^

-- Creates an account of the company's statutory chart, with the ancestors it lacks, so the
-- hierarchy never has holes. An existing account is left as it is.
create procedure CREE_CUENTA_PUC (CUENTA varchar(20)) as
  declare variable tipo integer;
  declare variable clase varchar(100);
  declare variable codigo varchar(20);
  declare variable padre varchar(20);
begin
  select first 1 CONF_VALOR from CONFIGURACION where CONF_MODULO = 'CONTABILIDAD'
    and CONF_CATEGORIA = 'GENERAL' and CONF_PROPIEDAD = 'TIPO DE PUC A UTILIZAR' into :clase;
  tipo = case coalesce(clase, '') when 'COMERCIAL' then 1 when 'OFICIAL' then 2 when 'COOPERATIVO' then 3
         when 'SERVICIOSP' then 4 else 5 end;
  codigo = trim(CUENTA);
  select PADRE from PADRE(:codigo) into :padre;
  if (padre <> '' and not exists (select 1 from CUENTAS where CUEN_COD = :padre)) then
    execute procedure CREE_CUENTA_PUC(:padre);
  if (not exists (select 1 from CUENTAS where CUEN_COD = :codigo)) then
    insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_BASEMIN, CUEN_PORC,
                         CUEN_TIPO, CUEN_CTAJUSTE, CUEN_CTACORRECION, CUEN_AJUSDB, CUEN_ACTIVA)
      select PUC_COD, PUC_NOM, coalesce(PUC_TERC, 'N'), 'N', coalesce(PUC_RETEN, 'N'), 0, 0, 'N',
             PUC_CTAAJUS, PUC_CTACORR, PUC_AJDB, 'S'
      from PUC where TIPU_COD = :tipo and PUC_COD = :codigo;
end^

-- An account is postable while it has no sub-accounts; the database keeps the flag.
create trigger CUENTAS_BI for CUENTAS active before insert position 0 as
begin
  new.CUEN_COD = trim(new.CUEN_COD);
  if (new.CUEN_ACTIVA is null) then new.CUEN_ACTIVA = 'S';
  new.CUEN_AFECTABLE = iif(exists (select 1 from CUENTAS where CUEN_COD starting with new.CUEN_COD), 'N', 'S');
end^

create trigger CUENTAS_AI for CUENTAS active after insert position 0 as
  declare variable padre varchar(20);
begin
  select PADRE from PADRE(new.CUEN_COD) into :padre;
  if (padre <> '') then
    update CUENTAS set CUEN_AFECTABLE = 'N' where CUEN_COD = :padre and CUEN_AFECTABLE is distinct from 'N';
end^

create trigger CUENTAS_BU for CUENTAS active before update position 0 as
begin
  -- The code is the key every movement refers to; it never changes.
  if (new.CUEN_COD <> old.CUEN_COD) then
    exception E_CUENTA_CODIGO;
end^

create trigger CUENTAS_BD for CUENTAS active before delete position 0 as
begin
  if (exists (select 1 from CUENTAS where CUEN_COD starting with old.CUEN_COD and CUEN_COD <> old.CUEN_COD)) then
    exception E_CUENTA_CON_SUBCUENTAS;
end^

create trigger CUENTAS_AD for CUENTAS active after delete position 0 as
  declare variable padre varchar(20);
begin
  select PADRE from PADRE(old.CUEN_COD) into :padre;
  if (padre <> '' and not exists (select 1 from CUENTAS where CUEN_COD starting with :padre and CUEN_COD <> :padre)) then
    update CUENTAS set CUEN_AFECTABLE = 'S' where CUEN_COD = :padre;
end^

-- Who changed an account, and when (document kind 100).
create trigger CUENTAS_AUDITORIA for CUENTAS active after insert or update or delete position 10 as
begin
  insert into AUDITORIA (TIDO_COD, AUDI_COD, AUDI_TABLA, AUDI_OPER, AUDI_DETALLE)
  values (100, iif(deleting, old.CUEN_COD, new.CUEN_COD), 'CUENTAS',
          case when inserting then 'I' when updating then 'U' else 'D' end,
          iif(deleting, old.CUEN_NOM, new.CUEN_NOM));
end^

set term ; ^

-- The audit trail is written by the trigger, not by the users, who may only read it.
grant insert on AUDITORIA to trigger CUENTAS_AUDITORIA;
