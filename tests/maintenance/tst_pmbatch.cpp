/*
 * Tests creating PM work orders from the equipment-due form. init gives each test a fresh shop
 * database and a fixed clock, with three day-interval vehicles due the next day; listed() fills
 * the due list for a three-day window. Each test scripts the expected message boxes and answers in
 * order, presses the single or batch button, then checks the invoices written (through madeFor()),
 * the due form's state and the diaNewWorkOrderList log. cleanup destroys every form before
 * dropping the shop and clock, so the next test's form<>() calls start from new forms.
 */
#include "maintenance/diaNewWorkOrderList.h"
#include "maintenance/frmEquipmentDue.h"
#include "startup/frmCustomSetup.h"
#include "tests/support/fixedclock.h"
#include "tests/support/formfixtures.h"
#include "tests/support/recordednotices.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/support/scriptedprinterdialog.h"
#include "tests/vehicles/vehiclefixture.h"
#include "vehicles/frmEquipment.h"
#include "window/frmInvoiceHeader.h"

#include <QTest>

using platform::Answer;
using platform::form;

// PM work orders from the due list: one for the current row, and the batch with its log.
class tst_pmbatch : public QObject
{
    Q_OBJECT

    std::unique_ptr<VehicleShop> shop;
    // Fixes the time at 9:00 on today, so the log heading's creation time can be compared exactly.
    std::unique_ptr<testsupport::FixedClock> clock;
    // Each day-interval vehicle gets its next service date one day after this, which falls inside
    // the three-day window listed() asks for.
    const QDate today{2026, 5, 29};

    // Returns the form that form<>() hands out; logKeepsItsLinesUntilClosed calls this twice and
    // relies on the second call refilling the form it already holds.
    frmEquipmentDue &listed()
    {
        // Scripts no messages for the search; it goes out of scope before the caller scripts its
        // own box.
        ScriptedMessageBox none;
        frmEquipmentDue &w = form<frmEquipmentDue>();
        w.cboEquipmentServiceInterval.setText("3");
        w.cboEquipmentServiceIntervalTime.setText("Days");
        w.cmdGo_Click();
        w.showModeless();
        return w;
    }
    // Makes the row current and toggles its highlight, as a person's click would, so a second
    // click on the same row unhighlights it but leaves it current.
    static void click(frmEquipmentDue &w, int row)
    {
        w.lstEquipmentDue.setListIndex(row);
        w.lstEquipmentDue.setSelected(row, !w.lstEquipmentDue.selected(row));
    }
    // Lists the make of every invoice in record-number order, so one comparison checks both which
    // vehicles got work orders and the order they were made in; an unopened connection or query
    // gives an empty list.
    QStringList madeFor()
    {
        QStringList makes;
        platform::Connection connection;
        platform::Recordset rs;
        if (connection.open(shop->connection) &&
            rs.open(connection,
                    "Select InvoiceEquipmentMake from InvoiceTable order by InvoiceRecordNumber",
                    {}))
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                makes << rs.text("InvoiceEquipmentMake");
        return makes;
    }

private slots:
    void init()
    {
        clock = std::make_unique<testsupport::FixedClock>(QDateTime(today, QTime(9, 0)));
        shop = std::make_unique<VehicleShop>();
        QVERIFY(shop->open());
        QVERIFY(shop->addCustomer("1001", "Acme"));
        // Keys run 3001 to 3003 for Carr, Acme and Bell; only Acme is given customer 1001, which
        // is why Carr's log line shows the placeholder customer.
        int n = 0;
        for (const QString owner : {"Carr", "Acme", "Bell"}) {
            const QString key = QString::number(3001 + n++);
            QVERIFY(shop->addVehicle(key, "Make " + owner, owner == "Acme" ? "1001" : "", owner,
                                     {{"EquipmentServiceInterval", "3"},
                                      {"EquipmentServiceIntervalTime", "Days"},
                                      {"EquipmentUnitNumber", "U" + key},
                                      {"EquipmentNextServiceDate", today.addDays(1)}}));
        }
    }
    // Forms go first so no form outlives the database it was filled from.
    void cleanup()
    {
        platform::destroyAllForms();
        shop.reset();
        clock.reset();
    }

