/*
 * Drives the estimates list and the dates dialog of closed invoices through the work-order window,
 * over a business opened with counters 1010 and 2010, a clock fixed at 9:30 on 3/14/2026 and six
 * document rows seeded before each test. Documents are brought up with the search dialog and
 * windows through the work-order window's menu, and every step is wrapped in a ScriptedMessageBox
 * that checks which message boxes appear. Results are read back as stored text. After each test,
 * cleanup unloads all forms before it drops the business and the clock, and puts the busy timeout
 * back to the 5000 that one test lowers.
 */
#include "documents/DiaEditDates.h"
#include "documents/DiaInvoiceSearch.h"
#include "documents/frmEstimates.h"
#include "platform/sqlite.h"
#include "startup/DiaUpdated.h"
#include "tests/documents/documentbusiness.h"
#include "tests/support/fixedclock.h"
#include "tests/support/formfixtures.h"

#include <QTest>

using platform::Answer;
using platform::form;
using platform::isLoaded;

// The estimates list and the dates dialog of a closed invoice.
class tst_dialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<DocumentBusiness> shop;
    // Fixes the time the code under test reads; pickers left alone show its date, such as
    // 3/14/2026 in DTPickerClosed.
    std::unique_ptr<testsupport::FixedClock> clock;

    // Opens a document by its number through the search dialog, expecting no message box, and
    // checks that the work-order window then shows that number. A failed check here returns from
    // this helper only, so the calling test is marked failed but goes on.
    void show(const QString &number)
    {
        ScriptedMessageBox none;
        DiaInvoiceSearch &search = form<DiaInvoiceSearch>();
        search.txtInvoiceSearch.setText(number);
        search.OKButton_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shop->main().lblInvoiceNumber.caption(), number);
    }
    // The text of every row of the estimates list, in the order the list holds them.
    QStringList listed()
    {
        QStringList rows;
        frmEstimates &list = form<frmEstimates>();
        for (int i = 0; i < list.lstEstimates.listCount(); ++i)
            rows << list.lstEstimates.list(i);
        return rows;
    }
    // True only when the "updated" flash is loaded and visible; isLoaded is asked first, so
    // form<DiaUpdated>() is reached only for a dialog already loaded.
    bool flashShown() { return isLoaded<DiaUpdated>() && form<DiaUpdated>().isVisible(); }

