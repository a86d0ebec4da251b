-- Initial configuration of a new company: every key the accounting module reads, with the
-- value an accountant setting up a Colombian company would expect. The program only reads
-- this table (a missing key is an error box and an empty value), so every key must exist.
-- Formats: flags "SI"/"NO", numbers in plain digits, administrative dates "yyyy/mm/dd",
-- accounting lock dates "yyyymmdd", colours as decimal Windows colour numbers (0x00BBGGRR).
-- The company data keys stay empty here: the installer fills them.

-- ===== GENERAL / GENERAL =====

-- Rows fetched per request by every list and grid. 1000 keeps long lists responsive.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('GENERAL', 'GENERAL', 'NUMERO DE REGISTROS A TRANSMITIR SIMULTANEAMENTE', '1000');
-- Seconds of typing pause before the incremental search of a grid starts over. 2 s suits normal typing.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('GENERAL', 'GENERAL', 'DURACION DE LAS BUSQUEDAS', '2');
-- Seconds a red warning stays in the status bar (reminders last a tenth). 5 s is enough to read it.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('GENERAL', 'GENERAL', 'DURACION DE LAS ADVERTENCIAS', '5');
-- Company name for the main window and every report heading. Filled by the installer.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('GENERAL', 'GENERAL', 'NOMBRE COMPANIA', '');
-- Company address printed on withholding certificates. Filled by the installer.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('GENERAL', 'GENERAL', 'DIRECCION COMPANIA', '');
-- Company city printed on withholding certificates. Filled by the installer.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('GENERAL', 'GENERAL', 'CIUDAD COMPANIA', '');
-- Caption of the fax box on the third party screens. Plain "Fax:" unless the company reuses it.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('GENERAL', 'GENERAL', 'NOMBRE DEL CAMPO DE FAX', 'Fax:');
-- Documents of every module dated on or before this day are refused. Must hold a date, so a far past one: nothing blocked.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('GENERAL', 'GENERAL', 'FECHA DE BLOQUEO ADMINISTRATIVO', '1900/01/01');
-- Days ahead of today a document may be dated. 30 allows post-dating within the month, not typing errors of a year.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('GENERAL', 'GENERAL', 'MAXIMO NUMERO DE DIAS PARA DOCUMENTOS FUTUROS', '30');
-- Currency name in amounts written in words. Colombian pesos.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('GENERAL', 'GENERAL', 'NOMBRE DE LA MONEDA A USAR EN LOS MONTOS EN LETRAS', 'PESOS');
-- Name of the cents in amounts written in words.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('GENERAL', 'GENERAL', 'FRACCION DE MONEDA EN MONTOS EN LETRAS', 'CENTAVOS');
-- Closing text of amounts in words. M/CTE (moneda corriente) as on Colombian cheques and vouchers.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('GENERAL', 'GENERAL', 'FINAL DE LA CADENA DE MONTOS EN LETRAS', 'M/CTE');

-- ===== CONTABILIDAD / GENERAL =====

