-- Stored balances beside several workstations.
--
-- A commit's merge may meet a balance row another transaction removed and has not committed
-- (a running rebuild, or an annulment that emptied a key and then read a balance): once that
-- transaction commits, Firebird 3 answers "cannot update erased record" (gdscode random) or no
-- current record instead of an update conflict. Those too send the amounts to parts of their
-- own, so a balance never makes a save fail.
--
-- The rebuild takes the rows of its range before it reads the lines: a save that commits first
-- is in both the rows it removes and the lines it reads; a save that commits later waits for
-- no more than the rebuild's writing and adds its amounts as a part after it. A save that
-- writes a key's first row while the rebuild reads (no row to wait on) is found by removing the
-- range again after the reading, and the lines are read again until nothing new turned up.

-- The lines of the range as the rebuild last read them.
create global temporary table SALDOS_LEIDOS (
  CUEN_COD     varchar(20)   not null,
  TERC_NIT     varchar(20),
  PROY_COD     varchar(4),
  CENT_COD     varchar(4),
  ARTI_COD     varchar(15),
  SALE_ANO     smallint      not null,
  SALE_PERIODO smallint      not null,
  SALE_DEBITO  numeric(18,2) not null,
  SALE_CREDITO numeric(18,2) not null
) on commit delete rows;

set term ^ ;

create or alter procedure APLIQUE_SALDOS_PENDIENTES as
begin
  if (not exists(select 1 from SALDOS_PENDIENTES)) then
    exit;
  begin
    execute procedure APLIQUE_CUENTA('N');
    execute procedure APLIQUE_TERCERO('N');
    execute procedure APLIQUE_CENTRO('N');
    execute procedure APLIQUE_ARTICULO('N');
    when gdscode update_conflict, gdscode deadlock, gdscode lock_conflict, gdscode unique_key_violation,
         gdscode random, gdscode no_cur_rec do
    begin
      execute procedure APLIQUE_CUENTA('S');
      execute procedure APLIQUE_TERCERO('S');
      execute procedure APLIQUE_CENTRO('S');
      execute procedure APLIQUE_ARTICULO('S');
    end
  end
  delete from SALDOS_PENDIENTES;
end^

create or alter procedure REHAGA_SALDOS (LIBRO char(1), FECINI varchar(8), CTAINI varchar(20), CTAFIN varchar(20)) as
  declare variable ano smallint;
  declare variable periodo smallint;
  declare variable desde char(8);
  declare variable tabla smallint;
  declare variable otra char(1);
  declare variable lea char(1) = 'S';
  declare variable nuevas integer = 0;
