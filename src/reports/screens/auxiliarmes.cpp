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

ColumnSpec c(const char *field, const char *caption, int width = 0, Kind kind = Kind::Text)
{
    return ColumnSpec{QString::fromLatin1(field), QString::fromUtf8(caption), kind, width};
}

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

forms::MonthInquirySpec inquirySpec(const QString &title, const QString &objectName, const QString &sql, QVector<ColumnSpec> cols,
                             const QString &exportName, bool niif)
{
    forms::MonthInquirySpec s;
    s.title = title;
    s.objectName = objectName;
    s.sql = sql;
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
             QStringLiteral("select * from %1(:CUENTA, :ANO, :MES) order by FECHA")
                 .arg(niif ? QStringLiteral("AUXILIAR_CUENTA_MES_NIIF") : QStringLiteral("AUXILIAR_CUENTA_MES")),
             columnas(true, true, true), QStringLiteral("Auxiliar"), niif);
    s.openingSql = QStringLiteral("select * from %1(:CUENTA, :FECHA)")
                       .arg(niif ? QStringLiteral("SALDO_CUENTA_NIIF") : QStringLiteral("SALDO_CUENTA"));
    return s;
}

} // namespace

AuxiliarMes::AuxiliarMes(const ScreenContext &context, forms::MonthInquirySpec spec, QWidget *parent)
    : MonthInquiry(context, std::move(spec), parent)
{
    forms::KeyBar *k = keys();
    k->addKey(Qt::Key_F3, QStringLiteral("F3:Borrar"), [this] { borre(); });
    k->addKey(Qt::Key_F4, QStringLiteral("F4:Modificar"), [this] { modifique(); });
    k->addKey(Qt::Key_F5, QStringLiteral("F5:Nuevo"), [this] { openScreen(screens::Comprobante); });
    k->setKeyEnabled(Qt::Key_F5, screens().has(screens::Comprobante));
    addExitKey();
}

QString AuxiliarMes::avisoNiif()
{
    return QStringLiteral("Recuerde que al borrar esta eiminando el movimiento NIIF y el movimiento en la contabilidad "
                          "según decreto 2694. ");
}

QVariantHash AuxiliarMes::mes() const
{
    return {{QStringLiteral("ANO"), periodBar()->year()}, {QStringLiteral("MES"), periodBar()->period() + 1}};
}

bool AuxiliarMes::modifique()
{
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
    QPointer<AuxiliarMes> self(this);
    if (!vouchers::elimine_comprobante(*this, id, spec().niif ? avisoNiif() : QString()))
        return false;
    if (self)
        reload();
    return true;
}

// --- by account ---

Tfauxiliar::Tfauxiliar(const ScreenContext &context, bool niif) : AuxiliarMes(context, cuentaSpec(niif))
{
    m_cuenta = cnt().cuenta_consulta.trimmed();
    cnt().cuenta_consulta.clear();
    addHeader(QStringLiteral("Cuenta:"), m_cuenta, niif ? cnt().nom_cuenta_niif(m_cuenta) : cnt().nom_cuenta(m_cuenta));
    reload();
}

QVariantHash Tfauxiliar::params() const
{
    QVariantHash p = mes();
    p.insert(QStringLiteral("CUENTA"), m_cuenta);
    p.insert(QStringLiteral("FECHA"),
             periodBar()->year() + QStringLiteral("%1").arg(periodBar()->period() + 1, 2, 10, QLatin1Char('0')) +
                 QStringLiteral("01"));
    return p;
}

// --- by account and third party ---

Tfauxiliarterc::Tfauxiliarterc(const ScreenContext &context, bool niif)
    : AuxiliarMes(context, inquirySpec(niif ? QStringLiteral("Auxiliar por tercero NIIF") : QStringLiteral("Auxiliar por tercero"),
                                niif ? QStringLiteral("Tfauxiliartercniif") : QStringLiteral("Tfauxiliarterc"),
                                QStringLiteral("select * from %1(:CUENTA, :NIT, :ANO, :MES) order by fecha")
                                    .arg(niif ? QStringLiteral("AUXILIAR_TERCERO_MES_N") : QStringLiteral("AUXILIAR_TERCERO_MES")),
                                columnas(false, false, true), QStringLiteral("Auxiliar"), niif))
{
    m_cuenta = cnt().cuenta_consulta.trimmed();
    cnt().cuenta_consulta.clear();
    m_nit = ter().nit_consulta.trimmed();
    ter().nit_consulta.clear();
    addHeader(QStringLiteral("Cuenta:"), m_cuenta, niif ? cnt().nom_cuenta_niif(m_cuenta) : cnt().nom_cuenta(m_cuenta));
    addHeader(QStringLiteral("Tercero:"), m_nit, ter().nom_tercero(m_nit));
    reload();
}

