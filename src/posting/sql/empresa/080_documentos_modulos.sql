-- The least of the family's other modules that posting needs: their document tables (the
-- identifier, prefix and number that numero_documento reads, and what the posting schemes post),
-- the invoice authorisations with their cash mark, and the posting schemes with their lines.
-- The real modules own these tables: each is made here only when the company has none.
-- DOCUMENTOS_MODULOS and INTERFACES give posting one shape over all of them.

set term ^ ;
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'ENTRADAS')) then
    in autonomous transaction do execute statement 'create table ENTRADAS (ENTR_ID integer not null primary key, PREF_PRE varchar(4) not null, ENTR_NUMERO varchar(8) not null, ENTR_FECHA date not null, TERC_NIT varchar(20), ENTR_CONCEPTO varchar(60), ENTR_ANULADO char(1) default ''N'', ENTR_SUBTOTAL numeric(15,2) default 0, ENTR_IVA numeric(15,2) default 0, ENTR_RETENCION numeric(15,2) default 0, ENTR_TOTAL numeric(15,2) default 0)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_ENTR_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_ENTR_FECHA on ENTRADAS (ENTR_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'SALIDAS')) then
    in autonomous transaction do execute statement 'create table SALIDAS (SALI_ID integer not null primary key, PREF_PRE varchar(4) not null, SALI_NUMERO varchar(8) not null, SALI_FECHA date not null, TERC_NIT varchar(20), SALI_CONCEPTO varchar(60), SALI_ANULADO char(1) default ''N'', SALI_SUBTOTAL numeric(15,2) default 0, SALI_IVA numeric(15,2) default 0, SALI_RETENCION numeric(15,2) default 0, SALI_TOTAL numeric(15,2) default 0)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_SALI_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_SALI_FECHA on SALIDAS (SALI_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'TRASFERENCIAS')) then
    in autonomous transaction do execute statement 'create table TRASFERENCIAS (TRAN_ID integer not null primary key, PREF_PRE varchar(4) not null, TRAN_NUMERO varchar(8) not null, TRAN_FECHA date not null, TERC_NIT varchar(20), TRAN_CONCEPTO varchar(60), TRAN_ANULADO char(1) default ''N'', TRAN_SUBTOTAL numeric(15,2) default 0, TRAN_IVA numeric(15,2) default 0, TRAN_RETENCION numeric(15,2) default 0, TRAN_TOTAL numeric(15,2) default 0)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_TRAN_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_TRAN_FECHA on TRASFERENCIAS (TRAN_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'AJUSTES')) then
    in autonomous transaction do execute statement 'create table AJUSTES (AJUS_ID integer not null primary key, PREF_PRE varchar(4) not null, AJUS_NUMERO varchar(8) not null, AJUS_FECHA date not null, TERC_NIT varchar(20), AJUS_CONCEPTO varchar(60), AJUS_ANULADO char(1) default ''N'', AJUS_SUBTOTAL numeric(15,2) default 0, AJUS_IVA numeric(15,2) default 0, AJUS_RETENCION numeric(15,2) default 0, AJUS_TOTAL numeric(15,2) default 0)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_AJUS_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_AJUS_FECHA on AJUSTES (AJUS_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'ENSAMBLES')) then
    in autonomous transaction do execute statement 'create table ENSAMBLES (ENSA_ID integer not null primary key, PREF_PRE varchar(4) not null, ENSA_NUMERO varchar(8) not null, ENSA_FECHA date not null, TERC_NIT varchar(20), ENSA_CONCEPTO varchar(60), ENSA_ANULADO char(1) default ''N'', ENSA_SUBTOTAL numeric(15,2) default 0, ENSA_IVA numeric(15,2) default 0, ENSA_RETENCION numeric(15,2) default 0, ENSA_TOTAL numeric(15,2) default 0)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_ENSA_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_ENSA_FECHA on ENSAMBLES (ENSA_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'DESENSAMBLES')) then
    in autonomous transaction do execute statement 'create table DESENSAMBLES (DESE_ID integer not null primary key, PREF_PRE varchar(4) not null, DESE_NUMERO varchar(8) not null, DESE_FECHA date not null, TERC_NIT varchar(20), DESE_CONCEPTO varchar(60), DESE_ANULADO char(1) default ''N'', DESE_SUBTOTAL numeric(15,2) default 0, DESE_IVA numeric(15,2) default 0, DESE_RETENCION numeric(15,2) default 0, DESE_TOTAL numeric(15,2) default 0)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_DESE_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_DESE_FECHA on DESENSAMBLES (DESE_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'PRODUCCION_ENTRADA_ENC')) then
    in autonomous transaction do execute statement 'create table PRODUCCION_ENTRADA_ENC (PRDE_ID integer not null primary key, PRDE_PREF varchar(4) not null, PRDE_NUMERO varchar(8) not null, PRDE_FECHA date not null, TERC_NIT varchar(20), PRDE_CONCEPTO varchar(60), PRDE_ANULADO char(1) default ''N'', PRDE_SUBTOTAL numeric(15,2) default 0, PRDE_IVA numeric(15,2) default 0, PRDE_RETENCION numeric(15,2) default 0, PRDE_TOTAL numeric(15,2) default 0)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_PRDE_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_PRDE_FECHA on PRODUCCION_ENTRADA_ENC (PRDE_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'PRODUCCION_SALIDA_ENC')) then
    in autonomous transaction do execute statement 'create table PRODUCCION_SALIDA_ENC (PRSA_ID integer not null primary key, PRSA_PREF varchar(4) not null, PRSA_NUMERO varchar(8) not null, PRSA_FECHA date not null, TERC_NIT varchar(20), PRSA_CONCEPTO varchar(60), PRSA_ANULADO char(1) default ''N'', PRSA_SUBTOTAL numeric(15,2) default 0, PRSA_IVA numeric(15,2) default 0, PRSA_RETENCION numeric(15,2) default 0, PRSA_TOTAL numeric(15,2) default 0)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_PRSA_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_PRSA_FECHA on PRODUCCION_SALIDA_ENC (PRSA_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'PRODUCCION_DEVOLUCION')) then
    in autonomous transaction do execute statement 'create table PRODUCCION_DEVOLUCION (PRDD_ID integer not null primary key, PRDD_PREF varchar(4) not null, PRDD_NUMERO varchar(8) not null, PRDD_FECHA date not null, TERC_NIT varchar(20), PRDD_CONCEPTO varchar(60), PRDD_ANULADO char(1) default ''N'', PRDD_SUBTOTAL numeric(15,2) default 0, PRDD_IVA numeric(15,2) default 0, PRDD_RETENCION numeric(15,2) default 0, PRDD_TOTAL numeric(15,2) default 0)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_PRDD_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_PRDD_FECHA on PRODUCCION_DEVOLUCION (PRDD_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'FACTURAS_COMPRA')) then
    in autonomous transaction do execute statement 'create table FACTURAS_COMPRA (FACO_ID integer not null primary key, PREF_PRE varchar(4) not null, FACO_NUMERO varchar(8) not null, FACO_FECHA date not null, TERC_NIT varchar(20), FACO_CONCEPTO varchar(60), FACO_ANULADO char(1) default ''N'', FACO_SUBTOTAL numeric(15,2) default 0, FACO_IVA numeric(15,2) default 0, FACO_RETENCION numeric(15,2) default 0, FACO_TOTAL numeric(15,2) default 0)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_FACO_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_FACO_FECHA on FACTURAS_COMPRA (FACO_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'REMISION_PROVEEDOR')) then
    in autonomous transaction do execute statement 'create table REMISION_PROVEEDOR (REPR_ID integer not null primary key, PREF_PRE varchar(4) not null, REPR_NUMERO varchar(8) not null, REPR_FECHA date not null, TERC_NIT varchar(20), REPR_CONCEPTO varchar(60), REPR_ANULADO char(1) default ''N'', REPR_SUBTOTAL numeric(15,2) default 0, REPR_IVA numeric(15,2) default 0, REPR_RETENCION numeric(15,2) default 0, REPR_TOTAL numeric(15,2) default 0)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_REPR_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_REPR_FECHA on REMISION_PROVEEDOR (REPR_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'DEVOLUCIONES_COMPRAS')) then
    in autonomous transaction do execute statement 'create table DEVOLUCIONES_COMPRAS (DVCO_ID integer not null primary key, PREF_PRE varchar(4) not null, DVCO_NUMERO varchar(8) not null, DVCO_FECHA date not null, TERC_NIT varchar(20), DVCO_CONCEPTO varchar(60), DVCO_ANULADO char(1) default ''N'', DVCO_SUBTOTAL numeric(15,2) default 0, DVCO_IVA numeric(15,2) default 0, DVCO_RETENCION numeric(15,2) default 0, DVCO_TOTAL numeric(15,2) default 0)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_DVCO_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_DVCO_FECHA on DEVOLUCIONES_COMPRAS (DVCO_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'FACTURAS')) then
    in autonomous transaction do execute statement 'create table FACTURAS (FACT_ID integer not null primary key, PREF_PRE varchar(4) not null, FACT_NUMERO varchar(8) not null, FACT_FECHA date not null, TERC_NIT varchar(20), FACT_CONCEPTO varchar(60), FACT_ANULADO char(1) default ''N'', FACT_SUBTOTAL numeric(15,2) default 0, FACT_IVA numeric(15,2) default 0, FACT_RETENCION numeric(15,2) default 0, FACT_TOTAL numeric(15,2) default 0)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_FACT_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_FACT_FECHA on FACTURAS (FACT_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'REMISIONES_VENTA')) then
    in autonomous transaction do execute statement 'create table REMISIONES_VENTA (REVT_ID integer not null primary key, PREF_PRE varchar(4) not null, REVT_NUMERO varchar(8) not null, REVT_FECHA date not null, TERC_NIT varchar(20), REVT_CONCEPTO varchar(60), REVT_ANULADO char(1) default ''N'', REVT_SUBTOTAL numeric(15,2) default 0, REVT_IVA numeric(15,2) default 0, REVT_RETENCION numeric(15,2) default 0, REVT_TOTAL numeric(15,2) default 0)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_REVT_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_REVT_FECHA on REMISIONES_VENTA (REVT_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'DEVOLUCIONES_VENTAS')) then
    in autonomous transaction do execute statement 'create table DEVOLUCIONES_VENTAS (DEVT_ID integer not null primary key, PREF_PRE varchar(4) not null, DEVT_NUMERO varchar(8) not null, DEVT_FECHA date not null, TERC_NIT varchar(20), DEVT_CONCEPTO varchar(60), DEVT_ANULADO char(1) default ''N'', DEVT_SUBTOTAL numeric(15,2) default 0, DEVT_IVA numeric(15,2) default 0, DEVT_RETENCION numeric(15,2) default 0, DEVT_TOTAL numeric(15,2) default 0)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_DEVT_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_DEVT_FECHA on DEVOLUCIONES_VENTAS (DEVT_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'NOTAS_DEBITO_CLIENTES')) then
    in autonomous transaction do execute statement 'create table NOTAS_DEBITO_CLIENTES (NDCL_ID integer not null primary key, PREF_PRE varchar(4) not null, NDCL_NUMERO varchar(8) not null, NDCL_FECHA date not null, TERC_NIT varchar(20), NDCL_CONCEPTO varchar(60), NDCL_ANULADO char(1) default ''N'', NDCL_SUBTOTAL numeric(15,2) default 0, NDCL_IVA numeric(15,2) default 0, NDCL_RETENCION numeric(15,2) default 0, NDCL_TOTAL numeric(15,2) default 0)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_NDCL_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_NDCL_FECHA on NOTAS_DEBITO_CLIENTES (NDCL_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'NOTAS_CREDITO_CLIENTES')) then
    in autonomous transaction do execute statement 'create table NOTAS_CREDITO_CLIENTES (NCCL_ID integer not null primary key, PREF_PRE varchar(4) not null, NCCL_NUMERO varchar(8) not null, NCCL_FECHA date not null, TERC_NIT varchar(20), NCCL_CONCEPTO varchar(60), NCCL_ANULADO char(1) default ''N'', NCCL_SUBTOTAL numeric(15,2) default 0, NCCL_IVA numeric(15,2) default 0, NCCL_RETENCION numeric(15,2) default 0, NCCL_TOTAL numeric(15,2) default 0)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_NCCL_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_NCCL_FECHA on NOTAS_CREDITO_CLIENTES (NCCL_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'APLICACION_CLIENTE')) then
    in autonomous transaction do execute statement 'create table APLICACION_CLIENTE (APCL_ID integer not null primary key, PREF_PRE varchar(4) not null, APCL_NUMERO varchar(8) not null, APCL_FECHA date not null, TERC_NIT varchar(20), APCL_CONCEPTO varchar(60), APCL_ANULADO char(1) default ''N'', APCL_SUBTOTAL numeric(15,2) default 0, APCL_IVA numeric(15,2) default 0, APCL_RETENCION numeric(15,2) default 0, APCL_TOTAL numeric(15,2) default 0)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_APCL_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_APCL_FECHA on APLICACION_CLIENTE (APCL_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'NOTAS_DEBITO_PROVEEDOR')) then
    in autonomous transaction do execute statement 'create table NOTAS_DEBITO_PROVEEDOR (NDPR_ID integer not null primary key, PREF_PRE varchar(4) not null, NDPR_NUMERO varchar(8) not null, NDPR_FECHA date not null, TERC_NIT varchar(20), NDPR_CONCEPTO varchar(60), NDPR_ANULADO char(1) default ''N'', NDPR_SUBTOTAL numeric(15,2) default 0, NDPR_IVA numeric(15,2) default 0, NDPR_RETENCION numeric(15,2) default 0, NDPR_TOTAL numeric(15,2) default 0)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_NDPR_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_NDPR_FECHA on NOTAS_DEBITO_PROVEEDOR (NDPR_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'NOTAS_CREDITO_PROVEEDOR')) then
    in autonomous transaction do execute statement 'create table NOTAS_CREDITO_PROVEEDOR (NCPR_ID integer not null primary key, PREF_PRE varchar(4) not null, NCPR_NUMERO varchar(8) not null, NCPR_FECHA date not null, TERC_NIT varchar(20), NCPR_CONCEPTO varchar(60), NCPR_ANULADO char(1) default ''N'', NCPR_SUBTOTAL numeric(15,2) default 0, NCPR_IVA numeric(15,2) default 0, NCPR_RETENCION numeric(15,2) default 0, NCPR_TOTAL numeric(15,2) default 0)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_NCPR_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_NCPR_FECHA on NOTAS_CREDITO_PROVEEDOR (NCPR_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'APLICACION_PROVEDOR')) then
    in autonomous transaction do execute statement 'create table APLICACION_PROVEDOR (APPR_ID integer not null primary key, PREF_PRE varchar(4) not null, APPR_NUMERO varchar(8) not null, APPR_FECHA date not null, TERC_NIT varchar(20), APPR_CONCEPTO varchar(60), APPR_ANULADO char(1) default ''N'', APPR_SUBTOTAL numeric(15,2) default 0, APPR_IVA numeric(15,2) default 0, APPR_RETENCION numeric(15,2) default 0, APPR_TOTAL numeric(15,2) default 0)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_APPR_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_APPR_FECHA on APLICACION_PROVEDOR (APPR_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'RECIBOS_CAJA')) then
    in autonomous transaction do execute statement 'create table RECIBOS_CAJA (RECA_ID integer not null primary key, PREF_PRE varchar(4) not null, RECA_NUMERO varchar(8) not null, RECA_FECHA date not null, TERC_NIT varchar(20), RECA_CONCEPTO varchar(60), RECA_ANULADO char(1) default ''N'', RECA_SUBTOTAL numeric(15,2) default 0, RECA_IVA numeric(15,2) default 0, RECA_RETENCION numeric(15,2) default 0, RECA_TOTAL numeric(15,2) default 0, RECA_CONTADO char(1) default ''N'')';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_RECA_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_RECA_FECHA on RECIBOS_CAJA (RECA_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'EGRESOS')) then
    in autonomous transaction do execute statement 'create table EGRESOS (EGRE_ID integer not null primary key, PREF_PRE varchar(4) not null, EGRE_NUMERO varchar(8) not null, EGRE_FECHA date not null, TERC_NIT varchar(20), EGRE_CONCEPTO varchar(60), EGRE_ANULADO char(1) default ''N'', EGRE_SUBTOTAL numeric(15,2) default 0, EGRE_IVA numeric(15,2) default 0, EGRE_RETENCION numeric(15,2) default 0, EGRE_TOTAL numeric(15,2) default 0)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_EGRE_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_EGRE_FECHA on EGRESOS (EGRE_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'CONSIGNA_TARJETAS')) then
    in autonomous transaction do execute statement 'create table CONSIGNA_TARJETAS (COTJ_ID integer not null primary key, PREF_PRE varchar(4) not null, COTJ_NUMERO varchar(8) not null, COTJ_FECHA date not null, TERC_NIT varchar(20), COTJ_CONCEPTO varchar(60), COTJ_ANULADO char(1) default ''N'', COTJ_SUBTOTAL numeric(15,2) default 0, COTJ_IVA numeric(15,2) default 0, COTJ_RETENCION numeric(15,2) default 0, COTJ_TOTAL numeric(15,2) default 0)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_COTJ_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_COTJ_FECHA on CONSIGNA_TARJETAS (COTJ_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'TRASLADOS_CAJA')) then
    in autonomous transaction do execute statement 'create table TRASLADOS_CAJA (TRCJ_ID integer not null primary key, PREF_PRE varchar(4) not null, TRCJ_NUMERO varchar(8) not null, TRCJ_FECHA date not null, TERC_NIT varchar(20), TRCJ_CONCEPTO varchar(60), TRCJ_ANULADO char(1) default ''N'', TRCJ_SUBTOTAL numeric(15,2) default 0, TRCJ_IVA numeric(15,2) default 0, TRCJ_RETENCION numeric(15,2) default 0, TRCJ_TOTAL numeric(15,2) default 0)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_TRCJ_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_TRCJ_FECHA on TRASLADOS_CAJA (TRCJ_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'CONSIGNA')) then
    in autonomous transaction do execute statement 'create table CONSIGNA (CONS_ID integer not null primary key, PRBA_PREF varchar(4) not null, CONS_NUMERO varchar(8) not null, CONS_FECHA date not null, TERC_NIT varchar(20), CONS_CONCEPTO varchar(60), CONS_ANULADO char(1) default ''N'', CONS_SUBTOTAL numeric(15,2) default 0, CONS_IVA numeric(15,2) default 0, CONS_RETENCION numeric(15,2) default 0, CONS_TOTAL numeric(15,2) default 0, CUBA_COD integer)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_CONS_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_CONS_FECHA on CONSIGNA (CONS_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'NOTAS_DEBITO')) then
    in autonomous transaction do execute statement 'create table NOTAS_DEBITO (NDBC_ID integer not null primary key, PRBA_PREF varchar(4) not null, NDBC_NUMERO varchar(8) not null, NDBC_FECHA date not null, TERC_NIT varchar(20), NDBC_CONCEPTO varchar(60), NDBC_ANULADO char(1) default ''N'', NDBC_SUBTOTAL numeric(15,2) default 0, NDBC_IVA numeric(15,2) default 0, NDBC_RETENCION numeric(15,2) default 0, NDBC_TOTAL numeric(15,2) default 0, CUBA_COD integer)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_NDBC_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_NDBC_FECHA on NOTAS_DEBITO (NDBC_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'NOTAS_CREDITO')) then
    in autonomous transaction do execute statement 'create table NOTAS_CREDITO (NCBC_ID integer not null primary key, PRBA_PREF varchar(4) not null, NCBC_NUMERO varchar(8) not null, NCBC_FECHA date not null, TERC_NIT varchar(20), NCBC_CONCEPTO varchar(60), NCBC_ANULADO char(1) default ''N'', NCBC_SUBTOTAL numeric(15,2) default 0, NCBC_IVA numeric(15,2) default 0, NCBC_RETENCION numeric(15,2) default 0, NCBC_TOTAL numeric(15,2) default 0, CUBA_COD integer)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_NCBC_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_NCBC_FECHA on NOTAS_CREDITO (NCBC_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'TRASLADOS')) then
    in autonomous transaction do execute statement 'create table TRASLADOS (TRAS_ID integer not null primary key, PRBA_PREF varchar(4) not null, TRAS_NUMERO varchar(8) not null, TRAS_FECHA date not null, TERC_NIT varchar(20), TRAS_CONCEPTO varchar(60), TRAS_ANULADO char(1) default ''N'', TRAS_SUBTOTAL numeric(15,2) default 0, TRAS_IVA numeric(15,2) default 0, TRAS_RETENCION numeric(15,2) default 0, TRAS_TOTAL numeric(15,2) default 0, CUBA_COD integer)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_TRAS_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_TRAS_FECHA on TRASLADOS (TRAS_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'DEVOLUCION_CHEQUES')) then
    in autonomous transaction do execute statement 'create table DEVOLUCION_CHEQUES (DVCH_ID integer not null primary key, PRBA_PREF varchar(4) not null, DVCH_NUMDOC varchar(8) not null, DVCH_FECHA date not null, TERC_NIT varchar(20), DVCH_CONCEPTO varchar(60), DVCH_ANULADO char(1) default ''N'', DVCH_SUBTOTAL numeric(15,2) default 0, DVCH_IVA numeric(15,2) default 0, DVCH_RETENCION numeric(15,2) default 0, DVCH_TOTAL numeric(15,2) default 0, CUBA_COD integer)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_DVCH_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_DVCH_FECHA on DEVOLUCION_CHEQUES (DVCH_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'NOMINA')) then
    in autonomous transaction do execute statement 'create table NOMINA (NOMI_ID integer not null primary key, NOMI_ANO varchar(4) not null, NOMI_PERIODO varchar(8) not null, NOMI_FECHA date not null, TERC_NIT varchar(20), NOMI_CONCEPTO varchar(60), NOMI_ANULADO char(1) default ''N'', NOMI_SUBTOTAL numeric(15,2) default 0, NOMI_IVA numeric(15,2) default 0, NOMI_RETENCION numeric(15,2) default 0, NOMI_TOTAL numeric(15,2) default 0)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_NOMI_FECHA')) then
    in autonomous transaction do execute statement 'create index IX_NOMI_FECHA on NOMINA (NOMI_FECHA)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'ARTICULOS_DOCUMENTO')) then
    in autonomous transaction do execute statement 'create table ARTICULOS_DOCUMENTO (TIDO_COD integer not null, ARDO_IDDOC integer not null, ARDO_ITEM integer not null, ARTI_COD varchar(15) not null, ARDO_COSTO numeric(15,2) default 0 not null, constraint PK_ARTICULOS_DOCUMENTO primary key (TIDO_COD, ARDO_IDDOC, ARDO_ITEM))';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'AUTORIZACIONES')) then
    in autonomous transaction do execute statement 'create table AUTORIZACIONES (PREF_PRE varchar(4) not null primary key, AUTO_CONTADO char(1) default ''N'' not null)';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'INTERFAZ_INVENTARIO')) then
    in autonomous transaction do execute statement 'create table INTERFAZ_INVENTARIO (ININ_ID integer not null primary key, ININ_NOMBRE varchar(60) not null, TIDO_COD integer not null, PREF_PRE varchar(4) default ''0000'' not null, TICO_COD char(3) not null, PRCO_PREF varchar(4) not null, ININ_REVISAR char(1) default ''N'')';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'INTERFAZ_COMPRAS')) then
    in autonomous transaction do execute statement 'create table INTERFAZ_COMPRAS (INCO_ID integer not null primary key, INCO_NOMBRE varchar(60) not null, TIDO_COD integer not null, PREF_PRE varchar(4) default ''0000'' not null, TICO_COD char(3) not null, PRCO_PREF varchar(4) not null, INCO_REVISAR char(1) default ''N'')';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'INTERFAZ_VENTAS')) then
    in autonomous transaction do execute statement 'create table INTERFAZ_VENTAS (INVE_ID integer not null primary key, INVE_NOMBRE varchar(60) not null, TIDO_COD integer not null, PREF_PRE varchar(4) default ''0000'' not null, TICO_COD char(3) not null, PRCO_PREF varchar(4) not null, INVE_REVISAR char(1) default ''N'')';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'INTERFAZ_CARTERA')) then
    in autonomous transaction do execute statement 'create table INTERFAZ_CARTERA (INCA_ID integer not null primary key, INCA_NOMBRE varchar(60) not null, TIDO_COD integer not null, PREF_PRE varchar(4) default ''0000'' not null, TICO_COD char(3) not null, PRCO_PREF varchar(4) not null, INCA_REVISAR char(1) default ''N'')';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'INTERFAZ_CXPAGAR')) then
    in autonomous transaction do execute statement 'create table INTERFAZ_CXPAGAR (INCP_ID integer not null primary key, INCP_NOMBRE varchar(60) not null, TIDO_COD integer not null, PREF_PRE varchar(4) default ''0000'' not null, TICO_COD char(3) not null, PRCO_PREF varchar(4) not null, INCP_REVISAR char(1) default ''N'')';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'INTERFAZ_CAJA')) then
    in autonomous transaction do execute statement 'create table INTERFAZ_CAJA (INCJ_ID integer not null primary key, INCJ_NOMBRE varchar(60) not null, TIDO_COD integer not null, PREF_PRE varchar(4) default ''0000'' not null, TICO_COD char(3) not null, PRCO_PREF varchar(4) not null, INCJ_REVISAR char(1) default ''N'')';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'INTERFAZ_BANCOS')) then
    in autonomous transaction do execute statement 'create table INTERFAZ_BANCOS (INBA_ID integer not null primary key, INBA_NOMBRE varchar(60) not null, TIDO_COD integer not null, PREF_PRE varchar(4) default ''0000'' not null, CUBA_COD integer, TICO_COD char(3) not null, PRCO_PREF varchar(4) not null, INBA_REVISAR char(1) default ''N'')';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'INTERFAZ_NOMINA')) then
    in autonomous transaction do execute statement 'create table INTERFAZ_NOMINA (INNO_ID integer not null primary key, INNO_NOMBRE varchar(60) not null, TIDO_COD integer not null, PREF_PRE varchar(4) default ''0000'' not null, TICO_COD char(3) not null, PRCO_PREF varchar(4) not null, INNO_CONFIRMAR char(1) default ''N'')';
