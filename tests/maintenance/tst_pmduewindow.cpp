/*
 * Drives the frmEquipmentDue window against a vehicle database from VehicleShop, with a FixedClock
 * set to 9:00 on 2026-05-29. init adds seven vehicles of different units and due states. Each test
 * types a count and unit, clicks Go or the unscheduled button, and reads the record numbers stored
 * with the list rows to check which vehicles were listed and in what order. Other tests check the
 * button enabling, the expected message boxes, and the trips to frmEquipment and the main window
 * and back. cleanup destroys all forms before dropping the shop and the clock.
 */
#include "maintenance/frmEquipmentDue.h"
#include "maintenance/pmduelist.h"
#include "platform/printer.h"
#include "platform/recordset.h"
#include "startup/frmCustomSetup.h"
#include "tests/support/fixedclock.h"
#include "tests/support/formfixtures.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/vehicles/vehiclefixture.h"
#include "vehicles/frmEquipment.h"
#include "window/frmInvoiceHeader.h"

#include <QTest>

using platform::form;

// The PM due list window: Show, the unscheduled list, the row buttons, opening a row's
// vehicle and the return button.
class tst_pmduewindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<VehicleShop> shop;
    // Sets the current time seen by the code under test. showCountsFromTheDayItIsShown moves it
    // forward mid-test.
    std::unique_ptr<testsupport::FixedClock> clock;
    const QDate today{2026, 5, 29};

    // The last hour meter is always 1000 and the last service is 90 days ago. The key is used as
    // both record number and unit number, and the make is "Make" plus the key. A next service date
    // is only written when it is valid.
    bool addVehicle(const QString &key, const QString &owner, const QString &unit,
                    const QString &interval, const QString &current, const QDate &next = QDate())
    {
        QList<QPair<QString, QVariant>> more{{"EquipmentServiceIntervalTime", unit},
                                             {"EquipmentServiceInterval", interval},
                                             {"EquipmentLastHourMeter", "1000"},
                                             {"EquipmentCurrentHourMeter", current},
                                             {"EquipmentUnitNumber", key},
                                             {"EquipmentLastServiceDate", today.addDays(-90)}};
        if (next.isValid())
            more.append({"EquipmentNextServiceDate", next});
        return shop->addVehicle(key, "Make" + key, "", owner, more);
    }
    // form() returns the one window of this type. showCountsFromTheDayItIsShown relies on reusing
    // the same window across calls.
    frmEquipmentDue &dueWindow()
    {
        ScriptedMessageBox none;
        return form<frmEquipmentDue>();
    }
    frmEquipmentDue &show(const QString &count, const QString &unit)
    {
        frmEquipmentDue &w = dueWindow();
        w.cboEquipmentServiceInterval.setText(count);
        w.cboEquipmentServiceIntervalTime.setText(unit);
        ScriptedMessageBox none;
        w.cmdGo_Click();
        return w;
    }
    // Returns one record number per list row, so a vehicle listed with two rows (a meter vehicle
    // past its interval) appears twice.
    static QList<qint64> keys(const frmEquipmentDue &w)
    {
        QList<qint64> keys;
        for (int row = 0; row < w.lstEquipmentDue.listCount(); ++row)
            keys << w.lstEquipmentDue.itemData(row);
        return keys;
    }
    // Acts like a mouse click: it makes the row current and then toggles its selection, which
    // drives the row buttons.
    static void click(frmEquipmentDue &w, int row)
    {
        w.lstEquipmentDue.setListIndex(row);
        w.lstEquipmentDue.setSelected(row, !w.lstEquipmentDue.selected(row));
    }

