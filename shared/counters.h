#pragma once

#include <QLatin1StringView>
#include <QString>

#include <array>
#include <optional>

// The eight record counters of the setup record. Each is a pair of number columns of the one
// row of CustomSetupTable: the last number handed out and the next one to hand out.
//
// The new-key protocol: a creator takes the next number (the setup window's box) as the key
// of its new row, stores the row, and then advances the counter, which stores last = that
// number and next = the first number after it that is not yet a key of the table. A creator
// whose insert fails reports it and does not advance, so the number is offered again.
namespace qm {

enum class Counter {
    InvoiceNumber,  // document number (InvoiceTable.InvoiceNumber)
    InvoiceRecord,  // InvoiceTable.InvoiceRecordNumber
    Equipment,      // EquipmentTable.EquipmentRecordNumber
    Customer,       // CustomerTable.CustomerRecordNumber (and its account number)
    SalesTax,       // TaxRateTable.TaxRateRecordNumber
    Payments,       // CustomerInvoicePaymentTable.CustomerInvoicePaymentRecordNumber
    Parts,          // PartsTable.PartsPartRecordNumber
    PartsOnInvoice, // PartsOnInvoiceTable.PartsOnInvoiceRecordNumber
};

// In the order in which the setup window reads them.
inline constexpr std::array<Counter, 8> kAllCounters{
    Counter::InvoiceNumber, Counter::InvoiceRecord, Counter::Equipment, Counter::Customer,
    Counter::SalesTax,      Counter::Payments,      Counter::Parts,     Counter::PartsOnInvoice,
};

struct CounterColumns
{
    QLatin1StringView lastColumn; // of CustomSetupTable
    QLatin1StringView nextColumn;
    QLatin1StringView table; // the table whose keys the counter hands out
    QLatin1StringView keyColumn;
    QLatin1StringView initialLast; // the boxes of a setup window before its first read
    QLatin1StringView initialNext;
};
const CounterColumns &counterColumns(Counter counter);

// The number a counter box's text stands for: its leading number, whole part only
// ("4001" is 4001, "" and "abc" 0).
qint64 counterNumber(const QString &boxText);

// How a counter number is written into its box and into keys: plain digits.
QString counterText(qint64 number);

struct CounterPair
{
    QString last;
    QString next;
};

// What reading the stored pair found; a column that holds no value stays empty (nullopt).
struct StoredCounter
{
    std::optional<QString> last;
    std::optional<QString> next;
};

// Why a counter operation failed; empty when it worked. The texts are for the user.
struct CounterResult
{
    bool ok = false;
    QString error;
    CounterPair pair; // the pair as stored after an advance
};

// Reads the stored pair. Fails (nullopt, `error` set) when the database cannot be opened or
// holds no setup row.
std::optional<StoredCounter> readCounter(const QString &connectionString, Counter counter,
                                         QString *error = nullptr);

// Whether `key` is a key of the counter's table already. Fails (nullopt) when it cannot tell.
std::optional<bool> isKeyTaken(const QString &connectionString, Counter counter,
                               const QString &key);

// The first number at or after `from` that is not a key of the counter's table, so a key
// already in use is never handed out again. Fails (nullopt) when the table cannot be read.
std::optional<qint64> firstFreeNumber(const QString &connectionString, Counter counter,
                                      qint64 from);

// The advance: n = counterNumber(nextBoxText); stores last = n and next = the first free
// number after n, in one transaction. On failure nothing is stored and `error` says why.
CounterResult advanceCounter(const QString &connectionString, Counter counter,
                             const QString &nextBoxText);

// The highest document number in use (the last of InvoiceTable in numeric order of
// InvoiceNumber, as stored), "0" when there is none; nullopt when it cannot be read.
std::optional<QString> highestInvoiceNumber(const QString &connectionString);

} // namespace qm
