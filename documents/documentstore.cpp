/*
 * Reads and writes the document rows of InvoiceTable, with their payments and item lines, through
 * parameterized queries on platform connections. copyRow turns the current row into a
 * StoredDocument of texts, and writtenDocument gives the same text forms for values about to be
 * stored. Reads that must agree with each other run inside one read transaction. Saves and date
 * corrections go through rewriteRecord, whose callback rereads the row, lines and payments on the
 * write's own connection and decides there whether to write. The first and last document numbers
 * are cached per content stamp in a mutex-guarded table shared by every caller.
 */
#include "documents/documentstore.h"

#include "documents/documentrules.h"
#include "documents/documentsave.h"
#include "platform/recordset.h"
#include "shared/recordmerge.h"
#include "shared/tables.h"
#include "shared/values.h"

#include <mutex>

namespace qm {

namespace {

using namespace Qt::StringLiterals;

// A null `error` means the caller wants no text; otherwise any earlier text is replaced.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Copies the current row; a NULL or unreadable column gets no entry.
void copyRow(const platform::Recordset &rs, StoredDocument *document)
{
    // Clearing first means a column that reads NULL now also drops an entry left from an earlier
    // read, so a close date emptied elsewhere disappears from `document`.
    document->values.clear();
    for (const Column &column : InvoiceTable::Columns) {
        const QString name = QLatin1StringView(column.name);
        bool ok = false;
        // A column whose null state cannot be read (ok false) is skipped like a NULL one.
        if (rs.isNull(name, &ok) || !ok)
            continue;
        // A date is stored as its short text; a date that cannot be read or is invalid leaves no
        // entry.
        if (column.kind == ColumnKind::Date) {
            const QDate date = rs.date(name, &ok);
            if (ok && date.isValid())
                document->values.insert(name, formatShortDate(date));
            continue;
        }
        const QString text = rs.text(name, &ok);
        if (ok)
            document->values.insert(name, text);
    }
}

// Opens its own connection and runs a query with one bound parameter, copying only the first row;
// further matching rows are ignored. Failed covers a connection or query that will not open, and
// NotFound an empty result.
ReadOutcome readDocument(const QString &connectionString, const QString &sql,
                         const QString &parameter, StoredDocument *document, QString *error)
{
    platform::Connection connection;
    if (!connection.open(connectionString)) {
        setError(error, connection.errorText());
        return ReadOutcome::Failed;
    }
    platform::Recordset rs;
    if (!rs.open(connection, sql, {parameter})) {
        setError(error, rs.errorText());
        return ReadOutcome::Failed;
    }
    rs.moveFirst();
    if (rs.eof())
        return ReadOutcome::NotFound;
    copyRow(rs, document);
    return ReadOutcome::Found;
}

// The first and the last document number in VAL order, which no index gives: reading one
// walks every document. Each is kept with the stamp of the file's content it was read from, so
// stepping reads it once until a write, this program's or another copy's, changes the file.
struct KnownEnd
{
    // A default entry never matches, because only a non-empty stamp is ever compared.
    QByteArray stamp; // empty: nothing known
    std::optional<QString> number;
};

// Guards both cache entries; it is held only while an entry is compared or replaced, never during
// a query.
std::mutex knownEndsMutex;
// Index 0 holds the first number and index 1 the last, as endInvoiceNumber picks them with `last`.
KnownEnd knownEnds[2]; // the first, the last

// ok stays false when the connection or the query will not open; otherwise ok is true and `number`
// is the end number, or empty.
EndNumber endInvoiceNumber(const QString &connectionString, bool last, QString *error)
{
    EndNumber result;
    platform::Connection connection;
    if (!connection.open(connectionString)) {
        setError(error, connection.errorText());
        return result;
    }
    // One read transaction: the stamp and the query see the same content of the file.
    const bool reading = connection.beginReadTransaction();
    // Without a read transaction the stamp stays empty, so the cache is neither consulted nor
    // updated and the query always runs.
    const QByteArray stamp = reading ? connection.contentStamp() : QByteArray();
    KnownEnd &known = knownEnds[last ? 1 : 0];
    if (!stamp.isEmpty()) {
        const std::lock_guard lock(knownEndsMutex);
        // A hit needs the stamp of this very content, so any write to the file since the entry was
        // stored forces a new query.
        if (known.stamp == stamp) {
            result.ok = true;
            result.number = known.number;
        }
    }
    if (result.ok) {
        connection.commit(); // ends the read; the connection's close would too
        return result;
    }
    // Only the end row is wanted; reading every document would cost most of a second on a
    // shop's ten years of work. The rowid keeps ties in the order a full read would give.
    platform::Recordset rs;
    // The two orders mirror each other, rowid included, so the last row is the first row of the
    // reversed order.
    const QString sql = last ? u"Select InvoiceNumber from InvoiceTable "
                               u"ORDER BY VAL(InvoiceNumber) DESC, rowid DESC LIMIT 1"_s
                             : u"Select InvoiceNumber from InvoiceTable "
                               u"ORDER BY VAL(InvoiceNumber), rowid LIMIT 1"_s;
    if (!rs.open(connection, sql)) {
        setError(error, rs.errorText());
        return result;
    }
    // A query that runs counts as ok even when no number is read; `number` then stays empty.
    result.ok = true;
    bool ok = false;
    const QString number = rs.text(QLatin1StringView(InvoiceTable::InvoiceNumber), &ok);
    if (ok)
        result.number = number;
    // The number is stored with the stamp taken in the same transaction, so the entry describes
    // exactly the content that was queried, including an empty number.
    if (!stamp.isEmpty()) {
        const std::lock_guard lock(knownEndsMutex);
        known = {stamp, result.number};
    }
    if (reading)
        connection.commit();
    return result;
}

// `amounts` is cleared only once the query opens, so on failure it keeps what it held before. The
// rows come in whatever order the query returns them, with no ORDER BY.
bool readPayments(platform::Connection &connection, const QString &invoiceNumber,
                  QList<std::optional<QString>> *amounts, QString *error)
{
    platform::Recordset rs;
    if (!rs.open(connection,
                 u"Select * from CustomerInvoicePaymentTable where InvoiceNumberToPay = ?"_s,
                 {invoiceNumber})) {
        setError(error, rs.errorText());
        return false;
    }
    amounts->clear();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        bool ok = false;
        // A NULL amount, or one whose null state cannot be read, is kept as nullopt so the count
        // of payments stays right.
        if (rs.isNull(u"PaymentAmount"_s, &ok) || !ok)
            *amounts << std::nullopt;
        else
            *amounts << rs.text(u"PaymentAmount"_s);
    }
    return true;
}

// The document's item lines, on a connection the caller holds.
bool readLines(platform::Connection &connection, const QString &recordNumber, DocumentNow *now,
               QString *error)
{
    // Both lists come from the one recordset, so `lines` and `lineRows` always describe the same
    // rows; on failure neither is touched.
    platform::Recordset lines;
    if (!lines.open(connection, documentLinesSql(), {recordNumber})) {
        setError(error, lines.errorText());
        return false;
    }
    // itemLinesOf reverses the grid's order, while lineRowsOf keeps it.
    now->lines = itemLinesOf(lines);
    now->lineRows = lineRowsOf(lines);
    return true;
}

} // namespace

