/*
 * Exercises the platform layer's controls and forms in a running application. frmControls holds
 * one of each control the tests need, and frmKeys a short tab order with a date box. Each test
 * drives them by code and by simulated keys and mouse, then reads back text, selection, focus and
 * colours, and checks which reactions ran. Reactions are callables such as onChange, onClick and
 * onGotFocus that the control calls itself; the tests log each call to check when and how often it
 * runs. Keys go through press, which hands each key to whatever widget has the focus when it
 * comes, so a Tab moves the later keys on as a keyboard would.
 */
#include "platform/clock.h"
#include "platform/fonts.h"
#include "platform/forms.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <variant>

namespace {

// A window with one of each control the tests need.
class frmControls : public platform::Form
{
public:
    // The client area is sized to hold every control below. Their rectangles are {left, top,
    // width, height} on their parent.
    frmControls() { setClientSize(9000, 6000); }

    // Members are built in declaration order, so each container (Frame1, Frame5, SSTab1) is
    // declared before the controls that take its address as their parent.
    platform::Frame Frame1{this, {120, 120, 4000, 2000}, "Frame"};
    platform::TextBox txtInFrame{&Frame1, {120, 360, 2000, 285}};
    platform::TextBox txtName{this, {4500, 120, 2000, 285}};
    // Multi-line with a vertical scroll bar; the CR LF and selection tests use it.
    platform::TextBox txtLabor{
        this, {4500, 480, 3000, 1200}, platform::TextBox::MultiLine, platform::TextBox::Vertical};
    platform::Label lblTotal{this, {4500, 1800, 2000, 255}, "0.00"};
    platform::CheckBox chkDuplicate{this, {120, 2300, 2000, 255}, "Duplicate"};
    platform::Frame Frame5{this, {120, 2700, 3000, 1200}, "Search By"};
    platform::OptionButton optMake{&Frame5, {120, 240, 1500, 255}, "Make"};
    platform::OptionButton optModel{&Frame5, {120, 480, 1500, 255}, "Model"};
    // Two pages, Items and Misc; page(n) is the parent for a control on page n, and page 0 is
    // shown first.
    platform::TabControl SSTab1{this, {4500, 2300, 4000, 2000}, {"Items", "Misc"}};
    platform::TextBox txtOnItems{SSTab1.page(0), {120, 420, 1500, 285}};
    platform::TextBox txtOnMisc{SSTab1.page(1), {120, 420, 1500, 285}};
    // The true makes this list keep its entries sorted.
    platform::ListBox lstSorted{this, {120, 4000, 3000, 1500}, true};
    // Not sorted; each click toggles the row it lands on, so several rows can be selected.
    platform::ListBox lstMulti{
        this, {3300, 4000, 3000, 1500}, false, platform::ListBox::MultiSimple};
    // Default style, with a line edit the user can type into.
    platform::ComboBox cboInterval{this, {6500, 4400, 1500, 315}};
    // Takes only texts found among its own entries.
    platform::ComboBox cboUnit{this, {6500, 4800, 1500, 315}, platform::ComboBox::DropDownList};
};

// Boxes with a date box among them, a box in a frame, and two buttons after them in the tab
// order, as a dialog has them.
class frmKeys : public platform::Form
{
public:
    // Tab goes from txtBefore to the date box and on to txtAfter, in the order the fields are
    // declared.
    frmKeys() { setClientSize(6000, 3000); }

    platform::TextBox txtBefore{this, {120, 120, 2000, 285}};
    platform::DatePicker DTPicker1{this, {120, 480, 1500, 315}};
    platform::TextBox txtAfter{this, {120, 840, 2000, 285}};
    platform::Frame Frame1{this, {120, 1200, 3000, 1000}};
    platform::TextBox txtInFrame{&Frame1, {120, 240, 2000, 285}};
    platform::CommandButton cmdSave{this, {3300, 120, 1000, 375}, "Save"};
    platform::CommandButton cmdPost{this, {3300, 600, 1000, 375}, "Post"};

    // The controls by name.
    std::vector<std::pair<QString, platform::Control *>> named()
    {
        return {{"txtBefore", &txtBefore}, {"DTPicker1", &DTPicker1},   {"txtAfter", &txtAfter},
                {"Frame1", &Frame1},       {"txtInFrame", &txtInFrame}, {"cmdSave", &cmdSave},
                {"cmdPost", &cmdPost}};
    }
    platform::Control *control(const QString &name)
    {
        // Looks the name up in named; a name not listed gives nullptr.
        for (const auto &[n, c] : named())
            if (n == name)
                return c;
        return nullptr;
    }
    // The control that holds the keyboard's focus ("" for none).
    QString focused()
    {
        // Frame1 is never reported; the first focused control in named order is returned.
        for (const auto &[n, c] : named())
            if (c != &Frame1 && c->hasFocus())
                return n;
        return QString();
    }
};

// Keys and texts in the order typed: {Qt::Key_Up, "57", Qt::Key_Tab}.
QTestEventList keyList(std::initializer_list<std::variant<Qt::Key, const char *>> list)
{
    // A Qt::Key becomes one key click; a string is typed character by character, read as Latin-1.
    QTestEventList events;
    for (const auto &key : list) {
        if (const auto *k = std::get_if<Qt::Key>(&key))
            events.addKeyClick(*k);
        else
            events.addKeyClicks(QString::fromLatin1(std::get<const char *>(key)));
    }
    return events;
}

// Where a click lands on a part of a date box's text (0 month, 1 day, 2 year).
QPoint pointOnDatePart(QLineEdit *edit, int part)
{
    // For part 1 of 3/14/2026, the start is one past the first slash, 2. The scan then takes the
    // first x on the middle row whose caret position is start + 1, just after the part's first
    // character, so the click falls inside the part. (-1, -1) means no such x was found, which
    // callers check.
    const QString text = edit->text();
    int start = 0;
    for (int i = 0; i < part; ++i)
        start = text.indexOf(QLatin1Char('/'), start) + 1;
    const int y = edit->height() / 2;
    for (int x = 0; x < edit->width(); ++x)
        if (edit->cursorPositionAt(QPoint(x, y)) == start + 1)
            return QPoint(x, y);
    return QPoint(-1, -1);
}

// Each key goes where the focus is when it is pressed, as a keyboard's do.
void press(const QTestEventList &keys)
{
    // The focus widget is read again for each key, unlike QTestEventList::simulate on one widget,
    // which would send every key to the same place.
    for (QTestEvent *key : keys)
        key->simulate(QApplication::focusWidget());
}

QStringList texts(const platform::ListBox &list)
{
    // Every entry's text, in list order.
    QStringList all;
    for (int i = 0; i < list.listCount(); ++i)
        all << list.list(i);
    return all;
}

QPoint rowCentre(QListWidget *list, int row)
{
    // The rectangle is in viewport coordinates, so clicks on a row go to the list's viewport.
    return list->visualItemRect(list->item(row)).center();
}

} // namespace

// Every test gets a fresh frmControls; frmKeys is built inside the tests that need its tab order.
class ControlsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<frmControls> window;
    // Reactions append here, so the order and count of their calls can be compared; emptied in
    // init.
    QStringList events;

