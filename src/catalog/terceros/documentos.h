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

// The PDF files filed for one third party in TERCERO_DOCUMENTOS.
class DocumentosTercero
{
public:
    struct Documento
    {
        int item = 0;
        QString titulo;
    };

    DocumentosTercero(Tfdm &dm, const QString &nit);
    const QString &nit() const { return m_nit; }

    // Items and titles, by item; empty after a database error (told through the error path).
    QVector<Documento> lista();
    // The stored file of an item (empty when none).
    QByteArray archivo(int item);
    // Reads a file chosen for filing; false, after telling the user, when it cannot be read or
    // is not a PDF.
    bool lea_archivo(const QString &ruta, QByteArray &contenido);
    // Files a document; the database gives it the next free item of the third party, which
    // is returned (-1 when refused, after telling the user why).
    int registre(const QString &titulo, const QByteArray &pdf);
    bool borre(int item);

private:
    Tfdm &m_dm;
    QString m_nit;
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
    QString escriba(const QString &nit, int item, const QByteArray &contenido);
    void quite(const QString &ruta);
    // The files written and not yet removed.
    QStringList archivos() const;
    QString carpeta() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace kontavo::catalog
