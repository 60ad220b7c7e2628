#pragma once

#include "documents/documenttotals.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace platform {
class Connection;
class Recordset;
} // namespace platform

// The database side of the documents: reading and writing InvoiceTable rows, the payments
// and item lines of a document, and the lists the document windows show. Each function
// opens its own connection with the connection string and closes it before it returns;
// every value travels as a bound parameter, never inside SQL text.
namespace qm {

// A document row as read: each column's value as text, dates as short date text
// ("3/14/2026"). A column without a value, or one that cannot be read, has no entry.
struct StoredDocument
{
    QHash<QString, QString> values;

    bool has(const char *column) const { return values.contains(QLatin1StringView(column)); }
    // The column's text, "" when it has no value.
    QString text(const char *column) const { return values.value(QLatin1StringView(column)); }
};

enum class ReadOutcome {
    Found,
    NotFound,
    Failed, // the database or the query could not be opened
};

// The row whose InvoiceRecordNumber is the key.
ReadOutcome readDocumentByRecordNumber(const QString &connectionString, const QString &recordNumber,
                                       StoredDocument *document, QString *error = nullptr);

// The first row whose InvoiceNumber is the text, compared exactly.
ReadOutcome readDocumentByNumber(const QString &connectionString, const QString &invoiceNumber,
                                 StoredDocument *document, QString *error = nullptr);

// The PaymentAmount of every payment booked under the document number (NULL is nullopt);
// nullopt when the payments cannot be read.
std::optional<QList<std::optional<QString>>> readPaymentAmounts(const QString &connectionString,
                                                                const QString &invoiceNumber,
                                                                QString *error = nullptr);

// The item lines a grid of a document's lines holds (newest first, as it lists them), in the
// order they were added: the order the sums take them in.
QList<ItemLine> itemLinesOf(const platform::Recordset &gridRows);

// The query of a document's item lines by its record number, newest first, as the work-order
// window's grid lists them. It finds them through the index on the line's document key.
QString documentLinesSql();

// The InvoiceNumber of the first or last document in numeric order, as stored.
struct EndNumber
{
    bool ok = false;               // false when the query could not be run
    std::optional<QString> number; // none when there is no document
};
EndNumber firstInvoiceNumber(const QString &connectionString, QString *error = nullptr);
EndNumber lastInvoiceNumber(const QString &connectionString, QString *error = nullptr);

// One column and the value to store. Text goes as QString; a date as QDate (an invalid
// date stores no date); the tax amounts as double.
struct ColumnValue
{
    const char *column;
    QVariant value;
};

// A new row as addDocument writes it, as readDocumentByRecordNumber would give it back: for a
// window to show the row when it cannot be read back.
StoredDocument writtenDocument(const QList<ColumnValue> &values);

enum class DateOutcome {
    Written,    // stored, or the row already held the date
    ReadFailed, // the database or the row could not be read; nothing was stored
    Gone,       // no row has the record number
    NoSuchDate, // the row as stored holds no date in the column; nothing was stored
    Refused,    // the database refused the change; the row stays as it was
};

// Corrects one date column (the open, close or paid date) of a document to `date`, inside one
// write transaction: only where the row as stored already holds a date there, whatever its
// status, so a date is never set where the document has none (a work order re-opened on another
// computer has no close date). The other columns stay as stored. `now` is left with the row as
// read.
DateOutcome correctDocumentDate(const QString &connectionString, const QString &recordNumber,
                                const char *column, const QDate &date, StoredDocument *now,
                                QString *error = nullptr);

// A document as stored at one moment: its row, its item lines and its payments.
struct DocumentNow
{
    StoredDocument row;
    QList<ItemLine> lines;        // in the order the sums take them
    QList<QVariantList> lineRows; // every column of each line, as documentLinesSql lists them
    QList<std::optional<QString>> payments; // the PaymentAmount of each payment
};

// Reads the document with the record number, its lines and the payments booked under the
// document number, from one state of the database.
ReadOutcome readDocumentNow(const QString &connectionString, const QString &recordNumber,
                            const QString &invoiceNumber, DocumentNow *now,
                            QString *error = nullptr);

// The rows of a grid of the document's lines, every column of each, as DocumentNow lists them.
QList<QVariantList> lineRowsOf(const platform::Recordset &gridRows);

// Whether a grid of the document's lines shows the lines as read.
bool showsLines(const platform::Recordset &gridRows, const DocumentNow &now);

// A caller's own condition on the document as stored at its write (the lines a close's
// questions were asked about, say): false stores nothing.
using DocumentCheck = std::function<bool(const DocumentNow &now)>;

enum class SaveOutcome {
    Written,                 // stored, or already held every value
    ReadFailed,              // the database, the row, its lines or its payments could not be read
    Gone,                    // no row has the record number
    ChangedElsewhere,        // its status, type or close date are no longer those loaded
    VehicleChangedElsewhere, // it carries another vehicle than loaded, or none (checked on
                             // request: StandingCheck::StatusAndVehicle)
    NoLongerAllowed,         // the caller's DocumentCheck refused the document as stored
    Refused,                 // the database refused the change; the row stays as it was
};

// What of the row as the window loaded it must stand at the write of a save: its status, type
// and close date; with StatusAndVehicle also the vehicle it carries (see documentStanding), so
// that what the window did to the vehicle it showed (a reading entered for it, the vehicle
// removed or typed over) is never stored over another.
enum class StandingCheck { Status, StatusAndVehicle };

// Rewrites the document with the record number from what `compose` makes of it as stored
// (`now`), inside one write transaction: what is written is worked out from the row, lines and
// payments as they stand at the write, and nothing another copy of the program stores can come
// between. With `loaded` (the row as the window loaded it), nothing is stored when what `check`
// names no longer stands as loaded; with `allowed`, nothing when it refuses the document as
// stored (checked after `loaded`). A row that already holds every value is not written (and no
// write lock is taken for it). A value a column cannot take is skipped and that column keeps its
// stored value (`skipped` lists them). `now` is left with the document as read last.
SaveOutcome saveDocument(const QString &connectionString, const QString &recordNumber,
                         const QString &invoiceNumber, const StoredDocument *loaded,
                         const DocumentCheck &allowed,
                         const std::function<QList<ColumnValue>(const DocumentNow &)> &compose,
                         DocumentNow *now, QString *error = nullptr, QStringList *skipped = nullptr,
                         StandingCheck check = StandingCheck::Status);

// Adds a new row with the given columns (the others take their defaults), on a connection
// the caller holds (the new-key protocol's transaction). False, with nothing stored, when
// the database refuses the row.
bool addDocument(platform::Connection &connection, const QList<ColumnValue> &values,
                 QString *error = nullptr);

// One row of the estimates list with the record number it opens.
struct EstimateEntry
{
    QString text;
    qint64 itemData = 0;
};

// The estimates: of all customers (customerNumber "") by bill-to name and then by number,
// highest first; or those of one bill-to customer, highest number first. nullopt when the
// database or the query fails.
std::optional<QList<EstimateEntry>> listEstimates(const QString &connectionString,
                                                  const QString &customerNumber,
                                                  QString *error = nullptr);

// How a document's date texts travel back to the database: the short date read back, ""
// storing no date. nullopt for a text that is no date (the column then keeps its value).
std::optional<QDate> dateForColumn(const QString &shortDateText);

} // namespace qm
