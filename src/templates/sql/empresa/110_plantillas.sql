-- Voucher templates: a header with the voucher's type, prefix, concept and reference, and the
-- lines of both books. Deleting a header takes its lines in the same statement.

create generator GEN_PLANTILLA;

create table PLANTILLA_ENCABEZADO (
  PLAN_ID       integer     not null primary key,
  TICO_COD      char(3),
  PRCO_PREF     varchar(4),
  PLAN_CONCEPTO varchar(60) not null,
  PLAN_REFER    varchar(8),
  PLAN_USUARIO  varchar(10)
);

-- Rates such as 0.966 % are kept as typed: the percentage has the precision of the voucher's.
create table PLANTILLA_DETALLE (
  PLAN_ID       integer       not null,
  PLDE_ITEM     integer       not null,
  CUEN_COD      varchar(20)   not null,
  PLDE_CONCEPTO varchar(60),
  PLDE_REFER    varchar(8),
  PLDE_DEBITOS  numeric(15,2) default 0 not null,
  PLDE_CREDITOS numeric(15,2) default 0 not null,
  PLDE_BASE     numeric(15,2) default 0,
  PLDE_PORC     numeric(15,4) default 0,
  TERC_NIT      varchar(20),
  PROY_COD      varchar(4),
  CENT_COD      varchar(4),
  ARTI_COD      varchar(15),
  CONC_COD      varchar(4),
  constraint PK_PLANTILLA_DETALLE primary key (PLAN_ID, PLDE_ITEM),
  constraint FK_PLDE_ENCABEZADO foreign key (PLAN_ID) references PLANTILLA_ENCABEZADO (PLAN_ID)
    on delete cascade,
  constraint FK_PLDE_CATEGORIA foreign key (CONC_COD) references CONCEPTO_CONTABLE (CONC_COD)
);

create table PLANTILLA_DETALLE_NIIF (
  PLAN_ID       integer       not null,
  PLDE_ITEM     integer       not null,
  CUEN_COD      varchar(20)   not null,
  PLDE_CONCEPTO varchar(60),
  PLDE_REFER    varchar(8),
  PLDE_DEBITOS  numeric(15,2) default 0 not null,
  PLDE_CREDITOS numeric(15,2) default 0 not null,
  PLDE_BASE     numeric(15,2) default 0,
  PLDE_PORC     numeric(15,4) default 0,
  TERC_NIT      varchar(20),
  PROY_COD      varchar(4),
  CENT_COD      varchar(4),
  ARTI_COD      varchar(15),
  CONC_COD      varchar(4),
  constraint PK_PLANTILLA_DETALLE_NIIF primary key (PLAN_ID, PLDE_ITEM),
  constraint FK_PLDN_ENCABEZADO foreign key (PLAN_ID) references PLANTILLA_ENCABEZADO (PLAN_ID)
    on delete cascade,
  constraint FK_PLDN_CATEGORIA foreign key (CONC_COD) references CONCEPTO_CONTABLE (CONC_COD)
);

set term ^ ;

create or alter procedure CAMBIE_ID_PLANTILLA returns (ID integer) as
begin
  ID = gen_id(GEN_PLANTILLA, 1);
  while (ID <= 0) do
    ID = gen_id(GEN_PLANTILLA, 1);
end^

set term ; ^

update or insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('PLAN_CONCEPTO', 'Concepto') matching (NOMBRE);
update or insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('PLAN_REFER', 'Referencia') matching (NOMBRE);
