-- The range ledgers of one book: by account, by third party, by cost centre. Their public names
-- (one per book) are in 066.

set term ^ ;

-- The accounts of a range a ledger goes through, in code order: those with a stored balance up to
-- the range's last period or an opening balance (an account with neither has nothing to show).
create or alter procedure CUENTAS_AUXILIAR (LIBRO char(1), CTAINI varchar(20), CTAFIN varchar(20), ANO smallint,
                                           PERIODO smallint)
returns (CUEN_COD varchar(20)) as
begin
  CTAINI = trim(coalesce(CTAINI, ''));
  CTAFIN = trim(coalesce(CTAFIN, ''));
  for select CUEN_COD from (
        select CUEN_COD from SALDOS_MES_CUENTA
        where SMCU_LIBRO = :LIBRO and CUEN_COD >= :CTAINI and (CUEN_COD <= :CTAFIN or CUEN_COD starting with :CTAFIN)
          and (SMCU_ANO < :ANO or (SMCU_ANO = :ANO and SMCU_PERIODO <= :PERIODO))
        union
        select CUEN_COD from SALDOS_INICIALES
        where :LIBRO = 'C' and CUEN_COD >= :CTAINI and (CUEN_COD <= :CTAFIN or CUEN_COD starting with :CTAFIN)
        union
        select CUEN_COD from SALDOS_INICIALES_NIIF
        where :LIBRO = 'N' and CUEN_COD >= :CTAINI and (CUEN_COD <= :CTAFIN or CUEN_COD starting with :CTAFIN))
      order by 1
      into :CUEN_COD do
    suspend;
end^

-- The project-centre pairs of an account (and of a third party, when given; '' for lines without
-- one) inside the ranges, with a stored balance up to the period or an opening balance.
create or alter procedure CENTROS_AUXILIAR (LIBRO char(1), CUENTA varchar(20), NIT varchar(20), ANO smallint,
                                           PERIODO smallint, PROYINI varchar(4), PROYFIN varchar(4),
                                           CENTINI varchar(4), CENTFIN varchar(4))
returns (PROY_COD varchar(4), CENT_COD varchar(4)) as
  declare variable todo_proy char(1);
  declare variable todo_cent char(1);
begin
  todo_proy = RANGO_COMPLETO(PROYINI, PROYFIN);
  todo_cent = RANGO_COMPLETO(CENTINI, CENTFIN);
  for select PROY_COD, CENT_COD from (
        select PROY_COD, CENT_COD from SALDOS_MES_CENTRO
        where SMCE_LIBRO = :LIBRO and CUEN_COD = :CUENTA and (:NIT is null or TERC_NIT = :NIT)
          and (SMCE_ANO < :ANO or (SMCE_ANO = :ANO and SMCE_PERIODO <= :PERIODO))
        union
        select PROY_COD, CENT_COD from SALDOS_INICIALES
        where :LIBRO = 'C' and CUEN_COD = :CUENTA and PROY_COD is not null and CENT_COD is not null
          and (:NIT is null or coalesce(TERC_NIT, '') = :NIT)
        union
        select PROY_COD, CENT_COD from SALDOS_INICIALES_NIIF
        where :LIBRO = 'N' and CUEN_COD = :CUENTA and PROY_COD is not null and CENT_COD is not null
          and (:NIT is null or coalesce(TERC_NIT, '') = :NIT))
      where (:todo_proy = 'S' or EN_RANGO(PROY_COD, :PROYINI, :PROYFIN) = 'S')
        and (:todo_cent = 'S' or EN_RANGO(CENT_COD, :CENTINI, :CENTFIN) = 'S')
      order by 1, 2
      into :PROY_COD, :CENT_COD do
    suspend;
end^

