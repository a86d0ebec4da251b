-- The code structure gives every account its level and parent: once the chart has accounts
-- it can no longer change.

create exception E_ESTRUCTURA_EN_USO 'La estructura contable no se puede cambiar cuando ya existen cuentas.';

set term ^ ;

create trigger ESTRUCTURA_BIUD_EN_USO for ESTRUCTURA active before insert or update or delete position 0 as
begin
  if (exists (select 1 from CUENTAS)) then
    exception E_ESTRUCTURA_EN_USO;
end^

set term ; ^
