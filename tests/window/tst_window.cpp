// The work-order window over a business in a temporary program folder.
#include "documents/DiaInvoiceSearch.h"
#include "platform/files.h"
#include "receivables/frmPayments.h"
#include "reports/frmInvoiceRegister.h"
#include "startup/DiaUpdated.h"
#include "startup/frmCustomSetup.h"
#include "tests/businesssupport/openbusiness.h"
#include "tests/support/formfixtures.h"
#include "tests/support/recordingprogramstarter.h"
#include "tests/support/scriptedmessagebox.h"
#include "window/frmInvoiceHeader.h"
#include "window/frmPrivateComments.h"

#include <QApplication>
#include <QTest>

using platform::Answer;
namespace colours = platform::colours;

// Drives the work-order window against a business that init opens fresh for each slot. cleanup
// destroys every form before the business, so no form outlives the database it reads. The helpers
// below read stored columns back, so each check is made against what was saved, not only what is
// displayed.
class tst_window : public QObject
{
    Q_OBJECT

    std::unique_ptr<OpenBusiness> shop;

    frmInvoiceHeader &main() { return shop->main(); }

    // The column name is spliced into the text with arg, while the record number is bound as a
    // parameter. Callers pass only fixed column names.
    QString stored(const QString &record, const QString &column)
    {
        return shop->value(
            QStringLiteral("Select %1 from InvoiceTable where InvoiceRecordNumber = ?").arg(column),
            {record});
    }
    // Reads one column of a line, keyed by that line's own record number rather than by its
    // document.
    QString line(const QString &lineKey, const QString &column)
    {
        return shop->value(
            QStringLiteral(
                "Select %1 from PartsOnInvoiceTable where PartsOnInvoiceRecordNumber = ?")
                .arg(column),
            {lineKey});
    }
    // Counts the lines of one document by the document's record number.
    int lineCount(const QString &record)
    {
        return shop->count(
            "Select * from PartsOnInvoiceTable where PartsOnInvoiceInvoiceRecordNumber = ?",
            {record});
    }

    // An open work order 2001 (number 1001) with a customer, taxable at .065.
    void openWorkOrder(const QString &type = "ORDER", const QString &status = "OPEN",
                       const QString &balance = "0.00")
    {
        // Document 2001 is shown as number 1001. It is taxable at .065, the local .015 plus the
        // state .05, has no date paid, and has two labour lines joined by CRLF.
        QVERIFY(shop->addDocument("2001", "1001", type, status,
                                  {{"InvoiceBillToCustomerName", "Acme Farms"},
                                   {"InvoiceBillToCustomerNumber", "4001"},
                                   {"InvoiceTaxableYesNo", "Yes"},
                                   {"InvoiceTaxRate", ".065"},
                                   {"InvoiceLocalTaxRate", ".015"},
                                   {"InvoiceStateTaxRate", ".05"},
                                   {"InvoiceBalance", balance},
                                   {"InvoiceDatePaid", QVariant()},
                                   {"InvoiceLaborDescription", "Oil change\r\nChecked brakes"}}));
        // A balance other than zero comes from a line of that amount: the save recomputes it.
        if (balance != "0.00")
            QVERIFY(
                shop->insert("PartsOnInvoiceTable", {{"PartsOnInvoiceRecordNumber", "8500"},
                                                     {"PartsOnInvoiceInvoiceRecordNumber", "2001"},
                                                     {"PartsOnInvoicePartNumber", "MISC"},
                                                     {"PartsOnInvoiceQty", 1},
                                                     {"PartsOnInvoicePartCost", "0.00"},
                                                     {"PartsOnInvoiceTotalSellPrice", balance},
                                                     {"PartsOnInvoiceTaxableYesNo", "N/T"}}));
        // OIL sells at 9.50 and WIPER at 12.50. The totals checked by later tests are products of
        // these two prices.
        QVERIFY(shop->addCatalogueItem("7001", "OIL", "Oil filter", "4.00", "9.50"));
        QVERIFY(shop->addCatalogueItem("7002", "WIPER", "Wiper blade", "3.00", "12.50"));
        shop->rereadCounters();
        // Showing 2001 must raise no box, so every test starts without a stray message.
        ScriptedMessageBox none;
        shop->show("2001");
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
    }

    // Shows the window and makes it the active one, so that keys reach it.
    static void activate(frmInvoiceHeader &w)
    {
        // Keys sent by QTest reach only the active window, so the window is shown and made active
        // before any key is sent.
        w.showModeless();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    // Falls back to the active window when no widget holds focus, so a key click always has a
    // target.
    static QWidget *focused()
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()
                                           : QApplication::activeWindow();
    }

    // Types an item number and quantity and presses Add Item.
    void addItem(const QString &number, const QString &qty = "1")
    {
        // Goes through the Add Item handler directly, so no focus or default-button handling is
        // involved.
        main().txtPartNumber.setText(number);
        main().txtQty.setText(qty);
        main().cmdAddPartToInvoice_Click();
    }

    // Makes the grid's current row the line of that item number.
    bool selectLine(const QString &partNumber)
    {
        // Walks the data control's rows from the first and stops at the first match. When no row
        // holds the number it returns false, leaving the data control on its last row.
        platform::Adodc &source = main().AdodcPartsOnInvoice;
        for (int row = 0; row < source.recordCount(); ++row) {
            source.moveTo(row);
            if (source.text("PartsOnInvoicePartNumber") == partNumber) {
                // A click on the row that is already current changes no row; copy it anyway.
                main().DataGridPartsOnInvoice_RowColChange();
                return true;
            }
        }
        return false;
    }

private slots:
    // Each slot gets a newly opened business, with no document added until the slot adds one.
    void init()
    {
        shop = std::make_unique<OpenBusiness>();
        QVERIFY(shop->open());
    }
    void cleanup()
    {
        platform::destroyAllForms();
        shop.reset();
    }