end^
execute block as
begin
  if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'INTERFAZ_LINEAS')) then
    in autonomous transaction do execute statement 'create table INTERFAZ_LINEAS (INLI_TABLA varchar(31) not null, INLI_INTERFAZ integer not null, INLI_ITEM integer not null, INLI_VALOR varchar(10) not null, CUEN_COD varchar(20), INLI_CUENNIIF varchar(20), INLI_NATURALEZA char(1) not null, constraint PK_INTERFAZ_LINEAS primary key (INLI_TABLA, INLI_INTERFAZ, INLI_ITEM), constraint CK_INLI_VALOR check (INLI_VALOR in (''SUBTOTAL'', ''IVA'', ''RETENCION'', ''TOTAL'', ''COSTO'')), constraint CK_INLI_NATURALEZA check (INLI_NATURALEZA in (''D'', ''C'')))';
end^

set term ; ^

-- Every posted document in one shape. The cash mark: invoices by their authorisation, receipts
-- by their own mark.
create or alter view DOCUMENTOS_MODULOS (TIDO, ID, PREFIJO, NUMERO, FECHA, NIT, CONCEPTO, ANULADO,
  SUBTOTAL, IVA, RETENCION, TOTAL, CTABCO, CONTADO) as
  select 11, d.ENTR_ID, d.PREF_PRE, d.ENTR_NUMERO, d.ENTR_FECHA, d.TERC_NIT, d.ENTR_CONCEPTO, coalesce(d.ENTR_ANULADO, 'N'),
         d.ENTR_SUBTOTAL, d.ENTR_IVA, d.ENTR_RETENCION, d.ENTR_TOTAL, cast(null as integer), 'N' from ENTRADAS d
