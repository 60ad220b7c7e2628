/*
 * Drives the sales-tax-rate setup window through its buttons, list and keys in a Qt Test suite.
 * After each step it checks the rows the fixture reads back and what the tax window and the
 * customer, work-order and company-setup windows then show. Each test gets a new CustomerBusiness
 * in init() and drops it in cleanup(). Helpers insert rate, customer and work-order rows, open the
 * window in one of its modes (rates, customer, document) and pick a list row by its record number.
 * ScriptedMessageBox objects are given the texts a step must show, and each test then checks that
 * all of them appeared. Another computer is imitated by changing rows directly, or by holding a
 * lock on Shop.mdb with a 20 ms busy timeout that is set back to 5000 afterwards.
 */
#include "customers/frmCustomerSetup.h"
#include "customers/frmSalesTaxSetup.h"
#include "tests/customers/customerfixture.h"
#include "tests/support/formfixtures.h"
#include "window/frmInvoiceHeader.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>

using platform::Answer;
using platform::form;
using platform::isLoaded;

// The tax-rate window: New, Save, Delete, and posting a rate to a customer, to the open
// document and as the company default.
class tst_taxrates : public QObject
{
    Q_OBJECT

    std::unique_ptr<CustomerBusiness> business;

    // Inserts a TaxRateTable row straight through the fixture, bypassing the window, so a test
    // starts with a rate on file. Code and state default to 0102 and ID. The total is passed as
    // text, so a test can store it in a form Save itself would not write, such as ".086". Returns
    // whether the insert succeeded.
    bool addRate(const QString &key, const QString &location, double local, double state,
                 const QString &total, const QString &code = "0102", const QString &st = "ID")
    {
        return business->insert("TaxRateTable", {{"TaxRateRecordNumber", key},
                                                 {"TaxRateLocation", location},
                                                 {"TaxRateCodeNumber", code},
                                                 {"TaxRateLocalTaxRate", local},
                                                 {"TaxRateStateTaxRate", state},
                                                 {"TaxRateTotalTaxRate", total},
                                                 {"TaxState", st}});
    }
    // Reads one column of the rate row with this record number, as the text the fixture's stored()
    // gives for it. Tests compare that text exactly, so "0.065" and ".065" count as different
    // results.
    QString rate(const QString &key, const QString &column)
    {
        return business->stored("Select * from TaxRateTable where TaxRateRecordNumber = ?", column,
                                {key});
    }
    // Gets the tax-rate window through form<> while an empty ScriptedMessageBox is alive. That box
    // goes out of scope on return, so every later step that may show a message sets up its own.
    frmSalesTaxSetup &rates()
    {
        ScriptedMessageBox none;
        return form<frmSalesTaxSetup>();
    }
    // Selects the row whose item data, written as a number, equals key, by setting the list index
    // rather than clicking. When no row matches, nothing is selected; when several match, the last
    // one stays selected.
    void choose(frmSalesTaxSetup &window, const QString &key)
    {
        for (int i = 0; i < window.lstAllTaxRates.listCount(); ++i)
            if (QString::number(window.lstAllTaxRates.itemData(i)) == key)
                window.lstAllTaxRates.setListIndex(i);
    }
    // Loads the customer window and finds the customer whose number is put in txtLastRecordViewed,
    // so that a later posting has a customer shown to post to.
    frmCustomerSetup &customerShown(const QString &key)
    {
        ScriptedMessageBox none;
        frmCustomerSetup &window = form<frmCustomerSetup>();
        window.txtLastRecordViewed.setText(key);
        window.cmdFindCustomer_Click();
        return window;
    }

private slots:
    // Each test starts from a new CustomerBusiness, so rows stored by one test are not seen by the
    // next. The ok flag must be true before anything else runs.
    void init()
    {
        business = std::make_unique<CustomerBusiness>();
        QVERIFY(business->ok);
    }
    // Releasing the fixture after each test pairs with the new one made in init().
    void cleanup() { business.reset(); }

