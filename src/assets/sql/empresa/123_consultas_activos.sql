-- What the depreciation screens read: the assets by production due at a date, an asset's
-- voucher lines in either book, and the asset report by cost-centre share.

set term ^ ;

-- Active, depreciable assets by production entered by the date, with units left and
-- none given for that month yet.
create or alter procedure ULTIMA_DEPRECIACION_UNIDADES (FECHA char(8))
returns (ACTIVO varchar(15), FECULT char(8), UNIREST integer) as
  declare variable mes integer;
begin
  mes = cast(substring(FECHA from 1 for 6) as integer);
  for select a.ACFJ_COD,
             (select max(r.DEPR_FECHA) from DEPRECIACION_DETALLE d join DEPRECIACION r on r.DEPR_ID = d.DEPR_ID
              where d.ACFJ_COD = a.ACFJ_COD and d.DEDE_VALOR > 0),
             cast(coalesce(a.ACFJ_UNITOT, 0) as integer)
             - coalesce((select sum(u.DEPU_UNIDADES) from DEPRECIACION_UNIDADES u where u.ACFJ_COD = a.ACFJ_COD), 0)
      from ACTIVOS_FIJOS a
      where a.ACFJ_ACTIVO = 'S' and a.ACFJ_DEP = 'S' and a.ACFJ_UNIDADES = 'S' and a.ACFJ_FECING <= cast(substring(:FECHA from 1 for 4) || '-' || substring(:FECHA from 5 for 2) || '-' || substring(:FECHA from 7 for 2) as date)
        and not exists (select 1 from DEPRECIACION_UNIDADES u where u.ACFJ_COD = a.ACFJ_COD and u.DEPU_MES = :mes)
      order by a.ACFJ_COD
      into :ACTIVO, :FECULT, :UNIREST do
    if (UNIREST > 0) then
      suspend;
end^

-- The voucher lines naming an asset, NIIF = 'S' from the NIIF books.
create or alter procedure COMPROBANTES_ACTIVO (CODIGO varchar(15), NIIF char(1))
returns (ID integer, TIPO varchar(3), PREFIJO varchar(4), NUMERO varchar(8), FECHA char(8), CONCEPTO varchar(60),
         REF varchar(8), TIPOREF integer, DEBITO numeric(15,2), CREDITO numeric(15,2)) as
begin
  CODIGO = trim(coalesce(CODIGO, ''));
  if (NIIF = 'S') then
    for select e.ENCO_CONSEC, trim(e.TICO_COD), e.PRCO_PREF, e.ENCO_NUMERO, e.ENCO_FECHA,
               coalesce(nullif(trim(d.CODE_CONCEPTO), ''), e.ENCO_CONCEPTO),
               coalesce(nullif(trim(d.CODE_REFER), ''), e.ENCO_REFER), coalesce(e.ENCO_TIPOREF, 0),
               d.CODE_DEBITO, d.CODE_CREDITO
        from COMPROBANTE_DETALLE_NIIF d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC
        where d.ARTI_COD = :CODIGO
        into :ID, :TIPO, :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :REF, :TIPOREF, :DEBITO, :CREDITO do
      suspend;
  else
    for select e.ENCO_CONSEC, trim(e.TICO_COD), e.PRCO_PREF, e.ENCO_NUMERO, e.ENCO_FECHA,
               coalesce(nullif(trim(d.CODE_CONCEPTO), ''), e.ENCO_CONCEPTO),
               coalesce(nullif(trim(d.CODE_REFER), ''), e.ENCO_REFER), coalesce(e.ENCO_TIPOREF, 0),
               d.CODE_DEBITO, d.CODE_CREDITO
        from COMPROBANTE_DETALLE d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC
        where d.ARTI_COD = :CODIGO
        into :ID, :TIPO, :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :REF, :TIPOREF, :DEBITO, :CREDITO do
      suspend;
end^

