-- Two months of a book side by side, from the balance core: every code with figures in either
-- month, and optionally under each postable account its third parties, the account's row first
-- and then its third parties by tax number (the lines without one first, under an empty number).

set term ^ ;

create or alter procedure BALANCE_COMPARATIVO_LIBRO (LIBRO char(1), ANO1 varchar(10), MES1 integer, ANO2 varchar(10),
                                                    MES2 integer, TERCEROS char(1))
returns (CUENTA varchar(20), NOM_CUENTA varchar(120), NIT varchar(20), NOM_TERCERO varchar(60),
         NOMCTATER varchar(120), TERCERO char(1), NIVEL integer, INICIAL1 numeric(18,2), DEBITOS1 numeric(18,2),
         CREDITOS1 numeric(18,2), FINAL1 numeric(18,2), INICIAL2 numeric(18,2), DEBITOS2 numeric(18,2),
         CREDITOS2 numeric(18,2), FINAL2 numeric(18,2)) as
  declare variable a1 smallint;
  declare variable a2 smallint;
  declare variable hoja char(1);
  declare variable r_ini1 numeric(18,2);
  declare variable r_db1 numeric(18,2);
  declare variable r_cr1 numeric(18,2);
  declare variable r_ini2 numeric(18,2);
  declare variable r_db2 numeric(18,2);
  declare variable r_cr2 numeric(18,2);
begin
  a1 = ANO_TEXTO(:ANO1);
  a2 = ANO_TEXTO(:ANO2);
  if (a1 is null or a2 is null or MES1 is null or MES2 is null or MES1 not between 1 and 14
      or MES2 not between 1 and 14 or LIBRO is null or LIBRO not in ('C', 'N')) then
    exit;
  for select coalesce(a.CODIGO, b.CODIGO), coalesce(a.NOMBRE, b.NOMBRE), coalesce(a.NIVEL, b.NIVEL),
             coalesce(a.INICIAL, 0), coalesce(a.DEBITOS, 0), coalesce(a.CREDITOS, 0), coalesce(a.FINAL, 0),
             coalesce(b.INICIAL, 0), coalesce(b.DEBITOS, 0), coalesce(b.CREDITOS, 0), coalesce(b.FINAL, 0)
      from BALANCE_LIBRO_MES(:LIBRO, :a1, :MES1, null, 'S') a
      full join BALANCE_LIBRO_MES(:LIBRO, :a2, :MES2, null, 'S') b on b.CODIGO = a.CODIGO
      order by 1
      into :CUENTA, :NOM_CUENTA, :NIVEL, :INICIAL1, :DEBITOS1, :CREDITOS1, :FINAL1, :INICIAL2, :DEBITOS2,
           :CREDITOS2, :FINAL2 do
  begin
    NIT = null;
    NOM_TERCERO = null;
    NOMCTATER = NOM_CUENTA;
    TERCERO = 'N';
    suspend;
    if (TERCEROS = 'S') then
    begin
      -- Third parties only under a postable account: a summary's would repeat its accounts'.
      hoja = 'S';
      if (LIBRO = 'N') then
      begin
        if (exists (select 1 from CUENTAS_NIIF where CUEN_COD starting with :CUENTA and CUEN_COD > :CUENTA)) then
          hoja = 'N';
      end
      else if (exists (select 1 from CUENTAS where CUEN_COD starting with :CUENTA and CUEN_COD > :CUENTA)) then
        hoja = 'N';
      if (hoja = 'S') then
      begin
        -- The account's lines without a third party first, under an empty tax number, so the
        -- detail adds up to the account.
        select :INICIAL1 - coalesce(sum(a.INICIAL), 0), :DEBITOS1 - coalesce(sum(a.DEBITOS), 0),
               :CREDITOS1 - coalesce(sum(a.CREDITOS), 0)
        from BALANCE_LLAVE_MES(:LIBRO, 'T', :CUENTA, null, null, :a1, :MES1) a
        into :r_ini1, :r_db1, :r_cr1;
        select :INICIAL2 - coalesce(sum(b.INICIAL), 0), :DEBITOS2 - coalesce(sum(b.DEBITOS), 0),
               :CREDITOS2 - coalesce(sum(b.CREDITOS), 0)
        from BALANCE_LLAVE_MES(:LIBRO, 'T', :CUENTA, null, null, :a2, :MES2) b
        into :r_ini2, :r_db2, :r_cr2;
        if (r_ini1 <> 0 or r_db1 <> 0 or r_cr1 <> 0 or r_ini2 <> 0 or r_db2 <> 0 or r_cr2 <> 0) then
        begin
          NIT = '';
          NOM_TERCERO = null;
          NOMCTATER = null;
          TERCERO = 'S';
          INICIAL1 = r_ini1; DEBITOS1 = r_db1; CREDITOS1 = r_cr1; FINAL1 = r_ini1 + r_db1 - r_cr1;
          INICIAL2 = r_ini2; DEBITOS2 = r_db2; CREDITOS2 = r_cr2; FINAL2 = r_ini2 + r_db2 - r_cr2;
          suspend;
        end
        for select coalesce(a.LLAVE, b.LLAVE), t.TERC_NOM,
                   coalesce(a.INICIAL, 0), coalesce(a.DEBITOS, 0), coalesce(a.CREDITOS, 0), coalesce(a.FINAL, 0),
                   coalesce(b.INICIAL, 0), coalesce(b.DEBITOS, 0), coalesce(b.CREDITOS, 0), coalesce(b.FINAL, 0)
            from BALANCE_LLAVE_MES(:LIBRO, 'T', :CUENTA, null, null, :a1, :MES1) a
            full join BALANCE_LLAVE_MES(:LIBRO, 'T', :CUENTA, null, null, :a2, :MES2) b on b.LLAVE = a.LLAVE
            left join TERCEROS t on t.TERC_NIT = coalesce(a.LLAVE, b.LLAVE)
            where coalesce(a.INICIAL, 0) <> 0 or coalesce(a.DEBITOS, 0) <> 0 or coalesce(a.CREDITOS, 0) <> 0
               or coalesce(b.INICIAL, 0) <> 0 or coalesce(b.DEBITOS, 0) <> 0 or coalesce(b.CREDITOS, 0) <> 0
            order by 1
            into :NIT, :NOM_TERCERO, :INICIAL1, :DEBITOS1, :CREDITOS1, :FINAL1, :INICIAL2, :DEBITOS2,
                 :CREDITOS2, :FINAL2 do
        begin
          NOMCTATER = NOM_TERCERO;
          TERCERO = 'S';
          suspend;
        end
      end
    end
  end
