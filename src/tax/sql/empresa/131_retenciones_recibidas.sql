-- The certificates others give the company for the tax they withheld from it: the types (each
-- with the account where that withholding is booked), the register of certificates received by
-- type, year and third party, and the procedure that lists who withheld how much.

create table TIPO_CERTIFICADO (
  TICE_ID     integer     not null primary key,
  TICE_NOMBRE varchar(60),
  TICE_CUENTA varchar(20)
);

create table CERTIFICADOS_RECIBIDOS (
  CERR_TIPO     integer       not null,
  CERR_ANO      char(4)       not null,
  CERR_NIT      varchar(20)   not null,
  CERR_RECIBIDO char(1)       default 'S' not null,
  CERR_VRRECIB  numeric(15,2) default 0,
  CERR_FECHA    char(10),
  CERR_OBSERVA  varchar(255),
  -- One certificate per type, year and third party: marking it again replaces it.
  constraint PK_CERTIFICADOS_RECIBIDOS primary key (CERR_TIPO, CERR_ANO, CERR_NIT),
  constraint FK_CERR_TIPO foreign key (CERR_TIPO) references TIPO_CERTIFICADO (TICE_ID) on update cascade,
  constraint CK_CERR_RECIBIDO check (CERR_RECIBIDO in ('S', 'N'))
);

set term ^ ;

-- Per third party, what was withheld from the company on the type's account between the dates
-- ("yyyymmdd"; a range ending on 31 December takes the adjustments period): TOTAL = debits −
-- credits, BASE = the lines' bases signed like them (+|base| on a debit, −|base| on a credit).
-- RECIBIDO, VRRECIB, FECHA and OBSERVACION come from the certificate registered for the type,
-- the year of the first date and the third party ('N' and empty when none).
create or alter procedure RETENCIONES_QUE_NOS_PRACTICARON (FECINI char(8), FECFIN char(8), TIPO integer)
returns (TERCERO varchar(20), NOMBRE varchar(60), BASE numeric(18,2), TOTAL numeric(18,2), RECIBIDO char(1),
         VRRECIB numeric(15,2), FECHA char(10), OBSERVACION varchar(255)) as
  declare variable cuenta varchar(20);
  declare variable fin char(8);
  declare variable ano char(4);
begin
  select trim(TICE_CUENTA) from TIPO_CERTIFICADO where TICE_ID = :TIPO into :cuenta;
  if (coalesce(cuenta, '') = '') then
    exit;
  fin = FECFIN;
  if (substring(FECFIN from 5 for 4) = '1231') then
    fin = substring(FECFIN from 1 for 4) || '1399';
  ano = substring(FECINI from 1 for 4);
  for select d.TERC_NIT, sum(d.CODE_DEBITO) - sum(d.CODE_CREDITO),
             sum(iif(d.CODE_CREDITO > 0, -abs(coalesce(d.CODE_BASE, 0)), abs(coalesce(d.CODE_BASE, 0))))
      from COMPROBANTE_DETALLE d
      where d.CUEN_COD starting with :cuenta and d.CODE_FECHA between :FECINI and :fin and d.TERC_NIT is not null
      group by d.TERC_NIT
      having sum(d.CODE_DEBITO) - sum(d.CODE_CREDITO) <> 0
      order by d.TERC_NIT
      into :TERCERO, :TOTAL, :BASE do
  begin
    NOMBRE = null;
    select TERC_NOM from TERCEROS where TERC_NIT = :TERCERO into :NOMBRE;
    RECIBIDO = 'N';
    VRRECIB = 0;
    FECHA = null;
    OBSERVACION = null;
    select CERR_RECIBIDO, CERR_VRRECIB, CERR_FECHA, CERR_OBSERVA from CERTIFICADOS_RECIBIDOS
    where CERR_TIPO = :TIPO and CERR_ANO = :ano and CERR_NIT = :TERCERO
    into :RECIBIDO, :VRRECIB, :FECHA, :OBSERVACION;
    suspend;
  end
end^

set term ; ^
