// Under a real X server with no window manager (CTest runs this one through xvfb-run): after a
// message box or a dialog closes, what the person types goes on into the window that opened
// it, in the control that had the focus, with that control's select-on-entry. The keys come
// from xdotool, as a keyboard's do, with the pointer off the windows: X hands the keyboard to
// nobody when the window that has it goes away.
#include "documents/DiaInvoiceSearch.h"
#include "platform/messagebox.h"
#include "tests/businesssupport/openbusiness.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/xkeyboard.h"
#include "window/frmInvoiceHeader.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include <map>

namespace {

// A window with a price to type over, and a modal one opened from it.
class frmTyping : public platform::Form
{
public:
    // The price box selects all its text on getting the focus, so the 8.25 typed after a box
    // closes replaces 7.00 only if the focus returned through that box's got-focus handler.
    frmTyping()
    {
        setCaption(QStringLiteral("Typing"));
        setClientSize(6000, 1500);
        txtPrice.onGotFocus = [this] { txtPrice.selectAll(); };
    }
    // A second box, so the price box having the focus is not the window's only choice.
    platform::TextBox txtName{this, {120, 120, 3000, 285}};
    platform::TextBox txtPrice{this, {120, 600, 3000, 285}};
};

class frmAsking : public platform::Form
{
public:
    frmAsking()
    {
        setCaption(QStringLiteral("Asking"));
        setClientSize(4000, 1500);
        // Cancel only hides the window.
        CancelButton.onClick = [this] { hide(); };
    }
    platform::TextBox txtAnswer{this, {120, 120, 3000, 285}};
    platform::CommandButton CancelButton{this, {120, 600, 1200, 375}, QStringLiteral("Cancel")};
};

} // namespace

class tst_keyboardreturn : public QObject
{
    Q_OBJECT

private slots:
    // Skips the whole class when whyNoXKeyboard gives a reason; an empty reason means X keys can
    // be sent.
    void initTestCase()
    {
        if (const QString why = whyNoXKeyboard(); !why.isEmpty())
            QSKIP(qPrintable(why));
    }

    // Each row gives the steps for performXSteps, each naming the window that must have the
    // keyboard before its command runs, then the box that must end with the focus and the text it
    // must hold.
    void typingGoesOnWhereItWasAfterTheBox_data()
    {
        QTest::addColumn<QList<XStep>>("steps");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");

        const QString main = QStringLiteral("Work Order - 1001");
        // Off every window: the keys go where X puts the keyboard, not under the pointer.
        const QString pointerOff = QStringLiteral("xdotool mousemove 1270 1010; sleep 0.1; ");
        // A quick typist: the next key 100 ms after the one that closed the box, then one key
        // every 60 ms.
        const auto then = [](const char *text) {
            // The sleep comes first, so the first typed key follows the one that closed the box by
            // 100 ms.
            return QStringLiteral("sleep 0.1; xdotool type --delay 60 %1").arg(text);
        };

        // BELT is not in the catalogue, so two boxes follow; Enter answers both and OIL must be
        // all the item number box holds.
        QTest::newRow("item not in the catalogue, both boxes answered with Enter")
            << QList<XStep>{{main, pointerOff + "xdotool type BELT; xdotool key Tab; xdotool type "
                                                "V; xdotool key Tab Tab; xdotool type 2; xdotool "
                                                "key Tab; xdotool type 5; xdotool key Return"},
                            {"not in the system", "xdotool key Return"},
                            {"Item added to system.", "xdotool key Return; " + then("OIL")}}
            << "txtPartNumber"
            << "OIL";
        // HOSE with no description: after the notice the focus must be in the description box,
        // which takes Hose.
        QTest::newRow("No Description, answered with Enter")
            << QList<XStep>{{main, pointerOff + "xdotool type HOSE; xdotool key Return"},
                            {"You have not entered a Description.",
                             "xdotool key Return; " + then("Hose")}}
            << "txtDescription"
            << "Hose";
        // Esc on the first box leaves the focus in the sell rate, whose 7.00 must become exactly
        // 8.25.
        QTest::newRow("item box cancelled with Esc: the price typed over")
            << QList<XStep>{{main, pointerOff + "xdotool type HOSE; xdotool key Tab; xdotool type "
                                                "Hose; xdotool key Tab Tab; xdotool type 3.00; "
                                                "xdotool key Tab; xdotool type 7.00; xdotool key "
                                                "Return"},
                            {"not in the system", "xdotool key Escape; " + then("8.25")}}
            << "txtSellRate"
            << "8.25";
        // F2 opens Retrieve Invoice; two Tabs reach its Cancel, pressed with Enter.
        QTest::newRow("Retrieve Invoice, its Cancel button")
            << QList<XStep>{{main, pointerOff + "xdotool key F2"},
                            {"Retrieve Invoice", "xdotool key Tab Tab Return; " + then("OIL")}}
            << "txtPartNumber"
            << "OIL";
        QTest::newRow("Retrieve Invoice, Esc")
            << QList<XStep>{{main, pointerOff + "xdotool key F2"},
                            {"Retrieve Invoice", "xdotool key Escape; " + then("OIL")}}
            << "txtPartNumber"
            << "OIL";
        // The step's function opens the print dialog; the test checks that Esc sent no job to its
        // recording printer.
        QTest::newRow("printer dialog cancelled")
            << QList<XStep>{{main, pointerOff,
                             [] { platform::form<frmInvoiceHeader>().mnuFilePrint_Click(); }},
                            {"Print", "xdotool key Escape; " + then("OIL")}}
            << "txtPartNumber"
            << "OIL";
        // Second tab, first snippet and the focus in the labour box, then the insert; Done is
        // expected after the inserted text, not in place of it.
        QTest::newRow("snippet inserted, the notice answered with Enter")
            << QList<XStep>{{main, pointerOff,
                             [] {
                                 frmInvoiceHeader &w = platform::form<frmInvoiceHeader>();
                                 w.SSTab1.setTab(1);
                                 w.List1.setListIndex(0);
                                 w.txtLabor.setFocus();
                                 w.cmdCopyTextFile_Click();
                             }},
                            {"Text has been inserted", "xdotool key Return; " + then("Done")}}
            << "txtLabor"
            << "Check brakes\r\n Done";
    }