// Only parseShortDate's ok decides. A date it accepts is passed on even if invalid, and an invalid
// date in a ColumnValue stores no date.
std::optional<QDate> dateForColumn(const QString &shortDateText)
{
    bool ok = false;
    const QDate date = parseShortDate(shortDateText, &ok);
    if (!ok)
        return std::nullopt;
    return date;
}

ReadOutcome readDocumentByRecordNumber(const QString &connectionString, const QString &recordNumber,
                                       StoredDocument *document, QString *error)
{
    return readDocument(connectionString,
                        u"Select * from InvoiceTable where InvoiceRecordNumber = ?"_s, recordNumber,
                        document, error);
}

// Where several rows share the number, readDocument keeps the first one the query returns.
ReadOutcome readDocumentByNumber(const QString &connectionString, const QString &invoiceNumber,
                                 StoredDocument *document, QString *error)
{
    return readDocument(connectionString, u"Select * from InvoiceTable where InvoiceNumber = ?"_s,
                        invoiceNumber, document, error);
}

// nullopt when the connection or the query fails; an empty list means no payment is booked under
// the number.
std::optional<QList<std::optional<QString>>>
readPaymentAmounts(const QString &connectionString, const QString &invoiceNumber, QString *error)
{
    platform::Connection connection;
    if (!connection.open(connectionString)) {
        setError(error, connection.errorText());
        return std::nullopt;
    }
    QList<std::optional<QString>> amounts;
    if (!readPayments(connection, invoiceNumber, &amounts, error))
        return std::nullopt;
    return amounts;
}

