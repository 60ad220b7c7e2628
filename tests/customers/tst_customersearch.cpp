/*
 * Tests the customer search window against a fresh Shop.mdb: the grid and its name filter, and
 * applying the chosen customer to the work order shown in frmInvoiceHeader. openWorkOrder stores
 * an InvoiceTable row and loads it into that window. openForBillTo or openForShipTo then opens the
 * search, chooseRow makes a customer the current row, and cmdSelect (or a grid double-click)
 * applies it. Each expected question is scripted on a ScriptedMessageBox that also records its
 * title, icon and buttons. The results are read back from the header window's labels and text
 * boxes and, for bill-to, from the saved invoice row; init and cleanup give every test a new
 * business.
 */
#include "customers/frmCustomerSearch.h"
#include "customers/frmCustomerSetup.h"
#include "tests/customers/customerfixture.h"
#include "window/frmInvoiceHeader.h"

#include <QTest>

using platform::Answer;
using platform::form;
using platform::isLoaded;

// The customer search: searching by name, and applying a customer to the shown document as
// bill-to or ship-to.
class tst_customersearch : public QObject
{
    Q_OBJECT

    std::unique_ptr<CustomerBusiness> business;

    // Acme with both blocks, tax data and a private reminder; Beta without a reminder.
    void addCustomers()
    {
        // Acme has both blocks, taxable "No" with full tax data and the reminder "Pays cash only".
        // Beta has only a ship-to name, taxable "Yes" and a total rate, and no reminder.
        QVERIFY(business->addCustomer("4001", "Acme Trucking",
                                      {{"CustomerAddress1", "1 Bill St"},
                                       {"CustomerAddress2", "Suite 2"},
                                       {"CustomerCity", "Boise"},
                                       {"CustomerState", "ID"},
                                       {"CustomerZip", "83702"},
                                       {"CustomerPhoneNumber", "208-555-0100"},
                                       {"CustomerContactName", "Ann"},
                                       {"CustomerDefaultTaxableYesNo", "No"},
                                       {"CustomerSalesTaxExemptNumber", "EX-1"},
                                       {"CustomerSalesTaxExemptState", "ID"},
                                       {"CustomerTaxState", "ID"},
                                       {"CustomerTotalTaxRate", ".07"},
                                       {"CustomerTaxLocationCode", "0102"},
                                       {"CustomerLocalTaxRate", ".01"},
                                       {"CustomerStateTaxRate", ".06"},
                                       {"MiscCustomerInformation", "Pays cash only"},
                                       {"CustomerNameShip", "Acme Yard"},
                                       {"CustomerAddress1Ship", "9 Ship Rd"},
                                       {"CustomerCityShip", "Nampa"},
                                       {"CustomerPhoneNumberShip", "208-555-0199"},
                                       {"CustomerFaxNumberShip", "208-555-0198"}}));
        // Beta has no MiscCustomerInformation, which is what customerWithoutReminderKeepsComments
        // relies on.
        QVERIFY(business->addCustomer("4002", "Beta Farms",
                                      {{"CustomerNameShip", "Beta Barn"},
                                       {"CustomerDefaultTaxableYesNo", "Yes"},
                                       {"CustomerTotalTaxRate", ".065"}}));
    }
    // A work order shown in the work-order window, with a bill-to customer and private
    // comments of its own.
    frmInvoiceHeader &openWorkOrder(const QString &status = "OPEN")
    {
        // The bill-to customer 4009 "Old Co" is not in CustomerTable; the tests use it only as the
        // document's existing customer.
        const bool stored =
            business->insert("InvoiceTable", {{"InvoiceRecordNumber", "2001"},
                                              {"InvoiceNumber", "1001"},
                                              {"InvoiceType", "ORDER"},
                                              {"InvoiceStatus", status},
                                              {"InvoiceBillToCustomerNumber", "4009"},
                                              {"InvoiceBillToCustomerName", "Old Co"},
                                              {"InvoicePrivateComments", "Own note"}});
        // QFAIL expands to a bare return, which cannot be used in a function returning a
        // reference; qFail records the failure, and the code carries on.
        if (!stored)
            QTest::qFail("the document row was not stored", __FILE__, __LINE__);
        frmInvoiceHeader &document = form<frmInvoiceHeader>();
        // Loads the stored work order by its record number.
        document.txtInvoiceRecordNumber.setText("2001");
        document.cmdGetCurrentInvoice_Click();
        // What the load shows, set here as well so the test does not depend on it.
        document.lblInvoiceNumber.setCaption("1001");
        document.lblInvoiceType.setCaption("ORDER");
        document.lblInvoiceStatus.setCaption(status);
        document.lblCustomerRecordNumber.setCaption("4009");
        document.lblCustomerAccountNumber.setCaption("4009");
        document.lblCustomerName.setCaption("Old Co");
        document.txtPrivateComments.setText("Own note");
        return document;
    }
    // Makes the grid's current row the customer of a key.
    void chooseRow(frmCustomerSearch &search, const QString &key)
    {
        // Walks the data control row by row and stops on the match, leaving it as the current row.
        for (int row = 0; row < search.AdodcCustomer.recordCount(); ++row) {
            search.AdodcCustomer.moveTo(row);
            if (search.AdodcCustomer.text("CustomerRecordNumber") == key)
                return;
        }
        // QFAIL returns from this helper only; the calling test goes on.
        QFAIL("no such customer in the grid");
    }
    QStringList gridNames(frmCustomerSearch &search)
    {
        // Grid column 2 holds the customer name; column 1 is "Account #".
        QStringList names;
        for (int row = 0; row < search.DataGridCustomer.recordCount(); ++row)
            names << search.DataGridCustomer.cellText(row, 2);
        return names;
    }

private slots:
    void init()
    {
        business = std::make_unique<CustomerBusiness>();
        QVERIFY(business->ok);
    }
    void cleanup() { business.reset(); }

