/*
 * Checks the two totals calculations for documents by feeding them text inputs and comparing the
 * exact text they return. lineTotals passes item lines (quantity, cost, sell total and tax flag)
 * to computeLineTotals and compares the group sums, cost, gross profit and percent. saveTotals
 * fills a SaveInputs from column values and payment amounts, then compares each field of the
 * SaveTotals that computeSaveTotals returns. Each test slot reads the rows its _data partner adds,
 * column by column in declaration order, so every row must give one value per column in that
 * order.
 */
#include "documents/documenttotals.h"

#include <QTest>

using qm::ItemLine;

// Registers QList<ItemLine> as a metatype so that QTest::addColumn and QFETCH can carry a whole
// list of lines in a single cell of the data table.
Q_DECLARE_METATYPE(QList<ItemLine>)

namespace {

// A column without a value is written nullptr.
std::optional<QString> column(const char *text)
{
    // A null pointer gives std::nullopt, but an empty string gives a value that is present and
    // empty. The rows depend on this: a flag of "" counts as non-taxable, while a missing flag
    // counts in neither group.
    return text ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt;
}

ItemLine line(const char *quantity, const char *cost, const char *sellTotal, const char *flag)
{
    // Aggregate initialisation fills ItemLine's members in declaration order, so the four columns
    // must follow the order the parameter names give: quantity, cost, sell total, flag.
    return {column(quantity), column(cost), column(sellTotal), column(flag)};
}

// Payment amounts in a table cell: "(null)" stands for an amount without a value.
QList<std::optional<QString>> payments(const QStringList &amounts)
{
    QList<std::optional<QString>> list;
    // Any other text, including an empty string, stays a present amount. The refund row passes
    // both "(null)" and "" and expects neither to add to the applied total.
    for (const QString &amount : amounts)
        list << (amount == u"(null)" ? std::nullopt : std::optional<QString>(amount));
    return list;
}

// Stands for a gpPercent that has no value. saveTotals turns an empty optional into this text with
// value_or, so a row can expect the stored percent to be kept.
const QString kKeepsStored = QStringLiteral("(stored)");

} // namespace

