/*
 * Test support that builds on the voucher fixture to exercise posting. The company gets four extra
 * accounts, a NIIF start year and on-line posting of cash sales. A table maps each posted document
 * type to its table and its key columns. Each test first calls limpie to empty every posting,
 * scheme and document table, then adds documents with documento and posting schemes with interfaz.
 * It then builds list rows with fila, runs the posting window with ventana and reads back the
 * generated voucher with comprobanteDe.
 */
#pragma once

// The voucher fixture's company with the least of the other modules: documents of every posted
// type written straight into their tables, posting schemes on its chart, and a scripted posting
// window that saves the record as the window's F2 does.

#include "../vouchers/model/fixture.h"
#include "posting/model/contabilizacion.h"
#include "posting/model/sincontabilizar.h"

namespace kontavo::testing {

using posting::Contabilizacion;
using posting::documento_contabilizar;
using posting::Documento;
using posting::SinContabilizar;

// Where each posted type keeps its documents: table, column prefix, prefix and number columns.
struct TablaDocumento
{
    // Numeric document type; tablaDe matches on it and it selects the scheme in interfaz.
    int tipo;
    // Table name, column prefix used for the ID, FECHA, CONCEPTO and amount columns, then the
    // prefix and number column names; payroll keeps its year in NOMI_ANO and its period in
    // NOMI_PERIODO.
    const char *tabla, *p, *prefijo, *numero;
};

inline const QVector<TablaDocumento> &tablasDocumento()
{
    // Built once on the first call and shared afterwards; limpie also walks this list, so a type
    // added here is emptied between tests too.
    static const QVector<TablaDocumento> t{
        {11, "ENTRADAS", "ENTR", "PREF_PRE", "ENTR_NUMERO"},
        {12, "SALIDAS", "SALI", "PREF_PRE", "SALI_NUMERO"},
        {13, "TRASFERENCIAS", "TRAN", "PREF_PRE", "TRAN_NUMERO"},
        {14, "AJUSTES", "AJUS", "PREF_PRE", "AJUS_NUMERO"},
        {15, "ENSAMBLES", "ENSA", "PREF_PRE", "ENSA_NUMERO"},
        {16, "DESENSAMBLES", "DESE", "PREF_PRE", "DESE_NUMERO"},
        {20, "PRODUCCION_ENTRADA_ENC", "PRDE", "PRDE_PREF", "PRDE_NUMERO"},
        {28, "PRODUCCION_SALIDA_ENC", "PRSA", "PRSA_PREF", "PRSA_NUMERO"},
        {29, "PRODUCCION_DEVOLUCION", "PRDD", "PRDD_PREF", "PRDD_NUMERO"},
        {21, "FACTURAS_COMPRA", "FACO", "PREF_PRE", "FACO_NUMERO"},
        {22, "REMISION_PROVEEDOR", "REPR", "PREF_PRE", "REPR_NUMERO"},
        {24, "DEVOLUCIONES_COMPRAS", "DVCO", "PREF_PRE", "DVCO_NUMERO"},
        {31, "FACTURAS", "FACT", "PREF_PRE", "FACT_NUMERO"},
        {32, "REMISIONES_VENTA", "REVT", "PREF_PRE", "REVT_NUMERO"},
        {33, "DEVOLUCIONES_VENTAS", "DEVT", "PREF_PRE", "DEVT_NUMERO"},
        {41, "NOTAS_DEBITO_CLIENTES", "NDCL", "PREF_PRE", "NDCL_NUMERO"},
        {42, "NOTAS_CREDITO_CLIENTES", "NCCL", "PREF_PRE", "NCCL_NUMERO"},
        {43, "APLICACION_CLIENTE", "APCL", "PREF_PRE", "APCL_NUMERO"},
        {51, "NOTAS_DEBITO_PROVEEDOR", "NDPR", "PREF_PRE", "NDPR_NUMERO"},
        {52, "NOTAS_CREDITO_PROVEEDOR", "NCPR", "PREF_PRE", "NCPR_NUMERO"},
        {53, "APLICACION_PROVEDOR", "APPR", "PREF_PRE", "APPR_NUMERO"},
        {61, "RECIBOS_CAJA", "RECA", "PREF_PRE", "RECA_NUMERO"},
        {62, "EGRESOS", "EGRE", "PREF_PRE", "EGRE_NUMERO"},
        {64, "CONSIGNA_TARJETAS", "COTJ", "PREF_PRE", "COTJ_NUMERO"},
        {66, "TRASLADOS_CAJA", "TRCJ", "PREF_PRE", "TRCJ_NUMERO"},
        {71, "CONSIGNA", "CONS", "PRBA_PREF", "CONS_NUMERO"},
        {74, "NOTAS_DEBITO", "NDBC", "PRBA_PREF", "NDBC_NUMERO"},
        {75, "NOTAS_CREDITO", "NCBC", "PRBA_PREF", "NCBC_NUMERO"},
        {76, "TRASLADOS", "TRAS", "PRBA_PREF", "TRAS_NUMERO"},
        {77, "DEVOLUCION_CHEQUES", "DVCH", "PRBA_PREF", "DVCH_NUMDOC"},
        {92, "NOMINA", "NOMI", "NOMI_ANO", "NOMI_PERIODO"},    };
    return t;
}

// Linear search that returns the first entry for the type; an unlisted type yields an entry with
// null pointers, so callers must pass a listed type.
inline TablaDocumento tablaDe(int tipo)
{
    for (const TablaDocumento &t : tablasDocumento()) {
        if (t.tipo == tipo)
            return t;
    }
    return {};
}

class PostingFixture : public VoucherFixture
{
public:
    // Runs the voucher fixture's setUp first, then creates the accounts through one reused
    // procedure statement by resetting CUENTA before each execute.
    void setUpPosting()
    {
        setUp();
        db::StoredProcedure create(db(), "CREE_CUENTA_PUC");
        for (const char *code : {"240805", "289595", "111005", "250505"}) {
            create.setParam("CUENTA", QString::fromLatin1(code));
            create.execute();
        }
        // Runs after the four accounts are created, so it sees them.
        db().exec("execute procedure COPIA_CUENTAS_NIIF");
        setting("ANO DE INICIO NIIF", "2020");
        setting("CONTABILIZAR EN LINEA LAS FACTURAS DE VENTA Y DEVOLUCIONES DE CONTADO", "SI");
    }

