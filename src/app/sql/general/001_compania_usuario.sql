-- Companies and users of an installation.
create table COMPANIA (
  COMP_COD               varchar(10)  not null primary key,
  COM_NOMBRE             varchar(100) not null,
  COMP_NIT               varchar(20),
  COMP_DV                char(1),
  COMP_DIR               varchar(100),
  COMP_TELS              varchar(60),
  COMP_ENCABEZADO        varchar(250),
  COMP_LOGO              blob sub_type 0,
  COMP_MATRICULA         varchar(30),
  COMP_RESPONSABILIDADES varchar(100),
  COMP_TIPOID            varchar(5),
  COMP_REGIMEN           varchar(30),
  COMP_PERSONA           char(1)
);

-- The password is kept only as a salted hash (never the password itself): in embedded mode
-- the module checks it, since the engine does not.
create table USUARIO (
  USUA_COD     varchar(10)  not null primary key,
  USUA_NOMBRE  varchar(60)  not null,
  USUA_ADMIN   char(1)      default 'N' not null,
  USUA_CLAVE   varchar(128),
  FECCON       date,
  constraint CK_USUARIO_ADMIN check (USUA_ADMIN in ('S', 'N'))
);
