#pragma once

// For tests under a real X server (tests/xserver, run through xvfb-run with no window
// manager): where the keyboard is, and keys that go where the X server's focus is, as a
// keyboard's do, never to a widget a test picks.

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <climits>
#include <functional>

// The xdotool command of a click through the X server at a point of a widget, its middle
// unless given.
inline QString xClickAt(QWidget *widget, QPoint at = {})
{
    if (at.isNull())
        at = widget->rect().center();
    const QPoint global = widget->mapToGlobal(at);
    return QStringLiteral("xdotool mousemove %1 %2 click 1").arg(global.x()).arg(global.y());
}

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

// A note the program sends itself through the X server. X hands a client its events in the
// order it queued them, so once the note is back, every event X had for the program when it was
// sent (the keys and clicks of an xdotool that has ended) has been taken in: Qt reads the note
// in the same pass over X's events that passes those on to the windows.
class XEventsNote : public QAbstractNativeEventFilter
{
public:
    XEventsNote()
    {
        auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        connection_ = x11 ? x11->connection() : nullptr;
        if (!connection_)
            return;
        // A window of its own, never shown: an event sent to nobody in particular goes to the
        // client that made the window.
        window_ = xcb_generate_id(connection_);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        xcb_create_window(connection_, 0, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        qApp->installNativeEventFilter(this);
    }
    ~XEventsNote() override
    {
        if (!connection_)
            return;
        qApp->removeNativeEventFilter(this);
        xcb_destroy_window(connection_, window_);
        xcb_flush(connection_);
    }
    XEventsNote(const XEventsNote &) = delete;
    XEventsNote &operator=(const XEventsNote &) = delete;

    void send()
    {
        if (!connection_)
            return;
        xcb_client_message_event_t note{};
        note.response_type = XCB_CLIENT_MESSAGE;
        note.format = 32;
        note.window = window_;
        note.data.data32[0] = ++sent_;
        xcb_send_event(connection_, false, window_, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&note));
        xcb_flush(connection_);
    }
    // The note sent last is back (or none was sent).
    bool back() const { return received_ == sent_; }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The high bit says the event was sent by a client.
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *note = static_cast<const xcb_client_message_event_t *>(message);
        if (note->window != window_)
            return false;
        received_ = note->data.data32[0];
        return true;
    }

private:
    xcb_connection_t *connection_ = nullptr;
    xcb_window_t window_ = 0;
    quint32 sent_ = 0;
    quint32 received_ = 0;
};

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
// a click's handler is). Where the keys need more than the window (a menu dropped down, a
// calendar open), once() says what, and the step waits for that too.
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
    XStep &once(const QString &what, std::function<bool()> condition)
    {
        needs = what;
        ready = std::move(condition);
        return *this;
    }
    QString window; // the window that must have the keyboard first: its title or its text
    std::function<QString()> keys;
    std::function<void()> click;
    QString needs; // what else must be so first, for the failure message
    std::function<bool()> ready;
};

// Works through the steps, each once its window has the keyboard (and what once() asks is so)
// and the keys of the one before have been taken in: xdotool has ended and X's events up to
// then have been handled. False (with where it stopped) when a step waited in vain for
// 10 seconds. Boxes and modal windows open their own event loops: the steps go on from inside
// them.
inline bool performXSteps(const QList<XStep> &steps, QString *stopped)
{
    constexpr int patience = 10000;
    XEventsNote note;
    int next = 0;
    QProcess typing;
    bool typed = false; // xdotool ran for the step begun last; its events are not yet known handled
    QElapsedTimer waited; // since the last thing that happened
    waited.start();
    QTimer tick;
    bool done = false;
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
        if (waited.hasExpired(patience)) {
            // Given up: a box or modal window left open would hold the steps' callers in its
            // event loop for ever; closed, the test goes on to fail.
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
            return;
        }
        if (typing.state() != QProcess::NotRunning)
            return;
        if (typed) {
            typed = false;
            note.send();
            waited.restart();
            return;
        }
        if (!note.back())
            return;
        if (next == steps.size()) {
            done = true;
            return;
        }
        const XStep &step = steps.at(next);
        if (!keyboardAt().contains(step.window) || (step.ready && !step.ready()))
            return;
        ++next;
        waited.restart();
        if (step.click)
            QTimer::singleShot(0, qApp, step.click);
        const QString keys = step.keys ? step.keys() : QString();
        if (!keys.isEmpty()) {
            typing.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), keys});
            typed = true;
        }
    });
    tick.start(10);
    (void)QTest::qWaitFor([&] { return done || waited.hasExpired(patience); }, INT_MAX);
    tick.stop();
    if (done)
        return true;
    if (typing.state() != QProcess::NotRunning) {
        *stopped = QStringLiteral("step %1's keys were still being typed").arg(next);
        typing.kill();
    } else if (typed || !note.back()) {
        *stopped = QStringLiteral("X did not hand over the events of step %1's keys").arg(next);
    } else {
        const XStep &step = steps.at(next);
        *stopped = QStringLiteral("step %1 waited for \"%2\"%3; the keyboard is at \"%4\"")
                       .arg(next + 1)
                       .arg(step.window,
                            step.needs.isEmpty() ? QString() : QStringLiteral(" and ") + step.needs,
                            keyboardAt());
    }
    typing.waitForFinished();
    return false;
}
