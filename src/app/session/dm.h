#pragma once

#include "app/core/installation.h"
#include "app/db/clientdataset.h"
#include "app/db/connection.h"
#include "app/session/configcache.h"
#include "app/session/prompter.h"
#include "app/session/statusnotices.h"

#include <QDate>
#include <QObject>
#include <QStringList>

#include <memory>

namespace kontavo {

// A configuration colour (a decimal number laid out 0x00BBGGRR) as 0xRRGGBB; `fallback` when
// the text is not a number.
quint32 rgbFromConfigColour(const QString &text, quint32 fallback);

// The company that was logged into, read from the general database at login.
struct CompanyInfo
{
    QString code, name, address, phones, header;
    QByteArray logo;
};

// The central data module: both connections, the configuration cache, the error path, the
// status-bar notices, the prompt service and the session values every screen reads.
class Tfdm : public QObject
{
    Q_OBJECT

public:
    explicit Tfdm(QObject *parent = nullptr);
    ~Tfdm() override;

    static const QString kModule; // "CONTABILIDAD"
    // "Enero" .. "Diciembre", "Ajustes", "Cierre" for period numbers 1 to 14.
    static QString periodName(int number);

    // Connections: `Kontavo` (the company database) and `ConGeneral` (companies and users).
    db::Connection &kontavo() { return m_kontavo; }
    db::Connection &conGeneral() { return m_general; }

    void setInstallation(const Installation &installation) { m_installation = installation; }
    const Installation &installation() const { return m_installation; }

    Prompter &prompter() { return *m_prompter; }
    void setPrompter(Prompter *prompter); // not owned; null restores the default (silent) one
    StatusNotices &notices() { return m_notices; }

    // --- configuration ---
    void cargue_configuracion();
    // The value of a key; a missing key shows "No se encontró la configuración " + property.
    QString configuracion(const QString &module, const QString &category, const QString &property);
    // The value of a key without any message (empty when missing).
    QString configValue(const QString &module, const QString &category, const QString &property) const;
    int packetRecords() const { return m_packetRecords; }
    int searchTimeoutMs() const { return m_searchTimeoutMs; }
    // Gives every client dataset under `owner` the session's packet size and the error path.
    void ConfigurarProviders(QObject *owner);

    // --- error path ---
    void ManejarError(const db::ClientDataSet *dataset, const db::DbError &error);
    void ManejarClientError(const db::ClientDataSet *dataset, const QString &message);
    void ENoManejada(const std::exception &error);
    void ENoManejada(const QString &message, bool fromDatabase);
    void mostrar_advertencia(const QString &text) { m_notices.warning(text); }
    void mostrar_alerta(const QString &text) { m_notices.reminder(text); }
    void mostrar_mensaje() { m_notices.fetchStarted(); }
    void quitar_mensaje() { m_notices.fetchFinished(); }
    void mensaje_error(const QString &text) { m_prompter->selfClosingWarning(text); }
    // An error box whose text is already the user's: logged first, like every error.
    void mostrar_error(const QString &text) { report(text, text); }
    // The last raw message of the error path, for the status bar.
    QString lastRawError() const { return m_lastRawError; }

    // --- session ---
    QString usuario;          // user code
    QString nombre_usuario;   // full name
    int sucursal = 0;         // branch (0: none)
    bool administrador = false;
    quint32 color_modulo = 0xDCE6F0;  // 0xRRGGBB ("COLOR FINAL VENTANA PRINCIPAL")
    quint32 color_ventana = 0x003366; // 0xRRGGBB ("COLOR VENTANA PRINCIPAL")
    CompanyInfo compania;
    bool abierto_desde_menu = false; // one-shot: the next catalogue screen was opened from the menu
    bool modo_mantenimiento = false; // one-shot: the next list maintains its catalogue
    bool seleccion_modal = false;    // one-shot: the next list was opened modally to choose a row

    QString valide_usuario(const QString &code);
    bool valide_acceso(const QString &module, int option);
    bool acceso_editacomproba(const QString &user, const QString &module, int option);
    // Shows the refusal message of an access check.
    void acceso_denegado(bool capital = false);
    QString nombre_campo(const QString &name);
    // Runs a check procedure that answers OK = 'S'; otherwise shows `refusal` and returns false.
    bool procedimiento_confirma(const QString &procedure, const QVariantList &arguments, const QString &refusal);
    QString nombre_tipo(int code);
    // Why and by whom a document of the type was annulled, from its annulment row ('A') in
    // AUDITORIA: "<reason>. Anulado por:<name>, el dia: <dd/mm/yyyy>".
    QString razon_anulacion(int tipoDocumento, qint64 idDocumento);
    QString nombre_impresora(const QString &document);
    // Shared helpers that read the configuration.
    QString numero_a_letras(Money amount);
    // Checks a document date against the blocking dates and the days allowed ahead; a date
    // that fails is replaced by an acceptable one and false is returned.
    bool valide_fecha(QDate &date);
    void DatasetSinAcentos(db::ClientDataSet &dataset);

signals:
    void configurationLoaded();

private:
    void report(const QString &raw, const QString &text);
    static QString componentName(const db::ClientDataSet *dataset);

    Installation m_installation{QString()};
    db::Connection m_kontavo;
    db::Connection m_general;
    ConfigurationCache m_config;
    std::unique_ptr<Prompter> m_silent;
    Prompter *m_prompter;
    StatusNotices m_notices;
    int m_packetRecords = 1000;
    int m_searchTimeoutMs = 2000;
    QString m_lastRawError;
};

} // namespace kontavo
