// Under a real X server (CTest runs this one through xvfb-run): two copies of the program, the
// bay's and the counter's, each started as the program starts from a program folder of its own,
// both folders holding the one business database file (the bay's links to the counter's), and
// worked with xdotool's keys and clicks as two people work them. Both show item BELT in the
// catalogue window; the counter sets its sell price to 22.00 and presses Update Item; then the
// bay changes only its description and presses Update Item. The database holds both changes,
// and the bay's window shows the counter's price.
//
// Each copy is this test executable started again with its program folder in
// QM_RUN_AS_PROGRAM_IN and its part in QM_RUN_AS_COPY. A copy ends with exit code 0 when its
// part is done; a step that waited in vain ends it with another code and says why on its error
// output. The test lets the counter start only once the bay shows BELT, and the bay go on only
// once the counter has ended, through files in the folder QM_COPIES_SIGNAL_IN.
#include "items/frmParts.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "startup/DiaUpdated.h"
#include "startup/frmMain.h"
#include "tests/businesssupport/openbusiness.h"
#include "tests/support/xkeyboard.h"
#include "window/frmInvoiceHeader.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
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
constexpr const char *kCopyVariable = "QM_RUN_AS_COPY";
constexpr const char *kSignalVariable = "QM_COPIES_SIGNAL_IN";
constexpr const char *kBayShowsBelt = "bay-shows-belt";
constexpr const char *kCounterDone = "counter-done";
constexpr int kStepsFailed = 2;

QString signalFile(const QString &folder, const char *name)
{
    return QDir(folder).filePath(QString::fromLatin1(name));
}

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

// Clicks a box, selects what it holds and types over it.
QString typeOver(platform::TextBox &box, const QString &text)
{
    return clickOn(box.widget()) +
           QStringLiteral("; xdotool key ctrl+a; xdotool type --delay 60 '%1'").arg(text);
}

[[noreturn]] void stop(int code, const QString &why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    std::fflush(stderr);
    std::_Exit(code);
}

frmParts *catalogue()
{
    return isLoaded<frmParts>() ? &form<frmParts>() : nullptr;
}

// The grid row of an item number; -1 when it is not listed.
int rowOf(frmParts &parts, const QString &number)
{
    for (int row = 0; row < parts.AdodcPartsWarehouse.recordCount(); ++row)
        if (parts.DataGridPartsWarehouse.cellText(row, 2) == number)
            return row;
    return -1;
}

QString boxesOf(frmParts &parts)
{
    return QStringLiteral("\"%1\" \"%2\" \"%3\"")
        .arg(parts.txtPartsPartNumber.text(), parts.txtPartsPartDescription.text(),
             parts.txtPartsPartSellPrice.text());
}

void perform(const QList<XStep> &steps)
{
    QString stopped;
    if (!performXSteps(steps, &stopped))
        stop(kStepsFailed, stopped);
}

// From the start-up to item BELT shown in the catalogue window, opened from the work-order
// window's Search menu and BELT's row clicked in its list.
void showBelt()
{
    if (!QTest::qWaitFor(
            [] {
                return !isLoaded<frmMain>() && isLoaded<frmInvoiceHeader>() &&
                       form<frmInvoiceHeader>().isVisible();
            },
            20000))
        stop(kStepsFailed, QStringLiteral("the work-order window did not come up"));
    frmInvoiceHeader &w = form<frmInvoiceHeader>();
    perform({
        XStep(w.windowTitle(),
              [&w] {
                  QMenuBar *bar = w.menuBar();
                  return clickAt(
                      bar->mapToGlobal(bar->actionGeometry(w.mnuFileInquiry.action()).center()));
              }),
        XStep(QString(),
              [&w] {
                  QMenu *menu = w.mnuFileInquiry.menu();
                  return clickAt(
                      menu->mapToGlobal(menu->actionGeometry(w.mnuFileParts.action()).center()));
              })
            .once(QStringLiteral("the Search menu open"),
                  [&w] { return w.mnuFileInquiry.menu()->isVisible(); }),
        XStep(QStringLiteral("Search Items"),
              [] {
                  frmParts &parts = *catalogue();
                  auto *grid =
                      static_cast<QAbstractItemView *>(parts.DataGridPartsWarehouse.widget());
                  const QModelIndex cell = grid->model()->index(rowOf(parts, "BELT"), 1);
                  return clickAt(grid->viewport()->mapToGlobal(grid->visualRect(cell).center()));
              })
            .once(QStringLiteral("the catalogue listing BELT"),
                  [] {
                      return catalogue() && catalogue()->isVisible() &&
                             rowOf(*catalogue(), "BELT") >= 0;
                  }),
    });
    if (!QTest::qWaitFor(
            [] { return catalogue()->txtPartsPartNumber.text() == QLatin1String("BELT"); }, 10000))
        stop(kStepsFailed,
             QStringLiteral("BELT's row was clicked; the boxes show ") + boxesOf(*catalogue()));
}

