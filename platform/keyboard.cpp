#include "platform/keyboard.h"

#include <QApplication>
#include <QWindow>

#include <vector>

namespace platform {

namespace {

// Windows that can have the keyboard: not a menu, a tip or a window that never takes it.
bool takesKeyboard(const QWidget *window)
{
    if (!window || !window->isWindow())
        return false;
    const Qt::WindowType type = window->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen &&
           !(window->windowFlags() & Qt::WindowDoesNotAcceptFocus) &&
           !window->testAttribute(Qt::WA_ShowWithoutActivating);
}

bool bringBackModalBlocking(QWindow *now);

// The windows that had the keyboard, the latest last. The program's own requests go in at
// once; the window system's answers (and a window manager's own choices) follow as they come,
// so the latest entry is the window that has the keyboard or is about to get it.
class Holders
{
public:
    Holders()
    {
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [this](QWindow *now) {
            if (!now)
                return; // the keyboard left the program, or is on its way to one of ours
            if (bringBackModalBlocking(now))
                return;
            for (QWidget *window : QApplication::topLevelWidgets())
                if (window->windowHandle() == now) {
                    note(window);
                    return;
                }
        });
    }

    void note(QWidget *window)
    {
        if (!takesKeyboard(window))
            return;
        forget(window);
        windows_.emplace_back(window);
        if (windows_.size() > 32)
            windows_.erase(windows_.begin());
    }

    void forget(const QWidget *window)
    {
        std::erase_if(windows_, [window](const QPointer<QWidget> &held) {
            return !held || held.data() == window;
        });
    }

    QWidget *latest() const
    {
        for (auto held = windows_.rbegin(); held != windows_.rend(); ++held)
            if (*held)
                return held->data();
        return nullptr;
    }

    QWidget *latestShown(const QWidget *except) const
    {
        for (auto held = windows_.rbegin(); held != windows_.rend(); ++held)
            if (*held && held->data() != except && (*held)->isVisible())
                return held->data();
        return nullptr;
    }

    // The window the program itself last gave the keyboard to. Unlike the list above it never
    // follows the window system: a menu closing hands the keyboard back to its window for a
    // moment, which is no choice of the program's.
    void request(QWidget *window) { requested_ = window; }
    QWidget *requested() const { return requested_; }

private:
    std::vector<QPointer<QWidget>> windows_;
    QPointer<QWidget> requested_;
};

// Whether `window` is `ancestor` or stands on it (a box, a menu of it).
bool standsOn(const QWindow *window, const QWindow *ancestor)
{
    for (; window; window = window->transientParent())
        if (window == ancestor)
            return true;
    return false;
}

// A window blocked by a modal box takes no keys and no clicks. Given the keyboard all the same
// (the person clicked it, or the window manager chose it), it would leave the program looking
// frozen while the box is minimised or hidden behind: the box comes back instead, restored,
// raised and with the keyboard, as a click on the blocked window brings it back on desktops
// that do so themselves.
bool bringBackModalBlocking(QWindow *now)
{
    QWindow *modal = QGuiApplication::modalWindow();
    if (!modal || standsOn(now, modal))
        return false;
    if (modal->modality() == Qt::WindowModal && !standsOn(modal, now))
        return false; // a box that blocks only the window it stands on
    QWidget *box = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->windowHandle() == modal)
            box = window;
    if (!box || !box->isVisible())
        return false;
    if (box->isMinimized())
        box->setWindowState(box->windowState() & ~Qt::WindowMinimized);
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        box->raise();
    giveKeyboardTo(box);
    return true;
}

Holders &holders()
{
    static Holders *instance = new Holders; // lives as long as the application
    return *instance;
}

} // namespace

QWidget *keyboardWindow()
{
    if (QWidget *window = holders().latestShown(nullptr))
        return window;
    QWidget *active = QApplication::activeWindow();
    return active && active->isVisible() ? active : nullptr;
}

namespace {

// X maps a window that was hidden only some time after it is shown again, and Qt activates a
// window asked for while it is unmapped only once it is mapped: by then the program may have
// given the keyboard to another window (the one it shows in front), which would lose it. So
// from its hiding until X has shown it again a window is watched, and an activation asked for
// meanwhile is carried out then, unless the program has given the keyboard to another window
// since. What the window system did meanwhile (a menu handing the keyboard back to the window
// it belongs to as it closes) does not count: the latest opening wins.
class MapWatch : public QObject
{
public:
    static constexpr QLatin1StringView Name{"mapWatch"};

    static MapWatch *of(QWidget *window)
    {
        return static_cast<MapWatch *>(
            window->findChild<QObject *>(Name, Qt::FindDirectChildrenOnly));
    }

    explicit MapWatch(QWidget *window)
        : QObject(window), window_(window), unmapped_(!window->windowHandle()->isExposed())
    {
        setObjectName(Name);
        window->windowHandle()->installEventFilter(this);
    }

    void activateWhenMapped() { activate_ = true; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Expose || watched != window_->windowHandle())
            return false;
        // An exposure still on its way from before the hiding is not the showing again.
        if (!window_->windowHandle()->isExposed()) {
            unmapped_ = true;
            return false;
        }
        if (!unmapped_)
            return false;
        watched->removeEventFilter(this);
        deleteLater();
        if (activate_ && holders().requested() == window_ && window_->isVisible())
            window_->activateWindow();
        return false;
    }

private:
    QWidget *window_;
    bool unmapped_;
    bool activate_ = false;
};

bool watchesMapping()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

void giveKeyboardTo(QWidget *window)
{
    if (!window)
        return;
    window = window->window();
    if (!window->isVisible())
        return;
    holders().note(window);
    holders().request(window);
    if (MapWatch *watch = MapWatch::of(window)) {
        watch->activateWhenMapped();
        return;
    }
    // With no window manager Qt sets the X input focus itself; the window's Qt focus follows
    // as its activation comes back, so the control that had the focus gets its GotFocus.
    window->activateWindow();
}

void handKeyboardOn(QWidget *closing, QWidget *from)
{
    if (closing && closing->isWindow() && closing->windowHandle() && watchesMapping() &&
        !MapWatch::of(closing))
        new MapWatch(closing);
    if (!closing || holders().latest() != closing)
        return;
    holders().forget(closing);
    if (from && from->window() != closing && from->isVisible())
        giveKeyboardTo(from);
    else if (QWidget *before = holders().latestShown(closing))
        giveKeyboardTo(before);
}

KeyboardReturn::KeyboardReturn() : window_(keyboardWindow()) {}

KeyboardReturn::~KeyboardReturn()
{
    giveBack();
}

void KeyboardReturn::giveBack()
{
    if (given_)
        return;
    given_ = true;
    giveKeyboardTo(window_);
}

} // namespace platform
