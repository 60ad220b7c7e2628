/*
 * Drives the platform form layer through Qt Test. The layer keeps one lazily loaded instance per
 * form type through platform::form<T>(), runs query and unload hooks that can cancel a close, and
 * shows windows modelessly or modally. It also maps Enter and Esc to default and cancel buttons,
 * picks the opening focus, sizes in twips and turns window options into Qt flags. The local form
 * classes record what ran in the shared journal and in static counters. init resets those before
 * each test, and cleanup destroys every form and flushes deferred deletes, so each test starts
 * with no window loaded. Where a test must act while a modal window is up, it installs
 * setModalShowHandler or ModalShowRecorder; without one, showModal waits in its own loop until the
 * window is hidden or unloaded.
 */
#include "platform/forms.h"
#include "platform/program.h"
#include "tests/support/formfixtures.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>

namespace {

// Shared log of hooks and button clicks. Tests compare it with an exact QStringList, so order and
// repeats both matter. init clears it before every test.
QStringList journal;

class frmA;
class frmB;

// frmA and frmB read each other's controls from their Form_Load, so loading either one reaches
// into the other while the first is still loading. Control rectangles are {left, top, width,
// height} in twips.
class frmA : public platform::Form
{
public:
    platform::TextBox txtValue{this, {120, 120, 1500, 285}};
    platform::Label lblSeenInB{this, {120, 480, 1500, 255}};
    // Static, so the count survives unloading. The cross-load test expects exactly 1, which shows
    // the nested form<frmA>() inside frmB's load handed back the window already being loaded
    // instead of loading a second one.
    static inline int loads = 0;

protected:
    void Form_Load() override;
};

class frmB : public platform::Form
{
public:
    platform::Label lblFromA{this, {120, 120, 1500, 255}};
    static inline int loads = 0;

protected:
    void Form_Load() override;
};

// The order is what the test relies on. txtValue is written before frmB is first reached, so
// frmB's load, reading it through form<frmA>(), sees "from A". Only then is frmB's label copied
// back, after frmB's load has finished.
void frmA::Form_Load()
{
    ++loads;
    txtValue.setText("from A");
    // Reaching B loads it, and B's load reaches back into this half-loaded window.
    lblSeenInB.setCaption(platform::form<frmB>().lblFromA.caption());
}

// When frmA loads first, this runs nested inside frmA::Form_Load, and form<frmA>() must return
// that half-loaded window.
void frmB::Form_Load()
{
    ++loads;
    lblFromA.setCaption(platform::form<frmA>().txtValue.text());
}

// Logs both closing hooks to journal and counters, and lets a test cancel at either stage through
// cancelQuery or cancelUnload. Timer1 bumps the static ticks so a test can see whether it still
// fires after an unload.
class frmClosing : public platform::Form
{
public:
    frmClosing()
    {
        setCaption("Closing");
        // 3000 by 1500 twips is 200 by 100 pixels at 15 twips per pixel.
        setClientSize(3000, 1500);
    }
    bool cancelQuery = false;
    bool cancelUnload = false;
    // Each mode passed to Form_QueryUnload: Code for unload() from code, User for a title-bar
    // close. It lives on the instance, so a window loaded again starts with it empty.
    QList<UnloadMode> queryModes;
    platform::Timer Timer1{this, 50};
    // These counters are static so they outlive a window that was unloaded and deleted; init
    // zeroes them.
    static inline int loads = 0;
    static inline int unloads = 0;
    static inline int ticks = 0;

protected:
    void Form_Load() override
    {
        ++loads;
        // The tick handler is attached on load, so ticks only counts while a loaded instance
        // exists.
        Timer1.onTimer = [] { ++ticks; };
    }
    // First closing hook. Setting cancel here stops the sequence before Form_Unload runs, which
    // the "query cancels" row checks by expecting only "query".
    void Form_QueryUnload(bool &cancel, UnloadMode mode) override
    {
        queryModes << mode;
        journal << "query";
        cancel = cancelQuery;
    }
    // Second closing hook. Cancelling here still leaves the window loaded and visible, as the
    // "unload cancels" row checks.
    void Form_Unload(bool &cancel) override
    {
        ++unloads;
        journal << "unload";
        cancel = cancelUnload;
    }
};

// Its unload counter lets endingTheProgramRunsNoClosingOperationAndNothingAfter prove that
// endProgram skips Form_Unload.
class frmMain : public platform::Form
{
public:
    static inline int unloads = 0;
    void mnuFileExit_Click()
    {
        journal << "before end";
        // The test expects this call to leave by throwing ProgramEnded, so "after end" must never
        // reach the journal.
        platform::endProgram();
        journal << "after end";
    }

protected:
    void Form_Unload(bool &) override { ++unloads; }
};

// Has a default button (cmdOK, pressed by Enter), a cancel button (cmdCancel, pressed by Esc), a
// third button and both a single-line and a multi-line box. The client size of 6000 by 3000 twips
// gives the 400 by 200 pixel window checked in sizesArePlacedInTwips.
class frmKeys : public platform::Form
{
public:
    frmKeys()
    {
        setClientSize(6000, 3000);
        cmdOK.onClick = [this] { journal << "OK"; };
        cmdCancel.onClick = [this] { journal << "Cancel"; };
        cmdOther.onClick = [this] { journal << "Other"; };
        setDefaultButton(&cmdOK);
        setCancelButton(&cmdCancel);
    }
    platform::TextBox txtName{this, {120, 120, 2000, 285}};
    // While a default button is set, Enter here presses it and inserts nothing. With none set,
    // Enter breaks the line and the text reads back with \r\n.
    platform::TextBox txtNotes{this, {120, 480, 3000, 1200}, platform::TextBox::MultiLine};
    platform::CommandButton cmdOK{this, {4200, 120, 1200, 375}, "OK"};
    platform::CommandButton cmdCancel{this, {4200, 600, 1200, 375}, "Cancel"};
    platform::CommandButton cmdOther{this, {4200, 1080, 1200, 375}, "Other"};
};

// A dialog whose Cancel button was never named its cancel button.
class frmAskName : public platform::Form
{
public:
    // No setCancelButton call here: the test expects Esc to press cmdCancel because of its
    // caption, with "&Cancel" counting as Cancel. cmdClose is only pressed by Esc after a test
    // names it as the cancel button.
    frmAskName()
    {
        cmdOK.onClick = [this] { journal << "OK"; };
        cmdCancel.onClick = [this] { journal << "Cancel"; };
        cmdClose.onClick = [this] { journal << "Close"; };
    }
    platform::TextBox txtName{this, {120, 120, 2000, 285}};
    platform::CommandButton cmdOK{this, {2400, 120, 1200, 375}, "OK"};
    platform::CommandButton cmdCancel{this, {2400, 600, 1200, 375}, "&Cancel"};
    platform::CommandButton cmdClose{this, {2400, 1080, 1200, 375}, "Close"};
};

// Hiding is what ends a real showModal and clears isShownModal, so clicking OK ends the dialog.
class frmDialog : public platform::Form
{
public:
    frmDialog()
    {
        cmdOK.onClick = [this] { hide(); };
    }
    platform::CommandButton cmdOK{this, {120, 120, 1200, 375}, "OK"};
};

// A window with a return button, which hides it or unloads it.
class frmLeaving : public platform::Form
{
public:
    // returnUnloads decides whether cmdReturn unloads the window or only hides it. cancelUnload
    // makes Form_Unload refuse, for the cancelled-close row.
    frmLeaving()
    {
        setCaption("Leaving");
        cmdReturn.onClick = [this] {
            journal << "return";
            if (returnUnloads)
                unload();
            else
                hide();
        };
    }
    platform::TextBox txtName{this, {120, 120, 2000, 285}};
    // No caption; 615 by 615 twips is a 41 by 41 pixel button.
    platform::CommandButton cmdReturn{this, {2400, 120, 615, 615}};
    bool returnUnloads = false;
    bool cancelUnload = false;

protected:
    void Form_QueryUnload(bool &, UnloadMode mode) override
    {
        // unload() called from cmdReturn logs "query by code"; only a close coming from the window
        // system logs "query by the user".
        journal << (mode == UnloadMode::User ? "query by the user" : "query by code");
    }
    void Form_Unload(bool &cancel) override
    {
        journal << "unload";
        cancel = cancelUnload;
    }
};

// Traps first in tab order: a button, a check box, an option button, a locked box.
class frmOpening : public platform::Form
{
public:
    frmOpening()
    {
        setClientSize(6000, 4000);
        // Locking txtLocked makes it the fourth trap: the opening focus must skip it, although it
        // is a text box, and land on txtName.
        txtLocked.setLocked(true);
    }
    platform::CommandButton cmdNew{this, {120, 120, 1200, 375}, "New"};
    platform::CheckBox chkDuplicate{this, {120, 600, 1500, 255}, "Duplicate"};
    platform::OptionButton optMake{this, {120, 960, 1500, 255}, "Make"};
    platform::TextBox txtLocked{this, {120, 1320, 1500, 285}};
    platform::TextBox txtName{this, {120, 1680, 1500, 285}};
    platform::ListBox lstItems{this, {120, 2040, 3000, 1500}};
};

} // namespace

