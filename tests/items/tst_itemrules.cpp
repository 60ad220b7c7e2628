// The catalogue's rules without windows: the two mark-up rules, the posting question, the
// page count of the item list and the sums of one item's sales.
#include "items/itemrules.h"

#include <QTest>

// Runs the item rules as plain functions with no windows, so the test needs no application object
// (QTEST_APPLESS_MAIN below). Each `_data` slot feeds rows to the slot of the same name.
class tst_itemrules : public QObject
{
    Q_OBJECT

private slots:
    // The catalogue rule keeps the typed sell price only for the exact texts "" and "0". Any other
    // mark-up text is a multiplier of the cost, read as 0 when it is not a number. The stored
    // mark-up is normalised: "1.50" is stored as "1.5", and "", "0.0" and "abc" are all stored as
    // "0".
    void catalogueMarkUpRule_data()
    {
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("markUp");
        QTest::addColumn<QString>("sell");
        QTest::addColumn<QString>("storedSell");
        QTest::addColumn<QString>("storedMarkUp");
        QTest::newRow("empty mark-up keeps the typed price") << "10"
                                                             << ""
                                                             << "12"
                                                             << "12.00"
                                                             << "0";
        QTest::newRow("0 keeps the typed price") << "10"
                                                 << "0"
                                                 << "12"
                                                 << "12.00"
                                                 << "0";
        // "0.0" is numerically zero but is not the text "0", so it multiplies: 10 × 0.0 = 0.00,
        // and the typed 12 is lost.
        QTest::newRow("0.0 is a multiplier") << "10"
                                             << "0.0"
                                             << "12"
                                             << "0.00"
                                             << "0";
        QTest::newRow("1.5 of 10") << "10"
                                   << "1.50"
                                   << "15"
                                   << "15.00"
                                   << "1.5";
        // The cost is read with its group separator, as 1200. Then 1200 × 2 = 2400.00, and the
        // empty sell box does not matter because the mark-up replaces it.
        QTest::newRow("cost as typed") << "1,200.00"
                                       << "2"
                                       << ""
                                       << "2400.00"
                                       << "2";
        // Text that is not a number multiplies as 0, so 10 × 0 = 0.00, and the stored mark-up is
        // "0" as for an empty box.
        QTest::newRow("text mark-up multiplies by 0") << "10"
                                                      << "abc"
                                                      << "12"
                                                      << "0.00"
                                                      << "0";
    }
    void catalogueMarkUpRule()
    {
        QFETCH(QString, cost);
        QFETCH(QString, markUp);
        QFETCH(QString, sell);
        QFETCH(QString, storedSell);
        QFETCH(QString, storedMarkUp);
        // Both functions take the same typed mark-up, but the sell price and the stored mark-up
        // are worked out separately.
        QCOMPARE(qm::catalogueSellPrice(cost, markUp, sell), storedSell);
        QCOMPARE(qm::catalogueMarkUp(markUp), storedMarkUp);
    }

    // The editor rule keeps the typed price for "" and "0", like the catalogue rule. It reads the
    // mark-up only up to its first non-number, so text with no leading number multiplies by 0.
    void editorMarkUpRule_data()
    {
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("markUp");
        QTest::addColumn<QString>("sell");
        QTest::addColumn<QString>("storedSell");
        QTest::newRow("only empty keeps the price") << "10"
                                                    << ""
                                                    << "12"
                                                    << "12.00";
        // With no mark-up the typed price is kept, and an empty typed price becomes 0.00.
        QTest::newRow("empty box gives 0.00") << "10"
                                              << ""
                                              << ""
                                              << "0.00";
        QTest::newRow("0 is no mark-up, as Update Item stores it") << "10"
                                                                   << "0"
                                                                   << "12"
                                                                   << "12.00";
        QTest::newRow("1.5 of 10") << "10"
                                   << "1.5"
                                   << ""
                                   << "15.00";
        // "x2" has no leading number, so it is read as 0 and 10 × 0 = 0.00, not the typed 12.
        QTest::newRow("no leading number") << "10"
                                           << "x2"
                                           << "12"
                                           << "0.00";
    }
    void editorMarkUpRule()
    {
        QFETCH(QString, cost);
        QFETCH(QString, markUp);
        QFETCH(QString, sell);
        QFETCH(QString, storedSell);
        QCOMPARE(qm::editorSellPrice(cost, markUp, sell), storedSell);
    }

