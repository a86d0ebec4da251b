-- The categories a voucher line may carry (CODE_...CONC_COD). Made only when the company does
-- not have the table yet, since the automatic-entry concepts may bring it first.
set term ^ ;

execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'CONCEPTO_CONTABLE')) then
    execute statement 'create table CONCEPTO_CONTABLE (
                         CONC_COD    varchar(4)  not null primary key,
                         CONC_NOMBRE varchar(60) not null,
                         constraint CK_CONCEPTO_CONTABLE_COD check (trim(CONC_COD) <> ''''))';
end^

set term ; ^

update or insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CONC_COD', 'Categoría') matching (NOMBRE);
update or insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CONC_NOMBRE', 'Nombre de la categoría') matching (NOMBRE);
