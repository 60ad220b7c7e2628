/*
 * Opens PM work orders from the vehicle window against a VehicleShop database with four customers
 * and vehicle 3001, owned by customer 1001, under a set clock. The four customers differ in their
 * tax rows. Each test loads the vehicle with loadVehicle, clicks Open PM Work Order, and reads the
 * new document back column by column with made. The checks cover what the owner and the vehicle
 * put into the document and when the hour reading falls back to the previous one. They also cover
 * the local and state tax the document stores once shown with a taxable part, typed text of a
 * shown document being saved first, and a refused insert leaving everything as it was.
 */
#include "startup/frmCustomSetup.h"
#include "tests/support/fixedclock.h"
#include "tests/support/formfixtures.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/vehicles/vehiclefixture.h"
#include "vehicles/frmEquipment.h"
#include "window/frmInvoiceHeader.h"

#include <QTest>

using platform::form;

// A PM work order from the vehicle window.
class tst_pmworkorder : public QObject
{
    Q_OBJECT

    std::unique_ptr<VehicleShop> shop;
    std::unique_ptr<testsupport::FixedClock> clock;

    // Loads vehicle 3001 with a set make, model, serial, unit number, parts list and readings:
    // previous 1200, current as given, every 250 Hours. The owner is a customer record number; an
    // empty one, or one with no customer row, gives the ownerless cases. The parts list, with CR
    // LF between its lines, is what the work order's labor description is expected to take.
    frmEquipment &loadVehicle(const QString &owner, const QString &current = "1300")
    {
        ScriptedMessageBox none;
        frmEquipment &window = form<frmEquipment>();
        window.cmdClearResidual_Click();
        qm::VehicleRecord record;
        record.recordNumber = "3001";
        record.make = "2019 Hauler";
        record.model = "HX";
        record.serial = "SN77";
        record.unitNumber = "12";
        record.commonPartsList = "OIL FILTER\r\nAIR FILTER";
        record.lastHourMeter = "1200";
        record.currentHourMeter = current;
        record.serviceInterval = "250";
        record.serviceIntervalTime = "Hours";
        record.ownerRecordNumber = owner;
        window.showVehicle(record);
        window.enableForVehicle();
        window.cmdCalcDayValue_Click();
        return window;
    }
    // Reads one column of the document with the highest InvoiceRecordNumber, which the tests take
    // to be the work order just opened. The column name is pasted into the SQL, so it must be a
    // real column of InvoiceTable.
    QString made(const QString &column)
    {
        return shop->value("Select " + column +
                           " from InvoiceTable where InvoiceRecordNumber = (Select "
                           "max(InvoiceRecordNumber) from InvoiceTable)");
    }

private slots:
    void init()
    {
        // Set at 9:00 on 2026-05-29 for every test, created before the shop and released after it.
        clock =
            std::make_unique<testsupport::FixedClock>(QDateTime(QDate(2026, 5, 29), QTime(9, 0)));
        shop = std::make_unique<VehicleShop>();
        QVERIFY(shop->open());
        // Customer 1001 fills every column the work order copies: address, phone, private notes, a
        // ship-to, and tax state IN with a .07 total split into .02 local and .05 state.
        QVERIFY(shop->addCustomer("1001", "Acme Haulage",
                                  {{"CustomerAddress1", "1 Dock Rd"},
                                   {"CustomerCity", "Tolk"},
                                   {"CustomerPhoneNumber", "555-0100"},
                                   {"CustomerDefaultTaxableYesNo", "Yes"},
                                   {"CustomerTaxState", "IN"},
                                   {"CustomerTotalTaxRate", ".07"},
                                   {"CustomerTaxLocationCode", "9900"},
                                   {"CustomerLocalTaxRate", ".02"},
                                   {"CustomerStateTaxRate", ".05"},
                                   {"CustomerNameShip", "Acme Yard"},
                                   {"CustomerAddress1Ship", "9 Yard Ln"},
                                   {"MiscCustomerInformation", "Pays late"}}));
        // 1002 stores an explicit 0 local rate. With 1003 (local rate left unset) and 1004 (state
        // rate left unset), it gives the three one-part cases of the tax test.
        QVERIFY(shop->addCustomer("1002", "Bell Farms",
                                  {{"CustomerDefaultTaxableYesNo", "Yes"},
                                   {"CustomerTaxState", "ID"},
                                   {"CustomerTotalTaxRate", ".06"},
                                   {"CustomerTaxLocationCode", "0102"},
                                   {"CustomerLocalTaxRate", "0"},
                                   {"CustomerStateTaxRate", ".06"}}));
        // Rows made outside the program, with one part of their rate and no other (NULL).
        QVERIFY(shop->addCustomer("1003", "Cole Farms",
                                  {{"CustomerDefaultTaxableYesNo", "Yes"},
                                   {"CustomerTaxState", "ID"},
                                   {"CustomerTotalTaxRate", ".06"},
                                   {"CustomerTaxLocationCode", "0103"},
                                   {"CustomerStateTaxRate", ".06"}}));
        QVERIFY(shop->addCustomer("1004", "Dale Mills",
                                  {{"CustomerDefaultTaxableYesNo", "Yes"},
                                   {"CustomerTaxState", "IN"},
                                   {"CustomerTotalTaxRate", ".02"},
                                   {"CustomerTaxLocationCode", "0104"},
                                   {"CustomerLocalTaxRate", ".02"}}));
        // Vehicle 3001 belongs to 1001, the customer with every column set.
        QVERIFY(shop->addVehicle("3001", "2019 Hauler", "1001", "Acme Haulage"));
    }
    void cleanup()
    {
        platform::destroyAllForms();
        shop.reset();
        clock.reset();
    }

