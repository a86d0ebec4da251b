/*
 * Writes one withholding-certificate PDF per third party of a NIT range into a folder.
 * genere_archivos first checks the folder with carpetaUsable, then reads the register's NITs and
 * all certificate rows of the range once, grouping row indexes by trimmed NIT. It walks the
 * register in NIT order, takes a unique path for each third party from a NombresArchivo, and
 * renders only that party's rows through a single ReportRunner. nitEnArchivo cleans the NIT that
 * goes into each name. Numbering, timings and the stop flag come back in ResultadoArchivos.
 */
#include "tax/model/archivos.h"

#include "app/report/printoptions.h"
#include "app/report/rowsource.h"
#include "app/report/runner.h"
#include "app/session/prompter.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>

namespace kontavo::tax {

QString nitEnArchivo(const QString &nit)
{
    // These are the characters Windows refuses in names, both path separators among them; control
    // characters and DEL are replaced as well, so "1/2" and "1:2" both clean to "1_2".
    static const QString refused = QStringLiteral("<>:\"/\\|?*");
    QString out = nit.trimmed();
    for (QChar &c : out)
        if (refused.contains(c) || c.unicode() < 32 || c.unicode() == 127)
            c = u'_';
    if (out.startsWith(u'.'))
        out[0] = u'_';
    // A blank NIT still yields one character, so the name never ends in the kind alone.
    if (out.isEmpty())
        out = QStringLiteral("_");
    return out;
}

bool carpetaUsable(const QString &folder)
{
    // A relative path is refused, so files cannot land wherever the process's working directory
    // happens to be.
    if (folder.trimmed().isEmpty() || !QDir::isAbsolutePath(folder))
        return false;
    const QFileInfo info(folder);
    if (!info.exists() || !info.isDir() || !info.isWritable())
        return false;
    // A filesystem or drive root is refused even when it exists and is writable.
    return !QDir(info.absoluteFilePath()).isRoot();
}

NombresArchivo::NombresArchivo(const QString &folder, TipoCertificado tipo)
    : m_dir(QFileInfo(folder).absoluteFilePath()), m_clase(claseArchivo(tipo))
{
}

QString NombresArchivo::siguiente(const QString &nit)
{
    const QString base = QStringLiteral("Certificado retencion ") + m_clase + nitEnArchivo(nit);
    QString name = base + QStringLiteral(".PDF");
    // Names are compared lowercased, so if NITs "1/2" and "1:2" both clean to "1_2", the second
    // file gets " (2)" before ".PDF".
    for (int n = 2; m_usados.contains(name.toLower()); ++n)
        name = base + QStringLiteral(" (%1).PDF").arg(n);
    m_usados.insert(name.toLower());
    const QString path = m_dir.absoluteFilePath(name);
    // The cleaned name has no separator; this only guards the rule.
    if (QFileInfo(path).absolutePath() != m_dir.absolutePath())
        return QString();
    return path;
}

ResultadoArchivos genere_archivos(db::Connection &c, Prompter &prompter, const QString &projectPath, const QString &folder,
                                  const PedidoCertificados &p, const Membrete &m,
                                  const std::function<bool(const QString &)> &avance)
{
    ResultadoArchivos out;
    // Starting at numeroInicial means an unusable folder or an empty register returns the number
    // unchanged.
    out.siguienteNumero = p.numeroInicial;
    if (!carpetaUsable(folder))
        return out; // nothing is written where it was not asked for
    QElapsedTimer clock;
    clock.start();
    // A third party's index in this NIT-ordered list fixes its certificate number, whether or not
    // it has rows.
    const db::QueryResult register_ =
        c.select(QStringLiteral("select TERC_NIT from TERCEROS where TERC_NIT >= :DESDE and TERC_NIT <= :HASTA "
                                "order by TERC_NIT"),
                 {{QStringLiteral("DESDE"), p.nitDesde}, {QStringLiteral("HASTA"), p.nitHasta}});
    // Certificates are read once with numbering off; each row gets its number below from its third
    // party's register position.
    PedidoCertificados todos = p;
    todos.numerar = false;
    db::QueryResult rows = lea_certificados(c, todos);
    const int nitCol = rows.column(QStringLiteral("NIT"));
    const int numCol = rows.column(QStringLiteral("NUMERO"));
    QHash<QString, QVector<int>> porNit;
    for (int r = 0; r < rows.rows.size(); ++r)
        porNit[rows.rows[r].value(nitCol).toString().trimmed()] << r;
    out.msLectura = clock.elapsed();
    out.terceros = register_.rows.size();

    NombresArchivo nombres(folder, p.tipo);
    // The project is read and the report set up once; each file binds only its own rows.
    report::ReportRunner runner(prompter);
    std::optional<QStringList> columns;
    for (int i = 0; i < register_.rows.size(); ++i) {
        const QString nit = register_.rows[i].value(0).toString().trimmed();
        // A false answer stops the run before this NIT, and siguienteNumero stays at the last
        // third party handled.
        if (avance && !avance(nit)) {
            out.detenido = true;
            break;
        }
        // With numeroInicial 100, the third party at index 2 gets 102 and siguienteNumero becomes
        // 103, even if it gets no file.
        const int numero = p.numeroInicial + i;
        if (p.numerar)
            out.siguienteNumero = numero + 1;
        const QVector<int> mine = porNit.value(nit);
        if (mine.isEmpty())
            continue;
        clock.restart();
        // Only this third party's rows, fresh: nothing of another one can reach its file.
        QVector<db::Row> own;
        for (int r : mine) {
            // Rows are stamped on a copy, so `rows` keeps its values for later lookups.
            db::Row row = rows.rows[r];
            if (p.numerar)
                row[numCol] = numero;
            own << row;
        }
        const QString path = nombres.siguiente(nit);
        // A path that left the folder skips this third party, but its number is already spent.
        if (path.isEmpty())
            continue;
        // The report is prepared on the first file with an empty result that carries only the
        // fields, so no party's rows stay bound; later files reuse it and only rebind.
        if (!columns) {
            db::QueryResult none;
            none.fields = rows.fields;
            prepare_certificado(runner, projectPath, p, m, none);
            columns = QStringList();
            for (const db::FieldInfo &f : rows.fields)
                *columns << f.name;
        }
        runner.bind(QStringLiteral("RCertificados"), std::make_shared<report::MemoryRows>(*columns, std::move(own)));
        // A failed export adds no path, but its time is still recorded, so msPorArchivo can be
        // longer than archivos.
        if (runner.exportTo(path, report::FileFormat::Pdf))
            out.archivos << path;
        out.msPorArchivo << clock.elapsed();
    }
    return out;
}

} // namespace kontavo::tax
