/*
 * Tests the functions that turn one vehicle record into text rows for the PM due list: pmDueRows,
 * dueWindowEnd, unscheduledRow and noneDueMessage. Each test builds a VehicleRecord through the
 * vehicle helper and changes only its interval unit, interval, meter readings and next service
 * date. The fixed today and the window end are passed into each call. The tests then compare the
 * row texts and record numbers with literal expected strings.
 */
#include "maintenance/pmduelist.h"

#include <QTest>

// The rows of the PM due list.
class tst_pmduelist : public QObject
{
    Q_OBJECT

    const QDate today{2026, 5, 29};

    // Builds a record whose descriptive fields never change, so every expected row starts with the
    // same prefix. The record number is stored as the string "3007", and the tests compare each
    // row's recordNumber with the integer 3007. The last service date is fixed at 2026-02-01,
    // which appears as "Last PM: 2/1/2026" in calendar rows. When no next date is given it is an
    // invalid QDate.
    static qm::VehicleRecord vehicle(const QString &unit, const QString &interval,
                                     const QString &last = "1000", const QString &current = "1000",
                                     const QDate &next = QDate())
    {
        qm::VehicleRecord v;
        v.recordNumber = "3007";
        v.ownedByCustomer = "Acme";
        v.unitNumber = "12";
        v.make = "2019 Hauler";
        v.model = "HX";
        v.serial = "SN77";
        v.lastHourMeter = last;
        v.currentHourMeter = current;
        v.serviceInterval = interval;
        v.serviceIntervalTime = unit;
        v.lastServiceDate = QDate(2026, 2, 1);
        v.nextServiceDate = next;
        return v;
    }

private slots:
    void meterRows_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("vehicleUnit");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("current");
        QTest::addColumn<double>("count");
        QTest::addColumn<QStringList>("rows");
        // Customer, "#" plus unit number, make, model and serial, each followed by two spaces.
        const QString head = "Acme  #12  2019 Hauler  HX  SN77  ";
        // Last 1000 plus interval 250 puts the PM at 1250. A reading of 1248 leaves 2 hours, which
        // is within the window count of 3, so one row is made.
        QTest::newRow("coming due") << "Hours"
                                    << "Hours"
                                    << "250"
                                    << "1000"
                                    << "1248" << 3.0
                                    << QStringList{head + "Last Meter: 1000,  Current Meter: "
                                                          "1248,   Next PM in 2 Hours"};
        // 1250 - 1246 leaves 4 hours, which is more than the count of 3, so no row is made.
        QTest::newRow("beyond the window") << "Hours"
                                           << "Hours"
                                           << "250"
                                           << "1000"
                                           << "1246" << 3.0 << QStringList{};
        // With 0 hours left, two rows are made: the meter row and a second row marked DUE TODAY.
        QTest::newRow("at the interval")
            << "Hours"
            << "Hours"
            << "250"
            << "1000"
            << "1250" << 3.0
            << QStringList{head + "Last Meter: 1000,  Current Meter: 1250,   Next PM in 0 Hours",
                           head + "0 Hours left  *** DUE TODAY ***"};
        // 1270 is 20 past 1250. The first row shows the signed -20, while the over-due row shows
        // 20 without the sign.
        QTest::newRow("past the interval")
            << "Hours"
            << "Hours"
            << "250"
            << "1000"
            << "1270" << 3.0
            << QStringList{head + "Last Meter: 1000,  Current Meter: 1270,   Next PM in -20 Hours",
                           head + "20 Hours   *** O V E R   D U E !!! ***"};
        // 400 + 500 = 900 and the reading is 960, giving -60. Miles rows say "Odometer" where
        // hours rows say "Meter".
        QTest::newRow("miles over due")
            << "Miles"
            << "Miles"
            << "500"
            << "400"
            << "960" << 3.0
            << QStringList{head + "Last Odometer: 400,  Current Odometer: 960,   Next PM in -60 "
                                  "Miles",
                           head + "60 Miles   *** O V E R   D U E !!! ***"};
        // In this row and the next two, the vehicle is past its interval but the window unit
        // differs from the vehicle's unit, and no row is made.
        QTest::newRow("hours window, miles vehicle") << "Hours"
                                                     << "Miles"
                                                     << "250"
                                                     << "1000"
                                                     << "1270" << 3.0 << QStringList{};
        QTest::newRow("calendar window, meter vehicle") << "Days"
                                                        << "Hours"
                                                        << "250"
                                                        << "1000"
                                                        << "1270" << 3.0 << QStringList{};
        QTest::newRow("meter window, calendar vehicle") << "Hours"
                                                        << "Months"
                                                        << "3"
                                                        << "1000"
                                                        << "1270" << 3.0 << QStringList{};
        // An empty last reading counts as 0, so 0 + 10 - 9.50 leaves 0.5. The text shows both
        // readings as stored ("" and "9.50"), not reformatted.
        QTest::newRow("stored readings shown as stored")
            << "Hours"
            << "Hours"
            << "10"
            << ""
            << "9.50" << 3.0
            << QStringList{head + "Last Meter: ,  Current Meter: 9.50,   Next PM in 0.5 Hours"};
    }
    void meterRows()
    {
        QFETCH(QString, unit);
        QFETCH(QString, vehicleUnit);
        QFETCH(QString, interval);
        QFETCH(QString, last);
        QFETCH(QString, current);
        QFETCH(double, count);
        QFETCH(QStringList, rows);
        // The window runs from today to three days ahead, in the unit under test.
        const auto made = qm::pmDueRows(vehicle(vehicleUnit, interval, last, current), count, unit,
                                        today, today.addDays(3));
        QStringList texts;
        for (const qm::PmDueRow &row : made) {
            texts << row.text;
            // Every row carries the vehicle's record number as an integer.
            QCOMPARE(row.recordNumber, 3007);
        }
        QCOMPARE(texts, rows);
    }

    void calendarRows_data()
    {
        QTest::addColumn<int>("daysAhead");
        QTest::addColumn<QString>("vehicleUnit");
        QTest::addColumn<QString>("row");
        // Calendar rows end with a notes field of 90 underscores to write on.
        const QString notes = "  Notes:" + QString(90, '_');
        // dueWindowEnd for 2 Weeks is 14 days, so a next date 14 days out (6/12/2026) falls on the
        // window end and is still listed. The expected texts show the make for "Months" and
        // "hours" but not for "Days" or an empty unit.
        QTest::newRow("end of the window") << 14 << "Months"
                                           << "Acme  #12  2019 Hauler  HX  SN77  Last PM: "
                                              "2/1/2026   Next PM Due: 6/12/2026  14 Days left" +
                                                  notes;
        // One day past the window end, so no row is made.
        QTest::newRow("past the window") << 15 << "Months"
                                         << "";
        QTest::newRow("due today") << 0 << "Days"
                                   << "Acme  #12  HX  SN77  Last PM: 2/1/2026   Next PM Due: "
                                      "5/29/2026  0 Days left  *** DUE TODAY ***" +
                                          notes;
        // Unlike the meter over-due row, the calendar row keeps the negative count "-1 Days left".
        QTest::newRow("over due") << -1 << "" // no unit counts as a calendar unit
                                  << "Acme  #12  HX  SN77  Last PM: 2/1/2026   Next PM Due: "
                                     "5/28/2026  -1 Days left  *** O V E R   D U E !!! ***" +
                                         notes;
        // "hours" in lower case does not match the meter unit "Hours", so the vehicle is listed by
        // its next date like a calendar vehicle.
        QTest::newRow("unit outside the list") << 1 << "hours"
                                               << "Acme  #12  2019 Hauler  HX  SN77  Last PM: "
                                                  "2/1/2026   Next PM Due: 5/30/2026  1 Days left" +
                                                      notes;
    }
    void calendarRows()
    {
        QFETCH(int, daysAhead);
        QFETCH(QString, vehicleUnit);
        QFETCH(QString, row);
        // The window end is checked here before it is used, so a wrong end date fails at this line
        // and not inside the row compare.
        const QDate end = qm::dueWindowEnd(today, 2, "Weeks");
        QCOMPARE(end, today.addDays(14));
        const auto made = qm::pmDueRows(
            vehicle(vehicleUnit, "3", "0", "0", today.addDays(daysAhead)), 2, "Weeks", today, end);
        QCOMPARE(made.size(), row.isEmpty() ? 0 : 1);
        if (!row.isEmpty())
            QCOMPARE(made.first().text, row);
    }

    void noNextDateIsNeverListed()
    {
        // A vehicle with no next service date gives no row, even for a calendar window.
        QVERIFY(qm::pmDueRows(vehicle("Days", "3"), 3, "Days", today, today.addDays(3)).isEmpty());
    }

    void windowEnd_data()
    {
        QTest::addColumn<double>("count");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QDate>("end");
        // 5/29 + 3 days = 6/1.
        QTest::newRow("days") << 3.0 << "Days" << QDate(2026, 6, 1);
        // A month counts as 30 days: 5/29 + 30 = 6/28, not 6/29.
        QTest::newRow("months") << 1.0 << "Months" << QDate(2026, 6, 28);
        // The fraction is dropped: 4.5 days becomes 4, and 5/29 + 4 = 6/2.
        QTest::newRow("half a day dropped") << 4.5 << "Days" << QDate(2026, 6, 2);
        QTest::newRow("nothing") << 0.0 << "Weeks" << QDate(2026, 5, 29);
        // Counts that overflow the date range clamp to its last or first day instead of giving an
        // invalid date.
        QTest::newRow("past the calendar") << 1e12 << "Months" << QDate(9999, 12, 31);
        QTest::newRow("before the calendar") << -1e12 << "Months" << QDate(100, 1, 1);
    }
    void windowEnd()
    {
        QFETCH(double, count);
        QFETCH(QString, unit);
        QTEST(qm::dueWindowEnd(today, count, unit), "end");
    }

    // The unscheduled row ignores the vehicle's unit and readings when choosing its words. A Miles
    // vehicle still gets "Meter" and "Next PM in 0 Hours".
    void unscheduledRowUsesTheHoursWords()
    {
        const qm::PmDueRow row = qm::unscheduledRow(vehicle("Miles", "0", "10", "20"));
        QCOMPARE(row.text, "Acme  #12  2019 Hauler  HX  SN77  Last Meter: 10,  Current Meter: 20,"
                           "   Next PM in 0 Hours");
        QCOMPARE(row.recordNumber, 3007);
    }

    void longRecordNumbersStayWhole()
    {
        qm::VehicleRecord v = vehicle("Hours", "0");
        // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly. The check proves the
        // record number is converted as a whole 64-bit integer.
        v.recordNumber = "9007199254740993";
        QCOMPARE(qm::unscheduledRow(v).recordNumber, Q_INT64_C(9007199254740993));
    }

    void noneDueMessages()
    {
        // For a calendar unit, the count text is placed into a range message.
        QCOMPARE(qm::noneDueMessage("3", "Days"),
                 "No vehicle is due for service within the 3 Days range you specified.");
        // Meter units get a fixed sentence that ignores the count, even a non-numeric one, and
        // keeps a trailing space.
        QCOMPARE(qm::noneDueMessage("abc", "Hours"),
                 "No vehicle (based on number running hours) is due for service ");
        QCOMPARE(qm::noneDueMessage("3", "Miles"),
                 "No vehicle (based on mileage) is due for service ");
    }
};

QTEST_MAIN(tst_pmduelist)
#include "tst_pmduelist.moc"
