#pragma once

#include "posting/model/operaciones.h"
#include "posting/model/sesion.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace kontavo {
class Tfdm;
}

namespace kontavo::db {
class Connection;
struct QueryResult;
} // namespace kontavo::db

namespace kontavo::posting {

// A posting scheme found for a document: identifier and name.
struct Interfaz
{
    int id = 0;
    QString nombre;
};

// The schemes of a document: by type and prefix from the type's scheme table; banks also by
// their account (CTABCO); payroll the first scheme of its type. Throws DbError.
QVector<Interfaz> lea_interfaces(Tfdm &dm, const Operacion &op, const QString &prefijo, int ctabco);

// The posting routine every contabilice_* operation is: runs the type's posting procedure for the
// document with the scheme, lists the errors it left, adds the NIIF lines when the company posts
// NIIF by scheme and the document's year has NIIF books, sets the session's review flag and
// returns the posting record (0 when nothing was posted). Sales invoices of cash sales are
// left alone unless cash invoices post on line; payroll takes only the document. A database
// error goes through the error path and gives 0.
qint64 contabilice(Tfdm &dm, const Operacion &op, qint64 id, int interfaz, const QDate &fecha);

// Runs a posting procedure's select (it writes the record) in a transaction of its own and
// returns its rows. Throws DbError.
db::QueryResult ejecute_procedimiento(db::Connection &connection, const QString &procedimiento,
                                      const QVariantList &argumentos);

// The message a posting procedure's errors make: "Se presentaron los siguientes errores en la
// contabilización: " and "code:text " per row of ERRORES of that type code and document.
QString errores_contabilizacion(Tfdm &dm, int tipoErrores, qint64 id);

// The business modules' data modules, with only their posting operations. Each operation is the
// posting routine above over its row of the operations table.
class ModuloContable
{
public:
    ModuloContable(Tfdm &dm, const char *nombre) : m_dm(dm), m_nombre(nombre) {}

protected:
    qint64 contabilice(const char *operacion, qint64 id, int interfaz, const QDate &fecha);

private:
    Tfdm &m_dm;
    const char *m_nombre;
};

#define KONTAVO_CONTABILICE(nombre) \
    qint64 nombre(qint64 id, int interfaz, const QDate &fecha) { return contabilice(#nombre, id, interfaz, fecha); }

class TfdmInv : public ModuloContable
{
public:
    explicit TfdmInv(Tfdm &dm) : ModuloContable(dm, "TfdmInv") {}
    KONTAVO_CONTABILICE(contabilice_entrada)
    KONTAVO_CONTABILICE(contabilice_salida)
    KONTAVO_CONTABILICE(contabilice_traslado)
    KONTAVO_CONTABILICE(contabilice_ajuste)
    KONTAVO_CONTABILICE(contabilice_ensamble)
    KONTAVO_CONTABILICE(contabilice_desensamble)
    KONTAVO_CONTABILICE(contabilice_produccionEnt)
    KONTAVO_CONTABILICE(contabilice_produccionSal)
    KONTAVO_CONTABILICE(contabilice_produccionDev)
};

class Tfdmcmp : public ModuloContable
{
public:
    explicit Tfdmcmp(Tfdm &dm) : ModuloContable(dm, "Tfdmcmp") {}
    KONTAVO_CONTABILICE(contabilice_facturac)
    KONTAVO_CONTABILICE(contabilice_remiprov)
    KONTAVO_CONTABILICE(contabilice_devolucionc)
};

class Tfdmfact : public ModuloContable
{
public:
    explicit Tfdmfact(Tfdm &dm) : ModuloContable(dm, "Tfdmfact") {}
    KONTAVO_CONTABILICE(contabilice_factura)
    KONTAVO_CONTABILICE(contabilice_remiclie)
    KONTAVO_CONTABILICE(contabilice_devolucion)
};

class Tfdmcar : public ModuloContable
{
public:
    explicit Tfdmcar(Tfdm &dm) : ModuloContable(dm, "Tfdmcar") {}
    KONTAVO_CONTABILICE(contabilice_notadb)
    KONTAVO_CONTABILICE(contabilice_notacr)
    KONTAVO_CONTABILICE(contabilice_aplica)
};

class Tfdmcxp : public ModuloContable
{
public:
    explicit Tfdmcxp(Tfdm &dm) : ModuloContable(dm, "Tfdmcxp") {}
    KONTAVO_CONTABILICE(contabilice_notadb)
    KONTAVO_CONTABILICE(contabilice_notacr)
    KONTAVO_CONTABILICE(contabilice_aplicapr)
};

class Tfdmcja : public ModuloContable
{
public:
    explicit Tfdmcja(Tfdm &dm) : ModuloContable(dm, "Tfdmcja") {}
    KONTAVO_CONTABILICE(contabilice_recibo)
    KONTAVO_CONTABILICE(contabilice_egreso)
    KONTAVO_CONTABILICE(contabilice_consignatj)
    KONTAVO_CONTABILICE(contabilice_trascaja)
};

class Tfdmbnc : public ModuloContable
{
public:
    explicit Tfdmbnc(Tfdm &dm) : ModuloContable(dm, "Tfdmbnc") {}
    KONTAVO_CONTABILICE(contabilice_consigna)
    KONTAVO_CONTABILICE(contabilice_notadebito)
    KONTAVO_CONTABILICE(contabilice_notacredito)
    KONTAVO_CONTABILICE(contabilice_devolcheq)
    KONTAVO_CONTABILICE(contabilice_traslacuenta)
};

class Tfdmnomina : public ModuloContable
{
public:
    explicit Tfdmnomina(Tfdm &dm) : ModuloContable(dm, "Tfdmnomina") {}
    qint64 contabilice_nomina(qint64 id) { return contabilice("contabilice_nomina", id, 0, QDate()); }
};

#undef KONTAVO_CONTABILICE

} // namespace kontavo::posting
