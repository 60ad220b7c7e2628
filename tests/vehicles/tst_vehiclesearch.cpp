/*
 * Drives the vehicle search window, and the windows it hands off to, through their event handlers.
 * ScriptedMessageBox answers message boxes in the order a test expects them, and RecordingPrinter
 * captures print jobs. init seeds customer 4001 and three vehicles, of which only 3001 has an
 * owner number. The helpers read the grid's keys, click a row and check the three row buttons
 * together. Tests follow a user's path, searching or picking a key, clicking a row, then pressing
 * Edit, New, Delete or Post Vehicle, and check both the windows' state and the stored rows.
 */
#include "customers/frmCustomerSetup.h"
#include "startup/frmCustomSetup.h"
#include "tests/support/formfixtures.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/support/scriptedprinterdialog.h"
#include "tests/vehicles/vehiclefixture.h"
#include "vehicles/frmEquipment.h"
#include "vehicles/frmEquipmentSearch.h"
#include "window/frmInvoiceHeader.h"

#include <QTest>

using platform::Answer;
using platform::form;
using platform::isLoaded;

// The vehicle search: searching, the row buttons, Edit, New, Delete and Post Vehicle, the
// customer window's request and the vehicle list.
class tst_vehiclesearch : public QObject
{
    Q_OBJECT

    std::unique_ptr<VehicleShop> shop;

    frmEquipmentSearch &search()
    {
        // The window is fetched while a ScriptedMessageBox expecting no boxes is in scope, so
        // loading it runs under the script and not under real message boxes.
        ScriptedMessageBox none;
        return form<frmEquipmentSearch>();
    }
    // The record numbers of the grid's rows, read without moving its current row.
    QStringList listedKeys(frmEquipmentSearch &window)
    {
        QStringList keys;
        // Column 7 is read as the record number. The loop runs over the grid's record count, so an
        // empty or unread list yields no keys.
        for (int row = 0; row < window.DataGridEquipment.recordCount(); ++row)
            keys << window.DataGridEquipment.cellText(row, 7);
        return keys;
    }
    // The user clicking a row of the grid.
    void chooseRow(frmEquipmentSearch &window, int row)
    {
        // The data control is moved before the click handler runs, so the handler sees that row as
        // current.
        window.AdodcEquipment.moveTo(row);
        window.DataGridEquipment_Click();
    }
    bool rowButtonsEnabled(frmEquipmentSearch &window)
    {
        // Both helpers require all three buttons to agree, so a mix of enabled and disabled
        // buttons satisfies neither.
        return window.cmdEquipment.enabled() && window.cmdDelete.enabled() &&
               window.cmdPostTruck.enabled();
    }
    bool rowButtonsDisabled(frmEquipmentSearch &window)
    {
        return !window.cmdEquipment.enabled() && !window.cmdDelete.enabled() &&
               !window.cmdPostTruck.enabled();
    }

private slots:
    void init()
    {
        shop = std::make_unique<VehicleShop>();
        QVERIFY(shop->open());
        // The customer's stored name, Acme Renamed, differs from the owner name Acme kept on
        // vehicle 3001, so a check can tell which of the two a window shows.
        QVERIFY(shop->addCustomer("4001", "Acme Renamed", {{"CustomerCity", "Dayton"}}));
        QVERIFY(shop->addVehicle("3001", "2019 Hauler", "4001", "Acme",
                                 {{"EquipmentModel", "HX"},
                                  {"EquipmentSerial", "VIN1"},
                                  {"EquipmentUnitNumber", "U1"},
                                  {"EquipmentLastHourMeter", "100"},
                                  {"EquipmentCurrentHourMeter", "150"},
                                  {"EquipmentLastServiceDate", "2026-01-05"}}));
        // 3002 and 3003 carry an owner name but no owner number.
        QVERIFY(shop->addVehicle("3002", "2020 Loader", "", "Zed", {{"EquipmentModel", "LX"}}));
        QVERIFY(shop->addVehicle("3003", "2018 Haulmaster", "", "Bea", {{"EquipmentModel", ""}}));
        // New Vehicle later expects the number 3004, the next one after the rows inserted here.
        shop->rereadCounters();
    }
    void cleanup()
    {
        platform::destroyAllForms();
        shop.reset();
    }

