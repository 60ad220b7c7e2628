// Every printout the person can start, as they start it: a run that fails says so once, in a
// message, and leaves no job open; a run saved as PDF names its files once, in a notice that
// stops nothing. The printer says both, so no printout can leave it out.
#include "items/frmParts.h"
#include "maintenance/diaNewWorkOrderList.h"
#include "maintenance/frmEquipmentDue.h"
#include "receivables/frmPayments.h"
#include "reports/frmInvoiceRegister.h"
#include "reports/frmSalesReport.h"
#include "reports/frmSalesTaxReport.h"
#include "tests/support/fixedclock.h"
#include "tests/support/formfixtures.h"
#include "tests/support/recordednotices.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/support/scriptedprinterdialog.h"
#include "tests/vehicles/vehiclefixture.h"
#include "window/frmInvoiceHeader.h"

#include <QTest>

using platform::Answer;
using platform::form;
using testsupport::PrintRecord;

// One test class drives each printout through the same handlers a click or menu entry reaches,
// against a shop fixture rebuilt for every row. The clock and the shop are made in init and
// dropped in cleanup, so no printer state or open form carries from one row into the next.
class tst_printruns : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::FixedClock> clock;
    // Rebuilt in init for every row, so each run starts from the same customer, vehicle, item and
    // closed invoice 2001.
    std::unique_ptr<VehicleShop> shop;

    // These names are the keys that start() branches on, and they also name the data rows. A name
    // added here without a matching branch in start() reaches its QFAIL and fails every row built
    // from it.
    static QStringList printouts()
    {
        return {"customer list",       "vehicle list", "item list", "PM due list",
                "new work-order list", "statement",    "register",  "sales report",
                "sales-tax report",    "work order"};
    }

    // Starts a printout the way the person does, answering its questions Yes; the printer
    // dialog is the caller's.
    void start(const QString &printout, ScriptedMessageBox &boxes)
    {
        // The main window is taken from the fixture once, because most branches begin from one of
        // its menu entries or buttons.
        frmInvoiceHeader &w = shop->main();
        // The three list printouts ask about printed pages inside the click handler itself. The
        // Yes answer must therefore be scripted before the click, or the question would be an
        // unexpected box.
        if (printout == "customer list") {
            boxes.expect("printed pages", Answer::Yes);
            w.mnuFileReportCustomerList_Click();
        } else if (printout == "vehicle list") {
            boxes.expect("printed pages", Answer::Yes);
            w.mnuFileEquipmentList_Click();
        } else if (printout == "item list") {
            boxes.expect("printed pages", Answer::Yes);
            w.mnuFileWarehousePartsList_Click();
        } else if (printout == "PM due list") {
            // Uses the same 3 Days interval that the vehicle added in init carries. The list is
            // then filled with Go before Print is pressed, so the printout is run over the result
            // of that search.
            frmEquipmentDue &due = form<frmEquipmentDue>();
            due.cboEquipmentServiceInterval.setText("3");
            due.cboEquipmentServiceIntervalTime.setText("Days");
            due.cmdGo_Click();
            due.cmdPrint_Click();
        } else if (printout == "new work-order list") {
            // An entry is added only when the list is empty, so there is always a work order to
            // print, and entries that are already there are left alone.
            diaNewWorkOrderList &log = form<diaNewWorkOrderList>();
            if (log.lstNewWorkOrders.listCount() == 0)
                log.lstNewWorkOrders.addItem("New Work Order # 1001   For: Acme");
            log.OKButton_Click();
        } else if (printout == "statement") {
            // The statement is printed from the payments form that the menu entry opens, so the
            // form must be open before its Print is pressed.
            w.mnuFileApplyPayment_Click();
            form<frmPayments>().cmdPrint_Click();
        } else if (printout == "register") {
            // The register asks its "records to print" question only after its form is open. The
            // expectation is therefore set between opening the form and pressing Print, not before
            // start.
            w.mnuFileInvoiceRegister_Click();
            boxes.expect("records to print", Answer::Yes);
            form<frmInvoiceRegister>().cmdPrint_Click();
        } else if (printout == "sales report") {
            w.mnuFileSales_Click();
            form<frmSalesReport>().cmdPrint_Click();
        } else if (printout == "sales-tax report") {
            w.mnuFileSalesTaxReport_Click();
            form<frmSalesTaxReport>().cmdPrint_Click();
        } else if (printout == "work order") {
            w.cmdPrint_Click();
        } else {
            // QFAIL returns from start() at once. run() goes on, but the test is already marked
            // failed.
            QFAIL(qPrintable("no such printout: " + printout));
        }
    }

    // Starts the printout, then lets the action return to the event loop, as the program's
    // own loop does after every click. Returns the boxes shown after the printout's questions:
    // one for each text of `told`, in order (any other fails the test).
    QList<platform::MessageRequest> run(const QString &printout, int copies,
                                        const QStringList &told = {})
    {
        // The scripted dialog lives for the whole run, including the event-loop turns below, and
        // each printout's dialog takes its copy count from it.
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(copies);
        ScriptedMessageBox boxes;
        start(printout, boxes);
        // Only the questions came while the action ran: any other box has failed the test.
        const qsizetype asked = boxes.shown().size();
        // The expected texts are added only after start returns. A failure message that showed
        // while the click was still running would not be expected yet, so it fails the test.
        for (const QString &text : told)
            boxes.expect(text);
        // Lets the printout finish whatever it handed back to the event loop. The second turn
        // proves that nothing further is shown.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents(); // a second turn says nothing more
        // allShown checks that every expected text appeared. For example, with one question and
        // one failure message, shown() holds two boxes and mid(1) returns just the message.
        boxes.allShown();
        return boxes.shown().mid(asked);
    }

