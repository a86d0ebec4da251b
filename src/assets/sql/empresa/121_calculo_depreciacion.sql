-- The depreciation of one asset in one book for a run, in cents and whole numbers only: each
-- charge is rounded to the cent (halves away from zero), never negative, never past the
-- residual, and the last month of life (or the last units) takes exactly what is left.
-- docs/decisions.md gives each formula with a worked example.

set term ^ ;

-- x^n for 0 < x < 1 given in nine decimals (X = x * 10^9), as M * 10^E / 10^9 with M kept
-- between 10^8 and 10^9: nine significant digits however small the power gets.
create or alter procedure POTENCIA_NORMALIZADA (X bigint, N integer) returns (M bigint, E integer) as
  declare variable bm bigint;
  declare variable be integer = 0;
begin
  M = 100000000;
  E = 1;
  bm = X;
  while (bm < 100000000) do
  begin
    bm = bm * 10;
    be = be - 1;
  end
  while (N > 0) do
  begin
    if (mod(N, 2) = 1) then
    begin
      M = DIVIDA_REDONDEO(M * bm, 1000000000);
      E = E + be;
      if (M < 100000000) then
      begin
        M = M * 10;
        E = E - 1;
      end
    end
    bm = DIVIDA_REDONDEO(bm * bm, 1000000000);
    be = be + be;
    if (bm < 100000000) then
    begin
      bm = bm * 10;
      be = be - 1;
    end
    N = N / 2;
  end
  suspend;
end^

-- The fixed-percentage rate in ten-thousandths: the smallest q with (1 - q)^years <= salvage
-- / cost, years = MESES / 12, compared as (1 - q)^MESES <= (salvage / cost)^12, by bisection.
create or alter procedure TASA_PORCENTAJE_FIJO (COSTO bigint, RESCATE bigint, MESES integer) returns (TASA integer) as
  declare variable om bigint;
  declare variable oe integer;
  declare variable pm bigint;
  declare variable pe integer;
  declare variable bajo integer;
  declare variable alto integer;
  declare variable medio integer;
begin
  select M, E from POTENCIA_NORMALIZADA(DIVIDA_REDONDEO(:RESCATE * 1000000, :COSTO) * 1000, 12) into :om, :oe;
  bajo = 1;
  alto = 9999;
  while (bajo < alto) do
  begin
    medio = (bajo + alto) / 2;
    select M, E from POTENCIA_NORMALIZADA(1000000000 - :medio * 100000, :MESES) into :pm, :pe;
    if (pe < oe or (pe = oe and pm <= om)) then
      alto = medio;
    else
      bajo = medio + 1;
  end
  TASA = bajo;
  suspend;
end^

-- The charge of an asset in a book ('C' statutory, 'N' NIIF) for the months of life DESDE to
-- HASTA (1 = the month it entered), with UNIDADES produced (method 2), at the run's date.
create or alter procedure CALCULE_DEPRECIACION (LIBRO char(1), CODIGO varchar(15), FECHA char(8), METODO smallint,
                                                DESDE integer, HASTA integer, UNIDADES integer)
returns (CARGO numeric(18,2), ANOVIDA integer, ANUAL numeric(18,2), TASA numeric(9,4)) as
  declare variable vida integer;
  declare variable rescate bigint;  -- cents; what the asset ends at in this book
  declare variable libros bigint;   -- book value at the date, cents
  declare variable costo bigint;
  declare variable resta bigint;    -- what is left to depreciate
  declare variable cargo_c bigint = 0;
  declare variable total_unidades bigint;
  declare variable usadas bigint;
  declare variable anos integer;
  declare variable j integer;
  declare variable j_hasta integer;
  declare variable meses_j integer;
  declare variable p1 integer;
  declare variable p2 integer;
  declare variable anual_c bigint;
  declare variable peso bigint;
  declare variable tasa_q integer;
  declare variable salvamento bigint;
  declare variable resta_j bigint;
  declare variable lineal bigint;
  declare variable valor numeric(18,2);
  declare variable cta_activo varchar(20);
  declare variable cta_dep varchar(20);
  declare variable cta_deterioro varchar(20);
