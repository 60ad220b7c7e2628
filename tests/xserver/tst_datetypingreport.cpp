// The date box of the sales-tax report, typed into under a real X server (see datetyping.h).
#include "tests/xserver/datetyping.h"

class tst_datetypingreport : public DateTyping
{
    Q_OBJECT

private slots:
    void initTestCase() { skipWithoutXKeyboard(); }
    void init() { setUpShop(); }
    void cleanup() { tearDownShop(); }

    void dateTypedStaysInItsBox_data() { dateRows("Sales Tax Report"); }
    void dateTypedStaysInItsBox() { DateTyping::dateTypedStaysInItsBox(); }
};

QTEST_MAIN(tst_datetypingreport)
#include "tst_datetypingreport.moc"
