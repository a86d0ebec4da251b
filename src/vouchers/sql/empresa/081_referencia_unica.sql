-- One voucher per document of another module (or of any process that names its source): the
-- pair (ENCO_TIPOREF, ENCO_IDREF) is unique once both are set. Hand-typed vouchers keep 0 or
-- null there and stay out of the index, so any number of them may exist.
create unique index UQ_COMPROBANTE_DOCUMENTO on COMPROBANTE_ENCABEZADO
  computed by (iif(ENCO_TIPOREF > 0 and ENCO_IDREF > 0,
                   cast(ENCO_TIPOREF as bigint) * 10000000000 + ENCO_IDREF, null));
-- The look-up of a document's voucher by its two columns.
create index COMPROBANTE_REFERENCIA on COMPROBANTE_ENCABEZADO (ENCO_TIPOREF, ENCO_IDREF);
