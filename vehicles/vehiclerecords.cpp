/*
 * Reads and writes vehicle rows of EquipmentTable and checks their owners in CustomerTable. A row
 * and a VehicleRecord are converted both ways through vehicleFields and vehicleTexts, which run in
 * the same order, with date columns kept as ISO text in between. Most functions open their own
 * connection from a connection string. addVehicle and readOwnerOnFile work on the connection they
 * are handed, which lets rewriteVehicle check an owner inside its own write. Every failure comes
 * back as message text or a result code, never as an exception. The query builders return SQL with
 * bound values for the search window, the list and the picker.
 */
#include "vehicles/vehiclerecords.h"

#include "platform/recordset.h"
#include "shared/counters.h"
#include "shared/recordmerge.h"
#include "shared/tables.h"
#include "shared/values.h"
#include "vehicles/vehiclesave.h"

using namespace Qt::StringLiterals;

namespace qm {

namespace E = EquipmentTable;

namespace {

QString cannotOpen(const QString &why)
{
    return u"The database could not be opened ("_s + why + u")."_s;
}

// The key is always bound as a parameter. readVehicle, addVehicle, rewriteVehicle and
// setCurrentReading all share this statement.
const QString kSelectByKey = u"Select * from EquipmentTable where EquipmentRecordNumber = ?"_s;

// Assigns the seventeen columns in the order the vehicle window's Save writes them.
bool assignAll(platform::Recordset &rs, const VehicleRecord &v)
{
    // Texts and fields are paired by index. A date text that is not ISO gives a null QDate. The
    // first column that fails stops the loop with false, and the columns set before it stay set on
    // the row.
    const QStringList texts = vehicleTexts(v);
    const QList<VehicleField> &fields = vehicleFields();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QLatin1StringView column(fields.at(i).column);
        if (!(fields.at(i).date() ? rs.setDate(column, QDate::fromString(texts.at(i), Qt::ISODate))
                                  : rs.setValue(column, texts.at(i))))
            return false;
    }
    return true;
}

QString notOnFile(const QString &key)
{
    // An empty key gives the wording without a vehicle number.
    return key.isEmpty() ? u"The vehicle is no longer on file; nothing was saved."_s
                         : u"The vehicle "_s + key + u" is no longer on file; nothing was saved."_s;
}

} // namespace

VehicleRecord vehicleFromRecordset(const platform::Recordset &rs)
{
    QStringList texts;
    for (const VehicleField &field : vehicleFields()) {
        const QLatin1StringView column(field.column);
        // Date columns become ISO text, and vehicleFromTexts parses them back. assignAll reverses
        // this conversion.
        texts << (field.date() ? rs.date(column).toString(Qt::ISODate) : rs.text(column));
    }
    return vehicleFromTexts(texts);
}

VehicleRead readVehicle(const QString &connectionString, const QString &key,
                        std::optional<VehicleRecord> *vehicle, QString *error)
{
    // Reset first, so a Failed or NotFound result leaves the caller with no vehicle. The error
    // text is written only when a pointer is given.
    vehicle->reset();
    platform::Connection connection;
    if (!connection.open(connectionString)) {
        if (error)
            *error = cannotOpen(connection.errorText());
        return VehicleRead::Failed;
    }
    platform::Recordset rs;
    if (!rs.open(connection, kSelectByKey, {key})) {
        if (error)
            *error = u"The vehicle could not be read: "_s + rs.errorText();
        return VehicleRead::Failed;
    }
    // A missing row is NotFound, not an error, and leaves any error text untouched.
    if (rs.eof())
        return VehicleRead::NotFound;
    *vehicle = vehicleFromRecordset(rs);
    return VehicleRead::Found;
}

