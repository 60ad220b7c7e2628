/*
 * Ties each EquipmentTable column to its VehicleRecord member and its control in the vehicle
 * window, and turns a record into a list of texts and back in that table's order.
 * vehicleFieldGroups and vehicleFieldIndex are both worked out from the same table, so the order
 * of its entries fixes the position of every text in every list. A Save first merges the window's
 * texts with the row as stored now through mergedVehicleTexts. composeVehicleSave then strips
 * apostrophes and puts numbers in number form according to each field's flags. For a vehicle on a
 * calendar schedule it also fills in the next PM date from pmState.
 */
#include "vehicles/vehiclesave.h"

#include "maintenance/pmschedule.h"
#include "shared/tables.h"
#include "shared/values.h"
#include "vehicles/frmEquipment.h"

namespace qm {

namespace {

namespace E = EquipmentTable;
namespace G = VehicleGroup;
using F = VehicleField;
using R = VehicleRecord;
using W = frmEquipment;

} // namespace

// A function-local static, so the table is built once on first use and every caller gets a
// reference to the same list. The order of entries is a contract: text lists, field groups and
// indexes are all positional, so inserting or moving an entry shifts every list built from it.
const QList<VehicleField> &vehicleFields()
{
    static const QList<VehicleField> fields{
        {E::EquipmentRecordNumber, &R::recordNumber, &W::txtEquipmentRecordNumber},
        {E::EquipmentMake, &R::make, &W::txtEquipmentMake, 0, F::NoApostrophes},
        {E::EquipmentModel, &R::model, &W::txtEquipmentModel, 0, F::NoApostrophes},
        {E::EquipmentSerial, &R::serial, &W::txtEquipmentSerial, 0, F::NoApostrophes},
        {E::EquipmentUnitNumber, &R::unitNumber, &W::txtEquipmentUnit, 0, F::NoApostrophes},
        {E::EquipmentEngine, &R::engine, &W::txtEquipmentEngine},
        {E::EquipmentMast, &R::mast, &W::txtEquipmentMast, 0, F::NoApostrophes},
        {E::EquipmentAttachments, &R::attachments, &W::txtEquipmentAttachments, 0,
         F::NoApostrophes},
        {E::EquipmentCommonPartsList, &R::commonPartsList, &W::txtEquipmentCommonParts},
        {E::EquipmentLastHourMeter, &R::lastHourMeter, &W::txtOldHourMeter, G::PmService,
         F::Number},
        {E::EquipmentCurrentHourMeter, &R::currentHourMeter, &W::txtNewHourMeter, 0, F::Number},
        {E::EquipmentLastServiceDate, &R::lastServiceDate, &W::DTPickerEquipmentLastServiceDate,
         G::PmService},
        {E::EquipmentServiceInterval, &R::serviceInterval, &W::cboEquipmentServiceInterval, 0,
         F::Number},
        {E::EquipmentServiceIntervalTime, &R::serviceIntervalTime,
         &W::cboEquipmentServiceIntervalTime},
        {E::EquipmentNextServiceDate, &R::nextServiceDate, &W::DTPickerEquipmentNextServiceDate},
        {E::EquipmentOwnerCustomerRecordNumber, &R::ownerRecordNumber, &W::lblCustomerRecordNumber,
         G::Owner},
        // The name as the window shows it from the owner's customer row; stored as a copy.
        {E::EquipmentOwnedByCustomer, &R::ownedByCustomer, &W::lblCustomerName, G::Owner,
         F::NotLoaded},
    };
    return fields;
}

const QList<FieldGroups> &vehicleFieldGroups()
{
    // Cached the same way as the fields. It stays in step with them only because vehicleFields()
    // never changes after it is built.
    static const QList<FieldGroups> groups = platform::fieldGroups(vehicleFields());
    return groups;
}

qsizetype vehicleFieldIndex(const char *column)
{
    // Callers such as mergedVehicleTexts index lists with the result directly, so the column must
    // be one of the table's.
    return platform::fieldIndex(vehicleFields(), column);
}

QStringList vehicleTexts(const VehicleRecord &vehicle)
{
    QStringList texts;
    // std::visit calls the lambda with whichever member pointer the variant holds, so each field
    // adds exactly one text. A date becomes ISO text, and an invalid date becomes an empty text.
    for (const VehicleField &field : vehicleFields())
        texts << std::visit(
            [&vehicle](auto member) -> QString {
                const auto &value = vehicle.*member;
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, QDate>)
                    return value.isValid() ? value.toString(Qt::ISODate) : QString();
                else
                    return value;
            },
            field.member);
    return texts;
}

