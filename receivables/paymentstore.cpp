/*
 * Reads and posts the payments of documents, pairing CustomerInvoicePaymentTable rows with their
 * InvoiceTable row. The private helpers turn payment rows into PaymentRow values, sum them and
 * fold number case; the public functions build on them. readStoredBalance reads a document and its
 * payments inside one read transaction and leaves the document recordset open. postPayment uses
 * that open row inside the caller's transaction: it checks the stored balance against the shown
 * one, adds the payment row, reads the payments again and rewrites the document's balance.
 * statementInvoices takes the rows of an already open list and fetches every listed invoice's
 * payments in one query.
 */
#include "receivables/paymentstore.h"

#include "documents/documenttotals.h"
#include "platform/recordset.h"
#include "receivables/receivablesrules.h"
#include "shared/tables.h"
#include "shared/values.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace qm {

namespace {

namespace P = CustomerInvoicePaymentTable;

void setError(QString *error, const QString &text)
{
    // A null pointer means the caller does not want the text; every failure below reports through
    // here, so callers may pass nullptr.
    if (error)
        *error = text;
}

PaymentRow paymentRow(const platform::Recordset &rs)
{
    PaymentRow row;
    row.date = rs.date(QLatin1StringView(P::PaymentDate));
    // A null amount is kept apart from its text, so appliedOf can hand sumPayments a nullopt
    // instead of the text of an empty cell.
    row.hasAmount = !rs.isNull(QLatin1StringView(P::PaymentAmount));
    row.amount = rs.text(QLatin1StringView(P::PaymentAmount));
    row.method = rs.text(QLatin1StringView(P::PaymentMethod));
    row.checkNumber = rs.text(QLatin1StringView(P::CheckOrPaymentNumber));
    return row;
}

std::optional<QList<PaymentRow>> readPayments(platform::Connection &connection,
                                              const QString &invoiceNumber, QString *error)
{
    platform::Recordset rs;
    if (!rs.open(connection,
                 u"Select * from CustomerInvoicePaymentTable where InvoiceNumberToPay = ?"_s,
                 {invoiceNumber})) {
        setError(error, rs.errorText());
        return std::nullopt;
    }
    QList<PaymentRow> rows;
    // The rows come in whatever order the recordset yields them; this query has no order by.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows << paymentRow(rs);
    return rows;
}

// Document numbers compare as the column does, without regard to the case of ASCII letters.
QString numberKey(const QString &number)
{
    // Only ASCII A to Z are folded: "INV-7a" and "inv-7A" both become "inv-7a", while other
    // letters are left as they are.
    QString key = number;
    for (QChar &c : key) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return key;
}

QString appliedOf(const QList<PaymentRow> &payments)
{
    // Payments of "10.00" and a null amount become {"10.00", nullopt}; sumPayments does the
    // adding.
    QList<std::optional<QString>> amounts;
    for (const PaymentRow &row : payments)
        amounts << (row.hasAmount ? std::optional<QString>(row.amount) : std::nullopt);
    return sumPayments(amounts);
}

// The document row (left open in `document` for a change) and its payments, on a connection
// already inside a transaction, so both come from one state of the file.
std::optional<StoredBalance> readStoredBalance(platform::Connection &connection,
                                               const QString &invoiceNumber,
                                               platform::Recordset &document, QString *error)
{
    // The caller owns `document`, so the row stays open after the return, and postPayment can
    // write InvoiceBalance on it later.
    if (!document.open(connection, u"Select * from InvoiceTable where InvoiceNumber = ?"_s,
                       {invoiceNumber})) {
        setError(error, document.errorText());
        return std::nullopt;
    }
    StoredBalance stored;
    // A number that no row has is not an error: the result has found false, empty fields, and no
    // payments are read.
    if (document.eof())
        return stored;
    stored.found = true;
    stored.customer = document.text(QLatin1StringView(InvoiceTable::InvoiceBillToCustomerNumber));
    stored.total = document.text(QLatin1StringView(InvoiceTable::InvoiceTotal));
    // The payments are read on the same connection, so they come from the same transaction as the
    // document row.
    std::optional<QList<PaymentRow>> payments = readPayments(connection, invoiceNumber, error);
    if (!payments)
        return std::nullopt;
    stored.payments = std::move(*payments);
    stored.totalApplied = appliedOf(stored.payments);
    stored.balance = balanceAfterPayments(stored.total, stored.totalApplied);
    return stored;
}

} // namespace

