#pragma once

// Under a real X server (tests/xserver, run through xvfb-run): copies of the program, each
// this test executable started again with a program folder of its own in an environment
// variable. A copy starts up as the program does (its own name alone, a clock fixed at
// 3/14/2026 9:00) and works itself through X with xdotool's keys and clicks, as a person works
// it. platform::endProgram ends it as it ends the program, with exit code 0; a step that waited
// in vain ends it with another code and says why on its error output, kept in a file. Copies
// wait for each other, and for the test, through files in a folder of handshakes.
//
//     using namespace programcopies;
//
//     void workTheProgram(const QString &part)          // in the copy, from its event loop
//     {
//         frmInvoiceHeader &w = workOrderWindowUp();
//         raiseHandshake(part + "-up");
//         QList<XStep> steps = {...};
//         steps += exitByTheMenu(w, w.windowTitle(), "the work order shown", [&w] {...});
//         perform(steps, part);
//         stop(kNotEnded, part + ": File > Exit did not end the program");
//     }
//
//     OpenBusiness shop;                                 // in the test
//     QVERIFY(placeInProgramFolder(shop));
//     Copies copies;
//     QVERIFY(copies.isValid());
//     QProcess bay;
//     copies.start(bay, "bay", shop.folder->path());
//     QVERIFY(bay.waitForStarted());
//     const QString up = copies.waitFor(bay, "bay", "bay-up");
//     QVERIFY2(up.isEmpty(), qPrintable(up));
//     const QString bayEnd = copies.endOf(bay, "bay");
//     QVERIFY2(bayEnd.isEmpty(), qPrintable(bayEnd));
//
//     int main(int argc, char **argv)
//     {
//         if (isACopy())
//             return runAsProgram(argv[0], workTheProgram);
//         QApplication app(argc, argv);                  // the test, as QtTest runs it
//         ...
//     }

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/program.h"
#include "startup/frmMain.h"
#include "tests/businesssupport/openbusiness.h"
#include "tests/support/xkeyboard.h"
#include "window/frmInvoiceHeader.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace programcopies {

constexpr const char *kProgramFolderVariable = "QM_RUN_AS_PROGRAM_IN";
constexpr const char *kPartVariable = "QM_RUN_AS";
constexpr const char *kHandshakesVariable = "QM_COPIES_HANDSHAKES";
constexpr int kStepsFailed = 2;
constexpr int kNotEnded = 3;

// --- In the copy -------------------------------------------------------------------------

// The pointer leaves at once: X gives the press and release to the window they were made over.
inline QString clickAt(const QPoint &global)
{
    return QStringLiteral("xdotool mousemove %1 %2 click 1 mousemove 1270 1010")
        .arg(global.x())
        .arg(global.y());
}

inline QString clickOn(QWidget *widget)
{
    return clickAt(widget->mapToGlobal(widget->rect().center()));
}

// Clicks a box, selects what it holds and types over it, a key every `delay` milliseconds.
inline QString typeOver(platform::TextBox &box, const QString &text, int delay = 60)
{
    return clickOn(box.widget()) +
           QStringLiteral("; xdotool key ctrl+a; xdotool type --delay %1 '%2'")
               .arg(delay)
               .arg(text);
}

// Ends the copy with `code` and why on its error output: at once, nothing of it runs after.
[[noreturn]] inline void stop(int code, const QString &why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    std::fflush(stderr);
    std::_Exit(code);
}

// The steps, or the copy stopped with where they stopped (after `who: ` when given).
inline void perform(const QList<XStep> &steps, const QString &who = QString())
{
    QString stopped;
    if (!performXSteps(steps, &stopped))
        stop(kStepsFailed, who.isEmpty() ? stopped : who + QStringLiteral(": ") + stopped);
}

inline QString handshakeFile(const QString &name)
{
    return QDir(qEnvironmentVariable(kHandshakesVariable)).filePath(name);
}

inline void raiseHandshake(const QString &name)
{
    QFile file(handshakeFile(name));
    if (!file.open(QIODevice::WriteOnly))
        stop(kStepsFailed, QStringLiteral("the handshake %1 could not be written").arg(name));
}

// Waits, its windows alive, for the other side's handshake; stops the copy with `why` when it
// does not come.
inline void waitForHandshake(const QString &name, int milliseconds, const QString &why)
{
    if (!QTest::qWaitFor([&name] { return QFile::exists(handshakeFile(name)); }, milliseconds))
        stop(kStepsFailed, why);
}

// The work-order window, once the start-up has handed over to it.
inline frmInvoiceHeader &workOrderWindowUp()
{
    using platform::form;
    using platform::isLoaded;
    if (!QTest::qWaitFor(
            [] {
                return !isLoaded<frmMain>() && isLoaded<frmInvoiceHeader>() &&
                       form<frmInvoiceHeader>().isVisible();
            },
            20000))
        stop(kStepsFailed, QStringLiteral("the work-order window did not come up"));
    return form<frmInvoiceHeader>();
}

// An item of a window's menu, by two clicks of the mouse: the menu's title, once `window` has
// the keyboard and `ready` holds when given (`needs` says what it waits for), then the item.
inline QList<XStep> chooseFromMenu(platform::Form &w, platform::MenuItem &menu,
                                   platform::MenuItem &item, const QString &window,
                                   const QString &needs = QString(),
                                   std::function<bool()> ready = {})
{
    return {
        XStep(window,
              [&w, &menu] {
                  QMenuBar *bar = w.menuBar();
                  return clickAt(bar->mapToGlobal(bar->actionGeometry(menu.action()).center()));
              })
            .once(needs, std::move(ready)),
        // A menu dropped down has the keyboard while it is open: no window title to wait for.
        XStep(QString(),
              [&menu, &item] {
                  return clickAt(menu.menu()->mapToGlobal(
                      menu.menu()->actionGeometry(item.action()).center()));
              })
            .once(QStringLiteral("the %1 menu open").arg(menu.caption().remove(QLatin1Char('&'))),
                  [&menu] { return menu.menu()->isVisible(); }),
    };
}

