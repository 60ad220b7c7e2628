/*
 * Holds the text and number rules behind payment posting and the unpaid-invoice list. Amounts and
 * balances arrive as text and are read into doubles. Most checks then format the results back with
 * formatFixed and compare the texts, not the raw doubles. The preview, zero-balance, settling and
 * balance-shown checks serve a payment post. unpaidInvoicesQuery appends orderText, and
 * statementSortText names that same order on the printed statement.
 */
#include "receivables/receivablesrules.h"

#include "shared/values.h"

using namespace Qt::StringLiterals;

namespace qm {

QString paymentListLine(const QDate &paymentDate, const QString &amount, const QString &method,
                        const QString &checkNumber)
{
    // Fields are joined with two blanks and "$" goes before the amount, which is appended exactly
    // as given, so callers pass the stored text.
    return formatShortDate(paymentDate) + u"  $"_s + amount + u"  Applied "_s + method + u"  "_s +
           checkNumber;
}

const QStringList &paymentTypes()
{
    // A function-local static, built on the first call and shared by reference with every caller
    // afterwards.
    static const QStringList types{u"Adjustment"_s,      u"Bank Transfer"_s, u"Cash"_s,
                                   u"Check"_s,           u"Credit Card"_s,   u"Other"_s,
                                   u"Refund (credit)"_s, u"Trade-In"_s,      u"Void Transaction"_s,
                                   u"Write-Off"_s};
    return types;
}

BalancePreview balancePreview(const QString &shownBalance, const QString &amountText)
{
    // What a post would store; while the text is no amount yet, its leading number.
    const double amount = readTypedMoney(amountText).value_or(readNumber(amountText));
    // Example: shown "100.00" and typed "40" leave "60.00" in dark red; typed "100" leaves a zero
    // in green with the amount bold.
    const QString left = formatFixed(readNumber(shownBalance) - amount);
    BalancePreview preview;
    preview.caption = u"Balance will be... $"_s + left;
    // The colour is judged on the formatted remainder read back, not on the raw difference.
    preview.colour = readNumber(left) == 0 ? platform::colours::Green : platform::colours::DarkRed;
    // Unlike the colour, bold compares the raw doubles directly.
    preview.amountBold = amount == readNumber(shownBalance);
    return preview;
}

std::optional<QString> normalisedAmount(const QString &amountText)
{
    const std::optional<double> amount = readTypedMoney(amountText);
    // Text that is not money yields no value, and the caller refuses the post.
    if (!amount)
        return std::nullopt;
    return formatFixed(*amount);
}

bool isZeroBalance(const QString &shownBalance)
{
    return readNumber(shownBalance) == 0;
}

bool settlesTotal(const QString &total, const QString &applied, const QString &amount)
{
    // Example: total "100", applied "60" and amount "40" give "100.00" on both sides, so the
    // amount settles the total.
    return formatFixed(readNumber(total)) == formatFixed(readNumber(applied) + readNumber(amount));
}

bool paysShownBalance(const QString &shownBalance, const QString &amount)
{
    // The remainder is formatted and compared as text against kPaidBalance.
    return formatFixed(readNumber(shownBalance) - readNumber(amount)) == kPaidBalance;
}

bool isBalanceShown(const QString &shownBalance, const QString &storedBalance)
{
    return formatFixed(readNumber(shownBalance)) == formatFixed(readNumber(storedBalance));
}

QString balanceAfterPayments(const QString &total, const QString &applied)
{
    return formatFixed(readNumber(total) - readNumber(applied));
}

QString orderText(ReceivablesOrder order)
{
    // InvoiceNumber breaks out to the shared default, as does any value outside the listed cases;
    // every order ends on the invoice-number key to break ties.
    switch (order) {
    case ReceivablesOrder::DateClosed:
        return u"InvoiceCloseDate, -val(InvoiceNumber)"_s;
    case ReceivablesOrder::Customer:
        return u"InvoiceBillToCustomerName, -val(InvoiceNumber)"_s;
    case ReceivablesOrder::BalanceDue:
        return u"-val(InvoiceBalance), -val(InvoiceNumber)"_s;
    case ReceivablesOrder::InvoiceNumber:
        break;
    }
    return u"-val(InvoiceNumber)"_s;
}

// The five leading blanks separate this text from the title it is appended to.
QString statementSortText(ReceivablesOrder order)
{
    switch (order) {
    case ReceivablesOrder::DateClosed:
        return u"     Sorted by Aging"_s;
    case ReceivablesOrder::Customer:
        return u"     Sorted by Customer"_s;
    case ReceivablesOrder::BalanceDue:
        return u"     Sorted by Balance Due"_s;
    case ReceivablesOrder::InvoiceNumber:
        break;
    }
    return u"     Sorted by Invoice Number"_s;
}

ListQuery unpaidInvoicesQuery(const QString &customerRecordNumber, ReceivablesOrder order)
{
    // For one customer "+" keeps the status off its index, which SQLite would otherwise pick
    // over the bill-to index and walk the closed documents of every customer through.
    const QString plus = customerRecordNumber.isEmpty() ? QString() : u"+"_s;
    // A balance counts as unpaid when its stored text differs from '0.00', and only CLOSED
    // documents that are not estimates are kept.
    const QString unpaid = u"InvoiceBalance <> '0.00' and "_s + plus +
                           u"InvoiceStatus = 'CLOSED' and InvoiceType <> 'ESTIMATE' order by "_s +
                           orderText(order);
    if (customerRecordNumber.isEmpty())
        return {u"Select * from InvoiceTable where "_s + unpaid, {}};
    // The record number is bound as the single parameter rather than spliced into the SQL.
    return {u"Select * from InvoiceTable where InvoiceBillToCustomerNumber = ? and "_s + unpaid,
            {customerRecordNumber}};
}

QString accountBalanceLine(const QString &customerCaption, double sum)
{
    return u" "_s + customerCaption + u",  Balance Due   "_s + formatCurrency(sum) + u" "_s;
}

QString agingText(const QDate &closeDate, const QDate &today)
{
    if (!closeDate.isValid())
        return {};
    // This gives a negative count when the close date is after today.
    return QString::number(closeDate.daysTo(today)) + u" Days"_s;
}

} // namespace qm