    void limpie()
    {
        // Clears the generated vouchers, posting records, errors, scheme lines and authorizations,
        // then each module's scheme table and every document table.
        db().exec("delete from COMPROBANTE_ENCABEZADO");
        db().exec("delete from CONTABILIZACION");
        db().exec("delete from ERRORES");
        db().exec("delete from INTERFAZ_LINEAS");
        db().exec("delete from ARTICULOS_DOCUMENTO");
        db().exec("delete from AUTORIZACIONES");
        for (const char *t : {"INTERFAZ_INVENTARIO", "INTERFAZ_COMPRAS", "INTERFAZ_VENTAS", "INTERFAZ_CARTERA",
                              "INTERFAZ_CXPAGAR", "INTERFAZ_CAJA", "INTERFAZ_BANCOS", "INTERFAZ_NOMINA"})
            db().exec(QStringLiteral("delete from ") + QString::fromLatin1(t));
        for (const TablaDocumento &t : tablasDocumento())
            db().exec(QStringLiteral("delete from ") + QString::fromLatin1(t.tabla));
        // Restarts voucher numbering so each test sees the same numbers.
        db().exec("update PREFIJOS_CONTA set PREF_NUMERO = '000001'");
    }

    // A document of a type, dated `fecha`, for NIT 900300400: subtotal, VAT and withholding,
    // total = subtotal + VAT - withholding. Banks carry account 7.
    void documento(int tipo, qint64 id, const QDate &fecha, const char *subtotal, const char *iva = "0",
                   const char *retencion = "0", const QString &prefijo = QStringLiteral("A1"))
    {
        // The column list is filled by arg: %2 repeats the column prefix, and %5 and %6 add the
        // bank account column and its literal 7 only for types 71 to 77.
        const TablaDocumento t = tablaDe(tipo);
        const QString p = QString::fromLatin1(t.p);
        const bool banco = tipo >= 71 && tipo <= 77;
        // For example, subtotal "1000", VAT "190" and withholding "0" give a total of 1190.
        const Money total = m(subtotal) + m(iva) - m(retencion);
        db().exec(QStringLiteral("insert into %1 (%2_ID, %3, %4, %2_FECHA, TERC_NIT, %2_CONCEPTO, %2_SUBTOTAL, "
                                 "%2_IVA, %2_RETENCION, %2_TOTAL%5) values (:ID, :PREF, :NUM, :FECHA, '900300400', "
                                 ":CONCEPTO, :SUB, :IVA, :RET, :TOTAL%6)")
                      .arg(QString::fromLatin1(t.tabla), p, QString::fromLatin1(t.prefijo), QString::fromLatin1(t.numero),
                           banco ? QStringLiteral(", CUBA_COD") : QString(), banco ? QStringLiteral(", 7") : QString()),
                  {{"ID", id},
                   {"PREF", tipo == posting::kNomina ? QStringLiteral("2024") : prefijo},
                   {"NUM", QStringLiteral("%1").arg(id, 8, 10, QLatin1Char('0'))},
                   {"FECHA", fecha},
                   {"CONCEPTO", QStringLiteral("Documento %1").arg(id)},
                   {"SUB", QVariant::fromValue(m(subtotal))},
                   {"IVA", QVariant::fromValue(m(iva))},
                   {"RET", QVariant::fromValue(m(retencion))},
                   {"TOTAL", QVariant::fromValue(total)}});
    }

