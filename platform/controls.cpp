/*
 * Wraps Qt widgets as the program's controls, each placed on a container in twips (15 to a pixel)
 * and raising the program's callbacks through Control::run. A Control owns its widget and a
 * ControlEvents filter installed on it; the filter turns focus and mouse events into onGotFocus,
 * onLostFocus and clicks, and it also marks the widget so controlsIn can find controls. Most
 * subclasses keep their own copy of their value or text and compare it before raising a change.
 * When the program sets a value, Qt's signals are blocked or a quiet flag is set, so that the
 * callback runs once from the setter and not again from the widget. cutCaptions measures whether a
 * control's text fits its room and reports those that do not.
 */
#include "platform/controls.h"

#include "platform/clock.h"
#include "platform/datetyping.h"
#include "platform/forms.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOption>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QtMath>

#include <algorithm>

namespace platform {

// Rounded to the nearest pixel: 1440 twips are 96 pixels, 7 twips are 0 (0.47) and 8 twips are 1.
int twips(int twipsValue)
{
    return qRound(twipsValue / 15.0);
}

// The exact inverse of twips only for multiples of 15: 7 twips become 0 pixels and then 0 twips.
int pixelsToTwips(int pixels)
{
    return pixels * 15;
}

// Each of the four values is rounded on its own, so the right edge can land a pixel away from
// where x plus width rounds.
QRect twipsRect(const QRect &place)
{
    return QRect(twips(place.x()), twips(place.y()), twips(place.width()), twips(place.height()));
}

// ---------------------------------------------------------------------------------------
// Control

class ControlEvents : public QObject
{
public:
    // control_ is not owned; the filter is a child of the widget and goes with it.
    ControlEvents(Control *control, QObject *parent) : QObject(parent), control_(control) {}

    Control *control() const { return control_; }

    // Returns false for every event except the one swallowed press below, so the widget still
    // handles all the others.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Focus that goes to a popup, such as a menu or a drop-down, and comes back from it is
            // not a change of focus for the program.
            if (reason != Qt::PopupFocusReason)
                Control::run(control_->onGotFocus);
            // A box that selects its text as it gets the focus keeps it selected through the
            // click that gave the focus: otherwise the press puts the caret where it landed, and
            // the figure typed next joins the one shown ("1", a click, "4": 14).
            const auto *line = qobject_cast<QLineEdit *>(watched);
            // Set only when a mouse press gave the focus and the box has already selected its text
            // in response.
            selectedByFocusClick_ =
                reason == Qt::MouseFocusReason && line && line->hasSelectedText();
            break;
        }
        case QEvent::MouseButtonPress:
            // The flag is cleared on the first press after the focus, so only that press is
            // swallowed, and only when it is the left button.
            if (selectedByFocusClick_) {
                selectedByFocusClick_ = false;
                if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                    return true;
            }
            break;
        case QEvent::FocusOut:
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                Control::run(control_->onLostFocus);
            break;
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            auto *widget = static_cast<QWidget *>(watched);
            // A click needs the left button released inside the widget, so pressing and dragging
            // off the widget cancels it.
            if (mouse->button() == Qt::LeftButton &&
                widget->rect().contains(mouse->position().toPoint()))
                control_->widgetClicked();
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    Control *control_;
    bool selectedByFocusClick_ = false;
};

Control::Control(Container *parent, const QRect &twipsPlace, QWidget *widget, Colour back,
                 Colour fore)
    : widget_(widget), place_(twipsPlace), backColour_(back), foreColour_(fore)
{
    // Placed on the container's own widget; Qt's parent then owns it.
    widget->setParent(parent->containerWidget());
    // place_ keeps the exact twips, and the widget gets them rounded to pixels.
    widget->setGeometry(twipsRect(twipsPlace));
    // Shown with its container from the start, until code hides it.
    widget->setVisible(true);
    // Parented to the widget, so the filter is deleted with it. controlsIn finds controls by
    // looking for these filters.
    events_ = new ControlEvents(this, widget);
    widget->installEventFilter(events_);
}

Control::~Control()
{
    // The hooks go first, so the dying widget's signals reach no half-destroyed control.
    delete events_;
    // widget_ is read through data(); if Qt has already deleted the widget, that pointer is null,
    // and deleting null does nothing.
    delete widget_.data();
}

std::vector<Control *> Control::controlsIn(const QWidget *container)
{
    // Each control's event hook is a child of its widget, made before anything placed in it.
    std::vector<Control *> found;
    // findChildren searches the whole tree, so controls placed inside frames and tab pages in the
    // container are found too.
    for (QObject *child : container->findChildren<QObject *>()) {
        if (auto *events = dynamic_cast<ControlEvents *>(child))
            found.push_back(events->control());
    }
    return found;
}

Form *Control::form() const
{
    // Null when the widget is gone or its top window is not a Form.
    return widget_ ? qobject_cast<Form *>(widget_->window()) : nullptr;
}

// All four position setters below come here, changing one value and keeping the other three from
// place_.
void Control::setPlace(const QRect &twipsPlace)
{
    place_ = twipsPlace;
    widget_->setGeometry(twipsRect(twipsPlace));
}

void Control::setLeft(int value)
{
    setPlace(QRect(value, place_.y(), place_.width(), place_.height()));
}

void Control::setTop(int value)
{
    setPlace(QRect(place_.x(), value, place_.width(), place_.height()));
}

void Control::setWidth(int value)
{
    setPlace(QRect(place_.x(), place_.y(), value, place_.height()));
}

void Control::setHeight(int value)
{
    setPlace(QRect(place_.x(), place_.y(), place_.width(), value));
}

// The widget has sized itself (an auto-sized label, an image) and place_ takes that size back in
// twips: 100 pixels become 1500.
void Control::adoptWidgetSize()
{
    place_.setWidth(pixelsToTwips(widget_->width()));
    place_.setHeight(pixelsToTwips(widget_->height()));
}

bool Control::enabled() const
{
    // The control's own setting; a disabled container does not change it.
    return !widget_->testAttribute(Qt::WA_ForceDisabled);
}

// Qt sets WA_ForceDisabled only from the widget's own setEnabled(false), so a disabled container
// leaves it unset.
void Control::setEnabled(bool enabled)
{
    // Qt hands the focus of a control being disabled on to the next one in the tab order,
    // often a button that the person's next Space or Enter presses unseen. The window's first
    // box a person types into takes it instead.
    Form *window = nullptr;
    // Applies only when this control really changes from enabled to disabled while it holds the
    // focus.
    if (!enabled && widget_->isEnabled() && hasFocus()) {
        window = form();
        if (window)
            widget_->window()->focusWidget()->clearFocus();
    }
    widget_->setEnabled(enabled);
    // The colours depend on the enabled state, so they are set again after each change.
    showOwnLook();
    if (window)
        window->focusFirstEntry();
}

// For a control that keeps its look when locked, the Disabled colour group copies the Active group
// while the control itself is enabled, so that greying from a disabled container does not show.
// Once the control itself is disabled, the group takes the style's disabled colours instead.
void Control::showOwnLook()
{
    if (!keepsLookWhenLocked())
        return;
    QPalette palette = widget_->palette();
    const QPalette natural = QApplication::palette(widget_);
    const bool own = enabled();
    const auto show = [&](QPalette::ColorRole role) {
        palette.setColor(QPalette::Disabled, role,
                         own ? palette.color(QPalette::Active, role)
                             : natural.color(QPalette::Disabled, role));
    };
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        show(role);
    if (!backSet_) {
        // A set back colour holds for every state already (applyBackColour).
        for (auto role : {QPalette::Base, QPalette::Window})
            show(role);
    }
    widget_->setPalette(palette);
}

bool Control::visible() const
{
    // isHidden is the control's own setting: it stays false while a hidden container hides the
    // widget.
    return !widget_->isHidden();
}

void Control::setVisible(bool visible)
{
    widget_->setVisible(visible);
}

namespace {
// Marks the pages of a tab control: hidden while another tab is chosen, yet part of the window.
const char *const tabPageProperty = "platformTabPage";
} // namespace

// Walks from the control up to its window. Any hidden ancestor, other than a tab page that is
// merely not chosen, means the control would not appear.
bool Control::shownWithWindow() const
{
    const QWidget *window = widget_->window();
    for (const QWidget *shown = widget_; shown && shown != window; shown = shown->parentWidget()) {
        if (shown->isHidden() && !shown->property(tabPageProperty).toBool())
            return false;
    }
    return true;
}

bool Control::canTakeFocus() const
{
    QWidget *window = widget_->window();
    // The widget must accept focus, be enabled and be shown within a window that is on screen.
    return widget_->focusPolicy() != Qt::NoFocus && widget_->isEnabled() && window->isVisible() &&
           widget_->isVisibleTo(window);
}

void Control::setFocus()
{
    // A control that cannot take the focus is passed over without any error.
    if (canTakeFocus())
        widget_->setFocus(Qt::OtherFocusReason);
}

bool Control::hasFocus() const
{
    QWidget *focus = widget_->window()->focusWidget();
    // Compound widgets, such as an editable combo, hold the focus in a child widget, so a focused
    // descendant counts.
    return focus && (focus == widget_ || widget_->isAncestorOf(focus));
}

QString Control::toolTip() const
{
    return widget_->toolTip();
}

void Control::setToolTip(const QString &text)
{
    widget_->setToolTip(text);
}

