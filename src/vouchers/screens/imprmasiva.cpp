/*
 * Prints a range of vouchers of one type and prefix, one document per voucher. The constructor
 * fills the type list from TIPO_COMPROBANTE and reloads the active prefixes each time the type
 * changes. imprima gets the voucher ids of the range, then builds and prints each one in turn.
 * Depending on a configuration value, each voucher goes through the print dialog or straight to a
 * printer through m_directo. Two flags tie imprima to salga: m_imprimiendo blocks a second run and
 * makes Esc request a stop, and m_detener ends the loop after the current voucher.
 */
#include "vouchers/screens/imprmasiva.h"

#include "app/forms/keybar.h"
#include "app/report/painter.h"
#include "app/report/reporterror.h"
#include "app/session/dm.h"
#include "vouchers/model/impresion.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QVBoxLayout>

namespace kontavo::vouchers {

namespace {

// The printer the format proposes when it is installed, else the system's default.
void imprimaDirecto(const report::Document &documento, const QString &impresora)
{
    // Each call makes its own high-resolution printer, so every voucher is sent as a separate job.
    QPrinter printer(QPrinter::HighResolution);
    // A proposed printer that is not installed is ignored and the system default stays selected.
    if (QPrinterInfo::availablePrinterNames().contains(impresora))
        printer.setPrinterName(impresora);
    // With no printer at all this throws ReportError, which imprima catches; the range then stops
    // at that voucher.
    if (!printer.isValid() || QPrinterInfo::availablePrinterNames().isEmpty())
        throw report::ReportError(QStringLiteral("No hay una impresora instalada para imprimir los comprobantes."));
    report::printDocument(documento, printer, report::PrintOptions{});
}

} // namespace

Tfimprmasiva::Tfimprmasiva(const ScreenContext &context, QWidget *parent)
    : Screen(context, parent), m_directo(imprimaDirecto)
{
    setWindowTitle(QStringLiteral("Impresión masiva comprobantes"));
    m_tipo = new QComboBox(this);
    m_tipo->setObjectName(QStringLiteral("LTipo"));
    m_prefijo = new QComboBox(this);
    m_prefijo->setObjectName(QStringLiteral("LPrefijo"));
    m_desde = new QLineEdit(this);
    m_desde->setObjectName(QStringLiteral("EDesde"));
    m_hasta = new QLineEdit(this);
    m_hasta->setObjectName(QStringLiteral("EHasta"));
    for (QLineEdit *numero : {m_desde, m_hasta}) {
        // Voucher numbers take up to eight characters. The validator accepts digits only, and "*"
        // still allows an empty field.
        numero->setMaxLength(8);
        numero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), numero));
    }
    m_progreso = new QLabel(this);
    m_progreso->setObjectName(QStringLiteral("LProgreso"));

    try {
        // Each item shows the type name and keeps the type code as its data, which cargue_prefijos
        // and comprobantes_rango read.
        const db::QueryResult tipos =
            dm().kontavo().select(QStringLiteral("select TICO_COD, TICO_NOM from TIPO_COMPROBANTE order by TICO_NOM"));
        for (const db::Row &row : tipos.rows)
            m_tipo->addItem(row[1].toString(), row[0].toString());
    } catch (const db::DbError &e) {
        dm().ManejarError(nullptr, e);
    }
    // Each change of type clears the prefix list and fills it again, so a prefix chosen earlier is
    // lost.
    connect(m_tipo, &QComboBox::currentIndexChanged, this, [this] { cargue_prefijos(); });
    // The first type is selected while the list is filled, so its prefixes are loaded here once.
    cargue_prefijos();

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Tipo:"), m_tipo);
    form->addRow(QStringLiteral("Prefijo:"), m_prefijo);
    form->addRow(QStringLiteral("Desde:"), m_desde);
    form->addRow(QStringLiteral("Hasta:"), m_hasta);

    m_teclas = new forms::KeyBar(this, this);
    m_teclas->addKey(Qt::Key_F2, QStringLiteral("F2:Imprimir"), [this] { imprima(false); });
    m_teclas->addStretch();
    m_teclas->addKey(Qt::Key_Escape, QStringLiteral("Esc:Salir"), [this] { salga(); });
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto *enter = new QShortcut(QKeySequence(key), this, [this] { imprima(false); });
        enter->setContext(Qt::WidgetWithChildrenShortcut);
    }
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this, [this] { imprima(true); });
    f10->setContext(Qt::WidgetWithChildrenShortcut);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_progreso);
    layout->addStretch();
    layout->addWidget(m_teclas);
    setMinimumWidth(380);
    m_tipo->setFocus();
}