    // The work order is for the row the person sees highlighted, also when a later click
    // took another row's highlight away and left that row current.
    void oneWorkOrderForTheHighlightedRow()
    {
        // The tests take row 0 as Acme's and row 2 as Carr's.
        frmEquipmentDue &w = listed();
        click(w, 0);
        click(w, 2);
        click(w, 2); // selected, then unselected: still the current row
        QVERIFY(w.cmdOpenPMWorkOrder.enabled());
        ScriptedMessageBox box;
        w.cmdOpenPMWorkOrder_Click();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        // Only Acme's row 0 is highlighted, so Carr's current row 2 gets nothing.
        QCOMPARE(madeFor(), QStringList{"Make Acme"});
        QVERIFY(!w.isVisible());
        // On success the due form closes with its list cleared and the main form shows the new
        // order.
        QCOMPARE(w.lstEquipmentDue.listCount(), 0);
        QVERIFY(shop->main().isVisible());
        QCOMPARE(shop->main().lblMake.caption(), "Make Acme");
        // The single-row path opens no log.
        QVERIFY(!platform::isLoaded<diaNewWorkOrderList>());
    }

    void oneWorkOrderWithoutAHighlightedRowMakesNothing()
    {
        frmEquipmentDue &w = listed();
        click(w, 1);
        click(w, 1); // the current row, no longer highlighted
        ScriptedMessageBox box;
        box.expect("Please select one vehicle from the list.");
        w.cmdOpenPMWorkOrder_Click();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        // The refusal is an exclamation box; nothing is written and the list keeps all three rows.
        QCOMPARE(box.shown().first().icon, int(platform::IconExclamation));
        QVERIFY(madeFor().isEmpty());
        QVERIFY(w.isVisible());
        QCOMPARE(w.lstEquipmentDue.listCount(), 3);
        QVERIFY(!platform::isLoaded<frmEquipment>() || !form<frmEquipment>().isVisible());
    }

    // A meter vehicle at or past its interval stands on two rows: Select All over five rows
    // of three vehicles makes three work orders.
    void batchMakesOneWorkOrderPerVehicle()
    {
        // Each meter vehicle is due at 1000 + 250 = 1250 hours: 1250 and 1270 reach it and stand
        // on two rows each, 1248 falls 2 short and stands on one, giving 5 rows.
        int n = 0;
        for (const QString &current : QStringList{"1250", "1270", "1248"}) {
            const QString key = QString::number(3101 + n++);
            QVERIFY(shop->addVehicle(key, "Make " + key, "", "Meter " + key,
                                     {{"EquipmentServiceInterval", "250"},
                                      {"EquipmentServiceIntervalTime", "Hours"},
                                      {"EquipmentLastHourMeter", "1000"},
                                      {"EquipmentCurrentHourMeter", current}}));
        }
        // Filters by Hours instead of calling listed(), so only the meter vehicles are listed.
        frmEquipmentDue &w = form<frmEquipmentDue>();
        w.cboEquipmentServiceIntervalTime.setText("Hours");
        {
            ScriptedMessageBox none;
            w.cmdGo_Click();
        }
        w.showModeless();
        QCOMPARE(w.lstEquipmentDue.listCount(), 5);
        w.cmdSelectAll_Click();
        ScriptedMessageBox box;
        // The confirmation counts vehicles (3), not rows (5).
        box.expect("You are about to open 3 new Work Orders.", Answer::Yes)
            .expect("Do you want to print", Answer::No);
        w.cmdOpenAndPrintAll_Click();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        QCOMPARE(madeFor(), QStringList({"Make 3101", "Make 3102", "Make 3103"}));
        QCOMPARE(form<diaNewWorkOrderList>().lstNewWorkOrders.listCount(), 3);
    }