-- Ledger by account of one book. Rows in the report's order (account, date, prefix, number), each
-- account's months read and sorted one at a time, so the first rows leave at once. INICIAL = SALDO:
-- the account's opening (within the project and centre ranges when they filter); SALDOCEN: the
-- opening of the row's block by centre (its own centre, or the account's lines without a centre),
-- for the ledger grouped by centres. SINMOV = 'S' adds one row without a line for an account with
-- an opening and no line in the range.
create or alter procedure AUXILIAR_CUENTA_LIBRO (LIBRO char(1), CTAINI varchar(20), CTAFIN varchar(20),
                                                FECINI char(8), FECFIN char(8), PROYINI varchar(4),
                                                PROYFIN varchar(4), CENTINI varchar(4), CENTFIN varchar(4),
                                                SINMOV char(1))
returns (ID integer, CUENTA varchar(20), NOMCUENTA varchar(120), TIPOCOMP char(3), PREFIJO varchar(4),
         NUMERO varchar(8), FECHA char(8), CONCEPTO varchar(60), NIT varchar(20), DV char(1), TIPOID char(1),
         NOMTERCERO varchar(60), CIUDAD varchar(60), REF varchar(8), CATEGORIA varchar(4), NOMCATEG varchar(60),
         BASE numeric(15,2), PORC numeric(15,4), DEBITO numeric(15,2), CREDITO numeric(15,2), PROYECTO varchar(4),
         CENTRO varchar(4), TIPOREF integer, IDREF integer, SALDO numeric(18,2), INICIAL numeric(18,2),
         MANDANTE varchar(20), NOMMANDANTE varchar(60), SALDOCEN numeric(18,2)) as
  declare variable todo_proy char(1);
  declare variable todo_cent char(1);
  declare variable ano_ini smallint;
  declare variable per_ini smallint;
  declare variable ano_fin smallint;
  declare variable per_fin smallint;
  declare variable a smallint;
  declare variable p smallint;
  declare variable d1 char(8);
  declare variable d2 char(8);
  declare variable lineas integer;
  declare variable centros numeric(18,2);
  declare variable s numeric(18,2);
  declare variable pr varchar(4);
  declare variable ce varchar(4);
