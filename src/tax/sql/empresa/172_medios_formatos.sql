-- The national formats the writer knows, at their latest versions, with the tax office's concept
-- codes. The accounts are the chart's usual groups (codes are prefixes: a group takes its
-- sub-accounts); each company adjusts them on "Configuración medios magnéticos". Value captions
-- follow the amount columns: 1 PAGO, 2 PAGOND, 3 IVA, 4 IVAND, 5 RETENCION, 6 RETEASUM,
-- 7 RETIVACOMUN, 8 RETIVASIMP, 9 RETIVAND, 10 RETCREE, 11 RASUMC, 12 BONOS, 13 PRESTA,
-- 14 APORTEAFC, 15 VIATICOS, 16 COMPTA, 17 APOYOSNR, 18 ALIMENMY41, 19 ALIMENMN41, 20 APORTEAVC,
-- 21 CESFONDO, 22 CESTRAD, 23 EMPIVA, 24 EMPRETEIVA, 25 APORPENR, 26 EMOLU, 27 PENSION.

insert into MEDIOSMAG_ARCHIVOS (MEDM_FORMATO, MEDM_NOMBRE, MEDM_VERSION, MEDM_PROCEDIMIENTO, MEDM_ORDEN, MEDM_VALOR1,
                                MEDM_VALOR2, MEDM_VALOR3, MEDM_VALOR4, MEDM_VALOR5, MEDM_VALOR6, MEDM_VALOR7, MEDM_VALOR9)
  values (100110, '1001 Pagos o abonos en cuenta y retenciones practicadas', '10', 'MEDIOS_MAG_1001', 1,
          'Pago deducible', 'Pago no deducible', 'IVA deducible', 'IVA no deducible', 'Retención practicada',
          'Retención asumida', 'Ret. IVA régimen común', 'Ret. IVA no domiciliados');
insert into MEDIOSMAG_ARCHIVOS (MEDM_FORMATO, MEDM_NOMBRE, MEDM_VERSION, MEDM_PROCEDIMIENTO, MEDM_ORDEN, MEDM_VALOR1, MEDM_VALOR5)
  values (10028, '1002 Retenciones en la fuente practicadas', '08', null, 2, 'Valor base', 'Retención');
insert into MEDIOSMAG_ARCHIVOS (MEDM_FORMATO, MEDM_NOMBRE, MEDM_VERSION, MEDM_PROCEDIMIENTO, MEDM_ORDEN, MEDM_VALOR1, MEDM_VALOR5)
  values (10037, '1003 Retenciones en la fuente que le practicaron', '07', 'MEDIOS_MAG_1003', 3, 'Valor acumulado', 'Retención');
insert into MEDIOSMAG_ARCHIVOS (MEDM_FORMATO, MEDM_NOMBRE, MEDM_VERSION, MEDM_PROCEDIMIENTO, MEDM_ORDEN, MEDM_VALOR1, MEDM_VALOR5)
  values (10047, '1004 Descuentos tributarios solicitados', '07', null, 4, 'Valor pago', 'Descuento');
insert into MEDIOSMAG_ARCHIVOS (MEDM_FORMATO, MEDM_NOMBRE, MEDM_VERSION, MEDM_PROCEDIMIENTO, MEDM_ORDEN, MEDM_VALOR1, MEDM_VALOR5)
  values (10057, '1005 Impuesto a las ventas descontable', '07', 'MEDIOS_MAG_1005', 5, 'IVA descontable', 'IVA dev. ventas');
insert into MEDIOSMAG_ARCHIVOS (MEDM_FORMATO, MEDM_NOMBRE, MEDM_VERSION, MEDM_PROCEDIMIENTO, MEDM_ORDEN, MEDM_VALOR1,
                                MEDM_VALOR2, MEDM_VALOR5)
  values (10068, '1006 Impuesto a las ventas generado', '08', 'MEDIOS_MAG_1006', 6, 'IVA generado', 'I. Nal. Consumo',
          'IVA dev. compras');
insert into MEDIOSMAG_ARCHIVOS (MEDM_FORMATO, MEDM_NOMBRE, MEDM_VERSION, MEDM_PROCEDIMIENTO, MEDM_ORDEN, MEDM_VALOR1, MEDM_VALOR5)
  values (10079, '1007 Ingresos recibidos', '09', 'MEDIOS_MAG_1007', 7, 'Ingresos brutos', 'Devoluciones');
