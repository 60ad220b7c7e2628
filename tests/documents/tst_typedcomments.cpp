// Text typed into the shown work order is never lost to another document: every way the
// work-order window can come to show another document, and every opener of another window,
// saves the comments and the header boxes first, and when that save fails the window stays on
// its document with the typed text. With nothing typed, none of them stores anything.
#include "documents/DiaInvoiceSearch.h"
#include "documents/frmEstimates.h"
#include "items/frmParts.h"
#include "items/frmSales.h"
#include "receivables/DiaPostPayment.h"
#include "receivables/frmPaymentHistory.h"
#include "receivables/frmPayments.h"
#include "reports/frmInvoiceRegister.h"
#include "reports/frmSalesReport.h"
#include "reports/frmSalesTaxReport.h"
#include "shared/tables.h"
#include "startup/frmCustomSetup.h"
#include "tests/support/fixedclock.h"
#include "tests/support/formfixtures.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/vehicles/vehiclefixture.h"
#include "vehicles/frmEquipment.h"
#include "vehicles/vehiclerecords.h"
#include "window/frmInvoiceHeader.h"

#include <QTest>

#include <functional>
#include <map>

using platform::Answer;
using platform::form;

// Each test function, and each data row of one, gets a fresh shop from init with documents 1001 to
// 1004 under records 2001 to 2004; 2002 (number 1002, an open order with stored comments) is shown
// last, so the main window starts on it.
class tst_typedcomments : public QObject
{
    Q_OBJECT

    std::unique_ptr<VehicleShop> shop;
    // Made before the shop in init and dropped after it in cleanup, so the shop never outlives the
    // fixed time of 2026-03-14 09:00.
    std::unique_ptr<testsupport::FixedClock> clock;

    // One way to another document: what opens it (before the user types), what then shows
    // the other document, the number it shows and the boxes it brings up on the way (the
    // questions answered Yes, in order; before the save when `asksFirst`).
    struct Path
    {
        // May be empty; the tests then skip it. It runs before the row counts and the file
        // snapshot are taken, so what it makes is not counted against the way.
        std::function<void()> open;
        // Called after the text is typed, with the expected message boxes already scripted.
        std::function<void()> leave;
        // Compared with the window's invoice number caption after leaving; "new" instead expects
        // one more InvoiceTable row and the number 1005.
        QString shows; // "new": a document made on the way
        // Each text is expected in this order by ScriptedMessageBox with the given answer.
        QList<std::pair<QString, Answer>> boxes = {};
        // When the save is refused, only boxes that come before the save are still expected, since
        // later ones are never reached.
        bool asksFirst = false;
        // With nothing typed, such a way changes the file, so the header test skips its byte
        // comparison of the file.
        bool stores = false; // the way itself stores a row (an item line posted)
    };

    // The boxes of the work order's header a person types into, and what is typed there.
    struct HeaderBox
    {
        // InvoiceTable column read back through shop->document after the save.
        const char *column;
        // Pointer to member, applied to the main window as w.*header.box.
        platform::TextBox frmInvoiceHeader::*box;
        // Typed key by key, then expected both in the box and in the stored column.
        const char *typed;
    };
    // Eleven boxes, one per column, each with its own text; the list is rebuilt on each call and
    // used both to type and to check.
    static QList<HeaderBox> headerBoxes()
    {
        return {
            {"InvoiceCustomerPONumber", &frmInvoiceHeader::txtCustomerPurchaseOrder, "PO-77"},
            {"InvoiceShipToCustomerName", &frmInvoiceHeader::txtCustomerName, "Bell Farms"},
            {"InvoiceShipToCustomerAddress1", &frmInvoiceHeader::txtCustomerAddress1, "12 Mill Rd"},
            {"InvoiceShipToCustomerAddress2", &frmInvoiceHeader::txtCustomerAddress2, "Dock 3"},
            {"InvoiceShipToCustomerCity", &frmInvoiceHeader::txtCustomerCity, "Xenia"},
            {"InvoiceShipToCustomerState", &frmInvoiceHeader::txtCustomerState, "OH"},
            {"InvoiceShipToCustomerZip", &frmInvoiceHeader::txtCustomerZip, "45385"},
            {"InvoiceShipToCustomerPhoneNumber", &frmInvoiceHeader::txtCustomerPhoneNumber,
             "555-0101"},
            {"InvoiceShipToCustomerFaxNumber", &frmInvoiceHeader::txtCustomerFaxNumber, "555-0102"},
            {"InvoiceShipToCustomerContactName", &frmInvoiceHeader::txtCustomerContactName, "Dana"},
            {"InvoiceCustomerShipVia", &frmInvoiceHeader::txtShipVia, "UPS Ground"}};
    }

