/*
 * Works out the PM state that one vehicle window shows. Meter units weigh the units run since the
 * last PM against the interval. Calendar units add the interval, turned into days, to the last PM
 * date and count days from today to that date. The results are plain values and captions in a
 * PmState.
 */
#include "maintenance/pmschedule.h"

#include "shared/values.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace qm {

bool isMeterUnit(const QString &unit)
{
    return unit == u"Hours"_s || unit == u"Miles"_s;
}

std::optional<int> daysPerUnit(const QString &unit)
{
    if (unit == u"Days"_s)
        return 1;
    if (unit == u"Weeks"_s)
        return 7;
    if (unit == u"Months"_s)
        return 30;
    return std::nullopt;
}

PmState pmState(const PmInput &in)
{
    PmState pm;
    // Only the exact text "0" means no schedule: "0.0" or " 0" still counts as scheduled.
    pm.scheduled = in.interval != u"0"_s;
    pm.meter = isMeterUnit(in.unit);
    const double interval = readNumber(in.interval);
    pm.progress = readNumber(in.currentReading) - readNumber(in.previousReading);

    if (pm.meter) {
        pm.dayValue = formatGeneralNumber(interval);
        const QString words = in.unit == u"Hours"_s ? u" Hours until next PM Service"_s
                                                    : u" Miles Left until next PM Service"_s;
        pm.daysLeftCaption = formatGeneralNumber(interval - pm.progress) + words;
        // The interval goes through its formatted text and back, and a vehicle is due once
        // progress reaches it: interval 250 with progress 250 is due.
        pm.due = readNumber(pm.dayValue) <= pm.progress;
    } else {
        // A unit outside the list counts as no unit: 0 days, never a count left over from
        // the vehicle shown before.
        const std::optional<int> perUnit = daysPerUnit(in.unit);
        pm.dayValue = perUnit ? formatGeneralNumber(interval * *perUnit) : QString();
        // floor drops a part day after the text round trip: 1.5 Weeks is 10.5 days, so 10.
        const double days = std::floor(readNumber(pm.dayValue));
        // Date fields hold years 100 to 9999; a due date beyond them is no date.
        const QDate due =
            std::isfinite(days) && std::abs(days) < 4.0e6 && in.lastServiceDate.isValid()
                ? in.lastServiceDate.addDays(qint64(days))
                : QDate();
        if (due.isValid() && due.year() >= 100 && due.year() <= 9999)
            pm.dueDate = due;
        // With no due date, daysLeft stays 0 and due stays false, so the caption reads 0 days.
        if (pm.dueDate.isValid()) {
            pm.daysLeft = in.today.daysTo(pm.dueDate);
            pm.due = pm.dueDate <= in.today;
        }
        pm.daysLeftCaption = u"Next PM Service is due "_s +
                             formatGeneralNumber(double(pm.daysLeft)) + u" Days from now"_s;
    }
    return pm;
}

} // namespace qm
