/*
 * Checks that platform::showNotice shows a top-level label that leaves the active window and
 * keyboard focus alone, turns CR LF into LF, hides itself after its duration or on a click, and is
 * replaced by a later notice. When a recorder is set, the text goes to the recorder instead of a
 * label. shownNotice finds the notice by scanning visible top-level widgets, so each test expects
 * at most one notice showing at a time.
 */
#include "platform/notice.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

// The notice stands over the window the person types in without taking the focus from it,
// and goes by itself or at a click. Run under a real X server too (QT_QPA_PLATFORM=xcb), where
// a window manager could hand it the focus.
class NoticeTest : public QObject
{
    Q_OBJECT

    static QLabel *shownNotice()
    {
        // Returns the first visible top-level QLabel, taken here to be the notice; a hidden or
        // destroyed notice yields nullptr.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *label = qobject_cast<QLabel *>(widget); label && label->isVisible())
                return label;
        return nullptr;
    }

private slots:
    void noticeLeavesTheFocusWhereItIs()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *typing = new QLineEdit(&window);
        layout->addWidget(typing);
        layout->addWidget(new QLineEdit(&window));
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        typing->setFocus();
        // Typing before the notice gives a baseline, so the later check shows that keys go on
        // reaching the same field.
        QTest::keyClicks(typing, "ab");

        // CR LF inside the text must come out as a single LF in the label.
        platform::showNotice("There is no printer: the printout was saved as\r\nPrintout 1.pdf",
                             300);
        QLabel *notice = shownNotice();
        QVERIFY(notice);
        QCOMPARE(notice->text(), "There is no printer: the printout was saved as\nPrintout 1.pdf");
        QVERIFY(notice->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(notice->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        // Gives the window system time to deliver any activation the notice might have caused
        // before focus is checked.
        QTest::qWait(50);
        QCOMPARE(QApplication::activeWindow(), &window);
        QCOMPARE(QApplication::focusWidget(), typing);
        QTest::keyClicks(QApplication::focusWidget(), "cd");
        QCOMPARE(typing->text(), "abcd");

        // QTRY_VERIFY polls for up to its default timeout, well past the 300 ms duration.
        QTRY_VERIFY(!shownNotice()); // gone by itself
        QCOMPARE(QApplication::focusWidget(), typing);
    }

    void clickClosesTheNoticeAndANewOneReplacesIt()
    {
        platform::showNotice("first", 60000);
        QLabel *first = shownNotice();
        QVERIFY(first);
        platform::showNotice("second", 60000);
        // Destroys widgets waiting for deferred deletion, so a replaced first notice cannot still
        // be found as a top-level widget.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QLabel *second = shownNotice();
        QVERIFY(second);
        QCOMPARE(second->text(), "second");
        QTest::mouseClick(second, Qt::LeftButton);
        QVERIFY(!shownNotice());
    }

    void recorderTakesTheNoticesInstead()
    {
        QStringList recorded;
        platform::setNoticeRecorder([&recorded](const QString &text) { recorded << text; });
        platform::showNotice("saved");
        // Clears the recorder so later notices are shown as labels again; the following check
        // proves none was shown meanwhile.
        platform::setNoticeRecorder({});
        QCOMPARE(recorded, QStringList{"saved"});
        QVERIFY(!shownNotice());
    }
};

QTEST_MAIN(NoticeTest)
#include "tst_notice.moc"
