// Under a real X server (CTest runs this one through xvfb-run): two copies of the program on
// one business database, each worked with xdotool's keys and clicks as a person works it. Both
// show work order 1002. The counter closes it (F7, Yes; no print) and ends. Then the bay presses
// F7 too, answers Yes, is told the work order was changed on another computer, presses Update
// and ends by File > Exit. 1002 stays the invoice the counter closed.
//
// Each copy is this test executable started again (tests/xserver/programcopies.h); the two
// program folders hold one database file (the counter's is a link to the bay's), as two
// computers share one on a network drive.
#include "tests/xserver/programcopies.h"

using namespace programcopies;

namespace {

// File > Exit, once the work-order window has the keyboard (whatever its title says by then).
QList<XStep> exitByTheMenu(frmInvoiceHeader &w)
{
    return programcopies::exitByTheMenu(
        w, QString(), QStringLiteral("the work-order window with the keyboard"),
        [&w] { return QGuiApplication::focusWindow() == w.windowHandle(); });
}

// A copy of the program: worked through X, from the start-up on, until Exit ends it.
void workTheProgram(const QString &part)
{
    frmInvoiceHeader &w = workOrderWindowUp();
    const QString workOrder = w.windowTitle();
    const auto shows1002 = [&w] { return w.lblInvoiceNumber.caption() == QLatin1String("1002"); };

    QList<XStep> steps;
    if (part == QLatin1String("counter")) {
        steps = {
            XStep(workOrder, QStringLiteral("xdotool mousemove 1270 1010; xdotool key F7"))
                .once(QStringLiteral("1002 shown"), shows1002),
            {QStringLiteral("Are you satisfied with both the Sales"),
             QStringLiteral("xdotool key Return")},
            // No print: the No button, then its key.
            {QStringLiteral("has been closed and converted to an invoice"),
             QStringLiteral("xdotool key Tab Return")},
        };
        steps += exitByTheMenu(w);
    } else {
        raiseHandshake(QStringLiteral("bay-shows-1002"));
        if (!shows1002())
            stop(kStepsFailed, QStringLiteral("the bay does not show 1002"));
        waitForHandshake(QStringLiteral("counter-ended"), 90000,
                         QStringLiteral("the counter did not end"));
        steps = {
            // The counter has closed 1002 and ended: the bay's window takes the keyboard again,
            // as a click on it gives it.
            XStep(QString(), QString(), [&w] { w.activateWindow(); }),
            XStep(workOrder, QStringLiteral("xdotool mousemove 1270 1010; xdotool key F7"))
                .once(QStringLiteral("1002 shown, open"),
                      [&w, shows1002] {
                          return shows1002() &&
                                 w.lblInvoiceStatus.caption() == QLatin1String("OPEN");
                      }),
            {QStringLiteral("Are you satisfied with both the Sales"),
             QStringLiteral("xdotool key Return")},
            {QStringLiteral("was changed on another computer after this window showed it"),
             QStringLiteral("xdotool key Return")},
            // The window shows the document as it is now (its title names it).
            XStep(QStringLiteral(" - 1002"), [&w] { return clickOn(w.cmdFakeUpdate.widget()); })
                .once(QStringLiteral("Update at hand"),
                      [&w] { return w.cmdFakeUpdate.widget()->isVisible(); }),
        };
        steps += exitByTheMenu(w);
    }
    perform(steps, part);
    stop(kNotEnded,
         part + QStringLiteral(": File > Exit did not end the program; the keyboard is at \"%1\"")
                    .arg(keyboardAt()));
}

} // namespace

class tst_twocopiesclose : public QObject
{
    Q_OBJECT

private slots:
    void aCloseRefusedOnTheBayStaysTheCountersClose()
    {
        if (const QString why = whyNoXKeyboard(); !why.isEmpty())
            QSKIP(qPrintable(why));
        // The business in the bay's program folder, as the program finds it there.
        OpenBusiness shop;
        QVERIFY(placeInProgramFolder(shop));
        QVERIFY(shop.addDocument("2001", "1001", "ORDER", "OPEN",
                                 {{"InvoiceBillToCustomerName", "Acme"}}));
        QVERIFY(shop.addDocument(
            "2002", "1002", "ORDER", "OPEN",
            {{"InvoiceBillToCustomerName", "Acme"}, {"InvoiceLaborDescription", "Oil change"}}));
        QVERIFY(shop.insert("PartsOnInvoiceTable", {{"PartsOnInvoiceRecordNumber", "8001"},
                                                    {"PartsOnInvoiceInvoiceRecordNumber", "2002"},
                                                    {"PartsOnInvoiceInvoiceNumber", "1002"},
                                                    {"PartsOnInvoicePartNumber", "OIL"},
                                                    {"PartsOnInvoicePartDescription", "Oil"},
                                                    {"PartsOnInvoiceQty", 2},
                                                    {"PartsOnInvoicePartCost", "4.00"},
                                                    {"PartsOnInvoicePartSellPrice", "7.99"},
                                                    {"PartsOnInvoiceTotalSellPrice", "15.98"},
                                                    {"PartsOnInvoiceTaxableYesNo", "T"}}));
        QVERIFY(shop.execute("Update CustomSetupTable set LastInvoiceNumber = 1002, "
                             "NextInvoiceNumber = 1003, LastInvoiceRec = 2002, "
                             "NextInvoiceRec = 2003"));

        // The counter's program folder, its database a link to the bay's.
        testsupport::TemporaryProgramFolder counterFolder;
        QVERIFY(shareTheDatabase(shop, counterFolder));
        Copies copies;
        QVERIFY(copies.isValid());

        QProcess bay;
        copies.start(bay, "bay", shop.folder->path());
        QVERIFY(bay.waitForStarted());
        const QString bayShows = copies.waitFor(bay, "bay", "bay-shows-1002", 60000);
        QVERIFY2(bayShows.isEmpty(), qPrintable(bayShows));

        QProcess counter;
        copies.start(counter, "counter", counterFolder.path());
        QVERIFY(counter.waitForStarted());
        const QString counterEnd = copies.endOf(counter, "counter");
        QVERIFY(copies.raise("counter-ended"));
        const QString bayEnd = copies.endOf(bay, "bay");
        QVERIFY2(counterEnd.isEmpty(), qPrintable(counterEnd));
        QVERIFY2(bayEnd.isEmpty(), qPrintable(bayEnd));

        // The counter's close stands: the bay's Update did not open the invoice again.
        const QString row = "Select %1 from InvoiceTable where InvoiceRecordNumber = '2002'";
        QCOMPARE(shop.value(row.arg("InvoiceStatus")), "CLOSED");
        QCOMPARE(shop.value(row.arg("InvoiceType")), "INVOICE");
        QCOMPARE(shop.value(row.arg("InvoiceCloseDate")), "2026-03-14");
        QCOMPARE(shop.value(row.arg("InvoiceTotal")), "15.98");
        QCOMPARE(shop.value(row.arg("InvoiceLaborDescription")), "Oil change");
    }
};

int main(int argc, char **argv)
{
    if (isACopy())
        return runAsProgram(argv[0], workTheProgram);
    QApplication app(argc, argv);
    tst_twocopiesclose test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_twocopiesclose.moc"