// The counter: BELT's sell price set to 22.00, Update Item pressed.
void workTheCounter()
{
    showBelt();
    frmParts &parts = *catalogue();
    perform({
        XStep(QStringLiteral("Search Items"),
              [&parts] { return typeOver(parts.txtPartsPartSellPrice, QStringLiteral("22.00")); }),
        XStep(QStringLiteral("Search Items"), [&parts] { return clickOn(parts.cmdSave.widget()); })
            .once(
                QStringLiteral("22.00 typed"),
                [&parts] { return parts.txtPartsPartSellPrice.text() == QLatin1String("22.00"); }),
    });
    if (!QTest::qWaitFor([] { return isLoaded<DiaUpdated>(); }, 10000))
        stop(kStepsFailed, QStringLiteral("the counter's Update Item flashed no \"Updated\"; the "
                                          "keyboard is at \"%1\"")
                               .arg(keyboardAt()));
    std::_Exit(0);
}

// The bay: BELT shown before the counter stores; once the counter has ended, its description
// changed and Update Item pressed. Its boxes then show the item as stored.
void workTheBay(const QString &signalFolder)
{
    showBelt();
    QFile shown(signalFile(signalFolder, kBayShowsBelt));
    if (!shown.open(QIODevice::WriteOnly))
        stop(kStepsFailed, QStringLiteral("the bay could not say it shows BELT"));
    shown.close();
    if (!QTest::qWaitFor(
            [&signalFolder] { return QFile::exists(signalFile(signalFolder, kCounterDone)); },
            120000))
        stop(kStepsFailed, QStringLiteral("the counter never stored"));

    frmParts &parts = *catalogue();
    const QString description = QStringLiteral("Fan belt, long");
    perform({
        // The counter's windows have gone: the bay's window is clicked to take the keyboard.
        XStep(QString(), [&parts] { return clickOn(parts.Label1.widget()); }),
        XStep(
            QStringLiteral("Search Items"),
            [&parts, description] { return typeOver(parts.txtPartsPartDescription, description); }),
        XStep(QStringLiteral("Search Items"), [&parts] { return clickOn(parts.cmdSave.widget()); })
            .once(QStringLiteral("the description typed"),
                  [&parts, description] {
                      return parts.txtPartsPartDescription.text() == description;
                  }),
    });
    if (!QTest::qWaitFor([] { return isLoaded<DiaUpdated>(); }, 10000))
        stop(kStepsFailed, QStringLiteral("the bay's Update Item flashed no \"Updated\"; the "
                                          "keyboard is at \"%1\"")
                               .arg(keyboardAt()));
    if (parts.txtPartsPartDescription.text() != description ||
        parts.txtPartsPartSellPrice.text() != QLatin1String("22.00"))
        stop(kStepsFailed,
             QStringLiteral("after Update Item the bay's boxes show ") + boxesOf(parts));
    std::_Exit(0);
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
    const QString signalFolder = qEnvironmentVariable(kSignalVariable);
    if (qEnvironmentVariable(kCopyVariable) == QLatin1String("bay"))
        QTimer::singleShot(0, &app, [signalFolder] { workTheBay(signalFolder); });
    else
        QTimer::singleShot(0, &app, workTheCounter);
    return app.exec();
}

} // namespace

class tst_twocopiesonitem : public QObject
{
    Q_OBJECT

    static void start(QProcess &copy, const QString &part, const QString &folder,
                      const QString &signalFolder)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kProgramFolderVariable, folder);
        environment.insert(kCopyVariable, part);
        environment.insert(kSignalVariable, signalFolder);
        copy.setProcessEnvironment(environment);
        copy.start(QCoreApplication::applicationFilePath(), {});
    }
    // Waits for a copy to end on its own; why it did not end well, or "".
    static QString endOf(QProcess &copy, const QString &part)
    {
        if (!copy.waitForFinished(120000)) {
            copy.kill();
            copy.waitForFinished();
            return part + QStringLiteral(" did not end within two minutes");
        }
        if (copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0)
            return QString();
        return QStringLiteral("%1 ended with exit code %2: %3")
            .arg(part)
            .arg(copy.exitCode())
            .arg(QString::fromLocal8Bit(copy.readAllStandardError()));
    }

