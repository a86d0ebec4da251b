#pragma once

#include <QString>
#include <QVector>

namespace kontavo::tax {

// When an attribute of a record is written.
enum class Condicion {
    Siempre,  // always, even empty
    NoVacio,  // only with a value
    Digito,   // only when the value is one digit (the check digit)
    Colombia, // only when the record's country is 169
    SinNombre // only when first surname and first name are both empty, and with a value
};

// How an attribute's value is written.
enum class Clase {
    Texto,
    Pesos, // whole pesos, no separators
    Tasa,  // decimals kept, with "."
    Fijo   // the literal in `columna`
};

struct AtributoXml
{
    QString nombre;  // attribute of the record's element
    QString columna; // column of MEDIOS_MAGNETICOS_DATOS (or the literal of Clase::Fijo)
    Condicion condicion = Condicion::Siempre;
    Clase clase = Clase::Texto;
    int largo = 0; // longest text the tax office's schema takes (0: no text)
};

// One format and version as the tax office's schema defines its records.
struct FormatoXml
{
    int codigo = 0;  // four digits
    QString version; // two digits
    QString elemento;
    QVector<AtributoXml> atributos;
    QString columnaTotal; // summed into the header's ValorTotal
};

// Every format and version the writer knows, in code and version order.
const QVector<FormatoXml> &formatosXml();

// The format of MEDM_FORMATO's first four digits and the version ("9" and "09" are the same);
// null when the writer does not know it.
const FormatoXml *busque_formato(int codigo, const QString &version);

// The four-digit code of a MEDM_FORMATO (10019 and 100110 are both 1001).
int codigoFormato(int medmFormato);

// "09" for "9": versions take two digits in file names and headers.
QString versionDosDigitos(const QString &version);

} // namespace kontavo::tax