union all
  select 12, d.SALI_ID, d.PREF_PRE, d.SALI_NUMERO, d.SALI_FECHA, d.TERC_NIT, d.SALI_CONCEPTO, coalesce(d.SALI_ANULADO, 'N'),
         d.SALI_SUBTOTAL, d.SALI_IVA, d.SALI_RETENCION, d.SALI_TOTAL, cast(null as integer), 'N' from SALIDAS d
union all
  select 13, d.TRAN_ID, d.PREF_PRE, d.TRAN_NUMERO, d.TRAN_FECHA, d.TERC_NIT, d.TRAN_CONCEPTO, coalesce(d.TRAN_ANULADO, 'N'),
         d.TRAN_SUBTOTAL, d.TRAN_IVA, d.TRAN_RETENCION, d.TRAN_TOTAL, cast(null as integer), 'N' from TRASFERENCIAS d
union all
  select 14, d.AJUS_ID, d.PREF_PRE, d.AJUS_NUMERO, d.AJUS_FECHA, d.TERC_NIT, d.AJUS_CONCEPTO, coalesce(d.AJUS_ANULADO, 'N'),
         d.AJUS_SUBTOTAL, d.AJUS_IVA, d.AJUS_RETENCION, d.AJUS_TOTAL, cast(null as integer), 'N' from AJUSTES d
