/*
 * Drives the work-order window through a document's life and checks both what the window shows and
 * what the DocumentBusiness database stores: creating work orders and estimates, converting an
 * estimate, closing with or without printing and a duplicate, and re-opening. init gives each test
 * a fresh business and a clock fixed at one morning, and cleanup destroys every form before
 * releasing both. Most tests first build work order 1001 with addWorkOrder and load it through
 * show, as a user would. Message boxes are scripted: each expect gives text a box must show and
 * the answer it gets, and allShown checks afterwards that the script was met.
 */
#include "documents/DiaInvoiceSearch.h"
#include "tests/documents/documentbusiness.h"
#include "tests/support/fixedclock.h"
#include "tests/support/formfixtures.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/scriptedprinterdialog.h"

#include <QTest>

using platform::Answer;
using platform::form;

// A document's life in the work-order window: new work order, new estimate and conversion,
// closing (with and without the duplicate) and re-opening.
class tst_lifecycle : public QObject
{
    Q_OBJECT

    std::unique_ptr<DocumentBusiness> shop;
    // Held for the whole test so that every date the window writes comes from this fixed time.
    // Stored open and close dates are compared against its day.
    std::unique_ptr<testsupport::FixedClock> clock;

    // Loads a document the way a user does, through the search form. The ScriptedMessageBox with
    // no expectations means the search must show no box, and the invoice-number label must then
    // show the number asked for.
    void show(const QString &number)
    {
        ScriptedMessageBox none;
        DiaInvoiceSearch &search = form<DiaInvoiceSearch>();
        search.txtInvoiceSearch.setText(number);
        search.OKButton_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shop->main().lblInvoiceNumber.caption(), number);
    }
    // Reads one column of CustomSetupTable, where the number counters are kept. The column name is
    // joined into the SQL text exactly as given.
    QString setupStored(const QString &column)
    {
        return shop->query("Select " + column + " from CustomSetupTable");
    }
    // A work order with one line and a customer, ready to close.
    void addWorkOrder(const QList<QPair<QString, QVariant>> &extra = {})
    {
        // Record 2001 is number 1001, an open ORDER taxed at .07 (.01 local plus .06 state) with
        // location code 77. Its single taxable line sells for 100.00, so closing it gives 100.00 +
        // 7.00 tax = 107.00.
        QList<QPair<QString, QVariant>> columns{{"InvoiceBillToCustomerNumber", "4001"},
                                                {"InvoiceBillToCustomerName", "Acme"},
                                                {"InvoiceShipToCustomerName", "Acme Yard"},
                                                {"InvoiceCustomerPONumber", "PO-7"},
                                                {"InvoiceEquipmentRecordNumber", "3001"},
                                                {"InvoiceEquipmentMake", "2019 Hauler"},
                                                {"InvoiceLaborDescription", "Monthly service"},
                                                {"InvoicePrivateComments", "Gate code 42"},
                                                {"InvoiceTaxableYesNo", "Yes"},
                                                {"InvoiceTaxRate", ".07"},
                                                {"InvoiceTaxState", "PA"},
                                                {"CustomerTaxLocationCode", "77"},
                                                {"InvoiceLocalTaxRate", ".01"},
                                                {"InvoiceStateTaxRate", ".06"},
                                                {"InvoiceOpenDate", "2026-03-01"}};
        // Extra columns are added after the defaults; reopen uses this to set a paid date.
        columns << extra;
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN", columns));
        QVERIFY(shop->addLine("8001", "2001", 1, "60.00", "100.00", "T"));
    }