private slots:
    // 3001 has 2 hours left and 3002 is 20 hours over. 3003 is 20 miles over. 3004 is due in 14
    // days, 3005 was due yesterday and 3006 is due in 15 days. 3007 has interval 0, so it is only
    // unscheduled.
    void init()
    {
        clock = std::make_unique<testsupport::FixedClock>(QDateTime(today, QTime(9, 0)));
        shop = std::make_unique<VehicleShop>();
        QVERIFY(shop->open());
        QVERIFY(addVehicle("3001", "Zephyr Farms", "Hours", "250", "1248"));
        QVERIFY(addVehicle("3002", "Acme", "Hours", "250", "1270"));
        QVERIFY(addVehicle("3003", "Acme", "Miles", "250", "1270"));
        QVERIFY(addVehicle("3004", "Moss", "Months", "3", "0", today.addDays(14)));
        QVERIFY(addVehicle("3005", "Bell", "Days", "30", "0", today.addDays(-1)));
        QVERIFY(addVehicle("3006", "Carr", "Weeks", "2", "0", today.addDays(15)));
        QVERIFY(addVehicle("3007", "Dunn", "Months", "0", "0", today));
    }
    void cleanup()
    {
        // Forms are destroyed before the shop they read from is reset.
        platform::destroyAllForms();
        shop.reset();
        clock.reset();
    }

    void createdWithItsDueWindowAndButtonsOff()
    {
        frmEquipmentDue &w = dueWindow();
        // The window opens with a 3 Days window, dated today.
        QCOMPARE(w.cboEquipmentServiceInterval.text(), "3");
        QCOMPARE(w.cboEquipmentServiceIntervalTime.text(), "Days");
        QCOMPARE(w.DTPickerTodaysDate.value(), today);
        for (platform::CommandButton *b :
             {&w.cmdSelectAll, &w.cmdUnSelectAll, &w.cmdEquipment, &w.cmdPrint,
              &w.cmdOpenPMWorkOrder, &w.cmdOpenAndPrintAll})
            QVERIFY(!b->enabled());
    }

    void showPicksVehiclesByTheUnit_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QList<qint64>>("listed");
        // Acme (3002, two rows) sorts before Zephyr Farms (3001), because rows are ordered by
        // owner.
        QTest::newRow("hours") << "3"
                               << "Hours" << QList<qint64>{3002, 3002, 3001};
        QTest::newRow("miles") << "3"
                               << "Miles" << QList<qint64>{3003, 3003};
        // Two weeks ends 14 days out, which takes 3004 at day 14 but not 3006 at day 15. Bell
        // (3005) sorts before Moss (3004).
        QTest::newRow("two weeks") << "2"
                                   << "Weeks" << QList<qint64>{3005, 3004};
        // A non-numeric count gives a window ending today, so only the over-due 3005 is listed.
        // 3007 is due today but has interval 0.
        QTest::newRow("text count is none") << "abc"
                                            << "Days" << QList<qint64>{3005};
    }
    void showPicksVehiclesByTheUnit()
    {
        QFETCH(QString, count);
        QFETCH(QString, unit);
        // Set to portrait first so the later landscape check shows that Show changed the
        // orientation.
        platform::printer().setOrientation(platform::PageOrientation::Portrait);
        frmEquipmentDue &w = show(count, unit);
        QTEST(keys(w), "listed");
        QCOMPARE(platform::printer().orientation(), platform::PageOrientation::Landscape);
        // Having a list turns on Select All and Unselect All. Equipment and Print wait for a
        // current row.
        QVERIFY(w.cmdSelectAll.enabled() && w.cmdUnSelectAll.enabled());
        QVERIFY(!w.cmdEquipment.enabled() && !w.cmdPrint.enabled());
    }

    // The list Show reads in one pass is the rows of every scheduled vehicle read whole.
    void listReadInOnePassIsTheVehiclesRows_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("count");
        // Covers 6 units times 3 counts, giving 18 data rows.
        for (const char *unit : {"Hours", "Miles", "Days", "Weeks", "Months", "Years"})
            for (const double count : {0.0, 3.0, 10.0})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(count).arg(unit)))
                    << QString(unit) << count;
    }
    void listReadInOnePassIsTheVehiclesRows()
    {
        QFETCH(QString, unit);
        QFETCH(double, count);
        // 3008 is due in 45 days and is only listed by windows that reach that far.
        QVERIFY(addVehicle("3008", "Acme", "Days", "30", "0", today.addDays(45)));
        // Has no owner, a non-numeric interval and a reading with trailing text.
        QVERIFY(addVehicle("3009", "", "Hours", "x", "1300 h"));
        QVERIFY(addVehicle("3010", "Zed", "Weeks", "1", "0", today.addDays(-400)));
        const QString connection = form<frmCustomSetup>().txtMyConnection.text();
        // Only calendar units get a window end past today.
        const QDate end =
            qm::isCalendarWindowUnit(unit) ? qm::dueWindowEnd(today, count, unit) : today;
        platform::Connection db;
        platform::Recordset rs;
        QVERIFY(db.open(connection));
        // Uses the same selection and order the list is expected to use: it skips record number
        // '0' and interval '0' and orders by owner. The reference rows are built one vehicle at a
        // time through pmDueRows.
        QVERIFY(rs.open(db, "Select * from EquipmentTable where EquipmentRecordNumber <> '0' "
                            "AND EquipmentServiceInterval <> '0' ORDER BY "
                            "EquipmentOwnedByCustomer"));
        QStringList texts;
        QList<qint64> keys;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            for (const qm::PmDueRow &row :
                 qm::pmDueRows(qm::vehicleFromRecordset(rs), count, unit, today, end)) {
                texts << row.text;
                keys << row.recordNumber;
            }
        }
        // An empty optional means the read failed, as unreadableDatabaseIsNotNoneFound shows
        // through the window.
        const std::optional<qm::PmDueList> list =
            qm::readPmDueList(connection, count, unit, today, end);
        QVERIFY(list);
        QCOMPARE(list->texts, texts);
        QCOMPARE(list->recordNumbers, keys);
    }

    void emptyShowSaysSoAndTurnsSelectAllOff()
    {
        frmEquipmentDue &w = show("3", "Months"); // a list first turns the buttons on
        QVERIFY(w.cmdSelectAll.enabled());
        // Deletes every vehicle so the second Go finds none.
        QVERIFY(shop->execute("Delete from EquipmentTable"));
        ScriptedMessageBox box;
        box.expect("No vehicle is due for service within the 3 Months range you specified.");
        w.cmdGo_Click();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        QCOMPARE(box.shown().first().title, "None Found");
        QVERIFY(!w.cmdSelectAll.enabled());
        // 3 Months counts as 90 days.
        QCOMPARE(w.DTPickerEndSearchDate.value(), today.addDays(90));
    }

    // The window lives for the whole run; a list shown the next day counts from that day.
    void showCountsFromTheDayItIsShown()
    {
        dueWindow();
        const QDate nextDay = today.addDays(1);
        // The clock is moved after the window is created, so the test checks that Show reads the
        // date when it runs.
        clock->set(QDateTime(nextDay, QTime(8, 0)));
        frmEquipmentDue &w = show("3", "Days");
        QCOMPARE(keys(w), QList<qint64>{3005});
        // 3005 was due 5/28, which is two days before the new day.
        QVERIFY2(w.lstEquipmentDue.list(0).contains("  -2 Days left  *** O V E R   D U E"),
                 qPrintable(w.lstEquipmentDue.list(0)));
        QCOMPARE(w.DTPickerEndSearchDate.value(), nextDay.addDays(3));
    }

    // A database that cannot be read is not a list of no vehicles.
    void unreadableDatabaseIsNotNoneFound_data()
    {
        QTest::addColumn<bool>("unscheduled");
        QTest::newRow("show") << false;
        QTest::newRow("not scheduled") << true;
    }
    void unreadableDatabaseIsNotNoneFound()
    {
        QFETCH(bool, unscheduled);
        frmEquipmentDue &w = show("3", "Months"); // a list first turns Select All on
        // Renaming the table makes every read of it fail.
        QVERIFY(shop->execute("Alter table EquipmentTable rename to EquipmentAway"));
        ScriptedMessageBox box;
        box.expect("is causing an error");
        if (unscheduled)
            w.cmdListNoPmEquipment_Click();
        else
            w.cmdGo_Click();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        QCOMPARE(box.shown().first().title, "Database Error");
        QCOMPARE(box.shown().first().icon, int(platform::IconCritical));
        QCOMPARE(w.lstEquipmentDue.listCount(), 0);
        // A failed Go turns Select All off. A failed unscheduled list leaves it on from the
        // earlier list.
        QCOMPARE(w.cmdSelectAll.enabled(), unscheduled);
    }

    void unscheduledList()
    {
        frmEquipmentDue &w = dueWindow();
        ScriptedMessageBox box;
        // Only 3007 has interval 0. Its row ends like unscheduledRow's text.
        w.cmdListNoPmEquipment_Click();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        QCOMPARE(keys(w), QList<qint64>{3007});
        QVERIFY(w.lstEquipmentDue.list(0).endsWith(",   Next PM in 0 Hours"));
        QVERIFY(shop->execute("Delete from EquipmentTable where EquipmentRecordNumber = '3007'"));
        // With 3007 deleted, no vehicle is left without a PM interval.
        box.expect("No vehicle found that is NOT set up on PM Service.");
        w.cmdListNoPmEquipment_Click();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
    }

    void rowButtonsFollowTheClicks()
    {
        frmEquipmentDue &w = show("3", "Hours");
        // The list is 3002, 3002, 3001. Clicking row 0 makes it current and selected.
        click(w, 0);
        QVERIFY(w.cmdEquipment.enabled() && w.cmdPrint.enabled());
        QVERIFY(w.cmdOpenPMWorkOrder.enabled() && !w.cmdOpenAndPrintAll.enabled());
        click(w, 0); // unselects the only selected row
        // Equipment and Print follow the current row, which stays after the row is unselected.
        // Open PM Work Order goes off with nothing selected.
        QVERIFY(w.cmdEquipment.enabled() && w.cmdPrint.enabled());
        QVERIFY(!w.cmdOpenPMWorkOrder.enabled() && !w.cmdOpenAndPrintAll.enabled());
        w.cmdSelectAll_Click();
        // With all three rows selected, Open And Print All is on and the single-row Open PM Work
        // Order is off.
        QVERIFY(!w.cmdOpenPMWorkOrder.enabled() && w.cmdOpenAndPrintAll.enabled());
        w.cmdUnSelectAll_Click();
        QVERIFY(!w.cmdOpenPMWorkOrder.enabled() && !w.cmdOpenAndPrintAll.enabled());
        // Refresh empties the list, turning off the row buttons but not Select All.
        w.cmdRefresh_Click();
        QCOMPARE(w.lstEquipmentDue.listCount(), 0);
        QVERIFY(!w.cmdEquipment.enabled() && !w.cmdPrint.enabled());
        QVERIFY(w.cmdSelectAll.enabled());
    }

    void openingARowShowsItsVehicleAndComesBack()
    {
        frmEquipmentDue &w = show("3", "Hours");
        w.showModeless();
        // With no row current, double-clicking opens no vehicle.
        w.lstEquipmentDue_DblClick(); // no current row
        QVERIFY(!platform::isLoaded<frmEquipment>());
        // Row 2 is 3001, which has 2 hours left and shows up in the vehicle's caption.
        click(w, 2);
        ScriptedMessageBox box;
        w.cmdEquipment_Click();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        frmEquipment &vehicle = form<frmEquipment>();
        QVERIFY(vehicle.isVisible());
        QVERIFY(!w.isVisible());
        QCOMPARE(vehicle.txtEquipmentRecordNumber.text(), "3001");
        QCOMPARE(vehicle.txtEquipmentMake.text(), "Make3001");
        QCOMPARE(vehicle.lblDaysLeft.caption(), "2 Hours until next PM Service");
        QVERIFY(vehicle.cmdSave.enabled() && vehicle.Frame4.enabled());
        // Returning from the vehicle shows the due window again with its list and selection kept.
        vehicle.cmdMainMenu_Click();
        QVERIFY(w.isVisible());
        QCOMPARE(w.lstEquipmentDue.listCount(), 3);
        QVERIFY(w.lstEquipmentDue.selected(2));
    }

    // A vehicle deleted since the list was made: its row says so and opens nothing; the list
    // stays as it was, and its other rows still open.
    void rowOfAVehicleNoLongerOnFileOpensNothingAndKeepsTheList()
    {
        frmEquipmentDue &w = show("3", "Hours");
        w.showModeless();
        click(w, 0);
        // Deletes the vehicle behind rows 0 and 1 after the list was made.
        QVERIFY(shop->execute("Delete from EquipmentTable where EquipmentRecordNumber = '3002'"));
        ScriptedMessageBox box;
        box.expect("This vehicle is no longer on file, so it cannot be opened.");
        w.lstEquipmentDue_DblClick();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        QCOMPARE(box.shown().first().title, "Vehicle Not on File");
        QVERIFY(!platform::isLoaded<frmEquipment>() || !form<frmEquipment>().isVisible());
        QVERIFY(w.isVisible());
        // The list is not rebuilt, so the deleted vehicle's rows remain.
        QCOMPARE(keys(w), (QList<qint64>{3002, 3002, 3001}));
        QVERIFY(w.lstEquipmentDue.selected(0));
        QVERIFY(w.cmdEquipment.enabled() && w.cmdOpenPMWorkOrder.enabled());
        // Row 2 belongs to 3001, which still exists and still opens.
        click(w, 2);
        w.cmdEquipment_Click();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        QCOMPARE(form<frmEquipment>().txtEquipmentRecordNumber.text(), "3001");
        QVERIFY(form<frmEquipment>().isVisible());
        QVERIFY(!w.isVisible());
    }

    void returnResetsAndShowsTheWorkOrderWindow()
    {
        frmEquipmentDue &w = show("2", "Weeks");
        click(w, 0);
        // Setting txtPrintAll checks that returning clears it.
        w.txtPrintAll.setText("Yes");
        // Returning clears the print flag and the list, turns off all six buttons, hides the
        // window and shows the main window.
        w.cmdMainMenu_Click();
        QCOMPARE(w.txtPrintAll.text(), "");
        QCOMPARE(w.lstEquipmentDue.listCount(), 0);
        for (platform::CommandButton *b :
             {&w.cmdSelectAll, &w.cmdUnSelectAll, &w.cmdEquipment, &w.cmdPrint,
              &w.cmdOpenPMWorkOrder, &w.cmdOpenAndPrintAll})
            QVERIFY(!b->enabled());
        QVERIFY(!w.isVisible());
        QVERIFY(shop->main().isVisible());
        ScriptedMessageBox box;
        // Reopening from the menu keeps the unit chosen before, Weeks.
        shop->main().mnuFileFindPms_Click();
        QVERIFY(w.isVisible());
        QCOMPARE(w.cboEquipmentServiceIntervalTime.text(), "Weeks");
    }

    // With QM_SCREENSHOT set to a file path (under Xvfb for real fonts) the window with a
    // list is saved there, to look at its layout.
    void rendersWithAList()
    {
        frmEquipmentDue &w = show("2", "Weeks");
        w.showModeless();
        click(w, 0);
        const QPixmap picture = w.grab();
        QVERIFY(!picture.isNull());
        // The picture is only saved when the variable is set, so the test passes without it.
        const QByteArray path = qgetenv("QM_SCREENSHOT");
        if (!path.isEmpty())
            QVERIFY(picture.save(QString::fromLocal8Bit(path)));
    }
};

QTEST_MAIN(tst_pmduewindow)
#include "tst_pmduewindow.moc"
