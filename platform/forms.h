#pragma once

// Windows. Each window is a class derived from platform::Form that exists at most once; it
// is reached only through platform::form<T>(), which creates it on first use (also when
// another window merely reads one of its controls) and runs its Form_Load then.
//
//     class frmDemo : public platform::Form
//     {
//     public:
//         frmDemo()
//         {
//             setCaption("Demo");
//             setClientSize(6000, 3000);                      // twips
//             setWindowOptions(NoControlBox);
//             cmdSave.onClick = [this] { cmdSave_Click(); };
//             cmdMainMenu.onClick = [this] { cmdMainMenu_Click(); };
//             setWayOut(&cmdMainMenu);                        // Alt+F4 presses it
//             txtName.onChange = [this] { txtName_Change(); };
//             setDefaultButton(&cmdSave);                     // Enter presses it
//         }
//         platform::Frame Frame1{this, {120, 120, 5700, 2000}, "Name"};   // parents first
//         platform::TextBox txtName{&Frame1, {240, 360, 3000, 285}};
//         platform::CommandButton cmdSave{this, {4800, 2400, 1000, 375}, "Save"};
//         platform::CommandButton cmdMainMenu{this, {4800, 120, 615, 615}};
//         platform::MenuItem mnuFile{this, "&File"};             // see menus.h
//
//         void cmdSave_Click() { platform::form<frmOther>().lblName.setCaption(txtName.text()); }
//         void txtName_Change() { cmdSave.setEnabled(!txtName.text().isEmpty()); }
//     protected:
//         void Form_Load() override { txtName.setText("new"); }
//         void Form_Unload(bool &cancel) override { ... }
//     };
//
//     platform::form<frmDemo>().showModeless();  // created and loaded on first use
//     platform::form<frmDemo>().hide();          // keeps its state
//     platform::unload<frmDemo>();               // closing operations, then gone
//     platform::isLoaded<frmDemo>();             // false now, and creates nothing
//
// The constructor only builds the window and wires events; it must not reach other windows
// (do that in Form_Load). The instance is registered before Form_Load runs, so loads that
// reach each other get the same (half-loaded) window instead of a new one.
// Unloading runs Form_QueryUnload, then Form_Unload (either may cancel), hides the window
// and destroys it once control is back in the event loop that was running at the unload, so
// code after an unload inside one of its own members still runs safely; the next form<T>()
// makes a fresh window and loads it again. Not so while that member waits in an event loop
// of its own (a modal box or window it shows): an unload from inside that loop destroys the
// window as soon as the loop goes on, before the member returns.
//
// A close that the window system asks for (the close button a window manager draws on the
// title bar, Alt+F4, its window menu) takes the window's own way out, which each window names
// once (setWayOut): the window stores, hides, asks or ends the program as that button does.
// Discarding the window instead would lose what it holds, and a window that holds the run's
// shared state would come back loaded anew. A window that names no way out stays open: it goes
// by the program's own doing. A close asked for by code (QWidget::close) runs the closing
// operations with UnloadMode::User.
//
// Places and sizes are in twips (15 to a pixel at 96 dpi). Qt does not end the program when
// the last window closes: only platform::endProgram() (program.h) does.

#include "platform/controls.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <type_traits>
#include <typeindex>

class QEventLoop;
class QMenuBar;

namespace platform {

class MenuItem;

class Form : public QWidget, public Container
{
    Q_OBJECT
public:
    Form();
    ~Form() override;

    QWidget *containerWidget() override { return client_; }

    QString caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }

    // The inside of the window, below its menu bar; the window cannot be resized.
    void setClientSize(int widthTwips, int heightTwips);
    int clientWidth() const { return clientWidth_; }
    int clientHeight() const { return clientHeight_; }
    // The window's outer top left corner on the screen.
    void moveTo(int leftTwips, int topTwips);
    void setTop(int topTwips);
    void centreOnScreen();

    enum WindowOption {
        NoControlBox = 1, // no close, minimise or maximise button
        NoMaximizeButton = 2,
        NoMinimizeButton = 4,
        NotInTaskbar = 8,
        Borderless = 16,  // no border and no title bar (a splash)
        NeverActive = 32, // never takes the focus or the keyboard from another window (a flash)
    };
    void setWindowOptions(int options);

    Colour backColour() const { return backColour_; }
    void setBackColour(Colour colour);

    // Shows the window (and brings it to the front); the caller goes on at once. A window
    // opens with the focus where a person types (see focusOnOpening). Hidden or unloaded
    // while it has the keyboard, it gives it back to the window it was shown from
    // (keyboard.h).
    void showModeless();
    // Shows the window and returns when it is hidden or unloaded. Other windows take no input
    // meanwhile. In tests a handler set with setModalShowHandler runs instead of waiting.
    void showModal();
    bool isShownModal() const { return shownModal_; }

    // Puts the focus on the first box in tab order a person types into (a text box that is
    // not locked, a combo box, a date picker), else on the first list or grid, else on no
    // control: never on a button, check box or option button, which Space or Enter would
    // press.
    void focusFirstEntry();

