/*
 * Turns vehicle records into the text rows of a PM due list, each paired with the vehicle's record
 * number. dueWindowEnd turns a calendar count and unit into the window's last day. mayBeDue is a
 * quick test on the vehicle's own unit and next date alone, and pmDueRows repeats it before
 * building any text, so it can be called on any vehicle. readPmDueList runs one query, applies
 * mayBeDue before filling a VehicleRecord, and appends each vehicle's rows to two parallel lists.
 * Meter units (Hours, Miles) weigh the readings against the interval; calendar units weigh the
 * stored next PM date against the window end.
 */
#include "maintenance/pmduelist.h"

#include "maintenance/pmschedule.h"
#include "platform/queryrows.h"
#include "shared/values.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace qm {

namespace {

const QString kSep = u"  "_s;

// The head of every meter row: owner, "#" and unit number, make, model and serial, each parted by
// two spaces.
QString vehicleHead(const VehicleRecord &v)
{
    return v.ownedByCustomer + kSep + u"#"_s + v.unitNumber + kSep + v.make + kSep + v.model +
           kSep + v.serial;
}

const QString &notesTail()
{
    // Built once on first use and returned by reference, so each calendar row appends the same 98
    // characters without building them again.
    static const QString tail = u"  Notes:"_s + QString(90, u'_');
    return tail;
}

// The meter coming-due row. With interval 250, last reading 1000 and current 1200, remainder is
// 50, and the row ends "Next PM in " with 50 as formatGeneralNumber writes it, then " Hours" or "
// Miles".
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
    // Text that is not a plain integer, such as "12.5", falls back to readNumber, and the cast
    // then drops the fraction toward zero.
    const qint64 number = text.trimmed().toLongLong(&digits);
    return digits ? number : qint64(readNumber(text));
}

} // namespace

bool isCalendarWindowUnit(const QString &unit)
{
    // Exact, case-sensitive text: "days" is not a calendar unit.
    return unit == u"Days"_s || unit == u"Weeks"_s || unit == u"Months"_s;
}

QDate dueWindowEnd(const QDate &today, double count, const QString &unit)
{
    static const QDate first(100, 1, 1);
    static const QDate last(9999, 12, 31);
    // daysPerUnit gives 1, 7 or 30, and any other unit counts as 0, so the window then ends today.
    // floor drops a part day: 1.5 Weeks is 10.5 days, so 10; a negative count floors further, -0.5
    // Days to -1.
    const double days = std::floor(count * daysPerUnit(unit).value_or(0));
    // Compared as doubles before any conversion, so a huge count cannot overflow qint64. An
    // infinite or NaN count takes a limit: negative infinity gives the first date, positive
    // infinity and NaN the last.
    if (!std::isfinite(days) || days > double(today.daysTo(last)))
        return days < 0 ? first : last;
    // A negative window reaching before year 100 stops at the first date.
    if (days < double(today.daysTo(first)))
        return first;
    return today.addDays(qint64(days));
}

bool mayBeDue(const QString &ownUnit, const QDate &nextServiceDate, const QString &unit,
              const QDate &end)
{
    // A meter window lists only vehicles whose own unit is that same meter unit; their next PM
    // date is not looked at.
    if (isMeterUnit(unit))
        return ownUnit == unit;
    // A calendar window skips meter vehicles. Any other own unit, even an empty or unknown one, is
    // judged by its date alone.
    if (isMeterUnit(ownUnit) || !isCalendarWindowUnit(unit))
        return false;
    // A vehicle with no valid next PM date is never due on the calendar.
    return nextServiceDate.isValid() && nextServiceDate <= end;
}