void Control::applyBackColour()
{
    QPalette palette = widget_->palette();
    const QColor colour = toQColor(backColour_);
    const BackPaint paint = backPaint();
    // backPaint picks which role carries the colour: a text box's base, a button's face, or the
    // window colour for the rest.
    const QPalette::ColorRole role = paint == PaintsBase     ? QPalette::Base
                                     : paint == PaintsButton ? QPalette::Button
                                                             : QPalette::Window;
    // All three groups are set, so a disabled or inactive control keeps the same back colour.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, role, colour);
    widget_->setPalette(palette);
    // Only FillsWindow needs Qt to fill the background. Base and Button are painted by the widget
    // itself, and Transparent lets the parent show through.
    widget_->setAutoFillBackground(paint == FillsWindow);
}

void Control::setBackColour(Colour colour)
{
    backColour_ = colour;
    // backSet_ stops showOwnLook from replacing the Base and Window roles with the style's
    // colours.
    backSet_ = true;
    applyBackColour();
}

void Control::setForeColour(Colour colour)
{
    foreColour_ = colour;
    QPalette palette = widget_->palette();
    const QColor shown = toQColor(colour);
    // A disabled control shows the greyed text of the style (see showOwnLook).
    for (auto group : {QPalette::Active, QPalette::Inactive})
        for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            palette.setColor(group, role, shown);
    widget_->setPalette(palette);
    showOwnLook();
}

void Control::setFont(const QString &family, double points, int styles)
{
    // styles is a mask of Bold, Italic and Underline; each style not in the mask is turned off.
    QFont font = widget_->font();
    font.setFamily(family);
    font.setPointSizeF(points);
    font.setBold(styles & Bold);
    font.setItalic(styles & Italic);
    font.setUnderline(styles & Underline);
    widget_->setFont(font);
}

bool Control::fontBold() const
{
    return widget_->font().bold();
}

void Control::setFontBold(bool bold)
{
    QFont font = widget_->font();
    font.setBold(bold);
    widget_->setFont(font);
}

bool Control::fontItalic() const
{
    return widget_->font().italic();
}

void Control::setFontItalic(bool italic)
{
    QFont font = widget_->font();
    font.setItalic(italic);
    widget_->setFont(font);
}

bool Control::fontUnderline() const
{
    return widget_->font().underline();
}

void Control::setFontUnderline(bool underline)
{
    QFont font = widget_->font();
    font.setUnderline(underline);
    widget_->setFont(font);
}

bool Control::tabStop() const
{
    // Any policy with the TabFocus bit counts, both TabFocus and StrongFocus.
    return widget_->focusPolicy() & Qt::TabFocus;
}

void Control::setTabStop(bool tabStop)
{
    // A control that never takes focus stays so. Leaving the tab order keeps ClickFocus, so a
    // click can still focus it.
    if (widget_->focusPolicy() == Qt::NoFocus)
        return;
    widget_->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

// ---------------------------------------------------------------------------------------
// Label

namespace {

// "&&" is one "&"; a single "&" marks the access key and is not shown.
QString withoutMnemonics(const QString &caption)
{
    // Traces: "&File" gives "File", "A&&B" gives "A&B", and a trailing "&" is kept because nothing
    // follows it.
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skips the "&" and keeps whatever follows it, including a second "&".
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;
        }
        shown += caption[i];
    }
    return shown;
}

} // namespace

Label::Label(Container *parent, const QRect &place, const QString &caption)
    : Control(parent, place, new QLabel, colours::ButtonFace, colours::ButtonText),
      label_(static_cast<QLabel *>(widget())), caption_(caption)
{
    // Plain text, so "<" and "&" in a caption are drawn as characters, not markup.
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    showCaption();
    showOwnLook();
}

void Label::setCaption(const QString &caption)
{
    // An unchanged caption neither redraws nor runs onChange.
    if (caption == caption_)
        return;
    caption_ = caption;
    showCaption();
    run(onChange);
}

void Label::showCaption()
{
    label_->setText(useMnemonic_ ? withoutMnemonics(caption_) : caption_);
    // An auto-sized label fits its widget to the text, and place_ takes that size.
    if (autoSize_) {
        label_->adjustSize();
        adoptWidgetSize();
    }
}

void Label::setAlignment(Qt::Alignment alignment)
{
    label_->setAlignment(alignment);
}

void Label::setAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    // An auto-sized label grows along one line instead of wrapping.
    label_->setWordWrap(!autoSize);
    showCaption();
}

void Label::setBorder(bool border)
{
    label_->setFrameStyle(border ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
}

void Label::setTransparent(bool transparent)
{
    transparent_ = transparent;
    // backPaint depends on transparent_, so the back colour is applied again.
    applyBackColour();
}

void Label::setUseMnemonic(bool useMnemonic)
{
    useMnemonic_ = useMnemonic;
    showCaption();
}

void Label::setWordWrap(bool wrap)
{
    label_->setWordWrap(wrap);
}

namespace {

// A text laid out in a room of the given width as the widgets draw it (`flags` as for
// QPainter::drawText): cut when it is wider than the room, or when it takes more than one
// line and more lines than the room's height holds.
std::vector<CutCaption> measured(const QFont &font, const QRect &room, int flags,
                                 const QString &text)
{
    if (text.isEmpty())
        return {};
    const QFontMetrics metrics(font);
    // 2^20 pixels, so boundingRect never limits the text in either direction.
    const QRect unlimited(0, 0, 1 << 20, 1 << 20);
    const QSize needed =
        metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), flags, text).size();
    // The height of one unwrapped line, used to tell one line from several.
    const int oneLine =
        metrics.boundingRect(unlimited, flags & ~Qt::TextWordWrap, QStringLiteral("X")).height();
    // A single word wider than the room cannot wrap, so it overflows even with word wrap on.
    const bool wider = needed.width() > room.width();
    // The descenders of the last line may touch the bottom edge: the text still reads.
    const bool taller =
        needed.height() > oneLine && needed.height() - metrics.descent() > room.height();
    if (!wider && !taller)
        return {};
    // One entry holds the whole text, the size it needs and the size of its room.
    return {{text, needed, room.size()}};
}

} // namespace

std::vector<CutCaption> Label::cutCaptions() const
{
    // An auto-sized label always fits, and an empty one has nothing to cut.
    if (autoSize_ || label_->text().isEmpty())
        return {};
    // The room QLabel gives its text: inside the border, less half an "x" at the side the
    // text is aligned to when there is a border.
    QRect room = label_->contentsRect();
    const Qt::Alignment alignment = label_->alignment();
    if (label_->frameWidth() > 0) {
        // Half the width of "x" on the aligned side, only when the label has a border.
        const int indent = label_->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
        if (alignment & Qt::AlignLeft)
            room.setLeft(room.left() + indent);
        if (alignment & Qt::AlignRight)
            room.setRight(room.right() - indent);
    }
    if (label_->textFormat() == Qt::RichText) {
        // Rich text is laid out as a document with no margin, which is how QLabel lays it out.
        QTextDocument document;
        document.setDefaultFont(label_->font());
        document.setDocumentMargin(0);
        document.setHtml(label_->text());
        // -1 lets a label without wrapping lay its lines out at any width.
        document.setTextWidth(label_->wordWrap() ? room.width() : -1);
        const QSize needed(qCeil(document.idealWidth()), qCeil(document.size().height()));
        if (needed.width() <= room.width() && needed.height() <= room.height())
            return {};
        return {{document.toPlainText().trimmed(), needed, room.size()}};
    }
    const int flags = int(alignment) | (label_->wordWrap() ? Qt::TextWordWrap : 0);
    return measured(label_->font(), room, flags, label_->text());
}

Control::BackPaint Label::backPaint() const
{
    // The back is painted only when a colour has been set and the label is not transparent.
    return transparent_ || !backColourSet() ? Transparent : FillsWindow;
}

void Label::widgetClicked()
{
    run(onClick);
}

// ---------------------------------------------------------------------------------------
// TextBox

namespace {

// Qt's text widgets hold line ends as LF; the program's texts hold CR LF.
QString toWidgetLines(const QString &text)
{
    // "a\r\nb" becomes "a\nb"; a lone CR is left as it is.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return shown;
}

QWidget *makeTextWidget(TextBox::Lines lines)
{
    // Exactly one of plain_ and line_ is set, and every method below branches on which one.
    if (lines == TextBox::MultiLine)
        return new QPlainTextEdit;
    return new QLineEdit;
}

} // namespace

TextBox::TextBox(Container *parent, const QRect &place, Lines lines, ScrollBars scrollBars)
    : Control(parent, place, makeTextWidget(lines), colours::WindowBackground, colours::WindowText)
{
    if (lines == MultiLine) {
        plain_ = static_cast<QPlainTextEdit *>(widget());
        // Tab moves on to the next control rather than typing a tab character.
        plain_->setTabChangesFocus(true);
        const bool horizontal = scrollBars == Horizontal || scrollBars == Both;
        const bool vertical = scrollBars == Vertical || scrollBars == Both;
        // Without a horizontal scroll bar the lines wrap at the box's width.
        plain_->setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        plain_->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn
                                                        : Qt::ScrollBarAlwaysOff);
        plain_->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn
                                                    : Qt::ScrollBarAlwaysOff);
        // hooks() is the connection's context, so the connection ends when that object is
        // destroyed.
        QObject::connect(plain_, &QPlainTextEdit::textChanged, hooks(),
                         [this] { changedByUser(); });
    } else {
        line_ = static_cast<QLineEdit *>(widget());
        QObject::connect(line_, &QLineEdit::textChanged, hooks(), [this] { changedByUser(); });
    }
    showOwnLook();
}

QString TextBox::widgetText() const
{
    if (line_)
        return line_->text();
    // toRawText keeps Qt's paragraph and line separators, which become LF here and then CR LF like
    // the program's texts.
    QString raw = plain_->document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    raw.replace(QChar::LineSeparator, QLatin1Char('\n'));
    raw.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return raw;
}

