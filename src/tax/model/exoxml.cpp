/*
 * Turns the exogenous-information rows into XML files. escriba_xml finds the format and cuts the
 * rows into batches of kRegistrosPorArchivo. For each batch, texto_xml renders the text, using
 * textoPesos, textoTasa and admite_xml on each value, and escriba_xml then encodes it as
 * ISO-8859-1. Every file is built in memory first. Only then are existing names checked with the
 * `reemplace` callback and the files written through QSaveFile.
 */
#include "tax/model/exoxml.h"

#include "app/core/textutil.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringEncoder>
#include <QXmlStreamWriter>

namespace kontavo::tax {

namespace {

// The stream writes line breaks as "\n" (attribute values never hold a raw one: the stream escapes
// them); they become CR LF once the text is complete.
const QString kSalto = QStringLiteral("\n");

// A null value gives a zero Money. A value already of type Money is used as is. Anything else is
// parsed from its trimmed text, and text that does not parse also gives zero.
Money comoMoney(const db::Value &v)
{
    if (db::isNull(v))
        return Money();
    if (v.userType() == qMetaTypeId<Money>())
        return v.value<Money>();
    return Money::parse(v.toString().trimmed()).value_or(Money());
}

QString valor(const db::Row &r, int col)
{
    if (col < 0 || db::isNull(r[col]))
        return {};
    return r[col].toString().trimmed();
}

} // namespace

bool admite_xml(const QString &texto)
{
    for (int i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        // XML 1.0 allows control characters below 0x20 only as tab, LF and CR, and excludes U+FFFE
        // and U+FFFF.
        if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF)
            return false;
        // UTF-16 halves must pair up: a high surrogate needs a low one right after it, and a low
        // surrogate needs a high one right before it. A lone half is refused.
        if (QChar::isHighSurrogate(c) &&
            (i + 1 >= texto.size() || !QChar::isLowSurrogate(texto[i + 1].unicode())))
            return false;
        if (QChar::isLowSurrogate(c) && (i == 0 || !QChar::isHighSurrogate(texto[i - 1].unicode())))
            return false;
    }
    return true;
}

// Each part is zero-padded. Concept 1, format 1001 and sending 3 give "01", "01001" and "00000003"
// in the name.
QString nombreArchivoXml(int concepto, int formato, const QString &version, int ano, int envio)
{
    return QStringLiteral("Dmuisca_%1%2%3%4%5.xml")
        .arg(concepto, 2, 10, QChar(u'0'))
        .arg(formato, 5, 10, QChar(u'0'))
        .arg(versionDosDigitos(version))
        .arg(ano, 4, 10, QChar(u'0'))
        .arg(envio, 8, 10, QChar(u'0'));
}

QString textoPesos(const db::Value &v)
{
    // Rounds to zero decimals first, so 1234.5 and 1234.4 are printed without a decimal point.
    return Redondear(0, comoMoney(v)).toString(0);
}

QString textoTasa(const db::Value &v)
{
    // Trailing zeros are trimmed only when a decimal point exists. "12.5000" becomes "12.5", and
    // "3.0000" becomes "3" once the bare point is chopped.
    QString s = comoMoney(v).toString(4);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s;
}