union all
  select 15, d.ENSA_ID, d.PREF_PRE, d.ENSA_NUMERO, d.ENSA_FECHA, d.TERC_NIT, d.ENSA_CONCEPTO, coalesce(d.ENSA_ANULADO, 'N'),
         d.ENSA_SUBTOTAL, d.ENSA_IVA, d.ENSA_RETENCION, d.ENSA_TOTAL, cast(null as integer), 'N' from ENSAMBLES d
union all
  select 16, d.DESE_ID, d.PREF_PRE, d.DESE_NUMERO, d.DESE_FECHA, d.TERC_NIT, d.DESE_CONCEPTO, coalesce(d.DESE_ANULADO, 'N'),
         d.DESE_SUBTOTAL, d.DESE_IVA, d.DESE_RETENCION, d.DESE_TOTAL, cast(null as integer), 'N' from DESENSAMBLES d
union all
  select 20, d.PRDE_ID, d.PRDE_PREF, d.PRDE_NUMERO, d.PRDE_FECHA, d.TERC_NIT, d.PRDE_CONCEPTO, coalesce(d.PRDE_ANULADO, 'N'),
         d.PRDE_SUBTOTAL, d.PRDE_IVA, d.PRDE_RETENCION, d.PRDE_TOTAL, cast(null as integer), 'N' from PRODUCCION_ENTRADA_ENC d
