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

#include <QtTest>

using platform::Answer;
using platform::form;

// PM work orders from the due list: one for the current row, and the batch with its log.
class tst_pmbatch : public QObject
{
    Q_OBJECT

    std::unique_ptr<VehicleShop> shop;
    std::unique_ptr<testsupport::FixedClock> clock;
    const QDate today{2026, 5, 29};

    frmEquipmentDue &listed()
    {
        ScriptedMessageBox none;
        frmEquipmentDue &w = form<frmEquipmentDue>();
        w.cboEquipmentServiceInterval.setText("3");
        w.cboEquipmentServiceIntervalTime.setText("Days");
        w.cmdGo_Click();
        w.showModeless();
        return w;
    }
    static void click(frmEquipmentDue &w, int row)
    {
        w.lstEquipmentDue.setListIndex(row);
        w.lstEquipmentDue.setSelected(row, !w.lstEquipmentDue.selected(row));
    }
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
        int n = 0;
        for (const QString &owner : {"Carr", "Acme", "Bell"}) {
            const QString key = QString::number(3001 + n++);
            QVERIFY(shop->addVehicle(key, "Make " + owner, owner == "Acme" ? "1001" : "", owner,
                                     {{"EquipmentServiceInterval", "3"},
                                      {"EquipmentServiceIntervalTime", "Days"},
                                      {"EquipmentUnitNumber", "U" + key},
                                      {"EquipmentNextServiceDate", today.addDays(1)}}));
        }
    }
    void cleanup()
    {
        platform::destroyAllForms();
        shop.reset();
        clock.reset();
    }

    void oneWorkOrderForTheRowClickedLast()
    {
        frmEquipmentDue &w = listed();
        click(w, 0);
        click(w, 2);
        click(w, 2); // selected, then unselected: still the current row
        QVERIFY(w.cmdOpenPMWorkOrder.enabled());
        ScriptedMessageBox box;
        w.cmdOpenPMWorkOrder_Click();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        QCOMPARE(madeFor(), QStringList{"Make Carr"});
        QVERIFY(!w.isVisible());
        QCOMPARE(w.lstEquipmentDue.listCount(), 0);
        QVERIFY(shop->main().isVisible());
        QCOMPARE(shop->main().lblMake.caption(), "Make Carr");
        QVERIFY(!platform::isLoaded<diaNewWorkOrderList>());
    }

    void batchMakesLogsAndOptionallyPrints_data()
    {
        QTest::addColumn<Answer>("print");
        QTest::addColumn<int>("jobs");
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
        QCOMPARE(dialog.shown(), 0);
        QTEST(printer.jobCount(), "jobs");
        QCOMPARE(madeFor(), QStringList({"Make Acme", "Make Carr"}));
        QCOMPARE(w.txtPrintAll.text(), "");
        QVERIFY(!w.isVisible());
        QCOMPARE(w.lstEquipmentDue.listCount(), 0);
        diaNewWorkOrderList &log = form<diaNewWorkOrderList>();
        QVERIFY(log.isVisible());
        QCOMPARE(log.lstNewWorkOrders.listCount(), 2);
        const QString first = shop->value("Select min(InvoiceNumber) from InvoiceTable");
        QCOMPARE(log.lstNewWorkOrders.list(0),
                 "New Work Order # " + first +
                     "   For: Acme   Make: Make Acme   Model:    Serial:    Unit # U3002");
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
        printer.saveAsPdf();
        if (printerFails)
            printer.failAfter(0);
        RecordedNotices notices;
        ScriptedMessageBox box;
        box.expect("You are about to open 3", Answer::Yes)
            .expect("Do you want to print", Answer::Yes);
        w.cmdOpenAndPrintAll_Click();
        QVERIFY(box.allShown());
        QVERIFY(notices.texts().isEmpty());
        QCOMPARE(form<diaNewWorkOrderList>().lstNewWorkOrders.listCount(), 3);
        QCOMPARE(madeFor().size(), 3);

        if (printerFails)
            box.expect("The printer did not accept the printout.");
        QCoreApplication::processEvents();
        QVERIFY2(box.allShown(), qPrintable(box.problems()));
        if (printerFails) {
            QVERIFY(notices.texts().isEmpty());
            QCOMPARE(box.shown().last().title, "Print Error");
        } else {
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
        listed().cmdSelectAll_Click();
        {
            ScriptedMessageBox box;
            box.expect("You are about to open 3", Answer::Yes)
                .expect("Do you want to print", Answer::No);
            w.cmdOpenAndPrintAll_Click();
        }
        diaNewWorkOrderList &log = form<diaNewWorkOrderList>();
        QCOMPARE(log.lstNewWorkOrders.listCount(), 6);
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(1);
        log.OKButton_Click();
        QCOMPARE(printer.printedTexts().at(1), "6 New Work Orders (created 5/29/2026 9:00:00 AM)");
        log.cmdMainMenu_Click();
        QVERIFY(!platform::isLoaded<diaNewWorkOrderList>());
    }

    void batchStopsAtAWorkOrderThatCannotBeMade()
    {
        frmEquipmentDue &w = listed();
        w.cmdSelectAll_Click();
        QVERIFY(shop->addDocument("9000", "9000", "ORDER", "CLOSED"));
        shop->setup().txtNextInvoiceRec.setText("9000"); // taken: the new row is refused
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

QTEST_MAIN(tst_pmbatch)
#include "tst_pmbatch.moc"
