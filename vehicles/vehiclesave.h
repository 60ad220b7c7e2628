#pragma once

#include "platform/fieldcontrol.h"
#include "shared/recordmerge.h"
#include "vehicles/vehiclerecords.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

class frmEquipment;

// The vehicle window's fields, each control beside its column, and what its Save stores from
// their texts, as plain functions over texts:
//
//     const QStringList texts = qm::mergedTexts(shown, shownAtShowing, storedAtShowing,
//                                               qm::vehicleTexts(storedNow), ...);
//     const qm::VehicleRecord row = qm::composeVehicleSave(texts, today);
//
// Each list of texts holds one text a field, in the order of vehicleFields(): a date as
// "yyyy-MM-dd" ("" for none).
namespace qm {

// The groups of the vehicle's fields that one action writes together (qm::FieldGroups bits).
namespace VehicleGroup {
// An owner picked, typed ahead, set by a new vehicle's work order or cleared: its number with
// the name stored beside it.
inline constexpr FieldGroups Owner = 1u << 0;
// PM Service Completed: the previous reading takes the current one, the last PM date today.
inline constexpr FieldGroups PmService = 1u << 1;
} // namespace VehicleGroup

// One column of EquipmentTable, the member of the record that holds it and the control of the
// window that shows it.
struct VehicleField
{
    enum Flag {
        NoApostrophes = 0x1, // Save removes every apostrophe from it
        Number = 0x2,        // stored in number form (12.50 hrs as 12.5)
        NotLoaded = 0x4,     // a load leaves it alone: the owner's name comes from its customer
    };
    Q_DECLARE_FLAGS(Flags, Flag)

    const char *column;
    std::variant<QString VehicleRecord::*, QDate VehicleRecord::*> member;
    platform::FieldControl<frmEquipment> control;
    FieldGroups group = 0;
    Flags flags = {};

    bool date() const { return std::holds_alternative<QDate VehicleRecord::*>(member); }
};

// The seventeen fields in the order of the columns, which is the order a load puts them into
// the window: the record number first (its change readies the window), the owner last (its
// change loads the owner's labels).
const QList<VehicleField> &vehicleFields();

// The groups of vehicleFields(), in their order.
const QList<FieldGroups> &vehicleFieldGroups();

// The position of a field in vehicleFields(); -1 for a column that is none.
qsizetype vehicleFieldIndex(const char *column);

// A record as texts, and back.
QStringList vehicleTexts(const VehicleRecord &vehicle);
VehicleRecord vehicleFromTexts(const QStringList &texts);

// The texts a Save of the vehicle window stores over the row as stored now (`storedNow`):
// mergedTexts of the window's texts against its showing. A PM service entered in the window and
// not stored yet (its group written since the showing, the previous reading still the current
// one) is recorded at the current reading as merged: the one stored at the write, or the one
// typed here, never the one the window showed before another computer stored a later one.
QStringList mergedVehicleTexts(const QStringList &shown, const QStringList &shownAtShowing,
                               const QStringList &storedAtShowing, const QStringList &storedNow,
                               FieldGroups writtenTogether);

// The row a Save stores from the texts of the fields: apostrophes removed from make, model,
// serial, unit and the two option lines, the readings and the interval in number form, and for
// a schedule (an interval other than "0") on a calendar unit the next PM date worked out from
// the last PM date, the interval and its unit, as the PM computation does.
VehicleRecord composeVehicleSave(const QStringList &texts, const QDate &today);

} // namespace qm

Q_DECLARE_OPERATORS_FOR_FLAGS(qm::VehicleField::Flags)
