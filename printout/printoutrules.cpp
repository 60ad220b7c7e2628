#include "printout/printoutrules.h"

#include "shared/values.h"

using namespace Qt::StringLiterals;

namespace qm {

namespace {

// A 3D border of 2 pixels on each side, a 17-pixel scroll bar and the edit area's margin of
// one pixel each side, at 15 twips a pixel.
constexpr double kBorders = 2 * 30;
constexpr double kScrollBar = 255;
constexpr double kEditMargins = 2 * 15;

} // namespace

bool isBatchPrintFlag(const QString &printAll)
{
    return printAll == kYes;
}

QString headerStatusLine(const QString &type, const QString &balanceText)
{
    if (type == kTypeOrder)
        return u"Status: Work In Process"_s;
    if (type == kTypeEstimate)
        return u"Status: *** E S T I M A T E ***"_s;
    if (type != kTypeInvoice)
        return {};
    // A balance that is no number (a cleared window) says nothing rather than "Paid In Full".
    const std::optional<double> balance = strictNumber(balanceText);
    if (!balance)
        return {};
    if (*balance < 0)
        return u"Status: Credit Memo"_s;
    if (*balance == 0)
        return u"Status: Paid In Full"_s;
    return u"Status: Un-Paid"_s;
}

QString headerTitle(const QString &type, const QString &number)
{
    if (type == kTypeInvoice)
        return u"Invoice # "_s + number;
    if (type == kTypeOrder)
        return u"Work Order # "_s + number;
    if (type == kTypeEstimate)
        return u"Estimate # "_s + number;
    return {};
}

QString headerDocumentDate(const QString &type, const QString &openDate, const QString &closedDate)
{
    if (type == kTypeInvoice)
        return u"Invoice Date "_s + closedDate;
    if (type == kTypeOrder || type == kTypeEstimate)
        return u"Opened Date "_s + openDate;
    return {};
}

QString printedItemNumber(const QString &partNumber)
{
    return partNumber.left(16);
}

QString printedItemDescription(const QString &description)
{
    return description.left(36);
}

QString printedAmount(const QString &moneyText)
{
    return formatCurrency(readNumber(moneyText));
}

QString salesTaxLine(const QString &rateText)
{
    return u"Sales Tax "_s + formatGeneralNumber(readNumber(rateText) * 100) + u'%';
}

bool printsThankYouLine(const QString &balance, const QString &datePaid)
{
    return balance == kPaidBalance && !datePaid.isEmpty();
}

bool printsExemptionLine(const QString &taxableYesNo)
{
    return taxableYesNo == kNo;
}

double commentTextWidth(double boxWidth)
{
    return boxWidth - kBorders - kScrollBar - kEditMargins;
}

} // namespace qm
