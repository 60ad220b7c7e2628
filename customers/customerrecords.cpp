/*
 * Reads, adds, rewrites, deletes and lists customer and tax-rate rows. readRow finds a row by its
 * key and copies every column as text into a hash keyed by column name. Saves go through
 * rewriteRecord with a callback. The callback hands the caller the row's stored texts, then sets
 * the values the caller returns. rewriteFailure turns the resulting RecordWrite into the message
 * shown. The add functions use a connection the caller already opened; the others open their own
 * from the connection string. Deleting a customer clears the owner of its vehicles in the same
 * transaction.
 */
#include "customers/customerrecords.h"

#include "customers/customerrules.h"
#include "platform/recordset.h"
#include "shared/counters.h"
#include "shared/recordmerge.h"
#include "shared/tables.h"
#include "shared/values.h"

using namespace Qt::StringLiterals;

namespace qm {

namespace C = CustomerTable;
namespace T = TaxRateTable;

namespace {

QString cannotOpen(const QString &why)
{
    return u"The database could not be opened ("_s + why + u")."_s;
}

// Every column of the row a recordset stands on, as text ("" for no value).
QHash<QString, QString> rowTexts(const platform::Recordset &rs)
{
    // QHash::insert replaces, so if two columns share a name the later column's text wins.
    QHash<QString, QString> texts;
    for (int column = 0; column < rs.fieldCount(); ++column)
        texts.insert(rs.fieldName(column), rs.text(column));
    return texts;
}

// The row a query finds by its one key, every column as text, into `texts` when it is found;
// `failure`, when given, says how a failed read went (see readTaxRate).
RowRead readRow(const QString &connectionString, const QString &sql, const QString &key,
                QHash<QString, QString> *texts, RecordWrite *failure = nullptr)
{
    platform::Connection connection;
    platform::Recordset rs;
    // Generic over the source, so it takes the error text and busy flag from whichever object
    // failed: the connection or the recordset. It always returns Failed, so each failure point is
    // a single return.
    const auto failed = [failure](RecordWriteOutcome outcome, const auto &source) {
        if (failure)
            *failure = {outcome, source.errorText(), source.wasBusy()};
        return RowRead::Failed;
    };
    if (!connection.open(connectionString))
        return failed(RecordWriteOutcome::NoDatabase, connection);
    if (!rs.open(connection, sql, {key}))
        return failed(RecordWriteOutcome::NotRead, rs);
    // A missing row leaves both `texts` and `failure` untouched.
    if (rs.eof())
        return RowRead::NotFound;
    *texts = rowTexts(rs);
    return RowRead::Found;
}

// Why a rewrite of a row stored nothing, in the words the record's save used before it read the
// row inside its write: `read` and `stored` lead the database's words when the row could not be
// read or stored. A busy database is said in plain words where `busyInPlainWords`.
QString rewriteFailure(const RecordWrite &written, const QString &read, const QString &stored,
                       const QString &gone, bool busyInPlainWords)
{
    // Checked before the outcome, so a busy database is reported in plain words instead of with
    // the read or stored prefix.
    if (written.busy && busyInPlainWords)
        return databaseBusyText();
    switch (written.outcome) {
    case RecordWriteOutcome::Written:
        return {};
    case RecordWriteOutcome::Gone:
        return gone;
    case RecordWriteOutcome::NoDatabase:
        return cannotOpen(written.error);
    case RecordWriteOutcome::NotRead:
        return read + written.error;
    case RecordWriteOutcome::Declined:
    case RecordWriteOutcome::Refused:
        return stored + written.error;
    }
    // Reached only for an outcome value outside the listed cases; it falls back to the stored
    // wording.
    return stored + written.error;
}

// Returns nullopt when the database or the query cannot be opened, and an empty vector when no row
// matches. The record number text is parsed by readNumber and cast to qint64.
std::optional<std::vector<ListEntry>>
customerEntries(const QString &connectionString, const QString &sql, const QVariantList &values)
{
    platform::Connection connection;
    platform::Recordset rs;
    if (!connection.open(connectionString) || !rs.open(connection, sql, values))
        return std::nullopt;
    std::vector<ListEntry> entries;
    for (; !rs.eof(); rs.moveNext())
        entries.push_back(
            {rs.text(C::CustomerName), qint64(readNumber(rs.text(C::CustomerRecordNumber)))});
    return entries;
}

} // namespace

// The key becomes both the record number and the account number; for key "42" both columns hold
// "42". The tax columns come from `defaults`, and the customer starts taxable with a paid balance.
CustomerFields newCustomerFields(const QString &key, const CustomerTaxDefaults &defaults)
{
    return {{QLatin1StringView(C::CustomerRecordNumber), key},
            {QLatin1StringView(C::CustomerAccountNumber), key},
            {QLatin1StringView(C::CustomerName), u"New Customer"_s},
            {QLatin1StringView(C::CustomerDefaultTaxableYesNo), QString(kYes)},
            {QLatin1StringView(C::CustomerTaxState), defaults.taxState},
            {QLatin1StringView(C::CustomerTotalTaxRate), defaults.totalTaxRate},
            {QLatin1StringView(C::CustomerTaxLocationCode), defaults.locationCode},
            {QLatin1StringView(C::CustomerLocalTaxRate), defaults.localTaxRate},
            {QLatin1StringView(C::CustomerStateTaxRate), defaults.stateTaxRate},
            {QLatin1StringView(C::CustomerBalanceDue), QString(kPaidBalance)}};
}

QString addCustomer(platform::Connection &connection, const QString &key,
                    const CustomerTaxDefaults &defaults)
{
    platform::Recordset rs;
    if (!rs.open(connection, QString::fromLatin1(C::Table)) || !rs.addNew())
        return u"The customers could not be read: "_s + rs.errorText();
    const CustomerFields fields = newCustomerFields(key, defaults);
    // Stops at the first column that cannot be set and returns before update is called.
    for (auto field = fields.cbegin(); field != fields.cend(); ++field) {
        if (!rs.setValue(field.key(), field.value()))
            return u"The new customer could not be stored: "_s + rs.errorText();
    }
    if (!rs.update())
        return u"The new customer could not be stored: "_s + rs.errorText();
    return {};
}

std::optional<CustomerFields> readCustomer(const QString &connectionString, const QString &key)
{
    CustomerFields fields;
    // NotFound and Failed both become nullopt here, so the caller cannot tell them apart.
    if (readCustomer(connectionString, key, &fields) != RowRead::Found)
        return std::nullopt;
    return fields;
}

RowRead readCustomer(const QString &connectionString, const QString &key, CustomerFields *fields)
{
    // No failure pointer is passed, so the reason for a failed read is dropped.
    return readRow(connectionString,
                   u"Select * from CustomerTable where CustomerRecordNumber = ?"_s, key, fields);
}

QString saveCustomer(const QString &connectionString, const QString &key,
                     const std::function<CustomerFields(const CustomerFields &storedNow)> &compose)
{
    const RecordWrite written = rewriteRecord(
        connectionString, u"Select * from CustomerTable where CustomerRecordNumber = ?"_s, {key},
        [&compose](platform::Connection &, platform::Recordset &row) {
            // compose sees what is stored now, inside the write, and returns the full set of
            // values to store. The loop returns false at the first column that cannot be set.
            const CustomerFields values = compose(rowTexts(row));
            for (auto value = values.cbegin(); value != values.cend(); ++value)
                if (!row.setValue(value.key(), value.value()))
                    return false;
            return true;
        });
    // Another computer's lock is said in plain words: trying again later works.
    return rewriteFailure(written, u"The customer could not be read: "_s,
                          u"The customer could not be stored: "_s, QString(kCustomerNotOnFile),
                          true);
}

CustomerDeleteResult deleteCustomer(const QString &connectionString, const QString &key)
{
    CustomerDeleteResult result;
    platform::Connection connection;
    if (!connection.open(connectionString)) {
        result.error = cannotOpen(connection.errorText());
        return result;
    }
    // The vehicles lose their owner only together with the customer: a failed delete
    // leaves both as they were.
    platform::Transaction transaction(connection);
    // Filled by execute with the affected row counts. The detached count is reported only after a
    // successful commit.
    qint64 detached = 0;
    qint64 removed = 0;
    if (!transaction.isActive() ||
        !connection.execute(u"Update EquipmentTable set EquipmentOwnerCustomerRecordNumber = '' "
                            "where EquipmentOwnerCustomerRecordNumber = ?"_s,
                            {key}, &detached) ||
        !connection.execute(u"Delete from CustomerTable where CustomerRecordNumber = ?"_s, {key},
                            &removed)) {
        result.error = u"The customer could not be deleted: "_s + connection.errorText();
        return result;
    }
    // Nothing matched the key, so this returns without committing, and the owner clearing is not
    // committed either.
    if (removed == 0) {
        result.error = QString(kCustomerNotOnFile);
        return result;
    }
    if (!transaction.commit()) {
        result.error = u"The customer could not be deleted: "_s + connection.errorText();
        return result;
    }
    // The only path where vehiclesDetached is set; every error return leaves it at its default.
    result.vehiclesDetached = detached;
    return result;
}

std::optional<std::vector<ListEntry>> listCustomers(const QString &connectionString)
{
    // Leaves out the row whose record number is '0'. searchCustomers does not leave it out.
    return customerEntries(
        connectionString,
        u"Select * from CustomerTable where CustomerRecordNumber <> '0' Order by CustomerName"_s,
        {});
}

std::optional<std::vector<ListEntry>> searchCustomers(const QString &connectionString,
                                                      const QString &text)
{
    // The pattern from containsPattern goes in as a bound value, and likeEscapeClause is appended
    // to the statement. The result is not ordered.
    return customerEntries(connectionString,
                           u"Select * from CustomerTable where CustomerName Like ? "_s +
                               platform::likeEscapeClause,
                           {platform::containsPattern(text)});
}

std::optional<std::vector<ListEntry>> customerVehicles(const QString &connectionString,
                                                       const QString &key)
{
    namespace E = EquipmentTable;
    platform::Connection connection;
    platform::Recordset rs;
    if (!connection.open(connectionString) ||
        !rs.open(connection,
                 u"Select * from EquipmentTable where EquipmentOwnerCustomerRecordNumber = ?"_s,
                 {key}))
        return std::nullopt;
    std::vector<ListEntry> entries;
    // The entry text joins make, model and serial with two spaces, for example "Ford  F150  1234".
    for (; !rs.eof(); rs.moveNext())
        entries.push_back({rs.text(E::EquipmentMake) + u"  "_s + rs.text(E::EquipmentModel) +
                               u"  "_s + rs.text(E::EquipmentSerial),
                           qint64(readNumber(rs.text(E::EquipmentRecordNumber)))});
    return entries;
}

// --- tax rates -----------------------------------------------------------------------------

TaxRateFields newTaxRateFields(const QString &key)
{
    // Starting values for a new tax rate: a placeholder location, code "0000", zero local and
    // state rates, a ".000" total and state "WA".
    return {{QLatin1StringView(T::TaxRateRecordNumber), key},
            {QLatin1StringView(T::TaxRateLocation), u"Tax Rate Location"_s},
            {QLatin1StringView(T::TaxRateCodeNumber), u"0000"_s},
            {QLatin1StringView(T::TaxRateLocalTaxRate), u"0"_s},
            {QLatin1StringView(T::TaxRateStateTaxRate), u"0"_s},
            {QLatin1StringView(T::TaxRateTotalTaxRate), u".000"_s},
            {QLatin1StringView(T::TaxState), u"WA"_s}};
}

QString addTaxRate(platform::Connection &connection, const QString &key)
{
    const TaxRateFields rate = newTaxRateFields(key);
    const auto text = [&rate](const char *column) { return rate.value(QLatin1StringView(column)); };
    platform::Recordset rs;
    if (!rs.open(connection, QString::fromLatin1(T::Table)) || !rs.addNew())
        return u"The tax rates could not be read: "_s + rs.errorText();
    // The local and state rates are stored as numbers via readNumber, the total as text. The &&
    // chain stops at the first column that cannot be set.
    const bool assigned =
        rs.setValue(T::TaxRateRecordNumber, text(T::TaxRateRecordNumber)) &&
        rs.setValue(T::TaxRateLocation, text(T::TaxRateLocation)) &&
        rs.setValue(T::TaxRateCodeNumber, text(T::TaxRateCodeNumber)) &&
        rs.setValue(T::TaxRateLocalTaxRate, readNumber(text(T::TaxRateLocalTaxRate))) &&
        rs.setValue(T::TaxRateStateTaxRate, readNumber(text(T::TaxRateStateTaxRate))) &&
        rs.setValue(T::TaxRateTotalTaxRate, text(T::TaxRateTotalTaxRate)) &&
        rs.setValue(T::TaxState, text(T::TaxState));
    if (!assigned || !rs.update())
        return u"The new tax rate could not be stored: "_s + rs.errorText();
    return {};
}

// Unlike readCustomer, this passes `failure` through, so the caller can tell a closed database
// from a failed query and see the busy flag.
RowRead readTaxRate(const QString &connectionString, const QString &key, TaxRateFields *rate,
                    RecordWrite *failure)
{
    return readRow(connectionString, u"Select * from TaxRateTable where TaxRateRecordNumber = ?"_s,
                   key, rate, failure);
}

QString saveTaxRate(const QString &connectionString, const QString &key,
                    const std::function<TaxRateFields(const TaxRateFields &storedNow)> &typed)
{
    const RecordWrite written = rewriteRecord(
        connectionString, u"Select * from TaxRateTable where TaxRateRecordNumber = ?"_s, {key},
        [&](platform::Connection &, platform::Recordset &row) {
            // typed gets the stored texts and returns what was typed. Only the typed local and
            // state texts feed the total, so any typed total is ignored.
            const TaxRateFields texts = typed(rowTexts(row));
            const auto text = [&texts](const char *column) {
                return texts.value(QLatin1StringView(column));
            };
            // The total is the sum of the two rates stored with it, whoever typed which.
            const QString local = text(T::TaxRateLocalTaxRate);
            const QString state = text(T::TaxRateStateTaxRate);
            // The record number is always set to `key`, whatever typed returned. Apostrophes are
            // stripped from the location.
            return row.setValue(T::TaxRateRecordNumber, key) &&
                   row.setValue(T::TaxRateLocation, removeApostrophes(text(T::TaxRateLocation))) &&
                   row.setValue(T::TaxRateCodeNumber, text(T::TaxRateCodeNumber)) &&
                   row.setValue(T::TaxRateLocalTaxRate, typedFigure(local)) &&
                   row.setValue(T::TaxRateStateTaxRate, typedFigure(state)) &&
                   row.setValue(T::TaxRateTotalTaxRate, taxRateTotal(local, state)) &&
                   row.setValue(T::TaxState, text(T::TaxState));
        });
    // A busy database is not put in plain words here; its error follows the read or stored prefix.
    return rewriteFailure(written, u"The tax rate could not be read: "_s,
                          u"The tax rate could not be stored: "_s, QString(kTaxRateNotOnFile),
                          false);
}

QString deleteTaxRate(const QString &connectionString, const QString &key)
{
    // A single delete statement, so no transaction is opened.
    platform::Connection connection;
    if (!connection.open(connectionString))
        return cannotOpen(connection.errorText());
    qint64 removed = 0;
    if (!connection.execute(u"Delete from TaxRateTable where TaxRateRecordNumber = ?"_s, {key},
                            &removed))
        return u"The tax rate could not be deleted: "_s + connection.errorText();
    // A key that matches no row is reported as not on file rather than as success.
    if (removed == 0)
        return QString(kTaxRateNotOnFile);
    return {};
}

std::optional<std::vector<ListEntry>> listTaxRates(const QString &connectionString)
{
    platform::Connection connection;
    platform::Recordset rs;
    if (!connection.open(connectionString) ||
        !rs.open(connection, u"Select * from TaxRateTable order by TaxRateLocation"_s))
        return std::nullopt;
    std::vector<ListEntry> entries;
    // Sorted by location. Each entry's text is built by taxRateListText from the code, total and
    // location, with the record number as its number.
    for (; !rs.eof(); rs.moveNext())
        entries.push_back(
            {taxRateListText(rs.text(T::TaxRateCodeNumber), rs.text(T::TaxRateTotalTaxRate),
                             rs.text(T::TaxRateLocation)),
             qint64(readNumber(rs.text(T::TaxRateRecordNumber)))});
    return entries;
}

} // namespace qm
