/*
 * Tests how PDF documents are stored against a third party's NIT. The checks cover the byte test
 * that decides what counts as a PDF, how files are read and refused with their messages, and how
 * items are numbered when documents are stored and deleted. They also cover the temporary files
 * written for viewing. One installation and one logged-in session are shared by every test, and
 * the prompter log is cleared before each test. Two third parties are inserted so that item
 * numbers can be compared between them.
 */
#include "catalog/terceros/documentos.h"
#include "testinstallation.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace kontavo;
using namespace kontavo::catalog;

// The PDF files filed per third party: what is accepted as a PDF, filing and deleting in the
// database, and the viewer's temporary files.
class TestDocumentos : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::TestInstallation> inst;
    // Reset in cleanupTestCase, before the installation it came from.
    std::unique_ptr<testing::TestInstallation::Session> s;
    // Holds the input files that the reading tests open.
    QTemporaryDir files;

    // A small but complete PDF file, as a writer produces it.
    static QByteArray pdf(const QByteArray &text)
    {
        // Builds a header, a catalog object, a comment carrying the text so each call's bytes
        // differ, a trailer and the end marker.
        return "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n% " + text +
               "\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n";
    }
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = files.filePath(name);
        QFile f(path);
        // An empty path is returned when the file cannot be opened or is not written in full.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return QString();
        return path;
    }

