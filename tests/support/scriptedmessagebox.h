#pragma once

// Answers the program's message boxes and input boxes from a script, in order, and records
// every box. A box the script did not expect, or one that does not fit the next expected
// one, fails the running test; so does an expected box that never came (checked by
// allShown(), and at the latest when the fixture goes out of scope).
//
//     ScriptedMessageBox boxes;
//     boxes.expect("Are you sure you want to delete", platform::Answer::Yes)
//          .expect("Updated");                                // OK
//     boxes.expectInput("Name of the new file", "Notes");    // typed "Notes", OK
//     ... run the code ...
//     QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
//     QCOMPARE(boxes.shown().at(0).title, QString("DELETE"));
//     QCOMPARE(boxes.shown().at(0).icon, int(platform::IconCritical));

#include "platform/messagebox.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Runs the event loop until it would wait for input, as it does between the person's
// actions (a real message box does so while it is shown).
void runUntilIdle();

class ScriptedMessageBox
{
public:
    ScriptedMessageBox();
    ~ScriptedMessageBox();
    ScriptedMessageBox(const ScriptedMessageBox &) = delete;
    ScriptedMessageBox &operator=(const ScriptedMessageBox &) = delete;

    // The next box is a message whose text holds `textPart`; it is answered with `answer`.
    ScriptedMessageBox &expect(const QString &textPart,
                               platform::Answer answer = platform::Answer::Ok);
    // The same, with what happens while the box waits for the person (another computer lets
    // go of the database, say), before it is answered.
    ScriptedMessageBox &expect(const QString &textPart, platform::Answer answer,
                               std::function<void()> whileShown);
    // The next box is an input box whose prompt holds `promptPart`; it gets `typed` and OK, or
    // Cancel when `typed` is empty (std::nullopt).
    ScriptedMessageBox &expectInput(const QString &promptPart, std::optional<QString> typed);
    // From now on each box lets the event loop run until it would wait, as a real box does
    // while it waits for the person (the program's idle-time work, such as ending a spell of
    // failing busy waits, then happens as it would).
    ScriptedMessageBox &idleWhileShown();

    // Every expected box came, in order, and no other.
    bool allShown() const;
    // What went wrong, for the failure message.
    QString problems() const;

    // Every box shown, expected or not, in order.
    const QList<platform::MessageRequest> &shown() const { return shown_; }
    QStringList shownTexts() const;

private:
    platform::MessageReply answer(const platform::MessageRequest &request);

    struct Expected
    {
        platform::MessageRequest::Kind kind;
        QString textPart;
        platform::Answer answer;
        std::optional<QString> typed;
        std::function<void()> whileShown = {};
    };
    QList<Expected> script_;
    QList<platform::MessageRequest> shown_;
    QStringList problems_;
    bool checked_ = false;
    bool idle_ = false;
};

// While it lives, every box is answered Yes where it offers Yes, else OK, and not recorded: for
// running on through an operation whose boxes are not what a test looks at.
class EveryBoxAnswered
{
public:
    EveryBoxAnswered();
    ~EveryBoxAnswered();
    EveryBoxAnswered(const EveryBoxAnswered &) = delete;
    EveryBoxAnswered &operator=(const EveryBoxAnswered &) = delete;
};
