-- Display names of columns. The error path names required and key fields by these texts
-- ("Los campos ... son obligatorios."), so they read as a user would say them. A column name
-- shared by several tables (CUEN_COD, TERC_NIT, SUCU_ID...) has one row and one name that fits
-- everywhere it appears.

-- Configuration store
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CONF_MODULO', 'Módulo');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CONF_CATEGORIA', 'Categoría');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CONF_PROPIEDAD', 'Propiedad');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CONF_VALOR', 'Valor');

-- Users of the company and their access rights
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('USER_COD', 'Código de usuario');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('USER_ANOCNT', 'Año contable');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('USER_PERCNT', 'Período contable');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('SUCU_ID', 'Agencia');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('ACUS_MODULO', 'Módulo');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('ACUS_OPCION', 'Opción');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('ACUS_SI', 'Acceso permitido');

-- Branches
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('SUCU_NOMBRE', 'Nombre de la agencia');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('SUCU_DIRECCION', 'Dirección de la agencia');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('SUCU_TELEFONOS', 'Teléfonos de la agencia');

-- Database revision
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('REVI_FECHA', 'Fecha de revisión');

-- Change records
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('AUDI_ID', 'Consecutivo de auditoría');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TIDO_COD', 'Tipo de documento');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('AUDI_COD', 'Código del registro');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('AUDI_TABLA', 'Tabla');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('AUDI_FECHA', 'Fecha');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('AUDI_HORA', 'Hora');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('AUDI_USUARIO', 'Usuario');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('AUDI_DETALLE', 'Detalle');
-- Read by the annulment reason and the voucher creation record.
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('AUDI_IDDOC', 'Identificador del documento');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('AUDI_OPER', 'Operación');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('AUDI_RAZON', 'Motivo');

-- Document types of the family of modules
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TIDO_NOMCORTO', 'Nombre corto del tipo de documento');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TIDO_NOMLARGO', 'Nombre del tipo de documento');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TIDO_MODULO', 'Módulo del tipo de documento');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TIDO_INVE', 'Documento de inventario');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TIDO_CART', 'Documento de cartera');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TIDO_CXP', 'Documento de cuentas por pagar');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TIDO_CAJA', 'Documento de caja');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TIDO_BCOS', 'Documento de bancos');

-- Chart of accounts (local and NIIF share the column names)
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CUEN_COD', 'Código de cuenta');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CUEN_NOM', 'Nombre de la cuenta');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CUEN_TERCERO', 'Maneja tercero');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CUEN_CENTRO', 'Maneja centro de costo');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CUEN_RETENCION', 'Cuenta de retención');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CUEN_BASEMIN', 'Base mínima de retención');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CUEN_PORC', 'Porcentaje de retención');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CUEN_TIPO', 'Tipo de cuenta');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CUEN_CTAJUSTE', 'Cuenta de ajuste por inflación');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CUEN_CTACORRECION', 'Cuenta de corrección monetaria');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CUEN_AJUSDB', 'Naturaleza del ajuste');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CUEN_ACTIVA', 'Cuenta activa');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CUEN_AFECTABLE', 'Cuenta afectable');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CUEN_EQNIIF', 'Cuenta NIIF equivalente');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CUEN_NORMA', 'Norma de la cuenta');