end^

create or alter procedure BALANCE_COMPARATIVO (ANO1 varchar(10), MES1 integer, ANO2 varchar(10), MES2 integer,
                                              TERCEROS char(1))
returns (CUENTA varchar(20), NOM_CUENTA varchar(120), NIT varchar(20), NOM_TERCERO varchar(60),
         NOMCTATER varchar(120), TERCERO char(1), NIVEL integer, INICIAL1 numeric(18,2), DEBITOS1 numeric(18,2),
         CREDITOS1 numeric(18,2), FINAL1 numeric(18,2), INICIAL2 numeric(18,2), DEBITOS2 numeric(18,2),
         CREDITOS2 numeric(18,2), FINAL2 numeric(18,2)) as
begin
  for select CUENTA, NOM_CUENTA, NIT, NOM_TERCERO, NOMCTATER, TERCERO, NIVEL, INICIAL1, DEBITOS1, CREDITOS1, FINAL1,
             INICIAL2, DEBITOS2, CREDITOS2, FINAL2
      from BALANCE_COMPARATIVO_LIBRO('C', :ANO1, :MES1, :ANO2, :MES2, :TERCEROS)
      into :CUENTA, :NOM_CUENTA, :NIT, :NOM_TERCERO, :NOMCTATER, :TERCERO, :NIVEL, :INICIAL1, :DEBITOS1,
           :CREDITOS1, :FINAL1, :INICIAL2, :DEBITOS2, :CREDITOS2, :FINAL2 do
    suspend;
end^

create or alter procedure BALANCE_COMPARATIVO_NIIF (ANO1 varchar(10), MES1 integer, ANO2 varchar(10), MES2 integer,
                                                   TERCEROS char(1))
returns (CUENTA varchar(20), NOM_CUENTA varchar(120), NIT varchar(20), NOM_TERCERO varchar(60),
         NOMCTATER varchar(120), TERCERO char(1), NIVEL integer, INICIAL1 numeric(18,2), DEBITOS1 numeric(18,2),
         CREDITOS1 numeric(18,2), FINAL1 numeric(18,2), INICIAL2 numeric(18,2), DEBITOS2 numeric(18,2),
         CREDITOS2 numeric(18,2), FINAL2 numeric(18,2)) as
begin
  for select CUENTA, NOM_CUENTA, NIT, NOM_TERCERO, NOMCTATER, TERCERO, NIVEL, INICIAL1, DEBITOS1, CREDITOS1, FINAL1,
             INICIAL2, DEBITOS2, CREDITOS2, FINAL2
      from BALANCE_COMPARATIVO_LIBRO('N', :ANO1, :MES1, :ANO2, :MES2, :TERCEROS)
      into :CUENTA, :NOM_CUENTA, :NIT, :NOM_TERCERO, :NOMCTATER, :TERCERO, :NIVEL, :INICIAL1, :DEBITOS1,
           :CREDITOS1, :FINAL1, :INICIAL2, :DEBITOS2, :CREDITOS2, :FINAL2 do
    suspend;
end^

set term ; ^

grant execute on function ANO_TEXTO to procedure BALANCE_COMPARATIVO_LIBRO;
grant execute on procedure BALANCE_LIBRO_MES to procedure BALANCE_COMPARATIVO_LIBRO;
grant execute on procedure BALANCE_LLAVE_MES to procedure BALANCE_COMPARATIVO_LIBRO;
grant execute on procedure BALANCE_COMPARATIVO_LIBRO to procedure BALANCE_COMPARATIVO;
grant execute on procedure BALANCE_COMPARATIVO_LIBRO to procedure BALANCE_COMPARATIVO_NIIF;