class FormsTest : public QObject
{
    Q_OBJECT
private slots:
    // Forms are per-type single instances with static counters, so everything a previous test left
    // behind is reset here.
    void init()
    {
        journal.clear();
        frmA::loads = frmB::loads = 0;
        frmClosing::loads = frmClosing::unloads = frmClosing::ticks = 0;
        frmMain::unloads = 0;
    }
    void cleanup()
    {
        platform::destroyAllForms();
        // As unloadThenUseGivesAFreshWindowLoadedAgain shows, a discarded window is only freed
        // once deferred deletes run. Sending them here leaves no old window alive into the next
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void qtDoesNotQuitWhenTheLastWindowCloses()
    {
        platform::form<frmClosing>().showModeless();
        // Showing one form is enough to check that Qt's quit-on-last-window-closed is switched
        // off, so closing a form never stops the event loop by itself.
        QVERIFY(!QApplication::quitOnLastWindowClosed());
    }

    void loadsThatReachEachOtherShareOneHalfLoadedWindow()
    {
        frmA &a = platform::form<frmA>();
        QCOMPARE(frmA::loads, 1);
        QCOMPARE(frmB::loads, 1);
        // A second form<frmA>() returns the same object instead of loading another one.
        QCOMPARE(&platform::form<frmA>(), &a);
        // B read A's box after A had written it, in A's unfinished load.
        QCOMPARE(platform::form<frmB>().lblFromA.caption(), QString("from A"));
        QCOMPARE(a.lblSeenInB.caption(), QString("from A"));
    }

    void askingWhetherLoadedCreatesNothing()
    {
        QVERIFY(!platform::isLoaded<frmA>());
        QVERIFY(!platform::isLoaded<frmA>());
        QCOMPARE(frmA::loads, 0);
        // unload<T>() reports true when nothing stopped it, even with no window loaded, and loads
        // nothing to do so.
        QVERIFY(platform::unload<frmA>()); // unloading a window not loaded does nothing
        QCOMPARE(frmA::loads, 0);
        platform::form<frmA>();
        QVERIFY(platform::isLoaded<frmA>());
    }

    void hidingKeepsTheWindowAndItsState()
    {
        frmA &a = platform::form<frmA>();
        a.showModeless();
        a.txtValue.setText("typed");
        // hide() only takes the window off screen: it stays loaded, keeps its typed text and is
        // not loaded again.
        a.hide();
        QVERIFY(platform::isLoaded<frmA>());
        QCOMPARE(&platform::form<frmA>(), &a);
        QCOMPARE(platform::form<frmA>().txtValue.text(), QString("typed"));
        QCOMPARE(frmA::loads, 1);
    }

    void unloadThenUseGivesAFreshWindowLoadedAgain()
    {
        frmClosing &first = platform::form<frmClosing>();
        first.showModeless();
        // QPointer becomes null once the QObject is deleted, which lets the test observe when the
        // old window is actually freed.
        QPointer<frmClosing> old(&first);
        QVERIFY(platform::unload<frmClosing>());
        QCOMPARE(journal, QStringList({"query", "unload"}));
        QCOMPARE(first.queryModes,
                 QList<platform::Form::UnloadMode>{platform::Form::UnloadMode::Code});
        QVERIFY(!platform::isLoaded<frmClosing>());
        // An unloaded window is hidden at once, but its deletion waits for the deferred delete
        // below.
        QVERIFY(!first.isVisible());

        frmClosing &second = platform::form<frmClosing>();
        // The next form<frmClosing>() builds a new window and runs Form_Load again, so loads
        // reaches 2 and the new queryModes is empty.
        QCOMPARE(frmClosing::loads, 2);
        QCOMPARE(platform::form<frmClosing>().queryModes.size(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(old.isNull()); // the old window is gone once the event loop ran
        QCOMPARE(&platform::form<frmClosing>(), &second);
    }

    void cancelledUnloadKeepsTheWindow_data()
    {
        QTest::addColumn<bool>("cancelQuery");
        QTest::addColumn<bool>("cancelUnload");
        QTest::addColumn<QStringList>("ran");
        QTest::newRow("query cancels") << true << false << QStringList{"query"};
        QTest::newRow("unload cancels") << false << true << QStringList{"query", "unload"};
    }
    void cancelledUnloadKeepsTheWindow()
    {
        QFETCH(bool, cancelQuery);
        QFETCH(bool, cancelUnload);
        QFETCH(QStringList, ran);
        frmClosing &window = platform::form<frmClosing>();
        window.showModeless();
        window.cancelQuery = cancelQuery;
        window.cancelUnload = cancelUnload;
        // unload() returns false when either hook cancels, and the window stays loaded, visible
        // and not loaded again.
        QVERIFY(!window.unload());
        QCOMPARE(journal, ran);
        QVERIFY(platform::isLoaded<frmClosing>());
        QVERIFY(window.isVisible());
        QCOMPARE(frmClosing::loads, 1);
    }

    void closingByTheTitleBarRunsTheClosingOperations()
    {
        frmClosing &window = platform::form<frmClosing>();
        window.showModeless();
        // close() runs the same two hooks with mode User and returns true only when neither hook
        // cancelled.
        QVERIFY(window.close()); // what the title bar's X does
        QCOMPARE(journal, QStringList({"query", "unload"}));
        QCOMPARE(window.queryModes,
                 QList<platform::Form::UnloadMode>{platform::Form::UnloadMode::User});
        QVERIFY(!platform::isLoaded<frmClosing>());
    }

    void closingByTheTitleBarCanBeCancelled()
    {
        frmClosing &window = platform::form<frmClosing>();
        window.showModeless();
        window.cancelUnload = true;
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QVERIFY(platform::isLoaded<frmClosing>());
    }

    // The window system's close (the title bar's close button, Alt+F4) takes the window's own
    // way out, and nothing else: a window with none, or whose button cannot be pressed now,
    // stays as it is.
    void windowSystemCloseTakesTheWindowsWayOut_data()
    {
        QTest::addColumn<QString>("wayOut");
        QTest::addColumn<QStringList>("ran");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("shown");
        QTest::newRow("return button that hides")
            << "hides" << QStringList{"return"} << true << false;
        QTest::newRow("return button that unloads")
            << "unloads" << QStringList{"return", "query by code", "unload"} << false << false;
        QTest::newRow("return button disabled") << "disabled" << QStringList{} << true << true;
        QTest::newRow("return button hidden") << "hidden" << QStringList{} << true << true;
        QTest::newRow("no way out named") << "none" << QStringList{} << true << true;
        QTest::newRow("the close itself")
            << "closing" << QStringList{"query by the user", "unload"} << false << false;
        QTest::newRow("the close itself, cancelled")
            << "closing, cancelled" << QStringList{"query by the user", "unload"} << true << true;
    }
    // Each row decodes its wayOut text into the window's setup: which way out is named, whether
    // the return button unloads or hides, and whether it is enabled, visible or cancels. In every
    // row the simulated close is expected to report that it did not close. What actually happened
    // is judged from journal, isLoaded and visibility instead.
    void windowSystemCloseTakesTheWindowsWayOut()
    {
        QFETCH(QString, wayOut);
        QFETCH(QStringList, ran);
        QFETCH(bool, loaded);
        QFETCH(bool, shown);
        frmLeaving &window = platform::form<frmLeaving>();
        // WayOutIsClosing makes the close itself the way out, so the usual query (mode User) and
        // unload run.
        if (wayOut.startsWith("closing"))
            window.setWayOut(platform::Form::WayOutIsClosing);
        else if (wayOut != "none")
            window.setWayOut(&window.cmdReturn);
        window.returnUnloads = wayOut == "unloads";
        window.cancelUnload = wayOut.endsWith("cancelled");
        window.cmdReturn.setEnabled(wayOut != "disabled");
        window.cmdReturn.setVisible(wayOut != "hidden");
        window.showModeless();
        // The window must be active before focus and typed keys reach txtName.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.txtName.setFocus();
        QTest::keyClicks(QApplication::focusWidget(), "Ann");

        // For a disabled or hidden button, or no way out at all, nothing runs and the window keeps
        // the typed text.
        QVERIFY(!closeAsWindowSystem(&window));
        QCOMPARE(journal, ran);
        QCOMPARE(platform::isLoaded<frmLeaving>(), loaded);
        QCOMPARE(window.isVisible(), shown);
        if (loaded)
            QCOMPARE(window.txtName.text(), QString("Ann"));
    }

    // A window shown modally is blocked by nothing; the window under it is.
    void windowSystemCloseOfAWindowUnderAModalOneIsRefused()
    {
        frmLeaving &window = platform::form<frmLeaving>();
        window.setWayOut(&window.cmdReturn);
        window.showModeless();
        bool refused = false;
        // The handler runs while frmDialog is shown modally, in place of the real wait. Hiding the
        // dialog is what lets showModal return.
        platform::setModalShowHandler([&](platform::Form &dialog) {
            refused = !closeAsWindowSystem(&window);
            dialog.hide();
        });
        platform::form<frmDialog>().showModal();
        // Clearing the handler restores the real modal wait for later code.
        platform::setModalShowHandler({});
        QVERIFY(refused);
        QCOMPARE(journal, QStringList{});
        QVERIFY(window.isVisible());
    }

    // Opened again while minimised, a window is shown, in front, with the keyboard.
    void windowOpenedAgainWhileMinimisedComesBack()
    {
        frmA &a = platform::form<frmA>();
        frmB &b = platform::form<frmB>();
        a.showModeless();
        b.showModeless();
        QVERIFY(QTest::qWaitForWindowActive(&b));
        // Minimising a window and then showing it again should restore it, bring it to the front
        // and give it the keyboard.
        a.showMinimized();
        QVERIFY(a.isMinimized());
        a.showModeless();
        QVERIFY(!a.isMinimized());
        QVERIFY(a.isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&a));
    }

    // The window behind a modal box takes no input: given the keyboard (a click on it), it
    // hands it to the box, which comes back from being minimised.
    void windowBehindAModalBoxBringsTheBoxBack()
    {
        frmA &a = platform::form<frmA>();
        a.showModeless();
        QVERIFY(QTest::qWaitForWindowActive(&a));
        bool boxBack = false;
        // The dialog is minimised and activation is then handed to the blocked window behind it.
        // The test expects the platform to pass that activation to the dialog and restore it, and
        // polls until both hold.
        platform::setModalShowHandler([&](platform::Form &dialog) {
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            dialog.showMinimized();
            a.activateWindow();
            boxBack = QTest::qWaitFor(
                [&] { return !dialog.isMinimized() && QApplication::activeWindow() == &dialog; });
            dialog.hide();
        });
        platform::form<frmDialog>().showModal();
        platform::setModalShowHandler({});
        QVERIFY(boxBack);
    }

    // The window manager draws a minimise button on a modal window too: minimised, the window
    // would leave every other one blocked. It comes back at once, with the keyboard.
    void modalWindowMinimisedByTheWindowManagerComesBack()
    {
        frmA &a = platform::form<frmA>();
        a.showModeless();
        QVERIFY(QTest::qWaitForWindowActive(&a));
        bool back = false;
        platform::setModalShowHandler([&](platform::Form &dialog) {
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            // What the window system tells a window it minimised.
            dialog.setWindowState(Qt::WindowMinimized);
            QWindowStateChangeEvent change(Qt::WindowNoState);
            QSpontaneKeyEvent::setSpontaneous(&change);
            QApplication::instance()->notify(&dialog, &change);
            back = QTest::qWaitFor(
                [&] { return !dialog.isMinimized() && QApplication::activeWindow() == &dialog; });
            dialog.hide();
        });
        platform::form<frmDialog>().showModal();
        platform::setModalShowHandler({});
        QVERIFY(back);
    }

    void unloadStopsTheWindowsTimers()
    {
        platform::form<frmClosing>();
        // Waits up to 2000 ms for the timer to tick at least once, so the count below starts from
        // a running timer.
        QTRY_VERIFY_WITH_TIMEOUT(frmClosing::ticks > 0, 2000);
        platform::unload<frmClosing>();
        const int ticks = frmClosing::ticks;
        QTest::qWait(200);
        // After the unload, 200 ms pass with no new tick, which shows unloading stopped Timer1.
        QCOMPARE(frmClosing::ticks, ticks);
    }

    void endingTheProgramRunsNoClosingOperationAndNothingAfter()
    {
        frmMain &main = platform::form<frmMain>();
        platform::form<frmClosing>().showModeless();
        // The trap's count of 1 shows endProgram was reached exactly once, and the thrown
        // ProgramEnded cuts the click handler short.
        EndProgramTrap trap;
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, main.mnuFileExit_Click());
        QCOMPARE(trap.count(), 1);
        QCOMPARE(journal, QStringList{"before end"});
        QCOMPARE(frmMain::unloads, 0);
        // Neither window's Form_Unload runs when the program ends, although frmClosing was shown.
        QCOMPARE(frmClosing::unloads, 0);
    }

    void modalShowReturnsAtOnceInTestsAndIsSeenAsModal()
    {
        bool modalWhileShown = false;
        ModalShowRecorder modal([&](platform::Form &shown) {
            // Checked inside the handler, while the dialog counts as shown modal, is visible and
            // is application-modal.
            modalWhileShown = shown.isShownModal() && shown.isVisible() &&
                              shown.windowModality() == Qt::ApplicationModal;
        });
        platform::form<frmDialog>().showModal();
        QCOMPARE(modal.shown().size(), 1);
        QVERIFY(modal.wasShown<frmDialog>());
        QVERIFY(!modal.wasShown<frmA>());
        QVERIFY(modalWhileShown);
    }

    void modalHandlerCanWorkTheWindowLikeAUser()
    {
        ModalShowRecorder modal(
            [](platform::Form &shown) { static_cast<frmDialog &>(shown).cmdOK.click(); });
        frmDialog &dialog = platform::form<frmDialog>();
        dialog.showModal();
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.isShownModal());
    }

