-- Exogenous information: the national formats and their concepts and accounts, the computed
-- records the user reviews, the formats of the CSV writer and the district articles. The formats
-- are data: the user adds concepts and accounts; the program's writer knows each format and
-- version by its own table and refuses the others by name.

create table MEDIOSMAG_ARCHIVOS (
  MEDM_FORMATO       integer     not null primary key,
  MEDM_NOMBRE        varchar(60) not null,
  MEDM_VERSION       varchar(2)  not null,
  MEDM_PROCEDIMIENTO varchar(60),
  MEDM_ORDEN         integer     default 0 not null,
  MEDM_VALOR1 varchar(30), MEDM_VALOR2 varchar(30), MEDM_VALOR3 varchar(30), MEDM_VALOR4 varchar(30),
  MEDM_VALOR5 varchar(30), MEDM_VALOR6 varchar(30), MEDM_VALOR7 varchar(30), MEDM_VALOR8 varchar(30),
  MEDM_VALOR9 varchar(30), MEDM_VALOR10 varchar(30), MEDM_VALOR11 varchar(30), MEDM_VALOR12 varchar(30),
  MEDM_VALOR13 varchar(30), MEDM_VALOR14 varchar(30), MEDM_VALOR15 varchar(30), MEDM_VALOR16 varchar(30),
  MEDM_VALOR17 varchar(30), MEDM_VALOR18 varchar(30), MEDM_VALOR19 varchar(30), MEDM_VALOR20 varchar(30),
  MEDM_VALOR21 varchar(30), MEDM_VALOR22 varchar(30), MEDM_VALOR23 varchar(30), MEDM_VALOR24 varchar(30),
  MEDM_VALOR25 varchar(30), MEDM_VALOR26 varchar(30), MEDM_VALOR27 varchar(30)
);

create table CONFIGURA_MEDIOSMAG (
  COME_ITEM        integer       not null primary key,
  COME_DESCRIPCION varchar(60),
  COME_RESPUESTA   varchar(30)   not null,
  COME_FORMATO     integer       not null,
  COME_MINIMO      numeric(18,2) default 0 not null,
  COME_CUENTA      varchar(20),
  COME_NATUR       char(1)       default 'N' not null,
  constraint FK_COME_FORMATO foreign key (COME_FORMATO) references MEDIOSMAG_ARCHIVOS (MEDM_FORMATO)
    on update cascade on delete cascade,
  constraint CK_COME_NATUR check (COME_NATUR in ('N', 'D', 'C'))
);
create index CONFIGURA_MEDIOSMAG_FORMATO on CONFIGURA_MEDIOSMAG (COME_FORMATO, COME_RESPUESTA);

create table MEDIOSMAG_CUENTAS (
  MMCU_CONS        integer     not null primary key,
  MMCU_ITEM        integer     not null,
  MMCU_CUENTA      varchar(20),
  MMCU_CTARTF      varchar(20),
  MMCU_CTAIVA      varchar(20),
  MMCU_CTAIVAND    varchar(20),
  MMCU_CTARTIVA    varchar(20),
  MMCU_CTARCREE    varchar(20),
  MMCU_CTARTCREEAS varchar(20),
  MMCU_NATUR       char(1),
  constraint FK_MMCU_ITEM foreign key (MMCU_ITEM) references CONFIGURA_MEDIOSMAG (COME_ITEM)
    on update cascade on delete cascade,
  constraint CK_MMCU_NATUR check (MMCU_NATUR is null or MMCU_NATUR in ('N', 'D', 'C'))
);

create table MEDIOS_MAGNETICOS_DATOS (
  MEMG_FORMATO      integer      not null,
  MEMG_ANO          varchar(4)   not null,
  MEMG_ITEM         integer      not null,
  MEMG_CONCEPTO     integer,
  MEMG_TIPODOC      integer,
  MEMG_NIT          varchar(20),
  MEMG_DV           char(1),
  MEMG_APELLIDO1    varchar(60),
  MEMG_APELLIDO2    varchar(60),
  MEMG_NOMBRE1      varchar(60),
  MEMG_NOMBRE2      varchar(60),
  MEMG_RAZONSOCIAL  varchar(60),
  MEMG_DIRECCION    varchar(60),
  MEMG_DEPARTAMENTO varchar(2),
  MEMG_MUNICIPIO    varchar(3),
  MEMG_PAIS         varchar(3),
  MEMG_EMAIL        varchar(100),
  MEMG_PAGO numeric(18,2) default 0, MEMG_PAGOND numeric(18,2) default 0, MEMG_IVA numeric(18,2) default 0,
  MEMG_IVAND numeric(18,2) default 0, MEMG_RETENCION numeric(18,2) default 0, MEMG_RETEASUM numeric(18,2) default 0,
  MEMG_RETIVACOMUN numeric(18,2) default 0, MEMG_RETIVASIMP numeric(18,2) default 0,
  MEMG_RETIVAND numeric(18,2) default 0, MEMG_RETCREE numeric(18,2) default 0, MEMG_RASUMC numeric(18,2) default 0,
  MEMG_BONOS numeric(18,2) default 0, MEMG_PRESTA numeric(18,2) default 0, MEMG_APORTEAFC numeric(18,2) default 0,
  MEMG_VIATICOS numeric(18,2) default 0, MEMG_COMPTA numeric(18,2) default 0, MEMG_APOYOSNR numeric(18,2) default 0,
  MEMG_ALIMENMY41 numeric(18,2) default 0, MEMG_ALIMENMN41 numeric(18,2) default 0,
  MEMG_APORTEAVC numeric(18,2) default 0, MEMG_CESFONDO numeric(18,2) default 0, MEMG_CESTRAD numeric(18,2) default 0,
  MEMG_EMPIVA numeric(18,2) default 0, MEMG_EMPRETEIVA numeric(18,2) default 0, MEMG_APORPENR numeric(18,2) default 0,
  MEMG_EMOLU numeric(18,2) default 0, MEMG_PENSION numeric(18,2) default 0,
  constraint PK_MEDIOS_MAGNETICOS_DATOS primary key (MEMG_FORMATO, MEMG_ANO, MEMG_ITEM)
);