QList<PmDueRow> pmDueRows(const VehicleRecord &v, double count, const QString &unit,
                          const QDate &today, const QDate &end)
{
    QList<PmDueRow> rows;
    if (!mayBeDue(v.serviceIntervalTime, v.nextServiceDate, unit, end))
        return rows;
    const qint64 key = wholeRecordNumber(v.recordNumber);
    const double interval = readNumber(v.serviceInterval);
    // Units run since the last PM; interval minus progress is what remains.
    const double progress = readNumber(v.currentHourMeter) - readNumber(v.lastHourMeter);
    const QString &own = v.serviceIntervalTime;

    if (isMeterUnit(unit) && own == unit) {
        const bool hours = unit == u"Hours"_s;
        const double remainder = interval - progress;
        const double overrun = progress - interval;
        // With a non-negative count this holds for a due or overdue vehicle too, whose remainder
        // is 0 or less, so such a vehicle gets two rows. Interval 250 and progress 260: remainder
        // -10, so count 50 gives "Next PM in -10", and then the overdue row with overrun 10.
        if (count >= remainder)
            rows.append({meterComingDue(v, hours, remainder), key});
        // Exact equality of the two doubles; overrun is then 0, so the row reads 0 with " Hours
        // left".
        if (interval == progress)
            rows.append({vehicleHead(v) + kSep + formatGeneralNumber(overrun) +
                             (hours ? u" Hours left  *** DUE TODAY ***"_s
                                    : u" Miles left  *** DUE TODAY ***"_s),
                         key});
        // Overrun is positive here: the units run past the interval.
        if (interval < progress)
            rows.append({vehicleHead(v) + kSep + formatGeneralNumber(overrun) +
                             (hours ? u" Hours   *** O V E R   D U E !!! ***"_s
                                    : u" Miles   *** O V E R   D U E !!! ***"_s),
                         key});
        return rows;
    }
    // A calendar row needs a non-meter own unit and a calendar window unit, the same rule as in
    // mayBeDue.
    if (isMeterUnit(own) || !isCalendarWindowUnit(unit))
        return rows;
    const QDate next = v.nextServiceDate;
    if (!next.isValid() || next > end)
        return rows;
    // Negative once the next PM date has passed: -3 means three days overdue.
    const qint64 daysLeft = today.daysTo(next);
    // One text made in place: a list of thousands of vehicles is made of these rows.
    QString text;
    // 200 covers the fixed labels, the two dates, the day count and the 98-character notes tail,
    // so the appends that follow seldom grow the buffer.
    text.reserve(200 + v.ownedByCustomer.size() + v.unitNumber.size() + v.make.size() +
                 v.model.size() + v.serial.size());
    text += v.ownedByCustomer;
    text += kSep;
    text += u'#';
    text += v.unitNumber;
    text += kSep;
    // The make appears only while at least one day is left; the due-today and overdue rows leave
    // it out.
    if (daysLeft >= 1) {
        text += v.make;
        text += kSep;
    }
    text += v.model;
    text += kSep;
    text += v.serial;
    text += u"  Last PM: "_s;
    appendShortDate(text, v.lastServiceDate);
    text += u"   Next PM Due: "_s;
    appendShortDate(text, next);
    text += kSep;
    // A whole number of days: formatGeneralNumber writes it as its plain digits.
    text += QString::number(daysLeft);
    // Three cases by days left: 1 or more, exactly 0, and negative.
    if (daysLeft >= 1)
        text += u" Days left"_s;
    else if (daysLeft == 0)
        text += u" Days left  *** DUE TODAY ***"_s;
    else
        text += u" Days left  *** O V E R   D U E !!! ***"_s;
    text += notesTail();
    rows.append({std::move(text), key});
    return rows;
}

std::optional<PmDueList> readPmDueList(const QString &connectionString, double count,
                                       const QString &unit, const QDate &today, const QDate &end)
{
    // Only the columns a row shows or its rule reads.
    enum { cRecord, cMake, cModel, cSerial, cUnitNumber, cLast, cCurrent, cLastDate, cInterval,
           cOwnUnit, cNextDate, cOwner };
    // Built once. The where clause compares the record number and the interval as text with "0",
    // and the order by owner keeps each owner's rows together.
    static const QString sql =
        u"Select EquipmentRecordNumber, EquipmentMake, EquipmentModel, EquipmentSerial, "
        "EquipmentUnitNumber, EquipmentLastHourMeter, EquipmentCurrentHourMeter, "
        "EquipmentLastServiceDate, EquipmentServiceInterval, EquipmentServiceIntervalTime, "
        "EquipmentNextServiceDate, EquipmentOwnedByCustomer from EquipmentTable where "
        "EquipmentRecordNumber <> '0' AND EquipmentServiceInterval <> '0' "
        "ORDER BY EquipmentOwnedByCustomer"_s;
    platform::Connection connection;
    platform::QueryRows rows;
    // A failed open returns no list, just as a read failure partway through does below.
    if (!connection.open(connectionString) || !rows.open(connection, sql))
        return std::nullopt;
    PmDueList list;
    while (rows.next()) {
        // Most vehicles are not due: they are passed over on their unit and date alone.
        const QString ownUnit = rows.text(cOwnUnit);
        // Only the unit and the date are read first: most rows stop at mayBeDue without filling a
        // VehicleRecord.
        const QDate next = rows.date(cNextDate);
        if (!mayBeDue(ownUnit, next, unit, end))
            continue;
        VehicleRecord v;
        v.recordNumber = rows.text(cRecord);
        v.make = rows.text(cMake);
        v.model = rows.text(cModel);
        v.serial = rows.text(cSerial);
        v.unitNumber = rows.text(cUnitNumber);
        v.lastHourMeter = rows.text(cLast);
        v.currentHourMeter = rows.text(cCurrent);
        v.lastServiceDate = rows.date(cLastDate);
        v.serviceInterval = rows.text(cInterval);
        v.serviceIntervalTime = ownUnit;
        v.nextServiceDate = next;
        v.ownedByCustomer = rows.text(cOwner);
        // Each row is moved into the two lists together, so texts and recordNumbers keep the same
        // length and index i of both describes one row.
        for (PmDueRow &row : pmDueRows(v, count, unit, today, end)) {
            list.texts.append(std::move(row.text));
            list.recordNumbers.append(row.recordNumber);
        }
    }
    // A failure partway through drops the rows gathered so far rather than returning part of a
    // list.
    if (rows.failed())
        return std::nullopt;
    return list;
}

PmDueRow unscheduledRow(const VehicleRecord &v)
{
    // A coming-due row in hours with 0 left, keyed like the scheduled rows.
    return {meterComingDue(v, true, 0), wholeRecordNumber(v.recordNumber)};
}

QString noneDueMessage(const QString &countText, const QString &unit)
{
    // The meter messages leave out the count; only a calendar unit repeats what was typed.
    if (unit == u"Hours"_s)
        return u"No vehicle (based on number running hours) is due for service "_s;
    if (unit == u"Miles"_s)
        return u"No vehicle (based on mileage) is due for service "_s;
    return u"No vehicle is due for service within the "_s + countText + u" "_s + unit +
           u" range you specified."_s;
}

} // namespace qm
