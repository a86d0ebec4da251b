-- The fixed-asset register: groups with their subgroups, the assets with their lives and
-- accounts in both books, how each asset's depreciation is shared among cost centres, and the
-- PDF files filed per asset. What the screens leave unchecked the keys refuse here: a group,
-- subgroup, account or centre that does not exist.

create table ACTIVOS_GRUPOS (
  ACGR_ID      integer      not null primary key,
  ACGR_NOM     varchar(60),
  ACGR_MESDEP  integer,
  ACGR_DEP     char(1)      default 'S',
  ACGR_MESDEPN integer,
  ACGR_TIPODEP integer      default 1,
  constraint CK_ACGR_DEP check (ACGR_DEP is null or ACGR_DEP in ('S', 'N')),
  -- 1 straight line, 2 units or hours produced, 3 sum of the years' digits, 4 double
  -- declining balance, 5 fixed-percentage declining balance.
  constraint CK_ACGR_TIPODEP check (ACGR_TIPODEP is null or ACGR_TIPODEP between 1 and 5)
);

create table ACTIVOS_SUBGRUPO (
  ACGR_ID     integer     not null,
  ACSG_ID     integer     not null,
  ACSG_NOMBRE varchar(60),
  constraint PK_ACTIVOS_SUBGRUPO primary key (ACGR_ID, ACSG_ID),
  constraint FK_ACSG_GRUPO foreign key (ACGR_ID) references ACTIVOS_GRUPOS (ACGR_ID)
    on update cascade on delete cascade
);

create table ACTIVOS_FIJOS (
  ACFJ_COD       varchar(15)   not null primary key,
  ACFJ_DESC      varchar(60),
  ACFJ_FECING    date,
  ACFJ_FECGAR    date,
  ACFJ_MARCA     varchar(60),
  ACFJ_MODELO    varchar(60),
  ACFJ_OBS       blob sub_type 1,
  ACFJ_VRORIG    numeric(15,2) default 0,
  ACGR_ID        integer,
  ACSG_ID        integer,
  ACFJ_ACTIVO    char(1)       default 'S',
  ACFJ_DEP       char(1)       default 'S',
  ACFJ_UNIDADES  char(1)       default 'N',
  -- Units or hours the asset is expected to produce over its life (depreciation by units).
  ACFJ_UNITOT    numeric(15,2) default 0,
  ACFJ_MESDEP    smallint,
  ACFJ_CTACONTA  varchar(20),
  ACFJ_CTADEPD   varchar(20),
  ACFJ_CTADEPC   varchar(20),
  ACFJ_DEPNIIF   smallint,
  ACFJ_RESCATE   numeric(15,2) default 0,
  ACFJ_CTANIIF   varchar(20),
  ACFJ_CTANIIFD  varchar(20),
  ACFJ_CTANIIFC  varchar(20),
  ACFJ_CTADETERD varchar(20),
  ACFJ_CTADETERC varchar(20),
  constraint CK_ACFJ_COD check (trim(ACFJ_COD) <> ''),
  constraint CK_ACFJ_ACTIVO check (ACFJ_ACTIVO is null or ACFJ_ACTIVO in ('S', 'N')),
  constraint CK_ACFJ_DEP check (ACFJ_DEP is null or ACFJ_DEP in ('S', 'N')),
  constraint CK_ACFJ_UNIDADES check (ACFJ_UNIDADES is null or ACFJ_UNIDADES in ('S', 'N')),
  constraint FK_ACFJ_GRUPO foreign key (ACGR_ID) references ACTIVOS_GRUPOS (ACGR_ID) on update cascade,
  constraint FK_ACFJ_SUBGRUPO foreign key (ACGR_ID, ACSG_ID) references ACTIVOS_SUBGRUPO (ACGR_ID, ACSG_ID)
    on update cascade,
  constraint FK_ACFJ_CTACONTA foreign key (ACFJ_CTACONTA) references CUENTAS (CUEN_COD),
  constraint FK_ACFJ_CTADEPD foreign key (ACFJ_CTADEPD) references CUENTAS (CUEN_COD),
  constraint FK_ACFJ_CTADEPC foreign key (ACFJ_CTADEPC) references CUENTAS (CUEN_COD),
  constraint FK_ACFJ_CTANIIF foreign key (ACFJ_CTANIIF) references CUENTAS_NIIF (CUEN_COD),
  constraint FK_ACFJ_CTANIIFD foreign key (ACFJ_CTANIIFD) references CUENTAS_NIIF (CUEN_COD),
  constraint FK_ACFJ_CTANIIFC foreign key (ACFJ_CTANIIFC) references CUENTAS_NIIF (CUEN_COD),
  constraint FK_ACFJ_CTADETERD foreign key (ACFJ_CTADETERD) references CUENTAS_NIIF (CUEN_COD),
  constraint FK_ACFJ_CTADETERC foreign key (ACFJ_CTADETERC) references CUENTAS_NIIF (CUEN_COD)
);

