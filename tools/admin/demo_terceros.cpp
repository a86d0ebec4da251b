// The demo company's third parties, branches, projects and cost centres.
#include "admin/installer.h"
#include "app/db/connection.h"
#include "app/session/dmter.h"

namespace kontavo::admin {

namespace {

// Converts the tables' literals as UTF-8, which the names and addresses with accents need.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// One third party, in the order of the TERCEROS columns it fills.
struct DemoParty
{
    const char *nit, *type, *name; // legal persons: name; natural persons: parts below
    const char *surname1, *surname2, *name1, *name2;
    const char *city, *address, *phone, *email, *contact;
    // Only the first character is tested, and 'S' also adds a CLIENTES or PROVEEDORES row.
    const char *customer, *supplier, *employee; // "S"/"N"
};

} // namespace

// A coffee trader's counterparts: the tax office and the social-security bodies it pays,
// its banks and utilities, growers' cooperatives and suppliers, customers at home and abroad,
// and its staff. Check digits are computed by the tax office's rule.
void addDemoTerceros(Installer &installer, const QString &code)
{
    // Third parties go in first, then branches, then projects, then cost centres; each centre
    // refers to a project and a branch inserted before it.
    auto db = installer.openCompany(code);
    const DemoParty parties[] = {
        {"800197268", "J", "U.A.E. DIRECCION DE IMPUESTOS Y ADUANAS NACIONALES DIAN", "", "", "", "", "11001",
         "CRA 8 # 6C-38", "601 546 2200", "", "", "N", "S", "N"},
        {"890903938", "J", "BANCOLOMBIA S.A.", "", "", "", "", "05001", "CRA 48 # 26-85", "604 404 0000", "",
         "Banca empresas", "N", "S", "N"},
        {"860034313", "J", "BANCO DAVIVIENDA S.A.", "", "", "", "", "11001", "AV EL DORADO # 68C-61",
         "601 330 0000", "", "", "N", "S", "N"},
        {"900336004", "J", "ADMINISTRADORA COLOMBIANA DE PENSIONES COLPENSIONES", "", "", "", "", "11001",
         "CRA 10 # 72-33", "601 217 0100", "", "", "N", "S", "N"},
        {"800138188", "J", "FONDO DE PENSIONES Y CESANTIAS PROTECCION S.A.", "", "", "", "", "05001",
         "CALLE 49 # 63-100", "604 510 9099", "", "", "N", "S", "N"},
        {"860066942", "J", "CAJA DE COMPENSACION FAMILIAR COMPENSAR", "", "", "", "", "11001",
         "AV 68 # 49A-47", "601 428 0666", "", "", "N", "S", "N"},
        {"899999094", "J", "EMPRESA DE ACUEDUCTO Y ALCANTARILLADO DE BOGOTA ESP", "", "", "", "", "11001",
         "AV CALLE 24 # 37-15", "601 344 7000", "", "", "N", "S", "N"},
        {"830037248", "J", "CODENSA S.A. ESP", "", "", "", "", "11001", "CRA 11 # 82-76", "601 601 5115", "",
         "", "N", "S", "N"},
        {"901245378", "J", "COOPERATIVA DE CAFICULTORES DEL HUILA", "", "", "", "", "41001", "CALLE 7 # 5-32",
         "608 871 2040", "compras@caficoophuila.co", "Marta Lucía Cuéllar", "N", "S", "N"},
        {"900512687", "J", "TRILLADORA LA MONTAÑA S.A.S.", "", "", "", "", "63001", "KM 3 VIA CIRCASIA",
         "606 745 1188", "facturacion@trilladoralamontana.co", "Jorge Iván Arango", "N", "S", "N"},
        {"901033451", "J", "EMPAQUES Y SACOS DEL VALLE S.A.S.", "", "", "", "", "76001", "CALLE 15 # 32-110",
         "602 664 9012", "ventas@empaquesvalle.co", "", "N", "S", "N"},
        {"900874213", "J", "TRANSPORTES CORDILLERA LTDA", "", "", "", "", "66001", "AV 30 DE AGOSTO # 41-62",
         "606 336 4470", "despachos@tcordillera.co", "Hernán Ospina", "N", "S", "N"},
        {"900615234", "J", "TIENDAS DE CAFE EL MOLINO S.A.S.", "", "", "", "", "11001", "CALLE 85 # 14-05",
         "601 621 7733", "pagos@cafeelmolino.co", "Paula Andrea Ríos", "S", "N", "N"},
        {"901187654", "J", "SUPERMERCADOS LA ECONOMIA S.A.", "", "", "", "", "08001", "CRA 46 # 72-114",
         "605 358 0021", "proveedores@laeconomia.co", "", "S", "N", "N"},
        {"900981245", "J", "HOTELES Y RESTAURANTES DEL CARIBE S.A.S.", "", "", "", "", "13001",
         "AV SAN MARTIN # 6-40", "605 665 3320", "compras@hrcaribe.co", "Rafael Támara", "S", "N", "N"},
        {"52874136", "C", "", "RODRIGUEZ", "PEÑA", "LUZ", "MARINA", "11001", "CALLE 134 # 19-40 AP 302",
         "310 555 0187", "luzmrodriguez@correo.co", "", "N", "N", "S"},
        {"80123987", "C", "", "GOMEZ", "", "ANDRES", "", "11001", "CRA 68 # 22-31", "315 555 0142",
         "agomez@correo.co", "", "N", "N", "S"},
        {"1020745963", "C", "", "MUÑOZ", "CASTAÑO", "VALENTINA", "", "05001", "CALLE 10 SUR # 43-21",
         "300 555 0118", "", "", "N", "N", "S"},
        {"79456123", "C", "", "CARDENAS", "VILLA", "JOSE", "ALFREDO", "41001",
         "VEREDA EL ROSAL FINCA LA ESPERANZA", "312 555 0133", "", "", "N", "S", "N"},
        {"43912578", "C", "", "ZAPATA", "URIBE", "ANA", "CRISTINA", "05001", "CRA 80 # 34-12", "604 555 0171",
         "anazapata@correo.co", "", "S", "N", "N"},
    };
    // One statement text is reused for every party; only the bound values change.
    const QString insert = QStringLiteral(
        "insert into TERCEROS (TERC_NIT, TERC_DV, TERC_TIPOID, TERC_NOM, TERC_APELLIDO1, TERC_APELLIDO2, "
        "TERC_NOMBRE1, TERC_NOMBRE2, CIUD_COD, TERC_DIR, TERC_TEL, TERC_EMAIL, TERC_CONTACTO, TERC_CLIE, "
        "TERC_PROV, TERC_EMPL) values (:NIT, :DV, :TIPO, :NOM, :A1, :A2, :N1, :N2, :CIUDAD, :DIR, :TEL, "
        ":MAIL, "
        ":CONTACTO, :CLIE, :PROV, :EMPL)");
    for (const DemoParty &p : parties) {
        const QString nit = QString::fromLatin1(p.nit);
        const QString type = QString::fromLatin1(p.type);
        // Type "J" keeps the name as given. Any other type has its name composed from the surnames
        // and given names by Tfdmter::compone_nombre, and the parts are stored as well.
        const QString name =
            type == u"J" ? u8(p.name)
                         : Tfdmter::compone_nombre(u8(p.surname1), u8(p.surname2), u8(p.name1), u8(p.name2));
        // The check digit is computed from the NIT text by Tfdmter::dv and stored as a number
        // string.
        db->exec(insert, {{QStringLiteral("NIT"), nit},
                          {QStringLiteral("DV"), QString::number(Tfdmter::dv(nit))},
                          {QStringLiteral("TIPO"), type},
                          {QStringLiteral("NOM"), name},
                          {QStringLiteral("A1"), u8(p.surname1)},
                          {QStringLiteral("A2"), u8(p.surname2)},
                          {QStringLiteral("N1"), u8(p.name1)},
                          {QStringLiteral("N2"), u8(p.name2)},
                          {QStringLiteral("CIUDAD"), QString::fromLatin1(p.city)},
                          {QStringLiteral("DIR"), u8(p.address)},
                          {QStringLiteral("TEL"), u8(p.phone)},
                          {QStringLiteral("MAIL"), u8(p.email)},
                          {QStringLiteral("CONTACTO"), u8(p.contact)},
                          {QStringLiteral("CLIE"), QString::fromLatin1(p.customer)},
                          {QStringLiteral("PROV"), QString::fromLatin1(p.supplier)},
                          {QStringLiteral("EMPL"), QString::fromLatin1(p.employee)}});
        // One binding hash serves both role inserts below.
        const QVariantHash byNit{{QStringLiteral("NIT"), nit}};
        // A customer's code is its NIT, and it starts in state 'A'.
        if (p.customer[0] == 'S')
            db->exec(QStringLiteral(
                         "insert into CLIENTES (TERC_NIT, CLIE_COD, CLIE_ESTADO) values (:NIT, :NIT, 'A')"),
                     byNit);
        // A supplier joins group '01' with PROV_SIMPLIFICADO 'N'.
        if (p.supplier[0] == 'S')
            db->exec(QStringLiteral("insert into PROVEEDORES (TERC_NIT, GRPR_COD, PROV_SIMPLIFICADO) "
                                    "values (:NIT, '01', 'N')"),
                     byNit);
    }
    // A supplier that no longer sells to the company: kept, inactive.
    db->exec(
        QStringLiteral("insert into TERCEROS (TERC_NIT, TERC_DV, TERC_NOM, CIUD_COD, TERC_PROV, TERC_ESTADO) "
                       "values ('900234871', :DV, 'TOSTADORA EL PORVENIR S.A.S. EN LIQUIDACION', '17001', "
                       "'S', 'N')"),
        {{QStringLiteral("DV"), QString::number(Tfdmter::dv(QStringLiteral("900234871")))}});

    // Branch ids 1 and 2 are the values the cost centres below store in SUCU_ID.
    db->exec(u8("insert into SUCURSALES (SUCU_ID, SUCU_NOMBRE, SUCU_DIRECCION, SUCU_TELEFONOS) values "
                "(1, 'PRINCIPAL BOGOTÁ', 'Calle 72 # 10-34 Oficina 501', '601 742 1100')"));
    db->exec(u8("insert into SUCURSALES (SUCU_ID, SUCU_NOMBRE, SUCU_DIRECCION, SUCU_TELEFONOS) values "
                "(2, 'AGENCIA MEDELLÍN', 'Carrera 43A # 1-50 Local 12', '604 448 2200')"));
    // A project's code and display name; centres refer to it by code.
    struct Project
    {
        const char *code, *name;
    };
    const Project projects[] = {
        {"ADMI", "Administración"}, {"VTAS", "Ventas"}, {"PROD", "Producción y tostión"}};
    for (const Project &p : projects)
        db->exec(QStringLiteral("insert into PROYECTOS (PROY_COD, PROY_NOM) values (:P, :N)"),
                 {{QStringLiteral("P"), QString::fromLatin1(p.code)}, {QStringLiteral("N"), u8(p.name)}});
    // A centre belongs to a project, and its code is reused under each project, so project and
    // code together identify it.
    struct Centre
    {
        const char *project, *code, *name;
        int branch;
    };
    // Administrative centres carry 0 as their branch; sales and production centres carry 1 or 2.
    const Centre centres[] = {{"ADMI", "01", "Gerencia general", 0},
                              {"ADMI", "02", "Contabilidad y finanzas", 0},
                              {"ADMI", "03", "Talento humano", 0},
                              {"VTAS", "01", "Ventas Bogotá", 1},
                              {"VTAS", "02", "Ventas Medellín", 2},
                              {"VTAS", "03", "Exportaciones", 1},
                              {"PROD", "01", "Trilla", 1},
                              {"PROD", "02", "Tostión", 1},
                              {"PROD", "03", "Empaque y despacho", 1}};
    // The branch number is bound exactly as listed in the table.
    for (const Centre &c : centres)
        db->exec(QStringLiteral(
                     "insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM, SUCU_ID) values (:P, :C, :N, :S)"),
                 {{QStringLiteral("P"), QString::fromLatin1(c.project)},
                  {QStringLiteral("C"), QString::fromLatin1(c.code)},
                  {QStringLiteral("N"), u8(c.name)},
                  {QStringLiteral("S"), c.branch}});
}

} // namespace kontavo::admin
