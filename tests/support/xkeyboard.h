#pragma once

// For tests under a real X server (tests/xserver, run through xvfb-run with no window
// manager): where the keyboard is, and keys that go where the X server's focus is, as a
// keyboard's do, never to a widget a test picks.

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QWindow>

// The window that has the keyboard, as the X server told Qt: its title, or for a message box
// its text; "<no window>" when none of the program's has it.
inline QString keyboardAt()
{
    QWindow *focus = QGuiApplication::focusWindow();
    if (!focus)
        return QStringLiteral("<no window>");
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == focus)
            if (auto *box = qobject_cast<QMessageBox *>(widget))
                return box->text();
    return focus->title();
}

// A person typing a few keys a second: before each key, what the X server sent (a window
// shown, the focus moved) has been handled, and the key goes to the window that has the
// keyboard now. Where each key went is kept for the failure message.
class KeyboardTypist
{
public:
    void press(Qt::Key key, char text = 0)
    {
        QTest::qWait(40);
        QWindow *focus = QGuiApplication::focusWindow();
        wentTo_ << (focus ? focus->title() : QStringLiteral("<no window>"));
        if (!focus)
            return;
        if (text)
            QTest::keyClick(focus, text);
        else
            QTest::keyClick(focus, key);
    }
    void type(const char *text)
    {
        for (const char *c = text; *c; ++c)
            press(Qt::Key_unknown, *c);
    }
    QString wentTo() const { return wentTo_.join(QStringLiteral(", ")); }
    void clear() { wentTo_.clear(); }

private:
    QStringList wentTo_;
};
