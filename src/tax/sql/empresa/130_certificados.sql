-- Withholding certificates: the base accounts of each withholding account (one table per book;
-- a deleted account takes its rows with it)
-- and the procedures that give one row per third party and withholding account of a range. How
-- each figure is computed is written in docs/decisions.md ("Withholding certificates").

create table CONFIGURA_CERTRETE (
  CFCR_CUENTA  varchar(20) not null,
  CFCR_ITEM    integer     not null,
  CFCR_CTABASE varchar(20) not null,
  CFCR_BASE    char(1)     default 'N' not null,
  constraint PK_CONFIGURA_CERTRETE primary key (CFCR_CUENTA, CFCR_ITEM),
  constraint FK_CFCR_CUENTA foreign key (CFCR_CUENTA) references CUENTAS (CUEN_COD) on update cascade on delete cascade,
  constraint CK_CFCR_BASE check (CFCR_BASE in ('D', 'C', 'N'))
);

create table CONFIGURA_CERTRETE_NIIF (
  CFCR_CUENTA  varchar(20) not null,
  CFCR_ITEM    integer     not null,
  CFCR_CTABASE varchar(20) not null,
  CFCR_BASE    char(1)     default 'N' not null,
  constraint PK_CONFIGURA_CERTRETE_NIIF primary key (CFCR_CUENTA, CFCR_ITEM),
  constraint FK_CFCRN_CUENTA foreign key (CFCR_CUENTA) references CUENTAS_NIIF (CUEN_COD) on update cascade on delete cascade,
  constraint CK_CFCRN_BASE check (CFCR_BASE in ('D', 'C', 'N'))
);

set term ^ ;

-- The base of one certificate row: the lines' own bases (BASEIVA) unless the withholding account
-- has base accounts configured in the book, then their movement for the third party.
create or alter procedure CERTIFICADO_FILA_LIBRO (LIBRO char(1), NIT varchar(20), CUENTA varchar(20), FECINI char(8),
                                                 FECFIN char(8), PROYINI varchar(4), PROYFIN varchar(4),
                                                 CENTINI varchar(4), CENTFIN varchar(4), BASEIVA numeric(18,2))
returns (BASE numeric(18,2)) as
  declare variable todo_proy char(1);
  declare variable todo_cent char(1);
  declare variable cta varchar(20);
  declare variable natur char(1);
  declare variable db numeric(18,2);
  declare variable cr numeric(18,2);
  declare variable hay integer = 0;
begin
  todo_proy = RANGO_COMPLETO(PROYINI, PROYFIN);
  todo_cent = RANGO_COMPLETO(CENTINI, CENTFIN);
  BASE = 0;
  for select CFCR_CTABASE, CFCR_BASE from CONFIGURA_CERTRETE where :LIBRO = 'C' and CFCR_CUENTA = :CUENTA
      union all
      select CFCR_CTABASE, CFCR_BASE from CONFIGURA_CERTRETE_NIIF where :LIBRO = 'N' and CFCR_CUENTA = :CUENTA
      into :cta, :natur do
  begin
    hay = hay + 1;
    cta = trim(cta);
    if (LIBRO = 'N') then
      select coalesce(sum(d.CODE_DEBITO), 0), coalesce(sum(d.CODE_CREDITO), 0)
          from COMPROBANTE_DETALLE_NIIF d
          where d.CUEN_COD starting with :cta and d.TERC_NIT = :NIT and d.CODE_FECHA between :FECINI and :FECFIN
            and (:todo_proy = 'S' or EN_RANGO(d.PROY_COD, :PROYINI, :PROYFIN) = 'S')
            and (:todo_cent = 'S' or EN_RANGO(d.CENT_COD, :CENTINI, :CENTFIN) = 'S')
          into :db, :cr;
    else
      select coalesce(sum(d.CODE_DEBITO), 0), coalesce(sum(d.CODE_CREDITO), 0)
          from COMPROBANTE_DETALLE d
          where d.CUEN_COD starting with :cta and d.TERC_NIT = :NIT and d.CODE_FECHA between :FECINI and :FECFIN
            and (:todo_proy = 'S' or EN_RANGO(d.PROY_COD, :PROYINI, :PROYFIN) = 'S')
            and (:todo_cent = 'S' or EN_RANGO(d.CENT_COD, :CENTINI, :CENTFIN) = 'S')
          into :db, :cr;
    if (natur not in ('D', 'C')) then
      natur = iif(substring(cta from 1 for 1) in ('1', '5', '6', '7', '8'), 'N', 'A');
    BASE = BASE + decode(natur, 'D', db, 'C', cr, 'N', db - cr, cr - db);
  end
  if (hay = 0) then
    BASE = BASEIVA;
  suspend;