// File > Exit in the work-order window.
inline QList<XStep> exitByTheMenu(frmInvoiceHeader &w, const QString &window, const QString &needs,
                                  std::function<bool()> ready)
{
    return chooseFromMenu(w, w.mnuFile, w.mnuFileExit, window, needs, std::move(ready));
}

inline bool isACopy()
{
    return !qEnvironmentVariable(kProgramFolderVariable).isEmpty();
}

// The copy's main: the program started as it starts, and its part worked from the event loop.
inline int runAsProgram(char *programName, std::function<void(const QString &part)> work)
{
    // As the program starts: its own name alone, and only its own end ends it.
    int qtArgc = 1;
    char *qtArgv[] = {programName, nullptr};
    QApplication app(qtArgc, qtArgv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::setProgramFolder(qEnvironmentVariable(kProgramFolderVariable));
    platform::setClock([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 0)); });
    platform::form<frmMain>().showModeless();
    const QString part = qEnvironmentVariable(kPartVariable);
    QTimer::singleShot(0, &app, [work = std::move(work), part] { work(part); });
    return app.exec();
}

// --- In the test -------------------------------------------------------------------------

// The business in a program folder of its own, as the program finds it there: the template
// database, Shop.mdb and the connection file. False when any of it could not be made.
inline bool placeInProgramFolder(OpenBusiness &shop)
{
    shop.folder = std::make_unique<testsupport::TemporaryProgramFolder>();
    return shop.folder->isValid() && shop.folder->copyTemplateDatabase() &&
           shop.folder->copyTemplateDatabase(QStringLiteral("Shop.mdb")) &&
           shop.folder->writeFile(QStringLiteral("ConnectionString.txt"),
                                  (shop.connection + QStringLiteral("\r\n")).toUtf8());
}

// Another computer's program folder on the business's network drive: a template database and
// connection file of its own, its Shop.mdb a link to the business's. False when any of it
// could not be made.
inline bool shareTheDatabase(const OpenBusiness &shop, testsupport::TemporaryProgramFolder &other)
{
    return other.isValid() && other.copyTemplateDatabase() &&
           other.writeFile(QStringLiteral("ConnectionString.txt"),
                           shop.folder->readFile(QStringLiteral("ConnectionString.txt"))) &&
           QFile::link(shop.folder->filePath(QStringLiteral("Shop.mdb")),
                       other.filePath(QStringLiteral("Shop.mdb")));
}

// The copies a test starts, and the folder of their handshakes and of what each says. A copy
// is waited for without the event loop: the test's own event loop can sit out a whole wait
// while a copy runs, and the copy's end is all the test needs to see. The messages are made
// before a QVERIFY2 that shows them: it works out its message even when its condition holds.
class Copies
{
public:
    bool isValid() const { return handshakes_.isValid(); }

    void start(QProcess &copy, const QString &part, const QString &programFolder)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kProgramFolderVariable, programFolder);
        environment.insert(kPartVariable, part);
        environment.insert(kHandshakesVariable, handshakes_.path());
        copy.setProcessEnvironment(environment);
        // What a copy says goes to a file: it is read once the copy has ended.
        copy.setStandardErrorFile(saidFile(part));
        copy.start(QCoreApplication::applicationFilePath(), {});
    }

    bool raise(const QString &name)
    {
        QFile file(handshakes_.filePath(name));
        return file.open(QIODevice::WriteOnly);
    }

    // Waits for a copy's handshake; why it did not come (the copy ended, or it is stopped after
    // `milliseconds`), or "".
    QString waitFor(QProcess &copy, const QString &part, const QString &name,
                    int milliseconds = 120000)
    {
        QElapsedTimer waiting;
        waiting.start();
        while (!QFile::exists(handshakes_.filePath(name))) {
            if (copy.state() == QProcess::NotRunning)
                return endOf(copy, part);
            if (waiting.hasExpired(milliseconds)) {
                copy.kill();
                copy.waitForFinished();
                return part + QStringLiteral(" did not say %1 within %2 seconds: %3")
                                  .arg(name)
                                  .arg(milliseconds / 1000)
                                  .arg(said(part));
            }
            copy.waitForFinished(50);
        }
        return QString();
    }

    // Waits for a copy to end by itself; why it did not end well, or "".
    QString endOf(QProcess &copy, const QString &part)
    {
        if (copy.state() != QProcess::NotRunning && !copy.waitForFinished(120000)) {
            copy.kill();
            copy.waitForFinished();
            return part + QStringLiteral(" did not end within two minutes: ") + said(part);
        }
        if (copy.exitStatus() != QProcess::NormalExit || copy.exitCode() != 0)
            return part + QStringLiteral(" ended with exit code %1: %2")
                              .arg(copy.exitCode())
                              .arg(said(part));
        return QString();
    }

private:
    QString saidFile(const QString &part) const
    {
        return handshakes_.filePath(part + QStringLiteral(".said"));
    }
    QString said(const QString &part) const
    {
        QFile file(saidFile(part));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }

    QTemporaryDir handshakes_;
};

} // namespace programcopies
