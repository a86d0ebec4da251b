set term ^ ;

-- The names the screens call, one per book; the NIIF twins take the same arguments and give the
-- same columns.

create or alter procedure AUXILIAR_DESDE_HASTA (CTAINI varchar(20), CTAFIN varchar(20), FECINI char(8),
                                                FECFIN char(8), PROYINI varchar(4), PROYFIN varchar(4),
                                                CENTINI varchar(4), CENTFIN varchar(4), SINMOV char(1))
returns (ID integer, CUENTA varchar(20), NOMCUENTA varchar(120), TIPOCOMP char(3), PREFIJO varchar(4),
         NUMERO varchar(8), FECHA char(8), CONCEPTO varchar(60), NIT varchar(20), DV char(1), TIPOID char(1),
         NOMTERCERO varchar(60), CIUDAD varchar(60), REF varchar(8), CATEGORIA varchar(4), NOMCATEG varchar(60),
         BASE numeric(15,2), PORC numeric(15,4), DEBITO numeric(15,2), CREDITO numeric(15,2), PROYECTO varchar(4),
         CENTRO varchar(4), TIPOREF integer, IDREF integer, SALDO numeric(18,2), INICIAL numeric(18,2),
         MANDANTE varchar(20), NOMMANDANTE varchar(60), SALDOCEN numeric(18,2)) as
begin
  for select ID, CUENTA, NOMCUENTA, TIPOCOMP, PREFIJO, NUMERO, FECHA, CONCEPTO, NIT, DV, TIPOID, NOMTERCERO, CIUDAD,
             REF, CATEGORIA, NOMCATEG, BASE, PORC, DEBITO, CREDITO, PROYECTO, CENTRO, TIPOREF, IDREF, SALDO, INICIAL,
             MANDANTE, NOMMANDANTE, SALDOCEN
      from AUXILIAR_CUENTA_LIBRO('C', :CTAINI, :CTAFIN, :FECINI, :FECFIN, :PROYINI, :PROYFIN, :CENTINI, :CENTFIN, :SINMOV)
      into :ID, :CUENTA, :NOMCUENTA, :TIPOCOMP, :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :DV, :TIPOID,
           :NOMTERCERO, :CIUDAD, :REF, :CATEGORIA, :NOMCATEG, :BASE, :PORC, :DEBITO, :CREDITO, :PROYECTO, :CENTRO,
           :TIPOREF, :IDREF, :SALDO, :INICIAL, :MANDANTE, :NOMMANDANTE, :SALDOCEN do
    suspend;
end^

create or alter procedure AUXILIAR_DESDE_HASTA_NIIF (CTAINI varchar(20), CTAFIN varchar(20), FECINI char(8),
                                                     FECFIN char(8), PROYINI varchar(4), PROYFIN varchar(4),
                                                     CENTINI varchar(4), CENTFIN varchar(4), SINMOV char(1))
returns (ID integer, CUENTA varchar(20), NOMCUENTA varchar(120), TIPOCOMP char(3), PREFIJO varchar(4),
         NUMERO varchar(8), FECHA char(8), CONCEPTO varchar(60), NIT varchar(20), DV char(1), TIPOID char(1),
         NOMTERCERO varchar(60), CIUDAD varchar(60), REF varchar(8), CATEGORIA varchar(4), NOMCATEG varchar(60),
         BASE numeric(15,2), PORC numeric(15,4), DEBITO numeric(15,2), CREDITO numeric(15,2), PROYECTO varchar(4),
         CENTRO varchar(4), TIPOREF integer, IDREF integer, SALDO numeric(18,2), INICIAL numeric(18,2),
         MANDANTE varchar(20), NOMMANDANTE varchar(60), SALDOCEN numeric(18,2)) as
