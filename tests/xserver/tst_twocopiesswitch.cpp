// Under a real X server (CTest runs this one through xvfb-run): two copies of the program run
// from one program folder, which holds two businesses, Shop.mdb and Other.mdb, each with a
// customer 4001 (Shop's Kim Lee, Other's Dale Hart). The counter opens the customer window on
// Kim Lee and types EX-9 as her exemption, and leaves it open. The bay switches the business to
// Other.mdb and ends. The counter then clicks its work-order window's database name, which
// opens the setup window: its load finds the new connection line and carries on in Other.mdb.
// Nothing the customer window showed or held is stored into Other's customer 4001, nor into
// Shop's.
//
// Each copy is this test executable started again (tests/xserver/programcopies.h).
#include "customers/frmCustomerSetup.h"
#include "shared/connection.h"
#include "startup/frmCustomSetup.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/xserver/programcopies.h"

#include <QAbstractItemView>
#include <QListWidget>

using namespace programcopies;
using platform::form;
using platform::isLoaded;

namespace {

constexpr const char *kCounterTyped = "counter-typed";
constexpr const char *kBaySwitched = "bay-switched";

frmCustomerSetup *customers()
{
    return isLoaded<frmCustomerSetup>() ? &form<frmCustomerSetup>() : nullptr;
}

// A click on a row of a list, by its text; "" when the list has no such row.
QString clickRow(QWidget *list, const QString &text)
{
    auto *widget = static_cast<QListWidget *>(list);
    const QList<QListWidgetItem *> found = widget->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return QString();
    return clickAt(widget->viewport()->mapToGlobal(widget->visualItemRect(found.first()).center()));
}

// The counter: Kim Lee's exemption typed in the customer window, left open while the bay
// switches; then the setup window opened from the work-order window's database name.
void workTheCounter()
{
    frmInvoiceHeader &w = workOrderWindowUp();
    QList<XStep> steps =
        chooseFromMenu(w, w.mnuFileSetup, w.mnuFileSetupCustomers, w.windowTitle());
    steps += {
        XStep(QString(), [] { return clickRow(customers()->lstCustomers.widget(), "Kim Lee"); })
            .once(QStringLiteral("the customer window listing Kim Lee"),
                  [] {
                      return customers() && customers()->isVisible() &&
                             customers()->windowHandle() == QGuiApplication::focusWindow() &&
                             customers()->lstCustomers.listCount() == 1;
                  }),
        XStep(QString(),
              [] { return typeOver(customers()->txtCustomerSalesTaxExemptNumber, "EX-9"); })
            .once(QStringLiteral("Kim Lee shown"),
                  [] { return customers()->txtCustomerName.text() == QLatin1String("Kim Lee"); }),
    };
    perform(steps, QStringLiteral("counter"));
    if (!QTest::qWaitFor(
            [] {
                return customers()->txtCustomerSalesTaxExemptNumber.text() == QLatin1String("EX-9");
            },
            10000))
        stop(kStepsFailed, QStringLiteral("counter: EX-9 was not typed; the box holds \"%1\"")
                               .arg(customers()->txtCustomerSalesTaxExemptNumber.text()));
    raiseHandshake(kCounterTyped);
    waitForHandshake(kBaySwitched, 120000, QStringLiteral("counter: the bay did not switch"));

    const QString other = qm::connectionStringFor(QStringLiteral("Other.mdb"));
    perform(
        {
            // The bay's windows have gone, and the customer window stands over the whole
            // work-order window: the person brings the work-order window to the front (as a
            // task bar does; no window manager runs here) and clicks its database name.
            XStep(QString(),
                  [&w] {
                      return QStringLiteral("xdotool windowraise %1; ").arg(w.winId()) +
                             clickOn(w.lblCurrentDatabase.widget());
                  }),
        },
        QStringLiteral("counter"));
    if (!QTest::qWaitFor(
            [&other] { return form<frmCustomSetup>().txtMyConnection.text() == other; }, 10000))
        stop(kStepsFailed, QStringLiteral("counter: the setup window did not carry on in "
                                          "Other.mdb; the keyboard is at \"%1\"")
                               .arg(keyboardAt()));
    if (frmCustomerSetup *left = customers(); left && left->isVisible()) {
        // Still there: its Save, as the person presses it, every box answered Yes or OK. The
        // test then finds what it stored.
        EveryBoxAnswered answered;
        perform({XStep(QString(),
                       [left] {
                           return QStringLiteral("xdotool windowraise %1; ").arg(left->winId()) +
                                  clickOn(left->cmdSave.widget());
                       })},
                QStringLiteral("counter"));
        QTest::qWait(500);
        stop(kStepsFailed, QStringLiteral("counter: the customer window still showed \"%1\" "
                                          "after the switch, and its Save was pressed")
                               .arg(left->txtCustomerName.text()));
    }
    if (w.lblCurrentDatabase.caption() != QLatin1String("Other"))
        stop(kStepsFailed, QStringLiteral("counter: the work-order window names \"%1\"")
                               .arg(w.lblCurrentDatabase.caption()));
    std::_Exit(0);
}

// The bay: the setup window from the File menu, Other.mdb chosen in its list, Save Database
// Connection, Yes, OK; the program ends.
void workTheBay()
{
    frmInvoiceHeader &w = workOrderWindowUp();
    frmCustomSetup &setup = form<frmCustomSetup>();
    QList<XStep> steps =
        chooseFromMenu(w, w.mnuFileSetup, w.mnuFileCustomizeSetup, w.windowTitle());
    steps += {
        XStep(setup.windowTitle(), [&setup] { return clickRow(setup.File1.widget(), "Other.mdb"); })
            .once(QStringLiteral("the list naming Other.mdb"),
                  [&setup] { return setup.isVisible(); }),
        XStep(setup.windowTitle(), [&setup] { return clickOn(setup.cmdSavePath.widget()); })
            .once(QStringLiteral("Other.mdb chosen"),
                  [&setup] { return setup.File1.fileName() == QLatin1String("Other.mdb"); }),
        {QStringLiteral("Are you sure you want to make this change?"),
         QStringLiteral("xdotool key Return")},
        {QStringLiteral("you will be automatically connected to the Other.mdb database."),
         QStringLiteral("xdotool key Return")},
    };
    perform(steps, QStringLiteral("bay"));
    stop(kNotEnded, QStringLiteral("bay: the switch did not end the program"));
}

} // namespace

