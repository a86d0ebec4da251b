-- What the opening-balance sheets check, kept by the database as well, so that an import or
-- another program cannot store a line the screen would refuse; and the views their printout reads.

create exception E_SALDO_DEBITO_Y_CREDITO 'Un saldo inicial lleva débito o crédito, no ambos.';
create exception E_SALDO_TERCERO 'El tercero del saldo inicial no está registrado.';
create exception E_SALDO_CENTRO 'El proyecto-centro del saldo inicial no está registrado.';

set term ^ ;

create or alter procedure VALIDE_SALDO_INICIAL (
  TERC_NIT varchar(20), PROY_COD varchar(4), CENT_COD varchar(4),
  DEBITO numeric(15,2), CREDITO numeric(15,2)) as
begin
  if (DEBITO <> 0 and CREDITO <> 0) then
    exception E_SALDO_DEBITO_Y_CREDITO;
  if (TERC_NIT is not null and not exists (select 1 from TERCEROS t where t.TERC_NIT = :TERC_NIT)) then
    exception E_SALDO_TERCERO;
  if (CENT_COD is not null
      and not exists (select 1 from CENTROS c where c.PROY_COD = :PROY_COD and c.CENT_COD = :CENT_COD)) then
    exception E_SALDO_CENTRO;
  if (PROY_COD is not null and CENT_COD is null
      and not exists (select 1 from PROYECTOS p where p.PROY_COD = :PROY_COD)) then
    exception E_SALDO_CENTRO;
end^

create or alter trigger SALDOS_INICIALES_BIU for SALDOS_INICIALES active before insert or update position 0 as
begin
  new.CUEN_COD = trim(new.CUEN_COD);
  new.TERC_NIT = nullif(trim(new.TERC_NIT), '');
  new.PROY_COD = nullif(trim(new.PROY_COD), '');
  new.CENT_COD = nullif(trim(new.CENT_COD), '');
  new.ARTI_COD = nullif(trim(new.ARTI_COD), '');
  new.DOCO_NUMERO = nullif(trim(new.DOCO_NUMERO), '');
  new.DOCO_VENCE = nullif(trim(new.DOCO_VENCE), '');
  new.SAIN_DEBITO = coalesce(new.SAIN_DEBITO, 0);
  new.SAIN_CREDITO = coalesce(new.SAIN_CREDITO, 0);
  execute procedure VALIDE_SALDO_INICIAL new.TERC_NIT, new.PROY_COD, new.CENT_COD,
    new.SAIN_DEBITO, new.SAIN_CREDITO;
end^

create or alter trigger SALDOS_INICIALES_NIIF_BIU for SALDOS_INICIALES_NIIF active before insert or update position 0 as
begin
  new.CUEN_COD = trim(new.CUEN_COD);
  new.TERC_NIT = nullif(trim(new.TERC_NIT), '');
  new.PROY_COD = nullif(trim(new.PROY_COD), '');
  new.CENT_COD = nullif(trim(new.CENT_COD), '');
  new.ARTI_COD = nullif(trim(new.ARTI_COD), '');
  new.DOCO_NUMERO = nullif(trim(new.DOCO_NUMERO), '');
  new.DOCO_VENCE = nullif(trim(new.DOCO_VENCE), '');
  new.SAIN_DEBITO = coalesce(new.SAIN_DEBITO, 0);
  new.SAIN_CREDITO = coalesce(new.SAIN_CREDITO, 0);
  execute procedure VALIDE_SALDO_INICIAL new.TERC_NIT, new.PROY_COD, new.CENT_COD,
    new.SAIN_DEBITO, new.SAIN_CREDITO;
end^

set term ; ^

-- Left joins: a line without third party prints with empty name and check digit.
create view BALANCE_INICIAL (CUENTA, NOM_CUENTA, NIT, DV, PROY, NOM_TERCERO, CENTRO, DEBITO, CREDITO) as
  select s.CUEN_COD, c.CUEN_NOM, s.TERC_NIT, t.TERC_DV, s.PROY_COD, t.TERC_NOM, s.CENT_COD,
         s.SAIN_DEBITO, s.SAIN_CREDITO
  from SALDOS_INICIALES s
  left join CUENTAS c on c.CUEN_COD = s.CUEN_COD
  left join TERCEROS t on t.TERC_NIT = s.TERC_NIT;

create view BALANCE_INICIAL_NIIF (CUENTA, NOM_CUENTA, NIT, DV, PROY, NOM_TERCERO, CENTRO, DEBITO, CREDITO) as
  select s.CUEN_COD, c.CUEN_NOM, s.TERC_NIT, t.TERC_DV, s.PROY_COD, t.TERC_NOM, s.CENT_COD,
         s.SAIN_DEBITO, s.SAIN_CREDITO
  from SALDOS_INICIALES_NIIF s
  left join CUENTAS_NIIF c on c.CUEN_COD = s.CUEN_COD
  left join TERCEROS t on t.TERC_NIT = s.TERC_NIT;
