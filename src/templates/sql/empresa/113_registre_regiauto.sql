-- Running an automatic entry: one voucher of the entry's type and prefix, computed from the
-- stored balances of the concepts' base accounts, written with its NIIF lines in the caller's
-- transaction. Its arithmetic is told in docs/decisions.md ("Automatic entries").

create exception E_REGISTRO_AUTOMATICO 'Error en el registro automático.';

-- The lines of the run, before the header exists: a run with no line writes nothing.
create global temporary table REGIAUTO_LINEAS (
  ITEM     integer       not null,
  CUEN_COD varchar(20)   not null,
  DEBITO   numeric(15,2) not null,
  CREDITO  numeric(15,2) not null,
  BASE     numeric(15,2),
  PORC     numeric(15,4),
  TERC_NIT varchar(20),
  PROY_COD varchar(4),
  CENT_COD varchar(4)
) on commit delete rows;

set term ^ ;

-- The figure of a base account in a period of the statutory books: 'INI' the balance before the
-- period, 'FIN' at its end, 'DEB' / 'CRE' the period's debits / credits, 'NET' debits minus
-- credits. A summary account takes its sub-accounts.
create or alter procedure CIFRA_BASE_REGIAUTO (CUENTA varchar(20), BASE varchar(4), ANO smallint, PERIODO smallint)
returns (CIFRA numeric(18,2)) as
  declare variable debito numeric(18,2);
  declare variable credito numeric(18,2);
begin
  CUENTA = trim(coalesce(CUENTA, ''));
  if (BASE in ('INI', 'FIN')) then
    select SALDO from SALDO_LLAVE_LIBRO('C', :CUENTA, null, null, null, :ANO, :PERIODO, iif(:BASE = 'INI', 'S', 'N'))
    into :CIFRA;
  else
  begin
    execute procedure APLIQUE_SALDOS_PENDIENTES;
    select coalesce(sum(SMCU_DEBITO), 0), coalesce(sum(SMCU_CREDITO), 0) from SALDOS_MES_CUENTA
    where SMCU_LIBRO = 'C' and CUEN_COD starting with :CUENTA and SMCU_ANO = :ANO and SMCU_PERIODO = :PERIODO
    into :debito, :credito;
    CIFRA = case BASE when 'DEB' then debito when 'CRE' then credito else debito - credito end;
  end
  CIFRA = coalesce(CIFRA, 0);
  suspend;
end^

