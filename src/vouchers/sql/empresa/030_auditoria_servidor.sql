-- Through a server a voucher's changes are recorded under the user the server authenticated
-- (USUARIO_AUTENTICADO), whatever the client writes in ENCO_USUARIO or passes to
-- BORRE_COMPROBANTE; elsewhere under the user the program stamps, as before.

set term ^ ;

-- The header names who saved it last; the annulment's stamp goes through here as well.
create or alter trigger COMPROBANTE_ENCABEZADO_USUARIO for COMPROBANTE_ENCABEZADO
active before insert or update position 1 as
  declare variable usuario varchar(63);
begin
  execute procedure USUARIO_AUTENTICADO returning_values :usuario;
  if (usuario is not null) then
    new.ENCO_USUARIO = left(usuario, 10);
end^

-- A plain delete names who deletes, not who saved the header last.
create or alter trigger COMPROBANTE_ENCABEZADO_AUD for COMPROBANTE_ENCABEZADO
active after insert or update or delete position 10 as
  declare variable usuario varchar(63);
begin
  execute procedure USUARIO_AUTENTICADO returning_values :usuario;
  insert into AUDITORIA (TIDO_COD, AUDI_COD, AUDI_IDDOC, AUDI_TABLA, AUDI_OPER, AUDI_USUARIO, AUDI_DETALLE)
  values (1,
          iif(deleting, trim(old.TICO_COD) || '-' || old.PRCO_PREF || '-' || old.ENCO_NUMERO,
                        trim(new.TICO_COD) || '-' || new.PRCO_PREF || '-' || new.ENCO_NUMERO),
          iif(deleting, old.ENCO_CONSEC, new.ENCO_CONSEC), 'COMPROBANTE_ENCABEZADO',
          case when inserting then 'I' when updating then 'U' else 'D' end,
          coalesce(:usuario, nullif(trim(iif(deleting, old.ENCO_USUARIO, new.ENCO_USUARIO)), ''), current_user),
          iif(deleting, old.ENCO_FECHA || ' ' || coalesce(old.ENCO_CONCEPTO, ''),
                        new.ENCO_FECHA || ' ' || coalesce(new.ENCO_CONCEPTO, '')));
end^

set term ; ^

grant execute on procedure USUARIO_AUTENTICADO to trigger COMPROBANTE_ENCABEZADO_USUARIO;
grant execute on procedure USUARIO_AUTENTICADO to trigger COMPROBANTE_ENCABEZADO_AUD;
