#pragma once

#include "app/db/connection.h"

#include <QDate>
#include <stdexcept>

namespace kontavo::tax {

// A request the exogenous information refuses before touching the database; the message is the
// user's.
class ExogenaRechazo : public std::runtime_error
{
public:
    explicit ExogenaRechazo(const QString &mensaje)
        : std::runtime_error(mensaje.toStdString()), m_mensaje(mensaje)
    {}
    const QString &mensaje() const { return m_mensaje; }

private:
    QString m_mensaje;
};

// A national format as MEDIOSMAG_ARCHIVOS keeps it.
struct FormatoGuardado
{
    int formato = 0; // MEDM_FORMATO
    QString nombre;
    QString version;
    QString procedimiento;
};

FormatoGuardado lea_formato(db::Connection &c, int medmFormato);

// Whether a name from the format tables is a plain identifier and one of the database's
// procedures: nothing else is ever run.
bool es_procedimiento(db::Connection &c, const QString &nombre);

// Runs the format's procedure for the dates (both inside `ano`, else refused) in one transaction,
// telling it the format and version to fill. A format without procedure or with an unknown
// one is refused and nothing runs.
void calcule_formato(db::Connection &c, int medmFormato, int ano, const QDate &inicio, const QDate &final);

int cuente_datos(db::Connection &c, int medmFormato, int ano);
void borre_datos(db::Connection &c, int medmFormato, int ano);
// The records of a format and year in item order.
db::QueryResult lea_datos(db::Connection &c, int medmFormato, int ano);

} // namespace kontavo::tax
