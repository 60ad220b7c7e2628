#include "startup/setuprecord.h"

#include "platform/recordset.h"
#include "shared/counters.h"
#include "shared/tables.h"

namespace qm {

using namespace Qt::Literals::StringLiterals;

namespace S = CustomSetupTable;

const std::array<const char *, kSetupFieldCount> kSetupFieldColumns{
    S::MyCompanyName, S::MyCompanyAddress1, S::MyCompanyAddress2, S::MyCompanyPhoneNumber,
    S::Footer1,       S::SalesTaxLocation,  S::TaxState,          S::TaxLocationCode,
    S::LocalTaxRate,  S::StateTaxRate,      S::TotalTaxRate,      S::EquipmentCommonPartsList,
};

namespace {

const QString kSetupQuery = u"Select * from "_s + QLatin1StringView(S::Table);

} // namespace

SetupReadOutcome readSetupFields(const QString &connectionString, SetupFields *fields)
{
    platform::Connection connection;
    platform::Recordset rs;
    if (!connection.open(connectionString) || !rs.open(connection, kSetupQuery))
        return connection.wasBusy() || rs.wasBusy() ? SetupReadOutcome::Busy
                                                    : SetupReadOutcome::CannotOpen;
    if (rs.eof())
        return SetupReadOutcome::NoRow;
    for (int i = 0; i < kSetupFieldCount; ++i) {
        const QLatin1StringView column(kSetupFieldColumns[i]);
        bool ok = false;
        const bool null = rs.isNull(column, &ok);
        (*fields)[i] = ok && !null ? std::optional<QString>(rs.text(column)) : std::nullopt;
    }
    return SetupReadOutcome::Read;
}

QString writeSetupFields(const QString &connectionString,
                         const std::array<QString, kSetupFieldCount> &texts)
{
    const auto failure = [](const QString &why, bool busy) {
        return busy ? databaseBusyText() : u"The company setup could not be saved.\r\n\r\n"_s + why;
    };
    platform::Connection connection;
    if (!connection.open(connectionString))
        return failure(connection.errorText(), connection.wasBusy());
    platform::Recordset rs;
    if (!rs.open(connection, kSetupQuery))
        return failure(rs.errorText(), rs.wasBusy());
    if (rs.eof())
        return failure(u"The setup record is missing."_s, false);
    for (int i = 0; i < kSetupFieldCount; ++i) {
        if (!rs.setValue(QLatin1StringView(kSetupFieldColumns[i]), texts[i])) {
            const QString why = rs.errorText();
            rs.cancelUpdate();
            return failure(why, false);
        }
    }
    if (!rs.update())
        return failure(rs.errorText(), rs.wasBusy());
    return {};
}

} // namespace qm
