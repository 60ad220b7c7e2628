/*
 * Drives the register, sales and sales-tax windows through their Print buttons and checks what
 * reaches the recording printer: which jobs ran, which texts were printed, and where, in which
 * font and with which sums. Each test builds its invoices on a fresh ReportBusiness, opens a
 * window from the main form's menu, and scripts the printer dialog's answers and the expected
 * message boxes before clicking Print. The job, find and textsOf helpers cut the printer's flat
 * record stream into one job's text records and pick single records out of it. Positions are
 * compared in twips against the printer's fixed character and line metrics, so a change to a
 * column's x or a line's height shows up as a failed comparison.
 */
#include "platform/sqlite.h"
#include "reports/frmInvoiceRegister.h"
#include "reports/frmSalesReport.h"
#include "reports/frmSalesTaxReport.h"
#include "reports/reportframe.h"
#include "reports/reportrules.h"
#include "tests/reports/reportbusiness.h"
#include "tests/support/formfixtures.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/scriptedprinterdialog.h"

#include <QTest>

using platform::Answer;
using platform::form;
using testsupport::PrintRecord;

// The printed register, sales report and sales-tax report: the frame's page break and
// copies, and each printout's lines, figures and totals. The recording printer's fixed
// metrics: 120 twips a character and 240 a line at 10 pt, 336 a line at 14 pt.
class tst_reportprintouts : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportBusiness> shop;

    // The text records of one job (0-based), in order.
    static QList<PrintRecord> job(const testsupport::RecordingPrinter &printer, int index)
    {
        // Collects only the asked-for job: records before that job are skipped and the loop stops
        // at the job's own EndDocument. An index past the last job yields an empty list.
        QList<PrintRecord> texts;
        int current = 0;
        for (const PrintRecord &record : printer.records()) {
            if (record.kind == PrintRecord::EndDocument) {
                // The post-increment compares before counting, so with index 1 the first
                // EndDocument moves current from 0 to 1 and continues, and the second one ends the
                // loop.
                if (current++ == index)
                    break;
                continue;
            }
            // Records of other kinds inside the job are dropped, so positions in the result count
            // texts only.
            if (current == index && record.kind == PrintRecord::Text)
                texts << record;
        }
        return texts;
    }
    static const PrintRecord *find(const QList<PrintRecord> &texts, const QString &text,
                                   int occurrence = 0)
    {
        // occurrence is counted down only on matching texts, so occurrence 1 returns the second
        // record with that text. The pointer points into the list passed in and is null when there
        // are fewer matches.
        for (const PrintRecord &record : texts)
            if (record.text == text && occurrence-- == 0)
                return &record;
        return nullptr;
    }
    static QStringList textsOf(const QList<PrintRecord> &records)
    {
        QStringList texts;
        for (const PrintRecord &record : records)
            texts << record.text;
        return texts;
    }