begin
  execute procedure APLIQUE_SALDOS_PENDIENTES;
  if (coalesce(FECINI, '') not similar to '[0-9]{8}') then
    FECINI = '00000100';
  if (coalesce(FECFIN, '') not similar to '[0-9]{8}') then
    FECFIN = '99991231';
  ano_ini = substring(FECINI from 1 for 4);
  per_ini = substring(FECINI from 5 for 2);
  ano_fin = substring(FECFIN from 1 for 4);
  per_fin = substring(FECFIN from 5 for 2);
  todo_proy = RANGO_COMPLETO(PROYINI, PROYFIN);
  todo_cent = RANGO_COMPLETO(CENTINI, CENTFIN);
  for select CUEN_COD from CUENTAS_AUXILIAR(:LIBRO, :CTAINI, :CTAFIN, :ano_fin, :per_fin) into :CUENTA do
  begin
    NOMCUENTA = null;
    if (LIBRO = 'N') then
      select CUEN_NOM from CUENTAS_NIIF where CUEN_COD = :CUENTA into :NOMCUENTA;
    else
      select CUEN_NOM from CUENTAS where CUEN_COD = :CUENTA into :NOMCUENTA;
    -- The account's opening, and its lines' without a centre (the account's less all its
    -- centres'); a centre's own opening is read when its first line comes. A range that filters
    -- adds up the openings of its centres.
    delete from AUXILIAR_BLOQUES;
    if (todo_proy = 'S' and todo_cent = 'S') then
    begin
      select SALDO from SALDO_A_FECHA(:LIBRO, :CUENTA, null, null, null, :FECINI, 'N') into :INICIAL;
      select SALDO from SALDO_A_FECHA(:LIBRO, :CUENTA, null, '*', '*', :FECINI, 'N') into :centros;
      insert into AUXILIAR_BLOQUES (TERC_NIT, PROY_COD, CENT_COD, SALDO) values ('', '', '', :INICIAL - :centros);
    end
    else
    begin
      INICIAL = 0;
      for select PROY_COD, CENT_COD
          from CENTROS_AUXILIAR(:LIBRO, :CUENTA, null, :ano_fin, :per_fin, :PROYINI, :PROYFIN, :CENTINI, :CENTFIN)
          into :pr, :ce do
      begin
        select SALDO from SALDO_A_FECHA(:LIBRO, :CUENTA, null, :pr, :ce, :FECINI, 'N') into :s;
        insert into AUXILIAR_BLOQUES (TERC_NIT, PROY_COD, CENT_COD, SALDO) values ('', :pr, :ce, :s);
        INICIAL = INICIAL + s;
      end
    end
    SALDO = INICIAL;
    lineas = 0;
    for select distinct SMCU_ANO, SMCU_PERIODO from SALDOS_MES_CUENTA
        where SMCU_LIBRO = :LIBRO and CUEN_COD = :CUENTA and SMCU_ANO + 0 between :ano_ini and :ano_fin
        order by 1, 2
        into :a, :p do
    begin
      if ((a > ano_ini or p >= per_ini) and (a < ano_fin or p <= per_fin)) then
      begin
        d1 = lpad(a, 4, '0') || lpad(p, 2, '0') || '00';
        d2 = lpad(a, 4, '0') || lpad(p, 2, '0') || '99';
        if (d1 < FECINI) then
          d1 = FECINI;
        if (d2 > FECFIN) then
          d2 = FECFIN;
        for select ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, FECHA, CONCEPTO, TERC_NIT, DV, TIPOID, NOMTERCERO,
                   CIUDAD, REF, CONC_COD, NOMCATEG, BASE, PORC, DEBITO, CREDITO, PROY_COD, CENT_COD, TIPOREF, IDREF,
                   MANDANTE, NOMMANDANTE
            from LINEAS_LIBRO(:LIBRO, :CUENTA, null, null, null, null, :d1, :d2)
            where (:todo_proy = 'S' or EN_RANGO(PROY_COD, :PROYINI, :PROYFIN) = 'S')
              and (:todo_cent = 'S' or EN_RANGO(CENT_COD, :CENTINI, :CENTFIN) = 'S')
            order by FECHA, PRCO_PREF, ENCO_NUMERO, ENCO_CONSEC, CODE_ITEM
            into :ID, :TIPOCOMP, :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :DV, :TIPOID, :NOMTERCERO, :CIUDAD, :REF,
                 :CATEGORIA, :NOMCATEG, :BASE, :PORC, :DEBITO, :CREDITO, :PROYECTO, :CENTRO, :TIPOREF, :IDREF,
                 :MANDANTE, :NOMMANDANTE do
        begin
          lineas = lineas + 1;
          SALDOCEN = null;
          select SALDO from AUXILIAR_BLOQUES
          where TERC_NIT = '' and PROY_COD = coalesce(:PROYECTO, '') and CENT_COD = coalesce(:CENTRO, '')
          into :SALDOCEN;
          if (row_count = 0 and PROYECTO is not null and CENTRO is not null) then
          begin
            select SALDO from SALDO_A_FECHA(:LIBRO, :CUENTA, null, :PROYECTO, :CENTRO, :FECINI, 'N') into :SALDOCEN;
            insert into AUXILIAR_BLOQUES (TERC_NIT, PROY_COD, CENT_COD, SALDO) values ('', :PROYECTO, :CENTRO, :SALDOCEN);
          end
          suspend;
        end
      end
    end
    if (lineas = 0 and SINMOV = 'S' and INICIAL <> 0) then
    begin
      ID = null; TIPOCOMP = null; PREFIJO = null; NUMERO = null; FECHA = null; CONCEPTO = null; NIT = null;
      DV = null; TIPOID = null; NOMTERCERO = null; CIUDAD = null; REF = null; CATEGORIA = null; NOMCATEG = null;
      BASE = 0; PORC = 0; DEBITO = 0; CREDITO = 0; PROYECTO = null; CENTRO = null; TIPOREF = null; IDREF = null;
      MANDANTE = null; NOMMANDANTE = null; SALDOCEN = INICIAL;
      suspend;
    end
  end
end^

-- Ledger by account and third party of one book, in the order account, third party, date,
-- prefix, number. Only lines with a third party. SALDO: the (account, third party) opening and
-- SALDOFIN its closing, within the project and centre ranges when they filter; SALDOCTA and
-- SALDOCTAF the whole account's opening and closing; SALDOCEN the opening of the row's block by
-- centre (account, third party, project and centre, or its lines without a centre). CUENTANIT is
-- the account padded to 20 characters and the third party: the group's key, never ambiguous.
create or alter procedure AUXILIAR_TERCERO_LIBRO (LIBRO char(1), CTAINI varchar(20), CTAFIN varchar(20),
                                                 NITINI varchar(20), NITFIN varchar(20), FECINI char(8),
                                                 FECFIN char(8), PROYINI varchar(4), PROYFIN varchar(4),
                                                 CENTINI varchar(4), CENTFIN varchar(4), SINMOV char(1))
returns (ID integer, CUENTA varchar(20), NOMCUENTA varchar(120), TIPOCOMP char(3), PREFIJO varchar(4),
         NUMERO varchar(8), FECHA char(8), CONCEPTO varchar(60), NIT varchar(20), DV char(1), TIPOID char(1),
         NOMTERCERO varchar(60), CIUDAD varchar(60), REF varchar(8), CATEGORIA varchar(4), NOMCATEG varchar(60),
         BASE numeric(15,2), PORC numeric(15,4), DEBITO numeric(15,2), CREDITO numeric(15,2), PROYECTO varchar(4),
         CENTRO varchar(4), TIPOREF integer, IDREF integer, SALDO numeric(18,2), MANDANTE varchar(20),
         NOMMANDANTE varchar(60), CUENTANIT varchar(40), SALDOFIN numeric(18,2), SALDOCTA numeric(18,2),
         SALDOCTAF numeric(18,2), SALDOCEN numeric(18,2)) as
  declare variable todo_proy char(1);
  declare variable todo_cent char(1);
  declare variable ano_ini smallint;
  declare variable per_ini smallint;
  declare variable ano_fin smallint;
  declare variable per_fin smallint;
  declare variable a smallint;
  declare variable p smallint;
  declare variable d1 char(8);
  declare variable d2 char(8);
  declare variable lineas integer;
  declare variable centros numeric(18,2);
  declare variable s numeric(18,2);
  declare variable f numeric(18,2);
  declare variable pr varchar(4);
  declare variable ce varchar(4);
  declare variable tercero varchar(20);
  declare variable dv_t char(1);
  declare variable tipoid_t char(1);
  declare variable nom_t varchar(60);
  declare variable ciudad_t varchar(60);
begin
  execute procedure APLIQUE_SALDOS_PENDIENTES;
  if (coalesce(FECINI, '') not similar to '[0-9]{8}') then
    FECINI = '00000100';
  if (coalesce(FECFIN, '') not similar to '[0-9]{8}') then
    FECFIN = '99991231';
  NITINI = trim(coalesce(NITINI, ''));
  NITFIN = trim(coalesce(NITFIN, ''));
  ano_ini = substring(FECINI from 1 for 4);
  per_ini = substring(FECINI from 5 for 2);
  ano_fin = substring(FECFIN from 1 for 4);
  per_fin = substring(FECFIN from 5 for 2);
  todo_proy = RANGO_COMPLETO(PROYINI, PROYFIN);
  todo_cent = RANGO_COMPLETO(CENTINI, CENTFIN);
  for select CUEN_COD from CUENTAS_AUXILIAR(:LIBRO, :CTAINI, :CTAFIN, :ano_fin, :per_fin) into :CUENTA do
  begin
    NOMCUENTA = null;
    if (LIBRO = 'N') then
      select CUEN_NOM from CUENTAS_NIIF where CUEN_COD = :CUENTA into :NOMCUENTA;
    else
      select CUEN_NOM from CUENTAS where CUEN_COD = :CUENTA into :NOMCUENTA;
    select SALDO from SALDO_A_FECHA(:LIBRO, :CUENTA, null, null, null, :FECINI, 'N') into :SALDOCTA;
    select SALDO from SALDO_A_FECHA(:LIBRO, :CUENTA, null, null, null, :FECFIN, 'S') into :SALDOCTAF;
    for select NIT from (
          select TERC_NIT NIT from SALDOS_MES_TERCERO
          where SMTE_LIBRO = :LIBRO and CUEN_COD = :CUENTA and TERC_NIT >= :NITINI
            and (TERC_NIT <= :NITFIN or TERC_NIT starting with :NITFIN)
            and (SMTE_ANO < :ano_fin or (SMTE_ANO = :ano_fin and SMTE_PERIODO <= :per_fin))
          union
          select TERC_NIT from SALDOS_INICIALES
          where :LIBRO = 'C' and CUEN_COD = :CUENTA and TERC_NIT >= :NITINI
            and (TERC_NIT <= :NITFIN or TERC_NIT starting with :NITFIN)
          union
          select TERC_NIT from SALDOS_INICIALES_NIIF
          where :LIBRO = 'N' and CUEN_COD = :CUENTA and TERC_NIT >= :NITINI
            and (TERC_NIT <= :NITFIN or TERC_NIT starting with :NITFIN))
        where NIT <> ''
        order by 1
        into :tercero do
    begin
      CUENTANIT = rpad(CUENTA, 20) || tercero;
      -- As in the ledger by account: the third party's opening and its lines' without a
      -- centre, a centre's own opening read when its first line comes.
      delete from AUXILIAR_BLOQUES;
      if (todo_proy = 'S' and todo_cent = 'S') then
      begin
        select SALDO from SALDO_A_FECHA(:LIBRO, :CUENTA, :tercero, null, null, :FECINI, 'N') into :SALDO;
        select SALDO from SALDO_A_FECHA(:LIBRO, :CUENTA, :tercero, null, null, :FECFIN, 'S') into :SALDOFIN;
        select SALDO from SALDO_A_FECHA(:LIBRO, :CUENTA, :tercero, '*', '*', :FECINI, 'N') into :centros;
        insert into AUXILIAR_BLOQUES (TERC_NIT, PROY_COD, CENT_COD, SALDO) values (:tercero, '', '', :SALDO - :centros);
      end
      else
      begin
        SALDO = 0;
        SALDOFIN = 0;
        for select PROY_COD, CENT_COD
            from CENTROS_AUXILIAR(:LIBRO, :CUENTA, :tercero, :ano_fin, :per_fin, :PROYINI, :PROYFIN, :CENTINI,
                                  :CENTFIN)
            into :pr, :ce do
        begin
          select SALDO from SALDO_A_FECHA(:LIBRO, :CUENTA, :tercero, :pr, :ce, :FECINI, 'N') into :s;
          select SALDO from SALDO_A_FECHA(:LIBRO, :CUENTA, :tercero, :pr, :ce, :FECFIN, 'S') into :f;
          insert into AUXILIAR_BLOQUES (TERC_NIT, PROY_COD, CENT_COD, SALDO) values (:tercero, :pr, :ce, :s);
          SALDO = SALDO + s;
          SALDOFIN = SALDOFIN + f;
        end
      end
      lineas = 0;
      for select distinct SMTE_ANO, SMTE_PERIODO from SALDOS_MES_TERCERO
          where SMTE_LIBRO = :LIBRO and CUEN_COD = :CUENTA and TERC_NIT = :tercero
            and SMTE_ANO + 0 between :ano_ini and :ano_fin
          order by 1, 2
          into :a, :p do
      begin
        if ((a > ano_ini or p >= per_ini) and (a < ano_fin or p <= per_fin)) then
        begin
          d1 = lpad(a, 4, '0') || lpad(p, 2, '0') || '00';
          d2 = lpad(a, 4, '0') || lpad(p, 2, '0') || '99';
          if (d1 < FECINI) then
            d1 = FECINI;
          if (d2 > FECFIN) then
            d2 = FECFIN;
          for select ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, FECHA, CONCEPTO, TERC_NIT, DV, TIPOID,
                     NOMTERCERO, CIUDAD, REF, CONC_COD, NOMCATEG, BASE, PORC, DEBITO, CREDITO, PROY_COD, CENT_COD,
                     TIPOREF, IDREF, MANDANTE, NOMMANDANTE
              from LINEAS_LIBRO(:LIBRO, :CUENTA, :tercero, null, null, null, :d1, :d2)
              where (:todo_proy = 'S' or EN_RANGO(PROY_COD, :PROYINI, :PROYFIN) = 'S')
                and (:todo_cent = 'S' or EN_RANGO(CENT_COD, :CENTINI, :CENTFIN) = 'S')
              order by FECHA, PRCO_PREF, ENCO_NUMERO, ENCO_CONSEC, CODE_ITEM
              into :ID, :TIPOCOMP, :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :DV, :TIPOID, :NOMTERCERO, :CIUDAD,
                   :REF, :CATEGORIA, :NOMCATEG, :BASE, :PORC, :DEBITO, :CREDITO, :PROYECTO, :CENTRO, :TIPOREF,
                   :IDREF, :MANDANTE, :NOMMANDANTE do
          begin
            lineas = lineas + 1;
            SALDOCEN = null;
            select SALDO from AUXILIAR_BLOQUES
            where TERC_NIT = :tercero and PROY_COD = coalesce(:PROYECTO, '') and CENT_COD = coalesce(:CENTRO, '')
            into :SALDOCEN;
            if (row_count = 0 and PROYECTO is not null and CENTRO is not null) then
            begin
              select SALDO from SALDO_A_FECHA(:LIBRO, :CUENTA, :tercero, :PROYECTO, :CENTRO, :FECINI, 'N')
              into :SALDOCEN;
              insert into AUXILIAR_BLOQUES (TERC_NIT, PROY_COD, CENT_COD, SALDO)
              values (:tercero, :PROYECTO, :CENTRO, :SALDOCEN);
            end
            suspend;
          end
        end
      end
      if (lineas = 0 and SINMOV = 'S' and SALDO <> 0) then
      begin
        dv_t = null; tipoid_t = null; nom_t = null; ciudad_t = null;
        select t.TERC_DV, t.TERC_TIPOID, t.TERC_NOM, coalesce(ci.CIUD_NOM, t.TERC_CIU)
        from TERCEROS t left join CIUDADES ci on ci.CIUD_COD = t.CIUD_COD
        where t.TERC_NIT = :tercero
        into :dv_t, :tipoid_t, :nom_t, :ciudad_t;
        ID = null; TIPOCOMP = null; PREFIJO = null; NUMERO = null; FECHA = null; CONCEPTO = null; NIT = tercero;
        DV = dv_t; TIPOID = tipoid_t; NOMTERCERO = nom_t; CIUDAD = ciudad_t; REF = null; CATEGORIA = null;
        NOMCATEG = null; BASE = 0; PORC = 0; DEBITO = 0; CREDITO = 0; PROYECTO = null; CENTRO = null;
        TIPOREF = null; IDREF = null; MANDANTE = null; NOMMANDANTE = null; SALDOCEN = SALDO;
        suspend;
      end
    end
  end
end^

-- Ledger by cost centre of one book: blocks (account, project, centre) in that order, the
-- account's lines without a centre first as a block of their own when the ranges filter nothing;
-- inside a block by third party, date, prefix and number. SALDO is the block's opening and SALDOF
-- the running balance from it, which ends on the block's stored balance; SALDOTER the opening of
-- the row's third party within the block (null in the block without centre).
create or alter procedure AUXILIAR_CENTRO_LIBRO (LIBRO char(1), CTAINI varchar(20), CTAFIN varchar(20),
                                                PROYINI varchar(4), PROYFIN varchar(4), CENTINI varchar(4),
                                                CENTFIN varchar(4), FECINI char(8), FECFIN char(8))
returns (ID integer, CUENTA varchar(20), NOMCUENTA varchar(120), TIPOCOMP char(3), PREFIJO varchar(4),
         NUMERO varchar(8), FECHA char(8), CONCEPTO varchar(60), NIT varchar(20), TERCERO varchar(60),
         CIUDAD varchar(60), REF varchar(8), BASE numeric(15,2), PORC numeric(15,4), DEBITO numeric(15,2),
         CREDITO numeric(15,2), PROYECTO varchar(4), NOMPROY varchar(60), CENTRO varchar(4), NOMCENT varchar(60),
         CTAPROY varchar(24), CTAPROYCENT varchar(28), TIPOREF integer, IDREF integer, SALDO numeric(18,2),
         SALDOF numeric(18,2), MANDANTE varchar(20), NOMMANDANTE varchar(60), SALDOTER numeric(18,2)) as
  declare variable todo char(1);
  declare variable ano_fin smallint;
  declare variable per_fin smallint;
  declare variable centros numeric(18,2);
  declare variable s numeric(18,2);
  declare variable pr varchar(4);
  declare variable ce varchar(4);
  declare variable tercero_antes varchar(21);
begin
  execute procedure APLIQUE_SALDOS_PENDIENTES;
  if (coalesce(FECINI, '') not similar to '[0-9]{8}') then
    FECINI = '00000100';
  if (coalesce(FECFIN, '') not similar to '[0-9]{8}') then
    FECFIN = '99991231';
  ano_fin = substring(FECFIN from 1 for 4);
  per_fin = substring(FECFIN from 5 for 2);
  todo = iif(RANGO_COMPLETO(PROYINI, PROYFIN) = 'S' and RANGO_COMPLETO(CENTINI, CENTFIN) = 'S', 'S', 'N');
  for select CUEN_COD from CUENTAS_AUXILIAR(:LIBRO, :CTAINI, :CTAFIN, :ano_fin, :per_fin) into :CUENTA do
  begin
    NOMCUENTA = null;
    if (LIBRO = 'N') then
      select CUEN_NOM from CUENTAS_NIIF where CUEN_COD = :CUENTA into :NOMCUENTA;
    else
      select CUEN_NOM from CUENTAS where CUEN_COD = :CUENTA into :NOMCUENTA;
    delete from AUXILIAR_BLOQUES;
    centros = 0;
    for select PROY_COD, CENT_COD
        from CENTROS_AUXILIAR(:LIBRO, :CUENTA, null, :ano_fin, :per_fin, :PROYINI, :PROYFIN, :CENTINI, :CENTFIN)
        into :pr, :ce do
    begin
      select SALDO from SALDO_A_FECHA(:LIBRO, :CUENTA, null, :pr, :ce, :FECINI, 'N') into :s;
      insert into AUXILIAR_BLOQUES (TERC_NIT, PROY_COD, CENT_COD, SALDO) values ('', :pr, :ce, :s);
      centros = centros + s;
    end
    -- The lines without a centre: the account's opening less its centres'.
    if (todo = 'S') then
    begin
      select SALDO from SALDO_A_FECHA(:LIBRO, :CUENTA, null, null, null, :FECINI, 'N') into :SALDO;
      SALDO = SALDO - centros;
      SALDOF = SALDO;
      PROYECTO = null; NOMPROY = null; CENTRO = null; NOMCENT = null; SALDOTER = null;
      CTAPROY = rpad(CUENTA, 20) || '    ';
      CTAPROYCENT = CTAPROY || '    ';
      for select ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, FECHA, CONCEPTO, TERC_NIT, NOMTERCERO, CIUDAD, REF,
                 BASE, PORC, DEBITO, CREDITO, TIPOREF, IDREF, MANDANTE, NOMMANDANTE
          from LINEAS_LIBRO(:LIBRO, :CUENTA, null, null, null, null, :FECINI, :FECFIN)
          where PROY_COD is null or CENT_COD is null
          order by TERC_NIT, FECHA, PRCO_PREF, ENCO_NUMERO, ENCO_CONSEC, CODE_ITEM
          into :ID, :TIPOCOMP, :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :TERCERO, :CIUDAD, :REF, :BASE, :PORC,
               :DEBITO, :CREDITO, :TIPOREF, :IDREF, :MANDANTE, :NOMMANDANTE do
      begin
        SALDOF = SALDOF + DEBITO - CREDITO;
        suspend;
      end
    end
    for select PROY_COD, CENT_COD, SALDO from AUXILIAR_BLOQUES order by PROY_COD, CENT_COD
        into :PROYECTO, :CENTRO, :SALDO do
    begin
      NOMPROY = null;
      NOMCENT = null;
      select PROY_NOM from PROYECTOS where PROY_COD = :PROYECTO into :NOMPROY;
      select CENT_NOM from CENTROS where PROY_COD = :PROYECTO and CENT_COD = :CENTRO into :NOMCENT;
      CTAPROY = rpad(CUENTA, 20) || rpad(PROYECTO, 4);
      CTAPROYCENT = CTAPROY || rpad(CENTRO, 4);
      SALDOF = SALDO;
      tercero_antes = '*';
      for select ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, FECHA, CONCEPTO, TERC_NIT, NOMTERCERO, CIUDAD, REF,
                 BASE, PORC, DEBITO, CREDITO, TIPOREF, IDREF, MANDANTE, NOMMANDANTE
          from LINEAS_LIBRO(:LIBRO, :CUENTA, null, :PROYECTO, :CENTRO, null, :FECINI, :FECFIN)
          order by TERC_NIT, FECHA, PRCO_PREF, ENCO_NUMERO, ENCO_CONSEC, CODE_ITEM
          into :ID, :TIPOCOMP, :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :TERCERO, :CIUDAD, :REF, :BASE, :PORC,
               :DEBITO, :CREDITO, :TIPOREF, :IDREF, :MANDANTE, :NOMMANDANTE do
      begin
        if (coalesce(NIT, '') is distinct from tercero_antes) then
        begin
          tercero_antes = coalesce(NIT, '');
          select SALDO from SALDO_A_FECHA(:LIBRO, :CUENTA, :tercero_antes, :PROYECTO, :CENTRO, :FECINI, 'N')
          into :SALDOTER;
        end
        SALDOF = SALDOF + DEBITO - CREDITO;
        suspend;
      end
    end
  end
end^

set term ; ^

-- The procedures add this transaction's pending changes to the balances before reading them, and
-- keep their scratch in their own temporary table.
grant execute on procedure APLIQUE_SALDOS_PENDIENTES to procedure AUXILIAR_CUENTA_LIBRO;
grant execute on procedure APLIQUE_SALDOS_PENDIENTES to procedure AUXILIAR_TERCERO_LIBRO;
grant execute on procedure APLIQUE_SALDOS_PENDIENTES to procedure AUXILIAR_CENTRO_LIBRO;
grant select, insert, delete on AUXILIAR_BLOQUES to procedure AUXILIAR_CUENTA_LIBRO;
grant select, insert, delete on AUXILIAR_BLOQUES to procedure AUXILIAR_TERCERO_LIBRO;
grant select, insert, delete on AUXILIAR_BLOQUES to procedure AUXILIAR_CENTRO_LIBRO;
-- Users are granted the procedures only; the range tests are the ledgers' own.
grant execute on function RANGO_COMPLETO to procedure CENTROS_AUXILIAR;
grant execute on function RANGO_COMPLETO to procedure AUXILIAR_CUENTA_LIBRO;
grant execute on function RANGO_COMPLETO to procedure AUXILIAR_TERCERO_LIBRO;
grant execute on function RANGO_COMPLETO to procedure AUXILIAR_CENTRO_LIBRO;
grant execute on function EN_RANGO to procedure CENTROS_AUXILIAR;
grant execute on function EN_RANGO to procedure AUXILIAR_CUENTA_LIBRO;
grant execute on function EN_RANGO to procedure AUXILIAR_TERCERO_LIBRO;
