-- The voucher's two line sets (the Dec. 2649 lines and the NIIF lines), the rules the database
-- keeps for the header and its lines, the audit trail of vouchers, the whole-voucher delete and
-- the re-dating of a voucher.

-- A stored date is "yyyymmdd" whose month is the period number: 01 to 12 the months, 13 the
-- adjustments ("Ajustes"), 14 the closing ("Cierre"). Balances are kept by that period.
alter table COMPROBANTE_ENCABEZADO add constraint CK_COMPROBANTE_FECHA
  check (ENCO_FECHA similar to '[0-9]{8}'
         and substring(ENCO_FECHA from 5 for 2) between '01' and '14'
         and substring(ENCO_FECHA from 7 for 2) between '01' and '31');
-- The header's third party and principal are registered third parties (a blank is none).
update COMPROBANTE_ENCABEZADO
set TERC_NIT = nullif(trim(TERC_NIT), ''), ENCO_MANDANTE = nullif(trim(ENCO_MANDANTE), '');
alter table COMPROBANTE_ENCABEZADO add constraint FK_ENCO_TERCERO
  foreign key (TERC_NIT) references TERCEROS (TERC_NIT);
alter table COMPROBANTE_ENCABEZADO add constraint FK_ENCO_MANDANTE
  foreign key (ENCO_MANDANTE) references TERCEROS (TERC_NIT);

-- Both line sets have the same columns; a line belongs to its voucher and to an account of
-- the line set's own chart. Codes left blank are stored as none.
create table COMPROBANTE_DETALLE (
  ENCO_CONSEC      integer       not null,
  CODE_ITEM        integer       not null,
  CUEN_COD         varchar(20)   not null,
  CODE_CONCEPTO    varchar(60),
  CODE_REFER       varchar(8),
  CODE_DEBITO      numeric(15,2) default 0 not null,
  CODE_CREDITO     numeric(15,2) default 0 not null,
  CODE_BASE        numeric(15,2) default 0,
  CODE_PORC        numeric(15,4) default 0,
  TERC_NIT         varchar(20),
  PROY_COD         varchar(4),
  CENT_COD         varchar(4),
  DOCO_VENCE       char(8),
  ARTI_COD         varchar(15),
  CODE_TIPOAPL     integer,
  CODE_TIPONUE     integer,
  CONC_COD         varchar(4),
  CNDE_DOCNUMERO   varchar(10),
  CNDE_DOCAPLICA   varchar(10),
  CODE_DESCONTABLE char(1)       default 'S',
  constraint PK_COMPROBANTE_DETALLE primary key (ENCO_CONSEC, CODE_ITEM),
  constraint FK_CODE_ENCABEZADO foreign key (ENCO_CONSEC) references COMPROBANTE_ENCABEZADO (ENCO_CONSEC),
  constraint FK_CODE_CUENTA foreign key (CUEN_COD) references CUENTAS (CUEN_COD),
  constraint FK_CODE_TERCERO foreign key (TERC_NIT) references TERCEROS (TERC_NIT),
  constraint FK_CODE_CENTRO foreign key (PROY_COD, CENT_COD) references CENTROS (PROY_COD, CENT_COD),
  constraint CK_CODE_ITEM check (CODE_ITEM > 0),
  -- A line is a debit or a credit, never both.
  constraint CK_CODE_DEBITO_CREDITO check (CODE_DEBITO = 0 or CODE_CREDITO = 0)
);

