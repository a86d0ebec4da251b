/*
 * Keeps one TERCEROS row in two hashes: m_originales as read (empty for a new row) and m_valores
 * as edited. nuevo() or cargar() must run first, since they set m_cargado, without which grabar()
 * refuses. asigne() applies the per-column rules through cambie(), which signals only real
 * changes. grabar() recomposes a natural person's name, runs primeraFalla() and then guarde(),
 * which writes the changed columns and the customer and supplier rows in one transaction, then
 * rereads the stored row as the new baseline. The TERCEROS configuration is read once, at
 * construction.
 */
#include "catalog/terceros/tercero.h"

#include "app/db/connection.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "app/session/dm.h"
#include "app/session/dmter.h"
#include "catalog/terceros/columnas.h"

#include <QRegularExpression>

namespace kontavo::catalog {

namespace {

// Also used by nuevo() only for the field list it returns, which gives m_columnas.
const QString kSelect = QStringLiteral("select * from TERCEROS where TERC_NIT = :NIT");

bool vacio(const db::Value &v)
{
    // Null, or a string of spaces only, counts as empty; cambios() uses this to pick the columns a
    // new row sends.
    return db::isNull(v) || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

} // namespace

FichaTercero::FichaTercero(Tfdm &dm, Tfdmter &ter, Modo modo, QObject *parent)
    : QObject(parent), m_dm(dm), m_ter(ter), m_modo(modo)
{
    leaConfiguracion();
}

void FichaTercero::leaConfiguracion()
{
    auto terceros = [this](const char *property) {
        return m_dm.configuracion(Tfdm::kModule, QStringLiteral("TERCEROS"), QString::fromLatin1(property))
            .trimmed();
    };
    // The settings are compared exactly. Any value other than "NO" keeps the DV editable and lets
    // the NIT take letters, and only "SI" makes the contact data required.
    m_dvModificable = terceros("PERMITIR MODIFICAR DIGITO DE VERIFICACION DEL NIT") != QStringLiteral("NO");
    m_soloDigitos = terceros("PERMITIR LETRAS Y CARACTERES ADICIONALES EN NIT") == QStringLiteral("NO");
    m_contacto =
        terceros("DATOS DE DIRECCION, CIUDAD, PAIS, TELEFONO Y MAIL OBLIGATORIOS") == QStringLiteral("SI");
    m_ciudadSugerida = terceros("CODIGO DE CIUDAD A SUGERIR");
    m_grupoProveedores = terceros("CODIGO DE GRUPO PROVEEDORES");
}

QString FichaTercero::texto(const QString &campo) const
{
    const db::Value v = valor(campo);
    // Null becomes an empty string, so callers can trim or compare without checking.
    return db::isNull(v) ? QString() : v.toString();
}

void FichaTercero::nuevo()
{
    m_valores.clear();
    m_originales.clear();
    m_cargado = false;
    try {
        // Columns are fetched once per ficha and kept for later new rows.
        if (m_columnas.isEmpty()) {
            const db::QueryResult r = m_dm.kontavo().select(kSelect, {{QStringLiteral("NIT"), QString()}});
            for (const db::FieldInfo &f : r.fields)
                m_columnas << f.name;
        }
    } catch (const db::DbError &e) {
        // On a database error the row stays unloaded, so a later grabar() returns false.
        m_dm.ManejarError(nullptr, e);
        return;
    }
    // Defaults are inserted directly, not through cambie, so no signal is sent; being non-empty,
    // they are still part of what a new row inserts.
    for (db::Column flag : {col::TERC_CLIE, col::TERC_PROV, col::TERC_EMPL, col::TERC_CONDUCTOR,
                            col::TERC_EXENTO, col::TERC_SIMPLIFICA})
        m_valores.insert(flag, QStringLiteral("N"));
    // "J" is the value esPersonaJuridica() tests for.
    m_valores.insert(col::TERC_TIPOID, QStringLiteral("J"));
    m_valores.insert(col::TERC_ESTADO, QStringLiteral("S"));
    m_valores.insert(col::PAIS_ID, QStringLiteral("169"));
    m_cargado = true;
    // Goes through asigne so the suggested city's name is looked up into TERC_CIU.
    if (!m_ciudadSugerida.isEmpty())
        asigne(col::CIUD_COD, m_ciudadSugerida);
}

bool FichaTercero::cargar(const QString &nit)
{
    m_valores.clear();
    m_originales.clear();
    m_cargado = false;
    const QString n = nit.trimmed();
    db::QueryResult r;
    // A blank or over-wide NIT skips the query, leaves r empty, and ends at the same not-found
    // message.
    if (!n.isEmpty() && n.size() <= Tfdmter::kNitWidth) {
        try {
            r = m_dm.kontavo().select(kSelect, {{QStringLiteral("NIT"), n}});
        } catch (const db::DbError &e) {
            m_dm.ManejarError(nullptr, e);
            return false;
        }
    }
    if (r.rows.isEmpty()) {
        m_dm.prompter().error(QStringLiteral("No se encontró el NIT seleccionado."));
        return false;
    }
    // The column list is replaced from this result, and the originals take the first row.
    m_columnas.clear();
    for (int c = 0; c < r.fields.size(); ++c) {
        m_columnas << r.fields[c].name;
        m_originales.insert(r.fields[c].name, r.rows[0][c]);
    }
    m_valores = m_originales;
    m_cargado = true;
    // Whoever edits the row is recorded with it.
    m_valores.insert(col::TERC_USUARIO, m_dm.usuario);
    return true;
}

void FichaTercero::cambie(const QString &campo, const db::Value &valor)
{
    // An equal value neither stores nor signals, so rules that rewrite a column with its current
    // value stay quiet.
    if (db::sameValue(m_valores.value(campo), valor))
        return;
    m_valores.insert(campo, valor);
    emit valorCambiado(campo);
}

void FichaTercero::asigne(const QString &campo, const db::Value &valor)
{
    // The key of a stored third party never changes.
    if (campo == col::TERC_NIT && m_modo == Modo::Modificar)
        return;
    cambie(campo, valor);
    if (campo == col::TERC_NIT) {
        const QString nit = texto(col::TERC_NIT).trimmed();
        if (nit.isEmpty())
            return;
        // A duplicate is reported and blanked through cambie, so the form sees the NIT cleared.
        if (m_ter.existe_nit(nit)) {
            m_dm.prompter().error(QStringLiteral("El Nit ya está Registrado."));
            cambie(col::TERC_NIT, QString());
            return;
        }
        if (m_soloDigitos) {
            // A negative result means no DV, and the DV column is then cleared.
            const int digit = Tfdmter::dv(nit);
            cambie(col::TERC_DV, digit < 0 ? QString() : QString::number(digit));
        }
    } else if (campo == col::CIUD_COD) {
        const QString code = texto(campo).trimmed();
        QString name;
        // Codes that are blank or longer than 5 characters skip the lookup. After a lookup error
        // the name is still written, empty. Either way the stored name is cut to 40 characters.
        if (!code.isEmpty() && code.size() <= 5) {
            try {
                name = m_dm.kontavo()
                           .scalar(QStringLiteral("select CIUD_NOM from CIUDADES where CIUD_COD = :C"),
                                   {{QStringLiteral("C"), code}})
                           .toString();
            } catch (const db::DbError &e) {
                m_dm.ENoManejada(e);
            }
        }
        cambie(col::TERC_CIU, name.left(40));
    } else if (campo == col::TERC_TIPOID && esPersonaJuridica()) {
        for (db::Column part :
             {col::TERC_APELLIDO1, col::TERC_APELLIDO2, col::TERC_NOMBRE1, col::TERC_NOMBRE2})
            cambie(part, QString());
    }
}

QStringList FichaTercero::cambios() const
{
    QStringList out;
    for (const QString &c : m_columnas) {
        const db::Value v = m_valores.value(c);
        // Only names in m_columnas are considered, so a key in m_valores that is not a table
        // column is never sent. For a new row, right after nuevo(), this gives the six flags,
        // TIPOID, ESTADO and PAIS_ID plus whatever was typed.
        if (m_originales.isEmpty() ? !vacio(v) : !db::sameValue(v, m_originales.value(c)))
            out << c;
    }
    return out;
}

bool FichaTercero::modificado() const
{
    QStringList c = cambios();
    c.removeAll(col::TERC_USUARIO);
    // For a new row, the defaults alone do not count: it is modified once the NIT or the name
    // holds text. An existing row counts any change except the user column.
    return m_modo == Modo::Nuevo
               ? !texto(col::TERC_NIT).trimmed().isEmpty() || !texto(col::TERC_NOM).isEmpty()
               : !c.isEmpty();
}

// True when at least one row of the table has the code.
bool FichaTercero::existeEn(const QString &tabla, const QString &columna, const QString &codigo) const
{
    // Table and column come from this file, never from the user.
    return m_dm.kontavo()
               .scalar(QStringLiteral("select count(*) from %1 where %2 = :C").arg(tabla, columna),
                       {{QStringLiteral("C"), codigo}})
               .toInt() > 0;
}

// Checks run in the order the user is told: NIT, then the checks for a new row only, type, name,
// the required contact fields, city and country; the first failure's message is returned.
QString FichaTercero::primeraFalla() const
{
    const QString nit = texto(col::TERC_NIT).trimmed();
    if (nit.isEmpty())
        return QStringLiteral("Falta ingresar el NIT o identificación del tercero.");
    if (m_modo == Modo::Nuevo) {
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,15}$"));
        // The pattern allows 1 to 15 digits, matching kDigitosNit, which the message quotes.
        if (m_soloDigitos && !digits.match(nit).hasMatch())
            return QStringLiteral("El NIT solo admite dígitos, hasta %1.").arg(kDigitosNit);
        // The width check also applies when letters are allowed.
        if (nit.size() > Tfdmter::kNitWidth)
            return QStringLiteral("El NIT admite hasta %1 caracteres.").arg(Tfdmter::kNitWidth);
        // Checked again at save, besides in asigne, so a NIT registered after it was typed is
        // refused.
        if (m_ter.existe_nit(nit))
            return QStringLiteral("El Nit ya está Registrado.");
    }
    if (texto(col::TERC_TIPOID).trimmed().isEmpty())
        return QStringLiteral("Falta ingresar el tipo de documento.");
    if (texto(col::TERC_NOM).trimmed().isEmpty())
        return QStringLiteral("Falta ingresar el nombre del tercero.");
    if (m_contacto) {
        const std::pair<db::Column, const char *> required[] = {
            {col::TERC_DIR, "Falta ingresar la dirección del tercero."},
            {col::TERC_TEL, "Falta ingresar el teléfono del tercero."},
            {col::TERC_EMAIL, "Falta ingresar el correo electrónico del tercero."},
            {col::CIUD_COD, "Falta ingresar la ciudad del tercero."},
            {col::PAIS_ID, "Falta ingresar el país del tercero."}};
        for (const auto &[field, message] : required)
            if (texto(field).trimmed().isEmpty())
                return QString::fromUtf8(message);
    }
    const QString city = texto(col::CIUD_COD).trimmed();
    // A code longer than 5 characters is rejected without querying; countries are limited to 3.
    if (!city.isEmpty() && (city.size() > 5 || !existeEn(QStringLiteral("CIUDADES"), col::CIUD_COD, city)))
        return QStringLiteral("La ciudad %1 no está registrada.").arg(city);
    const QString country = texto(col::PAIS_ID).trimmed();
    if (!country.isEmpty() &&
        (country.size() > 3 || !existeEn(QStringLiteral("PAISES"), col::PAIS_ID, country)))
        return QStringLiteral("El país %1 no está registrado.").arg(country);
    return QString();
}

bool FichaTercero::grabar()
{
    // An unloaded row is refused without a message.
    if (!m_cargado)
        return false;
    // Recomposed before the checks so the name check sees the composed name; it goes through
    // cambie, so it stays on screen even if the save is refused.
    if (!esPersonaJuridica())
        cambie(col::TERC_NOM, Tfdmter::compone_nombre(texto(col::TERC_APELLIDO1), texto(col::TERC_APELLIDO2),
                                                      texto(col::TERC_NOMBRE1), texto(col::TERC_NOMBRE2)));
    // The checks query the database, so their DbError is reported the same way as one from
    // guarde().
    try {
        const QString falla = primeraFalla();
        if (!falla.isEmpty()) {
            m_dm.prompter().error(falla);
            return false;
        }
        guarde();
    } catch (const db::DbError &e) {
        m_dm.ManejarError(nullptr, e);
        return false;
    }
    return true;
}

void FichaTercero::guarde()
{
    db::Connection &con = m_dm.kontavo();
    const QString nit = texto(col::TERC_NIT).trimmed();
    // The trimmed NIT is stored back so the insert, the module rows and the reread all use the
    // same key.
    m_valores.insert(col::TERC_NIT, nit);
    const QStringList changed = cambios();
    // Column names come from the table itself; values are bound.
    db::Transaction tr(con);
    // A new row inserts every changed column as a named parameter: changed = [TERC_NIT, TERC_NOM]
    // gives "insert into TERCEROS (TERC_NIT, TERC_NOM) values (:TERC_NIT, :TERC_NOM)".
    if (m_modo == Modo::Nuevo) {
        QStringList params;
        for (const QString &c : changed)
            params << u':' + c;
        db::Statement insert(con,
                             QStringLiteral("insert into TERCEROS (%1) values (%2)")
                                 .arg(changed.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
        for (const QString &c : changed)
            insert.bind(c, m_valores.value(c));
        insert.execute(tr);
    } else if (!changed.isEmpty()) {
        QStringList sets;
        for (const QString &c : changed)
            sets << c + QStringLiteral(" = :") + c;
        db::Statement update(con, QStringLiteral("update TERCEROS set %1 where TERC_NIT = :CLAVE_NIT")
                                      .arg(sets.join(QStringLiteral(", "))));
        for (const QString &c : changed)
            update.bind(c, m_valores.value(c));
        // Matched on the NIT as read. When no row is affected an error is thrown before commit,
        // and grabar() reports it.
        update.bind(QStringLiteral("CLAVE_NIT"), m_originales.value(col::TERC_NIT));
        if (update.execute(tr) == 0)
            throw db::DbError(QStringLiteral("Registro no encontrado o modificado por otro usuario."));
    }
    // The business modules' rows are made the first time the flag is saved ticked, never twice.
    const QVariantHash byNit{{QStringLiteral("NIT"), nit}};
    // Runs the count query and inserts only when it finds nothing, all within tr.
    auto once = [&](const QString &exists, const QString &insert, const QVariantHash &params) {
        db::Statement check(con, exists);
        check.bindAll(byNit);
        check.open(tr);
        db::Row row;
        const bool found = check.fetch(row) && row.value(0).toInt() > 0;
        check.closeCursor();
        if (found)
            return;
        db::Statement add(con, insert);
        add.bindAll(params);
        add.execute(tr);
    };
    // The customer row uses the NIT as its code too, so the check matches either column.
    if (texto(col::TERC_CLIE) == QStringLiteral("S"))
        once(
            QStringLiteral("select count(*) from CLIENTES where TERC_NIT = :NIT or CLIE_COD = :NIT"),
            QStringLiteral("insert into clientes (TERC_NIT, CLIE_COD, CLIE_ESTADO) VALUES (:NIT, :NIT, 'A')"),
            byNit);
    // The supplier row takes the configured supplier group.
    if (texto(col::TERC_PROV) == QStringLiteral("S"))
        once(
            QStringLiteral("select count(*) from PROVEEDORES where TERC_NIT = :NIT"),
            QStringLiteral(
                "insert into proveedores (TERC_NIT, GRPR_COD, PROV_SIMPLIFICADO) VALUES (:NIT, :GRUPO, 'N')"),
            {{QStringLiteral("NIT"), nit}, {QStringLiteral("GRUPO"), m_grupoProveedores}});
    // Committed only after the row and both module rows are written; an exception earlier skips
    // the commit.
    tr.commit();
    // What is stored now is what a further save compares with (the database may have set the
    // name or the city's).
    const db::QueryResult r = con.select(kSelect, {{QStringLiteral("NIT"), nit}});
    if (!r.rows.isEmpty()) {
        m_originales.clear();
        for (int c = 0; c < r.fields.size(); ++c)
            m_originales.insert(r.fields[c].name, r.rows[0][c]);
        // With originals now filled, cambios() compares by value from here on, so an unchanged
        // second save sends nothing.
        m_valores = m_originales;
    }
}

QString FichaTercero::ultimaModificacion() const
{
    try {
        // Only the newest entry, by highest AUDI_ID, is taken.
        const db::QueryResult r = m_dm.kontavo().select(
            QStringLiteral("select first 1 AUDI_FECHA, AUDI_HORA, AUDI_USUARIO from AUDITORIA "
                           "where TIDO_COD = 102 and AUDI_COD = :NIT order by AUDI_ID desc"),
            {{QStringLiteral("NIT"), texto(col::TERC_NIT).trimmed()}});
        if (r.rows.isEmpty())
            return QString();
        const db::Row &row = r.rows[0];
        // Date as yyyy/MM/dd, the first 8 characters of the time, then the user, separated by two
        // spaces.
        return row[0].toDate().toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral("  ") +
               row[1].toString().left(8) + QStringLiteral("  ") + row[2].toString();
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
        return QString();
    }
}

} // namespace kontavo::catalog
