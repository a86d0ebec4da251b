// The demo company's voucher types with their prefixes, and the document types of the family's
// modules with their general prefixes.
#include "admin/installer.h"
#include "app/db/connection.h"

namespace kontavo::admin {

namespace {

// One voucher prefix under a voucher type; each one becomes a PREFIJOS_CONTA row.
struct DemoPrefix
{
    const char *prefix;
    // Starting number as text, written to PREF_NUMERO.
    const char *running;
    // Stored as 'S' or 'N' in PRCO_AUTO.
    bool automatic;
    // Stored as 'S' or 'N' in PRCO_ACTIVO; prefix CH of RC is the only inactive one.
    bool active;
};

// One voucher type with all its prefixes, inserted type first and then its prefixes.
struct DemoType
{
    const char *code;
    const char *name;
    // Stored as 'S' or 'N' in TICO_FORMATO.
    bool ownFormat; // printed with a format of its own
    std::initializer_list<DemoPrefix> prefixes;
};

// A coffee trader: cash receipts at the head office and at the Chinchiná warehouse (closed
// last year), payments printed on cheque paper, sales invoices numbered by the invoicing
// module, and the vouchers the processes write.
const DemoType kTypes[] = {
    {"RC", "RECIBOS DE CAJA", false, {{"01", "000001", false, true}, {"CH", "000158", false, false}}},
    {"CE", "COMPROBANTES DE EGRESO", true, {{"01", "000001", false, true}}},
    {"NC", "NOTAS DE CONTABILIDAD", false, {{"01", "000001", false, true}}},
    {"FV", "FACTURAS DE VENTA", false, {{"FE", "000001", true, true}, {"01", "000001", false, true}}},
    {"FC", "FACTURAS DE COMPRA", false, {{"01", "000001", false, true}}},
    {"AJ", "AJUSTES CONTABLES", false, {{"01", "000001", false, true}}},
    {"DP", "DEPRECIACIONES", false, {{"01", "000001", true, true}}},
    {"CI", "CIERRE DEL EJERCICIO", false, {{"01", "000001", true, true}}},
    {"SI", "SALDOS INICIALES", false, {{"01", "000001", false, true}}},
};

// One document type of the sibling modules, keyed by the numeric code that their tables store in
// TIDO_COD.
struct DemoDocument
{
    int code;
    const char *shortName;
    const char *longName;
};

// The documents of the modules that share the company database, by the codes their tables use.
const DemoDocument kDocuments[] = {
    {11, "ENT", "ENTRADAS DE INVENTARIO"},
    {12, "SAL", "SALIDAS DE INVENTARIO"},
    {13, "TRA", "TRASLADOS DE INVENTARIO"},
    {14, "AJI", "AJUSTES DE INVENTARIO"},
    {21, "FCO", "FACTURAS DE COMPRA"},
    {23, "OCO", "ÓRDENES DE COMPRA"},
    {24, "DCO", "DEVOLUCIONES EN COMPRAS"},
    {31, "FAC", "FACTURAS DE VENTA"},
    {32, "REM", "REMISIONES DE VENTA"},
    {33, "DVE", "DEVOLUCIONES EN VENTAS"},
    {34, "PED", "PEDIDOS DE CLIENTES"},
    {35, "COT", "COTIZACIONES"},
    {41, "NDC", "NOTAS DÉBITO A CLIENTES"},
    {42, "NCC", "NOTAS CRÉDITO A CLIENTES"},
    {43, "APC", "APLICACIÓN DE PAGOS DE CLIENTES"},
    {45, "ANC", "ANTICIPOS DE CLIENTES"},
    {50, "FPR", "FACTURAS DE PROVEEDORES"},
    {51, "NDP", "NOTAS DÉBITO DE PROVEEDORES"},
    {52, "NCP", "NOTAS CRÉDITO DE PROVEEDORES"},
    {53, "APP", "APLICACIÓN DE PAGOS A PROVEEDORES"},
    {55, "ANP", "ANTICIPOS A PROVEEDORES"},
    {61, "RCA", "RECIBOS DE CAJA"},
    {62, "EGR", "COMPROBANTES DE EGRESO"},
    {66, "TRC", "TRASLADOS DE CAJA"},
    {71, "CON", "CONSIGNACIONES"},
    {74, "NDB", "NOTAS DÉBITO BANCARIAS"},
    {75, "NCB", "NOTAS CRÉDITO BANCARIAS"},
    {76, "TRB", "TRASLADOS ENTRE BANCOS"},
    {77, "DCH", "DEVOLUCIÓN DE CHEQUES"},
    {92, "NOM", "NÓMINA"},
    {99, "LIQ", "LIQUIDACIÓN DE CONTRATOS"},
};

} // namespace

// Voucher types and their prefixes come first, each type immediately before its own prefixes. Then
// each document type is inserted with one general prefix.
void addDemoNumeracion(Installer &installer, const QString &code)
{
    auto db = installer.openCompany(code);
    for (const DemoType &t : kTypes) {
        // The boolean flags are converted to the 'S' and 'N' letters that the tables use.
        db->exec(QStringLiteral(
                     "insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM, TICO_FORMATO) values (:C, :N, :F)"),
                 {{QStringLiteral("C"), QString::fromLatin1(t.code)},
                  {QStringLiteral("N"), QString::fromUtf8(t.name)},
                  {QStringLiteral("F"), t.ownFormat ? QStringLiteral("S") : QStringLiteral("N")}});
        for (const DemoPrefix &p : t.prefixes) {
            // Every prefix is recorded with the user ADMIN.
            db->exec(
                QStringLiteral("insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PRCO_AUTO, PREF_NUMERO, "
                               "PRCO_USUARIO, PRCO_ACTIVO) values (:C, :P, :A, :N, 'ADMIN', :V)"),
                {{QStringLiteral("C"), QString::fromLatin1(t.code)},
                 {QStringLiteral("P"), QString::fromLatin1(p.prefix)},
                 {QStringLiteral("A"), p.automatic ? QStringLiteral("S") : QStringLiteral("N")},
                 {QStringLiteral("N"), QString::fromLatin1(p.running)},
                 {QStringLiteral("V"), p.active ? QStringLiteral("S") : QStringLiteral("N")}});
        }
    }
    for (const DemoDocument &d : kDocuments) {
        const QVariantHash values{{QStringLiteral("C"), d.code},
                                  {QStringLiteral("S"), QString::fromLatin1(d.shortName)},
                                  {QStringLiteral("L"), QString::fromUtf8(d.longName)}};
        // Names go through fromUtf8 because several contain accented letters.
        db->exec(
            QStringLiteral(
                "insert into TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO) values (:C, :S, :L)"),
            values);
        // Invoices of sales and of suppliers run to eight digits.
        const bool eight = d.code == 31 || d.code == 50;
        // Each document type gets prefix '0000', not automatic, VAT not included and active. This
        // is the prefix the payroll scheme in demo_interfaz names. The starting number is
        // "00000001" for codes 31 and 50 and "000001" for the rest.
        db->exec(
            QStringLiteral("insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_AUTO, PREF_ACTUAL, PREF_IVAINC, "
                           "PREF_ACTIVO) values (:C, '0000', 'N', :N, 'N', 'S')"),
            {{QStringLiteral("C"), d.code},
             {QStringLiteral("N"), eight ? QStringLiteral("00000001") : QStringLiteral("000001")}});
    }
}

} // namespace kontavo::admin
