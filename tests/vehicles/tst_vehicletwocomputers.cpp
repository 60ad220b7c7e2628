// Two computers on one business database, both with vehicle 3001 open: the counter's copy of the
// program and this one, the bay's. What the counter stores while the bay's vehicle window shows
// the vehicle (a new odometer reading, a make, an owner, a PM service date, a delete) stays
// stored when the bay saves, unless the bay changed that very box; the bay's window then shows
// the vehicle as stored. A customer the counter deletes is never stored as a vehicle's owner.
#include "customers/customerrecords.h"
#include "shared/recordmerge.h"
#include "shared/tables.h"
#include "tests/support/fixedclock.h"
#include "tests/support/formfixtures.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/vehicles/vehiclefixture.h"
#include "vehicles/DiaOverrideVehicle.h"
#include "vehicles/frmEquipment.h"
#include "vehicles/frmEquipmentSearch.h"
#include "vehicles/vehiclerecords.h"
#include "vehicles/vehiclesave.h"
#include "window/frmInvoiceHeader.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using platform::form;

namespace {

namespace E = qm::EquipmentTable;

// The counter's copy of the program, on connections of its own: its vehicle window as its load
// of the vehicle leaves it, saved through the routines the program's window calls, and its
// Edit Odometer and Delete.
class OtherComputer
{
public:
    explicit OtherComputer(const QString &connection) : connection_(connection) {}

    bool show(const QString &key)
    {
        key_ = key;
        std::optional<qm::VehicleRecord> vehicle;
        if (qm::readVehicle(connection_, key, &vehicle) != qm::VehicleRead::Found)
            return false;
        texts_ = qm::vehicleTexts(*vehicle);
        atShowing_ = texts_;
        written_ = 0;
        return true;
    }
    void set(const char *column, const QString &text)
    {
        texts_[qm::vehicleFieldIndex(column)] = text;
    }
    void pickOwner(const QString &number, const QString &name)
    {
        set(E::EquipmentOwnerCustomerRecordNumber, number);
        set(E::EquipmentOwnedByCustomer, name);
        written_ |= qm::VehicleGroup::Owner;
    }
    bool save()
    {
        return qm::rewriteVehicle(connection_, key_,
                                  [this](const qm::VehicleRecord &now) {
                                      return qm::composeVehicleSave(
                                          qm::mergedTexts(texts_, atShowing_, atShowing_,
                                                          qm::vehicleTexts(now),
                                                          qm::vehicleFieldGroups(), written_),
                                          platform::today());
                                  })
            .isEmpty();
    }
    bool editOdometer(const QString &key, const QString &reading)
    {
        bool found = false;
        return qm::setCurrentReading(connection_, key, reading, &found).isEmpty() && found;
    }
    bool deleteVehicle(const QString &key) { return qm::deleteVehicle(connection_, key).isEmpty(); }

private:
    QString connection_;
    QString key_;
    QStringList texts_;
    QStringList atShowing_;
    qm::FieldGroups written_ = 0;
};

} // namespace

class tst_vehicletwocomputers : public QObject
{
    Q_OBJECT

    std::unique_ptr<VehicleShop> shop;
    std::unique_ptr<testsupport::FixedClock> clock;

    // The bay opens vehicle 3001 as a person does: from the vehicle search's Edit Vehicle, or
    // from the work order's Edit Vehicle.
    frmEquipment &open(const QString &from)
    {
        ScriptedMessageBox none;
        if (from == "work order") {
            shop->show("2001");
            shop->main().cmdEditEquipment.click();
        } else {
            frmEquipmentSearch &search = form<frmEquipmentSearch>();
            search.showModeless();
            search.AdodcEquipment.moveTo(0);
            search.DataGridEquipment_Click();
            search.cmdEquipment.click();
        }
        [&none] { QVERIFY2(none.allShown(), qPrintable(none.problems())); }();
        return form<frmEquipment>();
    }