void TextBox::setText(const QString &text)
{
    // An unchanged text is not put again and raises no onChange.
    if (text == text_)
        return;
    // typing_ is true while onChange runs for a keystroke. A text set from that callback then
    // keeps the person's caret where it was rather than jumping.
    if (typing_) {
        putTypedText(text);
    } else {
        text_ = text;
        // Text set by the program starts with the caret at the beginning.
        putText(text, 0, 0);
    }
    run(onChange);
}

void TextBox::putText(const QString &text, int anchor, int caret)
{
    // putting_ makes changedByUser ignore the textChanged signal that this put raises.
    putting_ = true;
    if (line_)
        line_->setText(text);
    else
        plain_->setPlainText(toWidgetLines(text));
    putting_ = false;
    // Set afterwards, because putting the text moves the widget's cursor.
    setWidgetSelection(toWidgetPosition(anchor), toWidgetPosition(caret));
}

namespace {

// Where a position of `before` stands in `after`, taking the two to differ in one stretch: a
// position ahead of the stretch or behind it stays beside the same characters, one inside
// it goes behind what took the stretch's place.
int mapPosition(const QString &before, const QString &after, int position)
{
    const int shorter = int(std::min(before.size(), after.size()));
    int prefix = 0;
    // The common start, then the common end, limited so the two never overlap within the shorter
    // text.
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    int suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    // "1234" to "12x34": prefix 2, suffix 2, so position 3 maps to 4, still before the "4". For
    // "1234" to "1x4", position 2 lies inside the changed stretch and maps to 2, just after "x".
    if (position <= prefix)
        return position;
    if (position >= before.size() - suffix)
        return position + int(after.size() - before.size());
    return int(after.size()) - suffix;
}

} // namespace

void TextBox::putTypedText(const QString &text)
{
    int anchor = 0;
    int caret = int(text.size());
    // Old text empty: anchor 0 and caret at the end, so the new text is put fully selected.
    if (!text_.isEmpty()) {
        anchor = mapPosition(text_, text, typedAnchor_);
        caret = mapPosition(text_, text, typedCaret_);
    }
    text_ = text;
    putText(text, anchor, caret);
    // Kept so that a second set from the same onChange maps from this selection.
    typedAnchor_ = anchor;
    typedCaret_ = caret;
}

void TextBox::changedByUser()
{
    // Changes the program makes through putText are not the person's.
    if (putting_)
        return;
    const QString now = widgetText();
    // A text equal to the stored one, such as one restored by the limit below, is no change.
    if (now == text_)
        return;
    // Only a change that makes the text longer is refused past the limit. Deleting from a text
    // already longer than the limit goes through.
    if (maxLength_ > 0 && now.size() > maxLength_ && now.size() > text_.size()) {
        // Typed past the limit: the keystroke (or paste) does not go in.
        int start = 0;
        int end = 0;
        widgetSelection(&start, &end);
        // Counted in widget characters, because the selection is in widget positions. With "abc",
        // a limit of 3 and "d" typed at the end, end is 4 and added is 1, so the caret goes back
        // to 3.
        const int added = int(toWidgetLines(now).size() - toWidgetLines(text_).size());
        putting_ = true;
        if (line_)
            line_->setText(text_);
        else
            plain_->setPlainText(toWidgetLines(text_));
        putting_ = false;
        const int caret = std::max(0, end - added);
        setWidgetSelection(caret, caret);
        return;
    }
    // The stored text follows the widget before onChange runs, so text() within the callback reads
    // the new text.
    text_ = now;
    int anchor = 0;
    int caret = 0;
    widgetAnchorAndCaret(&anchor, &caret);
    const bool wasTyping = typing_;
    typing_ = true;
    typedAnchor_ = toTextPosition(anchor);
    typedCaret_ = toTextPosition(caret);
    // onChange may end in the control's removal; typing_ is written back only if the hooks object
    // still exists afterwards.
    const QPointer<QObject> alive = hooks();
    run(onChange);
    if (alive)
        typing_ = wasTyping;
}

void TextBox::setMaxLength(int length)
{
    // A negative length becomes 0, and 0 means there is no limit.
    maxLength_ = std::max(0, length);
}

bool TextBox::locked() const
{
    return line_ ? line_->isReadOnly() : plain_->isReadOnly();
}

void TextBox::setLocked(bool locked)
{
    if (line_)
        line_->setReadOnly(locked);
    else
        plain_->setReadOnly(locked);
}

void TextBox::setAlignment(Qt::Alignment alignment)
{
    if (line_) {
        line_->setAlignment(alignment);
        return;
    }
    // A multi-line box aligns through its document's default text option.
    QTextOption option = plain_->document()->defaultTextOption();
    option.setAlignment(alignment);
    plain_->document()->setDefaultTextOption(option);
}

// Gives start not after end in widget positions; with no selection both are the caret.
void TextBox::widgetSelection(int *start, int *end) const
{
    if (line_) {
        if (line_->hasSelectedText()) {
            *start = line_->selectionStart();
            *end = line_->selectionEnd();
        } else {
            *start = *end = line_->cursorPosition();
        }
        return;
    }
    const QTextCursor cursor = plain_->textCursor();
    *start = cursor.selectionStart();
    *end = cursor.selectionEnd();
}

void TextBox::widgetAnchorAndCaret(int *anchor, int *caret) const
{
    if (line_) {
        *caret = line_->cursorPosition();
        *anchor = *caret;
        // A line edit reports only the caret and the selection, so the anchor is whichever end of
        // the selection the caret is not on.
        if (line_->hasSelectedText())
            *anchor =
                line_->selectionStart() == *caret ? line_->selectionEnd() : line_->selectionStart();
        return;
    }
    const QTextCursor cursor = plain_->textCursor();
    *anchor = cursor.anchor();
    *caret = cursor.position();
}

void TextBox::setWidgetSelection(int start, int end)
{
    if (line_) {
        if (start == end)
            line_->setCursorPosition(start);
        else
            line_->setSelection(start, end - start);
        return;
    }
    QTextCursor cursor = plain_->textCursor();
    // characterCount includes the document's final paragraph end, so the last place the cursor can
    // go is one less.
    const int last = plain_->document()->characterCount() - 1;
    cursor.setPosition(std::clamp(start, 0, last));
    cursor.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
    plain_->setTextCursor(cursor);
}

int TextBox::toWidgetPosition(int textPosition) const
{
    // A line edit holds no line ends, so positions match and only need clamping to the text.
    if (line_)
        return std::clamp(textPosition, 0, int(text_.size()));
    int widgetPosition = 0;
    // In "ab\r\ncd", text position 4 (before "c") is widget position 3, since CR LF counts as one
    // widget character.
    for (int i = 0; i < textPosition && i < text_.size(); ++i) {
        if (text_[i] == QLatin1Char('\r') && i + 1 < text_.size() &&
            text_[i + 1] == QLatin1Char('\n')) {
            // Text position 3 lies between CR and LF; it maps to 2, before the line end.
            if (i + 1 >= textPosition)
                break; // between CR and LF: before the line end
            ++i;
        }
        ++widgetPosition;
    }
    return widgetPosition;
}

int TextBox::toTextPosition(int widgetPosition) const
{
    if (line_)
        return widgetPosition;
    int i = 0;
    // The inverse: widget 3 in "ab\r\ncd" steps over "a", "b" and then CR LF as a pair, giving
    // text position 4.
    for (int seen = 0; seen < widgetPosition && i < text_.size(); ++seen) {
        if (text_[i] == QLatin1Char('\r') && i + 1 < text_.size() &&
            text_[i + 1] == QLatin1Char('\n'))
            i += 2;
        else
            ++i;
    }
    return i;
}

int TextBox::selStart() const
{
    int start = 0;
    int end = 0;
    widgetSelection(&start, &end);
    return toTextPosition(start);
}

int TextBox::selLength() const
{
    int start = 0;
    int end = 0;
    widgetSelection(&start, &end);
    // Counted in the program's characters, so a selected line end counts 2.
    return toTextPosition(end) - toTextPosition(start);
}

QString TextBox::selText() const
{
    return text_.mid(selStart(), selLength());
}

void TextBox::setSelStart(int start)
{
    // Clamped to the text, then turned into a widget position; any selection is dropped.
    const int at = toWidgetPosition(std::clamp(start, 0, int(text_.size())));
    setWidgetSelection(at, at);
}

void TextBox::setSelLength(int length)
{
    const int start = selStart();
    // The end never goes past the text, and a negative length selects nothing.
    const int end = std::clamp(start + std::max(0, length), start, int(text_.size()));
    setWidgetSelection(toWidgetPosition(start), toWidgetPosition(end));
}

void TextBox::setSelText(const QString &text)
{
    const int start = selStart();
    const int length = selLength();
    // The selection is replaced by the text, and the caret goes just after what was put in.
    const QString changed = text_.left(start) + text + text_.mid(start + length);
    const int caret = start + int(text.size());
    // A replacement that changes nothing only moves the caret and raises no onChange.
    if (changed == text_) {
        setSelStart(caret);
        return;
    }
    text_ = changed;
    putText(changed, caret, caret);
    run(onChange);
}

void TextBox::selectAll()
{
    // Selects the whole text; the end is turned into a widget position, since line ends count once
    // there.
    setWidgetSelection(0, toWidgetPosition(int(text_.size())));
}

// ---------------------------------------------------------------------------------------
// CommandButton

