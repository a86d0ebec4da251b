-- Rights and names the database decides itself. Through a server the database user is the
-- program's user, authenticated by the server, so the database can refuse what the user's
-- rights do not allow and record who changed what, whatever the client sends. The embedded
-- engine authenticates no one (the program checks the password and the rights), so there the
-- database takes the program's word.

create exception E_ACCESO_NO_PERMITIDO 'Acceso no permitido. comuníquese con el administrador del sistema.';

-- The program's administrators (USUA_ADMIN of the general database) pass every check; the
-- installer grants them this role in each company.
create role ADMINISTRADOR_SISTEMA;

set term ^ ;

-- The program's user the server authenticated on this attachment; none when the database
-- cannot tell: the embedded engine, or the server's administrator or the database's owner
-- (the admin command and maintenance), who hold every right and may act for a named user.
create or alter procedure USUARIO_AUTENTICADO returns (USUARIO varchar(63)) as
begin
  USUARIO = null;
  if (rdb$get_context('SYSTEM', 'NETWORK_PROTOCOL') is not null
      and current_user <> 'SYSDBA' and current_role is distinct from 'RDB$ADMIN'
      and not exists (select 1 from RDB$RELATIONS
                      where RDB$RELATION_NAME = 'RDB$DATABASE' and trim(RDB$OWNER_NAME) = current_user)) then
    USUARIO = current_user;
end^

-- Refuses with E_ACCESO_NO_PERMITIDO a user authenticated by the server who is no
-- administrator and does not hold the option of the module in ACCESO_USUARIO.
create or alter procedure VALIDE_ACCESO (MODULO varchar(30), OPCION integer) as
  declare variable usuario varchar(63);
begin
  execute procedure USUARIO_AUTENTICADO returning_values :usuario;
  if (usuario is null
      or exists (select 1 from RDB$USER_PRIVILEGES
                 where RDB$USER = :usuario and RDB$RELATION_NAME = 'ADMINISTRADOR_SISTEMA' and RDB$PRIVILEGE = 'M')
      or exists (select 1 from ACCESO_USUARIO
                 where USER_COD = :usuario and ACUS_MODULO = :MODULO and ACUS_OPCION = :OPCION and ACUS_SI = 'S')) then
    exit;
  exception E_ACCESO_NO_PERMITIDO;
end^

set term ; ^

grant execute on procedure USUARIO_AUTENTICADO to procedure VALIDE_ACCESO;
grant select on ACCESO_USUARIO to procedure VALIDE_ACCESO;