begin
  for select ID, CUENTA, NOMCUENTA, TIPOCOMP, PREFIJO, NUMERO, FECHA, CONCEPTO, NIT, DV, TIPOID, NOMTERCERO, CIUDAD,
             REF, CATEGORIA, NOMCATEG, BASE, PORC, DEBITO, CREDITO, PROYECTO, CENTRO, TIPOREF, IDREF, SALDO, INICIAL,
             MANDANTE, NOMMANDANTE, SALDOCEN
      from AUXILIAR_CUENTA_LIBRO('N', :CTAINI, :CTAFIN, :FECINI, :FECFIN, :PROYINI, :PROYFIN, :CENTINI, :CENTFIN, :SINMOV)
      into :ID, :CUENTA, :NOMCUENTA, :TIPOCOMP, :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :DV, :TIPOID,
           :NOMTERCERO, :CIUDAD, :REF, :CATEGORIA, :NOMCATEG, :BASE, :PORC, :DEBITO, :CREDITO, :PROYECTO, :CENTRO,
           :TIPOREF, :IDREF, :SALDO, :INICIAL, :MANDANTE, :NOMMANDANTE, :SALDOCEN do
    suspend;
end^

create or alter procedure AUXILIAR_TERCERO_DESDE_HASTA (CTAINI varchar(20), CTAFIN varchar(20), NITINI varchar(20),
                                                        NITFIN varchar(20), FECINI char(8), FECFIN char(8),
                                                        PROYINI varchar(4), PROYFIN varchar(4), CENTINI varchar(4),
                                                        CENTFIN varchar(4), SINMOV char(1))
returns (ID integer, CUENTA varchar(20), NOMCUENTA varchar(120), TIPOCOMP char(3), PREFIJO varchar(4),
         NUMERO varchar(8), FECHA char(8), CONCEPTO varchar(60), NIT varchar(20), DV char(1), TIPOID char(1),
         NOMTERCERO varchar(60), CIUDAD varchar(60), REF varchar(8), CATEGORIA varchar(4), NOMCATEG varchar(60),
         BASE numeric(15,2), PORC numeric(15,4), DEBITO numeric(15,2), CREDITO numeric(15,2), PROYECTO varchar(4),
         CENTRO varchar(4), TIPOREF integer, IDREF integer, SALDO numeric(18,2), MANDANTE varchar(20),
         NOMMANDANTE varchar(60), CUENTANIT varchar(40), SALDOFIN numeric(18,2), SALDOCTA numeric(18,2),
         SALDOCTAF numeric(18,2), SALDOCEN numeric(18,2)) as
begin
  for select ID, CUENTA, NOMCUENTA, TIPOCOMP, PREFIJO, NUMERO, FECHA, CONCEPTO, NIT, DV, TIPOID, NOMTERCERO, CIUDAD,
             REF, CATEGORIA, NOMCATEG, BASE, PORC, DEBITO, CREDITO, PROYECTO, CENTRO, TIPOREF, IDREF, SALDO,
             MANDANTE, NOMMANDANTE, CUENTANIT, SALDOFIN, SALDOCTA, SALDOCTAF, SALDOCEN
      from AUXILIAR_TERCERO_LIBRO('C', :CTAINI, :CTAFIN, :NITINI, :NITFIN, :FECINI, :FECFIN, :PROYINI, :PROYFIN, :CENTINI, :CENTFIN, :SINMOV)
      into :ID, :CUENTA, :NOMCUENTA, :TIPOCOMP, :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :DV, :TIPOID,
           :NOMTERCERO, :CIUDAD, :REF, :CATEGORIA, :NOMCATEG, :BASE, :PORC, :DEBITO, :CREDITO, :PROYECTO, :CENTRO,
           :TIPOREF, :IDREF, :SALDO, :MANDANTE, :NOMMANDANTE, :CUENTANIT, :SALDOFIN, :SALDOCTA, :SALDOCTAF,
           :SALDOCEN do
    suspend;
end^

