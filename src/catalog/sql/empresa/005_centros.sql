-- Projects and their cost centres, and the company's branches that centres belong to.

-- Branches ("Agencia"). Branch 0 stands for every branch: a centre of branch 0 is seen by all,
-- and a user of branch 0 sees every centre.
create table SUCURSALES (
  SUCU_ID        integer     not null primary key,
  SUCU_NOMBRE    varchar(60) not null,
  SUCU_DIRECCION varchar(60),
  SUCU_TELEFONOS varchar(40),
  constraint CK_SUCURSALES_ID check (SUCU_ID >= 0)
);
insert into SUCURSALES (SUCU_ID, SUCU_NOMBRE) values (0, 'TODAS LAS AGENCIAS');

create table PROYECTOS (
  PROY_COD varchar(4)  not null primary key,
  PROY_NOM varchar(60) not null,
  constraint CK_PROYECTOS_CODIGO check (trim(PROY_COD) <> '')
);

-- A centre is addressed by the pair (project, centre); the same code may exist under several
-- projects. A new centre belongs to every branch until one is chosen.
create table CENTROS (
  PROY_COD varchar(4)  not null,
  CENT_COD varchar(4)  not null,
  CENT_NOM varchar(60) not null,
  SUCU_ID  integer     default 0,
  constraint PK_CENTROS primary key (PROY_COD, CENT_COD),
  constraint FK_CENTROS_PROYECTO foreign key (PROY_COD) references PROYECTOS (PROY_COD) on update cascade,
  constraint FK_CENTROS_SUCURSAL foreign key (SUCU_ID) references SUCURSALES (SUCU_ID) on update cascade,
  constraint CK_CENTROS_CODIGO check (trim(CENT_COD) <> '')
);

create exception E_PROYECTO_CON_CENTROS 'El proyecto tiene centros de costo; borre antes sus centros.';
-- Raised by the protection triggers that the voucher, opening-balance, asset and budget
-- migrations add.
create exception E_CENTRO_CON_MOVIMIENTOS 'El centro de costo tiene movimientos registrados.';

set term ^ ;

-- One row with OK = 'S' when the pair exists. The inputs are wider than the columns so that an
-- over-long typed code is simply not found.
create procedure EXISTE_CENTRO (PROYECTO varchar(20), CENTRO varchar(20)) returns (OK char(1)) as
begin
  OK = iif(exists (select 1 from CENTROS where PROY_COD = trim(:PROYECTO) and CENT_COD = trim(:CENTRO)), 'S', 'N');
  suspend;
end^

create trigger PROYECTOS_BIU for PROYECTOS active before insert or update position 0 as
begin
  new.PROY_COD = trim(new.PROY_COD);
end^

create trigger CENTROS_BIU for CENTROS active before insert or update position 0 as
begin
  new.PROY_COD = trim(new.PROY_COD);
  new.CENT_COD = trim(new.CENT_COD);
end^

-- A project's centres are deleted first (the centres screen sends them in the same save), so a
-- stray deletion never takes centres with it. A new project code reaches its centres by the
-- cascade, where the centres' own protection applies.
create trigger PROYECTOS_BD for PROYECTOS active before delete position 0 as
begin
  if (exists (select 1 from CENTROS where PROY_COD = old.PROY_COD)) then
    exception E_PROYECTO_CON_CENTROS;
end^

-- Movements protect the centre they name: the voucher, opening-balance, fixed-asset and
-- budget migrations each add before-update and before-delete triggers on CENTROS for their
-- own table, raising E_CENTRO_CON_MOVIMIENTOS when the pair is used and its key would change
-- or vanish. Today nothing names a centre yet.

-- Who changed a project or a centre, and when (document kind 104); a centre is recorded as
-- project-centre.
create trigger PROYECTOS_AUDITORIA for PROYECTOS active after insert or update or delete position 10 as
begin
  insert into AUDITORIA (TIDO_COD, AUDI_COD, AUDI_TABLA, AUDI_OPER, AUDI_DETALLE)
  values (104, iif(deleting, old.PROY_COD, new.PROY_COD), 'PROYECTOS',
          case when inserting then 'I' when updating then 'U' else 'D' end,
          iif(deleting, old.PROY_NOM, new.PROY_NOM));
end^

create trigger CENTROS_AUDITORIA for CENTROS active after insert or update or delete position 10 as
begin
  insert into AUDITORIA (TIDO_COD, AUDI_COD, AUDI_TABLA, AUDI_OPER, AUDI_DETALLE)
  values (104, iif(deleting, old.PROY_COD || '-' || old.CENT_COD, new.PROY_COD || '-' || new.CENT_COD), 'CENTROS',
          case when inserting then 'I' when updating then 'U' else 'D' end,
          iif(deleting, old.CENT_NOM, new.CENT_NOM));
end^

set term ; ^

grant insert on AUDITORIA to trigger PROYECTOS_AUDITORIA;
grant insert on AUDITORIA to trigger CENTROS_AUDITORIA;
