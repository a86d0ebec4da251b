-- "Búsqueda de comprobantes" by number alone, any type and prefix: the number from which the
-- list starts is a range on ENCO_NUMERO that the unique key (type, prefix, number) cannot serve.
create index COMPROBANTE_NUMERO on COMPROBANTE_ENCABEZADO (ENCO_NUMERO);
