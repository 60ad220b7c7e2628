#include "platform/messagebox.h"

#include "platform/keyboard.h"
#include "platform/program.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

namespace {

MessageResponder &responder()
{
    static MessageResponder current;
    return current;
}

// Qt's boxes break lines at LF; a CR left in would show as a stray glyph.
QString plainLines(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Qt writes the application's name into a title bar whose title is empty; a lone blank
// keeps the bar empty, as a box given an empty title must show.
QString shownTitle(const QString &title)
{
    return title.isEmpty() ? QStringLiteral(" ") : title;
}

// A question answered Yes or No has no way out but its answer: the close that the window system
// asks for (the close button a window manager draws on the box, Alt+F4) leaves it up, where Qt
// would take it for No. A box with Cancel, or with OK alone, closes as that button.
class MessageWindow : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;
    bool mustBeAnswered = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (mustBeAnswered && event->spontaneous()) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }
};

Answer showMessage(const MessageRequest &request)
{
    KeyboardReturn back;
    MessageWindow box(back.window());
    box.mustBeAnswered = request.buttons == YesNo;
    box.setTextFormat(Qt::PlainText);
    box.setText(plainLines(request.text));
    box.setWindowTitle(shownTitle(request.title));
    switch (request.icon) {
    case IconCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case IconQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case IconExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case IconInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
    }

    struct Choice
    {
        QMessageBox::StandardButton button;
        Answer answer;
    };
    QList<Choice> choices;
    switch (request.buttons) {
    case OkCancel:
        choices = {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}};
        break;
    case YesNoCancel:
        choices = {{QMessageBox::Yes, Answer::Yes},
                   {QMessageBox::No, Answer::No},
                   {QMessageBox::Cancel, Answer::Cancel}};
        break;
    case YesNo:
        choices = {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
        break;
    default:
        choices = {{QMessageBox::Ok, Answer::Ok}};
    }
    for (const Choice &choice : choices)
        box.addButton(choice.button);
    // The first button is the default.
    box.setDefaultButton(choices.first().button);
    box.exec();
    back.giveBack();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const Choice &choice : choices)
        if (choice.button == clicked)
            return choice.answer;
    // Closed without a button: the box's cancel, or its only button.
    return request.buttons == OkOnly ? Answer::Ok : choices.last().answer;
}

MessageReply showInput(const MessageRequest &request)
{
    KeyboardReturn back;
    QDialog dialog(back.window());
    dialog.setWindowTitle(shownTitle(request.title));
    auto *layout = new QVBoxLayout(&dialog);
    auto *prompt = new QLabel(&dialog);
    prompt->setTextFormat(Qt::PlainText);
    prompt->setWordWrap(true);
    prompt->setText(plainLines(request.text));
    auto *edit = new QLineEdit(request.defaultText, &dialog);
    edit->selectAll();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(prompt);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    back.giveBack();
    if (accepted)
        return {Answer::Ok, edit->text()};
    return {Answer::Cancel, QString()};
}

MessageReply ask(const MessageRequest &request)
{
    if (const MessageResponder &answer = responder())
        return answer(request);
    if (request.kind == MessageRequest::Input)
        return showInput(request);
    return {showMessage(request), QString()};
}

Answer message(const QString &text, int style, const QString &title)
{
    MessageRequest request;
    request.buttons = style & MessageButtonsMask;
    if (request.buttons != OkCancel && request.buttons != YesNoCancel && request.buttons != YesNo)
        request.buttons = OkOnly;
    request.icon = style & MessageIconMask;
    request.title = title;
    request.text = text;
    return ask(request).answer;
}

} // namespace

bool answerFits(int buttons, Answer answer)
{
    switch (buttons) {
    case OkCancel:
        return answer == Answer::Ok || answer == Answer::Cancel;
    case YesNoCancel:
        return answer == Answer::Yes || answer == Answer::No || answer == Answer::Cancel;
    case YesNo:
        return answer == Answer::Yes || answer == Answer::No;
    default:
        return answer == Answer::Ok;
    }
}

Answer msgBox(const QString &text, int style)
{
    return message(text, style, programTitle());
}

Answer msgBox(const QString &text, int style, const QString &title)
{
    return message(text, style, title);
}

std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                const QString &defaultText)
{
    MessageRequest request;
    request.kind = MessageRequest::Input;
    request.buttons = OkCancel;
    request.title = title;
    request.text = prompt;
    request.defaultText = defaultText;
    const MessageReply reply = ask(request);
    if (reply.answer != Answer::Ok)
        return std::nullopt;
    return reply.text;
}

std::optional<QString> inputBox(const QString &prompt)
{
    return inputBox(prompt, programTitle());
}

void setMessageResponder(MessageResponder newResponder)
{
    responder() = std::move(newResponder);
}

} // namespace platform
