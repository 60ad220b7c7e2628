#include "window/workorderrules.h"

#include "platform/files.h"
#include "shared/values.h"

namespace qm {

std::optional<QString> windowCaptionFor(const QString &type, const QString &number)
{
    if (type.isEmpty())
        return QStringLiteral("Invoice Program");
    if (type == kTypeInvoice)
        return QStringLiteral("Invoice - ") + number;
    if (type == kTypeOrder)
        return QStringLiteral("Work Order - ") + number;
    if (type == kTypeEstimate)
        return QStringLiteral("Estimate - ") + number;
    return std::nullopt;
}

std::optional<QString> numberFrameCaptionFor(const QString &type)
{
    if (type.isEmpty() || type == kTypeOrder)
        return QStringLiteral("Work Order Number");
    if (type == kTypeInvoice)
        return QStringLiteral("Invoice Number");
    if (type == kTypeEstimate)
        return QStringLiteral("Estimate Number");
    return std::nullopt;
}

std::optional<PaymentButtonLook> paymentButtonFor(const QString &type)
{
    if (type.isEmpty())
        return PaymentButtonLook{false, QStringLiteral("Payments on this Document")};
    if (type == kTypeInvoice)
        return PaymentButtonLook{true, QStringLiteral("Payments on this Invoice")};
    if (type == kTypeOrder)
        return PaymentButtonLook{true, QStringLiteral("Payments on this Order")};
    if (type == kTypeEstimate)
        return PaymentButtonLook{false, QString()};
    return std::nullopt;
}

PaymentBadge paymentBadgeFor(const QString &status, const QString &balance, const QString &datePaid)
{
    if (status != kStatusClosed || balance.isEmpty())
        return {};
    const std::optional<double> value = strictNumber(balance);
    if (!value)
        return {};
    if (*value == 0)
        return {true, QStringLiteral("PAID ") + datePaid, platform::colours::Green};
    if (*value > 0)
        return {true, QStringLiteral("UN-PAID INVOICE"), platform::colours::DarkRed};
    return {true, QStringLiteral("CREDIT MEMO"), platform::colours::DarkRed};
}

QStringList customerMenuCaptions(const QString &name)
{
    if (name.isEmpty())
        return {QStringLiteral("Work In Process (open work orders)"),
                QStringLiteral("Invoice Register (closed invoices)"),
                QStringLiteral("Accounts Receivable"), QStringLiteral("Sales (All Customers)"),
                QStringLiteral("Estimates (All Customers)")};
    // Menu captions treat "&" as an access key; a name shows as typed.
    QString shown = name;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return {QStringLiteral("Work In Process (") + shown + u')',
            QStringLiteral("Invoice Register (") + shown + u')',
            QStringLiteral("Accounts Receivable (") + shown + u')',
            QStringLiteral("Sales (") + shown + u')', QStringLiteral("Estimates (") + shown + u')'};
}

QString taxHeaderFor(const QString &totalRate)
{
    return totalRate.isEmpty() ? QStringLiteral("Tax Amount") : totalRate + QStringLiteral(" Tax");
}

bool nonTaxableBannerByAmount(const QString &taxAmount, const QString &recordNumber)
{
    const std::optional<double> value = strictNumber(taxAmount);
    return value && *value == 0 && !recordNumber.isEmpty();
}

QString flippedLineTaxFlag(const QString &flag)
{
    return flag == kTaxableLine ? QString(kNonTaxableLine) : QString(kTaxableLine);
}

LineValues lineValuesFrom(const QString &quantity, const QString &cost, const QString &sellPrice)
{
    const double qty = readNumber(quantity);
    const double sell = readNumber(sellPrice);
    return {qty, toMoneyText(cost), formatFixed(sell), formatFixed(sell * qty)};
}

std::optional<EntryRefusal> lineEntryRefusal(const QString &quantity, const QString &cost,
                                             const QString &sellPrice)
{
    const std::optional<double> qty = typedLeadingNumber(quantity, kNumberLimit);
    if (!qty)
        return EntryRefusal{EntryRefusal::Quantity, numberTooLargeText(QStringLiteral("Quantity")),
                            QStringLiteral("Invalid Qty")};
    if (!typedLeadingNumber(cost, kMoneyLimit))
        return EntryRefusal{EntryRefusal::Cost, moneyTooLargeText(QStringLiteral("Cost")),
                            QStringLiteral("Invalid Cost")};
    const std::optional<double> sell = typedLeadingNumber(sellPrice, kMoneyLimit);
    if (!sell)
        return EntryRefusal{EntryRefusal::SellRate, moneyTooLargeText(QStringLiteral("Sell Rate")),
                            QStringLiteral("Invalid Sell Rate")};
    // The line total is money text as well.
    if (!moneyInRange(*sell * *qty))
        return EntryRefusal{EntryRefusal::Quantity,
                            moneyTooLargeText(QStringLiteral("Total (Qty times Sell Rate)")),
                            QStringLiteral("Invalid Qty")};
    return std::nullopt;
}

QString entryTotal(const QString &sellPrice, const QString &quantity)
{
    // A quantity typed too large shows no total, rather than the 0.00 it would read as.
    const std::optional<double> qty = typedLeadingNumber(quantity, kNumberLimit);
    if (!qty || !moneyInRange(readNumber(sellPrice) * *qty))
        return {};
    return formatFixed(readNumber(sellPrice) * *qty);
}

QString registerHeader(const QString &billToName, const QString &make, const QString &model,
                       const QString &serial, const QString &unitNumber)
{
    const QString who = billToName.isEmpty() ? QStringLiteral("All Customers") : billToName;
    return who + QStringLiteral(" - ") + make + QStringLiteral(", ") + model +
           QStringLiteral(", ") + serial + QStringLiteral(", ") + unitNumber;
}

bool isListedSnippet(const QString &fileName)
{
    return fileName != QLatin1String("ConnectionString") &&
           fileName != QLatin1String("ConnectionString.txt");
}

QString strippedSnippetName(const QString &name)
{
    QString result = name;
    for (const QChar c : QStringLiteral("*/\\:?'<>|,"))
        result.remove(c);
    return result;
}

bool isUsableSnippetName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return false;
    return platform::isPlainFileName(name + QStringLiteral(".txt"));
}

QString snippetInsertText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text + u' ';
}

} // namespace qm
