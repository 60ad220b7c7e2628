// The printed item list: the page-count question, the printer dialog, 20 cards a page under
// a head, the lines at X 2000 one below the other, and one job per copy.
#include "items/frmParts.h"
#include "tests/businesssupport/openbusiness.h"
#include "tests/support/fixedclock.h"
#include "tests/support/formfixtures.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/support/scriptedprinterdialog.h"
#include "window/frmInvoiceHeader.h"

#include <QTest>

using platform::Answer;
using platform::form;
using testsupport::PrintRecord;

// Each slot gets a fresh business and a fixed clock, whose date heads every page. Cleanup drops
// the clock first and destroys forms before the business.
class tst_itemlist : public QObject
{
    Q_OBJECT

    std::unique_ptr<OpenBusiness> shop;
    std::unique_ptr<testsupport::FixedClock> clock;

    // Items "P01" .. with descriptions "Item 01" .., so both orders agree.
    void addItems(int count)
    {
        // Items take records from 7001 with two-digit numbers, so P01 is 7001 and P21 is 7021.
        for (int i = 1; i <= count; ++i) {
            const QString n = QString::asprintf("%02d", i);
            QVERIFY(shop->addCatalogueItem(QString::number(7000 + i), "P" + n, "Item " + n, "4.00",
                                           "9.50"));
        }
    }
    // The texts of each page of one job.
    static QList<QStringList> pagesOfJob(const testsupport::RecordingPrinter &printer, int job)
    {
        // Jobs are counted at EndDocument records. Within the requested job, BeginDocument and
        // NewPage each open a page and Text records are added to the last page. Text before any
        // page opens is dropped, and the loop stops at that job's EndDocument.
        QList<QStringList> pages;
        int jobs = 0;
        for (const PrintRecord &record : printer.records()) {
            if (record.kind == PrintRecord::EndDocument && jobs++ == job)
                break;
            if (jobs != job)
                continue;
            if (record.kind == PrintRecord::BeginDocument || record.kind == PrintRecord::NewPage)
                pages.append(QStringList());
            else if (record.kind == PrintRecord::Text && !pages.isEmpty())
                pages.last().append(record.text);
        }
        return pages;
    }
    static int cardsOn(const QStringList &page)
    {
        // Counts texts starting with P but not with Page. These are the item numbers, so the "Page
        // # n" head is left out.
        return int(std::count_if(page.begin(), page.end(), [](const QString &text) {
            return text.startsWith("P") && !text.startsWith("Page");
        }));
    }
    // Prints with the question answered Yes and the dialog with `copies`.
    void print(frmParts &w, int copies, const QString &pages)
    {
        // The dialog is expected to open once, preset to one copy, and is answered with copies.
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(copies);
        ScriptedMessageBox boxes;
        // The estimate is items / 20 pages, so 21 items give 1.05 and 2 items give 0.1.
        boxes.expect("Your item list will consist of approximately " + pages +
                         " printed pages.\r\n\r\nAre you sure you want to continue?",
                     Answer::Yes);
        w.cmdPrint_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().first().title, "PRINT RECORDS");
        QCOMPARE(dialog.presets(), QList<int>{1});
    }