namespace {

// A button whose caption wraps and stands under its picture.
class ButtonWidget : public QPushButton
{
public:
    // initStyleOption is protected; this lets cutCaptions measure with the same option that
    // painting uses.
    QStyleOptionButton styleOption() const
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        return option;
    }

    // Where the picture and the caption go inside the style's margins: the picture centred at
    // the top, the caption under it, or the caption centred when there is no picture.
    struct Places
    {
        QRect picture;
        QRect caption;
        int flags;
    };
    // With a 16 by 16 picture, contents top 4 and centre x 50: the picture goes at (42, 6), and
    // the caption starts at 23, two pixels under the picture's bottom of 21.
    Places places(const QStyleOptionButton &option) const
    {
        Places places;
        places.caption = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        places.flags = Qt::AlignHCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
        // With no picture, the caption is centred on both axes.
        if (icon().isNull()) {
            places.flags |= Qt::AlignVCenter;
            return places;
        }
        const QSize size = iconSize();
        places.picture = QRect(places.caption.center().x() - size.width() / 2,
                               places.caption.top() + 2, size.width(), size.height());
        places.caption.setTop(places.picture.bottom() + 2);
        places.flags |= Qt::AlignTop;
        return places;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option = styleOption();
        const QString caption = option.text;
        const QIcon picture = option.icon;
        // Text and icon are cleared so that the bevel draws only the button face; both are then
        // drawn at their own places.
        option.text.clear();
        option.icon = QIcon();
        painter.drawControl(QStyle::CE_PushButtonBevel, option);
        const Places shown = places(option);
        if (!picture.isNull())
            picture.paint(&painter, shown.picture, Qt::AlignCenter,
                          isEnabled() ? QIcon::Normal : QIcon::Disabled);
        // The enabled flag makes the style grey the caption of a disabled button.
        style()->drawItemText(&painter, shown.caption, shown.flags, option.palette, isEnabled(),
                              caption, QPalette::ButtonText);
    }
};

} // namespace

CommandButton::CommandButton(Container *parent, const QRect &place, const QString &caption)
    : Control(parent, place, new ButtonWidget, colours::ButtonFace, colours::ButtonText)
{
    auto *button = static_cast<QPushButton *>(widget());
    button->setText(caption);
    // The button never becomes the default through focus, so Enter elsewhere does not press it.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, hooks(), [this] { run(onClick); });
}

QString CommandButton::caption() const
{
    return static_cast<QPushButton *>(widget())->text();
}

void CommandButton::setCaption(const QString &caption)
{
    static_cast<QPushButton *>(widget())->setText(caption);
}

QIcon CommandButton::picture() const
{
    return static_cast<QPushButton *>(widget())->icon();
}

std::vector<CutCaption> CommandButton::cutCaptions() const
{
    const auto *button = static_cast<ButtonWidget *>(widget());
    const ButtonWidget::Places places = button->places(button->styleOption());
    // The caption under a picture starts at the top of its room: one line must fit there too.
    std::vector<CutCaption> cut =
        measured(button->font(), places.caption, places.flags, button->text());
    // A caption below a picture whose room is shorter than one line is cut even when measured says
    // it fits.
    if (cut.empty() && !places.picture.isNull() && !button->text().isEmpty()) {
        const QFontMetrics metrics(button->font());
        if (metrics.height() > places.caption.height())
            cut.push_back({button->text(), QSize(0, metrics.height()), places.caption.size()});
    }
    return cut;
}

QIcon standardPicture(QStyle::StandardPixmap which)
{
    // Kept while the application's style is the one that made them; let go with the
    // application, before the platform that holds their pixels.
    static QHash<int, QIcon> pictures;
    static const QStyle *madeBy = nullptr;
    // Runs once, on the first call, and registers the clean-up with Qt's post routines.
    static const bool letGo = [] {
        qAddPostRoutine([] {
            pictures.clear();
            madeBy = nullptr;
        });
        return true;
    }();
    Q_UNUSED(letGo);
    QStyle *style = QApplication::style();
    // A new application style empties the cache, so its own pictures are made.
    if (style != madeBy) {
        pictures.clear();
        madeBy = style;
    }
    auto found = pictures.constFind(int(which));
    if (found == pictures.constEnd())
        found = pictures.insert(int(which), style->standardIcon(which));
    return *found;
}

void CommandButton::setPicture(const QIcon &picture)
{
    static_cast<QPushButton *>(widget())->setIcon(picture);
}

void CommandButton::click()
{
    static_cast<QPushButton *>(widget())->click();
}

// ---------------------------------------------------------------------------------------
// CheckBox and OptionButton

namespace {

// The caption of a check box or an option stands beside its mark, in the room the style
// leaves it, on one line.
std::vector<CutCaption> cutBesideMark(const QAbstractButton *button, QStyle::SubElement contents)
{
    // Only the width is checked, since these captions stand on one line.
    if (button->text().isEmpty())
        return {};
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle *style = button->style();
    const QRect room = style->subElementRect(contents, &option, button);
    // itemTextRect with an empty rectangle gives the text's own size, with the "&" of an access
    // key left out.
    const QSize needed = style
                             ->itemTextRect(button->fontMetrics(), QRect(), Qt::TextShowMnemonic,
                                            false, button->text())
                             .size();
    if (needed.width() <= room.width())
        return {};
    return {{button->text(), needed, room.size()}};
}

} // namespace

CheckBox::CheckBox(Container *parent, const QRect &place, const QString &caption)
    : Control(parent, place, new QCheckBox(caption), colours::ButtonFace, colours::ButtonText),
      box_(static_cast<QCheckBox *>(widget()))
{
    // toggled fires both for a click and for a change in code; setValue blocks it and runs onClick
    // itself.
    QObject::connect(box_, &QCheckBox::toggled, hooks(), [this] { run(onClick); });
}

QString CheckBox::caption() const
{
    return box_->text();
}

void CheckBox::setCaption(const QString &caption)
{
    box_->setText(caption);
}

std::vector<CutCaption> CheckBox::cutCaptions() const
{
    return cutBesideMark(box_, QStyle::SE_CheckBoxContents);
}

int CheckBox::value() const
{
    return box_->isChecked() ? 1 : 0;
}

void CheckBox::setValue(int value)
{
    // Any non-zero value ticks the box: 2 is read back as 1.
    const bool ticked = value != 0;
    if (ticked == box_->isChecked())
        return;
    {
        // Blocked so that toggled does not run onClick a second time.
        const QSignalBlocker quiet(box_);
        box_->setChecked(ticked);
    }
    run(onClick);
}

OptionButton::OptionButton(Container *parent, const QRect &place, const QString &caption)
    : Control(parent, place, new QRadioButton(caption), colours::ButtonFace, colours::ButtonText),
      button_(static_cast<QRadioButton *>(widget()))
{
    // Only the button that became selected runs onClick, not the one that lost the selection.
    QObject::connect(button_, &QRadioButton::toggled, hooks(), [this](bool selected) {
        if (selected)
            run(onClick);
    });
}

QString OptionButton::caption() const
{
    return button_->text();
}

void OptionButton::setCaption(const QString &caption)
{
    button_->setText(caption);
}

std::vector<CutCaption> OptionButton::cutCaptions() const
{
    return cutBesideMark(button_, QStyle::SE_RadioButtonContents);
}

bool OptionButton::value() const
{
    return button_->isChecked();
}

void OptionButton::setValue(bool selected)
{
    if (selected == button_->isChecked())
        return;
    // Unselecting runs no onClick.
    if (!selected) {
        // Qt keeps one button of a group checked; our windows may leave all unchosen.
        button_->setAutoExclusive(false);
        button_->setChecked(false);
        button_->setAutoExclusive(true);
        return;
    }
    {
        const QSignalBlocker quiet(button_);
        button_->setChecked(true);
    }
    run(onClick);
}

// ---------------------------------------------------------------------------------------
// Frame

namespace {

class FrameWidget : public QWidget
{
public:
    QString caption;
    bool border = true;

    // The caption breaks the border's top line a little in from the left; it must end as
    // far in from the right.
    static constexpr int captionInset = 6;
    static constexpr int captionPadding = 4;
    // Starts captionInset from the left and is the caption's text width plus captionPadding wide,
    // one text line high.
    QRect captionPlace() const
    {
        const QFontMetrics metrics(font());
        return QRect(captionInset, 0,
                     metrics.horizontalAdvance(withoutMnemonics(caption)) + captionPadding,
                     metrics.height());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!border)
            return;
        QPainter painter(this);
        const QFontMetrics metrics(font());
        // The top line runs at half the text height, so the caption sits across it.
        const int lineY = metrics.height() / 2;
        // A Mid rectangle and a Light one offset by a pixel give the etched border.
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(0, lineY, width() - 1, height() - lineY - 1);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(1, lineY + 1, width() - 3, height() - lineY - 3);
        if (caption.isEmpty())
            return;
        const QRect textPlace = captionPlace();
        // Filled with the window colour so that the caption breaks the border line.
        painter.fillRect(textPlace, palette().color(QPalette::Window));
        // Greyed when the frame itself is disabled; a disabled container leaves it as it is.
        const bool own = !testAttribute(Qt::WA_ForceDisabled);
        painter.setPen(
            palette().color(own ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.drawText(textPlace, Qt::AlignCenter, withoutMnemonics(caption));
    }
};

} // namespace

Frame::Frame(Container *parent, const QRect &place, const QString &caption)
    : Control(parent, place, new FrameWidget, colours::ButtonFace, colours::ButtonText)
{
    static_cast<FrameWidget *>(widget())->caption = caption;
}

QString Frame::caption() const
{
    return static_cast<FrameWidget *>(widget())->caption;
}

void Frame::setCaption(const QString &caption)
{
    static_cast<FrameWidget *>(widget())->caption = caption;
    widget()->update();
}

std::vector<CutCaption> Frame::cutCaptions() const
{
    const auto *frame = static_cast<FrameWidget *>(widget());
    if (!frame->border || frame->caption.isEmpty())
        return {};
    const QRect place = frame->captionPlace();
    // The room is the frame's width less the inset on both sides. A 100-pixel frame leaves 88, so
    // a caption needing 94 is cut.
    const QSize room(frame->width() - 2 * FrameWidget::captionInset, place.height());
    if (place.width() <= room.width())
        return {};
    return {{withoutMnemonics(frame->caption), place.size(), room}};
}

void Frame::setBorder(bool border)
{
    static_cast<FrameWidget *>(widget())->border = border;
    widget()->update();
}

// ---------------------------------------------------------------------------------------
// TabControl

namespace {

class TabWidget : public QWidget
{
public:
    QTabBar *bar = nullptr;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The frame starts one pixel above the bar's bottom, so the bar and the frame meet.
        const int top = bar ? bar->height() - 1 : 0;
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(0, top, width() - 1, height() - top - 1);
    }
};

} // namespace

