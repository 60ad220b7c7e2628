// Under a real X server (CTest runs this one through xvfb-run): paths a person takes with the
// keyboard alone, each key going to the window that holds the X server's focus and there to
// the control with the focus, as a keyboard's keys do.
#include "customers/frmCustomerSetup.h"
#include "customers/frmSalesTaxSetup.h"
#include "items/frmParts.h"
#include "platform/clock.h"
#include "receivables/DiaPostPayment.h"
#include "startup/frmMain.h"
#include "tests/businesssupport/openbusiness.h"
#include "tests/support/formfixtures.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/support/xkeyboard.h"
#include "vehicles/frmFindEquipmentForInvoice.h"
#include "window/frmInvoiceHeader.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

using platform::Answer;
using platform::form;
using platform::isLoaded;

// Each test gets a new business from init and has every form destroyed in cleanup, so no window,
// record or clock setting carries from one test to the next.
class tst_keyboardpaths : public QObject
{
    Q_OBJECT

    std::unique_ptr<OpenBusiness> shop;
    // Sends each key to the window that holds the X server's focus; wentTo reports where the keys
    // landed, and clear empties that record so a failure names only the keys that matter.
    KeyboardTypist keys;
    void press(Qt::Key key) { keys.press(key); }
    void type(const char *text) { keys.type(text); }
    // Read only in failure messages, to show which window took the keys that should have reached
    // another.
    QString keysWentTo() const { return keys.wentTo(); }

private slots:
    // Runs before every test; under any platform but xcb the test is skipped before the clock or
    // the database is touched.
    void init()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X server: run it through xvfb-run");
        // A fixed clock, so the payment test can expect the posting date as this day.
        platform::setClock([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 0)); });
        keys.clear();
        shop = std::make_unique<OpenBusiness>();
        QVERIFY(shop->open());
        // Customer 4001 is the bill-to number of each document the tests add; its rate of .065 is
        // what the tax-rate test expects to find unchanged.
        QVERIFY(shop->insert("CustomerTable", {{"CustomerRecordNumber", "4001"},
                                               {"CustomerAccountNumber", "4001"},
                                               {"CustomerName", "Acme Farms"},
                                               {"CustomerTotalTaxRate", ".065"}}));
        // Two vehicles of that customer: the picker test expects Down then Enter to put the second
        // one, 2019 Hauler, on the work order.
        for (const auto &[key, make] : {std::pair{"3001", "2017 Rig"}, {"3002", "2019 Hauler"}})
            QVERIFY(shop->insert("EquipmentTable", {{"EquipmentRecordNumber", key},
                                                    {"EquipmentMake", make},
                                                    {"EquipmentOwnerCustomerRecordNumber", "4001"},
                                                    {"EquipmentOwnedByCustomer", "Acme Farms"}}));
        // Two rates sharing one code, so the tax-rate window has a list in which Down lands on a
        // rate.
        for (const auto &[key, location] : {std::pair{"5001", "Boise"}, {"5002", "Caldwell"}})
            QVERIFY(shop->insert("TaxRateTable", {{"TaxRateRecordNumber", key},
                                                  {"TaxRateLocation", location},
                                                  {"TaxRateCodeNumber", "0102"},
                                                  {"TaxRateLocalTaxRate", 0.01},
                                                  {"TaxRateStateTaxRate", 0.06},
                                                  {"TaxRateTotalTaxRate", "0.07"},
                                                  {"TaxState", "ID"}}));
    }
    // Forms are destroyed before the business they read is dropped, and the fixed clock set in
    // init is cleared.
    void cleanup()
    {
        platform::destroyAllForms();
        shop.reset();
        platform::setClock({});
    }

    // The picker opens with the focus in its grid; Down and Enter put the second vehicle on.
    void vehiclePickerSelectsWithDownAndEnter()
    {
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN",
                                  {{"InvoiceBillToCustomerName", "Acme Farms"},
                                   {"InvoiceBillToCustomerNumber", "4001"},
                                   {"InvoiceShipToCustomerNumber", "4001"}}));
        shop->rereadCounters();
        // No box is expected; allShown fails and problems names any box that appeared.
        ScriptedMessageBox none;
        frmInvoiceHeader &w = shop->main();
        // Loads the document as start-up does, then waits until X has made the window active,
        // because the keys follow X's focus and not a widget.
        w.cmdLastInvoice_Click();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.cmdFindEquipment.click();
        // The keys below go to whichever window is active, so the picker must hold the focus first
        // or Down would reach the work order.
        QVERIFY(QTest::qWaitForWindowActive(&form<frmFindEquipmentForInvoice>()));
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        // A short pause so the key events are handled before the database is read.
        QTest::qWait(40);
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QVERIFY2(shop->value("Select InvoiceEquipmentMake from InvoiceTable") == "2019 Hauler",
                 qPrintable("keys went to: " + keysWentTo()));
        QVERIFY(!isLoaded<frmFindEquipmentForInvoice>());
        // The picker gone, the work-order window has the keyboard again.
        QVERIFY(QTest::qWaitFor([&w] { return keyboardAt() == w.windowTitle(); }, 2000));
    }

    // From the payment dialog's date box, Tab goes on to the check number.
    void paymentTabsFromTheDateToTheCheckNumber()
    {
        QVERIFY(shop->addDocument("2001", "1001", "INVOICE", "CLOSED",
                                  {{"InvoiceBillToCustomerName", "Acme Farms"},
                                   {"InvoiceBillToCustomerNumber", "4001"}}));
        QVERIFY(shop->addLabourLine("8001", "2001", "100.00"));
        shop->rereadCounters();
        frmInvoiceHeader &w = shop->main();
        {
            ScriptedMessageBox none;
            w.cmdLastInvoice_Click();
        }
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ScriptedMessageBox boxes;
        // The confirmation must name $10.00, the amount typed below, and is answered Yes.
        boxes.expect("Are you sure you want to post this amount $10.00 ?", Answer::Yes);
        // The recorder calls this with the payment dialog as it is shown modally, so the keys are
        // typed while it is open.
        ModalShowRecorder modal([&](platform::Form &dialog) {
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            // From the date box: Tab to the check number, 57; Tab to the method, R; Tab to the
            // amount, 10; Tab to Post, pressed with Space.
            press(Qt::Key_Tab);
            type("57");
            press(Qt::Key_Tab);
            type("R");
            press(Qt::Key_Tab);
            type("10");
            press(Qt::Key_Tab);
            press(Qt::Key_Space); // Post
            QTest::qWait(40);
        });
        w.cmdMakeAPayment.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        const QString stored = shop->value(
            "Select PaymentAmount || '|' || PaymentDate || '|' || PaymentMethod || '|' || "
            "CheckOrPaymentNumber from CustomerInvoicePaymentTable");
        // Amount, the fixed clock's day, method and check number joined by '|'.
        QVERIFY2(stored == "10.00|2026-03-14|R|57",
                 qPrintable(stored + "; keys went to: " + keysWentTo()));
    }

    // Save pressed with Space in the tax-rate window of a customer: the next Space posts
    // nothing.
    void taxRateSaveLeavesTheFocusOffThePostButton()
    {
        ScriptedMessageBox none;
        // The customer found by record 4001, then its tax button opens the rates window.
        frmCustomerSetup &customer = form<frmCustomerSetup>();
        customer.txtLastRecordViewed.setText("4001");
        customer.cmdFindCustomer_Click();
        customer.cmdEditTax_Click();
        frmSalesTaxSetup &rates = form<frmSalesTaxSetup>();
        QVERIFY(QTest::qWaitForWindowActive(&rates));
        // Down selects a rate and two Tabs reach Save; the first Space saves, and the second must
        // not post the rate to the customer.
        press(Qt::Key_Down); // a rate
        press(Qt::Key_Tab);  // New
        press(Qt::Key_Tab);  // Save
        press(Qt::Key_Space);
        press(Qt::Key_Space);
        QTest::qWait(40);
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        // The window still loaded and the customer's rate still .065 show the second Space posted
        // nothing.
        QVERIFY2(isLoaded<frmSalesTaxSetup>(), qPrintable("keys went to: " + keysWentTo()));
        QCOMPARE(shop->value("Select CustomerTotalTaxRate from CustomerTable"), QString(".065"));
        // The focus goes back to the list of rates rather than staying on a button.
        QVERIFY(rates.lstAllTaxRates.hasFocus());
    }

    // Post to Work Order, Yes: the line is stored and the work order shown behind the catalogue,
    // which keeps the keyboard; what is typed next is not taken by the work order's item box.
    void postToWorkOrderLeavesTheKeyboardInTheCatalogue_data()
    {
        // One row posts to the work order on show, the other to a second open order.
        QTest::addColumn<QString>("target");
        QTest::newRow("the work order shown") << "1001";
        QTest::newRow("another open work order") << "1002";
    }
    void postToWorkOrderLeavesTheKeyboardInTheCatalogue()
    {
        QFETCH(QString, target);
        // Two open orders, 1001 and 1002, so the catalogue's post list offers both.
        for (const auto &[record, number] : {std::pair{"2001", "1001"}, {"2002", "1002"}})
            QVERIFY(shop->addDocument(record, number, "ORDER", "OPEN",
                                      {{"InvoiceBillToCustomerName", "Acme Farms"},
                                       {"InvoiceBillToCustomerNumber", "4001"}}));
        QVERIFY(shop->addCatalogueItem("7001", "OIL", "Oil filter", "4.00", "9.50"));
        shop->rereadCounters();
        frmInvoiceHeader &w = shop->main();
        {
            ScriptedMessageBox none;
            // Shows record 2001, work order 1001, with its own box check.
            shop->show("2001");
        }
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.cmdSearchForParts.click();
        frmParts &items = form<frmParts>();
        QVERIFY(QTest::qWaitForWindowActive(&items));
        // OIL typed in the search box must fill the item number box before the post can name it.
        items.txtSearchPartNumber.setFocus();
        type("OIL");
        QTest::qWait(40);
        QCOMPARE(items.txtPartsPartNumber.text(), QString("OIL"));
        // An entry begins with the work order number and three spaces; if several match, the last
        // wins, and with none the list stays where it was.
        for (int i = 0; i < items.cboWorkOrderToPostTo.listCount(); ++i)
            if (items.cboWorkOrderToPostTo.list(i).startsWith(target + "   "))
                items.cboWorkOrderToPostTo.setListIndex(i);
        items.txtQtyToPost.setFocus();
        // Selected so the typed 2 replaces the quantity.
        items.txtQtyToPost.selectAll();
        type("2");

        ScriptedMessageBox boxes;
        // The confirmation carries quantity, unit, item and target number, with a trailing space.
        boxes.expect("Are you sure you want to post 2 Each OIL Oil filter to Work Order # " +
                         target + " ",
                     Answer::Yes);
        items.cmdPostToWorkOrder.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // Exactly one OIL line stored, whichever order was the target.
        QCOMPARE(shop->count("Select * from PartsOnInvoiceTable where "
                             "PartsOnInvoicePartNumber = 'OIL'"),
                 1);
        // A moment for X to map the work order again behind the catalogue.
        QTest::qWait(300);
        // The catalogue must still have the keyboard though the work order was mapped again behind
        // it.
        QCOMPARE(keyboardAt(), items.windowTitle());
        const QString itemBox = w.txtPartNumber.text();
        // Cleared so the failure message reports only where the 9 went.
        keys.clear();
        type("9");
        QTest::qWait(40);
        // The work order's item box unchanged shows the 9 did not reach it.
        QVERIFY2(w.txtPartNumber.text() == itemBox,
                 qPrintable(w.txtPartNumber.text() + "; keys went to: " + keysWentTo()));
    }

    // The first start of a new business: what is typed before the first work order is not
    // taken into a box that F6 then empties; F6 makes the work order ready for its items.
    void firstStartTakesNothingThatNewDrops()
    {
        ScriptedMessageBox none;
        // Clear Form and then the main window's timer handler, the path the first start takes
        // before any work order exists.
        shop->main().mnuFileClearForm_Click();
        form<frmMain>().Timer1_Timer();
        frmInvoiceHeader &w = shop->main();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        type("PO-7");
        QTest::qWait(40);
        // PO-7 must land in no box, so the purchase-order box stays empty.
        QCOMPARE(w.txtCustomerPurchaseOrder.text(), QString());
        // F6 makes the only document; OIL then goes into its item box.
        press(Qt::Key_F6);
        type("OIL");
        QTest::qWait(40);
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shop->count("Select * from InvoiceTable"), 1);
        QVERIFY2(w.txtPartNumber.text() == "OIL",
                 qPrintable(w.txtPartNumber.text() + "; keys went to: " + keysWentTo()));
    }
};

QTEST_MAIN(tst_keyboardpaths)
#include "tst_keyboardpaths.moc"
