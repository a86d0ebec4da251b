/*
 * Stores and reads owners' PDF documents in a table whose names come from TablaDocumentos, so the
 * same code serves any owner table. Documentos keeps one trimmed owner key and builds the list,
 * fetch, insert and delete statements from those names. Database errors go to ManejarError and
 * come back as an empty result, -1 or false. esPdf checks files read from disk and content before
 * an insert. PdfTemporales keeps a private temporary folder where fetched documents are written
 * for viewing and later removed.
 */
#include "catalog/terceros/documentos.h"

#include "app/db/connection.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "app/session/dm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kontavo::catalog {

namespace {

// Readers accept a header a little after the start and trailing bytes after the end marker.
constexpr int kTolerance = 1024;

} // namespace

// Accepts content of at least 16 bytes whose "%PDF-" header starts within the first 1024 bytes,
// with a last "%%EOF" after the header and within the last 1024 bytes. For example, a 5000-byte
// file with its header at 0 passes with the marker at 4990 but fails when the last marker is at
// 3000 (below 3976).
bool esPdf(const QByteArray &contenido)
{
    if (contenido.size() < 16)
        return false;
    const int header = contenido.indexOf("%PDF-");
    if (header < 0 || header > kTolerance)
        return false;
    const int eof = contenido.lastIndexOf("%%EOF");
    return eof > header && eof >= contenido.size() - kTolerance;
}

// The table, owner-key, item, file and title names for third parties.
TablaDocumentos TablaDocumentos::terceros()
{
    return {QStringLiteral("TERCERO_DOCUMENTOS"), QStringLiteral("TERC_NIT"), QStringLiteral("TEDO_ITEM"),
            QStringLiteral("TEDO_ARCHIVO"), QStringLiteral("TEDO_NOMBRE")};
}

Documentos::Documentos(Tfdm &dm, const TablaDocumentos &tabla, const QString &clave)
    : m_dm(dm), m_tabla(tabla), m_clave(clave.trimmed())
{
}

QString Documentos::consultaLista() const
{
    // %1 appears twice, so the item is both the first column and the sort key; only the key value
    // is a parameter, and the names come from TablaDocumentos.
    return QStringLiteral("select %1, %2 from %3 where %4 = :CLAVE order by %1")
        .arg(m_tabla.item, m_tabla.titulo, m_tabla.tabla, m_tabla.clave);
}

QVector<Documentos::Documento> Documentos::lista()
{
    QVector<Documento> out;
    try {
        // Each row comes back as item then title, in the order consultaLista selects them; a
        // failed query leaves the list empty.
        const db::QueryResult r = m_dm.kontavo().select(consultaLista(), {{QStringLiteral("CLAVE"), m_clave}});
        for (const db::Row &row : r.rows)
            out.append({row[0].toInt(), row[1].toString()});
    } catch (const db::DbError &e) {
        m_dm.ManejarError(nullptr, e);
    }
    return out;
}

QByteArray Documentos::archivo(int item)
{
    try {
        // The stored bytes of one item; a failed query gives an empty array, which muestre then
        // writes to no useful file.
        return m_dm.kontavo()
            .scalar(QStringLiteral("select %1 from %2 where %3 = :CLAVE and %4 = :ITEM")
                        .arg(m_tabla.archivo, m_tabla.tabla, m_tabla.clave, m_tabla.item),
                    {{QStringLiteral("CLAVE"), m_clave}, {QStringLiteral("ITEM"), item}})
            .toByteArray();
    } catch (const db::DbError &e) {
        m_dm.ManejarError(nullptr, e);
        return QByteArray();
    }
}

bool Documentos::lea_archivo(const QString &ruta, QByteArray &contenido)
{
    // contenido is cleared first and filled only on success, so a caller never keeps a partial or
    // rejected file. Each failure is reported to the user before false is returned.
    contenido.clear();
    QFile file(ruta);
    if (!file.open(QIODevice::ReadOnly)) {
        m_dm.prompter().error(
            QStringLiteral("No se pudo leer el archivo %1.").arg(QDir::toNativeSeparators(ruta)));
        return false;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_dm.prompter().error(
            QStringLiteral("No se pudo leer el archivo %1.").arg(QDir::toNativeSeparators(ruta)));
        return false;
    }
    if (!esPdf(bytes)) {
        // This message names only the file, while the read errors above show the full native path.
        m_dm.prompter().error(
            QStringLiteral("El archivo %1 no es un documento PDF válido.").arg(QFileInfo(ruta).fileName()));
        return false;
    }
    contenido = std::move(bytes);
    return true;
}