end^

-- The certificates of one book ('C' the Dec. 2649 lines, 'N' the NIIF lines), in NIT and
-- account order. Dates "yyyymmdd"; a range ending on 31 December takes the adjustments period.
create or alter procedure CERTIFICADOS_RETENCION_LIBRO (LIBRO char(1), NITINI varchar(20), NITFIN varchar(20),
                                                       CTAINI varchar(20), CTAFIN varchar(20), FECINI char(8),
                                                       FECFIN char(8), PROYINI varchar(4), PROYFIN varchar(4),
                                                       CENTINI varchar(4), CENTFIN varchar(4), EXPEDICION varchar(10),
                                                       ADMON varchar(60), NUMERAR char(1), NUMINI integer)
returns (NIT varchar(20), NOMBRE varchar(60), DIRECCION varchar(60), CIUDAD varchar(60), CODCUENTA varchar(20),
         NOMCUENTA varchar(120), BASE numeric(18,2), RETENCION numeric(18,2), PORC numeric(15,4),
         BASEIVA numeric(18,2), PAGADO numeric(18,2), FECHAEXP varchar(10), ADMINISTRACION varchar(60),
         NUMERO integer, DV char(1)) as
  declare variable todo_proy char(1);
  declare variable todo_cent char(1);
  declare variable fin char(8);
  declare variable pmin numeric(15,4);
  declare variable pmax numeric(15,4);
  declare variable rango integer = -1;
  declare variable ultimo varchar(20);