private slots:
    // The fixed clock keeps the printed dates the same on every run. Init adds one customer,
    // vehicle, catalogue item and closed invoice, so every printout has at least one record to
    // print.
    void init()
    {
        clock =
            std::make_unique<testsupport::FixedClock>(QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
        shop = std::make_unique<VehicleShop>();
        QVERIFY(shop->open());
        QVERIFY(shop->addCustomer("1001", "Acme"));
        QVERIFY(shop->addVehicle("3001", "Hauler", "1001", "Acme",
                                 {{"EquipmentServiceInterval", "3"},
                                  {"EquipmentServiceIntervalTime", "Days"},
                                  {"EquipmentNextServiceDate", QDate(2026, 3, 15)}}));
        QVERIFY(shop->addCatalogueItem("5001", "OIL", "Oil filter", "4.00", "9.50"));
        QVERIFY(shop->addDocument("2001", "1001", "INVOICE", "CLOSED",
                                  {{"InvoiceBillToCustomerNumber", "1001"},
                                   {"InvoiceBillToCustomerName", "Acme"},
                                   {"InvoiceCloseDate", "2026-03-14"},
                                   {"InvoiceOpenDate", "2026-03-01"},
                                   {"InvoiceTaxableYesNo", "No"},
                                   {"CustomerTaxLocationCode", "4410"},
                                   {"InvoiceTotalParts", "10.00"},
                                   {"InvoiceTotal", "10.00"},
                                   {"InvoiceBalance", "10.00"}}));
        // Showing 2001 must raise no box, or every row would start from a stray message.
        ScriptedMessageBox none;
        shop->show("2001");
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
    }
    // Forms are destroyed before the shop they read from, and the clock last.
    void cleanup()
    {
        platform::destroyAllForms();
        shop.reset();
        clock.reset();
    }

    // Each printout gets three rows, one per failure: refused at the start, failing partway, or
    // failing at the job's end. With ten printouts that makes thirty rows.
    void failedPrintRunIsToldOnce_data()
    {
        QTest::addColumn<QString>("printout");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("reason");
        for (const QString &printout : printouts()) {
            const QByteArray name = printout.toUtf8();
            QTest::newRow(name + ", printer refuses the job")
                << printout << "refused"
                << "The printer did not accept the printout.";
            // The midway row carries no reason, so only the start of the message is checked for
            // it.
            QTest::newRow(name + ", printer fails in the job") << printout << "midway"
                                                               << "";
            QTest::newRow(name + ", job cannot be finished")
                << printout << "end"
                << "The printer did not take the whole printout.";
        }
    }
    void failedPrintRunIsToldOnce()
    {
        QFETCH(QString, printout);
        QFETCH(QString, failure);
        QFETCH(QString, reason);
        testsupport::RecordingPrinter printer;
        // A good run is made first to find where its job ends. The count of printer lines before
        // "enddoc" goes to failAfter, as 0 does for a refused job and 3 for a midway one, so the
        // failure lands on ending the document.
        if (failure == "end") {
            // A good run first, to find where its job ends: there the printer fails next.
            QVERIFY(run(printout, 1).isEmpty());
            const qsizetype end = printer.lines().indexOf("enddoc");
            // end > 0 means the good run printed something before its end, so the failure is not
            // simply a refusal.
            QVERIFY(end > 0);
            // Clears the good run's records, so the failing run's job count starts from nothing.
            printer.clear();
            printer.failAfter(int(end));
        } else {
            printer.failAfter(failure == "refused" ? 0 : 3);
        }
        const QList<platform::MessageRequest> told =
            run(printout, 2, {"The printout could not be printed."});
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().title, "Print Error");
        QCOMPARE(told.first().icon, int(platform::IconCritical));
        QVERIFY2(told.first().text.startsWith("The printout could not be printed."),
                 qPrintable(told.first().text));
        if (!reason.isEmpty())
            QVERIFY2(told.first().text.endsWith(reason), qPrintable(told.first().text));
        // No job is counted, and the shared printer is left with no document open, so nothing
        // half-printed stays pending.
        QCOMPARE(printer.jobCount(), 0);
        QVERIFY(!platform::printer().documentOpen());

        // The next run starts afresh and is not told of the last one's failure.
        printer.failAfter(std::nullopt);
        printer.clear();
        QVERIFY(run(printout, 1).isEmpty());
        QCOMPARE(printer.jobCount(), 1);
        QCOMPARE(printer.records().first().kind, PrintRecord::BeginDocument);
    }

    // One row per printout, named after it.
    void printRunSavedAsPdfNamesItsFilesOnce_data()
    {
        QTest::addColumn<QString>("printout");
        for (const QString &printout : printouts())
            QTest::newRow(printout.toUtf8()) << printout;
    }
    void printRunSavedAsPdfNamesItsFilesOnce()
    {
        QFETCH(QString, printout);
        testsupport::RecordingPrinter printer;
        // With the printer saving as PDF, two copies give two jobs. Both files are named in one
        // notice, joined by CRLF, and run() returning empty shows the notice is not a message box.
        printer.saveAsPdf();
        RecordedNotices notices;
        QVERIFY(run(printout, 2).isEmpty());
        QCOMPARE(printer.jobCount(), 2);
        QCOMPARE(notices.texts(), QStringList({"There is no printer: the 2 printouts were saved "
                                               "as\r\nPrintouts/Printout 1.pdf\r\n"
                                               "Printouts/Printout 2.pdf"}));
    }
};

// QTEST_MAIN creates the application object and runs each private slot in turn, with init before
// and cleanup after each one.
QTEST_MAIN(tst_printruns)
#include "tst_printruns.moc"