    void createdWithEveryVehicleAndRowButtonsOff()
    {
        frmEquipmentSearch &window = search();
        // The default key is Make, so the rows come in make order: 2018 Haulmaster, 2019 Hauler,
        // 2020 Loader. The record box shows the first row's number, and no row button is on until
        // a row is clicked.
        QCOMPARE(listedKeys(window), QStringList({"3003", "3001", "3002"}));
        QVERIFY(rowButtonsDisabled(window));
        QCOMPARE(window.lblSearchType.caption(), "Search Make");
        QCOMPARE(window.txtEquipRec.text(), "3003");
        QVERIFY(!window.Frame1.visible());
    }

    void searchStripsApostrophesAndWaitsForARowChoice()
    {
        frmEquipmentSearch &window = search();
        chooseRow(window, 0);
        QVERIFY(rowButtonsEnabled(window));
        window.txtSearchEquipment.setText("h'aul");
        // The apostrophe is removed from the box itself, and the search runs on the cleaned text.
        QCOMPARE(window.txtSearchEquipment.text(), "haul");
        QCOMPARE(listedKeys(window), QStringList({"3003", "3001"}));
        // Any new search turns the row buttons off again until a row is chosen.
        QVERIFY(rowButtonsDisabled(window));
        chooseRow(window, 1);
        QVERIFY(rowButtonsEnabled(window));
        window.txtSearchEquipment.setText("nothing like it");
        // With nothing matching, clicking row 0 finds no record, and the buttons stay off.
        chooseRow(window, 0);
        QVERIFY(rowButtonsDisabled(window));
    }

