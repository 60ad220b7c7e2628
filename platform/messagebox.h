#pragma once

// Message boxes and the input box.
//
//     using namespace platform;
//     msgBox("Updated");                                        // OK, title "Quillmere"
//     if (msgBox("THE CURRENT VEHICLE WILL BE DELETED!\r\n\r\nAre you sure?",
//                YesNo | IconCritical, "DELETE") == Answer::No)
//         return;
//     msgBox("Cannot post vehicle to a CLOSED invoice.", IconExclamation, ""); // empty title
//     std::optional<QString> name = inputBox("Name of the new file:", "New Text", "Notes");
//     if (!name) return; // cancelled
//
// Text and titles are plain text, never rich text; CR LF (or LF) breaks lines. A title left
// out is the program's name; a title given empty leaves the title bar empty.
//
// Tests answer boxes without showing them: setMessageResponder() routes every box to one
// function that sees what would have been shown and returns the answer (see
// tests/support/scriptedmessagebox.h, which every window test uses).

#include <QString>

#include <functional>
#include <optional>

namespace platform {

// Buttons and icon, combined with |.
enum MessageStyle : int {
    OkOnly = 0,
    OkCancel = 1,
    YesNoCancel = 3,
    YesNo = 4,
    IconCritical = 16,
    IconQuestion = 32,
    IconExclamation = 48,
    IconInformation = 64,
};
constexpr int MessageButtonsMask = 0x07;
constexpr int MessageIconMask = 0x70;

enum class Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

Answer msgBox(const QString &text, int style = OkOnly);
Answer msgBox(const QString &text, int style, const QString &title);

// The text typed and OK, or nothing when the user cancelled.
std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                const QString &defaultText = QString());
std::optional<QString> inputBox(const QString &prompt);

// What a box would show.
struct MessageRequest
{
    enum Kind { Message, Input };
    Kind kind = Message;
    int buttons = OkOnly; // OkOnly, OkCancel, YesNoCancel or YesNo (Ok for an input box)
    int icon = 0;         // 0 or one of the Icon values
    QString title;
    QString text;        // the message, or the input box's prompt
    QString defaultText; // input box only
};

// How it was answered: the button, and for an input box the text (Answer::Ok) or cancel.
struct MessageReply
{
    Answer answer = Answer::Ok;
    QString text;
};

// With a responder installed no box is shown; every box goes to it. An empty function
// brings back the real boxes.
using MessageResponder = std::function<MessageReply(const MessageRequest &)>;
void setMessageResponder(MessageResponder responder);

// Whether an answer is one of the box's buttons.
bool answerFits(int buttons, Answer answer);

} // namespace platform