    // Cost, mark-up and sell price are stored as typed up to the limits, refused beyond them;
    // the typed sell price counts only where no mark-up replaces it.
    void priceRefusal_data()
    {
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("markUp");
        QTest::addColumn<QString>("sell");
        QTest::addColumn<QString>("refusedTitle"); // "" stored
        // "1" followed by 310 zeros is 10^310, larger than the largest double. It stands for a
        // value beyond every limit.
        const QString beyond = "1" + QString(310, u'0');
        // Letters read as 0, so cost 0 with no mark-up is stored and not refused.
        QTest::newRow("letters are 0") << "abc"
                                       << "x"
                                       << ""
                                       << "";
        // The limit is inclusive and holds for both signs. The typed sell price is checked here
        // because mark-up "0" keeps it.
        QTest::newRow("largest, no mark-up") << "9999999999999.99"
                                             << "0"
                                             << "-9999999999999.99"
                                             << "";
        // The product is checked, not only its factors: 999999999999.999 × 10 = 9999999999999.99,
        // exactly at the limit, so it is stored.
        QTest::newRow("largest product") << "999999999999.999"
                                         << "10"
                                         << ""
                                         << "";
        // Mark-up 2 replaces the typed sell price, so the out-of-range typed value is never
        // checked.
        QTest::newRow("typed sell rate replaced by the mark-up") << "1"
                                                                 << "2" << beyond << "";
        // 10000000000000 is one cent over 9999999999999.99. The cost is checked even with no
        // mark-up.
        QTest::newRow("cost beyond") << "10000000000000"
                                     << ""
                                     << "1"
                                     << "Invalid Cost";
        // Mark-up "0" keeps the typed price, so here the out-of-range value is checked and
        // refused.
        QTest::newRow("sell rate beyond, mark-up 0") << "1"
                                                     << "0" << beyond << "Invalid Sell Rate";
        // The mark-up itself is limited. Cost 0 makes the product 0, yet 1e15 is still refused.
        QTest::newRow("mark-up beyond") << "0"
                                        << "1000000000000000"
                                        << ""
                                        << "Invalid Mark-Up Rate";
        // The product is limited by its size: -2 × 5e12 = -1e13 is beyond the limit, and it is
        // refused under the mark-up's title.
        QTest::newRow("product beyond") << "-2"
                                        << "5000000000000"
                                        << ""
                                        << "Invalid Mark-Up Rate";
    }
    void priceRefusal()
    {
        QFETCH(QString, cost);
        QFETCH(QString, markUp);
        QFETCH(QString, sell);
        // An empty optional means the prices are stored. QTEST compares against the "refusedTitle"
        // column of the current row.
        const std::optional<qm::PriceRefusal> refusal = qm::itemPriceRefusal(cost, markUp, sell);
        QTEST(refusal ? refusal->title : QString(), "refusedTitle");
    }

    // The arguments are cost, then sell price. An empty sell price counts as 0, so it is below a
    // cost of 5. An equal price is not below, and two empty boxes compare 0 with 0.
    void belowCost()
    {
        QVERIFY(qm::sellsBelowCost("5", "4"));
        QVERIFY(qm::sellsBelowCost("5", ""));
        QVERIFY(!qm::sellsBelowCost("5", "5.00"));
        QVERIFY(!qm::sellsBelowCost("", ""));
    }

    void correctionTextNamesMarkUpAndPrice()
    {
        // The mark-up appears as passed, and the price gets a "$" prefix. Only the start of the
        // text, up to the CRLF pairs, is checked.
        const QString text = qm::sellRateCorrectionText("1.5", "15.00");
        QVERIFY(text.startsWith("Because you are using a mark-up rate of 1.5 the Sell Rate you "
                                "specified is not accurate.  The Sell Rate has been "
                                "re-calculated and will be saved as $15.00\r\n\r\nIf you want"));
    }

    // Said after a save only where another computer's change made a mark-up price the item at
    // other than the window's own boxes did, and the window changed a price itself.
    void correctionAfterAMergedSave_data()
    {
        QTest::addColumn<bool>("priceChangedHere");
        QTest::addColumn<QString>("markUp");
        QTest::addColumn<QString>("storedPrice");
        QTest::addColumn<QString>("ownPrice");
        QTest::addColumn<bool>("said");
        QTest::newRow("the window's price stored") << true << "2"
                                                   << "10.00"
                                                   << "10.00" << false;
        QTest::newRow("another mark-up over this cost") << true << "3"
                                                        << "15.00"
                                                        << "10.00" << true;
        QTest::newRow("no price changed here: the other's stands") << false << "3"
                                                                   << "12.00"
                                                                   << "8.00" << false;
        QTest::newRow("no mark-up: the other's typed price stands") << true << "0"
                                                                    << "22.00"
                                                                    << "20.00" << false;
        QTest::newRow("empty mark-up likewise") << true << ""
                                                << "22.00"
                                                << "20.00" << false;
    }
    void correctionAfterAMergedSave()
    {
        QFETCH(bool, priceChangedHere);
        QFETCH(QString, markUp);
        QFETCH(QString, storedPrice);
        QFETCH(QString, ownPrice);
        QFETCH(bool, said);
        QCOMPARE(qm::storedPriceCorrectionText(priceChangedHere, markUp, storedPrice, ownPrice),
                 said ? qm::sellRateCorrectionText(markUp, storedPrice) : QString());
    }

