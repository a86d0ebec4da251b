#pragma once

// The screens hand each saved or chosen voucher to "Imprimir comprobante", a modal dialog. The
// watcher answers every one that opens: it records the voucher handed over and then acts on the
// dialog (by default Esc, printing nothing).

#include "vouchers/screens/imprcompro.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace kontavo::testing {

class PrintWatcher : public QObject
{
public:
    PrintWatcher()
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] { look(); });
        m_timer.start();
    }

    QList<qint64> handed; // vouchers handed to the dialog, in order
    std::function<void(vouchers::Tfimprcompro &)> action;

    QList<qint64> take() { return std::exchange(handed, {}); }

private:
    void look()
    {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = modal ? modal->findChild<vouchers::Tfimprcompro *>() : nullptr;
        // Keys go to the active window: wait until the dialog is it.
        if (!dialog || dialog == m_current || QApplication::activeWindow() != dialog->window())
            return;
        m_current = dialog;
        handed << dialog->consec();
        if (action)
            action(*dialog);
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
    }

    QTimer m_timer;
    QPointer<vouchers::Tfimprcompro> m_current;
};

} // namespace kontavo::testing