    void realModalShowWaitsUntilTheWindowIsHidden()
    {
        frmDialog &dialog = platform::form<frmDialog>();
        // The 50 ms timer can only fire from inside showModal's own event loop. "still waiting"
        // landing before "returned" proves showModal did not return until OK hid the window.
        QTimer::singleShot(50, &dialog, [&dialog] {
            journal << "still waiting";
            dialog.cmdOK.click();
        });
        dialog.showModal();
        journal << "returned";
        QCOMPARE(journal, QStringList({"still waiting", "returned"}));
        QVERIFY(!dialog.isShownModal());
        // Modality is set back to NonModal once the modal show ends.
        QCOMPARE(dialog.windowModality(), Qt::NonModal);
    }

    void realModalShowEndsWhenTheWindowIsUnloaded()
    {
        frmClosing &window = platform::form<frmClosing>();
        // Unloading from a timer during a real modal show also ends it, after both closing hooks
        // have run.
        QTimer::singleShot(50, qApp, [] { platform::unload<frmClosing>(); });
        window.showModal();
        QCOMPARE(journal, QStringList({"query", "unload"}));
        QVERIFY(!platform::isLoaded<frmClosing>());
    }

    void enterAndEscPressTheDefaultAndCancelButtons_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("inNotes");
        QTest::addColumn<QStringList>("pressed");
        QTest::newRow("Enter in a box") << int(Qt::Key_Return) << false << QStringList{"OK"};
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << false << QStringList{"OK"};
        QTest::newRow("Enter in a multi-line box")
            << int(Qt::Key_Return) << true << QStringList{"OK"};
        QTest::newRow("Esc") << int(Qt::Key_Escape) << false << QStringList{"Cancel"};
    }
    void enterAndEscPressTheDefaultAndCancelButtons()
    {
        QFETCH(int, key);
        QFETCH(bool, inNotes);
        QFETCH(QStringList, pressed);
        frmKeys &window = platform::form<frmKeys>();
        window.showModeless();
        QWidget *target = inNotes ? window.txtNotes.widget() : window.txtName.widget();
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(journal, pressed);
        // txtNotes stays empty in every row, so a multi-line box with a default button set takes
        // no line break from Enter.
        QCOMPARE(window.txtNotes.text(), QString());
    }

    void escPressesTheButtonCaptionedCancel_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("pressed");
        QTest::newRow("no cancel button named") << "" << QStringList{"Cancel"};
        QTest::newRow("another cancel button named") << "Close named" << QStringList{"Close"};
        QTest::newRow("Cancel disabled") << "Cancel disabled" << QStringList{};
        QTest::newRow("Cancel hidden") << "Cancel hidden" << QStringList{};
    }
    void escPressesTheButtonCaptionedCancel()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, pressed);
        frmAskName &window = platform::form<frmAskName>();
        window.showModeless();
        if (change == "Close named")
            window.setCancelButton(&window.cmdClose);
        window.cmdCancel.setEnabled(change != "Cancel disabled");
        window.cmdCancel.setVisible(change != "Cancel hidden");
        QTest::keyClicks(window.txtName.widget(), "Ann");
        QTest::keyClick(window.txtName.widget(), Qt::Key_Escape);
        QCOMPARE(journal, pressed);
        // The text typed before Esc stays in the box in every row; Esc only presses a button.
        QCOMPARE(window.txtName.text(), QString("Ann"));
    }

    void enterInAMultiLineBoxWithoutDefaultButtonBreaksTheLine()
    {
        frmKeys &window = platform::form<frmKeys>();
        window.showModeless();
        window.setDefaultButton(nullptr);
        QTest::keyClicks(window.txtNotes.widget(), "a");
        // With no default button, Return in the multi-line box inserts a line break, which text()
        // reports as \r\n between "a" and "b".
        QTest::keyClick(window.txtNotes.widget(), Qt::Key_Return);
        QTest::keyClicks(window.txtNotes.widget(), "b");
        QCOMPARE(window.txtNotes.text(), QString("a\r\nb"));
        QVERIFY(journal.isEmpty());
    }

    void disabledOrHiddenDefaultButtonIgnoresEnter()
    {
        frmKeys &window = platform::form<frmKeys>();
        window.showModeless();
        window.cmdOK.setEnabled(false);
        QTest::keyClick(window.txtName.widget(), Qt::Key_Return);
        window.cmdOK.setEnabled(true);
        window.cmdOK.setVisible(false);
        QTest::keyClick(window.txtName.widget(), Qt::Key_Return);
        window.cmdCancel.setEnabled(false);
        // A disabled or hidden default button takes no Enter, and a disabled cancel button takes
        // no Esc. Nothing reaches journal.
        QTest::keyClick(window.txtName.widget(), Qt::Key_Escape);
        QVERIFY(journal.isEmpty());
    }

    void codeChangesTheDefaultButton()
    {
        frmKeys &window = platform::form<frmKeys>();
        window.showModeless();
        window.setDefaultButton(&window.cmdOther);
        QTest::keyClick(window.txtName.widget(), Qt::Key_Return);
        QCOMPARE(journal, QStringList{"Other"});
        // setDefaultButton replaces the button Enter presses, and defaultButton() reports the new
        // one.
        QCOMPARE(window.defaultButton(), &window.cmdOther);
    }

    // The focus a window opens with: never on a control Space or Enter would press.
    void windowOpensWithTheFocusWhereAPersonTypes_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("focused");
        QTest::newRow("first entry box past the traps") << ""
                                                        << "txtName";
        QTest::newRow("no entry box: the list") << "name disabled"
                                                << "lstItems";
        QTest::newRow("nothing to type into: no control") << "name disabled, list hidden"
                                                          << "";
        QTest::newRow("where it was when last shown") << "list focused, shown again"
                                                      << "lstItems";
        QTest::newRow("last on a button: moved") << "button focused, shown again"
                                                 << "txtName";
        QTest::newRow("given by code before showing") << "list focused by code"
                                                      << "lstItems";
    }
    void windowOpensWithTheFocusWhereAPersonTypes()
    {
        QFETCH(QString, before);
        QFETCH(QString, focused);
        frmOpening &window = platform::form<frmOpening>();
        // The row text sets things up: "name disabled" removes txtName as a target and "list
        // hidden" removes lstItems. "shown again" rows first show the window, put focus on the
        // list or on the New button, then hide it.
        window.txtName.setEnabled(!before.startsWith("name disabled"));
        window.lstItems.setVisible(!before.endsWith("list hidden"));
        if (before.endsWith("shown again")) {
            window.showModeless();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            (before.startsWith("list") ? window.lstItems.widget() : window.cmdNew.widget())
                ->setFocus();
            window.hide();
            // Waits until the hidden window has lost activation, so the next show is a real return
            // to the window.
            QTRY_VERIFY(!window.isActiveWindow());
        } else if (before == "list focused by code") {
            window.lstItems.widget()->setFocus();
        }
        window.showModeless();
        // The offscreen platform does not activate a window shown again by itself.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Maps each control to its name so the comparison reports which one holds the focus. It
        // stays empty when the focus is on none of them.
        const std::pair<QString, platform::Control *> controls[] = {
            {"cmdNew", &window.cmdNew},   {"chkDuplicate", &window.chkDuplicate},
            {"optMake", &window.optMake}, {"txtLocked", &window.txtLocked},
            {"txtName", &window.txtName}, {"lstItems", &window.lstItems}};
        QString has;
        for (const auto &[name, control] : controls)
            if (control->widget() == QApplication::focusWidget())
                has = name;
        QCOMPARE(has, focused);
    }

    void sizesArePlacedInTwips()
    {
        // 1500 twips is 100 pixels, 15 twips per pixel, rounded to the nearest pixel: 8/15 ≈ 0.53
        // gives 1 and 7/15 ≈ 0.47 gives 0.
        QCOMPARE(platform::twips(1500), 100);
        QCOMPARE(platform::twips(8), 1);
        QCOMPARE(platform::twips(7), 0);
        frmKeys &window = platform::form<frmKeys>();
        QCOMPARE(window.size(), QSize(400, 200));
        QCOMPARE(window.minimumSize(), window.maximumSize()); // fixed size
        // The rectangle {4200, 120, 1200, 375} divided by 15 gives x 280, y 8, width 80, height
        // 25.
        QCOMPARE(window.cmdOK.widget()->geometry(), QRect(280, 8, 80, 25));
        window.cmdOK.setWidth(window.cmdOK.width() + 2400);
        // Widening by 2400 from 1200 gives 3600 twips, which width() returns unchanged.
        QCOMPARE(window.cmdOK.width(), 3600); // read back exactly
        window.moveTo(1500, 0);
        // moveTo also takes twips: 1500 becomes 100 pixels.
        QCOMPARE(window.pos(), QPoint(100, 0));
    }

    void windowOptionsSetTheWindowFlags()
    {
        frmKeys &window = platform::form<frmKeys>();
        // NoControlBox drops the close and minimise buttons but keeps the title bar. NotInTaskbar
        // turns the window into a Qt::Tool window.
        window.setWindowOptions(platform::Form::NoControlBox | platform::Form::NotInTaskbar);
        QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(window.windowFlags() & Qt::WindowTitleHint);
        QCOMPARE(window.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        window.setWindowOptions(platform::Form::Borderless);
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        // Each setWindowOptions call replaces the earlier options: after only NoMaximizeButton,
        // the close button is back and only maximise is gone.
        window.setWindowOptions(platform::Form::NoMaximizeButton);
        QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    }
};

QTEST_MAIN(FormsTest)
#include "tst_forms.moc"
