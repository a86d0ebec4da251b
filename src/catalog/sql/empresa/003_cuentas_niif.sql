-- The international chart (NIIF), the norms and the link between accounts and articles.

create table CUENTAS_NIIF (
  CUEN_COD       varchar(20)  not null primary key,
  CUEN_NOM       varchar(120) not null,
  CUEN_TERCERO   char(1)      default 'N' not null,
  CUEN_CENTRO    char(1)      default 'N' not null,
  CUEN_RETENCION char(1)      default 'N' not null,
  CUEN_BASEMIN   numeric(15,2) default 0,
  CUEN_PORC      numeric(15,4) default 0,
  CUEN_TIPO      char(1)      default 'N' not null,
  CUEN_ACTIVA    char(1)      default 'S',
  CUEN_AFECTABLE char(1)      default 'S',
  CUEN_NORMA     varchar(255),
  constraint CK_CUENTAS_NIIF_FLAGS check (CUEN_TERCERO in ('S', 'N') and CUEN_CENTRO in ('S', 'N')
                                          and CUEN_RETENCION in ('S', 'N')),
  constraint CK_CUENTAS_NIIF_TIPO check (CUEN_TIPO in ('N', 'I', 'C', 'A')),
  constraint CK_CUENTAS_NIIF_CODIGO check (CUEN_COD similar to '[0-9]+')
);

create table NORMAS_NIIF (
  NNIF_ID     integer     not null primary key,
  NNIF_NOMBRE varchar(60) not null
);

create table NORMAS_NIIF_DETALLE (
  NNIF_ID     integer     not null references NORMAS_NIIF (NNIF_ID) on delete cascade,
  NNID_ITEM   integer     not null,
  NNIF_NOMBRE varchar(60) not null,
  NNID_TEXTO  blob sub_type 1,
  constraint PK_NORMAS_NIIF_DETALLE primary key (NNIF_ID, NNID_ITEM)
);

-- One row per account and article: linking an article twice leaves one link.
create table CUENTAS_NIIF_NORMA (
  CUEN_COD  varchar(20) not null references CUENTAS_NIIF (CUEN_COD) on delete cascade,
  NNIF_ID   integer     not null,
  NNID_ITEM integer     not null,
  constraint PK_CUENTAS_NIIF_NORMA primary key (CUEN_COD, NNIF_ID, NNID_ITEM),
  constraint FK_CUENTAS_NIIF_NORMA_ART foreign key (NNIF_ID, NNID_ITEM)
    references NORMAS_NIIF_DETALLE (NNIF_ID, NNID_ITEM) on delete cascade
);

set term ^ ;

create procedure VALIDE_CUENTA_NIIF_C (CUENTA varchar(20)) returns (NERROR integer) as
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
  else if (not exists (select 1 from CUENTAS_NIIF where CUEN_COD = :codigo)) then
    NERROR = 1;
  else if (exists (select 1 from CUENTAS_NIIF where CUEN_COD starting with :codigo and CUEN_COD <> :codigo)) then
    NERROR = 4;
  else
    NERROR = 0;
  suspend;
end^

-- Every statutory account into the international chart, parents first; a statutory account
-- without an equivalence takes its own code as one.
create procedure COPIA_CUENTAS_NIIF as
begin
  insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_BASEMIN,
                            CUEN_PORC, CUEN_TIPO, CUEN_ACTIVA)
    select c.CUEN_COD, c.CUEN_NOM, c.CUEN_TERCERO, c.CUEN_CENTRO, c.CUEN_RETENCION, c.CUEN_BASEMIN,
           c.CUEN_PORC, c.CUEN_TIPO, c.CUEN_ACTIVA
    from CUENTAS c
    where not exists (select 1 from CUENTAS_NIIF n where n.CUEN_COD = c.CUEN_COD)
    order by char_length(c.CUEN_COD), c.CUEN_COD;
  update CUENTAS set CUEN_EQNIIF = CUEN_COD where CUEN_EQNIIF is null or CUEN_EQNIIF = '';
end^

create trigger CUENTAS_NIIF_BI for CUENTAS_NIIF active before insert position 0 as
begin
  new.CUEN_COD = trim(new.CUEN_COD);
  if (new.CUEN_ACTIVA is null) then new.CUEN_ACTIVA = 'S';
  new.CUEN_AFECTABLE = iif(exists (select 1 from CUENTAS_NIIF where CUEN_COD starting with new.CUEN_COD), 'N', 'S');
end^

create trigger CUENTAS_NIIF_AI for CUENTAS_NIIF active after insert position 0 as
  declare variable padre varchar(20);
begin
  select PADRE from PADRE(new.CUEN_COD) into :padre;
  if (padre <> '') then
    update CUENTAS_NIIF set CUEN_AFECTABLE = 'N' where CUEN_COD = :padre and CUEN_AFECTABLE is distinct from 'N';
end^

create trigger CUENTAS_NIIF_BU for CUENTAS_NIIF active before update position 0 as
begin
  if (new.CUEN_COD <> old.CUEN_COD) then
    exception E_CUENTA_CODIGO;
end^

create trigger CUENTAS_NIIF_BD for CUENTAS_NIIF active before delete position 0 as
begin
  if (exists (select 1 from CUENTAS_NIIF where CUEN_COD starting with old.CUEN_COD and CUEN_COD <> old.CUEN_COD)) then
    exception E_CUENTA_CON_SUBCUENTAS;
end^

create trigger CUENTAS_NIIF_AD for CUENTAS_NIIF active after delete position 0 as
  declare variable padre varchar(20);
begin
  select PADRE from PADRE(old.CUEN_COD) into :padre;
  if (padre <> '' and not exists (select 1 from CUENTAS_NIIF where CUEN_COD starting with :padre
                                                                and CUEN_COD <> :padre)) then
    update CUENTAS_NIIF set CUEN_AFECTABLE = 'S' where CUEN_COD = :padre;
end^

-- International accounts are audited under the same kind as the statutory ones (100).
create trigger CUENTAS_NIIF_AUDITORIA for CUENTAS_NIIF active after insert or update or delete position 10 as
begin
  insert into AUDITORIA (TIDO_COD, AUDI_COD, AUDI_TABLA, AUDI_OPER, AUDI_DETALLE)
  values (100, iif(deleting, old.CUEN_COD, new.CUEN_COD), 'CUENTAS_NIIF',
          case when inserting then 'I' when updating then 'U' else 'D' end,
          iif(deleting, old.CUEN_NOM, new.CUEN_NOM));
end^

set term ; ^

grant insert on AUDITORIA to trigger CUENTAS_NIIF_AUDITORIA;