// Walks the grid from its last row to its first, turning the newest-first grid into oldest-first
// lines. For example, grid rows with record numbers 7, 5 and 2 give lines in the order 2, 5, 7.
QList<ItemLine> itemLinesOf(const platform::Recordset &gridRows)
{
    namespace T = PartsOnInvoiceTable;
    // Column indexes are looked up once by name, outside the row loop.
    const auto column = [&gridRows](const char *name) {
        return gridRows.fieldIndex(QLatin1StringView(name));
    };
    const int columns[] = {column(T::PartsOnInvoiceQty), column(T::PartsOnInvoicePartCost),
                           column(T::PartsOnInvoiceTotalSellPrice),
                           column(T::PartsOnInvoiceTaxableYesNo)};
    QList<ItemLine> lines;
    for (int row = gridRows.recordCount() - 1; row >= 0; --row) {
        const auto field = [&gridRows, row](int column) -> std::optional<QString> {
            bool ok = false;
            // A value that cannot be read, or is NULL, becomes nullopt, which computeLineTotals
            // treats as missing: no cost for that line, or no sale at all.
            const QVariant value = gridRows.valueAt(row, column, &ok);
            if (!ok || value.isNull())
                return std::nullopt;
            return platform::Recordset::textOf(value);
        };
        // Fields are passed in the order of the `columns` array: quantity, part cost, total sell
        // price, taxable flag.
        lines << ItemLine{field(columns[0]), field(columns[1]), field(columns[2]),
                          field(columns[3])};
    }
    return lines;
}

QString documentLinesSql()
{
    // The minus sign sorts the highest line record number first; itemLinesOf relies on this order
    // when it reverses the rows.
    return u"select * from PartsOnInvoiceTable where PartsOnInvoiceInvoiceRecordNumber = ? "
           "ORDER BY -VAL(PartsOnInvoiceRecordNumber)"_s;
}

ReadOutcome readDocumentNow(const QString &connectionString, const QString &recordNumber,
                            const QString &invoiceNumber, DocumentNow *now, QString *error)
{
    platform::Connection connection;
    if (!connection.open(connectionString)) {
        setError(error, connection.errorText());
        return ReadOutcome::Failed;
    }
    // One state of the file for the three reads.
    if (!connection.beginReadTransaction()) {
        setError(error, connection.errorText());
        return ReadOutcome::Failed;
    }
    platform::Recordset row;
    // The reads short-circuit in order: payments, then lines, then the row. When an earlier read
    // fails, `row` was never opened, its error text is empty, and the error already set is kept.
    if (!readPayments(connection, invoiceNumber, &now->payments, error) ||
        !readLines(connection, recordNumber, now, error) ||
        !row.open(connection, u"Select * from InvoiceTable where InvoiceRecordNumber = ?"_s,
                  {recordNumber})) {
        if (!row.errorText().isEmpty())
            setError(error, row.errorText());
        return ReadOutcome::Failed;
    }
    connection.commit();
    // A missing row empties `now->row`, while the payments and lines just read stay in `now`.
    if (row.eof()) {
        setError(error, u"No document has the record number %1."_s.arg(recordNumber));
        now->row = {};
        return ReadOutcome::NotFound;
    }
    copyRow(row, &now->row);
    return ReadOutcome::Found;
}

// Keeps the grid's row order and every column as a raw QVariant, so two readings can be compared
// with ==.
QList<QVariantList> lineRowsOf(const platform::Recordset &gridRows)
{
    QList<QVariantList> rows;
    for (int at = 0; at < gridRows.recordCount(); ++at) {
        QVariantList values;
        for (int column = 0; column < gridRows.fieldCount(); ++column)
            values << gridRows.valueAt(at, column);
        rows << values;
    }
    return rows;
}

