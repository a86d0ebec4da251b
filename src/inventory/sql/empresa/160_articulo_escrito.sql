-- The accounting screens now create and change articles, so the columns they write take the
-- inventory module's types and are required. A table the inventory module made already has
-- them and is left as it is; the one made here earlier held a number in ARTI_EXIST and a text
-- in TAIV_COD, and no program wrote to it.
set term ^ ;

execute block as
begin
  if (exists (select 1 from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE
              where rf.RDB$RELATION_NAME = 'ARTICULO' and rf.RDB$FIELD_NAME = 'ARTI_EXIST'
                and f.RDB$FIELD_TYPE <> 14)) then
    execute statement 'alter table ARTICULO drop ARTI_EXIST, drop TAIV_COD';
end^

execute block as
begin
  if (not exists (select 1 from RDB$RELATION_FIELDS
                  where RDB$RELATION_NAME = 'ARTICULO' and RDB$FIELD_NAME = 'ARTI_EXIST')) then
    execute statement 'alter table ARTICULO add ARTI_EXIST char(1) default ''B'' not null,
                                            add TAIV_COD integer default 0 not null';
end^

execute block as
begin
  if (exists (select 1 from RDB$RELATION_FIELDS
              where RDB$RELATION_NAME = 'ARTICULO' and RDB$FIELD_NAME = 'ARTI_DES' and RDB$NULL_FLAG is null)) then
  begin
    execute statement 'update ARTICULO set ARTI_DES = coalesce(ARTI_DES, ARTI_COD),
                         ARTI_UNIDAD = coalesce(ARTI_UNIDAD, ''UNIDAD''), ARTI_DESVAR = coalesce(ARTI_DESVAR, ''S''),
                         ARTI_TIPO = coalesce(ARTI_TIPO, ''A'')';
    execute statement 'alter table ARTICULO alter ARTI_DES set not null, alter ARTI_UNIDAD set not null,
                                            alter ARTI_DESVAR set not null, alter ARTI_TIPO set not null';
    -- Writers that know only the code and the description (other modules' imports) still store.
    execute statement 'alter table ARTICULO alter ARTI_UNIDAD set default ''UNIDAD'',
                                            alter ARTI_DESVAR set default ''S'', alter ARTI_TIPO set default ''A''';
  end
end^

set term ; ^

-- The lines name articles and assets in the same column, without a key: the stored balances
-- by article say which articles the inventory accounts still move.
-- The opening balances are indexed by article already (IX_SAIN_ARTICULO, IX_SAIN_NIIF_ARTICULO).
create index IX_SMAR_ARTICULO on SALDOS_MES_ARTICULO (ARTI_COD);

create exception E_ARTICULO_CON_MOVIMIENTOS 'El artículo tiene movimientos registrados.';

set term ^ ;

-- An article that lines of an inventory account (either book) or opening balances name cannot
-- go nor change its code. An asset with the same code, on an asset account, does not count.
create or alter trigger ARTICULO_EN_USO for ARTICULO active before update or delete position 0 as
begin
  if (updating and new.ARTI_COD = old.ARTI_COD) then
    exit;
  if (exists (select 1 from SALDOS_MES_ARTICULO s join CUENTAS c on c.CUEN_COD = s.CUEN_COD
              where s.ARTI_COD = old.ARTI_COD and s.SMAR_LIBRO = 'C' and c.CUEN_TIPO = 'I'
              group by s.CUEN_COD having sum(s.SMAR_LINEAS) > 0)
      or exists (select 1 from SALDOS_MES_ARTICULO s join CUENTAS_NIIF c on c.CUEN_COD = s.CUEN_COD
                 where s.ARTI_COD = old.ARTI_COD and s.SMAR_LIBRO = 'N' and c.CUEN_TIPO = 'I'
                 group by s.CUEN_COD having sum(s.SMAR_LINEAS) > 0)
      or exists (select 1 from SALDOS_INICIALES s join CUENTAS c on c.CUEN_COD = s.CUEN_COD
                 where s.ARTI_COD = old.ARTI_COD and c.CUEN_TIPO = 'I')
      or exists (select 1 from SALDOS_INICIALES_NIIF s join CUENTAS_NIIF c on c.CUEN_COD = s.CUEN_COD
                 where s.ARTI_COD = old.ARTI_COD and c.CUEN_TIPO = 'I')) then
    exception E_ARTICULO_CON_MOVIMIENTOS;
end^

set term ; ^

grant select on SALDOS_MES_ARTICULO to trigger ARTICULO_EN_USO;
grant select on SALDOS_INICIALES to trigger ARTICULO_EN_USO;
grant select on SALDOS_INICIALES_NIIF to trigger ARTICULO_EN_USO;
grant select on CUENTAS to trigger ARTICULO_EN_USO;
grant select on CUENTAS_NIIF to trigger ARTICULO_EN_USO;
