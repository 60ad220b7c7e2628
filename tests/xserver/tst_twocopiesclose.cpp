// Under a real X server (CTest runs this one through xvfb-run): two copies of the program on
// one business database, each worked with xdotool's keys and clicks as a person works it. Both
// show work order 1002. The counter closes it (F7, Yes; no print) and ends. Then the bay presses
// F7 too, answers Yes, is told the work order was changed on another computer, presses Update
// and ends by File > Exit. 1002 stays the invoice the counter closed.
//
// Each copy is this test executable started again with its program folder in
// QM_RUN_AS_PROGRAM_IN and its part in QM_RUN_AS; the two program folders hold one database
// file (the counter's is a link to the bay's), as two computers share one on a network drive.
// The copies wait for each other through files in QM_TWO_COPIES_SIGNALS. platform::endProgram
// ends a copy with exit code 0; a step that waited in vain ends it with another code and says
// why on its error output.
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

using platform::form;
using platform::isLoaded;

namespace {

constexpr const char *kProgramFolderVariable = "QM_RUN_AS_PROGRAM_IN";
constexpr const char *kPartVariable = "QM_RUN_AS";
constexpr const char *kSignalsVariable = "QM_TWO_COPIES_SIGNALS";
constexpr int kStepsFailed = 2;
constexpr int kNotEnded = 3;

// The pointer leaves at once: X gives the press and release to the window they were made over.
QString clickAt(const QPoint &global)
{
    return QStringLiteral("xdotool mousemove %1 %2 click 1 mousemove 1270 1010")
        .arg(global.x())
        .arg(global.y());
}

QString clickOn(QWidget *widget)
{
    return clickAt(widget->mapToGlobal(widget->rect().center()));
}

[[noreturn]] void stop(int code, const QString &why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    std::fflush(stderr);
    std::_Exit(code);
}

QString signalFile(const QString &name)
{
    return qEnvironmentVariable(kSignalsVariable) + QLatin1Char('/') + name;
}

void raiseSignal(const QString &name)
{
    QFile file(signalFile(name));
    if (!file.open(QIODevice::WriteOnly))
        stop(kStepsFailed, QStringLiteral("the signal %1 could not be written").arg(name));
}

// File > Exit, by two clicks of the mouse, once the work-order window has the keyboard
// (whatever its title says by then).
QList<XStep> exitByTheMenu(frmInvoiceHeader &w)
{
    return {
        XStep(QString(),
              [&w] {
                  QMenuBar *bar = w.menuBar();
                  return clickAt(
                      bar->mapToGlobal(bar->actionGeometry(w.mnuFile.action()).center()));
              })
            .once(QStringLiteral("the work-order window with the keyboard"),
                  [&w] { return QGuiApplication::focusWindow() == w.windowHandle(); }),
        // A menu dropped down has the keyboard while it is open: no window title to wait for.
        XStep(QString(),
              [&w] {
                  QMenu *menu = w.mnuFile.menu();
                  return clickAt(
                      menu->mapToGlobal(menu->actionGeometry(w.mnuFileExit.action()).center()));
              })
            .once(QStringLiteral("the File menu open"),
                  [&w] { return w.mnuFile.menu()->isVisible(); }),
    };
}

// A copy of the program: worked through X, from the start-up on, until Exit ends it.
void workTheProgram(const QString &part)
{
    if (!QTest::qWaitFor(
            [] {
                return !isLoaded<frmMain>() && isLoaded<frmInvoiceHeader>() &&
                       form<frmInvoiceHeader>().isVisible();
            },
            20000))
        stop(kStepsFailed, QStringLiteral("the work-order window did not come up"));
    frmInvoiceHeader &w = form<frmInvoiceHeader>();
    const QString workOrder = w.windowTitle();
    const auto shows1002 = [&w] { return w.lblInvoiceNumber.caption() == QLatin1String("1002"); };

    QList<XStep> steps;
    if (part == QLatin1String("counter")) {
        steps = {
            XStep(workOrder, QStringLiteral("xdotool mousemove 1270 1010; xdotool key F7"))
                .once(QStringLiteral("1002 shown"), shows1002),
            {QStringLiteral("Are you satisfied with both the Sales"),
             QStringLiteral("xdotool key Return")},
            // No print: the No button, then its key.
            {QStringLiteral("has been closed and converted to an invoice"),
             QStringLiteral("xdotool key Tab Return")},
        };
        steps += exitByTheMenu(w);
    } else {
        raiseSignal(QStringLiteral("bay-shows-1002"));
        if (!shows1002())
            stop(kStepsFailed, QStringLiteral("the bay does not show 1002"));
        if (!QTest::qWaitFor(
                [] { return QFile::exists(signalFile(QStringLiteral("counter-ended"))); }, 90000))
            stop(kStepsFailed, QStringLiteral("the counter did not end"));
        steps = {
            // The counter has closed 1002 and ended: the bay's window takes the keyboard again,
            // as a click on it gives it.
            XStep(QString(), QString(), [&w] { w.activateWindow(); }),
            XStep(workOrder, QStringLiteral("xdotool mousemove 1270 1010; xdotool key F7"))
                .once(QStringLiteral("1002 shown, open"),
                      [&w, shows1002] {
                          return shows1002() &&
                                 w.lblInvoiceStatus.caption() == QLatin1String("OPEN");
                      }),
            {QStringLiteral("Are you satisfied with both the Sales"),
             QStringLiteral("xdotool key Return")},
            {QStringLiteral("was changed on another computer after this window showed it"),
             QStringLiteral("xdotool key Return")},
            // The window shows the document as it is now (its title names it).
            XStep(QStringLiteral(" - 1002"), [&w] { return clickOn(w.cmdFakeUpdate.widget()); })
                .once(QStringLiteral("Update at hand"),
                      [&w] { return w.cmdFakeUpdate.widget()->isVisible(); }),
        };
        steps += exitByTheMenu(w);
    }
    QString stopped;
    if (!performXSteps(steps, &stopped))
        stop(kStepsFailed, part + QStringLiteral(": ") + stopped);
    stop(kNotEnded,
         part + QStringLiteral(": File > Exit did not end the program; the keyboard is at \"%1\"")
                    .arg(keyboardAt()));
}

int runAsProgram(char *programName, const QString &folder, const QString &part)
{
    // As the program starts: its own name alone, and only its own end ends it.
    int qtArgc = 1;
    char *qtArgv[] = {programName, nullptr};
    QApplication app(qtArgc, qtArgv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::setProgramFolder(folder);
    platform::setClock([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 0)); });
    form<frmMain>().showModeless();
    QTimer::singleShot(0, &app, [part] { workTheProgram(part); });
    return app.exec();
}

