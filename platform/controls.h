#pragma once

// The controls of the windows: thin classes over Qt widgets, placed in twips inside a window,
// a frame or a page of a tab control. A window declares them as members, parent first, and
// wires their events to its own members in its constructor (see forms.h for a whole window):
//
//     platform::Frame Frame5{this, {8520, 1500, 2775, 1755}, "Options"};
//     platform::CommandButton cmdAdd{&Frame5, {60, 240, 855, 795}, "Open New Work Order"};
//     platform::TextBox txtLabor{SSTab1.page(1), {180, 840, 8055, 2835},
//                                platform::TextBox::MultiLine, platform::TextBox::Vertical};
//     ...
//     cmdAdd.onClick = [this] { cmdAdd_Click(); };
//     txtLabor.onChange = [this] { txtLabor_Change(); };
//
// Events are std::function members (onClick, onChange, onDblClick, onGotFocus,
// onLostFocus, onTimer). They run at once, inside the statement that caused them, for the
// user and for code alike:
// - a text box's or label's onChange runs inside setText/setCaption (and on each keystroke),
//   and only when the text really changes;
// - setText puts the caret before the text, except inside the onChange of the user's own
//   edit of that box (a search box removing the apostrophe just typed): there the caret and
//   any selection stay after the same characters, and a text put into a box the user has
//   just emptied is selected, so the next key replaces it;
// - a check box's onClick runs whenever its value changes, also by setValue;
// - an option button's onClick runs when it becomes selected, also by setValue(true);
// - a list's or combo box's onClick runs when the user picks an entry and when code sets
//   listIndex (or a selection) to something new;
// - a tab control's onClick(previousTab) runs when the tab changes, also by setTab.
// setFocus() on a control that cannot take the focus (hidden, disabled, on a hidden page or
// in a hidden or disabled frame, or in a window not shown) does nothing.
//
// Properties read back exactly what was set: positions and sizes in twips, colours as the
// numbers of colors.h, enabled and visible as the control's own setting (a control inside a
// disabled frame still reads enabled).
// A multi-line text box gives back exactly the text put in, CR LF line ends included; a line
// the user breaks becomes CR LF too.

#include "platform/colors.h"

#include <QDate>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QCheckBox;
class QDateEdit;
class QTimer;
class QWidget;

namespace platform {

class Form;

// 15 twips to a pixel (96 dots an inch).
int twips(int twipsValue);
int pixelsToTwips(int pixels);
QRect twipsRect(const QRect &twipsPlace);

// A caption that a control cannot show whole in its own font: the text as shown, the room it
// needs and the room the control gives it (inside the style's margins), in pixels.
struct CutCaption
{
    QString text;
    QSize needed;
    QSize room;
};

// What controls are placed in: a window, a frame, a page of a tab control.
class Container
{
public:
    virtual QWidget *containerWidget() = 0;

protected:
    ~Container() = default;
};

class Control
{
public:
    // The controls placed in a widget (a window, a frame) and in what they hold, each
    // container before its contents.
    static std::vector<Control *> controlsIn(const QWidget *container);

    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;
    virtual ~Control();

    QWidget *widget() const { return widget_; }
    // The window the control is in.
    Form *form() const;

    int left() const { return place_.x(); }
    int top() const { return place_.y(); }
    int width() const { return place_.width(); }
    int height() const { return place_.height(); }
    void setLeft(int twipsValue);
    void setTop(int twipsValue);
    void setWidth(int twipsValue);
    void setHeight(int twipsValue);
    void setPlace(const QRect &twipsPlace);

    bool enabled() const;
    void setEnabled(bool enabled);
    bool visible() const;
    void setVisible(bool visible);
    // Whether it shows when its window does: it and every frame it is in are visible. A page
    // of a tab control counts as shown, whichever tab is chosen.
    bool shownWithWindow() const;
    // Whether the user could reach it now: enabled and shown, with every container.
    bool canTakeFocus() const;
    void setFocus();
    bool hasFocus() const;

    QString toolTip() const;
    void setToolTip(const QString &text);

    Colour backColour() const { return backColour_; }
    void setBackColour(Colour colour);
    Colour foreColour() const { return foreColour_; }
    void setForeColour(Colour colour);

    enum FontStyle { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };
    void setFont(const QString &family, double points, int styles = Regular);
    bool fontBold() const;
    void setFontBold(bool bold);
    bool fontItalic() const;
    void setFontItalic(bool italic);
    bool fontUnderline() const;
    void setFontUnderline(bool underline);

    bool tabStop() const;
    void setTabStop(bool tabStop);

    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;

