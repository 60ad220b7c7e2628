/*
 * Data-driven Qt tests pin down the receivables rules in the qm namespace with no window: reading
 * typed amounts, previewing the balance left after a payment, deciding when a payment settles an
 * invoice, spotting a zero balance, building the unpaid-invoice query and formatting list and
 * statement text. Each _data slot fills a table of named rows, and QTest runs every row through
 * the slot of the same name, which reads the columns with QFETCH. No state is shared between
 * cases, and amounts are passed and compared as exact two-decimal strings.
 */
#include "receivables/receivablesrules.h"
#include "shared/values.h"

#include <QTest>

// The payment and receivables rules, without windows.
class tst_receivablesrules : public QObject
{
    Q_OBJECT

private slots:
    void amountIsStoredAsTypedOrRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // "" refused
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("letters") << "abc"
                                 << "";
        // A comma followed by only two digits is not a thousands group, so "1,50" is refused
        // rather than read as 150 or 1.50.
        QTest::newRow("comma out of place") << "1,50"
                                            << "";
        QTest::newRow("thousands comma") << "1,250.00"
                                         << "1250.00";
        QTest::newRow("dollar sign") << "$50"
                                     << "50.00";
        QTest::newRow("one decimal") << "12.5"
                                     << "12.50";
        QTest::newRow("refund") << "-25"
                                << "-25.00";
        // Leading blanks are dropped and a third decimal is rounded, so 7.125 becomes 7.13 and the
        // half cent rounds up.
        QTest::newRow("blanks first") << "  7.125"
                                      << "7.13";
        // A one followed by 310 zeros is larger than any double, so reading it must fail rather
        // than yield infinity.
        QTest::newRow("beyond a double") << "1" + QString(310, u'0') << "";
        // Fourteen digits before the point are refused, while the largest row accepts thirteen,
        // which sets the upper bound on stored amounts.
        QTest::newRow("beyond cents") << "10000000000000"
                                      << "";
        QTest::newRow("largest") << "9,999,999,999,999.99"
                                 << "9999999999999.99";
    }
    void amountIsStoredAsTypedOrRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // value_or turns a refused amount into an empty string, so it can be compared with the
        // stored column.
        QCOMPARE(qm::normalisedAmount(typed).value_or(QString()), stored);
    }

    void previewShowsTheBalanceLeft_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("green");
        QTest::addColumn<bool>("bold");
        QTest::newRow("exact") << "100.00"
                               << "100"
                               << "Balance will be... $0.00" << true << true;
        QTest::newRow("part") << "100.00"
                              << "40"
                              << "Balance will be... $60.00" << false << false;
        QTest::newRow("over") << "100.00"
                              << "120.5"
                              << "Balance will be... $-20.50" << false << false;
        // An empty amount counts as nothing paid, so the caption repeats the full balance.
        QTest::newRow("empty amount") << "100.00"
                                      << ""
                                      << "Balance will be... $100.00" << false << false;
        // A negative amount raises the balance: 0.00 minus -25 leaves 25.00.
        QTest::newRow("refund") << "0.00"
                                << "-25"
                                << "Balance will be... $25.00" << false << false;
        QTest::newRow("thousands comma") << "1500.00"
                                         << "1,500.00"
                                         << "Balance will be... $0.00" << true << true;
        QTest::newRow("dollar sign") << "100.00"
                                     << "$66.50"
                                     << "Balance will be... $33.50" << false << false;
        QTest::newRow("zero on zero") << "0.00"
                                      << ""
                                      << "Balance will be... $0.00" << true << true;
    }
    void previewShowsTheBalanceLeft()
    {
        QFETCH(QString, balance);
        QFETCH(QString, amount);
        QFETCH(QString, caption);
        QFETCH(bool, green);
        QFETCH(bool, bold);
        const qm::BalancePreview preview = qm::balancePreview(balance, amount);
        QCOMPARE(preview.caption, caption);
        QCOMPARE(preview.colour, green ? platform::colours::Green : platform::colours::DarkRed);
        QCOMPARE(preview.amountBold, bold);
    }

    void settlementAndDatePaid_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("applied");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("settles");
        QTest::addColumn<bool>("paysShown");
        QTest::addColumn<QString>("newBalance");
        // The columns are the invoice total, the sum already applied, the balance the window
        // shows, and the new payment; newBalance is what remains once the payment is added to the
        // applied sum.
        QTest::newRow("whole") << "106.50"
                               << "0.00"
                               << "106.50"
                               << "106.50" << true << true << "0.00";
        QTest::newRow("rest after earlier") << "106.50"
                                            << "6.50"
                                            << "100.00"
                                            << "100.00" << true << true << "0.00";
        QTest::newRow("part") << "106.50"
                              << "0.00"
                              << "106.50"
                              << "6.50" << false << false << "100.00";
        QTest::newRow("over") << "100.00"
                              << "0.00"
                              << "100.00"
                              << "150.00" << false << false << "-50.00";
        // 0.10 plus 0.20 against a total of 0.30 must count as settled, so the rule cannot compare
        // raw doubles, whose sum is 0.30000000000000004.
        QTest::newRow("cents add up") << "0.30"
                                      << "0.10"
                                      << "0.20"
                                      << "0.20" << true << true << "0.00";
        // A refund on a paid invoice neither settles it nor pays the shown balance, and it raises
        // the balance to 25.00.
        QTest::newRow("refund on paid") << "50.00"
                                        << "50.00"
                                        << "0.00"
                                        << "-25.00" << false << false << "25.00";
        // A zero payment on a zero balance counts as settling, because the applied sum stays equal
        // to the total.
        QTest::newRow("nothing on paid") << "50.00"
                                         << "50.00"
                                         << "0.00"
                                         << "0.00" << true << true << "0.00";
    }
    void settlementAndDatePaid()
    {
        QFETCH(QString, total);
        QFETCH(QString, applied);
        QFETCH(QString, balance);
        QFETCH(QString, amount);
        QFETCH(bool, settles);
        QFETCH(bool, paysShown);
        QFETCH(QString, newBalance);
        QCOMPARE(qm::settlesTotal(total, applied, amount), settles);
        QCOMPARE(qm::paysShownBalance(balance, amount), paysShown);
        // The new applied sum is read, added and formatted back to text before
        // balanceAfterPayments gets it: 6.50 plus 100.00 gives 106.50, which leaves 0.00 against
        // the total of 106.50.
        const QString appliedAfter =
            qm::formatFixed(qm::readNumber(applied) + qm::readNumber(amount));
        QCOMPARE(qm::balanceAfterPayments(total, appliedAfter), newBalance);
    }

    void zeroBalanceIsAskedAbout_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<bool>("zero");
        QTest::newRow("paid") << "0.00" << true;
        // An empty balance is treated as zero, so the question is asked for it too.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("owed") << "10.00" << false;
        // A credit is not zero, so a negative balance skips the question.
        QTest::newRow("credit") << "-5.00" << false;
    }
    void zeroBalanceIsAskedAbout()
    {
        QFETCH(QString, balance);
        QFETCH(bool, zero);
        QCOMPARE(qm::isZeroBalance(balance), zero);
    }

    void unpaidInvoiceQueryBindsTheCustomer_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("sql");
        // Without a customer the query has no placeholder and no parameters, and negating
        // val(InvoiceNumber) sorts the highest number first.
        QTest::newRow("all, by number")
            << "" << int(qm::ReceivablesOrder::InvoiceNumber)
            << "Select * from InvoiceTable where InvoiceBalance <> '0.00' and InvoiceStatus = "
               "'CLOSED' and InvoiceType <> 'ESTIMATE' order by -val(InvoiceNumber)";
        // With a customer the key becomes a ? placeholder and the status test is written as
        // +InvoiceStatus; each chosen order ends with -val(InvoiceNumber) to break ties.
        QTest::newRow("one, by aging")
            << "4001" << int(qm::ReceivablesOrder::DateClosed)
            << "Select * from InvoiceTable where InvoiceBillToCustomerNumber = ? and "
               "InvoiceBalance <> '0.00' and +InvoiceStatus = 'CLOSED' and InvoiceType <> "
               "'ESTIMATE' order by InvoiceCloseDate, -val(InvoiceNumber)";
        // A key that contains quotes must leave the SQL text unchanged, because the key appears
        // only in the bound parameter list.
        QTest::newRow("quote in key stays a value")
            << "4' or '1'='1" << int(qm::ReceivablesOrder::Customer)
            << "Select * from InvoiceTable where InvoiceBillToCustomerNumber = ? and "
               "InvoiceBalance <> '0.00' and +InvoiceStatus = 'CLOSED' and InvoiceType <> "
               "'ESTIMATE' order by InvoiceBillToCustomerName, -val(InvoiceNumber)";
    }
    void unpaidInvoiceQueryBindsTheCustomer()
    {
        QFETCH(QString, customer);
        QFETCH(int, order);
        QFETCH(QString, sql);
        const qm::ListQuery query = qm::unpaidInvoicesQuery(customer, qm::ReceivablesOrder(order));
        QCOMPARE(query.sql, sql);
        // One parameter, the customer key, is expected when a customer is given, and none
        // otherwise.
        QCOMPARE(query.parameters, customer.isEmpty() ? QVariantList() : QVariantList{customer});
    }

    void textsOfTheListAndStatement()
    {
        // Negative amounts are shown in parentheses and positive ones with thousands separators,
        // and the line has one blank at each end.
        QCOMPARE(qm::accountBalanceLine("All Customers", 1234.5),
                 " All Customers,  Balance Due   $1,234.50 ");
        QCOMPARE(qm::accountBalanceLine("Acme", -20), " Acme,  Balance Due   ($20.00) ");
        QCOMPARE(qm::accountBalanceLine("Acme", 0), " Acme,  Balance Due   $0.00 ");
        QCOMPARE(qm::statementSortText(qm::ReceivablesOrder::BalanceDue),
                 "     Sorted by Balance Due");
        QCOMPARE(qm::orderText(qm::ReceivablesOrder::BalanceDue),
                 "-val(InvoiceBalance), -val(InvoiceNumber)");
        // Aging counts whole days from the first date to the second, thirty here; an invalid first
        // date gives empty text instead of a number.
        QCOMPARE(qm::agingText(QDate(2026, 2, 12), QDate(2026, 3, 14)), "30 Days");
        QCOMPARE(qm::agingText(QDate(2026, 3, 14), QDate(2026, 3, 14)), "0 Days");
        QCOMPARE(qm::agingText(QDate(), QDate(2026, 3, 14)), "");
        // The payment line gives the date as month/day/year without leading zeros, then the amount
        // with a dollar sign, the payment type and its reference.
        QCOMPARE(qm::paymentListLine(QDate(2026, 3, 14), "25.00", "Check", "1042"),
                 "3/14/2026  $25.00  Applied Check  1042");
        // Only the number of payment types is checked, not their names or their order.
        QCOMPARE(qm::paymentTypes().size(), 10);
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because this source file declares a
// Q_OBJECT class.
QTEST_MAIN(tst_receivablesrules)
#include "tst_receivablesrules.moc"