// A new vehicle starts with kNewVehicleMake and an interval of kNoSchedule months. Both meter
// readings are "0", and both service dates are today.
VehicleRecord newVehicleRecord(const QString &key, const QString &commonPartsList,
                               const QDate &today)
{
    VehicleRecord v;
    v.recordNumber = key;
    v.make = kNewVehicleMake;
    v.serviceInterval = kNoSchedule;
    v.serviceIntervalTime = u"Months"_s;
    v.commonPartsList = commonPartsList;
    v.lastHourMeter = u"0"_s;
    v.currentHourMeter = u"0"_s;
    v.lastServiceDate = today;
    v.nextServiceDate = today;
    return v;
}

QString addVehicle(platform::Connection &connection, const QString &key,
                   const QString &commonPartsList, const QDate &today)
{
    // A vehicle without a key could never be found again.
    if (readNumber(key) <= 0)
        return u"There is no next vehicle number in the company setup."_s;
    platform::Recordset rs;
    // Opened on the new key alone, not the whole table: it is empty unless the key is taken.
    if (!rs.open(connection, kSelectByKey, {key}))
        return u"The vehicles could not be read: "_s + rs.errorText();
    // Any row found means the key is taken, and nothing is written.
    if (!rs.eof())
        return u"The vehicle number "_s + key + u" is already in use."_s;
    const VehicleRecord v = newVehicleRecord(key, commonPartsList, today);
    // Any step of add, assign or update that fails gives the recordset's error text.
    if (!rs.addNew() || !assignAll(rs, v) || !rs.update())
        return u"The new vehicle could not be stored: "_s + rs.errorText();
    return {};
}

QString saveVehicle(const QString &connectionString, const VehicleRecord &vehicle)
{
    // The stored row is ignored: compose returns the given vehicle whole, so every column is
    // overwritten. The owner check and the detection of a gone vehicle still apply.
    return rewriteVehicle(connectionString, vehicle.recordNumber,
                          [&vehicle](const VehicleRecord &) { return vehicle; });
}

QString rewriteVehicle(const QString &connectionString, const QString &key,
                       const std::function<VehicleRecord(const VehicleRecord &storedNow)> &compose,
                       VehicleRecord *stored, VehicleGone *gone)
{
    // gone is set to None first, so it reports only what happens in this call.
    if (gone)
        *gone = VehicleGone::None;
    VehicleRecord written;
    // Why the owner declined the write; empty when it did not.
    QString ownerRefusal;
    // The lambda's result goes back to rewriteRecord. A refusal is also kept in ownerRefusal so
    // that its own text is returned, whatever outcome rewriteRecord reports.
    const RecordWrite result = rewriteRecord(
        connectionString, kSelectByKey, {key},
        [&](platform::Connection &connection, platform::Recordset &row) {
            const VehicleRecord storedNow = vehicleFromRecordset(row);
            written = compose(storedNow);
            // The key is forced onto the record, so compose cannot move it to another record
            // number.
            written.recordNumber = key;
            // Cleared at each call, so only a refusal from the latest call counts.
            ownerRefusal.clear();
            // The owner is looked up only when it is set and has changed. Stored "12" written as
            // "12" skips the lookup; written as "40", customer 40 is read on the same connection.
            if (!written.ownerRecordNumber.isEmpty() &&
                written.ownerRecordNumber != storedNow.ownerRecordNumber) {
                QString error;
                switch (readOwnerOnFile(connection, written.ownerRecordNumber, &error)) {
                case OwnerRead::Found:
                    break;
                case OwnerRead::NotFound:
                    ownerRefusal = ownerNotOnFileText(written.ownedByCustomer, kOwnerNotSaved);
                    if (gone)
                        *gone = VehicleGone::Owner;
                    return false;
                case OwnerRead::Failed:
                    ownerRefusal = error;
                    return false;
                }
            }
            return assignAll(row, written);
        });
    // Another computer's lock is said in plain words: trying again later works.
    if (result.busy && !result.ok())
        return databaseBusyText();
    if (!ownerRefusal.isEmpty())
        return ownerRefusal;
    // Written copies the record out; Gone marks the vehicle itself gone. Declined and Refused fall
    // through to the general save message with rewriteRecord's error.
    switch (result.outcome) {
    case RecordWriteOutcome::Written:
        if (stored)
            *stored = written;
        return {};
    case RecordWriteOutcome::Gone:
        if (gone)
            *gone = VehicleGone::Vehicle;
        return notOnFile(key);
    case RecordWriteOutcome::NoDatabase:
        return cannotOpen(result.error);
    case RecordWriteOutcome::NotRead:
        return u"The vehicle could not be read: "_s + result.error;
    case RecordWriteOutcome::Declined:
    case RecordWriteOutcome::Refused:
        break;
    }
    return u"The vehicle could not be saved: "_s + result.error;
}

