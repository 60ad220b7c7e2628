#pragma once

#include <QString>

#include <optional>

// The item catalogue's rules, without windows: the two mark-up rules (the catalogue window's
// Update Item and the item editor apply different ones), the texts the windows ask with, and
// the running sums of one item's sales.
namespace qm {

// Update Item: "" and "0" mean no mark-up and keep the typed sell price; any other mark-up
// text prices the item at cost × mark-up ("0.0" too, which gives "0.00").
bool catalogueHasNoMarkUp(const QString &markUp);
QString catalogueSellPrice(const QString &cost, const QString &markUp, const QString &sellPrice);
// The mark-up as Update Item stores it: its number form ("1.50" is "1.5", "" is "0").
QString catalogueMarkUp(const QString &markUp);
// The warning Update Item shows when the typed sell price is not the text the mark-up gives.
QString sellRateCorrectionText(const QString &markUp, const QString &computed);

// The "Sell Rate Correction" an update says once it has stored the window's change of the cost,
// mark-up or sell price (`priceChangedHere`) together with another computer's change: when the
// mark-up the price was worked out from (`markUp`, as typed or stored) prices the item at other
// than the price the window's own boxes gave (`ownPrice`), the text with that mark-up and the
// price stored; "" otherwise. With one computer the two prices are one.
QString storedPriceCorrectionText(bool priceChangedHere, const QString &markUp,
                                  const QString &storedPrice, const QString &ownPrice);

// The item editor's sell price to store: with no mark-up ("" or "0", as Update Item reads
// it) the typed sell price, otherwise cost × mark-up.
QString editorSellPrice(const QString &cost, const QString &markUp, const QString &sellPrice);
// Whether the editor asks its below-cost question: the cost against the price it would store.
bool sellsBelowCost(const QString &cost, const QString &sellPrice);

// A cost, mark-up or sell price that cannot be stored as typed (qm::typedFigureRefusal: cut
// short by its leading number, or out of range), as both item windows store them: the box to
// put the focus in and the refusal's text and title. The typed sell price counts only with no
// mark-up; with one, cost × mark-up must be storable.
struct PriceRefusal
{
    enum Box { Cost, MarkUp, SellPrice };
    Box box = Cost;
    QString text;
    QString title;
};
std::optional<PriceRefusal> itemPriceRefusal(const QString &cost, const QString &markUp,
                                             const QString &sellPrice);

// The posting's confirmation, one line.
QString postingQuestion(const QString &quantity, const QString &partNumber,
                        const QString &description, const QString &invoiceNumber,
                        const QString &customerName);

// How many printed pages an item list of `records` cards makes, as the question shows it:
// the plain quotient (45 gives "2.25", 40 "2", none "0").
inline constexpr int kItemCardsPerPage = 20;
QString itemListPages(int records);

// The overall figures of one item's sales lines. A line value that is not a number (an empty
// one included) leaves out only the sums that need it.
struct ItemSalesTotals
{
    double sales = 0;
    double cost = 0;
    double grossProfit = 0;

    void addLine(const QString &lineTotal, const QString &quantity, const QString &unitCost);
    // The "percent" text of gross profit ÷ sales; empty when there are no sales to divide by.
    QString grossProfitPercent() const;
};

} // namespace qm
