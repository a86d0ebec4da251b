#pragma once

#include "app/report/layout.h"
#include "formats/posicional.h"

#include <QString>
#include <QVector>

#include <memory>
#include <optional>

namespace kontavo {
class Tfdm;
}
namespace kontavo::db {
class Connection;
}
namespace kontavo::report {
class MemoryRows;
}

namespace kontavo::vouchers {

// The report project, its reports and its data connection.
inline constexpr char kProyectoComprobantes[] = "comprobantes.rav";
inline constexpr char kConexionComprobante[] = "RComproba";

// The print rows of a voucher (IMPR_COMPROBANTE or IMPR_COMPROBANTE_NIIF) with the computed
// NETO of each line and the TOTALDEBITO and TOTALCREDITO of all of them on every row.
std::shared_ptr<report::MemoryRows> lea_datos_impresion(db::Connection &db, qint64 consec, bool niif);

// The vouchers of a type and prefix whose numbers lie in a range, in number order. The numbers
// typed are padded as stored ("10" is "000010"), so they compare as the stored ones do.
QVector<qint64> comprobantes_rango(db::Connection &db, const QString &tipo, const QString &prefijo,
                                   const QString &desde, const QString &hasta);

// Printing a voucher: its print data decides between the report project and the positional
// format of its prefix (or its type, by a setting read at each print), and either way the
// result is the report runner's Document, which every output draws.
class ImpresionComprobante
{
public:
    explicit ImpresionComprobante(Tfdm &dm) : m_dm(dm) {}

    // The voucher on pages. `generico` prints with the generic format "0000" whatever the print
    // data says. Nothing when nothing is to be printed; the user was told why (no format, a
    // format without lines a page, no rows). Database and project errors are thrown.
    std::optional<report::Document> documento(qint64 consec, bool niif, bool generico = false);

    // The printer the last positional format proposes (FORM_IMPRE); empty for the report.
    const QString &impresora() const { return m_impresora; }
    // True when the last document came from a positional format.
    bool posicional() const { return m_posicional; }

    // The format key of a voucher: its prefix, or its type when "USAR TIPO DE COMPROBANTE
    // COMO PREFIJO DEL FORMATO A IMPRIMIR" is "SI"; trailing blanks removed.
    QString clave_formato(const QString &tipo, const QString &prefijo) const;
    // The session and creation-record values a positional format prints.
    formats::ValoresImpresion valores(qint64 consec, Money monto) const;

private:
    std::optional<report::Document> porReporte(const std::shared_ptr<report::MemoryRows> &filas, bool niif);
    std::optional<report::Document> porFormato(const report::MemoryRows &filas, qint64 consec, bool generico);

    Tfdm &m_dm;
    QString m_impresora;
    bool m_posicional = false;
};

} // namespace kontavo::vouchers
