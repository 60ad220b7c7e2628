// Under a real X server (CTest runs this one through xvfb-run): comments typed into the last
// work order, then ">" clicked and the offer of a new work order answered Yes by a click,
// while the business file is deleted under the program. The save of the comments says it
// failed, and no new work order is announced: the window stays on 1001 with the comments.
#include "tests/businesssupport/openbusiness.h"
#include "tests/support/xkeyboard.h"
#include "window/frmInvoiceHeader.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTabBar>
#include <QTest>

namespace {

// A click on the tab of a tab control.
QString clickOnTab(platform::TabControl &tabs, int index)
{
    auto *bar = tabs.widget()->findChild<QTabBar *>();
    return xClickAt(bar, bar->tabRect(index).center());
}

// The button of the message box that has the keyboard.
QWidget *boxButton(QMessageBox::StandardButton which)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isActiveWindow())
            return box->button(which);
    return nullptr;
}

} // namespace

class tst_endofnumbering : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (const QString why = whyNoXKeyboard(); !why.isEmpty())
            QSKIP(qPrintable(why));
    }

    void noNewWorkOrderIsAnnouncedAfterItsSaveFailed()
    {
        OpenBusiness shop;
        QVERIFY(shop.open());
        QVERIFY(shop.addDocument(
            "2001", "1001", "ORDER", "OPEN",
            {{"InvoiceBillToCustomerName", "Kim Lee"}, {"InvoiceLaborDescription", "Oil change"}}));
        shop.rereadCounters();
        frmInvoiceHeader &w = shop.main();
        shop.show("2001");
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QString database = shop.folder->filePath("Shop.mdb");

        QStringList boxesSeen;
        const auto seen = [&boxesSeen] {
            boxesSeen << keyboardAt();
            return true;
        };
        const QList<XStep> steps{
            {"Work Order - 1001", [&w] { return clickOnTab(w.SSTab1, 1); }},
            {"Work Order - 1001",
             [&w] {
                 return xClickAt(w.txtLabor.widget()) +
                        "; xdotool key ctrl+End; xdotool type --delay 40 ', checked'";
             }},
            {"Work Order - 1001", [&w] { return xClickAt(w.cmdNextInvoice.widget()); }},
            // The person reads the offer; meanwhile the business file goes.
            XStep("is the last record in the database.",
                  [&] {
                      seen();
                      QFile::remove(database);
                      return xClickAt(boxButton(QMessageBox::Yes));
                  })
                .once("its Yes button", [] { return boxButton(QMessageBox::Yes) != nullptr; }),
            XStep("The database connection is",
                  [&] {
                      seen();
                      return QStringLiteral("xdotool key Return");
                  }),
            {"Work Order - 1001", QString()},
        };
        QString stopped;
        QVERIFY2(performXSteps(steps, &stopped),
                 qPrintable(stopped + " after " + boxesSeen.join(" | ")));
        QCOMPARE(boxesSeen.size(), 2);
        QVERIFY(!QFile::exists(database));
        QCOMPARE(w.lblInvoiceNumber.caption(), "1001");
        QCOMPARE(w.txtLabor.text(), "Oil change, checked");
        QCOMPARE(keyboardAt(), "Work Order - 1001");
    }
};

QTEST_MAIN(tst_endofnumbering)
#include "tst_endofnumbering.moc"
