/*
 * Tests the printed customer list by filling a fresh Shop.mdb through CustomerBusiness, loading
 * the customer setup window and pressing its print button. Before each click a test creates a
 * RecordingPrinter, a ScriptedPrinterDialog and a ScriptedMessageBox, scripts the answer to the
 * page-count question and the number of copies, then checks the recorded print lines. init builds
 * a new business and a clock fixed at 9:30 on the day that every expected heading shows, so the
 * date line is the same on every run; cleanup drops them in reverse order. Page layout is read
 * either as whole lines ("text x,y \"...\" font") or grouped into pages by pagesOfFirstJob.
 */
#include "customers/frmCustomerSetup.h"
#include "tests/customers/customerfixture.h"
#include "tests/support/fixedclock.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/scriptedprinterdialog.h"

#include <QTest>

using platform::Answer;
using platform::form;
using testsupport::PrintRecord;

// The printed customer list: the page-count question, the printer dialog, ten cards a page,
// the positions of the heading and the cards, and one job per copy.
class tst_customerlist : public QObject
{
    Q_OBJECT

    std::unique_ptr<CustomerBusiness> business;
    // Fixes the current time, which the heading's date line depends on; it is made after the
    // business in init and reset before it in cleanup.
    std::unique_ptr<testsupport::FixedClock> clock;