insert into MEDIOSMAG_ARCHIVOS (MEDM_FORMATO, MEDM_NOMBRE, MEDM_VERSION, MEDM_PROCEDIMIENTO, MEDM_ORDEN, MEDM_VALOR1)
  values (10087, '1008 Saldos de cuentas por cobrar al 31 de diciembre', '07', 'MEDIOS_MAG_1008', 8, 'Saldo');
insert into MEDIOSMAG_ARCHIVOS (MEDM_FORMATO, MEDM_NOMBRE, MEDM_VERSION, MEDM_PROCEDIMIENTO, MEDM_ORDEN, MEDM_VALOR1)
  values (10097, '1009 Saldos de cuentas por pagar al 31 de diciembre', '07', 'MEDIOS_MAG_1009', 9, 'Saldo');
insert into MEDIOSMAG_ARCHIVOS (MEDM_FORMATO, MEDM_NOMBRE, MEDM_VERSION, MEDM_PROCEDIMIENTO, MEDM_ORDEN, MEDM_VALOR1, MEDM_VALOR5)
  values (10108, '1010 Socios, accionistas, comuneros y cooperados', '08', null, 10, 'Valor patrimonial', 'Porcentaje participación');
insert into MEDIOSMAG_ARCHIVOS (MEDM_FORMATO, MEDM_NOMBRE, MEDM_VERSION, MEDM_PROCEDIMIENTO, MEDM_ORDEN, MEDM_VALOR1)
  values (10116, '1011 Información de las declaraciones tributarias', '06', null, 11, 'Saldo');
insert into MEDIOSMAG_ARCHIVOS (MEDM_FORMATO, MEDM_NOMBRE, MEDM_VERSION, MEDM_PROCEDIMIENTO, MEDM_ORDEN, MEDM_VALOR1)
  values (10127, '1012 Declaraciones tributarias, acciones e inversiones', '07', 'MEDIOS_MAG_1012', 12, 'Valor al 31-12');
insert into MEDIOSMAG_ARCHIVOS (MEDM_FORMATO, MEDM_NOMBRE, MEDM_VERSION, MEDM_PROCEDIMIENTO, MEDM_ORDEN, MEDM_VALOR1)
  values (22751, '2275 Ingresos no constitutivos de renta', '01', null, 13, 'Valor ingreso');
insert into MEDIOSMAG_ARCHIVOS (MEDM_FORMATO, MEDM_NOMBRE, MEDM_VERSION, MEDM_PROCEDIMIENTO, MEDM_ORDEN, MEDM_VALOR1,
                                MEDM_VALOR2, MEDM_VALOR3, MEDM_VALOR4, MEDM_VALOR5, MEDM_VALOR6, MEDM_VALOR7, MEDM_VALOR8,
                                MEDM_VALOR9, MEDM_VALOR10, MEDM_VALOR11, MEDM_VALOR12, MEDM_VALOR13, MEDM_VALOR14,
                                MEDM_VALOR15, MEDM_VALOR18, MEDM_VALOR19, MEDM_VALOR20)
  values (22763, '2276 Rentas de trabajo y de pensiones', '03', null, 14, 'Salarios', 'Cesantías e intereses', 'Otros pagos',
          'Honorarios', 'Pensiones', 'Compensaciones', 'Aportes salud', 'Aportes pensión', 'Aportes voluntarios',
          'Retención', 'Prestaciones', 'Bonos', 'Prestaciones sociales', 'Aportes AFC', 'Viáticos',
          'Alimentación > 41 UVT', 'Alimentación <= 41 UVT', 'Aportes AVC');

