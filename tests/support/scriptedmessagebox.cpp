/*
 * Installs a responder that answers each message or input box the program shows from a queue of
 * expected boxes, checking the kind, the text and that the answer is one of the offered buttons.
 * Every request is recorded in shown_; each mismatch is added to problems_ and fails the running
 * test at once, and the box gets the answer that does least. The destructor fails the test for
 * expected boxes never shown, unless allShown() was called or the test had already failed.
 * EveryBoxAnswered installs a responder that answers without checking or recording.
 */
#include "tests/support/scriptedmessagebox.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>

namespace {

QString describe(const platform::MessageRequest &request)
{
    return QStringLiteral("%1 \"%2\" (title \"%3\")")
        .arg(request.kind == platform::MessageRequest::Input ? "input box" : "message box",
             request.text, request.title);
}

// The answer that does least when a box was not expected: cancel, no, or OK.
platform::Answer safestAnswer(int buttons)
{
    // The value is compared with the platform's button-set constants; any other set, such as OK
    // alone, gets Ok.
    switch (buttons) {
    case platform::OkCancel:
    case platform::YesNoCancel:
        return platform::Answer::Cancel;
    case platform::YesNo:
        return platform::Answer::No;
    default:
        return platform::Answer::Ok;
    }
}

} // namespace

void runUntilIdle()
{
    QEventLoop loop;
    // A zero timer queues the quit behind the events already pending, so exec() handles those
    // first and then returns.
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

ScriptedMessageBox::ScriptedMessageBox()
{
    platform::setMessageResponder(
        [this](const platform::MessageRequest &request) { return answer(request); });
}

ScriptedMessageBox::~ScriptedMessageBox()
{
    platform::setMessageResponder({});
    // checked_ means the test already looked at the result through allShown(), and a test that has
    // already failed gets no second failure from here.
    if (!checked_ && !allShown() && !QTest::currentTestFailed())
        QTest::qFail(qPrintable(problems()), __FILE__, __LINE__);
}

ScriptedMessageBox &ScriptedMessageBox::expect(const QString &textPart, platform::Answer answer)
{
    script_.append({platform::MessageRequest::Message, textPart, answer, std::nullopt});
    return *this;
}

ScriptedMessageBox &ScriptedMessageBox::expect(const QString &textPart, platform::Answer answer,
                                               std::function<void()> whileShown)
{
    script_.append(
        {platform::MessageRequest::Message, textPart, answer, std::nullopt, std::move(whileShown)});
    return *this;
}

ScriptedMessageBox &ScriptedMessageBox::expectInput(const QString &promptPart,
                                                    std::optional<QString> typed)
{
    // The typed text is returned only with Ok; nullopt becomes Cancel with empty text.
    script_.append({platform::MessageRequest::Input, promptPart,
                    typed ? platform::Answer::Ok : platform::Answer::Cancel, typed});
    return *this;
}

ScriptedMessageBox &ScriptedMessageBox::idleWhileShown()
{
    idle_ = true;
    return *this;
}

platform::MessageReply ScriptedMessageBox::answer(const platform::MessageRequest &request)
{
    // The idle run happens before the box is recorded or answered, so idle-time work takes place
    // while the box counts as shown.
    if (idle_)
        runUntilIdle();
    shown_.append(request);
    QString problem;
    if (script_.isEmpty()) {
        problem = QStringLiteral("unexpected ") + describe(request);
    } else {
        const Expected &next = script_.first();
        // The text is matched as a substring: expect("Updated") fits the text "Record Updated".
        if (next.kind != request.kind || !request.text.contains(next.textPart))
            problem = QStringLiteral("expected a box with \"%1\", got ").arg(next.textPart) +
                      describe(request);
        else if (!platform::answerFits(request.buttons, next.answer))
            problem = QStringLiteral("the scripted answer is none of the buttons of ") +
                      describe(request);
    }
    if (!problem.isEmpty()) {
        problems_ << problem;
        QTest::qFail(qPrintable(problem), __FILE__, __LINE__);
        // The expected entry stays at the head of the script, so a later box can still meet it.
        return {safestAnswer(request.buttons), QString()};
    }
    // The entry is removed before whileShown runs, and whileShown runs before the reply is
    // returned, so its effects are in place when the program reads the answer.
    const Expected next = script_.takeFirst();
    if (next.whileShown)
        next.whileShown();
    return {next.answer, next.typed.value_or(QString())};
}

bool ScriptedMessageBox::allShown() const
{
    // Marks the fixture as checked even through this const method, which stops the destructor's
    // own check.
    const_cast<ScriptedMessageBox *>(this)->checked_ = true;
    return script_.isEmpty() && problems_.isEmpty();
}

QString ScriptedMessageBox::problems() const
{
    QStringList all = problems_;
    // Expected boxes never shown are listed after the problems already met, all joined with "; ".
    for (const Expected &missing : script_)
        all << QStringLiteral("expected box with \"%1\" never shown").arg(missing.textPart);
    return all.join(QStringLiteral("; "));
}

QStringList ScriptedMessageBox::shownTexts() const
{
    QStringList texts;
    for (const platform::MessageRequest &request : shown_)
        texts << request.text;
    return texts;
}

EveryBoxAnswered::EveryBoxAnswered()
{
    // Yes wherever the button set allows it (so a Yes/No/Cancel box gets Yes), otherwise Ok, even
    // for an OK/Cancel box.
    platform::setMessageResponder([](const platform::MessageRequest &request) {
        return platform::MessageReply{platform::answerFits(request.buttons, platform::Answer::Yes)
                                          ? platform::Answer::Yes
                                          : platform::Answer::Ok,
                                      {}};
    });
}

EveryBoxAnswered::~EveryBoxAnswered()
{
    platform::setMessageResponder({});
}
