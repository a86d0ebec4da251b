-- Several workstations proposing numbers of one prefix at once: the running number is raised
-- by all of them, and a proposal that waited for another's raise and then met its commit
-- (update conflict) simply tries again on the committed value, which by then may already be
-- past its own, instead of failing.

set term ^ ;

create or alter procedure SIGUIENTE_NUMERO_CONTA (TIPO varchar(3), PREFIJO varchar(4), PROPUESTO varchar(8))
returns (NUMERO varchar(8)) as
  declare variable inicial varchar(8);
  declare variable siguiente varchar(8);
  declare variable otra char(1) = 'S';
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
      while (otra = 'S') do
      begin
        otra = 'N';
        begin
          update PREFIJOS_CONTA set PREF_NUMERO = :NUMERO
          where TICO_COD = :TIPO and PRCO_PREF = :PREFIJO
            and (case when trim(PREF_NUMERO) similar to '[0-9]+' then cast(PREF_NUMERO as bigint) else -1 end)
                < cast(:NUMERO as bigint);
          when gdscode update_conflict, gdscode deadlock, gdscode lock_conflict do
            otra = 'S';
        end
      end
  end
  suspend;
end^

set term ; ^
