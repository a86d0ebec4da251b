#include "vouchers/model/busqueda.h"

#include "app/core/textutil.h"
#include "app/db/connection.h"
#include "vouchers/model/columnas.h"

#include <QStringList>
#include <algorithm>

namespace kontavo::vouchers {

QVector<BusquedaComprobantes::Tipo> BusquedaComprobantes::tipos() const
{
    QVector<Tipo> porNombre = ConsultasComprobante(m_db).tiposComprobante();
    std::stable_sort(porNombre.begin(), porNombre.end(),
                     [](const Tipo &a, const Tipo &b) { return a.nombre < b.nombre; });
    porNombre.prepend({kTodos, QStringLiteral("Todos")});
    return porNombre;
}

CriteriosBusqueda BusquedaComprobantes::porDefecto(const QString &ano, const QString &tipo)
{
    CriteriosBusqueda c;
    c.tipo = tipo.trimmed().isEmpty() ? kTodos : tipo.trimmed();
    c.desde = ano + QStringLiteral("0101");
    c.hasta = ano + QStringLiteral("1331");
    return c;
}

BusquedaComprobantes::Sentencia BusquedaComprobantes::sentencia(const CriteriosBusqueda &criterios)
{
    // The fields the indexes serve come first: type, prefix and number (the unique key), then
    // the dates (COMPROBANTE_FECHA); the texts are read within what those leave.
    Sentencia s;
    QStringList condiciones;
    auto agregue = [&](const QString &valor, db::Column campo, const char *forma, const char *marcador) {
        if (valor.isEmpty())
            return;
        const QString nombre = QString::fromLatin1(marcador);
        condiciones << QString::fromLatin1(forma).arg(campo, QLatin1Char(':') + nombre);
        s.valores.insert(nombre, valor);
    };
    const QString tipo = criterios.tipo.trimmed();
    const QString numero = criterios.numero.trimmed();
    agregue(tipo == kTodos ? QString() : tipo, col::TICO_COD, "%1 = %2", "TIPO");
    agregue(criterios.prefijo.trimmed(), col::PRCO_PREF, "%1 = %2", "PREFIJO");
    agregue(numero.isEmpty() ? QString() : complete_numero(numero), col::ENCO_NUMERO, "%1 >= %2", "NUMERO");
    agregue(criterios.desde.trimmed(), col::ENCO_FECHA, "%1 >= %2", "DESDE");
    agregue(criterios.hasta.trimmed(), col::ENCO_FECHA, "%1 <= %2", "HASTA");
    // Typed text is bound whole: a quote in it is only text to find.
    agregue(criterios.concepto, col::ENCO_CONCEPTO, "%1 like '%' || %2 || '%'", "CONCEPTO");
    agregue(criterios.referencia, col::ENCO_REFER, "%1 like '%' || %2 || '%'", "REFERENCIA");

    QStringList campos;
    for (const Columna &c : columnas())
        campos << c.campo;
    campos << col::ENCO_CONSEC << col::ENCO_TIPOREF << col::ENCO_IDREF;
    s.sql = QStringLiteral("select ") + campos.join(QStringLiteral(", ")) +
            QStringLiteral(" from COMPROBANTE_ENCABEZADO");
    if (!condiciones.isEmpty())
        s.sql += QStringLiteral(" where ") + condiciones.join(QStringLiteral(" and "));
    // Type, then latest date first. Without text to find, the list is read in that order through
    // COMPROBANTE_TIPO_FECHA (its expression, written alike), so the first rows come before the
    // range is read whole; a text is looked for in every voucher of the range anyway, and sorting
    // the few it finds costs less than reading them in the index's order.
    if (criterios.concepto.isEmpty() && criterios.referencia.isEmpty())
        s.sql += QStringLiteral(" order by %1 || lpad(99999999 - cast(%2 as integer), 8, '0')")
                     .arg(col::TICO_COD, col::ENCO_FECHA);
    else
        s.sql += QStringLiteral(" order by %1, %2 desc").arg(col::TICO_COD, col::ENCO_FECHA);
    return s;
}

const QVector<BusquedaComprobantes::Columna> &BusquedaComprobantes::columnas()
{
    static const QVector<Columna> columnas = {
        {col::ENCO_FECHA, QStringLiteral("Fecha")},       {col::TICO_COD, QStringLiteral("Tipo")},
        {col::PRCO_PREF, QStringLiteral("Prefijo")},      {col::ENCO_NUMERO, QStringLiteral("Número")},
        {col::ENCO_CONCEPTO, QStringLiteral("Concepto")}, {col::ENCO_REFER, QStringLiteral("Ref.")},
    };
    return columnas;
}

db::QueryResult BusquedaComprobantes::busque(const CriteriosBusqueda &criterios) const
{
    const Sentencia s = sentencia(criterios);
    return m_db.select(s.sql, s.valores);
}

} // namespace kontavo::vouchers
