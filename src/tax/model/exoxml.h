#pragma once

#include "app/db/connection.h"
#include "tax/model/exoformatos.h"

#include <QDate>
#include <QStringList>
#include <QTime>
#include <functional>

namespace kontavo::tax {

// What the header of every file of one writing carries.
struct PedidoXml
{
    int formato = 0;  // four digits
    QString version;  // MEDM_VERSION
    int anoEnvio = 0; // "Año envío:": <Ano> and the year of the name
    int concepto = 1; // 1 new file, 2 replacement
    int envio = 1;    // sending number of the first file
    QDate fechaEnvio;
    QTime hora;
    QDate inicial, final;
    QString carpeta; // where the files go
};

struct ResultadoXml
{
    QStringList archivos; // written, in sending order
    QString error;        // why nothing was written; empty when all went well
    bool sinRegistros = false;
    bool cancelado = false; // the user kept an existing file
};

inline constexpr int kRegistrosPorArchivo = 5000;

// "Dmuisca_" + "01"/"02" + "0" + format + version (2 digits) + year + sending number (8 digits)
// + ".xml".
QString nombreArchivoXml(int concepto, int formato, const QString &version, int ano, int envio);

// Whether XML 1.0 can carry every character of the text.
bool admite_xml(const QString &texto);

// A whole amount of pesos without separators ("-1234"); rates keep their decimals with ".".
QString textoPesos(const db::Value &v);
QString textoTasa(const db::Value &v);

// The text of one file (before encoding): prolog, root, header and one element a record, CR LF.
// Returns false when the stream flagged a character XML cannot carry.
bool texto_xml(const FormatoXml &f, const PedidoXml &p, int envio, const db::QueryResult &datos, int desde,
               int hasta, QString &texto);

// Writes the records (rows of MEDIOS_MAGNETICOS_DATOS, in item order) as files of at most 5 000
// records, sending numbers rising from p.envio. Every file is built and encoded first: a record
// XML or ISO-8859-1 cannot carry, or a failed write, leaves no file of the run. `reemplace` is
// asked once with the files that exist already; `avance` gets the records done.
ResultadoXml escriba_xml(const PedidoXml &p, const db::QueryResult &datos,
                         const std::function<bool(const QStringList &existentes)> &reemplace,
                         const std::function<void(int hechos, int total)> &avance = {});

} // namespace kontavo::tax