-- The assets at a date (TODOS = 'S' also the inactive ones), one row per cost-centre share
-- (or one row without centre): the amounts are the share's part, rounded to the cent, the
-- last share taking the remainder, so the rows of an asset add up to its figures.
create or alter procedure REP_ACTIVOS (FECHA char(8), TODOS char(1))
returns (ACFJ_COD varchar(15), ACFJ_DESC varchar(60), ACFJ_FECING date, ACFJ_FECGAR date, ACFJ_MODELO varchar(60),
         ACFJ_MARCA varchar(60), ACFJ_ACTIVO char(1), ACGR_ID integer, ACSG_ID integer, ACGR_NOM varchar(60),
         ACSG_NOMBRE varchar(60), ACFJ_DEP char(1), ACFJ_MESDEP smallint, ACFJ_MESDEPN smallint,
         VALOR numeric(18,2), DEPREACUM numeric(18,2), VALORNETO numeric(18,2), VALORN numeric(18,2),
         RESCATE numeric(18,2), DEPREACUMN numeric(18,2), VALORNETON numeric(18,2),
         PROYECTO varchar(4), CENTRO varchar(4), PORCENTAJE numeric(15,4)) as
  declare variable v bigint;
  declare variable n bigint;
  declare variable vn bigint;
  declare variable nn bigint;
  declare variable r bigint;
  declare variable rv bigint;
  declare variable rn bigint;
  declare variable rvn bigint;
  declare variable rnn bigint;
  declare variable rr bigint;
  declare variable faltan integer;
  declare variable parte bigint;
  declare variable monto numeric(18,2);
begin
  for select a.ACFJ_COD, a.ACFJ_DESC, a.ACFJ_FECING, a.ACFJ_FECGAR, a.ACFJ_MODELO, a.ACFJ_MARCA, a.ACFJ_ACTIVO,
             a.ACGR_ID, a.ACSG_ID, g.ACGR_NOM, s.ACSG_NOMBRE, a.ACFJ_DEP, a.ACFJ_MESDEP, a.ACFJ_DEPNIIF,
             cast(coalesce(a.ACFJ_RESCATE, 0) * 100 as bigint)
      from ACTIVOS_FIJOS a
      left join ACTIVOS_GRUPOS g on g.ACGR_ID = a.ACGR_ID
      left join ACTIVOS_SUBGRUPO s on s.ACGR_ID = a.ACGR_ID and s.ACSG_ID = a.ACSG_ID
      where :TODOS = 'S' or a.ACFJ_ACTIVO = 'S'
      into :ACFJ_COD, :ACFJ_DESC, :ACFJ_FECING, :ACFJ_FECGAR, :ACFJ_MODELO, :ACFJ_MARCA, :ACFJ_ACTIVO, :ACGR_ID,
           :ACSG_ID, :ACGR_NOM, :ACSG_NOMBRE, :ACFJ_DEP, :ACFJ_MESDEP, :ACFJ_MESDEPN, :r do
  begin
    select VALOR from ACTIVO_VALOR_LIBRO('C', :ACFJ_COD, :FECHA, 'N') into :monto;
    v = cast(monto * 100 as bigint);
    select VALOR from ACTIVO_VALOR_LIBRO('C', :ACFJ_COD, :FECHA, 'S') into :monto;
    n = cast(monto * 100 as bigint);
    select VALOR from ACTIVO_VALOR_LIBRO('N', :ACFJ_COD, :FECHA, 'N') into :monto;
    vn = cast(monto * 100 as bigint);
    select VALOR from ACTIVO_VALOR_LIBRO('N', :ACFJ_COD, :FECHA, 'S') into :monto;
    nn = cast(monto * 100 as bigint);
    select count(*) from ACTIVOS_CENTROS where ACFJ_COD = :ACFJ_COD into :faltan;
    if (faltan = 0) then
    begin
      PROYECTO = null;
      CENTRO = null;
      PORCENTAJE = 100;
      VALOR = v / 100.00;
      VALORNETO = n / 100.00;
      DEPREACUM = (v - n) / 100.00;
      VALORN = vn / 100.00;
      VALORNETON = nn / 100.00;
      DEPREACUMN = (vn - nn) / 100.00;
      RESCATE = r / 100.00;
      suspend;
    end
    else
    begin
      rv = v;
      rn = n;
      rvn = vn;
      rnn = nn;
      rr = r;
      for select ACCE_PROY, ACCE_CENTRO, ACCE_PORC from ACTIVOS_CENTROS where ACFJ_COD = :ACFJ_COD order by ACCE_ITEM
          into :PROYECTO, :CENTRO, :PORCENTAJE do
      begin
        faltan = faltan - 1;
        parte = cast(PORCENTAJE * 10000 as bigint);
        VALOR = iif(faltan = 0, rv, DIVIDA_REDONDEO(v * parte, 1000000)) / 100.00;
        VALORNETO = iif(faltan = 0, rn, DIVIDA_REDONDEO(n * parte, 1000000)) / 100.00;
        VALORN = iif(faltan = 0, rvn, DIVIDA_REDONDEO(vn * parte, 1000000)) / 100.00;
        VALORNETON = iif(faltan = 0, rnn, DIVIDA_REDONDEO(nn * parte, 1000000)) / 100.00;
        RESCATE = iif(faltan = 0, rr, DIVIDA_REDONDEO(r * parte, 1000000)) / 100.00;
        rv = rv - cast(VALOR * 100 as bigint);
        rn = rn - cast(VALORNETO * 100 as bigint);
        rvn = rvn - cast(VALORN * 100 as bigint);
        rnn = rnn - cast(VALORNETON * 100 as bigint);
        rr = rr - cast(RESCATE * 100 as bigint);
        DEPREACUM = VALOR - VALORNETO;
        DEPREACUMN = VALORN - VALORNETON;
        suspend;
      end
    end
  end