private slots:
    void init()
    {
        shop = std::make_unique<OpenBusiness>();
        QVERIFY(shop->open());
        clock =
            std::make_unique<testsupport::FixedClock>(QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
    }
    void cleanup()
    {
        clock.reset();
        platform::destroyAllForms();
        shop.reset();
    }

    void pagesOfTwentyCards_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QList<int>>("cards");
        // Exactly 20 items fill one page, yet a second page is still started and holds only its
        // head.
        QTest::newRow("20: a second page with its head alone") << 20 << "1" << QList<int>{20, 0};
        QTest::newRow("21") << 21 << "1.05" << QList<int>{20, 1};
        QTest::newRow("45") << 45 << "2.25" << QList<int>{20, 20, 5};
        // With no items, one page prints with only its head, and the question says 0.
        QTest::newRow("none: the head alone") << 0 << "0" << QList<int>{0};
    }
    void pagesOfTwentyCards()
    {
        QFETCH(int, items);
        QFETCH(QString, question);
        QFETCH(QList<int>, cards);
        addItems(items);
        frmParts &w = form<frmParts>();
        testsupport::RecordingPrinter printer;
        print(w, 1, question);
        QCOMPARE(printer.jobCount(), 1);
        const QList<QStringList> pages = pagesOfJob(printer, 0);
        QCOMPARE(pages.size(), cards.size());
        for (int i = 0; i < pages.size(); ++i) {
            // A tab moves on to the next print zone: the head prints in two pieces.
            QCOMPARE(pages.at(i).mid(0, 2),
                     QStringList({"3/14/2026 ITEM LIST", "Page # " + QString::number(i + 1)}));
            // Each page holds at most 20 cards, and the last page holds the remainder.
            QCOMPARE(cardsOn(pages.at(i)), cards.at(i));
        }
    }

    void cardLinesFollowOneAnother()
    {
        QVERIFY(shop->addCatalogueItem("7001", "AB-1", "Oil filter", "4.00", "9.50"));
        // Only AB-1 exists when mark-up 1.5 is set, so ZZ-9 prints an empty mark-up.
        QVERIFY(shop->execute("Update PartsTable set PartsPartMarkUp = '1.5'"));
        QVERIFY(shop->addCatalogueItem("7002", "ZZ-9", "Zinc plate", "1.00", "2.00"));
        frmParts &w = form<frmParts>();
        // The grid starts on the second row, and its moves are counted from here.
        QVERIFY(w.AdodcPartsWarehouse.moveTo(1));
        int moves = 0;
        w.AdodcPartsWarehouse.onMoveComplete = [&moves] { ++moves; };
        testsupport::RecordingPrinter printer;
        print(w, 1, "0.1");
        const QList<PrintRecord> texts = printer.texts();
        // A rule of 97 underscores comes before the first card and after each card.
        const QString rule(97, '_');
        QStringList expected{"3/14/2026 ITEM LIST",
                             "Page # 1",
                             rule,
                             "AB-1",
                             "Oil filter",
                             "Cost: $4.00    Mark-Up: 1.5    Sell Price: $9.50",
                             rule,
                             "ZZ-9",
                             "Zinc plate",
                             "Cost: $1.00    Mark-Up:     Sell Price: $2.00",
                             rule};
        QCOMPARE(printer.printedTexts(), expected);
        // These indexes are the date head, the rules, the numbers and the figure lines, all at X
        // 2000. The page number and the descriptions are not checked for X.
        for (int i : {0, 2, 3, 5, 6, 7, 9, 10})
            QCOMPARE(texts.at(i).x, 2000.0);
        // The number prints at 11 pt bold and the figure line at 8 pt plain.
        QCOMPARE(texts.at(3).font.size, 11.0);
        QVERIFY(texts.at(3).font.bold);
        QCOMPARE(texts.at(5).font.size, 8.0);
        QVERIFY(!texts.at(5).font.bold);
        // Lines follow directly: an 11 pt line is 264 twips, an 8 pt one 192.
        QCOMPARE(texts.at(5).y, texts.at(3).y + 264);
        QCOMPARE(texts.at(6).y, texts.at(5).y + 192);
        // The cards are read where the rows are stored: the shown grid is not walked through
        // them, and ends on its first row.
        QCOMPARE(moves, 1);
        QCOMPARE(w.AdodcPartsWarehouse.position(), 0);
        QCOMPARE(w.txtPartsPartNumber.text(), "AB-1");
    }

    void everyCopyIsAJobNumberedFromOne()
    {
        addItems(21);
        frmParts &w = form<frmParts>();
        testsupport::RecordingPrinter printer;
        print(w, 2, "1.05");
        QCOMPARE(printer.jobCount(), 2);
        // The second copy restarts page numbering at 1 and has the same two pages as the first for
        // 21 items.
        QCOMPARE(pagesOfJob(printer, 1).first().at(1), "Page # 1");
        QCOMPARE(pagesOfJob(printer, 1).size(), 2);
    }

    void noOrCancelPrintsNothing()
    {
        addItems(3);
        frmParts &w = form<frmParts>();
        testsupport::RecordingPrinter printer;
        {
            testsupport::ScriptedPrinterDialog dialog;
            ScriptedMessageBox boxes;
            boxes.expect("approximately", Answer::No);
            w.cmdPrint_Click();
            // After No the printer dialog is never shown.
            QCOMPARE(dialog.shown(), 0);
        }
        {
            testsupport::ScriptedPrinterDialog dialog;
            // Cancel in the dialog after Yes also prints nothing.
            dialog.answerCancel();
            ScriptedMessageBox boxes;
            boxes.expect("approximately", Answer::Yes);
            w.cmdPrint_Click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        // Neither attempt leaves any record at the printer.
        QCOMPARE(printer.records().size(), 0);
    }

    void searchNarrowsThePrintout()
    {
        addItems(12);
        frmParts &w = form<frmParts>();
        // The search text 1 keeps only the numbers containing 1, which is 4 of the 12 items,
        // estimated as 0.2 pages.
        w.txtSearchPartNumber.setText("1");
        testsupport::RecordingPrinter printer;
        print(w, 1, "0.2");
        QCOMPARE(cardsOn(pagesOfJob(printer, 0).first()), 4); // P01, P10, P11, P12
    }

    void itemsListMenuPrintsEveryItemUnseen()
    {
        addItems(2);
        QVERIFY(!platform::isLoaded<frmParts>());
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(1);
        ScriptedMessageBox boxes;
        boxes.expect("approximately 0.1 printed pages", Answer::Yes);
        // The work-order window's menu loads the catalogue window hidden and prints every item
        // from it.
        shop->main().mnuFileWarehousePartsList_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(printer.jobCount(), 1);
        QVERIFY(platform::isLoaded<frmParts>());
        QVERIFY(!form<frmParts>().isVisible());
    }

    void failureBeforeTheFirstCardLeavesNoJobOpen()
    {
        addItems(2);
        frmParts &w = form<frmParts>();
        testsupport::RecordingPrinter printer;
        // The printer fails after three records, before the first card. No job is counted and no
        // document stays open, even though two copies were asked for.
        printer.failAfter(3);
        print(w, 2, "0.1");
        QCOMPARE(printer.jobCount(), 0);
        QVERIFY(!platform::printer().documentOpen());
    }
};

QTEST_MAIN(tst_itemlist)
#include "tst_itemlist.moc"