begin
  if (coalesce(FECINI, '') not similar to '[0-9]{6}([0-9]{2})?'
      or substring(FECINI from 5 for 2) not between '01' and '14') then
    exception E_SALDOS_FECHA;
  ano = substring(FECINI from 1 for 4);
  periodo = substring(FECINI from 5 for 2);
  desde = substring(FECINI from 1 for 6) || '00';
  CTAINI = coalesce(CTAINI, '');
  CTAFIN = coalesce(CTAFIN, '');
  -- What this transaction left pending counts among the lines read below.
  execute procedure APLIQUE_SALDOS_PENDIENTES;

  while (lea <> 'N') do
  begin
    -- Table by table, in the order of the merges, so the two never wait on each other in a
    -- circle. A row a save changed while the rebuild waited for it is removed again: that
    -- save's lines are committed and are read below. The first pass takes the rows; a later
    -- pass finds only rows written since (a key's first row).
    nuevas = 0;
    tabla = 1;
    while (tabla <= 4) do
    begin
      otra = 'S';
      while (otra = 'S') do
      begin
        otra = 'N';
        begin
          if (tabla = 1) then
            delete from SALDOS_MES_CUENTA
            where SMCU_LIBRO = :LIBRO and CUEN_COD >= :CTAINI
              and (CUEN_COD <= :CTAFIN or CUEN_COD starting with :CTAFIN)
              and (SMCU_ANO > :ano or (SMCU_ANO = :ano and SMCU_PERIODO >= :periodo));
          else if (tabla = 2) then
            delete from SALDOS_MES_TERCERO
            where SMTE_LIBRO = :LIBRO and CUEN_COD >= :CTAINI
              and (CUEN_COD <= :CTAFIN or CUEN_COD starting with :CTAFIN)
              and (SMTE_ANO > :ano or (SMTE_ANO = :ano and SMTE_PERIODO >= :periodo));
          else if (tabla = 3) then
            delete from SALDOS_MES_CENTRO
            where SMCE_LIBRO = :LIBRO and CUEN_COD >= :CTAINI
              and (CUEN_COD <= :CTAFIN or CUEN_COD starting with :CTAFIN)
              and (SMCE_ANO > :ano or (SMCE_ANO = :ano and SMCE_PERIODO >= :periodo));
          else
            delete from SALDOS_MES_ARTICULO
            where SMAR_LIBRO = :LIBRO and CUEN_COD >= :CTAINI
              and (CUEN_COD <= :CTAFIN or CUEN_COD starting with :CTAFIN)
              and (SMAR_ANO > :ano or (SMAR_ANO = :ano and SMAR_PERIODO >= :periodo));
          nuevas = nuevas + row_count;
          when gdscode update_conflict, gdscode deadlock, gdscode lock_conflict, gdscode random,
               gdscode no_cur_rec do
          begin
            otra = 'S';
            nuevas = nuevas + 1;
          end
        end
      end
      tabla = tabla + 1;
    end
    -- The first pass always reads; a later one only when a save slipped in since the reading.
    if (lea = 'S' or nuevas > 0) then
    begin
      delete from SALDOS_LEIDOS;
      insert into SALDOS_LEIDOS (CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, ARTI_COD, SALE_ANO, SALE_PERIODO,
                                 SALE_DEBITO, SALE_CREDITO)
        select CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, ARTI_COD, ANO, PERIODO, DEBITO, CREDITO
        from MOVIMIENTOS_LIBRO(:LIBRO, :desde, :CTAINI, :CTAFIN);
      lea = 'O'; -- read once: the next pass only checks
    end
    else
      lea = 'N';
  end

  -- Part 0 of each key; where a save wrote a key's first row after the reading (its lines are
  -- not among those read), the table's rows go in parts of their own beside it.
  begin
    insert into SALDOS_MES_CUENTA (SMCU_LIBRO, CUEN_COD, SMCU_ANO, SMCU_PERIODO, SMCU_PARTE, SMCU_DEBITO,
                                   SMCU_CREDITO, SMCU_LINEAS)
      select :LIBRO, CUEN_COD, SALE_ANO, SALE_PERIODO, 0, sum(SALE_DEBITO), sum(SALE_CREDITO), count(*)
      from SALDOS_LEIDOS group by CUEN_COD, SALE_ANO, SALE_PERIODO;
    when gdscode unique_key_violation, gdscode deadlock, gdscode lock_conflict do
      insert into SALDOS_MES_CUENTA (SMCU_LIBRO, CUEN_COD, SMCU_ANO, SMCU_PERIODO, SMCU_PARTE, SMCU_DEBITO,
                                     SMCU_CREDITO, SMCU_LINEAS)
        select :LIBRO, CUEN_COD, A, P, gen_id(GEN_SALDOS_PARTE, 1), D, C, N
        from (select CUEN_COD, SALE_ANO A, SALE_PERIODO P, sum(SALE_DEBITO) D, sum(SALE_CREDITO) C, count(*) N
              from SALDOS_LEIDOS group by CUEN_COD, SALE_ANO, SALE_PERIODO);
  end
  begin
    insert into SALDOS_MES_TERCERO (SMTE_LIBRO, CUEN_COD, TERC_NIT, SMTE_ANO, SMTE_PERIODO, SMTE_PARTE,
                                    SMTE_DEBITO, SMTE_CREDITO, SMTE_LINEAS)
      select :LIBRO, CUEN_COD, TERC_NIT, SALE_ANO, SALE_PERIODO, 0, sum(SALE_DEBITO), sum(SALE_CREDITO), count(*)
      from SALDOS_LEIDOS where TERC_NIT is not null group by CUEN_COD, TERC_NIT, SALE_ANO, SALE_PERIODO;
    when gdscode unique_key_violation, gdscode deadlock, gdscode lock_conflict do
      insert into SALDOS_MES_TERCERO (SMTE_LIBRO, CUEN_COD, TERC_NIT, SMTE_ANO, SMTE_PERIODO, SMTE_PARTE,
                                      SMTE_DEBITO, SMTE_CREDITO, SMTE_LINEAS)
        select :LIBRO, CUEN_COD, TERC_NIT, A, P, gen_id(GEN_SALDOS_PARTE, 1), D, C, N
        from (select CUEN_COD, TERC_NIT, SALE_ANO A, SALE_PERIODO P, sum(SALE_DEBITO) D, sum(SALE_CREDITO) C,
                     count(*) N
              from SALDOS_LEIDOS where TERC_NIT is not null group by CUEN_COD, TERC_NIT, SALE_ANO, SALE_PERIODO);
  end
  begin
    insert into SALDOS_MES_CENTRO (SMCE_LIBRO, CUEN_COD, PROY_COD, CENT_COD, SMCE_ANO, SMCE_PERIODO, SMCE_PARTE,
                                   SMCE_DEBITO, SMCE_CREDITO, SMCE_LINEAS)
      select :LIBRO, CUEN_COD, PROY_COD, CENT_COD, SALE_ANO, SALE_PERIODO, 0, sum(SALE_DEBITO), sum(SALE_CREDITO),
             count(*)
      from SALDOS_LEIDOS where PROY_COD is not null and CENT_COD is not null
      group by CUEN_COD, PROY_COD, CENT_COD, SALE_ANO, SALE_PERIODO;
    when gdscode unique_key_violation, gdscode deadlock, gdscode lock_conflict do
      insert into SALDOS_MES_CENTRO (SMCE_LIBRO, CUEN_COD, PROY_COD, CENT_COD, SMCE_ANO, SMCE_PERIODO,
                                     SMCE_PARTE, SMCE_DEBITO, SMCE_CREDITO, SMCE_LINEAS)
        select :LIBRO, CUEN_COD, PROY_COD, CENT_COD, A, P, gen_id(GEN_SALDOS_PARTE, 1), D, C, N
        from (select CUEN_COD, PROY_COD, CENT_COD, SALE_ANO A, SALE_PERIODO P, sum(SALE_DEBITO) D,
                     sum(SALE_CREDITO) C, count(*) N
              from SALDOS_LEIDOS where PROY_COD is not null and CENT_COD is not null
              group by CUEN_COD, PROY_COD, CENT_COD, SALE_ANO, SALE_PERIODO);
  end
  begin
    insert into SALDOS_MES_ARTICULO (SMAR_LIBRO, CUEN_COD, ARTI_COD, SMAR_ANO, SMAR_PERIODO, SMAR_PARTE,
                                     SMAR_DEBITO, SMAR_CREDITO, SMAR_LINEAS)
      select :LIBRO, CUEN_COD, ARTI_COD, SALE_ANO, SALE_PERIODO, 0, sum(SALE_DEBITO), sum(SALE_CREDITO), count(*)
      from SALDOS_LEIDOS where ARTI_COD is not null group by CUEN_COD, ARTI_COD, SALE_ANO, SALE_PERIODO;
    when gdscode unique_key_violation, gdscode deadlock, gdscode lock_conflict do
      insert into SALDOS_MES_ARTICULO (SMAR_LIBRO, CUEN_COD, ARTI_COD, SMAR_ANO, SMAR_PERIODO, SMAR_PARTE,
                                       SMAR_DEBITO, SMAR_CREDITO, SMAR_LINEAS)
        select :LIBRO, CUEN_COD, ARTI_COD, A, P, gen_id(GEN_SALDOS_PARTE, 1), D, C, N
        from (select CUEN_COD, ARTI_COD, SALE_ANO A, SALE_PERIODO P, sum(SALE_DEBITO) D, sum(SALE_CREDITO) C,
                     count(*) N
              from SALDOS_LEIDOS where ARTI_COD is not null group by CUEN_COD, ARTI_COD, SALE_ANO, SALE_PERIODO);
  end
  delete from SALDOS_LEIDOS;
end^

set term ; ^

grant select, insert, delete on SALDOS_LEIDOS to procedure REHAGA_SALDOS;
grant usage on sequence GEN_SALDOS_PARTE to procedure REHAGA_SALDOS;