bool texto_xml(const FormatoXml &f, const PedidoXml &p, int envio, const db::QueryResult &datos, int desde,
               int hasta, QString &texto)
{
    // One entry per attribute, in the same order. Fixed attributes get -1 because their value is
    // the literal held in a.columna.
    QVector<int> cols;
    for (const AtributoXml &a : f.atributos)
        cols += a.clase == Clase::Fijo ? -1 : datos.column(a.columna);
    const int cTotal = datos.column(f.columnaTotal);
    const int cPais = datos.column(QStringLiteral("MEMG_PAIS"));
    const int cApl1 = datos.column(QStringLiteral("MEMG_APELLIDO1"));
    const int cNom1 = datos.column(QStringLiteral("MEMG_NOMBRE1"));
    bool admitido = true;
    Money total;
    // Each row is rounded before summing, so ValorTotal matches the whole amounts written. Two
    // rows of 10.6 give 11 + 11 = 22, not a rounded 21.2.
    for (int i = desde; i < hasta; ++i)
        total = total + Redondear(0, comoMoney(cTotal >= 0 ? datos.rows[i][cTotal] : db::Value()));

    texto.clear();
    // The prolog is written by hand and the writer appends after it. writeStartDocument is never
    // called, so the declared ISO-8859-1 encoding stays as written.
    texto += QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    QXmlStreamWriter w(&texto);
    const QString xsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
    w.writeStartElement(QStringLiteral("mas"));
    w.writeNamespace(xsi, QStringLiteral("xsi"));
    w.writeAttribute(xsi, QStringLiteral("noNamespaceSchemaLocation"),
                     QStringLiteral("../xsd/%1.xsd").arg(f.codigo));
    // The indentation is written as character data, which puts each header field and record on its
    // own line.
    w.writeCharacters(kSalto + QStringLiteral("  "));
    w.writeStartElement(QStringLiteral("Cab"));
    const auto campo = [&](const char *nombre, const QString &v) {
        w.writeCharacters(kSalto + QStringLiteral("    "));
        w.writeTextElement(QString::fromLatin1(nombre), v);
    };
    campo("Ano", QString::number(p.anoEnvio));
    campo("CodCpt", QString::number(p.concepto));
    campo("Formato", QString::number(f.codigo));
    // The two-digit version is written as a plain number: "05" becomes 5.
    campo("Version", QString::number(versionDosDigitos(p.version).toInt()));
    campo("NumEnvio", QString::number(envio));
    campo("FecEnvio", p.fechaEnvio.toString(QStringLiteral("yyyy-MM-dd")) + u'T' +
                          p.hora.toString(QStringLiteral("HH:mm:ss")));
    campo("FecInicial", p.inicial.toString(QStringLiteral("yyyy-MM-dd")));
    campo("FecFinal", p.final.toString(QStringLiteral("yyyy-MM-dd")));
    campo("ValorTotal", total.toString(0));
    campo("CantReg", QString::number(hasta - desde));
    w.writeCharacters(kSalto + QStringLiteral("  "));
    w.writeEndElement();
    for (int i = desde; i < hasta; ++i) {
        const db::Row &r = datos.rows[i];
        w.writeCharacters(kSalto + QStringLiteral("  "));
        w.writeEmptyElement(f.elemento);
        // Computed once per row for the SinNombre condition.
        const bool sinNombre = valor(r, cApl1).isEmpty() && valor(r, cNom1).isEmpty();
        for (int k = 0; k < f.atributos.size(); ++k) {
            const AtributoXml &a = f.atributos[k];
            QString v;
            switch (a.clase) {
            case Clase::Fijo:
                v = a.columna;
                break;
            case Clase::Pesos:
                v = textoPesos(cols[k] >= 0 ? r[cols[k]] : db::Value());
                break;
            case Clase::Tasa:
                v = textoTasa(cols[k] >= 0 ? r[cols[k]] : db::Value());
                break;
            case Clase::Texto:
                v = valor(r, cols[k]);
                break;
            }
            bool escriba = true;
            switch (a.condicion) {
            case Condicion::Siempre:
                break;
            case Condicion::NoVacio:
                escriba = !v.isEmpty();
                break;
            case Condicion::Digito:
                // Only a value that is exactly one digit character is written.
                escriba = v.size() == 1 && v[0].isDigit();
                break;
            case Condicion::Colombia:
                escriba = valor(r, cPais) == QLatin1String("169");
                break;
            case Condicion::SinNombre:
                // Written only when the row has neither a first surname nor a first name, and the
                // value itself is not empty.
                escriba = sinNombre && !v.isEmpty();
                break;
            }
            if (escriba) {
                // Only the values actually written affect the result; a skipped attribute can hold
                // anything.
                admitido = admitido && admite_xml(v);
                w.writeAttribute(a.nombre, v);
            }
        }
    }
    w.writeCharacters(kSalto);
    w.writeEndElement();
    // The final break is added after the root closes. Then every layout "\n" becomes CR LF;
    // newlines inside attribute values were already escaped by the stream.
    texto += kSalto;
    texto.replace(kSalto, QStringLiteral("\r\n"));
    // The stream drops what XML cannot carry and only flags it: either way the file is refused.
    return admitido && !w.hasError();
}