    // The captions the control shows (a grid: its headings) that are wider than the control,
    // or that wrap into more lines than its height holds; empty when all show whole.
    virtual std::vector<CutCaption> cutCaptions() const { return {}; }

protected:
    // Takes the widget (made without a parent) and puts it into the container.
    Control(Container *parent, const QRect &twipsPlace, QWidget *widget, Colour back, Colour fore);
    // How the back colour shows: as the editing area (text boxes, lists), as the button, or
    // as a filled background (labels with a back colour, frames, check boxes).
    enum BackPaint { PaintsBase, PaintsButton, FillsWindow, Transparent };
    virtual BackPaint backPaint() const { return PaintsBase; }
    bool backColourSet() const { return backSet_; }
    void applyBackColour();
    // Labels and text boxes show data: inside a disabled frame they are locked but keep their
    // look, and only one disabled itself greys. Others grey with their frame.
    virtual bool keepsLookWhenLocked() const { return false; }
    void showOwnLook();
    // The context of the widget's signal connections: they end with the control.
    QObject *hooks() const { return events_; }
    // After the widget sized itself (a label sized to its text).
    void adoptWidgetSize();
    static void run(const std::function<void()> &event)
    {
        if (event)
            event();
    }
    // A click of the left mouse button on the widget.
    virtual void widgetClicked() {}

private:
    friend class ControlEvents;
    QPointer<QWidget> widget_;
    QObject *events_ = nullptr;
    QRect place_;
    Colour backColour_;
    Colour foreColour_;
    bool backSet_ = false;
};

class Label : public Control
{
public:
    Label(Container *parent, const QRect &twipsPlace, const QString &caption = QString());

    QString caption() const { return caption_; }
    void setCaption(const QString &caption);

    void setAlignment(Qt::Alignment alignment);
    // Sized to its text (one line), keeping its left and top.
    void setAutoSize(bool autoSize);
    void setBorder(bool border);
    // A label shows its back colour once one is set, unless made transparent.
    void setTransparent(bool transparent);
    // "&&" shows one "&" and a single "&" marks the access key (it is not shown). Labels
    // holding data that may contain "&" turn this off.
    void setUseMnemonic(bool useMnemonic);
    void setWordWrap(bool wrap);

    std::function<void()> onChange;
    std::function<void()> onClick;

    std::vector<CutCaption> cutCaptions() const override;

protected:
    BackPaint backPaint() const override;
    bool keepsLookWhenLocked() const override { return true; }
    void widgetClicked() override;

private:
    void showCaption();
    QLabel *label_;
    QString caption_;
    bool autoSize_ = false;
    bool transparent_ = false;
    bool useMnemonic_ = true;
};

class TextBox : public Control
{
public:
    enum Lines { SingleLine, MultiLine };
    enum ScrollBars { NoScrollBars, Horizontal, Vertical, Both };
    TextBox(Container *parent, const QRect &twipsPlace, Lines lines = SingleLine,
            ScrollBars scrollBars = NoScrollBars);

    QString text() const { return text_; }
    void setText(const QString &text);

    // Limits what the user types (0: no limit). Code may still put in a longer text,
    // which is kept whole.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int length);
    // Read-only for the user; code still sets the text.
    bool locked() const;
    void setLocked(bool locked);
    void setAlignment(Qt::Alignment alignment);
    bool isMultiLine() const { return plain_ != nullptr; }

    // The selection, in characters of text() (a CR LF counts two). With no selection
    // selStart is the caret and selLength 0.
    int selStart() const;
    int selLength() const;
    QString selText() const;
    void setSelStart(int start);
    void setSelLength(int length);
    // Replaces the selection (or inserts at the caret); the caret ends after the new text.
    void setSelText(const QString &text);
    void selectAll();

    std::function<void()> onChange;

protected:
    bool keepsLookWhenLocked() const override { return true; }

private:
    void changedByUser();
    void putText(const QString &text, int anchor, int caret);
    void putTypedText(const QString &text);
    QString widgetText() const;
    void widgetSelection(int *start, int *end) const;
    void widgetAnchorAndCaret(int *anchor, int *caret) const;
    void setWidgetSelection(int start, int end);
    int toWidgetPosition(int textPosition) const;
    int toTextPosition(int widgetPosition) const;

