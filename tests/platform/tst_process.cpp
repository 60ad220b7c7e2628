/*
 * Checks how the platform layer starts programs, opens text files and reads the current moment,
 * both through the system and through the test-support helpers. startProgram must hand every
 * argument to the program as it is given and must return false for programs it cannot start. While
 * a RecordingProgramStarter exists, it takes over start and open calls and logs them. While a
 * FixedClock exists, it pins today(), timeNow() and now(). Once either helper is destroyed, the
 * system takes over again.
 */
#include "platform/clock.h"
#include "platform/process.h"
#include "tests/support/fixedclock.h"
#include "tests/support/recordingprogramstarter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class ProcessTest : public QObject
{
    Q_OBJECT

    // A file that is there but no program.
    QTemporaryDir plainFiles;

private slots:
    void argumentsReachTheProgramUntouched()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The blank in the script's name means the program path must also reach the program as one
        // piece.
        const QString script = folder.filePath("echo args");
        const QString output = folder.filePath("args.txt");
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The script writes each argument on its own line to a side file, then moves that file
        // into args.txt. args.txt therefore only appears once it is complete, so the polling below
        // never reads half of it.
        file.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.out\"\n"
                   "mv \"$0.out\" \"$(dirname \"$0\")/args.txt\"\n");
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        // The arguments hold a blank, a semicolon with a command, a variable and a glob. Each one
        // must arrive as literal text and not be read by a shell.
        const QStringList arguments{"two words", "; touch pwned", "$HOME", "*"};
        QVERIFY(platform::startProgram(script, arguments));
        // startProgram returns without waiting for the program, so the test polls for the output
        // file for up to 10000 ms.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(output), 10000);
        QFile result(output);
        QVERIFY(result.open(QIODevice::ReadOnly));
        // Four arguments give four lines, each ending in '\n'.
        QCOMPARE(QString::fromUtf8(result.readAll()), arguments.join('\n') + '\n');
        QVERIFY(!QFile::exists(folder.filePath("pwned")));
    }

    void startFailuresAreReported_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("relative path") << "Satchelry";
        QTest::newRow("missing program") << "/nonexistent/Satchelry";
        QVERIFY(plainFiles.isValid());
        QFile plain(plainFiles.filePath("plain.txt"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("echo not a program\n");
        plain.close();
        QTest::newRow("not executable") << plain.fileName();
        QTest::newRow("a folder") << "/tmp";
    }
    void startFailuresAreReported()
    {
        QFETCH(QString, program);
        QVERIFY(!platform::startProgram(program, {}));
    }

    void openingAMissingTextFileFails()
    {
        QVERIFY(!platform::openTextFile("/nonexistent/Brakes.txt"));
        QVERIFY(!platform::openTextFile("Brakes.txt"));
    }

    void recordingStarterTakesOverAndLetsGo()
    {
        {
            testsupport::RecordingProgramStarter starter;
            QVERIFY(platform::startProgram("/opt/shop/Satchelry", {}));
            QVERIFY(platform::openTextFile("/opt/shop/Brakes.txt"));
            // From here on the recording starter reports failure, and it still logs each call,
            // including the argument "a b" as given.
            starter.setResult(false);
            QVERIFY(!platform::startProgram("/opt/shop/Satchelry", {"a b"}));
            QCOMPARE(starter.calls(),
                     QStringList({"start /opt/shop/Satchelry", "open /opt/shop/Brakes.txt",
                                  "start /opt/shop/Satchelry a b"}));
        }
        // The system's starter is back: a missing program fails for real.
        QVERIFY(!platform::startProgram("/nonexistent/Satchelry", {}));
    }

    void fixedClockHoldsTheMoment()
    {
        const QDateTime moment(QDate(2026, 3, 14), QTime(9, 30, 5));
        {
            testsupport::FixedClock clock(moment);
            QCOMPARE(platform::today(), QDate(2026, 3, 14));
            QCOMPARE(platform::timeNow(), QTime(9, 30, 5));
        }
        // After the fixed clock is gone, now() is the real time again. It is compared with a
        // 5-second tolerance so that a slow run still passes.
        QVERIFY(qAbs(platform::now().secsTo(QDateTime::currentDateTime())) < 5);
    }
};

QTEST_MAIN(ProcessTest)
#include "tst_process.moc"
