#pragma once

#include "app/forms/keybar.h"
#include "app/forms/screen.h"

#include <QHash>
#include <QPointer>

class QLabel;

namespace kontavo {

class DataGrid;

namespace db {
class ClientDataSet;
class DataSetModel;
} // namespace db

namespace forms {

struct EditorColumn
{
    QString field;
    QString caption;
    int width = 0; // in characters; 0 leaves the view's default
    bool readOnly = false;
};

// One grid of the editor: its title and columns; a new row that lacks any of the key fields
// when the batch is saved was never filled in and is dropped.
struct EditorGrid
{
    QString caption;
    QVector<EditorColumn> columns;
    QStringList keyFields;
};

// Rows of a catalogue edited in place, in one grid or in a master grid with the current
// row's nested rows below it. Nothing reaches the database until F2 sends every change in
// one transaction; a refused batch keeps every row on screen, pending, with the error
// told through the error path. Esc drops all changes. Down on the last row or Insert starts
// a row, Ctrl+Delete removes one, F12 moves between the grids.
class BatchEditor : public Screen
{
    Q_OBJECT

public:
    BatchEditor(const ScreenContext &context, const QString &title, const QString &saveCaption = QStringLiteral("F2:Grabar"),
                const QString &cancelCaption = QStringLiteral("Esc:Cancelar"), QWidget *parent = nullptr);
    ~BatchEditor() override;

    // The master set, opened by the caller and owned by the editor from now on.
    void setMaster(db::ClientDataSet *set, const EditorGrid &grid);
    // The nested set of the master's rows (by its detail name) shown below the master grid.
    void setDetail(const QString &detailName, const EditorGrid &grid);

    db::ClientDataSet *master() const { return m_master; }
    // The nested rows of the master's current row; null without a detail or a current row.
    db::ClientDataSet *currentDetail() const;
    DataGrid *masterGrid() const { return m_masterGrid; }
    DataGrid *detailGrid() const { return m_detailGrid; }
    KeyBar *keys() const { return m_keys; }

    // Whether F2 closes the screen after a good save (true) or leaves it open.
    void setCloseOnSave(bool close) { m_closeOnSave = close; }
    // Whether saving is allowed at all (a structure that can only change while unused).
    void setSaveEnabled(bool enabled);

    // F2: sends the batch; true when it was stored (or there was nothing to store).
    bool save();
    // Esc: drops the changes and closes.
    void discard();
    // Starts a row in the grid that has the focus (the master grid when none has).
    void addRow();
    void removeRow();

signals:
    void saved();

protected:
    // The defaults of a new row.
    virtual void initRow(db::ClientDataSet &set, int row, bool detail)
    {
        Q_UNUSED(set) Q_UNUSED(row) Q_UNUSED(detail)
    }
    // Checks that need the whole batch; false stops the save (after telling the user).
    virtual bool checkBatch() { return true; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DataGrid *makeGrid(const EditorGrid &grid, const QString &name);
    void showDetail();
    void dropUnfilled(db::ClientDataSet &set, const QStringList &keyFields);
    bool isDetailGrid(const QObject *watched) const;
    void addRowTo(bool detail);

    db::ClientDataSet *m_master = nullptr;
    db::DataSetModel *m_masterModel = nullptr;
    QString m_detailName;
    EditorGrid m_masterSpec, m_detailSpec;
    QHash<db::ClientDataSet *, db::DataSetModel *> m_detailModels;
    DataGrid *m_masterGrid = nullptr;
    DataGrid *m_detailGrid = nullptr;
    QLabel *m_detailCaption = nullptr;
    KeyBar *m_keys;
    bool m_closeOnSave = true;
};

} // namespace forms
} // namespace kontavo
