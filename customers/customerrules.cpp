#include "customers/customerrules.h"

#include "shared/values.h"

using namespace Qt::StringLiterals;

namespace qm {

bool customerTaxQuestionNeeded(const QString &totalTaxRate, const QString &taxableYesNo)
{
    if (taxableYesNo != kYes)
        return false;
    const std::optional<double> rate = strictNumber(totalTaxRate);
    return !rate || *rate <= 0;
}

QString customerTaxQuestion(const QString &customerName, const QString &taxableYesNo)
{
    return customerName + u" is currently set as Taxable = ''"_s + taxableYesNo +
           u"'' but there is no Tax-Rate set for this customer.\r\n\r\n"_s +
           u"Click ''Yes'' to accept, or ''No'' to select a Tax Rate, or ''Cancel'' to exit."_s;
}

QString privateCommentsWithReminder(const QString &reminder, const QString &comments)
{
    if (reminder.isEmpty())
        return comments;
    const QString front = reminder + u"\r\n\r\n"_s;
    if (comments.startsWith(front))
        return comments;
    return front + comments;
}

QString customerListPageCount(int entries)
{
    return formatGeneralNumber(entries / 10.0);
}

QString taxRateTotal(const QString &localTaxRate, const QString &stateTaxRate)
{
    return formatGeneralNumber(typedFigure(localTaxRate) + typedFigure(stateTaxRate));
}

QString taxRateListText(const QString &code, const QString &total, const QString &location)
{
    return u"Code: "_s + code + u"   Tax Rate: "_s + total + u'\t' + location;
}

QString copyTaxButtonCaption(const QString &documentType, const QString &documentNumber)
{
    if (documentType == kTypeEstimate)
        return u"Copy Tax Rate info to the Current Estimate #"_s + documentNumber;
    if (documentType == kTypeOrder)
        return u"Copy Tax Rate info to the Current Work Order #"_s + documentNumber;
    return u"Copy Tax Rate info to the Current Invoice #"_s;
}

} // namespace qm
