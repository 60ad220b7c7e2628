/*
 * Drives the vehicle window through its buttons against a VehicleShop business that is opened anew
 * for each test, with a fixed clock so the dates the window stores can be compared as text. Each
 * test gets the window through form<frmEquipment>() and presses buttons by calling their click
 * handlers. A ScriptedMessageBox lists the boxes expected, in order, and their answers; afterwards
 * the test reads stored columns back through VehicleShop::vehicle and checks whether the "Updated"
 * flash is visible. Each data-driven test pairs a _data slot, which adds columns and rows, with a
 * slot that fetches them by the same names. cleanup destroys every form before the business and
 * clock are released.
 */
#include "startup/frmCustomSetup.h"
#include "tests/support/fixedclock.h"
#include "tests/support/formfixtures.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/vehicles/vehiclefixture.h"
#include "vehicles/frmEquipment.h"
#include "vehicles/frmEquipmentSearch.h"
#include "window/frmInvoiceHeader.h"

#include <QTest>

using platform::Answer;
using platform::form;
using platform::isLoaded;

// The vehicle window: New, Save, Delete, the owner frame and the return button.
class tst_vehiclewindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<VehicleShop> shop;
    // Set in init and reset last in cleanup, so every date the window stores during a test comes
    // from the one fixed moment.
    std::unique_ptr<testsupport::FixedClock> clock;

    // Returns form<frmEquipment>() while an empty script of boxes is alive, so the window's load
    // runs with no box expected; the script ends when the function returns.
    frmEquipment &vehicleWindow()
    {
        ScriptedMessageBox none;
        return form<frmEquipment>();
    }
    // A new vehicle made by New, with no box shown.
    frmEquipment &newVehicle()
    {
        // New is pressed under a second empty script, so the record it makes takes the next
        // vehicle number from setup without any box.
        frmEquipment &window = vehicleWindow();
        ScriptedMessageBox none;
        window.cmdAdd_Click();
        return window;
    }

