-- Third parties: identification types, countries, cities, the third party table shared with the
-- sibling business modules, their filed documents and the customer and supplier rows the
-- accounting screens create.

-- Identification document types. TIID_COD is the one-letter code a third party carries ("J" is
-- the legal person); TIID_CODIGO the national tax office's document-type code; TIID_NATUR "N"
-- natural or "J" legal person; the district office's and the credit bureau's codes are filled
-- by the companies that report to them.
create table TIPO_ID (
  TIID_COD        char(1)     not null primary key,
  TIID_NOM        varchar(30) not null,
  TIID_CODIGO     integer,
  TIID_CODSHD     char(3),
  TIID_NATUR      char(1),
  TIID_CODCOVINOC char(1),
  constraint CK_TIPO_ID_NATUR check (TIID_NATUR in ('N', 'J'))
);

-- Countries under the codes of the tax office's exogenous information (Colombia 169).
create table PAISES (
  PAIS_ID     char(3)     not null primary key,
  PAIS_NOM    varchar(60) not null,
  PAIS_CODISO char(2)
);

-- Municipalities under their DANE code: department (two digits) and municipality (three).
create table CIUDADES (
  CIUD_COD    char(5)     not null primary key,
  CIUD_NOM    varchar(60),
  CIUD_DPTO   varchar(60),
  CIUD_ACTIVA char(1)     default 'S',
  constraint CK_CIUDADES_ACTIVA check (CIUD_ACTIVA in ('S', 'N'))
);

create table TERCEROS (
  TERC_NIT          varchar(20)   not null primary key,
  TERC_DV           char(1),
  TERC_TIPOID       char(1)       default 'J',
  TERC_NOM          varchar(60)   not null,
  TERC_APELLIDO1    varchar(60),
  TERC_APELLIDO2    varchar(60),
  TERC_NOMBRE1      varchar(60),
  TERC_NOMBRE2      varchar(60),
  TERC_CLIE         char(1)       default 'N',
  TERC_PROV         char(1)       default 'N',
  TERC_EMPL         char(1)       default 'N',
  TERC_CONDUCTOR    char(1)       default 'N',
  TERC_ESTADO       char(1)       default 'S' not null,
  TERC_NITCONTA     varchar(20),
  TERC_DVDIAN       char(1),
  TERC_ACTIVIDAD    char(4),
  TERC_DIR          varchar(60),
  CIUD_COD          char(5),
  TERC_CIU          varchar(40),
  PAIS_ID           char(3)       default '169',
  TERC_TEL          varchar(40),
  TERC_FAX          varchar(25),
  TERC_CEL          varchar(25),
  TERC_EMAIL        varchar(100),
  TERC_CONTACTO     varchar(255),
  TERC_ANIV         date,
  TERC_OBS          blob sub_type 1,
  TERC_EXENTO       char(1)       default 'N',
  TERC_SIMPLIFICA   char(1)       default 'N',
  TERC_CONCSH       smallint,
  TERC_CTACLIENTE   varchar(20),
  TERC_CTARTFTE     varchar(20),
  TERC_CTAVENTA     varchar(20),
  TERC_CTARTIVA     varchar(20),
  TERC_CTARTICA     varchar(20),
  TERC_CTACLIENIIF  varchar(20),
  TERC_CTAVTANIIF   varchar(20),
  TERC_CTARFTENIIF  varchar(20),
  TERC_CTARIVANIIF  varchar(20),
  TERC_CTARICANIIF  varchar(20),
  TERC_USUARIO      varchar(10),
  TERC_FECAUTDAT    date,
  TERC_ENCAUTDAT    varchar(60),
  TERC_VRACTIVO     numeric(15,2),
  TERC_VRPASIVO     numeric(15,2),
  TERC_VRPATRIMO    numeric(15,2),
  TERC_VRINGRESO    numeric(15,2),
  TERC_VREGRESOS    numeric(15,2),
  -- Kept for the sibling business modules; the accounting screens carry them through edits.
  TERC_ADMINI       char(1),
  TERC_LICVEN       date,
  TERC_CATEGORIA    varchar(10),
  TERC_ASOCIADO     char(1),
  TERC_ASOCINAC     char(1),
  TERC_TRANS        char(1),
  TERC_DEPOS        char(1),
  TERC_CTAPROV      varchar(20),
  TERC_CTAEMPL      varchar(20),
  TERC_CTARCREE     varchar(20),
  TERC_CTAPROVNIIF  varchar(20),
  TERC_CTARCREENIIF varchar(20),
  TERC_LICENCIA     varchar(20),
  TERC_CTADETERIORO varchar(20),
  TERC_NOTIFICAR    char(1),
  TERC_EMAILFE      varchar(100),
  TERC_ZONAPOSTAL   varchar(10),
  TERC_REGIMEN      varchar(10),
  TERC_RESPRUT      varchar(100),
  TERC_MATRICULA    varchar(20),
  TERC_DETTRIB      varchar(10),
  constraint FK_TERCEROS_TIPOID foreign key (TERC_TIPOID) references TIPO_ID (TIID_COD) on update cascade,
  constraint FK_TERCEROS_CIUDAD foreign key (CIUD_COD) references CIUDADES (CIUD_COD) on update cascade,
  constraint FK_TERCEROS_PAIS foreign key (PAIS_ID) references PAISES (PAIS_ID) on update cascade,
  constraint CK_TERCEROS_ESTADO check (TERC_ESTADO in ('S', 'N')),
  constraint CK_TERCEROS_FLAGS check (TERC_CLIE in ('S', 'N') and TERC_PROV in ('S', 'N')
                                      and TERC_EMPL in ('S', 'N') and TERC_CONDUCTOR in ('S', 'N')
                                      and TERC_EXENTO in ('S', 'N') and TERC_SIMPLIFICA in ('S', 'N')),
  constraint CK_TERCEROS_CONCSH check (TERC_CONCSH between 1 and 5)
);
create index TERCEROS_NOMBRE on TERCEROS (TERC_NOM);

