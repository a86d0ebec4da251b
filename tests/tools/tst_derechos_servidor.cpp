// Through a server the database itself keeps a clerk to their rights and their own name: a
// clerk connected with their own password (as with isql) reads no password hash, cannot have
// the audit trail name somebody else, and rebuilds the balances only with the right for it.
#include "app/db/connection.h"
#include "testinstallation.h"

#include <QTest>

using namespace kontavo;
using namespace kontavo::db;
using kontavo::testing::Mode;

namespace {
// Every user in this file shares this password. The lower-case variant tried at login below
// differs from it only in its first letter, so its refusal shows that the check is case-sensitive.
const QString kClave = QStringLiteral("Clave'9");
} // namespace

// All slots share one server installation, built once in initTestCase. It holds three users:
// AUXILIAR with option 30, RECALCULO with options 30 and 94, and the administrator JEFE with none.
// Each test opens fresh connections as one of them.
class TestDerechosServidor : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::TestInstallation> inst;

    std::unique_ptr<Connection> asUser(const QString &database, const QString &user) const
    {
        auto c = std::make_unique<Connection>();
        // Connects with the user's own name and the shared password. The last setting is false,
        // the value the installer tests use when not embedded, so the server itself authenticates
        // the clerk.
        c->open({database, user, kClave, false});
        return c;
    }
    std::unique_ptr<Connection> company(const QString &user) const
    {
        // Every company connection goes to EMPRESA, the company the installation already holds.
        return asUser(inst->installer().companyDatabase(QStringLiteral("EMPRESA")), user);
    }
    void addUser(const QString &code, bool administrator, const QList<int> &options)
    {
        // The display name is "Usuario " followed by the code, which the login test later expects
        // back as the session's user name.
        inst->installer().setUser(
            {code, QStringLiteral("Usuario ") + code, kClave, administrator, {}, options});
    }

