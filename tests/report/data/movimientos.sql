-- Movements shaped like the rows of a ledger procedure, for the report over a client dataset.
create table MOVIMIENTO (
  ID          integer not null primary key,
  CUENTA      varchar(24) not null,
  NOMCUENTA   varchar(60),
  NIT         varchar(15),
  NOMTERCERO  varchar(60),
  FECHA       char(8),
  TIPOCOMP    varchar(3),
  PREFIJO     varchar(4),
  NUMERO      varchar(6),
  CONCEPTO    varchar(60),
  DEBITO      numeric(15,2) default 0 not null,
  CREDITO     numeric(15,2) default 0 not null,
  INICIAL     numeric(15,2),
  SALDO       numeric(15,2)
);
