#pragma once

#include "posting/model/modulos.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <functional>

namespace kontavo {
class Tfdm;
class Tfdmcnt;
} // namespace kontavo

namespace kontavo::posting {

// A document of the list of unposted documents.
struct Documento
{
    QString tipo, prefijo, numero;
    QDate fecha;
    QString concepto;
    qint64 id = 0;
    int tido = 0;
    int ctabco = 0;
};

// "Comprobantes sin contabilizar" without widgets: the month's list and the posting of a row,
// statutory or NIIF, through the operations, the scheme choice and the posting window.
class SinContabilizar
{
public:
    SinContabilizar(Tfdm &dm, Tfdmcnt &cnt);

    bool contado = false; // "Incluir facturas y recibos de contado"
    bool niif = false;    // "Contabilización NIIF"

    // The chooser of "Interfaz contable": the index of the chosen scheme, -1 when cancelled.
    std::function<int(const QVector<Interfaz> &)> elija;
    // The posting window over the document in the session's slots: true when it saved.
    std::function<bool()> abraVentana;

    // The procedure call of the session's month; false in "Ajustes" and "Cierre" (no list).
    bool consulta(QString *sql, QVariantHash *params) const;
    // The list itself (for tests, the benchmark and the marked rows).
    QVector<Documento> lea();

    enum class Resultado {
        NoAplica,        // a type that is not posted, or no statutory posting for NIIF
        SinInterfaz,     // "No se han definido interfaces para el documento."
        Cancelado,       // the choice of scheme was cancelled
        SinRegistro,     // the operation produced no posting record
        YaContabilizado, // posted by another workstation since the list was read
        NoGrabado,       // the window closed without saving
        Contabilizado
    };
    Resultado contabilice(const Documento &documento);

private:
    bool yaContabilizado(const Documento &d);

    Tfdm &m_dm;
    Tfdmcnt &m_cnt;
};

} // namespace kontavo::posting