// QTest runs each private slot once for every row its matching _data slot adds.
class DocumentTotalsTest : public QObject
{
    Q_OBJECT
private slots:
    void lineTotals_data()
    {
        // These columns fix the order each newRow must stream its values in: the lines first, then
        // the five expected texts.
        QTest::addColumn<QList<ItemLine>>("lines");
        QTest::addColumn<QString>("taxableItems");
        QTest::addColumn<QString>("nonTaxableItems");
        QTest::addColumn<QString>("costOfSales");
        QTest::addColumn<QString>("grossProfit");
        QTest::addColumn<QString>("gpPercent");

        // With no lines every sum reads 0.00 and the percent reads "0 %", with a space before the
        // sign; the save totals below use "36.00%" with no space.
        QTest::newRow("no lines") << QList<ItemLine>{} << "0.00"
                                  << "0.00"
                                  << "0.00"
                                  << "0.00"
                                  << "0 %";
        // Only the exact "T" line is taxable: 10.00. N/T, t and empty are non-taxable: 5.00 + 2.00
        // + 1.00 = 8.00. Cost counts every line: 4.00 + 2.00 + 1.00 + 0.50 + 1.00 = 8.50. Gross
        // profit uses all 22.00 of sales, including the unflagged 4.00, so 22.00 - 8.50 = 13.50,
        // and 13.50 / 22.00 = 61.4 %, shown as 61 %.
        QTest::newRow("only T is taxable; t, N/T and empty are not; no flag is neither")
            << QList<ItemLine>{line("1", "4.00", "10.00", "T"), line("1", "2.00", "5.00", "N/T"),
                               line("1", "1.00", "2.00", "t"), line("1", "0.50", "1.00", ""),
                               line("1", "1.00", "4.00", nullptr)}
            << "10.00"
            << "8.00"
            << "8.50"
            << "13.50"
            << "61 %";
        // 3 × 0.333 = 0.999 is shown as 1.00. The profit 1.50 - 0.999 = 0.501 reads 0.50, and
        // 0.501 / 1.50 = 33.4 % reads 33 %.
        QTest::newRow("cost unrounded inside, shown to the cent")
            << QList<ItemLine>{line("3", "0.333", "1.50", "T")} << "1.50"
            << "0.00"
            << "1.00"
            << "0.50"
            << "33 %";
        // Cost is 2 × 74.33 = 148.66, profit is 200.00 - 148.66 = 51.34, and 51.34 / 200.00 =
        // 25.67 %, rounded to 26 %.
        QTest::newRow("ratio rounded to whole percent")
            << QList<ItemLine>{line("2", "74.33", "200.00", "T")} << "200.00"
            << "0.00"
            << "148.66"
            << "51.34"
            << "26 %";
        // A negative cost lifts profit above sales: 100.00 - (-50.00) = 150.00, which is 150 % of
        // the 100.00 sold.
        QTest::newRow("percent above a hundred")
            << QList<ItemLine>{line("1", "-50.00", "100.00", "N/T")} << "0.00"
            << "100.00"
            << "-50.00"
            << "150.00"
            << "150 %";
        // Quantity -1 makes the cost -30.00, so profit is -50.00 - (-30.00) = -20.00. The expected
        // -40 % is the profit over the size of the sales, 20.00 / 50.00, with the profit's sign,
        // not the positive quotient of two negatives.
        QTest::newRow("credit document with a loss shows a negative percent")
            << QList<ItemLine>{line("-1", "30.00", "-50.00", "T")} << "-50.00"
            << "0.00"
            << "-30.00"
            << "-20.00"
            << "-40 %";
        // Profit is -50.00 - (-70.00) = 20.00. Dividing by -50.00 would give -40 %, but the row
        // expects 40 %, so the percent takes its sign from the profit alone.
        QTest::newRow("credit document with a profit never shows two minus signs")
            << QList<ItemLine>{line("-1", "70.00", "-50.00", "T")} << "-50.00"
            << "0.00"
            << "-70.00"
            << "20.00"
            << "40 %";
        // Each 0.005 sale adds 0.01 to the taxable sum, giving 0.03. Gross profit comes from the
        // raw 0.015 and reads 0.02. With zero cost the percent is 100 %.
        QTest::newRow("group sums rounded at every line")
            << QList<ItemLine>{line("1", "0", "0.005", "T"), line("1", "0", "0.005", "T"),
                               line("1", "0", "0.005", "T")}
            << "0.03"
            << "0.00"
            << "0.00"
            << "0.02"
            << "100 %";
        // Cost text that is empty, not a number, a number followed by words, or missing adds
        // nothing to cost. All four 10.00 sales still count, so profit equals the 40.00 sold.
        QTest::newRow("unit cost not a number adds no cost, the sale still counts")
            << QList<ItemLine>{line("1", "", "10.00", "T"), line("1", "abc", "10.00", "T"),
                               line("1", "5 each", "10.00", "T"), line("1", nullptr, "10.00", "T")}
            << "40.00"
            << "0.00"
            << "0.00"
            << "40.00"
            << "100 %";
        // Unlike cost, the quantity "2 pcs" is read as 2: cost is 2 × 3.00 = 6.00, profit is 10.00
        // - 6.00 = 4.00, and the percent is 40 %.
        QTest::newRow("quantity read as its leading number")
            << QList<ItemLine>{line("2 pcs", "3.00", "10.00", "N/T")} << "0.00"
            << "10.00"
            << "6.00"
            << "4.00"
            << "40 %";
        // The first line has a cost of 3.00 and no sale. Sales total 4.00 and cost is 3.00 + 1.00
        // = 4.00, so profit and percent are zero.
        QTest::newRow("missing sell total counts in no sum but its cost does")
            << QList<ItemLine>{line("1", "3.00", nullptr, "T"), line("1", "1.00", "4.00", "T")}
            << "4.00"
            << "0.00"
            << "4.00"
            << "0.00"
            << "0 %";
        // Sales add up to 0.10 + 0.20 - 0.30 = 0, so no ratio is taken and the percent reads 0 %.
        // Profit is 0 - 0.05 = -0.05, and each group keeps its own sign, 0.30 and -0.30.
        QTest::newRow("lines that cancel out give no percent and no -0.00")
            << QList<ItemLine>{line("1", "0.05", "0.10", "T"), line("1", "0", "0.20", "T"),
                               line("1", "0", "-0.30", "N/T")}
            << "0.30"
            << "-0.30"
            << "0.05"
            << "-0.05"
            << "0 %";
        // A profit of 10.00 - 10.001 = -0.001 must read 0.00 with no minus sign, and the percent
        // must read 0 %.
        QTest::newRow("loss of a fraction of a cent reads 0.00")
            << QList<ItemLine>{line("1", "10.001", "10.00", "T")} << "10.00"
            << "0.00"
            << "10.00"
            << "0.00"
            << "0 %";
    }
    void lineTotals()
    {
        QFETCH(QList<ItemLine>, lines);
        // computeLineTotals is called once per row, and each expected column is compared as exact
        // text, so any change in rounding or format breaks a row here.
        const qm::LineTotals totals = qm::computeLineTotals(lines);
        QTEST(totals.taxableItems, "taxableItems");
        QTEST(totals.nonTaxableItems, "nonTaxableItems");
        QTEST(totals.costOfSales, "costOfSales");
        QTEST(totals.grossProfit, "grossProfit");
        QTEST(totals.gpPercent, "gpPercent");
    }