ResultadoXml escriba_xml(const PedidoXml &p, const db::QueryResult &datos,
                         const std::function<bool(const QStringList &)> &reemplace,
                         const std::function<void(int, int)> &avance)
{
    ResultadoXml res;
    // An unknown format or version gives an error message, and nothing is built.
    const FormatoXml *f = busque_formato(p.formato, p.version);
    if (!f) {
        res.error = QStringLiteral("El formato %1 versión %2 no se puede generar en XML.")
                        .arg(p.formato)
                        .arg(versionDosDigitos(p.version));
        return res;
    }
    const int total = int(datos.rows.size());
    if (total == 0) {
        res.sinRegistros = true;
        res.error = QStringLiteral("No hay registros del formato %1 para generar el archivo.").arg(p.formato);
        return res;
    }
    const QDir dir(p.carpeta);
    QStringList nombres;
    QVector<QByteArray> contenidos;
    // For 12001 rows, the batches are [0,5000), [5000,10000) and [10000,12001), with sending
    // numbers p.envio, p.envio+1 and p.envio+2.
    for (int desde = 0, envio = p.envio; desde < total; desde += kRegistrosPorArchivo, ++envio) {
        const int hasta = qMin(total, desde + kRegistrosPorArchivo);
        QString texto;
        if (!texto_xml(*f, p, envio, datos, desde, hasta, texto)) {
            res.error =
                QStringLiteral("Un registro entre el %1 y el %2 tiene caracteres que el XML no admite; no se "
                               "generó ningún archivo.")
                    .arg(desde + 1)
                    .arg(hasta);
            return res;
        }
        // A fresh encoder for each file keeps the error flag to that file's text.
        QStringEncoder latin1(QStringEncoder::Latin1);
        QByteArray bytes = latin1.encode(texto);
        if (latin1.hasError()) {
            res.error = QStringLiteral(
                            "Un registro entre el %1 y el %2 tiene caracteres que ISO-8859-1 no admite; no "
                            "se generó ningún archivo.")
                            .arg(desde + 1)
                            .arg(hasta);
            return res;
        }
        nombres += dir.filePath(nombreArchivoXml(p.concepto, f->codigo, f->version, p.anoEnvio, envio));
        contenidos += bytes;
        // Progress is reported while the files are built, before any of them is written.
        if (avance)
            avance(hasta, total);
    }
    QStringList existentes;
    for (const QString &n : nombres)
        if (QFile::exists(n))
            existentes += n;
    // When a name already exists and no callback is given, or the callback declines, the run is
    // cancelled without writing.
    if (!existentes.isEmpty() && (!reemplace || !reemplace(existentes))) {
        res.cancelado = true;
        return res;
    }
    for (int i = 0; i < nombres.size(); ++i) {
        // QSaveFile replaces the target only on commit. On any failure, the files this run already
        // wrote are removed, so no file of the run remains.
        QSaveFile out(nombres[i]);
        if (!out.open(QIODevice::WriteOnly) || out.write(contenidos[i]) != contenidos[i].size() ||
            !out.commit()) {
            res.error =
                QStringLiteral("No se pudo escribir el archivo %1: %2").arg(nombres[i], out.errorString());
            for (const QString &hecho : std::as_const(res.archivos))
                QFile::remove(hecho);
            res.archivos.clear();
            return res;
        }
        res.archivos += nombres[i];
    }
    return res;
}

} // namespace kontavo::tax