int Documentos::registre(const QString &titulo, const QByteArray &pdf)
{
    // A blank title or content that is not a PDF is rejected with a message before anything
    // touches the database.
    if (titulo.trimmed().isEmpty()) {
        m_dm.prompter().error(QStringLiteral("Falta ingresar el título del documento."));
        return -1;
    }
    if (!esPdf(pdf)) {
        m_dm.prompter().error(QStringLiteral("Falta seleccionar el documento PDF."));
        return -1;
    }
    try {
        db::Connection &con = m_dm.kontavo();
        db::Transaction tr(con);
        // The entry proposes item 1; the database moves it to the next free one.
        db::Statement insert(con, QStringLiteral("insert into %1 (%2, %3, %4, %5) values (:CLAVE, 1, :ARCHIVO, :TITULO)")
                                      .arg(m_tabla.tabla, m_tabla.clave, m_tabla.item, m_tabla.archivo,
                                           m_tabla.titulo));
        insert.bindAll({{QStringLiteral("CLAVE"), m_clave},
                        {QStringLiteral("ARCHIVO"), pdf},
                        {QStringLiteral("TITULO"), titulo.trimmed()}});
        insert.execute(tr);
        // The new item is read back as the key's highest item, in the same transaction as the
        // insert; no row gives -1.
        db::Statement last(con, QStringLiteral("select max(%1) from %2 where %3 = :CLAVE")
                                    .arg(m_tabla.item, m_tabla.tabla, m_tabla.clave));
        last.bind(QStringLiteral("CLAVE"), m_clave);
        last.open(tr);
        db::Row row;
        const int item = last.fetch(row) ? row.value(0).toInt() : -1;
        last.closeCursor();
        // The commit comes only after the item is read, so a failure at any step rolls back the
        // insert and returns -1.
        tr.commit();
        return item;
    } catch (const db::DbError &e) {
        m_dm.ManejarError(nullptr, e);
        return -1;
    }
}

bool Documentos::borre(int item)
{
    try {
        // True only when at least one row was deleted; a missing item gives false without a
        // message.
        return m_dm.kontavo().exec(QStringLiteral("delete from %1 where %2 = :CLAVE and %3 = :ITEM")
                                       .arg(m_tabla.tabla, m_tabla.clave, m_tabla.item),
                                   {{QStringLiteral("CLAVE"), m_clave}, {QStringLiteral("ITEM"), item}}) > 0;
    } catch (const db::DbError &e) {
        m_dm.ManejarError(nullptr, e);
        return false;
    }
}

PdfTemporales::PdfTemporales() : m_dir(QDir::tempPath() + QStringLiteral("/kontavo-pdf-XXXXXX")) {}

QString PdfTemporales::escriba(const QString &clave, int item, const QByteArray &contenido)
{
    if (!m_dir.isValid())
        return QString();
    // A key may carry characters a file name cannot; the folder is ours alone, so the
    // simplified name cannot meet another owner's file.
    QString safe;
    for (QChar c : clave)
        safe += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' ? c : QChar(u'_');
    const QString path = m_dir.filePath(QStringLiteral("pdf%1_%2.pdf").arg(safe).arg(item));
    QFile file(path);
    // A failed open or short write removes the partial file and returns an empty path, which the
    // viewer takes as nothing to show.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contenido) != contenido.size()) {
        file.remove();
        return QString();
    }
    file.close();
    return path;
}

void PdfTemporales::quite(const QString &ruta)
{
    // Only files directly inside this folder are deleted, so a path from anywhere else is left
    // alone.
    if (!ruta.isEmpty() && QFileInfo(ruta).absolutePath() == QFileInfo(m_dir.path()).absoluteFilePath())
        QFile::remove(ruta);
}

QStringList PdfTemporales::archivos() const
{
    // Only the file names are returned, sorted by name, without the folder path.
    return QDir(m_dir.path()).entryList(QDir::Files, QDir::Name);
}

} // namespace kontavo::catalog
