/*
 * Table-driven tests of the qm customer and tax-rate functions, which take and return plain
 * strings and use no database or window. Each _data slot lists inputs with the expected result,
 * and the slot of the same name fetches one row and compares a single call. They cover when to ask
 * about a taxable customer without a rate, the wording of that question, merging a customer's
 * reminder into private comments, the page-count text, adding and refusing tax rates, a tax-rate
 * list entry and the copy button's caption. QTEST_APPLESS_MAIN runs them without an application
 * object.
 */
#include "customers/customerrules.h"

#include <QTest>

// The customer and tax-rate rules that need no database.
class tst_customerrules : public QObject
{
    Q_OBJECT

private slots:
    // The question is asked only when the flag is exactly "Yes", so "yes" and "" never ask. It is
    // asked whenever the total is not a positive number. Blanks around a number are accepted ("
    // 0.08 "), but trailing text (".065 local"), words, zero and negatives all count as no rate.
    void taxQuestion_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("taxable");
        QTest::addColumn<bool>("asks");
        QTest::newRow("empty rate") << ""
                                    << "Yes" << true;
        QTest::newRow("zero") << "0"
                              << "Yes" << true;
        QTest::newRow("zero with decimals") << ".000"
                                            << "Yes" << true;
        QTest::newRow("negative") << "-1"
                                  << "Yes" << true;
        QTest::newRow("a word") << "abc"
                                << "Yes" << true;
        QTest::newRow("number then text") << ".065 local"
                                          << "Yes" << true;
        QTest::newRow("a rate") << ".065"
                                << "Yes" << false;
        QTest::newRow("a rate with blanks") << " 0.08 "
                                            << "Yes" << false;
        QTest::newRow("not taxable, no rate") << ""
                                              << "No" << false;
        QTest::newRow("flag in other case") << ""
                                            << "yes" << false;
        QTest::newRow("empty flag") << ""
                                    << "" << false;
    }
    void taxQuestion()
    {
        QFETCH(QString, total);
        QFETCH(QString, taxable);
        QFETCH(bool, asks);
        QCOMPARE(qm::customerTaxQuestionNeeded(total, taxable), asks);
    }

    // The customer name and flag are placed into the fixed text as given; the doubled apostrophes
    // belong to the expected text.
    void taxQuestionText()
    {
        QCOMPARE(qm::customerTaxQuestion("Acme", "Yes"),
                 "Acme is currently set as Taxable = ''Yes'' but there is no Tax-Rate set for "
                 "this customer.\r\n\r\nClick ''Yes'' to accept, or ''No'' to select a Tax Rate, "
                 "or ''Cancel'' to exit.");
    }

    // The document's own private comments are never lost by applying a customer.
    void privateCommentsKeepTheDocumentsOwn_data()
    {
        // The reminder plus a blank line ("\r\n\r\n") goes in front of the comments, and an empty
        // reminder leaves them unchanged. Comments that already begin with this reminder and its
        // blank line are left as they are. A different reminder already in front stays behind the
        // new one, e.g. "Net 30" on "Pays cash\r\n\r\n" gives "Net 30\r\n\r\nPays cash\r\n\r\n".
        QTest::addColumn<QString>("reminder");
        QTest::addColumn<QString>("comments");
        QTest::addColumn<QString>("result");
        QTest::newRow("reminder, no comments") << "Pays cash"
                                               << ""
                                               << "Pays cash\r\n\r\n";
        QTest::newRow("reminder before comments") << "Pays cash"
                                                  << "Key under mat"
                                                  << "Pays cash\r\n\r\nKey under mat";
        QTest::newRow("no reminder keeps comments") << ""
                                                    << "Key under mat"
                                                    << "Key under mat";
        QTest::newRow("nothing at all") << ""
                                        << ""
                                        << "";
        QTest::newRow("same reminder not twice") << "Pays cash"
                                                 << "Pays cash\r\n\r\nKey under mat"
                                                 << "Pays cash\r\n\r\nKey under mat";
        QTest::newRow("another customer's reminder in front stays")
            << "Net 30"
            << "Pays cash\r\n\r\n"
            << "Net 30\r\n\r\nPays cash\r\n\r\n";
        // Line breaks inside the reminder are kept as typed.
        QTest::newRow("several lines") << "Line 1\r\nLine 2"
                                       << "Note"
                                       << "Line 1\r\nLine 2\r\n\r\nNote";
    }
    void privateCommentsKeepTheDocumentsOwn()
    {
        QFETCH(QString, reminder);
        QFETCH(QString, comments);
        QFETCH(QString, result);
        QCOMPARE(qm::privateCommentsWithReminder(reminder, comments), result);
    }

    // Entries divided by ten, written without a trailing ".0": 23 gives "2.3", 20 gives "2", 0
    // gives "0" and 1234 gives "123.4". This is the figure the print question in tst_customerlist
    // shows.
    void pageCount_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("pages");
        QTest::newRow("23") << 23 << "2.3";
        QTest::newRow("20") << 20 << "2";
        QTest::newRow("5") << 5 << "0.5";
        QTest::newRow("4") << 4 << "0.4";
        QTest::newRow("30") << 30 << "3";
        QTest::newRow("none") << 0 << "0";
        QTest::newRow("1234") << 1234 << "123.4";
    }
    void pageCount()
    {
        QFETCH(int, entries);
        QFETCH(QString, pages);
        QCOMPARE(qm::customerListPageCount(entries), pages);
    }

    // The sum of each value's leading number: unreadable text counts as 0, "12 local" reads 12,
    // and no range is checked, so 6.5 passes. The result has a leading zero and no floating-point
    // remainder, so 0.1 + 0.2 gives "0.3".
    void taxRateTotal_data()
    {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("total");
        QTest::newRow("fractions") << ".065"
                                   << ".015"
                                   << "0.08";
        QTest::newRow("as read back") << "0.065"
                                      << "0.015"
                                      << "0.08";
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "0";
        QTest::newRow("a word") << "abc"
                                << ".06"
                                << "0.06";
        QTest::newRow("no check for a fraction") << "6.5"
                                                 << ""
                                                 << "6.5";
        QTest::newRow("leading number") << "12 local"
                                        << ".5"
                                        << "12.5";
        QTest::newRow("sum rounding") << "0.1"
                                      << "0.2"
                                      << "0.3";
    }
    void taxRateTotal()
    {
        QFETCH(QString, local);
        QFETCH(QString, state);
        QFETCH(QString, total);
        QCOMPARE(qm::taxRateTotal(local, state), total);
    }

    // A rate that cannot be stored as typed, or is no fraction below 1, is refused in its box.
    void taxRateRefusal_data()
    {
        // A row either expects no refusal (empty box and text) or names the box to refuse and the
        // start of its message. Empty rates count as 0.
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("box"); // "" when stored
        QTest::addColumn<QString>("text");
        QTest::newRow("fractions") << ".015"
                                   << ".065"
                                   << ""
                                   << "";
        QTest::newRow("empty rates are 0") << ""
                                           << ""
                                           << ""
                                           << "";
        // 6.5 is read as a number but is not below 1; the message suggests .065.
        QTest::newRow("percent typed as a number")
            << "6.5"
            << ".015"
            << "local"
            << "The Local Tax Rate 6.5 is not a fraction below 1.\r\n\r\nType a rate as a "
               "fraction of the amount: 6.5% is .065.";
        // "Below 1" is strict: exactly 1 is refused.
        QTest::newRow("a whole rate") << ".015"
                                      << "1"
                                      << "state"
                                      << "The State Tax Rate 1 is not a fraction below 1.";
        // The sum .5 + .5 = 1 is refused and reported against the state box.
        QTest::newRow("together 1 or more")
            << ".5"
            << ".5"
            << "state"
            << "The Total Sales Tax Rate 1 is not a fraction below 1.";
        // Parentheses are read as a negative number, so "(.015)" is refused as negative rather
        // than as unreadable.
        QTest::newRow("negative") << "(.015)"
                                  << ".065"
                                  << "local"
                                  << "The Local Tax Rate cannot be negative.";
        QTest::newRow("percent sign") << ".015"
                                      << "6.5%"
                                      << "state"
                                      << "The State Tax Rate \"6.5%\" cannot be read as a number.";
        QTest::newRow("decimal comma") << "0,065"
                                       << ".015"
                                       << "local"
                                       << "The Local Tax Rate \"0,065\" cannot be read";
    }
    void taxRateRefusal()
    {
        QFETCH(QString, local);
        QFETCH(QString, state);
        QFETCH(QString, box);
        QFETCH(QString, text);
        // An empty optional means both rates can be stored.
        const std::optional<qm::TaxRateRefusal> refusal = qm::taxRateRefusal(local, state);
        QCOMPARE(refusal.has_value(), !box.isEmpty());
        if (!refusal)
            return;
        // Turns the box enum into the column's "local" or "state" for comparison.
        QCOMPARE(refusal->box == qm::TaxRateRefusal::LocalRate ? "local" : "state", box);
        // Only the start is compared, so a row may give just a leading part of the message, as the
        // decimal comma row does.
        QVERIFY2(refusal->text.startsWith(text), qPrintable(refusal->text));
    }

    // Three spaces after the code and a tab before the place name.
    void listText()
    {
        QCOMPARE(qm::taxRateListText("0102", "0.08", "Boise"),
                 "Code: 0102   Tax Rate: 0.08\tBoise");
    }

    // ESTIMATE and ORDER end with the given number; INVOICE ends at "#" without it.
    void copyCaption_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("caption");
        QTest::newRow("estimate") << "ESTIMATE"
                                  << "Copy Tax Rate info to the Current Estimate #1005";
        QTest::newRow("work order") << "ORDER"
                                    << "Copy Tax Rate info to the Current Work Order #1005";
        QTest::newRow("invoice") << "INVOICE"
                                 << "Copy Tax Rate info to the Current Invoice #";
    }
    void copyCaption()
    {
        QFETCH(QString, type);
        QFETCH(QString, caption);
        QCOMPARE(qm::copyTaxButtonCaption(type, "1005"), caption);
    }
};

QTEST_APPLESS_MAIN(tst_customerrules)
#include "tst_customerrules.moc"