    QLineEdit *line_ = nullptr;
    QPlainTextEdit *plain_ = nullptr;
    QString text_;
    int maxLength_ = 0;
    bool putting_ = false;
    // While the onChange of the user's edit runs: the user's selection (anchor and caret,
    // in characters of text()), which a text written back keeps.
    bool typing_ = false;
    int typedAnchor_ = 0;
    int typedCaret_ = 0;
};

// One of the style's standard pictures (QStyle::SP_...), for a button or an image. The style
// reads every size's file again each time it is asked; these are read once.
QIcon standardPicture(QStyle::StandardPixmap which);

class CommandButton : public Control
{
public:
    CommandButton(Container *parent, const QRect &twipsPlace, const QString &caption = QString());

    QString caption() const;
    void setCaption(const QString &caption);
    // Shown above the caption.
    QIcon picture() const;
    void setPicture(const QIcon &picture);
    // As the user's click: runs onClick when the button is enabled.
    void click();

    std::function<void()> onClick;

    std::vector<CutCaption> cutCaptions() const override;

protected:
    BackPaint backPaint() const override { return PaintsButton; }
};

class CheckBox : public Control
{
public:
    CheckBox(Container *parent, const QRect &twipsPlace, const QString &caption = QString());

    QString caption() const;
    void setCaption(const QString &caption);
    // 0 unticked, 1 ticked.
    int value() const;
    void setValue(int value);

    std::function<void()> onClick;

    std::vector<CutCaption> cutCaptions() const override;

protected:
    BackPaint backPaint() const override { return FillsWindow; }

private:
    QCheckBox *box_;
};

// Option buttons in one container exclude each other.
class OptionButton : public Control
{
public:
    OptionButton(Container *parent, const QRect &twipsPlace, const QString &caption = QString());

    QString caption() const;
    void setCaption(const QString &caption);
    bool value() const;
    void setValue(bool selected);

    std::function<void()> onClick;

    std::vector<CutCaption> cutCaptions() const override;

protected:
    BackPaint backPaint() const override { return FillsWindow; }

private:
    QRadioButton *button_;
};

// Disabling a frame disables what is inside; hiding it hides what is inside. Places inside
// are from the frame's top left corner.
class Frame : public Control, public Container
{
public:
    Frame(Container *parent, const QRect &twipsPlace, const QString &caption = QString());

    QWidget *containerWidget() override { return widget(); }
    QString caption() const;
    void setCaption(const QString &caption);
    // Without its border the frame shows neither border nor caption.
    void setBorder(bool border);

    std::vector<CutCaption> cutCaptions() const override;

protected:
    BackPaint backPaint() const override { return FillsWindow; }
};

// Tabs in one row. Places on a page are from the tab control's top left corner, so a
// control at top 420 stands below the tabs.
class TabControl : public Control
{
public:
    TabControl(Container *parent, const QRect &twipsPlace, const QStringList &captions);
    ~TabControl() override;

    Container *page(int index);
    int tabCount() const;
    int tab() const;
    // Selecting another tab runs onClick(previous tab), as the user's click does.
    void setTab(int index);
    QString tabCaption(int index) const;
    void setTabCaption(int index, const QString &caption);

    std::function<void(int previousTab)> onClick;

private:
    class Page;
    void showTab(int index);
    std::vector<std::unique_ptr<Page>> pages_;
    int current_ = 0;
};

// A list of texts, each with a 64-bit number (item data). TAB characters in a text line up
// at the list's tab stops.
class ListBox : public Control
{
public:
    enum Selection { Single, MultiSimple, MultiExtended };
    ListBox(Container *parent, const QRect &twipsPlace, bool sorted = false,
            Selection selection = Single);

    // Adds an entry (in sorted lists at its place, letter case ignored); returns its index,
    // also kept as newIndex().
    int addItem(const QString &text, qint64 itemData = 0);
    // Adds the entries in one step, as addItem would one after another (`itemData` beside
    // `texts`, missing ones 0): a list of thousands of rows is laid out once, not per row.
    void addItems(const QStringList &texts, const QList<qint64> &itemData = {});
    void removeItem(int index);
    void clear();
    int listCount() const;
    QString list(int index) const;
    qint64 itemData(int index) const;
    void setItemData(int index, qint64 data);
    int newIndex() const { return newIndex_; }
    bool sorted() const { return sorted_; }

    // The current entry (-1 none); its text is text().
    int listIndex() const;
    void setListIndex(int index);
    QString text() const;
    bool selected(int index) const;
    void setSelected(int index, bool selected);
    int selCount() const;

