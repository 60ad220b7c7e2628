#pragma once

#include <QString>

#include <optional>

// The rules of the customer and tax-rate windows that need no database: what the customer
// save asks, what applying a customer does to the private comments, the tax-rate total and
// list row, and the customer list's page count.
namespace qm {

// Whether saving a customer asks the "Tax Information" question: the customer is taxable
// (exactly "Yes") but its total rate is empty, not a number, or not above 0.
bool customerTaxQuestionNeeded(const QString &totalTaxRate, const QString &taxableYesNo);

// The text of that question.
QString customerTaxQuestion(const QString &customerName, const QString &taxableYesNo);

// The document's private comments after a customer is applied: the customer's reminder in
// front, two line breaks, then the comments the document had. A customer without a reminder
// leaves them as they are, and a reminder already in front is not put there twice (applying
// one customer as bill-to and then as ship-to).
QString privateCommentsWithReminder(const QString &reminder, const QString &comments);

// The number of printed pages the customer list question gives: entries / 10 as a plain
// number (23 gives "2.3", 30 gives "3").
QString customerListPageCount(int entries);

// A tax rate's total: the two rates as typed (qm::typedFigure), added, as a plain number
// (".065" and ".015" give "0.08", two empty rates "0").
QString taxRateTotal(const QString &localTaxRate, const QString &stateTaxRate);

// The total a posting of the tax-rate window carries beside the local and state rates it
// posts. Only Save works the total box out; while the two rates are as the rate was shown, the
// box holds their total as stored (`shownTotal`) and goes as it is; once either was typed over,
// the total is theirs, in the form Save stores and shows it (taxRateTotal).
QString postedTaxRateTotal(const QString &localTaxRate, const QString &stateTaxRate,
                           const QString &shownLocalTaxRate, const QString &shownStateTaxRate,
                           const QString &shownTotal);

// A rate typed into the tax-rate window that cannot be stored: one that cannot be read as
// typed (qm::typedFigureRefusal), a negative one, or one of 1 (100 %) or more, which is no
// fraction ("6.5" for 6.5 %); the two together must stay below 1 too. The box to put the
// focus in (the state rate's for the total) and the refusal's text.
struct TaxRateRefusal
{
    enum Box { LocalRate, StateRate };
    Box box = LocalRate;
    QString text;
};
std::optional<TaxRateRefusal> taxRateRefusal(const QString &localTaxRate,
                                             const QString &stateTaxRate);

// One row of the tax-rate list: "Code: 0102   Tax Rate: 0.08", a tab, the location.
QString taxRateListText(const QString &code, const QString &total, const QString &location);

// The caption of the tax-rate window's copy button for a document of a type and number.
QString copyTaxButtonCaption(const QString &documentType, const QString &documentNumber);

// The tax-rate window's post when the customer window shows another customer than the one
// the window was opened for (OK, exclamation icon, title "Tax Rate Not Applied"). An empty
// `shownName` is no customer.
QString otherCustomerShownText(const QString &openedForName, const QString &shownName);

} // namespace qm