    // A row whose vehicle was deleted since the list was shown gets no work order (it would
    // be one for no vehicle and no customer), and the person is told.
    void rowOfAVehicleNoLongerOnFileGetsNoWorkOrder_data()
    {
        QTest::addColumn<bool>("batch");
        QTest::addColumn<QStringList>("made");
        QTest::newRow("one work order") << false << QStringList{};
        // Acme's vehicle 3002 is deleted, so the batch makes orders for Bell and Carr only.
        QTest::newRow("batch") << true << QStringList{"Make Bell", "Make Carr"};
    }
    void rowOfAVehicleNoLongerOnFileGetsNoWorkOrder()
    {
        QFETCH(bool, batch);
        QFETCH(QStringList, made);
        frmEquipmentDue &w = listed();
        if (batch)
            w.cmdSelectAll_Click();
        else
            click(w, 0);
        // The row stays in the list after its vehicle is deleted.
        QVERIFY(shop->execute("Delete from EquipmentTable where EquipmentRecordNumber = '3002'"));
        ScriptedMessageBox box;
        if (batch)
            box.expect("You are about to open 3", Answer::Yes)
                .expect("Do you want to print", Answer::No);
        // The message names the lost row's owner, unit number and make.
        box.expect("its vehicle is no longer on file.\r\n\r\nAcme  #U3002  Make Acme");
        if (batch)
            w.cmdOpenAndPrintAll_Click();
        else
            w.cmdOpenPMWorkOrder_Click();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        QCOMPARE(box.shown().last().title, "Vehicle Not on File");
        QCOMPARE(madeFor(), made);
        // A single refusal keeps the due form open; the batch still finishes and closes it.
        QCOMPARE(w.isVisible(), !batch);
        if (batch)
            QCOMPARE(form<diaNewWorkOrderList>().lstNewWorkOrders.listCount(), 2);
    }

    void batchMakesLogsAndOptionallyPrints_data()
    {
        QTest::addColumn<Answer>("print");
        QTest::addColumn<int>("jobs");
        // One print job per work order made from the two clicked rows.
        QTest::newRow("printed") << Answer::Yes << 2;
        QTest::newRow("not printed") << Answer::No << 0;
    }
    void batchMakesLogsAndOptionallyPrints()
    {
        QFETCH(Answer, print);
        frmEquipmentDue &w = listed();
        click(w, 0);
        click(w, 2);
        QVERIFY(w.cmdOpenAndPrintAll.enabled());
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        ScriptedMessageBox box;
        box.expect("You are about to open 2 new Work Orders.\r\n\r\nAre you sure you want to "
                   "continue?",
                   Answer::Yes)
            .expect("Do you want to print the new work orders as they are created?", print);
        w.cmdOpenAndPrintAll_Click();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        // Batch printing never shows the printer dialog.
        QCOMPARE(dialog.shown(), 0);
        QTEST(printer.jobCount(), "jobs");
        QCOMPARE(madeFor(), QStringList({"Make Acme", "Make Carr"}));
        QCOMPARE(w.txtPrintAll.text(), "");
        QVERIFY(!w.isVisible());
        QCOMPARE(w.lstEquipmentDue.listCount(), 0);
        diaNewWorkOrderList &log = form<diaNewWorkOrderList>();
        QVERIFY(log.isVisible());
        QCOMPARE(log.lstNewWorkOrders.listCount(), 2);
        // The lowest invoice number belongs to Acme's order, made first.
        const QString first = shop->value("Select min(InvoiceNumber) from InvoiceTable");
        QCOMPARE(log.lstNewWorkOrders.list(0),
                 "New Work Order # " + first +
                     "   For: Acme   Make: Make Acme   Model:    Serial:    Unit # U3002");
        // The placeholder shows its quotes doubled.
        QVERIFY(log.lstNewWorkOrders.list(1).contains(
            "For: Select a ''Bill-To'' Customer   Make: Make Carr"));
    }

