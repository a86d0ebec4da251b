-- Positional print formats: where each printed item and each fixed drawing element of a
-- document goes on the page. A format is keyed by document type (1: accounting vouchers) and
-- format key: a voucher prefix, a voucher type code, or "0000" for the generic format.
-- Positions are in units of the page: 1500 across the printable width, 2000 down its height.

create table FORMATOS (
  TIDO_COD        integer       not null,
  PREF_PRE        varchar(4)    not null,
  FORM_IMPRE      varchar(60),
  FORM_NROITEMS   integer,
  FORM_PAGINAS    char(1)       default 'S',
  FORM_ENTRELINEA integer       default 0,
  FORM_FONT       varchar(60),
  FORM_FSIZE      integer,
  FORM_PAPELAN    numeric(15,2),
  FORM_PAPELAL    numeric(15,2),
  constraint PK_FORMATOS primary key (TIDO_COD, PREF_PRE),
  constraint CK_FORMATOS_PREF check (trim(PREF_PRE) <> '')
);

-- The printed data items; the names are those of the printing vocabulary. Items and elements
-- go with their format: deleting the format row is the whole delete.
create table FORMATO_DATOS (
  TIDO_COD     integer     not null,
  PREF_PRE     varchar(4)  not null,
  DAFO_DATO    varchar(30) not null,
  DAFO_ITEM    integer,
  DAFO_IMPRIME char(1)     default 'S',
  DAFO_REPITE  char(1)     default 'N',
  DAFO_LIQUIDA char(1)     default 'N',
  DAFO_POSX    integer     default 0,
  DAFO_POSY    integer     default 0,
  DAFO_POSYVAR char(1)     default 'N',
  DAFO_INI     integer     default 1,
  DAFO_LONG    integer     default 0,
  DAFO_FORMATO varchar(10),
  DAFO_FONT    varchar(60),
  DAFO_FSIZE   integer,
  constraint PK_FORMATO_DATOS primary key (TIDO_COD, PREF_PRE, DAFO_DATO),
  constraint FK_FORMATO_DATOS_FORMATO foreign key (TIDO_COD, PREF_PRE) references FORMATOS (TIDO_COD, PREF_PRE)
    on update cascade on delete cascade
);

-- Fixed drawing elements: "T" text, "L" line, "C" rectangle, "G" picture.
create table FORMATO_LINEAS (
  TIDO_COD     integer     not null,
  PREF_PRE     varchar(4)  not null,
  FOLI_ITEM    integer     not null,
  FOLI_TIPO    char(1)     default 'T' not null,
  FOLI_POSX    integer     default 0,
  FOLI_POSY    integer     default 0,
  FOLI_X       integer     default 0,
  FOLI_Y       integer     default 0,
  FOLI_CADENA  varchar(60),
  FOLI_FONT    varchar(60),
  FOLI_FSIZE   integer,
  FOLI_LIQUIDA char(1)     default 'N',
  FOLI_IMAGEN  blob sub_type 0,
  constraint PK_FORMATO_LINEAS primary key (TIDO_COD, PREF_PRE, FOLI_ITEM),
  constraint FK_FORMATO_LINEAS_FORMATO foreign key (TIDO_COD, PREF_PRE) references FORMATOS (TIDO_COD, PREF_PRE)
    on update cascade on delete cascade,
  constraint CK_FORMATO_LINEAS_TIPO check (FOLI_TIPO in ('T', 'L', 'C', 'G'))
);