// Waits for a copy to end by itself; a message for QVERIFY2 when it did not end well.
QString endOf(QProcess &copy, const QString &part, const QString &handshakes)
{
    const auto said = [&] {
        QFile file(handshakes + QLatin1Char('/') + part + QStringLiteral(".said"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    };
    if (copy.state() != QProcess::NotRunning && !copy.waitForFinished(120000)) {
        copy.kill();
        copy.waitForFinished();
        return part + QStringLiteral(" did not end within two minutes: ") + said();
    }
    if (copy.exitStatus() != QProcess::NormalExit || copy.exitCode() != 0)
        return part + QStringLiteral(" ended with code %1: %2").arg(copy.exitCode()).arg(said());
    return QString();
}

} // namespace

class tst_twocopiesclose : public QObject
{
    Q_OBJECT

    void start(QProcess &copy, const QString &folder, const QString &part,
               const QString &handshakes)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kProgramFolderVariable, folder);
        environment.insert(kPartVariable, part);
        environment.insert(kSignalsVariable, handshakes);
        copy.setProcessEnvironment(environment);
        // What a copy says goes to a file: it is read once the copy has ended.
        copy.setStandardErrorFile(handshakes + QLatin1Char('/') + part + QStringLiteral(".said"));
        copy.start(QCoreApplication::applicationFilePath(), {});
    }

