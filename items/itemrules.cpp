/*
 * Keeps the item catalogue's pricing and wording rules as plain functions over the texts the
 * windows show, with no database or window access. Both sell-price rules read "no mark-up" through
 * catalogueHasNoMarkUp and otherwise multiply cost by mark-up. itemPriceRefusal checks the same
 * fields in the order a save needs them, and storedPriceCorrectionText reuses the sell-rate
 * warning. ItemSalesTotals gathers one item's sales line by line, and each sum skips lines whose
 * figures it needs are not numbers.
 */
#include "items/itemrules.h"

#include "shared/values.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace qm {

bool catalogueHasNoMarkUp(const QString &markUp)
{
    // Exact text only: "0.0" or " 0" count as a mark-up and switch pricing to cost × mark-up.
    return markUp.isEmpty() || markUp == u"0"_s;
}

QString catalogueSellPrice(const QString &cost, const QString &markUp, const QString &sellPrice)
{
    if (catalogueHasNoMarkUp(markUp))
        return toMoneyText(sellPrice);
    // A cost of "10" with a mark-up of "1.5" gives 15, returned as fixed text such as "15.00".
    return formatFixed(typedFigure(cost) * typedFigure(markUp));
}

QString catalogueMarkUp(const QString &markUp)
{
    return toNumberForm(markUp);
}

QString sellRateCorrectionText(const QString &markUp, const QString &computed)
{
    return u"Because you are using a mark-up rate of "_s + markUp +
           u" the Sell Rate you specified is not accurate.  The Sell Rate has been "
           "re-calculated and will be saved as $"_s +
           computed +
           u"\r\n\r\nIf you want to override this Sell Rate, you will need to change your "
           "mark-up rate to 0 or nil (no characters), then re-enter your desired Sell Rate and "
           "try updating the item again."_s;
}

QString storedPriceCorrectionText(bool priceChangedHere, const QString &markUp,
                                  const QString &storedPrice, const QString &ownPrice)
{
    // Any one of these means no warning: the price was not changed here, there is no mark-up, or
    // the two prices agree.
    if (!priceChangedHere || catalogueHasNoMarkUp(markUp) || storedPrice == ownPrice)
        return QString();
    return sellRateCorrectionText(markUp, storedPrice);
}

QString editorSellPrice(const QString &cost, const QString &markUp, const QString &sellPrice)
{
    // "0" is what Update Item stores for no mark-up: as a multiplier it would price the item
    // at nothing the next time the editor saved it.
    if (catalogueHasNoMarkUp(markUp))
        return toMoneyText(sellPrice);
    return formatFixed(typedFigure(cost) * typedFigure(markUp));
}

bool sellsBelowCost(const QString &cost, const QString &sellPrice)
{
    // Strictly greater, so a price equal to cost does not count as below it.
    return typedFigure(cost) > typedFigure(sellPrice);
}

std::optional<PriceRefusal> itemPriceRefusal(const QString &cost, const QString &markUp,
                                             const QString &sellPrice)
{
    // The first refusal wins, so a bad cost hides any problem with the mark-up or sell price.
    if (const QString why = typedFigureRefusal(cost, u"Cost"_s, FigureKind::Money); !why.isEmpty())
        return PriceRefusal{PriceRefusal::Cost, why, u"Invalid Cost"_s};
    // With no mark-up only the typed sell price is checked; with one, the typed price is never
    // looked at.
    if (catalogueHasNoMarkUp(markUp)) {
        if (const QString why = typedFigureRefusal(sellPrice, u"Sell Rate"_s, FigureKind::Money);
            !why.isEmpty())
            return PriceRefusal{PriceRefusal::SellPrice, why, u"Invalid Sell Rate"_s};
        return std::nullopt;
    }
    if (const QString why = typedFigureRefusal(markUp, u"Mark-Up Rate"_s, FigureKind::Number);
        !why.isEmpty())
        return PriceRefusal{PriceRefusal::MarkUp, why, u"Invalid Mark-Up Rate"_s};
    // Both figures are valid here, but their product can still be more than a money value may
    // hold.
    if (!moneyInRange(typedFigure(cost) * typedFigure(markUp)))
        return PriceRefusal{PriceRefusal::MarkUp,
                            moneyTooLargeText(u"Sell Rate (Cost times Mark-Up Rate)"_s),
                            u"Invalid Mark-Up Rate"_s};
    return std::nullopt;
}

QString postingQuestion(const QString &quantity, const QString &partNumber,
                        const QString &description, const QString &invoiceNumber,
                        const QString &customerName)
{
    return u"Are you sure you want to post "_s + quantity + u" Each "_s + partNumber + u" "_s +
           description + u" to Work Order # "_s + invoiceNumber + u" "_s + customerName + u"?"_s;
}

QString itemListPages(int records)
{
    // A plain quotient, not a rounded-up count: 45 records give 2.25.
    return formatGeneralNumber(double(records) / kItemCardsPerPage);
}

namespace {

// A stored figure as the sums read it: the whole text must be a number. An empty value (a
// line without a cost, say) is no number either, so it is left out rather than counted as 0,
// which would book the whole line total as profit.
std::optional<double> figure(const QString &text)
{
    // Blank or whitespace-only text is no figure at all, rather than a zero.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return strictNumber(text);
}

} // namespace

void ItemSalesTotals::addLine(const QString &lineTotal, const QString &quantity,
                              const QString &unitCost)
{
    const std::optional<double> total = figure(lineTotal);
    const std::optional<double> qty = figure(quantity);
    const std::optional<double> each = figure(unitCost);
    // For example, a total of "30", a quantity of "2" and a unit cost of "" add 30 to sales but
    // nothing to cost or gross profit.
    if (total)
        sales += *total;
    if (qty && each)
        cost += *qty * *each;
    if (total && qty && each)
        grossProfit += *total - *qty * *each;
}

QString ItemSalesTotals::grossProfitPercent() const
{
    // When divide gives no result (no sales to divide by), the text is empty instead of a percent.
    const std::optional<double> share = divide(grossProfit, sales);
    return share ? formatPercent(*share) : QString();
}

} // namespace qm