    // Every column of a document's row as stored.
    QStringList storedRow(const QString &record)
    {
        // Each entry is "column=value", so comparing two lists names the changed column in a
        // failure.
        QStringList row;
        for (const qm::Column &column : qm::InvoiceTable::Columns)
            row << QString(column.name) + '=' + shop->document(record, column.name);
        return row;
    }

    frmInvoiceHeader &main() { return shop->main(); }

    // Linear scan for the first row whose item data equals `data`; -1 when no row has it. The
    // report paths pass 2001, the record number of document 1001.
    static int rowWithData(const platform::ListBox &list, qint64 data)
    {
        for (int row = 0; row < list.listCount(); ++row)
            if (list.itemData(row) == data)
                return row;
        return -1;
    }
    static void moveToNumber(platform::Adodc &source, const QString &column, const QString &number)
    {
        // Moves the cursor row by row and stops on the first match, leaving the source on that
        // row.
        for (int row = 0; row < source.recordCount(); ++row) {
            source.moveTo(row);
            if (source.text(column) == number)
                return;
        }
        // QFAIL records the failure and returns from this helper only; the calling lambda carries
        // on.
        QFAIL(qPrintable("no row for " + number));
    }

    // Static so the capture-free lambdas in paths() can reach the window.
    static frmInvoiceHeader &wo() { return form<frmInvoiceHeader>(); }

