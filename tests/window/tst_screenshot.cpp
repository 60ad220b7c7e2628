// Renders the work-order window with an open work order of three lines. With QM_SCREENSHOT
// set to a file path (run under Xvfb for real fonts) the picture is saved there.
#include "startup/frmCustomSetup.h"
#include "tests/businesssupport/openbusiness.h"
#include "tests/support/scriptedmessagebox.h"
#include "window/frmInvoiceHeader.h"

#include <QPixmap>
#include <QTest>

// A single test that builds its own business inside the slot. It fills a work order through the
// add-item handler and grabs the window as a picture, with no init or cleanup around it.
class tst_screenshot : public QObject
{
    Q_OBJECT

private slots:
    void openWorkOrderWithThreeLines()
    {
        // The business is local to the slot and lives only until the slot returns.
        OpenBusiness shop;
        QVERIFY(shop.open());
        // Every bill-to and ship-to field is filled, so the picture shows populated blocks. The
        // tax rate .065 is the local .015 plus the state .05.
        QVERIFY(shop.addDocument("2001", "1001", "ORDER", "OPEN",
                                 {{"InvoiceBillToCustomerName", "Hollis Orchard Supply"},
                                  {"InvoiceBillToCustomerNumber", "4001"},
                                  {"InvoiceBillToCustomerAddress1", "1180 Orchard Road"},
                                  {"InvoiceBillToCustomerCity", "Wenatchee"},
                                  {"InvoiceBillToCustomerState", "WA"},
                                  {"InvoiceBillToCustomerZip", "98801"},
                                  {"InvoiceBillToCustomerPhoneNumber", "Ph # 509-555-0142"},
                                  {"InvoiceBillToCustomerContactName", "Dana Hollis"},
                                  {"InvoiceShipToCustomerName", "Hollis Orchard Supply"},
                                  {"InvoiceShipToCustomerAddress1", "1180 Orchard Road"},
                                  {"InvoiceShipToCustomerCity", "Wenatchee"},
                                  {"InvoiceShipToCustomerState", "WA"},
                                  {"InvoiceShipToCustomerZip", "98801"},
                                  {"InvoiceShipToCustomerPhoneNumber", "509-555-0142"},
                                  {"InvoiceShipToCustomerContactName", "Dana Hollis"},
                                  {"InvoiceCustomerShipVia", "Pickup"},
                                  {"InvoiceCustomerPONumber", "PO-2231"},
                                  {"InvoiceTaxableYesNo", "Yes"},
                                  {"InvoiceTaxRate", ".065"},
                                  {"InvoiceLocalTaxRate", ".015"},
                                  {"InvoiceStateTaxRate", ".05"},
                                  {"InvoiceOpenDate", "2026-03-14"}}));
        // Three catalogue items, one per line below. The labour item costs 0.00, so its line
        // carries only a sell price.
        QVERIFY(shop.addCatalogueItem("7001", "OF-220", "Oil filter", "4.00", "9.50"));
        QVERIFY(shop.addCatalogueItem("7002", "WB-18", "Wiper blade 18 in", "3.00", "12.50"));
        QVERIFY(shop.addCatalogueItem("7003", "LAB-1", "Shop labour, hour", "0.00", "85.00"));
        shop.rereadCounters();
        ScriptedMessageBox none;
        shop.show("2001");
        frmInvoiceHeader &w = shop.main();
        // The quantity 1.5 puts a fractional quantity on the picture beside two whole ones.
        const std::pair<QString, QString> lines[] = {
            {"OF-220", "1"}, {"WB-18", "2"}, {"LAB-1", "1.5"}};
        // Each line goes through the same handler as the Add Item button, and the none box below
        // must see no message for any of them.
        for (const auto &[number, qty] : lines) {
            w.txtPartNumber.setText(number);
            w.txtQty.setText(qty);
            w.cmdAddPartToInvoice_Click();
        }
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        // A fixed caption, so the picture does not vary with the business the fixture opened.
        w.lblCurrentDatabase.setCaption("Shop");
        // Adding a line leaves its item number in the entry row; blanking it shows an empty entry
        // row in the picture.
        w.txtPartNumber.setText(QString());
        w.showModeless();
        // Waits for the "Updated" flash to close itself first, so it does not cover the grabbed
        // window.
        QTest::qWait(400); // the "Updated" flash closes itself
        const QPixmap picture = w.grab();
        QVERIFY(!picture.isNull());
        // Without the variable nothing is written, but the grab is still checked for a non-null
        // picture.
        const QByteArray path = qgetenv("QM_SCREENSHOT");
        if (!path.isEmpty())
            QVERIFY(picture.save(QString::fromLocal8Bit(path)));
    }
};

QTEST_MAIN(tst_screenshot)
#include "tst_screenshot.moc"
