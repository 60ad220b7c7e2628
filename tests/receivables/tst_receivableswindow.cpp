/*
 * Drives the accounts-receivable window (frmPayments) and the payment-history window through the
 * main work-order window of a ReceivablesBusiness. It checks listing, sorting, selecting,
 * printing, creating payments and how database errors are reported. Each test starts from init,
 * which fixes the clock at 9:00 on 14 March 2026 and opens a new shop with the invoices and
 * payments of addInvoices; cleanup drops both, so no state carries from one test to the next. Most
 * tests open the window with openReceivables, which can show a record first and then uses the main
 * window's Apply Payment menu. ScriptedMessageBox scopes say which message boxes a step may raise.
 */
#include "customers/frmCustomerSearch.h"
#include "documents/DiaInvoiceSearch.h"
#include "receivables/DiaPostPayment.h"
#include "receivables/frmPaymentHistory.h"
#include "receivables/frmPayments.h"
#include "tests/receivables/receivablesfixture.h"
#include "tests/support/fixedclock.h"
#include "tests/support/formfixtures.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/scriptedprinterdialog.h"

#include <QTest>

using platform::Answer;
using platform::form;
using platform::isLoaded;

// The accounts-receivable window and the payment history, opened from the work-order window.
class tst_receivableswindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReceivablesBusiness> shop;
    // Kept for the whole test so the shop runs with the fixed time that init sets.
    std::unique_ptr<testsupport::FixedClock> clock;

    // Acme (4001) owes on 1001 and 1003 and has a credit on 1004; Beta (4002) owes on 1002.
    // Not listed: a paid invoice, an open work order, a closed estimate.
    void addInvoices()
    {
        // Arguments run record number, invoice number, type, status, customer id, name, total,
        // balance and date closed, as the later checks bear out. The unpaid invoices make the
        // all-customer balance 60 + 250 + 80 - 5 = 385.00 and Acme's 60 + 80 - 5 = 135.00, with
        // 1004's negative balance counted against the sum.
        QVERIFY(shop->addDocument("2001", "1001", "INVOICE", "CLOSED", "4001", "Acme", "100.00",
                                  "60.00", QDate(2026, 2, 1)));
        QVERIFY(shop->addDocument("2002", "1002", "INVOICE", "CLOSED", "4002", "Beta", "250.00",
                                  "250.00", QDate(2026, 1, 15)));
        QVERIFY(shop->addDocument("2003", "1003", "INVOICE", "CLOSED", "4001", "Acme", "80.00",
                                  "80.00", QDate(2026, 3, 1)));
        QVERIFY(shop->addDocument("2004", "1004", "INVOICE", "CLOSED", "4001", "Acme", "10.00",
                                  "-5.00", QDate(2026, 3, 5)));
        // A balance of 0.00 makes 1005 paid, so it is absent from every list below.
        QVERIFY(shop->addDocument("2005", "1005", "INVOICE", "CLOSED", "4001", "Acme", "20.00",
                                  "0.00"));
        // The open order and the closed estimate belong to Acme but are not invoices, so they
        // never appear in the list.
        QVERIFY(shop->addDocument("2006", "1006", "ORDER", "OPEN", "4001", "Acme", "30.00"));
        QVERIFY(shop->addDocument("2007", "1007", "ESTIMATE", "CLOSED", "4001", "Acme", "40.00"));
        // Arguments run payment id, customer, invoice number, record, amount, date, method and
        // reference, which show up as "2/10/2026  $40.00  Applied Cash  R-1" for 1001.
        QVERIFY(
            shop->addPayment("5001", "4001", "1001", "2001", "40.00", "2026-02-10", "Cash", "R-1"));
        QVERIFY(shop->addPayment("5002", "4001", "1004", "2004", "15.00", "2026-03-06"));
    }
    // Reads column 1 of each grid row, up to the recordset's count, and so gives the invoice
    // numbers in the order shown.
    QStringList listedNumbers(frmPayments &window)
    {
        QStringList numbers;
        for (int row = 0; row < window.AdodcInvoice.recordCount(); ++row)
            numbers << window.DataGridInvoice.cellText(row, 1);
        return numbers;
    }
    // Showing a record first makes the window open on that record's customer; with no record it
    // opens on All Customers. The none scope covers the whole opening.
    frmPayments &openReceivables(const QString &showRecord = QString())
    {
        ScriptedMessageBox none;
        if (!showRecord.isEmpty())
            shop->show(showRecord);
        shop->main().mnuFileApplyPayment_Click();
        return form<frmPayments>();
    }

