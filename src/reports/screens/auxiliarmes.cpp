/*
 * Shows one month of ledger movements by account, by account and third party, by account, project
 * and centre, and by account and article, all on the shared month inquiry. Each constructor takes
 * its codes from the session's query fields, clears them, adds its header lines and, except the
 * article screen, loads at once. Loading calls the subclass `query()`, which fills a `ConsultaMes`
 * with its codes and hands it to `consulta()` for the bar's year, month and book. The base class
 * binds F3, F4, F5 and the drill-down to the row's voucher through its `ID` column; the article
 * screen reads its rows on each activation instead.
 */
#include "reports/screens/auxiliarmes.h"

#include "app/db/dberror.h"
#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/session/dmter.h"
#include "app/ui/screens.h"
#include "vouchers/screens.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <cmath>

namespace kontavo::reports {

namespace {

using forms::ColumnSpec;
using Kind = forms::ColumnSpec::Kind;

// The field name is Latin-1 but the caption is UTF-8 because captions carry accents ("Número",
// "Débito"). Width 0 and `Text` are the defaults.
ColumnSpec c(const char *field, const char *caption, int width = 0, Kind kind = Kind::Text)
{
    return ColumnSpec{QString::fromLatin1(field), QString::fromUtf8(caption), kind, width};
}

// Builds the columns in a fixed order: type, prefix, number, date and concept, then the optional
// NIT and city, then reference, base, percent, debit and credit, then the optional project and
// centre. For example, `columnas(false, false, true)` gives 5 + 5 + 2 = 12 columns, and all three
// flags on give 14.
QVector<ColumnSpec> columnas(bool nit, bool ciudad, bool centro)
{
    QVector<ColumnSpec> cols{c("TIPOCOMP", "Tipo", 4), c("PREFIJO", "Prefijo", 5), c("NUMERO", "Número", 7),
                             c("FECHA", "Fecha", 9), c("CONCEPTO", "Concepto", 30)};
    if (nit)
        cols << c("NIT", "NIT", 12);
    if (ciudad)
        cols << c("CIUDAD", "Ciudad", 10);
    cols << c("REF", "Referencia", 10) << c("BASE", "Base", 13, Kind::Amount) << c("PORC", "%", 6, Kind::Amount)
         << c("DEBITO", "Débito", 14, Kind::Amount) << c("CREDITO", "Crédito", 14, Kind::Amount);
    if (centro)
        cols << c("PROYECTO", "Proy.", 5) << c("CENTRO", "Centro", 5);
    return cols;
}

// The footer adds base, debit and credit by default. The centre screen replaces this list after
// the call.
forms::MonthInquirySpec inquirySpec(const QString &title, const QString &objectName, QVector<ColumnSpec> cols,
                                    const QString &exportName, bool niif)
{
    forms::MonthInquirySpec s;
    s.title = title;
    s.objectName = objectName;
    s.columns = std::move(cols);
    s.footerSums = {QStringLiteral("BASE"), QStringLiteral("DEBITO"), QStringLiteral("CREDITO")};
    s.exportName = exportName;
    s.niif = niif;
    return s;
}

forms::MonthInquirySpec cuentaSpec(bool niif)
{
    forms::MonthInquirySpec s =
        inquirySpec(niif ? QStringLiteral("Auxiliar cuenta NIIF") : QStringLiteral("Auxiliar"),
             niif ? QStringLiteral("Tfauxiliarniif") : QStringLiteral("Tfauxiliar"),
             columnas(true, true, true), QStringLiteral("Auxiliar"), niif);
    // Only the single-account screen asks for an opening line; `Tfauxiliar::readOpening` supplies
    // its amount.
    s.opening = true;
    return s;
}

} // namespace

AuxiliarMes::AuxiliarMes(const ScreenContext &context, forms::MonthInquirySpec desc, QWidget *parent)
    : MonthInquiry(context, std::move(desc), parent)
{
    forms::KeyBar *k = keys();
    k->addKey(Qt::Key_F3, QStringLiteral("F3:Borrar"), [this] { borre(); });
    k->addKey(Qt::Key_F4, QStringLiteral("F4:Modificar"), [this] { modifique(); });
    k->addKey(Qt::Key_F5, QStringLiteral("F5:Nuevo"), [this] { openScreen(screens::Comprobante); });
    // F5 stays disabled when the session's screen list has no voucher screen, so the key cannot
    // open an unknown id.
    k->setKeyEnabled(Qt::Key_F5, screens().has(screens::Comprobante));
    addExitKey();
}

QString AuxiliarMes::avisoNiif()
{
    return QStringLiteral("Recuerde que al borrar esta eiminando el movimiento NIIF y el movimiento en la contabilidad "
                          "según decreto 2694. ");
}

db::ProcedureQuery AuxiliarMes::consulta(ConsultaMes q) const
{
    q.ano = periodBar()->year().toInt();
    // The bar's period is zero-based, so period 0 is month 1.
    q.mes = periodBar()->period() + 1;
    q.niif = description().niif;
    return q.sentencia(dm().kontavo());
}

bool AuxiliarMes::modifique()
{
    // A missing or non-numeric `ID` converts to 0, which fails `id > 0`, so no voucher opens and
    // F4 reports false.
    const qint64 id = current(QStringLiteral("ID")).toLongLong();
    return id > 0 && vouchers::abra_comprobante(*this, id) != nullptr;
}

void AuxiliarMes::drillDown(int)
{
    modifique();
}

bool AuxiliarMes::borre()
{
    const qint64 id = current(QStringLiteral("ID")).toLongLong();
    if (id <= 0)
        return false;
    // If this screen is destroyed while `elimine_comprobante` runs, `self` becomes null and
    // `reload()` is skipped rather than called on a dead object.
    QPointer<AuxiliarMes> self(this);
    // The NIIF screens pass the reminder about deleting both books; the others pass an empty
    // notice.
    if (!vouchers::elimine_comprobante(*this, id, description().niif ? avisoNiif() : QString()))
        return false;
    if (self)
        reload();
    return true;
}

// --- by account ---

Tfauxiliar::Tfauxiliar(const ScreenContext &context, bool niif) : AuxiliarMes(context, cuentaSpec(niif))
{
    // The account is read and then cleared so the shared field does not carry over to the next
    // screen opened.
    m_cuenta = cnt().cuenta_consulta.trimmed();
    cnt().cuenta_consulta.clear();
    addHeader(QStringLiteral("Cuenta:"), m_cuenta, niif ? cnt().nom_cuenta_niif(m_cuenta) : cnt().nom_cuenta(m_cuenta));
    reload();
}

db::ProcedureQuery Tfauxiliar::query() const
{
    ConsultaMes q;
    q.clase = ConsultaMes::Clase::Cuenta;
    q.cuenta = m_cuenta;
    return consulta(q);
}

Money Tfauxiliar::readOpening()
{
    // Builds the first day of the bar's month as "yyyymmdd": year Y with period index 2 gives Y +
    // "03" + "01". The opening is the account's balance at that date in the screen's book.
    const QString primero =
        periodBar()->year() + QStringLiteral("%1").arg(periodBar()->period() + 1, 2, 10, QLatin1Char('0')) + QStringLiteral("01");
    return saldoCuenta(dm().kontavo(), m_cuenta, primero, description().niif);
}

// --- by account and third party ---

Tfauxiliarterc::Tfauxiliarterc(const ScreenContext &context, bool niif)
    : AuxiliarMes(context, inquirySpec(niif ? QStringLiteral("Auxiliar por tercero NIIF") : QStringLiteral("Auxiliar por tercero"),
                                niif ? QStringLiteral("Tfauxiliartercniif") : QStringLiteral("Tfauxiliarterc"),
                                columnas(false, false, true), QStringLiteral("Auxiliar"), niif))
{
    // Both the account and the NIT are taken from their session fields and cleared, as the account
    // screen does.
    m_cuenta = cnt().cuenta_consulta.trimmed();
    cnt().cuenta_consulta.clear();
    m_nit = ter().nit_consulta.trimmed();
    ter().nit_consulta.clear();
    addHeader(QStringLiteral("Cuenta:"), m_cuenta, niif ? cnt().nom_cuenta_niif(m_cuenta) : cnt().nom_cuenta(m_cuenta));
    addHeader(QStringLiteral("Tercero:"), m_nit, ter().nom_tercero(m_nit));
    reload();
}

db::ProcedureQuery Tfauxiliarterc::query() const
{
    ConsultaMes q;
    q.clase = ConsultaMes::Clase::Tercero;
    q.cuenta = m_cuenta;
    q.tercero = m_nit;
    return consulta(q);
}

// --- by account, project and centre ---

Tfauxiliarcentro::Tfauxiliarcentro(const ScreenContext &context, bool niif)
    : AuxiliarMes(context, [niif] {
          forms::MonthInquirySpec s =
              inquirySpec(niif ? QStringLiteral("Auxiliar por centro de costo NIIF") : QStringLiteral("Auxiliar por centro de costo"),
                   niif ? QStringLiteral("Tfauxiliarcentroniif") : QStringLiteral("Tfauxiliarcentro"),
                   columnas(true, true, false), QStringLiteral("AuxCentroCosto"), niif);
          // The centre ledger sums only debit and credit, so the base column gets no footer total.
          s.footerSums = {QStringLiteral("DEBITO"), QStringLiteral("CREDITO")};
          return s;
      }())
{
    m_cuenta = cnt().cuenta_consulta.trimmed();
    cnt().cuenta_consulta.clear();
    // The project and centre are cleared only after both have been read.
    m_proyecto = cnt().proyecto_consulta.trimmed();
    m_centro = cnt().centro_consulta.trimmed();
    cnt().proyecto_consulta.clear();
    cnt().centro_consulta.clear();
    addHeader(QStringLiteral("Cuenta:"), m_cuenta, niif ? cnt().nom_cuenta_niif(m_cuenta) : cnt().nom_cuenta(m_cuenta));
    // The centre's name is looked up by project and centre together, because a centre code is only
    // meaningful within its project.
    addHeader(QStringLiteral("Proyecto:"), m_proyecto, cnt().nom_centro(m_proyecto));
    addHeader(QStringLiteral("Centro:"), m_centro, cnt().nom_subcentro(m_proyecto, m_centro));
    reload();
}

db::ProcedureQuery Tfauxiliarcentro::query() const
{
    ConsultaMes q;
    q.clase = ConsultaMes::Clase::Centro;
    q.cuenta = m_cuenta;
    q.proyecto = m_proyecto;
    q.centro = m_centro;
    return consulta(q);
}

// --- by account and article ---

Tfauxiliarart::Tfauxiliarart(const ScreenContext &context)
    : AuxiliarMes(context, [] {
          forms::MonthInquirySpec s =
              inquirySpec(QStringLiteral("Auxiliar por artículo"), QStringLiteral("Tfauxiliarart"),
                   columnas(true, false, true), QStringLiteral("AuxArtic"), false);
          // The period is read-only here, so the screen always shows the session's month.
          s.periodMode = forms::PeriodBar::Mode::ReadOnly;
          return s;
      }())
{
    // Unlike the other screens, this one does not load in its constructor; `activated()` loads the
    // rows.
    m_cuenta = cnt().cuenta_consulta.trimmed();
    m_articulo = cnt().articulo_consulta.trimmed();
    cnt().cuenta_consulta.clear();
    cnt().articulo_consulta.clear();
    QString nombreCuenta, nombreArticulo;
    // A database error is reported once through `ManejarError`; both names may stay empty, and the
    // headers are added anyway with whatever was read.
    try {
        nombreCuenta = dm().kontavo()
                           .scalar(QStringLiteral("select CUEN_NOM from CUENTAS where CUEN_COD = :C"), {{QStringLiteral("C"), m_cuenta}})
                           .toString()
                           .trimmed();
        nombreArticulo = dm().kontavo()
                             .scalar(QStringLiteral("select ARTI_DES from ARTICULO where ARTI_COD = :A"),
                                     {{QStringLiteral("A"), m_articulo}})
                             .toString()
                             .trimmed();
    } catch (const db::DbError &error) {
        dm().ManejarError(nullptr, error);
    }
    addHeader(QStringLiteral("Cuenta:"), m_cuenta, nombreCuenta);
    addHeader(QStringLiteral("Artículo:"), m_articulo, nombreArticulo);
    // Sorting is allowed only on this inquiry.
    grid()->setSortable(true);
}

db::ProcedureQuery Tfauxiliarart::query() const
{
    ConsultaMes q;
    q.clase = ConsultaMes::Clase::Articulo;
    q.cuenta = m_cuenta;
    q.articulo = m_articulo;
    return consulta(q);
}

void Tfauxiliarart::activated()
{
    // The rows are re-read every time the window becomes active, so changes made in other windows
    // show up.
    reload();
}

void Tfauxiliarart::placeWindow()
{
    // The MDI sub-window is moved when there is one, otherwise the screen itself.
    QWidget *w = subWindow() ? static_cast<QWidget *>(subWindow()) : this;
    w->resize(680, 315);
    const QSize area = mdi().viewport()->size();
    // Centres a 680 × 315 window after subtracting 125 and 120 from the viewport. For a 1000 × 600
    // viewport, x = ceil(195 / 2) = 98 and y = ceil(165 / 2) = 83; a viewport narrower than 805
    // gives a negative x.
    w->move(int(std::ceil((area.width() - 680 - 125) / 2.0)), int(std::ceil((area.height() - 315 - 120) / 2.0)));
}

} // namespace kontavo::reports
