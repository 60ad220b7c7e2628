// Under a real X server (CTest runs this one through xvfb-run): one copy of the program,
// started as the program starts, is worked with xdotool's keys and clicks as a person works
// it: a document retrieved by its number, its private comments opened and typed into, and
// then File > Exit chosen from the menu while they are still open. Once the program has
// ended, the business database holds the typed comment.
//
// The program is this test executable started again (tests/xserver/programcopies.h).
#include "tests/xserver/programcopies.h"
#include "window/frmPrivateComments.h"

using namespace programcopies;
using platform::form;
using platform::isLoaded;

namespace {

// The copy of the program: worked through X, from the start-up on, until Exit ends it.
void workTheProgram()
{
    frmInvoiceHeader &w = workOrderWindowUp();
    const QString workOrder = w.windowTitle();
    const auto comments = [] {
        return isLoaded<frmPrivateComments>() ? &form<frmPrivateComments>() : nullptr;
    };

    QList<XStep> steps = {
        {workOrder, QStringLiteral("xdotool mousemove 1270 1010; xdotool key F2")},
        {QStringLiteral("Retrieve Invoice"),
         QStringLiteral("xdotool type --delay 60 1001; xdotool key Return")},
        XStep(workOrder, [&w] { return clickOn(w.cmdPrivateComments.widget()); })
            .once(QStringLiteral("document 1001 shown"),
                  [&w] {
                      return w.lblInvoiceNumber.caption() == QLatin1String("1001") &&
                             w.cmdPrivateComments.enabled();
                  }),
        XStep(QStringLiteral("Private Comments"),
              QStringLiteral("xdotool key ctrl+End; xdotool type --delay 60 ' - gate 4411'"))
            .once(QStringLiteral("the comment box has the focus"),
                  [comments] {
                      return comments() &&
                             QApplication::focusWidget() == comments()->txtPrivateComments.widget();
                  }),
    };
    steps += exitByTheMenu(w, QStringLiteral("Private Comments"),
                           QStringLiteral("the typed comment"), [comments] {
                               return comments() && comments()->txtPrivateComments.text() ==
                                                        QLatin1String("Pays late - gate 4411");
                           });
    perform(steps);
    stop(
        kNotEnded,
        QStringLiteral("File > Exit did not end the program; the private comments "
                       "window is %1")
            .arg(comments()
                     ? QStringLiteral("open with \"%1\"").arg(comments()->txtPrivateComments.text())
                     : QStringLiteral("closed")));
}

} // namespace

class tst_exitwithprivatecomments : public QObject
{
    Q_OBJECT

private slots:
    void exitFromTheMenuStoresTheTypedComment()
    {
        if (const QString why = whyNoXKeyboard(); !why.isEmpty())
            QSKIP(qPrintable(why));
        // The business, as the program finds it in its folder.
        OpenBusiness shop;
        QVERIFY(placeInProgramFolder(shop));
        QVERIFY(shop.execute("Update CustomSetupTable set TaxState = 'OH', TaxLocationCode = "
                             "'4410', LocalTaxRate = '.015', StateTaxRate = '.05', "
                             "TotalTaxRate = '.065'"));
        QVERIFY(shop.addDocument("2001", "1001", "ORDER", "OPEN",
                                 {{"InvoiceBillToCustomerName", "Acme Farms"},
                                  {"InvoicePrivateComments", "Pays late"}}));

        Copies copies;
        QVERIFY(copies.isValid());
        QProcess program;
        copies.start(program, "program", shop.folder->path());
        QVERIFY(program.waitForStarted());
        const QString programEnd = copies.endOf(program, "program");
        QVERIFY2(programEnd.isEmpty(), qPrintable(programEnd));
        QCOMPARE(shop.value("Select InvoicePrivateComments from InvoiceTable where "
                            "InvoiceRecordNumber = '2001'"),
                 "Pays late - gate 4411");
    }
};

int main(int argc, char **argv)
{
    if (isACopy())
        return runAsProgram(argv[0], [](const QString &) { workTheProgram(); });
    QApplication app(argc, argv);
    tst_exitwithprivatecomments test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exitwithprivatecomments.moc"
