#pragma once

#include <QHash>
#include <QLatin1StringView>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace platform {
class Connection;
}

// The rows of CustomerTable and TaxRateTable as the customer and tax-rate windows read and
// write them. Every function opens its own connection with the connection string and closes
// it before it returns; values are always bound, never pasted into SQL. A function that
// writes returns an empty text when it worked and otherwise the reason, for the user.
namespace qm {

struct RecordWrite; // shared/recordmerge.h

// A customer row: column name -> text, a column without a value read as "".
using CustomerFields = QHash<QString, QString>;

// The company default tax a new customer copies.
struct CustomerTaxDefaults
{
    QString taxState;
    QString totalTaxRate;
    QString locationCode;
    QString localTaxRate;
    QString stateTaxRate;
};

// A new customer's columns: the key as record and account number, the name "New Customer",
// taxable "Yes", the default tax and the balance "0.00".
CustomerFields newCustomerFields(const QString &key, const CustomerTaxDefaults &defaults);

// Stores newCustomerFields on a connection the caller holds (the new-key protocol's
// transaction).
QString addCustomer(platform::Connection &connection, const QString &key,
                    const CustomerTaxDefaults &defaults);

// The row of a record number; nullopt when there is none or it cannot be read.
std::optional<CustomerFields> readCustomer(const QString &connectionString, const QString &key);

// How a read of one row by its record number went: a row that is not on file is told from a
// database or query that failed.
enum class RowRead { Found, NotFound, Failed };

// The same, into `fields` when it is Found.
RowRead readCustomer(const QString &connectionString, const QString &key, CustomerFields *fields);

// What is said of a customer, or a tax rate, deleted meanwhile.
inline constexpr QLatin1StringView kCustomerNotOnFile{"The customer is no longer on file."};
inline constexpr QLatin1StringView kTaxRateNotOnFile{"The tax rate is no longer on file."};

// Rewrites the row of a record number with the columns `compose` gives for it as it stands at
// the write (read inside the write's transaction, as readCustomer gives it); no other column is
// touched. Fails, storing nothing, when the row is not there (no row is ever added) or is not
// stored.
QString saveCustomer(const QString &connectionString, const QString &key,
                     const std::function<CustomerFields(const CustomerFields &storedNow)> &compose);

// Deleting a customer: its vehicles lose their owner number and its row goes, both or
// neither.
struct CustomerDeleteResult
{
    QString error; // empty when the customer was deleted
    qint64 vehiclesDetached = 0;
};
CustomerDeleteResult deleteCustomer(const QString &connectionString, const QString &key);

// An entry of a list box: its text and its item data (a record number as a whole number).
struct ListEntry
{
    QString text;
    qint64 itemData = 0;
};

// Every customer but record number "0", by name; nullopt when the table cannot be read.
std::optional<std::vector<ListEntry>> listCustomers(const QString &connectionString);

// The customers whose name holds the text anywhere, as literal text, letter case ignored.
std::optional<std::vector<ListEntry>> searchCustomers(const QString &connectionString,
                                                      const QString &text);

// The vehicles a customer owns, as "Make  Model  Serial" entries keyed by their record number.
std::optional<std::vector<ListEntry>> customerVehicles(const QString &connectionString,
                                                       const QString &key);

// A tax-rate row as the window's boxes show it, column name -> text: the rates as the numbers
// read back ("0.065"), the total as its stored text.
using TaxRateFields = QHash<QString, QString>;

// A new rate with the key: "Tax Rate Location", "0000", rates 0, total ".000", "WA".
TaxRateFields newTaxRateFields(const QString &key);

// Stores newTaxRateFields on a connection the caller holds (the new-key protocol's
// transaction).
QString addTaxRate(platform::Connection &connection, const QString &key);

// The row of a record number, into `rate` when it is Found. When it Failed, `failure` (when
// given) says how, as a rewrite that failed at the same step tells it: NoDatabase or NotRead,
// with the database's words and whether it was another computer's lock.
RowRead readTaxRate(const QString &connectionString, const QString &key, TaxRateFields *rate,
                    RecordWrite *failure = nullptr);

// Rewrites the rate of a record number from the texts `typed` gives for it as it stands at the
// write (read inside the write's transaction, as readTaxRate gives it): the location without
// apostrophes, the code and state as given, the rates as the numbers they begin with and the
// total as their sum (whatever total `typed` holds). Fails, storing nothing, when the row is not
// there (no row is ever added) or is not stored.
QString saveTaxRate(const QString &connectionString, const QString &key,
                    const std::function<TaxRateFields(const TaxRateFields &storedNow)> &typed);

QString deleteTaxRate(const QString &connectionString, const QString &key);

// Every rate, by location: "Code: ... Tax Rate: ..." rows keyed by their record number.
std::optional<std::vector<ListEntry>> listTaxRates(const QString &connectionString);

} // namespace qm
