/*
 * Builds the withholding-certificate form on top of the range report form described by forma().
 * The type combo drives everything else. tipoCambiado presets the account range and fills the
 * period list, and fechasDelPeriodo turns the year and period into m_desde and m_hasta. pedido()
 * gathers the ranges, options, dates and numbering into one request. makeRun turns that request
 * into a report run with the company letterhead, and archivosPorTercero uses it to write files per
 * third party into a folder. configura opens the configuration screen that matches the NIIF
 * option.
 */
#include "tax/screens/rngcertificados.h"

#include "app/db/dberror.h"
#include "app/report/reporterror.h"
#include "app/report/runner.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/ui/screens.h"
#include "tax/model/archivos.h"
#include "tax/screens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace kontavo::tax {

namespace {

using forms::RangeField;
using Slot = forms::RangeField::Slot;

// The range and option names are declared in forma() and read back by the same strings in the
// constructor and in pedido().
const QString kCuentas = QStringLiteral("cuentas");
const QString kTerceros = QStringLiteral("terceros");
const QString kProyectos = QStringLiteral("proyectos");
const QString kCentros = QStringLiteral("centros");
const QString kNiif = QStringLiteral("niif");
const QString kNumerar = QStringLiteral("numerar");
// This configuration key names the output folder that carpeta() tries before asking the user.
const QString kCarpeta = QStringLiteral("CARPETA PARA UBICAR ARCHIVOS DE CERTIFICADOS GENERADOS COMO PDF");

RangeField campo(const QString &name, const QString &caption, const char *lookup, Slot slot, int length)
{
    // Every range field starts from "0" to "ZZ"; only the lookup screen, slot and length differ.
    RangeField f{name, caption, QStringLiteral("0"), QStringLiteral("ZZ")};
    f.lookupScreen = QString::fromLatin1(lookup);
    f.slot = slot;
    f.maxLength = length;
    return f;
}

// The company name, address and city come from the general settings. The NIT, signer and position
// come from the tax module's settings, and the session user comes last.
Membrete membrete(Tfdm &dm)
{
    const QString c = Tfdm::kModule, g = QStringLiteral("GENERAL");
    return {dm.configValue(g, g, QStringLiteral("NOMBRE COMPANIA")),
            dm.configValue(c, g, QStringLiteral("NIT COMPANIA")),
            dm.configValue(g, g, QStringLiteral("DIRECCION COMPANIA")),
            dm.configValue(g, g, QStringLiteral("CIUDAD COMPANIA")),
            dm.configValue(c, g, QStringLiteral("FIRMA PARA CERTIFICADOS DE RETENCION")),
            dm.configValue(c, g, QStringLiteral("CARGO PARA CERTIFICADOS DE RETENCION")),
            dm.usuario};
}

} // namespace

forms::RangeFormSpec Tfrngcertificados::forma()
{
    forms::RangeFormSpec s;
    s.title = QStringLiteral("Certificados de retención");
    s.objectName = QStringLiteral("Tfrngcertificados");
    RangeField cuentas = campo(kCuentas, QStringLiteral("&Cuentas:"), screens::Cuentas, Slot::Code, 20);
    // The account range gets a second lookup screen for the NIIF chart. s.niifOption below names
    // the option tied to it.
    cuentas.lookupScreenNiif = QString::fromLatin1(screens::CuentasNiif);
    s.fields = {cuentas, campo(kTerceros, QStringLiteral("&Terceros:"), screens::Terceros, Slot::ThirdParty, 20),
                campo(kProyectos, QStringLiteral("Pro&yectos:"), screens::Centros, Slot::Project, 4),
                campo(kCentros, QStringLiteral("Rango de ce&ntros:"), screens::Centros, Slot::Centre, 4)};
    s.options = {{kNumerar, QStringLiteral("Numerar certificados")}, {kNiif, QStringLiteral("Cuentas NIIF")}};
    s.niifOption = kNiif;
    s.exportName = QStringLiteral("Certificados");
    s.exportRight = kOpcionExportar;
    return s;
}