    void ownerAndVehicleFillTheNewWorkOrder()
    {
        frmEquipment &vehicle = loadVehicle("1001");
        // Read before the click; the new document's number shown in the header must equal it.
        const QString number = shop->setup().txtNextInvoiceNumber.text();
        ScriptedMessageBox box;
        vehicle.txtEquipmentModel.setText("HX2"); // edited, not saved
        vehicle.cmdOpenPMWorkOrder_Click();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        // A successful open unloads the vehicle window and shows the main document window.
        QVERIFY(!platform::isLoaded<frmEquipment>());
        frmInvoiceHeader &w = shop->main();
        QVERIFY(w.isVisible());
        QCOMPARE(w.lblInvoiceNumber.caption(), number);
        QCOMPARE(w.lblCustomerName.caption(), "Acme Haulage");
        QCOMPARE(w.txtCustomerName.text(), "Acme Haulage");
        QCOMPARE(w.txtCustomerAddress1.text(), "1 Dock Rd");
        QCOMPARE(w.lblCustomerPhoneNumber.caption(), "Ph # 555-0100");
        // With no fax number stored, the caption keeps its prefix and trailing space.
        QCOMPARE(w.lblCustomerFaxNumber.caption(), "Fax # ");
        QCOMPARE(w.txtCustomerPhoneNumber.text(), "555-0100");
        // The customer's notes followed by two CR LF pairs.
        QCOMPARE(w.txtPrivateComments.text(), "Pays late\r\n\r\n");
        QCOMPARE(made("InvoiceStatus"), "OPEN");
        QCOMPARE(made("InvoiceType"), "ORDER");
        QCOMPARE(made("InvoiceBillToCustomerName"), "Acme Haulage");
        QCOMPARE(made("InvoiceShipToCustomerAddress1"), "1 Dock Rd");
        // The owner's rates and location code are copied as the strings they are stored as.
        QCOMPARE(made("InvoiceTaxRate"), ".07");
        QCOMPARE(made("InvoiceTaxState"), "IN");
        QCOMPARE(made("CustomerTaxLocationCode"), "9900");
        QCOMPARE(made("InvoiceLocalTaxRate"), ".02");
        QCOMPARE(made("InvoiceStateTaxRate"), ".05");
        QCOMPARE(made("InvoiceLaborDescription"), "OIL FILTER\r\nAIR FILTER");
        QCOMPARE(made("InvoiceEquipmentRecordNumber"), "3001");
        // The model comes from the window, HX2, while the stored model stays empty: the edit went
        // into the document, not into the vehicle row.
        QCOMPARE(made("InvoiceEquipmentModel"), "HX2");
        QCOMPARE(made("InvoiceEquipmentHourMeter"), "1300");
        QCOMPARE(shop->vehicle("3001", "EquipmentModel"), "");
    }