class TabControl::Page : public Container
{
public:
    explicit Page(QWidget *widget) : widget_(widget) {}
    QWidget *containerWidget() override { return widget_; }
    QWidget *widget_;
};

TabControl::TabControl(Container *parent, const QRect &place, const QStringList &captions)
    : Control(parent, place, new TabWidget, colours::ButtonFace, colours::ButtonText)
{
    auto *tabs = static_cast<TabWidget *>(widget());
    // Pages count from the control's own corner, in pixels.
    const QRect inside(QPoint(0, 0), twipsRect(place).size());
    for (int i = 0; i < captions.size(); ++i) {
        // Each page covers the whole control, so places on it count from the control's corner.
        auto *page = new QWidget(tabs);
        // The property keeps shownWithWindow from treating a page that is not chosen as hidden.
        page->setProperty(tabPageProperty, true);
        page->setGeometry(inside);
        // The first page is shown at the start, matching the bar's first tab.
        page->setVisible(i == 0);
        pages_.push_back(std::make_unique<Page>(page));
    }
    tabs->bar = new QTabBar(tabs);
    tabs->bar->setExpanding(true);
    tabs->bar->setDrawBase(false);
    for (const QString &caption : captions)
        tabs->bar->addTab(caption);
    // The bar spans the control's width at its own preferred height.
    tabs->bar->setGeometry(0, 0, inside.width(), tabs->bar->sizeHint().height());
    // The pages are made first, so the bar is raised above them.
    tabs->bar->raise();
    // Raised when the person picks a tab. -1 comes with an empty bar, and onClick gets the tab
    // that was shown before.
    QObject::connect(tabs->bar, &QTabBar::currentChanged, hooks(), [this](int index) {
        if (index < 0 || index == current_)
            return;
        const int previous = current_;
        showTab(index);
        if (onClick)
            onClick(previous);
    });
}

TabControl::~TabControl() = default;

Container *TabControl::page(int index)
{
    // vector::at throws std::out_of_range for a bad index.
    return pages_.at(std::size_t(index)).get();
}

int TabControl::tabCount() const
{
    return int(pages_.size());
}

int TabControl::tab() const
{
    return current_;
}

void TabControl::setTab(int index)
{
    // An out-of-range or unchanged index does nothing and raises no onClick.
    if (index < 0 || index >= tabCount() || index == current_)
        return;
    const int previous = current_;
    {
        // Blocked so that the bar's currentChanged does not run onClick a second time.
        const QSignalBlocker quiet(static_cast<TabWidget *>(widget())->bar);
        static_cast<TabWidget *>(widget())->bar->setCurrentIndex(index);
    }
    showTab(index);
    if (onClick)
        onClick(previous);
}

void TabControl::showTab(int index)
{
    current_ = index;
    // Exactly one page is visible: the chosen one.
    for (int i = 0; i < tabCount(); ++i)
        pages_[std::size_t(i)]->widget_->setVisible(i == index);
}

QString TabControl::tabCaption(int index) const
{
    return static_cast<TabWidget *>(widget())->bar->tabText(index);
}

void TabControl::setTabCaption(int index, const QString &caption)
{
    static_cast<TabWidget *>(widget())->bar->setTabText(index, caption);
}

// ---------------------------------------------------------------------------------------
// ListBox

namespace {

// Where an entry goes in a sorted list: after the entries that sort before it or equal it,
// letter case ignored.
template <class TextAt> int sortedPlace(int count, const QString &text, TextAt textAt)
{
    // A binary search for the first entry that sorts after the text. With "apple", "Banana",
    // "cherry", the text "banana" goes at 2, after the equal "Banana".
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (QString::compare(textAt(middle), text, Qt::CaseInsensitive) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// TAB characters line up at stops eight average characters apart.
class TabStopDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &given,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem option = given;
        initStyleOption(&option, index);
        const QString text = option.text;
        option.text.clear();
        const QWidget *view = option.widget;
        QStyle *style = view ? view->style() : QApplication::style();
        // The row's background and selection are drawn without text, and the text is then drawn
        // with tab stops.
        style->drawControl(QStyle::CE_ItemViewItem, &option, painter, view);
        const QRect place = style->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
        QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
        layout.setWrapMode(QTextOption::NoWrap);
        // Stops are 8 average character widths apart in the row's font.
        layout.setTabStopDistance(8 * QFontMetricsF(option.font).averageCharWidth());
        const QPalette::ColorGroup group =
            option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        painter->save();
        painter->setFont(option.font);
        painter->setPen(option.palette.color(group, option.state & QStyle::State_Selected
                                                        ? QPalette::HighlightedText
                                                        : QPalette::Text));
        painter->drawText(QRectF(place), text, layout);
        painter->restore();
    }
};

} // namespace

// Mouse clicks run the list's click once each, after the selection has followed the mouse.
class ListWidget : public QListWidget
{
public:
    ListBox *owner = nullptr;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        const bool onEntry = itemAt(event->position().toPoint()) != nullptr;
        // quiet_ keeps the selection change from the press from running onClick. The click then
        // runs it once, only for a left press on an entry, and a press on empty space runs
        // nothing.
        owner->quiet_ = true;
        QListWidget::mousePressEvent(event);
        owner->quiet_ = false;
        if (onEntry && event->button() == Qt::LeftButton && owner->onClick)
            owner->onClick();
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        QListWidget::mouseDoubleClickEvent(event);
        // A double click runs onDblClick only when it lands on an entry.
        if (itemAt(event->position().toPoint()) && owner->onDblClick)
            owner->onDblClick();
    }
};

namespace {
QListWidget *makeListWidget()
{
    auto *list = new ListWidget;
    // The delegate is parented to the list and goes with it.
    list->setItemDelegate(new TabStopDelegate(list));
    // Every row has one height, which saves measuring each row of a long list.
    list->setUniformItemSizes(true);
    return list;
}
} // namespace

ListBox::ListBox(Container *parent, const QRect &place, bool sorted, Selection selection)
    : Control(parent, place, makeListWidget(), colours::WindowBackground, colours::WindowText),
      list_(static_cast<QListWidget *>(widget())), sorted_(sorted)
{
    static_cast<ListWidget *>(list_)->owner = this;
    list_->setSelectionMode(selection == Single        ? QAbstractItemView::SingleSelection
                            : selection == MultiSimple ? QAbstractItemView::MultiSelection
                                                       : QAbstractItemView::ExtendedSelection);
    // Selection changes from the keyboard run onClick here; those from a mouse press or from the
    // program are quieted.
    QObject::connect(list_, &QListWidget::itemSelectionChanged, hooks(), [this] {
        if (!quiet_)
            run(onClick);
    });
}

int ListBox::addItem(const QString &text, qint64 itemData)
{
    // The sorted place, or the end of an unsorted list.
    const int place = sorted_ ? sortedPlace(list_->count(), text,
                                            [this](int i) { return list_->item(i)->text(); })
                              : list_->count();
    auto *item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, itemData);
    // Inserting raises no selection signal, so adding items never runs onClick.
    const QSignalBlocker quiet(list_);
    list_->insertItem(place, item);
    // newIndex_ is where the last added item went.
    newIndex_ = place;
    return place;
}

void ListBox::addItems(const QStringList &texts, const QList<qint64> &itemData)
{
    if (texts.isEmpty())
        return;
    // A sorted list places each text on its own; an item without data gets 0.
    if (sorted_) {
        for (qsizetype i = 0; i < texts.size(); ++i)
            addItem(texts[i], i < itemData.size() ? itemData[i] : 0);
        return;
    }
    const int first = list_->count();
    const QSignalBlocker quiet(list_);
    // An unsorted list takes all the texts in one call.
    list_->addItems(texts);
    {
        // The item data is not shown: the view need not hear of it.
        const QSignalBlocker quietModel(list_->model());
        // 0 is skipped, since an item with no data already reads as 0.
        for (qsizetype i = 0; i < texts.size() && i < itemData.size(); ++i)
            if (itemData[i] != 0)
                list_->item(first + int(i))->setData(Qt::UserRole, itemData[i]);
    }
    // With items added in one call, newIndex_ is the last row.
    newIndex_ = list_->count() - 1;
}

void ListBox::removeItem(int index)
{
    // An out-of-range index is ignored.
    if (index < 0 || index >= list_->count())
        return;
    const QSignalBlocker quiet(list_);
    // takeItem hands the item over, so it is deleted here.
    delete list_->takeItem(index);
}