    // The arguments are quantity, item number, description, work order number and name, joined
    // into one sentence with "Each" after the quantity.
    void postingQuestionReadsAsOneLine()
    {
        QCOMPARE(qm::postingQuestion("2", "AB-1", "Oil filter", "1042", "SMITH"),
                 "Are you sure you want to post 2 Each AB-1 Oil filter to Work Order # 1042 "
                 "SMITH?");
    }

    // Pages are records divided by 20, not rounded: 45 / 20 = 2.25. Whole results print with no
    // decimals, and 0 records give "0".
    void pageCount_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("pages");
        QTest::newRow("none") << 0 << "0";
        QTest::newRow("20") << 20 << "1";
        QTest::newRow("40") << 40 << "2";
        QTest::newRow("45") << 45 << "2.25";
    }
    void pageCount()
    {
        QFETCH(int, records);
        QFETCH(QString, pages);
        QCOMPARE(qm::itemListPages(records), pages);
    }

    // Each line adds its total to sales and unit cost × qty to cost. Its profit is total − unit
    // cost × qty, taken only when both are readable. The percent is profit / sales.
    void salesSums_data()
    {
        QTest::addColumn<QStringList>("lines"); // total, qty, cost triples
        QTest::addColumn<double>("sales");
        QTest::addColumn<double>("cost");
        QTest::addColumn<double>("profit");
        QTest::addColumn<QString>("percent");
        // With no sales the percent is empty, so there is no division by zero.
        QTest::newRow("no lines") << QStringList() << 0.0 << 0.0 << 0.0 << "";
        // Sales are 20 + 9.5 = 29.5 and cost is 4 × 2 + 4 × 1 = 12. Profit is 17.5, and 17.5 /
        // 29.5 = 59.32%.
        QTest::newRow("two lines") << QStringList{"20.00", "2", "4.00", "9.50", "1", "4.00"} << 29.5
                                   << 12.0 << 17.5 << "59.32%";
        // The negative quantity makes that line's cost 12 × -2 = -24, so cost is 8 − 24 = -16.
        // Profit is 1 − (-16) = 17, and 17 / 1 gives 1700.00%.
        QTest::newRow("negative line keeps its sign")
            << QStringList{"20.00", "2", "4.00", "-19.00", "-2", "12.00"} << 1.0 << -16.0 << 17.0
            << "1700.00%";
        QTest::newRow("loss") << QStringList{"5.00", "1", "8.00"} << 5.0 << 8.0 << -3.0
                              << "-60.00%";
        // An unreadable total leaves out sales and profit; an unreadable cost, cost and profit.
        QTest::newRow("unreadable values")
            << QStringList{"n/a", "1", "4.00", "10.00", "1", "n/a", "10.00", "2", "3.00"} << 20.0
            << 10.0 << 4.0 << "20.00%";
        // An empty cost is no number either: the line is not booked as pure profit.
        QTest::newRow("empty cost") << QStringList{"10.00", "1", "", "10.00", "2", "3.00"} << 20.0
                                    << 6.0 << 4.0 << "20.00%";
        // An empty total is unreadable too. Sales are only 10, cost still counts both lines (4 × 1
        // + 3 × 2 = 10), and profit comes only from the second line: 10 − 6 = 4, which is 40%.
        QTest::newRow("empty total") << QStringList{"", "1", "4.00", "10.00", "2", "3.00"} << 10.0
                                     << 10.0 << 4.0 << "40.00%";
    }
    void salesSums()
    {
        QFETCH(QStringList, lines);
        QFETCH(double, sales);
        QFETCH(double, cost);
        QFETCH(double, profit);
        QFETCH(QString, percent);
        qm::ItemSalesTotals totals;
        // Only whole triples are added; a trailing partial triple is skipped.
        for (int i = 0; i + 2 < lines.size(); i += 3)
            totals.addLine(lines.at(i), lines.at(i + 1), lines.at(i + 2));
        // QCOMPARE on doubles uses Qt's fuzzy comparison, so sums such as 29.5 match despite
        // rounding.
        QCOMPARE(totals.sales, sales);
        QCOMPARE(totals.cost, cost);
        QCOMPARE(totals.grossProfit, profit);
        QCOMPARE(totals.grossProfitPercent(), percent);
    }
};

QTEST_APPLESS_MAIN(tst_itemrules)
#include "tst_itemrules.moc"
