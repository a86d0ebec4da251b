-- Impairment tests of an asset: one row per test, a request record whose NIIF voucher the
-- database writes as the row is stored and deletes with it. The book value is the asset's
-- NIIF book value at the test's date; the recoverable value is the larger of the value in use
-- (production value less its cost) and the fair value (sale price less its cost); the
-- difference is impairment (negative) or surplus (positive). An impairment debits the asset's
-- impairment expense account and credits its accumulated impairment; a surplus reverses
-- earlier impairment of the asset, never more than the accumulated impairment at that date.

create table ACTIVOS_FIJOS_VALOR (
  ACFV_ID        integer       not null primary key,
  ACFJ_COD       varchar(15)   not null,
  ACFV_FECHA     char(8)       not null,
  ACFV_VALOR     numeric(15,2) default 0,
  ACFV_VRUSO     numeric(15,2) default 0,
  ACFJ_CSUSO     numeric(15,2) default 0,
  ACFV_PRVENTA   numeric(15,2) default 0,
  ACFV_CSVENTA   numeric(15,2) default 0,
  ACFV_VRRECUP   numeric(15,2) default 0,
  ACFV_DIFER     numeric(15,2) default 0,
  ACFV_CONC      varchar(60),
  TICO_COD       varchar(3),
  PRCO_PREF      varchar(4),
  ENCO_NUMERO    varchar(8),
  ACFV_IDCOMP    integer,
  ACFV_OBS       varchar(255),
  ACFV_DOCUMENTO blob sub_type 0,
  -- A test keeps its asset: an asset with tests cannot be deleted nor re-coded.
  constraint FK_ACFV_ACTIVO foreign key (ACFJ_COD) references ACTIVOS_FIJOS (ACFJ_COD),
  constraint FK_ACFV_COMPROBANTE foreign key (ACFV_IDCOMP) references COMPROBANTE_ENCABEZADO (ENCO_CONSEC),
  constraint CK_ACFV_FECHA check (ACFV_FECHA similar to '[0-9]{8}'
                                  and substring(ACFV_FECHA from 5 for 2) between '01' and '14'
                                  and substring(ACFV_FECHA from 7 for 2) between '01' and '31')
);
create index IX_ACFV_ACTIVO on ACTIVOS_FIJOS_VALOR (ACFJ_COD, ACFV_FECHA);

create sequence GEN_ACTIVOS_VALOR;

update or insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO)
values (1740, 'DETERIORO ACTIVO', 'Nuevo valor activo') matching (TIDO_COD);
insert into TIPOS_SOLICITUD (TIDO_COD, TISO_TABLA) values (1740, 'ACTIVOS_FIJOS_VALOR');

create exception E_ACTIVO_SIN_CUENTAS_DETERIORO
  'El activo @1 no tiene las cuentas de deterioro NIIF (débito y crédito).';
create exception E_PRUEBA_DETERIORO_FIJA
  'Una prueba de deterioro contabilizada no se modifica: bórrela y regístrela de nuevo.';

set term ^ ;

create or alter procedure CAMBIE_ID_ACTIVO_VALOR returns (ID integer) as
begin
  ID = gen_id(GEN_ACTIVOS_VALOR, 1);
  while (ID <= 0) do
    ID = gen_id(GEN_ACTIVOS_VALOR, 1);
end^

create or alter trigger ACTIVOS_FIJOS_VALOR_BI for ACTIVOS_FIJOS_VALOR active before insert position 0 as
  declare variable debito varchar(20);
  declare variable credito varchar(20);
  declare variable deterioro numeric(18,2);
  declare variable monto numeric(18,2) = 0;
  declare variable uso numeric(18,2);
  declare variable razonable numeric(18,2);
  declare variable concepto varchar(60);