-- Shares go with their asset (deleted or re-coded with it).
create table ACTIVOS_CENTROS (
  ACFJ_COD    varchar(15)   not null,
  ACCE_ITEM   integer       not null,
  ACCE_PROY   varchar(4)    not null,
  ACCE_CENTRO varchar(4)    not null,
  ACCE_PORC   numeric(15,4) default 0 not null,
  constraint PK_ACTIVOS_CENTROS primary key (ACFJ_COD, ACCE_ITEM),
  constraint FK_ACCE_ACTIVO foreign key (ACFJ_COD) references ACTIVOS_FIJOS (ACFJ_COD)
    on update cascade on delete cascade,
  constraint FK_ACCE_CENTRO foreign key (ACCE_PROY, ACCE_CENTRO) references CENTROS (PROY_COD, CENT_COD),
  constraint CK_ACCE_PORC check (ACCE_PORC > 0 and ACCE_PORC <= 100)
);

create table ACTIVOS_DOCUMENTOS (
  ACFJ_COD     varchar(15)  not null,
  ACDO_ITEM    integer      not null,
  ACDO_ARCHIVO blob sub_type 0,
  ACDO_NOMBRE  varchar(255),
  constraint PK_ACTIVOS_DOCUMENTOS primary key (ACFJ_COD, ACDO_ITEM),
  constraint FK_ACDO_ACTIVO foreign key (ACFJ_COD) references ACTIVOS_FIJOS (ACFJ_COD)
    on update cascade on delete cascade
);

-- The guard below looks lines up by the asset they name.
create index IX_CODE_ARTICULO on COMPROBANTE_DETALLE (ARTI_COD);
create index IX_CODN_ARTICULO on COMPROBANTE_DETALLE_NIIF (ARTI_COD);

create exception E_ACTIVO_CON_MOVIMIENTOS
  'El activo tiene movimientos, saldos iniciales o pruebas de deterioro registrados: no se puede borrar ni cambiar su código.';

set term ^ ;

create trigger ACTIVOS_FIJOS_BIU for ACTIVOS_FIJOS active before insert or update position 0 as
begin
  new.ACFJ_COD = trim(new.ACFJ_COD);
  new.ACFJ_CTACONTA = nullif(trim(new.ACFJ_CTACONTA), '');
  new.ACFJ_CTADEPD = nullif(trim(new.ACFJ_CTADEPD), '');
  new.ACFJ_CTADEPC = nullif(trim(new.ACFJ_CTADEPC), '');
  new.ACFJ_CTANIIF = nullif(trim(new.ACFJ_CTANIIF), '');
  new.ACFJ_CTANIIFD = nullif(trim(new.ACFJ_CTANIIFD), '');
  new.ACFJ_CTANIIFC = nullif(trim(new.ACFJ_CTANIIFC), '');
  new.ACFJ_CTADETERD = nullif(trim(new.ACFJ_CTADETERD), '');
  new.ACFJ_CTADETERC = nullif(trim(new.ACFJ_CTADETERC), '');
end^

-- An asset that the books name (voucher lines of either book on an asset account, opening
-- balances) cannot go, nor change its code: its movements would name nothing. Its impairment
-- tests keep it by their foreign key (added with them).
create trigger ACTIVOS_FIJOS_BUD_MOVIMIENTOS for ACTIVOS_FIJOS active before update or delete position 1 as
begin
  if (updating and new.ACFJ_COD = old.ACFJ_COD) then
    exit;
  if (exists (select 1 from COMPROBANTE_DETALLE d join CUENTAS c on c.CUEN_COD = d.CUEN_COD
              where d.ARTI_COD = old.ACFJ_COD and c.CUEN_TIPO = 'A')
      or exists (select 1 from COMPROBANTE_DETALLE_NIIF d join CUENTAS_NIIF c on c.CUEN_COD = d.CUEN_COD
                 where d.ARTI_COD = old.ACFJ_COD and c.CUEN_TIPO = 'A')
      or exists (select 1 from SALDOS_INICIALES where ARTI_COD = old.ACFJ_COD)
      or exists (select 1 from SALDOS_INICIALES_NIIF where ARTI_COD = old.ACFJ_COD)) then
    exception E_ACTIVO_CON_MOVIMIENTOS;
end^