private slots:
    void aCloseRefusedOnTheBayStaysTheCountersClose()
    {
        if (const QString why = whyNoXKeyboard(); !why.isEmpty())
            QSKIP(qPrintable(why));
        // The business in the bay's program folder, as the program finds it there.
        OpenBusiness shop;
        shop.folder = std::make_unique<testsupport::TemporaryProgramFolder>();
        QVERIFY(shop.folder->isValid());
        QVERIFY(shop.folder->copyTemplateDatabase());
        QVERIFY(shop.folder->copyTemplateDatabase("Shop.mdb"));
        const QByteArray connectionLine = (shop.connection + "\r\n").toUtf8();
        QVERIFY(shop.folder->writeFile("ConnectionString.txt", connectionLine));
        QVERIFY(shop.addDocument("2001", "1001", "ORDER", "OPEN",
                                 {{"InvoiceBillToCustomerName", "Acme"}}));
        QVERIFY(shop.addDocument(
            "2002", "1002", "ORDER", "OPEN",
            {{"InvoiceBillToCustomerName", "Acme"}, {"InvoiceLaborDescription", "Oil change"}}));
        QVERIFY(shop.insert("PartsOnInvoiceTable", {{"PartsOnInvoiceRecordNumber", "8001"},
                                                    {"PartsOnInvoiceInvoiceRecordNumber", "2002"},
                                                    {"PartsOnInvoiceInvoiceNumber", "1002"},
                                                    {"PartsOnInvoicePartNumber", "OIL"},
                                                    {"PartsOnInvoicePartDescription", "Oil"},
                                                    {"PartsOnInvoiceQty", 2},
                                                    {"PartsOnInvoicePartCost", "4.00"},
                                                    {"PartsOnInvoicePartSellPrice", "7.99"},
                                                    {"PartsOnInvoiceTotalSellPrice", "15.98"},
                                                    {"PartsOnInvoiceTaxableYesNo", "T"}}));
        QVERIFY(shop.execute("Update CustomSetupTable set LastInvoiceNumber = 1002, "
                             "NextInvoiceNumber = 1003, LastInvoiceRec = 2002, "
                             "NextInvoiceRec = 2003"));

        // The counter's program folder, its database a link to the bay's.
        testsupport::TemporaryProgramFolder counterFolder;
        QVERIFY(counterFolder.isValid());
        QVERIFY(counterFolder.copyTemplateDatabase());
        QVERIFY(counterFolder.writeFile("ConnectionString.txt", connectionLine));
        QVERIFY(QFile::link(shop.folder->path() + "/Shop.mdb", counterFolder.path() + "/Shop.mdb"));
        QTemporaryDir handshakes;
        QVERIFY(handshakes.isValid());

        QProcess bay;
        start(bay, shop.folder->path(), "bay", handshakes.path());
        QVERIFY(bay.waitForStarted());
        // Waited for without the event loop: the copy's own end is all this test needs to see.
        QElapsedTimer waiting;
        waiting.start();
        while (!QFile::exists(handshakes.filePath("bay-shows-1002")) &&
               bay.state() != QProcess::NotRunning && !waiting.hasExpired(60000))
            bay.waitForFinished(50);
        if (bay.state() != QProcess::Running)
            QFAIL(qPrintable(endOf(bay, "bay", handshakes.path())));

        QProcess counter;
        start(counter, counterFolder.path(), "counter", handshakes.path());
        QVERIFY(counter.waitForStarted());
        const QString counterEnd = endOf(counter, "counter", handshakes.path());
        QFile ended(handshakes.filePath("counter-ended"));
        QVERIFY(ended.open(QIODevice::WriteOnly));
        ended.close();
        const QString bayEnd = endOf(bay, "bay", handshakes.path());
        QVERIFY2(counterEnd.isEmpty(), qPrintable(counterEnd));
        QVERIFY2(bayEnd.isEmpty(), qPrintable(bayEnd));

        // The counter's close stands: the bay's Update did not open the invoice again.
        const QString row = "Select %1 from InvoiceTable where InvoiceRecordNumber = '2002'";
        QCOMPARE(shop.value(row.arg("InvoiceStatus")), "CLOSED");
        QCOMPARE(shop.value(row.arg("InvoiceType")), "INVOICE");
        QCOMPARE(shop.value(row.arg("InvoiceCloseDate")), "2026-03-14");
        QCOMPARE(shop.value(row.arg("InvoiceTotal")), "15.98");
        QCOMPARE(shop.value(row.arg("InvoiceLaborDescription")), "Oil change");
    }
};

int main(int argc, char **argv)
{
    const QString folder = qEnvironmentVariable(kProgramFolderVariable);
    if (!folder.isEmpty())
        return runAsProgram(argv[0], folder, qEnvironmentVariable(kPartVariable));
    QApplication app(argc, argv);
    tst_twocopiesclose test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_twocopiesclose.moc"
