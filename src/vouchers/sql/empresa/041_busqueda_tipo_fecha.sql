-- "Búsqueda de comprobantes" lists by type and then latest date first. An index cannot mix an
-- ascending and a descending segment, so this key spells that order in one ascending text (the
-- date subtracted from 99999999, the check keeps it eight digits): the list is read in order
-- through it, without sorting every voucher of the range before the first row. The search's
-- statement orders by this same expression, written alike.
create index COMPROBANTE_TIPO_FECHA on COMPROBANTE_ENCABEZADO
  computed by (TICO_COD || lpad(99999999 - cast(ENCO_FECHA as integer), 8, '0'));
