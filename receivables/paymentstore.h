#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace platform {
class Connection;
}

// The payments in the database: reading a document's payments, and posting one. Each
// function opens its own connection with the connection string and closes it before it
// returns; every value travels as a bound parameter.
namespace qm {

// One CustomerInvoicePaymentTable row as the lists show it.
struct PaymentRow
{
    QDate date;
    QString amount; // as stored; empty for no value
    bool hasAmount = false;
    QString method;
    QString checkNumber;
};

// The payments booked under a document number, as the database returns them; nullopt when
// they cannot be read (`error` says why).
std::optional<QList<PaymentRow>> readPaymentsOf(const QString &connectionString,
                                                const QString &invoiceNumber,
                                                QString *error = nullptr);

// The list lines and the money applied of a set of payments, as both payment lists show them.
struct PaymentListing
{
    QStringList lines;
    QString totalApplied; // "0.00" without payments
};
PaymentListing listPayments(const QList<PaymentRow> &payments);

// A payment to post against the document with the number.
struct NewPayment
{
    QString key; // the next payment record number
    QString customerRecordNumber;
    QString invoiceNumber;
    QString invoiceRecordNumber;
    QString amount; // money text
    QDate date;
    QString method;
    QString checkNumber;
    QString invoiceTotal;      // the total shown when the dialog opened
    bool setsDatePaid = false; // the amount is the balance shown
};

struct PostResult
{
    bool ok = false;
    QString error;        // why nothing was stored
    QString balance;      // the document's balance as stored
    QString totalApplied; // the document's payments, the new one included
};

// Stores the payment row and rewrites the document's balance (total minus all its payments)
// and, when it settles the shown balance, its date paid, in one transaction: either both are
// stored or neither is. A document number that no row has stores nothing. Runs on a
// connection the caller holds, inside the new-key protocol's transaction that took the key.
PostResult postPayment(platform::Connection &connection, const NewPayment &payment);

} // namespace qm