QVariantHash Tfauxiliarterc::params() const
{
    QVariantHash p = mes();
    p.insert(QStringLiteral("CUENTA"), m_cuenta);
    p.insert(QStringLiteral("NIT"), m_nit);
    return p;
}

// --- by account, project and centre ---

Tfauxiliarcentro::Tfauxiliarcentro(const ScreenContext &context, bool niif)
    : AuxiliarMes(context, [niif] {
          forms::MonthInquirySpec s =
              inquirySpec(niif ? QStringLiteral("Auxiliar por centro de costo NIIF") : QStringLiteral("Auxiliar por centro de costo"),
                   niif ? QStringLiteral("Tfauxiliarcentroniif") : QStringLiteral("Tfauxiliarcentro"),
                   QStringLiteral("select * from %1(:CUENTA, :PROYECTO, :CENTRO, :ANO, :MES) order by fecha")
                       .arg(niif ? QStringLiteral("AUXILIAR_CENTRO_MES_N") : QStringLiteral("AUXILIAR_CENTRO_MES")),
                   columnas(true, true, false), QStringLiteral("AuxCentroCosto"), niif);
          s.footerSums = {QStringLiteral("DEBITO"), QStringLiteral("CREDITO")};
          return s;
      }())
{
    m_cuenta = cnt().cuenta_consulta.trimmed();
    cnt().cuenta_consulta.clear();
    m_proyecto = cnt().proyecto_consulta.trimmed();
    m_centro = cnt().centro_consulta.trimmed();
    cnt().proyecto_consulta.clear();
    cnt().centro_consulta.clear();
    addHeader(QStringLiteral("Cuenta:"), m_cuenta, niif ? cnt().nom_cuenta_niif(m_cuenta) : cnt().nom_cuenta(m_cuenta));
    addHeader(QStringLiteral("Proyecto:"), m_proyecto, cnt().nom_centro(m_proyecto));
    addHeader(QStringLiteral("Centro:"), m_centro, cnt().nom_subcentro(m_proyecto, m_centro));
    reload();
}

QVariantHash Tfauxiliarcentro::params() const
{
    QVariantHash p = mes();
    p.insert(QStringLiteral("CUENTA"), m_cuenta);
    p.insert(QStringLiteral("PROYECTO"), m_proyecto);
    p.insert(QStringLiteral("CENTRO"), m_centro);
    return p;
}

// --- by account and article ---

Tfauxiliarart::Tfauxiliarart(const ScreenContext &context)
    : AuxiliarMes(context, [] {
          forms::MonthInquirySpec s =
              inquirySpec(QStringLiteral("Auxiliar por artículo"), QStringLiteral("Tfauxiliarart"),
                   QStringLiteral("select * from AUXILIAR_ARTICULO_MES(:CUENTA, :ARTICULO, :ANO, :MES) ORDER BY FECHA"),
                   columnas(true, false, true), QStringLiteral("AuxArtic"), false);
          s.periodMode = forms::PeriodBar::Mode::ReadOnly;
          return s;
      }())
{
    m_cuenta = cnt().cuenta_consulta.trimmed();
    m_articulo = cnt().articulo_consulta.trimmed();
    cnt().cuenta_consulta.clear();
    cnt().articulo_consulta.clear();
    QString nombreCuenta, nombreArticulo;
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
    grid()->setSortable(true);
}

QVariantHash Tfauxiliarart::params() const
{
    QVariantHash p = mes();
    p.insert(QStringLiteral("CUENTA"), m_cuenta);
    p.insert(QStringLiteral("ARTICULO"), m_articulo);
    return p;
}

void Tfauxiliarart::activated()
{
    reload();
}

void Tfauxiliarart::placeWindow()
{
    QWidget *w = subWindow() ? static_cast<QWidget *>(subWindow()) : this;
    w->resize(680, 315);
    const QSize area = mdi().viewport()->size();
    w->move(int(std::ceil((area.width() - 680 - 125) / 2.0)), int(std::ceil((area.height() - 315 - 120) / 2.0)));
}

} // namespace kontavo::reports
