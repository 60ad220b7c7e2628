/*
 * Helpers for window tests. The two trap classes install a platform handler in their constructor
 * and clear it in their destructor. closeAsWindowSystem replays a window manager's close. The
 * typing and clicking helpers drive widgets with QTest key and mouse events.
 */
#include "tests/support/formfixtures.h"

#include "platform/program.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

EndProgramTrap::EndProgramTrap()
{
    platform::setEndProgramHandler([this] {
        ++count_;
        // The count goes up before the throw, and the exception unwinds out of the program's code.
        throw ProgramEnded{};
    });
}

EndProgramTrap::~EndProgramTrap()
{
    platform::setEndProgramHandler({});
}

ModalShowRecorder::ModalShowRecorder(std::function<void(platform::Form &)> action)
{
    platform::setModalShowHandler([this, action](platform::Form &form) {
        // Recorded before the action runs, so a window the action itself shows modally comes later
        // in the list.
        shown_.append(&form);
        if (action)
            action(form);
    });
}

ModalShowRecorder::~ModalShowRecorder()
{
    platform::setModalShowHandler({});
}

bool closeAsWindowSystem(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    if (!handle || !window->isVisible())
        return false;
    // What Qt checks before it passes the window system's close on: a window that a modal
    // window blocks is not closed (the modal window and what stands on it are not blocked).
    if (QWindow *modal = QGuiApplication::modalWindow()) {
        bool onModal = false;
        // Walks the transient-parent chain: onModal is true when the window is the modal one or
        // stands on it.
        for (QWindow *w = handle; w; w = w->transientParent())
            onModal = onModal || w == modal;
        // An application-modal window blocks every other window. Otherwise it blocks only its own
        // transient ancestors. For example, a window-modal dialog over the main window refuses the
        // main window's close.
        bool blocks = modal->modality() == Qt::ApplicationModal;
        for (QWindow *w = modal->transientParent(); w && !blocks; w = w->transientParent())
            blocks = w == handle;
        if (!onModal && blocks)
            return false;
    }
    QCloseEvent close;
    // Marked spontaneous, as an event from the window system is.
    QSpontaneKeyEvent::setSpontaneous(&close);
    // Through the window, as the window system's event comes: sendEvent would make it the
    // program's own close.
    QApplication::instance()->notify(handle, &close);
    return close.isAccepted();
}

void typeOver(platform::TextBox &box, const QString &text)
{
    box.setFocus();
    // Selecting everything first makes the keys replace the old text instead of adding to it.
    box.selectAll();
    QTest::keyClicks(box.widget(), text);
}

void typeOver(platform::ComboBox &combo, const QString &text)
{
    QLineEdit *edit = static_cast<QComboBox *>(combo.widget())->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void typeDate(platform::DatePicker &picker, const QString &text)
{
    auto *edit = static_cast<QDateEdit *>(picker.widget());
    edit->setFocus();
    // Home puts the cursor in the first section, so the keys fill the sections in order wherever
    // the cursor was left.
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClicks(edit, text);
}

void clickRow(platform::ListBox &list, qint64 itemData)
{
    auto *widget = static_cast<QListWidget *>(list.widget());
    for (int row = 0; row < list.listCount(); ++row)
        if (list.itemData(row) == itemData) {
            // Scrolled into view first; for a row outside the viewport, visualItemRect would give
            // a point the click misses.
            widget->scrollToItem(widget->item(row));
            QTest::mouseClick(widget->viewport(), Qt::LeftButton, {},
                              widget->visualItemRect(widget->item(row)).center());
            return;
        }
    // Reached only when no row's item data matched.
    QTest::qFail("no such row in the list", __FILE__, __LINE__);
}
