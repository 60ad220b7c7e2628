/*
 * Checks the plain list printout through a RecordingPrinter, which logs each begin, text call and
 * enddoc as a line, and a ScriptedPrinterDialog, which answers the copies prompt. It also checks
 * the two title builders, and that the due window's Print button prints the list under the unit
 * boxes as they are when Print is clicked. The clock is fixed at 2:05:09 PM on 2026-05-29.
 */
#include "maintenance/frmEquipmentDue.h"
#include "maintenance/plainlist.h"
#include "platform/printerdialog.h"
#include "tests/support/fixedclock.h"
#include "tests/support/formfixtures.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/support/scriptedprinterdialog.h"
#include "tests/vehicles/vehiclefixture.h"

#include <QTest>

using platform::form;

// The plain list printout: the PM due list and the list of new work orders.
class tst_pmprintout : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::FixedClock> clock;

private slots:
    void init()
    {
        clock = std::make_unique<testsupport::FixedClock>(
            QDateTime(QDate(2026, 5, 29), QTime(14, 5, 9)));
    }
    void cleanup()
    {
        platform::destroyAllForms();
        clock.reset();
    }

    void layoutOfOneCopy()
    {
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        // One copy is answered before printPlainList shows the dialog.
        dialog.answerCopies(1);
        platform::PrinterDialog printerDialog;
        qm::printPlainList(printerDialog, "TITLE", {"row one", "row two"}, QDate(2026, 5, 29));
        const QString rule = QString(136, '_');
        // The date sits top left at y 480, and the title is at x 1000, y 960 in 14-point bold. A
        // rule of 136 underscores is at y 1296. Rows are in 8 point at x 1000 from y 2304, each
        // 384 lower (2688 - 2304). "End of Report" comes 576 below the last row (3264 - 2688).
        QCOMPARE(
            printer.lines(),
            QStringList({"begin portrait", "text 0,480 \"5/29/2026\" Arial 10",
                         "text 1000,960 \"TITLE\" Arial 14 bold",
                         "text 0,1296 \"" + rule + "\" Arial 14",
                         "text 1000,2304 \"row one\" Arial 8", "text 1000,2688 \"row two\" Arial 8",
                         "text 0,3264 \"End of Report\" Arial 8", "enddoc"}));
        // Each call presets the dialog to 1 copy.
        QCOMPARE(dialog.presets(), QList<int>{1});
    }

    void emptyListStaysAtTheTitleSize()
    {
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(1);
        platform::PrinterDialog printerDialog;
        qm::printPlainList(printerDialog, "0 New Work Orders", {}, QDate(2026, 5, 29));
        // With no rows, "End of Report" is printed at y 2640 in 14 point, not in the 8-point row
        // size.
        QCOMPARE(printer.lines().at(printer.lines().size() - 2),
                 "text 0,2640 \"End of Report\" Arial 14");
    }

    void copiesAreJobsAndCancelPrintsNothing()
    {
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        // The first call gets 2 copies and the second call gets cancel.
        dialog.answerCopies(2);
        dialog.answerCancel();
        platform::PrinterDialog printerDialog;
        qm::printPlainList(printerDialog, "T", {"a"}, QDate(2026, 5, 29));
        // Each copy is its own print job, so the date is printed once per job.
        QCOMPARE(printer.jobCount(), 2);
        QCOMPARE(printer.printedTexts().count("5/29/2026"), 2);
        printer.clear();
        qm::printPlainList(printerDialog, "T", {"a"}, QDate(2026, 5, 29));
        QVERIFY(printer.records().isEmpty());
        // Both calls, including the cancelled one, preset 1 copy.
        QCOMPARE(dialog.presets(), QList<int>({1, 1}));
    }

    void titles_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("title");
        // Meter units give a fixed "by assigned" title that ignores the count.
        QTest::newRow("hours") << "3"
                               << "Hours"
                               << "PM Service Schedule (by assigned hours)";
        QTest::newRow("miles") << "3"
                               << "Miles"
                               << "PM Service Schedule (by assigned miles)";
        QTest::newRow("days") << "3"
                              << "Days"
                              << "PM Service Schedule (due within the next 3 Days)";
        // Calendar titles insert the count text as typed, even when it is not a number.
        QTest::newRow("count as typed") << "5x"
                                        << "Weeks"
                                        << "PM Service Schedule (due within the next 5x Weeks)";
    }
    void titles()
    {
        QFETCH(QString, count);
        QFETCH(QString, unit);
        QTEST(qm::pmDueListTitle(count, unit), "title");
    }

    void newWorkOrdersTitleCountsAndStamps()
    {
        // The stamp uses month/day/year and a 12-hour time with seconds and AM/PM.
        QCOMPARE(qm::newWorkOrdersTitle(3, QDateTime(QDate(2026, 5, 29), QTime(14, 5, 9))),
                 "3 New Work Orders (created 5/29/2026 2:05:09 PM)");
    }

    void dueListPrintsItsRowsUnderTheWindowChosenNow()
    {
        VehicleShop shop;
        QVERIFY(shop.open());
        // A Days vehicle due tomorrow falls within the default 3 Days window, so Go lists one row.
        QVERIFY(shop.addVehicle("3001", "Hauler", "", "Acme",
                                {{"EquipmentServiceInterval", "3"},
                                 {"EquipmentServiceIntervalTime", "Days"},
                                 {"EquipmentNextServiceDate", QDate(2026, 5, 30)}}));
        frmEquipmentDue *w = nullptr;
        {
            ScriptedMessageBox none;
            w = &form<frmEquipmentDue>();
            w->cmdGo_Click();
        }
        QCOMPARE(w->lstEquipmentDue.listCount(), 1);
        // The boxes are changed after the list is made, without clicking Go.
        w->cboEquipmentServiceInterval.setText("5");
        w->cboEquipmentServiceIntervalTime.setText("Weeks");
        testsupport::RecordingPrinter printer;
        testsupport::ScriptedPrinterDialog dialog;
        dialog.answerCopies(1);
        w->cmdPrint_Click();
        const QStringList texts = printer.printedTexts();
        // Printed texts are the date, the title, the rule and then the rows. The title follows the
        // boxes as changed, while row 3 is the row listed earlier.
        QCOMPARE(texts.at(1), "PM Service Schedule (due within the next 5 Weeks)");
        QCOMPARE(texts.at(3), w->lstEquipmentDue.list(0));
    }
};

QTEST_MAIN(tst_pmprintout)
#include "tst_pmprintout.moc"
