/*
 * Checks the statement that frmPayments prints. It looks at what reaches the recording printer, at
 * which twip positions and font sizes, how many jobs and pages there are, where pages break, and
 * how the window is left afterwards. Each test starts with the clock fixed at 9:00 on 14 March
 * 2026 and an empty shop, adds its own invoices and payments, and opens the window from the
 * work-order menu with openReceivables. It then clicks Print with a ScriptedPrinterDialog that
 * answers a copy count or cancels. indexOf finds print records by prefix, so positions can be
 * checked relative to a landmark such as the continuation line.
 */
#include "receivables/frmPayments.h"
#include "tests/receivables/receivablesfixture.h"
#include "tests/support/fixedclock.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/scriptedprinterdialog.h"

#include <QTest>

using platform::form;
using testsupport::PrintRecord;

// The receivables statement printed from the accounts-receivable window.
class tst_statement : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReceivablesBusiness> shop;
    std::unique_ptr<testsupport::FixedClock> clock;

    frmPayments &openReceivables()
    {
        ScriptedMessageBox none;
        shop->main().mnuFileApplyPayment_Click();
        return form<frmPayments>();
    }
    // Scans forward from from and returns the first record whose text starts with start, or -1.
    // Callers pass an earlier hit as from to search only after it.
    static int indexOf(const QList<PrintRecord> &texts, const QString &start, int from = 0)
    {
        for (int i = from; i < texts.size(); ++i)
            if (texts.at(i).text.startsWith(start))
                return i;
        return -1;
    }