create table COMPROBANTE_DETALLE_NIIF (
  ENCO_CONSEC      integer       not null,
  CODE_ITEM        integer       not null,
  CUEN_COD         varchar(20)   not null,
  CODE_CONCEPTO    varchar(60),
  CODE_REFER       varchar(8),
  CODE_DEBITO      numeric(15,2) default 0 not null,
  CODE_CREDITO     numeric(15,2) default 0 not null,
  CODE_BASE        numeric(15,2) default 0,
  CODE_PORC        numeric(15,4) default 0,
  TERC_NIT         varchar(20),
  PROY_COD         varchar(4),
  CENT_COD         varchar(4),
  DOCO_VENCE       char(8),
  ARTI_COD         varchar(15),
  CODE_TIPOAPL     integer,
  CODE_TIPONUE     integer,
  CONC_COD         varchar(4),
  CNDE_DOCNUMERO   varchar(10),
  CNDE_DOCAPLICA   varchar(10),
  CODE_DESCONTABLE char(1)       default 'S',
  constraint PK_COMPROBANTE_DETALLE_NIIF primary key (ENCO_CONSEC, CODE_ITEM),
  constraint FK_CODN_ENCABEZADO foreign key (ENCO_CONSEC) references COMPROBANTE_ENCABEZADO (ENCO_CONSEC),
  constraint FK_CODN_CUENTA foreign key (CUEN_COD) references CUENTAS_NIIF (CUEN_COD),
  constraint FK_CODN_TERCERO foreign key (TERC_NIT) references TERCEROS (TERC_NIT),
  constraint FK_CODN_CENTRO foreign key (PROY_COD, CENT_COD) references CENTROS (PROY_COD, CENT_COD),
  constraint CK_CODN_ITEM check (CODE_ITEM > 0),
  constraint CK_CODN_DEBITO_CREDITO check (CODE_DEBITO = 0 or CODE_CREDITO = 0)
);

create exception E_COMPROBANTE_NO_EXISTE 'El comprobante no existe.';

set term ^ ;

create trigger COMPROBANTE_ENCABEZADO_BIU for COMPROBANTE_ENCABEZADO active before insert or update position 0 as
begin
  new.TERC_NIT = nullif(trim(new.TERC_NIT), '');
  new.ENCO_MANDANTE = nullif(trim(new.ENCO_MANDANTE), '');
end^

-- Deleting a header deletes its lines of both sets first, in the same statement: a voucher
-- goes whole or not at all, and the lines' own triggers still see their header's date.
create trigger COMPROBANTE_ENCABEZADO_BD for COMPROBANTE_ENCABEZADO active before delete position 0 as
begin
  delete from COMPROBANTE_DETALLE where ENCO_CONSEC = old.ENCO_CONSEC;
  delete from COMPROBANTE_DETALLE_NIIF where ENCO_CONSEC = old.ENCO_CONSEC;
end^

create trigger COMPROBANTE_DETALLE_BIU for COMPROBANTE_DETALLE active before insert or update position 0 as
begin
  new.CUEN_COD = trim(new.CUEN_COD);
  new.TERC_NIT = nullif(trim(new.TERC_NIT), '');
  new.PROY_COD = nullif(trim(new.PROY_COD), '');
  new.CENT_COD = nullif(trim(new.CENT_COD), '');
  new.ARTI_COD = nullif(trim(new.ARTI_COD), '');
  new.CODE_DEBITO = coalesce(new.CODE_DEBITO, 0);
  new.CODE_CREDITO = coalesce(new.CODE_CREDITO, 0);
end^

create trigger COMPROBANTE_DETALLE_NIIF_BIU for COMPROBANTE_DETALLE_NIIF active before insert or update position 0 as
begin
  new.CUEN_COD = trim(new.CUEN_COD);
  new.TERC_NIT = nullif(trim(new.TERC_NIT), '');
  new.PROY_COD = nullif(trim(new.PROY_COD), '');
  new.CENT_COD = nullif(trim(new.CENT_COD), '');
  new.ARTI_COD = nullif(trim(new.ARTI_COD), '');
  new.CODE_DEBITO = coalesce(new.CODE_DEBITO, 0);
  new.CODE_CREDITO = coalesce(new.CODE_CREDITO, 0);
end^

-- Annulment: the user is stamped on the header and the voucher deleted with both line sets, in
-- one call and so in one transaction. BORRADO is 'N' when no voucher has that identifier.
create procedure BORRE_COMPROBANTE (ID integer, USUARIO varchar(10)) returns (BORRADO char(1)) as
begin
  update COMPROBANTE_ENCABEZADO set ENCO_USUARIO = :USUARIO where ENCO_CONSEC = :ID;
  delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID;
  BORRADO = iif(row_count > 0, 'S', 'N');
end^

