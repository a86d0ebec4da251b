// The demo company's recurring vouchers: templates for the office rent with its withholding, the
// month's bank charges and a NIIF-only impairment adjustment; the categories its lines carry;
// and the automatic entry of the payroll provisions (severance, its interest, service bonus and
// holidays), computed from the salaries of the month, ready to run for December.
#include "admin/installer.h"
#include "app/core/money.h"
#include "app/db/connection.h"
#include "app/db/procedures.h"

namespace kontavo::admin {

namespace {

// Converts the tables' literals as UTF-8, which the accented names and concepts need.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Dereferences the parse result directly, so every text passed in must be a number Money::parse
// accepts, such as "3.5" or "-4500000". Percentages are stored as Money too.
QVariant money(const char *text)
{
    return QVariant::fromValue(*Money::parse(QString::fromLatin1(text)));
}

// A null or empty text becomes a null QVariant, so blank optional fields are stored as NULL rather
// than as empty strings.
QVariant text(const char *value)
{
    return value && *value ? QVariant(QString::fromUtf8(value)) : QVariant();
}

// One template line. The defaults let a line stop after the amounts, though every line below gives
// all ten fields.
struct Linea
{
    const char *cuenta, *debito, *credito, *base = "0", *porc = "0", *nit = "", *proyecto = "", *centro = "",
                                                *categoria = "", *concepto = "";
};

struct Plantilla
{
    const char *tipo, *prefijo, *concepto, *referencia;
    // Either set may be empty, which gives a template with lines in only one book: bank charges
    // have local lines only, and the impairment has NIIF lines only.
    std::initializer_list<Linea> dec, niif;
};

// A credit withholding carries its base as negative: the voucher's rule puts the amount on the
// credit side.
const Plantilla kPlantillas[] = {
    {"CE", "01", "Arriendo oficina principal", "ARR",
     {{"512010", "4500000", "0", "0", "0", "901245378", "ADMI", "01", "ARR", "Canon de arrendamiento"},
      {"236530", "0", "0", "-4500000", "3.5", "901245378", "", "", "ARR", "Retención en la fuente arriendo"},
      {"11100501", "0", "4342500", "0", "0", "", "", "", "ARR", "Pago arriendo"}},
     {{"512010", "4500000", "0", "0", "0", "901245378", "ADMI", "01", "ARR", "Canon de arrendamiento"},
      {"236530", "0", "0", "-4500000", "3.5", "901245378", "", "", "ARR", "Retención en la fuente arriendo"},
      {"11100501", "0", "4342500", "0", "0", "", "", "", "ARR", "Pago arriendo"}}},
    {"NC", "01", "Gastos bancarios del mes", "BANCO",
     {{"530505", "25000", "0", "0", "0", "890903938", "ADMI", "02", "BAN", "Cuota de manejo"},
      {"530515", "12500", "0", "0", "0", "890903938", "ADMI", "02", "BAN", "Comisiones"},
      {"11100501", "0", "37500", "0", "0", "", "", "", "BAN", "Débito automático"}},
     {}},
    {"NC", "01", "Ajuste NIIF deterioro de cartera", "NIIF",
     {},
     {{"519910", "850000", "0", "0", "0", "", "ADMI", "02", "NIF", "Deterioro de cartera"},
      {"139905", "0", "850000", "0", "0", "", "", "", "NIF", "Deterioro de cartera"}}},
};

// One line of a provision concept: the account to post, the base account, the base kind, the
// percentage, the "S"/"N" flag stored in COCU_DEBITO, and an optional project and centre.
struct LineaConcepto
{
    const char *cuenta, *base, *kind, *porc, *debito, *proyecto, *centro;
};

// cierre is the concept's closing account; an empty one is stored as NULL through text().
struct Concepto
{
    const char *codigo, *nombre, *cierre;
    std::initializer_list<LineaConcepto> lineas;
};

// Provisions over the salaries posted in the month (debits of 510506).
const Concepto kConceptos[] = {
    {"CESA", "Cesantías", "",
     {{"510530", "510506", "DEB", "8.33", "S", "ADMI", "03"}, {"261005", "510506", "DEB", "8.33", "N", "", ""}}},
    {"INTC", "Intereses sobre cesantías", "",
     {{"510533", "510506", "DEB", "1", "S", "ADMI", "03"}, {"261010", "510506", "DEB", "1", "N", "", ""}}},
    {"PRIM", "Prima de servicios", "",
     {{"510536", "510506", "DEB", "8.33", "S", "ADMI", "03"}, {"261020", "510506", "DEB", "8.33", "N", "", ""}}},
    {"VACA", "Vacaciones", "261015", {{"510539", "510506", "DEB", "4.17", "S", "ADMI", "03"}}},
};

} // namespace

// Steps run in order: create the missing accounts, set their flags, copy the chart, then
// categories, templates, provision concepts and finally the automatic entry that groups those
// concepts.
void addDemoPlantillas(Installer &installer, const QString &code)
{
    auto db = installer.openCompany(code);
    db::StoredProcedure create(*db, QStringLiteral("CREE_CUENTA_PUC"));
    for (const char *c : {"510530", "510533", "510536", "510539", "261005", "261010", "261015", "261020", "236530",
                          "530515", "519910", "139905"}) {
        // Accounts that already exist are skipped, so this step does not create an account twice.
        if (db->scalar(QStringLiteral("select count(*) from CUENTAS where CUEN_COD = :C"),
                       {{QStringLiteral("C"), QString::fromLatin1(c)}})
                .toInt() > 0)
            continue;
        create.setParam(QStringLiteral("CUENTA"), QString::fromLatin1(c));
        create.execute();
    }
    // Expenses by cost centre, as the rest of the chart; rent withheld at 3.5 %.
    db->exec(QStringLiteral("update CUENTAS set CUEN_CENTRO = 'S' where CUEN_COD in ('510530', '510533', '510536', "
                            "'510539', '530515', '519910')"));
    // The prefix '2610' covers the four provision liabilities, 261005 to 261020.
    db->exec(QStringLiteral("update CUENTAS set CUEN_TERCERO = 'N', CUEN_CENTRO = 'N' where CUEN_COD starting with '2610' "
                            "or CUEN_COD = '139905'"));
    // The 3.5 % rate matches the rent template's withholding line: 3.5 % of 4500000 is 157500, and
    // 4500000 − 157500 = 4342500, the amount paid from the bank.
    db->exec(QStringLiteral("update CUENTAS set CUEN_RETENCION = 'S', CUEN_BASEMIN = 0, CUEN_PORC = 3.5 "
                            "where CUEN_COD = '236530'"));
    // Runs after the updates, so the copy sees the flags just set.
    db::StoredProcedure(*db, QStringLiteral("COPIA_CUENTAS_NIIF")).execute();

    const struct
    {
        const char *codigo, *nombre;
    } categorias[] = {{"ARR", "Arrendamientos"}, {"BAN", "Gastos bancarios"}, {"NOM", "Nómina y prestaciones"},
                      {"NIF", "Ajustes NIIF"}};
    // The upsert matches on code, so a category that already exists keeps its code and only has
    // its name rewritten.
    for (const auto &c : categorias)
        db->exec(QStringLiteral("update or insert into CONCEPTO_CONTABLE (CONC_COD, CONC_NOMBRE) values (:C, :N) "
                                "matching (CONC_COD)"),
                 {{QStringLiteral("C"), QString::fromLatin1(c.codigo)}, {QStringLiteral("N"), u8(c.nombre)}});

    for (const Plantilla &p : kPlantillas) {
        // Each template takes its id from the PLANTILLA sequence; that id ties the header to its
        // lines in both detail tables.
        const qint64 id = db::nextId(*db, QStringLiteral("PLANTILLA"));
        db->exec(QStringLiteral("insert into PLANTILLA_ENCABEZADO (PLAN_ID, TICO_COD, PRCO_PREF, PLAN_CONCEPTO, "
                                "PLAN_REFER, PLAN_USUARIO) values (:I, :T, :P, :C, :R, 'ADMIN')"),
                 {{QStringLiteral("I"), id},
                  {QStringLiteral("T"), QString::fromLatin1(p.tipo)},
                  {QStringLiteral("P"), QString::fromLatin1(p.prefijo)},
                  {QStringLiteral("C"), u8(p.concepto)},
                  {QStringLiteral("R"), QString::fromLatin1(p.referencia)}});
        // Pass 0 writes dec to PLANTILLA_DETALLE and pass 1 writes niif to PLANTILLA_DETALLE_NIIF;
        // item numbering restarts for each book.
        for (int j = 0; j < 2; ++j) {
            int item = 0;
            for (const Linea &l : j == 0 ? p.dec : p.niif)
                db->exec(QStringLiteral("insert into %1 (PLAN_ID, PLDE_ITEM, CUEN_COD, PLDE_CONCEPTO, PLDE_DEBITOS, "
                                        "PLDE_CREDITOS, PLDE_BASE, PLDE_PORC, TERC_NIT, PROY_COD, CENT_COD, CONC_COD) "
                                        "values (:I, :K, :A, :C, :D, :H, :B, :P, :N, :Y, :E, :G)")
                             .arg(j == 0 ? QStringLiteral("PLANTILLA_DETALLE") : QStringLiteral("PLANTILLA_DETALLE_NIIF")),
                         {{QStringLiteral("I"), id},
                          {QStringLiteral("K"), ++item},
                          {QStringLiteral("A"), QString::fromLatin1(l.cuenta)},
                          {QStringLiteral("C"), text(l.concepto)},
                          {QStringLiteral("D"), money(l.debito)},
                          {QStringLiteral("H"), money(l.credito)},
                          {QStringLiteral("B"), money(l.base)},
                          {QStringLiteral("P"), money(l.porc)},
                          {QStringLiteral("N"), text(l.nit)},
                          {QStringLiteral("Y"), text(l.proyecto)},
                          {QStringLiteral("E"), text(l.centro)},
                          {QStringLiteral("G"), text(l.categoria)}});
        }
    }

    // Each concept is inserted before its account lines, which refer to it by code.
    for (const Concepto &c : kConceptos) {
        db->exec(QStringLiteral("insert into CONCEPTOS (CONC_COD, CONC_NOM, CONC_CTACIERRE, CONC_VENCE) "
                                "values (:C, :N, :K, 'N')"),
                 {{QStringLiteral("C"), QString::fromLatin1(c.codigo)},
                  {QStringLiteral("N"), u8(c.nombre)},
                  {QStringLiteral("K"), text(c.cierre)}});
        // Lines are numbered from 1 within each concept. Vacations has a single line, and its
        // counterpart account is carried as the closing account instead.
        int item = 0;
        for (const LineaConcepto &l : c.lineas)
            db->exec(QStringLiteral("insert into CONCEPTOS_CUENTAS (CONC_COD, COCU_ITEM, CUEN_COD, COCU_CUENTABASE, "
                                    "COCU_BASE, COCU_PORC, COCU_DEBITO, PROY_COD, CENT_COD) "
                                    "values (:C, :I, :A, :B, :K, :P, :D, :Y, :E)"),
                     {{QStringLiteral("C"), QString::fromLatin1(c.codigo)},
                      {QStringLiteral("I"), ++item},
                      {QStringLiteral("A"), QString::fromLatin1(l.cuenta)},
                      {QStringLiteral("B"), QString::fromLatin1(l.base)},
                      {QStringLiteral("K"), QString::fromLatin1(l.kind)},
                      {QStringLiteral("P"), money(l.porc)},
                      {QStringLiteral("D"), QString::fromLatin1(l.debito)},
                      {QStringLiteral("Y"), text(l.proyecto)},
                      {QStringLiteral("E"), text(l.centro)}});
    }
    // The entry posts with voucher type NC and prefix 01, both inserted by demo_numeracion.
    db->exec(u8("insert into REGISTRO_AUTOMATICO (REAU_COD, REAU_NOM, TICO_COD, PRCO_PREF) "
                "values ('PROV', 'Provisiones de nómina', 'NC', '01')"));
    // Items follow the order of kConceptos: CESA 1, INTC 2, PRIM 3, VACA 4.
    int item = 0;
    for (const Concepto &c : kConceptos)
        db->exec(QStringLiteral("insert into REGISTRO_CONCEPTOS (REAU_COD, RECO_ITEM, CONC_COD) values ('PROV', :I, :C)"),
                 {{QStringLiteral("I"), ++item}, {QStringLiteral("C"), QString::fromLatin1(c.codigo)}});
}

} // namespace kontavo::admin
