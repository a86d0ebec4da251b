/*
 * Builds, for each widget test, a shown top-level window with a QLineEdit above a DataGrid over a
 * fresh ledger model, and waits until the window is exposed and active and the grid view has
 * focus. makeGrid must run before any pointer member is used. closeGrid deletes the window and,
 * through Qt parent ownership, the line edit, the grid and the model, since all were created with
 * the window as parent.
 */
#pragma once

// A grid in a shown, active window beside another focusable widget, for the widget tests.
#include "app/grid/datagrid.h"
#include "app/grid/gridproxy.h"
#include "app/session/prompter.h"
#include "gridfixture.h"

#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace gridtest {

struct GridWindow
{
    kontavo::ScriptedPrompter prompter;
    std::unique_ptr<QWidget> window;
    kontavo::DataGrid *grid = nullptr;
    QLineEdit *other = nullptr;
    QStandardItemModel *model = nullptr;

    void makeGrid(const QVector<LedgerRow> &rows = ledgerRows())
    {
        // A new prompter for each grid, so the beep counts a test checks start at zero.
        prompter = kontavo::ScriptedPrompter();
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        other = new QLineEdit(window.get());
        grid = new kontavo::DataGrid(window.get());
        layout->addWidget(other);
        layout->addWidget(grid);
        model = ledgerModel(rows, window.get());
        grid->setModel(model);
        grid->setPrompter(&prompter);
        grid->setExportName("MantCuentas");
        window->resize(900, 420);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        grid->view()->setFocus();
        QTRY_VERIFY(grid->view()->hasFocus());
    }

    void closeGrid()
    {
        window.reset();
        grid = nullptr;
    }

    // The model rows in the order the grid shows them.
    QVector<int> shownRows() const
    {
        QVector<int> rows;
        for (int r = 0; r < grid->proxy()->rowCount(); ++r)
            rows << grid->rowAt(grid->proxy()->index(r, 0));
        return rows;
    }
};

} // namespace gridtest