union all
  select 28, d.PRSA_ID, d.PRSA_PREF, d.PRSA_NUMERO, d.PRSA_FECHA, d.TERC_NIT, d.PRSA_CONCEPTO, coalesce(d.PRSA_ANULADO, 'N'),
         d.PRSA_SUBTOTAL, d.PRSA_IVA, d.PRSA_RETENCION, d.PRSA_TOTAL, cast(null as integer), 'N' from PRODUCCION_SALIDA_ENC d
union all
  select 29, d.PRDD_ID, d.PRDD_PREF, d.PRDD_NUMERO, d.PRDD_FECHA, d.TERC_NIT, d.PRDD_CONCEPTO, coalesce(d.PRDD_ANULADO, 'N'),
         d.PRDD_SUBTOTAL, d.PRDD_IVA, d.PRDD_RETENCION, d.PRDD_TOTAL, cast(null as integer), 'N' from PRODUCCION_DEVOLUCION d
union all
  select 21, d.FACO_ID, d.PREF_PRE, d.FACO_NUMERO, d.FACO_FECHA, d.TERC_NIT, d.FACO_CONCEPTO, coalesce(d.FACO_ANULADO, 'N'),
         d.FACO_SUBTOTAL, d.FACO_IVA, d.FACO_RETENCION, d.FACO_TOTAL, cast(null as integer), 'N' from FACTURAS_COMPRA d
