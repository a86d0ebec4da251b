/*
 * Implements the shares panel. The constructor builds a title, a DataGrid and two buttons, and
 * leaves the panel hidden. muestre opens the CentrosActivo rows on its first call, binds them to
 * the grid through a DataSetModel and shows only four columns. grabe and cancele hand the rows
 * back to CentrosActivo to store or discard, then hide the panel and return focus to its parent.
 * An event filter on the grid's view adds a row on Insert, or on Down from the last row.
 */
#include "assets/screens/centrosactivo.h"

#include "app/db/clientdataset.h"
#include "app/db/datasetmodel.h"
#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "assets/model/centros.h"
#include "assets/model/columnas.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kontavo::assets {

PanelCentros::PanelCentros(Tfdm &dm, const QString &code, QWidget *parent)
    : QFrame(parent), m_centros(new CentrosActivo(dm, code, this))
{
    setObjectName(QStringLiteral("centros"));
    setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Centros por activo"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    m_grid = new DataGrid(this);
    m_grid->setPrompter(&dm.prompter());
    // Typing, a double click or a click on the selected cell opens the editor at once, so a cell
    // can be entered straight from the keyboard.
    m_grid->view()->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                    QAbstractItemView::SelectedClicked);
    // The filter sits on the view itself, so Insert and Down reach eventFilter before the view
    // moves the cursor.
    m_grid->view()->installEventFilter(this);
    layout->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    auto *save = new QPushButton(QStringLiteral("F2:Grabar"), this);
    auto *cancel = new QPushButton(QStringLiteral("Esc:Cancela"), this);
    // The buttons never take focus, so clicking them leaves focus and key handling in the grid.
    for (QPushButton *b : {save, cancel})
        b->setFocusPolicy(Qt::NoFocus);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &PanelCentros::grabe);
    connect(cancel, &QPushButton::clicked, this, &PanelCentros::cancele);
    // The panel stays hidden until muestre is called.
    hide();
}

void PanelCentros::muestre()
{
    // The model is created only once. If abra fails, nothing is shown and m_model stays null, so
    // the next call tries again.
    if (!m_model) {
        if (!m_centros->abra())
            return;
        m_model = new db::DataSetModel(m_centros->filas(), this);
        m_grid->setModel(m_model);
        const db::ClientDataSet &set = *m_centros->filas();
        struct Shown
        {
            QString field, caption;
            int width;
        };
        // Every column is hidden first, then only the four listed below are shown, in the order
        // the data set holds them.
        for (int c = 0; c < set.columnCount(); ++c)
            m_grid->view()->setColumnHidden(c, true);
        for (const Shown &s : {Shown{col::ACCE_ITEM, QStringLiteral("#"), 4}, Shown{col::ACCE_PROY, QStringLiteral("Proy"), 6},
                               Shown{col::ACCE_CENTRO, QStringLiteral("Centro"), 6},
                               Shown{col::ACCE_PORC, QStringLiteral("Porc%"), 10}}) {
            const int c = set.fieldIndex(s.field);
            m_model->setHeader(c, s.caption);
            m_grid->view()->setColumnHidden(c, false);
            m_grid->setColumnWidthInChars(c, s.width);
        }
        m_grid->view()->horizontalHeader()->setStretchLastSection(true);
    }
    // An empty set gets a first row, so the grid never opens with no row to type in.
    if (m_centros->filas()->rowCount() == 0)
        nueva();
    show();
    raise();
    m_grid->view()->setFocus();
    const int proy = m_centros->filas()->fieldIndex(col::ACCE_PROY);
    // The cursor lands on the Proy column of the current row, or of row 0 when there is none.
    m_grid->view()->setCurrentIndex(m_model->index(qMax(0, m_grid->currentRow()), proy));
}

void PanelCentros::nueva()
{
    // CentrosActivo::nueva returns the index of the new row. The guard covers calls made before
    // the model exists.
    const int row = m_centros->nueva();
    if (m_model)
        m_grid->view()->setCurrentIndex(m_model->index(row, m_centros->filas()->fieldIndex(col::ACCE_PROY)));
}

bool PanelCentros::grabe()
{
    // What is being typed in a cell counts.
    m_grid->view()->setFocus();
    // Taking focus from the open editor and re-setting the current index makes the editor pass its
    // text to the model before CentrosActivo stores the rows.
    if (QWidget *editor = m_grid->view()->indexWidget(m_grid->view()->currentIndex()))
        editor->clearFocus();
    m_grid->view()->setCurrentIndex(m_grid->view()->currentIndex());
    // If storing fails, the panel stays visible with every edit kept.
    if (!m_centros->grabe())
        return false;
    hide();
    if (parentWidget())
        parentWidget()->setFocus();
    return true;
}

void PanelCentros::cancele()
{
    // Changes not yet stored are dropped before the panel hides. Another muestre reuses the same
    // model.
    m_centros->descarte();
    hide();
    if (parentWidget())
        parentWidget()->setFocus();
}

bool PanelCentros::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->view() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // last is true when the cursor is on the final row, so Down there appends a row instead of
        // doing nothing.
        const bool last = m_grid->currentRow() == m_centros->filas()->rowCount() - 1;
        if (key->key() == Qt::Key_Insert || (key->key() == Qt::Key_Down && last)) {
            nueva();
            // Returning true stops the view from also handling the key.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace kontavo::assets
