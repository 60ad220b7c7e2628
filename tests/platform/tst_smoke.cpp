/*
 * Passes unconditionally, showing only that the test harness builds and runs.
 */
#include <QtTest>

class SmokeTest : public QObject
{
    Q_OBJECT
private slots:
    void builds() { QVERIFY(true); }
};

QTEST_MAIN(SmokeTest)
#include "tst_smoke.moc"