union all
  select 22, d.REPR_ID, d.PREF_PRE, d.REPR_NUMERO, d.REPR_FECHA, d.TERC_NIT, d.REPR_CONCEPTO, coalesce(d.REPR_ANULADO, 'N'),
         d.REPR_SUBTOTAL, d.REPR_IVA, d.REPR_RETENCION, d.REPR_TOTAL, cast(null as integer), 'N' from REMISION_PROVEEDOR d
union all
  select 24, d.DVCO_ID, d.PREF_PRE, d.DVCO_NUMERO, d.DVCO_FECHA, d.TERC_NIT, d.DVCO_CONCEPTO, coalesce(d.DVCO_ANULADO, 'N'),
         d.DVCO_SUBTOTAL, d.DVCO_IVA, d.DVCO_RETENCION, d.DVCO_TOTAL, cast(null as integer), 'N' from DEVOLUCIONES_COMPRAS d
union all
  select 31, d.FACT_ID, d.PREF_PRE, d.FACT_NUMERO, d.FACT_FECHA, d.TERC_NIT, d.FACT_CONCEPTO, coalesce(d.FACT_ANULADO, 'N'),
         d.FACT_SUBTOTAL, d.FACT_IVA, d.FACT_RETENCION, d.FACT_TOTAL, cast(null as integer), coalesce((select a.AUTO_CONTADO from AUTORIZACIONES a where a.PREF_PRE = d.PREF_PRE), 'N') from FACTURAS d