    std::function<void()> onClick;
    std::function<void()> onDblClick;

private:
    friend class ListWidget;
    QListWidget *list_;
    bool sorted_;
    int newIndex_ = -1;
    bool quiet_ = false;
};

class ComboBox : public Control
{
public:
    enum Style { DropDownCombo, SimpleCombo, DropDownList };
    ComboBox(Container *parent, const QRect &twipsPlace, Style style = DropDownCombo,
             bool sorted = false);

    int addItem(const QString &text, qint64 itemData = 0);
    void removeItem(int index);
    void clear();
    int listCount() const;
    QString list(int index) const;
    qint64 itemData(int index) const;
    void setItemData(int index, qint64 data);
    int newIndex() const { return newIndex_; }

    // -1 when no entry is chosen (or the typed text is no entry's).
    int listIndex() const;
    void setListIndex(int index);
    QString text() const;
    // In a drop-down list this chooses the entry of that text (letter case ignored) and
    // returns false, changing nothing, when there is none. Otherwise it sets the typed text.
    bool setText(const QString &text);

    std::function<void()> onChange; // the typed text changed
    std::function<void()> onClick;  // an entry was chosen

    // The text shown, when it is wider than the box.
    std::vector<CutCaption> cutCaptions() const override;

private:
    int insertAt(const QString &text) const;
    QComboBox *combo_;
    Style style_;
    bool sorted_;
    int newIndex_ = -1;
    bool quiet_ = false;
    QString lastText_;
};

class Image : public Control
{
public:
    Image(Container *parent, const QRect &twipsPlace);
    void setPicture(const QPixmap &picture);
    // Stretched to the control's size, or shown at its own size.
    void setStretch(bool stretch);

    std::function<void()> onClick;

protected:
    BackPaint backPaint() const override { return backColourSet() ? FillsWindow : Transparent; }
    void widgetClicked() override;

private:
    QLabel *label_;
    QPixmap picture_;
    bool stretch_ = false;
};

// A straight line between two points of its container, in twips, in the fore colour.
class Line : public Control
{
public:
    Line(Container *parent, int x1, int y1, int x2, int y2);

protected:
    BackPaint backPaint() const override { return Transparent; }
};

// Ticks every interval while enabled, from its creation on; interval 0 never ticks. The
// window's unload stops it.
class Timer
{
public:
    Timer(Container *parent, int intervalMs, bool enabled = true);
    ~Timer();
    Timer(const Timer &) = delete;
    Timer &operator=(const Timer &) = delete;

    int interval() const;
    void setInterval(int intervalMs);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    std::function<void()> onTimer;

private:
    void update();
    QPointer<QTimer> timer_;
    bool enabled_;
};

// A date without a time; today's date (from the platform clock) until set. Typed into part by
// part, as platform/datetyping.h describes, with a calendar to drop down.
class DatePicker : public Control
{
public:
    DatePicker(Container *parent, const QRect &twipsPlace);
    QDate value() const;
    void setValue(const QDate &date);

    std::function<void()> onChange;

private:
    QDateEdit *edit_;
    QDate value_;
};

// The files of a folder whose names fit a pattern ("*.txt*"; several joined by ";"), letter
// case ignored, ordered by name.
class FileListBox : public Control
{
public:
    FileListBox(Container *parent, const QRect &twipsPlace, const QString &pattern = "*.*");

    QString path() const { return path_; }
    // False, changing nothing, when the folder cannot be read.
    bool setPath(const QString &folder);
    QString pattern() const { return pattern_; }
    void setPattern(const QString &pattern);
    void refresh();

    int listCount() const;
    QString list(int index) const;
    int listIndex() const;
    void setListIndex(int index);
    QString fileName() const;

    std::function<void()> onClick;
    std::function<void()> onDblClick;

private:
    QListWidget *list_;
    QString path_;
    QString pattern_;
    bool quiet_ = false;
};

// A folder and its subfolders; double-clicking a subfolder (or "..") opens it.
class DirListBox : public Control
{
public:
    DirListBox(Container *parent, const QRect &twipsPlace);
    QString path() const { return path_; }
    // Runs onChange when the folder changes; false, changing nothing, when it is no folder.
    bool setPath(const QString &folder);

    std::function<void()> onChange;

private:
    void fill();
    QListWidget *list_;
    QString path_;
};

class DriveListBox : public Control
{
public:
    DriveListBox(Container *parent, const QRect &twipsPlace);
    QString drive() const { return drive_; }
    // Runs onChange when the drive changes; false, changing nothing, for no drive.
    bool setDrive(const QString &drive);
    // The drive a folder is on.
    static QString driveOf(const QString &folder);

    std::function<void()> onChange;

private:
    QComboBox *combo_;
    QString drive_;
};

} // namespace platform