create or alter procedure AUXILIAR_TERCERO_DESDE_HASTA_N (CTAINI varchar(20), CTAFIN varchar(20), NITINI varchar(20),
                                                          NITFIN varchar(20), FECINI char(8), FECFIN char(8),
                                                          PROYINI varchar(4), PROYFIN varchar(4), CENTINI varchar(4),
                                                          CENTFIN varchar(4), SINMOV char(1))
returns (ID integer, CUENTA varchar(20), NOMCUENTA varchar(120), TIPOCOMP char(3), PREFIJO varchar(4),
         NUMERO varchar(8), FECHA char(8), CONCEPTO varchar(60), NIT varchar(20), DV char(1), TIPOID char(1),
         NOMTERCERO varchar(60), CIUDAD varchar(60), REF varchar(8), CATEGORIA varchar(4), NOMCATEG varchar(60),
         BASE numeric(15,2), PORC numeric(15,4), DEBITO numeric(15,2), CREDITO numeric(15,2), PROYECTO varchar(4),
         CENTRO varchar(4), TIPOREF integer, IDREF integer, SALDO numeric(18,2), MANDANTE varchar(20),
         NOMMANDANTE varchar(60), CUENTANIT varchar(40), SALDOFIN numeric(18,2), SALDOCTA numeric(18,2),
         SALDOCTAF numeric(18,2), SALDOCEN numeric(18,2)) as
begin
  for select ID, CUENTA, NOMCUENTA, TIPOCOMP, PREFIJO, NUMERO, FECHA, CONCEPTO, NIT, DV, TIPOID, NOMTERCERO, CIUDAD,
             REF, CATEGORIA, NOMCATEG, BASE, PORC, DEBITO, CREDITO, PROYECTO, CENTRO, TIPOREF, IDREF, SALDO,
             MANDANTE, NOMMANDANTE, CUENTANIT, SALDOFIN, SALDOCTA, SALDOCTAF, SALDOCEN
      from AUXILIAR_TERCERO_LIBRO('N', :CTAINI, :CTAFIN, :NITINI, :NITFIN, :FECINI, :FECFIN, :PROYINI, :PROYFIN, :CENTINI, :CENTFIN, :SINMOV)
      into :ID, :CUENTA, :NOMCUENTA, :TIPOCOMP, :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :DV, :TIPOID,
           :NOMTERCERO, :CIUDAD, :REF, :CATEGORIA, :NOMCATEG, :BASE, :PORC, :DEBITO, :CREDITO, :PROYECTO, :CENTRO,
           :TIPOREF, :IDREF, :SALDO, :MANDANTE, :NOMMANDANTE, :CUENTANIT, :SALDOFIN, :SALDOCTA, :SALDOCTAF,
           :SALDOCEN do
    suspend;
end^

create or alter procedure AUXILIAR_CENTRO_DESDE_HASTA (CTAINI varchar(20), CTAFIN varchar(20), PROYINI varchar(4),
                                                       PROYFIN varchar(4), CENTINI varchar(4), CENTFIN varchar(4),
                                                       FECINI char(8), FECFIN char(8))
returns (ID integer, CUENTA varchar(20), NOMCUENTA varchar(120), TIPOCOMP char(3), PREFIJO varchar(4),
         NUMERO varchar(8), FECHA char(8), CONCEPTO varchar(60), NIT varchar(20), TERCERO varchar(60),
         CIUDAD varchar(60), REF varchar(8), BASE numeric(15,2), PORC numeric(15,4), DEBITO numeric(15,2),
         CREDITO numeric(15,2), PROYECTO varchar(4), NOMPROY varchar(60), CENTRO varchar(4), NOMCENT varchar(60),
         CTAPROY varchar(24), CTAPROYCENT varchar(28), TIPOREF integer, IDREF integer, SALDO numeric(18,2),
         SALDOF numeric(18,2), MANDANTE varchar(20), NOMMANDANTE varchar(60), SALDOTER numeric(18,2)) as
