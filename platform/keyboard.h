#pragma once

// Who has the keyboard, and handing it back when a window closes.
//
// Under X with no window manager (kiosk and thin-client sessions, the tests' X server) nobody
// hands the keyboard on when the window that has it closes: X gives it to the root window, and
// what the person types next goes nowhere, or to whatever lies under the pointer without the
// control's select-on-entry. So the program hands it on itself, in one place:
// - a message box, input box or printer dialog gives the keyboard back to the window that had
//   it when the box opened (KeyboardReturn, around the box's modal loop);
// - a window of the program that is hidden or unloaded while it has the keyboard gives it to
//   the window it was shown from (Form does this).
// The window that gets the keyboard back gets it with the focus in the control that had it,
// and that control's GotFocus runs (a text box selects its text), as when a person returns.
//
//     platform::KeyboardReturn back; // remembers who has the keyboard
//     dialog.exec();
//     back.giveBack();               // at once: the next key may be on its way already

#include <QPointer>
#include <QWidget>

namespace platform {

// The window of the program that has the keyboard or was last given it; null when none does.
QWidget *keyboardWindow();

// Gives the window the keyboard, as a person's click on it would: it becomes the active window
// and the control that had its focus gets it again. Nothing when the window is not shown.
void giveKeyboardTo(QWidget *window);

// `closing` is being hidden: when it had the keyboard, `from` gets it (when shown), or else the
// window shown that had it last before.
void handKeyboardOn(QWidget *closing, QWidget *from);

class KeyboardReturn
{
public:
    KeyboardReturn();
    // Gives it back, unless giveBack() did.
    ~KeyboardReturn();
    KeyboardReturn(const KeyboardReturn &) = delete;
    KeyboardReturn &operator=(const KeyboardReturn &) = delete;

    // The window that had the keyboard when the box opened: the one to own the box.
    QWidget *window() const { return window_; }

    void giveBack();

private:
    QPointer<QWidget> window_;
    bool given_ = false;
};

} // namespace platform