-- First accounting year: stepping back stops there. The year the company is created.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'ANO DE INICIO', cast(extract(year from current_date) as varchar(4)));
-- First month (1 to 12) of the first accounting year. January, the start of the fiscal year.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'MES DE INICIO', '1');
-- First year of the NIIF books. A new company keeps both books from its first year.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'ANO DE INICIO NIIF', cast(extract(year from current_date) as varchar(4)));
-- First month (1 to 12) of the NIIF books. January, as the local books.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'MES DE INICIO NIIF', '1');
-- NIIF opening year: from it on vouchers replicate to NIIF and documents post to NIIF. The start year, so both books run together.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'ANO BALANCE DE APERTURA NIIF', cast(extract(year from current_date) as varchar(4)));
-- Left button bar and end of the top gradient. Dark blue RGB(0, 51, 102) = #003366, as BGR 0x00663300.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'COLOR VENTANA PRINCIPAL', '6697728');
-- Top panel and the panels of every screen. Light blue-grey RGB(220, 230, 240) = #DCE6F0, as BGR 0x00F0E6DC, easy on dark text.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'COLOR FINAL VENTANA PRINCIPAL', '15787740');
-- Open the unposted documents after login. Off: a modal window at every login is a nuisance until other modules are in use.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'MOSTRAR COMPROBANTES SIN CONTABILIZAR AL ENTRAR AL MODULO', 'NO');
-- Open the trial balance after login. Off: users without that right would get a refusal at every login.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'MOSTRAR EL BALANCE DE PRUEBA AL ENTRAR AL MODULO', 'NO');
-- Which book a screen shows first, "2649" or "NIIF". Local books first, where vouchers are typed.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'MOSTRAR VENTANAS 2649 O NIIF INICIALMENTE AL REGISTRAR COMPROBANTES Y HACER CONSULTAS', '2649');
-- Local-book lines dated before this day (yyyymmdd) cannot be changed. A far past day: no period closed yet.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'FECHA DE BLOQUEO', '19000101');
-- NIIF lines dated before this day (yyyymmdd) cannot be changed. Nothing closed yet.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'FECHA DE BLOQUEO NIIF', '19000101');
-- Lock day (yyyymmdd) for users allowed past the general lock. Nothing closed yet.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'FECHA BLOQUEO ADMINISTRADOR', '19000101');
-- Allow saving vouchers whose debits and credits differ. Never by default: double entry must balance.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'PERMITIR COMPROBANTES DESCUADRADOS', 'NO');
-- Computed withholdings round to 10 to this power (-2 cents, 0 pesos, 2 hundreds). Whole pesos, as they are paid.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'REDONDEO AL MULTIPLO DE DIEZ EN COMPROBANTES', '0');
-- Local account that takes the difference of unbalanced posted documents. 289595 Otros pasivos - Diversos - Otros, a plain suspense account.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'CUENTA PARA CUADRAR COMPROBANTES DESCUADRADOS DE INTERFAZ', '289595');
-- NIIF account for the same difference. The NIIF chart starts as a copy of the local one, so the same code.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'CUENTA NIIF PARA CUADRAR COMPROBANTES DESCUADRADOS DE INTERFAZ', '289595');
-- NIIF lines of postings come from their own schemes ("INTERFAZ") or from account equivalences ("EQUIVALENCIAS"). Equivalences need no second set of schemes.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'GENERAR COMPROBANTES DE NIIF POR INTERFAZ O EQUIVALENCIAS', 'EQUIVALENCIAS');
-- Let the user leave the posting window without saving. Yes: the document stays in the unposted list, nothing is lost.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'PERMITIR CERRAR LA VENTANA DE CONTABILIZACION SIN GRABAR EL COMPROBANTE', 'SI');
-- Offer the print options (preview) before printing documents. Yes, so nothing goes to paper by surprise.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'PREVISUALIZAR IMPRESION DE DOCUMENTOS', 'SI');
-- Official chart the accounts are created from: COMERCIAL, OFICIAL, COOPERATIVO or SERVICIOSP. Most companies are commercial.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'TIPO DE PUC A UTILIZAR', 'COMERCIAL');
-- Print the company heading on the official books. Yes, unless the company uses pre-printed registered sheets.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'IMPRIMIR ENCABEZADO EN IMPRESION DE LIBROS OFICIALES', 'SI');
-- Ledger and balances book printed at the chosen level only. No: the book lists every level, as usual.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'INCLUIR SOLO CUENTAS AFECTABLES EN LIBRO MAYOR Y BALANCES', 'NO');
-- Journal order, "CUENTA-COMPROBANTE" or "COMPROBANTE-CUENTA". By voucher type, then account, as journals are usually kept.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'LIBRO DIARIO POR CUENTA-COMPROBANTE O COMPROBANTE-CUENTA', 'COMPROBANTE-CUENTA');
-- Company NIT printed on withholding certificates. Filled by the installer.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'NIT COMPANIA', '');
-- Position printed under the signature of withholding certificates. The accountant usually signs them.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'CARGO PARA CERTIFICADOS DE RETENCION', 'Contador');
-- Name of the person who signs withholding certificates. A person of the company, so left for the company to fill.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'FIRMA PARA CERTIFICADOS DE RETENCION', '');
-- Folder for the one-PDF-per-third-party certificates. A short fixed folder the user can find.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'CARPETA PARA UBICAR ARCHIVOS DE CERTIFICADOS GENERADOS COMO PDF', 'C:\Certificados');
-- ICA certificate period, ANUAL, BIMESTRAL or MENSUAL. Annual: municipalities differ, and the year serves the income tax return.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'CERTIFICADOS DE RETENCION DE ICA ANUAL/BIMESTRAL/MENSUAL', 'ANUAL');
-- VAT certificate period, ANUAL, CUATRIMESTRAL or BIMESTRAL. Bimonthly, as the tax rules ask for VAT withholding.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'CERTIFICADOS DE RETENCION DE IVA ANULA/CUATRIMESTRAL/BIMESTRAL', 'BIMESTRAL');
-- Chart used by the exogenous information, "2649" or "NIIF". The tax office works from the local (tax) books.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'GENERAL', 'GENERAR MEDIOS MAGNETICOS CON INFORMACION DEC. 2649 O NIIF', '2649');