VehicleRecord vehicleFromTexts(const QStringList &texts)
{
    VehicleRecord vehicle;
    const QList<VehicleField> &fields = vehicleFields();
    // The loop runs over the fields, not the texts. texts.value(i) gives an empty text past the
    // end of a short list, which leaves an empty string or, for a date, the invalid date that
    // QDate::fromString returns for "". Texts beyond the seventeenth are ignored.
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString text = texts.value(i);
        std::visit(
            [&vehicle, &text](auto member) {
                auto &value = vehicle.*member;
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, QDate>)
                    value = QDate::fromString(text, Qt::ISODate);
                else
                    value = text;
            },
            fields.at(i).member);
    }
    return vehicle;
}

QStringList mergedVehicleTexts(const QStringList &shown, const QStringList &shownAtShowing,
                               const QStringList &storedAtShowing, const QStringList &storedNow,
                               FieldGroups writtenTogether)
{
    QStringList texts = mergedTexts(shown, shownAtShowing, storedAtShowing, storedNow,
                                    vehicleFieldGroups(), writtenTogether);
    const qsizetype previous = vehicleFieldIndex(E::EquipmentLastHourMeter);
    const qsizetype current = vehicleFieldIndex(E::EquipmentCurrentHourMeter);
    // The carry only happens when the PM Service group was written since the showing and the
    // window shows equal readings. Example: the window showed 1200 for both readings after PM
    // Service Completed, and another computer has since stored a current reading of 1250. If the
    // merge keeps 1250 as the current reading, the previous reading becomes 1250 too, not the 1200
    // shown here.
    if ((writtenTogether & G::PmService) && shown.value(previous) == shown.value(current))
        texts[previous] = texts.value(current);
    return texts;
}

VehicleRecord composeVehicleSave(const QStringList &texts, const QDate &today)
{
    QStringList stored = texts;
    const QList<VehicleField> &fields = vehicleFields();
    // Bounded by both sizes so that a short list is never indexed past its end. Apostrophes are
    // removed before number form is applied, so a field carrying both flags would be stripped
    // first.
    for (qsizetype i = 0; i < fields.size() && i < stored.size(); ++i) {
        if (fields.at(i).flags.testFlag(F::NoApostrophes))
            stored[i] = removeApostrophes(stored.at(i));
        if (fields.at(i).flags.testFlag(F::Number))
            stored[i] = toNumberForm(stored.at(i));
    }
    // Built from the normalised texts, so the PM computation below sees the readings and interval
    // already in number form.
    VehicleRecord vehicle = vehicleFromTexts(stored);
    // A meter unit keeps the next PM date it has; so does a vehicle without a schedule, whose
    // save runs no PM computation.
    if (vehicle.serviceInterval != kNoSchedule) {
        const PmState pm =
            pmState({vehicle.serviceInterval, vehicle.serviceIntervalTime, vehicle.currentHourMeter,
                     vehicle.lastHourMeter, vehicle.lastServiceDate, today});
        // A meter-based schedule, or a due date pmState cannot work out, leaves the next PM date
        // that came in with the texts.
        if (!pm.meter && pm.dueDate.isValid())
            vehicle.nextServiceDate = pm.dueDate;
    }
    return vehicle;
}

} // namespace qm
