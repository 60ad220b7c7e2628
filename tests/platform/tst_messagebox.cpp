/*
 * Checks platform::msgBox and inputBox in two modes. With a ScriptedMessageBox in scope, each box
 * is matched against the expected list by a fragment of its text and answered from that list. The
 * title, buttons, icon, kind and default text of each box are recorded, and boxes that are
 * unexpected, mismatched or never shown are reported through allShown and problems. With no
 * script, a real QMessageBox or input dialog runs, and a zero-delay timer acts on it from inside
 * its modal loop. The style argument combines a button set and an icon as flags, and the recorded
 * request gives them back separately.
 */
#include "platform/messagebox.h"
#include "tests/support/formfixtures.h"
#include "tests/support/scriptedmessagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using platform::Answer;

class MessageBoxTest : public QObject
{
    Q_OBJECT
private slots:
    void titleGivenEmptyOrLeftOut()
    {
        ScriptedMessageBox boxes;
        boxes.expect("one").expect("two").expect("three");
        platform::msgBox("one", platform::OkOnly, "Nothing to Print");
        platform::msgBox("two", platform::IconExclamation, "");
        // With no title given, msgBox falls back to a default title. An explicit "" stays empty,
        // as the second box checks.
        platform::msgBox("three");
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).title, QString("Nothing to Print"));
        QCOMPARE(boxes.shown().at(1).title, QString(""));
        QCOMPARE(boxes.shown().at(2).title, QString("Quillmere"));
    }

    void buttonsAndIconComeFromTheStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("icon");
        // answer is the reply scripted for the box; msgBox must return it unchanged.
        QTest::addColumn<Answer>("answer");
        QTest::newRow("notice") << int(platform::OkOnly) << int(platform::OkOnly) << 0
                                << Answer::Ok;
        QTest::newRow("error") << int(platform::IconCritical) << int(platform::OkOnly)
                               << int(platform::IconCritical) << Answer::Ok;
        QTest::newRow("destructive")
            << (platform::YesNo | platform::IconCritical) << int(platform::YesNo)
            << int(platform::IconCritical) << Answer::No;
        QTest::newRow("ordinary") << (platform::YesNo | platform::IconQuestion)
                                  << int(platform::YesNo) << int(platform::IconQuestion)
                                  << Answer::Yes;
        QTest::newRow("customer change")
            << (platform::OkCancel | platform::IconCritical) << int(platform::OkCancel)
            << int(platform::IconCritical) << Answer::Cancel;
        QTest::newRow("three ways")
            << (platform::YesNoCancel | platform::IconCritical) << int(platform::YesNoCancel)
            << int(platform::IconCritical) << Answer::Cancel;
        QTest::newRow("done") << int(platform::IconInformation) << int(platform::OkOnly)
                              << int(platform::IconInformation) << Answer::Ok;
        QTest::newRow("risky") << (platform::YesNo | platform::IconExclamation)
                               << int(platform::YesNo) << int(platform::IconExclamation)
                               << Answer::Yes;
    }
    void buttonsAndIconComeFromTheStyle()
    {
        QFETCH(int, style);
        QFETCH(int, buttons);
        QFETCH(int, icon);
        QFETCH(Answer, answer);
        ScriptedMessageBox boxes;
        // The expected text is a fragment: "Are you sure" matches the box's "Are you sure?".
        boxes.expect("Are you sure", answer);
        QCOMPARE(platform::msgBox("Are you sure?", style, "TITLE"), answer);
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().first().buttons, buttons);
        QCOMPARE(boxes.shown().first().icon, icon);
        // buttons and icon come back as the two parts of style: YesNo | IconCritical gives YesNo
        // and IconCritical, and a bare icon style gives OkOnly buttons.
        QCOMPARE(boxes.shown().first().kind, platform::MessageRequest::Message);
    }

    void inputBoxGivesTheTextOrCancel()
    {
        ScriptedMessageBox boxes;
        // Expectations are used in order. A QString answer is what the user typed, and
        // std::nullopt stands for Cancel, which inputBox returns as nullopt.
        boxes.expectInput("file name", QString("Notes")).expectInput("file name", std::nullopt);
        QCOMPARE(platform::inputBox("Enter a file name", "New Text", "Untitled"),
                 std::optional<QString>("Notes"));
        QCOMPARE(platform::inputBox("Enter a file name", "New Text"), std::nullopt);
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        // The recorded request keeps the default text that prefilled the box.
        QCOMPARE(boxes.shown().first().defaultText, QString("Untitled"));
        QCOMPARE(boxes.shown().first().title, QString("New Text"));
        QCOMPARE(boxes.shown().first().kind, platform::MessageRequest::Input);
    }

    void unexpectedBoxFailsTheTest()
    {
        ScriptedMessageBox boxes;
        // QEXPECT_FAIL marks the failure the script raises for an unscripted box as expected. The
        // box is then answered with the button that does least, No for a Yes/No question.
        QEXPECT_FAIL("", "a box nobody expected must fail the test", Continue);
        const Answer answer = platform::msgBox("Delete everything?", platform::YesNo);
        QCOMPARE(answer, Answer::No); // the answer that does least
        QVERIFY(!boxes.allShown());
        QVERIFY(boxes.problems().contains("unexpected"));
    }

    void boxOtherThanTheExpectedFailsTheTest()
    {
        ScriptedMessageBox boxes;
        boxes.expect("Updated");
        // A box whose text matches no expectation is not counted as the expected one, so allShown
        // stays false.
        QEXPECT_FAIL("", "the box shown is not the one expected", Continue);
        platform::msgBox("Database Error", platform::IconCritical);
        QVERIFY(!boxes.allShown());
    }

    void answerThatIsNoButtonOfTheBoxFailsTheTest()
    {
        ScriptedMessageBox boxes;
        boxes.expect("Saved", Answer::Yes);
        // Yes is not a button of an OK-only box, so the scripted answer is rejected and msgBox
        // still returns Ok.
        QEXPECT_FAIL("", "an OK box cannot be answered Yes", Continue);
        QCOMPARE(platform::msgBox("Saved"), Answer::Ok);
        QVERIFY(!boxes.allShown());
    }

    void expectedBoxThatNeverCameIsReported()
    {
        ScriptedMessageBox boxes;
        boxes.expect("Updated");
        QVERIFY(!boxes.allShown());
        // An expectation never used leaves allShown false, and problems names it as never shown.
        QVERIFY(boxes.problems().contains("never shown"));
    }

    // Esc in a box that offers Cancel presses it; the answer is the one that does least.
    void escCancelsARealBox_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<Answer>("answer");
        QTest::newRow("OK, Cancel")
            << int(platform::OkCancel | platform::IconCritical) << Answer::Cancel;
        QTest::newRow("Yes, No, Cancel")
            << int(platform::YesNoCancel | platform::IconExclamation) << Answer::Cancel;
        // -1 selects the input box branch in the test below instead of a message style.
        QTest::newRow("input box") << -1 << Answer::Cancel;
    }
    void escCancelsARealBox()
    {
        QFETCH(int, style);
        QFETCH(Answer, answer);
        bool pressed = false;
        // Zero-delay timers run once the box's modal loop is processing events, so
        // activeModalWidget is the box. Esc goes to its focused control, or to the box itself when
        // nothing inside has the focus.
        QTimer::singleShot(0, qApp, [&] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
                pressed = true;
            }
        });
        if (style < 0) {
            QCOMPARE(platform::inputBox("Name of the file:", "New Text", "Notes"), std::nullopt);
        } else {
            QCOMPARE(platform::msgBox("Change the customer?", style, "CUSTOMER"), answer);
        }
        // pressed proves the timer found a modal box; otherwise the answer would not have come
        // from Esc.
        QVERIFY(pressed);
    }

    // The window manager's close (its close button, Alt+F4) on a real box: the button that does
    // least where the box has Cancel or OK alone; a Yes/No question stays up until answered.
    void windowSystemCloseOfARealBox_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<Answer>("answer");
        QTest::newRow("OK") << int(platform::OkOnly) << true << Answer::Ok;
        QTest::newRow("OK, Cancel") << int(platform::OkCancel) << true << Answer::Cancel;
        QTest::newRow("Yes, No, Cancel") << int(platform::YesNoCancel) << true << Answer::Cancel;
        QTest::newRow("Yes, No: answered Yes afterwards")
            << int(platform::YesNo | platform::IconCritical) << false << Answer::Yes;
        // An input box closed by the window system returns nullopt, as if cancelled.
        QTest::newRow("input box") << -1 << true << Answer::Cancel;
    }
    void windowSystemCloseOfARealBox()
    {
        QFETCH(int, style);
        QFETCH(bool, closes);
        QFETCH(Answer, answer);
        bool closed = false;
        bool stayed = false;
        QTimer::singleShot(0, qApp, [&] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box)
                return;
            // A box with Cancel, or with OK alone, closes on the window system's close; a Yes/No
            // box refuses and stays visible.
            closed = closeAsWindowSystem(box);
            stayed = box->isVisible();
            // Only a message box left open is answered Yes here, which is how the Yes/No row gets
            // its Yes answer and lets msgBox return.
            if (auto *message = qobject_cast<QMessageBox *>(box); message && stayed)
                message->button(QMessageBox::Yes)->click();
        });
        if (style < 0) {
            QCOMPARE(platform::inputBox("Name of the file:", "New Text", "Notes"), std::nullopt);
        } else {
            QCOMPARE(platform::msgBox("Delete the customer?", style, "DELETE"), answer);
        }
        QCOMPARE(closed, closes);
        QCOMPARE(stayed, !closes);
    }

    void realBoxShowsPlainTextAndTheGivenTitle()
    {
        QString shownText;
        QString shownTitle;
        // Starts at RichText so the later check can only pass if the shown box really reports
        // PlainText.
        Qt::TextFormat format = Qt::RichText;
        QTimer::singleShot(0, qApp, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(widget);
                if (!box || !box->isVisible())
                    continue;
                shownText = box->text();
                shownTitle = box->windowTitle();
                format = box->textFormat();
                // Answers No to end the modal box, so msgBox returns No.
                box->button(QMessageBox::No)->click();
            }
        });
        const Answer answer = platform::msgBox("Use <b>Smith & Sons</b>?\r\n\r\nSure?",
                                               platform::YesNo | platform::IconQuestion, "");
        QCOMPARE(answer, Answer::No);
        QCOMPARE(format, Qt::PlainText);
        // The shown text keeps the markup as literal characters, and each \r\n is shown as \n.
        QCOMPARE(shownText, QString("Use <b>Smith & Sons</b>?\n\nSure?"));
        // Blank, not empty: Qt fills an empty title bar with the program's name.
        QVERIFY2(!shownTitle.isEmpty() && shownTitle.trimmed().isEmpty(), qPrintable(shownTitle));
    }
};

QTEST_MAIN(MessageBoxTest)
#include "tst_messagebox.moc"
