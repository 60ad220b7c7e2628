/*
 * Checks the work-order window's rules in qm by calling them directly with literal strings or
 * lists and comparing the values they return, without showing a window. Each slot ending in _data
 * declares columns and named rows. Qt Test then runs the slot of the same name once per row. That
 * slot reads the row with QFETCH, or compares against a named column with QTEST. The areas covered
 * are the payment badge, captions chosen by document type, customer menu captions, tax header and
 * banner, line parsing and entry limits, the register header, and snippet names and text.
 */
#include "window/workorderrules.h"

#include "platform/files.h"

#include <QTemporaryDir>
#include <QTest>

class tst_workorderrules : public QObject
{
    Q_OBJECT

private slots:
    // A CLOSED document with balance "0.00" gets a green badge whose caption carries the date
    // passed in. Any other numeric balance, negative included, gets red. An OPEN status, an empty
    // balance or a balance that is not a number hides the badge.
    void paymentBadge_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<quint32>("colour");
        const quint32 green = platform::colours::Green, red = platform::colours::DarkRed;
        QTest::newRow("paid") << "CLOSED"
                              << "0.00" << true << "PAID 3/14/2026" << green;
        QTest::newRow("unpaid") << "CLOSED"
                                << "45.10" << true << "UN-PAID INVOICE" << red;
        QTest::newRow("credit") << "CLOSED"
                                << "-12.00" << true << "CREDIT MEMO" << red;
        QTest::newRow("open with balance") << "OPEN"
                                           << "45.10" << false << "" << 0u;
        QTest::newRow("no balance") << "CLOSED"
                                    << "" << false << "" << 0u;
        QTest::newRow("not a number") << "CLOSED"
                                      << "abc" << false << "" << 0u;
    }
    void paymentBadge()
    {
        QFETCH(QString, status);
        QFETCH(QString, balance);
        QFETCH(bool, visible);
        QFETCH(QString, caption);
        QFETCH(quint32, colour);
        // The third argument is the date that appears after "PAID", giving "PAID 3/14/2026" in the
        // paid row.
        const qm::PaymentBadge badge = qm::paymentBadgeFor(status, balance, "3/14/2026");
        QCOMPARE(badge.visible, visible);
        // Caption and colour are compared only for a visible badge, so the empty caption and 0 in
        // the hidden rows are never checked.
        if (visible) {
            QCOMPARE(badge.caption, caption);
            QCOMPARE(badge.colour, colour);
        }
    }

    // The empty type still gets generic captions ("Invoice Program", "Payments on this Document")
    // with payments off. ESTIMATE turns payments off with an empty caption.
    void captionsByType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<bool>("paymentsEnabled");
        QTest::addColumn<QString>("paymentsCaption");
        QTest::newRow("none") << ""
                              << "Invoice Program"
                              << "Work Order Number" << false << "Payments on this Document";
        QTest::newRow("invoice") << "INVOICE"
                                 << "Invoice - 1001"
                                 << "Invoice Number" << true << "Payments on this Invoice";
        QTest::newRow("order") << "ORDER"
                               << "Work Order - 1001"
                               << "Work Order Number" << true << "Payments on this Order";
        QTest::newRow("estimate") << "ESTIMATE"
                                  << "Estimate - 1001"
                                  << "Estimate Number" << false << "";
    }
    void captionsByType()
    {
        QFETCH(QString, type);
        QFETCH(QString, window);
        QFETCH(QString, frame);
        QFETCH(bool, paymentsEnabled);
        QFETCH(QString, paymentsCaption);
        // Both calls return optionals; .value() is used because every row here, the empty type
        // included, is expected to yield a caption.
        QCOMPARE(qm::windowCaptionFor(type, "1001").value(), window);
        QCOMPARE(qm::numberFrameCaptionFor(type).value(), frame);
        QCOMPARE(qm::paymentButtonFor(type)->enabled, paymentsEnabled);
        QCOMPARE(qm::paymentButtonFor(type)->caption, paymentsCaption);
    }

    // An unlisted type such as "QUOTE" yields no value from either call, unlike the empty type,
    // which yields the "Invoice Program" caption.
    void unknownTypeChangesNothing()
    {
        QVERIFY(!qm::windowCaptionFor("QUOTE", "1").has_value());
        QVERIFY(!qm::paymentButtonFor("QUOTE").has_value());
    }

    // Each of the five captions ends in the customer name in parentheses. With no name, each gets
    // its own descriptive suffix instead, and Accounts Receivable gets none.
    void menuCaptionsCarryTheName()
    {
        QCOMPARE(qm::customerMenuCaptions("Acme").join('|'),
                 "Work In Process (Acme)|Invoice Register (Acme)|Accounts Receivable (Acme)|"
                 "Sales (Acme)|Estimates (Acme)");
        QCOMPARE(qm::customerMenuCaptions("").join('|'),
                 "Work In Process (open work orders)|Invoice Register (closed invoices)|"
                 "Accounts Receivable|Sales (All Customers)|Estimates (All Customers)");
        // A name with "&" shows as typed in a menu caption.
        QCOMPARE(qm::customerMenuCaptions("A&B").first(), "Work In Process (A&&B)");
    }

    // The header is the rate followed by " Tax", or "Tax Amount" when the rate is empty. The
    // banner needs an amount of exactly "0.00" and a non-empty second argument. The flag turns "T"
    // into "N/T" and anything else, empty included, into "T".
    void taxRules()
    {
        QCOMPARE(qm::taxHeaderFor(""), "Tax Amount");
        QCOMPARE(qm::taxHeaderFor(".086"), ".086 Tax");
        QVERIFY(qm::nonTaxableBannerByAmount("0.00", "2001"));
        QVERIFY(!qm::nonTaxableBannerByAmount("0.00", ""));
        QVERIFY(!qm::nonTaxableBannerByAmount("8.60", "2001"));
        QVERIFY(!qm::nonTaxableBannerByAmount("", "2001"));
        QCOMPARE(qm::flippedLineTaxFlag("T"), "N/T");
        QCOMPARE(qm::flippedLineTaxFlag("N/T"), "T");
        QCOMPARE(qm::flippedLineTaxFlag(""), "T");
    }

    // Quantity is read from the leading number ("3 pcs" gives 3) and letters give 0. Cost and sell
    // are stored with two decimals, so 2.555 becomes "2.56". The total is quantity times sell, for
    // example 1.5 × 10 = "15.00".
    void lineValues_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("sell");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("storedCost");
        QTest::addColumn<QString>("storedSell");
        QTest::addColumn<QString>("total");
        QTest::newRow("plain") << "2"
                               << "4"
                               << "12.5" << 2.0 << "4.00"
                               << "12.50"
                               << "25.00";
        QTest::newRow("fraction") << "1.5"
                                  << "1"
                                  << "10" << 1.5 << "1.00"
                                  << "10.00"
                                  << "15.00";
        QTest::newRow("letters") << "abc"
                                 << "abc"
                                 << "10" << 0.0 << "0.00"
                                 << "10.00"
                                 << "0.00";
        QTest::newRow("empty qty") << ""
                                   << "3"
                                   << "7" << 0.0 << "3.00"
                                   << "7.00"
                                   << "0.00";
        QTest::newRow("leading number") << "3 pcs"
                                        << "2.555"
                                        << "1" << 3.0 << "2.56"
                                        << "1.00"
                                        << "3.00";
    }
    void lineValues()
    {
        QFETCH(QString, qty);
        QFETCH(QString, cost);
        QFETCH(QString, sell);
        const qm::LineValues values = qm::lineValuesFrom(qty, cost, sell);
        // QTEST compares against the named column of the current row without a QFETCH of its own.
        QTEST(values.quantity, "quantity");
        QTEST(values.cost, "storedCost");
        QTEST(values.sellPrice, "storedSell");
        QTEST(values.total, "total");
    }

    // The entry row's numbers: stored as typed up to the limits, refused beyond them.
    void lineEntryRefusal_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("sell");
        QTest::addColumn<QString>("refusedTitle"); // "" stored
        QTest::addColumn<QString>("total");        // the entry row's total box
        // A "1" followed by 310 zeros is 10^310, above the largest double (about 1.8 × 10^308), so
        // it cannot be parsed into a finite double.
        const QString beyond = "1" + QString(310, u'0');
        QTest::newRow("letters and nothing are 0") << "abc"
                                                   << ""
                                                   << "x"
                                                   << ""
                                                   << "0.00";
        // 9999999999999.99 is accepted for both cost and sell, negative included, and the total
        // shown is 1 × -9999999999999.99.
        QTest::newRow("largest amounts") << "1"
                                         << "9999999999999.99"
                                         << "-9999999999999.99"
                                         << ""
                                         << "-9999999999999.99";
        // 999999999999999 × 0.01 = 9999999999999.99, so both the quantity and the total sit
        // exactly at their limits and are stored.
        QTest::newRow("largest quantity, largest total") << "999999999999999"
                                                         << "0"
                                                         << "0.01"
                                                         << ""
                                                         << "9999999999999.99";
        QTest::newRow("quantity beyond a double") << beyond << "1"
                                                  << "1"
                                                  << "Invalid Qty"
                                                  << "";
        // One more than the largest quantity is refused even with cost and sell at 0, so the
        // quantity limit holds on its own.
        QTest::newRow("quantity beyond") << "1000000000000000"
                                         << "0"
                                         << "0"
                                         << "Invalid Qty"
                                         << "";
        // Each input is within limits, but 100000 × 100000000 = 10^13 passes the total limit. That
        // is reported as "Invalid Qty" and leaves the total box empty.
        QTest::newRow("total beyond") << "100000"
                                      << "1"
                                      << "100000000"
                                      << "Invalid Qty"
                                      << "";
        // Cost 10^13 is refused, yet the total box still shows 1.00, because entryTotal reads only
        // sell and quantity.
        QTest::newRow("cost beyond") << "1"
                                     << "10000000000000"
                                     << "1"
                                     << "Invalid Cost"
                                     << "1.00";
        QTest::newRow("sell rate beyond a double") << "1"
                                                   << "1"
                                                   << "-" + beyond << "Invalid Sell Rate"
                                                   << "0.00";
    }
    void lineEntryRefusal()
    {
        QFETCH(QString, qty);
        QFETCH(QString, cost);
        QFETCH(QString, sell);
        const std::optional<qm::EntryRefusal> refusal = qm::lineEntryRefusal(qty, cost, sell);
        QTEST(refusal ? refusal->title : QString(), "refusedTitle");
        // entryTotal takes the sell rate first and the quantity second, the reverse of
        // lineEntryRefusal's order.
        QTEST(qm::entryTotal(sell, qty), "total");
    }

    // Name and the four fields are joined with " - " and ", " even when the fields are empty. An
    // empty name is replaced by "All Customers".
    void registerHeader()
    {
        QCOMPARE(qm::registerHeader("Acme", "", "", "", ""), "Acme - , , , ");
        QCOMPARE(qm::registerHeader("", "2019 Ford", "F150", "V1", "7"),
                 "All Customers - 2019 Ford, F150, V1, 7");
    }

    // Commas, slashes and backslashes are removed while dots stay. "." and "..", an empty result,
    // and names holding a tab or newline are refused. Control characters are not stripped; they
    // only make the name unusable.
    void snippetNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stripped");
        QTest::addColumn<bool>("usable");
        QTest::newRow("plain") << "Brakes"
                               << "Brakes" << true;
        QTest::newRow("comma") << "Brakes, front"
                               << "Brakes front" << true;
        QTest::newRow("only commas") << ",,,"
                                     << "" << false;
        QTest::newRow("path") << "../../etc/passwd"
                              << "....etcpasswd" << true;
        QTest::newRow("backslash") << "..\\x"
                                   << "..x" << true;
        QTest::newRow("dot") << "."
                             << "." << false;
        QTest::newRow("dotdot") << ".."
                                << ".." << false;
        QTest::newRow("control") << QString("a\tb") << QString("a\tb") << false;
        QTest::newRow("newline") << QString("a\nb") << QString("a\nb") << false;
    }
    void snippetNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stripped);
        QFETCH(bool, usable);
        QCOMPARE(qm::strippedSnippetName(typed), stripped);
        // Usability is checked on the stripped name, so a name made only of commas is refused
        // because it strips to empty.
        QCOMPARE(qm::isUsableSnippetName(stripped), usable);
    }

    // Each line is followed by CRLF and the text ends in one space, so an empty list gives just "
    // ".
    void snippetText()
    {
        QCOMPARE(qm::snippetInsertText({}), " ");
        QCOMPARE(qm::snippetInsertText({"one", "two"}), "one\r\ntwo\r\n ");
        QVERIFY(!qm::isListedSnippet("ConnectionString.txt"));
        QVERIFY(!qm::isListedSnippet("ConnectionString"));
        // The capitalised name and the bare name without ".txt" are both left out of the listing,
        // while the all-lowercase name is listed.
        QVERIFY(qm::isListedSnippet("connectionstring.txt")); // compared exactly
    }
};

// QTEST_MAIN builds the application and runs every private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_workorderrules)
#include "tst_workorderrules.moc"