private slots:
    // The clock is made before the shop, so the fixed time is already in force when the shop
    // opens.
    void init()
    {
        clock =
            std::make_unique<testsupport::FixedClock>(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        shop = std::make_unique<ReceivablesBusiness>();
        QVERIFY(shop->open());
        addInvoices();
    }
    // Drops the shop before the clock, the reverse of creation.
    void cleanup()
    {
        shop.reset();
        clock.reset();
    }

    // Each row gives the record shown first (empty for none), the expected caption, the numbers in
    // default descending invoice-number order, the balance line, and whether payment history is
    // offered, which happens only when a single customer is shown.
    void listsTheUnpaidInvoices_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("balanceLine");
        QTest::addColumn<bool>("historyEnabled");
        QTest::newRow("all customers")
            << ""
            << "All Customers" << QStringList{"1004", "1003", "1002", "1001"}
            << " All Customers,  Balance Due   $385.00 " << false;
        QTest::newRow("the shown customer") << "2003"
                                            << "Acme" << QStringList{"1004", "1003", "1001"}
                                            << " Acme,  Balance Due   $135.00 " << true;
    }
    void listsTheUnpaidInvoices()
    {
        QFETCH(QString, shown);
        QFETCH(QString, customer);
        QFETCH(QStringList, numbers);
        QFETCH(QString, balanceLine);
        QFETCH(bool, historyEnabled);
        frmPayments &window = openReceivables(shown);
        QVERIFY(window.isVisible());
        QCOMPARE(window.lblCustomer.caption(), customer);
        QCOMPARE(listedNumbers(window), numbers);
        QCOMPARE(window.lblAccountBalance.caption(), balanceLine);
        // Checks the label by its right edge, 120 + 10455 = 10575, rather than by its left.
        QCOMPARE(window.lblAccountBalance.left() + window.lblAccountBalance.width(), 120 + 10455);
        QCOMPARE(window.cmdGetPaymentHistory.enabled(), historyEnabled);
        QCOMPARE(window.lblInvoiceNumberToPay.caption(), QString());
        // Before any row is chosen, neither the payment list nor the no-payments banner shows.
        QVERIFY(!window.lstPaymentsMade.visible());
        QVERIFY(!window.FrameNone.visible());
        // Row 0 is 1004 in both cases. Its -5.00 balance shows as ($5.00) in column 6, and column
        // 3 gives its closing date as 3/5/2026, month first with no leading zeros.
        QCOMPARE(window.DataGridInvoice.cellText(0, 6), QString("($5.00)"));
        QCOMPARE(window.DataGridInvoice.cellText(0, 3), QString("3/5/2026"));
    }

    // Orders expected from addInvoices. By date closed: oldest first (1/15, 2/1, 3/1, 3/5). By
    // customer: Acme before Beta, each by descending number. By balance due: highest first (250,
    // 80, 60, -5). Option 0: descending number.
    void sortsFourWays_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("date closed") << 1 << QStringList{"1002", "1001", "1003", "1004"};
        QTest::newRow("customer") << 2 << QStringList{"1004", "1003", "1001", "1002"};
        QTest::newRow("balance due") << 3 << QStringList{"1002", "1003", "1001", "1004"};
        QTest::newRow("invoice number") << 0 << QStringList{"1004", "1003", "1002", "1001"};
    }
    void sortsFourWays()
    {
        QFETCH(int, option);
        QFETCH(QStringList, numbers);
        frmPayments &window = openReceivables();
        // Puts a selection in place so the check below can see a sort clear it.
        window.lblInvoiceNumberToPay.setCaption("1001");
        platform::OptionButton *options[] = {&window.optSortByInvoiceNumber,
                                             &window.optSortByDateClosed, &window.optSortByCustomer,
                                             &window.optSortByBalanceDue};
        // On reopening, invoice number is already marked, so for option 0 another option is marked
        // first; marking the already-marked option again would not re-sort.
        if (option == 0)
            window.optSortByCustomer.setValue(true);
        options[option]->setValue(true);
        QCOMPARE(listedNumbers(window), numbers);
        QCOMPARE(window.lblInvoiceNumberToPay.caption(), QString());
        QVERIFY(window.Frame2.visible());
        // A window opened again lists by number, and marks the option of that order.
        window.hide();
        shop->main().mnuFileApplyPayment_Click();
        QCOMPARE(listedNumbers(window), (QStringList{"1004", "1003", "1002", "1001"}));
        QVERIFY(window.optSortByInvoiceNumber.value());
        QCOMPARE(window.chosenOrder(), qm::ReceivablesOrder::InvoiceNumber);
    }

    // The work-order window is not held while this window is open: when it moves on to
    // another customer's document, a sort lists the customer the caption and the balance line
    // name, and so does a statement printed then.
    void sortedListStaysWithTheCustomerOfItsOpening_data()
    {
        // By balance due each row lists only what the opening named. Opened on Acme: 1003 (80),
        // 1001 (60), 1004 (-5). Opened on All Customers: all four, with 1002 (250) first. The list
        // never narrows to Beta after moving to 2002.
        QTest::addColumn<QString>("openedOn");
        QTest::addColumn<QString>("movedTo");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("balanceLine");
        QTest::newRow("one customer, then another")
            << "2003"
            << "2002"
            << "Acme" << QStringList{"1003", "1001", "1004"} << " Acme,  Balance Due   $135.00 ";
        QTest::newRow("one customer, then none")
            << "2003"
            << ""
            << "Acme" << QStringList{"1003", "1001", "1004"} << " Acme,  Balance Due   $135.00 ";
        QTest::newRow("all customers, then one")
            << ""
            << "2002"
            << "All Customers" << QStringList{"1002", "1003", "1001", "1004"}
            << " All Customers,  Balance Due   $385.00 ";
    }
    void sortedListStaysWithTheCustomerOfItsOpening()
    {
        QFETCH(QString, openedOn);
        QFETCH(QString, movedTo);
        QFETCH(QString, customer);
        QFETCH(QStringList, numbers);
        QFETCH(QString, balanceLine);
        frmPayments &window = openReceivables(openedOn);
        {
            ScriptedMessageBox none;
            // An empty movedTo clears the work-order form instead of showing another record.
            if (movedTo.isEmpty())
                shop->main().mnuFileClearForm_Click();
            else
                shop->show(movedTo);
        }
        window.optSortByBalanceDue.setValue(true);
        QCOMPARE(window.lblCustomer.caption(), customer);
        QCOMPARE(listedNumbers(window), numbers);
        QCOMPARE(window.lblAccountBalance.caption(), balanceLine);

        // Printing goes to a recording printer, and the dialog answers one copy.
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(1);
        window.cmdPrint_Click();
        const QStringList printed = printer.printedTexts();
        QVERIFY(printed.contains("Statement for: " + customer + "     Sorted by Balance Due"));
        QVERIFY(printed.contains(balanceLine));
        // Only which numbers are printed is compared, not their order: both lists are sorted
        // first, so this is a set comparison.
        QStringList printedNumbers;
        for (const QString &number : QStringList{"1001", "1002", "1003", "1004"})
            if (printed.contains(number))
                printedNumbers << number;
        printedNumbers.sort();
        numbers.sort();
        QCOMPARE(printedNumbers, numbers);
    }

    // Row 3 of the default order is 1001, which has one payment; row 2 is 1002, which has none.
    // The amounts are total, applied and balance due, for example 100.00 - 40.00 = 60.00. The
    // banner shows only for an invoice with no payments.
    void selectingAnInvoiceShowsItsPayments_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("payments");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<bool>("banner");
        QTest::newRow("with a payment")
            << 3 << "1001" << QStringList{"2/10/2026  $40.00  Applied Cash  R-1"}
            << QStringList{"100.00", "40.00", "60.00"} << false;
        QTest::newRow("without") << 2 << "1002" << QStringList{}
                                 << QStringList{"250.00", "0.00", "250.00"} << true;
    }
    void selectingAnInvoiceShowsItsPayments()
    {
        QFETCH(int, row);
        QFETCH(QString, number);
        QFETCH(QStringList, payments);
        QFETCH(QStringList, amounts);
        QFETCH(bool, banner);
        frmPayments &window = openReceivables();
        window.AdodcInvoice.moveTo(row); // as the user choosing the row
        QCOMPARE(window.lblInvoiceNumberToPay.caption(), number);
        QStringList listed;
        for (int i = 0; i < window.lstPaymentsMade.listCount(); ++i)
            listed << window.lstPaymentsMade.list(i);
        QCOMPARE(listed, payments);
        QCOMPARE((QStringList{window.lblInvoiceTotal.caption(), window.lblTotalApplied.caption(),
                              window.lblInvoiceBalanceDue.caption()}),
                 amounts);
        QCOMPARE(window.FrameNone.visible(), banner);
        QVERIFY(window.cmdMakePayment.visible());
    }

    // Payments that cannot be read leave nothing of the invoice selected before, and are not
    // reported as none.
    void unreadablePaymentsShowNothingOfTheLastInvoice()
    {
        frmPayments &window = openReceivables();
        window.AdodcInvoice.moveTo(3);
        QCOMPARE(window.lblTotalApplied.caption(), QString("40.00"));
        // After the payments table is renamed, every later payment read fails, while invoice reads
        // still work.
        QVERIFY(shop->execute("Alter table CustomerInvoicePaymentTable rename to PaymentsAway"));
        window.AdodcInvoice.moveTo(1);
        QCOMPARE(window.lblInvoiceNumberToPay.caption(), QString("1003"));
        // Row 1 is 1003. Its number and its 80.00 total still come from the list, but the 40.00
        // applied to 1001 must not linger.
        QCOMPARE(window.lstPaymentsMade.listCount(), 0);
        QCOMPARE(window.lblTotalApplied.caption(), QString());
        QCOMPARE(window.lblInvoiceTotal.caption(), QString("80.00"));
        QVERIFY(!window.FrameNone.visible());
    }

    // On a big shop the list holds thousands of rows: filling, summing and sorting it must
    // not select (and read the payments of) each row on the way.
    void fillingTheListSelectsNoRowOnTheWay()
    {
        // Adds 3000 closed invoices with record numbers 30001–33000 and numbers 10001–13000, each
        // owing 1.00 and with no customer id. The list then holds 4 + 3000 = 3004 rows, and the
        // balance becomes 385.00 + 3000.00 = 3,385.00.
        QVERIFY(shop->execute(
            "With recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
            "Insert into InvoiceTable (InvoiceRecordNumber, InvoiceNumber, InvoiceType, "
            "InvoiceStatus, InvoiceBalance, InvoiceTotal, InvoiceBillToCustomerName) select "
            "30000 + i, 10000 + i, 'INVOICE', 'CLOSED', '1.00', '1.00', 'Bulk' from n"));
        // The form is fetched before opening, so the counting hook on the caption's change is in
        // place before the list is first filled. The hook still calls the earlier handler.
        frmPayments &window = form<frmPayments>();
        int selections = 0;
        const auto change = window.lblInvoiceNumberToPay.onChange;
        window.lblInvoiceNumberToPay.onChange = [&] {
            ++selections;
            change();
        };
        openReceivables();
        window.optSortByBalanceDue.setValue(true);
        QCOMPARE(window.AdodcInvoice.recordCount(), 3004);
        QCOMPARE(window.lblAccountBalance.caption(), " All Customers,  Balance Due   $3,385.00 ");
        // Zero changes means the filling, summing and sorting never moved the selection.
        QCOMPARE(selections, 0);
    }

    // Row 1 of the default order is 1003. The double click loads it into the work-order window;
    // either unloading or hiding the receivables window is accepted.
    void doubleClickOpensTheInvoice()
    {
        frmPayments &window = openReceivables();
        window.AdodcInvoice.moveTo(1);
        ScriptedMessageBox none;
        window.DataGridInvoice_DblClick();
        QCOMPARE(shop->main().lblInvoiceNumber.caption(), QString("1003"));
        QVERIFY(!isLoaded<frmPayments>() || !window.isVisible());
    }

    // The receivables window is not modal: labour typed meanwhile into the shown work
    // order is saved before the chosen invoice replaces it.
    void doubleClickSavesTypedLabourFirst()
    {
        // Record 2006 is the open work order, so the window opens on Acme while labour is typed
        // into that order.
        frmPayments &window = openReceivables("2006");
        shop->main().txtLabor.setText("Checked the brakes");
        window.AdodcInvoice.moveTo(1);
        ScriptedMessageBox none;
        window.DataGridInvoice_DblClick();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shop->main().lblInvoiceNumber.caption(), QString("1003"));
        // Checked in storage rather than on screen, because the screen now shows 1003.
        QCOMPARE(shop->stored("2006", "InvoiceLaborDescription"), QString("Checked the brakes"));
    }

    // With no row chosen, the selected number is empty, which is why the message has two spaces.
    void doubleClickBeforeAnySelectionReportsNotFound()
    {
        frmPayments &window = openReceivables();
        ScriptedMessageBox boxes;
        boxes.expect("Invoice Number  was not found.");
        window.DataGridInvoice_DblClick();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // Hides the invoice search form so it stays out of later tests.
        form<DiaInvoiceSearch>().hide();
    }

    void createAPaymentOpensTheDialogForTheSelectedInvoice()
    {
        frmPayments &window = openReceivables();
        window.AdodcInvoice.moveTo(3);
        QString dialogNumber;
        // Runs when a modal form is shown: it reads the dialog's invoice number, then closes the
        // dialog through its main-menu button so the click below can return.
        ModalShowRecorder modal([&](platform::Form &shown) {
            auto &dialog = static_cast<DiaPostPayment &>(shown);
            dialogNumber = dialog.lblInvoiceNumberToPay.caption();
            dialog.cmdMainMenu_Click();
        });
        ScriptedMessageBox none;
        window.cmdMakePayment_Click();
        QCOMPARE(dialogNumber, QString("1001"));
        // After the dialog, the work-order window is on tab 3, and the receivables window stays
        // loaded but hidden.
        QCOMPARE(shop->main().SSTab1.tab(), 3);
        QVERIFY(isLoaded<frmPayments>());
        QVERIFY(!window.isVisible());
    }

    // An invoice that cannot be shown gets no payment: the payment dialog would otherwise
    // open for the document the work-order window still shows.
    void createAPaymentStopsWhenTheInvoiceCannotBeLoaded_data()
    {
        // One row deletes 1001's record, so the lookup finds nothing. The other renames the
        // invoice table, so the read itself fails and a database-error text is reported.
        QTest::addColumn<QString>("breaking");
        QTest::addColumn<QString>("message");
        QTest::newRow("gone meanwhile")
            << "Delete from InvoiceTable where InvoiceRecordNumber = '2001'"
            << "Invoice Number 1001 was not found.";
        QTest::newRow("unreadable database")
            << "Alter table InvoiceTable rename to InvoiceTableAway"
            << "is causing an error";
    }
    void createAPaymentStopsWhenTheInvoiceCannotBeLoaded()
    {
        QFETCH(QString, breaking);
        QFETCH(QString, message);
        frmPayments &window = openReceivables("2003");
        // Opened on Acme, the list is 1004, 1003, 1001, so row 2 is 1001 while the work-order
        // window still shows 1003.
        window.AdodcInvoice.moveTo(2);
        QCOMPARE(window.lblInvoiceNumberToPay.caption(), QString("1001"));
        QVERIFY(shop->execute(breaking));
        ModalShowRecorder modal;
        ScriptedMessageBox boxes;
        boxes.expect(message);
        window.cmdMakePayment_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QVERIFY(modal.shown().isEmpty());
        QVERIFY(!isLoaded<DiaPostPayment>());
        // The work-order window keeps 1003, and no payment dialog was shown or loaded.
        QCOMPARE(shop->main().lblInvoiceNumber.caption(), QString("1003"));
        // The not-found path can leave the invoice search form loaded, so it is hidden before
        // later tests run.
        if (isLoaded<DiaInvoiceSearch>())
            form<DiaInvoiceSearch>().hide();
    }

    // Opened on All Customers, there is no customer to ask about. The click gives an untitled
    // message and opens the customer search marked as coming from BillTo instead of the history.
    void historyWithoutCustomerOpensTheCustomerSearch()
    {
        frmPayments &window = openReceivables();
        ScriptedMessageBox boxes;
        boxes.expect("Please select a customer to inquire about payment history");
        window.cmdGetPaymentHistory_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, QString());
        QVERIFY(!isLoaded<frmPaymentHistory>());
        QVERIFY(isLoaded<frmCustomerSearch>());
        QCOMPARE(form<frmCustomerSearch>().txtCameFrom.text(), QString("BillTo"));
    }

    void historyListsTheCustomersPayments()
    {
        // A negative refund on 1001 shows in the history as ($12.00).
        QVERIFY(shop->addPayment("5003", "4001", "1001", "2001", "-12.00", "2026-02-11", "Refund",
                                 "R-2"));
        {
            ScriptedMessageBox none;
            shop->show("2003");
            shop->main().cmdPaymentHistory_Click();
        }
        frmPaymentHistory &history = form<frmPaymentHistory>();
        QVERIFY(history.isVisible());
        QCOMPARE(history.lblHelp.caption(), QString("Acme"));
        QStringList rows;
        for (int row = 0; row < history.AdodcPaymentHistory.recordCount(); ++row)
            rows << history.DataGrid1.cellText(row, 0) + " " + history.DataGrid1.cellText(row, 1);
        // Each row is the invoice number and the amount. The expected order is 1004's payment,
        // then 1001's 40.00, then its refund.
        QCOMPARE(rows, (QStringList{"1004 $15.00", "1001 $40.00", "1001 ($12.00)"}));
        QCOMPARE(history.cmdGo.caption(), QString("Retrieve"));
        QVERIFY(!history.cmdGo.enabled());
        // Moving to a row renames the button after that invoice, but only a click on the grid
        // enables it.
        history.AdodcPaymentHistory.moveTo(1);
        QCOMPARE(history.cmdGo.caption(), QString("Retrieve Invoice # 1001"));
        history.DataGrid1_Click();
        QVERIFY(history.cmdGo.enabled());
        // Tab 2 is set before retrieving; the check afterwards shows that retrieving keeps the
        // tab.
        shop->main().SSTab1.setTab(2);
        ScriptedMessageBox none;
        history.cmdGo_Click();
        QCOMPARE(shop->main().txtInvoiceRecordNumber.text(), QString("2001"));
        QCOMPARE(shop->main().lblInvoiceNumber.caption(), QString("1001"));
        QCOMPARE(shop->main().SSTab1.tab(), 2);
    }

    // Asked for again while shown, the list names no document of the list before.
    void historyReadAgainNamesNoEarlierDocument()
    {
        ScriptedMessageBox none;
        shop->show("2003");
        shop->main().cmdPaymentHistory_Click();
        frmPaymentHistory &history = form<frmPaymentHistory>();
        history.AdodcPaymentHistory.moveTo(1);
        QCOMPARE(history.cmdGo.caption(), QString("Retrieve Invoice # 1001"));
        // A second click while the history is shown reads the list again, and the button goes back
        // to plain Retrieve.
        shop->main().cmdPaymentHistory_Click();
        QVERIFY(history.isVisible());
        QCOMPARE(history.cmdGo.caption(), QString("Retrieve"));
    }

    // With the list past its last row no payment is current: the shown document stays.
    void historyWithoutCurrentRowKeepsTheShownDocument()
    {
        {
            ScriptedMessageBox none;
            shop->show("2003");
            shop->main().cmdPaymentHistory_Click();
        }
        frmPaymentHistory &history = form<frmPaymentHistory>();
        history.AdodcPaymentHistory.moveLast();
        history.AdodcPaymentHistory.moveNext();
        QVERIFY(history.AdodcPaymentHistory.eof());
        ScriptedMessageBox none;
        history.cmdGo_Click();
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
        QCOMPARE(shop->main().txtInvoiceRecordNumber.text(), QString("2003"));
        QCOMPARE(shop->main().lblInvoiceNumber.caption(), QString("1003"));
    }

    // Beta (2002) has no payments, so instead of the history a titled exclamation box appears; the
    // history form is loaded but stays hidden.
    void customerWithoutPaymentsGetsNoHistory()
    {
        {
            ScriptedMessageBox none;
            shop->show("2002");
        }
        ScriptedMessageBox boxes;
        boxes.expect("There is no Payment History for this customer.");
        shop->main().cmdPaymentHistory_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, QString("No Payment History"));
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconExclamation));
        QVERIFY(isLoaded<frmPaymentHistory>());
        QVERIFY(!form<frmPaymentHistory>().isVisible());
    }

    // A history still shown for another customer does not stay up listing nothing.
    void shownHistoryOfAnotherCustomerWithoutPaymentsGoes()
    {
        {
            ScriptedMessageBox none;
            shop->show("2003");
            shop->main().cmdPaymentHistory_Click();
            QVERIFY(form<frmPaymentHistory>().isVisible());
            // Moves the work-order window to Beta while the history is still up for Acme.
            shop->show("2002");
        }
        ScriptedMessageBox boxes;
        boxes.expect("There is no Payment History for this customer.");
        shop->main().cmdPaymentHistory_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QVERIFY(!form<frmPaymentHistory>().isVisible());
    }

    // Invoices that cannot be read are reported, never shown as an account that owes nothing.
    void unreadableListIsReported_data()
    {
        // In the opening row, the table breaks before the window is first opened from the menu. In
        // the sort row, the window is already open on 2001's customer when the table breaks.
        QTest::addColumn<bool>("bySort");
        QTest::newRow("opening") << false;
        QTest::newRow("sort") << true;
    }
    void unreadableListIsReported()
    {
        QFETCH(bool, bySort);
        if (bySort)
            openReceivables("2001");
        else {
            ScriptedMessageBox none;
            shop->show("2001");
        }
        QVERIFY(shop->execute("Alter table InvoiceTable rename to InvoiceTableAway"));
        ScriptedMessageBox boxes;
        boxes.expect("is causing an error");
        if (bySort)
            form<frmPayments>().optSortByCustomer_Click();
        else
            shop->main().mnuFileApplyPayment_Click();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, QString("Database Error"));
        frmPayments &window = form<frmPayments>();
        // No Balance Due line may be seen: after a failed opening the window stays hidden, and
        // after a failed sort it stays shown but without a balance.
        QVERIFY(!window.lblAccountBalance.caption().contains("Balance Due") || !window.isVisible());
        QCOMPARE(window.isVisible(), bySort);
    }

    void returnButtonReloadsTheShownDocument()
    {
        // Changes the balance in the table directly. Returning to the main menu reloads 2003 from
        // storage, so 11.00 shows.
        frmPayments &window = openReceivables("2003");
        QVERIFY(shop->execute("Update InvoiceTable set InvoiceBalance = '11.00' where "
                              "InvoiceRecordNumber = '2003'"));
        ScriptedMessageBox none;
        window.cmdMainMenu_Click();
        QCOMPARE(shop->main().lblBalanceDue.caption(), QString("11.00"));
    }
};

QTEST_MAIN(tst_receivableswindow)
#include "tst_receivableswindow.moc"
