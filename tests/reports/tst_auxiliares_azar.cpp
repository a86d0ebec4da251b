// placeholder replaced below
#include <QTest>
class T : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(T)
#include "tst_auxiliares_azar.moc"