begin
  for select ID, CUENTA, NOMCUENTA, TIPOCOMP, PREFIJO, NUMERO, FECHA, CONCEPTO, NIT, TERCERO, CIUDAD, REF, BASE,
             PORC, DEBITO, CREDITO, PROYECTO, NOMPROY, CENTRO, NOMCENT, CTAPROY, CTAPROYCENT, TIPOREF, IDREF, SALDO,
             SALDOF, MANDANTE, NOMMANDANTE, SALDOTER
      from AUXILIAR_CENTRO_LIBRO('C', :CTAINI, :CTAFIN, :PROYINI, :PROYFIN, :CENTINI, :CENTFIN, :FECINI, :FECFIN)
      into :ID, :CUENTA, :NOMCUENTA, :TIPOCOMP, :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :TERCERO, :CIUDAD, :REF,
           :BASE, :PORC, :DEBITO, :CREDITO, :PROYECTO, :NOMPROY, :CENTRO, :NOMCENT, :CTAPROY, :CTAPROYCENT, :TIPOREF,
           :IDREF, :SALDO, :SALDOF, :MANDANTE, :NOMMANDANTE, :SALDOTER do
    suspend;
end^

create or alter procedure AUXILIAR_CENTRO_DESDE_HASTA_N (CTAINI varchar(20), CTAFIN varchar(20), PROYINI varchar(4),
                                                         PROYFIN varchar(4), CENTINI varchar(4), CENTFIN varchar(4),
                                                         FECINI char(8), FECFIN char(8))
returns (ID integer, CUENTA varchar(20), NOMCUENTA varchar(120), TIPOCOMP char(3), PREFIJO varchar(4),
         NUMERO varchar(8), FECHA char(8), CONCEPTO varchar(60), NIT varchar(20), TERCERO varchar(60),
         CIUDAD varchar(60), REF varchar(8), BASE numeric(15,2), PORC numeric(15,4), DEBITO numeric(15,2),
         CREDITO numeric(15,2), PROYECTO varchar(4), NOMPROY varchar(60), CENTRO varchar(4), NOMCENT varchar(60),
         CTAPROY varchar(24), CTAPROYCENT varchar(28), TIPOREF integer, IDREF integer, SALDO numeric(18,2),
         SALDOF numeric(18,2), MANDANTE varchar(20), NOMMANDANTE varchar(60), SALDOTER numeric(18,2)) as
begin
  for select ID, CUENTA, NOMCUENTA, TIPOCOMP, PREFIJO, NUMERO, FECHA, CONCEPTO, NIT, TERCERO, CIUDAD, REF, BASE,
             PORC, DEBITO, CREDITO, PROYECTO, NOMPROY, CENTRO, NOMCENT, CTAPROY, CTAPROYCENT, TIPOREF, IDREF, SALDO,
             SALDOF, MANDANTE, NOMMANDANTE, SALDOTER
      from AUXILIAR_CENTRO_LIBRO('N', :CTAINI, :CTAFIN, :PROYINI, :PROYFIN, :CENTINI, :CENTFIN, :FECINI, :FECFIN)
      into :ID, :CUENTA, :NOMCUENTA, :TIPOCOMP, :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :TERCERO, :CIUDAD, :REF,
           :BASE, :PORC, :DEBITO, :CREDITO, :PROYECTO, :NOMPROY, :CENTRO, :NOMCENT, :CTAPROY, :CTAPROYCENT, :TIPOREF,
           :IDREF, :SALDO, :SALDOF, :MANDANTE, :NOMMANDANTE, :SALDOTER do
    suspend;
end^

create or alter procedure LIBRO_DIARIO_CUENTA (ANO integer, MES integer, RESUMEN char(1), CTAINI varchar(20),
                                               CTAFIN varchar(20), TIPINI varchar(3), TIPFIN varchar(3))