void ListBox::clear()
{
    const QSignalBlocker quiet(list_);
    list_->clear();
    newIndex_ = -1;
}

int ListBox::listCount() const
{
    return list_->count();
}

QString ListBox::list(int index) const
{
    const QListWidgetItem *item = list_->item(index);
    return item ? item->text() : QString();
}

qint64 ListBox::itemData(int index) const
{
    const QListWidgetItem *item = list_->item(index);
    // A missing item reads as 0.
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

void ListBox::setItemData(int index, qint64 data)
{
    if (QListWidgetItem *item = list_->item(index))
        item->setData(Qt::UserRole, data);
}

int ListBox::listIndex() const
{
    // In other modes the current row counts even when it is not selected.
    if (list_->selectionMode() == QAbstractItemView::SingleSelection) {
        // The view makes an entry current when it gets the focus; only a chosen one counts.
        const QList<QListWidgetItem *> chosen = list_->selectedItems();
        return chosen.isEmpty() ? -1 : list_->row(chosen.first());
    }
    return list_->currentRow();
}

void ListBox::setListIndex(int index)
{
    // -1 clears the choice; an index past the end, or one already chosen, does nothing.
    if (index < -1 || index >= list_->count())
        return;
    if (index == listIndex())
        return;
    // Quiet while the selection moves, then onClick runs once.
    quiet_ = true;
    if (list_->selectionMode() == QAbstractItemView::SingleSelection) {
        if (index < 0) {
            list_->clearSelection();
            list_->setCurrentRow(-1);
        } else {
            list_->setCurrentRow(index);
        }
    } else {
        // In multi-select modes only the current row moves; the selection stays as it was.
        list_->setCurrentRow(index, QItemSelectionModel::NoUpdate);
    }
    quiet_ = false;
    run(onClick);
}

QString ListBox::text() const
{
    return list(listIndex());
}

bool ListBox::selected(int index) const
{
    const QListWidgetItem *item = list_->item(index);
    return item && item->isSelected();
}

void ListBox::setSelected(int index, bool select)
{
    QListWidgetItem *item = list_->item(index);
    if (!item || item->isSelected() == select)
        return;
    if (list_->selectionMode() == QAbstractItemView::SingleSelection) {
        // With single selection, this is the same as choosing or clearing the list index.
        setListIndex(select ? index : -1);
        return;
    }
    quiet_ = true;
    item->setSelected(select);
    quiet_ = false;
    run(onClick);
}

int ListBox::selCount() const
{
    return int(list_->selectedItems().size());
}

// ---------------------------------------------------------------------------------------
// ComboBox

namespace {

// The simple style: a box to type into over a list that stays open below it. A control no
// taller than the box shows the box alone, across its whole width, with no drop-down arrow.
class SimpleComboWidget : public QComboBox
{
protected:
    // Paints only the frame of a line box, with no arrow.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QStyleOptionFrame option;
        option.initFrom(this);
        option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QComboBox::resizeEvent(event);
        placeEdit();
    }
    void showEvent(QShowEvent *event) override
    {
        QComboBox::showEvent(event);
        placeEdit();
    }
    // Empty, so the list never drops down.
    void showPopup() override {}

private:
    void placeEdit()
    {
        if (QLineEdit *edit = lineEdit()) {
            const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
            // The edit fills the widget inside its frame.
            edit->setGeometry(rect().adjusted(frame, frame, -frame, -frame));
        }
    }
};

QComboBox *makeComboWidget(ComboBox::Style style)
{
    if (style == ComboBox::SimpleCombo)
        return new SimpleComboWidget;
    return new QComboBox;
}

} // namespace

ComboBox::ComboBox(Container *parent, const QRect &place, Style style, bool sorted)
    : Control(parent, place, makeComboWidget(style), colours::WindowBackground,
              colours::WindowText),
      combo_(static_cast<QComboBox *>(widget())), style_(style), sorted_(sorted)
{
    // A DropDownList takes only entries from its list; the other styles can be typed into.
    combo_->setEditable(style != DropDownList);
    // Enter does not add the typed text to the list.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setMaxVisibleItems(12);
    if (QLineEdit *edit = combo_->lineEdit()) {
        // The typed text stays as typed: no completion from the list.
        edit->setCompleter(nullptr);
        // textEdited comes only from typing. lastText_ stops a repeat of the same text from
        // running onChange again.
        QObject::connect(edit, &QLineEdit::textEdited, hooks(), [this](const QString &text) {
            if (quiet_ || text == lastText_)
                return;
            lastText_ = text;
            run(onChange);
        });
    }
    // activated comes from the person choosing an entry; quiet_ covers the program's own inserts.
    QObject::connect(combo_, &QComboBox::activated, hooks(), [this] {
        if (quiet_)
            return;
        lastText_ = text();
        run(onClick);
    });
}

std::vector<CutCaption> ComboBox::cutCaptions() const
{
    const QString shown = text();
    if (shown.isEmpty())
        return {};
    QRect room;
    // Editable styles measure the edit's room; the drop-down list measures the style's edit field.
    if (const QLineEdit *edit = combo_->lineEdit()) {
        // A line edit keeps two pixels either side of its text.
        room = edit->geometry().adjusted(2, 0, -2, 0);
    } else {
        QStyleOptionComboBox option;
        option.initFrom(combo_);
        room = combo_->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                               QStyle::SC_ComboBoxEditField, combo_);
    }
    // Only the width is checked: the combo shows one line.
    const int needed = combo_->fontMetrics().horizontalAdvance(shown);
    if (needed <= room.width())
        return {};
    return {{shown, QSize(needed, combo_->fontMetrics().height()), room.size()}};
}

int ComboBox::insertAt(const QString &text) const
{
    if (!sorted_)
        return combo_->count();
    return sortedPlace(combo_->count(), text, [this](int i) { return combo_->itemText(i); });
}

int ComboBox::addItem(const QString &text, qint64 itemData)
{
    // The choice and the typed text are taken before inserting, which may move both.
    const int before = listIndex();
    const QString typed = this->text();
    const int place = insertAt(text);
    quiet_ = true;
    {
        const QSignalBlocker quietCombo(combo_);
        combo_->insertItem(place, text, itemData);
        // Qt chooses the first entry of an empty list; a new entry must choose nothing.
        if (before < 0) {
            combo_->setCurrentIndex(-1);
            if (combo_->lineEdit())
                combo_->lineEdit()->setText(typed);
        }
    }
    quiet_ = false;
    newIndex_ = place;
    return place;
}

void ComboBox::removeItem(int index)
{
    if (index < 0 || index >= combo_->count())
        return;
    // Removing an entry can change the edit's text, so what was typed is put back.
    const QString typed = text();
    const QSignalBlocker quietCombo(combo_);
    combo_->removeItem(index);
    if (combo_->lineEdit())
        combo_->lineEdit()->setText(typed);
}

void ComboBox::clear()
{
    const QSignalBlocker quietCombo(combo_);
    combo_->clear();
    if (combo_->lineEdit())
        combo_->lineEdit()->clear();
    // Cleared so that typing the earlier text again still runs onChange.
    lastText_.clear();
    newIndex_ = -1;
}

int ComboBox::listCount() const
{
    return combo_->count();
}

QString ComboBox::list(int index) const
{
    return index >= 0 && index < combo_->count() ? combo_->itemText(index) : QString();
}

qint64 ComboBox::itemData(int index) const
{
    return index >= 0 && index < combo_->count() ? combo_->itemData(index).toLongLong() : 0;
}

void ComboBox::setItemData(int index, qint64 data)
{
    if (index >= 0 && index < combo_->count())
        combo_->setItemData(index, data);
}

int ComboBox::listIndex() const
{
    const int index = combo_->currentIndex();
    // With "Hours" chosen and "Hour" typed over it, the index reads -1.
    if (index >= 0 && combo_->lineEdit() && combo_->lineEdit()->text() != combo_->itemText(index))
        return -1; // typed over
    return index;
}

void ComboBox::setListIndex(int index)
{
    if (index < -1 || index >= combo_->count() || index == listIndex())
        return;
    {
        const QSignalBlocker quietCombo(combo_);
        combo_->setCurrentIndex(index);
        // Choosing nothing empties the edit too.
        if (index < 0 && combo_->lineEdit())
            combo_->lineEdit()->clear();
    }
    // Kept so that an edit leaving the same text runs no second onChange.
    lastText_ = text();
    run(onClick);
}

QString ComboBox::text() const
{
    if (combo_->lineEdit())
        return combo_->lineEdit()->text();
    // A drop-down list with nothing chosen reads as empty.
    return combo_->currentIndex() >= 0 ? combo_->currentText() : QString();
}

bool ComboBox::setText(const QString &text)
{
    // A drop-down list takes only an entry: the first match ignoring case is chosen. Any other
    // text returns false and changes nothing.
    if (style_ == DropDownList) {
        for (int i = 0; i < combo_->count(); ++i) {
            if (QString::compare(combo_->itemText(i), text, Qt::CaseInsensitive) == 0) {
                setListIndex(i);
                return true;
            }
        }
        return false;
    }
    if (text == this->text())
        return true;
    // Qt raises textEdited only for typing, so onChange runs once here.
    combo_->lineEdit()->setText(text);
    lastText_ = text;
    run(onChange);
    return true;
}

// ---------------------------------------------------------------------------------------
// Image, Line