    // Customers "Customer 01" .. in name order, each with both blocks.
    void addCustomers(int count)
    {
        // Keys run from 4001 to 4000 + count, so 23 customers use 4001..4023; for i = 7 the name
        // is "Customer 07" and the phone is "555-0107".
        for (int i = 1; i <= count; ++i) {
            // Two-digit padding keeps name order equal to number order, so "Customer 10" sorts
            // after "Customer 09"; this holds only up to 99 customers.
            const QString n = QString::asprintf("%02d", i);
            // The ship-to name is filled, but the expected printout in positionsOfHeadingAndCard
            // has no line for it. The ship-to phone, fax and contact are left empty, which gives
            // the bare "Phone #      Fax #      Contact " line there.
            QVERIFY(business->addCustomer(QString::number(4000 + i), "Customer " + n,
                                          {{"CustomerAddress1", "Bill " + n},
                                           {"CustomerAddress2", "Suite " + n},
                                           {"CustomerCity", "Boise"},
                                           {"CustomerState", "ID"},
                                           {"CustomerZip", "83702"},
                                           {"CustomerPhoneNumber", "555-01" + n},
                                           {"CustomerFaxNumber", "555-02" + n},
                                           {"CustomerContactName", "Ann"},
                                           {"CustomerNameShip", "Not printed"},
                                           {"CustomerAddress1Ship", "Ship " + n},
                                           {"CustomerCityShip", "Nampa"},
                                           {"CustomerStateShip", "ID"},
                                           {"CustomerZipShip", "83651"}}));
        }
    }
    // Loads the setup window and fetches the customer rows into lstCustomers, which the page-count
    // question is based on.
    frmCustomerSetup &customers()
    {
        // An empty script: no message box is expected while the window loads and fetches.
        ScriptedMessageBox none;
        frmCustomerSetup &window = form<frmCustomerSetup>();
        window.cmdGetCustomerData_Click();
        return window;
    }
    // The texts printed on each page of the first job, heading lines included.
    QList<QStringList> pagesOfFirstJob(const testsupport::RecordingPrinter &printer)
    {
        // One string list per page: BeginDocument and NewPage each open a new page, and Text goes
        // onto the last one. Text recorded before any page is dropped by the isEmpty check.
        QList<QStringList> pages;
        for (const PrintRecord &record : printer.records()) {
            if (record.kind == PrintRecord::BeginDocument || record.kind == PrintRecord::NewPage)
                pages.append(QStringList());
            else if (record.kind == PrintRecord::Text && !pages.isEmpty())
                pages.last().append(record.text);
            else if (record.kind == PrintRecord::EndDocument)
                break;
        }
        // Stops at the first EndDocument, so the pages of later copies are not counted.
        return pages;
    }
    // Counts only the customer name lines. The heading reads "CUSTOMER LIST" in capitals, and
    // startsWith is case-sensitive, so it is never counted.
    static int cardsOn(const QStringList &page)
    {
        return int(std::count_if(page.begin(), page.end(),
                                 [](const QString &text) { return text.startsWith("Customer "); }));
    }

private slots:
    // A failed QVERIFY in init stops the test before its body runs, so a missing template database
    // is reported once instead of as scattered failures.
    void init()
    {
        business = std::make_unique<CustomerBusiness>();
        QVERIFY(business->ok);
        clock =
            std::make_unique<testsupport::FixedClock>(QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
    }
    void cleanup()
    {
        clock.reset();
        business.reset();
    }

    // 23 cards at ten a page: the question says 2.3 pages, and the printer gets three pages of 10,
    // 10 and 3 cards.
    void twentyThreeCustomersOnThreePages()
    {
        addCustomers(23);
        frmCustomerSetup &window = customers();
        QCOMPARE(window.lstCustomers.listCount(), 23);
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(1);
        ScriptedMessageBox boxes;
        boxes.expect(
            "Your customer list will consist of 2.3 printed pages.\r\n\r\nPlease make sure "
            "you have enough paper in your printer, then click 'Yes' to continue, or "
            "'No' to abort.",
            Answer::Yes);
        // Goes through the button itself; the other tests call cmdPrint_Click directly.
        window.cmdPrint.click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "PRINT CUSTOMER LIST");
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconInformation));
        QCOMPARE(dialog.presets(), QList<int>({1}));

        // A single copy gives a single job.
        QCOMPARE(printer.jobCount(), 1);
        QCOMPARE(printer.pageCount(), 3);
        const QList<QStringList> pages = pagesOfFirstJob(printer);
        QCOMPARE(pages.size(), 3);
        QCOMPARE(cardsOn(pages[0]), 10);
        QCOMPARE(cardsOn(pages[1]), 10);
        QCOMPARE(cardsOn(pages[2]), 3);
        // Each page's first text is its heading, numbered from 1.
        for (int page = 0; page < 3; ++page)
            QCOMPARE(pages[page].first(),
                     "3/14/2026 CUSTOMER LIST     Page # " + QString::number(page + 1));
        // On every page, index 0 is the date line, 1 is the rule and 2 is the first card's name.
        // Page 2 therefore starts with the 11th customer and page 3 with the 21st.
        QCOMPARE(pages[1].at(2), "Customer 11");
        QCOMPARE(pages[2].at(2), "Customer 21");

        // The break comes straight after the tenth card's rule, and the new page starts with
        // the heading at the top: an empty line of the size in use (11), then the date line.
        const QStringList lines = printer.lines();
        // 97 underscores: the rule printed under the heading and after each card.
        const QString rule = QString(97, '_');
        // With three pages there are exactly two breaks, found by the first and the last "newpage
        // portrait".
        for (const int breakAt :
             {int(lines.indexOf("newpage portrait")), int(lines.lastIndexOf("newpage portrait"))}) {
            // Also keeps breakAt - 1 inside the list.
            QVERIFY(breakAt > 0);
            QVERIFY2(lines.at(breakAt - 1).startsWith("text 1000,") &&
                         lines.at(breakAt - 1).contains(rule),
                     qPrintable(lines.at(breakAt - 1)));
            // After a break the size in use is 11, so the empty top line is 264 high and the date
            // sits at 264. The first page starts at 240 instead, because a fresh printer is Arial
            // 10.
            QVERIFY(lines.at(breakAt + 1)
                        .startsWith("text 1000,264 \"3/14/2026 CUSTOMER LIST     Page # "));
            // The rule sits two size-11 lines below the date (264 + 2 × 264 = 792), and the name
            // sits one more line down at 1056.
            QCOMPARE(lines.at(breakAt + 2), "text 1000,792 \"" + rule + "\" Arial 11");
            QVERIFY(lines.at(breakAt + 3).startsWith("text 1000,1056 \"Customer "));
            QVERIFY(lines.at(breakAt + 3).endsWith("Arial 11 bold"));
        }
    }

    // The heading and the first card, line by line, at the Part's places: 1000 twips from the
    // left, the ship-to block at 7500 on the same line, each line one line height lower.
    void positionsOfHeadingAndCard()
    {
        // One customer gives "0.1 printed pages" and a single page.
        addCustomers(1);
        frmCustomerSetup &window = customers();
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(1);
        ScriptedMessageBox boxes;
        boxes.expect("0.1 printed pages", Answer::Yes);
        window.cmdPrint_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));

        // Worked spacing: date at 240, rule at 240 + 2 × 264 = 768, name at 768 + 264 = 1032. Each
        // size-8 line adds 192: 1296, 1488, 1680, 1872, and the closing rule lands at 2064.
        const QString rule = QString(97, '_');
        // A fresh printer is Arial 10: the first empty line is 240 high, size 11 lines 264,
        // size 8 lines 192.
        const QStringList expected{
            "begin portrait",
            "text 1000,240 \"3/14/2026 CUSTOMER LIST     Page # 1\" Arial 11",
            "text 1000,768 \"" + rule + "\" Arial 11",
            "text 1000,1032 \"Customer 01\" Arial 11 bold",
            "text 1000,1296 \"Bill 01\" Arial 8",
            "text 7500,1296 \"Ship 01\" Arial 8",
            "text 1000,1488 \"Suite 01\" Arial 8",
            "text 1000,1680 \"Boise, ID  83702\" Arial 8",
            "text 7500,1680 \"Nampa, ID  83651\" Arial 8",
            "text 1000,1872 \"Phone # 555-0101     Fax # 555-0201     Contact Ann\" Arial 8",
            "text 7500,1872 \"Phone #      Fax #      Contact \" Arial 8",
            "text 1000,2064 \"" + rule + "\" Arial 11",
            "enddoc",
        };
        // The ship-to block prints at 7500 only where it has text. The "Suite 01" line has no
        // partner because no second ship address is stored, yet the ship-to phone line prints even
        // with empty values.
        QCOMPARE(printer.lines(), expected);
    }

    // A whole multiple of ten leaves a last page with only its heading.
    void twentyCustomersEndWithHeadingOnlyPage()
    {
        // The question says "2", yet the break after the 20th card's rule still opens a third
        // page.
        addCustomers(20);
        frmCustomerSetup &window = customers();
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(1);
        ScriptedMessageBox boxes;
        boxes.expect("consist of 2 printed pages", Answer::Yes);
        window.cmdPrint_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        const QList<QStringList> pages = pagesOfFirstJob(printer);
        QCOMPARE(pages.size(), 3);
        QCOMPARE(cardsOn(pages[2]), 0);
        // The third page holds only its date line and rule.
        QCOMPARE(pages[2].size(), 2); // the date line and the rule
    }

    // 12 customers take two pages, so two copies make two jobs and four pages, and each numbered
    // heading appears twice.
    void eachCopyIsItsOwnJob()
    {
        addCustomers(12);
        frmCustomerSetup &window = customers();
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(2);
        ScriptedMessageBox boxes;
        boxes.expect("1.2 printed pages", Answer::Yes);
        window.cmdPrint_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(printer.jobCount(), 2);
        QCOMPARE(printer.pageCount(), 4);
        const QStringList texts = printer.printedTexts();
        QCOMPARE(texts.count("3/14/2026 CUSTOMER LIST     Page # 1"), 2);
        QCOMPARE(texts.count("3/14/2026 CUSTOMER LIST     Page # 2"), 2);
        // The second job starts again at the top of its first page.
        const QStringList lines = printer.lines();
        // The first "enddoc" closes copy one; the next line opens the second job.
        const int secondJob = int(lines.indexOf("enddoc")) + 1;
        QCOMPARE(lines.at(secondJob), "begin portrait");
        // The second job's first line is at 264, not the 240 of a fresh printer, since size 11
        // from the first job is still in use.
        QCOMPARE(lines.at(secondJob + 1),
                 "text 1000,264 \"3/14/2026 CUSTOMER LIST     Page # 1\" Arial 11");
    }

    // The question counts what the list shows; the printout prints the whole table.
    void filteredListStillPrintsEveryone()
    {
        // Customer 00 makes 13 rows. The search "Customer 1" leaves 10, 11 and 12 in the list, so
        // the question says 0.3, yet all 13 cards are printed across two pages.
        addCustomers(12);
        QVERIFY(business->addCustomer("0", "Customer 00"));
        frmCustomerSetup &window = customers();
        window.txtSearchCustomer.setText("Customer 1");
        QCOMPARE(window.lstCustomers.listCount(), 3);
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(1);
        ScriptedMessageBox boxes;
        boxes.expect("consist of 0.3 printed pages", Answer::Yes);
        window.cmdPrint_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        const QList<QStringList> pages = pagesOfFirstJob(printer);
        QCOMPARE(cardsOn(pages[0]) + cardsOn(pages[1]), 13);
    }

    // "No" stops before the printer dialog opens. "Yes" reaches the dialog, which then cancels.
    void noOrCancelPrintsNothing_data()
    {
        QTest::addColumn<bool>("answerYes");
        QTest::newRow("No to the question") << false;
        QTest::newRow("Cancel in the dialog") << true;
    }
    void noOrCancelPrintsNothing()
    {
        QFETCH(bool, answerYes);
        addCustomers(3);
        frmCustomerSetup &window = customers();
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        // Scripted in both rows; in the "No" row the dialog is never reached, which dialog.shown()
        // confirms as 0.
        dialog.answerCancel();
        ScriptedMessageBox boxes;
        boxes.expect("printed pages", answerYes ? Answer::Yes : Answer::No);
        window.cmdPrint_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(dialog.shown(), answerYes ? 1 : 0);
        QVERIFY(printer.records().isEmpty());
    }

    // A database that cannot be read is reported before anything reaches the printer.
    void unreadableDatabaseIsReported()
    {
        // The table is dropped only after the list has been filled, so the list still shows three
        // customers and the page-count question is asked before the failed read.
        addCustomers(3);
        frmCustomerSetup &window = customers();
        QVERIFY(business->execute("Drop table CustomerTable"));
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(1);
        ScriptedMessageBox boxes;
        // The second expect gives no answer; it only has to be shown.
        boxes.expect("printed pages", Answer::Yes).expect("The customer list could not be printed");
        window.cmdPrint_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QVERIFY(printer.records().isEmpty());
    }
};

// QTEST_MAIN creates the application object that the windows need.
QTEST_MAIN(tst_customerlist)
#include "tst_customerlist.moc"