    // With no document shown, the document panels are hidden and every button that needs a
    // document is off. The customer box is greyed.
    void firstLoadShowsNoDocument()
    {
        frmInvoiceHeader &w = main();
        QCOMPARE(w.caption(), "Invoice Program");
        QVERIFY(w.cmdAdd.enabled());
        for (platform::Control *hidden : std::initializer_list<platform::Control *>{
                 &w.Frame6, &w.txtLabor, &w.List1, &w.cmdCopyTextFile, &w.Frame7, &w.Frame4,
                 &w.lblInvoiceNumber, &w.lblClosedInvoice, &w.lblEstimate, &w.lblNonTaxableWarning})
            QVERIFY(!hidden->visible());
        for (platform::Control *disabled : std::initializer_list<platform::Control *>{
                 &w.cmdPrint, &w.cmdFakeUpdate, &w.cmdPrivateComments, &w.cmdMakeAPayment,
                 &w.cmdPaymentHistory, &w.cmdPreviousInvoice, &w.cmdNextInvoice})
            QVERIFY(!disabled->enabled());
        // The pickers are enabled here because the load ran the full clear. The document clear
        // alone leaves them off, as fullClearDropsUnsavedLabour shows.
        QVERIFY(w.cmdFindBillToCustomer.enabled()); // the full clear enables the pickers
        QVERIFY(!w.mnuFileCloseInvoice.enabled());
        QVERIFY(!w.mnuFileClose.enabled());
        QCOMPARE(w.txtCustomerName.backColour(), colours::ButtonFace);
    }

    // Four rows cover an open order, an open estimate, and a closed invoice with a positive and
    // with a negative balance. The columns after the balance are what the window must show for
    // each.
    void displayRules_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<bool>("estimateBanner");
        QTest::addColumn<bool>("closedBadge");
        QTest::addColumn<QString>("paymentBadge");
        QTest::addColumn<bool>("closeEntries");
        QTest::addColumn<bool>("convertEntry");
        QTest::addColumn<bool>("payments");
        QTest::addColumn<QString>("paymentsCaption");
        QTest::addColumn<bool>("editable");