    // What came of the batch's printing is said once, after the batch: a notice naming the
    // files, which stops nothing, or one message when the printer failed; the batch itself
    // makes and logs every work order either way.
    void batchPrintingIsToldOnceAfterTheBatch_data()
    {
        QTest::addColumn<bool>("printerFails");
        QTest::newRow("saved as PDF") << false;
        QTest::newRow("printer refuses the jobs") << true;
    }
    void batchPrintingIsToldOnceAfterTheBatch()
    {
        QFETCH(bool, printerFails);
        frmEquipmentDue &w = listed();
        w.cmdSelectAll_Click();
        testsupport::RecordingPrinter printer;
        // Saving as PDF stands for having no printer; failAfter(0) makes the first job fail.
        printer.saveAsPdf();
        if (printerFails)
            printer.failAfter(0);
        RecordedNotices notices;
        ScriptedMessageBox box;
        box.expect("You are about to open 3", Answer::Yes)
            .expect("Do you want to print", Answer::Yes);
        w.cmdOpenAndPrintAll_Click();
        QVERIFY(box.allShown());
        // Nothing about printing is reported while the batch runs.
        QVERIFY(notices.texts().isEmpty());
        QCOMPARE(form<diaNewWorkOrderList>().lstNewWorkOrders.listCount(), 3);
        QCOMPARE(madeFor().size(), 3);

        // Scripted before processEvents, because the failure message only appears once queued
        // events run.
        if (printerFails)
            box.expect("The printer did not accept the printout.");
        QCoreApplication::processEvents();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        if (printerFails) {
            QVERIFY(notices.texts().isEmpty());
            QCOMPARE(box.shown().last().title, "Print Error");
        } else {
            // One notice lists all three saved files.
            QCOMPARE(notices.texts(),
                     QStringList({"There is no printer: the 3 printouts were saved as\r\n"
                                  "Printouts/Printout 1.pdf\r\nPrintouts/Printout 2.pdf\r\n"
                                  "Printouts/Printout 3.pdf"}));
        }
    }

    void noToTheConfirmationMakesNothing()
    {
        frmEquipmentDue &w = listed();
        w.cmdSelectAll_Click();
        ScriptedMessageBox box;
        box.expect("You are about to open 3 new Work Orders.", Answer::No);
        w.cmdOpenAndPrintAll_Click();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        // Answering No writes nothing, keeps the three rows and opens no log.
        QVERIFY(madeFor().isEmpty());
        QCOMPARE(w.lstEquipmentDue.listCount(), 3);
        QVERIFY(!platform::isLoaded<diaNewWorkOrderList>());
    }

    void logKeepsItsLinesUntilClosed()
    {
        frmEquipmentDue &w = listed();
        w.cmdSelectAll_Click();
        {
            ScriptedMessageBox box;
            box.expect("You are about to open 3", Answer::Yes)
                .expect("Do you want to print", Answer::No);
            w.cmdOpenAndPrintAll_Click();
        }
        // The same three vehicles are still due, so a second batch makes three more orders.
        listed().cmdSelectAll_Click();
        {
            ScriptedMessageBox box;
            box.expect("You are about to open 3", Answer::Yes)
                .expect("Do you want to print", Answer::No);
            w.cmdOpenAndPrintAll_Click();
        }
        diaNewWorkOrderList &log = form<diaNewWorkOrderList>();
        // The log keeps the first batch's three lines and adds the second batch's three.
        QCOMPARE(log.lstNewWorkOrders.listCount(), 6);
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        // The printer dialog answers one copy.
        dialog.answerCopies(1);
        log.OKButton_Click();
        // The second printed text is the heading with the line count and the fixed clock's time.
        QCOMPARE(printer.printedTexts().at(1), "6 New Work Orders (created 5/29/2026 9:00:00 AM)");
        log.cmdMainMenu_Click();
        // Main Menu unloads the log.
        QVERIFY(!platform::isLoaded<diaNewWorkOrderList>());
    }

    void batchStopsAtAWorkOrderThatCannotBeMade()
    {
        frmEquipmentDue &w = listed();
        w.cmdSelectAll_Click();
        // This document exists before the trigger, so the single row left afterwards is it.
        QVERIFY(shop->addDocument("9000", "9000", "ORDER", "CLOSED"));
        // The trigger aborts every insert into InvoiceTable, so the first work order already
        // fails.
        QVERIFY(shop->execute("Create trigger RefuseDocuments before insert on InvoiceTable "
                              "begin select raise(abort, 'the table is locked'); end"));
        ScriptedMessageBox box;
        box.expect("You are about to open 3", Answer::Yes)
            .expect("Do you want to print", Answer::No)
            .expect("could not be created");
        w.cmdOpenAndPrintAll_Click();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        QCOMPARE(shop->count("Select * from InvoiceTable"), 1);
        QCOMPARE(form<diaNewWorkOrderList>().lstNewWorkOrders.listCount(), 0);
        QVERIFY(form<diaNewWorkOrderList>().isVisible());
    }
};

// Builds the test runner that runs these slots, each between init and cleanup.
QTEST_MAIN(tst_pmbatch)
#include "tst_pmbatch.moc"