Tfrngcertificados::Tfrngcertificados(const ScreenContext &context, QWidget *parent)
    : RangeReportForm(context, forma(), parent)
{
    m_tipo = new QComboBox(this);
    m_tipo->setObjectName(QStringLiteral("tipo"));
    m_tipo->addItems(tiposCertificado());
    m_ano = new QSpinBox(this);
    m_ano->setObjectName(QStringLiteral("ano"));
    m_ano->setRange(1900, 9999);
    // A year that is not a positive number, such as an empty string giving 0, falls back to the
    // current calendar year.
    m_ano->setValue(cnt().ano.toInt() > 0 ? cnt().ano.toInt() : QDate::currentDate().year());
    m_periodo = new QComboBox(this);
    m_periodo->setObjectName(QStringLiteral("periodo"));
    m_expedicion = new QDateEdit(QDate::currentDate(), this);
    m_expedicion->setObjectName(QStringLiteral("expedicion"));
    m_expedicion->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_expedicion->setCalendarPopup(true);
    m_admon = new QLineEdit(this);
    m_admon->setObjectName(QStringLiteral("administracion"));
    m_admon->setMaxLength(60);
    m_numero = new QSpinBox(this);
    m_numero->setObjectName(QStringLiteral("numero_inicial"));
    // The numbering starts at 1. archivosPorTercero moves it forward after a numbered run.
    m_numero->setRange(0, 99999999);
    m_numero->setValue(1);

    // The type comes first: it presets the accounts below.
    addField(QStringLiteral("T&ipo:"), m_tipo, 0);
    addField(QStringLiteral("&Año gravable:"), m_ano);
    m_periodoLabel = addField(QStringLiteral("&Periodo:"), m_periodo);
    addField(QStringLiteral("&Fecha de expedición:"), m_expedicion);
    addField(QStringLiteral("A&dmón de impuestos:"), m_admon);
    addField(QStringLiteral("Número &inicial:"), m_numero);
    // The starting number can be edited only while "Numerar certificados" is ticked. The direct
    // call sets the initial state before any toggle happens.
    auto enableNumber = [this] { m_numero->setEnabled(option(kNumerar)->isChecked()); };
    connect(option(kNumerar), &QCheckBox::toggled, this, enableNumber);
    enableNumber();

    keys()->insertKey(Qt::Key_Escape, Qt::Key_F5, QStringLiteral("F5:Archivo x Tercero"), [this] { archivosPorTercero(); });
    keys()->insertKey(Qt::Key_Escape, Qt::Key_F8, QStringLiteral("F8:Configura"), [this] { configura(); });
    // F4 keeps its action; only its caption changes to name the export.
    keys()->button(Qt::Key_F4)->setText(QStringLiteral("F4:Exportar"));

    connect(m_tipo, &QComboBox::currentIndexChanged, this, [this] { tipoCambiado(); });
    // A change of year or period recomputes the dates, so the dates always match what the form
    // shows.
    connect(m_ano, &QSpinBox::valueChanged, this, [this] { fechasDelPeriodo(); });
    connect(m_periodo, &QComboBox::currentIndexChanged, this, [this] { fechasDelPeriodo(); });
    // This runs once at start, so the first type's accounts, periods and dates are in place before
    // any change.
    tipoCambiado();
    // Enter walks the form top to bottom: the type, the ranges, the period and issue, the options.
    QList<QWidget *> chain{m_tipo};
    // Each range adds its from box and then its to box to the chain.
    for (const QString &f : {kCuentas, kTerceros, kProyectos, kCentros})
        chain << fromBox(f) << toBox(f);
    chain << m_ano << m_periodo << m_expedicion << m_admon << option(kNumerar) << m_numero << option(kNiif)
          << titleBox();
    // Linking each widget to the next sets the whole tab order in chain order, ending on the title
    // box.
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    setFocusProxy(m_tipo);
}

TipoCertificado Tfrngcertificados::tipoActual() const
{
    // An empty combo (index -1) maps to the first type, 0.
    return TipoCertificado(qMax(0, m_tipo->currentIndex()));
}

