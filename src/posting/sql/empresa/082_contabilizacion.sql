-- Posting records: what a posting procedure computed for a document, corrected in the posting
-- window and turned into the document's voucher. One record per document (a new posting of it
-- reuses the record, so every workstation posting that document meets on the same row); the
-- lines from item 100000 on are the NIIF books'.

create table CONTABILIZACION (
  CNTB_ID        integer      not null primary key,
  CNTB_TIPOREF   varchar(2)   not null,
  CNTB_IDREF     integer      not null,
  CNTB_PREFREF   varchar(4)   not null,
  -- Invoice numbers run to eight digits.
  CNTB_NUMREF    varchar(8)   not null,
  CNTB_FECHA     char(8),
  CNTB_TIPOCOMP  char(3),
  CNTB_PREFCNT   varchar(4),
  CNTB_NUMERO    varchar(8),
  CNTB_CONCEPTO  varchar(60),
  CNTB_REF       varchar(8),
  CNTB_MANDANTE  varchar(20),
  constraint UQ_CONTABILIZACION_DOCUMENTO unique (CNTB_TIPOREF, CNTB_IDREF)
);

create table CONTABILIZACION_DET (
  CNTB_ID         integer       not null,
  CNDE_ITEM       integer       not null,
  CNDE_CUENTA     varchar(20)   not null,
  CNDE_TERC       varchar(20),
  CNDE_PROY       varchar(4),
  CNDE_CENTRO     varchar(4),
  CNDE_CONC       varchar(60),
  CNDE_BASE       numeric(15,2) default 0,
  CNDE_PORC       numeric(15,4) default 0,
  CNDE_DEBITOS    numeric(15,2) default 0,
  CNDE_CREDITOS   numeric(15,2) default 0,
  CNDE_REF        varchar(8),
  CNDE_DOCVENCE   date,
  CNDE_DOCTIPON   integer,
  CNDE_DOCTIPOA   integer,
  CNDE_CONCOD     varchar(4),
  CNDE_ARTICULO   varchar(15),
  CNDE_DOCNUMERO  varchar(10),
  CNDE_DOCAPLICAR varchar(10),
  constraint PK_CONTABILIZACION_DET primary key (CNTB_ID, CNDE_ITEM),
  constraint FK_CNDE_CONTABILIZACION foreign key (CNTB_ID) references CONTABILIZACION (CNTB_ID)
    on delete cascade
);

create sequence GEN_CONTABILIZACION;

set term ^ ;

-- The modules may have their own error table; ours holds what the posting procedures found.
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'ERRORES')) then
    in autonomous transaction do
      execute statement 'create table ERRORES (ERRO_TIPODOC integer not null, ERRO_IDDOC integer not null,
        ERRO_CODIGO integer not null, ERRO_CADENA varchar(200))';
end^

execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_ERRORES_DOCUMENTO')) then
    in autonomous transaction do
      execute statement 'create index IX_ERRORES_DOCUMENTO on ERRORES (ERRO_TIPODOC, ERRO_IDDOC)';
end^

-- The scheme table of a document type (null when posting does not know the type).
create or alter procedure INTERFAZ_DE_TIPO (TIPO integer) returns (TABLA varchar(31)) as
begin
  TABLA = case
    when TIPO in (11, 12, 13, 14, 15, 16, 20, 28, 29) then 'INTERFAZ_INVENTARIO'
    when TIPO in (21, 22, 24) then 'INTERFAZ_COMPRAS'
    when TIPO in (31, 32, 33) then 'INTERFAZ_VENTAS'
    when TIPO in (41, 42, 43) then 'INTERFAZ_CARTERA'
    when TIPO in (51, 52, 53) then 'INTERFAZ_CXPAGAR'
    when TIPO in (61, 62, 64, 66) then 'INTERFAZ_CAJA'
    when TIPO in (71, 74, 75, 76, 77) then 'INTERFAZ_BANCOS'
    when TIPO = 92 then 'INTERFAZ_NOMINA'
    else null end;
  suspend;
end^

-- A postable account of a chart: present, active and without auxiliaries.
create or alter procedure CUENTA_AFECTABLE (CUENTA varchar(20), NIIF char(1)) returns (AFECTABLE char(1)) as
begin
  if (NIIF = 'S') then
    AFECTABLE = iif(exists (select 1 from CUENTAS_NIIF where CUEN_COD = :CUENTA and CUEN_AFECTABLE = 'S'
                            and coalesce(CUEN_ACTIVA, 'S') = 'S'), 'S', 'N');
  else
    AFECTABLE = iif(exists (select 1 from CUENTAS where CUEN_COD = :CUENTA and CUEN_AFECTABLE = 'S'
                            and coalesce(CUEN_ACTIVA, 'S') = 'S'), 'S', 'N');
  suspend;
