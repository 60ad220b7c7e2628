/*
 * Tests the customer setup window by driving its buttons, list and boxes against a fresh
 * CustomerBusiness database that init builds for each test and cleanup drops. A typical test first
 * stores rows through business, then gets the window empty (customers) or with one customer picked
 * from its list (loaded). It then arms a ScriptedMessageBox with the message boxes it expects, in
 * order and with their answers, and fires a click or a _Click handler. Last, it checks that every
 * expected box appeared and compares the stored columns and the window's boxes with what the
 * action should leave.
 */
#include "customers/frmCustomerSetup.h"
#include "customers/frmSalesTaxSetup.h"
#include "tests/customers/customerfixture.h"

#include <QTest>

using platform::Answer;
using platform::form;
using platform::isLoaded;

// The customer window: New, Save (with its tax question), Delete, listing and searching.
class tst_customerwindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<CustomerBusiness> business;

    // Gives the customer window through form; the ScriptedMessageBox here carries no expectations
    // and is gone once the function returns, so boxes shown later fall under the caller's own
    // script.
    frmCustomerSetup &customers()
    {
        ScriptedMessageBox none;
        return form<frmCustomerSetup>();
    }
    // The customer of a key loaded into the window as a list choice would.
    frmCustomerSetup &loaded(const QString &key)
    {
        // Filling the list first is required, since the match below searches list entries; the
        // loop does not stop at a match, so with two entries of one key the later one ends
        // selected, and with none nothing is selected.
        frmCustomerSetup &window = customers();
        window.cmdGetCustomerData_Click();
        // Keys are compared as the text of each entry's item data, so "4001" picks the entry whose
        // data is 4001.
        for (int i = 0; i < window.lstCustomers.listCount(); ++i)
            if (QString::number(window.lstCustomers.itemData(i)) == key)
                window.lstCustomers.setListIndex(i);
        return window;
    }
    QStringList listed(const frmCustomerSetup &window)
    {
        // Names in the list's own order; callers that need a fixed order sort them.
        QStringList names;
        for (int i = 0; i < window.lstCustomers.listCount(); ++i)
            names << window.lstCustomers.list(i);
        return names;
    }