returns (CUENTA varchar(20), NOMCUENTA varchar(120), TIPOCOMP char(3), NOMCOMP varchar(60), PREFIJO varchar(4),
         NUMERO varchar(8), FECHA char(8), DEBITOS numeric(18,2), CREDITOS numeric(18,2), CONCEPTO varchar(60),
         REFER varchar(8)) as
begin
  for select CUENTA, NOMCUENTA, TIPOCOMP, NOMCOMP, PREFIJO, NUMERO, FECHA, DEBITOS, CREDITOS, CONCEPTO, REFER
      from LIBRO_DIARIO_LIBRO('C', :ANO, :MES, :RESUMEN, :CTAINI, :CTAFIN, :TIPINI, :TIPFIN)
      into :CUENTA, :NOMCUENTA, :TIPOCOMP, :NOMCOMP, :PREFIJO, :NUMERO, :FECHA, :DEBITOS, :CREDITOS, :CONCEPTO,
           :REFER do
    suspend;
end^

create or alter procedure LIBRO_DIARIO_CUENTA_N (ANO integer, MES integer, RESUMEN char(1), CTAINI varchar(20),
                                                 CTAFIN varchar(20), TIPINI varchar(3), TIPFIN varchar(3))
returns (CUENTA varchar(20), NOMCUENTA varchar(120), TIPOCOMP char(3), NOMCOMP varchar(60), PREFIJO varchar(4),
         NUMERO varchar(8), FECHA char(8), DEBITOS numeric(18,2), CREDITOS numeric(18,2), CONCEPTO varchar(60),
         REFER varchar(8)) as
begin
  for select CUENTA, NOMCUENTA, TIPOCOMP, NOMCOMP, PREFIJO, NUMERO, FECHA, DEBITOS, CREDITOS, CONCEPTO, REFER
      from LIBRO_DIARIO_LIBRO('N', :ANO, :MES, :RESUMEN, :CTAINI, :CTAFIN, :TIPINI, :TIPFIN)
      into :CUENTA, :NOMCUENTA, :TIPOCOMP, :NOMCOMP, :PREFIJO, :NUMERO, :FECHA, :DEBITOS, :CREDITOS, :CONCEPTO,
           :REFER do
    suspend;
end^

create or alter procedure AUXILIAR_CUENTA_MES (CUENTA varchar(20), ANO integer, MES integer)
returns (ID integer, TIPOCOMP char(3), PREFIJO varchar(4), NUMERO varchar(8), FECHA char(8), CONCEPTO varchar(60),
         NIT varchar(20), CIUDAD varchar(60), REF varchar(8), BASE numeric(15,2), PORC numeric(15,4),
         DEBITO numeric(15,2), CREDITO numeric(15,2), PROYECTO varchar(4), CENTRO varchar(4), TIPOREF integer,
         IDREF integer) as
begin
  for select ID, TIPOCOMP, PREFIJO, NUMERO, FECHA, CONCEPTO, NIT_LINEA, CIUDAD, REF, BASE, PORC, DEBITO, CREDITO,
             PROY_COD, CENT_COD, TIPOREF, IDREF
      from AUXILIAR_MES_LIBRO('C', :CUENTA, null, null, null, null, :ANO, :MES)
      into :ID, :TIPOCOMP, :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :CIUDAD, :REF, :BASE, :PORC, :DEBITO,
           :CREDITO, :PROYECTO, :CENTRO, :TIPOREF, :IDREF do
    suspend;
end^

create or alter procedure AUXILIAR_CUENTA_MES_NIIF (CUENTA varchar(20), ANO integer, MES integer)
returns (ID integer, TIPOCOMP char(3), PREFIJO varchar(4), NUMERO varchar(8), FECHA char(8), CONCEPTO varchar(60),
         NIT varchar(20), CIUDAD varchar(60), REF varchar(8), BASE numeric(15,2), PORC numeric(15,4),
         DEBITO numeric(15,2), CREDITO numeric(15,2), PROYECTO varchar(4), CENTRO varchar(4), TIPOREF integer,
         IDREF integer) as