Periodicidad Tfrngcertificados::periodicidadActual() const
{
    const TipoCertificado t = tipoActual();
    const QString key = clavePeriodicidad(t);
    // A type whose clavePeriodicidad is empty passes an empty setting. Otherwise its periodicity
    // comes from the tax module's configuration.
    return periodicidad(t, key.isEmpty() ? QString() : dm().configValue(Tfdm::kModule, QStringLiteral("GENERAL"), key));
}

void Tfrngcertificados::tipoCambiado()
{
    const QPair<QString, QString> accounts = cuentasPorDefecto(tipoActual());
    // A type change overwrites whatever account range the user had typed.
    fromBox(kCuentas)->setText(accounts.first);
    toBox(kCuentas)->setText(accounts.second);
    // With signals blocked, refilling the list does not run fechasDelPeriodo once per item; it
    // runs once below.
    const QSignalBlocker quiet(m_periodo);
    m_periodo->clear();
    m_periodo->addItems(periodos(periodicidadActual()));
    m_periodo->setCurrentIndex(m_periodo->count() > 0 ? 0 : -1);
    // An empty list hides the period and its label, and pedido then treats the run as annual.
    m_periodo->setVisible(m_periodo->count() > 0);
    m_periodoLabel->setVisible(m_periodo->count() > 0);
    fechasDelPeriodo();
}

void Tfrngcertificados::fechasDelPeriodo()
{
    // The period shown, in the year shown: what is printed is what is read.
    const QPair<QDate, QDate> d = fechasPeriodo(periodicidadActual(), m_ano->value(), qMax(0, m_periodo->currentIndex()));
    m_desde = d.first;
    m_hasta = d.second;
}

PedidoCertificados Tfrngcertificados::pedido() const
{
    const forms::RangeValues v = values();
    PedidoCertificados p;
    p.tipo = tipoActual();
    p.niif = v.option(kNiif);
    p.nitDesde = v.from(kTerceros);
    p.nitHasta = v.to(kTerceros);
    p.ctaDesde = v.from(kCuentas);
    p.ctaHasta = v.to(kCuentas);
    p.proyDesde = v.from(kProyectos);
    p.proyHasta = v.to(kProyectos);
    p.centDesde = v.from(kCentros);
    p.centHasta = v.to(kCentros);
    p.desde = m_desde;
    p.hasta = m_hasta;
    p.expedicion = m_expedicion->date();
    p.administracion = m_admon->text().trimmed();
    p.numerar = v.option(kNumerar);
    p.numeroInicial = m_numero->value();
    p.ano = m_ano->value();
    // A request is annual exactly when the type offers no periods.
    p.anual = m_periodo->count() == 0;
    p.posicion = qMax(0, m_periodo->currentIndex());
    p.periodo = m_periodo->currentText();
    p.titulo = v.title;
    return p;
}

std::optional<forms::RangeRun> Tfrngcertificados::makeRun(const forms::RangeValues &, bool)
{
    const PedidoCertificados p = pedido();
    const Membrete m = membrete(dm());
    forms::RangeRun run;
    run.sql = sqlCertificados(p.niif);
    run.params = parametrosCertificados(p);
    run.title = tituloCertificados(p);
    run.project = QStringLiteral("auxiliares.rav");
    run.report = informe(p.tipo);
    run.page = QStringLiteral("certificaICA.Page1");
    run.connection = QStringLiteral("RCertificados");
    // An annual run sends Inicial "1" and an empty Final. Otherwise, the third period (index 2)
    // sends Inicial "3" and Final as that period's caption.
    run.parameters = {{QStringLiteral("NitCia"), m.nitCia},
                      {QStringLiteral("DirCia"), m.dirCia},
                      {QStringLiteral("CiuCia"), m.ciuCia},
                      {QStringLiteral("Firma"), m.firma},
                      {QStringLiteral("Cargo"), m.cargo},
                      {QStringLiteral("Ano"), QString::number(p.ano)},
                      {QStringLiteral("Inicial"), p.anual ? QStringLiteral("1") : QString::number(p.posicion + 1)},
                      {QStringLiteral("Final"), p.anual ? QString() : p.periodo}};
    // Only an ICA certificate for a whole year empties the DataText17 text of the report.
    if (p.tipo == TipoCertificado::Ica && p.anual)
        run.emptiedTexts = {QStringLiteral("DataText17")};
    run.exportName = QStringLiteral("Certificados");
    return run;
}