begin
  CARGO = 0;
  ANOVIDA = null;
  ANUAL = null;
  TASA = null;
  select iif(:LIBRO = 'N', ACFJ_DEPNIIF, ACFJ_MESDEP), iif(:LIBRO = 'N', cast(coalesce(ACFJ_RESCATE, 0) * 100 as bigint), 0),
         cast(coalesce(ACFJ_RESCATE, 0) * 100 as bigint), cast(coalesce(ACFJ_UNITOT, 0) * 100 as bigint),
         iif(:LIBRO = 'N', ACFJ_CTANIIF, ACFJ_CTACONTA), iif(:LIBRO = 'N', ACFJ_CTANIIFC, ACFJ_CTADEPC), ACFJ_CTADETERC
  from ACTIVOS_FIJOS where ACFJ_COD = :CODIGO
  into :vida, :rescate, :salvamento, :total_unidades, :cta_activo, :cta_dep, :cta_deterioro;
  -- ACTIVO_VALOR_LIBRO's figures, each account read once: the cost is the asset account; the
  -- book value adds the accumulated depreciation and, in NIIF, the accumulated impairment.
  select SALDO from SALDO_ACTIVO_CUENTA(:LIBRO, :cta_activo, :CODIGO, :FECHA) into :valor;
  costo = cast(valor * 100 as bigint);
  if (costo <= 0) then
    exception E_ACTIVO_SIN_COSTO using (CODIGO, LIBRO);
  libros = costo;
  if (cta_dep is distinct from cta_activo) then
  begin
    select SALDO from SALDO_ACTIVO_CUENTA(:LIBRO, :cta_dep, :CODIGO, :FECHA) into :valor;
    libros = libros + cast(valor * 100 as bigint);
  end
  if (LIBRO = 'N' and cta_deterioro is distinct from cta_activo and cta_deterioro is distinct from cta_dep) then
  begin
    select SALDO from SALDO_ACTIVO_CUENTA(:LIBRO, :cta_deterioro, :CODIGO, :FECHA) into :valor;
    libros = libros + cast(valor * 100 as bigint);
  end
  resta = libros - rescate;

  if (METODO = 2) then
  begin
    if (total_unidades <= 0) then
      exception E_ACTIVO_SIN_UNIDADES_TOTALES using (CODIGO);
    select coalesce(sum(DEDE_UNIDADES), 0) * 100 from DEPRECIACION_DETALLE
    where ACFJ_COD = :CODIGO and DEDE_LIBRO = :LIBRO into :usadas;
    if (resta > 0 and UNIDADES > 0) then
    begin
      if (UNIDADES * 100 >= total_unidades - usadas) then
        cargo_c = resta;
      else
        cargo_c = DIVIDA_REDONDEO(resta * UNIDADES * 100, total_unidades - usadas);
    end
  end
  else
  begin
    if (coalesce(vida, 0) <= 0) then
      exception E_ACTIVO_SIN_VIDA using (CODIGO, LIBRO);
    if (HASTA > vida) then
      HASTA = vida;
    if (DESDE > HASTA or resta <= 0) then
    begin
      suspend;
      exit;
    end
    if (METODO = 1 or METODO is null) then
    begin
      -- What is left over the months of life left.
      if (HASTA = vida) then
        cargo_c = resta;
      else
        cargo_c = DIVIDA_REDONDEO(resta * (HASTA - DESDE + 1), vida - DESDE + 1);
    end
    else
    begin
      anos = (vida + 11) / 12;
      if (METODO = 5) then
      begin
        if (salvamento <= 0 or salvamento >= costo) then
          exception E_ACTIVO_SIN_RESCATE using (CODIGO);
        select TASA from TASA_PORCENTAJE_FIJO(:costo, :salvamento, :vida) into :tasa_q;
        TASA = tasa_q / 10000.0000;
      end
      j = (DESDE - 1) / 12 + 1;
      j_hasta = (HASTA - 1) / 12 + 1;
      while (j <= j_hasta) do
      begin
        meses_j = minvalue(12, vida - 12 * (j - 1));
        p1 = iif(DESDE > 12 * (j - 1), DESDE - 12 * (j - 1), 1);
        p2 = iif(HASTA < 12 * j, HASTA - 12 * (j - 1), meses_j);
        anual_c = null;
        -- A year's amount is set at its first charge and kept by the run's detail.
        select first 1 cast(d.DEDE_ANUAL * 100 as bigint) from DEPRECIACION_DETALLE d
        join DEPRECIACION r on r.DEPR_ID = d.DEPR_ID
        where d.ACFJ_COD = :CODIGO and d.DEDE_LIBRO = :LIBRO and d.DEDE_ANOVIDA = :j
        order by r.DEPR_FECHA desc, r.DEPR_ID desc
        into :anual_c;
        if (anual_c is null) then
        begin
          resta_j = resta - cargo_c;
          if (j = anos) then
            anual_c = resta_j;
          else if (METODO = 3) then
          begin
            -- Sum of the years' digits: weight of this year over the weights of the years left.
            peso = anos - j + 1;
            anual_c = DIVIDA_REDONDEO(resta_j * peso * 2, peso * (peso + 1));
          end
          else if (METODO = 4) then
          begin
            -- Double declining: 2 / years on the book value for the year's months, never
            -- below what straight line would charge over the life left.
            anual_c = DIVIDA_REDONDEO((libros - cargo_c) * 2 * meses_j, vida);
            lineal = DIVIDA_REDONDEO(resta_j * meses_j, vida - 12 * (j - 1));
            if (lineal > anual_c) then
              anual_c = lineal;
          end
          else
            anual_c = DIVIDA_REDONDEO((libros - cargo_c) * tasa_q * meses_j, 120000);
          if (anual_c > resta_j) then
            anual_c = resta_j;
          if (anual_c < 0) then
            anual_c = 0;
        end
        -- The year's amount spread evenly: what is due by month p2 less what was due by p1 - 1.
        cargo_c = cargo_c + DIVIDA_REDONDEO(anual_c * p2, meses_j) - DIVIDA_REDONDEO(anual_c * (p1 - 1), meses_j);
        ANOVIDA = j;
        ANUAL = anual_c / 100.00;
        j = j + 1;
      end
      if (HASTA = vida) then
        cargo_c = resta;
    end
  end
  if (cargo_c > resta) then
    cargo_c = resta;
  if (cargo_c < 0) then
    cargo_c = 0;
  CARGO = cargo_c / 100.00;
  suspend;