begin
  for select ID, TIPOCOMP, PREFIJO, NUMERO, FECHA, CONCEPTO, NIT_LINEA, CIUDAD, REF, BASE, PORC, DEBITO, CREDITO,
             PROY_COD, CENT_COD, TIPOREF, IDREF
      from AUXILIAR_MES_LIBRO('N', :CUENTA, null, null, null, null, :ANO, :MES)
      into :ID, :TIPOCOMP, :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :CIUDAD, :REF, :BASE, :PORC, :DEBITO,
           :CREDITO, :PROYECTO, :CENTRO, :TIPOREF, :IDREF do
    suspend;
end^

create or alter procedure AUXILIAR_TERCERO_MES (CUENTA varchar(20), NIT varchar(20), ANO integer, MES integer)
returns (ID integer, TIPOCOMP char(3), PREFIJO varchar(4), NUMERO varchar(8), FECHA char(8), CONCEPTO varchar(60),
         REF varchar(8), BASE numeric(15,2), PORC numeric(15,4), DEBITO numeric(15,2), CREDITO numeric(15,2),
         PROYECTO varchar(4), CENTRO varchar(4), TIPOREF integer, IDREF integer) as
begin
  for select ID, TIPOCOMP, PREFIJO, NUMERO, FECHA, CONCEPTO, REF, BASE, PORC, DEBITO, CREDITO, PROY_COD, CENT_COD,
             TIPOREF, IDREF
      from AUXILIAR_MES_LIBRO('C', :CUENTA, coalesce(nullif(trim(:NIT), ''), '-'), null, null, null, :ANO, :MES)
      into :ID, :TIPOCOMP, :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :REF, :BASE, :PORC, :DEBITO, :CREDITO, :PROYECTO,
           :CENTRO, :TIPOREF, :IDREF do
    suspend;
end^

create or alter procedure AUXILIAR_TERCERO_MES_N (CUENTA varchar(20), NIT varchar(20), ANO integer, MES integer)
returns (ID integer, TIPOCOMP char(3), PREFIJO varchar(4), NUMERO varchar(8), FECHA char(8), CONCEPTO varchar(60),
         REF varchar(8), BASE numeric(15,2), PORC numeric(15,4), DEBITO numeric(15,2), CREDITO numeric(15,2),
         PROYECTO varchar(4), CENTRO varchar(4), TIPOREF integer, IDREF integer) as
begin
  for select ID, TIPOCOMP, PREFIJO, NUMERO, FECHA, CONCEPTO, REF, BASE, PORC, DEBITO, CREDITO, PROY_COD, CENT_COD,
             TIPOREF, IDREF
      from AUXILIAR_MES_LIBRO('N', :CUENTA, coalesce(nullif(trim(:NIT), ''), '-'), null, null, null, :ANO, :MES)
      into :ID, :TIPOCOMP, :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :REF, :BASE, :PORC, :DEBITO, :CREDITO, :PROYECTO,
           :CENTRO, :TIPOREF, :IDREF do
    suspend;
end^

create or alter procedure AUXILIAR_CENTRO_MES (CUENTA varchar(20), PROYECTO varchar(4), CENTRO varchar(4),
                                               ANO integer, MES integer)
returns (ID integer, TIPOCOMP char(3), PREFIJO varchar(4), NUMERO varchar(8), FECHA char(8), CONCEPTO varchar(60),
         NIT varchar(20), CIUDAD varchar(60), REF varchar(8), BASE numeric(15,2), PORC numeric(15,4),
         DEBITO numeric(15,2), CREDITO numeric(15,2), TIPOREF integer, IDREF integer) as