private slots:
    void initTestCase()
    {
        // Mode::Server is forced rather than read from the environment, since every check here
        // relies on the server enforcing rights.
        inst = std::make_unique<testing::TestInstallation>(Mode::Server);
        addUser(QStringLiteral("AUXILIAR"), false, {30});
        addUser(QStringLiteral("RECALCULO"), false, {30, 94});
        addUser(QStringLiteral("JEFE"), true, {});
        auto owner = inst->installer().openCompany(QStringLiteral("EMPRESA"));
        // As the owner, adds voucher type CG and its prefix 01, which every voucher header in the
        // audit test refers to.
        owner->exec("insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('CG', 'COMPROBANTE GENERAL')");
        owner->exec("insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF) values ('CG', '01')");
    }
    void cleanupTestCase() { inst.reset(); }

    void noUserReadsAPasswordHashButTheProgramLogsIn()
    {
        auto general = asUser(inst->installer().generalDatabase(), QStringLiteral("AUXILIAR"));
        // The clerk still sees all three users, but the hash column is null on every row, so
        // reading USUARIO gives away no password.
        QCOMPARE(general->scalar("select count(*) from USUARIO").toInt(), 3);
        QCOMPARE(general->scalar("select count(*) from USUARIO where USUA_CLAVE is not null").toInt(), 0);
        // Nor can a user put one back for somebody's account.
        QVERIFY_THROWS_EXCEPTION(
            DbError, general->exec("update USUARIO set USUA_CLAVE = 'x' where USUA_COD = 'JEFE'"));

        // Login through the program still succeeds with no stored hash. It also stamps FECCON with
        // today's date, which is read back through the clerk's earlier connection.
        auto session = inst->login(QStringLiteral("AUXILIAR"), kClave);
        QVERIFY(session->loggedIn);
        QCOMPARE(session->dm.nombre_usuario, QStringLiteral("Usuario AUXILIAR"));
        QCOMPARE(general->scalar("select FECCON from USUARIO where USUA_COD = 'AUXILIAR'").toDate(),
                 QDate::currentDate());
        QVERIFY(!inst->login(QStringLiteral("AUXILIAR"), QStringLiteral("clave'9"))->loggedIn);
    }

    void voucherChangesAreAuditedUnderTheAuthenticatedUser_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("operation");
        QTest::newRow("insert")
            << "insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, "
               "ENCO_NUMERO, ENCO_FECHA, ENCO_USUARIO) values (:ID, 'CG', '01', :N, '20240306', 'OTRO')"
            << "I";
        QTest::newRow("update") << "update COMPROBANTE_ENCABEZADO set ENCO_CONCEPTO = 'Otro concepto', "
                                   "ENCO_USUARIO = 'OTRO' where ENCO_CONSEC = :ID"
                                << "U";
        QTest::newRow("annulment") << "execute procedure BORRE_COMPROBANTE(:ID, 'OTRO')"
                                   << "D";
        QTest::newRow("plain delete") << "delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID"
                                      << "D";
    }
    void voucherChangesAreAuditedUnderTheAuthenticatedUser()
    {
        QFETCH(QString, statement);
        QFETCH(QString, operation);
        // Saved last by another user, so a delete cannot simply take the name on the header.
        auto jefe = company(QStringLiteral("JEFE"));
        // Draws the next id from GEN_COMPROBA. RDB$DATABASE has one row, so each call yields
        // exactly one value.
        const auto newId = [&] {
            return jefe->scalar("select gen_id(GEN_COMPROBA, 1) from RDB$DATABASE").toLongLong();
        };
        qint64 id = newId();
        jefe->exec(
            "insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
            "ENCO_USUARIO) values (:ID, 'CG', '01', :N, '20240305', 'JEFE')",
            {{"ID", id}, {"N", QString::number(id)}});
        // For the insert row a second id is drawn, so the clerk adds a new header whose number N
        // equals that id instead of colliding with JEFE's. The other rows act on JEFE's header.
        if (operation == "I")
            id = newId();
        QVariantHash params{{"ID", id}};
        if (operation == "I")
            params.insert("N", QString::number(id));
        // The clerk runs a statement that names OTRO as the user. The database is expected to
        // record AUXILIAR, the authenticated name, instead.
        company(QStringLiteral("AUXILIAR"))->exec(statement, params);

        // Newest audit entry first, so row 0 must be the clerk's own operation on this id.
        const QueryResult audit =
            jefe->select("select AUDI_OPER, AUDI_USUARIO from AUDITORIA where TIDO_COD = 1 "
                         "and AUDI_IDDOC = :ID and AUDI_TABLA = 'COMPROBANTE_ENCABEZADO' "
                         "order by AUDI_ID desc",
                         {{"ID", id}});
        QVERIFY(!audit.rows.isEmpty());
        QCOMPARE(audit.rows[0][0].toString(), operation);
        QCOMPARE(audit.rows[0][1].toString(), QStringLiteral("AUXILIAR"));
        // No entry in the whole history may carry the name the statement supplied.
        for (const Row &row : audit.rows)
            QVERIFY2(row[1].toString() != "OTRO", qPrintable(row[0].toString()));
        // Skipped for the D rows. For insert and update, the stored ENCO_USUARIO must also read
        // AUXILIAR rather than OTRO.
        if (operation != "D")
            QCOMPARE(jefe->scalar("select ENCO_USUARIO from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = :ID",
                                  {{"ID", id}})
                         .toString(),
                     QStringLiteral("AUXILIAR"));
    }

    void rebuildTakesTheRightToRecalculate_data()
    {
        QTest::addColumn<QString>("user"); // empty: the owner, as the admin command connects
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("refusal"); // empty: it runs
        const QString chequeo = "execute procedure CHEQUEO_SALDOS_CONTA('20240101', '', '')";
        const QString niif = "execute procedure CHEQUEO_SALDOS_CONTA_NIIF('20240101', '', '')";
        const QString denied = "Acceso no permitido. comuníquese con el administrador del sistema.";
        QTest::newRow("clerk without the right") << "AUXILIAR" << chequeo << denied;
        QTest::newRow("clerk without the right, NIIF") << "AUXILIAR" << niif << denied;
        // Calling REHAGA_SALDOS directly must also be refused, matched here by "no permission"
        // rather than the Spanish message the checking procedures give.
        QTest::newRow("clerk calling the rebuild's body")
            << "AUXILIAR"
            << "execute procedure REHAGA_SALDOS('C', '20240101', '', '')"
            << "no permission";
        QTest::newRow("clerk with the right") << "RECALCULO" << chequeo << "";
        QTest::newRow("clerk with the right, NIIF") << "RECALCULO" << niif << "";
        QTest::newRow("administrator") << "JEFE" << chequeo << "";
        QTest::newRow("owner") << "" << niif << "";
    }
    void rebuildTakesTheRightToRecalculate()
    {
        QFETCH(QString, user);
        QFETCH(QString, statement);
        QFETCH(QString, refusal);
        // An empty user means the owner connection from openCompany; the others log in with the
        // shared password.
        auto c = user.isEmpty() ? inst->installer().openCompany(QStringLiteral("EMPRESA")) : company(user);
        // Rows that expect success just run the statement; a DbError escaping the slot fails the
        // row.
        if (refusal.isEmpty()) {
            c->exec(statement);
            return;
        }
        try {
            c->exec(statement);
            QFAIL("the rebuild ran");
        } catch (const DbError &e) {
            // Case-insensitive containment lets one expected text match however the engine words
            // the surrounding message.
            QVERIFY2(e.message().contains(refusal, Qt::CaseInsensitive), qPrintable(e.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestDerechosServidor)
#include "tst_derechos_servidor.moc"
