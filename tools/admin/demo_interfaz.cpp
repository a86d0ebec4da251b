// The demo company's other modules, as posting sees them: schemes on the demo chart for every
// module, November's documents already posted (through the posting procedures and the voucher
// generation) and December's waiting in "Documentos sin contabilizar": sales with a cash sale and
// a return, purchases, receipts, payments, a bank deposit, an inventory entry by article and the
// payroll; a prefix with two schemes, a document without scheme and one whose scheme names an
// account the chart lacks.
#include "admin/installer.h"
#include "app/core/money.h"
#include "app/db/connection.h"
#include "app/db/procedures.h"
#include "posting/model/modulos.h"

#include <QDate>

namespace kontavo::admin {

namespace {

// One scheme row for one of the module tables, plus its posting lines; tabla and p build the
// insert, so every column is named p followed by a suffix such as _ID or _NOMBRE.
struct Esquema
{
    const char *tabla, *p; // scheme table and its column prefix
    // Ids restart at 1 in each table, so a scheme's lines in INTERFAZ_LINEAS are keyed by table
    // and id together, never by id alone.
    int id;
    const char *nombre;
    // Document type code stored in TIDO_COD; esquemaDe matches it against Documento::tipo.
    int tipo;
    // Document prefix stored in PREF_PRE; together with tipo it picks the scheme, so the two
    // type-31 schemes with prefix FE resolve to the first one, id 1.
    const char *prefijo;
    const char *tico, *prco; // voucher type and prefix produced
    // Each text must hold exactly three fields separated by single spaces: the value to take, the
    // account, and D or C. The loader reads f[0], f[1] and f[2] with no check.
    std::initializer_list<const char *> lineas; // "AMOUNT account side"
    // Zero leaves the bank column out of the insert; any other value is written to CUBA_COD. Only
    // the deposit scheme sets it, to 1.
    int banco = 0;
};

// Sales post the total to customers, the net to income and the VAT; purchases the net to stock
// and the VAT against the supplier less the withholding; cash and banks move the total; payroll
// is paid from the bank on the day.
const Esquema kEsquemas[] = {
    {"INTERFAZ_VENTAS", "INVE", 1, "Ventas nacionales", 31, "FE", "FV", "FE",
     {"TOTAL 130505 D", "SUBTOTAL 413522 C", "IVA 240805 C"}},
    {"INTERFAZ_VENTAS", "INVE", 2, "Ventas a zona franca", 31, "FE", "FV", "FE",
     {"TOTAL 130505 D", "SUBTOTAL 413522 C"}},
    {"INTERFAZ_VENTAS", "INVE", 3, "Ventas de contado", 31, "CO", "FV", "01",
     {"TOTAL 110505 D", "SUBTOTAL 413522 C", "IVA 240805 C"}},
    {"INTERFAZ_VENTAS", "INVE", 4, "Devoluciones en ventas", 33, "DV", "NC", "01",
     {"SUBTOTAL 417505 D", "IVA 240805 D", "TOTAL 130505 C"}},
    {"INTERFAZ_COMPRAS", "INCO", 1, "Compras de café", 21, "FC", "FC", "01",
     {"SUBTOTAL 143505 D", "IVA 240810 D", "RETENCION 236540 C", "TOTAL 220505 C"}},
    {"INTERFAZ_CAJA", "INCJ", 1, "Recibos de cartera", 61, "RC", "RC", "01", {"TOTAL 110505 D", "TOTAL 130505 C"}},
    {"INTERFAZ_CAJA", "INCJ", 2, "Pagos a proveedores", 62, "CE", "CE", "01",
     {"TOTAL 220505 D", "TOTAL 11100501 C"}},
    {"INTERFAZ_BANCOS", "INBA", 1, "Consignaciones Bancolombia", 71, "CB", "NC", "01",
     {"TOTAL 11100501 D", "TOTAL 110505 C"}, 1},
    {"INTERFAZ_INVENTARIO", "ININ", 1, "Entradas de almacén", 11, "EA", "NC", "01",
     {"COSTO 143505 D", "TOTAL 220505 C"}},
    {"INTERFAZ_NOMINA", "INNO", 1, "Nómina mensual", 92, "0000", "NC", "01",
     {"SUBTOTAL 510506 D", "RETENCION 236705 C", "TOTAL 11100501 C"}},
    // A supplier's debit note whose scheme names an account the chart does not have.
    {"INTERFAZ_CXPAGAR", "INCP", 1, "Notas débito de proveedores", 51, "ND", "NC", "01",
     {"TOTAL 220505 D", "TOTAL 425095 C"}},
};

// One source document, inserted twice: once dated in November and once in December.
struct Documento
{
    // The type chooses the third party, the posting procedure and the scheme, and turns on the
    // special cases for inventory (11), deposits (71) and payroll (92).
    int tipo;
    // The prefix and number columns differ by table: deposits use PRBA_PREF, and payroll stores a
    // year and a period in NOMI_ANO and NOMI_PERIODO.
    const char *tabla, *p, *prefCol, *numCol;
    // For payroll this is the year "2024", written to NOMI_ANO, so it matches no scheme prefix.
    const char *prefijo;
    // December adds 50 to this number; payroll ignores it and uses the month instead.
    int numero;
    // The same day is used in both months, so it must exist in November; every day here is 30 or
    // less.
    int dia;
    const char *concepto;
    // Whole amounts passed to Money::fromInteger; the stored total is subtotal plus iva minus
    // retencion.
    qint64 subtotal, iva, retencion;
};

// Type 42 has no scheme and no procedure, and type 51 has a scheme but no procedure. Both
// therefore stay pending in November as well as December.
const Documento kDocumentos[] = {
    {31, "FACTURAS", "FACT", "PREF_PRE", "FACT_NUMERO", "FE", 1201, 3, "Café excelso a Tostadora del Valle", 18500000, 3515000, 0},
    {31, "FACTURAS", "FACT", "PREF_PRE", "FACT_NUMERO", "FE", 1202, 10, "Café tostado a Almacenes La 14", 7200000, 1368000, 0},
    {31, "FACTURAS", "FACT", "PREF_PRE", "FACT_NUMERO", "CO", 3301, 12, "Venta de contado en bodega", 850000, 161500, 0},
    {33, "DEVOLUCIONES_VENTAS", "DEVT", "PREF_PRE", "DEVT_NUMERO", "DV", 41, 14, "Devolución de sacos averiados", 600000, 114000, 0},
    {21, "FACTURAS_COMPRA", "FACO", "PREF_PRE", "FACO_NUMERO", "FC", 877, 5, "Café pergamino de la cooperativa", 42000000, 0, 1050000},
    {61, "RECIBOS_CAJA", "RECA", "PREF_PRE", "RECA_NUMERO", "RC", 2210, 16, "Abono de Tostadora del Valle", 10000000, 0, 0},
    {62, "EGRESOS", "EGRE", "PREF_PRE", "EGRE_NUMERO", "CE", 1504, 18, "Pago a la cooperativa", 2000000, 0, 0},
    {71, "CONSIGNA", "CONS", "PRBA_PREF", "CONS_NUMERO", "CB", 305, 19, "Consignación del efectivo de la semana", 9000000, 0, 0},
    {11, "ENTRADAS", "ENTR", "PREF_PRE", "ENTR_NUMERO", "EA", 98, 6, "Entrada de café verde y tostado", 0, 0, 0},
    {92, "NOMINA", "NOMI", "NOMI_ANO", "NOMI_PERIODO", "2024", 12, 30, "Nómina del mes", 4800000, 0, 240000},
    {42, "NOTAS_CREDITO_CLIENTES", "NCCL", "PREF_PRE", "NCCL_NUMERO", "NC", 12, 20, "Descuento por pronto pago", 300000, 0, 0},
    {51, "NOTAS_DEBITO_PROVEEDOR", "NDPR", "PREF_PRE", "NDPR_NUMERO", "ND", 7, 21, "Faltante en el despacho", 450000, 0, 0},
};

// The NIIF twin of each posting procedure the November documents use.
QString procedimiento(int tipo, bool niif)
{
    // A type without a case returns an empty string, which the caller reads as "leave this
    // document unposted".
    switch (tipo) {
    case 31: return niif ? QStringLiteral("CONTABIL_FACTURA_NIIF") : QStringLiteral("CONTABIL_FACTURA");
    case 33: return niif ? QStringLiteral("CONTABIL_DEVOLCLI_NIIF") : QStringLiteral("CONTABIL_DEVOLCLI");
    case 21: return niif ? QStringLiteral("CONTABIL_FACTCOMP_NIIF") : QStringLiteral("CONTABIL_FACTCOMP");
    case 61: return niif ? QStringLiteral("CONTABIL_RECICAJA_NIIF") : QStringLiteral("CONTABIL_RECICAJA");
    case 62: return niif ? QStringLiteral("CONTABIL_EGRESO_NIIF") : QStringLiteral("CONTABIL_EGRESO");
    case 71: return niif ? QStringLiteral("CONTABIL_CONSIGNA_NIIF") : QStringLiteral("CONTABIL_CONSIGNA");
    case 11: return niif ? QStringLiteral("CONTABIL_ENTRADA_NIIF") : QStringLiteral("CONTABIL_ENTRADA");
    // Payroll has only the local-book procedure, and the caller never asks for its NIIF twin.
    case 92: return niif ? QString() : QStringLiteral("CONTABIL_NOMINA");
    default: return QString();
    }
}

// The scheme November's documents were posted with: the first of their type and prefix.
int esquemaDe(const Documento &d)
{
    // The scheme table is searched in declaration order, so the first match wins when a type and
    // prefix appear twice.
    for (const Esquema &e : kEsquemas) {
        if (e.tipo == d.tipo && QLatin1String(e.prefijo) == QLatin1String(d.prefijo))
            return e.id;
    }
    // Zero when nothing matches. For payroll the year prefix never matches the scheme's "0000",
    // but the payroll call takes no scheme.
    return 0;
}

} // namespace

// The order matters. The accounts are created before the NIIF copy, the schemes and lines before
// any posting procedure receives a scheme id, and November's posting runs inside the same loop
// that inserts each document.
void addDemoInterfaz(Installer &installer, const QString &code)
{
    auto db = installer.openCompany(code);
    // One procedure object is reused for both accounts; only the CUENTA parameter changes between
    // the two runs.
    db::StoredProcedure create(*db, QStringLiteral("CREE_CUENTA_PUC"));
    for (const char *c : {"289595", "240810"}) {
        create.setParam(QStringLiteral("CUENTA"), QString::fromLatin1(c));
        create.execute();
    }
    // Runs after both creations so the copy sees the new accounts.
    db::StoredProcedure(*db, QStringLiteral("COPIA_CUENTAS_NIIF")).execute();
    for (const Esquema &e : kEsquemas) {
        const QString t = QString::fromLatin1(e.tabla), p = QString::fromLatin1(e.p);
        // For the bank scheme, both the column list and the values list gain CUBA_COD and :B. The
        // two hashes below differ only by the B entry.
        const bool banco = e.banco != 0;
        db->exec(QStringLiteral("insert into %1 (%2_ID, %2_NOMBRE, TIDO_COD, PREF_PRE, TICO_COD, PRCO_PREF%3) "
                                "values (:ID, :N, :T, :P, :TC, :PC%4)")
                     .arg(t, p, banco ? QStringLiteral(", CUBA_COD") : QString(),
                          banco ? QStringLiteral(", :B") : QString()),
                 banco ? QVariantHash{{QStringLiteral("ID"), e.id}, {QStringLiteral("N"), QString::fromUtf8(e.nombre)},
                                      {QStringLiteral("T"), e.tipo}, {QStringLiteral("P"), QString::fromLatin1(e.prefijo)},
                                      {QStringLiteral("TC"), QString::fromLatin1(e.tico)},
                                      {QStringLiteral("PC"), QString::fromLatin1(e.prco)}, {QStringLiteral("B"), e.banco}}
                       : QVariantHash{{QStringLiteral("ID"), e.id}, {QStringLiteral("N"), QString::fromUtf8(e.nombre)},
                                      {QStringLiteral("T"), e.tipo}, {QStringLiteral("P"), QString::fromLatin1(e.prefijo)},
                                      {QStringLiteral("TC"), QString::fromLatin1(e.tico)},
                                      {QStringLiteral("PC"), QString::fromLatin1(e.prco)}});
        // Line numbers restart at 1 for each scheme and follow the order of lineas.
        int item = 0;
        for (const char *l : e.lineas) {
            // The account in f[1] is bound to both CUEN_COD and INLI_CUENNIIF, so both books post
            // to the same code.
            const QStringList f = QString::fromLatin1(l).split(u' ');
            db->exec(QStringLiteral("insert into INTERFAZ_LINEAS (INLI_TABLA, INLI_INTERFAZ, INLI_ITEM, INLI_VALOR, "
                                    "CUEN_COD, INLI_CUENNIIF, INLI_NATURALEZA) values (:T, :ID, :I, :V, :C, :C, :L)"),
                     {{QStringLiteral("T"), t}, {QStringLiteral("ID"), e.id}, {QStringLiteral("I"), ++item},
                      {QStringLiteral("V"), f[0]}, {QStringLiteral("C"), f[1]}, {QStringLiteral("L"), f[2]}});
        }
    }
    // Prefix CO is flagged 'S' in AUTO_CONTADO and FE 'N'; CO is the prefix of the cash sale and
    // its scheme.
    db->exec(QStringLiteral("insert into AUTORIZACIONES (PREF_PRE, AUTO_CONTADO) values ('CO', 'S')"));
    db->exec(QStringLiteral("insert into AUTORIZACIONES (PREF_PRE, AUTO_CONTADO) values ('FE', 'N')"));

    // The same documents in November (posted) and December (waiting); the customer and the
    // supplier are the first ones of the register.
    const QString cliente = db->scalar(QStringLiteral("select min(TERC_NIT) from CLIENTES")).toString();
    // Both lookups need the third-party register loaded beforehand; with empty CLIENTES or
    // PROVEEDORES tables the min is null.
    const QString proveedor = db->scalar(QStringLiteral("select min(TERC_NIT) from PROVEEDORES")).toString();
    // One counter runs across both months and every table: November gets ids 1 to 12 and December
    // 13 to 24. The article rows and the posting procedures refer to documents by this id.
    qint64 id = 0;
    for (int mes : {11, 12}) {
        for (const Documento &d : kDocumentos) {
            ++id;
            const QString t = QString::fromLatin1(d.tabla), p = QString::fromLatin1(d.p);
            const Money sub = Money::fromInteger(d.subtotal), iva = Money::fromInteger(d.iva),
                        ret = Money::fromInteger(d.retencion);
            // A deposit is written with bank 1, the same bank its scheme names.
            const bool banco = d.tipo == 71;
            // Payroll numbers are the two-digit month, "11" or "12". Other documents use the base
            // number plus 50 for December, padded to eight digits; for example 1201 gives
            // "00001201" in November and "00001251" in December.
            const QString numero = d.tipo == 92 ? QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))
                                                : QStringLiteral("%1").arg(d.numero + (mes - 11) * 50, 8, 10, QLatin1Char('0'));
            // Worked totals: invoice 1201 is 18500000 + 3515000 = 22015000, the purchase is
            // 42000000 − 1050000 = 40950000, and payroll is 4800000 − 240000 = 4560000.
            Money total = sub + iva - ret;
            // The inventory entry has zero amounts in the table. Its total is the sum of the two
            // article costs inserted below, 22500000 + 9000000.
            if (d.tipo == 11)
                total = Money::fromInteger(31500000);
            db->exec(QStringLiteral("insert into %1 (%2_ID, %3, %4, %2_FECHA, TERC_NIT, %2_CONCEPTO, %2_SUBTOTAL, "
                                    "%2_IVA, %2_RETENCION, %2_TOTAL%5) values (:ID, :PR, :NU, :F, :NIT, :C, :S, :I, :R, "
                                    ":T%6)")
                         .arg(t, p, QString::fromLatin1(d.prefCol), QString::fromLatin1(d.numCol),
                              banco ? QStringLiteral(", CUBA_COD") : QString(), banco ? QStringLiteral(", 1") : QString()),
                     {{QStringLiteral("ID"), id},
                      {QStringLiteral("PR"), QString::fromLatin1(d.prefijo)},
                      {QStringLiteral("NU"), numero},
                      {QStringLiteral("F"), QDate(2024, mes, d.dia)},
                      {QStringLiteral("NIT"), d.tipo == 21 || d.tipo == 62 || d.tipo == 51 || d.tipo == 11 ? proveedor : cliente},
                      {QStringLiteral("C"), QString::fromUtf8(d.concepto)},
                      {QStringLiteral("S"), QVariant::fromValue(sub)},
                      {QStringLiteral("I"), QVariant::fromValue(iva)},
                      {QStringLiteral("R"), QVariant::fromValue(ret)},
                      {QStringLiteral("T"), QVariant::fromValue(total)}});
            // Each inventory document gets two article lines, numbered 1 and 2, keyed by type 11
            // and the document id.
            if (d.tipo == 11) {
                // By article: green coffee and roasted coffee.
                db->exec(QStringLiteral("insert into ARTICULOS_DOCUMENTO (TIDO_COD, ARDO_IDDOC, ARDO_ITEM, ARTI_COD, "
                                        "ARDO_COSTO) values (11, :ID, 1, 'CAF-VERDE', 22500000)"),
                         {{QStringLiteral("ID"), id}});
                db->exec(QStringLiteral("insert into ARTICULOS_DOCUMENTO (TIDO_COD, ARDO_IDDOC, ARDO_ITEM, ARTI_COD, "
                                        "ARDO_COSTO) values (11, :ID, 2, 'CAF-TOSTADO', 9000000)"),
                         {{QStringLiteral("ID"), id}});
            }
            // November is on the books: its records posted to both books and its vouchers generated.
            const QString proc = procedimiento(d.tipo, false);
            // December's documents, and types without a procedure, are left unposted here.
            if (mes != 11 || proc.isEmpty())
                continue;
            // For payroll this is 0, and the payroll branch does not use it.
            const int esquema = esquemaDe(d);
            qint64 idcnt = 0;
            // The payroll procedure takes only the document id and returns its IDCNT in column 1.
            // The others take the id and the scheme and return it in column 2. If no row comes
            // back, the value reads as 0.
            if (d.tipo == 92) {
                idcnt = posting::ejecute_procedimiento(*db, proc, {id}).rows.value(0).value(1).toLongLong();
            } else {
                idcnt = posting::ejecute_procedimiento(*db, proc, {id, esquema}).rows.value(0).value(2).toLongLong();
                // The NIIF twin receives the IDCNT from the first call; its own result is not
                // read.
                posting::ejecute_procedimiento(*db, procedimiento(d.tipo, true), {id, esquema, idcnt});
            }
            db::StoredProcedure genere(*db, QStringLiteral("CONTABILIZA_PENDIENTE"));
            // An IDCNT of zero means the procedure returned no record. The install stops with
            // AdminError, naming the document id and type, and any documents already posted
            // remain.
            if (idcnt == 0)
                throw AdminError(QStringLiteral("El documento %1 de tipo %2 no se pudo contabilizar.").arg(id).arg(d.tipo));
            // Generates the vouchers for the record just posted, under the user ADMIN.
            genere.setParam(QStringLiteral("IDCNT"), idcnt);
            genere.setParam(QStringLiteral("USUARIO"), QStringLiteral("ADMIN"));
            genere.execute();
        }
    }
}

} // namespace kontavo::admin
