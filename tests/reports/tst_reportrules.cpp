/*
 * Checks the report rules from reportrules.h with no windows or database. It covers the register's
 * SQL, bound values and texts, the sales row text and summed labels, the sales-tax list with its
 * groups and sub totals, record-number parsing and the purge messages. Each test builds
 * ReportDocument values through the document helper and compares the output with exact strings, so
 * a changed space, tab or number format fails. Each data-driven pair is a _data slot that adds
 * named columns and rows, and a slot of the same name that QTest runs once per row, fetching the
 * columns by name.
 */
#include "reports/reportrules.h"

#include <QTest>

using qm::ReportDocument;

// The register's selections and texts, the sales sums and labels, the sales-tax list and its
// groups: the report rules without windows or a database.
class tst_reportrules : public QObject
{
    Q_OBJECT

    static ReportDocument document(const QString &record, const QString &number,
                                   const QString &code, const QString &flag, const QString &sales,
                                   const QString &local = "0", const QString &state = "0",
                                   const QString &tax = "0.00")
    {
        // Only the fields the rule functions read are filled. Every document closes on 2 March
        // 2026 under one customer name, so those columns match across all expected row texts. The
        // taxes default to zero: a document built without them adds nothing to any tax sum.
        ReportDocument d;
        d.recordNumber = record;
        d.number = number;
        d.closeDate = QDate(2026, 3, 2);
        d.customerName = "Acme Haulage";
        d.taxLocationCode = code;
        d.taxableFlag = flag;
        d.totalParts = sales;
        d.localTaxAmount = local;
        d.stateTaxAmount = state;
        d.taxAmount = tax;
        return d;
    }

private slots:
    // Each row gives the exact where and order clauses and the values bound to the ?s, in their
    // order. With no customer and not by number, the order starts with the customer name. With a
    // customer, or by number, it is by number only, highest first. With a customer, that filter
    // comes first and the later columns carry a leading + as written.
    void registerQuery_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("byNumber");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QVariantList>("parameters");