        // An open order can be closed, is not an estimate to convert, takes payments and stays
        // editable.
        QTest::newRow("open order") << "ORDER"
                                    << "OPEN"
                                    << "0.00"
                                    << "Work Order - 1001"
                                    << "Work Order Number" << false << false << "" << true << false
                                    << true << "Payments on this Order" << true;
        // An estimate shows its banner and can be converted, but takes no payment, and its button
        // keeps the invoice caption.
        QTest::newRow("open estimate") << "ESTIMATE"
                                       << "OPEN"
                                       << "0.00"
                                       << "Estimate - 1001"
                                       << "Estimate Number" << true << false << "" << true << true
                                       << false << "Payments on this Invoice" << true;
        // A closed invoice with 45.10 owing shows the closed badge and UN-PAID, can no longer be
        // closed, and is locked against edits.
        QTest::newRow("closed unpaid")
            << "INVOICE"
            << "CLOSED"
            << "45.10"
            << "Invoice - 1001"
            << "Invoice Number" << false << true << "UN-PAID INVOICE" << false << false << true
            << "Payments on this Invoice" << false;
        // A negative balance turns the same badge into CREDIT MEMO.
        QTest::newRow("closed credit")
            << "INVOICE"
            << "CLOSED"
            << "-12.00"
            << "Invoice - 1001"
            << "Invoice Number" << false << true << "CREDIT MEMO" << false << false << true
            << "Payments on this Invoice" << false;
    }
    void displayRules()
    {
        QFETCH(QString, type);
        QFETCH(QString, status);
        QFETCH(QString, balance);
        // A balance other than 0.00 adds one line of that amount, so the save keeps the balance
        // the row asks for.
        openWorkOrder(type, status, balance);
        frmInvoiceHeader &w = main();
        QTEST(w.caption(), "caption");
        QTEST(w.Frame8.caption(), "frame");
        QTEST(w.lblEstimate.visible(), "estimateBanner");
        QTEST(w.lblClosedInvoice.visible(), "closedBadge");
        // An empty badge means the label is hidden. Otherwise its text is dark red and the payment
        // button turns yellow.
        QFETCH(QString, paymentBadge);
        QCOMPARE(w.lblPaymentStatus.visible(), !paymentBadge.isEmpty());
        if (!paymentBadge.isEmpty()) {
            QCOMPARE(w.lblPaymentStatus.caption(), paymentBadge);
            QCOMPARE(w.lblPaymentStatus.foreColour(), colours::DarkRed);
            QCOMPARE(w.cmdMakeAPayment.backColour(), colours::Yellow);
        }
        QTEST(w.mnuFileCloseInvoice.enabled(), "closeEntries");
        QTEST(w.mnuFileClose.enabled(), "closeEntries");
        QTEST(w.mnuFileConvertEstimateToWorkOrder.enabled(), "convertEntry");
        QTEST(w.cmdMakeAPayment.enabled(), "payments");
        QTEST(w.cmdMakeAPayment.caption(), "paymentsCaption");
        // The same flag turns on the edit buttons, the snippet list and the pickers together. It
        // also unlocks the labour text, shows the entry row and the Duplicate box, and gives the
        // customer box a white background.
        QFETCH(bool, editable);
        QCOMPARE(w.cmdFakeUpdate.enabled(), editable);
        QCOMPARE(w.cmdEditTaxRate.enabled(), editable);
        QCOMPARE(w.List1.enabled(), editable);
        QCOMPARE(w.cmdDefaultTaxableYes.enabled(), editable);
        QCOMPARE(w.cmdFindBillToCustomer.enabled(), editable);
        QCOMPARE(w.txtPartNumber.visible(), editable);
        QCOMPARE(w.Frame2.enabled(), editable);
        QCOMPARE(w.txtLabor.locked(), !editable);
        QCOMPARE(w.chkDuplicateInvoice.visible(), editable);
        QCOMPARE(w.txtCustomerName.backColour(),
                 editable ? colours::WindowBackground : colours::ButtonFace);
        // Checked for every row: any shown document disables Add and enables Print, the private
        // comments and the document panels.
        QVERIFY(!w.cmdAdd.enabled());
        QVERIFY(w.cmdPrint.enabled());
        QVERIFY(w.cmdPrivateComments.enabled());
        QVERIFY(w.Frame6.visible());
        QVERIFY(w.cmdPreviousInvoice.enabled());
        // Both list entries carry the shown customer's name in their captions.
        QCOMPARE(w.mnuFileOpenInvoices.caption(), "Work In Process (Acme Farms)");
        QCOMPARE(w.mnuFileEstimates.caption(), "Estimates (Acme Farms)");
    }

    // A closed invoice is locked, not faded: its balance due keeps the yellow of the display
    // rules and its bill-to and ship-to blocks read as on an open document.
    void closedInvoiceShowsItsBalanceAndBlocksUnfaded()
    {
        // A closed invoice has its bill-to block and balance label disabled.
        openWorkOrder("INVOICE", "CLOSED", "45.10");
        frmInvoiceHeader &w = main();
        QVERIFY(!w.Frame4.widget()->isEnabled());
        QVERIFY(!w.lblBalanceDue.widget()->isEnabled());
        // Reads the colour in the group Qt paints with, Disabled while the widget is disabled. own
        // always reads the Active group, so equal colours mean the disabled look matches the
        // enabled one.
        const auto shown = [](const platform::Control &control, QPalette::ColorRole role) {
            const QWidget *widget = control.widget();
            return widget->palette().color(
                widget->isEnabled() ? QPalette::Active : QPalette::Disabled, role);
        };
        const auto own = [](const platform::Control &control, QPalette::ColorRole role) {
            return control.widget()->palette().color(QPalette::Active, role);
        };
        // The balance due keeps its yellow even while disabled.
        QCOMPARE(shown(w.lblBalanceDue, QPalette::WindowText), QColor(Qt::yellow));
        QCOMPARE(shown(w.lblCustomerName, QPalette::WindowText),
                 own(w.lblCustomerName, QPalette::WindowText));
        QCOMPARE(shown(w.txtCustomerName, QPalette::Text), own(w.txtCustomerName, QPalette::Text));
    }

    // A zero balance with a date paid reads as paid. The badge shows PAID and the date label's
    // text in green, and the balance label takes the window background colour.
    void paidInvoiceShowsPaidBadge()
    {
        QVERIFY(shop->addDocument("2001", "1001", "INVOICE", "CLOSED",
                                  {{"InvoiceBalance", "0.00"}, {"InvoiceDatePaid", "2026-03-14"}}));
        ScriptedMessageBox none;
        shop->show("2001");
        frmInvoiceHeader &w = main();
        QCOMPARE(w.lblPaymentStatus.caption(), "PAID " + w.lblDatePaid.caption());
        QCOMPARE(w.lblPaymentStatus.foreColour(), colours::Green);
        QCOMPARE(w.lblBalanceDue.foreColour(), colours::WindowBackground);
        QCOMPARE(w.cmdMakeAPayment.backColour(), colours::ButtonFace);
    }

    // With quantity 2, the entry row fills in from the catalogue.
    void lookupFillsTheEntryRow()
    {
        openWorkOrder();
        frmInvoiceHeader &w = main();
        w.txtQty.setText("2");
        w.txtPartNumber.setText("WIP");
        // "WIP" is the start of WIPER, but it finds nothing and leaves the description empty.
        QVERIFY(!w.partOnFile());
        QCOMPARE(w.txtDescription.text(), "");
        // The exact number is found: bold, with its description and record number 7002. The total
        // is 2 × 12.50 = 25.00, and Enter now means Add.
        w.txtPartNumber.setText("WIPER");
        QVERIFY(w.partOnFile());
        QVERIFY(w.txtPartNumber.fontBold());
        QCOMPARE(w.txtDescription.text(), "Wiper blade");
        QCOMPARE(w.txtTotal.text(), "25.00");
        QCOMPARE(w.txtPartRecordNumber.text(), "7002");
        QCOMPARE(w.defaultButton(), &w.cmdAddPartToInvoice);
        // The apostrophe finds nothing and clears the looked-up cost.
        w.txtPartNumber.setText("WIPER'S");
        QVERIFY(!w.partOnFile()); // an apostrophe finds nothing and breaks nothing
        QCOMPARE(w.txtCost.text(), "");
    }

    // The next line key is read from the setup window's counter before the add. The stored line
    // must carry that key, and the counter must have moved on afterwards.
    void addingALineStoresItAndTheTotals()
    {
        openWorkOrder();
        const QString key = shop->setup().txtNextPartsOnInvoiceRec.text();
        ScriptedMessageBox none;
        // A single add of WIPER with quantity 2 must raise no box.
        addItem("WIPER", "2");
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        // The line takes the catalogue cost 3.00 and record 7002. It is T because the document is
        // taxable, and carries the document number and customer name.
        QCOMPARE(line(key, "PartsOnInvoicePartNumber"), "WIPER");
        QCOMPARE(line(key, "PartsOnInvoiceQty"), "2");
        QCOMPARE(line(key, "PartsOnInvoiceTotalSellPrice"), "25.00");
        QCOMPARE(line(key, "PartsOnInvoicePartCost"), "3.00");
        QCOMPARE(line(key, "PartsOnInvoicePartRecordNumber"), "7002");
        QCOMPARE(line(key, "PartsOnInvoiceTaxableYesNo"), "T");
        QCOMPARE(line(key, "PartsOnInvoiceInvoiceNumber"), "1001");
        QCOMPARE(line(key, "PartsOnInvoiceCustomerName"), "Acme Farms");
        QCOMPARE(stored("2001", "InvoiceTotalParts"), "25.00");
        // The tax is 25.00 × .065 = 1.625, stored as 1.63, and the Updated flash is loaded.
        QCOMPARE(stored("2001", "InvoiceTaxAmount"), "1.63");
        QCOMPARE(main().lblTotal.caption(), "Sub Total     $25.00");
        QVERIFY(platform::isLoaded<DiaUpdated>());
        QVERIFY(shop->setup().txtNextPartsOnInvoiceRec.text() != key);
        // The entry row shows the same item again, quantity 1.
        QCOMPARE(main().txtPartNumber.text(), "WIPER");
        QCOMPARE(main().txtQty.text(), "1");
        QCOMPARE(main().DataGridPartsOnInvoice.recordCount(), 1);
    }

    // Each row leaves one of the four entry fields blank, and the message names that field.
    void addRefusals_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("sell");
        QTest::addColumn<QString>("message");
        QTest::newRow("no number") << ""
                                   << "x"
                                   << "1"
                                   << "1"
                                   << "You have not entered an Item Number.";
        QTest::newRow("no description") << "MISC"
                                        << ""
                                        << "1"
                                        << "1"
                                        << "You have not entered a Description.";
        QTest::newRow("no cost") << "MISC"
                                 << "x"
                                 << ""
                                 << "1"
                                 << "You have not entered a Cost.";
        QTest::newRow("no sell") << "MISC"
                                 << "x"
                                 << "1"
                                 << ""
                                 << "You have not entered a Sell Rate.";
    }
    // An unknown number skips the catalogue, so only what is typed fills the row.
    void addRefusals()
    {
        openWorkOrder();
        QFETCH(QString, number);
        QFETCH(QString, message);
        frmInvoiceHeader &w = main();
        w.txtPartNumber.setText(number);
        QFETCH(QString, description);
        QFETCH(QString, cost);
        QFETCH(QString, sell);
        w.txtDescription.setText(description);
        w.txtCost.setText(cost);
        w.txtSellRate.setText(sell);
        // After the refusal no line is stored for 2001.
        ScriptedMessageBox boxes;
        boxes.expect(message);
        w.cmdAddPartToInvoice_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(lineCount("2001"), 0);
    }

    // The type helper fills the entry row with a number the catalogue lacks. The quantity "3 pcs"
    // counts as 3, as the totals below show.
    void unknownItemIsAddedToTheCatalogueOrPostedAsMiscellaneous()
    {
        openWorkOrder();
        frmInvoiceHeader &w = main();
        const auto type = [&w](const QString &number, const QString &cost, const QString &sell) {
            w.txtPartNumber.setText(number);
            w.txtDescription.setText("Rags");
            w.txtQty.setText("3 pcs");
            w.txtCost.setText(cost);
            w.txtSellRate.setText(sell);
        };
        // Cancel at the "not in the system" question stores nothing and keeps the typed row for
        // another try.
        type("SHOPRAG", "1", "2.5");
        {
            ScriptedMessageBox boxes;
            boxes.expect("not in the system", Answer::Cancel);
            w.cmdAddPartToInvoice_Click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        QCOMPARE(lineCount("2001"), 0);
        QCOMPARE(w.txtDescription.text(), "Rags"); // kept for another try

        // OK: the item goes into the catalogue unseen, and the line takes it from there.
        const QString itemKey = shop->setup().txtNextPartsRec.text();
        {
            ScriptedMessageBox boxes;
            boxes.expect("not in the system", Answer::Ok).expect("Item added to system.");
            w.cmdAddPartToInvoice_Click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        // The sell rate typed as 2.5 is stored as 2.50. The line totals 3 × 2.50 = 7.50 and points
        // at the new item's key.
        QCOMPARE(
            shop->value("Select PartsPartNumber from PartsTable where PartsPartRecordNumber = ?",
                        {itemKey}),
            "SHOPRAG");
        QCOMPARE(shop->value("Select PartsPartSellPrice from PartsTable where "
                             "PartsPartRecordNumber = ?",
                             {itemKey}),
                 "2.50");
        QCOMPARE(lineCount("2001"), 1);
        // No where clause is needed: the table holds only this one line at this point.
        QCOMPARE(shop->value("Select PartsOnInvoiceTotalSellPrice from PartsOnInvoiceTable"),
                 "7.50");
        QCOMPARE(shop->value("Select PartsOnInvoicePartRecordNumber from PartsOnInvoiceTable"),
                 itemKey);
        QVERIFY(w.partOnFile());

        // Below cost and not confirmed: nothing is stored in the catalogue, and the line is
        // posted as a miscellaneous item.
        type("RAGBAG", "5", "4");
        {
            ScriptedMessageBox boxes;
            boxes.expect("not in the system", Answer::Ok).expect("BELOW Cost", Answer::No);
            w.cmdAddPartToInvoice_Click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        QCOMPARE(shop->count("Select * from PartsTable where PartsPartNumber = 'RAGBAG'"), 0);
        QCOMPARE(lineCount("2001"), 2);
        QCOMPARE(shop->value("Select PartsOnInvoicePartRecordNumber from PartsOnInvoiceTable "
                             "where PartsOnInvoicePartNumber = 'RAGBAG'"),
                 "");
        QCOMPARE(shop->value("Select PartsOnInvoiceTotalSellPrice from PartsOnInvoiceTable "
                             "where PartsOnInvoicePartNumber = 'RAGBAG'"),
                 "12.00");
    }

    // The trigger aborts every insert into the line table, so an Add Item fails.
    void refusedInsertIsReportedWithoutFlash()
    {
        openWorkOrder();
        QVERIFY(shop->execute("Create trigger RefuseLines before insert on PartsOnInvoiceTable "
                              "begin select raise(abort, 'the table is locked'); end"));
        // The counter value before the failed add, checked again at the end.
        const QString next = shop->setup().txtNextPartsOnInvoiceRec.text();
        ScriptedMessageBox boxes;
        boxes.expect("could not be added");
        addItem("OIL");
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // The failure is one critical message with no Updated flash. No line is stored and the
        // counter is not advanced.
        QCOMPARE(boxes.shown().first().icon, int(platform::IconCritical));
        QVERIFY(!platform::isLoaded<DiaUpdated>());
        QCOMPARE(lineCount("2001"), 0);
        QCOMPARE(shop->setup().txtNextPartsOnInvoiceRec.text(), next); // the counter stays
    }

    // Two lines: OIL 2 × 9.50 = 19.00 and WIPER 12.50, for 31.50.
    void changingTaxFlagAndRemovingLines()
    {
        openWorkOrder();
        frmInvoiceHeader &w = main();
        {
            ScriptedMessageBox none;
            addItem("OIL", "2");
            addItem("WIPER", "1");
        }
        QCOMPARE(stored("2001", "InvoiceTotalParts"), "31.50");

        // Change: quantity 2.5, sell 10, cost abc.
        QVERIFY(selectLine("OIL"));
        // Selecting the line copies its total 19.00 and its key into the entry row.
        QCOMPARE(w.txtTotal.text(), "19.00");
        const QString oilKey = w.txtPartsOnInvoiceRecordNumber.text();
        w.txtQty.setText("2.5");
        w.txtSellRate.setText("10");
        // "abc" is not a number and is stored as a cost of 0.00. The line becomes 2.5 × 10 =
        // 25.00, and the parts total 25.00 + 12.50 = 37.50.
        w.txtCost.setText("abc");
        {
            ScriptedMessageBox none;
            w.cmdUpdate_Click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        QCOMPARE(line(oilKey, "PartsOnInvoiceQty"), "2.5");
        QCOMPARE(line(oilKey, "PartsOnInvoicePartSellPrice"), "10.00");
        QCOMPARE(line(oilKey, "PartsOnInvoicePartCost"), "0.00");
        QCOMPARE(line(oilKey, "PartsOnInvoiceTotalSellPrice"), "25.00");
        QCOMPARE(stored("2001", "InvoiceTotalParts"), "37.50");
        // The description is read back from the catalogue after the update.
        QCOMPARE(w.txtDescription.text(), "Oil filter"); // back from the catalogue

        // Tax: the line becomes non-taxable and the tax follows.
        QVERIFY(selectLine("WIPER"));
        {
            ScriptedMessageBox none;
            w.cmdTaxableYesNo_Click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        QCOMPARE(line(w.txtPartsOnInvoiceRecordNumber.text(), "PartsOnInvoiceTaxableYesNo"), "N/T");
        // With WIPER non-taxable, 25.00 stays taxable and 12.50 is not. The tax is 25.00 × .065 =
        // 1.625, stored as 1.63.
        QCOMPARE(stored("2001", "InvoiceTaxableItems"), "25.00");
        QCOMPARE(stored("2001", "InvoiceNonTaxableItems"), "12.50");
        QCOMPARE(stored("2001", "InvoiceTaxAmount"), "1.63");

        // Another item number typed over a selected line: refused.
        QVERIFY(selectLine("WIPER"));
        // A different number over the selected WIPER line makes both Update and Remove refuse it.
        w.txtPartNumber.setText("OIL");
        {
            ScriptedMessageBox boxes;
            boxes.expect("not correctly selected");
            w.cmdUpdate_Click();
            boxes.expect("not correctly selected to be removed");
            w.CmdDeletePart_Click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }

        // Remove, answered No then Yes.
        QVERIFY(selectLine("WIPER"));
        {
            // No keeps the line and the panel stays open. Yes removes it, leaving OIL alone at
            // 25.00.
            ScriptedMessageBox boxes;
            boxes.expect("Are you sure you want to remove Item # WIPER", Answer::No);
            w.CmdDeletePart_Click();
            QVERIFY(w.Frame5.visible());
            boxes.expect("Are you sure you want to remove Item # WIPER", Answer::Yes);
            w.CmdDeletePart_Click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        QCOMPARE(lineCount("2001"), 1);
        QCOMPARE(stored("2001", "InvoiceTotalParts"), "25.00");
        QVERIFY(w.Frame5.visible());
        QVERIFY(w.SSTab1.visible());
    }

    // A key left from a line of another document never deletes that line.
    void removeNeverDeletesAnotherDocumentsLine()
    {
        // A line is added to 2001 and its key kept before 2002 is shown.
        openWorkOrder();
        QVERIFY(shop->addDocument("2002", "1002", "ORDER", "OPEN"));
        frmInvoiceHeader &w = main();
        {
            ScriptedMessageBox none;
            addItem("OIL");
        }
        QVERIFY(selectLine("OIL"));
        const QString otherKey = w.txtPartsOnInvoiceRecordNumber.text();
        {
            ScriptedMessageBox none;
            shop->show("2002");
        }
        // The old key is still in the box; the new document has no line selected.
        w.txtPartsOnInvoiceRecordNumber.setText(otherKey);
        w.txtPartNumber.setText("OIL");
        ScriptedMessageBox boxes;
        boxes.expect("not correctly selected to be removed");
        w.CmdDeletePart_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(lineCount("2001"), 1);
    }

    // Labour text that was changed but not saved is dropped by the full clear. The Duplicate box
    // is unticked first.
    void fullClearDropsUnsavedLabour()
    {
        openWorkOrder();
        frmInvoiceHeader &w = main();
        w.txtLabor.setText("Changed but not saved");
        w.chkDuplicateInvoice.setValue(0);
        ScriptedMessageBox none;
        w.mnuFileClearForm.click(); // F5
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        // The stored labour is still the text from openWorkOrder.
        QCOMPARE(stored("2001", "InvoiceLaborDescription"), "Oil change\r\nChecked brakes");
        QCOMPARE(w.txtInvoiceRecordNumber.text(), "");
        QCOMPARE(w.caption(), "Invoice Program");
        QCOMPARE(w.Frame8.caption(), "Invoice Number");
        QVERIFY(w.cmdFindBillToCustomer.enabled());
        QVERIFY(!w.cmdFakeUpdate.enabled());
        QVERIFY(!w.mnuFileReOpen.enabled());
        QCOMPARE(w.mnuFileOpenInvoices.caption(), "Work In Process (open work orders)");
        QCOMPARE(w.DataGridPartsOnInvoice.recordCount(), 0);
        // The document clear alone leaves the pickers disabled.
        shop->show("2001");
        w.cmdClearInvoice_Click();
        QVERIFY(!w.cmdFindBillToCustomer.enabled());
    }

    // A closed invoice with 10.00 owing opens locked. The full clear unlocks the frames and labour
    // text and hides the closed badge and closed-invoice entries.
    void clearingAClosedInvoiceLiftsItsLock()
    {
        openWorkOrder("INVOICE", "CLOSED", "10.00");
        frmInvoiceHeader &w = main();
        QVERIFY(w.mnuFileReOpen.enabled());
        ScriptedMessageBox none;
        w.mnuFileClearForm_Click();
        QVERIFY(w.Frame1.enabled());
        QVERIFY(w.Frame2.enabled());
        QVERIFY(!w.txtLabor.locked());
        QVERIFY(!w.lblClosedInvoice.visible());
        QVERIFY(!w.mnuFileReOpen.enabled());
        QVERIFY(!w.mnuFileEditDatesOnClosedInvoice.enabled());
    }

    // Each row pairs a function key with the File entry that must own it.
    void functionKeys_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("key");
        QTest::newRow("F2") << "mnuFileRetrieveInvoice" << int(Qt::Key_F2);
        QTest::newRow("F3") << "mnuFileOpenInvoices" << int(Qt::Key_F3);
        QTest::newRow("F4") << "mnuFileInvoiceRegister" << int(Qt::Key_F4);
        QTest::newRow("F5") << "mnuFileClearForm" << int(Qt::Key_F5);
        QTest::newRow("F6") << "mnuFileNewWorkOrder" << int(Qt::Key_F6);
        QTest::newRow("F7") << "mnuFileCloseInvoice" << int(Qt::Key_F7);
        QTest::newRow("F8") << "mnuFileApplyPayment" << int(Qt::Key_F8);
    }
    // Each key belongs to its File entry, and the entry (as the key runs it) reaches its
    // operation; the guard saves a changed labour text first, except on F5.
    void functionKeys()
    {
        QFETCH(QString, entry);
        QFETCH(int, key);
        openWorkOrder();
        frmInvoiceHeader &w = main();
        // Maps the row's entry name to its menu item. at() throws on a name missing from this map.
        const std::map<QString, platform::MenuItem *> entries{
            {"mnuFileRetrieveInvoice", &w.mnuFileRetrieveInvoice},
            {"mnuFileOpenInvoices", &w.mnuFileOpenInvoices},
            {"mnuFileInvoiceRegister", &w.mnuFileInvoiceRegister},
            {"mnuFileClearForm", &w.mnuFileClearForm},
            {"mnuFileNewWorkOrder", &w.mnuFileNewWorkOrder},
            {"mnuFileCloseInvoice", &w.mnuFileCloseInvoice},
            {"mnuFileApplyPayment", &w.mnuFileApplyPayment}};
        platform::MenuItem *item = entries.at(entry);
        QCOMPARE(item->key(), QKeySequence(key));
        // Unsaved labour text lets the check below see whether the key's guard saved it.
        w.txtLabor.setText("Typed and not saved");

        ScriptedMessageBox boxes;
        // F7 asks for confirmation before closing, and the first box is answered No. allShown is
        // not checked for F7.
        if (key == Qt::Key_F7)
            boxes.expect("", Answer::No); // the close's first confirmation, answered No
        activate(w);
        // The key goes to the focused widget, so the window's own shortcut handling must route it
        // to the entry.
        QTest::keyClick(focused(), Qt::Key(key)); // the key itself, as the user presses it
        if (key != Qt::Key_F7)
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));

        // Every key but F5 saves the typed labour first. F5 keeps the text from openWorkOrder.
        const bool guarded = key != Qt::Key_F5;
        QCOMPARE(stored("2001", "InvoiceLaborDescription"),
                 guarded ? QString("Typed and not saved")
                         : QString("Oil change\r\nChecked brakes"));
        // F7 has no case here, so for it only the labour save is checked.
        switch (key) {
        case Qt::Key_F2:
            QVERIFY(platform::form<DiaInvoiceSearch>().isVisible());
            break;
        case Qt::Key_F3:
        case Qt::Key_F4:
            QVERIFY(platform::form<frmInvoiceRegister>().isVisible());
            // F3 opens the register on open orders and F4 on closed invoices.
            QCOMPARE(platform::form<frmInvoiceRegister>().txtInvoiceStatus.text(),
                     key == Qt::Key_F3 ? "ORDER" : "CLOSED");
            break;
        case Qt::Key_F5:
            QCOMPARE(w.txtInvoiceRecordNumber.text(), "");
            break;
        case Qt::Key_F6:
            // F6 shows a new document of type ORDER in place of 2001.
            QVERIFY(w.txtInvoiceRecordNumber.text() != "2001");
            QCOMPARE(w.lblInvoiceType.caption(), "ORDER");
            break;
        case Qt::Key_F8:
            QVERIFY(platform::form<frmPayments>().isVisible());
            break;
        }
    }

    // The bar entries run the same operations as their File entries. Clear leaves no document, so
    // Close is off, and Retrieve opens the search dialog.
    void barEntriesCallTheirFileEntries()
    {
        openWorkOrder();
        frmInvoiceHeader &w = main();
        ScriptedMessageBox none;
        w.mnuFileClear.click(); // [F5 Clear]
        QCOMPARE(w.txtInvoiceRecordNumber.text(), "");
        QVERIFY(!w.mnuFileClose.enabled()); // [F7 Close Order] with no document
        w.mnuFileRetrieve.click();
        QVERIFY(platform::form<DiaInvoiceSearch>().isVisible());
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
    }

    // No document is shown, so Print says so instead of printing.
    void printWithoutDocumentSaysNothingToPrint()
    {
        ScriptedMessageBox boxes;
        boxes.expect("Nothing to print.");
        main().mnuFilePrint.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
    }

    // No at the question starts nothing.
    void backupStartsSatchelryOrReports()
    {
        openWorkOrder();
        testsupport::RecordingProgramStarter starter;
        EndProgramTrap trap;
        {
            ScriptedMessageBox boxes;
            boxes.expect("Do you wish to continue?", Answer::No);
            main().mnuFileBackUp_Click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
            QVERIFY(starter.calls().isEmpty());
        }
        // A start that fails is reported, and the program keeps running.
        starter.setResult(false);
        {
            ScriptedMessageBox boxes;
            boxes.expect("Do you wish to continue?", Answer::Yes).expect("could not be started");
            main().mnuFileBackUp_Click(); // keeps running: no ProgramEnded
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        // A start that succeeds ends the program, which surfaces as ProgramEnded. The last
        // recorded call starts the program's backup file.
        starter.setResult(true);
        ScriptedMessageBox boxes;
        boxes.expect("Do you wish to continue?", Answer::Yes);
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, main().mnuFileBackUp_Click());
        QCOMPARE(starter.calls().last(), "start " + platform::programFilePath("Satchelry"));
    }

    // The line is 8 × 12.50 = 100.00. Turning tax off stores 0.00 tax and a 100.00 total, and
    // shows the banner.
    void taxableSwitchSavesAndShowsBanner()
    {
        openWorkOrder();
        frmInvoiceHeader &w = main();
        {
            ScriptedMessageBox none;
            addItem("WIPER", "8"); // 100.00 taxable
            w.cmdDefaultTaxableNo_Click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        QCOMPARE(stored("2001", "InvoiceTaxAmount"), "0.00");
        QCOMPARE(stored("2001", "InvoiceTotal"), "100.00");
        QVERIFY(w.lblNonTaxableWarning.visible());
        {
            ScriptedMessageBox none;
            w.cmdDefaultTaxableYes_Click();
        }
        // Turning tax back on stores 100.00 × .065 = 6.50, hides the banner, and names the rate in
        // the heading.
        QCOMPARE(stored("2001", "InvoiceTaxAmount"), "6.50");
        QVERIFY(!w.lblNonTaxableWarning.visible());
        QCOMPARE(w.lblTaxHeader.caption(), ".065 Tax");
    }

    // The tax heading reads as the amount beside it on the grey Preview frame: white and bold,
    // whether it names the rate or not.
    void taxHeadingIsWhiteAndBold_data()
    {
        // An empty rate gives the generic heading, and a rate is shown in front of "Tax".
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("heading");
        QTest::newRow("no rate") << ""
                                 << "Tax Amount";
        QTest::newRow("a rate") << ".065"
                                << ".065 Tax";
    }
    void taxHeadingIsWhiteAndBold()
    {
        QFETCH(QString, rate);
        QFETCH(QString, heading);
        openWorkOrder();
        frmInvoiceHeader &w = main();
        w.txtTotalTaxRate.setText(rate);
        QCOMPARE(w.lblTaxHeader.caption(), heading);
        // Both the heading and the amount stay enabled, white and bold.
        for (const platform::Label *label : {&w.lblTaxHeader, &w.lblTaxAmount}) {
            const QWidget *widget = label->widget();
            QVERIFY(widget->isEnabled());
            QCOMPARE(widget->palette().color(QPalette::Active, QPalette::WindowText),
                     QColor(Qt::white));
            QVERIFY(widget->font().bold());
        }
    }

    // Saving with the update button stores the name with its apostrophes removed, and the Updated
    // flash shows.
    void updateButtonCleansShipToName()
    {
        openWorkOrder();
        frmInvoiceHeader &w = main();
        w.txtCustomerName.setText("O'Brien's Farm");
        ScriptedMessageBox none;
        w.cmdFakeUpdate_Click();
        QCOMPARE(stored("2001", "InvoiceShipToCustomerName"), "OBriens Farm");
        QVERIFY(platform::isLoaded<DiaUpdated>());
    }

    // A closed invoice with a zero balance refuses a tax rate change with a message.
    void editTaxRateOnClosedInvoiceIsRefused()
    {
        openWorkOrder("INVOICE", "CLOSED");
        ScriptedMessageBox boxes;
        boxes.expect("You cannot change the tax rate on a CLOSED invoice");
        main().cmdEditTaxRate_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
    }

    // Two snippet files, one of them empty, are listed by name in this order.
    void snippetsListInsertCreateDelete()
    {
        QVERIFY(shop->folder->writeFile("Brakes.txt", "Front pads\r\nRear shoes\r\n"));
        QVERIFY(shop->folder->writeFile("Empty.txt", ""));
        openWorkOrder();
        frmInvoiceHeader &w = main();
        w.fillSnippetList(true);
        QStringList listed;
        for (int i = 0; i < w.List1.listCount(); ++i)
            listed << w.List1.list(i);
        QCOMPARE(listed, (QStringList{"Brakes.txt", "Empty.txt"}));

        // Insert in place of the selection.
        w.txtLabor.setText("AAA BBB");
        // The selection covers "BBB", which is replaced by the whole file. The message box
        // confirms the insert.
        w.txtLabor.setSelStart(4);
        w.txtLabor.setSelLength(3);
        w.List1.setListIndex(0);
        {
            ScriptedMessageBox boxes;
            boxes.expect("Text has been inserted at the cursor position.");
            w.cmdCopyTextFile_Click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        QCOMPARE(w.txtLabor.text(), "AAA Front pads\r\nRear shoes\r\n ");

        testsupport::RecordingProgramStarter starter;
        {
            ScriptedMessageBox boxes;
            // An existing name is refused.
            boxes.expectInput("File Name", "Brakes").expect("already exists");
            w.cmdCreateNewTextFile_Click();
            // Only after its commas are taken out does the name match the existing file.
            boxes.expectInput("File Name", "Bra,kes")
                .expect("illegal filename character")
                .expect("already exists");
            w.cmdCreateNewTextFile_Click();
            // "Tires, winter" loses its comma and becomes Tires winter.txt. The file is written
            // with the default text and handed to the starter to open.
            boxes.expectInput("File Name", "Tires, winter").expect("illegal filename character");
            w.cmdCreateNewTextFile_Click();
            // A cancelled input creates nothing. The list grows to three entries.
            boxes.expectInput("File Name", std::nullopt);
            w.cmdCreateNewTextFile_Click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        QCOMPARE(shop->folder->readFile("Brakes.txt"), "Front pads\r\nRear shoes\r\n");
        QCOMPARE(shop->folder->readFile("Tires winter.txt"),
                 "Type your common re-usable comments, then click File -> Save.\r\n");
        QCOMPARE(starter.calls(),
                 QStringList{"open " + platform::programFilePath("Tires winter.txt")});
        QCOMPARE(w.List1.listCount(), 3);

        // Delete: answered No, then Yes; a file gone meanwhile is reported, not "Deleted".
        w.List1.setListIndex(2);
        QCOMPARE(w.List1.text(), "Tires winter.txt");
        {
            ScriptedMessageBox boxes;
            // No keeps the file. Yes deletes it and says so.
            boxes.expect("Are you sure you want to delete this file?", Answer::No);
            w.cmdDeleteTextFile_Click();
            boxes.expect("Are you sure you want to delete this file?", Answer::Yes)
                .expect("Text File Deleted.");
            w.cmdDeleteTextFile_Click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        QVERIFY(!platform::fileExists("Tires winter.txt"));
        w.List1.setListIndex(1);
        // The file is removed from disk behind the list. The delete then reports it could not be
        // deleted rather than Deleted, and the list is down to one entry.
        QVERIFY(QFile::remove(shop->folder->filePath("Empty.txt")));
        {
            ScriptedMessageBox boxes;
            boxes.expect("Are you sure", Answer::Yes).expect("could not be deleted");
            w.cmdDeleteTextFile_Click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        QCOMPARE(w.List1.listCount(), 1);
        // With nothing selected, delete asks for a selection.
        w.List1.setListIndex(-1);
        {
            ScriptedMessageBox boxes;
            boxes.expect("Please select a text file from the file list.");
            w.cmdDeleteTextFile_Click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
    }

    // Where no text editor can be started, creating or opening a snippet says so.
    void snippetWithoutTextEditorSaysSo_data()
    {
        // Each row starts the editor on a new snippet or on a double-clicked one. The removed row
        // deletes the file before the double-click.
        QTest::addColumn<bool>("create");
        QTest::addColumn<bool>("removedMeanwhile");
        QTest::addColumn<QString>("message");
        QTest::newRow("new snippet")
            << true << false << "No text editor could be started for the text file ''Tires.txt''.";
        QTest::newRow("double-click")
            << false << false
            << "No text editor could be started for the text file ''Brakes.txt''.";
        QTest::newRow("double-click, removed meanwhile")
            << false << true << "The text file ''Brakes.txt'' is no longer there.";
    }
    void snippetWithoutTextEditorSaysSo()
    {
        QFETCH(bool, create);
        QFETCH(bool, removedMeanwhile);
        QFETCH(QString, message);
        QVERIFY(shop->folder->writeFile("Brakes.txt", "Front pads\r\n"));
        openWorkOrder();
        frmInvoiceHeader &w = main();
        w.fillSnippetList(true);
        testsupport::RecordingProgramStarter starter;
        // The starter reports failure, so no editor opens.
        starter.setResult(false);
        ScriptedMessageBox boxes;
        if (create) {
            boxes.expectInput("File Name", "Tires").expect(message);
            w.cmdCreateNewTextFile_Click();
        } else {
            w.List1.setListIndex(0);
            if (removedMeanwhile)
                QVERIFY(QFile::remove(shop->folder->filePath("Brakes.txt")));
            boxes.expect(message);
            w.List1_DblClick();
        }
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // The last box has the same title and critical icon on every row, and the starter was
        // called exactly once.
        QCOMPARE(boxes.shown().last().title, "Text File Not Opened");
        QCOMPARE(boxes.shown().last().icon, int(platform::IconCritical));
        QCOMPARE(starter.calls().size(), 1);
        // The new snippet is kept, to be opened later.
        if (create)
            QVERIFY(platform::fileExists("Tires.txt"));
    }

    // A second document is added for the last step.
    void privateCommentsGoToTheirDocument()
    {
        openWorkOrder();
        QVERIFY(shop->addDocument("2002", "1002", "ORDER", "OPEN"));
        frmInvoiceHeader &w = main();
        ScriptedMessageBox none;
        // Opened and returned without a change: nothing stored, no flash.
        w.cmdPrivateComments_Click();
        // Returning without a change stores nothing and shows no flash.
        platform::form<frmPrivateComments>().cmdMainMenu_Click();
        QVERIFY(!platform::isLoaded<DiaUpdated>());
        QCOMPARE(stored("2001", "InvoicePrivateComments"), "");

        // Same document: stored through the save, line ends kept.
        w.cmdPrivateComments_Click();
        platform::form<frmPrivateComments>().txtPrivateComments.setText("Gate code 4411\r\nDog");
        platform::form<frmPrivateComments>().cmdMainMenu_Click();
        // The typed text is stored with its CRLF kept and copied back to the window. A comment
        // that is present turns the button yellow.
        QCOMPARE(stored("2001", "InvoicePrivateComments"), "Gate code 4411\r\nDog");
        QCOMPARE(w.txtPrivateComments.text(), "Gate code 4411\r\nDog");
        QCOMPARE(w.cmdPrivateComments.backColour(), colours::Yellow);

        // Another document shown meanwhile: the comment still goes to 2001.
        w.cmdPrivateComments_Click();
        // 2002 is shown while the comments are open. The text still goes to 2001, and 2002 stays
        // on screen.
        shop->show("2002");
        platform::form<frmPrivateComments>().txtPrivateComments.setText("gate code 4411");
        platform::form<frmPrivateComments>().cmdMainMenu_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(stored("2001", "InvoicePrivateComments"), "gate code 4411");
        QCOMPARE(stored("2002", "InvoicePrivateComments"), "");
        QCOMPARE(w.txtInvoiceRecordNumber.text(), "2002");
    }

    // Ticking Duplicate shows its note once, and unticking shows nothing.
    void duplicateNoticeOnTickOnly()
    {
        openWorkOrder();
        frmInvoiceHeader &w = main();
        ScriptedMessageBox boxes;
        boxes.expect("NOTE:  When ''Duplicate'' is checked");
        w.chkDuplicateInvoice.setValue(1);
        w.chkDuplicateInvoice.setValue(0);
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
    }

    // The window worked from the keyboard alone: Enter adds the typed item, Tab walks the
    // entry row, the arrow keys pick a line, and after a change or removal the focus is back
    // in the item number (hiding the panels had taken it away, leaving it on "Duplicate").
    void keyboardAlone()
    {
        // Switching to the second tab and back puts the focus in the item number.
        openWorkOrder();
        frmInvoiceHeader &w = main();
        activate(w);
        w.SSTab1.setTab(1);
        w.SSTab1.setTab(0);
        QVERIFY(w.txtPartNumber.hasFocus());
        {
            ScriptedMessageBox none;
            // Return adds WIPER and leaves the number selected. OIL typed over it and Enter adds a
            // second line, for 12.50 + 9.50 = 22.00.
            QTest::keyClicks(focused(), "WIPER");
            QTest::keyClick(focused(), Qt::Key_Return);
            QTest::keyClicks(focused(), "OIL"); // typed over the selected number
            QTest::keyClick(focused(), Qt::Key_Enter);
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        QCOMPARE(lineCount("2001"), 2);
        QCOMPARE(stored("2001", "InvoiceTotalParts"), "22.00");
        QVERIFY(w.txtPartNumber.hasFocus());

        // The order Tab must follow through the entry row, starting from the item number.
        const platform::Control *row[] = {&w.txtDescription,  &w.txtQty,
                                          &w.txtCost,         &w.txtSellRate,
                                          &w.cmdTaxableYesNo, &w.cmdAddPartToInvoice};
        for (const platform::Control *next : row) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            QVERIFY(next->hasFocus());
        }

        // Newest line first: Down then Up lands on OIL and copies it into the entry row.
        w.DataGridPartsOnInvoice.setFocus();
        // Lines are listed newest first, so Down then Up lands on OIL.
        QTest::keyClick(focused(), Qt::Key_Down);
        QTest::keyClick(focused(), Qt::Key_Up);
        QCOMPARE(w.txtPartNumber.text(), "OIL");
        QCOMPARE(w.defaultButton(), &w.cmdAddPartToInvoice);
        w.txtQty.setFocus();
        // The total 12.50 + 3 × 9.50 = 41.00 shows that the typed 3 replaced the line's quantity.
        // Space on the focused Update button runs it.
        QTest::keyClicks(focused(), "3");
        w.cmdUpdate.setFocus();
        {
            ScriptedMessageBox none;
            QTest::keyClick(focused(), Qt::Key_Space);
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        QCOMPARE(stored("2001", "InvoiceTotalParts"), "41.00");
        QVERIFY(w.txtPartNumber.hasFocus());

        w.DataGridPartsOnInvoice.setFocus();
        QTest::keyClick(focused(), Qt::Key_Down);
        QTest::keyClick(focused(), Qt::Key_Up);
        w.CmdDeletePart.setFocus();
        {
            ScriptedMessageBox boxes;
            boxes.expect("Are you sure you want to remove Item # OIL", Answer::Yes);
            // Return on the focused Remove button asks, and Yes leaves one line.
            QTest::keyClick(focused(), Qt::Key_Return);
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        QCOMPARE(lineCount("2001"), 1);
        QVERIFY(w.txtPartNumber.hasFocus());

        // In the comments Enter breaks the line; it adds no item.
        w.SSTab1.setTab(1);
        // The second tab focuses the labour text. Ctrl+End then Return adds a CRLF there and adds
        // no item.
        QVERIFY(w.txtLabor.hasFocus());
        QTest::keyClick(focused(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(w.txtLabor.text(), "Oil change\r\nChecked brakes\r\n");
        QCOMPARE(lineCount("2001"), 1);
    }

    // Unsaved labour is stored while the window unloads. The end of the program surfaces as
    // ProgramEnded.
    void unloadSavesAndEnds()
    {
        openWorkOrder();
        main().txtLabor.setText("Saved on the way out");
        EndProgramTrap trap;
        ScriptedMessageBox none;
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, main().unload());
        QCOMPARE(stored("2001", "InvoiceLaborDescription"), "Saved on the way out");
    }
};

// QTEST_MAIN creates the application object and runs each private slot in turn, with init before
// and cleanup after each one.
QTEST_MAIN(tst_window)
#include "tst_window.moc"