-- REGISTRO the entry; ANO and PERIODO (1 to 14) the period; DIA the day, kept within the period;
-- NUMERO the number wanted (the prefix's running number when empty): the first free one at or
-- after it is taken; PORCENTAJE, when above 0, replaces every line's percentage; CONCEPTO and
-- REFERENCIA go on the header and the lines. CONSEC is the voucher written, 0 when no line had
-- an amount (nothing is written then).
create or alter procedure REGISTRE_REGIAUTO (REGISTRO varchar(4), ANO varchar(4), PERIODO integer, DIA integer,
  NUMERO varchar(8), PORCENTAJE numeric(15,4), CONCEPTO varchar(60), REFERENCIA varchar(8),
  USUARIO varchar(10) = null)
returns (CONSEC integer) as
  declare variable tipo char(3);
  declare variable prefijo varchar(4);
  declare variable anio smallint;
  declare variable mes integer;
  declare variable clave integer;
  declare variable ultimo integer;
  declare variable fecha char(8);
  declare variable concepto_cod varchar(4);
  declare variable cierre varchar(20);
  declare variable vence char(1);
  declare variable anoini char(4);
  declare variable mesini integer;
  declare variable anofin char(4);
  declare variable mesfin integer;
  declare variable cuenta varchar(20);
  declare variable cuentabase varchar(20);
  declare variable base varchar(4);
  declare variable porc numeric(15,4);
  declare variable monto numeric(15,2);
  declare variable debito char(1);
  declare variable nit varchar(20);
  declare variable proyecto varchar(4);
  declare variable centro varchar(4);
  declare variable cifra numeric(18,2);
  declare variable valor numeric(18,2);
  declare variable neto numeric(18,2);
  declare variable item integer = 0;
  declare variable total_db numeric(18,2);
  declare variable total_cr numeric(18,2);
  declare variable afectable char(1);
  declare variable tercero char(1);
  declare variable con_centro char(1);
  declare variable actual varchar(6);
  declare variable siguiente varchar(8);
  declare variable otra char(1) = 'S';
  declare variable repniif char(1);
  declare variable niif varchar(20);
  declare variable nerror integer;
begin
  CONSEC = 0;
  delete from REGIAUTO_LINEAS;
  select TICO_COD, PRCO_PREF from REGISTRO_AUTOMATICO where REAU_COD = :REGISTRO into :tipo, :prefijo;
  if (row_count = 0) then
    exception E_REGISTRO_AUTOMATICO 'No se encontró el registro solicitado.';
  if (coalesce(trim(tipo), '') = '' or coalesce(trim(prefijo), '') = '') then
    exception E_REGISTRO_AUTOMATICO 'El registro automático ' || trim(:REGISTRO) || ' no tiene tipo y prefijo de comprobante.';
  if (PERIODO is null or PERIODO < 1 or PERIODO > 14 or coalesce(trim(ANO), '') not similar to '[0-9]{4}') then
    exception E_REGISTRO_AUTOMATICO 'El período ' || coalesce(:ANO, '') || '/' || coalesce(:PERIODO, '') || ' no es válido.';
  anio = cast(ANO as smallint);
  PORCENTAJE = coalesce(PORCENTAJE, 0);

  -- The date: the day within the period (31 for adjustments and closing).
  ultimo = iif(PERIODO > 12, 31,
               extract(day from dateadd(-1 day to dateadd(1 month to cast(:ANO || '-' || :PERIODO || '-01' as date)))));
  DIA = coalesce(DIA, 1);
  if (DIA < 1) then DIA = 1;
  if (DIA > ultimo) then DIA = ultimo;
  fecha = ANO || lpad(PERIODO, 2, '0') || lpad(DIA, 2, '0');
  -- Validity is by month; adjustments and closing count as December.
  mes = iif(PERIODO > 12, 11, PERIODO - 1);
  clave = anio * 12 + mes;

  for select c.CONC_COD, nullif(trim(c.CONC_CTACIERRE), ''), c.CONC_VENCE, c.CONC_ANOINI, c.CONC_MESINI,
             c.CONC_ANOFIN, c.CONC_MESFIN
      from REGISTRO_CONCEPTOS r join CONCEPTOS c on c.CONC_COD = r.CONC_COD
      where r.REAU_COD = :REGISTRO order by r.RECO_ITEM
      into :concepto_cod, :cierre, :vence, :anoini, :mesini, :anofin, :mesfin do
  begin
    if (vence <> 'S'
        or ((nullif(trim(anoini), '') is null or clave >= cast(anoini as integer) * 12 + coalesce(mesini, 0))
            and (nullif(trim(anofin), '') is null or clave <= cast(anofin as integer) * 12 + coalesce(mesfin, 11)))) then
    begin
      neto = 0;
      for select CUEN_COD, COCU_CUENTABASE, COCU_BASE, coalesce(COCU_PORC, 0), coalesce(COCU_MONTO, 0), COCU_DEBITO,
                 nullif(trim(TERC_NIT), ''), nullif(trim(PROY_COD), ''), nullif(trim(CENT_COD), '')
          from CONCEPTOS_CUENTAS where CONC_COD = :concepto_cod order by COCU_ITEM
          into :cuenta, :cuentabase, :base, :porc, :monto, :debito, :nit, :proyecto, :centro do
      begin
        cifra = null;
        if (monto <> 0) then
        begin
          valor = monto;
          porc = 0;
        end
        else
        begin
          if (PORCENTAJE > 0) then
            porc = PORCENTAJE;
          select CIFRA from CIFRA_BASE_REGIAUTO(:cuentabase, :base, :anio, :PERIODO) into :cifra;
          valor = round(cifra * porc / 100, 2);
        end
        if (debito <> 'S') then
          valor = -valor;
        if (valor <> 0) then
        begin
          item = item + 1;
          insert into REGIAUTO_LINEAS (ITEM, CUEN_COD, DEBITO, CREDITO, BASE, PORC, TERC_NIT, PROY_COD, CENT_COD)
          values (:item, :cuenta, iif(:valor > 0, :valor, 0), iif(:valor < 0, -:valor, 0), :cifra, :porc,
                  :nit, :proyecto, :centro);
          neto = neto + valor;
        end
      end
      -- The closing account takes the concept's counterpart.
      if (cierre is not null and neto <> 0) then
      begin
        item = item + 1;
        insert into REGIAUTO_LINEAS (ITEM, CUEN_COD, DEBITO, CREDITO, BASE, PORC)
        values (:item, :cierre, iif(:neto < 0, -:neto, 0), iif(:neto > 0, :neto, 0), 0, 0);
      end
    end
  end

  if (item = 0) then
  begin
    suspend;
    exit;
  end

  -- The line checks of a voucher line, in the order the entry window makes them.
  for select CUEN_COD, TERC_NIT, PROY_COD, CENT_COD from REGIAUTO_LINEAS order by ITEM
      into :cuenta, :nit, :proyecto, :centro do
  begin
    select AFECTABLE from CUENTA_AFECTABLE(:cuenta, 'N') into :afectable;
    if (afectable <> 'S') then
      exception E_REGISTRO_AUTOMATICO 'La cuenta ' || trim(:cuenta) || ' no existe o no acepta movimientos.';
    select coalesce(CUEN_TERCERO, 'N'), coalesce(CUEN_CENTRO, 'N') from CUENTAS where CUEN_COD = :cuenta
    into :tercero, :con_centro;
    if (tercero = 'S' and nit is null) then
      exception E_REGISTRO_AUTOMATICO 'Debe indicar un NIT para el movimiento. (cuenta ' || trim(:cuenta) || ')';
    if (con_centro = 'S' and (proyecto is null or centro is null)) then
      exception E_REGISTRO_AUTOMATICO 'Debe indicar un Proyecto-Centro para el movimiento. (cuenta ' || trim(:cuenta) || ')';
  end

  select sum(DEBITO), sum(CREDITO) from REGIAUTO_LINEAS into :total_db, :total_cr;
  if (total_db <> total_cr and coalesce((select trim(CONF_VALOR) from CONFIGURACION
        where CONF_MODULO = 'CONTABILIDAD' and CONF_CATEGORIA = 'GENERAL'
          and CONF_PROPIEDAD = 'PERMITIR COMPROBANTES DESCUADRADOS'), 'NO') <> 'SI') then
    exception E_REGISTRO_AUTOMATICO 'No puede grabar un comprobante descuadrado (débitos ' || :total_db ||
      ', créditos ' || :total_cr || ').';

  -- The number: the first free one at or after the one asked for, taken while the prefix's row
  -- is held; the running number moves past it.
  while (otra = 'S') do
  begin
    otra = 'N';
    begin
      actual = null;
      select PREF_NUMERO from PREFIJOS_CONTA where TICO_COD = :tipo and PRCO_PREF = :prefijo
      with lock into :actual;
      when gdscode update_conflict, gdscode deadlock, gdscode lock_conflict do
        otra = 'S';
    end
  end
  if (actual is null) then
    exception E_REGISTRO_AUTOMATICO 'El prefijo ' || trim(:prefijo) || ' del tipo ' || trim(:tipo) || ' no existe.';
  select NUMERO from SIGUIENTE_NUMERO_CONTA(:tipo, :prefijo, coalesce(nullif(trim(:NUMERO), ''), :actual))
  into :NUMERO;
  if (NUMERO similar to '[0-9]+') then
  begin
    siguiente = cast(cast(NUMERO as bigint) + 1 as varchar(8));
    if (char_length(siguiente) <= 6) then
      update PREFIJOS_CONTA set PREF_NUMERO = lpad(:siguiente, 6, '0')
      where TICO_COD = :tipo and PRCO_PREF = :prefijo
        and (case when trim(PREF_NUMERO) similar to '[0-9]+' then cast(PREF_NUMERO as bigint) else -1 end)
            < cast(:siguiente as bigint);
  end

  -- Vouchers of years before the NIIF opening balance are not replicated, as in the entry window.
  repniif = iif(coalesce((select trim(CONF_VALOR) from CONFIGURACION
                           where CONF_MODULO = 'CONTABILIDAD' and CONF_CATEGORIA = 'GENERAL'
                             and CONF_PROPIEDAD = 'ANO BALANCE DE APERTURA NIIF'), '') > ANO, 'N', 'S');

  execute procedure CAMBIE_ID_COMPROBA returning_values :CONSEC;
  insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, ENCO_CONCEPTO,
    ENCO_REFER, ENCO_USUARIO, ENCO_DESCONTABLE, ENCO_REPNIIF)
  values (:CONSEC, :tipo, :prefijo, :NUMERO, :fecha, :CONCEPTO, :REFERENCIA,
    coalesce(:USUARIO, left(current_user, 10)), 'S', :repniif);
  insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_CONCEPTO, CODE_REFER, CODE_DEBITO,
    CODE_CREDITO, CODE_BASE, CODE_PORC, TERC_NIT, PROY_COD, CENT_COD, CODE_DESCONTABLE)
  select :CONSEC, ITEM, CUEN_COD, :CONCEPTO, :REFERENCIA, DEBITO, CREDITO, coalesce(BASE, 0), PORC, TERC_NIT,
    PROY_COD, CENT_COD, 'S'
  from REGIAUTO_LINEAS order by ITEM;

  -- The NIIF lines as the voucher's save makes them: by equivalence, unless the company takes
  -- its NIIF lines from the posting schemes.
  if (repniif = 'S' and coalesce((select trim(CONF_VALOR) from CONFIGURACION
        where CONF_MODULO = 'CONTABILIDAD' and CONF_CATEGORIA = 'GENERAL'
          and CONF_PROPIEDAD = 'GENERAR COMPROBANTES DE NIIF POR INTERFAZ O EQUIVALENCIAS'), '') <> 'INTERFAZ') then
    for select ITEM, CUEN_COD from REGIAUTO_LINEAS order by ITEM into :item, :cuenta do
    begin
      niif = null;
      select nullif(trim(CUEN_EQNIIF), '') from CUENTAS where CUEN_COD = :cuenta into :niif;
      nerror = 1;
      if (niif is not null) then
        select NERROR from VALIDE_CUENTA_NIIF_C(:niif) into :nerror;
      if (nerror <> 0) then
      begin
        niif = cuenta;
        select NERROR from VALIDE_CUENTA_NIIF_C(:niif) into :nerror;
      end
      if (nerror <> 0) then
        exception E_REGISTRO_AUTOMATICO 'La cuenta ' || trim(:cuenta) ||
          ' no tiene una cuenta NIIF equivalente. Registre su equivalencia antes de grabar.';
      insert into COMPROBANTE_DETALLE_NIIF (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_CONCEPTO, CODE_REFER, CODE_DEBITO,
        CODE_CREDITO, CODE_BASE, CODE_PORC, TERC_NIT, PROY_COD, CENT_COD, CODE_DESCONTABLE)
      select :CONSEC, ITEM, :niif, :CONCEPTO, :REFERENCIA, DEBITO, CREDITO, coalesce(BASE, 0), PORC, TERC_NIT,
        PROY_COD, CENT_COD, 'S'
      from REGIAUTO_LINEAS where ITEM = :item;
    end
  delete from REGIAUTO_LINEAS;
  suspend;
end^

set term ; ^