end^

-- The lines of one asset's charge in one book: a debit per cost-centre share (rounded, the
-- last takes the remainder) and the credit, every line naming the asset.
create or alter procedure LINEAS_DEPRECIACION (LIBRO char(1), CODIGO varchar(15), CARGO numeric(18,2),
                                               CONCEPTO varchar(60)) as
  declare variable debito varchar(20);
  declare variable credito varchar(20);
  declare variable exige_d char(1);
  declare variable exige_c char(1);
  declare variable proyecto varchar(4);
  declare variable centro varchar(4);
  declare variable porc numeric(15,4);
  declare variable parte bigint;
  declare variable resto bigint;
  declare variable total bigint;
  declare variable faltan integer;
begin
  select iif(:LIBRO = 'N', ACFJ_CTANIIFD, ACFJ_CTADEPD), iif(:LIBRO = 'N', ACFJ_CTANIIFC, ACFJ_CTADEPC)
  from ACTIVOS_FIJOS where ACFJ_COD = :CODIGO into :debito, :credito;
  if (debito is null or credito is null) then
    exception E_ACTIVO_SIN_CUENTAS_DEP using (CODIGO, LIBRO);
  if (LIBRO = 'N') then
  begin
    select CUEN_CENTRO from CUENTAS_NIIF where CUEN_COD = :debito into :exige_d;
    select CUEN_CENTRO from CUENTAS_NIIF where CUEN_COD = :credito into :exige_c;
  end
  else
  begin
    select CUEN_CENTRO from CUENTAS where CUEN_COD = :debito into :exige_d;
    select CUEN_CENTRO from CUENTAS where CUEN_COD = :credito into :exige_c;
  end
  total = cast(CARGO * 100 as bigint);
  select count(*) from ACTIVOS_CENTROS where ACFJ_COD = :CODIGO into :faltan;
  if (faltan = 0) then
  begin
    if (exige_d = 'S') then
      exception E_ACTIVO_SIN_CENTRO using (CODIGO, debito);
    if (exige_c = 'S') then
      exception E_ACTIVO_SIN_CENTRO using (CODIGO, credito);
    execute procedure AGREGUE_LINEA_SOLICITUD(:LIBRO, :debito, :CONCEPTO, :CARGO, 0, null, null, null, :CODIGO);
    execute procedure AGREGUE_LINEA_SOLICITUD(:LIBRO, :credito, :CONCEPTO, 0, :CARGO, null, null, null, :CODIGO);
    exit;
  end
  resto = total;
  for select ACCE_PROY, ACCE_CENTRO, ACCE_PORC from ACTIVOS_CENTROS where ACFJ_COD = :CODIGO order by ACCE_ITEM
      into :proyecto, :centro, :porc do
  begin
    faltan = faltan - 1;
    if (faltan = 0) then
      parte = resto;
    else
      parte = DIVIDA_REDONDEO(total * cast(porc * 10000 as bigint), 1000000);
    if (parte > resto) then
      parte = resto;
    resto = resto - parte;
    execute procedure AGREGUE_LINEA_SOLICITUD(:LIBRO, :debito, :CONCEPTO, parte / 100.00, 0, null, :proyecto, :centro, :CODIGO);
    if (exige_c = 'S') then
      execute procedure AGREGUE_LINEA_SOLICITUD(:LIBRO, :credito, :CONCEPTO, 0, parte / 100.00, null, :proyecto, :centro, :CODIGO);
  end
  if (exige_c <> 'S') then
    execute procedure AGREGUE_LINEA_SOLICITUD(:LIBRO, :credito, :CONCEPTO, 0, :CARGO, null, null, null, :CODIGO);