class tst_twocopiesswitch : public QObject
{
    Q_OBJECT

private slots:
    void customerWindowLeftOpenAcrossTheSwitchStoresNothing()
    {
        if (const QString why = whyNoXKeyboard(); !why.isEmpty())
            QSKIP(qPrintable(why));
        OpenBusiness shop;
        QVERIFY(placeInProgramFolder(shop));
        QVERIFY(shop.folder->copyTemplateDatabase("Other.mdb"));
        const auto addCustomer = [](const QString &connection, const QString &name) {
            platform::Connection db;
            return db.open(connection) &&
                   db.execute("Insert into CustomerTable (CustomerRecordNumber, "
                              "CustomerAccountNumber, CustomerName, CustomerDefaultTaxableYesNo, "
                              "CustomerSalesTaxExemptNumber) values ('4001', '4001', ?, 'No', "
                              "'')",
                              {name}) &&
                   db.execute("Update CustomSetupTable set LastCustomerRec = 4001, "
                              "NextCustomerRec = 4002");
        };
        const QString other = qm::connectionStringFor("Other.mdb");
        QVERIFY(addCustomer(shop.connection, "Kim Lee"));
        QVERIFY(addCustomer(other, "Dale Hart"));

        Copies copies;
        QVERIFY(copies.isValid());
        QProcess counter;
        copies.start(counter, "counter", shop.folder->path());
        QVERIFY(counter.waitForStarted());
        const QString typed = copies.waitFor(counter, "counter", kCounterTyped);
        QVERIFY2(typed.isEmpty(), qPrintable(typed));

        QProcess bay;
        copies.start(bay, "bay", shop.folder->path());
        QVERIFY(bay.waitForStarted());
        const QString bayEnd = copies.endOf(bay, "bay");
        QVERIFY2(bayEnd.isEmpty(), qPrintable(bayEnd));
        QCOMPARE(shop.folder->readFile("ConnectionString.txt"), (other + "\r\n").toUtf8());

        QVERIFY(copies.raise(kBaySwitched));
        const QString counterEnd = copies.endOf(counter, "counter");

        const auto customer = [](const QString &connection) {
            platform::Connection db;
            platform::Recordset rs;
            if (!db.open(connection) ||
                !rs.open(db, "Select CustomerName || ' ' || CustomerDefaultTaxableYesNo || ' [' || "
                             "CustomerSalesTaxExemptNumber || ']' from CustomerTable where "
                             "CustomerRecordNumber = '4001'") ||
                rs.eof())
                return QStringLiteral("<none>");
            return rs.text(0);
        };
        QCOMPARE(customer(other), "Dale Hart No []");
        QCOMPARE(customer(shop.connection), "Kim Lee No []");
        QVERIFY2(counterEnd.isEmpty(), qPrintable(counterEnd));
    }
};

int main(int argc, char **argv)
{
    if (isACopy())
        return runAsProgram(argv[0], [](const QString &part) {
            if (part == QLatin1String("bay"))
                workTheBay();
            else
                workTheCounter();
        });
    QApplication app(argc, argv);
    tst_twocopiesswitch test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_twocopiesswitch.moc"
