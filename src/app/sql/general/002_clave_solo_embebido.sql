-- Through a server the server checks passwords, so the general database keeps no hash there:
-- every user reads USUARIO (Firebird grants select on whole tables only) and a hash would
-- let them try passwords offline. Only the embedded engine, where the module checks the
-- password, keeps one.
set term ^ ;

create or alter trigger USUARIO_CLAVE_BIU for USUARIO active before insert or update position 0 as
begin
  if (rdb$get_context('SYSTEM', 'NETWORK_PROTOCOL') is not null) then
    new.USUA_CLAVE = null;
end^

set term ; ^

-- Hashes kept by an installation that is upgraded through its server go now.
update USUARIO set USUA_CLAVE = null
where USUA_CLAVE is not null and rdb$get_context('SYSTEM', 'NETWORK_PROTOCOL') is not null;
