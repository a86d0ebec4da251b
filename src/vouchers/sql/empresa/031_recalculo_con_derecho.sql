-- Rebuilding the stored balances rewrites them in bulk: through a server it takes the right
-- "Recálculo de saldos" (option 94 of the accounting module). The rebuild's body stays in
-- REHAGA_SALDOS, which users can no longer call directly (the installer keeps it internal).

set term ^ ;

create or alter procedure CHEQUEO_SALDOS_CONTA (FECINI varchar(8), CTAINI varchar(20), CTAFIN varchar(20)) as
begin
  execute procedure VALIDE_ACCESO('CONTABILIDAD', 94);
  execute procedure REHAGA_SALDOS('C', :FECINI, :CTAINI, :CTAFIN);
end^

create or alter procedure CHEQUEO_SALDOS_CONTA_NIIF (FECINI varchar(8), CTAINI varchar(20), CTAFIN varchar(20)) as
begin
  execute procedure VALIDE_ACCESO('CONTABILIDAD', 94);
  execute procedure REHAGA_SALDOS('N', :FECINI, :CTAINI, :CTAFIN);
end^

set term ; ^

grant execute on procedure VALIDE_ACCESO to procedure CHEQUEO_SALDOS_CONTA;
grant execute on procedure VALIDE_ACCESO to procedure CHEQUEO_SALDOS_CONTA_NIIF;
grant execute on procedure REHAGA_SALDOS to procedure CHEQUEO_SALDOS_CONTA;
grant execute on procedure REHAGA_SALDOS to procedure CHEQUEO_SALDOS_CONTA_NIIF;