    // A scheme of a type's table: lines "VALOR cuenta side [niif]" (niif defaults to the same code).
    void interfaz(int tipo, int id, const QStringList &lineas, const QString &prefijo = QStringLiteral("A1"),
                  int cuenta = 7, const QString &revisar = QStringLiteral("N"))
    {
        // The operation for the type supplies the scheme table and its column prefix, so the type
        // must have an operation.
        const posting::Operacion *op = posting::operacion_de_tipo(tipo);
        const QString table = QString::fromLatin1(op->interfaz);
        const QString p = QString::fromLatin1(op->prefijoInterfaz);
        const bool banco = table == QStringLiteral("INTERFAZ_BANCOS");
        // Payroll schemes keep their review mark in INNO_CONFIRMAR and all other schemes keep it
        // in <prefix>_REVISAR.
        const QString marca = tipo == posting::kNomina ? QStringLiteral("INNO_CONFIRMAR") : p + QStringLiteral("_REVISAR");
        db().exec(QStringLiteral("insert into %1 (%2_ID, %2_NOMBRE, TIDO_COD, PREF_PRE, TICO_COD, PRCO_PREF, %3%4) "
                                 "values (:ID, :NOMBRE, :TIPO, :PREF, 'CG', '01', :REV%5)")
                      .arg(table, p, marca, banco ? QStringLiteral(", CUBA_COD") : QString(),
                           banco ? QStringLiteral(", :CUENTA") : QString()),
                  banco ? QVariantHash{{"ID", id}, {"NOMBRE", QStringLiteral("Interfaz %1").arg(id)}, {"TIPO", tipo},
                                       {"PREF", prefijo}, {"REV", revisar}, {"CUENTA", cuenta}}
                        : QVariantHash{{"ID", id}, {"NOMBRE", QStringLiteral("Interfaz %1").arg(id)}, {"TIPO", tipo},
                                       {"PREF", prefijo}, {"REV", revisar}});
        // Items are numbered from 1 in the order the lines are given.
        int item = 0;
        for (const QString &l : lineas) {
            // Fields are split on single spaces: value name, account, side D or C, then an
            // optional NIIF account. For example, "TOTAL 130505 D" stores NIIF account 130505.
            const QStringList f = l.split(u' ');
            db().exec("insert into INTERFAZ_LINEAS (INLI_TABLA, INLI_INTERFAZ, INLI_ITEM, INLI_VALOR, CUEN_COD, "
                      "INLI_CUENNIIF, INLI_NATURALEZA) values (:T, :ID, :ITEM, :VALOR, :CUENTA, :NIIF, :LADO)",
                      {{"T", table}, {"ID", id}, {"ITEM", ++item}, {"VALOR", f[0]}, {"CUENTA", f[1]},
                       {"NIIF", f.size() > 3 ? f[3] : f[1]}, {"LADO", f[2]}});
        }
    }

    // The usual sale: total to receivables, subtotal to income, VAT to its liability.
    static QStringList venta()
    {
        // With documento's "1000" and "190" these give 1190 D against 1000 C and 190 C, so the
        // record balances.
        return {QStringLiteral("TOTAL 130505 D"), QStringLiteral("SUBTOTAL 413595 C"), QStringLiteral("IVA 240805 C")};
    }

    Documento fila(int tipo, qint64 id, const QDate &fecha = QDate(2024, 4, 10), const QString &prefijo = QStringLiteral("A1"))
    {
        // A list row built without a query; the bank account 7 here matches the one documento
        // writes and interfaz's default.
        Documento d;
        d.tipo = QStringLiteral("T%1").arg(tipo);
        d.prefijo = tipo == posting::kNomina ? QStringLiteral("2024") : prefijo;
        d.id = id;
        d.tido = tipo;
        d.fecha = fecha;
        d.ctabco = tipo >= 71 && tipo <= 77 ? 7 : 0;
        return d;
    }

    // The posting window as F2 uses it: opens on the slots and saves; false when it did not.
    static bool ventana(TestInstallation::Session &session, bool *abierta = nullptr)
    {
        // grabe runs only when abra succeeded; abierta lets a caller tell a window that never
        // opened from one that opened but did not save.
        Contabilizacion c(session.dm, session.cnt, session.ter);
        const bool open = c.abra();
        if (abierta)
            *abierta = open;
        return open && c.grabe();
    }

    qint64 comprobanteDe(int tipo, qint64 id)
    {
        // The tests read 0 as meaning no voucher references the document.
        return db()
            .scalar("select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = :T and ENCO_IDREF = :ID",
                    {{"T", tipo}, {"ID", id}})
            .toLongLong();
    }
};

} // namespace kontavo::testing
