#pragma once

#include "app/forms/catalogquery.h"
#include "app/forms/keybar.h"
#include "app/forms/recordsmodel.h"
#include "app/forms/screen.h"

#include <QHash>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kontavo {

class DataGrid;

namespace forms {

// What a catalogue list shows and how it searches: a description that one widget runs.
struct CatalogListSpec
{
    QString title;
    CatalogQuerySpec query;
    // The search fields offered under "Buscar en:" (same order as query.searchFields).
    QStringList searchCaptions;
    int defaultSearchField = 0;
    bool offerInactive = true;  // "Mostrar inactivas"
    QString activeField;        // rows whose field is "N" show in red
    bool fontsByCodeLength = false; // classes bold 10, groups bold 9, the rest 8
    QString codeField;          // the value a selection hands back
    QVector<ColumnSpec> columns;
    QString exportName;         // proposed name of "Guardar selección"
    bool searchAsYouType = true; // else the search runs on "Buscar" (and Enter in the box)
    QString searchLabel = QStringLiteral("Buscar en:");
    QString anyPositionCaption = QString::fromUtf8("Buscar e&n cualquier posición");
    bool anyPositionDefault = true;
    QString selectCaption = QStringLiteral("Seleccionar");
    QString exitCaption = QStringLiteral("Esc:Salir");
};

// The list of a catalogue: search panel, grid, F-key buttons, maintenance or selection mode
// (copied from the data module's one-shot flags at creation), re-read on every activation.
// A screen describes itself with a description and adds its keys; the rules of each key stay in
// the screen.
class CatalogList : public Screen
{
    Q_OBJECT

public:
    CatalogList(const ScreenContext &context, CatalogListSpec desc, QWidget *parent = nullptr);

    bool maintenanceMode() const { return m_maintenance; }
    bool modalSelection() const { return m_modal; }

    // A button "caption" that also answers `key` (without modifiers) anywhere in the screen.
    QPushButton *addKey(int key, const QString &caption, std::function<void()> action);
    // Disables a key's button and silences the key (a screen that does not exist yet).
    void setKeyEnabled(int key, bool enabled) { m_keys->setKeyEnabled(key, enabled); }
    QPushButton *keyButton(int key) const { return m_keys->button(key); }

    // Re-runs the search, staying on the current code when it is still there.
    void requery();
    // Runs a new search: the first row found becomes the current one.
    void search();
    void locate(const QString &code);
    QString currentCode() const;
    int currentRow() const;
    const RecordsModel &rows() const { return *m_model; }

    DataGrid *grid() const { return m_grid; }
    QLineEdit *searchBox() const { return m_search; }
    QComboBox *searchField() const { return m_field; }
    QCheckBox *anyPositionBox() const { return m_anyPosition; }
    QCheckBox *inactiveBox() const { return m_inactive; }
    QCheckBox *filtersBox() const { return m_filters; }
    QPushButton *selectButton() const { return m_select; }

signals:
    void chosen(const QString &code);

protected:
    // Enter or double click: modify in maintenance mode, choose otherwise.
    virtual void modify() {}
    // "Seleccionar": hands the code back (the screen's slot), then the list closes.
    virtual void handBack(const QString &code) { Q_UNUSED(code) }
    // On each activation, before the rows are re-read: clear the hand-off values.
    virtual void clearHandOff() {}

    void activated() override;
    void placeWindow() override;

private:
    void choose();
    void rowActivated();
    void reload(bool keepPosition);

    CatalogListSpec m_desc;
    bool m_maintenance;
    bool m_modal;
    RecordsModel *m_model;
    DataGrid *m_grid;
    QLineEdit *m_search;
    QComboBox *m_field;
    QCheckBox *m_anyPosition, *m_inactive = nullptr, *m_filters;
    QPushButton *m_select;
    KeyBar *m_keys;
};

} // namespace forms
} // namespace kontavo
