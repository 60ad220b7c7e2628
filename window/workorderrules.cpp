/*
 * Maps a document's type, status and typed figures to the captions, badge, line values and snippet
 * names that the work-order window writes back to its controls. The type helpers return nullopt
 * for any type other than empty and the three type constants, so the caller can leave its control
 * as it is. The figure helpers rely on strictNumber, typedFigure and readTypedFigure, whose
 * parsing decides what counts as a number.
 */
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
    // An empty type shares the work-order caption here, unlike the window caption, which falls
    // back to "Invoice Program".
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
    // An estimate disables the button and gives an empty caption, which the caller treats as
    // leaving the caption as it was.
    if (type == kTypeEstimate)
        return PaymentButtonLook{false, QString()};
    return std::nullopt;
}

PaymentBadge paymentBadgeFor(const QString &status, const QString &balance, const QString &datePaid)
{
    // Only a closed document with a non-blank balance can show a badge; any other status gets the
    // default hidden badge.
    if (status != kStatusClosed || balance.isEmpty())
        return {};
    const std::optional<double> value = strictNumber(balance);
    if (!value)
        return {};
    // The comparison is exact: a balance that reads as exactly 0 shows "PAID " and the date paid,
    // a positive one shows unpaid, and a negative one shows a credit memo.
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
    // A blank or non-numeric amount gives false, and so does an empty record number (no document
    // shown).
    return value && *value == 0 && !recordNumber.isEmpty();
}

QString flippedLineTaxFlag(const QString &flag)
{
    // Any flag other than kTaxableLine, empty text included, becomes taxable, so two flips of an
    // unknown flag do not bring it back.
    return flag == kTaxableLine ? QString(kNonTaxableLine) : QString(kTaxableLine);
}

LineValues lineValuesFrom(const QString &quantity, const QString &cost, const QString &sellPrice)
{
    const double qty = typedFigure(quantity);
    const double sell = typedFigure(sellPrice);
    // The quantity stays a number while the other three become text; for example, quantity 3 and
    // sell 2.5 give the total formatFixed(7.5). Cost goes through toMoneyText, not formatFixed.
    return {qty, toMoneyText(cost), formatFixed(sell), formatFixed(sell * qty)};
}

std::optional<EntryRefusal> lineEntryRefusal(const QString &quantity, const QString &cost,
                                             const QString &sellPrice)
{
    // Builds the refusal for one box from typedFigureRefusal's text; an empty text means the
    // figure passes.
    const auto refusal = [](EntryRefusal::Box box, const QString &text, const QString &what,
                            FigureKind kind, const QString &title) -> std::optional<EntryRefusal> {
        const QString why = typedFigureRefusal(text, what, kind);
        if (why.isEmpty())
            return std::nullopt;
        return EntryRefusal{box, why, title};
    };
    // Boxes are checked in entry-row order (quantity, cost, sell rate), so only the first refused
    // box is reported. The total check runs only after all three pass, and it puts the focus in
    // the quantity box.
    if (auto refused = refusal(EntryRefusal::Quantity, quantity, QStringLiteral("Quantity"),
                               FigureKind::Number, QStringLiteral("Invalid Qty")))
        return refused;
    if (auto refused = refusal(EntryRefusal::Cost, cost, QStringLiteral("Cost"), FigureKind::Money,
                               QStringLiteral("Invalid Cost")))
        return refused;
    if (auto refused = refusal(EntryRefusal::SellRate, sellPrice, QStringLiteral("Sell Rate"),
                               FigureKind::Money, QStringLiteral("Invalid Sell Rate")))
        return refused;
    // The line total is money text as well.
    if (!moneyInRange(typedFigure(sellPrice) * typedFigure(quantity)))
        return EntryRefusal{EntryRefusal::Quantity,
                            moneyTooLargeText(QStringLiteral("Total (Qty times Sell Rate)")),
                            QStringLiteral("Invalid Qty")};
    return std::nullopt;
}

QString entryTotal(const QString &sellPrice, const QString &quantity)
{
    // A quantity that cannot be stored as typed shows no total, rather than the figure its
    // leading number would give.
    const std::optional<double> qty = readTypedFigure(quantity, FigureKind::Number);
    // readTypedFigure gives nullopt for a quantity refused as typed, but the sell price goes
    // through typedFigure, so letters in it count as 0 and give a zero total.
    if (!qty || !moneyInRange(typedFigure(sellPrice) * *qty))
        return {};
    return formatFixed(typedFigure(sellPrice) * *qty);
}

QString registerHeader(const QString &billToName, const QString &make, const QString &model,
                       const QString &serial, const QString &unitNumber)
{
    // An empty bill-to name reads "All Customers". The vehicle fields are joined even when they
    // are empty, so for example "Smith - Ford, , , 12".
    const QString who = billToName.isEmpty() ? QStringLiteral("All Customers") : billToName;
    return who + QStringLiteral(" - ") + make + QStringLiteral(", ") + model +
           QStringLiteral(", ") + serial + QStringLiteral(", ") + unitNumber;
}

bool isListedSnippet(const QString &fileName)
{
    // The names are compared exactly, case included, so only these two spellings of the connection
    // file are hidden.
    return fileName != QLatin1String("ConnectionString") &&
           fileName != QLatin1String("ConnectionString.txt");
}

QString strippedSnippetName(const QString &name)
{
    QString result = name;
    // Each listed character is removed wherever it occurs, so "a/b:c" becomes "abc"; dots and all
    // other characters are kept for isUsableSnippetName to judge.
    for (const QChar c : QStringLiteral("*/\\:?'<>|,"))
        result.remove(c);
    return result;
}

bool isUsableSnippetName(const QString &name)
{
    // A name of "." or ".." would point at the folder itself or its parent.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // A control character such as a tab or a line feed refuses the name before the platform check
    // runs.
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return false;
    // The platform check is made on the name with ".txt" appended.
    return platform::isPlainFileName(name + QStringLiteral(".txt"));
}

QString snippetInsertText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    // Every line ends with CR LF, the last included, and one space follows; an empty list gives
    // just the space.
    return text + u' ';
}

} // namespace qm