insert into CONFIGURA_MEDIOSMAG (COME_ITEM, COME_DESCRIPCION, COME_RESPUESTA, COME_FORMATO, COME_MINIMO, COME_NATUR)
  select ITEM, DESCR, CPT, FMT, MINIMO, NATUR from (
    select 1 ITEM, cast('Salarios y demás pagos laborales' as varchar(60)) DESCR, cast('5001' as varchar(30)) CPT, 100110 FMT, cast(0 as numeric(18,2)) MINIMO, cast('N' as char(1)) NATUR from RDB$DATABASE
    union all select 2, 'Honorarios', '5002', 100110, 100000, 'N' from RDB$DATABASE
    union all select 3, 'Comisiones', '5003', 100110, 100000, 'N' from RDB$DATABASE
    union all select 4, 'Servicios', '5004', 100110, 100000, 'N' from RDB$DATABASE
    union all select 5, 'Arrendamientos', '5005', 100110, 100000, 'N' from RDB$DATABASE
    union all select 6, 'Intereses y rendimientos financieros', '5006', 100110, 100000, 'N' from RDB$DATABASE
    union all select 7, 'Compra de activos movibles', '5007', 100110, 100000, 'N' from RDB$DATABASE
    union all select 8, 'Compra de activos fijos', '5008', 100110, 100000, 'N' from RDB$DATABASE
    union all select 9, 'Otros costos y deducciones', '5016', 100110, 100000, 'N' from RDB$DATABASE
    union all select 20, 'Retención por salarios', '1301', 10037, 0, 'D' from RDB$DATABASE
    union all select 21, 'Retención por ventas', '1304', 10037, 0, 'D' from RDB$DATABASE
    union all select 30, 'IVA descontable', '1005', 10057, 0, 'D' from RDB$DATABASE
    union all select 40, 'IVA generado', '1006', 10068, 0, 'C' from RDB$DATABASE
    union all select 50, 'Ingresos brutos operacionales', '4001', 10079, 0, 'C' from RDB$DATABASE
    union all select 51, 'Ingresos no operacionales', '4002', 10079, 0, 'C' from RDB$DATABASE
    union all select 60, 'Clientes', '1315', 10087, 500000, 'N' from RDB$DATABASE
    union all select 61, 'Cuentas por cobrar a socios', '1316', 10087, 0, 'N' from RDB$DATABASE
    union all select 62, 'Otras cuentas por cobrar', '1317', 10087, 500000, 'N' from RDB$DATABASE
    union all select 70, 'Proveedores', '2201', 10097, 500000, 'N' from RDB$DATABASE
    union all select 71, 'Cuentas por pagar a socios', '2202', 10097, 0, 'N' from RDB$DATABASE
    union all select 72, 'Otras cuentas por pagar', '2206', 10097, 500000, 'N' from RDB$DATABASE
    union all select 73, 'Obligaciones laborales', '2205', 10097, 500000, 'N' from RDB$DATABASE
    union all select 80, 'Inversiones en acciones', '8301', 10127, 0, 'N' from RDB$DATABASE) s;

insert into MEDIOSMAG_CUENTAS (MMCU_CONS, MMCU_ITEM, MMCU_CUENTA, MMCU_CTARTF, MMCU_CTAIVA, MMCU_CTARTIVA, MMCU_NATUR)
  select CONS, ITEM, CTA, RTF, IVA, RTIVA, null from (
    select 1 CONS, 1 ITEM, cast('5105' as varchar(20)) CTA, cast('236505' as varchar(20)) RTF, cast(null as varchar(20)) IVA, cast(null as varchar(20)) RTIVA from RDB$DATABASE
    union all select 2, 2, '5110', '236515', '240810', '236701' from RDB$DATABASE
    union all select 3, 3, '5115', '236520', '240810', '236701' from RDB$DATABASE
    union all select 4, 4, '5135', '236525', '240810', '236701' from RDB$DATABASE
    union all select 5, 5, '5120', '236530', '240810', '236701' from RDB$DATABASE
    union all select 6, 6, '5305', '236535', null, null from RDB$DATABASE
    union all select 7, 7, '1435', '236540', '240810', '236701' from RDB$DATABASE
    union all select 8, 8, '1524', '236540', '240810', '236701' from RDB$DATABASE
    union all select 9, 9, '5195', '236570', '240810', '236701' from RDB$DATABASE
    union all select 10, 20, '135515', null, null, null from RDB$DATABASE
    union all select 11, 21, '135520', null, null, null from RDB$DATABASE
    union all select 12, 30, '240810', null, null, null from RDB$DATABASE
    union all select 13, 40, '240805', null, null, null from RDB$DATABASE
    union all select 14, 50, '41', null, null, null from RDB$DATABASE
    union all select 15, 51, '42', null, null, null from RDB$DATABASE
    union all select 16, 60, '1305', null, null, null from RDB$DATABASE
    union all select 17, 61, '1325', null, null, null from RDB$DATABASE
    union all select 18, 62, '1380', null, null, null from RDB$DATABASE
    union all select 19, 70, '2205', null, null, null from RDB$DATABASE
    union all select 20, 71, '2355', null, null, null from RDB$DATABASE
    union all select 21, 72, '2335', null, null, null from RDB$DATABASE
    union all select 22, 73, '25', null, null, null from RDB$DATABASE
    union all select 23, 80, '12', null, null, null from RDB$DATABASE) s;
