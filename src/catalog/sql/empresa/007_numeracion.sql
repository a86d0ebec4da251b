-- Voucher types and their prefixes, the document types of the family's modules, and the
-- voucher header that voucher numbers are taken from.

create table TIPO_COMPROBANTE (
  TICO_COD     char(3)     not null primary key,
  TICO_NOM     varchar(60) not null,
  TICO_FORMATO char(1)     default 'N',
  constraint CK_TIPO_COMPROBANTE_COD check (trim(TICO_COD) <> '')
);

-- PREF_NUMERO is the next number to try, not the last one given: saving a voucher leaves it
-- alone and the next proposal steps over the numbers already taken.
create table PREFIJOS_CONTA (
  TICO_COD     char(3)     not null,
  PRCO_PREF    varchar(4)  not null,
  PRCO_AUTO    char(1)     default 'N' not null,
  PREF_NUMERO  char(6)     default '000001' not null,
  PRCO_USUARIO varchar(10),
  PRCO_ACTIVO  char(1)     default 'S',
  constraint PK_PREFIJOS_CONTA primary key (TICO_COD, PRCO_PREF),
  -- The types screen saves a type with its prefixes; a deleted type takes its prefixes along
  -- unless vouchers use them (the header's key below refuses it).
  constraint FK_PREFIJOS_CONTA_TIPO foreign key (TICO_COD) references TIPO_COMPROBANTE (TICO_COD)
    on update cascade on delete cascade,
  constraint CK_PREFIJOS_CONTA_PREF check (trim(PRCO_PREF) <> '')
);

create table TIPO_DOCUMENTO (
  TIDO_COD      integer      not null primary key,
  TIDO_NOMCORTO varchar(20),
  TIDO_NOMLARGO varchar(100)
);

-- Prefixes of the other modules' documents; no key to TIPO_DOCUMENTO, since a module may
-- register its general prefix before its document type is listed. Eight characters hold the
-- invoice numbers, which run to eight digits.
create table PREFIJOS (
  TIDO_COD    integer    not null,
  PREF_PRE    varchar(4) not null,
  PREF_AUTO   char(1)    default 'N',
  PREF_ACTUAL varchar(8) default '000001',
  PREF_IVAINC char(1)    default 'N',
  PREF_ACTIVO char(1)    default 'S',
  constraint PK_PREFIJOS primary key (TIDO_COD, PREF_PRE)
);

create table COMPROBANTE_ENCABEZADO (
  ENCO_CONSEC      integer       not null primary key,
  TICO_COD         char(3)       not null,
  PRCO_PREF        varchar(4)    not null,
  ENCO_NUMERO      varchar(8)    not null,
  ENCO_FECHA       char(8)       not null,
  ENCO_CONCEPTO    varchar(60),
  ENCO_REFER       varchar(8),
  ENCO_TIPOREF     integer       default 0,
  ENCO_IDREF       integer       default 0,
  ENCO_USUARIO     varchar(10),
  TERC_NIT         varchar(20),
  ENCO_NOMTERC     varchar(60),
  ENCO_MONTO       numeric(15,2) default 0,
  ENCO_DESCONTABLE char(1)       default 'S',
  ENCO_MANDANTE    varchar(20),
  ENCO_REPNIIF     char(1),
  ENCO_OBS         blob sub_type 1,
  ENCO_CONTANIIF   char(1),
  -- Two workstations proposed the same free number: the second save is refused here.
  constraint UQ_COMPROBANTE_NUMERO unique (TICO_COD, PRCO_PREF, ENCO_NUMERO),
  constraint FK_COMPROBANTE_PREFIJO foreign key (TICO_COD, PRCO_PREF)
    references PREFIJOS_CONTA (TICO_COD, PRCO_PREF),
  constraint CK_COMPROBANTE_CONSEC check (ENCO_CONSEC > 0)
);
create descending index COMPROBANTE_FECHA on COMPROBANTE_ENCABEZADO (ENCO_FECHA);

create sequence GEN_COMPROBA;

set term ^ ;

create procedure CAMBIE_ID_COMPROBA returns (ID integer) as
begin
  ID = gen_id(GEN_COMPROBA, 1);
  -- 0 marks a voucher not yet written, so it is never handed out (even after a reset).
  while (ID <= 0) do
    ID = gen_id(GEN_COMPROBA, 1);
end^

-- The first number at or after the proposal that no voucher of the type and prefix has, with
-- the prefix's running number moved up to it. The running number is only ever raised, so a
-- workstation with a stale proposal never undoes another's advance. A proposal that is not
-- all digits cannot be stepped and comes back as it is (padded).
create procedure SIGUIENTE_NUMERO_CONTA (TIPO varchar(3), PREFIJO varchar(4), PROPUESTO varchar(8))
returns (NUMERO varchar(8)) as
  declare variable inicial varchar(8);
  declare variable siguiente varchar(8);
begin
  NUMERO = trim(coalesce(PROPUESTO, ''));
  if (char_length(NUMERO) < 6) then
    NUMERO = lpad(NUMERO, 6, '0');
  inicial = NUMERO;
  if (NUMERO similar to '[0-9]+') then
  begin
    while (exists (select 1 from COMPROBANTE_ENCABEZADO
                   where TICO_COD = :TIPO and PRCO_PREF = :PREFIJO and ENCO_NUMERO = :NUMERO)) do
    begin
      siguiente = cast(cast(NUMERO as bigint) + 1 as varchar(8));
      -- lpad would cut a longer number; a number past six digits is kept as it is.
      NUMERO = iif(char_length(siguiente) < 6, lpad(siguiente, 6, '0'), siguiente);
    end
    -- PREF_NUMERO holds six digits: past 999999 the walk simply starts from there each time.
    if (NUMERO <> inicial and char_length(NUMERO) <= 6) then
      update PREFIJOS_CONTA set PREF_NUMERO = :NUMERO
      where TICO_COD = :TIPO and PRCO_PREF = :PREFIJO
        and (case when trim(PREF_NUMERO) similar to '[0-9]+' then cast(PREF_NUMERO as bigint) else -1 end)
            < cast(:NUMERO as bigint);
  end
  suspend;
end^

create trigger PREFIJOS_CONTA_BIU for PREFIJOS_CONTA active before insert or update position 0 as
begin
  new.PRCO_PREF = trim(new.PRCO_PREF);
end^

-- Who changed a voucher type or prefix, and when (document kind 105); a prefix is recorded
-- as type-prefix.
create trigger TIPO_COMPROBANTE_AUDITORIA for TIPO_COMPROBANTE active after insert or update or delete position 10 as
begin
  insert into AUDITORIA (TIDO_COD, AUDI_COD, AUDI_TABLA, AUDI_OPER, AUDI_DETALLE)
  values (105, iif(deleting, old.TICO_COD, new.TICO_COD), 'TIPO_COMPROBANTE',
          case when inserting then 'I' when updating then 'U' else 'D' end,
          iif(deleting, old.TICO_NOM, new.TICO_NOM));
end^

create trigger PREFIJOS_CONTA_AUDITORIA for PREFIJOS_CONTA active after insert or update or delete position 10 as
begin
  insert into AUDITORIA (TIDO_COD, AUDI_COD, AUDI_TABLA, AUDI_OPER, AUDI_DETALLE)
  values (105, iif(deleting, trim(old.TICO_COD) || '-' || old.PRCO_PREF, trim(new.TICO_COD) || '-' || new.PRCO_PREF),
          'PREFIJOS_CONTA', case when inserting then 'I' when updating then 'U' else 'D' end,
          iif(deleting, old.PREF_NUMERO || ' ' || coalesce(old.PRCO_AUTO, '') || coalesce(old.PRCO_ACTIVO, ''),
                        new.PREF_NUMERO || ' ' || coalesce(new.PRCO_AUTO, '') || coalesce(new.PRCO_ACTIVO, '')));
end^

set term ; ^

grant insert on AUDITORIA to trigger TIPO_COMPROBANTE_AUDITORIA;
grant insert on AUDITORIA to trigger PREFIJOS_CONTA_AUDITORIA;