private slots:
    void init()
    {
        clock =
            std::make_unique<testsupport::FixedClock>(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        shop = std::make_unique<ReceivablesBusiness>();
        QVERIFY(shop->open());
    }
    void cleanup()
    {
        shop.reset();
        clock.reset();
    }

    void cancelPrintsNothing()
    {
        QVERIFY(shop->addDocument("2001", "1001", "INVOICE", "CLOSED", "4001", "Acme", "100.00"));
        frmPayments &window = openReceivables();
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCancel();
        window.cmdPrint_Click();
        // The print dialog is preset to one copy. Cancelling prints nothing and leaves Frame2
        // shown.
        QCOMPARE(dialog.presets(), QList<int>{1});
        QVERIFY(printer.records().isEmpty());
        QVERIFY(window.Frame2.visible());
    }

    void emptyListPrintsOnePage()
    {
        frmPayments &window = openReceivables();
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(1);
        window.cmdPrint_Click();
        QCOMPARE(printer.jobCount(), 1);
        QCOMPARE(printer.pageCount(), 1);
        // With no invoices the page holds only the date, title, rules, headings, a zero balance
        // and the page number. The date is the fixed clock's 3/14/2026.
        QCOMPARE(
            printer.printedTexts(),
            (QStringList{"3/14/2026", "Statement for: All Customers     Sorted by Invoice Number",
                         QString(128, '_'), "Customer", "Invoice #", "Closed", "Aging", "Total",
                         "Balance", QString(102, '_'), " All Customers,  Balance Due   $0.00 ",
                         "Page 1"}));
        const QStringList lines = printer.lines();
        // Positions are in twips: the title at y 960, the headings at 2304, and the page number at
        // 3744. With content above it, the page number moves down, to 4793 in the next test.
        QVERIFY2(lines.contains("text 0,480 \"3/14/2026\" Arial 10"), qPrintable(lines.join('\n')));
        QVERIFY(lines.contains("text 1000,960 \"Statement for: All Customers     Sorted by Invoice "
                               "Number\" Arial 14 bold"));
        QVERIFY(lines.contains("text 4600,2304 \"Invoice #\" Arial 12"));
        QVERIFY(lines.contains("text 5000,3744 \"Page 1\" Arial 10"));
        QVERIFY(window.Frame2.visible());
    }

    void invoiceLinesAndCopies()
    {
        // On 3/14/2026, 1001 (closed 2/12/2026) is 30 days old: 28 days of February plus 2. 1002
        // has no closing date and must not be aged as 0 Days.
        QVERIFY(shop->addDocument("2001", "1001", "INVOICE", "CLOSED", "4001", "Acme Trucking",
                                  "1250.00", "-20.00", QDate(2026, 2, 12)));
        QVERIFY(shop->addDocument("2002", "1002", "INVOICE", "CLOSED", "4002", "Beta", "50.00",
                                  "50.00", QDate()));
        QVERIFY(shop->addPayment("5001", "4001", "1001", "2001", "1270.00", "2026-03-02", "Cash",
                                 "R-9"));
        frmPayments &window = openReceivables();
        window.optSortByCustomer.setValue(true);
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        // Three copies give three one-page jobs, each with its own Page 1.
        dialog.answerCopies(3);
        window.cmdPrint_Click();
        QCOMPARE(printer.jobCount(), 3);
        QCOMPARE(printer.pageCount(), 3);
        const QStringList lines = printer.lines();
        QCOMPARE(lines.count("text 5000,4793 \"Page 1\" Arial 10"), 3);
        // The first invoice's rule lies at the headings' Y; its line right below the rule.
        QVERIFY2(lines.contains("text 0,2304 \"" + QString(131, '_') + "\" Arial 14"),
                 qPrintable(lines.join('\n')));
        // The invoice line sits 336 below its rule at 2304, that is, at 2640.
        QVERIFY(lines.contains("text 200,2640 \"Acme Trucking\" Arial 10"));
        QVERIFY(lines.contains("text 4600,2640 \"1001\" Arial 10 bold"));
        QVERIFY(lines.contains("text 5800,2640 \"2/12/2026\" Arial 10"));
        QVERIFY(lines.contains("text 7000,2640 \"30 Days\" Arial 10"));
        // Right-aligned by width at 120 twips a character.
        QVERIFY(lines.contains("text 8120,2640 \"$1,250.00\" Arial 10"));
        // $1,250.00 has 9 characters, 9 × 120 = 1080, so it ends at 8120 + 1080 = 9200. ($20.00)
        // has 8 characters and ends at 9740 + 960 = 10700.
        QVERIFY(lines.contains("text 9740,2640 \"($20.00)\" Arial 10 bold"));
        // The payment line is 240 below the invoice line, at x 3000 in 8 pt.
        QVERIFY(lines.contains(
            "text 3000,2880 \"Payment Posted on 3/2/2026  $1270.00  Applied Cash  R-9\" Arial 8"));
        // Next invoice: rule at the row position, grown by 175 and 250, not below the payment.
        QVERIFY(lines.contains("text 0,3065 \"" + QString(131, '_') + "\" Arial 14"));
        // Beta's line is again 336 below its rule: 3065 + 336 = 3401.
        QVERIFY(lines.contains("text 200,3401 \"Beta\" Arial 10"));
        QVERIFY(!printer.printedTexts().contains("0 Days"));
        QVERIFY(
            printer.printedTexts().contains("Statement for: All Customers     Sorted by Customer"));
        // Printing walks the recordset to its end and leaves no invoice selected.
        QCOMPARE(window.lblInvoiceNumberToPay.caption(), QString());
        QVERIFY(window.AdodcInvoice.eof());
    }

    // Opened again (as after "Create a Payment"), the list is in invoice order whatever was
    // marked before, and the statement names that order.
    void statementNamesTheOrderTheListIsIn()
    {
        // After the sort by balance due and a reopening, 1002 must still print before 1001, in
        // descending invoice order.
        QVERIFY(shop->addDocument("2001", "1001", "INVOICE", "CLOSED", "4001", "Acme", "500.00"));
        QVERIFY(shop->addDocument("2002", "1002", "INVOICE", "CLOSED", "4001", "Acme", "20.00"));
        frmPayments &window = openReceivables();
        window.optSortByBalanceDue.setValue(true);
        window.hide();
        openReceivables();
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(1);
        window.cmdPrint_Click();
        const QStringList printed = printer.printedTexts();
        QVERIFY2(printed.contains("Statement for: All Customers     Sorted by Invoice Number"),
                 qPrintable(printed.join('\n')));
        QVERIFY(printed.indexOf("1002") < printed.indexOf("1001"));
    }

    // 60 payments: the 55th brings the row position to 12250, so it is the last on the page;
    // the rest follow the repeated header, before the next invoice.
    void paymentsRunOntoTheNextPage()
    {
        // 1001 owes 40.00 and carries 60 payments of 1.00 on the same date. 1000 comes after it in
        // descending order, so it must follow all 60 payments.
        QVERIFY(shop->addDocument("2001", "1001", "INVOICE", "CLOSED", "4001", "Acme", "100.00",
                                  "40.00"));
        QVERIFY(shop->addDocument("2002", "1000", "INVOICE", "CLOSED", "4001", "Acme", "10.00"));
        for (int i = 1; i <= 60; ++i)
            QVERIFY(shop->addPayment(QString::number(5000 + i), "4001", "1001", "2001", "1.00",
                                     "2026-03-02", "Cash", QString::number(i)));
        frmPayments &window = openReceivables();
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(1);
        window.cmdPrint_Click();
        QCOMPARE(printer.jobCount(), 1);
        QCOMPARE(printer.pageCount(), 2);
        const QList<PrintRecord> texts = printer.texts();
        const int continued = indexOf(texts, "Continued on next page...");
        QVERIFY(continued > 0);
        // Just before the continuation line come the 55th payment and then an 8 pt rule of 103
        // underscores, in the size of the last printed line.
        QVERIFY(texts.at(continued - 2).text.endsWith("Applied Cash  55"));
        QCOMPARE(texts.at(continued - 1).text, QString(103, '_'));
        QCOMPARE(texts.at(continued - 1).font.size, 8.0);
        QCOMPARE(texts.at(continued + 1).text, QString("Page 1"));
        const int secondTitle = indexOf(texts, "Statement for:", continued);
        // The repeated title on page 2 is followed by a shorter rule of 85 underscores.
        QCOMPARE(texts.at(secondTitle + 1).text, QString(85, '_'));
        const int next = indexOf(texts, "Payment Posted on", secondTitle);
        QVERIFY(texts.at(next).text.endsWith("Applied Cash  56"));
        // The new page starts with two empty 8 pt lines, so its headings lie at 2208, with
        // one empty 12 pt line below them.
        const int headings = indexOf(texts, "Customer", secondTitle);
        QCOMPARE(texts.at(headings).y, 2208.0);
        QCOMPARE(texts.at(next).y, 2208.0 + 288 + 288);
        // The next invoice's rule: 250 below the headings plus the rest of the payments.
        const int nextRule = indexOf(texts, QString(131, '_'), next);
        // Payments 56 to 60 add 5 × 175, plus 250: 2208 + 875 + 250 = 3333.
        QCOMPARE(texts.at(nextRule).y, 2208.0 + 5 * 175 + 250);
        QCOMPARE(texts.last().text, QString("Page 2"));
    }

    // Twenty Acme invoices with no payments, listed from 1119 down to 1100.
    void invoiceWithoutPaymentsAtTheBottomBreaksInItsOwnSize()
    {
        // Each invoice without payments moves the row position by 336 + 250.
        for (int i = 0; i < 20; ++i)
            QVERIFY(shop->addDocument(QString::number(2100 + i), QString::number(1100 + i),
                                      "INVOICE", "CLOSED", "4001", "Acme", "10.00"));
        frmPayments &window = openReceivables();
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(1);
        window.cmdPrint_Click();
        const QList<PrintRecord> texts = printer.texts();
        const int continued = indexOf(texts, "Continued on next page...");
        QVERIFY(continued > 0);
        // The rule before the continuation line is 10 pt, the size of an invoice line, where after
        // a payment it was 8 pt.
        QCOMPARE(texts.at(continued - 1).font.size, 10.0);
        // The row position after the k-th invoice is 2054 + 586 k: the 18th (1102) reaches
        // 12250 and the page frame follows it; 1101 opens the next page, 250 below the headings.
        QVERIFY(indexOf(texts, "1102") < continued);
        QCOMPARE(texts.at(continued - 2).text, QString("$10.00"));
        const int first = indexOf(texts, "1101");
        QVERIFY(first > continued);
        // On page 2 the headings are back at 2304, so 1101's line lies at 2304 + 250 + 336 = 2890.
        QCOMPARE(texts.at(first).y, 2304.0 + 250 + 336);
        QCOMPARE(printer.pageCount(), 2);
    }

    // The statement reads the payments of every printed invoice in one query; each invoice
    // must get exactly what its own query by number gives the payment list, in that order.
    void paymentsReadTogetherMatchEachInvoicesOwn()
    {
        // 1004's balance of 0.00 keeps it off the list, so payment 5003 belongs to a document that
        // is not printed. Payment 5002 names a12 yet counts for A12, and 5005 has an empty amount.
        QVERIFY(shop->addDocument("2001", "1001", "INVOICE", "CLOSED", "4001", "Acme", "300.00",
                                  "100.00"));
        QVERIFY(shop->addDocument("2002", "1002", "INVOICE", "CLOSED", "4002", "Beta", "50.00"));
        QVERIFY(shop->addDocument("2003", "A12", "INVOICE", "CLOSED", "4001", "Acme", "80.00",
                                  "20.00"));
        QVERIFY(shop->addDocument("2004", "1004", "INVOICE", "CLOSED", "4002", "Beta", "10.00",
                                  "0.00"));
        // Interleaved, one to a document not listed, one matched by the number's letter case.
        QVERIFY(shop->addPayment("5001", "4001", "1001", "2001", "150.00", "2026-03-02", "Cash"));
        QVERIFY(shop->addPayment("5002", "4001", "a12", "2003", "60.00", "2026-03-03"));
        QVERIFY(shop->addPayment("5003", "4002", "1004", "2004", "10.00", "2026-03-04"));
        QVERIFY(
            shop->addPayment("5004", "4001", "1001", "2001", "50.00", "2026-02-01", "Check", "77"));
        QVERIFY(shop->addPayment("5005", "4001", "A12", "2003", "", "2026-03-05"));

        frmPayments &window = openReceivables();
        // readStatement gives the listed invoices with payments from the single read. Each is
        // compared with readPaymentsOf for that number, passed through listPayments.
        const QList<qm::StatementInvoice> invoices = window.readStatement();
        QStringList numbers;
        for (const qm::StatementInvoice &invoice : invoices) {
            numbers << invoice.number;
            const auto own = qm::readPaymentsOf(shop->connection, invoice.number);
            QVERIFY(own.has_value());
            QCOMPARE(invoice.payments, qm::listPayments(*own).lines);
        }
        QCOMPARE(numbers, (QStringList{"1002", "1001", "A12"})); // the list's order, no "0.00"
        QCOMPARE(invoices.at(1).payments, (QStringList{"3/2/2026  $150.00  Applied Cash  100",
                                                       "2/1/2026  $50.00  Applied Check  77"}));
        // A12 gets both of its payments, including the one recorded under lowercase a12.
        QCOMPARE(invoices.at(2).payments.size(), 2);
        QVERIFY(invoices.at(0).payments.isEmpty());
        QCOMPARE(invoices.at(1).customer, QString("Acme"));
        QCOMPARE(invoices.at(1).total, QString("300.00"));
        QCOMPARE(invoices.at(1).balance, QString("100.00"));
        // 1001 was added without a date closed, and it reads back as 1 March 2026.
        QCOMPARE(invoices.at(1).closed, QDate(2026, 3, 1));
    }

    void printerFailureGivesTheWindowBack()
    {
        frmPayments &window = openReceivables();
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(1);
        // The printer fails after two operations: no job completes, and the window is left with
        // Frame2 shown.
        printer.failAfter(2);
        ScriptedMessageBox boxes;
        window.cmdPrint_Click();
        QCOMPARE(printer.jobCount(), 0);
        QVERIFY(window.Frame2.visible());
        // The printer tells the person once the click is over.
        boxes.expect("The printout could not be printed.");
        QCoreApplication::processEvents();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
    }
};

QTEST_MAIN(tst_statement)
#include "tst_statement.moc"
