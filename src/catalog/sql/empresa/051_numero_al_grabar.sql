-- A new voucher of a prefix with automatic numbering takes its number inside its own save: the
-- prefix's row is read under lock, the first free number at or after the running number is
-- given, and the running number moves past it. Saves of one prefix queue on that row until the
-- one ahead commits, instead of all proposing the same number and colliding on the unique key.

set term ^ ;

create or alter procedure TOME_NUMERO_CONTA (TIPO varchar(3), PREFIJO varchar(4))
returns (NUMERO varchar(8)) as
  declare variable actual varchar(6);
  declare variable siguiente varchar(8);
  declare variable otra char(1) = 'S';
begin
  -- A save ahead holds the row: once it commits (update conflict) the row is read again.
  while (otra = 'S') do
  begin
    otra = 'N';
    begin
      actual = null;
      select PREF_NUMERO from PREFIJOS_CONTA where TICO_COD = :TIPO and PRCO_PREF = :PREFIJO
      with lock into :actual;
      when gdscode update_conflict, gdscode deadlock, gdscode lock_conflict do
        otra = 'S';
    end
  end
  if (actual is null) then
    exit; -- no such prefix: no row, the save keeps the number it has
  NUMERO = trim(actual);
  if (char_length(NUMERO) < 6) then
    NUMERO = lpad(NUMERO, 6, '0');
  if (NUMERO similar to '[0-9]+') then
  begin
    while (exists (select 1 from COMPROBANTE_ENCABEZADO
                   where TICO_COD = :TIPO and PRCO_PREF = :PREFIJO and ENCO_NUMERO = :NUMERO)) do
    begin
      siguiente = cast(cast(NUMERO as bigint) + 1 as varchar(8));
      NUMERO = iif(char_length(siguiente) < 6, lpad(siguiente, 6, '0'), siguiente);
    end
    -- PREF_NUMERO holds six digits: past 999999 it stays, and the next save finds no number.
    siguiente = cast(cast(NUMERO as bigint) + 1 as varchar(8));
    if (char_length(siguiente) <= 6) then
      update PREFIJOS_CONTA set PREF_NUMERO = lpad(:siguiente, 6, '0')
      where TICO_COD = :TIPO and PRCO_PREF = :PREFIJO;
  end
  suspend;
end^

set term ; ^
