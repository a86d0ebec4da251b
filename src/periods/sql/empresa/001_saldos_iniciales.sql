-- Opening balances of both books. Their screens come with the period processes; the tables
-- exist from the start because the catalogues check them before a flag changes or a row goes.

create table SALDOS_INICIALES (
  SAIN_ITEM    integer       not null primary key,
  CUEN_COD     varchar(20)   not null references CUENTAS (CUEN_COD),
  TERC_NIT     varchar(20),
  PROY_COD     varchar(4),
  CENT_COD     varchar(4),
  ARTI_COD     varchar(15),
  DOCO_NUMERO  varchar(8),
  DOCO_VENCE   char(8),
  SAIN_TIPODOC integer,
  SAIN_DEBITO  numeric(15,2) default 0,
  SAIN_CREDITO numeric(15,2) default 0
);
create index IX_SAIN_CUENTA on SALDOS_INICIALES (CUEN_COD);
create index IX_SAIN_TERCERO on SALDOS_INICIALES (TERC_NIT);

create table SALDOS_INICIALES_NIIF (
  SAIN_ITEM    integer       not null primary key,
  CUEN_COD     varchar(20)   not null references CUENTAS_NIIF (CUEN_COD),
  TERC_NIT     varchar(20),
  PROY_COD     varchar(4),
  CENT_COD     varchar(4),
  ARTI_COD     varchar(15),
  DOCO_NUMERO  varchar(8),
  DOCO_VENCE   char(8),
  SAIN_TIPODOC integer,
  SAIN_DEBITO  numeric(15,2) default 0,
  SAIN_CREDITO numeric(15,2) default 0
);
create index IX_SAIN_NIIF_CUENTA on SALDOS_INICIALES_NIIF (CUEN_COD);
create index IX_SAIN_NIIF_TERCERO on SALDOS_INICIALES_NIIF (TERC_NIT);

create exception E_CUENTA_CON_SALDOS 'La cuenta tiene saldos iniciales registrados.';
create exception E_TERCERO_CON_SALDOS 'El tercero tiene saldos iniciales registrados.';
create exception E_CENTRO_CON_SALDOS 'El centro de costo tiene saldos iniciales registrados.';

set term ^ ;

create trigger CUENTAS_BD_SALDOS for CUENTAS active before delete position 2 as
begin
  if (exists (select 1 from SALDOS_INICIALES where CUEN_COD = old.CUEN_COD)) then
    exception E_CUENTA_CON_SALDOS;
end^

create trigger CUENTAS_NIIF_BD_SALDOS for CUENTAS_NIIF active before delete position 2 as
begin
  if (exists (select 1 from SALDOS_INICIALES_NIIF where CUEN_COD = old.CUEN_COD)) then
    exception E_CUENTA_CON_SALDOS;
end^

create trigger TERCEROS_BUD_SALDOS for TERCEROS active before update or delete position 2 as
begin
  if (updating and new.TERC_NIT = old.TERC_NIT) then
    exit;
  if (exists (select 1 from SALDOS_INICIALES where TERC_NIT = old.TERC_NIT)
      or exists (select 1 from SALDOS_INICIALES_NIIF where TERC_NIT = old.TERC_NIT)) then
    exception E_TERCERO_CON_SALDOS;
end^

create trigger CENTROS_BUD_SALDOS for CENTROS active before update or delete position 2 as
begin
  if (updating and new.PROY_COD = old.PROY_COD and new.CENT_COD = old.CENT_COD) then
    exit;
  if (exists (select 1 from SALDOS_INICIALES where PROY_COD = old.PROY_COD and CENT_COD = old.CENT_COD)
      or exists (select 1 from SALDOS_INICIALES_NIIF where PROY_COD = old.PROY_COD and CENT_COD = old.CENT_COD)) then
    exception E_CENTRO_CON_SALDOS;
end^

set term ; ^
