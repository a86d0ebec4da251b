-- Depreciation runs and disposals: request records of one table told apart by DEPR_TIPO ("D" a
-- run, "B" the disposal of the asset in ACFJ_COD). A run is computed when its transaction
-- commits, so the units stored after its row are in (see DEPRECIACION_AL_CONFIRMAR); a disposal
-- is booked as its row is stored. Deleting either removes its voucher, details and units.

create table DEPRECIACION (
  DEPR_ID      integer     not null primary key,
  DEPR_FECHA   char(8)     not null,
  TICO_COD     varchar(3),
  PRCO_PREF    varchar(4),
  ENCO_NUMERO  varchar(8),
  ENCO_CONSEC  integer,
  DEPR_CONC    varchar(60),
  DEPR_REFER   varchar(10),
  DEPR_USUARIO varchar(10),
  DEPR_NIIF    char(1)     default 'A' not null,
  DEPR_TIPO    char(1)     default 'D' not null,
  ACFJ_COD     varchar(15),
  constraint CK_DEPR_NIIF check (DEPR_NIIF in ('C', 'N', 'A')),
  constraint CK_DEPR_TIPO check ((DEPR_TIPO = 'D' and ACFJ_COD is null) or (DEPR_TIPO = 'B' and ACFJ_COD is not null)),
  -- Periods 13 and 14 (closing) take no run nor disposal.
  constraint CK_DEPR_FECHA check (DEPR_FECHA similar to '[0-9]{8}'
                                  and substring(DEPR_FECHA from 5 for 2) between '01' and '12'
                                  and substring(DEPR_FECHA from 7 for 2) between '01' and '31'),
  constraint FK_DEPR_ACTIVO foreign key (ACFJ_COD) references ACTIVOS_FIJOS (ACFJ_COD),
  constraint FK_DEPR_COMPROBANTE foreign key (ENCO_CONSEC) references COMPROBANTE_ENCABEZADO (ENCO_CONSEC)
);
create index IX_DEPR_ACTIVO on DEPRECIACION (ACFJ_COD);

-- Units or hours an asset depreciated by production gave in the run's month; given once per
-- asset and month, whichever book the run is for.
create table DEPRECIACION_UNIDADES (
  DEPR_ID       integer     not null,
  DEPU_ITEM     integer     not null,
  ACFJ_COD      varchar(15) not null,
  DEPU_UNIDADES integer     not null,
  DEPU_MES      integer,
  constraint PK_DEPRECIACION_UNIDADES primary key (DEPR_ID, DEPU_ITEM),
  constraint FK_DEPU_DEPRECIACION foreign key (DEPR_ID) references DEPRECIACION (DEPR_ID) on delete cascade,
  constraint FK_DEPU_ACTIVO foreign key (ACFJ_COD) references ACTIVOS_FIJOS (ACFJ_COD),
  constraint UQ_DEPU_ACTIVO_MES unique (ACFJ_COD, DEPU_MES)
);

-- What a run charged each asset in each book: the months of life covered, the units, and for
-- the declining methods the year of life and that year's amount (set at its first charge).
create table DEPRECIACION_DETALLE (
  DEPR_ID        integer       not null,
  DEDE_LIBRO     char(1)       not null,
  ACFJ_COD       varchar(15)   not null,
  DEDE_METODO    smallint      not null,
  DEDE_MESDESDE  integer,
  DEDE_MESHASTA  integer,
  DEDE_UNIDADES  integer       default 0 not null,
  DEDE_ANOVIDA   integer,
  DEDE_ANUAL     numeric(18,2),
  DEDE_TASA      numeric(9,4),
  DEDE_VALOR     numeric(18,2) default 0 not null,
  constraint PK_DEPRECIACION_DETALLE primary key (DEPR_ID, DEDE_LIBRO, ACFJ_COD),
  constraint FK_DEDE_DEPRECIACION foreign key (DEPR_ID) references DEPRECIACION (DEPR_ID) on delete cascade,
  constraint FK_DEDE_ACTIVO foreign key (ACFJ_COD) references ACTIVOS_FIJOS (ACFJ_COD),
  constraint CK_DEDE_LIBRO check (DEDE_LIBRO in ('C', 'N')),
  constraint CK_DEDE_VALOR check (DEDE_VALOR >= 0)
);
create index IX_DEDE_ACTIVO on DEPRECIACION_DETALLE (ACFJ_COD, DEDE_LIBRO);

-- One row per run and book it covers, month as yyyymm: the unique key keeps a book from being
-- depreciated twice in a month, even by two workstations at once.
create table DEPRECIACION_LIBROS (
  DEPR_ID    integer not null,
  DELB_LIBRO char(1) not null,
  DELB_MES   integer not null,
  constraint PK_DEPRECIACION_LIBROS primary key (DEPR_ID, DELB_LIBRO),
  constraint UQ_DEPRECIACION_LIBRO_MES unique (DELB_LIBRO, DELB_MES),
  constraint FK_DELB_DEPRECIACION foreign key (DEPR_ID) references DEPRECIACION (DEPR_ID) on delete cascade
);