// True only when the count of rows, their order and every value are equal; any line added,
// removed, edited or moved makes it false.
bool showsLines(const platform::Recordset &gridRows, const DocumentNow &now)
{
    return lineRowsOf(gridRows) == now.lineRows;
}

SaveOutcome saveDocument(const QString &connectionString, const QString &recordNumber,
                         const QString &invoiceNumber, const StoredDocument *loaded,
                         const DocumentCheck &allowed,
                         const std::function<QList<ColumnValue>(const DocumentNow &)> &compose,
                         DocumentNow *now, QString *error, QStringList *skipped,
                         StandingCheck check)
{
    // The totals stored are those of the lines and payments as they stand at the write, and no
    // field another computer stored since the load is written over unseen. Where the write is
    // declined, `declined` says why.
    SaveOutcome declined = SaveOutcome::ReadFailed;
    // rewriteRecord passes the row as stored at the write to the callback. A false return comes
    // back as Declined, so every false path sets `declined` first.
    const RecordWrite written = rewriteRecord(
        connectionString, u"Select * from InvoiceTable where InvoiceRecordNumber = ?"_s,
        {recordNumber}, [&](platform::Connection &connection, platform::Recordset &row) {
            // Payments and lines are reread on the write's own connection, so `compose` works from
            // what stands at the write and not from what the window loaded.
            if (!readPayments(connection, invoiceNumber, &now->payments, error) ||
                !readLines(connection, recordNumber, now, error)) {
                declined = SaveOutcome::ReadFailed;
                return false;
            }
            copyRow(row, &now->row);
            const DocumentStanding standing =
                loaded ? documentStanding(*loaded, now->row, check) : DocumentStanding::AsLoaded;
            if (standing != DocumentStanding::AsLoaded) {
                // VehicleChangedElsewhere keeps its own outcome; every other standing but AsLoaded
                // becomes ChangedElsewhere.
                declined = standing == DocumentStanding::VehicleChangedElsewhere
                               ? SaveOutcome::VehicleChangedElsewhere
                               : SaveOutcome::ChangedElsewhere;
                return false;
            }
            // An empty `allowed` checks nothing; it is asked only after the standing has passed.
            if (allowed && !allowed(*now)) {
                declined = SaveOutcome::NoLongerAllowed;
                return false;
            }
            // `skipped` is cleared only when the write goes ahead, so a declined save leaves its
            // earlier contents.
            if (skipped)
                skipped->clear();
            // A column that refuses its value is listed and the loop goes on. The callback still
            // returns true, so every other column is written.
            for (const ColumnValue &each : compose(*now))
                if (!row.setValue(QLatin1StringView(each.column), each.value) && skipped)
                    *skipped << QLatin1StringView(each.column);
            return true;
        });
    switch (written.outcome) {
    case RecordWriteOutcome::Written:
        return SaveOutcome::Written;
    case RecordWriteOutcome::Gone:
        // The row is gone, so no row is left in `now`, though lines and payments from the callback
        // may remain.
        now->row = {};
        setError(error, u"No document has the record number %1."_s.arg(recordNumber));
        return SaveOutcome::Gone;
    case RecordWriteOutcome::Declined:
        return declined;
    case RecordWriteOutcome::NoDatabase:
    case RecordWriteOutcome::NotRead:
        setError(error, written.error);
        return SaveOutcome::ReadFailed;
    case RecordWriteOutcome::Refused:
        setError(error, written.error);
        return SaveOutcome::Refused;
    }
    // Reached only for a value outside the enumerators handled above.
    return SaveOutcome::Refused;
}

