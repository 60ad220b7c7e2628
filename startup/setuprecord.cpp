/*
 * Reads and writes the company fields of the setup table's row. fieldsOf turns the recordset's
 * current row into a SetupFields array indexed like kSetupFieldColumns. Both read functions open
 * the table with the same query and take its first row. The save reads that row inside the
 * rewrite, so the composer sees the stored values before it chooses what to write. Failures come
 * back as outcomes or as a message text.
 */
#include "startup/setuprecord.h"

#include "platform/recordset.h"
#include "shared/counters.h"
#include "shared/recordmerge.h"
#include "shared/tables.h"

#include <algorithm>

namespace qm {

using namespace Qt::Literals::StringLiterals;

namespace S = CustomSetupTable;

// Position i here is position i of every SetupFields array, so adding or moving a column here
// moves its field too.
const std::array<const char *, kSetupFieldCount> kSetupFieldColumns{
    S::MyCompanyName, S::MyCompanyAddress1, S::MyCompanyAddress2, S::MyCompanyPhoneNumber,
    S::Footer1,       S::SalesTaxLocation,  S::TaxState,          S::TaxLocationCode,
    S::LocalTaxRate,  S::StateTaxRate,      S::TotalTaxRate,      S::EquipmentCommonPartsList,
};

namespace {

// Every column is selected, so the counters come along, though fieldsOf reads only the twelve.
const QString kSetupQuery = u"Select * from "_s + QLatin1StringView(S::Table);

SetupFields fieldsOf(const platform::Recordset &rs)
{
    SetupFields fields;
    for (int i = 0; i < kSetupFieldCount; ++i) {
        const QLatin1StringView column(kSetupFieldColumns[i]);
        bool ok = false;
        // A column whose null test itself fails (ok false) reads as nullopt, the same as a column
        // that holds no value.
        const bool null = rs.isNull(column, &ok);
        fields[i] = ok && !null ? std::optional<QString>(rs.text(column)) : std::nullopt;
    }
    return fields;
}

} // namespace

SetupReadOutcome readSetupFields(const QString &connectionString, SetupFields *fields)
{
    platform::Connection connection;
    if (!connection.open(connectionString))
        return connection.wasBusy() ? SetupReadOutcome::Busy : SetupReadOutcome::CannotOpen;
    return readSetupFields(connection, fields);
}

SetupReadOutcome readSetupFields(platform::Connection &connection, SetupFields *fields,
                                 QString *error)
{
    platform::Recordset rs;
    if (!rs.open(connection, kSetupQuery)) {
        if (error)
            *error = rs.errorText();
        return rs.wasBusy() ? SetupReadOutcome::Busy : SetupReadOutcome::CannotOpen;
    }
    // An empty table gives NoRow and leaves *fields as it was.
    if (rs.eof())
        return SetupReadOutcome::NoRow;
    *fields = fieldsOf(rs);
    return SetupReadOutcome::Read;
}

std::optional<QString> setupField(const SetupFields &fields, const char *column)
{
    // The match is exact and case-sensitive, and the position found in kSetupFieldColumns is the
    // field's index.
    const auto *at =
        std::find_if(kSetupFieldColumns.begin(), kSetupFieldColumns.end(),
                     [column](const char *each) { return qstrcmp(each, column) == 0; });
    if (at == kSetupFieldColumns.end())
        return std::nullopt;
    return fields[std::distance(kSetupFieldColumns.begin(), at)];
}

QString saveSetupFields(const QString &connectionString,
                        const std::function<SetupTexts(const SetupFields &storedNow)> &compose)
{
    const RecordWrite written =
        rewriteRecord(connectionString, kSetupQuery, {},
                      [&compose](platform::Connection &, platform::Recordset &row) {
                          // compose sees the row as it stands inside the write, not a value read
                          // earlier.
                          const SetupTexts texts = compose(fieldsOf(row));
                          for (auto text = texts.cbegin(); text != texts.cend(); ++text)
                              if (!row.setValue(text.key(), text.value()))
                                  return false;
                          return true;
                      });
    return setupNotSavedText(written);
}

QString setupNotSavedText(const RecordWrite &written)
{
    if (written.ok())
        return {};
    // A busy database gets the shared busy text, a vanished row its own sentence, and any other
    // failure the database's error text.
    if (written.busy)
        return databaseBusyText();
    return u"The company setup could not be saved.\r\n\r\n"_s +
           (written.outcome == RecordWriteOutcome::Gone ? u"The setup record is missing."_s
                                                        : written.error);
}

} // namespace qm