Image::Image(Container *parent, const QRect &place)
    : Control(parent, place, new QLabel, colours::ButtonFace, colours::ButtonText),
      label_(static_cast<QLabel *>(widget()))
{
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Image::setPicture(const QPixmap &picture)
{
    picture_ = picture;
    label_->setPixmap(picture);
    // Without stretching, the control takes the picture's size; a null picture leaves the size as
    // it was.
    if (!stretch_ && !picture.isNull()) {
        label_->resize(picture.size());
        adoptWidgetSize();
    }
}

void Image::setStretch(bool stretch)
{
    stretch_ = stretch;
    // Stretching scales the picture to the control's size.
    label_->setScaledContents(stretch);
}

void Image::widgetClicked()
{
    run(onClick);
}

namespace {

class LineWidget : public QWidget
{
public:
    QPoint from;
    QPoint to;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawLine(from, to);
    }
};

} // namespace

// The place is the rectangle spanned by the two end points, in twips.
Line::Line(Container *parent, int x1, int y1, int x2, int y2)
    : Control(parent,
              QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)),
              new LineWidget, colours::ButtonFace, colours::WindowText)
{
    auto *line = static_cast<LineWidget *>(widget());
    const QPoint corner(twips(std::min(x1, x2)), twips(std::min(y1, y2)));
    // The end points, in pixels, relative to the rectangle's corner.
    line->from = QPoint(twips(x1), twips(y1)) - corner;
    line->to = QPoint(twips(x2), twips(y2)) - corner;
    // A level or upright line is still one pixel thick.
    line->setGeometry(
        QRect(corner, QSize(twips(std::abs(x2 - x1)) + 1, twips(std::abs(y2 - y1)) + 1)));
    // Clicks pass through the line to whatever lies under it.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// ---------------------------------------------------------------------------------------
// Timer

Timer::Timer(Container *parent, int intervalMs, bool enabled)
    : timer_(new QTimer(parent->containerWidget())), enabled_(enabled)
{
    // A negative interval becomes 0, and update keeps a 0 interval stopped.
    timer_->setInterval(std::max(0, intervalMs));
    // timer_ is the context, so the connection ends with the timer.
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
        if (onTimer)
            onTimer();
    });
    update();
}

Timer::~Timer()
{
    // timer_ is null if its container has already deleted it, and deleting null does nothing.
    delete timer_.data();
}

int Timer::interval() const
{
    // 0 once the timer is gone.
    return timer_ ? timer_->interval() : 0;
}

void Timer::setInterval(int intervalMs)
{
    if (!timer_)
        return;
    timer_->setInterval(std::max(0, intervalMs));
    update();
}

void Timer::setEnabled(bool enabled)
{
    enabled_ = enabled;
    update();
}

void Timer::update()
{
    if (!timer_)
        return;
    // Setting the interval or enabling starts the count afresh.
    if (enabled_ && timer_->interval() > 0)
        timer_->start();
    else
        timer_->stop();
}

// ---------------------------------------------------------------------------------------
// DatePicker

namespace {

// The date box: Qt's date edit with its calendar drop-down, but typed into as a desktop's date
// picker is (DateTyping): one part selected at a time, digits fill it, separators and full
// parts move on, and a typed character never leaves the box. Qt's own editing is bypassed
// because it asks to leave the box when a separator is typed (the request Tab makes), keeps a
// caret after a click, and skips the day after a month typed with a leading zero.
class DateEdit : public QDateEdit
{
public:
    // typing_ starts on a fixed date; adopt replaces it with the box's date before any key, focus
    // or step is handled.
    DateEdit() : typing_(QDate(2000, 1, 1))
    {
        lineEdit()->installEventFilter(this);
        // A date picked in the calendar, or set by the program, is the one typing goes on from.
        connect(this, &QDateEdit::dateChanged, this, [this](const QDate &date) {
            // showing_ is set while display pushes the typed date, so that date is not fed back
            // into typing_.
            if (!showing_)
                typing_.setDate(date);
        });
    }

protected:
    // Tab and Shift+Tab leave a date box for the next and previous control, as they leave every
    // other box; Qt's date edit would spend them on its parts.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }

    // The calendar's keys are the box's own, before any shortcut of the window.
    bool event(QEvent *event) override
    {
        // Accepting the override sends F4 and Alt+Down to keyPressEvent instead of to a window
        // shortcut.
        if (event->type() == QEvent::ShortcutOverride &&
            dropsCalendar(static_cast<QKeyEvent *>(event))) {
            event->accept();
            return true;
        }
        return QDateEdit::event(event);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        adopt();
        if (dropsCalendar(event)) {
            dropCalendar();
            event->accept();
            return;
        }
        // Shift, keypad and group switch are left out, so a shifted character still types.
        const Qt::KeyboardModifiers modifiers =
            event->modifiers() &
            ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier);
        if (modifiers != Qt::NoModifier) {
            // Copy passes to Qt; any other key with Ctrl, Alt or Meta goes on to the window.
            if (event->matches(QKeySequence::Copy))
                QDateEdit::keyPressEvent(event);
            else
                event->ignore(); // shortcuts and menus
            return;
        }
        switch (event->key()) {
        case Qt::Key_Left:
            typing_.selectPrevious();
            break;
        case Qt::Key_Right:
            typing_.selectNext();
            break;
        case Qt::Key_Home:
            typing_.select(DateTyping::Month);
            break;
        case Qt::Key_End:
            typing_.select(DateTyping::Year);
            break;
        case Qt::Key_Up:
            // stepBy displays the result itself.
            stepBy(1);
            return;
        case Qt::Key_Down:
            stepBy(-1);
            return;
        case Qt::Key_Backspace:
            typing_.erase();
            break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            // The window's own keys (the default button, Cancel): the date stands as shown.
            typing_.leave();
            display();
            event->ignore();
            return;
        default: {
            const QString text = event->text();
            // A key with no printable text, such as F2, goes on to the window.
            if (text.isEmpty() || !text.at(0).isPrint()) {
                event->ignore();
                return;
            }
            // Each character of the key's text is typed in turn.
            for (const QChar character : text)
                typing_.type(character);
            break;
        }
        }
        display();
        event->accept();
    }

    void stepBy(int steps) override
    {
        // A read-only box neither steps nor changes its display.
        if (isReadOnly())
            return;
        adopt();
        typing_.step(steps);
        display();
    }

    // Months and days go round, so a step is always possible.
    StepEnabled stepEnabled() const override
    {
        return isReadOnly() ? StepNone : (StepUpEnabled | StepDownEnabled);
    }

    void focusInEvent(QFocusEvent *event) override
    {
        QDateEdit::focusInEvent(event);
        adopt();
        switch (event->reason()) {
        // The event filter selects the part under the click.
        case Qt::MouseFocusReason:
            return; // the click selects the part it is on
        case Qt::PopupFocusReason:
        case Qt::ActiveWindowFocusReason:
            // Back from the calendar, a box or another window: the part it had.
            typing_.select(typing_.part());
            break;
        default:
            typing_.select(DateTyping::Month);
            break;
        }
        display();
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        adopt();
        // Leaving ends the typing, and display then shows the date with no selection.
        typing_.leave();
        display();
        QDateEdit::focusOutEvent(event);
    }

    // A window shown again starts its date boxes at the month.
    void hideEvent(QHideEvent *event) override
    {
        typing_.select(DateTyping::Month);
        QDateEdit::hideEvent(event);
    }

    // A press on the arrow drops the calendar down.
    void mousePressEvent(QMouseEvent *event) override
    {
        // Watching starts before Qt handles the press that drops the calendar.
        watchCalendar();
        QDateEdit::mousePressEvent(event);
    }

    // In the calendar, Esc (see watchCalendar). In the text, a click selects the part under
    // it: no caret, no dragged selection.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (calendar_ && watched == calendar_) {
            // The date is recorded as the calendar shows.
            if (event->type() == QEvent::Show)
                dateBeforeCalendar_ = date();
            else if (event->type() == QEvent::KeyPress &&
                     static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel))
                setDate(dateBeforeCalendar_);
            return false;
        }
        if (watched != lineEdit())
            return QDateEdit::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Only the left button selects a part; other buttons pass on.
            if (mouse->button() != Qt::LeftButton)
                return false;
            // The focus comes with the mouse reason, so focusInEvent leaves the part to this
            // click.
            if (!hasFocus())
                setFocus(Qt::MouseFocusReason);
            adopt();
            const int position = lineEdit()->cursorPositionAt(mouse->position().toPoint());
            typing_.select(DateTyping::partAt(lineEdit()->text(), position));
            display();
            // Eaten, so the edit sets no caret of its own.
            return true;
        }
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            // Moves and releases with the left button are eaten too, so no dragged selection
            // forms.
            return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton ||
                   (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton);
        default:
            return false;
        }
    }

