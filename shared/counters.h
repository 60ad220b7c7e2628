#pragma once

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace platform {
class Connection;
}

// The eight record counters of the setup record. Each is a pair of number columns of the one
// row of CustomSetupTable: the last number handed out and the next one to hand out.
//
// The new-key protocol (addNumberedRow): a creator's row and the counters it takes its
// numbers from are written in one write transaction, begun before the counters are read. The
// stored next number (past any key in use) becomes the row's key, and the counter moves past
// it. So two copies of the program on one database never hand out one number twice, a
// number whose row was deleted is not handed out again, and a refused insert leaves the
// counter where it was.
//
//     const qm::NumberedRow added = qm::addNumberedRow(
//         connectionString, {qm::Counter::Customer},
//         [&](platform::Connection &connection, const QStringList &keys, QString *error) {
//             return insertCustomer(connection, keys.at(0), error);
//         });
//     if (!added.ok)
//         report(added.error);   // nothing was stored, no counter moved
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

// Reads the stored pair. A column that holds no number (NULL, or text that is not a number)
// reads as no value. Fails (nullopt, `error` set) when the database cannot be opened or holds
// no setup row; `busy` tells whether another connection kept it locked.
std::optional<StoredCounter> readCounter(const QString &connectionString, Counter counter,
                                         QString *error = nullptr, bool *busy = nullptr);

// Whether `key` is a key of the counter's table already. Fails (nullopt) when it cannot tell.
std::optional<bool> isKeyTaken(const QString &connectionString, Counter counter,
                               const QString &key);

// The first number at or after `from` that is not a key of the counter's table, so a key
// already in use is never handed out again. Fails (nullopt) when the table cannot be read.
std::optional<qint64> firstFreeNumber(const QString &connectionString, Counter counter,
                                      qint64 from);

// The advance: n = counterNumber(nextBoxText); stores last = n and next = the first free
// number after n, in one transaction. On failure nothing is stored and `error` says why (a
// busy database in databaseBusyText's words).
// The box decides: this is how the starting document number is set. Creators number their
// rows with addNumberedRow instead.
CounterResult advanceCounter(const QString &connectionString, Counter counter,
                             const QString &nextBoxText);

// Inside a write transaction open on `connection`: takes the counter's stored next number,
// past any key already in use, as a new key (`*key`), and stores last = that key and next =
// the first free number after it. When the stored next is no positive number (NULL, text),
// the number of `nextBox` (the setup window's next box) is taken in its place, so storing
// the pair mends the counter. Fails (nullopt, `error` set) when the setup record cannot be
// read or written, or neither holds a next number.
std::optional<CounterPair> takeNumber(platform::Connection &connection, Counter counter,
                                      QString *key, QString *error, const QString &nextBox = {});

// The text the user gets when another copy of the program keeps the database busy.
QString databaseBusyText();

// When a read meets the lock: the database is not at fault, and trying again later may work.
QString databaseBusyReadText();

// When a row was stored but the lock another computer took right after keeps it from being read
// back: `what` (such as "Customer 4001") is stored, and shown as it was written.
QString storedButNotReadText(const QString &what);

// When a row was stored, but the lock another computer took right after keeps the save that
// follows from storing `unsaved` (such as "the PM dates worked out for it"), which the window
// shows, ready for Save.
QString storedButNotSavedText(const QString &what, const QString &unsaved);

// What adding a numbered row came to.
struct NumberedRow
{
    bool ok = false;
    QString error;    // for the user (a busy database said so plainly); empty when it worked
    QStringList keys; // one per counter asked for, in their order
    std::vector<std::pair<Counter, CounterPair>> pairs; // the counters as stored after
    // The stored row could be read back at once. False when another connection took the
    // database the moment the row was committed: every read after it would fail as busy.
    bool readBack = true;
};

// Writes the row with the keys it is given; false (with `error` set) stores nothing.
using NumberedRowWriter =
    std::function<bool(platform::Connection &connection, const QStringList &keys, QString *error)>;

// The new-key protocol in one write transaction: takes a number from each counter (in the
// order given; `nextBoxes`, one per counter, are what takeNumber goes on from when a counter
// holds no number), writes the row through `write`, and commits. On any failure nothing is
// stored and no counter moves. Once committed, the row is read back by its first key, as the
// creator's window is about to (readBack).
NumberedRow addNumberedRow(const QString &connectionString, const QList<Counter> &counters,
                           const NumberedRowWriter &write, const QStringList &nextBoxes = {});

// The highest document number in use (the last of InvoiceTable in numeric order of
// InvoiceNumber, as stored), "0" when there is none; nullopt when it cannot be read, `busy`
// set when that was because another connection kept the database locked.
std::optional<QString> highestInvoiceNumber(const QString &connectionString, bool *busy = nullptr);

} // namespace qm