begin
  NITINI = trim(coalesce(NITINI, ''));
  NITFIN = trim(coalesce(NITFIN, ''));
  CTAINI = trim(coalesce(CTAINI, ''));
  CTAFIN = trim(coalesce(CTAFIN, ''));
  NUMINI = coalesce(NUMINI, 0);
  todo_proy = RANGO_COMPLETO(PROYINI, PROYFIN);
  todo_cent = RANGO_COMPLETO(CENTINI, CENTFIN);
  fin = FECFIN;
  if (substring(FECFIN from 5 for 4) = '1231') then
    fin = substring(FECFIN from 1 for 4) || '1399';
  FECHAEXP = EXPEDICION;
  ADMINISTRACION = ADMON;
  if (LIBRO = 'N') then
    for select d.TERC_NIT, d.CUEN_COD, sum(d.CODE_CREDITO) - sum(d.CODE_DEBITO),
                 sum(iif(d.CODE_DEBITO > 0, -abs(coalesce(d.CODE_BASE, 0)), abs(coalesce(d.CODE_BASE, 0)))),
                 min(coalesce(d.CODE_PORC, 0)), max(coalesce(d.CODE_PORC, 0))
          from COMPROBANTE_DETALLE_NIIF d
          where d.CUEN_COD >= :CTAINI and (d.CUEN_COD <= :CTAFIN or d.CUEN_COD starting with :CTAFIN)
            and d.TERC_NIT >= :NITINI and d.TERC_NIT <= :NITFIN
            and d.CODE_FECHA between :FECINI and :fin
            and (:todo_proy = 'S' or EN_RANGO(d.PROY_COD, :PROYINI, :PROYFIN) = 'S')
            and (:todo_cent = 'S' or EN_RANGO(d.CENT_COD, :CENTINI, :CENTFIN) = 'S')
          group by d.TERC_NIT, d.CUEN_COD
          order by d.TERC_NIT, d.CUEN_COD
          into :NIT, :CODCUENTA, :RETENCION, :BASEIVA, :pmin, :pmax do
        begin
          if (RETENCION > 0) then
            execute procedure CERTIFICADO_FILA_LIBRO(:LIBRO, :NIT, :CODCUENTA, :FECINI, :fin, :PROYINI, :PROYFIN, :CENTINI, :CENTFIN, :BASEIVA)
              returning_values :BASE;
          if (RETENCION > 0) then
          begin
            if (NIT is distinct from ultimo) then
            begin
              rango = rango + 1;
              ultimo = NIT;
              select TERC_NOM, TERC_DV, TERC_DIR, coalesce(ci.CIUD_NOM, t.TERC_CIU) from TERCEROS t
              left join CIUDADES ci on ci.CIUD_COD = t.CIUD_COD where t.TERC_NIT = :NIT
              into :NOMBRE, :DV, :DIRECCION, :CIUDAD;
            end
            NOMCUENTA = null;
            if (LIBRO = 'N') then
              select CUEN_NOM from CUENTAS_NIIF where CUEN_COD = :CODCUENTA into :NOMCUENTA;
            else
              select CUEN_NOM from CUENTAS where CUEN_COD = :CODCUENTA into :NOMCUENTA;
            if (pmin = pmax and pmin <> 0) then
              PORC = pmin;
            else if (BASE <> 0) then
              PORC = round(100 * RETENCION / BASE, 2);
            else
              PORC = 0;
            PAGADO = BASE - RETENCION;
            NUMERO = iif(NUMERAR = 'S', NUMINI + rango, 0);
            suspend;
          end
        end
  else
    for select d.TERC_NIT, d.CUEN_COD, sum(d.CODE_CREDITO) - sum(d.CODE_DEBITO),
                 sum(iif(d.CODE_DEBITO > 0, -abs(coalesce(d.CODE_BASE, 0)), abs(coalesce(d.CODE_BASE, 0)))),
                 min(coalesce(d.CODE_PORC, 0)), max(coalesce(d.CODE_PORC, 0))
          from COMPROBANTE_DETALLE d
          where d.CUEN_COD >= :CTAINI and (d.CUEN_COD <= :CTAFIN or d.CUEN_COD starting with :CTAFIN)
            and d.TERC_NIT >= :NITINI and d.TERC_NIT <= :NITFIN
            and d.CODE_FECHA between :FECINI and :fin
            and (:todo_proy = 'S' or EN_RANGO(d.PROY_COD, :PROYINI, :PROYFIN) = 'S')
            and (:todo_cent = 'S' or EN_RANGO(d.CENT_COD, :CENTINI, :CENTFIN) = 'S')
          group by d.TERC_NIT, d.CUEN_COD
          order by d.TERC_NIT, d.CUEN_COD
          into :NIT, :CODCUENTA, :RETENCION, :BASEIVA, :pmin, :pmax do
        begin
          if (RETENCION > 0) then
            execute procedure CERTIFICADO_FILA_LIBRO(:LIBRO, :NIT, :CODCUENTA, :FECINI, :fin, :PROYINI, :PROYFIN, :CENTINI, :CENTFIN, :BASEIVA)
              returning_values :BASE;
          if (RETENCION > 0) then
          begin
            if (NIT is distinct from ultimo) then
            begin
              rango = rango + 1;
              ultimo = NIT;
              select TERC_NOM, TERC_DV, TERC_DIR, coalesce(ci.CIUD_NOM, t.TERC_CIU) from TERCEROS t
              left join CIUDADES ci on ci.CIUD_COD = t.CIUD_COD where t.TERC_NIT = :NIT
              into :NOMBRE, :DV, :DIRECCION, :CIUDAD;
            end
            NOMCUENTA = null;
            if (LIBRO = 'N') then
              select CUEN_NOM from CUENTAS_NIIF where CUEN_COD = :CODCUENTA into :NOMCUENTA;
            else
              select CUEN_NOM from CUENTAS where CUEN_COD = :CODCUENTA into :NOMCUENTA;
            if (pmin = pmax and pmin <> 0) then
              PORC = pmin;
            else if (BASE <> 0) then
              PORC = round(100 * RETENCION / BASE, 2);
            else
              PORC = 0;
            PAGADO = BASE - RETENCION;
            NUMERO = iif(NUMERAR = 'S', NUMINI + rango, 0);
            suspend;
          end
        end
