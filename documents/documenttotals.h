#pragma once

#include <QList>
#include <QString>

#include <optional>

// The arithmetic of a document: the sums of its item lines and the totals, tax and balance
// that a save stores. Plain functions over texts as the window and the tables hold them, so
// the window's event members only read controls, call these and write the results back.
namespace qm {

// One item line as the item-line table holds it; a column without a value is nullopt.
struct ItemLine
{
    std::optional<QString> quantity;       // PartsOnInvoiceQty
    std::optional<QString> partCost;       // PartsOnInvoicePartCost, the unit cost
    std::optional<QString> totalSellPrice; // PartsOnInvoiceTotalSellPrice, sell price × quantity
    std::optional<QString> taxableYesNo;   // PartsOnInvoiceTaxableYesNo, "T" or "N/T"
};

// What the item-line totals put into the window's totals labels.
struct LineTotals
{
    QString costOfSales;     // lblCostOfSales
    QString grossProfit;     // lblTotalGrossProfit
    QString gpPercent;       // lblGPPercent, a whole percent and " %": "26 %", "-40 %", "0 %"
    QString taxableItems;    // lblTaxableItems
    QString nonTaxableItems; // lblNonTaxableItems
    QString subTotal;        // lblTotalParts: as subTotalOf gives it
};

// The sub total of a document: its taxable and non-taxable items, as money text.
QString subTotalOf(const QString &taxableItems, const QString &nonTaxableItems);

// The gross-profit percentage of a document without lines (and of an emptied window).
inline constexpr QLatin1StringView kZeroPercent{"0 %"};

// Sums the item lines of one document, in the order given.
// - Only the flag "T" (exact, case counts) is taxable; "N/T", "t", "" and any other text count
//   as non-taxable; a line without a flag counts in neither group but still in the sales.
// - The two tax-group sums are rounded to the cent after every line, as the labels that hold
//   them do; cost of sales and line sales are summed unrounded.
// - A unit cost that is not wholly a number adds nothing to the cost of sales; a missing sell
//   total adds nothing to the sales nor to either group.
// - The percentage is the ratio rounded to two decimals, as whole percent. Credit documents
//   (sales below zero) show it negated, its sign following the gross profit's: never "--".
LineTotals computeLineTotals(const QList<ItemLine> &lines);

// The payments of a document as money text: each amount read as a number and the sum kept as
// money text after every addition. A payment without an amount adds nothing; refunds subtract.
QString sumPayments(const QList<std::optional<QString>> &amounts);

// What a save reads from the window, as the window shows it.
struct SaveInputs
{
    QString taxableItems;    // lblTaxableItems
    QString nonTaxableItems; // lblNonTaxableItems
    QString costOfSales;     // lblCostOfSales
    QString grossProfit;     // lblTotalGrossProfit
    QString taxableYesNo;    // txtCustomerDefaultTaxableYesNo: tax is charged only for "Yes"
    QString totalTaxRate;    // txtTotalTaxRate
    QString localTaxRate;    // txtLocalTaxRate
    QString stateTaxRate;    // txtStateTaxRate
    QList<std::optional<QString>> paymentAmounts; // PaymentAmount of the document's payments
};

// What a save stores and shows. The money texts go both into their labels and into their
// columns (lblTotalParts/InvoiceTotalParts, lblTaxAmount/InvoiceTaxAmount,
// lblInvoiceAmount/InvoiceTotal, lblBalanceDue/InvoiceBalance).
struct SaveTotals
{
    QString totalParts;    // sub total: taxable + non-taxable items
    QString taxAmount;     // taxable items × total rate, rounded; "0.00" when not taxable
    QString invoiceAmount; // sub total + the rounded tax (just the sub total when not taxable)
    QString costOfSales;   // InvoiceCostOfSales, the label as money text
    QString grossProfit;   // InvoiceGrossProfit, the label as money text
    // InvoiceGPPercent: "25.00%" by the sub total for a positive total, "0 %" for a zero total,
    // the negated ratio to the total for a negative one. Empty (keep the stored text) only for
    // a positive total on a zero sub total, where no percentage can be formed.
    std::optional<QString> gpPercent;
    QString totalApplied; // the payments sum (the load shows it in lblTotalApplied)
    QString balance;      // total − payments; "0.00" exactly when paid to the cent
    // InvoiceLocalTaxAmount and InvoiceStateTaxAmount: rate × taxable items, unrounded, whether
    // or not the document is taxable. A rate that is empty or not wholly a number gives 0.
    double localTaxAmount = 0;
    double stateTaxAmount = 0;
};

SaveTotals computeSaveTotals(const SaveInputs &inputs);

} // namespace qm