-- ===== CONTABILIDAD / COMPROBANTES =====

-- Limit cost centres to the user branch and branch 0. Off: most companies have a single branch.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'COMPROBANTES', 'FILTRAR CENTROS DE COSTO POR AGENCIA', 'NO');
-- Lock the percentage of withholding lines to the account rate. Off: the rate depends on the concept and the third party.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'COMPROBANTES', 'INHABILITAR PORCENTAJE EN CUENTAS DE RETENCION', 'NO');
-- Allow changing the lines of vouchers posted by other modules. Off: fix the source document and post it again.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'COMPROBANTES', 'MODIFICAR COMPROBANTES GENERADOS POR OTROS MODULOS', 'NO');
-- Show account, third party and centre balances while typing lines. On: accountants check balances as they go.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'COMPROBANTES', 'MOSTRAR SALDO POR CUENTA Y POR TERCERO AL DIGITAR MOVIMIENTOS', 'SI');
-- Show the principal (mandante) field on vouchers. Off: only companies acting under mandate need it.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'COMPROBANTES', 'PREGUNTAR MANDANTE EN COMPROBANTES CONTABLES', 'NO');
-- Voucher paper, "CARTA" (letter) or anything else for half letter. Letter fits any printer.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'COMPROBANTES', 'TAMANO DEL PAPEL PARA IMPRIMIR COMPROBANTES CONTABLES', 'CARTA');
-- Key print formats by voucher type instead of by prefix. Off: one format per prefix.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'COMPROBANTES', 'USAR TIPO DE COMPROBANTE COMO PREFIJO DEL FORMATO A IMPRIMIR', 'NO');
-- Account ledger report with the cost centre of each line. Off: small companies seldom use centres.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'COMPROBANTES', 'AUXILIAR POR CUENTA MOSTRANDO CENTROS DE COSTOS', 'NO');

-- ===== CONTABILIDAD / TERCEROS =====

-- City (DANE code) proposed for a new third party. 11001 Bogota D.C., the most frequent.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'TERCEROS', 'CODIGO DE CIUDAD A SUGERIR', '11001');
-- Supplier group given to third parties marked as creditors. 01, the general group.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'TERCEROS', 'CODIGO DE GRUPO PROVEEDORES', '01');
-- Require address, city, country, phone and e-mail of third parties. Off: it would stop quick creation from a voucher.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'TERCEROS', 'DATOS DE DIRECCION, CIUDAD, PAIS, TELEFONO Y MAIL OBLIGATORIOS', 'NO');
-- Accept letters and symbols in the NIT. Off: digits only, and the check digit is computed.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'TERCEROS', 'PERMITIR LETRAS Y CARACTERES ADICIONALES EN NIT', 'NO');
-- Let the user overtype the NIT check digit. Off: the computed digit is always right.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('CONTABILIDAD', 'TERCEROS', 'PERMITIR MODIFICAR DIGITO DE VERIFICACION DEL NIT', 'NO');

-- ===== Other modules, read while posting =====

-- FACTURACION / FACTURAS: post cash sales one by one. On, so that no invoice is left out of the books.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('FACTURACION', 'FACTURAS', 'CONTABILIZAR EN LINEA LAS FACTURAS DE VENTA Y DEVOLUCIONES DE CONTADO', 'SI');
-- BANCOS / DEVOLUCIONES: number returned cheques per bank account. Off: numbering follows the document prefix.
insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)
  values ('BANCOS', 'DEVOLUCIONES', 'CONSECUTIVOS POR CUENTA', 'NO');