    // What the counter stores while the bay's window shows the vehicle.
    void otherStores(const QString &what)
    {
        OtherComputer counter(shop->connection);
        if (what == "Edit Odometer 12500") {
            QVERIFY(counter.editOdometer("3001", "12500"));
            return;
        }
        if (what == "deletes it") {
            QVERIFY(counter.deleteVehicle("3001"));
            return;
        }
        QVERIFY(counter.show("3001"));
        if (what == "make Other Rig, model T9") {
            counter.set(E::EquipmentMake, "Other Rig");
            counter.set(E::EquipmentModel, "T9");
        } else if (what == "owner Bolt Farms, model T9") {
            counter.pickOwner("4002", "Bolt Farms");
            counter.set(E::EquipmentModel, "T9");
        } else if (what == "previous odometer 11500, model T9") {
            counter.set(E::EquipmentLastHourMeter, "11500");
            counter.set(E::EquipmentModel, "T9");
        } else if (what == "last PM 2026-02-01") {
            counter.set(E::EquipmentLastServiceDate, "2026-02-01");
        } else {
            QFAIL(qPrintable("no such change: " + what));
        }
        QVERIFY(counter.save());
    }
    // Vehicle 3001 on a meter schedule: every 250 Hours, serviced at 1000, now at 1500.
    void meterSchedule()
    {
        QVERIFY(shop->execute("Update EquipmentTable set EquipmentLastHourMeter = '1000', "
                              "EquipmentCurrentHourMeter = '1500', EquipmentServiceInterval = "
                              "'250', EquipmentServiceIntervalTime = 'Hours'"));
    }

    // A reading of 1800 (and more) stored while the bay's vehicle window shows 1500: by the
    // bay's own work order, or by the counter.
    void storedElsewhere(const QString &what)
    {
        if (what == "this computer's Edit Odometer 1800") {
            ScriptedMessageBox boxes;
            shop->show("2001");
            boxes.expectInput("Enter the ''New'' current Odometer Reading:", QString("1800"))
                .expect("Are you sure you want to change the Odometer from 1500 to 1800",
                        platform::Answer::Yes);
            shop->main().cmdEditMeterOnly.click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
            QVERIFY(VehicleShop::flashShown());
            VehicleShop::closeFlash();
            return;
        }
        if (what == "counter deletes it") {
            otherStores("deletes it");
            return;
        }
        QVERIFY(OtherComputer(shop->connection).editOdometer("3001", "1800"));
        if (what == "counter's Edit Odometer 1800, owner Bolt Farms, model T9")
            otherStores("owner Bolt Farms, model T9");
        else if (what != "counter's Edit Odometer 1800")
            QFAIL(qPrintable("no such change: " + what));
    }

    // The newest work order's column.
    QString made(const QString &column)
    {
        return shop->value("Select " + column +
                           " from InvoiceTable where InvoiceRecordNumber = (Select "
                           "max(InvoiceRecordNumber) from InvoiceTable)");
    }

