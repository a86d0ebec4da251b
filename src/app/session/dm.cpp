/*
 * Implements the session data module: it holds the two connections, reads configuration through
 * the cache, and sends every error through one path that logs, stores the raw text, notifies the
 * status bar, beeps and then shows the translated message. Prompts go through a Prompter that is
 * silent until setPrompter installs another one, and the status notices always share that same
 * prompter. ConfigurarProviders wires each client dataset's fetch and error signals into that
 * path. Access checks, user names and field names are looked up in the general or company database
 * on each call.
 */
#include "app/session/dm.h"

#include "app/db/procedures.h"
#include "app/session/errorpath.h"

#include <QDateTime>

namespace kontavo {

namespace {

// The default prompter: it shows nothing and answers every question with no.
class SilentPrompter : public Prompter
{
public:
    void information(const QString &) override {}
    void error(const QString &) override {}
    bool question(const QString &) override { return false; }
    void beep() override {}
    void selfClosingWarning(const QString &) override {}
};

const QString kGeneral = QStringLiteral("GENERAL");

} // namespace

const QString Tfdm::kModule = QStringLiteral("CONTABILIDAD");

quint32 rgbFromConfigColour(const QString &text, quint32 fallback)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    // Trimmed decimal text only; anything non-numeric, negative or above 0xFFFFFF gives the
    // fallback.
    if (!ok || v < 0 || v > 0xFFFFFF)
        return fallback;
    const quint32 bgr = quint32(v);
    // Swaps the low and high bytes: 255 (0x0000FF in BGR) becomes 0xFF0000.
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

// m_silent is declared before m_prompter, so the pointer is taken from an already constructed
// object.
Tfdm::Tfdm(QObject *parent)
    : QObject(parent), m_silent(std::make_unique<SilentPrompter>()), m_prompter(m_silent.get())
{
    m_notices.setPrompter(m_prompter);
    // Matches m_packetRecords until cargue_configuracion reads a configured size.
    db::ClientDataSet::setDefaultPacketRecords(1000);
}

Tfdm::~Tfdm() = default;

QString Tfdm::periodName(int number)
{
    static const QStringList names = {
        QStringLiteral("Enero"),   QStringLiteral("Febrero"),   QStringLiteral("Marzo"),     QStringLiteral("Abril"),
        QStringLiteral("Mayo"),    QStringLiteral("Junio"),     QStringLiteral("Julio"),     QStringLiteral("Agosto"),
        QStringLiteral("Septiembre"), QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre"),
        QStringLiteral("Ajustes"), QStringLiteral("Cierre")};
    // 13 gives "Ajustes", 14 "Cierre"; 0 or anything above 14 gives an empty string.
    return number >= 1 && number <= names.size() ? names.at(number - 1) : QString();
}

void Tfdm::setPrompter(Prompter *prompter)
{
    // The notices are re-pointed as well, so they and the module always prompt through the same
    // object.
    m_prompter = prompter ? prompter : m_silent.get();
    m_notices.setPrompter(m_prompter);
}

void Tfdm::cargue_configuracion()
{
    // Needs the company connection open; the three values below are read from the freshly loaded
    // cache.
    m_config.load(m_kontavo);
    // ok is reused; each toInt overwrites it, so each check only sees its own conversion.
    bool ok = false;
    const int packet = configValue(kGeneral, kGeneral, QStringLiteral("NUMERO DE REGISTROS A TRANSMITIR SIMULTANEAMENTE"))
                           .toInt(&ok);
    // A missing, non-numeric or zero value keeps the current packet size.
    if (ok && packet != 0) {
        m_packetRecords = packet;
        db::ClientDataSet::setDefaultPacketRecords(packet);
    }
    const int search = configValue(kGeneral, kGeneral, QStringLiteral("DURACION DE LAS BUSQUEDAS")).toInt(&ok);
    // Configured in seconds: 5 gives 5000 ms; 0 is accepted.
    if (ok && search >= 0)
        m_searchTimeoutMs = search * 1000;
    const int warn = configValue(kGeneral, kGeneral, QStringLiteral("DURACION DE LAS ADVERTENCIAS")).toInt(&ok);
    if (ok && warn > 0)
        m_notices.setWarningSeconds(warn);
    emit configurationLoaded();
}

QString Tfdm::configuracion(const QString &module, const QString &category, const QString &property)
{
    const auto v = m_config.value(module, category, property);
    // Only a missing key shows the message; a key stored with an empty value returns empty
    // silently.
    if (!v) {
        m_prompter->error(QStringLiteral("No se encontró la configuración ") + property);
        return QString();
    }
    return *v;
}

QString Tfdm::configValue(const QString &module, const QString &category, const QString &property) const
{
    // A missing key and an empty value cannot be told apart here.
    return m_config.value(module, category, property).value_or(QString());
}

void Tfdm::ConfigurarProviders(QObject *owner)
{
    if (!owner)
        return;
    // findChildren searches the whole object tree under owner, not just its direct children.
    const auto sets = owner->findChildren<db::ClientDataSet *>();
    for (db::ClientDataSet *ds : sets) {
        ds->setPacketRecords(m_packetRecords);
        // UniqueConnection keeps a second call for the same datasets from stacking duplicate fetch
        // notices.
        connect(ds, &db::ClientDataSet::beforeFetch, this, &Tfdm::mostrar_mensaje, Qt::UniqueConnection);
        connect(ds, &db::ClientDataSet::afterFetch, this, &Tfdm::quitar_mensaje, Qt::UniqueConnection);
        connect(ds, &db::ClientDataSet::updateError, this,
                [this, ds](int, db::ClientDataSet::UpdateKind, const db::DbError &e) { ManejarError(ds, e); });
        auto client = [this, ds](int, const QString &message) { ManejarClientError(ds, message); };
        connect(ds, &db::ClientDataSet::postError, this, client);
        connect(ds, &db::ClientDataSet::editError, this, client);
        connect(ds, &db::ClientDataSet::deleteError, this, client);
    }
}

QString Tfdm::componentName(const db::ClientDataSet *dataset)
{
    return dataset ? dataset->objectName() : QString();
}

void Tfdm::report(const QString &raw, const QString &text)
{
    // Logged before it is shown, so nothing the user dismisses is lost.
    appendErrorLog(m_installation.errorLog(), errorLogLine(QDateTime::currentDateTime(), usuario, raw));
    // The raw text is kept separately from the translated one shown to the user.
    m_lastRawError = raw;
    m_notices.rawMessage(raw);
    m_prompter->beep();
    m_prompter->error(text);
}

void Tfdm::ManejarError(const db::ClientDataSet *dataset, const db::DbError &error)
{
    ErrorReport r;
    r.entry = ErrorReport::Entry::Save;
    r.message = error.message();
    // Save errors come from the database, so the raw text is the server's message.
    r.fromDatabase = true;
    r.datasetName = componentName(dataset);
    report(error.message(), translateError(r));
}

void Tfdm::ManejarClientError(const db::ClientDataSet *dataset, const QString &message)
{
    ErrorReport r;
    r.entry = ErrorReport::Entry::Client;
    r.message = message;
    r.datasetName = componentName(dataset);
    if (dataset) {
        // Only the first row with empty required fields is reported, with each field under its
        // display name from nombre_campo.
        for (int row = 0; row < dataset->rowCount(); ++row) {
            const QStringList empty = dataset->emptyRequiredFields(row);
            if (empty.isEmpty())
                continue;
            for (const QString &f : empty)
                r.emptyRequired << nombre_campo(f);
            break;
        }
    }
    // The status-bar warning is raised before the error box, which may block.
    mostrar_advertencia(clientWarning(r));
    report(message, translateError(r));
}

void Tfdm::ENoManejada(const std::exception &error)
{
    // Database errors keep their own message and count as from the database; any other exception
    // uses what() decoded as UTF-8.
    if (const auto *dbe = dynamic_cast<const db::DbError *>(&error))
        ENoManejada(dbe->message(), true);
    else
        ENoManejada(QString::fromUtf8(error.what()), false);
}

void Tfdm::ENoManejada(const QString &message, bool fromDatabase)
{
    ErrorReport r;
    r.entry = ErrorReport::Entry::Unhandled;
    r.message = message;
    r.fromDatabase = fromDatabase;
    report(message, translateError(r));
}

QString Tfdm::valide_usuario(const QString &code)
{
    const db::Value name = m_general.scalar(QStringLiteral("select USUA_NOMBRE from USUARIO where USUA_COD = :C"),
                                            {{QStringLiteral("C"), code}});
    // An unknown code shows the message and returns an empty name.
    if (db::isNull(name)) {
        m_prompter->error(QStringLiteral("Nombre de usuario incorrecto"));
        return QString();
    }
    return name.toString();
}

bool Tfdm::valide_acceso(const QString &module, int option)
{
    // The administrator passes every check for the session user without any query.
    if (administrador)
        return true;
    return acceso_editacomproba(usuario, module, option);
}

bool Tfdm::acceso_editacomproba(const QString &user, const QString &module, int option)
{
    // The bypass applies only when the user checked is the session user (case-insensitive); any
    // other user is checked against ACCESO_USUARIO in the company database.
    if (administrador && user.compare(usuario, Qt::CaseInsensitive) == 0)
        return true;
    const db::Value granted = m_kontavo.scalar(
        QStringLiteral("select ACUS_SI from ACCESO_USUARIO where USER_COD = :U and ACUS_MODULO = :M "
                       "and ACUS_OPCION = :O"),
        {{QStringLiteral("U"), user}, {QStringLiteral("M"), module}, {QStringLiteral("O"), option}});
    // Access is granted only when ACUS_SI reads exactly "S".
    return granted.toString() == QStringLiteral("S");
}

void Tfdm::acceso_denegado(bool capital)
{
    // The two texts differ only in the capital letter of "comuníquese".
    m_prompter->error(capital ? QStringLiteral("Acceso no permitido. Comuníquese con el administrador del sistema.")
                              : QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."));
}

bool Tfdm::procedimiento_confirma(const QString &procedure, const QVariantList &arguments, const QString &refusal)
{
    try {
        // The procedure's OK output decides; a database error goes through the error path and
        // returns false without showing the refusal.
        if (db::procedureValue(m_kontavo, procedure, arguments, QStringLiteral("OK")).toString() == QStringLiteral("S"))
            return true;
    } catch (const db::DbError &e) {
        ENoManejada(e);
        return false;
    }
    m_prompter->error(refusal);
    return false;
}

QString Tfdm::razon_anulacion(int tipoDocumento, qint64 idDocumento)
{
    QString razon, nombre, fecha;
    try {
        // The highest AUDI_ID picks the latest annulment of the document.
        const db::QueryResult r = m_kontavo.select(
            QStringLiteral(
                "select first 1 AUDI_RAZON, AUDI_USUARIO, AUDI_FECHA from AUDITORIA "
                "where TIDO_COD = :T and AUDI_IDDOC = :ID and AUDI_OPER = 'A' order by AUDI_ID desc"),
            {{QStringLiteral("T"), tipoDocumento}, {QStringLiteral("ID"), idDocumento}});
        if (!r.rows.isEmpty()) {
            const db::Row &a = r.rows.first();
            razon = a[0].toString().trimmed();
            fecha = a[2].toDate().toString(QStringLiteral("dd/MM/yyyy"));
            // The user code stored in AUDITORIA is resolved against the general database.
            const db::Value n =
                m_general.scalar(QStringLiteral("select USUA_NOMBRE from USUARIO where USUA_COD = :C"),
                                 {{QStringLiteral("C"), a[1].toString().trimmed()}});
            nombre = db::isNull(n) ? QString() : n.toString().trimmed();
        }
    } catch (const db::DbError &e) {
        ENoManejada(e);
    }
    // With no row or after an error the text is still built: "Sin explicación del usuario. Anulado
    // por:, el dia: ".
    return (razon.isEmpty() ? QStringLiteral("Sin explicación del usuario") : razon) +
           QStringLiteral(". Anulado por:") + nombre + QStringLiteral(", el dia: ") + fecha;
}

QString Tfdm::nombre_campo(const QString &name)
{
    // With the company connection closed, or with no NOMBRES_CAMPOS row, the technical name is
    // returned unchanged.
    if (!m_kontavo.isOpen())
        return name;
    const db::Value d = m_kontavo.scalar(QStringLiteral("select DESCRIPCION from NOMBRES_CAMPOS where NOMBRE = :N"),
                                         {{QStringLiteral("N"), name}});
    return db::isNull(d) ? name : d.toString();
}

} // namespace kontavo
