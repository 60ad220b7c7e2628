// Under a real X server with no window manager (CTest runs this one through xvfb-run): the
// backup program's window has the keyboard again once its message box is answered, so the
// next key presses its button again. The keys come from xdotool with the pointer off the
// windows, as a keyboard's do.
#include "backup/frmsatchelry.h"
#include "tests/support/buildpaths.h"
#include "tests/support/xkeyboard.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class tst_backupkeyboard : public QObject
{
    Q_OBJECT

private slots:
    // Started as the main program starts it, with no window manager and the pointer off every
    // window, the backup program's window has the keyboard: X gives it to no window by itself.
    void startsWithTheKeyboardInItsWindow()
    {
        if (const QString why = whyNoXKeyboard(); !why.isEmpty())
            QSKIP(qPrintable(why));
        const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        QCOMPARE(QProcess::execute(xdotool, {"mousemove", "1270", "1010"}), 0);
        const auto keyboardWindow = [&xdotool] {
            QProcess asked;
            asked.start(xdotool, {"getwindowfocus", "getwindowname"});
            asked.waitForFinished();
            return QString::fromUtf8(asked.readAllStandardOutput()).trimmed();
        };

        QProcess program;
        program.start(testsupport::satchelryProgramPath(), {});
        QVERIFY(program.waitForStarted());
        // Shown: its window is on the screen.
        QVERIFY(QTest::qWaitFor(
            [&xdotool] {
                return QProcess::execute(xdotool,
                                         {"search", "--onlyvisible", "--name", "^Satchelry$"}) == 0;
            },
            5000));
        // Then X tells where the keyboard went once the program has asked for it.
        QString atStart;
        (void)QTest::qWaitFor(
            [&] {
                atStart = keyboardWindow();
                return atStart == QStringLiteral("Satchelry");
            },
            10000);
        program.kill();
        program.waitForFinished();
        QCOMPARE(atStart, QStringLiteral("Satchelry"));
    }

    void keyAfterTheBoxPressesTheButtonAgain()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X server: run it through xvfb-run");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("needs xdotool to type as a keyboard does (Debian package xdotool)");

        // An empty folder: Copy says "No Files to Copy" every time.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        frmSatchelry window(folder.path());
        window.Form_Load();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.cmdCopy->setFocus();

        const QString boxText = QStringLiteral("There are no files in the list to copy.");
        // No pause after it: xdotool ends once X has moved the pointer, and X hands the program
        // the pointer's leaving before the key.
        const QString pointerOff = QStringLiteral("xdotool mousemove 1270 1010; ");
        // Space on Copy, Enter on the box, and the same again: each step once its window has
        // the keyboard.
        const QList<std::pair<QString, QString>> steps = {
            {QStringLiteral("Satchelry"), pointerOff + QStringLiteral("xdotool key space")},
            {boxText, QStringLiteral("xdotool key Return")},
            {QStringLiteral("Satchelry"), QStringLiteral("xdotool key space")},
            {boxText, QStringLiteral("xdotool key Return")},
            {QStringLiteral("Satchelry"), QString()},
        };
        int next = 0;
        QProcess typing;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] {
            if (next == steps.size() || typing.state() != QProcess::NotRunning ||
                keyboardAt() != steps.at(next).first)
                return;
            const QString keys = steps.at(next++).second;
            if (!keys.isEmpty())
                typing.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), keys});
        });
        tick.start(20);
        // The box runs its own event loop: the steps go on from inside it.
        const bool done = QTest::qWaitFor([&] { return next == steps.size(); }, 8000);
        tick.stop();
        typing.waitForFinished();
        QVERIFY2(done, qPrintable(QStringLiteral("step %1 waited for \"%2\"; the keyboard is at "
                                                 "\"%3\"")
                                      .arg(next + 1)
                                      .arg(steps.value(next).first, keyboardAt())));
        QCOMPARE(QApplication::focusWidget(), window.cmdCopy);
    }
};

QTEST_MAIN(tst_backupkeyboard)
#include "tst_backupkeyboard.moc"
