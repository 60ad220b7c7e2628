#include "maintenance/pmduelist.h"

#include "maintenance/pmschedule.h"
#include "shared/values.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace qm {

namespace {

const QString kSep = u"  "_s;

QString vehicleHead(const VehicleRecord &v)
{
    return v.ownedByCustomer + kSep + u"#"_s + v.unitNumber + kSep + v.make + kSep + v.model +
           kSep + v.serial;
}

QString shortVehicleHead(const VehicleRecord &v)
{
    return v.ownedByCustomer + kSep + u"#"_s + v.unitNumber + kSep + v.model + kSep + v.serial;
}

QString notesTail()
{
    return u"  Notes:"_s + QString(90, u'_');
}

QString meterComingDue(const VehicleRecord &v, bool hours, double remainder)
{
    return vehicleHead(v) + kSep + (hours ? u"Last Meter: "_s : u"Last Odometer: "_s) +
           v.lastHourMeter + u",  "_s + (hours ? u"Current Meter: "_s : u"Current Odometer: "_s) +
           v.currentHourMeter + u",   Next PM in "_s + formatGeneralNumber(remainder) +
           (hours ? u" Hours"_s : u" Miles"_s);
}

// Record numbers past 2^53 stay whole: digits are read as an integer, not through a double.
qint64 wholeRecordNumber(const QString &text)
{
    bool digits = false;
    const qint64 number = text.trimmed().toLongLong(&digits);
    return digits ? number : qint64(readNumber(text));
}

} // namespace

bool isCalendarWindowUnit(const QString &unit)
{
    return unit == u"Days"_s || unit == u"Weeks"_s || unit == u"Months"_s;
}

QDate dueWindowEnd(const QDate &today, double count, const QString &unit)
{
    static const QDate first(100, 1, 1);
    static const QDate last(9999, 12, 31);
    const double days = std::floor(count * daysPerUnit(unit).value_or(0));
    if (!std::isfinite(days) || days > double(today.daysTo(last)))
        return days < 0 ? first : last;
    if (days < double(today.daysTo(first)))
        return first;
    return today.addDays(qint64(days));
}

QList<PmDueRow> pmDueRows(const VehicleRecord &v, double count, const QString &unit,
                          const QDate &today, const QDate &end)
{
    QList<PmDueRow> rows;
    const qint64 key = wholeRecordNumber(v.recordNumber);
    const double interval = readNumber(v.serviceInterval);
    const double progress = readNumber(v.currentHourMeter) - readNumber(v.lastHourMeter);
    const QString &own = v.serviceIntervalTime;

    if (isMeterUnit(unit) && own == unit) {
        const bool hours = unit == u"Hours"_s;
        const double remainder = interval - progress;
        const double overrun = progress - interval;
        if (count >= remainder)
            rows.append({meterComingDue(v, hours, remainder), key});
        if (interval == progress)
            rows.append({vehicleHead(v) + kSep + formatGeneralNumber(overrun) +
                             (hours ? u" Hours left  *** DUE TODAY ***"_s
                                    : u" Miles left  *** DUE TODAY ***"_s),
                         key});
        if (interval < progress)
            rows.append({vehicleHead(v) + kSep + formatGeneralNumber(overrun) +
                             (hours ? u" Hours   *** O V E R   D U E !!! ***"_s
                                    : u" Miles   *** O V E R   D U E !!! ***"_s),
                         key});
        return rows;
    }
    if (isMeterUnit(own) || !isCalendarWindowUnit(unit))
        return rows;
    const QDate next = v.nextServiceDate;
    if (!next.isValid() || next > end)
        return rows;
    const qint64 daysLeft = today.daysTo(next);
    const QString dates = u"  Last PM: "_s + formatShortDate(v.lastServiceDate) +
                          u"   Next PM Due: "_s + formatShortDate(next) + kSep +
                          formatGeneralNumber(double(daysLeft));
    if (daysLeft >= 1)
        rows.append({vehicleHead(v) + dates + u" Days left"_s + notesTail(), key});
    else if (daysLeft == 0)
        rows.append(
            {shortVehicleHead(v) + dates + u" Days left  *** DUE TODAY ***"_s + notesTail(), key});
    else
        rows.append({shortVehicleHead(v) + dates + u" Days left  *** O V E R   D U E !!! ***"_s +
                         notesTail(),
                     key});
    return rows;
}

PmDueRow unscheduledRow(const VehicleRecord &v)
{
    return {meterComingDue(v, true, 0), wholeRecordNumber(v.recordNumber)};
}

QString noneDueMessage(const QString &countText, const QString &unit)
{
    if (unit == u"Hours"_s)
        return u"No vehicle (based on number running hours) is due for service "_s;
    if (unit == u"Miles"_s)
        return u"No vehicle (based on mileage) is due for service "_s;
    return u"No vehicle is due for service within the "_s + countText + u" "_s + unit +
           u" range you specified."_s;
}

} // namespace qm
