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

DocumentosTercero::DocumentosTercero(Tfdm &dm, const QString &nit) : m_dm(dm), m_nit(nit.trimmed()) {}

QVector<DocumentosTercero::Documento> DocumentosTercero::lista()
{
    QVector<Documento> out;
    try {
        const db::QueryResult r = m_dm.kontavo().select(
            QStringLiteral("select TEDO_ITEM, TEDO_NOMBRE from TERCERO_DOCUMENTOS where TERC_NIT = :NIT "
                           "order by TEDO_ITEM"),
            {{QStringLiteral("NIT"), m_nit}});
        for (const db::Row &row : r.rows)
            out.append({row[0].toInt(), row[1].toString()});
    } catch (const db::DbError &e) {
        m_dm.ManejarError(nullptr, e);
    }
    return out;
}

QByteArray DocumentosTercero::archivo(int item)
{
    try {
        return m_dm.kontavo()
            .scalar(QStringLiteral("select TEDO_ARCHIVO from TERCERO_DOCUMENTOS where TERC_NIT = :NIT "
                                   "and TEDO_ITEM = :ITEM"),
                    {{QStringLiteral("NIT"), m_nit}, {QStringLiteral("ITEM"), item}})
            .toByteArray();
    } catch (const db::DbError &e) {
        m_dm.ManejarError(nullptr, e);
        return QByteArray();
    }
}

bool DocumentosTercero::lea_archivo(const QString &ruta, QByteArray &contenido)
{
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
        m_dm.prompter().error(
            QStringLiteral("El archivo %1 no es un documento PDF válido.").arg(QFileInfo(ruta).fileName()));
        return false;
    }
    contenido = std::move(bytes);
    return true;
}

int DocumentosTercero::registre(const QString &titulo, const QByteArray &pdf)
{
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
        db::Statement insert(
            con, QStringLiteral("insert into TERCERO_DOCUMENTOS (TERC_NIT, TEDO_ITEM, "
                                "TEDO_ARCHIVO, TEDO_NOMBRE) values (:NIT, 1, :ARCHIVO, :TITULO)"));
        insert.bindAll({{QStringLiteral("NIT"), m_nit},
                        {QStringLiteral("ARCHIVO"), pdf},
                        {QStringLiteral("TITULO"), titulo.trimmed()}});
        insert.execute(tr);
        db::Statement last(
            con, QStringLiteral("select max(TEDO_ITEM) from TERCERO_DOCUMENTOS where TERC_NIT = :NIT"));
        last.bind(QStringLiteral("NIT"), m_nit);
        last.open(tr);
        db::Row row;
        const int item = last.fetch(row) ? row.value(0).toInt() : -1;
        last.closeCursor();
        tr.commit();
        return item;
    } catch (const db::DbError &e) {
        m_dm.ManejarError(nullptr, e);
        return -1;
    }
}

bool DocumentosTercero::borre(int item)
{
    try {
        return m_dm.kontavo().exec(
                   QStringLiteral(
                       "delete from TERCERO_DOCUMENTOS where TERC_NIT = :NIT and TEDO_ITEM = :ITEM"),
                   {{QStringLiteral("NIT"), m_nit}, {QStringLiteral("ITEM"), item}}) > 0;
    } catch (const db::DbError &e) {
        m_dm.ManejarError(nullptr, e);
        return false;
    }
}

PdfTemporales::PdfTemporales() : m_dir(QDir::tempPath() + QStringLiteral("/kontavo-pdf-XXXXXX")) {}

QString PdfTemporales::escriba(const QString &nit, int item, const QByteArray &contenido)
{
    if (!m_dir.isValid())
        return QString();
    // A NIT may carry characters a file name cannot; the folder is ours alone, so the
    // simplified name cannot meet another third party's file.
    QString safe;
    for (QChar c : nit)
        safe += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' ? c : QChar(u'_');
    const QString path = m_dir.filePath(QStringLiteral("pdf%1_%2.pdf").arg(safe).arg(item));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contenido) != contenido.size()) {
        file.remove();
        return QString();
    }
    file.close();
    return path;
}

void PdfTemporales::quite(const QString &ruta)
{
    if (!ruta.isEmpty() && QFileInfo(ruta).absolutePath() == QFileInfo(m_dir.path()).absoluteFilePath())
        QFile::remove(ruta);
}

QStringList PdfTemporales::archivos() const
{
    return QDir(m_dir.path()).entryList(QDir::Files, QDir::Name);
}

} // namespace kontavo::catalog
