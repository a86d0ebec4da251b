#pragma once

#include <QString>
#include <QVector>

namespace kontavo::posting {

// How a document type of another module is posted: the data module and operation that post it,
// the posting procedure and its NIIF twin, and the scheme table it is posted with. The one
// place where procedure and table names come from; nothing else builds them.
struct Operacion
{
    int tipo;                     // TIDO_COD of the document
    const char *modulo;           // the data module: TfdmInv, Tfdmcmp, ...
    const char *operacion;        // contabilice_entrada, ...
    const char *procedimiento;    // the statutory posting procedure
    const char *niifOperacion;    // the NIIF procedure the operation runs after it (null: none)
    const char *niifLista;        // the NIIF procedure the unposted list runs (null: always statutory)
    const char *interfaz;         // the scheme table
    const char *prefijoInterfaz;  // its column prefix (ININ_ID, ININ_NOMBRE)
};

const QVector<Operacion> &operaciones();
// The operation of a document type; null for a type that is not posted (65, 81, ...).
const Operacion *operacion_de_tipo(int tipo);
// The operation of a data module by name; null when it has none.
const Operacion *operacion_de_modulo(const QString &modulo, const QString &operacion);

inline constexpr int kNomina = 92;
inline constexpr int kFacturaVenta = 31;
// NIIF posting errors are kept under the document type + this.
inline constexpr int kErroresNiif = 1000;

} // namespace kontavo::posting