private:
    // Esc in the calendar puts back the date the box had when it dropped down: Qt would keep
    // the day its arrows moved to. (The calendar is made the first time it is wanted.)
    void watchCalendar()
    {
        // Installed once, and only on a box that has a calendar drop-down.
        if (calendar_ || !calendarPopup())
            return;
        if (QCalendarWidget *calendar = calendarWidget()) {
            // The calendar's window is its popup, which receives the Show and key events.
            calendar_ = calendar->window();
            calendar_->installEventFilter(this);
        }
    }

    // F4 and Alt+Down, as on a desktop's date picker.
    static bool dropsCalendar(const QKeyEvent *event)
    {
        // The keypad modifier is left out, so the Down key on the keypad counts as well.
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        return (event->key() == Qt::Key_F4 && modifiers == Qt::NoModifier) ||
               (event->key() == Qt::Key_Down && modifiers == Qt::AltModifier);
    }

    // Qt drops the calendar down only from a press on the box's arrow: the keys press it. The
    // calendar then works as after a click: Enter takes the day, Esc puts the date back.
    void dropCalendar()
    {
        if (isReadOnly() || !calendarPopup())
            return;
        watchCalendar();
        QStyleOptionComboBox option;
        option.initFrom(this);
        // Editable and with all parts set, so the arrow's rectangle matches the one the style
        // draws.
        option.editable = true;
        option.subControls = QStyle::SC_All;
        const QPoint arrow =
            style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this)
                .center();
        // A synthetic left press at the arrow's centre, handed straight to Qt's own handler so the
        // event filter does not see it.
        QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QDateEdit::mousePressEvent(&press);
    }

    // A date set while the signals were blocked (the picker sets its value quietly) is the one
    // typing goes on from.
    void adopt()
    {
        if (typing_.date() != date())
            typing_.setDate(date());
    }

    // The date typed so far becomes the box's date, and the text shows the selected part.
    void display()
    {
        // showing_ keeps the dateChanged handler from writing this date back into typing_.
        if (typing_.date() != date()) {
            showing_ = true;
            setDate(typing_.date());
            showing_ = false;
        }
        QLineEdit *edit = lineEdit();
        // Quietly: the spin box would read a part still being typed ("0" of a month) back into
        // its own parts.
        const QSignalBlocker quiet(edit);
        // The text is put only when it differs, which keeps the edit's state as it is.
        if (edit->text() != typing_.text())
            edit->setText(typing_.text());
        // The selected part shows only while the box has the focus.
        if (hasFocus())
            edit->setSelection(typing_.selectionStart(), typing_.selectionLength());
        else
            edit->deselect();
    }

    DateTyping typing_;
    bool showing_ = false;
    QDate dateBeforeCalendar_;
    QPointer<QWidget> calendar_; // the calendar's drop-down, once watched
};

} // namespace

DatePicker::DatePicker(Container *parent, const QRect &place)
    : Control(parent, place, new DateEdit, colours::WindowBackground, colours::WindowText),
      edit_(static_cast<QDateEdit *>(widget())), value_(today())
{
    edit_->setCalendarPopup(true);
    // The same years that date fields hold.
    edit_->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    // The program's short date, whatever the desktop's locale.
    edit_->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    {
        // Quiet: the first date raises no onChange.
        const QSignalBlocker quiet(edit_);
        edit_->setDate(value_);
    }
    QObject::connect(edit_, &QDateEdit::dateChanged, hooks(), [this](const QDate &date) {
        // onChange runs only when the date differs from value_.
        if (date == value_)
            return;
        value_ = date;
        run(onChange);
    });
}

QDate DatePicker::value() const
{
    return value_;
}

void DatePicker::setValue(const QDate &date)
{
    // An invalid date is ignored, since the box cannot show it.
    if (!date.isValid() || date == value_)
        return;
    value_ = date;
    {
        // Blocking also stops DateEdit's own dateChanged handler; its adopt takes the new date at
        // the next key or focus.
        const QSignalBlocker quiet(edit_);
        edit_->setDate(date);
    }
    run(onChange);
}

// ---------------------------------------------------------------------------------------
// File, folder and drive lists

namespace {

QString folderPath(const QString &folder)
{
    // Absolute and cleaned: "a/../b" becomes the absolute path of "b".
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

bool readableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    // For a folder, executable means it can be entered; empty text is refused before QFileInfo
    // looks at it.
    return !folder.isEmpty() && info.isDir() && info.isReadable() && info.isExecutable();
}

QList<QRegularExpression> patternsOf(const QString &pattern)
{
    QList<QRegularExpression> result;
    // Parts are split on ";" with empty parts skipped: "*.txt;;*.csv" gives two patterns.
    for (QString part : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        part = part.trimmed();
        // As a wildcard, "*.*" would need a dot in the name, so it becomes "*".
        if (part == QLatin1String("*.*"))
            part = QStringLiteral("*"); // every file, with or without an extension
        // Matching ignores case: "*.TXT" matches "a.txt".
        result << QRegularExpression(QRegularExpression::wildcardToRegularExpression(part),
                                     QRegularExpression::CaseInsensitiveOption);
    }
    return result;
}

int chosenRow(const QListWidget *list)
{
    const QList<QListWidgetItem *> chosen = list->selectedItems();
    return chosen.isEmpty() ? -1 : list->row(chosen.first());
}

} // namespace

FileListBox::FileListBox(Container *parent, const QRect &place, const QString &pattern)
    : Control(parent, place, new QListWidget, colours::WindowBackground, colours::WindowText),
      list_(static_cast<QListWidget *>(widget())), path_(folderPath(QDir::currentPath())),
      pattern_(pattern)
{
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the person's clicks raise these; setListIndex runs onClick itself.
    QObject::connect(list_, &QListWidget::itemClicked, hooks(), [this] { run(onClick); });
    QObject::connect(list_, &QListWidget::itemDoubleClicked, hooks(), [this] { run(onDblClick); });
    refresh();
}

bool FileListBox::setPath(const QString &folder)
{
    // An unreadable folder leaves the path and the list as they were.
    if (!readableFolder(folder))
        return false;
    path_ = folderPath(folder);
    refresh();
    return true;
}

void FileListBox::setPattern(const QString &pattern)
{
    pattern_ = pattern;
    refresh();
}

void FileListBox::refresh()
{
    const QList<QRegularExpression> patterns = patternsOf(pattern_);
    QStringList names;
    const QStringList files =
        QDir(path_).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : files) {
        // The first matching pattern adds the name, so it is listed once.
        for (const QRegularExpression &pattern : patterns) {
            if (pattern.match(name).hasMatch()) {
                names << name;
                break;
            }
        }
    }
    // A stable sort ignoring case, so names equal but for case keep the directory's order.
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    // Refilled quietly, which drops any choice.
    const QSignalBlocker quiet(list_);
    list_->clear();
    list_->addItems(names);
}

int FileListBox::listCount() const
{
    return list_->count();
}

QString FileListBox::list(int index) const
{
    const QListWidgetItem *item = list_->item(index);
    return item ? item->text() : QString();
}

int FileListBox::listIndex() const
{
    return chosenRow(list_);
}

void FileListBox::setListIndex(int index)
{
    // -1 clears the choice; an index out of range, or already chosen, does nothing.
    if (index < -1 || index >= list_->count() || index == listIndex())
        return;
    {
        const QSignalBlocker quiet(list_);
        if (index < 0) {
            list_->clearSelection();
            list_->setCurrentRow(-1);
        } else {
            list_->setCurrentRow(index);
        }
    }
    // onClick runs once, after the quiet change.
    run(onClick);
}

QString FileListBox::fileName() const
{
    // Empty when no file is chosen.
    return list(listIndex());
}

DirListBox::DirListBox(Container *parent, const QRect &place)
    : Control(parent, place, new QListWidget, colours::WindowBackground, colours::WindowText),
      list_(static_cast<QListWidget *>(widget())), path_(folderPath(QDir::currentPath()))
{
    QObject::connect(list_, &QListWidget::itemDoubleClicked, hooks(),
                     [this](QListWidgetItem *item) {
                         const QString name = item->text();
                         // ".." goes to the parent folder; any other entry goes into that folder.
                         setPath(name == QLatin1String("..") ? QFileInfo(path_).path()
                                                             : QDir(path_).filePath(name));
                     });
    fill();
}

bool DirListBox::setPath(const QString &folder)
{
    if (!readableFolder(folder))
        return false;
    const QString path = folderPath(folder);
    // An unchanged path returns true without refilling or raising onChange.
    if (path == path_)
        return true;
    path_ = path;
    fill();
    run(onChange);
    return true;
}

void DirListBox::fill()
{
    const QSignalBlocker quiet(list_);
    list_->clear();
    // ".." is listed except at a root.
    if (!QDir(path_).isRoot())
        list_->addItem(QStringLiteral(".."));
    list_->addItems(
        QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
}

DriveListBox::DriveListBox(Container *parent, const QRect &place)
    : Control(parent, place, new QComboBox, colours::WindowBackground, colours::WindowText),
      combo_(static_cast<QComboBox *>(widget())), drive_(driveOf(QDir::currentPath()))
{
    for (const QFileInfo &drive : QDir::drives())
        combo_->addItem(drive.absolutePath());
    // findText gives -1 when the current drive is not listed, so nothing is shown chosen.
    combo_->setCurrentIndex(combo_->findText(drive_));
    QObject::connect(combo_, &QComboBox::activated, hooks(), [this](int index) {
        // A drive that cannot be read puts the previous drive back quietly.
        if (!setDrive(combo_->itemText(index))) {
            const QSignalBlocker quiet(combo_);
            combo_->setCurrentIndex(combo_->findText(drive_));
        }
    });
}

QString DriveListBox::driveOf(const QString &folder)
{
    const QString path = folderPath(folder);
    QString best;
    // The longest root that begins the path, ignoring case: "C:/Data" gives "C:/".
    for (const QFileInfo &drive : QDir::drives()) {
        const QString root = drive.absolutePath();
        if (path.startsWith(root, Qt::CaseInsensitive) && root.size() > best.size())
            best = root;
    }
    return best;
}

bool DriveListBox::setDrive(const QString &drive)
{
    const QString root = driveOf(drive);
    // Empty when no drive root begins the text; a root that cannot be read is refused too.
    if (root.isEmpty() || !readableFolder(root))
        return false;
    if (root == drive_)
        return true;
    drive_ = root;
    {
        // Quiet, so the combo's own activated handler does not run setDrive again.
        const QSignalBlocker quiet(combo_);
        combo_->setCurrentIndex(combo_->findText(root));
    }
    run(onChange);
    return true;
}

} // namespace platform