begin
  for select ID, TIPOCOMP, PREFIJO, NUMERO, FECHA, CONCEPTO, NIT_LINEA, CIUDAD, REF, BASE, PORC, DEBITO, CREDITO,
             TIPOREF, IDREF
      from AUXILIAR_MES_LIBRO('C', :CUENTA, null, coalesce(nullif(trim(:PROYECTO), ''), '-'), coalesce(nullif(trim(:CENTRO), ''), '-'), null, :ANO, :MES)
      into :ID, :TIPOCOMP, :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :CIUDAD, :REF, :BASE, :PORC, :DEBITO,
           :CREDITO, :TIPOREF, :IDREF do
    suspend;
end^

create or alter procedure AUXILIAR_CENTRO_MES_N (CUENTA varchar(20), PROYECTO varchar(4), CENTRO varchar(4),
                                                 ANO integer, MES integer)
returns (ID integer, TIPOCOMP char(3), PREFIJO varchar(4), NUMERO varchar(8), FECHA char(8), CONCEPTO varchar(60),
         NIT varchar(20), CIUDAD varchar(60), REF varchar(8), BASE numeric(15,2), PORC numeric(15,4),
         DEBITO numeric(15,2), CREDITO numeric(15,2), TIPOREF integer, IDREF integer) as
begin
  for select ID, TIPOCOMP, PREFIJO, NUMERO, FECHA, CONCEPTO, NIT_LINEA, CIUDAD, REF, BASE, PORC, DEBITO, CREDITO,
             TIPOREF, IDREF
      from AUXILIAR_MES_LIBRO('N', :CUENTA, null, coalesce(nullif(trim(:PROYECTO), ''), '-'), coalesce(nullif(trim(:CENTRO), ''), '-'), null, :ANO, :MES)
      into :ID, :TIPOCOMP, :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :CIUDAD, :REF, :BASE, :PORC, :DEBITO,
           :CREDITO, :TIPOREF, :IDREF do
    suspend;
end^

create or alter procedure AUXILIAR_ARTICULO_MES (CUENTA varchar(20), ARTICULO varchar(15), ANO integer, MES integer)
returns (ID integer, TIPOCOMP char(3), PREFIJO varchar(4), NUMERO varchar(8), FECHA char(8), CONCEPTO varchar(60),
         NIT varchar(20), REF varchar(8), BASE numeric(15,2), PORC numeric(15,4), DEBITO numeric(15,2),
         CREDITO numeric(15,2), PROYECTO varchar(4), CENTRO varchar(4), TIPOREF integer, IDREF integer) as
begin
  for select ID, TIPOCOMP, PREFIJO, NUMERO, FECHA, CONCEPTO, NIT_LINEA, REF, BASE, PORC, DEBITO, CREDITO, PROY_COD,
             CENT_COD, TIPOREF, IDREF
      from AUXILIAR_MES_LIBRO('C', :CUENTA, null, null, null, coalesce(nullif(trim(:ARTICULO), ''), '-'), :ANO, :MES)
      into :ID, :TIPOCOMP, :PREFIJO, :NUMERO, :FECHA, :CONCEPTO, :NIT, :REF, :BASE, :PORC, :DEBITO, :CREDITO,
           :PROYECTO, :CENTRO, :TIPOREF, :IDREF do
    suspend;
end^

create or alter procedure SALDO_CUENTA (CUENTA varchar(20), FECHA char(8))
returns (SALDO numeric(18,2)) as
begin
  for select SALDO
      from SALDO_A_FECHA('C', :CUENTA, null, null, null, :FECHA, 'N')
      into :SALDO do
    suspend;
end^

create or alter procedure SALDO_CUENTA_NIIF (CUENTA varchar(20), FECHA char(8))
returns (SALDO numeric(18,2)) as
begin
  for select SALDO
      from SALDO_A_FECHA('N', :CUENTA, null, null, null, :FECHA, 'N')
      into :SALDO do
    suspend;
end^
set term ; ^
