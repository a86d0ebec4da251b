/*
 * Builds once the table of XML formats the writer knows. Each entry holds a format code, a
 * two-digit version, the record's element name, its attributes in output order and the column
 * summed into the total. txt, pesos and fijo make single attributes; cpt, persona, ubicacion, pais
 * and pagos1001 make shared groups, which construya joins per format. formatosXml keeps the result
 * in a function-local static, and busque_formato finds an entry by code and normalised version.
 */
#include "tax/model/exoformatos.h"

namespace kontavo::tax {

namespace {

using C = Condicion;
using K = Clase;

// A text attribute read from a column, written under its condition and limited to `largo`
// characters.
AtributoXml txt(const char *n, const char *col, Condicion c, int largo)
{
    return {QString::fromLatin1(n), QString::fromLatin1(col), c, K::Texto, largo};
}
// A money attribute is always written and has length 0, because it holds no text.
AtributoXml pesos(const char *n, const char *col)
{
    return {QString::fromLatin1(n), QString::fromLatin1(col), C::Siempre, K::Pesos, 0};
}
// The literal travels in the column field, so the writer prints it as it is.
AtributoXml fijo(const char *n, const char *valor)
{
    return {QString::fromLatin1(n), QString::fromLatin1(valor), C::Siempre, K::Fijo, 0};
}

using Lista = QVector<AtributoXml>;

FormatoXml fmt(int codigo, const char *version, const char *elemento, const Lista &atributos,
               const QString &total)
{
    return {codigo, QString::fromLatin1(version), QString::fromLatin1(elemento), atributos, total};
}

// The concept group that opens most formats.
const Lista cpt = {txt("cpt", "MEMG_CONCEPTO", C::Siempre, 4)};

// Who the record is about: document type, number, names or company name.
Lista persona(const char *nid, bool conDv, bool nombresCortos)
{
    // Document type and number, with the number's attribute name chosen by the caller.
    Lista l = {txt("tdoc", "MEMG_TIPODOC", C::Siempre, 2), txt(nid, "MEMG_NIT", C::Siempre, 20)};
    // The check digit is written only when the value is a single digit.
    if (conDv)
        l += txt("dv", "MEMG_DV", C::Digito, 1);
    // The three arrays run in parallel: index i pairs a long name, a short name and one column.
    const char *n[] = {"apl1", "apl2", "nom1", "nom2"};
    const char *c[] = {"pap", "sap", "pno", "ono"};
    const char *cols[] = {"MEMG_APELLIDO1", "MEMG_APELLIDO2", "MEMG_NOMBRE1", "MEMG_NOMBRE2"};
    for (int i = 0; i < 4; ++i)
        l += txt(nombresCortos ? c[i] : n[i], cols[i], C::NoVacio, 60);
    // The company name comes last and is written only when first surname and first name are both
    // empty.
    l += txt("raz", "MEMG_RAZONSOCIAL", C::SinNombre, 450);
    return l;
}

// Address and department, then either a single "mcpo" or a "mun" written only for Colombia,
// followed by "pais".
Lista ubicacion(bool mcpo)
{
    Lista l = {txt("dir", "MEMG_DIRECCION", C::Siempre, 200),
               txt("dpto", "MEMG_DEPARTAMENTO", C::Siempre, 2)};
    // The "mcpo" variant has no country attribute.
    if (mcpo)
        return l + Lista{txt("mcpo", "MEMG_MUNICIPIO", C::Siempre, 3)};
    return l + Lista{txt("mun", "MEMG_MUNICIPIO", C::Colombia, 3), txt("pais", "MEMG_PAIS", C::Siempre, 3)};
}

const Lista pais = {txt("pais", "MEMG_PAIS", C::Siempre, 3)};

// Versions 08 and 10 get eight amounts; 09 adds "simp" after "comun" and "rcree", "rasumc" after
// "ndom", eleven in all.
Lista pagos1001(bool v9)
{
    Lista l = {pesos("pago", "MEMG_PAGO"),        pesos("pnded", "MEMG_PAGOND"),
               pesos("ided", "MEMG_IVA"),         pesos("inded", "MEMG_IVAND"),
               pesos("retp", "MEMG_RETENCION"),   pesos("reta", "MEMG_RETEASUM"),
               pesos("comun", "MEMG_RETIVACOMUN")};
    if (v9)
        l += pesos("simp", "MEMG_RETIVASIMP");
    l += pesos("ndom", "MEMG_RETIVAND");
    if (v9)
        l += Lista{pesos("rcree", "MEMG_RETCREE"), pesos("rasumc", "MEMG_RASUMC")};
    return l;
}

QVector<FormatoXml> construya()
{
    const QString pago = QStringLiteral("MEMG_PAGO");
    const QString ret = QStringLiteral("MEMG_RETENCION");
    QVector<FormatoXml> t;
    // Format 1001 in three versions; only 09 carries the check digit and the extra amounts.
    for (const char *v : {"08", "09", "10"}) {
        const bool v9 = QLatin1String(v) == QLatin1String("09");
        t += fmt(1001, v, "pagos", cpt + persona("nid", v9, false) + ubicacion(false) + pagos1001(v9), pago);
    }
    t += fmt(1002, "08", "rets",
             cpt + persona("nid", false, false) + ubicacion(false) +
                 Lista{pesos("vabo", "MEMG_PAGO"), pesos("vret", "MEMG_RETENCION")},
             ret);
    t += fmt(1003, "07", "rets",
             cpt + persona("nid", false, false) + ubicacion(true) +
                 Lista{pesos("valor", "MEMG_PAGO"), pesos("ret", "MEMG_RETENCION")},
             ret);
    t += fmt(1004, "07", "descuentos",
             cpt + Lista{pesos("vpag", "MEMG_PAGO"), pesos("vdes", "MEMG_RETENCION")}, pago);
    t += fmt(1005, "07", "impventas",
             persona("nid", false, false) +
                 Lista{pesos("vimp", "MEMG_PAGO"), pesos("ivade", "MEMG_RETENCION")},
             pago);
    t += fmt(1006, "07", "impoventas",
             persona("nid", false, false) + Lista{pesos("imp", "MEMG_PAGO"), pesos("iva", "MEMG_RETENCION")},
             pago);
    // Version 08 of 1006 adds "icon" from MEMG_PAGOND to the two amounts of 07.
    t += fmt(1006, "08", "impoventas",
             persona("nid", false, false) + Lista{pesos("imp", "MEMG_PAGO"), pesos("iva", "MEMG_RETENCION"),
                                                  pesos("icon", "MEMG_PAGOND")},
             pago);
    // Version 08 of 1007 writes five fixed "0" attributes between the income and "dev".
    t += fmt(1007, "08", "ingresos",
             cpt + persona("nid", false, false) + pais +
                 Lista{pesos("ipro", "MEMG_PAGO"), fijo("icon", "0"), fijo("iman", "0"), fijo("iexp", "0"),
                       fijo("ifid", "0"), fijo("iter", "0"), pesos("dev", "MEMG_RETENCION")},
             pago);
    t += fmt(1007, "09", "ingresos",
             cpt + persona("nid", false, false) + pais +
                 Lista{pesos("ibru", "MEMG_PAGO"), pesos("dred", "MEMG_RETENCION")},
             pago);
    t += fmt(1008, "07", "saldoscc",
             cpt + persona("nid", false, false) + ubicacion(false) + Lista{pesos("sal", "MEMG_PAGO")}, pago);
    t += fmt(1009, "07", "saldoscp",
             cpt + persona("nid", false, false) + ubicacion(false) + Lista{pesos("sal", "MEMG_PAGO")}, pago);
    // "vpar" reads MEMG_RETENCION as a rate with its decimals while "val" is whole pesos, and the
    // header total sums MEMG_RETENCION.
    t += fmt(1010, "08", "socios",
             persona("nid", false, false) + ubicacion(false) +
                 Lista{pesos("val", "MEMG_PAGO"), {QStringLiteral("vpar"), ret, C::Siempre, K::Tasa, 0}},
             ret);
    t += fmt(1011, "06", "decl", cpt + Lista{pesos("sal", "MEMG_PAGO")}, pago);
    t += fmt(1012, "07", "dectri",
             cpt + persona("nid", false, false) + pais + Lista{pesos("val", "MEMG_PAGO")}, pago);
    // Format 2275 uses the short name attributes and "nit" for the number, plus a 200-character
    // text attribute from MEMG_EMAIL.
    t += fmt(2275, "01", "ingresos",
             cpt + persona("nit", false, true) + ubicacion(false) +
                 Lista{txt("emial", "MEMG_EMAIL", C::Siempre, 200), pesos("vrenta", "MEMG_PAGO")},
             pago);
    // Format 2276 opens with the fixed "entinfo" and a beneficiary block of its own, then the
    // usual person and location.
    Lista rentas = {fijo("entinfo", "1"),
                    txt("tdocb", "MEMG_TIPODOC", C::Siempre, 2),
                    txt("nitb", "MEMG_NIT", C::Siempre, 20),
                    txt("pap", "MEMG_APELLIDO1", C::NoVacio, 60),
                    txt("sap", "MEMG_APELLIDO2", C::NoVacio, 60),
                    txt("pno", "MEMG_NOMBRE1", C::NoVacio, 60),
                    txt("ono", "MEMG_NOMBRE2", C::NoVacio, 60)};
    rentas += persona("nid", false, false) + ubicacion(false);
    // Each pair is an attribute name and a column suffix: {"pasa", "PAGO"} writes "pasa" from
    // MEMG_PAGO.
    const char *montos[][2] = {
        {"pasa", "PAGO"},           {"paho", "IVAND"},         {"pase", "PRESTA"},     {"paco", "RASUMC"},
        {"papre", "RETEASUM"},      {"pavia", "VIATICOS"},     {"paga", "IVA"},        {"potro", "RETENCION"},
        {"cein", "PAGOND"},         {"apos", "RETIVACOMUN"},   {"apof", "RETIVASIMP"}, {"apov", "RETIVAND"},
        {"apafc", "APORTEAFC"},     {"apavc", "APORTEAVC"},    {"vare", "RETCREE"},    {"pabo", "BONOS"},
        {"pagamuvt", "ALIMENMY41"}, {"pagahuvt", "ALIMENMN41"}};
    for (const auto &m : montos)
        rentas += AtributoXml{QString::fromLatin1(m[0]), QStringLiteral("MEMG_") + QString::fromLatin1(m[1]),
                              C::Siempre, K::Pesos, 0};
    t += fmt(2276, "03", "rentra", rentas, pago);
    return t;
}

} // namespace

const QVector<FormatoXml> &formatosXml()
{
    // The table is built on the first call and never changes, so pointers from busque_formato stay
    // valid for the program's life.
    static const QVector<FormatoXml> tabla = construya();
    return tabla;
}

QString versionDosDigitos(const QString &version)
{
    // "9" and " 09 " both give "09"; a longer version such as "100" is kept whole and so matches
    // no entry.
    return version.trimmed().rightJustified(2, u'0');
}

int codigoFormato(int medmFormato)
{
    // The first four characters of the decimal text, so 10019 gives 1001; a code with fewer than
    // four digits stays whole.
    return QString::number(medmFormato).left(4).toInt();
}

const FormatoXml *busque_formato(int codigo, const QString &version)
{
    // A linear search returning the first entry whose code and version both match.
    const QString v = versionDosDigitos(version);
    for (const FormatoXml &f : formatosXml())
        if (f.codigo == codigo && f.version == v)
            return &f;
    return nullptr;
}

} // namespace kontavo::tax