    void keySwitch_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("model leaves out no model only")
            << 1 << "Search Model" << QStringList{"3003", "3001", "3002"};
        QTest::newRow("customer by owner name")
            << 3 << "Search Customer" << QStringList{"3001", "3003", "3002"};
        QTest::newRow("unit number")
            << 4 << "Search Unit Number" << QStringList{"3003", "3002", "3001"};
    }
    void keySwitch()
    {
        QFETCH(int, option);
        QFETCH(QString, label);
        QFETCH(QStringList, keys);
        // Null unit numbers are first set to empty text, and the unit-number row then expects all
        // three vehicles to be listed.
        QVERIFY(shop->execute("Update EquipmentTable set EquipmentUnitNumber = '' where "
                              "EquipmentUnitNumber is null"));
        frmEquipmentSearch &window = search();
        window.txtSearchEquipment.setText("2");
        // The array order matches the option numbers in the data: 0 make, 1 model, 2 serial, 3
        // customer, 4 unit.
        platform::OptionButton *options[] = {&window.optSearchMake, &window.optSearchModel,
                                             &window.optSearchSerial, &window.optSearchCustomer,
                                             &window.optSearchUnit};
        options[option]->setValue(true);
        QCOMPARE(window.lblSearchType.caption(), label);
        // Switching the key clears the 2 typed above and lists every vehicle in that key's order.
        // 3003, whose model is an empty string, is still listed under Model.
        QCOMPARE(window.txtSearchEquipment.text(), "");
        QCOMPARE(listedKeys(window), keys);
        // Refresh lists every vehicle and keeps the key.
        window.cmdGetCustomerData_Click();
        QCOMPARE(window.lblSearchType.caption(), label);
        // The expected order is the make order from creation, not the order of the chosen key.
        QCOMPARE(listedKeys(window), QStringList({"3003", "3001", "3002"}));
    }

    void editVehicleOpensTheRowWithTheOwnerOfToday()
    {
        frmEquipmentSearch &window = search();
        window.showModeless();
        // Row 1 is vehicle 3001, the owned one with meter readings and a last PM date.
        chooseRow(window, 1);
        ScriptedMessageBox none;
        window.cmdEquipment_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        frmEquipment &vehicle = form<frmEquipment>();
        QVERIFY(vehicle.isVisible());
        QVERIFY(!window.isVisible());
        QVERIFY(!window.cmdDelete.enabled());
        QCOMPARE(vehicle.txtCameFrom.text(), "frmEquipmentSearch");
        QCOMPARE(vehicle.txtEquipmentRecordNumber.text(), "3001");
        QCOMPARE(vehicle.txtEquipmentModel.text(), "HX");
        // The old meter box shows the last reading, 100, and the new meter box shows the current
        // reading, 150.
        QCOMPARE(vehicle.txtOldHourMeter.text(), "100");
        QCOMPARE(vehicle.txtNewHourMeter.text(), "150");
        QCOMPARE(vehicle.DTPickerEquipmentLastServiceDate.value(), QDate(2026, 1, 5));
        // The owner's name and city are read from the customer table as it is now (Acme Renamed,
        // Dayton), not from the name Acme stored on the vehicle.
        QCOMPARE(vehicle.lblCustomerName.caption(), "Acme Renamed");
        QCOMPARE(vehicle.lblCustomerCity.caption(), "Dayton");
        QVERIFY(vehicle.cmdSave.enabled() && vehicle.Frame4.enabled());
        // Back: the search is refreshed and shown again.
        vehicle.cmdMainMenu_Click();
        QVERIFY(window.isVisible());
        QVERIFY(rowButtonsDisabled(window));
    }

    // With no current row there is no vehicle to open: Edit Vehicle opens nothing, rather
    // than a blank vehicle window ready to save.
    void editVehicleWithNoRowOpensNothing_data()
    {
        QTest::addColumn<bool>("unreadable");
        QTest::newRow("nothing matches the search") << false;
        QTest::newRow("the list could not be read") << true;
    }
    void editVehicleWithNoRowOpensNothing()
    {
        QFETCH(bool, unreadable);
        frmEquipmentSearch &window = search();
        window.showModeless();
        // Renaming the table makes the grid's query fail. The text typed in that case, haul, would
        // otherwise match rows, so there the empty grid comes from the failed read alone.
        if (unreadable)
            QVERIFY(shop->execute("Alter table EquipmentTable rename to EquipmentAway"));
        ScriptedMessageBox none;
        window.txtSearchEquipment.setText(unreadable ? "haul" : "nothing like it");
        QCOMPARE(window.AdodcEquipment.recordCount(), 0);
        // Both ways of opening a vehicle are tried, the button and a double-click, and neither may
        // raise a box.
        window.cmdEquipment_Click();
        window.DataGridEquipment_DblClick();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        // A window that is loaded but hidden passes; only a visible vehicle or setup window fails
        // the check.
        QVERIFY(!isLoaded<frmEquipment>() || !form<frmEquipment>().isVisible());
        QVERIFY(!isLoaded<frmCustomSetup>() || !form<frmCustomSetup>().isVisible());
        QVERIFY(window.isVisible());
    }

    void newVehicleHidesTheSearch()
    {
        frmEquipmentSearch &window = search();
        window.showModeless();
        ScriptedMessageBox none;
        window.cmdNewEquipment_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QVERIFY(!window.isVisible());
        frmEquipment &vehicle = form<frmEquipment>();
        QVERIFY(vehicle.isVisible());
        // New Vehicle writes the row with the next number, 3004, before the vehicle window is even
        // saved, so the table already holds the make New Vehicle.
        QCOMPARE(vehicle.txtEquipmentRecordNumber.text(), "3004");
        QCOMPARE(shop->vehicle("3004", "EquipmentMake"), "New Vehicle");
    }

    void deleteVehicleAsksAndRefreshes()
    {
        frmEquipmentSearch &window = search();
        // Row 2 is vehicle 3002, the last one in make order.
        chooseRow(window, 2);
        ScriptedMessageBox boxes;
        boxes.expect("THE CURRENT VEHICLE WILL BE DELETED!", Answer::No)
            .expect("Are you sure you want to delete this record?", Answer::Yes);
        // The script's two boxes are taken in order across both clicks. After the first click,
        // answered No, all three rows are still there.
        window.cmdDelete_Click();
        QCOMPARE(shop->count("Select * from EquipmentTable"), 3);
        window.cmdDelete_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(shop->vehicle("3002", "EquipmentMake"), "<none>");
        // The grid is re-read after the delete, and the row buttons stay off until another row is
        // chosen.
        QCOMPARE(listedKeys(window), QStringList({"3003", "3001"}));
        QVERIFY(rowButtonsDisabled(window));
    }

    void postVehicle_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("vehicleOnDocument");
        QTest::addColumn<QString>("expectedBox");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<QString>("storedMake");
        // A closed document gets only an Ok. An open one that already has a vehicle asks first,
        // and No keeps its make as Old. An open one with no vehicle number but a typed make, Old,
        // is overwritten without asking.
        QTest::newRow("closed is refused") << "CLOSED"
                                           << "3002"
                                           << "Cannot post vehicle to a "
                                              "CLOSED invoice."
                                           << false << "Old";
        QTest::newRow("open with a vehicle asks, No")
            << "OPEN"
            << "3002"
            << "ALREADY HAS A VEHICLE POSTED" << false << "Old";
        QTest::newRow("open with a vehicle asks, Yes")
            << "OPEN"
            << "3002"
            << "ALREADY HAS A VEHICLE POSTED" << true << "2019 Hauler";
        QTest::newRow("typed vehicle text is replaced") << "OPEN"
                                                        << ""
                                                        << "" << true << "2019 Hauler";
    }
    void postVehicle()
    {
        QFETCH(QString, status);
        QFETCH(QString, vehicleOnDocument);
        QFETCH(QString, expectedBox);
        QFETCH(bool, answerYes);
        QFETCH(QString, storedMake);
        // The document holds the make Old and, in every row but the last, vehicle 3002.
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", status,
                                  {{"InvoiceEquipmentRecordNumber", vehicleOnDocument},
                                   {"InvoiceEquipmentMake", "Old"}}));
        {
            ScriptedMessageBox none;
            // The document is opened in the main window before the search, so Post Vehicle has a
            // document to write to.
            shop->show("2001");
        }
        frmEquipmentSearch &window = search();
        window.showModeless();
        chooseRow(window, 1);
        ScriptedMessageBox boxes;
        // The answer follows the row: Ok for a closed document, otherwise Yes or No as the row
        // sets it.
        if (!expectedBox.isEmpty())
            boxes.expect(expectedBox, status == "CLOSED" ? Answer::Ok
                                      : answerYes        ? Answer::Yes
                                                         : Answer::No);
        window.cmdPostTruck_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(shop->document("2001", "InvoiceEquipmentMake"), storedMake);
        frmInvoiceHeader &main = shop->main();
        // When the post is refused, the main window still shows Old and the search stays open.
        if (storedMake == "Old") {
            QCOMPARE(main.lblMake.caption(), "Old");
            QVERIFY(window.isVisible());
            return;
        }
        // A successful post writes 3001 and its current reading, 150 and not the last reading of
        // 100, to the document. It also shows the flash, hides the search and shows the main
        // window.
        QCOMPARE(main.txtEquipmentRecordNumber.text(), "3001");
        QCOMPARE(main.lblHourMeter.caption(), "150"); // the current reading
        QCOMPARE(shop->document("2001", "InvoiceEquipmentRecordNumber"), "3001");
        QCOMPARE(shop->document("2001", "InvoiceEquipmentHourMeter"), "150");
        QVERIFY(VehicleShop::flashShown());
        QVERIFY(!window.isVisible());
        QVERIFY(main.isVisible());
    }

    void aRowChangedSinceTheGridWasReadIsTakenAsStored()
    {
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN"));
        {
            ScriptedMessageBox none;
            shop->show("2001");
        }
        frmEquipmentSearch &window = search();
        window.showModeless();
        // A new reading entered on a work order while the search kept its rows.
        QVERIFY(shop->execute("Update EquipmentTable set EquipmentCurrentHourMeter = '175' "
                              "where EquipmentRecordNumber = '3001'"));
        // The grid still holds 150 for 3001 at this point. The checks below expect 175 in the
        // vehicle window and on the posted document, so each of them reads the stored row and not
        // the grid's copy.
        chooseRow(window, 1);
        ScriptedMessageBox none;
        window.cmdEquipment_Click();
        frmEquipment &vehicle = form<frmEquipment>();
        QCOMPARE(vehicle.txtNewHourMeter.text(), "175");
        // Saving the vehicle must not write the grid's older 150 back.
        vehicle.cmdSave_Click();
        QCOMPARE(shop->vehicle("3001", "EquipmentCurrentHourMeter"), "175");
        // The search is shown again directly, not through the vehicle window's Back button, so the
        // refresh that Back performs does not happen before the post.
        vehicle.hide();
        window.showModeless();
        chooseRow(window, 1);
        window.cmdPostTruck_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shop->main().lblHourMeter.caption(), "175");
        QCOMPARE(shop->document("2001", "InvoiceEquipmentHourMeter"), "175");
    }

    void customerRequestHandsOverTheVehicles()
    {
        // 3004 repeats 3001's make, model and serial under the same customer, so the list holds
        // two identical lines.
        QVERIFY(shop->addVehicle("3004", "2019 Hauler", "4001", "Acme",
                                 {{"EquipmentModel", "HX"}, {"EquipmentSerial", "VIN1"}}));
        ScriptedMessageBox none;
        frmCustomerSetup &customers = form<frmCustomerSetup>();
        customers.showModeless();
        customers.txtCustomerRecordNumber.setText("4001");
        // Double-clicking the customer hands the request to the search, which is shown with that
        // customer's vehicles in lstEquipment while the customer window is hidden.
        customers.lstCustomers_DblClick();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        frmEquipmentSearch &window = form<frmEquipmentSearch>();
        QVERIFY(window.isVisible());
        QVERIFY(!customers.isVisible());
        QCOMPARE(window.txtUserCameFromPage.text(), "CustomerSetup");
        QCOMPARE(window.lstEquipment.listCount(), 2);
        QCOMPARE(window.lstEquipment.list(0), "2019 Hauler  HX  VIN1");
        QCOMPARE(window.lstEquipment.list(1), "2019 Hauler  HX  VIN1");
        // Each item carries its vehicle's record number. The two are summed so the check holds in
        // either order.
        QCOMPARE(window.lstEquipment.itemData(0) + window.lstEquipment.itemData(1), 3001 + 3004);
        QCOMPARE(window.lblCustomerRecordNumber.caption(), "");
    }

    void customerWithoutVehiclesGetsTheWholeSearch()
    {
        QVERIFY(shop->addCustomer("4002", "Empty Farm"));
        frmEquipmentSearch &window = search();
        // The typed text is there to show that it is cleared when the customer turns out to own no
        // vehicles.
        window.txtSearchEquipment.setText("loader");
        ScriptedMessageBox boxes;
        boxes.expect("This customer does not currently own any vehicles.");
        frmCustomerSetup &customers = form<frmCustomerSetup>();
        customers.txtCustomerRecordNumber.setText("4002");
        customers.lstCustomers_DblClick();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QVERIFY(window.isVisible());
        QCOMPARE(window.txtSearchEquipment.text(), "");
        QCOMPARE(listedKeys(window), QStringList({"3003", "3001", "3002"}));
        // The unload of the customer window is checked only after pending events have been
        // processed.
        QCoreApplication::processEvents();
        QVERIFY(!isLoaded<frmCustomerSetup>());
    }

    void panelClearChangesNothingTheUserSees()
    {
        // The extra customer fields give each panel label something to format.
        QVERIFY(shop->execute("Update CustomerTable set CustomerState = 'OH', CustomerZip = "
                              "'45402', CustomerPhoneNumber = '555', CustomerFaxNumber = '556' "
                              "where CustomerRecordNumber = '4001'"));
        frmEquipmentSearch &window = search();
        window.txtSearchEquipment.setText("haul");
        chooseRow(window, 1);
        // Setting the customer number caption fills the panel from the customer table: city, state
        // and zip as "Dayton, OH  45402", phone and fax on one line, and an empty contact.
        window.lblCustomerRecordNumber.setCaption("4001");
        QCOMPARE(window.lblCustomerCityStateZip.caption(), "Dayton, OH  45402");
        QCOMPARE(window.lblCustomerPhoneFax.caption(), "Ph 555 / Fax 556");
        QCOMPARE(window.lblCustomerContact.caption(), "Contact: ");
        window.txtEquipmentMake.setText("x");
        window.lstEquipment.addItem("kept", 1);
        // Clear Residual empties the panel's boxes and labels but leaves the list items, the
        // search text, the grid's current row and the row buttons as they were.
        window.cmdClearResidual_Click();
        QCOMPARE(window.txtEquipmentMake.text(), "");
        QCOMPARE(window.lblCustomerName.caption(), "");
        QCOMPARE(window.lstEquipment.listCount(), 1);
        QCOMPARE(window.txtSearchEquipment.text(), "haul");
        QCOMPARE(window.AdodcEquipment.position(), 1);
        QVERIFY(rowButtonsEnabled(window));
    }

    void vehicleListFromTheMenu()
    {
        frmEquipmentSearch &window = search();
        // The haul search leaves two rows, 3003 and 3001, and the list printout works from the
        // grid's current query.
        window.txtSearchEquipment.setText("haul");
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        {
            ScriptedMessageBox boxes;
            // The page count is the row count divided by 13, so 2/13 gives 0.153846153846154.
            // Answering No prints nothing and opens no print dialog.
            boxes.expect("Your vehicle list will consist of 0.153846153846154 printed pages.",
                         Answer::No);
            shop->main().mnuFileEquipmentList_Click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
            QCOMPARE(boxes.shown().at(0).title, "PRINT RECORDS");
            QCOMPARE(boxes.shown().at(0).icon, int(platform::IconQuestion));
        }
        QCOMPARE(dialog.shown(), 0);
        QVERIFY(window.isVisible());
        // The first print is cancelled in the dialog, and the second asks for three copies. Each
        // print is confirmed with a box before that.
        dialog.answerCancel();
        dialog.answerCopies(3);
        ScriptedMessageBox boxes;
        boxes.expect("Are you sure you want to continue?", Answer::Yes)
            .expect("Are you sure you want to continue?", Answer::Yes);
        window.cmdPrint_Click();
        QCOMPARE(printer.jobCount(), 0);
        window.cmdPrint_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // The print dialog was opened twice, each time preset to 1.
        QCOMPARE(dialog.presets(), QList<int>({1, 1}));
        QCOMPARE(printer.jobCount(), 3);
        // The grid's current query alone, each copy from page 1.
        QCOMPARE(printer.printedTexts().count("Acme"), 3);
        // Acme, the owner of 3001, is printed once per copy. Zed, the owner of 3002, is outside
        // the haul search.
        QCOMPARE(printer.printedTexts().count("Zed"), 0);
        // Printing leaves the grid on its first row.
        QCOMPARE(window.AdodcEquipment.position(), 0);
    }
};

QTEST_MAIN(tst_vehiclesearch)
#include "tst_vehiclesearch.moc"
