/*
 * Checks the pure text rules in qm that turn a document's stored values into printed header,
 * item-cell, amount, rate and totals text. Each _data slot builds a table of inputs and expected
 * texts. Its matching slot fetches one row at a time and compares the result of one call.
 * itemCells and exactFlags compare fixed cases directly, without a table.
 */
#include "printout/printoutrules.h"

#include <QTest>

// The texts the printed document puts on paper for the window's values.
class tst_printoutrules : public QObject
{
    Q_OBJECT

private slots:
    // For an invoice the status follows the sign of the balance: negative gives a credit memo,
    // zero gives paid, positive gives unpaid. An order shows work in process whatever its balance.
    // The type must match exactly, so a lower-case type gives an empty line.
    void statusLine_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("expected");
        // A negative balance here prints as a credit memo, not as paid, although nothing is owed.
        QTest::newRow("invoice credit") << "INVOICE"
                                        << "-5.00"
                                        << "Status: Credit Memo";
        QTest::newRow("invoice paid") << "INVOICE"
                                      << "0.00"
                                      << "Status: Paid In Full";
        QTest::newRow("invoice open") << "INVOICE"
                                      << "12.50"
                                      << "Status: Un-Paid";
        QTest::newRow("order credit") << "ORDER"
                                      << "-5.00"
                                      << "Status: Work In Process";
        QTest::newRow("order paid") << "ORDER"
                                    << "0.00"
                                    << "Status: Work In Process";
        QTest::newRow("estimate") << "ESTIMATE"
                                  << "125.00"
                                  << "Status: *** E S T I M A T E ***";
        QTest::newRow("lower case type") << "invoice"
                                         << "12.50"
                                         << "";
        QTest::newRow("no type") << ""
                                 << "0.00"
                                 << "";
        // A cleared balance is no number: the header claims no payment status for it.
        QTest::newRow("invoice without balance") << "INVOICE"
                                                 << ""
                                                 << "";
    }
    void statusLine()
    {
        QFETCH(QString, type);
        QFETCH(QString, balance);
        QFETCH(QString, expected);
        // The balance is passed as text, so an empty string and a money text such as 0.00 give
        // different results.
        QCOMPARE(qm::headerStatusLine(type, balance), expected);
    }

    // The type match is case-sensitive, so "Invoice" gets no title and no date. An invoice prints
    // the second date passed and an order or estimate the first, so each row's date shows which
    // one the type selects.
    void titleAndDate_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("date");
        QTest::newRow("invoice") << "INVOICE"
                                 << "Invoice # 1001"
                                 << "Invoice Date 3/14/2026";
        QTest::newRow("order") << "ORDER"
                               << "Work Order # 1001"
                               << "Opened Date 3/1/2026";
        QTest::newRow("estimate") << "ESTIMATE"
                                  << "Estimate # 1001"
                                  << "Opened Date 3/1/2026";
        QTest::newRow("other") << "Invoice"
                               << ""
                               << "";
    }
    void titleAndDate()
    {
        QFETCH(QString, type);
        QFETCH(QString, title);
        QFETCH(QString, date);
        // Every row passes the same number and both dates, so only the type decides the texts.
        QCOMPARE(qm::headerTitle(type, "1001"), title);
        QCOMPARE(qm::headerDocumentDate(type, "3/1/2026", "3/14/2026"), date);
    }

    void itemCells()
    {
        // A number is cut to its first 16 characters and a description to its first 36. Here a
        // 17-character number loses its last digit and a 40-character description loses its last
        // four.
        QCOMPARE(qm::printedItemNumber("1234567890123456"), "1234567890123456");
        QCOMPARE(qm::printedItemNumber("12345678901234567"), "1234567890123456");
        const QString description36(36, u'd');
        QCOMPARE(qm::printedItemDescription(description36), description36);
        QCOMPARE(qm::printedItemDescription(description36 + "xyzw"), description36);
    }

    // One text column feeds both printedAmount and salesTaxLine, so each row fixes how the same
    // input prints as money and as a rate. Money rounds to cents, groups thousands and puts
    // negatives in parentheses. The rate prints the text times 100 with trailing zeros dropped.
    // Text that does not parse, empty or with a dollar sign, counts as zero in both.
    void amountsAndRates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("salesTax");
        // The rate line does not reject values far above a percentage: 1234.5 × 100 prints as
        // 123450%.
        QTest::newRow("grouped") << "1234.5"
                                 << "$1,234.50"
                                 << "Sales Tax 123450%";
        QTest::newRow("negative") << "-12"
                                  << "($12.00)"
                                  << "Sales Tax -1200%";
        QTest::newRow("empty") << ""
                               << "$0.00"
                               << "Sales Tax 0%";
        QTest::newRow("dollar sign") << "$5"
                                     << "$0.00"
                                     << "Sales Tax 0%";
        // .065 rounds up to $0.07 as money but keeps its three digits as a rate, 6.5%.
        QTest::newRow("rate .065") << ".065"
                                   << "$0.07"
                                   << "Sales Tax 6.5%";
        QTest::newRow("rate .0825") << ".0825"
                                    << "$0.08"
                                    << "Sales Tax 8.25%";
        // 0.07 × 100 is 7.000000000000001 in binary; fifteen digits make it 7.
        QTest::newRow("rate .07") << ".07"
                                  << "$0.07"
                                  << "Sales Tax 7%";
    }
    void amountsAndRates()
    {
        QFETCH(QString, text);
        QFETCH(QString, amount);
        QFETCH(QString, salesTax);
        QCOMPARE(qm::printedAmount(text), amount);
        // A rate such as 0.07 × 100 must come out as 7, not 7.000000000000001, which is why the
        // number is printed to fifteen significant digits.
        QCOMPARE(qm::salesTaxLine(text), salesTax);
    }

    // The thank-you line needs the balance to be exactly the money text 0.00 and the date paid to
    // be non-empty. A plain 0, or any amount owed, prints no line.
    void optionalTotalsLines_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("datePaid");
        QTest::addColumn<bool>("thankYou");
        QTest::newRow("paid with date") << "0.00"
                                        << "3/14/2026" << true;
        QTest::newRow("paid without date") << "0.00"
                                           << "" << false;
        QTest::newRow("zero not money text") << "0"
                                             << "3/14/2026" << false;
        QTest::newRow("owing") << "12.50"
                               << "3/14/2026" << false;
    }
    void optionalTotalsLines()
    {
        QFETCH(QString, balance);
        QFETCH(QString, datePaid);
        QFETCH(bool, thankYou);
        QCOMPARE(qm::printsThankYouLine(balance, datePaid), thankYou);
    }

    // Both flags compare the whole text exactly, so a change of case or a surrounding space makes
    // them false.
    void exactFlags()
    {
        QVERIFY(qm::printsExemptionLine("No"));
        // The flag text is passed as the failure message, so a failing case names itself.
        for (const char *other : {"no", "Yes", "", "No "})
            QVERIFY2(!qm::printsExemptionLine(other), other);
        QVERIFY(qm::isBatchPrintFlag("Yes"));
        for (const char *other : {"yes", "YES", " Yes", "Yes ", ""})
            QVERIFY2(!qm::isBatchPrintFlag(other), other);
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so the generated moc file must be
// included after QTEST_MAIN.
QTEST_MAIN(tst_printoutrules)
#include "tst_printoutrules.moc"
