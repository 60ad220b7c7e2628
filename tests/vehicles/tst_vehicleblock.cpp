/*
 * Qt Test cases for the work order's vehicle block. They drive the forms' click handlers, buttons
 * and keys against a VehicleShop fixture that is built fresh for each test with two customers and
 * four vehicles. Before each action a test arms a ScriptedMessageBox with the boxes it expects and
 * the answers to give, or with nothing, then checks allShown() and the rows left in the document
 * and vehicle tables. The _data() slots feed rows to the test of the same name, and the helpers
 * listVehicle3002 and press let one test body cover every window that opens a vehicle by its
 * record number.
 */
#include "maintenance/frmEquipmentDue.h"
#include "startup/frmCustomSetup.h"
#include "tests/support/formfixtures.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/vehicles/vehiclefixture.h"
#include "vehicles/DiaOverrideVehicle.h"
#include "vehicles/frmEquipment.h"
#include "vehicles/frmEquipmentSearch.h"
#include "vehicles/frmFindEquipmentForInvoice.h"
#include "window/frmInvoiceHeader.h"

#include <QApplication>
#include <QTest>

using platform::Answer;
using platform::form;
using platform::isLoaded;

// The vehicle block of the work order: Find Vehicle with the picker, Remove, Edit Vehicle,
// Edit Odometer and the dialog that types vehicle text for one document; and every path that
// opens a vehicle by its record number, for a vehicle no longer on file.
class tst_vehicleblock : public QObject
{
    Q_OBJECT

    std::unique_ptr<VehicleShop> shop;

    // Valid only between init and cleanup; outside them shop is null.
    frmInvoiceHeader &main() { return shop->main(); }

    // Work order 2001 of bill-to 4001, ship-to account `shipTo`, carrying vehicle 3002.
    void showWorkOrder(const QString &status = "OPEN", const QString &shipTo = "4001")
    {
        // A failing QVERIFY in this helper returns only from the helper: the failure is recorded,
        // but the calling test runs on. The document's make "Old" and meter "7" differ from
        // vehicle 3002's own "2017 Rig" and 9, so later checks can tell document text apart from
        // the vehicle record.
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", status,
                                  {{"InvoiceBillToCustomerNumber", "4001"},
                                   {"InvoiceBillToCustomerName", "Acme"},
                                   {"InvoiceShipToCustomerNumber", shipTo},
                                   {"InvoiceShipToCustomerName", "Bravo"},
                                   {"InvoiceEquipmentRecordNumber", "3002"},
                                   {"InvoiceEquipmentMake", "Old"},
                                   {"InvoiceEquipmentHourMeter", "7"}}));
        // Nothing is expected, so allShown() here checks that showing the document raised no box.
        ScriptedMessageBox none;
        shop->show("2001");
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
    }

