// Item Sales: the lines of one item number over every document, their overall figures, and
// opening a listed document in the work-order window.
#include "items/frmParts.h"
#include "items/frmSales.h"
#include "startup/frmCustomSetup.h"
#include "tests/businesssupport/openbusiness.h"
#include "tests/support/formfixtures.h"
#include "tests/support/scriptedmessagebox.h"
#include "window/frmInvoiceHeader.h"

#include <QTest>

using platform::form;

// Each test gets a fresh business from init. OIL is sold on three documents, one line of them
// negative, and WIPER on one. Windows are destroyed in cleanup.
class tst_itemsales : public QObject
{
    Q_OBJECT

    std::unique_ptr<OpenBusiness> shop;

    // Inserts one sales line for the customer "Acme". The cost and total are passed as text, so
    // empty and other unreadable values can be stored.
    void addLine(const QString &key, const QString &document, const QString &number,
                 const QString &part, double qty, const QString &cost, const QString &total)
    {
        QVERIFY(
            shop->insert("PartsOnInvoiceTable", {{"PartsOnInvoiceRecordNumber", key},
                                                 {"PartsOnInvoiceInvoiceRecordNumber", document},
                                                 {"PartsOnInvoiceInvoiceNumber", number},
                                                 {"PartsOnInvoicePartNumber", part},
                                                 {"PartsOnInvoiceQty", qty},
                                                 {"PartsOnInvoicePartCost", cost},
                                                 {"PartsOnInvoiceTotalSellPrice", total},
                                                 {"PartsOnInvoiceCustomerName", "Acme"}}));
    }
    // Finds the item by its record number in the catalogue window and presses Sales, with no
    // message box expected.
    frmSales &salesOf(const QString &key)
    {
        ScriptedMessageBox none;
        frmParts &parts = form<frmParts>();
        parts.txtPartsPartRecordNumber.setText(key);
        parts.cmdFindPart_Click();
        parts.cmdSales_Click();
        // QVERIFY2 returns void on failure, which cannot compile in a function that returns a
        // reference. The lambda records the failure and still lets the window be returned.
        [&none] { QVERIFY2(none.allShown(), qPrintable(none.problems())); }();
        return form<frmSales>();
    }
    // Column 0 of the grid holds the document number.
    static QStringList listedNumbers(frmSales &w)
    {
        QStringList numbers;
        for (int row = 0; row < w.DataGridPartsOnInvoice.recordCount(); ++row)
            numbers << w.DataGridPartsOnInvoice.cellText(row, 0);
        return numbers;
    }

private slots:
    // The three documents are an open order, a closed invoice and an open estimate. OIL's lines
    // are +2 at 19.00, +1 at 9.50 and -1 at -9.50.
    void init()
    {
        shop = std::make_unique<OpenBusiness>();
        QVERIFY(shop->open());
        QVERIFY(shop->addDocument("2001", "999", "ORDER", "OPEN"));
        QVERIFY(shop->addDocument("2002", "1010", "INVOICE", "CLOSED"));
        QVERIFY(shop->addDocument("2003", "1011", "ESTIMATE", "OPEN"));
        QVERIFY(shop->addCatalogueItem("7001", "OIL", "Oil filter", "4.00", "9.50"));
        QVERIFY(shop->addCatalogueItem("7002", "WIPER", "Wiper blade", "3.00", "12.50"));
        addLine("8001", "2001", "999", "OIL", 2, "4.00", "19.00");
        addLine("8002", "2002", "1010", "OIL", 1, "4.00", "9.50");
        addLine("8003", "2003", "1011", "OIL", -1, "4.00", "-9.50");
        addLine("8004", "2001", "999", "WIPER", 1, "3.00", "12.50");
    }
    void cleanup()
    {
        platform::destroyAllForms();
        shop.reset();
    }

    // Total is 19 + 9.5 − 9.5 = 19.00 and cost is 4 × (2 + 1 − 1) = 8.00. Profit is 11.00, and 11
    // / 19 = 57.89%. The negative line shows in parentheses in column 5, and the Retrieve caption
    // follows the current row.
    void listsEveryDocumentsLinesWithTheirFigures()
    {
        frmSales &w = salesOf("7001");
        QVERIFY(w.isVisible());
        QCOMPARE(listedNumbers(w), QStringList({"1011", "1010", "999"}));
        QCOMPARE(w.lblSalesTitle.caption(), "Item Sales for OIL,  Oil filter");
        QCOMPARE(w.lblOveralPartsTotal.caption(), "$19.00");
        QCOMPARE(w.lblOveralPartsCost.caption(), "$8.00");
        QCOMPARE(w.lblOveralPartsGrossProfit.caption(), "$11.00");
        QCOMPARE(w.lblOverallGPPercent.caption(), "57.89%");
        QCOMPARE(w.DataGridPartsOnInvoice.cellText(0, 5), "($9.50)");
        QVERIFY(w.cmdGo.enabled());
        QCOMPARE(w.cmdGo.caption(), "Retrieve Work Order # 1011");
        w.AdodcPartsOnInvoice.moveTo(1);
        QCOMPARE(w.cmdGo.caption(), "Retrieve Invoice # 1010");
    }

