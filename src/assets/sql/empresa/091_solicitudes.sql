-- Request records: a process stores a row (an impairment test, later a depreciation run, a
-- disposal, a closing) and the database writes its voucher in the same transaction; deleting
-- the row deletes the voucher. The voucher carries the request's document kind in
-- ENCO_TIPOREF and the request's key in ENCO_IDREF, so it is known for generated, one per
-- request, and no screen can delete it alone.
--
-- How a request's trigger writes its voucher:
--   1. execute procedure AGREGUE_LINEA_SOLICITUD once per line, of either book ('C' the
--      Dec. 2649 lines, 'N' the NIIF lines); the lines wait in the transaction;
--   2. execute procedure GENERE_COMPROBANTE_SOLICITUD (kind, request key, type, prefix, number, date,
--      concept, third party) returning_values :consec. It refuses an unregistered kind, no
--      lines, or a book whose lines do not balance; an empty number takes the prefix's next
--      one (TOME_NUMERO_CONTA); a number taken is refused by the unique key, and with it the
--      whole request;
--   3. on delete, execute procedure BORRE_COMPROBANTE_SOLICITUD (kind, request key).
-- A kind is registered in TIPO_DOCUMENTO and in TIPOS_SOLICITUD with its request table.

create table TIPOS_SOLICITUD (
  TIDO_COD   integer     not null primary key references TIPO_DOCUMENTO (TIDO_COD),
  TISO_TABLA varchar(63) not null
);

create global temporary table LINEAS_SOLICITUD (
  LISO_ITEM     integer       not null,
  LISO_LIBRO    char(1)       not null,
  CUEN_COD      varchar(20)   not null,
  LISO_CONCEPTO varchar(60),
  LISO_DEBITO   numeric(15,2) default 0 not null,
  LISO_CREDITO  numeric(15,2) default 0 not null,
  TERC_NIT      varchar(20),
  PROY_COD      varchar(4),
  CENT_COD      varchar(4),
  ARTI_COD      varchar(15),
  constraint CK_LISO_LIBRO check (LISO_LIBRO in ('C', 'N'))
) on commit delete rows;

create exception E_SOLICITUD_NO_REGISTRADA 'El tipo de documento @1 no genera comprobantes.';
create exception E_SOLICITUD_SIN_LINEAS 'La solicitud no tiene valores para contabilizar.';
create exception E_SOLICITUD_DESCUADRADA 'El comprobante generado no cuadra: débitos @1, créditos @2.';
create exception E_SOLICITUD_SIN_NUMERO 'Falta el tipo, el prefijo o el número del comprobante.';
create exception E_COMPROBANTE_DE_SOLICITUD 'Debe utilizar la opcion @1 para borrar el comprobante';

set term ^ ;

create or alter procedure AGREGUE_LINEA_SOLICITUD (LIBRO char(1), CUENTA varchar(20), CONCEPTO varchar(60),
                                                   DEBITO numeric(15,2), CREDITO numeric(15,2), NIT varchar(20),
                                                   PROYECTO varchar(4), CENTRO varchar(4), ARTICULO varchar(15)) as
begin
  if (coalesce(DEBITO, 0) = 0 and coalesce(CREDITO, 0) = 0) then
    exit;
  insert into LINEAS_SOLICITUD (LISO_ITEM, LISO_LIBRO, CUEN_COD, LISO_CONCEPTO, LISO_DEBITO, LISO_CREDITO,
                                TERC_NIT, PROY_COD, CENT_COD, ARTI_COD)
  values (coalesce((select max(LISO_ITEM) from LINEAS_SOLICITUD), 0) + 1, :LIBRO, trim(:CUENTA), :CONCEPTO,
          coalesce(:DEBITO, 0), coalesce(:CREDITO, 0), nullif(trim(:NIT), ''), nullif(trim(:PROYECTO), ''),
          nullif(trim(:CENTRO), ''), nullif(trim(:ARTICULO), ''));
end^

create or alter procedure GENERE_COMPROBANTE_SOLICITUD (TIPOREF integer, IDREF integer, TIPO varchar(3), PREFIJO varchar(4),
                                              NUMERO varchar(8), FECHA char(8), CONCEPTO varchar(60), NIT varchar(20))
returns (CONSEC integer) as
  declare variable libro char(1);
  declare variable debitos numeric(18,2);
  declare variable creditos numeric(18,2);
  declare variable monto numeric(18,2) = 0;
