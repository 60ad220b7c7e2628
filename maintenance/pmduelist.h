#pragma once

#include "vehicles/vehiclerecords.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The rows of the PM due list: one text per listed vehicle, with the vehicle's record number.
//
//     const QDate end = qm::dueWindowEnd(today, count, "Weeks");   // calendar units only
//     for (const qm::VehicleRecord &v : scheduledVehicles)
//         rows += qm::pmDueRows(v, count, "Weeks", today, end);
namespace qm {

struct PmDueRow
{
    QString text;
    qint64 recordNumber = 0;
};

// "Days", "Weeks", "Months": the units of a due window counted on the calendar.
bool isCalendarWindowUnit(const QString &unit);

// Last day of a calendar due window: today plus count units (of 1, 7 or 30 days, a fraction
// of a day dropped); a window reaching past the dates a date field holds ends at its limit.
QDate dueWindowEnd(const QDate &today, double count, const QString &unit);

// The rows of one scheduled vehicle for a due window of `count` `unit`s: for a meter unit
// the coming-due row and then the due or over-due row; for a calendar unit at most one row,
// when the stored next PM date is on or before `end`. Vehicles of another kind give none.
QList<PmDueRow> pmDueRows(const VehicleRecord &vehicle, double count, const QString &unit,
                          const QDate &today, const QDate &end);

// Whether a vehicle of this own unit and next PM date can give a row for a due window of
// `unit`s ending on `end`: pmDueRows gives none when this is false.
bool mayBeDue(const QString &ownUnit, const QDate &nextServiceDate, const QString &unit,
              const QDate &end);

// The rows of every scheduled vehicle (a record number other than "0", an interval other than
// "0") by owner, as pmDueRows makes them, read in one pass: the rows' texts and their
// vehicles' record numbers. Empty when the database cannot be read.
struct PmDueList
{
    QStringList texts;
    QList<qint64> recordNumbers;
};
std::optional<PmDueList> readPmDueList(const QString &connectionString, double count,
                                       const QString &unit, const QDate &today, const QDate &end);

// The row of a vehicle without a PM schedule.
PmDueRow unscheduledRow(const VehicleRecord &vehicle);

// The message of an empty Show: by the unit, with the count as typed.
QString noneDueMessage(const QString &countText, const QString &unit);

} // namespace qm
