-- On an attachment of its own, without the database's triggers: the upkeep at commit compiles
-- the procedures that hold the old key's index, which must change here.
-- The stored centre balances by third party as well: a block of a ledger by third party grouped
-- by centre (account, third party, project and centre) starts from its own stored balance, as an
-- account's or a third party's block does. A line without a third party counts under '' (the
-- key's columns cannot be null). Readers that do not ask for a third party add its rows up, as
-- they add up parts. The upkeep at commit and the rebuild take the rows in the same order as
-- before, with the third party after the centre (the table's key), so a save and a rebuild still
-- never wait on each other in a circle.
alter table SALDOS_MES_CENTRO add TERC_NIT varchar(20) default '' not null;
alter table SALDOS_MES_CENTRO drop constraint PK_SALDOS_MES_CENTRO;
alter table SALDOS_MES_CENTRO add constraint PK_SALDOS_MES_CENTRO
  primary key (SMCE_LIBRO, CUEN_COD, PROY_COD, CENT_COD, TERC_NIT, SMCE_ANO, SMCE_PERIODO, SMCE_PARTE);
-- An account's third party across its centres.
create index SALDOS_MES_CENTRO_TERCERO on SALDOS_MES_CENTRO (SMCE_LIBRO, CUEN_COD, TERC_NIT);

-- The rows already stored are split by third party once, from the lines.
delete from SALDOS_MES_CENTRO;
insert into SALDOS_MES_CENTRO (SMCE_LIBRO, CUEN_COD, PROY_COD, CENT_COD, TERC_NIT, SMCE_ANO, SMCE_PERIODO, SMCE_PARTE,
                               SMCE_DEBITO, SMCE_CREDITO, SMCE_LINEAS)
  select L, CUEN_COD, PROY_COD, CENT_COD, NIT, A, P, 0, sum(D), sum(C), count(*)
  from (select 'C' L, d.CUEN_COD, d.PROY_COD, d.CENT_COD, coalesce(d.TERC_NIT, '') NIT,
               cast(substring(e.ENCO_FECHA from 1 for 4) as smallint) A,
               cast(substring(e.ENCO_FECHA from 5 for 2) as smallint) P, d.CODE_DEBITO D, d.CODE_CREDITO C
        from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC
        where d.PROY_COD is not null and d.CENT_COD is not null
        union all
        select 'N', d.CUEN_COD, d.PROY_COD, d.CENT_COD, coalesce(d.TERC_NIT, ''),
               cast(substring(e.ENCO_FECHA from 1 for 4) as smallint),
               cast(substring(e.ENCO_FECHA from 5 for 2) as smallint), d.CODE_DEBITO, d.CODE_CREDITO
        from COMPROBANTE_DETALLE_NIIF d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC
        where d.PROY_COD is not null and d.CENT_COD is not null)
  group by L, CUEN_COD, PROY_COD, CENT_COD, NIT, A, P;

set term ^ ;

create or alter procedure APLIQUE_CENTRO (NUEVA char(1)) as
begin
  merge into SALDOS_MES_CENTRO s
  using (select SAPE_LIBRO, CUEN_COD, PROY_COD, CENT_COD, coalesce(TERC_NIT, '') TERC_NIT, SAPE_ANO, SAPE_PERIODO,
                sum(SAPE_DEBITO) D, sum(SAPE_CREDITO) C, sum(SAPE_LINEAS) N
         from SALDOS_PENDIENTES
         where PROY_COD is not null and CENT_COD is not null
         group by SAPE_LIBRO, CUEN_COD, PROY_COD, CENT_COD, coalesce(TERC_NIT, ''), SAPE_ANO, SAPE_PERIODO
         having sum(SAPE_DEBITO) <> 0 or sum(SAPE_CREDITO) <> 0 or sum(SAPE_LINEAS) <> 0) p
  on :NUEVA = 'N' and s.SMCE_LIBRO = p.SAPE_LIBRO and s.CUEN_COD = p.CUEN_COD and s.PROY_COD = p.PROY_COD
     and s.CENT_COD = p.CENT_COD and s.TERC_NIT = p.TERC_NIT and s.SMCE_ANO = p.SAPE_ANO
     and s.SMCE_PERIODO = p.SAPE_PERIODO and s.SMCE_PARTE = 0
  when matched and s.SMCE_LINEAS + p.N = 0 and s.SMCE_DEBITO + p.D = 0 and s.SMCE_CREDITO + p.C = 0 then
    delete
  when matched then
    update set SMCE_DEBITO = s.SMCE_DEBITO + p.D, SMCE_CREDITO = s.SMCE_CREDITO + p.C,
               SMCE_LINEAS = s.SMCE_LINEAS + p.N
  when not matched then
    insert (SMCE_LIBRO, CUEN_COD, PROY_COD, CENT_COD, TERC_NIT, SMCE_ANO, SMCE_PERIODO, SMCE_PARTE, SMCE_DEBITO,
            SMCE_CREDITO, SMCE_LINEAS)
    values (p.SAPE_LIBRO, p.CUEN_COD, p.PROY_COD, p.CENT_COD, p.TERC_NIT, p.SAPE_ANO, p.SAPE_PERIODO,
            iif(:NUEVA = 'S', gen_id(GEN_SALDOS_PARTE, 1), 0), p.D, p.C, p.N);
end^


-- The rows of the range others wrote and the rebuild has not taken, with a fingerprint of them
-- (count, record versions and sums): equal fingerprints mean no such row changed in between.
create or alter procedure SALDOS_AJENOS_RANGO (LIBRO char(1), ANO smallint, PERIODO smallint,
                                              CTAINI varchar(20), CTAFIN varchar(20))
returns (HUELLA varchar(200)) as
begin
  delete from SALDOS_AJENOS;
  insert into SALDOS_AJENOS (TABLA, CUEN_COD, ANO, PERIODO, DEBITO, CREDITO, LINEAS, VERSION)
    select 1, CUEN_COD, SMCU_ANO, SMCU_PERIODO, SMCU_DEBITO, SMCU_CREDITO, SMCU_LINEAS,
           cast(rdb$record_version as bigint)
    from SALDOS_MES_CUENTA
    where SMCU_LIBRO = :LIBRO and CUEN_COD >= :CTAINI and (CUEN_COD <= :CTAFIN or CUEN_COD starting with :CTAFIN)
      and (SMCU_ANO > :ANO or (SMCU_ANO = :ANO and SMCU_PERIODO >= :PERIODO));
  insert into SALDOS_AJENOS (TABLA, CUEN_COD, TERC_NIT, ANO, PERIODO, DEBITO, CREDITO, LINEAS, VERSION)
    select 2, CUEN_COD, TERC_NIT, SMTE_ANO, SMTE_PERIODO, SMTE_DEBITO, SMTE_CREDITO, SMTE_LINEAS,
           cast(rdb$record_version as bigint)
    from SALDOS_MES_TERCERO
    where SMTE_LIBRO = :LIBRO and CUEN_COD >= :CTAINI and (CUEN_COD <= :CTAFIN or CUEN_COD starting with :CTAFIN)
      and (SMTE_ANO > :ANO or (SMTE_ANO = :ANO and SMTE_PERIODO >= :PERIODO));
  insert into SALDOS_AJENOS (TABLA, CUEN_COD, PROY_COD, CENT_COD, TERC_NIT, ANO, PERIODO, DEBITO, CREDITO, LINEAS,
                             VERSION)
    select 3, CUEN_COD, PROY_COD, CENT_COD, TERC_NIT, SMCE_ANO, SMCE_PERIODO, SMCE_DEBITO, SMCE_CREDITO, SMCE_LINEAS,
           cast(rdb$record_version as bigint)
    from SALDOS_MES_CENTRO
    where SMCE_LIBRO = :LIBRO and CUEN_COD >= :CTAINI and (CUEN_COD <= :CTAFIN or CUEN_COD starting with :CTAFIN)
      and (SMCE_ANO > :ANO or (SMCE_ANO = :ANO and SMCE_PERIODO >= :PERIODO));
  insert into SALDOS_AJENOS (TABLA, CUEN_COD, ARTI_COD, ANO, PERIODO, DEBITO, CREDITO, LINEAS, VERSION)
    select 4, CUEN_COD, ARTI_COD, SMAR_ANO, SMAR_PERIODO, SMAR_DEBITO, SMAR_CREDITO, SMAR_LINEAS,
           cast(rdb$record_version as bigint)
    from SALDOS_MES_ARTICULO
    where SMAR_LIBRO = :LIBRO and CUEN_COD >= :CTAINI and (CUEN_COD <= :CTAFIN or CUEN_COD starting with :CTAFIN)
      and (SMAR_ANO > :ANO or (SMAR_ANO = :ANO and SMAR_PERIODO >= :PERIODO));
  select count(*) || '|' || coalesce(sum(VERSION), 0) || '|' || coalesce(sum(TABLA * VERSION), 0) || '|'
         || coalesce(sum(DEBITO), 0) || '|' || coalesce(sum(CREDITO), 0) || '|' || coalesce(sum(LINEAS), 0)
  from SALDOS_AJENOS into :HUELLA;
  suspend;
end^

create or alter procedure REHAGA_SALDOS (LIBRO char(1), FECINI varchar(8), CTAINI varchar(20), CTAFIN varchar(20)) as
  declare variable ano smallint;
  declare variable periodo smallint;
  declare variable desde char(8);
  declare variable otra char(1);
  declare variable cuenta varchar(20);
  declare variable nit varchar(20);
  declare variable proyecto varchar(4);
  declare variable centro varchar(4);
  declare variable articulo varchar(15);
  declare variable a smallint;
  declare variable p smallint;
  declare variable parte integer;
  declare variable antes varchar(200);
  declare variable despues varchar(200);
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
  delete from SALDOS_TOMADOS;

  -- 1. The range's rows, taken in the saves' order: table by table, key by key. A row a save
  -- changed while the rebuild waited for it is taken again as that save left it.
  for select CUEN_COD, SMCU_ANO, SMCU_PERIODO, SMCU_PARTE from SALDOS_MES_CUENTA
      where SMCU_LIBRO = :LIBRO and CUEN_COD >= :CTAINI and (CUEN_COD <= :CTAFIN or CUEN_COD starting with :CTAFIN)
        and (SMCU_ANO > :ano or (SMCU_ANO = :ano and SMCU_PERIODO >= :periodo))
      order by SMCU_LIBRO, CUEN_COD, SMCU_ANO, SMCU_PERIODO, SMCU_PARTE
      into :cuenta, :a, :p, :parte do
  begin
    otra = 'S';
    while (otra = 'S') do
    begin
      otra = 'N';
      begin
        delete from SALDOS_MES_CUENTA
        where SMCU_LIBRO = :LIBRO and CUEN_COD = :cuenta and SMCU_ANO = :a and SMCU_PERIODO = :p
          and SMCU_PARTE = :parte;
        if (row_count > 0 and parte = 0) then
          insert into SALDOS_TOMADOS (TABLA, CUEN_COD, ANO, PERIODO) values (1, :cuenta, :a, :p);
        when gdscode update_conflict, gdscode deadlock, gdscode lock_conflict, gdscode random,
             gdscode no_cur_rec do
          otra = 'S';
      end
    end
  end
  for select CUEN_COD, TERC_NIT, SMTE_ANO, SMTE_PERIODO, SMTE_PARTE from SALDOS_MES_TERCERO
      where SMTE_LIBRO = :LIBRO and CUEN_COD >= :CTAINI and (CUEN_COD <= :CTAFIN or CUEN_COD starting with :CTAFIN)
        and (SMTE_ANO > :ano or (SMTE_ANO = :ano and SMTE_PERIODO >= :periodo))
      order by SMTE_LIBRO, CUEN_COD, TERC_NIT, SMTE_ANO, SMTE_PERIODO, SMTE_PARTE
      into :cuenta, :nit, :a, :p, :parte do
  begin
    otra = 'S';
    while (otra = 'S') do
    begin
      otra = 'N';
      begin
        delete from SALDOS_MES_TERCERO
        where SMTE_LIBRO = :LIBRO and CUEN_COD = :cuenta and TERC_NIT = :nit and SMTE_ANO = :a
          and SMTE_PERIODO = :p and SMTE_PARTE = :parte;
        if (row_count > 0 and parte = 0) then
          insert into SALDOS_TOMADOS (TABLA, CUEN_COD, TERC_NIT, ANO, PERIODO) values (2, :cuenta, :nit, :a, :p);
        when gdscode update_conflict, gdscode deadlock, gdscode lock_conflict, gdscode random,
             gdscode no_cur_rec do
          otra = 'S';
      end
    end
  end
  for select CUEN_COD, PROY_COD, CENT_COD, TERC_NIT, SMCE_ANO, SMCE_PERIODO, SMCE_PARTE from SALDOS_MES_CENTRO
      where SMCE_LIBRO = :LIBRO and CUEN_COD >= :CTAINI and (CUEN_COD <= :CTAFIN or CUEN_COD starting with :CTAFIN)
        and (SMCE_ANO > :ano or (SMCE_ANO = :ano and SMCE_PERIODO >= :periodo))
      order by SMCE_LIBRO, CUEN_COD, PROY_COD, CENT_COD, TERC_NIT, SMCE_ANO, SMCE_PERIODO, SMCE_PARTE
      into :cuenta, :proyecto, :centro, :nit, :a, :p, :parte do
  begin
    otra = 'S';
    while (otra = 'S') do
    begin
      otra = 'N';
      begin
        delete from SALDOS_MES_CENTRO
        where SMCE_LIBRO = :LIBRO and CUEN_COD = :cuenta and PROY_COD = :proyecto and CENT_COD = :centro
          and TERC_NIT = :nit and SMCE_ANO = :a and SMCE_PERIODO = :p and SMCE_PARTE = :parte;
        if (row_count > 0 and parte = 0) then
          insert into SALDOS_TOMADOS (TABLA, CUEN_COD, PROY_COD, CENT_COD, TERC_NIT, ANO, PERIODO)
          values (3, :cuenta, :proyecto, :centro, :nit, :a, :p);
        when gdscode update_conflict, gdscode deadlock, gdscode lock_conflict, gdscode random,
             gdscode no_cur_rec do
          otra = 'S';
      end
    end
  end
  for select CUEN_COD, ARTI_COD, SMAR_ANO, SMAR_PERIODO, SMAR_PARTE from SALDOS_MES_ARTICULO
      where SMAR_LIBRO = :LIBRO and CUEN_COD >= :CTAINI and (CUEN_COD <= :CTAFIN or CUEN_COD starting with :CTAFIN)
        and (SMAR_ANO > :ano or (SMAR_ANO = :ano and SMAR_PERIODO >= :periodo))
      order by SMAR_LIBRO, CUEN_COD, ARTI_COD, SMAR_ANO, SMAR_PERIODO, SMAR_PARTE
      into :cuenta, :articulo, :a, :p, :parte do
  begin
    otra = 'S';
    while (otra = 'S') do
    begin
      otra = 'N';
      begin
        delete from SALDOS_MES_ARTICULO
        where SMAR_LIBRO = :LIBRO and CUEN_COD = :cuenta and ARTI_COD = :articulo and SMAR_ANO = :a
          and SMAR_PERIODO = :p and SMAR_PARTE = :parte;
        if (row_count > 0 and parte = 0) then
          insert into SALDOS_TOMADOS (TABLA, CUEN_COD, ARTI_COD, ANO, PERIODO) values (4, :cuenta, :articulo, :a, :p);
        when gdscode update_conflict, gdscode deadlock, gdscode lock_conflict, gdscode random,
             gdscode no_cur_rec do
          otra = 'S';
      end
    end
  end

  -- 2. The lines, read again until the rows others wrote meanwhile did not change during the
  -- reading: then every save behind those rows committed before it, and is among the lines read.
  select HUELLA from SALDOS_AJENOS_RANGO(:LIBRO, :ano, :periodo, :CTAINI, :CTAFIN) into :antes;
  despues = '';
  while (despues is distinct from antes) do
  begin
    if (despues <> '') then
      antes = despues;
    delete from SALDOS_LEIDOS;
    insert into SALDOS_LEIDOS (CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, ARTI_COD, SALE_ANO, SALE_PERIODO,
                               SALE_DEBITO, SALE_CREDITO)
      select CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, ARTI_COD, ANO, PERIODO, DEBITO, CREDITO
      from MOVIMIENTOS_LIBRO(:LIBRO, :desde, :CTAINI, :CTAFIN);
    select HUELLA from SALDOS_AJENOS_RANGO(:LIBRO, :ano, :periodo, :CTAINI, :CTAFIN) into :despues;
  end

  -- 3. Each key: its lines less the others' rows, as part 0 where the rebuild removed part 0
  -- itself, otherwise as a fresh part; neither can meet a row a save is writing.
  insert into SALDOS_MES_CUENTA (SMCU_LIBRO, CUEN_COD, SMCU_ANO, SMCU_PERIODO, SMCU_PARTE, SMCU_DEBITO,
                                 SMCU_CREDITO, SMCU_LINEAS)
    select :LIBRO, x.CUEN_COD, x.A, x.P,
           iif(exists(select 1 from SALDOS_TOMADOS t where t.TABLA = 1 and t.CUEN_COD = x.CUEN_COD
                        and t.ANO = x.A and t.PERIODO = x.P), 0, gen_id(GEN_SALDOS_PARTE, 1)), x.D, x.C, x.N
    from (select CUEN_COD, A, P, sum(D) D, sum(C) C, sum(N) N
          from (select CUEN_COD, SALE_ANO A, SALE_PERIODO P, SALE_DEBITO D, SALE_CREDITO C, 1 N
                from SALDOS_LEIDOS
                union all
                select CUEN_COD, ANO, PERIODO, -DEBITO, -CREDITO, -LINEAS from SALDOS_AJENOS where TABLA = 1)
          group by CUEN_COD, A, P
          having sum(D) <> 0 or sum(C) <> 0 or sum(N) <> 0) x;
  insert into SALDOS_MES_TERCERO (SMTE_LIBRO, CUEN_COD, TERC_NIT, SMTE_ANO, SMTE_PERIODO, SMTE_PARTE,
                                  SMTE_DEBITO, SMTE_CREDITO, SMTE_LINEAS)
    select :LIBRO, x.CUEN_COD, x.TERC_NIT, x.A, x.P,
           iif(exists(select 1 from SALDOS_TOMADOS t where t.TABLA = 2 and t.CUEN_COD = x.CUEN_COD
                        and t.TERC_NIT = x.TERC_NIT and t.ANO = x.A and t.PERIODO = x.P),
               0, gen_id(GEN_SALDOS_PARTE, 1)), x.D, x.C, x.N
    from (select CUEN_COD, TERC_NIT, A, P, sum(D) D, sum(C) C, sum(N) N
          from (select CUEN_COD, TERC_NIT, SALE_ANO A, SALE_PERIODO P, SALE_DEBITO D, SALE_CREDITO C, 1 N
                from SALDOS_LEIDOS where TERC_NIT is not null
                union all
                select CUEN_COD, TERC_NIT, ANO, PERIODO, -DEBITO, -CREDITO, -LINEAS
                from SALDOS_AJENOS where TABLA = 2)
          group by CUEN_COD, TERC_NIT, A, P
          having sum(D) <> 0 or sum(C) <> 0 or sum(N) <> 0) x;
  insert into SALDOS_MES_CENTRO (SMCE_LIBRO, CUEN_COD, PROY_COD, CENT_COD, TERC_NIT, SMCE_ANO, SMCE_PERIODO,
                                 SMCE_PARTE, SMCE_DEBITO, SMCE_CREDITO, SMCE_LINEAS)
    select :LIBRO, x.CUEN_COD, x.PROY_COD, x.CENT_COD, x.TERC_NIT, x.A, x.P,
           iif(exists(select 1 from SALDOS_TOMADOS t where t.TABLA = 3 and t.CUEN_COD = x.CUEN_COD
                        and t.PROY_COD = x.PROY_COD and t.CENT_COD = x.CENT_COD and t.TERC_NIT = x.TERC_NIT
                        and t.ANO = x.A and t.PERIODO = x.P), 0, gen_id(GEN_SALDOS_PARTE, 1)), x.D, x.C, x.N
    from (select CUEN_COD, PROY_COD, CENT_COD, TERC_NIT, A, P, sum(D) D, sum(C) C, sum(N) N
          from (select CUEN_COD, PROY_COD, CENT_COD, coalesce(TERC_NIT, '') TERC_NIT, SALE_ANO A, SALE_PERIODO P,
                       SALE_DEBITO D, SALE_CREDITO C, 1 N
                from SALDOS_LEIDOS where PROY_COD is not null and CENT_COD is not null
                union all
                select CUEN_COD, PROY_COD, CENT_COD, TERC_NIT, ANO, PERIODO, -DEBITO, -CREDITO, -LINEAS
                from SALDOS_AJENOS where TABLA = 3)
          group by CUEN_COD, PROY_COD, CENT_COD, TERC_NIT, A, P
          having sum(D) <> 0 or sum(C) <> 0 or sum(N) <> 0) x;
  insert into SALDOS_MES_ARTICULO (SMAR_LIBRO, CUEN_COD, ARTI_COD, SMAR_ANO, SMAR_PERIODO, SMAR_PARTE,
                                   SMAR_DEBITO, SMAR_CREDITO, SMAR_LINEAS)
    select :LIBRO, x.CUEN_COD, x.ARTI_COD, x.A, x.P,
           iif(exists(select 1 from SALDOS_TOMADOS t where t.TABLA = 4 and t.CUEN_COD = x.CUEN_COD
                        and t.ARTI_COD = x.ARTI_COD and t.ANO = x.A and t.PERIODO = x.P),
               0, gen_id(GEN_SALDOS_PARTE, 1)), x.D, x.C, x.N
    from (select CUEN_COD, ARTI_COD, A, P, sum(D) D, sum(C) C, sum(N) N
          from (select CUEN_COD, ARTI_COD, SALE_ANO A, SALE_PERIODO P, SALE_DEBITO D, SALE_CREDITO C, 1 N
                from SALDOS_LEIDOS where ARTI_COD is not null
                union all
                select CUEN_COD, ARTI_COD, ANO, PERIODO, -DEBITO, -CREDITO, -LINEAS
                from SALDOS_AJENOS where TABLA = 4)
          group by CUEN_COD, ARTI_COD, A, P
          having sum(D) <> 0 or sum(C) <> 0 or sum(N) <> 0) x;
  delete from SALDOS_LEIDOS;
  delete from SALDOS_AJENOS;
  delete from SALDOS_TOMADOS;
end^

set term ; ^
