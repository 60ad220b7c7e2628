#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

#include <optional>

#include "platform/colors.h"

// The rules of the payments and the accounts receivable, without windows: the payment list's
// lines, the balance preview, the checks a post makes, the list's queries and orders, the
// balance line and the statement's texts.
namespace qm {

// ---- Payments -------------------------------------------------------------------------

// A line of a payment list: date, amount as stored, method and check number.
QString paymentListLine(const QDate &paymentDate, const QString &amount, const QString &method,
                        const QString &checkNumber);

// The payment types offered; the user may type any other.
const QStringList &paymentTypes();

// What the preview under the amount shows while the user types it.
struct BalancePreview
{
    QString caption;         // "Balance will be... $" and the balance left
    platform::Colour colour; // green when nothing is left, else dark red
    bool amountBold = false; // the amount is exactly the balance shown
};
BalancePreview balancePreview(const QString &shownBalance, const QString &amountText);

// The amount as it is stored: the money text of the amount typed ("1,250.00" gives "1250.00",
// "$50" gives "50.00", "-25" gives "-25.00"); none when the text is no amount (nothing,
// letters, "1,50"), which the post refuses.
std::optional<QString> normalisedAmount(const QString &amountText);

// The shown balance reads as 0: the post asks first.
bool isZeroBalance(const QString &shownBalance);

// Whether the payments with this amount bring the total to zero, as money texts compare.
bool settlesTotal(const QString &total, const QString &applied, const QString &amount);

// Whether the amount is exactly the balance, as money texts compare (the date paid is set
// then). A post asks it of the stored balance once that is known to be the one shown.
bool paysShownBalance(const QString &shownBalance, const QString &amount);

// Whether the balance a dialog shows is still the one stored, as money texts compare.
bool isBalanceShown(const QString &shownBalance, const QString &storedBalance);

// The balance rule: total minus the payments, as money text.
QString balanceAfterPayments(const QString &total, const QString &applied);

// ---- The receivables list ----------------------------------------------------------------

enum class ReceivablesOrder { InvoiceNumber, DateClosed, Customer, BalanceDue };

// The order text of the query ("-val(InvoiceNumber)" ...).
QString orderText(ReceivablesOrder order);

// The statement's sort text, five blanks first ("     Sorted by Aging").
QString statementSortText(ReceivablesOrder order);

struct ListQuery
{
    QString sql;
    QVariantList parameters;
};
// The unpaid invoices of one bill-to customer, or of all when the record number is empty.
ListQuery unpaidInvoicesQuery(const QString &customerRecordNumber, ReceivablesOrder order);

// " " + caption + ",  Balance Due   " + the sum as currency + " ".
QString accountBalanceLine(const QString &customerCaption, double sum);

// Days from the close date to today; "" when there is no close date.
QString agingText(const QDate &closeDate, const QDate &today);

} // namespace qm
