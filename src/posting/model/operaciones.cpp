/*
 * Holds the one table that ties each posted document type to its data module, operation name,
 * statutory and NIIF procedures and scheme table, and provides two linear lookups into it. The
 * table is a function-local static built on first call, so the references and row pointers handed
 * out stay valid for the rest of the program. operacion_de_tipo serves the unposted-documents
 * list, which knows only the type code. operacion_de_modulo serves ModuloContable, which knows
 * only its module and method name.
 */
#include "posting/model/operaciones.h"

namespace kontavo::posting {

const QVector<Operacion> &operaciones()
{
    // Scheme table names shared by the rows of each module; payroll's is written in its row.
    static const char *const inv = "INTERFAZ_INVENTARIO";
    static const char *const cmp = "INTERFAZ_COMPRAS";
    static const char *const ven = "INTERFAZ_VENTAS";
    static const char *const car = "INTERFAZ_CARTERA";
    static const char *const cxp = "INTERFAZ_CXPAGAR";
    static const char *const cja = "INTERFAZ_CAJA";
    static const char *const bnc = "INTERFAZ_BANCOS";
    // Field order: type, module, operation, statutory procedure, NIIF procedure after posting,
    // NIIF procedure for the list, scheme table, column prefix. Operation names must equal the
    // method names in modulos.h letter for letter. Types 31 and 33 have no NIIF procedure after
    // posting but do have one for the list. Payroll has neither, so it is never posted to NIIF.
    static const QVector<Operacion> table{
        {11, "TfdmInv", "contabilice_entrada", "contabil_entrada", "contabil_entrada_niif", "contabil_entrada_niif", inv, "ININ"},
        {12, "TfdmInv", "contabilice_salida", "contabil_salida", "contabil_salida_niif", "contabil_salida_niif", inv, "ININ"},
        {13, "TfdmInv", "contabilice_traslado", "contabil_traslamercancia", "contabil_trasmerc_niif", "contabil_trasmerc_niif", inv, "ININ"},
        {14, "TfdmInv", "contabilice_ajuste", "contabil_ajuste", "contabil_ajuste_niif", "contabil_ajuste_niif", inv, "ININ"},
        {15, "TfdmInv", "contabilice_ensamble", "contabil_ensamble", "contabil_ensamble_niif", "contabil_ensamble_niif", inv, "ININ"},
        {16, "TfdmInv", "contabilice_desensamble", "contabil_desensamble", "contabil_desensamble_niif", "contabil_desensamble_niif", inv, "ININ"},
        {20, "TfdmInv", "contabilice_produccionEnt", "contabil_produccion_ent", "contabil_prodent_niif", "contabil_prodent_niif", inv, "ININ"},
        {28, "TfdmInv", "contabilice_produccionSal", "contabil_produccion_sal", "contabil_prodsal_niif", "contabil_prodsal_niif", inv, "ININ"},
        {29, "TfdmInv", "contabilice_produccionDev", "contabil_produccion_dev", "contabil_proddev_niif", "contabil_proddev_niif", inv, "ININ"},
        {21, "Tfdmcmp", "contabilice_facturac", "contabil_factcomp", "contabil_factcomp_niif", "contabil_factcomp_niif", cmp, "INCO"},
        {22, "Tfdmcmp", "contabilice_remiprov", "contabil_remiprov", "contabil_remiprov_niif", "contabil_remiprov_niif", cmp, "INCO"},
        {24, "Tfdmcmp", "contabilice_devolucionc", "contabil_devolcomp", "contabil_devolcomp_niif", "contabil_devolcomp_niif", cmp, "INCO"},
        {31, "Tfdmfact", "contabilice_factura", "contabil_factura", nullptr, "contabil_factura_niif", ven, "INVE"},
        {32, "Tfdmfact", "contabilice_remiclie", "contabil_remiclie", "contabil_remiclie_niif", "contabil_remiclie_niif", ven, "INVE"},
        {33, "Tfdmfact", "contabilice_devolucion", "contabil_devolcli", nullptr, "contabil_devolcli_niif", ven, "INVE"},
        {41, "Tfdmcar", "contabilice_notadb", "contabil_notadbcl", "contabil_notadbcl_niif", "contabil_notadbcl_niif", car, "INCA"},
        {42, "Tfdmcar", "contabilice_notacr", "contabil_notacrcl", "contabil_notacrcl_niif", "contabil_notacrcl_niif", car, "INCA"},
        {43, "Tfdmcar", "contabilice_aplica", "contabil_aplicacl", "contabil_aplicacl_niif", "contabil_aplicacl_niif", car, "INCA"},
        {51, "Tfdmcxp", "contabilice_notadb", "contabil_notadbpr", "contabil_notadbpr_niif", "contabil_notadbpr_niif", cxp, "INCP"},
        {52, "Tfdmcxp", "contabilice_notacr", "contabil_notacrpr", "contabil_notacrpr_niif", "contabil_notacrpr_niif", cxp, "INCP"},
        {53, "Tfdmcxp", "contabilice_aplicapr", "contabil_aplicapr", "contabil_aplicapr_niif", "contabil_aplicapr_niif", cxp, "INCP"},
        {61, "Tfdmcja", "contabilice_recibo", "contabil_recicaja", "contabil_recicaja_niif", "contabil_recicaja_niif", cja, "INCJ"},
        {62, "Tfdmcja", "contabilice_egreso", "contabil_egreso", "contabil_egreso_niif", "contabil_egreso_niif", cja, "INCJ"},
        {64, "Tfdmcja", "contabilice_consignatj", "contabil_consignatar", "contabil_consignatar_niif", "contabil_consignatar_niif", cja, "INCJ"},
        {66, "Tfdmcja", "contabilice_trascaja", "contabil_traslacaja", "contabil_traslacaja_niif", "contabil_traslacaja_niif", cja, "INCJ"},
        {71, "Tfdmbnc", "contabilice_consigna", "CONTABIL_CONSIGNA", "contabil_consigna_niif", "contabil_consigna_niif", bnc, "INBA"},
        {74, "Tfdmbnc", "contabilice_notadebito", "CONTABIL_NOTADBBC", "contabil_notadbbc_niif", "contabil_notadbbc_niif", bnc, "INBA"},
        {75, "Tfdmbnc", "contabilice_notacredito", "CONTABIL_NOTACRBC", "contabil_notacrbc_niif", "contabil_notacrbc_niif", bnc, "INBA"},
        {76, "Tfdmbnc", "contabilice_traslacuenta", "CONTABIL_TRASCUENTA", "contabil_trascuenta_niif", "contabil_trascuenta_niif", bnc, "INBA"},
        {77, "Tfdmbnc", "contabilice_devolcheq", "CONTABIL_DEVOLCHEQ", "contabil_devolcheq_niif", "contabil_devolcheq_niif", bnc, "INBA"},
        {kNomina, "Tfdmnomina", "contabilice_nomina", "CONTABIL_NOMINA", nullptr, nullptr, "INTERFAZ_NOMINA", "INNO"},
    };
    // Returned by reference; callers keep pointers into this vector.
    return table;
}

const Operacion *operacion_de_tipo(int tipo)
{
    // First match wins; every type code in the table appears once, so it is also the only match.
    for (const Operacion &o : operaciones()) {
        if (o.tipo == tipo)
            return &o;
    }
    // Null for a type not in the table, e.g. 65; callers then treat the document as not posted.
    return nullptr;
}

const Operacion *operacion_de_modulo(const QString &modulo, const QString &operacion)
{
    for (const Operacion &o : operaciones()) {
        // Both keys are needed because Tfdmcar and Tfdmcxp share operation names such as
        // contabilice_notadb; the comparison is case-sensitive.
        if (modulo == QLatin1String(o.modulo) && operacion == QLatin1String(o.operacion))
            return &o;
    }
    // Null makes ModuloContable::contabilice return 0 without touching the database.
    return nullptr;
}

} // namespace kontavo::posting