QString deleteVehicle(const QString &connectionString, const QString &key)
{
    platform::Connection connection;
    if (!connection.open(connectionString))
        return cannotOpen(connection.errorText());
    // Success is returned whenever the statement runs, whether or not a row had that key.
    if (!connection.execute(u"Delete from EquipmentTable where EquipmentRecordNumber = ?"_s, {key}))
        return u"The vehicle could not be deleted: "_s + connection.errorText();
    return {};
}

QString setCurrentReading(const QString &connectionString, const QString &key,
                          const QString &reading, bool *found)
{
    if (found)
        *found = false;
    platform::Connection connection;
    if (!connection.open(connectionString))
        return cannotOpen(connection.errorText());
    platform::Recordset rs;
    if (!rs.open(connection, kSelectByKey, {key}))
        return u"The vehicle could not be read: "_s + rs.errorText();
    // A missing vehicle returns no error with found still false. Callers tell it apart from a
    // failure by found, as the odometer action does.
    if (rs.eof())
        return {};
    if (found)
        *found = true;
    // Only the current reading column is written; the last reading is left as stored.
    if (!rs.setValue(E::EquipmentCurrentHourMeter, reading) || !rs.update())
        return u"The odometer reading could not be stored: "_s + rs.errorText();
    return {};
}

QString vehicleNotOnFileText(const QString &consequence)
{
    return u"This vehicle is no longer on file, so "_s + consequence + u"."_s;
}

VehicleQuery allVehiclesQuery()
{
    return {u"Select * from EquipmentTable order by EquipmentMake, EquipmentModel, "
            "EquipmentSerial"_s,
            {}};
}

VehicleQuery vehicleSearchQuery(VehicleSearchKey key, const QString &text)
{
    QString column;
    QString order;
    switch (key) {
    case VehicleSearchKey::Make:
        column = u"EquipmentMake"_s;
        order = u"EquipmentMake, EquipmentModel, EquipmentSerial, EquipmentOwnedByCustomer"_s;
        break;
    case VehicleSearchKey::Model:
        column = u"EquipmentModel"_s;
        order = u"EquipmentModel, EquipmentMake, EquipmentSerial, EquipmentOwnedByCustomer"_s;
        break;
    case VehicleSearchKey::Serial:
        column = u"EquipmentSerial"_s;
        order = u"EquipmentSerial, EquipmentMake, EquipmentModel, EquipmentOwnedByCustomer"_s;
        break;
    case VehicleSearchKey::Customer:
        column = u"EquipmentOwnedByCustomer"_s;
        order = u"EquipmentOwnedByCustomer, EquipmentMake, EquipmentModel, EquipmentSerial"_s;
        break;
    case VehicleSearchKey::UnitNumber:
        column = u"EquipmentUnitNumber"_s;
        order = u"EquipmentUnitNumber, EquipmentMake, EquipmentModel, EquipmentSerial, "
                "EquipmentOwnedByCustomer"_s;
        break;
    }
    // The typed text goes into the pattern as it stands (bound, never pasted into the SQL), so
    // "_" and "%" in it keep their pattern meaning, as the search always had.
    return {u"Select * from EquipmentTable where "_s + column + u" like ? order by "_s + order,
            {u"%"_s + text + u"%"_s}};
}

