// Under a real X server (CTest runs this one through xvfb-run): one copy of the program,
// started as the program starts, is worked with xdotool's keys and clicks as a person works
// it: a document retrieved by its number, its private comments opened and typed into, and
// then File > Exit chosen from the menu while they are still open. Once the program has
// ended, the business database holds the typed comment.
//
// The program is this test executable started again with the program folder in
// QM_RUN_AS_PROGRAM_IN: it starts up as the program does and works itself through the X
// server. platform::endProgram ends it, as it ends the program, with exit code 0; a step
// that waited in vain ends it with another code and says why on its error output.
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/program.h"
#include "startup/frmMain.h"
#include "tests/businesssupport/openbusiness.h"
#include "tests/support/xkeyboard.h"
#include "window/frmInvoiceHeader.h"
#include "window/frmPrivateComments.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

using platform::form;
using platform::isLoaded;

namespace {

constexpr const char *kProgramFolderVariable = "QM_RUN_AS_PROGRAM_IN";
constexpr int kStepsFailed = 2;
constexpr int kNotEnded = 3;

// The pointer leaves at once: X gives the press and release to the window they were made over.
QString clickAt(const QPoint &global)
{
    return QStringLiteral("xdotool mousemove %1 %2 click 1 mousemove 1270 1010")
        .arg(global.x())
        .arg(global.y());
}

[[noreturn]] void stop(int code, const QString &why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    std::fflush(stderr);
    std::_Exit(code);
}

// The copy of the program: worked through X, from the start-up on, until Exit ends it.
void workTheProgram()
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
    const auto comments = [] {
        return isLoaded<frmPrivateComments>() ? &form<frmPrivateComments>() : nullptr;
    };

    const QList<XStep> steps = {
        {workOrder, QStringLiteral("xdotool mousemove 1270 1010; xdotool key F2")},
        {QStringLiteral("Retrieve Invoice"),
         QStringLiteral("xdotool type --delay 60 1001; xdotool key Return")},
        XStep(workOrder,
              [&w] {
                  QWidget *button = w.cmdPrivateComments.widget();
                  return clickAt(button->mapToGlobal(button->rect().center()));
              })
            .once(QStringLiteral("document 1001 shown"),
                  [&w] {
                      return w.lblInvoiceNumber.caption() == QLatin1String("1001") &&
                             w.cmdPrivateComments.enabled();
                  }),
        XStep(QStringLiteral("Private Comments"),
              QStringLiteral("xdotool key ctrl+End; xdotool type --delay 60 ' - gate 4411'"))
            .once(QStringLiteral("the comment box has the focus"),
                  [comments] {
                      return comments() &&
                             QApplication::focusWidget() == comments()->txtPrivateComments.widget();
                  }),
        XStep(QStringLiteral("Private Comments"),
              [&w] {
                  QMenuBar *bar = w.menuBar();
                  return clickAt(
                      bar->mapToGlobal(bar->actionGeometry(w.mnuFile.action()).center()));
              })
            .once(QStringLiteral("the typed comment"),
                  [comments] {
                      return comments() && comments()->txtPrivateComments.text() ==
                                               QLatin1String("Pays late - gate 4411");
                  }),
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
    QString stopped;
    if (!performXSteps(steps, &stopped))
        stop(kStepsFailed, stopped);
    stop(
        kNotEnded,
        QStringLiteral("File > Exit did not end the program; the private comments "
                       "window is %1")
            .arg(comments()
                     ? QStringLiteral("open with \"%1\"").arg(comments()->txtPrivateComments.text())
                     : QStringLiteral("closed")));
}

int runAsProgram(char *programName, const QString &folder)
{
    // As the program starts: its own name alone, and only its own end ends it.
    int qtArgc = 1;
    char *qtArgv[] = {programName, nullptr};
    QApplication app(qtArgc, qtArgv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::setProgramFolder(folder);
    platform::setClock([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 0)); });
    form<frmMain>().showModeless();
    QTimer::singleShot(0, &app, workTheProgram);
    return app.exec();
}

} // namespace

class tst_exitwithprivatecomments : public QObject
{
    Q_OBJECT

private slots:
    void exitFromTheMenuStoresTheTypedComment()
    {
        if (const QString why = whyNoXKeyboard(); !why.isEmpty())
            QSKIP(qPrintable(why));
        // The business, as the program finds it in its folder.
        OpenBusiness shop;
        shop.folder = std::make_unique<testsupport::TemporaryProgramFolder>();
        QVERIFY(shop.folder->isValid());
        QVERIFY(shop.folder->copyTemplateDatabase());
        QVERIFY(shop.folder->copyTemplateDatabase("Shop.mdb"));
        QVERIFY(
            shop.folder->writeFile("ConnectionString.txt", (shop.connection + "\r\n").toUtf8()));
        QVERIFY(shop.execute("Update CustomSetupTable set TaxState = 'OH', TaxLocationCode = "
                             "'4410', LocalTaxRate = '.015', StateTaxRate = '.05', "
                             "TotalTaxRate = '.065'"));
        QVERIFY(shop.addDocument("2001", "1001", "ORDER", "OPEN",
                                 {{"InvoiceBillToCustomerName", "Acme Farms"},
                                  {"InvoicePrivateComments", "Pays late"}}));

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kProgramFolderVariable, shop.folder->path());
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(program.waitForStarted());
        if (!program.waitForFinished(120000)) {
            program.kill();
            program.waitForFinished();
            QFAIL("the program did not end within two minutes");
        }
        const QString said = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
                 qPrintable(QStringLiteral("exit code %1: %2").arg(program.exitCode()).arg(said)));
        QCOMPARE(shop.value("Select InvoicePrivateComments from InvoiceTable where "
                            "InvoiceRecordNumber = '2001'"),
                 "Pays late - gate 4411");
    }
};

int main(int argc, char **argv)
{
    const QString folder = qEnvironmentVariable(kProgramFolderVariable);
    if (!folder.isEmpty())
        return runAsProgram(argv[0], folder);
    QApplication app(argc, argv);
    tst_exitwithprivatecomments test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exitwithprivatecomments.moc"