        QTest::newRow("closed, all, by customer")
            << "CLOSED" << false << ""
            << ""
            << "where InvoiceStatus = ?"
            << "order by InvoiceBillToCustomerName, -VAL(InvoiceNumber)" << QVariantList{"CLOSED"};
        // A vehicle adds its condition after the others, and its value comes last in the
        // parameters.
        QTest::newRow("closed, all, vehicle, by number")
            << "CLOSED" << true << ""
            << "3001"
            << "where InvoiceStatus = ? and InvoiceEquipmentRecordNumber = ?"
            << "order by -VAL(InvoiceNumber)" << QVariantList{"CLOSED", "3001"};
        QTest::newRow("closed, one customer, by customer orders by number")
            << "CLOSED" << false << "4001"
            << ""
            << "where InvoiceBillToCustomerNumber = ? and +InvoiceStatus = ?"
            << "order by -VAL(InvoiceNumber)" << QVariantList{"4001", "CLOSED"};
        // In ORDER mode two values are bound: "OPEN" for the status and "ORDER" for the type. The
        // parameters follow the ?s: customer, status, type, vehicle.
        QTest::newRow("work in process, one customer and vehicle")
            << "ORDER" << false << "4001"
            << "3001"
            << "where InvoiceBillToCustomerNumber = ? and +InvoiceStatus = ? and +InvoiceType = ? "
               "and InvoiceEquipmentRecordNumber = ?"
            << "order by -VAL(InvoiceNumber)" << QVariantList{"4001", "OPEN", "ORDER", "3001"};
        QTest::newRow("work in process, all, by customer")
            << "ORDER" << false << ""
            << ""
            << "where InvoiceStatus = ? and InvoiceType = ?"
            << "order by InvoiceBillToCustomerName, -VAL(InvoiceNumber)"
            << QVariantList{"OPEN", "ORDER"};
        // The customer text with quotes shows up only in the parameters, while the where text
        // keeps its ?, so the value never becomes part of the SQL.
        QTest::newRow("a quote in the filter stays a value")
            << "CLOSED" << false << "4' or '1'='1"
            << ""
            << "where InvoiceBillToCustomerNumber = ? and +InvoiceStatus = ?"
            << "order by -VAL(InvoiceNumber)" << QVariantList{"4' or '1'='1", "CLOSED"};
    }
    void registerQuery()
    {
        QFETCH(QString, mode);
        QFETCH(bool, byNumber);
        QFETCH(QString, customer);
        QFETCH(QString, vehicle);
        QFETCH(QString, where);
        QFETCH(QString, order);
        QFETCH(QVariantList, parameters);
        // The text before " from" is not checked. contains pins the from, where and order run with
        // single spaces, and endsWith makes sure nothing follows the order clause.
        const qm::Query query = qm::registerQuery(mode, byNumber, customer, vehicle);
        QVERIFY2(query.sql.contains(" from InvoiceTable " + where + " " + order),
                 qPrintable(query.sql));
        QVERIFY(query.sql.endsWith(order));
        // QVariantList equality checks each value and its position.
        QCOMPARE(query.parameters, parameters);
    }
    void registerQueryOfAnotherModeIsEmpty()
    {
        // Only CLOSED and ORDER build a query. Any other mode, here OPEN, gives empty SQL.
        QVERIFY(qm::registerQuery("OPEN", false, "", "").sql.isEmpty());
    }

    void registerTotalText_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("byNumber");
        QTest::addColumn<bool>("oneCustomer");
        QTest::addColumn<QString>("text");
        // The leading and trailing blanks matter: the register window puts the customer name
        // before this text and the amount after it. For CLOSED the text is the same in every case
        // shown. For ORDER, "in" appears only for all customers, and by number adds a leading " -
        // ".
        QTest::newRow("closed") << "CLOSED" << false << true << " Total Sales History  ";
        QTest::newRow("closed by number") << "CLOSED" << true << false << " Total Sales History  ";
        QTest::newRow("wip one") << "ORDER" << false << true << "  Total Dollars Work In Process  ";
        QTest::newRow("wip all") << "ORDER" << false << false
                                 << "  Total Dollars in Work In Process  ";
        QTest::newRow("wip one by number")
            << "ORDER" << true << true << " - Total Dollars Work In Process  ";
        QTest::newRow("wip all by number")
            << "ORDER" << true << false << " - Total Dollars in Work In Process  ";
    }
    void registerTotalText()
    {
        QFETCH(QString, mode);
        QFETCH(bool, byNumber);
        QFETCH(bool, oneCustomer);
        QFETCH(QString, text);
        QCOMPARE(qm::registerTotalText(mode, byNumber, oneCustomer), text);
    }

    void registerTexts()
    {
        // OPEN gives the work-order caption and CLOSED the invoice caption. An empty mode gives no
        // caption, which the negation checks.
        QCOMPARE(qm::retrieveCaption("OPEN", "1001"), QString("Retrieve Work Order # 1001"));
        QCOMPARE(qm::retrieveCaption("CLOSED", "1002"), QString("Retrieve Invoice # 1002"));
        QVERIFY(!qm::retrieveCaption("", "1003"));
        // The four vehicle parts are joined under fixed labels. An empty part leaves its label
        // followed by nothing.
        QCOMPARE(qm::registerVehicleText("Ford", "", "S1", ""),
                 QString("Ford  Mod:   Ser: S1  Unit #: "));
        // The customer text is cut to 20 characters: 20 stay whole and the 21st is dropped.
        QCOMPARE(qm::registerCustomerText("12345678901234567890"), QString("12345678901234567890"));
        QCOMPARE(qm::registerCustomerText("123456789012345678901"),
                 QString("12345678901234567890"));
    }

    void registerPrintPrompt_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("pages");
        // The rows fit 45 records per page, shown with two decimals: 0 gives 0.00, 45 gives 1.00,
        // and 100/45 = 2.222 gives 2.22.
        QTest::newRow("none") << 0 << "0.00";
        QTest::newRow("45") << 45 << "1.00";
        QTest::newRow("100") << 100 << "2.22";
    }
    void registerPrintPrompt()
    {
        QFETCH(int, rows);
        QFETCH(QString, pages);
        // The prompt breaks its lines with \r\n, and the record count appears as a plain integer.
        QCOMPARE(qm::registerPrintPrompt(rows),
                 QString("There are %1 records to print\r\n\r\nThe print-out will consist of "
                         "approximately %2 printed pages.\r\n\r\nAre you sure you want to "
                         "continue?")
                     .arg(rows)
                     .arg(pages));
    }

    void salesRowText()
    {
        // The tab-separated row has, in order: the padded date, the number, the stored sales text
        // after "$" as it stands ("$1234.50", no grouping), the cost as grouped currency
        // ("$1,234.50"), a negative profit in parentheses ("($12.00)"), the stored percent as is,
        // and the name.
        ReportDocument d = document("2001", "1001", "4410", "Yes", "1234.50");
        d.costOfSales = "1234.5";
        d.grossProfit = "-12";
        d.gpPercent = "25.67%";
        QCOMPARE(
            qm::salesRowText(d),
            QString("3/2/2026     \t1001\t$1234.50\t$1,234.50\t($12.00)\t25.67%\tAcme Haulage"));
    }

    void salesLabels()
    {
        qm::SalesSums sums;
        // Three documents of 10.00 in sales each: the costs give 3 + 3 + 4 = 10 and an average of
        // 10/3 = $3.33, and the taxable items give 3 × 6.5 = $19.50.
        for (const char *cost : {"3.00", "3.00", "4.00"}) {
            ReportDocument d = document("1", "1", "", "Yes", "10.00");
            d.costOfSales = cost;
            d.grossProfit = "x"; // not a number: adds nothing
            d.taxableItems = "6.5";
            sums.add(d);
        }
        const qm::SalesLabels labels = qm::salesLabels(sums);
        QCOMPARE(labels.averageCost, QString("$3.33"));
        QCOMPARE(labels.cost, QString("$10.00"));
        QCOMPARE(labels.sales, QString("$30.00"));
        QCOMPARE(labels.taxable, QString("$19.50"));
        QCOMPARE(labels.grossProfit, QString("$0.00"));

        // Empty sums give $0.00 on every label, the averages included, so a count of zero never
        // reaches a division.
        const qm::SalesLabels none = qm::salesLabels(qm::SalesSums());
        for (const QString &label : {none.taxable, none.nonTaxable, none.sales, none.averageCost,
                                     none.averageGrossProfit, none.cost, none.grossProfit})
            QCOMPARE(label, QString("$0.00"));
    }

    // A negative sales sum must never print a percentage with two minus signs.
    void grossProfitPercentNeverShowsTwoMinusSigns_data()
    {
        QTest::addColumn<double>("sales");
        QTest::addColumn<double>("profit");
        QTest::addColumn<QString>("percent");
        // The rows fit profit divided by the absolute sales, times 100. So -20 on -100 is -20.00%
        // and 10 on -100 is 10.00%, both with one sign, and zero sales give 0.00%.
        QTest::newRow("positive") << 1000.0 << 250.0 << "25.00%";
        QTest::newRow("no sales") << 0.0 << 15.0 << "0.00%";
        QTest::newRow("negative sales, loss") << -100.0 << -20.0 << "-20.00%";
        QTest::newRow("negative sales, profit") << -100.0 << 10.0 << "10.00%";
        QTest::newRow("loss on sales") << 200.0 << -50.0 << "-25.00%";
    }
    void grossProfitPercentNeverShowsTwoMinusSigns()
    {
        QFETCH(double, sales);
        QFETCH(double, profit);
        QFETCH(QString, percent);
        QCOMPARE(qm::grossProfitPercent(sales, profit), percent);
    }

    void salesAverage()
    {
        // 10 over 3 rounds to $3.33. A zero count gives $0.00 instead of dividing.
        QCOMPARE(qm::salesAverage(10, 3), QString("$3.33"));
        QCOMPARE(qm::salesAverage(0, 0), QString("$0.00"));
    }

    void salesMessages()
    {
        // Dates are written month/day/year without zero padding, and the customer name sits inside
        // doubled single quotes.
        QCOMPARE(qm::noSalesNotice("All Customers", QDate(2026, 3, 1), QDate(2026, 3, 14)),
                 QString("No Sales were found for ''All Customers'' from the date range you "
                         "specified of \r\n\r\n3/1/2026 thru 3/14/2026"));
        // Only the opening of this message is pinned.
        QVERIFY(qm::salesDateRangeMessage().startsWith(
            "Your date range cannot be calculated because the ''From'' date"));
    }

    void salesTaxRowTexts()
    {
        // The taxable row shows the sales as grouped currency, not as stored text, and the code
        // after four spaces. The non-taxable row marks the number with "*" and shows $0.00 for all
        // three taxes, though the document has them. The sub total row leaves the date and number
        // columns empty and has four blanks where the code goes.
        const ReportDocument d =
            document("2001", "1001", "4410", "Yes", "1234.5", "18.52", "61.73", "80.25");
        QCOMPARE(qm::taxableRowText(d), QString("3/2/2026     \t1001\t$1,234.50\t    4410\t$18.52"
                                                "\t$61.73\t$80.25\tAcme Haulage"));
        QCOMPARE(qm::nonTaxableRowText(d), QString("3/2/2026     \t1001*\t$1,234.50\t    4410\t"
                                                   "$0.00\t$0.00\t$0.00\tAcme Haulage"));
        QCOMPARE(qm::subTotalRowText(100, 1.5, 5, 6.5),
                 QString("\t\tSub Total \t$100.00\t    \t$1.50\t$5.00\t$6.50"));
    }

    void salesTaxListGroupsByCode()
    {
        // The input already comes in code order, and the rows of each code keep their input order.
        // Non-taxable documents add to the sales but not to the taxes: 4410 sums 100 + 50 = 150 in
        // sales with only 2003's 1.5/5/6.5 in tax, and 4420 sums 70 + 10 = 80 with only 2004's
        // taxes.
        const std::vector<ReportDocument> documents{
            document("2003", "1003", "4410", "Yes", "100.00", "1.5", "5", "6.50"),
            document("2001", "1001", "4410", "No", "50.00", "9", "9", "9.00"),
            document("2002", "1002", "4420", "", "70.00", "1", "1", "2.00"),
            document("2004", "1004", "4420", "Yes", "10.00", "0.1", "0.5", "0.60"),
        };
        const qm::SalesTaxList list = qm::buildSalesTaxList(documents);
        QStringList texts;
        QList<qint64> items;
        for (const qm::ListRow &row : list.rows) {
            texts << row.text;
            items << row.itemData;
        }
        // Each group closes with four rows: a 131-underscore rule, the sub total, the rule again
        // and a blank row. All four carry item data 0, so only document rows hold record numbers.
        const QString rule(131, u'_');
        QCOMPARE(texts,
                 QStringList({qm::taxableRowText(documents[0]), qm::nonTaxableRowText(documents[1]),
                              rule, qm::subTotalRowText(150, 1.5, 5, 6.5), rule, "",
                              qm::nonTaxableRowText(documents[2]), qm::taxableRowText(documents[3]),
                              rule, qm::subTotalRowText(80, 0.1, 0.5, 0.6), rule, ""}));
        QCOMPARE(items, QList<qint64>({2003, 2001, 0, 0, 0, 0, 2002, 2004, 0, 0, 0, 0}));
        // QCOMPARE on doubles compares fuzzily, so 6.5 + 0.6 matches 7.1 and 1.5 + 0.1 matches 1.6
        // despite binary rounding.
        QCOMPARE(list.grandSales, 230.0);
        QCOMPARE(list.grandTax, 7.1);
        QCOMPARE(list.grandLocalTax, 1.6);
    }
    // Only "Yes" is taxable: any other flag is listed, marked and summed as "No" is, so the
    // Sub Totals always add up to the grand totals.
    void taxFlagOtherThanYesCountsAsNotTaxable_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("taxable");
        QTest::newRow("Yes") << "Yes" << true;
        QTest::newRow("No") << "No" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("other letter case") << "yes" << false;
        QTest::newRow("a line's flag") << "T" << false;
        QTest::newRow("blank before Yes") << " Yes" << false;
    }
    void taxFlagOtherThanYesCountsAsNotTaxable()
    {
        QFETCH(QString, flag);
        QFETCH(bool, taxable);
        // Both documents fall under 4410 and so form one group. The second is taxable with
        // 1.5/5/6.5, so when the flag row counts, its 1/2/3 raise the sums to 2.5, 7 and 9.5.
        // Sales are 40 + 100 = 140 either way.
        const std::vector<ReportDocument> documents{
            document("2002", "1002", "4410", flag, "40.00", "1", "2", "3.00"),
            document("2001", "1001", "4410", "Yes", "100.00", "1.5", "5", "6.50"),
        };
        const qm::SalesTaxList list = qm::buildSalesTaxList(documents);
        // Two document rows plus the four closing rows, so rows[3] is the group's sub total.
        QCOMPARE(int(list.rows.size()), 2 + 4);
        QCOMPARE(list.rows[0].text,
                 taxable ? qm::taxableRowText(documents[0]) : qm::nonTaxableRowText(documents[0]));
        QCOMPARE(list.rows[0].itemData, 2002);
        const double tax = taxable ? 9.5 : 6.5;
        QCOMPARE(list.rows[3].text,
                 qm::subTotalRowText(140, taxable ? 2.5 : 1.5, taxable ? 7 : 5, tax));
        QCOMPARE(list.grandSales, 140.0);
        QCOMPARE(list.grandTax, tax);
        QCOMPARE(list.grandLocalTax, taxable ? 2.5 : 1.5);
        QCOMPARE(list.grandStateTax, taxable ? 7.0 : 5.0);
    }

    void salesTaxListOfNothingIsOneClosingBlock()
    {
        // Even with no documents the list ends with one closing block: the rule, a sub total of
        // zeros, the rule and a blank row.
        const qm::SalesTaxList list = qm::buildSalesTaxList({});
        QCOMPARE(int(list.rows.size()), 4);
        QCOMPARE(list.rows[1].text, qm::subTotalRowText(0, 0, 0, 0));
        QCOMPARE(list.grandSales, 0.0);
    }

    void itemDataOf_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<qint64>("item");
        // Digits are read as a 64-bit number, so 5000000000 survives. Empty or non-numeric text
        // gives 0, the same item data the rule and sub total rows carry.
        QTest::newRow("digits") << "2001" << qint64(2001);
        QTest::newRow("past 32 bits") << "5000000000" << qint64(5000000000);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("text") << "A1" << qint64(0);
    }
    void itemDataOf()
    {
        QFETCH(QString, record);
        QFETCH(qint64, item);
        QCOMPARE(qm::itemDataOf(record), item);
    }

    void purgeTexts()
    {
        // The done text and the title are compared letter for letter. With zero invoices and an
        // empty header, the header's place in the text stays empty.
        QCOMPARE(qm::purgeDoneText(0, ""),
                 QString("0 Inovoices from  have been purged (permenantly deleted)!"));
        QCOMPARE(qm::purgeWarningTitle(3), QString("PURGE (DELETE) INVOICES - Warning 3 of 3"));
        // The first warning tells of two more to come, and the third warns that every invoice in
        // the list goes.
        QVERIFY(qm::purgeWarning(1).contains(
            "current list.\r\n\r\nAre you absolutely sure you want to do this?\r\n\r\n"
            "You will have two more warnings"));
        QVERIFY(qm::purgeWarning(3).contains("you will delete all the invoies in the list!"));
    }

    void purgeIncompleteText_data()
    {
        QTest::addColumn<int>("purged");
        QTest::addColumn<int>("notPurged");
        QTest::addColumn<QString>("text");
        // This is the header as the sales-tax window shows it, with six spaces between the dates.
        // The expected text uses the singular when a count is 1 ("invoice … has", "it is … its")
        // and the plural otherwise, 0 included. The re-opened note always ends it.
        const QString header = "From 3/1/2026      To 3/14/2026";
        const QString reopened = " An invoice re-opened since the list was made is not purged.";
        QTest::newRow("some of each")
            << 2 << 3
            << "2 invoices from " + header +
                   " have been purged (permanently deleted).\r\n\r\n3 of the invoices in the "
                   "list could not be purged: they are still in the database, whole, with their "
                   "items and payments." +
                   reopened;
        QTest::newRow("one of each")
            << 1 << 1
            << "1 invoice from " + header +
                   " has been purged (permanently deleted).\r\n\r\n1 of the invoices in the "
                   "list could not be purged: it is still in the database, whole, with its items "
                   "and payments." +
                   reopened;
        QTest::newRow("none purged")
            << 0 << 4
            << "0 invoices from " + header +
                   " have been purged (permanently deleted).\r\n\r\n4 of the invoices in the "
                   "list could not be purged: they are still in the database, whole, with their "
                   "items and payments." +
                   reopened;
    }
    void purgeIncompleteText()
    {
        QFETCH(int, purged);
        QFETCH(int, notPurged);
        QFETCH(QString, text);
        QCOMPARE(qm::purgeIncompleteText(purged, notPurged, "From 3/1/2026      To 3/14/2026"),
                 text);
    }
};

// QTEST_MAIN creates the application and runs every private slot in turn. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_reportrules)
#include "tst_reportrules.moc"