private slots:
    void init()
    {
        // A new window for each test, so no reaction or value set by one test reaches the next.
        window = std::make_unique<frmControls>();
        events.clear();
    }
    void cleanup()
    {
        window.reset();
        // An empty clock is handed over after every test, so the set days of the date tests are
        // not left in place.
        platform::setClock({});
    }

    void changeReactionRunsInsideTheAssignmentOncePerChange()
    {
        QString seenInside;
        // Runs inside setText, before it returns: it sees the new text and logs "change" before
        // the caller logs "after".
        window->txtName.onChange = [&] {
            events << "change";
            seenInside = window->txtName.text();
        };
        window->txtName.setText("4001");
        events << "after";
        QCOMPARE(events, QStringList({"change", "after"}));
        QCOMPARE(seenInside, QString("4001"));

        window->txtName.setText("4001"); // the same text is no change
        QCOMPARE(events.count("change"), 1);
        // Emptying the box is a change like any other.
        window->txtName.setText("");
        QCOMPARE(events.count("change"), 2);
    }

    void changeReactionRunsForEveryKeystroke()
    {
        QStringList seen;
        window->txtName.onChange = [&] { seen << window->txtName.text(); };
        // Each typed character and the Backspace are one change each: "a", "ab", then "a" again.
        QTest::keyClicks(window->txtName.widget(), "ab");
        QTest::keyClick(window->txtName.widget(), Qt::Key_Backspace);
        QCOMPARE(seen, QStringList({"a", "ab", "a"}));
    }

    void reactionThatRewritesItsOwnBoxSeesTheCleanedText()
    {
        // As a search box that removes apostrophes from what was typed.
        QStringList seen;
        // The setText inside the reaction runs the reaction again with "OBrien". That inner call
        // sets "OBrien" once more, which is no change, so it stops after two calls.
        window->txtName.onChange = [&] {
            seen << window->txtName.text();
            window->txtName.setText(window->txtName.text().remove('\''));
        };
        window->txtName.setText("O'Brien");
        QCOMPARE(seen, QStringList({"O'Brien", "OBrien"}));
        QCOMPARE(window->txtName.text(), QString("OBrien"));
    }

    // A reaction that writes its own box back while the user types: apostrophes removed, and
    // "0" put into a box left empty, as the program's search and number boxes do.
    void textWrittenBackWhileTypingKeepsTheCaret_data()
    {
        // start is set by code before any key. selStart and selLength are where the caret and
        // selection end up, with a line end counting as two characters.
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");

        QTestEventList typed;
        typed.addKeyClicks("O'Brien");
        // Each apostrophe is removed as it is typed; the caret stays after the six letters.
        QTest::newRow("apostrophe at the end") << false << "" << typed << "OBrien" << 6 << 0;

        QTestEventList inside;
        inside.addKeyClick(Qt::Key_Home);
        inside.addKeyClick(Qt::Key_Right);
        inside.addKeyClicks("'x");
        // Home then Right puts the caret after O. The apostrophe is removed where it was typed
        // without moving the caret, so x goes in at 1 and the caret ends at 2.
        QTest::newRow("apostrophe inside") << false << "OBrien" << inside << "OxBrien" << 2 << 0;

        QTestEventList twice;
        twice.addKeyClicks("a''b");
        // Two apostrophes in a row are each removed, leaving the caret after ab.
        QTest::newRow("apostrophes in a row") << false << "" << twice << "ab" << 2 << 0;

        QTestEventList emptied;
        emptied.addKeyClick(Qt::Key_End);
        for (int i = 0; i < 4; ++i)
            emptied.addKeyClick(Qt::Key_Backspace);
        // The fourth Backspace empties the box. The reaction writes 0, which is left selected so
        // that typing replaces it.
        QTest::newRow("emptied: the 0 is selected") << false << "1001" << emptied << "0" << 0 << 1;
        QTestEventList retyped = emptied;
        retyped.addKeyClicks("1500");
        // Typing after the selected 0 replaces it: 1500, caret at 4.
        QTest::newRow("emptied, then typed") << false << "1001" << retyped << "1500" << 4 << 0;
        QTestEventList deleted;
        deleted.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        deleted.addKeyClick(Qt::Key_Delete);
        deleted.addKeyClicks("7");
        // Select all and Delete empty the box too, and the 0 put in is replaced by 7.
        QTest::newRow("selected and deleted") << false << "1001" << deleted << "7" << 1 << 0;

        QTestEventList lines;
        lines.addKeyClicks("ab");
        lines.addKeyClick(Qt::Key_Return);
        lines.addKeyClicks("c'd");
        // Return becomes CR LF, so the caret counts a, b, CR, LF, c, d and ends at 6.
        QTest::newRow("multi-line, after a line end")
            << true << "" << lines << "ab\r\ncd" << 6 << 0;

        // Text put in by code, not typed, keeps the caret before the text.
        QTest::newRow("set by code")
            << false << "O'Brien" << QTestEventList() << "OBrien" << 0 << 0;
    }
    void textWrittenBackWhileTypingKeepsTheCaret()
    {
        QFETCH(bool, multiLine);
        QFETCH(QString, start);
        QFETCH(QTestEventList, keys);
        // Either the single-line name box or the multi-line labor box, by row.
        platform::TextBox &box = multiLine ? window->txtLabor : window->txtName;
        box.onChange = [&box] {
            QString cleaned = box.text().remove('\'');
            if (cleaned.isEmpty())
                cleaned = "0";
            box.setText(cleaned);
        };
        // Set after the reaction is attached, so the "set by code" row is cleaned here, before any
        // key.
        box.setText(start);
        window->showModeless();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        box.setFocus();
        // Every key goes to the box, which has the focus for the whole row.
        keys.simulate(QApplication::focusWidget());
        QTEST(box.text(), "text");
        QTEST(box.selStart(), "selStart");
        QTEST(box.selLength(), "selLength");
    }

    void labelCaptionChangeRunsItsReaction()
    {
        int changes = 0;
        // Two equal captions make one change.
        window->lblTotal.onChange = [&] { ++changes; };
        window->lblTotal.setCaption("12.50");
        window->lblTotal.setCaption("12.50");
        QCOMPARE(changes, 1);
        QCOMPARE(window->lblTotal.caption(), QString("12.50"));
    }

    void labelShowsDoubledAmpersandOnce()
    {
        // With mnemonics on, && shows as one &, while caption gives back exactly what was set.
        window->lblTotal.setCaption("Sales && Sales Tax");
        QCOMPARE(static_cast<QLabel *>(window->lblTotal.widget())->text(),
                 QString("Sales & Sales Tax"));
        QCOMPARE(window->lblTotal.caption(), QString("Sales && Sales Tax"));
        // With mnemonics off, a lone & shows as it stands.
        window->lblTotal.setUseMnemonic(false);
        window->lblTotal.setCaption("Smith & Sons");
        QCOMPARE(static_cast<QLabel *>(window->lblTotal.widget())->text(), QString("Smith & Sons"));
    }

    void multiLineTextComesBackExactly_data()
    {
        // Line ends, empty lines, a lone LF that must not become CR LF, and a non-breaking space,
        // which a plain text edit's own plain-text reading turns into an ordinary space.
        QTest::addColumn<QString>("text");
        QTest::newRow("CR LF") << "first\r\nsecond\r\n";
        QTest::newRow("empty lines") << "a\r\n\r\n\r\nb";
        QTest::newRow("no line end") << "one line";
        QTest::newRow("lone LF kept") << "a\nb";
        QTest::newRow("non-breaking space") << QString("a") + QChar(0xA0) + "b";
    }
    void multiLineTextComesBackExactly()
    {
        QFETCH(QString, text);
        int changes = 0;
        window->txtLabor.onChange = [&] { ++changes; };
        window->txtLabor.setText(text);
        QCOMPARE(window->txtLabor.text(), text);
        // Exactly one change per load.
        QCOMPARE(changes, 1);
        // A guard comparing with a copy kept elsewhere sees no change after a load.
        platform::TextBox holder{window.get(), {0, 0, 100, 100}, platform::TextBox::MultiLine};
        // Copying the text into another multi-line box and reading it back gives an equal string,
        // so comparing with a kept copy finds nothing changed.
        holder.setText(window->txtLabor.text());
        QCOMPARE(holder.text(), window->txtLabor.text());
    }

    void userLineBreakBecomesCrLf()
    {
        window->txtLabor.setText("Oil change\r\nFilters");
        auto *edit = static_cast<QPlainTextEdit *>(window->txtLabor.widget());
        QTextCursor cursor = edit->textCursor();
        // Caret to the end, then Enter as a user types it.
        cursor.movePosition(QTextCursor::End);
        edit->setTextCursor(cursor);
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, "Belts");
        // The new line end reads back as CR LF, like the loaded one.
        QCOMPARE(window->txtLabor.text(), QString("Oil change\r\nFilters\r\nBelts"));
    }

    void selectionCountsCrLfAsTwoCharacters()
    {
        window->txtLabor.setText("ab\r\ncd");
        window->txtLabor.setSelStart(4); // before "c"
        window->txtLabor.setSelLength(2);
        QCOMPARE(window->txtLabor.selText(), QString("cd"));
        QCOMPARE(window->txtLabor.selStart(), 4);

        // Positions 2 and 3 are the CR and the LF.
        window->txtLabor.setSelStart(2);
        window->txtLabor.setSelLength(2);
        QCOMPARE(window->txtLabor.selText(), QString("\r\n"));

        window->txtLabor.selectAll();
        // Six characters: a, b, CR, LF, c, d.
        QCOMPARE(window->txtLabor.selLength(), 6);
        QCOMPARE(window->txtLabor.selText(), window->txtLabor.text());
    }

    void selectedTextIsReplacedByInsertedText()
    {
        int changes = 0;
        window->txtLabor.onChange = [&] { ++changes; };
        window->txtLabor.setText("Work: X done");
        // Position 6 is the X after "Work:" and a space.
        window->txtLabor.setSelStart(6);
        window->txtLabor.setSelLength(1);
        window->txtLabor.setSelText("brakes\r\npads\r\n ");
        QCOMPARE(window->txtLabor.text(), QString("Work: brakes\r\npads\r\n  done"));
        // The inserted text has 15 characters (brakes 6, CR LF 2, pads 4, CR LF 2, space 1), so
        // the caret ends at 6 + 15 = 21 with nothing selected.
        QCOMPARE(window->txtLabor.selStart(), 6 + 15);
        QCOMPARE(window->txtLabor.selLength(), 0);
        // One change for the load and one for the insertion.
        QCOMPARE(changes, 2);
    }

    // A box that selects its whole text as it gets the focus keeps it selected through the
    // click that gave the focus, so what is typed next replaces it; a box that selects nothing,
    // and a click in a box that has the focus already, put the caret where the click lands.
    void clickThatGivesTheFocusKeepsTheSelectionOnEntry_data()
    {
        QTest::addColumn<bool>("selectsOnEntry");
        QTest::addColumn<bool>("focusedBefore");
        QTest::addColumn<QString>("typed");
        // All of "12" stays selected through the click, so the 4 replaces it.
        QTest::newRow("selects on entry") << true << false << "4";
        // The caret lands at the end, so the 4 is appended: 124.
        QTest::newRow("selects nothing") << false << false << "124";
        // Already focused, so the click places the caret at the end: 124.
        QTest::newRow("focused already") << true << true << "124";
    }
    void clickThatGivesTheFocusKeepsTheSelectionOnEntry()
    {
        QFETCH(bool, selectsOnEntry);
        QFETCH(bool, focusedBefore);
        QFETCH(QString, typed);
        platform::TextBox &box = window->txtName;
        // The reaction selects the whole text each time the box gets the focus.
        if (selectsOnEntry)
            box.onGotFocus = [&box] {
                box.setSelStart(0);
                box.setSelLength(int(box.text().size()));
            };
        box.setText("12");
        window->showModeless();
        // The window is made active before the wait, so focus and clicks reach it.
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        if (focusedBefore) {
            // Focused before the click, with the focus reaction's selection removed, so only where
            // the click lands counts.
            box.setFocus();
            static_cast<QLineEdit *>(box.widget())->deselect();
        } else {
            // Otherwise the focus starts in another box, and the click itself gives the focus.
            window->txtInFrame.setFocus();
        }
        // After the last character, as a click to the right of the text lands.
        const QPoint end(box.widget()->width() - 4, box.widget()->height() / 2);
        QTest::mouseClick(box.widget(), Qt::LeftButton, {}, end);
        QVERIFY(box.widget()->hasFocus());
        QTest::keyClicks(box.widget(), "4");
        QCOMPARE(box.text(), typed);
    }

    void maxLengthStopsTheUserNotTheCode()
    {
        window->txtName.setMaxLength(4);
        // Only four characters fit; the 5 and 6 typed are dropped.
        QTest::keyClicks(window->txtName.widget(), "123456");
        QCOMPARE(window->txtName.text(), QString("1234"));
        // A longer stored value loads whole, so saving it back loses nothing.
        window->txtName.setText("PO-2024-000017");
        QCOMPARE(window->txtName.text(), QString("PO-2024-000017"));
        QCOMPARE(window->txtName.selStart(), 0); // the caret starts before a text set by code
        QTest::keyClick(window->txtName.widget(), Qt::Key_End);
        // Backspace at the end of an over-long text removes one character, not down to four.
        QTest::keyClick(window->txtName.widget(), Qt::Key_Backspace);
        QCOMPARE(window->txtName.text(), QString("PO-2024-00001"));
    }

    void lockedBoxRefusesTheUserButNotTheCode()
    {
        window->txtLabor.setLocked(true);
        QVERIFY(window->txtLabor.locked());
        // Typing into a locked box changes nothing, yet setText below still loads.
        QTest::keyClicks(window->txtLabor.widget(), "typed");
        QCOMPARE(window->txtLabor.text(), QString());
        window->txtLabor.setText("loaded");
        QCOMPARE(window->txtLabor.text(), QString("loaded"));
    }

    void focusOnAControlThatCannotTakeItIsIgnored_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("hidden") << "hidden";
        QTest::newRow("disabled") << "disabled";
        QTest::newRow("in disabled frame") << "frame disabled";
        QTest::newRow("in hidden frame") << "frame hidden";
        QTest::newRow("on another tab") << "other tab";
        QTest::newRow("window not shown") << "window hidden";
    }
    void focusOnAControlThatCannotTakeItIsIgnored()
    {
        QFETCH(QString, how);
        window->showModeless();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->txtName.setFocus();
        QVERIFY(window->txtName.hasFocus());

        // txtInFrame is the target unless the row moves it to txtOnMisc, on the Misc page while
        // page 0 is shown.
        platform::TextBox *target = &window->txtInFrame;
        if (how == "hidden")
            target->setVisible(false);
        else if (how == "disabled")
            target->setEnabled(false);
        else if (how == "frame disabled")
            window->Frame1.setEnabled(false);
        else if (how == "frame hidden")
            window->Frame1.setVisible(false);
        else if (how == "other tab")
            target = &window->txtOnMisc;
        else if (how == "window hidden")
            window->hide();
        // canTakeFocus says beforehand what setFocus will do.
        QVERIFY(!target->canTakeFocus());
        target->setFocus(); // no error, no effect
        QVERIFY(!target->hasFocus());
    }

    void focusGoesToAControlThatCanTakeIt()
    {
        int gotFocus = 0;
        window->txtOnMisc.onGotFocus = [&] { ++gotFocus; };
        window->showModeless();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The Misc page is shown first; only then can its box take the focus, and onGotFocus runs
        // once.
        window->SSTab1.setTab(1);
        window->txtOnMisc.setFocus();
        QVERIFY(window->txtOnMisc.hasFocus());
        QCOMPARE(gotFocus, 1);
    }

    void frameCarriesItsContentsButTheyKeepTheirOwnSetting()
    {
        window->showModeless();
        // The frame disables its box's widget but not the box's own setting, which takes effect
        // again when the frame is enabled; hiding works the same way.
        window->Frame1.setEnabled(false);
        QVERIFY(!window->txtInFrame.widget()->isEnabled());
        QVERIFY(window->txtInFrame.enabled()); // its own setting is unchanged
        window->Frame1.setEnabled(true);
        QVERIFY(window->txtInFrame.widget()->isEnabled());

        window->Frame1.setVisible(false);
        QVERIFY(!window->txtInFrame.widget()->isVisible());
        QVERIFY(window->txtInFrame.visible());
        window->Frame1.setVisible(true);
        QVERIFY(window->txtInFrame.widget()->isVisible());
    }

    void checkBoxClickRunsForCodeAndUser()
    {
        // Logs the value each click reaction sees.
        window->chkDuplicate.onClick = [&] {
            events << QString::number(window->chkDuplicate.value());
        };
        // By code, 1 and then 0 each run the click and the repeated 1 does not. The user's click,
        // near the left edge on the check mark, runs it again for 1.
        window->chkDuplicate.setValue(1);
        window->chkDuplicate.setValue(1); // unchanged: no click
        window->chkDuplicate.setValue(0);
        window->showModeless();
        QTest::mouseClick(window->chkDuplicate.widget(), Qt::LeftButton, {},
                          QPoint(5, window->chkDuplicate.widget()->height() / 2));
        QCOMPARE(events, QStringList({"1", "0", "1"}));
    }

    void optionButtonClickRunsWhenItBecomesSelected()
    {
        window->optMake.onClick = [&] { events << "Make"; };
        window->optModel.onClick = [&] { events << "Model"; };
        // Selecting one option deselects the other in the same frame; only a newly selected option
        // runs its click.
        window->optMake.setValue(true);
        window->optMake.setValue(true); // already selected: no click
        window->optModel.setValue(true);
        QVERIFY(!window->optMake.value());
        QCOMPARE(events, QStringList({"Make", "Model"}));

        window->showModeless();
        QTest::mouseClick(window->optMake.widget(), Qt::LeftButton, {},
                          QPoint(5, window->optMake.widget()->height() / 2));
        QCOMPARE(events, QStringList({"Make", "Model", "Make"}));
        QVERIFY(!window->optModel.value());
    }

    void selectingATabByCodeRunsItsClick()
    {
        QList<int> previous;
        // The reaction gets the tab being left, so moving by code from 0 to 1 logs 0.
        window->SSTab1.onClick = [&](int tab) { previous << tab; };
        window->SSTab1.setTab(1);
        window->SSTab1.setTab(1); // already there
        QCOMPARE(previous, QList<int>{0});
        QCOMPARE(window->SSTab1.tab(), 1);

        window->showModeless();
        QVERIFY(window->txtOnMisc.widget()->isVisible());
        QVERIFY(!window->txtOnItems.widget()->isVisible());
        auto *bar = window->SSTab1.widget()->findChild<QTabBar *>();
        // Clicking tab 0 in the tab bar logs 1, the tab left, and shows the Items page.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        QCOMPARE(previous, QList<int>({0, 1}));
        QCOMPARE(window->SSTab1.tab(), 0);
        QVERIFY(window->txtOnItems.widget()->isVisible());
    }

    void controlsOnATabArePlacedFromTheTabControlsCorner()
    {
        // The box's {120, 420} lands at (8, 28) measured from the tab control's own corner, not
        // from the page under the tab headers.
        QCOMPARE(window->txtOnItems.widget()->mapTo(window->SSTab1.widget(), QPoint(0, 0)),
                 QPoint(8, 28));
    }

    void sortedListIgnoresLetterCaseAndKeepsItemData()
    {
        // Larger than 32 bits, so the check shows item data is kept whole.
        const qint64 big = Q_INT64_C(5000000000);
        window->lstSorted.addItem("delta", 4);
        window->lstSorted.addItem("Bravo", 2);
        window->lstSorted.addItem("alpha", big);
        // addItem returns where the entry went: Charlie sorts after alpha and Bravo, ignoring
        // case, to 2, and newIndex gives the same.
        const int at = window->lstSorted.addItem("Charlie", 3);
        QCOMPARE(texts(window->lstSorted), QStringList({"alpha", "Bravo", "Charlie", "delta"}));
        QCOMPARE(at, 2);
        QCOMPARE(window->lstSorted.newIndex(), 2);
        QCOMPARE(window->lstSorted.itemData(0), big);
        QCOMPARE(window->lstSorted.itemData(at), qint64(3));
        QCOMPARE(window->lstSorted.listIndex(), -1); // adding chooses nothing
    }

    void sameTextsStayApartByItemData()
    {
        // Equal texts both stay, in the order added, each with its own data.
        window->lstSorted.addItem("Ford  F150  123", 7);
        window->lstSorted.addItem("Ford  F150  123", 9);
        QCOMPARE(window->lstSorted.listCount(), 2);
        QCOMPARE(window->lstSorted.itemData(0), qint64(7));
        QCOMPARE(window->lstSorted.itemData(1), qint64(9));
    }

    void listClickRunsForCodeAndUserOnceEach()
    {
        for (const char *text : {"one", "two", "three"})
            window->lstSorted.addItem(text);
        window->lstSorted.onClick = [&] { events << window->lstSorted.text(); };
        window->lstSorted.onDblClick = [&] { events << "double " + window->lstSorted.text(); };
        // Sorted, the entries are one, three, two, so index 1 is three; setting the same index
        // again runs nothing.
        window->lstSorted.setListIndex(1);
        window->lstSorted.setListIndex(1); // unchanged
        QCOMPARE(events, QStringList{"three"});

        window->showModeless();
        auto *list = static_cast<QListWidget *>(window->lstSorted.widget());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 0));
        // A double click on row 2 runs the click once and the double-click reaction once.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 2));
        QCOMPARE(events, QStringList({"three", "one", "two", "double two"}));
        QCOMPARE(window->lstSorted.listIndex(), 2);

        // -1 chooses nothing, and the text is then empty.
        window->lstSorted.setListIndex(-1);
        QCOMPARE(window->lstSorted.text(), QString());
        window->lstSorted.clear();
        QCOMPARE(window->lstSorted.listCount(), 0);
    }

    void focusOnAListChoosesNoEntry()
    {
        window->lstSorted.addItem("one");
        window->lstSorted.onClick = [&] { events << "click"; };
        window->showModeless();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Giving a list the focus neither chooses an entry nor runs its click.
        window->lstSorted.setFocus();
        QCOMPARE(window->lstSorted.listIndex(), -1);
        QVERIFY(events.isEmpty());
    }

    void multiSelectionChangesRunTheClick()
    {
        for (const char *text : {"r0", "r1", "r2"})
            window->lstMulti.addItem(text);
        // Each change of selection logs how many rows are selected.
        window->lstMulti.onClick = [&] { events << QString::number(window->lstMulti.selCount()); };
        window->lstMulti.setSelected(0, true);
        window->lstMulti.setSelected(2, true);
        window->lstMulti.setSelected(2, true); // unchanged
        QCOMPARE(events, QStringList({"1", "2"}));

        window->showModeless();
        auto *list = static_cast<QListWidget *>(window->lstMulti.widget());
        // A click on the selected row 2 deselects it but makes it current; row 0 stays selected.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 2)); // toggles off
        QCOMPARE(events, QStringList({"1", "2", "1"}));
        QVERIFY(!window->lstMulti.selected(2));
        QCOMPARE(window->lstMulti.listIndex(), 2); // the clicked row is current
        QVERIFY(window->lstMulti.selected(0));
    }

    void tabsInAListEntryLineUpAtTabStops()
    {
        window->lstSorted.addItem("a\tW");
        window->lstSorted.addItem("abcd\tW");
        window->showModeless();
        auto *list = static_cast<QListWidget *>(window->lstSorted.widget());
        // The viewport is grabbed and each row scanned for its rightmost dark pixel (gray below
        // 128), which is the right edge of its W.
        const QImage image = list->viewport()->grab().toImage();
        auto rightmostInk = [&](int row) {
            const QRect rect = list->visualItemRect(list->item(row));
            int rightmost = -1;
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= rect.right(); ++x)
                    if (qGray(image.pixel(x, y)) < 128)
                        rightmost = std::max(rightmost, x);
            return rightmost;
        };
        // Ink was found in the first row, so the comparison below is about real text.
        QVERIFY(rightmostInk(0) > 0);
        // Both "W"s stand at the first tab stop, whatever came before the tab.
        QCOMPARE(rightmostInk(0), rightmostInk(1));
    }

    void comboBoxAddingChoosesNothingAndTypingIsAChange()
    {
        window->cboInterval.onChange = [&] { events << "change " + window->cboInterval.text(); };
        window->cboInterval.onClick = [&] { events << "click " + window->cboInterval.text(); };
        // Set before any entries exist: a change, not a click.
        window->cboInterval.setText("3");
        for (const char *text : {"1", "2", "3"})
            window->cboInterval.addItem(text);
        // Adding entries keeps the typed 3 and chooses none, even though 3 is among them.
        QCOMPARE(window->cboInterval.text(), QString("3"));
        QCOMPARE(window->cboInterval.listIndex(), -1);
        // Choosing entry 1 by code runs the click, not the change.
        window->cboInterval.setListIndex(1);
        QCOMPARE(window->cboInterval.text(), QString("2"));
        // Typed at the end of "2" in the combo's line edit, making "25": a change that also
        // unchooses the entry.
        QTest::keyClicks(window->cboInterval.widget()->findChild<QLineEdit *>(), "5");
        QCOMPARE(window->cboInterval.listIndex(), -1);
        QCOMPARE(events, QStringList({"change 3", "click 2", "change 25"}));
    }

    void dropDownListTakesOnlyItsOwnEntries()
    {
        for (const char *text : {"Hours", "Days", "Weeks"})
            window->cboUnit.addItem(text);
        // A drop-down list starts with no text.
        QCOMPARE(window->cboUnit.text(), QString());
        window->cboUnit.onClick = [&] { events << window->cboUnit.text(); };
        // setText matches an entry ignoring case, takes the entry's spelling and runs the click. A
        // text not in the list is refused with false, leaving "Days" and running nothing.
        QVERIFY(window->cboUnit.setText("days"));
        QCOMPARE(window->cboUnit.text(), QString("Days"));
        QVERIFY(!window->cboUnit.setText("Fortnights"));
        QCOMPARE(window->cboUnit.text(), QString("Days"));
        QCOMPARE(events, QStringList{"Days"});
    }

    void sortedComboKeepsItemDataWithItsEntry()
    {
        // A sorted drop-down list; the true sorts it, as for the list box.
        platform::ComboBox cboOwner{
            window.get(), {0, 0, 1500, 315}, platform::ComboBox::DropDownList, true};
        cboOwner.addItem("Zeta Farms", 30);
        cboOwner.addItem("acme", 10);
        cboOwner.addItem("Baker", 20);
        QCOMPARE(cboOwner.list(0), QString("acme"));
        QCOMPARE(cboOwner.itemData(0), qint64(10));
        QCOMPARE(cboOwner.itemData(2), qint64(30));
        // Baker, added last, went to index 1, between acme and Zeta Farms.
        QCOMPARE(cboOwner.newIndex(), 1);
    }

    void coloursReadBackAndPaintInBlueGreenRedOrder_data()
    {
        // A Colour keeps red in its lowest byte, green in the next and blue in the third, so
        // 0xFFFF is red 255 and green 255, yellow. The last three rows are system colours, which
        // paint as the application palette's Button, Base and ButtonText.
        QTest::addColumn<platform::Colour>("colour");
        QTest::addColumn<QColor>("painted");
        QTest::newRow("dark red") << platform::Colour(0xC0) << QColor(192, 0, 0);
        QTest::newRow("yellow") << platform::Colour(0xFFFF) << QColor(255, 255, 0);
        QTest::newRow("green") << platform::Colour(0x8000) << QColor(0, 128, 0);
        QTest::newRow("blue") << platform::Colour(0xFF0000) << QColor(0, 0, 255);
        QTest::newRow("rgb()") << platform::rgb(128, 64, 64) << QColor(128, 64, 64);
        QTest::newRow("button face")
            << platform::Colour(0x8000000F) << QApplication::palette().color(QPalette::Button);
        QTest::newRow("window background")
            << platform::Colour(0x80000005) << QApplication::palette().color(QPalette::Base);
        QTest::newRow("button text")
            << platform::Colour(0x80000012) << QApplication::palette().color(QPalette::ButtonText);
    }
    void coloursReadBackAndPaintInBlueGreenRedOrder()
    {
        QFETCH(platform::Colour, colour);
        QFETCH(QColor, painted);
        QCOMPARE(platform::toQColor(colour), painted);
        window->txtName.setBackColour(colour);
        window->txtName.setForeColour(colour);
        // backColour and foreColour give back the Colour set, system colours included, while the
        // widget is painted with the resolved QColor.
        QCOMPARE(window->txtName.backColour(), colour);
        QCOMPARE(window->txtName.foreColour(), colour);
        QCOMPARE(window->txtName.widget()->palette().color(QPalette::Base), painted);
        QCOMPARE(window->txtName.widget()->palette().color(QPalette::Text), painted);
    }

    void controlsStartWithTheSystemColours()
    {
        // New controls start with system colours: a text box's background, a label's text and a
        // button's face.
        QCOMPARE(window->txtName.backColour(), platform::colours::WindowBackground);
        QCOMPARE(window->lblTotal.foreColour(), platform::colours::ButtonText);
        platform::CommandButton cmdPay{window.get(), {0, 0, 900, 600}, "Pay"};
        QCOMPARE(cmdPay.backColour(), platform::colours::ButtonFace);
        cmdPay.setBackColour(platform::colours::Yellow);
        // A button's back colour paints the palette's Button role.
        QCOMPARE(cmdPay.widget()->palette().color(QPalette::Button), QColor(Qt::yellow));
    }

    void fontBoldReadsBack()
    {
        window->lblTotal.setFontBold(true);
        QVERIFY(window->lblTotal.fontBold());
        // setFont with flags sets bold and italic together with the face and size.
        window->lblTotal.setFont("Arial", 12, platform::Control::Bold | platform::Control::Italic);
        QVERIFY(window->lblTotal.fontBold());
        QVERIFY(window->lblTotal.fontItalic());
        QCOMPARE(window->lblTotal.widget()->font().pointSizeF(), 12.0);
    }

    // Each face name a design may give, with the installed family it must show in.
    void designFacesShowInTheirInstalledFaces_data()
    {
        QTest::addColumn<QString>("face"); // empty: the control sets none
        QTest::addColumn<QString>("family");
        QTest::newRow("default") << QString() << "Liberation Sans";
        QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                       << "Liberation Sans";
        QTest::newRow("Small Fonts") << "Small Fonts"
                                     << "Liberation Sans";
        QTest::newRow("Tahoma") << "Tahoma"
                                << "Liberation Sans";
        QTest::newRow("Arial") << "Arial"
                               << "Liberation Sans";
        QTest::newRow("Times New Roman") << "Times New Roman"
                                         << "Liberation Serif";
        QTest::newRow("Courier New") << "Courier New"
                                     << "Liberation Mono";
    }
    void designFacesShowInTheirInstalledFaces()
    {
        QFETCH(QString, face);
        QFETCH(QString, family);
        // Rows whose expected family is not installed are skipped, not failed.
        if (!QFontDatabase::hasFamily(family))
            QSKIP("the Liberation fonts are not installed");
        platform::Label lblShown{window.get(), {0, 0, 1500, 255}, "Shown"};
        if (!face.isEmpty())
            lblShown.setFont(face, 9.75);
        const QFont font = lblShown.widget()->font();
        QCOMPARE(QFontInfo(font).family(), family);
        // Without setFont the size is 8.25 points.
        QCOMPARE(font.pointSizeF(), face.isEmpty() ? 8.25 : 9.75);
        // The printer takes the same face for the same name.
        QCOMPARE(platform::installedFontFamily(face.isEmpty() ? "MS Sans Serif" : face), family);
    }

    // A caption is cut when a line of it is wider than the room its control gives it, or when
    // it wraps into more lines than the control's height holds.
    void captionThatDoesNotFitIsReported_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<bool>("cut");
        const QString received = "Date Payment Received";
        // One line, no wrap: 1200 is too narrow for the caption, 2000 holds it.
        QTest::newRow("label, one line too narrow")
            << "line label" << received << QRect(0, 0, 1200, 255) << true;
        QTest::newRow("label, one line wide enough")
            << "line label" << received << QRect(0, 0, 2000, 255) << false;
        // Wrapped, the caption needs a second line, which 255 high does not hold and 435 does.
        QTest::newRow("label wrapping past its height")
            << "label" << received << QRect(0, 0, 1200, 255) << true;
        QTest::newRow("label wrapping within its height")
            << "label" << received << QRect(0, 0, 1200, 435) << false;
        // A word wider than the label is cut even with height to spare.
        QTest::newRow("label with a word wider than itself")
            << "label"
            << "Odometer" << QRect(0, 0, 600, 1000) << true;
        QTest::newRow("check box too narrow") << "check box"
                                              << "Duplicate" << QRect(0, 0, 700, 255) << true;
        QTest::newRow("check box wide enough") << "check box"
                                               << "Duplicate" << QRect(0, 0, 1100, 255) << false;
        QTest::newRow("option too narrow") << "option"
                                           << "by Customer" << QRect(0, 0, 900, 255) << true;
        QTest::newRow("option wide enough") << "option"
                                            << "by Customer" << QRect(0, 0, 1335, 255) << false;
        QTest::newRow("frame caption wider than the frame")
            << "frame"
            << "Vehicle Maintenance Schedule" << QRect(0, 0, 1500, 1000) << true;
        QTest::newRow("frame caption within the frame")
            << "frame"
            << "Vehicle Maintenance Schedule" << QRect(0, 0, 3000, 1000) << false;
        QTest::newRow("button caption wrapping within its height")
            << "button"
            << "Open New Work Order" << QRect(0, 0, 855, 795) << false;
        QTest::newRow("button caption wrapping past its height")
            << "button"
            << "Open New Work Order" << QRect(0, 0, 855, 315) << true;
        // With a picture, the caption needs a line under it: 375 high leaves none, 735 does.
        QTest::newRow("caption under a picture with no room for a line")
            << "picture button"
            << "Post" << QRect(0, 0, 735, 375) << true;
        QTest::newRow("caption under a picture") << "picture button"
                                                 << "Post" << QRect(0, 0, 735, 735) << false;
        // The same width holds WA in a simple combo box but cuts it in a drop-down combo box.
        QTest::newRow("simple combo box as narrow as two letters")
            << "simple combo"
            << "WA" << QRect(0, 0, 495, 315) << false;
        QTest::newRow("drop-down combo box as narrow as two letters")
            << "combo"
            << "WA" << QRect(0, 0, 495, 315) << true;
    }
    void captionThatDoesNotFitIsReported()
    {
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(QRect, place);
        QFETCH(bool, cut);
        std::unique_ptr<platform::Control> control;
        if (kind == "label" || kind == "line label") {
            auto *label = new platform::Label(window.get(), place, caption);
            // Only the "label" kind wraps; the "line label" keeps one line.
            label->setWordWrap(kind == "label");
            control.reset(label);
        } else if (kind == "check box") {
            control = std::make_unique<platform::CheckBox>(window.get(), place, caption);
        } else if (kind == "option") {
            control = std::make_unique<platform::OptionButton>(window.get(), place, caption);
        } else if (kind == "frame") {
            control = std::make_unique<platform::Frame>(window.get(), place, caption);
        } else if (kind.endsWith("button")) {
            auto *button = new platform::CommandButton(window.get(), place, caption);
            // A standard style icon as the button's picture.
            if (kind == "picture button")
                button->setPicture(QApplication::style()->standardIcon(QStyle::SP_ArrowBack));
            control.reset(button);
        } else {
            auto *combo =
                new platform::ComboBox(window.get(), place,
                                       kind == "simple combo" ? platform::ComboBox::SimpleCombo
                                                              : platform::ComboBox::DropDownCombo);
            // For a combo box the caption checked is its text.
            combo->setText(caption);
            control.reset(combo);
        }
        // Measured once the window is shown.
        window->showModeless();
        const std::vector<platform::CutCaption> found = control->cutCaptions();
        QCOMPARE(!found.empty(), cut);
        // When cut, the first report names the control's own caption.
        if (cut)
            QCOMPARE(found.front().text, caption);
    }

    // Labels and text boxes show data: in a disabled frame they are locked, not faded, so a
    // closed document reads as well as an open one. A control disabled itself greys.
    void controlInADisabledFrameIsLockedButKeepsItsLook()
    {
        // A label and a button placed in Frame1 next to its text box.
        platform::Label lblBalanceDue{&window->Frame1, {120, 720, 2000, 255}, "45.10"};
        lblBalanceDue.setForeColour(platform::colours::Yellow);
        window->txtInFrame.setText("Hollis Orchard Supply");
        platform::CommandButton cmdFind{&window->Frame1, {120, 1080, 900, 375}, "Find"};
        window->showModeless();
        // Reads the colour from the palette group the widget paints with now, Disabled when
        // disabled, so it gives what is on screen.
        const auto shown = [](const platform::Control &control, QPalette::ColorRole role) {
            const QWidget *widget = control.widget();
            return widget->palette().color(
                widget->isEnabled() ? QPalette::Active : QPalette::Disabled, role);
        };
        const QColor textBefore = shown(window->txtInFrame, QPalette::Text);
        const QColor buttonBefore = shown(cmdFind, QPalette::ButtonText);

        window->Frame1.setEnabled(false);
        // With Frame1 disabled, the label keeps yellow and the box its text colour, but the
        // button's text changes.
        QCOMPARE(shown(lblBalanceDue, QPalette::WindowText), QColor(Qt::yellow));
        QCOMPARE(shown(window->txtInFrame, QPalette::Text), textBefore);
        QVERIFY(shown(cmdFind, QPalette::ButtonText) != buttonBefore);
        // Colours set while the frame is disabled show at once.
        lblBalanceDue.setForeColour(platform::colours::White);
        QCOMPARE(shown(lblBalanceDue, QPalette::WindowText), QColor(Qt::white));

        window->Frame1.setEnabled(true);
        // Disabled themselves, the label and the box do fade.
        lblBalanceDue.setEnabled(false);
        window->txtInFrame.setEnabled(false);
        QVERIFY(shown(lblBalanceDue, QPalette::WindowText) != QColor(Qt::white));
        QVERIFY(shown(window->txtInFrame, QPalette::Text) != textBefore);
    }

    void datePickerStartsAtTodayOfTheClock()
    {
        // The picker below starts at this clock's day.
        platform::setClock([] { return QDateTime(QDate(2026, 3, 14), QTime(10, 15)); });
        platform::DatePicker DTPicker1{window.get(), {0, 0, 1500, 315}};
        QCOMPARE(DTPicker1.value(), QDate(2026, 3, 14));
        int changes = 0;
        DTPicker1.onChange = [&] { ++changes; };
        // The same date is no change; the new one is one change.
        DTPicker1.setValue(QDate(2026, 3, 14));
        DTPicker1.setValue(QDate(2026, 4, 1));
        QCOMPARE(changes, 1);
        QCOMPARE(DTPicker1.value(), QDate(2026, 4, 1));
        // Shown in the program's short date, as the labels beside it show dates.
        QCOMPARE(static_cast<QDateEdit *>(DTPicker1.widget())->text(), QString("4/1/2026"));
    }

    // Tab and Shift+Tab leave a date box like any other box, from whichever part of the date
    // the caret is in; the arrow keys and typing change the parts.
    void tabLeavesADateBoxWithoutChangingIt_data()
    {
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("after");
        // keyList under a shorter name for the rows.
        const auto keys = keyList;
        const QDate today(2026, 3, 14);
        // From the date box, Tab goes to txtAfter, where 57 is typed; Shift+Tab goes back to
        // txtBefore.
        QTest::newRow("Tab") << keys({Qt::Key_Tab, "57"}) << "txtAfter" << today << "57";
        QTest::newRow("Shift+Tab") << keys({Qt::Key_Backtab}) << "txtBefore" << today << "";
        // 4 typed into the month, then Tab: the month is kept and the box is left.
        QTest::newRow("Tab after typing the month")
            << keys({"4", Qt::Key_Tab, "57"}) << "txtAfter" << QDate(2026, 4, 14) << "57";
        QTest::newRow("Shift+Tab after typing the month")
            << keys({"4", Qt::Key_Backtab}) << "txtBefore" << QDate(2026, 4, 14) << "";
        // Up turns month 3 to 4, Right moves to the day, Up turns 14 to 15, then Tab leaves.
        QTest::newRow("arrows change the parts, then Tab")
            << keys({Qt::Key_Up, Qt::Key_Right, Qt::Key_Up, Qt::Key_Tab}) << "txtAfter"
            << QDate(2026, 4, 15) << "";
    }
    void tabLeavesADateBoxWithoutChangingIt()
    {
        QFETCH(QTestEventList, keys);
        platform::setClock([] { return QDateTime(QDate(2026, 3, 14), QTime(10, 15)); });
        frmKeys dialog;
        dialog.showModeless();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.txtBefore.setFocus();
        QTestEventList into;
        into.addKeyClick(Qt::Key_Tab);
        // Tab from txtBefore enters the date box, checked before the row's keys go.
        press(into);
        QCOMPARE(dialog.focused(), QString("DTPicker1"));
        press(keys);
        QTEST(dialog.focused(), "focus");
        QTEST(dialog.DTPicker1.value(), "date");
        // txtAfter holds only what the row typed after the focus reached it.
        QTEST(dialog.txtAfter.text(), "after");
    }

    // A date is typed as it is written, into the part selected on entry (the month after Tab,
    // the part clicked): separators and full parts move on, nothing typed leaves the box, and
    // the box holds a real date, the one it shows.
    void dateIsTypedAsItIsWritten_data()
    {
        QTest::addColumn<int>("clickedPart"); // -1: entered by Tab
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QDate>("date");
        const auto keys = keyList;
        // Texts typed after Tab into the month, each with the date it must give. Eight digits fill
        // the parts in turn, and a two-digit year of 26 or 49 lands in the 2000s while 50 lands in
        // the 1900s. A day past the month's end falls to its last day, and - or . separate like /.
        // A stray x is ignored, and a leading / leaves the month for the day.
        const struct
        {
            const char *typed;
            QDate date;
        } written[] = {
            {"1/15/2024", {2024, 1, 15}},   {"01/15/2024", {2024, 1, 15}},
            {"3/1/2026", {2026, 3, 1}},     {"03/01/2026", {2026, 3, 1}},
            {"12/31/2026", {2026, 12, 31}}, {"03012026", {2026, 3, 1}},
            {"3/1/26", {2026, 3, 1}},       {"3/1/49", {2049, 3, 1}},
            {"3/1/50", {1950, 3, 1}},       {"2/29/2024", {2024, 2, 29}},
            {"2/30/2026", {2026, 2, 28}},   {"4/31/2026", {2026, 4, 30}},
            {"1-15-2024", {2024, 1, 15}},   {"1.15.2024", {2024, 1, 15}},
            {"4x/2", {2026, 4, 2}},         {"/20", {2026, 3, 20}},
        };
        // Each text is its own row, entered by Tab.
        for (const auto &[typed, date] : written)
            QTest::newRow(typed) << -1 << keys({typed}) << date;
        QTest::newRow("click on the month") << 0 << keys({"1/15/2024"}) << QDate(2024, 1, 15);
        // The day clicked and 20 typed: 3/20/2026.
        QTest::newRow("click on the day") << 1 << keys({"20"}) << QDate(2026, 3, 20);
        // The year clicked and 25 typed: 2025.
        QTest::newRow("click on the year") << 2 << keys({"25"}) << QDate(2025, 3, 14);
        // Up turns month 3 to 4, Right moves to the day, two Downs take 14 to 12.
        QTest::newRow("Up and Down step the selected part")
            << -1 << keys({Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down})
            << QDate(2026, 4, 12);
        // Typing 12 fills the month and moves on; Left goes back, and Up turns 12 to 1 while the
        // year stays 2026.
        QTest::newRow("months go round within the year")
            << -1 << keys({"12", Qt::Key_Left, Qt::Key_Up}) << QDate(2026, 1, 14);
        // 31 fills the day; Left goes back to it, and Up turns 31 to 1 with March kept.
        QTest::newRow("days go round within the month")
            << 1 << keys({"31", Qt::Key_Left, Qt::Key_Up}) << QDate(2026, 3, 1);
        // 1/31 typed, Home to the month, then Up twice takes January to March, and the typed 31
        // comes back rather than staying at February's end.
        QTest::newRow("a day past the month's end comes back with a longer month")
            << -1 << keys({"1/31", Qt::Key_Home, Qt::Key_Up, Qt::Key_Up}) << QDate(2026, 3, 31);
    }
    void dateIsTypedAsItIsWritten()
    {
        QFETCH(int, clickedPart);
        QFETCH(QTestEventList, keys);
        QFETCH(QDate, date);
        platform::setClock([] { return QDateTime(QDate(2026, 3, 14), QTime(10, 15)); });
        frmKeys dialog;
        dialog.showModeless();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.txtBefore.setFocus();
        auto *edit = dialog.DTPicker1.widget()->findChild<QLineEdit *>();
        // -1 enters by Tab; otherwise a click on the part enters.
        if (clickedPart < 0) {
            QTestEventList into;
            into.addKeyClick(Qt::Key_Tab);
            press(into);
        } else {
            const QPoint point = pointOnDatePart(edit, clickedPart);
            QVERIFY(point.x() >= 0);
            QTest::mouseClick(edit, Qt::LeftButton, {}, point);
        }
        QCOMPARE(dialog.focused(), QString("DTPicker1"));
        // The part selected on entry: the month, 3, for Tab (-1 counted as 0), else the part
        // clicked, as split from 3/14/2026.
        QCOMPARE(edit->selectedText(),
                 QString("3/14/2026").split('/').at(std::max(0, clickedPart)));

        press(keys);
        // Still in the box after the row's keys: nothing typed leaves it.
        QCOMPARE(dialog.focused(), QString("DTPicker1"));
        QCOMPARE(dialog.DTPicker1.value(), date);
        QTestEventList out;
        out.addKeyClick(Qt::Key_Tab);
        press(out);
        QCOMPARE(dialog.focused(), QString("txtAfter"));
        QCOMPARE(dialog.DTPicker1.value(), date);
        // What the box shows is the date it holds, as M/d/yyyy.
        QCOMPARE(edit->text(), date.toString("M/d/yyyy"));
        // txtAfter is empty: none of the row's keys got past the box.
        QCOMPARE(dialog.txtAfter.text(), QString());
    }

    // F4 and Alt+Down drop the calendar down from the keyboard, as a click on the arrow does. A
    // day chosen in it with the arrows and Enter is the date; Esc closes it and the date is as
    // it was. Either way the keyboard is back in the box, on the part it had.
    void calendarDropsDownFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QTestEventList>("inCalendar");
        QTest::addColumn<QDate>("date");
        // In the calendar, Right moves a day and Down a week, so 3/14 becomes 3/22, kept by Return
        // and dropped by Esc.
        const QTestEventList escape = keyList({Qt::Key_Right, Qt::Key_Down, Qt::Key_Escape});
        const QTestEventList picked = keyList({Qt::Key_Right, Qt::Key_Down, Qt::Key_Return});
        for (const char *open : {"F4", "Alt+Down", "a click on the arrow"}) {
            QTest::addRow("%s, then Esc", open) << open << escape << QDate(2026, 3, 14);
            QTest::addRow("%s, a day picked", open) << open << picked << QDate(2026, 3, 22);
        }
    }
    void calendarDropsDownFromTheKeyboard()
    {
        QFETCH(QString, open);
        QFETCH(QTestEventList, inCalendar);
        QFETCH(QDate, date);
        platform::setClock([] { return QDateTime(QDate(2026, 3, 14), QTime(10, 15)); });
        frmKeys dialog;
        dialog.showModeless();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.txtBefore.setFocus();
        // Tab in, then Right to the day, so the day part can be checked as selected again
        // afterwards.
        press(keyList({Qt::Key_Tab, Qt::Key_Right})); // the day selected
        auto *edit = dialog.DTPicker1.widget()->findChild<QLineEdit *>();
        QCOMPARE(edit->selectedText(), QString("14"));

        QWidget *box = dialog.DTPicker1.widget();
        if (open == "F4")
            QTest::keyClick(box, Qt::Key_F4);
        else if (open == "Alt+Down")
            QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        else
            QTest::mousePress(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
        // The calendar opens as a popup holding a QCalendarWidget.
        QWidget *calendar = QApplication::activePopupWidget();
        QVERIFY(calendar);
        QVERIFY(calendar->findChild<QCalendarWidget *>());
        // While the popup is open the keys go to it.
        press(inCalendar);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(dialog.focused(), QString("DTPicker1"));
        QCOMPARE(dialog.DTPicker1.value(), date);
        QCOMPARE(edit->text(), date.toString("M/d/yyyy"));
        // The day part is selected again, as before the calendar opened.
        QCOMPARE(edit->selectedText(), QString::number(date.day()));
    }

    // While the box has the keyboard exactly one part is selected, whatever moved it there; a
    // part being typed shows as typed, a short year in full once the part is left.
    void oneDatePartIsSelected()
    {
        platform::setClock([] { return QDateTime(QDate(2026, 3, 14), QTime(10, 15)); });
        frmKeys dialog;
        dialog.showModeless();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.txtBefore.setFocus();
        auto *edit = dialog.DTPicker1.widget()->findChild<QLineEdit *>();
        QStringList seen;
        // Presses the keys, then records the text with the selected part in brackets.
        const auto step = [&](const QTestEventList &keys) {
            press(keys);
            seen << edit->text() + " [" + edit->selectedText() + "]";
        };
        step(keyList({Qt::Key_Tab}));
        step(keyList({Qt::Key_Right}));
        step(keyList({Qt::Key_Right}));
        step(keyList({Qt::Key_Right}));
        step(keyList({Qt::Key_Home}));
        // The month shows 0 as typed; 4 completes it to 4 and moves to the day, where the / moves
        // no further.
        step(keyList({"0"}));
        step(keyList({"4"}));
        step(keyList({"/"}));
        // A lone 2 could begin a two-digit day, so it stays selected; End to the year settles it.
        step(keyList({"2"}));
        step(keyList({Qt::Key_End}));
        // The year shows 2 and then 27 while typed, and 2027 once Left leaves it for the day.
        step(keyList({"2"}));
        step(keyList({"7"}));
        step(keyList({Qt::Key_Left}));
        // A click on the year selects all of 2027.
        QTest::mouseClick(edit, Qt::LeftButton, {}, pointOnDatePart(edit, 2));
        seen << edit->text() + " [" + edit->selectedText() + "]";
        QCOMPARE(seen,
                 QStringList({"3/14/2026 [3]", "3/14/2026 [14]", "3/14/2026 [2026]",
                              "3/14/2026 [2026]", "3/14/2026 [3]", "0/14/2026 [0]",
                              "4/14/2026 [14]", "4/14/2026 [14]", "4/2/2026 [2]", "4/2/2026 [2026]",
                              "4/2/2 [2]", "4/2/27 [27]", "4/2/2027 [2]", "4/2/2027 [2027]"}));
        QCOMPARE(dialog.DTPicker1.value(), QDate(2027, 4, 2));
    }

    // Code that disables the control with the focus hands it to the window's first box a
    // person types into, never on to the next button, which the next Space would press.
    void disablingTheFocusedControlHandsTheFocusToTheFirstBox_data()
    {
        QTest::addColumn<QString>("focusedBefore");
        QTest::addColumn<QString>("disabled");
        QTest::addColumn<QString>("focus");
        // A focused button disabled: the focus goes to txtBefore, not on to cmdPost.
        QTest::newRow("the focused button") << "cmdSave"
                                            << "cmdSave"
                                            << "txtBefore";
        // Disabling the frame around the focused box moves the focus out of the frame to
        // txtBefore.
        QTest::newRow("the frame around the focused box") << "txtInFrame"
                                                          << "Frame1"
                                                          << "txtBefore";
        // The first box disabled itself: the focus goes to the next box, the date box.
        QTest::newRow("the first box itself") << "txtBefore"
                                              << "txtBefore"
                                              << "DTPicker1";
        // Disabling a control without the focus leaves the focus where it is.
        QTest::newRow("a control without the focus") << "txtAfter"
                                                     << "cmdSave"
                                                     << "txtAfter";
    }
    void disablingTheFocusedControlHandsTheFocusToTheFirstBox()
    {
        QFETCH(QString, focusedBefore);
        QFETCH(QString, disabled);
        frmKeys dialog;
        int posted = 0;
        // Counts presses of cmdPost, the button a stray Space would press.
        dialog.cmdPost.onClick = [&] { ++posted; };
        dialog.showModeless();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.control(focusedBefore)->setFocus();
        QCOMPARE(dialog.focused(), focusedBefore);
        // As a save does: disabled for a moment, then enabled again.
        dialog.control(disabled)->setEnabled(false);
        dialog.control(disabled)->setEnabled(true);
        QTEST(dialog.focused(), "focus");
        QTestEventList space;
        space.addKeyClick(Qt::Key_Space);
        // Space on whichever control now has the focus must not press cmdPost.
        press(space);
        QCOMPARE(posted, 0);
    }

    void fileListMatchesThePatternIgnoringCaseInNameOrder()
    {
        QTemporaryDir folder;
        // Six files, plus a folder named folder.txt.
        for (const char *name :
             {"b.txt", "A.TXT", "c.txt.bak", "ConnectionString.txt", "shop.mdb", "notes.text"}) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(folder.path()).mkdir("folder.txt"));
        // The pattern matches ignoring case, and a folder is not listed even when its name
        // matches.
        platform::FileListBox File1{window.get(), {0, 0, 1500, 1500}, "*.txt*"};
        QVERIFY(File1.setPath(folder.path()));
        QStringList names;
        for (int i = 0; i < File1.listCount(); ++i)
            names << File1.list(i);
        // Sorted by name ignoring case; notes.text, shop.mdb and the folder are left out.
        QCOMPARE(names, QStringList({"A.TXT", "b.txt", "c.txt.bak", "ConnectionString.txt"}));

        File1.setPattern("*.*");
        // *.* lists all six files and still no folder.
        QCOMPARE(File1.listCount(), 6);
        // A missing folder is refused, and the path stays as it was, in clean form.
        QVERIFY(!File1.setPath(folder.filePath("missing")));
        QCOMPARE(File1.path(), QDir::cleanPath(folder.path()));
    }

    void folderListChangesOnlyWhenTheFolderChanges()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("sub"));
        platform::DirListBox Dir1{window.get(), {0, 0, 1500, 1500}};
        int changes = 0;
        Dir1.onChange = [&] { ++changes; };
        QVERIFY(Dir1.setPath(folder.path()));
        // The same folder twice is one change.
        QVERIFY(Dir1.setPath(folder.path()));
        QCOMPARE(changes, 1);
        QVERIFY(Dir1.setPath(folder.filePath("sub")));
        QCOMPARE(changes, 2);
        QVERIFY(!Dir1.setPath(folder.filePath("missing")));
        QCOMPARE(Dir1.path(), QDir::cleanPath(folder.filePath("sub")));
        // driveOf gives the root that holds the temporary folder.
        QCOMPARE(platform::DriveListBox::driveOf(folder.path()), QDir::rootPath());
    }

    void timerTicksWhileEnabled()
    {
        // Interval 20, created disabled, so no ticks come before setEnabled.
        platform::Timer Timer1{window.get(), 20, false};
        int ticks = 0;
        Timer1.onTimer = [&] { ++ticks; };
        QTest::qWait(100);
        QCOMPARE(ticks, 0);
        Timer1.setEnabled(true);
        // Ticks come within two seconds once enabled.
        QTRY_VERIFY_WITH_TIMEOUT(ticks > 0, 2000);
        // An interval of 0 stops the ticking.
        Timer1.setInterval(0);
        const int seen = ticks;
        QTest::qWait(100);
        QCOMPARE(ticks, seen);
    }

    // Buttons show the style's own standard pictures, read from their files once and shared.
    void standardPictureIsTheStylesReadOnce()
    {
        // For each picture, sizes and pixels equal the style's own icon, and a second request
        // returns an icon with the same cacheKey.
        for (const QStyle::StandardPixmap which :
             {QStyle::SP_ArrowBack, QStyle::SP_FileIcon, QStyle::SP_DialogSaveButton}) {
            const QIcon picture = platform::standardPicture(which);
            const QIcon style = QApplication::style()->standardIcon(which);
            QVERIFY(!picture.isNull());
            QCOMPARE(picture.availableSizes(), style.availableSizes());
            for (const QSize &size : style.availableSizes())
                QCOMPARE(picture.pixmap(size).toImage(), style.pixmap(size).toImage());
            QCOMPARE(platform::standardPicture(which).cacheKey(), picture.cacheKey());
        }
    }

    void buttonClickRunsOnlyWhenEnabled()
    {
        platform::CommandButton cmdSave{window.get(), {0, 0, 900, 600}, "Save"};
        int clicks = 0;
        cmdSave.onClick = [&] { ++clicks; };
        // click by code runs the reaction only while the button is enabled, so one of the two
        // calls counts.
        cmdSave.click();
        cmdSave.setEnabled(false);
        cmdSave.click();
        QCOMPARE(clicks, 1);
    }
};

// Runs every private slot as a test in a QApplication, between init and cleanup.
QTEST_MAIN(ControlsTest)
#include "tst_controls.moc"