end^

-- A run: every active, depreciable asset entered by the run's date (one entered later in the
-- month is caught up by the next run), in each book of the scope, from the month after the book's previous run (or the run's month when the book never
-- ran, the opening balances carrying what came before) up to the run's month.
create or alter procedure DEPRECIE (ID integer) as
  declare variable fecha char(8);
  declare variable alcance char(1);
  declare variable tipo varchar(3);
  declare variable prefijo varchar(4);
  declare variable numero varchar(8);
  declare variable concepto varchar(60);
  declare variable referencia varchar(10);
  declare variable mes integer;
  declare variable libro char(1);
  declare variable anterior integer;
  declare variable codigo varchar(15);
  declare variable ingreso date;
  declare variable metodo smallint;
  declare variable entrada integer;
  declare variable desde integer;
  declare variable hasta integer;
  declare variable unidades integer;
  declare variable dadas integer;
  declare variable cargadas integer;
  declare variable dado_mes integer;
  declare variable cargo numeric(18,2);
  declare variable anovida integer;
  declare variable anual numeric(18,2);
  declare variable tasa numeric(9,4);
  declare variable consec integer;
  declare variable mes_ym integer;
begin
  select DEPR_FECHA, DEPR_NIIF, TICO_COD, PRCO_PREF, ENCO_NUMERO, DEPR_CONC, DEPR_REFER
  from DEPRECIACION where DEPR_ID = :ID and DEPR_TIPO = 'D'
  into :fecha, :alcance, :tipo, :prefijo, :numero, :concepto, :referencia;
  if (row_count = 0) then
    exit;
  mes = MES_ABSOLUTO(fecha);
  mes_ym = cast(substring(fecha from 1 for 6) as integer);
  concepto = coalesce(nullif(trim(concepto), ''), 'Depreciación ' || substring(fecha from 1 for 6));
  delete from LINEAS_SOLICITUD;
  for select l from (select 'C' as l from RDB$DATABASE where :alcance in ('C', 'A')
                     union all select 'N' from RDB$DATABASE where :alcance in ('N', 'A'))
      into :libro do
  begin
    anterior = null;
    select max(DELB_MES) from DEPRECIACION_LIBROS where DELB_LIBRO = :libro and DEPR_ID <> :ID into :anterior;
    if (anterior is not null) then
      anterior = (anterior / 100) * 12 + mod(anterior, 100) - 1;
    for select a.ACFJ_COD, a.ACFJ_FECING, iif(a.ACFJ_UNIDADES = 'S', 2, coalesce(g.ACGR_TIPODEP, 1))
        from ACTIVOS_FIJOS a left join ACTIVOS_GRUPOS g on g.ACGR_ID = a.ACGR_ID
        where a.ACFJ_ACTIVO = 'S' and a.ACFJ_DEP = 'S'
          and (a.ACFJ_FECING is null or a.ACFJ_FECING <= cast(substring(:fecha from 1 for 4) || '-' || substring(:fecha from 5 for 2) || '-' || substring(:fecha from 7 for 2) as date))
        order by a.ACFJ_COD
        into :codigo, :ingreso, :metodo do
    begin
      if (ingreso is null) then
        exception E_ACTIVO_SIN_FECHA using (codigo);
      entrada = extract(year from ingreso) * 12 + extract(month from ingreso) - 1;
      desde = maxvalue(entrada, coalesce(anterior + 1, mes)) - entrada + 1;
      hasta = mes - entrada + 1;
      unidades = 0;
      if (metodo = 2) then
      begin
        -- Units given up to this month, less those this book already charged.
        select coalesce(sum(DEPU_UNIDADES), 0) from DEPRECIACION_UNIDADES
        where ACFJ_COD = :codigo and DEPU_MES <= :mes_ym into :dadas;
        select coalesce(sum(DEDE_UNIDADES), 0) from DEPRECIACION_DETALLE
        where ACFJ_COD = :codigo and DEDE_LIBRO = :libro into :cargadas;
        dado_mes = null;
        select DEPU_UNIDADES from DEPRECIACION_UNIDADES where ACFJ_COD = :codigo and DEPU_MES = :mes_ym into :dado_mes;
        if (dado_mes is null and exists (select 1 from ACTIVOS_FIJOS where ACFJ_COD = :codigo
                                         and coalesce(ACFJ_UNITOT, 0) > (select coalesce(sum(DEPU_UNIDADES), 0)
                                                                         from DEPRECIACION_UNIDADES where ACFJ_COD = :codigo))) then
          exception E_ACTIVO_FALTAN_UNIDADES using (codigo);
        unidades = maxvalue(dadas - cargadas, 0);
      end
      select CARGO, ANOVIDA, ANUAL, TASA from CALCULE_DEPRECIACION(:libro, :codigo, :fecha, :metodo, :desde, :hasta, :unidades)
      into :cargo, :anovida, :anual, :tasa;
      insert into DEPRECIACION_DETALLE (DEPR_ID, DEDE_LIBRO, ACFJ_COD, DEDE_METODO, DEDE_MESDESDE, DEDE_MESHASTA,
                                        DEDE_UNIDADES, DEDE_ANOVIDA, DEDE_ANUAL, DEDE_TASA, DEDE_VALOR)
      values (:ID, :libro, :codigo, :metodo, :desde, :hasta, :unidades, :anovida, :anual, :tasa, :cargo);
      if (cargo > 0) then
        execute procedure LINEAS_DEPRECIACION(:libro, :codigo, :cargo, :concepto);
    end
  end
  consec = null;
  if (exists (select 1 from LINEAS_SOLICITUD)) then
  begin
    execute procedure GENERE_COMPROBANTE_SOLICITUD(1730, :ID, :tipo, :prefijo, :numero, :fecha, :concepto, null)
      returning_values :consec;
    update COMPROBANTE_ENCABEZADO set ENCO_REFER = left(nullif(trim(:referencia), ''), 8) where ENCO_CONSEC = :consec;
    select ENCO_NUMERO from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :consec into :numero;
  end
  rdb$set_context('USER_TRANSACTION', 'DEPRECIACION_CALCULA', ID);
  update DEPRECIACION set ENCO_CONSEC = :consec, ENCO_NUMERO = :numero where DEPR_ID = :ID;
  rdb$set_context('USER_TRANSACTION', 'DEPRECIACION_CALCULA', null);
end^

set term ; ^