std::optional<QList<PaymentRow>> readPaymentsOf(const QString &connectionString,
                                                const QString &invoiceNumber, QString *error)
{
    platform::Connection connection;
    if (!connection.open(connectionString)) {
        setError(error, connection.errorText());
        return std::nullopt;
    }
    return readPayments(connection, invoiceNumber, error);
}

std::optional<StoredBalance> readStoredBalance(const QString &connectionString,
                                               const QString &invoiceNumber, QString *error)
{
    platform::Connection connection;
    // The read transaction makes the document row and its payments one state of the file.
    if (!connection.open(connectionString) || !connection.beginReadTransaction()) {
        setError(error, connection.errorText());
        return std::nullopt;
    }
    platform::Recordset document;
    const std::optional<StoredBalance> stored =
        readStoredBalance(connection, invoiceNumber, document, error);
    // Commit runs whether or not the read succeeded; nothing was written, so it only ends the
    // transaction.
    connection.commit(); // ends the read
    return stored;
}

PaymentListing listPayments(const QList<PaymentRow> &payments)
{
    PaymentListing listing;
    // One line per payment, kept in the order given.
    for (const PaymentRow &row : payments)
        listing.lines << paymentListLine(row.date, row.amount, row.method, row.checkNumber);
    listing.totalApplied = appliedOf(payments);
    return listing;
}

QList<StatementInvoice> statementInvoices(const platform::Recordset &list,
                                          const QString &connectionString)
{
    namespace I = InvoiceTable;
    // Each column index is looked up once by name; the loop below then reads by index.
    const auto field = [&list](const char *name) {
        return list.fieldIndex(QString::fromLatin1(name));
    };
    const int customer = field(I::InvoiceBillToCustomerName);
    const int number = field(I::InvoiceNumber);
    const int closed = field(I::InvoiceCloseDate);
    const int total = field(I::InvoiceTotal);
    const int balance = field(I::InvoiceBalance);

    QList<StatementInvoice> invoices;
    QJsonArray numbers;
    for (int row = 0; row < list.recordCount(); ++row) {
        StatementInvoice invoice;
        invoice.balance = list.textAt(row, balance);
        // Paid rows are skipped before their number is collected, so no payments are queried for
        // them.
        if (invoice.balance == kPaidBalance)
            continue;
        invoice.customer = list.textAt(row, customer);
        invoice.number = list.textAt(row, number);
        // The close date is parsed as ISO; an empty or non-ISO value leaves an invalid QDate.
        invoice.closed = QDate::fromString(list.textAt(row, closed), Qt::ISODate);
        invoice.total = list.textAt(row, total);
        numbers.append(invoice.number);
        invoices << invoice;
    }
    // With nothing to print, no connection is opened.
    if (invoices.isEmpty())
        return invoices;

    // Each number's payments come in table order, the order the query of one number gives.
    platform::Connection connection;
    platform::Recordset rs;
    // All the numbers travel as one JSON array parameter, such as ["A1","B2"], which json_each
    // expands, so any count needs one bound value. On failure the invoices are returned without
    // payments.
    if (!connection.open(connectionString) ||
        !rs.open(connection,
                 u"Select * from CustomerInvoicePaymentTable where InvoiceNumberToPay in "
                 "(Select value from json_each(?)) order by rowid"_s,
                 {QString::fromUtf8(QJsonDocument(numbers).toJson(QJsonDocument::Compact))}))
        return invoices;
    QHash<QString, QList<PaymentRow>> payments;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        payments[numberKey(rs.text(QLatin1StringView(P::InvoiceNumberToPay)))] << paymentRow(rs);
    for (StatementInvoice &invoice : invoices) {
        const auto found = payments.constFind(numberKey(invoice.number));
        if (found != payments.cend())
            invoice.payments = listPayments(*found).lines;
    }
    return invoices;
}

