#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class Connection;
class Recordset;
} // namespace platform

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

// One invoice of the receivables statement, as the statement prints it.
struct StatementInvoice
{
    QString customer;
    QString number;
    QDate closed;
    QString total;        // as stored
    QString balance;      // as stored
    QStringList payments; // the payment list's lines, in the order the database gives them
};

// The invoices the statement prints: the rows of the receivables list whose balance is not
// "0.00", in list order, each with its payments matched by document number as the payment
// list matches them. One query reads the payments of all of them; when it cannot be read the
// invoices come without payments, as each did before when its own query failed.
QList<StatementInvoice> statementInvoices(const platform::Recordset &list,
                                          const QString &connectionString);

// A document's money as stored: its total and payments, and the balance the balance rule
// gives them.
struct StoredBalance
{
    bool found = false; // a document row has the number
    QString customer;   // the bill-to customer's number as stored, "" when it has none
    QString total;      // InvoiceTotal as stored
    QList<PaymentRow> payments;
    QString totalApplied;
    QString balance; // total minus all the payments, money text
};

// Reads it in one state of the file; nullopt when it cannot be read (`error` says why).
std::optional<StoredBalance> readStoredBalance(const QString &connectionString,
                                               const QString &invoiceNumber,
                                               QString *error = nullptr);

// A payment to post against the document with the number.
struct NewPayment
{
    QString key; // the next payment record number
    QString invoiceNumber;
    QString invoiceRecordNumber;
    QString amount; // money text
    QDate date;
    QString method;
    QString checkNumber;
    QString shownBalance; // the balance the person decided on
};

struct PostResult
{
    bool ok = false;
    QString error; // why nothing was stored
    // The stored balance was no longer the one shown: nothing was stored, and `stored` is the
    // document as it is now.
    bool changed = false;
    StoredBalance stored;  // the document before the payment
    QString balance;       // the document's balance as stored
    QString totalApplied;  // the document's payments, the new one included
    bool datePaid = false; // the payment settled the balance and dated it paid
};

// In one transaction, from the document's total and payments as stored: when the balance is
// still the one shown, stores the payment row, under the customer the document bills as
// stored, and rewrites the document's balance (total minus all its payments) and, when the
// payment settles it, its date paid; either both are
// stored or neither is. A document number that no row has stores nothing. Runs on a
// connection the caller holds, inside the new-key protocol's transaction that took the key,
// so no other computer can post between the balance read and the write.
PostResult postPayment(platform::Connection &connection, const NewPayment &payment);

} // namespace qm