// Works on the caller's connection, whose transaction the caller holds. `now` is reset first, so
// fields not read below stay empty. A missing row returns Gone with the error set, and only a
// failed read returns nullopt.
std::optional<DocumentStanding> documentStandingAtWrite(platform::Connection &connection,
                                                        const QString &recordNumber,
                                                        const QString &invoiceNumber,
                                                        const StoredDocument *loaded,
                                                        DocumentNow *now, QString *error)
{
    *now = {};
    platform::Recordset row;
    if (!row.open(connection, u"Select * from InvoiceTable where InvoiceRecordNumber = ?"_s,
                  {recordNumber})) {
        setError(error, row.errorText());
        return std::nullopt;
    }
    if (row.eof()) {
        setError(error, u"No document has the record number %1."_s.arg(recordNumber));
        return DocumentStanding::Gone;
    }
    copyRow(row, &now->row);
    // Without a loaded row there is nothing to compare, so the row as read counts as loaded.
    if (!loaded)
        return DocumentStanding::AsLoaded;
    const DocumentStanding standing = documentStanding(*loaded, now->row);
    // The rest of it is read only to be shown, when nothing is written.
    if (standing != DocumentStanding::AsLoaded &&
        (!readPayments(connection, invoiceNumber, &now->payments, error) ||
         !readLines(connection, recordNumber, now, error)))
        return std::nullopt;
    return standing;
}

EndNumber firstInvoiceNumber(const QString &connectionString, QString *error)
{
    return endInvoiceNumber(connectionString, false, error);
}

EndNumber lastInvoiceNumber(const QString &connectionString, QString *error)
{
    return endInvoiceNumber(connectionString, true, error);
}

DateOutcome correctDocumentDate(const QString &connectionString, const QString &recordNumber,
                                const char *column, const QDate &date, StoredDocument *now,
                                QString *error)
{
    // Decided from the row as it stands at the write: a window may still show a date that
    // another computer has emptied since (re-opening empties the close date).
    bool noSuchDate = false;
    const RecordWrite written = rewriteRecord(
        connectionString, u"Select * from InvoiceTable where InvoiceRecordNumber = ?"_s,
        {recordNumber}, [&](platform::Connection &, platform::Recordset &row) {
            // `now` is refreshed from the stored row before deciding, so the caller sees what
            // blocked or took the date.
            copyRow(row, now);
            // copyRow leaves no entry for a NULL or invalid date, so either one counts as no date
            // in the column.
            noSuchDate = !now->has(column);
            // Both a missing date and a refused setValue return false and arrive as Declined;
            // `noSuchDate` tells them apart below.
            return !noSuchDate && row.setValue(QLatin1StringView(column), date);
        });
    switch (written.outcome) {
    case RecordWriteOutcome::Written:
        return DateOutcome::Written;
    case RecordWriteOutcome::Gone:
        *now = {};
        setError(error, u"No document has the record number %1."_s.arg(recordNumber));
        return DateOutcome::Gone;
    case RecordWriteOutcome::Declined:
        if (noSuchDate)
            return DateOutcome::NoSuchDate;
        setError(error, written.error);
        return DateOutcome::Refused; // the column would not take the date
    case RecordWriteOutcome::NoDatabase:
    case RecordWriteOutcome::NotRead:
        setError(error, written.error);
        return DateOutcome::ReadFailed;
    case RecordWriteOutcome::Refused:
        setError(error, written.error);
        return DateOutcome::Refused;
    }
    return DateOutcome::Refused;
}

// Turns values in the same way copyRow turns what it reads: a null value or invalid date gets no
// entry, a date its short text, and a double platform::numberText. Any other value gets toString.
// Where a column appears twice, the later value replaces the earlier one.
StoredDocument writtenDocument(const QList<ColumnValue> &values)
{
    StoredDocument document;
    for (const ColumnValue &each : values) {
        const QString name = QLatin1StringView(each.column);
        if (each.value.isNull())
            continue;
        if (each.value.typeId() == QMetaType::QDate) {
            if (each.value.toDate().isValid())
                document.values.insert(name, formatShortDate(each.value.toDate()));
            continue;
        }
        if (each.value.typeId() == QMetaType::Double) {
            document.values.insert(name, platform::numberText(each.value.toDouble()));
            continue;
        }
        document.values.insert(name, each.value.toString());
    }
    return document;
}