void Tfimprmasiva::cargue_prefijos()
{
    // The list is emptied before the query runs, so a failed query leaves no prefix to choose.
    m_prefijo->clear();
    try {
        const db::QueryResult prefijos = dm().kontavo().select(
            QStringLiteral("select PRCO_PREF from PREFIJOS_CONTA where TICO_COD = :TIPO and PRCO_ACTIVO = 'S' "
                           "order by PRCO_PREF"),
            {{QStringLiteral("TIPO"), m_tipo->currentData().toString()}});
        for (const db::Row &row : prefijos.rows)
            m_prefijo->addItem(row[0].toString());
    } catch (const db::DbError &e) {
        dm().ManejarError(nullptr, e);
    }
}

void Tfimprmasiva::setTipo(const QString &tipo)
{
    // Changing the type reloads the prefixes, so setTipo must come before setPrefijo. A code not
    // in the list gives index -1, leaving no type selected.
    m_tipo->setCurrentIndex(m_tipo->findData(tipo));
}

void Tfimprmasiva::setPrefijo(const QString &prefijo)
{
    // A prefix that is not in the current list gives -1 and clears the selection.
    m_prefijo->setCurrentIndex(m_prefijo->findText(prefijo));
}

void Tfimprmasiva::setRango(const QString &desde, const QString &hasta)
{
    m_desde->setText(desde);
    m_hasta->setText(hasta);
}

QString Tfimprmasiva::progreso() const
{
    return m_progreso->text();
}

void Tfimprmasiva::salga()
{
    // Only the flag is set here: the print loop checks it before each voucher, and the screen
    // stays open until the run ends.
    if (m_imprimiendo)
        m_detener = true; // the run stops after the voucher being printed
    else
        closeScreen();
}

int Tfimprmasiva::imprima(bool generico)
{
    // processEvents inside the loop can deliver F2, Enter or F10 again. The guard makes such a
    // nested call return 0 without touching the running range.
    if (m_imprimiendo)
        return 0;
    m_imprimiendo = true;
    m_detener = false;
    int impresos = 0;
    try {
        const QVector<qint64> ids = comprobantes_rango(dm().kontavo(), m_tipo->currentData().toString(),
                                                       m_prefijo->currentText(), m_desde->text(), m_hasta->text());
        // Only the exact text "SI", after trimming, turns on the preview path; any other value
        // prints directly.
        const bool previsualizar =
            dm().configValue(QStringLiteral("CONTABILIDAD"), QStringLiteral("GENERAL"),
                             QStringLiteral("PREVISUALIZAR IMPRESION DE DOCUMENTOS"))
                .trimmed() == u"SI";
        ImpresionComprobante impresion(dm());
        // m_detener is tested before each voucher, so a stop requested with Esc takes effect
        // between vouchers.
        for (int i = 0; i < ids.size() && !m_detener; ++i) {
            // The counter shows a one-based position, for example "Imprimiendo 3 de 10" for the
            // third of ten ids.
            m_progreso->setText(QStringLiteral("Imprimiendo %1 de %2").arg(i + 1).arg(ids.size()));
            QCoreApplication::processEvents(); // shows the progress and takes an Esc
            const std::optional<report::Document> documento = impresion.documento(ids[i], false, generico);
            if (!documento)
                break; // the format of the range is missing: the user was told once
            if (previsualizar) {
                // A false result means the options dialog was cancelled, which ends the whole
                // range.
                if (!report::runDocument(*documento, dm().prompter(), this, {}, m_hooks, impresion.impresora()))
                    break;
            } else {
                m_directo(*documento, impresion.impresora());
            }
            // A voucher is counted only after its document was handed to the dialog or the printer
            // without a break or an error.
            ++impresos;
        }
    } catch (const db::DbError &e) {
        dm().ManejarError(nullptr, e);
    } catch (const report::ReportError &e) {
        dm().ENoManejada(e);
    }
    // The flag is cleared after either catch as well, so a failed run does not block the next F2.
    m_imprimiendo = false;
    m_progreso->setText(QStringLiteral("Comprobantes impresos: %1").arg(impresos));
    // The count is both shown in the label and announced, even when it is 0.
    dm().mostrar_advertencia(QStringLiteral("Comprobantes impresos: %1").arg(impresos));
    return impresos;
}

} // namespace kontavo::vouchers