end^

-- The one posting engine. LIBRO 'L' computes the document's record (statutory lines) from the
-- scheme INTERFAZ, replacing the record's earlier lines and the document's earlier errors; 'N'
-- replaces only the NIIF lines of record IDCNT, with its errors under the type code + 1000.
-- Each scheme line posts one amount of the document to its account on its side (a negative
-- amount to the other side); COSTO posts one line per article of the document. A difference
-- between debits and credits goes to the configured balancing account. Errors are written
-- to ERRORES and counted; the record is still written so that the user corrects it. No row
-- when the document or the scheme is not there.
create or alter procedure CONTABILICE_DOCUMENTO (TIPO integer, ID integer, INTERFAZ integer, LIBRO char(1),
  IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
  declare variable tipoerr integer;
  declare variable tabla varchar(31);
  declare variable prefijo varchar(4);
  declare variable numero varchar(8);
  declare variable fecha date;
  declare variable nit varchar(20);
  declare variable concepto varchar(60);
  declare variable subtotal numeric(15,2);
  declare variable iva numeric(15,2);
  declare variable retencion numeric(15,2);
  declare variable total numeric(15,2);
  declare variable tipocomp char(3);
  declare variable prefcnt varchar(4);
  declare variable revision char(1);
  declare variable numcnt varchar(8);
  declare variable item integer;
  declare variable valor varchar(10);
  declare variable cuenta varchar(20);
  declare variable cuentaniif varchar(20);
  declare variable lado char(1);
  declare variable monto numeric(15,2);
  declare variable articulo varchar(15);
  declare variable debitos numeric(15,2);
  declare variable creditos numeric(15,2);
  declare variable niif char(1);
  declare variable afectable char(1);
begin
  niif = iif(LIBRO = 'N', 'S', 'N');
  tipoerr = iif(niif = 'S', TIPO + 1000, TIPO);
  delete from ERRORES where ERRO_TIPODOC = :tipoerr and ERRO_IDDOC = :ID;
  select PREFIJO, NUMERO, FECHA, NIT, CONCEPTO, SUBTOTAL, IVA, RETENCION, TOTAL
  from DOCUMENTOS_MODULOS where TIDO = :TIPO and ID = :ID
  into :prefijo, :numero, :fecha, :nit, :concepto, :subtotal, :iva, :retencion, :total;
  if (fecha is null) then
    exit;
  select TABLA from INTERFAZ_DE_TIPO(:TIPO) into :tabla;
  select TICO_COD, PRCO_PREF, REVISAR from INTERFACES where TABLA = :tabla and ID = :INTERFAZ
  into :tipocomp, :prefcnt, :revision;
  if (tipocomp is null) then
    exit;
  ERRORES = 0;
  nit = nullif(trim(nit), '');
  if (niif = 'N') then
  begin
    select PREF_NUMERO from PREFIJOS_CONTA where TICO_COD = :tipocomp and PRCO_PREF = :prefcnt into :numcnt;
    select CNTB_ID from CONTABILIZACION where CNTB_TIPOREF = :TIPO and CNTB_IDREF = :ID into :CNTB;
    if (CNTB is null) then
    begin
      CNTB = gen_id(GEN_CONTABILIZACION, 1);
      insert into CONTABILIZACION (CNTB_ID, CNTB_TIPOREF, CNTB_IDREF, CNTB_PREFREF, CNTB_NUMREF)
      values (:CNTB, :TIPO, :ID, coalesce(:prefijo, ''), coalesce(:numero, ''));
    end
    update CONTABILIZACION set CNTB_PREFREF = coalesce(:prefijo, ''), CNTB_NUMREF = coalesce(:numero, ''),
      CNTB_FECHA = lpad(extract(year from :fecha), 4, '0') || lpad(extract(month from :fecha), 2, '0')
                   || lpad(extract(day from :fecha), 2, '0'),
      CNTB_TIPOCOMP = :tipocomp, CNTB_PREFCNT = :prefcnt, CNTB_NUMERO = coalesce(:numcnt, '000001'),
      CNTB_CONCEPTO = :concepto, CNTB_REF = substring(coalesce(:numero, '') from 1 for 8), CNTB_MANDANTE = null
    where CNTB_ID = :CNTB;
    delete from CONTABILIZACION_DET where CNTB_ID = :CNTB;
    item = 0;
  end
  else
  begin
    CNTB = IDCNT;
    if (not exists (select 1 from CONTABILIZACION where CNTB_ID = :CNTB)) then
      exit;
    delete from CONTABILIZACION_DET where CNTB_ID = :CNTB and CNDE_ITEM >= 100000;
    item = 100000;
  end

  for select INLI_VALOR, CUEN_COD, INLI_CUENNIIF, INLI_NATURALEZA from INTERFAZ_LINEAS
      where INLI_TABLA = :tabla and INLI_INTERFAZ = :INTERFAZ order by INLI_ITEM
      into :valor, :cuenta, :cuentaniif, :lado do
  begin
    cuenta = trim(iif(niif = 'S', cuentaniif, cuenta));
    if (coalesce(cuenta, '') <> '') then
    begin
      select AFECTABLE from CUENTA_AFECTABLE(:cuenta, :niif) into :afectable;
      if (afectable = 'N') then
      begin
        ERRORES = ERRORES + 1;
        insert into ERRORES (ERRO_TIPODOC, ERRO_IDDOC, ERRO_CODIGO, ERRO_CADENA)
        values (:tipoerr, :ID, 1, 'La cuenta ' || :cuenta || ' no existe o no acepta movimientos.');
      end
      for select ARTI_COD, ARDO_COSTO from ARTICULOS_DOCUMENTO
          where :valor = 'COSTO' and TIDO_COD = :TIPO and ARDO_IDDOC = :ID
          union all
          select cast(null as varchar(15)),
                 case :valor when 'SUBTOTAL' then :subtotal when 'IVA' then :iva
                             when 'RETENCION' then :retencion else :total end
          from RDB$DATABASE where :valor <> 'COSTO'
          into :articulo, :monto do
      begin
        if (coalesce(monto, 0) <> 0) then
        begin
          item = item + 1;
          insert into CONTABILIZACION_DET (CNTB_ID, CNDE_ITEM, CNDE_CUENTA, CNDE_TERC, CNDE_CONC, CNDE_REF,
            CNDE_DEBITOS, CNDE_CREDITOS, CNDE_ARTICULO)
          values (:CNTB, :item, :cuenta, :nit, :concepto, substring(coalesce(:numero, '') from 1 for 8),
            iif((:lado = 'D') = (:monto > 0), abs(:monto), 0), iif((:lado = 'D') = (:monto > 0), 0, abs(:monto)),
            :articulo);
        end
      end
    end
  end

  -- What the scheme left unbalanced goes to the configured account.
  select coalesce(sum(CNDE_DEBITOS), 0), coalesce(sum(CNDE_CREDITOS), 0) from CONTABILIZACION_DET
  where CNTB_ID = :CNTB and ((:niif = 'S' and CNDE_ITEM >= 100000) or (:niif = 'N' and CNDE_ITEM < 100000))
  into :debitos, :creditos;
  if (debitos <> creditos) then
  begin
    cuenta = null;
    select trim(CONF_VALOR) from CONFIGURACION where CONF_MODULO = 'CONTABILIDAD' and CONF_CATEGORIA = 'GENERAL'
      and CONF_PROPIEDAD = iif(:niif = 'S', 'CUENTA NIIF PARA CUADRAR COMPROBANTES DESCUADRADOS DE INTERFAZ',
                                            'CUENTA PARA CUADRAR COMPROBANTES DESCUADRADOS DE INTERFAZ')
    into :cuenta;
    afectable = 'N';
    if (coalesce(cuenta, '') <> '') then
      select AFECTABLE from CUENTA_AFECTABLE(:cuenta, :niif) into :afectable;
    if (afectable = 'N') then
    begin
      ERRORES = ERRORES + 1;
      insert into ERRORES (ERRO_TIPODOC, ERRO_IDDOC, ERRO_CODIGO, ERRO_CADENA)
      values (:tipoerr, :ID, 2, 'El comprobante quedó descuadrado y la cuenta para cuadrarlo no es válida.');
    end
    else
    begin
      item = item + 1;
      insert into CONTABILIZACION_DET (CNTB_ID, CNDE_ITEM, CNDE_CUENTA, CNDE_TERC, CNDE_CONC, CNDE_REF,
        CNDE_DEBITOS, CNDE_CREDITOS)
      values (:CNTB, :item, :cuenta, :nit, :concepto, substring(coalesce(:numero, '') from 1 for 8),
        iif(:debitos < :creditos, :creditos - :debitos, 0), iif(:debitos > :creditos, :debitos - :creditos, 0));
    end
  end
  REVISAR = iif(ERRORES > 0, 'S', coalesce(nullif(trim(revision), ''), 'N'));
  suspend;
end^

set term ; ^
