/*
 * Drives the vehicle window's PM frame against a VehicleShop database opened in init, with the
 * clock held at 9:00 on 2026-05-29. Each test loads vehicle 3001 into the frmEquipment window
 * through showVehicle and runs the day-value calculation. It then reads the frame's labels and
 * pickers, or presses PM Service Completed and reads both the window and the stored row. Message
 * boxes are scripted: a test lists the texts, and for questions the answers, it expects, and
 * allShown and problems report how that went. Completion is driven both from the vehicle window
 * and from the work order window's Complete PM Service button.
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

// The PM frame of the vehicle window: the computation as the window shows it, and
// PM Service Completed.
class tst_pmvehicle : public QObject
{
    Q_OBJECT

    std::unique_ptr<VehicleShop> shop;
    // Created first in init and released last in cleanup. Its set time is what every "days from
    // now" caption and every stored service date below is measured against.
    std::unique_ptr<testsupport::FixedClock> clock;

    // Loads a record for vehicle 3001 the way the program shows one, then runs the calculation.
    // make defaults to the make init stores; an empty make is how the refusal tests get a vehicle
    // that cannot be saved. The next service date is always loaded as 2020-01-01, so a test can
    // see whether the calculation replaced it (calendar units) or kept it (meter units).
    frmEquipment &showVehicle(const QString &interval, const QString &unit, const QString &previous,
                              const QString &current, const QDate &lastService,
                              const QString &make = "2019 Hauler")
    {
        ScriptedMessageBox none;
        frmEquipment &window = form<frmEquipment>();
        // Runs before the record goes in, so a second load in the same test starts from a cleared
        // window; the unknown-unit test loads two vehicles in a row to check that nothing carries
        // over.
        window.cmdClearResidual_Click();
        qm::VehicleRecord record;
        record.recordNumber = "3001";
        record.make = make;
        record.serviceInterval = interval;
        record.serviceIntervalTime = unit;
        record.lastHourMeter = previous;
        record.currentHourMeter = current;
        record.lastServiceDate = lastService;
        record.nextServiceDate = QDate(2020, 1, 1);
        window.showVehicle(record);
        window.enableForVehicle();
        // Run last, after the record is shown and the controls enabled, because the checks read
        // what this calculation leaves: day value, next date, captions and due marks.
        window.cmdCalcDayValue_Click();
        return window;
    }

private slots:
    void init()
    {
        // The expectations count 3 Months as 90 days from the last service. A last service on
        // 2026-03-01 therefore falls due on 2026-05-30, one day after this clock's day.
        clock =
            std::make_unique<testsupport::FixedClock>(QDateTime(QDate(2026, 5, 29), QTime(9, 0)));
        shop = std::make_unique<VehicleShop>();
        // The shop must open and hold vehicle 3001 before any window is made; a failed check here
        // stops the test before its body runs.
        QVERIFY(shop->open());
        QVERIFY(shop->addVehicle("3001", "2019 Hauler"));
    }
    void cleanup()
    {
        // Windows go first, then the database, then the clock, the reverse of init.
        platform::destroyAllForms();
        shop.reset();
        clock.reset();
    }

    // Each row is one vehicle; display fixes the previous reading at 1000. Meter rows count
    // previous + interval - current, calendar rows count the days from today to the last service
    // plus the interval. The flags give which parts of the frame are visible, and the last column
    // gives the days-left caption.
    void display_data()
    {
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<bool>("daysLeftShown");
        QTest::addColumn<bool>("dueMarks");
        QTest::addColumn<bool>("dateShown");
        QTest::addColumn<bool>("lastDateShown");
        QTest::addColumn<QString>("daysLeft");
        const QDate march1(2026, 3, 1);
        // 1000 + 250 - 1100 leaves 150 Hours, so the count shows and the due marks do not.
        QTest::newRow("meter, not due") << "250"
                                        << "Hours"
                                        << "1100" << march1 << true << false << false << false
                                        << "150 Hours until next PM Service";
        // 1000 + 250 - 1250 leaves 0: the count is hidden and the due label and picture show
        // instead.
        QTest::newRow("meter, due") << "250"
                                    << "Hours"
                                    << "1250" << march1 << false << true << false << false
                                    << "0 Hours until next PM Service";
        // 2026-03-01 plus 90 days is 2026-05-30, one day after the clock's day, so the count, the
        // due date and the last-service date show.
        QTest::newRow("calendar, not due") << "3"
                                           << "Months"
                                           << "0" << march1 << true << false << true << true
                                           << "Next PM Service is due 1 Days from now";
        // 2026-02-27 plus 90 days is 2026-05-28, one day gone, so the count hides and the due
        // marks show.
        QTest::newRow("calendar, due") << "3"
                                       << "Months"
                                       << "0" << QDate(2026, 2, 27) << false << true << true << true
                                       << "Next PM Service is due -1 Days from now";
        // With a zero interval the next date is the last service itself, 89 days before
        // 2026-05-29. Neither the count nor the due marks show, but the last-service date does.
        QTest::newRow("no schedule, calendar, past")
            << "0"
            << "Months"
            << "0" << march1 << false << false << false << true
            << "Next PM Service is due -89 Days from now";
        // Zero interval on a meter: 1000 + 0 - 1000 leaves 0, hidden like a due count but without
        // due marks, and worded with "Left".
        QTest::newRow("no schedule, meter") << "0"
                                            << "Miles"
                                            << "1000" << march1 << false << false << false << false
                                            << "0 Miles Left until next PM Service";
        // A reading below the previous one leaves 1000 - 900 = 100, and the count shows.
        QTest::newRow("no schedule, meter run back")
            << "0"
            << "Miles"
            << "900" << march1 << true << false << false << false
            << "100 Miles Left until next PM Service";
    }
    void display()
    {
        QFETCH(QString, interval);
        QFETCH(QString, unit);
        QFETCH(QString, current);
        QFETCH(QDate, last);
        QFETCH(bool, dateShown);
        QFETCH(bool, lastDateShown);
        frmEquipment &w = showVehicle(interval, unit, "1000", current, last);
        QTEST(w.lblDaysLeft.visible(), "daysLeftShown");
        QTEST(w.lblDueForService.visible(), "dueMarks");
        QTEST(w.imgDueForService.visible(), "dueMarks");
        // The due-date label shows only for calendar units with a schedule; Label2 and the
        // last-service picker show for calendar units even with no schedule.
        QCOMPARE(w.lblDateDue.visible(), dateShown);
        QCOMPARE(w.Label2.visible(), lastDateShown);
        QCOMPARE(w.DTPickerEquipmentLastServiceDate.visible(), lastDateShown);
        QTEST(w.lblDaysLeft.caption(), "daysLeft");
    }

    // With a calendar unit, 3 Months from 2026-03-01 replaces the loaded 2020-01-01 in both date
    // pickers with 2026-05-30, and the label shows it as M/d/yyyy. With a meter unit the next date
    // stays as loaded, and the day value is the interval itself, 250.
    void calendarUnitSetsNextDateMeterUnitKeepsIt()
    {
        frmEquipment &calendar = showVehicle("3", "Months", "0", "0", QDate(2026, 3, 1));
        QCOMPARE(calendar.DTPickerEquipmentNextServiceDate.value(), QDate(2026, 5, 30));
        QCOMPARE(calendar.DTPickerDateDue.value(), QDate(2026, 5, 30));
        QCOMPARE(calendar.lblDateDue.caption(), "5/30/2026");
        frmEquipment &meter = showVehicle("250", "Hours", "0", "0", QDate(2026, 3, 1));
        QCOMPARE(meter.DTPickerEquipmentNextServiceDate.value(), QDate(2020, 1, 1));
        QCOMPARE(meter.txtDayValue.text(), "250");
    }

    // The first vehicle leaves a twelve-month day count. The second vehicle's unit is one the
    // calculation does not know, so it must show no day value and a next date equal to its last
    // service date, with nothing added.
    void unknownUnitTakesNoDayCountFromThePreviousVehicle()
    {
        showVehicle("12", "Months", "0", "0", QDate(2026, 3, 1));
        frmEquipment &w = showVehicle("3", "Fortnights", "0", "0", QDate(2026, 3, 1));
        QCOMPARE(w.txtDayValue.text(), "");
        QCOMPARE(w.DTPickerEquipmentNextServiceDate.value(), QDate(2026, 3, 1));
    }

    // Both rows start from readings 1000 and 1300 with the last service on 2026-01-05. Calendar:
    // the new last service is the clock's day, and 2026-05-29 plus 90 days is 2026-08-27. Meter:
    // 1300 + 250 - 1300 leaves 250 Hours, and the stored next date stays the loaded 2020-01-01.
    void completedService_data()
    {
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("nextStored");
        QTest::newRow("calendar") << "3"
                                  << "Months"
                                  << "Next PM Service is due on: 8/27/2026"
                                  << "2026-08-27";
        QTest::newRow("meter") << "250"
                               << "Hours"
                               << "250 Hours until next PM Service"
                               << "2020-01-01";
    }
    void completedService()
    {
        QFETCH(QString, interval);
        QFETCH(QString, unit);
        QFETCH(QString, message);
        frmEquipment &w = showVehicle(interval, unit, "1000", "1300", QDate(2026, 1, 5));
        // Set up only after the window is loaded, so it covers just the messages of the completion
        // itself.
        ScriptedMessageBox box;
        box.expect(message);
        w.cmdConvertHourMeter_Click();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        QCOMPARE(box.shown().first().title, "Next PM Service");
        // The current reading 1300 becomes the previous one in both boxes and in the stored row,
        // and the last service date becomes the clock's day.
        QCOMPARE(w.txtOldHourMeter.text(), "1300");
        QCOMPARE(w.txtNewHourMeter.text(), "1300");
        QCOMPARE(shop->vehicle("3001", "EquipmentLastHourMeter"), "1300");
        QCOMPARE(shop->vehicle("3001", "EquipmentLastServiceDate"), "2026-05-29");
        QTEST(shop->vehicle("3001", "EquipmentNextServiceDate"), "nextStored");
        // Closes the shop's flash after the completion so it does not stay up into the next test.
        VehicleShop::closeFlash();
    }

    // The refusal is the last word: no next service is announced for a service not stored.
    // The window keeps it entered, for a Save once a make is typed.
    void completedServiceWithoutMakeStoresNothingAndTellsNoNextService()
    {
        // The empty make is the last argument; readings and dates are those of the meter
        // completion above.
        frmEquipment &w = showVehicle("250", "Hours", "1000", "1300", QDate(2026, 1, 5), "");
        ScriptedMessageBox box;
        box.expect("You must enter at least a MAKE to save the record.");
        w.cmdConvertHourMeter_Click();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        QCOMPARE(w.txtOldHourMeter.text(), "1300");
        // Nothing was stored: the row keeps its empty last service date and no flash appears,
        // though the window still shows 1300 as entered.
        QCOMPARE(shop->vehicle("3001", "EquipmentLastServiceDate"), "");
        QVERIFY(!VehicleShop::flashShown());
    }

    // Cancel on the confirmation leaves the stored previous reading at 1000; Ok stores the current
    // 1300.
    void completedFromTheWorkOrderWindow_data()
    {
        QTest::addColumn<platform::Answer>("answer");
        QTest::addColumn<QString>("lastStored");
        QTest::newRow("cancel") << platform::Answer::Cancel << "1000";
        QTest::newRow("ok") << platform::Answer::Ok << "1300";
    }
    void completedFromTheWorkOrderWindow()
    {
        QFETCH(platform::Answer, answer);
        // The update has no where clause, which here reaches only vehicle 3001, the one row init
        // adds.
        QVERIFY(shop->execute("Update EquipmentTable set EquipmentLastHourMeter = '1000', "
                              "EquipmentCurrentHourMeter = '1300', EquipmentServiceInterval = "
                              "'250', EquipmentServiceIntervalTime = 'Hours'"));
        frmInvoiceHeader *header = nullptr;
        {
            // The work order window is created inside its own scope, so this scripted box ends
            // before the one that scripts the completion begins.
            ScriptedMessageBox none;
            header = &form<frmInvoiceHeader>();
        }
        header->txtEquipmentRecordNumber.setText("3001");
        ScriptedMessageBox box;
        // The confirmation gets the row's answer. Only after Ok does the next-service message
        // come, with 1300 + 250 - 1300 = 250 Hours.
        box.expect("You have indicated that a PM Service has been completed", answer);
        if (answer == platform::Answer::Ok)
            box.expect("250 Hours until next PM Service");
        header->cmdCompletePmService_Click();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        QTEST(shop->vehicle("3001", "EquipmentLastHourMeter"), "lastStored");
        // Checked only when the completion loaded the vehicle window; if it did, the window must
        // not be left on screen.
        if (platform::isLoaded<frmEquipment>())
            QVERIFY(!form<frmEquipment>().isVisible());
        VehicleShop::closeFlash();
    }

    // From the work order the vehicle window is hidden again at once, so after a refused save
    // no next service is announced: nothing of the service was stored.
    void completedFromTheWorkOrderWindowWithoutMakeAnnouncesNoNextService()
    {
        // Empty make, readings 1000 and 1300, 3 Months from 2026-01-05, all written straight into
        // the row.
        QVERIFY(shop->execute("Update EquipmentTable set EquipmentMake = '', "
                              "EquipmentLastHourMeter = '1000', EquipmentCurrentHourMeter = "
                              "'1300', EquipmentServiceInterval = '3', "
                              "EquipmentServiceIntervalTime = 'Months', EquipmentLastServiceDate "
                              "= '2026-01-05'"));
        frmInvoiceHeader *header = nullptr;
        {
            ScriptedMessageBox none;
            header = &form<frmInvoiceHeader>();
        }
        header->txtEquipmentRecordNumber.setText("3001");
        ScriptedMessageBox box;
        // Ok to the confirmation, then the make refusal, whose title is checked below; no
        // next-service message is expected.
        box.expect("You have indicated that a PM Service has been completed", platform::Answer::Ok)
            .expect("You must enter at least a MAKE to save the record.");
        header->cmdCompletePmService_Click();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        QCOMPARE(box.shown().last().title, "No Make");
        // Both stored values are still those written above: the refused save wrote neither.
        QCOMPARE(shop->vehicle("3001", "EquipmentLastHourMeter"), "1000");
        QCOMPARE(shop->vehicle("3001", "EquipmentLastServiceDate"), "2026-01-05");
        // form loads the window here if the completion had not; either way it must be hidden.
        QVERIFY(!form<frmEquipment>().isVisible());
        QVERIFY(!VehicleShop::flashShown());
    }
};

// QTEST_MAIN builds the application object the windows need and runs each private slot as a test,
// between init and cleanup, with each _data slot giving its test's rows.
QTEST_MAIN(tst_pmvehicle)
#include "tst_pmvehicle.moc"