create table MEDIOSMAG_ARCHIVOS2014 (
  MM14_ID            integer      not null primary key,
  MM14_NOMBRE        varchar(100) not null,
  MM14_PROCEDIMIENTO varchar(60)
);

create table MEDIOSMAG_DISTRITALES (
  MMDI_ARTICULO      integer       not null,
  MMDI_ANO           varchar(4)    not null,
  MMDI_NOMBRE        varchar(60)   not null,
  MMDI_TOPE          numeric(18,2) default 0,
  MMDI_PROY          varchar(4),
  MMDI_CENTRO        varchar(4),
  MMDI_PROCEDIMIENTO varchar(60),
  MMDI_NATUR         char(1)       default 'D',
  MMDI_INCSALDO      char(1)       default 'N',
  constraint PK_MEDIOSMAG_DISTRITALES primary key (MMDI_ARTICULO, MMDI_ANO),
  constraint CK_MMDI_NATUR check (MMDI_NATUR in ('D', 'C')),
  constraint CK_MMDI_INCSALDO check (MMDI_INCSALDO in ('S', 'N'))
);

create table MEDIOSMAG_DISTR_CUENTAS (
  MMDI_ARTICULO integer     not null,
  MMDI_ANO      varchar(4)  not null,
  MMDC_ITEM     integer     not null,
  MMDC_CUENTA   varchar(20),
  MMDC_CTASALDO varchar(20),
  MMDC_CTADEV   varchar(20),
  constraint PK_MEDIOSMAG_DISTR_CUENTAS primary key (MMDI_ARTICULO, MMDI_ANO, MMDC_ITEM),
  constraint FK_MMDC_ARTICULO foreign key (MMDI_ARTICULO, MMDI_ANO) references MEDIOSMAG_DISTRITALES
    (MMDI_ARTICULO, MMDI_ANO) on update cascade on delete cascade
);

create table MEDIOSMAG_DISTR_DATOS (
  MMDI_ARTICULO     integer       not null,
  MMDI_ANO          varchar(4)    not null,
  MMDD_ITEM         integer       not null,
  MMDD_TIPODOC      varchar(3),
  MMDD_NIT          varchar(20),
  MMDD_DV           char(1),
  MMDD_NOMBRE       varchar(60),
  MMDD_DIRECCION    varchar(60),
  MMDD_TEL          varchar(40),
  MMDD_EMAIL        varchar(100),
  MMDD_CODMUNICIPIO varchar(5),
  MMDD_NOMMUNICIPIO varchar(60),
  MMDD_NOMDEPTO     varchar(60),
  MMDD_PAIS         varchar(3),
  MMDD_BASE         numeric(18,2) default 0,
  MMDD_TARIFA       numeric(15,4) default 0,
  MMDD_FECHA        varchar(8),
  MMDD_CONCSH       smallint,
  MMDD_MONTO        numeric(18,2) default 0,
  MMDD_DEVOL        numeric(18,2) default 0,
  MMDD_SALDO        numeric(18,2) default 0,
  MMDD_CODDEPTO     computed by (substring(MMDD_CODMUNICIPIO from 1 for 2)),
  constraint PK_MEDIOSMAG_DISTR_DATOS primary key (MMDI_ARTICULO, MMDI_ANO, MMDD_ITEM)
);

-- The amounts of each third party and concept while a format is computed.
create global temporary table MEDIOS_MAG_MOVIMIENTO (
  CONCEPTO    integer       not null,
  NIT         varchar(20)   not null,
  PAGO        numeric(18,2) default 0 not null,
  IVA         numeric(18,2) default 0 not null,
  IVAND       numeric(18,2) default 0 not null,
  RETENCION   numeric(18,2) default 0 not null,
  RETIVACOMUN numeric(18,2) default 0 not null,
  RETCREE     numeric(18,2) default 0 not null,
  RASUMC      numeric(18,2) default 0 not null,
  PRINCIPAL   char(1)       default 'N' not null
) on commit delete rows;
create index MEDIOS_MAG_MOVIMIENTO_LLAVE on MEDIOS_MAG_MOVIMIENTO (CONCEPTO, NIT);