private slots:
    void initTestCase()
    {
        inst = std::make_unique<testing::TestInstallation>();
        inst->installer().setUser({"AUXILIAR", "Ana Auxiliar", "Aux.2024", false, {}, {10, 11, 12}});
        s = inst->login("AUXILIAR", "Aux.2024");
        QVERIFY(s->loggedIn);
        // Two third parties, so that each one's item numbering can be checked separately.
        s->dm.kontavo().exec(
            "insert into TERCEROS (TERC_NIT, TERC_NOM) values ('900300400', 'ARCHIVO S.A.')");
        s->dm.kontavo().exec("insert into TERCEROS (TERC_NIT, TERC_NOM) values ('800111222', 'OTRO S.A.')");
    }
    void cleanupTestCase() { s.reset(); }
    // Clears the log so that errors() sees only the current test's messages.
    void init() { s->prompter.log.clear(); }

    void whatIsAPdf_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("complete") << pdf("rut") << true;
        // Two bytes in front of the header are still accepted.
        QTest::newRow("a few bytes before the header") << QByteArray("\r\n") + pdf("x") << true;
        // The first 40 bytes stop before the end marker.
        QTest::newRow("cut short: no end marker") << pdf("x").left(40) << false;
        QTest::newRow("a text file") << QByteArray("Factura 001\nTotal 1.000\n") << false;
        QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n0000000000000000") << false;
        QTest::newRow("empty") << QByteArray() << false;
        // The same document after 4096 bytes of padding is refused, so the header is looked for
        // only near the start.
        QTest::newRow("header far inside") << QByteArray(4096, 'x') + pdf("x") << false;
    }
    void whatIsAPdf()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        QCOMPARE(esPdf(bytes), accepted);
    }

    void filesThatCannotBeFiled_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // null: the file does not exist
        QTest::addColumn<QString>("message");
        QTest::newRow("not a PDF") << "factura.pdf" << QByteArray("solo texto\n")
                                   << "El archivo factura.pdf no es un documento PDF válido.";
        QTest::newRow("truncated") << "rut.pdf" << pdf("rut").left(50)
                                   << "El archivo rut.pdf no es un documento PDF válido.";
        QTest::newRow("missing") << "no-existe.pdf" << QByteArray() << "";
    }
    void filesThatCannotBeFiled()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        // A null array means nothing is written, so the path names a file that does not exist. The
        // truncated row is cut but not null.
        const QString path = bytes.isNull() ? files.filePath(name) : write(name, bytes);
        DocumentosTercero docs(s->dm, "900300400");
        // Starts non-empty to show that a failed read clears the output.
        QByteArray read("something");
        QVERIFY(!docs.lea_archivo(path, read));
        QVERIFY(read.isEmpty());
        // A missing file gets the read error with the full path instead of the PDF message.
        const QString expected = message.isEmpty() ? "No se pudo leer el archivo " + path + "." : message;
        QCOMPARE(s->prompter.errors(), QStringList{expected});
        // A refused read stores nothing.
        QCOMPARE(docs.lista().size(), 0);
    }

    void filingGivesDistinctItemsAndDeletingTakesOne()
    {
        DocumentosTercero docs(s->dm, "900300400");
        QByteArray rut;
        QVERIFY(docs.lea_archivo(write("rut.pdf", pdf("rut")), rut));
        // Items are numbered 1, 2, 3 in the order they are stored for this NIT.
        QCOMPARE(docs.registre("RUT 2024", rut), 1);
        QCOMPARE(docs.registre("Cámara de comercio", pdf("camara")), 2);
        QCOMPARE(docs.registre("Certificación bancaria", pdf("banco")), 3);
        // Another third party's documents start at 1 of their own.
        QCOMPARE(DocumentosTercero(s->dm, "800111222").registre("RUT", pdf("otro")), 1);
        // Refusals: no title, no file.
        QCOMPARE(docs.registre("  ", pdf("x")), -1);
        // An empty array counts as no file selected.
        QCOMPARE(docs.registre("Sin archivo", QByteArray()), -1);
        // Each refusal returns -1 and logs its message, in the order the refusals were made.
        QCOMPARE(s->prompter.errors(), (QStringList{"Falta ingresar el título del documento.",
                                                    "Falta seleccionar el documento PDF."}));
        QCOMPARE(docs.archivo(2), pdf("camara"));
        // Deleting item 2 leaves items 1 and 3 with their numbers unchanged.
        QVERIFY(docs.borre(2));
        const auto list = docs.lista();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].item, 1);
        QCOMPARE(list[0].titulo, QStringLiteral("RUT 2024"));
        QCOMPARE(list[1].item, 3);
        QCOMPARE(docs.registre("Otra cámara", pdf("camara 2")), 4); // never reuses a live item
        QCOMPARE(docs.archivo(1), pdf("rut"));
    }

    void temporaryFilesArePrivateAndRemoved()
    {
        QString folder, first;
        {
            PdfTemporales a, b;
            QVERIFY(a.valido() && b.valido());
            // Each instance gets its own folder.
            QVERIFY(a.carpeta() != b.carpeta());
            first = a.escriba("900300400", 1, pdf("uno"));
            const QString other = b.escriba("900300400", 1, pdf("otro"));
            QVERIFY(!first.isEmpty() && !other.isEmpty());
            QVERIFY(first != other); // two screens on one third party never share a file
            QFile f(first);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), pdf("uno"));
            f.close();
            // A NIT with characters a file name cannot hold stays inside the folder.
            const QString odd = a.escriba("../../x/y", 2, pdf("dos"));
            // The odd NIT is turned into a name that stays inside the instance's folder.
            QCOMPARE(QFileInfo(odd).absolutePath(), QFileInfo(a.carpeta()).absoluteFilePath());
            QCOMPARE(a.archivos().size(), 2);
            a.quite(first);
            QVERIFY(!QFile::exists(first));
            // A path outside the folder is left alone; the check also passes on a system without
            // /etc.
            a.quite("/etc/hostname"); // only its own files
            QVERIFY(QFile::exists("/etc/hostname") || !QFileInfo("/etc").exists());
            QCOMPARE(a.archivos().size(), 1);
            folder = a.carpeta();
            // Remembers the file still held, to check that it goes when the object is destroyed.
            first = odd;
        }
        // Leaving the scope removes the remaining file and the folder.
        QVERIFY(!QFile::exists(first));
        QVERIFY(!QFileInfo::exists(folder));
    }
};

// Runs under QCoreApplication, since no widgets are created.
QTEST_GUILESS_MAIN(TestDocumentos)
#include "tst_documentos.moc"
