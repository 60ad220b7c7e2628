#pragma once

// Fixtures for tests of windows.
//
// EndProgramTrap: while it lives, platform::endProgram() throws ProgramEnded instead of
// ending the test, so nothing after the call runs:
//
//     EndProgramTrap trap;
//     QVERIFY_THROWS_EXCEPTION(ProgramEnded, window.mnuFileExit_Click());
//
// ModalShowRecorder: while it lives, Form::showModal() returns at once and the window is
// recorded; an optional action works the window as the user would before showModal returns:
//
//     ModalShowRecorder modal([](platform::Form &shown) { ... press its OK button ... });
//     window.cmdAdd_Click();
//     QCOMPARE(modal.shown().size(), 1);
//
// FormsCleanup: destroys every window when it goes out of scope (put one in cleanup()).
//
// closeAsWindowSystem: the close a window manager asks for (the title bar's close button,
// Alt+F4), delivered as Qt delivers the window system's: a spontaneous close event to the
// window, refused by Qt while a modal window blocks it. True when the window accepted it.

#include "platform/forms.h"

#include <QList>
#include <QPointer>

#include <functional>

struct ProgramEnded
{
};

class EndProgramTrap
{
public:
    EndProgramTrap();
    ~EndProgramTrap();
    EndProgramTrap(const EndProgramTrap &) = delete;
    EndProgramTrap &operator=(const EndProgramTrap &) = delete;
    // How many times the program was ended.
    int count() const { return count_; }

private:
    int count_ = 0;
};

class ModalShowRecorder
{
public:
    explicit ModalShowRecorder(std::function<void(platform::Form &)> action = {});
    ~ModalShowRecorder();
    ModalShowRecorder(const ModalShowRecorder &) = delete;
    ModalShowRecorder &operator=(const ModalShowRecorder &) = delete;

    const QList<QPointer<platform::Form>> &shown() const { return shown_; }
    // Whether a window of class T was shown modally.
    template <class T> bool wasShown() const
    {
        for (const auto &form : shown_)
            if (dynamic_cast<const T *>(form.data()))
                return true;
        return false;
    }

private:
    QList<QPointer<platform::Form>> shown_;
};

struct FormsCleanup
{
    ~FormsCleanup() { platform::destroyAllForms(); }
};

bool closeAsWindowSystem(QWidget *window);

// The whole text of a box typed over key by key, as a person does it: into the box, all of it
// selected, the keys.
void typeOver(platform::TextBox &box, const QString &text);
void typeOver(platform::ComboBox &combo, const QString &text);
// A date typed into a date box as a person types it: the box clicked into, the keys from its
// month on.
void typeDate(platform::DatePicker &picker, const QString &text);

// The row of a list box whose item data is `itemData` clicked with the mouse (fails the test
// when there is none).
void clickRow(platform::ListBox &list, qint64 itemData);