VehicleQuery customerOwnedVehiclesQuery(const QString &billTo, const QString &shipToAccount)
{
    // The two-customer form sorts by owner name first, so each customer's vehicles stay together.
    // With billTo "12" and shipTo "40", both values are bound; otherwise only billTo is bound,
    // even when it is empty.
    if (!billTo.isEmpty() && !shipToAccount.isEmpty() && shipToAccount != billTo)
        return {u"Select * from EquipmentTable where EquipmentOwnerCustomerRecordNumber = ? OR "
                "EquipmentOwnerCustomerRecordNumber = ? order by EquipmentOwnedByCustomer, "
                "EquipmentMake, EquipmentModel, EquipmentSerial"_s,
                {billTo, shipToAccount}};
    return {u"Select * from EquipmentTable where EquipmentOwnerCustomerRecordNumber = ? order by "
            "EquipmentMake, EquipmentModel, EquipmentSerial"_s,
            {billTo}};
}

QString searchKeyCaption(VehicleSearchKey key)
{
    switch (key) {
    case VehicleSearchKey::Make:
        return u"Make"_s;
    case VehicleSearchKey::Model:
        return u"Model"_s;
    case VehicleSearchKey::Serial:
        return u"Serial"_s;
    case VehicleSearchKey::Customer:
        return u"Customer"_s;
    case VehicleSearchKey::UnitNumber:
        return u"Unit Number"_s;
    }
    // Reached only for a value outside the listed keys, and then gives empty text.
    return {};
}

QString firstCustomerNameStartingWith(const QString &connectionString, const QString &text,
                                      bool *opened)
{
    if (opened)
        *opened = false;
    platform::Connection connection;
    platform::Recordset rs;
    // Unlike the vehicle search, the text is escaped and matched only as a prefix. opened stays
    // false when the connection or the query fails, which lets a caller tell a failure from an
    // empty "no match" result.
    if (!connection.open(connectionString) ||
        !rs.open(connection,
                 u"Select * from CustomerTable where CustomerName like ? "_s +
                     platform::likeEscapeClause + u" Order by CustomerName"_s,
                 {platform::escapeLike(text) + u"%"_s}))
        return {};
    if (opened)
        *opened = true;
    // The first name in CustomerName order, or empty when no customer matches.
    return rs.eof() ? QString() : rs.text(CustomerTable::CustomerName);
}

OwnerRead readOwner(const QString &connectionString, const QString &key,
                    QHash<QString, QString> *fields)
{
    // Cleared first. Failed covers both a connection failure and a query failure, and carries no
    // text.
    fields->clear();
    platform::Connection connection;
    platform::Recordset rs;
    if (!connection.open(connectionString) ||
        !rs.open(connection, u"Select * from CustomerTable where CustomerRecordNumber = ?"_s,
                 {key}))
        return OwnerRead::Failed;
    if (rs.eof())
        return OwnerRead::NotFound;
    // Every column is stored under its field name as text.
    for (int column = 0; column < rs.fieldCount(); ++column)
        fields->insert(rs.fieldName(column), rs.text(column));
    return OwnerRead::Found;
}

OwnerRead readOwnerOnFile(platform::Connection &connection, const QString &key, QString *error)
{
    platform::Recordset rs;
    if (!rs.open(connection,
                 u"Select CustomerRecordNumber from CustomerTable where CustomerRecordNumber = ?"_s,
                 {key})) {
        *error = rs.wasBusy() ? databaseBusyText()
                              : u"The vehicle's owner could not be read: "_s + rs.errorText();
        return OwnerRead::Failed;
    }
    return rs.eof() ? OwnerRead::NotFound : OwnerRead::Found;
}

QString ownerNotOnFileText(const QString &name, const QString &consequence)
{
    // An empty name gives "The customer is no longer on file, so …".
    const QString customer = name.isEmpty() ? u"The customer"_s : u"The customer "_s + name;
    return customer + u" is no longer on file, so "_s + consequence + u"."_s;
}

QString vehicleListPageCount(int records)
{
    // Thirteen cards a page: 26 records give 2, and 27 give 27/13, which is passed unrounded to
    // formatGeneralNumber.
    return formatGeneralNumber(records / 13.0);
}

} // namespace qm
