#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The PM due rule of one vehicle, as the vehicle window shows it: from the readings, the
// interval and its unit, the last PM date and today, whether the vehicle is due and when.
//
//     qm::PmInput in{interval, unit, current, previous, lastServiceDate, platform::today()};
//     qm::PmState pm = qm::pmState(in);
//     if (pm.meter) ... pm.unitsLeftCaption ... else ... pm.dueDate, pm.daysLeftCaption ...
namespace qm {

struct PmInput
{
    QString interval;        // number text; exactly "0" means no schedule
    QString unit;            // "Hours", "Miles", "Days", "Weeks", "Months" (exact text)
    QString currentReading;  // number text
    QString previousReading; // number text
    QDate lastServiceDate;
    QDate today;
};

struct PmState
{
    bool meter = false;     // "Hours" or "Miles": counted on the meter, not the calendar
    bool scheduled = false; // interval text is not exactly "0"
    QString dayValue;       // the interval in units (meter) or days (calendar); "" for no unit
    double progress = 0;    // units run since the last PM
    // Calendar units: the next PM date (invalid when it falls outside the dates a date
    // field can hold) and how many days from today.
    QDate dueDate;
    qint64 daysLeft = 0;
    // "... Hours until next PM Service" / "Next PM Service is due ... Days from now".
    QString daysLeftCaption;
    // The due test alone; a vehicle without a schedule shows no due marks whatever it says.
    bool due = false;
};

bool isMeterUnit(const QString &unit);

// Days in one unit of a calendar unit: "Days" 1, "Weeks" 7, "Months" 30. Any other text
// (also "") gives none, and the interval then counts as 0 days.
std::optional<int> daysPerUnit(const QString &unit);

PmState pmState(const PmInput &in);

} // namespace qm
