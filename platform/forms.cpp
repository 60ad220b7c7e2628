#include "platform/forms.h"

#include "platform/fonts.h"
#include "platform/keyboard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include <map>

namespace platform {

namespace {

std::map<std::type_index, Form *> &registry()
{
    static std::map<std::type_index, Form *> forms;
    return forms;
}

ModalShowHandler &modalHandler()
{
    static ModalShowHandler handler;
    return handler;
}

} // namespace

// Enter and Esc reach the window's default and cancel buttons from whichever control has
// the focus; a multi-line box without a default button keeps its Enter for a new line.
class KeyFilter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        auto *owner = qobject_cast<Form *>(widget->window());
        if (!owner)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return owner->pressDefault(widget);
        if (key->key() == Qt::Key_Escape)
            return owner->pressCancel();
        return false;
    }
};

Form *FormRegistry::find(std::type_index type)
{
    const auto found = registry().find(type);
    return found == registry().end() ? nullptr : found->second;
}

QList<Form *> FormRegistry::loaded()
{
    QList<Form *> forms;
    for (const auto &entry : registry())
        forms << entry.second;
    return forms;
}

void FormRegistry::add(std::type_index type, Form *form)
{
    registry()[type] = form;
    form->type_ = type;
}

Form::Form() : client_(new QWidget(this))
{
    // Windows end the program only where the program says so.
    QApplication::setQuitOnLastWindowClosed(false);
    useDesignFonts();
    static KeyFilter *keys = nullptr;
    if (!keys) {
        keys = new KeyFilter(qApp);
        qApp->installEventFilter(keys);
    }
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    layoutClient();
}

Form::~Form()
{
    auto &forms = registry();
    const auto found = forms.find(type_);
    if (found != forms.end() && found->second == this)
        forms.erase(found);
}

void Form::setClientSize(int widthTwips, int heightTwips)
{
    clientWidth_ = widthTwips;
    clientHeight_ = heightTwips;
    layoutClient();
}

void Form::layoutClient()
{
    const int width = twips(clientWidth_);
    const int height = twips(clientHeight_);
    int top = 0;
    if (menuBar_) {
        top = menuBar_->heightForWidth(width);
        if (top <= 0)
            top = menuBar_->sizeHint().height();
        menuBar_->setGeometry(0, 0, width, top);
    }
    client_->setGeometry(0, top, width, height);
    setFixedSize(width, top + height);
}

void Form::moveTo(int leftTwips, int topTwips)
{
    move(twips(leftTwips), twips(topTwips));
}

void Form::setTop(int topTwips)
{
    move(x(), twips(topTwips));
}

void Form::centreOnScreen()
{
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize outer = frameGeometry().size();
    move(area.x() + (area.width() - outer.width()) / 2,
         area.y() + (area.height() - outer.height()) / 2);
}

void Form::setWindowOptions(int options)
{
    Qt::WindowFlags flags = Qt::Window;
    if (options & NotInTaskbar)
        flags = Qt::Tool;
    if (options & Borderless) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (!(options & NoControlBox)) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (!(options & NoMinimizeButton))
                flags |= Qt::WindowMinimizeButtonHint;
        }
    }
    if (options & NeverActive)
        flags |= Qt::WindowDoesNotAcceptFocus;
    setAttribute(Qt::WA_ShowWithoutActivating, (options & NeverActive) != 0);
    const bool wasVisible = isVisible();
    setWindowFlags(flags);
    if (wasVisible)
        show();
}

void Form::setBackColour(Colour colour)
{
    backColour_ = colour;
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, toQColor(colour));
    client_->setPalette(palette);
    client_->setAutoFillBackground(true);
}

void Form::showModeless()
{
    const bool takesKeyboard = !testAttribute(Qt::WA_ShowWithoutActivating);
    if (takesKeyboard)
        if (QWidget *from = keyboardWindow(); from && from != this)
            shownFrom_ = from;
    // Opened again while minimised (its title bar's button, the window manager), it comes back
    // as it was left: a window shown but out of sight would leave its opener doing nothing.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    // The offscreen platform of the tests has no stacking and says so on every raise.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        raise();
    if (takesKeyboard)
        giveKeyboardTo(this);
}

namespace {

// Space or Enter on it presses it.
bool pressable(const QWidget *widget)
{
    return qobject_cast<const QAbstractButton *>(widget) != nullptr;
}

// A box a person types into.
bool entryBox(const QWidget *widget)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(widget)) {
        // The editor inside a combo box or a date picker: the outer control counts.
        const QWidget *parent = widget->parentWidget();
        if (qobject_cast<const QComboBox *>(parent) ||
            qobject_cast<const QAbstractSpinBox *>(parent))
            return false;
        return !line->isReadOnly();
    }
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    return qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget);
}

} // namespace

void Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        focusOnOpening();
}

bool Form::canTakeFocus(const QWidget *widget) const
{
    return widget->window() == this && widget->isEnabled() && widget->isVisibleTo(this) &&
           (widget->focusPolicy() & Qt::TabFocus);
}

void Form::focusOnOpening()
{
    if (QWidget *current = focusWidget(); current && canTakeFocus(current) && !pressable(current))
        return;
    focusFirstEntry();
}

void Form::focusFirstEntry()
{
    QWidget *list = nullptr;
    for (QWidget *widget = nextInFocusChain(); widget && widget != this;
         widget = widget->nextInFocusChain()) {
        if (!canTakeFocus(widget))
            continue;
        if (entryBox(widget)) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (!list && qobject_cast<QAbstractItemView *>(widget))
            list = widget;
    }
    // With nothing to type into, the window itself takes the keys: Qt would give them to the
    // first button.
    (list ? list : static_cast<QWidget *>(this))->setFocus(Qt::OtherFocusReason);
}