-- PDF files filed per third party; they go with it.
create table TERCERO_DOCUMENTOS (
  TERC_NIT     varchar(20)  not null,
  TEDO_ITEM    integer      not null,
  TEDO_ARCHIVO blob sub_type 0,
  TEDO_NOMBRE  varchar(255),
  constraint PK_TERCERO_DOCUMENTOS primary key (TERC_NIT, TEDO_ITEM),
  constraint FK_TERCERO_DOCUMENTOS foreign key (TERC_NIT) references TERCEROS (TERC_NIT) on delete cascade
);

-- The customer and supplier rows of the business modules, as far as the accounting screens
-- write them. Their documents will refuse the deletion of a row they use.
create table CLIENTES (
  CLIE_COD    varchar(20) not null primary key,
  TERC_NIT    varchar(20) not null,
  CLIE_ESTADO char(1)     default 'A',
  constraint FK_CLIENTES_TERCERO foreign key (TERC_NIT) references TERCEROS (TERC_NIT) on delete cascade
);

create table PROVEEDORES (
  TERC_NIT          varchar(20) not null primary key,
  GRPR_COD          varchar(10),
  PROV_SIMPLIFICADO char(1)     default 'N',
  constraint FK_PROVEEDORES_TERCERO foreign key (TERC_NIT) references TERCEROS (TERC_NIT) on delete cascade
);

create exception E_TERCERO_SIN_NIT 'Falta ingresar el NIT o identificación del tercero.';
create exception E_TERCERO_SIN_NOMBRE 'Falta ingresar el nombre del tercero.';
create exception E_TERCERO_NIT 'El NIT de un tercero no se puede cambiar.';
-- Raised by the protection triggers that the voucher and opening-balance migrations add.
create exception E_TERCERO_CON_MOVIMIENTOS 'El tercero tiene movimientos registrados.';

set term ^ ;

-- One row with OK = 'S' when the NIT is a third party and active. The input is wider than the
-- column so that an over-long typed NIT is simply not found.
create procedure EXISTE_TERCERO (NIT varchar(60)) returns (OK char(1)) as
begin
  OK = iif(exists (select 1 from TERCEROS where TERC_NIT = trim(:NIT) and TERC_ESTADO = 'S'), 'S', 'N');
  suspend;