-- Runs stored in this transaction and not yet computed.
create global temporary table DEPRECIACION_PENDIENTE (
  DEPR_ID integer not null
) on commit delete rows;

-- The request helper numbers its lines with max()+1: an index keeps a run of thousands of
-- lines from reading them all for each one.
create descending index IX_LISO_ITEM on LINEAS_SOLICITUD (LISO_ITEM);

-- A run reads each asset's opening balances by asset and account.
create index IX_SAIN_ARTICULO on SALDOS_INICIALES (ARTI_COD, CUEN_COD);
create index IX_SAIN_NIIF_ARTICULO on SALDOS_INICIALES_NIIF (ARTI_COD, CUEN_COD);

create sequence GEN_DEPRECIACION;

-- Where a disposal takes the asset's book value in each book. 531015 is the chart's loss on
-- retiring property, plant and equipment.
update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'CUENTA PERDIDA EN BAJA DE ACTIVOS', '531015')
  matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);
update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'CUENTA NIIF PERDIDA EN BAJA DE ACTIVOS', '531015')
  matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD);

update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO)
values (1730, 'DEPRECIACION', 'Depreciaciones') matching (TIDO_COD);
update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO)
values (1750, 'BAJA ACTIVO', 'Baja de activo') matching (TIDO_COD);
insert into TIPOS_SOLICITUD (TIDO_COD, TISO_TABLA) values (1730, 'DEPRECIACION');
insert into TIPOS_SOLICITUD (TIDO_COD, TISO_TABLA) values (1750, 'DEPRECIACION');

create exception E_DEPRECIACION_REPETIDA 'El libro @1 ya se depreció en @2 o después: depreciación @3 (@4).';
create exception E_DEPRECIACION_FIJA 'Una depreciación o baja grabada no se modifica: bórrela y regístrela de nuevo.';
create exception E_DEPRECIACION_POSTERIOR 'Antes debe borrar la depreciación posterior @1 (@2).';
create exception E_ACTIVO_SIN_FECHA 'El activo @1 no tiene fecha de ingreso.';
create exception E_ACTIVO_SIN_VIDA 'El activo @1 no tiene vida útil en meses para el libro @2.';
create exception E_ACTIVO_SIN_COSTO 'El activo @1 no tiene costo en el libro @2 a la fecha.';
create exception E_ACTIVO_SIN_RESCATE 'El activo @1 se deprecia por porcentaje fijo y no tiene un valor de rescate menor que su costo.';
create exception E_ACTIVO_SIN_UNIDADES_TOTALES 'El activo @1 se deprecia por unidades y no tiene el total de unidades.';
create exception E_ACTIVO_FALTAN_UNIDADES 'Faltan las unidades/horas producidas del activo @1 en el mes.';
create exception E_ACTIVO_SIN_CUENTAS_DEP 'El activo @1 no tiene las cuentas de depreciación (débito y crédito) del libro @2.';
create exception E_ACTIVO_SIN_CENTRO 'La cuenta @2 exige centro de costo y el activo @1 no tiene centros asignados.';
create exception E_UNIDADES_INVALIDAS 'Las unidades del activo @1 deben ser mayores que cero y no pasar de las que le quedan (@2).';
create exception E_UNIDADES_REPETIDAS 'Las unidades del activo @1 en el mes ya se registraron.';
create exception E_UNIDADES_NO_APLICAN 'El activo @1 no se deprecia por unidades/horas producción.';
create exception E_UNIDADES_FIJAS 'Las unidades se registran con su depreciación, antes de grabarla.';
create exception E_BAJA_ACTIVO_INACTIVO 'El activo @1 no existe o está inactivo.';
create exception E_BAJA_ANTES_DEPRECIACION 'La baja del activo @1 es anterior a su última depreciación (@2).';
create exception E_BAJA_SIN_CUENTA_PERDIDA 'Falta la cuenta de pérdida en baja de activos del libro @1 en la configuración.';
create exception E_BAJA_SIN_CUENTAS 'El activo @1 no tiene sus cuentas en el libro @2.';

set term ^ ;

create or alter procedure CAMBIE_ID_DEPRECIA returns (ID integer) as
begin
  ID = gen_id(GEN_DEPRECIACION, 1);
  while (ID <= 0) do
    ID = gen_id(GEN_DEPRECIACION, 1);
end^

-- N / D rounded to the nearest whole, halves away from zero (integer division truncates).
create or alter function DIVIDA_REDONDEO (N bigint, D bigint) returns bigint as
begin
  if (D < 0) then
  begin
    N = -N;
    D = -D;
  end
  if (N >= 0) then
    return (2 * N + D) / (2 * D);
  return -((-2 * N + D) / (2 * D));
end^

-- Month number of a "yyyymmdd" date: year * 12 + month - 1.
create or alter function MES_ABSOLUTO (FECHA char(8)) returns integer as
begin
  return cast(substring(FECHA from 1 for 4) as integer) * 12 + cast(substring(FECHA from 5 for 2) as integer) - 1;
end^

set term ; ^

grant usage on sequence GEN_DEPRECIACION to procedure CAMBIE_ID_DEPRECIA;
