/*
 * Builds the range forms of the ledgers menu from data. forma turns a ledger kind into a
 * RangeFormSpec of fields, options, export name and sheet, and the RangeReportForm base lays out
 * the form from that spec. The constructor fills the date range with the session's month, and
 * contexto gathers the year, period and one configuration switch for a run. makeRun hands the
 * form's values to corrida and turns a database error into a reported failure. abra_rango checks
 * the access right before it constructs the subclass for the kind.
 */
#include "reports/screens/rngauxiliares.h"

#include "app/db/dberror.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/ui/screens.h"

#include <QLineEdit>

namespace kontavo::reports {

namespace {

using forms::RangeField;
using forms::RangeOption;
using Slot = forms::RangeField::Slot;

// The type range offers the voucher type codes as choices, in code order.
const QString kTipos = QStringLiteral("select TICO_COD from TIPO_COMPROBANTE order by TICO_COD");
// Default from end of a range the user leaves empty.
const QString k0 = QStringLiteral("0");
// Default to end of a range the user leaves empty.
const QString kZZ = QStringLiteral("ZZ");

// Account range with both the plain and the NIIF account lookup screens; its empty ends default to
// k0 and kZZ unless the caller passes others.
RangeField cuentas(QString emptyFrom = k0, QString emptyTo = kZZ)
{
    RangeField f{campo::cuentas, QStringLiteral("&Cuentas:"), std::move(emptyFrom), std::move(emptyTo)};
    f.lookupScreen = QString::fromLatin1(screens::Cuentas);
    f.lookupScreenNiif = QString::fromLatin1(screens::CuentasNiif);
    return f;
}

// A limit of eight characters fits a date written as eight digits, as in the "99991231" default of
// the chronological form.
RangeField fechas(QString emptyFrom = QString(), QString emptyTo = QString())
{
    RangeField f{campo::fechas, QStringLiteral("&Fechas:"), std::move(emptyFrom), std::move(emptyTo)};
    f.maxLength = 8;
    return f;
}

// Project or centre range of up to four characters, with the centres lookup. The account and
// third-party ledgers pass opcion::porCentros as enabledBy, while the centre ledger leaves it
// empty.
RangeField centro(const QString &name, const QString &caption, Slot slot, QString emptyFrom, QString emptyTo,
                  const QString &enabledBy = QString())
{
    RangeField f{name, caption, std::move(emptyFrom), std::move(emptyTo)};
    f.maxLength = 4;
    f.lookupScreen = QString::fromLatin1(screens::Centros);
    f.slot = slot;
    f.enabledBy = enabledBy;
    return f;
}

// The third-party range always defaults its empty ends to k0 and kZZ and uses the third-party
// slot.
RangeField terceros()
{
    RangeField f{campo::terceros, QStringLiteral("&Terceros:"), k0, kZZ};
    f.lookupScreen = QString::fromLatin1(screens::Terceros);
    f.slot = Slot::ThirdParty;
    return f;
}

// Type range whose choices are loaded with kTipos.
RangeField tipos(QString emptyFrom = k0, QString emptyTo = kZZ)
{
    RangeField f{campo::tipos, QStringLiteral("T&ipos:"), std::move(emptyFrom), std::move(emptyTo)};
    f.choicesSql = kTipos;
    return f;
}

RangeField prefijos(QString emptyFrom, QString emptyTo)
{
    RangeField f{campo::prefijos, QStringLiteral("&Prefijos:"), std::move(emptyFrom), std::move(emptyTo)};
    f.maxLength = 4;
    return f;
}

// These options are shared by the consecutive and chronological listings; only the caption of the
// NIIF option changes.
QVector<RangeOption> opcionesListado(const QString &niifCaption)
{
    return {{opcion::detalle, QStringLiteral("Incluir detalle de comprobantes")},
            {opcion::descuadrados, QStringLiteral("Sólo descuadrados")},
            {opcion::niif, niifCaption}};
}

} // namespace

// The access option follows the kind's position in the enum, so Cuenta gives 110 and Diario gives
// 115. Reordering the enum changes which right each form checks.
int RangoAuxiliar::opcion(Auxiliar kind)
{
    return 110 + int(kind);
}

forms::RangeFormSpec RangoAuxiliar::forma(Auxiliar kind)
{
    forms::RangeFormSpec s;
    s.niifOption = opcion::niif;
    s.exportRight = 116; // every ledger, the one by third party included
    const RangeOption niif{opcion::niif, QStringLiteral("Cuentas NIIF")};
    const RangeOption porCentros{opcion::porCentros, QStringLiteral("Agrupar por centros")};
    const RangeOption sinMovimiento{opcion::sinMovimiento, QStringLiteral("Incluir cuentas sin movimiento")};
    // There is no default case, so each enum value must have its own case to get a title, fields
    // and export name.
    switch (kind) {
    case Auxiliar::Cuenta: {
        s.title = QStringLiteral("Auxiliar por cuenta");
        s.objectName = QStringLiteral("Tfrngauxiliarcta");
        RangeField categoria{campo::categoria, QStringLiteral("Incluir sólamente:")};
        categoria.single = true;
        categoria.maxLength = 4;
        // In the account ledger, the project and centre ranges default to an empty start and "zz".
        // In the third-party ledger the same ranges default to k0 and kZZ.
        s.fields = {cuentas(), fechas(),
                    centro(campo::proyectos, QStringLiteral("Pro&yectos:"), Slot::Project, QString(), QStringLiteral("zz"),
                           opcion::porCentros),
                    centro(campo::centros, QStringLiteral("Ce&ntros:"), Slot::Centre, QString(), QStringLiteral("zz"),
                           opcion::porCentros),
                    categoria};
        s.options = {sinMovimiento, niif, {opcion::porCategoria, QStringLiteral("Agrupar por categoría")}, porCentros};
        s.exportName = QStringLiteral("RepAuxCta");
        s.xlsxSheet = QStringLiteral("AuxiliarCta");
        break;
    }
    case Auxiliar::Tercero:
        s.title = QStringLiteral("Auxiliar por tercero");
        s.objectName = QStringLiteral("Tfrngauxiliarter");
        s.fields = {cuentas(), terceros(), fechas(),
                    centro(campo::proyectos, QStringLiteral("Pro&yectos:"), Slot::Project, k0, kZZ, opcion::porCentros),
                    centro(campo::centros, QStringLiteral("Ce&ntros:"), Slot::Centre, k0, kZZ, opcion::porCentros)};
        s.options = {sinMovimiento, niif, porCentros};
        s.exportName = QStringLiteral("RepAuxTerc");
        s.xlsxSheet = QStringLiteral("AuxiliarTerc");
        break;
    case Auxiliar::Centro:
        s.title = QStringLiteral("Auxiliar por centro de costo");
        s.objectName = QStringLiteral("Tfrngauxiliarcent");
        s.fields = {cuentas(),
                    centro(campo::proyectos, QStringLiteral("Pro&yectos:"), Slot::Project, QString(), QStringLiteral("zz")),
                    centro(campo::centros, QStringLiteral("Ce&ntros:"), Slot::Centre, QString(), QStringLiteral("zz")),
                    fechas()};
        // The centre ledger has no "sin movimiento" or "por centros" option, and its centre fields
        // do not depend on any option.
        s.options = {{opcion::agrupaTerceros, QStringLiteral("Agrupa terceros")}, niif};
        s.exportName = QStringLiteral("RepAuxCentro");
        s.xlsxSheet = QStringLiteral("AuxiliarCentro");
        break;
    case Auxiliar::Consecutivos: {
        s.title = QStringLiteral("Consecutivo de comprobantes");
        s.objectName = QStringLiteral("Tfrngconsecutivos");
        // Voucher numbers may be up to six characters long.
        RangeField numeros{campo::numeros, QStringLiteral("Nú&meros:"), k0, kZZ};
        numeros.maxLength = 6;
        s.fields = {tipos(), prefijos(k0, kZZ), numeros};
        s.options = opcionesListado(QStringLiteral("Movimiento NIIF"));
        s.exportName = QStringLiteral("RepCompConsec");
        s.xlsxSheet = QStringLiteral("Consecutivos");
        break;
    }
    case Auxiliar::Cronologico:
        s.title = QStringLiteral("Cronológico de comprobantes");
        s.objectName = QStringLiteral("Tfrngcronologicos");
        // When left empty, the chronological form's prefixes run up to "zzzz" and its dates up to
        // "99991231", with empty starts.
        s.fields = {tipos(), prefijos(QString(), QStringLiteral("zzzz")), fechas(QString(), QStringLiteral("99991231"))};
        s.options = opcionesListado(QStringLiteral("Movimiento NIIF"));
        s.exportName = QStringLiteral("RepCompCrono");
        s.xlsxSheet = QStringLiteral("Cronologico");
        break;
    case Auxiliar::Diario: {
        s.title = QStringLiteral("Comprobantes de Diario");
        s.objectName = QStringLiteral("Tfrngcomprodiario");
        // The journal takes the ranges as typed.
        RangeField t = tipos(QString(), QString());
        RangeField c = cuentas(QString(), QString());
        // Both journal fields also have copyFrom switched off, in addition to having no empty-end
        // defaults.
        t.copyFrom = c.copyFrom = false;
        s.fields = {t, c};
        s.options = {{opcion::detalle, QStringLiteral("Incluir detalle de comprobantes")}, niif};
        s.exportName = QStringLiteral("RepCompDiar");
        s.xlsxSheet = QStringLiteral("Diario");
        break;
    }
    }
    return s;
}

// Only the exact value "SI" sets cuentasConCentros; any other value, including an empty one,
// leaves it false.
ContextoCorrida RangoAuxiliar::contexto(Tfdm &dm, const Tfdmcnt &cnt)
{
    ContextoCorrida c;
    c.ano = cnt.ano;
    c.periodo = cnt.periodo;
    c.cuentasConCentros = dm.configValue(Tfdm::kModule, QStringLiteral("COMPROBANTES"),
                                         QStringLiteral("AUXILIAR POR CUENTA MOSTRANDO CENTROS DE COSTOS")) ==
                          QStringLiteral("SI");
    return c;
}

RangoAuxiliar::RangoAuxiliar(const ScreenContext &context, Auxiliar kind, QWidget *parent)
    : RangeReportForm(context, forma(kind), parent), m_kind(kind)
{
    // The session's month: its first and last day.
    if (QLineEdit *from = fromBox(campo::fechas)) {
        // When the session has no last day, "31" is used. The first six characters of the first
        // day, the year and month part, are joined to the last day to give the end of the month.
        const QString last = cnt().ultimo_dia().isEmpty() ? QStringLiteral("31") : cnt().ultimo_dia();
        from->setText(cnt().compone_fecha(1));
        toBox(campo::fechas)->setText(cnt().compone_fecha(1).left(6) + last);
    }
    // The journal shows the session's year and month as read-only. The month is periodo + 1
    // because periodo is a zero-based index.
    if (kind == Auxiliar::Diario) {
        addReadOnly(QStringLiteral("Año:"), cnt().ano);
        addReadOnly(QStringLiteral("Mes:"), Tfdm::periodName(cnt().periodo + 1));
    }
}

// The export flag is not used, so preview and export get the same run.
std::optional<forms::RangeRun> RangoAuxiliar::makeRun(const forms::RangeValues &values, bool)
{
    try {
        return corrida(dm().kontavo(), m_kind, values, contexto(dm(), cnt()));
    } catch (const db::DbError &error) {
        dm().ManejarError(nullptr, error);
        return std::nullopt;
    }
}

QWidget *abra_rango(ScreenContext &context, Auxiliar kind)
{
    // The right is checked before any widget exists. A refusal shows the denial and returns null,
    // so no form is created.
    if (!context.dm.valide_acceso(Tfdm::kModule, RangoAuxiliar::opcion(kind))) {
        context.dm.acceso_denegado();
        return nullptr;
    }
    switch (kind) {
    case Auxiliar::Cuenta: return new Tfrngauxiliarcta(context);
    case Auxiliar::Tercero: return new Tfrngauxiliarter(context);
    case Auxiliar::Centro: return new Tfrngauxiliarcent(context);
    case Auxiliar::Consecutivos: return new Tfrngconsecutivos(context);
    case Auxiliar::Cronologico: return new Tfrngcronologicos(context);
    case Auxiliar::Diario: return new Tfrngcomprodiario(context);
    }
    // Reached only for a value outside the enum.
    return nullptr;
}

} // namespace kontavo::reports
