#pragma once

// For tests under a real X server (tests/xserver, run through xvfb-run with no window
// manager): where the keyboard is, and keys that go where the X server's focus is, as a
// keyboard's do, never to a widget a test picks.

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

// Why keys cannot be typed as a keyboard does here (no real X server, no xdotool); empty when
// they can. A test skips with it.
inline QString whyNoXKeyboard()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return QStringLiteral("needs a real X server: run it through xvfb-run");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return QStringLiteral("needs xdotool to type as a keyboard does (Debian package xdotool)");
    return QString();
}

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

// What a person does once a window has the keyboard: keys typed by xdotool (a shell line of
// xdotool commands, made when the step starts, so that a click can aim at where a window is
// then), or, where no key reaches it, what a click would start (run from the event loop, as
// a click's handler is).
struct XStep
{
    XStep(const QString &window, const QString &keys, std::function<void()> click = {})
        : window(window), keys([keys] { return keys; }), click(std::move(click))
    {
    }
    XStep(const QString &window, std::function<QString()> keys, std::function<void()> click = {})
        : window(window), keys(std::move(keys)), click(std::move(click))
    {
    }
    QString window; // the window that must have the keyboard first: its title or its text
    std::function<QString()> keys;
    std::function<void()> click;
};

// Works through the steps, each once its window has the keyboard and the keys of the one
// before have been taken in; false (with where it stopped) when a window did not get the
// keyboard within a few seconds. Boxes and modal windows open their own event loops: the steps
// go on from inside them.
inline bool performXSteps(const QList<XStep> &steps, QString *stopped)
{
    int next = 0;
    QProcess typing;
    QTimer tick;
    bool done = false;
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
        if (typing.state() != QProcess::NotRunning)
            return;
        if (next == steps.size()) {
            done = true;
            return;
        }
        const XStep &step = steps.at(next);
        if (!keyboardAt().contains(step.window))
            return;
        ++next;
        if (step.click)
            QTimer::singleShot(0, qApp, step.click);
        const QString keys = step.keys ? step.keys() : QString();
        if (!keys.isEmpty())
            typing.start(QStringLiteral("/bin/sh"),
                         {QStringLiteral("-c"), keys + QStringLiteral("; sleep 0.15")});
    });
    tick.start(20);
    (void)QTest::qWaitFor([&] { return done; }, 10000);
    tick.stop();
    typing.waitForFinished();
    if (!done)
        *stopped = QStringLiteral("step %1 waited for \"%2\"; the keyboard is at \"%3\"")
                       .arg(next + 1)
                       .arg(next < steps.size() ? steps.at(next).window : QString(), keyboardAt());
    return done;
}