private slots:
    // Vehicles 3001 and 3002 belong to Acme (4001), 3003 to Bravo (4002), and 3004 to account
    // 4009, which is never added as a customer. 3001 has a last reading of 100 and a current one
    // of 150; 3002 has only a current reading, 9.
    void init()
    {
        shop = std::make_unique<VehicleShop>();
        QVERIFY(shop->open());
        QVERIFY(shop->addCustomer("4001", "Acme"));
        QVERIFY(shop->addCustomer("4002", "Bravo"));
        QVERIFY(shop->addVehicle("3001", "2019 Hauler", "4001", "Acme",
                                 {{"EquipmentModel", "HX"},
                                  {"EquipmentLastHourMeter", "100"},
                                  {"EquipmentCurrentHourMeter", "150"}}));
        QVERIFY(shop->addVehicle("3002", "2017 Rig", "4001", "Acme",
                                 {{"EquipmentCurrentHourMeter", "9"}}));
        QVERIFY(shop->addVehicle("3003", "Zulu Loader", "4002", "Bravo"));
        QVERIFY(shop->addVehicle("3004", "Other", "4009", "Else"));
        // After this the next vehicle number is 3005, one past the highest added, as overrideNew
        // checks.
        shop->rereadCounters();
    }
    void cleanup()
    {
        // Forms are destroyed before the shop they were read from is reset.
        platform::destroyAllForms();
        shop.reset();
    }

    // Rows per case: with a ship-to that is Acme's own or empty, the picker lists Acme's two
    // vehicles; with Bravo as ship-to it lists three, Acme's two plus 3003, and the label joins
    // both names with "  OR  ". Vehicle 3004 appears in none.
    void findVehicle_data()
    {
        QTest::addColumn<QString>("shipTo");
        QTest::addColumn<QString>("ownerLabel");
        QTest::addColumn<int>("rows");
        QTest::newRow("same customer") << "4001"
                                       << "Acme" << 2;
        QTest::newRow("no ship-to account") << ""
                                            << "Acme" << 2;
        QTest::newRow("another ship-to customer") << "4002"
                                                  << "Acme  OR  Bravo" << 3;
    }
    void findVehicle()
    {
        QFETCH(QString, shipTo);
        QFETCH(QString, ownerLabel);
        QFETCH(int, rows);
        showWorkOrder("OPEN", shipTo);
        // Find saves an open document even when nothing changed: the stale total is put right.
        QVERIFY(shop->execute("Update InvoiceTable set InvoiceTotal = '99.00'"));
        ScriptedMessageBox none;
        main().cmdFindEquipment_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        // The stored total of 99.00 was set just before the click; 0.00 shows the save rewrote it.
        QCOMPARE(shop->document("2001", "InvoiceTotal"), "0.00");
        QVERIFY(isLoaded<frmFindEquipmentForInvoice>());
        frmFindEquipmentForInvoice &picker = form<frmFindEquipmentForInvoice>();
        QVERIFY(picker.isVisible());
        QCOMPARE(picker.lblEquipmentOwnedBy.caption(), ownerLabel);
        QCOMPARE(picker.DataGridEquipment.recordCount(), rows);
        // The first row is current, so it can be selected at once.
        QVERIFY(picker.cmdSelect.enabled());
        // With a bill-to on the document, Find opens the picker and not the full vehicle search.
        QVERIFY(!isLoaded<frmEquipmentSearch>());
    }

    // The document has a ship-to account but no bill-to, so Find goes straight to the vehicle
    // search and no picker is loaded.
    void findVehicleWithoutBillToOpensTheSearch()
    {
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN",
                                  {{"InvoiceShipToCustomerNumber", "4002"}}));
        ScriptedMessageBox none;
        shop->show("2001");
        main().cmdFindEquipment_Click();
        QVERIFY(!isLoaded<frmFindEquipmentForInvoice>());
        QVERIFY(form<frmEquipmentSearch>().isVisible());
    }

    void pickerSelectPutsTheCurrentReadingOnWithoutAsking()
    {
        showWorkOrder("OPEN", "4002");
        ScriptedMessageBox none;
        main().cmdFindEquipment_Click();
        frmFindEquipmentForInvoice &picker = form<frmFindEquipmentForInvoice>();
        // Ordered by owner, make: Acme's 2017 Rig, 2019 Hauler, then Bravo's.
        picker.AdodcEquipment.moveTo(1);
        // The grid's click handler makes the picker read the row that moveTo made current; this is
        // what updates the label and Select.
        picker.DataGridEquipment_Click();
        QCOMPARE(picker.lblEquipmentOwnedBy.caption(), "Acme");
        QVERIFY(picker.cmdSelect.enabled());
        picker.cmdSelect_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(main().txtEquipmentRecordNumber.text(), "3001");
        // 150 is 3001's current reading, not its last (100). It goes on the document with no
        // question asked, which none.allShown() confirms.
        QCOMPARE(main().lblHourMeter.caption(), "150");
        QCOMPARE(shop->document("2001", "InvoiceEquipmentRecordNumber"), "3001");
        QCOMPARE(shop->document("2001", "InvoiceEquipmentMake"), "2019 Hauler");
        QCOMPARE(shop->document("2001", "InvoiceEquipmentModel"), "HX");
        QCOMPARE(shop->document("2001", "InvoiceEquipmentHourMeter"), "150");
        QVERIFY(!VehicleShop::flashShown());
        // The picker is checked as unloaded only after pending events have run.
        QCoreApplication::processEvents();
        QVERIFY(!isLoaded<frmFindEquipmentForInvoice>());
    }

    // The picker opens with the focus in its grid: the arrow keys choose the row and Enter,
    // or a click on Select, puts its vehicle on the work order.
    void pickerSelectsByKeyboard_data()
    {
        // Each row gives the keys sent to the focused widget, whether Select is then clicked, and
        // the vehicle number and make expected on the document.
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<bool>("clickSelect");
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QString>("make");
        // Builds a QTestEventList holding one key click per key, in the order given.
        const auto keys = [](std::initializer_list<Qt::Key> list) {
            QTestEventList events;
            for (Qt::Key key : list)
                events.addKeyClick(key);
            return events;
        };
        // Ordered by owner, make: Acme's 2017 Rig, 2019 Hauler, then Bravo's Zulu Loader.
        QTest::newRow("Down, Enter") << keys({Qt::Key_Down, Qt::Key_Return}) << false << "3001"
                                     << "2019 Hauler";
        // Trace from row 0: Down 1, Down 2, Up 1, Down 2, then the last Down has no row below and
        // stays on row 2, Bravo's 3003.
        QTest::newRow("Down, Down, Up, Down, Down, Enter")
            << keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down,
                     Qt::Key_Return})
            << false << "3003"
            << "Zulu Loader";
        QTest::newRow("Down, then a click on Select") << keys({Qt::Key_Down}) << true << "3001"
                                                      << "2019 Hauler";
        QTest::newRow("Enter at once") << keys({Qt::Key_Return}) << false << "3002"
                                       << "2017 Rig";
    }
    void pickerSelectsByKeyboard()
    {
        QFETCH(QTestEventList, keys);
        QFETCH(bool, clickSelect);
        showWorkOrder("OPEN", "4002");
        ScriptedMessageBox none;
        // This goes through the button widget rather than calling its handler, so the picker comes
        // up the way a press of the button opens it.
        main().cmdFindEquipment.click();
        frmFindEquipmentForInvoice &picker = form<frmFindEquipmentForInvoice>();
        // The picker must be the active window before keys are simulated, or they would not reach
        // its grid.
        QApplication::setActiveWindow(&picker);
        QVERIFY(QTest::qWaitForWindowActive(&picker));
        QVERIFY(picker.DataGridEquipment.hasFocus());
        // Each key is delivered to whichever widget has the focus when it is sent, so a key that
        // moves the focus sends the following keys elsewhere.
        for (QTestEvent *key : keys)
            key->simulate(QApplication::focusWidget());
        if (clickSelect)
            QTest::mouseClick(picker.cmdSelect.widget(), Qt::LeftButton);
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        // QTEST compares the value with the current data row's "vehicle" column; the next line
        // does the same for "make".
        QTEST(shop->document("2001", "InvoiceEquipmentRecordNumber"), "vehicle");
        QTEST(shop->document("2001", "InvoiceEquipmentMake"), "make");
        QCoreApplication::processEvents();
        QVERIFY(!isLoaded<frmFindEquipmentForInvoice>());
    }

    // The picker is opened while the work order is still OPEN. The status is then set to CLOSED in
    // the table and the document shown again, so the double-click must see the new status: the
    // vehicle stays 3002 and the make "Old".
    void pickerLeftOpenDoesNotChangeAClosedInvoice()
    {
        showWorkOrder();
        ScriptedMessageBox boxes;
        main().cmdFindEquipment_Click();
        frmFindEquipmentForInvoice &picker = form<frmFindEquipmentForInvoice>();
        QVERIFY(shop->execute("Update InvoiceTable set InvoiceStatus = 'CLOSED'"));
        shop->show("2001");
        boxes.expect("Cannot post vehicle to a CLOSED invoice.");
        picker.DataGridEquipment_DblClick();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(shop->document("2001", "InvoiceEquipmentRecordNumber"), "3002");
        QCOMPARE(main().lblMake.caption(), "Old");
    }

    // With the vehicle table emptied, a click and a double-click on the empty grid post nothing
    // and Select stays disabled. Only All Equipment leads on, opening the search and unloading the
    // picker.
    void pickerWithoutVehiclesLeadsOnlyAway()
    {
        QVERIFY(shop->execute("Delete from EquipmentTable"));
        showWorkOrder();
        ScriptedMessageBox none;
        main().cmdFindEquipment_Click();
        frmFindEquipmentForInvoice &picker = form<frmFindEquipmentForInvoice>();
        picker.DataGridEquipment_Click();
        picker.DataGridEquipment_DblClick();
        QVERIFY(!picker.cmdSelect.enabled());
        QCOMPARE(shop->document("2001", "InvoiceEquipmentRecordNumber"), "3002");
        picker.cmdAllEquipement_Click();
        QVERIFY(form<frmEquipmentSearch>().isVisible());
        QCoreApplication::processEvents();
        QVERIFY(!isLoaded<frmFindEquipmentForInvoice>());
    }

    // The picker is opened on 2001 and left open. Finding again from Bravo's 2002 must re-read it:
    // the label becomes Bravo, one row is listed, and the double-click posts 3003 to 2002 only,
    // leaving 2001 on 3002.
    void pickerLeftOpenFollowsTheNextDocumentsCustomer()
    {
        showWorkOrder();
        ScriptedMessageBox none;
        main().cmdFindEquipment_Click();
        QCOMPARE(form<frmFindEquipmentForInvoice>().DataGridEquipment.recordCount(), 2);
        // The picker stays open while the user moves on to Bravo's work order.
        QVERIFY(shop->addDocument("2002", "1002", "ORDER", "OPEN",
                                  {{"InvoiceBillToCustomerNumber", "4002"},
                                   {"InvoiceBillToCustomerName", "Bravo"},
                                   {"InvoiceShipToCustomerNumber", "4002"}}));
        shop->show("2002");
        main().cmdFindEquipment_Click();
        QCoreApplication::processEvents();
        frmFindEquipmentForInvoice &picker = form<frmFindEquipmentForInvoice>();
        QCOMPARE(picker.lblEquipmentOwnedBy.caption(), "Bravo");
        QCOMPARE(picker.DataGridEquipment.recordCount(), 1);
        picker.DataGridEquipment_DblClick();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shop->document("2002", "InvoiceEquipmentRecordNumber"), "3003");
        QCOMPARE(shop->document("2001", "InvoiceEquipmentRecordNumber"), "3002");
    }

    // The first check runs before any document is shown; its inner scope ends that
    // ScriptedMessageBox before the next one is made.
    void removeVehicle()
    {
        {
            ScriptedMessageBox boxes;
            boxes.expect("There is no current work order displayed to remove this vehicle from.");
            main().cmdClearTruck_Click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
            QCOMPARE(boxes.shown().at(0).title, "No Current Work Order");
        }
        showWorkOrder();
        ScriptedMessageBox boxes;
        boxes
            .expect("Are you sure you want to clear the current vehicle from this invoice?",
                    Answer::No)
            .expect("Are you sure you want to clear the current vehicle from this invoice?",
                    Answer::Yes);
        // The first answer, No, leaves the make and Edit Vehicle as they were. The second, Yes,
        // clears the document's three vehicle fields and hides both edit buttons.
        main().cmdClearTruck_Click();
        QCOMPARE(main().lblMake.caption(), "Old");
        QVERIFY(main().cmdEditEquipment.visible());
        main().cmdClearTruck_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "Remove Vehicle From Invoice");
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconCritical));
        QCOMPARE(shop->document("2001", "InvoiceEquipmentRecordNumber"), "");
        QCOMPARE(shop->document("2001", "InvoiceEquipmentMake"), "");
        QCOMPARE(shop->document("2001", "InvoiceEquipmentHourMeter"), "");
        QVERIFY(!main().cmdEditEquipment.visible());
        QVERIFY(!main().cmdEditMeterOnly.visible());
        QVERIFY(!VehicleShop::flashShown());
        // Removing the vehicle from the work order leaves the vehicle's own record as it was.
        QCOMPARE(shop->vehicle("3002", "EquipmentMake"), "2017 Rig");
    }

    void editVehicleShowsTheRecordOverTheWorkOrder()
    {
        showWorkOrder();
        ScriptedMessageBox none;
        main().cmdEditEquipment_Click();
        frmEquipment &vehicle = form<frmEquipment>();
        QVERIFY(vehicle.isVisible());
        QVERIFY(main().isVisible());
        QCOMPARE(vehicle.txtEquipmentRecordNumber.text(), "3002");
        QCOMPARE(vehicle.txtEquipmentMake.text(), "2017 Rig");
        // An empty txtCameFrom here contrasts with overrideNew, where the vehicle window opened
        // through New reads "frmInvoiceHeader".
        QCOMPARE(vehicle.txtCameFrom.text(), "");
        QCOMPARE(vehicle.lblCustomerName.caption(), "Acme");
        QVERIFY(vehicle.cmdSave.enabled());
        // Its change stays off the document until a vehicle is put on it again.
        vehicle.txtEquipmentMake.setText("2017 Big Rig");
        vehicle.cmdSave_Click();
        QCOMPARE(shop->vehicle("3002", "EquipmentMake"), "2017 Big Rig");
        QCOMPARE(main().lblMake.caption(), "Old");
    }

    // A missing answer stands for Cancel on the input box. A confirmation is the expected second
    // box's text, or part of it; empty means no second box. Stored is 3002's current reading
    // afterward, from a starting value of 9.
    void editOdometer_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("stored");
        // 1234.5 minus the current 9 gives the 1225.5 change; in the rows below, 1234 - 9 = 1225,
        // -20 - 9 = -29 and 5 - 9 = -4.
        QTest::newRow("decimal")
            << std::optional<QString>("1234.5")
            << " Are you sure you want to change the Odometer from 9 to 1234.5 "
               "?\r\n\r\nThis will change the Odometer by 1225.5"
            << "1234.5";
        QTest::newRow("units after the number") << std::optional<QString>("1234km") << "to 1234 ?"
                                                << "1234";
        QTest::newRow("thousands as typed")
            << std::optional<QString>("1,234")
            << "to 1234 ?\r\n\r\nThis will change the Odometer by 1225"
            << "1234";
        QTest::newRow("negative goes on") << std::optional<QString>("-20") << "by -29"
                                          << "-20";
        QTest::newRow("lower goes on") << std::optional<QString>("5") << "by -4"
                                       << "5";
        // Refused, with nothing written: what the leading number would cut short.
        QTest::newRow("decimal comma refused")
            << std::optional<QString>("1,5") << "The Odometer Reading \"1,5\" cannot be read"
            << "9";
        QTest::newRow("zero ends silently") << std::optional<QString>("0") << ""
                                            << "9";
        QTest::newRow("no number ends silently") << std::optional<QString>("abc") << ""
                                                 << "9";
        QTest::newRow("cancel ends silently") << std::optional<QString>() << ""
                                              << "9";
    }
    void editOdometer()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, confirmation);
        QFETCH(QString, stored);
        showWorkOrder();
        ScriptedMessageBox boxes;
        // The prompt shows an empty last reading, since 3002 has none, the current 9 and a rule of
        // 81 underscores.
        boxes.expectInput("Last Odometer Reading:      \r\nCurrent Odometer Reading: 9\r\n" +
                              QString(81, '_') + "\r\nEnter the ''New'' current Odometer Reading:",
                          answer);
        // A refused reading is told apart by its message and answered Ok. A confirmation is
        // answered Yes. An empty confirmation arms no second box.
        const bool refused = confirmation.startsWith("The Odometer Reading");
        if (!confirmation.isEmpty())
            boxes.expect(confirmation, refused ? Answer::Ok : Answer::Yes);
        main().cmdEditMeterOnly_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "CHANGE THE ODOMETER READING ON THIS VEHICLE");
        QCOMPARE(shop->vehicle("3002", "EquipmentCurrentHourMeter"), stored);
        // The last reading stays empty in every row, even when the current one changes.
        QCOMPARE(shop->vehicle("3002", "EquipmentLastHourMeter"), "");
        if (refused)
            QCOMPARE(boxes.shown().at(1).title, "Invalid Odometer");
        // Cancel, zero, no number and a refused reading all leave the document's meter at 7, with
        // no flash.
        if (confirmation.isEmpty() || refused) {
            QCOMPARE(shop->document("2001", "InvoiceEquipmentHourMeter"), "7");
            QVERIFY(!VehicleShop::flashShown());
            return;
        }
        QCOMPARE(boxes.shown().at(1).title, "CHANGE Odometer Reading");
        QCOMPARE(boxes.shown().at(1).icon, int(platform::IconQuestion));
        QCOMPARE(main().lblHourMeter.caption(), stored);
        QCOMPARE(shop->document("2001", "InvoiceEquipmentHourMeter"), stored);
        QVERIFY(VehicleShop::flashShown());
    }

    // The windows that list vehicles, shown with vehicle 3002 as the row the person chose;
    // none for the work order's own buttons.
    platform::Form *listVehicle3002(const QString &path)
    {
        ScriptedMessageBox none;
        if (path.startsWith("frmEquipmentSearch")) {
            frmEquipmentSearch &search = form<frmEquipmentSearch>();
            search.showModeless();
            // The click handler after moveTo makes the search read row 0, and the record number it
            // shows confirms the row.
            search.AdodcEquipment.moveTo(0); // by make: "2017 Rig" first
            search.DataGridEquipment_Click();
            if (search.txtEquipRec.text() != "3002")
                return nullptr;
            return &search;
        }
        if (path.startsWith("frmEquipmentDue")) {
            // Every vehicle's service interval is set to 0 before the list is filled; the loop
            // then looks for 3002 among its rows.
            if (!shop->execute("Update EquipmentTable set EquipmentServiceInterval = '0'"))
                return nullptr;
            frmEquipmentDue &due = form<frmEquipmentDue>();
            due.showModeless();
            due.cmdListNoPmEquipment_Click();
            for (int row = 0; row < due.lstEquipmentDue.listCount(); ++row) {
                // The list keeps each row's record number as its item data, compared here as a
                // number.
                if (due.lstEquipmentDue.itemData(row) == 3002) {
                    due.lstEquipmentDue.setListIndex(row);
                    due.lstEquipmentDue.setSelected(row, true);
                    return &due;
                }
            }
        }
        return nullptr;
    }
    // Maps each data-row path to its action. Post Vehicle goes through the button's click(); the
    // other paths call their handlers. An unknown path fails the test, and that QFAIL returns only
    // from this helper.
    void press(const QString &path)
    {
        if (path == "frmInvoiceHeader.cmdEditEquipment")
            main().cmdEditEquipment_Click();
        else if (path == "frmInvoiceHeader.cmdEditMeterOnly")
            main().cmdEditMeterOnly_Click();
        else if (path == "frmInvoiceHeader.cmdCompletePmService")
            main().cmdCompletePmService_Click();
        else if (path == "frmEquipmentSearch.cmdEquipment")
            form<frmEquipmentSearch>().cmdEquipment_Click();
        else if (path == "frmEquipmentSearch.cmdPostTruck")
            form<frmEquipmentSearch>().cmdPostTruck.click();
        else if (path == "frmEquipmentSearch.DataGridEquipment")
            form<frmEquipmentSearch>().DataGridEquipment_DblClick();
        else if (path == "frmEquipmentDue.lstEquipmentDue")
            form<frmEquipmentDue>().lstEquipmentDue_DblClick();
        else if (path == "frmEquipmentDue.cmdEquipment")
            form<frmEquipmentDue>().cmdEquipment_Click();
        else
            QFAIL(qPrintable("no such path: " + path));
    }

    // A vehicle deleted since a document carried it or a list read it: every path that opens
    // or writes to it by its record number says it is gone, asks nothing more, opens no
    // vehicle window (a blank one would stand, ready to save, for the vehicle that is gone),
    // changes neither the document nor any vehicle, announces nothing, and leaves the window
    // it was pressed in as it was.
    void vehicleNoLongerOnFileIsSaid_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("consequence");
        QTest::newRow("Edit Vehicle") << "frmInvoiceHeader.cmdEditEquipment"
                                      << "it cannot be opened";
        QTest::newRow("Edit Odometer") << "frmInvoiceHeader.cmdEditMeterOnly"
                                       << "its odometer reading cannot be changed";
        QTest::newRow("Completed a PM Service") << "frmInvoiceHeader.cmdCompletePmService"
                                                << "its PM service cannot be recorded";
        QTest::newRow("vehicle search, Edit Vehicle") << "frmEquipmentSearch.cmdEquipment"
                                                      << "it cannot be opened";
        QTest::newRow("vehicle search, double-click") << "frmEquipmentSearch.DataGridEquipment"
                                                      << "it cannot be opened";
        QTest::newRow("vehicle search, Post Vehicle") << "frmEquipmentSearch.cmdPostTruck"
                                                      << "it cannot be posted to the work order";
        QTest::newRow("PM due list, double-click") << "frmEquipmentDue.lstEquipmentDue"
                                                   << "it cannot be opened";
        QTest::newRow("PM due list, View or Edit Selected Vehicle")
            << "frmEquipmentDue.cmdEquipment"
            << "it cannot be opened";
    }
    void vehicleNoLongerOnFileIsSaid()
    {
        QFETCH(QString, path);
        QFETCH(QString, consequence);
        showWorkOrder();
        // Paths from the work order need no list window. The others open one and choose 3002
        // before it is deleted, so that window holds a row for a vehicle that is gone.
        const bool listed = !path.startsWith("frmInvoiceHeader");
        platform::Form *opener = listed ? listVehicle3002(path) : nullptr;
        QVERIFY(!listed || opener);
        QVERIFY(shop->execute("Delete from EquipmentTable where EquipmentRecordNumber = '3002'"));
        ScriptedMessageBox boxes;
        // Completed a PM Service shows its own box first, answered Ok, before the not-on-file box.
        if (path.endsWith("cmdCompletePmService"))
            boxes.expect("You have indicated that a PM Service has been completed", Answer::Ok);
        boxes.expect("This vehicle is no longer on file, so " + consequence + ".");
        press(path);
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().last().title, "Vehicle Not on File");
        QCOMPARE(boxes.shown().last().icon, int(platform::IconCritical));
        QVERIFY(!VehicleShop::flashShown());
        QCOMPARE(main().lblHourMeter.caption(), "7");
        QCOMPARE(shop->document("2001", "InvoiceEquipmentHourMeter"), "7");
        QCOMPARE(shop->document("2001", "InvoiceEquipmentRecordNumber"), "3002");
        // Three is the four vehicles minus the deleted 3002: no vehicle row was made or removed by
        // the press.
        QCOMPARE(shop->count("Select * from EquipmentTable"), 3);
        // Passes only if the vehicle window was never loaded or is hidden.
        QVERIFY(!isLoaded<frmEquipment>() || !form<frmEquipment>().isVisible());
        if (opener)
            QVERIFY(opener->isVisible());
    }

    // Deleted in the vehicle window, the vehicle stays in the vehicle search's list, which was
    // read before: Post Vehicle on its row says it is gone and leaves the work order as it was.
    void postVehicleOfAVehicleDeletedSinceItWasListed()
    {
        showWorkOrder();
        frmInvoiceHeader &w = main();
        // Reaches the vehicle search the way a user does: tab 2, Find Vehicle, then All Equipment
        // in the picker.
        const auto searchVehicles = [&w]() -> frmEquipmentSearch & {
            w.SSTab1.setTab(2);
            w.cmdFindEquipment.click();
            form<frmFindEquipmentForInvoice>().cmdAllEquipement.click();
            return form<frmEquipmentSearch>();
        };
        // Steps through the search's rows, letting it read each one, until the record number shown
        // is the key. It returns false if no row matches.
        const auto chooseRow = [](frmEquipmentSearch &search, const QString &key) {
            for (int row = 0; row < search.AdodcEquipment.recordCount(); ++row) {
                search.AdodcEquipment.moveTo(row);
                search.DataGridEquipment_Click();
                if (search.txtEquipRec.text() == key)
                    return true;
            }
            return false;
        };
        ScriptedMessageBox boxes;
        frmEquipmentSearch &search = searchVehicles();
        QVERIFY(chooseRow(search, "3003"));
        search.cmdEquipment.click();
        // The box is armed after the vehicle window opens but before Delete is clicked, which
        // raises it; Yes deletes 3003.
        boxes.expect("THE CURRENT VEHICLE WILL BE DELETED!", Answer::Yes);
        form<frmEquipment>().cmdDelete.click();
        QCOMPARE(shop->count("Select * from EquipmentTable where EquipmentRecordNumber = '3003'"),
                 0);

        // The second trip reaches the same search window, whose list was read before the delete
        // and so still has 3003's row.
        QCOMPARE(&searchVehicles(), &search);
        QVERIFY(chooseRow(search, "3003"));
        boxes.expect(
            "This vehicle is no longer on file, so it cannot be posted to the work order.");
        search.cmdPostTruck.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().last().title, "Vehicle Not on File");
        QVERIFY(!VehicleShop::flashShown());
        QCOMPARE(w.txtEquipmentRecordNumber.text(), "3002");
        QCOMPARE(w.lblMake.caption(), "Old");
        QCOMPARE(shop->document("2001", "InvoiceEquipmentRecordNumber"), "3002");
        QCOMPARE(shop->document("2001", "InvoiceEquipmentMake"), "Old");
        QVERIFY(search.isVisible());
    }

    // No document has been shown, since init shows none.
    void overrideNeedsADocument()
    {
        ScriptedMessageBox boxes;
        boxes.expect("There is no current work order to save the vehicle information to.");
        main().cmdOverrideVehicle_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "No Work Order");
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconExclamation));
    }

    void overrideUpdateTypesTextForThisDocumentOnly()
    {
        showWorkOrder();
        // The callback runs on the modal dialog while it is open, and cmdOverrideVehicle_Click
        // returns only after the dialog closes. So the checks inside run before those after the
        // click.
        ModalShowRecorder modal([](platform::Form &shown) {
            auto &dialog = dynamic_cast<DiaOverrideVehicle &>(shown);
            QCOMPARE(dialog.txtMake.text(), "Old");
            // The dialog starts from the document's values: the meter is 7, not vehicle 3002's 9.
            QCOMPARE(dialog.lblHourMeter.caption(), "7");
            dialog.cmdClear_Click();
            dialog.txtModel.setText("typed");
            dialog.cmdReset_Click(); // back to the document's values, not the typed ones
            QCOMPARE(dialog.txtModel.text(), "");
            dialog.txtMake.setText("O'Neil rig");
            dialog.txtHourMeter.setText("12k");
            // The two Update clicks meet the two armed answers in order: Cancel first, then Yes.
            dialog.cmdUpdate_Click(); // Cancel: stays open
            QCOMPARE(dialog.txtMake.text(), "O'Neil rig");
            dialog.cmdUpdate_Click();
        });
        ScriptedMessageBox boxes;
        boxes.expect("You are about to comit the current vehicle information", Answer::Cancel)
            .expect("You are about to comit the current vehicle information", Answer::Yes);
        main().cmdOverrideVehicle_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "COMIT VEHICLE INFO TO THE WORK ORDER?");
        QVERIFY(modal.wasShown<DiaOverrideVehicle>());
        // Update drops the record number and stores the typed text unchanged, apostrophe and "12k"
        // included, while vehicle 3002 keeps its own make.
        QCOMPARE(shop->document("2001", "InvoiceEquipmentRecordNumber"), "");
        QCOMPARE(shop->document("2001", "InvoiceEquipmentMake"), "O'Neil rig");
        QCOMPARE(shop->document("2001", "InvoiceEquipmentHourMeter"), "12k");
        QVERIFY(!main().cmdEditEquipment.visible());
        QCOMPARE(shop->vehicle("3002", "EquipmentMake"), "2017 Rig");
        QVERIFY(VehicleShop::flashShown());
        QCoreApplication::processEvents();
        QVERIFY(!isLoaded<DiaOverrideVehicle>());
    }

    void overrideNew_data()
    {
        QTest::addColumn<QString>("make");
        QTest::addColumn<QString>("storedMake");
        QTest::newRow("typed make") << "Big 'Rig'"
                                    << "Big Rig";
    }
    void overrideNew()
    {
        QFETCH(QString, make);
        QFETCH(QString, storedMake);
        showWorkOrder();
        // The new vehicle is expected to take 3005 and move the counter on to 3006, checked after
        // the click.
        QCOMPARE(shop->setup().txtNextEquipmentRec.text(), "3005");
        ModalShowRecorder modal([make](platform::Form &shown) {
            auto &dialog = dynamic_cast<DiaOverrideVehicle &>(shown);
            dialog.txtMake.setText(make);
            dialog.txtModel.setText("M'1");
            dialog.txtHourMeter.setText("12k");
            dialog.cmdNewVehicle_Click();
        });
        ScriptedMessageBox boxes;
        boxes.expect("You are about to create a new vehicle", Answer::Yes);
        main().cmdOverrideVehicle_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "CREATE NEW VEHICLE?");
        // The stored values have the apostrophes removed ("Big 'Rig'" becomes "Big Rig", "M'1"
        // becomes "M1") and the reading cut to its number ("12k" becomes "12"). The owner is the
        // bill-to, 4001.
        QCOMPARE(shop->vehicle("3005", "EquipmentMake"), storedMake);
        QCOMPARE(shop->vehicle("3005", "EquipmentOwnerCustomerRecordNumber"), "4001");
        QCOMPARE(shop->vehicle("3005", "EquipmentCurrentHourMeter"), "12");
        QCOMPARE(shop->document("2001", "InvoiceEquipmentRecordNumber"), "3005");
        QCOMPARE(shop->document("2001", "InvoiceEquipmentMake"), storedMake);
        QCOMPARE(shop->document("2001", "InvoiceEquipmentModel"), "M1");
        QCOMPARE(shop->document("2001", "InvoiceEquipmentHourMeter"), "12");
        QCOMPARE(shop->setup().txtNextEquipmentRec.text(), "3006");
        frmEquipment &vehicle = form<frmEquipment>();
        QCOMPARE(vehicle.txtCameFrom.text(), "frmInvoiceHeader");
        QVERIFY(main().cmdEditEquipment.visible());
    }

    // New with no make, or with a reading its Save could not store as typed, is refused at
    // once, with the vehicle window's own message: no row is made, the counter stays, the
    // document keeps its vehicle and the dialog what was typed.
    void overrideNewWithoutMakeMakesNothing_data()
    {
        // "''" is refused like an empty make, consistent with apostrophes being removed before the
        // check. "1,5" is refused as a reading that would be cut short.
        QTest::addColumn<QString>("make");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        const QString noMake = "You must enter at least a MAKE to save the record.";
        QTest::newRow("empty") << ""
                               << "12" << noMake << "No Make";
        QTest::newRow("apostrophes only") << "''"
                                          << "12" << noMake << "No Make";
        QTest::newRow("reading cut short") << "Hauler"
                                           << "1,5"
                                           << "The Current Odometer \"1,5\" cannot be read"
                                           << "Invalid Odometer";
    }
    void overrideNewWithoutMakeMakesNothing()
    {
        QFETCH(QString, make);
        QFETCH(QString, reading);
        QFETCH(QString, message);
        QFETCH(QString, title);
        showWorkOrder();
        const QString counter = shop->value("Select NextEquipmentRec from CustomSetupTable");
        bool stillOpen = false;
        QString model;
        // The callback records what it needs while the dialog is still open, then leaves by Main
        // Menu so the click that opened it returns.
        ModalShowRecorder modal([&](platform::Form &shown) {
            auto &dialog = dynamic_cast<DiaOverrideVehicle &>(shown);
            dialog.txtMake.setText(make);
            dialog.txtModel.setText("M1");
            dialog.txtHourMeter.setText(reading);
            dialog.cmdNewVehicle_Click();
            stillOpen = isLoaded<DiaOverrideVehicle>() && dialog.isVisible();
            model = dialog.txtModel.text();
            dialog.cmdMainMenu_Click();
        });
        ScriptedMessageBox boxes;
        boxes.expect(message);
        main().cmdOverrideVehicle_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, title);
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconExclamation));
        QVERIFY(stillOpen);
        QCOMPARE(model, "M1");
        // Still four vehicle rows, and the counter is unchanged both on the setup form and in the
        // table.
        QCOMPARE(shop->count("Select * from EquipmentTable"), 4);
        QCOMPARE(shop->setup().txtNextEquipmentRec.text(), "3005");
        QCOMPARE(shop->value("Select NextEquipmentRec from CustomSetupTable"), counter);
        QCOMPARE(shop->document("2001", "InvoiceEquipmentRecordNumber"), "3002");
        QCOMPARE(shop->document("2001", "InvoiceEquipmentMake"), "Old");
        QVERIFY(!isLoaded<frmEquipment>());
    }
};

// QTEST_MAIN creates the QApplication and runs the private slots. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_vehicleblock)
#include "tst_vehicleblock.moc"
