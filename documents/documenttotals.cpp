#include "documents/documenttotals.h"

#include "shared/values.h"

namespace qm {

namespace {

// The line totals' percentage: the ratio rounded to two decimals first, so the figure is a
// whole number of percent ("26 %", "150 %").
QString wholePercent(double ratio)
{
    return formatGeneralNumber(readNumber(formatFixed(ratio)) * 100) + QLatin1StringView(" %");
}

// Adds an amount to a sum held as money text, as the totals labels hold theirs.
QString addToMoneyText(const QString &sum, double amount)
{
    return formatFixed(readNumber(sum) + amount);
}

} // namespace

QString subTotalOf(const QString &taxableItems, const QString &nonTaxableItems)
{
    return formatFixed(readNumber(nonTaxableItems) + readNumber(taxableItems));
}

LineTotals computeLineTotals(const QList<ItemLine> &lines)
{
    const QString zero = formatFixed(0);
    double costOfSales = 0;
    double lineSales = 0;
    QString taxableItems = zero;
    QString nonTaxableItems = zero;

    for (const ItemLine &line : lines) {
        if (line.quantity && line.partCost) {
            if (const std::optional<double> unitCost = strictNumber(*line.partCost))
                costOfSales += readNumber(*line.quantity) * *unitCost;
        }
        if (!line.totalSellPrice)
            continue;
        const double sellTotal = readNumber(*line.totalSellPrice);
        lineSales += sellTotal;
        if (!line.taxableYesNo)
            continue;
        if (*line.taxableYesNo == kTaxableLine)
            taxableItems = addToMoneyText(taxableItems, sellTotal);
        else
            nonTaxableItems = addToMoneyText(nonTaxableItems, sellTotal);
    }

    LineTotals totals;
    totals.costOfSales = formatFixed(costOfSales);
    totals.grossProfit = formatFixed(lineSales - costOfSales);
    totals.taxableItems = taxableItems;
    totals.nonTaxableItems = nonTaxableItems;
    totals.subTotal = subTotalOf(taxableItems, nonTaxableItems);

    // The sales are sums of money texts, so their sign is taken to the cent: lines that
    // cancel out must not leave a binary remainder that divides into a huge percentage.
    const double salesToTheCent = readNumber(formatFixed(lineSales));
    const double grossProfit = lineSales - costOfSales;
    if (salesToTheCent > 0)
        totals.gpPercent = wholePercent(grossProfit / lineSales);
    else if (salesToTheCent == 0)
        totals.gpPercent = kZeroPercent;
    else
        totals.gpPercent = negateFigure(wholePercent(grossProfit / lineSales));
    return totals;
}

QString sumPayments(const QList<std::optional<QString>> &amounts)
{
    QString sum = formatFixed(0);
    for (const std::optional<QString> &amount : amounts) {
        if (amount)
            sum = addToMoneyText(sum, readNumber(*amount));
    }
    return sum;
}

SaveTotals computeSaveTotals(const SaveInputs &inputs)
{
    SaveTotals totals;
    totals.totalParts = subTotalOf(inputs.taxableItems, inputs.nonTaxableItems);

    const bool taxable = isTaxable(inputs.taxableYesNo);
    if (taxable) {
        // The tax is rounded to the cent before it joins the total.
        totals.taxAmount =
            formatFixed(readNumber(inputs.taxableItems) * readNumber(inputs.totalTaxRate));
        totals.invoiceAmount =
            formatFixed(readNumber(totals.totalParts) + readNumber(totals.taxAmount));
    } else {
        totals.taxAmount = formatFixed(0);
        totals.invoiceAmount = formatFixed(readNumber(totals.totalParts));
    }

    totals.costOfSales = formatFixed(readNumber(inputs.costOfSales));
    totals.grossProfit = formatFixed(readNumber(inputs.grossProfit));

    // A positive total is measured against the sub total without tax, a negative one against
    // the total with tax; the negative one is shown negated, so its sign follows the profit.
    const double total = strictNumber(totals.invoiceAmount).value_or(0);
    const double grossProfit = readNumber(inputs.grossProfit);
    if (total > 0) {
        if (const std::optional<double> ratio = divide(grossProfit, readNumber(totals.totalParts)))
            totals.gpPercent = formatPercent(*ratio);
    } else if (total == 0) {
        totals.gpPercent = QString(kZeroPercent);
    } else if (const std::optional<double> ratio = divide(grossProfit, total)) {
        totals.gpPercent = negateFigure(formatPercent(*ratio));
    }

    totals.totalApplied = sumPayments(inputs.paymentAmounts);
    totals.balance =
        formatFixed(readNumber(totals.invoiceAmount) - readNumber(totals.totalApplied));

    // A rate that cannot be read stores no tax rather than keeping the amount of an earlier
    // rate, which the sales-tax report would otherwise go on reporting.
    const double taxableItems = readNumber(inputs.taxableItems);
    // Adding 0 turns a negative zero into a plain one.
    totals.localTaxAmount = strictNumber(inputs.localTaxRate).value_or(0) * taxableItems + 0.0;
    totals.stateTaxAmount = strictNumber(inputs.stateTaxRate).value_or(0) * taxableItems + 0.0;
    return totals;
}

} // namespace qm