-- Gives a voucher a new date; its balances follow it (the header's own trigger moves them).
create procedure CAMBIE_FECHA_COMPROBANTE (ID integer, FECHA char(8)) as
begin
  update COMPROBANTE_ENCABEZADO set ENCO_FECHA = :FECHA where ENCO_CONSEC = :ID;
  if (row_count = 0) then
    exception E_COMPROBANTE_NO_EXISTE;
end^

-- Who changed a voucher, and when: the header and its Dec. 2649 lines under document kind 1,
-- its NIIF lines under kind 1001, all with the voucher's identifier. A header change names the
-- user stamped on the header (the annulment stamps it just before the delete).
create trigger COMPROBANTE_ENCABEZADO_AUD for COMPROBANTE_ENCABEZADO active after insert or update or delete position 10 as
begin
  insert into AUDITORIA (TIDO_COD, AUDI_COD, AUDI_IDDOC, AUDI_TABLA, AUDI_OPER, AUDI_USUARIO, AUDI_DETALLE)
  values (1,
          iif(deleting, trim(old.TICO_COD) || '-' || old.PRCO_PREF || '-' || old.ENCO_NUMERO,
                        trim(new.TICO_COD) || '-' || new.PRCO_PREF || '-' || new.ENCO_NUMERO),
          iif(deleting, old.ENCO_CONSEC, new.ENCO_CONSEC), 'COMPROBANTE_ENCABEZADO',
          case when inserting then 'I' when updating then 'U' else 'D' end,
          coalesce(nullif(trim(iif(deleting, old.ENCO_USUARIO, new.ENCO_USUARIO)), ''), current_user),
          iif(deleting, old.ENCO_FECHA || ' ' || coalesce(old.ENCO_CONCEPTO, ''),
                        new.ENCO_FECHA || ' ' || coalesce(new.ENCO_CONCEPTO, '')));
end^

create trigger COMPROBANTE_DETALLE_AUD for COMPROBANTE_DETALLE active after insert or update or delete position 10 as
begin
  insert into AUDITORIA (TIDO_COD, AUDI_COD, AUDI_IDDOC, AUDI_TABLA, AUDI_OPER, AUDI_DETALLE)
  values (1, iif(deleting, old.CODE_ITEM, new.CODE_ITEM), iif(deleting, old.ENCO_CONSEC, new.ENCO_CONSEC),
          'COMPROBANTE_DETALLE', case when inserting then 'I' when updating then 'U' else 'D' end,
          iif(deleting,
              old.CUEN_COD || ' ' || old.CODE_DEBITO || ' ' || old.CODE_CREDITO || ' ' || coalesce(old.TERC_NIT, ''),
              new.CUEN_COD || ' ' || new.CODE_DEBITO || ' ' || new.CODE_CREDITO || ' ' || coalesce(new.TERC_NIT, '')));
end^

create trigger COMPROBANTE_DETALLE_NIIF_AUD for COMPROBANTE_DETALLE_NIIF active after insert or update or delete position 10 as
begin
  insert into AUDITORIA (TIDO_COD, AUDI_COD, AUDI_IDDOC, AUDI_TABLA, AUDI_OPER, AUDI_DETALLE)
  values (1001, iif(deleting, old.CODE_ITEM, new.CODE_ITEM), iif(deleting, old.ENCO_CONSEC, new.ENCO_CONSEC),
          'COMPROBANTE_DETALLE_NIIF', case when inserting then 'I' when updating then 'U' else 'D' end,
          iif(deleting,
              old.CUEN_COD || ' ' || old.CODE_DEBITO || ' ' || old.CODE_CREDITO || ' ' || coalesce(old.TERC_NIT, ''),
              new.CUEN_COD || ' ' || new.CODE_DEBITO || ' ' || new.CODE_CREDITO || ' ' || coalesce(new.TERC_NIT, '')));
end^

set term ; ^

grant insert on AUDITORIA to trigger COMPROBANTE_ENCABEZADO_AUD;
grant insert on AUDITORIA to trigger COMPROBANTE_DETALLE_AUD;
grant insert on AUDITORIA to trigger COMPROBANTE_DETALLE_NIIF_AUD;