    // An empty current reading falls back to the previous 1200; a typed 0 is kept as 0 and not
    // taken for empty.
    void readingFallsBackToThePreviousOnlyWhenEmpty_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("reading");
        QTest::newRow("empty") << ""
                               << "1200";
        QTest::newRow("zero") << "0"
                              << "0";
    }
    void readingFallsBackToThePreviousOnlyWhenEmpty()
    {
        QFETCH(QString, current);
        frmEquipment &vehicle = loadVehicle("1001", current);
        ScriptedMessageBox box;
        vehicle.cmdOpenPMWorkOrder_Click();
        QTEST(made("InvoiceEquipmentHourMeter"), "reading");
    }

    // The local and state tax a PM work order stores are those of the rate it charges: the
    // owner's, whose parts differ from the company's (OH, 4410, .015 + .05), also when its row
    // holds one part only (the other 0, not the company's); without an owner row the company's
    // parts stay, with no total rate and no taxable flag. 25,000.00 taxable.
    void localAndStateTaxAreTheRateCharged_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("localRate");
        QTest::addColumn<QString>("stateRate");
        QTest::addColumn<double>("localTax");
        QTest::addColumn<double>("stateTax");
        QTest::addColumn<QString>("tax");
        // 25,000.00 x .06 = 1,500.00 state tax, and the stored 0 local rate gives 0.
        QTest::newRow("owner without local tax") << "1002"
                                                 << "0102"
                                                 << "0"
                                                 << ".06" << 0.0 << 1500.0 << "1500.00";
        // A local rate never stored reads back as 0, not the company's .015, and gives the same
        // 1,500.00.
        QTest::newRow("owner without a local rate") << "1003"
                                                    << "0103"
                                                    << "0"
                                                    << ".06" << 0.0 << 1500.0 << "1500.00";
        // 25,000.00 x .02 = 500.00
        QTest::newRow("owner without a state rate") << "1004"
                                                    << "0104"
                                                    << ".02"
                                                    << "0" << 500.0 << 0.0 << "500.00";
        // 500.00 + 1,250.00 = 1,750.00, which is 25,000.00 at the .07 total.
        QTest::newRow("owner with both parts") << "1001"
                                               << "9900"
                                               << ".02"
                                               << ".05" << 500.0 << 1250.0 << "1750.00";
        // The company's .015 and .05 give 375.00 and 1,250.00 as stored parts. With no total rate
        // the tax charged is 0.00, so the sum check in the test is skipped for this row.
        QTest::newRow("no owner") << ""
                                  << ""
                                  << ".015"
                                  << ".05" << 375.0 << 1250.0 << "0.00";
        // An owner number with no customer row ends up as no owner.
        QTest::newRow("owner no longer there") << "1009"
                                               << ""
                                               << ".015"
                                               << ".05" << 375.0 << 1250.0 << "0.00";
    }
    void localAndStateTaxAreTheRateCharged()
    {
        QFETCH(QString, owner);
        frmEquipment &vehicle = loadVehicle(owner);
        ScriptedMessageBox box;
        vehicle.cmdOpenPMWorkOrder_Click();
        // The document's own record number, used to tie the part row inserted next to it.
        const QString record = made("InvoiceRecordNumber");
        // One ENGINE part at 25,000.00, marked taxable with T, is written straight into the table;
        // the tax figures are checked only after show has loaded the document with it.
        QVERIFY(shop->insert("PartsOnInvoiceTable", {{"PartsOnInvoiceRecordNumber", "8001"},
                                                     {"PartsOnInvoiceInvoiceRecordNumber", record},
                                                     {"PartsOnInvoicePartNumber", "ENGINE"},
                                                     {"PartsOnInvoiceQty", 1},
                                                     {"PartsOnInvoicePartCost", "20000.00"},
                                                     {"PartsOnInvoicePartSellPrice", "25000.00"},
                                                     {"PartsOnInvoiceTotalSellPrice", "25000.00"},
                                                     {"PartsOnInvoiceTaxableYesNo", "T"}}));
        shop->show(record);
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        // The whole part price counts as taxable.
        QCOMPARE(made("InvoiceTaxableItems"), "25000.00");
        QTEST(made("CustomerTaxLocationCode"), "location");
        QTEST(made("InvoiceLocalTaxRate"), "localRate");
        QTEST(made("InvoiceStateTaxRate"), "stateRate");
        QTEST(made("InvoiceLocalTaxAmount").toDouble(), "localTax");
        QTEST(made("InvoiceStateTaxAmount").toDouble(), "stateTax");
        QTEST(made("InvoiceTaxAmount"), "tax");
        // Charged at the owner's rate, the parts stored make up the tax charged.
        if (!made("InvoiceTaxRate").isEmpty())
            QCOMPARE(made("InvoiceLocalTaxAmount").toDouble() +
                         made("InvoiceStateTaxAmount").toDouble(),
                     made("InvoiceTaxAmount").toDouble());
    }

    void vehicleWithoutOwnerStillGetsAWorkOrder()
    {
        // An ownerless vehicle still gets a document: the bill-to name is a prompt, no total rate
        // is set, and the local rate is the company's .015.
        frmEquipment &vehicle = loadVehicle("");
        ScriptedMessageBox box;
        vehicle.cmdOpenPMWorkOrder_Click();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        QCOMPARE(made("InvoiceBillToCustomerName"), "Select a ''Bill-To'' Customer");
        QCOMPARE(made("InvoiceTaxRate"), "");
        QCOMPARE(made("InvoiceLocalTaxRate"), ".015");
        QCOMPARE(made("InvoiceEquipmentMake"), "2019 Hauler");
    }

    void typedCommentsOfTheShownDocumentAreSavedFirst()
    {
        // Document 2001 is added directly and the counters reread after it, so the work order
        // opened below is a new row and not 2001.
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN"));
        shop->rereadCounters();
        shop->show("2001");
        // Typed into the shown document and not saved.
        shop->main().txtLabor.setText("Replaced the belt");
        frmEquipment &vehicle = loadVehicle("1001");
        ScriptedMessageBox box;
        vehicle.cmdOpenPMWorkOrder_Click();
        // Opening the work order stored 2001's typed labor first, and the new document still took
        // the vehicle's parts list.
        QCOMPARE(shop->document("2001", "InvoiceLaborDescription"), "Replaced the belt");
        QCOMPARE(made("InvoiceLaborDescription"), "OIL FILTER\r\nAIR FILTER");
    }

    void failedNewWorkOrderFillsAndSavesNothing()
    {
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN"));
        frmEquipment &vehicle = loadVehicle("1001");
        // The database refuses the new row.
        QVERIFY(shop->execute("Create trigger RefuseDocuments before insert on InvoiceTable "
                              "begin select raise(abort, 'the table is locked'); end"));
        ScriptedMessageBox box;
        // Only the failure message is expected.
        box.expect("could not be created");
        vehicle.cmdOpenPMWorkOrder_Click();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        // Still only document 2001: the refused insert left no row behind.
        QCOMPARE(shop->count("Select * from InvoiceTable"), 1);
        QCOMPARE(shop->document("2001", "InvoiceLaborDescription"), "");
        // The vehicle window stays loaded, unlike after a successful open.
        QVERIFY(platform::isLoaded<frmEquipment>());
    }
};

// Runs each private slot as a test between init and cleanup.
QTEST_MAIN(tst_pmworkorder)
#include "tst_pmworkorder.moc"