private slots:
    void init()
    {
        // A new database for each test, so rows, triggers and counters never carry over from one
        // test to the next; QVERIFY stops the test here if it could not be made.
        business = std::make_unique<CustomerBusiness>();
        QVERIFY(business->ok);
    }
    void cleanup() { business.reset(); }

    void newCustomerTakesCompanyDefaultTax()
    {
        // The company defaults are set before the window opens, and the next-customer counter is
        // checked to start at 4001, so the two Adds below must give 4001 and then 4002.
        frmCustomSetup &setup = form<frmCustomSetup>();
        setup.cboTaxState.setText("ID");
        setup.txtTotalTaxRate.setText(".07");
        setup.txtLocationCodeNumber.setText("0102");
        setup.txtLocalTaxRate.setText(".01");
        setup.txtStateTaxRate.setText(".06");
        setup.txtSalesTaxLocation.setText("Boise");
        frmCustomerSetup &window = customers();
        QCOMPARE(setup.txtNextCustomerRec.text(), "4001");

        // Nothing is expected, so allShown fails if either Add pops up a box.
        ScriptedMessageBox boxes;
        window.cmdAdd.click();
        window.cmdAdd.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));

        // Both new rows take the company tax defaults, but the sales tax record number stays null
        // even though a tax location name was set on the company setup.
        for (const QString key : {"4001", "4002"}) {
            QCOMPARE(business->customer(key, "CustomerAccountNumber"), key);
            QCOMPARE(business->customer(key, "CustomerName"), "New Customer");
            QCOMPARE(business->customer(key, "CustomerDefaultTaxableYesNo"), "Yes");
            QCOMPARE(business->customer(key, "CustomerTaxState"), "ID");
            QCOMPARE(business->customer(key, "CustomerTotalTaxRate"), ".07");
            QCOMPARE(business->customer(key, "CustomerTaxLocationCode"), "0102");
            QCOMPARE(business->customer(key, "CustomerLocalTaxRate"), ".01");
            QCOMPARE(business->customer(key, "CustomerStateTaxRate"), ".06");
            QCOMPARE(business->customer(key, "CustomerBalanceDue"), "0.00");
            QCOMPARE(business->customer(key, "CustomerSalesTaxRecordNumber"), "<null>");
        }
        // Each Add advances both counters: after two Adds from 4001, the last is 4002 and the next
        // is 4003.
        QCOMPARE(setup.txtLastCustomerRec.text(), "4002");
        QCOMPARE(setup.txtNextCustomerRec.text(), "4003");
        // The second new customer is shown, ready for its name.
        QCOMPARE(window.txtCustomerRecordNumber.text(), "4002");
        QCOMPARE(window.txtCustomerAccountNumber.text(), "4002");
        QCOMPARE(window.txtCustomerName.text(), "New Customer");
        QCOMPARE(window.txtTotalTaxRate.text(), ".07");
        QCOMPARE(window.lblTaxLocationCode.caption(), "0102");
        QVERIFY(window.Frame1.enabled());
        QVERIFY(window.cmdDelete.enabled());
        // Two rows with the same default name give two list entries.
        QCOMPARE(listed(window), QStringList({"New Customer", "New Customer"}));
    }

    // A row the database refuses is reported and the counter stays, so nothing is skipped.
    void newCustomerRefusedKeepsCounter()
    {
        frmCustomerSetup &window = customers();
        frmCustomSetup &setup = form<frmCustomSetup>();
        // The trigger aborts every insert into CustomerTable, so Add's row is refused by the
        // database itself.
        QVERIFY(business->execute("Create trigger RefuseCustomers before insert on CustomerTable "
                                  "begin select raise(abort, 'the table is locked'); end"));
        ScriptedMessageBox boxes;
        boxes.expect("could not be stored");
        window.cmdAdd_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // The counter still reads 4001 after the refusal, so the next Add tries 4001 again and no
        // number is lost.
        QCOMPARE(setup.txtNextCustomerRec.text(), "4001");
        QCOMPARE(business->customer("4001", "CustomerName"), "<none>");
    }

    void saveWritesTheBoxes()
    {
        // Credit limit and balance are given values here so the test can show that Save leaves
        // them alone.
        QVERIFY(business->addCustomer("4001", "Old",
                                      {{"CustomerTotalTaxRate", ".065"},
                                       {"CustomerDefaultTaxableYesNo", "Yes"},
                                       {"CustomerCreditLimit", "500"},
                                       {"CustomerBalanceDue", "0.00"}}));
        frmCustomerSetup &window = loaded("4001");
        QCOMPARE(window.txtCustomerName.text(), "Old");
        // The name and the address both hold an apostrophe; after Save only the name comes back
        // without it, and the address keeps it.
        window.txtCustomerName.setText("O'Brien Motors");
        window.txtCustomerAddress1.setText("12 O'Hara St");
        window.txtMiscCustomerInformation.setText("Pays cash\r\nCall first");
        // Copy runs after the typing, so the ship-to block takes the new name and address.
        // Choosing not taxable means Save asks no tax question and the box script below stays
        // empty.
        window.cmdCopy.click();
        window.cmdDefaultTaxableNo.click();

        ScriptedMessageBox boxes;
        window.cmdSave.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(business->customer("4001", "CustomerName"), "OBrien Motors");
        QCOMPARE(business->customer("4001", "CustomerNameShip"), "OBrien Motors");
        QCOMPARE(business->customer("4001", "CustomerAddress1"), "12 O'Hara St");
        QCOMPARE(business->customer("4001", "CustomerAddress1Ship"), "12 O'Hara St");
        // The two-line note is stored with its CR LF intact.
        QCOMPARE(business->customer("4001", "MiscCustomerInformation"), "Pays cash\r\nCall first");
        QCOMPARE(business->customer("4001", "CustomerDefaultTaxableYesNo"), "No");
        // The columns without a box keep what they held.
        QCOMPARE(business->customer("4001", "CustomerCreditLimit"), "500");
        QCOMPARE(business->customer("4001", "CustomerBalanceDue"), "0.00");
        QCOMPARE(window.txtCustomerRecordNumber.text(), "4001");
        QCOMPARE(window.txtCustomerName.text(), "OBrien Motors");
        QVERIFY(CustomerBusiness::flashShown());
    }

    void saveWithoutCustomerIsRefused()
    {
        // No customer is loaded, so Save must refuse whatever name was typed.
        frmCustomerSetup &window = customers();
        window.txtCustomerName.setText("D'Arcy");
        ScriptedMessageBox boxes;
        boxes.expect("You must create a new record in order to save it.");
        window.cmdSave_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // The refusal box has title "Customer Name Required" and icon 0; the typed name loses its
        // apostrophe all the same, and no DiaUpdated is loaded.
        QCOMPARE(boxes.shown().at(0).title, "Customer Name Required");
        QCOMPARE(boxes.shown().at(0).icon, 0);
        QCOMPARE(window.txtCustomerName.text(), "DArcy");
        QVERIFY(!isLoaded<DiaUpdated>());
    }

    // The three answers of the "Tax Information" question.
    void saveAsksForMissingTaxRate_data()
    {
        // Each row gives the answer to the question, whether the new name gets stored, and whether
        // the sales tax window opens.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("taxWindow");
        QTest::newRow("Yes saves") << int(Answer::Yes) << true << false;
        QTest::newRow("No saves and opens the rates") << int(Answer::No) << true << true;
        QTest::newRow("Cancel writes nothing") << int(Answer::Cancel) << false << false;
    }
    void saveAsksForMissingTaxRate()
    {
        QFETCH(int, answer);
        QFETCH(bool, written);
        QFETCH(bool, taxWindow);
        // Taxable Yes with a total rate of .000 is what makes Save ask the question.
        QVERIFY(business->addCustomer(
            "4001", "Acme",
            {{"CustomerDefaultTaxableYesNo", "Yes"}, {"CustomerTotalTaxRate", ".000"}}));
        frmCustomerSetup &window = loaded("4001");
        window.txtCustomerName.setText("Acme Trucking");

        ScriptedMessageBox boxes;
        // The question names the customer as typed ("Acme Trucking"), not as stored ("Acme"), and
        // shows the doubled quotes literally.
        boxes.expect("Acme Trucking is currently set as Taxable = ''Yes'' but there is no "
                     "Tax-Rate set for this customer.",
                     Answer(answer));
        window.cmdSave_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "Tax Information");
        QCOMPARE(boxes.shown().at(0).buttons, int(platform::YesNoCancel));
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconCritical));
        // Yes and No both store the row and flash; Cancel stores nothing and shows no flash.
        QCOMPARE(business->customer("4001", "CustomerName"), written ? "Acme Trucking" : "Acme");
        QCOMPARE(CustomerBusiness::flashShown(), written);
        QCOMPARE(isLoaded<frmSalesTaxSetup>(), taxWindow);
        if (taxWindow) {
            // On No the rate window opens visible, labelled with the typed name, with Post to
            // Customer enabled so a rate can be sent straight to this customer.
            frmSalesTaxSetup &rates = form<frmSalesTaxSetup>();
            QVERIFY(rates.isVisible());
            QCOMPARE(rates.lblCustomerInfo.caption(), "Acme Trucking");
            QVERIFY(rates.cmdPostToCustomer.enabled());
        }
    }

    void notTaxableNeverAsks()
    {
        // Not taxable means no question, so the empty script passes only if Save shows no box.
        QVERIFY(business->addCustomer("4001", "Acme", {{"CustomerDefaultTaxableYesNo", "No"}}));
        frmCustomerSetup &window = loaded("4001");
        ScriptedMessageBox boxes;
        window.cmdSave_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QVERIFY(CustomerBusiness::flashShown());
    }

    // A save that wrote nothing says so, keeps what was typed, and shows no "Updated".
    void saveThatWroteNothingShowsError()
    {
        QVERIFY(business->addCustomer("4001", "Acme", {{"CustomerDefaultTaxableYesNo", "No"}}));
        frmCustomerSetup &window = loaded("4001");
        window.txtCustomerAddress1.setText("1 Main St");
        // The row is deleted after the window loaded it, so Save finds no row to update.
        QVERIFY(business->execute("Delete from CustomerTable"));
        ScriptedMessageBox boxes;
        boxes.expect("no longer on file");
        window.cmdSave_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconCritical));
        QVERIFY(!isLoaded<DiaUpdated>());
        // The address and the record number stay as they were in the window, so the typed text is
        // not lost.
        QCOMPARE(window.txtCustomerAddress1.text(), "1 Main St");
        QCOMPARE(window.txtCustomerRecordNumber.text(), "4001");
    }

    void deleteDetachesVehicles()
    {
        // Vehicles 3001 to 3003 belong to 4001 and 3004 to 4002; only the first three may change.
        QVERIFY(business->addCustomer("4001", "Acme"));
        QVERIFY(business->addCustomer("4002", "Other"));
        for (const QString key : {"3001", "3002", "3003"})
            QVERIFY(
                business->insert("EquipmentTable", {{"EquipmentRecordNumber", key},
                                                    {"EquipmentOwnerCustomerRecordNumber", "4001"},
                                                    {"EquipmentOwnedByCustomer", "Acme"}}));
        QVERIFY(
            business->insert("EquipmentTable", {{"EquipmentRecordNumber", "3004"},
                                                {"EquipmentOwnerCustomerRecordNumber", "4002"}}));
        frmCustomerSetup &window = loaded("4001");

        ScriptedMessageBox boxes;
        // Yes is followed by two boxes, in order: the vehicle notice, whose count 3 matches the
        // three vehicles owned, and the deleted notice.
        boxes.expect("Acme WILL BE DELETED!\r\n\r\nAre you sure you want to continue?", Answer::Yes)
            .expect("3 Vehicle records were found with ''Acme'' ownership.\r\n\r\nThese 3 "
                    "vehicle records now have no ownership.")
            .expect("Customer has been deleted.");
        window.cmdDelete.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "DELETE");
        QCOMPARE(boxes.shown().at(1).title, "Equipment File Changed");
        QCOMPARE(boxes.shown().at(2).title, "Customer Deleted");
        QCOMPARE(boxes.shown().at(2).icon, int(platform::IconCritical));

        QCOMPARE(business->customer("4001", "CustomerName"), "<none>");
        // The three vehicles now have an empty owner number, yet keep "Acme" in their owned-by
        // name column; 4002's vehicle keeps its owner.
        QCOMPARE(business->count("Select * from EquipmentTable where "
                                 "EquipmentOwnerCustomerRecordNumber = ''"),
                 3);
        QCOMPARE(business->stored("Select * from EquipmentTable where EquipmentRecordNumber = "
                                  "'3001'",
                                  "EquipmentOwnedByCustomer"),
                 "Acme");
        QCOMPARE(business->stored("Select * from EquipmentTable where EquipmentRecordNumber = "
                                  "'3004'",
                                  "EquipmentOwnerCustomerRecordNumber"),
                 "4002");
        // After the delete the window is cleared and locked, and the list holds only the remaining
        // customer.
        QCOMPARE(window.txtCustomerRecordNumber.text(), "");
        QVERIFY(!window.Frame1.enabled());
        QCOMPARE(listed(window), QStringList({"Other"}));
    }

    void deleteWithoutVehiclesOrAnsweredNo()
    {
        QVERIFY(business->addCustomer("4001", "Acme"));
        frmCustomerSetup &window = loaded("4001");
        {
            ScriptedMessageBox boxes;
            // Answering No stores nothing; the same window then deletes on Yes, and with no
            // vehicles the equipment box is skipped.
            boxes.expect("WILL BE DELETED!", Answer::No);
            window.cmdDelete_Click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
            QCOMPARE(business->customer("4001", "CustomerName"), "Acme");
        }
        ScriptedMessageBox boxes;
        boxes.expect("WILL BE DELETED!", Answer::Yes).expect("Customer has been deleted.");
        window.cmdDelete_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(business->customer("4001", "CustomerName"), "<none>");
    }

    // Vehicles keep their owner unless the customer row really goes, and no "deleted" notice
    // is shown for a delete that failed.
    void failedDeleteKeepsVehicleOwners()
    {
        QVERIFY(business->addCustomer("4001", "Acme"));
        QVERIFY(
            business->insert("EquipmentTable", {{"EquipmentRecordNumber", "3001"},
                                                {"EquipmentOwnerCustomerRecordNumber", "4001"}}));
        // The trigger aborts every delete from CustomerTable, so the row stays after the Yes.
        QVERIFY(business->execute("Create trigger KeepCustomers before delete on CustomerTable "
                                  "begin select raise(abort, 'customer locked'); end"));
        frmCustomerSetup &window = loaded("4001");
        ScriptedMessageBox boxes;
        boxes.expect("WILL BE DELETED!", Answer::Yes).expect("could not be deleted");
        window.cmdDelete_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // The failure box replaces the deleted notice, the vehicle keeps owner 4001, and the
        // window still shows the customer.
        QVERIFY(!boxes.shownTexts().join('|').contains("Customer has been deleted."));
        QCOMPARE(business->customer("4001", "CustomerName"), "Acme");
        QCOMPARE(
            business->stored("Select * from EquipmentTable", "EquipmentOwnerCustomerRecordNumber"),
            "4001");
        QCOMPARE(window.txtCustomerRecordNumber.text(), "4001");
    }

    void listAndRefresh()
    {
        // Of the four rows only three are listed: the row with key 0 is left out of this list,
        // although the name search below does list its row.
        QVERIFY(business->addCustomer("0", "House Account"));
        QVERIFY(business->addCustomer("4001", "Zeta"));
        QVERIFY(business->addCustomer("4002", "alpha"));
        QVERIFY(business->addCustomer("4003", "Alpha"));
        frmCustomerSetup &window = customers();
        window.cmdGetCustomerData_Click();
        QCOMPARE(window.lstCustomers.listCount(), 3);
        // Nothing is selected after listing, so both frames and Delete stay disabled until a
        // customer is chosen.
        QCOMPARE(window.lstCustomers.listIndex(), -1);
        QVERIFY(!window.Frame1.enabled());
        QVERIFY(!window.Frame3.enabled());
        QVERIFY(!window.cmdDelete.enabled());
        // Two entries of one name load their own rows.
        QStringList keys;
        // "alpha" and "Alpha" are matched without regard to case, and selecting each must load a
        // different row; the keys are sorted because the test does not fix list order.
        for (int i = 0; i < window.lstCustomers.listCount(); ++i) {
            if (window.lstCustomers.list(i).compare("alpha", Qt::CaseInsensitive) != 0)
                continue;
            window.lstCustomers.setListIndex(i);
            keys << window.txtCustomerRecordNumber.text();
        }
        keys.sort();
        QCOMPARE(keys, QStringList({"4002", "4003"}));
        // Find with a number that has no row leaves the window empty.
        window.txtLastRecordViewed.setText("9999");
        window.cmdFindCustomer_Click();
        QCOMPARE(window.txtCustomerRecordNumber.text(), "");
        QVERIFY(!window.Frame1.enabled());
    }

    // The search finds the typed text anywhere in the name, literally, whatever its case.
    void searchByName_data()
    {
        // Each row gives what is typed, what the search box then shows, and the names it lists.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("apostrophe removed")
            << "O'Brien"
            << "OBrien" << QStringList({"obrien farm", "OBrien Motors"});
        QTest::newRow("letter case ignored")
            << "BRIEN"
            << "BRIEN" << QStringList({"obrien farm", "OBrien Motors"});
        // "100%" must not match "1000 Trucks", and "a_b" must not match "aXb Farm", so both
        // characters are matched as plain text.
        QTest::newRow("percent is literal") << "100%"
                                            << "100%" << QStringList({"100% Hauling"});
        QTest::newRow("underscore is literal") << "a_b"
                                               << "a_b" << QStringList({"a_b Rentals"});
        QTest::newRow("quote is text") << "\"x"
                                       << "\"x" << QStringList();
        // An empty search lists every row with a name, including the key-0 "House"; row 4007,
        // which has no name, is left out.
        QTest::newRow("empty lists every named row")
            << ""
            << ""
            << QStringList({"1000 Trucks", "100% Hauling", "a_b Rentals", "aXb Farm", "House",
                            "obrien farm", "OBrien Motors"});
    }
    void searchByName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QStringList, names);
        QVERIFY(business->addCustomer("0", "House"));
        QVERIFY(business->addCustomer("4001", "OBrien Motors"));
        QVERIFY(business->addCustomer("4002", "obrien farm"));
        QVERIFY(business->addCustomer("4003", "100% Hauling"));
        QVERIFY(business->addCustomer("4004", "1000 Trucks"));
        QVERIFY(business->addCustomer("4005", "a_b Rentals"));
        QVERIFY(business->addCustomer("4006", "aXb Farm"));
        QVERIFY(business->insert("CustomerTable", {{"CustomerRecordNumber", "4007"}}));
        frmCustomerSetup &window = customers();
        // Setting a different text first makes the second setText a real change of the box even
        // when the typed text is empty.
        window.txtSearchCustomer.setText("something");
        window.txtSearchCustomer.setText(typed);
        QCOMPARE(window.txtSearchCustomer.text(), shown);
        QStringList found = listed(window);
        QStringList expected = names;
        // Both sides are sorted without regard to case, so only the set of names is compared, not
        // its order.
        found.sort(Qt::CaseInsensitive);
        expected.sort(Qt::CaseInsensitive);
        QCOMPARE(found, expected);
    }

    void vehiclesActionWithoutVehicles()
    {
        QVERIFY(business->addCustomer("4001", "Acme"));
        frmCustomerSetup &window = loaded("4001");
        ScriptedMessageBox boxes;
        boxes.expect("This customer does not currently own any vehicles.");
        // A double-click on a customer who owns no vehicles shows a box with icon 0.
        window.lstCustomers_DblClick();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "No vehicles for this customer");
        QCOMPARE(boxes.shown().at(0).icon, 0);
        // The window is no longer loaded only after pending events are run, so its unload takes
        // effect later, not inside the double-click handler.
        QCoreApplication::processEvents();
        QVERIFY(!isLoaded<frmCustomerSetup>());
    }

    void returnButtonFollowsCameFrom()
    {
        QVERIFY(business->addCustomer("4001", "Acme"));
        frmCustomerSetup &window = loaded("4001");
        // With an empty came-from box, Main Menu hides the shown window and leaves that box empty.
        window.showModeless();
        window.cmdMainMenu_Click();
        QVERIFY(!window.isVisible());
        QCOMPARE(window.txtCameFrom.text(), "");
    }
};

QTEST_MAIN(tst_customerwindow)
#include "tst_customerwindow.moc"
