-- A small header with two line sets, shaped like a voucher, for the data-layer tests.
create table ENCABEZADO (
  ENCA_ID      integer not null primary key,
  ENCA_NUMERO  varchar(6) not null,
  ENCA_TEXTO   varchar(60),
  ENCA_VALOR   numeric(15,2),
  ENCA_FECHA   date
);
create unique index ENCABEZADO_NUMERO on ENCABEZADO (ENCA_NUMERO);

create table LINEA (
  LINE_ID      integer not null primary key,
  LINE_ENCA_ID integer not null references ENCABEZADO (ENCA_ID),
  LINE_CUENTA  varchar(20) not null,
  LINE_VALOR   numeric(15,2) default 0 not null,
  LINE_PORC    numeric(15,4)
);

create table LINEA_NIIF (
  LINN_ID      integer not null primary key,
  LINN_ENCA_ID integer not null references ENCABEZADO (ENCA_ID),
  LINN_CUENTA  varchar(20) not null,
  LINN_VALOR   numeric(15,2) default 0 not null
);

create table TEXTOS (
  TEXT_ID     integer not null primary key,
  TEXT_CORTO  varchar(10),
  TEXT_FIJO   char(8),
  TEXT_LARGO  blob sub_type 1,
  TEXT_BINARIO blob sub_type 0,
  TEXT_SUMA   numeric(18,2),
  TEXT_TASA   numeric(15,4),
  TEXT_MOMENTO timestamp,
  TEXT_ACTIVO boolean
);

create generator GEN_ENCA;

set term ^ ;
create procedure CAMBIE_ID_ENCA returns (ID integer) as
begin
  ID = gen_id(GEN_ENCA, 1);
end^

-- Selectable: the lines of a header whose amount reaches a minimum.
create procedure LINEAS_DESDE (ENCA integer, MINIMO numeric(15,2))
returns (CUENTA varchar(20), VALOR numeric(15,2), ACUMULADO numeric(18,2)) as
begin
  ACUMULADO = 0;
  for select LINE_CUENTA, LINE_VALOR from LINEA
      where LINE_ENCA_ID = :ENCA and LINE_VALOR >= :MINIMO order by LINE_ID
      into :CUENTA, :VALOR do
  begin
    ACUMULADO = ACUMULADO + VALOR;
    suspend;
  end
end^

-- Executable: totals of a header by name.
create procedure TOTALES (ENCA integer, NOTA varchar(40))
returns (LINEAS integer, SUMA numeric(18,2), ECO varchar(40)) as
begin
  select count(*), coalesce(sum(LINE_VALOR), 0) from LINEA where LINE_ENCA_ID = :ENCA into :LINEAS, :SUMA;
  ECO = NOTA;
end^
set term ; ^