    void typingGoesOnWhereItWasAfterTheBox()
    {
        QFETCH(QList<XStep>, steps);
        QFETCH(QString, control);
        QFETCH(QString, text);

        // Each row starts from a new business with work order 1001, item OIL and the Brakes.txt
        // snippet file.
        OpenBusiness shop;
        QVERIFY(shop.open());
        QVERIFY(shop.addDocument("2001", "1001", "ORDER", "OPEN",
                                 {{"InvoiceBillToCustomerName", "Acme Farms"},
                                  {"InvoiceBillToCustomerNumber", "4001"}}));
        QVERIFY(shop.addCatalogueItem("7001", "OIL", "Oil filter", "4.00", "9.50"));
        QVERIFY(shop.folder->writeFile(QStringLiteral("Brakes.txt"), "Check brakes\r\n"));
        shop.rereadCounters();
        testsupport::RecordingPrinter printer; // should the dialog print after all
        frmInvoiceHeader &w = shop.main();
        // Fills the snippet list the snippet row picks from.
        w.fillSnippetList(true);
        w.cmdLastInvoice_Click();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The starting point for every row: the work order active, its item number box holding the
        // focus.
        QVERIFY(w.txtPartNumber.hasFocus());

        QString stopped;
        QVERIFY2(performXSteps(steps, &stopped), qPrintable(stopped));

        const std::map<QString, platform::TextBox *> boxes{{"txtPartNumber", &w.txtPartNumber},
                                                           {"txtDescription", &w.txtDescription},
                                                           {"txtSellRate", &w.txtSellRate},
                                                           {"txtLabor", &w.txtLabor}};
        // at throws if a row names a control missing from the map.
        platform::TextBox *box = boxes.at(control);
        // Retried for up to 2000 ms, because xdotool's keys arrive while the test waits.
        QTRY_COMPARE_WITH_TIMEOUT(box->text(), text, 2000);
        // The work order itself must hold the focus; on failure the message names where X has the
        // keyboard.
        QVERIFY2(QGuiApplication::focusWindow() == w.windowHandle(), qPrintable(keyboardAt()));
        QVERIFY(box->hasFocus());
        // Zero in every row, the printer row included, since Esc cancels its dialog.
        QCOMPARE(printer.jobCount(), 0);
    }

    // The rule holds for every box and modal window of the platform, not only for those above.
    void typingGoesOnWhereItWasAfterAModalWindow_data()
    {
        QTest::addColumn<QList<XStep>>("steps");
        const QString pointerOff = QStringLiteral("xdotool mousemove 1270 1010; sleep 0.1; ");
        // Each row ends by typing 8.25, which must replace the price box's 7.00.
        const QString then = QStringLiteral("sleep 0.1; xdotool type --delay 60 8.25");
        QTest::newRow("modal window, Esc")
            << QList<XStep>{{"Typing", pointerOff, [] { platform::form<frmAsking>().showModal(); }},
                            {"Asking", "xdotool key Escape; " + then}};
        // Enter answers the input box with its default text.
        QTest::newRow("input box, Enter")
            << QList<XStep>{{"Typing", pointerOff,
                             [] { platform::inputBox("Name of the file:", "Input", "Notes"); }},
                            {"Input", "xdotool key Return; " + then}};
        QTest::newRow("message box, Enter") << QList<XStep>{
            {"Typing", pointerOff, [] { platform::msgBox("Updated", platform::OkOnly, "Done"); }},
            {"Updated", "xdotool key Return; " + then}};
    }
    void typingGoesOnWhereItWasAfterAModalWindow()
    {
        QFETCH(QList<XStep>, steps);
        // The price box holds 7.00 and has the focus before any step, so a final 8.25 shows it was
        // selected again when the modal window closed.
        frmTyping &window = platform::form<frmTyping>();
        window.txtPrice.setText(QStringLiteral("7.00"));
        window.showModeless();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.txtPrice.setFocus();

        QString stopped;
        QVERIFY2(performXSteps(steps, &stopped), qPrintable(stopped));
        QTRY_COMPARE_WITH_TIMEOUT(window.txtPrice.text(), QStringLiteral("8.25"), 2000);
        QVERIFY(window.txtPrice.hasFocus());
    }

    void cleanup() { platform::destroyAllForms(); }
};

QTEST_MAIN(tst_keyboardreturn)
#include "tst_keyboardreturn.moc"
