/*
 * Drives the register, sales and sales-tax windows the way the work-order window
 * (frmInvoiceHeader) opens them, over a ReportBusiness database that init builds anew for each
 * test. A test sets the main window's filter labels or the report's date pickers, clicks a menu or
 * button, then reads the opened form's grid, list and labels. A ScriptedMessageBox lists the boxes
 * a step should show and the answers to give; allShown then checks them, and one with no
 * expectations is used where a step must show none. Failures come from a dropped table, triggers
 * that abort deletes, or a second connection that holds a write lock while a short busy timeout
 * runs out. cleanup destroys the forms before the database and puts the timeout back.
 */
#include "platform/sqlite.h"
#include "reports/frmInvoiceRegister.h"
#include "reports/frmSalesReport.h"
#include "reports/frmSalesTaxReport.h"
#include "reports/reportrules.h"
#include "tests/reports/reportbusiness.h"
#include "tests/support/formfixtures.h"

#include <QTest>

using platform::Answer;
using platform::form;

// The register, sales and sales-tax windows as the work-order window opens them: what they
// list, their totals, opening a listed document, and the purge.
class tst_reportwindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportBusiness> shop;

    // Column 0 of each grid row holds the document number, so this gives the register's order as
    // the user sees it.
    QStringList registerNumbers()
    {
        frmInvoiceRegister &r = form<frmInvoiceRegister>();
        QStringList numbers;
        for (int row = 0; row < r.DataGridRegister.recordCount(); ++row)
            numbers << r.DataGridRegister.cellText(row, 0);
        return numbers;
    }
    // Another program writing to the business file: until it ends, every read of this one
    // fails once the (short) busy wait is over.
    std::unique_ptr<platform::sqlite::Database> lockElsewhere()
    {
        // The busy timeout is set through a static call and outlasts the test, so cleanup puts
        // 5000 back. Callers end the lock with COMMIT or ROLLBACK on the returned connection.
        platform::Connection::setBusyTimeout(50);
        return shop->folder->lockedBy("Shop.mdb");
    }
    // Non-document rows of a list, such as rules, sub totals and blanks, give 0 here.
    QList<qint64> itemData(const platform::ListBox &list)
    {
        QList<qint64> items;
        for (int row = 0; row < list.listCount(); ++row)
            items << list.itemData(row);
        return items;
    }

