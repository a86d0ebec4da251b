// The coffee roaster's fixed assets in the demo company: groups with subgroups and the lives
// the tax rules set, NIIF lives and salvage values by the company's policy, the assets shared
// among its cost centres, the ones held before the year in the year's opening voucher with
// their depreciation to the previous December, two bought during the year through purchase
// vouchers, and the van's ownership card filed as a PDF.
#include "admin/generatedbook.h"
#include "admin/installer.h"
#include "app/core/money.h"
#include "app/db/connection.h"
#include "app/db/procedures.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"

#include <QDate>

namespace kontavo::admin {

namespace {

// One asset group. Its lives are in months, and its method is written unchanged to ACGR_TIPODEP. A
// group has at most three subgroups, and the list ends at the first null.
struct DemoGroup
{
    int id;
    const char *name;
    int life, lifeNiif, method;
    const char *subgroups[3];
};

// Statutory lives: the tax rules' maximum rates (buildings 45 years, machinery and transport 10,
// computers 5). NIIF lives: what the roaster expects to use them.
const DemoGroup kGroups[] = {
    {1, "Construcciones y edificaciones", 540, 600, 1, {"Planta de tostión", "Bodegas", nullptr}},
    {2, "Maquinaria y equipo", 120, 144, 1, {"Tostión", "Molienda", "Empaque"}},
    {3, "Equipo de computación y comunicación", 60, 48, 1, {"Computadores", "Servidores", nullptr}},
    {4, "Flota y equipo de transporte", 120, 96, 1, {"Camionetas y furgones", "Motocicletas", nullptr}},
};

// The statutory accounts of each group: asset, depreciation expense, accumulated depreciation.
struct GroupAccounts
{
    const char *asset, *expense, *accumulated;
    // The salvage share is applied to NIIF only: it lowers the NIIF depreciation base and is
    // stored as ACFJ_RESCATE.
    int salvagePercent; // NIIF salvage value as a share of cost
};
// These rows are in the same order as kGroups. Both arrays are indexed by group id minus one, so
// ids 1 to 4 must stay in that order.
const GroupAccounts kAccounts[] = {{"151605", "516005", "159205", 10},
                                   {"152005", "516010", "159210", 5},
                                   {"152805", "516020", "159220", 0},
                                   {"154005", "516035", "159235", 20}};

struct DemoAsset
{
    const char *code, *description, *brand, *model;
    int group, subgroup;
    qint64 cost;
    // When yearsBefore is positive, the asset entered on the first day of that month in an earlier
    // year and goes on the opening voucher. Zero means it entered on the tenth of that month in
    // the demo year, through a purchase voucher.
    int yearsBefore, month; // entered that many years before the demo year, in that month; 0: bought in the year
    const char *asset;      // overrides the group's asset account (motorcycles)
    // A positive total switches depreciation to hours used over total hours; both values are zero
    // for time-based assets.
    int hoursTotal, hoursUsed; // depreciated by hours produced
    // Up to three rows, ending at the first null project; each asset's rows add up to 100.
    const char *shares[3][3]; // project, centre, percentage
};

// Time-based example: PLA-001 has 58 months before the year. Statutory depreciation is 850,000,000
// × 58 / 540 = 91,296,296. NIIF depreciation works on a base of 765,000,000 and gives 73,950,000.
// Hour-based example: TOS-001 gives 320,000,000 × 11,500 / 40,000 = 92,000,000.
const DemoAsset kAssets[] = {
    {"PLA-001", "Planta de tostión Calle 13", "Obra propia", "Bodega industrial 1.200 m2", 1, 1, 850000000, 5, 3,
     nullptr, 0, 0, {{"PROD", "01", "70"}, {"ADMI", "01", "20"}, {"VTAS", "01", "10"}}},
    {"TOS-001", "Tostadora industrial de 60 kg", "Andina Térmica", "TC-60", 2, 1, 320000000, 3, 6, nullptr, 40000,
     11500, {{"PROD", "01", "100"}}},
    {"MOL-001", "Molino industrial de café", "Molinos del Valle", "MV-300", 2, 2, 48000000, 2, 2, nullptr, 0, 0,
     {{"PROD", "02", "100"}}},
    {"EMP-001", "Empacadora vertical de bolsas", "Empaques Técnicos", "EV-420 válvula", 2, 3, 95000000, 2, 9, nullptr,
     0, 0, {{"PROD", "02", "100"}}},
    {"VEH-001", "Furgón de reparto placa WMX-482", "Chevrolet", "NHR furgón 2022", 4, 1, 135000000, 1, 1, nullptr, 0,
     0, {{"VTAS", "01", "100"}}},
    {"MOT-001", "Motocicleta de mensajería placa KTR-15F", "Yamaha", "FZ 2.0 150", 4, 2, 9800000, 0, 6, "154030", 0,
     0, {{"VTAS", "02", "100"}}},
    {"COM-001", "Computador portátil contabilidad", "Lenovo", "ThinkPad E14", 3, 1, 4200000, 1, 8, nullptr, 0, 0,
     {{"ADMI", "02", "100"}}},
    {"COM-002", "Computador de escritorio ventas", "HP", "ProDesk 400", 3, 1, 3100000, 2, 4, nullptr, 0, 0,
     {{"VTAS", "01", "100"}}},
    {"SRV-001", "Servidor de datos y copias", "Dell", "PowerEdge T150", 3, 2, 18500000, 0, 3, nullptr, 0, 0,
     {{"ADMI", "01", "50"}, {"ADMI", "02", "50"}}},
};

const char kNiifImpairment[] = "159705";
const char kNiifImpairmentExpense[] = "516099";

// Whole pesos turned into a Money value for binding.
QVariant money(qint64 pesos)
{
    return QVariant::fromValue(Money::fromInteger(pesos));
}

// A one-page PDF with a few lines of text, as a scanner would have filed it.
QByteArray onePagePdf(const QStringList &lines)
{
    // Helvetica 14 with an 18-point leading, starting near the top-left corner; each ' operator
    // moves to the next line and then shows its string.
    QByteArray text = "BT /F1 14 Tf 60 760 Td 18 TL";
    for (const QString &line : lines) {
        // Characters outside Latin-1 cannot be represented and are replaced, so the lines are
        // written without accents.
        QByteArray l = line.toLatin1();
        // The backslash is escaped first; done after the parentheses, it would double the
        // backslashes those escapes add.
        l.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
        text += " (" + l + ") '";
    }
    text += " ET";
    // The five objects are catalog, pages, page, content stream and font, numbered 1 to 5 in this
    // order; the cross-references between them depend on that numbering.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(text.size()) + " >>\nstream\n" + text + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"};
    QByteArray pdf = "%PDF-1.4\n";
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // The offset recorded is the byte position where the object's "n 0 obj" line starts, which
        // is what the cross-reference table must point to.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const int xref = pdf.size();
    // One entry more than the number of objects, for the free entry 0. Each entry is 20 bytes: a
    // ten-digit offset, a five-digit generation, a type letter and an end of line.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (int o : offsets)
        pdf += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

void accounts(db::Connection &db)
{
    // Creates the asset, depreciation and expense accounts that the fixed-asset groups use; a
    // second, demo-specific motorcycle account is created alongside the group's.
    db::StoredProcedure create(db, QStringLiteral("CREE_CUENTA_PUC"));
    for (const char *c : {"151605", "159205", "159210", "159220", "159235", "152099", "154005", "154030", "516005",
                          "516010", "516020", "516035", "152805"}) {
        create.setParam(QStringLiteral("CUENTA"), QString::fromLatin1(c));
        create.execute();
    }
    // Insert or update by key, so this statement holds whether or not the code is already in the
    // chart.
    db.exec(QStringLiteral("update or insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TIPO) values ('152005', "
                           "'MAQUINARIA Y EQUIPO DE PRODUCCIÓN', 'A') matching (CUEN_COD)"));
    db.exec(QStringLiteral("update CUENTAS set CUEN_TIPO = 'A' where CUEN_COD in ('151605', '152005', '152805', "
                           "'154005', '154030', '159205', '159210', '159220', '159235')"));
    // Their NIIF twins, then the NIIF-only impairment accounts.
    db::StoredProcedure(db, QStringLiteral("COPIA_CUENTAS_NIIF")).execute();
    // The NIIF copy has its own type column, so the asset accounts are marked there again after
    // copying.
    db.exec(QStringLiteral("update CUENTAS_NIIF set CUEN_TIPO = 'A' where CUEN_COD in ('151605', '152005', '152805', "
                           "'154005', '154030', '159205', '159210', '159220', '159235')"));
    // The group account is written before its sub-account 159705.
    db.exec(QStringLiteral("update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM) values ('1597', "
                           "'DETERIORO ACUMULADO DE PROPIEDADES, PLANTA Y EQUIPO') matching (CUEN_COD)"));
    db.exec(QStringLiteral("update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TIPO) values (:C, "
                           "'DETERIORO ACUMULADO PROPIEDADES, PLANTA Y EQUIPO', 'A') matching (CUEN_COD)"),
            {{QStringLiteral("C"), QString::fromLatin1(kNiifImpairment)}});
    db.exec(QStringLiteral("update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM) values (:C, "
                           "'PÉRDIDA POR DETERIORO DE PROPIEDADES, PLANTA Y EQUIPO') matching (CUEN_COD)"),
            {{QStringLiteral("C"), QString::fromLatin1(kNiifImpairmentExpense)}});
}

// The depreciation of an asset to the December before `year`, in one book.
qint64 depreciationBefore(const DemoAsset &a, int year, bool niif)
{
    // Assets bought in the year have no previous depreciation.
    if (a.yearsBefore == 0)
        return 0;
    const DemoGroup &g = kGroups[a.group - 1];
    // NIIF depreciates cost minus salvage: for 850,000,000 at 10%, the base is 765,000,000.
    const qint64 base = niif ? a.cost - a.cost * kAccounts[a.group - 1].salvagePercent / 100 : a.cost;
    if (a.hoursTotal > 0)
        return base * a.hoursUsed / a.hoursTotal;
    // The months from the entry month through December of the year before the demo year, both ends
    // included. For an asset entered in March five years earlier: 4 × 12 + 10 = 58.
    const int months = (a.yearsBefore - 1) * 12 + (12 - a.month + 1);
    const int life = niif ? g.lifeNiif : g.life;
    // Capped at the life, so a fully used asset never depreciates beyond its base. Integer
    // division drops the fraction.
    return base * qMin(months, life) / life;
}

// Lines of both books appended to a voucher; returns the next item.
void appendLine(db::Transaction &tr, qint64 consec, bool niif, const QString &account, qint64 debit, qint64 credit,
                const QString &item, const QString &concept, const QString &nit = QString())
{
    // Writes one line to one book's table. Its item number is the voucher's highest item plus one,
    // so lines are appended after any already on the voucher, including those of a generated year.
    db::Statement s(tr.connection(),
                    QStringLiteral("insert into %1 (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_CONCEPTO, CODE_DEBITO, "
                                   "CODE_CREDITO, TERC_NIT, ARTI_COD) values (:ID, (select coalesce(max(CODE_ITEM), 0) + 1 "
                                   "from %1 where ENCO_CONSEC = :ID), :C, :CONC, :D, :K, :NIT, :A)")
                        .arg(niif ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE")));
    s.bindAll({{QStringLiteral("ID"), consec},
               {QStringLiteral("C"), account},
               {QStringLiteral("CONC"), concept},
               {QStringLiteral("D"), money(debit)},
               {QStringLiteral("K"), money(credit)},
               {QStringLiteral("NIT"), nit.isEmpty() ? QVariant() : QVariant(nit)},
               {QStringLiteral("A"), item.isEmpty() ? QVariant() : QVariant(item)}});
    s.execute(tr);
}

qint64 newVoucher(db::Transaction &tr, const QString &type, const QString &date, const QString &concept,
                  const QString &nit)
{
    db::Connection &db = tr.connection();
    const qint64 consec = db::nextId(tr, QStringLiteral("COMPROBA"));
    // Asks the numbering procedure for the next number of this type with prefix '01'. If it
    // returns no row, the number is 000001.
    db::Statement number(db, QStringLiteral("select NUMERO from TOME_NUMERO_CONTA(:T, '01')"));
    number.bind(QStringLiteral("T"), type);
    number.open(tr);
    db::Row row;
    const QString n = number.fetch(row) ? row.value(0).toString() : QStringLiteral("000001");
    // The cursor is closed before the header insert runs in the same transaction.
    number.closeCursor();
    db::Statement head(db, QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, "
                                          "ENCO_NUMERO, ENCO_FECHA, ENCO_CONCEPTO, ENCO_USUARIO, TERC_NIT) values "
                                          "(:ID, :T, '01', :N, :F, :C, 'ADMIN', :NIT)"));
    head.bindAll({{QStringLiteral("ID"), consec},
                  {QStringLiteral("T"), type},
                  {QStringLiteral("N"), n},
                  {QStringLiteral("F"), date},
                  {QStringLiteral("C"), concept},
                  {QStringLiteral("NIT"), nit.isEmpty() ? QVariant() : QVariant(nit)}});
    head.execute(tr);
    return consec;
}

} // namespace

// Every write, from groups to documents, happens inside one transaction that is committed only at
// the end. Voucher lookups use that transaction, so they see the rows written earlier in it.
void addDemoActivos(Installer &installer, const QString &company, const QString &yearText, const BookPlan &plan)
{
    const QString capital = plan.capital, payable = plan.payable, supplier = plan.suppliers.value(0);
    // Accounts are created before the transaction opens; the groups and assets below refer to
    // them.
    auto db = installer.openCompany(company);
    const int year = yearText.toInt();
    accounts(*db);
    db::Transaction tr(*db);
    auto exec = [&tr](const QString &sql, const QVariantHash &params = {}) {
        db::Statement s(tr.connection(), sql);
        s.bindAll(params);
        s.execute(tr);
    };
    for (const DemoGroup &g : kGroups) {
        exec(QStringLiteral("insert into ACTIVOS_GRUPOS (ACGR_ID, ACGR_NOM, ACGR_MESDEP, ACGR_DEP, ACGR_MESDEPN, "
                            "ACGR_TIPODEP) values (:I, :N, :V, 'S', :VN, :T)"),
             {{QStringLiteral("I"), g.id},
              {QStringLiteral("N"), QString::fromUtf8(g.name)},
              {QStringLiteral("V"), g.life},
              {QStringLiteral("VN"), g.lifeNiif},
              {QStringLiteral("T"), g.method}});
        // Stops at the third subgroup or at the first null one; subgroup ids count from 1.
        for (int s = 0; s < 3 && g.subgroups[s]; ++s)
            exec(QStringLiteral("insert into ACTIVOS_SUBGRUPO (ACGR_ID, ACSG_ID, ACSG_NOMBRE) values (:G, :S, :N)"),
                 {{QStringLiteral("G"), g.id}, {QStringLiteral("S"), s + 1}, {QStringLiteral("N"), QString::fromUtf8(g.subgroups[s])}});
    }
    // The opening voucher the year starts with (the generated year's), or one of its own.
    qint64 opening = 0;
    {
        // Takes the earliest 'SI' voucher dated January 1 of the year, which is the generated
        // year's when one was posted.
        db::Statement find(*db, QStringLiteral("select first 1 ENCO_CONSEC from COMPROBANTE_ENCABEZADO "
                                               "where TICO_COD = 'SI' and ENCO_FECHA = :F order by ENCO_CONSEC"));
        find.bind(QStringLiteral("F"), yearText + QStringLiteral("0101"));
        find.open(tr);
        db::Row row;
        if (find.fetch(row))
            opening = row.value(0).toLongLong();
        find.closeCursor();
    }
    // Without one, an opening voucher with no third party is made on January 1.
    if (opening == 0)
        opening = newVoucher(tr, QStringLiteral("SI"), yearText + QStringLiteral("0101"),
                             QStringLiteral("Saldos de apertura de activos fijos"), QString());
    // The net value each book adds to the opening voucher, credited to capital at the end so the
    // voucher balances.
    qint64 capitalC = 0, capitalN = 0;
    for (const DemoAsset &a : kAssets) {
        const GroupAccounts &acc = kAccounts[a.group - 1];
        const QString asset = QString::fromLatin1(a.asset ? a.asset : acc.asset);
        // Earlier assets start on the first day of their month, so the month count used for
        // depreciation includes the entry month; the year's purchases are dated on the tenth,
        // matching their voucher.
        const QDate entered = a.yearsBefore > 0 ? QDate(year - a.yearsBefore, a.month, 1) : QDate(year, a.month, 10);
        // The asset, expense and accumulated accounts are bound once and used in both the
        // statutory and the NIIF columns, because both charts share the codes. The statutory life
        // goes to ACFJ_MESDEP.
        exec(QStringLiteral(
                 "insert into ACTIVOS_FIJOS (ACFJ_COD, ACFJ_DESC, ACFJ_FECING, ACFJ_FECGAR, ACFJ_MARCA, ACFJ_MODELO, "
                 "ACFJ_VRORIG, ACGR_ID, ACSG_ID, ACFJ_ACTIVO, ACFJ_DEP, ACFJ_UNIDADES, ACFJ_UNITOT, ACFJ_MESDEP, "
                 "ACFJ_CTACONTA, ACFJ_CTADEPD, ACFJ_CTADEPC, ACFJ_DEPNIIF, ACFJ_RESCATE, ACFJ_CTANIIF, ACFJ_CTANIIFD, "
                 "ACFJ_CTANIIFC, ACFJ_CTADETERD, ACFJ_CTADETERC) values (:C, :D, :FI, :FG, :MA, :MO, :V, :G, :S, 'S', "
                 "'S', :U, :UT, :M, :A, :E, :AC, :MN, :R, :A, :E, :AC, :DD, :DC)"),
             {{QStringLiteral("C"), QString::fromLatin1(a.code)},
              {QStringLiteral("D"), QString::fromUtf8(a.description)},
              {QStringLiteral("FI"), entered},
              {QStringLiteral("FG"), entered.addYears(a.group == 1 ? 10 : 1)},
              {QStringLiteral("MA"), QString::fromUtf8(a.brand)},
              {QStringLiteral("MO"), QString::fromUtf8(a.model)},
              {QStringLiteral("V"), money(a.cost)},
              {QStringLiteral("G"), a.group},
              {QStringLiteral("S"), a.subgroup},
              {QStringLiteral("U"), a.hoursTotal > 0 ? QStringLiteral("S") : QStringLiteral("N")},
              {QStringLiteral("UT"), money(a.hoursTotal)},
              {QStringLiteral("M"), kGroups[a.group - 1].life},
              {QStringLiteral("A"), asset},
              {QStringLiteral("E"), QString::fromLatin1(acc.expense)},
              {QStringLiteral("AC"), QString::fromLatin1(acc.accumulated)},
              {QStringLiteral("MN"), kGroups[a.group - 1].lifeNiif},
              {QStringLiteral("R"), money(a.cost * acc.salvagePercent / 100)},
              {QStringLiteral("DD"), QString::fromLatin1(kNiifImpairmentExpense)},
              {QStringLiteral("DC"), QString::fromLatin1(kNiifImpairment)}});
        // One row per filled share, stopping at the first null project.
        for (int i = 0; i < 3 && a.shares[i][0]; ++i)
            exec(QStringLiteral("insert into ACTIVOS_CENTROS (ACFJ_COD, ACCE_ITEM, ACCE_PROY, ACCE_CENTRO, ACCE_PORC) "
                                "values (:C, :I, :P, :CE, :PC)"),
                 {{QStringLiteral("C"), QString::fromLatin1(a.code)},
                  {QStringLiteral("I"), i + 1},
                  {QStringLiteral("P"), QString::fromLatin1(a.shares[i][0])},
                  {QStringLiteral("CE"), QString::fromLatin1(a.shares[i][1])},
                  {QStringLiteral("PC"), QVariant::fromValue(*Money::parse(QString::fromLatin1(a.shares[i][2])))}});
        const QString code = QString::fromLatin1(a.code);
        const QString concept = QStringLiteral("Saldo inicial ") + code;
        // For each book: debit the asset at cost and credit the accumulated account with that
        // book's depreciation, and add the net to that book's capital. For PLA-001 the statutory
        // net is 758,703,704.
        if (a.yearsBefore > 0) {
            for (bool niif : {false, true}) {
                const qint64 dep = depreciationBefore(a, year, niif);
                appendLine(tr, opening, niif, asset, a.cost, 0, code, concept);
                appendLine(tr, opening, niif, QString::fromLatin1(acc.accumulated), 0, dep, code, concept);
                (niif ? capitalN : capitalC) += a.cost - dep;
            }
        } else {
            // Bought during the year from a supplier: on the month's first purchase voucher of the
            // year's book, or on one of its own when the company has no year of vouchers.
            const QString month = yearText + QStringLiteral("%1").arg(a.month, 2, 10, QLatin1Char('0'));
            // Kept to 60 characters; the same text is used for the new voucher's concept and for
            // each line's concept.
            const QString what = (QStringLiteral("Compra ") + QString::fromUtf8(a.description)).left(60);
            qint64 purchase = 0;
            QString nit = supplier;
            {
                // The earliest purchase voucher of the month. Its own third party, when not blank,
                // replaces the plan's first supplier on the payable line.
                db::Statement find(*db, QStringLiteral("select first 1 ENCO_CONSEC, TERC_NIT from COMPROBANTE_ENCABEZADO "
                                                       "where TICO_COD = 'FC' and ENCO_FECHA starting with :M "
                                                       "order by ENCO_FECHA, ENCO_CONSEC"));
                find.bind(QStringLiteral("M"), month);
                find.open(tr);
                db::Row row;
                if (find.fetch(row)) {
                    purchase = row.value(0).toLongLong();
                    if (!row.value(1).toString().trimmed().isEmpty())
                        nit = row.value(1).toString().trimmed();
                }
                find.closeCursor();
            }
            // With no purchase voucher that month, one is made on the tenth for the first
            // supplier.
            if (purchase == 0)
                purchase = newVoucher(tr, QStringLiteral("FC"), month + QStringLiteral("10"), what, supplier);
            for (bool niif : {false, true}) {
                // Each book gets the asset at cost with the asset code as its article, and the
                // payable credited to the third party, so the voucher stays balanced.
                appendLine(tr, purchase, niif, asset, a.cost, 0, code, what);
                appendLine(tr, purchase, niif, payable, 0, a.cost, QString(), what, nit);
            }
            // Adds the cost to whatever amount the voucher already had; coalesce treats a new
            // voucher's empty amount as zero.
            exec(QStringLiteral("update COMPROBANTE_ENCABEZADO set ENCO_MONTO = coalesce(ENCO_MONTO, 0) + :M "
                                "where ENCO_CONSEC = :ID"),
                 {{QStringLiteral("M"), money(a.cost)}, {QStringLiteral("ID"), purchase}});
        }
    }
    // One capital credit per book for the whole net value of that book's earlier assets.
    appendLine(tr, opening, false, capital, 0, capitalC, QString(), QStringLiteral("Aportes en activos fijos"));
    appendLine(tr, opening, true, capital, 0, capitalN, QString(), QStringLiteral("Aportes en activos fijos"));
    // The header amount becomes the sum of statutory debits on the whole voucher, including any
    // lines it already had.
    exec(QStringLiteral("update COMPROBANTE_ENCABEZADO set ENCO_MONTO = (select sum(CODE_DEBITO) from "
                        "COMPROBANTE_DETALLE where ENCO_CONSEC = :ID) where ENCO_CONSEC = :ID"),
         {{QStringLiteral("ID"), opening}});
    // The PDF bytes are stored in the row itself as the asset's first document.
    exec(QStringLiteral("insert into ACTIVOS_DOCUMENTOS (ACFJ_COD, ACDO_ITEM, ACDO_ARCHIVO, ACDO_NOMBRE) values "
                        "('VEH-001', 1, :F, 'Licencia de tránsito (tarjeta de propiedad)')"),
         {{QStringLiteral("F"),
           onePagePdf({QStringLiteral("REPUBLICA DE COLOMBIA - LICENCIA DE TRANSITO"),
                       QStringLiteral("Placa: WMX-482   Clase: Camion furgon   Marca: Chevrolet"),
                       QStringLiteral("Linea: NHR   Modelo: 2022   Servicio: Particular"),
                       QStringLiteral("Propietario: Comercializadora Andina de Cafe S.A.S."),
                       QStringLiteral("NIT 900.123.456-8")})}});
    // Nothing above is saved unless this commit is reached.
    tr.commit();
}

} // namespace kontavo::admin
