#pragma once

#include <QApplication>
#include <QPointer>

namespace kontavo {

class Tfdm;

// The process's application object: an exception that escapes an event handler goes to the
// error path (`Tfdm::ENoManejada`) instead of ending the program.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    void setDataModule(Tfdm *dm) { m_dm = dm; }
    bool notify(QObject *receiver, QEvent *event) override;

private:
    Tfdm *m_dm = nullptr;
};

} // namespace kontavo