bool addDocument(platform::Connection &connection, const QList<ColumnValue> &values, QString *error)
{
    // Open on the new key, not on the whole table: adding a row must not read a shop's every
    // document first. The key's row, if one has it, stays as it is; the unique key refuses
    // the new one.
    QVariant key;
    // With several values for the record number the last one wins. With none, `key` stays a null
    // QVariant, which in SQL equals no row.
    for (const ColumnValue &each : values)
        if (QLatin1StringView(each.column) == QLatin1StringView(InvoiceTable::InvoiceRecordNumber))
            key = each.value;
    platform::Recordset rs;
    if (!rs.open(connection, u"Select * from InvoiceTable where InvoiceRecordNumber = ?"_s,
                 {key}) ||
        !rs.addNew()) {
        setError(error, rs.errorText());
        return false;
    }
    for (const ColumnValue &each : values) {
        // On any refused column the pending new row is cancelled, so nothing from this call is
        // stored.
        if (!rs.setValue(QLatin1StringView(each.column), each.value)) {
            // A new row stored with a column missing would be a half document; refuse it.
            setError(error, rs.errorText());
            rs.cancelUpdate();
            return false;
        }
    }
    // The row is stored only here; a refusal such as a duplicate key returns false with the
    // recordset's error.
    if (!rs.update()) {
        setError(error, rs.errorText());
        return false;
    }
    return true;
}

std::optional<QList<EstimateEntry>> listEstimates(const QString &connectionString,
                                                  const QString &customerNumber, QString *error)
{
    namespace T = InvoiceTable;
    platform::Connection connection;
    if (!connection.open(connectionString)) {
        setError(error, connection.errorText());
        return std::nullopt;
    }
    platform::Recordset rs;
    // An empty customer number lists every estimate; any other text lists only that bill-to
    // customer's.
    const bool opened =
        customerNumber.isEmpty()
            ? rs.open(connection, u"Select * from InvoiceTable where InvoiceType = 'ESTIMATE' "
                                  "order by InvoiceBillToCustomerName, -val(InvoiceNumber)"_s)
            // "+" keeps the type off its index: the bill-to index finds the customer's few.
            : rs.open(connection,
                      u"Select * from InvoiceTable where +InvoiceType = 'ESTIMATE' and "
                      "InvoiceBillToCustomerNumber = ? order by -val(InvoiceNumber)"_s,
                      {customerNumber});
    if (!opened) {
        setError(error, rs.errorText());
        return std::nullopt;
    }
    // Only the five shown fields and the key are read, each as a whole document's load would
    // show it: a date in short form, NULL (or a date that is none) as no value at all.
    const auto column = [&rs](const char *name) {
        // Column indexes are looked up once by name and reused for every row.
        return rs.fieldIndex(QString::fromLatin1(name));
    };
    const int openDate = column(T::InvoiceOpenDate);
    const int type = column(T::InvoiceType);
    const int number = column(T::InvoiceNumber);
    const int totalParts = column(T::InvoiceTotalParts);
    const int billTo = column(T::InvoiceBillToCustomerName);
    const int record = column(T::InvoiceRecordNumber);
    // Only NULL becomes no value; any other stored value becomes its text.
    const auto field = [&rs](int row, int column) -> std::optional<QString> {
        const QVariant stored = rs.valueAt(row, column);
        if (stored.isNull())
            return std::nullopt;
        return platform::Recordset::textOf(stored);
    };
    // The stored value is read as an ISO date text; NULL, or text that is no valid date, gives no
    // value.
    const auto dateField = [&rs](int row, int column) -> std::optional<QString> {
        const QVariant stored = rs.valueAt(row, column);
        const QDate date =
            stored.isNull() ? QDate() : QDate::fromString(stored.toString(), Qt::ISODate);
        if (!date.isValid())
            return std::nullopt;
        return formatShortDate(date);
    };
    QList<EstimateEntry> entries;
    // Reserving the full count means the loop never grows the list.
    entries.reserve(rs.recordCount());
    // Each entry pairs the list text of the five fields with item data made from the row's record
    // number text.
    for (int row = 0; row < rs.recordCount(); ++row)
        entries << EstimateEntry{estimateListRow(dateField(row, openDate), field(row, type),
                                                 field(row, number), field(row, totalParts),
                                                 field(row, billTo)),
                                 listItemData(rs.textAt(row, record))};
    return entries;
}

} // namespace qm