union all
  select 32, d.REVT_ID, d.PREF_PRE, d.REVT_NUMERO, d.REVT_FECHA, d.TERC_NIT, d.REVT_CONCEPTO, coalesce(d.REVT_ANULADO, 'N'),
         d.REVT_SUBTOTAL, d.REVT_IVA, d.REVT_RETENCION, d.REVT_TOTAL, cast(null as integer), 'N' from REMISIONES_VENTA d
union all
  select 33, d.DEVT_ID, d.PREF_PRE, d.DEVT_NUMERO, d.DEVT_FECHA, d.TERC_NIT, d.DEVT_CONCEPTO, coalesce(d.DEVT_ANULADO, 'N'),
         d.DEVT_SUBTOTAL, d.DEVT_IVA, d.DEVT_RETENCION, d.DEVT_TOTAL, cast(null as integer), 'N' from DEVOLUCIONES_VENTAS d
union all
  select 41, d.NDCL_ID, d.PREF_PRE, d.NDCL_NUMERO, d.NDCL_FECHA, d.TERC_NIT, d.NDCL_CONCEPTO, coalesce(d.NDCL_ANULADO, 'N'),
         d.NDCL_SUBTOTAL, d.NDCL_IVA, d.NDCL_RETENCION, d.NDCL_TOTAL, cast(null as integer), 'N' from NOTAS_DEBITO_CLIENTES d
union all
  select 42, d.NCCL_ID, d.PREF_PRE, d.NCCL_NUMERO, d.NCCL_FECHA, d.TERC_NIT, d.NCCL_CONCEPTO, coalesce(d.NCCL_ANULADO, 'N'),
         d.NCCL_SUBTOTAL, d.NCCL_IVA, d.NCCL_RETENCION, d.NCCL_TOTAL, cast(null as integer), 'N' from NOTAS_CREDITO_CLIENTES d
union all
  select 43, d.APCL_ID, d.PREF_PRE, d.APCL_NUMERO, d.APCL_FECHA, d.TERC_NIT, d.APCL_CONCEPTO, coalesce(d.APCL_ANULADO, 'N'),
         d.APCL_SUBTOTAL, d.APCL_IVA, d.APCL_RETENCION, d.APCL_TOTAL, cast(null as integer), 'N' from APLICACION_CLIENTE d
union all
  select 51, d.NDPR_ID, d.PREF_PRE, d.NDPR_NUMERO, d.NDPR_FECHA, d.TERC_NIT, d.NDPR_CONCEPTO, coalesce(d.NDPR_ANULADO, 'N'),
         d.NDPR_SUBTOTAL, d.NDPR_IVA, d.NDPR_RETENCION, d.NDPR_TOTAL, cast(null as integer), 'N' from NOTAS_DEBITO_PROVEEDOR d
union all
  select 52, d.NCPR_ID, d.PREF_PRE, d.NCPR_NUMERO, d.NCPR_FECHA, d.TERC_NIT, d.NCPR_CONCEPTO, coalesce(d.NCPR_ANULADO, 'N'),
         d.NCPR_SUBTOTAL, d.NCPR_IVA, d.NCPR_RETENCION, d.NCPR_TOTAL, cast(null as integer), 'N' from NOTAS_CREDITO_PROVEEDOR d
union all
  select 53, d.APPR_ID, d.PREF_PRE, d.APPR_NUMERO, d.APPR_FECHA, d.TERC_NIT, d.APPR_CONCEPTO, coalesce(d.APPR_ANULADO, 'N'),
         d.APPR_SUBTOTAL, d.APPR_IVA, d.APPR_RETENCION, d.APPR_TOTAL, cast(null as integer), 'N' from APLICACION_PROVEDOR d
union all
  select 61, d.RECA_ID, d.PREF_PRE, d.RECA_NUMERO, d.RECA_FECHA, d.TERC_NIT, d.RECA_CONCEPTO, coalesce(d.RECA_ANULADO, 'N'),
         d.RECA_SUBTOTAL, d.RECA_IVA, d.RECA_RETENCION, d.RECA_TOTAL, cast(null as integer), coalesce(d.RECA_CONTADO, 'N') from RECIBOS_CAJA d
union all
  select 62, d.EGRE_ID, d.PREF_PRE, d.EGRE_NUMERO, d.EGRE_FECHA, d.TERC_NIT, d.EGRE_CONCEPTO, coalesce(d.EGRE_ANULADO, 'N'),
         d.EGRE_SUBTOTAL, d.EGRE_IVA, d.EGRE_RETENCION, d.EGRE_TOTAL, cast(null as integer), 'N' from EGRESOS d
union all
  select 64, d.COTJ_ID, d.PREF_PRE, d.COTJ_NUMERO, d.COTJ_FECHA, d.TERC_NIT, d.COTJ_CONCEPTO, coalesce(d.COTJ_ANULADO, 'N'),
         d.COTJ_SUBTOTAL, d.COTJ_IVA, d.COTJ_RETENCION, d.COTJ_TOTAL, cast(null as integer), 'N' from CONSIGNA_TARJETAS d