private slots:
    void counterPriceAndBayDescriptionAreBothStored()
    {
        if (const QString why = whyNoXKeyboard(); !why.isEmpty())
            QSKIP(qPrintable(why));
        // The counter's program folder holds the business database; the bay's links to it.
        OpenBusiness shop;
        shop.folder = std::make_unique<testsupport::TemporaryProgramFolder>();
        QVERIFY(shop.folder->isValid());
        QVERIFY(shop.folder->copyTemplateDatabase());
        QVERIFY(shop.folder->copyTemplateDatabase("Shop.mdb"));
        const QByteArray connectionLine = (shop.connection + "\r\n").toUtf8();
        QVERIFY(shop.folder->writeFile("ConnectionString.txt", connectionLine));
        QVERIFY(shop.execute("Update CustomSetupTable set TaxState = 'OH', TaxLocationCode = "
                             "'4410', LocalTaxRate = '.015', StateTaxRate = '.05', "
                             "TotalTaxRate = '.065'"));
        QVERIFY(shop.addCatalogueItem("7001", "AIR", "Air filter", "6.00", "11.00"));
        QVERIFY(shop.addCatalogueItem("7002", "BELT", "Fan belt", "10.00", "20.00"));
        QVERIFY(shop.addCatalogueItem("7003", "OIL", "Oil filter", "4.00", "9.50"));
        QVERIFY(shop.execute("Update PartsTable set PartsPartMarkUp = '0'"));

        QTemporaryDir bayFolder;
        QVERIFY(bayFolder.isValid());
        QVERIFY(QFile::copy(shop.folder->filePath("MasterQuillmere.mdb"),
                            bayFolder.filePath("MasterQuillmere.mdb")));
        QVERIFY(QFile::link(shop.folder->filePath("Shop.mdb"), bayFolder.filePath("Shop.mdb")));
        QFile bayConnection(bayFolder.filePath("ConnectionString.txt"));
        QVERIFY(bayConnection.open(QIODevice::WriteOnly));
        QCOMPARE(bayConnection.write(connectionLine), connectionLine.size());
        bayConnection.close();
        QTemporaryDir signalFolder;
        QVERIFY(signalFolder.isValid());

        QProcess bay;
        start(bay, "bay", bayFolder.path(), signalFolder.path());
        QVERIFY(bay.waitForStarted());
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return QFile::exists(signalFile(signalFolder.path(), kBayShowsBelt)) ||
                                bay.state() == QProcess::NotRunning;
                     },
                     120000),
                 "the bay never showed BELT");
        if (bay.state() == QProcess::NotRunning)
            QFAIL(qPrintable(endOf(bay, "the bay")));

        QProcess counter;
        start(counter, "counter", shop.folder->path(), signalFolder.path());
        QVERIFY(counter.waitForStarted());
        const QString counterEnd = endOf(counter, "the counter");
        QVERIFY2(counterEnd.isEmpty(), qPrintable(counterEnd));
        QCOMPARE(shop.value("Select PartsPartSellPrice from PartsTable where PartsPartNumber = "
                            "'BELT'"),
                 "22.00");

        QFile done(signalFile(signalFolder.path(), kCounterDone));
        QVERIFY(done.open(QIODevice::WriteOnly));
        done.close();
        const QString bayEnd = endOf(bay, "the bay");
        QVERIFY2(bayEnd.isEmpty(), qPrintable(bayEnd));
        QCOMPARE(shop.value("Select PartsPartDescription || ' ' || PartsPartCost || ' ' || "
                            "PartsPartMarkUp || ' ' || PartsPartSellPrice from PartsTable where "
                            "PartsPartNumber = 'BELT'"),
                 "Fan belt, long 10.00 0 22.00");
    }
};

int main(int argc, char **argv)
{
    const QString folder = qEnvironmentVariable(kProgramFolderVariable);
    if (!folder.isEmpty())
        return runAsProgram(argv[0], folder);
    QApplication app(argc, argv);
    tst_twocopiesonitem test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_twocopiesonitem.moc"
