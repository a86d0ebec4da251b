-- The article register belongs to the inventory module, which may have made it in the shared
-- company database first: made here only when the company does not have it yet, with the
-- columns the accounting screens read (the description of an article code, its ledger).
set term ^ ;

execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'ARTICULO')) then
    execute statement 'create table ARTICULO (
                         ARTI_COD     varchar(15)  not null primary key,
                         ARTI_DES     varchar(300),
                         ARTI_UNIDAD  varchar(10),
                         ARTI_DESVAR  char(1),
                         ARTI_TIPO    char(1),
                         ARTI_EXIST   numeric(15,4) default 0,
                         TAIV_COD     varchar(4),
                         ARTI_USUARIO varchar(10))';
end^

set term ; ^