begin
  execute procedure VALIDE_ACCESO('CONTABILIDAD', 174);
  if (coalesce(new.ACFV_ID, 0) <= 0) then
    execute procedure CAMBIE_ID_ACTIVO_VALOR returning_values new.ACFV_ID;
  new.ACFJ_COD = trim(new.ACFJ_COD);
  new.TICO_COD = nullif(trim(new.TICO_COD), '');
  new.PRCO_PREF = nullif(trim(new.PRCO_PREF), '');
  new.ENCO_NUMERO = nullif(trim(new.ENCO_NUMERO), '');
  -- The figures the screen showed are computed again from the books and the inputs.
  select VALOR from ACTIVO_VALOR_NIIF(new.ACFJ_COD, new.ACFV_FECHA, 'S') into new.ACFV_VALOR;
  uso = coalesce(new.ACFV_VRUSO, 0) - coalesce(new.ACFJ_CSUSO, 0);
  razonable = coalesce(new.ACFV_PRVENTA, 0) - coalesce(new.ACFV_CSVENTA, 0);
  new.ACFV_VRRECUP = iif(razonable < uso, uso, razonable);
  new.ACFV_DIFER = new.ACFV_VRRECUP - new.ACFV_VALOR;
  select ACFJ_CTADETERD, ACFJ_CTADETERC from ACTIVOS_FIJOS where ACFJ_COD = new.ACFJ_COD into :debito, :credito;
  if (new.ACFV_DIFER < 0) then
    monto = -new.ACFV_DIFER;
  else if (new.ACFV_DIFER > 0 and credito is not null) then
  begin
    -- The accumulated impairment is a credit balance; only that much can be reversed.
    select -SALDO from SALDO_ACTIVO_CUENTA('N', :credito, new.ACFJ_COD, new.ACFV_FECHA) into :deterioro;
    monto = -minvalue(new.ACFV_DIFER, maxvalue(deterioro, 0));
  end
  new.ACFV_IDCOMP = null;
  if (monto = 0) then
    exit;
  if (debito is null or credito is null) then
    exception E_ACTIVO_SIN_CUENTAS_DETERIORO using (new.ACFJ_COD);
  concepto = coalesce(nullif(trim(new.ACFV_CONC), ''),
                      iif(monto > 0, 'Deterioro de valor activo ', 'Reversión deterioro activo ') || new.ACFJ_COD);
  -- monto > 0: impairment; monto < 0: reversal.
  execute procedure AGREGUE_LINEA_SOLICITUD('N', iif(monto > 0, :debito, :credito), :concepto,
                                            abs(:monto), 0, null, null, null, new.ACFJ_COD);
  execute procedure AGREGUE_LINEA_SOLICITUD('N', iif(monto > 0, :credito, :debito), :concepto,
                                            0, abs(:monto), null, null, null, new.ACFJ_COD);
  execute procedure GENERE_COMPROBANTE_SOLICITUD(1740, new.ACFV_ID, new.TICO_COD, new.PRCO_PREF, new.ENCO_NUMERO,
                                       new.ACFV_FECHA, :concepto, null)
    returning_values new.ACFV_IDCOMP;
  select ENCO_NUMERO from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = new.ACFV_IDCOMP into new.ENCO_NUMERO;
end^

-- An asset with impairment tests stays as well, and says why before the tests' key refuses it.
create or alter trigger ACTIVOS_FIJOS_BUD_MOVIMIENTOS for ACTIVOS_FIJOS active before update or delete position 1 as
begin
  if (updating and new.ACFJ_COD = old.ACFJ_COD) then
    exit;
  if (exists (select 1 from COMPROBANTE_DETALLE d join CUENTAS c on c.CUEN_COD = d.CUEN_COD
              where d.ARTI_COD = old.ACFJ_COD and c.CUEN_TIPO = 'A')
      or exists (select 1 from COMPROBANTE_DETALLE_NIIF d join CUENTAS_NIIF c on c.CUEN_COD = d.CUEN_COD
                 where d.ARTI_COD = old.ACFJ_COD and c.CUEN_TIPO = 'A')
      or exists (select 1 from SALDOS_INICIALES where ARTI_COD = old.ACFJ_COD)
      or exists (select 1 from SALDOS_INICIALES_NIIF where ARTI_COD = old.ACFJ_COD)
      or exists (select 1 from ACTIVOS_FIJOS_VALOR where ACFJ_COD = old.ACFJ_COD)) then
    exception E_ACTIVO_CON_MOVIMIENTOS;