    // With no lines the percent label reads "0.00" with no "%", and Retrieve is disabled.
    void noSalesShowZeroAndKeepThePercent()
    {
        QVERIFY(shop->addCatalogueItem("7003", "BELT", "Fan belt", "1.00", "2.00"));
        frmSales &w = salesOf("7003");
        QCOMPARE(w.DataGridPartsOnInvoice.recordCount(), 0);
        QCOMPARE(w.lblOveralPartsTotal.caption(), "$0.00");
        QCOMPARE(w.lblOverallGPPercent.caption(), "0.00");
        QVERIFY(!w.cmdGo.enabled());
        // Double-clicking the empty list does nothing.
        w.DataGridPartsOnInvoice_DblClick();
        QVERIFY(platform::isLoaded<frmSales>());
    }

    // A second Sales press reuses the open window. The sums restart at 0, but with no lines the
    // percent label keeps the previous item's 57.89%.
    void pressedAgainRefillsTheSameWindowAndKeepsThePercentWithoutSales()
    {
        frmSales &first = salesOf("7001");
        QCOMPARE(first.lblOverallGPPercent.caption(), "57.89%");
        QVERIFY(shop->addCatalogueItem("7003", "BELT", "Fan belt", "1.00", "2.00"));
        frmSales &again = salesOf("7003");
        QCOMPARE(&again, &first);
        QCOMPARE(again.DataGridPartsOnInvoice.recordCount(), 0);
        QCOMPARE(again.lblSalesTitle.caption(), "Item Sales for BELT,  Fan belt");
        QCOMPARE(again.lblOveralPartsTotal.caption(), "$0.00"); // the sums start again at 0
        QCOMPARE(again.lblOveralPartsGrossProfit.caption(), "$0.00");
        QCOMPARE(again.lblOverallGPPercent.caption(), "57.89%");
    }

    // The totals are 12.50 + 10.00 = 22.50, but only the line with a cost adds to cost (3.00).
    // Profit is 12.50 − 3.00 = 9.50.
    void aLineWithoutACostIsNotBookedAsProfit()
    {
        // Matched by the database's own text equality, so a lower-case line is listed too.
        addLine("8005", "2001", "999", "wiper", 1, "", "10.00");
        frmSales &w = salesOf("7002");
        QCOMPARE(listedNumbers(w), QStringList({"999", "999"}));
        QCOMPARE(w.lblOveralPartsTotal.caption(), "$22.50");
        QCOMPARE(w.lblOveralPartsCost.caption(), "$3.00");
        QCOMPARE(w.lblOveralPartsGrossProfit.caption(), "$9.50");
    }

    // With the selection cleared, Sales shows one message and opens no sales window.
    void noItemSelectedIsRefused()
    {
        frmParts &parts = form<frmParts>();
        parts.cmdClearResidual_Click();
        ScriptedMessageBox boxes;
        boxes.expect("Please select the Item that you want to view the Sales of.");
        parts.cmdSales_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QVERIFY(!platform::isLoaded<frmSales>());
    }

    // Row 1 is invoice 1010. A double-click opens it in the main window and closes the sales
    // window, but the catalogue stays loaded.
    void doubleClickOpensTheDocumentAndKeepsTheCatalogue()
    {
        frmSales &w = salesOf("7001");
        w.AdodcPartsOnInvoice.moveTo(1);
        ScriptedMessageBox none;
        w.DataGridPartsOnInvoice_DblClick();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shop->main().lblInvoiceNumber.caption(), "1010");
        QVERIFY(shop->main().isVisible());
        QVERIFY(!platform::isLoaded<frmSales>());
        QVERIFY(platform::isLoaded<frmParts>());
    }

    // Retrieve on row 0 opens 1011, unloading both the sales window and the catalogue.
    void retrieveAlsoUnloadsTheCatalogue()
    {
        frmSales &w = salesOf("7001");
        ScriptedMessageBox none;
        w.cmdGo_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shop->main().lblInvoiceNumber.caption(), "1011");
        QVERIFY(!platform::isLoaded<frmSales>());
        QVERIFY(!platform::isLoaded<frmParts>());
    }

    // Main Menu closes the sales window and shows the catalogue with the same item still in its
    // boxes.
    void returnShowsTheCatalogueAgain()
    {
        frmSales &w = salesOf("7002");
        w.cmdMainMenu_Click();
        QVERIFY(!platform::isLoaded<frmSales>());
        QVERIFY(form<frmParts>().isVisible());
        QCOMPARE(form<frmParts>().txtPartsPartNumber.text(), "WIPER");
    }
};

// QTEST_MAIN creates an application, which these windows need.
QTEST_MAIN(tst_itemsales)
#include "tst_itemsales.moc"