    // Built anew on each call: the _data functions take the names from it and each test fetches
    // its own copy by name, so no state is shared between rows; std::map orders the rows by name.
    static std::map<QString, Path> paths()
    {
        std::map<QString, Path> all;
        // Turns a button handler of the window into a `leave` action; the button ways need no
        // `open`.
        const auto step = [](void (frmInvoiceHeader::*button)()) {
            return [button] { (platform::form<frmInvoiceHeader>().*button)(); };
        };
        // From 1002 among 1001 to 1004, first and previous both land on 1001, next on 1003 and
        // last on 1004.
        all["<<"] = {{}, step(&frmInvoiceHeader::cmdFirstInvoice_Click), "1001"};
        all["<"] = {{}, step(&frmInvoiceHeader::cmdPreviousInvoice_Click), "1001"};
        all[">"] = {{}, step(&frmInvoiceHeader::cmdNextInvoice_Click), "1003"};
        all[">>"] = {{}, step(&frmInvoiceHeader::cmdLastInvoice_Click), "1004"};

        // The dialog is modeless: the user looks for a number that is not there, types in the
        // window while the dialog stays open, then finds the one wanted.
        all["Retrieve Invoice, after a miss"] = {
            [] {
                // Scoped to `open`, so the miss message is checked here and not among the boxes of
                // `leave`.
                ScriptedMessageBox boxes;
                boxes.expect("Invoice Number 1999 was not found.");
                wo().mnuFileRetrieveInvoice_Click();
                DiaInvoiceSearch &search = form<DiaInvoiceSearch>();
                QTest::keyClicks(search.txtInvoiceSearch.widget(), "1999");
                search.OKButton.click();
                // The dialog must still be open after the miss, since `leave` types into the same
                // dialog; a QVERIFY failure here returns from the lambda only.
                QVERIFY(search.isVisible());
            },
            [] {
                DiaInvoiceSearch &search = form<DiaInvoiceSearch>();
                // Selecting first makes the keys replace "1999" instead of appending to it, which
                // would give "19991003".
                search.txtInvoiceSearch.selectAll();
                QTest::keyClicks(search.txtInvoiceSearch.widget(), "1003");
                QTest::keyClick(search.txtInvoiceSearch.widget(), Qt::Key_Return);
            },
            "1003"};

        all["register (F4)"] = {[] { wo().mnuFileInvoiceRegister_Click(); },
                                [] {
                                    frmInvoiceRegister &r = form<frmInvoiceRegister>();
                                    // Picks the row of 1001 before the double-click opens it.
                                    moveToNumber(r.AdodcRegister, "InvoiceNumber", "1001");
                                    r.DataGridRegister_DblClick();
                                },
                                "1001"};
        all["work in process (F3)"] = {[] { wo().mnuFileOpenInvoices_Click(); },
                                       [] {
                                           frmInvoiceRegister &r = form<frmInvoiceRegister>();
                                           // Picks 1004 and opens it with the Go button instead of
                                           // a double-click.
                                           moveToNumber(r.AdodcRegister, "InvoiceNumber", "1004");
                                           r.cmdGo_Click();
                                       },
                                       "1004"};
        all["sales report"] = {[] {
                                   wo().mnuFileSales_Click();
                                   frmSalesReport &s = form<frmSalesReport>();
                                   // The from date is set to March 1, ahead of the dates init
                                   // stores for 1001, before Go fills the list.
                                   s.DTPickerFromDate.setValue(QDate(2026, 3, 1));
                                   s.cmdGo_Click();
                               },
                               [] {
                                   frmSalesReport &s = form<frmSalesReport>();
                                   // The list's row for record 2001 is selected and
                                   // double-clicked, so 1001 is expected.
                                   s.LstSales.setListIndex(rowWithData(s.LstSales, 2001));
                                   s.LstSales_DblClick();
                               },
                               "1001"};
        all["sales-tax report"] = {[] {
                                       wo().mnuFileSalesTaxReport_Click();
                                       frmSalesTaxReport &t = form<frmSalesTaxReport>();
                                       // Same range as the sales report, set before Go.
                                       t.DTPickerFromDate.setValue(QDate(2026, 3, 1));
                                       t.cmdGo_Click();
                                   },
                                   [] {
                                       frmSalesTaxReport &t = form<frmSalesTaxReport>();
                                       t.lstTaxes.setListIndex(rowWithData(t.lstTaxes, 2001));
                                       t.lstTaxes_DblClick();
                                   },
                                   "1001"};
        all["item sales list"] = {[] {
                                      // Opened directly rather than from the work order: the
                                      // search for OIL finds the one line init posts, on 1001
                                      // (record 8001).
                                      frmSales &s = form<frmSales>();
                                      s.txtPartNumberToSearch.setText("OIL");
                                      s.cmdGetPartNumberSales_Click();
                                      // Shown only after the list is filled.
                                      s.showModeless();
                                  },
                                  [] {
                                      frmSales &s = form<frmSales>();
                                      // Selects the line by the document number it is on.
                                      moveToNumber(s.AdodcPartsOnInvoice,
                                                   "PartsOnInvoiceInvoiceNumber", "1001");
                                      s.DataGridPartsOnInvoice_DblClick();
                                  },
                                  "1001"};
        all["payment history"] = {[] { wo().cmdPaymentHistory_Click(); },
                                  [] {
                                      frmPaymentHistory &h = form<frmPaymentHistory>();
                                      // The first row is the only payment init inserts, the one on
                                      // 1001.
                                      h.AdodcPaymentHistory.moveTo(0);
                                      h.DataGrid1_DblClick();
                                  },
                                  "1001"};
        all["estimates list"] = {[] { wo().mnuFileEstimates_Click(); },
                                 [] {
                                     frmEstimates &e = form<frmEstimates>();
                                     // Row 0 is the only ESTIMATE document, 1003.
                                     e.lstEstimates.setListIndex(0);
                                     e.lstEstimates_DblClick();
                                 },
                                 "1003"};
        all["receivables, double-click"] = {[] { wo().mnuFileApplyPayment_Click(); },
                                            [] {
                                                frmPayments &p = form<frmPayments>();
                                                p.AdodcInvoice.moveTo(0);
                                                // A single click precedes the double-click, as with
                                                // a real double-click, so the row is selected first.
                                                p.DataGridInvoice_Click();
                                                p.DataGridInvoice_DblClick();
                                            },
                                            "1001"};
        all["receivables, make a payment"] = {[] { wo().mnuFileApplyPayment_Click(); },
                                              [] {
                                                  frmPayments &p = form<frmPayments>();
                                                  p.AdodcInvoice.moveTo(0);
                                                  p.DataGridInvoice_Click();
                                                  // Opens the payment dialog modally; the tests'
                                                  // ModalShowRecorder presses its main-menu button,
                                                  // and 1001 is then expected.
                                                  p.cmdMakePayment_Click();
                                              },
                                              "1001"};
        // The return button reloads the document shown, which would read the stored text.
        all["receivables, return"] = {[] { wo().mnuFileApplyPayment_Click(); },
                                      [] { form<frmPayments>().cmdMainMenu_Click(); }, "1002"};
        // Opens the item search from the work order, searches OIL and picks 1004 as the order to
        // post to.
        const auto catalogue = [] {
            wo().cmdSearchForParts_Click();
            frmParts &p = form<frmParts>();
            p.txtSearchPartNumber.setText("OIL");
            for (int i = 0; i < p.cboWorkOrderToPostTo.listCount(); ++i)
                if (p.cboWorkOrderToPostTo.list(i).startsWith("1004 "))
                    p.cboWorkOrderToPostTo.setListIndex(i);
            // A QCOMPARE failure only leaves the lambda; the test checks currentTestFailed after
            // `open`.
            QCOMPARE(p.lblInvoiceNumberToPost.caption(), "1004");
        };
        all["item catalogue, return"] = {catalogue, [] { form<frmParts>().cmdMainMenu_Click(); },
                                         "1004"};
        // The confirmation comes before the save, so it is still expected when the save is
        // refused, and the posted line must then not be added.
        Path post{catalogue, [] { form<frmParts>().cmdPostToWorkOrder_Click(); }, "1004"};
        post.boxes = {{"Are you sure you want to post 1 Each OIL", Answer::Yes}};
        post.asksFirst = true;
        post.stores = true;
        all["item catalogue, posting"] = post;

        // The openers of the windows a document is opened from: the document stays shown.
        all["opening the register (F4)"] = {
            {}, [] { wo().mnuFileInvoiceRegister_Click(); }, "1002"};
        all["opening work in process (F3)"] = {
            {}, [] { wo().mnuFileOpenInvoices_Click(); }, "1002"};
        all["opening the receivables (F8)"] = {
            {}, [] { wo().mnuFileApplyPayment_Click(); }, "1002"};
        all["opening the payment history"] = {{}, [] { wo().cmdPaymentHistory_Click(); }, "1002"};
        all["opening the PM due list"] = {{}, [] { wo().mnuFileFindPms_Click(); }, "1002"};
        all["opening the item catalogue"] = {{}, [] { wo().mnuFileParts_Click(); }, "1002"};

        // Makes a document on the way, which gets the next number, 1005.
        all["new work order (F6)"] = {{}, [] { wo().mnuFileNewWorkOrder_Click(); }, "new"};
        Path estimate{{}, [] { wo().mnuFileOpenEstimate_Click(); }, "new"};
        // A Yes to the question, then an Ok to the notice that follows.
        estimate.boxes = {{"Are you sure you want to create a new Estimate?", Answer::Yes},
                          {"A new Estimate has been created", Answer::Ok}};
        all["new estimate"] = estimate;
        all["PM work order"] = {
            [] {
                frmEquipment &v = form<frmEquipment>();
                std::optional<qm::VehicleRecord> vehicle;
                // Reads vehicle 3001 through the connection held by the setup form; on a failed
                // QCOMPARE the lambda returns before *vehicle is used empty.
                QCOMPARE(qm::readVehicle(platform::form<frmCustomSetup>().txtMyConnection.text(),
                                         "3001", &vehicle),
                         qm::VehicleRead::Found);
                v.showVehicle(*vehicle);
                // Shows the vehicle and enables the form for it, so its PM work order button can
                // be pressed in `leave`.
                v.enableForVehicle();
            },
            [] { form<frmEquipment>().cmdOpenPMWorkOrder_Click(); }, "new"};
        return all;
    }

private slots:
    void init()
    {
        clock =
            std::make_unique<testsupport::FixedClock>(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        shop = std::make_unique<VehicleShop>();
        QVERIFY(shop->open());
        QVERIFY(shop->addCustomer("4001", "Acme"));
        const QList<QPair<QString, QVariant>> acme{{"InvoiceBillToCustomerNumber", "4001"},
                                                   {"InvoiceBillToCustomerName", "Acme"},
                                                   {"InvoiceOpenDate", "2026-03-02"}};
        // Closed invoice 1001: 10.00 in taxable parts plus 0.65 tax gives 10.65, and the 1.00
        // payment inserted below leaves the stored balance of 9.65.
        QVERIFY(shop->addDocument(
            "2001", "1001", "INVOICE", "CLOSED",
            acme + QList<QPair<QString, QVariant>>{{"InvoiceCloseDate", "2026-03-03"},
                                                   {"InvoiceTaxableYesNo", "Yes"},
                                                   {"CustomerTaxLocationCode", "4410"},
                                                   {"InvoiceTaxableItems", "10.00"},
                                                   {"InvoiceTotalParts", "10.00"},
                                                   {"InvoiceTaxAmount", "0.65"},
                                                   {"InvoiceTotal", "10.65"},
                                                   {"InvoiceBalance", "9.65"}}));
        // The typed comments are appended to "Stored text", so a save writes "Stored text, brakes
        // bled".
        QVERIFY(shop->addDocument(
            "2002", "1002", "ORDER", "OPEN",
            acme + QList<QPair<QString, QVariant>>{{"InvoiceLaborDescription", "Stored text"}}));
        QVERIFY(shop->addDocument("2003", "1003", "ESTIMATE", "OPEN", acme));
        QVERIFY(shop->addDocument("2004", "1004", "ORDER", "OPEN", acme));
        // The one item line, OIL on 1001, found by the item sales list.
        QVERIFY(shop->insert("PartsOnInvoiceTable", {{"PartsOnInvoiceRecordNumber", "8001"},
                                                     {"PartsOnInvoiceInvoiceRecordNumber", "2001"},
                                                     {"PartsOnInvoiceInvoiceNumber", "1001"},
                                                     {"PartsOnInvoicePartNumber", "OIL"},
                                                     {"PartsOnInvoiceQty", 1},
                                                     {"PartsOnInvoicePartCost", "4.00"},
                                                     {"PartsOnInvoiceTotalSellPrice", "10.00"},
                                                     {"PartsOnInvoiceTaxableYesNo", "T"}}));
        QVERIFY(shop->addCatalogueItem("7001", "OIL", "Engine oil", "4.00", "10.00"));
        QVERIFY(shop->insert("CustomerInvoicePaymentTable",
                             {{"CustomerInvoicePaymentRecordNumber", "6001"},
                              {"CustomerRecordNumber", "4001"},
                              {"InvoiceNumberToPay", "1001"},
                              {"InvoiceRecordToPay", "2001"},
                              {"PaymentAmount", "1.00"},
                              {"PaymentDate", "2026-03-04"}}));
        QVERIFY(shop->addVehicle("3001", "2019 Hauler", "4001", "Acme"));
        // Puts the next record numbers past the rows inserted by hand (8001, 7001, 6001), so rows
        // the program makes get fresh numbers; rereadCounters then loads them.
        QVERIFY(shop->execute("Update CustomSetupTable set NextPartsOnInvoiceRec = 8002, "
                              "NextPartsRec = 7002, NextPaymentsRec = 6002"));
        shop->rereadCounters();
        // With nothing expected, a box shown while the documents are shown is reported through
        // problems().
        ScriptedMessageBox none;
        // Each shown once, as a shop's documents are: their rows hold what a save of them
        // stores, so showing one again writes nothing.
        for (const char *record : {"2001", "2003", "2004", "2002"})
            shop->show(record);
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
    }
    void cleanup()
    {
        // Forms go first, then the shop and then the clock, the reverse of their creation.
        platform::destroyAllForms();
        shop.reset();
        clock.reset();
    }

    // Each way runs twice: once with the save working and once with a trigger that refuses it.
    void everyWayToAnotherDocumentSavesTypedComments_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("saveFails");
        for (const auto &[name, path] : paths()) {
            QTest::newRow(qPrintable(name)) << name << false;
            QTest::newRow(qPrintable(name + ", save refused")) << name << true;
        }
    }
    void everyWayToAnotherDocumentSavesTypedComments()
    {
        QFETCH(QString, path);
        QFETCH(bool, saveFails);
        // at() finds every name, since the names come from the same map.
        const Path way = paths().at(path);
        frmInvoiceHeader &w = main();
        if (way.open) {
            way.open();
            // A failed check inside `open` only returned from its lambda, so the test stops here.
            if (QTest::currentTestFailed())
                return;
        }
        // Counted after `open`, so only what `leave` adds or the save makes is compared.
        const int documents = shop->count("Select * from InvoiceTable");
        const int lines = shop->count("Select * from PartsOnInvoiceTable");

        w.showModeless();
        w.SSTab1.setTab(1);
        w.txtLabor.setFocus();
        // Ctrl+End puts the caret after "Stored text", so the keys append to the stored comments.
        QTest::keyClick(w.txtLabor.widget(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w.txtLabor.widget(), ", brakes bled");
        QCOMPARE(w.txtLabor.text(), "Stored text, brakes bled");
        if (saveFails)
            QVERIFY(shop->execute("Create trigger RefuseSaves before update on InvoiceTable "
                                  "begin select raise(abort, 'the row is locked'); end"));

        // Answers the payment dialog by its main-menu button so the modal call returns; other
        // modal forms are only recorded.
        ModalShowRecorder modal([](platform::Form &shown) {
            if (auto *dialog = dynamic_cast<DiaPostPayment *>(&shown))
                dialog->cmdMainMenu_Click();
        });
        ScriptedMessageBox boxes;
        // When the save is refused, boxes that come after it are never reached and are not
        // expected.
        if (way.asksFirst || !saveFails)
            for (const auto &[text, answer] : way.boxes)
                boxes.expect(text, answer);
        if (saveFails)
            boxes.expect("could not be saved");
        way.leave();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));

