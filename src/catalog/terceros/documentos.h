#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVector>

namespace kontavo {
class Tfdm;
}

namespace kontavo::catalog {

// True when the bytes look like a whole PDF file: its "%PDF-" header near the start and its
// "%%EOF" marker near the end, as readers require.
bool esPdf(const QByteArray &contenido);

// Where a catalogue keeps the PDF files filed per row: the table, the owner's key column and
// the item, file and title columns. Names come from these descriptions, never from data.
struct TablaDocumentos
{
    QString tabla, clave, item, archivo, titulo;

    static TablaDocumentos terceros();
};

// The PDF files filed for one owner (a third party, an asset): listed, read, filed with the
// next free item (the database's trigger gives it) and deleted by item.
class Documentos
{
public:
    struct Documento
    {
        int item = 0;
        QString titulo;
    };

    Documentos(Tfdm &dm, const TablaDocumentos &tabla, const QString &clave);
    const QString &clave() const { return m_clave; }
    const TablaDocumentos &tabla() const { return m_tabla; }
    // The statement that lists items and titles, with the owner as :CLAVE.
    QString consultaLista() const;

    // Items and titles, by item; empty after a database error (told through the error path).
    QVector<Documento> lista();
    // The stored file of an item (empty when none).
    QByteArray archivo(int item);
    // Reads a file chosen for filing; false, after telling the user, when it cannot be read or
    // is not a PDF.
    bool lea_archivo(const QString &ruta, QByteArray &contenido);
    // Files a document; the database gives it the next free item of the owner, which
    // is returned (-1 when refused, after telling the user why).
    int registre(const QString &titulo, const QByteArray &pdf);
    bool borre(int item);

private:
    Tfdm &m_dm;
    TablaDocumentos m_tabla;
    QString m_clave;
};

// The documents of a third party (TERCERO_DOCUMENTOS by NIT).
class DocumentosTercero : public Documentos
{
public:
    DocumentosTercero(Tfdm &dm, const QString &nit) : Documentos(dm, TablaDocumentos::terceros(), nit) {}
    const QString &nit() const { return clave(); }
};

// The files the PDF viewer reads: written into a private temporary folder that only this
// object uses, so two screens (or two users on one machine) never share a name, and removed
// when the row is left and, all of them, when the object goes.
class PdfTemporales
{
public:
    PdfTemporales();
    bool valido() const { return m_dir.isValid(); }
    // Writes the file of an item and returns its path; empty when it could not be written.
    QString escriba(const QString &clave, int item, const QByteArray &contenido);
    void quite(const QString &ruta);
    // The files written and not yet removed.
    QStringList archivos() const;
    QString carpeta() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace kontavo::catalog
