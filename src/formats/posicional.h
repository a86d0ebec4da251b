#pragma once

#include "app/report/layout.h"
#include "formats/formato.h"

#include <QByteArray>
#include <QString>

namespace kontavo::report {
class RowSource;
}

namespace kontavo::formats {

// What a positional format prints besides the print rows: the session and the document's
// creation record, already read.
struct ValoresImpresion
{
    QString usuario, nombreUsuario;             // "CODIGO USUARIO", "NOMBRE USUARIO"
    QString compania, direccion, telefonos;     // the agency's when the session has one
    QString nitCompania, encabezado;            // "NIT COMPANIA", "ENCABEZA COMPANIA"
    QByteArray logo;                            // "LOGO COMPANIA"
    QString montoLetras;                        // "MONTO LETRAS": the header amount in words
    QString fechaRegistro, horaRegistro, usuarioRegistro; // the creation record; empty when absent
};

// The area a format's units divide: the paper less this margin on every side, on every output
// alike (a printer is driven in full-page mode, so the origin never moves with its edge).
inline constexpr double kMargenMm = 5.0;
inline constexpr int kUnidadesAncho = 1500;
inline constexpr int kUnidadesAlto = 2000;

// The page of a format: FORM_PAPELAN x FORM_PAPELAL inches when both are given, else Letter.
report::PageSetup pagina_formato(const Formato &formato);

// Places the print rows (one a line, the header's values on each; columns by the names of the
// voucher print data) on pages: the header pass, the lines up to FORM_NROITEMS a page (with
// "PASAN" and further pages when FORM_PAGINAS allows, else the rest skipped), and the closing
// pass on the last page. A format without lines a page that allows further pages prints no
// line (callers refuse it first: see Formato::sinLineasPorPagina).
report::Document disponga_formato(const Formato &formato, const report::RowSource &filas,
                                  const ValoresImpresion &valores, const QString &titulo);

} // namespace kontavo::formats
