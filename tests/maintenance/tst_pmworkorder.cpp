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
    QString made(const QString &column)
    {
        return shop->value("Select " + column +
                           " from InvoiceTable where InvoiceRecordNumber = (Select "
                           "max(InvoiceRecordNumber) from InvoiceTable)");
    }

private slots:
    void init()
    {
        clock =
            std::make_unique<testsupport::FixedClock>(QDateTime(QDate(2026, 5, 29), QTime(9, 0)));
        shop = std::make_unique<VehicleShop>();
        QVERIFY(shop->open());
        QVERIFY(shop->addCustomer("1001", "Acme Haulage",
                                  {{"CustomerAddress1", "1 Dock Rd"},
                                   {"CustomerCity", "Tolk"},
                                   {"CustomerPhoneNumber", "555-0100"},
                                   {"CustomerDefaultTaxableYesNo", "Yes"},
                                   {"CustomerTaxState", "IN"},
                                   {"CustomerTotalTaxRate", ".07"},
                                   {"CustomerTaxLocationCode", "9900"},
                                   {"CustomerNameShip", "Acme Yard"},
                                   {"CustomerAddress1Ship", "9 Yard Ln"},
                                   {"MiscCustomerInformation", "Pays late"}}));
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
        const QString number = shop->setup().txtNextInvoiceNumber.text();
        ScriptedMessageBox box;
        vehicle.txtEquipmentModel.setText("HX2"); // edited, not saved
        vehicle.cmdOpenPMWorkOrder_Click();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        QVERIFY(!platform::isLoaded<frmEquipment>());
        frmInvoiceHeader &w = shop->main();
        QVERIFY(w.isVisible());
        QCOMPARE(w.lblInvoiceNumber.caption(), number);
        QCOMPARE(w.lblCustomerName.caption(), "Acme Haulage");
        QCOMPARE(w.txtCustomerName.text(), "Acme Haulage");
        QCOMPARE(w.txtCustomerAddress1.text(), "1 Dock Rd");
        QCOMPARE(w.lblCustomerPhoneNumber.caption(), "Ph # 555-0100");
        QCOMPARE(w.lblCustomerFaxNumber.caption(), "Fax # ");
        QCOMPARE(w.txtCustomerPhoneNumber.text(), "555-0100");
        QCOMPARE(w.txtPrivateComments.text(), "Pays late\r\n\r\n");
        QCOMPARE(made("InvoiceStatus"), "OPEN");
        QCOMPARE(made("InvoiceType"), "ORDER");
        QCOMPARE(made("InvoiceBillToCustomerName"), "Acme Haulage");
        QCOMPARE(made("InvoiceShipToCustomerAddress1"), "1 Dock Rd");
        QCOMPARE(made("InvoiceTaxRate"), ".07");
        QCOMPARE(made("InvoiceTaxState"), "IN");
        QCOMPARE(made("CustomerTaxLocationCode"), "9900");
        QCOMPARE(made("InvoiceLocalTaxRate"), ".015");
        QCOMPARE(made("InvoiceLaborDescription"), "OIL FILTER\r\nAIR FILTER");
        QCOMPARE(made("InvoiceEquipmentRecordNumber"), "3001");
        QCOMPARE(made("InvoiceEquipmentModel"), "HX2");
        QCOMPARE(made("InvoiceEquipmentHourMeter"), "1300");
        QCOMPARE(shop->vehicle("3001", "EquipmentModel"), "");
    }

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

    void vehicleWithoutOwnerStillGetsAWorkOrder()
    {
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
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN"));
        shop->rereadCounters();
        shop->show("2001");
        shop->main().txtLabor.setText("Replaced the belt");
        frmEquipment &vehicle = loadVehicle("1001");
        ScriptedMessageBox box;
        vehicle.cmdOpenPMWorkOrder_Click();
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
        box.expect("could not be created");
        vehicle.cmdOpenPMWorkOrder_Click();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        QCOMPARE(shop->count("Select * from InvoiceTable"), 1);
        QCOMPARE(shop->document("2001", "InvoiceLaborDescription"), "");
        QVERIFY(platform::isLoaded<frmEquipment>());
    }
};

QTEST_MAIN(tst_pmworkorder)
#include "tst_pmworkorder.moc"
