-- The notes to the financial statements: numbered rich text (Qt's HTML) of a year, for one
-- period or, with period 0, for every month of the year. Printed after a statement that asks
-- for them; the screens that write them come with the statements' notes.
set term ^ ;
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'NOTAS_ESTADOS_FINANCIEROS')) then
    execute statement 'create table NOTAS_ESTADOS_FINANCIEROS (
      NOEF_ID integer not null primary key,
      NOEF_NUMERO integer not null,
      NOEF_TITULO varchar(200),
      NOEF_NOTA blob sub_type text,
      NOEF_ANO varchar(4) not null,
      NOEF_PERIODO smallint default 0 not null)';
end^
set term ; ^