union all
  select 66, d.TRCJ_ID, d.PREF_PRE, d.TRCJ_NUMERO, d.TRCJ_FECHA, d.TERC_NIT, d.TRCJ_CONCEPTO, coalesce(d.TRCJ_ANULADO, 'N'),
         d.TRCJ_SUBTOTAL, d.TRCJ_IVA, d.TRCJ_RETENCION, d.TRCJ_TOTAL, cast(null as integer), 'N' from TRASLADOS_CAJA d
union all
  select 71, d.CONS_ID, d.PRBA_PREF, d.CONS_NUMERO, d.CONS_FECHA, d.TERC_NIT, d.CONS_CONCEPTO, coalesce(d.CONS_ANULADO, 'N'),
         d.CONS_SUBTOTAL, d.CONS_IVA, d.CONS_RETENCION, d.CONS_TOTAL, d.CUBA_COD, 'N' from CONSIGNA d
union all
  select 74, d.NDBC_ID, d.PRBA_PREF, d.NDBC_NUMERO, d.NDBC_FECHA, d.TERC_NIT, d.NDBC_CONCEPTO, coalesce(d.NDBC_ANULADO, 'N'),
         d.NDBC_SUBTOTAL, d.NDBC_IVA, d.NDBC_RETENCION, d.NDBC_TOTAL, d.CUBA_COD, 'N' from NOTAS_DEBITO d
union all
  select 75, d.NCBC_ID, d.PRBA_PREF, d.NCBC_NUMERO, d.NCBC_FECHA, d.TERC_NIT, d.NCBC_CONCEPTO, coalesce(d.NCBC_ANULADO, 'N'),
         d.NCBC_SUBTOTAL, d.NCBC_IVA, d.NCBC_RETENCION, d.NCBC_TOTAL, d.CUBA_COD, 'N' from NOTAS_CREDITO d
union all
  select 76, d.TRAS_ID, d.PRBA_PREF, d.TRAS_NUMERO, d.TRAS_FECHA, d.TERC_NIT, d.TRAS_CONCEPTO, coalesce(d.TRAS_ANULADO, 'N'),
         d.TRAS_SUBTOTAL, d.TRAS_IVA, d.TRAS_RETENCION, d.TRAS_TOTAL, d.CUBA_COD, 'N' from TRASLADOS d
union all
  select 77, d.DVCH_ID, d.PRBA_PREF, d.DVCH_NUMDOC, d.DVCH_FECHA, d.TERC_NIT, d.DVCH_CONCEPTO, coalesce(d.DVCH_ANULADO, 'N'),
         d.DVCH_SUBTOTAL, d.DVCH_IVA, d.DVCH_RETENCION, d.DVCH_TOTAL, d.CUBA_COD, 'N' from DEVOLUCION_CHEQUES d
union all
  select 92, d.NOMI_ID, d.NOMI_ANO, d.NOMI_PERIODO, d.NOMI_FECHA, d.TERC_NIT, d.NOMI_CONCEPTO, coalesce(d.NOMI_ANULADO, 'N'),
         d.NOMI_SUBTOTAL, d.NOMI_IVA, d.NOMI_RETENCION, d.NOMI_TOTAL, cast(null as integer), 'N' from NOMINA d;

-- Every posting scheme in one shape, with the table it lives in.
create or alter view INTERFACES (TABLA, ID, NOMBRE, TIDO_COD, PREF_PRE, CUBA_COD, TICO_COD, PRCO_PREF, REVISAR) as
  select 'INTERFAZ_INVENTARIO', ININ_ID, ININ_NOMBRE, TIDO_COD, PREF_PRE, cast(null as integer), TICO_COD, PRCO_PREF, ININ_REVISAR from INTERFAZ_INVENTARIO
union all
  select 'INTERFAZ_COMPRAS', INCO_ID, INCO_NOMBRE, TIDO_COD, PREF_PRE, cast(null as integer), TICO_COD, PRCO_PREF, INCO_REVISAR from INTERFAZ_COMPRAS
union all
  select 'INTERFAZ_VENTAS', INVE_ID, INVE_NOMBRE, TIDO_COD, PREF_PRE, cast(null as integer), TICO_COD, PRCO_PREF, INVE_REVISAR from INTERFAZ_VENTAS
union all
  select 'INTERFAZ_CARTERA', INCA_ID, INCA_NOMBRE, TIDO_COD, PREF_PRE, cast(null as integer), TICO_COD, PRCO_PREF, INCA_REVISAR from INTERFAZ_CARTERA
union all
  select 'INTERFAZ_CXPAGAR', INCP_ID, INCP_NOMBRE, TIDO_COD, PREF_PRE, cast(null as integer), TICO_COD, PRCO_PREF, INCP_REVISAR from INTERFAZ_CXPAGAR
union all
  select 'INTERFAZ_CAJA', INCJ_ID, INCJ_NOMBRE, TIDO_COD, PREF_PRE, cast(null as integer), TICO_COD, PRCO_PREF, INCJ_REVISAR from INTERFAZ_CAJA
union all
  select 'INTERFAZ_BANCOS', INBA_ID, INBA_NOMBRE, TIDO_COD, PREF_PRE, CUBA_COD, TICO_COD, PRCO_PREF, INBA_REVISAR from INTERFAZ_BANCOS
union all
  select 'INTERFAZ_NOMINA', INNO_ID, INNO_NOMBRE, TIDO_COD, PREF_PRE, cast(null as integer), TICO_COD, PRCO_PREF, INNO_CONFIRMAR from INTERFAZ_NOMINA;

