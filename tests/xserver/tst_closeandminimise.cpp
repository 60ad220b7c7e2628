// Under a real X server with a window manager (CTest runs this one through xvfb-run with
// openbox only): what the window manager offers on every window, whether the program's windows
// ask for it or not (the close button and Alt+F4, minimising), leaves the program as its own
// buttons do, and every window is found again. Keys and clicks come from xdotool, as a
// person's do.
#include "customers/frmCustomerSetup.h"
#include "platform/clock.h"
#include "receivables/DiaPostPayment.h"
#include "startup/DiaUpdated.h"
#include "startup/frmCustomSetup.h"
#include "tests/support/xkeyboard.h"
#include "tests/vehicles/vehiclefixture.h"
#include "window/frmInvoiceHeader.h"
#include "window/frmPrivateComments.h"

#include <QApplication>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <functional>

using platform::form;

namespace {

const QString setupTitle = QStringLiteral("Setup - My Company & Database Connection");

// Why the window manager's doings cannot be tried here; empty when they can.
QString whyNoWindowManager()
{
    if (const QString why = whyNoXKeyboard(); !why.isEmpty())
        return why;
    // A window manager says how many desktops there are.
    QProcess ask;
    ask.start(QStringLiteral("xdotool"), {QStringLiteral("get_num_desktops")});
    if (!ask.waitForFinished(5000) || ask.exitCode() != 0)
        return QStringLiteral("needs a window manager: CTest runs it under openbox");
    return QString();
}

// The pointer leaves at once: X gives the press and release to the window they were made over.
QString clickAt(const QPoint &global)
{
    return QStringLiteral("xdotool mousemove %1 %2 click 1 mousemove 1270 1010")
        .arg(global.x())
        .arg(global.y());
}

std::function<QString()> clickOn(std::function<platform::Control &()> control)
{
    return [control] {
        QWidget *widget = control().widget();
        return clickAt(widget->mapToGlobal(widget->rect().center()));
    };
}

// The window manager's minimise, as its title bar button does it.
std::function<QString()> minimise(std::function<QWidget &()> window)
{
    return [window] { return QStringLiteral("xdotool windowminimize %1").arg(window().winId()); };
}

QString typed(const char *text)
{
    return QStringLiteral("xdotool type --delay 60 '%1'").arg(QLatin1String(text));
}

// The windows of the keys typed last: where each key press was taken in.
class KeysTakenIn : public QObject
{
public:
    KeysTakenIn() { qApp->installEventFilter(this); }
    void start() { recording_ = true; }
    QStringList windows() const { return windows_.values(); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (recording_ && event->type() == QEvent::KeyPress && watched->isWidgetType())
            windows_.insert(static_cast<QWidget *>(watched)->window()->windowTitle());
        return false;
    }

private:
    bool recording_ = false;
    QSet<QString> windows_;
};

// Whether a window was minimised since it was made.
class MinimisedSeen : public QObject
{
public:
    MinimisedSeen() { qApp->installEventFilter(this); }
    bool seen() const { return seen_; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isMinimized())
            seen_ = true;
        return false;
    }

private:
    bool seen_ = false;
};

} // namespace

class tst_closeandminimise : public QObject
{
    Q_OBJECT

    std::unique_ptr<VehicleShop> shop;

    QString stored(const char *column) { return shop->document("2002", column); }

private slots:
    void initTestCase()
    {
        if (const QString why = whyNoWindowManager(); !why.isEmpty())
            QSKIP(qPrintable(why));
    }