private slots:
    void init()
    {
        // A new business for each test, so invoices added by one test never appear in another's
        // lists or totals.
        shop = std::make_unique<ReportBusiness>();
        QVERIFY(shop->open("1100", "2100"));
    }
    void cleanup()
    {
        // Forms are destroyed before the business is released. The busy timeout goes back to 5000
        // because registerThatCouldNotBeReadIsNotPrinted lowers it to 50.
        platform::destroyAllForms();
        shop.reset();
        platform::Connection::setBusyTimeout(5000);
    }

    // ---- Frame ----

    void pageBreaksAfterARowStartingAtTheThreshold_data()
    {
        QTest::addColumn<double>("rowY");
        QTest::addColumn<bool>("breaks");
        // 12250 is the threshold: a row starting one twip above it stays on the page, a row
        // starting at or past it breaks.
        QTest::newRow("12249") << 12249.0 << false;
        QTest::newRow("12250") << 12250.0 << true;
        QTest::newRow("13000") << 13000.0 << true;
    }
    void pageBreaksAfterARowStartingAtTheThreshold()
    {
        QFETCH(double, rowY);
        QFETCH(bool, breaks);
        testsupport::RecordingPrinter printer;
        // A frame with one title line and one heading at x 200, laid out outside any report
        // window.
        qm::ReportFrame frame("3/14/2026", {"Title"}, {{200, 0, "Heading"}});
        frame.startCopy();
        QVERIFY(frame.printPageHeader());
        // Puts the cursor one 10-point line (240) below the row's top, as if the row at rowY had
        // just been printed.
        platform::printer().setCurrentY(rowY + 240);
        QCOMPARE(frame.afterRow(rowY), breaks);
        QCOMPARE(printer.pageCount(), breaks ? 2 : 1);
        QCOMPARE(frame.page(), breaks ? 2 : 1);
        const QStringList texts = printer.printedTexts();
        QCOMPARE(texts.contains("Continued on next page..."), breaks);
        if (breaks) {
            const int at = texts.indexOf("Continued on next page...");
            // When a page breaks, the last texts of page 1 are a rule of 103 underscores, the
            // continuation notice and the page number, in that order.
            QCOMPARE(texts.mid(at - 1, 3),
                     QStringList({QString(103, u'_'), "Continued on next page...", "Page 1"}));
            // The header again, and the rows one empty 14-point line lower than on page 1.
            QCOMPARE(texts.count("Title"), 2);
            // The second page's header ends at lastHeadingY, and rows resume two 14-point lines (2
            // × 336) below it.
            QCOMPARE(platform::printer().currentY(), frame.lastHeadingY() + 336 + 336);
        }
    }

    // ---- Register ----

    void registerPrintsTheListedRowsOnceACopy()
    {
        QVERIFY(
            shop->addInvoice("2001", "999", "4001", "A Name Of Exactly 21c", "2026-03-02", "10.00",
                             {{"InvoiceEquipmentMake", "Ford"}, {"InvoiceEquipmentSerial", "S1"}}));
        QVERIFY(shop->addInvoice("2002", "1000", "4002", "Zeta", "2026-03-02", "5.00"));
        shop->main().mnuFileInvoiceRegister_Click();
        frmInvoiceRegister &r = form<frmInvoiceRegister>();

        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        {
            ScriptedMessageBox boxes;
            // Answering No to the record count ends the print: no printer dialog is shown and no
            // job starts.
            boxes.expect("There are 2 records to print", Answer::No);
            r.cmdPrint_Click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
            QCOMPARE(boxes.shown().at(0).icon, int(platform::IconQuestion));
            QCOMPARE(boxes.shown().at(0).title, "");
            QCOMPARE(dialog.shown(), 0);
        }
        // The dialog answers in turn: the first run is cancelled, the second asks for 3 copies.
        dialog.answerCancel();
        dialog.answerCopies(3);
        for (int run = 0; run < 2; ++run) {
            ScriptedMessageBox boxes;
            boxes.expect("approximately 0.04 printed pages", Answer::Yes);
            r.cmdPrint_Click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        // The dialog was shown twice and started at 1 copy both times, even though 3 were chosen
        // in the earlier run.
        QCOMPARE(dialog.presets(), QList<int>({1, 1}));
        // The cancelled run printed nothing, and the second printed one job for each of its 3
        // copies.
        QCOMPARE(printer.jobCount(), 3);
        for (int copy = 0; copy < 3; ++copy) {
            const QList<PrintRecord> texts = job(printer, copy);
            // A tab moves to the next print zone: the date line comes in pieces.
            QCOMPARE(texts.at(0).text, "3/14/2026");
            QCOMPARE(texts.at(1).text, "Invoice Register");
            QCOMPARE(texts.last().text, "Page 1");
            QCOMPARE(texts.last().x, 5000.0);
            QVERIFY(find(texts, "1000"));
        }
        const QList<PrintRecord> texts = job(printer, 0);
        // The filter line starts at x 1000, not at the 200 margin used by the rows.
        QCOMPARE(find(texts, "All Customers - , , , ")->x, 1000.0);
        const PrintRecord *heading = find(texts, "Make - Model - Serial - Unit#");
        const PrintRecord *number = find(texts, "999");
        QVERIFY(heading && number);
        // The first row is one 14-point line (336) below the equipment heading, at the 200 margin.
        QCOMPARE(number->y, heading->y + 336);
        QCOMPARE(number->x, 200.0);
        QCOMPARE(find(texts, "3/1/2026")->y, number->y);
        // The name column starts at x 2800 and the equipment column at x 5700.
        QCOMPARE(find(texts, "A Name Of Exactly 21")->x, 2800.0);
        QCOMPARE(find(texts, "Ford  Mod:   Ser: S1  Unit #: ")->x, 5700.0);
        QCOMPARE(find(texts, "1000")->y, number->y + 240); // by name: Zeta after the other
        // The total is 10.00 + 5.00, printed bold in 12 point at the left margin.
        const PrintRecord *total = find(texts, " Total Sales History  $15.00");
        QVERIFY(total);
        QCOMPARE(total->x, 200.0);
        QVERIFY(total->font.bold);
        QCOMPARE(total->font.size, 12.0);
    }

    // Printing walks the list to its end; Retrieve afterwards still opens the row it names.
    void printingKeepsTheChosenRegisterRowForRetrieve()
    {
        QVERIFY(shop->addInvoice("2001", "999", "4001", "Acme", "2026-03-02", "10.00"));
        QVERIFY(shop->addInvoice("2002", "1000", "4002", "Zeta", "2026-03-02", "5.00"));
        frmInvoiceHeader &w = shop->main();
        w.mnuFileInvoiceRegister_Click();
        frmInvoiceRegister &r = form<frmInvoiceRegister>();
        // Row 0 is invoice 999, because "Acme" sorts before "Zeta". The click puts that row's
        // number in the Retrieve caption.
        r.AdodcRegister.moveTo(0);
        r.DataGridRegister_Click();
        QCOMPARE(r.cmdGo.caption(), "Retrieve Invoice # 999");

        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(1);
        ScriptedMessageBox boxes;
        boxes.expect("There are 2 records to print", Answer::Yes);
        r.cmdPrint_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(printer.jobCount(), 1);
        // Printing walked the recordset to its end, yet the position is back on row 0 and the
        // caption is unchanged.
        QCOMPARE(r.AdodcRegister.position(), 0);
        QCOMPARE(r.cmdGo.caption(), "Retrieve Invoice # 999");
        r.cmdGo_Click();
        QCOMPARE(w.lblInvoiceNumber.caption(), "999");
    }

    void emptyRegisterPrintsHeaderTotalAndPageOne()
    {
        // The work-in-process list of an empty shop: it has no rows, and its total line reads
        // "Work In Process".
        shop->main().mnuFileOpenInvoices_Click();
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(1);
        ScriptedMessageBox boxes;
        boxes.expect("There are 0 records to print\r\n\r\nThe print-out will consist of "
                     "approximately 0.00 printed pages.",
                     Answer::Yes);
        form<frmInvoiceRegister>().cmdPrint_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        const QStringList texts = printer.printedTexts();
        // Even with nothing listed, the page ends with a rule of 102 underscores, a $0.00 total
        // and the page number.
        QCOMPARE(texts.mid(texts.size() - 3),
                 QStringList(
                     {QString(102, u'_'), "  Total Dollars in Work In Process  $0.00", "Page 1"}));
    }

    // A register whose documents could not be read is not printed: its empty list and empty
    // total would print as a register with nothing on it. Read again, it prints.
    void registerThatCouldNotBeReadIsNotPrinted_data()
    {
        QTest::addColumn<bool>("workInProcess");
        QTest::newRow("register") << false;
        QTest::newRow("work in process") << true;
    }
    void registerThatCouldNotBeReadIsNotPrinted()
    {
        QFETCH(bool, workInProcess);
        QVERIFY(shop->addInvoice("2001", "999", "4001", "Acme", "2026-03-02", "10.00"));
        QVERIFY(shop->addDocument(
            "2002", "1000", "ORDER", "OPEN",
            {{"InvoiceBillToCustomerName", "Acme"}, {"InvoiceTotalParts", "20.00"}}));
        frmInvoiceHeader &w = shop->main();
        const auto open = [&w, workInProcess] {
            if (workInProcess)
                w.mnuFileOpenInvoices_Click();
            else
                w.mnuFileInvoiceRegister_Click();
        };
        open();
        frmInvoiceRegister &r = form<frmInvoiceRegister>();
        {
            // A short busy timeout makes the read fail quickly while the file is locked, instead
            // of waiting the default.
            platform::Connection::setBusyTimeout(50);
            // While other is in scope the shop's file stays locked, so the re-sort below reads
            // again and fails. The lock goes at the end of this block.
            const auto other = shop->folder->lockedBy("Shop.mdb");
            QVERIFY(other);
            ScriptedMessageBox boxes;
            boxes.expect("could not be read");
            r.optSortByInvoice.setValue(true);
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }

        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(1);
        {
            ScriptedMessageBox boxes;
            boxes.expect("The documents could not be read from the business database, so the "
                         "list cannot be printed.");
            // After the failed read, Print shows only the critical Database Error box: no printer
            // dialog and no job.
            r.cmdPrint_Click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
            QCOMPARE(boxes.shown().at(0).title, "Database Error");
            QCOMPARE(boxes.shown().at(0).icon, int(platform::IconCritical));
            QCOMPARE(dialog.shown(), 0);
            QCOMPARE(printer.jobCount(), 0);
        }

        ScriptedMessageBox boxes;
        boxes.expect("There are 1 records to print", Answer::Yes);
        // Changing the sort reads again, now without the lock, and the list prints its single
        // document.
        r.optSortByCustomer.setValue(true);
        r.cmdPrint_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(printer.jobCount(), 1);
        QVERIFY(printer.printedTexts().contains(workInProcess ? "1000" : "999"));
    }

    // ---- Sales report ----

    void salesReportLinesAndTotals()
    {
        // Three invoices fall in 3/10 to 3/14. Invoice 2004, closed 3/15, is after the clock's
        // date and is left out, so the list has 3 rows.
        QVERIFY(shop->addInvoice("2001", "1001", "4001", "Acme", "2026-03-10", "1234.50",
                                 {{"InvoiceCostOfSales", "984.50"},
                                  {"InvoiceGrossProfit", "250.00"},
                                  {"InvoiceGPPercent", "20.25%"}}));
        QVERIFY(shop->addInvoice("2002", "1002", "4001", "Acme", "2026-03-14", "-1234.50",
                                 {{"InvoiceCostOfSales", "0"}, {"InvoiceGrossProfit", "-20"}}));
        QVERIFY(
            shop->addInvoice("2003", "1003", "4001", "Acme", "2026-03-14", "1000.00",
                             {{"InvoiceCostOfSales", "20.00"}, {"InvoiceGrossProfit", "20.00"}}));
        QVERIFY(shop->addInvoice("2004", "1004", "4001", "Acme", "2026-03-15", "99.00"));
        shop->main().mnuFileSales_Click();
        frmSalesReport &s = form<frmSalesReport>();
        // Only the From date is set; To stays at the clock's date, 3/14/2026, as the third title
        // line shows.
        s.DTPickerFromDate.setValue(QDate(2026, 3, 10));

        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(2);
        ScriptedMessageBox none;
        s.cmdPrint_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(s.LstSales.listCount(), 3);
        QCOMPARE(printer.jobCount(), 2);
        const QList<PrintRecord> first = job(printer, 0);
        // Both copies print 1000.00 as the sales total, not 2000.00 on the second.
        QCOMPARE(textsOf(first), textsOf(job(printer, 1))); // totals not carried over
        QCOMPARE(textsOf(first.mid(1, 3)),
                 QStringList({"Sales Report", "All Customers", "From 3/10/2026   To 3/14/2026"}));
        QCOMPARE(first.at(1).x, 1000.0);
        const PrintRecord *sales = find(first, "$1,234.50");
        QVERIFY(sales);
        // Money is right-aligned at x 3700: "$1,234.50" is 9 characters of 120 twips, so it starts
        // at 2620.
        QCOMPARE(sales->x, 3700.0 - 9 * 120);
        QVERIFY(!sales->font.bold);
        QCOMPARE(find(first, "($1,234.50)")->x, 3700.0 - 11 * 120);
        // The stored GP percent is printed as given, right-aligned at x 7200: 6 characters start
        // at 6480.
        QCOMPARE(find(first, "20.25%")->x, 7200.0 - 6 * 120);
        QCOMPARE(find(first, "3/10/2026")->x, 200.0);

        const PrintRecord *total = find(first, "Total", 1); // the first is a heading
        QVERIFY(total);
        QCOMPARE(total->x, 700.0);
        QVERIFY(total->font.bold && !total->font.underline);
        // Total sales are 1234.50 − 1234.50 + 1000.00 = 1000.00. The first "$1,000.00" is invoice
        // 1003's own row, the second is the total.
        const PrintRecord *salesSum = find(first, "$1,000.00", 1); // after the row's own
        QVERIFY(salesSum);
        QCOMPARE(salesSum->y, total->y);
        QVERIFY(salesSum->font.bold && salesSum->font.underline);
        QCOMPARE(find(first, "$250.00", 1)->y, total->y); // 250 - 20 + 20
        // 250.00 profit on 1000.00 sales gives 25.00%.
        QCOMPARE(find(first, "25.00%")->y, total->y);
        const PrintRecord *average = find(first, "Average Per Ticket");
        // The averages are 500 twips below the totals: 1000.00 / 3 invoices = 333.33 per ticket,
        // and 25.00% again.
        QCOMPARE(average->y, total->y + 500);
        QCOMPARE(find(first, "$333.33")->y, average->y);
        QCOMPARE(find(first, "25.00%", 1)->y, average->y);
        QCOMPARE(first.last().text, "Page 1");
        QCOMPARE(first.last().x, 5000.0);
        // The page number sits at x 5000, y 14000, at the page's foot.
        QCOMPARE(first.last().y, 14000.0);
    }

    void salesReportWithAReversedRangePrintsZeros()
    {
        shop->main().mnuFileSales_Click();
        frmSalesReport &s = form<frmSalesReport>();
        // From 3/20 is after To 3/14. The box asks for a correction, and a page is still printed,
        // with its sums at zero.
        s.DTPickerFromDate.setValue(QDate(2026, 3, 20));
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(1);
        ScriptedMessageBox boxes;
        boxes.expect("Please correct the date range");
        s.cmdPrint_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        const QStringList texts = printer.printedTexts();
        // Six dollar amounts of $0.00 and two percentages of 0.00% are printed, then the page
        // number.
        QCOMPARE(texts.count("$0.00"), 6);
        QCOMPARE(texts.count("0.00%"), 2);
        QCOMPARE(texts.last(), "Page 1");
    }

    // ---- Sales-tax report ----

    void salesTaxReportWithNothingListed()
    {
        // Both dates default to the clock's date, and nothing is listed.
        shop->main().mnuFileSalesTaxReport_Click();
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(1);
        form<frmSalesTaxReport>().cmdPrint_Click();
        const QList<PrintRecord> texts = job(printer, 0);
        QCOMPARE(textsOf(texts.mid(1, 2)),
                 QStringList({"Sales Tax Report", "From 3/14/2026      To 3/14/2026"}));
        const PrintRecord *subTotal = find(texts, "Sub Total");
        QVERIFY(subTotal);
        // With no rows, Sub Total is printed in the page header's 14-point font, 500 below the
        // Customer heading.
        QCOMPARE(subTotal->font.size, 14.0); // after the page header
        QVERIFY(subTotal->font.bold);
        const PrintRecord *heading = find(texts, "Customer");
        QCOMPARE(subTotal->y, heading->y + 500);
        QVERIFY(find(texts, "Grand Total"));
        QCOMPARE(textsOf(texts).count("$0.00"), 8);
        QCOMPARE(texts.last().text, "Page 1");
    }

    void salesTaxReportGroupsAndSums()
    {
        // Two tax locations: 4410 has a taxable 1001 and a non-taxable 1002, and 4420 has a
        // taxable 1003. The 9.99 stored on 1002 is not counted.
        QVERIFY(shop->addInvoice("2001", "1001", "4001", "Acme", "2026-03-10", "100.00",
                                 {{"CustomerTaxLocationCode", "4410"},
                                  {"InvoiceTaxableYesNo", "Yes"},
                                  {"InvoiceLocalTaxAmount", 1.5},
                                  {"InvoiceStateTaxAmount", 5},
                                  {"InvoiceTaxAmount", "6.50"}}));
        QVERIFY(shop->addInvoice("2002", "1002", "4001", "Acme", "2026-03-11", "40.00",
                                 {{"CustomerTaxLocationCode", "4410"},
                                  {"InvoiceTaxableYesNo", "No"},
                                  {"InvoiceTaxAmount", "9.99"}}));
        QVERIFY(shop->addInvoice("2003", "1003", "4001", "Acme", "2026-03-12", "10.00",
                                 {{"CustomerTaxLocationCode", "4420"},
                                  {"InvoiceTaxableYesNo", "Yes"},
                                  {"InvoiceLocalTaxAmount", 0.1},
                                  {"InvoiceStateTaxAmount", 0.5},
                                  {"InvoiceTaxAmount", "0.60"}}));
        shop->main().mnuFileSalesTaxReport_Click();
        frmSalesTaxReport &t = form<frmSalesTaxReport>();
        t.DTPickerFromDate.setValue(QDate(2026, 3, 1));
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(1);
        t.cmdPrint_Click();
        // Each group lists its invoices and then four more lines: (2 + 4) for 4410 and (1 + 4) for
        // 4420.
        QCOMPARE(t.lstTaxes.listCount(), 2 + 4 + 1 + 4); // Go ran first
        const QList<PrintRecord> texts = job(printer, 0);
        // A non-taxable invoice's number is printed with a trailing "*".
        const PrintRecord *nonTaxable = find(texts, "1002*");
        QVERIFY(nonTaxable);
        const PrintRecord *taxable = find(texts, "1001"); // highest number first
        QCOMPARE(taxable->y, nonTaxable->y + 240);
        // The 4410 Sub Total is 250 twips below its last row: 100.00 + 40.00 = 140.00 in sales.
        QCOMPARE(find(texts, "$140.00")->y, taxable->y + 250); // the group's Sub Total
        const PrintRecord *subTotal = find(texts, "Sub Total");
        QCOMPARE(subTotal->y, taxable->y + 250);
        QCOMPARE(subTotal->font.size, 10.0);
        // The third "4410" is on the Sub Total line, after the two rows' own codes.
        QCOMPARE(find(texts, "4410", 2)->y, subTotal->y); // the code of the group that ends
        // The next group's first row is 480 twips below the Sub Total line.
        QCOMPARE(find(texts, "1003")->y, subTotal->y + 480);
        const PrintRecord *grand = find(texts, "Grand Total");
        QVERIFY(grand);
        // The grand sales are 100 + 40 + 10 = 150.00; the grand tax is 6.50 + 0.60 = 7.10, with
        // 1002's 9.99 left out.
        QCOMPARE(find(texts, "$150.00")->y, grand->y);
        QCOMPARE(find(texts, "$7.10")->y, grand->y);
        QVERIFY(find(texts, "$7.10")->font.underline);
        // Underlined and right-aligned at x 9000: "$7.10" is 5 characters, so it starts at 8400.
        QCOMPARE(find(texts, "$7.10")->x, 9000.0 - 5 * 120);
    }

    // A taxable flag other than "Yes" counts as "No" everywhere: the window lists and marks
    // the invoice and sums it into its Sub Total, the printout prints it alike, and the
    // purge takes it with the others.
    void taxFlagOtherThanYesIsNotTaxableOnScreenPaperAndPurge_data()
    {
        QTest::addColumn<QVariant>("flag");
        QTest::newRow("No") << QVariant("No");
        QTest::newRow("empty") << QVariant("");
        QTest::newRow("no value") << QVariant();
        QTest::newRow("other letter case") << QVariant("yes");
        QTest::newRow("other text") << QVariant("Maybe");
    }
    void taxFlagOtherThanYesIsNotTaxableOnScreenPaperAndPurge()
    {
        QFETCH(QVariant, flag);
        QVERIFY(shop->addInvoice("2001", "1001", "4001", "Acme", "2026-03-10", "100.00",
                                 {{"CustomerTaxLocationCode", "4410"},
                                  {"InvoiceTaxableYesNo", "Yes"},
                                  {"InvoiceLocalTaxAmount", 1.5},
                                  {"InvoiceStateTaxAmount", 5},
                                  {"InvoiceTaxAmount", "6.50"}}));
        // Invoice 2002 carries stored tax amounts as well, so a flag that wrongly counted as Yes
        // would raise the local, state and total tax sums.
        QVERIFY(shop->addInvoice("2002", "1002", "4001", "Acme", "2026-03-11", "40.00",
                                 {{"CustomerTaxLocationCode", "4410"},
                                  {"InvoiceTaxableYesNo", flag},
                                  {"InvoiceLocalTaxAmount", 1},
                                  {"InvoiceStateTaxAmount", 2},
                                  {"InvoiceTaxAmount", "3.00"}}));
        shop->main().mnuFileSalesTaxReport_Click();
        frmSalesTaxReport &t = form<frmSalesTaxReport>();
        t.DTPickerFromDate.setValue(QDate(2026, 3, 1));
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(1);
        t.cmdPrint_Click();

        // On screen: listed with "*" and no tax, its sales in the Sub Total and the grand sales.
        QCOMPARE(t.lstTaxes.listCount(), 2 + 4);
        // The on-screen row is tab-separated. Its tax cells are $0.00 despite the stored 1, 2 and
        // 3.00, and its item data is the record number, 2002.
        QVERIFY(t.lstTaxes.list(0).contains("\t1002*\t$40.00\t    4410\t$0.00\t$0.00\t$0.00\t"));
        QCOMPARE(t.lstTaxes.itemData(0), 2002);
        // Sales are 100 + 40 = 140, but the tax sums hold only 2001's 1.5, 5 and 6.5.
        QCOMPARE(t.lstTaxes.list(3), qm::subTotalRowText(140, 1.5, 5, 6.5));
        QCOMPARE(t.lblInvoiceGrandTotal.caption(), " $140.00");
        QCOMPARE(t.lblGrandTotalTax.caption(), " $6.50");

        // On paper: the same line and the same sums.
        const QList<PrintRecord> texts = job(printer, 0);
        const PrintRecord *line = find(texts, "1002*");
        QVERIFY(line);
        QStringList cells;
        for (const PrintRecord &text : texts)
            if (text.y == line->y && text.x > line->x)
                cells << text.text;
        QCOMPARE(cells, QStringList({"$40.00", "4410", "$0.00", "$0.00", "$0.00", "Acme"}));
        const PrintRecord *subTotal = find(texts, "Sub Total");
        const PrintRecord *grand = find(texts, "Grand Total");
        QVERIFY(subTotal && grand);
        for (const double y : {subTotal->y, grand->y}) {
            QStringList sums;
            for (const PrintRecord &text : texts)
                if (text.y == y && text.text.startsWith(u'$'))
                    sums << text.text;
            QCOMPARE(sums, QStringList({"$140.00", "$1.50", "$5.00", "$6.50"}));
        }

        ScriptedMessageBox boxes;
        // The purge asks three questions and then reports that two invoices went, whatever the
        // flag of 2002.
        boxes.expect(qm::purgeWarning(1), Answer::Yes)
            .expect(qm::purgeWarning(2), Answer::Yes)
            .expect(qm::purgeWarning(3), Answer::Ok)
            .expect("2 Inovoices from");
        t.mnuFilePurge_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(shop->documentCount(), 0);
    }

    void salesTaxReportBreaksPagesAndNumbersThem()
    {
        // 60 taxable invoices of 1.00 each with 0.10 tax, all in location 4410: too many for one
        // page.
        for (int i = 0; i < 60; ++i)
            QVERIFY(shop->addInvoice(QString::number(3000 + i), QString::number(5000 + i), "4001",
                                     "Acme", "2026-03-10", "1.00",
                                     {{"CustomerTaxLocationCode", "4410"},
                                      {"InvoiceTaxableYesNo", "Yes"},
                                      {"InvoiceTaxAmount", "0.10"}}));
        shop->main().mnuFileSalesTaxReport_Click();
        frmSalesTaxReport &t = form<frmSalesTaxReport>();
        t.DTPickerFromDate.setValue(QDate(2026, 3, 1));
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(2);
        t.cmdPrint_Click();
        QCOMPARE(printer.jobCount(), 2);
        // Two copies of two pages each make four pages in all.
        QCOMPARE(printer.pageCount(), 4);
        const QList<PrintRecord> texts = job(printer, 0);
        const PrintRecord *continued = find(texts, "Continued on next page...");
        QVERIFY(continued);
        // The row before the break started at 12250 or lower; the one before it did not.
        int at = 0;
        // The index of the continuation notice; from there the loop below walks back to the rows
        // above it.
        while (texts.at(at).text != "Continued on next page...")
            ++at;
        double lastRowY = 0, rowBeforeY = 0;
        // Each row prints the customer name "Acme", so the last two names found walking back are
        // the last two rows of page 1.
        for (int i = at; i >= 0; --i)
            if (texts.at(i).text == "Acme") {
                if (lastRowY == 0)
                    lastRowY = texts.at(i).y;
                else {
                    rowBeforeY = texts.at(i).y;
                    break;
                }
            }
        // The same 12250 threshold as the frame test: the break follows the first row starting at
        // or past it.
        QVERIFY(lastRowY >= 12250);
        QVERIFY(rowBeforeY < 12250);
        QCOMPARE(texts.last().text, "Page 2");
        // The final Sub Total, then the Grand Total, carry all rows of both pages.
        QCOMPARE(find(texts, "$60.00", 1)->y, find(texts, "Grand Total")->y);
        QCOMPARE(find(texts, "$6.00", 1)->y, find(texts, "Grand Total")->y);
    }
};

QTEST_MAIN(tst_reportprintouts)
#include "tst_reportprintouts.moc"