    // Runs the closing operations; false when one cancelled. See the header comment.
    bool unload();

    // The window's own way out, which a close asked for by the window system takes: its return
    // or close button, pressed as a click presses it (while the button is disabled or hidden
    // the window has no way out and stays); or WayOutIsClosing, where the close itself is the
    // way out (a main window whose close saves and ends the program): the closing operations
    // run with UnloadMode::User, as for a close asked for by code.
    void setWayOut(CommandButton *button);
    enum ClosingWayOut { WayOutIsClosing };
    void setWayOut(ClosingWayOut);

    // Enter presses the default button, Esc the cancel button (when enabled and shown).
    // Either may be none; with no cancel button set, Esc presses the button captioned
    // "Cancel", if the window has one.
    void setDefaultButton(CommandButton *button);
    CommandButton *defaultButton() const { return defaultButton_; }
    // Enter presses the default button only from the controls inside `area` (a frame, say):
    // Enter in any other box of the window does nothing. None: from anywhere in the window.
    void setDefaultButtonReach(const Control *area) { defaultButtonReach_ = area; }
    void setCancelButton(CommandButton *button);
    CommandButton *cancelButton() const { return cancelButton_; }

    QMenuBar *menuBar();

    enum class UnloadMode { Code, User };

protected:
    virtual void Form_Load() {}
    virtual void Form_QueryUnload(bool &cancel, UnloadMode mode) {}
    virtual void Form_Unload(bool &cancel) {}
    // Runs as the window is shown: the focus stays on the control that held it when the
    // window was last shown (or that code gave it before showing) while that control can
    // still take it and is no button, check box or option button; otherwise
    // focusFirstEntry(). A window with its own place for the focus overrides this.
    virtual void focusOnOpening();

    // A close from the window system takes the way out; see the header comment.
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend struct FormRegistry;
    friend class KeyFilter;
    friend class MenuItem;
    bool runClosingOperations(UnloadMode mode);
    bool closeAsUser();
    void takeWayOut();
    void discard();
    void layoutClient();
    bool canTakeFocus(const QWidget *widget) const;
    bool pressDefault(QWidget *focus);
    bool pressCancel();

    QWidget *client_;
    QMenuBar *menuBar_ = nullptr;
    int clientWidth_ = 4800;
    int clientHeight_ = 3600;
    Colour backColour_ = colours::ButtonFace;
    CommandButton *defaultButton_ = nullptr;
    CommandButton *cancelButton_ = nullptr;
    const Control *defaultButtonReach_ = nullptr;
    CommandButton *wayOutButton_ = nullptr;
    bool wayOutIsClosing_ = false;
    QEventLoop *modalLoop_ = nullptr;
    // The window that had the keyboard when this one was shown: it gets it back on hiding.
    QPointer<QWidget> shownFrom_;
    bool shownModal_ = false;
    bool discarded_ = false;
    bool closing_ = false;
    std::type_index type_ = typeid(Form);
};

struct FormRegistry
{
    static Form *find(std::type_index type);
    static void add(std::type_index type, Form *form);
    static void load(Form *form) { form->Form_Load(); }
    static QList<Form *> loaded();
    static void discard(Form *form) { form->discard(); }
    static void destroyAll();
};

// The one window of class T, created and loaded on first use.
template <class T> T &form()
{
    static_assert(std::is_base_of_v<Form, T>, "windows derive from platform::Form");
    if (Form *existing = FormRegistry::find(typeid(T)))
        return static_cast<T &>(*existing);
    T *created = new T;
    FormRegistry::add(typeid(T), created);
    FormRegistry::load(created);
    return *created;
}

// Whether the window exists; never creates it.
template <class T> bool isLoaded()
{
    return FormRegistry::find(typeid(T)) != nullptr;
}

// Unloads the window if it exists (creating nothing); false when its closing operations
// cancelled.
template <class T> bool unload()
{
    if (Form *existing = FormRegistry::find(typeid(T)))
        return existing->unload();
    return true;
}

// Every window that exists now, in no particular order.
inline QList<Form *> loadedForms()
{
    return FormRegistry::loaded();
}

// Unloads the window without its closing operations, as the end of the program leaves every
// window: it is hidden, what it shows and holds goes with it, and the next form<T>() makes it
// anew. Safe inside one of its own members, as unload() is, as long as no event loop that a
// member of the window started (a modal box or window it waits on) is running: the window is
// destroyed when control is back in the loop that runs at the discard, which would be before
// that member returns.
inline void discardForm(Form &form)
{
    FormRegistry::discard(&form);
}

// Tests: destroys every window at once, without closing operations.
void destroyAllForms();

// Tests: showModal() calls this with the window (shown, marked modal) instead of waiting,
// then returns. The handler may work the window (fill boxes, press buttons) as a user would.
// An empty function brings back the real wait.
using ModalShowHandler = std::function<void(Form &)>;
void setModalShowHandler(ModalShowHandler handler);

} // namespace platform