    // What the bay does in its window, ending with the Save that stores it.
    void baySaves(frmEquipment &window, const QString &what)
    {
        if (what == "make Big Rig") {
            typeOver(window.txtEquipmentMake, "Big Rig");
        } else if (what == "interval 6") {
            typeOver(window.cboEquipmentServiceInterval, "6");
        } else if (what == "owner Acme, typed ahead") {
            window.txtSearchCustomer.setFocus();
            QTest::keyClicks(window.txtSearchCustomer.widget(), "Acme");
        } else if (what == "PM Service Completed") {
            window.cmdConvertHourMeter.click(); // saves
            return;
        } else {
            QFAIL(qPrintable("no such change: " + what));
        }
        window.cmdSave.click();
    }

private slots:
    void init()
    {
        clock =
            std::make_unique<testsupport::FixedClock>(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        shop = std::make_unique<VehicleShop>();
        QVERIFY(shop->open());
        QVERIFY(shop->addCustomer("4001", "Acme"));
        QVERIFY(shop->addCustomer("4002", "Bolt Farms"));
        QVERIFY(shop->addVehicle("3001", "Hauler", "4001", "Acme",
                                 {{"EquipmentModel", "T7"},
                                  {"EquipmentSerial", "VIN1"},
                                  {"EquipmentLastHourMeter", "11000"},
                                  {"EquipmentCurrentHourMeter", "12000"},
                                  {"EquipmentLastServiceDate", "2026-01-05"},
                                  {"EquipmentServiceInterval", "3"},
                                  {"EquipmentServiceIntervalTime", "Months"},
                                  {"EquipmentNextServiceDate", "2026-04-05"}}));
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN",
                                  {{"InvoiceBillToCustomerNumber", "4001"},
                                   {"InvoiceBillToCustomerName", "Acme"},
                                   {"InvoiceEquipmentRecordNumber", "3001"},
                                   {"InvoiceEquipmentMake", "Hauler"}}));
    }
    void cleanup()
    {
        platform::destroyAllForms();
        shop.reset();
        clock.reset();
    }

    // The counter stores its change after the bay's window showed the vehicle, then the bay
    // saves its own: both are stored, the bay's where both changed one box, a group of boxes
    // one action of the bay wrote (an owner, a PM service) whole from the bay, and the next PM
    // date worked out from the interval and the last PM date as both left them. A vehicle
    // deleted meanwhile is not brought back, and the bay is told once.
    void baySaveKeepsWhatTheCounterStored_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("here");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("said");

        QTest::newRow("counter's odometer, bay's make")
            << "vehicle search"
            << "Edit Odometer 12500"
            << "make Big Rig"
            << QStringList{"EquipmentMake=Big Rig", "EquipmentCurrentHourMeter=12500",
                           "EquipmentLastHourMeter=11000", "EquipmentNextServiceDate=2026-04-05"}
            << "";
        QTest::newRow("counter's odometer, bay's make, opened from the work order")
            << "work order"
            << "Edit Odometer 12500"
            << "make Big Rig"
            << QStringList{"EquipmentMake=Big Rig", "EquipmentCurrentHourMeter=12500"} << "";
        QTest::newRow("both the make: the bay's, later; the counter's model")
            << "vehicle search"
            << "make Other Rig, model T9"
            << "make Big Rig" << QStringList{"EquipmentMake=Big Rig", "EquipmentModel=T9"} << "";
        QTest::newRow("counter's owner, bay's make")
            << "vehicle search"
            << "owner Bolt Farms, model T9"
            << "make Big Rig"
            << QStringList{"EquipmentMake=Big Rig", "EquipmentOwnerCustomerRecordNumber=4002",
                           "EquipmentOwnedByCustomer=Bolt Farms", "EquipmentModel=T9"}
            << "";
        QTest::newRow("owner: the bay picks the one it showed, whole")
            << "vehicle search"
            << "owner Bolt Farms, model T9"
            << "owner Acme, typed ahead"
            << QStringList{"EquipmentOwnerCustomerRecordNumber=4001",
                           "EquipmentOwnedByCustomer=Acme", "EquipmentModel=T9"}
            << "";
        QTest::newRow("PM service: the bay's, whole")
            << "vehicle search"
            << "previous odometer 11500, model T9"
            << "PM Service Completed"
            << QStringList{"EquipmentLastHourMeter=12000", "EquipmentCurrentHourMeter=12000",
                           "EquipmentLastServiceDate=2026-03-14",
                           "EquipmentNextServiceDate=2026-06-12", "EquipmentModel=T9"}
            << "Next PM Service is due on: ";
        QTest::newRow("counter's last PM, bay's interval: next PM from both")
            << "vehicle search"
            << "last PM 2026-02-01"
            << "interval 6"
            << QStringList{"EquipmentServiceInterval=6", "EquipmentLastServiceDate=2026-02-01",
                           "EquipmentNextServiceDate=2026-07-31"}
            << "";
        QTest::newRow("deleted by the counter")
            << "vehicle search"
            << "deletes it"
            << "make Big Rig" << QStringList{}
            << "The vehicle 3001 is no longer on file; nothing was saved.";
    }
    void baySaveKeepsWhatTheCounterStored()
    {
        QFETCH(QString, from);
        QFETCH(QString, other);
        QFETCH(QString, here);
        QFETCH(QStringList, stored);
        QFETCH(QString, said);
        frmEquipment &window = open(from);
        QCOMPARE(window.txtEquipmentRecordNumber.text(), "3001");
        QCOMPARE(window.lblCustomerName.caption(), "Acme");

        otherStores(other);
        ScriptedMessageBox boxes;
        if (!said.isEmpty())
            boxes.expect(said);
        baySaves(window, here);
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));

        if (other == "deletes it") {
            QCOMPARE(boxes.shown().size(), 1);
            QCOMPARE(boxes.shown().at(0).title, "Database Error");
            QCOMPARE(shop->count("Select * from EquipmentTable"), 0);
            QVERIFY(!VehicleShop::flashShown());
            return;
        }
        for (const QString &each : stored) {
            const QStringList columnValue = each.split('=');
            QCOMPARE(shop->vehicle("3001", columnValue.at(0)), columnValue.at(1));
        }
        QVERIFY(VehicleShop::flashShown());
        // The bay's window shows the vehicle as stored, the counter's change with it.
        std::optional<qm::VehicleRecord> now;
        QCOMPARE(qm::readVehicle(shop->connection, "3001", &now), qm::VehicleRead::Found);
        QCOMPARE(window.vehicleFieldTexts(), qm::vehicleTexts(*now));
    }

    // PM Service Completed pressed again stores the service whole, though its boxes read as the
    // first press left them: a previous reading the counter stored in between gives way.
    void pmServiceAgainIsStoredWhole()
    {
        frmEquipment &window = open("vehicle search");
        {
            ScriptedMessageBox boxes;
            boxes.expect("Next PM Service is due on: ");
            window.cmdConvertHourMeter.click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        QCOMPARE(shop->vehicle("3001", "EquipmentLastHourMeter"), "12000");
        OtherComputer counter(shop->connection);
        QVERIFY(counter.show("3001"));
        counter.set(E::EquipmentLastHourMeter, "11500");
        QVERIFY(counter.save());

        ScriptedMessageBox boxes;
        boxes.expect("Next PM Service is due on: ");
        window.cmdConvertHourMeter.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(shop->vehicle("3001", "EquipmentLastHourMeter"), "12000");
        QCOMPARE(shop->vehicle("3001", "EquipmentLastServiceDate"), "2026-03-14");
        QCOMPARE(shop->vehicle("3001", "EquipmentNextServiceDate"), "2026-06-12");
        QCOMPARE(window.txtOldHourMeter.text(), "12000");
    }

    // PM Service Completed in a window that showed 1500 after 1800 was stored: the service is
    // recorded at the reading the vehicle has when it is stored, 1800, so the next one is a
    // whole interval away (250 - (1800 - 1800) = 250); at a reading typed here, 1900, when
    // there is one. A vehicle deleted meanwhile is said once, and nothing follows.
    void pmServiceIsRecordedAtTheReadingStored_data()
    {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("said");
        QTest::newRow("this computer's Edit Odometer") << "this computer's Edit Odometer 1800"
                                                       << ""
                                                       << "1800"
                                                       << "250 Hours until next PM Service";
        QTest::newRow("the counter's Edit Odometer") << "counter's Edit Odometer 1800"
                                                     << ""
                                                     << "1800"
                                                     << "250 Hours until next PM Service";
        QTest::newRow("the counter's Edit Odometer, a reading typed here")
            << "counter's Edit Odometer 1800"
            << "1900"
            << "1900"
            << "250 Hours until next PM Service";
        QTest::newRow("deleted by the counter")
            << "counter deletes it"
            << ""
            << ""
            << "The vehicle 3001 is no longer on file; nothing was saved.";
    }
    void pmServiceIsRecordedAtTheReadingStored()
    {
        QFETCH(QString, elsewhere);
        QFETCH(QString, typed);
        QFETCH(QString, reading);
        QFETCH(QString, said);
        meterSchedule();
        frmEquipment &window = open("vehicle search");
        QCOMPARE(window.txtNewHourMeter.text(), "1500");
        if (!typed.isEmpty())
            typeOver(window.txtNewHourMeter, typed);
        storedElsewhere(elsewhere);

        ScriptedMessageBox boxes;
        boxes.expect(said);
        window.cmdConvertHourMeter.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().at(0).text, said);
        if (elsewhere == "counter deletes it") {
            QCOMPARE(boxes.shown().at(0).title, "Database Error");
            QCOMPARE(shop->count("Select * from EquipmentTable"), 0);
            return;
        }
        QCOMPARE(boxes.shown().at(0).title, "Next PM Service");
        QCOMPARE(shop->vehicle("3001", "EquipmentLastHourMeter"), reading);
        QCOMPARE(shop->vehicle("3001", "EquipmentCurrentHourMeter"), reading);
        QCOMPARE(shop->vehicle("3001", "EquipmentLastServiceDate"), "2026-03-14");
        QCOMPARE(window.txtOldHourMeter.text(), reading);
        QCOMPARE(window.txtNewHourMeter.text(), reading);
    }

    // Open PM Work Order in a window that showed 1500 and Acme after another write: the work
    // order takes the vehicle and its owner as stored at the press (reading, owner, model),
    // except what was typed in the window. A vehicle deleted meanwhile gets no work order.
    void pmWorkOrderTakesTheVehicleAsStored_data()
    {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("billTo");
        QTest::addColumn<QString>("billToName");
        QTest::addColumn<QString>("model");
        QTest::newRow("this computer's Edit Odometer") << "this computer's Edit Odometer 1800"
                                                       << ""
                                                       << "1800"
                                                       << "4001"
                                                       << "Acme"
                                                       << "T7";
        QTest::newRow("the counter's reading, owner and model")
            << "counter's Edit Odometer 1800, owner Bolt Farms, model T9"
            << ""
            << "1800"
            << "4002"
            << "Bolt Farms"
            << "T9";
        QTest::newRow("the counter's, a reading typed here")
            << "counter's Edit Odometer 1800, owner Bolt Farms, model T9"
            << "1900"
            << "1900"
            << "4002"
            << "Bolt Farms"
            << "T9";
        QTest::newRow("deleted by the counter") << "counter deletes it"
                                                << ""
                                                << ""
                                                << ""
                                                << ""
                                                << "";
    }
    void pmWorkOrderTakesTheVehicleAsStored()
    {
        QFETCH(QString, elsewhere);
        QFETCH(QString, typed);
        meterSchedule();
        shop->rereadCounters();
        frmEquipment &window = open("vehicle search");
        if (!typed.isEmpty())
            typeOver(window.txtNewHourMeter, typed);
        storedElsewhere(elsewhere);

        ScriptedMessageBox boxes;
        if (elsewhere == "counter deletes it") {
            boxes.expect("This vehicle is no longer on file, so no PM work order can be made "
                         "for it.");
            window.cmdOpenPMWorkOrder.click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
            QCOMPARE(boxes.shown().at(0).title, "Vehicle Not on File");
            QCOMPARE(shop->count("Select * from InvoiceTable"), 1);
            QVERIFY(platform::isLoaded<frmEquipment>());
            return;
        }
        window.cmdOpenPMWorkOrder.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QVERIFY(made("InvoiceRecordNumber") != "2001");
        QTEST(made("InvoiceEquipmentHourMeter"), "reading");
        QTEST(made("InvoiceBillToCustomerNumber"), "billTo");
        QTEST(made("InvoiceBillToCustomerName"), "billToName");
        QTEST(made("InvoiceShipToCustomerName"), "billToName");
        QTEST(made("InvoiceEquipmentModel"), "model");
        QCOMPARE(made("InvoiceEquipmentRecordNumber"), "3001");
        QCOMPARE(made("InvoiceEquipmentMake"), "Hauler");
    }

    // The bay's own work order stores the vehicle while the bay's vehicle window shows it: the
    // window then shows the vehicle as stored, and what was typed in it stays there as typed,
    // for its Save.
    void vehicleWindowShowsWhatTheWorkOrderStored_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("typedMake");
        QTest::addColumn<QString>("reading"); // the current reading shown and stored
        QTest::addColumn<QString>("previous");
        QTest::newRow("Edit Odometer") << "Edit Odometer"
                                       << ""
                                       << "1800"
                                       << "1000";
        QTest::newRow("Edit Odometer, a make typed") << "Edit Odometer"
                                                     << "Big Rig"
                                                     << "1800"
                                                     << "1000";
        QTest::newRow("Completed a PM Service, a make typed") << "Completed a PM Service"
                                                              << "Big Rig"
                                                              << "1500"
                                                              << "1500";
    }
    void vehicleWindowShowsWhatTheWorkOrderStored()
    {
        QFETCH(QString, write);
        QFETCH(QString, typedMake);
        QFETCH(QString, reading);
        QFETCH(QString, previous);
        meterSchedule();
        frmEquipment &window = open("vehicle search");
        if (!typedMake.isEmpty())
            typeOver(window.txtEquipmentMake, typedMake);
        if (write == "Edit Odometer") {
            storedElsewhere("this computer's Edit Odometer 1800");
        } else {
            shop->show("2001");
            ScriptedMessageBox boxes;
            boxes.expect("You have indicated that a PM Service has been completed")
                .expect("250 Hours until next PM Service");
            shop->main().cmdCompletePmService.click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
            QCOMPARE(boxes.shown().at(1).text, "250 Hours until next PM Service");
        }
        const QString make = typedMake.isEmpty() ? "Hauler" : typedMake;
        QCOMPARE(window.txtNewHourMeter.text(), reading);
        QCOMPARE(window.txtOldHourMeter.text(), previous);
        QCOMPARE(window.txtEquipmentMake.text(), make);
        QCOMPARE(shop->vehicle("3001", "EquipmentMake"), "Hauler");

        // Its Save stores what was typed over the vehicle as the work order stored it.
        ScriptedMessageBox none;
        window.cmdSave.click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shop->vehicle("3001", "EquipmentMake"), make);
        QCOMPARE(shop->vehicle("3001", "EquipmentCurrentHourMeter"), reading);
        QCOMPARE(shop->vehicle("3001", "EquipmentLastHourMeter"), previous);
        std::optional<qm::VehicleRecord> now;
        QCOMPARE(qm::readVehicle(shop->connection, "3001", &now), qm::VehicleRead::Found);
        QCOMPARE(window.vehicleFieldTexts(), qm::vehicleTexts(*now));
    }

    // The owner a Save gives the vehicle is read inside the save's write: a customer the counter
    // deleted since the bay's window listed or showed it is stored nowhere, and the bay is told
    // once, by the name its window shows. The window keeps what was typed and picked, and a
    // pick made again saves it. An owner the vehicle already has is not looked up, though its
    // customer is missing (a row made outside the program); with one computer Save stores the
    // pick as ever.
    void ownerSavedOnlyWhileOnFile_data()
    {
        QTest::addColumn<QString>("owner");   // 3001's owner as stored before the window opens
        QTest::addColumn<QString>("deleted"); // when the counter deletes Bolt Farms (4002)
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QString>("storedOwner");
        QTest::addColumn<QString>("storedMake");
        const QString refused = "The customer Bolt Farms is no longer on file, so it cannot be "
                                "the vehicle's owner; nothing was saved.";
        QTest::newRow("picked, then deleted on the counter")
            << "4001"
            << "after the pick"
            << "typed ahead"
            << "Save" << QStringList{refused} << "4001"
            << "Hauler";
        QTest::newRow("deleted on the counter, then picked from the list read before")
            << "4001"
            << "before the pick"
            << "from the list"
            << "Save" << QStringList{refused} << "4001"
            << "Hauler";
        // The refusal is the service's last word: no next service is announced.
        QTest::newRow("picked, deleted on the counter, then PM Service Completed")
            << "4001"
            << "after the pick"
            << "typed ahead"
            << "PM Service Completed" << QStringList{refused} << "4001"
            << "Hauler";
        QTest::newRow("one computer: picked and saved") << "4001"
                                                        << ""
                                                        << "typed ahead"
                                                        << "Save" << QStringList{} << "4002"
                                                        << "Big Rig";
        QTest::newRow("an owner made outside, not on file, left as it is")
            << "4009"
            << ""
            << ""
            << "Save" << QStringList{} << "4009"
            << "Big Rig";
    }
    void ownerSavedOnlyWhileOnFile()
    {
        QFETCH(QString, owner);
        QFETCH(QString, deleted);
        QFETCH(QString, pick);
        QFETCH(QString, press);
        QFETCH(QStringList, said);
        QFETCH(QString, storedOwner);
        QFETCH(QString, storedMake);
        QVERIFY(shop->execute("Update EquipmentTable set EquipmentOwnerCustomerRecordNumber = ?",
                              {owner}));
        frmEquipment &window = open("vehicle search");
        const auto counterDeletes = [this] {
            QVERIFY(qm::deleteCustomer(shop->connection, "4002").error.isEmpty());
        };
        typeOver(window.txtEquipmentMake, "Big Rig");
        if (deleted == "before the pick")
            counterDeletes();
        if (pick == "typed ahead") {
            typeOver(window.txtSearchCustomer, "Bolt");
        } else if (pick == "from the list") {
            window.cboEquipmentOwnedBy.setFocus();
            QTest::keyClicks(window.cboEquipmentOwnedBy.widget(), "Bolt");
        }
        if (!pick.isEmpty())
            QCOMPARE(window.lblCustomerRecordNumber.caption(), "4002");
        if (deleted == "after the pick")
            counterDeletes();

        ScriptedMessageBox boxes;
        for (const QString &each : said)
            boxes.expect(each);
        if (press == "Save")
            window.cmdSave.click();
        else
            window.cmdConvertHourMeter.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(shop->vehicle("3001", "EquipmentOwnerCustomerRecordNumber"), storedOwner);
        QCOMPARE(shop->vehicle("3001", "EquipmentMake"), storedMake);
        if (said.isEmpty()) {
            QVERIFY(VehicleShop::flashShown());
            return;
        }
        QCOMPARE(boxes.shown().at(0).text, said.at(0));
        QCOMPARE(boxes.shown().at(0).title, "Customer Not on File");
        QVERIFY(!VehicleShop::flashShown());
        QCOMPARE(shop->vehicle("3001", "EquipmentLastServiceDate"), "2026-01-05");
        QCOMPARE(window.txtEquipmentMake.text(), "Big Rig");
        QCOMPARE(window.lblCustomerRecordNumber.caption(), "4002");

        // Picked again, the vehicle is saved with what was typed.
        ScriptedMessageBox none;
        typeOver(window.txtSearchCustomer, "Acme");
        window.cmdSave.click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shop->vehicle("3001", "EquipmentOwnerCustomerRecordNumber"), "4001");
        QCOMPARE(shop->vehicle("3001", "EquipmentOwnedByCustomer"), "Acme");
        QCOMPARE(shop->vehicle("3001", "EquipmentMake"), "Big Rig");
    }

    // Edit Vehicle Info's New vehicle makes the vehicle for the work order's bill-to customer.
    // One the counter deleted after the work order was shown makes nothing: no vehicle, no
    // number used, the work order keeps its vehicle, and the dialog what was typed, for a New
    // once another customer is applied.
    void newVehicleForTheWorkOrdersCustomer_data()
    {
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QString>("owner");
        QTest::newRow("bill-to deleted on the counter")
            << "deletes Acme"
            << QStringList{"You are about to create a new vehicle",
                           "The customer Acme is no longer on file, so no new vehicle was made "
                           "for it."}
            << "";
        // The new vehicle is Bolt Farms', whom the work order bills as stored, not Acme's, whom
        // this window still shows.
        QTest::newRow("Bolt Farms applied on the counter")
            << "applies Bolt Farms" << QStringList{"You are about to create a new vehicle"}
            << "4002";
        QTest::newRow("one computer")
            << "" << QStringList{"You are about to create a new vehicle"} << "4001";
    }
    void newVehicleForTheWorkOrdersCustomer()
    {
        QFETCH(QString, counter);
        QFETCH(QStringList, said);
        QFETCH(QString, owner);
        const bool deleted = counter == "deletes Acme";
        shop->show("2001");
        const QString next = shop->value("Select NextEquipmentRec from CustomSetupTable");
        if (deleted)
            QVERIFY(qm::deleteCustomer(shop->connection, "4001").error.isEmpty());
        if (counter == "applies Bolt Farms")
            QVERIFY(shop->execute("Update InvoiceTable set InvoiceBillToCustomerNumber = '4002', "
                                  "InvoiceBillToCustomerRecordNumber = '4002', "
                                  "InvoiceBillToCustomerName = 'Bolt Farms' "
                                  "where InvoiceRecordNumber = '2001'"));
        bool stillOpen = false;
        QString typedMake;
        ModalShowRecorder modal([&](platform::Form &shown) {
            auto &dialog = dynamic_cast<DiaOverrideVehicle &>(shown);
            typeOver(dialog.txtMake, "Big Rig");
            typeOver(dialog.txtHourMeter, "12");
            dialog.cmdNewVehicle.click();
            stillOpen = platform::isLoaded<DiaOverrideVehicle>() && dialog.isVisible();
            if (stillOpen) {
                typedMake = dialog.txtMake.text();
                dialog.cmdMainMenu_Click();
            }
        });
        ScriptedMessageBox boxes;
        boxes.expect(said.at(0), platform::Answer::Yes);
        for (const QString &each : said.mid(1))
            boxes.expect(each);
        shop->main().cmdOverrideVehicle.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QVERIFY(modal.wasShown<DiaOverrideVehicle>());
        if (!deleted) {
            const QString made = shop->document("2001", "InvoiceEquipmentRecordNumber");
            QVERIFY(made != "3001");
            QCOMPARE(shop->count("Select * from EquipmentTable"), 2);
            QCOMPARE(shop->vehicle(made, "EquipmentOwnerCustomerRecordNumber"), owner);
            QCOMPARE(shop->vehicle(made, "EquipmentMake"), "Big Rig");
            return;
        }
        QCOMPARE(boxes.shown().at(1).text, said.at(1));
        QCOMPARE(boxes.shown().at(1).title, "Customer Not on File");
        QCOMPARE(shop->count("Select * from EquipmentTable"), 1);
        QCOMPARE(shop->value("Select NextEquipmentRec from CustomSetupTable"), next);
        QCOMPARE(shop->document("2001", "InvoiceEquipmentRecordNumber"), "3001");
        QCOMPARE(shop->document("2001", "InvoiceEquipmentMake"), "Hauler");
        QVERIFY(stillOpen);
        QCOMPARE(typedMake, "Big Rig");
    }

    // Saved once, the window's showing is the vehicle as stored: a second Save with nothing
    // typed stores what the counter stores after the first, and nothing of the bay's again.
    void secondSaveKeepsTheCountersLaterChange()
    {
        frmEquipment &window = open("vehicle search");
        typeOver(window.txtEquipmentMake, "Big Rig");
        {
            ScriptedMessageBox none;
            window.cmdSave.click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
        }
        OtherComputer counter(shop->connection);
        QVERIFY(counter.show("3001"));
        counter.set(E::EquipmentMake, "Other Rig");
        QVERIFY(counter.save());
        QVERIFY(counter.editOdometer("3001", "12500"));

        ScriptedMessageBox none;
        window.cmdSave.click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shop->vehicle("3001", "EquipmentMake"), "Other Rig");
        QCOMPARE(shop->vehicle("3001", "EquipmentCurrentHourMeter"), "12500");
        QCOMPARE(window.txtEquipmentMake.text(), "Other Rig");
        QCOMPARE(window.txtNewHourMeter.text(), "12500");
    }
};

QTEST_MAIN(tst_vehicletwocomputers)
#include "tst_vehicletwocomputers.moc"
