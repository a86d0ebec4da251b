-- Automatic entries: concepts that compute voucher lines from the balances of base accounts, and
-- the named groups of concepts that produce one voucher of a type and prefix. Deleting a concept
-- or an entry takes its lines; a concept that an entry lists cannot be deleted.

create table CONCEPTOS (
  CONC_COD       varchar(4)  not null primary key,
  CONC_NOM       varchar(60) not null,
  CONC_DEBITO    char(1),
  CONC_CTACIERRE varchar(20),
  CONC_VENCE     char(1)     default 'N' not null,
  CONC_ANOINI    char(4),
  CONC_MESINI    integer,
  CONC_ANOFIN    char(4),
  CONC_MESFIN    integer,
  constraint CK_CONC_VENCE check (CONC_VENCE in ('S', 'N')),
  constraint CK_CONC_MESES check ((CONC_MESINI is null or CONC_MESINI between 0 and 11)
                                  and (CONC_MESFIN is null or CONC_MESFIN between 0 and 11))
);

-- The percentage keeps four decimals, like a voucher line's: payroll rates such as 0.522 %.
create table CONCEPTOS_CUENTAS (
  CONC_COD        varchar(4)    not null,
  COCU_ITEM       integer       not null,
  CUEN_COD        varchar(20)   not null,
  COCU_CUENTABASE varchar(20)   not null,
  COCU_BASE       varchar(4)    default 'FIN' not null,
  COCU_PORC       numeric(15,4) default 0,
  COCU_MONTO      numeric(15,2) default 0,
  COCU_DEBITO     char(1)       default 'N' not null,
  TERC_NIT        varchar(20),
  PROY_COD        varchar(4),
  CENT_COD        varchar(4),
  constraint PK_CONCEPTOS_CUENTAS primary key (CONC_COD, COCU_ITEM),
  constraint FK_COCU_CONCEPTO foreign key (CONC_COD) references CONCEPTOS (CONC_COD) on delete cascade,
  constraint CK_COCU_BASE check (COCU_BASE in ('INI', 'DEB', 'CRE', 'NET', 'FIN')),
  constraint CK_COCU_DEBITO check (COCU_DEBITO in ('S', 'N'))
);

create table REGISTRO_AUTOMATICO (
  REAU_COD  varchar(4)  not null primary key,
  REAU_NOM  varchar(60) not null,
  TICO_COD  char(3),
  PRCO_PREF varchar(4)
);

create table REGISTRO_CONCEPTOS (
  REAU_COD  varchar(4) not null,
  RECO_ITEM integer    not null,
  CONC_COD  varchar(4) not null,
  constraint PK_REGISTRO_CONCEPTOS primary key (REAU_COD, RECO_ITEM),
  constraint FK_RECO_REGISTRO foreign key (REAU_COD) references REGISTRO_AUTOMATICO (REAU_COD)
    on delete cascade,
  constraint FK_RECO_CONCEPTO foreign key (CONC_COD) references CONCEPTOS (CONC_COD)
);

create exception E_CONCEPTO_EN_USO 'El concepto @1 está en el registro automático @2 y no se puede borrar.';

set term ^ ;

-- Before the foreign key answers in its own words.
create or alter trigger CONCEPTOS_EN_USO for CONCEPTOS
active before delete position 0 as
  declare variable registro varchar(4);
begin
  select first 1 REAU_COD from REGISTRO_CONCEPTOS where CONC_COD = old.CONC_COD into :registro;
  if (registro is not null) then
    exception E_CONCEPTO_EN_USO using (trim(old.CONC_COD), trim(registro));
end^

set term ; ^

update or insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CONC_NOM', 'Descripción') matching (NOMBRE);
update or insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('REAU_COD', 'Código') matching (NOMBRE);
update or insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('REAU_NOM', 'Descripción') matching (NOMBRE);
update or insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('COCU_CUENTABASE', 'Cuenta base') matching (NOMBRE);