private slots:
    // Runs before each test slot, so every test starts from a newly opened business whose vehicle
    // counter is at 3001.
    void init()
    {
        clock =
            std::make_unique<testsupport::FixedClock>(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        shop = std::make_unique<VehicleShop>();
        // If the business fails to open, QVERIFY ends the test here, before any form is touched.
        QVERIFY(shop->open());
        // New copies this setup list into the vehicle it creates, as the first test checks on the
        // stored row.
        shop->setup().txtEquipmentCommonPartsList.setText("FILTER SERVICE");
    }
    void cleanup()
    {
        // Forms go first, while the business they read from is still open; the clock goes last.
        platform::destroyAllForms();
        shop.reset();
        clock.reset();
    }

    // New stores the row at once: it takes 3001 from setup's counter, which then reads 3002, and
    // the row stays on file with its defaults after the window is left without Save. Those
    // defaults are make "New Vehicle", interval time "Months", both service dates on the fixed
    // clock's day and a meter of 0.
    void newVehicleLeftAloneStaysStoredAndAdvancesCounter()
    {
        QCOMPARE(shop->setup().txtNextEquipmentRec.text(), "3001");
        frmEquipment &window = newVehicle();
        // New by itself never raises the "Updated" flash.
        QVERIFY(!VehicleShop::flashShown());
        QCOMPARE(window.txtEquipmentRecordNumber.text(), "3001");
        QCOMPARE(window.txtEquipmentMake.text(), "New Vehicle");
        // After New the three frames and Save and Delete are on, unlike the blank window that
        // setupMenuOpensAFreshWindow checks.
        QVERIFY(window.Frame1.enabled() && window.Frame2.enabled() && window.Frame3.enabled());
        QVERIFY(window.cmdSave.enabled() && window.cmdDelete.enabled());
        QCOMPARE(shop->setup().txtNextEquipmentRec.text(), "3002");
        // Shown modeless so that the hiding done by the return button can be seen through
        // isVisible.
        window.showModeless();
        window.cmdMainMenu_Click();
        QVERIFY(!window.isVisible());
        QCOMPARE(shop->vehicle("3001", "EquipmentMake"), "New Vehicle");
        QCOMPARE(shop->vehicle("3001", "EquipmentCommonPartsList"), "FILTER SERVICE");
        QCOMPARE(shop->vehicle("3001", "EquipmentServiceIntervalTime"), "Months");
        QCOMPARE(shop->vehicle("3001", "EquipmentLastServiceDate"), "2026-03-14");
        QCOMPARE(shop->vehicle("3001", "EquipmentNextServiceDate"), "2026-03-14");
        QCOMPARE(shop->vehicle("3001", "EquipmentCurrentHourMeter"), "0");
    }

    // Each row gives the typed make, meter reading and interval and what Save must store. For
    // example, "12.50 hrs" is stored as "12.5", "1,200" as "1200", and an empty or non-numeric
    // entry as "0".
    void save_data()
    {
        QTest::addColumn<QString>("make");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("storedMake");
        QTest::addColumn<QString>("storedReading");
        QTest::addColumn<QString>("storedInterval");
        QTest::addColumn<bool>("flash");
        QTest::newRow("units after the number") << "2019 Hauler"
                                                << "12.50 hrs"
                                                << "6"
                                                << "2019 Hauler"
                                                << "12.5"
                                                << "6" << true;
        QTest::newRow("empty and non-numeric") << "Hauler"
                                               << ""
                                               << "abc"
                                               << "Hauler"
                                               << "0"
                                               << "0" << true;
        QTest::newRow("thousands comma") << "Hauler"
                                         << "1,200"
                                         << ""
                                         << "Hauler"
                                         << "1200"
                                         << "0" << true;
        QTest::newRow("apostrophes go") << "O'Brien's rig"
                                        << "5"
                                        << "3"
                                        << "OBriens rig"
                                        << "5"
                                        << "3" << true;
        // Only the exact default make skips the flash; the next row, in lower case, shows that the
        // comparison is case-sensitive.
        QTest::newRow("New Vehicle: no flash") << "New Vehicle"
                                               << "0"
                                               << "0"
                                               << "New Vehicle"
                                               << "0"
                                               << "0" << false;
        QTest::newRow("other case flashes") << "new vehicle"
                                            << "0"
                                            << "0"
                                            << "new vehicle"
                                            << "0"
                                            << "0" << true;
    }
    void save()
    {
        QFETCH(QString, make);
        QFETCH(QString, reading);
        QFETCH(QString, interval);
        QFETCH(QString, storedMake);
        QFETCH(QString, storedReading);
        QFETCH(QString, storedInterval);
        QFETCH(bool, flash);
        frmEquipment &window = newVehicle();
        window.txtEquipmentMake.setText(make);
        window.txtNewHourMeter.setText(reading);
        window.cboEquipmentServiceInterval.setText(interval);
        // An empty script: allShown then confirms that no box appeared during Save.
        ScriptedMessageBox none;
        window.cmdSave_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shop->vehicle("3001", "EquipmentMake"), storedMake);
        QCOMPARE(shop->vehicle("3001", "EquipmentCurrentHourMeter"), storedReading);
        QCOMPARE(shop->vehicle("3001", "EquipmentServiceInterval"), storedInterval);
        // The meter box is rewritten with the stored value, so "12.50 hrs" reads back as "12.5".
        QCOMPARE(window.txtNewHourMeter.text(), storedReading);
        QCOMPARE(VehicleShop::flashShown(), flash);
    }

    // A make of two apostrophes is empty once they are removed, so Save refuses it with a "No
    // Make" box. The model still loses its apostrophe ("F'150" becomes "F150"), so the stripping
    // happens before the make check. The stored make stays the default and no flash appears.
    void makeOfApostrophesOnlyIsRefused()
    {
        frmEquipment &window = newVehicle();
        window.txtEquipmentMake.setText("''");
        window.txtEquipmentModel.setText("F'150");
        ScriptedMessageBox boxes;
        boxes.expect("You must enter at least a MAKE to save the record.");
        window.cmdSave_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "No Make");
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconExclamation));
        QCOMPARE(window.txtEquipmentModel.text(), "F150");
        QCOMPARE(shop->vehicle("3001", "EquipmentMake"), "New Vehicle");
        QVERIFY(!VehicleShop::flashShown());
    }

    // Save never adds a row: a vehicle deleted meanwhile, or a blank window with Save on
    // (as opening a vehicle no longer on file once left it), is refused aloud, never flashed.
    void savingAVehicleNotOnFileSaysSoWithoutUpdated_data()
    {
        QTest::addColumn<bool>("blank");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("deleted meanwhile")
            << false << "The vehicle 3001 is no longer on file; nothing was saved.";
        QTest::newRow("no vehicle loaded")
            << true << "The vehicle is no longer on file; nothing was saved.";
    }
    // In the blank row, enableForVehicle turns Save on with no vehicle loaded; in the other row,
    // New's row 3001 is loaded. The table is emptied before Save, and the refusal names the number
    // only when the window holds one.
    void savingAVehicleNotOnFileSaysSoWithoutUpdated()
    {
        QFETCH(bool, blank);
        QFETCH(QString, refusal);
        frmEquipment &window = blank ? vehicleWindow() : newVehicle();
        if (blank)
            window.enableForVehicle();
        window.txtEquipmentMake.setText("Hauler");
        // Empties the table behind the window's back, the way a delete on another computer would.
        QVERIFY(shop->execute("Delete from EquipmentTable"));
        ScriptedMessageBox boxes;
        boxes.expect(refusal);
        window.cmdSave_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().first().title, "Database Error");
        // Still no rows: Save only updates an existing row and never inserts one.
        QCOMPARE(shop->count("Select * from EquipmentTable"), 0);
        QVERIFY(!VehicleShop::flashShown());
    }

    // The first confirmation is answered No and the row stays. The inner block ends that script
    // before the second one is made. Then Yes, with txtCameFrom set to the search window, deletes
    // the row and leaves neither the vehicle window nor the search window loaded.
    void deleteAsksThenUnloads()
    {
        frmEquipment &window = newVehicle();
        {
            ScriptedMessageBox boxes;
            boxes.expect("THE CURRENT VEHICLE WILL BE DELETED!", Answer::No);
            window.cmdDelete_Click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        QCOMPARE(shop->count("Select * from EquipmentTable"), 1);
        ScriptedMessageBox boxes;
        boxes.expect("Are you sure you want to delete this record?", Answer::Yes);
        window.txtCameFrom.setText("frmEquipmentSearch");
        window.cmdDelete_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "DELETE");
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconCritical));
        QCOMPARE(shop->count("Select * from EquipmentTable"), 0);
        // Events queued by the delete are processed before the loaded state of the two windows is
        // checked.
        QCoreApplication::processEvents();
        QVERIFY(!isLoaded<frmEquipment>());
        QVERIFY(!isLoaded<frmEquipmentSearch>());
    }

    // Against the three customers added in typeAhead, typed text matches the leading letters of a
    // name, ignoring case. "BR" finds Brown & Sons (4002). An apostrophe is removed from the box
    // itself. Empty text picks Acme (4003), first by name. "zz" matches nothing, so the owner
    // stays 4001.
    void typeAhead_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("owner");
        QTest::newRow("first letters, any case") << "BR"
                                                 << "BR"
                                                 << "4002";
        QTest::newRow("apostrophe removed") << "b'r"
                                            << "br"
                                            << "4002";
        QTest::newRow("empty: first of all") << ""
                                             << ""
                                             << "4003";
        QTest::newRow("no match keeps the owner") << "zz"
                                                  << "zz"
                                                  << "4001";
    }
    void typeAhead()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, owner);
        QVERIFY(shop->addCustomer("4001", "Zed Farm",
                                  {{"CustomerAddress1", "1 Main"}, {"CustomerContactName", "Al"}}));
        QVERIFY(shop->addCustomer("4002", "Brown & Sons"));
        QVERIFY(shop->addCustomer("4003", "Acme"));
        frmEquipment &window = newVehicle();
        // Setting the number label fills the name and contact labels from that customer's row, so
        // "Al" is shown as "Contact: Al".
        window.lblCustomerRecordNumber.setCaption("4001");
        QCOMPARE(window.lblCustomerName.caption(), "Zed Farm");
        QCOMPARE(window.lblCustomerContact.caption(), "Contact: Al");
        // Typing "x" first makes each row's text a change from what the box holds, including the
        // empty row.
        window.txtSearchCustomer.setText("x");
        window.txtSearchCustomer.setText(typed);
        QCOMPARE(window.txtSearchCustomer.text(), shown);
        QCOMPARE(window.lblCustomerRecordNumber.caption(), owner);
        ScriptedMessageBox none;
        // Save stores both the owner's number and that customer's name as CustomerTable has it for
        // the same number.
        window.cmdSave_Click();
        QCOMPARE(shop->vehicle("3001", "EquipmentOwnerCustomerRecordNumber"), owner);
        QCOMPARE(shop->vehicle("3001", "EquipmentOwnedByCustomer"),
                 shop->value("Select CustomerName from CustomerTable where "
                             "CustomerRecordNumber = ?",
                             {owner}));
    }

    // The customer with record number "0" is left out, so the list holds one entry whose item data
    // is 4001.
    void ownerListLeavesOutRecordZero()
    {
        QVERIFY(shop->addCustomer("0", "House"));
        QVERIFY(shop->addCustomer("4001", "Zed Farm"));
        frmEquipment &window = vehicleWindow();
        QCOMPARE(window.cboEquipmentOwnedBy.listCount(), 1);
        QCOMPARE(window.cboEquipmentOwnedBy.itemData(0), 4001);
    }

    // Answering Yes clears the name label and stores both owner columns empty at once, with no
    // Save pressed after the clear.
    void clearCustomerEmptiesOwnerAndSaves()
    {
        QVERIFY(shop->addCustomer("4001", "Zed Farm"));
        frmEquipment &window = newVehicle();
        window.txtEquipmentMake.setText("Hauler");
        window.lblCustomerRecordNumber.setCaption("4001");
        {
            ScriptedMessageBox none;
            window.cmdSave_Click();
        }
        QCOMPARE(shop->vehicle("3001", "EquipmentOwnedByCustomer"), "Zed Farm");
        ScriptedMessageBox boxes;
        boxes.expect("This action will clear the customer from this vehicle.", Answer::Yes);
        window.cmdRemoveCustomerFromEquipment_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "Clear Customer");
        QCOMPARE(window.lblCustomerName.caption(), "");
        QCOMPARE(shop->vehicle("3001", "EquipmentOwnerCustomerRecordNumber"), "");
        QCOMPARE(shop->vehicle("3001", "EquipmentOwnedByCustomer"), "");
    }

    // The text in txtCameFrom decides which window the return button shows: "frmInvoiceHeader"
    // shows the main window, "frmEquipmentSearch" shows the search window, and an empty text shows
    // neither.
    void returnButtonFollowsCameFrom_data()
    {
        QTest::addColumn<QString>("cameFrom");
        QTest::addColumn<bool>("mainShown");
        QTest::addColumn<bool>("searchShown");
        QTest::newRow("work order") << "frmInvoiceHeader" << true << false;
        QTest::newRow("search") << "frmEquipmentSearch" << false << true;
        QTest::newRow("nothing") << "" << false << false;
    }
    void returnButtonFollowsCameFrom()
    {
        QFETCH(QString, cameFrom);
        QFETCH(bool, mainShown);
        QFETCH(bool, searchShown);
        frmEquipment &window = vehicleWindow();
        // The main window is hidden first, so whether it is visible afterwards comes only from the
        // return button.
        shop->main().hide();
        window.showModeless();
        window.txtCameFrom.setText(cameFrom);
        window.cmdMainMenu_Click();
        QVERIFY(!window.isVisible());
        // The return button empties txtCameFrom, so a later return does not reuse the old origin.
        QCOMPARE(window.txtCameFrom.text(), "");
        QCOMPARE(shop->main().isVisible(), mainShown);
        QVERIFY(isLoaded<frmEquipmentSearch>()); // refreshed unseen
        QCOMPARE(form<frmEquipmentSearch>().isVisible(), searchShown);
    }

    // Even with vehicle 3001 just made by New, the main menu's Setup Equipment gives a window with
    // no record loaded, coming from the main window, and with Save and the first frame off.
    void setupMenuOpensAFreshWindow()
    {
        frmEquipment &first = newVehicle();
        QCOMPARE(first.txtEquipmentRecordNumber.text(), "3001");
        ScriptedMessageBox none;
        shop->main().mnuFileSetupEquipment_Click();
        // Lets events queued by the menu handler run before the window is fetched and checked.
        QCoreApplication::processEvents();
        frmEquipment &fresh = form<frmEquipment>();
        QVERIFY(fresh.isVisible());
        QCOMPARE(fresh.txtEquipmentRecordNumber.text(), "");
        QCOMPARE(fresh.txtCameFrom.text(), "frmInvoiceHeader");
        QVERIFY(!fresh.cmdSave.enabled());
        QVERIFY(!fresh.Frame1.enabled());
    }
};

// QTEST_MAIN supplies main() for this test object, and the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_vehiclewindow)
#include "tst_vehiclewindow.moc"
