#pragma once

#include "app/db/connection.h"
#include "tax/model/periodos.h"

#include <QDate>
#include <QVariantHash>

#include <functional>
#include <optional>

namespace kontavo::report {
class ReportRunner;
}

namespace kontavo::tax {

// What one certificate run asks for, ranges already normalised ("0" and "ZZ" when empty).
struct PedidoCertificados
{
    TipoCertificado tipo = TipoCertificado::Fuente;
    bool niif = false;
    QString nitDesde, nitHasta, ctaDesde, ctaHasta, proyDesde, proyHasta, centDesde, centHasta;
    QDate desde, hasta, expedicion;
    QString administracion;
    bool numerar = false;
    int numeroInicial = 0;
    // The printed period: "Ano", "Inicial" (position + 1) and "Final" (its caption; empty when annual).
    int ano = 0;
    int posicion = 0;
    QString periodo;
    bool anual = true;
    QString titulo; // as typed; empty composes one
};

// The company's data and the signature the certificates print.
struct Membrete
{
    QString nomCia, nitCia, dirCia, ciuCia, firma, cargo, usuario;
};

// "select * from CERTIFICADOS_RETENCION[_NIIF](...)" with every argument bound.
QString sqlCertificados(bool niif);
QVariantHash parametrosCertificados(const PedidoCertificados &p);
// The rows of the run (the third party bounds replaced when given).
db::QueryResult lea_certificados(db::Connection &c, const PedidoCertificados &p);

// "Cuentas:a...b Fechas:e...f" when nothing was typed.
QString tituloCertificados(const PedidoCertificados &p);

// Opens the project, sets the parameters, selects the type's report, empties "DataText17" of an
// annual ICA certificate and binds the rows to "RCertificados". Errors throw ReportError.
void prepare_certificado(report::ReportRunner &runner, const QString &projectPath, const PedidoCertificados &p,
                         const Membrete &m, db::QueryResult rows);

} // namespace kontavo::tax