void Form::showModal()
{
    if (shownModal_ && isVisible())
        return;
    if (isVisible())
        hide(); // modality only takes effect on a window being shown
    shownModal_ = true;
    setWindowModality(Qt::ApplicationModal);
    showModeless();
    if (const ModalShowHandler handler = modalHandler()) {
        handler(*this);
        return;
    }
    QPointer<Form> self(this);
    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    if (self)
        self->modalLoop_ = nullptr;
}

void Form::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return; // minimised: still shown as far as the program is concerned
    if (modalLoop_)
        modalLoop_->quit();
    if (shownModal_) {
        shownModal_ = false;
        setWindowModality(Qt::NonModal);
    }
    handKeyboardOn(this, shownFrom_);
}

void Form::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A modal window minimised by the window manager (which draws the button whatever the window
    // asks for) leaves every other window blocked, and the clicks on them never reach the
    // program: it comes back at once, in front and with the keyboard.
    if (event->type() != QEvent::WindowStateChange || !event->spontaneous() || !shownModal_ ||
        !isMinimized())
        return;
    QTimer::singleShot(0, this, [this] {
        if (!shownModal_ || !isMinimized())
            return;
        setWindowState(windowState() & ~Qt::WindowMinimized);
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            raise();
        giveKeyboardTo(this);
    });
}

bool Form::runClosingOperations(UnloadMode mode)
{
    bool cancel = false;
    closing_ = true;
    Form_QueryUnload(cancel, mode);
    if (!cancel)
        Form_Unload(cancel);
    closing_ = false;
    return !cancel;
}

bool Form::unload()
{
    if (discarded_)
        return true;
    if (closing_) {
        // An unload asked for from inside the closing operations: they are running already.
        return true;
    }
    if (!runClosingOperations(UnloadMode::Code))
        return false;
    discard();
    return true;
}

bool Form::closeAsUser()
{
    if (!runClosingOperations(UnloadMode::User))
        return false;
    discard();
    return true;
}

void Form::closeEvent(QCloseEvent *event)
{
    if (discarded_ || closing_) {
        event->accept();
        return;
    }
    if (event->spontaneous()) {
        // The window system asks: the way out decides whether the window hides, goes or stays,
        // and has done so by the time it returns.
        event->ignore();
        takeWayOut();
        return;
    }
    event->setAccepted(closeAsUser());
}

void Form::setWayOut(CommandButton *button)
{
    wayOutButton_ = button;
    wayOutIsClosing_ = false;
}

void Form::setWayOut(ClosingWayOut)
{
    wayOutButton_ = nullptr;
    wayOutIsClosing_ = true;
}

namespace {
bool usable(CommandButton *button)
{
    return button && button->widget() && button->widget()->isEnabled() &&
           button->widget()->isVisibleTo(button->widget()->window());
}
} // namespace

void Form::takeWayOut()
{
    if (wayOutIsClosing_)
        closeAsUser();
    else if (usable(wayOutButton_))
        wayOutButton_->click();
}

void Form::discard()
{
    if (discarded_)
        return;
    discarded_ = true;
    auto &forms = registry();
    const auto found = forms.find(type_);
    if (found != forms.end() && found->second == this)
        forms.erase(found);
    for (QTimer *timer : findChildren<QTimer *>())
        timer->stop();
    hide();
    deleteLater();
}

void Form::setDefaultButton(CommandButton *button)
{
    if (defaultButton_)
        if (auto *old = qobject_cast<QPushButton *>(defaultButton_->widget()))
            old->setDefault(false);
    defaultButton_ = button;
    if (button)
        if (auto *shown = qobject_cast<QPushButton *>(button->widget()))
            shown->setDefault(true);
}

void Form::setCancelButton(CommandButton *button)
{
    cancelButton_ = button;
}

bool Form::pressDefault(QWidget *focus)
{
    // A button with the focus takes Enter itself.
    if (auto *button = qobject_cast<QAbstractButton *>(focus)) {
        if (qobject_cast<QPushButton *>(focus)) {
            button->click();
            return true;
        }
    }
    if (!usable(defaultButton_))
        return false;
    if (defaultButtonReach_ && focus != defaultButtonReach_->widget() &&
        !defaultButtonReach_->widget()->isAncestorOf(focus))
        return false;
    defaultButton_->click();
    return true;
}

bool Form::pressCancel()
{
    CommandButton *cancel = cancelButton_;
    // A window given no cancel button has its button captioned Cancel pressed by Esc, so that
    // Esc cancels every dialog that offers Cancel.
    if (!cancel) {
        for (Control *control : Control::controlsIn(this)) {
            auto *button = dynamic_cast<CommandButton *>(control);
            if (button &&
                QString(button->caption()).remove(QLatin1Char('&')) == QLatin1String("Cancel")) {
                cancel = button;
                break;
            }
        }
    }
    if (!usable(cancel))
        return false;
    cancel->click();
    return true;
}

QMenuBar *Form::menuBar()
{
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setNativeMenuBar(false);
        menuBar_->show();
        layoutClient();
    }
    return menuBar_;
}

void FormRegistry::destroyAll()
{
    const auto forms = registry();
    registry().clear();
    for (const auto &entry : forms) {
        entry.second->discarded_ = true;
        delete entry.second;
    }
}

void destroyAllForms()
{
    FormRegistry::destroyAll();
}

void setModalShowHandler(ModalShowHandler handler)
{
    modalHandler() = std::move(handler);
}

} // namespace platform
