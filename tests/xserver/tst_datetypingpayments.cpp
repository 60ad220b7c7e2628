// The date box of the payment dialog, typed into under a real X server (see datetyping.h).
#include "tests/xserver/datetyping.h"

class tst_datetypingpayments : public DateTyping
{
    Q_OBJECT

private slots:
    void initTestCase() { skipWithoutXKeyboard(); }
    void init() { setUpShop(); }
    void cleanup() { tearDownShop(); }

    void dateTypedStaysInItsBox_data() { dateRows("Payments"); }
    void dateTypedStaysInItsBox() { DateTyping::dateTypedStaysInItsBox(); }
};

QTEST_MAIN(tst_datetypingpayments)
#include "tst_datetypingpayments.moc"
