-- Each write of a voucher's header raises its version, so that a save can tell that another
-- workstation wrote the voucher after it was read: the program sends the version it read plus
-- one and checks the stored one under lock in the same transaction; any other writer (a
-- module's posting, a maintenance tool) raises it here.
alter table COMPROBANTE_ENCABEZADO add ENCO_VERSION integer default 0 not null;

set term ^ ;

create or alter trigger COMPROBANTE_ENCABEZADO_VERSION for COMPROBANTE_ENCABEZADO
active before update position 2 as
begin
  if (new.ENCO_VERSION is not distinct from old.ENCO_VERSION) then
    new.ENCO_VERSION = coalesce(old.ENCO_VERSION, 0) + 1;
end^

-- A line's change record names the user who saved the voucher (the header is written first
-- in every save), so "Modificado:" of each line set names a person rather than the database
-- account; through a server, the user it authenticated.
create or alter trigger COMPROBANTE_DETALLE_AUD for COMPROBANTE_DETALLE
active after insert or update or delete position 10 as
  declare variable usuario varchar(63);
  declare variable consec integer;
begin
  consec = iif(deleting, old.ENCO_CONSEC, new.ENCO_CONSEC);
  execute procedure USUARIO_AUTENTICADO returning_values :usuario;
  if (usuario is null) then
    select nullif(trim(ENCO_USUARIO), '') from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :consec
      into :usuario;
  insert into AUDITORIA (TIDO_COD, AUDI_COD, AUDI_IDDOC, AUDI_TABLA, AUDI_OPER, AUDI_USUARIO, AUDI_DETALLE)
  values (1, iif(deleting, old.CODE_ITEM, new.CODE_ITEM), :consec,
          'COMPROBANTE_DETALLE', case when inserting then 'I' when updating then 'U' else 'D' end,
          coalesce(:usuario, current_user),
          iif(deleting,
              old.CUEN_COD || ' ' || old.CODE_DEBITO || ' ' || old.CODE_CREDITO || ' ' || coalesce(old.TERC_NIT, ''),
              new.CUEN_COD || ' ' || new.CODE_DEBITO || ' ' || new.CODE_CREDITO || ' ' || coalesce(new.TERC_NIT, '')));
end^

create or alter trigger COMPROBANTE_DETALLE_NIIF_AUD for COMPROBANTE_DETALLE_NIIF
active after insert or update or delete position 10 as
  declare variable usuario varchar(63);
  declare variable consec integer;
begin
  consec = iif(deleting, old.ENCO_CONSEC, new.ENCO_CONSEC);
  execute procedure USUARIO_AUTENTICADO returning_values :usuario;
  if (usuario is null) then
    select nullif(trim(ENCO_USUARIO), '') from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :consec
      into :usuario;
  insert into AUDITORIA (TIDO_COD, AUDI_COD, AUDI_IDDOC, AUDI_TABLA, AUDI_OPER, AUDI_USUARIO, AUDI_DETALLE)
  values (1001, iif(deleting, old.CODE_ITEM, new.CODE_ITEM), :consec,
          'COMPROBANTE_DETALLE_NIIF', case when inserting then 'I' when updating then 'U' else 'D' end,
          coalesce(:usuario, current_user),
          iif(deleting,
              old.CUEN_COD || ' ' || old.CODE_DEBITO || ' ' || old.CODE_CREDITO || ' ' || coalesce(old.TERC_NIT, ''),
              new.CUEN_COD || ' ' || new.CODE_DEBITO || ' ' || new.CODE_CREDITO || ' ' || coalesce(new.TERC_NIT, '')));
end^

set term ; ^

grant execute on procedure USUARIO_AUTENTICADO to trigger COMPROBANTE_DETALLE_AUD;
grant execute on procedure USUARIO_AUTENTICADO to trigger COMPROBANTE_DETALLE_NIIF_AUD;
grant select on COMPROBANTE_ENCABEZADO to trigger COMPROBANTE_DETALLE_AUD;
grant select on COMPROBANTE_ENCABEZADO to trigger COMPROBANTE_DETALLE_NIIF_AUD;