private slots:
    void init()
    {
        clock =
            std::make_unique<testsupport::FixedClock>(QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
        shop = std::make_unique<DocumentBusiness>();
        // Counters set to 1010 and 2010, so the seeded numbers 999 to 1005 and records 2001 to
        // 2009 are all below them.
        QVERIFY(shop->open("1010", "2010"));
        // Three estimates get listed for all customers: 1001 and 999 of customer 4001 "Zenith",
        // and 1002 with no customer number. 1003 is an open work order of the same customer, 1004
        // a closed invoice never paid and 1005 a closed invoice with all three dates.
        QVERIFY(shop->addDocument("2001", "1001", "ESTIMATE", "OPEN",
                                  {{"InvoiceOpenDate", "2026-03-01"},
                                   {"InvoiceBillToCustomerNumber", "4001"},
                                   {"InvoiceBillToCustomerName", "Zenith"},
                                   {"InvoiceTotalParts", "125.50"}}));
        // The name is bound as a value, so the doubled quotes are stored as they stand, and the
        // list row shows them both.
        QVERIFY(shop->addDocument("2002", "1002", "ESTIMATE", "OPEN",
                                  {{"InvoiceOpenDate", "2026-03-02"},
                                   {"InvoiceBillToCustomerName", "Select a ''Bill-To'' Customer"},
                                   {"InvoiceTotalParts", "0.00"}}));
        QVERIFY(shop->addDocument(
            "2003", "1003", "ORDER", "OPEN",
            {{"InvoiceBillToCustomerNumber", "4001"}, {"InvoiceBillToCustomerName", "Zenith"}}));
        // No InvoiceTotalParts is given, so it stays NULL and the list row shows "$" with no
        // amount.
        QVERIFY(shop->addDocument("2009", "999", "ESTIMATE", "OPEN",
                                  {{"InvoiceOpenDate", "2026-02-01"},
                                   {"InvoiceBillToCustomerNumber", "4001"},
                                   {"InvoiceBillToCustomerName", "Zenith"}}));
        QVERIFY(shop->addDocument(
            "2004", "1004", "INVOICE", "CLOSED",
            {{"InvoiceOpenDate", "2026-03-01"}, {"InvoiceCloseDate", "2026-03-05"}}));
        QVERIFY(shop->addDocument("2005", "1005", "INVOICE", "CLOSED",
                                  {{"InvoiceOpenDate", "2026-02-20"},
                                   {"InvoiceCloseDate", "2026-02-25"},
                                   {"InvoiceDatePaid", "2026-02-28"}}));
    }
    void cleanup()
    {
        platform::destroyAllForms();
        shop.reset();
        clock.reset();
        // One test lowers the timeout to 50 ms; restoring it keeps the next tests waiting the
        // usual time on a busy file.
        platform::Connection::setBusyTimeout(5000);
    }

    // ---- the estimates list ----

    void listsAllCustomers()
    {
        // With no document shown, the list covers all customers. Each row holds the open date
        // padded with five spaces, the type, the number, "$" with the parts total and the customer
        // name, joined by tabs.
        ScriptedMessageBox none;
        shop->main().mnuFileEstimates_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        frmEstimates &list = form<frmEstimates>();
        QVERIFY(list.isVisible());
        QCOMPARE(list.lblSearchHeader.caption(), "All Customers");
        QCOMPARE(listed(),
                 QStringList({"3/2/2026     \tESTIMATE\t1002\t$0.00\tSelect a ''Bill-To'' Customer",
                              "3/1/2026     \tESTIMATE\t1001\t$125.50\tZenith",
                              "2/1/2026     \tESTIMATE\t999\t$\tZenith"}));
        // Each row carries its record number: row 1 is estimate 1001, record 2001.
        QCOMPARE(list.lstEstimates.itemData(1), 2001);
        // Select stays disabled until a row is chosen.
        QVERIFY(!list.cmdSelect.enabled());
        list.lstEstimates.setListIndex(1);
        QVERIFY(list.cmdSelect.enabled());
    }

    void listsOneCustomer()
    {
        // Showing order 1003 makes Zenith the current customer, so only its two estimates are
        // listed; 1002 has no customer number and 1003 is no estimate.
        show("1003");
        ScriptedMessageBox none;
        shop->main().mnuFileEstimates_Click();
        frmEstimates &list = form<frmEstimates>();
        QCOMPARE(list.lblSearchHeader.caption(), "Zenith");
        QCOMPARE(listed(), QStringList({"3/1/2026     \tESTIMATE\t1001\t$125.50\tZenith",
                                        "2/1/2026     \tESTIMATE\t999\t$\tZenith"}));
    }

    // A field without a value adds nothing to the row, and an open date that is no date
    // shows as none, as loading the estimate would show it.
    void listRowLeavesOutFieldsWithoutValue()
    {
        QVERIFY(shop->addDocument(
            "2011", "1011", "ESTIMATE", "OPEN",
            {{"InvoiceBillToCustomerNumber", "4002"}, {"InvoiceTotalParts", "10.00"}}));
        QVERIFY(shop->addDocument("2012", "1012", "ESTIMATE", "OPEN",
                                  {{"InvoiceOpenDate", "someday"},
                                   {"InvoiceBillToCustomerNumber", "4002"},
                                   {"InvoiceBillToCustomerName", "Ames"}}));
        show("1003");
        // Setting the label alone switches the customer to 4002 without loading a document, so the
        // list follows that label.
        shop->main().lblCustomerRecordNumber.setCaption("4002");
        ScriptedMessageBox none;
        shop->main().mnuFileEstimates_Click();
        // 1012's open date "someday" and 1011's missing one both show as no date, and 1011's
        // missing name adds nothing after its last tab.
        QCOMPARE(listed(), QStringList({"     \tESTIMATE\t1012\t$\tAmes",
                                        "     \tESTIMATE\t1011\t$10.00\t"}));
        QCOMPARE(form<frmEstimates>().lstEstimates.itemData(0), 2012);
    }

    // Opening through the list runs the open-a-document protocol: shown, saved, Items tab.
    void opensTheChosenEstimate()
    {
        ScriptedMessageBox none;
        frmInvoiceHeader &w = shop->main();
        w.mnuFileEstimates_Click();
        // Tab 3 is chosen first, so finding tab 0 afterwards shows that opening switched to the
        // Items tab.
        w.SSTab1.setTab(3);
        frmEstimates &list = form<frmEstimates>();
        // Row 1 is estimate 1001, as listsAllCustomers finds it.
        list.lstEstimates.setListIndex(1);
        list.cmdSelect_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(w.lblInvoiceNumber.caption(), "1001");
        QCOMPARE(w.lblInvoiceType.caption(), "ESTIMATE");
        QCOMPARE(w.SSTab1.tab(), 0);
        QVERIFY(!list.isVisible());
        // The seeded row has no InvoiceGPPercent, so "0 %" can only come from a save during
        // opening.
        QCOMPARE(shop->stored("2001", "InvoiceGPPercent"), "0 %"); // saved by the protocol
    }

    // Estimates that could not be read are not "no estimates": the list says so, as the
    // other lists do, and lists them once they can be read.
    void estimatesListSaysWhenItCannotBeRead_data()
    {
        QTest::addColumn<QString>("shown"); // the document the work-order window shows
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("estimates");
        // With nothing shown the list covers all three estimates; with 1003 shown only Zenith's
        // two.
        QTest::newRow("all customers") << ""
                                       << "All Customers" << 3;
        QTest::newRow("one customer") << "1003"
                                      << "Zenith" << 2;
    }
    void estimatesListSaysWhenItCannotBeRead()
    {
        QFETCH(QString, shown);
        QFETCH(QString, header);
        QFETCH(int, estimates);
        if (!shown.isEmpty())
            show(shown);
        // Lowered so that reading the locked file fails after 50 ms instead of waiting the default
        // time.
        platform::Connection::setBusyTimeout(50);
        // Another program writing to the business file.
        const auto other = shop->folder->lockedBy("Shop.mdb");
        QVERIFY(other);
        ScriptedMessageBox boxes;
        boxes.expect("The estimates could not be read from the business database.");
        shop->main().mnuFileEstimates_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "Database Error");
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconCritical));
        frmEstimates &list = form<frmEstimates>();
        // Despite the error the list window is shown with its header, empty and with Select
        // disabled.
        QVERIFY(list.isVisible());
        QCOMPARE(list.lblSearchHeader.caption(), header);
        QCOMPARE(list.lstEstimates.listCount(), 0);
        QVERIFY(!list.cmdSelect.enabled());

        // Once the lock is released, the same menu click fills the list window already shown.
        QVERIFY(other->execute("COMMIT"));
        ScriptedMessageBox none;
        shop->main().mnuFileEstimates_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(list.lstEstimates.listCount(), estimates);
    }

    // A converted estimate is a work order and leaves the list.
    void convertedEstimateIsNotListed()
    {
        // Turning estimate 1002 into a work order leaves two rows, none of them for 1002.
        QVERIFY(shop->execute("Update InvoiceTable set InvoiceType = 'ORDER' where "
                              "InvoiceRecordNumber = '2002'"));
        ScriptedMessageBox none;
        shop->main().mnuFileEstimates_Click();
        QCOMPARE(listed().size(), 2);
        QVERIFY(!listed().join("").contains("1002"));
    }

    // ---- editing dates ----

    void savesOneDate_data()
    {
        // The row picks the picker, the save button and the label belonging to the column.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("column");
        QTest::newRow("opened") << 0 << "InvoiceOpenDate";
        QTest::newRow("closed") << 1 << "InvoiceCloseDate";
        QTest::newRow("paid") << 2 << "InvoiceDatePaid";
    }
    void savesOneDate()
    {
        QFETCH(int, row);
        QFETCH(QString, column);
        // 1005 is the only seeded document with all three dates.
        show("1005");
        ScriptedMessageBox none;
        frmInvoiceHeader &w = shop->main();
        w.mnuFileEditDatesOnClosedInvoice_Click();
        DiaEditDates &dates = form<DiaEditDates>();
        QVERIFY(dates.isVisible());
        QCOMPARE(dates.lblInvoiceOpenDate.caption(), "2/20/2026");
        QCOMPARE(dates.lblInvoiceClosedDate.caption(), "2/25/2026");
        QCOMPARE(dates.lblDatePaid.caption(), "2/28/2026");
        // The pickers start at the clock's date, not at the stored dates.
        QCOMPARE(dates.DTPickerClosed.value(), QDate(2026, 3, 14));

        // Kept so that the two dates not saved can be shown to be unchanged.
        const QStringList before{shop->stored("2005", "InvoiceOpenDate"),
                                 shop->stored("2005", "InvoiceCloseDate"),
                                 shop->stored("2005", "InvoiceDatePaid")};
        const QStringList columns{"InvoiceOpenDate", "InvoiceCloseDate", "InvoiceDatePaid"};
        platform::DatePicker *pickers[] = {&dates.DTPickerOpened, &dates.DTPickerClosed,
                                           &dates.DTPickerPaid};
        pickers[row]->setValue(QDate(2026, 2, 22));
        if (row == 0)
            dates.cmdSaveNewOpenedDate_Click();
        else if (row == 1)
            dates.cmdSaveNewClosedDate_Click();
        else
            dates.cmdSaveNewPaidDate_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(shop->stored("2005", columns.at(i)), i == row ? "2026-02-22" : before.at(i));
        // Correcting a date leaves the invoice closed.
        QCOMPARE(shop->stored("2005", "InvoiceStatus"), "CLOSED");
        platform::Label *windowLabels[] = {&w.lblInvoiceOpenDate, &w.lblInvoiceClosedDate,
                                           &w.lblDatePaid};
        platform::Label *dialogLabels[] = {&dates.lblInvoiceOpenDate, &dates.lblInvoiceClosedDate,
                                           &dates.lblDatePaid};
        QCOMPARE(windowLabels[row]->caption(), "2/22/2026");
        QCOMPARE(dialogLabels[row]->caption(), "2/22/2026");
        QVERIFY(flashShown());
    }

    // An invoice not paid in full has no paid date to correct; an open document no dialog.
    void nothingToEdit()
    {
        // 1004 has no paid date: its label is blank, and Save on it writes nothing and shows
        // neither a box nor the flash.
        show("1004");
        ScriptedMessageBox none;
        frmInvoiceHeader &w = shop->main();
        w.mnuFileEditDatesOnClosedInvoice_Click();
        DiaEditDates &dates = form<DiaEditDates>();
        QCOMPARE(dates.lblDatePaid.caption(), "");
        dates.cmdSaveNewPaidDate_Click();
        QCOMPARE(shop->stored("2004", "InvoiceDatePaid"), "<null>");
        QVERIFY(!flashShown());
        // The Main Menu button only hides the dialog.
        dates.cmdMainMenu_Click();
        QVERIFY(!dates.isVisible());

        // For open work order 1003 the menu brings up no dialog and no box.
        show("1003");
        w.mnuFileEditDatesOnClosedInvoice_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QVERIFY(!dates.isVisible());
    }

    // The dialog stays open beside the window; after stepping to another invoice its Save
    // must not write the first invoice's new date onto the other one.
    void editDatesWritesOnlyItsOwnInvoice()
    {
        show("1004");
        frmInvoiceHeader &w = shop->main();
        {
            ScriptedMessageBox none;
            w.mnuFileEditDatesOnClosedInvoice_Click();
        }
        DiaEditDates &dates = form<DiaEditDates>();
        // The window moves to 1005 while the dialog still speaks of 1004.
        show("1005");
        dates.DTPickerClosed.setValue(QDate(2026, 3, 2));
        ScriptedMessageBox boxes;
        boxes.expect("now shows another document");
        // The Save is refused with a message, and neither the new date nor 1004's date is written
        // onto 1005.
        dates.cmdSaveNewClosedDate_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(shop->stored("2005", "InvoiceCloseDate"), "2026-02-25");
        QCOMPARE(shop->stored("2004", "InvoiceCloseDate"), "2026-03-05");
        QVERIFY(!flashShown());
        // The dialog now speaks of the shown invoice; the next Save is for it.
        QCOMPARE(dates.lblInvoiceClosedDate.caption(), "2/25/2026");
        ScriptedMessageBox none;
        // After the refusal the dialog follows the window, so this Save writes the chosen 3/2/2026
        // onto 1005.
        dates.cmdSaveNewClosedDate_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shop->stored("2005", "InvoiceCloseDate"), "2026-03-02");
    }

    // The window moved on to a document without a paid date: "Save" on the paid date must
    // still say that the dialog's invoice is no longer shown, not end in silence.
    void editDatesTellsOfAnotherDocumentWithoutThatDate_data()
    {
        QTest::addColumn<QString>("movedTo");
        QTest::addColumn<bool>("dialogStays");
        // On unpaid invoice 1004 the dialog stays with a blank paid label; on open order 1003 it
        // is hidden.
        QTest::newRow("closed invoice, not paid") << "1004" << true;
        QTest::newRow("open work order") << "1003" << false;
    }
    void editDatesTellsOfAnotherDocumentWithoutThatDate()
    {
        QFETCH(QString, movedTo);
        QFETCH(bool, dialogStays);
        show("1005");
        {
            ScriptedMessageBox none;
            shop->main().mnuFileEditDatesOnClosedInvoice_Click();
        }
        DiaEditDates &dates = form<DiaEditDates>();
        QCOMPARE(dates.lblDatePaid.caption(), "2/28/2026");
        show(movedTo);
        dates.DTPickerPaid.setValue(QDate(2026, 3, 1));
        ScriptedMessageBox boxes;
        boxes.expect("now shows another document");
        dates.cmdSaveNewPaidDate_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(shop->stored("2005", "InvoiceDatePaid"), "2026-02-28");
        // Record 2004 holds number 1004, record 2003 number 1003; neither gets the paid date.
        QCOMPARE(shop->stored(movedTo == "1004" ? "2004" : "2003", "InvoiceDatePaid"), "<null>");
        QVERIFY(!flashShown());
        QCOMPARE(dates.isVisible(), dialogStays);
        if (dialogStays)
            QCOMPARE(dates.lblDatePaid.caption(), "");
    }

    // A date that cannot be written is an error, never an "Updated".
    void refusedDateIsReported()
    {
        show("1004");
        ScriptedMessageBox boxes;
        shop->main().mnuFileEditDatesOnClosedInvoice_Click();
        // The trigger goes in only after the document is shown, because opening a document saves
        // its row and that save would also be refused.
        QVERIFY(shop->refuseUpdates());
        boxes.expect("could not be saved");
        form<DiaEditDates>().cmdSaveNewOpenedDate_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, "Database Error");
        QVERIFY(!flashShown());
        // The open date stays as seeded, 2026-03-01.
        QCOMPARE(shop->stored("2004", "InvoiceOpenDate"), "2026-03-01");
    }

    // Hidden, not unloaded: the pickers keep the dates chosen the time before.
    void pickersKeepTheirDates()
    {
        show("1004");
        ScriptedMessageBox none;
        frmInvoiceHeader &w = shop->main();
        w.mnuFileEditDatesOnClosedInvoice_Click();
        DiaEditDates &dates = form<DiaEditDates>();
        dates.DTPickerOpened.setValue(QDate(2025, 12, 24));
        dates.cmdMainMenu_Click();
        // The clock moves to 4/1/2026; pickers that kept their values still show the dates from
        // before.
        clock->set(QDateTime(QDate(2026, 4, 1), QTime(8, 0)));
        w.mnuFileEditDatesOnClosedInvoice_Click();
        QCOMPARE(dates.DTPickerOpened.value(), QDate(2025, 12, 24));
        // The paid picker was never touched, yet it keeps the first clock's date 3/14/2026 instead
        // of taking the new one.
        QCOMPARE(dates.DTPickerPaid.value(), QDate(2026, 3, 14));
    }
};

// Builds the application and runs each private slot, with init before and cleanup after every test
// and every data row.
QTEST_MAIN(tst_dialogs)
#include "tst_dialogs.moc"