    // "Cash Sale" with key "0" is listed as well, in name order, with nothing typed.
    void freshWindowListsEveryCustomer()
    {
        addCustomers();
        QVERIFY(business->addCustomer("0", "Cash Sale"));
        frmCustomerSearch &search = form<frmCustomerSearch>();
        QCOMPARE(gridNames(search), QStringList({"Acme Trucking", "Beta Farms", "Cash Sale"}));
        // Select stays disabled until a grid row is clicked, as applyAsBillTo shows.
        QVERIFY(!search.cmdSelect.enabled());
        QCOMPARE(search.cmdSelect.caption(), "Apply to Work Order");
        // 35 columns, the last of which (index 34) is the ship-to contact.
        QCOMPARE(search.DataGridCustomer.columnCount(), 35);
        QCOMPARE(search.DataGridCustomer.column(1).caption, "Account #");
        QCOMPARE(search.DataGridCustomer.column(10).caption, "Contact Name");
        QCOMPARE(search.DataGridCustomer.column(34).field, "CustomerContactNameShip");
    }

    // The apostrophe is removed from the box itself, so "O'Brien" reads "OBrien". Matching ignores
    // case, and "%" is matched literally: "0%" and "%" find "100% Hauling" but not "1000 Trucks".
    // "obrien farm" comes before "OBrien Motors", so the order also ignores case.
    void searchByName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("apostrophe removed")
            << "O'Brien"
            << "OBrien" << QStringList({"obrien farm", "OBrien Motors"});
        QTest::newRow("letter case ignored")
            << "oBRIEN"
            << "oBRIEN" << QStringList({"obrien farm", "OBrien Motors"});
        QTest::newRow("percent is literal") << "0%"
                                            << "0%" << QStringList({"100% Hauling"});
        QTest::newRow("a lone percent") << "%"
                                        << "%" << QStringList({"100% Hauling"});
        QTest::newRow("no match") << "zzz"
                                  << "zzz" << QStringList();
    }
    void searchByName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QStringList, names);
        QVERIFY(business->addCustomer("4001", "OBrien Motors"));
        QVERIFY(business->addCustomer("4002", "obrien farm"));
        QVERIFY(business->addCustomer("4003", "100% Hauling"));
        QVERIFY(business->addCustomer("4004", "1000 Trucks"));
        frmCustomerSearch &search = form<frmCustomerSearch>();
        search.txtSearchCustomerName.setText(typed);
        QCOMPARE(search.txtSearchCustomerName.text(), shown);
        QCOMPARE(gridNames(search), names);
        // After each search the data control is on its first row, even when nothing matches.
        QCOMPARE(search.AdodcCustomer.position(), 0);
    }

    // The ship-to name is set to "Someone Else" first, so the test shows that the customer's
    // ship-to block replaces it.
    void applyAsBillTo()
    {
        addCustomers();
        frmInvoiceHeader &document = openWorkOrder();
        document.txtCustomerName.setText("Someone Else");
        {
            ScriptedMessageBox boxes;
            boxes.expect("Are you sure you want to change the Bill To information on this form?");
            // The document already has bill-to 4009, and opening for bill-to asks, with OK and
            // Cancel, before the search window appears.
            frmCustomerSearch::openForBillTo();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
            QCOMPARE(boxes.shown().at(0).title, "CHANGE BILL TO INFO");
            QCOMPARE(boxes.shown().at(0).buttons, int(platform::OkCancel));
        }
        frmCustomerSearch &search = form<frmCustomerSearch>();
        QCOMPARE(search.txtCameFrom.text(), "BillTo");
        QCOMPARE(search.cmdSelect.caption(), "Apply to Work Order");
        chooseRow(search, "4001");
        // Clicking the grid enables Select for the current row.
        search.DataGridCustomer_Click();
        QVERIFY(search.cmdSelect.enabled());

        ScriptedMessageBox boxes;
        boxes.expect("Pays cash only");
        // The reminder is shown with the chosen bill-to customer's name in the title and icon 0.
        search.cmdSelect.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "PRIVATE COMMENTS ON FILE FOR: Acme Trucking");
        QCOMPARE(boxes.shown().at(0).icon, 0);

        QCOMPARE(document.lblCustomerRecordNumber.caption(), "4001");
        QCOMPARE(document.lblCustomerAccountNumber.caption(), "4001");
        QCOMPARE(document.lblCustomerName.caption(), "Acme Trucking");
        QCOMPARE(document.lblCustomerAddress1.caption(), "1 Bill St");
        QCOMPARE(document.lblCustomerAddress2.caption(), "Suite 2");
        QCOMPARE(document.lblCustomerCity.caption(), "Boise");
        QCOMPARE(document.lblCustomerState.caption(), "ID");
        QCOMPARE(document.lblCustomerZip.caption(), "83702");
        // The bill-to phone and fax get "Ph # " and "Fax # " prefixes even when empty; Acme has no
        // fax, which leaves "Fax # ".
        QCOMPARE(document.lblCustomerPhoneNumber.caption(), "Ph # 208-555-0100");
        QCOMPARE(document.lblCustomerFaxNumber.caption(), "Fax # ");
        QCOMPARE(document.lblCustomerContact.caption(), "Ann");
        // The ship-to block is the customer's own, without prefixes.
        QCOMPARE(document.txtCustomerName.text(), "Acme Yard");
        QCOMPARE(document.txtCustomerAddress1.text(), "9 Ship Rd");
        // Acme stores no second ship address, so the box is cleared.
        QCOMPARE(document.txtCustomerAddress2.text(), "");
        QCOMPARE(document.txtCustomerCity.text(), "Nampa");
        QCOMPARE(document.txtCustomerPhoneNumber.text(), "208-555-0199");
        QCOMPARE(document.txtCustomerFaxNumber.text(), "208-555-0198");
        QCOMPARE(document.txtCustomerAccountNumber.text(), "4001");
        // Tax data.
        QCOMPARE(document.txtCustomerDefaultTaxableYesNo.text(), "No");
        QCOMPARE(document.txtCustomerSalesTaxExemptNumber.text(), "EX-1");
        QCOMPARE(document.txtCustomerSalesTaxExemptState.text(), "ID");
        QCOMPARE(document.txtTaxState.text(), "ID");
        QCOMPARE(document.txtTotalTaxRate.text(), ".07");
        QCOMPARE(document.lblTaxLocationCode.caption(), "0102");
        QCOMPARE(document.txtLocalTaxRate.text(), ".01");
        QCOMPARE(document.txtStateTaxRate.text(), ".06");
        // The reminder goes in front; the document's own comments stay.
        QCOMPARE(document.txtPrivateComments.text(), "Pays cash only\r\n\r\nOwn note");
        // Applying unloads the search window.
        QVERIFY(!isLoaded<frmCustomerSearch>());
        // The open work order was saved with the customer.
        const QString row = "Select * from InvoiceTable where InvoiceRecordNumber = '2001'";
        QCOMPARE(business->stored(row, "InvoiceBillToCustomerNumber"), "4001");
        QCOMPARE(business->stored(row, "InvoiceBillToCustomerName"), "Acme Trucking");
        QCOMPARE(business->stored(row, "InvoiceBillToCustomerPhoneNumber"), "Ph # 208-555-0100");
        QCOMPARE(business->stored(row, "InvoiceShipToCustomerName"), "Acme Yard");
        QCOMPARE(business->stored(row, "InvoiceTaxRate"), ".07");
        QCOMPARE(business->stored(row, "InvoicePrivateComments"), "Pays cash only\r\n\r\nOwn note");
    }

    void applyAsShipTo()
    {
        addCustomers();
        frmInvoiceHeader &document = openWorkOrder();
        // With no comments, the merged result is the reminder and a blank line only.
        document.txtPrivateComments.setText("");
        {
            ScriptedMessageBox none;
            // The question moves to Select, where it is answered "Yes".
            frmCustomerSearch::openForShipTo(); // no stored ship-to customer: no question yet
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        frmCustomerSearch &search = form<frmCustomerSearch>();
        QCOMPARE(search.txtCameFrom.text(), "ShipTo");
        chooseRow(search, "4001");

        ScriptedMessageBox boxes;
        boxes
            .expect("Are you sure you want to change the customer ''Ship To'' information on "
                    "the Work Order?",
                    Answer::Yes)
            .expect("Pays cash only");
        search.cmdSelect_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "CHANGE ''SHIP TO'' INFO");
        // The comments message names the bill-to customer, which is unchanged.
        QCOMPARE(boxes.shown().at(1).title, "PRIVATE COMMENTS ON FILE FOR: Old Co");
        // Ship-to changes only the ship-to block, the account box and the tax data; the bill-to
        // labels keep 4009 and "Old Co".
        QCOMPARE(document.lblCustomerRecordNumber.caption(), "4009");
        QCOMPARE(document.lblCustomerName.caption(), "Old Co");
        QCOMPARE(document.txtCustomerName.text(), "Acme Yard");
        QCOMPARE(document.txtCustomerAccountNumber.text(), "4001");
        QCOMPARE(document.txtTotalTaxRate.text(), ".07");
        QCOMPARE(document.txtCustomerDefaultTaxableYesNo.text(), "No");
        QCOMPARE(document.txtPrivateComments.text(), "Pays cash only\r\n\r\n");
    }

    // Answering "No" changes nothing, and the search window stays open for another choice.
    void shipToAnsweredNoWritesNothing()
    {
        addCustomers();
        frmInvoiceHeader &document = openWorkOrder();
        frmCustomerSearch::openForShipTo();
        frmCustomerSearch &search = form<frmCustomerSearch>();
        chooseRow(search, "4001");
        ScriptedMessageBox boxes;
        boxes.expect("''Ship To'' information", Answer::No);
        search.cmdSelect_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(document.txtCustomerAccountNumber.text(), "");
        QCOMPARE(document.txtPrivateComments.text(), "Own note");
        QVERIFY(isLoaded<frmCustomerSearch>());
    }

    // Without a bill-to record number, openForShipTo does not load the search window.
    void shipToNeedsBillToCustomer()
    {
        addCustomers();
        frmInvoiceHeader &document = openWorkOrder();
        document.lblCustomerRecordNumber.setCaption("");
        ScriptedMessageBox none;
        frmCustomerSearch::openForShipTo();
        QVERIFY(!isLoaded<frmCustomerSearch>());
    }

    // A customer without a reminder leaves the document's comments and shows no message.
    void customerWithoutReminderKeepsComments()
    {
        addCustomers();
        frmInvoiceHeader &document = openWorkOrder();
        // The record number is cleared before opening. Choosing Beta, which has no reminder, then
        // shows no message and keeps "Own note".
        document.lblCustomerRecordNumber.setCaption("");
        frmCustomerSearch::openForBillTo();
        frmCustomerSearch &search = form<frmCustomerSearch>();
        chooseRow(search, "4002");
        ScriptedMessageBox none;
        search.cmdSelect_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(document.lblCustomerName.caption(), "Beta Farms");
        QCOMPARE(document.txtPrivateComments.text(), "Own note");
    }

    // The CLOSED status lets the search open without a question, but applying by double-click is
    // refused with a message. Nothing on the document changes, and the search window is unloaded.
    void closedInvoiceIsRefused()
    {
        addCustomers();
        frmInvoiceHeader &document = openWorkOrder("CLOSED");
        {
            ScriptedMessageBox none;
            frmCustomerSearch::openForBillTo();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        frmCustomerSearch &search = form<frmCustomerSearch>();
        QCOMPARE(search.cmdSelect.caption(), "Apply to Work Order");
        chooseRow(search, "4001");
        ScriptedMessageBox boxes;
        boxes.expect("Cannot apply any changes to a closed work order.");
        search.DataGridCustomer_DblClick();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "Changes Not Allowed");
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconInformation));
        QCOMPARE(document.lblCustomerName.caption(), "Old Co");
        QCOMPARE(document.txtTotalTaxRate.text(), "");
        QCOMPARE(document.txtPrivateComments.text(), "Own note");
        QVERIFY(!isLoaded<frmCustomerSearch>());
    }

    // With no document shown the customer stays in the window's fields, and nothing is said.
    void noDocumentShownFillsFieldsOnly()
    {
        addCustomers();
        frmInvoiceHeader &document = form<frmInvoiceHeader>();
        QCOMPARE(document.txtInvoiceRecordNumber.text(), "");
        frmCustomerSearch::openForBillTo();
        frmCustomerSearch &search = form<frmCustomerSearch>();
        QCOMPARE(search.cmdSelect.caption(), "Select");
        chooseRow(search, "4001");
        ScriptedMessageBox none;
        search.cmdSelect_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(document.lblCustomerName.caption(), "Acme Trucking");
        QCOMPARE(document.txtPrivateComments.text(), "Pays cash only\r\n\r\n");
    }

    void newCustomerReturnsToSearch()
    {
        frmCustomerSearch &search = form<frmCustomerSearch>();
        ScriptedMessageBox none;
        // Adding unloads the search and opens customer setup with a default name and txtCameFrom
        // "frmCustomerSearch".
        search.cmdAdd_Click();
        QVERIFY(!isLoaded<frmCustomerSearch>());
        frmCustomerSetup &customers = form<frmCustomerSetup>();
        QCOMPARE(customers.txtCameFrom.text(), "frmCustomerSearch");
        QCOMPARE(customers.txtCustomerName.text(), "New Customer");
        customers.txtCustomerName.setText("Gamma");
        // Taxable "No" with no rate is a case that tst_customerrules shows asks no tax question.
        customers.cmdDefaultTaxableNo_Click();
        customers.cmdSave_Click();
        // Returning from setup reopens the search filtered to the saved name, and both came-from
        // boxes end empty.
        customers.cmdMainMenu_Click();
        frmCustomerSearch &again = form<frmCustomerSearch>();
        QCOMPARE(again.txtSearchCustomerName.text(), "Gamma");
        QCOMPARE(gridNames(again), QStringList({"Gamma"}));
        QCOMPARE(again.txtCameFrom.text(), "");
        QCOMPARE(customers.txtCameFrom.text(), "");
    }
};

// QTEST_MAIN creates the application object that the windows need.
QTEST_MAIN(tst_customersearch)
#include "tst_customersearch.moc"