end^

-- Only the observation and the attached document change after the test is booked.
create or alter trigger ACTIVOS_FIJOS_VALOR_BU for ACTIVOS_FIJOS_VALOR active before update position 0 as
begin
  if (new.ACFV_ID is distinct from old.ACFV_ID or new.ACFJ_COD is distinct from old.ACFJ_COD
      or new.ACFV_FECHA is distinct from old.ACFV_FECHA or new.ACFV_VALOR is distinct from old.ACFV_VALOR
      or new.ACFV_VRUSO is distinct from old.ACFV_VRUSO or new.ACFJ_CSUSO is distinct from old.ACFJ_CSUSO
      or new.ACFV_PRVENTA is distinct from old.ACFV_PRVENTA or new.ACFV_CSVENTA is distinct from old.ACFV_CSVENTA
      or new.ACFV_VRRECUP is distinct from old.ACFV_VRRECUP or new.ACFV_DIFER is distinct from old.ACFV_DIFER
      or new.TICO_COD is distinct from old.TICO_COD or new.PRCO_PREF is distinct from old.PRCO_PREF
      or new.ENCO_NUMERO is distinct from old.ENCO_NUMERO or new.ACFV_IDCOMP is distinct from old.ACFV_IDCOMP) then
    exception E_PRUEBA_DETERIORO_FIJA;
end^

create or alter trigger ACTIVOS_FIJOS_VALOR_AD for ACTIVOS_FIJOS_VALOR active after delete position 0 as
begin
  execute procedure VALIDE_ACCESO('CONTABILIDAD', 174);
  execute procedure BORRE_COMPROBANTE_SOLICITUD(1740, old.ACFV_ID);
end^

create or alter trigger ACTIVOS_FIJOS_VALOR_AUDITORIA for ACTIVOS_FIJOS_VALOR
active after insert or update or delete position 10 as
begin
  insert into AUDITORIA (TIDO_COD, AUDI_COD, AUDI_IDDOC, AUDI_TABLA, AUDI_OPER, AUDI_DETALLE)
  values (1740, iif(deleting, old.ACFJ_COD, new.ACFJ_COD), iif(deleting, old.ACFV_ID, new.ACFV_ID),
          'ACTIVOS_FIJOS_VALOR', case when inserting then 'I' when updating then 'U' else 'D' end,
          iif(deleting, old.ACFV_FECHA || ' ' || old.ACFV_DIFER || ' ' || coalesce(old.ACFV_IDCOMP, ''),
                        new.ACFV_FECHA || ' ' || new.ACFV_DIFER || ' ' || coalesce(new.ACFV_IDCOMP, '')));
end^

set term ; ^

grant usage on sequence GEN_ACTIVOS_VALOR to procedure CAMBIE_ID_ACTIVO_VALOR;
grant execute on procedure CAMBIE_ID_ACTIVO_VALOR to trigger ACTIVOS_FIJOS_VALOR_BI;
grant execute on procedure VALIDE_ACCESO to trigger ACTIVOS_FIJOS_VALOR_BI;
grant execute on procedure VALIDE_ACCESO to trigger ACTIVOS_FIJOS_VALOR_AD;
grant execute on procedure ACTIVO_VALOR_NIIF to trigger ACTIVOS_FIJOS_VALOR_BI;
grant execute on procedure SALDO_ACTIVO_CUENTA to trigger ACTIVOS_FIJOS_VALOR_BI;
grant execute on procedure AGREGUE_LINEA_SOLICITUD to trigger ACTIVOS_FIJOS_VALOR_BI;
grant execute on procedure GENERE_COMPROBANTE_SOLICITUD to trigger ACTIVOS_FIJOS_VALOR_BI;
grant execute on procedure BORRE_COMPROBANTE_SOLICITUD to trigger ACTIVOS_FIJOS_VALOR_AD;
grant insert on AUDITORIA to trigger ACTIVOS_FIJOS_VALOR_AUDITORIA;
