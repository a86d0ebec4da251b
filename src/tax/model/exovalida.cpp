/*
 * Checks the rows of one exogenous-information format before its XML is written, and returns each
 * problem found as an error or a warning. The person rules and the location rules run only when
 * the format has an attribute read from MEMG_NIT or MEMG_DIRECCION. The per-attribute rules run
 * for every row. Each problem records the row index and its NIT, so the caller can point back to
 * the record.
 */
#include "tax/model/exovalida.h"

#include "app/session/dmter.h"
#include "tax/model/exoxml.h"

#include <QSet>

namespace kontavo::tax {

namespace {

// A negative column index or a null cell gives an empty text. A rule on a column the query lacks
// therefore fires as if the value were missing.
QString texto(const db::Row &r, int col)
{
    return col < 0 || db::isNull(r[col]) ? QString() : r[col].toString().trimmed();
}

} // namespace

QVector<ProblemaExogena> valide_registros(const FormatoXml &f, const db::QueryResult &datos)
{
    QVector<ProblemaExogena> out;
    // Each column is looked up once by name; a column the query lacks gives -1.
    const auto col = [&](const char *n) { return datos.column(QString::fromLatin1(n)); };
    const int cNit = col("MEMG_NIT"), cTipo = col("MEMG_TIPODOC"), cDv = col("MEMG_DV"),
              cCpt = col("MEMG_CONCEPTO");
    const int cApl1 = col("MEMG_APELLIDO1"), cNom1 = col("MEMG_NOMBRE1"), cRaz = col("MEMG_RAZONSOCIAL");
    const int cPais = col("MEMG_PAIS"), cDpto = col("MEMG_DEPARTAMENTO"), cMun = col("MEMG_MUNICIPIO");
    const int cDir = col("MEMG_DIRECCION");
    // A format with no attribute from these columns skips the person or the location rules.
    bool conPersona = false, conUbicacion = false;
    for (const AtributoXml &a : f.atributos) {
        conPersona = conPersona || a.columna == QLatin1String("MEMG_NIT");
        conUbicacion = conUbicacion || a.columna == QLatin1String("MEMG_DIRECCION");
    }
    QSet<QString> vistos;
    for (int i = 0; i < datos.rows.size(); ++i) {
        const db::Row &r = datos.rows[i];
        const QString nit = texto(r, cNit);
        // Captures the row index and NIT of the current row. Passing false as the third argument
        // makes the problem a warning.
        const auto mal = [&](const QString &campo, const QString &problema, bool error = true) {
            out += {i, nit, campo, problema, error};
        };
        if (conPersona) {
            const QString tipo = texto(r, cTipo);
            if (nit.isEmpty())
                mal(QStringLiteral("NIT"), QStringLiteral("Falta el número de identificación."));
            if (tipo.isEmpty() || tipo.toInt() <= 0)
                mal(QStringLiteral("Tipo doc."),
                    QStringLiteral("Falta el código DIAN del tipo de documento."));
            // The check digit is verified only for type 31 when a NIT is present. A NIT for which
            // Tfdmter::dv returns kNoCheckDigit is reported as well. Otherwise the DV cell must
            // equal the digit as decimal text.
            if (tipo.toInt() == 31 && !nit.isEmpty()) {
                const int dv = Tfdmter::dv(nit);
                if (dv == Tfdmter::kNoCheckDigit || texto(r, cDv) != QString::number(dv))
                    mal(QStringLiteral("DV"),
                        QStringLiteral("El dígito de verificación no corresponde al NIT."));
            }
            // A first surname or a first name marks a natural person, who then needs both. Any
            // other row needs a business name.
            const bool persona = !texto(r, cApl1).isEmpty() || !texto(r, cNom1).isEmpty();
            if (persona && (texto(r, cApl1).isEmpty() || texto(r, cNom1).isEmpty()))
                mal(QStringLiteral("Nombre"),
                    QStringLiteral("Una persona natural requiere primer apellido y primer nombre."));
            if (!persona && texto(r, cRaz).isEmpty())
                mal(QStringLiteral("Razón social"), QStringLiteral("Falta la razón social o el nombre."));
            // Concept "5001", type "13" and NIT "900" give the key "5001|13|900". The first row
            // with a key passes and every later one is flagged.
            const QString llave = texto(r, cCpt) + u'|' + tipo + u'|' + nit;
            if (vistos.contains(llave))
                mal(QStringLiteral("NIT"), QStringLiteral("Registro repetido para el concepto, tipo y NIT."));
            vistos.insert(llave);
        }
        if (conUbicacion) {
            if (texto(r, cPais) == QLatin1String("169") &&
                (texto(r, cDpto).isEmpty() || texto(r, cMun).isEmpty()))
                mal(QStringLiteral("Municipio"),
                    QStringLiteral("Un tercero nacional requiere departamento y municipio."));
            // A missing address is only a warning.
            if (texto(r, cDir).isEmpty())
                mal(QStringLiteral("Dirección"), QStringLiteral("Falta la dirección."), false);
        }
        // Fixed attributes carry a literal, so they are skipped. Amounts and rates are checked
        // only for sign. Text is checked for length, when a.largo is positive, and for characters
        // XML can carry.
        for (const AtributoXml &a : f.atributos) {
            const int c = datos.column(a.columna);
            if (c < 0 || a.clase == Clase::Fijo)
                continue;
            if (a.clase == Clase::Pesos || a.clase == Clase::Tasa) {
                if (!db::isNull(r[c]) && r[c].value<Money>().isNegative())
                    mal(a.nombre, QStringLiteral("Valor negativo."));
                continue;
            }
            const QString v = texto(r, c);
            if (a.largo > 0 && v.size() > a.largo)
                mal(a.nombre, QStringLiteral("Texto de más de %1 caracteres.").arg(a.largo));
            if (!admite_xml(v))
                mal(a.nombre, QStringLiteral("Tiene caracteres que el XML no admite."));
        }
    }
    return out;
}

} // namespace kontavo::tax
