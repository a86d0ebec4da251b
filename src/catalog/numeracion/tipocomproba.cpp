/*
 * Edits voucher types in a master grid and each type's accounting prefixes in a detail grid, saved
 * together as a batch through BatchEditor. New rows get their defaults from initRow. Before
 * saving, checkBatch validates and normalises every changed type and then every changed prefix of
 * each type. It stops at the first refusal and shows that row. The F8 key opens the format
 * designer for the current type's or prefix's format key; it is visible only for types marked S in
 * Fto. and enabled only when the designer screen is registered.
 */
#include "catalog/numeracion/tipocomproba.h"

#include "app/db/clientdataset.h"
#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "catalog/numeracion/columnas.h"
#include "catalog/numeracion/numerador.h"

#include <QPushButton>

namespace kontavo::catalog {

namespace {

// The detail set's name, its update table and the lookups of each type's prefix set all use this
// one name.
const QString kPrefixes = QStringLiteral("PREFIJOS_CONTA");

bool isFlag(const QString &v)
{
    // The comparison is case sensitive, and every caller here passes text already in capitals.
    return v == QStringLiteral("S") || v == QStringLiteral("N");
}

QString text(const db::ClientDataSet &set, int row, const QString &field)
{
    const db::Value v = set.value(row, field);
    // A NULL reads as an empty string, so the checks treat a missing value like a blank one.
    return db::isNull(v) ? QString() : v.toString();
}

bool changed(const db::ClientDataSet &set, int row)
{
    // Any state other than Unchanged counts as changed.
    return set.rowState(row) != db::ClientDataSet::RowState::Unchanged;
}

} // namespace

const char Tftipocomproba::kDisenoFormato[] = "diseno_formato";

Tftipocomproba::Tftipocomproba(const ScreenContext &context, QWidget *parent)
    : BatchEditor(context, QStringLiteral("Registro de tipos de comprobante"), QStringLiteral("F2:Modificar"),
                  QStringLiteral("Esc:Salir"), parent)
{
    auto *types = new db::ClientDataSet(&dm().kontavo(), this);
    types->setObjectName(QStringLiteral("TTIPO_COMPROBANTE"));
    types->setCommandText(QStringLiteral("select * from TIPO_COMPROBANTE order by TICO_COD"));
    types->setUpdateTable(QStringLiteral("TIPO_COMPROBANTE"));
    // Each type's prefixes are loaded by a query linked to the master row through TICO_COD.
    types->addDetail(
        {kPrefixes,
         QStringLiteral("select * from PREFIJOS_CONTA where TICO_COD = :TICO_COD order by PRCO_PREF"),
         kPrefixes,
         {},
         {{col::TICO_COD, col::TICO_COD}}});
    // A failure to open is reported, and the screen is still built with whatever the set holds.
    try {
        types->open();
        types->fetchAll();
    } catch (const db::DbError &e) {
        dm().ManejarError(types, e);
    }
    setMaster(types, {QStringLiteral("Tipos de Comprobante"),
                      {{col::TICO_COD, QStringLiteral("Tipo"), 5},
                       {col::TICO_NOM, QStringLiteral("Nombre"), 30},
                       {col::TICO_FORMATO, QStringLiteral("Fto."), 4}},
                      {col::TICO_COD}});
    setDetail(kPrefixes, {QStringLiteral("Prefijos"),
                          {{col::PRCO_PREF, QStringLiteral("Prefijo"), 6},
                           {col::PRCO_AUTO, QStringLiteral("Automatico"), 10},
                           {col::PREF_NUMERO, QStringLiteral("Núm. actual"), 10},
                           {col::PRCO_ACTIVO, QStringLiteral("Activo"), 6}},
                          {col::PRCO_PREF}});
    QPushButton *format =
        keys()->addKey(Qt::Key_F8, QStringLiteral("F8:Formato"), [this] { SBFormatoClick(); });
    format->setObjectName(QStringLiteral("SBFormato"));
    // The F8 key's state is recomputed when the current type changes, when any value of the types
    // changes, and when the registry's screens change.
    connect(masterGrid(), &DataGrid::currentRowChanged, this, &Tftipocomproba::showFormatKey);
    connect(types, &db::ClientDataSet::valueChanged, this, &Tftipocomproba::showFormatKey);
    connect(&screens(), &ScreenRegistry::changed, this, &Tftipocomproba::showFormatKey);
    showFormatKey();
    setMinimumSize(420, 460);
}

// The grids go first, while the rows they show still exist, and then the rows, while the editor
// that tracks the nested sets is still whole: left to the widget's own teardown, the sets
// would go before the grids and their last signals would reach a half-destroyed editor.
QWidget *Tftipocomproba::abra(ScreenContext &context)
{
    // Right 60 guards the whole screen, and without it nothing is opened.
    if (!context.dm.valide_acceso(Tfdm::kModule, 60)) {
        context.dm.acceso_denegado();
        return nullptr;
    }
    return new Tftipocomproba(context);
}

void Tftipocomproba::initRow(db::ClientDataSet &set, int row, bool detail)
{
    // A new type starts without its own format. A new prefix starts manual and active, at number
    // 000001, and marked with the current user.
    if (!detail) {
        set.setValue(row, col::TICO_FORMATO, QStringLiteral("N"));
        return;
    }
    set.setValue(row, col::PRCO_AUTO, QStringLiteral("N"));
    set.setValue(row, col::PREF_NUMERO, QStringLiteral("000001"));
    set.setValue(row, col::PRCO_ACTIVO, QStringLiteral("S"));
    set.setValue(row, col::PRCO_USUARIO, dm().usuario);
}

void Tftipocomproba::showFormatKey()
{
    QPushButton *format = keys()->button(Qt::Key_F8);
    const int row = masterGrid()->currentRow();
    // A row outside the set, as with an empty grid, hides the key.
    const bool own = row >= 0 && row < master()->rowCount() &&
                     text(*master(), row, col::TICO_FORMATO).trimmed() == QStringLiteral("S");
    format->setVisible(own);
    // The key stays visible for types with their own format, but it is disabled while the designer
    // screen is not registered.
    keys()->setKeyEnabled(Qt::Key_F8, own && screens().has(kDisenoFormato));
}

QString Tftipocomproba::claveFormato() const
{
    const int row = masterGrid()->currentRow();
    if (row < 0 || row >= master()->rowCount())
        return QString();
    // With this configuration set to SI, the format key is the type's code; otherwise it is the
    // current prefix's code.
    if (dm().configValue(Tfdm::kModule, QStringLiteral("COMPROBANTES"),
                         QStringLiteral("USAR TIPO DE COMPROBANTE COMO PREFIJO DEL FORMATO A IMPRIMIR")) ==
        QStringLiteral("SI"))
        return text(*master(), row, col::TICO_COD).trimmed();
    const db::ClientDataSet *prefixes = currentDetail();
    const int p = detailGrid()->currentRow();
    // When there is no detail set or no valid prefix row, the key is empty and SBFormatoClick does
    // nothing.
    if (!prefixes || p < 0 || p >= prefixes->rowCount())
        return QString();
    return text(*prefixes, p, col::PRCO_PREF).trimmed();
}

void Tftipocomproba::SBFormatoClick()
{
    const QString key = claveFormato();
    // Both conditions are checked again here, so a call made with no key or no designer screen
    // opens nothing.
    if (key.isEmpty() || !screens().has(kDisenoFormato))
        return;
    openScreen(kDisenoFormato, key);
}

bool Tftipocomproba::checkBatch()
{
    // Types are checked first, so any new prefix below copies a type code that is already
    // normalised.
    if (!checkTypes())
        return false;
    for (int r = 0; r < master()->rowCount(); ++r) {
        // A type with a null detail set is skipped.
        db::ClientDataSet *prefixes = master()->detail(r, kPrefixes);
        if (prefixes && !checkPrefixes(*prefixes, r))
            return false;
    }
    return true;
}

// Codes in capitals without blanks around, names required, marks "S" or "N": told here rather
// than by a truncation or a constraint of the server.
bool Tftipocomproba::checkTypes()
{
    db::ClientDataSet &set = *master();
    for (int r = 0; r < set.rowCount(); ++r) {
        // Unchanged rows are neither checked nor rewritten.
        if (!changed(set, r))
            continue;
        const QString code = text(set, r, col::TICO_COD).trimmed().toUpper();
        const QString name = text(set, r, col::TICO_NOM).trimmed();
        const QString format = text(set, r, col::TICO_FORMATO).trimmed().toUpper();
        QString refusal;
        // The first rule that fails wins; for example, a code typed as abcd is refused for its
        // length as ABCD, before its name is looked at.
        if (code.size() > 3)
            refusal = QStringLiteral("El tipo ") + code + QStringLiteral(" tiene más de tres caracteres.");
        else if (name.isEmpty())
            refusal = QStringLiteral("Debe indicar el nombre del tipo ") + code + u'.';
        else if (name.size() > 60)
            refusal =
                QStringLiteral("El nombre del tipo ") + code + QStringLiteral(" tiene más de 60 caracteres.");
        else if (!format.isEmpty() && !isFlag(format))
            refusal = QStringLiteral("Fto. del tipo ") + code + QStringLiteral(" debe ser S o N.");
        if (!refusal.isEmpty()) {
            masterGrid()->setCurrentRow(r);
            dm().prompter().error(refusal);
            return false;
        }
        // Accepted values are written back normalised, and an empty Fto. becomes N.
        set.setValue(r, col::TICO_COD, code);
        set.setValue(r, col::TICO_NOM, name);
        set.setValue(r, col::TICO_FORMATO, format.isEmpty() ? QStringLiteral("N") : format);
    }
    return true;
}

bool Tftipocomproba::checkPrefixes(db::ClientDataSet &set, int typeRow)
{
    for (int r = 0; r < set.rowCount(); ++r) {
        if (!changed(set, r))
            continue;
        const QString prefix = text(set, r, col::PRCO_PREF).trimmed().toUpper();
        const QString automatic = text(set, r, col::PRCO_AUTO).trimmed().toUpper();
        const QString active = text(set, r, col::PRCO_ACTIVO).trimmed().toUpper();
        QString number = text(set, r, col::PREF_NUMERO);
        QString refusal;
        if (prefix.size() > 4)
            refusal =
                QStringLiteral("El prefijo ") + prefix + QStringLiteral(" tiene más de cuatro caracteres.");
        else if (!isFlag(automatic) || !isFlag(active))
            refusal = QStringLiteral("Automatico y Activo del prefijo ") + prefix +
                      QStringLiteral(" deben ser S o N.");
        // Flag and length refusals are told here. A bad running number is told inside
        // valideNumeroActual, which runs only when no refusal is set, so each refused row gets
        // exactly one message.
        if (!refusal.isEmpty())
            dm().prompter().error(refusal);
        if (!refusal.isEmpty() || !Numerador::valideNumeroActual(dm().prompter(), prefix, number)) {
            // The refused prefix is shown, for the user to mend it.
            masterGrid()->setCurrentRow(typeRow);
            detailGrid()->setCurrentRow(r);
            return false;
        }
        // A new prefix takes its type's code as stored (capitals), whenever it was typed; a stored
        // one follows a re-coded type through the database's cascade.
        if (set.rowState(r) == db::ClientDataSet::RowState::Inserted)
            set.setValue(r, col::TICO_COD, text(*master(), typeRow, col::TICO_COD));
        set.setValue(r, col::PRCO_PREF, prefix);
        set.setValue(r, col::PRCO_AUTO, automatic);
        set.setValue(r, col::PRCO_ACTIVO, active);
        // The number stored is the padded form from valideNumeroActual, so 42 is saved as 000042.
        set.setValue(r, col::PREF_NUMERO, number);
    }
    return true;
}

} // namespace kontavo::catalog