private slots:
    // The counters start with 1001 and 2001 as last used, so the next new document is expected to
    // get number 1002 and record 2002.
    void init()
    {
        clock =
            std::make_unique<testsupport::FixedClock>(QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
        shop = std::make_unique<DocumentBusiness>();
        QVERIFY(shop->open("1001", "2001"));
    }
    void cleanup()
    {
        // Every form is destroyed before the business and the clock are released, the reverse of
        // init's order, so the next test starts with no form left over.
        platform::destroyAllForms();
        shop.reset();
        clock.reset();
    }

    // ---- new work order ----

    // F6 always starts empty: placeholder bill-to, company default tax, the next numbers,
    // the counters advanced, the Items tab in front.
    void newWorkOrderFromF6()
    {
        addWorkOrder();
        show("1001");
        frmInvoiceHeader &w = shop->main();
        // An unsaved edit and a different tab: F6 must write the edit to 2001 and still open the
        // new work order on the Items tab.
        w.txtLabor.setText("edited, not saved");
        w.SSTab1.setTab(2);
        ScriptedMessageBox none;
        w.mnuFileNewWorkOrder_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));

        QCOMPARE(shop->stored("2001", "InvoiceLaborDescription"), "edited, not saved");
        QCOMPARE(w.lblInvoiceNumber.caption(), "1002");
        QCOMPARE(w.txtInvoiceRecordNumber.text(), "2002");
        QCOMPARE(w.txtInvoiceNumber.text(), "1002");
        QCOMPARE(w.lblInvoiceType.caption(), "ORDER");
        QCOMPARE(w.lblInvoiceStatus.caption(), "OPEN");
        QCOMPARE(w.SSTab1.tab(), 0);
        QVERIFY(w.txtPartNumber.visible());
        // The placeholder is stored with two single quotes around Bill-To, exactly as the literal
        // holds them.
        QCOMPARE(shop->stored("2002", "InvoiceBillToCustomerName"),
                 "Select a ''Bill-To'' Customer");
        QCOMPARE(shop->stored("2002", "InvoiceBillToCustomerNumber"), "");
        QCOMPARE(shop->stored("2002", "InvoiceOpenDate"), "2026-03-14");
        QCOMPARE(shop->stored("2002", "InvoiceCloseDate"), "<null>");
        // None of Acme's .07, PA or 77 carries over; the new row takes the company defaults .065,
        // OH and 4410.
        QCOMPARE(shop->stored("2002", "InvoiceTaxRate"), ".065");
        QCOMPARE(shop->stored("2002", "InvoiceTaxState"), "OH");
        QCOMPARE(shop->stored("2002", "CustomerTaxLocationCode"), "4410");
        QCOMPARE(shop->stored("2002", "InvoiceLaborDescription"), "");
        QCOMPARE(shop->stored("2002", "InvoiceEquipmentMake"), "");
        QCOMPARE(shop->stored("2002", "InvoiceBalance"), "0.00");
        QCOMPARE(shop->stored("2002", "InvoiceGPPercent"), "0 %");
        // Not set at creation; the first save writes it.
        QCOMPARE(shop->stored("2002", "InvoiceBillToCustomerRecordNumber"), "<null>");
        // Both counter pairs move up by one: number 1002 and record 2002 become the last used, and
        // 1003 and 2003 the next.
        QCOMPARE(setupStored("LastInvoiceNumber"), "1002");
        QCOMPARE(setupStored("NextInvoiceNumber"), "1003");
        QCOMPARE(setupStored("LastInvoiceRec"), "2002");
        QCOMPARE(setupStored("NextInvoiceRec"), "2003");
    }

    // The button on an emptied window to which a customer was applied keeps that customer,
    // its tax data when all four tax fields are filled, and its private comments.
    void newWorkOrderKeepsAppliedCustomer_data()
    {
        QTest::addColumn<QString>("locationCode");
        QTest::addColumn<QString>("storedRate");
        QTest::addColumn<QString>("storedState");
        // With all four tax fields set, the customer's .07 is stored and the state is stored
        // empty.
        QTest::newRow("all four tax fields") << "77"
                                             << ".07"
                                             << "";
        // Without a location code, the rate and state fall back to the company's .065 and OH, even
        // though the other rates are filled.
        QTest::newRow("location code missing: company default") << ""
                                                                << ".065"
                                                                << "OH";
    }
    void newWorkOrderKeepsAppliedCustomer()
    {
        QFETCH(QString, locationCode);
        QFETCH(QString, storedRate);
        QFETCH(QString, storedState);
        // No document is loaded; the customer is put straight into the window's fields, and the
        // Add button then creates record 2002.
        frmInvoiceHeader &w = shop->main();
        w.lblCustomerRecordNumber.setCaption("4001");
        w.lblCustomerAccountNumber.setCaption("4001");
        w.lblCustomerName.setCaption("Acme");
        w.lblCustomerPhoneNumber.setCaption("Ph # 555-0100");
        w.txtCustomerName.setText("Acme Yard");
        w.txtCustomerPurchaseOrder.setText("PO-9");
        w.txtCustomerDefaultTaxableYesNo.setText("Yes");
        w.lblTaxLocationCode.setCaption(locationCode);
        w.txtLocalTaxRate.setText(".01");
        w.txtStateTaxRate.setText(".06");
        w.txtTotalTaxRate.setText(".07");
        w.txtPrivateComments.setText("Gate code 42");
        ScriptedMessageBox none;
        w.cmdAdd_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shop->stored("2002", "InvoiceBillToCustomerName"), "Acme");
        QCOMPARE(shop->stored("2002", "InvoiceBillToCustomerNumber"), "4001");
        QCOMPARE(shop->stored("2002", "InvoiceBillToCustomerPhoneNumber"), "Ph # 555-0100");
        QCOMPARE(shop->stored("2002", "InvoiceShipToCustomerName"), "Acme Yard");
        QCOMPARE(shop->stored("2002", "InvoiceCustomerPONumber"), "PO-9");
        QCOMPARE(shop->stored("2002", "InvoiceTaxableYesNo"), "Yes");
        QCOMPARE(shop->stored("2002", "InvoiceTaxRate"), storedRate);
        QCOMPARE(shop->stored("2002", "InvoiceTaxState"), storedState);
        QCOMPARE(shop->stored("2002", "InvoicePrivateComments"), "Gate code 42");
        QCOMPARE(w.lblCustomerName.caption(), "Acme");
    }

    // A row that cannot be stored: said so, no half-numbered document shown, no number used.
    void failedCreationUsesNoNumber_data()
    {
        QTest::addColumn<bool>("estimate");
        QTest::addColumn<bool>("noKey");
        // The database refuses the row.
        QTest::newRow("work order, refused") << false << false;
        QTest::newRow("estimate, refused") << true << false;
        // No key at all (neither the counter nor the setup window's box holds a number): a
        // row nobody could ever load again.
        QTest::newRow("work order, no key") << false << true;
        QTest::newRow("estimate, no key") << true << true;
    }
    void failedCreationUsesNoNumber()
    {
        QFETCH(bool, estimate);
        QFETCH(bool, noKey);
        addWorkOrder();
        frmInvoiceHeader &w = shop->main();
        // No key: the counter is cleared and the setup form's box emptied, so neither can supply a
        // record number. Otherwise an SQLite trigger aborts every insert into InvoiceTable.
        if (noKey) {
            QVERIFY(shop->execute("Update CustomSetupTable set NextInvoiceRec = NULL"));
            platform::form<frmCustomSetup>().txtNextInvoiceRec.setText("");
        } else
            QVERIFY(shop->execute("Create trigger RefuseDocuments before insert on InvoiceTable "
                                  "begin select raise(abort, 'the table is locked'); end"));
        ScriptedMessageBox boxes;
        // The estimate path asks first and needs Yes to reach the insert; the work-order path asks
        // nothing.
        if (estimate) {
            boxes.expect("Are you sure you want to create a new Estimate?", Answer::Yes);
            boxes.expect("The new Estimate could not be created");
            w.mnuFileOpenEstimate_Click();
        } else {
            boxes.expect("The new Work Order could not be created");
            w.cmdAdd_Click();
        }
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // The failure box is the last one shown and carries the Database Error title.
        QCOMPARE(boxes.shown().last().title, "Database Error");
        // The window shows no number, the table still holds only the one work order, and neither
        // counter has moved. In the no-key rows NextInvoiceRec stays NULL.
        QCOMPARE(w.txtInvoiceRecordNumber.text(), "");
        QCOMPARE(w.lblInvoiceNumber.caption(), "");
        QCOMPARE(shop->documentCount(), 1);
        QCOMPARE(setupStored("LastInvoiceNumber"), "1001");
        QCOMPARE(setupStored("NextInvoiceNumber"), "1002");
        QCOMPARE(setupStored("NextInvoiceRec"), noKey ? "<null>" : "2002");
    }

    // ---- estimates ----

    void newEstimate_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void newEstimate()
    {
        QFETCH(bool, accept);
        addWorkOrder();
        show("1001");
        frmInvoiceHeader &w = shop->main();
        w.txtLabor.setText("edited");
        ScriptedMessageBox boxes;
        boxes.expect("Are you sure you want to create a new Estimate?",
                     accept ? Answer::Yes : Answer::No);
        // The success box follows only when the question is answered Yes.
        if (accept)
            boxes.expect("A new Estimate has been created");
        w.mnuFileOpenEstimate_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // The guard ran before the question.
        QCOMPARE(shop->stored("2001", "InvoiceLaborDescription"), "edited");
        // Declined: the window stays on 1001 and no row is added.
        if (!accept) {
            QCOMPARE(w.lblInvoiceNumber.caption(), "1001");
            QCOMPARE(shop->documentCount(), 1);
            return;
        }
        // Accepted: record 2002 holds estimate 1002 with the placeholder bill-to and the company
        // default rate, and the next number moves on to 1003.
        QCOMPARE(w.lblInvoiceNumber.caption(), "1002");
        QCOMPARE(w.lblInvoiceType.caption(), "ESTIMATE");
        QCOMPARE(shop->stored("2002", "InvoiceType"), "ESTIMATE");
        QCOMPARE(shop->stored("2002", "InvoiceBillToCustomerName"),
                 "Select a ''Bill-To'' Customer");
        QCOMPARE(shop->stored("2002", "InvoiceTaxRate"), ".065");
        QCOMPARE(setupStored("NextInvoiceNumber"), "1003");
    }

    // New item lines copy their document number from the item part: a new estimate must have
    // it prepared, or its lines would carry the number of the document shown before.
    void newEstimatePreparesItemPart()
    {
        addWorkOrder();
        show("1001");
        frmInvoiceHeader &w = shop->main();
        QCOMPARE(w.txtInvoiceNumber.text(), "1001");
        ScriptedMessageBox boxes;
        // Only part of the question's text is given here; it is the same question newEstimate
        // expects in full.
        boxes.expect("create a new Estimate", Answer::Yes)
            .expect("A new Estimate has been created");
        w.mnuFileOpenEstimate_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // The item part's number field now holds 1002 and its list is empty, so the next line
        // added would carry 1002.
        QCOMPARE(w.txtInvoiceNumber.text(), "1002");
        QVERIFY(w.txtPartNumber.visible());
        QCOMPARE(w.AdodcPartsOnInvoice.recordCount(), 0);
    }

    void convertEstimate_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("after");
        QTest::newRow("estimate, Yes") << "ESTIMATE" << true << "ORDER";
        QTest::newRow("estimate, No") << "ESTIMATE" << false << "ESTIMATE";
        QTest::newRow("work order, Yes: nothing") << "ORDER" << true << "ORDER";
    }
    void convertEstimate()
    {
        QFETCH(QString, type);
        QFETCH(bool, accept);
        QFETCH(QString, after);
        QVERIFY(shop->addDocument("2001", "1001", type, "OPEN"));
        QVERIFY(shop->addLine("8001", "2001", 1, "5.00", "9.00", "T"));
        show("1001");
        ScriptedMessageBox boxes;
        // All three rows expect the same question and title; in the work-order row, answering Yes
        // must still leave the type ORDER.
        boxes.expect("Estimate Number 1001 will be converted into a Work Order.",
                     accept ? Answer::Yes : Answer::No);
        shop->main().mnuFileConvertEstimateToWorkOrder_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "CONVERT TO WORK ORDER");
        QCOMPARE(shop->main().lblInvoiceType.caption(), after);
        QCOMPARE(shop->stored("2001", "InvoiceType"), after);
        // Conversion keeps the record, the number 1001 and its one line.
        QCOMPARE(shop->stored("2001", "InvoiceNumber"), "1001");
        QCOMPARE(shop->main().AdodcPartsOnInvoice.recordCount(), 1);
    }

    // ---- closing ----

    void closeDeclinedPrint()
    {
        addWorkOrder();
        show("1001");
        frmInvoiceHeader &w = shop->main();
        ScriptedMessageBox boxes;
        // The final check is answered Yes. The second box announces the close and offers to print,
        // and it is answered No.
        boxes.expect("F I N A L   C H E C K", Answer::Yes)
            .expect("Work Order 1001 has been closed and converted to an invoice.", Answer::No);
        w.mnuFileCloseInvoice_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(1).title, "Print Invoice Now?");
        QCOMPARE(shop->stored("2001", "InvoiceType"), "INVOICE");
        QCOMPARE(shop->stored("2001", "InvoiceStatus"), "CLOSED");
        // The close date is the fixed clock's day.
        QCOMPARE(shop->stored("2001", "InvoiceCloseDate"), "2026-03-14");
        QCOMPARE(shop->stored("2001", "InvoiceNumber"), "1001");
        // 107.00 is the 100.00 line plus 7.00 of tax at .07.
        QCOMPARE(shop->stored("2001", "InvoiceTotal"), "107.00");
        // After a close without printing, the window is emptied and no duplicate is made.
        QCOMPARE(w.txtInvoiceRecordNumber.text(), "");
        QVERIFY(!w.chkDuplicateInvoice.value());
        QCOMPARE(shop->documentCount(), 1);
    }

    // Print offer accepted: the closed invoice is loaded back by its number, read-only, and
    // printed in the copies the printer dialog asks for.
    void closeAndPrint()
    {
        addWorkOrder();
        show("1001");
        frmInvoiceHeader &w = shop->main();
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        // The printer dialog answers two copies, so there are two jobs and each shows the number
        // and the date once.
        dialog.answerCopies(2);
        ScriptedMessageBox boxes;
        boxes.expect("F I N A L   C H E C K", Answer::Yes)
            .expect("Would you like to print invoice number 1001 now?", Answer::Yes);
        w.mnuFileCloseInvoice_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(dialog.shown(), 1);
        QCOMPARE(printer.jobCount(), 2);
        QCOMPARE(printer.printedTexts().count("Invoice # 1001"), 2);
        QCOMPARE(printer.printedTexts().count("Invoice Date 3/14/2026"), 2);
        // The invoice comes back into the window closed and read-only: fields locked, the close
        // menu disabled, the duplicate box unticked and the search form hidden.
        QCOMPARE(w.txtInvoiceRecordNumber.text(), "2001");
        QCOMPARE(w.lblInvoiceNumber.caption(), "1001");
        QCOMPARE(w.lblInvoiceType.caption(), "INVOICE");
        QCOMPARE(w.lblInvoiceStatus.caption(), "CLOSED");
        QCOMPARE(w.lblInvoiceClosedDate.caption(), "3/14/2026");
        QVERIFY(w.lblClosedInvoice.visible());
        QVERIFY(w.txtLabor.locked());
        QVERIFY(!w.mnuFileCloseInvoice.enabled());
        QVERIFY(!w.chkDuplicateInvoice.value());
        QVERIFY(!form<DiaInvoiceSearch>().isVisible());
        QCOMPARE(shop->stored("2001", "InvoiceStatus"), "CLOSED");
    }

    // The questions before the close; No leaves the work order as it was.
    void closeQuestions_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("question");
        // With all lines deleted, the first question is about closing with no sales.
        QTest::newRow("no lines") << "delete lines"
                                  << "CLOSE WORK ORDER WITH NO SALES?";
        QTest::newRow("negative gross profit") << "loss"
                                               << "CLOSE WORK ORDER WITH NEGATIVE "
                                                  "GROSS PROFIT?";
        QTest::newRow("final check") << ""
                                     << "CLOSE WORK ORDER WITH THESE DETAILS?";
    }
    void closeQuestions()
    {
        QFETCH(QString, setup);
        QFETCH(QString, question);
        addWorkOrder();
        if (setup == "delete lines")
            QVERIFY(shop->execute("Delete from PartsOnInvoiceTable"));
        // A cost of 150.00 against the 100.00 sale makes the gross profit -50.00, which brings up
        // the negative-profit question first.
        if (setup == "loss")
            QVERIFY(
                shop->execute("Update PartsOnInvoiceTable set PartsOnInvoicePartCost = '150.00'"));
        show("1001");
        ScriptedMessageBox boxes;
        // The first box is expected with empty text and answered No; the row's question is then
        // checked against its title, and No must stop the close.
        boxes.expect("", Answer::No);
        shop->main().mnuFileCloseInvoice_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, question);
        QCOMPARE(shop->stored("2001", "InvoiceStatus"), "OPEN");
        QCOMPARE(shop->main().lblInvoiceStatus.caption(), "OPEN");
    }

    void closeRefusesEstimate()
    {
        QVERIFY(shop->addDocument("2001", "1001", "ESTIMATE", "OPEN"));
        show("1001");
        // The edit lets the test show that the refusal comes before any save.
        shop->main().txtLabor.setText("edited");
        ScriptedMessageBox boxes;
        boxes.expect("You cannot close an Estimate.");
        shop->main().mnuFileCloseInvoice_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "CANNOT CLOSE ESTIMATES");
        QCOMPARE(shop->stored("2001", "InvoiceLaborDescription"), ""); // as the load saved it
    }

    // The save of the close fails: the error, no "has been closed", the work order stays.
    void closingAfterFailedSaveKeepsDocument()
    {
        addWorkOrder();
        show("1001");
        // Updates are refused only after the load, so showing the document still works and it is
        // the close's save that fails.
        QVERIFY(shop->refuseUpdates());
        frmInvoiceHeader &w = shop->main();
        ScriptedMessageBox boxes;
        // The second box is the save error; no "has been closed" box is scripted.
        boxes.expect("F I N A L   C H E C K", Answer::Yes).expect("could not be saved");
        w.mnuFileCloseInvoice_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // The window still holds record 2001 as an open ORDER with no close date, matching the
        // table.
        QCOMPARE(w.txtInvoiceRecordNumber.text(), "2001");
        QCOMPARE(w.lblInvoiceType.caption(), "ORDER");
        QCOMPARE(w.lblInvoiceStatus.caption(), "OPEN");
        QCOMPARE(w.lblInvoiceClosedDate.caption(), "");
        QCOMPARE(shop->stored("2001", "InvoiceStatus"), "OPEN");
    }

    // "Duplicate": the invoice is closed and a new work order carries its header, no lines.
    void closeWithDuplicate()
    {
        addWorkOrder();
        show("1001");
        frmInvoiceHeader &w = shop->main();
        {
            ScriptedMessageBox explanation;
            explanation.expect("");
            w.chkDuplicateInvoice.setValue(1);
        }
        ScriptedMessageBox boxes;
        // Four boxes in order: final check Yes, duplicate Yes, a notice, then the print offer for
        // the new 1002, answered No.
        boxes.expect("F I N A L   C H E C K", Answer::Yes)
            .expect("a new invoice will be created with a duplicate header", Answer::Yes)
            .expect("A New 'DUPLICATE' Work Order will be created now.")
            .expect("Would you like to print the new Work Order 1002 now?", Answer::No);
        w.mnuFileCloseInvoice_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(3).title, "Print New Work Order 1002 Now?");
        QCOMPARE(shop->stored("2001", "InvoiceStatus"), "CLOSED");
        QCOMPARE(w.lblInvoiceNumber.caption(), "1002");
        QCOMPARE(w.lblInvoiceStatus.caption(), "OPEN");
        // Each header column listed is copied unchanged from record 2001 to record 2002.
        for (const char *column :
             {"InvoiceBillToCustomerName", "InvoiceBillToCustomerNumber",
              "InvoiceShipToCustomerName", "InvoiceCustomerPONumber", "InvoiceEquipmentMake",
              "InvoiceLaborDescription", "InvoicePrivateComments", "InvoiceTaxableYesNo",
              "InvoiceTaxRate", "InvoiceTaxState", "CustomerTaxLocationCode"})
            QCOMPARE(shop->stored("2002", column), shop->stored("2001", column));
        // The equipment record, the total and the lines are not copied, and the new work order
        // opens on the clock's day.
        QCOMPARE(shop->stored("2002", "InvoiceEquipmentRecordNumber"), "");
        QCOMPARE(shop->stored("2002", "InvoiceTotal"), "0.00");
        QCOMPARE(shop->stored("2002", "InvoiceOpenDate"), "2026-03-14");
        QCOMPARE(w.AdodcPartsOnInvoice.recordCount(), 0);
    }

    void closeWithDuplicateDeclined()
    {
        addWorkOrder();
        show("1001");
        frmInvoiceHeader &w = shop->main();
        {
            ScriptedMessageBox explanation;
            explanation.expect("");
            w.chkDuplicateInvoice.setValue(1);
        }
        ScriptedMessageBox boxes;
        // Declining the duplicate falls back to the ordinary print offer for 1001.
        boxes.expect("F I N A L   C H E C K", Answer::Yes)
            .expect("a new invoice will be created with a duplicate header", Answer::No)
            .expect("Would you like to print invoice number 1001 now?", Answer::No);
        w.mnuFileCloseInvoice_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // No second document is made, yet 2001 is still closed.
        QCOMPARE(shop->documentCount(), 1);
        QCOMPARE(shop->stored("2001", "InvoiceStatus"), "CLOSED");
    }

    // ---- re-opening ----

    void reopen_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void reopen()
    {
        QFETCH(bool, accept);
        // The paid date is set at creation. The row is then made a closed invoice, and a 40.00
        // payment is recorded against number 1001.
        addWorkOrder({{"InvoiceDatePaid", "2026-03-10"}});
        QVERIFY(shop->execute("Update InvoiceTable set InvoiceType = 'INVOICE', "
                              "InvoiceStatus = 'CLOSED', InvoiceCloseDate = '2026-03-05'"));
        QVERIFY(shop->addPayment("6001", "1001", "40.00"));
        show("1001");
        frmInvoiceHeader &w = shop->main();
        ScriptedMessageBox boxes;
        boxes.expect("You are about to ''Re-Open'' invoice # 1001",
                     accept ? Answer::Yes : Answer::No);
        w.mnuFileReOpen_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "RE-OPEN INVOICE?");
        // No leaves the invoice closed in both the table and the window.
        if (!accept) {
            QCOMPARE(shop->stored("2001", "InvoiceStatus"), "CLOSED");
            QCOMPARE(w.lblInvoiceStatus.caption(), "CLOSED");
            return;
        }
        // Yes reopens it as an open ORDER with no close date but keeps the paid date; the balance
        // is 107.00 - 40.00 = 67.00.
        QCOMPARE(shop->stored("2001", "InvoiceStatus"), "OPEN");
        QCOMPARE(shop->stored("2001", "InvoiceType"), "ORDER");
        QCOMPARE(shop->stored("2001", "InvoiceCloseDate"), "<null>");
        QCOMPARE(shop->stored("2001", "InvoiceDatePaid"), "2026-03-10");
        QCOMPARE(shop->stored("2001", "InvoiceBalance"), "67.00");
        QCOMPARE(w.lblInvoiceNumber.caption(), "1001");
        QCOMPARE(w.lblInvoiceClosedDate.caption(), "");
        // The editing frames are shown again, the labor box is unlocked and the part number field
        // reads P-1.
        QVERIFY(w.Frame3.visible());
        QVERIFY(w.Frame8.visible());
        QVERIFY(!w.txtLabor.locked());
        QCOMPARE(w.txtPartNumber.text(), "P-1");
    }
};

// QTEST_MAIN creates the application object and runs every private slot, with init and cleanup
// around each one.
QTEST_MAIN(tst_lifecycle)
#include "tst_lifecycle.moc"