QString Tfrngcertificados::carpeta()
{
    // A usable configured folder wins, and the user is asked only when it is missing or unusable.
    const QString configured = dm().configValue(Tfdm::kModule, QStringLiteral("GENERAL"), kCarpeta).trimmed();
    if (carpetaUsable(configured))
        return configured;
    // A chooser set by setFolderChooser replaces the directory dialog.
    const QString chosen = m_chooser ? m_chooser()
                                     : QFileDialog::getExistingDirectory(this, QStringLiteral("Carpeta para los certificados"),
                                                                         QDir::homePath());
    // An empty answer is a cancel, and nothing is generated.
    if (chosen.isEmpty())
        return QString();
    if (!carpetaUsable(chosen)) {
        dm().prompter().information(QStringLiteral("No se puede escribir en la carpeta ") + QDir::toNativeSeparators(chosen) +
                                    QStringLiteral(". Escoja otra carpeta."));
        return QString();
    }
    return chosen;
}

bool Tfrngcertificados::archivosPorTercero()
{
    // Writing files needs the export right on top of the right that opened the screen.
    if (!dm().valide_acceso(Tfdm::kModule, kOpcionExportar)) {
        dm().acceso_denegado();
        return false;
    }
    const QString folder = carpeta();
    if (folder.isEmpty())
        return false;
    const PedidoCertificados p = pedido();
    QLabel *panel = waitingPanel();
    // The panel's text is saved here so the waiting message can be restored after the run.
    const QString before = panel->text();
    panel->show();
    setBusy(true);
    ResultadoArchivos r;
    bool failed = false;
    try {
        r = genere_archivos(dm().kontavo(), dm().prompter(),
                            report::projectPath(dm().installation(), QStringLiteral("auxiliares.rav")), folder, p,
                            membrete(dm()), [this, panel](const QString &nit) {
                                panel->setText(QStringLiteral("Generando certificado del NIT ") + nit);
                                QCoreApplication::processEvents();
                                return !stopAsked();
                            });
    } catch (const db::DbError &error) {
        dm().ManejarError(nullptr, error);
        failed = true;
    } catch (const report::ReportError &error) {
        dm().ENoManejada(error);
        failed = true;
    }
    // The busy state and the panel are restored on every path, including the failed ones, before
    // the early return.
    setBusy(false);
    panel->hide();
    panel->setText(before);
    if (failed)
        return false;
    // After a numbered run the starting number moves to the next free number, so another run
    // continues the sequence.
    if (p.numerar)
        m_numero->setValue(r.siguienteNumero);
    const QString where = QDir::toNativeSeparators(folder);
    // A stopped run prefixes "Proceso detenido. " and still reports the count of files written,
    // for example 12.
    dm().prompter().information((r.detenido ? QStringLiteral("Proceso detenido. ") : QString()) +
                                QStringLiteral("Se generaron %1 certificados en la carpeta ").arg(r.archivos.size()) + where);
    // The call returns true only when at least one file was written.
    return !r.archivos.isEmpty();
}

void Tfrngcertificados::activated()
{
    RangeReportForm::activated();
    // Only the first activation moves focus to the type; later activations keep the focus the user
    // left.
    if (!m_started) {
        m_started = true; // the form opens on "Tipo:"
        m_tipo->setFocus();
    }
}

void Tfrngcertificados::configura()
{
    // The configuration screen follows the ticked "Cuentas NIIF" option, not the type.
    openScreen(option(kNiif)->isChecked() ? screens::ConfCertificadosNiif : screens::ConfCertificados);
}

} // namespace kontavo::tax
