#pragma once

#include "app/db/connection.h"
#include "tax/model/exoformatos.h"

namespace kontavo::tax {

// One problem of a record before the file is written. Errors stop the writing; warnings are
// asked once.
struct ProblemaExogena
{
    int fila = 0; // index of the record in the rows given
    QString nit, campo, problema;
    bool error = true;
};

// The tax office's rules the records must meet: NIT present, check digit of type 31, names of
// a person or a company, amounts not negative, one record per concept, type and NIT, texts
// within the schema's length and carried by XML, department and municipality of a domestic
// party; address missing is a warning.
QVector<ProblemaExogena> valide_registros(const FormatoXml &f, const db::QueryResult &datos);

} // namespace kontavo::tax