end^

create trigger TERCEROS_BIU for TERCEROS active before insert or update position 0 as
  declare variable nombre varchar(250);
  declare variable ciudad varchar(60);
begin
  -- The NIT is the key every movement and sibling row refers to; it never changes.
  if (updating and new.TERC_NIT is distinct from old.TERC_NIT) then
    exception E_TERCERO_NIT;
  new.TERC_NIT = trim(new.TERC_NIT);
  if (coalesce(new.TERC_NIT, '') = '') then
    exception E_TERCERO_SIN_NIT;
  if (new.TERC_ESTADO is null) then
    new.TERC_ESTADO = 'S';
  -- A blank code means none, not a code that the catalogue lacks.
  if (trim(new.TERC_TIPOID) = '') then new.TERC_TIPOID = null;
  if (trim(new.CIUD_COD) = '') then new.CIUD_COD = null;
  if (trim(new.PAIS_ID) = '') then new.PAIS_ID = null;

  if (new.CIUD_COD is not null and (inserting or new.CIUD_COD is distinct from old.CIUD_COD)) then
  begin
    ciudad = null;
    select CIUD_NOM from CIUDADES where CIUD_COD = new.CIUD_COD into :ciudad;
    if (ciudad is not null) then
      new.TERC_CIU = substring(ciudad from 1 for 40);
  end

  -- A row stored without a name, by any path, takes it from the surnames and given names;
  -- a name never starts with a blank and never exceeds the column.
  if (coalesce(trim(new.TERC_NOM), '') = '') then
  begin
    nombre = coalesce(new.TERC_APELLIDO1, '') || ' ';
    if (coalesce(trim(new.TERC_APELLIDO2), '') <> '') then
      nombre = nombre || new.TERC_APELLIDO2 || ' ';
    if (coalesce(trim(new.TERC_NOMBRE1), '') <> '') then
      nombre = nombre || new.TERC_NOMBRE1 || ' ';
    if (coalesce(trim(new.TERC_NOMBRE2), '') <> '') then
      nombre = nombre || new.TERC_NOMBRE2;
    new.TERC_NOM = substring(trim(leading from nombre) from 1 for 60);
  end
  if (coalesce(trim(new.TERC_NOM), '') = '') then
    exception E_TERCERO_SIN_NOMBRE;
end^

-- Movements protect the third party they name: the voucher and opening-balance migrations
-- each add a before-delete trigger on TERCEROS for their own table, raising
-- E_TERCERO_CON_MOVIMIENTOS. Today nothing else names a third party but its own documents,
-- customer and supplier rows, which go with it.

-- Who changed a third party, and when (document kind 102).
create trigger TERCEROS_AUDITORIA for TERCEROS active after insert or update or delete position 10 as
begin
  insert into AUDITORIA (TIDO_COD, AUDI_COD, AUDI_TABLA, AUDI_OPER, AUDI_DETALLE)
  values (102, iif(deleting, old.TERC_NIT, new.TERC_NIT), 'TERCEROS',
          case when inserting then 'I' when updating then 'U' else 'D' end,
          iif(deleting, old.TERC_NOM, new.TERC_NOM));
end^

-- Each document of a third party gets its own item: the entry screen always proposes 1.
create trigger TERCERO_DOCUMENTOS_BI for TERCERO_DOCUMENTOS active before insert position 0 as
begin
  if (new.TEDO_ITEM is null or exists (select 1 from TERCERO_DOCUMENTOS
                                       where TERC_NIT = new.TERC_NIT and TEDO_ITEM = new.TEDO_ITEM)) then
    new.TEDO_ITEM = coalesce((select max(TEDO_ITEM) from TERCERO_DOCUMENTOS where TERC_NIT = new.TERC_NIT), 0) + 1;
end^

set term ; ^

grant insert on AUDITORIA to trigger TERCEROS_AUDITORIA;