PostResult postPayment(platform::Connection &connection, const NewPayment &payment)
{
    PostResult result;
    platform::Transaction transaction(connection);
    // Every return before the commit leaves with ok false and result.error set.
    if (!transaction.isActive()) {
        result.error = connection.errorText();
        return result;
    }

    // Read inside the write: another computer's post either came before it, and is in the
    // balance, or waits until this one is stored. So is the customer the payment is filed
    // under: another computer may have applied another one since the dialog opened.
    platform::Recordset document;
    const std::optional<StoredBalance> stored =
        readStoredBalance(connection, payment.invoiceNumber, document, &result.error);
    // readStoredBalance has already written the reason into result.error.
    if (!stored)
        return result;
    if (!stored->found) {
        result.error = u"There is no document numbered "_s + payment.invoiceNumber + u"."_s;
        return result;
    }
    result.stored = *stored;
    // Nothing is written; `stored` already holds the document as it is now, so the caller can show
    // the new balance.
    if (!isBalanceShown(payment.shownBalance, stored->balance)) {
        result.changed = true;
        result.error = u"The balance of document "_s + payment.invoiceNumber +
                       u" was changed on another computer."_s;
        return result;
    }
    // This is judged against the balance before the new payment, and it decides below whether the
    // date paid is written.
    result.datePaid = paysShownBalance(stored->balance, payment.amount);

    // The new row is added on its own key, not on the whole table.
    platform::Recordset added;
    // Selecting by the new key gives a recordset to add to without loading the table. The chain
    // stops at the first call that fails, and errorText then says why.
    const bool addedRow =
        added.open(connection,
                   u"Select * from CustomerInvoicePaymentTable where "
                   "CustomerInvoicePaymentRecordNumber = ?"_s,
                   {payment.key}) &&
        added.addNew() &&
        added.setValue(QLatin1StringView(P::CustomerInvoicePaymentRecordNumber), payment.key) &&
        added.setValue(QLatin1StringView(P::CustomerRecordNumber), stored->customer) &&
        added.setValue(QLatin1StringView(P::InvoiceNumberToPay), payment.invoiceNumber) &&
        added.setValue(QLatin1StringView(P::InvoiceRecordToPay), payment.invoiceRecordNumber) &&
        added.setValue(QLatin1StringView(P::PaymentAmount), payment.amount) &&
        added.setDate(QLatin1StringView(P::PaymentDate), payment.date) &&
        added.setValue(QLatin1StringView(P::PaymentMethod), payment.method) &&
        added.setValue(QLatin1StringView(P::CheckOrPaymentNumber), payment.checkNumber) &&
        added.update();
    if (!addedRow) {
        result.error = added.errorText();
        return result;
    }

    // The balance comes from the payments as stored, the new one included.
    const std::optional<QList<PaymentRow>> payments =
        readPayments(connection, payment.invoiceNumber, &result.error);
    if (!payments)
        return result;
    result.totalApplied = appliedOf(*payments);
    result.balance = balanceAfterPayments(stored->total, result.totalApplied);

    // The date paid is written only when the payment settles the balance; otherwise the stored
    // value is left as it was.
    if (!document.setValue(QLatin1StringView(InvoiceTable::InvoiceBalance), result.balance) ||
        (result.datePaid &&
         !document.setDate(QLatin1StringView(InvoiceTable::InvoiceDatePaid), payment.date)) ||
        !document.update()) {
        result.error = document.errorText();
        return result;
    }
    // Only this commit makes the row and the balance lasting, and ok turns true only after it
    // succeeds.
    if (!transaction.commit()) {
        result.error = connection.errorText();
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace qm