end^

-- The certificates of the Dec. 2649 books.
create or alter procedure CERTIFICADOS_RETENCION (NITINI varchar(20), NITFIN varchar(20), CTAINI varchar(20),
                                       CTAFIN varchar(20), FECINI char(8), FECFIN char(8), PROYINI varchar(4),
                                       PROYFIN varchar(4), CENTINI varchar(4), CENTFIN varchar(4),
                                       EXPEDICION varchar(10), ADMON varchar(60), NUMERAR char(1), NUMINI integer)
returns (NIT varchar(20), NOMBRE varchar(60), DIRECCION varchar(60), CIUDAD varchar(60), CODCUENTA varchar(20),
         NOMCUENTA varchar(120), BASE numeric(18,2), RETENCION numeric(18,2), PORC numeric(15,4),
         BASEIVA numeric(18,2), PAGADO numeric(18,2), FECHAEXP varchar(10), ADMINISTRACION varchar(60),
         NUMERO integer, DV char(1)) as
begin
  for select * from CERTIFICADOS_RETENCION_LIBRO('C', :NITINI, :NITFIN, :CTAINI, :CTAFIN, :FECINI, :FECFIN, :PROYINI,
                                                 :PROYFIN, :CENTINI, :CENTFIN, :EXPEDICION, :ADMON, :NUMERAR, :NUMINI)
      into :NIT, :NOMBRE, :DIRECCION, :CIUDAD, :CODCUENTA, :NOMCUENTA, :BASE, :RETENCION, :PORC, :BASEIVA, :PAGADO, :FECHAEXP, :ADMINISTRACION, :NUMERO, :DV do
    suspend;
end^

-- The certificates of the NIIF books.
create or alter procedure CERTIFICADOS_RETENCION_NIIF (NITINI varchar(20), NITFIN varchar(20), CTAINI varchar(20),
                                       CTAFIN varchar(20), FECINI char(8), FECFIN char(8), PROYINI varchar(4),
                                       PROYFIN varchar(4), CENTINI varchar(4), CENTFIN varchar(4),
                                       EXPEDICION varchar(10), ADMON varchar(60), NUMERAR char(1), NUMINI integer)
returns (NIT varchar(20), NOMBRE varchar(60), DIRECCION varchar(60), CIUDAD varchar(60), CODCUENTA varchar(20),
         NOMCUENTA varchar(120), BASE numeric(18,2), RETENCION numeric(18,2), PORC numeric(15,4),
         BASEIVA numeric(18,2), PAGADO numeric(18,2), FECHAEXP varchar(10), ADMINISTRACION varchar(60),
         NUMERO integer, DV char(1)) as
begin
  for select * from CERTIFICADOS_RETENCION_LIBRO('N', :NITINI, :NITFIN, :CTAINI, :CTAFIN, :FECINI, :FECFIN, :PROYINI,
                                                 :PROYFIN, :CENTINI, :CENTFIN, :EXPEDICION, :ADMON, :NUMERAR, :NUMINI)
      into :NIT, :NOMBRE, :DIRECCION, :CIUDAD, :CODCUENTA, :NOMCUENTA, :BASE, :RETENCION, :PORC, :BASEIVA, :PAGADO, :FECHAEXP, :ADMINISTRACION, :NUMERO, :DV do
    suspend;
end^

set term ; ^

grant execute on function RANGO_COMPLETO to procedure CERTIFICADO_FILA_LIBRO;
grant execute on function EN_RANGO to procedure CERTIFICADO_FILA_LIBRO;
grant execute on function RANGO_COMPLETO to procedure CERTIFICADOS_RETENCION_LIBRO;
grant execute on function EN_RANGO to procedure CERTIFICADOS_RETENCION_LIBRO;
grant execute on procedure CERTIFICADO_FILA_LIBRO to procedure CERTIFICADOS_RETENCION_LIBRO;
grant execute on procedure CERTIFICADOS_RETENCION_LIBRO to procedure CERTIFICADOS_RETENCION;
grant execute on procedure CERTIFICADOS_RETENCION_LIBRO to procedure CERTIFICADOS_RETENCION_NIIF;
