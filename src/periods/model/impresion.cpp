/*
 * Builds the printout of one opening-balance sheet. All lines of the sheet's view are read, sorted
 * by account, third party, project and centre. The sheet's debit-minus-credit difference is
 * computed as a one-row in-memory source. Report "Balanceinicial" of balances.rav then runs with
 * company name, title and user as parameters and both sources bound. The runner's layout result is
 * returned as is, after the runner is closed.
 */
#include "periods/model/impresion.h"

#include "app/db/connection.h"
#include "app/report/rowsource.h"
#include "app/report/runner.h"
#include "app/session/dm.h"

namespace kontavo::periods {

std::optional<report::Document> documento_saldos(Tfdm &dm, Hoja hoja)
{
    const bool niif = hoja == Hoja::Niif;
    const QString vista = niif ? QStringLiteral("balance_inicial_niif") : QStringLiteral("balance_inicial");
    db::ClientDataSet lineas(&dm.kontavo());
    lineas.setReadOnly(true);
    // With -1 every row is fetched at open rather than in packets.
    lineas.setPacketRecords(-1);
    lineas.setCommandText(QStringLiteral("select * from %1 order by cuenta, nit, proy, centro").arg(vista));
    lineas.open();

    // The difference as the sheet shows it: in the debit box when positive, else in the credit box.
    const Money diferencia =
        dm.kontavo()
            .scalar(QStringLiteral("select coalesce(sum(DEBITO - CREDITO), 0) from %1").arg(vista))
            .value<Money>();
    auto dif = std::make_shared<report::MemoryRows>(QStringList{QStringLiteral("DIF_DEBITO"), QStringLiteral("DIF_CREDITO")});
    // Example: a difference of 150 gives DIF_DEBITO 150 and DIF_CREDITO 0. A difference of -150
    // gives 0 and 150, and zero leaves both at 0.
    dif->append({QVariant::fromValue(diferencia > Money() ? diferencia : Money()),
                 QVariant::fromValue(diferencia > Money() ? Money() : diferencia.abs())});

    report::ReportRunner runner(dm.prompter());
    runner.open(report::projectPath(dm.installation(), QStringLiteral("balances.rav")));
    runner.setParameter(QStringLiteral("NomCia"), dm.configValue(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                                                                 QStringLiteral("NOMBRE COMPANIA")));
    runner.setParameter(QStringLiteral("Titulo"),
                        niif ? QStringLiteral("Saldos iniciales NIIF") : QStringLiteral("Saldos iniciales"));
    runner.setParameter(QStringLiteral("Usuario"), dm.nombre_usuario);
    runner.selectReport(QStringLiteral("Balanceinicial"));
    runner.bind(QStringLiteral("RBalinicial"), lineas);
    runner.bind(QStringLiteral("RBalinicialDif"), dif);
    // The layout is taken before close, since the runner is closed right after.
    std::optional<report::Document> doc = runner.layout();
    runner.close();
    return doc;
}

} // namespace kontavo::periods
