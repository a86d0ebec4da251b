-- The posting procedures the modules' data modules call, one pair per document type, each a
-- thin door to CONTABILICE_DOCUMENTO; payroll has only the statutory one.

set term ^ ;

create or alter procedure contabil_entrada (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(11, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_entrada_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(11, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure contabil_salida (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(12, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_salida_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(12, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure contabil_traslamercancia (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(13, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_trasmerc_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(13, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure contabil_ajuste (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(14, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_ajuste_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(14, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure contabil_ensamble (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(15, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_ensamble_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(15, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure contabil_desensamble (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(16, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_desensamble_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(16, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure contabil_produccion_ent (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(20, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_prodent_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(20, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure contabil_produccion_sal (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(28, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_prodsal_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(28, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure contabil_produccion_dev (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(29, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_proddev_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(29, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure contabil_factcomp (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(21, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_factcomp_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(21, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure contabil_remiprov (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(22, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_remiprov_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(22, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure contabil_devolcomp (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(24, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_devolcomp_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(24, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure contabil_factura (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(31, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_factura_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(31, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure contabil_remiclie (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(32, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_remiclie_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(32, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure contabil_devolcli (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(33, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_devolcli_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(33, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure contabil_notadbcl (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(41, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_notadbcl_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(41, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure contabil_notacrcl (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(42, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_notacrcl_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(42, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure contabil_aplicacl (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(43, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_aplicacl_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(43, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure contabil_notadbpr (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(51, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_notadbpr_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(51, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure contabil_notacrpr (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(52, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_notacrpr_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(52, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure contabil_aplicapr (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(53, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_aplicapr_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(53, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure contabil_recicaja (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(61, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_recicaja_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(61, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure contabil_egreso (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(62, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_egreso_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(62, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure contabil_consignatar (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(64, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_consignatar_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(64, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure contabil_traslacaja (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(66, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_traslacaja_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(66, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure CONTABIL_CONSIGNA (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(71, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_consigna_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(71, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure CONTABIL_NOTADBBC (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(74, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_notadbbc_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(74, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure CONTABIL_NOTACRBC (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(75, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_notacrbc_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(75, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure CONTABIL_DEVOLCHEQ (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(77, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_devolcheq_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(77, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

create or alter procedure CONTABIL_TRASCUENTA (ID integer, INTERFAZ integer)
returns (ERRORES integer, REVISAR char(1), IDCNT integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(76, :ID, :INTERFAZ, 'L', 0)
      into :ERRORES, :REVISAR, :IDCNT do
    suspend;
end^

create or alter procedure contabil_trascuenta_niif (ID integer, INTERFAZ integer, IDCNT integer)
returns (ERRORES integer, REVISAR char(1), CNTB integer) as
begin
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(76, :ID, :INTERFAZ, 'N', :IDCNT)
      into :ERRORES, :REVISAR, :CNTB do
    suspend;
end^

-- Payroll: the first scheme of its type, and no review mark in the answer (the scheme's
-- INNO_CONFIRMAR says whether the record is reviewed).
create or alter procedure CONTABIL_NOMINA (ID integer)
returns (ERRORES integer, IDCNT integer) as
  declare variable interfaz integer;
  declare variable revisar char(1);
begin
  select first 1 INNO_ID from INTERFAZ_NOMINA where TIDO_COD = 92 order by INNO_ID into :interfaz;
  if (interfaz is null) then
    exit;
  for select ERRORES, REVISAR, CNTB from CONTABILICE_DOCUMENTO(92, :ID, :interfaz, 'L', 0)
      into :ERRORES, :revisar, :IDCNT do
    suspend;
end^

set term ; ^