end^

set term ; ^

grant execute on function DIVIDA_REDONDEO to procedure TASA_PORCENTAJE_FIJO;
grant execute on function DIVIDA_REDONDEO to procedure CALCULE_DEPRECIACION;
grant execute on function DIVIDA_REDONDEO to procedure LINEAS_DEPRECIACION;
grant execute on function DIVIDA_REDONDEO to procedure REP_ACTIVOS;
grant execute on function MES_ABSOLUTO to procedure DEPRECIE;
grant execute on procedure SALDO_ACTIVO_CUENTA to procedure CALCULE_DEPRECIACION;
grant execute on procedure ACTIVO_VALOR_LIBRO to procedure REP_ACTIVOS;
grant execute on procedure TASA_PORCENTAJE_FIJO to procedure CALCULE_DEPRECIACION;
grant execute on procedure CALCULE_DEPRECIACION to procedure DEPRECIE;
grant execute on procedure LINEAS_DEPRECIACION to procedure DEPRECIE;
grant execute on procedure AGREGUE_LINEA_SOLICITUD to procedure LINEAS_DEPRECIACION;
grant execute on procedure AGREGUE_LINEA_SOLICITUD to procedure BAJE_ACTIVO;
grant execute on procedure GENERE_COMPROBANTE_SOLICITUD to procedure DEPRECIE;
grant execute on procedure GENERE_COMPROBANTE_SOLICITUD to procedure BAJE_ACTIVO;
grant execute on procedure SALDO_ACTIVO_CUENTA to procedure BAJE_ACTIVO;
grant execute on procedure BORRE_COMPROBANTE_SOLICITUD to trigger DEPRECIACION_AD;
grant execute on procedure VALIDE_ACCESO to trigger DEPRECIACION_BI;
grant execute on procedure VALIDE_ACCESO to trigger DEPRECIACION_BD;
grant execute on procedure CAMBIE_ID_DEPRECIA to trigger DEPRECIACION_BI;
grant execute on procedure BAJE_ACTIVO to trigger DEPRECIACION_AI;
grant execute on procedure DEPRECIE to trigger DEPRECIACION_AL_CONFIRMAR;
grant execute on procedure APLIQUE_SALDOS_PENDIENTES to trigger DEPRECIACION_AL_CONFIRMAR;
grant insert on AUDITORIA to trigger DEPRECIACION_AUDITORIA;
grant execute on function DIVIDA_REDONDEO to procedure POTENCIA_NORMALIZADA;
grant execute on procedure POTENCIA_NORMALIZADA to procedure TASA_PORCENTAJE_FIJO;
grant select, delete on DEPRECIACION_PENDIENTE to trigger DEPRECIACION_AL_CONFIRMAR;
