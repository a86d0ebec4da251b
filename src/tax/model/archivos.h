#pragma once

#include "tax/model/certificados.h"

#include <QDir>
#include <QSet>

#include <functional>

namespace kontavo {
class Prompter;
}

namespace kontavo::tax {

// A NIT made safe as part of a file name: path separators, the characters Windows or Linux
// refuse in names and a leading dot become "_"; accents stay.
QString nitEnArchivo(const QString &nit);

// Whether certificates may be written in the folder: absolute, existing, writable, not a root.
bool carpetaUsable(const QString &folder);

// The file names of one run in one folder: "Certificado retencion " + kind + NIT + ".PDF"; a name
// already given in the run (ignoring case) gets " (2)", " (3)"… Always a path inside the folder.
class NombresArchivo
{
public:
    NombresArchivo(const QString &folder, TipoCertificado tipo);
    QString siguiente(const QString &nit);

private:
    QDir m_dir;
    QString m_clase;
    QSet<QString> m_usados;
};

// What a run of one file per third party did.
struct ResultadoArchivos
{
    int terceros = 0;        // third parties of the register range
    QStringList archivos;    // written, in order
    bool detenido = false;   // Esc
    int siguienteNumero = 0; // "Número inicial:" afterwards
    qint64 msLectura = 0;    // the two queries
    QVector<qint64> msPorArchivo; // rendering of each file
};

// One PDF per third party of the register range that has certificate rows: the register's
// NITs in one query, the certificates of the whole range in one call, then each third party's
// own rows rendered alone; nothing at all when the folder is not usable. Numbers advance for every third party of the range. `avance` gets
// each NIT before it is worked; answering false stops the run. Database errors and report errors
// are thrown.
ResultadoArchivos genere_archivos(db::Connection &c, Prompter &prompter, const QString &projectPath, const QString &folder,
                                  const PedidoCertificados &p, const Membrete &m,
                                  const std::function<bool(const QString &nit)> &avance = {});

} // namespace kontavo::tax