begin
  if (not exists (select 1 from TIPOS_SOLICITUD where TIDO_COD = :TIPOREF)) then
    exception E_SOLICITUD_NO_REGISTRADA using (TIPOREF);
  if (not exists (select 1 from LINEAS_SOLICITUD)) then
    exception E_SOLICITUD_SIN_LINEAS;
  for select LISO_LIBRO, sum(LISO_DEBITO), sum(LISO_CREDITO) from LINEAS_SOLICITUD group by LISO_LIBRO
      into :libro, :debitos, :creditos do
  begin
    if (debitos <> creditos) then
      exception E_SOLICITUD_DESCUADRADA using (debitos, creditos);
    if (monto = 0 or libro = 'C') then
      monto = debitos;
  end
  TIPO = trim(coalesce(TIPO, ''));
  PREFIJO = trim(coalesce(PREFIJO, ''));
  NUMERO = trim(coalesce(NUMERO, ''));
  if (TIPO = '' or PREFIJO = '') then
    exception E_SOLICITUD_SIN_NUMERO;
  if (NUMERO = '') then
    select NUMERO from TOME_NUMERO_CONTA(:TIPO, :PREFIJO) into :NUMERO;
  if (coalesce(NUMERO, '') = '') then
    exception E_SOLICITUD_SIN_NUMERO;
  if (char_length(NUMERO) < 6) then
    NUMERO = lpad(NUMERO, 6, '0');
  execute procedure CAMBIE_ID_COMPROBA returning_values :CONSEC;
  insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, ENCO_CONCEPTO,
                                      ENCO_TIPOREF, ENCO_IDREF, ENCO_USUARIO, TERC_NIT, ENCO_MONTO, ENCO_DESCONTABLE)
  values (:CONSEC, :TIPO, :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :TIPOREF, :IDREF, left(current_user, 10),
          nullif(trim(:NIT), ''), :monto, 'S');
  insert into COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_CONCEPTO, CODE_DEBITO, CODE_CREDITO,
                                   TERC_NIT, PROY_COD, CENT_COD, ARTI_COD)
  select :CONSEC, row_number() over (order by LISO_ITEM), CUEN_COD, coalesce(LISO_CONCEPTO, :CONCEPTO),
         LISO_DEBITO, LISO_CREDITO, TERC_NIT, PROY_COD, CENT_COD, ARTI_COD
  from LINEAS_SOLICITUD where LISO_LIBRO = 'C';
  insert into COMPROBANTE_DETALLE_NIIF (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_CONCEPTO, CODE_DEBITO, CODE_CREDITO,
                                        TERC_NIT, PROY_COD, CENT_COD, ARTI_COD)
  select :CONSEC, row_number() over (order by LISO_ITEM), CUEN_COD, coalesce(LISO_CONCEPTO, :CONCEPTO),
         LISO_DEBITO, LISO_CREDITO, TERC_NIT, PROY_COD, CENT_COD, ARTI_COD
  from LINEAS_SOLICITUD where LISO_LIBRO = 'N';
  delete from LINEAS_SOLICITUD;
end^

-- The request's voucher goes (if it has one); only this delete may remove it.
create or alter procedure BORRE_COMPROBANTE_SOLICITUD (TIPOREF integer, IDREF integer) as
  declare variable consec integer;
begin
  for select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = :TIPOREF and ENCO_IDREF = :IDREF
      into :consec do
  begin
    rdb$set_context('USER_TRANSACTION', 'SOLICITUD_BORRA', consec);
    delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :consec;
    rdb$set_context('USER_TRANSACTION', 'SOLICITUD_BORRA', null);
  end
end^

-- A generated voucher deleted alone would leave its request pointing at nothing.
create or alter trigger COMPROBANTE_GENERADO_BD for COMPROBANTE_ENCABEZADO
active before delete position 3 as
  declare variable nombre varchar(100);
begin
  if (coalesce(old.ENCO_TIPOREF, 0) = 0
      or coalesce(rdb$get_context('USER_TRANSACTION', 'SOLICITUD_BORRA'), '') = cast(old.ENCO_CONSEC as varchar(12))
      or not exists (select 1 from TIPOS_SOLICITUD where TIDO_COD = old.ENCO_TIPOREF)) then
    exit;
  select trim(TIDO_NOMLARGO) from TIPO_DOCUMENTO where TIDO_COD = old.ENCO_TIPOREF into :nombre;
  exception E_COMPROBANTE_DE_SOLICITUD using (coalesce(nombre, old.ENCO_TIPOREF));
end^

set term ; ^

grant execute on procedure TOME_NUMERO_CONTA to procedure GENERE_COMPROBANTE_SOLICITUD;
grant execute on procedure CAMBIE_ID_COMPROBA to procedure GENERE_COMPROBANTE_SOLICITUD;