-- Third parties, cities and countries
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_NIT', 'NIT del tercero');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_DV', 'Dígito de verificación');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_TIPOID', 'Tipo de identificación');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_NOM', 'Nombre o razón social');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_APELLIDO1', 'Primer apellido');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_APELLIDO2', 'Segundo apellido');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_NOMBRE1', 'Primer nombre');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_NOMBRE2', 'Segundo nombre');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_CLIE', 'Cliente');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_PROV', 'Acreedor');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_EMPL', 'Empleado');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_CONDUCTOR', 'Conductor');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_ESTADO', 'Estado');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_NITCONTA', 'Identificación DIAN');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_DVDIAN', 'Dígito de verificación DIAN');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_ACTIVIDAD', 'Actividad económica');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_DIR', 'Dirección');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_CIU', 'Nombre de la ciudad');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_TEL', 'Teléfonos');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_FAX', 'Fax');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_CEL', 'Celular');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_EMAIL', 'Correo electrónico');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_EMAILFE', 'Correo para factura electrónica');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_CONTACTO', 'Contacto');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_ANIV', 'Fecha de aniversario');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_OBS', 'Observaciones');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_EXENTO', 'Exento de IVA');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_SIMPLIFICA', 'Régimen simplificado');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_CONCSH', 'Concepto SDH');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_CTACLIENTE', 'Cuenta del tercero');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_CTARTFTE', 'Cuenta de retención en la fuente');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_CTAVENTA', 'Cuenta de ventas');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_CTARTIVA', 'Cuenta de retención de IVA');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_CTARTICA', 'Cuenta de retención de ICA');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_CTACLIENIIF', 'Cuenta NIIF del tercero');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_CTAVTANIIF', 'Cuenta NIIF de ventas');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_CTARFTENIIF', 'Cuenta NIIF de retención en la fuente');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_CTARIVANIIF', 'Cuenta NIIF de retención de IVA');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_CTARICANIIF', 'Cuenta NIIF de retención de ICA');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_CTAPROV', 'Cuenta de proveedor');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_CTAPROVNIIF', 'Cuenta NIIF de proveedor');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_CTAEMPL', 'Cuenta de empleado');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_CTARCREE', 'Cuenta de retención CREE');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_CTARCREENIIF', 'Cuenta NIIF de retención CREE');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_USUARIO', 'Usuario que modificó');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_FECAUTDAT', 'Fecha de actualización de datos');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_ENCAUTDAT', 'Actualizado por');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_VRACTIVO', 'Valor de activos');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_VRPASIVO', 'Valor de pasivos');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_VRPATRIMO', 'Valor del patrimonio');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_VRINGRESO', 'Valor de ingresos');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TERC_VREGRESOS', 'Valor de egresos');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CIUD_COD', 'Ciudad');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CIUD_NOM', 'Nombre de la ciudad');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CIUD_DPTO', 'Departamento');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CIUD_ACTIVA', 'Ciudad activa');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('PAIS_ID', 'País');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('PAIS_NOM', 'Nombre del país');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('PAIS_CODISO', 'Código ISO del país');

-- Projects and cost centres
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('PROY_COD', 'Proyecto');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('PROY_NOM', 'Nombre del proyecto');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CENT_COD', 'Centro de costo');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CENT_NOM', 'Nombre del centro de costo');

-- Voucher types and prefixes, prefixes of the other modules
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TICO_COD', 'Tipo de comprobante');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TICO_NOM', 'Nombre del tipo de comprobante');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('TICO_FORMATO', 'Formato propio');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('PRCO_PREF', 'Prefijo');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('PRCO_AUTO', 'Numeración automática');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('PREF_NUMERO', 'Número actual');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('PRCO_USUARIO', 'Usuario');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('PRCO_ACTIVO', 'Prefijo activo');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('PREF_PRE', 'Prefijo del documento');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('PREF_AUTO', 'Numeración automática del documento');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('PREF_ACTUAL', 'Número actual del documento');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('PREF_IVAINC', 'IVA incluido');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('PREF_ACTIVO', 'Prefijo del documento activo');

-- Voucher header
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('ENCO_CONSEC', 'Identificador del comprobante');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('ENCO_NUMERO', 'Número del comprobante');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('ENCO_FECHA', 'Fecha del comprobante');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('ENCO_CONCEPTO', 'Concepto');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('ENCO_REFER', 'Referencia');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('ENCO_TIPOREF', 'Tipo de documento origen');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('ENCO_IDREF', 'Documento origen');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('ENCO_USUARIO', 'Usuario');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('ENCO_NOMTERC', 'Nombre del tercero');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('ENCO_MONTO', 'Monto');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('ENCO_DESCONTABLE', 'Descontable');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('ENCO_MANDANTE', 'Mandante');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('ENCO_REPNIIF', 'Generar comprobante NIIF');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('ENCO_OBS', 'Observaciones del comprobante');

-- Voucher lines (local and NIIF share the column names)
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CODE_ITEM', 'Número de línea');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CODE_CONCEPTO', 'Concepto del movimiento');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CODE_REFER', 'Referencia del movimiento');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CODE_DEBITO', 'Débito');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CODE_CREDITO', 'Crédito');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CODE_BASE', 'Base de retención');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CODE_PORC', 'Porcentaje');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CODE_TIPOAPL', 'Tipo de documento que aplica');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CODE_TIPONUE', 'Tipo de documento nuevo');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CODE_DESCONTABLE', 'Descontable del movimiento');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('DOCO_VENCE', 'Fecha de vencimiento');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('ARTI_COD', 'Artículo o activo fijo');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CONC_COD', 'Categoría');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CNDE_DOCNUMERO', 'Número del documento nuevo');
insert into NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) values ('CNDE_DOCAPLICA', 'Número del documento que aplica');