        if (saveFails) {
            // Still on the document, the typed text still there to save again; nothing made.
            QCOMPARE(w.lblInvoiceNumber.caption(), "1002");
            QCOMPARE(w.txtInvoiceRecordNumber.text(), "2002");
            QCOMPARE(w.txtLabor.text(), "Stored text, brakes bled");
            QCOMPARE(shop->document("2002", "InvoiceLaborDescription"), "Stored text");
            QCOMPARE(shop->count("Select * from InvoiceTable"), documents);
            QCOMPARE(shop->count("Select * from PartsOnInvoiceTable"), lines);
            // The payment dialog opens only after a successful save.
            QVERIFY(!modal.wasShown<DiaPostPayment>());
            return;
        }
        QCOMPARE(shop->document("2002", "InvoiceLaborDescription"), "Stored text, brakes bled");
        // A new document adds one row and takes the next number, 1005.
        if (way.shows == "new") {
            QCOMPARE(shop->count("Select * from InvoiceTable"), documents + 1);
            QCOMPARE(w.lblInvoiceNumber.caption(), "1005");
        } else {
            QCOMPARE(w.lblInvoiceNumber.caption(), way.shows);
        }
    }

    // The same ways, with text typed key by key into every box of the header the save writes
    // and the comments left alone: the work order left holds what was typed. With nothing
    // typed, the way stores nothing: the file is as it was (or, where the way itself makes a
    // document or posts a line, the work order left is).
    void everyWayToAnotherDocumentSavesTypedHeaderText_data()
    {
        // Each way runs once with the header typed and once with nothing typed.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("typed");
        for (const auto &[name, path] : paths()) {
            QTest::newRow(qPrintable(name)) << name << true;
            QTest::newRow(qPrintable(name + ", nothing typed")) << name << false;
        }
    }
    void everyWayToAnotherDocumentSavesTypedHeaderText()
    {
        QFETCH(QString, path);
        QFETCH(bool, typed);
        const Path way = paths().at(path);
        frmInvoiceHeader &w = main();
        if (way.open) {
            way.open();
            if (QTest::currentTestFailed())
                return;
        }
        // Snapshots taken after `open`, so only the leaving and its save are compared.
        const QStringList before = storedRow("2002");
        const QByteArray file = shop->folder->readFile("Shop.mdb");

        w.showModeless();
        if (typed) {
            for (const HeaderBox &header : headerBoxes()) {
                platform::TextBox &box = w.*header.box;
                box.setFocus();
                QTest::keyClicks(box.widget(), header.typed);
                // Confirms every key reached the box before the save is looked at.
                QCOMPARE(box.text(), QString(header.typed));
            }
        }

        ModalShowRecorder modal([](platform::Form &shown) {
            if (auto *dialog = dynamic_cast<DiaPostPayment *>(&shown))
                dialog->cmdMainMenu_Click();
        });
        ScriptedMessageBox boxes;
        // No save is refused here, so every box of the way is expected.
        for (const auto &[text, answer] : way.boxes)
            boxes.expect(text, answer);
        way.leave();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        if (way.shows != "new")
            QCOMPARE(w.lblInvoiceNumber.caption(), way.shows);

        if (!typed) {
            // Nothing typed leaves the stored row of 2002 as it was.
            QCOMPARE(storedRow("2002"), before);
            // Whole-file byte comparison; skipped where the way itself posts a line or makes a
            // document.
            if (!way.stores && way.shows != "new")
                QVERIFY(shop->folder->readFile("Shop.mdb") == file);
            return;
        }
        // Every typed box reaches its column, while the untouched comments keep "Stored text".
        for (const HeaderBox &header : headerBoxes())
            QCOMPARE(shop->document("2002", header.column), QString(header.typed));
        QCOMPARE(shop->document("2002", "InvoiceLaborDescription"), "Stored text");
    }
};

// Builds the application object and runs the private slots, each row between init and cleanup.
QTEST_MAIN(tst_typedcomments)
#include "tst_typedcomments.moc"