private slots:
    void init()
    {
        // init runs before every test slot, so each test starts from the same six documents,
        // whatever an earlier test purged or dropped.
        shop = std::make_unique<ReportBusiness>();
        QVERIFY(shop->open("1100", "2100"));
        // Two customers, two vehicles; an open work order, an estimate and a re-opened invoice.
        QVERIFY(shop->addInvoice("2001", "999", "4001", "Zeta Farms", "2026-03-02", "100.00",
                                 {{"InvoiceEquipmentRecordNumber", "3001"}}));
        // This invoice has an empty total, which adds nothing: the closed sales are 100.00 + 50.50
        // = 150.50.
        QVERIFY(shop->addInvoice("2002", "1000", "4001", "Zeta Farms", "2026-03-05", "",
                                 {{"InvoiceEquipmentRecordNumber", "3002"}}));
        QVERIFY(shop->addInvoice("2003", "1001", "4002", "Acme Haulage", "2026-03-06", "50.50",
                                 {{"InvoiceEquipmentRecordNumber", "3001"}}));
        // This open order and 2006 make up the work in process, 20 + 5 = 25. The estimate 2005 is
        // left out.
        QVERIFY(shop->addDocument("2004", "1002", "ORDER", "OPEN",
                                  {{"InvoiceBillToCustomerNumber", "4001"},
                                   {"InvoiceBillToCustomerName", "Zeta Farms"},
                                   {"InvoiceTotalParts", "20.00"}}));
        QVERIFY(shop->addDocument(
            "2005", "1003", "ESTIMATE", "OPEN",
            {{"InvoiceBillToCustomerNumber", "4001"}, {"InvoiceTotalParts", "30.00"}}));
        // This open order carries a close date of 6 March, so a one-customer sales report lists
        // it, while the all-customers report does not.
        QVERIFY(shop->addDocument("2006", "1004", "ORDER", "OPEN",
                                  {{"InvoiceBillToCustomerNumber", "4002"},
                                   {"InvoiceBillToCustomerName", "Acme Haulage"},
                                   {"InvoiceCloseDate", "2026-03-06"},
                                   {"InvoiceTotalParts", "5.00"}}));
    }
    void cleanup()
    {
        // The forms go first, before the database they were opened on, and then the busy timeout
        // is restored for the next test.
        platform::destroyAllForms();
        shop.reset();
        platform::Connection::setBusyTimeout(5000);
    }

    // ---- Register ----

    void registerLists_data()
    {
        QTest::addColumn<bool>("workInProcess");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("total");
        // For all customers the register sorts by name, so Acme's 1001 comes first, then Zeta's by
        // number, highest first. With no customer, nothing stands before the total's leading
        // blank.
        QTest::newRow("closed, all: by name, then number highest first")
            << false << ""
            << "" << QStringList{"1001", "1000", "999"} << " Total Sales History  $150.50";
        // Vehicle 3001 is on 999 (Zeta) and 1001 (Acme), so the total stays 150.50.
        QTest::newRow("closed, one vehicle of all customers")
            << false << ""
            << "3001" << QStringList{"1001", "999"} << " Total Sales History  $150.50";
        // For customer 4001 on vehicle 3001 only 999 is left, since 1000 is on vehicle 3002. The
        // name label stands before the total.
        QTest::newRow("closed, one customer and vehicle")
            << false << "4001"
            << "3001" << QStringList{"999"} << "Zeta Farms Total Sales History  $100.00";
        // Both open orders, sorted by customer name: Acme's 1004, then Zeta's 1002. The estimate
        // is missing.
        QTest::newRow("work in process: open orders, no estimates")
            << true << ""
            << "" << QStringList{"1004", "1002"} << "  Total Dollars in Work In Process  $25.00";
        // Customer 4001's work in process is only 1002 at $20.00. The estimate 2005 of the same
        // customer is left out.
        QTest::newRow("work in process of one customer")
            << true << "4001"
            << "" << QStringList{"1002"} << "Zeta Farms  Total Dollars Work In Process  $20.00";
    }
    void registerLists()
    {
        QFETCH(bool, workInProcess);
        QFETCH(QString, customer);
        QFETCH(QString, vehicle);
        QFETCH(QStringList, numbers);
        QFETCH(QString, total);
        frmInvoiceHeader &w = shop->main();
        // The register takes its filter from these main-window controls when it opens. The name
        // label supplies the text before the total.
        w.lblCustomerRecordNumber.setCaption(customer);
        w.lblCustomerName.setCaption(customer.isEmpty() ? QString() : "Zeta Farms");
        w.txtEquipmentRecordNumber.setText(vehicle);
        ScriptedMessageBox none;
        if (workInProcess)
            w.mnuFileWIP.click();
        else
            w.mnuFileRegister.click();
        frmInvoiceRegister &r = form<frmInvoiceRegister>();
        QVERIFY(r.isVisible());
        QCOMPARE(r.caption(), workInProcess ? "Work in Process (open orders)"
                                            : "Invoice Register (closed invoices)");
        QCOMPARE(r.lableTitleHeader.caption(),
                 workInProcess ? "Work In Process" : "Invoice Register");
        QCOMPARE(registerNumbers(), numbers);
        QCOMPARE(r.lblTotalInProcess.caption(), total);
        // The total label is shown in both modes and for every filter.
        QVERIFY(r.lblTotalInProcess.visible());
        QVERIFY(none.allShown());
    }

    void registerHeaderAndSorting()
    {
        frmInvoiceHeader &w = shop->main();
        // This menu opens the work-in-process view. With no customer or vehicle set, the header is
        // the all-customers text with empty fields.
        w.mnuFileOpenInvoices_Click();
        frmInvoiceRegister &r = form<frmInvoiceRegister>();
        QCOMPARE(r.lblHeader.caption(), "All Customers - , , , ");
        // Sorting by number reloads the list, and the total gains the " - " lead for by-number
        // lists.
        r.optSortByInvoice.setValue(true);
        QCOMPARE(registerNumbers(), QStringList({"1004", "1002"}));
        QCOMPARE(r.lblTotalInProcess.caption(), " - Total Dollars in Work In Process  $25.00");
        // The sort reads the work-order window's filter anew; the header is not renewed.
        w.lblCustomerRecordNumber.setCaption("4002");
        r.optSortByCustomer.setValue(true);
        // Only 1004 belongs to customer 4002, which shows that the new caption was read.
        QCOMPARE(registerNumbers(), QStringList({"1004"}));
        QCOMPARE(r.lblHeader.caption(), "All Customers - , , , ");
    }

    void registerRetrieveCaptionAndOpening()
    {
        frmInvoiceHeader &w = shop->main();
        w.mnuFileInvoiceRegister_Click();
        frmInvoiceRegister &r = form<frmInvoiceRegister>();
        // The Go caption follows the current record, here the first row, 1001. Go stays disabled
        // until the grid is clicked.
        QCOMPARE(r.cmdGo.caption(), "Retrieve Invoice # 1001");
        QVERIFY(!r.cmdGo.enabled());
        // Row 2 in name order is 999, after 1001 and 1000, and the caption follows the move.
        r.AdodcRegister.moveTo(2);
        QCOMPARE(r.cmdGo.caption(), "Retrieve Invoice # 999");
        r.DataGridRegister_Click();
        QVERIFY(r.cmdGo.enabled());
        ScriptedMessageBox none;
        // Go loads 999 into the work-order window and closes the register. The register is gone
        // only once pending events have run.
        r.cmdGo.click();
        QCOMPARE(w.lblInvoiceNumber.caption(), "999");
        QVERIFY(w.isVisible());
        QCoreApplication::processEvents();
        QVERIFY(!platform::isLoaded<frmInvoiceRegister>());
    }

    void emptyRegisterOpensNothing()
    {
        frmInvoiceHeader &w = shop->main();
        // No document has vehicle 9999, so the register opens empty with a $0.00 total.
        w.txtEquipmentRecordNumber.setText("9999");
        w.mnuFileInvoiceRegister_Click();
        frmInvoiceRegister &r = form<frmInvoiceRegister>();
        QCOMPARE(r.lblTotalInProcess.caption(), " Total Sales History  $0.00");
        // On an empty grid a click does not enable Go, and a double click opens nothing: the
        // register stays and the main window's number is still empty.
        r.DataGridRegister_Click();
        QVERIFY(!r.cmdGo.enabled());
        r.DataGridRegister_DblClick();
        QVERIFY(platform::isLoaded<frmInvoiceRegister>());
        QCOMPARE(w.lblInvoiceNumber.caption(), "");
    }

    void registerSaysWhenTheDatabaseCannotBeRead()
    {
        // With the table gone every read fails. expect is given only part of the message text.
        QVERIFY(shop->execute("Drop table InvoiceTable"));
        ScriptedMessageBox boxes;
        boxes.expect("could not be read");
        shop->main().mnuFileInvoiceRegister_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // The grid is left with no rows, not with rows from a read that failed.
        QCOMPARE(form<frmInvoiceRegister>().DataGridRegister.recordCount(), 0);
    }

    // A register that could not be read shows no total: neither $0.00 nor the total of the
    // list read before, which would stand under the customer's name as this list's.
    void failedRegisterReadShowsNoTotal_data()
    {
        QTest::addColumn<bool>("workInProcess");
        QTest::addColumn<QString>("refill");
        QTest::addColumn<QString>("total"); // before the failed read
        // Each row pairs a view with one way of reading it again: the menu once more, or one of
        // the two sort buttons. The total is the one the first good read shows for customer 4001.
        QTest::newRow("register opened again") << false << "open"
                                               << "Zeta Farms Total Sales History  $100.00";
        QTest::newRow("register sorted by number") << false << "by number"
                                                   << "Zeta Farms Total Sales History  $100.00";
        QTest::newRow("work in process opened again")
            << true << "open"
            << "Zeta Farms  Total Dollars Work In Process  $20.00";
        QTest::newRow("work in process sorted by customer")
            << true << "by customer"
            << "Zeta Farms  Total Dollars Work In Process  $20.00";
    }
    void failedRegisterReadShowsNoTotal()
    {
        QFETCH(bool, workInProcess);
        QFETCH(QString, refill);
        QFETCH(QString, total);
        frmInvoiceHeader &w = shop->main();
        w.lblCustomerRecordNumber.setCaption("4001");
        w.lblCustomerName.setCaption("Zeta Farms");
        // open repeats the menu path. The same register form is filled again, so r still names it
        // afterwards.
        const auto open = [&w, workInProcess] {
            if (workInProcess)
                w.mnuFileOpenInvoices_Click();
            else
                w.mnuFileInvoiceRegister_Click();
        };
        open();
        frmInvoiceRegister &r = form<frmInvoiceRegister>();
        QCOMPARE(r.lblTotalInProcess.caption(), total);

        // The lock is taken only after the first good read, so only the refill fails.
        const auto other = lockElsewhere();
        QVERIFY(other);
        ScriptedMessageBox boxes;
        boxes.expect("The documents could not be read from the business database.");
        // Sorting by number goes through the option's value, and sorting by customer calls its
        // click handler directly.
        if (refill == "open")
            open();
        else if (refill == "by number")
            r.optSortByInvoice.setValue(true);
        else
            r.optSortByCustomer_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // The failure is reported as a critical box titled "Database Error".
        QCOMPARE(boxes.shown().at(0).title, "Database Error");
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconCritical));
        QCOMPARE(r.DataGridRegister.recordCount(), 0);
        // The total is blank, neither $0.00 nor the earlier figure.
        QCOMPARE(r.lblTotalInProcess.caption(), "");
        // COMMIT ends the other connection's write, so the next read can go through.
        QVERIFY(other->execute("COMMIT"));

        // Read again once the other program is done: the list and its total are back.
        ScriptedMessageBox none;
        // No box may show, and the same total returns.
        open();
        QCOMPARE(r.lblTotalInProcess.caption(), total);
    }

    // ---- Sales report ----

    void salesReportRange_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QList<qint64>>("items");
        // 2001 closes on 3/2 and 2002 on 3/5, so both end days count. The list's item data are the
        // record numbers.
        QTest::newRow("both end days count")
            << QDate(2026, 3, 2) << QDate(2026, 3, 5) << "" << QList<qint64>{2001, 2002};
        // Only 2003 closes on 3/6. The open order 2006 has the same close date but is not listed
        // for all customers.
        QTest::newRow("one day") << QDate(2026, 3, 6) << QDate(2026, 3, 6) << ""
                                 << QList<qint64>{2003};
        // No document closes on 3/3 or 3/4, so each Go shows the no-sales notice.
        QTest::newRow("day after the last and before the first")
            << QDate(2026, 3, 3) << QDate(2026, 3, 4) << "" << QList<qint64>{};
        // One customer: any document of it that carries a close date in the range.
        QTest::newRow("one customer, not only closed ones")
            << QDate(2026, 3, 1) << QDate(2026, 3, 31) << "4002" << QList<qint64>{2003, 2006};
    }
    void salesReportRange()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, account);
        QFETCH(QList<qint64>, items);
        frmInvoiceHeader &w = shop->main();
        // The number and account labels both take the customer, and the report's header shows the
        // name.
        w.lblCustomerRecordNumber.setCaption(account);
        w.lblCustomerAccountNumber.setCaption(account);
        w.lblCustomerName.setCaption(account.isEmpty() ? QString() : "Acme Haulage");
        w.mnuFileSales_Click();
        frmSalesReport &s = form<frmSalesReport>();
        QCOMPARE(s.lblSearchHeader.caption(), account.isEmpty() ? "All Customers" : "Acme Haulage");
        s.DTPickerFromDate.setValue(from);
        s.DTPickerToDate.setValue(to);
        ScriptedMessageBox boxes;
        // The loop runs only for an empty range and adds one notice for each of the two Go clicks.
        for (int go = 0; go < 2 && items.isEmpty(); ++go)
            boxes.expect("No Sales were found for ''All Customers'' from the date range you "
                         "specified of \r\n\r\n3/3/2026 thru 3/4/2026");
        s.cmdGo.click();
        s.cmdGo.click(); // twice: the same list, not a doubled one
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(itemData(s.LstSales), items);
    }

    void salesReportTotals()
    {
        // Every document gets cost 3, profit 1, taxable items 2 and 25%, and then 2003's cost is
        // raised to 4.
        QVERIFY(shop->execute("Update InvoiceTable set InvoiceCostOfSales = '3.00', "
                              "InvoiceGrossProfit = '1.00', InvoiceTaxableItems = '2.00', "
                              "InvoiceGPPercent = '25.00%'"));
        QVERIFY(shop->execute("Update InvoiceTable set InvoiceCostOfSales = '4.00' where "
                              "InvoiceRecordNumber = '2003'"));
        shop->main().mnuFileSales_Click();
        frmSalesReport &s = form<frmSalesReport>();
        s.DTPickerFromDate.setValue(QDate(2026, 3, 1));
        s.cmdGo_Click();
        // The three closed March invoices are listed, Acme's 1001 first. The figures follow: cost
        // 3 + 3 + 4 = 10 and average 10/3 = $3.33, profit 1 each with an average of $1.00, taxable
        // 3 × 2 = $6.00, sales $150.50.
        QCOMPARE(s.LstSales.listCount(), 3);
        QCOMPARE(s.LstSales.list(0),
                 "3/6/2026     \t1001\t$50.50\t$4.00\t$1.00\t25.00%\tAcme Haulage");
        QCOMPARE(s.lblTotalSales2.caption(), "$150.50");
        QCOMPARE(s.lblOverallCostOfSales.caption(), "$10.00");
        QCOMPARE(s.lblAvgCostOfSales.caption(), "$3.33");
        QCOMPARE(s.lblAvgGrossProfit.caption(), "$1.00");
        QCOMPARE(s.lblTaxableSales2.caption(), "$6.00");
        QCOMPARE(s.lblNonTaxableSales2.caption(), "$0.00");
    }

    void salesReportRefusesAReversedRange()
    {
        shop->main().mnuFileSales_Click();
        frmSalesReport &s = form<frmSalesReport>();
        // A first good Go lists three invoices, which shows that the refusal below clears the
        // list.
        s.DTPickerFromDate.setValue(QDate(2026, 3, 1));
        s.cmdGo_Click();
        QCOMPARE(s.LstSales.listCount(), 3);
        // The From date now lies after the To date, so Go must refuse the range.
        s.DTPickerFromDate.setValue(QDate(2026, 3, 20));
        ScriptedMessageBox boxes;
        boxes.expect("Please correct the date range selection and try again.");
        s.cmdGo_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "Date Range is not Logical");
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconCritical));
        // The list is emptied though nothing was read.
        QCOMPARE(s.LstSales.listCount(), 0);
        QCOMPARE(s.lblTotalSales2.caption(), "$150.50"); // the labels keep what they showed
    }

    // A range that could not be read shows no figures: neither zeros nor the figures of the
    // range read before, which would stand under the new range's header.
    void failedReadSaysSoAndShowsNoFigures_data()
    {
        QTest::addColumn<bool>("salesTax");
        QTest::newRow("sales") << false;
        QTest::newRow("sales tax") << true;
    }
    void failedReadSaysSoAndShowsNoFigures()
    {
        QFETCH(bool, salesTax);
        // Every document is made taxable, so the tax figures of the sales-tax report are not all
        // zero before the failure.
        QVERIFY(shop->execute("Update InvoiceTable set InvoiceTaxableYesNo = 'Yes'"));
        frmInvoiceHeader &w = shop->main();
        // figures holds the labels of whichever window is under test. In both cases the first one
        // is the total of sales.
        QList<platform::Label *> figures;
        const platform::ListBox *list = nullptr;
        std::function<void()> go;
        if (salesTax) {
            w.mnuFileSalesTaxReport_Click();
            frmSalesTaxReport &t = form<frmSalesTaxReport>();
            t.DTPickerFromDate.setValue(QDate(2026, 3, 1));
            figures = {&t.lblInvoiceGrandTotal, &t.lblLocalTaxGrandTotal, &t.lblStateTaxGrandTotal,
                       &t.lblGrandTotalTax};
            list = &t.lstTaxes;
            go = [&t] { t.cmdGo_Click(); };
        } else {
            w.mnuFileSales_Click();
            frmSalesReport &s = form<frmSalesReport>();
            s.DTPickerFromDate.setValue(QDate(2026, 3, 1));
            figures = {&s.lblTotalSales2,        &s.lblTaxableSales2,      &s.lblNonTaxableSales2,
                       &s.lblOverallCostOfSales, &s.lblOverallGrossProfit, &s.lblAvgCostOfSales,
                       &s.lblAvgGrossProfit};
            list = &s.LstSales;
            go = [&s] { s.cmdGo_Click(); };
        }
        go();
        QVERIFY(list->listCount() > 0);
        // contains is used because the sales-tax total carries a leading blank (" $150.50") and
        // the sales total does not.
        QVERIFY(figures.first()->caption().contains("$150.50"));

        QVERIFY(shop->execute("Drop table InvoiceTable"));
        ScriptedMessageBox boxes;
        boxes.expect("could not be read");
        go();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "Database Error");
        QCOMPARE(list->listCount(), 0);
        // Every figure label is blank after the failed read.
        for (const platform::Label *figure : figures)
            QCOMPARE(figure->caption(), "");
    }

    void salesReportOpensTheDoubleClickedInvoice()
    {
        frmInvoiceHeader &w = shop->main();
        w.mnuFileSales_Click();
        frmSalesReport &s = form<frmSalesReport>();
        s.DTPickerFromDate.setValue(QDate(2026, 3, 1));
        s.cmdGo_Click();
        // Row 1 of the list is invoice 999, after Acme's 1001.
        s.LstSales.setListIndex(1);
        ScriptedMessageBox none;
        s.LstSales_DblClick();
        QCOMPARE(w.lblInvoiceNumber.caption(), "999");
        // The invoice opens on the work-order window's first tab, and the report closes once
        // events have run.
        QCOMPARE(w.SSTab1.tab(), 0);
        QCoreApplication::processEvents();
        QVERIFY(!platform::isLoaded<frmSalesReport>());
    }

    // The windows' lists are read in one pass from the statement; the printouts read the
    // documents whole. Both must give the same rows and figures, odd stored values included.
    void windowListsAreTheDocumentsRows()
    {
        // Odd stored values for every document: a cost with three decimals, a profit of half a
        // cent below zero, and tax amounts stored as numbers rather than text.
        QVERIFY(shop->execute(
            "Update InvoiceTable set CustomerTaxLocationCode = '4410', InvoiceTaxableYesNo = "
            "'Yes', InvoiceCostOfSales = '60.125', InvoiceGrossProfit = '-0.005', "
            "InvoiceGPPercent = '39.50%', InvoiceTaxableItems = '80', InvoiceNonTaxableItems = "
            "'20.00', InvoiceTaxAmount = '8.13', InvoiceLocalTaxAmount = 2.675, "
            "InvoiceStateTaxAmount = 5.455"));
        // A record number of "A7" is not numeric and gives item data 0. The number keeps its
        // leading blank in the row text. The sales are text with a word, the flag is "yes" in
        // lower case, the cost is not a number, the profit is large, the tax is negative, and the
        // local tax is stored as the number 1e20.
        QVERIFY(shop->addInvoice(
            "A7", " 1005", "4003", QStringLiteral("B\u00e9la \u201cBig\u201d Ltd"),
            "2026-03-07", "12 each",
            {{"CustomerTaxLocationCode", "4420"}, {"InvoiceTaxableYesNo", "yes"},
             {"InvoiceCostOfSales", "x"}, {"InvoiceGrossProfit", "1234567.895"},
             {"InvoiceTaxAmount", "-1.5"}, {"InvoiceLocalTaxAmount", 1e20}}));
        // This invoice has no customer name, negative sales stored as text, and taxes that round
        // up to whole dollars.
        QVERIFY(shop->addInvoice("2008", "1006", "4003", "", "2026-03-08", "-12.345",
                                 {{"InvoiceTaxableYesNo", "Yes"},
                                  {"InvoiceTaxAmount", "999.995"},
                                  {"InvoiceLocalTaxAmount", 42},
                                  {"InvoiceStateTaxAmount", 0.0001}}));
        // A close date with a time part still falls on 3/9, inside the range.
        QVERIFY(shop->addInvoice("2009", "1007", "4003", "Dale", "2026-03-09T08:00", "3.00"));
        const QDate from(2026, 3, 1), to(2026, 3, 14);

        // The first call reads documents whole and the second builds the window list in one pass.
        // Both results must test true. The six are the three original closed invoices and the
        // three added here; the open 2006 is not listed for all customers.
        const auto documents = qm::readSalesDocuments(shop->connection, "", from, to);
        const auto list = qm::readSalesList(shop->connection, "", from, to);
        QVERIFY(documents && list);
        QCOMPARE(documents->size(), size_t(6));
        QStringList texts;
        QList<qint64> items;
        qm::SalesSums sums;
        for (const qm::ReportDocument &d : *documents) {
            texts << qm::salesRowText(d);
            items << qm::itemDataOf(d.recordNumber);
            sums.add(d);
        }
        // Each text, item datum and sum from the one-pass read must equal what the per-document
        // rules give for the same documents.
        QCOMPARE(list->texts, texts);
        QCOMPARE(list->itemData, items);
        QCOMPARE(list->sums.taxable, sums.taxable);
        QCOMPARE(list->sums.nonTaxable, sums.nonTaxable);
        QCOMPARE(list->sums.sales, sums.sales);
        QCOMPARE(list->sums.cost, sums.cost);
        QCOMPARE(list->sums.grossProfit, sums.grossProfit);
        QCOMPARE(list->sums.tickets, sums.tickets);
        // Known rows: the one without a name first, then by name.
        QCOMPARE(list->texts.value(0),
                 "3/8/2026     \t1006\t$-12.345\t$0.00\t$0.00\t\t");
        // Row 2 is A7: its sales text is shown as stored, the non-numeric cost as $0.00, the
        // profit grouped and rounded to $1,234,567.90, and no percent.
        QCOMPARE(list->texts.value(2),
                 QStringLiteral("3/7/2026     \t 1005\t$12 each\t$0.00\t$1,234,567.90\t\t"
                                "B\u00e9la \u201cBig\u201d Ltd"));
        QCOMPARE(list->itemData.value(2), 0);
        // 60.125 shows as $60.13 and -0.005 as ($0.01), so both paths round these the same way.
        QCOMPARE(list->texts.value(1),
                 "3/6/2026     \t1001\t$50.50\t$60.13\t($0.01)\t39.50%\tAcme Haulage");

        // The sales-tax read takes no customer, and its one-pass list must match the list built
        // from the whole documents row by row.
        const auto taxDocuments = qm::readSalesTaxDocuments(shop->connection, from, to);
        const auto taxList = qm::readSalesTaxList(shop->connection, from, to);
        QVERIFY(taxDocuments && taxList);
        const qm::SalesTaxList built = qm::buildSalesTaxList(*taxDocuments);
        QCOMPARE(taxList->rows.size(), built.rows.size());
        for (size_t row = 0; row < built.rows.size(); ++row) {
            QCOMPARE(taxList->rows[row].text, built.rows[row].text);
            QCOMPARE(taxList->rows[row].itemData, built.rows[row].itemData);
        }
        QCOMPARE(taxList->grandSales, built.grandSales);
        QCOMPARE(taxList->grandLocalTax, built.grandLocalTax);
        QCOMPARE(taxList->grandStateTax, built.grandStateTax);
        QCOMPARE(taxList->grandTax, built.grandTax);
        // Rows 0 to 5 are the no-code group: two documents and four closing rows. Row 1 is 2008:
        // its sales -12.345 show as ($12.35), the code column is blank, a state tax of 0.0001
        // shows $0.00, and a tax of 999.995 shows $1,000.00.
        QCOMPARE(taxList->rows[1].text,
                 "3/8/2026     \t1006\t($12.35)\t    \t$42.00\t$0.00\t$1,000.00\t");
        // Row 6 opens the 4410 group with 1001. Local 2.675 shows $2.68 and state 5.455 shows
        // $5.46.
        QCOMPARE(taxList->rows[6].text,
                 "3/6/2026     \t1001\t$50.50\t    4410\t$2.68\t$5.46\t$8.13\tAcme Haulage");
        // This matches the row amounts shown: 1,000.00 + 3 × 8.13 = 1,024.39. A7's -1.5 is left
        // out because its flag is "yes", not "Yes".
        QCOMPARE(taxList->grandTax, 1024.39);
    }

    // ---- Sales-tax report ----

    void salesTaxListAndRetrieve()
    {
        // All documents are put under one code and made taxable, with tax 1.00 split 0.25 local
        // and 0.75 state.
        QVERIFY(shop->execute("Update InvoiceTable set CustomerTaxLocationCode = '4410', "
                              "InvoiceTaxableYesNo = 'Yes', InvoiceTaxAmount = '1.00', "
                              "InvoiceLocalTaxAmount = 0.25, InvoiceStateTaxAmount = 0.75"));
        // 2002 becomes the one non-taxable invoice of the group.
        QVERIFY(shop->execute("Update InvoiceTable set InvoiceTaxableYesNo = 'No' where "
                              "InvoiceRecordNumber = '2002'"));
        frmInvoiceHeader &w = shop->main();
        w.mnuFileSalesTaxReport_Click();
        frmSalesTaxReport &t = form<frmSalesTaxReport>();
        QVERIFY(t.isVisible());
        t.DTPickerFromDate.setValue(QDate(2026, 3, 1));
        t.cmdGo.click();
        QCOMPARE(t.lblSearchHeader.caption(), "From 3/1/2026      To 3/14/2026");
        // The three closed invoices are followed by the closing block's four zeros.
        QCOMPARE(itemData(t.lstTaxes), QList<qint64>({2003, 2002, 2001, 0, 0, 0, 0}));
        // The non-taxable 1000 carries the "*" mark.
        QVERIFY(t.lstTaxes.list(1).contains("1000*"));
        // Only the two taxable invoices add tax: 2 × 1.00 = 2.00, and 2 × 0.25 = 0.50 local. Sales
        // count all three, 150.50. The captions begin with a blank.
        QCOMPARE(t.lblInvoiceGrandTotal.caption(), " $150.50");
        QCOMPARE(t.lblGrandTotalTax.caption(), " $2.00");
        QCOMPARE(t.lblLocalTaxGrandTotal.caption(), " $0.50");

        t.lstTaxes.setListIndex(4); // the Sub Total row
        // Index 4 comes after three document rows and the rule. Its item data 0 leaves Select
        // disabled.
        QVERIFY(!t.cmdSelect.enabled());
        t.lstTaxes.setListIndex(0);
        QVERIFY(t.cmdSelect.enabled());
        ScriptedMessageBox none;
        t.cmdSelect.click();
        // Row 0 is record 2003, so Select opens invoice 1001 and closes the report.
        QCOMPARE(w.lblInvoiceNumber.caption(), "1001");
        QCoreApplication::processEvents();
        QVERIFY(!platform::isLoaded<frmSalesTaxReport>());
    }

    // A code whose invoices all lie outside the range closes no empty group of its own
    // before the first listed one.
    void salesTaxListOpensWithTheFirstListedGroup()
    {
        // All documents share code 4410 at first.
        QVERIFY(shop->execute("Update InvoiceTable set CustomerTaxLocationCode = '4410', "
                              "InvoiceTaxableYesNo = 'Yes'"));
        // 2001 alone moves to code 0001, which comes before 4410, while the range below starts
        // after its 3/2 close date.
        QVERIFY(shop->execute("Update InvoiceTable set CustomerTaxLocationCode = '0001' where "
                              "InvoiceRecordNumber = '2001'"));
        shop->main().mnuFileSalesTaxReport_Click();
        frmSalesTaxReport &t = form<frmSalesTaxReport>();
        t.DTPickerFromDate.setValue(QDate(2026, 3, 5));
        t.cmdGo_Click();
        // The list starts straight with the 4410 group, 2003 and 2002, with no block for 0001
        // before it.
        QCOMPARE(itemData(t.lstTaxes), QList<qint64>({2003, 2002, 0, 0, 0, 0}));
        // Row 3 is the sub total: 50.50 plus 2002's empty total.
        QVERIFY(t.lstTaxes.list(3).contains("$50.50"));
    }

    void purgeStopsAtAnyWarning_data()
    {
        QTest::addColumn<int>("refusedAt");
        QTest::newRow("warning 1") << 1;
        QTest::newRow("warning 2") << 2;
        QTest::newRow("warning 3") << 3;
    }
    void purgeStopsAtAnyWarning()
    {
        QFETCH(int, refusedAt);
        QVERIFY(shop->execute("Update InvoiceTable set InvoiceTaxableYesNo = 'Yes'"));
        shop->main().mnuFileSalesTaxReport_Click();
        frmSalesTaxReport &t = form<frmSalesTaxReport>();
        t.DTPickerFromDate.setValue(QDate(2026, 3, 1));
        t.cmdGo_Click();
        ScriptedMessageBox boxes;
        // Warnings 1 and 2 are answered Yes or No, and warning 3 Ok or Cancel. Every warning
        // before refusedAt is accepted and refusedAt itself is refused.
        for (int which = 1; which <= refusedAt; ++which)
            boxes.expect(qm::purgeWarning(which), which < refusedAt
                                                      ? (which == 3 ? Answer::Ok : Answer::Yes)
                                                      : (which == 3 ? Answer::Cancel : Answer::No));
        t.mnuFilePurge_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // The refused warning is the last box shown. Nothing is deleted, and the list and total
        // stay as they were.
        QCOMPARE(boxes.shown().last().title, qm::purgeWarningTitle(refusedAt));
        QCOMPARE(shop->documentCount(), 6);
        QCOMPARE(t.lstTaxes.listCount(), 7);
        QCOMPARE(t.lblInvoiceGrandTotal.caption(), " $150.50");
    }

    void purgeDeletesTheListedInvoicesWhole()
    {
        QVERIFY(shop->execute("Update InvoiceTable set InvoiceTaxableYesNo = 'Yes'"));
        // Each line and payment goes to a listed closed invoice, 2001, or to the open order 2004,
        // which the list does not hold.
        QVERIFY(shop->addLine("7001", "2001", 1, "1.00", "2.00", "T"));
        QVERIFY(shop->addLine("7002", "2004", 1, "1.00", "2.00", "T"));
        // Payments go by the invoice's record number, not its document number.
        QVERIFY(shop->addPayment("8001", "999", "10.00", "2001"));
        QVERIFY(shop->addPayment("8002", "999", "10.00", "2004"));
        shop->main().mnuFileSalesTaxReport_Click();
        frmSalesTaxReport &t = form<frmSalesTaxReport>();
        t.DTPickerFromDate.setValue(QDate(2026, 3, 1));
        t.cmdGo_Click();
        t.lstTaxes.setListIndex(1); // a row below the first is selected
        ScriptedMessageBox boxes;
        boxes.expect(qm::purgeWarning(1), Answer::Yes)
            .expect(qm::purgeWarning(2), Answer::Yes)
            .expect(qm::purgeWarning(3), Answer::Ok)
            .expect("3 Inovoices from From 3/1/2026      To 3/14/2026 have been purged "
                    "(permenantly deleted)!");
        t.mnuFilePurge_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // All three listed invoices are gone, though only row 1 was selected, and their line and
        // payment went with them. 2004 keeps its line and payment.
        QCOMPARE(shop->stored("2001", "InvoiceNumber"), "<no row>");
        QCOMPARE(shop->stored("2003", "InvoiceNumber"), "<no row>");
        QCOMPARE(shop->stored("2002", "InvoiceNumber"), "<no row>");
        QCOMPARE(shop->rows("Select count(*) from PartsOnInvoiceTable"), 1);
        QCOMPARE(shop->rows("Select count(*) from CustomerInvoicePaymentTable where "
                            "InvoiceRecordToPay = '2004'"),
                 1);
        QCOMPARE(shop->rows("Select count(*) from CustomerInvoicePaymentTable"), 1);
        // After the purge the list and header are empty, the tax total reads "0.00" with no dollar
        // sign, and Select is disabled.
        QCOMPARE(t.lstTaxes.listCount(), 0);
        QCOMPARE(t.lblSearchHeader.caption(), "");
        QCOMPARE(t.lblGrandTotalTax.caption(), "0.00");
        QVERIFY(!t.cmdSelect.enabled());
    }

    // A deletion that fails takes nothing of the invoice: its lines and payments stay with
    // it, and the user is told it was not purged.
    void purgeThatFailsKeepsTheInvoiceWhole()
    {
        QVERIFY(shop->execute("Update InvoiceTable set InvoiceTaxableYesNo = 'Yes'"));
        QVERIFY(shop->addLine("7001", "2001", 1, "1.00", "2.00", "T"));
        QVERIFY(shop->addPayment("8001", "999", "10.00", "2001"));
        shop->main().mnuFileSalesTaxReport_Click();
        frmSalesTaxReport &t = form<frmSalesTaxReport>();
        t.DTPickerFromDate.setValue(QDate(2026, 3, 1));
        t.cmdGo_Click();
        // The trigger aborts only the deletion of 2001, once the list is already made.
        QVERIFY(shop->execute("Create trigger KeepInvoice before delete on InvoiceTable when "
                              "old.InvoiceRecordNumber = '2001' begin select raise(abort, "
                              "'locked'); end"));
        // Re-opened since the list was made: not purged either.
        QVERIFY(shop->execute("Update InvoiceTable set InvoiceStatus = 'OPEN' where "
                              "InvoiceRecordNumber = '2002'"));
        ScriptedMessageBox boxes;
        // Only 2003 goes: 2001 is blocked and 2002 is no longer closed.
        boxes.expect(qm::purgeWarning(1), Answer::Yes)
            .expect(qm::purgeWarning(2), Answer::Yes)
            .expect(qm::purgeWarning(3), Answer::Ok)
            .expect("1 invoice from From 3/1/2026      To 3/14/2026 has been purged "
                    "(permanently deleted).\r\n\r\n2 of the invoices in the list could not be "
                    "purged");
        t.mnuFilePurge_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(shop->stored("2001", "InvoiceNumber"), "999");
        QCOMPARE(shop->stored("2002", "InvoiceNumber"), "1000");
        QCOMPARE(shop->stored("2003", "InvoiceNumber"), "<no row>");
        QCOMPARE(shop->rows("Select count(*) from PartsOnInvoiceTable"), 1);
        QCOMPARE(shop->rows("Select count(*) from CustomerInvoicePaymentTable"), 1);
    }

    // A purge that left invoices of the list behind is not "RECORDS PURGED": one message says
    // it is incomplete, with how many went and how many stayed.
    void incompletePurgeSaysOnlyThatItIsIncomplete_data()
    {
        QTest::addColumn<QString>("refusal"); // after Go, before the purge
        QTest::addColumn<int>("purged");
        QTest::addColumn<int>("notPurged");
        // The trigger keeps only 2003, so two of the three listed invoices go.
        QTest::newRow("one invoice refused")
            << "Create trigger KeepOne before delete on InvoiceTable when "
               "old.InvoiceRecordNumber = '2003' begin select raise(abort, 'locked'); end"
            << 2 << 1;
        // Every listed invoice has a line (added below), so aborting each line delete keeps all
        // three.
        QTest::newRow("every invoice refused")
            << "Create trigger KeepAll before delete on PartsOnInvoiceTable begin select "
               "raise(abort, 'locked'); end"
            << 0 << 3;
        // An empty refusal means another connection holds the file instead.
        QTest::newRow("business file locked by another program") << "" << 0 << 3;
    }
    void incompletePurgeSaysOnlyThatItIsIncomplete()
    {
        QFETCH(QString, refusal);
        QFETCH(int, purged);
        QFETCH(int, notPurged);
        QVERIFY(shop->execute("Update InvoiceTable set InvoiceTaxableYesNo = 'Yes'"));
        // Line records 72001, 72002 and 72003, one on each listed invoice. The lines left
        // afterwards therefore count the invoices not purged.
        for (const char *invoice : {"2001", "2002", "2003"})
            QVERIFY(shop->addLine(QString("7") + invoice, invoice, 1, "1.00", "2.00", "T"));
        shop->main().mnuFileSalesTaxReport_Click();
        frmSalesTaxReport &t = form<frmSalesTaxReport>();
        t.DTPickerFromDate.setValue(QDate(2026, 3, 1));
        t.cmdGo_Click();
        // other must live until after the purge, or the lock ends with it.
        std::unique_ptr<platform::sqlite::Database> other;
        if (refusal.isEmpty()) {
            other = lockElsewhere();
            QVERIFY(other);
        } else {
            QVERIFY(shop->execute(refusal));
        }
        ScriptedMessageBox boxes;
        boxes.expect(qm::purgeWarning(1), Answer::Yes)
            .expect(qm::purgeWarning(2), Answer::Yes)
            .expect(qm::purgeWarning(3), Answer::Ok)
            .expect(qm::purgeIncompleteText(purged, notPurged, "From 3/1/2026      To 3/14/2026"));
        t.mnuFilePurge_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().last().title, "PURGE INCOMPLETE");
        QCOMPARE(boxes.shown().last().icon, int(platform::IconCritical));
        if (refusal.isEmpty())
            QVERIFY(other->execute("ROLLBACK"));
        // The six documents lose exactly the purged ones, and one line is left for each invoice
        // not purged.
        QCOMPARE(shop->documentCount(), 6 - purged);
        QCOMPARE(shop->rows("Select count(*) from PartsOnInvoiceTable"), notPurged);
    }

    // The purge takes what the last Go listed, and only while it is still so: an invoice
    // re-opened since, or closed again on a day outside the listed range, stays whole with its
    // lines and payments, whatever range the date pickers show by now.
    void purgeDeletesOnlyWhatIsStillAsListed_data()
    {
        QTest::addColumn<QString>("since"); // done to invoice 2001 after Go
        QTest::addColumn<bool>("purged");
        QTest::newRow("unchanged") << "" << true;
        QTest::newRow("re-opened") << "InvoiceType = 'ORDER', InvoiceStatus = 'OPEN'" << false;
        // 3/14 is inside the pickers' new To date but outside the listed 3/1 to 3/10, so 2001 is
        // kept.
        QTest::newRow("re-opened and closed again today")
            << "InvoiceCloseDate = '2026-03-14'" << false;
        // A close date before 3/1 takes 2001 out of the listed range.
        QTest::newRow("close date moved before the range")
            << "InvoiceCloseDate = '2026-02-28'" << false;
        // 3/10 still lies in the listed range, so 2001 goes as listed.
        QTest::newRow("close date moved within the range")
            << "InvoiceCloseDate = '2026-03-10'" << true;
    }
    void purgeDeletesOnlyWhatIsStillAsListed()
    {
        QFETCH(QString, since);
        QFETCH(bool, purged);
        QVERIFY(shop->execute("Update InvoiceTable set InvoiceTaxableYesNo = 'Yes'"));
        QVERIFY(shop->addLine("7001", "2001", 1, "1.00", "2.00", "T"));
        QVERIFY(shop->addPayment("8001", "999", "10.00", "2001"));
        shop->main().mnuFileSalesTaxReport_Click();
        frmSalesTaxReport &t = form<frmSalesTaxReport>();
        t.DTPickerFromDate.setValue(QDate(2026, 3, 1));
        t.DTPickerToDate.setValue(QDate(2026, 3, 10));
        t.cmdGo_Click();
        // Up to 3/10 three documents are listed; every other row has item data 0.
        QCOMPARE(itemData(t.lstTaxes).count(0), t.lstTaxes.listCount() - 3);
        t.DTPickerToDate.setValue(QDate(2026, 3, 14)); // moved on, not read again
        if (!since.isEmpty())
            QVERIFY(shop->execute("Update InvoiceTable set " + since +
                                  " where InvoiceRecordNumber = '2001'"));
        ScriptedMessageBox boxes;
        // The message names the listed range, 3/1 to 3/10, not what the pickers show now.
        boxes.expect(qm::purgeWarning(1), Answer::Yes)
            .expect(qm::purgeWarning(2), Answer::Yes)
            .expect(qm::purgeWarning(3), Answer::Ok)
            .expect(purged ? "3 Inovoices from From 3/1/2026      To 3/10/2026 have been purged "
                             "(permenantly deleted)!"
                           : "2 invoices from From 3/1/2026      To 3/10/2026 have been purged "
                             "(permanently deleted).\r\n\r\n1 of the invoices in the list "
                             "could not be purged");
        t.mnuFilePurge_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(shop->stored("2001", "InvoiceNumber"), purged ? "<no row>" : "999");
        QCOMPARE(shop->rows("Select count(*) from PartsOnInvoiceTable"), purged ? 0 : 1);
        QCOMPARE(shop->rows("Select count(*) from CustomerInvoicePaymentTable"), purged ? 0 : 1);
        // 2002 and 2003 are untouched after Go and are purged in every row.
        QCOMPARE(shop->stored("2002", "InvoiceNumber"), "<no row>");
        QCOMPARE(shop->stored("2003", "InvoiceNumber"), "<no row>");
    }

    void purgeBeforeAnyGoPurgesNothing()
    {
        shop->main().mnuFileSalesTaxReport_Click();
        ScriptedMessageBox boxes;
        // With nothing listed, all three warnings are still shown, and the done text has zero
        // invoices and an empty header.
        boxes.expect(qm::purgeWarning(1), Answer::Yes)
            .expect(qm::purgeWarning(2), Answer::Yes)
            .expect(qm::purgeWarning(3), Answer::Ok)
            .expect("0 Inovoices from  have been purged (permenantly deleted)!");
        form<frmSalesTaxReport>().mnuFilePurge_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(shop->documentCount(), 6);
    }
};

// QTEST_MAIN runs each private slot with init before it and cleanup after it.
QTEST_MAIN(tst_reportwindows)
#include "tst_reportwindows.moc"
