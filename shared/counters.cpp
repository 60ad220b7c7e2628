#include "shared/counters.h"

#include "platform/recordset.h"
#include "platform/textnumber.h"
#include "shared/tables.h"

#include <cmath>

namespace qm {

namespace {

using namespace Qt::Literals::StringLiterals;

QLatin1StringView name(const char *text)
{
    return QLatin1StringView(text);
}

namespace S = CustomSetupTable;

const CounterColumns kColumns[] = {
    {name(S::LastInvoiceNumber), name(S::NextInvoiceNumber), name(InvoiceTable::Table),
     name(InvoiceTable::InvoiceNumber), "1000"_L1, "1001"_L1},
    {name(S::LastInvoiceRec), name(S::NextInvoiceRec), name(InvoiceTable::Table),
     name(InvoiceTable::InvoiceRecordNumber), "2000"_L1, "2001"_L1},
    {name(S::LastEquipmentRec), name(S::NextEquipmentRec), name(EquipmentTable::Table),
     name(EquipmentTable::EquipmentRecordNumber), "3000"_L1, "3001"_L1},
    {name(S::LastCustomerRec), name(S::NextCustomerRec), name(CustomerTable::Table),
     name(CustomerTable::CustomerRecordNumber), "4000"_L1, "4001"_L1},
    {name(S::LastSalesTaxRec), name(S::NextSalesTaxRec), name(TaxRateTable::Table),
     name(TaxRateTable::TaxRateRecordNumber), "5000"_L1, "5001"_L1},
    {name(S::LastPaymentsRec), name(S::NextPaymentsRec), name(CustomerInvoicePaymentTable::Table),
     name(CustomerInvoicePaymentTable::CustomerInvoicePaymentRecordNumber), "6000"_L1, "6001"_L1},
    {name(S::LastPartsRec), name(S::NextPartsRec), name(PartsTable::Table),
     name(PartsTable::PartsPartRecordNumber), "7000"_L1, "7001"_L1},
    {name(S::LastPartsOnInvoiceRec), name(S::NextPartsOnInvoiceRec),
     name(PartsOnInvoiceTable::Table), name(PartsOnInvoiceTable::PartsOnInvoiceRecordNumber),
     "8000"_L1, "8001"_L1},
};

const QString kSetupQuery = u"Select * from "_s + QLatin1StringView(CustomSetupTable::Table);

QString failure(const QString &what, const QString &why)
{
    return why.isEmpty() ? what : what + u"\r\n\r\n"_s + why;
}

// Whether a counter column's stored value is a number. NULL, and text that is not wholly a
// number ("abc", "12x": the column is declared a number, so SQLite keeps such text as text),
// count as no value.
bool isStoredNumber(const QVariant &stored)
{
    switch (stored.typeId()) {
    case QMetaType::LongLong:
        return true;
    case QMetaType::Double:
        return std::isfinite(stored.toDouble());
    case QMetaType::QString: {
        bool ok = false;
        const double value = stored.toString().trimmed().toDouble(&ok);
        return ok && std::isfinite(value);
    }
    default:
        return false;
    }
}

std::optional<qint64> firstFree(platform::Connection &connection, const CounterColumns &c,
                                qint64 from)
{
    // The number asked for is nearly always free, or a few past keys stored without their
    // advance: look those up one by one through the key's index. Only a long run of taken
    // keys needs the search below, which reads every key of the table (600,000 item lines
    // take a tenth of a second, too slow for each new line).
    constexpr int kLookups = 64;
    const QString lookup = u"Select 1 from %1 where %2 = ?"_s.arg(c.table, c.keyColumn);
    for (int i = 0; i < kLookups; ++i, ++from) {
        platform::Recordset rs;
        if (!rs.open(connection, lookup, {counterText(from)}))
            return std::nullopt;
        if (rs.eof())
            return from;
    }

    // The smallest free number is `from` itself or one past a taken key at or after it.
    const QString sql =
        u"Select MIN(k) from (Select ? as k union Select CAST(VAL(%2) as INTEGER) + 1 from %1 "
        u"where VAL(%2) >= ?) as candidates where k >= ? and not exists "
        u"(Select 1 from %1 where %2 = CAST(candidates.k as TEXT))"_s.arg(c.table, c.keyColumn);
    platform::Recordset rs;
    if (!rs.open(connection, sql, {from, from, from}) || rs.eof())
        return std::nullopt;
    bool ok = false;
    const QVariant value = rs.value(0, &ok);
    if (!ok || value.isNull())
        return std::nullopt;
    return value.toLongLong();
}

} // namespace

const CounterColumns &counterColumns(Counter counter)
{
    return kColumns[int(counter)];
}

qint64 counterNumber(const QString &boxText)
{
    const double value = platform::leadingNumber(boxText);
    if (!std::isfinite(value) || std::fabs(value) > 1e15)
        return 0;
    return qint64(std::trunc(value));
}

QString counterText(qint64 number)
{
    return QString::number(number);
}

std::optional<StoredCounter> readCounter(const QString &connectionString, Counter counter,
                                         QString *error, bool *busy)
{
    const CounterColumns &c = counterColumns(counter);
    platform::Connection connection;
    platform::Recordset rs;
    if (busy)
        *busy = false;
    if (!connection.open(connectionString)) {
        if (error)
            *error = connection.errorText();
        if (busy)
            *busy = connection.wasBusy();
        return std::nullopt;
    }
    if (!rs.open(connection, kSetupQuery) || rs.eof()) {
        if (error)
            *error = rs.isOpen() ? u"The setup record is missing."_s : rs.errorText();
        if (busy)
            *busy = rs.wasBusy();
        return std::nullopt;
    }
    StoredCounter stored;
    if (isStoredNumber(rs.value(c.lastColumn)))
        stored.last = rs.text(c.lastColumn);
    if (isStoredNumber(rs.value(c.nextColumn)))
        stored.next = rs.text(c.nextColumn);
    return stored;
}

std::optional<bool> isKeyTaken(const QString &connectionString, Counter counter, const QString &key)
{
    const CounterColumns &c = counterColumns(counter);
    platform::Connection connection;
    platform::Recordset rs;
    if (!connection.open(connectionString) ||
        !rs.open(connection, u"Select 1 from %1 where %2 = ?"_s.arg(c.table, c.keyColumn), {key}))
        return std::nullopt;
    return !rs.eof();
}

std::optional<qint64> firstFreeNumber(const QString &connectionString, Counter counter, qint64 from)
{
    platform::Connection connection;
    if (!connection.open(connectionString))
        return std::nullopt;
    return firstFree(connection, counterColumns(counter), from);
}

CounterResult advanceCounter(const QString &connectionString, Counter counter,
                             const QString &nextBoxText)
{
    const CounterColumns &c = counterColumns(counter);
    const QString what = u"The record counter could not be saved."_s;
    CounterResult result;
    const qint64 n = counterNumber(nextBoxText);
    const auto fail = [&](const QString &why, bool busy) {
        result.error = busy ? databaseBusyText() : failure(what, why);
        return result;
    };

    platform::Connection connection;
    if (!connection.open(connectionString))
        return fail(connection.errorText(), connection.wasBusy());
    // The free number and the stored pair are settled together, so no other writer can slip
    // a key in between them.
    platform::Transaction transaction(connection);
    if (!transaction.isActive())
        return fail(connection.errorText(), connection.wasBusy());
    const std::optional<qint64> next = firstFree(connection, c, n + 1);
    if (!next)
        return fail(connection.errorText(), false);
    platform::Recordset rs;
    if (!rs.open(connection, kSetupQuery))
        return fail(rs.errorText(), rs.wasBusy());
    if (rs.eof())
        return fail(u"The setup record is missing."_s, false);
    if (!rs.setValue(c.lastColumn, n) || !rs.setValue(c.nextColumn, *next) || !rs.update())
        return fail(rs.errorText(), rs.wasBusy());
    result.pair = {rs.text(c.lastColumn), rs.text(c.nextColumn)};
    if (!transaction.commit())
        return fail(connection.errorText(), connection.wasBusy());
    result.ok = true;
    return result;
}

std::optional<CounterPair> takeNumber(platform::Connection &connection, Counter counter,
                                      QString *key, QString *error, const QString &nextBox)
{
    const CounterColumns &c = counterColumns(counter);
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    platform::Recordset rs;
    if (!rs.open(connection, kSetupQuery))
        return fail(rs.errorText());
    if (rs.eof())
        return fail(u"The setup record is missing."_s);
    bool ok = false;
    const QVariant storedNext = rs.value(c.nextColumn, &ok);
    qint64 from = ok && isStoredNumber(storedNext) ? counterNumber(rs.text(c.nextColumn)) : 0;
    // A counter without a number goes on from the setup window's box, which kept the last
    // number read (or its first one); storing the pair below puts a number back into it.
    if (ok && from <= 0)
        from = counterNumber(nextBox);
    // A row without a key could never be found again.
    if (from <= 0)
        return fail(u"The company setup holds no next record number."_s);
    const std::optional<qint64> taken = firstFree(connection, c, from);
    const std::optional<qint64> next =
        taken ? firstFree(connection, c, *taken + 1) : std::optional<qint64>();
    if (!next)
        return fail(u"The record numbers in use could not be read."_s);
    if (!rs.setValue(c.lastColumn, *taken) || !rs.setValue(c.nextColumn, *next) || !rs.update())
        return fail(rs.errorText());
    *key = counterText(*taken);
    return CounterPair{rs.text(c.lastColumn), rs.text(c.nextColumn)};
}

QString databaseBusyText()
{
    return u"The database is busy: another computer is saving to it. Nothing was saved; "
           "please try again in a moment."_s;
}

QString databaseBusyReadText()
{
    return u"The database is busy: another computer is saving to it, so it could not be read. "
           "Please try again in a moment."_s;
}

QString storedButNotReadText(const QString &what)
{
    return what + u" was stored. Another computer is saving to the database, so it could not "
                  "be read back; it is shown as it was stored."_s;
}

QString storedButNotSavedText(const QString &what, const QString &unsaved)
{
    return what + u" was stored. Another computer is saving to the database, so "_s + unsaved +
           u" could not be saved yet: Save stores what the window shows once the database is free."_s;
}

NumberedRow addNumberedRow(const QString &connectionString, const QList<Counter> &counters,
                           const NumberedRowWriter &write, const QStringList &nextBoxes)
{
    NumberedRow result;
    platform::Connection connection;
    const auto fail = [&result, &connection](const QString &why) {
        result.error = connection.wasBusy() ? databaseBusyText() : why;
        result.keys.clear();
        result.pairs.clear();
        return result;
    };
    if (!connection.open(connectionString))
        return fail(connection.errorText());
    // Taken before the counters are read: no other copy can read or move them until this
    // row is stored with its numbers.
    platform::Transaction transaction(connection);
    if (!transaction.isActive())
        return fail(connection.errorText());
    for (qsizetype i = 0; i < counters.size(); ++i) {
        const Counter counter = counters.at(i);
        QString key;
        QString error;
        const std::optional<CounterPair> pair =
            takeNumber(connection, counter, &key, &error, nextBoxes.value(i));
        if (!pair)
            return fail(u"The record counter could not be read or advanced.\r\n\r\n"_s + error);
        result.keys << key;
        result.pairs.emplace_back(counter, *pair);
    }
    QString error;
    if (!write(connection, result.keys, &error))
        return fail(error);
    if (!transaction.commit())
        return fail(connection.errorText());
    result.ok = true;
    // Another computer may take the database the moment the row is committed. Its creator
    // then shows the row as it was written instead of reading it back, and says so; the
    // waits of this read are the operation's only ones.
    const CounterColumns &c = counterColumns(counters.first());
    platform::Recordset readBack;
    result.readBack =
        readBack.open(connection, u"Select 1 from %1 where %2 = ?"_s.arg(c.table, c.keyColumn),
                      {result.keys.first()}) ||
        !readBack.wasBusy();
    return result;
}

std::optional<QString> highestInvoiceNumber(const QString &connectionString, bool *busy)
{
    platform::Connection connection;
    platform::Recordset rs;
    const QString sql = u"Select %2 from %1 ORDER BY VAL(%2) DESC"_s.arg(
        QLatin1StringView(InvoiceTable::Table), QLatin1StringView(InvoiceTable::InvoiceNumber));
    if (busy)
        *busy = false;
    if (!connection.open(connectionString) || !rs.open(connection, sql + u" LIMIT 1"_s)) {
        if (busy)
            *busy = connection.wasBusy() || rs.wasBusy();
        return std::nullopt;
    }
    if (rs.eof())
        return u"0"_s;
    return rs.text(0);
}

} // namespace qm
