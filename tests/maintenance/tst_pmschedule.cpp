/*
 * Tests pmState, which takes an interval, unit, current reading, previous reading, last service
 * date and today, in that brace order. Meter units (Hours, Miles) compare the reading with
 * previous plus interval and give no due date. Every other unit text, including an empty or
 * lower-case one, gives a due date of last service plus a number of days, and the vehicle is due
 * once today reaches that date. The tests check the due flag, the caption text, the due date, the
 * day value and the scheduled flag.
 */
#include "maintenance/pmschedule.h"

#include <QTest>

// The PM due rule of one vehicle.
class tst_pmschedule : public QObject
{
    Q_OBJECT

private slots:
    void meterUnits_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("due");
        QTest::addColumn<QString>("caption");
        // 1000 + 250 - 1250 leaves 0, and reaching 0 counts as due.
        QTest::newRow("hours at the interval") << "Hours"
                                               << "250"
                                               << "1000"
                                               << "1250" << true << "0 Hours until next PM Service";
        QTest::newRow("hours just short") << "Hours"
                                          << "250"
                                          << "1000"
                                          << "1249" << false << "1 Hours until next PM Service";
        // Miles captions add "Left". 4000 + 5000 - 7000 = 2000.
        QTest::newRow("miles left") << "Miles"
                                    << "5000"
                                    << "4000"
                                    << "7000" << false << "2000 Miles Left until next PM Service";
        QTest::newRow("past the interval") << "Hours"
                                           << "250"
                                           << "1000"
                                           << "1300" << true << "-50 Hours until next PM Service";
        // A reading below the previous one is not rejected: 1000 + 250 - 900 = 350.
        QTest::newRow("reading below the previous")
            << "Hours"
            << "250"
            << "1000"
            << "900" << false << "350 Hours until next PM Service";
        // "abc" counts as 0 and " 2x" as 2, so 0 + 1.5 - 2 = -0.5, which is due.
        QTest::newRow("text readings count by their number")
            << "Miles"
            << "1.5"
            << "abc"
            << " 2x" << true << "-0.5 Miles Left until next PM Service";
        // With interval 0, the 0 left is due, but scheduled is false.
        QTest::newRow("no schedule, reading at the previous")
            << "Hours"
            << "0"
            << "100"
            << "100" << true << "0 Hours until next PM Service";
    }
    void meterUnits()
    {
        QFETCH(QString, unit);
        QFETCH(QString, interval);
        QFETCH(QString, previous);
        QFETCH(QString, current);
        const QDate last(2026, 1, 1);
        const qm::PmState pm =
            qm::pmState({interval, unit, current, previous, last, QDate(2026, 3, 14)});
        QVERIFY(pm.meter);
        QTEST(pm.due, "due");
        QTEST(pm.daysLeftCaption, "caption");
        QVERIFY(!pm.dueDate.isValid());
        // scheduled depends only on the interval text not being "0".
        QCOMPARE(pm.scheduled, interval != "0");
    }

    void calendarUnits_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("dueDate");
        QTest::addColumn<bool>("due");
        QTest::addColumn<QString>("caption");
        const QDate march1(2026, 3, 1);
        // 3 months is 90 days: 3/1 + 90 = 5/30. Today 5/29 is one day short, so it is not due.
        QTest::newRow("months, day before")
            << "Months"
            << "3" << march1 << QDate(2026, 5, 29) << QDate(2026, 5, 30) << false
            << "Next PM Service is due 1 Days from now";
        QTest::newRow("months, on the day")
            << "Months"
            << "3" << march1 << QDate(2026, 5, 30) << QDate(2026, 5, 30) << true
            << "Next PM Service is due 0 Days from now";
        // Three days past the due date, the caption keeps the negative count.
        QTest::newRow("months, later") << "Months"
                                       << "3" << march1 << QDate(2026, 6, 2) << QDate(2026, 5, 30)
                                       << true << "Next PM Service is due -3 Days from now";
        // 2 weeks is 14 days, giving 3/15.
        QTest::newRow("weeks") << "Weeks"
                               << "2" << march1 << march1 << QDate(2026, 3, 15) << false
                               << "Next PM Service is due 14 Days from now";
        QTest::newRow("days") << "Days"
                              << "10" << march1 << march1 << QDate(2026, 3, 11) << false
                              << "Next PM Service is due 10 Days from now";
        // 1.5 months is 45 days: 3/1 + 45 = 4/15.
        QTest::newRow("one and a half months")
            << "Months"
            << "1.5" << march1 << march1 << QDate(2026, 4, 15) << false
            << "Next PM Service is due 45 Days from now";
        // With no unit, no days are added, so the due date is the last service date itself.
        QTest::newRow("no unit, last PM past") << ""
                                               << "3" << march1 << QDate(2026, 3, 2) << march1
                                               << true << "Next PM Service is due -1 Days from now";
        QTest::newRow("no unit, last PM ahead")
            << ""
            << "3" << march1 << QDate(2026, 2, 27) << march1 << false
            << "Next PM Service is due 2 Days from now";
        // Lower-case "hours" is not a meter unit and adds no days, so the vehicle is due on its
        // last service date.
        QTest::newRow("lower-case unit counts no days")
            << "hours"
            << "250" << march1 << march1 << march1 << true
            << "Next PM Service is due 0 Days from now";
    }
    void calendarUnits()
    {
        QFETCH(QString, unit);
        QFETCH(QString, interval);
        QFETCH(QDate, last);
        QFETCH(QDate, today);
        // The readings are fixed, and the calendar result here rests on the dates.
        const qm::PmState pm = qm::pmState({interval, unit, "5", "0", last, today});
        QVERIFY(!pm.meter);
        QTEST(pm.dueDate, "dueDate");
        QTEST(pm.due, "due");
        QTEST(pm.daysLeftCaption, "caption");
    }

    void dayValueByUnit_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("dayValue");
        // dayValue is the interval times days per unit: Hours, Miles and Days count 1, Weeks 7 and
        // Months 30, so 3 gives 3, 21 or 90. An empty or unknown unit gives an empty string.
        QTest::newRow("Hours") << "Hours"
                               << "3";
        QTest::newRow("Miles") << "Miles"
                               << "3";
        QTest::newRow("Days") << "Days"
                              << "3";
        QTest::newRow("Weeks") << "Weeks"
                               << "21";
        QTest::newRow("Months") << "Months"
                                << "90";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("unknown") << "Years"
                                 << "";
    }
    void dayValueByUnit()
    {
        QFETCH(QString, unit);
        const QDate day(2026, 3, 1);
        QTEST(qm::pmState({"3", unit, "", "", day, day}).dayValue, "dayValue");
    }

    void dueDateBeyondAnyCalendarIsNoDate()
    {
        const QDate day(2026, 3, 1);
        // 99999999 months of 30 days runs past the last date QDate can hold, so there is no due
        // date and the vehicle is not due.
        const qm::PmState pm = qm::pmState({"99999999", "Months", "", "", day, day});
        QVERIFY(!pm.dueDate.isValid());
        QVERIFY(!pm.due);
    }
};

QTEST_MAIN(tst_pmschedule)
#include "tst_pmschedule.moc"
