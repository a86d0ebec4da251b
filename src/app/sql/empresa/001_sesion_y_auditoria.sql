-- Configuration store: maintained by the family's main module, read by this one.
create table CONFIGURACION (
  CONF_MODULO    varchar(30)  not null,
  CONF_CATEGORIA varchar(30)  not null,
  CONF_PROPIEDAD varchar(100) not null,
  CONF_VALOR     varchar(100),
  constraint PK_CONFIGURACION primary key (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)
);

-- The user's session in this company: last accounting year and period, branch.
create table USUARIO (
  USER_COD    varchar(10) not null primary key,
  USER_ANOCNT char(4),
  USER_PERCNT integer default 0 not null,
  SUCU_ID     integer default 0 not null,
  constraint CK_USUARIO_PERIODO check (USER_PERCNT between 0 and 13)
);

create table ACCESO_USUARIO (
  USER_COD    varchar(10) not null,
  ACUS_MODULO varchar(30) not null,
  ACUS_OPCION integer     not null,
  ACUS_SI     char(1)     default 'S' not null,
  constraint PK_ACCESO_USUARIO primary key (USER_COD, ACUS_MODULO, ACUS_OPCION),
  constraint FK_ACCESO_USUARIO foreign key (USER_COD) references USUARIO (USER_COD)
    on update cascade on delete cascade,
  constraint CK_ACCESO_USUARIO_SI check (ACUS_SI in ('S', 'N'))
);

create table REVISION (
  REVI_FECHA varchar(20) not null
);
insert into REVISION (REVI_FECHA) values ('2024/10/31');

create table NOMBRES_CAMPOS (
  NOMBRE      varchar(63)  not null primary key,
  DESCRIPCION varchar(100) not null
);

-- Written by triggers only: who changed which document or code, when and why.
create table AUDITORIA (
  AUDI_ID      bigint      not null primary key,
  TIDO_COD     integer     not null,
  AUDI_COD     varchar(40),
  AUDI_IDDOC   bigint,
  AUDI_TABLA   varchar(63) not null,
  AUDI_OPER    char(1)     not null,
  AUDI_RAZON   varchar(250),
  AUDI_FECHA   date        default current_date not null,
  AUDI_HORA    varchar(12) not null,
  AUDI_USUARIO varchar(63) default current_user not null,
  AUDI_DETALLE varchar(500),
  constraint CK_AUDITORIA_OPER check (AUDI_OPER in ('I', 'U', 'D', 'A'))
);
create descending index AUDITORIA_DOCUMENTO on AUDITORIA (TIDO_COD, AUDI_IDDOC, AUDI_ID);
create descending index AUDITORIA_RECIENTE on AUDITORIA (TIDO_COD, AUDI_COD, AUDI_ID);
create sequence GEN_AUDITORIA;

set term ^ ;
create trigger AUDITORIA_BI for AUDITORIA before insert as
begin
  if (new.AUDI_ID is null or new.AUDI_ID = 0) then
    new.AUDI_ID = next value for GEN_AUDITORIA;
  new.AUDI_HORA = substring(cast(current_time as varchar(20)) from 1 for 12);
end^
set term ; ^