    void newSaveAndList()
    {
        frmSalesTaxSetup &window = rates();
        // In plain rates mode with no rows on file the list is empty, and Save stays disabled
        // until New is pressed.
        window.openForRates();
        QCOMPARE(window.lstAllTaxRates.listCount(), 0);
        QVERIFY(!window.cmdSave.enabled());

        ScriptedMessageBox boxes;
        // New fills the boxes with defaults and takes the record number 5001 from the company
        // setup. It advances the setup's next number to 5002 at once, before anything is saved.
        window.cmdAdd.click();
        QCOMPARE(window.txtSalesTaxRecordNumber.text(), "5001");
        QCOMPARE(window.txtSalesTaxLocation.text(), "Tax Rate Location");
        QCOMPARE(window.txtLocationCodeNumber.text(), "0000");
        QCOMPARE(window.txtLocalTaxRate.text(), "0");
        QCOMPARE(window.txtStateTaxRate.text(), "0");
        QCOMPARE(window.txtTotalTaxRate.text(), ".000");
        QCOMPARE(window.cboTaxState.text(), "WA");
        QVERIFY(window.cmdSave.enabled());
        QVERIFY(window.cmdDelete.enabled());
        QVERIFY(window.txtSalesTaxLocation.enabled());
        QCOMPARE(form<frmCustomSetup>().txtNextSalesTaxRec.text(), "5002");
        QCOMPARE(window.lstAllTaxRates.listCount(), 0); // listed from the next save on

        // The location is typed with an apostrophe and the rates with no leading zero, to see how
        // Save stores each of them.
        window.txtSalesTaxLocation.setText("Coeur d'Alene");
        window.txtLocationCodeNumber.setText("0102");
        window.txtLocalTaxRate.setText(".065");
        window.txtStateTaxRate.setText(".015");
        window.cboTaxState.setText("ID");
        window.cmdSave.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));

        // Save drops the apostrophe, so "Coeur d'Alene" goes on file as "Coeur dAlene", and the
        // list line shows it the same way.
        QCOMPARE(rate("5001", "TaxRateLocation"), "Coeur dAlene");
        QCOMPARE(rate("5001", "TaxRateLocalTaxRate"), "0.065");
        QCOMPARE(rate("5001", "TaxRateStateTaxRate"), "0.015");
        // Save works out the total itself, .065 + .015 = 0.08, and stores it as "0.08". The typed
        // ".065" comes back as "0.065", in the stored row and in the boxes.
        QCOMPARE(rate("5001", "TaxRateTotalTaxRate"), "0.08");
        QCOMPARE(rate("5001", "TaxState"), "ID");
        QCOMPARE(window.lstAllTaxRates.listCount(), 1);
        // A list line holds "Code: ", the code, three spaces, "Tax Rate: " and the total, then a
        // tab and the location.
        QCOMPARE(window.lstAllTaxRates.list(0), "Code: 0102   Tax Rate: 0.08\tCoeur dAlene");
        QCOMPARE(window.txtSalesTaxRecordNumber.text(), "5001");
        QCOMPARE(window.txtLocalTaxRate.text(), "0.065");
        QCOMPARE(window.txtTotalTaxRate.text(), "0.08");
        // flashShown() is checked true after each step that stored something, and false where
        // nothing was stored.
        QVERIFY(CustomerBusiness::flashShown());
    }

    // A tax-rate save that wrote nothing reports it and keeps the boxes.
    void saveThatWroteNothingShowsError()
    {
        QVERIFY(addRate("5001", "Boise", 0.01, 0.06, "0.07"));
        frmSalesTaxSetup &window = rates();
        choose(window, "5001");
        window.txtLocalTaxRate.setText(".02");
        // The row is deleted behind the window after it was chosen, so the update Save runs finds
        // nothing to write. The test wants a message containing "no longer on file", no DiaUpdated
        // dialog, and the typed ".02" still in its box.
        QVERIFY(business->execute("Delete from TaxRateTable"));
        ScriptedMessageBox boxes;
        boxes.expect("no longer on file");
        window.cmdSave_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QVERIFY(!isLoaded<DiaUpdated>());
        QCOMPARE(window.txtLocalTaxRate.text(), ".02");
    }

    // Runs deleteAsks twice: once answering No to the confirmation and once answering Yes.
    void deleteAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << int(Answer::No);
        QTest::newRow("Yes") << int(Answer::Yes);
    }
    void deleteAsks()
    {
        QFETCH(int, answer);
        QVERIFY(addRate("5001", "Boise", 0.01, 0.06, "0.07"));
        frmSalesTaxSetup &window = rates();
        choose(window, "5001");
        ScriptedMessageBox boxes;
        // The confirmation names the chosen row's code and location, joined by two spaces, before
        // the question. The scripted box gives back this data row's answer.
        boxes.expect("0102  Boise WILL BE DELETED!\r\n\r\nAre you sure you want to delete this "
                     "record?",
                     Answer(answer));
        window.cmdDelete.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        const bool deleted = Answer(answer) == Answer::Yes;
        QCOMPARE(rate("5001", "TaxRateLocation"), deleted ? "<none>" : "Boise");
        QCOMPARE(window.lstAllTaxRates.listCount(), deleted ? 0 : 1);
        QCOMPARE(window.txtSalesTaxRecordNumber.text(), deleted ? "" : "5001");
        QCOMPARE(window.cmdSave.enabled(), !deleted);
    }

    void postToCustomer()
    {
        QVERIFY(addRate("5001", "Boise", 0.01, 0.06, "0.07"));
        QVERIFY(business->addCustomer(
            "4001", "Acme",
            {{"CustomerDefaultTaxableYesNo", "Yes"}, {"CustomerSalesTaxExemptNumber", "EX-1"}}));
        frmCustomerSetup &customer = customerShown("4001");
        // The customer window's Edit Tax handler opens the tax-rate window for the customer shown,
        // which enables Post to Customer.
        customer.cmdEditTax_Click();
        frmSalesTaxSetup &window = form<frmSalesTaxSetup>();
        choose(window, "5001");
        ScriptedMessageBox boxes;
        // Posting copies the state, total, code, local and state rates and the rate's record
        // number onto customer 4001. The exemption number EX-1 set beforehand is left as it was,
        // and the tax window unloads.
        window.cmdPostToCustomer.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(business->customer("4001", "CustomerTaxState"), "ID");
        QCOMPARE(business->customer("4001", "CustomerTotalTaxRate"), "0.07");
        QCOMPARE(business->customer("4001", "CustomerTaxLocationCode"), "0102");
        QCOMPARE(business->customer("4001", "CustomerLocalTaxRate"), "0.01");
        QCOMPARE(business->customer("4001", "CustomerStateTaxRate"), "0.06");
        QCOMPARE(business->customer("4001", "CustomerSalesTaxRecordNumber"), "5001");
        QCOMPARE(business->customer("4001", "CustomerSalesTaxExemptNumber"), "EX-1");
        QVERIFY(!isLoaded<frmSalesTaxSetup>());
        QVERIFY(CustomerBusiness::flashShown());
    }

    // Posting to a customer without a rate shown never wipes the customer's tax data.
    void postWithoutRateKeepsCustomerTax()
    {
        QVERIFY(business->addCustomer(
            "4001", "Acme", {{"CustomerTotalTaxRate", ".065"}, {"CustomerTaxState", "WA"}}));
        frmCustomerSetup &customer = customerShown("4001");
        customer.cmdEditTax_Click();
        frmSalesTaxSetup &window = form<frmSalesTaxSetup>();
        ScriptedMessageBox boxes;
        boxes.expect("You must select a tax rate from the list");
        // No row was chosen, so posting must stop at the "must select" message. The customer
        // window's box and the stored customer row both keep ".065", and the tax window stays
        // loaded for a choice.
        window.cmdPostToCustomer_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "Must select a tax rate");
        QCOMPARE(customer.txtTotalTaxRate.text(), ".065");
        QCOMPARE(business->customer("4001", "CustomerTotalTaxRate"), ".065");
        QVERIFY(isLoaded<frmSalesTaxSetup>());
    }

    // A double-click posts to a customer only when the window was opened for one.
    void doubleClickPostsOnlyInCustomerMode_data()
    {
        // One row for each mode the window can be opened in; only the customer mode should post on
        // a double-click.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("posts");
        QTest::newRow("customer") << "customer" << true;
        QTest::newRow("rates") << "rates" << false;
        QTest::newRow("document") << "document" << false;
    }
    void doubleClickPostsOnlyInCustomerMode()
    {
        QFETCH(QString, mode);
        QFETCH(bool, posts);
        QVERIFY(addRate("5001", "Boise", 0.01, 0.06, "0.07"));
        QVERIFY(business->addCustomer(
            "4001", "Acme",
            {{"CustomerTotalTaxRate", ".065"}, {"CustomerDefaultTaxableYesNo", "No"}}));
        frmCustomerSetup &customer = customerShown("4001");
        // The window is loaded first and then put into the mode under test, and the same reference
        // is used for the choice and the double-click.
        frmSalesTaxSetup &window = rates();
        if (mode == "customer")
            customer.cmdEditTax_Click();
        else if (mode == "rates")
            window.openForRates();
        else
            window.openForDocument("ORDER", "1001");
        choose(window, "5001");
        ScriptedMessageBox boxes;
        // In customer mode the double-click posts 0.07 and unloads the window. In rates and
        // document modes the customer keeps ".065" and the window stays open.
        window.lstAllTaxRates_DblClick();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(business->customer("4001", "CustomerTotalTaxRate"), posts ? "0.07" : ".065");
        QCOMPARE(isLoaded<frmSalesTaxSetup>(), !posts);
    }

    // Save disables itself for a moment; the focus then goes to the window's first box (the
    // list while the editing boxes are locked), never on to "Apply this tax rate to Customer",
    // so the next Space does not post the rate and close the window.
    void saveFromTheKeyboardNeverPostsTheRate_data()
    {
        QTest::addColumn<bool>("newRate");
        QTest::addColumn<QString>("focus");
        QTest::newRow("a rate chosen from the list") << false << "list";
        QTest::newRow("a new rate") << true << "location";
    }
    void saveFromTheKeyboardNeverPostsTheRate()
    {
        QFETCH(bool, newRate);
        QVERIFY(addRate("5001", "Boise", 0.01, 0.06, "0.07"));
        QVERIFY(business->addCustomer("4001", "Acme", {{"CustomerTotalTaxRate", ".065"}}));
        frmCustomerSetup &customer = customerShown("4001");
        customer.cmdEditTax_Click();
        frmSalesTaxSetup &window = form<frmSalesTaxSetup>();
        // The window must be the active one, so that key clicks sent to
        // QApplication::focusWidget() land inside it.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        ScriptedMessageBox none;
        if (newRate)
            window.cmdAdd.click();
        else
            choose(window, "5001");
        window.cmdSave.setFocus(); // as after Tab onto it
        QVERIFY(window.cmdSave.hasFocus());
        // QApplication::focusWidget() is read again on each pass, so each Space goes to whatever
        // has focus at that moment. The first presses Save; the second lands wherever Save left
        // the focus.
        QTestEventList keys;
        keys.addKeyClick(Qt::Key_Space); // Save
        keys.addKeyClick(Qt::Key_Space);
        for (QTestEvent *key : keys)
            key->simulate(QApplication::focusWidget());
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        // The first Space did save, but the second neither posted the rate to the customer, who
        // keeps ".065", nor closed the window.
        QVERIFY(CustomerBusiness::flashShown());
        QVERIFY(isLoaded<frmSalesTaxSetup>());
        QCOMPARE(business->customer("4001", "CustomerTotalTaxRate"), ".065");
        // Focus is sorted into "list", "location" or "elsewhere". The data rows want the list
        // after choosing a listed rate and the location box after New.
        const QString focus = window.lstAllTaxRates.hasFocus()        ? "list"
                              : window.txtSalesTaxLocation.hasFocus() ? "location"
                                                                      : "elsewhere";
        QTEST(focus, "focus");
    }

    void setAsDefault()
    {
        QVERIFY(addRate("5001", "Boise", 0.01, 0.06, "0.07"));
        frmSalesTaxSetup &window = rates();
        // Opening for a customer by name and number enables Set as Work Order Default, which the
        // test checks before clicking it.
        window.openForCustomer("Acme", "4001");
        choose(window, "5001");
        QVERIFY(window.cmdSetAsWorkOrderDefault.enabled());
        ScriptedMessageBox boxes;
        // Writes the location, state, code and the three rates into CustomSetupTable. Unlike a
        // customer posting, the window stays visible with record 5001 still shown.
        window.cmdSetAsWorkOrderDefault.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        const QString setup = "Select * from CustomSetupTable";
        QCOMPARE(business->stored(setup, "SalesTaxLocation"), "Boise");
        QCOMPARE(business->stored(setup, "TaxState"), "ID");
        QCOMPARE(business->stored(setup, "TaxLocationCode"), "0102");
        QCOMPARE(business->stored(setup, "LocalTaxRate"), "0.01");
        QCOMPARE(business->stored(setup, "StateTaxRate"), "0.06");
        QCOMPARE(business->stored(setup, "TotalTaxRate"), "0.07");
        QVERIFY(window.isVisible());
        QCOMPARE(window.txtSalesTaxRecordNumber.text(), "5001");
        QVERIFY(CustomerBusiness::flashShown());
    }

    // The company block a busy load left unread is read again before the default is saved
    // over it, so the company's name and address stay; while the database stays busy nothing
    // is saved.
    void setAsDefaultAfterABusyLoadKeepsTheCompany_data()
    {
        QTest::addColumn<bool>("stillLocked");
        QTest::newRow("lock gone") << false;
        QTest::newRow("still locked") << true;
    }
    void setAsDefaultAfterABusyLoadKeepsTheCompany()
    {
        QFETCH(bool, stillLocked);
        QVERIFY(addRate("5001", "Boise", 0.01, 0.06, "0.07"));
        // A company name, address and state OH are put in the setup row first, so that a default
        // saved over unread values would show as lost.
        QVERIFY(business->execute("Update CustomSetupTable set MyCompanyName = 'Acme Repair', "
                                  "MyCompanyAddress1 = '1 Main St', TaxState = 'OH'"));
        // Unloading the company-setup window makes the next form<frmCustomSetup>() load it again,
        // this time while the file is locked.
        platform::unload<frmCustomSetup>();
        // A 20 ms busy timeout makes the locked cases fail quickly instead of waiting. It is set
        // back to 5000 at the end.
        platform::Connection::setBusyTimeout(20);
        // The handle lockedBy returns holds the lock on Shop.mdb until it is reset; QVERIFY checks
        // that it was obtained.
        auto other = business->folder->lockedBy("Shop.mdb");
        QVERIFY(other);
        {
            ScriptedMessageBox boxes;
            boxes.expect("The company setup could not be read; please try again in a moment.");
            // Loading while the file is locked shows the could-not-read message and leaves the
            // company boxes empty, as the next check confirms.
            form<frmCustomSetup>();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        QCOMPARE(form<frmCustomSetup>().txtMyCompanyName.text(), QString());
        // The lock is released before the tax window is used, so choosing the rate reads the file
        // normally.
        other.reset();

        frmSalesTaxSetup &window = rates();
        window.openForCustomer("Acme", "4001");
        choose(window, "5001");
        // In the still-locked row the lock is taken again just before the click, so reading the
        // company block again fails and nothing is stored: TaxState stays OH. Otherwise the read
        // succeeds, name and address survive, and TaxState becomes ID.
        if (stillLocked) {
            other = business->folder->lockedBy("Shop.mdb");
            QVERIFY(other);
        }
        ScriptedMessageBox boxes;
        if (stillLocked)
            boxes.expect("The company setup could not be read, so nothing was stored");
        window.cmdSetAsWorkOrderDefault.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        other.reset();
        platform::Connection::setBusyTimeout(5000);
        const QString setup = "Select * from CustomSetupTable";
        QCOMPARE(business->stored(setup, "MyCompanyName"), "Acme Repair");
        QCOMPARE(business->stored(setup, "MyCompanyAddress1"), "1 Main St");
        QCOMPARE(business->stored(setup, "TaxState"), stillLocked ? "OH" : "ID");
    }

    void documentModeCaption_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("caption");
        // The caption names the document type and the number passed to openForDocument. For an
        // invoice nothing follows the "#".
        QTest::newRow("estimate") << "ESTIMATE"
                                  << "Copy Tax Rate info to the Current Estimate #1005";
        QTest::newRow("order") << "ORDER"
                               << "Copy Tax Rate info to the Current Work Order #1005";
        QTest::newRow("invoice") << "INVOICE"
                                 << "Copy Tax Rate info to the Current Invoice #";
    }
    void documentModeCaption()
    {
        QFETCH(QString, type);
        QFETCH(QString, caption);
        frmSalesTaxSetup &window = rates();
        // Document mode shows only the copy button: it hides the customer and default buttons and
        // leaves the location box disabled.
        window.openForDocument(type, "1005");
        QCOMPARE(window.cmdApplyTaxToCurrentInvoice.caption(), caption);
        QVERIFY(window.cmdApplyTaxToCurrentInvoice.visible());
        QVERIFY(!window.cmdPostToCustomer.visible());
        QVERIFY(!window.cmdSetAsWorkOrderDefault.visible());
        QVERIFY(!window.txtSalesTaxLocation.enabled());
    }

    // An open work order on file, shown in the work-order window.
    frmInvoiceHeader &openWorkOrder()
    {
        // Work order 2001 (number 1001) is stored open and not taxable, with exemption EX-1, so a
        // copy that flips taxable to Yes can be seen.
        const bool stored =
            business->insert("InvoiceTable", {{"InvoiceRecordNumber", "2001"},
                                              {"InvoiceNumber", "1001"},
                                              {"InvoiceType", "ORDER"},
                                              {"InvoiceStatus", "OPEN"},
                                              {"InvoiceTaxableYesNo", "No"},
                                              {"InvoiceCustomerTaxExemptNumber", "EX-1"}});
        // A failed insert is reported through QTest::qFail, because QVERIFY cannot be used in a
        // function that returns a reference.
        if (!stored)
            QTest::qFail("the document row was not stored", __FILE__, __LINE__);
        ScriptedMessageBox none;
        frmInvoiceHeader &document = form<frmInvoiceHeader>();
        document.txtInvoiceRecordNumber.setText("2001");
        // Loading record 2001 fills the work-order window, including the status label and taxable
        // box that copyToOpenDocument checks first.
        document.cmdGetCurrentInvoice_Click();
        return document;
    }

    void copyToOpenDocument()
    {
        QVERIFY(addRate("5001", "Boise", 0.01, 0.06, "0.07"));
        frmInvoiceHeader &document = openWorkOrder();
        QCOMPARE(document.lblInvoiceStatus.caption(), "OPEN");
        QCOMPARE(document.txtCustomerDefaultTaxableYesNo.text(), "No");
        frmSalesTaxSetup &window = rates();
        window.openForDocument("ORDER", "1001");
        choose(window, "5001");
        QVERIFY(window.cmdApplyTaxToCurrentInvoice.enabled());
        ScriptedMessageBox boxes;
        // The copy fills the work-order window's tax boxes and saves the row. The stored tax rate
        // becomes 0.07, taxable goes from No to Yes, the code becomes 0102 and the exemption stays
        // EX-1. The tax window then unloads.
        window.cmdApplyTaxToCurrentInvoice.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(document.lblTaxLocationCode.caption(), "0102");
        QCOMPARE(document.txtLocalTaxRate.text(), "0.01");
        QCOMPARE(document.txtStateTaxRate.text(), "0.06");
        QCOMPARE(document.txtTotalTaxRate.text(), "0.07");
        QCOMPARE(document.txtTaxState.text(), "ID");
        QCOMPARE(document.txtCustomerDefaultTaxableYesNo.text(), "Yes");
        QCOMPARE(document.txtCustomerSalesTaxExemptNumber.text(), "EX-1");
        const QString row = "Select * from InvoiceTable where InvoiceRecordNumber = '2001'";
        QCOMPARE(business->stored(row, "InvoiceTaxRate"), "0.07");
        QCOMPARE(business->stored(row, "InvoiceTaxableYesNo"), "Yes");
        QCOMPARE(business->stored(row, "CustomerTaxLocationCode"), "0102");
        QVERIFY(!isLoaded<frmSalesTaxSetup>());
        QVERIFY(CustomerBusiness::flashShown());
    }

    // A copy whose document save failed shows the save's error and no "Updated".
    void copyThatWasNotSavedShowsNoUpdated()
    {
        QVERIFY(addRate("5001", "Boise", 0.01, 0.06, "0.07"));
        openWorkOrder();
        frmSalesTaxSetup &window = rates();
        window.openForDocument("ORDER", "1001");
        choose(window, "5001");
        // The invoice row is removed after the window loaded it, so the document save the copy
        // triggers fails with a "could not be saved" message and shows no DiaUpdated.
        QVERIFY(business->execute("Delete from InvoiceTable"));
        ScriptedMessageBox boxes;
        boxes.expect("could not be saved");
        window.cmdApplyTaxToCurrentInvoice_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QVERIFY(!isLoaded<DiaUpdated>());
    }

    // The copy checks again when clicked: a document closed (or gone) since the window was
    // opened keeps its tax.
    void copyRefusedWhenDocumentNoLongerOpen_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("key");
        QTest::newRow("closed since") << "CLOSED"
                                      << "2001";
        // An empty status and key stand for a work-order window that shows no document at all.
        QTest::newRow("no document shown") << ""
                                           << "";
    }
    void copyRefusedWhenDocumentNoLongerOpen()
    {
        QFETCH(QString, status);
        QFETCH(QString, key);
        QVERIFY(addRate("5001", "Boise", 0.01, 0.06, "0.07"));
        // The work-order window is filled by hand rather than from the database, so the test
        // decides what status and key it shows when the copy is clicked.
        frmInvoiceHeader &document = form<frmInvoiceHeader>();
        document.txtInvoiceRecordNumber.setText("2001");
        document.lblInvoiceStatus.setCaption("OPEN");
        document.txtTotalTaxRate.setText(".065");
        frmSalesTaxSetup &window = rates();
        window.openForDocument("ORDER", "1001");
        choose(window, "5001");
        // The window was opened while the document showed OPEN. The status and key change only
        // afterwards, so the refusal proves the copy checks again at the click. The total must
        // stay ".065".
        document.lblInvoiceStatus.setCaption(status);
        document.txtInvoiceRecordNumber.setText(key);
        document.txtTotalTaxRate.setText(".065");
        ScriptedMessageBox boxes;
        boxes.expect("Cannot apply any changes to a closed work order.");
        window.cmdApplyTaxToCurrentInvoice_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(document.txtTotalTaxRate.text(), ".065");
        QVERIFY(!isLoaded<DiaUpdated>());
    }

    // The three postings from the window the person opens them in, on Spokane (5001): Kim Lee
    // (4001) shown in the customer window, or work order 1002 (2 x 7.99 taxable, not yet taxed)
    // in the work-order window. Spokane's total is as a row made elsewhere may hold it.
    frmSalesTaxSetup &openedToPost(const QString &post)
    {
        // Spokane (5001) is stored as local .021 and state .065, with the total as the text
        // ".086". Work order 1002 has one taxable line, 2 x 7.99 = 15.98, and is not yet taxed.
        // Any failed insert fails the test.
        if (!addRate("5001", "Spokane", 0.021, 0.065, ".086", "3210", "WA") ||
            !business->addCustomer("4001", "Kim Lee", {{"CustomerDefaultTaxableYesNo", "Yes"}}) ||
            !business->insert("InvoiceTable", {{"InvoiceRecordNumber", "2002"},
                                               {"InvoiceNumber", "1002"},
                                               {"InvoiceType", "ORDER"},
                                               {"InvoiceStatus", "OPEN"},
                                               {"InvoiceTaxableYesNo", "No"}}) ||
            !business->insert("PartsOnInvoiceTable", {{"PartsOnInvoiceRecordNumber", "8001"},
                                                      {"PartsOnInvoiceInvoiceRecordNumber", "2002"},
                                                      {"PartsOnInvoiceInvoiceNumber", "1002"},
                                                      {"PartsOnInvoicePartNumber", "OIL"},
                                                      {"PartsOnInvoiceQty", 2},
                                                      {"PartsOnInvoicePartCost", "4.00"},
                                                      {"PartsOnInvoicePartSellPrice", "7.99"},
                                                      {"PartsOnInvoiceTotalSellPrice", "15.98"},
                                                      {"PartsOnInvoiceTaxableYesNo", "T"}}))
            QTest::qFail("the rows were not stored", __FILE__, __LINE__);
        ScriptedMessageBox none;
        // For the document posting, work order 2002 is loaded and its Edit Tax Rate button opens
        // the tax window. The customer and default postings open it from the customer window's
        // Edit Tax button.
        if (post == "document") {
            frmInvoiceHeader &document = form<frmInvoiceHeader>();
            document.txtInvoiceRecordNumber.setText("2002");
            document.cmdGetCurrentInvoice_Click();
            document.cmdEditTaxRate.click();
        } else {
            customerShown("4001").cmdEditTax.click();
        }
        return form<frmSalesTaxSetup>();
    }
    // The tax its posting stores: local, state and total rate, then the document's tax and
    // total.
    QStringList storedTax(const QString &post)
    {
        // Customer and default postings give three values: local, state and total. The work order
        // adds tax amount and invoice total, five in all, in the order the data rows list them.
        if (post == "customer")
            return {business->customer("4001", "CustomerLocalTaxRate"),
                    business->customer("4001", "CustomerStateTaxRate"),
                    business->customer("4001", "CustomerTotalTaxRate")};
        if (post == "default") {
            const QString setup = "Select * from CustomSetupTable";
            return {business->stored(setup, "LocalTaxRate"),
                    business->stored(setup, "StateTaxRate"),
                    business->stored(setup, "TotalTaxRate")};
        }
        // Any other value of post reads work order 2002.
        const QString row = "Select * from InvoiceTable where InvoiceRecordNumber = '2002'";
        return {business->stored(row, "InvoiceLocalTaxRate"),
                business->stored(row, "InvoiceStateTaxRate"),
                business->stored(row, "InvoiceTaxRate"), business->stored(row, "InvoiceTaxAmount"),
                business->stored(row, "InvoiceTotal")};
    }
    // The total box of the window a posting targets. Tests read it before and after, so a refused
    // posting can be seen to leave it as it was.
    static platform::TextBox &targetTotalBox(const QString &post)
    {
        if (post == "customer")
            return form<frmCustomerSetup>().txtTotalTaxRate;
        if (post == "document")
            return form<frmInvoiceHeader>().txtTotalTaxRate;
        return form<frmCustomSetup>().txtTotalTaxRate;
    }
    // Maps "customer" and "document" to their buttons; any other value presses Set as Work Order
    // Default.
    void pressPost(frmSalesTaxSetup &window, const QString &post)
    {
        if (post == "customer")
            window.cmdPostToCustomer.click();
        else if (post == "document")
            window.cmdApplyTaxToCurrentInvoice.click();
        else
            window.cmdSetAsWorkOrderDefault.click();
    }

    // A posting carries the rates as the boxes show them, typed ones too, beside the total Save
    // would store for them; a rate untouched since it was shown goes as shown, total and all.
    void postCarriesTheTotalOfItsRates_data()
    {
        QTest::addColumn<QString>("post");
        QTest::addColumn<QString>("which");
        QTest::addColumn<QStringList>("stored");
        // Each of the three postings is crossed with three ways of filling the boxes, giving nine
        // rows.
        for (const char *post : {"customer", "document", "default"}) {
            const bool document = QString(post) == "document";
            // .03 + .065 = .095; on 1002 15.98 x .095 = 1.5181, so 1.52 and 17.50.
            const QStringList typedDocument{"1.52", "17.50"};
            // With a new rate both rates go as typed, ".03" and ".065", beside the total Save
            // would store, "0.095". Only the work order adds its tax and total.
            QTest::addRow("%s, a new rate typed", post)
                << QString(post) << "new"
                << QStringList{".03", ".065", "0.095"} + (document ? typedDocument : QStringList{});
            // With only the local rate typed over, the state rate goes as listed, "0.065", and the
            // total is worked out again as 0.095.
            QTest::addRow("%s, Spokane's local rate typed over", post)
                << QString(post) << "typed over"
                << QStringList{".03", "0.065", "0.095"} +
                       (document ? typedDocument : QStringList{});
            // 15.98 x .086 = 1.37428, so 1.37 and 17.35.
            QTest::addRow("%s, Spokane as listed", post)
                << QString(post) << "listed"
                << QStringList{"0.021", "0.065", ".086"} +
                       (document ? QStringList{"1.37", "17.35"} : QStringList{});
        }
    }
    void postCarriesTheTotalOfItsRates()
    {
        QFETCH(QString, post);
        QFETCH(QString, which);
        frmSalesTaxSetup &window = openedToPost(post);
        ScriptedMessageBox boxes;
        if (which == "new") {
            window.cmdAdd.click();
            // The typed value replaces the box's whole text, which is what the stored lists
            // expect.
            typeOver(window.txtLocalTaxRate, ".03");
            typeOver(window.txtStateTaxRate, ".065");
        } else {
            if (which == "typed over")
                window.cmdAdd.click(); // the editing boxes are locked until New
            // A real click on row 5001, unlike choose(), which only sets the list index.
            clickRow(window.lstAllTaxRates, 5001);
            // The total box shows the stored text ".086" as it is, not a sum worked out from the
            // two rates.
            QCOMPARE(window.txtTotalTaxRate.text(), ".086");
            if (which == "typed over")
                typeOver(window.txtLocalTaxRate, ".03");
        }
        pressPost(window, post);
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QTEST(storedTax(post), "stored");
        QVERIFY(CustomerBusiness::flashShown());
        // The rate itself is stored only by Save.
        QCOMPARE(rate("5001", "TaxRateLocalTaxRate"), "0.021");
        // The rate row keeps its ".086" total as well, whatever the posting stored elsewhere.
        QCOMPARE(rate("5001", "TaxRateTotalTaxRate"), ".086");
    }

    // A figure Save would refuse is refused by each posting as by Save, before anything is
    // posted: the target keeps its tax, and the window its rate, with the focus in the box.
    void postRefusesAFigureThatIsNoRate_data()
    {
        QTest::addColumn<QString>("post");
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("focus");
        // "6.5" reads as a number but is not below 1, so the local-rate message is shown and the
        // focus goes to the local box.
        QTest::newRow("customer, a percentage as the local rate")
            << "customer"
            << "6.5"
            << ".065"
            << "The Local Tax Rate 6.5 is not a fraction below 1."
            << "local";
        // "6.5%" cannot be read as a number because of its sign; the message quotes it and the
        // focus goes to the state box.
        QTest::newRow("document, a state rate with a sign")
            << "document"
            << ".03"
            << "6.5%"
            << "The State Tax Rate \"6.5%\" cannot be read as a number."
            << "state";
        // .5 + .6 = 1.1
        QTest::newRow("default, two rates of 100 % or more together")
            << "default"
            << ".5"
            << ".6"
            << "The Total Sales Tax Rate 1.1 is not a fraction below 1."
            << "state";
    }
    void postRefusesAFigureThatIsNoRate()
    {
        QFETCH(QString, post);
        QFETCH(QString, local);
        QFETCH(QString, state);
        QFETCH(QString, said);
        frmSalesTaxSetup &window = openedToPost(post);
        // The target's stored tax and shown total are taken before anything is typed, to compare
        // after the refusal.
        const QStringList before = storedTax(post);
        const QString shownBefore = targetTotalBox(post).text();
        // New unlocks the editing boxes so both rates can be typed.
        window.cmdAdd.click();
        typeOver(window.txtLocalTaxRate, local);
        typeOver(window.txtStateTaxRate, state);
        ScriptedMessageBox boxes;
        boxes.expect(said);
        pressPost(window, post);
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // Every refusal uses the "Invalid Tax Rate" title, the same one Save gives, the data rows'
        // comment says.
        QCOMPARE(boxes.shown().at(0).title, "Invalid Tax Rate");
        // Nothing was posted: the target's stored tax equals the snapshot, and the window keeps
        // both typed figures.
        QCOMPARE(storedTax(post), before);
        QVERIFY(isLoaded<frmSalesTaxSetup>());
        QCOMPARE(window.txtLocalTaxRate.text(), local);
        QCOMPARE(window.txtStateTaxRate.text(), state);
        const QString focus = window.txtLocalTaxRate.hasFocus()   ? "local"
                              : window.txtStateTaxRate.hasFocus() ? "state"
                                                                  : "elsewhere";
        // The focus box is named in each data row: the box that failed, or the state box when only
        // the total of two valid rates is refused.
        QTEST(focus, "focus");
        // Nor is the target window left holding the rate for its next save.
        QCOMPARE(targetTotalBox(post).text(), shownBefore);
    }

    // Another computer's change of Spokane after it was clicked here: its state rate as that
    // computer's Save stores it (.021 + .07 = .091), or its Delete.
    void changeSpokaneElsewhere(const QString &change)
    {
        // Both statements act only on row 5001.
        const QString where = " where TaxRateRecordNumber = '5001'";
        // "deleted" removes the row; any other value sets the state rate to 0.07 and the total to
        // "0.091", as another computer's Save would store them.
        const bool stored =
            change == "deleted"
                ? business->execute("Delete from TaxRateTable" + where)
                : business->execute("Update TaxRateTable set TaxRateStateTaxRate = ?, "
                                    "TaxRateTotalTaxRate = ?" +
                                        where,
                                    {0.07, "0.091"});
        if (!stored)
            QTest::qFail("the other computer's change was not stored", __FILE__, __LINE__);
    }

    // A posting takes Spokane as stored when it is pressed: what another computer stored since
    // it was clicked goes, except a box typed over here; the total is the stored one while the
    // two rates are untouched here, else theirs. A rate deleted there, or a database another
    // computer keeps locked, is said once, and nothing is posted.
    void postTakesTheRateAsStoredNow_data()
    {
        // Each of the three postings is crossed with four changes made elsewhere, giving twelve
        // rows.
        QTest::addColumn<QString>("post");
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("typedLocal"); // empty: nothing typed here
        QTest::addColumn<QString>("said");       // the one box; empty: none
        QTest::addColumn<QStringList>("stored"); // empty: the target's tax as before
        // The local rate .021 is untouched in the first row, so the posting takes the stored total
        // "0.091". Typing ".03" in the second row makes it work out .03 + .07 = 0.1 instead.
        for (const char *post : {"customer", "document", "default"}) {
            const bool document = QString(post) == "document";
            // On 1002 15.98 x .091 = 1.45418, so 1.45 and 17.43.
            QTest::addRow("%s, state rate changed elsewhere", post)
                << QString(post) << "state" << QString() << QString()
                << QStringList{"0.021", "0.07", "0.091"} +
                       (document ? QStringList{"1.45", "17.43"} : QStringList{});
            // .03 + .07 = .1; on 1002 15.98 x .1 = 1.598, so 1.60 and 17.58.
            QTest::addRow("%s, state rate changed elsewhere, local typed here", post)
                << QString(post) << "state"
                << ".03" << QString()
                << QStringList{".03", "0.07", "0.1"} +
                       (document ? QStringList{"1.60", "17.58"} : QStringList{});
            // A rate deleted elsewhere gives one message and stores nothing. The empty list means
            // the target's tax is compared with what it was before.
            QTest::addRow("%s, deleted elsewhere", post)
                << QString(post) << "deleted" << QString() << "The tax rate is no longer on file."
                << QStringList{};
            // A lock held elsewhere gives the busy message, and nothing is read or posted.
            QTest::addRow("%s, locked elsewhere", post)
                << QString(post) << "locked" << QString()
                << "The database is busy: another computer is saving to it, so it could not be "
                   "read."
                << QStringList{};
        }
    }
    void postTakesTheRateAsStoredNow()
    {
        QFETCH(QString, post);
        QFETCH(QString, elsewhere);
        QFETCH(QString, typedLocal);
        QFETCH(QString, said);
        QFETCH(QStringList, stored);
        frmSalesTaxSetup &window = openedToPost(post);
        // The target's stored tax before the posting is kept, for the rows where nothing may
        // change.
        const QStringList before = storedTax(post);
        {
            ScriptedMessageBox none;
            // A local rate will be typed only in some rows, and those need New first to unlock the
            // boxes.
            if (!typedLocal.isEmpty())
                window.cmdAdd.click(); // the editing boxes are locked until New
            clickRow(window.lstAllTaxRates, 5001);
            // The state box shows "0.065" as it was read at the click, before anything is changed
            // elsewhere.
            QCOMPARE(window.txtStateTaxRate.text(), "0.065");
            if (!typedLocal.isEmpty())
                typeOver(window.txtLocalTaxRate, typedLocal);
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        // Stays empty unless this row holds a lock; it is tested below to undo the lock and
        // timeout.
        std::unique_ptr<platform::sqlite::Database> lock;
        if (elsewhere == "locked") {
            platform::Connection::setBusyTimeout(20);
            lock = business->folder->lockedBy("Shop.mdb");
            QVERIFY(lock);
        } else {
            // The change is made after the click, so the window still shows the old values when
            // the posting is pressed.
            changeSpokaneElsewhere(elsewhere);
        }

        ScriptedMessageBox boxes;
        if (!said.isEmpty())
            boxes.expect(said);
        pressPost(window, post);
        // The lock is dropped and the timeout restored straight after the press, so the later
        // reads in this test are not refused.
        if (lock) {
            lock.reset();
            platform::Connection::setBusyTimeout(5000);
            // The program waits for the person again: the next operation waits for locks anew.
            QEventLoop idle;
            // A 1 ms single-shot timer quits the local event loop, so events queued by the press
            // run once before the boxes are counted.
            QTimer::singleShot(1, &idle, &QEventLoop::quit);
            idle.exec();
        }
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // A refusal must show exactly one box, leave the target's tax and the flash untouched, and
        // keep the window loaded. The return skips the success checks.
        if (!said.isEmpty()) {
            QCOMPARE(boxes.shown().size(), 1);
            QCOMPARE(storedTax(post), before);
            QVERIFY(!CustomerBusiness::flashShown());
            QVERIFY(isLoaded<frmSalesTaxSetup>());
            return;
        }
        QCOMPARE(storedTax(post), stored);
        QVERIFY(CustomerBusiness::flashShown());
        // Only Set as Work Order Default keeps the window open, so only then can its boxes be
        // checked.
        if (post == "default") {
            // The window stays open, showing the rates it posted.
            QCOMPARE(window.txtLocalTaxRate.text(), stored.at(0));
            QCOMPARE(window.txtStateTaxRate.text(), stored.at(1));
        }
    }

    // A posting pressed once the business's file is gone from under the program, or another
    // program's text file stands where it was: one box says, in the words the target's own
    // save has for a database it cannot open, that the customer, the work order or the company
    // setup was not stored and why. Nothing is stored anywhere, the target window keeps its
    // tax, no setup window comes up unasked, and the tax-rate window stays open for another
    // try.
    void postOnAFileThatIsNoLongerTheDatabaseSaysWhatWasNotStored_data()
    {
        QTest::addColumn<QString>("post");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("said");
        for (const char *file : {"missing", "replaced by text"}) {
            // The explanation differs for a missing file and for a text file standing in its
            // place. It follows the target's own could-not-be-saved line after a blank line.
            const QString why = QString(file) == "missing"
                                    ? "The database file \"Shop.mdb\" does not exist."
                                    : "\"Shop.mdb\" is not a database: file is not a database";
            QTest::addRow("customer, file %s", file)
                << "customer" << QString(file) << "The customer could not be saved.\r\n\r\n" + why;
            QTest::addRow("document, file %s", file)
                << "document" << QString(file)
                << "Document number 1002 could not be saved; nothing was changed.\r\n\r\n" + why;
            QTest::addRow("default, file %s", file)
                << "default" << QString(file)
                << "The company setup could not be saved.\r\n\r\n" + why;
        }
    }
    void postOnAFileThatIsNoLongerTheDatabaseSaysWhatWasNotStored()
    {
        QFETCH(QString, post);
        QFETCH(QString, file);
        QFETCH(QString, said);
        frmSalesTaxSetup &window = openedToPost(post);
        {
            ScriptedMessageBox none;
            // Clicking the row must show no message while the file is still in place.
            clickRow(window.lstAllTaxRates, 5001);
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        // Nothing of Spokane anywhere yet: the customer and the work order have no tax, the
        // company setup the template's empty default.
        const QStringList none3{"<null>", "<null>", "<null>"};
        // Customer and work-order columns read "<null>", while the company setup holds empty
        // strings from its template.
        QCOMPARE(storedTax("customer"), none3);
        QCOMPARE(storedTax("document"), none3 + QStringList({"<null>", "<null>"}));
        QCOMPARE(storedTax("default"), QStringList({"", "", ""}));
        const QString shownBefore = targetTotalBox(post).text();

        // The business's own file is put aside whole, to be put back and read afterwards.
        const QString path = business->folder->filePath("Shop.mdb");
        // The real file is renamed rather than deleted, so it can be put back and read to prove it
        // was not changed.
        QVERIFY(QFile::rename(path, path + ".aside"));
        // A plain text file under the same name stands for another program's file in the "replaced
        // by text" rows.
        const QByteArray text = "Parts on order: belts, filters\r\n";
        if (file != "missing")
            QVERIFY(business->folder->writeFile("Shop.mdb", text));

        ScriptedMessageBox boxes;
        boxes.expect(said);
        pressPost(window, post);
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // Exactly one box, with the data row's text, the "Database Error" title and the critical
        // icon.
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().at(0).text, said);
        QCOMPARE(boxes.shown().at(0).title, "Database Error");
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconCritical));
        // The company-setup window must not come up on its own, even for the default posting.
        QVERIFY(!form<frmCustomSetup>().isVisible());
        QVERIFY(!CustomerBusiness::flashShown());
        QVERIFY(isLoaded<frmSalesTaxSetup>());
        QVERIFY(window.isVisible());
        // The tax window stays open and still shows Spokane's ".086", ready for another try.
        QCOMPARE(window.txtTotalTaxRate.text(), ".086");
        QCOMPARE(targetTotalBox(post).text(), shownBefore);

        // No file was made where the business's was, the text file is as it was, and the
        // business's file, put back, holds what it held.
        if (file == "missing")
            QVERIFY(!QFile::exists(path));
        else
            QCOMPARE(business->folder->readFile("Shop.mdb"), text);
        // Removes the text file (in the missing case there is nothing to remove) so the rename
        // back can succeed.
        QFile::remove(path);
        QVERIFY(QFile::rename(path + ".aside", path));
        // The restored file holds no Spokane tax anywhere, and the work order is still not
        // taxable.
        QCOMPARE(storedTax("customer"), none3);
        QCOMPARE(storedTax("document"), none3 + QStringList({"<null>", "<null>"}));
        QCOMPARE(storedTax("default"), QStringList({"", "", ""}));
        QCOMPARE(business->stored("Select * from InvoiceTable", "InvoiceTaxableYesNo"), "No");
    }

    // After Set as the default the window shows the rate as stored, and the stored row is its
    // showing: a Save then keeps what another computer stores next in a box not typed over
    // here (state .08, total .101), and keeps the local rate typed here.
    void saveAfterDefaultKeepsWhatIsStoredElsewhere_data()
    {
        QTest::addColumn<QString>("typedLocal");
        // Each row lists Spokane's local, state and total rate as the later Save must store them.
        QTest::addColumn<QStringList>("saved"); // Spokane's local, state and total rate
        // .021 + .08 = .101
        QTest::newRow("nothing typed") << QString() << QStringList{"0.021", "0.08", "0.101"};
        // .03 + .08 = .11
        QTest::newRow("local typed") << ".03" << QStringList{"0.03", "0.08", "0.11"};
    }
    void saveAfterDefaultKeepsWhatIsStoredElsewhere()
    {
        QFETCH(QString, typedLocal);
        frmSalesTaxSetup &window = openedToPost("default");
        ScriptedMessageBox none;
        // New unlocks the editing boxes before the row is clicked, so the local rate can be typed
        // over.
        window.cmdAdd.click(); // the editing boxes are locked until New
        clickRow(window.lstAllTaxRates, 5001);
        if (!typedLocal.isEmpty())
            typeOver(window.txtLocalTaxRate, typedLocal);
        // The first change elsewhere (state .07, total .091) happens before the default is set,
        // and the posting must then show it.
        changeSpokaneElsewhere("state");
        window.cmdSetAsWorkOrderDefault.click();
        QCOMPARE(window.txtStateTaxRate.text(), "0.07");
        QCOMPARE(window.txtTotalTaxRate.text(), "0.091");

        // A second change elsewhere, state .08 and total .101, made after the window took on the
        // stored row.
        QVERIFY(business->execute("Update TaxRateTable set TaxRateStateTaxRate = ?, "
                                  "TaxRateTotalTaxRate = ? where TaxRateRecordNumber = '5001'",
                                  {0.08, "0.101"}));
        // Save keeps the state .08 stored elsewhere, since that box was not typed over here. With
        // ".03" typed locally the total becomes .03 + .08 = 0.11.
        window.cmdSave.click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        const QStringList saved{rate("5001", "TaxRateLocalTaxRate"),
                                rate("5001", "TaxRateStateTaxRate"),
                                rate("5001", "TaxRateTotalTaxRate")};
        QTEST(saved, "saved");
    }

    void copyWithoutRateIsRefused()
    {
        frmSalesTaxSetup &window = rates();
        // No row is chosen, so the copy must refuse before it looks for a document.
        window.openForDocument("ORDER", "1001");
        ScriptedMessageBox boxes;
        // The text is compared exactly, including the doubled single quotes around New.
        boxes.expect("You must select a tax rate from the list, or create a new tax rate by "
                     "clicking the ''New'' button.");
        window.cmdApplyTaxToCurrentInvoice_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconExclamation));
    }
};

// QTEST_MAIN supplies main() with a QApplication and runs every private slot. The moc include is
// needed because this Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_taxrates)
#include "tst_taxrates.moc"
