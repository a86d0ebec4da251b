// The coffee trader's articles: green coffee by grade on 143505, its roasted and ground
// presentations on 143510, each with the unit it is counted in. The generated year's lines on
// those accounts name them in turn, so the stored balances by article hold a real year.
#include "admin/generatedbook.h"
#include "admin/installer.h"
#include "app/db/connection.h"

namespace kontavo::admin {

namespace {

struct Articulo
{
    const char *codigo, *descripcion, *unidad;
    bool verde; // green coffee (raw material) or a finished presentation
};

const Articulo kArticulos[] = {
    {"CV-EXC", "Café verde excelso grano supremo", "KG", true},
    {"CV-EXE", "Café verde excelso europa", "KG", true},
    {"CV-UGQ", "Café verde UGQ (usual good quality)", "KG", true},
    {"CV-PAS", "Café verde pasilla para consumo interno", "KG", true},
    {"CV-ESP", "Café verde especial de origen Huila", "SACO70", true},
    {"CV-CAS", "Café verde caracol seleccionado", "KG", true},
    {"CT-G500", "Café tostado en grano bolsa 500 g", "BOLSA", false},
    {"CT-G2500", "Café tostado en grano bolsa 2,5 kg", "BOLSA", false},
    {"CM-M250", "Café tostado y molido medio 250 g", "BOLSA", false},
    {"CM-M500", "Café tostado y molido medio 500 g", "BOLSA", false},
    {"CM-O454", "Café tostado y molido oscuro 454 g", "BOLSA", false},
    {"CM-CAP12", "Café molido en cápsulas caja x 12", "CAJA", false},
};

} // namespace

void addDemoArticulos(Installer &installer, const QString &code)
{
    auto db = installer.openCompany(code);
    for (const Articulo &a : kArticulos)
        db->exec(QStringLiteral("update or insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ARTI_DESVAR, "
                                "ARTI_TIPO, ARTI_EXIST, TAIV_COD, ARTI_USUARIO) "
                                "values (:C, :D, :U, 'S', 'A', 'B', 0, 'ADMIN') matching (ARTI_COD)"),
                 {{QStringLiteral("C"), QString::fromLatin1(a.codigo)},
                  {QStringLiteral("D"), QString::fromUtf8(a.descripcion)},
                  {QStringLiteral("U"), QString::fromLatin1(a.unidad)}});
}

void planDemoArticulos(BookPlan &plan)
{
    for (const Articulo &a : kArticulos)
        (a.verde ? plan.inventoryArticles : plan.finishedArticles) << QString::fromLatin1(a.codigo);
}

} // namespace kontavo::admin