    // The percent rows expect these rules. A zero invoice gives "0 %". A positive invoice divides
    // profit by the parts total, and the percent has no value when that total is zero. A negative
    // invoice divides profit by the invoice's size, so the sign follows the profit. The two tax
    // amounts are doubles compared with a tolerance.
    void saveTotals_data()
    {
        QTest::addColumn<QString>("taxableItems");
        QTest::addColumn<QString>("nonTaxableItems");
        QTest::addColumn<QString>("costOfSales");
        QTest::addColumn<QString>("grossProfit");
        QTest::addColumn<QString>("taxable");
        QTest::addColumn<QString>("totalRate");
        QTest::addColumn<QString>("localRate");
        QTest::addColumn<QString>("stateRate");
        QTest::addColumn<QStringList>("paymentAmounts");
        QTest::addColumn<QString>("totalParts");
        QTest::addColumn<QString>("taxAmount");
        QTest::addColumn<QString>("invoiceAmount");
        QTest::addColumn<QString>("storedCost");
        QTest::addColumn<QString>("storedGrossProfit");
        QTest::addColumn<QString>("gpPercent");
        QTest::addColumn<QString>("totalApplied");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<double>("localTaxAmount");
        QTest::addColumn<double>("stateTaxAmount");

        // Tax is 100.00 × .065 = 6.50, on the taxable part only. Parts total 100.00 + 25.00 =
        // 125.00, and the invoice is 125.00 + 6.50 = 131.50, all still owed. The percent is 45.00
        // / 125.00 = 36.00%, measured on the parts. Local is 100.00 × .02 = 2.0 and state is
        // 100.00 × .045 = 4.5.
        QTest::newRow("taxable") << "100.00"
                                 << "25.00"
                                 << "80.00"
                                 << "45.00"
                                 << "Yes"
                                 << ".065"
                                 << ".02"
                                 << ".045" << QStringList{} << "125.00"
                                 << "6.50"
                                 << "131.50"
                                 << "80.00"
                                 << "45.00"
                                 << "36.00%"
                                 << "0.00"
                                 << "131.50" << 2.0 << 4.5;
        // With "No", tax drops to 0.00 and the invoice to 125.00, but the local and state amounts
        // stay 2.0 and 4.5.
        QTest::newRow("not taxable still stores the local and state amounts")
            << "100.00"
            << "25.00"
            << "80.00"
            << "45.00"
            << "No"
            << ".065"
            << ".02"
            << ".045" << QStringList{} << "125.00"
            << "0.00"
            << "125.00"
            << "80.00"
            << "45.00"
            << "36.00%"
            << "0.00"
            << "125.00" << 2.0 << 4.5;
        // Lower-case "yes" does not match "Yes", so no tax is charged. A cost of "0" comes back as
        // 0.00, a zero profit gives 0.00%, and empty local and state rates give 0.
        QTest::newRow("taxable flag compared exactly") << "100.00"
                                                       << "0.00"
                                                       << "0"
                                                       << "0"
                                                       << "yes"
                                                       << ".065"
                                                       << ""
                                                       << "" << QStringList{} << "100.00"
                                                       << "0.00"
                                                       << "100.00"
                                                       << "0.00"
                                                       << "0.00"
                                                       << "0.00%"
                                                       << "0.00"
                                                       << "100.00" << 0.0 << 0.0;
        // 10.05 × .065 = 0.65325 joins the invoice as 0.65, so the invoice is 10.05 + 0.65 =
        // 10.70. The local amount keeps the unrounded 0.65325. The percent is 5.05 / 10.05 =
        // 50.25%.
        QTest::newRow("tax rounded before it joins the total") << "10.05"
                                                               << "0.00"
                                                               << "5.00"
                                                               << "5.05"
                                                               << "Yes"
                                                               << ".065"
                                                               << ".065"
                                                               << "" << QStringList{} << "10.05"
                                                               << "0.65"
                                                               << "10.70"
                                                               << "5.00"
                                                               << "5.05"
                                                               << "50.25%"
                                                               << "0.00"
                                                               << "10.70" << 0.65325 << 0.0;
        // 10.00 × .0625 = 0.625 rounds up to 0.63, so the invoice is 10.63.
        QTest::newRow("half cent of tax rounds up") << "10.00"
                                                    << "0.00"
                                                    << "0"
                                                    << "10.00"
                                                    << "Yes"
                                                    << ".0625"
                                                    << ""
                                                    << "" << QStringList{} << "10.00"
                                                    << "0.63"
                                                    << "10.63"
                                                    << "0.00"
                                                    << "10.00"
                                                    << "100.00%"
                                                    << "0.00"
                                                    << "10.63" << 0.0 << 0.0;
        // 1.15 × .1 = 0.115 must round to 0.12, as the decimal figures read, even when the binary
        // product lands just under the half cent.
        QTest::newRow("half cent as written, though binary falls short")
            << "1.15"
            << "0.00"
            << "0"
            << "1.15"
            << "Yes"
            << ".1"
            << ""
            << "" << QStringList{} << "1.15"
            << "0.12"
            << "1.27"
            << "0.00"
            << "1.15"
            << "100.00%"
            << "0.00"
            << "1.27" << 0.0 << 0.0;
        // -10.00 × .0625 = -0.625 rounds away from zero to -0.63, so the invoice is -10.63.
        // Because the invoice is negative, the percent is -10.00 / 10.63 = -94.07%.
        QTest::newRow("half cent of a credit rounds away from zero")
            << "-10.00"
            << "0.00"
            << "0"
            << "-10.00"
            << "Yes"
            << ".0625"
            << ""
            << "" << QStringList{} << "-10.00"
            << "-0.63"
            << "-10.63"
            << "0.00"
            << "-10.00"
            << "-94.07%"
            << "0.00"
            << "-10.63" << 0.0 << 0.0;
        // Payments of 100.00 + 31.50 = 131.50 match the invoice exactly, leaving a balance of
        // 0.00.
        QTest::newRow("paid to the cent") << "100.00"
                                          << "25.00"
                                          << "80.00"
                                          << "45.00"
                                          << "Yes"
                                          << ".065"
                                          << ".02"
                                          << ".045" << QStringList{"100.00", "31.50"} << "125.00"
                                          << "6.50"
                                          << "131.50"
                                          << "80.00"
                                          << "45.00"
                                          << "36.00%"
                                          << "131.50"
                                          << "0.00" << 2.0 << 4.5;
        // Three payments of 0.10 must total 0.30 and leave exactly 0.00, not a leftover fraction
        // of a cent.
        QTest::newRow("paid in cents that add up in binary error")
            << "0.00"
            << "0.30"
            << "0"
            << "0.30"
            << "No"
            << ""
            << ""
            << "" << QStringList{"0.10", "0.10", "0.10"} << "0.30"
            << "0.00"
            << "0.30"
            << "0.00"
            << "0.30"
            << "100.00%"
            << "0.30"
            << "0.00" << 0.0 << 0.0;
        // Payments of 140.00 exceed the 131.50 invoice, so the balance is 131.50 - 140.00 = -8.50.
        QTest::newRow("overpaid balance is negative")
            << "100.00"
            << "25.00"
            << "80.00"
            << "45.00"
            << "Yes"
            << ".065"
            << ".02"
            << ".045" << QStringList{"100.00", "40.00"} << "125.00"
            << "6.50"
            << "131.50"
            << "80.00"
            << "45.00"
            << "36.00%"
            << "140.00"
            << "-8.50" << 2.0 << 4.5;
        // 60.00 - 10.00 = 50.00 is applied. The "(null)" amount and the empty amount add nothing,
        // so the 50.00 invoice is settled.
        QTest::newRow("refund and payment without amount")
            << "0.00"
            << "50.00"
            << "0"
            << "50.00"
            << "No"
            << ""
            << ""
            << "" << QStringList{"60.00", "-10.00", "(null)", ""} << "50.00"
            << "0.00"
            << "50.00"
            << "0.00"
            << "50.00"
            << "100.00%"
            << "50.00"
            << "0.00" << 0.0 << 0.0;
        // Parts are -0.10 + 0.10 = 0.00. Tax of -0.10 × .02 = -0.002 reads 0.00, while the local
        // amount keeps -0.002. The zero invoice gives the spaced "0 %".
        QTest::newRow("credit whose tax rounds to zero reads 0.00, never -0.00")
            << "-0.10"
            << "0.10"
            << "0"
            << "0"
            << "Yes"
            << ".02"
            << ".02"
            << "" << QStringList{} << "0.00"
            << "0.00"
            << "0.00"
            << "0.00"
            << "0.00"
            << "0 %"
            << "0.00"
            << "0.00" << -0.002 << 0.0;
        // A -50.00 invoice paid by a -50.00 payment gives applied -50.00 and balance 0.00. The
        // percent is -20.00 over 50.00 = -40.00%.
        QTest::newRow("credit memo refunded in full has no balance")
            << "0.00"
            << "-50.00"
            << "-30.00"
            << "-20.00"
            << "No"
            << ""
            << ""
            << "" << QStringList{"-50.00"} << "-50.00"
            << "0.00"
            << "-50.00"
            << "-30.00"
            << "-20.00"
            << "-40.00%"
            << "-50.00"
            << "0.00" << 0.0 << 0.0;
        // A zero invoice gives the spaced "0 %", not "0.00%".
        QTest::newRow("zero total") << "0.00"
                                    << "0.00"
                                    << "0.00"
                                    << "0.00"
                                    << "Yes"
                                    << ".065"
                                    << ".02"
                                    << ".045" << QStringList{} << "0.00"
                                    << "0.00"
                                    << "0.00"
                                    << "0.00"
                                    << "0.00"
                                    << "0 %"
                                    << "0.00"
                                    << "0.00" << 0.0 << 0.0;
        // For a positive invoice the percent is 20.00 / 80.00 = 25.00%, measured on the parts.
        QTest::newRow("positive total measured against the sub total")
            << "0.00"
            << "80.00"
            << "60.00"
            << "20.00"
            << "Yes"
            << ".065"
            << ""
            << "" << QStringList{} << "80.00"
            << "0.00"
            << "80.00"
            << "60.00"
            << "20.00"
            << "25.00%"
            << "0.00"
            << "80.00" << 0.0 << 0.0;
        // The invoice is -100.00 + -6.50 tax = -106.50. The percent is profit over the invoice's
        // size: -20.00 / 106.50 = -18.78%.
        QTest::newRow("negative total with a loss: one minus sign")
            << "-100.00"
            << "0.00"
            << "-80.00"
            << "-20.00"
            << "Yes"
            << ".065"
            << ""
            << "" << QStringList{} << "-100.00"
            << "-6.50"
            << "-106.50"
            << "-80.00"
            << "-20.00"
            << "-18.78%"
            << "0.00"
            << "-106.50" << 0.0 << 0.0;
        // The same negative invoice with a 20.00 profit gives 20.00 / 106.50 = 18.78%, positive.
        QTest::newRow("negative total with a profit: never two minus signs")
            << "-100.00"
            << "0.00"
            << "-120.00"
            << "20.00"
            << "Yes"
            << ".065"
            << ""
            << "" << QStringList{} << "-100.00"
            << "-6.50"
            << "-106.50"
            << "-120.00"
            << "20.00"
            << "18.78%"
            << "0.00"
            << "-106.50" << 0.0 << 0.0;
        // Zero profit on a negative invoice reads 0.00% with no minus sign.
        QTest::newRow("negative total without profit shows no minus")
            << "0.00"
            << "-50.00"
            << "-50.00"
            << "0.00"
            << "No"
            << ""
            << ""
            << "" << QStringList{} << "-50.00"
            << "0.00"
            << "-50.00"
            << "-50.00"
            << "0.00"
            << "0.00%"
            << "0.00"
            << "-50.00" << 0.0 << 0.0;
        // Parts are 100.00 - 100.00 = 0.00, but the 6.50 tax makes the invoice positive. With no
        // sub total to divide by, gpPercent has no value.
        QTest::newRow("positive total on a zero sub total keeps the stored percent")
            << "100.00"
            << "-100.00"
            << "0"
            << "0"
            << "Yes"
            << ".065"
            << ""
            << "" << QStringList{} << "0.00"
            << "6.50"
            << "6.50"
            << "0.00"
            << "0.00" << kKeepsStored << "0.00"
            << "6.50" << 0.0 << 0.0;
        // An empty total rate means no tax even on a "Yes" document. An empty local rate and a
        // state rate of "abc" store 0.
        QTest::newRow("empty or unreadable rates store no tax amount")
            << "100.00"
            << "0.00"
            << "0"
            << "100.00"
            << "Yes"
            << ""
            << ""
            << "abc" << QStringList{} << "100.00"
            << "0.00"
            << "100.00"
            << "0.00"
            << "100.00"
            << "100.00%"
            << "0.00"
            << "100.00" << 0.0 << 0.0;
        // The total rate ".06 x" still taxes 100.00 × .06 = 6.00. The local rate ".02%" gives 0,
        // and the state rate " .04 " with spaces gives 4.0. The three rates are not read the same
        // way.
        QTest::newRow("a rate with trailing text stores no tax amount")
            << "100.00"
            << "0.00"
            << "0"
            << "0"
            << "Yes"
            << ".06 x"
            << ".02%"
            << " .04 " << QStringList{} << "100.00"
            << "6.00"
            << "106.00"
            << "0.00"
            << "0.00"
            << "0.00%"
            << "0.00"
            << "106.00" << 0.0 << 4.0;
        // The inputs "10", "", "7.5" and "2.5 " come back as money text: 10.00 parts, 7.50 cost
        // and 2.50 profit, with 2.50 / 10.00 = 25.00%.
        QTest::newRow("labels rewritten as money text") << "10"
                                                        << ""
                                                        << "7.5"
                                                        << "2.5 "
                                                        << "No"
                                                        << ""
                                                        << ""
                                                        << "" << QStringList{} << "10.00"
                                                        << "0.00"
                                                        << "10.00"
                                                        << "7.50"
                                                        << "2.50"
                                                        << "25.00%"
                                                        << "0.00"
                                                        << "10.00" << 0.0 << 0.0;
    }
    void saveTotals()
    {
        // Each fetched column is copied into the SaveInputs member of the same meaning, and
        // payments() turns the list of texts into optional amounts.
        qm::SaveInputs inputs;
        QFETCH(QString, taxableItems);
        QFETCH(QString, nonTaxableItems);
        QFETCH(QString, costOfSales);
        QFETCH(QString, grossProfit);
        QFETCH(QString, taxable);
        QFETCH(QString, totalRate);
        QFETCH(QString, localRate);
        QFETCH(QString, stateRate);
        QFETCH(QStringList, paymentAmounts);
        inputs.taxableItems = taxableItems;
        inputs.nonTaxableItems = nonTaxableItems;
        inputs.costOfSales = costOfSales;
        inputs.grossProfit = grossProfit;
        inputs.taxableYesNo = taxable;
        inputs.totalTaxRate = totalRate;
        inputs.localTaxRate = localRate;
        inputs.stateTaxRate = stateRate;
        inputs.paymentAmounts = payments(paymentAmounts);

        // A single call gives every stored figure compared below.
        const qm::SaveTotals totals = qm::computeSaveTotals(inputs);
        QTEST(totals.totalParts, "totalParts");
        QTEST(totals.taxAmount, "taxAmount");
        QTEST(totals.invoiceAmount, "invoiceAmount");
        QTEST(totals.costOfSales, "storedCost");
        QTEST(totals.grossProfit, "storedGrossProfit");
        // value_or replaces an empty percent with kKeepsStored so it can be compared as text.
        QTEST(totals.gpPercent.value_or(kKeepsStored), "gpPercent");
        QTEST(totals.totalApplied, "totalApplied");
        QTEST(totals.balance, "balance");
        QFETCH(double, localTaxAmount);
        QFETCH(double, stateTaxAmount);
        // qFuzzyCompare compares relatively and fails when either value is 0, so both sides are
        // shifted by 1; the zero rows depend on this.
        QVERIFY(qFuzzyCompare(1 + totals.localTaxAmount, 1 + localTaxAmount));
        QVERIFY(qFuzzyCompare(1 + totals.stateTaxAmount, 1 + stateTaxAmount));
        // In every row, no money field may begin with -0.00; the offending text is printed with
        // the failure.
        for (const QString &money : {totals.totalParts, totals.taxAmount, totals.invoiceAmount,
                                     totals.costOfSales, totals.grossProfit, totals.balance})
            QVERIFY2(!money.startsWith(u"-0.00"), qPrintable(money));
        // An empty percent becomes an empty string, which passes; a present percent must never
        // show two minus signs.
        QVERIFY(!totals.gpPercent.value_or(QString()).startsWith(u"--"));
    }
};

// QTEST_MAIN creates the application object and runs every private slot. The .moc include supplies
// the meta-object code for the Q_OBJECT class defined in this .cpp.
QTEST_MAIN(DocumentTotalsTest)
#include "tst_documenttotals.moc"
