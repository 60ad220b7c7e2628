/*
 * Works out, from texts alone, what the customer and tax-rate windows decide and say: whether a
 * save asks the tax question, the private comments after a customer is applied, the tax-rate total
 * and whether a typed rate is refused, and the captions and message texts. Numbers are read
 * through shared/values.h (strictNumber, typedFigure, typedFigureRefusal) and written back with
 * formatGeneralNumber. No function keeps state or needs another to be called first.
 */
#include "customers/customerrules.h"

#include "shared/values.h"

using namespace Qt::StringLiterals;

namespace qm {

bool customerTaxQuestionNeeded(const QString &totalTaxRate, const QString &taxableYesNo)
{
    if (taxableYesNo != kYes)
        return false;
    // strictNumber gives no value for "" or text that is not a number, so a taxable customer with
    // "" or "0" is asked about, while one with ".08" is not.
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
    // The reminder is matched only together with its two line breaks, so comments "Call
    // first\r\n\r\nNotes" with reminder "Call first" come back unchanged, but comments that are
    // just "Call first" get the reminder put in front again.
    const QString front = reminder + u"\r\n\r\n"_s;
    if (comments.startsWith(front))
        return comments;
    return front + comments;
}

QString customerListPageCount(int entries)
{
    // Dividing by 10.0 keeps the fraction; integer division would give 2 for 23 entries instead of
    // 2.3.
    return formatGeneralNumber(entries / 10.0);
}

QString taxRateTotal(const QString &localTaxRate, const QString &stateTaxRate)
{
    return formatGeneralNumber(typedFigure(localTaxRate) + typedFigure(stateTaxRate));
}

QString postedTaxRateTotal(const QString &localTaxRate, const QString &stateTaxRate,
                           const QString &shownLocalTaxRate, const QString &shownStateTaxRate,
                           const QString &shownTotal)
{
    // The texts are compared as typed, so retyping ".065" as "0.065" counts as typed over and the
    // total is worked out again, in taxRateTotal's form.
    if (localTaxRate == shownLocalTaxRate && stateTaxRate == shownStateTaxRate)
        return shownTotal;
    return taxRateTotal(localTaxRate, stateTaxRate);
}

std::optional<TaxRateRefusal> taxRateRefusal(const QString &localTaxRate,
                                             const QString &stateTaxRate)
{
    const auto noFraction = [](const QString &what, double rate) {
        return u"The "_s + what + u" "_s + formatGeneralNumber(rate) +
               u" is not a fraction below 1.\r\n\r\nType a rate as a fraction of the amount: "
               "6.5% is .065."_s;
    };
    // The local rate is checked before the state rate, so when both are bad the focus goes to the
    // local box and only its refusal is given.
    const std::pair<TaxRateRefusal::Box, std::pair<QString, QString>> rates[] = {
        {TaxRateRefusal::LocalRate, {u"Local Tax Rate"_s, localTaxRate}},
        {TaxRateRefusal::StateRate, {u"State Tax Rate"_s, stateTaxRate}}};
    for (const auto &[box, rate] : rates) {
        const auto &[what, text] = rate;
        const QString why = typedFigureRefusal(text, what, FigureKind::Number, false);
        if (!why.isEmpty())
            return TaxRateRefusal{box, why};
        const double value = typedFigure(text);
        // A rate that passes the typed check but reads as 1 or more, such as "6.5", is refused,
        // and the refusal quotes the value read.
        if (value >= 1)
            return TaxRateRefusal{box, noFraction(what, value)};
    }
    // Checked only after both rates pass alone: .6 and .5 each pass, but their sum 1.1 is refused,
    // with the focus in the state box.
    const double total = typedFigure(localTaxRate) + typedFigure(stateTaxRate);
    if (total >= 1)
        return TaxRateRefusal{TaxRateRefusal::StateRate,
                              noFraction(u"Total Sales Tax Rate"_s, total)};
    return std::nullopt;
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
    // Every type other than estimate or order gets the invoice caption, and documentNumber is not
    // added to it.
    return u"Copy Tax Rate info to the Current Invoice #"_s;
}

QString otherCustomerShownText(const QString &openedForName, const QString &shownName)
{
    // An empty shown name reads as "no customer"; any other name is put between doubled
    // apostrophes.
    const QString shown = shownName.isEmpty() ? u"no customer"_s : u"''"_s + shownName + u"''"_s;
    return u"This tax rate window was opened for the customer ''"_s + openedForName +
           u"'', but the customer window now shows "_s + shown +
           u".\r\n\r\nNothing was changed.  Show ''"_s + openedForName +
           u"'' in the customer window again to apply the tax rate to it."_s;
}

} // namespace qm