    void init()
    {
        platform::setClock([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 0)); });
        shop = std::make_unique<VehicleShop>();
        QVERIFY(shop->open());
        QVERIFY(shop->addCustomer("4001", "Acme Farms", {{"CustomerTotalTaxRate", ".065"}}));
        QVERIFY(shop->addCustomer("4002", "Bob Smith"));
        QVERIFY(shop->addCatalogueItem("7001", "OIL", "Oil filter", "4.00", "7.99"));
        QVERIFY(shop->addDocument("2002", "1002", "ORDER", "OPEN",
                                  {{"InvoiceBillToCustomerName", "Acme Farms"},
                                   {"InvoiceBillToCustomerNumber", "4001"},
                                   {"InvoiceShipToCustomerNumber", "4001"},
                                   {"InvoiceLaborDescription", "Oil change"}}));
        QVERIFY(
            shop->insert("PartsOnInvoiceTable", {{"PartsOnInvoiceRecordNumber", "8001"},
                                                 {"PartsOnInvoiceInvoiceRecordNumber", "2002"},
                                                 {"PartsOnInvoicePartRecordNumber", "7001"},
                                                 {"PartsOnInvoicePartNumber", "OIL"},
                                                 {"PartsOnInvoicePartDescription", "Oil filter"},
                                                 {"PartsOnInvoiceQty", 2},
                                                 {"PartsOnInvoicePartCost", "4.00"},
                                                 {"PartsOnInvoicePartSellPrice", "7.99"},
                                                 {"PartsOnInvoiceTotalSellPrice", "15.98"},
                                                 {"PartsOnInvoiceTaxableYesNo", "T"}}));
        shop->rereadCounters();
        shop->show("2002");
        frmInvoiceHeader &w = shop->main();
        // The totals as the save works them out.
        QVERIFY(w.cmdFakeUpdate_Click());
        VehicleShop::closeFlash();
        w.SSTab1.setTab(0);
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    void cleanup()
    {
        platform::destroyAllForms();
        shop.reset();
        platform::setClock({});
    }

    // Alt+F4 on the setup window hides it, as its return arrow does: the work order keeps its
    // typed PO, and neither the setup window opened again nor Update blanks it.
    void altF4OnTheSetupWindowKeepsTheWorkOrder()
    {
        frmInvoiceHeader &w = shop->main();
        const QString main = w.windowTitle();
        const QString total = stored("InvoiceTotal");
        frmCustomSetup *setup = &form<frmCustomSetup>();
        const QList<XStep> steps{
            {main,
             [&w] {
                 return clickOn([&w]() -> platform::Control & {
                            return w.txtCustomerPurchaseOrder;
                        })() +
                        "; " + typed("PO-77");
             }},
            {main, QStringLiteral("xdotool key alt+e Up Return")},
            {setupTitle, QStringLiteral("xdotool key alt+F4")},
            {main, QStringLiteral("xdotool key alt+e Up Return")},
            {setupTitle,
             clickOn([]() -> platform::Control & { return form<frmCustomSetup>().cmdMainMenu; })},
            {main, clickOn([&w]() -> platform::Control & { return w.cmdFakeUpdate; })},
            XStep{main, QString()}.once("the save's flash", VehicleShop::flashShown),
        };
        QString stopped;
        QVERIFY2(performXSteps(steps, &stopped), qPrintable(stopped));

        QCOMPARE(stored("InvoiceNumber"), QString("1002"));
        QCOMPARE(stored("InvoiceStatus"), QString("OPEN"));
        QCOMPARE(stored("InvoiceBillToCustomerName"), QString("Acme Farms"));
        QCOMPARE(stored("InvoiceLaborDescription"), QString("Oil change"));
        QCOMPARE(stored("InvoiceCustomerPONumber"), QString("PO-77"));
        QCOMPARE(stored("InvoiceTotal"), total);
        QCOMPARE(w.txtCustomerPurchaseOrder.text(), QString("PO-77"));
        QCOMPARE(&form<frmCustomSetup>(), setup);
    }

    // Alt+F4 on Private Comments stores the typed comment, as its return arrow does.
    void altF4OnPrivateCommentsStoresTheComment()
    {
        frmInvoiceHeader &w = shop->main();
        const QString main = w.windowTitle();
        const QList<XStep> steps{
            {main, clickOn([&w]() -> platform::Control & { return w.cmdPrivateComments; })},
            {QStringLiteral("Private Comments"), typed("Call before 5")},
            {QStringLiteral("Private Comments"), QStringLiteral("xdotool key alt+F4")},
            XStep{main, QString()}.once("the window gone",
                                        [] { return !platform::isLoaded<frmPrivateComments>(); }),
        };
        QString stopped;
        QVERIFY2(performXSteps(steps, &stopped), qPrintable(stopped));

        QCOMPARE(stored("InvoicePrivateComments"), QString("Call before 5"));
        QCOMPARE(w.txtPrivateComments.text(), QString("Call before 5"));
    }

    // Setup - Customers minimised and chosen again from the menu is shown, with the keyboard.
    void minimisedWindowChosenAgainFromTheMenuIsShownWithTheKeyboard()
    {
        frmInvoiceHeader &w = shop->main();
        const QString main = w.windowTitle();
        const QString customers = QStringLiteral("Setup Customers");
        const auto window = []() -> QWidget & { return form<frmCustomerSetup>(); };
        KeysTakenIn taken;
        const QList<XStep> steps{
            {main, QStringLiteral("xdotool key alt+e Down Return")},
            {customers, minimise(window)},
            XStep{main, QString()}.once("the window minimised",
                                        [window] { return window().isMinimized(); }),
            {main, QStringLiteral("xdotool key alt+e Down Return")},
            {customers, typed("Acme"), [&taken] { taken.start(); }},
        };
        QString stopped;
        QVERIFY2(performXSteps(steps, &stopped), qPrintable(stopped));

        QVERIFY(!window().isMinimized());
        QCOMPARE(taken.windows(), QStringList{customers});
        QCOMPARE(form<frmCustomerSetup>().txtSearchCustomer.text(), QString("Acme"));
    }

    // The Payments box has no minimise button of its own, but the window manager draws one:
    // minimised, it would leave the work order blocked with no box to answer. It comes back, with
    // the keyboard, and the payment is posted.
    void minimisedPaymentsBoxComesBackAndThePaymentIsPosted()
    {
        frmInvoiceHeader &w = shop->main();
        const QString main = w.windowTitle();
        const QString balance = stored("InvoiceBalance");
        const auto box = []() -> DiaPostPayment & { return form<DiaPostPayment>(); };
        const auto boxWidget = [box]() -> QWidget & { return box(); };
        // A click into one of its boxes, then keys.
        const auto typeInto = [box](platform::TextBox DiaPostPayment::*field, QString keys) {
            return [box, field, keys] {
                return clickOn([box, field]() -> platform::Control & { return box().*field; })() +
                       "; " + keys;
            };
        };
        MinimisedSeen minimised;
        const QList<XStep> steps{
            {main, clickOn([&w]() -> platform::Control & { return w.cmdMakeAPayment; })},
            {QStringLiteral("Payments"), minimise(boxWidget)},
            XStep{QString(), clickOn([&w]() -> platform::Control & { return w.lblCustomerName; })}
                .once("the box minimised", [&minimised] { return minimised.seen(); }),
            XStep{QStringLiteral("Payments"),
                  typeInto(&DiaPostPayment::txtPaymentMethod, typed("101"))}
                .once("the box shown", [box] { return !box().isMinimized() && box().isVisible(); }),
            {QStringLiteral("Payments"),
             typeInto(&DiaPostPayment::txtPaymentAmount,
                      "xdotool key ctrl+a; " + typed(qPrintable(balance)))},
            {QStringLiteral("Payments"),
             clickOn([box]() -> platform::Control & { return box().cmdAdd; })},
            {QStringLiteral("has been paid in full"), QStringLiteral("xdotool key Return")},
            XStep{main, QString()}.once("the box gone", [box] { return !box().isVisible(); }),
        };
        // The box's own loop holds the steps' until it goes: a box that never comes back is
        // taken away, so that the test ends and says where it stopped.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, [] {
            if (platform::isLoaded<DiaPostPayment>())
                form<DiaPostPayment>().hide();
        });
        giveUp.start(30000);
        QString stopped;
        QVERIFY2(performXSteps(steps, &stopped), qPrintable(stopped));
        QVERIFY(giveUp.isActive());
        QVERIFY(minimised.seen());

        QCOMPARE(shop->count("Select * from CustomerInvoicePaymentTable where "
                             "InvoiceRecordToPay = '2002'"),
                 1);
        QCOMPARE(stored("InvoiceBalance"), QString("0.00"));
    }
};

QTEST_MAIN(tst_closeandminimise)
#include "tst_closeandminimise.moc"
