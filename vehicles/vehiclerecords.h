#pragma once

#include <QDate>
#include <QHash>
#include <QLatin1StringView>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

namespace platform {
class Connection;
class Recordset;
} // namespace platform

// The rows of EquipmentTable as the vehicle windows read and write them. Every function opens
// its own connection with the connection string and closes it before it returns; values are
// always bound, never pasted into SQL. A function that writes returns an empty text when it
// worked and otherwise the reason, for the user.
//
//     std::optional<qm::VehicleRecord> vehicle;
//     if (qm::readVehicle(connection, "3001", &vehicle) == qm::VehicleRead::Found) ...
//     vehicle->make = "2019 Hauler";
//     QString error = qm::saveVehicle(connection, *vehicle);
namespace qm {

inline constexpr QLatin1StringView kNewVehicleMake{"New Vehicle"};
inline constexpr QLatin1StringView kNoSchedule{"0"};

// One vehicle row: sixteen texts and two dates (an invalid date is no date).
struct VehicleRecord
{
    QString recordNumber;
    QString make;
    QString model;
    QString serial;
    QString unitNumber;
    QString engine;
    QString mast;
    QString attachments;
    QString commonPartsList;
    QString lastHourMeter;
    QString currentHourMeter;
    QDate lastServiceDate;
    QString serviceInterval;
    QString serviceIntervalTime;
    QDate nextServiceDate;
    QString ownerRecordNumber;
    QString ownedByCustomer;
};

// The current row of a recordset (or of a grid's data source) as a vehicle; a column it
// lacks reads as empty.
VehicleRecord vehicleFromRecordset(const platform::Recordset &rs);

enum class VehicleRead { Found, NotFound, Failed };

// The row of a record number.
VehicleRead readVehicle(const QString &connectionString, const QString &key,
                        std::optional<VehicleRecord> *vehicle, QString *error = nullptr);

// A new vehicle with the key: make "New Vehicle", no schedule (interval "0" in "Months"), both
// readings "0", the maintenance template, no owner, both dates `today`.
VehicleRecord newVehicleRecord(const QString &key, const QString &commonPartsList,
                               const QDate &today);

// Stores newVehicleRecord on a connection the caller holds (the new-key protocol's
// transaction).
QString addVehicle(platform::Connection &connection, const QString &key,
                   const QString &commonPartsList, const QDate &today);

// Rewrites every column of the row of vehicle.recordNumber. Never adds a row: a record number
// that is not on file is refused.
QString saveVehicle(const QString &connectionString, const VehicleRecord &vehicle);

// Stores over the row of a record number what `compose` makes of the row as it stands at the
// write: read and written in one transaction, so that nothing another computer stores comes
// between; a row that would not change is not written. Never adds a row. Empty when it worked,
// with *stored then the row as stored; otherwise the reason, as saveVehicle gives it.
// An owner that `compose` gives the vehicle in place of the one stored is read in the same
// transaction: a customer no longer on file (deleted since a window listed or showed it) stores
// nothing. An owner the row already has is not looked up: rows made elsewhere may point
// anywhere, and are saved as they always were. *gone tells the two rows that were not there
// (none for every other outcome) from the other failures.
enum class VehicleGone { None, Vehicle, Owner };
QString rewriteVehicle(const QString &connectionString, const QString &key,
                       const std::function<VehicleRecord(const VehicleRecord &storedNow)> &compose,
                       VehicleRecord *stored = nullptr, VehicleGone *gone = nullptr);

// Deletes the row of a record number; the items listed for it and the documents that carry it
// stay as they are.
QString deleteVehicle(const QString &connectionString, const QString &key);

// Writes a new current reading, and nothing else, into the row of a record number. *found
// tells whether there was such a row (none: nothing written, and no error).
QString setCurrentReading(const QString &connectionString, const QString &key,
                          const QString &reading, bool *found = nullptr);

// The notice for a document's vehicle that is no longer on file, saying what therefore
// cannot be done ("This vehicle is no longer on file, so " + consequence + ".").
inline constexpr QLatin1StringView kVehicleNotOnFileTitle{"Vehicle Not on File"};
QString vehicleNotOnFileText(const QString &consequence);
// The consequence for the windows that open a vehicle.
inline constexpr QLatin1StringView kVehicleCannotBeOpened{"it cannot be opened"};

// The vehicle search: what its grid is filled with.
enum class VehicleSearchKey { Make, Model, Serial, Customer, UnitNumber };

struct VehicleQuery
{
    QString sql;
    QVariantList values;
};

// Every vehicle, by make, model and serial.
VehicleQuery allVehiclesQuery();
// The vehicles whose column of the key holds the text anywhere (letter case ignored; "_" and
// "%" in the text are the pattern's wildcards), sorted by that column first.
VehicleQuery vehicleSearchQuery(VehicleSearchKey key, const QString &text);
// The vehicles of the picker: those of the bill-to customer, and of the ship-to customer
// when that is another one (then grouped by the owner's name).
VehicleQuery customerOwnedVehiclesQuery(const QString &billTo, const QString &shipToAccount);

// The caption of a search key as the window and the printout name it ("Unit Number").
QString searchKeyCaption(VehicleSearchKey key);

// The first customer, by name, whose name begins with the text (letter case ignored);
// "" when none. *opened is false when the customers could not be read.
QString firstCustomerNameStartingWith(const QString &connectionString, const QString &text,
                                      bool *opened = nullptr);

// The customer row of an owner record number, column -> text.
enum class OwnerRead { Found, NotFound, Failed };
OwnerRead readOwner(const QString &connectionString, const QString &key,
                    QHash<QString, QString> *fields);

// Whether the customer of an owner record number is on file, read on a connection the caller
// holds inside its write, so that no delete comes between the look-up and what is stored.
// Failed sets *error to the reason, for the user (databaseBusyText() for another computer's
// lock).
OwnerRead readOwnerOnFile(platform::Connection &connection, const QString &key, QString *error);

// The notice for an owner whose customer is no longer on file, by the name the window shows
// ("The customer Acme is no longer on file, so " + consequence + ".").
inline constexpr QLatin1StringView kOwnerNotOnFileTitle{"Customer Not on File"};
QString ownerNotOnFileText(const QString &name, const QString &consequence);
// The consequence for a save that would give the vehicle that owner.
inline constexpr QLatin1StringView kOwnerNotSaved{
    "it cannot be the vehicle's owner; nothing was saved"};

// The page-count figure of the vehicle list's confirmation: records / 13 as plain number text.
QString vehicleListPageCount(int records);

} // namespace qm