-- Each document of an asset gets its own item: the entry screen always proposes 1.
create trigger ACTIVOS_DOCUMENTOS_BI for ACTIVOS_DOCUMENTOS active before insert position 0 as
begin
  if (new.ACDO_ITEM is null or exists (select 1 from ACTIVOS_DOCUMENTOS
                                       where ACFJ_COD = new.ACFJ_COD and ACDO_ITEM = new.ACDO_ITEM)) then
    new.ACDO_ITEM = coalesce((select max(ACDO_ITEM) from ACTIVOS_DOCUMENTOS where ACFJ_COD = new.ACFJ_COD), 0) + 1;
end^

-- Who changed the register, and when (document kind 170): assets, groups, subgroups, shares
-- and documents.
create trigger ACTIVOS_FIJOS_AUDITORIA for ACTIVOS_FIJOS active after insert or update or delete position 10 as
begin
  insert into AUDITORIA (TIDO_COD, AUDI_COD, AUDI_TABLA, AUDI_OPER, AUDI_DETALLE)
  values (170, iif(deleting, old.ACFJ_COD, new.ACFJ_COD), 'ACTIVOS_FIJOS',
          case when inserting then 'I' when updating then 'U' else 'D' end,
          iif(deleting, old.ACFJ_DESC, new.ACFJ_DESC));
end^

create trigger ACTIVOS_GRUPOS_AUDITORIA for ACTIVOS_GRUPOS active after insert or update or delete position 10 as
begin
  insert into AUDITORIA (TIDO_COD, AUDI_COD, AUDI_TABLA, AUDI_OPER, AUDI_DETALLE)
  values (170, iif(deleting, old.ACGR_ID, new.ACGR_ID), 'ACTIVOS_GRUPOS',
          case when inserting then 'I' when updating then 'U' else 'D' end,
          iif(deleting, old.ACGR_NOM, new.ACGR_NOM || ' ' || coalesce(new.ACGR_MESDEP, '') || '/'
                                      || coalesce(new.ACGR_MESDEPN, '')));
end^

create trigger ACTIVOS_SUBGRUPO_AUDITORIA for ACTIVOS_SUBGRUPO active after insert or update or delete position 10 as
begin
  insert into AUDITORIA (TIDO_COD, AUDI_COD, AUDI_TABLA, AUDI_OPER, AUDI_DETALLE)
  values (170, iif(deleting, old.ACGR_ID || '-' || old.ACSG_ID, new.ACGR_ID || '-' || new.ACSG_ID),
          'ACTIVOS_SUBGRUPO', case when inserting then 'I' when updating then 'U' else 'D' end,
          iif(deleting, old.ACSG_NOMBRE, new.ACSG_NOMBRE));
end^

create trigger ACTIVOS_CENTROS_AUDITORIA for ACTIVOS_CENTROS active after insert or update or delete position 10 as
begin
  insert into AUDITORIA (TIDO_COD, AUDI_COD, AUDI_TABLA, AUDI_OPER, AUDI_DETALLE)
  values (170, iif(deleting, old.ACFJ_COD || '-' || old.ACCE_ITEM, new.ACFJ_COD || '-' || new.ACCE_ITEM),
          'ACTIVOS_CENTROS', case when inserting then 'I' when updating then 'U' else 'D' end,
          iif(deleting, old.ACCE_PROY || '-' || old.ACCE_CENTRO || ' ' || old.ACCE_PORC,
                        new.ACCE_PROY || '-' || new.ACCE_CENTRO || ' ' || new.ACCE_PORC));
end^

create trigger ACTIVOS_DOCUMENTOS_AUDITORIA for ACTIVOS_DOCUMENTOS active after insert or update or delete position 10 as
begin
  insert into AUDITORIA (TIDO_COD, AUDI_COD, AUDI_TABLA, AUDI_OPER, AUDI_DETALLE)
  values (170, iif(deleting, old.ACFJ_COD || '-' || old.ACDO_ITEM, new.ACFJ_COD || '-' || new.ACDO_ITEM),
          'ACTIVOS_DOCUMENTOS', case when inserting then 'I' when updating then 'U' else 'D' end,
          iif(deleting, old.ACDO_NOMBRE, new.ACDO_NOMBRE));
end^

set term ; ^

grant insert on AUDITORIA to trigger ACTIVOS_FIJOS_AUDITORIA;
grant insert on AUDITORIA to trigger ACTIVOS_GRUPOS_AUDITORIA;
grant insert on AUDITORIA to trigger ACTIVOS_SUBGRUPO_AUDITORIA;
grant insert on AUDITORIA to trigger ACTIVOS_CENTROS_AUDITORIA;
grant insert on AUDITORIA to trigger ACTIVOS_DOCUMENTOS_AUDITORIA;
